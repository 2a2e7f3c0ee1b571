#pragma once
// Files read or written through one buffer allocated when the file is opened. Each operation
// returns how it went (FileResult); a file also keeps the first error of its reads or writes
// (TextFile::Error), which every later one on it gives again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_status.h"

inline constexpr size_t FileBufferSize = 1 << 16;
// Writing: the buffer reaches this far past Cap, so that bytes made in place (WriteRoom) may
// run over the block in hand and the file is still written in blocks of Cap bytes.
inline constexpr size_t WriteSlack = 1 << 16;

// Bytes made on demand for a reader: a decompressor over a file it owns. Read gives up to N
// bytes, 0 at the end, and on a failure the system's error number, negated (-EIO); a source
// may keep a message of its own for damage it found.
struct ByteSource {
  virtual ~ByteSource() = default;
  virtual ptrdiff_t Read(char* Dst, size_t N) = 0;
  // Closes what the source owns.
  virtual FileResult Close() { return {}; }
};

// A file that closes itself: a descriptor still open when the record goes (an early return, a
// failed pass) is closed without its pending writes. CloseFile is how a file ends on purpose:
// it flushes, and reports.
struct TextFile {
  TextFile() = default;
  TextFile(TextFile&& Other) noexcept;
  TextFile& operator=(TextFile&& Other) noexcept;
  ~TextFile();

  int Fd = -1;
  bool Writing = false;
  std::unique_ptr<char[]> Buf;  // Cap bytes, and Slack more
  const char* Viewed = nullptr;  // reading: the bytes read in place of Buf (OpenMemoryView)
  size_t Cap = FileBufferSize;
  size_t Slack = 0;             // writing: room past Cap for WriteRoom
  size_t Pos = 0;               // reading: next unread byte; writing: bytes pending
  size_t End = 0;               // reading: end of the buffered bytes
  bool AtEnd = false;           // reading: the file holds nothing past End
  int Error = 0;                // the first read or write that failed; later ones, and the
                                // close, fail with it
  bool Counting = false;        // a counting sink: writes only move Offset
  int64_t Offset = 0;           // the file offset the next read or write starts at; -1: unknown
  std::string* Sink = nullptr;  // writing to memory: flushed bytes are appended here
  struct GrownText* Grown = nullptr;  // writing to memory in place: Buf is the text's block
  std::unique_ptr<ByteSource> Source;  // reading: the bytes come from it, not from Fd
};

// Text written into memory where it stays: the block grows as it fills, and what is written is
// never copied on the way, as a sink's flushes are.
struct GrownText {
  std::unique_ptr<char[]> Bytes;
  size_t Cap = 0;  // of Bytes
  size_t Len = 0;  // written
  std::string_view View() const { return {Bytes.get(), Len}; }
};

FileResult OpenForReading(TextFile& F, std::string_view Name);
// As OpenForReading, but a FIFO is read too, as a stream: its opening waits for a writer.
FileResult OpenStreamForReading(TextFile& F, std::string_view Name);
// The bytes a reader holds, Pos to End of them unread.
inline const char* ReadBytes(const TextFile& F) { return F.Viewed ? F.Viewed : F.Buf.get(); }

// Reads what Source makes, through a buffer as a file is read; Offset counts its bytes.
void OpenSourceReader(TextFile& F, std::unique_ptr<ByteSource> Source);
// Takes over an open descriptor (standard input or output, a pipe): closed by CloseFile.
void OpenDescriptor(TextFile& F, int Fd, bool Writing);
// Creates or empties the file.
FileResult OpenForWriting(TextFile& F, std::string_view Name);
// Opens the device or FIFO Name (IsSpecialFile) for writing where it is. When a regular file
// or a folder now has the name, it is closed again untouched: EEXIST with NotSpecial set.
FileResult OpenSpecialForWriting(TextFile& F, std::string_view Name, bool& NotSpecial);
// An output that takes every write and keeps nothing: Offset counts the bytes written, so
// that a pass can be run for its checks and its output's size alone.
void OpenCountingSink(TextFile& F);
// Reads the Len bytes at Data (taken over) as a whole file: everything is buffered at once,
// so a reader never refills, and the end of Data is the end of the file.
void OpenMemoryReader(TextFile& F, std::unique_ptr<char[]> Data, size_t Len);
// Reads the bytes of Data in place as a whole file, as OpenMemoryReader does with a copy: the
// caller keeps them unchanged until F is closed.
void OpenMemoryView(TextFile& F, std::string_view Data);
// Writing into Text's block, which F holds until CloseFile gives it back with what was
// written; the block is kept from one use to the next and grows when full. Text outlives F.
void OpenGrowingSink(TextFile& F, GrownText& Text);
// Writing into Out: every flush appends the pending bytes to it. Out outlives F.
void OpenMemorySink(TextFile& F, std::string& Out);
// Reading: Bytes are read again before the unread bytes of F, as if they had not been taken
// from it yet.
void PutBack(TextFile& F, std::string_view Bytes);
// Reading: reads until N bytes (at most Cap) are buffered unread or the file ends, and gives
// the unread bytes; the reads after it take them first. F.AtEnd tells whether the file ended,
// F.Error whether a read failed.
std::string_view PeekBytes(TextFile& F, size_t N);
// Reading: up to N bytes into Dst, the buffered ones first; fewer only at the end of the file
// or when a read failed (F.Error tells).
size_t ReadBlock(TextFile& F, char* Dst, size_t N);
// How a fill went: More when bytes were added; else the file had ended (Error 0), its buffer
// was full, or a read failed (Error).
struct FillResult {
  bool More = false;
  int Error = 0;
  explicit operator bool() const { return More; }
};
// Reading: moves the unread bytes Buf[Pos..End) to the buffer's start and reads more behind
// them.
FillResult FillBuffer(TextFile& F);
// Writing, buffered.
FileResult WriteBytes(TextFile& F, const void* Data, size_t N);
FileResult WriteLineEnd(TextFile& F);  // CR LF
// Writing, for a producer that makes its bytes in place instead of copying them in: room for
// N bytes right after the pending ones, never flushing. Null when N is more than the slack,
// the file has failed or has no buffer (a counting sink): the caller then writes with
// WriteBytes. What is put there is written only once TakeWritten takes it; the room is lost
// by any other write.
char* WriteRoom(TextFile& F, size_t N);
// Writing: the first N bytes of the room that WriteRoom gave are pending bytes; a full block
// of Cap bytes is handed on, and what ran past it begins the next.
FileResult TakeWritten(TextFile& F, size_t N);
// Writing: hands the pending bytes to the system; fails when any write so far failed.
FileResult FlushFile(TextFile& F);
// Flushes and closes; fails when any write or the close failed. The close of a file only read
// fails only where the system's close does.
FileResult CloseFile(TextFile& F);

