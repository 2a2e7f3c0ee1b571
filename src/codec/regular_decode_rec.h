#pragma once
// What the one-pass decoders read of the decode tables, made once per pass.
#include <array>
#include <cstdint>

#include "codec/work_rec.h"

// What a packed byte is, tested in this order: a one-byte code, the page byte of a two-byte
// code, a literal character, or the end of the line.
enum PackedByteKind : uint8_t { CodeByte, PageByte, LiteralByte, EndByte };

// Longest token of the tag table, and its room with the NUL.
inline constexpr int TagTokenRoom = 64;

struct RegularDecodeRec {
  std::array<PackedByteKind, 256> MoveKinds;
  std::array<PackedByteKind, 256> TagKinds;
  // Row k of each decode table at [k - 1]: its token, NUL-padded, so that it is copied in one
  // piece of fixed size, and its length (0 for a filler row).
  struct MoveRowRec {
    char Text[8];
    uint8_t Len;
  };
  struct TagRowRec {
    char Text[TagTokenRoom];
    uint8_t Len;
  };
  std::array<MoveRowRec, DecodeTableRows> Moves;
  std::array<TagRowRec, DecodeTableRows> Tags;
};

// Fills Rec from the decode tables and code-byte sets of Work, which BuildDecodeTables made.
void PrepareRegularDecoding(const WorkRec& Work, RegularDecodeRec& Rec);

// The same record made at compile time from the dictionaries' code orders, so that a pass
// sorts and copies nothing before its first game; tests hold it to PrepareRegularDecoding.
const RegularDecodeRec& BuiltInRegularDecoding();
