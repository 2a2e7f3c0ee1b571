#pragma once
// What every packed game file the pack pass writes looks like.
#include <string>
#include <string_view>

// Empty when Packed has the layout of a packed game file of Games games (the version line,
// then a tag line and a move line per game, each ended by CR LF, none longer than the loader
// takes, no NUL, CR or LF inside a line, no "." in a move line); else what is wrong.
std::string PackedFileFault(std::string_view Packed, int Games);

// The game count of the pack pass's closing report, or -1 when the screen holds none.
int ReportedGames(std::string_view Screen, std::string_view Before, std::string_view After);
