#pragma once
// What the console tests share: a fresh working folder, and the screens the menu prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "menu/settings/run_rec.h"
#include "support/in_temp_dir.h"
#include "support/test_files.h"

inline RunRec DefaultRun() {
  RunRec Run{};
  SetDefaultSettings(Run);
  return Run;
}

inline std::string Spaces(size_t N) { return std::string(N, ' '); }

inline std::string Banner() {
  const std::string I = Spaces(11);
  return "\n" + I + Spaces(15) + "Vorlane\n" + I + Spaces(13) + "Version 1.0 (beta)\n" +
         "       Pack and Unpack PGN Chess Game Collection Files\n\n" + I +
         "Copyright (c) 2026 the Vorlane developers.\n" + I +
         "Free to use, copy and share; no warranty.\n" + I + std::string(39, '_') + "\n\n" +
         " Enter H or help, or item you want changed. When ready, press Enter..\n";
}

// The menu of pack mode (Pack) or unpack mode with the given names, and its prompt.
inline std::string Menu(bool Pack, const std::string& Item3, const std::string& Item4,
                        bool Clear = false) {
  const std::string I = Spaces(13);
  return "\n" + I + "Process         1 : " + (Pack ? "p (Pack PGN)" : "u (Unpack PGN)") + "\n" + I +
         "Clear INI       2 : " + (Clear ? "y (yes)" : "n (no)") + "\n\n" + I +
         (Pack ? "PGN input       3 : " : "Packed input    3 : ") + Item3 + "\n" + I +
         (Pack ? "Packed output   4 : " : "PGN output      4 : ") + Item4 + "\n" +
         "\n       Change item number? > ";
}

inline std::string DefaultMenu() { return Menu(true, "trial.txt", "trial.vrz"); }

// The line editor's opening and first display, without the truncation hint.
inline std::string EditorOpens(const std::string& Title, const std::string& Value) {
  return "\n Underwrite with changes or press Enter to accept.\n\n " + Title + " > " + Value +
         "\n " + Spaces(Title.size()) + " > ";
}

// A later display of the line editor.
inline std::string EditorShows(const std::string& Title, const std::string& Value) {
  return "\n " + Title + " > " + Value + " (press Enter if ok)\n " + Spaces(Title.size()) + " > ";
}

// The editor's hint line shows one time in twenty: screens are compared without it.
inline std::string WithoutHint(std::string Out) {
  static const std::string Hint = "\n (truncate from a mid-point with a row of *** to end)\n";
  for (size_t At; (At = Out.find(Hint)) != std::string::npos;) Out.erase(At, Hint.size());
  return Out;
}
