#pragma once
// A working record ready for decoding, games built directly, and a small packer of token
// texts so that fixtures can be written as words.
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "core/dictionary/move_table.h"
#include "core/dictionary/packed_format.h"
#include "core/dictionary/tag_table.h"
#include "menu/screens/error_screens.h"
#include "core/codec/work_rec.h"
#include "core/codec/build_decode_tables.h"
#include "core/codec/decode_move_line.h"
#include "core/codec/decode_tag_line.h"
#include "core/codec/regular_decode_rec.h"
#include "core/codec/unpack_buf_size.h"

// Buffers of BufSize bytes each, an empty game list, both decode tables built.
inline void PrepareWork(WorkRec& Work, uint32_t BufSize = UnpackBufSize()) {
  Work.BufSize = BufSize;
  Work.GameBuf.reset(new char[BufSize]());
  Work.OutBuf.reset(new char[BufSize]());
  Work.GameList.reset(new std::unique_ptr<GameRec>[MaxGames]);
  Work.TagDecodeTable.reset(new TagEntry[DecodeTableRows]);
  Work.MoveDecodeTable.reset(new MoveEntry[DecodeTableRows]);
  if (const std::string_view Fault = BuildDecodeTables(Work); !Fault.empty()) FatalError(Fault);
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
inline int AddGame(WorkRec& Work, const std::string& TagLine, const std::string& MoveLine) {
  auto G = std::make_unique<GameRec>();
  G->TagLine = Stored(TagLine);
  G->MoveLine = Stored(MoveLine);
  Work.GameList[Work.GameCount++] = std::move(G);
  return Work.GameCount;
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

inline std::string TagSectionOf(WorkRec& Work, int G) {
  EndOnDamage(DecodeTagLine(Work, G));
  EndOnDamage(RestoreTagLines(Work));
  return Work.GameBuf.get();
}

inline std::string MoveTextOf(WorkRec& Work, int G) {
  EndOnDamage(DecodeMoveLine(Work, G));
  EndOnDamage(RenumberMoves(Work));
  return Work.OutBuf.get();
}
