#pragma once
// The directory and file operations that are not reading or writing.
#include <string>
#include <string_view>

// Directory search: Name is a glob(3) pattern; true when it matches an ordinary file whose
// last path component does not begin with "." (hidden).
bool FileExists(std::string_view Name);
// Creates the file only when none of that name exists (exclusive create), then closes it.
// Sets the file status; the close's failure is reported apart by CloseFailed.
bool CreateNewFile(std::string_view Name, bool& CloseFailed);
bool DeleteFile(std::string_view Name);
bool RenameFile(std::string_view From, std::string_view To);
// A name in the same directory as Target that no file has yet, for writing Target safely.
std::string TempNameBeside(std::string_view Target);
