#include "python/pack_file.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/vorlane.h"
#include "platform/file_system.h"
#include "platform/ordered_pool.h"
#include "platform/read_at.h"
#include "platform/replacement_file.h"
#include "python/file_span.h"

namespace {

// The command line's words for what it refuses to pack, and for the output's name taken.
constexpr std::string_view PackedInputWords = "already a packed file; read it with vorlane.open";
constexpr std::string_view NoGameWords = "no game found";
constexpr std::string_view SameFileWords = "input and output are the same file";
// How far before the point asked for NextGameStart begins to look: the empty lines that end
// a game stand there.
constexpr uint64_t GameStartLookBack = 4096;
constexpr size_t ScanBlockBytes = size_t(1) << 20;

std::string FileWords(std::string_view Name, std::string_view Words) {
  return std::string(Name) + ": " + std::string(Words);
}

std::string SystemWords(std::string_view Name, int Error) {
  return FileWords(Name, std::strerror(Error != 0 ? Error : EIO));
}

// A file made under a temporary name, opened when its first bytes come.
struct LateOutput {
  std::string Name;
  bool Force = false;
  TextFile Out;
  std::string Temp;
  std::string Error;

  bool Begin() {
    if (!Temp.empty()) return true;
    const FileResult Opened = OpenReplacement(Out, Name, Temp);
    if (!Opened) {
      Temp.clear();
      Error = SystemWords(Name, Opened.Error);
    }
    return bool(Opened);
  }
  bool Put(std::string_view Bytes) {
    if (!Begin()) return false;
    const FileResult Written = WriteBytes(Out, Bytes.data(), Bytes.size());
    if (Written) return true;
    if (Error.empty()) Error = SystemWords(Name, Written.Error);
    return false;
  }
  // In place when Whole; else nothing is left. Without Force a file that took the name
  // meanwhile stays.
  bool Finish(bool Whole) {
    if (Temp.empty()) return true;
    const FileResult Done = Force ? FinishReplacement(Out, Temp, Name, Whole)
                                  : FinishNewFile(Out, Temp, Name, Whole);
    const bool Placed = bool(Done);
    const int E = Done.Error;
    Temp.clear();
    if (Whole && !Placed && Error.empty())
      Error = E == EEXIST ? FileWords(Name, OutputExistsWords) : SystemWords(Name, E);
    Written = uint64_t(Out.Offset);
    return Placed;
  }
  uint64_t Written = 0;
};

std::string PassWords(const std::string& Source, const PassEnd& End) {
  switch (End.Outcome) {
    case PassOutcome::Refused:
      return Source + ":" + std::to_string(End.LineNo) + ": " + RefusalWords(End);
    case PassOutcome::ReadFailed:
      return SystemWords(Source, End.SysError);
    default:
      return FileWords(Source, "the pack did not end");
  }
}

// Opens Source as the pass reads it: a compressed file through its decoder. Error when it is
// no PGN to pack.
bool OpenSource(const std::string& Source, const PackFileOptions& O, TextFile& In,
                std::string& Error) {
  if (const FileResult Opened = OpenForReading(In, Source); !Opened) {
    Error = SystemWords(Source, Opened.Error);
    return false;
  }
  if (O.SpanLength > 0) ReadFileSpan(In, O.SpanOffset, O.SpanLength);
  const StreamHeadRec Kind = StreamKindOf(PeekBytes(In, 8));
  if (Kind.Kind != StreamKind::Plain && !BeginsWithOpeningFrame(PeekBytes(In, OpeningFrameBytes))) {
    if (!IsDecodable(Kind.Kind)) {
      const std::string_view Format = StreamKindName(Kind.Kind);
      Error = FileWords(Source, Format == "zip" ? std::string("a zip archive, not PGN; extract it first")
                                                : std::string(Format) +
                                                      "-compressed, not PGN; decompress it first");
      return false;
    }
    DecodeFile(In, Kind.Kind);
  }
  const std::string_view Head = PeekBytes(In, OpeningFrameBytes);
  if (const DecodingSource* D = DecoderOf(In); D && !D->Damage().empty()) {
    Error = FileWords(Source, D->Damage());
    return false;
  }
  if (BeginsWithOpeningFrame(Head) ||
      Head.starts_with(std::string_view(VersionTag, size_t(VersionTagLen)))) {
    Error = FileWords(Source, PackedInputWords);
    return false;
  }
  return true;
}

}  // namespace

std::string PackFileOptionsError(const PackFileOptions& O) {
  if (O.Level < MinArchiveLevel || O.Level > MaxArchiveLevel)
    return "a compression level is from " + std::to_string(MinArchiveLevel) + " to " +
           std::to_string(MaxArchiveLevel) + ", not " + std::to_string(O.Level);
  if (O.Threads < 0) return "threads cannot be fewer than 0";
  if (O.Strip && O.Canonical) return "strip and canonical cannot be given together";
  return {};
}

PackFileEnd PackPgnFile(const std::string& Source, const std::string& Target,
                        const PackFileOptions& O) {
  PackFileEnd R;
  if (SameFile(Source, Target) || (!O.Rejects.empty() && (SameFile(Source, O.Rejects) ||
                                                          O.Rejects == Target))) {
    R.Error = FileWords(Source, SameFileWords);
    return R;
  }
  for (const std::string* Name : {&Target, &O.Rejects})
    if (!O.Force && !Name->empty() && PathPresent(*Name)) {
      R.Error = FileWords(*Name, OutputExistsWords);
      return R;
    }
  TextFile In;
  if (!OpenSource(Source, O, In, R.Error)) return R;
  const DecodingSource* Decoder = DecoderOf(In);
  const PgnCrcSource* Read = nullptr;
  if (!O.Plain) {
    auto Crc = std::make_unique<PgnCrcSource>(std::move(In));
    Read = Crc.get();
    OpenSourceReader(In, std::move(Crc));
  }
  const int64_t Size = O.SpanLength > 0 ? int64_t(O.SpanLength) : RegularFileSize(Source);
  const int Workers = O.Threads == 0 && !Decoder && Size >= 0 && Size < vorlane::SmallInputBytes
                          ? 1
                          : WorkerCount(O.Threads);

  LateOutput Out{Target, O.Force, {}, {}, {}};
  LateOutput Rejects{O.Rejects, O.Force, {}, {}, {}};
  ArchiveWriter Archive(Workers, O.Level, [&Out](std::string_view Bytes) { return Out.Put(Bytes); });
  std::string Failure;
  vorlane::PackHooks Hooks;
  Hooks.Reject = [&](const vorlane::RejectedGame&, std::string_view Text) {
    if (O.Rejects.empty()) {
      Failure = FileWords(Source, "a game was set aside and no rejects file was given");
      return false;
    }
    // Each as the input holds it, then an empty line, in the game's own line end.
    const std::string_view End = LineEndOf(Text);
    ++R.Rejected;
    return Rejects.Put(Text) && (EndsLine(Text) || Rejects.Put(End)) && Rejects.Put(End);
  };
  Hooks.WriteVolume = [&](std::vector<std::string>& Pieces, int32_t Count, int32_t Games,
                          int Number) {
    if (Number == 1 && Count == 0 && R.Rejected == 0) {
      Failure = FileWords(Source, NoGameWords);
      return false;
    }
    if (!O.Plain) {
      if (Archive.Add(Pieces, uint32_t(Games))) return true;
      if (Archive.FrameFault != FrameStatus::Made)
        Failure = FileWords(Source, "volume " + std::to_string(Archive.FaultVolume) +
                                        (Archive.FrameFault == FrameStatus::TooLarge
                                             ? ": too large for an archive; use --plain"
                                             : ": cannot be compressed: out of memory"));
      return false;
    }
    if (!Out.Begin()) return false;
    const PassEnd Write = vorlane::WriteVolume(Pieces, Count, Out.Out);
    if (!Write && Out.Error.empty()) Out.Error = SystemWords(Target, Write.SysError);
    return bool(Write);
  };
  vorlane::PackOptions Packing;
  Packing.Workers = Workers;
  Packing.Strip = O.Strip;
  Packing.KeepLayout = !O.Canonical;
  const vorlane::PackEnd End = vorlane::Pack(In, Packing, Hooks);
  bool Whole = End.Read && !End.WriteStopped;
  // A pass stopped by its hooks tells their words; one that ended early by itself, its own.
  if (!End.Read && Failure.empty() && Out.Error.empty() && Rejects.Error.empty())
    Failure = Decoder && !Decoder->Damage().empty() ? FileWords(Source, Decoder->Damage())
                                                    : PassWords(Source, End.Read);
  const bool ComesBack = Read && Whole && R.Rejected == 0 && End.LayoutMisses == 0 &&
                         !O.Strip && !O.Canonical && !Read->CtrlZ &&
                         Read->Bytes == End.Read.BytesRead;
  const uint32_t PgnCrc = Read ? Read->Crc : 0;
  CloseFile(In);
  if (!O.Plain) {
    if (Whole && Archive.Begun())
      Whole = Archive.Finish(End.Read.BytesRead, ComesBack ? &PgnCrc : nullptr);
    else
      Archive.Abandon();
  }
  // The rejects first: an output without them would have lost games.
  Whole = Rejects.Finish(Whole) && Whole;
  const bool Placed = Out.Finish(Whole);
  if (!Placed && !Rejects.Name.empty() && Whole) DeleteFile(Rejects.Name);
  R.Error = !Failure.empty() ? Failure : !Out.Error.empty() ? Out.Error : Rejects.Error;
  if (R.Error.empty() && !Placed) R.Error = FileWords(Target, "not written");
  if (!R.Error.empty()) return R;
  R.Games = uint64_t(End.Read.Games);
  R.PgnBytes = End.Read.BytesRead;
  R.PackedBytes = Out.Written;
  R.LayoutMisses = End.LayoutMisses;
  R.PgnCrcKept = ComesBack && !O.Plain;
  return R;
}

bool NextGameStart(const std::string& Path, uint64_t Offset, uint64_t& Start, std::string& Error) {
  TextFile F;
  const FileResult Opened = OpenForReading(F, Path);
  const int64_t Size = Opened ? RegularFileSize(Path) : -1;
  if (Size < 0) {
    Error = SystemWords(Path, Opened ? errno : Opened.Error);
    return false;
  }
  // A compressed file has no byte of its PGN where its own bytes lie.
  std::string Head;
  const StreamKind Kind =
      ReadFileAt(F.Fd, 0, size_t(std::min<int64_t>(Size, 8)), Head) ? StreamKindOf(Head).Kind
                                                                      : StreamKind::Plain;
  if (Kind != StreamKind::Plain) {
    Error = FileWords(Path, std::string(StreamKindName(Kind)) +
                                "-compressed: only plain PGN is cut into stretches; decompress it first");
    CloseFile(F);
    return false;
  }
  if (Offset == 0 || Offset >= uint64_t(Size)) {
    Start = Offset == 0 ? 0 : uint64_t(Size);
    CloseFile(F);
    return true;
  }
  // The scan starts fresh a little before Offset, always at the same place for the same
  // Offset: a cut it finds is a cut of the whole file, as its text before is in view.
  uint64_t At = Offset > GameStartLookBack ? Offset - GameStartLookBack : 0;
  CutScanRec Scan;
  std::string Block;
  Start = uint64_t(Size);
  while (At < uint64_t(Size)) {
    const size_t N = size_t(std::min<uint64_t>(ScanBlockBytes, uint64_t(Size) - At));
    if (const FileResult Read = ReadFileAt(F.Fd, At, N, Block); !Read) {
      Error = SystemWords(Path, Read.Error);
      CloseFile(F);
      return false;
    }
    const size_t Cut = NextChunkCut(Block, At, Offset, Scan);
    if (Cut != NoChunkCut) {
      Start = At + Cut;
      break;
    }
    At += N;
  }
  CloseFile(F);
  return true;
}
