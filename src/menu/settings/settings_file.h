#pragma once
// The one-line settings file and its run-length codec.
#include <cstddef>

#include "menu/settings/run_rec.h"

void CleanRunRec(RunRec& Run);
// Encodes the record copy in place; the line starting at Image[0], or null when no marker
// value is free.
char* EncodeIniLine(unsigned char* Image, size_t Size);
// Expands Line into Target; false (Target untouched) when it does not expand to a record.
bool DecodeIniLine(const char* Line, RunRec& Target, size_t Size);
bool LoadSettings(RunRec& Run);
void SaveSettings(const RunRec& Run);
