#pragma once
// File-name checks of the item editors.
#include <string_view>

#include "core/vorlane.h"

// Name with the first extension of List (three letters each, "pgntxtgamdoc") under which a
// file opens for reading; Name itself when it holds a dot, the list is empty, or none opens.
ShortStr<63> DefaultExtension(std::string_view Name, std::string_view List);
// True when the file exists (Exists set) or can be created; a test file is created only when
// none exists, and removed again.
bool FileCreatable(std::string_view Name, bool& Exists);
