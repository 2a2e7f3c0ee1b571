#pragma once
// The progress of a long file on standard error, when that is a terminal: the share of the
// input read (when its size is known) and the games so far, on one line that is rewritten in
// place and cleared when the file is done.
#include <cstdint>
#include <string>

// A file shows its progress once it has taken this long, and then at most this often.
inline constexpr double kProgressDelaySeconds = 1.0;
inline constexpr double kProgressIntervalSeconds = 0.25;

class ProgressMeter {
 public:
  // Shows nothing unless Enabled; TotalBytes < 0 when the input's size is unknown (a pipe).
  ProgressMeter(std::string Name, int64_t TotalBytes, bool Enabled);
  ~ProgressMeter();
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

  void Update(uint64_t BytesRead, int32_t Games);
  // Removes the line, so that what follows starts on a clean one.
  void Clear();

 private:
  std::string Name_;
  int64_t TotalBytes_;
  bool Enabled_;
  double Start_;
  double Last_ = 0;
  size_t Shown_ = 0;  // characters of the line now on the terminal
};
