#include "platform/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/test_files.h"

namespace {

// Standard input taken from Fd for the scope's life, then given back.
struct StandardInputFrom {
  explicit StandardInputFrom(int Fd) : Saved(dup(STDIN_FILENO)) { dup2(Fd, STDIN_FILENO); }
  ~StandardInputFrom() {
    dup2(Saved, STDIN_FILENO);
    close(Saved);
  }
  int Saved;
};

// A file on standard input (vorlane < games.pgn) has a size, what is left of it from where it
// is read; a pipe has none.
TEST(StandardInputSize, KnownForAFileFromWhereItIsRead) {
  TempDir Dir;
  WriteWholeFile(Dir / "in.pgn", std::string(1000, 'x'));
  const int File = open((Dir / "in.pgn").c_str(), O_RDONLY);
  ASSERT_GE(File, 0);
  {
    StandardInputFrom In(File);
    EXPECT_EQ(StandardInputSize(), 1000);
    char Buf[10];
    ASSERT_EQ(read(STDIN_FILENO, Buf, sizeof Buf), 10);
    EXPECT_EQ(StandardInputSize(), 990);
  }
  close(File);
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  {
    StandardInputFrom In(Pipe[0]);
    EXPECT_EQ(StandardInputSize(), -1);
  }
  close(Pipe[0]);
  close(Pipe[1]);
}

}  // namespace
