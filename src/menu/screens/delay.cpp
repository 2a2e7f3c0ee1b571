/*
 * Binds the pause loop to the real clock and processor yield.
 */
#include "menu/screens/console_helpers.h"
#include "platform/clock.h"
#include "menu/screens/delay_clock.h"

void Delay(int16_t Tenths) { DelayOn(Tenths, ReadTimeOfDay, YieldProcessor); }
