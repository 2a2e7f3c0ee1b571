#pragma once
// The rejects file of one packed input: the games the pack set aside, each as the input holds
// it and followed by an empty line, so that nothing of the input is lost. Its name is checked
// with the output's before anything is written; the file is opened at the first game set
// aside, written under a temporary name and put in place with the output.
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/file_streams.h"
#include "core/vorlane.h"
#include "platform/text_file.h"

// Where the games set aside from Input go: beside the output file, named after it; when the
// output is no file of its own (standard output, a device, a FIFO), beside the input, or for
// standard input in the current folder or --output-dir's.
OutputPlan RejectsPlanFor(const CliOptions& Options, std::string_view Input,
                          const OutputPlan& Output);

class RejectsOutput {
 public:
  RejectsOutput(const CliOptions& Options, std::string Input, const OutputPlan& Output);
  ~RejectsOutput();
  RejectsOutput(const RejectsOutput&) = delete;
  RejectsOutput& operator=(const RejectsOutput&) = delete;

  // The checks before anything is written: the rejects file is neither the input nor the
  // output, and no file has its name unless -f. False, with the error line written, when the
  // run may not make it.
  bool MayMake() const;
  // Reports the game on standard error (unless -q) and writes it; false, with the error line
  // written, when the rejects file cannot be made or written.
  bool Add(const vorlane::RejectedGame& Why, std::string_view Text);
  // Add for a game handed on in parts: reported with its First part, ended after its Last.
  bool AddPart(const vorlane::RejectedGame& Why, std::string_view Part, bool First, bool Last);
  // Puts the file in place when Whole, else removes it; true when nothing was set aside or the
  // file is in place.
  bool Finish(bool Whole);
  // The output is in place: with -f, an older rejects file of this input's name, which no
  // longer tells of this output, is removed when nothing was set aside. False, with the error
  // line written, when it stays.
  bool RemoveOlder();
  // The file put in place by Finish is taken back: the output it goes with could not be.
  void TakeBack();
  int32_t Count() const { return Games; }
  const std::string& Name() const { return Plan.Name; }

 private:
  const CliOptions& Options;
  const std::string Input;
  const OutputPlan& Output;
  OutputPlan Plan;
  TextFile Out;
  std::string Temp;
  bool Open = false;
  bool Finished = false;
  bool Placed = false;
  int32_t Games = 0;
  std::string_view LineEnd;  // the game's own, from its first part
};
