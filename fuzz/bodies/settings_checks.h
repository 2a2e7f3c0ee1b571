#pragma once
// What every settings record that the program loads or saves must satisfy.
#include "menu/settings/run_rec.h"

// A record that LoadSettings or DecodeIniLine accepted: no text longer than its field, the
// marker slots and the end mark zero.
void CheckAcceptedRecord(const RunRec& Run, const char* Where);
// A cleaned record encodes to a line that decodes back to it, and is saved to a settings file
// that loads back to it, except where the line format itself cannot carry it (a byte 255 in a
// record that left a marker slot unused, a CR LF inside the line, a version text other than
// the program's).
void CheckSavedRecordLoadsBack(const RunRec& Cleaned);
