/*
 * Both kinds of pass go through RunPass, which fills a settings record, names the two files and
 * starts the pass inside RunEnding. An ending in the middle of the pass therefore comes back as a
 * value, next to the screen text.
 */
#include "pass_runs.h"

#include <memory>

#include "menu/run/menu_unpack_run.h"
#include "menu/run/menu_pack_run.h"
#include "menu/settings/run_rec.h"

namespace {
// Fresh records for every run, zero-filled as the driver allocates them.
PassRun RunPass(bool Pack, const std::string& From, const std::string& To, const std::string& Typed) {
  auto Run = std::make_unique<RunRec>();
  // The defaults go in first, so that the mode and file names set below stand.
  SetDefaultSettings(*Run);
  PassRun Pass;
  if (Pack) {
    auto Work = std::make_unique<vorlane::PackWork>();
    Run->Mode = ModePack;
    Run->PgnInput = From;
    Run->PackedOutput = To;
    Pass.End = RunEnding(Typed, &Pass.Screen, [&] { PackRun(*Work, *Run); });
  } else {
    auto Work = std::make_unique<vorlane::UnpackWork>();
    Run->Mode = ModeUnpack;
    Run->PackedInput = From;
    Run->PgnOutput = To;
    Pass.End = RunEnding(Typed, &Pass.Screen, [&] { UnpackRun(*Work, *Run); });
  }
  return Pass;
}
}  // namespace

// A pack pass asks nothing; its error screens wait for Enter.
PassRun RunPackPass(const std::string& PgnInput, const std::string& PackedOutput) {
  return RunPass(true, PgnInput, PackedOutput, "\n");
}

PassRun RunUnpackPass(const std::string& PackedInput, const std::string& PgnOutput,
                      const std::string& Typed) {
  // Typed may be empty: a question then finds no answer waiting.
  return RunPass(false, PackedInput, PgnOutput, Typed);
}
