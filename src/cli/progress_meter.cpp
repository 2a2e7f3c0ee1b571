#include "cli/progress_meter.h"

#include "cli/cli_messages.h"
#include "platform/clock.h"
#include "platform/standard_streams.h"
#include "textutil/printable_text.h"

ProgressMeter::ProgressMeter(std::string Name, int64_t TotalBytes, bool Enabled)
    : Name_(PrintableText(Name)), TotalBytes_(TotalBytes), Enabled_(Enabled),
      Start_(Enabled ? MonotonicSeconds() : 0) {}

ProgressMeter::~ProgressMeter() { Clear(); }

void ProgressMeter::Update(uint64_t BytesRead, int32_t Games) {
  if (!Enabled_) return;
  const double Now = MonotonicSeconds();
  if (Now - Start_ < kProgressDelaySeconds || Now - Last_ < kProgressIntervalSeconds) return;
  Last_ = Now;
  std::string Line = std::string(ProgramName) + ": " + Name_ + ": ";
  if (TotalBytes_ > 0) {
    const uint64_t Share = BytesRead >= uint64_t(TotalBytes_) ? 100 : BytesRead * 100 / uint64_t(TotalBytes_);
    Line += std::to_string(Share) + "%, ";
  }
  Line += std::to_string(Games) + " games";
  std::string Out = "\r" + Line;
  if (Line.size() < Shown_) Out += std::string(Shown_ - Line.size(), ' ');
  Shown_ = std::max(Shown_, Line.size());
  WriteStandardError(Out);
}

void ProgressMeter::Clear() {
  if (Shown_ == 0) return;
  std::string Blank(Shown_ + 2, ' ');  // the line's width of blanks between two CRs
  Blank.front() = Blank.back() = '\r';
  WriteStandardError(Blank);
  Shown_ = 0;
}
