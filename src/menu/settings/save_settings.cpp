#include <cstring>
#include <string>
#include <string_view>

#include "platform/replacement_file.h"
#include "platform/text_file.h"
#include "menu/settings/settings_file.h"

namespace {

// True when the settings file holds exactly Text. Rewriting a file empties it first, which
// costs more than the whole pass over a short game; a file that would come out the same is
// left as it is.
bool IniFileHolds(std::string_view Text) {
  TextFile F;
  if (!OpenForReading(F, IniFileName)) return false;
  while (F.End <= Text.size() && FillBuffer(F)) {
  }
  const bool Same = F.AtEnd && F.End == Text.size() &&
                    std::memcmp(F.Buf.get(), Text.data(), Text.size()) == 0;
  CloseFile(F);
  return Same;
}

}  // namespace

void SaveSettings(const RunRec& Run) {
  unsigned char Image[RunRecSize];
  std::memcpy(Image, &Run, RunRecSize);
  const char* Line = EncodeIniLine(Image, RunRecSize);
  if (!Line) return;  // no free marker value: the old file stays as it is

  const std::string Text = std::string(Line) + "\r\n";
  if (IniFileHolds(Text)) return;
  // Written under a new name and renamed into place: a settings file that is a link is
  // replaced, never written through, and a failed write leaves the old line.
  TextFile F;
  // The settings file's failures are not reported.
  std::string Temp;
  if (OpenReplacement(F, IniFileName, Temp)) {
    const bool Whole = bool(WriteBytes(F, Text.data(), Text.size()));
    FinishReplacement(F, Temp, IniFileName, Whole);
  }
}
