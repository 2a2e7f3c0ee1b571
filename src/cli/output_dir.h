#pragma once
// --output-dir: every output of the run goes into one folder under its last name, as zstd's
// --output-dir-flat does. The folder must be there, and no two inputs may write one name.
#include <string>
#include <vector>

#include "cli/cli_options.h"

// Checks the folder and the names the inputs' outputs get there (packed files and rejects
// files) before anything is written; false, with the error line written, when the run may not
// go on. True at once without --output-dir.
bool OutputDirAccepts(const CliOptions& Options, const std::vector<std::string>& Files);
