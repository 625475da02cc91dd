// TGridLine: the grid-line editor (通り芯（基準線）). The drawing of the grid
// with its rulers, the tool bar of modes, the span grid of the base lines
// and the small info panel that follows the pointer. The window owns the
// editor's data (model and work state) and calls the grid engine for every
// confirmed action; closing saves Grid.vrb and seeds the framing plans.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "framing/GridEdit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QFrame;

namespace vorb {

struct TSecondMenuData;
class TGridLine;

// A paint box of the editor: the drawing or one of the rulers. It hands its
// paint and mouse events to the window.
class TGridPaintBox : public QWidget {
  Q_OBJECT
 public:
  TGridPaintBox(TGridLine* owner, int kind, QWidget* parent);
  enum { kDrawing, kXRuler, kYRuler };

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  TGridLine* owner_;
  int kind_;
};

// The span grid: Enter goes to the span input, also from the cell editor.
class TGridSpanGrid : public QTableWidget {
  Q_OBJECT
 public:
  TGridSpanGrid(int rows, int columns, QWidget* parent);
  std::function<void()> onEnter;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

class TGridLine : public QDialog {
  Q_OBJECT
  friend class TGridPaintBox;

 public:
  // workFolder: the project's work folder (Grid.vrb and the framing plans);
  // gridColor: the panel colour of the colour settings (0x00BBGGRR).
  TGridLine(const std::filesystem::path& workFolder, int32_t gridColor, QWidget* parent = nullptr);
  TGridLine(const TSecondMenuData& menu, QWidget* parent = nullptr);

  // The editor's data: the grid model and the work state.
  GridLineData Data;

  int32_t EditMode() const { return Data.EditMode; }
  // The drawing, for tests and the rulers.
  QWidget* DrawingBox() const { return pbGrid; }
  QScrollArea* DrawingScroll() const { return sbxPBbase; }
  // The duplicate-point report of the zero-width button.
  void btcheckgClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void reject() override;

 private:
  void BuildUi();
  QPushButton* ModeButton(int index, const char* caption);
  QLineEdit* AddBox(QWidget* panel, const char* name, const char* label, int y);
  void DisplayColorSet(int32_t bgr);

  // Modes.
  void EnterMode(int32_t mode);
  void ResetMode();
  void ResetEdit();
  void HighlightModeButton();
  void BitBtn13Click();
  void bbAddOnLineClick();

  // Span grid.
  void ShowSpanGrid();
  void HideSpanGrid();
  void BlankSpanGrid();
  void SpanEnter();
  bool SpanCells(int row, int count, std::vector<double>& cells);
  void UpdateLengthLabels();
  void FitSpanColumns();

  // Info panel.
  void PlaceInfoPanel();
  void HideInfoPanel();
  bool BoxValue(QLineEdit* box, double& value);
  bool BoxKey(QLineEdit* box, int key);

  // Drawing.
  void pbGridPaint(QPainter& p, const QRect& area);
  void pbStreetXPaint(QPainter& p);
  void pbStreetYPaint(QPainter& p);
  void pbGridMouseDown(const QPoint& pos, Qt::MouseButton button);
  void pbGridMouseMove(const QPoint& pos);
  void pbGridMouseUp(const QPoint& pos);
  void Invalidate();
  void AlignRulers();
  void FillView();
  void ResizeDrawing(int w, int h);
  void ZoomToRect();
  void AutoScroll();
  QPoint PointerInView() const;

  std::filesystem::path workFolder_;
  int32_t gridColor_;

  // Widgets, named as published.
  QWidget* Panel2 = nullptr;
  std::array<QPushButton*, 14> BitBtn{};
  QLabel* lblXspn = nullptr;
  QLabel* lblYspn = nullptr;
  QLabel* Panel7 = nullptr;
  QScrollArea* sbxPBbase = nullptr;
  QScrollArea* sbxStreetX = nullptr;
  QScrollArea* sbxStreetY = nullptr;
  TGridPaintBox* pbGrid = nullptr;
  TGridPaintBox* pbStreetX = nullptr;
  TGridPaintBox* pbStreetY = nullptr;
  TGridSpanGrid* sgrSpan = nullptr;
  QFrame* pnInfo = nullptr;
  QLabel* lbInfo = nullptr;
  QFrame* pnInfoXingMove = nullptr;
  QFrame* pnInfoXY = nullptr;
  QFrame* pnInfoAddOnLine = nullptr;
  QFrame* pnInfoR = nullptr;
  QFrame* pnInfoStreetName = nullptr;
  QFrame* pnInfoMsg = nullptr;
  QLabel* pnInfoMsg1 = nullptr;
  QLabel* pnInfoMsg2 = nullptr;
  QLineEdit* edXingMoveX = nullptr;
  QLineEdit* edXingMoveY = nullptr;
  QLineEdit* edLocalX = nullptr;
  QLineEdit* edLocalY = nullptr;
  QLineEdit* edLocalXY = nullptr;
  QLineEdit* edLocalR = nullptr;
  QLineEdit* edStreetName = nullptr;
  QPushButton* bbAddOnLine = nullptr;
  QLineEdit* edDummy = nullptr;
  QPushButton* btcheckg = nullptr;

  // Pointer and dragging.
  bool dragging_ = false;
  bool rightButton_ = false;
  bool zoomBand_ = false;
  QPoint dragStart_, dragEnd_;
  QPoint pointer_;  // in drawing coordinates
  QPoint rubberFrom_;
  QTimer scrollTimer_;
  bool zoomed_ = false;
  bool closing_ = false;
  int rulerOffsetX_ = 0, rulerOffsetY_ = 0;

  // The plain drawing of the visible part, kept while the model and the
  // states do not change (the overlays are painted over it).
  QImage background_;
  QRect backgroundArea_;
  QSize backgroundSize_;
  uint64_t generation_ = 1, backgroundGeneration_ = 0;
};

}  // namespace vorb
