#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <string>
#include <vector>

#include "platform/text_file.h"
#include "support/test_files.h"

namespace {

TEST(TextFile, WritesLineEndsAsCrLfAndReadsBackThroughTheBuffer) {
  TempDir Dir;
  TextFile Out;
  ASSERT_TRUE(OpenForWriting(Out, Dir / "a.txt"));
  const std::string Big(100000, 'x');  // more than one buffer
  EXPECT_TRUE(WriteBytes(Out, "@1.0", 4));
  EXPECT_TRUE(WriteLineEnd(Out));
  EXPECT_TRUE(WriteBytes(Out, Big.data(), Big.size()));
  EXPECT_TRUE(CloseFile(Out));
  EXPECT_EQ(ReadWholeFile(Dir / "a.txt"), "@1.0\r\n" + Big);

  TextFile In;
  ASSERT_TRUE(OpenForReading(In, Dir / "a.txt"));
  std::string Got;
  while (FillBuffer(In)) {
    Got.append(In.Buf.get() + In.Pos, In.End - In.Pos);
    In.Pos = In.End;
  }
  EXPECT_TRUE(In.AtEnd);
  EXPECT_EQ(Got, "@1.0\r\n" + Big);
  EXPECT_TRUE(CloseFile(In));
}

TEST(TextFile, FailuresReturnTheSystemsError) {
  TempDir Dir;
  TextFile F;
  EXPECT_EQ(OpenForReading(F, Dir / "missing").Error, ENOENT);
  EXPECT_EQ(OpenForReading(F, Dir.Path).Error, EISDIR);  // a directory is no file to read
  EXPECT_EQ(OpenForWriting(F, Dir / "no/such/dir").Error, ENOENT);
  EXPECT_TRUE(OpenForWriting(F, Dir / "a.txt"));  // nothing of the failures is left over
}

// A failed read is the file's from then on: a reader that asks again is never told the file
// ended.
TEST(TextFile, AFailedReadFailsEveryReadAfterIt) {
  TempDir Dir;
  TextFile F;
  OpenDescriptor(F, open(Dir.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), false);
  const FillResult First = FillBuffer(F);
  EXPECT_FALSE(First.More);
  EXPECT_EQ(First.Error, EISDIR);
  EXPECT_EQ(FillBuffer(F).Error, EISDIR);
  char Byte;
  EXPECT_EQ(ReadBlock(F, &Byte, 1), 0u);
  EXPECT_EQ(F.Error, EISDIR);
  EXPECT_TRUE(CloseFile(F));  // a file only read closes apart from its reads
}

TEST(TextFile, OnlyARegularFileOpensForReadingAndNothingWaitsInOpen) {
  // A FIFO with no writer would hold a plain open for ever; a terminal would wait for typing.
  TempDir Dir;
  WriteWholeFile(Dir / "games.pgn", "x\r\n");
  ASSERT_EQ(mkfifo((Dir / "fifo.pgn").c_str(), 0600), 0);
  std::filesystem::create_symlink("games.pgn", Dir / "link.pgn");
  const struct {
    std::string Name;
    bool Opens;
  } Cases[] = {
      {Dir / "games.pgn", true}, {Dir / "link.pgn", true}, {Dir / "fifo.pgn", false},
      {"/dev/null", false},      {"/dev/zero", false},     {Dir.Path, false},
  };
  for (const auto& C : Cases) {
    TextFile F;
    EXPECT_EQ(bool(OpenForReading(F, C.Name)), C.Opens) << C.Name;
    if (C.Opens) {
      ASSERT_TRUE(FillBuffer(F)) << "reads as a blocking file again";
      EXPECT_EQ(std::string(F.Buf.get(), F.End), "x\r\n");
      EXPECT_TRUE(CloseFile(F));
    } else {
      EXPECT_EQ(F.Fd, -1) << C.Name;
    }
  }
}

// A stream opening reads a FIFO, waiting for its writer, and refuses what the plain one does.
TEST(TextFile, AStreamOpeningReadsAFifoFromItsWriter) {
  TempDir Dir;
  ASSERT_EQ(mkfifo((Dir / "fifo.pgn").c_str(), 0600), 0);
  const pid_t Writer = fork();
  if (Writer == 0) {
    usleep(50000);  // the reader is in open first: the open waits
    const int Fd = open((Dir / "fifo.pgn").c_str(), O_WRONLY);
    _exit(Fd >= 0 && write(Fd, "x\r\n", 3) == 3 ? 0 : 1);
  }
  TextFile F;
  ASSERT_TRUE(OpenStreamForReading(F, Dir / "fifo.pgn"));
  EXPECT_EQ(PeekBytes(F, 3), "x\r\n");
  EXPECT_TRUE(F.AtEnd || !FillBuffer(F));
  EXPECT_TRUE(CloseFile(F));
  int Status = 0;
  waitpid(Writer, &Status, 0);
  EXPECT_EQ(Status, 0);
  for (const std::string& Name : {std::string("/dev/null"), Dir.Path}) {
    TextFile G;
    EXPECT_NE(OpenStreamForReading(G, Name).Error, 0) << Name;
  }
}

// Bytes looked at ahead are read again: from a pipe that brings them a few at a time, PeekBytes
// waits for as many as asked, or the end, and ReadBlock then takes them first.
TEST(TextFile, PeekedBytesAreReadAgain) {
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  const pid_t Writer = fork();
  if (Writer == 0) {
    close(Pipe[0]);
    for (const char* Piece : {"[Ev", "ent", " \"a\"]\n", "rest"}) {
      if (write(Pipe[1], Piece, std::strlen(Piece)) < 0) _exit(1);
      usleep(10000);
    }
    _exit(0);
  }
  close(Pipe[1]);
  TextFile F;
  OpenDescriptor(F, Pipe[0], false);
  EXPECT_EQ(PeekBytes(F, 6).substr(0, 6), "[Event");
  EXPECT_EQ(PeekBytes(F, 2).substr(0, 6), "[Event");  // already there: nothing read
  EXPECT_EQ(PeekBytes(F, 100), "[Event \"a\"]\nrest");
  EXPECT_TRUE(F.AtEnd);
  std::string Got(100, '\0');
  Got.resize(ReadBlock(F, Got.data(), Got.size()));
  EXPECT_EQ(Got, "[Event \"a\"]\nrest");
  EXPECT_TRUE(CloseFile(F));
  waitpid(Writer, nullptr, 0);
}

TEST(TextFile, AFullDeviceFailsTheWritesAndTheClose) {
  if (!PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextFile F;
  ASSERT_TRUE(OpenForWriting(F, "/dev/full"));
  const std::string Big(FileBufferSize * 2, 'x');
  EXPECT_EQ(WriteBytes(F, Big.data(), Big.size()).Error, ENOSPC);
  EXPECT_EQ(CloseFile(F).Error, ENOSPC);
}

}  // namespace

TEST(TextFile, ACountingSinkTakesEveryWriteAndKeepsOnlyTheCount) {
  TextFile F;
  OpenCountingSink(F);
  const std::string Block(FileBufferSize + 7, 'a');  // more than one buffer
  EXPECT_TRUE(WriteBytes(F, Block.data(), Block.size()));
  EXPECT_TRUE(WriteLineEnd(F));
  EXPECT_TRUE(FlushFile(F));
  EXPECT_EQ(F.Offset, int64_t(Block.size() + 2));
  EXPECT_EQ(F.Buf, nullptr);  // nothing is held
  EXPECT_TRUE(CloseFile(F));
  // Closed, it is an ordinary closed file again.
  EXPECT_EQ(WriteBytes(F, "x", 1).Error, EBADF);
}



TEST(TextFile, MemoryReaderSinkPutBackAndBlocks) {
  auto Data = std::make_unique<char[]>(5);
  std::memcpy(Data.get(), "ab\r\nc", 5);
  TextFile In;
  OpenMemoryReader(In, std::move(Data), 5);
  EXPECT_TRUE(In.AtEnd);
  EXPECT_FALSE(FillBuffer(In));  // nothing behind the buffer
  EXPECT_EQ(std::string(In.Buf.get() + In.Pos, In.End - In.Pos), "ab\r\nc");
  In.Pos = 2;
  PutBack(In, "xy");
  char Got[10] = {};
  EXPECT_EQ(ReadBlock(In, Got, sizeof Got), 5u);
  EXPECT_EQ(std::string(Got, 5), "xy\r\nc");
  EXPECT_EQ(ReadBlock(In, Got, sizeof Got), 0u);
  EXPECT_TRUE(CloseFile(In));

  std::string Out;
  TextFile Sink;
  OpenMemorySink(Sink, Out);
  const std::string Big(FileBufferSize + 7, 'z');
  EXPECT_TRUE(WriteBytes(Sink, Big.data(), Big.size()));
  EXPECT_TRUE(WriteLineEnd(Sink));
  EXPECT_TRUE(FlushFile(Sink));
  EXPECT_EQ(Out, Big + "\r\n");
  EXPECT_TRUE(CloseFile(Sink));
}

// A view reads the caller's bytes where they lie; a put-back must copy them out first, since
// the view's bytes are the caller's.
TEST(TextFile, MemoryViewReadsInPlaceAndPutsBackIntoItsOwnBuffer) {
  const std::string Data = "ab\r\nc";
  TextFile In;
  OpenMemoryView(In, Data);
  EXPECT_TRUE(In.AtEnd);
  EXPECT_FALSE(FillBuffer(In));
  EXPECT_EQ(ReadBytes(In), Data.data());
  EXPECT_EQ(In.Offset, 5);
  In.Pos = 2;
  PutBack(In, "xy");
  EXPECT_NE(ReadBytes(In), Data.data());
  char Got[10] = {};
  EXPECT_EQ(ReadBlock(In, Got, sizeof Got), 5u);
  EXPECT_EQ(std::string(Got, 5), "xy\r\nc");
  EXPECT_TRUE(CloseFile(In));
  EXPECT_EQ(Data, "ab\r\nc");

  TextFile Empty;
  OpenMemoryView(Empty, std::string_view());
  EXPECT_NE(ReadBytes(Empty), nullptr);
  EXPECT_EQ(ReadBlock(Empty, Got, sizeof Got), 0u);
  EXPECT_TRUE(CloseFile(Empty));
}

// Writes of the buffer's size or more go past the buffer: they must land after what is
// pending, in order, and count in the offset, on every kind of output.
TEST(TextFile, LargeWritesKeepTheirPlaceAmongSmallOnes) {
  TempDir Dir;
  const std::string Big(FileBufferSize, 'b');
  const std::string Bigger(3 * FileBufferSize + 5, 'c');
  const std::string Want = "a" + Big + "\r\n" + Bigger + Bigger + "d";
  const auto WriteAll = [&](TextFile& F) {
    EXPECT_TRUE(WriteBytes(F, "a", 1));
    EXPECT_TRUE(WriteBytes(F, Big.data(), Big.size()));
    EXPECT_TRUE(WriteLineEnd(F));
    EXPECT_TRUE(WriteBytes(F, Bigger.data(), Bigger.size()));
    EXPECT_TRUE(WriteBytes(F, Bigger.data(), Bigger.size()));
    EXPECT_TRUE(WriteBytes(F, "d", 1));
    EXPECT_TRUE(FlushFile(F));
    EXPECT_EQ(F.Offset, int64_t(Want.size()));
  };
  TextFile File;
  ASSERT_TRUE(OpenForWriting(File, Dir / "out"));
  WriteAll(File);
  EXPECT_TRUE(CloseFile(File));
  EXPECT_EQ(ReadWholeFile(Dir / "out"), Want);

  std::string Out;
  TextFile Sink;
  OpenMemorySink(Sink, Out);
  WriteAll(Sink);
  EXPECT_TRUE(CloseFile(Sink));
  EXPECT_EQ(Out, Want);

  GrownText Text;
  TextFile Growing;
  OpenGrowingSink(Growing, Text);
  WriteAll(Growing);
  EXPECT_TRUE(CloseFile(Growing));
  EXPECT_EQ(Text.View(), Want);

  TextFile Counter;
  OpenCountingSink(Counter);
  WriteAll(Counter);
  EXPECT_TRUE(CloseFile(Counter));
}

// A growing sink keeps every byte where it was made, however far past its block the writes
// and rooms run, and gives its block back for the next use, emptied, with its room.
TEST(TextFile, GrowingSinkKeepsWhatIsMadeInPlaceAndItsBlockForTheNextUse) {
  GrownText Text;
  std::string Want;
  TextFile F;
  OpenGrowingSink(F, Text);
  for (int I = 0; Want.size() < 5 * FileBufferSize; ++I) {
    const std::string Copied(size_t(I % 7), char('a' + I % 26));
    EXPECT_TRUE(WriteBytes(F, Copied.data(), Copied.size()));
    Want += Copied;
    const size_t Made = size_t(1000 + 37 * I) % 9000;
    char* Room = WriteRoom(F, Made + 50);
    ASSERT_NE(Room, nullptr);
    std::memset(Room, 'z', Made + 50);  // the 50 bytes past what is taken are never written
    for (size_t K = 0; K < Made; ++K) Room[K] = char('A' + (I + K) % 26);
    for (size_t K = 0; K < Made; ++K) Want += char('A' + (I + K) % 26);
    EXPECT_TRUE(TakeWritten(F, Made));
  }
  EXPECT_TRUE(FlushFile(F));
  EXPECT_EQ(F.Offset, int64_t(Want.size()));
  EXPECT_TRUE(CloseFile(F));
  EXPECT_EQ(Text.View(), Want);

  const char* Block = Text.Bytes.get();
  const size_t Cap = Text.Cap;
  OpenGrowingSink(F, Text);
  EXPECT_TRUE(WriteBytes(F, "next", 4));
  EXPECT_TRUE(CloseFile(F));
  EXPECT_EQ(Text.View(), "next");
  EXPECT_EQ(Text.Bytes.get(), Block);
  EXPECT_EQ(Text.Cap, Cap);
}

// Bytes made in place mix with copied ones in order, a room may run over the block in hand,
// and the file still gets whole blocks: the sink sees every flush but the last at the block
// size. What a room held but was not taken is never written.
TEST(TextFile, BytesMadeInPlaceKeepTheirPlaceAndTheBlocksTheirSize) {
  std::string Out, Want;
  TextFile F;
  OpenMemorySink(F, Out);
  std::vector<size_t> Flushes;
  for (int I = 0; Out.size() + F.Pos < 5 * FileBufferSize; ++I) {
    const size_t Before = Out.size();
    const std::string Copied(size_t(I % 7), char('a' + I % 26));
    EXPECT_TRUE(WriteBytes(F, Copied.data(), Copied.size()));
    Want += Copied;
    const size_t Made = size_t(1000 + 37 * I) % 9000;
    char* At = WriteRoom(F, Made + 100);
    ASSERT_NE(At, nullptr);
    std::memset(At, 'A' + I % 26, Made + 100);  // the 100 bytes past Made are not taken
    EXPECT_TRUE(TakeWritten(F, Made));
    Want += std::string(Made, char('A' + I % 26));
    if (Out.size() != Before) Flushes.push_back(Out.size() - Before);
  }
  EXPECT_TRUE(FlushFile(F));
  EXPECT_TRUE(Out == Want);
  ASSERT_GE(Flushes.size(), 4u);
  for (const size_t N : Flushes) EXPECT_EQ(N % FileBufferSize, 0u);
  // No room larger than the slack, and none where nothing is held.
  EXPECT_EQ(WriteRoom(F, WriteSlack + 1), nullptr);
  TextFile Counter;
  OpenCountingSink(Counter);
  EXPECT_EQ(WriteRoom(Counter, 1), nullptr);
  EXPECT_TRUE(CloseFile(F));
}

// A block made in place that cannot be written fails its take, and the file stays failed.
TEST(TextFile, AFailedWriteOfBytesMadeInPlaceIsReported) {
  if (!PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextFile F;
  ASSERT_TRUE(OpenForWriting(F, "/dev/full"));
  char* At = WriteRoom(F, FileBufferSize);
  ASSERT_NE(At, nullptr);
  std::memset(At, 'x', FileBufferSize);
  EXPECT_FALSE(TakeWritten(F, FileBufferSize));
  EXPECT_EQ(WriteRoom(F, 1), nullptr);
  EXPECT_NE(CloseFile(F).Error, 0);
}

TEST(TextFile, ReadBlockTakesTheBufferedBytesThenTheFile) {
  TempDir Dir;
  const std::string Text(200000, 'q');
  WriteWholeFile(Dir / "a.txt", Text + "end");
  TextFile In;
  ASSERT_TRUE(OpenForReading(In, Dir / "a.txt"));
  ASSERT_TRUE(FillBuffer(In));
  In.Pos = 10;
  std::string Got(300000, '\0');
  Got.resize(ReadBlock(In, Got.data(), Got.size()));
  EXPECT_EQ(Got, Text.substr(10) + "end");
  PutBack(In, "back");  // the put-back bytes come before the file's next read
  EXPECT_FALSE(FillBuffer(In));
  EXPECT_EQ(std::string(In.Buf.get() + In.Pos, In.End - In.Pos), "back");
  EXPECT_TRUE(CloseFile(In));
}



// A file left open by an early return is closed with its record, once: neither a leaked
// descriptor nor a second close of a number that may by then belong to another file.
TEST(TextFile, ClosesItselfOnceWhenItGoes) {
  TempDir Dir;
  WriteWholeFile(Dir / "a.txt", "abc");
  int Fd = -1;
  {
    TextFile F;
    ASSERT_TRUE(OpenForReading(F, Dir / "a.txt"));
    Fd = F.Fd;
    TextFile Moved = std::move(F);
    EXPECT_EQ(F.Fd, -1);
    EXPECT_EQ(Moved.Fd, Fd);
  }
  EXPECT_EQ(fcntl(Fd, F_GETFD), -1);
  TextFile Reopened;
  ASSERT_TRUE(OpenForReading(Reopened, Dir / "a.txt"));
  Reopened = TextFile{};
  EXPECT_EQ(Reopened.Fd, -1);
}

// A moved memory file keeps its buffer's size and its sink: neither may fall back to the
// file buffer's.
TEST(TextFile, AMovedMemoryFileKeepsItsSizeAndSink) {
  const std::string Big(3 * FileBufferSize, 'r');
  auto Data = std::make_unique<char[]>(Big.size());
  std::memcpy(Data.get(), Big.data(), Big.size());
  TextFile In;
  OpenMemoryReader(In, std::move(Data), Big.size());
  TextFile Moved = std::move(In);
  EXPECT_EQ(Moved.Cap, Big.size());
  std::string Out;
  TextFile Sink;
  OpenMemorySink(Sink, Out);
  TextFile MovedSink = std::move(Sink);
  EXPECT_TRUE(WriteBytes(MovedSink, Moved.Buf.get(), Moved.End));
  EXPECT_TRUE(CloseFile(MovedSink));
  EXPECT_EQ(Out, Big);
}

// A device is written where it is; a file that took its name is left untouched for the
// caller to replace, and a link is never followed.
TEST(OpenSpecialForWriting, WritesADeviceAndLeavesAFileOrLinkAlone) {
  TempDir Dir;
  WriteWholeFile(Dir / "file", "kept");
  std::filesystem::create_symlink("/dev/null", Dir / "link");
  bool NotSpecial = true;
  TextFile F;
  ASSERT_TRUE(OpenSpecialForWriting(F, "/dev/null", NotSpecial));
  EXPECT_FALSE(NotSpecial);
  EXPECT_TRUE(WriteBytes(F, "games", 5));
  EXPECT_TRUE(CloseFile(F));
  EXPECT_FALSE(OpenSpecialForWriting(F, Dir / "file", NotSpecial));
  EXPECT_TRUE(NotSpecial);
  EXPECT_EQ(ReadWholeFile(Dir / "file"), "kept");
  EXPECT_EQ(OpenSpecialForWriting(F, Dir / "link", NotSpecial).Error, ELOOP);
  EXPECT_FALSE(NotSpecial);
}
