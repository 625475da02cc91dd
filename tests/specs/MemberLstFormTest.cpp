// The member list table driven as a user drives it: the list editor's
// "一覧表/印刷", the floor arrows, cell clicks and Shift+arrow ranges, the
// menus, and the member-list files they write.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "common/forms/PrintPreview.h"
#include "lists/LstFiles.h"
#include "lists/forms/LstMenu1.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "specs/forms/MemberLst1.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

struct MemberLstForm : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work;
  std::vector<PrintJob> jobs;
  PrintRunner previousRunner;

  void SetUp() override {
    work = home.Path() / "Tmp";
    fs::create_directories(work);
    // One basement, three floors above: 基礎, B1F, 1F, 2F, 3F.
    BukkenHeaderRec h{};
    h.ProjectName = "テスト";
    h.BasementFloors = 1;
    h.AboveFloors = 3;
    WriteBukkenHeaderFile(work, h);
    G().BukkenHeader = h;
    ASSERT_TRUE(BuildFloorNames(1, 3, 0));
    G().RangeMaxData = RangeMaxRec{};
    G().RangeMaxData.RebarName[1] = "D10";
    previousRunner = SetPrintRunner([this](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  }
  void TearDown() override { SetPrintRunner(previousRunner); }

  LstFloors Floors() const {
    return {G().FloorCount, G().BukkenHeader.BasementFloors,
            std::span<const std::string>(G().FloorNameTable.data(), G().FloorNameTable.size())};
  }
  // Writes one kind's lists as the list editor would.
  void Save(LstLists& l, int32_t kind) { ASSERT_TRUE(SaveLstFiles(l, kind, work, Floors())); }
  LstLists Read(int32_t kind) const {
    LstLists l;
    LoadLstFiles(l, kind, work, G().FloorCount);
    return l;
  }
  template <class R>
  static std::vector<std::string> Names(const std::vector<R>& list) {
    std::vector<std::string> out;
    for (const R& r : list) out.push_back(r.Name);
    return out;
  }
  template <class R>
  static R Named(const std::string& name) {
    R r;
    r.Name = name;
    return r;
  }

  template <class W>
  static W* Find(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static QTableWidget* Grid(QWidget& t) { return Find<QTableWidget>(t, "sgrMember"); }
  static std::string Shown(QWidget& t, const char* box) { return Find<QLineEdit>(t, box)->text().toStdString(); }
  static const std::string& Floor(int entry) { return G().FloorNameTable[static_cast<size_t>(entry)]; }

  // A click on the cell in grid column col, row row (counted from 1); the
  // click brings its window to the front first, as the window manager does.
  static void ClickCell(QWidget& t, int col, int row) {
    t.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&t));
    QTableWidget* g = Grid(t);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, col - 1)).center());
    QApplication::processEvents();
  }
  // The range grows with Shift+Down from the cell clicked last.
  static void ExtendDown(QWidget& t, int rows) {
    test::ExpectFocus(Grid(t));
    for (int i = 0; i < rows; ++i) test::Press(Qt::Key_Down, Qt::ShiftModifier);
  }
  static void ClickButton(QWidget& t, const char* name) { test::Click(Find<QWidget>(t, name)); }
  // The menu opened from the menu bar and its item clicked.
  static void Choose(QWidget& t, const char* menuName, const char* item) {
    auto* bar = t.findChild<QMenuBar*>();
    auto* menu = Find<QMenu>(t, menuName);
    auto* action = Find<QAction>(t, item);
    ASSERT_TRUE(bar && menu && action);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << menuName;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QApplication::processEvents();
  }
  // The table opened beside a list editor that shows the kind.
  void OpenEditor(TListMenu& editor, int32_t kind) {
    G().CurLstKind = kind;
    test::StartTyping(&editor);
  }
};

TEST_F(MemberLstForm, RangeCopiedToAnotherFloorThroughTheListEditor) {
  LstLists l;
  for (const char* n : {"C1", "C2", "C3", "C4", "C5"}) l.Column[3].push_back(Named<ColumnLstRec>(n));
  l.Column[4].push_back(Named<ColumnLstRec>("C9"));
  Save(l, kLstColumn);

  TListMenu editor(work, home.Path());
  editor.OpenMemberTable = [](TListMenu& e) { TMemberLst(e, &e).exec(); };
  OpenEditor(editor, kLstColumn);
  ASSERT_TRUE(Find<QPushButton>(editor, "btSecLst")->isEnabled());
  bool driven = false;
  test::WhenModal([&](QWidget* modal) {
    auto* t = qobject_cast<TMemberLst*>(modal);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "一覧表");
    EXPECT_EQ(Shown(*t, "edfloorM"), Floor(2));  // columns start above the foundation
    EXPECT_EQ(Shown(*t, "edRegNum"), "0");
    ClickButton(*t, "bbUpM");
    EXPECT_EQ(Shown(*t, "edfloorM"), Floor(3));
    EXPECT_EQ(Shown(*t, "edRegNum"), "5");
    ClickCell(*t, 1, 3);
    ExtendDown(*t, 2);
    Choose(*t, "mnCopy", "N3");
    ClickButton(*t, "bbUpM");
    EXPECT_EQ(Shown(*t, "edfloorM"), Floor(4));
    Choose(*t, "mnCopy", "N4");
    EXPECT_EQ(Shown(*t, "edRegNum"), "4");
    EXPECT_EQ(Grid(*t)->item(3, 0)->text(), "C5");
    EXPECT_FALSE(Find<QLineEdit>(*t, "edChoufuku")->isVisible());
    driven = true;
    t->close();
  });
  ClickButton(editor, "btSecLst");
  ASSERT_TRUE(driven);

  const LstLists back = Read(kLstColumn);
  EXPECT_EQ(Names(back.Column[4]), (std::vector<std::string>{"C9", "C3", "C4", "C5"}));
  EXPECT_EQ(Names(back.Column[3]), (std::vector<std::string>{"C1", "C2", "C3", "C4", "C5"}));
  // The editor takes up the floor the table showed, on a new record.
  EXPECT_EQ(G().CurFloor, 4);
  EXPECT_EQ(editor.Data().St.LstKind, kLstColumn);
  EXPECT_EQ(editor.Data().St.LstIndex, 4);
  EXPECT_EQ(Find<QTabWidget>(editor, "pcListControl")->currentIndex(), kLstColumn - 1);
  editor.close();
}

TEST_F(MemberLstForm, EraseRemovesTheSelectionWithoutAsking) {
  LstLists l;
  for (int i = 1; i <= 21; ++i) l.Footing.push_back(Named<FootingLstRec>("F" + std::to_string(i)));
  Save(l, kLstFooting);
  TListMenu editor(work, home.Path());
  OpenEditor(editor, kLstFooting);
  TMemberLst t(editor, &editor);
  test::StartTyping(&t);
  EXPECT_EQ(Shown(t, "edfloorM"), "全階");
  EXPECT_FALSE(Find<QToolButton>(t, "bbUpM")->isEnabled());
  EXPECT_EQ(Grid(t)->item(0, 1)->text(), "F21");

  // One record, then two: each goes at once, with no question.
  ClickCell(t, 2, 1);
  Choose(t, "mnErase", "N6");
  EXPECT_TRUE(io.shown.empty());
  EXPECT_EQ(Read(kLstFooting).Footing.back().Name, "F20");
  EXPECT_EQ(Shown(t, "edRegNum"), "20");

  ClickCell(t, 1, 18);
  ExtendDown(t, 1);
  Choose(t, "mnErase", "N6");
  EXPECT_TRUE(io.shown.empty());
  const LstLists back = Read(kLstFooting);
  ASSERT_EQ(back.Footing.size(), 18u);
  EXPECT_EQ(back.Footing[16].Name, "F17");
  EXPECT_EQ(back.Footing.back().Name, "F20");
  EXPECT_EQ(Shown(t, "edRegNum"), "18");

  // An empty cell: nothing erased, the files are written.
  fs::remove(work / kFootingLstFile);
  ClickCell(t, 3, 5);
  Choose(t, "mnErase", "N6");
  EXPECT_TRUE(io.shown.empty());
  EXPECT_EQ(Read(kLstFooting).Footing.size(), 18u);
  t.close();
}

TEST_F(MemberLstForm, CopyWithinTheListWarnsOfDuplicates) {
  LstLists l;
  for (const char* n : {"F1", "f1", "F1 "}) l.Footing.push_back(Named<FootingLstRec>(n));
  Save(l, kLstFooting);
  l.Wall = {Named<WallLstRec>(""), Named<WallLstRec>("W1"), Named<WallLstRec>("")};
  Save(l, kLstWall);
  TListMenu editor(work, home.Path());
  OpenEditor(editor, kLstFooting);
  TMemberLst t(editor, &editor);
  test::StartTyping(&t);
  EXPECT_FALSE(Find<QLineEdit>(t, "edChoufuku")->isVisible());
  ClickCell(t, 1, 2);
  Choose(t, "mnCopy", "N3");
  Choose(t, "mnCopy", "N4");
  EXPECT_EQ(Names(Read(kLstFooting).Footing), (std::vector<std::string>{"F1", "f1", "F1 ", "f1"}));
  auto* warning = Find<QLineEdit>(t, "edChoufuku");
  EXPECT_TRUE(warning->isVisible());
  EXPECT_EQ(warning->text(), "重複名称有り");
  EXPECT_TRUE(t.Data().HasDuplicateName);

  // Two empty names are duplicates too.
  auto* tabs = Find<QTabWidget>(t, "pcMember")->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kLstWall - 1).center());
  EXPECT_EQ(Shown(t, "edRegNum"), "3");
  EXPECT_TRUE(warning->isVisible());
  EXPECT_EQ(editor.Data().St.LstKind, kLstWall);
  t.close();
  EXPECT_EQ(Find<QTabWidget>(editor, "pcListControl")->currentIndex(), kLstWall - 1);
}

TEST_F(MemberLstForm, PrintingLeavesTheShownKindAndFloorForCopyAndErase) {
  LstLists l;
  l.Footing.push_back(Named<FootingLstRec>("F1"));
  Save(l, kLstFooting);
  for (const char* n : {"G1", "G2"}) l.Girder[3].push_back(Named<GirderLstRec>(n));
  l.Girder[4].push_back(Named<GirderLstRec>("G9"));
  Save(l, kLstGirder);
  l.Column[3].push_back(Named<ColumnLstRec>("C1"));
  Save(l, kLstColumn);

  TListMenu editor(work, home.Path());
  OpenEditor(editor, kLstGirder);
  TMemberLst t(editor, &editor);
  test::StartTyping(&t);
  EXPECT_EQ(Shown(t, "edfloorM"), "基礎");
  ClickButton(t, "bbUpM");
  ClickButton(t, "bbUpM");
  EXPECT_EQ(Shown(t, "edfloorM"), Floor(3));

  // A cancelled question prints nothing.
  io.answers = {Answer::Cancel};
  Choose(t, "mnPrint", "N7");
  EXPECT_TRUE(jobs.empty());
  EXPECT_TRUE(t.Data().PrintStarted);

  io.answers = {Answer::Ok};
  Choose(t, "mnPrint", "N7");
  EXPECT_EQ(io.LastText(), "全部位を全階印刷します！<全項目>");
  ASSERT_EQ(jobs.size(), 1u);
  RecordingCanvas doc(7016, 4960, 600);
  jobs[0].draw(doc);
  // Footings (basic, rebar), the columns of 1F (basic, rebar), the girders
  // of 1F and 2F (basic, rebar), base columns made from the 1F columns.
  EXPECT_EQ(doc.Pages(), 2 + 2 + 4 + 2);
  EXPECT_NE(doc.FindText(QString::fromStdString("梁 <" + Floor(4) + ">   < 鉄筋 >")), nullptr);
  EXPECT_NE(doc.FindText(QString::fromStdString("基礎柱 <" + Floor(3) + ">   < 基本データ >\u3000")), nullptr);

  // Still girders on 1F: the erase acts on them.
  EXPECT_EQ(editor.Data().St.LstKind, kLstGirder);
  EXPECT_EQ(G().CurFloor, 3);
  EXPECT_EQ(Shown(t, "edRegNum"), "2");
  ClickCell(t, 1, 1);
  io.Clear();
  Choose(t, "mnErase", "N6");
  EXPECT_TRUE(io.shown.empty());
  const LstLists back = Read(kLstGirder);
  EXPECT_EQ(Names(back.Girder[3]), (std::vector<std::string>{"G2"}));
  EXPECT_EQ(Names(back.Girder[4]), (std::vector<std::string>{"G9"}));
  EXPECT_EQ(Read(kLstFooting).Footing.size(), 1u);
  EXPECT_EQ(Read(kLstColumn).Column[3].size(), 1u);

  // The given-floor command prints the shown floor only.
  jobs.clear();
  io.answers = {Answer::Ok};
  Choose(t, "mnPrint", "N16");
  EXPECT_EQ(io.LastText(), "梁のデータを印刷します。（" + Floor(3) + "）（基本データのみ）");
  ASSERT_EQ(jobs.size(), 1u);
  RecordingCanvas one(7016, 4960, 600);
  jobs[0].draw(one);
  EXPECT_EQ(one.Pages(), 1);
  EXPECT_NE(one.FindText("G2"), nullptr);
  EXPECT_EQ(one.FindText("G9"), nullptr);
  t.close();
  EXPECT_EQ(G().CurFloor, 3);
  EXPECT_EQ(Find<QTabWidget>(editor, "pcListControl")->currentIndex(), kLstGirder - 1);
}

}  // namespace
}  // namespace vorb
