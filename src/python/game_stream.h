#pragma once
// The games of a packed file or an archive, one at a time, for a caller that pulls them (the
// Python module's iterator): the unpack runs on a thread of its own, as the command line runs
// it, and hands each game through a pipe, so that it runs only a pipe's worth and its volumes
// in flight ahead of the reader, whatever the file's size. This room prints nothing and ends
// nothing: what went wrong is a message in the command line's words.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/text_file.h"
#include "core/vorlane.h"

struct GameStreamOptions {
  QueryFilter Filter;      // every game when empty
  uint64_t FirstGame = 0;  // from 1, both included; 0: every game
  uint64_t LastGame = 0;
  int Threads = 0;         // workers: 0 one per core (one for a small file), 1 none besides
  // When SpanLength is given, only the file's bytes from SpanOffset on are read: a run of an
  // archive's volume frames (where its index places them), read as the zstd frames they are.
  uint64_t SpanOffset = 0;
  uint64_t SpanLength = 0;
  // The span's volumes, from 1 over the archive, which its frames' damage is told by.
  uint32_t SpanFirstVolume = 0;
  uint32_t SpanLastVolume = 0;
};

// "--where" conditions, or a range with them, refused in the command line's words; empty
// when the options are sound.
std::string GameStreamOptionsError(const GameStreamOptions& Options);

class GameStream {
 public:
  GameStream() = default;
  GameStream(const GameStream&) = delete;
  GameStream& operator=(const GameStream&) = delete;
  // Stops the unpack where it stands (its next write finds the pipe closed) and waits for it.
  ~GameStream();

  // Opens Path and starts unpacking it; false with Error ("games.vrz: No such file or
  // directory") when it cannot be opened.
  bool Open(const std::string& Path, const GameStreamOptions& Options);
  // The next game's text, exactly as an unpack writes it. False at the end, with Error set
  // when the file ended early (damage, a failed read, a range past its last game): the games
  // before the damage were given. Blocks while the game is being unpacked.
  bool Next(std::string& Game);

  std::string Error;

 private:
  // The unpack, on Worker: the words of how it ended early, or empty.
  std::string Run(TextFile& In, TextFile& Out, int64_t Size, const GameStreamOptions& O);
  void Finish();

  std::string Path;
  TextFile Reader;
  std::thread Worker;
  std::string RunError;  // set by the worker before it ends
  bool Ended = false;
};
