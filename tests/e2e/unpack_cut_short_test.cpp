// A packed file cut at any byte: the whole games before the cut are written and put in place
// over an older output, and the run ends on the cut-short message, unless the cut falls where
// a game ends (the file is then a whole file of fewer games). A cut inside the version line
// leaves the older output as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pack_fixture.h"

namespace {

const char UnpackTyping[] = "1 u\n\n\n";
const std::string OldOutput = "older games\r\n";

struct Unpacked {
  std::string Screen;
  int ExitCode = -1;
  std::string Output;  // trialout.txt
};

Unpacked Unpack(const std::string& Packed) {
  TempDir Dir;
  WriteWholeFile(Dir / "trial.vrz", Packed);
  WriteWholeFile(Dir / "trialout.txt", OldOutput);
  const ProgramRun Run = RunVorlane(Dir.Path, UnpackTyping);
  Unpacked U{AfterMenu(Run.Out), Run.ExitCode, ReadWholeFile(Dir / "trialout.txt")};
  for (const auto& E : std::filesystem::directory_iterator(Dir.Path)) {
    const std::string Name = E.path().filename().string();
    EXPECT_TRUE(Name == "trial.vrz" || Name == "trialout.txt" || Name == "Vorlane.INI") << Name;
  }
  return U;
}

std::string CreatedScreen(int Games) {
  return Dots(Games) + "\n\n File trialout.txt created with " + std::to_string(Games) +
         " games\n" + DoneTail;
}

std::string CutShortScreen(int Games) {
  return Dots(Games) +
         "\nTerminating Error: input cut short since it was created\nPress Enter to Halt...";
}

TEST(UnpackCutShort, EveryCutPointWritesTheWholeGamesBeforeIt) {
  const int GameCount = 52;  // past the first dot
  const PackOutcome Pack = RunPack(Games(GameCount));
  ASSERT_TRUE(Pack.Packed) << Pack.Screen;
  const std::string& File = *Pack.Packed;

  // Where each whole game ends: after the version line, then after every second line.
  std::map<size_t, int> GameEnds;
  size_t At = File.find("\r\n") + 2;
  GameEnds[At] = 0;
  for (int G = 1; G <= GameCount; ++G) {
    At = File.find("\r\n", File.find("\r\n", At) + 2) + 2;
    GameEnds[At] = G;
  }
  ASSERT_EQ(At, File.size());

  std::map<int, std::string> PgnOf;  // the output of a whole file of G games
  int Whole = -1;                    // whole games before the cut
  for (size_t Cut = 1; Cut < File.size(); ++Cut) {
    SCOPED_TRACE("cut at " + std::to_string(Cut));
    const Unpacked U = Unpack(File.substr(0, Cut));
    EXPECT_EQ(U.ExitCode, 0);
    if (const auto End = GameEnds.find(Cut); End != GameEnds.end()) {
      Whole = End->second;
      ASSERT_EQ(U.Screen, CreatedScreen(Whole));
      PgnOf[Whole] = U.Output;
    } else if (Whole < 0) {
      ASSERT_EQ(U.Screen, CutShortScreen(0));
      ASSERT_EQ(U.Output, OldOutput);
    } else {
      ASSERT_EQ(U.Screen, CutShortScreen(Whole));
      ASSERT_EQ(U.Output, PgnOf[Whole]);
    }
  }
  // The whole games written are the games of the whole file, byte for byte.
  const std::string Full = Unpack(File).Output;
  for (const auto& [G, Pgn] : PgnOf) EXPECT_EQ(Full.substr(0, Pgn.size()), Pgn) << G;
  EXPECT_EQ(PgnOf[2].find("[Round \"3\"]"), std::string::npos);
  EXPECT_NE(PgnOf[2].find("[Round \"2\"]"), std::string::npos);
}

}  // namespace
