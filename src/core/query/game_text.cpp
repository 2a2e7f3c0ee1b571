#include "core/query/game_text.h"

#include "core/codec/annotation_tag.h"

namespace {

// The value of a tag in a comment: "[%clk 0:01:02]" gives "0:01:02".
std::string_view CommandValue(std::string_view Comment, std::string_view Command) {
  const size_t At = Comment.find(Command);
  if (At == std::string_view::npos) return {};
  size_t P = At + Command.size();
  while (P < Comment.size() && Comment[P] == ' ') ++P;
  const size_t End = Comment.find_first_of("] ", P);
  if (End == std::string_view::npos) return {};
  return Comment.substr(P, End - P);
}

bool IsResult(std::string_view W) { return W == "1-0" || W == "0-1" || W == "1/2-1/2" || W == "*"; }

}  // namespace

std::string_view TagSection(std::string_view Game) {
  size_t P = 0;
  while (P < Game.size() && (Game[P] == '\r' || Game[P] == '\n')) ++P;
  for (size_t Q = P; Q < Game.size();) {
    const size_t Lf = Game.find('\n', Q);
    if (Lf == std::string_view::npos) break;
    const size_t Next = Lf + 1;
    if (Next < Game.size() && Game[Next] == '\n') return Game.substr(P, Next + 1 - P);
    if (Next + 1 < Game.size() && Game[Next] == '\r' && Game[Next + 1] == '\n')
      return Game.substr(P, Next + 2 - P);
    Q = Next;
  }
  return Game.substr(P);
}

// The game's own tags: the extra tags that end a packed section are none of them (the pass
// writes them only into a game it could not restore).
std::vector<TagPairRec> GameTags(std::string_view Section) {
  std::vector<TagPairRec> Pairs = FindTagPairs(Section);
  while (!Pairs.empty() && Pairs.back().Name == AnnotationTagName) Pairs.pop_back();
  return Pairs;
}

std::string_view MoveTextOf(std::string_view Game) {
  const std::string_view Tags = TagSection(Game);
  const size_t At = Tags.empty() ? 0 : size_t(Tags.data() + Tags.size() - Game.data());
  return Game.substr(At);
}

void AppendTagSection(std::string_view Game, std::string& Out) { Out += TagSection(Game); }

MainLineRec ReadMainLine(std::string_view T) {
  MainLineRec R;
  int Depth = 0;  // of variations
  size_t P = 0;
  while (P < T.size()) {
    const char C = T[P];
    if (C == '{') {
      const size_t End = T.find('}', P + 1);
      const std::string_view Comment =
          T.substr(P + 1, End == std::string_view::npos ? End : End - P - 1);
      if (Depth == 0 && !R.Moves.empty()) {
        if (const std::string_view V = CommandValue(Comment, "[%clk"); !V.empty()) R.Clocks.back() = V;
        if (const std::string_view V = CommandValue(Comment, "[%eval"); !V.empty()) R.Evals.back() = V;
      }
      P = End == std::string_view::npos ? T.size() : End + 1;
    } else if (C == ';') {
      const size_t End = T.find('\n', P);
      P = End == std::string_view::npos ? T.size() : End + 1;
    } else if (C == '(') {
      ++Depth;
      ++P;
    } else if (C == ')') {
      if (Depth > 0) --Depth;
      ++P;
    } else if (C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '}') {
      ++P;  // a "}" that closes no comment is passed over as a blank: no word begins with it
    } else {
      size_t End = P;
      while (End < T.size() && std::string_view(" \t\r\n{}();").find(T[End]) == std::string_view::npos) ++End;
      std::string_view W = T.substr(P, End - P);
      P = End;
      // A move number, "12." or "12...", may stand against its move: "12.e4".
      size_t D = 0;
      while (D < W.size() && W[D] >= '0' && W[D] <= '9') ++D;
      if (D > 0 && D < W.size() && W[D] == '.') {
        while (D < W.size() && W[D] == '.') ++D;
        W.remove_prefix(D);
      }
      if (W.empty() || W[0] == '$' || IsResult(W) || Depth > 0) continue;
      while (!W.empty() && (W.back() == '!' || W.back() == '?')) W.remove_suffix(1);
      if (W.empty()) continue;  // a glyph on its own
      R.Moves.push_back(W);
      R.Clocks.emplace_back();
      R.Evals.emplace_back();
    }
  }
  return R;
}
