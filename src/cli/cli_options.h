#pragma once
// What the command line asks for, as a plain record, and the reading of the arguments into it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/vorlane.h"

enum class Operation { Pack, Unpack, Test, List };
// What an unpack writes of each game it takes: PGN, or one record a game (game_records.h).
enum class RecordFormat { Pgn, Jsonl, Csv };

// The most worker threads -T accepts; 0 means one per core.
inline constexpr unsigned kMaxThreads = 1024;

struct CliOptions {
  Operation Op = Operation::Pack;
  bool ToStdout = false;           // -c
  std::string Output;              // -o NAME; empty when not given ("-o -" sets ToStdout)
  std::string OutputDir;           // --output-dir DIR: outputs go there under their last name
  bool Force = false;              // -f
  bool Quiet = false;              // -q; the later of -q and -v counts
  bool Verbose = false;            // -v
  bool Keep = false;               // -k: inputs are never removed anyway, accepted for scripts
  unsigned Threads = 0;            // -T N; 0 = one per core
  bool Split = false;              // --split: volumes in files of their own, plain
  bool Plain = false;              // --plain: the plain packed file, not the archive
  int Level = DefaultArchiveLevel;  // -1 ... -19: the archive's compression level
  bool Strip = false;              // --strip: comments, variations and glyphs not kept
  bool Canonical = false;          // --canonical: the standard layout, not the input's
  uint64_t FirstGame = 0;          // --games A-B, --game N: only those games (from 1); 0: all
  uint64_t LastGame = 0;
  QueryFilter Filter;              // --where and --player, all of them
  bool TagsOnly = false;           // --tags: each game's tag section alone
  RecordFormat Format = RecordFormat::Pgn;  // --format
  bool Moves = false;              // --moves: records carry the main line
  bool Help = false;               // -h
  bool Version = false;            // -V
  std::vector<std::string> Files;  // "-" is standard input; none given reads standard input
};

// A pack writes the archive unless --plain or --split asks for the plain packed file.
inline bool WritesArchive(const CliOptions& O) { return !O.Plain && !O.Split; }

// --split writes files named after the packed output, which standard input does not give.
inline constexpr char SplitNeedsNameMessage[] =
    "option --split writes files: name the first one with -o when packing standard input";

struct ParsedCommandLine {
  CliOptions Options;
  std::string Error;  // the one-line complaint (without program name); empty when all is well
};

// Reads Argv[1..] (Argv may be reordered). Help and version win over the combination rules,
// not over an option that cannot be read.
ParsedCommandLine ParseCommandLine(int Argc, char** Argv);
