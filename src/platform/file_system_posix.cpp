#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/file_system.h"

// The file status lives with the file operations.
void NoteFileStatus(bool Ok);

namespace {
bool IsHiddenName(const char* Path) {
  const char* Last = Path;
  for (const char* P = Path; *P; ++P)
    if (*P == '/' && P[1] != '\0') Last = P + 1;
  return *Last == '.';
}
}  // namespace

bool FileExists(std::string_view Name) {
  if (Name.empty()) return false;
  const std::string Pattern(Name);
  glob_t Found = {};
  bool Any = false;
  if (glob(Pattern.c_str(), GLOB_NOSORT, nullptr, &Found) == 0) {
    for (size_t I = 0; I < Found.gl_pathc && !Any; ++I) {
      struct stat St;
      const char* Path = Found.gl_pathv[I];
      Any = stat(Path, &St) == 0 && S_ISREG(St.st_mode) && !IsHiddenName(Path);
    }
  }
  globfree(&Found);
  return Any;
}

bool CreateNewFile(std::string_view Name, bool& CloseFailed) {
  CloseFailed = false;
  const int Fd = open(std::string(Name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  NoteFileStatus(Fd >= 0);
  if (Fd < 0) return false;
  if (close(Fd) != 0) {
    CloseFailed = true;
    NoteFileStatus(false);
  }
  return true;
}

bool DeleteFile(std::string_view Name) {
  const bool Ok = unlink(std::string(Name).c_str()) == 0;
  NoteFileStatus(Ok);
  return Ok;
}

bool RenameFile(std::string_view From, std::string_view To) {
  const bool Ok = rename(std::string(From).c_str(), std::string(To).c_str()) == 0;
  NoteFileStatus(Ok);
  return Ok;
}

std::string TempNameBeside(std::string_view Target) {
  const std::string T(Target);
  const size_t Slash = T.rfind('/');
  std::string Name = (Slash == std::string::npos ? std::string() : T.substr(0, Slash + 1)) +
                     ".vorlane-XXXXXX";
  const int Fd = mkstemp(Name.data());
  NoteFileStatus(Fd >= 0);
  if (Fd < 0) return "";
  // mkstemp makes the file private; the finished file keeps the permissions of the file it
  // replaces, or gets what a plain create would give.
  struct stat Old;
  if (stat(T.c_str(), &Old) == 0 && S_ISREG(Old.st_mode)) {
    fchmod(Fd, Old.st_mode & 0777);
  } else {
    const mode_t Mask = umask(0);
    umask(Mask);
    fchmod(Fd, 0666 & ~Mask);
  }
  close(Fd);
  return Name;
}
