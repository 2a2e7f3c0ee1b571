#pragma once
// The unpack pass over a packed file of any size, its volumes unpacked on worker threads and
// written in order, in constant memory. With one worker, or from the first volume that does
// not unpack whole on its own, UnpackGames does the work, so every input ends exactly as it
// does read by one thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/codec/pass_end.h"
#include "platform/text_file.h"
#include "core/query/query_condition.h"

struct UnpackStreamHooks {
  // Progress, on the caller's thread: the input's bytes taken and the games written.
  std::function<void(uint64_t Bytes, int32_t Games)> Progress;
  // Out is a file of this run's own, never standard output: when it takes writes at offsets,
  // each worker writes its volume's games into it at their place, in parallel.
  bool OwnOutput = false;
  bool KeepLayout = false;  // as UnpackHooks::KeepLayout
  // As UnpackHooks::Filter and GameText; GameText is called on the workers' threads.
  const QueryFilter* Filter = nullptr;
  std::function<void(std::string_view Game, std::string& Out)> GameText = nullptr;
  bool TagsOnly = false;  // as UnpackHooks::TagsOnly
};

// As UnpackGames (unpack_pass.h) with the version question declined, on Workers threads.
PassEnd UnpackStream(TextFile& In, TextFile& Out, int Workers, const UnpackStreamHooks& Hooks);
