/*
 * An application-wide event filter that shapes key and focus events before any widget handles
 * them. Once InstallInputBehaviour has put one InputBehaviour on the QApplication, eventFilter
 * sees the events of every object. It consumes lone modifier-key presses and releases aimed at
 * widgets, and swallows a bare Esc that reaches one of our dialogs unless AllowEscape marked that
 * window. When focus enters from the keyboard, it selects the whole text of line edits, editable
 * combo boxes and spin boxes. The only state AllowEscape and the filter share is the property
 * named by kEscapeProperty.
 */
#include "common/forms/InputBehaviour.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTranslator>

namespace vorb {

namespace {

// Dynamic property written by AllowEscape and read by the filter; a window that never set it reads
// as false, so its Esc is swallowed by default.
const char* const kEscapeProperty = "vorbEscapeAllowed";

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
      return true;
    default:
      return false;
  }
}

// Standard dialogs keep Esc as their cancel key.
bool IsStandardDialog(const QObject* o) {
  return qobject_cast<const QMessageBox*>(o) || qobject_cast<const QColorDialog*>(o) ||
         qobject_cast<const QFileDialog*>(o) || qobject_cast<const QInputDialog*>(o) ||
         qobject_cast<const QProgressDialog*>(o) || qobject_cast<const QFontDialog*>(o) ||
         o->inherits("QAbstractPrintDialog") || o->inherits("QPageSetupDialog") ||
         o->inherits("QPrintPreviewDialog");
}

}  // namespace

bool InputBehaviour::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(event);
      // Returning true consumes the event only for widgets, so no control's key handler ever sees
      // a lone modifier; other watched objects still get it.
      if (IsModifierKey(k->key())) return watched->isWidgetType();
      // Key events climb from the focused control to its window; a dialog
      // of ours only sees Esc when no control took it.
      if (event->type() == QEvent::KeyPress && k->key() == Qt::Key_Escape &&
          (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The watched object is the dialog itself only when no control inside took the Esc;
        // accepting and returning true keeps QDialog from rejecting and closing.
        auto* dlg = qobject_cast<QDialog*>(watched);
        if (dlg && !IsStandardDialog(dlg) && !dlg->property(kEscapeProperty).toBool()) {
          k->accept();
          return true;
        }
      }
      break;
    }
    case QEvent::FocusIn: {
      auto* f = static_cast<QFocusEvent*>(event);
      switch (f->reason()) {
        case Qt::MouseFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
          break;  // a click places the cursor; returning from a message keeps it
        // Tab, Backtab, shortcuts and focus set by code land here; a read-only line edit keeps its
        // cursor where it was.
        default:
          if (auto* ed = qobject_cast<QLineEdit*>(watched); ed && !ed->isReadOnly()) {
            ed->selectAll();
          } else if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->lineEdit()) {
            combo->lineEdit()->selectAll();
          } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched)) {
            spin->selectAll();
          }
          break;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void InstallInputBehaviour(QApplication& app) {
  static InputBehaviour* installed = nullptr;
  if (installed) return;
  installed = new InputBehaviour(&app);
  // The static pointer makes a second call a no-op, so one filter runs per process.
  app.installEventFilter(installed);
}

void AllowEscape(QWidget* window, bool allow) { window->setProperty(kEscapeProperty, allow); }

bool FocusMovesToAnotherWindow(const QFocusEvent* event) {
  return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

void LoadQtTranslations(QApplication& app) {
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Each catalogue is tried on its own; one that loads is installed, one that is missing is
  // deleted again.
  for (const char* name : {"qtbase_ja", "qt_ja"}) {
    auto* tr = new QTranslator(&app);
    if (tr->load(name, dir))
      QApplication::installTranslator(tr);
    else
      delete tr;
  }
}

}  // namespace vorb
