#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "pack_fixture.h"

namespace {

struct CorpusCase {
  std::string File;
  std::string Expected;  // the last column of the corpus README
};

// The rows of the corpus README's table: file and what the pack pass makes of it.
std::vector<CorpusCase> CorpusCases() {
  std::ifstream In(CorpusFile("README.md"));
  std::vector<CorpusCase> Cases;
  std::string Line;
  while (std::getline(In, Line)) {
    if (Line.rfind("| ", 0) != 0 || Line.find(".pgn") == std::string::npos) continue;
    std::vector<std::string> Cells;
    std::stringstream S(Line.substr(1));
    std::string Cell;
    while (std::getline(S, Cell, '|')) Cells.push_back(Cell.substr(1, Cell.size() - 2));
    if (Cells.size() >= 7) Cases.push_back({Cells.front(), Cells.back()});
  }
  return Cases;
}

// Runs the pass over each corpus file as trial.txt and checks the report or the error screen.
TEST(PackCorpus, EveryFileGivesWhatTheCorpusSays) {
  REQUIRE_CORPUS();
  const std::vector<CorpusCase> Cases = CorpusCases();
  ASSERT_GE(Cases.size(), 40u);
  const std::string ErrorHead = "input error at line ";
  for (const CorpusCase& C : Cases) {
    const PackOutcome O = RunPack(ReadWholeFile(CorpusFile(C.File)));
    EXPECT_EQ(O.ExitCode, 0) << C.File;
    const size_t Digits = C.Expected.find_first_not_of("0123456789");
    if (Digits > 0 && Digits != std::string::npos && C.Expected.substr(Digits, 6) == " games") {
      const std::string Count = C.Expected.substr(0, Digits);
      const int N = std::stoi(Count);
      // A file of exactly 4000 games reaches the maximum too; the report counts them all.
      if (C.Expected.find("stops at the 4000 maximum") != std::string::npos) {
        EXPECT_EQ(O.Screen, MaximumScreen()) << C.File;
      }
      const std::string Report = " RovURU file trial.vrz written with " + Count + " games\n" + DoneTail;
      EXPECT_TRUE(O.Screen.ends_with("\n\n" + Report)) << C.File << "\n" << O.Screen;
      EXPECT_EQ(O.Screen.find("Terminating"), std::string::npos) << C.File;
      ASSERT_TRUE(O.Packed) << C.File;
      size_t Lines = 0;
      for (size_t P = O.Packed->find("\r\n"); P != std::string::npos; P = O.Packed->find("\r\n", P + 2)) ++Lines;
      EXPECT_EQ(Lines, size_t(2 * N + 1)) << C.File;
      EXPECT_EQ(O.Packed->substr(0, VersionLine.size()), VersionLine) << C.File;
    } else if (C.Expected.starts_with(ErrorHead) && C.Expected.find(": ") != std::string::npos) {
      const size_t Colon = C.Expected.find(": ");
      const std::string LineNo = C.Expected.substr(ErrorHead.size(), Colon - ErrorHead.size());
      const std::string Head = " Terminating error: " + C.Expected.substr(Colon + 2) +
                               "\n From input line number: " + LineNo + "\n Data shown on following line:\n\n ";
      EXPECT_NE(O.Screen.find(Head), std::string::npos) << C.File << "\n" << O.Screen;
      EXPECT_EQ(O.Packed, std::nullopt) << C.File;
    } else if (C.File.starts_with("engine/")) {
      // These rows describe the file, not an outcome: the pass must still end on its own
      // report or its input-error screen, never on a crash or a half-written file.
      const bool Written = O.Screen.find(" file trial.vrz written with ") != std::string::npos;
      const bool Refused = O.Screen.find(" Terminating error: ") != std::string::npos;
      EXPECT_TRUE(Written != Refused) << C.File << "\n" << O.Screen;
      EXPECT_EQ(O.Packed.has_value(), Written) << C.File;
    } else {
      ADD_FAILURE() << "unknown expectation for " << C.File << ": " << C.Expected;
    }
  }
}

}  // namespace
