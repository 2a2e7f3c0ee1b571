#pragma once
// Writing the packed game file.
#include <string_view>

#include "codec/work_rec.h"

// Writes the version line and every game's two packed sections to a new file beside Name and
// renames it over Name once it is complete. False when any write, the close or the rename
// failed; the temporary file is then removed and an existing file of that name is untouched.
bool WritePackedFile(WorkRec& Work, std::string_view Name);
