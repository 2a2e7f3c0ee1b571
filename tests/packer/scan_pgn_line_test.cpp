#include "packer/scan_pgn_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using ScanFn = LineScanRec (*)(const char*, size_t, size_t);
const struct { const char* Name; ScanFn Scan; } Routines[] = {
    {"blocks", ScanPgnLineBlocks}, {"wide", ScanPgnLineWide}, {"chosen", ScanPgnLine}};

TEST(ScanPgnLine, StopsAndCleanLinesAtTheBlockEdges) {
  const std::string Sixteen(16, 'a');
  const struct { std::string Text; size_t Stop; bool Clean; } Cases[] = {
      {Sixteen + Sixteen + "\r\n", 32, true},
      {Sixteen.substr(0, 15) + "  " + Sixteen + "\n", 33, false},  // a pair across blocks
      {Sixteen.substr(0, 7) + "  " + Sixteen + "\n", 25, false},   // across eight-byte blocks
      {Sixteen + "a\tb" + Sixteen + "\r", 35, false},
      {Sixteen + Sixteen + "\n\t  \t" + Sixteen, 32, true},  // what follows the stop is no part
      {Sixteen + Sixteen + " \x1A" + Sixteen, 33, false},    // a blank before a Ctrl-Z ends it
      {" " + Sixteen + Sixteen + "\n" + Sixteen, 33, false},
      {std::string("\x80\x9A\xFF\x1B\x1C\x0B\x0C") + Sixteen + Sixteen + "\n", 39, true},
      {"\n" + Sixteen + Sixteen, 0, true},
      {Sixteen + Sixteen + "a b c", 37, true},  // no stop: the range's end
  };
  for (const auto& R : Routines) {
    for (const auto& C : Cases) {
      const LineScanRec Got = R.Scan(C.Text.data(), 0, C.Text.size());
      EXPECT_EQ(Got.Stop, C.Stop) << R.Name << " " << C.Text;
      EXPECT_EQ(Got.Clean, C.Clean) << R.Name << " " << C.Text;
    }
  }
}

TEST(ScanPgnLine, WideRoutineAgreesWithTheBlocksEverywhere) {
  // Lines of blanks, tabs, letters, high bytes and every stop byte, scanned from every kind of
  // start over ranges of every length up to beyond the longest line.
  const char Alphabet[] = {' ', ' ', ' ', '\t', 'a', 'b', '\x80', '\xFF', '\x1B', '\r', '\n', '\x1A'};
  std::mt19937 Rng(1226);
  std::string Buf(600, 'a');
  for (int Round = 0; Round < 20000; ++Round) {
    const unsigned StopOdds = 8 + Rng() % 300;  // from lines of a few bytes to very long ones
    for (char& C : Buf) {
      const unsigned Pick = Rng() % StopOdds;
      C = Pick < 3 ? Alphabet[9 + Pick] : Alphabet[Rng() % 9];
    }
    const size_t From = Rng() % 40;
    const size_t To = From + Rng() % (Buf.size() - From + 1);
    const LineScanRec Want = ScanPgnLineBlocks(Buf.data(), From, To);
    const LineScanRec Got = ScanPgnLineWide(Buf.data(), From, To);
    ASSERT_EQ(Got.Stop, Want.Stop) << Round;
    ASSERT_EQ(Got.Clean, Want.Clean) << Round;
  }
}

}  // namespace
