#pragma once
// Standard output and standard error as the command line uses them: whole texts written at
// once, and whether each is a terminal.
#include <string>
#include <string_view>

// Writes all of Text; on failure returns false and sets Reason to the system's words.
bool WriteStandardOutput(std::string_view Text, std::string& Reason);
bool WriteStandardError(std::string_view Text);
bool StandardOutputIsTerminal();
bool StandardErrorIsTerminal();
