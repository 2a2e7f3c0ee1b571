#pragma once
// Standard output and standard error as the command line uses them: whole texts written at
// once, and whether each is a terminal.
#include <string>
#include <string_view>

#include "platform/text_file.h"

// Writes all of Text; on failure returns false and sets Reason to the system's words.
bool WriteStandardOutput(std::string_view Text, std::string& Reason);
bool WriteStandardError(std::string_view Text);
bool StandardOutputIsTerminal();
bool StandardErrorIsTerminal();

// Standard input or output as a TextFile of its own, on a duplicate of the descriptor, so that
// closing it leaves the stream open for the next file. Returns 0, or the system's error number.
int OpenStandardInput(TextFile& F);
int OpenStandardOutput(TextFile& F);

