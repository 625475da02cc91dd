// The print panel of the take-off window used by clicks and keys: the
// room guard, the first page number, 印刷実行 as one job, and Excelへ出力
// after a failed export.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/forms/PrintPreview.h"
#include "takeoff/quantities/MeasureFixture.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "support/LayoutCheck.h"
#include "takeoff/draw/CfTypeAExport.h"
#include "takeoff/forms/CfReportPanel.h"
#include "takeoff/items/CfRoomEdit.h"

namespace vorb::test {
namespace {

struct ReportPanel : MeasureFixture {
  std::vector<PrintJob> jobs;
  PrintRunner kept;
  std::string keptProject;
  std::unique_ptr<CfReportPanel> p;

  void SetUp() override {
    MeasureFixture::SetUp();
    keptProject = G().BukkenHeader.ProjectName;
    G().BukkenHeader.ProjectName = "本館";
    kept = SetPrintRunner([this](const PrintJob& job, QWidget*) { jobs.push_back(job); });
    p = std::make_unique<CfReportPanel>(d, e, w);
    StartTyping(p.get());
  }
  void TearDown() override {
    p.reset();
    SetPrintRunner(kept);
    G().BukkenHeader.ProjectName = keptProject;
    MeasureFixture::TearDown();
  }
  // Two rooms of 内部 in the project, the first shown.
  void TwoRooms() {
    auto room = [&](const std::string& name, float wdt) {
      CfRoomRecords r;
      r.room.SetStr(28, 100, name);
      r.room.SetF32(132, 2.4f);
      Box(wdt, 4, {"RC壁"});
      r.lines[CfRoomRecords::kLines] = Lines();
      r.room.SetI32(148, static_cast<int32_t>(Lines().size()));
      return r;
    };
    PutRoomRecords(d, {room("会議室", 8), room("倉庫", 6)});
    ASSERT_EQ(LoadGridRoomIntoWorkLists(d, e, w, 0, 0, "", false), 0);
    e.RoomEditState = 2;
  }
  int JobPages(size_t k) {
    RecordingCanvas r(kReportPageWidth, kReportPageHeight, kReportResolution);
    jobs.at(k).draw(r);
    return r.Pages();
  }
};

TEST_F(ReportPanel, OpensAtASizeThatShowsEveryCaption) {
  const std::vector<std::string> cut = CutTexts(p.get());
  EXPECT_TRUE(cut.empty()) << Listed(cut);
  // Both commands wait for 印刷.
  EXPECT_FALSE(p->BitBtn21->isEnabled());
  EXPECT_FALSE(p->BitBtn27->isEnabled());
  EXPECT_FALSE(p->SingleRoom->isChecked() || p->AllRooms->isChecked());
}

TEST_F(ReportPanel, PrintNeedsARoomForASingleRoom) {
  // 印刷 chooses 個別 with the calculation drawing and opens the commands.
  Click(p->CheckBox35);
  Click(p->CheckBox34);
  ASSERT_TRUE(p->BitBtn21->isEnabled());
  ASSERT_TRUE(p->BitBtn27->isEnabled());
  EXPECT_TRUE(p->SingleRoom->isChecked());
  EXPECT_TRUE(p->CheckBox35->isChecked());
  Click(p->BitBtn21);
  EXPECT_EQ(io.LastText(), "個別部屋印刷は印刷対象部屋を指定しなければなりません。");
  Click(p->BitBtn27);
  EXPECT_EQ(io.Texts().size(), 2u);
  EXPECT_TRUE(jobs.empty());
  // Unticked, the command closes under its short caption.
  Click(p->CheckBox34);
  EXPECT_FALSE(p->BitBtn21->isEnabled());
  EXPECT_EQ(p->BitBtn21->text(), QString("実行"));
  EXPECT_TRUE(p->BitBtn27->isEnabled());
}

TEST_F(ReportPanel, PrintMakesOneDocumentOfTheChosenReports) {
  TwoRooms();
  Click(p->CheckBox34);
  Click(p->AllRooms);
  for (QCheckBox* b : {p->CheckBox42, p->CheckBox36, p->CheckBox40, p->CheckBox41}) Click(b);
  Click(p->BitBtn21);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(JobPages(0), 2);  // one TypeA1 page per room
  EXPECT_TRUE(jobs[0].landscape);
}

TEST_F(ReportPanel, AFirstPageThatIsNoNumberStopsBeforeAnyJob) {
  TwoRooms();
  Click(p->CheckBox34);
  Click(p->SingleRoom);
  Click(p->Edit51);
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("1x");
  Click(p->BitBtn21);
  EXPECT_TRUE(jobs.empty());
  EXPECT_EQ(io.LastText(), "'1x' は整数ではありません。");
  ExpectFocus(p->Edit51);
  // The export prints no page number and does not read the box.
  io.answers = {Answer::No};
  Click(p->BitBtn27);
  EXPECT_EQ(io.LastText(), "本館_TypeA.xlsxを作成しました。\r\n開きますか？");
  EXPECT_FALSE(e.ExportGrid.empty());
  Click(p->Edit51);
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("3");
  Click(p->BitBtn21);
  ASSERT_EQ(jobs.size(), 1u);
  RecordingCanvas r(kReportPageWidth, kReportPageHeight, kReportResolution);
  jobs[0].draw(r);
  EXPECT_NE(r.FindText("No.3"), nullptr);
}

TEST_F(ReportPanel, AnExportAfterAFailedOnePrintsAndLeavesNoStaleRows) {
  TwoRooms();
  // The workbook's name is taken by a folder: the export fails.
  const fs::path book = TypeAWorkbookPath(d, "本館");
  fs::create_directories(book / "x");
  Click(p->CheckBox34);
  Click(p->AllRooms);
  Click(p->BitBtn27);
  EXPECT_FALSE(p->Exporting());
  EXPECT_NE(io.LastText().find(PathText(book.filename())), std::string::npos) << io.LastText();
  const size_t bothRooms = e.ExportGrid.size();
  // The report boxes are as they were, and a print prints.
  EXPECT_TRUE(p->CheckBox35->isChecked() && p->CheckBox42->isChecked());
  Click(p->AllRooms);
  Click(p->BitBtn21);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_GT(JobPages(0), 2);
  // The next export of one room writes that room's rows only.
  fs::remove_all(book);
  ASSERT_EQ(LoadGridRoomIntoWorkLists(d, e, w, 0, 0, "", false), 0);
  e.RoomEditState = 2;
  Click(p->SingleRoom);
  io.answers = {Answer::No};
  Click(p->BitBtn27);
  EXPECT_EQ(io.LastText(), "本館_TypeA.xlsxを作成しました。\r\n開きますか？");
  EXPECT_LT(e.ExportGrid.size(), bothRooms);
  for (const CfExportRow& row : e.ExportGrid)
    for (const std::string& cell : row) EXPECT_EQ(cell.find("倉庫"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(book));
}

}  // namespace
}  // namespace vorb::test
