#pragma once
// What --help and --version print on standard output.
#include <string>

std::string HelpText();
// "vorlane 1.0\n": the program's name and the project's version.
std::string VersionText();
