#pragma once
// Runs program code inside the test process: the console reads typed input from memory and
// collects what is written; the ways of ending throw ProgramEnded instead of exiting.
#include <functional>
#include <string>

struct ProgramEnded {
  int Code;
};

struct InProcessRun {
  std::string Out;
  std::string Dialog;  // what dialog windows drew (standard error in the real program)
  bool Ended = false;  // the code ended the program
  int ExitCode = -1;   // when Ended
};

// Runs Body with the memory console fed Input. Running out of input ends the program (255).
InProcessRun RunInProcess(const std::string& Input, const std::function<void()>& Body);
