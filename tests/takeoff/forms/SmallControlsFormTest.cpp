// The take-off window's small controls as an estimator uses them: Ins and
// Del under the item grid, 現データ保存 in the middle of the work, the
// manual pane with the program folder's PDF manuals, the soffit/roof switch
// of the area breakdown, and the size caption of a new opening's name.
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QUrl>

#include "FrameFormFixture.h"
#include "ItemGridFormFixture.h"
#include "RoomsFormFixture.h"
#include "../items/ItemTestHelpers.h"
#include "common/Files.h"
#include "common/draw/QtText.h"
#include "takeoff/forms/PlanFormFixture.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// Takes the files the desktop would open (QDesktopServices::setUrlHandler).
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> opened;
  Q_INVOKABLE void Open(const QUrl& url) { opened.push_back(url); }
};

Strings PartRows(TComplexFormula& w) {
  Strings rows;
  for (const auto& it : w.Editor().Room.items)
    if (!it.Name().empty()) rows.push_back(it.Name());
  return rows;
}

TEST_F(ItemGridForm, InsAndDelWorkOnTheCurrentRowAndTheRoomFollows) {
  Open({GridItem(101, "A"), GridItem(101, "B"), GridItem(101, "C")});
  ClickCell(2, kGridName);
  Click(Find<QPushButton>("BitBtn9"));
  EXPECT_EQ(Names(), (Strings{"", "A", "", "B", "C", ""}));
  ExpectFocus(grid);
  // Del takes the row under the cursor and writes the part's rows again.
  ClickCell(3, kGridName);
  Click(Find<QPushButton>("BitBtn10"));
  EXPECT_EQ(Names(), (Strings{"", "A", "", "C", ""}));
  EXPECT_EQ(PartRows(*w), (Strings{"A", "C"}));
  EXPECT_TRUE(Find<QLineEdit>("Edit11")->text().isEmpty());
  // The last row of all, then the only one left: nothing breaks.
  for (int k = 0; k < 6; ++k) {
    ClickCell(0, kGridName);
    Click(Find<QPushButton>("BitBtn10"));
  }
  EXPECT_EQ(grid->rowCount(), 1);
  EXPECT_TRUE(PartRows(*w).empty());
}

using SavingRoomsForm = RoomsFormFixture;

TEST_F(SavingRoomsForm, SavingInTheMiddleKeepsTheOpenRoomOpenAndItsLaterEdits) {
  AddProjectRoom("事務室", 0, 1, 2.5f, {Item(101, "A"), Item(101, "B"), Item(101, "↑")});
  Open();
  ClickRoomRow(0);
  QApplication::processEvents();
  ASSERT_EQ(w->Editor().RoomEditState, 2);
  auto* grid = Find<QTableWidget>("StringGrid5");
  const int rows = grid->rowCount();
  Click(Find<QPushButton>("BitBtn7"));
  EXPECT_EQ(w->Editor().RoomEditState, 2);
  EXPECT_EQ(grid->rowCount(), rows);
  // Edits after the save still reach the room, which stays one room.
  const QModelIndex b = grid->model()->index(2, kGridName);
  ASSERT_EQ(grid->item(2, kGridName)->text(), "B");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(b).center());
  Click(Find<QPushButton>("BitBtn10"));
  w->close();
  TComplexFormulaData saved;
  SetTakeoffFolders(saved, work, share);
  LoadTakeoffData(saved);
  ASSERT_EQ(saved.CfRooms.size(), 1u);
  Strings names;
  for (const CfItemRec& it : saved.CfRoomItems)
    if (!it.Name().empty()) names.push_back(it.Name());
  EXPECT_EQ(names, (Strings{"A", "↑"}));
}

struct SmallControlsForm : FrameFormFixture {
  void OpenOnA() {
    Open();
    w->show();
    Choose("ComboBox5", 1);
    ClickItem("RadioGroup27", "ON");
    QApplication::processEvents();
  }
  CfPlanBox* Plan() { return Find<CfPlanBox>("PaintBox1"); }
};

TEST_F(SmallControlsForm, SavingInTheMiddleKeepsTheShownUnderlaysLines) {
  OpenOnA();
  ASSERT_EQ(w->Editor().CfCurCoreLines.size(), 2u);
  fs::remove(work / "ComplexformulaCenterLines2.vrb");
  Click(Find<QPushButton>("BitBtn7"));
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  // Saved: the project's three lines; the plan still shows A.jpg's two.
  EXPECT_EQ(fs::file_size(work / "ComplexformulaCenterLines2.vrb"), 4u + 3 * 132);
  EXPECT_EQ(w->Editor().CfCurCoreLines.size(), 2u);
  EXPECT_EQ(w->Editor().CfCurCoreLines[1].Name(), "A2");
  EXPECT_TRUE(fs::exists(work / "FiniFinal1.vrb"));
  // Closing saves the same lines once more, not twice over.
  w->close();
  EXPECT_EQ(fs::file_size(work / "ComplexformulaCenterLines2.vrb"), 4u + 3 * 132);
}

TEST_F(SmallControlsForm, TheManualPaneListsThePdfManualsAndOpensTheChosenOne) {
  UrlCatcher desktop;
  QDesktopServices::setUrlHandler("file", &desktop, "Open");
  for (const char* name : {"操作説明.pdf", "B.PDF", "old_manual.pdf", "readme.txt"}) WriteBytes(share / PathOf(name), "%PDF");
  OpenOnA();
  auto* manual = Find<QCheckBox>("CheckBox27");
  auto* pane = Find<QWidget>("Panel10");
  auto* chooser = Find<QComboBox>("ComboBox6");
  EXPECT_FALSE(pane->isVisible());
  Click(manual);
  QApplication::processEvents();
  EXPECT_TRUE(pane->isVisible());
  EXPECT_EQ(pane->width(), 500);
  ASSERT_EQ(chooser->count(), 2);
  EXPECT_EQ(chooser->itemText(0), "B.PDF");
  EXPECT_EQ(chooser->itemText(1), "操作説明.pdf");
  Choose("ComboBox6", 1);
  const fs::path chosen = share / PathOf("操作説明.pdf");
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(Q(PathText(chosen))));
  EXPECT_EQ(Find<QLabel>("WebBrowser1")->text(), Q(PathText(chosen)));
  // A manual removed since it was listed: said so, nothing opened, and the
  // list shows what is there now.
  fs::remove(share / "B.PDF");
  Click(chooser);
  Press(Qt::Key_Up);
  Press(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(io.LastText(), "マニュアル「B.PDF」がプログラムフォルダにありません。\r\r");
  EXPECT_EQ(desktop.opened.size(), 1u);
  ASSERT_EQ(chooser->count(), 1);
  Click(manual);
  EXPECT_FALSE(pane->isVisible());
  QDesktopServices::unsetUrlHandler("file");
}

TEST_F(SmallControlsForm, TheSoffitRoofSwitchTogglesAndAnExteriorKindResetsIt) {
  OpenOnA();
  auto* roof = Find<QPushButton>("BitBtn65");
  for (const char* caption : {"屋根>", "上裏>", "屋根>"}) {
    const int before = Plan()->View().SoffitListTag;
    Click(roof);
    QApplication::processEvents();
    EXPECT_EQ(roof->text(), caption);
    EXPECT_EQ(Plan()->View().SoffitListTag, before == 0 ? 1 : 0);
  }
  ClickTab("PageControl1", 1);
  QApplication::processEvents();
  ClickItem("RadioGroup26", "ﾊﾞﾙｺﾆｰ・廊下など");
  QApplication::processEvents();
  EXPECT_EQ(roof->text(), "上裏>");
  EXPECT_EQ(Plan()->View().SoffitListTag, 0);
}

TEST_F(SmallControlsForm, TheNewOpeningsNameChoosesTheSizeCaption) {
  OpenOnA();
  ClickItem("RadioGroup21", "開口");
  ClickItem("RadioGroup16", "一般");
  auto* name = Find<QLineEdit>("Edit28");
  auto* caption = Find<QLabel>("Label44");
  const char* general = "W*H                     m";
  struct Case {
    const char* name;
    const char* caption;
    bool red;
  };
  const Case cases[] = {
      {"OPB12", "開高さ                  m", true}, {"OPC1", "腰高*H                  m", true},
      {"OPS2", "開巾                    m", true},   {"OPM3", general, true},
      {"OPX1", general, false},                     {"Fix9", general, false},
  };
  for (const Case& c : cases) {
    Click(name);
    Press(Qt::Key_A, Qt::ControlModifier);
    TypeEnter(c.name);
    EXPECT_EQ(caption->text().toStdString(), c.caption) << c.name;
    EXPECT_EQ(caption->styleSheet().contains("red"), c.red) << c.name;
    ExpectFocus(Find<QLineEdit>("Edit29"));
  }
  // Any other key in the name turns the caption back to the general one.
  Click(name);
  Type("x");
  EXPECT_EQ(caption->text().toStdString(), general);
  EXPECT_FALSE(caption->styleSheet().contains("red"));
}

}  // namespace
}  // namespace vorb::test

#include "SmallControlsFormTest.moc"
