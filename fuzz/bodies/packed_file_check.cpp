#include "packed_file_check.h"

#include <cstdlib>

#include "core/dictionary/packed_format.h"

std::string PackedFileFault(std::string_view Packed, int Games) {
  const std::string_view Version = std::string_view(VersionTag, VersionTagLen);
  size_t Pos = 0;
  for (int LineNo = 1; LineNo <= 2 * Games + 1; ++LineNo) {
    const size_t End = Packed.find("\r\n", Pos);
    if (End == std::string_view::npos) return "line " + std::to_string(LineNo) + " is missing";
    const std::string_view Line = Packed.substr(Pos, End - Pos);
    if (LineNo == 1 && Line != Version) return "the first line is not the version line";
    if (Line.size() > size_t(MaxPackedSection)) return "line " + std::to_string(LineNo) + " is too long";
    if (Line.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) {
      return "line " + std::to_string(LineNo) + " holds a NUL, CR or LF";
    }
    if (LineNo > 1 && LineNo % 2 == 1 && Line.find('.') != std::string_view::npos) {
      return "move line " + std::to_string(LineNo) + " holds a move number dot";
    }
    Pos = End + 2;
  }
  if (Pos != Packed.size()) return "bytes follow the last game";
  return "";
}

int ReportedGames(std::string_view Screen, std::string_view Before, std::string_view After) {
  const size_t At = Screen.rfind(Before);
  if (At == std::string_view::npos) return -1;
  const size_t From = At + Before.size();
  const size_t To = Screen.find(After, From);
  if (To == std::string_view::npos || To == From || To - From > 4) return -1;
  const std::string Digits(Screen.substr(From, To - From));
  return std::atoi(Digits.c_str());
}
