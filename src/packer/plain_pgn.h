#pragma once
// Input that the pack pass's own reader, where it takes it at all, packs exactly as the
// command line's reader does. That reader refuses every line with a comment, a variation, a
// glyph, "*", an escape or a byte above 127, so what is left to rule out is what it takes
// but packs otherwise: a tab or a run of blanks (which it squeezes, where the command line
// keeps a tag value's exact bytes) and a move text that begins with Black ("1...", which the
// command line keeps): any ".." rules that out. A chunk of plain input is packed by the faster line reader; anything
// that reader refuses goes to the command line's.
#include <string_view>

bool PlainPgn(std::string_view Text);
// The same test a pair of bytes at a time, kept as the oracle of PlainPgn.
bool PlainPgnByBytes(std::string_view Text);
