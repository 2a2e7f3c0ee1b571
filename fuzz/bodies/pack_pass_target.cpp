#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "pass_runs.h"
#include "packed_file_check.h"

void FuzzPackPass(std::string_view Input) {
  EnterScratchFolder();
  WriteScratchFile("in.pgn", Input);
  const PassRun Pass = RunPackPass("in.pgn", "out.vrz");
  const std::vector<std::string> Files = ScratchFileNames();
  if (Pass.End.Ended) {
    // Bad data ends on an error screen, acknowledged with Enter, before anything is written.
    if (Pass.End.ExitCode != 0) PropertyFailed("the pack pass ended with " + std::to_string(Pass.End.ExitCode));
    if (Files != std::vector<std::string>{"in.pgn"}) PropertyFailed("a pack pass that ended left files behind");
    return;
  }
  if (Files != std::vector<std::string>{"in.pgn", "out.vrz"}) {
    PropertyFailed("a pack pass that returned left other files than its packed file");
  }
  const int Games = ReportedGames(Pass.Screen, " written with ", " games");
  if (Games < 0) PropertyFailed("the pack pass reported no game count");
  std::string Packed;
  ReadScratchFile("out.vrz", Packed);
  const std::string Fault = PackedFileFault(Packed, Games);
  if (!Fault.empty()) PropertyFailed("packed file: " + Fault);
}
