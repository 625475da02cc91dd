// The progress window of long operations: centred message lines above a
// red gauge, caption "VorbFN". One window is created for one operation and
// freed after it.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QTextEdit;
class QProgressBar;
class QPushButton;

namespace vorb {

class TMsgWindow : public QDialog {
  Q_OBJECT
 public:
  explicit TMsgWindow(QWidget* parent = nullptr, bool stoppable = false);

  void SetLines(const std::vector<std::string>& lines);
  void SetMaximum(int64_t maximum);
  // Sets the gauge and repaints at once.
  void SetProgress(int64_t position);
  bool StopRequested() const { return stopRequested_; }

  QTextEdit* MsgBox = nullptr;
  QProgressBar* Mater = nullptr;

 private:
  int Scaled(int64_t v) const;
  int64_t maximum_ = 100;
  bool stopRequested_ = false;
};

}  // namespace vorb
