#pragma once
// Whether a game a pack set aside would pack with --strip, so that the run's last line can
// say what --strip would do for the games set aside. Only games set aside are tried, and the
// record for it is made at the first.
#include <string_view>

#include "cli/file_report.h"
#include "core/vorlane.h"

// Games longer than this are not tried, so that the trial's memory stays small beside the
// pass's; nothing is said of what --strip would do for them.
inline constexpr size_t kStripTrialBytes = size_t(8) << 20;

class StripTrial {
 public:
  // Counts the game in Tally.StripPacks or Tally.StripFails, or in neither when not tried.
  void Try(std::string_view GameText, FileTally& Tally);

 private:
  vorlane::GameChecker Packer;
};
