// The list editor window driven with the keys a user presses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "lists/forms/LstMenu1.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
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
  static QLineEdit* Name(TListMenu& m) { return Find<QComboBox>(m, "cbLstName")->lineEdit(); }
  static QLineEdit* Copy(TListMenu& m) { return Find<QComboBox>(m, "cbCopy")->lineEdit(); }

  static void Type(QWidget* w, const QString& text) {
    if (auto* ed = qobject_cast<QLineEdit*>(w)) ed->selectAll();
    QTest::keyClicks(w, text);
    QTest::keyClick(w, Qt::Key_Return);
  }

  // Opens the editor on a kind, enters a name and leaves the copy box empty.
  void Open(TListMenu& m, int32_t kind, const QString& name) {
    G().CurLstKind = kind;
    m.show();
    QCoreApplication::processEvents();
    Type(Name(m), name);
    QTest::keyClick(Copy(m), Qt::Key_Return);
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
    QTest::keyClick(edInp, Qt::Key_Return);
    QTest::keyClick(edInp, Qt::Key_Return);  // last size cell: on to the bars
    auto* edIron1 = Find<QLineEdit>(m, "edIron1");
    ASSERT_TRUE(edIron1->isVisible());
    Type(edIron1, "D13");
    EXPECT_EQ(m.Data().LstEditCol, 2);
    QTest::keyClicks(edIron1, "8");
    QTest::keyClick(edIron1, Qt::Key_Return);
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
    QTest::keyClicks(edIron1, "12");
    QTest::keyClick(edIron1, Qt::Key_Return);
    EXPECT_EQ(m.Data().LstEditRow, 2);  // 倍数 of 主筋Ａ takes no input

    // Girder tab: floor entry 2 is kept, the name proposes "G".
    Find<QTabWidget>(m, "pcListControl")->setCurrentIndex(2);
    EXPECT_EQ(Name(m)->text(), "G");
    Type(Name(m), "G1");
    QTest::keyClick(Copy(m), Qt::Key_Return);
    Type(edInp, "0.4");  // 梁巾 外端 fills 中央, 内端 and the STP巾 row
    EXPECT_EQ(m.Data().LstEditCol, 1);
    EXPECT_EQ(m.Data().LstEditRow, 2);
    Type(edInp, "0.45");
    Type(edInp, "0.5");  // 梁天

    Find<QTabWidget>(m, "pcListControl")->setCurrentIndex(4);
    Type(Name(m), "S1");
    QTest::keyClick(Copy(m), Qt::Key_Return);
    Type(edInp, "0.15");
    ASSERT_TRUE(edIron1->isVisible());
    Type(edIron1, "D10");
    QTest::keyClicks(edIron1, "200");
    QTest::keyClick(edIron1, Qt::Key_Return);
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
  Type(Name(m), "F2");
  ASSERT_EQ(m.Data().St.Lists.Footing.size(), 1u);
  EXPECT_EQ(m.Data().St.Lists.Footing[0].Name, "F2");
  EXPECT_EQ(m.Data().St.Lists.Footing[0].SizeX, 3.0f);

  // A value typed into the new record before its name: leaving asks first.
  Find<QToolButton>(m, "bbFore")->click();
  ASSERT_EQ(m.Data().St.LstIndex, 1);
  QTest::keyClick(Copy(m), Qt::Key_Return);
  Type(edInp, "4");
  io.Clear();
  io.answers = {Answer::Cancel};
  Find<QToolButton>(m, "bbBack")->click();
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_TRUE(io.shown[0].question);
  EXPECT_EQ(m.Data().St.LstIndex, 1);
  EXPECT_EQ(m.Data().St.Edit.Footing.SizeX, 4.0f);
  Type(Name(m), "F3");  // naming it now keeps what was typed
  ASSERT_EQ(m.Data().St.Lists.Footing.size(), 2u);
  EXPECT_EQ(m.Data().St.Lists.Footing[1].SizeX, 4.0f);
}

TEST_F(LstMenuForm, NameRulesAndErase) {
  TListMenu m(work, home.Path());
  G().CurLstKind = 0;  // opens on the footing tab
  m.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Find<QTabWidget>(m, "pcListControl")->currentIndex(), 0);
  EXPECT_EQ(Name(m)->text(), "F");
  Type(Name(m), "C1");
  EXPECT_EQ(io.LastText(), "基礎名は f か F を先頭につけてください");
  EXPECT_EQ(Name(m)->text(), "F");
  EXPECT_TRUE(m.Data().St.Lists.Footing.empty());
  io.Clear();
  Find<QPushButton>(m, "bnErase")->click();
  EXPECT_EQ(io.LastText(), "登録データがありません");
  Type(Name(m), "F1");
  io.answers = {Answer::Ok};
  Find<QPushButton>(m, "bnErase")->click();
  EXPECT_EQ(io.shown.back().text, " 基礎  ( F1 ) を抹消します");
  EXPECT_TRUE(m.Data().St.Lists.Footing.empty());
  EXPECT_EQ(m.Data().St.LstIndex, 0);
}

}  // namespace
}  // namespace vorb
