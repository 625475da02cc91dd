// The item panel around the item grid as an estimator uses it: the memo of
// the project's notes (typed, deleted, printed, kept in "MyMemo.csv"), the
// master panel whose masters are taken into the item rows by the mouse and
// by keys, the unit and work-type lists of their columns and the layer end
// button.
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "ItemGridFormFixture.h"
#include "common/Files.h"
#include "common/UserIO.h"
#include "common/draw/PageCanvas.h"
#include "common/forms/PrintPreview.h"
#include "finishes/FiniMasters.h"
#include "support/StringBytes.h"
#include "takeoff/items/CfMemo.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;


struct ItemPanelForm : ItemGridForm {
  void Tick(const char* name) {
    auto* box = Find<QCheckBox>(name);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QApplication::processEvents();
  }
  void Push(const char* name) {
    QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton);
    QApplication::processEvents();
  }
  QPoint RowPoint(QTableWidget* g, int row) const { return g->visualRect(g->model()->index(row, 2)).center(); }
  // The pointer over a row of a master grid, as a move reaches it.
  void Hover(QTableWidget* g, int row) {
    const QPoint p = RowPoint(g, row);
    QMouseEvent ev(QEvent::MouseMove, p, g->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &ev);
    QApplication::processEvents();
  }
  void ClickRow(QTableWidget* g, int row) {
    Hover(g, row);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, RowPoint(g, row));
    QApplication::processEvents();
  }
};

TEST_F(ItemPanelForm, AMemoNoteIsTypedDeletedPrintedAndKept) {
  WriteFileAtomic(work / "MyMemo.csv", ToCp932("\"1/1\",\"A\",\"内/床\",\"a\\b\",\r\n\"1/2\",\"B\",\"内/壁\",\"消す\",\r\n"));
  Open();
  auto* memo = Find<QTableWidget>("StringGrid6");
  Tick("CheckBox16");
  EXPECT_EQ(Find<QWidget>("Panel34")->width(), 300);
  EXPECT_EQ(memo->columnWidth(kMemoText), 143);
  // The note box takes the typing; Enter puts the note on the row after the last.
  EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("Edit11"));
  Type("ask the designer");
  Press(Qt::Key_Return);
  const QDate today = QDate::currentDate();
  const std::string date = std::to_string(today.month()) + "/" + std::to_string(today.day());
  const auto& rows = w->Data().MemoRows;
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[2], (MemoRow{date, "", "内/床", "ask the designer"}));
  EXPECT_EQ(rows[3][kMemoDate], date);  // the next note's row
  EXPECT_TRUE(Find<QLineEdit>("Edit11")->text().isEmpty());

  // Hiding the room and part columns widens the text.
  Tick("CheckBox14");
  Tick("CheckBox18");
  EXPECT_EQ(memo->columnWidth(kMemoText), 243);
  EXPECT_TRUE(memo->isColumnHidden(kMemoRoom));

  // The marked row goes after the question; the note holding "\" stays whole.
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->visualRect(memo->model()->index(1, 3)).center());
  io.answers.push_back(Answer::No);
  Push("BitBtn4");
  EXPECT_EQ(rows[1][kMemoText], "消す");
  io.answers.push_back(Answer::Yes);
  Push("BitBtn4");
  EXPECT_EQ(io.LastText(), "反転表示されているMemo行を削除します。\r\nよろしいですか？");
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], (MemoRow{"1/1", "A", "内/床", "a\\b"}));
  EXPECT_EQ(rows[1][kMemoText], "ask the designer");

  // 印刷: one document "My Memo" with a line per note.
  std::vector<PrintJob> jobs;
  PrintRunner before = SetPrintRunner([&](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  Push("BitBtn1");
  SetPrintRunner(before);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "My Memo");
  RecordingCanvas canvas(4960, 7016, 600);
  jobs[0].draw(canvas);
  Strings printed;
  for (const auto& t : canvas.Texts()) printed.push_back(t.text.toStdString());
  EXPECT_EQ(printed, (Strings{"[1/1][A][内/床][a\\b]", "[" + date + "][][内/床][ask the designer]"}));

  w->close();
  const std::string file = FromCp932(ReadBytes(work / "MyMemo.csv"));
  EXPECT_NE(file.find("\"a\\b\","), std::string::npos);
  EXPECT_NE(file.find("\"ask the designer\","), std::string::npos);
  EXPECT_EQ(file.find("消す"), std::string::npos);
}

TEST_F(ItemPanelForm, MastersAreTakenIntoTheItemRowsByMouseAndByKeys) {
  Open({GridItem(101, "ﾓﾙﾀﾙ"), GridItem(101, "↑")});
  ASSERT_EQ(Names(), (Strings{"", "ﾓﾙﾀﾙ", "↑", ""}));
  auto& sch = w->Data().Schedule;
  sch.SingleMasters[1] = {NewSingleMaster(1, 0, {"", "PB", "t12.5", "m2", "内装"}),
                          NewSingleMaster(1, 0, {"", "ｸﾛｽ", "", "m2", "内装"})};
  RegisterCompositeMaster(sch.CompositeMasters[1], 1, 0, {{"", "下地", "", "m2", ""}, {"", "ﾀｲﾙ", "", "m2", ""}});
  ClickCell(3, kGridName);
  Tick("CheckBox21");
  auto* panel = Find<QWidget>("Panel85");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->width(), 320);
  auto* singles = Find<QTableWidget>("StringGrid2");
  auto* composites = Find<QTableWidget>("sgrFukugou");
  ASSERT_EQ(singles->rowCount(), 2);
  ASSERT_GE(composites->rowCount(), 2);

  // 直 starts ticked; without it the first click only arms the grid, the
  // second takes the master.
  ASSERT_TRUE(Find<QCheckBox>("CheckBox69")->isChecked());
  Tick("CheckBox69");
  ClickRow(singles, 1);
  EXPECT_EQ(Names(), (Strings{"", "ﾓﾙﾀﾙ", "↑", ""}));
  ClickRow(singles, 1);
  EXPECT_EQ(Names(), (Strings{"", "ﾓﾙﾀﾙ", "↑", "ｸﾛｽ", ""}));
  EXPECT_EQ(Cell(3, kGridUnit), "m2");
  EXPECT_EQ(QApplication::focusWidget(), grid);

  // A composite: its band of layers with the closing "↑".
  ClickRow(composites, 1);
  ClickRow(composites, 1);
  EXPECT_EQ(Names(), (Strings{"", "ﾓﾙﾀﾙ", "↑", "ｸﾛｽ", "下地", "ﾀｲﾙ", "↑", ""}));

  // By keys: Ctrl+Down picks the singles, Down steps, Enter arms and takes.
  ClickCell(7, kGridName);
  Press(Qt::Key_Down, Qt::ControlModifier);
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  EXPECT_EQ(Names(), (Strings{"", "ﾓﾙﾀﾙ", "↑", "ｸﾛｽ", "下地", "ﾀｲﾙ", "↑", "ｸﾛｽ", ""}));
  // Ctrl+Left gives the keys back to the grid.
  Press(Qt::Key_Left, Qt::ControlModifier);
  Press(Qt::Key_Up);
  EXPECT_EQ(At().first, 7);
  // The room's rows hold what the grid shows.
  int found = 0;
  for (const auto& r : w->Editor().Room.items) found += r.Name() == "ﾀｲﾙ";
  EXPECT_EQ(found, 1);
}

TEST_F(ItemPanelForm, TheUnitAndWorkTypeColumnsFollowTheirLists) {
  WriteFileAtomic(share / "FiniUnit.vrb", NameFile({"m2", "m", "箇所"}, 20));
  WriteFileAtomic(share / "FiniKouji.vrb", NameFile({"内装", "塗装"}, 100));
  Open({GridItem(101, "PB"), GridItem(101, "↑")});
  auto* units = Find<QListWidget>("ListBox8");
  ASSERT_EQ(units->count(), 3);
  EXPECT_EQ(Find<QListWidget>("ListBox9")->count(), 2);
  ClickCell(1, kGridSpec);
  // Coming to the empty unit cell of a named row fills it from the list.
  Press(Qt::Key_Right);
  EXPECT_EQ(Cell(1, kGridUnit), "m2");
  Press(Qt::Key_Down);
  EXPECT_EQ(Cell(1, kGridUnit), "m");
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_EQ(Cell(1, kGridUnit), "箇所");  // not past the last
  EXPECT_EQ(At(), std::make_pair(1, int(kGridUnit)));
  Press(Qt::Key_Right);
  EXPECT_EQ(Cell(1, kGridWork), "内装");
  Press(Qt::Key_Down);
  EXPECT_EQ(Cell(1, kGridWork), "塗装");
  // The "↑" row and an empty row take nothing.
  ClickCell(2, kGridUnit);
  EXPECT_EQ(Cell(2, kGridUnit), "");
  ClickCell(3, kGridWork);
  EXPECT_EQ(Cell(3, kGridWork), "");
}

TEST_F(ItemPanelForm, TheLayerEndGoesOnlyUnderAMaterial) {
  Open({GridItem(101, "ﾓﾙﾀﾙ"), GridItem(101, "↑")});
  Tick("CheckBox21");
  struct Case {
    int row;
    Strings names;
    std::string message;
  };
  const Case cases[] = {
      {0, {"", "ﾓﾙﾀﾙ", "↑", ""}, ""},  // the first row: nothing
      {1, {"", "ﾓﾙﾀﾙ", "↑", ""},
       "ワンレイヤーのエンドマーク【↑】は個々の材料セット最下行にのみ設定できます！"},  // under the empty row 0
      {2, {"", "ﾓﾙﾀﾙ", "↑", "↑", ""}, ""},
  };
  for (const Case& c : cases) {
    io.Clear();
    ClickCell(c.row, kGridName);
    Push("BitBtn26");
    EXPECT_EQ(Names(), c.names) << c.row;
    EXPECT_EQ(io.LastText(), c.message) << c.row;
  }
}

TEST_F(ItemPanelForm, TheMeasuringStickNeedsAnOpenRoom) {
  Open();
  auto* stick = Find<QCheckBox>("CheckBox57");
  QTest::mouseClick(stick, Qt::LeftButton, {}, QPoint(8, stick->height() / 2));
  EXPECT_EQ(io.LastText(), "「ものさし」は特定部屋が指定されている時のみ利用できます。");
  EXPECT_FALSE(stick->isChecked());
}

TEST_F(ItemPanelForm, ARenamedMaterialChangesTheMastersAndOnlyWhenAskedTheRows) {
  for (bool rows : {false, true}) {
    Open({GridItem(101, "PB"), GridItem(101, "↑")});
    w->Data().Schedule.SingleMasters[1] = {NewSingleMaster(1, 0, {"", "PB", "", "m2", "内装"})};
    Tick("CheckBox21");
    Tick("CheckBox46");
    if (rows) Tick("CheckBox47");
    Click(Find<QLineEdit>("Edit10"));
    Type("PB");
    EXPECT_EQ(Find<QLineEdit>("Edit11")->text(), "PB");  // the box shows what is typed
    Click(Find<QLineEdit>("Edit22"));
    Type("PB12");
    io.answers.push_back(Answer::Yes);
    Push("BitBtn25");
    EXPECT_EQ(io.LastText(), rows ? "マスタ材料とこの物件で使用されている材料の名称+仕様を上記表現に全て置換します。\r\nよろしいですか？"
                                  : "この物件で使用されている材料は除き、マスタ材料の名称+仕様を上記表現に全て置換します。\r\nよろしいですか？");
    EXPECT_EQ(w->Data().Schedule.SingleMasters[1][0].Name(), "PB12") << rows;
    EXPECT_EQ(Find<QTableWidget>("StringGrid2")->item(0, 2)->text(), "PB12") << rows;
    EXPECT_EQ(Cell(1, kGridName), rows ? "PB12" : "PB");
    EXPECT_TRUE(Find<QLineEdit>("Edit10")->text().isEmpty());
  }
}

}  // namespace
}  // namespace vorb::test
