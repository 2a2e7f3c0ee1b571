#pragma once
// One pass over files of the scratch folder, with records of its own, as the driver runs it.
#include <string>

#include "fuzz_support.h"

struct PassRun {
  EndedRun End;
  std::string Screen;
};

PassRun RunPackPass(const std::string& PgnInput, const std::string& PackedOutput);
// Typed answers the questions the unpack pass may ask.
PassRun RunUnpackPass(const std::string& PackedInput, const std::string& PgnOutput,
                      const std::string& Typed);
