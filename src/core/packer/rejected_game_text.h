#pragma once
// How a game set aside is kept in a rejects file, by every front end that writes one: its text
// as the input holds it, its last line ended, then an empty line, both in the line end the
// game's own text uses, so that the file keeps one style.
#include <string_view>

// The line end Text uses: CR LF, LF or CR, LF when it has none.
inline std::string_view LineEndOf(std::string_view Text) {
  const size_t Lf = Text.find('\n');
  if (Lf != std::string_view::npos) return Lf > 0 && Text[Lf - 1] == '\r' ? "\r\n" : "\n";
  return Text.find('\r') != std::string_view::npos ? "\r" : "\n";
}

// Text's last line is ended.
inline bool EndsLine(std::string_view Text) {
  return !Text.empty() && (Text.back() == '\n' || Text.back() == '\r');
}
