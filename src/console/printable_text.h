#pragma once
// Names may come from a settings file that anyone can write: shown on the console, they must
// not carry control sequences to the terminal.
#include <string>
#include <string_view>

// Text with every byte below 32, 127 and every byte above 127 written as \xNN.
std::string PrintableText(std::string_view Text);
