// How the engine talks to the user.
//
// The engine never opens a dialog itself: it reports messages, asks
// questions and shows progress through the one UserIO installed for the
// run. The program installs the Qt implementation (message boxes and the
// progress window TMsgWindow); tests install a scripted one that answers
// from a list and keeps every text, so the exact Japanese can be checked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorb {

// The dialog types of the original: error, warning and information dialogs
// with their icon, confirmation questions, and the plain one-line notice
// without an icon.
enum class MsgKind { Error, Warning, Information, Confirmation, Plain };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesCancel };

enum class Answer { Ok, Cancel, Yes, No };

// A long operation in progress: the progress window's text lines and gauge.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void SetLines(const std::vector<std::string>& lines) = 0;
  virtual void SetMaximum(int64_t maximum) = 0;
  virtual void SetProgress(int64_t position) = 0;
  // True once the user asked to stop (only where a stop is offered).
  virtual bool StopRequested() { return false; }
};

class UserIO {
 public:
  virtual ~UserIO() = default;

  // A message with an OK button. beep: the original beeps before error and
  // warning dialogs.
  virtual void Message(MsgKind kind, const std::string& text, bool beep) = 0;
  // A question; defaultAnswer is the button that has the focus.
  virtual Answer Ask(MsgKind kind, const std::string& text, Buttons buttons, Answer defaultAnswer,
                     bool beep) = 0;
  // Starts a progress window; it closes when the sink is destroyed.
  virtual std::unique_ptr<ProgressSink> BeginProgress(bool stoppable) = 0;
  virtual void Beep() = 0;
};

// The installed implementation (a silent one until something is installed).
UserIO& UI();
// Installs io (not owned); nullptr restores the silent one. Returns the
// previous one.
UserIO* SetUI(UserIO* io);

// Shorthands.
inline void ShowMessage(const std::string& text) { UI().Message(MsgKind::Plain, text, false); }
inline void ShowError(const std::string& text, bool beep = true) {
  UI().Message(MsgKind::Error, text, beep);
}
inline void ShowWarning(const std::string& text, bool beep = true) {
  UI().Message(MsgKind::Warning, text, beep);
}
inline void ShowInformation(const std::string& text, bool beep = false) {
  UI().Message(MsgKind::Information, text, beep);
}

// The operation text of the progress window: its characters separated by
// blanks, as "複 写 中".
std::string SpacedText(const std::string& utf8);

// The four lines the progress window shows for an operation: an empty
// line, the spaced operation text, an empty line and the request to wait.
std::vector<std::string> ProgressLines(const std::string& operation);

}  // namespace vorb
