#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_status.h"
#include "platform/ordered_file_writer.h"

namespace {

// Writes N bytes at P to Fd at Offset; 0, or the system's error number.
int WriteAt(int Fd, const char* P, size_t N, int64_t Offset) {
  while (N > 0) {
    const ssize_t W = pwrite(Fd, P, N, off_t(Offset));
    if (W < 0 && errno == EINTR) continue;
    if (W < 0) return errno ? errno : EIO;
    if (W == 0) return EIO;
    P += W;
    N -= size_t(W);
    Offset += W;
  }
  return 0;
}

}  // namespace

bool WritesAtOffsets(const TextFile& F) {
  if (F.Fd < 0 || !F.Writing || F.Sink || F.Counting || F.Error != 0 || F.Offset < 0) return false;
  struct stat St = {};
  if (fstat(F.Fd, &St) != 0 || !S_ISREG(St.st_mode)) return false;
  const int Flags = fcntl(F.Fd, F_GETFL);
  if (Flags < 0 || (Flags & O_APPEND)) return false;
  return lseek(F.Fd, 0, SEEK_CUR) == off_t(F.Offset);
}

OrderedFileWriter::OrderedFileWriter(TextFile& F)
    : F(F), Fd(F.Fd), Started(FlushFile(F)), End(F.Offset) {}

int OrderedFileWriter::Write(size_t Seq, std::string_view Bytes) {
  int64_t At;
  {
    std::unique_lock Lock(M);
    Placed.wait(Lock, [&] { return Next == Seq || Seq >= Stop; });
    if (Seq >= Stop) return ECANCELED;
    At = End;
    End += int64_t(Bytes.size());
    ++Next;
  }
  Placed.notify_all();
  // One write at a time: the file system takes the file's lock for each buffered write
  // anyway, and a thread waiting there spins in the kernel where here it sleeps.
  std::lock_guard Lock(Writing);
  return WriteAt(Fd, Bytes.data(), Bytes.size(), At);
}

void OrderedFileWriter::GiveUp(size_t Seq) {
  {
    std::lock_guard Lock(M);
    if (Seq < Stop) Stop = Seq;
  }
  Placed.notify_all();
}

FileResult OrderedFileWriter::Finish() {
  int64_t At;
  {
    std::lock_guard Lock(M);
    At = End;
  }
  const bool Moved = lseek(Fd, off_t(At), SEEK_SET) == off_t(At);
  if (!Moved) return ErrnoResult();
  F.Offset = At;
  return {};
}
