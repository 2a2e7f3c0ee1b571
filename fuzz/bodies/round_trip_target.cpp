#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "packed_file_check.h"
#include "core/packer/find_chunk_cut.h"
#include "core/packer/pack_pass.h"
#include "core/packer/pack_stream.h"
#include "pass_runs.h"
#include "platform/text_file.h"
#include "core/unpacker/unpack_stream.h"

namespace {
std::string Ending(const PassRun& Pass) {
  return " (exit code " + std::to_string(Pass.End.ExitCode) + ", screen:\n" + Pass.Screen + ")";
}
// The command line keeps the layout: an input that packs whole (no game set aside, no game
// whose layout it reports it could not keep, no Ctrl-Z) unpacks to its own bytes.
void CommandLineRoundTrip(std::string_view Input) {
  TextFile In, Out;
  OpenMemoryView(In, Input);
  std::string Packed;
  OpenMemorySink(Out, Packed);
  bool SetAside = false;
  PackStreamHooks Hooks;
  Hooks.WriteVolume = [&](const std::vector<std::string>& Pieces, int32_t Count, int32_t, int) {
    return bool(WritePackedVolume(Pieces, Count, Out));
  };
  Hooks.Reject = [&](const GameRejectRec&, std::string_view) { return SetAside = true; };
  const PackStreamEnd End = PackStream(In, 1, PackChunkSize, Hooks, false, true);
  FlushFile(Out);
  CloseFile(Out);
  CloseFile(In);
  if (!End.Read || End.WriteStopped) return;  // refused as a whole: not this property's
  TextFile PackedIn, PgnOut;
  OpenMemoryView(PackedIn, Packed);
  std::string Back;
  OpenMemorySink(PgnOut, Back);
  UnpackStreamHooks Unpack;
  Unpack.KeepLayout = true;
  const PassEnd Unpacked = UnpackStream(PackedIn, PgnOut, 1, Unpack);
  FlushFile(PgnOut);
  CloseFile(PgnOut);
  CloseFile(PackedIn);
  if (!Unpacked) {
    // A file that does not unpack in the standard layout either is no fault of the layout.
    TextFile Again, Sink;
    OpenMemoryView(Again, Packed);
    OpenCountingSink(Sink);
    const PassEnd Plain = UnpackStream(Again, Sink, 1, UnpackStreamHooks{});
    CloseFile(Sink);
    CloseFile(Again);
    if (Plain) PropertyFailed("a packed file unpacks in the standard layout but not in its own");
    return;
  }
  const bool Whole = !SetAside && End.LayoutMisses == 0 && End.Read.Games > 0 &&
                     Input.find('\x1a') == std::string_view::npos;
  if (Whole && Back != Input) PropertyFailed("a file packed whole did not come back byte for byte");
}

}  // namespace

void FuzzRoundTrip(std::string_view Input) {
  CommandLineRoundTrip(Input);
  EnterScratchFolder();
  WriteScratchFile("in.pgn", Input);
  const PassRun First = RunPackPass("in.pgn", "first.vrz");
  if (First.End.Ended) return;  // not a collection the pack pass takes
  const int Games = ReportedGames(First.Screen, " written with ", " games");

  // Nothing is typed: any question or error screen of the unpack pass fails the property.
  const PassRun Unpack = RunUnpackPass("first.vrz", "out.pgn", "");
  if (Unpack.End.Ended)
    PropertyFailed("a packed file that the pack pass wrote does not unpack" + Ending(Unpack));
  if (ReportedGames(Unpack.Screen, " created with ", " games") != Games) {
    PropertyFailed("the unpack pass gave another game count" + Ending(Unpack));
  }

  const PassRun Second = RunPackPass("out.pgn", "second.vrz");
  if (Second.End.Ended) PropertyFailed("the unpacked games do not pack again" + Ending(Second));
  std::string FirstBytes, SecondBytes;
  ReadScratchFile("first.vrz", FirstBytes);
  ReadScratchFile("second.vrz", SecondBytes);
  if (FirstBytes != SecondBytes) PropertyFailed("the unpacked games pack to other bytes");
}
