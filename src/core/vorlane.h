#pragma once
// Vorlane's format core, the one header a program built on it includes: a packed game file
// (.vrz) or an archive (.vrz.zst) opened and read game by game, its index, one volume read by
// its index entry, the pack pass and the unpack pass.
//
// The core never prints, asks, reads the clock or ends the program: every call returns how it
// ended, as a record (PassEnd, UnpackEnd, PackEnd) or a status, and the caller decides what
// to say. What a caller passes in stays its own (files open, hooks, conditions); what a call
// hands back is the caller's. No call keeps a pointer into what it was given past its return
// unless it says so (UnpackOptions::Filter and Tail).
//
// The declarations below in namespace vorlane are this header's own. The records and routines
// of the headers included next are public as they stand: the text routines and constants the
// front ends share, a pass's ending (PassEnd), conditions on tags, a game's text read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/text_file.h"

// How a pass ended (PassOutcome, DamageKind, PassEnd): the record every pass returns.
#include "core/codec/pass_end.h"
// What is wrong with an archive (ArchiveFault), and the words every front end says for an
// unpack's ending: ArchiveDamageMessage, DamageMessage, RangeBeyondMessage, NotPackedMessage.
#include "core/archive/archive_fault.h"
#include "core/unpacker/unpack_messages.h"
// Conditions on a game's tags (--where): QueryFilter, ParseQueryCondition, MeetsFilter,
// TagValueText; and a game's text read: TagSection, GameTags, MoveTextOf, ReadMainLine.
#include "core/query/game_text.h"
#include "core/query/query_condition.h"
// The packed file's constants (VersionTag, MaxGames, LineCap, NameCap, WrapColumn, ...) and
// the program's version.
#include "core/dictionary/packed_format.h"
#include "core/dictionary/program_version.h"
// Short counted texts (ShortStr) and their routines, the settings file's and the menu's; the
// one display escape of outside text (PrintableText).
#include "core/textutil/misc_unit.h"
#include "core/textutil/printable_text.h"
#include "core/textutil/replace_in_buffer.h"
#include "core/textutil/short_str.h"
// Compressed inputs read as plain bytes (StreamKindOf, DecodeFile, DecoderOf); the archive's
// constants, its opening frame and its CRC-32 (archive_format.h), the compressor's levels
// (frame_compressor.h).
#include "core/archive/archive_format.h"
#include "core/archive/frame_compressor.h"
#include "core/streams/decoding_source.h"
#include "core/streams/stream_kind.h"
// An archive written as its volumes come (ArchiveWriter: the opening frame, each volume's
// frame compressed on workers, the index and the seek table), and the input's CRC-32 taken as
// the pass reads it (PgnCrcSource).
#include "core/archive/archive_writer.h"
#include "core/archive/pgn_crc_source.h"
// The words of a refused line (RefusalWords), as every front end gives them.
#include "core/packer/refusal_words.h"
// How a game set aside is kept in a rejects file (LineEndOf, EndsLine).
#include "core/packer/rejected_game_text.h"
// Where PGN may be cut between games (FindChunkCut, NextChunkCut over pieces, CutScanRec):
// a reader started at such a cut reads the games after it as one that read all before.
#include "core/packer/find_chunk_cut.h"

struct PackWorkRec;
struct UnpackWorkRec;

namespace vorlane {

// ---------------------------------------------------------------------------------------------
// What a packed input is, told by its first bytes, as every reader tells it (the name plays no
// part): an archive (its opening frame), zstd frames that hold a plain packed file (a zstd or
// skippable frame without it), or else a plain packed file, whose version line the unpack
// checks.
enum class PackedKind { Packed, Archive, Zstd };

// The kind of an input that begins with Head; AtEnd: Head is all of it. A file cut inside its
// opening frame is an archive cut short. At most OpeningFrameBytes of Head are looked at.
PackedKind PackedKindOf(std::string_view Head, bool AtEnd);

// Reads Length bytes of a file at Offset into Out; how the read went.
using ReadAtFn = std::function<FileResult(uint64_t Offset, size_t Length, std::string& Out)>;
// Reads the file F is open on anywhere, without moving F; F outlives the function.
ReadAtFn ReadAtOf(const TextFile& F);

// ---------------------------------------------------------------------------------------------
// The index: an archive's volumes, read from its tail alone (the seek table, each part's
// index), none of the volumes' frames read.

struct VolumeInfo {
  uint32_t Number = 0;       // from 1, over every part of the file
  uint64_t FirstGame = 0;    // its first game's number in the file, from 1
  uint32_t Games = 0;        // the games it holds
  uint64_t Offset = 0;       // where its stored frame begins in the file
  uint32_t FrameBytes = 0;   // its frame's length as stored: the bytes from Offset to read
  uint32_t PackedBytes = 0;  // the plain packed volume's length, its frame's content
  uint32_t FrameCrc = 0;     // the CRC-32 of the stored frame, as the index gives it
  uint32_t Part = 0;         // its part's place in the file, from 0
};

struct ArchiveTail {
  std::vector<VolumeInfo> Volumes;  // in the file's order
  uint64_t Games = 0;               // every volume's games
  uint64_t PgnBytes = 0;            // the PGN the parts were packed from
  int ReadError = 0;                // TailStatus::ReadFailed: the system's error number
};

enum class TailStatus {
  Ok,
  NotAnArchive,  // the file does not end in an archive's seek table
  Damaged,       // it does, but an index, a seek table or an opening frame does not hold
  ReadFailed,    // ArchiveTail::ReadError tells why
};

// Reads the index of the archive of FileSize bytes that ReadAt reads.
TailStatus ReadArchiveTail(uint64_t FileSize, const ReadAtFn& ReadAt, ArchiveTail& Tail);

// ---------------------------------------------------------------------------------------------
// Unpacking: a packed input of any kind (PackedKindOf) to PGN, or to what GameText makes of
// each game.

struct UnpackOptions {
  int Workers = 1;         // threads that unpack volumes; 1: the caller's alone
  bool KeepLayout = true;  // the bytes that were packed, where the games carry their layout
  // Only the games whose tags meet it; null: every game. Not with a range: a range counts
  // every game of the file. Kept by pointer: it lives until the call returns.
  const QueryFilter* Filter = nullptr;
  uint64_t FirstGame = 0;  // games FirstGame to LastGame only, from 1, both included; 0: all
  uint64_t LastGame = 0;
  // Each game as the pass would write it; what it leaves in Text is written instead (and the
  // output gets no opening empty line). Called on the workers' threads. Empty: PGN.
  std::function<void(std::string_view Game, std::string& Text)> GameText;
  bool TagsOnly = false;   // GameText keeps only each game's tag section
  bool OwnOutput = false;  // Out is this run's own file (never standard output): workers may
                           // write their volumes into it at their places
  // The index of an archive In is, read beforehand (ReadArchiveTail): a range then reads only
  // the volumes that hold it. Null: the archive is read forward. Kept until the call returns.
  const ArchiveTail* Tail = nullptr;
  // On the caller's thread: the input's bytes taken and the games written; may be empty.
  std::function<void(uint64_t Bytes, int32_t Games)> Progress;
};

struct UnpackEnd {
  PackedKind Kind = PackedKind::Packed;
  // How the pass ended. Done: every game (of the range) written. Damaged: with Fault set,
  // the archive's frames or indexes (FaultVolume, from 1, when the damage lies in a volume;
  // RangeBeyond when the range runs past the last game); with Fault None, damage inside the
  // packed bytes (PassEnd's Damage, DamagedVolume, DamagedGame, DamageOffset). NotPacked:
  // no version line. ReadFailed, WriteFailed: SysError.
  PassEnd End;
  ArchiveFault Fault = ArchiveFault::None;
  uint32_t FaultVolume = 0;
  bool RangeBeyond = false;
  uint64_t Games = 0;  // an archive's games as far as read (a range: the index's count)
  // An archive read forward: the volumes of the parts whose index held, as the index lists
  // them (Offset and Part 0).
  std::vector<VolumeInfo> Volumes;
  explicit operator bool() const { return bool(End); }
};

// Unpacks In (open at its first byte; read forward, a pipe will do) to Out. In and Out stay
// open and the caller's.
UnpackEnd Unpack(TextFile& In, TextFile& Out, const UnpackOptions& Options);

// The words of an ending other than Done, as the Python module and the command line's
// messages say them ("volume 2: checksum does not match", "not a packed file", the system's
// error); empty for Done. FirstGame and LastGame: the range asked for.
std::string UnpackEndWords(const UnpackEnd& End, uint64_t FirstGame, uint64_t LastGame);

// ---------------------------------------------------------------------------------------------
// Reading games one at a time: a reader owns its file, unpacks it on a thread of its own as far
// as a pipe's worth ahead of the caller, and hands each game over whole.

struct Tag {
  std::string Name;
  std::string Value;  // escapes (\" and \\) read
};

struct Game {
  uint64_t Number = 0;    // in the file, from 1; 0 under a condition (the games are not counted)
  std::string Pgn;        // exactly as an unpack writes it
  std::vector<Tag> Tags;  // the game's own tags, in order
  // The main line: each move in standard notation, and the clock ([%clk]) and evaluation
  // ([%eval]) after it; empty where a move has none.
  std::vector<std::string> Moves;
  std::vector<std::string> Clocks;
  std::vector<std::string> Evals;
};

struct ReadOptions {
  QueryFilter Where;       // every game when empty
  uint64_t FirstGame = 0;  // from 1, both included; 0: every game
  uint64_t LastGame = 0;   // 0 with FirstGame: to the last game
  int Threads = 0;         // workers: 0 one per core, 1 none besides the reader's thread
  bool MainLine = true;    // fill Moves, Clocks and Evals
  bool KeepLayout = true;  // as UnpackOptions::KeepLayout
};

// What is wrong with options, in a few words ("games and where cannot be given together");
// empty when they are sound.
std::string ReadOptionsError(const ReadOptions& Options);

// The tags, main line and number of a game's text, as a reader fills Game.
Game GameOf(std::string Pgn, uint64_t Number, bool MainLine);

enum class OpenStatus {
  Ok,
  BadOptions,  // ReadOptionsError tells what
  OpenFailed,  // the file could not be opened (SysError)
  NoPipe,      // the system had no pipe left (SysError)
};

class Reader {
 public:
  Reader() = default;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  // Stops the unpack where it stands and waits for it.
  ~Reader();

  // Opens Path and starts reading it from the options' first game; SysError says why not.
  OpenStatus Open(const std::string& Path, const ReadOptions& Options);
  // The next game. False at the end: End() then tells whether the file ended as it should
  // (Done) or early (damage, a failed read, a range past its last game), after the games
  // before the damage were given.
  bool Next(Game& G);
  // The next game given is game N of the file (from 1), up to the options' last game. An
  // archive read from its tail decodes only the volumes from N's on; any other file is read
  // from its start to N; past the file's last game, reading ends at once with RangeBeyond.
  // False, with End() set (RangeBeyond), when N is 0, past the options' LastGame, or under
  // a condition, whose games are not counted.
  bool Seek(uint64_t N);
  // How reading ended, once Next returned false; Done while it goes on.
  const UnpackEnd& End() const { return Ended; }
  // The file's kind, known once it is open.
  PackedKind Kind() const { return FileKind; }
  // An archive's index, read from its tail (Ok only for an archive that is a file).
  TailStatus Volumes(ArchiveTail& Tail);
  int SysError = 0;

 private:
  OpenStatus Start(uint64_t First, uint64_t Last);
  void Stop();

  std::string Path;
  ReadOptions Options;
  PackedKind FileKind = PackedKind::Packed;
  int64_t Size = -1;
  bool TailRead = false;
  TailStatus TailState = TailStatus::NotAnArchive;
  ArchiveTail Tail;
  uint64_t NextNumber = 0;  // the next game's number; 0 under a condition
  TextFile Pipe;
  std::thread Worker;
  UnpackEnd WorkerEnd;  // set by the worker before it ends
  UnpackEnd Ended;
  bool Running = false;
};

// Reads the games of one volume of the archive at Path by its index entry (VolumeInfo from
// ReadArchiveTail): its frame's byte range alone is read, checked against the entry and
// decoded. Each game goes to Take in order, numbered from the entry's first game.
UnpackEnd ReadVolume(const std::string& Path, const VolumeInfo& Volume, const ReadOptions& Options,
                     const std::function<void(Game&&)>& Take);

// ---------------------------------------------------------------------------------------------
// Packing: PGN in, packed volumes out, as the command line packs (any line length, comments,
// variations; a game that cannot be packed is set aside with its reason).

struct RejectedGame {
  int64_t LineNo = 0;  // the line of the input that tells why, from 1
  std::string Reason;
};

struct PackHooks {
  // One volume of Count records, Pieces their written form one after the other (WriteVolume
  // writes them), Games of them games, Number from 1; false stops the pass. In order, on the
  // caller's thread; the callee may take the pieces. Must be set.
  std::function<bool(std::vector<std::string>& Pieces, int32_t Count, int32_t Games, int Number)>
      WriteVolume;
  // When set, a volume's games come here as they are packed (Games, the written form of the
  // next games of volume Number); WriteVolume still ends each volume, with no pieces.
  std::function<bool(std::string_view Games, int Number)> WriteGames;
  // The input's bytes taken and the games read; may be empty.
  std::function<void(uint64_t Bytes, int32_t Games)> Progress;
  // A game set aside and its text as the input holds it; false stops the pass.
  std::function<bool(const RejectedGame& Why, std::string_view Text)> Reject;
  // A game set aside as too long to hold, in parts; when empty, Reject gets it whole.
  std::function<bool(const RejectedGame& Why, std::string_view Part, bool First, bool Last)>
      RejectPart;
};

// Below this many bytes of input, workers cost more than they give: a front end that picks
// one per core runs the caller's thread alone.
inline constexpr int64_t SmallInputBytes = int64_t(2) << 20;

struct PackOptions {
  int Workers = 1;          // threads; 1: the caller's alone. The bytes are the same for any.
  size_t ChunkBytes = 0;    // the input is cut into chunks of about this many; 0: the default
  bool Strip = false;       // comments, variations and glyphs dropped instead of kept
  bool KeepLayout = false;  // each game carries what brings its bytes back; not with Strip
};

struct PackEnd {
  // Done, Refused never (a game that cannot be packed is set aside), ReadFailed (SysError).
  // Games counts every volume's games; BytesRead the input read.
  PassEnd Read;
  bool WriteStopped = false;  // a hook returned false
  uint64_t LayoutMisses = 0;  // KeepLayout: games whose bytes will not come back exactly
  explicit operator bool() const { return bool(Read) && !WriteStopped; }
};

// Packs In (open at its start; a pipe will do) volume by volume in constant memory.
PackEnd Pack(TextFile& In, const PackOptions& Options, const PackHooks& Hooks);

// Writes a volume to Out: the version line, then Games, the written form of Count games
// (Count 0 and Games empty: the version line alone). Done or WriteFailed (SysError).
PassEnd WriteVolume(std::string_view Games, int32_t Count, TextFile& Out);
PassEnd WriteVolume(const std::vector<std::string>& Pieces, int32_t Count, TextFile& Out);
// Further games of the volume last begun on Out.
PassEnd WriteVolumeMore(std::string_view Games, TextFile& Out);

// Whether one game's text packs on its own (with Strip: its comments, variations and glyphs
// dropped). It keeps the working storage of a pass, made at the first call.
class GameChecker {
 public:
  GameChecker();
  ~GameChecker();
  bool Packs(std::string_view GameText, bool Strip);

 private:
  std::unique_ptr<PackWorkRec> Work;
};

// ---------------------------------------------------------------------------------------------
// The menu's passes: one volume of PGN read whole before anything is written, and a packed
// file unpacked on one thread, which may ask whether to read a file whose version line is not
// this program's.

struct PgnVolumeHooks {
  // After each game's move text is read, with the games read so far; may be empty.
  std::function<void(int32_t Games)> GameRead;
  // The volume's written form: each game's is appended here as it is read. Must be set.
  std::string* Games = nullptr;
};

struct PackedFileHooks {
  std::function<void(int32_t Games)> GameWritten;  // after each game written; may be empty
  // The first line is not the version line: true reads on as if it were. Empty: declined.
  std::function<bool()> AcceptOtherVersion;
};

// The working storage of the menu's pack pass: a volume's games as they are read.
class PackWork {
 public:
  PackWork();
  ~PackWork();
  PackWork(const PackWork&) = delete;
  PackWork& operator=(const PackWork&) = delete;

 private:
  friend PassEnd ReadPgnVolume(PackWork&, TextFile&, const PgnVolumeHooks&);
  std::unique_ptr<PackWorkRec> Work;
};

// The working storage of the menu's unpack pass: its buffers and the tables that decode.
class UnpackWork {
 public:
  UnpackWork();
  ~UnpackWork();
  UnpackWork(const UnpackWork&) = delete;
  UnpackWork& operator=(const UnpackWork&) = delete;

 private:
  friend PassEnd UnpackPackedFile(UnpackWork&, TextFile&, TextFile&, const PackedFileHooks&);
  std::unique_ptr<UnpackWorkRec> Work;
};

// Reads In (open at its start) into up to MaxGames games of lines of at most LineCap
// characters, through the reader the command line packs with, under the menu's strict rules.
// Done: the input ended, or MaxGames were read (MaxGamesReached; MoreInput when a further
// line follows); Games counts the games read. Refused: a line that cannot be packed (Refusal,
// Line, LineNo). ReadFailed: SysError and FailedFile.
PassEnd ReadPgnVolume(PackWork& Work, TextFile& In, const PgnVolumeHooks& Hooks);

// When In (open at its start) holds an archive or zstd frames of a packed file, In reads from
// now on the plain packed bytes they hold, their damage ending them as a failed read does.
void ReadAsPlainPacked(TextFile& In);

// Unpacks the packed file In to Out as UnpackGames does: Done, NotPacked (declined), Damaged
// (Damage; Out holds WholeBytes, the games before it), ReadFailed, WriteFailed.
PassEnd UnpackPackedFile(UnpackWork& Work, TextFile& In, TextFile& Out, const PackedFileHooks& Hooks);

}  // namespace vorlane
