#include "cli/output_target.h"

bool WritesToStandardOutput(const CliOptions& Options, std::string_view Input) {
  return Options.ToStdout || (Input == StandardStreamName && Options.Output.empty());
}

bool MayWritePackedOutput(const CliOptions& Options, std::string_view Input,
                          bool StandardOutputIsTerminal) {
  if (Options.Op != Operation::Pack || Options.Force) return true;
  return !(StandardOutputIsTerminal && WritesToStandardOutput(Options, Input));
}
