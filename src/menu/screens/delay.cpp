#include "menu/screens/console_helpers.h"
#include "platform/clock.h"
#include "core/vorlane.h"

void Delay(int16_t Tenths) { DelayOn(Tenths, ReadTimeOfDay, YieldProcessor); }
