#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/file_system.h"
#include "platform/text_file.h"
#include "support/test_files.h"

namespace {

TEST(FileExists, FindsOrdinaryFilesByPatternButNotFoldersOrHiddenFiles) {
  TempDir Dir;
  WriteWholeFile(Dir / "games.pgn", "x");
  WriteWholeFile(Dir / ".hidden", "x");
  std::filesystem::create_directory(Dir / "folder.pgn");
  const struct {
    std::string Name;
    bool Found;
  } Cases[] = {
      {Dir / "games.pgn", true},  {Dir / "g*.pgn", true},  {Dir / "games.pg?", true},
      {Dir / "games", false},     {Dir / ".hidden", false}, {Dir / "folder.pgn", false},
      {Dir / "*.txt", false},     {"", false},
  };
  for (const auto& C : Cases) EXPECT_EQ(FileExists(C.Name), C.Found) << C.Name;
}

TEST(CreateNewFile, CreatesOnlyWhenNoFileExists) {
  TempDir Dir;
  bool CloseFailed = true;
  EXPECT_TRUE(CreateNewFile(Dir / "new", CloseFailed));
  EXPECT_FALSE(CloseFailed);
  EXPECT_EQ(IoResult(), 0);
  WriteWholeFile(Dir / "old", "keep");
  EXPECT_FALSE(CreateNewFile(Dir / "old", CloseFailed));
  EXPECT_NE(IoResult(), 0);
  EXPECT_EQ(ReadWholeFile(Dir / "old"), "keep");
  EXPECT_FALSE(CreateNewFile(Dir / "missing/new", CloseFailed));
  EXPECT_NE(IoResult(), 0);
}

TEST(TempNameBeside, ReservesAFreshNameInTheTargetsFolder) {
  TempDir Dir;
  const mode_t Old = umask(022);
  const std::string A = TempNameBeside(Dir / "trial.vrz");
  umask(Old);
  const std::string B = TempNameBeside(Dir / "trial.vrz");
  ASSERT_FALSE(A.empty());
  EXPECT_NE(A, B);
  EXPECT_EQ(std::filesystem::path(A).parent_path(), std::filesystem::path(Dir.Path));
  struct stat St;
  ASSERT_EQ(stat(A.c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 0777, 0644u);  // what a plain create gives, not private to the owner
  EXPECT_TRUE(RenameFile(A, Dir / "trial.vrz"));
  EXPECT_TRUE(PathExists(Dir / "trial.vrz"));
  EXPECT_TRUE(DeleteFile(B));
  EXPECT_FALSE(DeleteFile(B));
  EXPECT_NE(IoResult(), 0);
  EXPECT_EQ(TempNameBeside(Dir / "missing/trial.vrz"), "");
}

}  // namespace
