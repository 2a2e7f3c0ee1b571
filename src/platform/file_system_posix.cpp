#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_status.h"
#include "platform/file_system.h"

bool FileExists(std::string_view Name) {
  // The exact name the run will open: no pattern matching, and a name that begins with "."
  // is an ordinary name. Only a regular file counts, so a FIFO or a device is never opened.
  struct stat St;
  return !Name.empty() && stat(std::string(Name).c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

bool PathPresent(std::string_view Name) {
  struct stat St;
  return !Name.empty() && lstat(std::string(Name).c_str(), &St) == 0;
}

namespace {
// The folder part of Name resolved (links, "." and ".."), then its last component; "" when
// the folder does not exist.
std::string ResolvedPath(const std::string& Name) {
  const size_t Slash = Name.rfind('/');
  const std::string Folder = Slash == std::string::npos ? "." : Name.substr(0, Slash + 1);
  const std::string Last = Slash == std::string::npos ? Name : Name.substr(Slash + 1);
  char* Real = realpath(Folder.c_str(), nullptr);
  if (!Real) return "";
  std::string Path = Real;
  std::free(Real);
  if (Last.empty() || Last == "." || Last == "..") return "";  // a folder, never a file name
  return Path + "/" + Last;
}
}  // namespace

bool SameFile(std::string_view A, std::string_view B) {
  const std::string NameA(A), NameB(B);
  if (NameA.empty() || NameB.empty()) return false;
  struct stat StA, StB;
  const bool HasA = stat(NameA.c_str(), &StA) == 0;
  const bool HasB = stat(NameB.c_str(), &StB) == 0;
  if (HasA && HasB) return StA.st_dev == StB.st_dev && StA.st_ino == StB.st_ino;
  if (HasA != HasB) return false;
  const std::string PathA = ResolvedPath(NameA);
  return !PathA.empty() && PathA == ResolvedPath(NameB);
}

FileResult CreateNewFile(std::string_view Name, int& CloseError) {
  CloseError = 0;
  const int Fd = open(std::string(Name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (Fd < 0) return ErrnoResult();
  if (close(Fd) != 0) CloseError = ErrnoResult().Error;
  return {};
}

FileResult DeleteFile(std::string_view Name) {
  return ResultOf(unlink(std::string(Name).c_str()) == 0);
}

FileResult RenameFile(std::string_view From, std::string_view To) {
  return ResultOf(rename(std::string(From).c_str(), std::string(To).c_str()) == 0);
}

FileResult RenameIfFree(std::string_view From, std::string_view To) {
  const std::string F(From), T(To);
  if (renameat2(AT_FDCWD, F.c_str(), AT_FDCWD, T.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return ErrnoResult();
  return LinkThenRemove(From, To);
}

FileResult LinkThenRemove(std::string_view From, std::string_view To) {
  const std::string F(From), T(To);
  if (link(F.c_str(), T.c_str()) == 0) {
    // Both names hold the file now; a failure to drop the old one leaves it whole in place.
    unlink(F.c_str());
    return {};
  }
  if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return ErrnoResult();
  struct stat St;
  if (lstat(T.c_str(), &St) == 0) return FileResult{EEXIST};
  return RenameFile(From, To);
}

bool IsSpecialFile(std::string_view Name) {
  struct stat St;
  return !Name.empty() && lstat(std::string(Name).c_str(), &St) == 0 &&
         (S_ISCHR(St.st_mode) || S_ISBLK(St.st_mode) || S_ISFIFO(St.st_mode) ||
          S_ISSOCK(St.st_mode));
}

int FolderError(std::string_view Name) {
  struct stat St;
  if (stat(std::string(Name).c_str(), &St) != 0) return errno ? errno : ENOENT;
  return S_ISDIR(St.st_mode) ? 0 : ENOTDIR;
}

int CreateTempBeside(std::string_view Target, std::string& Name) {
  const std::string T(Target);
  const size_t Slash = T.rfind('/');
  Name = (Slash == std::string::npos ? std::string() : T.substr(0, Slash + 1)) + ".vorlane-XXXXXX";
  const int Fd = mkostemp(Name.data(), O_CLOEXEC);
  if (Fd < 0) {
    Name.clear();
    return -ErrnoResult().Error;
  }
  // mkostemp makes the file private; the finished file keeps the permissions of the file it
  // replaces, or gets what a plain create would give.
  struct stat Old;
  if (stat(T.c_str(), &Old) == 0 && S_ISREG(Old.st_mode)) {
    fchmod(Fd, Old.st_mode & 0777);
  } else {
    const mode_t Mask = umask(0);
    umask(Mask);
    fchmod(Fd, 0666 & ~Mask);
  }
  return Fd;
}

PathKind KindOfPath(std::string_view Name) {
  struct stat St = {};
  if (Name.empty() || stat(std::string(Name).c_str(), &St) != 0) return PathKind::Missing;
  if (S_ISREG(St.st_mode)) return PathKind::Regular;
  if (S_ISDIR(St.st_mode)) return PathKind::Directory;
  return S_ISFIFO(St.st_mode) ? PathKind::Fifo : PathKind::Other;
}

int64_t RegularFileSize(std::string_view Name) {
  struct stat St = {};
  if (stat(std::string(Name).c_str(), &St) != 0 || !S_ISREG(St.st_mode)) return -1;
  return int64_t(St.st_size);
}
