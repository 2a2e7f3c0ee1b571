#include "support/live_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

LiveRun::LiveRun(const std::string& Dir, const std::vector<std::string>& Args) {
  // Built before the fork: the child only calls what is safe there.
  std::vector<std::string> Words = {"vorlane"};
  Words.insert(Words.end(), Args.begin(), Args.end());
  std::vector<char*> Argv;
  for (std::string& W : Words) Argv.push_back(W.data());
  Argv.push_back(nullptr);
  const std::string OutName = Streams / "out", ErrName = Streams / "err";
  int Pipe[2];
  // Close-on-exec, so that a run started later does not hold this one's input open.
  if (pipe2(Pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  signal(SIGPIPE, SIG_IGN);
  Pid = fork();
  if (Pid < 0) throw std::runtime_error("fork failed");
  if (Pid == 0) {
    const int Out = open(OutName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int Err = open(ErrName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(Pipe[0], 0);
    dup2(Out, 1);
    dup2(Err, 2);
    for (int Fd : {Pipe[0], Pipe[1], Out, Err}) close(Fd);
    if (chdir(Dir.c_str()) != 0) _exit(120);
    execv(VORLANE_BINARY, Argv.data());
    _exit(121);
  }
  close(Pipe[0]);
  In = Pipe[1];
}

LiveRun::~LiveRun() {
  if (In >= 0) close(In);
  if (Pid > 0) {
    kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
  }
}

void LiveRun::Write(const std::string& Bytes) {
  for (size_t Done = 0; Done < Bytes.size();) {
    const ssize_t W = write(In, Bytes.data() + Done, Bytes.size() - Done);
    if (W <= 0) return;  // the program ended: what it did is for Finish to tell
    Done += size_t(W);
  }
}

bool LiveRun::WaitUntil(const std::function<bool()>& Ready, int TimeoutSeconds) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TimeoutSeconds);
  while (!Ready()) {
    if (std::chrono::steady_clock::now() > Deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void LiveRun::Signal(int Number) { kill(Pid, Number); }

ProgramRun LiveRun::Finish() {
  if (In >= 0) close(In);
  In = -1;
  int Status = 0;
  // A run that never ends is killed, so that a test fails instead of hanging.
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (waitpid(Pid, &Status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > Deadline) kill(Pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Pid = -1;
  ProgramRun Result;
  Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
  Result.Out = ReadWholeFile(Streams / "out");
  Result.Err = ReadWholeFile(Streams / "err");
  return Result;
}
