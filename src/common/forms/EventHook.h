// Hands a widget's events to a handler before the widget sees them; the
// handler answers true to drop the event. Owned by the widget it watches.
#pragma once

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

}  // namespace vorb
