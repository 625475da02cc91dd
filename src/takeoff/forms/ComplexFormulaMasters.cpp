// The item panel's controls around the item grid: the tool strip (the memo,
// ﾏｽﾀ and the master set), the formula box, the unit and work-type lists of
// the unit and work-type columns, the master materials panel beside the
// plan (composite and single masters with their filters, highlight and
// taking, the layer end and the renaming of a material), the measuring
// stick's switch and the facility lines taken back out of a material.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Formula.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "finishes/FiniMasters.h"
#include "finishes/forms/FiniGrids.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/data/CfMasters.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfFormulaCheck.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfLayerSets.h"
#include "takeoff/items/CfMaterialPickers.h"
#include "takeoff/items/CfMeasureUnits.h"

namespace vorb {

namespace {

// Panel85 takes this width while ﾏｽﾀ is ticked. Otherwise CheckBox21Click narrows it to 1 and
// hides it, as BuildMasterControls also does at start.
constexpr int kMasterPanelWidth = 320;
// Shown when ものさし is ticked while the room name box Edit1 is empty; the tick is then taken back.
constexpr const char* kStickNeedsRoomMsg = "「ものさし」は特定部屋が指定されている時のみ利用できます。";
// Shown by BitBtn26Click when the row above the cursor row has an empty code cell.
constexpr const char* kLayerEndMsg = "ワンレイヤーのエンドマーク【↑】は個々の材料セット最下行にのみ設定できます！";

// Builds one of the two master grids: six columns, read only, with no selection and no focus. The
// highlight is not a Qt selection. It is drawn by the TMasterDelegate set on the grid, from
// MasterHiliteGrid and its rows. The keys that move it come through ItemGridMasterKey while the
// focus stays on the item grid.
QTableWidget* MasterGridOf(QWidget* parent, const char* name, const char* accessible) {
  auto* g = new QTableWidget(0, 6, parent);
  g->setObjectName(name);
  g->setAccessibleName(Q(accessible));
  // The panel's headings name the grids; the narrow panel keeps no column
  // heading.
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Column 0 is hidden but still filled by SetMasterRows and read back by MasterRowAt, so a taken
  // MasterRow carries all six columns.
  g->setColumnHidden(0, true);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::NoSelection);
  g->setFocusPolicy(Qt::NoFocus);
  // Tracking on the viewport makes mouse moves arrive with no button held; the hover highlight
  // needs them.
  g->setMouseTracking(true);
  g->viewport()->setMouseTracking(true);
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
  g->horizontalHeader()->setStretchLastSection(true);
  g->horizontalHeader()->setMinimumSectionSize(10);
  // Columns 1 to 4 get their widths from ShareColumns; column 5 takes the rest as the stretched
  // last section.
  ShareColumns(g, {{1, 9}, {2, 34}, {3, 30}, {4, 9}});
  return g;
}

// Replaces the whole content: the row count becomes rows.size(), so an empty vector leaves an
// empty grid. Each cell gets a new item, which the table then owns.
void SetMasterRows(QTableWidget* g, const std::vector<MasterRow>& rows) {
  g->clearContents();
  g->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 6; ++c)
      g->setItem(static_cast<int>(r), c, new QTableWidgetItem(Q(rows[r][static_cast<size_t>(c)])));
}

// The inverse of SetMasterRows for one row: the text of all six columns, the hidden column 0
// included.
MasterRow MasterRowAt(const QTableWidget* g, int r) {
  MasterRow m;
  for (int c = 0; c < 6; ++c) m[static_cast<size_t>(c)] = S(CellText(g, r, c));
  return m;
}

// The column-1 text of every row. StepCompositeRows and CompositeAround read it to find the band
// of rows that make up one composite material.
std::vector<std::string> Column1Of(const QTableWidget* g) {
  std::vector<std::string> out;
  for (int r = 0; r < g->rowCount(); ++r) out.push_back(S(CellText(g, r, 1)));
  return out;
}

// The first entry of the list equal to text becomes its selection; false
// when there is none.
bool SelectEqual(QListWidget* list, const QString& text) {
  // Linear scan with exact text equality. The first match wins, and with no match the list's
  // current row is left as it was.
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == text) {
      list->setCurrentRow(i);
      return true;
    }
  return false;
}

// Mouse moves and releases of a widget to the handlers (y in the widget).
void OnMouse(QWidget* w, std::function<void(int)> move, std::function<void()> release) {
  // Tracking is switched on here so that move handlers fire without a pressed button. A release
  // counts only for the left button. The hook returns false, so the widget still gets every event.
  w->setMouseTracking(true);
  new EventHook(w, [move = std::move(move), release = std::move(release)](QEvent* ev) {
    if (ev->type() == QEvent::MouseMove && move)
      move(static_cast<int>(static_cast<QMouseEvent*>(ev)->position().y()));
    if (ev->type() == QEvent::MouseButtonRelease && release &&
        static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton)
      release();
    return false;
  });
}

}  // namespace

// Uses widgets built before it: Panel25 with a vertical layout, StringGrid5, Panel2 holding
// ScrollBox1, and CheckBox67, CheckBox57, CheckBox66, PageControl2 and RadioGroup14. It must
// therefore run after they exist. The master lists are filled at the end, once all the controls
// and handlers are in place.
void TComplexFormula::BuildMasterControls() {
  // The tool strip over the item grid, with the formula box.
  Panel24 = new QWidget(Panel25);
  Panel24->setObjectName("Panel24");
  auto* strip = new QHBoxLayout(Panel24);
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(4);
  CheckBox21 = CfCheck("CheckBox21", "ﾏｽﾀ", Panel24);
  ComboBox3 = new QComboBox(Panel24);
  ComboBox3->setObjectName("ComboBox3");
  ComboBox3->setAccessibleName(Q("マスタセット"));
  // Stays disabled until ﾏｽﾀ is ticked; CheckBox21Click turns it on and off.
  ComboBox3->setEnabled(false);
  ComboBox3->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Edit11 = new QLineEdit(Panel24);
  Edit11->setObjectName("Edit11");
  Edit11->setAccessibleName(Q("式・Memo"));
  strip->addWidget(CheckBox21);
  strip->addWidget(ComboBox3);
  strip->addWidget(Edit11, 1);
  auto* v = qobject_cast<QVBoxLayout*>(Panel25->layout());
  v->insertWidget(0, Panel24);

  // The item grid with the unit and work-type lists beside it.
  const int at = v->indexOf(StringGrid5);
  v->removeWidget(StringGrid5);
  itemRow_ = new QHBoxLayout;
  itemRow_->setSpacing(2);
  itemRow_->addWidget(StringGrid5, 1);
  Panel46 = new QWidget(Panel25);
  Panel46->setObjectName("Panel46");
  Panel46->setFixedWidth(200);
  auto* lists = new QVBoxLayout(Panel46);
  lists->setContentsMargins(0, 0, 0, 0);
  lists->setSpacing(1);
  auto* Panel48 = new QLabel(Q("工事種類"), Panel46);
  Panel48->setObjectName("Panel48");
  Panel48->setAlignment(Qt::AlignCenter);
  lists->addWidget(Panel48);
  auto* pair = new QHBoxLayout;
  pair->setSpacing(1);
  ListBox8 = new QListWidget(Panel46);
  ListBox8->setObjectName("ListBox8");
  ListBox8->setAccessibleName(Q("単位"));
  ListBox9 = new QListWidget(Panel46);
  ListBox9->setObjectName("ListBox9");
  ListBox9->setAccessibleName(Q("工種"));
  // The unit list gets one part of the width and the work-type list two.
  pair->addWidget(ListBox8, 1);
  pair->addWidget(ListBox9, 2);
  lists->addLayout(pair, 1);
  itemRow_->addWidget(Panel46);
  v->insertLayout(at, itemRow_, 1);

  // The master panel beside the plan.
  Panel85 = new QWidget(Panel2);
  Panel85->setObjectName("Panel85");
  auto* m = new QVBoxLayout(Panel85);
  m->setContentsMargins(0, 0, 0, 0);
  m->setSpacing(1);
  auto* Panel103 = new QWidget(Panel85);
  Panel103->setObjectName("Panel103");
  auto* bar = new QVBoxLayout(Panel103);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(0);
  auto* bar1 = new QHBoxLayout;
  // Label33 holds the work-type filter. While it reads kAllWorkTypes, RefreshMaterialLists sets no
  // work-type filter. The minimum width leaves room for that text twice.
  Label33 = new QLabel(Q(kAllWorkTypes), Panel103);
  Label33->setObjectName("Label33");
  Label33->setMinimumWidth(Label33->fontMetrics().horizontalAdvance(Q("全工種全工種")));
  // Index 0 shows both master grids, 1 only the single one and 2 only the composite one.
  // SizeCompositePanel and RefreshMaterialLists both read it this way.
  RadioGroup15 = CfSideBySide("RadioGroup15", "", {Q("単複"), Q("単"), Q("複")}, Panel103);
  RadioGroup15->SetItemIndex(0);
  bar1->addWidget(Label33);
  bar1->addWidget(RadioGroup15);
  bar1->addStretch(1);
  auto* bar2 = new QHBoxLayout;
  CheckBox45 = CfCheck("CheckBox45", "頻", Panel103);
  CheckBox49 = CfCheck("CheckBox49", "全材", Panel103);
  // While 全材 is ticked, Label33 shows kAllWorkTypes. Unticking it empties the label, and clicking
  // a group in StringGrid3 unticks it.
  CheckBox49->setChecked(true);
  CheckBox69 = CfCheck("CheckBox69", "直", Panel103);
  // 直 sets both hint flags. When it is ticked they stay true, so one release takes a master. When
  // it is unticked, the hover clears the hint, so the first release only shows it.
  CheckBox69->setChecked(true);
  CheckBox69->setToolTip(Q("ﾁｪｯｸありはﾀﾞｲﾚｸﾄ設定、なしでﾜﾝｸｯｼｮﾝ設定"));
  CheckBox70 = CfCheck("CheckBox70", "S", Panel103);
  CheckBox70->setToolTip(Q("ﾁｪｯｸありでﾏｳｽ位置により自動ｽｸﾛｰﾙ"));
  for (QCheckBox* c : {CheckBox45, CheckBox49, CheckBox69, CheckBox70}) bar2->addWidget(c);
  bar2->addStretch(1);
  bar->addLayout(bar1);
  bar->addLayout(bar2);
  m->addWidget(Panel103);

  auto* body = new QHBoxLayout;
  body->setSpacing(1);
  StringGrid3 = new QTableWidget(0, 1, Panel85);
  StringGrid3->setObjectName("StringGrid3");
  StringGrid3->setAccessibleName(Q("工種グループ"));
  StringGrid3->horizontalHeader()->hide();
  StringGrid3->verticalHeader()->hide();
  StringGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid3->setFocusPolicy(Qt::NoFocus);
  StringGrid3->horizontalHeader()->setStretchLastSection(true);
  StringGrid3->verticalHeader()->setDefaultSectionSize(StringGrid3->fontMetrics().height() + 4);
  // Wide enough for the sample group name plus 8 pixels.
  StringGrid3->setFixedWidth(StringGrid3->fontMetrics().horizontalAdvance(Q("内装・塗装工事")) + 8);
  body->addWidget(StringGrid3);
  auto* grids = new QVBoxLayout;
  grids->setSpacing(1);
  // A part of the panel: its heading row over its grid.
  auto part = [this](const char* name, const char* heading, QLabel*& label, QVBoxLayout*& column) -> QHBoxLayout* {
    auto* p = new QWidget(Panel85);
    p->setObjectName(name);
    column = new QVBoxLayout(p);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* head = new QHBoxLayout;
    label = new QLabel(Q(heading), p);
    head->addWidget(label, 1);
    column->addLayout(head);
    return head;
  };
  QLabel *Panel89 = nullptr, *Panel104 = nullptr;
  QVBoxLayout *p97 = nullptr, *p98 = nullptr;
  QHBoxLayout* head97 = part("Panel97", "複合材料", Panel89, p97);
  // Kept as a member so that SizeCompositePanel can hide it.
  Panel97 = p97->parentWidget();
  Panel89->setObjectName("Panel89");
  CheckBox52 = CfCheck("CheckBox52", "*小部位表示", Panel97);
  CheckBox52->setChecked(true);
  head97->addWidget(CheckBox52);
  // The keys between the item grid and the master grids.
  Label34 = new QLabel(Q("[Ctrl]+[↑↓}=ﾏｽﾀKb"), Panel97);
  Label34->setObjectName("Label34");
  Label50 = new QLabel(Q("[Ctrl]+[←]=戻り"), Panel97);
  Label50->setObjectName("Label50");
  Label50->setEnabled(false);
  head97->addWidget(Label34);
  head97->addWidget(Label50);
  // The grid is found later through its member pointer. Its accessible name only labels it.
  sgrFukugou = MasterGridOf(Panel97, "sgrFukugou", "複合材料");
  sgrFukugou->setItemDelegate(new TMasterDelegate(
      [this](int row) {
        if (MasterHiliteGrid != 1 || row < MasterHiliteFirstRow || row > MasterHiliteLastRow) return 0;
        return compositeHint_ ? 2 : 1;
      },
      true, sgrFukugou));
  p97->addWidget(sgrFukugou, 1);
  grids->addWidget(Panel97, 1);
  QHBoxLayout* head98 = part("Panel98", "単一材料", Panel104, p98);
  // Panel98 stays local. SizeCompositePanel reaches it as StringGrid2->parentWidget(), so
  // StringGrid2 must remain its direct child.
  QWidget* Panel98 = p98->parentWidget();
  Panel104->setObjectName("Panel104");
  CheckBox48 = CfCheck("CheckBox48", "単一ﾚｲﾔｰ", Panel98);
  BitBtn26 = new QPushButton(Q("↑【Oneﾚｲﾔｰ完】"), Panel98);
  BitBtn26->setObjectName("BitBtn26");
  BitBtn26->setFocusPolicy(Qt::NoFocus);
  head98->addWidget(CheckBox48);
  head98->addWidget(BitBtn26);
  StringGrid2 = MasterGridOf(Panel98, "StringGrid2", "単一材料");
  StringGrid2->setItemDelegate(new TMasterDelegate(
      [this](int row) {
        // The single grid highlights one row only, MasterHiliteFirstRow, and only while
        // MasterHiliteGrid is 0.
        if (MasterHiliteGrid != 0 || row != MasterHiliteFirstRow) return 0;
        return singleHint_ ? 2 : 1;
      },
      false, StringGrid2));
  p98->addWidget(StringGrid2, 1);
  grids->addWidget(Panel98, 1);
  body->addLayout(grids, 1);
  m->addLayout(body, 1);

  // Renaming a material everywhere.
  CheckBox46 = CfCheck("CheckBox46", "名変更", Panel85);
  m->addWidget(CheckBox46);
  Panel94 = new QWidget(Panel85);
  Panel94->setObjectName("Panel94");
  auto* rename = new QVBoxLayout(Panel94);
  rename->setContentsMargins(2, 0, 2, 0);
  rename->setSpacing(1);
  // Adds one caption-and-box row to Panel94. The label is sized to the sample "L1", and the box
  // takes the rest of the row.
  auto boxRow = [this, rename](QLabel*& label, QLineEdit*& box, const char* labelName, const char* boxName,
                               const char* caption) {
    auto* row = new QHBoxLayout;
    label = new QLabel(Q(caption), Panel94);
    label->setObjectName(labelName);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(Q("L1")) + 4);
    box = new QLineEdit(Panel94);
    box->setObjectName(boxName);
    box->setAccessibleName(Q(caption));
    row->addWidget(label);
    row->addWidget(box, 1);
    rename->addLayout(row);
  };
  boxRow(Label31, Edit10, "Label31", "Edit10", "L1");
  boxRow(Label32, Edit22, "Label32", "Edit22", "L2");
  auto* go = new QHBoxLayout;
  CheckBox47 = CfCheck("CheckBox47", "入力済み呼称含む", Panel94);
  BitBtn25 = new QPushButton(Q("変換実行"), Panel94);
  BitBtn25->setObjectName("BitBtn25");
  go->addWidget(CheckBox47);
  go->addStretch(1);
  go->addWidget(BitBtn25);
  rename->addLayout(go);
  Panel94->setVisible(false);
  m->addWidget(Panel94);
  // The whole master panel starts hidden and one pixel wide; CheckBox21Click opens it.
  Panel85->setFixedWidth(1);
  Panel85->setVisible(false);
  // Beside the plan: the plan gives up the panel's width while it is shown.
  for (int i = 0; i < Panel2->layout()->count(); ++i)
    if (auto* centre = qobject_cast<QVBoxLayout*>(Panel2->layout()->itemAt(i)->layout())) {
      const int at = centre->indexOf(ScrollBox1);
      if (at < 0) continue;
      const int stretch = centre->stretch(at);
      centre->removeWidget(ScrollBox1);
      auto* planRow = new QHBoxLayout;
      planRow->setSpacing(2);
      planRow->addWidget(ScrollBox1, 1);
      planRow->addWidget(Panel85);
      centre->insertLayout(at, planRow, stretch);
      break;
    }

  // Handlers.
  connect(CheckBox21, &QCheckBox::clicked, this, [this] { CheckBox21Click(); });
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboBox3Change(); });
  // A change of 単複/単/複 re-shows the parts, sends the focus back to the item grid and refills the
  // grids that are shown.
  RadioGroup15->OnClick = [this](int) {
    SizeCompositePanel();
    ReturnToItemGrid();
    RefreshMaterialLists();
  };
  // CheckBox67 is built elsewhere; RefreshMaterialLists reads it as the tab-only filter.
  for (QCheckBox* c : {CheckBox45, CheckBox67}) connect(c, &QCheckBox::clicked, this, [this] { RefreshMaterialLists(); });
  connect(CheckBox49, &QCheckBox::clicked, this, [this](bool on) {
    Label33->setText(on ? Q(kAllWorkTypes) : QString());
    RefreshMaterialLists();
  });
  connect(CheckBox48, &QCheckBox::clicked, this, [this] {
    RefreshMaterialLists();
    ReturnToItemGrid();
  });
  connect(CheckBox52, &QCheckBox::clicked, this, [this] {
    RefreshMaterialLists();
    // e_.Grid.Tag holds column×1000+row, as its /1000 and %1000 reads show. For example, Tag 5012
    // is column 5, row 12. The focus goes back to the item grid unless the cursor is in the
    // formula column.
    if (e_.Grid.Tag / 1000 != kGridFormula) ReturnToItemGrid();
  });
  connect(CheckBox69, &QCheckBox::clicked, this, [this](bool on) {
    // Ticking or unticking 直 sets both hints at once and repaints both grids.
    singleHint_ = compositeHint_ = on;
    StringGrid2->viewport()->update();
    sgrFukugou->viewport()->update();
  });
  connect(StringGrid3, &QTableWidget::cellClicked, this, [this] { StringGrid3Click(); });
  // Hovering StringGrid3 moves its current cell; a click then applies that group as the filter.
  OnMouse(StringGrid3->viewport(), [this](int y) { StringGrid3MouseMove(y); }, nullptr);
  OnMouse(sgrFukugou->viewport(), [this](int y) { sgrFukugouMouseMove(y); }, [this] { sgrFukugouMouseUp(); });
  OnMouse(StringGrid2->viewport(), [this](int y) { StringGrid2MouseMove(y); }, [this] { StringGrid2MouseUp(); });
  // Leaving the grids over their headings or the layer button takes the highlight away.
  for (QWidget* w : std::initializer_list<QWidget*>{Panel89, Panel104, BitBtn26})
    OnMouse(w, [this](int) { ClearMasterHighlight(); }, nullptr);
  connect(CheckBox46, &QCheckBox::clicked, this, [this](bool on) {
    for (QLineEdit* e : {Edit10, Edit22}) e->clear();
    Panel94->setVisible(on);
  });
  for (QLineEdit* box : {Edit10, Edit22}) {
    // Edit10 passes 2 and Edit22 passes 3. CopyTextToFormulaEdit reads 2 as Edit10 and any other
    // value as Edit22.
    const int which = box == Edit10 ? 2 : 3;
    new EventHook(box, [this, which](QEvent* ev) {
      if (ev->type() == QEvent::MouseButtonRelease) {
        sgrFukugou->viewport()->update();
        CopyTextToFormulaEdit(which);
      } else if (ev->type() == QEvent::KeyRelease) {
        CopyTextToFormulaEdit(which);
      }
      return false;
    });
  }
  connect(BitBtn25, &QPushButton::clicked, this, [this] { BitBtn25Click(); });
  connect(BitBtn26, &QPushButton::clicked, this, [this] { BitBtn26Click(); });
  if (auto* named = findChild<QCheckBox*>("CheckBox58"))
    named->setToolTip(Q("編集中の部屋［雑］タブで入力済み材料を平面図に表示します。"));
  // After a key in the unit list, both lists are put back on the entries that match the cursor
  // row's unit and work-type cells.
  new EventHook(ListBox8, [this](QEvent* ev) {
    if (ev->type() == QEvent::KeyRelease) ListBox8KeyUp();
    return false;
  });
  auto workTypeClick = [this] {
    // Without ﾏｽﾀ ticked, a work-type click changes nothing here.
    if (!CheckBox21->isChecked()) return;
    RefreshMaterialLists();
    ReturnToItemGrid();
  };
  connect(ListBox9, &QListWidget::itemClicked, this, workTypeClick);
  OnMouse(Panel48, nullptr, workTypeClick);
  new EventHook(Edit11, [this](QEvent* ev) {
    if (ev->type() == QEvent::KeyRelease) Edit11KeyUp();
    // A click in Edit11 selects its text only while edit11Tag_ is 0.
    if (ev->type() == QEvent::MouseButtonRelease && edit11Tag_ == 0) FocusItemFormulaEdit();
    return false;
  });
  connect(CheckBox57, &QCheckBox::clicked, this, [this] { CheckBox57Click(); });
  connect(CheckBox66, &QCheckBox::clicked, this, [this] { ReturnToItemGrid(); });
  // The master lists show the masters of the part whose rows the grid shows.
  connect(PageControl2, &QTabBar::currentChanged, this, [this] {
    if (CheckBox21->isChecked()) RefreshMaterialLists();
  });
  // The cursor coming to the unit or work-type column shows the cell's
  // entry in its list (the first when the cell is empty); an empty cell of
  // a named row takes the list's entry.
  connect(StringGrid5, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    // itemSyncing_ keeps cursor moves made while the grid is synchronised from driving the lists.
    // When the cell's text is not in the list, its first entry is selected. FillUnitCellFromLists
    // then writes that entry into the cell only if the cell is empty and the row has a name.
    if (itemSyncing_ || row < 0 || (col != kGridUnit && col != kGridWork)) return;
    QListWidget* list = col == kGridUnit ? ListBox8 : ListBox9;
    if (!SelectEqual(list, Q(e_.Grid.Cell(col, row))) && list->count() > 0) list->setCurrentRow(0);
    FillUnitCellFromLists();
  });

  // Both fills come after the widgets exist, because they write into ComboBox3, ListBox8 and
  // ListBox9.
  FillMasterSetBox();
  FillMeasureUnitList();
}

void TComplexFormula::FillMasterSetBox() {
  ComboBox3->clear();
  for (const std::string& name : d_.MasterSetItems) ComboBox3->addItem(Q(name));
  // The box lists d_.MasterSetItems in order, and the selection comes from d_.MasterSetSelected.
  ComboBox3->setCurrentIndex(d_.MasterSetSelected);
}

// --- lists and the formula box ---------------------------------------------------------

void TComplexFormula::FillMeasureUnitList() {
  // e_.UnitList keeps the unit names alongside the list. Each list starts on its first entry, or
  // on no entry when it is empty.
  e_.UnitList = ListNames(d_.Schedule.Units);
  ListBox8->clear();
  for (const std::string& u : e_.UnitList) ListBox8->addItem(Q(u));
  ListBox9->clear();
  for (const std::string& w : ListNames(d_.Schedule.WorkTypes)) ListBox9->addItem(Q(w));
  ListBox8->setCurrentRow(ListBox8->count() > 0 ? 0 : -1);
  ListBox9->setCurrentRow(ListBox9->count() > 0 ? 0 : -1);
}

void TComplexFormula::FocusItemFormulaEdit() {
  // CheckBox21Click flips edit11Tag_ before calling this. If the tag was 0 before the click, it
  // arrives as 1, is reset to 0 and the focus returns to the item grid. If it was 1, it arrives as
  // 0 and Edit11 gets the focus with its text selected.
  if (edit11Tag_ == 1) {
    edit11Tag_ = 0;
    ReturnToItemGrid();
    return;
  }
  Edit11->selectAll();
  Edit11->setFocus();
}

void TComplexFormula::CopyTextToFormulaEdit(int which) {
  QLineEdit* from = which == 2 ? Edit10 : Edit22;
  Edit11->setText(from->text());
  // The red bold style marks text copied from a renaming box, and the tooltip shows its length in
  // characters. CheckBox21Click clears the style again.
  Edit11->setStyleSheet("QLineEdit { color: red; font-weight: bold; }");
  Edit11->setToolTip(QString::number(from->text().size()));
}

void TComplexFormula::Edit11KeyUp() {
  if (CheckBox21->isChecked()) RefreshMaterialLists();
}

void TComplexFormula::ListBox8KeyUp() {
  // The row comes from the grid's Tag, not from CurRow.
  const int r = e_.Grid.Tag % 1000;
  SelectEqual(ListBox8, Q(e_.Grid.Cell(kGridUnit, r)));
  SelectEqual(ListBox9, Q(e_.Grid.Cell(kGridWork, r)));
}

// The master grid the keys act on has its heading yellow.
void TComplexFormula::ShowMasterPickCues() {
  // The headings are found by object name, because Panel89 and Panel104 are locals of
  // BuildMasterControls. A missing heading is skipped.
  auto paint = [](const char* name, QWidget* in, const QColor& c) {
    auto* heading = in->findChild<QLabel*>(name);
    if (!heading) return;
    heading->setAutoFillBackground(true);
    QPalette p = heading->palette();
    p.setColor(QPalette::Window, c);
    heading->setPalette(p);
  };
  const QColor yellow(255, 255, 0);
  paint("Panel89", this, MasterPickMode == 2 ? yellow : QToolTip::palette().color(QPalette::ToolTipBase));
  paint("Panel104", this, MasterPickMode == 1 ? yellow : QColor(0xD2, 0xD2, 0xFF));
  // The Ctrl+↑↓ hint is enabled only when no master grid has the keys, and the Ctrl+← hint only
  // when one does.
  Label34->setEnabled(MasterPickMode == 0);
  Label50->setEnabled(MasterPickMode != 0);
}

// Returns true when the key is used up here. Ctrl+Left gives mode 0 (the item grid's lists),
// Ctrl+Down mode 1 (single grid) and Ctrl+Up mode 2 (composite grid). The Ctrl branch returns
// false even after changing the mode.
bool TComplexFormula::ItemGridMasterKey(int key, Qt::KeyboardModifiers mods) {
  CfGrid& g = e_.Grid;
  if (mods & Qt::ControlModifier) {
    if (key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Down) return false;
    MasterPickMode = key == Qt::Key_Left ? 0 : key == Qt::Key_Down ? 1 : 2;
    MasterHiliteGrid = MasterHiliteFirstRow = MasterHiliteLastRow = -1;
    // Mode 1 starts on row 0, or on nothing when the single grid is empty. Mode 2 asks
    // StepCompositeRows, starting from no band and going down, for the first band. When it finds
    // none, nothing is highlighted.
    if (MasterPickMode == 1 && StringGrid2->rowCount() > 0) {
      MasterHiliteGrid = 0;
      MasterHiliteFirstRow = MasterHiliteLastRow = 0;
    } else if (MasterPickMode == 2) {
      if (auto band = StepCompositeRows(Column1Of(sgrFukugou), -1, -1, true)) {
        MasterHiliteGrid = 1;
        MasterHiliteFirstRow = band->first;
        MasterHiliteLastRow = band->second;
      }
    }
    // Entering a mode resets both hints to the state of 直.
    singleHint_ = compositeHint_ = CheckBox69->isChecked();
    ShowMasterPickCues();
    StringGrid2->viewport()->update();
    sgrFukugou->viewport()->update();
    return false;
  }
  // Keypad arrows and Enter count as unmodified keys; any other modifier leaves the key alone.
  if (mods != Qt::NoModifier && mods != Qt::KeypadModifier) return false;
  const bool upDown = key == Qt::Key_Up || key == Qt::Key_Down;
  if (MasterPickMode != 0) {
    if (upDown && MasterPickMode == 1) {
      // Stepping starts from no row when the highlight is not in the single grid. A negative first
      // row from StepSingleRow clears the highlight.
      const int from = MasterHiliteGrid == 0 ? MasterHiliteFirstRow : -1;
      auto [first, last] = StepSingleRow(from, StringGrid2->rowCount(), key == Qt::Key_Down);
      MasterHiliteGrid = first >= 0 ? 0 : -1;
      MasterHiliteFirstRow = first;
      MasterHiliteLastRow = last;
      if (first >= 0) StringGrid2->scrollToItem(StringGrid2->item(first, 2));
      StringGrid2->viewport()->update();
      return true;
    }
    if (upDown) {
      const bool shown = MasterHiliteGrid == 1;
      if (auto band = StepCompositeRows(Column1Of(sgrFukugou), shown ? MasterHiliteFirstRow : -1,
                                        shown ? MasterHiliteLastRow : -1, key == Qt::Key_Down)) {
        MasterHiliteGrid = 1;
        MasterHiliteFirstRow = band->first;
        MasterHiliteLastRow = band->second;
        // Scrolling goes to the band's last row when moving down and to its first row when moving
        // up, so the leading edge of the band comes into view.
        sgrFukugou->scrollToItem(sgrFukugou->item(key == Qt::Key_Down ? band->second : band->first, 2));
      }
      sgrFukugou->viewport()->update();
      return true;
    }
    // Enter takes the highlighted master only while the cursor column is at most kGridWork and
    // e_.PasteMade is false.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && g.CurCol <= kGridWork && !e_.PasteMade) {
      MasterPickMode == 1 ? TakeSingleMaster() : TakeCompositeMaster();
      ShowItemGrid();
      return true;
    }
    return false;
  }
  if ((g.CurCol != kGridUnit && g.CurCol != kGridWork) || !upDown) return false;
  QListWidget* list = g.CurCol == kGridUnit ? ListBox8 : ListBox9;
  if (list->count() == 0) return false;
  // In mode 0 the arrows step the list of the cursor's column, clamped to its ends. For example,
  // no selection (-1) with Up gives -2, which clamps to 0; Down on the last entry stays on the
  // last. The new entry is written into the cell only when the cursor row exists.
  const int at = std::clamp(list->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0, list->count() - 1);
  list->setCurrentRow(at);
  if (g.CurRow < g.RowCount()) g.At(g.CurCol, g.CurRow) = S(list->item(at)->text());
  g.SaveTag();
  ReturnToItemGrid();
  return true;
}

// Fills only an empty unit or work-type cell of a row whose name is set and is not the layer mark.
// The list's current entry is used, or its first entry when nothing is selected.
void TComplexFormula::FillUnitCellFromLists() {
  CfGrid& g = e_.Grid;
  if (g.CurCol != kGridUnit && g.CurCol != kGridWork) return;
  if (g.CurRow < 0 || g.CurRow >= g.RowCount() || !g.At(g.CurCol, g.CurRow).empty()) return;
  const std::string& name = g.At(kGridName, g.CurRow);
  if (name.empty() || name == kLayerMark) return;
  QListWidget* list = g.CurCol == kGridUnit ? ListBox8 : ListBox9;
  if (list->count() == 0) return;
  if (list->currentRow() < 0) list->setCurrentRow(0);
  g.At(g.CurCol, g.CurRow) = S(list->currentItem()->text());
  ShowItemGrid();
}

bool TComplexFormula::PrepareItemPick() {
  // Returns false only in the misc part (Page2 4) with the cursor in the formula column, when the
  // first non-empty unit cell from the cursor row down is not a known measure unit. In that case
  // the height points are kept. In the misc part without any unit cell, they are still cleared.
  if (!e_.UnderlayShown) return true;
  constexpr int kMiscPart = 4;
  // The choice in RadioGroup14 is offered only in the misc part, and only while an underlay is
  // shown.
  RadioGroup14->setEnabled(e_.Page2 == kMiscPart);
  const CfGrid& g = e_.Grid;
  if (e_.Page2 != kMiscPart || g.Tag / 1000 != kGridFormula) return true;
  for (int r = g.Tag % 1000; r < g.RowCount(); ++r)
    if (!g.At(kGridUnit, r).empty()) {
      e_.PickUnitKind = RecognizeMeasureUnit(g.At(kGridUnit, r));
      if (e_.PickUnitKind == kMeasureUnknown) return false;
      break;
    }
  e_.HeightPoints.clear();
  e_.CurHeightPoint = -1;
  return true;
}

void TComplexFormula::ComboBox3Change() {
  // When ChangeMasterSet refuses the name, the box goes back to the set still selected in d_. On
  // success the box is refilled, the highlight dropped and the grids refilled from the new set.
  if (!ChangeMasterSet(d_, S(ComboBox3->currentText()))) {
    ComboBox3->setCurrentIndex(d_.MasterSetSelected);
    return;
  }
  FillMasterSetBox();
  ClearMasterHighlight();
  RefreshMaterialLists();
}

void TComplexFormula::CheckBox57Click() {
  // Ticking ものさし needs an open room name. When there is one, the stick's work entries and its
  // points are reset. Unticking drops the height points and repaints the plan. Either way the
  // focus returns to the item grid.
  if (CheckBox57->isChecked()) {
    if (roomUi_->Edit1->text().isEmpty()) {
      ShowMessage(kStickNeedsRoomMsg);
      CheckBox57->setChecked(false);
    } else {
      e_.WorkEntriesD.clear();
      e_.StickPointX = e_.StickPointY = 0;
      e_.LineStartX = e_.LineStartY = e_.LineEndX = e_.LineEndY = 0;
    }
  } else {
    e_.HeightPoints.clear();
    e_.CurHeightPoint = -1;
    PaintBox1->update();
  }
  ReturnToItemGrid();
}

// --- the master panel ---------------------------------------------------------------------

void TComplexFormula::CheckBox21Click() {
  edit11Tag_ = edit11Tag_ == 0 ? 1 : 0;
  Edit11->setStyleSheet(QString());
  FocusItemFormulaEdit();
  // Turning ﾏｽﾀ off disables the set box and hides the panel at width 1. Turning it on closes
  // renaming, opens the panel at kMasterPanelWidth, shows the parts chosen by RadioGroup15 and
  // fills them.
  if (!CheckBox21->isChecked()) {
    ComboBox3->setEnabled(false);
    Panel85->setFixedWidth(1);
    Panel85->setVisible(false);
    return;
  }
  ComboBox3->setEnabled(true);
  CheckBox46->setChecked(false);
  Panel94->setVisible(false);
  Panel85->setVisible(true);
  Panel85->setFixedWidth(kMasterPanelWidth);
  SizeCompositePanel();
  RefreshMaterialLists();
}

void TComplexFormula::SizeCompositePanel() {
  // Kind 1 hides the composite part and kind 2 hides the single part; kind 0 shows both.
  const int kind = RadioGroup15->ItemIndex();
  Panel97->setVisible(kind != 1);
  StringGrid2->parentWidget()->setVisible(kind != 2);
}

// The filter is built from the check boxes, the tabs and Label33. Kind 2 skips the single grid and
// its group list, and kind 1 skips the composite grid. The highlight is always reset, because its
// row numbers no longer refer to the refilled rows.
void TComplexFormula::RefreshMaterialLists() {
  MasterFilter f;
  f.tabOnly = CheckBox67->isChecked();
  f.tab = e_.Page1;
  if (Label33->text() != Q(kAllWorkTypes)) f.workType = S(Label33->text());
  f.byFrequency = CheckBox45->isChecked();
  f.showSmallParts = CheckBox52->isChecked();
  const int kind = RadioGroup15->ItemIndex();
  if (kind != 2) {
    const SingleMasterView view = FillSingleMasterGrid(d_, e_.Page2, f);
    StringGrid3->clearContents();
    StringGrid3->setRowCount(static_cast<int>(view.groupRows.size()));
    for (size_t r = 0; r < view.groupRows.size(); ++r)
      StringGrid3->setItem(static_cast<int>(r), 0, new QTableWidgetItem(Q(view.groupRows[r])));
    SetMasterRows(StringGrid2, view.rows);
  }
  if (kind != 1) SetMasterRows(sgrFukugou, FillMaterialList(d_, e_.Page2, f));
  MasterHiliteGrid = MasterHiliteFirstRow = MasterHiliteLastRow = -1;
}

void TComplexFormula::ClearMasterHighlight() {
  // Only the grid index is reset. The delegates test MasterHiliteGrid first, so the stale row
  // numbers draw nothing.
  if (MasterHiliteGrid == -1) return;
  MasterHiliteGrid = -1;
  StringGrid2->viewport()->update();
  sgrFukugou->viewport()->update();
}

void TComplexFormula::StringGrid3MouseMove(int y) {
  ClearMasterHighlight();
  const int r = StringGrid3->rowAt(y);
  if (r >= 0) StringGrid3->setCurrentCell(r, 0);
}

void TComplexFormula::StringGrid3Click() {
  // A click on an empty row does nothing. Otherwise the group becomes the work-type filter and 全材
  // is unticked.
  const QString text = CellText(StringGrid3, StringGrid3->currentRow(), 0);
  if (text.isEmpty()) return;
  CheckBox49->setChecked(false);
  Label33->setText(text);
  RefreshMaterialLists();
}

// With S ticked the grid scrolls so that the rows around the highlight
// stay in sight.
void TComplexFormula::ScrollToFollow(QTableWidget* g, int first, int last) {
  if (!CheckBox70->isChecked()) return;
  // rowAt(0) is -1 on an empty grid, so top becomes 0. The visible count is an estimate of at
  // least 1. For example, a 200-pixel viewport with 20-pixel rows gives 200/21 = 9. With top 10
  // and visible 9, a band ending on row 19 reaches 19, so the grid scrolls to row 20, capped at
  // the last row.
  const int top = std::max(g->rowAt(0), 0);
  const int visible = std::max(g->viewport()->height() / (g->verticalHeader()->defaultSectionSize() + 1), 1);
  if (first > 0 && first <= top) g->scrollToItem(g->item(first - 1, 2));
  if (last >= top + visible) g->scrollToItem(g->item(std::min(last + 1, g->rowCount() - 1), 2));
}

void TComplexFormula::sgrFukugouMouseMove(int y) {
  const int row = sgrFukugou->rowAt(y);
  if (row < 0) return;
  // Moving within the band already highlighted changes nothing; any other row highlights the band
  // CompositeAround finds around it.
  if (MasterHiliteGrid == 1 && row >= MasterHiliteFirstRow && row <= MasterHiliteLastRow) return;
  auto [first, last] = CompositeAround(Column1Of(sgrFukugou), row);
  MasterHiliteGrid = 1;
  MasterHiliteFirstRow = first;
  MasterHiliteLastRow = last;
  // Without 直, a new band drops the hint, so the next release only shows it.
  if (!CheckBox69->isChecked()) compositeHint_ = false;
  sgrFukugou->viewport()->update();
  // The single grid is repainted too, so that its old highlight disappears.
  StringGrid2->viewport()->update();
  ScrollToFollow(sgrFukugou, first, last);
}

void TComplexFormula::StringGrid2MouseMove(int y) {
  const int row = StringGrid2->rowAt(y);
  // The same row twice does nothing. A new row becomes the single highlight, which takes the
  // highlight away from the composite grid.
  if (row < 0 || (MasterHiliteGrid == 0 && MasterHiliteFirstRow == row)) return;
  MasterHiliteGrid = 0;
  MasterHiliteFirstRow = MasterHiliteLastRow = row;
  if (!CheckBox69->isChecked()) singleHint_ = false;
  StringGrid2->viewport()->update();
  sgrFukugou->viewport()->update();
  ScrollToFollow(StringGrid2, row, row);
}

void TComplexFormula::sgrFukugouMouseUp() {
  // The release may only show the hint (see TakeCompositeMaster); the focus returns to the item
  // grid either way.
  TakeCompositeMaster();
  ReturnToItemGrid();
}

void TComplexFormula::StringGrid2MouseUp() {
  TakeSingleMaster();
  ReturnToItemGrid();
}

// A master is taken while its grid shows the hint: without 直 the first
// take only shows it.
int TComplexFormula::TakeSingleMaster() {
  // Returns 0 without a change when no single row is highlighted or the row is out of range. It
  // also returns 0 when the call only turns the hint on. For example, with 直 unticked, the first
  // release shows the hint and the second inserts the row and hides it again. Otherwise it returns
  // InsertSingleMasterRow's count.
  if (MasterHiliteGrid != 0 || MasterHiliteFirstRow < 0 || MasterHiliteFirstRow >= StringGrid2->rowCount())
    return 0;
  if (!singleHint_) {
    singleHint_ = true;
    StringGrid2->viewport()->update();
    return 0;
  }
  // The rows go in at the grid's tagged row, not at wherever CurRow last was.
  e_.Grid.CurRow = e_.Grid.Tag % 1000;
  const int n = InsertSingleMasterRow(d_, e_, MasterRowAt(StringGrid2, MasterHiliteFirstRow), CheckBox48->isChecked(),
                                      false);
  ApplyFormulaEdit(e_);
  if (!CheckBox69->isChecked()) singleHint_ = false;
  StringGrid2->viewport()->update();
  return n;
}

int TComplexFormula::TakeCompositeMaster() {
  // The whole band must lie within the grid. Its rows are copied from first to last, in grid
  // order.
  if (MasterHiliteGrid != 1 || MasterHiliteFirstRow < 0 || MasterHiliteLastRow >= sgrFukugou->rowCount())
    return 0;
  if (!compositeHint_) {
    compositeHint_ = true;
    sgrFukugou->viewport()->update();
    return 0;
  }
  std::vector<MasterRow> rows;
  for (int r = MasterHiliteFirstRow; r <= MasterHiliteLastRow; ++r) rows.push_back(MasterRowAt(sgrFukugou, r));
  e_.Grid.CurRow = e_.Grid.Tag % 1000;
  const int n = InsertCompositeMasterRows(e_, rows, false);
  ApplyFormulaEdit(e_);
  if (!CheckBox69->isChecked()) compositeHint_ = false;
  sgrFukugou->viewport()->update();
  return n;
}

void TComplexFormula::BitBtn25Click() {
  std::string q = CheckBox47->isChecked()
                      ? "マスタ材料とこの物件で使用されている材料の名称+仕様を上記表現に全て置換します。"
                      : "この物件で使用されている材料は除き、マスタ材料の名称+仕様を上記表現に全て置換します。";
  q += "\r\nよろしいですか？";
  // The question defaults to No, and anything but Yes leaves all names as they are. 入力済み呼称含む
  // decides whether the names already used in this project are replaced too.
  if (UI().Ask(MsgKind::Confirmation, q, Buttons::YesNo, Answer::No, false) != Answer::Yes) return;
  // The grid's typing is kept before the rows are renamed.
  if (!StoreItemGrid(e_)) return;
  ReplaceMaterialNames(d_, e_, S(Edit10->text()), "", S(Edit22->text()), "", CheckBox47->isChecked());
  RefreshItemGrid();
  // The boxes are emptied only after a rename has run.
  for (QLineEdit* e : {Edit10, Edit22}) e->clear();
  RefreshMaterialLists();
}

void TComplexFormula::BitBtn26Click() {
  CfGrid& g = e_.Grid;
  const int r = g.Tag % 1000;
  // The end mark needs a cursor row below the first row and inside the grid. The row above it must
  // carry a code.
  if (r <= 0 || r >= g.RowCount()) return;
  if (g.At(kGridCode, r - 1).empty()) {
    ShowMessage(kLayerEndMsg);
    return;
  }
  // InsertItemGridRows is given the cursor at row r. Row r then takes the code of the row above
  // and the layer mark as its name, and the cursor moves to the name column.
  g.CurRow = r;
  InsertItemGridRows(g, 1);
  g.At(kGridCode, r) = g.At(kGridCode, r - 1);
  g.At(kGridName, r) = kLayerMark;
  g.CurCol = kGridName;
  g.SaveTag();
  GotoFormulaCellAfterMaster(e_, false);
  ApplyFormulaEdit(e_);
  ReturnToItemGrid();
}

// --- facility lines ---------------------------------------------------------------------------

bool TComplexFormula::RemovePickedFacilityLine() {
  // A room being edited (state above 1) with a facility line marked 1 has the grid's typing stored
  // first. When that fails, the function returns false and nothing is removed.
  const auto& lines = e_.Room.lines[CfRoomRecords::kFacilityLines];
  // The grid's typing goes into the room's rows before a row is looked up.
  if (e_.RoomEditState > 1 &&
      std::any_of(lines.begin(), lines.end(), [](const CfLineRec& l) { return l.I32(0) == 1; }) && !StoreItemGrid(e_))
    return false;
  bool marked = false;
  auto taken = TakeMarkedFacilityTerm(e_, marked);
  // When a marked line gives no term, the marked lines stay and false is returned.
  if (marked && !taken) return false;
  if (taken && taken->row >= 0) {
    // The terms left are plain numbers: checked and summed as any formula.
    UserIO* shown = SetUI(nullptr);
    std::optional<std::string> checked = CheckFormulaText(taken->formula, e_.Room.lines[CfRoomRecords::kLines], {});
    SetUI(shown);
    // The quantity stays 0 when the check fails, gives an empty text or leaves a formula with an
    // error.
    float q = 0;
    if (checked && !checked->empty()) {
      TFormula f;
      f.SetText(*checked);
      if (!f.HasError()) q = static_cast<float>(f.Value());
    }
    SetLayerQuantity(e_, taken->row, taken->formula, q);
    RefreshItemGrid();
  }
  // The marked lines are dropped after the term has been taken. The result is true whenever a term
  // was taken, even one with no row whose quantity was set.
  DropMarkedFacilityLines(e_);
  PaintBox1->update();
  return taken.has_value();
}

}  // namespace vorb
