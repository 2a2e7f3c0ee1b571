#pragma once
// Small helpers for the text utility tests.
#include <string>
#include <string_view>

#include "core/textutil/short_str.h"

// Runs an in-place routine on a copy of In and gives back the result.
template <typename Fn>
std::string AfterInPlace(Fn F, std::string_view In) {
  ShortStr<255> S(In);
  F(S);
  return S.Str();
}

inline std::string Repeat(char C, size_t N) { return std::string(N, C); }
