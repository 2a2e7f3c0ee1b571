#pragma once
// The command-line front end: the program started with arguments. It never reads or writes
// the menu's settings file.
#include "cli/cli_options.h"

// Reads the arguments and does what they ask; returns the exit code.
int RunCommandLine(int Argc, char** Argv);
// Packs, unpacks, tests or lists the files of an accepted command line; returns the exit code.
int RunFileOperations(const CliOptions& Options);
