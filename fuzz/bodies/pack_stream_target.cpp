#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "core/packer/find_chunk_cut.h"
#include "core/packer/pack_stream.h"

namespace {

// What a pack of the whole input hands on: the volumes written, the games set aside with
// their lines and reasons, in order, and how it ended.
struct StreamRun {
  std::string Volumes;
  std::vector<std::string> Rejects;
  std::string End;
  bool operator==(const StreamRun&) const = default;
};

StreamRun PackOn(std::string_view Input, int Workers, size_t ChunkSize, bool Strip) {
  StreamRun R;
  PackStreamHooks H;
  H.WriteVolume = [&R](const std::vector<std::string>& Pieces, int32_t Count, int32_t, int Number) {
    R.Volumes += "volume " + std::to_string(Number) + ", " + std::to_string(Count) + " games\n";
    for (const std::string& P : Pieces) R.Volumes += P;
    return true;
  };
  H.Reject = [&R](const GameRejectRec& Why, std::string_view Text) {
    R.Rejects.push_back(std::to_string(Why.LineNo) + ": " + Why.Reason + "\n" + std::string(Text));
    return true;
  };
  TextFile In;
  OpenMemoryView(In, Input);
  const PackStreamEnd E = PackStream(In, Workers, ChunkSize, H, Strip);
  R.End = std::to_string(int(E.Read.Outcome)) + " " + std::to_string(E.Read.Games) + " games, " +
          std::to_string(E.Read.BytesRead) + " bytes " + std::to_string(int(E.Read.Refusal)) + " " + E.Read.Line;
  return R;
}

}  // namespace

// The bytes as a PGN file, through the command line's whole pack pass cutting chunks of a few
// sizes: on workers, the same volumes, the same games set aside in the same order, and the
// same end as on one thread.
void FuzzPackStream(std::string_view Input) {
  const bool Strip = Input.size() % 2 == 1;
  for (const size_t Chunk : {size_t(1), size_t(40), size_t(300), PackChunkSize}) {
    if (!(PackOn(Input, 3, Chunk, Strip) == PackOn(Input, 1, Chunk, Strip))) {
      PropertyFailed("packing on workers with chunks of " + std::to_string(Chunk) +
                     " bytes differs from one thread");
    }
  }
}
