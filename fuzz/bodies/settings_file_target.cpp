#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "menu/settings/settings_file.h"
#include "settings_checks.h"

void FuzzSettingsFile(std::string_view Input) {
  EnterScratchFolder();

  // The bytes as the settings file.
  WriteScratchFile(IniFileName, Input);
  RunRec Loaded = {};
  bool Ok = false;
  const EndedRun Load = RunEnding("", nullptr, [&] { Ok = LoadSettings(Loaded); });
  if (Load.Ended) PropertyFailed("loading a settings file ended the program");
  if (Ok) {
    CheckAcceptedRecord(Loaded, "LoadSettings");
    CleanRunRec(Loaded);
    CheckSavedRecordLoadsBack(Loaded);
  }

  // The bytes as a settings line, up to the first NUL.
  const std::string Line(Input.substr(0, std::min(Input.find('\0'), Input.size())));
  if (Line.size() >= 6) {
    RunRec Decoded = {};
    if (DecodeIniLine(Line.c_str(), Decoded, RunRecSize)) CheckAcceptedRecord(Decoded, "DecodeIniLine");
  }

  // The bytes as a record image, such as the menu cleans before it saves.
  RunRec Image = {};
  std::memcpy(&Image, Input.data(), std::min(Input.size(), RunRecSize));
  CleanRunRec(Image);
  CheckAcceptedRecord(Image, "CleanRunRec");
  CheckSavedRecordLoadsBack(Image);
}
