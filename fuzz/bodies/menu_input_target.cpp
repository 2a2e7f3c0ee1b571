#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "menu/screens/run_menu.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "menu/settings/settings_file.h"
#include "settings_checks.h"

namespace {
// The folder the menu works in: an input of each mode, a name found only with an extension,
// and a directory, which is neither an input nor a creatable output.
const std::vector<std::string> FolderFiles = {"games.txt", "sub", "trial.txt", "trial.vrz"};

void FillFolder() {
  WriteScratchFile("games.txt", "[Event \"a\"]\r\n\r\n1. e4 e5 1-0\r\n");
  WriteScratchFile("trial.txt", "[Event \"b\"]\r\n\r\n1. d4 d5 0-1\r\n");
  WriteScratchFile("trial.vrz", "@1.0 (beta)\r\n\xF9\x03\x82\r\n\x08\x09\x27\r\n");
  CreateScratchFolder("sub");
}
}  // namespace

void FuzzMenuInput(std::string_view Input) {
  // A name with a slash could reach any folder of the machine (the editors create and remove
  // test files): such inputs are left out, and the menu stays in the scratch folder.
  if (Input.find('/') != std::string_view::npos) return;
  EnterScratchFolder();
  FillFolder();
  // Bytes before a NUL are the settings file the menu starts from; the rest is typed.
  const size_t Nul = Input.find('\0');
  if (Nul != std::string_view::npos) {
    WriteScratchFile(IniFileName, Input.substr(0, Nul));
    Input.remove_prefix(Nul + 1);
  }
  auto Run = std::make_unique<RunRec>();
  std::string Screen;
  const EndedRun End = RunEnding(Input, &Screen, [&] { RunMenu(*Run); });

  // A crafted settings file must not send control bytes to the terminal: with nothing but
  // printable text typed, the screen holds nothing but printable text, line ends and the bell.
  const auto Printable = [](unsigned char C) { return (C >= 32 && C < 127) || C == '\n'; };
  if (std::all_of(Input.begin(), Input.end(), Printable)) {
    for (const unsigned char C : Screen) {
      if (!Printable(C) && C != '\a') PropertyFailed("the menu showed the control byte " + std::to_string(C));
    }
  }

  std::vector<std::string> Files = ScratchFileNames();
  const bool HasIni = std::find(Files.begin(), Files.end(), IniFileName) != Files.end();
  if (HasIni) Files.erase(std::find(Files.begin(), Files.end(), IniFileName));
  if (Files != FolderFiles) PropertyFailed("the menu created or removed files other than its settings file");

  if (End.Ended) {
    // Quitting, the clear-INI path and the end of typed input; the error window only when a
    // test file cannot be closed.
    if (End.ExitCode != 0 && End.ExitCode != 255) {
      PropertyFailed("the menu ended with " + std::to_string(End.ExitCode));
    }
    const std::string Deleted = " Vorlane.INI deleted\n";
    if (HasIni && Screen.size() >= Deleted.size() && Screen.compare(Screen.size() - Deleted.size(), Deleted.size(), Deleted) == 0) {
      PropertyFailed("the settings file survived its deletion");
    }
    return;
  }
  // The menu returns only to start a pass, with the settings cleaned and saved.
  if (Run->ClearIni != 0) PropertyFailed("the menu started a pass with the clear-INI flag set");
  CheckAcceptedRecord(*Run, "RunMenu");
  RunRec Cleaned = *Run;
  CleanRunRec(Cleaned);
  if (std::memcmp(&Cleaned, Run.get(), sizeof Cleaned) != 0) PropertyFailed("the menu returned an uncleaned record");
  CheckSavedRecordLoadsBack(*Run);
}
