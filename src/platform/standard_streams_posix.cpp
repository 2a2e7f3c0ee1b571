#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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

struct AheadRec {
  std::string Bytes;
  bool Ended = false;
};

AheadRec& Ahead() {
  static AheadRec A;
  return A;
}

}  // namespace

std::string_view ReadStandardInputAhead(size_t N, bool& AtEnd) {
  AheadRec& A = Ahead();
  while (A.Bytes.size() < N && !A.Ended) {
    char Buf[4096];
    const ssize_t R = read(STDIN_FILENO, Buf, sizeof Buf);
    if (R < 0 && errno == EINTR) continue;
    // A failed read ends what is read ahead; the reader reads again and meets the failure.
    if (R <= 0) A.Ended = true;
    if (R > 0) A.Bytes.append(Buf, size_t(R));
  }
  AtEnd = A.Ended;
  return A.Bytes;
}

std::string TakeStandardInputAhead() { return std::exchange(Ahead().Bytes, std::string()); }

bool WriteStandardOutput(std::string_view Text, std::string& Reason) {
  return WriteAll(STDOUT_FILENO, Text, &Reason);
}
bool WriteStandardError(std::string_view Text) { return WriteAll(STDERR_FILENO, Text, nullptr); }
bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }
bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }
bool StandardInputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

int64_t StandardInputSize() {
  struct stat St = {};
  if (fstat(STDIN_FILENO, &St) != 0 || !S_ISREG(St.st_mode)) return -1;
  const off_t At = lseek(STDIN_FILENO, 0, SEEK_CUR);
  if (At < 0 || At > St.st_size) return -1;
  return int64_t(St.st_size - At) + int64_t(Ahead().Bytes.size());
}

int OpenStandardInput(TextFile& F) {
  const int Error = OpenDuplicate(F, STDIN_FILENO, false);
  const std::string Before = TakeStandardInputAhead();
  if (Error != 0 || Before.empty()) return Error;
  PutBack(F, Before);
  F.Offset += int64_t(Before.size());  // the offset counts from the input's first byte
  return 0;
}
int OpenStandardOutput(TextFile& F) { return OpenDuplicate(F, STDOUT_FILENO, true); }
