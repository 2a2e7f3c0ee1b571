#include <vector>

#include "cli/cli_messages.h"
#include "cli/exit_codes.h"
#include "cli/file_operations.h"
#include "cli/output_dir.h"
#include "cli/output_target.h"
#include "cli/run_command_line.h"
#include "platform/process_end.h"
#include "platform/standard_streams.h"

namespace {
bool PrintOut(const std::string& Text) {
  std::string Reason;
  if (WriteStandardOutput(Text, Reason)) return true;
  WriteStandardError(FileErrorLine("standard output", Reason));
  return false;
}
}  // namespace

// Each file on its own: a failed file is reported and the next one goes on.
int RunFileOperations(const CliOptions& Options) {
  CatchEndingSignals(SignalExit::ShellCode);
  std::vector<std::string> Files = Options.Files;
  if (Files.empty()) Files.emplace_back(StandardStreamName);
  if (!OutputDirAccepts(Options, Files)) return ExitError;
  const bool Listing = Options.Op == Operation::List;
  bool AllDone = true;
  bool SetAside = false;
  FileTally Total;
  // The table is what -l was asked for, so -q keeps it.
  if (Listing) AllDone = PrintOut(ListHeader());
  for (const std::string& File : Files) {
    if (Options.Op == Operation::Pack && SkipsAsRejects(Options, File)) continue;
    FileTally Tally;
    const bool Done = Options.Op == Operation::Pack ? PackFile(Options, File, Tally)
                                                    : UnpackFile(Options, File, Tally);
    AllDone = AllDone && Done;
    if (!Done) continue;
    SetAside = SetAside || Tally.Rejects > 0;
    if (Listing) {
      AllDone = PrintOut(ListRow(File, Tally)) && AllDone;
      Total.Games += Tally.Games;
      Total.PackedBytes += Tally.PackedBytes;
      Total.PgnBytes += Tally.PgnBytes;
    } else if (Options.Verbose) {
      WriteStandardError(SummaryLine(File, Tally, Options.Op == Operation::Pack));
    }
  }
  if (Listing && Files.size() > 1) AllDone = PrintOut(ListTotalRow(Total)) && AllDone;
  if (!AllDone) return ExitError;
  return SetAside ? ExitWarning : ExitSuccess;
}
