// The public pack, and the menu's two passes over their working records.
#include <utility>

#include "core/archive/archive_source.h"
#include "core/codec/pack_work_rec.h"
#include "core/codec/unpack_work_rec.h"
#include "core/packer/any_pgn_game.h"
#include "core/packer/find_chunk_cut.h"
#include "core/packer/pack_pass.h"
#include "core/packer/pack_stream.h"
#include "core/packer/read_any_pgn.h"
#include "core/unpacker/unpack_pass.h"
#include "core/vorlane.h"

namespace vorlane {

namespace {

// Carries the public pack, check and read calls to the internal passes, copying options and hooks
// into the passes' own structures and the results back out. Pack works on a stream, while
// ReadPgnVolume and UnpackPackedFile use a working record that the caller holds in a PackWork or
// UnpackWork. GameChecker makes its record itself, on first use.
RejectedGame RejectedOf(const GameRejectRec& Why) { return {Why.LineNo, Why.Reason}; }

}  // namespace

PackEnd Pack(TextFile& In, const PackOptions& O, const PackHooks& Hooks) {
  PackStreamHooks H;
  H.WriteVolume = Hooks.WriteVolume;
  H.WriteGames = Hooks.WriteGames;
  H.Progress = Hooks.Progress;
  // Wrapped only when the caller set a hook: a lambda around an empty std::function would look set
  // to PackStream and throw when called.
  if (Hooks.Reject)
    H.Reject = [&Hooks](const GameRejectRec& Why, std::string_view Text) {
      return Hooks.Reject(RejectedOf(Why), Text);
    };
  if (Hooks.RejectPart)
    H.RejectPart = [&Hooks](const GameRejectRec& Why, std::string_view Part, bool First,
                            bool Last) {
      return Hooks.RejectPart(RejectedOf(Why), Part, First, Last);
    };
  // A ChunkBytes of 0 selects PackChunkSize.
  const size_t Chunk = O.ChunkBytes > 0 ? O.ChunkBytes : PackChunkSize;
  PackStreamEnd E = PackStream(In, O.Workers, Chunk, H, O.Strip, O.KeepLayout);
  PackEnd R;
  R.Read = std::move(E.Read);
  R.WriteStopped = E.WriteStopped;
  R.LayoutMisses = E.LayoutMisses;
  return R;
}

PassEnd WriteVolume(std::string_view Games, int32_t Count, TextFile& Out) {
  return WritePackedVolume(Games, Count, Out);
}

PassEnd WriteVolume(const std::vector<std::string>& Pieces, int32_t Count, TextFile& Out) {
  return WritePackedVolume(Pieces, Count, Out);
}

PassEnd WriteVolumeMore(std::string_view Games, TextFile& Out) {
  return WritePackedVolumeMore(Games, Out);
}

GameChecker::GameChecker() = default;
// Destroying the record through its owner needs the complete PackWorkRec, which the includes above
// supply.
GameChecker::~GameChecker() = default;

// The record is made and initialised once, then reused by later calls. Packed and Why are dropped,
// so the caller learns whether the game packs but not the reason when it does not.
bool GameChecker::Packs(std::string_view GameText, bool Strip) {
  if (!Work) {
    Work = std::make_unique<PackWorkRec>();
    InitPackWorkRec(*Work);
  }
  GameRec Packed;
  GameRejectRec Why;
  return PackGameText(GameText, 1, Strip, *Work, Packed, Why);
}

PackWork::PackWork() : Work(std::make_unique<PackWorkRec>()) { InitPackWorkRec(*Work); }
PackWork::~PackWork() = default;

// Hooks.Games is passed on as the volume that collects the games in written form, and only the
// pass's end is returned.
PassEnd ReadPgnVolume(PackWork& Work, TextFile& In, const PgnVolumeHooks& Hooks) {
  AnyReadStart From;
  From.Rules = StrictRules;
  From.Volume = Hooks.Games;
  AnyReadHooks Read;
  Read.GameRead = Hooks.GameRead;
  return ReadAnyPgn(In, *Work.Work, From, Read).Read;
}

UnpackWork::UnpackWork() : Work(std::make_unique<UnpackWorkRec>()) {}
UnpackWork::~UnpackWork() = default;

// Changes In itself, so that later reads from it give the plain packed text. The returned source
// is dropped here; Unpack keeps it to ask for a fault.
void ReadAsPlainPacked(TextFile& In) { ReadThroughArchive(In); }

PassEnd UnpackPackedFile(UnpackWork& Work, TextFile& In, TextFile& Out,
                         const PackedFileHooks& Hooks) {
  return UnpackGames(*Work.Work, In, Out, UnpackHooks{Hooks.GameWritten, Hooks.AcceptOtherVersion});
}

}  // namespace vorlane
