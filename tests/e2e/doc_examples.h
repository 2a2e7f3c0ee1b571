#pragma once
// The examples the README and the manual page give, read out of them, so that the tests run
// what a reader would type and compare what the documents say it prints.
#include <string>
#include <vector>

// One example block. A list holds commands that each stand alone; a transcript holds commands
// typed in turn in one folder ("$ " in the README), each followed by the output it shows.
struct DocExample {
  std::string Where;                  // "README.md:44", the block's first line
  std::vector<std::string> Commands;  // continuation lines joined, a list's comments dropped
  std::vector<std::string> Shown;     // a transcript: each command's output, lines ending in LF
  bool Transcript = false;
};

// The README's indented code blocks that run the program (a command with the word "vorlane"),
// comments at the end of a list's lines dropped.
std::vector<DocExample> ReadmeExamples(const std::string& Text);

// The manual page's EXAMPLES block, as a list, roff escapes undone.
std::vector<DocExample> ManualPageExamples(const std::string& Text);

// The lines of the manual page's other no-fill blocks (DIAGNOSTICS, the -v summary): the
// messages the program prints, roff escapes undone.
std::vector<std::string> ManualPageMessages(const std::string& Text);
