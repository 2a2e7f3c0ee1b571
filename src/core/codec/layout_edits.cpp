#include "core/codec/layout_edits.h"

#include <algorithm>

namespace {

// The search's work is bounded by the texts' length: a few far-apart differences in a long
// game (a line end more at a file's end, a blank in its first move) cost a few passes over it;
// a text that differs everywhere gives up after this many passes and goes as one edit.
constexpr size_t SearchPasses = 16;
constexpr size_t MinSearchSteps = size_t(64) << 10;

// Adds the step "Rendered[A..A+Del) becomes Wanted[B..B+Ins)" to Edits, merged with the
// edit before it when they touch. Kept is where the previous edit ended in Rendered.
void AddEdit(std::vector<LayoutEditRec>& Edits, size_t& Kept, size_t A, size_t Del,
             std::string_view Ins) {
  if (!Edits.empty() && A == Kept) {
    Edits.back().Delete += uint32_t(Del);
    Edits.back().Insert += Ins;
  } else {
    Edits.push_back(LayoutEditRec{uint32_t(A - Kept), uint32_t(Del), std::string(Ins)});
  }
  Kept = A + Del;
}

// Myers' greedy search for the shortest edit script of X into Y, keeping each round's
// furthest reaches to walk back; false past Max rounds or MaxSteps steps of the search.
// Round d reaches only the diagonals -d, -d + 2, ..., d, so the walk back keeps those d + 1
// reaches alone: about D * D / 2 of them for D rounds, in buffers each thread keeps from game
// to game (a buffer made and freed per game cost a page fault for each of its pages).
bool ShortestEdits(std::string_view X, std::string_view Y, size_t Max, size_t MaxSteps,
                   size_t Base, std::vector<LayoutEditRec>& Edits, size_t& Kept) {
  const long N = long(X.size()), M = long(Y.size());
  size_t Work = 0;
  const long Off = long(Max) + 1;
  thread_local std::vector<long> V, Trace;
  V.assign(size_t(2 * Off + 1), 0);
  Trace.clear();
  // Round d's reaches in Trace, from diagonal -d: they begin at d * (d + 1) / 2.
  const auto Reach = [](long Round, long K) {
    return Trace[size_t(Round * (Round + 1) / 2 + (K + Round) / 2)];
  };
  long D = 0;
  bool Found = false;
  for (; D <= long(Max); ++D) {
    for (long K = -D; K <= D; K += 2) {
      long Xp = (K == -D || (K != D && V[size_t(Off + K - 1)] < V[size_t(Off + K + 1)]))
                    ? V[size_t(Off + K + 1)]
                    : V[size_t(Off + K - 1)] + 1;
      long Yp = Xp - K;
      const long From = Xp;
      while (Xp < N && Yp < M && X[size_t(Xp)] == Y[size_t(Yp)]) ++Xp, ++Yp;
      Work += 1 + size_t(Xp - From);
      if (Work > MaxSteps) return false;
      V[size_t(Off + K)] = Xp;
      if (Xp >= N && Yp >= M) {
        Found = true;
        break;
      }
    }
    if (Found) break;
    for (long K = -D; K <= D; K += 2) Trace.push_back(V[size_t(Off + K)]);
  }
  if (!Found) return false;
  // Walk back: each round adds one deletion (down in X) or one insertion (down in Y), found
  // from the round before it.
  struct Step {
    long Xp, Yp;
    bool Insert;
  };
  thread_local std::vector<Step> Steps;
  Steps.clear();
  long Xp = N, Yp = M;
  for (long Dd = D; Dd > 0; --Dd) {
    const long K = Xp - Yp;
    const bool Down = K == -Dd || (K != Dd && Reach(Dd - 1, K - 1) < Reach(Dd - 1, K + 1));
    const long PrevK = Down ? K + 1 : K - 1;
    const long PrevX = Reach(Dd - 1, PrevK);
    const long PrevY = PrevX - PrevK;
    Steps.push_back(Step{PrevX, PrevY, Down});
    Xp = PrevX;
    Yp = PrevY;
  }
  for (size_t I = Steps.size(); I-- > 0;) {
    const Step& S = Steps[I];
    if (S.Insert) {
      AddEdit(Edits, Kept, Base + size_t(S.Xp), 0, Y.substr(size_t(S.Yp), 1));
    } else {
      AddEdit(Edits, Kept, Base + size_t(S.Xp), 1, {});
    }
  }
  return true;
}

}  // namespace

std::vector<LayoutEditRec> FindLayoutEdits(std::string_view R, std::string_view W,
                                           size_t MaxDifferences) {
  std::vector<LayoutEditRec> Edits;
  size_t Head = 0;
  while (Head < R.size() && Head < W.size() && R[Head] == W[Head]) ++Head;
  size_t Tail = 0;
  while (Tail < R.size() - Head && Tail < W.size() - Head &&
         R[R.size() - 1 - Tail] == W[W.size() - 1 - Tail])
    ++Tail;
  const std::string_view X = R.substr(Head, R.size() - Head - Tail);
  const std::string_view Y = W.substr(Head, W.size() - Head - Tail);
  if (X.empty() && Y.empty()) return Edits;
  size_t Kept = 0;
  // The search takes time in proportion to the texts' length times the differences.
  const size_t MaxSteps = std::max(MinSearchSteps, SearchPasses * (X.size() + Y.size()));
  const bool Searched =
      ShortestEdits(X, Y, std::min(MaxDifferences, X.size() + Y.size()), MaxSteps, Head, Edits,
                    Kept);
  if (!Searched) {
    Edits.clear();
    Edits.push_back(LayoutEditRec{uint32_t(Head), uint32_t(X.size()), std::string(Y)});
  }
  return Edits;
}

bool ApplyLayoutEdits(std::string_view R, const std::vector<LayoutEditRec>& Edits,
                      std::string& Out) {
  size_t P = 0;
  for (const LayoutEditRec& E : Edits) {
    if (E.Skip > R.size() - P || E.Delete > R.size() - P - E.Skip) return false;
    Out.append(R, P, E.Skip);
    Out += E.Insert;
    P += size_t(E.Skip) + E.Delete;
  }
  Out.append(R, P, R.size() - P);
  return true;
}
