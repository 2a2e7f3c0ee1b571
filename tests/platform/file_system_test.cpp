#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "platform/file_system.h"
#include "platform/text_file.h"
#include "support/test_files.h"

namespace {

TEST(FileExists, TestsTheExactNameForARegularFile) {
  TempDir Dir;
  WriteWholeFile(Dir / "games.pgn", "x");
  WriteWholeFile(Dir / ".hidden", "x");
  WriteWholeFile(Dir / "g[1].pgn", "x");
  WriteWholeFile(Dir / "g1.txt", "x");
  std::filesystem::create_directory(Dir / "folder.pgn");
  ASSERT_EQ(mkfifo((Dir / "fifo.pgn").c_str(), 0600), 0);
  std::filesystem::create_symlink("games.pgn", Dir / "link.pgn");
  std::filesystem::create_symlink("gone.pgn", Dir / "dangling.pgn");
  const struct {
    std::string Name;
    bool Found;
  } Cases[] = {
      {Dir / "games.pgn", true},     {Dir / ".hidden", true},      {Dir / "g[1].pgn", true},
      {Dir / "link.pgn", true},      {Dir / "g*.pgn", false},      {Dir / "g?.txt", false},
      {Dir / "g[1].txt", false},     {Dir / "games", false},       {Dir / "folder.pgn", false},
      {Dir / "fifo.pgn", false},     {Dir / "dangling.pgn", false}, {"/dev/null", false},
      {"", false},
  };
  for (const auto& C : Cases) EXPECT_EQ(FileExists(C.Name), C.Found) << C.Name;
}

TEST(SameFile, OneFileUnderAnySpelling) {
  TempDir Dir;
  WriteWholeFile(Dir / "c.pgn", "x");
  WriteWholeFile(Dir / "d.pgn", "x");
  std::filesystem::create_directory(Dir / "sub");
  std::filesystem::create_symlink("c.pgn", Dir / "link.pgn");
  std::filesystem::create_hard_link(Dir / "c.pgn", Dir / "hard.pgn");
  std::filesystem::create_symlink(".", Dir / "here");
  const struct {
    std::string A, B;
    bool Same;
  } Cases[] = {
      {Dir / "c.pgn", Dir / "c.pgn", true},
      {Dir / "c.pgn", Dir / "./c.pgn", true},
      {Dir / "c.pgn", Dir / "sub/../c.pgn", true},
      {Dir / "c.pgn", Dir / "link.pgn", true},
      {Dir / "c.pgn", Dir / "hard.pgn", true},
      {Dir / "c.pgn", Dir / "d.pgn", false},
      {Dir / "c.pgn", Dir / "new.pgn", false},  // only one of them exists
      // Neither exists yet: one path once the folders are resolved.
      {Dir / "new.INI", Dir / "here/./new.INI", true},
      {Dir / "new.INI", Dir / "sub/new.INI", false},
      {Dir / "new.INI", Dir / "missing/../new.INI", false},
      {Dir / "sub", Dir / "sub/.", true},
      {"", "", false},
  };
  for (const auto& C : Cases) EXPECT_EQ(SameFile(C.A, C.B), C.Same) << C.A << " | " << C.B;
}

TEST(PathPresent, SeesDanglingLinksToo) {
  TempDir Dir;
  WriteWholeFile(Dir / "f", "x");
  std::filesystem::create_symlink("gone", Dir / "dangling");
  EXPECT_TRUE(PathPresent(Dir / "f"));
  EXPECT_TRUE(PathPresent(Dir / "dangling"));
  EXPECT_TRUE(PathPresent(Dir.Path));
  EXPECT_FALSE(PathPresent(Dir / "gone"));
  EXPECT_FALSE(PathPresent(""));
}

TEST(CreateNewFile, CreatesOnlyWhenNoFileExists) {
  TempDir Dir;
  int CloseError = -1;
  EXPECT_TRUE(CreateNewFile(Dir / "new", CloseError));
  EXPECT_EQ(CloseError, 0);
  WriteWholeFile(Dir / "old", "keep");
  EXPECT_EQ(CreateNewFile(Dir / "old", CloseError).Error, EEXIST);
  EXPECT_EQ(ReadWholeFile(Dir / "old"), "keep");
  EXPECT_EQ(CreateNewFile(Dir / "missing/new", CloseError).Error, ENOENT);
}

TEST(CreateTempBeside, MakesAFreshFileInTheTargetsFolderOpenForWriting) {
  TempDir Dir;
  const mode_t Old = umask(022);
  std::string A, B;
  const int FdA = CreateTempBeside(Dir / "trial.vrz", A);
  umask(Old);
  const int FdB = CreateTempBeside(Dir / "trial.vrz", B);
  ASSERT_GE(FdA, 0);
  ASSERT_GE(FdB, 0);
  EXPECT_NE(A, B);
  EXPECT_EQ(std::filesystem::path(A).parent_path(), std::filesystem::path(Dir.Path));
  struct stat St;
  ASSERT_EQ(stat(A.c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 0777, 0644u);  // what a plain create gives, not private to the owner
  EXPECT_NE(fcntl(FdA, F_GETFD) & FD_CLOEXEC, 0);
  ASSERT_EQ(write(FdA, "games", 5), 5);
  close(FdA);
  close(FdB);
  EXPECT_TRUE(RenameFile(A, Dir / "trial.vrz"));
  EXPECT_EQ(ReadWholeFile(Dir / "trial.vrz"), "games");
  EXPECT_TRUE(DeleteFile(B));
  EXPECT_EQ(DeleteFile(B).Error, ENOENT);
  std::string C = "old";
  EXPECT_EQ(CreateTempBeside(Dir / "missing/trial.vrz", C), -ENOENT);
  EXPECT_EQ(C, "");
}

// Two runs into one name, or a file the user saved there meanwhile: the name taken first stays.
TEST(RenameIfFree, NeverReplacesAFileThatHasTheName) {
  for (const auto Rename : {&RenameIfFree, &LinkThenRemove}) {
    TempDir Dir;
    WriteWholeFile(Dir / "first", "first");
    WriteWholeFile(Dir / "second", "second");
    EXPECT_TRUE(Rename(Dir / "first", Dir / "out.vrz"));
    EXPECT_EQ(Rename(Dir / "second", Dir / "out.vrz").Error, EEXIST);
    EXPECT_EQ(ReadWholeFile(Dir / "out.vrz"), "first");
    EXPECT_EQ(NamesIn(Dir.Path), (std::set<std::string>{"out.vrz", "second"}));
    std::filesystem::create_symlink("gone", Dir / "dangling");
    // A link is a taken name too.
    EXPECT_EQ(Rename(Dir / "second", Dir / "dangling").Error, EEXIST);
  }
}

TEST(IsSpecialFile, DevicesAndFifosButNoFileOrLink) {
  TempDir Dir;
  WriteWholeFile(Dir / "file", "x");
  ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", Dir / "null-link");
  EXPECT_TRUE(IsSpecialFile("/dev/null"));
  EXPECT_TRUE(IsSpecialFile(Dir / "fifo"));
  EXPECT_FALSE(IsSpecialFile(Dir / "file"));
  EXPECT_FALSE(IsSpecialFile(Dir / "null-link"));  // never written through
  EXPECT_FALSE(IsSpecialFile(Dir.Path));
  EXPECT_FALSE(IsSpecialFile(Dir / "gone"));
  EXPECT_EQ(FolderError(Dir.Path), 0);
  EXPECT_EQ(FolderError(Dir / "file"), ENOTDIR);
  EXPECT_EQ(FolderError(Dir / "gone"), ENOENT);
}

}  // namespace
