#pragma once
// Names and file lines may come from anyone: shown on a terminal, they must
// not carry control sequences to it. The one display escape of the program.
#include <string>
#include <string_view>

// Text with every byte below 32, 127 and every byte above 127 written as \xNN.
std::string PrintableText(std::string_view Text);
