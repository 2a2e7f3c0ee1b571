#pragma once
// Where PGN input may be cut into chunks that are packed apart: just before a line that
// begins with "[" and follows a truly empty line, that is, a run of line-end bytes after a
// byte that is not one, holding at least two line ends as the reader pairs them (CR LF and
// LF CR are one each). In input the reader takes whole, every such point lies between games:
// the empty line ends a tag section or lies after a move text's result, and a move text that
// ran on past it would take the "[" line as moves. A reader started fresh at such a point
// reads the games that follow exactly as one that read everything before it.
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr size_t NoChunkCut = size_t(-1);

// The first cut P with From <= P < Data.size(), judged from the bytes of Data alone (a run
// that reaches back to Data's start is no cut); NoChunkCut when there is none. Data must hold
// no Ctrl-Z: the input ends at the first one.
size_t FindChunkCut(std::string_view Data, size_t From);

// The length of the chunk that begins Data: up to its first cut at or past ChunkSize, or all
// of Data when there is none.
inline size_t ChunkLength(std::string_view Data, size_t ChunkSize) {
  const size_t Cut = FindChunkCut(Data, ChunkSize);
  return Cut == NoChunkCut ? Data.size() : Cut;
}

// The input as the reader sees it: a Ctrl-Z ends it.
inline std::string_view BeforeCtrlZ(std::string_view Data) {
  return Data.substr(0, Data.find('\x1a'));
}

// The chunk size of a parallel pack: small enough that every worker gets many chunks and
// none waits long for the last, large enough that a chunk's start costs nothing.
inline constexpr size_t PackChunkSize = size_t(256) << 10;

// A stretch of input this many chunks long without a cut is read game by game: the memory
// held stays bounded whatever the input.
inline constexpr size_t MaxChunksWithoutCut = 16;

// A scan for chunk cuts through input given piece by piece, as FindChunkCut judges them, that
// counts the lines it passes as the reader pairs line ends.
struct CutScanRec {
  bool AfterText = false;  // a byte that is no line end stands before the current run
  int Ends = 0;            // the current run's line ends, counted up to two
  char Open = 0;           // the run's last line-end byte, which its partner would join
  int64_t Lines = 0;       // the line ends passed
  uint64_t RunStart = 0;   // where the current run of line-end bytes begins (Base + index)
};

// The first cut in Data at or past the offset Least (offsets count from Data's start as
// Base), the scan taken on to it; NoChunkCut, the scan taken past Data, when there is none.
size_t NextChunkCut(std::string_view Data, uint64_t Base, uint64_t Least, CutScanRec& Scan);
