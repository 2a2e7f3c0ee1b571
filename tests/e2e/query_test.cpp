// Queries on the command line: games picked by their tags while unpacking or listing, and
// what is written of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/codec/tag_pairs.h"
#include "support/program_run.h"
#include "support/test_files.h"

namespace {

const std::string kUsageHint = "Try 'vorlane --help' for more information.\n";

// Four games of LF lines, laid out as a writer other than the unpacker would: each comes back
// as these bytes.
const std::vector<std::string> kGames = {
    "[Event \"Titled Arena\"]\n[Date \"2024.01.15\"]\n[White \"Carlsen, Magnus\"]\n"
    "[Black \"Nakamura, Hikaru\"]\n[Result \"1-0\"]\n[WhiteElo \"2830\"]\n[ECO \"B90\"]\n\n"
    "1. e4 {[%clk 0:03:00]} c5 {[%eval 0.17] [%clk 0:02:59]} 2. Nf3 d6 1-0\n\n",
    "[Event \"Rapid\"]\n[Date \"2024.02.01\"]\n[White \"Nakamura, Hikaru\"]\n"
    "[Black \"So, Wesley\"]\n[Result \"0-1\"]\n[WhiteElo \"2780\"]\n[ECO \"C42\"]\n\n"
    "1. e4 e5 (1... c5) 2. Nf3 Nf6 $1 0-1\n\n",
    "[Event \"Titled Arena\"]\n[Date \"2023.12.31\"]\n[White \"Firouzja, Alireza\"]\n"
    "[Black \"Carlsen, Magnus\"]\n[Result \"1/2-1/2\"]\n[WhiteElo \"2699\"]\n[ECO \"B96\"]\n"
    "[Annotator \"say \\\"hi\\\" \\\\o/ caf\xc3\xa9 caf\xe9\"]\n\n"
    "1. e4 c5 2. Nf3 d6 3. d4 cxd4 1/2-1/2\n\n",
    "[Event \"Open\"]\n[Date \"2024.??.??\"]\n[White \"Anand, Viswanathan\"]\n"
    "[Black \"So, Wesley\"]\n[Result \"*\"]\n\n1. d4 *\n\n",
};

std::string Joined(const std::vector<int>& Picked) {
  std::string Out;
  for (const int G : Picked) Out += kGames[size_t(G)];
  return Out;
}

// A folder holding g.vrz and the archive g.vrz.zst, packed from the four games.
struct Packed {
  TempDir Dir;
  Packed() {
    WriteWholeFile(Dir / "g.pgn", Joined({0, 1, 2, 3}));
    ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"--plain", "-q", "g.pgn"});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    Run = RunVorlaneWithArgs(Dir.Path, {"-q", "g.pgn"});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
  }
};

// The games of a query come out as the bytes they were packed from, one pass or several;
// -l counts them, -v reports them.
TEST(Query, PicksTheGamesWhoseTagsMeetEveryCondition) {
  Packed P;
  const struct {
    std::vector<std::string> Query;
    std::vector<int> Games;
  } Cases[] = {
      {{"--where", "Event=Titled Arena"}, {0, 2}},
      {{"--where=Event~Arena", "--where", "WhiteElo>=2700"}, {0}},
      {{"--where", "ECO=B9*"}, {0, 2}},
      {{"--where", "WhiteElo<2780"}, {2}},  // a game without the tag is not taken
      {{"--where", "WhiteElo!=2830"}, {1, 2}},
      {{"--where", "Date>=2024.01"}, {0, 1}},  // 2024.??.?? is not known to be
      {{"--where", "Date<2024.02"}, {0, 2}},
      {{"--player", "Carlsen, Magnus"}, {0, 2}},
      {{"--player", "So,*"}, {1, 3}},
      {{"--player", "So,*", "--where", "Result~*"}, {3}},
      {{"--where", "Result=*"}, {0, 1, 2, 3}},  // any value
      {{"--where", "White=Carlsen,*"}, {0}},
      {{"--where", "Annotator=say \"hi\" \\o/ caf\xc3\xa9 caf\xe9"}, {2}},
      {{"--where", "Event=Blitz"}, {}},
      {{"--where", "Result~"}, {0, 1, 2, 3}},
  };
  for (const auto& C : Cases) {
    std::string Shown;
    for (const std::string& A : C.Query) Shown += A + " ";
    // An archive's volumes are checked against its index as the games are taken.
    for (const std::string Input : {"g.vrz", "g.vrz.zst"}) {
    for (const char* Threads : {"-T1", "-T3"}) {
      std::vector<std::string> Args = {"-dc", Threads, Input};
      Args.insert(Args.end(), C.Query.begin(), C.Query.end());
      const ProgramRun Run = RunVorlaneWithArgs(P.Dir.Path, Args);
      // The file's opening empty line, none here, went with its first game.
      EXPECT_EQ(Run.Out, Joined(C.Games)) << Shown << Threads;
      EXPECT_EQ(Run.Err, "") << Shown << Input;
      EXPECT_EQ(Run.ExitCode, 0) << Shown << Input;
    }
    std::vector<std::string> Args = {"-l", Input};
    Args.insert(Args.end(), C.Query.begin(), C.Query.end());
    const ProgramRun List = RunVorlaneWithArgs(P.Dir.Path, Args);
    ASSERT_EQ(List.ExitCode, 0) << Shown << List.Err;
    const std::string Row = List.Out.substr(List.Out.find('\n') + 1);
    char Count[16];
    std::snprintf(Count, sizeof Count, "%8zu ", C.Games.size());
    EXPECT_EQ(Row.substr(0, 9), Count) << Shown << List.Out;
    EXPECT_EQ(Row.substr(Row.size() - Input.size() - 3), "  " + Input + "\n") << Shown;
    }
  }
  // -d writes the games taken into the unpack's file; -v counts them.
  const ProgramRun Run =
      RunVorlaneWithArgs(P.Dir.Path, {"-dvf", "--player", "Nakamura,*", "-o", "n.pgn", "g.vrz"});
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_EQ(ReadWholeFile(P.Dir / "n.pgn"), Joined({0, 1}));
  const std::string Summary =
      "vorlane: g.vrz: 2 games, 521 -> " + std::to_string(Joined({0, 1}).size()) + " bytes, ";
  EXPECT_EQ(Run.Err.substr(0, Summary.size()), Summary);
}

// A query refused names the condition and its fault, and nothing is read or written.
TEST(Query, AConditionThatCannotBeReadEndsTheRun) {
  Packed P;
  const struct {
    std::vector<std::string> Args;
    const char* Err;
  } Cases[] = {
      {{"-d", "--where", "WhiteElo", "g.vrz"},
       "vorlane: --where \"WhiteElo\": no operator (=, !=, ~, <, <=, >, >=) after the tag name\n"},
      {{"-d", "g.vrz", "--where=Date>=last\x1b[2J"},
       "vorlane: --where \"Date>=last\\x1B[2J\": a date tag is compared with a date (2024, "
       "2024.01, 2024.01.31)\n"},
      {{"-l", "--where", "WhiteElo>=x", "g.vrz"},
       "vorlane: --where \"WhiteElo>=x\": <, <=, > and >= compare with a number\n"},
      {{"-d", "--player=", "g.vrz"}, "vorlane: --player \"\": a player's name is needed\n"},
      {{"-t", "--where", "ECO=B9*", "g.vrz"},
       "vorlane: options -t and --where cannot be used together\n"},
  };
  for (const auto& C : Cases) {
    const ProgramRun Run = RunVorlaneWithArgs(P.Dir.Path, C.Args);
    EXPECT_EQ(Run.Err, C.Err + kUsageHint) << C.Err;
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(NamesIn(P.Dir.Path), (std::set<std::string>{"g.pgn", "g.vrz", "g.vrz.zst"}));
  }
}

// The move line of a game left out is never decoded: the first game's move line is cut to
// one move, which its comment on the third no longer fits. Unpacked, it is damage; left out
// by a query, it is not looked at.
TEST(Query, AGameLeftOutHasItsMoveLineLeftAsItIs) {
  TempDir Dir;
  WriteWholeFile(Dir / "d.pgn",
                 "[Event \"A\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5 2. Nf3 {good} Nc6 1-0\r\n\r\n"
                 "[Event \"B\"]\r\n[Result \"0-1\"]\r\n\r\n1. d4 d5 0-1\r\n\r\n");
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"--plain", "-q", "d.pgn"}).ExitCode, 0);
  std::string Packed = ReadWholeFile(Dir / "d.vrz");
  const size_t Moves = Packed.find("\r\n", Packed.find("\r\n") + 2) + 2;  // game 1's move line
  const size_t MovesEnd = Packed.find("\r\n", Moves);
  ASSERT_GT(MovesEnd - Moves, 2u);
  Packed.replace(Moves, MovesEnd - Moves, Packed.substr(Moves, 1) + Packed.substr(MovesEnd - 1, 1));
  WriteWholeFile(Dir / "d.vrz", Packed);
  const ProgramRun Whole = RunVorlaneWithArgs(Dir.Path, {"-t", "d.vrz"});
  EXPECT_EQ(Whole.Err, "vorlane: d.vrz: volume 1, game 1, byte 13: game does not decode\n");
  EXPECT_EQ(Whole.ExitCode, 1);
  for (const char* Op : {"-dc", "-l"}) {
    const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {Op, "--where", "Event=B", "d.vrz"});
    EXPECT_EQ(Run.Err, "") << Op;
    EXPECT_EQ(Run.ExitCode, 0) << Op;
    if (std::string(Op) == "-dc") {
      EXPECT_EQ(Run.Out, "[Event \"B\"]\r\n[Result \"0-1\"]\r\n\r\n1. d4 d5 0-1\r\n\r\n");
    }
  }
  // A game taken is decoded and its damage found, placed among every game.
  const ProgramRun Taken = RunVorlaneWithArgs(Dir.Path, {"-dc", "--where", "Event=A", "d.vrz"});
  EXPECT_EQ(Taken.Err, "vorlane: d.vrz: volume 1, game 1, byte 13: game does not decode\n");
  EXPECT_EQ(Taken.ExitCode, 1);
}

// --tags: each game's tag lines and the empty line after them, as the unpack writes them.
TEST(Query, TagsWritesTheTagSections) {
  Packed P;
  std::string Expected;
  for (const int G : {0, 2}) Expected += kGames[size_t(G)].substr(0, kGames[size_t(G)].find("\n\n") + 2);
  for (const char* Threads : {"-T1", "-T2"}) {
    const ProgramRun Run =
        RunVorlaneWithArgs(P.Dir.Path, {"-dc", Threads, "--tags", "--where", "ECO=B9*", "g.vrz"});
    EXPECT_EQ(Run.Out, Expected) << Threads;
    EXPECT_EQ(Run.ExitCode, 0);
  }
}

// Runs python3 with Script over the file Path; its standard output.
std::string Python(const std::string& Script, const std::string& Path) {
  const std::string Command = "python3 -c '" + Script + "' '" + Path + "' 2>&1";
  FILE* F = popen(Command.c_str(), "r");
  std::string Out;
  char Buf[4096];
  for (size_t N; (N = fread(Buf, 1, sizeof Buf, F)) > 0;) Out.append(Buf, N);
  EXPECT_EQ(pclose(F), 0) << Out;
  return Out;
}

// JSON Lines and CSV read back with python3's own readers, field by field.
TEST(Query, RecordsReadBackAsEveryTagAndTheMainLine) {
  Packed P;
  ProgramRun Run = RunVorlaneWithArgs(P.Dir.Path, {"-d", "--format=jsonl", "--moves", "g.vrz"});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  ASSERT_TRUE(PathExists(P.Dir / "g.jsonl"));
  const std::string Json = ReadWholeFile(P.Dir / "g.jsonl");
  EXPECT_EQ(Json.substr(0, Json.find('\n') + 1),
            "{\"Event\":\"Titled Arena\",\"Date\":\"2024.01.15\",\"White\":\"Carlsen, Magnus\","
            "\"Black\":\"Nakamura, Hikaru\",\"Result\":\"1-0\",\"WhiteElo\":\"2830\",\"ECO\":"
            "\"B90\",\"moves\":[\"e4\",\"c5\",\"Nf3\",\"d6\"],\"clocks\":[\"0:03:00\","
            "\"0:02:59\",null,null],\"evals\":[null,\"0.17\",null,null]}\n");
  // Not UTF-8: é of Latin-1 as \u00e9.
  EXPECT_NE(Json.find("\"Annotator\":\"say \\\"hi\\\" \\\\o/ caf\xc3\xa9 caf\\u00e9\""),
            std::string::npos);
  EXPECT_EQ(Python("import json,sys\n"
                   "for l in open(sys.argv[1], encoding=\"utf-8\"):\n"
                   " r = json.loads(l); print(r[\"White\"], r.get(\"Annotator\"), r[\"moves\"], "
                   "r[\"clocks\"][:2], r[\"evals\"][:2])",
                   P.Dir / "g.jsonl"),
            "Carlsen, Magnus None ['e4', 'c5', 'Nf3', 'd6'] ['0:03:00', '0:02:59'] [None, '0.17']\n"
            "Nakamura, Hikaru None ['e4', 'e5', 'Nf3', 'Nf6'] [None, None] [None, None]\n"
            "Firouzja, Alireza say \"hi\" \\o/ caf\xc3\xa9 caf\xc3\xa9 ['e4', 'c5', 'Nf3', 'd6', "
            "'d4', 'cxd4'] [None, None] [None, None]\n"
            "Anand, Viswanathan None ['d4'] [None] [None]\n");

  Run = RunVorlaneWithArgs(P.Dir.Path, {"-dc", "--format=csv", "--moves", "--player", "Carlsen,*", "g.vrz"});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  WriteWholeFile(P.Dir / "g.csv", Run.Out);
  EXPECT_EQ(Python("import csv,sys\n"
                   "rows = list(csv.DictReader(open(sys.argv[1], newline=\"\", encoding=\"latin-1\")))\n"
                   "for r in rows: print(r[\"White\"], r[\"WhiteElo\"], r[\"Site\"] == \"\", "
                   "r[\"OtherTags\"], r[\"Moves\"], r[\"Clocks\"], r[\"Evals\"], sep=\"|\")",
                   P.Dir / "g.csv"),
            "Carlsen, Magnus|2830|True|{}|e4 c5 Nf3 d6|0:03:00 0:02:59 - -|- 0.17 - -\n"
            "Firouzja, Alireza|2699|True|{\"Annotator\":\"say \\\"hi\\\" \\\\o/ caf\xc3\x83\xc2\xa9 "
            "caf\\u00e9\"}|e4 c5 Nf3 d6 d4 cxd4|- - - - - -|- - - - - -\n");
}

// Each game's tag pairs, in order, "Name=value".
std::vector<std::string> TagsOfGames(const std::string& Pgn) {
  std::vector<std::string> Games;
  for (size_t P = 0; (P = Pgn.find("[Event ", P)) != std::string::npos;) {
    const size_t End = Pgn.find("\n\n", P) == std::string::npos ? Pgn.size() : Pgn.find("\n\n", P);
    const size_t CrEnd = Pgn.find("\r\n\r\n", P);
    const size_t Stop = std::min(End, CrEnd == std::string::npos ? Pgn.size() : CrEnd);
    std::string G;
    for (const TagPairRec& T : FindTagPairs(std::string_view(Pgn).substr(P, Stop - P)))
      G += std::string(T.Name) + "=" + std::string(T.Value) + ";";
    Games.push_back(G);
    P = Stop;
  }
  return Games;
}

// The same selections as pgn-extract makes from the PGN with the same conditions, game by
// game, from one thread or several.
TEST(Query, ACorpusFileSelectsAsPgnExtractDoes) {
  REQUIRE_CORPUS();
  const std::string Tool = PgnExtract();
  if (Tool.empty()) GTEST_SKIP() << "pgn-extract is not installed";
  TempDir Dir;
  WriteWholeFile(Dir / "c.pgn", ReadWholeFile(CorpusFile("clean/chesslablab_Carlsen.pgn")));
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"--plain", "-q", "c.pgn"}).ExitCode, 0);
  const struct {
    std::vector<std::string> Query;
    const char* TagFile;
    size_t Games;
  } Cases[] = {
      {{"--where", "WhiteElo>=2700"}, "WhiteElo >= \"2700\"\n", 4186},
      {{"--where", "ECO=B9*"}, "ECO \"B9\"\n", 139},
      {{"--where", "White=Carlsen,M*"}, "White \"Carlsen,M\"\n", 2872},
      {{"--where", "Black=Carlsen,M*", "--where", "BlackElo<2800"},
       "Black \"Carlsen,M\"\nBlackElo < \"2800\"\n", 0},
  };
  for (const auto& C : Cases) {
    WriteWholeFile(Dir / "tags.txt", C.TagFile);
    ASSERT_EQ(std::system(("cd '" + Dir.Path + "' && " + Tool +
                           " -s -t tags.txt -o picked.pgn c.pgn 2>/dev/null").c_str()),
              0);
    const std::vector<std::string> Expected = TagsOfGames(ReadWholeFile(Dir / "picked.pgn"));
    if (C.Games) {
      EXPECT_EQ(Expected.size(), C.Games) << C.TagFile;
    }
    std::string First;
    for (const char* Threads : {"-T1", "-T4"}) {
      std::vector<std::string> Args = {"-dc", Threads, "c.vrz"};
      Args.insert(Args.end(), C.Query.begin(), C.Query.end());
      const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, Args);
      EXPECT_EQ(Run.ExitCode, 0) << C.TagFile << Run.Err;
      EXPECT_EQ(Run.Err, "");
      EXPECT_EQ(TagsOfGames(Run.Out), Expected) << C.TagFile;
      if (First.empty()) First = Run.Out;
      EXPECT_EQ(Run.Out, First) << "the same bytes from any number of threads";
    }
  }
  // The records too are the same from one thread or several, on standard output and in a
  // file that the workers write at their places, after the CSV header.
  std::string First;
  for (const char* Threads : {"-T1", "-T4"}) {
    const ProgramRun Run = RunVorlaneWithArgs(
        Dir.Path, {"-dc", Threads, "--format=jsonl", "--moves", "--where", "ECO=B*", "c.vrz"});
    EXPECT_EQ(Run.ExitCode, 0);
    if (First.empty()) First = Run.Out;
    EXPECT_EQ(Run.Out, First);
  }
  for (const char* Threads : {"-T1", "-T4"}) {
    ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"-d", Threads, "--format=csv", "--moves",
                                            "-o", std::string(Threads) + ".csv", "c.vrz"})
                  .ExitCode,
              0);
  }
  EXPECT_TRUE(ReadWholeFile(Dir / "-T1.csv") == ReadWholeFile(Dir / "-T4.csv"));
  EXPECT_EQ(Python("import csv,sys\n"
                   "rows = list(csv.DictReader(open(sys.argv[1], newline=\"\", encoding=\"latin-1\")))\n"
                   "print(len(rows), rows[0][\"White\"], rows[0][\"Moves\"].split()[:2])",
                   Dir / "-T4.csv"),
            "5662 Edvardsen,R ['d4', 'Nf6']\n");
}

}  // namespace

namespace {

// A game stored in several records (its comment longer than one record holds) is taken or
// left out whole, and counts as one game.
TEST(Query, AGameOfSeveralRecordsIsOneGame) {
  TempDir Dir;
  const std::vector<std::string> Games = {
      "[Event \"A\"]\n[Result \"*\"]\n\n1. e4 *\n\n",
      "[Event \"Long\"]\n[Result \"1-0\"]\n\n1. e4 {" + std::string(6000, 'x') + "} e5 1-0\n\n",
      "[Event \"C\"]\n[Result \"*\"]\n\n1. d4 *\n\n"};
  WriteWholeFile(Dir / "l.pgn", Games[0] + Games[1] + Games[2]);
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"--plain", "-q", "l.pgn"}).ExitCode, 0);
  const struct {
    const char* Where;
    std::string Out;
    const char* Count;
  } Cases[] = {
      {"Event=Long", Games[1], "       1 "},
      {"Event!=Long", Games[0] + Games[2], "       2 "},
      {"Event=C", Games[2], "       1 "},
  };
  for (const auto& C : Cases) {
    for (const char* Threads : {"-T1", "-T2"}) {
      const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"-dc", Threads, "--where", C.Where, "l.vrz"});
      EXPECT_EQ(Run.Out, C.Out) << C.Where;
      EXPECT_EQ(Run.ExitCode, 0);
    }
    const ProgramRun List = RunVorlaneWithArgs(Dir.Path, {"-l", "--where", C.Where, "l.vrz"});
    EXPECT_EQ(List.Out.substr(List.Out.find('\n') + 1, 9), C.Count) << C.Where;
  }
  const ProgramRun Tags = RunVorlaneWithArgs(Dir.Path, {"-dc", "--tags", "--where", "Event=Long", "l.vrz"});
  EXPECT_EQ(Tags.Out, "[Event \"Long\"]\n[Result \"1-0\"]\n\n");
}

}  // namespace

namespace {

// The tag sections of a PGN text: each run of lines that begins with "[" after an empty line
// (or at the start), with the empty line after it.
std::string TagSectionsOf(const std::string& Pgn) {
  std::string Out;
  bool AfterEmpty = true, InTags = false;
  for (size_t P = 0; P < Pgn.size();) {
    size_t E = Pgn.find('\n', P);
    E = E == std::string::npos ? Pgn.size() : E + 1;
    const std::string Line = Pgn.substr(P, E - P);
    const bool Empty = Line == "\n" || Line == "\r\n";
    if (!InTags && AfterEmpty && Line[0] == '[') InTags = true;
    if (InTags) Out += Line;
    if (Empty) InTags = false;
    AfterEmpty = Empty;
    P = E;
  }
  return Out;
}

// --tags over every file of the clean corpus: the tag sections of the whole unpack, from one
// thread or several.
TEST(Query, TagsOfTheCleanCorpusAreThoseOfTheWholeUnpack) {
  REQUIRE_CORPUS();
  TempDir Dir;
  for (const auto& Entry : std::filesystem::directory_iterator(CorpusFile("clean"))) {
    const std::string Name = Entry.path().filename().string();
    if (Entry.path().extension() != ".pgn") continue;
    WriteWholeFile(Dir / "c.pgn", ReadWholeFile(Entry.path().string()));
    ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"--plain", "-qf", "c.pgn"}).ExitCode, 0) << Name;
    const std::string Expected = TagSectionsOf(RunVorlaneWithArgs(Dir.Path, {"-dc", "c.vrz"}).Out);
    for (const char* Threads : {"-T1", "-T4"}) {
      const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"-dc", Threads, "--tags", "c.vrz"});
      EXPECT_EQ(Run.ExitCode, 0) << Name;
      EXPECT_TRUE(Run.Out == Expected) << Name << " " << Threads;
    }
  }
}

}  // namespace
