#pragma once
// Input that the pack pass's own reader packs exactly as the command line's reader does: no
// comment, variation, glyph, "*", escape line, tab, control or non-ASCII byte, and no run of
// blanks in a tag line (whose value the command line keeps exactly). A chunk of such input
// is packed by the faster line reader; anything it then refuses goes to the command line's.
#include <string_view>

bool PlainPgn(std::string_view Text);
