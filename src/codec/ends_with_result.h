#pragma once
// The words that end a move text and begin one.
#include <string_view>

// True when the line's last word is a result: "1-0", "0-1" or "1/2-1/2".
bool EndsWithResult(std::string_view Line);
// True for a line that begins with "1.": the first line of every move text.
bool BeginsMoveText(std::string_view Line);
