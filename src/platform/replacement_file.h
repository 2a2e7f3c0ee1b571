#pragma once
// A file written under a temporary name beside the one it replaces and renamed over it only
// when whole, so that a failed write, a fatal error or a signal leaves an existing file as it
// was, and two runs into one name never mix their output.
#include <string>
#include <string_view>

#include "platform/text_file.h"

// Opens F for writing on a new temporary file beside Name; it is removed if the program ends
// before FinishReplacement. The temporary name goes into Temp, "" when it could not be made or
// opened.
FileResult OpenReplacement(TextFile& F, std::string_view Name, std::string& Temp);
// Closes F; when Whole and the close succeeded, renames the temporary file over Name, else
// removes it. How the close and the rename went: Name holds what was written when Whole and
// they succeeded.
FileResult FinishReplacement(TextFile& F, const std::string& Temp, std::string_view Name,
                             bool Whole);
// FinishReplacement for a file that must not replace one: renamed only while no file has the
// name (RenameIfFree), so that one put there during the run stays; EEXIST, and the temporary
// file removed, when the name was taken.
FileResult FinishNewFile(TextFile& F, const std::string& Temp, std::string_view Name,
                         bool Whole);
