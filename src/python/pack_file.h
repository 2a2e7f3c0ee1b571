#pragma once
// A PGN file (plain, or compressed as gzip, zstd, bzip2 or xz) packed into an archive or a
// plain packed file by the pack pass the command line runs, with its promises: the output is
// written under a temporary name and put in place only when whole; the games the pass sets
// aside go, each as the input holds it, into a rejects file, written the same way. This room
// prints nothing: what went wrong is a message in the command line's words.
#include <cstdint>
#include <string>

#include "core/vorlane.h"

// The command line's words, with the Python call's own remedy: a file has the output's name.
inline constexpr char OutputExistsWords[] = "output file exists; pass force=True to overwrite";

struct PackFileOptions {
  int Level = DefaultArchiveLevel;  // the archive's zstd level
  int Threads = 0;                  // workers: 0 one per core (one for a small file)
  bool Plain = false;               // a plain packed file, not an archive
  bool Canonical = false;           // no layout kept (--canonical)
  bool Strip = false;               // comments, variations and glyphs dropped (--strip)
  bool Force = false;               // the output and the rejects file replace files of their names
  std::string Rejects;              // where games set aside go; made only when one is
  // When SpanLength is given, only the source's bytes from SpanOffset on are packed: a
  // stretch of plain PGN that begins at a game's start (NextGameStart).
  uint64_t SpanOffset = 0;
  uint64_t SpanLength = 0;
};

struct PackFileEnd {
  std::string Error;  // empty when the output is whole in its place
  uint64_t Games = 0;
  uint64_t PgnBytes = 0;     // read from the source (its PGN, for a compressed one)
  uint64_t PackedBytes = 0;  // written
  uint64_t Rejected = 0;     // games set aside into the rejects file
  uint64_t LayoutMisses = 0; // games that will not come back byte for byte
  bool PgnCrcKept = false;   // the archive's index holds the PGN's CRC-32: -d gives it back
};

// The options refused in words; empty when they are sound.
std::string PackFileOptionsError(const PackFileOptions& Options);

PackFileEnd PackPgnFile(const std::string& Source, const std::string& Target,
                        const PackFileOptions& Options);

// The first point at or after Offset of the plain PGN file Path where a game begins and the
// pack pass could start reading fresh, packing what follows exactly as a pass over the whole
// file does; the file's length when there is none after Offset, and 0 for Offset 0. The same
// Offset always gives the same point, so that stretches cut there meet exactly. False, with
// Error, when the file cannot be read.
bool NextGameStart(const std::string& Path, uint64_t Offset, uint64_t& Start, std::string& Error);
