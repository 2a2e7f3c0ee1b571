#pragma once
// The built program run while the test acts on it: its standard input stays open for the test
// to write, so that the test can wait for a step of the run (a file appearing), change the
// folder or send a signal, and then let the run end.
#include <functional>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_files.h"

class LiveRun {
 public:
  // Starts the program with Args in Dir; standard output and error go to files of its own.
  LiveRun(const std::string& Dir, const std::vector<std::string>& Args);
  ~LiveRun();  // a run still going is killed
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  // Writes Bytes to the program's standard input, waiting while its pipe is full.
  void Write(const std::string& Bytes);
  // Waits until Ready() holds, at most TimeoutSeconds; false when it never did.
  bool WaitUntil(const std::function<bool()>& Ready, int TimeoutSeconds = 60);
  void Signal(int Number);
  // Ends standard input, waits for the program and gives what it wrote and its exit code.
  ProgramRun Finish();

 private:
  TempDir Streams;
  int Pid = -1;
  int In = -1;
};
