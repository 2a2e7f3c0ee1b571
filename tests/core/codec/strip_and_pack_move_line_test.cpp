// The pack pass's fast paths against the plain routines they stand for: the hashed move lookup
// against FindMove, and the one-pass strip and pack against StripMoveNumbers and PackMoveLine.
#include "core/codec/pack_move_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/code_bytes.h"
#include "core/dictionary/move_code_order.h"
#include "core/dictionary/move_table.h"
#include "core/codec/blank_move_numbers.h"
#include "core/codec/code_bytes_rec.h"
#include "core/codec/ends_with_result.h"
#include "core/codec/line_stops.h"
#include "core/codec/quick_find_move.h"

#include "packed_bytes.h"

namespace {


TEST(QuickFindMove, GivesWhatFindMoveGives) {
  for (int I = 1; I <= MoveTableSize; ++I) {
    const std::string Move = MoveRow(I).Token;
    EXPECT_EQ(QuickFindMove(Move), I) << Move;
    EXPECT_EQ(FindMove(Move), I) << Move;
    // Near misses: one character more, one less, a NUL at the end, a changed last character.
    for (const std::string& Near : {Move + "+", Move + "#", Move.substr(0, Move.size() - 1),
                                    Move + std::string(1, '\0'), Move.substr(1),
                                    Move.substr(0, Move.size() - 1) + "9"}) {
      EXPECT_EQ(QuickFindMove(Near), FindMove(Near)) << Near;
    }
  }
  for (const char* Word : {"", "1-0", "0-1", "1/2-1/2", "*", "Nbd7", "Qxf7#", "abcdefgh", "e4e5e6e7"}) {
    EXPECT_EQ(QuickFindMove(Word), FindMove(Word)) << Word;
  }
}

// The hash's constant was chosen so that the commonest moves, those of the first two code
// pages, lie in the slots their keys point at: each of them is found with the first look.
TEST(QuickMoveSlot, FindsTheMovesOfTheFirstTwoPagesAtTheirHomeSlot) {
  for (int K = 1; K <= MoveTableSize; ++K) {
    const TokenCode Code = CodeNumber(K, MoveLowBytes);
    if (Code.Page > 1) continue;
    const std::string_view Move = MoveCodeOrder[K - 1];
    const uint64_t Key = MoveWordKey(Move.data(), Move.size());
    EXPECT_EQ(MoveHash.Slot[MoveHashSlot(Key)].Key, Key) << Move;
  }
}

// The words of a line as the byte-by-byte rules give them: in move text a dot and the digits
// directly before it become blanks first; then the runs between blanks.
std::string SplitWords(std::string Line, bool MoveText) {
  for (size_t I = 0; MoveText && I < Line.size(); ++I) {
    if (Line[I] != '.') continue;
    Line[I] = ' ';
    for (size_t J = I; J > 0 && Line[J - 1] >= '0' && Line[J - 1] <= '9'; --J) Line[J - 1] = ' ';
  }
  std::string Split, Word;
  for (const char C : Line + " ") {
    if (C != ' ') {
      Word += C;
    } else if (!Word.empty()) {
      Split += Word + "|";
      Word.clear();
    }
  }
  return Split;
}

TEST(FindLineStops, MarksWhatTheByteByByteSearchMarks) {
  // Lines of every length around the 16-byte blocks and the 64-bit words, with stops, digits
  // before dots in runs of every length (across a word's edge too), near misses ('/' and ':'
  // are a digit's neighbours, '!' a blank's) and high bytes, and leftovers of an earlier line
  // after them.
  const struct {
    const char* Name;
    void (*Fast)(const char*, int, LineStopsRec&);
    void (*Plain)(const char*, int, LineStopsRec&);
    bool MoveText;
    std::string Alphabet;
  } Finders[] = {
      {"move", FindMoveStops, FindMoveStopsPlain, true, " ./!:-e0999\x80\xAE\xA0\xB9"},
      {"move, long numbers", FindMoveStops, FindMoveStopsPlain, true, "  .99999999999999a"},
      {"blank", FindBlankStops, FindBlankStopsPlain, false, " ./!-e4\x80\xAE\xA0"},
  };
  std::mt19937 Rng(316);
  for (const auto& F : Finders) {
    for (int Round = 0; Round < 20000; ++Round) {
      const int Len = int(Rng() % (LineStopsRec::MaxLen + 1));
      char Buf[LineStopsRec::MaxLen + 16];
      for (char& C : Buf) C = F.Alphabet[Rng() % F.Alphabet.size()];
      LineStopsRec Fast, Plain;
      F.Fast(Buf, Len, Fast);
      F.Plain(Buf, Len, Plain);
      for (int W = 0; W < LineStopsRec::Words; ++W) {
        ASSERT_EQ(Fast.Stop[W], Plain.Stop[W]) << F.Name << ": length " << Len << ", word " << W;
      }
      // Every word of the line, walked from the bits, is a run between stops.
      std::string Walked;
      for (int W = 0; W * 64 < Len; ++W) {
        for (uint64_t Starts = WordStarts(Fast, W); Starts != 0; Starts &= Starts - 1) {
          const int Start = W * 64 + std::countr_zero(Starts);
          Walked += std::string(Buf + Start, size_t(NextStop(Fast, Start) - Start)) + "|";
        }
      }
      ASSERT_EQ(Walked, SplitWords(std::string(Buf, size_t(Len)), F.MoveText)) << F.Name << ": length " << Len;
    }
  }
}

// The two-step form the pass used to take, which the one-pass form must equal byte for byte.
bool StripThenPack(ShortStr<255>& Line, PackedLineRec& Out, const ByteSet& Reserved) {
  if (!StripMoveNumbers(Line, Reserved)) return false;
  PackMoveLine(Line, Out);
  return true;
}

// Past is what the line's buffer holds after the line, as a longer line read earlier leaves it:
// the pass reads blocks past the line's end, and nothing there may count. The packed form is
// written into exactly the room the packer asks for, so that the sanitizers see any overrun.
void ExpectSameAsTwoSteps(const std::string& Text,
                          const ByteSet& Reserved = DictionaryCodeBytes().MoveReservedBytes,
                          char Past = 0) {
  ShortStr<255> A = Text, B;
  std::memset(B.Ch, Past, sizeof B.Ch);
  B = Text;
  PackedLineRec PA;
  const bool OkA = StripThenPack(A, PA, Reserved);
  LineResultsRec Results;
  std::vector<char> Room(PackedLineRoom(B.Len));
  const char* const End =
      PackMoveLineInto(B.Ch, B.Len, B.Capacity, ReservedTableFor(Reserved), Room.data(), Results);
  ASSERT_EQ(OkA, End != nullptr) << Text;
  EXPECT_EQ(B.View(), Text);  // the line is left as it came
  if (OkA) {
    EXPECT_EQ(Hex(PA), Hex(std::string(Room.data(), size_t(End - Room.data())))) << Text;
    // The results the walk finds are those the plain searches find in the stripped line.
    EXPECT_EQ(Results.Last, EndsWithResult(A)) << Text;
    EXPECT_EQ(Results.Inner, HoldsInnerResult(A)) << Text;
  }
}

TEST(PackMoveLineInto, MatchesStripThenPackOnChosenLines) {
  const char* Lines[] = {
      "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6",
      "12... Nc6 13. d4 1-0",
      "1.e4 e5 2.Nf3 1/2-1/2",
      "e4 123.",
      "20.",
      "Nb1.4 e45. Qh4.5 e7..",
      "...",
      ". . .",
      "1.",
      "abcdefgh. abcdefgh9. abcdefgh99. abcdefg9. 12345678. 123456789. 1234567a.",
      "Nxe4abcd Nxe4abc Nxe4ab Nxe4a",
      "O-O-O+ O-O# exd8=Q+ 0-1",
      // Results first, inner, doubled, glued to a number or a dot, and near misses.
      "1-0", "0-1 e4", "e4 1-0 1-0", "1/2-1/2 1/2-1/2", "3.1-0", "1-0.", "e4 1-0.e5",
      "1-00 0-10 1/2-1/20 1-0a", "Nf3 1/2 1-", "O-O 1-0",
      "a9 a9 a9 a9 a9 a9 a9 a9 a9 a9 a9 a9",
      "",
  };
  for (const char* L : Lines) ExpectSameAsTwoSteps(L);
  ExpectSameAsTwoSteps(std::string(255, '9'));
  ExpectSameAsTwoSteps(std::string(254, '9') + ".");
  ExpectSameAsTwoSteps(std::string(254, 'a') + ".");
  ExpectSameAsTwoSteps("e4 " + std::string(251, 'a') + "1");
  std::string Full = "a9";
  while (Full.size() < 254) Full += " a9";
  ExpectSameAsTwoSteps(Full + "9");  // 256 packed bytes
  std::string Known = "e4";
  while (Known.size() + 4 <= 255) Known += " Nf3";
  ExpectSameAsTwoSteps(Known);
}

TEST(PackMoveLineInto, IgnoresWhatTheBufferHoldsPastTheLine) {
  // A dot or digits past the end must not trim the last word, a blank or a letter must not
  // lengthen it or start another.
  for (const char Past : {'.', ' ', '9', 'a', '\xFF'}) {
    for (const char* L : {"e4 e5 Nf3", "12. e4", "Nf3 2", "exd8=Q+", "abcdefgh12", "Kh1 1-0", "a"}) {
      ExpectSameAsTwoSteps(L, DictionaryCodeBytes().MoveReservedBytes, Past);
    }
    for (const size_t Len : {15, 16, 17, 63, 64, 65, 239, 240, 241}) {
      std::string Line;
      while (Line.size() < Len) Line += Line.size() % 5 == 4 ? ' ' : '7';
      Line.back() = 'e';
      ExpectSameAsTwoSteps(Line, DictionaryCodeBytes().MoveReservedBytes, Past);
    }
  }
}

TEST(PackMoveLineInto, MatchesStripThenPackWhateverIsReserved) {
  // The pass tests only the words that are not moves while no move character is reserved;
  // with other sets the whole line is tested first.
  ByteSet WithMoveChars = DictionaryCodeBytes().MoveReservedBytes;
  WithMoveChars.set('e').set('.').set('1');
  ByteSet Nothing;
  for (const char* L : {"1. e4 e5 2. Nf3", "Nf3 Nc6 Bb5", "Nf3 \x01 Nc6", "Nf3 Nc\xE9" "6 Bb5", "O-O"}) {
    ExpectSameAsTwoSteps(L, WithMoveChars);
    ExpectSameAsTwoSteps(L, Nothing);
    ExpectSameAsTwoSteps(L);
  }
}

TEST(PackMoveLineInto, MatchesStripThenPackOnRandomLines) {
  // Blank-clean lines as the reader gives them, made of move characters, digits, dots, blanks
  // and now and then a reserved byte; words of every length around the 8-byte blocks.
  const std::string Pieces[] = {"e4", "Nf3", "O-O", "Qxf7#", "1-0", "exd8=Q+", "12.", "3...", "1.",
                                "9", ".", "Nbd7", "abcdefgh", "x", "Rae1", "Kh1", "1/2-1/2",
                                "h8=N", "99.e5", "a1.b2", "Nc6.", "e4e5e6e7e8"};
  std::mt19937 Rng(20261222);
  for (int Round = 0; Round < 20000; ++Round) {
    std::string Line;
    const int Words = int(Rng() % 40);
    for (int W = 0; W < Words && Line.size() < 240; ++W) {
      if (!Line.empty()) Line += ' ';
      Line += Pieces[Rng() % std::size(Pieces)];
    }
    if (Rng() % 50 == 0 && !Line.empty()) Line[Rng() % Line.size()] = char(Rng() % 256);
    if (Line.size() > 255) Line.resize(255);
    ExpectSameAsTwoSteps(Line, DictionaryCodeBytes().MoveReservedBytes, " .9e"[Rng() % 4]);
    if (HasFailure()) return;
  }
}

TEST(PackMoveLineInto, MatchesStripThenPackOnRandomBytesOfTheMoveAlphabet) {
  // Lines the reader would not give: blanks doubled or at the ends, dots anywhere, runs of
  // digits, words longer than a block, all drawn byte by byte.
  const std::string Alphabet = "  ..0123456789abcdefghNBRQKxO-+#=/";
  std::mt19937 Rng(4000);
  for (int Round = 0; Round < 20000; ++Round) {
    std::string Line(Rng() % 256, ' ');
    for (char& C : Line) C = Alphabet[Rng() % Alphabet.size()];
    ExpectSameAsTwoSteps(Line);
    if (HasFailure()) return;
  }
}

}  // namespace
