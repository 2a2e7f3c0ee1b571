#pragma once
// The rejects file of one packed input: the games the pack set aside, each as the input holds
// it and followed by an empty line, so that nothing of the input is lost. It is opened at the
// first game set aside, written under a temporary name and put in place with the output.
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/file_streams.h"
#include "packer/any_pgn_game.h"
#include "platform/text_file.h"

class RejectsOutput {
 public:
  RejectsOutput(const CliOptions& Options, std::string Input);
  ~RejectsOutput();
  RejectsOutput(const RejectsOutput&) = delete;
  RejectsOutput& operator=(const RejectsOutput&) = delete;

  // Reports the game on standard error (unless -q) and writes it; false, with the error line
  // written, when the rejects file cannot be made or written.
  bool Add(const GameRejectRec& Why, std::string_view Text);
  // Add for a game handed on in parts: reported with its First part, ended after its Last.
  bool AddPart(const GameRejectRec& Why, std::string_view Part, bool First, bool Last);
  // Puts the file in place when Whole, else removes it; true when nothing was set aside or the
  // file is in place.
  bool Finish(bool Whole);
  int32_t Count() const { return Games; }

 private:
  const CliOptions& Options;
  const std::string Input;
  OutputPlan Plan;
  TextFile Out;
  std::string Temp;
  bool Open = false;
  bool Finished = false;
  int32_t Games = 0;
  std::string_view LineEnd;  // the game's own, from its first part
};
