#pragma once
// What one pack worker owns: its line reader, tag line packing state, section buffer, the
// games of the volume it reads and the parse of the game read game by game.
#include "core/codec/game_list_rec.h"
#include "core/codec/line_reader_rec.h"
#include "core/codec/parsed_game_rec.h"
#include "core/codec/section_buf_rec.h"
#include "core/codec/tag_pack_rec.h"
#include "core/codec/work_rec_alignment.h"

struct alignas(WorkRecAlignment) PackWorkRec {
  LineReaderRec Line;
  TagPackRec Tags;
  SectionBufRec Buf;
  GameListRec Games;
  ParsedGameRec Parsed;
};

// Completes a fresh PackWorkRec: its section buffer and its game list.
inline void InitPackWorkRec(PackWorkRec& Work) {
  InitSectionBuf(Work.Buf);
  InitGameList(Work.Games);
}
