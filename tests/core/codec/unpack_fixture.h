#pragma once
// An unpack worker's record ready for decoding, games built directly, and a small packer of
// token texts so that fixtures can be written as words.
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "core/dictionary/move_table.h"
#include "core/dictionary/packed_format.h"
#include "core/dictionary/tag_table.h"
#include "menu/screens/error_screens.h"
#include "core/codec/build_decode_tables.h"
#include "core/codec/game_list_rec.h"
#include "core/codec/unpack_work_rec.h"
#include "core/codec/decode_move_line.h"
#include "core/codec/decode_tag_line.h"
#include "core/codec/regular_decode_rec.h"
#include "core/codec/unpack_buf_size.h"

// The decoders' record and the games they are given, which the tests store as a pack pass
// would.
struct DecodeFixtureRec : UnpackWorkRec {
  GameListRec Games;
};

// Buffers of BufSize bytes each, an empty game list, both decode tables built.
inline void PrepareWork(DecodeFixtureRec& Work, uint32_t BufSize = UnpackBufSize()) {
  Work.Buf.BufSize = BufSize;
  Work.Buf.GameBuf.reset(new char[BufSize]());
  Work.Buf.OutBuf.reset(new char[BufSize]());
  InitGameList(Work.Games);
  Work.Tables.TagDecodeTable.reset(new TagEntry[DecodeTableRows]);
  Work.Tables.MoveDecodeTable.reset(new MoveEntry[DecodeTableRows]);
  if (const std::string_view Fault = BuildDecodeTables(Work.Tables); !Fault.empty())
    FatalError(Fault);
}

inline std::unique_ptr<char[]> Stored(const std::string& Text) {
  if (Text.empty()) return nullptr;
  std::unique_ptr<char[]> Copy(new char[Text.size() + 1]);
  Text.copy(Copy.get(), Text.size());
  Copy[Text.size()] = 0;
  return Copy;
}

// Line with its NUL and a slack of LineSlack bytes after it, as the loader gives lines: code
// bytes, a page byte, literal characters and spaces, which a decoder must not take as text.
inline std::string PaddedLine(const std::string& Line) {
  std::string Padded = Line + '\0';
  while (Padded.size() < Line.size() + 1 + LineSlack) Padded += "\x01\x80\x05" "e4 [x] \x02";
  return Padded;
}

// Adds a game with the given packed sections; returns its number.
inline int AddGame(DecodeFixtureRec& Work, const std::string& TagLine,
                   const std::string& MoveLine) {
  auto G = std::make_unique<GameRec>();
  G->TagLine = Stored(TagLine);
  G->MoveLine = Stored(MoveLine);
  Work.Games.GameList[Work.Games.GameCount++] = std::move(G);
  return Work.Games.GameCount;
}

// Game G's stored lines, as the decoders take them.
inline const char* TagLineOf(DecodeFixtureRec& Work, int G) {
  return Game(Work.Games, G).TagLine.get();
}
inline const char* MoveLineOf(DecodeFixtureRec& Work, int G) {
  return Game(Work.Games, G).MoveLine.get();
}

inline std::string CodeBytes(uint8_t Page, uint8_t Low) {
  return Page == 0 ? std::string(1, char(Low)) : std::string{char(Page), char(Low)};
}

// Words found in the dictionary become their codes, other words their text and a space.
inline std::string PackedMoves(std::string_view Words) {
  std::istringstream In{std::string(Words)};
  std::string Out, W;
  while (In >> W) {
    const int Row = FindMove(W);
    Out += Row ? CodeBytes(MoveRow(Row).Page, MoveRow(Row).Low) : W + " ";
  }
  return Out;
}

inline std::string PackedTags(std::string_view Words) {
  std::istringstream In{std::string(Words)};
  std::string Out, W;
  while (In >> W) {
    const int Row = FindTag(W);
    Out += Row ? CodeBytes(TagRow(Row).Page, TagRow(Row).Low) : W + " ";
  }
  return Out;
}

// Damage ends the run on the fatal screen, as the menu's unpack run does.
inline void EndOnDamage(std::string_view Damage) {
  if (!Damage.empty()) FatalError(Damage);
}

inline std::string TagSectionOf(DecodeFixtureRec& Work, int G) {
  EndOnDamage(DecodeTagLine(Work.Tables, Work.Buf, TagLineOf(Work, G)));
  EndOnDamage(RestoreTagLines(Work.Buf));
  return Work.Buf.GameBuf.get();
}

inline std::string MoveTextOf(DecodeFixtureRec& Work, int G) {
  EndOnDamage(DecodeMoveLine(Work.Tables, Work.Buf, MoveLineOf(Work, G)));
  EndOnDamage(RenumberMoves(Work.Buf));
  return Work.Buf.OutBuf.get();
}
