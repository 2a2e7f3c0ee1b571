/*
 * Converts clocks and evaluations between text and integers. Each parser first reads the text
 * loosely, then renders the number again and accepts only an identical string. The renderers
 * therefore define which spellings are valid, and a change to one also changes what its parser
 * takes.
 */
#include "core/codec/annotation_values.h"

namespace {

// Reads 1 to MaxDigits decimal digits at Text[P].
bool ReadDigits(std::string_view Text, size_t& P, size_t MaxDigits, int64_t& N) {
  const size_t Start = P;
  N = 0;
  while (P < Text.size() && Text[P] >= '0' && Text[P] <= '9') {
    // One digit too many fails the whole read instead of leaving the rest for the caller.
    if (P - Start == MaxDigits) return false;
    N = N * 10 + (Text[P++] - '0');
  }
  return P > Start;
}

// N must lie in 0 to 99, or the characters are not digits.
void AppendTwoDigits(std::string& Out, int64_t N) {
  Out += char('0' + N / 10);
  Out += char('0' + N % 10);
}

}  // namespace

std::string RenderClock(int64_t Tenths, bool WholeSeconds) {
  const int64_t Seconds = Tenths / 10;
  std::string Out = std::to_string(Seconds / 3600);
  Out += ':';
  AppendTwoDigits(Out, Seconds / 60 % 60);
  Out += ':';
  AppendTwoDigits(Out, Seconds % 60);
  if (!WholeSeconds && Tenths % 10 != 0) {
    Out += '.';
    Out += char('0' + Tenths % 10);
  }
  return Out;
}

bool ParseClock(std::string_view Text, bool WholeSeconds, int64_t& Tenths) {
  size_t P = 0;
  int64_t H = 0, M = 0, S = 0, D = 0;
  if (!ReadDigits(Text, P, 5, H) || P >= Text.size() || Text[P++] != ':') return false;
  if (!ReadDigits(Text, P, 2, M) || P >= Text.size() || Text[P++] != ':') return false;
  if (!ReadDigits(Text, P, 2, S)) return false;
  if (P < Text.size() && Text[P] == '.' && !ReadDigits(Text, ++P, 1, D)) return false;
  if (P != Text.size() || M > 59 || S > 59) return false;
  // "0:02:59.9" gives 179 seconds and 9 tenths, so 1799. Tenths is written even when a check below
  // fails.
  Tenths = ((H * 60 + M) * 60 + S) * 10 + D;
  if (WholeSeconds && D != 0) return false;
  // Turns down other spellings of the same time, such as "00:02:59", "0:2:59" or "0:02:59.0".
  return RenderClock(Tenths, WholeSeconds) == Text;
}

std::string RenderEval(const EvalValue& E, EvalForm Form) {
  // The sign is written apart from the digits because -5 / 100 is 0 and would lose it: -5 must
  // give "-0.05".
  const int64_t Abs = E.Value < 0 ? -E.Value : E.Value;
  std::string Out;
  if (E.Mate) {
    Out = E.Value < 0 ? "#-" : "#";
    return Out + std::to_string(Abs);
  }
  if (E.Value < 0) Out += '-';
  if (E.Value > 0 && Form.Plus) Out += '+';
  Out += std::to_string(Abs / 100);
  Out += '.';
  Out += char('0' + Abs / 10 % 10);
  if (Form.TwoDecimals || Abs % 10 != 0) Out += char('0' + Abs % 10);
  return Out;
}

bool ParseEval(std::string_view Text, EvalForm Form, EvalValue& E) {
  size_t P = 0;
  E = EvalValue{};
  if (!Text.empty() && Text[0] == '#') {
    E.Mate = true;
    P = 1;
  }
  bool Negative = false;
  if (P < Text.size() && (Text[P] == '-' || Text[P] == '+')) Negative = Text[P++] == '-';
  int64_t Whole = 0, Frac = 0;
  if (!ReadDigits(Text, P, 6, Whole)) return false;
  if (E.Mate) {
    if (P != Text.size()) return false;
    E.Value = Negative ? -Whole : Whole;
  } else {
    if (P >= Text.size() || Text[P++] != '.') return false;
    const size_t FracStart = P;
    if (!ReadDigits(Text, P, 2, Frac) || P != Text.size()) return false;
    // A single decimal counts tenths: "0.3" is 30 hundredths.
    if (P - FracStart == 1) Frac *= 10;
    E.Value = (Negative ? -1 : 1) * (Whole * 100 + Frac);
  }
  // The form decides here: "0.20" passes only with TwoDecimals, "+0.31" only with Plus. "-0.0" and
  // "#+3" fail in every form.
  return RenderEval(E, Form) == Text;
}
