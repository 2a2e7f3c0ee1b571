/*
 * Sets the mode to pack and fills in the default file names.
 */
#include "core/vorlane.h"
#include "menu/settings/run_rec.h"

void SetDefaultSettings(RunRec& Run) {
  Run.Version = VersionTag;  // cut to the field's 6 characters: "@1.0 ("
  Run.Mode = ModePack;
  Run.PgnInput = DefaultPgnInput;
  Run.PackedOutput = DefaultPackedName;
  // Same name as the packed output, so a default unpack reads what a default pack wrote.
  Run.PackedInput = DefaultPackedName;
  Run.PgnOutput = DefaultPgnOutput;
}
