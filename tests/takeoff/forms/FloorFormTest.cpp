// The floor box of 意匠積算 as an estimator uses it: a room opened puts the
// box on its floor; another floor chosen while a room of an underlay is in
// the header moves the room there, its ceiling following the storey height
// when its schedule room says so; the floor of a new underlay chosen after
// the notice of its attributes hands on to the slab box.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "FrameFormFixture.h"
#include "RoomsFormFixture.h"

namespace vorb::test {
namespace {

// Floors 1F/2S (entry 2, 3.5 m) and 2F/3S (entry 3, 3.0 m); the box lists
// 2F/3S first.
struct FloorForm : RoomsFormFixture {
  int32_t savedCount = 0;
  void SetUp() override {
    RoomsFormFixture::SetUp();
    savedCount = G().FloorCount;
    G().FloorCount = 3;
  }
  void TearDown() override {
    RoomsFormFixture::TearDown();
    G().FloorCount = savedCount;
  }
  QComboBox* Floors() { return Find<QComboBox>("ComboBox1"); }
  std::vector<float> WallHeights() {
    std::vector<float> out;
    for (const CfLineRec& l : w->Editor().Room.lines[CfRoomRecords::kLines]) out.push_back(l.F32(104));
    return out;
  }
};

TEST_F(FloorForm, OpeningARoomPutsTheFloorBoxOnItsFloor) {
  AddProjectRoom("一階室", 0);
  AddProjectRoom("二階室", 0).SetI32(8, 3);
  Open();
  const struct {
    int row;
    const char* floor;
    int32_t entry;
  } cases[] = {{1, "2F/3S H=[3.000]", 3}, {0, "1F/2S H=[3.500]", 2}, {1, "2F/3S H=[3.000]", 3}};
  for (const auto& c : cases) {
    ClickRoomRow(c.row);
    EXPECT_EQ(Floors()->currentText(), QString(c.floor)) << c.row;
    EXPECT_EQ(G().CurFloor, c.entry) << c.row;
  }
}

TEST_F(FloorForm, AnotherFloorMovesTheRoomInTheHeaderAndItsCeilingWhenItFollowsTheStorey) {
  // 会議室's ceiling follows the storey (schedule 9999, 0.3 taken off);
  // 倉庫's is fixed at 2.4.
  AddScheduleRoom(0, "会議室", 9999, 0.3f);
  AddScheduleRoom(0, "倉庫", 2.4f);
  for (const char* name : {"会議室", "倉庫"}) {
    CfRoomRec& r = AddTypedRoom(name, 4, 3);
    r.SetI32(24, 2000 + static_cast<int32_t>(d.CfRooms.size()) - 1);
    r.SetStr(448, 63, "A.jpg");
  }
  d.CfRooms[0].SetF32(132, 3.05f);  // 3.5 − 0.3 − 0.15
  OpenOnUnderlayA();
  ClickRoomRow(0);
  ASSERT_EQ(Text("Edit1"), QString("会議室"));
  EXPECT_EQ(Floors()->currentText(), QString("1F/2S H=[3.500]"));

  // 2F/3S: 3.0 − 0.3 − 0.15 = 2.55, every wall 0.5 lower.
  io.answers = {Answer::No, Answer::No};
  ChooseEntry(Floors(), 0);
  EXPECT_EQ(G().CurFloor, 3);
  EXPECT_EQ(w->Editor().Room.room.I32(8), 3);
  EXPECT_EQ(Text("Edit2"), QString("2.550"));
  for (float h : WallHeights()) EXPECT_NEAR(h, 2.0f, 1e-4f);
  EXPECT_EQ(w->Editor().RoomEditState, 2);
  Click(Find<QPushButton>("BitBtn20"));
  const CfRoomRec& moved = w->Data().CfRooms[0];
  EXPECT_EQ(moved.I32(8), 3);
  EXPECT_NEAR(moved.F32(132), 2.55f, 1e-4f);
  for (int32_t k = moved.I32(144); k < moved.I32(148); ++k)
    EXPECT_NEAR(w->Data().CfRoomLines[static_cast<size_t>(k)].F32(104), 2.0f, 1e-4f);

  // 倉庫 opened next: the box goes back to its floor; on 2F/3S its fixed
  // ceiling and walls stay.
  ASSERT_EQ(Text("Edit1"), QString("倉庫"));
  EXPECT_EQ(Floors()->currentText(), QString("1F/2S H=[3.500]"));
  io.answers = {Answer::No, Answer::No};
  ChooseEntry(Floors(), 0);
  EXPECT_EQ(w->Editor().Room.room.I32(8), 3);
  EXPECT_EQ(Text("Edit2"), QString("2.500"));
  for (float h : WallHeights()) EXPECT_NEAR(h, 2.5f, 1e-4f);
  Click(Find<QPushButton>("BitBtn20"));
  EXPECT_EQ(w->Data().CfRooms[1].I32(8), 3);
  EXPECT_NEAR(w->Data().CfRooms[1].F32(132), 2.5f, 1e-4f);
}

// A new underlay calibrated by its reference line.
struct NewUnderlayFloorForm : FrameFormFixture {};

TEST_F(NewUnderlayFloorForm, TheFloorChosenAfterTheAttributesNoticeHandsOnToTheSlabBoxOnce) {
  Open();
  io.answers = {Answer::No};  // no copy of another set
  Choose("ComboBox5", 3);
  ASSERT_EQ(Find<QComboBox>("ComboBox5")->currentText(), QString("C.jpg"));
  auto* plan = Find<QWidget>("PaintBox1");
  for (int x : {100, 300}) {
    QTest::mouseMove(plan, QPoint(x, 150));
    io.answers.push_back(Answer::No);  // no tilt
    QTest::mouseClick(plan, Qt::LeftButton, {}, QPoint(x, 150));
    QApplication::processEvents();
  }
  io.answers = {Answer::No};  // no grid lines now
  TypeEnter("8");
  ASSERT_GT(Find<QComboBox>("ComboBox5")->currentText().indexOf("*C.jpg"), -1);
  auto* floors = Find<QComboBox>("ComboBox1");
  io.answers = {Answer::No, Answer::No};
  Choose("ComboBox1", 0);
  ExpectFocus(Find<QLineEdit>("Edit30"));
  // The hand-on happens once.
  io.answers = {Answer::No, Answer::No};
  Choose("ComboBox1", 1);
  ExpectFocus(floors);
}

}  // namespace
}  // namespace vorb::test
