#pragma once
// The main line of a decoded move text: its moves without the decoder's move numbers, and its
// result.
#include <string_view>
#include <vector>

struct DecodedMainLineRec {
  std::vector<std::string_view> Moves;  // in order, each a word of the text
  std::string_view Result;              // the last word when it is a result, else empty
};

// Reads Text, a move text as the move decoders write it ("1.e4 e5 2.Nf3", lines ended by
// CR LF, a number standing alone where a long word broke the line, " 1-0" last). The views
// point into Text.
DecodedMainLineRec ReadDecodedMainLine(std::string_view Text);
// The same into Line, whose lists serve game after game.
void ReadDecodedMainLine(std::string_view Text, DecodedMainLineRec& Line);
