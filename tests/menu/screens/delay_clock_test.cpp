#include <gtest/gtest.h>

#include <cstdint>

#include "menu/screens/delay_clock.h"

namespace {
// A clock that moves on by StepHundredths at every reading; hundredths are counted from the
// start of an hour, past 360000 into the next hour.
int64_t ClockAt = 0;
int64_t StepHundredths = 3;
int64_t FirstReading = -1, LastReading = -1;
int Readings = 0;
int64_t Yields = 0;

void FakeReadTime(int& Minute, int& Second, int& Hundredths) {
  const int64_t InHour = ClockAt % 360000;
  Minute = int(InHour / 6000);
  Second = int(InHour / 100 % 60);
  Hundredths = int(InHour % 100);
  if (Readings++ == 0) FirstReading = ClockAt;
  LastReading = ClockAt;
  ClockAt += StepHundredths;
}

void FakeYield() { ++Yields; }

void StartClock(int64_t At, int64_t Step) {
  ClockAt = At;
  StepHundredths = Step;
  FirstReading = LastReading = -1;
  Readings = 0;
  Yields = 0;
}

int64_t Hundredths(int Minute, int Second, int H) { return (Minute * 60 + Second) * 100 + H; }
}  // namespace

TEST(ClockTenths, CountsWholeTenthsAndTurnsWithTheHour) {
  EXPECT_EQ(ClockTenths(0, 0, 0, 0), 0);
  EXPECT_EQ(ClockTenths(0, 0, 0, 99), 9);
  EXPECT_EQ(ClockTenths(12, 12, 34, 56), (12 * 60 + 34) * 10 + 5);
  EXPECT_EQ(ClockTenths(59, 59, 59, 99), 35999);
  // Minute 0 after a start in minute 59 is minute 60.
  EXPECT_EQ(ClockTenths(59, 0, 0, 0), 36000);
  EXPECT_EQ(TenthsSince(ClockTenths(59, 59, 59, 95), ClockTenths(59, 0, 1, 40)), 15);
  // Past 2^16 the count wraps, and the difference still holds.
  EXPECT_EQ(ClockTenths(50, 49, 0, 0), uint16_t((109 * 60) * 10));
  EXPECT_EQ(TenthsSince(ClockTenths(50, 50, 0, 0), ClockTenths(50, 49, 0, 0)), 35400);
}

TEST(Delay, WaitsTheTenthsAcrossTheHour) {
  StartClock(Hundredths(59, 59, 95), 3);
  DelayOn(15, FakeReadTime, FakeYield);
  // Start is tenth 35999; the wait ends at the first reading of tenth 36014, at 00:01.40.
  EXPECT_GE(LastReading, 360000 + Hundredths(0, 1, 40));
  EXPECT_LT(LastReading, 360000 + Hundredths(0, 1, 40) + 3);
  EXPECT_EQ(Yields, int64_t(Readings - 1) * 200);  // 200 yields between two readings
}

TEST(Delay, NegativeTenthsWaitAsLongAsPositive) {
  StartClock(Hundredths(10, 0, 0), 3);
  DelayOn(15, FakeReadTime, FakeYield);
  const int64_t Waited = LastReading - FirstReading;
  const int PositiveReadings = Readings;
  StartClock(Hundredths(10, 0, 0), 3);
  DelayOn(-15, FakeReadTime, FakeYield);
  EXPECT_EQ(LastReading - FirstReading, Waited);
  EXPECT_EQ(Readings, PositiveReadings);
  EXPECT_GE(Waited, 150);
  EXPECT_LT(Waited, 153);
}

TEST(Delay, ZeroReadsTheClockOnceWithoutYielding) {
  StartClock(Hundredths(5, 5, 5), 3);
  DelayOn(0, FakeReadTime, FakeYield);
  EXPECT_EQ(Readings, 1);
  EXPECT_EQ(Yields, 0);
}

TEST(Delay, LongestWaitIs32768Tenths) {
  StartClock(Hundredths(40, 0, 0), 50);
  DelayOn(INT16_MIN, FakeReadTime, FakeYield);
  const int64_t Waited = LastReading - FirstReading;
  EXPECT_GE(Waited, 327680);
  EXPECT_LT(Waited, 327680 + 50);
}

TEST(Delay, WaitOfAMinuteFromMinute59EndsInMinute0) {
  StartClock(Hundredths(59, 30, 0), 7);
  DelayOn(600, FakeReadTime, FakeYield);
  EXPECT_GE(LastReading, 360000 + Hundredths(0, 30, 0));
  EXPECT_LT(LastReading, 360000 + Hundredths(0, 30, 0) + 7);
}
