#include "core/packer/parse_pgn_game.h"

#include <array>
#include <string>
#include <utility>

#include "core/codec/ends_with_result.h"
#include "core/codec/moves_after_tags.h"
#include "core/dictionary/move_table.h"
#include "core/packer/any_pgn_messages.h"
#include "core/packer/move_text_tokens.h"
#include "core/packer/pgn_text_lines.h"

namespace {

constexpr std::string_view NullMoveStandIn = "--";
constexpr std::string_view NullMoveSpelling = "Z0";
// Suffix glyphs, the two-character ones first so that the longest is cut.
constexpr std::string_view SuffixGlyphs[] = {"!!", "??", "!?", "?!", "!", "?"};
// A longer number is no move number: it could not be held.
constexpr size_t MaxMoveNumberDigits = 6;

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The bytes of a main-line word the move line holds as they stand: MoveAlphabet but the blank.
constexpr std::array<bool, 256> MoveWordBytes = [] {
  std::array<bool, 256> T{};
  for (const char* P = MoveAlphabet; *P; ++P) T[static_cast<unsigned char>(*P)] = *P != ' ';
  return T;
}();

bool InMoveAlphabet(std::string_view Word) {
  for (const char C : Word) {
    if (!MoveWordBytes[static_cast<unsigned char>(C)]) return false;
  }
  return true;
}

// Text with every run of white space made one blank.
void AppendCollapsed(std::string& Out, std::string_view Text) {
  for (const char C : Text) {
    const bool Blank = IsMoveTextBlank(C) || C == '\r' || C == '\n';
    if (Blank) {
      if (Out.empty() || Out.back() != ' ') Out += ' ';
    } else {
      Out += C;
    }
  }
}

// The cut suffix glyph of Word, or empty.
std::string_view SuffixOf(std::string_view Word) {
  for (const std::string_view S : SuffixGlyphs) {
    if (Word.size() > S.size() && Word.ends_with(S)) return S;
  }
  return {};
}

bool IsSuffixGlyph(std::string_view Word) {
  for (const std::string_view S : SuffixGlyphs)
    if (Word == S) return true;
  return false;
}

bool IsNumericGlyph(std::string_view Word) {
  if (Word.size() < 2 || Word[0] != '$') return false;
  for (const char C : Word.substr(1))
    if (!IsDigit(C)) return false;
  return true;
}

// A tag section's line without the blanks, tabs and Ctrl-Z bytes at its ends, which its packed
// form would not hold as they stand.
std::string_view TrimmedLine(std::string_view Line) {
  Line = ::LineText(Line);
  while (!Line.empty() && (Line.back() == ' ' || Line.back() == '\t' || Line.back() == '\x1a'))
    Line.remove_suffix(1);
  return Line;
}

class MoveTextParser {
 public:
  MoveTextParser(bool Strip, ParsedGameRec& Out) : Strip_(Strip), Out_(Out) {}

  // One line of the move text; false with Why_ set on a fault.
  bool TakeLine(std::string_view Line, int64_t LineNo) {
    LineNo_ = LineNo;
    if (!State_.InComment && IsEscapeLine(Line)) return true;
    ScanMoveTextLine(Line, State_, [this](MoveToken Kind, std::string_view Text, uint32_t Depth) {
      return Take(Kind, Text, Depth);
    });
    if (!Fault_.empty()) return false;
    if (State_.InComment) AppendCollapsed(Comment_, " ");  // a line break is white space
    return true;
  }

  bool Finish() {
    if (State_.InComment) return Fail(UnclosedCommentMsg, OpenLine_);
    if (State_.Depth > 0) return Fail(UnclosedVariationMsg, OpenLine_);
    if (BracketLine_ != 0) return Fail(BracketBeginsLineMsg, BracketLine_);
    // A move number with no move after it is written nowhere when the game is unpacked.
    if (Plies_ == 0) {
      Out_.Notes.FirstMove = 1;
      Out_.Notes.BlackFirst = false;
    }
    bool Any = false;
    for (const auto& [Ply, S] : Inter_) Any = Any || !S.empty();
    if (Any) {
      Out_.Notes.Interludes.assign(Plies_ + 1, {});
      for (auto& [Ply, S] : Inter_) Out_.Notes.Interludes[Ply] = std::move(S);
    }
    return true;
  }

  std::string_view Fault() const { return Fault_; }
  int64_t FaultLine() const { return FaultLine_; }

 private:
  bool Fail(std::string_view Msg, int64_t LineNo) {
    Fault_ = Msg;
    FaultLine_ = LineNo;
    return false;
  }

  // An item of the interlude after the current main-line move, or of the open variation.
  void AddItem(std::string_view Item) {
    const bool TopLevel = State_.Depth == 0 && !InVariation_;
    std::string& To = TopLevel ? Interlude() : Variation_;
    // The unpacker writes the move text's first word, and a word after a ";" comment, at the
    // start of a line, where one beginning with "[" would read as a tag line.
    if (TopLevel && LineStart_ && Item.starts_with('[') && BracketLine_ == 0) BracketLine_ = LineNo_;
    if (!To.empty() && To.back() != '(') To += ' ';
    To += Item;
    if (TopLevel) LineStart_ = Item.ends_with('\n');
  }

  bool Take(MoveToken Kind, std::string_view Text, uint32_t Depth) {
    if (Ended_) return Fail(TextAfterResultMsg, LineNo_);
    switch (Kind) {
      case MoveToken::CommentOpen:
        OpenLine_ = LineNo_;
        Comment_ = "{";
        return true;
      case MoveToken::CommentText:
        AppendCollapsed(Comment_, Text);
        return true;
      case MoveToken::CommentClose:
        Comment_ += '}';
        if (!Strip_) AddItem(Comment_);
        return true;
      case MoveToken::LineComment: {
        std::string C;
        AppendCollapsed(C, Text);
        C += '\n';
        if (!Strip_) AddItem(C);
        return true;
      }
      case MoveToken::VariationOpen:
        if (Depth == 0) {
          OpenLine_ = LineNo_;
          Variation_.clear();
          InVariation_ = true;
        }
        if (!Strip_) AddItem("(");
        return true;
      case MoveToken::VariationClose:
        if (!Strip_) Variation_ += ')';
        if (Depth == 0) {
          InVariation_ = false;
          if (!Strip_) AddItem(Variation_);
        }
        return true;
      case MoveToken::Stray:
        return Fail(StrayCloseMsg, LineNo_);
      case MoveToken::Word:
        if (Depth > 0) {
          if (!Strip_) AddItem(Text);
          return true;
        }
        MainWord(Text);
        return true;
    }
    return true;
  }

  void AddMove(std::string_view Move) {
    LineStart_ = false;
    Out_.MoveWords.push_back(Move);
    ++Plies_;
  }

  // The interlude after the current main-line move.
  std::string& Interlude() {
    if (Inter_.empty() || Inter_.back().first != Plies_) Inter_.emplace_back(Plies_, std::string());
    return Inter_.back().second;
  }

  // The first move number before the first move numbers it; others there ("1. 89. e4") are
  // dropped, as the pack pass drops every move number.
  void NoteMoveNumber(std::string_view Digits, size_t Dots) {
    if (Plies_ != 0 || Numbered_ || Digits.empty() || Digits.size() > MaxMoveNumberDigits) return;
    const uint32_t N = uint32_t(std::stoul(std::string(Digits)));
    if (N == 0) return;
    Numbered_ = true;
    Out_.Notes.FirstMove = N;
    Out_.Notes.BlackFirst = Dots >= 2;
  }

  // A word of the move alphabet, cut as the pack pass cuts move text: runs between dots, each
  // run before a dot without the digits at its end (a move number), empty runs dropped.
  void MoveAlphabetWord(std::string_view Word) {
    size_t I = 0;
    while (I < Word.size()) {
      size_t J = I;
      while (J < Word.size() && Word[J] != '.') ++J;
      std::string_view Run = Word.substr(I, J - I);
      if (J < Word.size()) {
        size_t K = Run.size();
        while (K > 0 && IsDigit(Run[K - 1])) --K;
        if (K == 0) {
          size_t Dots = 0;
          while (J + Dots < Word.size() && Word[J + Dots] == '.') ++Dots;
          NoteMoveNumber(Run, Dots);
        }
        Run = Run.substr(0, K);
      }
      if (!Run.empty()) {
        if (IsResult(Run)) {
          Out_.MoveWords.push_back(Run);
          Ended_ = true;
        } else {
          AddMove(Run);
        }
      }
      I = J + 1;
    }
  }

  void MainWord(std::string_view Word) {
    if (IsResult(Word)) {
      Out_.MoveWords.push_back(Word);
      Ended_ = true;
      return;
    }
    if (Word == "*") {
      Out_.Notes.UnknownResult = true;
      Ended_ = true;
      return;
    }
    if (InMoveAlphabet(Word)) return MoveAlphabetWord(Word);
    // A move number before the word: digits and dots. It is taken only before a move; before
    // any other word it stays part of that word, which the interlude keeps whole.
    const std::string_view Whole = Word;
    size_t D = 0;
    while (D < Word.size() && IsDigit(Word[D])) ++D;
    size_t Dots = 0;
    while (D > 0 && D + Dots < Word.size() && Word[D + Dots] == '.') ++Dots;
    const auto TakeNumber = [&] {
      if (Dots > 0) NoteMoveNumber(Whole.substr(0, D), Dots);
    };
    if (Dots > 0) {
      Word = Word.substr(D + Dots);
      if (Word.empty() || IsResult(Word) || Word == "*" || InMoveAlphabet(Word)) {
        TakeNumber();
        if (!Word.empty()) MainWord(Word);
        return;
      }
    }
    const std::string_view Suffix = SuffixOf(Word);
    const std::string_view Body = Word.substr(0, Word.size() - Suffix.size());
    const size_t Before = Plies_;
    if (Body == NullMoveSpelling) {
      TakeNumber();
      AddMove(NullMoveStandIn);
      Out_.Notes.Spellings.push_back({uint32_t(Plies_), std::string(NullMoveSpelling)});
    } else if (!Suffix.empty() && InMoveAlphabet(Body)) {
      TakeNumber();
      MoveAlphabetWord(Body);
    } else if (Dots == 0 && (IsNumericGlyph(Word) || IsSuffixGlyph(Word))) {
      if (!Strip_) AddItem(Word);
      return;
    } else if (NamesASquare(Body) && !IsDigit(Body[0]) && Body[0] != '.' && Body[0] != '[' &&
               Body[0] != '%') {
      // A move the move line cannot hold ("Sf3", "exd6ep", "Nf6" in other letters) keeps its
      // place among the moves, and so every move its number, under the stand-in; but not one
      // that would read otherwise after its number or at the start of a line.
      TakeNumber();
      AddMove(NullMoveStandIn);
      Out_.Notes.Spellings.push_back({uint32_t(Plies_), std::string(Body)});
    } else {
      AddItem(Whole);  // a word of no known kind stays in its place
      return;
    }
    if (Strip_ || Suffix.empty()) return;
    if (Plies_ > Before && !Ended_) {
      Interlude() = Suffix;
    } else {
      AddItem(Suffix);
    }
  }

  bool Strip_;
  ParsedGameRec& Out_;
  MoveTextStateRec State_;
  // The interludes that hold anything, by the main-line moves before them: most moves have
  // none, and a string for each would cost more than the rest of the game's parse.
  std::vector<std::pair<size_t, std::string>> Inter_;
  size_t Plies_ = 0;
  std::string Comment_;
  std::string Variation_;
  bool InVariation_ = false;
  bool Ended_ = false;
  bool Numbered_ = false;  // the first move's number is noted
  bool LineStart_ = true;  // the next item is written at the start of a line
  int64_t BracketLine_ = 0;  // the line of an item that would begin a line with "["
  int64_t LineNo_ = 0;
  int64_t OpenLine_ = 0;
  std::string_view Fault_;
  int64_t FaultLine_ = 0;
};

}  // namespace

bool ParsePgnGame(std::string_view Text, int64_t FirstLine, bool Strip, ParsedGameRec& Out,
                  GameRejectRec& Why) {
  ResetParsedGame(Out);
  const size_t Limit = Text.size();
  size_t Pos = 0;
  int64_t LineNo = FirstLine;
  PgnLineRec Line;
  auto Cut = [&] { return Pos < Limit && CutPgnLine(Text, Pos, Limit, true, Line); };
  auto LineText = [&] { return Text.substr(Line.Begin, Line.End - Line.Begin); };
  auto Advance = [&] {
    Pos = Line.Next;
    ++LineNo;
  };
  auto Skippable = [&] { return IsBlankLine(LineText()) || IsEscapeLine(LineText()); };
  while (Cut() && Skippable()) Advance();
  MoveTextParser Parser(Strip, Out);
  auto TakeMoves = [&](std::string_view Moves) {
    Out.HasMoveText = true;
    if (Parser.TakeLine(Moves, LineNo)) return true;
    Why = {Parser.FaultLine(), std::string(Parser.Fault())};
    return false;
  };
  if (Pos < Limit && BeginsTagLine(LineText())) {
    // As NextGameText has it: empty and escape lines inside the section when more tags follow.
    for (;;) {
      const std::string_view T = TrimmedLine(LineText());
      const size_t MovesFrom = MovesInTagLine(T);
      if (MovesFrom != std::string_view::npos) {
        std::string_view Tags = T.substr(0, MovesFrom);
        while (!Tags.empty() && (Tags.back() == ' ' || Tags.back() == '\t')) Tags.remove_suffix(1);
        Out.TagLines.push_back({Tags, LineNo});
        if (!TakeMoves(T.substr(MovesFrom))) return false;
        Advance();
        break;
      }
      Out.TagLines.push_back({T, LineNo});
      Advance();
      if (!Cut() || EndsTagSection(LineText())) break;
      if (!IsBlankLine(LineText())) continue;
      size_t P = Pos;
      int64_t N = LineNo;
      while (Cut() && Skippable()) Advance();
      if (Pos < Limit && BeginsTagLine(LineText())) continue;
      Pos = P;  // the empty line ends the section
      LineNo = N;
      break;
    }
  }
  for (; Cut(); Advance()) {
    if (!Out.HasMoveText && Skippable()) continue;
    if (!TakeMoves(LineText())) return false;
  }
  if (!Parser.Finish()) {
    Why = {Parser.FaultLine(), std::string(Parser.Fault())};
    return false;
  }
  return true;
}
