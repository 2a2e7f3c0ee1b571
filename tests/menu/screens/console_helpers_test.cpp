/*
 * Runs the console helpers with scripted keyboard input and checks the answer they return and the
 * exact text they write.
 */
#include <gtest/gtest.h>

#include "menu/screens/console_helpers.h"
#include "support/in_process.h"

namespace {

TEST(AnswerYes, JudgesTheFirstCharacterOfTheCleanedAnswer) {
  const struct {
    const char* Typed;
    bool Yes;
  } Cases[] = {{"y\n", true},   {"Y\n", true},  {"Yes please\n", true}, {"  y\n", true},
               {"ja\n", false}, {"n\n", false}, {"\n", false},          {"xy\n", false}};
  for (const auto& C : Cases) {
    // Starts as the opposite of the expected value, so a call that leaves it unassigned fails the
    // check.
    bool Yes = !C.Yes;
    const InProcessRun Run = RunInProcess(C.Typed, [&] { Yes = AnswerYes(); });
    EXPECT_FALSE(Run.Ended);
    EXPECT_EQ(Yes, C.Yes) << C.Typed;
  }
}

TEST(ConsoleHelpers, BellAndWaitForEnterWriteTheirTexts) {
  const InProcessRun Run = RunInProcess("anything\n", [] {
    Bell();
    WaitForEnter();
  });
  EXPECT_FALSE(Run.Ended);
  EXPECT_EQ(Run.Out, "\a\n Press Enter to continue... ");
}

}  // namespace
