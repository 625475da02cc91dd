// The list editor window driven with the keys a user presses.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QTableWidget>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "common/Files.h"
#include "lists/AutoFill.h"
#include "lists/forms/LstMenu1.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

struct LstMenuForm : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work;

  void SetUp() override {
    work = home.Path() / "Tmp";
    fs::create_directories(work);
    BukkenHeaderRec h{};
    h.ProjectName = "テスト";
    h.AboveFloors = 2;
    WriteBukkenHeaderFile(work, h);
    G().BukkenHeader = h;
    ASSERT_TRUE(BuildFloorNames(0, 2, 0));
    G().RangeMaxData = RangeMaxRec{};
    G().RangeMaxData.RebarName[1] = "D10";
    G().RangeMaxData.RebarName[2] = "D13";
    G().RangeMaxData.LeanConcThick[1] = 0.05f;
    G().RangeMaxData.GravelThick[1] = 0.06f;
    G().RangeMaxData.LeanConcThick[2] = 0.05f;
  }

  template <class W>
  static W* Find(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static QComboBox* Name(TListMenu& m) { return Find<QComboBox>(m, "cbLstName"); }
  static QComboBox* Copy(TListMenu& m) { return Find<QComboBox>(m, "cbCopy"); }

  // Keys go where the focus is, as from a keyboard; each step first checks
  // that the focus is on the box the estimator expects to type into.
  static void ExpectFocus(QWidget* w) { test::ExpectFocus(w); }
  static void Type(QWidget* w, const QString& text) {
    ExpectFocus(w);
    test::TypeEnter(text);
  }
  static void Keys(QWidget* w, const QString& text) {
    ExpectFocus(w);
    test::Type(text);
  }
  static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ExpectFocus(w);
    test::Press(key, mods);
  }
  // A box the estimator clicks into, selects and types over.
  static void ClickAndType(QWidget* w, const QString& text) {
    test::Click(w);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    Type(w, text);
  }
  static void EnterName(TListMenu& m, const QString& name) { test::EnterAfterProposal(Name(m), name); }

  // Opens the editor on a kind, enters a name and leaves the copy box empty.
  void Open(TListMenu& m, int32_t kind, const QString& name) {
    G().CurLstKind = kind;
    test::StartTyping(&m);
    EnterName(m, name);
    Key(Copy(m), Qt::Key_Return);
  }

  // A user's click on a grid cell.
  static void ClickCell(QTableWidget* g, int row, int col) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
  }
  // The radio button of a group box by its caption.
  static QAbstractButton* Item(QWidget& w, const char* group, const QString& caption) {
    auto* box = Find<QGroupBox>(w, group);
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
      if (b->text() == caption) return b;
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
  }
  // Typing into the cell editor of an editable grid: F2 opens it.
  static void TypeCell(QTableWidget* g, int row, int col, const QString& text) {
    ClickCell(g, row, col);
    test::Press(Qt::Key_F2);
    ASSERT_NE(QApplication::focusWidget(), g);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) test::Press(Qt::Key_Backspace);
    else test::Type(text);
    test::Press(Qt::Key_Return);
  }
  static QImage Picture(TListMenu& m, const char* box) {
    QCoreApplication::processEvents();
    return Find<QWidget>(m, box)->grab().toImage();
  }

  LstLists Read(int32_t kind) {
    LstLists l;
    LoadLstFiles(l, kind, work, G().FloorCount);
    return l;
  }
};

TEST_F(LstMenuForm, FootingThroughTheGrids) {
  {
    TListMenu m(work, home.Path());
    Open(m, kLstFooting, "F1");
    auto* edInp = Find<QLineEdit>(m, "edInp");
    ASSERT_TRUE(edInp->isVisible());
    Type(edInp, "2.5");   // サイズ x
    Type(edInp, "2.0");   // サイズ y; サイズ z is passed over
    EXPECT_EQ(m.Data().LstEditRow, 4);
    Type(edInp, "0.5");   // h1
    Key(edInp, Qt::Key_Return);
    Key(edInp, Qt::Key_Return);  // last size cell: on to the bars
    auto* edIron1 = Find<QLineEdit>(m, "edIron1");
    ASSERT_TRUE(edIron1->isVisible());
    Type(edIron1, "D13");
    EXPECT_EQ(m.Data().LstEditCol, 2);
    Keys(edIron1, "8");
    Key(edIron1, Qt::Key_Return);
    m.close();
  }
  const LstLists l = Read(kLstFooting);
  ASSERT_EQ(l.Footing.size(), 1u);
  const FootingLstRec& f = l.Footing[0];
  EXPECT_EQ(f.Name, "F1");
  EXPECT_EQ(f.SizeX, 2.5f);
  EXPECT_EQ(f.SizeY, 2.0f);
  EXPECT_EQ(f.BaseHeight, 0.5f);
  EXPECT_EQ(f.Slots[0].Kind1, 2);
  EXPECT_EQ(f.Slots[0].Count1, 8);
  EXPECT_EQ(f.LeanConcThick, 0.05f);
  EXPECT_EQ(f.GravelThick, 0.06f);
  EXPECT_EQ(f.CalDo, 1);
  EXPECT_EQ(G().CurLstKind, kLstFooting);
}

TEST_F(LstMenuForm, ColumnGirderAndSlab) {
  {
    TListMenu m(work, home.Path());
    Open(m, kLstColumn, "C1");
    EXPECT_EQ(G().CurFloor, 2);
    auto* edInp = Find<QLineEdit>(m, "edInp");
    Type(edInp, "0.6");
    Type(edInp, "0.7");  // shape 1: サイズ z is zeroed, on to the bars
    auto* edIron1 = Find<QLineEdit>(m, "edIron1");
    ASSERT_TRUE(edIron1->isVisible());
    Type(edIron1, "D13");
    Keys(edIron1, "12");
    Key(edIron1, Qt::Key_Return);
    EXPECT_EQ(m.Data().LstEditRow, 2);  // 倍数 of 主筋Ａ takes no input

    // Girder tab: floor entry 2 is kept, the name proposes "G".
    Find<QTabWidget>(m, "pcListControl")->setCurrentIndex(2);
    EXPECT_EQ(Name(m)->currentText(), "G");
    EnterName(m, "G1");
    Key(Copy(m), Qt::Key_Return);
    Type(edInp, "0.4");  // 梁巾 外端 fills 中央, 内端 and the STP巾 row
    EXPECT_EQ(m.Data().LstEditCol, 1);
    EXPECT_EQ(m.Data().LstEditRow, 2);
    Type(edInp, "0.45");
    Type(edInp, "0.5");  // 梁天

    Find<QTabWidget>(m, "pcListControl")->setCurrentIndex(4);
    EnterName(m, "S1");
    Key(Copy(m), Qt::Key_Return);
    Type(edInp, "0.15");
    ASSERT_TRUE(edIron1->isVisible());
    Type(edIron1, "D10");
    Keys(edIron1, "200");
    Key(edIron1, Qt::Key_Return);
    m.close();
  }
  const LstLists c = Read(kLstColumn);
  ASSERT_EQ(c.Column[2].size(), 1u);
  EXPECT_EQ(c.Column[2][0].Name, "C1");
  EXPECT_EQ(c.Column[2][0].SizeY, 0.7f);
  EXPECT_EQ(c.Column[2][0].Slots[0].Count1, 12);
  const LstLists g = Read(kLstGirder);
  ASSERT_EQ(g.Girder[2].size(), 1u);
  EXPECT_EQ(g.Girder[2][0].Name, "G1");
  EXPECT_EQ(g.Girder[2][0].WidthA, 0.4f);
  EXPECT_EQ(g.Girder[2][0].WidthB, 0.4f);
  EXPECT_EQ(g.Girder[2][0].WidthC, 0.4f);
  EXPECT_EQ(g.Girder[2][0].StpWidthC, 0.4f);
  EXPECT_EQ(g.Girder[2][0].DepthC, 0.45f);
  EXPECT_EQ(g.Girder[2][0].StpHeightB, 0.45f);
  EXPECT_EQ(g.Girder[2][0].BeamTop, 0.5f);
  EXPECT_EQ(g.Girder[2][0].CalDo, 0);
  const LstLists s = Read(kLstSlab);
  ASSERT_EQ(s.Slab.size(), 1u);
  EXPECT_EQ(s.Slab[0].Name, "S1");
  EXPECT_EQ(s.Slab[0].Thickness, 0.15f);
  EXPECT_EQ(s.Slab[0].Slots[0].Kind1, 1);
  EXPECT_EQ(s.Slab[0].Slots[0].IsPitch, 1);
  EXPECT_EQ(s.Slab[0].Slots[0].Count1, 200);
  EXPECT_EQ(G().CurLstKind, kLstSlab);
}

TEST_F(LstMenuForm, RenameKeepsDataAndUnnamedEntryIsNotLostSilently) {
  TListMenu m(work, home.Path());
  Open(m, kLstFooting, "F1");
  auto* edInp = Find<QLineEdit>(m, "edInp");
  Type(edInp, "3");
  Find<QPushButton>(m, "btNext")->click();  // the new-record position
  // Back to F1 and rename it: its data stays.
  Find<QToolButton>(m, "bbBack")->click();
  EnterName(m, "F2");
  ASSERT_EQ(m.Data().St.Lists.Footing.size(), 1u);
  EXPECT_EQ(m.Data().St.Lists.Footing[0].Name, "F2");
  EXPECT_EQ(m.Data().St.Lists.Footing[0].SizeX, 3.0f);

  // A value typed into the new record before its name: leaving asks first.
  Find<QToolButton>(m, "bbFore")->click();
  ASSERT_EQ(m.Data().St.LstIndex, 1);
  test::Click(Copy(m));
  Key(Copy(m), Qt::Key_Return);
  Type(edInp, "4");
  io.Clear();
  io.answers = {Answer::Cancel};
  Find<QToolButton>(m, "bbBack")->click();
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_TRUE(io.shown[0].question);
  EXPECT_EQ(m.Data().St.LstIndex, 1);
  EXPECT_EQ(m.Data().St.Edit.Footing.SizeX, 4.0f);
  test::Click(Name(m));
  EnterName(m, "F3");  // naming it now keeps what was typed
  ASSERT_EQ(m.Data().St.Lists.Footing.size(), 2u);
  EXPECT_EQ(m.Data().St.Lists.Footing[1].SizeX, 4.0f);
}

TEST_F(LstMenuForm, NameRulesAndErase) {
  TListMenu m(work, home.Path());
  G().CurLstKind = 0;  // opens on the footing tab
  m.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Find<QTabWidget>(m, "pcListControl")->currentIndex(), 0);
  EXPECT_EQ(Name(m)->currentText(), "F");
  EnterName(m, "C1");
  EXPECT_EQ(io.LastText(), "基礎名は f か F を先頭につけてください");
  EXPECT_EQ(Name(m)->currentText(), "F");
  EXPECT_TRUE(m.Data().St.Lists.Footing.empty());
  io.Clear();
  Find<QPushButton>(m, "bnErase")->click();
  EXPECT_EQ(io.LastText(), "登録データがありません");
  EnterName(m, "F1");
  io.answers = {Answer::Ok};
  Find<QPushButton>(m, "bnErase")->click();
  EXPECT_EQ(io.shown.back().text, " 基礎  ( F1 ) を抹消します");
  EXPECT_TRUE(m.Data().St.Lists.Footing.empty());
  EXPECT_EQ(m.Data().St.LstIndex, 0);
}

TEST_F(LstMenuForm, ShapeButtonsAndPictures) {
  {
    TListMenu m(work, home.Path());
    m.resize(1200, 800);
    Open(m, kLstFooting, "F1");
    const QImage empty = Picture(m, "pbPic2");
    auto* edInp = Find<QLineEdit>(m, "edInp");
    Type(edInp, "2.5");
    Type(edInp, "1.0");
    EXPECT_NE(Picture(m, "pbPic2"), empty);  // the plan follows the sizes
    Find<QAbstractButton>(m, "BitBtn7")->click();
    EXPECT_EQ(m.Data().St.Edit.Footing.ShapeType, 3);

    Find<QTabWidget>(m, "pcListControl")->setCurrentIndex(1);
    EnterName(m, "C1");
    Key(Copy(m), Qt::Key_Return);
    Type(edInp, "0.6");
    Type(edInp, "0.6");
    const QImage square = Picture(m, "pbPic2");
    Find<QAbstractButton>(m, "BitBtn2")->click();  // round column
    EXPECT_EQ(m.Data().St.Edit.Column.ShapeType, 2);
    EXPECT_NE(Picture(m, "pbPic2"), square);
    m.close();
  }
  EXPECT_EQ(Read(kLstFooting).Footing.at(0).ShapeType, 3);
  EXPECT_EQ(Read(kLstColumn).Column[2].at(0).ShapeType, 2);
}

// Esc is no key of the list editor: typed input stays and nothing is asked.
TEST_F(LstMenuForm, EscapeKeepsTheEditorAndItsInput) {
  TListMenu m(work, home.Path());
  Open(m, kLstColumn, "C1");
  auto* edInp = Find<QLineEdit>(m, "edInp");
  Keys(edInp, "0.6");
  io.Clear();
  test::Press(Qt::Key_Escape);
  EXPECT_TRUE(m.isVisible());
  EXPECT_TRUE(io.shown.empty());
  EXPECT_EQ(edInp->text(), "0.6");
  Type(edInp, "");
  EXPECT_EQ(m.Data().St.Edit.Column.SizeX, 0.6f);
}

TEST_F(LstMenuForm, AdditionRowResult) {
  TListMenu m(work, home.Path());
  m.resize(1200, 800);
  Open(m, kLstFooting, "F1");
  auto* grid = Find<QTableWidget>(m, "sgrAddC");
  ClickCell(grid, 1, 2);
  auto* ed = Find<QLineEdit>(m, "edAdd1");
  ASSERT_TRUE(ed->isVisible());
  Type(ed, "0.3*0.5");
  EXPECT_EQ(m.Data().LstEditCol, 3);
  Type(ed, "2");
  EXPECT_EQ(grid->item(1, 4)->text(), "0.300");
  EXPECT_EQ(grid->item(1, 1)->text(), "*");
  // A wrong character is refused and the box keeps the text.
  ClickCell(grid, 2, 2);
  Type(ed, "0.3*x");
  EXPECT_EQ(io.LastText(), "使用できない文字が表記されています");
  EXPECT_EQ(ed->text(), "0.3*x");
  // The memo button swaps the result column for the memo column.
  Find<QPushButton>(m, "btAddCMemo")->click();
  EXPECT_TRUE(grid->isColumnHidden(4));
  EXPECT_FALSE(grid->isColumnHidden(5));
  EXPECT_EQ(Find<QPushButton>(m, "btAddCMemo")->text(), "Rt");
  // Shift+Delete empties the row.
  ClickCell(grid, 1, 2);
  Key(ed, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(grid->item(1, 2)->text(), "");
  EXPECT_EQ(grid->item(1, 4)->text(), "0.000");
}

// The formwork box lists the formwork names from the first ("1.普通型枠"),
// kind 0 selects it, and the formwork addition grid takes kinds 1 to the
// number of names.
TEST_F(LstMenuForm, FormworkBoxStartsAtTheFirstFormworkName) {
  PutBuiltInRangeMax(G().RangeMaxData);
  TListMenu m(work, home.Path());
  Open(m, kLstFooting, "F1");
  auto* box = Find<QComboBox>(m, "cbKatawaku");
  ASSERT_EQ(box->count(), 5);
  EXPECT_EQ(box->itemText(0), "1.普通型枠");
  EXPECT_EQ(box->itemText(4), "5.型枠Ｂ＊");
  EXPECT_EQ(m.Data().St.Edit.Footing.KatawakuKind, 0);
  EXPECT_EQ(box->currentText(), "1.普通型枠");
  auto* grid = Find<QTableWidget>(m, "sgrAddK");
  auto* ed = Find<QLineEdit>(m, "edAdd2");
  const struct {
    int row;
    QString typed, shown;
  } kinds[] = {{1, "5", "5"}, {2, "6", "*"}, {3, "1", "1"}};
  for (const auto& k : kinds) {
    ClickCell(grid, k.row, 1);
    Type(ed, k.typed);
    EXPECT_EQ(grid->item(k.row, 1)->text(), k.shown) << k.typed.toStdString();
  }
  Find<QPushButton>(m, "btAddKKind")->click();
  EXPECT_NE(io.LastText().find("型枠の種類を１から5まで"), std::string::npos) << io.LastText();
}

TEST_F(LstMenuForm, HoopRadioGroupsWriteTheCode) {
  {
    TListMenu m(work, home.Path());
    Open(m, kLstColumn, "C1");
    Item(m, "rgCHoop", "溶接２")->click();
    EXPECT_EQ(m.Data().St.Edit.Column.HoopCode, 401);
    Item(m, "rgGHoop", "溶接１")->click();
    EXPECT_EQ(m.Data().St.Edit.Column.HoopCode, 403);
    Item(m, "rgHabaRange", "Gﾌｰﾌﾟの範囲のみ")->click();
    m.close();
  }
  const ColumnLstRec c = Read(kLstColumn).Column[2].at(0);
  EXPECT_EQ(c.HoopCode, 403);
  EXPECT_EQ(c.Slots[4].Times, 102);
  // An older single code is shown as its two items and rewritten.
  LstLists l = Read(kLstColumn);
  l.Column[2][0].HoopCode = 3;
  SaveLstFiles(l, kLstColumn, work, {G().FloorCount, 0, std::span<const std::string>(G().FloorNameTable)});
  TListMenu m(work, home.Path());
  G().CurLstKind = kLstColumn;
  m.show();
  QCoreApplication::processEvents();
  Find<QToolButton>(m, "bbBack")->click();
  EXPECT_TRUE(Item(m, "rgCHoop", "溶接２")->isChecked());
  EXPECT_TRUE(Item(m, "rgGHoop", "溶接２")->isChecked());
  EXPECT_EQ(m.Data().St.Edit.Column.HoopCode, 404);
}

TEST_F(LstMenuForm, SlabOpeningEnteredAndEmptied) {
  {
    TListMenu m(work, home.Path());
    m.resize(1200, 800);
    io.answers = {Answer::No};  // no mesh question expected here, but answer it
    Open(m, kLstSlab, "S1");
    Find<QPushButton>(m, "BitBtn10")->click();
    auto* grid = Find<QTableWidget>(m, "sgrSlabOpen");
    ASSERT_TRUE(grid->isVisible());
    TypeCell(grid, 1, 1, "1.5");
    EXPECT_EQ(grid->currentColumn(), 2);
    TypeCell(grid, 1, 2, "1");
    Find<QPushButton>(m, "Button2")->click();  // A: on to the deductions
    EXPECT_EQ(grid->item(1, 3)->text(), "A");
    EXPECT_EQ(grid->currentColumn(), 4);
    Find<QPushButton>(m, "Button6")->click();  // する
    EXPECT_EQ(grid->item(1, 4)->text(), "1");
    EXPECT_EQ(grid->currentColumn(), 5);
    TypeCell(grid, 1, 4, "2");
    EXPECT_EQ(io.LastText(), "控除は1か０を入力してください。");
    EXPECT_EQ(grid->item(1, 4)->text(), "2");  // the text stays, the cursor steps on
    EXPECT_EQ(grid->currentColumn(), 5);
    TypeCell(grid, 1, 4, "1");
    Find<QPushButton>(m, "BitBtn10")->click();  // hides the panel, reads the rows
    EXPECT_FALSE(grid->isVisible());
    const VoidLstRec& v = m.Data().St.Edit.SlabVoid;
    EXPECT_EQ(v.OpenSizeX[0], 1.5f);
    EXPECT_EQ(v.OpenSizeY[0], 1.0f);
    EXPECT_EQ(v.OpenPos[0], "A");
    EXPECT_EQ(v.OpenDedCon[0], 1);
    m.close();
  }
  ASSERT_EQ(Read(kLstSlab).SlabVoid.size(), 1u);
  EXPECT_EQ(Read(kLstSlab).SlabVoid[0].OpenSizeX[0], 1.5f);
  {
    TListMenu m(work, home.Path());
    m.resize(1200, 800);
    G().CurLstKind = kLstSlab;
    m.show();
    QCoreApplication::processEvents();
    Find<QToolButton>(m, "bbBack")->click();
    Find<QPushButton>(m, "BitBtn10")->click();
    auto* grid = Find<QTableWidget>(m, "sgrSlabOpen");
    EXPECT_EQ(grid->item(1, 1)->text(), "1.500");
    TypeCell(grid, 1, 1, "");
    Find<QPushButton>(m, "BitBtn10")->click();
    Find<QPushButton>(m, "btNext")->click();
    m.close();
  }
  const VoidLstRec v = Read(kLstSlab).SlabVoid.at(0);
  EXPECT_EQ(v.OpenSizeX[0], 0.0f);
  EXPECT_EQ(v.OpenPos[0], "");
}

// What is stored is what is shown: openings typed below an emptied row move
// up into it, in the record and in the grid the next time it is shown.
TEST_F(LstMenuForm, OpeningsBelowAnEmptiedRowMoveUp) {
  TListMenu m(work, home.Path());
  Open(m, kLstSlab, "S1");
  auto* grid = Find<QTableWidget>(m, "sgrSlabOpen");
  auto* open = Find<QPushButton>(m, "BitBtn10");
  open->click();
  // The panel leaves its "開口" button in reach of the pointer.
  ASSERT_TRUE(grid->isVisible());
  EXPECT_EQ(m.childAt(open->mapTo(&m, open->rect().center())), open);
  TypeCell(grid, 1, 1, "1.5");
  TypeCell(grid, 1, 2, "1");
  TypeCell(grid, 3, 1, "2.5");
  TypeCell(grid, 3, 2, "2");
  TypeCell(grid, 3, 3, "B");
  open->click();
  const VoidLstRec& v = m.Data().St.Edit.SlabVoid;
  EXPECT_EQ(v.OpenSizeX[0], 1.5f);
  EXPECT_EQ(v.OpenSizeX[1], 2.5f);
  EXPECT_EQ(v.OpenSizeY[1], 2.0f);
  EXPECT_EQ(v.OpenPos[1], "B");
  EXPECT_EQ(v.OpenSizeX[2], 0.0f);
  EXPECT_EQ(v.OpenPos[2], "");
  Find<QPushButton>(m, "btNext")->click();
  Find<QToolButton>(m, "bbBack")->click();
  Find<QPushButton>(m, "BitBtn10")->click();
  EXPECT_EQ(grid->item(1, 1)->text(), "1.500");
  EXPECT_EQ(grid->item(2, 1)->text(), "2.500");
  EXPECT_EQ(grid->item(2, 3)->text(), "B");
  EXPECT_EQ(grid->item(3, 1)->text(), "");
}

TEST_F(LstMenuForm, EndZoneTextsAreChecked) {
  TListMenu m(work, home.Path());
  Open(m, kLstSlab, "S1");
  auto* xu = Find<QLineEdit>(m, "edXU");
  struct Case {
    const char* typed;
    const char* shown;
    const char* message;
  } cases[] = {{"s/3", "S/3", nullptr},
               {"L/2", "L/2", "中央部の長さがゼロかマイナス値になる可能性があります。"},
               {"S/X", "S/4", "X は使用できません。初期値に戻します。"}};
  for (const Case& c : cases) {
    io.Clear();
    test::Click(xu);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    Type(xu, c.typed);  // on to edYU; leaving edXU checks it
    EXPECT_EQ(xu->text(), c.shown) << c.typed;
    EXPECT_EQ(m.Data().St.Edit.SlabVoid.XU, c.shown) << c.typed;
    if (c.message) EXPECT_EQ(io.LastText(), c.message) << c.typed;
    else EXPECT_TRUE(io.shown.empty()) << c.typed;
  }
}

TEST_F(LstMenuForm, StepUpRegistersAndWraps) {
  TListMenu m(work, home.Path());
  Open(m, kLstColumn, "C1");
  Type(Find<QLineEdit>(m, "edInp"), "0.6");
  auto* btUp = Find<QPushButton>(m, "btUp");
  btUp->click();
  EXPECT_EQ(G().CurFloor, 3);
  EXPECT_EQ(m.Data().St.LstIndex, 0);
  ASSERT_EQ(m.Data().St.Lists.Column[2].size(), 1u);
  EXPECT_EQ(m.Data().St.Lists.Column[2][0].SizeX, 0.6f);  // registered on the way
  EXPECT_EQ(Find<QComboBox>(m, "cbLstFloor")->currentIndex(), 0);
  btUp->click();  // from the top floor columns come back to entry 2
  EXPECT_EQ(G().CurFloor, 2);
  EXPECT_EQ(m.Data().St.LstIndex, 1);

  Find<QTabWidget>(m, "pcListControl")->setCurrentIndex(2);
  Find<QToolButton>(m, "bbUp")->click();
  EXPECT_EQ(G().CurFloor, 3);
  Find<QToolButton>(m, "bbUp")->click();  // girders wrap to the foundation
  EXPECT_EQ(G().CurFloor, 1);
  // The continuous footing is chosen on the foundation only; "上階へ" leaves
  // the box as it was, the arrow sets it for the floor it reaches.
  auto* nbase = Find<QComboBox>(m, "cbNbase");
  EXPECT_TRUE(nbase->isEnabled());
  btUp->click();
  EXPECT_EQ(G().CurFloor, 2);
  EXPECT_TRUE(nbase->isEnabled());
  Find<QToolButton>(m, "bbUp")->click();
  EXPECT_EQ(G().CurFloor, 3);
  EXPECT_FALSE(nbase->isEnabled());
}

TEST_F(LstMenuForm, EnterOnRebarCellFillsNeighbours) {
  TListMenu m(work, home.Path());
  Open(m, kLstGirder, "G1");
  auto* iron = Find<QTableWidget>(m, "sgrIron");
  ClickCell(iron, 5, 1);  // ＳＴＰ 外端
  auto* ed = Find<QLineEdit>(m, "edIron1");
  ASSERT_TRUE(ed->isVisible());
  LstEditCopies expected = m.Data().St.Edit;
  TFormula f;
  const IronEnterResult r = EnterIronText(f, expected, kLstGirder, 1, 5, "D10", G().RangeMaxData);
  Type(ed, "D10");
  EXPECT_EQ(iron->item(5, 1)->text().toStdString(), r.CellText);
  EXPECT_EQ(iron->item(5, 2)->text(), "D10");  // 中央 and 内端 take the entry
  EXPECT_EQ(iron->item(5, 3)->text(), "D10");
  EXPECT_EQ(m.Data().St.Edit.Girder.Slots[7].Kind1, expected.Girder.Slots[7].Kind1);
  EXPECT_EQ(m.Data().St.Edit.Girder.Slots[8].Kind1, 1);
}

// A changed first-floor column is reported when the columns are written,
// but only once a base-column list exists.
TEST_F(LstMenuForm, ColumnChangeRemindsOfBaseColumns) {
  const std::string notice = "１階や地下階の柱リストを変更した場合、基礎柱リストも確認してください。";
  auto shownNotice = [&] {
    const auto t = io.Texts();
    return std::find(t.begin(), t.end(), notice) != t.end();
  };
  TListMenu m(work, home.Path());
  Open(m, kLstColumn, "C1");
  Find<QPushButton>(m, "btNext")->click();
  auto* tabs = Find<QTabWidget>(m, "pcListControl");
  tabs->setCurrentIndex(6);  // no base-column file yet
  EXPECT_FALSE(shownNotice());
  tabs->setCurrentIndex(1);  // leaving the base columns writes their file
  ASSERT_TRUE(ExistsNoCase(work, kBColumnLstFile));
  io.Clear();
  Find<QToolButton>(m, "bbBack")->click();
  Find<QPushButton>(m, "btNext")->click();
  tabs->setCurrentIndex(5);
  EXPECT_TRUE(shownNotice());
}

TEST_F(LstMenuForm, BaseColumnSettings) {
  TListMenu m(work, home.Path());
  Open(m, kLstColumn, "C1");
  Find<QPushButton>(m, "btNext")->click();
  io.Clear();
  Find<QTabWidget>(m, "pcListControl")->setCurrentIndex(6);
  ASSERT_FALSE(io.shown.empty());
  EXPECT_EQ(io.shown[0].text.rfind("現在入力されている柱のデータを基本にして", 0), 0u);
  EXPECT_EQ(Name(m)->currentText(), "C1");
  Item(m, "RadioGroup1", "ＳＬから　　　　　　　　ｍ上がった高さ")->click();
  auto* edit2 = Find<QLineEdit>(m, "Edit2");
  ClickAndType(edit2, "-0.5");  // a top below SL is allowed
  EXPECT_EQ(m.Data().St.Edit.BColumn.BaseTop, -0.5f);
  EXPECT_EQ(edit2->text(), "-0.500");
  Item(m, "rgMainBarH", "基礎柱天端から　　　　　　ｍ立ち上げる")->click();
  auto* rise = Find<QLineEdit>(m, "edMainBarH");
  ClickAndType(rise, "0.3");
  EXPECT_EQ(m.Data().St.Edit.BColumn.MainBarRise, 0.3f);
  ClickAndType(rise, "-1");
  EXPECT_EQ(io.LastText(), "マイナス値は入力できません！");
  EXPECT_EQ(rise->text(), "0");
  EXPECT_EQ(QApplication::focusWidget(), rise);  // the estimator corrects the value
  EXPECT_EQ(m.Data().St.Edit.BColumn.MainBarRise, 0.3f);
  io.answers = {Answer::Ok};
  Find<QPushButton>(m, "Panel49")->click();
  EXPECT_EQ(io.LastText(), "この階のすべての基礎柱の天端は、ＳＬから-0.500mの位置としてよろしいですか？");
  EXPECT_EQ(m.Data().St.Lists.BColumn[2].at(0).BaseTop, -0.5f);
}

}  // namespace
}  // namespace vorb
