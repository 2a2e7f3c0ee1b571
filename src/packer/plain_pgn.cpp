#include "packer/plain_pgn.h"

#include <array>
#include <cstdint>

namespace {

// MoveOnly: special in move text only; a tag value may hold it.
enum ByteClass : uint8_t { Ordinary, Special, MoveOnly, LineEnd, Blank, Bracket, Percent };

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> C{};
  for (int B = 0; B < 32; ++B) C[B] = Special;
  for (int B = 128; B < 256; ++B) C[B] = Special;
  for (const char S : {'{', '}', ';', '(', ')', '$', '!', '?', '*'}) C[uint8_t(S)] = MoveOnly;
  C['%'] = Percent;
  C['\n'] = LineEnd;
  C['\r'] = LineEnd;
  C[' '] = Blank;
  C['['] = Bracket;
  C[127] = Special;
  return C;
}

constexpr std::array<uint8_t, 256> Classes = MakeClasses();

}  // namespace

bool PlainPgn(std::string_view Text) {
  bool LineStart = true;
  bool TagLine = false;
  bool AfterBlank = false;
  for (const char Ch : Text) {
    switch (Classes[uint8_t(Ch)]) {
      case Ordinary:
        break;
      case Special:
        return false;
      case MoveOnly:
        if (!TagLine) return false;
        break;
      case Percent:  // an escape line at a line's start, and no move text holds one
        if (LineStart || !TagLine) return false;
        break;
      case LineEnd:
        LineStart = true;
        TagLine = false;
        AfterBlank = false;
        continue;
      case Blank:
        if (TagLine && AfterBlank) return false;
        AfterBlank = true;
        LineStart = false;
        continue;
      case Bracket:
        if (LineStart) TagLine = true;
        break;
    }
    LineStart = false;
    AfterBlank = false;
  }
  return true;
}
