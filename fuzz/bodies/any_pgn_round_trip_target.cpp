#include "any_pgn_round_trip.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/codec/tag_pairs.h"
#include "core/dictionary/packed_format.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "core/packer/pack_pass.h"
#include "core/packer/parse_pgn_game.h"
#include "core/packer/pgn_text_lines.h"
#include "core/packer/read_any_pgn.h"
#include "core/unpacker/unpack_volume.h"

namespace {

// A game taken apart for comparing: its tag pairs, the move line's words and the annotations
// beyond the exact tag values.
struct GameFormRec {
  std::vector<std::pair<std::string, std::string>> Tags;
  std::vector<std::string> Moves;
  GameAnnotations Notes;
  bool operator==(const GameFormRec&) const = default;
};

bool FormOf(std::string_view Text, GameFormRec& Form) {
  ParsedGameRec P;
  GameRejectRec Why;
  if (!ParsePgnGame(Text, 1, false, P, Why)) return false;
  // The section as the tag line holds it, its lines cleaned and joined; exact values come
  // back when the game packs again to the same bytes.
  std::string Joined;
  for (const TagTextLineRec& L : P.TagLines) (Joined += CleanedLine(L.Text)) += ' ';
  for (const TagPairRec& T : FindTagPairs(Joined)) Form.Tags.emplace_back(T.Name, T.Value);
  for (const std::string_view W : P.MoveWords) Form.Moves.emplace_back(W);
  Form.Notes = std::move(P.Notes);
  Form.Notes.ExactTags.clear();
  return true;
}

}  // namespace

AnyPgnPackRec PackAnyPgn(std::string_view Pgn, size_t ChunkSize) {
  AnyPgnPackRec R;
  auto Data = std::make_unique<char[]>(Pgn.size() + 1);
  std::memcpy(Data.get(), Pgn.data(), Pgn.size());
  TextFile In;
  OpenMemoryReader(In, std::move(Data), Pgn.size());
  PackWorkRec Work;
  InitPackWorkRec(Work);
  AnyReadHooks Hooks;
  Hooks.Games = [&](std::string& Written, const std::vector<size_t>& Ends) {
    size_t From = 0;
    for (const size_t End : Ends) {
      R.Games.push_back(Written.substr(From, End - From));
      From = End;
    }
    return true;
  };
  Hooks.Reject = [&](const GameRejectRec& Why, std::string_view Text) {
    R.Rejects.push_back({Why, std::string(Text)});
    return true;
  };
  AnyReadStart From;
  From.ChunkSize = ChunkSize;
  R.End = ReadAnyPgn(In, Work, From, Hooks).Read;
  CloseFile(In);
  return R;
}

std::string UnpackAnyPgnGame(std::string_view Written, bool& Done) {
  std::string Volume(VersionTag, VersionTagLen);
  Volume += "\r\n";
  Volume += Written;
  UnpackWorkRec Work;
  VolumeUnpackRec R = UnpackVolume(Work, Volume, {});
  Done = R.End.Outcome == PassOutcome::Done && R.End.Games == 1;
  return std::move(R.Pgn);
}

// The bytes as a PGN file, through the command line's reader in chunks and game by game: both
// give the same games; each packed game unpacks, comes back as the same game, and packs again
// to the same bytes.
void FuzzAnyPgnRoundTrip(std::string_view Input) {
  const AnyPgnPackRec Whole = PackAnyPgn(Input, size_t(1) << 20);
  if (!Whole.End) return;  // a game too long to hold
  if (PackAnyPgn(Input, 64).Games != Whole.Games) PropertyFailed("chunks pack other games");
  // The games that packed, one by one, in the order found.
  std::vector<std::string> Texts;
  GameScanRec Scan;
  GameTextRec G;
  PackWorkRec Work;
  size_t Packed = 0;
  while (NextGameText(Input, true, Scan, G) == GameScan::Game) {
    const std::string_view Text = Input.substr(G.Begin, G.End - G.Begin);
    GameRec Rec;
    GameRejectRec Why;
    if (!PackGameText(Text, G.FirstLine, false, Work, Rec, Why)) continue;
    std::string Written;
    AppendPackedGame(Written, Rec);
    if (Packed >= Whole.Games.size() || Whole.Games[Packed] != Written) {
      PropertyFailed("the reader packs a game otherwise than game by game");
    }
    ++Packed;
    bool Done;
    const std::string Pgn = UnpackAnyPgnGame(Written, Done);
    if (!Done) PropertyFailed("a packed game does not unpack:\n" + Pgn);
    GameFormRec Before, After;
    if (!FormOf(Text, Before) || !FormOf(Pgn, After) || !(Before == After)) {
      const char* Part = Before.Tags != After.Tags     ? "tags"
                         : Before.Moves != After.Moves ? "moves"
                         : Before.Notes.FirstMove != After.Notes.FirstMove ||
                                 Before.Notes.BlackFirst != After.Notes.BlackFirst
                             ? "first move"
                         : Before.Notes.Interludes != After.Notes.Interludes ? "interludes"
                                                                             : "annotations";
      PropertyFailed(std::string("a game comes back as another (") + Part + "):\n" + Pgn);
    }
    const AnyPgnPackRec Again = PackAnyPgn(Pgn, size_t(1) << 20);
    if (Again.Games.size() != 1 || Again.Games[0] != Written) {
      PropertyFailed("an unpacked game packs to other bytes:\n" + Pgn);
    }
  }
  if (Packed != Whole.Games.size()) PropertyFailed("the reader packs other games");
}
