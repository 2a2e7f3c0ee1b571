#include "cli/progress_meter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/cli_messages.h"
#include "platform/clock.h"
#include "platform/standard_streams.h"
#include "core/vorlane.h"

namespace {
constexpr double kMebibyte = 1024.0 * 1024.0;
}  // namespace

ProgressIo TerminalProgressIo() {
  return {MonotonicSeconds, [](std::string_view Text) { WriteStandardError(Text); }};
}

std::string RateText(uint64_t Bytes, double Seconds) {
  if (!(Seconds > 0)) return "- MiB/s";
  char Buf[48];
  std::snprintf(Buf, sizeof Buf, "%.1f MiB/s", double(Bytes) / kMebibyte / Seconds);
  return Buf;
}

std::string ClockText(double Seconds) {
  const uint64_t Whole = Seconds > 0 ? uint64_t(std::ceil(std::min(Seconds, 1e9))) : 0;
  char Buf[48];
  if (Whole >= 3600)
    std::snprintf(Buf, sizeof Buf, "%llu:%02u:%02u", static_cast<unsigned long long>(Whole / 3600),
                  unsigned(Whole / 60 % 60), unsigned(Whole % 60));
  else
    std::snprintf(Buf, sizeof Buf, "%u:%02u", unsigned(Whole / 60), unsigned(Whole % 60));
  return Buf;
}

ProgressMeter::ProgressMeter(std::string Name, int64_t TotalBytes, bool Enabled, ProgressIo Io)
    : Io_(std::move(Io)),
      Name_(PrintableText(Name)),
      TotalBytes_(TotalBytes),
      Enabled_(Enabled),
      Start_(Enabled ? Io_.Now() : 0) {}

ProgressMeter::~ProgressMeter() { Clear(); }

void ProgressMeter::Update(uint64_t BytesRead, int32_t Games) {
  if (!Enabled_) return;
  const double Now = Io_.Now();
  if (Now - Start_ < kProgressDelaySeconds || Now - Last_ < kProgressIntervalSeconds) return;
  Last_ = Now;
  const double Elapsed = Now - Start_;
  std::string Line = std::string(ProgramName) + ": " + Name_ + ": ";
  const bool Sized = TotalBytes_ > 0;
  const uint64_t Total = Sized ? uint64_t(TotalBytes_) : 0;
  if (Sized) {
    const uint64_t Share = BytesRead >= Total ? 100 : BytesRead * 100 / Total;
    Line += std::to_string(Share) + "%, ";
  }
  Line += std::to_string(Games) + " games, " + RateText(BytesRead, Elapsed);
  // The time left at the rate so far; none before anything is read.
  if (Sized && BytesRead > 0) {
    const uint64_t Left = BytesRead >= Total ? 0 : Total - BytesRead;
    Line += ", " + ClockText(double(Left) * Elapsed / double(BytesRead)) + " left";
  }
  std::string Out = "\r" + Line;
  if (Line.size() < Shown_) Out += std::string(Shown_ - Line.size(), ' ');
  Shown_ = std::max(Shown_, Line.size());
  Io_.Write(Out);
}

void ProgressMeter::Clear() {
  if (Shown_ == 0) return;
  std::string Blank(Shown_ + 2, ' ');  // the line's width of blanks between two CRs
  Blank.front() = Blank.back() = '\r';
  Io_.Write(Blank);
  Shown_ = 0;
}
