// The faults the fuzz targets found, each as the smallest input that showed it, through the
// same pass runs as the targets.
#include <gtest/gtest.h>

#include <string>

#include "fuzz_support.h"
#include "pass_runs.h"

namespace {

struct RoundTrip {
  bool Packed = false;     // the pack pass took the input
  std::string PackScreen;  // when it did not
  bool Unpacked = false;
  std::string UnpackScreen;
  bool Repacked = false;
  bool SameBytes = false;
};

RoundTrip PackUnpackPack(const std::string& Pgn) {
  RoundTrip R;
  EnterScratchFolder();
  WriteScratchFile("in.pgn", Pgn);
  const PassRun First = RunPackPass("in.pgn", "first.vrz");
  R.Packed = !First.End.Ended;
  R.PackScreen = First.Screen;
  if (!R.Packed) return R;
  const PassRun Unpack = RunUnpackPass("first.vrz", "out.pgn", "");
  R.Unpacked = !Unpack.End.Ended;
  R.UnpackScreen = Unpack.Screen;
  if (!R.Unpacked) return R;
  R.Repacked = !RunPackPass("out.pgn", "second.vrz").End.Ended;
  std::string A, B;
  R.SameBytes = R.Repacked && ReadScratchFile("first.vrz", A) && ReadScratchFile("second.vrz", B) && A == B;
  return R;
}

class FuzzFindings : public testing::Test {
 protected:
  void TearDown() override { RemoveScratchFolder(); }
};

// The unpacker stops on a tag text under 10 characters, so the pack pass refuses such a section
// instead of writing a file that loses the game on unpacking; 10 characters pack and come back.
TEST_F(FuzzFindings, TagSectionTooShortToUnpackIsRefusedWhenPacking) {
  const struct {
    std::string Tags;
    bool Packs;
  } Cases[] = {
      {"[", false},
      {"[Eve", false},
      {"[A \"bc\"]", false},       // 8 characters and the space the unpacker adds
      {"[A \"bcd\"]", true},       // 10
      {"[A\n[B \"c\"]", true},     // two lines: "[A " and "[B "c"] "
  };
  for (const auto& C : Cases) {
    const RoundTrip R = PackUnpackPack("[Event \"x\"]\n\n1. e4 1-0\n\n" + C.Tags + "\n\n1. d4 0-1\n");
    EXPECT_EQ(R.Packed, C.Packs) << C.Tags;
    if (C.Packs) {
      EXPECT_TRUE(R.Unpacked) << C.Tags << R.UnpackScreen;
      EXPECT_TRUE(R.SameBytes) << C.Tags;
    } else {
      EXPECT_NE(R.PackScreen.find(" Terminating error: Tag section shorter than 10 characters\n"
                                  " From input line number: 5\n"),
                std::string::npos)
          << C.Tags << R.PackScreen;
    }
  }
}

}  // namespace
