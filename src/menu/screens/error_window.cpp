/*
 * Shows one message in a dialog and then ends the process. The host application creates the
 * window, the text is set through it, and Run is called last.
 */
#include "menu/screens/error_window.h"

#include <cstring>
#include <string>

#include "menu/screens/error_screens.h"
#include "platform/process_end.h"

void ErrorWindow::SetText(int16_t ItemId, const char* Msg) {
  const size_t N = strnlen(Msg, sizeof Buffer - 1);
  std::memcpy(Buffer, Msg, N);
  Buffer[N] = '\0';
  Item = ItemId;
  // Text refers to the window's own copy, so the caller's array need not outlive this call.
  Text = Buffer;
  SetItemText(Item, Text);
  Show();
}

std::string ErrorWindow::GetClassName() const { return ErrorWindowName; }

void ErrorWindow::GetWindowClass(WindowClassRec& Class) const {
  DialogWindow::GetWindowClass(Class);
  Class.Icon = ErrorWindowName;
}

std::unique_ptr<DialogWindow> ErrorApplication::InitMainWindow() {
  return std::make_unique<ErrorWindow>();
}

void ShowErrorWindow(std::string_view Msg) {
  char Text[256];
  const size_t N = Msg.size() < 255 ? Msg.size() : 255;
  std::memcpy(Text, Msg.data(), N);
  // A string_view need not end in a zero byte, but SetText reads up to one.
  Text[N] = '\0';
  {
    ErrorApplication Host;
    auto& Window = static_cast<ErrorWindow&>(Host.MainWindow());
    Window.SetText(ErrorMessageItem, Text);
    Host.Run();
  }
  EndProcess(999);
}
