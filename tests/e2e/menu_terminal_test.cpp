// The line editor in a real terminal: tmux runs the program, and the captured screen shows
// where the typed answer stands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_files.h"

namespace {

// Runs a shell command; its standard output.
std::string Shell(const std::string& Command) {
  std::string Out;
  if (FILE* P = popen(Command.c_str(), "r")) {
    char Buf[4096];
    size_t N;
    while ((N = fread(Buf, 1, sizeof Buf, P)) > 0) Out.append(Buf, N);
    pclose(P);
  }
  return Out;
}

bool TmuxInstalled() { return Shell("command -v tmux 2>/dev/null") != ""; }

// One private tmux server (its own socket in the test folder), stopped at the end.
struct TmuxSession {
  std::string Tmux;
  explicit TmuxSession(const TempDir& Dir)
      : Tmux("TERM=xterm tmux -f /dev/null -S '" + Dir.Path + "/tmux.sock' ") {}
  ~TmuxSession() { Shell(Tmux + "kill-server 2>/dev/null"); }
  void Run(const std::string& Args) { Shell(Tmux + Args + " 2>&1"); }
  std::string Screen() { return Shell(Tmux + "capture-pane -p -t vorlane 2>/dev/null"); }
  // Waits until the screen holds Text (the capture drops blanks at line ends); the screen then.
  std::string WaitFor(const std::string& Text) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string S;
    while (std::chrono::steady_clock::now() < Deadline) {
      S = Screen();
      if (S.find(Text) != std::string::npos) return S;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return S;
  }
};

std::vector<std::string> Lines(const std::string& S) {
  std::vector<std::string> L;
  std::istringstream In(S);
  for (std::string Line; std::getline(In, Line);) L.push_back(Line);
  return L;
}

TEST(MenuTerminal, AnswerStandsUnderTheValue) {
  if (!TmuxInstalled()) {
    if (CorpusRequired()) FAIL() << "tmux required but not installed";
    GTEST_SKIP() << "tmux is not installed";
  }
  TempDir Dir;
  TmuxSession T(Dir);
  T.Run("new-session -d -s vorlane -x 120 -y 40 \"cd '" + Dir.Path + "' && exec '" +
        VORLANE_BINARY + "'\"");
  ASSERT_NE(T.WaitFor("Change item number? >").find("Change item number? >"), std::string::npos)
      << T.Screen();

  T.Run("send-keys -t vorlane 4 Enter");
  const std::string Shown = "Packed output file > trial.vrz";
  ASSERT_NE(T.WaitFor(Shown).find(Shown), std::string::npos) << T.Screen();
  T.Run("send-keys -t vorlane -l games.pgn");
  const std::string Screen = T.WaitFor("> games.pgn");

  const std::vector<std::string> L = Lines(Screen);
  size_t Row = 0;
  while (Row < L.size() && L[Row].find(Shown) == std::string::npos) ++Row;
  ASSERT_LT(Row + 1, L.size()) << Screen;
  const size_t ValueColumn = L[Row].find(Shown) + Shown.size() - std::string("trial.vrz").size();
  const std::string& Prompt = L[Row + 1];
  ASSERT_NE(Prompt.find("games.pgn"), std::string::npos) << Screen;
  EXPECT_EQ(Prompt.find("games.pgn"), ValueColumn) << Screen;
  EXPECT_EQ(Prompt.substr(0, ValueColumn), std::string(ValueColumn - 2, ' ') + "> ") << Screen;

  // Accepting the answer shows the new value behind the title, in the same column.
  T.Run("send-keys -t vorlane Enter");
  const std::string Next = "Packed output file > games.pgn (press Enter if ok)";
  const std::string After = T.WaitFor(Next);
  EXPECT_NE(After.find(Next), std::string::npos) << After;
  T.Run("send-keys -t vorlane Enter q Enter");
}

}  // namespace
