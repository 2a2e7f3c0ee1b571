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
}  // namespace

bool WriteStandardOutput(std::string_view Text, std::string& Reason) {
  return WriteAll(STDOUT_FILENO, Text, &Reason);
}
bool WriteStandardError(std::string_view Text) { return WriteAll(STDERR_FILENO, Text, nullptr); }
bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }
bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }
