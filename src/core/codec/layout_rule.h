#pragma once
// The layout rule of a volume: how its writer lays games out (line ends, empty lines, where
// move text lines break, how move numbers stand). The unpacker renders each game of the
// volume by the rule, then applies the game's own exceptions (layout_edits.h), so that files
// written by a program cost almost nothing to give back byte for byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class LineEndKind : uint8_t { CrLf, Lf, Cr, LfCr };

struct LayoutRuleRec {
  LineEndKind LineEnd = LineEndKind::CrLf;
  uint8_t TagGap = 1;          // empty lines between the tags and the move text (at most 3)
  uint8_t GameGap = 1;         // empty lines after a game (at most 3)
  bool SpacedNumbers = false;  // "1. e4" rather than "1.e4"
  uint32_t Wrap = 0;           // the longest move text line; 0: each move text on one line
  // What a line breaks between: any two words, or only before a word that is no part of a
  // comment begun before it, before a move and the number and comment with it, or before a
  // move number (a whole move, White's and Black's).
  enum UnitKind : uint8_t { Words, Comments, Plies, Moves };
  UnitKind Unit = Words;
  // Wrap is a threshold: a line breaks after the unit that brings it to Wrap characters or
  // more, rather than before one that would take it past Wrap.
  bool BreakAfter = false;
  uint8_t ResultGap = 1;     // blanks before the result (1 to 3)
  bool BlackNumbers = true;  // Black's moves numbered "12..." after a comment or variation
  bool operator==(const LayoutRuleRec&) const = default;
};

// The widest wrap a rule holds: a longer measured width is taken as no wrap at all.
inline constexpr uint32_t MaxLayoutWrap = 4095;

// A rule as one number and back; false for a number that is no rule.
uint64_t LayoutRuleCode(const LayoutRuleRec& Rule);
bool LayoutRuleFromCode(uint64_t Code, LayoutRuleRec& Rule);

std::string_view LineEndText(LineEndKind Kind);

// A word of move text as the line breaking sees it.
struct LayoutWordRec {
  uint32_t Len = 0;
  bool Number = false;    // a main-line move number, or a word that begins with one
  bool Ply = false;       // begins a main-line move: its number, or the move when it has none
  bool Inside = false;    // goes on with a comment begun before it
  bool Fixed = false;     // no line may begin with it ("%", "[": an escape or a tag line)
  bool EndsLine = false;  // a line end must follow it (the end of a ";" comment)
};
bool IsMoveNumberWord(std::string_view Word);
bool IsResultWord(std::string_view Word);
bool IsBlackNumberWord(std::string_view Word);  // "12..."

// Where a reading of move text word by word stands.
struct LayoutScanRec {
  bool InComment = false;
  unsigned Depth = 0;
  bool AfterNumber = false;
};
// What Word, read next, is; Scan moves past it.
LayoutWordRec ClassifyLayoutWord(std::string_view Word, LayoutScanRec& Scan);

// The units of Words under one kind of unit: where the unit that begins at each word ends,
// and the width of the words before each. The breaks of every wrap are found from them, so a
// search over wraps reads the words once per kind of unit.
struct LineUnitsRec {
  std::vector<size_t> UnitEnd;  // N + 1 entries for N words
  std::vector<size_t> Before;   // the words before word k, each with one blank after it
};
void FindLineUnits(const std::vector<LayoutWordRec>& Words, LayoutRuleRec::UnitKind Unit,
                   LineUnitsRec& Units);

// Breaks[k] != 0: the rule begins a new line with word k (never the first). Units are
// FindLineUnits's of Words for Rule.Unit.
void FindLineBreaks(const std::vector<LayoutWordRec>& Words, const LineUnitsRec& Units,
                    const LayoutRuleRec& Rule, std::vector<uint8_t>& Breaks);

// The same breaks held against a writer's, Broke (Broke[k] != 0: a line began at word k;
// BrokeBefore[k]: how many did before word k, N + 1 entries): the words where the two differ,
// counted until they reach Enough, where the walk stops. NextWrap is lowered to the least
// wrap above Rule.Wrap (a wrap rule's) at which a break of the words walked would move:
// every wrap from Rule.Wrap up to it counts the same, so a search over wraps can skip them.
size_t CountBreakMisses(const std::vector<LayoutWordRec>& Words, const LineUnitsRec& Units,
                        const LayoutRuleRec& Rule, const std::vector<uint8_t>& Broke,
                        const std::vector<uint32_t>& BrokeBefore, size_t Enough,
                        size_t& NextWrap);
void FindLineBreaks(const std::vector<LayoutWordRec>& Words, const LayoutRuleRec& Rule,
                    std::vector<uint8_t>& Breaks);

// Appends to Out the game Canonical (as layout_game_text.h renders it: CR LF lines, its tag
// lines, an empty line, its move text lines and an empty line when it has move text) laid
// out by Rule: the same tag lines, the move text's words broken into lines as the rule
// breaks them, main-line white move numbers spaced when the rule says so. Only the white
// space between words changes, and never where it would change the game: a ";" comment
// still ends its line, no line begins with "%" or "[", nothing inside a comment is split.
void RenderByRule(std::string_view Canonical, const LayoutRuleRec& Rule, std::string& Out);
