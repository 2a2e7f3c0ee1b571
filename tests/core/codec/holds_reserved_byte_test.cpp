#include "core/codec/holds_reserved_byte.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The plain test, byte by byte, that the eight-byte gate must agree with.
bool PlainHoldsReservedByte(const std::string& S, const ByteSet& Reserved) {
  for (const char C : S) {
    if (Reserved[uint8_t(C)]) return true;
  }
  return false;
}

TEST(HoldsReservedByte, AgreesWithTheByteByByteTestWhateverIsReserved) {
  std::mt19937 Rng(20270101);
  ByteSet ControlsAndHighs{};  // the sets of a real run reserve only these
  for (int B = 0; B < 32; ++B) ControlsAndHighs[size_t(B)] = true;
  for (int B = 128; B < 256; ++B) ControlsAndHighs[size_t(B)] = true;
  ByteSet WithPrintables = ControlsAndHighs;
  WithPrintables['{'] = WithPrintables['$'] = true;
  ByteSet OnlyHigh{};
  OnlyHigh[255] = true;
  for (const ByteSet* Set : {&ControlsAndHighs, &WithPrintables, &OnlyHigh}) {
    const ReservedTableRec& Table = ReservedTableFor(*Set);
    for (int Round = 0; Round < 20000; ++Round) {
      const size_t Len = Rng() % 80;  // around the 16- and 8-byte blocks
      std::string S;
      for (size_t I = 0; I < Len; ++I) S += char(32 + Rng() % 96);  // 127 is no control byte
      // At most one byte from anywhere, at any place around the blocks.
      if (Len > 0 && Rng() % 2) S[Rng() % Len] = char(Rng() % 256);
      EXPECT_EQ(HoldsReservedByte(S.data(), int(S.size()), Table), PlainHoldsReservedByte(S, *Set))
          << S;
    }
  }
}

}  // namespace
