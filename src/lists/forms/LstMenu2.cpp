// The member list editor's tab sheets and the controls that only some
// member kinds use: hoop and stirrup shapes, shape buttons, the mesh and
// bend boxes, the continuous footing of a girder, the base-column top and
// main-bar rise, the addition grids, the openings and end zones of slabs
// and the section pictures.
#include <functional>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/GridFit.h"
#include "lists/AddFormula.h"
#include "lists/MemberControls.h"
#include "lists/SlabBend.h"
#include "lists/draw/SectionDraw.h"
#include "lists/forms/LstMenu1.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// Builds a fresh RebarNames from the global range data's rebar name table on each call. The
// addition grids use it when they are filled and when a cell is entered.
RebarNames Names() { return RebarNames(G().RangeMaxData.RebarName); }

// Eight hoop captions. Their index is the button id in both hoop radio groups, so the ids run 0 to
// 7.
const char* const kHoopItems[] = {"標準", "ｽﾊﾟｲﾗﾙ", "溶接１", "溶接２", "溶接３", "溶接４", "溶接５", "溶接６"};
// Indexed by list kind, so kSuffix[k] is the panel-name suffix of tab k. Entry 0 is empty, which
// lets kinds 1 to 7 index the table directly.
const char* const kSuffix[] = {"", "F", "C", "G", "R", "S", "W", "BC"};
// Object name of the additional-quantity panel of each kind, indexed like kSuffix. BuildPages
// creates these panels and SizeAddPanel looks them up again.
const char* const kAddPanel[] = {"", "pnAddF", "pnAddCol", "pnAddG", "pnAddR", "pnAddS", "pnAddW", "pnAddBCol"};

// Joins a base name with the kind's suffix; for example, Name("pnMain", 3) gives "pnMain" +
// kSuffix[3], which is "pnMainC". The kind must lie in 0..7 because it indexes kSuffix directly.
std::string Name(const char* base, int32_t kind) { return std::string(base) + kSuffix[kind]; }

// Slab controls are kept per slab kind: 0 slab, 1 pressure slab.
int SlabIndex(int32_t kind) { return kind == kLstRPlate ? 1 : 0; }
// Only these two kinds get the mesh, bend, end-zone and opening controls and the slab header
// boxes.
bool IsSlabKind(int32_t kind) { return kind == kLstRPlate || kind == kLstSlab; }
// Any kind other than the pressure slab yields the slab's void record, so callers pass only the
// two slab kinds.
VoidLstRec& VoidOf(LstEditCopies& e, int32_t kind) { return kind == kLstRPlate ? e.RPlateVoid : e.SlabVoid; }

// Builds a group box holding one radio button per item, with ids counted from 0 in item order. The
// box is added to the host's layout, and the button group is a child of the box. When box is
// given, it receives the group box so callers can add more widgets to it or retitle it later.
QButtonGroup* RadioGroup(QWidget* host, const char* name, const char* caption, std::initializer_list<const char*> items,
                         QGroupBox** box = nullptr) {
  auto* gb = new QGroupBox(QString::fromUtf8(caption), host);
  gb->setObjectName(name);
  gb->setAccessibleName(QString::fromUtf8(caption).trimmed());
  auto* l = new QVBoxLayout(gb);
  l->setContentsMargins(4, 2, 4, 2);
  l->setSpacing(0);
  auto* g = new QButtonGroup(gb);
  g->setObjectName(QString(name) + "Items");
  int id = 0;
  for (const char* t : items) {
    auto* rb = new QRadioButton(QString::fromUtf8(t), gb);
    rb->setAccessibleName(QString::fromUtf8(t).trimmed());
    g->addButton(rb, id++);
    l->addWidget(rb);
  }
  host->layout()->addWidget(gb);
  if (box) *box = gb;
  return g;
}

// Selects the button with this id. When no button has the id (for example, a stored code beyond
// the items), any selection is cleared instead. An exclusive group will not let its checked button
// be unchecked, so exclusivity is switched off around the uncheck.
void Check(QButtonGroup* g, int id) {
  if (QAbstractButton* b = g->button(id)) {
    b->setChecked(true);
  } else if (QAbstractButton* c = g->checkedButton()) {
    g->setExclusive(false);
    c->setChecked(false);
    g->setExclusive(true);
  }
}

// Makes a push button that never becomes the default button, so Return in an edit does not press
// it. The button is added to the host's layout when the host has one.
QPushButton* Button(QWidget* host, const char* name, const char* caption, const char* accessible = nullptr) {
  auto* b = new QPushButton(QString::fromUtf8(caption), host);
  b->setObjectName(name);
  b->setAutoDefault(false);
  // A help button "?" is no wider than its mark needs.
  if (b->text() == "?") b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
  if (accessible) b->setAccessibleName(QString::fromUtf8(accessible));
  if (host->layout()) host->layout()->addWidget(b);
  return b;
}

// Puts the label at (row, col) and the edit at (row, col + 1). The label is the edit's buddy, so
// its mnemonic moves focus to the edit. The edit accepts at most 10 characters.
QLineEdit* LabeledEdit(QWidget* host, QGridLayout* l, int row, int col, const char* name, const char* label) {
  auto* lb = new QLabel(QString::fromUtf8(label), host);
  auto* ed = new QLineEdit(host);
  ed->setObjectName(name);
  ed->setMaxLength(10);
  lb->setBuddy(ed);
  ed->setAccessibleName(QString::fromUtf8(label));
  l->addWidget(lb, row, col);
  l->addWidget(ed, row, col + 1);
  return ed;
}

// QTableWidget cells have no item until one is set, so the item is created on first write. Later
// writes reuse the same item and keep its flags and background.
void SetCell(QTableWidget* g, int row, int col, const QString& text) {
  QTableWidgetItem* it = g->item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    g->setItem(row, col, it);
  }
  it->setText(text);
}

// Runs a step whenever the watched widget is resized.
class ResizeWatch : public QObject {
 public:
  // Parented to the watched widget, so the watcher is deleted along with it.
  ResizeWatch(QWidget* watched, std::function<void()> step) : QObject(watched), step_(std::move(step)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Falls through to the base filter, so the resize is never swallowed and the widget still
    // handles it.
    if (event->type() == QEvent::Resize) step_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> step_;
};

// A cell that was never written reads as an empty string.
QString CellText(QTableWidget* g, int row, int col) {
  QTableWidgetItem* it = g->item(row, col);
  return it ? it->text() : QString();
}

}  // namespace

// --- panels ---------------------------------------------------------------------

QWidget* TListMenu::Panel(QWidget* parent, const char* name, bool horizontal) {
  // Each panel gets a box layout with no margins and 1-pixel spacing, and joins its parent's
  // layout when the parent has one. The object name is what PanelOf and Put later use to find it.
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  QBoxLayout* l = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(1);
  if (parent && parent->layout()) parent->layout()->addWidget(w);
  return w;
}

// findChild searches every descendant by object name and returns the first match, or null. Panel
// names must therefore be unique across all seven tabs, which the kind suffixes provide.
QWidget* TListMenu::PanelOf(const char* name) const { return findChild<QWidget*>(name); }

// A missing panel leaves the widget where it was; since PlaceLstPanels hides the shared widgets
// first, such a widget stays hidden. addWidget reparents the widget and takes it out of its
// previous layout. The index check keeps a widget already in this panel from being added twice.
// The widget is shown because PlaceLstPanels hides all shared widgets before placing them.
void TListMenu::Put(const char* panel, QWidget* w) {
  QWidget* host = PanelOf(panel);
  if (!host || !host->layout()) return;
  if (w->parentWidget() != host || host->layout()->indexOf(w) < 0) host->layout()->addWidget(w);
  w->show();
}

void TListMenu::BuildPages() {
  // Tab k - 1 of pcListControl belongs to kind k. Each page gets three rows: a main strip, a
  // horizontal body that takes the spare height, and a sub strip. The body holds the left column,
  // the kind's own panels and, last, the additional-quantity panel. pages_ is indexed by kind.
  for (int32_t k = 1; k <= 7; ++k) {
    QWidget* page = pcListControl->widget(k - 1);
    pages_[k] = page;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    Panel(page, Name("pnMain", k).c_str());
    QWidget* body = Panel(page, Name("Panel", k).c_str(), true);
    v->setStretchFactor(body, 1);
    Panel(page, Name("pnSub", k).c_str());
    auto* left = Panel(body, Name("pnLeft", k).c_str());
    // Layout of the body row, used below to rescale the body's stretches once the kind's panels
    // are in.
    auto* bl = static_cast<QBoxLayout*>(body->layout());
    auto stretch = [](QWidget* p, int s) {
      static_cast<QBoxLayout*>(p->parentWidget()->layout())->setStretchFactor(p, s);
    };
    // The size grids need room for their captions and values; the pictures
    // scale to whatever is left.
    stretch(left, 3);
    // Only panel names and stretches are set here. BuildMemberControls and PlaceLstPanels later
    // fill these panels by name.
    switch (k) {
      case kLstFooting:
        stretch(Panel(left, "pnSize1F"), 3);
        stretch(Panel(left, "pnSize2F"), 2);
        stretch(Panel(left, "pnIron2F"), 1);
        stretch(Panel(body, "pnIron1F"), 3);
        {
          auto* pics = Panel(body, "Panel3T");
          stretch(pics, 2);
          Panel(pics, "pnPic1F", true);
          auto* row = Panel(pics, "Panel4T", true);
          stretch(row, 3);
          Panel(row, "pnPic2F");
          Panel(row, "pnPic3F");
        }
        break;
      case kLstColumn:
      case kLstBColumn: {
        const bool col = k == kLstColumn;
        stretch(Panel(left, col ? "pnSize1C" : "pnSize1BC"), 2);
        auto* s2 = Panel(left, col ? "pnSize2C" : "pnSize2BC");
        stretch(s2, 3);
        Panel(s2, col ? "pnSize2Ca" : "pnSize2BCa");
        Panel(s2, col ? "pnSize2Cb" : "pnSize2BCb");
        Panel(s2, col ? "pnSize2Cc" : "pnSize2BCc");
        stretch(Panel(body, col ? "pnIron1C" : "pnIron1BC"), 3);
        auto* pics = Panel(body, col ? "Panel8" : "Panel8BC");
        stretch(pics, 2);
        Panel(pics, col ? "pnPic1C" : "pnPic1BC", true);
        auto* row = Panel(pics, col ? "Panel9" : "Panel9BC", true);
        stretch(row, 3);
        Panel(row, col ? "pnPic2C" : "pnPic2BC");
        Panel(row, col ? "pnPic3C" : "pnPic3BC");
        break;
      }
      case kLstGirder: {
        auto* s1 = Panel(left, "pnSize1G");
        // The continuous-footing chooser sits in the girder's first size panel; PlaceLstPanels
        // shows it only in one wall mode.
        stretch(s1, 4);
        pnNbase = Panel(s1, "pnNbase", true);
        auto* lb = new QLabel("布基礎名", pnNbase);
        cbNbase = new QComboBox(pnNbase);
        cbNbase->setObjectName("cbNbase");
        cbNbase->setAccessibleName("布基礎名");
        lb->setBuddy(cbNbase);
        pnNbase->layout()->addWidget(lb);
        pnNbase->layout()->addWidget(cbNbase);
        stretch(Panel(left, "pnSize2GU"), 2);
        stretch(Panel(left, "pnSize2GD"), 3);
        stretch(Panel(body, "pnIron1G"), 3);
        auto* pics = Panel(body, "Panel10", true);
        stretch(pics, 2);
        Panel(pics, "pnPic1G");
        Panel(pics, "pnPic2G");
        Panel(pics, "pnPic3G");
        break;
      }
      case kLstRPlate:
      case kLstSlab: {
        const char* s = kSuffix[k];
        stretch(Panel(left, Name("pnSize1", k).c_str()), 1);
        stretch(Panel(left, Name("pnSize2", k).append("U").c_str()), 1);
        // The slab control column gets most of the left side, because it holds the bend and mesh
        // checks and the end-zone boxes.
        stretch(Panel(left, Name("pnSlabCtl", k).c_str()), 6);
        auto* mid = Panel(body, Name("pnMid", k).c_str());
        stretch(mid, 4);
        Panel(mid, Name("pnPic2", k).c_str());
        auto* row = Panel(mid, Name("pnIronRow", k).c_str(), true);
        static_cast<QBoxLayout*>(mid->layout())->setStretchFactor(row, 1);
        stretch(Panel(row, Name("pnPic1", k).c_str()), 1);
        stretch(Panel(row, Name("pnIron1", k).c_str()), 5);
        (void)s;
        break;
      }
      case kLstWall: {
        stretch(Panel(left, "pnSize1W"), 2);
        auto* s2 = Panel(left, "pnSize2W");
        stretch(s2, 3);
        Panel(s2, "pnSize2WU");
        Panel(s2, "pnSize2WD");
        stretch(Panel(body, "pnIron1W"), 3);
        break;
      }
    }
    // The additional-quantity panel takes two fifths of the width: its
    // stretch is two thirds of the others' (scaled so that it divides).
    int others = 0;
    // The existing stretches are tripled so that two thirds of their sum is a whole number.
    // Footing example: left 3, iron 3 and pictures 2 become 9, 9 and 6, so others is 24 and the
    // addition panel gets 16, which is 16/40, two fifths. Wall example: 9 + 9 gives 18, the panel
    // gets 12, and 12/30 is again two fifths.
    for (int i = 0; i < bl->count(); ++i) {
      bl->setStretch(i, 3 * bl->stretch(i));
      others += bl->stretch(i);
    }
    auto* add = Panel(body, kAddPanel[k]);
    bl->setStretchFactor(add, others * 2 / 3);
    // One sub-panel each for the concrete, formwork and rebar addition grids; PlaceLstPanels moves
    // the shared grids into the current kind's three.
    for (const char* g : {"pnAddC", "pnAddK", "pnAddT"}) Panel(add, Name(g, k).c_str());
  }
}

// --- member controls ------------------------------------------------------------

void TListMenu::BuildMemberControls() {
  // Section pictures.
  auto makePic = [this](const char* name) {
    // One set of three paint boxes serves every tab. PlaceLstPanels moves them into the current
    // kind's picture panels, and they stay hidden until it does.
    auto* pb = new TPaintBox(this);
    pb->setObjectName(name);
    pb->setMinimumSize(60, 60);
    pb->hide();
    return pb;
  };
  pbPic1 = makePic("pbPic1");
  pbPic2 = makePic("pbPic2");
  pbPic3 = makePic("pbPic3");
  pbPic1->OnPaint = [this](QPaintDevice& dev) {
    // Only girders draw in the first picture; for the other kinds this box paints nothing.
    if (d_.St.LstKind == kLstGirder) DrawGirderSection(dev, girderPic_, 0);
  };
  pbPic2->OnPaint = [this](QPaintDevice& dev) {
    switch (d_.St.LstKind) {
      case kLstFooting: DrawFootingPlan(dev, footPic_); break;
      case kLstColumn:
      case kLstBColumn: DrawColumnSection(dev, colPic_, ColumnEnd::Foot); break;
      case kLstGirder: DrawGirderSection(dev, girderPic_, 1); break;
    }
  };
  pbPic3->OnPaint = [this](QPaintDevice& dev) {
    switch (d_.St.LstKind) {
      case kLstFooting: DrawFootingSection(dev, footPic_); break;
      case kLstColumn:
      case kLstBColumn: DrawColumnSection(dev, colPic_, ColumnEnd::Head); break;
      case kLstGirder: DrawGirderSection(dev, girderPic_, 2); break;
    }
    // Clears the request that RepaintPics raises to 2. This happens after the third picture is
    // drawn.
    d_.PaintRequest = 0;
  };

  // Shape buttons.
  auto shapes = [this](const char* panel, std::initializer_list<const char*> names, const char* what) {
    // Button ids start at 1, and the id reaches SetFootingShape or SetColumnShape as the shape
    // number. The buttons are checkable and the group is exclusive by default, so one shape shows
    // as pressed. The group is owned by this form, while the buttons sit in the picture panel.
    auto* g = new QButtonGroup(this);
    QWidget* host = PanelOf(panel);
    int id = 1;
    for (const char* n : names) {
      auto* b = new QToolButton(host);
      b->setObjectName(n);
      b->setCheckable(true);
      b->setText(QString::number(id));
      b->setAccessibleName(QString::fromUtf8(what) + QString::number(id));
      b->setMinimumSize(32, 32);
      host->layout()->addWidget(b);
      g->addButton(b, id++);
    }
    return g;
  };
  footShapes = shapes("pnPic1F", {"BitBtn5", "BitBtn6", "BitBtn7", "BitBtn8", "BitBtn9"}, "基礎形状");
  colShapes = shapes("pnPic1C", {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"}, "柱形状");
  bcolShapes = shapes("pnPic1BC", {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"}, "基礎柱形状");
  // A shape change alters the edit copy, so the picture data is prepared again before the boxes
  // repaint.
  connect(footShapes, &QButtonGroup::idClicked, this, [this](int id) {
    SetFootingShape(d_.St.Edit.Footing, id);
    RepaintPics();
  });
  connect(colShapes, &QButtonGroup::idClicked, this, [this](int id) {
    SetColumnShape(d_.St.Edit, kLstColumn, id);
    RepaintPics();
  });
  connect(bcolShapes, &QButtonGroup::idClicked, this, [this](int id) {
    SetColumnShape(d_.St.Edit, kLstBColumn, id);
    RepaintPics();
  });

  // Columns: hoops, width-tie range, ties in the base part.
  rgCHoop = RadioGroup(PanelOf("pnSize2Ca"), "rgCHoop", "Ｃフープ形状",
                       {kHoopItems[0], kHoopItems[1], kHoopItems[2], kHoopItems[3], kHoopItems[4], kHoopItems[5],
                        kHoopItems[6], kHoopItems[7]});
  // The G hoop box is kept in gbGHoop because PlaceLstPanels moves it between the column and
  // base-column tabs and retitles it.
  rgGHoop = RadioGroup(PanelOf("pnSize2Cb"), "rgGHoop", "Ｇフープ形状",
                       {kHoopItems[0], kHoopItems[1], kHoopItems[2], kHoopItems[3], kHoopItems[4], kHoopItems[5],
                        kHoopItems[6], kHoopItems[7]},
                       &gbGHoop);
  rgHabaRange = RadioGroup(PanelOf("pnSize2Cc"), "rgHabaRange", "巾止筋の入る範囲",
                           {"柱全域", "Cﾌｰﾌﾟの範囲のみ", "Gﾌｰﾌﾟの範囲のみ"});
  {
    // The base-part tie question and its help button share one horizontal row under the column's
    // second size panel.
    auto* row = Panel(PanelOf("pnSize2C"), "pnBCHaba", true);
    rgBCHaba = RadioGroup(row, "rgBCHaba", "ｷｿ柱部に巾止筋を入れますか？", {"はい", "いいえ"});
    Button(row, "Button1", "?", "巾止筋の説明");
  }
  connect(rgCHoop, &QButtonGroup::idClicked, this, [this](int i) { HoopClick(true, i); });
  connect(rgGHoop, &QButtonGroup::idClicked, this, [this](int i) { HoopClick(false, i); });
  connect(rgHabaRange, &QButtonGroup::idClicked, this,
          [this](int i) { SetHabaRange(d_.St.Edit, d_.St.LstKind, i); });
  connect(rgBCHaba, &QButtonGroup::idClicked, this, [this](int i) { SetBCHaba(d_.St.Edit, d_.St.LstKind, i); });
  // Button1 is found by name because Button returns it inside the row block above without keeping
  // it.
  connect(findChild<QPushButton*>("Button1"), &QPushButton::clicked, this, [] { ShowMessage(kBCHabaHelpMessage); });

  // Girder: stirrup shape, continuous footing.
  rgStr = RadioGroup(PanelOf("pnSize2GD"), "rgStr", "  ＳＴＲ 形状", {"標準", "ラッキョ", "スパイラル", "１点溶接", "２点溶接"});
  connect(rgStr, &QButtonGroup::idClicked, this, [this](int i) { SetStrShape(d_.St.Edit, i); });
  // activated fires only on a user's choice. ShowMemberControls can therefore set the index
  // without writing the name back.
  connect(cbNbase, qOverload<int>(&QComboBox::activated), this, [this](int) {
    SetNunoName(d_.St.Edit, S(cbNbase->currentText()));
    RepaintPics();
  });

  // Wall arrangement.
  rgWall = RadioGroup(PanelOf("pnSize1W"), "rgWall", "配筋", {"シングル", "ダブル"});
  connect(rgWall, &QButtonGroup::idClicked, this, [this](int i) { SetWallType(d_.St.Edit, i); });

  // Base column: top, main-bar rise, "?".
  {
    QWidget* host = PanelOf("pnSize2BCb");
    QGroupBox* gb = nullptr;
    // The box and the edit are kept so that Edit2 can join the same group box as the two choices.
    RadioGroup1 = RadioGroup(host, "RadioGroup1", "基礎柱の天端", {"地中梁の天端まで", "ＳＬから　　　　　　　　ｍ上がった高さ"}, &gb);
    Edit2 = new QLineEdit(gb);
    Edit2->setObjectName("Edit2");
    Edit2->setAccessibleName("ＳＬからの高さｍ");
    gb->layout()->addWidget(Edit2);
    auto* p49 = Button(host, "Panel49", "基礎柱の天端を他の基礎柱に適用する");
    QWidget* host2 = PanelOf("pnSize2BCc");
    rgMainBarH = RadioGroup(host2, "rgMainBarH", "主筋の立ち上げｍ", {"基礎柱天端まで", "基礎柱天端から　　　　　　ｍ立ち上げる"}, &gb);
    edMainBarH = new QLineEdit(gb);
    edMainBarH->setObjectName("edMainBarH");
    edMainBarH->setAccessibleName("主筋の立ち上げｍ");
    gb->layout()->addWidget(edMainBarH);
    auto* p51 = Button(host2, "Panel51", "主筋の立ち上げを他の基礎柱にも適用する");
    Button(host2, "Button14", "?", "巾止筋の説明");
    connect(p49, &QPushButton::clicked, this, [this] { ApplyToFloor(true); });
    connect(p51, &QPushButton::clicked, this, [this] { ApplyToFloor(false); });
    connect(findChild<QPushButton*>("Button14"), &QPushButton::clicked, this,
            [] { ShowMessage(kBCHabaHelpMessage); });
    // SetBaseTop takes the box text by reference and may rewrite it; the box then shows whatever
    // text it leaves.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int i) {
      std::string t = S(Edit2->text());
      SetBaseTop(d_.St.Edit.BColumn, i, t);
      Edit2->setText(Q(t));
    });
    connect(rgMainBarH, &QButtonGroup::idClicked, this, [this](int i) {
      std::string t = S(edMainBarH->text());
      SetMainBarRise(d_.St.Edit.BColumn, i, t);
      edMainBarH->setText(Q(t));
    });
    // These two edits are watched by this form's eventFilter.
    for (QObject* o : {static_cast<QObject*>(Edit2), static_cast<QObject*>(edMainBarH)}) o->installEventFilter(this);
  }

  // Slabs and pressure slabs: mesh, bends, end zones, openings.
  for (int32_t kind : {kLstSlab, kLstRPlate}) {
    const int si = SlabIndex(kind);
    const QString r = si == 1 ? "R" : "";
    QWidget* ctl = PanelOf(Name("pnSlabCtl", kind).c_str());
    const char* bendCaps[] = {"短辺ベンド筋有り", "長辺ベンド筋有り", "短辺逆ベンド筋有り", "長辺逆ベンド筋有り"};
    const char* bendNames[] = {"chkBendS1", "chkBendL1", "chkBendS2", "chkBendL2"};
    for (int m = 0; m < 4; ++m) {
      auto* c = new QCheckBox(QString::fromUtf8(bendCaps[m]), ctl);
      c->setObjectName(QString(bendNames[m]) + r);
      c->setAccessibleName(QString::fromUtf8(bendCaps[m]));
      ctl->layout()->addWidget(c);
      chkBend[si][m] = c;
      // m is the bend mark's position in bendCaps order; it is passed unchanged to SetBendMark and
      // read back by BendMarkOf.
      connect(c, &QCheckBox::clicked, this, [this, kind, m](bool v) { SetBendMark(d_.St.Edit, kind, m, v); });
    }
    auto* mochi = new QCheckBox("モチアミ配筋", ctl);
    mochi->setObjectName(si == 1 ? "chkMochiR" : "chkMochiS");
    mochi->setAccessibleName("モチアミ配筋");
    ctl->layout()->addWidget(mochi);
    chkMochi[si] = mochi;
    connect(mochi, &QCheckBox::clicked, this, [this, kind](bool v) { SetMochi(d_.St.Edit, kind, v); });

    auto* zone = new QWidget(ctl);
    zone->setObjectName(QString("pnZone") + r);
    auto* zl = new QGridLayout(zone);
    zl->setContentsMargins(0, 0, 0, 0);
    auto* lu = new QLabel("端部の設定上筋", zone);
    // Only the slab's label gets a name, so the event filter at the end of this loop's block finds
    // that one alone.
    if (si == 0) lu->setObjectName("lblXU");
    zl->addWidget(lu, 0, 0, 1, 4);
    const char* zn[2][4] = {{"edXU", "edYU", "edXD", "edYD"}, {"edXUR", "edYUR", "edXDR", "edYDR"}};
    edZone[si][0] = LabeledEdit(zone, zl, 1, 0, zn[si][0], "a");
    edZone[si][1] = LabeledEdit(zone, zl, 1, 2, zn[si][1], "b");
    zl->addWidget(new QLabel("端部の設定下筋", zone), 2, 0, 1, 4);
    edZone[si][2] = LabeledEdit(zone, zl, 3, 0, zn[si][2], "a");
    edZone[si][3] = LabeledEdit(zone, zl, 3, 2, zn[si][3], "b");
    const char* zacc[] = {"端部の設定上筋 a", "端部の設定上筋 b", "端部の設定下筋 a", "端部の設定下筋 b"};
    for (int z = 0; z < 4; ++z) {
      QLineEdit* ed = edZone[si][z];
      ed->setAccessibleName(QString::fromUtf8(zacc[z]));
      ed->installEventFilter(this);
      // textChanged also fires when ShowMemberControls sets the boxes. layingOut_ is true then,
      // which keeps a record display from writing its own texts back as edits.
      connect(ed, &QLineEdit::textChanged, this, [this, kind, z](const QString& t) {
        if (!layingOut_) SetEndZoneText(VoidOf(d_.St.Edit, kind), z, S(t));
      });
    }
    zl->addWidget(new QLabel("Ｓ，Ｌを使った式か、固定値", zone), 4, 0, 1, 4);
    ctl->layout()->addWidget(zone);
    auto* help = Button(ctl, si == 1 ? "BitBtn13" : "BitBtn12", "↑説明");
    connect(help, &QPushButton::clicked, this, [] { ShowMessage(kVoidSlabHelpMessage); });
    auto* open = Button(ctl, si == 1 ? "BitBtn11" : "BitBtn10", "開口");
    connect(open, &QPushButton::clicked, this, [this, kind] { ToggleOpenPanel(kind); });
    static_cast<QBoxLayout*>(ctl->layout())->addStretch();

    // The opening panel covers the tab sheet while it is shown.
    auto* pn = new QWidget(pages_[kind]);
    pn->setObjectName(si == 1 ? "pnRPlateOpen" : "pnSlabOpen");
    pn->setAutoFillBackground(true);
    auto* pl = new QHBoxLayout(pn);
    // Six rows and seven columns: a caption row, five opening rows, and a number column before the
    // six values (sizes, position and three deductions).
    auto* grid = new TOpenGrid(6, 7, pn);
    grid->setObjectName(si == 1 ? "sgrRPlateOpen" : "sgrSlabOpen");
    grid->setAccessibleName("開口");
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    const char* caps[] = {" No", "Ｘｻｲｽﾞ", "Ｙｻｲｽﾞ", "位置", "コ控除", "型控除", "鉄控除"};
    for (int c = 0; c < 7; ++c) {
      SetCell(grid, 0, c, QString::fromUtf8(caps[c]));
      // With only the enabled flag set, the caption and number cells can be neither edited nor
      // selected.
      grid->item(0, c)->setFlags(Qt::ItemIsEnabled);
      grid->item(0, c)->setBackground(QColor(0xC0, 0xC0, 0xC0));
    }
    for (int rr = 1; rr <= 5; ++rr) {
      SetCell(grid, rr, 0, QString::number(rr));
      grid->item(rr, 0)->setFlags(Qt::ItemIsEnabled);
      grid->item(rr, 0)->setBackground(QColor(0xC0, 0xC0, 0xC0));
    }
    pl->addWidget(grid, 3);
    auto* btns = new QWidget(pn);
    auto* bl = new QVBoxLayout(btns);
    pl->addWidget(btns, 1);
    sgrOpen[si] = grid;
    pnOpen[si] = pn;
    pn->hide();
    const char* letters[] = {"A", "B", "C", "D"};
    for (int b = 0; b < 4; ++b) {
      // The position buttons are named Button2 to Button5 for the slab and Button8 to Button11 for
      // the pressure slab.
      const std::string n = "Button" + std::to_string((si == 1 ? 8 : 2) + b);
      auto* btn = Button(btns, n.c_str(), letters[b], (std::string("位置") + letters[b]).c_str());
      connect(btn, &QPushButton::clicked, this,
              [this, kind, si, b, letters] { OpenButton(kind, letters[b], false, si == 0); });
    }
    auto* yes = Button(btns, si == 1 ? "Button12" : "Button6", "する", "控除する");
    auto* no = Button(btns, si == 1 ? "Button13" : "Button7", "しない", "控除しない");
    // "1" always moves the cursor on; "0" moves it on only for the slab.
    connect(yes, &QPushButton::clicked, this, [this, kind] { OpenButton(kind, "1", true, true); });
    connect(no, &QPushButton::clicked, this, [this, kind, si] { OpenButton(kind, "0", true, si == 0); });
    auto* q = Button(btns, si == 1 ? "BitBtn15" : "BitBtn14", "?", "開口の説明");
    connect(q, &QPushButton::clicked, this, [] { ShowMessage(kOpeningHelpMessage); });
    bl->addStretch();
    connect(grid, &TOpenGrid::EnterPressed, this, [this, kind] { OpenEnter(kind); });
    grid->installEventFilter(this);
  }
  if (auto* lbl = findChild<QLabel*>("lblXU")) lbl->installEventFilter(this);

  // Read-only header boxes of the slab rebar matrix.
  const char* showNames[] = {"edShow2", "edShow3", "edShow4", "edShow5", "edShow6", "edShow13"};
  const char* showTexts[] = {"                  　　　 中央部", "                  　　　 両端部", "          　端部",
                             "          　中央", "          　端部", "         　中央"};
  auto* hdr = new QWidget(this);
  hdr->setObjectName("pnSlabHeaders");
  for (int i = 0; i < 6; ++i) {
    auto* ed = new QLineEdit(QString::fromUtf8(showTexts[i]), hdr);
    ed->setObjectName(showNames[i]);
    ed->setAccessibleName(QString::fromUtf8(showTexts[i]).trimmed());
    ed->setReadOnly(true);
    ed->setFocusPolicy(Qt::NoFocus);
    edShow[i] = ed;
  }
  // The panel must be two boxes high because PlaceSlabHeaders splits its height into two lines.
  hdr->setMinimumHeight(2 * edShow[0]->sizeHint().height());
  hdr->hide();
  // The header boxes stand over the value columns of the rebar grid.
  connect(sgrIron->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceSlabHeaders(); });
  new ResizeWatch(hdr, [this] { PlaceSlabHeaders(); });
}

// The width each of the eight value columns needs so that the header boxes
// over them (two columns under 端部 and 中央, four under 中央部 and 両端部)
// show their captions whole.
int TListMenu::SlabHeaderColumnNeed() const {
  // A box's need is its text width plus two frame widths and 8 pixels, divided over the columns
  // under it and rounded up. For example, a 101-pixel box over four columns needs (101 + 3) / 4 =
  // 26 per column, and 4 × 26 = 104 covers it.
  int need = 0;
  for (int i = 0; i < 6; ++i) {
    const QLineEdit* ed = edShow[static_cast<size_t>(i)];
    const int frame = 2 * ed->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, ed);
    const int box = ed->fontMetrics().horizontalAdvance(ed->text()) + frame + 8;
    need = std::max(need, (box + (i < 2 ? 3 : 1)) / (i < 2 ? 4 : 2));
  }
  return need;
}

// SetupSlabHeaders: the two lines of header boxes over the eight value
// columns of the slab rebar grid: 中央部 and 両端部 over four columns each,
// 端部 and 中央 over two.
void TListMenu::PlaceSlabHeaders() {
  // Needs the grid's label column plus eight value columns. Other kinds return here because their
  // header panel is hidden.
  auto* hdr = findChild<QWidget*>("pnSlabHeaders");
  if (!hdr || !IsSlabKind(d_.St.LstKind) || sgrIron->columnCount() < 9) return;
  const auto left = [&](int c) {
    // Column positions are in the grid viewport's coordinates, so they pass through global
    // coordinates into the header panel's.
    const QPoint at = sgrIron->viewport()->mapToGlobal(QPoint(sgrIron->columnViewportPosition(c), 0));
    return hdr->mapFromGlobal(at).x();
  };
  // span runs from the left edge of one column to the right edge of another; for example, span(1,
  // 4) covers columns 1 to 4 whole.
  const auto span = [&](int from, int to) { return left(to) + sgrIron->columnWidth(to) - left(from); };
  const int top = hdr->height() / 2;
  // The upper line puts 中央部 over columns 1 to 4 and 両端部 over columns 5 to 8. The lower line then
  // puts one box over each pair: 1–2, 3–4, 5–6 and 7–8.
  edShow[0]->setGeometry(left(1), 0, span(1, 4), top);
  edShow[1]->setGeometry(left(5), 0, span(5, 8), top);
  for (int k = 0; k < 4; ++k) edShow[2 + k]->setGeometry(left(1 + 2 * k), top, span(1 + 2 * k, 2 + 2 * k), hdr->height() - top);
}

void TListMenu::HoopClick(bool cHoop, int item) {
  // Both setters receive the current kind, so the same two groups serve the column and the base
  // column.
  if (cHoop) SetCHoop(d_.St.Edit, d_.St.LstKind, item);
  else SetGHoop(d_.St.Edit, d_.St.LstKind, item);
}

// --- addition grids ----------------------------------------------------------------

void TListMenu::BuildAddGrids() {
  const char* gridNames[] = {"sgrAddC", "sgrAddK", "sgrAddT"};
  const char* gridAcc[] = {"追加コンクリート", "追加型枠", "追加鉄筋"};
  const char* edNames[] = {"edAdd1", "edAdd2", "edAdd3"};
  const char* caps[3][5] = {{"種", "ｺﾝｸﾘ計算式 ", "倍数", "結果", "メモ欄"},
                            {"種", "型枠計算式", "倍数", "結果", "メモ欄"},
                            {"径", "鉄筋計算式", "本数", "結果", "メモ欄"}};
  QTableWidget** grids[] = {&sgrAddC, &sgrAddK, &sgrAddT};
  QLineEdit** eds[] = {&edAdd1, &edAdd2, &edAdd3};
  QPushButton** memos[] = {&btAddCMemo, &btAddKMemo, &btAddTMemo};
  const char* memoNames[] = {"btAddCMemo", "btAddKMemo", "btAddTMemo"};
  // Each grid has kAddLastRow + 1 rows (a caption row and the entry rows) and 6 columns: a row
  // number, then kind, formula, count, result and memo. The table's own editing is off because a
  // line edit laid over the current cell does the editing.
  for (int g = 0; g < 3; ++g) {
    auto* t = new QTableWidget(kAddLastRow + 1, 6, this);
    t->setObjectName(gridNames[g]);
    t->setAccessibleName(QString::fromUtf8(gridAcc[g]));
    t->setToolTip("[Shift]+[DEL]で一行削除できます。");
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->horizontalHeader()->setMinimumSectionSize(1);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 1; c <= 5; ++c) SetCell(t, 0, c, QString::fromUtf8(caps[g][c - 1]));
    SetCell(t, 0, 0, QString());
    // The entry rows are numbered from 1, matching the table rows. AddKey clears block row row -
    // 1.
    for (int r = 1; r <= kAddLastRow; ++r) SetCell(t, r, 0, " " + QString::number(r));
    for (int c = 0; c < 6; ++c) t->item(0, c)->setBackground(QColor(0xC0, 0xC0, 0xC0));
    for (int r = 1; r <= kAddLastRow; ++r) t->item(r, 0)->setBackground(QColor(0xC0, 0xC0, 0xC0));
    *grids[g] = t;
    // The editor and the memo button are children of the viewport. visualRect then gives their
    // geometry directly, and both are clipped with the cells.
    auto* ed = new QLineEdit(t->viewport());
    ed->setObjectName(edNames[g]);
    ed->setAccessibleName(QString::fromUtf8(gridAcc[g]) + "入力");
    ed->hide();
    ed->installEventFilter(this);
    *eds[g] = ed;
    auto* memo = new QPushButton("ﾒﾓ", t->viewport());
    memo->setObjectName(memoNames[g]);
    memo->setAutoDefault(false);
    memo->setAccessibleName("メモ欄と結果の切替");
    *memos[g] = memo;
    // Grid numbers run 1 to 3 from g; AddGridOf and AddEditOf resolve them back to these widgets.
    const int32_t grid = g + 1;
    connect(memo, &QPushButton::clicked, this, [this, grid] { AddMemoClick(grid); });
    connect(t, &QTableWidget::cellClicked, this, [this, grid](int row, int col) {
      // Clicks on the caption row, the number column or the result column open no editor, and
      // neither does any click while the grids are being reset.
      if (d_.GridResetting || row < 1 || col < 1 || col == kAddColResult) return;
      PlaceAddEditor(grid, col, row);
    });
    t->installEventFilter(this);
    // SizeAddGrids works on all three grids and their buttons, so a resize that comes before the
    // third grid's memo button exists does nothing.
    new ResizeWatch(t->viewport(), [this] {
      if (btAddTMemo) SizeAddGrids();
    });
  }
  btAddCKind = new QPushButton("種", sgrAddC->viewport());
  btAddCKind->setObjectName("btAddCKind");
  btAddKKind = new QPushButton("種", sgrAddK->viewport());
  btAddKKind->setObjectName("btAddKKind");
  for (QPushButton* b : {btAddCKind, btAddKKind}) {
    b->setAutoDefault(false);
    b->setAccessibleName("種類の説明");
  }
  connect(btAddCKind, &QPushButton::clicked, this,
          [this] { ShowMessage(AddKindHelpMessage(kAddConcrete, cbConcrete->count() - 1)); });
  connect(btAddKKind, &QPushButton::clicked, this,
          [this] { ShowMessage(AddKindHelpMessage(kAddFormwork, cbKatawaku->count())); });
  // The joint indicators are small labels over the rebar grid's caption row. They start hidden,
  // and SizeAddGrids shows those whose flags are set.
  auto joint = [this](const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), sgrAddT->viewport());
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet("background: #ffff80; font-size: 9px;");
    l->setToolTip("継手を計算します");
    l->hide();
    return l;
  };
  pnJoint = joint("pnJoint", "継");
  pnJointL = joint("pnJointL", "L");
  pnJointS = joint("pnJointS", "S");
  pnJointW = joint("pnJointW", "W");
  pnJointH = joint("pnJointH", "H");
}

QTableWidget* TListMenu::AddGridOf(int32_t grid) const {
  // Any grid number other than concrete or formwork yields the rebar grid; AddEditOf below maps
  // the same way.
  return grid == kAddConcrete ? sgrAddC : grid == kAddFormwork ? sgrAddK : sgrAddT;
}
QLineEdit* TListMenu::AddEditOf(int32_t grid) const {
  return grid == kAddConcrete ? edAdd1 : grid == kAddFormwork ? edAdd2 : edAdd3;
}

// Column widths of the addition grids, the header buttons over their cells
// and the joint indicators. The kind, result and memo columns keep their
// designed widths (20 or 30, 50) and widen to their texts; the formula and
// count columns share the rest two to one, none narrower than its texts.
// Every row is in view: 20 pixels high, or as high as a line of text takes.
void TListMenu::SizeAddGrids() {
  for (int32_t grid = 1; grid <= 3; ++grid) {
    // The result and memo columns share one place: only the one chosen by the grid's memo switch
    // is shown.
    QTableWidget* t = AddGridOf(grid);
    const bool memo = d_.AddMemoShown[grid - 1] != 0;
    t->setColumnHidden(kAddColResult, memo);
    t->setColumnHidden(kAddColMemo, !memo);
    const auto need = [t](int c) { return GridColumnNeed(t, c); };
    const int w0 = std::max(20, need(0));
    const int w1 = std::max(grid == kAddRebar ? 30 : 20, need(kAddColKind));
    const int shownLast = memo ? kAddColMemo : kAddColResult;
    const int w4 = std::max(50, need(shownLast));
    const int fixed = w0 + w1 + w4;
    // Worked example: a viewport 300 wide with fixed columns of 20, 20 and 50 leaves rest = 210.
    // The formula column gets (210 / 3) × 2 = 140 and the count column 70. With rest = 211 it is
    // still 140, and the count column takes 71.
    const int rest = t->viewport()->width() - fixed;
    const int c2 = std::max(need(kAddColFormula), (rest / 3) * 2);
    const int c3 = std::max(need(kAddColTimes), rest - c2);
    t->setColumnWidth(0, w0);
    t->setColumnWidth(kAddColKind, w1);
    t->setColumnWidth(kAddColFormula, c2);
    t->setColumnWidth(kAddColTimes, c3);
    t->setColumnWidth(shownLast, w4);
    int rowHeight = 20;
    // Every row takes the tallest height any row needs, so all rows stay the same height.
    for (int r = 0; r <= kAddLastRow; ++r) rowHeight = std::max(rowHeight, GridRowNeed(t, r));
    for (int r = 0; r <= kAddLastRow; ++r) t->setRowHeight(r, rowHeight);
    const int frame = 2 * t->frameWidth();
    // The minimum size shows every row without scrolling and the formula and count columns at
    // their text widths.
    t->setMinimumSize(frame + fixed + need(kAddColFormula) + need(kAddColTimes),
                      frame + rowHeight * (kAddLastRow + 1));
    QPushButton* m = grid == 1 ? btAddCMemo : grid == 2 ? btAddKMemo : btAddTMemo;
    m->setText(memo ? "Rt" : "ﾒﾓ");
    // The memo button covers the caption cell of column 0, and the kind button covers column 1 two
    // pixels further right. The rebar grid has no kind button.
    m->setGeometry(1, 0, t->columnWidth(0), t->rowHeight(0));
    if (grid < 3) {
      QPushButton* k = grid == 1 ? btAddCKind : btAddKKind;
      k->setGeometry(t->columnWidth(0) + 2, 0, t->columnWidth(1), t->rowHeight(0));
    }
  }
  // Joint indicators in the header row of the rebar grid.
  const auto& f = G().RangeMaxData.JointFlags;
  const int32_t kind = d_.St.LstKind;
  // x is the middle of the rebar grid's formula column. Each indicator is 20 pixels wide and sits
  // at x + 20 × at, so at = 2 starts 40 pixels past the middle.
  const int x = 1 + sgrAddT->columnWidth(0) + sgrAddT->columnWidth(1) + sgrAddT->columnWidth(2) / 2;
  for (QLabel* l : {pnJoint, pnJointL, pnJointS, pnJointW, pnJointH}) l->hide();
  auto show = [&](QLabel* l, int at, size_t flag) {
    // A label whose flag is off in the range data stays hidden, and the labels after it keep their
    // fixed slots.
    if (!f[flag]) return;
    l->setGeometry(x + 20 * at, 2, 20, 15);
    l->show();
    l->raise();
  };
  switch (kind) {
    case kLstFooting: show(pnJoint, 1, kJotFooting); break;
    case kLstColumn:
    case kLstBColumn:
      show(pnJointL, 0, kJotColumnL);
      show(pnJoint, 1, kJotColumn);
      break;
    case kLstGirder:
      show(pnJointL, 0, kJotGirderL);
      show(pnJoint, 1, kJotGirder);
      break;
    case kLstRPlate:
      show(pnJointL, 0, kJotRplateL);
      show(pnJointS, 1, kJotRplateS);
      show(pnJoint, 2, kJotRplate);
      break;
    case kLstSlab:
      show(pnJointL, 0, kJotSlabL);
      show(pnJointS, 1, kJotSlabS);
      show(pnJoint, 2, kJotSlab);
      break;
    case kLstWall:
      show(pnJointW, 0, kJotWallW);
      show(pnJointH, 1, kJotWallH);
      show(pnJoint, 2, kJotWall);
      break;
  }
}

void TListMenu::FillAddGridTexts() {
  AddBlock* a = AddBlockOf(d_.St.Edit, d_.St.LstKind);
  // With no addition block for this kind, the grids keep their old texts.
  if (!a) return;
  const auto texts = FillAddGrids(formula2_, *a, Names());
  for (int32_t g = 0; g < 3; ++g) {
    QTableWidget* t = AddGridOf(g + 1);
    // Block row r fills table row r + 1. Columns 1 to 5 take kind, formula, count, result and
    // memo; both result and memo are written whichever one is shown.
    for (int r = 0; r < AddBlock::kRows; ++r) {
      const AddRowTexts& row = texts[g][r];
      SetCell(t, r + 1, 1, Q(row.Kind));
      SetCell(t, r + 1, 2, Q(row.Formula));
      SetCell(t, r + 1, 3, Q(row.Times));
      SetCell(t, r + 1, 4, Q(row.Result));
      SetCell(t, r + 1, 5, Q(row.Memo));
    }
  }
  SizeAddGrids();
}

void TListMenu::PlaceAddEditor(int32_t grid, int32_t col, int32_t row) {
  // Only one editor is in use at a time, because the stored edit cell below is shared by all three
  // grids.
  HideEditors();
  QTableWidget* t = AddGridOf(grid);
  QLineEdit* ed = AddEditOf(grid);
  t->setCurrentCell(row, col);
  // visualRect is in viewport coordinates, which fits the editor because it is a viewport child.
  ed->setGeometry(t->visualRect(t->model()->index(row, col)));
  ed->setText(CellText(t, row, col));
  ed->show();
  ed->raise();
  ed->setFocus();
  // For a rebar kind, only the part from the entry number onward is selected. The offset found in
  // the std::string is turned into a QString position by converting the prefix back, because the
  // two can count characters differently.
  if (grid == kAddRebar && col == kAddColKind) {
    const std::string text = S(ed->text());
    const int start = Q(text.substr(0, EntryNumberStart(text))).size();
    ed->setSelection(start, ed->text().size() - start);
  } else {
    ed->selectAll();
  }
  // AddKey and AddMemoClick work from this stored cell.
  d_.LstEditCol = col;
  d_.LstEditRow = row;
}

bool TListMenu::AddKey(int32_t grid, QKeyEvent* ev) {
  QLineEdit* ed = AddEditOf(grid);
  QTableWidget* t = AddGridOf(grid);
  // Returning true consumes the key; false leaves it to the line edit. The dir codes 1 to 5
  // (Enter, up, down, left, right) go to NextAddCell.
  const int32_t col = d_.LstEditCol, row = d_.LstEditRow;
  const bool memo = d_.AddMemoShown[grid - 1] != 0;
  int dir = 0;
  switch (ev->key()) {
    case Qt::Key_F1: AddMemoClick(grid); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // EnterAddCell checks the kind entry against the number of items in the concrete or formwork
      // combo. The rebar grid is also given the formwork combo's count.
      const int32_t items = grid == kAddConcrete ? cbConcrete->count() : cbKatawaku->count();
      const AddEnterResult r = EnterAddCell(formula2_, d_.St.Edit, d_.St.LstKind, grid, col, row, S(ed->text()),
                                            items, Names());
      if (r.SetCell) SetCell(t, row, col, Q(r.CellText));
      if (r.SetResult) SetCell(t, row, kAddColResult, Q(r.ResultText));
      SizeAddGrids();
      // A refused entry keeps the editor on its cell. The cell and result texts have still been
      // updated where EnterAddCell asked for it.
      if (!r.Done) return true;
      d_.NewRecordTouched = true;
      dir = 1;
      break;
    }
    case Qt::Key_Up: dir = 2; break;
    case Qt::Key_Down: dir = 3; break;
    case Qt::Key_Left:
      // Left and Right move the editor only when the caret is at that edge with nothing selected;
      // otherwise they move the caret inside the text.
      if (ed->cursorPosition() != 0 || ed->hasSelectedText()) return false;
      dir = 4;
      break;
    case Qt::Key_Right:
      if (ed->cursorPosition() != ed->text().size() || ed->hasSelectedText()) return false;
      dir = 5;
      break;
    case Qt::Key_Delete:
      // Only Shift+Delete clears a row. The block row is one less than the table row, and the
      // whole grid is refilled from the block.
      if (!(ev->modifiers() & Qt::ShiftModifier)) return false;
      if (AddBlock* a = AddBlockOf(d_.St.Edit, d_.St.LstKind)) {
        ClearAddRow(*a, grid, row - 1);
        ed->clear();
        FillAddGridTexts();
        d_.NewRecordTouched = true;
      }
      return true;
    default: return false;
  }
  const AddCellMove m = NextAddCell(col, row, dir, memo);
  // Leaving the last cell of a grid moves on to the first entry cell of the next grid, and from
  // the rebar grid to btNext.
  if (m.PassFocus) {
    ed->hide();
    if (grid == kAddRebar) btNext->setFocus();
    else PlaceAddEditor(grid + 1, 1, 1);
    return true;
  }
  PlaceAddEditor(grid, m.Column, m.Row);
  return true;
}

void TListMenu::AddMemoClick(int32_t grid) {
  // Flips this grid's memo switch. SizeAddGrids below then swaps the result and memo columns and
  // the button caption.
  d_.AddMemoShown[grid - 1] = d_.AddMemoShown[grid - 1] ? 0 : 1;
  QLineEdit* ed = AddEditOf(grid);
  const bool editing = ed->isVisible();
  SizeAddGrids();
  if (editing) {
    int32_t col = d_.LstEditCol;
    // The editor stays on the row. If it was in the result or memo column, it moves to the memo
    // column when memos are now shown, or else to column 3, the count.
    if (col == kAddColResult || col == kAddColMemo) col = d_.AddMemoShown[grid - 1] ? kAddColMemo : 3;
    PlaceAddEditor(grid, col, d_.LstEditRow);
  }
}

// --- layout ------------------------------------------------------------------------

void TListMenu::PlaceLstPanels() {
  const int32_t kind = d_.St.LstKind;
  // While layingOut_ is true, the end-zone boxes' text changes do not reach the record.
  layingOut_ = true;
  bnErase->setEnabled(true);
  btnBColumn->hide();
  // The grids are sized before and again after the moves, so their widths also follow the
  // viewports of the new panels.
  SizeAddGrids();
  SizeAddPanel();
  Put(Name("pnAddC", kind).c_str(), sgrAddC);
  Put(Name("pnAddK", kind).c_str(), sgrAddK);
  Put(Name("pnAddT", kind).c_str(), sgrAddT);
  Put(Name("pnMain", kind).c_str(), findChild<QWidget*>("pnMainbasis"));
  Put(Name("pnSub", kind).c_str(), findChild<QWidget*>("pnBottom"));
  // All shared widgets are hidden first; Put shows again only those the current kind uses.
  for (QWidget* w : {static_cast<QWidget*>(sgrSize), static_cast<QWidget*>(sgrSizeE), static_cast<QWidget*>(sgrExtra),
                     static_cast<QWidget*>(pbPic1), static_cast<QWidget*>(pbPic2), static_cast<QWidget*>(pbPic3),
                     findChild<QWidget*>("pnSlabHeaders")})
    w->hide();
  switch (kind) {
    case kLstFooting:
      Put("pnSize1F", sgrSize);
      Put("pnSize2F", sgrSizeE);
      Put("pnIron1F", sgrIron);
      Put("pnIron2F", sgrExtra);
      Put("pnPic2F", pbPic2);
      Put("pnPic3F", pbPic3);
      break;
    case kLstColumn:
      Put("pnSize1C", sgrSize);
      Put("pnIron1C", sgrIron);
      // The G hoop box moves: under a column it sits in the second hoop place titled as the G
      // hoop, and under a base column it takes the first place with the plain hoop title.
      Put("pnSize2Cb", gbGHoop);
      gbGHoop->setTitle("Ｇフープ形状");
      gbGHoop->setAccessibleName("Ｇフープ形状");
      Put("pnPic2C", pbPic2);
      Put("pnPic3C", pbPic3);
      break;
    case kLstGirder:
      Put("pnSize1G", sgrSize);
      Put("pnIron1G", sgrIron);
      Put("pnSize2GU", sgrExtra);
      Put("pnPic1G", pbPic1);
      Put("pnPic2G", pbPic2);
      Put("pnPic3G", pbPic3);
      // The continuous-footing chooser shows only when the global wall mode equals kWallModeCode.
      pnNbase->setVisible(G().WallModeCode == kWallModeCode);
      break;
    case kLstRPlate:
    case kLstSlab:
      Put(Name("pnSize1", kind).c_str(), sgrSize);
      Put(Name("pnSize2", kind).append("U").c_str(), sgrExtra);
      Put(Name("pnPic1", kind).c_str(), sgrSizeE);
      Put(Name("pnIron1", kind).c_str(), sgrIron);
      Put(Name("pnPic2", kind).c_str(), findChild<QWidget*>("pnSlabHeaders"));
      // Switching records or kinds always closes the slab's opening panel.
      pnOpen[SlabIndex(kind)]->hide();
      break;
    case kLstWall:
      Put("pnSize2WU", sgrSize);
      Put("pnIron1W", sgrIron);
      Put("pnSize2WD", sgrExtra);
      break;
    case kLstBColumn:
      Put("pnSize1BC", sgrSize);
      Put("pnIron1BC", sgrIron);
      Put("pnSize2BCa", gbGHoop);
      gbGHoop->setTitle("フープ形状");
      gbGHoop->setAccessibleName("フープ形状");
      Put("pnPic2BC", pbPic2);
      Put("pnPic3BC", pbPic3);
      bnErase->setEnabled(false);
      btnBColumn->show();
      break;
  }
  // Room for the pictures' frames and dimension figures: a column section
  // is drawn in a fixed 100-pixel frame with its figures beside it.
  const int picWidth = kind == kLstColumn || kind == kLstBColumn ? 132 : kind == kLstFooting ? 120 : 80;
  for (TPaintBox* pb : {pbPic1, pbPic2, pbPic3}) pb->setMinimumSize(picWidth, 140);
  const bool slab = IsSlabKind(kind);
  // The section box: 51 pixels (slabs 100), or as wide as its longest text.
  QStringList sections{pcListControl->tabText(kind - 1)};
  if (kind == kLstRPlate) sections << "ボイド耐圧版";
  if (kind == kLstSlab) sections << "ボイドスラブ";
  int sectionText = 0;
  for (const QString& t : sections) sectionText = std::max(sectionText, edSection->fontMetrics().horizontalAdvance(t));
  edSection->setFixedWidth(std::max(slab ? 100 : 51, sectionText + 16));
  lblKataS->setVisible(slab);
  lblVoid->setVisible(slab);
  for (QWidget* w : {static_cast<QWidget*>(cbLstFloor), static_cast<QWidget*>(cbCopyFl)}) w->setFixedWidth(80);
  for (QWidget* w : {static_cast<QWidget*>(bbDown), static_cast<QWidget*>(bbUp)}) w->setFixedWidth(20);
  layingOut_ = false;
  SizeAddGrids();
}

// The additional-quantity panel takes two fifths of the tab by its stretch,
// less when the panels beside it need the room to show their texts whole,
// and never less than its own grids need.
void TListMenu::SizeAddPanel() {
  // The addition panel is at least 120 pixels wide and at least as wide as its widest grid's
  // minimum, which SizeAddGrids has set.
  QWidget* add = PanelOf(kAddPanel[d_.St.LstKind]);
  if (!add) return;
  int need = 120;
  for (QTableWidget* t : {sgrAddC, sgrAddK, sgrAddT}) need = std::max(need, t->minimumWidth());
  add->setMinimumWidth(need);
}

// The member controls from the edit copy (the record display).
void TListMenu::ShowMemberControls() {
  // Shows the edit copy in the controls. layingOut_ keeps the controls' change handlers from
  // writing these values back.
  auto& e = d_.St.Edit;
  const int32_t kind = d_.St.LstKind;
  layingOut_ = true;
  switch (kind) {
    case kLstFooting: Check(footShapes, e.Footing.ShapeType); break;
    case kLstColumn:
    case kLstBColumn: {
      int32_t& code = kind == kLstColumn ? e.Column.HoopCode : e.BColumn.HoopCode;
      const HoopItems h = DecodeHoopCode(code);
      // The decoded code is stored back into the edit copy, so an odd stored hoop code is
      // normalised just by showing the record.
      code = h.Code;
      Check(rgCHoop, h.CItem);
      Check(rgGHoop, h.GItem);
      if (kind == kLstColumn) {
        // Slot 4's count gives the width-tie range item.
        Check(rgHabaRange, WidthTieRangeItem(e.Column.Slots[4].Times));
        Check(rgBCHaba, e.Column.BCHaba);
        Check(colShapes, e.Column.ShapeType);
      } else {
        Check(bcolShapes, e.BColumn.ShapeType);
        const BColumnLstRec& b = e.BColumn;
        // kBColumnToTop marks the "up to the top" choice: item 0 with "0" in the box. Any other
        // value selects item 1 and shows the height with three decimals.
        Check(RadioGroup1, b.BaseTop != kBColumnToTop ? 1 : 0);
        Edit2->setText(b.BaseTop != kBColumnToTop ? Q(FormatFix3(b.BaseTop)) : "0");
        Check(rgMainBarH, b.MainBarRise != kBColumnToTop ? 1 : 0);
        edMainBarH->setText(b.MainBarRise != kBColumnToTop ? Q(FormatFix3(b.MainBarRise)) : "0");
      }
      break;
    }
    case kLstGirder: {
      Check(rgStr, e.Girder.StrShape);
      // A name missing from the list gives -1, which clears the combo's selection.
      const int i = cbNbase->findText(Q(e.Nuno.Name));
      cbNbase->setCurrentIndex(i);
      break;
    }
    case kLstRPlate:
    case kLstSlab: {
      const int si = SlabIndex(kind);
      for (int m = 0; m < 4; ++m) chkBend[si][m]->setChecked(BendMarkOf(e, kind, m));
      chkMochi[si]->setChecked((kind == kLstRPlate ? e.RPlate.Mochi : e.Slab.Mochi) != 0);
      const VoidLstRec& v = VoidOf(e, kind);
      const std::string* z[] = {&v.XU, &v.YU, &v.XD, &v.YD};
      for (int i = 0; i < 4; ++i) edZone[si][i]->setText(Q(*z[i]));
      ShowOpenings();
      break;
    }
    // Wall types are stored from 1, while the radio ids start at 0.
    case kLstWall: Check(rgWall, e.Wall.WallType - 1); break;
  }
  layingOut_ = false;
  FillAddGridTexts();
  RepaintPics();
}

void TListMenu::ChooseNbaseItems() {
  LstLists l;
  // The footing lists of all floors are loaded. They are kept in footings_, which the girder
  // picture also uses.
  LoadLstFiles(l, kLstFooting, d_.WorkFolder, G().FloorCount);
  footings_ = l.Footing;
  // Signals are blocked so that clearing and refilling the combo does not count as a choice. The
  // first item is the no-footing entry, and choosing is allowed only on floor 1.
  const QSignalBlocker block(cbNbase);
  cbNbase->clear();
  cbNbase->addItem(Q(kNunoNone));
  for (const FootingLstRec& f : footings_) cbNbase->addItem(Q(f.Name));
  cbNbase->setEnabled(G().CurFloor == 1);
}

void TListMenu::RepaintPics() {
  const auto& e = d_.St.Edit;
  // Only footings, columns, base columns and girders have pictures; the other kinds return without
  // asking for a repaint.
  switch (d_.St.LstKind) {
    case kLstFooting: footPic_ = PrepFootingPic(e.Footing); break;
    case kLstColumn:
    case kLstBColumn: colPic_ = PrepColumnPic(e, d_.St.LstKind); break;
    case kLstGirder: girderPic_ = PrepGirderPic(e, G().CurFloor, footings_); break;
    default: return;
  }
  d_.PaintRequest = 2;
  pbPic1->update();
  pbPic2->update();
  pbPic3->update();
}

// --- openings and end zones -----------------------------------------------------------

TOpenGrid* TListMenu::OpenGridOf(int32_t kind) const { return sgrOpen[SlabIndex(kind)]; }

// The opening panel covers the tab sheet beside its left column, where the
// "開口" button that closes it stays within reach.
QRect TListMenu::OpenPanelRect(int32_t kind) const {
  // The panel spans from just right of the left column to the page's right edge. Without a left
  // column it covers the whole page.
  QRect r = pages_[kind]->rect();
  if (QWidget* left = PanelOf(Name("pnLeft", kind).c_str()))
    r.setLeft(left->mapTo(pages_[kind], QPoint(left->width(), 0)).x() + 2);
  return r;
}

void TListMenu::ToggleOpenPanel(int32_t kind) {
  QWidget* pn = pnOpen[SlabIndex(kind)];
  // Closing the panel reads the grid back into the edit copy's void record.
  if (pn->isVisible()) {
    ReadOpenings(kind);
    pn->hide();
    return;
  }
  pn->setGeometry(OpenPanelRect(kind));
  pn->show();
  pn->raise();
  TOpenGrid* g = OpenGridOf(kind);
  const int w = g->viewport()->width();
  // The seven columns share the viewport width less 10 pixels, at least 20 each; for example, a
  // 290-pixel viewport gives 40 per column.
  for (int c = 0; c < 7; ++c) g->setColumnWidth(c, std::max(20, (w - 10) / 7));
  g->setFocus();
  g->setCurrentCell(1, 1);
}

void TListMenu::OpenEnter(int32_t kind) {
  TOpenGrid* g = OpenGridOf(kind);
  const int col = g->currentColumn(), row = g->currentRow();
  // Enter on the caption row or the number column does nothing.
  if (col < 1 || row < 1) return;
  // A refused position or deduction is reported; the text stays and the
  // cursor steps on all the same.
  CheckOpeningCell(col, S(CellText(g, row, col)));
  const OpeningCell n = NextOpeningCell(col, row);
  g->setCurrentCell(n.Row, n.Column);
  d_.NewRecordTouched = true;
}

void TListMenu::OpenButton(int32_t kind, const char* text, bool isDeduction, bool stepOn) {
  TOpenGrid* g = OpenGridOf(kind);
  // The cursor is clamped to the first entry cell, so a button pressed with no current cell writes
  // into row 1.
  int col = std::max(1, g->currentColumn());
  const int row = std::max(1, g->currentRow());
  if (isDeduction) {
    // Deduction texts land in one of the deduction columns 4 to 6. From an earlier column they go
    // to column 4.
    col = std::max(col, 4);
    SetCell(g, row, col, QString::fromUtf8(text));
    g->setFocus();
    if (stepOn) {
      const OpeningCell n = NextOpeningCell(col, row);
      g->setCurrentCell(n.Row, n.Column);
    } else {
      g->setCurrentCell(row, col);
    }
  } else {
    // Position letters always go to column 3. stepOn moves the cursor to the first deduction
    // column.
    SetCell(g, row, 3, QString::fromUtf8(text));
    g->setCurrentCell(row, stepOn ? 4 : col);
  }
  // Every button press stores the whole grid into the void record at once.
  ReadOpenings(kind);
}

void TListMenu::ReadOpenings(int32_t kind) {
  TOpenGrid* g = OpenGridOf(kind);
  std::array<OpeningRowTexts, VoidLstRec::kOpenings> rows;
  // Table rows 1 to kOpenings give the record rows, with columns 1 to 6 read trimmed.
  for (int r = 0; r < VoidLstRec::kOpenings; ++r) {
    auto t = [&](int c) { return S(CellText(g, r + 1, c).trimmed()); };
    rows[r] = {t(1), t(2), t(3), t(4), t(5), t(6)};
  }
  ReadOpeningRows(VoidOf(d_.St.Edit, kind), rows);
}

void TListMenu::ShowOpenings() {
  const int32_t kind = d_.St.LstKind;
  TOpenGrid* g = OpenGridOf(kind);
  const VoidLstRec& v = VoidOf(d_.St.Edit, kind);
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 6; ++c) SetCell(g, r, c, QString());
  // The openings are shown in order up to the first one whose X size is zero, which ends the list.
  // Its deduction flags appear as "1" or "0".
  for (int j = 0; j < VoidLstRec::kOpenings && v.OpenSizeX[j] != 0; ++j) {
    SetCell(g, j + 1, 1, Q(FormatFix3(v.OpenSizeX[j])));
    SetCell(g, j + 1, 2, Q(FormatFix3(v.OpenSizeY[j])));
    SetCell(g, j + 1, 3, Q(v.OpenPos[j]));
    SetCell(g, j + 1, 4, v.OpenDedCon[j] ? "1" : "0");
    SetCell(g, j + 1, 5, v.OpenDedKata[j] ? "1" : "0");
    SetCell(g, j + 1, 6, v.OpenDedRebar[j] ? "1" : "0");
  }
  g->scrollToTop();
}

void TListMenu::EndZoneExit(QLineEdit* ed) {
  // The box shows the text returned by CheckEndZoneText in place of what was typed.
  ed->setText(Q(CheckEndZoneText(formula2_, S(ed->text()))));
}

// --- base columns -----------------------------------------------------------------------

void TListMenu::BaseTopTaken(bool enter) {
  BColumnLstRec& b = d_.St.Edit.BColumn;
  // Acts only while BaseTop is below kBColumnToTop. A refused text changes neither the box nor the
  // focus.
  if (!(b.BaseTop < kBColumnToTop)) return;
  std::string t = S(Edit2->text());
  if (!SetBaseTop(b, 1, t)) return;
  // Enter shows the stored height with three decimals and moves on to btNext. Leaving the box
  // otherwise keeps the text as SetBaseTop left it.
  Edit2->setText(enter ? Q(FormatFix3(b.BaseTop)) : Q(t));
  if (enter) btNext->setFocus();
}

void TListMenu::MainBarRiseTaken(bool enter) {
  BColumnLstRec& b = d_.St.Edit.BColumn;
  if (!(b.MainBarRise < kBColumnToTop)) return;
  std::string t = S(edMainBarH->text());
  const bool ok = SetMainBarRise(b, 1, t);
  // The box shows the text SetMainBarRise left, and only an accepted Enter reformats the stored
  // rise.
  edMainBarH->setText(ok && enter ? Q(FormatFix3(b.MainBarRise)) : Q(t));
  // A refused value stays with the estimator: the box keeps the focus, so
  // leaving it does not take the reset text over the kept rise.
  if (enter && ok) btNext->setFocus();
  if (enter && !ok) edMainBarH->selectAll();
}

void TListMenu::ApplyToFloor(bool baseTop) {
  auto* panel = findChild<QPushButton*>(baseTop ? "Panel49" : "Panel51");
  // The button stays pressed while the question is open.
  panel->setDown(true);
  BColumnLstRec& b = d_.St.Edit.BColumn;
  std::string question;
  if (baseTop) {
    // Unless the choice is "to the top", the box text is taken into the edit copy before the
    // question is built from it.
    if (b.BaseTop != kBColumnToTop) {
      std::string t = S(Edit2->text());
      SetBaseTop(b, 1, t);
      Edit2->setText(Q(t));
    }
    question = BaseTopQuestion(b, S(Edit2->text()));
  } else {
    if (b.MainBarRise != kBColumnToTop) {
      std::string t = S(edMainBarH->text());
      SetMainBarRise(b, 1, t);
      edMainBarH->setText(Q(t));
    }
    question = MainBarRiseQuestion(b, S(edMainBarH->text()));
  }
  if (UI().Ask(MsgKind::Confirmation, question, Buttons::OkCancel, Answer::Ok, false) == Answer::Ok) {
    // The current record is stored before the value is spread over the current floor's lists. A
    // cancel still leaves the edit copy holding the taken text.
    StoreCurrent();
    if (baseTop) ApplyBaseTopToFloor(d_.St.Lists, G().CurFloor, b.BaseTop);
    else ApplyMainBarRiseToFloor(d_.St.Lists, G().CurFloor, b.MainBarRise);
  }
  panel->setDown(false);
}

}  // namespace vorb
