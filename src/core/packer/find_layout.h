#pragma once
// The command line's pack pass keeps each input's layout: a rule found from the input's
// first games (layout_rule.h), set in each volume's first game, and each game's exceptions
// to it (layout_edits.h), in the layout field of its extra tag (layout_field.h).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/layout_rule.h"
#include "core/packer/pack_chunk.h"

// What the pass keeps of the layout: none (--canonical, --strip), or the rule in force.
struct PackLayoutRec {
  bool Keep = false;
  bool Found = false;  // Rule is found (from the input's first bytes)
  LayoutRuleRec Rule;
  uint64_t Misses = 0;  // games packed that will not come back byte for byte
};

// The input's first bytes that the rule is found from, whatever the chunks' size, so that
// every way of reading the input packs it alike.
inline constexpr size_t LayoutSampleBytes = size_t(64) << 10;

// The rule that lays out Sample, the input's first bytes, most nearly: its first line end,
// the empty lines after tags and after games most often seen, whether white move numbers
// stand apart from their moves, and the line width its move text is broken at. Guesses,
// rules likely to lay Sample out (the rule found for the game before), make the search
// quicker and never change what it finds.
LayoutRuleRec FindLayoutRule(std::string_view Sample,
                             std::span<const LayoutRuleRec> Guesses = {});
// The same found by trying every rule over the whole sample: the oracle of the shortcuts
// FindLayoutRule takes (a first guess from the sample's first words, walks cut short once
// they miss more than the best rule, wraps skipped that break alike).
LayoutRuleRec FindLayoutRulePlain(std::string_view Sample);

// Gives each game of Rec, packed from Chunk (whole, AtStart: the input's first), the
// exceptions that bring back its bytes: from its first byte (the input's first for the
// input's first game) to the next game's first, the chunk's end for the last; a game set
// aside leaves its bytes out. Games that cannot carry them are left as they are and counted
// in Rec.LayoutMisses. Gives the length of what stands before the chunk's first game, which
// belongs to the game before the chunk (0 when AtStart).
size_t AddChunkLayout(std::string_view Chunk, bool AtStart, const LayoutRuleRec& Rule,
                      ChunkPackRec& Rec);

// The same for one game in written form (AppendPackedGame) whose bytes were Text; false when
// they will not come back. A game whose exceptions to Rule cost much is laid out by a rule of
// its own, found from Text, when that costs less; the volume's rule holds on after it.
// OwnGuess, when given, is a guess at that rule (none when its Wrap is 0), and is set to the
// rule found, as the guess for the next game.
bool AddGameLayout(std::string_view Text, const LayoutRuleRec& Rule, std::string& Written,
                   LayoutRuleRec* OwnGuess = nullptr);

// Sets Rule in the layout field of the game in written form at Written[Begin, End), which
// begins a volume; End is moved with the game's end. False (nothing changed) when the game
// cannot carry it, or when it is laid out by a rule of its own (OwnRule: it comes back
// whole, and the next game takes the volume's rule).
bool SetVolumeRule(std::string& Written, size_t Begin, size_t& End, const LayoutRuleRec& Rule,
                   bool& OwnRule);

// Where each record of Written, games in written form, ends.
void WrittenRecordEnds(std::string_view Written, std::vector<size_t>& Ends);
