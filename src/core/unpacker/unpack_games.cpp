#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/codec/annotation_tag.h"
#include "core/codec/build_decode_tables.h"
#include "core/codec/continuation_records.h"
#include "core/codec/decode_codes.h"
#include "core/codec/decode_move_line.h"
#include "core/codec/decode_regular_move_text.h"
#include "core/codec/decode_regular_tag_section.h"
#include "core/codec/decode_tag_line.h"
#include "core/codec/game_annotations.h"
#include "core/codec/layout_field.h"
#include "core/codec/layout_game_text.h"
#include "core/codec/layout_plain_game.h"
#include "core/codec/regular_decode_rec.h"
#include "core/codec/restore_game.h"
#include "core/codec/tag_pairs.h"
#include "core/query/game_text.h"
#include "core/codec/unpack_buf_size.h"
#include "core/unpacker/load_packed_file.h"
#include "core/unpacker/unpack_pass.h"

namespace {

// The packed lines held at a time: a run of games this long is loaded, checked and written
// before the next is read, so that the pass works in a few pages that stay in the cache
// instead of a fresh block as large as the volume. Every run ends on a whole game, and the
// games come out as they would from the volume loaded whole.
constexpr size_t HeldLines = size_t(64) << 10;

// Every line the packer can write must decode and renumber in place, so the pass widens the
// work buffers once, before anything is loaded into them. Only OutBuf is made here, and only
// ever read where it was written: its pages are touched as used. GameBuf serves the two steps
// alone, which nearly no game takes, and is made by the first game that does; when there is
// one, it has BufSize bytes.
void SizeWorkBuffers(DecodeBufRec& Bufs) {
  const uint32_t Size = UnpackBufSize();
  if (Bufs.BufSize >= Size && Bufs.OutBuf) return;
  Bufs.GameBuf.reset();
  Bufs.OutBuf = std::make_unique_for_overwrite<char[]>(Size);
  Bufs.BufSize = Size;
}

// GameBuf is zero-filled, as the two steps read its text eight bytes at a time, past its NUL.
void NeedGameBuf(DecodeBufRec& Bufs) {
  if (!Bufs.GameBuf) Bufs.GameBuf.reset(new char[Bufs.BufSize]());
}

// The output of the pass, and what of it is whole.
struct OutputRec {
  TextFile& F;
  uint64_t Written = 0;
  bool Failed = false;

  void Write(const char* Text, size_t Len) {
    if (Failed) return;
    Failed = !WriteBytes(F, Text, Len);
    Written += Len;
  }
  // Room for Len bytes made in place, or null (see WriteRoom); Take writes what was made.
  char* Room(size_t Len) { return Failed ? nullptr : WriteRoom(F, Len); }
  void Take(size_t Len) {
    Failed = !TakeWritten(F, Len);
    Written += Len;
  }
};

// The decode tables of the two steps, built once per pass when a game first needs them.
// Empty, or the "logic #" message of a dictionary that does not fill its code space.
std::string_view NeedTwoStepTables(UnpackWorkRec& Work) {
  NeedGameBuf(Work.Buf);
  if (Work.Tables.TagDecodeTable && Work.Tables.MoveDecodeTable) return {};
  Work.Tables.TagDecodeTable.reset(new TagEntry[DecodeTableRows]);
  Work.Tables.MoveDecodeTable.reset(new MoveEntry[DecodeTableRows]);
  const std::string_view D = BuildDecodeTables(Work.Tables);
  if (!D.empty()) {
    Work.Tables.TagDecodeTable.reset();
    Work.Tables.MoveDecodeTable.reset();
  }
  return D;
}

// The layout rule in force in the volume being written, from the first of its games that set
// one (layout_field.h).
struct VolumeLayoutRec {
  bool Has = false;
  LayoutRuleRec Rule;
  bool OpeningDue = false;  // the file's opening empty line, unless its first game has a rule
};

// Takes the game's layout field F into L: a rule the volume keeps from the game on, or the
// game's own. Then lays out Base into Restored by the rule that applies. None when no rule
// applies: the game is written as the unpacker always writes it.
enum class LaidOut { None, Done, Damaged };
LaidOut LayOutByField(VolumeLayoutRec& L, const LayoutFieldRec& F, std::string_view Base,
                      std::string& Restored) {
  if (F.HasRule) {
    if (!F.GameOnly) {  // a game's own rule lays out that game only
      L.Has = true;
      L.Rule = F.Rule;
    }
    L.OpeningDue = false;  // the rule's exceptions hold whatever stood before the game
  }
  if (!L.Has && !F.GameOnly) return LaidOut::None;
  Restored.clear();
  return LayOutGame(Base, F.GameOnly ? F.Rule : L.Rule, F.Edits, Restored) ? LaidOut::Done
                                                                           : LaidOut::Damaged;
}

// A record of a game stored in more than one (continuation_records.h): true when it was
// taken, written when its game is whole, or Damage set. With L, keeping the layout, the whole
// game is laid out as a game of one record is (WriteLaidOutGame).
bool TakeLongGameRecord(LongGameReadRec& Long, std::string_view Tags, std::string_view Moves,
                        std::string& Restored, OutputRec& Out, std::string_view& Damage,
                        VolumeLayoutRec* L = nullptr) {
  const RecordTake Take = TakeRecord(Long, Tags, Moves, Restored);
  const auto Opening = [&] {
    if (L && L->OpeningDue) Out.Write("\r\n", 2);
    if (L) L->OpeningDue = false;
  };
  if (!Long.Flush.empty()) {
    Opening();
    Out.Write(Long.Flush.data(), Long.Flush.size());
    Long.Flush.clear();
  }
  switch (Take) {
    case RecordTake::Plain: return false;
    case RecordTake::Held: return true;
    case RecordTake::Restored:
      if (L) {
        std::string Base;
        LayoutFieldRec F;
        if (LayoutBaseTextOf(Long.Whole, Long.WholeMoves, Base, F, L->Has ? &L->Rule : nullptr) &&
            LayOutByField(*L, F, Base, Restored) == LaidOut::Damaged) {
          Damage = DecodeOverflowMsg;
          return true;
        }
        Opening();
      }
      Out.Write(Restored.data(), Restored.size());
      return true;
    case RecordTake::Damaged: Damage = DecodeOverflowMsg; return true;
  }
  return false;
}

// A regular game with move text, nearly every game, decoded straight into the output's buffer
// so that its text is never copied: its tag section, the line end that follows it, then its
// move text, each decoder bounded by the room of its own line. False, with nothing written,
// for a game that is not such a game or does not fit the room: it is written by WriteGame.
// True when the game is done: written, or Damage set.
bool WriteRegularGame(const LoadedLinesRec& Lines, int G, const RegularDecodeRec& Regular,
                      std::string& Restored, LongGameReadRec& Long, OutputRec& Out,
                      std::string_view& Damage) {
  const char* TagLine = TagLineOf(Lines, G);
  const char* MoveLine = MoveLineOf(Lines, G);
  // Records held as fillers are written, when they were games, before the next record: not
  // into the room this one would be decoded in.
  if (!TagLine || !MoveLine || Long.FillerCount > 0) return false;
  const size_t TagPacked = TagLineLenOf(Lines, G);
  const size_t MovePacked = MoveLineLenOf(Lines, G);
  const size_t TagRoom = RegularTagSectionRoom(TagPacked);
  // Each section is followed by an empty line: two line ends more.
  const size_t Room = TagRoom + 2 + RegularMoveTextRoom(MovePacked) + 2;
  char* const At = Out.Room(Room);
  if (!At) return false;
  uint32_t LastLine = 0;
  size_t TagLen = DecodeRegularTagSection(TagLine, TagPacked, Regular, At, TagRoom, &LastLine,
                                          LineTail::Padded);
  if (TagLen == 0) return false;
  // The text ends with CR LF, which the test does not look at.
  const bool Annotated = BeginsWithAnnotationTag(std::string_view(At + LastLine, TagLen - LastLine));
  At[TagLen++] = '\r';
  At[TagLen++] = '\n';
  char* const Moves = At + TagLen;
  size_t MoveLen =
      DecodeRegularMoveText(MoveLine, MovePacked, Regular, Moves, Room - TagLen - 2, LineTail::Padded);
  if (MoveLen == 0) return false;
  if ((Annotated || Long.Left > 0) &&
      TakeLongGameRecord(Long, std::string_view(At, TagLen - 2), std::string_view(Moves, MoveLen),
                         Restored, Out, Damage))
    return true;
  if (Annotated) {
    bool Damaged = false;
    if (RestoreGame(std::string_view(At, TagLen - 2), std::string_view(Moves, MoveLen), Restored,
                    Damaged)) {
      Out.Write(Restored.data(), Restored.size());
      return true;
    }
    if (Damaged) {
      Damage = DecodeOverflowMsg;
      return true;
    }
  }
  Moves[MoveLen++] = '\r';
  Moves[MoveLen++] = '\n';
  Out.Take(TagLen + MoveLen);
  return true;
}

// One game's PGN, decoded whole before any of it is written: its tag section is kept in
// Tags while its move text is decoded, since both decoders work in OutBuf. Empty, or the
// damage that stops the pass, with nothing of the game written. A game that carries the
// extra tag is written restored, through Restored; an extra tag that reads but does not fit
// the game is damage of the packed file like a line that does not decode.
std::string_view WriteGame(UnpackWorkRec& Work, const LoadedLinesRec& Lines, int G,
                           const RegularDecodeRec& Regular, char* Tags,
                           std::string& Restored, LongGameReadRec& Long, OutputRec& Out,
                           VolumeLayoutRec* L = nullptr) {
  // Keeping the layout, the records of long games are decoded apart from the output, so that
  // the opening line may still come before them.
  if (std::string_view Damage;
      !L && WriteRegularGame(Lines, G, Regular, Restored, Long, Out, Damage))
    return Damage;
  // Each section is followed by an empty line.
  size_t TagLen = DecodeRegularTagSection(Work.Buf, TagLineOf(Lines, G), Regular);
  if (TagLen) {
    std::memcpy(Tags, Work.Buf.OutBuf.get(), TagLen);
  } else {
    if (const std::string_view D = NeedTwoStepTables(Work); !D.empty()) return D;
    if (const std::string_view D = DecodeTagLine(Work.Tables, Work.Buf, TagLineOf(Lines, G));
        !D.empty())
      return D;
    if (const std::string_view D = RestoreTagLines(Work.Buf); !D.empty()) return D;
    TagLen = std::strlen(Work.Buf.GameBuf.get());
    std::memcpy(Tags, Work.Buf.GameBuf.get(), TagLen);
  }
  const bool Annotated = MayHoldAnnotationTag(std::string_view(Tags, TagLen));
  Tags[TagLen++] = '\r';
  Tags[TagLen++] = '\n';
  size_t MoveLen = DecodeRegularMoveText(Work.Buf, MoveLineOf(Lines, G), Regular);
  if (MoveLen == 0) {
    if (const std::string_view D = NeedTwoStepTables(Work); !D.empty()) return D;
    if (const std::string_view D = DecodeMoveLine(Work.Tables, Work.Buf, MoveLineOf(Lines, G));
        !D.empty())
      return D;
    if (const std::string_view D = RenumberMoves(Work.Buf); !D.empty()) return D;
    MoveLen = std::strlen(Work.Buf.OutBuf.get());
  }
  if (std::string_view Damage;
      (Annotated || Long.Left > 0 || Long.FillerCount > 0) &&
      TakeLongGameRecord(Long, std::string_view(Tags, TagLen - 2),
                         std::string_view(Work.Buf.OutBuf.get(), MoveLen), Restored, Out, Damage,
                         L))
    return Damage;
  // Keeping the layout, a game that only looked like a long game's record (a later piece of
  // its extra tag begins as a first record's does) is laid out as WriteLaidOutGame lays out
  // any other.
  if (L) {
    std::string Base;
    LayoutFieldRec F;
    if (LayoutBaseTextOf(std::string_view(Tags, TagLen - 2),
                         std::string_view(Work.Buf.OutBuf.get(), MoveLen), Base, F,
                         L->Has ? &L->Rule : nullptr)) {
      const LaidOut Laid = LayOutByField(*L, F, Base, Restored);
      if (Laid == LaidOut::Damaged) return DecodeOverflowMsg;
      if (Laid == LaidOut::Done) {
        Out.Write(Restored.data(), Restored.size());
        return {};
      }
    }
  }
  if (L && L->OpeningDue) Out.Write("\r\n", 2);
  if (L) L->OpeningDue = false;
  if (Annotated) {
    bool Damaged = false;
    if (RestoreGame(std::string_view(Tags, TagLen - 2),
                    std::string_view(Work.Buf.OutBuf.get(), MoveLen), Restored, Damaged)) {
      Out.Write(Restored.data(), Restored.size());
      return {};
    }
    if (Damaged) return DecodeOverflowMsg;
  }
  // A game stored without move text gets none, not even its empty line. Both decoders leave
  // room for the line end after the text.
  if (MoveLen) {
    Work.Buf.OutBuf[MoveLen++] = '\r';
    Work.Buf.OutBuf[MoveLen++] = '\n';
  }
  Out.Write(Tags, TagLen);
  Out.Write(Work.Buf.OutBuf.get(), MoveLen);
  return {};
}

// A game of one record under the volume's rule R, with no extra tag and nothing but moves in
// its move text (layout_plain_game.h), nearly every game of a file written by a program:
// decoded into the work buffers and laid out from them. False, with nothing written, for any
// other game.
bool WritePlainLaidOutGame(UnpackWorkRec& Work, const LoadedLinesRec& Lines, int G,
                           const RegularDecodeRec& Regular, const LayoutRuleRec& R, char* Tags,
                           std::string& Restored, OutputRec& Out) {
  const size_t TagPacked = TagLineLenOf(Lines, G);
  const char* MoveLine = MoveLineOf(Lines, G);
  const size_t MovePacked = MoveLine ? MoveLineLenOf(Lines, G) : 0;
  const size_t TagRoom = RegularTagSectionRoom(TagPacked);
  const size_t MoveRoom = RegularMoveTextRoom(MovePacked);
  if (TagRoom > Work.Buf.BufSize || MoveRoom > Work.Buf.BufSize) return false;
  const uint32_t TagLen = DecodeRegularTagSection(TagLineOf(Lines, G), TagPacked, Regular, Tags,
                                                  TagRoom, nullptr, LineTail::Padded);
  if (TagLen == 0) return false;
  uint32_t MoveLen = 0;
  if (MoveLine) {
    MoveLen = DecodeRegularMoveText(MoveLine, MovePacked, Regular, Work.Buf.OutBuf.get(),
                                    MoveRoom, LineTail::Padded);
    if (MoveLen == 0) return false;
  }
  // Laid out in the output's buffer, or for a long game apart and copied there.
  const size_t Room = PlainLayoutRoom(TagLen, MoveLen);
  char* At = Out.Room(Room);
  if (!At) {
    Restored.resize(Room);
    At = Restored.data();
  }
  size_t Len = 0;
  if (!LayOutPlainGame(std::string_view(Tags, TagLen),
                       std::string_view(Work.Buf.OutBuf.get(), MoveLen), R, At, Len))
    return false;
  if (At == Restored.data())
    Out.Write(At, Len);
  else
    Out.Take(Len);
  return true;
}

// A game of a volume that carries a layout: rendered by its rule with the game's exceptions.
// Any other game, and every game before the volume's rule, is written by WriteGame.
std::string_view WriteLaidOutGame(UnpackWorkRec& Work, const LoadedLinesRec& Lines, int G,
                                  const RegularDecodeRec& Regular, char* Tags,
                                  std::string& Restored, LongGameReadRec& Long, OutputRec& Out,
                                  VolumeLayoutRec& L) {
  const char* TagLine = TagLineOf(Lines, G);
  const char* MoveLine = MoveLineOf(Lines, G);
  // The records of a long game, and those that may be fillers, are taken as WriteGame takes
  // them; the whole game is laid out there.
  if (!TagLine || Long.Left > 0 || Long.FillerCount > 0 ||
      MayBeLongGameRecord(std::string_view(TagLine, TagLineLenOf(Lines, G))))
    return WriteGame(Work, Lines, G, Regular, Tags, Restored, Long, Out, &L);
  if (L.Has && WritePlainLaidOutGame(Work, Lines, G, Regular, L.Rule, Tags, Restored, Out))
    return {};
  thread_local std::string Base;  // each thread's, game after game
  LayoutFieldRec F;
  // An empty line is held as none.
  const std::string_view Moves =
      MoveLine ? std::string_view(MoveLine, MoveLineLenOf(Lines, G)) : "";
  if (TagLine && LayoutBaseText(std::string_view(TagLine, TagLineLenOf(Lines, G)), Moves, Base, F,
                                L.Has ? &L.Rule : nullptr)) {
    const LaidOut Laid = LayOutByField(L, F, Base, Restored);
    if (Laid == LaidOut::Damaged) return DecodeOverflowMsg;
    if (Laid == LaidOut::Done) {
      Out.Write(Restored.data(), Restored.size());
      return {};
    }
  }
  if (L.OpeningDue) Out.Write("\r\n", 2);
  L.OpeningDue = false;
  return WriteGame(Work, Lines, G, Regular, Tags, Restored, Long, Out);
}

// What a query run keeps from game to game: the scratch output a game is written into when
// it is tested or given to the caller whole.
struct QueryRunRec {
  TextFile Scratch;
  std::string Text;       // Scratch's bytes, the game's text
  std::string Converted;  // what GameText made of it
  std::string TagBuf, MoveBuf;  // decoded lines of a game whose tag section is written alone
};

// Decodes game G's tag line alone and tests its tags against F into Meets; the move line is
// left as it is. A game left out still sets its volume's layout rule (L, keeping the layout)
// for the games after it. Empty, or the damage of a line that does not decode.
std::string_view TestTagLine(UnpackWorkRec& Work, const LoadedLinesRec& Lines, int G,
                             const RegularDecodeRec& Regular, const QueryFilter& F,
                             VolumeLayoutRec* L, bool& Meets) {
  const char* TagLine = TagLineOf(Lines, G);
  std::string_view Text;
  if (const size_t Len = DecodeRegularTagSection(Work.Buf, TagLine, Regular)) {
    Text = std::string_view(Work.Buf.OutBuf.get(), Len);
  } else {
    if (const std::string_view D = NeedTwoStepTables(Work); !D.empty()) return D;
    if (const std::string_view D = DecodeTagLine(Work.Tables, Work.Buf, TagLine); !D.empty())
      return D;
    if (const std::string_view D = RestoreTagLines(Work.Buf); !D.empty()) return D;
    Text = std::string_view(Work.Buf.GameBuf.get());
  }
  std::vector<TagPairRec> Pairs = FindTagPairs(Text);
  if (!MayHoldAnnotationTag(Text)) {
    Meets = MeetsFilter(F, Pairs);
    return {};
  }
  // A value the tag line holds as a stand-in is tested as it was packed: its exact bytes are
  // in the extra tags, after the layout field.
  size_t Extra = Pairs.size();
  while (Extra > 0 && Pairs[Extra - 1].Name == AnnotationTagName) --Extra;
  std::string Data;
  for (size_t P = Extra; P < Pairs.size(); ++P) Data += Pairs[P].Value;
  LayoutFieldRec Field;
  size_t P = 0;
  const bool FieldRead = ReadLayoutField(Data, P, Field, L && L->Has ? &L->Rule : nullptr);
  GameAnnotations A;
  if (FieldRead && ReadAnnotations(std::string_view(Data).substr(P), A))
    for (const ExactTagValueRec& E : A.ExactTags)
      if (E.Index < Extra) Pairs[E.Index].Value = E.Value;
  Meets = MeetsFilter(F, Pairs);
  // A game left out still sets its volume's layout rule for the games after it.
  if (!Meets && L && FieldRead && Field.HasRule) {
    if (!Field.GameOnly) {
      L->Has = true;
      L->Rule = Field.Rule;
    }
    L->OpeningDue = false;  // it would have been the left-out game's
  }
  return {};
}

// The tag section of game G, a game of one record, as the volume's rule R lays it out when
// the game carries no extra tag (so no exceptions to the rule): its tag lines as decoded, each
// ended by the rule's line end, and one empty line, which both of R's gaps begin with. False,
// with nothing written, for any game the layout would not take as such (a line the one-pass
// decoders do not take, an extra tag): it is written whole and its tag section cut from it.
bool WriteTagsByRule(const LoadedLinesRec& Lines, int G, const RegularDecodeRec& Regular,
                     const LayoutRuleRec& R, QueryRunRec& Q, OutputRec& Out) {
  if (R.TagGap == 0 || R.GameGap == 0) return false;
  const size_t TagPacked = TagLineLenOf(Lines, G);
  Q.TagBuf.resize(RegularTagSectionRoom(TagPacked));
  const uint32_t TagLen = DecodeRegularTagSection(TagLineOf(Lines, G), TagPacked, Regular,
                                                  Q.TagBuf.data(), Q.TagBuf.size());
  if (TagLen == 0) return false;
  std::string_view Tags(Q.TagBuf.data(), TagLen);
  if (MayHoldAnnotationTag(Tags)) return false;
  // The layout takes a game whose move line the one pass decodes; any other is written as
  // the unpacker always writes it.
  if (const char* MoveLine = MoveLineOf(Lines, G)) {
    const size_t MovePacked = MoveLineLenOf(Lines, G);
    Q.MoveBuf.resize(RegularMoveTextRoom(MovePacked));
    if (DecodeRegularMoveText(MoveLine, MovePacked, Regular, Q.MoveBuf.data(), Q.MoveBuf.size()) ==
        0)
      return false;
  }
  while (!Tags.empty() && (Tags.back() == '\r' || Tags.back() == '\n' || Tags.back() == ' '))
    Tags.remove_suffix(1);
  const std::string_view End = LineEndText(R.LineEnd);
  Q.Converted.clear();
  for (size_t P = 0; P < Tags.size();) {
    size_t E = Tags.find("\r\n", P);
    if (E == std::string_view::npos) E = Tags.size();
    Q.Converted.append(Tags, P, E - P);
    Q.Converted += End;
    P = E + 2;
  }
  Q.Converted += End;
  Out.Write(Q.Converted.data(), Q.Converted.size());
  return true;
}

// Game G of a query run: tested on its tag line when it is a game of one record, written
// when it meets the filter, through GameText when there is one. The records of a long game
// are decoded whole and the game tested once it is. Dropped: the game (or the games its
// text held) is left out.
std::string_view WriteQueriedGame(UnpackWorkRec& Work, const LoadedLinesRec& Lines, int G,
                                  const RegularDecodeRec& Regular, char* Tags,
                                  std::string& Restored, LongGameReadRec& Long, OutputRec& Out,
                                  VolumeLayoutRec& Layout, const UnpackHooks& Hooks,
                                  QueryRunRec& Q, bool& Dropped) {
  const char* TagLine = TagLineOf(Lines, G);
  const bool Plain = TagLine && Long.Left == 0 && Long.FillerCount == 0 &&
                     !MayBeLongGameRecord(std::string_view(TagLine, TagLineLenOf(Lines, G)));
  const auto Write = [&](OutputRec& To) {
    return Hooks.KeepLayout
               ? WriteLaidOutGame(Work, Lines, G, Regular, Tags, Restored, Long, To, Layout)
               : WriteGame(Work, Lines, G, Regular, Tags, Restored, Long, To);
  };
  if (Hooks.Filter && Plain) {
    bool Meets = false;
    if (const std::string_view D = TestTagLine(Work, Lines, G, Regular, *Hooks.Filter,
                                               Hooks.KeepLayout ? &Layout : nullptr, Meets);
        !D.empty())
      return D;
    if (!Meets) {
      Dropped = true;
      return {};
    }
    if (!Hooks.GameText) return Write(Out);
  }
  if (Hooks.TagsOnly && Plain && Hooks.KeepLayout && Layout.Has &&
      WriteTagsByRule(Lines, G, Regular, Layout.Rule, Q, Out))
    return {};
  Q.Text.clear();
  OutputRec S{Q.Scratch};
  const std::string_view D = Write(S);
  FlushFile(Q.Scratch);
  if (!D.empty() || Q.Text.empty()) return D;
  if (Hooks.Filter && !Plain &&
      !MeetsFilter(*Hooks.Filter, FindTagPairs(TagSection(Q.Text)))) {
    Dropped = true;
    return {};
  }
  if (!Hooks.GameText) {
    Out.Write(Q.Text.data(), Q.Text.size());
    return {};
  }
  Q.Converted.clear();
  Hooks.GameText(Q.Text, Q.Converted);
  Out.Write(Q.Converted.data(), Q.Converted.size());
  return {};
}

// What a decoder's status says of the game.
DamageKind DecodeDamageKind(std::string_view Damage) {
  if (Damage == DecodeOverflowMsg) return DamageKind::Undecodable;
  if (Damage == TagTextTooShortMsg) return DamageKind::TooShort;
  if (Damage == CodePastPageFault) return DamageKind::TableCodePastPage;
  return DamageKind::TableCodeOutOfOrder;
}

PassEnd WriteFailed(PassEnd End, const TextFile& Out) {
  End.Outcome = PassOutcome::WriteFailed;
  End.FailedFile = PassFile::PgnOutput;
  End.SysError = Out.Error;
  if (End.SysError == 0) End.SysError = EIO;
  return End;
}

}  // namespace

PassEnd UnpackGames(UnpackWorkRec& Work, TextFile& In, TextFile& Out, const UnpackHooks& Hooks) {
  SizeWorkBuffers(Work.Buf);
  LoadedLinesRec Lines;
  LoadOutcome Load = LoadPackedFile(Lines, In, Hooks.AcceptOtherVersion, HeldLines);
  PassEnd End;
  const auto TakeBytesRead = [&] {
    End.BytesRead = In.Offset >= 0 ? uint64_t(In.Offset) - (In.End - In.Pos) : 0;
  };
  TakeBytesRead();
  if (Load.Declined) {
    End.Outcome = PassOutcome::NotPacked;
    return End;
  }
  // A failed read is reported as one; any other damage of the input, or of a game that does
  // not decode, as damage.
  int32_t Volume = 1;
  const auto Failed = [&](uint64_t WholeBytes, bool FromLoad) {
    TakeBytesRead();
    End.WholeBytes = WholeBytes;
    if (FromLoad && Load.ReadError != 0) {
      End.Outcome = PassOutcome::ReadFailed;
      End.FailedFile = PassFile::PackedInput;
      End.SysError = Load.ReadError;
    } else {
      End.Outcome = PassOutcome::Damaged;
      End.DamagedVolume = Volume;
    }
    return End;
  };
  // The damage the loader found, in the game after the GamesLoaded whole ones.
  const auto LoadFailed = [&](int32_t GamesLoaded, uint64_t WholeBytes) {
    Failed(WholeBytes, true);
    End.Damage = Load.Kind;
    End.DamagedGame = Load.DamagedGame == 0 ? 0 : GamesLoaded + 1;
    End.DamageOffset = Load.DamageOffset;
    return End;
  };
  if (!Load.PastVersionLine) return LoadFailed(0, 0);

  // Regular games, nearly all, are decoded in one pass each for their tags and their moves,
  // with the tables made at compile time; the others take the two steps, whose tables are
  // built when the first such game comes.
  const RegularDecodeRec& Regular = BuiltInRegularDecoding();
  const std::unique_ptr<char[]> Tags(new char[Work.Buf.BufSize + 2]);
  std::string Restored;
  LongGameReadRec Long;

  // One opening empty line for the whole file: its volumes unpack as one run of games.
  OutputRec Output{Out};
  VolumeLayoutRec Layout;
  Layout.OpeningDue = Hooks.OpeningLine && Hooks.KeepLayout;
  if (Hooks.OpeningLine && !Hooks.KeepLayout && !Hooks.GameText) Output.Write("\r\n", 2);
  const bool Querying = Hooks.Filter || Hooks.GameText;
  QueryRunRec Query;
  if (Querying) OpenMemorySink(Query.Scratch, Query.Text);
  int32_t LeftOut = 0;       // games the filter did not take
  int32_t LastPosition = 0;  // games over, taken or not, at the last count
  std::string_view Damage;
  int DamagedAt = 0;  // the run's game that did not decode
  int32_t GamesBefore = 0;
  for (;;) {
    for (int G = 1; G <= Lines.GameCount; ++G) {
      bool Dropped = false;
      if (Querying)
        Damage = WriteQueriedGame(Work, Lines, G, Regular, Tags.get(), Restored, Long, Output,
                                  Layout, Hooks, Query, Dropped);
      else
        Damage = Hooks.KeepLayout
                     ? WriteLaidOutGame(Work, Lines, G, Regular, Tags.get(), Restored, Long,
                                        Output, Layout)
                     : WriteGame(Work, Lines, G, Regular, Tags.get(), Restored, Long, Output);
      if (!Damage.empty()) DamagedAt = G;
      if (!Damage.empty() || Output.Failed) break;
      // Counted when whole: the records of a long game but its last are no game.
      if (Long.Left > 0) continue;
      const int32_t Position = GamesBefore + G - int32_t(Long.NotGames);
      if (Dropped) LeftOut += Position - LastPosition;
      LastPosition = Position;
      if (const int32_t Games = Position - LeftOut; Games != End.Games) {
        End.Games = Games;
        if (Hooks.GameWritten) Hooks.GameWritten(End.Games);
      }
    }
    if (!Damage.empty() || Output.Failed) break;
    if (Long.Left > 0 && !Load.MoreGames && !Load.Failed()) {
      // A game's records never pass a volume's end: the rest of it is missing.
      Damage = DecodeOverflowMsg;
      DamagedAt = Lines.GameCount;
      break;
    }
    if (!Load.MoreGames) EndVolume(Long);
    GamesBefore += Lines.GameCount;
    if (Load.MoreGames) {
      Load = LoadMoreGames(Lines, In, HeldLines);
    } else if (Load.MoreVolumes) {
      Load = LoadNextVolume(Lines, In, HeldLines);
      ++Volume;
      Layout.Has = false;
    } else {
      break;
    }
  }
  if (Layout.OpeningDue && Damage.empty() && !Hooks.GameText) Output.Write("\r\n", 2);
  End.GamesLeftOut = LeftOut;
  if (Output.Failed || !FlushFile(Out)) {
    TakeBytesRead();
    return WriteFailed(End, Out);
  }
  Work.Tables.MoveDecodeTable.reset();
  Work.Tables.TagDecodeTable.reset();
  if (!Damage.empty()) {
    Failed(Output.Written, false);
    End.Damage = DecodeDamageKind(Damage);
    End.DamagedGame = GamesBefore + DamagedAt - int32_t(Long.NotGames);
    End.DamageOffset = GameOffset(Lines, DamagedAt);
    return End;
  }
  if (Load.Failed()) return LoadFailed(GamesBefore, Output.Written);
  TakeBytesRead();
  End.WholeBytes = Output.Written;
  return End;
}
