#pragma once
// Short counted texts: a length byte and at most 255 characters.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A writable view of a counted text: its characters, its length byte and its capacity.
// Routines that change a text take this, so one routine serves every capacity.
struct StrRef {
  char* Ch;
  uint8_t* Len;
  int Cap;
  std::string_view View() const { return {Ch, *Len}; }
};

// A text of 0 to Cap single-byte characters. Storing a longer text keeps its first Cap
// characters. Positions are counted from 1 (At). The layout (length byte, then Cap bytes)
// is part of the settings file, so it holds no other member.
template <int Cap>
struct ShortStr {
  static_assert(Cap >= 1 && Cap <= 255, "a short text holds at most 255 characters");
  static constexpr int Capacity = Cap;

  uint8_t Len = 0;
  char Ch[Cap] = {};

  ShortStr() = default;
  ShortStr(std::string_view S) { Assign(S); }  // NOLINT: texts are assigned from literals everywhere
  ShortStr(const char* S) { Assign(S); }       // NOLINT
  ShortStr(const std::string& S) { Assign(S); }  // NOLINT
  ShortStr(const ShortStr&) = default;
  template <int N>
  ShortStr(const ShortStr<N>& S) { Assign(S.View()); }  // NOLINT

  ShortStr& operator=(const ShortStr&) = default;
  template <int N>
  ShortStr& operator=(const ShortStr<N>& S) { Assign(S.View()); return *this; }
  ShortStr& operator=(std::string_view S) { Assign(S); return *this; }
  ShortStr& operator=(const char* S) { Assign(S); return *this; }
  ShortStr& operator=(const std::string& S) { Assign(S); return *this; }

  void Assign(std::string_view S) {
    const size_t N = S.size() < size_t(Cap) ? S.size() : size_t(Cap);
    std::memmove(Ch, S.data(), N);
    Len = uint8_t(N);
  }
  std::string_view View() const { return {Ch, Len}; }
  std::string Str() const { return std::string(Ch, Len); }
  bool Empty() const { return Len == 0; }
  // Character at 1-based position Pos; the caller keeps Pos within 1..Len.
  char& At(int Pos) { return Ch[Pos - 1]; }
  char At(int Pos) const { return Ch[Pos - 1]; }

  operator std::string_view() const { return View(); }  // NOLINT
  operator StrRef() { return {Ch, &Len, Cap}; }          // NOLINT

  friend bool operator==(const ShortStr& A, std::string_view B) { return A.View() == B; }
};
