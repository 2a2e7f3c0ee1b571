#pragma once
// The menu's words and location codes for how a pass ended: the pass gives its reason, the
// menu says it as its screens always have.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/vorlane.h"

// Location code of a packed input that does not open.
inline constexpr int16_t OpenPackedInputLocation = 947;
// Location code of a failed read or write of File (PgnOutput also stands for the unpacked
// file that cannot be made or put in place).
int16_t IoLocation(PassFile File);

// The line the input-data error screen shows for a refused line (Refused); its message is
// RefusalWords (core/packer/refusal_words.h), the words every front end gives.
std::string_view RefusedLineShown(const PassEnd& End);

// The fatal screen's message for damage of a packed input.
std::string_view DamageText(DamageKind Damage);
