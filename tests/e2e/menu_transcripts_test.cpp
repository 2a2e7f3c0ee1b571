// Whole dialogues typed into the built program: the typed input, the expected screen and the
// exit code live in tests/e2e/transcripts/menu_<name>.{in,out,code}. Run with
// VORLANE_UPDATE_TRANSCRIPTS=1 to write the .out and .code files from the program on purpose;
// review them in the diff.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "menu/settings/run_rec.h"
#include "menu/settings/settings_file.h"
#include "support/program_run.h"
#include "support/test_files.h"

namespace {

const std::string kTranscripts = std::string(VORLANE_SOURCE_DIR) + "/tests/e2e/transcripts/";

bool Updating() {
  const char* V = std::getenv("VORLANE_UPDATE_TRANSCRIPTS");
  return V && std::string(V) == "1";
}

// The line editor's truncation hint shows one time in twenty; screens are kept without it.
std::string WithoutHint(std::string Out) {
  static const std::string Hint = "\n (truncate from a mid-point with a row of *** to end)\n";
  for (size_t At; (At = Out.find(Hint)) != std::string::npos;) Out.erase(At, Hint.size());
  return Out;
}

const std::string kEmptyPacked = "@1.0 (beta)\r\n";
const std::string kSomeFile = "x\r\n";
const std::string kOneGame = "[Event \"A\"]\r\n\r\n1. e4 e5 1-0\r\n";

// The settings file holding Run, as the program saves it.
std::string IniBytes(RunRec Run) {
  CleanRunRec(Run);
  unsigned char Image[RunRecSize];
  std::memcpy(Image, &Run, RunRecSize);
  return std::string(EncodeIniLine(Image, RunRecSize)) + "\r\n";
}

// The default settings with the pack pair of names replaced.
std::string IniWithPackNames(const std::string& Input, const std::string& Output) {
  RunRec Run{};
  SetDefaultSettings(Run);
  Run.PgnInput = Input;
  Run.PackedOutput = Output;
  return IniBytes(Run);
}

std::string DefaultIni() {
  RunRec Run{};
  SetDefaultSettings(Run);
  return IniBytes(Run);
}

struct Transcript {
  const char* Name;
  std::map<std::string, std::string> Files;  // in the folder before the run
  // Afterwards: the folder's files with their contents (nullopt: must not exist).
  std::map<std::string, std::optional<std::string>> After;
  // What plain files cannot set up: folders, FIFOs, links.
  std::function<void(const TempDir&)> Setup = nullptr;
};

std::vector<Transcript> Transcripts() {
  const auto None = std::nullopt;
  return {
      {"quit", {}, {{"Vorlane.INI", None}}},
      {"invalid_answers", {}, {{"Vorlane.INI", None}}},
      {"help", {}, {{"Vorlane.INI", None}}},
      {"colon", {{"trial.txt", kSomeFile}}, {{"Vorlane.INI", None}}},
      {"extension_found", {{"games.txt", kSomeFile}}, {}},
      {"extension_given", {{"games.txt", kSomeFile}}, {}},
      {"star_defaults",
       {{"a.pgn", kSomeFile}, {"b.vrz", kSomeFile}},
       {{"o.vrz", None}, {"o.txt", None}}},
      {"mode_choices", {}, {}},
      {"clear_ini",
       {{"Vorlane.INI", "anything\r\n"}},
       {{"Vorlane.INI", None}, {"trial.vrz", None}}},
      {"same_file",
       {{"GAMES.VRZ", kEmptyPacked}},
       {{"GAMES.VRZ", kEmptyPacked}, {"games.vrz", None}, {"Vorlane.INI", None}}},
      {"missing_input_ends", {}, {{"Vorlane.INI", None}}},
      {"missing_input_default", {{"found.pgn", kSomeFile}}, {}},
      {"existing_output", {{"old.vrz", kSomeFile}}, {{"old.vrz", kSomeFile}}},
      {"bad_path", {}, {{"Vorlane.INI", None}, {"nodir", None}}},
      {"overtype",
       {{"trialout.txt", kSomeFile}, {"games.pgn", kSomeFile}},
       {{"games.pgn", kSomeFile}, {"trial", None}, {"Q", None}, {"tr l.txt", None}}},
      // One file under two spellings asks as one name twice does.
      {"same_file_spelling", {{"c.pgn", kSomeFile}}, {{"c.pgn", kSomeFile}, {"Vorlane.INI", None}}},
      // The settings save would overwrite such an output: the run is refused.
      {"settings_file_output", {}, {{"Vorlane.INI", None}}},
      // Names from the settings file and typed names reach the screen escaped.
      {"raw_names_missing_input",
       {{"Vorlane.INI", IniWithPackNames("\x1b]2;PWNED\a.pgn", "x.vrz")}},
       {{"x.vrz", None}}},
      {"raw_names_unwritable_output",
       {{"trial.txt", kOneGame}, {"Vorlane.INI", IniWithPackNames("trial.txt", "\xC3\xA9")}},
       {},
       [](const TempDir& D) { std::filesystem::create_directory(D / "\xC3\xA9"); }},
      {"raw_names_pack_report", {{"trial.txt", kOneGame}}, {}},
      {"raw_names_unpack_report", {{"trial.vrz", kEmptyPacked}}, {{"\xC3\xA9.pgn", "\r\n"}}},
      // A FIFO is never opened: typed, it is not found; as the default input, the run says so.
      {"fifo_input",
       {},
       {},
       [](const TempDir& D) {
         mkfifo((D / "trial.txt").c_str(), 0600);
         mkfifo((D / "fifo.pgn").c_str(), 0600);
       }},
      // Brackets and stars are letters of the name; a leading dot is an ordinary name.
      {"exact_names",
       {{"g[1].pgn", kSomeFile}, {"g1.txt", kSomeFile}, {".games.pgn", kSomeFile},
        {".old.vrz", kSomeFile}},
       {{".old.vrz", kSomeFile}}},
      {"editor_columns", {}, {}},
      {"clear_ini_fails",
       {},
       {{"trial.vrz", None}},
       [](const TempDir& D) { std::filesystem::create_directory(D / "Vorlane.INI"); }},
      {"settings_link",
       {{"trial.txt", kOneGame}, {"victim.txt", "keep\r\n"}},
       {{"victim.txt", "keep\r\n"}, {"Vorlane.INI", DefaultIni()}},
       [](const TempDir& D) { std::filesystem::create_symlink("victim.txt", D / "Vorlane.INI"); }},
  };
}

void PrintTo(const Transcript& T, std::ostream* Os) { *Os << T.Name; }

class MenuTranscript : public ::testing::TestWithParam<Transcript> {};

TEST_P(MenuTranscript, ScreenExitCodeAndFiles) {
  const Transcript& T = GetParam();
  const std::string Base = kTranscripts + "menu_" + T.Name;
  TempDir Dir;
  for (const auto& [Name, Bytes] : T.Files) WriteWholeFile(Dir / Name, Bytes);
  if (T.Setup) T.Setup(Dir);

  const ProgramRun Run = RunVorlane(Dir.Path, ReadWholeFile(Base + ".in"));
  const std::string Screen = WithoutHint(Run.Out);
  const std::string Code = std::to_string(Run.ExitCode) + "\n";
  if (Updating()) {
    WriteWholeFile(Base + ".out", Screen);
    WriteWholeFile(Base + ".code", Code);
  }
  EXPECT_EQ(Screen, ReadWholeFile(Base + ".out"));
  EXPECT_EQ(Code, ReadWholeFile(Base + ".code"));
  EXPECT_EQ(Run.Err, "");
  for (const auto& [Name, Bytes] : T.After) {
    if (!Bytes) {
      EXPECT_FALSE(PathExists(Dir / Name)) << Name;
    } else {
      EXPECT_FALSE(std::filesystem::is_symlink(Dir / Name)) << Name;
      EXPECT_EQ(ReadWholeFile(Dir / Name), *Bytes) << Name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuTranscript, ::testing::ValuesIn(Transcripts()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Dialogues that must give exactly the screen of another transcript.
TEST(MenuDialogues, SpellingsOfTheSameAnswer) {
  const struct {
    const char* Input;
    const char* SameAs;
    const char* File;  // a file the dialogue needs, or null
  } Cases[] = {
      {"Q\n", "quit", nullptr},
      {"0\n", "quit", nullptr},
      {"   q \n", "quit", nullptr},
      {"3 trial.txt\n\nq\n", "colon", "trial.txt"},
      {"3    :   trial.txt\n\nq\n", "colon", "trial.txt"},
  };
  for (const auto& C : Cases) {
    TempDir Dir;
    if (C.File) WriteWholeFile(Dir / C.File, kSomeFile);
    const ProgramRun Run = RunVorlane(Dir.Path, C.Input);
    EXPECT_EQ(WithoutHint(Run.Out), ReadWholeFile(kTranscripts + "menu_" + C.SameAs + ".out"))
        << C.Input;
    EXPECT_EQ(Run.ExitCode, 0) << C.Input;
  }
}

TEST(MenuDialogues, SameFileAnsweredYesStartsTheRun) {
  // GAMES.VRZ and games.vrz differ only in case: the question comes, and yes runs the pass.
  TempDir Dir;
  WriteWholeFile(Dir / "GAMES.VRZ", kEmptyPacked);
  const ProgramRun Run = RunVorlane(Dir.Path, "1 u\n3 GAMES.VRZ\n\n4 games.vrz\n\n\nYes\n\n");
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_NE(Run.Out.find("\a\n Output file same as input file. Continue? y/n > "),
            std::string::npos);
  EXPECT_NE(Run.Out.find(" File games.vrz created with 0 games"), std::string::npos) << Run.Out;
  EXPECT_EQ(ReadWholeFile(Dir / "GAMES.VRZ"), kEmptyPacked);
  EXPECT_TRUE(PathExists(Dir / "games.vrz"));
}

TEST(MenuDialogues, ClearIniPausesBeforeTheEnd) {
  TempDir Dir;
  WriteWholeFile(Dir / "Vorlane.INI", "anything\r\n");
  const auto Start = std::chrono::steady_clock::now();
  const ProgramRun Run = RunVorlane(Dir.Path, "2 y\n\n");
  const auto Took = std::chrono::steady_clock::now() - Start;
  EXPECT_EQ(Run.ExitCode, 0);
  const std::string Last = "\n Vorlane.INI deleted\n";
  ASSERT_GE(Run.Out.size(), Last.size());
  EXPECT_EQ(Run.Out.substr(Run.Out.size() - Last.size()), Last) << "the program's last words";
  EXPECT_GE(Took, std::chrono::milliseconds(1400));
  EXPECT_FALSE(PathExists(Dir / "Vorlane.INI"));
}

}  // namespace
