/*
 * Implements UserIO on Qt. Messages and questions become modal QMessageBoxes over the active
 * window, with icon and caption taken from MsgKind and CR line breaks turned into LF. Progress
 * becomes a TMsgWindow held by a WindowProgress sink. Every box runs through RunKeepingFocus,
 * which afterwards gives focus back to the edited control with ActiveWindowFocusReason;
 * InputBehaviour's filter leaves that reason alone, so the text is not reselected and the cursor
 * stays put.
 */
#include "common/forms/QtUserIO.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "common/forms/Msg_WinBox.h"

namespace vorb {
namespace {

QMessageBox::Icon IconOf(MsgKind kind) {
  switch (kind) {
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Confirmation: return QMessageBox::Question;
    case MsgKind::Plain: return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

// The captions of the message dialogs by their type; a plain notice
// carries the program's name.
QString TitleOf(MsgKind kind) {
  switch (kind) {
    case MsgKind::Error: return QStringLiteral("エラー");
    case MsgKind::Warning: return QStringLiteral("警告");
    case MsgKind::Information: return QStringLiteral("情報");
    case MsgKind::Confirmation: return QStringLiteral("確認");
    case MsgKind::Plain: break;
  }
  return QApplication::applicationName();
}

// Runs a message box and gives the focus back to the control that was
// being edited, so typing goes on where it was.
int RunKeepingFocus(QMessageBox& box) {
  // QPointer turns null if the control is destroyed while the box runs, so a control deleted
  // meanwhile is never touched.
  QPointer<QWidget> editing = QApplication::focusWidget();
  int result = box.exec();
  if (editing && editing->isVisible() && editing->isEnabled()) {
    if (QWidget* w = editing->window()) w->activateWindow();
    editing->setFocus(Qt::ActiveWindowFocusReason);
  }
  return result;
}

// The original's dialogs break lines with CR alone; Qt wants LF.
QString DialogText(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace("\r\n", "\n");
  // CRLF is replaced first, so each one yields a single LF rather than two.
  s.replace('\r', '\n');
  return s;
}

QMessageBox::StandardButton ButtonOf(Answer a) {
  switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

class WindowProgress : public ProgressSink {
 public:
  // The window is a member, so it lives exactly as long as the sink; showing it and processing
  // events paints it before the operation's first step.
  explicit WindowProgress(bool stoppable) : win_(QApplication::activeWindow(), stoppable) {
    win_.show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  void SetLines(const std::vector<std::string>& lines) override { win_.SetLines(lines); }
  void SetMaximum(int64_t m) override { win_.SetMaximum(m); }
  void SetProgress(int64_t p) override { win_.SetProgress(p); }
  bool StopRequested() override {
    // A full event pass, unlike the gauge updates, so a click on 中止 is delivered before the flag
    // is read.
    QApplication::processEvents();
    return win_.StopRequested();
  }

 private:
  TMsgWindow win_;
};

}  // namespace

void QtUserIO::Message(MsgKind kind, const std::string& text, bool beep) {
  if (beep) Beep();
  QMessageBox box(IconOf(kind), TitleOf(kind), DialogText(text), QMessageBox::Ok, QApplication::activeWindow());
  RunKeepingFocus(box);
}

Answer QtUserIO::Ask(MsgKind kind, const std::string& text, Buttons buttons, Answer defaultAnswer,
                     bool beep) {
  if (beep) Beep();
  QMessageBox::StandardButtons set;
  switch (buttons) {
    case Buttons::Ok: set = QMessageBox::Ok; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::YesCancel: set = QMessageBox::Yes | QMessageBox::Cancel; break;
  }
  QMessageBox box(IconOf(kind), TitleOf(kind), DialogText(text), set, QApplication::activeWindow());
  box.setDefaultButton(ButtonOf(defaultAnswer));
  switch (RunKeepingFocus(box)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    // Any other result, Cancel included, reads as Answer::Cancel.
    default: return Answer::Cancel;
  }
}

std::unique_ptr<ProgressSink> QtUserIO::BeginProgress(bool stoppable) {
  return std::make_unique<WindowProgress>(stoppable);
}

void QtUserIO::Beep() { QApplication::beep(); }

}  // namespace vorb
