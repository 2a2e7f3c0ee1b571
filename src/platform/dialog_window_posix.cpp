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

DialogWindow::DialogWindow(std::string TemplateName) : Template(std::move(TemplateName)) {}

std::string DialogWindow::GetClassName() const { return Template; }

void DialogWindow::GetWindowClass(WindowClassRec& Class) const { Class.Name = GetClassName(); }

void DialogWindow::SetItemText(int16_t Item, const std::string& Text) { Items[Item] = Text; }

void DialogWindow::Show() {
  if (Visible) {
    Draw("\a");
    return;
  }
  Visible = true;
  WindowClassRec Class;
  GetWindowClass(Class);
  const std::string Rule = " +" + std::string(InnerWidth + 2, '-') + "+\n";
  std::string Box = "\n" + Rule;
  std::string Title = "Vorlane [" + Class.Name + "]";
  if (!Class.Icon.empty() && Class.Icon != Class.Name) Title += " (" + Class.Icon + ")";
  Box += Row(Title.substr(0, InnerWidth));
  Box += Rule + Row("");
  for (const auto& [Item, Text] : Items) {
    AppendWrapped(Box, Text);
    Box += Row("");
  }
  const std::string Close = "Press Enter to close";
  Box += Row(std::string((InnerWidth - Close.size()) / 2, ' ') + Close);
  Box += Rule;
  Draw(Box);
}

void DialogWindow::RunMessageLoop() {
  std::string Ignored;
  ConsoleTryReadLine(Ignored, 0);  // Enter, or the end of input, closes the window
}

DialogWindow& DialogApplication::MainWindow() {
  if (!Main) Main = InitMainWindow();
  return *Main;
}

void DialogApplication::Run() {
  DialogWindow& Window = MainWindow();
  if (!Window.IsVisible()) Window.Show();
  Window.RunMessageLoop();
}

void UseMemoryDialogOutput(std::string* Output) { MemoryOutput = Output; }
