/*
 * Checks what the pack pass does to the files in its folder when the input is missing, when an
 * older packed file is replaced and when the output cannot be written. Simple cases use RunPack;
 * those needing a folder or set permissions prepare a TempDir and start the program themselves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "pack_fixture.h"

namespace {

TEST(PackFiles, MissingInputTouchesNoPackedFile) {
  const std::string Screen = "\n Could not find trial.txt\n" + DoneTail;
  const PackOutcome Fresh = RunPack(std::nullopt);
  EXPECT_EQ(Fresh.ExitCode, 1) << "a run that did not pack must not end like one that did";
  EXPECT_EQ(Fresh.Screen, Screen);
  EXPECT_EQ(Fresh.Packed, std::nullopt);
  EXPECT_TRUE(Fresh.Files.empty());

  const PackOutcome Old = RunPack(std::nullopt, "old\r\n");
  EXPECT_EQ(Old.Screen, Screen);
  EXPECT_EQ(Old.ExitCode, 1);
  EXPECT_EQ(Old.Packed, "old\r\n");
  EXPECT_EQ(Old.Files, std::set<std::string>{"trial.vrz"});
}

TEST(PackFiles, PackedFileReplacesAnOldOneWholeAndLeavesNoTemporaryFile) {
  // The old file is far longer than the new one, so writing over it in place without truncating
  // would leave a tail of 'o' bytes.
  const PackOutcome O = RunPack(Games(3), std::string(100000, 'o'));
  EXPECT_EQ(O.Screen, PackedScreen(3));
  EXPECT_EQ(O.Packed, PackedGames(3));
  EXPECT_EQ(O.Files, (std::set<std::string>{"trial.txt", "trial.vrz"}));
}

TEST(PackFiles, OutputThatCannotBeWrittenGivesNoReport) {
  // A folder where the packed file should go: the finished file cannot be put in its place.
  TempDir Dir;
  WriteWholeFile(Dir / "trial.txt", Games(3));
  std::filesystem::create_directory(Dir / "trial.vrz");
  WriteWholeFile(Dir / "trial.vrz/inside", "kept");
  const ProgramRun Run = RunVorlane(Dir.Path, "\n\n");
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(AfterMenu(Run.Out), "\n\n Could not write to trial.vrz\n" + DoneTail);
  EXPECT_EQ(ReadWholeFile(Dir / "trial.vrz/inside"), "kept");
  std::set<std::string> Names = NamesIn(Dir.Path);
  // The settings file is not part of this check; what remains must show no temporary file.
  Names.erase("Vorlane.INI");
  EXPECT_EQ(Names, (std::set<std::string>{"trial.txt", "trial.vrz"}));
}

}  // namespace

TEST(PackFiles, ReplacedPackedFileKeepsItsPermissionsANewOneGetsTheUsual) {
  namespace fs = std::filesystem;
  // The mask belongs to the whole process and is inherited by the program it starts, so it is
  // fixed here and put back at the end. A new file then gets 0666 without 022, which is 0644.
  const mode_t Mask = umask(022);
  // -1 stands for no earlier packed file.
  for (const int Mode : {0600, 0640, -1}) {
    TempDir Dir;
    WriteWholeFile(Dir / "trial.txt", Games(3));
    if (Mode >= 0) {
      WriteWholeFile(Dir / "trial.vrz", "old");
      fs::permissions(Dir / "trial.vrz", fs::perms(Mode));
    }
    EXPECT_EQ(AfterMenu(RunVorlane(Dir.Path, "\n\n").Out), PackedScreen(3));
    EXPECT_EQ(fs::status(Dir / "trial.vrz").permissions(), fs::perms(Mode >= 0 ? Mode : 0644))
        << Mode;
  }
  umask(Mask);
}
