#include "cli/run_command_line.h"

#include <string>

#include "cli/cli_messages.h"
#include "cli/exit_codes.h"
#include "cli/help_text.h"
#include "platform/standard_streams.h"

namespace {
int PrintOnStandardOutput(const std::string& Text) {
  std::string Reason;
  if (WriteStandardOutput(Text, Reason)) return ExitSuccess;
  WriteStandardError(FileErrorLine("standard output", Reason));
  return ExitError;
}
}  // namespace

int RunCommandLine(int Argc, char** Argv) {
  const ParsedCommandLine Parsed = ParseCommandLine(Argc, Argv);
  if (!Parsed.Error.empty()) {
    WriteStandardError(UsageErrorLines(Parsed.Error));
    return ExitError;
  }
  if (Parsed.Options.Help) return PrintOnStandardOutput(HelpText());
  if (Parsed.Options.Version) return PrintOnStandardOutput(VersionText());
  return RunFileOperations(Parsed.Options);
}
