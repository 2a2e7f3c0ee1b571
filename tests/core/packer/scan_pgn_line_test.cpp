#include "core/packer/scan_pgn_line.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

namespace {

using ScanFn = LineScanRec (*)(const char*, size_t, size_t);
const struct { const char* Name; ScanFn Scan; } Routines[] = {
    {"blocks", ScanPgnLineBlocks}, {"wide", ScanPgnLineWide}, {"chosen", ScanPgnLine}};

TEST(ScanPgnLine, StopsCleanAndPrintableLinesAtTheBlockEdges) {
  const std::string Sixteen(16, 'a');
  const struct { std::string Text; size_t Stop; bool Clean; bool Printable; } Cases[] = {
      {Sixteen + Sixteen + "\r\n", 32, true, true},
      {Sixteen.substr(0, 15) + "  " + Sixteen + "\n", 33, false, true},  // a pair across blocks
      {Sixteen.substr(0, 7) + "  " + Sixteen + "\n", 25, false, true},   // across 8-byte blocks
      {Sixteen + "a\tb" + Sixteen + "\r", 35, false, false},
      {Sixteen + Sixteen + "\n\t  \t\x80" + Sixteen, 32, true, true},  // past the stop: no part
      {Sixteen + Sixteen + " \x1A" + Sixteen, 33, false, true},  // a blank before a Ctrl-Z ends it
      {" " + Sixteen + Sixteen + "\n" + Sixteen, 33, false, true},
      {std::string("\x80\x9A\xFF\x1B\x1C\x0B\x0C") + Sixteen + Sixteen + "\n", 39, true, false},
      {"\n" + Sixteen + Sixteen, 0, true, true},
      {Sixteen + Sixteen + "a b c", 37, true, true},  // no stop: the range's end
      // A control or high byte just before the stop, in a block of its own before it, or in
      // the bytes after the last whole block; 127 is printable.
      {Sixteen + "ab\xC3\n" + Sixteen, 19, true, false},
      {Sixteen.substr(0, 5) + "\x1F\r" + Sixteen, 6, true, false},
      {Sixteen + "\xE9" + Sixteen + Sixteen + "\n", 49, true, false},
      {Sixteen + Sixteen + "ab\x1B", 35, true, false},
      {Sixteen + "\x7F" + Sixteen + "~\n", 34, true, true},
  };
  for (const auto& R : Routines) {
    for (const auto& C : Cases) {
      const LineScanRec Got = R.Scan(C.Text.data(), 0, C.Text.size());
      EXPECT_EQ(Got.Stop, C.Stop) << R.Name << " " << C.Text;
      EXPECT_EQ(Got.Clean, C.Clean) << R.Name << " " << C.Text;
      EXPECT_EQ(Got.Printable, C.Printable) << R.Name << " " << C.Text;
    }
  }
}

TEST(ScanPgnLine, WideRoutineAgreesWithTheBlocksEverywhere) {
  // Lines of blanks, letters and every stop byte, with tabs, controls and high bytes from
  // none to many, scanned from every kind of start over ranges of every length up to beyond
  // the longest line.
  const char Plain[] = {' ', ' ', ' ', 'a', 'b', '\x7F'};
  const char Odd[] = {'\t', '\x80', '\xFF', '\x1F', '\x1B'};
  const char Stops[] = {'\r', '\n', '\x1A'};
  std::mt19937 Rng(1226);
  std::string Buf(600, 'a');
  for (int Round = 0; Round < 20000; ++Round) {
    const unsigned StopOdds = 8 + Rng() % 300;  // from lines of a few bytes to very long ones
    const unsigned OddOdds = 2 + Rng() % 1000;
    for (char& C : Buf) {
      const unsigned Pick = Rng() % StopOdds;
      C = Pick < 3                 ? Stops[Pick]
          : Rng() % OddOdds == 0 ? Odd[Rng() % std::size(Odd)]
                                 : Plain[Rng() % std::size(Plain)];
    }
    const size_t From = Rng() % 40;
    const size_t To = From + Rng() % (Buf.size() - From + 1);
    const LineScanRec Want = ScanPgnLineBlocks(Buf.data(), From, To);
    const LineScanRec Got = ScanPgnLineWide(Buf.data(), From, To);
    ASSERT_EQ(Got.Stop, Want.Stop) << Round;
    ASSERT_EQ(Got.Clean, Want.Clean) << Round;
    ASSERT_EQ(Got.Printable, Want.Printable) << Round;
  }
}

}  // namespace
