// Every kept fuzz input through its target's body, built with the ordinary compiler: the inputs
// that reached new paths, and those that once showed a fault, keep running clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

class FuzzReplay : public testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { RemoveScratchFolder(); }
};

TEST_P(FuzzReplay, KeptInputsRunClean) {
  const FuzzBody Body = FindFuzzBody(GetParam());
  ASSERT_NE(Body, nullptr);
  const fs::path Folder = fs::path(VORLANE_SOURCE_DIR) / "fuzz" / "corpus" / GetParam();
  ASSERT_TRUE(fs::is_directory(Folder)) << Folder;
  std::vector<fs::path> Inputs;
  for (const auto& Entry : fs::directory_iterator(Folder)) Inputs.push_back(Entry.path());
  std::sort(Inputs.begin(), Inputs.end());
  EXPECT_FALSE(Inputs.empty()) << "no kept inputs in " << Folder;
  for (const fs::path& Input : Inputs) {
    // A failed property aborts the process: the last name shown is the input that failed.
    std::fprintf(stderr, "replaying %s\n", Input.c_str());
    Body(ReadWholeFile(Input.string()));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         testing::Values("pack_pass", "unpack_pass", "settings_file", "menu_input",
                                         "round_trip", "any_pgn", "annotation_tag", "clean_lines", "strict_read",
                                         "input_kind", "pack_stream", "any_pgn_round_trip",
                                         "compressed_input",
                                         "archive_index", "archive_read",
                                         "query_condition", "public_reader"),
                         [](const testing::TestParamInfo<const char*>& Info) { return std::string(Info.param); });
