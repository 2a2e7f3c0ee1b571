// The fuzz builds' clock, in place of the platform's: every reading is a tenth of a second
// after the one before, so a pause in the program passes at once, and the seed is fixed, so
// that an input always takes the same path.
#include "platform/clock.h"

namespace {
long Hundredths = 0;
}  // namespace

void ReadTimeOfDay(int& Minute, int& Second, int& Hundredth) {
  Hundredths += 10;
  Minute = int(Hundredths / 6000 % 60);
  Second = int(Hundredths / 100 % 60);
  Hundredth = int(Hundredths % 100);
}

void YieldProcessor() {}

uint32_t ClockSeed() { return 20; }
