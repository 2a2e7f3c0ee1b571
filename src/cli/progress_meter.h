#pragma once
// The progress of a long file on standard error, when that is a terminal: the share of the
// input read and the time left (when its size is known), the games so far and the rate, on
// one line that is rewritten in place and cleared when the file is done.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A file shows its progress once it has taken this long, and then at most this often.
inline constexpr double kProgressDelaySeconds = 1.0;
inline constexpr double kProgressIntervalSeconds = 0.25;

// Where the meter reads the time and writes its line: the front end's clock and standard
// error, or a test's fakes.
struct ProgressIo {
  std::function<double()> Now;
  std::function<void(std::string_view)> Write;
};
ProgressIo TerminalProgressIo();

// "12.3 MiB/s": Bytes over Seconds; "-" when no time has passed.
std::string RateText(uint64_t Bytes, double Seconds);
// "0:07", "12:34", "1:02:03": whole seconds, rounded up.
std::string ClockText(double Seconds);

class ProgressMeter {
 public:
  // Shows nothing unless Enabled; TotalBytes < 0 when the input's size is unknown (a pipe).
  ProgressMeter(std::string Name, int64_t TotalBytes, bool Enabled,
                ProgressIo Io = TerminalProgressIo());
  ~ProgressMeter();
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

  void Update(uint64_t BytesRead, int32_t Games);
  // Removes the line, so that what follows starts on a clean one.
  void Clear();

 private:
  ProgressIo Io_;
  std::string Name_;
  int64_t TotalBytes_;
  bool Enabled_;
  double Start_;
  double Last_ = 0;
  size_t Shown_ = 0;  // characters of the line now on the terminal
};
