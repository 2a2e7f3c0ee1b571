#include <cstdint>

#include "menu/screens/overtype_edit.h"
#include "platform/clock.h"

int DrawHint() {
  // One draw per opening of the editor, so a generator seeded afresh each time is enough:
  // splitmix64 spreads even nearby clock seeds over the whole range.
  uint64_t Z = uint64_t(ClockSeed()) + 0x9E3779B97F4A7C15ull;
  Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
  Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
  Z ^= Z >> 31;
  return int(Z % 20);
}
