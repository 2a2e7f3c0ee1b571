#pragma once
// The values of engine comments that the extra tag codes by value: the tournament manager's
// "{+0.86/8 1.0s}" (score, depth, time) and the key=value items of engine tournaments
// ("{d=27, sd=39, mt=3012, ..., pv=e4 e5 Nf3, ..., mb=+0-1+0+0+0,}"). Each value is a mark of
// a template (annotation_tag.cpp) and is taken only when it renders back to the same bytes.
// The rules are in docs/formats.md, "Engine comments".
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The template marks: "~s" a score, "~i" a whole number, "~f" "~g" "~h" a number with one, two
// or three decimals, "~j" a whole number always signed, "~p" a line of moves.
inline constexpr char SlotScore = 's';
inline constexpr char SlotWhole = 'i';
inline constexpr char SlotTenths = 'f';
inline constexpr char SlotHundredths = 'g';
inline constexpr char SlotThousandths = 'h';
inline constexpr char SlotSigned = 'j';
inline constexpr char SlotMoves = 'p';

bool IsEngineSlot(char C);

// Where a value may stand in Text, in order; Slot says which kind its shape is.
struct EngineSpot {
  char Slot;
  size_t Begin, End;
};
std::vector<EngineSpot> FindEngineSpots(std::string_view Text);

// What values are coded against, the same for writer and reader: per side, the last value
// of each key (a mark's kind and the literal text before it, from its last "{" or ",").
struct EngineValueState {
  std::map<std::string, int64_t> Last[2];
  std::map<std::string, std::vector<std::string>> Lines[2];
};

// Appends the coded Token to Values and updates S; false (S unchanged) when Token is not a
// value of Slot that renders back exactly so. Before is the template's literal text before
// the mark; Side the side whose move the comment follows.
bool CodeEngineValue(char Slot, std::string_view Token, std::string_view Before, int Side,
                     EngineValueState& S, std::string& Values);
// The reader's side: reads a coded value at Data[P] and appends its text to Out.
bool ReadEngineValue(char Slot, std::string_view Data, size_t& P, std::string_view Before,
                     int Side, EngineValueState& S, std::string& Out);
