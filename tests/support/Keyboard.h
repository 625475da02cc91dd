// A keyboard for the form tests: every key goes where a real keyboard's
// keys go — to the widget that has the focus at that moment — and
// capitals and shifted symbols are typed with Shift held, as on a US
// keyboard. Non-ASCII text arrives as an input method commits it.
#pragma once

#include <QString>
#include <Qt>
#include <functional>

class QComboBox;
class QWidget;

namespace vorb::test {

// The widget that has the keyboard focus now (fails the test when none).
QWidget* Focused();

// Checks that the focus is on the control a step expects to type into.
void ExpectFocus(QWidget* w);

// Presses and releases one key with modifiers, sending the modifier keys'
// own presses and releases first and last as a keyboard does.
void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Types text character by character into whatever has the focus.
void Type(const QString& text);

// Types text, then presses Enter.
void TypeEnter(const QString& text);

// Enters a text into an editable box that proposes its beginning with the
// caret after it (the list editor's name box): the rest is typed after the
// proposal, or the shown text is selected and typed over when the wanted
// text does not continue it; then Enter.
void EnterAfterProposal(QComboBox* box, const QString& text);

// Shows and activates a window; the focus is where the window puts it.
void StartTyping(QWidget* window);

// Runs `act` once a modal window (a message box, a question) has come up
// and has the keyboard focus; for answering it with keys.
void WhenModal(std::function<void(QWidget* modal)> act);

// Clicks a control with the left button, as the mouse gives it the focus.
void Click(QWidget* w);

}  // namespace vorb::test
