#include <cstring>

#include "core/codec/code_bytes_rec.h"
#include "core/codec/regular_decode_rec.h"

namespace {

// The NUL ends the line whatever the set says: no table row has the number 0.
void FillKinds(const ByteSet& Codes, std::array<PackedByteKind, 256>& Kinds) {
  for (size_t B = 0; B < 256; ++B) {
    Kinds[B] = B == 0 ? EndByte : Codes[B] ? CodeByte : B > 3 ? LiteralByte : PageByte;
  }
}

}  // namespace

void PrepareRegularDecoding(const DecodeTablesRec& Tables, RegularDecodeRec& Rec) {
  const CodeBytesRec& Codes = DictionaryCodeBytes();
  FillKinds(Codes.MoveCodeBytes, Rec.MoveKinds);
  FillKinds(Codes.TagCodeBytes, Rec.TagKinds);
  for (int K = 0; K < DecodeTableRows; ++K) {
    const MoveEntry& M = Tables.MoveDecodeTable[size_t(K)];
    RegularDecodeRec::MoveRowRec& R = Rec.Moves[size_t(K)];
    std::memcpy(R.Text, M.Token, 8);
    R.Len = uint8_t(strnlen(M.Token, 8));
  }
  // Every step but those of the table's rows stays empty.
  for (auto& T : Rec.TagTexts) T = {};
  for (auto& L : Rec.TagLens) L = 0;
  for (unsigned Row = 1; Row <= unsigned(DecodeTableRows); ++Row) {
    const unsigned Page = (Row - 1) / 255;
    const unsigned Step = CodeStep(Page, Row - CodeRow(Page, 0));
    const char* T = Tables.TagDecodeTable[Row - 1].Token;
    const size_t Len = T ? strnlen(T, TagTokenRoom) : 0;
    if (Len < size_t(TagTokenRoom)) {  // a longer one is left to the two steps
      std::memcpy(Rec.TagTexts[Step].data(), T ? T : "", Len);
      Rec.TagLens[Step] = uint8_t(Len);
    }
  }
  FillSteps(Rec);
}
