#include <fcntl.h>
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

int OpenStandardInput(TextFile& F) { return OpenDuplicate(F, STDIN_FILENO, false); }
int OpenStandardOutput(TextFile& F) { return OpenDuplicate(F, STDOUT_FILENO, true); }
