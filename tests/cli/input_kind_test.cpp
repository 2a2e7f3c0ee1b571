#include "cli/input_kind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/archive/archive_format.h"
#include "support/test_files.h"

namespace {

using namespace std::string_literals;

std::string KindName(const InputHeadRec& R) {
  switch (R.Kind) {
    case InputKind::NeedMore:
      return "more";
    case InputKind::Pgn:
      return "pgn";
    case InputKind::Packed:
      return "packed";
    case InputKind::Compressed:
      return std::string(R.Format);
    case InputKind::Archive:
      return "archive";
    case InputKind::Blank:
      return "blank";
    case InputKind::Other:
      return "other";
  }
  return "?";
}

// Whole inputs: what each is taken for.
TEST(RecogniseInput, KindsOfWholeInputs) {
  const struct {
    std::string Input;
    const char* Kind;
  } Cases[] = {
      {"[Event \"a\"]\n", "pgn"},
      {"\xEF\xBB\xBF[Event \"a\"]\r\n", "pgn"},
      {"\n\r\n  \t\n% an escape line\n[Event", "pgn"},
      {"{a comment first} 1. e4 *", "pgn"},
      {"; a comment line\n", "pgn"},
      {"1. e4 e5 2. Nf3 Nc6 *", "pgn"},
      {"1.e4", "pgn"},
      {"12... Qxd8+", "pgn"},
      {"e4 e5 *", "pgn"},
      {"Nf3", "pgn"},
      {"exd8=Q+ e5", "pgn"},
      {"Nbd7{x}", "pgn"},
      {"O-O-O#\n", "pgn"},
      {"1-0", "pgn"},
      {"1/2-1/2\n", "pgn"},
      {"*\n", "pgn"},
      {"@1.0 (beta)\r\n\xF9\x03", "packed"},
      {"@1.0 (beta)\n", "packed"},
      {"@1.0 (beta)", "packed"},  // a file cut right after its version line
      {"\x1F\x8B\x08\x00"s, "gzip"},
      {"\x28\xB5\x2F\xFD\x24", "zstd"},
      {"\x50\x2A\x4D\x18\x04\x00"s, "zstd"},
      {"\x5E\x2A\x4D\x18", "zstd"},
      {OpeningFrame() + "\x28\xB5\x2F\xFD", "archive"},
      {OpeningFrame(), "archive"},
      {OpeningFrame().substr(0, 12) + "\x02" + OpeningFrame().substr(13), "zstd"},  // another version
      {OpeningFrame().substr(0, 10), "zstd"},  // cut inside its opening frame
      {"\xFD"
       "7zXZ\x00\x00"s,
       "xz"},
      {"BZh91AY&SY\x01", "bzip2"},
      {"BZh9\x17\x72\x45\x38\x50\x90", "bzip2"},
      {"\x04\x22\x4D\x18\x64", "lz4"},
      {"\x02\x21\x4C\x18", "lz4"},
      {"PK\x03\x04\x14\x00"s, "zip"},
      {"PK\x05\x06", "zip"},
      {"", "blank"},
      {"\n\n \r\n", "blank"},
      {"\xEF\xBB\xBF", "blank"},
      {"%only an escape line", "blank"},
      {"hello world\n", "other"},
      {"3 games\n4 games.vrz\n\n\n", "other"},  // answers for the menu
      {"1 u\n\n", "other"},
      {"h\n\n", "other"},
      {"q", "other"},
      {"12\n", "other"},
      {"  % not at a line's start\n", "other"},
      {"@1.0 (beta)x", "other"},
      {"@1.0", "other"},
      {"BZh91AY&SX", "other"},
      {"BZh", "other"},
      {"\x1F", "other"},
      {"\xEF\xBB", "other"},
      {"\xFF\xFE[\0E\0"s, "other"},  // UTF-16 text
      {"Nf9", "other"},
      {"Kxx4", "other"},
      {"<html>", "other"},
  };
  for (const auto& C : Cases) EXPECT_EQ(KindName(RecogniseInput(C.Input, true)), C.Kind) << C.Input;
}

// A part of an input is told only once its kind cannot change: every start of each case is
// either "more" or the kind of the whole.
TEST(RecogniseInput, APartIsToldOnlyWhatTheWholeIs) {
  const std::string Inputs[] = {
      "\xEF\xBB\xBF\n\n% x\n[Event \"a\"]\n",
      "1. e4 e5 *\n",
      "12...Qd8 *",
      "Nf3 d5\n",
      "@1.0 (beta)\r\n\xF9",
      "@1.0 (beta)!",
      "\x1F\x8B\x08",
      "BZh91AY&SY",
      "BZh91AY&SX",
      "\x50\x2A\x4D\x18",
      OpeningFrame() + "\x28\xB5",
      OpeningFrame().substr(0, 12) + "\x02\0\0\0"s,
      "PK\x03\x04",
      "hello world\n",
      "3 games\n",
      "\n\n\n",
      "1-0 ",
      "0-1x",
  };
  for (const std::string& Input : Inputs) {
    const std::string Whole = KindName(RecogniseInput(Input, true));
    for (size_t N = 0; N <= Input.size(); ++N) {
      const std::string Part =
          KindName(RecogniseInput(std::string_view(Input).substr(0, N), false));
      if (Part != "more") {
        EXPECT_EQ(Part, Whole) << Input << " cut at " << N;
      }
    }
  }
  // Where the bytes so far cannot tell.
  for (const std::string Part :
       {"", "\x1F", "@1.0 (beta)", "\xEF\xBB", "1", "\n\n", "% x", "Nf", "B", "P"})
    EXPECT_EQ(KindName(RecogniseInput(Part, false)), "more") << Part;
  // Where they can: an answer typed for the menu is told before its line ends.
  for (const std::string Part : {"q", "x", "3 ", "\n\n  y"})
    EXPECT_EQ(KindName(RecogniseInput(Part, false)), "other") << Part;
  EXPECT_EQ(KindName(RecogniseInput("\n12.", false)), "pgn");
}

// Every real collection is taken for PGN from its first bytes, as much of them as the program
// looks at.
TEST(RecogniseInput, RealCollectionsArePgn) {
  REQUIRE_CORPUS();
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(CorpusFile(""))) {
    if (Entry.path().extension() != ".pgn") continue;
    const std::string Head = ReadWholeFile(Entry.path().string()).substr(0, InputHeadBytes);
    EXPECT_EQ(KindName(RecogniseInput(Head, false)), "pgn") << Entry.path();
  }
}

}  // namespace
