#include "core/packer/pack_long_game.h"

#include "core/codec/annotation_alphabet.h"
#include "core/codec/annotation_tag.h"
#include "core/codec/continuation_records.h"
#include "core/dictionary/packed_format.h"

namespace {

// The most value characters of one extra tag line (annotation_tag.h), and what a line packs
// to beyond its value at most: "[Vz " and the quotes, bracket and blank of its second word.
constexpr size_t LineValue = 248;
constexpr size_t LineCost = 8;

// Fills R with extra tag lines of Prefix and then Value from At on, as far as the section
// limit lets it, and moves At past what it took. False when not even Prefix fits.
bool Fill(PackedTagsRec& R, std::string_view Prefix, std::string_view Value, size_t& At) {
  const auto Head = "[" + std::string(AnnotationTagName) + " \"";
  bool First = true;
  while (First || At < Value.size()) {
    const size_t Used = R.Packed.size();
    if (Used + LineCost + (First ? Prefix.size() : 1) > size_t(MaxPackedSection)) return !First;
    const size_t Room = std::min(LineValue, size_t(MaxPackedSection) - Used - LineCost);
    std::string Piece(First ? Prefix : std::string_view());
    const size_t Take = std::min(Room - Piece.size(), Value.size() - At);
    Piece += Value.substr(At, Take);
    // The line packs to at most its length and one blank: it fits where it was measured.
    AppendPackedTagText(Head + Piece + "\"]", R);
    At += Take;
    First = false;
  }
  return true;
}

}  // namespace

bool PackLongGameTags(const PackedTagsRec& Own, std::string_view Value,
                      std::vector<std::string>& Records) {
  uint64_t Count = 1;
  // The number of continuation records is written in the first, whose room it takes: a few
  // rounds settle it.
  for (int Round = 0; Round < 4; ++Round) {
    Records.clear();
    std::string Prefix(1, FieldContinued);
    AppendNumber(Prefix, Count);
    PackedTagsRec R = Own;
    size_t At = 0;
    if (!Fill(R, Prefix, Value, At)) return false;
    Records.push_back(std::move(R.Packed));
    while (At < Value.size()) {
      PackedTagsRec C;
      Fill(C, std::string_view(&ContinuationMark, 1), Value, At);
      Records.push_back(std::move(C.Packed));
    }
    const uint64_t Needed = Records.size() - 1 > 0 ? Records.size() - 1 : 1;
    if (Needed == Count) return Records.size() - 1 == Count && Count < uint64_t(MaxGames);
    Count = Needed;
  }
  return false;
}
