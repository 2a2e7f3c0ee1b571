#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "menu/settings/run_rec.h"
#include "menu/settings/settings_file.h"
#include "support/in_temp_dir.h"
#include "support/test_files.h"

namespace {

// The settings file lives in the working directory.
struct InIniDir : InTempDir {
  std::string Ini() const { return Dir / IniFileName; }
};

RunRec Defaults() {
  RunRec Run{};
  SetDefaultSettings(Run);
  return Run;
}

std::string Bytes(const RunRec& Run) {
  return std::string(reinterpret_cast<const char*>(&Run), sizeof Run);
}

// The line SaveSettings would write, without its CR LF; empty when nothing is written.
std::string Encoded(const RunRec& Run) {
  unsigned char Image[RunRecSize];
  std::memcpy(Image, &Run, sizeof Image);
  const char* Line = EncodeIniLine(Image, RunRecSize);
  return Line ? std::string(Line) : std::string();
}

const std::string kDefaultLine = std::string(
    "\x02\x03\x04\x05\x07\x08"
    "\x06@1.0 ("
    "\x09trial.txt\x04\x05\x05\x07\x02"
    "\x09trial.vrz\x04\x05\x05\x07\x02"
    "\x09trial.vrz\x04\x05\x05\x07\x02"
    "\x0ctrialout.txt\x04\x05\x05\x08"
    "\x01\x08");

RunRec UnpackExample() {
  RunRec Run = Defaults();
  Run.Mode = ModeUnpack;
  Run.PgnInput = "pgn";
  Run.PackedOutput = "pack";
  Run.PackedInput = "games";
  Run.PgnOutput = "out.pgn";
  CleanRunRec(Run);
  return Run;
}

std::string Ones(int N) { return std::string(size_t(N), '\x01'); }

}  // namespace

TEST(SetDefaultSettings, FillsNamesModeAndCutVersion) {
  RunRec Run{};
  Run.ClearIni = 1;
  SetDefaultSettings(Run);
  EXPECT_EQ(Run.Version, "@1.0 (");
  EXPECT_EQ(int16_t{Run.Mode}, ModePack);
  EXPECT_EQ(Run.PgnInput, "trial.txt");
  EXPECT_EQ(Run.PackedOutput, "trial.vrz");
  EXPECT_EQ(Run.PackedInput, "trial.vrz");
  EXPECT_EQ(Run.PgnOutput, "trialout.txt");
  EXPECT_EQ(Run.ClearIni, 1) << "the clear flag is not a setting with a default";
}

TEST(CleanRunRec, ZeroesEverythingBehindTheTextsAndCutsLengths) {
  RunRec Run = Defaults();
  std::memset(Run.Marks, 0x55, sizeof Run.Marks);
  Run.EndMark = 0x66;
  Run.PgnInput = "a long name";
  Run.PgnInput = "short";   // the old characters stay behind the new length
  Run.PgnOutput.Len = 200;  // a length byte beyond the capacity
  Run.ClearIni = 1;
  CleanRunRec(Run);

  RunRec Want{};
  Want.Version = "@1.0 (";
  Want.PgnInput = "short";
  Want.PackedOutput = "trial.vrz";
  Want.PackedInput = "trial.vrz";
  Want.PgnOutput = std::string("trialout.txt") + std::string(51, '\0');
  Want.Mode = ModePack;
  Want.ClearIni = 1;
  EXPECT_EQ(Bytes(Run), Bytes(Want));
}

TEST(EncodeIniLine, WorkedExamples) {
  RunRec Empty = Defaults();
  Empty.PgnInput = "";
  Empty.PackedOutput = "";
  Empty.PackedInput = "";
  Empty.PgnOutput = "";
  CleanRunRec(Empty);
  const RunRec Unpack = UnpackExample();

  const struct {
    const char* Name;
    RunRec Run;
    std::string Line;
  } Cases[] = {
      {"defaults", Defaults(), kDefaultLine},
      {"all names empty: the 256 zeros become one c1", Empty,
       std::string("\x02\x03\x04\x05\x07\x08\x06@1.0 (\x03\x01\x08", 16)},
      // Only 1, 8 and 9 are free: runs of 33 are compacted, shorter ones stay as c0 bytes.
      {"unpack mode, names of 3, 4, 5 and 7 characters", Unpack,
       std::string("\x01\x08\x09\xff\xff\xff\x06@1.0 (") + "\x03pgn\x09" + Ones(27) +
           "\x04pack\x09" + Ones(26) + "\x05games\x09" + Ones(25) + "\x07out.pgn\x09" + Ones(23) +
           "\x02\x01\x01"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Encoded(C.Run), C.Line) << C.Name;
    RunRec Back{};
    EXPECT_TRUE(DecodeIniLine(C.Line.c_str(), Back, RunRecSize)) << C.Name;
    EXPECT_EQ(Bytes(Back), Bytes(C.Run)) << C.Name;
  }
  EXPECT_EQ(kDefaultLine.size(), 77u);
  EXPECT_EQ(Encoded(Unpack).size(), 144u);
}

TEST(EncodeIniLine, LongRunsAreCutFromTheirLeftEnd) {
  // The 6 zeros behind a 57-character name and the 64 of an empty field make a run of 70:
  // c2 c2 and four c0, which the 4-stage takes up (cut from the right it would read 07 04 04).
  RunRec Run = Defaults();
  Run.PackedInput = std::string(57, 'p');
  Run.PgnOutput = "";
  CleanRunRec(Run);
  const std::string Want = std::string("\x02\x03\x04\x05\x07\x08\x06@1.0 (") +
                           "\x09trial.txt\x04\x05\x05\x07\x02" +
                           "\x09trial.vrz\x04\x05\x05\x07\x02" + "\x39" + std::string(57, 'p') +
                           "\x04\x04\x07" + "\x01\x08";
  EXPECT_EQ(Encoded(Run), Want);
  RunRec Back{};
  EXPECT_TRUE(DecodeIniLine(Want.c_str(), Back, RunRecSize));
  EXPECT_EQ(Bytes(Back), Bytes(Run));
}

TEST(EncodeIniLine, NoFreeMarkerGivesNone) {
  RunRec Run = Defaults();
  Run.PgnInput = "\x01\x02\x03\x04\x05\x06\x07\x08\x09";
  EXPECT_EQ(Encoded(Run), "");
}

TEST(DecodeIniLine, RefusesDamagedLinesAndLeavesTheTargetAlone) {
  std::string LengthAboveCapacity = kDefaultLine;
  LengthAboveCapacity[13] = '\x40';  // PgnInput's length byte: 64 in a field of 63
  std::string VersionTooLong = kDefaultLine;
  VersionTooLong[6] = '\x07';
  const struct {
    const char* Name;
    std::string Line;
  } Cases[] = {
      {"one byte short", kDefaultLine.substr(0, 76)},
      {"one byte more", kDefaultLine + "x"},
      {"shorter than the marker slots", "\x02\x03"},
      {"text length above its capacity", LengthAboveCapacity},
      {"version length above its capacity", VersionTooLong},
      // Expansion far past the record: refused when it outgrows the working area.
      {"many 256-runs",
       std::string("\x02\x03\x04\x05\x07\x08\x06@1.0 (") + std::string(250, '\x03')},
      // A marker that stands for runs of itself would grow without end.
      {"marker equal to c0", std::string("\x02\x02\x04\x05\x07\x08\x06@1.0 (\x02\x01\x08")},
      {"a 255 slot with 255 bytes in the data",
       std::string("\x02\xff\x04\x05\x07\x08\x06@1.0 (") + std::string(240, '\xff')},
  };
  for (const auto& C : Cases) {
    RunRec Target = UnpackExample();
    const std::string Before = Bytes(Target);
    EXPECT_FALSE(DecodeIniLine(C.Line.c_str(), Target, RunRecSize)) << C.Name;
    EXPECT_EQ(Bytes(Target), Before) << C.Name;
  }
}

using SettingsFile = InIniDir;

TEST_F(SettingsFile, SaveWritesTheLineAndCrLfAndKeepsTheRecord) {
  const RunRec Run = Defaults();
  const std::string Before = Bytes(Run);
  SaveSettings(Run);
  EXPECT_EQ(ReadWholeFile(Ini()), kDefaultLine + "\r\n");
  EXPECT_EQ(Bytes(Run), Before);

  RunRec Loaded{};
  EXPECT_TRUE(LoadSettings(Loaded));
  EXPECT_EQ(Bytes(Loaded), Before);
}

TEST_F(SettingsFile, SaveRewritesEveryFileThatDiffersFromTheLine) {
  // A file holding the line already is left as it is; any other is replaced whole.
  const std::string Line = kDefaultLine + "\r\n";
  std::string OneByteOff = Line;
  OneByteOff[Line.size() / 2] ^= 1;
  for (const std::string& Old : {Line, OneByteOff, Line + "x", Line.substr(0, Line.size() - 1),
                                 std::string(), Line + Line, std::string(70000, 'a')}) {
    WriteWholeFile(Ini(), Old);
    SaveSettings(Defaults());
    EXPECT_EQ(ReadWholeFile(Ini()), Line) << Old.size();
  }
}

TEST_F(SettingsFile, SaveReplacesALinkAndNeverWritesThroughIt) {
  // A settings file that is a link, dangling or not, becomes a file of its own; the file it
  // pointed to keeps its bytes, and nothing else is left in the folder.
  const std::string Line = kDefaultLine + "\r\n";
  for (const std::string Target : {"../victim.txt", "victim.txt", "gone.txt"}) {
    TempDir Outside;
    const std::string Victim = Target == "../victim.txt" ? Outside / "victim.txt" : Dir / Target;
    const bool Dangling = Target == "gone.txt";
    if (!Dangling) WriteWholeFile(Victim, "keep me\n");
    std::filesystem::create_symlink(Victim, Ini());
    SaveSettings(Defaults());
    EXPECT_FALSE(std::filesystem::is_symlink(Ini())) << Target;
    EXPECT_EQ(ReadWholeFile(Ini()), Line) << Target;
    EXPECT_EQ(PathExists(Victim) ? ReadWholeFile(Victim) : "", Dangling ? "" : "keep me\n")
        << Target;
    std::set<std::string> Names;
    for (const auto& E : std::filesystem::directory_iterator(Dir.Path))
      Names.insert(E.path().filename().string());
    Names.erase("victim.txt");
    EXPECT_EQ(Names, std::set<std::string>{IniFileName}) << Target;
    std::filesystem::remove(Ini());
    std::filesystem::remove(Dir / "victim.txt");
  }
}

TEST_F(SettingsFile, NamesWhoseLengthBytesAreControlCharactersLoadBack) {
  const struct {
    const char* Why;
    std::string Name;
    bool LoadsBack;
  } Cases[] = {
      {"10 characters: an LF in the line", "tenchr.pgn", true},
      {"13 characters: a CR in the line", "thirteen.char", true},
      {"26 characters: a Ctrl-Z in the line", "twenty-six-characters.pgn!", true},
      {"63 characters", std::string(63, 'n'), true},
      // Only a CR right before an LF ends the line, so a 13-character name that begins with
      // an LF is the one that is still cut.
      {"13 characters beginning with LF", "\nthirteen.pgn", false},
  };
  for (const auto& C : Cases) {
    RunRec Run = Defaults();
    Run.PgnInput = C.Name;
    Run.PgnOutput = C.Name;
    CleanRunRec(Run);
    SaveSettings(Run);
    RunRec Loaded{};
    EXPECT_EQ(LoadSettings(Loaded), C.LoadsBack) << C.Why;
    if (C.LoadsBack) {
      EXPECT_EQ(Bytes(Loaded), Bytes(Run)) << C.Why;
    }
  }
}

TEST_F(SettingsFile, FilesThatGiveNoSettings) {
  std::string OtherVersion = kDefaultLine;
  OtherVersion.replace(7, 6, "@2.0 (");
  RunRec ByteFF = Defaults();
  // Lengths 2 to 5 with the mode and version leave only 7, 8 and 9 free, so 255 is a slot
  // value, and the 255 in the name expands on loading.
  ByteFF.PgnInput = "ab";
  ByteFF.PackedOutput = "abc";
  ByteFF.PackedInput =
      "a\xff"
      "cd";
  ByteFF.PgnOutput = "abcde";
  CleanRunRec(ByteFF);
  const std::string FFLine = Encoded(ByteFF);
  ASSERT_EQ(FFLine.substr(0, 6), "\x07\x08\x09\xff\xff\xff");

  const struct {
    const char* Name;
    const char* Content;  // null: no file
    std::string Bytes;
  } Cases[] = {
      {"no file", nullptr, ""},
      {"empty file", "", ""},
      {"another version", "x", OtherVersion + "\r\n"},
      {"damaged line", "x", kDefaultLine.substr(0, 40) + kDefaultLine.substr(41) + "\r\n"},
      {"a name holding the byte 255", "x", FFLine + "\r\n"},
      {"only a CR LF", "x", "\r\n"},
  };
  for (const auto& C : Cases) {
    unlink(IniFileName);
    if (C.Content) WriteWholeFile(Ini(), C.Bytes);
    RunRec Run = UnpackExample();
    const std::string Before = Bytes(Run);
    EXPECT_FALSE(LoadSettings(Run)) << C.Name;
    EXPECT_EQ(Bytes(Run), Before) << C.Name;
  }
}

TEST_F(SettingsFile, LineEndsAtCrLfOrAtTheEndOfTheFile) {
  const struct {
    const char* Name;
    std::string Content;
  } Cases[] = {
      {"no line end", kDefaultLine},
      {"a lone CR at the end", kDefaultLine + "\r"},
      {"more lines behind", kDefaultLine + "\r\n" + kDefaultLine + "garbage\r\n"},
      {"a long line behind", kDefaultLine + "\r\n" + std::string(5000, 'x')},
  };
  for (const auto& C : Cases) {
    WriteWholeFile(Ini(), C.Content);
    RunRec Run{};
    EXPECT_TRUE(LoadSettings(Run)) << C.Name;
    EXPECT_EQ(Bytes(Run), Bytes(Defaults())) << C.Name;
  }
  // Only the first 272 bytes of a long line are used: a valid line with more behind it fails
  // the length check rather than being read past its buffer.
  WriteWholeFile(Ini(), kDefaultLine + std::string(400, '\x02') + "\r\n");
  RunRec Run{};
  EXPECT_FALSE(LoadSettings(Run));
}

TEST_F(SettingsFile, NothingIsWrittenWithoutAFreeMarker) {
  WriteWholeFile(Ini(), "old line\r\n");
  RunRec Run = Defaults();
  Run.PgnInput = "\x01\x02\x03\x04\x05\x06\x07\x08\x09";
  SaveSettings(Run);
  EXPECT_EQ(ReadWholeFile(Ini()), "old line\r\n");
}

namespace {
// A clean record with names of random lengths and random bytes (never zero inside a text).
RunRec RandomRecord(std::mt19937& Rng, int MaxByte) {
  RunRec Run = Defaults();
  auto Name = [&] {
    std::string S(std::uniform_int_distribution<int>(0, 63)(Rng), 'x');
    for (char& Ch : S) Ch = char(std::uniform_int_distribution<int>(1, MaxByte)(Rng));
    return S;
  };
  Run.PgnInput = Name();
  Run.PackedOutput = Name();
  Run.PackedInput = Name();
  Run.PgnOutput = Name();
  Run.Mode = int16_t(std::uniform_int_distribution<int>(0, 3)(Rng));
  CleanRunRec(Run);
  return Run;
}
}  // namespace

TEST(IniCodec, RandomRecordsComeBackUnlessA255MeetsAFreeSlot) {
  std::mt19937 Rng(20261222);
  int Encoded = 0;
  for (int I = 0; I < 3000; ++I) {
    // Mostly printable names, some with any byte, so that few or no markers stay free.
    const RunRec Run = RandomRecord(Rng, I % 4 == 0 ? 255 : 126);
    unsigned char Image[RunRecSize];
    std::memcpy(Image, &Run, sizeof Image);
    const char* Line = EncodeIniLine(Image, RunRecSize);
    if (!Line) continue;
    ++Encoded;
    ASSERT_LE(std::strlen(Line), RunRecSize - 1);
    const bool SlotIs255 = static_cast<unsigned char>(Line[5]) == 255;
    const bool Has255 = Bytes(Run).find('\xff') != std::string::npos;
    RunRec Back{};
    const bool Ok = DecodeIniLine(Line, Back, RunRecSize);
    EXPECT_EQ(Ok, !(SlotIs255 && Has255)) << I;
    if (Ok) {
      EXPECT_EQ(Bytes(Back), Bytes(Run)) << I;
    }
  }
  EXPECT_GT(Encoded, 2000);
}

TEST(IniCodec, ArbitraryLinesNeverGiveAnUnsafeRecord) {
  // Whatever a damaged or crafted file holds, a record that is accepted has every text within
  // its field (the sanitizer build also watches every buffer on the way).
  std::mt19937 Rng(7);
  int Accepted = 0;
  for (int I = 0; I < 20000; ++I) {
    std::string Line = kDefaultLine;
    const int Edits = std::uniform_int_distribution<int>(1, 6)(Rng);
    for (int E = 0; E < Edits; ++E) {
      const size_t At = std::uniform_int_distribution<size_t>(0, Line.size() - 1)(Rng);
      const char B = char(std::uniform_int_distribution<int>(1, 255)(Rng));
      switch (std::uniform_int_distribution<int>(0, 2)(Rng)) {
        case 0:
          Line[At] = B;
          break;
        case 1:
          Line.insert(At, 1, B);
          break;
        default:
          if (Line.size() > 7) Line.erase(At, 1);
      }
    }
    RunRec Back{};
    if (!DecodeIniLine(Line.c_str(), Back, RunRecSize)) continue;
    ++Accepted;
    EXPECT_LE(Back.Version.Len, 6);
    for (const auto* Name :
         {&Back.PgnInput, &Back.PackedOutput, &Back.PackedInput, &Back.PgnOutput})
      EXPECT_LE(Name->Len, 63);
  }
  EXPECT_GT(Accepted, 0) << "some edits keep the length, e.g. a changed character";
}
