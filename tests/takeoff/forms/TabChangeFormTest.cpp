// 意匠積算's tab changes and the return to no open room as an estimator
// meets them: the master grids follow the tab entered, the trace
// exclusion and the roof-slope check end with the tab they were set on
// (and give back the lines they set aside, also at the close), 立面 is
// kept aside on 建具周, the zoom tool's hint names what the tab's 作成
// does, typed room lines take the line kind picked in the list, and the
// return to no open room closes the memo and lets go of the schedule room
// picked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "FrameFormFixture.h"
#include "RoomsFormFixture.h"
#include "finishes/FiniMasters.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/data/CfFiles.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

void Tick(QCheckBox* box) {
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
  QApplication::processEvents();
}

struct TabForm : FrameFormFixture {
  void OpenShown() {
    Open();
    w->show();
    QApplication::processEvents();
  }
  void Tab(int page) {
    ClickTab("PageControl1", page);
    QApplication::processEvents();
    ASSERT_EQ(Find<QTabBar>("PageControl1")->currentIndex(), page);
  }
  // Two walls on A.jpg, one of them a "non-" line, which the roof-slope
  // check, ticked, sets aside.
  void OpenWithTheSlopeCheckTicked() {
    WriteUnderlayWalls({Wall(0, 0, 4, 0), Wall(4, 0, 4, 3)});
    OpenShown();
    Choose("ComboBox5", 1);
    w->Editor().CfCurCoreLines[1].SetName("non-RC壁/150/");
    Tick(Find<QCheckBox>("CheckBox90"));
    ASSERT_EQ(w->Editor().CfCurCoreLines.size(), 1u);
  }
  // The names (column 2) of a master grid.
  Strings MasterNames(const char* grid) {
    Strings out;
    auto* g = Find<QTableWidget>(grid);
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, 2) && !g->item(r, 2)->text().isEmpty()) out.push_back(g->item(r, 2)->text().toStdString());
    return out;
  }
  // The names of the core lines saved for the underlays.
  Strings SavedLineNames() {
    Strings out;
    const std::string bytes = ReadBytes(work / "ComplexformulaCenterLines2.vrb");
    for (size_t off = 4; off + 132 <= bytes.size(); off += 132) {
      CfCoreLineRec c;
      std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(off), bytes.begin() + static_cast<std::ptrdiff_t>(off + 132),
                c.b.begin());
      out.push_back(c.Name());
    }
    return out;
  }
};

TEST_F(TabForm, TheMasterGridsShowTheMastersOfTheTabEntered) {
  OpenShown();
  auto& sch = w->Data().Schedule;
  sch.SingleMasters[1] = {NewSingleMaster(1, 0, {"", "内部床材", "", "m2", "内装"}),
                          NewSingleMaster(1, 3, {"", "外構床材", "", "m2", "外構"})};
  RegisterCompositeMaster(sch.CompositeMasters[1], 1, 0, {{"", "内部下地", "", "m2", ""}, {"", "内部ﾀｲﾙ", "", "m2", ""}});
  RegisterCompositeMaster(sch.CompositeMasters[1], 1, 3, {{"", "外構下地", "", "m2", ""}, {"", "外構ﾀｲﾙ", "", "m2", ""}});
  Tick(Find<QCheckBox>("CheckBox21"));
  Tick(Find<QCheckBox>("CheckBox67"));
  ASSERT_TRUE(Find<QCheckBox>("CheckBox67")->isChecked());
  EXPECT_EQ(MasterNames("StringGrid2"), Strings{"内部床材"});
  EXPECT_EQ(MasterNames("sgrFukugou").front(), "内部下地");

  // 外構 opens on 床[F1] as 内部 does: only the part tab stays the same.
  Tab(3);
  EXPECT_EQ(Find<QTabBar>("PageControl2")->currentIndex(), 0);
  EXPECT_EQ(MasterNames("StringGrid2"), Strings{"外構床材"});
  EXPECT_EQ(MasterNames("sgrFukugou").front(), "外構下地");
  Tab(0);
  EXPECT_EQ(MasterNames("StringGrid2"), Strings{"内部床材"});
}

TEST_F(TabForm, TheTraceExclusionAndTheRoofSlopeCheckEndWithTheTab) {
  OpenWithTheSlopeCheckTicked();
  Tick(Find<QCheckBox>("CheckBox84"));
  ClickItem("RadioGroup36", "交点H");
  ASSERT_EQ(Find<vorb::RadioGroup>("RadioGroup36")->ItemIndex(), 1);

  Tab(3);
  EXPECT_FALSE(Find<QCheckBox>("CheckBox84")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox90")->isChecked());
  EXPECT_EQ(Find<vorb::RadioGroup>("RadioGroup36")->ItemIndex(), -1);
  EXPECT_EQ(w->Editor().CfCurCoreLines.size(), 2u);
}

TEST_F(TabForm, ClosingWithTheRoofSlopeCheckTickedKeepsTheLinesItSetAside) {
  OpenWithTheSlopeCheckTicked();
  w->close();
  // The save takes the "non-" off the names, as every save does.
  EXPECT_EQ(SavedLineNames(), (Strings{"RC壁/150/", "RC壁/150/", "B1"}));
}

TEST_F(TabForm, TheAroundFittingsTabKeepsTheElevationAsideAndTurnsOffTheLineColours) {
  for (const bool elevationOn : {true, false}) {
    SCOPED_TRACE(elevationOn ? "立面 ticked" : "立面 not ticked");
    OpenShown();
    auto* elevation = Find<QCheckBox>("CheckBox20");
    auto* colours = Find<QCheckBox>("CheckBox22");
    auto* recalcAll = Find<QPushButton>("BitBtn61");
    if (elevation->isChecked() != elevationOn) Tick(elevation);
    ASSERT_EQ(elevation->isChecked(), elevationOn);

    Tab(4);
    EXPECT_FALSE(elevation->isChecked());
    EXPECT_FALSE(elevation->isEnabled());
    EXPECT_FALSE(colours->isChecked());
    EXPECT_FALSE(recalcAll->isEnabled());

    Tab(1);
    EXPECT_EQ(elevation->isChecked(), elevationOn);
    EXPECT_TRUE(elevation->isEnabled());
    EXPECT_TRUE(colours->isChecked());
    EXPECT_TRUE(recalcAll->isEnabled());
    w.reset();
  }
}

TEST_F(TabForm, TheZoomToolsHintNamesWhatTheTabsCreateMakes) {
  const QString inner = "既存芯線を◎線種で指定します（必ず閉じたﾌﾚｰﾑ指定）。同指定線分を左の入力値で拡大・縮小して仮芯線を作ります。";
  const QString outer = "作成済み外周フレーム（図内で青色単線表示）を左の指定値で拡大・縮小して仮ﾊﾟﾗﾍﾟ芯線を作ります。";
  OpenShown();
  EXPECT_EQ(Find<QPushButton>("BitBtn59")->toolTip(), inner);
  for (const int page : {1, 2, 3, 4, 5, 0}) {
    SCOPED_TRACE(page);
    Tab(page);
    const QString hint = page == 0 ? inner : outer;
    EXPECT_EQ(Find<QPushButton>("BitBtn59")->toolTip(), hint);
    EXPECT_EQ(Find<QLineEdit>("Edit43")->toolTip(), hint);
  }
}

TEST_F(TabForm, TheWindowOpensOnFreeAndWithDirectMasterTaking) {
  OpenShown();
  EXPECT_EQ(Find<vorb::RadioGroup>("RadioGroup14")->ItemIndex(), 1);
  EXPECT_FALSE(Find<QWidget>("RadioGroup14")->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>("CheckBox69")->isChecked());
}

struct ResetForm : RoomsFormFixture {
  const std::vector<CfLineRec>& Lines() { return w->Editor().Room.lines[CfRoomRecords::kLines]; }
  void ClickLineKind(int row) {
    auto* l = Find<QListWidget>("ListBox1");
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(row)).center());
    QApplication::processEvents();
  }
  void TypeOutline() {
    Click(Find<QWidget>("Edit4"));
    for (const char* t : {"4", "3", "-4", ""}) TypeEnter(t);
  }
};

TEST_F(ResetForm, TypedLinesTakeTheLineKindPickedInTheList) {
  for (const char* name : {"会議室", "倉庫", "廊下"}) AddScheduleRoom(0, name, 2.5f);
  Open();
  EXPECT_EQ(Find<QListWidget>("ListBox1")->currentRow(), -1);
  // No kind picked: counted walls without a name; LT0=Dmy names them
  // dummies; 空線 leaves them uncounted.
  const struct {
    int kind;  // the entry of ListBox1 clicked, -1 none
    std::string name;
    int32_t counted;
  } cases[] = {{-1, "", 1}, {1, "Dmy", 1}, {0, "", 0}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ClickRoomRow(Rooms()->rowCount() - 1);
    ClickScheduleRoom(k);
    if (cases[k].kind >= 0) ClickLineKind(cases[k].kind);
    TypeOutline();
    ASSERT_EQ(Lines().size(), 4u);
    EXPECT_EQ(Lines()[0].KindName(), cases[k].name);
    EXPECT_EQ(Lines()[3].I32(24), cases[k].counted);
  }
}

TEST_F(ResetForm, TheEmptyRowClosesTheMemoAndLetsGoOfAnUnmarkedScheduleRoom) {
  AddScheduleRoom(0, "会議室", 2.5f);
  AddScheduleRoom(0, "*済室", 2.5f);
  Open();
  w->show();
  QApplication::processEvents();
  auto* schedule = Find<QListWidget>("ListBox4");
  const struct {
    int row;
    bool kept;
  } cases[] = {{0, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    auto* memo = Find<QCheckBox>("CheckBox16");
    Click(memo);
    ASSERT_TRUE(memo->isChecked());
    ClickScheduleRoom(c.row);
    ASSERT_EQ(schedule->currentRow(), c.row);
    ClickRoomRow(Rooms()->rowCount() - 1);
    QApplication::processEvents();
    EXPECT_FALSE(memo->isChecked());
    EXPECT_FALSE(Find<QWidget>("Panel34")->isVisible());
    EXPECT_EQ(schedule->currentRow(), c.kept ? c.row : -1);
    EXPECT_EQ(!schedule->selectedItems().isEmpty(), c.kept);
  }
}

}  // namespace
}  // namespace vorb::test
