#pragma once
// The directory and file operations that are not reading or writing.
#include <string>
#include <string_view>

// Directory search: Name is a glob(3) pattern; true when it matches an ordinary file whose
// last path component does not begin with "." (hidden).
bool FileExists(std::string_view Name);
// Creates the file only when none of that name exists (exclusive create), then closes it.
// Sets the file status of the creation; a failed close sets it too and sets CloseFailed.
bool CreateNewFile(std::string_view Name, bool& CloseFailed);
bool DeleteFile(std::string_view Name);
bool RenameFile(std::string_view From, std::string_view To);
// Creates an empty file in the same directory as Target under a name no file had, with the
// permissions of the file Target names, or those a new file would get when there is none,
// and returns that name ("" when it cannot be created);
// Target is then written safely under it and renamed into place.
std::string TempNameBeside(std::string_view Target);
