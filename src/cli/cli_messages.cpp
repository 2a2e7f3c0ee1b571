#include "cli/cli_messages.h"

#include "core/vorlane.h"

namespace {
constexpr std::string_view kCutMark = "...";
}

std::string ShownLine(std::string_view Line) {
  const std::string Whole = PrintableText(Line);
  if (Whole.size() <= kShownLineWidth) return Whole;
  std::string Out;
  for (const char Ch : Line) {
    const std::string One = PrintableText(std::string_view(&Ch, 1));
    if (Out.size() + One.size() + kCutMark.size() > kShownLineWidth) break;
    Out += One;
  }
  return Out += kCutMark;
}

std::string InputErrorLine(std::string_view FileName, uint32_t LineNo, std::string_view Message,
                           std::string_view Line) {
  std::string Out = std::string(ProgramName) + ": " + PrintableText(FileName) + ":" +
                    std::to_string(LineNo) + ": " + PrintableText(Message);
  if (!Line.empty()) Out += ": " + ShownLine(Line);
  return Out += '\n';
}

std::string FileErrorLine(std::string_view FileName, std::string_view Message) {
  return std::string(ProgramName) + ": " + PrintableText(FileName) + ": " + PrintableText(Message) +
         '\n';
}

std::string ProgramErrorLine(std::string_view Message) {
  return std::string(ProgramName) + ": " + std::string(Message) + '\n';
}

std::string UsageErrorLines(std::string_view Message) {
  return ProgramErrorLine(Message) + "Try '" + std::string(ProgramName) +
         " --help' for more information.\n";
}

std::string VolumeListLine(uint32_t Volume, uint64_t FirstGame, uint32_t Games,
                           uint32_t PackedBytes, uint32_t StoredBytes) {
  return "  volume " + std::to_string(Volume) + ": first game " + std::to_string(FirstGame) +
         ", " + std::to_string(Games) + " games, " + std::to_string(PackedBytes) +
         " bytes packed, " + std::to_string(StoredBytes) + " bytes stored\n";
}

std::string VolumeTooLargeMessage(int Volume) {
  return "volume " + std::to_string(Volume) + ": too large for an archive; use --plain";
}

std::string VolumeNotCompressedMessage(int Volume) {
  return "volume " + std::to_string(Volume) + ": cannot be compressed: out of memory";
}
