#pragma once
// What an unpack writes of a game instead of its PGN: its tag section alone, or one record
// of JSON Lines or CSV (query/game_text.h reads the game). Each takes the game's text as the
// unpack pass writes it.
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "core/vorlane.h"

// Text as the inside of a JSON string (RFC 8259): quote, backslash and control bytes escaped,
// UTF-8 kept as it is, and every byte that is not part of UTF-8 as \u00XX, its Latin-1 reading.
void AppendJsonText(std::string_view Text, std::string& Out);
// One JSON object on a line: every tag of the game in order, by name, its value a string;
// with Moves, "moves", "clocks" and "evals" arrays of the same length (null where a move has
// no clock or evaluation).
void AppendJsonRecord(std::string_view Game, bool Moves, std::string& Out);

// CSV (RFC 4180, CRLF lines) has one header for the whole file, which one pass cannot take
// from the tags of games still to come: its columns are fixed, the Seven Tag Roster and the
// tags most collections carry, then OtherTags, a JSON object of every other tag in order, so
// that every file reads with the same columns and no tag is lost. With Moves three columns
// more: the main line's moves, clocks and evaluations, each separated by spaces, "-" where a
// move has none.
void AppendCsvHeader(bool Moves, std::string& Out);
void AppendCsvRecord(std::string_view Game, bool Moves, std::string& Out);

// games.vrz -> games.jsonl or games.csv; any other name gets the extension added.
std::string RecordsOutputName(std::string_view Input, RecordFormat Format);
