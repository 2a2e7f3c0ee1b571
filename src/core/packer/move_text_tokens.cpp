/*
 * Counts "*" as a game's end, besides the results IsResult accepts.
 */
#include "core/packer/move_text_tokens.h"

#include "core/codec/ends_with_result.h"

bool IsGameEndWord(std::string_view Word) { return Word == "*" || IsResult(Word); }
