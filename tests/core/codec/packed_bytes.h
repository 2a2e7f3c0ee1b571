#pragma once
// Packed bytes written as hexadecimal pairs, as the format's examples give them.
#include <cstdio>
#include <string>

#include "core/codec/packed_line_rec.h"

inline std::string Hex(const std::string& Bytes) {
  std::string S;
  char Pair[4];
  for (unsigned char B : Bytes) {
    std::snprintf(Pair, sizeof Pair, S.empty() ? "%02X" : " %02X", B);
    S += Pair;
  }
  return S;
}

inline std::string Hex(const PackedLineRec& Out) { return Hex(std::string(Out.Ch, Out.Len)); }
