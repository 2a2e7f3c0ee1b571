/*
 * Builds the escaped copy byte by byte: a tab becomes \x09.
 */
#include "core/textutil/printable_text.h"

std::string PrintableText(std::string_view Text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string Out;
  Out.reserve(Text.size());
  for (const char Ch : Text) {
    // Unsigned, since a negative value would index kHex out of bounds.
    const auto B = static_cast<unsigned char>(Ch);
    if (B >= 32 && B < 127) {
      Out += Ch;
    } else {
      Out += "\\x";
      Out += kHex[B >> 4];
      Out += kHex[B & 15];
    }
  }
  return Out;
}
