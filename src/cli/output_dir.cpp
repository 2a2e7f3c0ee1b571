#include "cli/output_dir.h"

#include <cstring>
#include <map>

#include "cli/cli_messages.h"
#include "cli/file_operations.h"
#include "cli/file_report.h"
#include "cli/file_streams.h"
#include "cli/rejects_output.h"
#include "platform/file_system.h"
#include "platform/standard_streams.h"

bool OutputDirAccepts(const CliOptions& Options, const std::vector<std::string>& Files) {
  if (Options.OutputDir.empty()) return true;
  if (const int Error = FolderError(Options.OutputDir)) {
    WriteStandardError(FileErrorLine(Options.OutputDir, std::strerror(Error)));
    return false;
  }
  const bool Packing = Options.Op == Operation::Pack;
  std::map<std::string, std::string> Writer;  // each name of the folder, and the input it is for
  for (const std::string& Input : Files) {
    const OutputPlan Output = OutputPlanFor(Options, Input, Packing);
    std::vector<std::string> Names;
    if (!Output.ToStdout && !Output.Name.empty()) Names.push_back(Output.Name);
    if (Packing) Names.push_back(RejectsPlanFor(Options, Input, Output).Name);
    for (const std::string& Name : Names) {
      const auto [At, New] = Writer.emplace(Name, Input);
      if (New || At->second == Input) continue;
      WriteStandardError(FileErrorLine(
          ShownFileName(Input), Name + " is also the output of " + ShownFileName(At->second)));
      return false;
    }
  }
  return true;
}
