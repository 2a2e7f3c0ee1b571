/*
 * Checks the exact bytes a progress meter sends to the terminal, with time moved by hand. The
 * meter gets a clock and an output callback, both bound to a FakeTerminal. A test moves Time,
 * calls Update, then compares Shown, where each write is one entry with its carriage returns and
 * blanks. The helpers that format clock and rate are tested directly at the end.
 */
#include "cli/progress_meter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A meter on a fake clock that writes into Shown: each Update is given its time.
struct FakeTerminal {
  double Time = 100;
  std::vector<std::string> Shown;
  // Both callbacks hold this, so the terminal must stay in place and outlive the meter; the tests
  // declare it first.
  ProgressIo Io() {
    return {[this] { return Time; }, [this](std::string_view T) { Shown.emplace_back(T); }};
  }
};

constexpr uint64_t MiB = 1 << 20;

TEST(ProgressMeter, ShowsShareRateAndTimeLeftOnceTheDelayHasPassed) {
  const struct {
    const char* What;
    int64_t Total;  // < 0: the size is unknown
    double At;      // seconds after the start
    uint64_t Read;
    std::string Line;  // "" when nothing is shown
  } Cases[] = {
      {"before the delay", 100 * MiB, 0.9, 10 * MiB, ""},
      {"a quarter in 2 s", 100 * MiB, 2, 25 * MiB,
       "\rvorlane: g.pgn: 25%, 7 games, 12.5 MiB/s, 0:06 left"},
      {"time left rounds up", 100 * MiB, 1.5, 30 * MiB,
       "\rvorlane: g.pgn: 30%, 7 games, 20.0 MiB/s, 0:04 left"},
      {"an hour and more left", 1000 * MiB, 10, 2 * MiB,
       "\rvorlane: g.pgn: 0%, 7 games, 0.2 MiB/s, 1:23:10 left"},
      {"all read", 8 * MiB, 4, 8 * MiB, "\rvorlane: g.pgn: 100%, 7 games, 2.0 MiB/s, 0:00 left"},
      {"read past the size", 8 * MiB, 4, 9 * MiB,
       "\rvorlane: g.pgn: 100%, 7 games, 2.2 MiB/s, 0:00 left"},
      {"nothing read yet", 8 * MiB, 4, 0, "\rvorlane: g.pgn: 0%, 7 games, 0.0 MiB/s"},
      {"unknown size", -1, 2, 3 * MiB, "\rvorlane: g.pgn: 7 games, 1.5 MiB/s"},
  };
  for (const auto& C : Cases) {
    FakeTerminal T;
    {
      ProgressMeter M("g.pgn", C.Total, true, T.Io());
      T.Time += C.At;
      M.Update(C.Read, 7);
    }
    // The leading \r takes no column, so the clearing has one blank fewer than Line has
    // characters.
    const std::vector<std::string> Want =
        C.Line.empty()
            ? std::vector<std::string>{}
            : std::vector<std::string>{C.Line, "\r" + std::string(C.Line.size() - 1, ' ') + "\r"};
    EXPECT_EQ(T.Shown, Want) << C.What;  // the line, then its clearing when the meter goes
  }
}

TEST(ProgressMeter, RewritesItsLineAtMostEveryIntervalAndBlanksWhatIsLeft) {
  FakeTerminal T;
  ProgressMeter M("big\x1b.pgn", -1, true, T.Io());
  T.Time += 2;
  M.Update(100 * MiB, 12345);
  T.Time += 0.1;
  M.Update(110 * MiB, 12400);  // too soon: not shown
  T.Time += 0.2;
  // At 102.3 the last shown line is 0.3 s old, which is enough; at 102.1 it was 0.1 s.
  M.Update(0, 1);  // a shorter line blanks the rest of the longer one
  M.Clear();
  M.Clear();  // nothing left to clear
  const std::string First = "vorlane: big\\x1B.pgn: 12345 games, 50.0 MiB/s";
  const std::string Second = "vorlane: big\\x1B.pgn: 1 games, 0.0 MiB/s";
  ASSERT_EQ(T.Shown.size(), 3u);
  EXPECT_EQ(T.Shown[0], "\r" + First);
  EXPECT_EQ(T.Shown[1], "\r" + Second + std::string(First.size() - Second.size(), ' '));
  // Clearing covers the width of First, not Second, because the padding made the second write just
  // as wide.
  EXPECT_EQ(T.Shown[2], "\r" + std::string(First.size(), ' ') + "\r");
}

TEST(ProgressMeter, DisabledShowsNothingAndReadsNoClock) {
  FakeTerminal T;
  int Reads = 0;
  ProgressIo Io = T.Io();
  // Replaces the clock with one that counts its calls; the inner block ends before the checks, so
  // the destructor is covered too.
  Io.Now = [&] { return ++Reads, T.Time; };
  {
    ProgressMeter M("g.pgn", 10, false, Io);
    T.Time += 5;
    M.Update(5, 1);
  }
  EXPECT_TRUE(T.Shown.empty());
  EXPECT_EQ(Reads, 0);
}

TEST(ProgressMeter, ClockAndRateTexts) {
  const struct {
    double Seconds;
    const char* Text;
  } Clocks[] = {{0, "0:00"},    {-1, "0:00"},      {0.2, "0:01"},        {59.5, "1:00"},
                {754, "12:34"}, {3723, "1:02:03"}, {360000, "100:00:00"}};
  for (const auto& C : Clocks) EXPECT_EQ(ClockText(C.Seconds), C.Text) << C.Seconds;
  EXPECT_EQ(RateText(3 * MiB, 2), "1.5 MiB/s");
  EXPECT_EQ(RateText(3 * MiB, 0), "- MiB/s");
}

}  // namespace
