#include <string_view>

#include "core/packer/any_pgn_game.h"
#include "core/packer/move_text_tokens.h"
#include "core/packer/pgn_text_lines.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The scan of one call: Data up to Limit, its end, and the lines taken so far.
struct ScanRec {
  std::string_view Data;
  size_t Limit;
  bool AtEnd;  // Limit is the input's end
  size_t Pos;
  int64_t LineNo;
};

// Takes the next line into Line. False when no whole line is left: Out then tells why
// (End at the input's end, NeedMore before it).
bool TakeLine(ScanRec& S, PgnLineRec& Line, GameScan& Out) {
  if (S.Pos >= S.Limit && S.AtEnd) {
    Out = GameScan::End;
    return false;
  }
  if (S.Pos >= S.Limit || !CutPgnLine(S.Data, S.Pos, S.Limit, S.AtEnd, Line)) {
    Out = GameScan::NeedMore;
    return false;
  }
  return true;
}

std::string_view TextOf(const ScanRec& S, const PgnLineRec& L) {
  return S.Data.substr(L.Begin, L.End - L.Begin);
}

// Does the move text line end its game, with a result word at the top level?
bool EndsWithGameEnd(std::string_view Line, MoveTextStateRec& State) {
  bool Ended = false;
  ScanMoveTextLine(Line, State, [&](MoveToken Kind, std::string_view Text, uint32_t Depth) {
    Ended = Kind == MoveToken::Word && Depth == 0 && IsGameEndWord(Text);
    return !Ended;
  });
  return Ended;
}

}  // namespace

GameScan NextGameText(std::string_view Data, bool AtEnd, GameScanRec& Scan, GameTextRec& Game) {
  ScanRec S{Data, Data.size(), AtEnd, Scan.Pos, Scan.LineNo};
  if (Scan.AtStart) {
    const std::string_view Head = Data.substr(S.Pos, S.Limit - S.Pos);
    if (!S.AtEnd && Head.size() < ByteOrderMark.size() && ByteOrderMark.starts_with(Head)) {
      return GameScan::NeedMore;
    }
    if (Head.starts_with(ByteOrderMark)) S.Pos += ByteOrderMark.size();
  }
  GameScan Out = GameScan::Game;
  PgnLineRec Line;
  // Empty lines and escape lines before the game.
  for (;;) {
    if (!TakeLine(S, Line, Out)) {
      if (Out == GameScan::End) {
        Scan.Pos = S.Pos;
        Scan.LineNo = S.LineNo;
        Scan.AtStart = false;
      }
      return Out;
    }
    const std::string_view T = TextOf(S, Line);
    if (!IsBlankLine(T) && !IsEscapeLine(T)) break;
    S.Pos = Line.Next;
    ++S.LineNo;
  }
  Game.Begin = S.Pos;
  Game.FirstLine = S.LineNo + 1;
  size_t End = S.Pos;          // one past the game's last line so far
  int64_t EndLineNo = S.LineNo;
  bool InMoves = !BeginsTagLine(TextOf(S, Line));
  size_t MovesFrom = 0;  // where in the first line of the move text it begins
  if (!InMoves) {
    // The tag section: up to a line that begins the move text, or goes on into it. Empty and
    // escape lines inside it are passed over when more tags follow them.
    for (;;) {
      MovesFrom = MovesInTagLine(TextOf(S, Line));
      if (MovesFrom != std::string_view::npos) {
        InMoves = true;
        break;
      }
      S.Pos = Line.Next;
      ++S.LineNo;
      End = S.Pos;
      EndLineNo = S.LineNo;
      if (!TakeLine(S, Line, Out)) break;
      std::string_view T = TextOf(S, Line);
      if (IsBlankLine(T)) {
        // Past empty and escape lines: more tags, a move text, or the next game when this
        // one has none.
        do {
          S.Pos = Line.Next;
          ++S.LineNo;
          if (!TakeLine(S, Line, Out)) break;
          T = TextOf(S, Line);
        } while (IsBlankLine(T) || IsEscapeLine(T));
        if (Out != GameScan::Game) break;
        if (!BeginsTagLine(T)) {
          InMoves = true;
          MovesFrom = 0;
          break;
        }
        continue;
      }
      if (EndsTagSection(T)) {
        InMoves = true;
        MovesFrom = 0;
        break;
      }
    }
  }
  if (InMoves) {
    MoveTextStateRec State;
    for (;;) {
      const std::string_view T = TextOf(S, Line).substr(MovesFrom);
      const bool TopLevel = !State.InComment && State.Depth == 0;
      if (MovesFrom == 0 && TopLevel && BeginsTagLine(T)) break;  // the next game, this one has no result
      const bool Escape = MovesFrom == 0 && !State.InComment && IsEscapeLine(T);
      MovesFrom = 0;
      const bool Ends = !Escape && EndsWithGameEnd(T, State);
      S.Pos = Line.Next;
      ++S.LineNo;
      End = S.Pos;
      EndLineNo = S.LineNo;
      if (Ends || !TakeLine(S, Line, Out)) break;
    }
  }
  if (Out == GameScan::NeedMore) return Out;
  Game.End = End;
  Scan.Pos = End;
  Scan.LineNo = EndLineNo;
  Scan.AtStart = false;
  return GameScan::Game;
}
