// What the take-off window shows around the plan and the item grid: 平面
// folds the plan's panel away, 全体/個別 switches the measure strip between
// the open room's measures and the chosen wall's, the room frame panel asks
// for the frame of a room taken over an underlay, Enter in the line input
// may take the real length of the room's first line, the progress bar over
// the tabs, the overview grid 一覧 beside the item grid, the insulation
// fold-back controls of a part tab and 計算条件設定終了.
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"
#include "shell/Global.h"
#include "takeoff/data/CfCondition.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfRoomFrame.h"
#include "takeoff/location/CfUnderlayScale.h"

namespace vorb {

namespace {

// A strip of its own for the widgets, put where the first of them stood.
QWidget* GatherIntoStrip(QWidget* host, const char* name, const std::vector<QWidget*>& widgets) {
  QBoxLayout* row = BoxLayoutHolding(host, widgets.front());
  auto* strip = new QWidget(host);
  strip->setObjectName(name);
  // Two rows, so that the measures' captions, which carry the open room's
  // values, leave the window its width.
  auto* lay = new QGridLayout(strip);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setHorizontalSpacing(6);
  lay->setVerticalSpacing(0);
  const int at = row ? row->indexOf(widgets.front()) : -1;
  const int perRow = static_cast<int>(widgets.size() + 1) / 2;
  for (size_t i = 0; i < widgets.size(); ++i) {
    QWidget* w = widgets[i];
    if (QBoxLayout* from = BoxLayoutHolding(host, w)) from->removeWidget(w);
    lay->addWidget(w, static_cast<int>(i) / perRow, static_cast<int>(i) % perRow, Qt::AlignLeft);
  }
  if (row) row->insertWidget(at, strip);
  return strip;
}

// The colours of the room frame panel: red with white text while the frame
// is asked for, pale blue (0x00F8E4D8) with blue text while it is shown.
QString FramePanelStyle(bool asking) {
  const QString back = FromWinColor(asking ? 0x000000FF : 0x00F8E4D8).name();
  const QString text = FromWinColor(asking ? 0x00FFFFFF : 0x00FF0000).name();
  return QString("QLabel#Panel74 { background: %1; color: %2; padding: 1px 4px; }").arg(back, text);
}

}  // namespace

void TComplexFormula::BuildViewsControls() {
  RoomUi& u = *roomUi_;

  // 平面 among the plan's display switches; the plan gets a panel of its
  // own, which the switch folds down to a strip. The panel goes first
  // among its siblings, so that assistive technology meets the plan before
  // the switch named like it.
  CheckBox1 = CfCheck("CheckBox1", "平面", PlanOptions);
  CheckBox1->setChecked(true);
  // It takes the free end of the first row of switches (the rows hold
  // eight each).
  if (auto* grid = PlanOptions->findChild<QGridLayout*>()) {
    int last = 0;
    for (int i = 0; i < grid->count(); ++i) {
      int r = 0, c = 0, rs = 0, cs = 0;
      grid->getItemPosition(i, &r, &c, &rs, &cs);
      if (r == 0) last = std::max(last, c + cs);
    }
    grid->addWidget(CheckBox1, 0, last, Qt::AlignLeft);
  }
  QWidget* plansHome = ScrollBox1->parentWidget();
  Panel8 = new QWidget(plansHome);
  Panel8->setObjectName("Panel8");
  if (auto* split = qobject_cast<QSplitter*>(plansHome))
    split->replaceWidget(split->indexOf(ScrollBox1), Panel8);
  else if (plansHome && plansHome->layout())
    delete plansHome->layout()->replaceWidget(ScrollBox1, Panel8);
  auto* planLay = new QVBoxLayout(Panel8);
  planLay->setContentsMargins(0, 0, 0, 0);
  planLay->addWidget(ScrollBox1);
  Panel8->lower();
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });

  // The measure strip: the open room's measures (全体) or the chosen
  // wall's (個別), one at a time.
  Panel19 = GatherIntoStrip(HeaderPanel, "Panel19", {u.CheckBox3, u.CheckBox2, u.CheckBox8, u.CheckBox5, u.CheckBox9, u.CheckBox10});
  Panel127 = GatherIntoStrip(HeaderPanel, "Panel127", {u.Label5, u.Label11, u.Label8, u.Label12, u.Label13, u.Label48});
  if (QBoxLayout* row = BoxLayoutHolding(HeaderPanel, Panel19)) {
    if (QBoxLayout* own = BoxLayoutHolding(HeaderPanel, Panel127)) own->removeWidget(Panel127);
    row->insertWidget(row->indexOf(Panel19) + 1, Panel127);
  }
  // The choice itself stands in the row of 再計算, which has room to spare.
  RadioGroup25 = CfSideBySide("RadioGroup25", "", {Q("全体"), Q("個別")}, HeaderPanel);
  if (QBoxLayout* row = BoxLayoutHolding(HeaderPanel, CheckBox96)) row->insertWidget(row->indexOf(CheckBox96) + 1, RadioGroup25);
  RadioGroup25->SetItemIndex(0);
  RadioGroup25->OnClick = [this](int item) { RadioGroup25Click(item); };
  RadioGroup25Click(0);

  // The room frame panel after the measure choice (known by the frame it
  // shows).
  Panel74 = new QLabel(HeaderPanel);
  Panel74->setObjectName("Panel74");
  Panel74->hide();
  if (QBoxLayout* row = BoxLayoutHolding(HeaderPanel, CheckBox96)) row->insertWidget(row->indexOf(RadioGroup25) + 1, Panel74);

  // 計算条件設定終了 under the calculation conditions.
  BitBtn28 = CfButton("BitBtn28", "計算条件設定終了", CalcConditionPanel);
  if (auto* grid = qobject_cast<QGridLayout*>(CalcConditionPanel->layout()))
    grid->addWidget(BitBtn28, grid->rowCount(), 0, 1, 3);
  connect(BitBtn28, &QPushButton::clicked, this, [this] { BitBtn28Click(); });

  // 一覧 in the item panel's tool strip; the overview beside the item grid.
  CheckBox19 = CfCheck("CheckBox19", "一覧", Panel24);
  if (auto* strip = qobject_cast<QHBoxLayout*>(Panel24->layout()))
    strip->insertWidget(strip->indexOf(CheckBox21) + 1, CheckBox19);
  Panel4 = new QWidget(Panel25);
  Panel4->setObjectName("Panel4");
  auto* overview = new QVBoxLayout(Panel4);
  overview->setContentsMargins(0, 0, 0, 0);
  StringGrid7 = new QTableWidget(0, 6, Panel4);
  StringGrid7->setObjectName("StringGrid7");
  StringGrid7->setAccessibleName(Q("一覧"));
  StringGrid7->horizontalHeader()->hide();
  StringGrid7->verticalHeader()->hide();
  StringGrid7->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid7->horizontalHeader()->setMinimumSectionSize(0);
  overview->addWidget(StringGrid7);
  itemRow_->insertWidget(itemRow_->indexOf(StringGrid5) + 1, Panel4);
  Panel4->hide();
  connect(CheckBox19, &QCheckBox::clicked, this, [this] { CheckBox19Click(); });
  // A click in the overview hands the typing back to the formula box.
  connect(StringGrid7, &QTableWidget::cellClicked, this, [this](int row, int) {
    StringGrid7->setCurrentCell(row, 0);
    Edit11->setFocus();
  });

  // 1次壁 and 2次壁 beside the fold-back's width.
  if (auto* p111 = findChild<QWidget*>("Panel111")) {
    CheckBox54 = CfCheck("CheckBox54", "1次壁", p111);
    CheckBox60 = CfCheck("CheckBox60", "2次壁", p111);
    // As every part tab sets them: the primary walls, not the secondary.
    CheckBox54->setChecked(true);
    e_.SecondaryWalls = false;
    auto* walls = new QHBoxLayout;
    walls->addWidget(CheckBox54);
    walls->addWidget(CheckBox60);
    walls->addStretch(1);
    if (auto* col = qobject_cast<QBoxLayout*>(p111->layout())) col->insertLayout(col->count() - 1, walls);
    connect(CheckBox60, &QCheckBox::toggled, this, [this](bool on) { e_.SecondaryWalls = on; });
  }
}

// ---- 平面 and 全体/個別 ----

void TComplexFormula::CheckBox1Click() {
  // Folded, the plan keeps a strip of its scroll box.
  Panel8->setFixedHeight(CheckBox1->isChecked() ? std::max(24, Panel2->height() / 2) : 24);
}

void TComplexFormula::RadioGroup25Click(int item) {
  Panel19->setVisible(item == 0);
  Panel127->setVisible(item == 1);
}

// ---- 計算条件設定終了 ----

void TComplexFormula::BitBtn28Click() {
  // The boxes' texts are taken as if Enter had been pressed in each; a box
  // that holds no number stops the save with its message.
  const std::pair<QLineEdit*, std::string*> boxes[] = {{Edit20, &d_.Condition.CurtainPlus},
                                                       {Edit26, &d_.Condition.BeamMin}};
  for (const auto& [box, stored] : boxes) {
    double value = 0;
    if (!TryTextToReal(S(box->text().trimmed()), value)) {
      ConditionEntered(box, *stored);
      return;
    }
    *stored = S(box->text().trimmed());
  }
  try {
    SaveACCondition(d_);
  } catch (const FileError& err) {
    ShowError(err.what());
    return;
  }
  CheckBox53->setChecked(false);
}

// ---- The overview grid 一覧 ----

void TComplexFormula::CheckBox19Click() {
  const bool on = CheckBox19->isChecked();
  e_.ShowOverview = on;
  Panel4->setVisible(on);
  FillItemOverviewGrid(e_);
  ShowOverviewGrid();
  ReturnToItemGrid();
}

void TComplexFormula::LayoutOverviewGrid() {
  StringGrid7->verticalHeader()->setMinimumSectionSize(0);
  StringGrid7->verticalHeader()->setDefaultSectionSize(14);
  for (int c : {0, 4, 5}) StringGrid7->setColumnHidden(c, true);
  // Name 30 and specification 50 hundredths of the panel, the quantity the
  // rest; a column whose texts need more is widened, and the panel with it,
  // so that no name or quantity is cut.
  const int w = 250 / 100;
  std::array<int, 4> widths{0, 30 * w, 50 * w, 250 - 80 * w - 10};
  const QFontMetrics fm(StringGrid7->font());
  for (int r = 0; r < StringGrid7->rowCount(); ++r)
    for (int c = 1; c <= 3; ++c)
      if (const QTableWidgetItem* cell = StringGrid7->item(r, c))
        widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], fm.horizontalAdvance(cell->text()) + 8);
  for (int c = 1; c <= 3; ++c) StringGrid7->setColumnWidth(c, widths[static_cast<size_t>(c)]);
  const int needed = widths[1] + widths[2] + widths[3] + 10 + StringGrid7->verticalScrollBar()->sizeHint().width();
  Panel4->setFixedWidth(std::max(250, needed));
  if (StringGrid7->rowCount() > 0) StringGrid7->setCurrentCell(0, 0);
}

void TComplexFormula::ShowOverviewGrid() {
  if (!StringGrid7 || !e_.ShowOverview) return;
  const CfGrid& o = e_.Overview;
  StringGrid7->setRowCount(o.RowCount());
  for (int r = 0; r < o.RowCount(); ++r)
    for (int c = 0; c < 6; ++c) {
      auto* cell = StringGrid7->item(r, c);
      if (!cell) StringGrid7->setItem(r, c, cell = new QTableWidgetItem);
      cell->setText(Q(o.At(c, r)));
    }
  LayoutOverviewGrid();
}

// ---- The fold-back controls ----

void TComplexFormula::SetFoldBackControls(bool enabled) {
  if (!CheckBox54) return;
  for (const char* name : {"Label46", "Label47"})
    if (auto* l = findChild<QLabel*>(name)) l->setEnabled(enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup19, Label48, Edit31, CheckBox54, CheckBox60, BitBtn33})
    w->setEnabled(enabled);
  CheckBox54->setChecked(enabled);
  CheckBox60->setChecked(false);
  if (enabled) {
    Edit31->clear();
    const auto& walls = e_.Room.lines[CfRoomRecords::kHMWall];
    const auto& ceilings = e_.Room.lines[CfRoomRecords::kHMCeiling];
    if (e_.Page2 == 2) {
      // The area above the waist walls, as 壁上面積 shows it.
      const QString caption = roomUi_->CheckBox10->text();
      const int eq = caption.indexOf('=');
      Label48->setText(walls.empty() || eq < 0 ? Q("0.00m2") : caption.mid(eq + 1) + "m2");
    } else if (e_.Page2 == 3) {
      RadioGroup19->SetItemIndex(2);
      e_.FoldBackPart = 2;
      if (ceilings.empty()) {
        Label48->setText(Q("0.00m2"));
      } else {
        // A first line marked above 9000 stands for the whole frame.
        const CfLineRec& first = ceilings.front();
        const float own = first.F32(64);
        float area = 0;
        if (first.FoldBackWidth() > 9000) {
          Edit31->setText("A");
          area = own;
        } else {
          area = e_.Room.room.F32(176) - own;
        }
        Label48->setText(Q(FormatUp2(area) + "m2"));
      }
    } else {
      Label48->clear();
    }
  }
  PaintBox1->update();
}

// ---- The room frame panel and the typed line's gate ----

void TComplexFormula::ShowRoomFramePanel() {
  const CfRoomFramePanel state = e_.RoomFramePanel;
  Panel74->setVisible(state != CfRoomFramePanel::Hidden && !e_.RoomFrameCaption.empty());
  Panel74->setStyleSheet(FramePanelStyle(state == CfRoomFramePanel::Asking));
  Panel74->setText(Q(e_.RoomFrameCaption));
}

void TComplexFormula::RoomFrameAfterTake() {
  MarkRoomFrameOnTake(e_, UnderlayChosen());
  ShowRoomFramePanel();
}

void TComplexFormula::RoomFrameAfterRegister() {
  AskRoomFrameAfterRegister(e_, UnderlayChosen());
  ShowRoomFramePanel();
}

void TComplexFormula::HideRoomFramePanel() {
  e_.RoomFramePanel = CfRoomFramePanel::Hidden;
  e_.RoomFrameCaption.clear();
  ShowRoomFramePanel();
}

bool TComplexFormula::TypedLineGateTaken() {
  QLineEdit* edit = roomUi_->Edit4;
  switch (GateTypedRoomLine(e_, UnderlayChosen(), e_.UnderlayShown)) {
    case TypedLineGate::AddLine:
      return false;
    case TypedLineGate::ScaleFirstLine:
      ScaleFromFirstRoomLine();
      return true;
    case TypedLineGate::Done:
      break;
  }
  edit->setText(Q(e_.LineInput));
  if (e_.UnderlayShown) edit->setFocus();
  ShowRoomFramePanel();
  PaintBox1->update();
  return true;
}

void TComplexFormula::ScaleFromFirstRoomLine() {
  QLineEdit* edit = roomUi_->Edit4;
  auto& lines = e_.Room.lines[CfRoomRecords::kLines];
  CfPlanView& v = PaintBox1->View();
  // The room's lines in plan pixels at the scale they were drawn with.
  std::vector<std::array<int32_t, 4>> pixels;
  for (const CfLineRec& l : lines) {
    const QPoint a = PixelOfPlan({l.X1(), l.Y1()}), b = PixelOfPlan({l.X2(), l.Y2()});
    pixels.push_back({a.x(), a.y(), b.x(), b.y()});
  }
  const std::optional<float> scale =
      ScaleOfFirstRoomLine(pixels.empty() ? std::array<int32_t, 4>{} : pixels[0], S(edit->text()), v.WholeImage,
                           v.BitmapWidth, v.ImageWidth);
  if (!scale) {
    MakeReady(edit);
    return;
  }
  v.UnderlayBaseScale = v.UnderlayScale = e_.UnderlayScale = *scale;
  // A registered underlay keeps the scale it was measured again with.
  StoreUnderlayScale(d_, e_, e_.UnderlayName, *scale);
  // The outline stays on the picture: its pixels read at the new scale.
  for (size_t k = 0; k < lines.size(); ++k) {
    const GeoPoint a = PlanPointAt(pixels[k][0], pixels[k][1]), b = PlanPointAt(pixels[k][2], pixels[k][3]);
    lines[k].SetEnds(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y));
  }
  lines[0].SetI32(0, 0);
  e_.LineStartX = lines[0].X2();
  e_.LineStartY = lines[0].Y2();
  if (!(Edit31 && Edit31->hasFocus())) {
    e_.ScaleCaption = "X*Y";
    if (auto* label4 = findChild<QLabel*>("Label4")) label4->setText(Q(e_.ScaleCaption));
    MakeReady(edit);
  }
  e_.HeaderEditField = 4;
  PaintBox1->update();
}

// ---- The progress bar over the tabs ----

void TComplexFormula::RecalcRoomsProgressLayout(int max) {
  ProgressBar2->setGeometry(PageControl1->x() + 400, PageControl1->y() + 4, std::max(100, PageControl1->width() - 500),
                            PageControl1->height() - 4);
  ProgressBar2->setRange(0, max);
  ProgressBar2->setValue(0);
  ProgressBar2->show();
  ProgressBar2->raise();
}

void TComplexFormula::EndProgress() {
  ProgressBar2->setValue(0);
  ProgressBar2->hide();
}

}  // namespace vorb
