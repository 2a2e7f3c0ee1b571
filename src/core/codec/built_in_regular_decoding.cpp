#include <cstddef>

#include "core/codec/regular_decode_rec.h"
#include "core/dictionary/code_bytes.h"
#include "core/dictionary/move_code_order.h"
#include "core/dictionary/tag_code_order.h"

namespace {

// The k-th word of a code-order list sits at the row of its code; every other row is a filler
// row (no text, length 0), and a byte is a code byte when some word's code has it as its low
// byte, as BuildDecodeTables and PrepareRegularDecoding make them.
template <size_t L, typename Row>
constexpr void PlaceWords(const char* const* Order, int Words, const std::array<uint8_t, L>& Low,
                          size_t Room, std::array<Row, DecodeTableRows>& Rows, bool* IsCode) {
  for (int K = 1; K <= Words; ++K) {
    const TokenCode Code = CodeNumber(K, Low);
    IsCode[Code.Low] = true;
    Row& R = Rows[CodeRow(Code.Page, Code.Low) - 1];
    size_t Len = 0;
    while (Order[K - 1][Len] != 0 && Len < Room) ++Len;
    if (Len == Room) continue;  // too long for its room: left to the two steps
    for (size_t I = 0; I < Len; ++I) R.Text[I] = Order[K - 1][I];
    R.Len = uint8_t(Len);
  }
}

// The same for the tag words, at the steps of their codes.
constexpr void PlaceTagWords(RegularDecodeRec& Rec, bool* IsCode) {
  for (int K = 1; K <= TagTableSize; ++K) {
    const TokenCode Code = CodeNumber(K, TagLowBytes);
    IsCode[Code.Low] = true;
    const unsigned Step = CodeStep(Code.Page, Code.Low);
    const char* const Word = TagCodeOrder[K - 1];
    size_t Len = 0;
    while (Word[Len] != 0 && Len < size_t(TagTokenRoom)) ++Len;
    if (Len == size_t(TagTokenRoom)) continue;  // too long for its room: left to the two steps
    for (size_t I = 0; I < Len; ++I) Rec.TagTexts[Step][I] = Word[I];
    Rec.TagLens[Step] = uint8_t(Len);
  }
}

constexpr void FillKinds(const bool* IsCode, std::array<PackedByteKind, 256>& Kinds) {
  for (size_t B = 0; B < 256; ++B)
    Kinds[B] = B == 0 ? EndByte : IsCode[B] ? CodeByte : B > 3 ? LiteralByte : PageByte;
}

constexpr RegularDecodeRec MakeRegularDecoding() {
  RegularDecodeRec Rec{};
  bool MoveCodes[256] = {};
  bool TagCodes[256] = {};
  // A move token fills its 8 bytes with its NULs; 8 characters would leave it none.
  PlaceWords(MoveCodeOrder, MoveTableSize, MoveLowBytes, 8, Rec.Moves, MoveCodes);
  PlaceTagWords(Rec, TagCodes);
  FillKinds(MoveCodes, Rec.MoveKinds);
  FillKinds(TagCodes, Rec.TagKinds);
  FillSteps(Rec);
  return Rec;
}

constexpr RegularDecodeRec kRegular = MakeRegularDecoding();

// The decoders tell a code's length from its first byte by arithmetic.
constexpr bool LengthsFollowKinds() {
  for (unsigned B = 0; B < 256; ++B) {
    for (const auto& Kinds : {kRegular.MoveKinds, kRegular.TagKinds}) {
      if (Kinds[B] != EndByte && (Kinds[B] == PageByte) != (CodeLength(B) == 2)) return false;
    }
  }
  return true;
}
static_assert(LengthsFollowKinds());

}  // namespace

const RegularDecodeRec& BuiltInRegularDecoding() { return kRegular; }
