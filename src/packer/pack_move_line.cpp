#include "packer/pack_move_line.h"

#include <cstdint>
#include <cstring>

#include "dictionary/move_table.h"
#include "driver/error_screens.h"
#include "packer/packed_line_append.h"

namespace {
// Longer words cannot be moves; they are written whole as text.
constexpr size_t MaxMoveWord = 31;
// Words of up to 8 characters fit a 64-bit key; moves are at most 7.
constexpr size_t MaxKeyedWord = 8;

// The rows FindMove gave for recent words, found or not: a game's moves repeat from game to
// game, and the binary search is the pass's dearest step. Constant data behind it, so an
// entry never goes stale. Fixed size; a word that meets another's slot takes it over.
struct MoveMemoRec {
  uint64_t Key[2048];  // 0: empty (no word is empty)
  int16_t Row[2048];
};
MoveMemoRec MoveMemo;

int FindMoveRemembered(std::string_view Word) {
  if (Word.size() > MaxKeyedWord) return Word.size() <= MaxMoveWord ? FindMove(Word) : 0;
  uint64_t Key = 0;
  std::memcpy(&Key, Word.data(), Word.size());  // distinct for distinct words: no NUL in a line
  const size_t Slot = size_t((Key * 0x9E3779B97F4A7C15ull) >> 53);
  if (MoveMemo.Key[Slot] != Key) {
    MoveMemo.Key[Slot] = Key;
    MoveMemo.Row[Slot] = int16_t(FindMove(Word));
  }
  return MoveMemo.Row[Slot];
}
}  // namespace

void EmitMoveToken(std::string_view Word, PackedLineRec& Out) {
  const int Row = FindMoveRemembered(Word);
  if (Row == 0) {
    AppendPackedText(Out, Word);
    return;
  }
  const MoveEntry& E = MoveRow(Row);
  if (!AppendPackedCode(Out, E.Page, E.Low)) FatalError("logic #8863");
}

void PackMoveLine(WorkRec& /*Work*/, std::string_view Line, PackedLineRec& Out) {
  Out.Len = 0;
  // Words are a few characters long: a plain scan beats a library search per word.
  const char* S = Line.data();
  const size_t Len = Line.size();
  size_t Start = 0;
  while (Start < Len) {
    size_t End = Start;
    while (End < Len && S[End] != ' ') ++End;
    if (End > Start) EmitMoveToken(std::string_view(S + Start, End - Start), Out);
    Start = End + 1;
  }
}
