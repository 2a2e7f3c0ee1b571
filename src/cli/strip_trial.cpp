#include "cli/strip_trial.h"

#include "core/packer/any_pgn_game.h"

void StripTrial::Try(std::string_view GameText, FileTally& Tally) {
  if (GameText.size() > kStripTrialBytes) return;
  if (!Work) {
    Work = std::make_unique<PackWorkRec>();
    InitPackWorkRec(*Work);
  }
  GameRec Packed;
  GameRejectRec Why;
  ++(PackGameText(GameText, 1, true, *Work, Packed, Why) ? Tally.StripPacks : Tally.StripFails);
}
