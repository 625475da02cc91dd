// The input behaviour every window shares, installed once on the
// application:
// - entering an edit box from the keyboard (Tab, the Enter walk, arrows,
//   a form moving the focus) selects its whole text, so typing replaces
//   the shown value; a mouse click places the cursor as usual;
// - a modifier key alone (Shift, Ctrl, Alt) never reaches a control, so
//   no key handler can take it for an edit;
// - Esc does not close a window of ours unless that window asks for it
//   (standard dialogs — message boxes, colour and file dialogs — keep it).
#pragma once

#include <QObject>

class QApplication;
class QFocusEvent;
class QWidget;

namespace vorb {

class InputBehaviour : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the shared behaviour on the application (once).
void InstallInputBehaviour(QApplication& app);

// A window that gives Esc a meaning of its own (closing, cancelling an
// input) marks itself so that Esc reaches its dialog handler.
void AllowEscape(QWidget* window, bool allow = true);

// True when a focus loss only means that a message box or another
// window came up over the control: an in-cell editor stays where it is
// and keeps its text, so typing goes on after the message.
bool FocusMovesToAnotherWindow(const QFocusEvent* event);

// The Japanese translations of Qt's own texts (standard buttons and
// dialogs), when installed.
void LoadQtTranslations(QApplication& app);

}  // namespace vorb
