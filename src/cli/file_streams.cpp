#include "cli/file_streams.h"

#include "cli/game_records.h"

#include <cerrno>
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

OutputPlan OutputPlanFor(const CliOptions& Options, std::string_view Input, bool Packing) {
  OutputPlan Plan;
  if (WritesToStandardOutput(Options, Input)) {
    Plan.ToStdout = true;
    return Plan;
  }
  if (!Options.Output.empty()) {
    Plan.Name = Options.Output;
  } else {
    Plan.Name = !Packing                 ? UnpackedOutputName(Input)
                : WritesArchive(Options) ? ArchiveOutputName(Input)
                                         : PackedOutputName(Input);
    if (!Packing && Options.Format != RecordFormat::Pgn)
      Plan.Name = RecordsOutputName(Input, Options.Format);
    if (!Options.OutputDir.empty()) Plan.Name = InFolder(Options.OutputDir, Plan.Name);
  }
  Plan.Replace = Options.Force;
  Plan.Special = Options.Force && IsSpecialFile(Plan.Name);
  return Plan;
}

bool MayMakeOutput(const OutputPlan& Plan) {
  if (!Plan.Replace && PathPresent(Plan.Name)) return Complain(Plan.Name, OutputExistsMessage);
  return true;
}

bool PlanOutput(const CliOptions& Options, std::string_view Input, bool Packing,
                OutputPlan& Plan) {
  const std::string Shown = ShownFileName(Input);
  Plan = OutputPlanFor(Options, Input, Packing);
  if (Plan.ToStdout) {
    if (!MayWritePackedOutput(Options, Input, StandardOutputIsTerminal()))
      return Complain(Shown, PackedToTerminalMessage);
    return true;
  }
  if (Options.Output.empty() && !MayNameOutputAfter(Input)) return false;
  if (Plan.Name.empty()) return Complain(Shown, NoOutputNameMessage);
  if (Input != StandardStreamName && SameFile(Input, Plan.Name))
    return Complain(Shown, SameFileMessage);
  return MayMakeOutput(Plan);
}

bool OpenInput(std::string_view Input, TextFile& F) {
  if (Input == StandardStreamName) {
    const int Error = OpenStandardInput(F);
    return Error == 0 || ComplainErrno(ShownFileName(Input), Error);
  }
  if (!MayOpenAsInput(Input)) return false;
  const FileResult Opened = OpenStreamForReading(F, Input);
  return Opened || ComplainErrno(Input, Opened.Error);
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
  if (Plan.Special) {
    bool NotSpecial = false;
    const FileResult Opened = OpenSpecialForWriting(F, Plan.Name, NotSpecial);
    if (Opened) return {};
    if (!NotSpecial) return ErrnoLine(Plan.Name, Opened.Error);
    // A file took the device's name since the plan was made: it is replaced, as -f asks.
  }
  const FileResult Opened = OpenReplacement(F, Plan.Name, Temp);
  if (Opened) return {};
  return ErrnoLine(Plan.Name, Opened.Error);
}

bool FinishOutput(const OutputPlan& Plan, TextFile& F, const std::string& Temp, bool Whole) {
  if (Plan.ToStdout || Temp.empty()) {  // standard output, or a device or FIFO written in place
    const FileResult Closed = CloseFile(F);
    return (Closed || !Whole || ComplainErrno(OutputShownName(Plan), Closed.Error)) && Whole;
  }
  const FileResult Done = Plan.Replace ? FinishReplacement(F, Temp, Plan.Name, Whole)
                                       : FinishNewFile(F, Temp, Plan.Name, Whole);
  if (!Whole) return false;
  if (Done) return true;
  if (Done.Error == EEXIST && !Plan.Replace) return Complain(Plan.Name, OutputExistsMessage);
  return ComplainErrno(Plan.Name, Done.Error);
}

std::string OutputShownName(const OutputPlan& Plan) {
  return Plan.ToStdout ? std::string(kStandardOutputName) : Plan.Name;
}
