// The span bar under the section view of the thickening mode (Panel30):
// a ten-cell ruler (StringGrid3) with its marker (Panel36), the three
// length labels of the span being measured (Panel33, Panel34, Panel35) in
// the unit of ComboBox2, the start and end boxes (Edit2 始点, Edit3 終点)
// and the buttons UnDo and OK.
#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vorb {

class SpanBar : public QWidget {
 public:
  explicit SpanBar(QWidget* parent = nullptr);

  // ShowSpanBar: the bar opens 45 high with its ruler and emptied labels.
  void ShowBar();
  // HideSpanBar.
  void HideBar();
  // The section step box alone, one row high (the openings mode, whose
  // fittings follow the pointer in its steps).
  void ShowStepOnly();
  // The labels for a span length (m) in the chosen unit.
  void UpdateLabels(double length);
  // The marker over ruler cell n.
  void MoveMarker(int n);
  // The ruler cell under an x of the ruler.
  int CellAt(int x) const;

  QTableWidget* Ruler() const { return ruler_; }
  QLabel* Marker() const { return marker_; }
  QLabel* Label(int i) const { return labels_[i]; }
  QLineEdit* StartBox() const { return start_; }
  QLineEdit* EndBox() const { return end_; }
  QComboBox* Unit() const { return unit_; }
  QPushButton* UndoButton() const { return undo_; }
  QPushButton* OkButton() const { return ok_; }
  // The row of the three labels the pointer last passed over (0..2): it is
  // green, the other two white.
  int RulerRow() const { return rulerRow_; }
  void ChooseRow(int row);
  // A section line picked: GD (a thickening line) or RL (a line of a wall
  // part) turns red, the other takes `other`.
  void MarkPickedLine(bool thickeningLine, const QColor& other);
  // The marker released: the ruler cell under its middle.
  std::function<void(int cell)> OnMarkerReleased;
  // The span-measuring state: cleared when the bar opens.
  bool Measuring = false;
  int RulerState = 0;

 protected:
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int ColumnWidth() const;
  void Place();

  QWidget* rulerPanel_ = nullptr;  // Panel32
  QTableWidget* ruler_ = nullptr;  // StringGrid3
  QLabel* marker_ = nullptr;       // Panel36
  QLabel* grid_ = nullptr;         // Panel37
  QLabel* frame_ = nullptr;        // Panel38
  QLabel* labels_[3]{};    // Panel33, Panel34, Panel35
  QLabel* startLabel_ = nullptr;   // Label1
  QLabel* endLabel_ = nullptr;     // Label2
  QLineEdit* start_ = nullptr;     // Edit2
  QLineEdit* end_ = nullptr;       // Edit3
  QPushButton* undo_ = nullptr;    // Button6
  QPushButton* ok_ = nullptr;      // Button7
  QComboBox* unit_ = nullptr;      // ComboBox2
  int markerCell_ = 0;
  int rulerRow_ = 1;
  bool spanShown_ = true;
};

}  // namespace vorb
