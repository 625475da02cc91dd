// 共通仕上表: the rooms and places of a place tab. The header boxes a room
// is described in, the room list with its clicks and drags, the place
// kinds with their small parts and sketch, the stepping buttons and the
// room finishes CSV.
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "common/Files.h"
#include "common/UserIO.h"
#include "common/draw/WinColor.h"
#include "finishes/draw/CFRSketch.h"
#include "finishes/forms/CFRmain.h"

namespace vorb {

namespace {

// The sketch box: paints the sketch of the place it is told.
class SketchBox : public QWidget {
 public:
  explicit SketchBox(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }
  // Asked on every paint for the current place's small-part list and the picked row; while it is
  // unset, the box stays white.
  std::function<std::pair<SmallPartList, int>()> Picked;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!Picked) return;
    auto [list, item] = Picked();
    DrawPlaceSketch(p, width(), height(), list, item);
  }
};

// Converts a Windows colour value through FromWinColor and sets it as the box's background.
void Colour(QLineEdit* e, int32_t bgr) {
  e->setStyleSheet(QString("background: %1;").arg(FromWinColor(bgr).name()));
}

// Best effort at the input method: on for names, off for numbers.
void Ime(QLineEdit* e, bool on) {
  e->setAttribute(Qt::WA_InputMethodEnabled, on);
  e->setInputMethodHints(on ? Qt::ImhNone : Qt::ImhPreferNumbers);
}

// Ids run from 0 in the order of the items, so checkedId is the item's index, and -1 while none is
// checked, as at first. The button group is owned by the box.
QGroupBox* RadioGroup(QWidget* parent, const char* name, const char* caption, std::initializer_list<const char*> items,
                      QButtonGroup*& group) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  box->setAccessibleName(caption);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(2, 0, 2, 0);
  v->setSpacing(0);
  group = new QButtonGroup(box);
  int id = 0;
  for (const char* item : items) {
    auto* r = new QRadioButton(item, box);
    r->setAccessibleName(item);
    group->addButton(r, id++);
    v->addWidget(r);
  }
  return box;
}

// A label's caption, also the accessible name of its box.
void Caption(QLabel* l, const QString& text) {
  // findChild may find no label; that case is ignored.
  if (!l) return;
  l->setText(text);
  if (l->buddy()) l->buddy()->setAccessibleName(text);
}

// An out-of-range item unchecks every button. An exclusive group will not uncheck its checked
// button, so exclusivity is lifted for the loop.
void CheckItem(QButtonGroup* g, int item) {
  if (item >= 0 && item < static_cast<int>(g->buttons().size())) {
    g->button(item)->setChecked(true);
    return;
  }
  g->setExclusive(false);
  for (auto* b : g->buttons()) b->setChecked(false);
  g->setExclusive(true);
}

}  // namespace

// --- building -----------------------------------------------------------------

void TCFR::BuildRoomControls() {
  // Labels of the header boxes by their names, so that the place kinds can
  // recaption them.
  const std::pair<QLineEdit*, const char*> labels[] = {{Edit3, "Label2"},  {Edit4, "Label3"},  {Edit8, "Label7"},
                                                       {Edit16, "Label16"}, {Edit9, "Label1"},  {Edit13, "Label12"},
                                                       {Edit11, "Label10"}, {Edit12, "Label11"}};
  // Requires the buddies to be set already. Later lookups by name, such as findChild for "Label2",
  // depend on the names given here.
  for (auto* l : Panel8->findChildren<QLabel*>())
    for (auto [edit, name] : labels)
      if (l->buddy() == edit) l->setObjectName(name);

  auto* Panel3 = Panel8->parentWidget();
  // The new place panel goes directly below Panel8 in the left column, whose layout is cast to a
  // vertical box.
  auto* left = static_cast<QVBoxLayout*>(Panel3->layout());
  const int after = left->indexOf(Panel8) + 1;
  auto* Panel11 = new QWidget(Panel3);
  Panel11->setObjectName("Panel11");
  auto* p11 = new QVBoxLayout(Panel11);
  p11->setContentsMargins(0, 0, 0, 0);
  p11->setSpacing(1);
  // Interior kinds get ids 0 to 2 and exterior kinds 0 to 4; these are the values Place reports as
  // Kind.
  RadioGroup3 = RadioGroup(Panel11, "RadioGroup3", "内部場所", {"一般部屋", "出窓（内外共）", "内部階段室"},
                           RadioGroup3Items);
  RadioGroup2 = RadioGroup(Panel11, "RadioGroup2", "外部場所",
                           {"外壁面（一般外壁）", "廊下・ﾊﾞﾙｺﾆｰ・庇", "パラペット・庇など", "出窓（内外共）", "外部階段室"},
                           RadioGroup2Items);
  p11->addWidget(RadioGroup3);
  p11->addWidget(RadioGroup2);
  left->insertWidget(after, Panel11);
  // An interior click goes through RadioGroup3Click, which clears the boxes first; an exterior
  // click only lays the boxes out again.
  connect(RadioGroup3Items, &QButtonGroup::idClicked, this, &TCFR::RadioGroup3Click);
  connect(RadioGroup2Items, &QButtonGroup::idClicked, this, [this](int) { ShowPlaceKindLayout(); });

  BitBtn16 = findChild<QPushButton*>("BitBtn16");
  auto* Panel9 = findChild<QWidget*>("Panel9");
  auto* p9 = static_cast<QHBoxLayout*>(Panel9->layout());
  BitBtn12 = new QPushButton("↑", Panel9);
  BitBtn12->setObjectName("BitBtn12");
  BitBtn12->setAccessibleName("前の部屋");
  BitBtn12->setToolTip("前の部屋");
  BitBtn14 = new QPushButton("↓", Panel9);
  BitBtn14->setObjectName("BitBtn14");
  BitBtn14->setAccessibleName("次の部屋");
  BitBtn14->setToolTip("次の部屋");
  // The arrows are as wide as BitBtn16 is tall, plus 6 pixels.
  for (auto* b : {BitBtn12, BitBtn14}) b->setFixedWidth(BitBtn16->sizeHint().height() + 6);
  p9->addWidget(BitBtn12);
  p9->addWidget(BitBtn14);
  connect(BitBtn16, &QPushButton::clicked, this, &TCFR::RegisterRoomEntry);
  connect(BitBtn12, &QPushButton::clicked, this, &TCFR::BitBtn12Click);
  connect(BitBtn14, &QPushButton::clicked, this, &TCFR::BitBtn14Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TCFR::BitBtn3Click);
  BitBtn3->setToolTip("【意匠積算】で部屋が計算されていない場合このボタンを利用して仕上表部屋を抹消できます。");
  connect(BitBtn23, &QPushButton::clicked, this, &TCFR::BitBtn23Click);
  BitBtn23->setToolTip("作成された部屋毎の仕上表をCSVファイル形式で作成します。");

  // The small parts and the sketch sit above the part grid.
  auto* Panel25 = findChild<QWidget*>("Panel25");
  auto* centre = static_cast<QVBoxLayout*>(Panel25->layout());
  Panel24 = new QWidget(Panel25);
  Panel24->setObjectName("Panel24");
  auto* p24 = new QHBoxLayout(Panel24);
  p24->setContentsMargins(0, 0, 0, 0);
  auto* listSide = new QVBoxLayout();
  Panel24Caption = new QLabel(Panel24);
  ListBox4 = new QListWidget(Panel24);
  ListBox4->setObjectName("ListBox4");
  ListBox4->setAccessibleName("小部位");
  Panel24Caption->setBuddy(ListBox4);
  listSide->addWidget(Panel24Caption);
  listSide->addWidget(ListBox4, 1);
  p24->addLayout(listSide);
  Panel20 = new QWidget(Panel24);
  Panel20->setObjectName("Panel20");
  auto* p20 = new QVBoxLayout(Panel20);
  p20->setContentsMargins(0, 0, 0, 0);
  auto* sketch = new SketchBox(Panel20);
  sketch->setObjectName("PaintBox1");
  sketch->setAccessibleName("小部位図");
  // Read at paint time, so the sketch follows the current place and list row.
  sketch->Picked = [this] {
    return std::pair{SmallPartListOf(Place()), ListBox4->currentRow()};
  };
  PaintBox1 = sketch;
  p20->addWidget(PaintBox1);
  // The sketch takes the width the list leaves, at its own height.
  Panel20->setFixedHeight(310);
  Panel20->setMinimumWidth(300);
  Panel20->setMaximumWidth(520);
  p24->addWidget(Panel20, 1);
  ListBox4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Hidden until a place kind with a small-part list is shown; index 1 puts it above the part
  // grid.
  Panel24->hide();
  centre->insertWidget(1, Panel24);
  connect(ListBox4, &QListWidget::currentRowChanged, PaintBox1, [this] { PaintBox1->update(); });
  SmallPartStep = [this] { return SmallPartInsert(); };

  // The drag label over the room list.
  Panel10 = new QLabel(StringGrid1);
  Panel10->setObjectName("Panel10");
  Panel10->setStyleSheet("background: #ffffe1; border: 1px solid gray;");
  Panel10->hide();

  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setMouseTracking(true);
  // Every mouse event handled here returns true, so the grid's own selection never runs. The hook
  // sets the current row itself before handing on, and right-button presses and releases are
  // swallowed.
  new EventHook(StringGrid1->viewport(), [this](QEvent* e) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) return true;
        StringGrid1->setFocus();
        bool onLine = false;
        // The row is made current before StringGrid1MouseDown, which reads the clicked row from
        // currentRow. A press on a row line or below the rows leaves the current row as it was.
        if (int row = RoomGridRowAt(m->position().toPoint().y(), &onLine); row >= 0) SetRoomGridRow(row);
        StringGrid1MouseDown(m->position().toPoint().y());
        return true;
      }
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        // While a drag is armed or the button is held, the current row follows the pointer, so
        // StringGrid1MouseUp finds the drop row in currentRow.
        if (dragRow_ >= 0 || (m->buttons() & Qt::LeftButton)) {
          bool onLine = false;
          if (int row = RoomGridRowAt(m->position().toPoint().y(), &onLine); row >= 0) SetRoomGridRow(row);
        }
        StringGrid1MouseMove(m->position().toPoint().x(), m->position().toPoint().y());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) return true;
        StringGrid1MouseUp(m->position().toPoint().y());
        return true;
      }
      // Any other event passes on to the viewport.
      default: return false;
    }
  });

  // The result of RoomBoxKeyDown decides whether the box still gets the key; true swallows it.
  for (QLineEdit* box : {Edit1, Edit3, Edit4, Edit8, Edit16, Edit9, Edit13, Edit11, Edit12})
    new EventHook(box, [this, box](QEvent* e) {
      if (e->type() == QEvent::KeyPress) return RoomBoxKeyDown(box, static_cast<QKeyEvent*>(e)->key());
      // The name box is left out, so its input method stays on after a click.
      if (e->type() == QEvent::MouseButtonRelease && box != Edit1) {
        // A click closes the input method; the height boxes select their text.
        Ime(box, false);
        if (box == Edit16 || box == Edit3 || box == Edit4) box->selectAll();
      }
      return false;
    });
  // Only the name box takes the input method; every number box starts with it off.
  Ime(Edit1, true);
  for (QLineEdit* box : {Edit3, Edit4, Edit8, Edit16, Edit9, Edit13, Edit11, Edit12}) Ime(box, false);
}

// --- the edit area ------------------------------------------------------------------------

// The part grid is written back and every layer run closed before a room
// is stored.
void TCFR::RoomCommitEdit() {
  // Order matters: the grid is written into EditMaterials before their runs are closed and before
  // the overview board is filled from them.
  CommitEditGrid();
  TerminateMaterialRuns(d_.EditMaterials);
  FillOverviewBoard();
}

void TCFR::FocusPartGrid() { StringGrid5->setFocus(); }

// --- boxes ---------------------------------------------------------------------------

PlaceChoice TCFR::Place() const {
  PlaceChoice p;
  // The tab number is the page index plus 2. An interior place with no kind checked counts as kind
  // 0, while an exterior one keeps -1, which Edit1KeyDown refuses; every other tab is kind 0.
  p.Tab = PageControl1->currentIndex() + 2;
  if (p.Tab == kInteriorTab) p.Kind = std::max(0, RadioGroup3Items->checkedId());
  if (p.Tab == kExteriorTab) p.Kind = RadioGroup2Items->checkedId();
  if (p.Tab != kInteriorTab && p.Tab != kExteriorTab) p.Kind = 0;
  return p;
}

RoomBoxes TCFR::CurrentBoxes() const {
  RoomBoxes b;
  // The texts are taken as they stand; RoomEntryFailure and FirstNonNumberBox judge them later.
  b.Name = S(Edit1->text());
  b.FlSl = S(Edit3->text());
  b.Ceiling = S(Edit4->text());
  b.Dado = S(Edit8->text());
  b.FlRise = S(Edit16->text());
  b.D = S(Edit9->text());
  b.E = S(Edit13->text());
  b.F = S(Edit11->text());
  b.G = S(Edit12->text());
  return b;
}

QLineEdit* TCFR::BoxEdit(RoomBox box) const {
  switch (box) {
    case RoomBox::Name: return Edit1;
    case RoomBox::FlSl: return Edit3;
    case RoomBox::Ceiling: return Edit4;
    case RoomBox::Dado: return Edit8;
    case RoomBox::FlRise: return Edit16;
    case RoomBox::D: return Edit9;
    case RoomBox::E: return Edit13;
    case RoomBox::F: return Edit11;
    case RoomBox::G: return Edit12;
  }
  // Not reached for any listed box; it keeps every path returning an edit.
  return Edit1;
}

// A box that is not a number: named by its caption; the box keeps its
// text and takes the focus.
void TCFR::RefuseBox(RoomBox box) {
  QLineEdit* e = BoxEdit(box);
  // The caption starts as the box's accessible name and is replaced by the text of its buddy label
  // when one is found in Panel8.
  QString caption = e->accessibleName();
  for (auto* l : Panel8->findChildren<QLabel*>())
    if (l->buddy() == e) caption = l->text();
  ShowError(NotANumberMessage(S(caption), S(e->text())));
  // A box whose row SetBoxRowsShown has hidden leaves the focus where it is.
  if (e->isVisible()) {
    e->setFocus();
    e->selectAll();
  }
}

void TCFR::ShowRoomBoxes(const ScheduleRoomRec& r) {
  // Only the four height boxes are written; the name and d to g keep what they held.
  const RoomBoxes b = BoxesOfRoom(r);
  Edit16->setText(Q(b.FlRise));
  Edit3->setText(Q(b.FlSl));
  Edit4->setText(Q(b.Ceiling));
  Edit8->setText(Q(b.Dado));
}

void TCFR::StartNewRoom() {
  Edit1->clear();
  // Number boxes restart at "0" and the grid is emptied. RoomTag 9999 marks the area as a new
  // room, as any tag above 9000 does.
  for (QLineEdit* e : {Edit16, Edit3, Edit4, Edit8, Edit9, Edit11, Edit12, Edit13}) e->setText("0");
  d_.EditMaterials.clear();
  FillEditGrid();
  ShowNoRoomCaption();
  Ime(Edit1, true);
  Edit1->setFocus();
  d_.Edit.RoomTag = 9999;
}

// The list board's caption while no stored room is shown.
void TCFR::ShowNoRoomCaption() { Label4->setText("材料一覧（確認専用）"); }

// RoomTag holds the row plus 1, so 0 or less means no stored room. A row outside the tab's rooms
// changes nothing.
void TCFR::ShowRoomOfRow(int row) {
  const auto& rooms = d_.ScheduleRooms[Place().Tab];
  if (row < 0 || row >= static_cast<int>(rooms.size())) return;
  d_.Edit.RoomTag = row + 1;
  ShowScheduleRoom();
}

// --- the room entry ------------------------------------------------------------------------

void TCFR::RegisterRoomEntry() {
  const PlaceChoice p = Place();
  const RoomBoxes b = CurrentBoxes();
  // Failures 1 to 3 point at the name, FL-SL and ceiling boxes and move the focus there; any other
  // failure only shows its message.
  const int failure = RoomEntryFailure(d_, p.Tab, b);
  if (failure) {
    ShowMessage(RoomEntryMessage(failure));
    if (failure == 1) {
      Ime(Edit1, true);
      Edit1->setFocus();
    } else if (failure == 2 || failure == 3) {
      QLineEdit* e = failure == 2 ? Edit3 : Edit4;
      Ime(e, false);
      e->setFocus();
    }
    ShowCommonMaterialCheck();
    return;
  }
  // The area is a new room when its tag is above 9000 or when the new-room row, the grid's last,
  // is current.
  const bool newRoom = d_.Edit.RoomTag > 9000 || StringGrid1->currentRow() == RoomGridLastRow();
  // Every box is read before anything is stored.
  const bool bay = newRoom ? SmallPartListOf(p) == SmallPartList::BayWindow : b.Name.find("出窓") != std::string::npos;
  if (auto bad = FirstNonNumberBox(b, bay)) {
    RefuseBox(*bad);
    return;
  }
  Colour(Edit1, 0xE1FFFF);
  // Runs are closed before storing, unlike a new room left by a click in StringGrid1MouseDown.
  RoomCommitEdit();
  if (newRoom) {
    RegisterNewRoom(d_, p, b, d_.EditMaterials);
    FillScheduleRoomGrid();
    Ime(Edit1, true);
    Edit1->setFocus();
  } else {
    // The stored row comes from the tag, or from the grid's current row when the tag is 0 or less.
    const int stored = d_.Edit.RoomTag > 0 ? d_.Edit.RoomTag - 1 : StringGrid1->currentRow();
    RegisterScheduleRoom(d_, p, b, d_.EditMaterials);
    const auto& rooms = d_.ScheduleRooms[p.Tab];
    // Only the first cell is rewritten: ■ before the name of a room already taken off, □
    // otherwise.
    if (stored >= 0 && stored < static_cast<int>(rooms.size()) && StringGrid1->item(stored, 0))
      StringGrid1->item(stored, 0)->setText(Q((rooms[stored].TakenOff() ? "■" : "□") + rooms[stored].Name()));
    // The next room is loaded for editing; example: storing row 2 of 5 rooms moves to row 3 with
    // tag 4. After the last room the area empties, the new-room row is selected and the tag
    // becomes -1.
    if (stored + 1 < static_cast<int>(rooms.size())) {
      SetRoomGridRow(stored + 1);
      d_.Edit.RoomTag = stored + 2;
      ShowRoomOfRow(stored + 1);
    } else {
      for (QLineEdit* e : {Edit1, Edit9, Edit13, Edit11, Edit12}) e->clear();
      d_.EditMaterials.clear();
      FillEditGrid();
      ShowNoRoomCaption();
      SetRoomGridRow(RoomGridLastRow());
      d_.Edit.RoomTag = -1;
      Edit1->setFocus();
    }
  }
  ShowCommonMaterialCheck();
}

// Stores the edited room on closing only when some room of the tab is marked, with its first Int32
// at -1. Returns false only when a box is refused.
bool TCFR::RegisterEditedRoomOnClose() {
  const PlaceChoice p = Place();
  const auto& rooms = d_.ScheduleRooms[p.Tab];
  const bool marked = std::any_of(rooms.begin(), rooms.end(), [](const ScheduleRoomRec& r) { return r.I32(0) == -1; });
  if (!marked) return true;
  const RoomBoxes b = CurrentBoxes();
  if (auto bad = FirstNonNumberBox(b, b.Name.find("出窓") != std::string::npos)) {
    RefuseBox(*bad);
    return false;
  }
  RoomCommitEdit();
  RegisterScheduleRoom(d_, p, b, d_.EditMaterials);
  return true;
}

// --- keys of the header boxes -----------------------------------------------------------------

bool TCFR::RoomBoxKeyDown(QLineEdit* box, int key) {
  // The name box sees every key; the others act only on Return or Enter, and then swallow it.
  if (box == Edit1) return Edit1KeyDown(key);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  HeaderBoxEnter(box);
  return true;
}

bool TCFR::Edit1KeyDown(int key) {
  const PlaceChoice p = Place();
  // On the exterior tab with no place kind chosen, every key is swallowed and the group stays
  // yellow until ShowPlaceKindLayout recolours it.
  if (p.Tab == kExteriorTab && p.Kind < 0) {
    RadioGroup2->setStyleSheet("QGroupBox { background: yellow; }");
    ShowMessage(OuterPlaceFirstMessage());
    return true;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  const std::string name = S(Edit1->text());
  // Rooms marked -1, the one being edited, are skipped, so keeping its own name is not a
  // duplicate.
  for (const auto& r : d_.ScheduleRooms[p.Tab]) {
    if (r.I32(0) == -1) continue;
    if (r.Name() == name) {
      ShowMessage(DuplicateNameMessage());
      return true;
    }
  }
  const int page = PageControl1->currentIndex();
  // Pages 4 and 5 and the outer wall show no heights. The room is stored at once, the ceiling box
  // shows "*", and editing moves to the part grid.
  if (page == 4 || page == 5 || (p.Tab == kExteriorTab && p.Kind == kOuterWall)) {
    RegisterRoomEntry();
    Edit4->setText("*");
    for (QLineEdit* e : {Edit8, Edit16, Edit3}) e->setText("0");
    // The first material row under the section's header.
    StringGrid5->setCurrentCell(std::min(1, StringGrid5->rowCount() - 1), 1);
    SaveEditCursor();
    FocusPartGrid();
    return true;
  }
  Ime(Edit3, false);
  Edit4->setFocus();
  return true;
}

// Enter walks the header boxes: FL rise to FL-SL, which stores the room; ceiling to dado or d;
// dado on to the part grid or d; then d, e, f and g towards the small-part list and the part grid.
void TCFR::HeaderBoxEnter(QLineEdit* box) {
  const PlaceChoice p = Place();
  const bool interiorBay = p.Tab == kInteriorTab && p.Kind == kInteriorBayWindow;
  auto format = [](QLineEdit* e) { e->setText(Q(FormatNumberBox(S(e->text())))); };
  auto go = [](QLineEdit* e) {
    Ime(e, false);
    e->setFocus();
  };
  if (box == Edit3) {
    format(Edit3);
    RegisterRoomEntry();
  } else if (box == Edit4) {
    if (Edit4->text() != "*") format(Edit4);
    // The dado box is next when RadioGroup2 has nothing or its first item checked; otherwise d is
    // next.
    go(RadioGroup2Items->checkedId() <= 0 ? Edit8 : Edit9);
  } else if (box == Edit8) {
    // With CheckBox12 checked, the dado box moves on to the FL rise box without formatting.
    if (CheckBox12->isChecked()) {
      go(Edit16);
      return;
    }
    format(Edit8);
    // The part grid takes the focus, but an interior bay or an exterior place moves it on to d.
    FocusPartGrid();
    if (interiorBay || p.Tab == kExteriorTab) go(Edit9);
  } else if (box == Edit16) {
    format(Edit16);
    go(Edit3);
  } else if (box == Edit9) {
    format(Edit9);
    if (p.Tab == kInteriorTab) {
      go(Edit13);
    } else if (p.Tab == kExteriorTab && p.Kind == kBalcony) {
      NextSmallPartHeader();
      FocusPartGrid();
    } else if (p.Tab == kExteriorTab && p.Kind == kParapet) {
      go(Edit13);
    }
  } else if (box == Edit13) {
    format(Edit13);
    go(Edit11);
  } else if (box == Edit11) {
    // For an interior bay, f and g hold wall-kind text rather than numbers. They are checked by
    // IsWallKindText instead of formatted, and a wrong one keeps the focus.
    if (interiorBay) {
      if (IsWallKindText(S(Edit11->text())))
        go(Edit12);
      else
        ShowMessage(WallKindMessage());
      return;
    }
    format(Edit11);
    NextSmallPartHeader();
    FocusPartGrid();
  } else if (box == Edit12) {
    if (interiorBay) {
      if (!IsWallKindText(S(Edit12->text()))) {
        ShowMessage(WallKindMessage());
        return;
      }
    } else {
      format(Edit12);
    }
    NextSmallPartHeader();
    FocusPartGrid();
  }
}

// --- stepping -----------------------------------------------------------------------------

void TCFR::BitBtn14Click() {
  // Stepping down past the last stored room lands on the new-room row and starts a new room;
  // already on that row, it starts one again.
  int row = StringGrid1->currentRow();
  if (row < RoomGridLastRow()) {
    SetRoomGridRow(++row);
    d_.Edit.RoomTag = row + 1;
  }
  if (row == RoomGridLastRow()) {
    StartNewRoom();
    return;
  }
  ShowRoomOfRow(row);
}

void TCFR::BitBtn12Click() {
  int row = StringGrid1->currentRow();
  // At row 0 the first room is shown again; at -1 nothing is shown.
  if (row > 0) {
    SetRoomGridRow(--row);
    d_.Edit.RoomTag = row + 1;
  }
  ShowRoomOfRow(row);
}

// --- the room list's mouse ------------------------------------------------------------------

int TCFR::RoomGridLastRow() const { return StringGrid1->rowCount() - 1; }

void TCFR::SetRoomGridRow(int row) {
  // Out-of-range rows, -1 included, are ignored.
  if (row < 0 || row >= StringGrid1->rowCount()) return;
  StringGrid1->setCurrentCell(row, 0);
}

// The row whose cell contains y between its lines; onLine when y lies on
// a row's top or bottom line.
int TCFR::RoomGridRowAt(int y, bool* onLine) const {
  *onLine = false;
  // Example: a row with its top at 40 and 20 pixels high has its lines at 40 and 59. y 41 to 58
  // gives that row; 40 or 59 gives -1 with onLine set; y past every row gives -1 alone.
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    const int top = StringGrid1->rowViewportPosition(r);
    const int bottom = top + StringGrid1->rowHeight(r) - 1;
    if (y == top || y == bottom) {
      *onLine = true;
      return -1;
    }
    if (y > top && y < bottom) return r;
  }
  return -1;
}

void TCFR::StringGrid1MouseDown(int y) {
  // A click on the room list first switches RadioGroup6 from finishes to rooms.
  if (RadioGroup6Finish->isChecked()) RadioGroup6Room->setChecked(true);
  const PlaceChoice p = Place();
  bool arm = true;
  // With a room in the edit area, leaving it may ask: for a stored room only when its materials
  // differ from what is stored, for a new one unless both its name and materials are empty.
  if (d_.Edit.RoomTag > 0) {
    bool asked = false;
    Answer answer = Answer::No;
    const int clicked = StringGrid1->currentRow();
    if (d_.Edit.RoomTag <= 9000) {
      const int room = d_.Edit.RoomTag - 1;
      if (RoomMaterialsChanged(d_, p.Tab, room, d_.EditMaterials)) {
        asked = true;
        const auto& rooms = d_.ScheduleRooms[p.Tab];
        const std::string name = room < static_cast<int>(rooms.size()) ? rooms[room].Name() : S(Edit1->text());
        answer = UI().Ask(MsgKind::Confirmation, ChangedRoomQuestion(name), Buttons::YesNo, Answer::Yes, false);
      }
    } else if (!(Edit1->text().isEmpty() && d_.EditMaterials.empty())) {
      asked = true;
      answer = UI().Ask(MsgKind::Confirmation, NewRoomQuestion(S(Edit1->text())), Buttons::YesNo, Answer::Yes, false);
    }
    // No drops the unstored edits, since the clicked room replaces them below, and no drag starts.
    if (asked && answer == Answer::No) {
      Colour(Edit1, 0xB0FFFF);
      arm = false;
    } else if (asked) {
      const RoomBoxes b = CurrentBoxes();
      // A failure returns the grid to the new-room row without loading the clicked room. Failures
      // 1 to 3 focus the name, FL-SL or ceiling box, with the input method on only for the name.
      if (int failure = LeaveRoomFailure(b)) {
        ShowMessage(LeaveRoomMessage(failure));
        SetRoomGridRow(RoomGridLastRow());
        QLineEdit* focus[] = {nullptr, Edit1, Edit3, Edit4};
        if (failure <= 3) {
          Ime(focus[failure], failure == 1);
          focus[failure]->setFocus();
        }
        return;
      }
      // The bay test uses the name only for a stored room; a new one is never treated as a bay
      // here.
      if (auto bad = FirstNonNumberBox(b, d_.Edit.RoomTag <= 9000 && b.Name.find("出窓") != std::string::npos)) {
        SetRoomGridRow(d_.Edit.RoomTag <= 9000 ? d_.Edit.RoomTag - 1 : RoomGridLastRow());
        RefuseBox(*bad);
        return;
      }
      Colour(Edit1, 0xB0FFFF);
      // A stored room is committed, marked and stored; the grid is then refilled and the clicked
      // row made current again before it is loaded.
      if (d_.Edit.RoomTag <= 9000) {
        RoomCommitEdit();
        MarkEditedRoom(d_, p.Tab, d_.Edit.RoomTag - 1);
        RegisterScheduleRoom(d_, p, b, d_.EditMaterials);
      } else {
        // A new room left by a click is stored as it stands: its open
        // layer runs stay open.
        CommitEditGrid();
        FillOverviewBoard();
        RegisterLeftNewRoom(d_, p, b, d_.EditMaterials);
      }
      FillScheduleRoomGrid();
      SetRoomGridRow(clicked);
      arm = false;
    }
    LoadClickedRoom(StringGrid1->currentRow());
  }
  // A drag is armed only when nothing was asked.
  if (!arm) return;
  bool onLine = false;
  const int row = RoomGridRowAt(y, &onLine);
  if (row < 0) return;
  const QString text = StringGrid1->item(row, 0) ? StringGrid1->item(row, 0)->text() : QString();
  Panel10->setText(text);
  // A row without text cancels the drag and empties the edit materials.
  if (!text.isEmpty()) {
    dragRow_ = row;
  } else {
    dragRow_ = -1;
    d_.EditMaterials.clear();
  }
}

// Step 7 of a click: the clicked room, or a new one on the last row.
void TCFR::LoadClickedRoom(int row) {
  if (row == RoomGridLastRow())
    StartNewRoom();
  else
    ShowRoomOfRow(row);
}

void TCFR::StringGrid1MouseMove(int x, int y) {
  // The label shows only while the pointer is off the dragged row, including on lines and below
  // the rows. It is offset 10 pixels and shifted by the viewport's top inside the grid.
  if (dragRow_ < 0) return;
  bool onLine = false;
  const int row = RoomGridRowAt(y, &onLine);
  if (row == dragRow_) {
    Panel10->hide();
    return;
  }
  Panel10->setGeometry(x + 10, y + 10 + StringGrid1->viewport()->y(), StringGrid1->columnWidth(0),
                       StringGrid1->verticalHeader()->defaultSectionSize());
  Panel10->show();
  Panel10->raise();
}

void TCFR::StringGrid1MouseUp(int y) {
  const PlaceChoice p = Place();
  // Armed means a press found a row with text.
  const bool armed = dragRow_ != -1;
  if (armed) {
    bool onLine = false;
    RoomGridRowAt(y, &onLine);
    // A release on a row line only warns; the drag still ends below.
    if (onLine) {
      ShowMessage(ReleaseOnLineMessage());
    } else {
      const int target = StringGrid1->currentRow();
      auto& rooms = d_.ScheduleRooms[p.Tab];
      // Every mark is cleared first; a click or a confirmed copy marks the target again.
      MarkEditedRoom(d_, p.Tab, -1);
      if (target == dragRow_ && target < static_cast<int>(rooms.size())) {
        // A click: the whole room with its place kind and sketch.
        const ScheduleRoomRec& r = rooms[target];
        MarkEditedRoom(d_, p.Tab, target);
        ShowRoomBoxes(r);
        Panel24->hide();
        // The stored place kind checks its radio item and lays the boxes out again before any
        // values are written.
        const int kind = RoomPlaceKind(r);
        if (p.Tab == kInteriorTab || p.Tab == kExteriorTab) {
          if (p.Tab == kInteriorTab) CheckItem(RadioGroup3Items, kind);
          if (p.Tab == kExteriorTab) CheckItem(RadioGroup2Items, kind);
          ShowPlaceKindLayout();
        }
        if (kind > 0) {
          // The dimension text gives seven values in the box order Edit3, Edit4, Edit8, Edit9,
          // Edit13, Edit11, Edit12, the same order as the captions in ShowPlaceKindLayout.
          const auto v = SplitDimensionText(RoomDimensionText(r));
          QLineEdit* boxes[7] = {Edit3, Edit4, Edit8, Edit9, Edit13, Edit11, Edit12};
          for (int k = 0; k < 7; ++k) boxes[k]->setText(Q(v[k]));
          d_.Edit.SmallPartListActive = true;
          // Part page 0 preselects item 0, page 1 item 2, page 2 item 8, and later pages none; an
          // item beyond the list falls back to none.
          const int preselect[5] = {0, 2, 8, -1, -1};
          const int page = PageControl2->currentIndex();
          const int item = page >= 0 && page < 5 ? preselect[page] : -1;
          ListBox4->setCurrentRow(item < ListBox4->count() ? item : -1);
          if (SmallPartListOf(Place()) != SmallPartList::None) Panel24->show();
          PaintBox1->update();
        }
        // The name is written after the layout, so it overrides any default name
        // ShowPlaceKindLayout put in Edit1.
        Edit1->setText(Q(r.Name()));
        LoadRoomMaterials(target);
        FillEditGrid();
        FocusPartGrid();
        d_.Edit.RoomTag = target + 1;
        ShowCommonMaterialCheck();
      } else if (target == RoomGridLastRow()) {
        // Onto the new-room row: a new room with the copied finishes.
        d_.EditMaterials = RoomMaterials(d_, p.Tab, dragRow_);
        Edit1->clear();
        Colour(Edit1, 0xC1C1FF);
        if (dragRow_ < static_cast<int>(rooms.size())) ShowRoomBoxes(rooms[dragRow_]);
        FillEditGrid();
        d_.Edit.RoomTag = 9999;
        Ime(Edit1, true);
        Edit1->setFocus();
      } else if (target >= 0 && target < static_cast<int>(rooms.size())) {
        const ScheduleRoomRec& to = rooms[target];
        bool copy = true;
        // Copying onto a room asks only when that room's run of rows is not empty. If refused, the
        // grid goes back to the edited room's row.
        if (to.EndRow() != to.FirstRow())
          copy = UI().Ask(MsgKind::Confirmation, CopyOntoRoomQuestion(to.Name(), rooms[dragRow_].Name()),
                          Buttons::YesNo, Answer::Yes, false) == Answer::Yes;
        if (!copy) {
          SetRoomGridRow(d_.Edit.RoomTag - 1);
        } else {
          MarkEditedRoom(d_, p.Tab, target);
          Edit1->setText(Q(to.Name()));
          ShowRoomBoxes(to);
          // Only the edit area takes the copy; the target keeps its stored rows until the area is
          // stored.
          d_.EditMaterials = RoomMaterials(d_, p.Tab, dragRow_);
          FillEditGrid();
          FocusPartGrid();
          d_.Edit.RoomTag = target + 1;
        }
      }
    }
  }
  const auto& rooms = d_.ScheduleRooms[p.Tab];
  // The list board's caption names the dragged room, with the bracket and name cut to 102 bytes.
  if (armed && dragRow_ < static_cast<int>(rooms.size()))
    Label4->setText(Q(CutToBytes("【" + rooms[dragRow_].Name(), 102) + "】材料一覧（確認専用）"));
  else
    ShowNoRoomCaption();
  // Every release ends the drag and hides the label.
  dragRow_ = -1;
  Panel10->hide();
}

// --- place kinds ------------------------------------------------------------------------------

void TCFR::SetBoxRowsShown(int panelHeight) {
  // The panel's height decides the rows shown: 20 the name, 106 up to
  // FL-SL, 125 up to d, 167 up to f, 188 all.
  auto* form = static_cast<QFormLayout*>(Panel8->layout());
  // Example: height 125 shows the name, the four height boxes and d, but hides e, f and g; 20
  // leaves only the name.
  const std::pair<QLineEdit*, int> rows[] = {{Edit4, 106}, {Edit8, 106}, {Edit16, 106}, {Edit3, 106},
                                             {Edit9, 125}, {Edit13, 167}, {Edit11, 167}, {Edit12, 188}};
  for (auto [edit, needs] : rows) form->setRowVisible(edit, panelHeight >= needs);
}

void TCFR::ShowPlaceKindLayout() {
  const PlaceChoice p = Place();
  // An exterior place first resets its highlight, hides the small parts and shows the name only;
  // LayoutOf then decides the rest.
  if (p.Tab == kExteriorTab) {
    RadioGroup2->setStyleSheet("QGroupBox { background: #fff4f4; }");
    Panel24->hide();
    SetBoxRowsShown(20);
  }
  const PlaceLayout l = LayoutOf(p);
  if (l.Changes) {
    // The labels are in the same order as Captions and the seven boxes: FL-SL, ceiling, dado, d,
    // e, f, g. An empty caption keeps the label's text.
    QLabel* labels[7] = {findChild<QLabel*>("Label2"),  findChild<QLabel*>("Label3"),  findChild<QLabel*>("Label7"),
                         findChild<QLabel*>("Label1"),  findChild<QLabel*>("Label12"), findChild<QLabel*>("Label10"),
                         findChild<QLabel*>("Label11")};
    for (int k = 0; k < 7; ++k)
      if (!l.Captions[k].empty()) Caption(labels[k], Q(l.Captions[k]));
    if (labels[0]) labels[0]->setToolTip(Q(l.FlSlHint));
    Edit8->setEnabled(l.DadoEnabled);
    if (labels[2]) labels[2]->setEnabled(l.DadoEnabled);
    // A disabled dado box holds zero.
    if (!l.DadoEnabled) Edit8->setText("0.000");
    if (!l.Name.empty()) Edit1->setText(Q(l.Name));
    SetBoxRowsShown(l.PanelHeight);
    const bool bay = l.List == SmallPartList::BayWindow;
    for (QLineEdit* e : {Edit11, Edit12})
      e->setToolTip(bay ? "通常の壁種と同様に【*RC壁/120/】のように入力します。" : "");
    ListBox4->clear();
    d_.Edit.SmallPartListActive = l.List != SmallPartList::None;
    if (d_.Edit.SmallPartListActive) {
      Panel24Caption->setText(Q(l.SidePanel));
      for (const auto& item : SmallPartItems(l.List)) ListBox4->addItem(Q(item));
      // Every part reads whole.
      ListBox4->setFixedWidth(ListBox4->sizeHintForColumn(0) + 2 * ListBox4->frameWidth() + 8);
      // No part is picked at first, so the sketch highlights nothing.
      ListBox4->setCurrentRow(-1);
      Panel24->show();
    } else {
      Panel24->hide();
    }
  } else {
    // Stairs keep the labels and the list; their heights stay enterable.
    SetBoxRowsShown(106);
  }
  PaintBox1->update();
  Ime(Edit1, true);
  Edit1->setFocus();
  // Moves the cursor to the end of the name.
  Edit1->end(false);
}

void TCFR::RadioGroup3Click(int item) {
  RadioGroup3->setStyleSheet("QGroupBox { background: #fff4f4; }");
  Panel24->hide();
  SetBoxRowsShown(20);
  // A general room empties the name; an interior bay gets 出窓, which later marks the stored room as
  // a bay. Every number box is emptied.
  if (item == kGeneralRoom) Edit1->clear();
  if (item == kInteriorBayWindow) Edit1->setText("出窓");
  for (QLineEdit* e : {Edit16, Edit3, Edit4, Edit8, Edit9, Edit13, Edit11, Edit12}) e->clear();
  d_.Edit.SmallPartListActive = false;
  ShowPlaceKindLayout();
}

void TCFR::ResetPlaceControls(int page) {
  RadioGroup2->setStyleSheet({});
  RadioGroup3->setStyleSheet({});
  // Exterior is left unchecked and interior set to its first kind; each group is shown only on its
  // own page, 0 for interior and 1 for exterior.
  CheckItem(RadioGroup2Items, -1);
  CheckItem(RadioGroup3Items, 0);
  RadioGroup3->setVisible(page == 0);
  RadioGroup2->setVisible(page == 1);
  Panel24->hide();
  ListBox4->clear();
  d_.Edit.SmallPartListActive = false;
  // Pages 4 and 5 show the name only; the others show rows up to FL-SL.
  SetBoxRowsShown(page == 4 || page == 5 ? 20 : 106);
  if (page == 1) {
    // The exterior tab starts on 外壁面.
    CheckItem(RadioGroup2Items, kOuterWall);
    ShowPlaceKindLayout();
    return;
  }
  // Other pages get back the default captions, and the dado box is enabled again after a kind
  // layout may have disabled it.
  Caption(findChild<QLabel*>("Label2"), "FL-SL(m)");
  Caption(findChild<QLabel*>("Label3"), "C.H.天井高(m)");
  Caption(findChild<QLabel*>("Label7"), "腰壁高(m)");
  if (QLabel* l = findChild<QLabel*>("Label2")) l->setToolTip("仕上床面-構造床面の高さ");
  if (QLabel* l = findChild<QLabel*>("Label7")) l->setEnabled(true);
  Edit8->setEnabled(true);
}

// Steps the small-part list and writes the picked part's header row into
// the part grid (1) unless the room has it already (0).
int TCFR::SmallPartInsert() {
  const PlaceChoice p = Place();
  const int page = PartPage();
  // The list is stepped first. The header is then looked up for the current page's part group and
  // the new list row; an empty header means the room has it already.
  ListBox4->setCurrentRow(StepSmallPart(p, page, ListBox4->currentRow()));
  const std::string header =
      SmallPartHeaderToInsert(p, PartGroupOfPage(page), ListBox4->currentRow(), d_.EditMaterials);
  int written = 0;
  if (!header.empty()) {
    // The header goes into the current grid row, or row 0 when none is current, and the grid grows
    // when needed. Column 1 takes the header, and columns 2 to 4 are emptied.
    const int row = std::max(StringGrid5->currentRow(), 0);
    if (row >= StringGrid5->rowCount()) StringGrid5->setRowCount(row + 1);
    for (int c = 1; c <= 4; ++c) {
      if (!StringGrid5->item(row, c)) StringGrid5->setItem(row, c, new QTableWidgetItem());
      StringGrid5->item(row, c)->setText(c == 1 ? Q(header) : QString());
    }
    // A row is kept after the header for the cursor.
    if (row + 1 >= StringGrid5->rowCount()) StringGrid5->setRowCount(row + 2);
    // The empty row for the first material; the callers set the cursor
    // they restore from here.
    StringGrid5->setCurrentCell(row + 1, 1);
    InsertEditRows(1);
    written = 1;
  }
  PaintBox1->update();
  return written;
}

// --- deleting every room, the room CSV ----------------------------------------------------------

void TCFR::BitBtn3Click() {
  // Nothing is deleted unless the answer is Yes.
  if (UI().Ask(MsgKind::Confirmation, DeleteAllRoomsQuestion(), Buttons::YesNo, Answer::Yes, false) != Answer::Yes)
    return;
  DeleteAllRooms(d_);
  FillScheduleRoomGrid();
}

void TCFR::BitBtn23Click() {
  if (UI().Ask(MsgKind::Confirmation, RoomFinishCsvQuestion(d_.ProjectName), Buttons::YesNo, Answer::Yes, false) !=
      Answer::Yes)
    return;
  bool written = true;
  try {
    // Only the current tab's rooms are written. On a FileError the error is shown and the done
    // message is skipped; the edit area is reset either way.
    WriteRoomFinishCsv(d_, Place().Tab);
  } catch (const FileError& e) {
    written = false;
    ShowError(e.what());
  }
  ResetAfterCsv();
  if (written) ShowMessage(RoomFinishCsvDone(d_.ProjectName));
}

// Works like StartNewRoom, but the tag is -1, no room stays marked and the focus is left where it
// is.
void TCFR::ResetAfterCsv() {
  SetRoomGridRow(RoomGridLastRow());
  d_.Edit.RoomTag = -1;
  Edit1->clear();
  for (QLineEdit* e : {Edit16, Edit3, Edit4, Edit8, Edit9, Edit11, Edit12, Edit13}) e->setText("0");
  MarkEditedRoom(d_, Place().Tab, -1);
  d_.EditMaterials.clear();
  FillEditGrid();
  ShowNoRoomCaption();
}

}  // namespace vorb
