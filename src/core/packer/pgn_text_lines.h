#pragma once
// Lines of PGN text held in a byte buffer, as the line reader of the pack pass cuts and
// cleans them, for the reader of games of any line length.
#include <cstddef>
#include <string>
#include <string_view>

// One line of a buffer: its text and where the next line begins.
struct PgnLineRec {
  size_t Begin = 0;
  size_t End = 0;   // one past its last character, before its line end
  size_t Next = 0;  // one past its line end
};

// Cuts the line that begins at Pos (< Limit). LF, CR, CR LF and LF CR each end a line, and
// Limit ends the last one. False when the line may go on past Limit: Limit is not the end of
// the input (AtEnd false) and the line's end is not yet certain there.
bool CutPgnLine(std::string_view Data, size_t Pos, size_t Limit, bool AtEnd, PgnLineRec& Line);

// True for a line of nothing but blanks, tabs and Ctrl-Z bytes: the reader takes it for an
// empty line. (A Ctrl-Z, an old end-of-file mark, ends no input for this reader: the games
// of files joined after one are read on.)
bool IsBlankLine(std::string_view Line);
// True for an escape line: "%" in its first column. Readers pass over it.
inline bool IsEscapeLine(std::string_view Line) { return !Line.empty() && Line[0] == '%'; }
// Line without the blanks, tabs and Ctrl-Z bytes at its start.
std::string_view LineText(std::string_view Line);
// True for a line that begins a tag section: "[" first after blanks.
inline bool BeginsTagLine(std::string_view Line) { return LineText(Line).starts_with('['); }
// True for a line of a tag section that ends it and begins the move text: a move number, a
// result, a comment or a variation first. Any other line of a tag section is part of it, as
// the pack pass takes it.
bool EndsTagSection(std::string_view Line);
// Where the move text begins inside a tag line that goes on past its tag pairs
// ("[Result "1-0"] e4 *", "[Site "a"] ; note"): the first byte after the last pair that is
// not a blank, when what follows begins as a move text line does or with a move or a result.
// npos for a line that does not begin a tag section, holds no pair, holds other text among
// its pairs, or after its last pair nothing but blanks or other text.
size_t MovesInTagLine(std::string_view Line);

// Line cleaned as the line reader cleans each line: tabs made blanks, blanks at either end
// dropped, every run of blanks made one.
std::string CleanedLine(std::string_view Line);
// The same into Out, which keeps its room from line to line.
void CleanLineInto(std::string_view Line, std::string& Out);
