#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/console_window.h"
#include "platform/process_end.h"
#include "platform/standard_streams.h"

namespace {

struct ConsoleState {
  bool IsTerminal = false;
  bool Closed = false;
  std::string Pending;  // written, not yet shown
  bool MarkShown = false;  // a progress mark was shown since the last flush of other output
  // Typed input read ahead of the line being returned.
  char InBuf[4096];
  size_t InPos = 0;
  size_t InEnd = 0;
  bool InEnded = false;
  // What was read of standard input before the console (standard_streams.h), read first.
  std::string Ahead;
  size_t AheadPos = 0;
  bool AheadTaken = false;
  // Memory console.
  bool InMemory = false;
  std::string MemIn;
  size_t MemPos = 0;
  std::string* MemOut = nullptr;
};

ConsoleState& State() {
  static ConsoleState S;
  return S;
}

void WriteAll(int Fd, const char* Data, size_t N) {
  while (N > 0) {
    const ssize_t W = write(Fd, Data, N);
    if (W < 0 && errno == EINTR) continue;
    if (W <= 0) return;  // the terminal is gone: nothing left to show it to
    Data += W;
    N -= size_t(W);
  }
}

// Next typed byte, or -1 at the end of input.
int NextInputByte() {
  ConsoleState& S = State();
  if (S.InMemory) return S.MemPos < S.MemIn.size() ? static_cast<unsigned char>(S.MemIn[S.MemPos++]) : -1;
  if (!S.AheadTaken) {
    S.Ahead = TakeStandardInputAhead();
    S.AheadTaken = true;
  }
  if (S.AheadPos < S.Ahead.size()) return static_cast<unsigned char>(S.Ahead[S.AheadPos++]);
  if (S.InPos == S.InEnd) {
    if (S.InEnded) return -1;
    ssize_t R;
    do R = read(0, S.InBuf, sizeof S.InBuf);
    while (R < 0 && errno == EINTR);
    if (R <= 0) {
      S.InEnded = true;
      return -1;
    }
    S.InPos = 0;
    S.InEnd = size_t(R);
  }
  return static_cast<unsigned char>(S.InBuf[S.InPos++]);
}

}  // namespace

void SetUpConsoleWindow() {
  State().IsTerminal = isatty(1) == 1;
  CatchEndingSignals(SignalExit::Always255);
  RegisterExitFlush(ConsoleFlush);
}

void ConsoleWrite(std::string_view Text) {
  ConsoleState& S = State();
  if (S.Closed) return;
  if (S.InMemory) {
    if (S.MemOut) S.MemOut->append(Text);
    return;
  }
  S.Pending.append(Text);
  if (S.Pending.size() >= 8192) ConsoleFlush();
}

void ConsoleWriteChar(char Ch) { ConsoleWrite(std::string_view(&Ch, 1)); }

void ConsoleEndLine() { ConsoleWrite("\n"); }

void ConsoleFlush() {
  ConsoleState& S = State();
  if (S.InMemory || S.Pending.empty()) return;
  WriteAll(1, S.Pending.data(), S.Pending.size());
  S.Pending.clear();
  S.MarkShown = false;
}

void ConsoleShowProgress() {
  ConsoleState& S = State();
  if (S.IsTerminal || !S.MarkShown) {
    ConsoleFlush();
    S.MarkShown = true;
  }
}

bool ConsoleTryReadLine(std::string& Line, size_t Capacity) {
  ConsoleFlush();
  Line.clear();
  int B = NextInputByte();
  if (B < 0) return false;
  while (B >= 0 && B != '\n') {
    if (Line.size() < Capacity) Line.push_back(char(B));
    B = NextInputByte();
  }
  // A terminal in raw-ish modes, or a typed file, may end lines with CR LF.
  if (!Line.empty() && Line.back() == '\r') Line.pop_back();
  return true;
}

std::string ConsoleReadLine(size_t Capacity) {
  std::string Line;
  if (!ConsoleTryReadLine(Line, Capacity)) EndProcess(255);
  return Line;
}

void ConsoleClear() {
  if (State().IsTerminal && !State().InMemory) ConsoleWrite("\x1b[H\x1b[2J");
}

bool ConsoleIsTerminal() { return State().IsTerminal && !State().InMemory; }

void CloseConsoleWindow() {
  ConsoleFlush();
  State().Closed = true;
}

void UseMemoryConsole(std::string Input, std::string* Output) {
  ConsoleState& S = State();
  S.InMemory = true;
  S.MemIn = std::move(Input);
  S.MemPos = 0;
  S.MemOut = Output;
  S.Closed = false;
  S.Pending.clear();
}

