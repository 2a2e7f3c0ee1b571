#include "core/packer/read_pgn_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/textutil/misc_unit.h"
#include "support/test_files.h"

namespace {

struct ReadLine {
  std::string Text;
  int32_t LineNo;
  bool AtEof;
  bool operator==(const ReadLine&) const = default;
};

std::ostream& operator<<(std::ostream& S, const ReadLine& L) {
  return S << "{\"" << L.Text << "\", " << L.LineNo << ", " << L.AtEof << "}";
}

// Every line the reader gives for a file holding Bytes, up to AtEof; Reshaped, when given,
// gets whether the reader marked each line as cleaned.
std::vector<ReadLine> ReadAll(const std::string& Bytes, std::vector<bool>* Reshaped = nullptr) {
  TempDir Dir;
  WriteWholeFile(Dir / "in.pgn", Bytes);
  auto Work = std::make_unique<LineReaderRec>();
  TextFile In;
  EXPECT_TRUE(OpenForReading(In, Dir / "in.pgn"));
  std::vector<ReadLine> Lines;
  PassEnd End;
  while (!Work->AtEof && Lines.size() < 100000) {
    Work->Reader.Reshaped = false;
    EXPECT_TRUE(ReadPgnLine(*Work, In, End)) << int(End.Refusal);
    Lines.push_back({Work->CurLine.Str(), Work->LineNo, Work->AtEof});
    if (Reshaped) Reshaped->push_back(Work->Reader.Reshaped);
  }
  CloseFile(In);
  return Lines;
}

TEST(ReadPgnLine, CrLfCrLfAndLfCrEachEndALine) {
  const std::vector<ReadLine> Three = {{"a", 1, false}, {"b", 2, false}, {"c", 3, true}};
  EXPECT_EQ(ReadAll("a\r\nb\r\nc\r\n"), Three);
  EXPECT_EQ(ReadAll("a\nb\nc\n"), Three);
  EXPECT_EQ(ReadAll("a\rb\rc\r"), Three);
  EXPECT_EQ(ReadAll("a\n\rb\n\rc\n\r"), Three);  // reversed line ends
  EXPECT_EQ(ReadAll("a\rb\nc"), Three);  // a last line without a line end is a line
  EXPECT_EQ(ReadAll("a\n\rb\r\nc\x1A"), Three);
}

TEST(ReadPgnLine, APairOfLineEndsTakesOneCrAndOneLf) {
  // The first byte of a line end takes the other kind after it, never a second of its own.
  const std::vector<ReadLine> AEmptyB = {{"a", 1, false}, {"", 2, false}, {"b", 3, true}};
  const char* const Files[] = {"a\r\n\r\nb", "a\n\r\n\rb", "a\r\n\rb", "a\n\r\nb",
                               "a\r\rb",       "a\n\nb",       "a\n\r\rb", "a\r\n\nb"};
  for (size_t I = 0; I < std::size(Files); ++I) EXPECT_EQ(ReadAll(Files[I]), AEmptyB) << I;
  EXPECT_EQ(ReadAll("a\r\n\r\n"), (std::vector<ReadLine>{{"a", 1, false}, {"", 2, true}}));
  EXPECT_EQ(ReadAll("a\n\r\n\r"), (std::vector<ReadLine>{{"a", 1, false}, {"", 2, true}}));
  EXPECT_EQ(ReadAll("\n\ra"), (std::vector<ReadLine>{{"", 1, false}, {"a", 2, true}}));
}

TEST(ReadPgnLine, EmptyFileGivesOneEmptyLastLine) {
  EXPECT_EQ(ReadAll(""), (std::vector<ReadLine>{{"", 1, true}}));
  EXPECT_EQ(ReadAll("\x1A"), (std::vector<ReadLine>{{"", 1, true}}));
}

TEST(ReadPgnLine, CtrlZEndsTheFile) {
  const std::vector<ReadLine> Two = {{"a", 1, false}, {"b", 2, true}};
  EXPECT_EQ(ReadAll("a\r\nb\r\n\x1A"), Two);
  EXPECT_EQ(ReadAll("a\r\nb\x1A" "c\r\nd\r\n"), Two);
  EXPECT_EQ(ReadAll("a\nb\n\x1A\x1A more"), Two);
}

TEST(ReadPgnLine, BlanksAreCleaned) {
  EXPECT_EQ(ReadAll("  1.\te4   e5 \t\n"), (std::vector<ReadLine>{{"1. e4 e5", 1, true}}));
}

TEST(ReadPgnLine, LinesAcrossBufferFillsStayWhole) {
  const char* const LineEnds[] = {"\r\n", "\n", "\r", "\n\r"};
  // Lines of every length from 0 to 255 over several buffer fills.
  std::string Bytes;
  std::vector<ReadLine> Expected;
  int32_t No = 0;
  for (int Round = 0; Round < 6; ++Round) {
    for (int Len = 0; Len <= 255; ++Len) {
      const std::string Text(size_t(Len), char('a' + (Len + Round) % 26));
      // Every kind of line end, the two-byte ones at every place around a buffer fill.
      Bytes += Text + LineEnds[size_t(Len % 4)];
      Expected.push_back({Text, ++No, false});
    }
  }
  Expected.back().AtEof = true;
  EXPECT_EQ(ReadAll(Bytes), Expected);
}

TEST(ReadPgnLine, LinesOfAChunkInMemoryEndingAtItsLastByte) {
  // A chunk is read where it lies, and a line is copied a block at a time: the last line, of
  // every length, ends at the last byte held (the sanitizers see a read past it), and each
  // line is taken whole whatever stood in CurLine before it.
  for (size_t Len = 0; Len <= 255; ++Len) {
    const std::string Last(Len, char('a' + Len % 26));
    const std::string Text = std::string(255, 'z') + "\n" + Last;
    const auto Held = std::make_unique<char[]>(Text.size());
    std::memcpy(Held.get(), Text.data(), Text.size());
    auto Work = std::make_unique<LineReaderRec>();
    TextFile In;
    OpenMemoryView(In, std::string_view(Held.get(), Text.size()));
    PassEnd End;
    ASSERT_TRUE(ReadPgnLine(*Work, In, End));
    EXPECT_EQ(Work->CurLine.Str(), std::string(255, 'z'));
    ASSERT_TRUE(ReadPgnLine(*Work, In, End));
    EXPECT_EQ(Work->CurLine.Str(), Last) << Len;
    EXPECT_TRUE(Work->AtEof);
    CloseFile(In);
  }
}

TEST(ReadPgnLine, LineOf255CharactersIsKept) {
  const std::string Line(255, 'x');
  EXPECT_EQ(ReadAll(Line + "\r\n" + Line), (std::vector<ReadLine>{{Line, 1, false}, {Line, 2, true}}));
}

TEST(ReadPgnLine, LongerLineIsRefusedShowingItsFirst255Characters) {
  for (const std::string& Tail : {std::string("\r\n"), std::string("x\r\n"), std::string(300, 'y')}) {
    TempDir Dir;
    const std::string Long = std::string(255, 'x') + Tail;
    WriteWholeFile(Dir / "in.pgn", "[Event \"A\"]\n" + Long + "\nmore\n");
    auto Work = std::make_unique<LineReaderRec>();
    TextFile In;
    ASSERT_TRUE(OpenForReading(In, Dir / "in.pgn"));
    PassEnd End;
    ASSERT_TRUE(ReadPgnLine(*Work, In, End));
    const bool Second = ReadPgnLine(*Work, In, End);
    CloseFile(In);
    if (Tail == "\r\n") {
      EXPECT_TRUE(Second);
      EXPECT_EQ(Work->CurLine.Str(), std::string(255, 'x'));
      continue;
    }
    EXPECT_FALSE(Second);
    EXPECT_EQ(End.Outcome, PassOutcome::Refused);
    EXPECT_EQ(End.Refusal, RefusalKind::LineTooLong);
    EXPECT_EQ(End.Limit, 255);
    EXPECT_EQ(End.LineNo, 2);
    EXPECT_EQ(End.Line, std::string(255, 'x'));
  }
}

}  // namespace

TEST(ReadPgnLine, CleansBlanksAsCleanBlanksDoesWhereverTheyStand) {
  // The reader tells a clean line from one to clean eight bytes at a time: blanks and tabs
  // at every place around the blocks, lines of every length up to the longest, every kind of
  // line end after them.
  const char* const LineEnds[] = {"\r\n", "\n", "\r", "\n\r"};
  std::mt19937 Rng(20261222);
  std::string File;
  std::vector<std::string> Expected;
  std::vector<std::string> Raw;
  const char* End = LineEnds[0];
  for (int L = 0; L < 3000; ++L) {
    const size_t Len = L < 256 ? size_t(L) : Rng() % 256;
    std::string Line;
    for (size_t I = 0; I < Len; ++I) {
      const unsigned Pick = Rng() % 10;
      Line += Pick < 2 ? ' ' : Pick == 2 && Rng() % 4 == 0 ? '\t' : char('a' + Pick);
    }
    ShortStr<255> Clean = Line;
    CleanBlanks(Clean);
    Expected.push_back(Clean.Str());
    Raw.push_back(Line);
    // An empty line keeps the line end before it, which its own could pair with.
    if (!Line.empty() || L == 0) End = LineEnds[size_t(L) % 4];
    File += Line + End;
  }
  std::vector<bool> Reshaped;
  const std::vector<ReadLine> Lines = ReadAll(File, &Reshaped);
  ASSERT_EQ(Lines.size(), Expected.size());
  for (size_t I = 0; I < Lines.size(); ++I) {
    EXPECT_EQ(Lines[I].Text, Expected[I]) << I;
    // Only a line that cleaning changes is marked: a clean line is packed as the file holds it.
    EXPECT_EQ(Reshaped[I], Expected[I] != Raw[I]) << I;
    EXPECT_EQ(Lines[I].LineNo, int32_t(I + 1)) << I;
  }
}
