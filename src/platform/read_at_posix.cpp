#include "platform/read_at.h"

#include <unistd.h>

#include <cerrno>

#include "platform/file_status.h"

FileResult ReadFileAt(int Fd, uint64_t Offset, size_t N, std::string& Out) {
  Out.resize(N);
  size_t Got = 0;
  while (Got < N) {
    const ssize_t R = pread(Fd, Out.data() + Got, N - Got, off_t(Offset + Got));
    if (R < 0 && errno == EINTR) continue;
    if (R <= 0) {
      const FileResult Failed = R == 0 ? FileResult{EIO} : ErrnoResult();
      Out.resize(Got);
      return Failed;
    }
    Got += size_t(R);
  }
  return {};
}
