#pragma once
// Standard output and standard error as the command line uses them: whole texts written at
// once, and whether each is a terminal.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_file.h"

// Writes all of Text; on failure returns false and sets Reason to the system's words.
bool WriteStandardOutput(std::string_view Text, std::string& Reason);
bool WriteStandardError(std::string_view Text);
bool StandardOutputIsTerminal();
bool StandardErrorIsTerminal();
// The bytes left to read on standard input when it is a regular file (vorlane < games.pgn);
// -1 for a pipe, a terminal or a device, whose size is not known.
int64_t StandardInputSize();

// Standard input or output as a TextFile of its own, on a duplicate of the descriptor, so that
// closing it leaves the stream open for the next file. Returns 0, or the system's error number.
int OpenStandardInput(TextFile& F);
int OpenStandardOutput(TextFile& F);

