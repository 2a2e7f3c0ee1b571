#include "unpacker/load_packed_file.h"

#include <cstring>
#include <memory>

#include "driver/console_helpers.h"
#include "driver/error_screens.h"
#include "platform/console_window.h"

namespace {

constexpr size_t BlockBufferSize = 5000;
constexpr size_t Requested = 4999;

// Reads the packed file in blocks that end after their last complete CR LF, so that a line
// is never split across two blocks.
struct BlockReaderRec {
  TextFile& File;
  std::unique_ptr<char[]> Buffer;
  size_t LineStart = 0;
  size_t EndIndex = 0;  // the LF that closes the block's last complete line
  int64_t FilePos = 0;  // where the next block read starts
  bool LastBlock = false;
  bool NeedBlock = true;
};

void ReadBlock(BlockReaderRec& R) {
  if (!SeekTo(R.File, R.FilePos)) CheckIo(110);
  const size_t Got = ReadBlockAt(R.File, R.Buffer.get(), Requested);
  CheckIo(110);
  if (AtEndOfFile(R.File) || Got < Requested) R.LastBlock = true;
  // The block's last byte is never a line end: its LF would lie outside the block.
  const char* Buf = R.Buffer.get();
  size_t Cr = Got >= 2 ? Got - 1 : 0;
  while (Cr > 0 && Buf[Cr - 1] != '\r') --Cr;
  if (Cr == 0) FatalError("logic #4837");
  --Cr;
  if (Buf[Cr + 1] != '\n') FatalError("logic #4836");
  R.FilePos += int64_t(Cr + 2);
  R.EndIndex = Cr + 1;
  R.LineStart = 0;
  R.NeedBlock = false;
}

// Copies the next line of the block into Dst as a NUL-terminated text and returns its length.
// Only the block's last CR must be followed by LF: the byte after any other CR is skipped.
size_t NextLine(BlockReaderRec& R, char* Dst) {
  char* Buf = R.Buffer.get();
  const size_t From = R.LineStart;
  if (From >= R.EndIndex) FatalError("logic #4838");
  const void* Found = std::memchr(Buf + From, '\r', R.EndIndex - From);
  if (!Found) FatalError("logic #4838");
  const size_t Cr = size_t(static_cast<const char*>(Found) - Buf);
  Buf[Cr] = 0;
  const size_t Len = Cr - From;
  std::memcpy(Dst, Buf + From, Len + 1);
  R.LineStart = Cr + 2;
  if (R.LineStart > R.EndIndex) R.NeedBlock = true;
  return Len;
}

// An exact-size copy of a line; an empty line is stored as absent.
std::unique_ptr<char[]> StoredCopy(const char* Line, size_t Len) {
  if (Len == 0) return nullptr;
  std::unique_ptr<char[]> Copy(new char[Len + 1]);
  std::memcpy(Copy.get(), Line, Len + 1);
  return Copy;
}

void CheckVersion(WorkRec& Work, const char* Line, size_t Len) {
  Work.CurLine.Assign(std::string_view(Line, Len));
  if (Work.CurLine == std::string_view(VersionTag, VersionTagLen)) return;
  Bell();
  ConsoleEndLine();
  ConsoleWrite(" Source file version does not match. Corruption of output likely");
  ConsoleEndLine();
  ConsoleEndLine();
  ConsoleWrite(" Continue? y/n > ");
  if (!AnswerYes()) EndProgram();
}

}  // namespace

void LoadPackedFile(WorkRec& Work, RunRec& Run) {
  BlockReaderRec R{Work.InFile, std::unique_ptr<char[]>(new char[BlockBufferSize])};
  OpenForReading(Work.InFile, Run.PackedInput.View());
  CheckIo(947);
  R.FilePos = 0;

  char* Line = Work.GameBuf.get();
  if (R.NeedBlock) ReadBlock(R);
  size_t Len = NextLine(R, Line);
  ++Work.LineNo;
  CheckVersion(Work, Line, Len);

  bool IsTagLine = false;
  while (!(R.LastBlock && R.NeedBlock)) {
    if (R.NeedBlock) ReadBlock(R);
    Len = NextLine(R, Line);
    ++Work.LineNo;
    IsTagLine = !IsTagLine;
    if (IsTagLine) {
      if (Work.GameCount >= MaxGames) FatalError("input larger than when created");
      ++Work.GameCount;
      Work.GameList[Work.GameCount - 1] = std::make_unique<GameRec>();
      Game(Work, Work.GameCount).TagLine = StoredCopy(Line, Len);
    } else {
      Game(Work, Work.GameCount).MoveLine = StoredCopy(Line, Len);
    }
  }
  CloseFile(Work.InFile);
  IoResult();  // the close of a file that was only read leaves nothing to report
}
