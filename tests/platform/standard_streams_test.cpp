#include "platform/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/console_window.h"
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


// Runs Body in a child whose standard input is a pipe that brings Input; the child's exit
// code, 0 when every check held.
int WithStandardInput(const std::string& Input, int (*Body)()) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return -1;
  const pid_t Child = fork();
  if (Child == 0) {
    dup2(Pipe[0], 0);
    close(Pipe[0]);
    close(Pipe[1]);
    _exit(Body());
  }
  close(Pipe[0]);
  const bool Written = write(Pipe[1], Input.data(), Input.size()) == ssize_t(Input.size());
  close(Pipe[1]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  return Written && WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

const std::string kInput = "[Event \"a\"]\n" + std::string(10000, 'x') + "\nend";

// What is read ahead of standard input comes first to the one reader that opens it, counted
// in its offset, and to no other.
int ReadAheadThenOpen() {
  bool AtEnd = true;
  const std::string Ahead(ReadStandardInputAhead(5, AtEnd));
  if (Ahead.size() < 5 || kInput.compare(0, Ahead.size(), Ahead) != 0 || AtEnd) return 1;
  TextFile F;
  if (OpenStandardInput(F) != 0) return 2;
  std::string Got(20000, '\0');
  Got.resize(ReadBlock(F, Got.data(), Got.size()));
  if (Got != kInput) return 3;
  if (F.Offset != int64_t(kInput.size())) return 4;
  return TakeStandardInputAhead().empty() ? 0 : 5;
}

TEST(StandardInputAhead, TheFirstReaderGetsTheBytesReadAhead) {
  EXPECT_EQ(WithStandardInput(kInput, ReadAheadThenOpen), 0);
}

// The console reads its typed lines from the first byte read ahead, then the rest.
int ReadAheadThenType() {
  bool AtEnd = false;
  ReadStandardInputAhead(1, AtEnd);
  std::string A, B, C, D;
  if (!ConsoleTryReadLine(A, 255) || !ConsoleTryReadLine(B, 255) || !ConsoleTryReadLine(C, 255) ||
      ConsoleTryReadLine(D, 255))
    return 1;
  return A == "3 games" && B.empty() && C == "last" ? 0 : 2;
}

TEST(StandardInputAhead, TheConsoleReadsTheBytesReadAheadFirst) {
  EXPECT_EQ(WithStandardInput("3 games\n\nlast\n", ReadAheadThenType), 0);
}

}  // namespace
