#include "core/packer/scan_pgn_line.h"

#include <array>
#include <bit>
#include <cstdint>

#include "core/codec/byte_blocks.h"


namespace {

constexpr char Cr = 13;
constexpr char Lf = 10;
constexpr char CtrlZ = 26;

constexpr std::array<bool, 256> StopBytes = [] {
  std::array<bool, 256> S{};
  S[uint8_t(Cr)] = S[uint8_t(Lf)] = S[uint8_t(CtrlZ)] = true;
  return S;
}();

}  // namespace

LineScanRec FinishPgnLineByBytes(const char* Buf, size_t From, size_t P, size_t To, bool Clean,
                          bool Printable) {
  bool PrevBlank = P > From && Buf[P - 1] == ' ';
  for (; P < To && !StopBytes[uint8_t(Buf[P])]; ++P) {
    const char C = Buf[P];
    if (C == '\t' || (C == ' ' && PrevBlank)) Clean = false;
    if (uint8_t(C) < 32 || uint8_t(C) > 127) Printable = false;
    PrevBlank = C == ' ';
  }
  return {P, Clean && (P == From || (Buf[From] != ' ' && Buf[P - 1] != ' ')), Printable};
}

namespace {

// Nonzero when a byte of Block is below 32 or from 128 up; exact as to whether one is.
uint64_t UnprintableMarks(uint64_t Block) {
  using byte_blocks::Highs, byte_blocks::Ones;
  return (((Block - Ones * 32) & ~Block) | Block) & Highs;
}

}  // namespace

// A block holding a byte below 32 or from 128 up (a stop byte, a tab, a high byte) ends the
// fast scan; when it holds a line end or Ctrl-Z and no tab before it, the line ends there,
// else the rest is looked at byte by byte.
// Two blanks in a row are found by laying the block over the one a byte further on: where
// both hold a blank, their union holds a zero.
LineScanRec ScanPgnLineBlocks(const char* Buf, size_t From, size_t To) {
  using namespace byte_blocks;
  constexpr uint64_t Blanks = Ones * uint8_t(' ');
  size_t P = From;
  uint64_t Doubled = 0;
  for (; P + 9 <= To; P += 8) {
    const uint64_t Block = LoadLittle(Buf + P);
    const uint64_t Pairs = (Block ^ Blanks) | (LoadLittle(Buf + P + 1) ^ Blanks);
    const uint64_t PairMarks = (Pairs - Ones) & ~Pairs & Highs;
    if (UnprintableMarks(Block) != 0) {
      const uint64_t Stop = FirstEqualMark(Block, Cr) | FirstEqualMark(Block, Lf) |
                            FirstEqualMark(Block, CtrlZ);
      if (Stop == 0) break;
      const int At = std::countr_zero(Stop) / 8;
      const uint64_t Before = At == 0 ? 0 : ~uint64_t(0) >> (64 - 8 * At);
      if ((FirstEqualMark(Block, '\t') & Before) != 0) break;
      // A mark below the stop has a true pair of blanks at or below it.
      Doubled |= PairMarks & Before;
      // The bytes from the stop on read as blanks, so that only those before it are tested.
      const bool Printable = UnprintableMarks((Block & Before) | (Blanks & ~Before)) == 0;
      P += size_t(At);
      const bool Ends = P == From || (Buf[From] != ' ' && Buf[P - 1] != ' ');
      return {P, Doubled == 0 && Ends, Printable};
    }
    Doubled |= PairMarks;
  }
  return FinishPgnLineByBytes(Buf, From, P, To, Doubled == 0, true);
}
