#pragma once
// The comment values that the extra tag codes by value instead of as text: clocks
// ("[%clk 0:02:59.9]"), move times ("[%emt 0:00:03]") and engine evaluations
// ("[%eval 0.31]", "[%eval #-3]"). A value is taken only when its text is exactly what the
// renderer writes for it, so that every coded value comes back as the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

// The largest clock, in tenths of a second: five digits of hours.
inline constexpr int64_t MaxClockTenths = 100000LL * 3600 * 10 - 1;
// The largest evaluation in hundredths of a pawn (six digits before the point) and mate
// distance (six digits).
inline constexpr int64_t MaxEvalHundredths = 99999999;
inline constexpr int64_t MaxMateDistance = 999999;

// "H:MM:SS", and ".d" after it when the tenths are not 0; WholeSeconds: never the tenths.
std::string RenderClock(int64_t Tenths, bool WholeSeconds);
// True when Text is a clock that RenderClock writes exactly so (0 to MaxClockTenths).
bool ParseClock(std::string_view Text, bool WholeSeconds, int64_t& Tenths);

// How a game writes its evaluations in hundredths: with a "+" before a value above 0 or not,
// always two decimals ("0.20") or as few as keep one ("0.2", "0.17", "0.0").
struct EvalForm {
  bool Plus = false;
  bool TwoDecimals = false;
};
// An evaluation: hundredths of a pawn, or a mate in Value moves ("#3", "#-3").
struct EvalValue {
  bool Mate = false;
  int64_t Value = 0;
};
std::string RenderEval(const EvalValue& E, EvalForm Form);
// True when Text is an evaluation that RenderEval writes exactly so in Form.
bool ParseEval(std::string_view Text, EvalForm Form, EvalValue& E);
