#include "core/packer/pack_pass.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/dictionary/packed_format.h"
#include "core/packer/read_pgn_line.h"
#include "core/packer/read_sections.h"

namespace {

// An exact-size copy of the text in GameBuf; an empty text is stored as absent.
std::unique_ptr<char[]> CopyOfGameBuf(const SectionBufRec& Work) {
  const size_t Len = Work.GameBufLen;
  if (Len == 0) return nullptr;
  auto Copy = std::make_unique_for_overwrite<char[]>(Len + 1);
  std::memcpy(Copy.get(), Work.GameBuf.get(), Len + 1);
  return Copy;
}

// The written form of GameBuf's text and its line end, appended to Out.
void AppendGameBuf(const SectionBufRec& Work, std::string& Out) {
  Out.append(Work.GameBuf.get(), Work.GameBufLen);
  Out.append("\r\n", 2);
}

// The games written whole before a call, and the game begun last when its move text is still
// to come: a game without one is whole when the next begins or the reading stops.
struct WrittenBefore {
  size_t Ends = 0;
  int32_t Games = 0;
};
void CloseOpenGame(const GameListRec& Work, const WrittenGames& W, WrittenBefore Before) {
  if (size_t(Work.GameCount - Before.Games) <= W.Ends->size() - Before.Ends) return;
  W.Text->append("\r\n", 2);
  W.Ends->push_back(W.Text->size());
}

// After the last game the reader may take: does a non-empty line follow? A line too long to
// hold is one. The line found is kept for the next call, which takes it up where this one
// stopped: a line too long is uncounted and read again. False, with End set, when the read
// failed.
bool LookForMoreInput(LineReaderRec& Work, TextFile& In, PassEnd& End) {
  while (!Work.AtEof) {
    PassEnd Line;
    if (!ReadPgnLine(Work, In, Line)) {
      if (Line.Outcome == PassOutcome::Refused) {
        --Work.LineNo;  // the reader left it unread
        End.MoreInput = true;
        return true;
      }
      End.Outcome = Line.Outcome;
      End.SysError = Line.SysError;
      End.FailedFile = Line.FailedFile;
      return false;
    }
    if (!Work.CurLine.Empty()) {
      Work.Reader.LinePending = true;
      End.MoreInput = true;
      return true;
    }
  }
  return true;
}

// A Ctrl-Z ends the input for this reader: text after it other than blanks and line ends would
// be games dropped without a word, and is refused at its line. In.Pos is at the Ctrl-Z, which
// ends the line last read or begins the next. False, with End set, for such text or a failed
// read.
bool CheckPastCtrlZ(LineReaderRec& Work, TextFile& In, PassEnd& End) {
  if (In.Pos >= In.End || ReadBytes(In)[In.Pos] != PgnCtrlZ) return true;
  const bool OwnLine = In.Pos > 0 && (ReadBytes(In)[In.Pos - 1] == PgnCr ||
                                      ReadBytes(In)[In.Pos - 1] == PgnLf);
  int32_t LineNo = Work.LineNo + (OwnLine ? 1 : 0);
  char LastEnd = 0;  // the line end byte just passed, whose partner would pair with it
  ++In.Pos;
  for (;;) {
    if (In.End - In.Pos < PgnLookahead && !FillLookahead(In, End)) return false;
    if (In.Pos == In.End) return true;
    const char C = ReadBytes(In)[In.Pos];
    if (C == PgnCr || C == PgnLf) {
      if (LastEnd != 0 && C != LastEnd) {
        LastEnd = 0;  // CR LF or LF CR: one line end
      } else {
        ++LineNo;
        LastEnd = C;
      }
    } else if (C == ' ' || C == '\t' || C == PgnCtrlZ) {
      LastEnd = 0;
    } else {
      const std::string_view Rest(ReadBytes(In) + In.Pos, std::min(In.End - In.Pos, size_t(LineCap)));
      return Refuse(End, RefusalKind::TextAfterCtrlZ, Rest.substr(0, Rest.find_first_of("\r\n")), LineNo);
    }
    ++In.Pos;
  }
}

// Reads the whole input into GameList, or up to the maximum of games. False with End set
// when a line is refused or a read failed.
bool ReadGames(PackWorkRec& Work, TextFile& In, const PackHooks& Hooks, PassEnd& End) {
  const WrittenGames& Written = Hooks.Written;
  const WrittenBefore Before{Written.Text ? Written.Ends->size() : 0, Work.Games.GameCount};
  bool& HasMoveText = Work.Line.Reader.HasMoveText;  // the game begun last has its move text
  // CurLine is yet to be taken: it ended a tag section and begins its move text, or an
  // earlier call stopped before it.
  bool MovesPending = Work.Line.Reader.LinePending;
  Work.Line.Reader.LinePending = false;
  while (MovesPending || !Work.Line.AtEof) {
    if (!MovesPending && !ReadPgnLine(Work.Line, In, End)) return false;
    MovesPending = false;
    if (Work.Line.CurLine.Empty()) continue;
    if (Work.Line.CurLine.At(1) == '[') {
      // The command line's reader takes a tag section after one without a move text as more
      // tags of the same game.
      if ((Work.Games.GameCount > 0 || Work.Line.Reader.GamesBefore > 0) && !HasMoveText)
        Work.Line.Reader.Reshaped = true;
      if (Written.Text) CloseOpenGame(Work.Games, Written, Before);
      if (Work.Games.GameCount == MaxGames) {  // the last game had no move text
        Work.Line.Reader.LinePending = true;
        End.MaxGamesReached = true;
        End.MoreInput = true;
        return true;
      }
      ++Work.Games.GameCount;
      if (!Written.Text)
        Work.Games.GameList[Work.Games.GameCount - 1] = std::make_unique<GameRec>();
      if (!ReadTagSection(Work, In, End)) return false;
      if (Written.Text) {
        AppendGameBuf(Work.Buf, *Written.Text);
      } else {
        Game(Work.Games, Work.Games.GameCount).TagLine = CopyOfGameBuf(Work.Buf);
      }
      HasMoveText = false;
      MovesPending = BeginsMoveText(Work.Line.CurLine);
      continue;
    }
    if (BeginsMoveText(Work.Line.CurLine)) {
      if (Work.Games.GameCount == 0) {
        // A call after the first begins here only after a game with its move text.
        const RefusalKind Why = Work.Line.Reader.GamesBefore == 0
                                    ? RefusalKind::MoveTextBeforeTags
                                    : RefusalKind::SecondMoveText;
        return Refuse(End, Why, Work.Line.CurLine, Work.Line.LineNo);
      }
      // A game holds one move text; a second one would replace the first without a word.
      if (HasMoveText)
        return Refuse(End, RefusalKind::SecondMoveText, Work.Line.CurLine, Work.Line.LineNo);
    }
    if (!ReadMoveSection(Work, In, End)) return false;
    HasMoveText = true;
    if (Written.Text) {
      AppendGameBuf(Work.Buf, *Written.Text);
      Written.Ends->push_back(Written.Text->size());
    } else {
      Game(Work.Games, Work.Games.GameCount).MoveLine = CopyOfGameBuf(Work.Buf);
    }
    if (Hooks.GameRead) Hooks.GameRead(Work.Line.Reader.GamesBefore + Work.Games.GameCount);
    if (Work.Games.GameCount == MaxGames) {
      End.MaxGamesReached = true;
      return LookForMoreInput(Work.Line, In, End);
    }
  }
  // A game of tags alone at a chunk's end may go on in the next chunk for that reader.
  if (Work.Games.GameCount > 0 && !HasMoveText) Work.Line.Reader.Reshaped = true;
  if (Written.Text) CloseOpenGame(Work.Games, Written, Before);
  return CheckPastCtrlZ(Work.Line, In, End);
}

}  // namespace

PassEnd ReadPgnGames(PackWorkRec& Work, TextFile& In, const PackHooks& Hooks) {
  // The games of an earlier call make way for the next volume's.
  Work.Line.Reader.GamesBefore += Work.Games.GameCount;
  ClearGames(Work.Games);
  return ReadPgnGamesOn(Work, In, Hooks);
}

PassEnd ReadPgnGamesOn(PackWorkRec& Work, TextFile& In, const PackHooks& Hooks) {
  PassEnd End;
  ReadGames(Work, In, Hooks, End);
  End.Games = Work.Games.GameCount;
  if (In.Offset >= 0) End.BytesRead = uint64_t(In.Offset) - (In.End - In.Pos);
  return End;
}

void RestartPgnReading(PackWorkRec& Work) {
  ClearGames(Work.Games);
  Work.Line.LineNo = 0;
  Work.Line.AtEof = false;
  Work.Line.Reader = PgnReadRec{};
}

void AppendPackedGame(std::string& Out, const GameRec& Rec) {
  for (const char* Text : {Rec.TagLine.get(), Rec.MoveLine.get()}) {
    if (Text) Out += Text;
    Out += "\r\n";
  }
}

void AppendPackedRecords(std::string& Out, const GameRec& Rec, std::vector<size_t>& Ends) {
  AppendPackedGame(Out, Rec);
  Ends.push_back(Out.size());
  if (!Rec.More) return;
  for (const std::string& Tags : *Rec.More) {
    Out += Tags;
    Out += "\r\n\r\n";
    Ends.push_back(Out.size());
  }
}

namespace {
// Both writers end the same way: the count of games, or the failed write's status.
PassEnd WrittenVolume(bool Ok, int32_t Count, const TextFile& Out) {
  PassEnd End;
  End.Games = Count;
  if (!Ok) {
    End.Outcome = PassOutcome::WriteFailed;
    End.SysError = Out.Error != 0 ? Out.Error : EIO;
    End.FailedFile = PassFile::PackedOutput;
  }
  return End;
}
}  // namespace

PassEnd WritePackedVolume(std::string_view Games, int32_t Count, TextFile& Out) {
  const bool Ok = WriteBytes(Out, VersionTag, VersionTagLen) && WriteLineEnd(Out) &&
                  WriteBytes(Out, Games.data(), Games.size());
  return WrittenVolume(Ok, Count, Out);
}

PassEnd WritePackedVolume(const std::vector<std::string>& Pieces, int32_t Count, TextFile& Out) {
  bool Ok = WriteBytes(Out, VersionTag, VersionTagLen) && WriteLineEnd(Out);
  for (size_t I = 0; Ok && I < Pieces.size(); ++I)
    Ok = bool(WriteBytes(Out, Pieces[I].data(), Pieces[I].size()));
  return WrittenVolume(Ok, Count, Out);
}

PassEnd WritePackedVolumeMore(std::string_view Games, TextFile& Out) {
  return WrittenVolume(bool(WriteBytes(Out, Games.data(), Games.size())), 0, Out);
}

// The written form of each game goes straight to Out's buffer: a copy of the whole volume
// first would cost its pages and its growth.
PassEnd WritePackedGames(const GameListRec& Work, TextFile& Out) {
  bool Ok = WriteBytes(Out, VersionTag, VersionTagLen) && WriteLineEnd(Out);
  for (int G = 1; Ok && G <= Work.GameCount; ++G) {
    const GameRec& Rec = *Work.GameList[G - 1];
    for (const char* Text : {Rec.TagLine.get(), Rec.MoveLine.get()}) {
      if (Ok && Text) Ok = bool(WriteBytes(Out, Text, std::strlen(Text)));
      if (Ok) Ok = bool(WriteLineEnd(Out));
    }
  }
  return WrittenVolume(Ok, Work.GameCount, Out);
}
