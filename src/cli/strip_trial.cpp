#include "cli/strip_trial.h"

void StripTrial::Try(std::string_view GameText, FileTally& Tally) {
  if (GameText.size() > kStripTrialBytes) return;
  ++(Packer.Packs(GameText, true) ? Tally.StripPacks : Tally.StripFails);
}
