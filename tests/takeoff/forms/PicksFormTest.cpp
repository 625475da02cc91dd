// Quantities of miscellaneous items picked on the drawing as an estimator
// picks them: the formula cell of a 雑 row chosen, then clicks on the plan
// counting points or measuring lengths into the row's formula.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "PlanInputFixture.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb::test {
namespace {

CfItemRec Row(int32_t code, const std::string& name, const std::string& unit, const std::string& formula = "") {
  CfItemRec r;
  r.SetI32(8, code);
  r.SetStr(16, 100, name);
  r.SetStr(kItemUnit, 20, unit);
  r.SetStr(kItemFormula, 255, formula);
  return r;
}

// A room 居室 on A.jpg whose 雑 rows are hooks counted in places and a rail
// measured in metres.
struct PicksForm : PlanInputFixture {
  void SetUp() override {
    PlanInputFixture::SetUp();
    LoadTakeoffData(d);
    AddRoom(d, "居室", 0, 1, "A.jpg",
            {Row(501, "ﾌｯｸ", "ヶ所"), Row(501, "↑", ""), Row(502, "手摺", "m", "2.50"), Row(502, "↑", "")});
    CfRoomRec& room = d.CfRooms.back();
    room.SetI32(8, 2);
    room.SetF32(12, 0.15f);
    room.SetF32(132, 2.5f);
    room.SetI32(24, -1);
    room.SetI32(144, static_cast<int32_t>(d.CfRoomLines.size()));
    const float pts[5][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
    for (int k = 0; k < 4; ++k) {
      CfLineRec l;
      l.SetEnds(pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
      l.b[24] = 1;
      l.SetF32(104, 2.5f);
      d.CfRoomLines.push_back(l);
    }
    room.SetI32(148, static_cast<int32_t>(d.CfRoomLines.size()));
    CfBzRoomRec bz;
    bz.SetStr(28, 20, "居室");
    d.CfBzRooms.push_back(bz);
    ASSERT_TRUE(SaveTakeoffData(d));
    Open();
    Choose("ComboBox5", 1);
    box = Find<CfPlanBox>("PaintBox1");
    auto* rooms = Find<QTableWidget>("StringGrid1");
    QTest::mouseClick(rooms->viewport(), Qt::LeftButton, {}, rooms->visualRect(rooms->model()->index(0, 2)).center());
    QApplication::processEvents();
    ASSERT_EQ(w->Editor().RoomEditState, 2);
    ClickTab("PageControl2", 4);
  }
  // The grid row whose name cell reads name.
  int RowNamed(const QString& name) {
    auto* g = Find<QTableWidget>("StringGrid5");
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, kGridName) && g->item(r, kGridName)->text() == name) return r;
    ADD_FAILURE() << "no row " << name.toStdString();
    return 0;
  }
  void ClickFormulaCell(int row) {
    auto* g = Find<QTableWidget>("StringGrid5");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, kGridFormula)).center());
    QApplication::processEvents();
  }
  QString Cell(int row, int col) {
    auto* g = Find<QTableWidget>("StringGrid5");
    return g->item(row, col) ? g->item(row, col)->text() : QString();
  }
};

TEST_F(PicksForm, EachClickCountsOneForARowCountedInPlaces) {
  const int row = RowNamed("ﾌｯｸ");
  ClickFormulaCell(row);
  EXPECT_TRUE(Find<QWidget>("RadioGroup14")->isEnabled());
  for (float x : {1.0f, 2.0f, 3.0f}) ClickAt(x, 1);
  EXPECT_EQ(Cell(row, kGridFormula), "1+1+1");
  EXPECT_EQ(Cell(row, kGridQty), "3.000");
  // The picks stay with the room as counted points of the material.
  const auto& marks = w->Editor().Room.lines[CfRoomRecords::kFacilityLines];
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].KindName(), "ﾌｯｸ");
  EXPECT_EQ(marks[0].I32(12), 0);
}

TEST_F(PicksForm, AMeasuredLineGoesOnAFormulaThatPassedItsCheck) {
  const int row = RowNamed("手摺");
  ClickFormulaCell(row);
  // 50 pixels a metre: 1.2 m is a whole number of pixels.
  ClickAt(1, 1);
  MoveTo(2.2f, 1);
  ClickAt(2.2f, 1);
  EXPECT_EQ(Cell(row, kGridFormula), "2.50+1.20");
  EXPECT_EQ(Cell(row, kGridQty), "3.700");
}

TEST_F(PicksForm, AChainOfPicksMarksItsFirstPointWhenThePointerLinesUpWithIt) {
  ClickFormulaCell(RowNamed("手摺"));
  ASSERT_TRUE(box->View().AreaPickOn);
  ClickItem("RadioGroup1", "A");
  ClickAt(1, 1);
  MoveTo(3, 1.5f);
  ClickAt(3, 1.5f, Qt::RightButton);
  // The disc on the first point, beside the picked line.
  const auto firstMarked = [&] { return box->grab().toImage().pixelColor(At(1, 1) + QPoint(0, -2)) == cfplan::Red; };
  MoveTo(2.5f, 2.5f);
  EXPECT_FALSE(firstMarked());
  MoveTo(1.01f, 2.5f);
  EXPECT_TRUE(firstMarked());
  // On another part no row waits for a pick: the mark goes.
  ClickTab("PageControl2", 0);
  MoveTo(1.01f, 2.5f);
  EXPECT_FALSE(box->View().AreaPickOn);
  EXPECT_FALSE(firstMarked());
}

TEST_F(PicksForm, RegisteringTheRoomEndsTheItemPickAndTheMeasuringStick) {
  ClickFormulaCell(RowNamed("ﾌｯｸ"));
  ASSERT_TRUE(Find<QWidget>("RadioGroup14")->isEnabled());
  auto* stick = Find<QCheckBox>("CheckBox57");
  Click(stick);
  ASSERT_TRUE(stick->isChecked());
  Click(Find<QPushButton>("BitBtn20"));
  EXPECT_FALSE(Find<QWidget>("RadioGroup14")->isEnabled());
  EXPECT_FALSE(stick->isChecked());
  // The plan's pointer no longer waits for a pick.
  MoveTo(1, 1);
  EXPECT_FALSE(box->View().AreaPickOn);
}

TEST_F(PicksForm, OtherPartsWaitForNoPick) {
  ClickTab("PageControl2", 0);
  MoveTo(1, 1);
  EXPECT_FALSE(Find<QWidget>("RadioGroup14")->isEnabled());
}

}  // namespace
}  // namespace vorb::test
