#pragma once
// Routines on short counted texts. None keeps state, reports an error or ends the program.
// Texts that would grow past their capacity are cut there. A text argument longer than 255
// characters is read as its first 255, and a length byte beyond a text's capacity as that capacity.
#include <cstdint>
#include <string_view>

#include "core/textutil/short_str.h"

int16_t FindCharFrom(char Ch, int16_t Start, std::string_view S);  // -1 when none
void AppendStr(StrRef Dst, std::string_view Src);
void AppendChar(StrRef S, char Ch);
void TrimLeft(StrRef S);   // spaces only, not tabs
void TrimRight(StrRef S);  // spaces only, not tabs
bool IsBlankClean(std::string_view S);
void SqueezeBlanks(StrRef S);
void CleanBlanks(StrRef S);
int CountChar(char Ch, std::string_view S);
void UpperCase(StrRef S);
void CleanUpper(StrRef S);
bool IsAllDigits(std::string_view S);
int16_t CompareNoCase(std::string_view A, std::string_view B);  // -1, 0 or 1
ShortStr<255> GetWord(std::string_view S, int16_t N);           // N counts from 1
int16_t WordCount(std::string_view S);
void SetStrLen(StrRef S, int Len);
void FitLen(StrRef S, int16_t Len);
void FitLenWith(StrRef S, int16_t Len, char Fill);
int32_t StrToLong(std::string_view S);  // 0 when S is not a number
ShortStr<255> ZeroPadded(int16_t N, int16_t Width);
bool ReplaceFirst(std::string_view New, std::string_view Old, StrRef S);
void CollapseSpaces(StrRef S);
