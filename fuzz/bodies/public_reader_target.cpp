// The core's public reader over arbitrary bytes: a file opened by its content and read game by
// game, against the unpack it runs on its thread, the volumes its index lists read one by one
// by their entries, and a seek into the middle.
#include <string>
#include <vector>

#include "core/vorlane.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace {

struct ReadRec {
  std::vector<std::string> Games;
  vorlane::UnpackEnd End;
};

ReadRec ReadAll(vorlane::Reader& R) {
  ReadRec Out;
  vorlane::Game G;
  while (R.Next(G)) Out.Games.push_back(G.Pgn);
  Out.End = R.End();
  return Out;
}

std::string Words(const vorlane::UnpackEnd& E) { return vorlane::UnpackEndWords(E, 0, 0); }

}  // namespace

void FuzzPublicReader(std::string_view Input) {
  EnterScratchFolder();
  WriteScratchFile("in", Input);
  const std::string Path = InScratch("in");
  vorlane::ReadOptions Options;
  Options.Threads = 1;
  vorlane::Reader R;
  if (R.Open(Path, Options) != vorlane::OpenStatus::Ok) PropertyFailed("the file did not open");
  const ReadRec Read = ReadAll(R);
  if (bool(Read.End) != Words(Read.End).empty())
    PropertyFailed("an ending other than Done without words, or Done with words: " +
                   Words(Read.End));

  // The same unpack run on the caller's thread writes the same games and ends the same way.
  // A game is counted when it is written, not when it is made: the games of a volume that
  // turns out damaged are made and never written.
  TextFile In, Sink;
  std::string Written;
  OpenMemoryView(In, Input);
  OpenMemorySink(Sink, Written);
  vorlane::UnpackOptions U;
  U.GameText = [](std::string_view Game, std::string& Text) {
    Text.append(std::to_string(Game.size()) + ":");
    Text += Game;
  };
  const vorlane::UnpackEnd End = vorlane::Unpack(In, Sink, U);
  CloseFile(Sink);
  CloseFile(In);
  std::vector<std::string> Direct;
  for (size_t P = 0; P < Written.size();) {
    const size_t Colon = Written.find(':', P);
    const size_t N = std::stoul(Written.substr(P, Colon - P));
    Direct.push_back(Written.substr(Colon + 1, N));
    P = Colon + 1 + N;
  }
  if (Direct != Read.Games) PropertyFailed("the reader's games are not the unpack's");
  if (Words(End) != Words(Read.End) || End.End.Outcome != Read.End.End.Outcome)
    PropertyFailed("the reader ends otherwise than the unpack: " + Words(Read.End) + " / " +
                   Words(End));

  // An archive read whole is read whole volume by volume from its tail, the same games.
  vorlane::ArchiveTail Tail;
  const vorlane::TailStatus Located = R.Volumes(Tail);
  if (Located == vorlane::TailStatus::Ok && Read.End) {
    std::vector<std::string> ByVolume;
    for (const vorlane::VolumeInfo& V : Tail.Volumes) {
      uint64_t Number = V.FirstGame;
      const vorlane::UnpackEnd E = vorlane::ReadVolume(Path, V, Options, [&](vorlane::Game&& G) {
        if (G.Number != Number++) PropertyFailed("a volume's game numbered otherwise");
        ByVolume.push_back(G.Pgn);
      });
      if (!E) PropertyFailed("a volume of a whole archive did not read by its entry: " + Words(E));
    }
    if (ByVolume != Read.Games) PropertyFailed("the volumes read one by one differ");
  }

  // A seek to the middle game gives the games from it on.
  if (Read.End && Read.Games.size() >= 2) {
    const size_t Middle = Read.Games.size() / 2;
    vorlane::Reader S;
    if (S.Open(Path, Options) != vorlane::OpenStatus::Ok || !S.Seek(Middle + 1))
      PropertyFailed("a seek within the file failed");
    const ReadRec After = ReadAll(S);
    if (!After.End) PropertyFailed("a seek within a whole file ended early: " + Words(After.End));
    if (After.Games != std::vector<std::string>(Read.Games.begin() + long(Middle), Read.Games.end()))
      PropertyFailed("a seek gave other games than the file's from it on");
  }
}
