// Temporary stand-in until the settings file lands; delete this file in the commit that adds
// the real settings routines.
#include "settings/settings_file.h"

void SetDefaultSettings(RunRec& Run) {
  Run.Version = "@1.0 (beta)";
  Run.Mode = ModePack;
  Run.PgnInput = DefaultPgnInput;
  Run.PackedOutput = DefaultPackedName;
  Run.PackedInput = DefaultPackedName;
  Run.PgnOutput = DefaultPgnOutput;
}
void SaveSettings(const RunRec&) {}
