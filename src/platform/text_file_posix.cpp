#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/file_status.h"
#include "platform/text_file.h"

namespace {

// Keeps the first error of F's reads and writes; gives the one kept.
int KeepError(TextFile& F, int Error) {
  if (F.Error == 0) F.Error = Error;
  return F.Error;
}

// What an operation on a file that cannot take it gives: the file's own error when it has one.
FileResult Refused(const TextFile& F) { return FileResult{F.Error != 0 ? F.Error : EBADF}; }

// Hands N bytes at P to the sink or the system, past the buffer.
bool WriteThrough(TextFile& F, const char* P, size_t N) {
  if (F.Sink) {
    F.Sink->append(P, N);
    F.Offset += int64_t(N);
    return true;
  }
  size_t Done = 0;
  while (F.Error == 0 && Done < N) {
    const ssize_t W = write(F.Fd, P + Done, N - Done);
    if (W < 0 && errno == EINTR) continue;
    if (W <= 0) {
      KeepError(F, W == 0 ? EIO : ErrnoResult().Error);
    } else {
      Done += size_t(W);
      if (F.Offset >= 0) F.Offset += W;
    }
  }
  return F.Error == 0;
}

// A growing sink: room for N bytes more past the pending ones, and the slack past that.
void GrowFor(TextFile& F, size_t N) {
  if (F.Pos <= F.Cap && F.Cap - F.Pos >= N) return;  // the order keeps the subtraction whole
  const size_t NewCap = std::max(2 * F.Cap, F.Pos + N);
  auto New = std::make_unique_for_overwrite<char[]>(NewCap + F.Slack);
  if (F.Pos) std::memcpy(New.get(), F.Buf.get(), F.Pos);
  F.Buf = std::move(New);
  F.Cap = NewCap;
}

bool FlushWrites(TextFile& F) {
  if (F.Grown) {  // its bytes stay where they are: all are handed on
    F.Offset = int64_t(F.Pos);
    return true;
  }
  const bool Ok = WriteThrough(F, F.Buf.get(), F.Pos);
  F.Pos = 0;
  return Ok;
}

// A read of up to N bytes from the file's descriptor or source; on a failure the system's
// error number, negated, and kept as the file's.
ssize_t ReadSome(TextFile& F, char* Dst, size_t N) {
  for (;;) {
    ssize_t R = F.Source ? F.Source->Read(Dst, N) : read(F.Fd, Dst, N);
    if (!F.Source && R < 0) {
      if (errno == EINTR) continue;
      R = -ErrnoResult().Error;
    }
    if (R < 0) KeepError(F, int(-R));
    return R;
  }
}

bool Readable(const TextFile& F) { return F.Fd >= 0 || F.Source; }

FileResult Open(TextFile& F, std::string_view Name, int Flags, bool Writing) {
  const int Fd = open(std::string(Name).c_str(), Flags | O_CLOEXEC, 0666);
  if (Fd < 0) {
    const FileResult Failed = ErrnoResult();
    F = TextFile{};
    return Failed;
  }
  OpenDescriptor(F, Fd, Writing);
  return {};
}
}  // namespace

TextFile::TextFile(TextFile&& Other) noexcept { *this = std::move(Other); }

TextFile& TextFile::operator=(TextFile&& Other) noexcept {
  if (this == &Other) return *this;
  if (Fd >= 0) close(Fd);
  Fd = Other.Fd;
  Writing = Other.Writing;
  Buf = std::move(Other.Buf);
  Viewed = Other.Viewed;
  Cap = Other.Cap;
  Slack = Other.Slack;
  Pos = Other.Pos;
  End = Other.End;
  AtEnd = Other.AtEnd;
  Error = Other.Error;
  Counting = Other.Counting;
  Offset = Other.Offset;
  Sink = Other.Sink;
  Grown = Other.Grown;
  Source = std::move(Other.Source);
  Other.Fd = -1;
  return *this;
}

TextFile::~TextFile() {
  if (Fd >= 0) close(Fd);
}

void OpenDescriptor(TextFile& F, int Fd, bool Writing) {
  F = TextFile{};
  F.Fd = Fd;
  F.Writing = Writing;
  F.Slack = Writing ? WriteSlack : 0;
  // No need to clear it; the slack's pages are touched only when used.
  F.Buf = std::make_unique_for_overwrite<char[]>(FileBufferSize + F.Slack);
}

namespace {
// A FIFO is opened waiting for its writer: opened without waiting, it would read as empty
// until one came. A name that stands for something else by then is refused.
FileResult OpenFifo(TextFile& F, std::string_view Name) {
  if (const FileResult R = Open(F, Name, O_RDONLY, false); !R) return R;
  struct stat St = {};
  if (fstat(F.Fd, &St) == 0 && S_ISFIFO(St.st_mode)) return {};
  F = TextFile{};  // closes it
  return FileResult{ENOENT};
}

FileResult OpenReading(TextFile& F, std::string_view Name, bool Fifos) {
  // Anything but a FIFO asked for is opened without waiting, so that a FIFO or a device does
  // not hold the program in open; anything but a regular file is then refused like a missing
  // one.
  struct stat St = {};
  if (Fifos && stat(std::string(Name).c_str(), &St) == 0 && S_ISFIFO(St.st_mode))
    return OpenFifo(F, Name);
  if (const FileResult R = Open(F, Name, O_RDONLY | O_NONBLOCK, false); !R) return R;
  const bool Regular = fstat(F.Fd, &St) == 0 && S_ISREG(St.st_mode);
  if (!Regular) {
    const int Why = S_ISDIR(St.st_mode) ? EISDIR : ENOENT;
    F = TextFile{};  // closes it
    return FileResult{Why};
  }
  fcntl(F.Fd, F_SETFL, fcntl(F.Fd, F_GETFL) & ~O_NONBLOCK);
  return {};
}
}  // namespace

FileResult OpenForReading(TextFile& F, std::string_view Name) {
  return OpenReading(F, Name, false);
}

FileResult OpenStreamForReading(TextFile& F, std::string_view Name) {
  return OpenReading(F, Name, true);
}

std::string_view PeekBytes(TextFile& F, size_t N) {
  while (F.End - F.Pos < N && FillBuffer(F)) {
  }
  return std::string_view(ReadBytes(F) + F.Pos, F.End - F.Pos);
}

FileResult OpenForWriting(TextFile& F, std::string_view Name) {
  return Open(F, Name, O_WRONLY | O_CREAT | O_TRUNC, true);
}

FileResult OpenSpecialForWriting(TextFile& F, std::string_view Name, bool& NotSpecial) {
  NotSpecial = false;
  // Never created, emptied or followed through a link; a FIFO waits here for its reader.
  if (const FileResult R = Open(F, Name, O_WRONLY | O_NOFOLLOW | O_NOCTTY, true); !R) return R;
  struct stat St = {};
  if (fstat(F.Fd, &St) == 0 && (S_ISREG(St.st_mode) || S_ISDIR(St.st_mode))) {
    F = TextFile{};  // closes it: a file took the name since it was looked at
    NotSpecial = true;
    return FileResult{EEXIST};
  }
  return {};
}

void OpenSourceReader(TextFile& F, std::unique_ptr<ByteSource> Source) {
  F = TextFile{};
  F.Source = std::move(Source);
  F.Buf = std::make_unique_for_overwrite<char[]>(FileBufferSize);
}

void OpenCountingSink(TextFile& F) {
  F = TextFile{};
  F.Writing = true;
  F.Counting = true;
}

void OpenMemoryReader(TextFile& F, std::unique_ptr<char[]> Data, size_t Len) {
  F = TextFile{};
  F.Buf = std::move(Data);
  F.Cap = Len;
  F.End = Len;
  F.AtEnd = true;
  F.Offset = int64_t(Len);
}

void OpenMemoryView(TextFile& F, std::string_view Data) {
  F = TextFile{};
  F.Viewed = Data.empty() ? "" : Data.data();  // never null: null is a reader of Buf
  F.Cap = Data.size();
  F.End = Data.size();
  F.AtEnd = true;
  F.Offset = int64_t(Data.size());
}

void OpenGrowingSink(TextFile& F, GrownText& Text) {
  F = TextFile{};
  F.Writing = true;
  F.Grown = &Text;
  F.Slack = WriteSlack;
  if (!Text.Bytes || Text.Cap < FileBufferSize + F.Slack) {
    Text.Cap = FileBufferSize + F.Slack;
    Text.Bytes = std::make_unique_for_overwrite<char[]>(Text.Cap);
  }
  F.Buf = std::move(Text.Bytes);
  F.Cap = Text.Cap - F.Slack;
  Text.Cap = 0;
  Text.Len = 0;
}

void OpenMemorySink(TextFile& F, std::string& Out) {
  F = TextFile{};
  F.Writing = true;
  F.Sink = &Out;
  F.Slack = WriteSlack;
  F.Buf = std::make_unique_for_overwrite<char[]>(FileBufferSize + F.Slack);
}

void PutBack(TextFile& F, std::string_view Bytes) {
  const size_t Unread = F.End - F.Pos;
  const size_t Cap = Bytes.size() + Unread + FileBufferSize;
  auto Buf = std::make_unique_for_overwrite<char[]>(Cap);
  std::memcpy(Buf.get(), Bytes.data(), Bytes.size());
  if (Unread) std::memcpy(Buf.get() + Bytes.size(), ReadBytes(F) + F.Pos, Unread);
  F.Buf = std::move(Buf);
  F.Viewed = nullptr;
  F.Cap = Cap;
  F.Pos = 0;
  F.End = Bytes.size() + Unread;
}

size_t ReadBlock(TextFile& F, char* Dst, size_t N) {
  size_t Got = F.End - F.Pos < N ? F.End - F.Pos : N;
  if (Got) std::memcpy(Dst, ReadBytes(F) + F.Pos, Got);
  F.Pos += Got;
  while (Got < N && Readable(F) && !F.AtEnd) {
    const ssize_t R = ReadSome(F, Dst + Got, N - Got);
    if (R <= 0) {
      F.AtEnd = true;
      break;
    }
    Got += size_t(R);
    if (F.Offset >= 0) F.Offset += R;
  }
  return Got;
}

FillResult FillBuffer(TextFile& F) {
  if (!Readable(F) || F.AtEnd) return {false, F.Error};
  if (F.Pos > 0) {
    std::memmove(F.Buf.get(), F.Buf.get() + F.Pos, F.End - F.Pos);
    F.End -= F.Pos;
    F.Pos = 0;
  }
  while (F.End < F.Cap) {
    const ssize_t R = ReadSome(F, F.Buf.get() + F.End, F.Cap - F.End);
    if (R <= 0) {
      F.AtEnd = true;
      return {false, F.Error};
    }
    F.End += size_t(R);
    if (F.Offset >= 0) F.Offset += R;
    return {true, 0};
  }
  return {};  // the buffer is full of unread bytes
}

FileResult WriteBytes(TextFile& F, const void* Data, size_t N) {
  if (F.Counting) {
    F.Offset += int64_t(N);
    return {};
  }
  if ((F.Fd < 0 && !F.Sink && !F.Grown) || F.Error != 0) return Refused(F);
  const char* P = static_cast<const char*>(Data);
  if (F.Grown) {
    GrowFor(F, N);
    std::memcpy(F.Buf.get() + F.Pos, P, N);
    F.Pos += N;
    return {};
  }
  // A write as large as the buffer would only be copied through it: it goes straight on,
  // after what is pending.
  if (N >= F.Cap) {
    if (!FlushWrites(F) || !WriteThrough(F, P, N)) return FileResult{F.Error};
    return {};
  }
  while (N > 0) {
    if (F.Pos == F.Cap && !FlushWrites(F)) return FileResult{F.Error};
    const size_t Room = F.Cap - F.Pos;
    const size_t Take = N < Room ? N : Room;
    std::memcpy(F.Buf.get() + F.Pos, P, Take);
    F.Pos += Take;
    P += Take;
    N -= Take;
  }
  return {};
}

// Every other write leaves at most Cap bytes pending, so the slack is always free.
char* WriteRoom(TextFile& F, size_t N) {
  if (F.Counting || !F.Buf || !F.Writing || (F.Fd < 0 && !F.Sink && !F.Grown) || F.Error != 0 ||
      N > F.Slack)
    return nullptr;
  return F.Buf.get() + F.Pos;
}

FileResult TakeWritten(TextFile& F, size_t N) {
  F.Pos += N;
  if (F.Grown) {
    GrowFor(F, 0);  // at most Cap bytes pending, so that the slack stays free
    return {};
  }
  while (F.Pos >= F.Cap && F.Cap > 0) {
    const size_t Over = F.Pos - F.Cap;
    WriteThrough(F, F.Buf.get(), F.Cap);
    std::memmove(F.Buf.get(), F.Buf.get() + F.Cap, Over);
    F.Pos = Over;
  }
  return FileResult{F.Error};
}

FileResult WriteLineEnd(TextFile& F) { return WriteBytes(F, "\r\n", 2); }

FileResult FlushFile(TextFile& F) {
  if (F.Counting) return {};
  if ((F.Fd < 0 && !F.Sink && !F.Grown) || !F.Writing) return Refused(F);
  FlushWrites(F);
  return FileResult{F.Error};
}

FileResult CloseFile(TextFile& F) {
  if (F.Counting) {
    F = TextFile{};
    return {};
  }
  if (F.Sink) {
    FlushWrites(F);
    F = TextFile{};
    return {};
  }
  if (F.Grown) {
    F.Grown->Bytes = std::move(F.Buf);
    F.Grown->Cap = F.Cap + F.Slack;
    F.Grown->Len = F.Pos;
    F = TextFile{};
    return {};
  }
  if (F.Source) {
    const FileResult Closed = F.Source->Close();
    F = TextFile{};
    return Closed;
  }
  if (F.Fd < 0 && (F.Buf || F.Viewed)) {  // a memory reader
    F = TextFile{};
    return {};
  }
  if (F.Fd < 0) return FileResult{EBADF};
  if (F.Writing) FlushWrites(F);
  // A file only read reports its close alone: its reads have told their failures.
  FileResult Closed{F.Writing ? F.Error : 0};
  if (close(F.Fd) != 0 && Closed) Closed = ErrnoResult();
  F.Fd = -1;
  F.Buf.reset();
  return Closed;
}
