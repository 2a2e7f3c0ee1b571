#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "packed_file_check.h"
#include "pass_runs.h"

namespace {
std::string Ending(const PassRun& Pass) {
  return " (exit code " + std::to_string(Pass.End.ExitCode) + ", screen:\n" + Pass.Screen + ")";
}
}  // namespace

void FuzzRoundTrip(std::string_view Input) {
  EnterScratchFolder();
  WriteScratchFile("in.pgn", Input);
  const PassRun First = RunPackPass("in.pgn", "first.vrz");
  if (First.End.Ended) return;  // not a collection the pack pass takes
  const int Games = ReportedGames(First.Screen, " written with ", " games");

  // Nothing is typed: any question or error screen of the unpack pass fails the property.
  const PassRun Unpack = RunUnpackPass("first.vrz", "out.pgn", "");
  if (Unpack.End.Ended) PropertyFailed("a packed file that the pack pass wrote does not unpack" + Ending(Unpack));
  if (ReportedGames(Unpack.Screen, " created with ", " games") != Games) {
    PropertyFailed("the unpack pass gave another game count" + Ending(Unpack));
  }

  const PassRun Second = RunPackPass("out.pgn", "second.vrz");
  if (Second.End.Ended) PropertyFailed("the unpacked games do not pack again" + Ending(Second));
  std::string FirstBytes, SecondBytes;
  ReadScratchFile("first.vrz", FirstBytes);
  ReadScratchFile("second.vrz", SecondBytes);
  if (FirstBytes != SecondBytes) PropertyFailed("the unpacked games pack to other bytes");
}
