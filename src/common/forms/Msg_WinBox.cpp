/*
 * Builds the progress window: centred lines in a read-only text area above a fixed-height gauge
 * and, when stoppable, a 中止 button whose only effect is a flag the caller polls. SetLines and
 * SetProgress each repaint and then process pending events with user input excluded, so the window
 * updates during a long loop without clicks or keys running other handlers. SetMaximum fixes the
 * scale that Scaled applies to every later position.
 */
#include "common/forms/Msg_WinBox.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vorb {

TMsgWindow::TMsgWindow(QWidget* parent, bool stoppable) : QDialog(parent) {
  setObjectName("MsgWindow");
  setWindowTitle("VorbFN");
  // Only a title bar is asked for, with no close button, so the window is not closed in the middle
  // of an operation.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(QFont("MS PGothic", 9));
  resize(300, 105);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  MsgBox = new QTextEdit(this);
  MsgBox->setObjectName("MsgBox");
  // Read only and out of the focus chain, but not disabled: the lines read
  // in the text colour.
  MsgBox->setReadOnly(true);
  MsgBox->setFocusPolicy(Qt::NoFocus);
  MsgBox->setTextInteractionFlags(Qt::NoTextInteraction);
  MsgBox->setFrameShape(QFrame::NoFrame);
  MsgBox->setAlignment(Qt::AlignCenter);
  MsgBox->setAccessibleName("MsgBox");
  lay->addWidget(MsgBox);
  Mater = new QProgressBar(this);
  Mater->setObjectName("Mater");
  Mater->setFixedHeight(15);
  Mater->setTextVisible(false);
  Mater->setRange(0, 100);
  Mater->setValue(0);
  Mater->setStyleSheet("QProgressBar::chunk { background: red; }");
  Mater->setAccessibleName("Mater");
  lay->addWidget(Mater);
  if (stoppable) {
    auto* stop = new QPushButton("中止", this);
    stop->setObjectName("btStop");
    connect(stop, &QPushButton::clicked, this, [this] { stopRequested_ = true; });
    lay->addWidget(stop);
  }
  if (auto* screen = QApplication::primaryScreen()) {
    QRect r = screen->availableGeometry();
    move(r.center() - rect().center());
  }
}

void TMsgWindow::SetLines(const std::vector<std::string>& lines) {
  MsgBox->clear();
  for (const auto& l : lines) {
    MsgBox->append(QString::fromStdString(l));
    // setAlignment acts on the current paragraph, so each appended line is centred in turn.
    MsgBox->setAlignment(Qt::AlignCenter);
  }
  repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The gauge works in int; large byte totals are scaled down.
int TMsgWindow::Scaled(int64_t v) const {
  // Example: a maximum of 5,000,000,000 gives a divisor of 5001 and a gauge range of 0 to 999,800;
  // maxima up to one billion are used as they are.
  int64_t div = maximum_ > 1000000000 ? maximum_ / 1000000 + 1 : 1;
  return static_cast<int>(v / div);
}

void TMsgWindow::SetMaximum(int64_t maximum) {
  // A zero or negative maximum becomes 1, so the gauge range is never empty.
  maximum_ = maximum > 0 ? maximum : 1;
  Mater->setRange(0, Scaled(maximum_));
}

void TMsgWindow::SetProgress(int64_t position) {
  // Positions beyond the maximum are clamped, so the gauge never passes its end.
  Mater->setValue(Scaled(std::min(position, maximum_)));
  Mater->repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vorb
