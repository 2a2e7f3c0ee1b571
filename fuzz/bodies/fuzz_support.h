#pragma once
// What every fuzz target needs around the program code it drives: a scratch folder of its own,
// the memory console, and the program's ways of ending turned into a return, so that one
// process can run millions of inputs. Used by the libFuzzer targets and by the corpus replay
// of the ordinary test run alike.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Empties the process's scratch folder, created on first use under /dev/shm (or TMPDIR when
// there is no /dev/shm). File names below are relative to it.
void EnterScratchFolder();
// Removes the scratch folder (the replay test calls it when done).
void RemoveScratchFolder();

// The full name of a file in the scratch folder.
std::string InScratch(const std::string& Name);
void WriteScratchFile(const std::string& Name, std::string_view Bytes);
void CreateScratchFolder(const std::string& Name);
// The file's bytes; false when it cannot be read.
bool ReadScratchFile(const std::string& Name, std::string& Bytes);
// The names in the scratch folder, sorted.
std::vector<std::string> ScratchFileNames();

struct EndedRun {
  bool Ended = false;  // the code ended the program instead of returning
  int ExitCode = -1;   // when Ended
};

// Runs Body in the scratch folder as its working directory, with the memory console reading Typed; what the console and the dialogs show goes
// to *Screen (dropped when null). Files the program left open because it ended in the middle
// are closed afterwards; a Body that returns must have closed its files itself.
EndedRun RunEnding(std::string_view Typed, std::string* Screen, const std::function<void()>& Body);

// A property of the program does not hold: reports What and aborts, which both libFuzzer and
// the test run catch as a failure.
[[noreturn]] void PropertyFailed(const std::string& What);
