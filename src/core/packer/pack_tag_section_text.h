#pragma once
// The packed tag line of a game read by the reader of any PGN.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/game_annotations.h"
#include "core/packer/any_pgn_game.h"
#include "core/packer/parse_pgn_game.h"

struct PackedTagsRec {
  std::string Packed;   // the packed words so far
  size_t TextLen = 0;   // the length of the text they decode to
  std::string Text;     // that text: the lines, each with a blank after it
  std::vector<ExactTagValueRec> Exact;
  // The section's first line when its text read whole holds other pairs than its lines (a
  // quote left open): it then packs only as it stands, with no extra tag; else 0.
  int64_t PairsSpanLinesAt = 0;
};

// Packs the tag section's lines as the pack pass packs them, each cleaned, each tag value in
// its ASCII stand-in, whose exact bytes go to Out.Exact when they differ. False, with Why set,
// for a tag named as the extra tag, a line that is neither tags nor plain text, a NUL in a
// value, or tags of a line that would not be found again as they are in the packed text.
bool PackTagSectionText(const std::vector<TagTextLineRec>& Lines, PackedTagsRec& Out,
                        GameRejectRec& Why);

// Appends the packed words of Line (clean, printable ASCII) to Out. False for a word too
// long to pack whole.
bool AppendPackedTagText(std::string_view Line, PackedTagsRec& Out);

// True when every tag pair of Text (PackedTagsRec.Text) is found as it stands in the lines
// the unpacker lays it out in: none is broken where a line too long to stand is broken.
bool PairsSurviveLayOut(std::string_view Text);
// True when no line of that layout would begin a move text where it goes on past its pairs.
// Only a section whose pairs run over its lines (PairsSpanLinesAt) may have one: joined, its
// lines hold pairs that none of them held.
bool LinesStayTags(std::string_view Text);
