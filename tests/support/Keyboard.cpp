/*
 * Stands in for a US keyboard in widget tests, sending key and input-method events to whatever has
 * the focus and running the event loop after each one. Type maps each ASCII character to a key and
 * a Shift state through UsKey and sends other characters as input-method commits; Press wraps one
 * key in the presses and releases of its modifiers. The helpers share no state beyond the
 * application's focus, so a key that moves the focus sends its release to the new widget.
 * WhenModal polls with a timer until a modal window holds the focus.
 */
#include "support/Keyboard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace vorb::test {

namespace {

// The key that gives a character and whether Shift must be held for it.
struct KeyOf {
  Qt::Key key;
  bool shift;
};

// The key of a printable ASCII character on a US keyboard.
KeyOf UsKey(QChar c) {
  const char16_t u = c.unicode();
  // Qt's codes for A–Z and 0–9 are consecutive, so 'c' gives Key_A + 2 unshifted and 'C' the same
  // key with Shift.
  if (u >= 'a' && u <= 'z') return {Qt::Key(Qt::Key_A + (u - 'a')), false};
  if (u >= 'A' && u <= 'Z') return {Qt::Key(Qt::Key_A + (u - 'A')), true};
  if (u >= '0' && u <= '9') return {Qt::Key(Qt::Key_0 + (u - '0')), false};
  static const struct {
    char16_t ch;
    Qt::Key key;
    bool shift;
  } kSymbols[] = {
      {' ', Qt::Key_Space, false},      {'-', Qt::Key_Minus, false},       {'=', Qt::Key_Equal, false},
      {'[', Qt::Key_BracketLeft, false}, {']', Qt::Key_BracketRight, false}, {'\\', Qt::Key_Backslash, false},
      {';', Qt::Key_Semicolon, false},  {'\'', Qt::Key_Apostrophe, false}, {',', Qt::Key_Comma, false},
      {'.', Qt::Key_Period, false},     {'/', Qt::Key_Slash, false},       {'`', Qt::Key_QuoteLeft, false},
      {'!', Qt::Key_Exclam, true},      {'@', Qt::Key_At, true},           {'#', Qt::Key_NumberSign, true},
      {'$', Qt::Key_Dollar, true},      {'%', Qt::Key_Percent, true},      {'^', Qt::Key_AsciiCircum, true},
      {'&', Qt::Key_Ampersand, true},   {'*', Qt::Key_Asterisk, true},     {'(', Qt::Key_ParenLeft, true},
      {')', Qt::Key_ParenRight, true},  {'_', Qt::Key_Underscore, true},   {'+', Qt::Key_Plus, true},
      {'{', Qt::Key_BraceLeft, true},   {'}', Qt::Key_BraceRight, true},   {'|', Qt::Key_Bar, true},
      {':', Qt::Key_Colon, true},       {'"', Qt::Key_QuoteDbl, true},     {'<', Qt::Key_Less, true},
      {'>', Qt::Key_Greater, true},     {'?', Qt::Key_Question, true},     {'~', Qt::Key_AsciiTilde, true},
  };
  for (const auto& s : kSymbols)
    if (s.ch == u) return {s.key, s.shift};
  // Any character missing from the table, control characters included, gives Key_unknown.
  return {Qt::Key_unknown, false};
}

void Send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
  // A key that closed its window is released to nothing.
  QWidget* w = type == QEvent::KeyRelease ? QApplication::focusWidget() : Focused();
  if (!w) return;
  QKeyEvent ev(type, key, mods, text);
  QApplication::sendEvent(w, &ev);
  // Running the event loop after each event lets its effects land before the next key.
  QApplication::processEvents();
}

struct ModKey {
  Qt::KeyboardModifier mod;
  Qt::Key key;
};
// This order sets the press order: Shift, then Control, then Alt; releases walk it in reverse.
const ModKey kModKeys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                           {Qt::ControlModifier, Qt::Key_Control},
                           {Qt::AltModifier, Qt::Key_Alt}};

}  // namespace

QWidget* Focused() {
  QWidget* w = QApplication::focusWidget();
  EXPECT_NE(w, nullptr) << "no widget has the keyboard focus";
  return w;
}

void ExpectFocus(QWidget* w) {
  QWidget* f = QApplication::focusWidget();
  EXPECT_EQ(f, w) << "focus on " << (f ? f->objectName().toStdString() : std::string("nothing")) << ", expected "
                  << w->objectName().toStdString();
}

void Press(Qt::Key key, Qt::KeyboardModifiers mods) {
  // Modifier keys go down one after the other, each with the modifiers
  // already held, and come up in reverse order.
  Qt::KeyboardModifiers held;
  // For Ctrl+Shift+A: Shift goes down with Shift, Control with Shift|Control, A down and up with
  // both and no text, then Control and Shift come up.
  for (const ModKey& m : kModKeys) {
    if (!(mods & m.mod)) continue;
    held |= m.mod;
    Send(QEvent::KeyPress, m.key, held, QString());
  }
  QString text;
  // Only keys pressed without Control or Alt carry text; Qt's codes from Space to AsciiTilde equal
  // their ASCII values, so the code is the character.
  if (!(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
      text = QChar((mods & Qt::ShiftModifier ? 'A' : 'a') + (key - Qt::Key_A));
    else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
      text = QChar(static_cast<char16_t>(key));
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
      text = "\r";
    else if (key == Qt::Key_Tab)
      text = "\t";
    else if (key == Qt::Key_Escape)
      text = QChar(0x1b);
    else if (key == Qt::Key_Backspace)
      text = QChar(0x08);
  }
  Send(QEvent::KeyPress, key, mods, text);
  Send(QEvent::KeyRelease, key, mods, text);
  for (auto it = std::rbegin(kModKeys); it != std::rend(kModKeys); ++it) {
    if (!(mods & it->mod)) continue;
    held &= ~it->mod;
    Send(QEvent::KeyRelease, it->key, held | it->mod, QString());
  }
}

void Type(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x80) {
      // What an input method commits: the text arrives whole, no key.
      QWidget* w = Focused();
      // With nothing focused, the rest of the text is dropped.
      if (!w) return;
      QInputMethodEvent ev;
      ev.setCommitString(QString(c));
      QApplication::sendEvent(w, &ev);
      QApplication::processEvents();
      continue;
    }
    KeyOf k = UsKey(c);
    EXPECT_NE(k.key, Qt::Key_unknown) << "no key for '" << QString(c).toStdString() << "'";
    Qt::KeyboardModifiers mods = k.shift ? Qt::ShiftModifier : Qt::NoModifier;
    // Shift surrounds the key only for characters that need it; both key events carry the
    // character as text.
    if (k.shift) Send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString());
    Send(QEvent::KeyPress, k.key, mods, QString(c));
    Send(QEvent::KeyRelease, k.key, mods, QString(c));
    if (k.shift) Send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, QString());
  }
}

void TypeEnter(const QString& text) {
  Type(text);
  Press(Qt::Key_Return);
}

void EnterAfterProposal(QComboBox* box, const QString& text) {
  ExpectFocus(box);
  const QString shown = box->currentText();
  // The proposal is kept only when it is a non-empty start of the wanted text with the caret at
  // its end and nothing selected: shown "Smi" and wanted "Smith" types "th". The box must be
  // editable, since lineEdit() is used.
  if (!shown.isEmpty() && text.startsWith(shown) && box->lineEdit()->cursorPosition() == shown.size() &&
      !box->lineEdit()->hasSelectedText()) {
    TypeEnter(text.mid(shown.size()));
  } else {
    // Ctrl+A selects the shown text so the typing replaces it.
    Press(Qt::Key_A, Qt::ControlModifier);
    TypeEnter(text);
  }
}

void StartTyping(QWidget* window) {
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  // Waiting for activation makes the focus widget belong to this window before the first key.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  QApplication::processEvents();
}

void Click(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
  QApplication::processEvents();
}

}  // namespace vorb::test

namespace vorb::test {

// Set this up before the call that opens the modal window; the timer then fires from inside that
// window's event loop. The timer has no parent and checks every 5 ms; act runs once, after which
// the timer stops and deletes itself.
void WhenModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    QWidget* modal = QApplication::activeModalWidget();
    // A visible modal window is not enough; act waits until the focus widget sits in it, so keys
    // sent from act reach it.
    if (!modal || !modal->isVisible() || !QApplication::focusWidget() ||
        QApplication::focusWidget()->window() != modal)
      return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

}  // namespace vorb::test
