#pragma once
// The ASCII stand-in of a tag value, which a packed tag line holds in place of bytes it
// cannot: a reader of the packed file that knows nothing of the exact bytes still shows a
// readable name.
#include <string>
#include <string_view>

// Value with each character outside printable ASCII replaced: a Latin letter by its base
// letters ("ü" -> "u", "ß" -> "ss"), a tab by a blank, anything else by "?". The value is
// read as UTF-8 when it is valid UTF-8, else as Latin-1.
std::string TagValueStandIn(std::string_view Value);
