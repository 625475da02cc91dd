// The around-fittings tab (建具周): one location per registered underlay
// holding its walls, the fittings placed on the underlay, and the panel that
// applies a material of the schedule (sills, frames, sealing …) to the
// fittings chosen by kind, name, wall, wall side and elevation position.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVariant>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "shell/Global.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfAroundFittings.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfRoomSteps.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/location/CfExteriorKinds.h"

namespace vorb {

namespace {

constexpr const char* kPickMaterialFirst = "積算対象項目をｸﾘｯｸ選択してください。";
constexpr int kFittingsPage = 4;

QComboBox* FittingsCombo(const char* name, const char* accessible, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setAccessibleName(Q(accessible));
  return c;
}

QLineEdit* FittingsEdit(const char* name, const char* accessible, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setAccessibleName(Q(accessible));
  return e;
}

}  // namespace

// Builds the tab's panel once, hidden in the left tool area until ShowFittingsPanel shows it. The
// controls are wired here to the filter, hover, pick and confirm steps below. Those steps share
// e_, the material rows in fittingsMaterials_ and the two tags fittingsGridTag_ and
// fittingsPreviewTag_.
void TComplexFormula::BuildFittingsPanel() {
  Panel22 = new QWidget(LeftTools);
  Panel22->setObjectName("Panel22");
  auto* lay = new QVBoxLayout(Panel22);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(2);

  Label89 = new QLabel(Panel22);
  Label89->setObjectName("Label89");
  lay->addWidget(Label89);
  ListBox23 = new QListWidget(Panel22);
  ListBox23->setObjectName("ListBox23");
  ListBox23->setAccessibleName(Q("建具リスト"));
  ListBox23->setMinimumHeight(110);
  lay->addWidget(ListBox23, 1);

  // The materials of the schedule for the part, in their frame.
  Panel157 = new QWidget(Panel22);
  Panel157->setObjectName("Panel157");
  auto* frame = new QVBoxLayout(Panel157);
  frame->setContentsMargins(4, 4, 4, 4);
  Label85 = new QLabel(Q("積算手順"), Panel157);
  Label85->setObjectName("Label85");
  Label85->setToolTip(Q("①リストから材料を選択\n②条件で建具を絞込\n③結果を確認して対象材料確定"));
  frame->addWidget(Label85);
  // The seven columns mirror each material row, and only columns 1 and 2 show. Column 1 holds "*"
  // at the head of a material's block of rows. Column 6 carries the "H" of the hovered rows, which
  // the pick reads.
  StringGrid11 = new QTableWidget(0, 7, Panel157);
  StringGrid11->setObjectName("StringGrid11");
  StringGrid11->setAccessibleName(Q("建具周材料"));
  StringGrid11->horizontalHeader()->hide();
  StringGrid11->verticalHeader()->hide();
  StringGrid11->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid11->setMouseTracking(true);
  StringGrid11->setMinimumHeight(120);
  for (int c : {0, 3, 4, 5, 6}) StringGrid11->setColumnHidden(c, true);
  frame->addWidget(StringGrid11, 1);
  lay->addWidget(Panel157, 1);

  // The conditions choosing the fittings of the material.
  ComboBox9 = FittingsCombo("ComboBox9", "建具種", Panel22);
  lay->addWidget(ComboBox9);
  Edit47 = FittingsEdit("Edit47", "建具名絞込", Panel22);
  lay->addWidget(Edit47);
  ComboBox8 = FittingsCombo("ComboBox8", "付壁", Panel22);
  lay->addWidget(ComboBox8);
  // Item 0 takes fittings on both wall sides. Items 1 and 2 need the outer frame, which
  // RadioGroup32Click builds and checks.
  RadioGroup32 = CfSideBySide("RadioGroup32", "", {"内外共", "内壁面", "外壁面"}, Panel22);
  RadioGroup32->SetItemIndex(0);
  lay->addWidget(RadioGroup32);
  RadioGroup33 = CfSideBySide("RadioGroup33", "", {"全位", "掃出", "腰有", "天付"}, Panel22);
  RadioGroup33->SetItemIndex(0);
  lay->addWidget(RadioGroup33);

  // The formula texts of the part: the template, the texts around the size
  // in the spec, the registered texts.
  Edit41 = FittingsEdit("Edit41", "作成", Panel22);
  Edit45 = FittingsEdit("Edit45", "仕様前", Panel22);
  Edit46 = FittingsEdit("Edit46", "仕様後", Panel22);
  auto* texts = new QHBoxLayout;
  texts->setSpacing(2);
  for (QLineEdit* e : {Edit41, Edit45, Edit46}) texts->addWidget(e);
  lay->addLayout(texts);
  auto* registered = new QHBoxLayout;
  registered->setSpacing(2);
  ComboBox7 = FittingsCombo("ComboBox7", "登録済式", Panel22);
  BitBtn56 = CfButton("BitBtn56", "削除", Panel22);
  registered->addWidget(ComboBox7, 1);
  registered->addWidget(BitBtn56);
  lay->addLayout(registered);
  CheckBox98 = CfCheck("CheckBox98", "仕様表現 [ミリ or ﾒｰﾄﾙ表現など]", Panel22);
  CheckBox98->setChecked(true);
  lay->addWidget(CheckBox98);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  BitBtn68 = CfButton("BitBtn68", "適用", Panel22);
  BitBtn57 = CfButton("BitBtn57", "対象材料確定", Panel22);
  BitBtn51 = CfButton("BitBtn51", "対象材料削除", Panel22);
  for (QPushButton* b : {BitBtn68, BitBtn57, BitBtn51}) buttons->addWidget(b);
  lay->addLayout(buttons);
  LeftToolsLayout->addWidget(Panel22, 1);
  Panel22->hide();

  connect(ListBox23, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListBox23MouseUp(); });
  RadioGroup32->OnClick = [this](int) { RadioGroup32Click(); };
  // A new position clears the fittings already chosen before the filter runs again.
  RadioGroup33->OnClick = [this](int) {
    ClearSelectedFittings(e_);
    FilterFittingsNow();
  };
  connect(ComboBox8, QOverload<int>::of(&QComboBox::activated), this, [this](int) { FilterFittingsNow(); });
  connect(ComboBox9, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    // A new kind first loads the name filter stored for it into Edit47, so the filter runs with
    // that kind's text.
    Edit47->setText(Q(FittingKindFilterText(d_.CfFittingFilters, ComboBox9->currentIndex())));
    FilterFittingsNow();
  });
  // Enter in any of the three boxes appends Edit41's text as a template of the current part.
  for (QLineEdit* e : {Edit41, Edit45, Edit46}) OnEnter(e, [this] { RegisterFittingsFormulaText(); });
  connect(ComboBox7, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { Edit41->setText(ComboBox7->currentText()); });
  connect(BitBtn56, &QPushButton::clicked, this, [this] { DeleteFittingsFormulaText(); });
  connect(BitBtn57, &QPushButton::clicked, this, [this] { ConfirmFittingsMaterialClick(); });
  connect(BitBtn68, &QPushButton::clicked, this, [this] { FilterFittingsNow(); });
  // Deleting the item set also drops both tags to 0, so hovering and picking a material work
  // again.
  connect(BitBtn51, &QPushButton::clicked, this, [this] {
    DeleteItemSet(e_);
    RefreshItemGrid();
    fittingsGridTag_ = 0;
    fittingsPreviewTag_ = 0;
  });
  OnEnter(Edit47, [this] { StoreFittingNameFilter(); });
  new EventHook(Edit47, [this](QEvent* ev) {
    // A click readies the whole filter for typing over.
    if (ev->type() != QEvent::MouseButtonRelease) return false;
    Edit47->setFocus();
    Edit47->selectAll();
    return true;
  });
  connect(StringGrid11, &QTableWidget::cellEntered, this, [this](int row, int) { HoverFittingsMaterial(row); });
  connect(StringGrid11, &QTableWidget::cellClicked, this, [this](int, int) { PickFittingsMaterial(); });
  // The pointer leaving the list onto the frame takes the preview away.
  Panel157->setMouseTracking(true);
  // A leave of the frame, or a move over it, removes the preview. Returning false lets the frame
  // still handle the event.
  new EventHook(Panel157, [this](QEvent* ev) {
    if (ev->type() == QEvent::Leave || ev->type() == QEvent::MouseMove) RemoveFittingsPreview();
    return false;
  });
}

void TComplexFormula::ShowFittingsPanel(bool on) {
  // Nothing happens when the panel is already in the asked state, so a second show never
  // overwrites the saved visibilities.
  if (!Panel22 || Panel22->isVisibleTo(this) == on) return;
  // The panel takes the left tool area below the underlay's own rows: the
  // core-line tools (芯線組 is off on this tab) step aside while it shows
  // and come back as they were.
  bool below = false;
  // Widgets are walked in layout order, and the one holding RadioGroup27 and all after it count as
  // below. Showing stores each one's visibility in "fittingsShown" and hides it. Hiding restores
  // only widgets carrying that property and then clears it. So a tool that was hidden before the
  // tab opened comes back hidden.
  for (int k = 0; k < LeftToolsLayout->count(); ++k) {
    QWidget* w = LeftToolsLayout->itemAt(k)->widget();
    if (!w || w == Panel22) continue;
    if (w == RadioGroup27 || w->isAncestorOf(RadioGroup27)) below = true;
    if (!below) continue;
    if (on) {
      w->setProperty("fittingsShown", w->isVisibleTo(LeftTools));
      w->hide();
    } else if (w->property("fittingsShown").isValid()) {
      w->setVisible(w->property("fittingsShown").toBool());
      w->setProperty("fittingsShown", QVariant());
    }
  }
  Panel22->setVisible(on);
}

void TComplexFormula::EnsureFittingsLocationsNow() {
  std::vector<std::string> entries;
  for (int k = 0; k < ComboBox5->count(); ++k) entries.push_back(S(ComboBox5->itemText(k)));
  bool ok = false;
  // The slab value is Edit30's number. When that box is missing or its text does not parse, ok
  // stays false and 0.15 is used, together with the storey height of the current floor.
  const float slab = static_cast<float>(findChild<QLineEdit*>("Edit30") ? findChild<QLineEdit*>("Edit30")->text().toDouble(&ok) : 0);
  const int32_t floor = G().CurFloor;
  EnsureFittingsLocations(d_, e_, entries, floor, ok ? slab : 0.15f, CfStoreyHeight(floor));
}

// Readies the tab for a newly opened location. Only the first three pages of PageControl2 stay,
// retitled, and each filter goes back to its first item. The wall-kind combo lists "全壁種" at 0,
// then the kinds OpenFittingsLocationRow gathered. CheckBox28 is clicked rather than set, so its
// own handlers run.
void TComplexFormula::SetFittingsTabMode() {
  FillFittingsList();
  const char* pages[] = {"①分類（鋼製・木製など仕訳）", "②周長（2*W+2*Hなど長さ関連)", "③面積（W*Hなど建具面積関連）"};
  for (int k = 0; k < PageControl2->count(); ++k) {
    if (k < 3) PageControl2->setTabText(k, Q(pages[k]));
    PageControl2->setTabVisible(k, k < 3);
  }
  RadioGroup32->SetItemIndex(0);
  RadioGroup33->SetItemIndex(0);
  Edit47->clear();
  FillPartFormulaTexts(0);
  FillFittingMaterialList();
  ComboBox8->clear();
  ComboBox8->addItem(Q("全壁種"));
  for (const std::string& k : fittingsWallKinds_) ComboBox8->addItem(Q(k));
  ComboBox8->setCurrentIndex(0);
  ComboBox9->clear();
  for (const char* k : {"全建具種", "鋼製建具", "木製建具", "他建具"}) ComboBox9->addItem(Q(k));
  ComboBox9->setCurrentIndex(0);
  if (auto* elevation = findChild<QCheckBox*>("CheckBox20")) elevation->setChecked(false);
  if (auto* whole = findChild<QCheckBox*>("CheckBox28"); whole && !whole->isChecked()) whole->click();
  PaintBox1->update();
}

void TComplexFormula::FillFittingsList() {
  const FittingListLines lines = FillFittingsListBox(e_);
  ListBox23->clear();
  for (const std::string& l : lines.lines) ListBox23->addItem(Q(l));
  Label89->setText(Q(lines.caption));
}

void TComplexFormula::FillPartFormulaTexts(int select) {
  ComboBox7->clear();
  for (const std::string& t : PartItemSetTexts(d_.CfFormulaTemplates, e_.Page2)) ComboBox7->addItem(Q(t));
  // A negative select picks the last entry, and other values are clamped to it: with 5 texts, a
  // select of 9 picks 4. With no texts the index is -1, which leaves the combo unselected.
  ComboBox7->setCurrentIndex(select < 0 ? ComboBox7->count() - 1 : std::min(select, ComboBox7->count() - 1));
}

void TComplexFormula::FillFittingMaterialList() {
  // The rows are kept because hovering and picking pass them on by row index. The first seven
  // cells of each row fill the grid.
  fittingsMaterials_ = FillAroundFittingsMaterials(d_, e_.Page2);
  StringGrid11->clearContents();
  StringGrid11->setRowCount(static_cast<int>(fittingsMaterials_.size()));
  for (int r = 0; r < static_cast<int>(fittingsMaterials_.size()); ++r)
    for (int c = 0; c < 7; ++c)
      StringGrid11->setItem(r, c, new QTableWidgetItem(Q(fittingsMaterials_[static_cast<size_t>(r)][static_cast<size_t>(c)])));
  StringGrid11->resizeColumnToContents(1);
  StringGrid11->resizeColumnToContents(2);
}

void TComplexFormula::OpenFittingsLocationRow(int row) {
  if (row < 0) return;
  // A row past the end of the item grid is taken as its last.
  if (row >= StringGrid1->rowCount()) row = StringGrid1->rowCount() - 1;
  const QTableWidgetItem* cell = StringGrid1->item(row, 2);
  const std::string name = cell ? S(cell->text()) : std::string();
  if (name.empty()) return;
  // The underlay is the part of the name before "建具", so "A棟建具" gives "A棟". With no "建具" in it,
  // the whole name is used.
  const std::string underlay = name.substr(0, name.find("建具"));
  // ComboBox5 is searched from item 1. It is switched only when another underlay is needed or none
  // shows.
  for (int k = 1; k < ComboBox5->count(); ++k)
    if (CfHas(S(ComboBox5->itemText(k)), underlay)) {
      if (ComboBox5->currentIndex() != k || !e_.UnderlayShown) {
        ComboBox5->setCurrentIndex(k);
        ComboBox5Change(k);
      }
      break;
    }
  e_.RoomListTag = row;
  // The wall kinds are cleared so that SelectRoomInGrid refills them for this room. Only when it
  // succeeds are the header, the tab and the item grid refreshed.
  fittingsWallKinds_.clear();
  const UnderlayOpenings openings = OpeningsOfUnderlay(d_, e_.UnderlayName);
  if (SelectRoomInGrid(d_, e_, geo_, e_.CfCurCoreLines, openings.index, openings.segs, fittingsWallKinds_)) {
    ShowRoomHeaderBoxes(e_);
    ShowRoomHeaderValues();
    SetFittingsTabMode();
    RefreshItemGrid();
  }
  PaintBox1->update();
}

FittingFilter TComplexFormula::FittingsFilterNow() {
  FittingFilter f;
  // A combo or radio group with nothing chosen (-1) counts as its first item, 0.
  f.kindItem = ComboBox9->currentIndex() < 0 ? 0 : ComboBox9->currentIndex();
  f.kindNames = S(Edit47->text());
  f.wallKindItem = ComboBox8->currentIndex() < 0 ? 0 : ComboBox8->currentIndex();
  f.wallKind = S(ComboBox8->currentText());
  f.sideItem = RadioGroup32->ItemIndex() < 0 ? 0 : RadioGroup32->ItemIndex();
  for (const CfSegRec& s : e_.FrameSegsA) f.outerFrame.push_back({s.X1(), s.Y1(), s.X2(), s.Y2()});
  f.positionItem = RadioGroup33->ItemIndex() < 0 ? 0 : RadioGroup33->ItemIndex();
  return f;
}

void TComplexFormula::FilterFittingsNow() {
  const UnderlayOpenings openings = OpeningsOfUnderlay(d_, e_.UnderlayName);
  FilterFittingsForMaterial(e_, geo_, FittingsFilterNow(), openings.index, openings.segs);
  // While a material row is being edited, its formula is rebuilt at once from the new choice of
  // fittings.
  if (HasFittingsMaterialRow(e_)) RebuildFittingsMaterial();
  FillFittingsList();
  PaintBox1->update();
}

bool TComplexFormula::RebuildFittingsMaterial() {
  TFormula f;
  FittingsMaterialInput in;
  in.templ = S(Edit41->text());
  in.setName = S(ComboBox7->currentText());
  in.before = S(Edit45->text());
  in.after = S(Edit46->text());
  in.millimetres = CheckBox98->isChecked();
  // The item grid is refilled and redrawn whether or not the formula could be built; the build's
  // result is only returned.
  const bool ok = BuildFittingsMaterialFormula(e_, f, in);
  RefillItemGridFromRows(e_);
  RefreshItemGrid();
  return ok;
}

bool TComplexFormula::MaterialChosenOrTell() {
  if (HasFittingsMaterialRow(e_)) return true;
  // The material list turns yellow while the message points at it.
  const QString own = StringGrid11->styleSheet();
  StringGrid11->setStyleSheet("QTableWidget { background: yellow; }");
  ShowInformation(kPickMaterialFirst);
  StringGrid11->setStyleSheet(own);
  return false;
}

void TComplexFormula::ListBox23MouseUp() {
  if (!MaterialChosenOrTell()) return;
  const int k = ListBox23->currentRow();
  if (k < 0 || static_cast<size_t>(k) >= e_.FittingList.size()) return;
  CfOpeningIndexRec& fit = e_.FittingList[static_cast<size_t>(k)];
  const std::string name = fit.TypeName();
  // A click toggles the "*" that marks the fitting as chosen, so "SD1" becomes "*SD1" and back. On
  // 床 (page 0) the quantity row is dropped before the material is rebuilt.
  fit.SetStr(280, 127, CfStarts(name, "*") ? name.substr(1) : "*" + name);
  if (e_.Page2 == 0) DropFittingsQuantityRow(e_);
  RebuildFittingsMaterial();
  FillFittingsList();
  ListBox23->setCurrentRow(k);
  PaintBox1->update();
}

void TComplexFormula::RadioGroup32Click() {
  if (RadioGroup32->ItemIndex() > 0) {
    // Any side but 内外共 needs the outer frame of the room's underlay. Without one, the choice falls
    // back to 0 after the message, and the filter runs in either case.
    BuildOuterFrameReference(d_, e_, geo_, e_.UnderlayName, e_.Room.room.Str(448, 63));
    if (e_.FrameSegsA.empty()) {
      ShowInformation(
          "内壁付き建具あるいは外壁付き建具指定は芯線組で外部（外壁）積算が終わったあとで可能です。\r\n"
          "現在使用中の壁紙ではまだ外壁フレーム（＝外部計算）がなされていません。\r\n"
          "芯線組で外壁フレームを自動計算してください。\r\n"
          "外壁フレーム作成後にこの条件で検索。絞込を行ってください。");
      RadioGroup32->SetItemIndex(0);
    }
  }
  FilterFittingsNow();
}

void TComplexFormula::RegisterFittingsFormulaText() {
  // Templates are keyed by the part (Page2) and appended even when the same text exists. The combo
  // then picks the new last one.
  d_.CfFormulaTemplates.push_back(NamedEntry(e_.Page2, S(Edit41->text())));
  FillPartFormulaTexts(-1);
}

void TComplexFormula::DeleteFittingsFormulaText() {
  const std::string text = S(Edit41->text());
  std::vector<CfNamedEntryRec> kept;
  for (const CfNamedEntryRec& t : d_.CfFormulaTemplates)
    if (!(t.I32(0) == e_.Page2 && t.Text() == text) && !t.Text().empty()) kept.push_back(t);
  d_.CfFormulaTemplates = std::move(kept);
  FillPartFormulaTexts(0);
  Edit41->setText(ComboBox7->currentText());
}

void TComplexFormula::ConfirmFittingsMaterialClick() {
  // Only with a material chosen is it rebuilt and confirmed, the cursor put on column 2 of the
  // last row, and the edit state set to 2. Both tags are reset either way.
  if (MaterialChosenOrTell()) {
    RebuildFittingsMaterial();
    ConfirmFittingsMaterial(e_);
    CfGrid& g = e_.Grid;
    g.CurCol = 2;
    int counter = 0;
    StepItemGridRows(g, counter);
    g.CurRow = g.RowCount() - 1;
    e_.RoomEditState = 2;
    RefreshItemGrid();
    FillFittingsList();
  }
  fittingsGridTag_ = 0;
  fittingsPreviewTag_ = 0;
}

void TComplexFormula::StoreFittingNameFilter() {
  // One name filter is kept per kind. The kind is ComboBox9's index less 1, so 全建具種 at 0 is stored
  // as -1, and its old entry is replaced.
  const int kind = ComboBox9->currentIndex() - 1;
  std::vector<CfNamedEntryRec> kept;
  for (const CfNamedEntryRec& f : d_.CfFittingFilters)
    if (f.I32(0) != kind) kept.push_back(f);
  kept.push_back(NamedEntry(kind, S(Edit47->text())));
  d_.CfFittingFilters = std::move(kept);
}

void TComplexFormula::HoverFittingsMaterial(int row) {
  // Hovering previews only on a 建具 location while no material is picked. A row already marked "H"
  // changes nothing.
  if (!CfHas(e_.RoomNameBox, "建具") || fittingsGridTag_ != 0) return;
  const int n = StringGrid11->rowCount();
  if (row < 0 || row >= n) return;
  auto text = [&](int r, int c) { return StringGrid11->item(r, c) ? S(StringGrid11->item(r, c)->text()) : std::string(); };
  if (text(row, 6) == "H") return;
  // The pointed row grows into its block. With a column-1 text it grows down to the row before the
  // next "*" in column 1. With column 1 empty it grows up to the nearest "*" row, or to row 0.
  // E.g. with column 1 reading "*", "", "", "*", row 2 gives rows 0 to 2, and so does row 0.
  int first = row, last = row;
  if (!text(row, 1).empty()) {
    while (last + 1 < n && text(last + 1, 1) != "*") ++last;
  } else {
    while (first > 0 && text(first, 1) != "*") --first;
  }
  for (int r = 0; r < n; ++r) StringGrid11->item(r, 6)->setText(Q(r >= first && r <= last ? "H" : ""));
  if (HoverAroundFittingsMaterial(e_, fittingsMaterials_, first, last)) fittingsPreviewTag_ = 1;
  RefreshItemGrid();
}

void TComplexFormula::PickFittingsMaterial() {
  // Once a material is picked, further clicks do nothing until confirm, delete or reset set the
  // tag back to 0.
  if (fittingsGridTag_ != 0) return;
  if (e_.RoomNameBox.empty()) {
    ShowInformation("新規積算あるいは確認・編集したい物をリストから選択してください。");
    StringGrid1->setStyleSheet("QTableWidget { background: red; color: white; }");
    PaintBox1->update();
    return;
  }
  int row = -1;
  // The first "H" row, the head of the hovered block, is used. Without a hover, the grid's current
  // row is used.
  for (int r = 0; r < StringGrid11->rowCount(); ++r)
    if (StringGrid11->item(r, 6) && S(StringGrid11->item(r, 6)->text()) == "H") {
      row = r;
      break;
    }
  if (row < 0) row = StringGrid11->currentRow();
  if (row >= 0 && PickAroundFittingsMaterial(e_, fittingsMaterials_, row)) {
    const UnderlayOpenings openings = OpeningsOfUnderlay(d_, e_.UnderlayName);
    FilterFittingsForMaterial(e_, geo_, FittingsFilterNow(), openings.index, openings.segs);
    RebuildFittingsMaterial();
    FillFittingsList();
    // The preview tag goes to 0, so RemoveFittingsPreview returns before touching the item grid.
    fittingsGridTag_ = 1;
    fittingsPreviewTag_ = 0;
  }
  PaintBox1->update();
}

void TComplexFormula::RemoveFittingsPreview() {
  // Only a preview put in by hovering is removed: the rows FindFittingsPreview reports, first to
  // last inclusive. The "H" marks are cleared even when no such rows are found.
  if (fittingsPreviewTag_ <= 0) return;
  CfGrid& g = e_.Grid;
  int first = 0, last = 0;
  if (FindFittingsPreview(g, first, last)) {
    g.CurRow = first;
    DeleteItemGridRows(g, last - first + 1);
    fittingsPreviewTag_ = 0;
  }
  for (int r = 0; r < StringGrid11->rowCount(); ++r)
    if (auto* it = StringGrid11->item(r, 6)) it->setText(QString());
  RefreshItemGrid();
}

void TComplexFormula::ResetFittingsFilters() {
  fittingsGridTag_ = 0;
  fittingsPreviewTag_ = 0;
  FillFittingMaterialList();  // column 6 (the pointed material's "H") starts empty
  FillPartFormulaTexts(0);
  Edit47->clear();
  // The kind goes back to 全建具種 only off 床.
  if (e_.Page2 != 0 && ComboBox9->count() > 0) ComboBox9->setCurrentIndex(0);
}

// Puts the item grid cursor on a row that fits the tab's state. While a material row is edited it
// goes to the last row. While a preview shows it goes to the row the tag names. Otherwise the
// nearest "*" row at or above the cursor becomes the item whose fittings are marked.
void TComplexFormula::ChooseFittingsItemRow() {
  CfGrid& g = e_.Grid;
  if (g.RowCount() == 0) return;
  const int last = g.RowCount() - 1;
  auto toLastRow = [&] {
    g.CurRow = last;
    ShowItemGrid();
  };
  if (HasFittingsMaterialRow(e_)) {
    // One material at a time: a row of another material only says which is edited.
    for (int r = std::min(g.CurRow, last) - 1; r >= 0; --r) {
      const std::string name = g.At(kGridName, r);
      if (CfStarts(name, kLayerMark) || CfStarts(name, "**")) break;
      if (!CfStarts(name, "*")) continue;
      for (const CfItemRec& it : e_.Room.items)
        if (CfStarts(it.Name(), "**")) {
          ShowInformation("現在【" + it.Name().substr(2) + "】を編集中です。\r\n" +
                          "積算内容確認後、左の【対象材料確定】ボタンをクリックし確定後に他項目を編集対象に指定できます。");
          break;
        }
      break;
    }
    toLastRow();
    return;
  }
  if (fittingsPreviewTag_ > 0) {
    // With the tag at 1, as hovering sets it, the cursor goes to row 0.
    g.CurRow = std::min(fittingsPreviewTag_ - 1, last);
    ShowItemGrid();
    return;
  }
  std::optional<size_t> chosen;
  // Only the nearest "*" row is looked at. The item of this part with that name gets a further "*"
  // prefix and the grid is refilled from the items. The loop ends whether or not one matched.
  for (int r = std::min(g.CurRow, last); r >= 0 && !chosen; --r) {
    const std::string name = g.At(kGridName, r);
    if (!CfStarts(name, "*")) continue;
    for (size_t i = 0; i < e_.Room.items.size(); ++i)
      if (e_.Room.items[i].I32(4) == e_.Page2 && e_.Room.items[i].Name() == name) {
        e_.Room.items[i].SetStr(16, 100, "*" + name);
        chosen = i;
        break;
      }
    RefillItemGridFromRows(e_);
    break;
  }
  ClearFittingMarks(e_);
  if (chosen) MarkFittingsOfItem(*chosen);
  ShowItemGrid();
  PaintBox1->update();
}

// The fittings a material applies to get their "*" again: on 床 the rows of
// its block name them (and its kind sets the kind filter), on the other
// parts the "[name*count]" terms of its formula.
void TComplexFormula::MarkFittingsOfItem(size_t item) {
  if (e_.Page2 == 0) {
    // Only a kind from 1 up to the last combo item moves the kind filter; any other value leaves
    // it as it is.
    const int kind = FittingKindOfMaterial(e_.Room.items[item].Name());
    if (kind > 0 && kind < ComboBox9->count()) {
      ComboBox9->setCurrentIndex(kind);
      Edit47->setText(Q(FittingKindFilterText(d_.CfFittingFilters, kind)));
    }
  }
  MarkFittingsNamed(e_.FittingList, FittingsOfMaterial(e_.Room.items, item, e_.Page2));
  const UnderlayOpenings openings = OpeningsOfUnderlay(d_, e_.UnderlayName);
  CollectSelectedFittingShapes(e_, openings.index, openings.segs);
  FillFittingsList();
}

}  // namespace vorb
