#pragma once
// A pipe between two threads of the program: what one writes into Writer the other reads from
// Reader, a pipe's worth at a time, so that a producer runs only as far ahead as the reader
// takes. A write after the reader closed fails (EPIPE) where SIGPIPE is ignored, as it is in
// a Python process.
#include "platform/text_file.h"

// Opens both ends (closed on exec); fails when the system has no pipe left.
FileResult OpenPipe(TextFile& Reader, TextFile& Writer);

// Holds the broken-pipe signal on the calling thread for the rest of its life, so that its
// write to a pipe whose reader closed fails (EPIPE) instead of ending the program.
void HoldBrokenPipeSignal();
