#pragma once
// What the one-pass decoders read of the decode tables, made once per pass.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/codec/decode_tables_rec.h"
#include "core/dictionary/token_code.h"

// What a packed byte is, tested in this order: a one-byte code, the page byte of a two-byte
// code, a literal character, or the end of the line.
enum PackedByteKind : uint8_t { CodeByte, PageByte, LiteralByte, EndByte };

// Longest token of the tag table, and its room with the NUL.
inline constexpr int TagTokenRoom = 64;

// What follows a packed line's NUL. Bare: nothing may be read past it. Padded: LineSlack bytes
// of any value that a decoder may read, so that it copies and scans in pieces of fixed size up
// to the line's end and takes the NUL's own step as the end, with no test of its place.
enum class LineTail : bool { Bare, Padded };
inline constexpr size_t LineSlack = 32;

struct RegularDecodeRec {
  std::array<PackedByteKind, 256> MoveKinds;
  std::array<PackedByteKind, 256> TagKinds;
  // Row k of the move decode table at [k - 1]: its token, NUL-padded, and its length (0 for
  // a filler row).
  struct MoveRowRec {
    char Text[8];
    uint8_t Len;
  };
  std::array<MoveRowRec, DecodeTableRows> Moves;
  // The tag words at the steps of their codes (CodeStep): each with its space after it,
  // NUL-padded, so that the two are copied in one piece of fixed size, in rows of a power of
  // two; and its length without the space, 0 where no word is, as after a page byte that ends
  // the line.
  static constexpr size_t TagStepCount = 4 << 8;
  std::array<std::array<char, TagTokenRoom>, TagStepCount> TagTexts;
  std::array<uint8_t, TagStepCount> TagLens;
  // What the move text makes of the one or two bytes at its reading point, in one look-up:
  // at [B] for a byte B that is not a page byte, at [B << 8 | Next] for page byte B followed
  // by Next. The text is the token after a space, NUL-padded, so that the separator and the
  // token are copied as one piece of 8 bytes (or the token alone, a byte on); an 8-byte row
  // is found by the load's own scaling. Its length with the space, what the step writes, is
  // 0 for everything but a code of a table move: a literal byte, the end, a filler row, a
  // page byte at the end of the line.
  static constexpr size_t MoveStepCount = 4 << 8;
  std::array<std::array<char, 8>, MoveStepCount> MoveStepTexts;
  std::array<uint8_t, MoveStepCount> MoveStepSpaced;
  // Per byte B: B << 8 and a mask of 255 for a page byte, B and 0 for any other. Words of
  // the index's own width, so that each is taken into the index by one instruction, with
  // nothing to widen.
  std::array<uint32_t, 256> MoveStepBase;
  std::array<uint32_t, 256> MoveStepNextMask;
  // Per byte B of a tag line: the step its code begins at, and the mask of the byte after it
  // that goes into the step (255 for a page byte, 0 for any other), as for the moves.
  std::array<uint32_t, 256> TagStepBase;
  std::array<uint32_t, 256> TagNextMask;
  // The bytes that go on a literal word of a move line or a tag line: literal bytes but the
  // space that ends the word.
  std::array<bool, 256> MoveWordBytes;
  std::array<bool, 256> TagWordBytes;
  // Whether every printable character but the space (33 to 126) is one of them, so that a
  // word's end may be sought eight bytes at a time.
  bool TagWordsPrintable;
};

// The bytes of a code that begins with B: two after a page byte, which the code rule makes 1
// to 3 (no code's low byte is below 4), one after any other (the NUL begins no code). Worked
// out, not looked up, so that the reading point moves on as soon as its byte is read,
// without a second load.
constexpr unsigned CodeLength(unsigned B) { return 1 + (B < 4); }

// Where the one- or two-byte code of page Page and low byte Low has its step: the byte
// itself, or the page byte and the low byte after it.
constexpr unsigned CodeStep(unsigned Page, unsigned Low) { return Page == 0 ? Low : Page << 8 | Low; }

// The index of the reading point's step in MoveStepTexts and MoveStepSpaced, from its byte B
// and the byte Next after it, without a branch: which of the two a code takes is no more
// foreseeable than the moves are.
constexpr unsigned MoveStepIndex(const RegularDecodeRec& Rec, unsigned B, unsigned Next) {
  return Rec.MoveStepBase[B] | (Next & Rec.MoveStepNextMask[B]);
}

// Fills the move steps and their per-byte tables from MoveKinds and Moves, the word bytes
// from the kinds, and the tag rows' spaces; both ways of making the record end with it.
constexpr void FillSteps(RegularDecodeRec& Rec) {
  Rec.TagWordsPrintable = true;
  for (unsigned B = 0; B < 256; ++B) {
    Rec.MoveWordBytes[B] = Rec.MoveKinds[B] == LiteralByte && B != ' ';
    Rec.TagWordBytes[B] = Rec.TagKinds[B] == LiteralByte && B != ' ';
    if (B >= 33 && B <= 126 && !Rec.TagWordBytes[B]) Rec.TagWordsPrintable = false;
  }
  // A tag word is followed by its space in its row, so that the two are copied as one.
  for (size_t I = 0; I < RegularDecodeRec::TagStepCount; ++I) {
    const uint8_t Len = Rec.TagLens[I];
    if (Len != 0 && Len < TagTokenRoom) Rec.TagTexts[I][Len] = ' ';
  }
  for (unsigned B = 0; B < 256; ++B) {
    const PackedByteKind K = Rec.TagKinds[B];
    Rec.TagStepBase[B] = K == PageByte ? B << 8 : K == CodeByte ? B : 0;
    Rec.TagNextMask[B] = K == PageByte ? 255 : 0;
  }
  for (auto& T : Rec.MoveStepTexts) T = {};
  for (auto& L : Rec.MoveStepSpaced) L = 0;
  for (unsigned B = 0; B < 256; ++B) {
    const bool Page = Rec.MoveKinds[B] == PageByte;
    Rec.MoveStepBase[B] = Page ? B << 8 : B;
    Rec.MoveStepNextMask[B] = Page ? 255 : 0;
  }
  for (unsigned B = 1; B < 256; ++B) {
    const PackedByteKind K = Rec.MoveKinds[B];
    if (K != CodeByte && K != PageByte) continue;
    for (unsigned Next = K == PageByte ? 1 : 0; Next < (K == PageByte ? 256u : 1u); ++Next) {
      const unsigned Row = CodeRowOf(B, Next, K == PageByte);
      const RegularDecodeRec::MoveRowRec& R = Rec.Moves[Row - 1];
      if (R.Len == 0 || R.Len > 7) continue;
      const unsigned Step = Rec.MoveStepBase[B] | Next;
      std::array<char, 8>& T = Rec.MoveStepTexts[Step];
      T[0] = ' ';
      for (unsigned I = 0; I < R.Len; ++I) T[1 + I] = R.Text[I];
      Rec.MoveStepSpaced[Step] = uint8_t(R.Len + 1);
    }
  }
}

// Fills Rec from Tables, which BuildDecodeTables made, and the dictionaries' code bytes.
void PrepareRegularDecoding(const DecodeTablesRec& Tables, RegularDecodeRec& Rec);

// The same record made at compile time from the dictionaries' code orders, so that a pass
// sorts and copies nothing before its first game; tests hold it to PrepareRegularDecoding.
const RegularDecodeRec& BuiltInRegularDecoding();
