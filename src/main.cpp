#include "cli/input_checks.h"
#include "cli/run_command_line.h"
#include "menu/run/run_program.h"

// No arguments: the menu, unless standard input brings PGN or a packed file to filter as the
// command line would. Arguments: the command line.
int main(int Argc, char** Argv) {
  if (Argc > 1) return RunCommandLine(Argc, Argv);
  CliOptions Filter;
  if (FiltersStandardInput(Filter)) return RunFileOperations(Filter);
  RunProgram();
  return 0;
}
