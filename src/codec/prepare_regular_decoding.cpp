#include <cstring>

#include "codec/regular_decode_rec.h"

namespace {

// The NUL ends the line whatever the set says: no table row has the number 0.
void FillKinds(const ByteSet& Codes, std::array<PackedByteKind, 256>& Kinds) {
  for (size_t B = 0; B < 256; ++B) {
    Kinds[B] = B == 0 ? EndByte : Codes[B] ? CodeByte : B > 3 ? LiteralByte : PageByte;
  }
}

}  // namespace

void PrepareRegularDecoding(const WorkRec& Work, RegularDecodeRec& Rec) {
  FillKinds(Work.MoveCodeBytes, Rec.MoveKinds);
  FillKinds(Work.TagCodeBytes, Rec.TagKinds);
  for (int K = 0; K < DecodeTableRows; ++K) {
    const MoveEntry& M = Work.MoveDecodeTable[size_t(K)];
    RegularDecodeRec::MoveRowRec& R = Rec.Moves[size_t(K)];
    std::memcpy(R.Text, M.Token, 8);
    R.Len = uint8_t(strnlen(M.Token, 8));
    const char* T = Work.TagDecodeTable[size_t(K)].Token;
    RegularDecodeRec::TagRowRec& S = Rec.Tags[size_t(K)];
    std::memset(S.Text, 0, sizeof S.Text);
    const size_t Len = T ? strnlen(T, TagTokenRoom) : 0;
    if (Len < size_t(TagTokenRoom)) {  // a longer one would be left to the two steps
      std::memcpy(S.Text, T ? T : "", Len);
      S.Len = uint8_t(Len);
    } else {
      S.Len = 0;
    }
  }
  FillSteps(Rec);
}
