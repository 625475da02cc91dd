// The 共通仕上表 window: tabs, part pages, the save reminder, the master
// set box and the files its closing writes.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "common/Files.h"
#include "finishes/forms/CFRmain.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Builds the window on a temporary home with prog as the program folder, proj as the project and
// proj/Tmp as the work folder. ScriptedUserIO records each message shown and answers questions
// from its queue. Open routes OpenAddress into opened so no address is actually visited, then
// shows the window and processes events so layout and focus settle before the checks.
struct CFRForm : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work, share, project;
  void SetUp() override {
    share = home.Sub("prog");
    project = home.Sub("proj");
    work = home.Sub("proj/Tmp");
  }
  std::unique_ptr<TCFR> Open(const QString& edition) {
    auto w = std::make_unique<TCFR>(work, share, edition);
    w->OpenAddress = [this](const QString& a) { opened.push_back(a); };
    w->show();
    QApplication::processEvents();
    return w;
  }
  template <class W>
  static W* Find(TCFR& w, const char* name) {
    return w.findChild<W*>(name);
  }
  std::vector<QString> opened;
};

// In the F edition only the first and last of the six tabs are visible, and Edit1 holds the focus
// on opening.
TEST_F(CFRForm, FEditionShowsInteriorAndInsulationOnly) {
  auto w = Open("F");
  EXPECT_EQ(w->windowTitle(), "共通仕上表");
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
  auto* tabs = Find<QTabWidget>(*w, "PageControl1");
  std::vector<bool> visible;
  for (int i = 0; i < tabs->count(); ++i) visible.push_back(tabs->isTabVisible(i));
  EXPECT_EQ(visible, (std::vector<bool>{true, false, false, false, false, true}));
  EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(*w, "Edit1"));

  // A real click on the sixth tab shows the insulation page, where Edit4 holds * and BitBtn23 is
  // disabled.
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(5).center());
  EXPECT_EQ(tabs->currentIndex(), 5);
  EXPECT_EQ(Find<QLineEdit>(*w, "Edit1")->text(), "断熱関連");
  EXPECT_EQ(Find<QLineEdit>(*w, "Edit4")->text(), "*");
  EXPECT_FALSE(Find<QPushButton>(*w, "BitBtn23")->isEnabled());

  w->close();
  // Closing writes FiniListRoom2t and FiniList1Bzt for t from 2 to 7 as four zero bytes each, plus
  // CFRCondition.txt. No ComplexPFMD.txt is written since no set was chosen, and no message
  // appears.
  for (int t = 2; t <= 7; ++t) {
    EXPECT_EQ(ReadBytes(work / ("FiniListRoom2" + std::to_string(t) + ".vrb")), std::string(4, '\0'));
    EXPECT_EQ(ReadBytes(work / ("FiniList1Bz" + std::to_string(t) + ".vrb")), std::string(4, '\0'));
  }
  EXPECT_EQ(ReadBytes(share / "CFRCondition.txt"), "DR_0\\\r\n");
  EXPECT_FALSE(fs::exists(work / "ComplexPFMD.txt"));
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(CFRForm, FittingsTabRenamesThePartPages) {
  auto w = Open("");
  auto* tabs = Find<QTabWidget>(*w, "PageControl1");
  auto* parts = Find<QTabBar>(*w, "PageControl2");
  // On the fittings tab the part pages take three fittings captions and the last two are hidden;
  // tab 0 brings back all five captions.
  tabs->setCurrentIndex(4);
  EXPECT_EQ(parts->tabText(0), "[F1]分類（鋼製・木製など仕訳）");
  EXPECT_EQ(parts->tabText(1), "[F2]周長（2*W+2*Hなど長さ関連)");
  EXPECT_EQ(parts->tabText(2), "[F3]面積（W*Hなど建具面積関連）");
  EXPECT_FALSE(parts->isTabVisible(3));
  EXPECT_FALSE(parts->isTabVisible(4));
  EXPECT_EQ(Find<QLineEdit>(*w, "Edit1")->text(), "建具関連");
  tabs->setCurrentIndex(0);
  const char* captions[] = {"床[F1]", "巾木[F2]", "壁[F3]", "天井[F4]", "雑[F5]"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(parts->tabText(i), captions[i]);
    EXPECT_TRUE(parts->isTabVisible(i));
  }
  EXPECT_TRUE(Find<QPushButton>(*w, "BitBtn23")->isEnabled());
}

TEST_F(CFRForm, SaveReminderColours) {
  auto w = Open("F");
  auto* save = Find<QPushButton>(*w, "BitBtn13");
  std::vector<QString> seen;
  // seen[i] is the colour after tick i + 1: green from tick 14, blue from 16 and red from 31.
  for (int m = 1; m <= 31; ++m) {
    w->Timer1Timer();
    seen.push_back(save->styleSheet());
  }
  EXPECT_EQ(seen[13], "color: #008000;");  // tick 14
  EXPECT_EQ(seen[14], "color: #008000;");  // tick 15 changes nothing
  EXPECT_EQ(seen[15], "color: #0000ff;");  // tick 16
  EXPECT_EQ(seen[29], "color: #0000ff;");  // tick 30
  EXPECT_EQ(seen[30], "color: #ff0000;");  // tick 31
  // Saving resets the minute count, but the colour stays red until the next tick updates it.
  w->BitBtn13Click();
  EXPECT_EQ(w->MinutesSinceSave(), 0);
  EXPECT_EQ(save->styleSheet(), "color: #ff0000;");  // until the next tick
}

TEST_F(CFRForm, PickingASetFromTheDefaultAndDecliningToSave) {
  // A PFMD_住宅 folder in the program folder adds 住宅 to the box after 新規マスタ.
  fs::create_directories(share / "PFMD_住宅");
  auto w = Open("F");
  auto* box = Find<QComboBox>(*w, "ComboBox1");
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->currentText(), "新規マスタ");
  box->setFocus();
  io.answers.push_back(Answer::No);
  // The down key selects 住宅. The question that follows is answered No, and the set still becomes
  // the master set.
  test::Press(Qt::Key_Down);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_TRUE(io.shown[0].question);
  EXPECT_EQ(w->Data().MasterSetName, "住宅");
  EXPECT_TRUE(box->isEnabled());
  w->close();
  // Closing records the set name in cp932 with CRLF and writes an empty FiniMaster1.vrb of 24 zero
  // bytes into the project's set folder.
  EXPECT_EQ(ReadBytes(work / "ComplexPFMD.txt"), ToCp932("住宅") + "\r\n");
  EXPECT_EQ(ReadBytes(project / "PFMD_住宅" / "FiniMaster1.vrb"), std::string(24, '\0'));
}

TEST_F(CFRForm, NamingANewSetOnClosing) {
  fs::create_directories(share / "PFMD_工場");
  auto w = Open("F");
  // One entry in SingleMasters[1] makes the close ask to save. A Yes keeps the window open with
  // Edit2 focused for the set name.
  w->Data().SingleMasters[1].resize(1);
  io.answers.push_back(Answer::Yes);
  w->close();
  EXPECT_TRUE(w->isVisible());  // waits for the name
  auto* name = Find<QLineEdit>(*w, "Edit2");
  EXPECT_EQ(QApplication::focusWidget(), name);
  name->selectAll();
  test::TypeEnter("新規マスタ");
  // 新規マスタ is refused as reserved and 工場 as already taken; 住宅 closes the window and writes the set
  // into the program folder, 340 bytes longer than an empty one.
  EXPECT_EQ(io.LastText(), ReservedSetNameMessage());
  name->selectAll();
  test::TypeEnter("工場");
  EXPECT_EQ(io.LastText(), TakenSetNameMessage("工場"));
  name->selectAll();
  test::TypeEnter("住宅");
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(ReadBytes(work / "ComplexPFMD.txt"), ToCp932("住宅") + "\r\n");
  EXPECT_EQ(ReadBytes(share / "PFMD_住宅" / "FiniMaster1.vrb").size(), 24u + 340u);
}

TEST_F(CFRForm, FavouriteRegisteredFromTheDefault) {
  auto w = Open("F");
  // The pane lies folded at the right edge of the place tabs; a drag of
  // that edge opens it.
  auto* pane = Find<QWidget>(*w, "Panel31");
  // The pane starts folded to zero width; the handle is dragged 300 pixels left in two moves.
  EXPECT_EQ(pane->width(), 0);
  auto* edge = Find<QSplitter>(*w, "Splitter1")->handle(1);
  const QPoint from = edge->rect().center();
  QTest::mousePress(edge, Qt::LeftButton, {}, from);
  QTest::mouseMove(edge, from - QPoint(150, 0));
  QTest::mouseMove(edge, from - QPoint(300, 0));
  QTest::mouseRelease(edge, Qt::LeftButton, {}, from - QPoint(300, 0));
  QApplication::processEvents();
  // Once open, the pane is at least its minimum width and each child is visible and inside the
  // window.
  EXPECT_GE(pane->width(), pane->minimumSizeHint().width());
  const QRect window = w->rect();
  for (QWidget* c : pane->findChildren<QWidget*>()) {
    EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    EXPECT_TRUE(window.contains(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()))) << c->objectName().toStdString();
  }
  auto* fav = Find<QComboBox>(*w, "ComboBox2");
  EXPECT_EQ(Find<QLineEdit>(*w, "Edit14")->text(), "Google");
  auto* button = Find<QPushButton>(*w, "BitBtn22");
  // The first click opens the address in Edit14 through OpenAddress and changes the caption to 登録;
  // the second registers it as entry 1 and restores 参照.
  test::Click(button);
  EXPECT_EQ(button->text(), "登録");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://www.google.co.jp/");
  test::Click(button);
  EXPECT_EQ(fav->currentIndex(), 1);
  EXPECT_EQ(fav->currentText(), "Google");
  EXPECT_EQ(button->text(), "参照");
  io.answers.push_back(Answer::Yes);
  // Answering Yes to BitBtn19 resets the box to ネット非表示, and closing writes the favourites file
  // with a zero count.
  test::Click(Find<QPushButton>(*w, "BitBtn19"));
  EXPECT_EQ(fav->currentText(), "ネット非表示");
  w->close();
  EXPECT_EQ(ReadBytes(share / "ComplexformulaHPName.vrb"), std::string(4, '\0'));
}

TEST_F(CFRForm, FailedSaveKeepsTheWindowOpenAndWritesNothing) {
  auto w = Open("F");
  test::ExpectFocus(Find<QLineEdit>(*w, "Edit1"));
  test::TypeEnter("LDK");
  // The program folder takes no new file: the close fails whole.
  const fs::path refused = share;
  // The hook refuses any change to the program folder or to an entry directly in it. The close
  // fails at FiniKouji.vrb, and the work-folder files are not written either, so the save is all
  // or nothing.
  auto previous = SetDiskChangeHook([&](DiskChange, const fs::path& p) { return p != refused && p.parent_path() != refused; });
  w->close();
  SetDiskChangeHook(previous);
  EXPECT_TRUE(w->isVisible());
  ASSERT_FALSE(io.shown.empty());
  EXPECT_EQ(io.shown.back().kind, MsgKind::Error);
  EXPECT_NE(io.LastText().find("FiniKouji.vrb"), std::string::npos);
  EXPECT_FALSE(fs::exists(work / "FiniListRoom22.vrb"));
  EXPECT_FALSE(fs::exists(work / "FiniKouji.vrb"));
  EXPECT_EQ(Find<QLineEdit>(*w, "Edit1")->text(), "LDK");
  // Once the folder takes files again, closing saves everything.
  w->close();
  // With the earlier hook back in place, the same close succeeds and writes to both folders.
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(fs::exists(work / "FiniListRoom22.vrb"));
  EXPECT_TRUE(fs::exists(share / "FiniKouji.vrb"));
}

TEST_F(CFRForm, MissingFinishesPaneWritesItsCsv) {
  // One take-off room whose wall header has no material under it.
  std::string core(128, '\0'), items(4, '\0');
  // A room record of 128 bytes follows the count of 1: the name's length at 16 and its cp932 bytes
  // from 17.
  core[16] = 4;
  core.replace(17, 4, ToCp932("居室"));
  core[124] = 2;
  WriteBytes(work / "ComplexformulaRoomCore1.vrb", std::string("\1\0\0\0", 4) + core);
  items[0] = 2;
  for (const char* name : {"*RC壁/150/", "↑"}) {
    std::string r(1268, '\0');
    // Bytes 8 and 9 hold 45 + 1·256 = 301, little-endian.
    r[8] = 45;  // 301
    r[9] = 1;
    const std::string n = ToCp932(name);
    r[16] = static_cast<char>(n.size());
    r.replace(17, n.size(), n);
    items += r;
  }
  WriteBytes(work / "ComplexformulaRoomCoreContent2.vrb", items);
  // The slash in the project name becomes an underscore in the CSV name, A_B_単価表.CSV.
  G().BukkenHeader.ProjectName = "A/B";
  auto w = Open("F");
  auto* pane = Find<QWidget>(*w, "Panel36");
  auto* tick = Find<QCheckBox>(*w, "CheckBox13");
  auto* master = Find<QWidget>(*w, "Panel30");
  EXPECT_FALSE(pane->isVisible());
  EXPECT_TRUE(tick->isEnabled());
  const QSize size = w->size();
  // Every control of the master pane lies inside the window.
  auto inside = [&w, master] {
    std::vector<std::string> out;
    for (QWidget* c : master->findChildren<QWidget*>())
      if (c->isVisible() && !w->rect().contains(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size())))
        out.push_back(c->objectName().toStdString());
    return out;
  };
  const int masterWidth = master->width();
  // On the box: the check boxes are wider than their captions.
  auto tickBox = [](QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); };
  tickBox(Find<QCheckBox>(*w, "CheckBox8"));
  QApplication::processEvents();  // the function panel laid out
  tickBox(tick);
  QApplication::processEvents();
  EXPECT_TRUE(pane->isVisible());
  // The pane takes half the window's width without the window growing, and no master-pane control
  // is pushed out of the window.
  EXPECT_EQ(pane->width(), w->width() / 2);
  EXPECT_EQ(w->size(), size);
  EXPECT_EQ(inside(), std::vector<std::string>{});
  test::Click(Find<QPushButton>(*w, "BitBtn27"));
  // The room's wall column holds the header item with no material under it; the ↑ item does not
  // appear.
  EXPECT_EQ(ReadBytes(work / "A_B_単価表.CSV"),
            ToCp932("部屋名,床,巾木,壁,天井,雑\r\n居室,,,*RC壁/150/,,\r\n"));
  // Unticked: the opening layout again.
  tickBox(tick);
  QApplication::processEvents();
  EXPECT_FALSE(pane->isVisible());
  EXPECT_EQ(w->size(), size);
  EXPECT_EQ(inside(), std::vector<std::string>{});
  // Unticking restores the master pane's original width.
  EXPECT_EQ(master->width(), masterWidth);
  // The project name is global, so it is cleared before the window closes and before later tests
  // run.
  G().BukkenHeader.ProjectName.clear();
  w->close();
  EXPECT_TRUE(io.shown.empty());
}

}  // namespace
}  // namespace vorb
