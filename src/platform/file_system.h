#pragma once
// The directory and file operations that are not reading or writing.
#include <cstdint>
#include <string>
#include <string_view>

// True when Name, taken exactly as written, is a regular file (a link to one counts).
bool FileExists(std::string_view Name);
// True when anything, a dangling link included, has the name.
bool PathPresent(std::string_view Name);
// True when the two names are one file: one device and inode when both exist; when neither
// exists, one path once the folders are resolved.
bool SameFile(std::string_view A, std::string_view B);
// Creates the file only when none of that name exists (exclusive create), then closes it.
// Sets the file status of the creation; a failed close sets it too and sets CloseFailed.
bool CreateNewFile(std::string_view Name, bool& CloseFailed);
bool DeleteFile(std::string_view Name);
bool RenameFile(std::string_view From, std::string_view To);
// Creates an empty file in the same directory as Target under a name no file had, with the
// permissions of the file Target names, or those a new file would get when there is none:
// its descriptor, open for writing, and its name in Name; -1 and "" when it cannot be made.
// Target is then written through that descriptor and renamed into place. The name is never
// opened again, so a link put in its place is never written through.
int CreateTempBeside(std::string_view Target, std::string& Name);
// What a name stands for, links followed; Missing when it cannot be examined.
enum class PathKind { Missing, Regular, Directory, Fifo, Other };
PathKind KindOfPath(std::string_view Name);
// The size in bytes of the regular file Name; -1 when it is not one or cannot be examined.
int64_t RegularFileSize(std::string_view Name);
