#include "python/game_stream.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/archive/archive_format.h"
#include "core/archive/archive_locator.h"
#include "core/archive/archive_source.h"
#include "platform/file_system.h"
#include "python/file_span.h"
#include "platform/ordered_pool.h"
#include "platform/pipe.h"
#include "platform/read_at.h"
#include "core/unpacker/unpack_archive.h"
#include "core/unpacker/unpack_messages.h"
#include "core/unpacker/unpack_stream.h"

namespace {

// Each game goes through the pipe as its length, then its bytes: a game's text may hold any
// byte, so no mark could end it.
using GameLength = uint64_t;

void AppendFramedGame(std::string_view Game, std::string& Out) {
  const GameLength N = Game.size();
  Out.append(reinterpret_cast<const char*>(&N), sizeof N);
  Out += Game;
}

// The words of a pass that ended early; empty when it ended as it should. A failed write is
// the reader that stopped taking games: no fault of the file.
std::string PassEndWords(const PassEnd& End) {
  switch (End.Outcome) {
    case PassOutcome::Done:
    case PassOutcome::WriteFailed:
      return {};
    case PassOutcome::Damaged:
      return DamageMessage(End);
    case PassOutcome::NotPacked:
      return std::string(NotPackedMessage);
    case PassOutcome::ReadFailed:
      return std::strerror(End.SysError ? End.SysError : EIO);
    case PassOutcome::Refused:  // only a pack refuses a line
      return "line refused";
  }
  return {};
}

std::string ArchiveEndWords(const ArchiveUnpackEnd& A, const GameStreamOptions& O) {
  if (A.RangeBeyond) return RangeBeyondMessage(O.FirstGame, O.LastGame, A.Games);
  if (A.Fault != ArchiveFault::None && A.Fault != ArchiveFault::ReadFailed)
    return ArchiveDamageMessage(A.Fault, A.FaultVolume);
  return PassEndWords(A.End);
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
// volumes that hold it where the archive's tail leads to them.
std::string GameStream::Run(TextFile& In, TextFile& Out, int64_t Size,
                            const GameStreamOptions& O) {
  const std::string_view Head = PeekBytes(In, OpeningFrameBytes);
  // A file cut inside its opening frame is an archive cut short. A span of volume frames is
  // no archive of its own: its frames are read through zstd's checks.
  const bool Archive = O.SpanLength == 0 &&
                       (BeginsWithOpeningFrame(Head) ||
                        (Head.size() >= 4 && Head.size() < OpeningFrameBytes && In.AtEnd &&
                         OpeningFrame().starts_with(Head)));
  const bool Zstd = !Archive && BeginsWithZstdFrame(Head);
  const bool Range = O.FirstGame > 0;
  ArchiveUnpackHooks Hooks;
  Hooks.Progress = [](uint64_t, int32_t) {};
  Hooks.KeepLayout = true;
  Hooks.Filter = O.Filter.Empty() ? nullptr : &O.Filter;
  Hooks.GameText = AppendFramedGame;
  Hooks.FirstGame = O.FirstGame;
  Hooks.LastGame = O.LastGame;
  const int Workers = WorkerCount(O.Threads);
  if (Archive) {
    ArchiveMap Map;
    const int Fd = In.Fd;
    const ReadAtFn ReadAt = [Fd](uint64_t Offset, size_t Length, std::string& Bytes) {
      return ReadFileAt(Fd, Offset, Length, Bytes);
    };
    // An archive whose tail does not lead to its volumes is read forward, which tells what
    // is wrong with it.
    if (Range && Size >= 0) {
      const LocateStatus Located = LocateArchive(uint64_t(Size), ReadAt, Map);
      if (Located == LocateStatus::Ok)
        return ArchiveEndWords(UnpackArchiveRange(Map, ReadAt, Out, Hooks), O);
    }
    return ArchiveEndWords(UnpackArchive(In, Out, Workers, Hooks), O);
  }
  // zstd frames are read through their decoder as the plain packed file they hold.
  const ArchiveSource* Source = Zstd ? ReadThroughArchive(In) : nullptr;
  TextFile& Packed = In;
  std::string Words;
  if (Range) {
    Words = ArchiveEndWords(UnpackPackedRange(Packed, Out, Hooks), O);
  } else {
    UnpackStreamHooks StreamHooks;
    StreamHooks.Progress = Hooks.Progress;
    StreamHooks.KeepLayout = true;
    StreamHooks.Filter = Hooks.Filter;
    StreamHooks.GameText = AppendFramedGame;
    Words = PassEndWords(UnpackStream(Packed, Out, Workers, StreamHooks));
  }
  if (Source && Source->Fault() != ArchiveFault::None && Source->Fault() != ArchiveFault::ReadFailed) {
    // A span of one volume's frame names it, as the archive's reader does; a longer one its
    // volumes.
    const uint32_t First = O.SpanFirstVolume, Last = O.SpanLastVolume;
    Words = First > 0 && First == Last ? ArchiveDamageMessage(Source->Fault(), First)
            : First > 0 ? "volumes " + std::to_string(First) + "-" + std::to_string(Last) + ": " +
                              ArchiveDamageMessage(Source->Fault(), 0)
                        : ArchiveDamageMessage(Source->Fault(), 0);
  }
  return Words;
}
