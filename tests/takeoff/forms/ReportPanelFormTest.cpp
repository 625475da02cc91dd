// The take-off reports reached from 意匠積算's room list: the export's room
// number follows the room the estimator opened, and 全部屋 keeps the open
// room's edits and leaves the list on its empty last row.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "../items/ItemTestHelpers.h"
#include "RoomsFormFixture.h"
#include "common/forms/PrintPreview.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/draw/CfTypeAReports.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct ReportPanelForm : RoomsFormFixture {
  std::vector<PrintJob> jobs;
  PrintRunner kept;

  void SetUp() override {
    RoomsFormFixture::SetUp();
    kept = SetPrintRunner([this](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  }
  void TearDown() override {
    RoomsFormFixture::TearDown();
    SetPrintRunner(kept);
  }
  void ChooseMode(const char* caption) {
    for (auto* b : Find<QWidget>("RadioGroup28")->findChildren<QRadioButton*>())
      if (b->text() == caption) Click(b);
  }
  // Excelへ出力, not opening the workbook it made.
  void Export() {
    io.answers = {Answer::No};
    Click(Find<QPushButton>("BitBtn27"));
  }
  // The "部屋 #" cells of the last export.
  Strings RoomNumbers() {
    Strings out;
    for (const CfExportRow& r : w->Editor().ExportGrid)
      if (r[0].rfind("部屋 #", 0) == 0) out.push_back(r[0]);
    return out;
  }
  static Strings Names(const std::vector<CfItemRec>& items) {
    Strings out;
    for (const CfItemRec& it : items)
      if (!it.Name().empty()) out.push_back(it.Name());
    return out;
  }
};

TEST_F(ReportPanelForm, TheExportNumbersTheRoomOpenedFromTheList) {
  for (const char* n : {"A", "B", "C"}) AddTypedRoom(n, 4, 3);
  Open();
  ChooseMode("印刷");
  // Opened by a click, then stepped to by ↓ and ↑.
  ClickRoomRow(1);
  Export();
  EXPECT_EQ(RoomNumbers(), Strings{"部屋 #2"});
  Click(Find<QPushButton>("BitBtn40"));
  Export();
  EXPECT_EQ(RoomNumbers(), Strings{"部屋 #3"});
  Click(Find<QPushButton>("BitBtn39"));
  Click(Find<QPushButton>("BitBtn39"));
  Export();
  EXPECT_EQ(RoomNumbers(), Strings{"部屋 #1"});
}

TEST_F(ReportPanelForm, AllRoomsCommitsTheOpenRoomFirstAndEndsOnTheEmptyRow) {
  const struct {
    const char* command;
  } cases[] = {{"BitBtn27"}, {"BitBtn21"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.command);
    d = TComplexFormulaData{};
    SetTakeoffFolders(d, work, share);
    AddTypedRoom("A", 4, 3, {Item(101, "A1"), Item(101, "A2"), Item(101, "↑")});
    AddTypedRoom("B", 5, 3, {Item(101, "B1"), Item(101, "↑")});
    jobs.clear();
    Open();
    ChooseMode("印刷");
    ClickRoomRow(0);
    // An edit not yet committed: A2 deleted from the item grid.
    auto* grid = Find<QTableWidget>("StringGrid5");
    ASSERT_EQ(grid->item(2, kGridName)->text(), "A2");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, kGridName)).center());
    Click(Find<QPushButton>("BitBtn10"));
    Click(Find<QRadioButton>("RadioGroup12_1"));
    io.answers = {Answer::No};
    Click(Find<QPushButton>(k.command));
    if (std::string(k.command) == "BitBtn21") EXPECT_EQ(jobs.size(), 1u);
    else EXPECT_EQ(RoomNumbers(), (Strings{"部屋 #1", "部屋 #2"}));
    // The window shows no room, on the list's empty last row.
    EXPECT_EQ(Rooms()->currentRow(), Rooms()->rowCount() - 1);
    EXPECT_EQ(Rooms()->rowCount(), 3);
    EXPECT_EQ(w->Editor().RoomEditState, 0);
    EXPECT_TRUE(Text("Edit1").isEmpty());
    // Closing saves no other room over A, and A keeps its edit.
    w->close();
    w.reset();
    TComplexFormulaData saved;
    SetTakeoffFolders(saved, work, share);
    LoadTakeoffData(saved);
    ASSERT_EQ(saved.CfRooms.size(), 2u);
    EXPECT_EQ(saved.CfRooms[0].Name(), "A");
    EXPECT_EQ(Names(saved.CfRoomItems), (Strings{"A1", "↑", "B1", "↑"}));
  }
}

TEST_F(ReportPanelForm, AllRoomsRegistersARoomTypedButNotYetRegistered) {
  AddTypedRoom("A", 4, 3);
  AddScheduleRoom(0, "会議室", 2.5f);
  Open();
  ChooseMode("印刷");
  ClickScheduleRoom(0);
  Click(Find<QWidget>("Edit4"));
  for (const char* t : {"4", "3", "-4", ""}) TypeEnter(t);
  ASSERT_EQ(w->Editor().RoomEditState, 2);
  ASSERT_EQ(w->Data().CfRooms.size(), 1u);
  Click(Find<QRadioButton>("RadioGroup12_1"));
  Export();
  EXPECT_EQ(RoomNumbers(), (Strings{"部屋 #1", "部屋 #2"}));
  EXPECT_EQ(w->Data().CfRooms.size(), 2u);
  EXPECT_EQ(Rooms()->rowCount(), 3);
  EXPECT_EQ(Rooms()->currentRow(), 2);
  EXPECT_TRUE(Text("Edit1").isEmpty());
  EXPECT_EQ(w->Editor().RoomEditState, 0);
}

TEST_F(ReportPanelForm, TheConditionBoxesShowTheProjectsConditionsAndOutliveTheWindow) {
  AddTypedRoom("A", 4, 3);
  Open();
  ChooseMode("印刷");
  // A click takes the box whole for typing over; Enter keeps a number.
  const struct {
    const char* box;
    const char* typed;
    const char* shown;
    const char* message;
  } cases[] = {{"Edit25", "0.3", "0.3", ""},
               {"Edit52", "x", "7", "'x' は有効な整数値ではありません"},
               {"Edit52", "5", "5", ""},
               {"Edit25", "", "0.3", "'' は有効な浮動小数点値ではありません。"},
               {"Edit44", "250", "250", ""}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.box) + " " + k.typed);
    io.Clear();
    auto* box = Find<QLineEdit>(k.box);
    Click(box);
    QApplication::processEvents();
    ExpectFocus(box);
    EXPECT_EQ(box->selectedText(), box->text());
    Press(Qt::Key_Backspace);
    TypeEnter(k.typed);
    EXPECT_EQ(box->text(), QString(k.shown));
    EXPECT_EQ(io.LastText(), k.message);
  }
  EXPECT_EQ(w->Data().Condition.FittingMin, "0.3");
  EXPECT_EQ(w->Data().Condition.SplitRatio, "5");
  // Typed without Enter, a command takes it before it runs.
  Click(Find<QLineEdit>("Edit25"));
  QApplication::processEvents();
  Type("0.25");
  Click(Find<QPushButton>("BitBtn27"));
  EXPECT_EQ(io.LastText(), "個別部屋印刷は印刷対象部屋を指定しなければなりません。");
  EXPECT_EQ(w->Data().Condition.FittingMin, "0.25");
  w->close();
  w = std::make_unique<TComplexFormula>(work, share);
  EXPECT_EQ(Find<QLineEdit>("Edit25")->text(), QString("0.25"));
  EXPECT_EQ(Find<QLineEdit>("Edit52")->text(), QString("5"));
  EXPECT_EQ(Find<QLineEdit>("Edit44")->text(), QString("250"));
  // The limit the wall quantities and the elevation read, and the reach
  // within which an opening is shared by the next wall.
  EXPECT_EQ(w->Data().Condition.FittingMin, "0.25");
  EXPECT_EQ(w->Editor().OpeningReachText, "250");
}

}  // namespace
}  // namespace vorb::test
