// The item grid of the part tabs: StringGrid5 shows the editor's grid model
// (CfEditor::Grid) of the active part; keys, clicks and the part tabs call
// the item engine, and the grid is shown again from the model afterwards.
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/Formula.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "shell/Global.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfFormulaCheck.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfLayerSets.h"
#include "takeoff/items/CfMeasureUnits.h"
#include "takeoff/items/CfPasteBoard.h"
#include "takeoff/location/CfCoreLineSets.h"
#include "takeoff/quantities/CfKeptRows.h"
#include "takeoff/quantities/CfRecalc.h"

namespace vorb {

namespace {

// Shown by ItemGridEnter when a typed formula evaluates to exactly zero.
constexpr const char* kZeroFormulaMsg = "計算式の記入がおかしいか、最終結果が0.00(ゼロ)になっています。";
// Indexed by Page2 0 to 4, the same tabs F1 to F5 select. Index 4 is the 雑 part that
// ClearHandMadeRows words differently.
constexpr const char* kPartNames[] = {"【床】", "【巾木】", "【壁】", "【天井】", "【雑】"};
// The hidden column the cursor parks in while a paste preview is being inserted.
constexpr int kPreviewCol = 11;

// Colours are packed blue-green-red from the high byte down. For example, 0x0000FF gives pure red
// and 0x00FFFF gives yellow.
QColor WinColor(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

// Draws the cells over their bands and hands the keys of the cell editor to
// the window before the editor acts on them.
class ItemGridDelegate : public QStyledItemDelegate {
 public:
  // Keeps the window to read its editor state e_ and paste board d_ while painting and routing
  // keys.
  ItemGridDelegate(TComplexFormula* w, QObject* parent) : QStyledItemDelegate(parent), w_(w) {}

  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
  // Formulas and line ranges are typed in direct (latin) input, the other
  // cells through the Japanese input method.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, opt, index);
    if (editor && (index.column() == kGridFormula || index.column() == kGridRange))
      editor->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    return editor;
  }

 protected:
  // Keys the window takes, and a Left at the start or a Right at the end of unselected text, first
  // commit and close the editor. Then they go to ItemGridKey and are not passed to the editor.
  // Arrows inside the text still move the caret.
  bool eventFilter(QObject* editor, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(editor, ev);
    auto* k = static_cast<QKeyEvent*>(ev);
    auto* line = qobject_cast<QLineEdit*>(editor);
    const bool edgeLeft = k->key() == Qt::Key_Left && line && line->cursorPosition() == 0 && !line->hasSelectedText();
    const bool edgeRight =
        k->key() == Qt::Key_Right && line && line->cursorPosition() == line->text().size() && !line->hasSelectedText();
    if (!WindowTakes(k, w_->e_.PasteMade) && !edgeLeft && !edgeRight) return QStyledItemDelegate::eventFilter(editor, ev);
    auto* widget = static_cast<QWidget*>(editor);
    emit commitData(widget);
    emit closeEditor(widget, QAbstractItemDelegate::NoHint);
    w_->ItemGridKey(k->key(), k->modifiers());
    return true;
  }

 private:
  // Esc cancels the typing unless a paste preview is shown.
  static bool WindowTakes(const QKeyEvent* k, bool preview) {
    const int key = k->key();
    // Ctrl+A and Ctrl+X stay with the editor so select-all and cut work in the text. Every other
    // Ctrl key goes to the window.
    if (k->modifiers() & Qt::ControlModifier) return key != Qt::Key_A && key != Qt::Key_X;
    switch (key) {
      case Qt::Key_Escape:
        return preview;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Insert:
      case Qt::Key_F1:
      case Qt::Key_F2:
      case Qt::Key_F3:
      case Qt::Key_F4:
      case Qt::Key_F5:
        return true;
      default:
        return false;
    }
  }
  TComplexFormula* w_;
};

// Bands are rebuilt for every painted cell. A band covers rows I32(0) to I32(4) inclusive, and its
// kind is F32(8) rounded. Every band over a row repaints the cell, so the last band's brush shows.
// The font flags add up over all covering bands.
void ItemGridDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const {
  CfEditor& e = w_->e_;
  const int r = index.row(), c = index.column();
  BuildItemGridBands(e, w_->d_.CfPasteBoardIndex);
  const QString text = index.data().toString();
  const QRect cell = opt.rect;
  const bool current = (opt.state & QStyle::State_HasFocus) != 0;
  p->save();
  p->setPen(WinColor(0xC0C0C0));
  QFont font = opt.font;
  QColor ink = Qt::black;
  bool drawn = true;
  std::vector<const CfNamedEntryRec*> bands;
  for (const auto& b : e.Bands)
    if (r >= b.I32(0) && r <= b.I32(4)) bands.push_back(&b);
  if (bands.empty()) {
    p->fillRect(cell, WinColor(0xE6FFE6));
    // Outside any band, cells use the pale green background and the comment column's text is
    // hidden.
    drawn = c != kGridComment;
  } else {
    // A band of no known kind keeps the brush as it is: the grid's colour
    // or the band under it.
    uint32_t brush = 0xE6FFE6;
    for (const auto* b : bands) {
      const int kind = static_cast<int>(std::lround(b->F32(8)));
      switch (kind) {
        case 1: brush = e.Page1 == kAroundFittingsPage ? 0xFFD6AC : 0xC0C0C0; break;
        case 2: case 4: brush = 0x00FFFF; break;
        case 3: case 5: brush = 0xFFD0FF; break;
        default: break;
      }
      p->fillRect(cell, WinColor(brush));
      // The quantity on a band's first row and every formula cell are drawn bold, underlined and
      // green. The other cells are italic.
      if ((c == kGridQty && r == b->I32(0)) || c == kGridFormula) {
        ink = WinColor(0x008000);
        font.setBold(true);
        font.setUnderline(true);
      } else {
        font.setItalic(true);
      }
    }
    if (c == kGridFormula) {
      drawn = w_->CheckBox66->isChecked();
      // Text in the formula column shows only with 式表 ticked. It is red on rows whose name has no
      // heading mark.
      if (!HasHeadingMark(e.Grid.Cell(kGridName, r))) ink = WinColor(0x0000FF);
    }
    if (c == kGridComment) drawn = false;
  }
  if (current) {
    p->setPen(opt.palette.color(QPalette::Highlight));
    p->drawRect(cell.adjusted(0, 0, -1, -1));
  }
  if (drawn) {
    p->setFont(font);
    p->setPen(ink);
    p->drawText(cell.adjusted(2, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
  }
  p->restore();
}

// The table mirrors e_.Grid. Edits and cursor moves write back through signals that ShowItemGrid
// mutes with itemSyncing_. Keys, IME text and mouse clicks are taken by event hooks before the
// table acts on them.
void TComplexFormula::BuildItemPanel(QWidget* host) {
  auto* v = new QVBoxLayout(host);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  StringGrid5 = new QTableWidget(1, CfGrid::kCols, host);
  StringGrid5->setObjectName("StringGrid5");
  StringGrid5->setAccessibleName("材料行");
  StringGrid5->setHorizontalHeaderLabels(
      {"No", "結果", "名称", "仕様", "単位", "工種", "計算式", "コメント", "調整", "", "", ""});
  StringGrid5->verticalHeader()->hide();
  StringGrid5->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid5->verticalHeader()->setDefaultSectionSize(18);
  StringGrid5->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid5->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::DoubleClicked);
  StringGrid5->setItemDelegate(new ItemGridDelegate(this, StringGrid5));
  const int widths[CfGrid::kCols] = {36, 60, 140, 110, 40, 80, 150, 60, 50, 20, 20, 20};
  for (int c = 0; c < CfGrid::kCols; ++c) StringGrid5->setColumnWidth(c, widths[c]);
  // The blank column and the preview's cursor column hold nothing to read.
  StringGrid5->setColumnHidden(10, true);
  StringGrid5->setColumnHidden(kPreviewCol, true);
  v->addWidget(StringGrid5, 1);

  auto* buttons = new QHBoxLayout;
  BitBtn43 = new QPushButton("補正材抹消", host);
  BitBtn43->setObjectName("BitBtn43");
  BitBtn44 = new QPushButton("補正式消去", host);
  BitBtn44->setObjectName("BitBtn44");
  RadioGroup39Cut = new QRadioButton("切取", host);
  RadioGroup39Cut->setObjectName("RadioGroup39Cut");
  RadioGroup39Cut->setToolTip("切取は範囲の行を表から除き、ｺﾋﾟｰは残します");
  auto* copy = new QRadioButton("ｺﾋﾟｰ", host);
  copy->setObjectName("RadioGroup39Copy");
  RadioGroup39Cut->setChecked(true);
  CheckBox114 = new QCheckBox("切貼", host);
  CheckBox114->setObjectName("CheckBox114");
  CheckBox114->setToolTip("貼り付けた項目をｺﾋﾟﾍﾟ板から除きます");
  CheckBox114->setChecked(true);
  CheckBox66 = new QCheckBox("式表", host);
  CheckBox66->setObjectName("CheckBox66");
  CheckBox66->setChecked(true);
  for (QWidget* b : std::initializer_list<QWidget*>{BitBtn43, BitBtn44, RadioGroup39Cut, copy, CheckBox114, CheckBox66})
    buttons->addWidget(b);
  buttons->addStretch(1);
  v->addLayout(buttons);

  connect(BitBtn43, &QPushButton::clicked, this, [this] { ClearHandMadeRows(false); });
  connect(BitBtn44, &QPushButton::clicked, this, [this] { ClearHandMadeRows(true); });
  // Toggling 式表 only repaints, because the delegate reads the box while painting.
  connect(CheckBox66, &QCheckBox::toggled, StringGrid5->viewport(), qOverload<>(&QWidget::update));
  connect(StringGrid5, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (itemSyncing_) return;
    CfGrid& g = e_.Grid;
    // An edit below the model's last row grows the model to reach it.
    if (it->row() >= g.RowCount()) g.SetRowCount(it->row() + 1);
    g.At(it->column(), it->row()) = it->text().toStdString();
  });
  connect(StringGrid5, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    if (itemSyncing_ || row < 0 || col < 0) return;
    e_.Grid.CurRow = row;
    e_.Grid.CurCol = col;
    // The new cell is stored in the tag as well, so ReturnToItemGrid brings the cursor back to it.
    e_.Grid.SaveTag();
  });
  // Returning false lets the table handle the event. Plain typing therefore opens the cell editor
  // through AnyKeyPressed, and all other keys go to ItemGridKey.
  new EventHook(StringGrid5, [this](QEvent* ev) {
    if (ev->type() == QEvent::KeyRelease) {
      // With 周囲長 the master lists follow the quantity cell.
      if (!static_cast<QKeyEvent*>(ev)->isAutoRepeat() && roomUi_->CheckBox2->isChecked() && e_.Grid.CurCol == kGridQty)
        RefreshMaterialLists();
      return false;
    }
    if (ev->type() == QEvent::InputMethod) {
      // Text an input method commits opens the cell's editor with it, as a
      // typed key does.
      const QString text = static_cast<QInputMethodEvent*>(ev)->commitString();
      if (text.isEmpty()) return false;
      StringGrid5->edit(StringGrid5->currentIndex());
      auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (!line || line->parentWidget() != StringGrid5->viewport()) return false;
      line->setText(text);
      return true;
    }
    if (ev->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(ev);
    const int key = k->key();
    const auto mods = k->modifiers();
    const bool plainTyping = !(mods & Qt::ControlModifier) && key != Qt::Key_Return && key != Qt::Key_Enter &&
                             key != Qt::Key_Escape && key != Qt::Key_Up && key != Qt::Key_Down &&
                             key != Qt::Key_Insert && !(key >= Qt::Key_F1 && key <= Qt::Key_F5);
    if (plainTyping && !((mods & Qt::ShiftModifier) && (key == Qt::Key_Up || key == Qt::Key_Down))) return false;
    return ItemGridKey(key, mods);
  });
  // Both press and release are consumed, so the table never selects by mouse itself.
  // ItemGridMousePress sets the cursor instead.
  new EventHook(StringGrid5->viewport(), [this](QEvent* ev) {
    if (ev->type() == QEvent::MouseButtonRelease) {
      ItemGridMouseRelease();
      return true;
    }
    if (ev->type() != QEvent::MouseButtonPress) return false;
    ItemGridMousePress(static_cast<QMouseEvent*>(ev)->position().toPoint());
    return true;
  });
  connect(PageControl2, &QTabBar::currentChanged, this, [this](int tab) { PartTabChanged(tab); });
  if (LeftToolsLayout) BuildKindPanels(LeftToolsLayout);
  ShowItemGrid();
}

void TComplexFormula::RefreshItemGrid() {
  FillItemGrid(e_);
  ShowItemGrid();
  ShowOverviewGrid();
}

// Keeps at least one row and sets only the texts that changed. The cursor is clamped into the
// grid, so CurRow 7 on three rows becomes 2. itemSyncing_ keeps the table's signals from writing
// back while this runs.
void TComplexFormula::ShowItemGrid() {
  if (!StringGrid5) return;
  CfGrid& g = e_.Grid;
  if (g.RowCount() == 0) g.SetRowCount(1);
  itemSyncing_ = true;
  StringGrid5->setRowCount(g.RowCount());
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < CfGrid::kCols; ++c) {
      const QString text = QString::fromStdString(g.At(c, r));
      if (auto* it = StringGrid5->item(r, c)) {
        if (it->text() != text) it->setText(text);
      } else {
        StringGrid5->setItem(r, c, new QTableWidgetItem(text));
      }
    }
  g.CurRow = std::clamp(g.CurRow, 0, g.RowCount() - 1);
  g.CurCol = std::clamp(g.CurCol, 0, CfGrid::kCols - 1);
  StringGrid5->setCurrentCell(g.CurRow, g.CurCol);
  itemSyncing_ = false;
  StringGrid5->viewport()->update();
}

// The cursor goes to the cell kept in the tag, and the grid takes the focus.
void TComplexFormula::ReturnToItemGrid() {
  CfGrid& g = e_.Grid;
  g.CurCol = g.Tag / 1000;
  g.CurRow = g.Tag % 1000;
  ShowItemGrid();
  if (!PrepareItemPick()) return;
  StringGrid5->setFocus();
}

void TComplexFormula::SetOneLayerButtonState() {
  if (RadioGroup15) RadioGroup15->setEnabled(true);
  if (BitBtn26) {
    BitBtn26->setText(Q("↑【Oneﾚｲﾔｰ完】"));
    BitBtn26->setStyleSheet("QPushButton { color: #008000; }");
  }
  // A part switch starts at the top-left cell with a cleared tag.
  e_.Grid.CurRow = e_.Grid.CurCol = 0;
  e_.Grid.Tag = 0;
  RefreshItemGrid();
  SetFoldBackControls(true);
  // 済雑: the materials picked on the plan are named there while 雑 is shown.
  if (auto* named = findChild<QCheckBox*>("CheckBox58")) named->setChecked(e_.Page2 == 4);
  PaintBox1->update();
}

void TComplexFormula::PartTabChanged(int tab) {
  if (tab == e_.Page2) return;
  // The rows of the part that is left are kept; a refused cell keeps its tab.
  if (!StoreItemGrid(e_)) {
    const QSignalBlocker block(PageControl2);
    PageControl2->setCurrentIndex(e_.Page2);
    return;
  }
  e_.Page2 = tab;
  SetOneLayerButtonState();
  // The entries of the part come first; a shown preview keeps its entry's
  // place, which Esc and the next Ctrl+P count on.
  if (e_.PasteMade) RepaintBoardList();
  else FillBoardLists();
  if (e_.Page1 == kAroundFittingsPage) ResetFittingsFilters();
}

// Shift without Ctrl goes to range marking. The master lists and Ctrl keys are tried next, then
// plain keys. Unhandled keys return false and go on to the table. F1 to F5 return before the tag
// is saved, because the tab change redisplays the grid.
bool TComplexFormula::ItemGridKey(int key, Qt::KeyboardModifiers mods) {
  if (mods & Qt::ShiftModifier && !(mods & Qt::ControlModifier)) return ItemGridShiftKey(key);
  if (ItemGridMasterKey(key, mods)) return true;
  CfGrid& g = e_.Grid;
  if (mods & Qt::ControlModifier) {
    ItemGridCtrlKey(key, (mods & Qt::KeypadModifier) != 0);
  } else {
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (e_.PasteMade) {
          const int n = static_cast<int>(d_.CfPasteBoardIndex.size());
          // PasteBoardPos already points past the shown entry, so the shown entry is one before
          // it, cyclically. With 3 entries and position 0, that is entry 2.
          if (n > 0) PasteFromBoard(d_, static_cast<size_t>((PasteBoardPos + n - 1) % n), CheckBox114->isChecked(),
                                    e_.PasteMade);
          RepaintBoardList();
          break;
        }
        ItemGridEnter();
        break;
      case Qt::Key_Escape:
        WithdrawPreview();
        break;
      case Qt::Key_Left:
        if (g.CurCol > 0) --g.CurCol;
        break;
      case Qt::Key_Right:
        if (g.CurCol < CfGrid::kCols - 1) ++g.CurCol;
        break;
      // From the row below a layer's closing mark, Up skips the whole layer to the row above its
      // heading. For example, with the heading on row 4, the mark on 8 and the cursor on 9, the
      // cursor goes to 3. Without a heading it goes to the mark's row.
      case Qt::Key_Up: {
        int r = g.CurRow;
        if (r > 0 && g.Cell(kGridName, r - 1) == kLayerMark) {
          int to = r - 1;
          for (int k = r - 1; k >= 0; --k)
            if (HasHeadingMark(g.At(kGridName, k))) {
              to = k - 1;
              break;
            }
          r = to;
        } else {
          --r;
        }
        g.CurRow = std::max(r, 0);
        break;
      }
      // Down onto a heading skips to the row after that layer's closing mark. For example, with
      // the heading on 10, the mark on 14 and the cursor on 9, the cursor goes to 15, clamped to
      // the last row.
      case Qt::Key_Down: {
        int r = g.CurRow + 1;
        if (HasHeadingMark(g.Cell(kGridName, r)))
          for (int k = r; k < g.RowCount(); ++k)
            if (g.At(kGridName, k) == kLayerMark) {
              r = k + 1;
              break;
            }
        g.CurRow = std::min(r, g.RowCount() - 1);
        break;
      }
      case Qt::Key_Insert:
        InsertItemGridRows(g, 1);
        break;
      case Qt::Key_F1:
      case Qt::Key_F2:
      case Qt::Key_F3:
      case Qt::Key_F4:
      case Qt::Key_F5:
        PageControl2->setCurrentIndex(key - Qt::Key_F1);
        return true;
      default:
        return false;
    }
  }
  g.SaveTag();
  ReturnToItemGrid();
  FillUnitCellFromLists();
  return true;
}

// Marks a copy range on the paste board for the current part. The entries being marked
// (kBoardCopied, key starting with "page_") hold grid rows from I32(0) to I32(4). Shift+Down on
// row 5 with no range opens 5..5 if the row has a name or formula, then extends it to 5..6.
// Shift+Up from 6 shrinks it back to 5..5, which drops it.
bool TComplexFormula::ItemGridShiftKey(int key) {
  if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
  CfGrid& g = e_.Grid;
  const int row = g.CurRow;
  const std::string prefix = std::to_string(e_.Page2) + "_";
  auto& index = d_.CfPasteBoardIndex;
  auto openRange = [&](bool containing) -> CfNamedEntryRec* {
    for (auto& en : index)
      if (en.F32(8) == kBoardCopied && CfStarts(en.Text(), prefix) &&
          (!containing || (row >= en.I32(0) && row <= en.I32(4))))
        return &en;
    return nullptr;
  };
  if (key == Qt::Key_Down) {
    if (row >= g.RowCount() - 1) return true;
    CfNamedEntryRec* range = openRange(true);
    if (!range && !(g.At(kGridName, row).empty() && g.At(kGridFormula, row).empty())) {
      CfNamedEntryRec en = NamedEntry(row, PasteBoardKeyText());
      en.SetI32(4, row);
      en.SetF32(8, kBoardCopied);
      index.push_back(en);
      range = &index.back();
    }
    if (range) {
      range->SetI32(4, range->I32(4) + 1);
      // The tag's row part moves along with the cursor.
      ++g.Tag;
    }
    g.CurRow = row + 1;
  } else {
    CfNamedEntryRec* range = openRange(false);
    if (range && range->I32(4) == row) {
      range->SetI32(4, row - 1);
      --g.Tag;
      // An emptied range is dropped; stored entries stay on the board.
      if (range->I32(0) == range->I32(4)) index.erase(index.begin() + (range - index.data()));
    }
    g.CurRow = std::max(row - 1, 0);
  }
  ShowItemGrid();
  return true;
}

// Builds the key as page, floor, room name and schedule reference. Page2 2, I32(8) 3, room 会議室 and
// schedule 17 give "2_2F会議室:17". The "page_" prefix is what the range filters look for.
std::string TComplexFormula::PasteBoardKeyText() const {
  return std::to_string(e_.Page2) + "_" + std::to_string(e_.Room.room.I32(8) - 1) + "F" + e_.RoomNameBox + ":" +
         std::to_string(e_.Room.room.ScheduleRef());
}

void TComplexFormula::ItemGridCtrlKey(int key, bool keypad) {
  CfGrid& g = e_.Grid;
  // Keypad Ctrl+1 to Ctrl+3 pick the formula column or one of the two after it, at the start of
  // the current block.
  if (keypad && key >= Qt::Key_1 && key <= Qt::Key_3) {
    g.CurCol = kGridFormula + (key - Qt::Key_1);
    g.CurRow = FindBlockStartRow(g, g.CurCol, g.CurRow);
    return;
  }
  switch (key) {
    case Qt::Key_Delete:
      // Ctrl+Delete removes the current row unless it is the last row or a heading follows it.
      if (g.CurRow < g.RowCount() - 1 && !HasHeadingMark(g.At(kGridName, g.CurRow + 1))) {
        DeleteItemGridRows(g, 1);
        ApplyFormulaEdit(e_);
      }
      break;
    case Qt::Key_C:
      CopyMarkedRanges();
      break;
    case Qt::Key_M:
    case Qt::Key_S:
      // The <M> and <S> markers are accepted only on the 雑 tab. They fill the current name cell
      // and open a new row below.
      if (e_.Page2 != 4) break;
      g.At(kGridName, g.CurRow) = key == Qt::Key_M ? "<M>" : "<S>";
      ++g.CurRow;
      InsertItemGridRows(g, 1);
      g.CurCol = kGridName;
      break;
    case Qt::Key_P:
    case Qt::Key_V:
      PreviewOrPaste(key == Qt::Key_V);
      break;
    default:
      break;
  }
}

// Moves the cursor as each column requires. The work column goes to the next row's name, adding a
// row at the end. An empty name closes the layer set. Early columns step right, except on a mark
// row. An empty formula or comment jumps past the next layer mark. A formula is evaluated. The
// range column rebuilds the room on its underlay.
void TComplexFormula::ItemGridEnter() {
  CfGrid& g = e_.Grid;
  const int c = g.CurCol, r = g.CurRow;
  const std::string cell = g.Cell(c, r);
  if (c == kGridWork) {
    g.CurCol = kGridName;
    if (r + 1 >= g.RowCount()) {
      int counter = g.RowCount() - 1;
      StepItemGridRows(g, counter);
    }
    g.CurRow = r + 1;
  } else if (c == kGridName && cell.empty()) {
    if (CloseLayerSet(d_, e_)) ++g.CurRow;
  } else if (c <= kGridUnit) {
    if (cell == kLayerMark) ++g.CurRow;
    else ++g.CurCol;
  } else if ((c == kGridFormula || c == kGridComment) && cell.empty()) {
    g.CurCol = kGridName;
    g.CurRow = FindNextLayerMark(g, r) + 1;
  } else if (c == kGridComment && g.At(kGridFormula, r).empty()) {
    // A comment on a row without a formula is no formula to refuse.
    g.CurRow = r + 1;
  } else if (c == kGridFormula || c == kGridComment) {
    int row = r;
    if (g.At(kGridName, r) == kLayerMark) {
      // The formula typed on the closing row gets a row of its own above it.
      g.At(c, r).clear();
      InsertItemGridRows(g, 1);
      g.At(c, r) = cell;
    }
    std::optional<double> v = EvalItemRowWithMeasures(row);
    // A non-zero result moves down a row. Zero stays and shows the message. A refused formula
    // stays without it.
    if (v && std::fabs(*v) > 0) {
      g.CurRow = row + 1;
    } else if (v) {
      ShowMessage(kZeroFormulaMsg);
    }
  } else if (c == kGridRange) {
    // The line range takes effect at once, on the room's own underlay.
    RebuildPartItems(e_);
    SwitchToRoomUnderlay(d_, e_, geo_);
    RecalcCurrentRoom(d_, e_, geo_);
    FillItemGrid(e_);
    ShowOverviewGrid();
    PaintBox1->update();
    g.CurCol = c;
    g.CurRow = std::min(r, g.RowCount() - 1);
  }
  // The clamp keeps the cursor inside even after rows were closed or removed.
  g.CurRow = std::clamp(g.CurRow, 0, std::max(g.RowCount() - 1, 0));
}

// The open room's measures as the header and the measure boxes show them.
CfRoomMeasureTexts TComplexFormula::OpenRoomMeasureTexts() const {
  CfRoomMeasureTexts m;
  m.ceilingHeight = e_.CeilingBox;
  m.waistHeight = e_.WaistBox;
  m.planArea = e_.PlanAreaCaption;
  m.perimeter = e_.MeasureCaptions[0];
  m.waistTrim = e_.MeasureCaptions[1];
  m.wallArea = e_.MeasureCaptions[2];
  m.waistWallArea = e_.MeasureCaptions[3];
  m.upperWallArea = e_.MeasureCaptions[4];
  return m;
}

// The layer's quantity with the room's measures in place of their names in
// the formulas: the typed formula is checked aloud, the others of the grid
// quietly (a refused one is then named by the evaluation); the typed texts
// are what the rows keep.
std::optional<double> TComplexFormula::EvalItemRowWithMeasures(int row) {
  CfGrid& g = e_.Grid;
  const CfRoomMeasureTexts m = OpenRoomMeasureTexts();
  const auto& lines = e_.Room.lines[CfRoomRecords::kLines];
  // Only this check can speak to the user. A refusal here ends the evaluation with no change to
  // the grid.
  std::optional<std::string> typed = CheckFormulaText(g.At(kGridFormula, row), lines, m);
  if (!typed) return std::nullopt;
  std::vector<std::string> kept(static_cast<size_t>(g.RowCount()));
  // With the interface set to null, checking the other formulas is silent. The previous interface
  // is put back right after.
  UserIO* shown = SetUI(nullptr);
  for (int r = 0; r < g.RowCount(); ++r) {
    std::string& f = g.At(kGridFormula, r);
    kept[static_cast<size_t>(r)] = f;
    if (f.empty()) continue;
    if (r == row) f = *typed;
    else if (auto x = CheckFormulaText(f, lines, m)) f = *x;
  }
  SetUI(shown);
  TFormula formula;
  std::optional<double> v = EvalItemRowFormula(e_, formula, row);
  // Every formula cell gets its typed text back, whatever the result.
  for (int r = 0; r < g.RowCount() && r < static_cast<int>(kept.size()); ++r) g.At(kGridFormula, r) = kept[static_cast<size_t>(r)];
  // Only a result above 0.001 in magnitude is written into the room's items.
  if (v && std::fabs(*v) > 0.001) ApplyFormulaEdit(e_);
  return v;
}

void TComplexFormula::ItemGridMousePress(const QPoint& pos) {
  const QModelIndex index = StringGrid5->indexAt(pos);
  CfGrid& g = e_.Grid;
  // On the fittings page, the click moves the cursor straight to the cell without touching the
  // tag.
  if (e_.Page1 == kAroundFittingsPage) {
    // The clicked row is the one the release chooses a material by.
    if (index.isValid()) {
      g.CurCol = index.column();
      g.CurRow = index.row();
      ShowItemGrid();
    }
    StringGrid5->setFocus();
    return;
  }
  // Quantities and small-part rows are not entered by clicking.
  if (index.isValid() && index.column() != kGridQty && !IsSmallPartRow(g, index.row()))
    g.Tag = index.column() * 1000 + index.row();
  ReturnToItemGrid();
}

void TComplexFormula::ItemGridMouseRelease() {
  if (e_.Page1 == kAroundFittingsPage) ChooseFittingsItemRow();
  if (roomUi_->CheckBox2->isChecked() && e_.Grid.CurCol == kGridQty) RefreshMaterialLists();
}

void TComplexFormula::CopyMarkedRanges() {
  // A shown preview is no marked range: copying it is refused.
  if (e_.PasteMade) return;
  CfGrid& g = e_.Grid;
  const std::string prefix = std::to_string(e_.Page2) + "_";
  struct Cut {
    int first, count;
  };
  std::vector<Cut> cuts;
  // Only ranges being marked are copied: a stored entry, also one opened on
  // the board, holds board rows, not grid rows.
  for (auto& en : d_.CfPasteBoardIndex) {
    if (en.F32(8) != kBoardCopied || !CfStarts(en.Text(), prefix)) continue;
    const int lo = std::max(0, std::min(en.I32(0), en.I32(4)));
    const int hi = std::min(g.RowCount(), std::max(en.I32(0), en.I32(4)));
    en.SetF32(8, kBoardClosed);
    en.SetI32(0, static_cast<int32_t>(d_.CfPasteBoardItems.size()));
    for (int r = lo; r < hi; ++r) {
      if (g.At(kGridName, r).empty() && g.At(kGridFormula, r).empty() && g.At(kGridRange, r).empty()) continue;
      if (auto it = ItemOfCells(g.rows[static_cast<size_t>(r)], 0)) d_.CfPasteBoardItems.push_back(*it);
    }
    en.SetI32(4, static_cast<int32_t>(d_.CfPasteBoardItems.size()));
    cuts.push_back({lo, hi - lo});
  }
  if (RadioGroup39Cut->isChecked()) {
    // Bottom-up, so that the rows above keep their numbers.
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.first > b.first; });
    const int row = g.CurRow;
    int total = 0;
    // The cursor moves up by every removed row, whether or not those rows were above it.
    for (const Cut& cut : cuts) {
      g.CurRow = cut.first;
      DeleteItemGridRows(g, cut.count);
      total += cut.count;
    }
    if (g.RowCount() == 0) g.SetRowCount(1);
    g.CurRow = std::clamp(row - total, 0, g.RowCount() - 1);
  }
  FillBoardLists();
}

// The shown entry sits one before PasteBoardPos. Its inserted rows, as many as end − start, are
// deleted at PasteRow. The entry is closed again and the cursor returns to where the preview
// began.
void TComplexFormula::WithdrawPreview() {
  if (!e_.PasteMade) return;
  const int n = static_cast<int>(d_.CfPasteBoardIndex.size());
  CfGrid& g = e_.Grid;
  if (n > 0) {
    auto& en = d_.CfPasteBoardIndex[static_cast<size_t>((PasteBoardPos + n - 1) % n)];
    en.SetF32(8, kBoardClosed);
    g.CurRow = e_.PasteRow;
    DeleteItemGridRows(g, std::max(0, en.I32(4) - en.I32(0)));
  }
  if (g.RowCount() == 0) g.SetRowCount(1);
  g.CurRow = e_.PasteRow;
  g.CurCol = PasteSavedCol;
  e_.PasteMade = false;
  RepaintBoardList();
}

// The first Ctrl+P or Ctrl+V starts at entry 0. While a preview is shown, it is withdrawn first.
// Ctrl+V then pastes that same entry, while Ctrl+P goes on to the next. Only closed entries are
// inserted.
void TComplexFormula::PreviewOrPaste(bool paste) {
  CfGrid& g = e_.Grid;
  const int n = static_cast<int>(d_.CfPasteBoardIndex.size());
  if (!e_.PasteMade) {
    PasteBoardPos = 0;
  } else {
    const int shown = n > 0 ? (PasteBoardPos + n - 1) % n : 0;
    WithdrawPreview();
    // A paste takes the entry that was shown.
    if (paste) PasteBoardPos = shown;
  }
  if (PasteBoardPos < 0 || PasteBoardPos >= n) return;
  auto& en = d_.CfPasteBoardIndex[static_cast<size_t>(PasteBoardPos)];
  if (en.F32(8) != kBoardClosed) return;
  PasteSavedCol = g.CurCol;
  e_.PasteRow = g.CurRow;
  g.CurCol = kPreviewCol;
  const int first = std::max(0, en.I32(0));
  const int end = std::min(static_cast<int>(d_.CfPasteBoardItems.size()), en.I32(4));
  if (end > first) InsertItemGridRows(g, end - first);
  for (int i = first; i < end; ++i) {
    CfGrid::Cells cells = ItemCells(d_.CfPasteBoardItems[static_cast<size_t>(i)]);
    const float q = d_.CfPasteBoardItems[static_cast<size_t>(i)].Quantity();
    // Quantities below 0.01 show blank; the others show three decimals.
    cells[kGridQty] = q < 0.01f ? std::string() : FormatFix3(q);
    g.rows[static_cast<size_t>(e_.PasteRow + i - first)] = cells;
  }
  if (paste) {
    PasteFromBoard(d_, static_cast<size_t>(PasteBoardPos), CheckBox114->isChecked(), e_.PasteMade);
  } else {
    e_.PasteMade = true;
    en.SetF32(8, kBoardOpen);
    // The position wraps, so with 3 entries the previews go 0, 1, 2, 0.
    PasteBoardPos = (PasteBoardPos + 1) % n;
  }
  g.CurCol = PasteSavedCol;
  RepaintBoardList();
}

// The question's wording depends on the tab and the mode, and the default answer is No. Rows are
// cleared only on Yes and when the grid could be stored. The grid gets focus back in every case.
void TComplexFormula::ClearHandMadeRows(bool formulasOnly) {
  const int tab = std::clamp(e_.Page2, 0, 4);
  const std::string p = kPartNames[tab];
  std::string q;
  if (formulasOnly) {
    q = p + "部（下に表示中）で手動入力された全材料の式を消去します。\r\n消去を実行すれば手動入力材料の計算式が消えて数量ゼロとなります。";
  } else if (tab < 4) {
    q = p + "部（下に表示中）で手動入力された全材料を削除します。\r\n削除を実行すれば、" + p +
        "部はVorbFNの自動計算部のみ計上することになります。";
  } else {
    q = p + "部（下に表示中）で手動入力された全材料を削除します。\r\n削除を実行すれば、VorbFNの自動計算部のみ数量を計上します。\r\nまた部屋仕上表で登録済みの材料は数量ゼロで残ります。";
  }
  q += "\r\nよろしいですか？";
  if (UI().Ask(MsgKind::Confirmation, q, Buttons::YesNo, Answer::No, false) == Answer::Yes && StoreItemGrid(e_)) {
    ClearHandMadeItemRows(e_, PartOfPage(e_.Page2), formulasOnly);
    FillItemGrid(e_);
    RecalcCurrentRoom(d_, e_, geo_);
    RefreshItemGrid();
  }
  StringGrid5->setFocus();
}

}  // namespace vorb
