#pragma once
// Bounds shared by the routines on short texts: a text never holds more than its capacity,
// nor more than 255 characters, whatever its length byte says.
#include <string_view>

#include "core/textutil/short_str.h"

// The most characters S may hold.
inline int TextLimit(StrRef S) { return S.Cap < 0 ? 0 : (S.Cap < 255 ? S.Cap : 255); }

// The characters of S that count: a length byte beyond the capacity is not believed.
inline int TextLen(StrRef S) { return *S.Len < TextLimit(S) ? *S.Len : TextLimit(S); }

// The characters of S that count, as a view.
inline std::string_view TextView(StrRef S) { return {S.Ch, size_t(TextLen(S))}; }

// A text argument is read as a short text: past 255 characters the rest is not seen.
inline std::string_view AsShortText(std::string_view S) { return S.substr(0, 255); }
