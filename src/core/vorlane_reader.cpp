// The public reader: a packed file or an archive unpacked on a thread of its own, each game
// handed through a pipe, so that the unpack runs only a pipe's worth and its volumes in flight
// ahead of the caller, whatever the file's size.
#include <atomic>
#include <utility>

#include "core/vorlane.h"
#include "platform/file_system.h"
#include "platform/ordered_pool.h"
#include "platform/pipe.h"

namespace vorlane {

namespace {

// Each game goes through the pipe as its length, then its bytes: a game's text may hold any
// byte, so no mark could end it.
using GameLength = uint64_t;

void AppendFramedGame(std::string_view Game, std::string& Out) {
  const GameLength N = Game.size();
  Out.append(reinterpret_cast<const char*>(&N), sizeof N);
  Out += Game;
}

std::string Copy(std::string_view S) { return std::string(S); }

}  // namespace

std::string ReadOptionsError(const ReadOptions& O) {
  // A range counts every game of the file, not the games a condition takes.
  if (!O.Where.Empty() && O.FirstGame > 0) return "games and where cannot be given together";
  if (O.FirstGame == 0 && O.LastGame > 0) return "games are counted from 1";
  if (O.LastGame > 0 && O.LastGame < O.FirstGame) return "a range of games ends before it begins";
  if (O.Threads < 0) return "threads cannot be fewer than 0";
  return {};
}

Game GameOf(std::string Pgn, uint64_t Number, bool MainLine) {
  Game G;
  G.Number = Number;
  G.Pgn = std::move(Pgn);
  for (const TagPairRec& T : GameTags(TagSection(G.Pgn)))
    G.Tags.push_back({Copy(T.Name), TagValueText(T.Value)});
  if (MainLine) {
    const MainLineRec Line = ReadMainLine(MoveTextOf(G.Pgn));
    for (std::string_view M : Line.Moves) G.Moves.push_back(Copy(M));
    for (std::string_view C : Line.Clocks) G.Clocks.push_back(Copy(C));
    for (std::string_view E : Line.Evals) G.Evals.push_back(Copy(E));
  }
  return G;
}

Reader::~Reader() { Stop(); }

void Reader::Stop() {
  if (!Worker.joinable()) return;
  // The worker's next write finds no reader and ends its pass.
  CloseFile(Pipe);
  Worker.join();
  Running = false;
}

OpenStatus Reader::Open(const std::string& Name, const ReadOptions& O) {
  Stop();
  Path = Name;
  Options = O;
  TailRead = false;
  if (!ReadOptionsError(O).empty()) return OpenStatus::BadOptions;
  Size = RegularFileSize(Name);
  TextFile In;
  if (const FileResult Opened = OpenForReading(In, Name); !Opened) {
    SysError = Opened.Error;
    return OpenStatus::OpenFailed;
  }
  FileKind = PackedKindOf(PeekBytes(In, OpeningFrameBytes), In.AtEnd);
  CloseFile(In);
  return Start(O.FirstGame, O.LastGame);
}

TailStatus Reader::Volumes(ArchiveTail& Out) {
  if (!TailRead) {
    TailRead = true;
    TailState = TailStatus::NotAnArchive;
    TextFile In;
    if (FileKind == PackedKind::Archive && Size >= 0 && OpenForReading(In, Path)) {
      TailState = ReadArchiveTail(uint64_t(Size), ReadAtOf(In), Tail);
      if (TailState == TailStatus::ReadFailed) SysError = Tail.ReadError;
      CloseFile(In);
    }
  }
  if (TailState == TailStatus::Ok) Out = Tail;
  return TailState;
}

// A range to the file's last game reads only the volumes from its first on where the tail
// leads to them; elsewhere the games before it are read and passed over.
OpenStatus Reader::Start(uint64_t First, uint64_t Last) {
  Ended = {};
  WorkerEnd = {};
  TextFile In;
  TextFile Writer;
  if (const FileResult Opened = OpenForReading(In, Path); !Opened) {
    SysError = Opened.Error;
    return OpenStatus::OpenFailed;
  }
  if (const FileResult Piped = OpenPipe(Pipe, Writer); !Piped) {
    SysError = Piped.Error;
    CloseFile(In);
    return OpenStatus::NoPipe;
  }
  bool Indexed = false;
  if (First > 0) {
    ArchiveTail Unused;
    Indexed = Volumes(Unused) == TailStatus::Ok;
  }
  UnpackOptions U;
  U.Workers = WorkerCount(Options.Threads);
  U.KeepLayout = Options.KeepLayout;
  U.GameText = AppendFramedGame;
  NextNumber = Options.Where.Empty() ? (First > 0 ? First : 1) : 0;
  uint64_t PassOver = 0;  // the games before First, read and not given
  if (First > 0 && (Last > 0 || Indexed)) {
    U.FirstGame = First;
    U.LastGame = Last > 0 ? Last : Tail.Games;
    if (U.LastGame < First) U.LastGame = First;  // past the last game: told as a range beyond
    if (Indexed) U.Tail = &Tail;
  } else if (First > 1) {
    PassOver = First - 1;
    U.Workers = 1;  // the games are counted in their order
  }
  Running = true;
  Worker = std::thread(
      [this, In = std::move(In), Writer = std::move(Writer), U, PassOver, First]() mutable {
        HoldBrokenPipeSignal();
        std::atomic<uint64_t> Seen = 0;
        if (PassOver > 0)
          U.GameText = [&Seen, PassOver](std::string_view Game, std::string& Out) {
            if (++Seen > PassOver) AppendFramedGame(Game, Out);
          };
        const QueryFilter* Filter = Options.Where.Empty() ? nullptr : &Options.Where;
        U.Filter = Filter;
        UnpackEnd E = Unpack(In, Writer, U);
        if (E && PassOver > 0 && Seen < First) {
          E.End.Outcome = PassOutcome::Damaged;
          E.RangeBeyond = true;
          E.Games = Seen;
        }
        WorkerEnd = std::move(E);
        CloseFile(Writer);
        CloseFile(In);
      });
  return OpenStatus::Ok;
}

bool Reader::Next(Game& G) {
  if (!Running) return false;
  GameLength N = 0;
  std::string Text;
  if (ReadBlock(Pipe, reinterpret_cast<char*>(&N), sizeof N) == sizeof N) {
    Text.resize(N);
    if (ReadBlock(Pipe, Text.data(), N) == N) {
      G = GameOf(std::move(Text), NextNumber, Options.MainLine);
      if (NextNumber) ++NextNumber;
      return true;
    }
  }
  Stop();
  Ended = std::move(WorkerEnd);
  return false;
}

bool Reader::Seek(uint64_t N) {
  const uint64_t Last = Options.LastGame;
  if (!Options.Where.Empty() || N == 0 || (Last > 0 && N > Last)) {
    Stop();
    Ended = {};
    Ended.Kind = FileKind;
    Ended.End.Outcome = PassOutcome::Damaged;
    Ended.RangeBeyond = true;
    return false;
  }
  Stop();
  return Start(N, Last) == OpenStatus::Ok;
}

UnpackEnd ReadVolume(const std::string& Path, const VolumeInfo& Volume, const ReadOptions& O,
                     const std::function<void(Game&&)>& Take) {
  UnpackEnd R;
  R.Kind = PackedKind::Archive;
  TextFile In;
  if (const FileResult Opened = OpenForReading(In, Path); !Opened) {
    R.End.Outcome = PassOutcome::ReadFailed;
    R.End.SysError = Opened.Error;
    return R;
  }
  // The volume alone, as an index of one volume places it.
  ArchiveTail One;
  VolumeInfo V = Volume;
  V.Part = 0;
  One.Volumes.push_back(V);
  One.Games = V.FirstGame + V.Games - 1;
  UnpackOptions U;
  U.KeepLayout = O.KeepLayout;
  U.FirstGame = V.FirstGame;
  U.LastGame = One.Games;
  U.Tail = &One;
  uint64_t Number = V.FirstGame;
  U.GameText = [&](std::string_view Text, std::string&) {
    Game G = GameOf(std::string(Text), Number++, O.MainLine);
    if (O.Where.Empty() || MeetsFilter(O.Where, GameTags(TagSection(G.Pgn)))) Take(std::move(G));
  };
  TextFile Sink;
  OpenCountingSink(Sink);
  if (V.Games == 0) {
    CloseFile(In);
    return R;
  }
  R = Unpack(In, Sink, U);
  if (R.FaultVolume == 1) R.FaultVolume = Volume.Number;
  if (R.End.Damage != DamageKind::None && R.End.DamagedVolume == 1)
    R.End.DamagedVolume = int32_t(Volume.Number);
  CloseFile(Sink);
  CloseFile(In);
  return R;
}

}  // namespace vorlane
