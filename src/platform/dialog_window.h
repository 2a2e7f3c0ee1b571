#pragma once
// The platform's dialog window: a framed box drawn on standard error, holding text items,
// closed by the user pressing Enter (or by the end of input). It never writes to standard
// output.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Attributes of a window class.
struct WindowClassRec {
  std::string Name;
  std::string Icon;
};

class DialogWindow {
 public:
  explicit DialogWindow(std::string TemplateName);
  virtual ~DialogWindow() = default;
  // Overridable, in this order: the class name, then the class attributes.
  virtual std::string GetClassName() const;
  virtual void GetWindowClass(WindowClassRec& Class) const;
  void SetItemText(int16_t Item, const std::string& Text);
  bool IsVisible() const { return Visible; }
  // Draws the window; showing a window that is already visible sounds the default beep.
  void Show();
  // Waits until the user closes the window.
  void RunMessageLoop();

 private:
  std::string Template;
  std::map<int16_t, std::string> Items;
  bool Visible = false;
};

// The host application object of a dialog: creates its main window and runs its loop.
class DialogApplication {
 public:
  explicit DialogApplication(std::string Name) : AppName(std::move(Name)) {}
  virtual ~DialogApplication() = default;
  virtual std::unique_ptr<DialogWindow> InitMainWindow() = 0;
  // Creates the main window on first use and returns it.
  DialogWindow& MainWindow();
  // Shows the main window and runs its message loop until the user closes it.
  void Run();
  const std::string& Name() const { return AppName; }

 private:
  std::string AppName;
  std::unique_ptr<DialogWindow> Main;
};

// Tests and fuzz targets: dialogs are drawn into *Output instead of standard error (null:
// back to standard error).
void UseMemoryDialogOutput(std::string* Output);
