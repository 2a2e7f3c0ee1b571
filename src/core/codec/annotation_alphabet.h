#pragma once
// The characters of the extra tag's value and the two ways it writes data with them: numbers
// and escaped text. Every character is one of the 90 that may stand inside the value
// (ASCII 33 to 126 but `"`, `\`, `[` and `]`): a reader of the format keeps such a value
// whole, and none of them can end a tag.
#include <cstdint>
#include <string>
#include <string_view>

// The interlude stream's operations (annotation_tag.cpp); no digit is one of them.
inline constexpr char OpNewTemplate = '!';
inline constexpr char OpTemplate = '&';
inline constexpr char OpSkip = '/';
inline constexpr char OpSameTemplate = '=';

// A number is little-endian in base 43: every digit but the last is a continuation digit,
// the last a final digit, so 0 to 42 take one character and up to 1891 two.
inline constexpr std::string_view FinalDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";
inline constexpr std::string_view MoreDigits = "HIJKLMNOPQRSTUVWXYZ#$%'()*+,-.:;<>?@^_`{|}~";

bool IsDigit(char C);
void AppendNumber(std::string& Out, uint64_t N);
// Reads a number at Data[P] (at most 9 digits, so below 2^50); false when there is none.
bool ReadNumber(std::string_view Data, size_t& P, uint64_t& N);

// A signed number as an unsigned one, small magnitudes small: 0, -1, 1, -2, ... -> 0, 1, 2, 3.
inline uint64_t ZigZag(int64_t V) { return V < 0 ? uint64_t(-(V + 1)) * 2 + 1 : uint64_t(V) * 2; }
inline int64_t UnZigZag(uint64_t N) { return N & 1 ? -int64_t(N >> 1) - 1 : int64_t(N >> 1); }

// Escaped text: a safe character stands for itself, "_" for a blank, "~" and two upper-case
// hexadecimal digits for any byte, "~c" "~e" "~t" for a template's clock, evaluation and move
// time; "'" ends the text.
inline constexpr char TextEnd = '\'';
inline constexpr char SlotClock = 'c';
inline constexpr char SlotEval = 'e';
inline constexpr char SlotMoveTime = 't';
void AppendEscaped(std::string& Out, std::string_view Text);
