#pragma once
// One file's run of the operation the command line asks for. Each writes the file's error
// lines on standard error and returns whether the file was done; Tally is then complete.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/cli_options.h"
#include "cli/file_report.h"

// Whether a long file shows its progress: standard error a terminal, and no -q.
bool ShowsProgress(const CliOptions& Options);

bool PackFile(const CliOptions& Options, const std::string& Input, FileTally& Tally);
// An input named as a rejects file (games.rejects.pgn) is not packed without -f, as gzip
// leaves a .gz input alone: packing *.pgn again would pack the games it set aside. Writes
// the warning (unless -q); the file counts as neither done nor failed.
bool SkipsAsRejects(const CliOptions& Options, const std::string& Input);
// Unpack, test or list: the unpack pass, into the output or into a counting sink.
bool UnpackFile(const CliOptions& Options, const std::string& Input, FileTally& Tally);

// The worker threads for -T over an input of InputSize bytes (-1: unknown, a pipe): 0 is one
// per core, but the main thread alone for an input known to be smaller than vorlane::SmallInputBytes
// (core/vorlane.h).
int CliWorkers(const CliOptions& Options, int64_t InputSize);
// The pack pass's chunk size, 0 for the pack's own. The environment variable
// VORLANE_TEST_CHUNK_BYTES, for tests only, sets a smaller one, so that a small input is cut
// into many chunks.
size_t CliChunkSize();
