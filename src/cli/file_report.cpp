#include "cli/file_report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/cli_messages.h"
#include "cli/output_target.h"
#include "cli/progress_meter.h"
#include "core/vorlane.h"

namespace {
// Wide enough for a 4000-game file's sizes with room to spare; wider values push the row out.
constexpr int kCountWidth = 8;
constexpr int kSizeWidth = 13;

std::string Row(const std::string& Games, const std::string& Packed, const std::string& Pgn,
                const std::string& Ratio, std::string_view Name) {
  char Buf[96];
  std::snprintf(Buf, sizeof Buf, "%*s %*s %*s %7s  ", kCountWidth, Games.c_str(), kSizeWidth,
                Packed.c_str(), kSizeWidth, Pgn.c_str(), Ratio.c_str());
  return Buf + std::string(Name) + '\n';
}

}  // namespace

std::string ShownFileName(std::string_view Name) {
  return Name == StandardStreamName ? "standard input" : std::string(Name);
}

std::string RatioText(uint64_t PackedBytes, uint64_t PgnBytes, int32_t Games) {
  if (Games == 0 || PgnBytes == 0) return "---";
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%.1f%%", 100.0 * double(PackedBytes) / double(PgnBytes));
  return Buf;
}

namespace {

// "1200 games, 2345678 -> 789012 bytes, 0.420 s, 5.3 MiB/s, 33.6%": In is what was read.
std::string TallyText(const FileTally& T, bool Packing) {
  const uint64_t In = Packing ? T.PgnBytes : T.PackedBytes;
  const uint64_t Out = Packing ? T.PackedBytes : T.PgnBytes;
  char Aside[48] = "";
  if (T.Rejects > 0) std::snprintf(Aside, sizeof Aside, " (%d set aside)", int(T.Rejects));
  char Buf[208];
  std::snprintf(Buf, sizeof Buf, "%d games%s, %llu -> %llu bytes, %.3f s, %s, %s", int(T.Games),
                Aside, static_cast<unsigned long long>(In), static_cast<unsigned long long>(Out),
                T.Seconds, RateText(In, T.Seconds).c_str(),
                RatioText(T.PackedBytes, T.PgnBytes, T.Games).c_str());
  return Buf;
}

const char* DoneWord(Operation Op) {
  switch (Op) {
    case Operation::Pack:
      return "packed";
    case Operation::Unpack:
      return "unpacked";
    case Operation::Test:
      return "tested";
    case Operation::List:
      return "listed";
  }
  return "";
}

std::string Counted(int64_t N, const char* One, const char* Many) {
  return std::to_string(N) + " " + (N == 1 ? One : Many);
}

// What --strip would do for the games set aside, as far as they were tried.
std::string StripAdvice(const FileTally& T) {
  const bool One = T.Rejects == 1;
  if (T.StripPacks == T.Rejects)
    return One ? "; --strip packs it, without its comments, variations and glyphs"
               : "; --strip packs them, without their comments, variations and glyphs";
  if (T.StripPacks > 0)
    return "; --strip packs " + std::to_string(T.StripPacks) +
           " of them, without their comments, variations and glyphs";
  if (T.StripFails == T.Rejects)
    return One ? "; it does not pack with --strip either"
               : "; they do not pack with --strip either";
  return {};
}
}  // namespace

std::string SummaryLine(std::string_view Name, const FileTally& T, bool Packing) {
  return std::string(ProgramName) + ": " + PrintableText(ShownFileName(Name)) + ": " +
         TallyText(T, Packing) + "\n";
}

std::string TotalLine(Operation Op, int Done, int Failed, const FileTally& Total) {
  std::string Line =
      std::string(ProgramName) + ": " + Counted(Done, "file", "files") + " " + DoneWord(Op);
  if (Failed > 0) Line += ", " + std::to_string(Failed) + " failed";
  return Line + ": " + TallyText(Total, Op == Operation::Pack) + "\n";
}

std::string SetAsideLine(const FileTally& Total, const std::vector<std::string>& Files,
                         bool Strip) {
  std::string Line =
      std::string(ProgramName) + ": " + Counted(Total.Rejects, "game", "games") + " set aside in ";
  if (Files.size() == 1)
    Line += PrintableText(Files[0]);
  else if (Files.size() == 2)
    Line += PrintableText(Files[0]) + " and " + PrintableText(Files[1]);
  else
    Line += std::to_string(Files.size()) + " rejects files";
  if (!Strip) Line += StripAdvice(Total);
  return Line + "\n";
}

std::string ListHeader() { return Row("games", "packed", "unpacked", "ratio", "name"); }

std::string ListRow(std::string_view Name, const FileTally& T) {
  return Row(std::to_string(T.Games), std::to_string(T.PackedBytes), std::to_string(T.PgnBytes),
             RatioText(T.PackedBytes, T.PgnBytes, T.Games), PrintableText(ShownFileName(Name)));
}

std::string ListTotalRow(const FileTally& T) {
  return Row(std::to_string(T.Games), std::to_string(T.PackedBytes), std::to_string(T.PgnBytes),
             RatioText(T.PackedBytes, T.PgnBytes, T.Games), "(total)");
}

std::string PassEndLine(std::string_view Input, std::string_view Output, const PassEnd& End) {
  const std::string In = ShownFileName(Input);
  switch (End.Outcome) {
    case PassOutcome::Done:
      return "";
    case PassOutcome::Refused:
      return InputErrorLine(In, uint32_t(End.LineNo), RefusalWords(End), End.Line);
    case PassOutcome::Damaged:
      return FileErrorLine(In, DamageMessage(End));
    case PassOutcome::NotPacked:
      return FileErrorLine(In, NotPackedMessage);
    case PassOutcome::ReadFailed:
      return FileErrorLine(In, std::strerror(End.SysError));
    case PassOutcome::WriteFailed:
      // A reader that stopped early (`| head`) closed the pipe, as it meant to: no message,
      // though the exit code still says the output did not end whole.
      if (End.SysError == EPIPE) return "";
      return FileErrorLine(Output, std::strerror(End.SysError));
  }
  return "";
}

std::string LayoutMissesMessage() {
  // The pass counts a game once for its edits and once for a rule it could not carry, so
  // the message gives no number.
  return "some games will come back as the same games, not byte for byte: their layout does "
         "not fit";
}
