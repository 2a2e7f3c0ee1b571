#include "packer/pack_run.h"

#include <cstring>
#include <string>

#include "dictionary/packed_format.h"
#include "driver/console_helpers.h"
#include "driver/error_screens.h"
#include "packer/read_pgn_line.h"
#include "packer/write_packed_file.h"
#include "platform/console_window.h"
#include "textutil/printable_text.h"

namespace {

// An exact-size copy of the text in GameBuf; an empty text is stored as absent.
std::unique_ptr<char[]> CopyOfGameBuf(const WorkRec& Work) {
  const size_t Len = std::strlen(Work.GameBuf.get());
  if (Len == 0) return nullptr;
  auto Copy = std::make_unique_for_overwrite<char[]>(Len + 1);
  std::memcpy(Copy.get(), Work.GameBuf.get(), Len + 1);
  return Copy;
}

void ReportMaximumGames() {
  ConsoleEndLine();
  ConsoleEndLine();
  Bell();
  ConsoleWrite(" Maximum games (" + std::to_string(MaxGames) + ") reached");
  ConsoleEndLine();
}

constexpr char MoveTextBeforeTagsMsg[] = "Move text before the first tag section";
// A game holds one move text; a second one would replace the first without a word.
constexpr char SecondMoveTextMsg[] = "Second move text after one tag section";

// Reads the whole input into GameList, or up to the maximum of games.
void ReadGames(WorkRec& Work) {
  bool HasMoveText = false;  // the game begun last has its move text
  bool MovesPending = false;  // CurLine ended a tag section and begins its move text
  while (MovesPending || !Work.AtEof) {
    if (!MovesPending) ReadPgnLine(Work);
    MovesPending = false;
    if (Work.CurLine.Empty()) continue;
    if (Work.CurLine.At(1) == '[') {
      if (Work.GameCount == MaxGames) {  // the 4000th game had no move text
        ReportMaximumGames();
        return;
      }
      ++Work.GameCount;
      Work.GameList[Work.GameCount - 1] = std::make_unique<GameRec>();
      ReadTagSection(Work);
      Game(Work, Work.GameCount).TagLine = CopyOfGameBuf(Work);
      HasMoveText = false;
      MovesPending = BeginsMoveText(Work.CurLine);
      continue;
    }
    if (BeginsMoveText(Work.CurLine)) {
      if (Work.GameCount == 0) InputError(MoveTextBeforeTagsMsg, Work.CurLine, Work.LineNo);
      if (HasMoveText) InputError(SecondMoveTextMsg, Work.CurLine, Work.LineNo);
    }
    ReadMoveSection(Work);
    HasMoveText = true;
    Game(Work, Work.GameCount).MoveLine = CopyOfGameBuf(Work);
    if (Work.GameCount % 50 == 0) {
      ConsoleWriteChar('.');
      ConsoleFlush();
    }
    if (Work.GameCount == MaxGames) {
      ReportMaximumGames();
      return;
    }
  }
}

}  // namespace

// The whole input is read before the packed file is opened, so bad data leaves an existing
// packed file as it was.
bool PackRun(WorkRec& Work, RunRec& Run) {
  const std::string_view Input = Run.PgnInput;
  const std::string_view Output = Run.PackedOutput;
  if (!OpenForReading(Work.InFile, Input)) {
    IoResult();
    ConsoleEndLine();
    ConsoleWrite(" Could not find ");
    ConsoleWrite(PrintableText(Input));
    ConsoleEndLine();
    return false;
  }
  ReadGames(Work);
  ConsoleEndLine();
  CloseFile(Work.InFile);
  IoResult();
  if (!WritePackedFile(Work, Output)) {
    ConsoleEndLine();
    ConsoleWrite(" Could not write to ");
    ConsoleWrite(PrintableText(Output));
    ConsoleEndLine();
    return false;
  }
  ConsoleEndLine();
  ConsoleWrite(" RovURU file ");
  ConsoleWrite(PrintableText(Output));
  ConsoleWrite(" written with " + std::to_string(Work.GameCount) + " games");
  ConsoleEndLine();
  return true;
}
