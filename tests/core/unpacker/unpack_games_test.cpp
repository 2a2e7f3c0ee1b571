#include "core/unpacker/unpack_pass.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/codec/unpack_fixture.h"
#include "support/in_process.h"
#include "support/test_files.h"
#include "core/unpacker/load_packed_file.h"

namespace {

const std::string Version = "@1.0 (beta)\r\n";

// Game N as the packer writes it: its tag line and its move line.
std::string PackedGame(int N) {
  return PackedTags("[Event \"G" + std::to_string(N) + "\"] [Result \"1-0\"]") + "\r\n" +
         PackedMoves(N % 2 ? "e4 e5 Nf3 1-0" : "d4 d5 1-0") + "\r\n";
}

std::string PackedFile(int Games) {
  std::string File = Version;
  for (int G = 1; G <= Games; ++G) File += PackedGame(G);
  return File;
}

struct Unpacked {
  PassEnd End;
  std::string Output;              // what the output file holds afterwards
  int64_t Counted = -1;            // what a counting sink counted for the same input
  std::vector<int32_t> Written;    // GameWritten's calls
  int Asked = 0;                   // over every run
};

// Where a run of Unpack writes: a file, the same through a buffer too small for any game to
// be made in place (every game copied in, the way beside the in-place one), a counting sink.
enum class Into { File, SmallBuffer, Sink };
constexpr int Runs = 3;

// Unpacks Bytes three times, into a file, into a file with a small buffer and into a counting
// sink, with the same hooks: the three end alike, and both files hold the same bytes.
Unpacked Unpack(const std::string& Bytes, int Accept = -1) {
  TempDir Dir;
  WriteWholeFile(Dir / "in.vrz", Bytes);
  Unpacked U;
  for (const Into To : {Into::File, Into::SmallBuffer, Into::Sink}) {
    UnpackWorkRec Work;
    UnpackHooks Hooks;
    if (To == Into::File) Hooks.GameWritten = [&U](int32_t G) { U.Written.push_back(G); };
    if (Accept >= 0) Hooks.AcceptOtherVersion = [&U, Accept] { return ++U.Asked, Accept == 1; };
    TextFile In, Out;
    EXPECT_TRUE(OpenForReading(In, Dir / "in.vrz"));
    if (To == Into::Sink) {
      OpenCountingSink(Out);
    } else {
      EXPECT_TRUE(OpenForWriting(Out, Dir / (To == Into::File ? "out.pgn" : "small.pgn")));
      if (To == Into::SmallBuffer) Out.Cap = 16, Out.Slack = 0;
    }
    PassEnd End;
    const InProcessRun Run = RunInProcess("", [&] { End = UnpackGames(Work, In, Out, Hooks); });
    EXPECT_FALSE(Run.Ended) << Run.Out;  // the pass never ends the program
    EXPECT_EQ(Run.Out, "");              // nor prints
    if (To == Into::Sink) U.Counted = Out.Offset;
    if (To == Into::File) {
      U.End = End;
    } else {
      EXPECT_EQ(End.Outcome, U.End.Outcome);
      EXPECT_EQ(End.Games, U.End.Games);
      EXPECT_EQ(End.WholeBytes, U.End.WholeBytes);
      EXPECT_EQ(End.Damage, U.End.Damage);
      EXPECT_EQ(End.DamagedGame, U.End.DamagedGame);
      EXPECT_EQ(End.DamageOffset, U.End.DamageOffset);
    }
    CloseFile(In);
    CloseFile(Out);
  }
  U.Output = ReadWholeFile(Dir / "out.pgn");
  EXPECT_EQ(ReadWholeFile(Dir / "small.pgn"), U.Output);
  return U;
}

}  // namespace

TEST(UnpackGames, WritesEveryGameAndCountsThem) {
  const Unpacked U = Unpack(PackedFile(3));
  EXPECT_EQ(U.End.Outcome, PassOutcome::Done);
  EXPECT_EQ(U.End.Games, 3);
  EXPECT_EQ(U.End.WholeBytes, U.Output.size());
  EXPECT_EQ(U.Counted, int64_t(U.Output.size()));
  EXPECT_EQ(U.End.BytesRead, PackedFile(3).size());
  EXPECT_EQ(U.Written, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(U.Output.substr(0, 2), "\r\n");
  EXPECT_NE(U.Output.find("[Event \"G3\"]\r\n[Result \"1-0\"]\r\n\r\n1.e4 e5 2.Nf3 1-0\r\n\r\n"),
            std::string::npos)
      << U.Output;
}

// The output of damaged input holds exactly the whole games before the damage: what the same
// games unpack to from a whole file.
// Games that the one-pass decoders take and games they leave to the two steps, side by side
// and many times over, so that the output's buffer fills at every kind of game: each comes
// out as the two steps alone make it.
TEST(UnpackGames, GamesMadeInPlaceAndGamesCopiedInAgree) {
  const std::string LongWord(40, 'a');  // a literal word too long for the one pass
  const struct {
    const char* Name;
    std::string Tags, Moves;
  } Kinds[] = {
      {"regular", "[Event \"Open\"] [Result \"1-0\"]", "e4 e5 Nf3 Nc6 Bb5 a6 1-0"},
      {"literal words", "[Event \"Zyx Wvut\"] [Site \"Qqq\"]", "e4 Qh4xf7+ e5 Kxb9# *"},
      {"a long literal", "[Event \"Long\"]", "e4 " + LongWord + " d4 1/2-1/2"},
      {"no move text", "[Event \"Empty\"] [Result \"*\"]", ""},
      {"a tag line over 255", "[Event \"" + std::string(300, 'e') + "\"]", "d4 d5 0-1"},
      {"many moves", "[Event \"Long game\"]", [] {
         std::string M;
         for (int I = 0; I < 300; ++I) M += "Nf3 Nf6 Ng1 Ng8 ";
         return M + "1/2-1/2";
       }()},
  };
  std::string File = Version;
  std::string Expected = "\r\n";
  for (int Round = 0; Round < 60; ++Round) {
    for (const auto& K : Kinds) {
      const std::string Tags = PackedTags(K.Tags), Moves = PackedMoves(K.Moves);
      File += Tags + "\r\n" + Moves + "\r\n";
      DecodeFixtureRec Work;
      PrepareWork(Work);
      const int G = AddGame(Work, Tags, Moves);
      Expected += TagSectionOf(Work, G) + "\r\n";
      if (const std::string Text = MoveTextOf(Work, G); !Text.empty()) Expected += Text + "\r\n";
    }
  }
  const Unpacked U = Unpack(File);
  EXPECT_TRUE(U.End) << int(U.End.Damage);
  EXPECT_EQ(U.End.Games, 60 * int(std::size(Kinds)));
  EXPECT_GT(U.Output.size(), 4 * FileBufferSize);
  EXPECT_TRUE(U.Output == Expected);  // megabytes: no dump of either
}

TEST(UnpackGames, DamageKeepsTheWholeGamesBeforeIt) {
  const std::string Short = PackedTags("[Ab \"c\"]") + "\r\n" + PackedMoves("e4 1-0") + "\r\n";
  const size_t Two = PackedFile(2).size();
  const std::string Tags3 = PackedTags("[Event \"G3\"] [Result \"1-0\"]") + "\r\n";
  // Game 3 with Byte put into its tag line (At < 0) or its move line, -At or At bytes in.
  const auto With = [&](char Byte, int At) {
    std::string G = PackedGame(3);
    G.insert(At < 0 ? size_t(-At) : Tags3.size() + size_t(At), 1, Byte);
    return PackedFile(2) + G + PackedGame(4);
  };
  using K = DamageKind;
  const struct {
    const char* What;
    std::string Bytes;
    int Games;  // -1: nothing written at all
    K Kind;
    int32_t Game;     // of the damage
    uint64_t Offset;  // of the damage
  } Cases[] = {
      {"empty file", "", -1, K::Empty, 0, 0},
      {"version line cut short", "@1.0 (be", -1, K::CutShort, 0, 0},
      {"version line ended by LF", "@1.0 (beta)\nT\nM\n", -1, K::BareLineFeed, 0, 0},
      // No line taken, and the file does not begin as a packed file does.
      {"text of LF lines", "[Event \"x\"]\n\n1. e4 *\n", -1, K::NoVersionLine, 0, 0},
      {"no line end at all", std::string(5000, 'x'), -1, K::NoVersionLine, 0, 0},
      {"a first line the file ends in", "[Event \"x\"]", -1, K::UnendedNoVersionLine, 0, 0},
      {"no game", Version + "T", 0, K::CutShort, 1, Version.size()},
      {"tag line without moves", PackedFile(2) + PackedGame(3).substr(0, 5), 2,
       K::CutShort, 3, Two},
      {"cut between CR and LF", PackedFile(2) + "T\r\nM\r", 2, K::CutShort, 3, Two + 3},
      {"LF line end", PackedFile(1) + "T\nM\n", 1, K::BareLineFeed, 2,
       PackedFile(1).size()},
      {"tag text too short", PackedFile(2) + Short + PackedGame(4), 2, K::TooShort,
       3, Two},
      {"more games than a file holds", PackedFile(MaxGames + 1),
       MaxGames, K::TooManyGames, MaxGames + 1, PackedFile(MaxGames).size()},
      // No packed line holds a NUL or an LF: either is damage at its byte, never text.
      {"NUL in a tag line", With('\0', -4), 2, K::NulInLine, 3, Two + 4},
      {"NUL in a move line", With('\0', 1), 2, K::NulInLine, 3,
       Two + Tags3.size() + 1},
      {"LF in a tag line", With('\n', -6), 2, K::LfInLine, 3, Two + 6},
      {"LF in a move line", With('\n', 0), 2, K::LfInLine, 3, Two + Tags3.size()},
      {"LF opening a line", PackedFile(2) + "\n" + PackedGame(3), 2, K::LfInLine, 3,
       Two},
      {"NUL before an LF", PackedFile(2) + std::string("a\0b\nc\r\nM\r\n", 10), 2, K::NulInLine, 3,
       Two + 1},
  };
  for (const auto& C : Cases) {
    const Unpacked U = Unpack(C.Bytes);
    EXPECT_EQ(U.End.Outcome, PassOutcome::Damaged) << C.What;
    EXPECT_EQ(U.End.Damage, C.Kind) << C.What;
    EXPECT_EQ(U.End.DamagedVolume, 1) << C.What;
    EXPECT_EQ(U.End.DamagedGame, C.Game) << C.What;
    EXPECT_EQ(U.End.DamageOffset, C.Offset) << C.What;
    const std::string Whole = C.Games < 0 ? "" : Unpack(PackedFile(C.Games)).Output;
    EXPECT_EQ(U.End.Games, C.Games < 0 ? 0 : C.Games) << C.What;
    EXPECT_EQ(U.End.WholeBytes, Whole.size()) << C.What;
    EXPECT_EQ(U.Counted, int64_t(Whole.size())) << C.What;
    EXPECT_TRUE(U.Output == Whole) << C.What;
    EXPECT_EQ(U.Written.size(), size_t(C.Games < 0 ? 0 : C.Games)) << C.What;
  }
}

// Volumes one after the other, full or not, empty ones too, unpack as one run of games after
// one opening empty line; damage in a later volume keeps every game before it.
TEST(UnpackGames, ReadsEveryVolumeInOrder) {
  const std::string Joined = PackedFile(2) + PackedFile(3) + Version + PackedFile(1);
  const Unpacked U = Unpack(Joined);
  EXPECT_EQ(U.End.Outcome, PassOutcome::Done);
  EXPECT_EQ(U.End.Games, 6);
  EXPECT_EQ(U.Written, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(U.End.BytesRead, Joined.size());
  const std::string Two = Unpack(PackedFile(2)).Output;
  const std::string Three = Unpack(PackedFile(3)).Output;
  const std::string One = Unpack(PackedFile(1)).Output;
  EXPECT_TRUE(U.Output == Two + Three.substr(2) + One.substr(2));
  EXPECT_EQ(Unpack(PackedFile(MaxGames) + PackedFile(1)).End.Games, MaxGames + 1);

  const Unpacked Cut = Unpack(PackedFile(2) + PackedFile(1) + "T");
  EXPECT_EQ(Cut.End.Outcome, PassOutcome::Damaged);
  EXPECT_EQ(Cut.End.Damage, DamageKind::CutShort);
  EXPECT_EQ(Cut.End.Games, 3);
  EXPECT_EQ(Cut.End.DamagedVolume, 2);
  EXPECT_EQ(Cut.End.DamagedGame, 4);  // counted over every volume
  EXPECT_EQ(Cut.End.DamageOffset, PackedFile(2).size() + PackedFile(1).size());
  EXPECT_TRUE(Cut.Output == Two + One.substr(2));
  EXPECT_EQ(Cut.End.WholeBytes, Cut.Output.size());
  // A 4001st game is damage in a later volume as in the first.
  const Unpacked Over = Unpack(PackedFile(1) + PackedFile(MaxGames + 1));
  EXPECT_EQ(Over.End.Damage, DamageKind::TooManyGames);
  EXPECT_EQ(Over.End.Games, MaxGames + 1);
  // Only the first line is the caller's question.
  const Unpacked Other = Unpack("@0.9\r\n" + PackedFile(2).substr(Version.size()) + PackedFile(1), 1);
  EXPECT_EQ(Other.Asked, Runs);  // once in each run
  EXPECT_EQ(Other.End.Games, 3);
}

TEST(UnpackGames, AnotherVersionLineIsTheCallersQuestion) {
  const std::string Other = "@0.9\r\n" + PackedFile(2).substr(Version.size());
  for (const int Accept : {-1, 0}) {  // no hook, and a hook that declines
    const Unpacked U = Unpack(Other, Accept);
    EXPECT_EQ(U.End.Outcome, PassOutcome::NotPacked) << Accept;
    EXPECT_EQ(U.Asked, Accept == 0 ? Runs : 0);  // once in each run
    EXPECT_EQ(U.Output, "");
    EXPECT_EQ(U.Counted, 0);
    EXPECT_EQ(U.End.WholeBytes, 0u);
  }
  const Unpacked Yes = Unpack(Other, 1);
  EXPECT_EQ(Yes.End.Outcome, PassOutcome::Done);
  EXPECT_EQ(Yes.End.Games, 2);
  EXPECT_EQ(Yes.Output, Unpack(PackedFile(2)).Output);
  EXPECT_EQ(Unpack(PackedFile(1), 0).Asked, 0);  // the version line asks nothing
}

TEST(UnpackGames, AFailedWriteIsReportedWithItsError) {
  if (!PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir Dir;
  WriteWholeFile(Dir / "in.vrz", PackedFile(3));
  UnpackWorkRec Work;
  TextFile In, Out;
  ASSERT_TRUE(OpenForReading(In, Dir / "in.vrz"));
  OpenDescriptor(Out, open("/dev/full", O_WRONLY | O_CLOEXEC), true);
  const PassEnd End = UnpackGames(Work, In, Out, {});
  EXPECT_EQ(End.Outcome, PassOutcome::WriteFailed);
  EXPECT_EQ(End.FailedFile, PassFile::PgnOutput);
  EXPECT_EQ(End.SysError, ENOSPC);
  EXPECT_FALSE(CloseFile(Out));
  CloseFile(In);
}

TEST(UnpackGames, AFailedReadIsReportedWithItsError) {
  TempDir Dir;
  UnpackWorkRec Work;
  TextFile In, Out;
  OpenDescriptor(In, open(Dir.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), false);
  OpenCountingSink(Out);
  const PassEnd End = UnpackGames(Work, In, Out, {});
  EXPECT_EQ(End.Outcome, PassOutcome::ReadFailed);
  EXPECT_EQ(End.FailedFile, PassFile::PackedInput);
  EXPECT_EQ(End.SysError, EISDIR);
  EXPECT_EQ(End.WholeBytes, 0u);
  EXPECT_EQ(Out.Offset, 0);
  CloseFile(In);
}
