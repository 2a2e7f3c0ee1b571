#pragma once
// Takes one game's PGN text apart (core/codec/parsed_game_rec.h).
#include <cstdint>
#include <string_view>

#include "core/codec/parsed_game_rec.h"
#include "core/packer/any_pgn_game.h"

// Takes Text (one game, from NextGameText; FirstLine its first line's number) apart into Out.
// Strip: comments, variations and glyphs are left out of Notes. False, with Why set, for move
// text that could not come back whole: a comment or variation left open, a closing bracket
// with nothing open, text after the result.
bool ParsePgnGame(std::string_view Text, int64_t FirstLine, bool Strip, ParsedGameRec& Out,
                  GameRejectRec& Why);
