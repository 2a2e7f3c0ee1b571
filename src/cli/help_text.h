#pragma once
// What --help and --version print on standard output.
#include <string>

std::string HelpText();
// "vorlane 1.0 (beta)\n": the program's name and version, as the menu's banner shows it.
std::string VersionText();
