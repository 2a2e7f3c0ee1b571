#pragma once
// Where a file's output goes, and whether packed bytes may go there.
#include <string_view>

#include "cli/cli_options.h"

// The file name that means standard input (and, without -o, standard output).
inline constexpr std::string_view StandardStreamName = "-";

// True when the output for Input goes to standard output: -c, or "-" without -o.
bool WritesToStandardOutput(const CliOptions& Options, std::string_view Input);
// Packed bytes hold control bytes, so they go to a terminal only with -f. False when this
// run would write them to standard output while it is a terminal.
bool MayWritePackedOutput(const CliOptions& Options, std::string_view Input,
                          bool StandardOutputIsTerminal);
// The complaint when MayWritePackedOutput is false.
inline constexpr std::string_view PackedToTerminalMessage =
    "packed data not written to a terminal; use -f to force";
