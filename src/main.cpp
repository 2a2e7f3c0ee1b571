#include "cli/run_command_line.h"
#include "driver/run_program.h"

// No arguments: the menu. Arguments: the command line.
int main(int Argc, char** Argv) {
  if (Argc <= 1) {
    RunProgram();
    return 0;
  }
  return RunCommandLine(Argc, Argv);
}
