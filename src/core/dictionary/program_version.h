#pragma once
// The program's version, as the menu's banner and --version show it: its one home. The
// build's project version (the package's) is its number alone, and is checked against it.
#include <string_view>

inline constexpr std::string_view ProgramVersion = "1.0 (beta)";
