#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/standard_streams.h"

namespace {
bool WriteAll(int Fd, std::string_view Text, std::string* Reason) {
  while (!Text.empty()) {
    const ssize_t W = write(Fd, Text.data(), Text.size());
    if (W < 0 && errno == EINTR) continue;
    if (W <= 0) {
      if (Reason) *Reason = W < 0 ? std::strerror(errno) : "nothing written";
      return false;
    }
    Text.remove_prefix(size_t(W));
  }
  return true;
}

int OpenDuplicate(TextFile& F, int Fd, bool Writing) {
  const int Copy = fcntl(Fd, F_DUPFD_CLOEXEC, 3);
  if (Copy < 0) return errno ? errno : EBADF;
  OpenDescriptor(F, Copy, Writing);
  return 0;
}

}  // namespace

bool WriteStandardOutput(std::string_view Text, std::string& Reason) {
  return WriteAll(STDOUT_FILENO, Text, &Reason);
}
bool WriteStandardError(std::string_view Text) { return WriteAll(STDERR_FILENO, Text, nullptr); }
bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }
bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

int64_t StandardInputSize() {
  struct stat St = {};
  if (fstat(STDIN_FILENO, &St) != 0 || !S_ISREG(St.st_mode)) return -1;
  const off_t At = lseek(STDIN_FILENO, 0, SEEK_CUR);
  return At >= 0 && At <= St.st_size ? int64_t(St.st_size - At) : -1;
}

int OpenStandardInput(TextFile& F) { return OpenDuplicate(F, STDIN_FILENO, false); }
int OpenStandardOutput(TextFile& F) { return OpenDuplicate(F, STDOUT_FILENO, true); }
