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
bool StandardInputIsTerminal();

// Reads standard input ahead of its readers until at least N bytes are read ahead or the
// input ends (AtEnd), and gives the bytes read ahead. Nothing is lost: the first reader of
// standard input, OpenStandardInput or the console, reads them before the rest.
std::string_view ReadStandardInputAhead(size_t N, bool& AtEnd);
// The bytes read ahead, handed to the reader that takes them; later calls give none.
std::string TakeStandardInputAhead();
// The bytes left to read on standard input when it is a regular file, the bytes read ahead of its reader included (vorlane < games.pgn);
// -1 for a pipe, a terminal or a device, whose size is not known.
int64_t StandardInputSize();

// Standard input or output as a TextFile of its own, on a duplicate of the descriptor, so that
// closing it leaves the stream open for the next file. Returns 0, or the system's error number.
int OpenStandardInput(TextFile& F);
int OpenStandardOutput(TextFile& F);

