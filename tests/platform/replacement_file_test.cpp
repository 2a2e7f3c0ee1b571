#include "platform/replacement_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/process_end.h"
#include "platform/text_file.h"
#include "support/test_files.h"

namespace {

// The temporary file is written through the descriptor that made it: a link put in its
// place while the pass runs (by anyone who may rename files in the folder) is never written
// through, and what the link names keeps its bytes.
TEST(OpenReplacement, WritesTheFileItMadeNotWhatItsNameLaterNames) {
  TempDir Dir;
  WriteWholeFile(Dir / "other.txt", "keep");
  TextFile F;
  std::string Temp;
  ASSERT_TRUE(OpenReplacement(F, Dir / "trial.vrz", Temp));
  ASSERT_FALSE(Temp.empty());
  std::filesystem::rename(Temp, Dir / "moved");
  std::filesystem::create_symlink(Dir / "other.txt", Temp);
  ASSERT_TRUE(WriteBytes(F, "games\r\n", 7));
  EXPECT_TRUE(CloseFile(F));
  EXPECT_EQ(ReadWholeFile(Dir / "other.txt"), "keep");
  EXPECT_EQ(ReadWholeFile(Dir / "moved"), "games\r\n");
  ClearPendingTempFile(Temp);
}

TEST(FinishReplacement, RenamesAWholeFileAndRemovesAnUnfinishedOne) {
  for (const bool Whole : {true, false}) {
    SCOPED_TRACE(Whole);
    TempDir Dir;
    WriteWholeFile(Dir / "trial.vrz", "old");
    TextFile F;
    std::string Temp;
    ASSERT_TRUE(OpenReplacement(F, Dir / "trial.vrz", Temp));
    ASSERT_TRUE(WriteBytes(F, "new", 3));
    EXPECT_TRUE(FinishReplacement(F, Temp, Dir / "trial.vrz", Whole));
    EXPECT_EQ(ReadWholeFile(Dir / "trial.vrz"), Whole ? "new" : "old");
    EXPECT_FALSE(std::filesystem::exists(Temp));
  }
}

}  // namespace
