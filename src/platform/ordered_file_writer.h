#pragma once
// One output file written by several threads at once. Pieces are numbered in the order they
// belong in the file; each takes its place right after the piece before it, as soon as that
// one's place is known, and is written there by the thread that made it while the others
// write theirs. The file then holds exactly what one thread writing the pieces in order
// would have written. The pieces' writes themselves take turns.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "platform/text_file.h"

// True when F is a regular file open for writing through its own descriptor, not appending,
// with its position where F says: pieces may then be written at offsets from there.
bool WritesAtOffsets(const TextFile& F);

class OrderedFileWriter {
 public:
  // Pieces go after what F holds; F's pending bytes are written first. F is not written
  // otherwise until Finish. False from Ok when the pending bytes could not be written.
  explicit OrderedFileWriter(TextFile& F);
  OrderedFileWriter(const OrderedFileWriter&) = delete;
  OrderedFileWriter& operator=(const OrderedFileWriter&) = delete;

  bool Ok() const { return Started; }
  // Waits until every piece before Seq has its place, takes the next Bytes.size() bytes for
  // piece Seq and writes Bytes there. Returns 0, else the system's error number of the
  // failed write. A piece at or after one given up writes nothing and returns ECANCELED.
  // Call it once for each piece in turn, or give the piece up; never both.
  int Write(size_t Seq, std::string_view Bytes);
  // Piece Seq is not written, nor is any after it: the file ends after piece Seq - 1.
  void GiveUp(size_t Seq);
  // F continues after the last piece placed: a writer of F alone goes on from there.
  // Fails when its position could not be set.
  FileResult Finish();

 private:
  TextFile& F;
  const int Fd;
  const bool Started;
  std::mutex M;
  std::mutex Writing;  // held by the thread whose piece is being written
  std::condition_variable Placed;
  size_t Next = 0;          // the piece whose place is due
  size_t Stop = SIZE_MAX;   // the first piece given up
  int64_t End;              // the place of piece Next
};
