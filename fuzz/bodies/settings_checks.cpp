#include "settings_checks.h"

#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "menu/settings/settings_file.h"

namespace {
template <int Cap>
bool Fits(const ShortStr<Cap>& S) {
  return S.Len <= Cap;
}

bool SameRecord(const RunRec& A, const RunRec& B) { return std::memcmp(&A, &B, sizeof A) == 0; }
}  // namespace

void CheckAcceptedRecord(const RunRec& Run, const char* Where) {
  if (!Fits(Run.Version) || !Fits(Run.PgnInput) || !Fits(Run.PackedOutput) || !Fits(Run.PackedInput) ||
      !Fits(Run.PgnOutput)) {
    PropertyFailed(std::string(Where) + " accepted a text longer than its field");
  }
  for (const uint8_t M : Run.Marks) {
    if (M != 0) PropertyFailed(std::string(Where) + " left a marker slot set");
  }
  if (Run.EndMark != 0) PropertyFailed(std::string(Where) + " left the end mark set");
}

void CheckSavedRecordLoadsBack(const RunRec& Cleaned) {
  unsigned char Image[RunRecSize];
  std::memcpy(Image, &Cleaned, RunRecSize);
  const char* Line = EncodeIniLine(Image, RunRecSize);
  if (!Line) return;  // no free marker: nothing is saved
  const std::string Encoded(Line);
  if (Encoded.size() > RunRecSize - 1) PropertyFailed("an encoded settings line is longer than a record");
  bool UnusedSlot = false;
  for (size_t Slot = 0; Slot < 6; ++Slot) UnusedSlot = UnusedSlot || Image[Slot] == 255;
  if (UnusedSlot && Encoded.find('\xff', 6) != std::string::npos) return;

  RunRec Decoded = {};
  if (!DecodeIniLine(Encoded.c_str(), Decoded, RunRecSize) || !SameRecord(Decoded, Cleaned)) {
    PropertyFailed("a cleaned record does not decode back from its encoded line");
  }

  const EndedRun Save = RunEnding("", nullptr, [&] { SaveSettings(Cleaned); });
  if (Save.Ended) PropertyFailed("saving the settings ended the program");
  if (Encoded.find("\r\n") != std::string::npos || Encoded.find("@1.0 (") == std::string::npos) return;
  RunRec Loaded = {};
  bool Ok = false;
  const EndedRun Load = RunEnding("", nullptr, [&] { Ok = LoadSettings(Loaded); });
  if (Load.Ended) PropertyFailed("loading the settings ended the program");
  if (!Ok || !SameRecord(Loaded, Cleaned)) PropertyFailed("saved settings do not load back");
}
