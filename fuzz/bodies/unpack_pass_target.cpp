#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "packed_file_check.h"
#include "pass_runs.h"

void FuzzUnpackPass(std::string_view Input) {
  EnterScratchFolder();
  WriteScratchFile("in.vrz", Input);
  // Yes to the version question (no for inputs of odd length, which ends the program), then
  // Enter alone on a terminating-error screen; a fatal error without the question takes the
  // answer as typed text and opens the error window. No more is ever asked.
  const PassRun Pass = RunUnpackPass("in.vrz", "out.pgn", Input.size() % 2 ? "n\n\n" : "y\n\n");
  if (Pass.End.Ended) {
    if (Pass.End.ExitCode != 0 && Pass.End.ExitCode != 999) {
      PropertyFailed("the unpack pass ended with " + std::to_string(Pass.End.ExitCode));
    }
    return;
  }
  if (ReportedGames(Pass.Screen, " created with ", " games") < 0) PropertyFailed("the unpack pass reported no game count");
  std::string Pgn;
  if (!ReadScratchFile("out.pgn", Pgn) || Pgn.compare(0, 2, "\r\n") != 0) {
    PropertyFailed("the PGN output does not begin with its empty line");
  }
}
