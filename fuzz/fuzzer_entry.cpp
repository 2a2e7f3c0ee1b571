// The libFuzzer entry of one target; CMake builds it once per target, naming its body.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  VORLANE_FUZZ_BODY(std::string_view(reinterpret_cast<const char*>(Data), Size));
  return 0;
}
