#include "cli/rejects_output.h"

#include <cerrno>
#include <cstring>

#include "cli/cli_messages.h"
#include "cli/file_report.h"
#include "cli/output_name.h"
#include "cli/output_target.h"
#include "platform/file_system.h"
#include "platform/process_end.h"
#include "platform/standard_streams.h"

namespace {

bool Complain(std::string_view Name, std::string_view Message) {
  WriteStandardError(FileErrorLine(Name, Message));
  return false;
}

}  // namespace

OutputPlan RejectsPlanFor(const CliOptions& Options, std::string_view Input,
                          const OutputPlan& Output) {
  OutputPlan Plan;
  Plan.Replace = Options.Force;
  if (!Output.ToStdout && !Output.Special) {
    Plan.Name = RejectsFileBesidePacked(Output.Name);
  } else {
    Plan.Name = Input != StandardStreamName ? RejectsFileName(Input)
                                            : std::string(StandardInputRejectsName);
    if (!Options.OutputDir.empty()) Plan.Name = InFolder(Options.OutputDir, Plan.Name);
  }
  Plan.Special = Options.Force && IsSpecialFile(Plan.Name);
  return Plan;
}

RejectsOutput::RejectsOutput(const CliOptions& Options, std::string Input,
                             const OutputPlan& Output)
    : Options(Options), Input(std::move(Input)), Output(Output),
      Plan(RejectsPlanFor(Options, this->Input, Output)) {}

bool RejectsOutput::MayMake() const {
  if (Input != StandardStreamName && SameFile(Input, Plan.Name))
    return Complain(ShownFileName(Input), SameFileMessage);
  if (!Output.ToStdout && SameFile(Output.Name, Plan.Name))
    return Complain(Plan.Name, OutputIsRejectsMessage);
  return MayMakeOutput(Plan);
}

RejectsOutput::~RejectsOutput() {
  if (!Finished) Finish(false);
}

bool RejectsOutput::Add(const vorlane::RejectedGame& Why, std::string_view Text) {
  return AddPart(Why, Text, true, true);
}

bool RejectsOutput::AddPart(const vorlane::RejectedGame& Why, std::string_view Text, bool First,
                            bool Last) {
  if (First && !Open) {
    if (!OpenOutput(Plan, Out, Temp)) return false;
    Open = true;
  }
  if (First) {
    ++Games;
    if (!Options.Quiet)
      WriteStandardError(InputErrorLine(ShownFileName(Input), uint32_t(Why.LineNo),
                                        Why.Reason + "; set aside in " + Plan.Name, ""));
    LineEnd = LineEndOf(Text);
  }
  const std::string_view End = LineEnd;
  FileResult Written = WriteBytes(Out, Text.data(), Text.size());
  if (Written && Last && !EndsLine(Text)) Written = WriteBytes(Out, End.data(), End.size());
  if (Written && Last) Written = WriteBytes(Out, End.data(), End.size());
  if (Written) return true;
  WriteStandardError(FileErrorLine(Plan.Name, std::strerror(Written.Error)));
  return false;
}

bool RejectsOutput::Finish(bool Whole) {
  Finished = true;
  if (!Open) return true;
  Open = false;
  const EndingSignalsHeld Held;  // in place and held for removal in one step
  Placed = FinishOutput(Plan, Out, Temp, Whole);
  if (Placed && !Temp.empty()) AddProvisionalFile(Plan.Name);
  return Placed;
}

bool RejectsOutput::RemoveOlder() {
  // The name stdin.rejects.pgn is every such run's, so it tells of no one output.
  const bool OwnName = Input != StandardStreamName || !Output.ToStdout;
  if (Games > 0 || !Options.Force || !OwnName || Plan.Special || !PathPresent(Plan.Name))
    return true;
  const FileResult Deleted = DeleteFile(Plan.Name);
  if (Deleted || Deleted.Error == ENOENT) return true;
  return Complain(Plan.Name, std::strerror(Deleted.Error));
}

void RejectsOutput::TakeBack() {
  if (!Placed || Temp.empty()) return;
  DeleteFile(Plan.Name);
  Placed = false;
}
