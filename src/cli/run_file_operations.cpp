#include "cli/cli_messages.h"
#include "cli/exit_codes.h"
#include "cli/run_command_line.h"
#include "platform/standard_streams.h"

// Stands in until the passes report how they ended instead of ending the program: then this
// runs the pack, unpack, test or list pass over each file.
int RunFileOperations(const CliOptions&) {
  WriteStandardError(
      ProgramErrorLine("packing and unpacking from the command line is not yet built"));
  return ExitError;
}
