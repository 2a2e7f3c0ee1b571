#pragma once
// The words for a refused line, as the front ends that say it in words (the command line, the
// Python module) give it: the menu words its own screens.
#include <string>

#include "core/codec/pass_end.h"

// Why End's line was refused (End.Refusal, with End.Limit): "line longer than 255 characters".
std::string RefusalWords(const PassEnd& End);
