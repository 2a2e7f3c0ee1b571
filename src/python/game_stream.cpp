#include "python/game_stream.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/vorlane.h"
#include "platform/file_system.h"
#include "python/file_span.h"
#include "platform/ordered_pool.h"
#include "platform/pipe.h"

namespace {

// Each game goes through the pipe as its length, then its bytes: a game's text may hold any
// byte, so no mark could end it.
using GameLength = uint64_t;

void AppendFramedGame(std::string_view Game, std::string& Out) {
  const GameLength N = Game.size();
  Out.append(reinterpret_cast<const char*>(&N), sizeof N);
  Out += Game;
}

// The words of an unpack that ended early; empty when it ended as it should. A failed write
// is the reader that stopped taking games: no fault of the file.
std::string EndWords(const vorlane::UnpackEnd& E, const GameStreamOptions& O) {
  if (E.End.Outcome == PassOutcome::WriteFailed && E.Fault == ArchiveFault::None &&
      !E.RangeBeyond)
    return {};
  if (E.Fault == ArchiveFault::None || E.Fault == ArchiveFault::ReadFailed || O.SpanFirstVolume == 0)
    return vorlane::UnpackEndWords(E, O.FirstGame, O.LastGame);
  // A span of one volume's frame names it, as the archive's reader does; a longer one its
  // volumes.
  const uint32_t First = O.SpanFirstVolume, Last = O.SpanLastVolume;
  if (First == Last) return ArchiveDamageMessage(E.Fault, First);
  return "volumes " + std::to_string(First) + "-" + std::to_string(Last) + ": " +
         ArchiveDamageMessage(E.Fault, 0);
}

}  // namespace

std::string GameStreamOptionsError(const GameStreamOptions& O) {
  // A range counts every game of the file, not the games a filter takes.
  if (!O.Filter.Empty() && O.FirstGame > 0) return "games and where cannot be given together";
  if (O.FirstGame == 0 && O.LastGame > 0) return "games are counted from 1";
  if (O.LastGame < O.FirstGame) return "a range of games ends before it begins";
  if (O.Threads < 0) return "threads cannot be fewer than 0";
  if (O.SpanLength > 0 && O.FirstGame > 0) return "games and volumes cannot be given together";
  return {};
}

GameStream::~GameStream() {
  if (Worker.joinable()) {
    // The worker's next write finds no reader and ends its pass.
    CloseFile(Reader);
    Worker.join();
  }
}

bool GameStream::Open(const std::string& Name, const GameStreamOptions& Options) {
  Path = Name;
  TextFile In;
  TextFile Writer;
  FileResult Opened = OpenForReading(In, Name);
  if (Opened) Opened = OpenPipe(Reader, Writer);
  if (!Opened) {
    Error = Path + ": " + std::strerror(Opened.Error);
    CloseFile(In);
    return false;
  }
  const int64_t Size = RegularFileSize(Name);
  if (Options.SpanLength > 0) ReadFileSpan(In, Options.SpanOffset, Options.SpanLength);
  Worker = std::thread([this, In = std::move(In), Writer = std::move(Writer), Size,
                        Options]() mutable {
    RunError = Run(In, Writer, Size, Options);
    CloseFile(Writer);
    CloseFile(In);
  });
  return true;
}

bool GameStream::Next(std::string& Game) {
  if (Ended) return false;
  GameLength N = 0;
  if (ReadBlock(Reader, reinterpret_cast<char*>(&N), sizeof N) == sizeof N) {
    Game.resize(N);
    if (ReadBlock(Reader, Game.data(), N) == N) return true;
  }
  Finish();
  return false;
}

void GameStream::Finish() {
  CloseFile(Reader);
  if (Worker.joinable()) Worker.join();
  if (!RunError.empty()) Error = Path + ": " + RunError;
  Ended = true;
}

// As the command line unpacks a file to standard output: an archive, zstd frames that hold a
// packed file and a plain packed file told by their first bytes, a range read from only the
// volumes that hold it where the archive's tail leads to them. A span of volume frames is no
// archive of its own: its frames are read through zstd's checks.
std::string GameStream::Run(TextFile& In, TextFile& Out, int64_t Size,
                            const GameStreamOptions& O) {
  vorlane::UnpackOptions U;
  U.Workers = WorkerCount(O.Threads);
  U.Filter = O.Filter.Empty() ? nullptr : &O.Filter;
  U.GameText = AppendFramedGame;
  U.FirstGame = O.FirstGame;
  U.LastGame = O.LastGame;
  vorlane::ArchiveTail Tail;
  // An archive whose tail does not lead to its volumes is read forward, which tells what is
  // wrong with it.
  if (O.SpanLength == 0 && O.FirstGame > 0 && Size >= 0 &&
      vorlane::PackedKindOf(PeekBytes(In, OpeningFrameBytes), In.AtEnd) ==
          vorlane::PackedKind::Archive &&
      vorlane::ReadArchiveTail(uint64_t(Size), vorlane::ReadAtOf(In), Tail) ==
          vorlane::TailStatus::Ok)
    U.Tail = &Tail;
  return EndWords(vorlane::Unpack(In, Out, U), O);
}
