/*
 * Looks for places to split PGN text, each at a "[" after an empty line. One search jumps from
 * bracket to bracket in a whole buffer and looks back over line ends; the other goes byte by byte,
 * its state in the caller's record, so a run may span pieces.
 */
#include "core/packer/find_chunk_cut.h"

#include <cstring>

namespace {

bool IsLineEnd(char C) { return C == '\r' || C == '\n'; }

// The run of line-end bytes Data[Start..End) holds at least two line ends.
bool HoldsTwoLineEnds(std::string_view Data, size_t Start, size_t End) {
  size_t P = Start;
  const char Partner = Data[P] == '\r' ? '\n' : '\r';
  ++P;
  // CR LF CR holds two ends: the pair, then the CR left over.
  if (P < End && Data[P] == Partner) ++P;
  return P < End;
}

}  // namespace

size_t FindChunkCut(std::string_view Data, size_t From) {
  size_t P = From < 1 ? 1 : From;
  while (P < Data.size()) {
    const void* Hit = std::memchr(Data.data() + P, '[', Data.size() - P);
    if (!Hit) return NoChunkCut;
    P = size_t(static_cast<const char*>(Hit) - Data.data());
    size_t Start = P;
    while (Start > 0 && IsLineEnd(Data[Start - 1])) --Start;
    if (Start > 0 && Start < P && HoldsTwoLineEnds(Data, Start, P)) return P;
    ++P;
  }
  return NoChunkCut;
}

size_t NextChunkCut(std::string_view Data, uint64_t Base, uint64_t Least, CutScanRec& Scan) {
  for (size_t P = 0; P < Data.size(); ++P) {
    const char C = Data[P];
    if (IsLineEnd(C)) {
      const char Partner = Scan.Open == '\r' ? '\n' : Scan.Open == '\n' ? '\r' : 0;
      if (Scan.Ends == 0) Scan.RunStart = Base + P;
      if (C == Partner) {
        // The pair is complete, so in CR LF LF the last LF counts as a second end.
        Scan.Open = 0;
      } else {
        Scan.Ends += Scan.Ends < 2;
        Scan.Open = C;
        ++Scan.Lines;
      }
      continue;
    }
    // Scan stays as it was before the bracket: resuming here with the same Least returns this cut
    // again.
    if (C == '[' && Scan.AfterText && Scan.Ends >= 2 && Base + P >= Least) return P;
    Scan.AfterText = true;
    Scan.Ends = 0;
    Scan.Open = 0;
  }
  return NoChunkCut;
}
