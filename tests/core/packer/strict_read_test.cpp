// The reader under the strict rules against the line reader over the whole input: whatever the
// chunks, the same games in the same bytes, the same refusal at the same line, the same stop
// at the game limit and the same progress. Small chunks put a cut before nearly every game, so
// that what a reader of the whole input would do differently at a chunk's end shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/packer/find_chunk_cut.h"
#include "core/packer/pack_pass.h"
#include "core/packer/read_any_pgn.h"
#include "support/test_files.h"

namespace {

struct ReadRun {
  PassEnd End;
  std::string Packed;
  std::vector<int32_t> Reported;  // the game reads reported, in order
  int SetAside = 0;
  size_t Records = 0;
};

// How the menu read a file before the strict rules: the line reader over the whole input.
ReadRun WholeInput(const std::string& Pgn) {
  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  TextFile In;
  OpenMemoryView(In, Pgn);
  ReadRun R;
  std::vector<size_t> Ends;
  PackHooks Hooks;
  Hooks.GameRead = [&R](int32_t N) { R.Reported.push_back(N); };
  Hooks.Written = WrittenGames{&R.Packed, &Ends};
  R.End = ReadPgnGames(*Work, In, Hooks);
  return R;
}

ReadRun ReadUnder(const ReadRules& Rules, const std::string& Pgn, size_t ChunkSize) {
  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  TextFile In;
  OpenMemoryView(In, Pgn);
  ReadRun R;
  AnyReadStart From;
  From.Rules = Rules;
  From.ChunkSize = ChunkSize;
  AnyReadHooks Hooks;
  Hooks.Games = [&R](std::string& Written, const std::vector<size_t>& Ends) {
    R.Packed += Written;
    R.Records += Ends.size();
    return true;
  };
  Hooks.Reject = [&R, Rules](const GameRejectRec&, std::string_view) {
    if (Rules.Refuse) ADD_FAILURE() << "a game set aside under rules that refuse";
    ++R.SetAside;
    return true;
  };
  Hooks.GameRead = [&R](int32_t N) { R.Reported.push_back(N); };
  R.End = ReadAnyPgn(In, *Work, From, Hooks).Read;
  return R;
}

ReadRun Strict(const std::string& Pgn, size_t ChunkSize) {
  return ReadUnder(StrictRules, Pgn, ChunkSize);
}

// The strict reading with its games written after what Volume holds, as the menu reads.
ReadRun StrictInto(std::string Volume, const std::string& Pgn, size_t ChunkSize) {
  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  TextFile In;
  OpenMemoryView(In, Pgn);
  ReadRun R;
  AnyReadStart From;
  From.Rules = StrictRules;
  From.ChunkSize = ChunkSize;
  From.Volume = &Volume;
  R.End = ReadAnyPgn(In, *Work, From, AnyReadHooks{}).Read;
  R.Packed = std::move(Volume);
  return R;
}

// Chunk sizes from a cut before every game to one chunk for every input here.
constexpr size_t ChunkSizes[] = {1, 97, 600, 4096, PackChunkSize};

void ExpectSameReading(const std::string& Pgn, const std::string& Name) {
  const ReadRun Want = WholeInput(Pgn);
  for (const size_t Size : ChunkSizes) {
    const ReadRun Got = Strict(Pgn, Size);
    SCOPED_TRACE(Name + ", chunks of " + std::to_string(Size));
    EXPECT_EQ(Got.End.Outcome, Want.End.Outcome);
    EXPECT_EQ(Got.End.Refusal, Want.End.Refusal);
    EXPECT_EQ(Got.End.Limit, Want.End.Limit);
    EXPECT_EQ(Got.End.Line, Want.End.Line);
    EXPECT_EQ(Got.End.LineAtStop, Want.End.LineAtStop);
    EXPECT_EQ(Got.End.LineNo, Want.End.LineNo);
    EXPECT_EQ(Got.End.Games, Want.End.Games);
    EXPECT_EQ(Got.End.MaxGamesReached, Want.End.MaxGamesReached);
    EXPECT_EQ(Got.End.MoreInput, Want.End.MoreInput);
    EXPECT_EQ(Got.Reported, Want.Reported);
    // After a refusal what was written is of no use to either.
    if (Want.End.Outcome == PassOutcome::Done) {
      EXPECT_TRUE(Got.Packed == Want.Packed);
      EXPECT_TRUE(StrictInto("held", Pgn, Size).Packed == "held" + Want.Packed);
    }
  }
}

std::string Game(int Round, const std::string& Moves = "1. e4 e5 2. Nf3 1-0",
                 const std::string& Eol = "\n") {
  return "[Event \"e\"]" + Eol + "[Round \"" + std::to_string(Round) + "\"]" + Eol + Eol + Moves +
         Eol + Eol;
}

std::string Games(int From, int To, const std::string& Eol = "\n") {
  std::string S;
  for (int G = From; G <= To; ++G) S += Game(G, "1. e4 e5 2. Nf3 1-0", Eol);
  return S;
}

TEST(StrictRead, ReadsAsTheLineReaderReadsTheWholeInput) {
  const std::string Tags = "[Event \"e\"]\n[Round \"9\"]\n\n";
  const struct {
    const char* Name;
    std::string Pgn;
  } Cases[] = {
      {"empty input", ""},
      {"clean games", Games(1, 40)},
      {"CR line ends", Games(1, 30, "\r")},
      {"LF CR line ends", Games(1, 30, "\n\r")},
      {"refused in a late game", Games(1, 30) + Game(31, "1. e4 e5 2. Nf3 1-0 0-1") + Games(32, 40)},
      {"unknown character late", Games(1, 30) + Game(31, "1. e4 \x01 1-0") + Games(32, 33)},
      {"line too long late", Games(1, 25) + Game(26, "1. e4 {" + std::string(300, 'x') + "} 1-0")},
      {"no result before the next game", Games(1, 20) + Game(21, "1. e4 e5") + Games(22, 30)},
      {"last game without a result", Games(1, 20) + Game(21, "1. e4 e5")},
      {"games of tags alone", Games(1, 10) + Tags + Tags + Games(11, 20) + Tags},
      {"move text before the first tags", "1. e4 1-0\n\n" + Games(1, 5)},
      {"second move text", Games(1, 12) + "1. d4 1-0\n\n" + Games(13, 20)},
      {"blanks to clean", Games(1, 10) + Game(11, "1.  e4\te5   2. Nf3 1-0 ") + Games(12, 20)},
      {"Ctrl-Z then blanks", Games(1, 20) + "\x1a\n \n"},
      {"text after a Ctrl-Z", Games(1, 20) + "\x1a\n" + Games(21, 22)},
      // A chunk may end after the Ctrl-Z: the games after it are still text after it.
      {"games after a Ctrl-Z and an empty line", Games(1, 20) + "\x1a\n\n" + Games(21, 22)},
      {"Ctrl-Z inside a game", Games(1, 20) + "[Event \"e\"]\x1a" + Games(21, 22)},
      {"Ctrl-Z ending a line", Games(1, 20) + "[Event \"e\"]\n[Round \"1\"]\n\n1. e4 1-0\x1a\n"},
      {"Ctrl-Z after games, then blanks", Games(1, 20) + "\x1a \n\n" + std::string(5000, ' ')},
      {"tag section too short", Games(1, 15) + "[A \"\"]\n\n1. e4 1-0\n\n" + Games(16, 20)},
      {"section too long", Games(1, 10) + Game(11, [] {
                             std::string M;
                             for (int N = 1; N <= 700; ++N) M += std::to_string(N) + ". Nf3 Nf6 Ng1 Ng8\n";
                             return M + "1-0";
                           }())},
  };
  for (const auto& C : Cases) ExpectSameReading(C.Pgn, C.Name);
}

TEST(StrictRead, StopsAtTheGameLimitWhereverTheChunksEnd) {
  const struct {
    const char* Name;
    std::string Pgn;
  } Cases[] = {
      {"one game short of the limit", Games(1, MaxGames - 1)},
      {"exactly the limit", Games(1, MaxGames)},
      {"the limit, then empty lines", Games(1, MaxGames) + "\n\n\n"},
      {"one more game", Games(1, MaxGames + 1)},
      {"the limit, then a refused line", Games(1, MaxGames) + "[Event \"e\"]\x01\n"},
      {"the limit, then a line too long", Games(1, MaxGames) + std::string(300, 'x') + "\n"},
      {"the limit, then a Ctrl-Z and games", Games(1, MaxGames) + "\x1a\n\n" + Games(1, 3)},
      {"a Ctrl-Z, then more than the limit", Games(1, 5) + "\x1a\n\n" + Games(1, MaxGames)},
      {"the last game of tags alone", Games(1, MaxGames - 1) + "[Event \"e\"]\n[Round \"9\"]\n\n" +
                                          Games(1, 2)},
  };
  for (const auto& C : Cases) {
    const ReadRun Want = WholeInput(C.Pgn);
    for (const size_t Size : {size_t(1), size_t(4096), PackChunkSize}) {
      const ReadRun Got = Strict(C.Pgn, Size);
      SCOPED_TRACE(std::string(C.Name) + ", chunks of " + std::to_string(Size));
      EXPECT_EQ(Got.End.Outcome, Want.End.Outcome);
      EXPECT_EQ(Got.End.Games, Want.End.Games);
      EXPECT_EQ(Got.End.MaxGamesReached, Want.End.MaxGamesReached);
      EXPECT_EQ(Got.End.MoreInput, Want.End.MoreInput);
      EXPECT_EQ(Got.Reported, Want.Reported);
      EXPECT_TRUE(Got.Packed == Want.Packed);
      EXPECT_TRUE(StrictInto("", C.Pgn, Size).Packed == Want.Packed);
    }
  }
}

// Without Refuse, a chunk the line reader takes but reshapes is taken as it packs it under
// Reshape, and read again game by game, to pack as it stands, without; a game it refuses is
// set aside or packed game by game either way.
TEST(ReadRules, ReshapeTakesWhatTheLineReaderReshapes) {
  // The line reader takes a tag section without a move text for a game of its own; the game by
  // game reader takes the tags after it for more of the same game.
  const std::string TagsAlone = "[Event \"e\"]\n[Round \"1\"]\n\n" + Game(2);
  const std::string Comment = Game(3, "1. e4 {a comment} e5 1-0");
  const std::string Packed = WholeInput(TagsAlone).Packed;
  const ReadRules Reshape{false, true};
  const ReadRules AsItStands{false, false};
  // A cut before each game: the line reader reads each alone.
  const ReadRun Reshaped = ReadUnder(Reshape, TagsAlone + Comment, 1);
  EXPECT_EQ(Reshaped.Records, 3u);
  EXPECT_TRUE(Reshaped.Packed.starts_with(Packed));
  const ReadRun Kept = ReadUnder(AsItStands, TagsAlone + Comment, 1);
  EXPECT_EQ(Kept.Records, 2u);
  // Both leave to the game by game reader what the line reader refuses.
  EXPECT_EQ(Reshaped.Packed.substr(Packed.size()), ReadUnder(AsItStands, Comment, 1).Packed);
  EXPECT_EQ(Reshaped.SetAside + Kept.SetAside, 0);
}

// A failed read is no end of the games, under the strict rules as for the line reader.
TEST(StrictRead, AFailedReadIsNoEndOfTheGames) {
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  TextFile In;
  OpenDescriptor(In, Pipe[1], false);  // reading the end one writes to fails
  AnyReadStart From;
  From.Rules = StrictRules;
  AnyReadHooks Hooks;
  Hooks.Games = [](std::string&, const std::vector<size_t>&) { return true; };
  const PassEnd End = ReadAnyPgn(In, *Work, From, Hooks).Read;
  CloseFile(In);
  close(Pipe[0]);
  EXPECT_EQ(End.Outcome, PassOutcome::ReadFailed);
  EXPECT_EQ(End.FailedFile, PassFile::PgnInput);
  EXPECT_EQ(End.SysError, EBADF);
  EXPECT_EQ(End.Games, 0);
}

// Every real collection and every kept fuzz input of the readers.
TEST(StrictRead, ReadsEveryKeptInputAsTheLineReaderDoes) {
  namespace fs = std::filesystem;
  std::vector<fs::path> Files;
  for (const char* Target : {"pack_pass", "clean_lines", "any_pgn", "pack_stream"}) {
    const fs::path Folder = fs::path(VORLANE_SOURCE_DIR) / "fuzz" / "corpus" / Target;
    for (const auto& E : fs::directory_iterator(Folder)) Files.push_back(E.path());
  }
  ASSERT_GT(Files.size(), 100u);
  if (CorpusAvailable()) {
    for (const char* Group : {"clean", "raw", "engine", "bench"})
      for (const auto& E : fs::directory_iterator(CorpusFile(Group))) Files.push_back(E.path());
  } else if (CorpusRequired()) {
    FAIL() << "corpus required but absent: " << CorpusFile("");
  }
  for (const fs::path& F : Files) {
    if (F.extension() == ".md") continue;
    const std::string Pgn = ReadWholeFile(F.string());
    const ReadRun Want = WholeInput(Pgn);
    // The collections in large chunks only: their games are many.
    for (const size_t Size : {size_t(600), size_t(8192), PackChunkSize}) {
      if (Pgn.size() > (size_t(1) << 20) && Size < 8192) continue;
      const ReadRun Got = Strict(Pgn, Size);
      SCOPED_TRACE(F.string() + ", chunks of " + std::to_string(Size));
      EXPECT_EQ(Got.End.Outcome, Want.End.Outcome);
      EXPECT_EQ(Got.End.Refusal, Want.End.Refusal);
      EXPECT_EQ(Got.End.Line, Want.End.Line);
      EXPECT_EQ(Got.End.LineNo, Want.End.LineNo);
      EXPECT_EQ(Got.End.Games, Want.End.Games);
      EXPECT_EQ(Got.End.MoreInput, Want.End.MoreInput);
      EXPECT_EQ(Got.Reported, Want.Reported);
      if (Want.End.Outcome == PassOutcome::Done) {
        EXPECT_TRUE(Got.Packed == Want.Packed);
      }
    }
  }
}

}  // namespace
