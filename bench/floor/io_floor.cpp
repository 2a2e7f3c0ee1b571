// The least a pass can cost as a whole process: reads its input in 64 KiB blocks and writes
// an output of a given size in 64 KiB blocks, under a temporary name in the output's folder
// that is renamed over the output at the end, as the program's passes do. Nothing is
// computed: the time it takes is the floor a pass is measured against.
//
// Usage: io_floor INPUT OUTPUT SIZE|FILE
//   SIZE: the output's size in bytes; FILE: an existing file whose size the output takes
//   (the real pass's output).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t BlockSize = 1 << 16;

int Fail(const char* What, const std::string& Name) {
  std::fprintf(stderr, "io_floor: %s %s: %s\n", What, Name.c_str(), std::strerror(errno));
  return 1;
}

// The size SizeOrFile names: digits only are a byte count, else the size of that file.
bool OutputSize(const char* SizeOrFile, long long& Size) {
  char* End = nullptr;
  errno = 0;
  Size = std::strtoll(SizeOrFile, &End, 10);
  if (errno == 0 && End != SizeOrFile && *End == 0 && Size >= 0) return true;
  struct stat St = {};
  if (stat(SizeOrFile, &St) != 0) return false;
  Size = St.st_size;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: io_floor INPUT OUTPUT SIZE|FILE\n");
    return 2;
  }
  const std::string In = argv[1], Out = argv[2];
  long long Size = 0;
  if (!OutputSize(argv[3], Size)) return Fail("cannot size the output from", argv[3]);
  static char Block[BlockSize];

  const int InFd = open(In.c_str(), O_RDONLY | O_CLOEXEC);
  if (InFd < 0) return Fail("cannot open", In);
  for (;;) {
    const ssize_t R = read(InFd, Block, BlockSize);
    if (R < 0 && errno == EINTR) continue;
    if (R < 0) return Fail("cannot read", In);
    if (R == 0) break;
  }
  close(InFd);

  const size_t Slash = Out.rfind('/');
  std::string Temp = (Slash == std::string::npos ? std::string() : Out.substr(0, Slash + 1)) +
                     ".io_floor-XXXXXX";
  const int OutFd = mkstemp(Temp.data());
  if (OutFd < 0) return Fail("cannot create", Temp);
  for (long long Left = Size; Left > 0;) {
    const size_t N = Left < (long long)BlockSize ? size_t(Left) : BlockSize;
    const ssize_t W = write(OutFd, Block, N);
    if (W < 0 && errno == EINTR) continue;
    if (W <= 0) return Fail("cannot write", Temp);
    Left -= W;
  }
  if (close(OutFd) != 0) return Fail("cannot close", Temp);
  if (rename(Temp.c_str(), Out.c_str()) != 0) return Fail("cannot rename to", Out);
  return 0;
}
