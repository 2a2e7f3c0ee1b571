#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/console_window.h"
#include "platform/dialog_window.h"

namespace {
constexpr size_t InnerWidth = 58;
std::string* MemoryOutput = nullptr;

void Draw(const std::string& Text) {
  if (MemoryOutput) {
    MemoryOutput->append(Text);
    return;
  }
  const char* P = Text.data();
  size_t N = Text.size();
  while (N > 0) {
    const ssize_t W = write(2, P, N);
    if (W < 0 && errno == EINTR) continue;
    if (W <= 0) return;
    P += W;
    N -= size_t(W);
  }
}

std::string Row(const std::string& Inner) {
  return " | " + Inner + std::string(InnerWidth - Inner.size(), ' ') + " |\n";
}

// Breaks Text into rows of at most InnerWidth characters, at blanks where it can.
void AppendWrapped(std::string& Box, const std::string& Text) {
  size_t Start = 0;
  while (Start < Text.size()) {
    size_t End = Start + InnerWidth;
    if (End >= Text.size()) {
      End = Text.size();
    } else {
      const size_t Blank = Text.rfind(' ', End);
      if (Blank != std::string::npos && Blank > Start) End = Blank;
    }
    Box += Row(Text.substr(Start, End - Start));
    Start = End;
    while (Start < Text.size() && Text[Start] == ' ') ++Start;
  }
}
}  // namespace

void ShowDialogBox(std::string_view Title, std::string_view Text) {
  const std::string Rule = " +" + std::string(InnerWidth + 2, '-') + "+\n";
  std::string Box = "\n" + Rule;
  Box += Row(std::string(Title.substr(0, InnerWidth)));
  Box += Rule + Row("");
  AppendWrapped(Box, std::string(Text));
  Box += Row("");
  const std::string Close = "Press Enter to close";
  Box += Row(std::string((InnerWidth - Close.size()) / 2, ' ') + Close);
  Box += Rule;
  Draw(Box);
  std::string Ignored;
  ConsoleTryReadLine(Ignored, 0);  // Enter, or the end of input, closes the box
}

void UseMemoryDialogOutput(std::string* Output) { MemoryOutput = Output; }
