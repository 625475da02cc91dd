/*
 * Keeps a window inside its screen's available area. KeepOnScreen attaches an OnScreenKeeper,
 * parented to the window, which watches the window's Show and Resize events and moves its frame
 * back within bounds.
 */
#include "common/forms/OnScreen.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vorb {

namespace {

class OnScreenKeeper : public QObject {
 public:
  explicit OnScreenKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) Keep();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Keep() {
    if (!window_->isVisible() || window_->isMaximized() || window_->isFullScreen()) return;
    QScreen* screen = window_->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window_->frameGeometry();
    QPoint at = frame.topLeft();
    // The upper bound is the last x at which the frame still fits. Example: area x 0..1919, frame
    // 800 wide at x 1500, upper bound 1120, so x becomes 1120. A frame wider than the area is
    // placed at the area's left edge.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (at != frame.topLeft()) window_->move(at);
  }

  QWidget* window_;
};

}  // namespace

void KeepOnScreen(QWidget* window) { new OnScreenKeeper(window); }

}  // namespace vorb
