#include "cli/rejects_output.h"

#include <cerrno>
#include <cstring>

#include "cli/cli_messages.h"
#include "cli/file_report.h"
#include "cli/output_name.h"
#include "cli/output_target.h"
#include "platform/file_system.h"
#include "platform/standard_streams.h"

namespace {

// Beside the input; for standard input beside the packed output, or in the current folder.
std::string RejectsName(const CliOptions& Options, std::string_view Input) {
  if (Input != StandardStreamName) return RejectsFileName(Input);
  if (!Options.Output.empty()) return RejectsFileBesidePacked(Options.Output);
  return std::string(StandardInputRejectsName);
}

// The line end the game's own text uses, so that the file keeps one style.
std::string_view LineEndOf(std::string_view Text) {
  const size_t Lf = Text.find('\n');
  if (Lf != std::string_view::npos) return Lf > 0 && Text[Lf - 1] == '\r' ? "\r\n" : "\n";
  return Text.find('\r') != std::string_view::npos ? "\r" : "\n";
}

bool EndsLine(std::string_view Text) {
  return !Text.empty() && (Text.back() == '\n' || Text.back() == '\r');
}

}  // namespace

RejectsOutput::RejectsOutput(const CliOptions& Options, std::string Input)
    : Options(Options), Input(std::move(Input)) {
  Plan.Name = RejectsName(Options, this->Input);
}

RejectsOutput::~RejectsOutput() {
  if (!Finished) Finish(false);
}

bool RejectsOutput::Add(const GameRejectRec& Why, std::string_view Text) {
  return AddPart(Why, Text, true, true);
}

bool RejectsOutput::AddPart(const GameRejectRec& Why, std::string_view Text, bool First,
                            bool Last) {
  if (First && !Open) {
    if (Input != StandardStreamName && SameFile(Input, Plan.Name)) {
      WriteStandardError(FileErrorLine(ShownFileName(Input), SameFileMessage));
      return false;
    }
    if (!Options.Force && PathPresent(Plan.Name)) {
      WriteStandardError(FileErrorLine(Plan.Name, OutputExistsMessage));
      return false;
    }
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
  bool Written = WriteBytes(Out, Text.data(), Text.size());
  if (Written && Last && !EndsLine(Text)) Written = WriteBytes(Out, End.data(), End.size());
  if (Written && Last) Written = WriteBytes(Out, End.data(), End.size());
  if (Written) return true;
  const int Error = IoResult();
  WriteStandardError(FileErrorLine(Plan.Name, std::strerror(Error != 0 ? Error : EIO)));
  return false;
}

bool RejectsOutput::Finish(bool Whole) {
  Finished = true;
  if (!Open) return true;
  Open = false;
  return FinishOutput(Plan, Out, Temp, Whole);
}
