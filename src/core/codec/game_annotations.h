#pragma once
// What a game holds beyond the two packed lines: everything that its tag line and move line
// cannot carry as they stand. The packer fills it from the PGN; one extra tag of the game's tag
// section carries it (annotation_tag.h); the unpacker puts it back in place.
#include <cstdint>
#include <string>
#include <vector>

// A tag whose value the tag line holds only as an ASCII stand-in (bytes above 127, a tab, a
// run of blanks): Value is the exact bytes between its quotes, escapes such as \" included.
// Index counts the tag pairs of the section (tag_pairs.h) from 0.
struct ExactTagValueRec {
  uint32_t Index = 0;
  std::string Value;
  bool operator==(const ExactTagValueRec&) const = default;
};

// A main-line move that the move line holds under a stand-in ("--" for the null move "Z0"):
// Ply counts the main line's moves from 1.
struct MoveSpellingRec {
  uint32_t Ply = 0;
  std::string Text;
  bool operator==(const MoveSpellingRec&) const = default;
};

struct GameAnnotations {
  uint32_t FirstMove = 1;     // the number of the first main-line move
  bool BlackFirst = false;    // the first main-line move is Black's ("12...")
  bool UnknownResult = false; // the move text ends with "*"
  std::vector<ExactTagValueRec> ExactTags;  // ascending Index
  std::vector<MoveSpellingRec> Spellings;   // ascending Ply
  // Interludes[k]: what stands between main-line move k and move k + 1 (k = 0: before the
  // first move; k = the number of moves: after the last one, before the result). Empty when
  // the game has none at all, else exactly one entry per place, most of them "".
  // An interlude is words joined by one blank: a suffix glyph of the move before it ("!",
  // "?", "!!", "??", "!?", "?!") comes first with no blank before it; then "$n" glyphs,
  // comments "{...}" (white space inside made one blank, kept at the ends as one blank),
  // comments ";..." ended by "\n", variations "(...)" as their words (move numbers as written)
  // joined by one blank, and words of the move text that are neither moves nor any of these,
  // in their place. Move numbers of the main line are never part of it.
  std::vector<std::string> Interludes;

  bool operator==(const GameAnnotations&) const = default;
};

inline bool HasAnnotations(const GameAnnotations& A) {
  return A.FirstMove != 1 || A.BlackFirst || A.UnknownResult || !A.ExactTags.empty() ||
         !A.Spellings.empty() || !A.Interludes.empty();
}
