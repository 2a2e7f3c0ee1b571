#pragma once
// The directory and file operations that are not reading or writing.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_status.h"

// True when Name, taken exactly as written, is a regular file (a link to one counts).
bool FileExists(std::string_view Name);
// True when anything, a dangling link included, has the name.
bool PathPresent(std::string_view Name);
// True when the two names are one file: one device and inode when both exist; when neither
// exists, one path once the folders are resolved.
bool SameFile(std::string_view A, std::string_view B);
// Creates the file only when none of that name exists (exclusive create), then closes it:
// how the creation went, and in CloseError the error number of a close that failed (0 when it
// closed).
FileResult CreateNewFile(std::string_view Name, int& CloseError);
FileResult DeleteFile(std::string_view Name);
FileResult RenameFile(std::string_view From, std::string_view To);
// Renames From to To only while no file has the name To, in one step, so that a file put
// there meanwhile (by the user, or by another run into that name) is never replaced; EEXIST
// when the name is taken. A file system that cannot rename so gets LinkThenRemove.
FileResult RenameIfFree(std::string_view From, std::string_view To);
// A hard link To made only when the name is free, then From removed: RenameIfFree's way where
// renaming cannot refuse to replace. Where hard links are not kept either, To is looked for
// and From renamed when it is absent, the one step left that can race.
FileResult LinkThenRemove(std::string_view From, std::string_view To);
// True when Name itself (a link not followed) is a device, a FIFO or a socket: an output that
// is written into where it is, never replaced by a file.
bool IsSpecialFile(std::string_view Name);
// 0 when Name is a folder, else the system's error number (ENOTDIR when it is something else).
int FolderError(std::string_view Name);
// Creates an empty file in the same directory as Target under a name no file had, with the
// permissions of the file Target names, or those a new file would get when there is none:
// its descriptor, open for writing, and its name in Name; when it cannot be made, the system's
// error number negated, and "".
// Target is then written through that descriptor and renamed into place. The name is never
// opened again, so a link put in its place is never written through.
int CreateTempBeside(std::string_view Target, std::string& Name);
// What a name stands for, links followed; Missing when it cannot be examined.
enum class PathKind { Missing, Regular, Directory, Fifo, Other };
PathKind KindOfPath(std::string_view Name);
// The size in bytes of the regular file Name; -1 when it is not one or cannot be examined.
int64_t RegularFileSize(std::string_view Name);
