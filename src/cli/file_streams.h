#pragma once
// Opening a file's input and output the way the command line promises: standard input for
// "-", no existing output overwritten without -f, the input never written, packed bytes kept
// off a terminal, and an output file that appears under its name only when whole.
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "platform/text_file.h"

struct OutputPlan {
  bool ToStdout = false;
  std::string Name;      // the file written, when not standard output
  bool Special = false;  // Name is a device or a FIFO (-f): written where it is, never replaced
  bool Replace = false;  // -f: the file replaces one that has its name by then
};

// Where the output of Input goes (-c, -o, --output-dir, or beside the input), not yet checked;
// Name is empty when no name can be made. Packing tells which name the output gets.
OutputPlan OutputPlanFor(const CliOptions& Options, std::string_view Input, bool Packing);
// OutputPlanFor, checked: writes the error line and returns false when it may not go there.
bool PlanOutput(const CliOptions& Options, std::string_view Input, bool Packing,
                OutputPlan& Plan);
// The checks every named output gets before anything is written: no file of its name unless
// -f. Writes the error line and returns false when it fails.
bool MayMakeOutput(const OutputPlan& Plan);
// Opens Input ("-": standard input; a FIFO is read as a stream) for reading; writes the error
// line on failure.
bool OpenInput(std::string_view Input, TextFile& F);
// The size of Input in bytes, for progress and the choice of workers; -1 when not known (a
// pipe on standard input).
int64_t InputSize(std::string_view Input);
// Opens the output: standard output, or a temporary file beside the output's name (Temp).
bool OpenOutput(const OutputPlan& Plan, TextFile& F, std::string& Temp);
// OpenOutput that leaves its error line to the caller: empty when the output is open.
std::string OpenOutputOrErrorLine(const OutputPlan& Plan, TextFile& F, std::string& Temp);
// Closes the output; a whole file is renamed into place, any other removed. Without -f the
// rename takes only a free name, so a file put there during the run stays ("output file
// exists"). Writes the error line when the close or the rename fails; true when the output is
// whole where it belongs.
bool FinishOutput(const OutputPlan& Plan, TextFile& F, const std::string& Temp, bool Whole);
// How the output is named in messages.
std::string OutputShownName(const OutputPlan& Plan);
