/*
 * Turns a tag value into bytes from 32 to 127. The whole value is first tested as UTF-8, and that
 * one answer decides how its bytes from 128 up are read: as UTF-8 characters, or each as a Latin-1
 * code of its own. Either way the code found goes through the same letter tables, and a code they
 * do not cover becomes "?".
 */
#include "core/packer/tag_value_stand_in.h"

#include <cstdint>

namespace {

// U+00C0 to U+00FF.
constexpr const char* Latin1Letters[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O",  "?", "O", "U", "U", "U", "U", "Y", "Th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o",  "?", "o", "u", "u", "u", "u", "y", "th", "y"};

// U+0100 to U+017F.
constexpr const char* ExtendedALetters[128] = {
    "A", "a", "A", "a", "A",  "a",  "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E", "e", "E",  "e",  "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G", "g", "H",  "h",  "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l", "N", "n",  "N",  "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T", "t", "T",  "t",  "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U", "u", "W",  "w",  "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s"};

const char* StandInOf(uint32_t Code) {
  if (Code >= 0xC0 && Code <= 0xFF) return Latin1Letters[Code - 0xC0];
  if (Code >= 0x100 && Code <= 0x17F) return ExtendedALetters[Code - 0x100];
  switch (Code) {  // the Romanian letters with a comma below
    case 0x218: return "S";
    case 0x219: return "s";
    case 0x21A: return "T";
    case 0x21B: return "t";
  }
  return "?";
}

// The length of the UTF-8 character at S[I], its code in Code; 0 when it is not valid UTF-8
// (overlong forms and surrogates included).
size_t Utf8Char(std::string_view S, size_t I, uint32_t& Code) {
  const uint8_t B = uint8_t(S[I]);
  size_t Len;
  uint32_t Min;
  if (B >= 0xC2 && B <= 0xDF) {
    Len = 2, Code = B & 0x1F, Min = 0x80;
  } else if (B >= 0xE0 && B <= 0xEF) {
    Len = 3, Code = B & 0x0F, Min = 0x800;
  } else if (B >= 0xF0 && B <= 0xF4) {
    Len = 4, Code = B & 0x07, Min = 0x10000;
  } else {
    // A continuation byte, C0 or C1 (they could begin only overlong forms), or F5 and up (past
    // 10FFFF). ASCII would end here too, so callers must take it before the call.
    return 0;
  }
  if (I + Len > S.size()) return 0;
  for (size_t K = 1; K < Len; ++K) {
    const uint8_t C = uint8_t(S[I + K]);
    if ((C & 0xC0) != 0x80) return 0;
    Code = (Code << 6) | (C & 0x3F);
  }
  // Min catches the overlong forms the first byte lets through: E0 9F BF gives 0x7FF, below 0x800.
  if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return Len;
}

bool IsValidUtf8(std::string_view S) {
  for (size_t I = 0; I < S.size();) {
    if (uint8_t(S[I]) < 0x80) {
      ++I;
      continue;
    }
    uint32_t Code;
    const size_t Len = Utf8Char(S, I, Code);
    if (Len == 0) return false;
    I += Len;
  }
  return true;
}

}  // namespace

std::string TagValueStandIn(std::string_view Value) {
  const bool Utf8 = IsValidUtf8(Value);
  std::string Out;
  Out.reserve(Value.size());
  for (size_t I = 0; I < Value.size();) {
    const uint8_t B = uint8_t(Value[I]);
    if (B >= 32 && B <= 127) {
      Out += char(B);
      ++I;
    } else if (B == '\t') {
      Out += ' ';
      ++I;
    } else if (B < 0x80) {
      Out += '?';
      ++I;
    } else if (Utf8) {
      uint32_t Code = 0;
      I += Utf8Char(Value, I, Code);
      Out += StandInOf(Code);
    } else {
      // A Latin-1 byte is its own code point: 0xFC gives "u", while 0x80 to 0xBF give "?".
      Out += StandInOf(B);
      ++I;
    }
  }
  return Out;
}
