#pragma once
// The error window: a dialog that shows one message in its item 2 until the user closes it.
#include <cstdint>
#include <memory>

#include "platform/dialog_window.h"

inline constexpr char ErrorWindowName[] = "FATALD";  // template, window class and icon
inline constexpr int16_t ErrorMessageItem = 2;

class ErrorWindow : public DialogWindow {
 public:
  ErrorWindow() : DialogWindow(ErrorWindowName) {}
  // Copies at most 255 characters of Msg into the window's own buffer, puts it into item
  // ItemId and shows the window.
  void SetText(int16_t ItemId, const char* Msg);
  std::string GetClassName() const override;
  void GetWindowClass(WindowClassRec& Class) const override;
  const char* ShownText() const { return Text; }

 private:
  int16_t Item = 0;
  const char* Text = nullptr;  // points into Buffer once a text is set
  char Buffer[256] = {};
};

// The host application object of the error window.
class ErrorApplication : public DialogApplication {
 public:
  ErrorApplication() : DialogApplication("VorlaneError") {}
  std::unique_ptr<DialogWindow> InitMainWindow() override;
};
