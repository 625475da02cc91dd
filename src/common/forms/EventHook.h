// Hands a widget's events to a handler before the widget sees them; the
// handler answers true to drop the event. Owned by the widget it watches.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace vorb {

class EventHook : public QObject {
 public:
  using Handler = std::function<bool(QEvent*)>;
  EventHook(QObject* target, Handler h) : QObject(target), handler_(std::move(h)) { target->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override { return handler_(e); }

 private:
  Handler handler_;
};

// Return and the keypad's Enter are one key to the estimator.
inline bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// True for the press (not the release) of Return or Enter.
inline bool IsEnterPress(const QEvent* e) {
  return e->type() == QEvent::KeyPress && IsEnterKey(static_cast<const QKeyEvent*>(e)->key());
}

}  // namespace vorb
