#include "cli/file_streams.h"

#include <cstring>

#include "cli/cli_messages.h"
#include "cli/file_report.h"
#include "cli/input_checks.h"
#include "cli/output_name.h"
#include "cli/output_target.h"
#include "platform/file_system.h"
#include "platform/replacement_file.h"
#include "platform/standard_streams.h"

namespace {
constexpr std::string_view kStandardOutputName = "standard output";

bool Complain(std::string_view Name, std::string_view Message) {
  WriteStandardError(FileErrorLine(Name, Message));
  return false;
}

std::string ErrnoLine(std::string_view Name, int Error) {
  return FileErrorLine(Name, std::strerror(Error ? Error : EIO));
}

bool ComplainErrno(std::string_view Name, int Error) {
  WriteStandardError(ErrnoLine(Name, Error));
  return false;
}
}  // namespace

bool PlanOutput(const CliOptions& Options, std::string_view Input, bool Packing,
                OutputPlan& Plan) {
  const std::string Shown = ShownFileName(Input);
  Plan = OutputPlan{};
  if (WritesToStandardOutput(Options, Input)) {
    Plan.ToStdout = true;
    if (!MayWritePackedOutput(Options, Input, StandardOutputIsTerminal()))
      return Complain(Shown, PackedToTerminalMessage);
    return true;
  }
  if (Options.Output.empty() && !MayNameOutputAfter(Input)) return false;
  Plan.Name = !Options.Output.empty() ? Options.Output
              : Packing               ? PackedOutputName(Input)
                                      : UnpackedOutputName(Input);
  if (Plan.Name.empty()) return Complain(Shown, NoOutputNameMessage);
  if (Input != StandardStreamName && SameFile(Input, Plan.Name))
    return Complain(Shown, SameFileMessage);
  if (!Options.Force && PathPresent(Plan.Name)) return Complain(Plan.Name, OutputExistsMessage);
  return true;
}

bool OpenInput(std::string_view Input, TextFile& F) {
  if (Input == StandardStreamName) {
    const int Error = OpenStandardInput(F);
    return Error == 0 || ComplainErrno(ShownFileName(Input), Error);
  }
  if (!MayOpenAsInput(Input)) return false;
  if (OpenStreamForReading(F, Input)) return true;
  return ComplainErrno(Input, IoResult());
}

int64_t InputSize(std::string_view Input) {
  return Input == StandardStreamName ? StandardInputSize() : RegularFileSize(Input);
}

bool OpenOutput(const OutputPlan& Plan, TextFile& F, std::string& Temp) {
  const std::string Line = OpenOutputOrErrorLine(Plan, F, Temp);
  if (Line.empty()) return true;
  WriteStandardError(Line);
  return false;
}

std::string OpenOutputOrErrorLine(const OutputPlan& Plan, TextFile& F, std::string& Temp) {
  Temp.clear();
  if (Plan.ToStdout) {
    const int Error = OpenStandardOutput(F);
    return Error == 0 ? std::string() : ErrnoLine(kStandardOutputName, Error);
  }
  Temp = OpenReplacement(F, Plan.Name);
  if (!Temp.empty()) return {};
  return ErrnoLine(Plan.Name, IoResult());
}

bool FinishOutput(const OutputPlan& Plan, TextFile& F, const std::string& Temp, bool Whole) {
  if (Plan.ToStdout) {
    const bool Closed = CloseFile(F);
    const int Error = IoResult();
    return (Closed || !Whole || ComplainErrno(kStandardOutputName, Error)) && Whole;
  }
  const bool Done = FinishReplacement(F, Temp, Plan.Name, Whole);
  const int Error = IoResult();
  return (Done || !Whole || ComplainErrno(Plan.Name, Error)) && Done;
}

std::string OutputShownName(const OutputPlan& Plan) {
  return Plan.ToStdout ? std::string(kStandardOutputName) : Plan.Name;
}
