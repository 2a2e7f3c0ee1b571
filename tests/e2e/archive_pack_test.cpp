// The archive the command line's pack writes by default: its frames byte for byte, read back
// by the format's reader and by zstd, the same for every count of workers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/archive/archive_format.h"
#include "pack_fixture.h"

namespace {

// What zstd's own tool makes of Path: its frames decompressed and joined; "<failed>" when it
// finds anything wrong.
std::string ZstdOut(const std::string& Path) {
  std::string Out;
  FILE* P = popen(("zstd -q -dc '" + Path + "' 2>/dev/null").c_str(), "r");
  if (!P) return "<failed>";
  char Buf[65536];
  for (size_t N; (N = fread(Buf, 1, sizeof Buf, P)) > 0;) Out.append(Buf, N);
  return pclose(P) == 0 ? Out : "<failed>";
}

uint32_t U32(const std::string& B, size_t At) {
  uint32_t V = 0;
  for (int I = 3; I >= 0; --I) V = (V << 8) | uint8_t(B[At + size_t(I)]);
  return V;
}

// The one part that Archive is, read with the format's reader: its index.
ArchiveIndex IndexOf(const std::string& Archive) {
  ArchiveIndex Index;
  uint32_t Frames = 0;
  EXPECT_GT(Archive.size(), OpeningFrameBytes + SeekFooterBytes);
  if (Archive.size() <= OpeningFrameBytes + SeekFooterBytes) return Index;
  EXPECT_EQ(ReadSeekFooter(Archive.substr(Archive.size() - SeekFooterBytes), Frames),
            IndexStatus::Ok);
  const size_t Seek = SeekTableFrameBytes(Frames - 2);
  size_t IndexBytes = 0;
  EXPECT_EQ(IndexFrameLength(Archive.substr(Archive.size() - Seek - 4, 4), IndexBytes),
            IndexStatus::Ok);
  EXPECT_EQ(ReadIndexFrames(Archive.substr(Archive.size() - Seek - IndexBytes), Index),
            IndexStatus::Ok);
  EXPECT_EQ(PartBytes(Index), Archive.size());
  return Index;
}

// Every data frame where the index says, its CRC the index's, and the frames joined the
// plain packed file.
void ExpectFramesOf(const std::string& Archive, const ArchiveIndex& Index,
                    const std::string& Plain) {
  EXPECT_TRUE(BeginsWithOpeningFrame(Archive));
  size_t At = OpeningFrameBytes;
  uint64_t Packed = 0;
  for (const VolumeEntry& V : Index.Volumes) {
    ASSERT_LE(At + V.FrameBytes, Archive.size());
    const std::string Frame = Archive.substr(At, V.FrameBytes);
    EXPECT_EQ(U32(Frame, 0), ZstdFrameMagic);
    EXPECT_EQ(Crc32(Frame), V.FrameCrc);
    At += V.FrameBytes;
    Packed += V.PackedBytes;
  }
  EXPECT_EQ(U32(Archive, At), ArchiveFrameMagic);  // the index follows the last frame
  EXPECT_EQ(Packed, Plain.size());
}

// A small file: the opening frame, one frame holding the plain packed file exactly, the index
// (2 games, the PGN's length and CRC) and the seek table listing the three frames.
TEST(ArchivePack, ASmallFileByteForByte) {
  TempDir Dir;
  const std::string Pgn = Games(2);
  WriteWholeFile(Dir / "games.pgn", Pgn);
  const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"games.pgn"});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_EQ(Run.Err, "");
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"--plain", "games.pgn"}).ExitCode, 0);
  const std::string Archive = ReadWholeFile(Dir / "games.vrz.zst");
  const std::string Plain = ReadWholeFile(Dir / "games.vrz");
  EXPECT_EQ(Archive.substr(0, OpeningFrameBytes),
            std::string("\x56\x2A\x4D\x18\x08\0\0\0VRZA\x01\0\0\0", 16));
  const ArchiveIndex Index = IndexOf(Archive);
  ASSERT_EQ(Index.Volumes.size(), 1u);
  EXPECT_EQ(Index.Volumes[0].Games, 2u);
  EXPECT_EQ(Index.Volumes[0].PackedBytes, Plain.size());
  EXPECT_EQ(Index.PgnBytes, Pgn.size());
  EXPECT_TRUE(Index.HasPgnCrc);
  EXPECT_EQ(Index.PgnCrc, Crc32(Pgn));
  ExpectFramesOf(Archive, Index, Plain);
  EXPECT_EQ(Archive.substr(Archive.size() - IndexFrames(Index).size()), IndexFrames(Index));
  EXPECT_TRUE(ZstdOut(Dir / "games.vrz.zst") == Plain);
  // Standard output gets the same archive; -v tells its size.
  const ProgramRun Piped = RunVorlaneWithArgs(Dir.Path, {"-v", "-c", "-"}, Pgn);
  EXPECT_TRUE(Piped.Out == Archive);
  EXPECT_EQ(Piped.Err.substr(0, Piped.Err.find(" bytes")), "vorlane: standard input: 2 games, " +
                                                               std::to_string(Pgn.size()) + " -> " +
                                                               std::to_string(Archive.size()));
}

// The worked example of docs/formats.md, "The archive": every byte.
TEST(ArchivePack, TheDocumentedExample) {
  TempDir Dir;
  WriteWholeFile(Dir / "two.pgn",
                 "[Event \"a\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n"
                 "[Event \"b\"]\n[Result \"0-1\"]\n\n1. d4 d5 0-1\n");
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"two.pgn"}).ExitCode, 0);
  const std::string Hex =
      "562a4d180800000056525a410100000028b52ffd2444f50100140340312e3020"
      "2862657461290d0af92261225d20fb055b567a20224c406f30225d200d0a0809"
      "27620430314637070b500d0a04003f05813910cc1e4c32edcdeef6562a4d1830"
      "00000056525a490101000001000000b0cf8e9153000000000000004b00000044"
      "0000000200000063937a16344aadd0300000005e2a4d18210000001000000000"
      "0000004b0000004400000038000000000000000300000000b1ea928f";
  std::string Want;
  for (size_t I = 0; I < Hex.size(); I += 2) Want += char(std::stoi(Hex.substr(I, 2), nullptr, 16));
  EXPECT_TRUE(ReadWholeFile(Dir / "two.vrz.zst") == Want);
}

// The PGN's CRC only when unpacking keeping the layout gives back exactly the bytes read.
TEST(ArchivePack, ThePgnCrcOnlyWhenTheBytesComeBack) {
  const std::string Bad = "[Event \"x\"]\n[Result \"*\"]\n\n1. e4 {open *\n";
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Pgn;
    bool HasCrc;
  } Cases[] = {
      {"whole", {}, Games(3, "\n"), true},
      {"workers", {"-T", "3"}, Games(3, "\n"), true},
      {"a byte-order mark and blank lines", {}, "\xEF\xBB\xBF\n  \n" + Games(2), true},
      {"--canonical", {"--canonical"}, Games(3), false},
      {"--strip", {"--strip"}, Games(3), false},
      {"a game set aside", {}, Games(2) + "\r\n" + Bad, false},
      {"a Ctrl-Z", {}, Games(2) + "\x1a", false},
      {"a layout that does not fit", {}, "[E \" z]\n\"", false},
  };
  for (const auto& C : Cases) {
    TempDir Dir;
    WriteWholeFile(Dir / "in.pgn", C.Pgn);
    std::vector<std::string> Args = C.Args;
    Args.insert(Args.end(), {"-q", "in.pgn"});
    const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, Args);
    ASSERT_NE(Run.ExitCode, 1) << C.Name << ": " << Run.Err;
    const ArchiveIndex Index = IndexOf(ReadWholeFile(Dir / "in.vrz.zst"));
    EXPECT_EQ(Index.HasPgnCrc, C.HasCrc) << C.Name;
    EXPECT_EQ(Index.PgnCrc, C.HasCrc ? Crc32(C.Pgn) : 0) << C.Name;
    EXPECT_EQ(Index.PgnBytes, C.Pgn.size()) << C.Name;
    if (!C.HasCrc) continue;
    // The plain file of the same run unpacks to exactly the PGN the CRC is of.
    Args.insert(Args.begin(), {"--plain", "-f"});
    ASSERT_NE(RunVorlaneWithArgs(Dir.Path, Args).ExitCode, 1) << C.Name;
    EXPECT_TRUE(RunVorlaneWithArgs(Dir.Path, {"-dc", "in.vrz"}).Out == C.Pgn) << C.Name;
  }
}

// More than 4000 games read in small chunks: a frame per volume, the volumes' games in the
// index, the same bytes for one thread, three and one per core, and zstd gives back the
// plain file. --split stays plain.
TEST(ArchivePack, ManyVolumesTheSameForEveryThreadCount) {
  REQUIRE_CORPUS();
  TempDir Dir;
  std::string Pgn;
  for (const char* F : {"clean/chesslablab_Anand.pgn", "clean/chesslablab_Kasparov.pgn",
                        "clean/chesslablab_Carlsen.pgn"})
    Pgn += ReadWholeFile(CorpusFile(F));
  WriteWholeFile(Dir / "big.pgn", Pgn);
  setenv("VORLANE_TEST_CHUNK_BYTES", "20000", 1);
  std::vector<std::string> Archives;
  for (const char* T : {"1", "3", "0"}) {
    const ProgramRun Run = RunVorlaneWithArgs(Dir.Path, {"-f", "-q", "-T", T, "big.pgn"});
    EXPECT_EQ(Run.ExitCode, 0) << T << ": " << Run.Err;
    Archives.push_back(ReadWholeFile(Dir / "big.vrz.zst"));
  }
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"--plain", "-q", "big.pgn"}).ExitCode, 0);
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"--split", "-q", "-o", "s.vrz", "big.pgn"}).ExitCode, 0);
  const ProgramRun Level = RunVorlaneWithArgs(Dir.Path, {"-19", "-c", "-T", "2", "big.pgn"});
  unsetenv("VORLANE_TEST_CHUNK_BYTES");
  EXPECT_TRUE(Archives[1] == Archives[0]);
  EXPECT_TRUE(Archives[2] == Archives[0]);
  const std::string Plain = ReadWholeFile(Dir / "big.vrz");
  const ArchiveIndex Index = IndexOf(Archives[0]);
  size_t Volumes = 0;
  for (size_t At = 0; (At = Plain.find(VersionLine, At)) != std::string::npos; ++At) ++Volumes;
  EXPECT_GT(Volumes, 2u);
  EXPECT_EQ(Index.Volumes.size(), Volumes);
  uint64_t Games = 0;
  for (const VolumeEntry& V : Index.Volumes) Games += V.Games;
  const ProgramRun List = RunVorlaneWithArgs(Dir.Path, {"-l", "big.vrz"});
  EXPECT_NE(List.Out.find(" " + std::to_string(Games) + " "), std::string::npos) << List.Out;
  EXPECT_EQ(Index.Volumes[0].Games, 4000u);
  ExpectFramesOf(Archives[0], Index, Plain);
  EXPECT_TRUE(ZstdOut(Dir / "big.vrz.zst") == Plain);
  // --split writes plain files, and no archive.
  EXPECT_TRUE(ReadWholeFile(Dir / "s.vrz") + ReadWholeFile(Dir / "s.2.vrz") +
                  ReadWholeFile(Dir / "s.3.vrz") ==
              Plain.substr(0, ReadWholeFile(Dir / "s.vrz").size() +
                                  ReadWholeFile(Dir / "s.2.vrz").size() +
                                  ReadWholeFile(Dir / "s.3.vrz").size()));
  EXPECT_FALSE(PathExists(Dir / "s.vrz.zst"));
  // Another level, other frames, the same plain file.
  EXPECT_FALSE(Level.Out == Archives[0]);
  WriteWholeFile(Dir / "19.vrz.zst", Level.Out);
  EXPECT_TRUE(ZstdOut(Dir / "19.vrz.zst") == Plain);
}

// Several inputs on standard output are one archive of parts, each a part of its own.
TEST(ArchivePack, SeveralInputsOnStandardOutputAreParts) {
  TempDir Dir;
  WriteWholeFile(Dir / "a.pgn", Games(2));
  WriteWholeFile(Dir / "b.pgn", Games(3));
  const ProgramRun Both = RunVorlaneWithArgs(Dir.Path, {"-c", "a.pgn", "b.pgn"});
  ASSERT_EQ(Both.ExitCode, 0);
  ASSERT_EQ(RunVorlaneWithArgs(Dir.Path, {"a.pgn", "b.pgn"}).ExitCode, 0);
  EXPECT_TRUE(Both.Out == ReadWholeFile(Dir / "a.vrz.zst") + ReadWholeFile(Dir / "b.vrz.zst"));
}

// The archive's output rules are the plain file's: nothing is left of a run whose output
// cannot be written, and an output in place stops the run before anything is written.
TEST(ArchivePack, AFailedWriteLeavesNothing) {
  TempDir Dir;
  WriteWholeFile(Dir / "big.pgn", Games(3000));
  const ProgramRun Run = RunShell(Dir.Path, "ulimit -f 1 && \"$V\" -c big.pgn >out.vrz.zst");
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "vorlane: standard output: File too large\n");
  WriteWholeFile(Dir / "big.vrz.zst", "older");
  const ProgramRun Exists = RunVorlaneWithArgs(Dir.Path, {"big.pgn"});
  EXPECT_EQ(Exists.ExitCode, 1);
  EXPECT_EQ(Exists.Err, "vorlane: big.vrz.zst: output file exists; use -f to overwrite\n");
  EXPECT_EQ(ReadWholeFile(Dir / "big.vrz.zst"), "older");
}

}  // namespace
