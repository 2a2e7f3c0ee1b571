#pragma once
// How a file operation went, as the operation returns it: no status is left behind for a
// caller to read later.
#include <cerrno>

// Error is 0 on success, else the system's error number.
struct FileResult {
  int Error = 0;
  explicit operator bool() const { return Error == 0; }
};

// The result of a system call that just failed: errno, EIO when the system gave none.
inline FileResult ErrnoResult() { return FileResult{errno != 0 ? errno : EIO}; }
inline FileResult ResultOf(bool Ok) { return Ok ? FileResult{} : ErrnoResult(); }
