#pragma once
// Pack runs of the built program: a folder holding trial.txt, Enter to start the pass and
// Enter to end, and what the pass leaves on the screen and in the folder.
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "support/program_run.h"
#include "support/test_files.h"

inline const std::string VersionLine = "@1.0 (beta)\r\n";
inline const std::string DoneTail = "\n Done. Press Enter... ";

struct PackOutcome {
  std::string Screen;  // after the menu
  int ExitCode = -1;
  std::optional<std::string> Packed;  // trial.vrz, when there is one
  std::set<std::string> Files;        // every name left in the folder
};

// Runs a pack pass over Pgn (no trial.txt when null), with an earlier trial.vrz when given.
inline PackOutcome RunPack(const std::optional<std::string>& Pgn,
                           const std::optional<std::string>& OldPacked = std::nullopt) {
  TempDir Dir;
  if (Pgn) WriteWholeFile(Dir / "trial.txt", *Pgn);
  if (OldPacked) WriteWholeFile(Dir / "trial.vrz", *OldPacked);
  const ProgramRun Run = RunVorlane(Dir.Path, "\n\n");
  PackOutcome O;
  O.Screen = AfterMenu(Run.Out);
  O.ExitCode = Run.ExitCode;
  if (PathExists(Dir / "trial.vrz")) O.Packed = ReadWholeFile(Dir / "trial.vrz");
  for (const auto& E : std::filesystem::directory_iterator(Dir.Path)) {
    const std::string Name = E.path().filename().string();
    if (Name != "Vorlane.INI") O.Files.insert(Name);
  }
  return O;
}

inline std::string Dots(int Games) { return std::string(size_t(Games / 50), '.'); }

// The screen of a pass that wrote Games games.
inline std::string PackedScreen(int Games) {
  return Dots(Games) + "\n\n RovURU file trial.vrz written with " + std::to_string(Games) +
         " games\n" + DoneTail;
}

// The screen of a pass stopped at the maximum of games.
inline std::string MaximumScreen() {
  return Dots(4000) + "\n\n\a Maximum games (4000) reached\n\n\n RovURU file trial.vrz written with 4000 games\n" +
         DoneTail;
}

// The input-data error screen, after the dots of the games read before it. Line is shown as
// the program holds it.
inline std::string InputErrorScreen(const std::string& Msg, int LineNo, const std::string& Line,
                                    int GamesBefore = 0) {
  return Dots(GamesBefore) + "\a\n Terminating error: " + Msg + "\n From input line number: " +
         std::to_string(LineNo) + "\n Data shown on following line:\n\n " + Line +
         "\n\n Correct the PGN file with KELMOR.EXE. Games packed by Vorlane must\n"
         " be complete and cannot contain annotations.\n\n Press Enter to quit...";
}

// A game whose packed form is known: its round tag tells the games apart.
inline std::string Game(int Round, const std::string& Eol) {
  const std::string R = std::to_string(Round);
  return "[Event \"Moscow\"]" + Eol + "[Site \"London\"]" + Eol + "[Round \"" + R + "\"]" + Eol +
         "[Result \"1-0\"]" + Eol + Eol + "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6" + Eol + "4. Qxf7# 1-0" +
         Eol;
}

inline std::string PackedGame(int Round) {
  return "\xF9\x03\x82\xFD\"London\"] \xFC\"" + std::to_string(Round) +
         "\"] \xFB\x05\r\n\x08\x09\xB9\x0F\x77\x06Qxf7# \x27\r\n";
}

// Games 1 to N, an empty line between games.
inline std::string Games(int N, const std::string& Eol = "\r\n") {
  std::string S;
  for (int G = 1; G <= N; ++G) S += (G > 1 ? Eol : "") + Game(G, Eol);
  return S;
}

inline std::string PackedGames(int N) {
  std::string S = VersionLine;
  for (int G = 1; G <= N; ++G) S += PackedGame(G);
  return S;
}

// Games First to Last packed into volumes of 4000 games, each opening with the version line,
// as the command line packs them.
inline std::string PackedVolumes(int Last, int First = 1) {
  std::string S = VersionLine;
  for (int G = First; G <= Last; ++G) {
    if (G > First && (G - First) % 4000 == 0) S += VersionLine;
    S += PackedGame(G);
  }
  return S;
}
