// The underlay images without the window: the chooser's entries from the
// work folder, the image file of a name (plain names only), the floor a
// name gives, the change of the current underlay writing its lines back,
// the question of a room on another underlay, and the mini locator's pick.
#include "takeoff/location/CfUnderlayChoice.h"

#include "CoreSetHelpers.h"
#include "common/Cp932.h"
#include "takeoff/items/CfRoomSteps.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct UnderlayChoice : CoreSetFixture {
  Strings Names(const std::vector<CfCoreLineRec>& lines) const {
    Strings out;
    for (const auto& c : lines) out.push_back(c.Name());
    return out;
  }
  // A built room of the tab on the underlay, its outline through the points.
  void AddOutlinedRoom(const std::string& name, int32_t tab, const std::string& underlay, const std::vector<GeoPoint>& pts,
                       float area = 0) {
    AddRoom(d, name, tab, 1, underlay, {});
    CfRoomRec& r = d.CfRooms.back();
    r.SetI32(4, 1);
    r.SetF32(kRoomPlanArea, area);
    r.SetI32(144, static_cast<int32_t>(d.CfRoomLines.size()));
    for (const CfLineRec& l : RoomLines(pts)) d.CfRoomLines.push_back(l);
    r.SetI32(148, static_cast<int32_t>(d.CfRoomLines.size()));
  }
};

TEST_F(UnderlayChoice, TheChooserListsPlainImageFilesByNameMarkingRegisteredOnesInAnyCase) {
  for (const char* f : {"plan.jpg", "PLAN_2.JPG", "a.bmp.txt", "memo.txt", "B.Jpg"}) WriteBytes(work / f, "x");
  fs::create_directories(work / "JPG");
  EXPECT_EQ(UnderlayListEntries(work, {}), (Strings{"*背景壁紙None", "B.Jpg", "a.bmp.txt", "plan.jpg"}));
  // A record names the image in another case: the file is registered.
  AddUnderlay(d, "PLAN.JPG", 2, 0.15f);
  EXPECT_EQ(UnderlayListEntries(work, d.CfUnderlays), (Strings{"*背景壁紙None", "B.Jpg", "a.bmp.txt", "*plan.jpg"}));
  EXPECT_EQ(FindUnderlayRecord(d.CfUnderlays, "Plan.jpg"), 0);
  EXPECT_EQ(FindUnderlayRecord(d.CfUnderlays, "plan2.jpg"), -1);
  // A missing folder lists entry 0 alone.
  EXPECT_EQ(UnderlayListEntries(work / "none", {}), (Strings{"*背景壁紙None"}));
}

TEST_F(UnderlayChoice, OnlyAPlainFileNameOfTheWorkFolderIsAnImageFile) {
  WriteBytes(work / "Plan.jpg", "x");
  ASSERT_TRUE(UnderlayImageFile(work, "PLAN.JPG").has_value());
  EXPECT_EQ(UnderlayImageFile(work, "PLAN.JPG")->filename(), "Plan.jpg");
  // Names from records are refused when they leave the work folder.
  for (const char* bad : {"", ".", "..", "../x.jpg", "/etc/x.jpg", "sub/x.jpg", "..\\x.jpg"})
    EXPECT_FALSE(UnderlayImageFile(work, bad).has_value()) << bad;
}

TEST_F(UnderlayChoice, TheFloorIsGuessedFromTheFloorNameInTheImageName) {
  // The floor box's names from the top down; a "/" ends the name.
  const Strings floors = {"RF", "3F", "2F/二階", "1F", ""};
  const struct {
    const char* image;
    int box;
  } cases[] = {
      {"2F-plan.jpg", 2}, {"plan3F.bmp", 1}, {"1F.jpg", 3}, {"RF屋根.jpg", 0}, {"plan.jpg", -1}, {"二階.jpg", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(GuessFloorBoxIndex(floors, c.image), c.box) << c.image;
  // The first floor from the top whose name occurs wins.
  EXPECT_EQ(GuessFloorBoxIndex({"11F", "1F"}, "11F.jpg"), 0);
}

TEST_F(UnderlayChoice, ACalibratedImageIsRegisteredOnTheNextFloorOnceAndLaterOnlyTakesItsScale) {
  // Floor box of 3 entries: the first underlay goes on floor entry 2, the
  // next ones above the highest so far, back to 2 past the top.
  EXPECT_EQ(NewUnderlayFloor(d.CfUnderlays, 3), 2);
  EXPECT_EQ(RegisterUnderlay(d, "1F.jpg", 0.05f, NewUnderlayFloor(d.CfUnderlays, 3), 0.15f), 0);
  const struct {
    const char* name;
    int32_t floor;
  } cases[] = {{"2F.jpg", 3}, {"3F.jpg", 4}, {"4F.jpg", 2}};
  for (const auto& c : cases) {
    const int32_t floor = NewUnderlayFloor(d.CfUnderlays, 3);
    EXPECT_EQ(floor, c.floor) << c.name;
    RegisterUnderlay(d, c.name, 0.05f, floor, 0.2f);
  }
  ASSERT_EQ(d.CfUnderlays.size(), 4u);
  ASSERT_EQ(d.CfUnderlayMuls.size(), 4u);
  const CfUnderlayRec& u = d.CfUnderlays[1];
  EXPECT_EQ(u.Name(), "2F.jpg");
  EXPECT_EQ(u.SetName(), "2F.jpg");
  EXPECT_FLOAT_EQ(u.F32(72), 0.2f);
  EXPECT_EQ(d.CfUnderlayMuls[1].Multiplier(), 1);
  // Calibrated again (named in another case): only the scale changes.
  EXPECT_EQ(RegisterUnderlay(d, "2f.JPG", 0.1f, 9, 0.3f), 1);
  EXPECT_EQ(d.CfUnderlays.size(), 4u);
  EXPECT_FLOAT_EQ(d.CfUnderlays[1].F32(64), 0.1f);
  EXPECT_EQ(d.CfUnderlays[1].I32(68), 3);
  EXPECT_FLOAT_EQ(d.CfUnderlays[1].F32(72), 0.2f);
}

TEST_F(UnderlayChoice, ChangingTheUnderlayWritesTheCurrentLinesBackBeforeLoadingTheOther) {
  AddUnderlay(d, "A.jpg", 2, 0.15f, 0.05f, "A.jpg");
  AddUnderlay(d, "B.jpg", 2, 0.15f, 0.05f, "B.jpg");
  AddCoreLineSet(d, "A.jpg", {NamedCore(0, 0, 1, 0, "A1"), NamedCore(0, 0, 0, 1, "A2")});
  AddCoreLineSet(d, "B.jpg", {NamedCore(0, 0, 2, 0, "B1")});
  d.CfGridLines.push_back(CoreLine(0, 0, 1, 0, "B.jpg\\X1"));
  e.CurUnderlayIndex = 0;
  SwitchCurrentUnderlay(d, e, "A.jpg");
  ASSERT_EQ(Names(e.CfCurCoreLines), (Strings{"A1", "A2"}));
  // Lines drawn on A, a grid line added.
  e.CfCurCoreLines.push_back(NamedCore(1, 0, 1, 1, "A3"));
  e.CfCurGridLines.push_back(CoreLine(0, 0, 0, 1, "A.jpg\\Y1"));
  SwitchCurrentUnderlay(d, e, "B.jpg");
  e.CurUnderlayIndex = 1;
  EXPECT_EQ(e.CurUnderlayName, "B.jpg");
  EXPECT_EQ(Names(e.CfCurCoreLines), (Strings{"B1"}));
  EXPECT_EQ(Names(e.CfCurGridLines), (Strings{"B.jpg\\X1"}));
  // Back on A the drawn line and the grid line are there.
  SwitchCurrentUnderlay(d, e, "A.jpg");
  EXPECT_EQ(Names(e.CfCurCoreLines), (Strings{"A1", "A2", "A3"}));
  EXPECT_EQ(Names(e.CfCurGridLines), (Strings{"A.jpg\\Y1"}));
}

TEST_F(UnderlayChoice, TheWorkStateOfAnUnderlayGoesAndTheRowsGiveTheirRooms) {
  e.PressPointX = 10;
  e.LineRubberEndY = 20;
  e.FootMarkX = 5;
  e.HoverVertexMark = "#3";
  e.LineEndX = 2.5f;
  e.CurCoreLine = 4;
  ResetUnderlayWorkState(e);
  const CfEditor fresh;
  EXPECT_EQ(e.PressPointX, fresh.PressPointX);
  EXPECT_EQ(e.LineRubberEndY, fresh.LineRubberEndY);
  EXPECT_EQ(e.FootMarkX, fresh.FootMarkX);
  EXPECT_EQ(e.HoverVertexMark, "");
  EXPECT_EQ(e.LineEndX, 0);
  EXPECT_EQ(e.CurCoreLine, fresh.CurCoreLine);

  AddRoom(d, "居間", 0, 1, "A.jpg", {});
  AddRoom(d, "外壁", 1, 1, "A.jpg", {});
  AddRoom(d, "寝室", 0, 1, "B.jpg", {});
  EXPECT_EQ(NthRoomOfTab(d, 0, 1, ""), 2);
  EXPECT_EQ(NthRoomOfTab(d, 0, 0, "B.jpg"), 2);
  EXPECT_EQ(NthRoomOfTab(d, 0, 2, ""), -1);
  EXPECT_EQ(NthRoomOfTab(d, 0, -1, ""), -1);
}

TEST_F(UnderlayChoice, TheQuestionOfAnotherUnderlayCutsALongRoomNameWhole) {
  EXPECT_EQ(OtherUnderlayQuestion("居間", "B.jpg"),
            "指定場所【居間】は表示中の壁紙と異なる壁紙【B.jpg】上で作成されているため現壁紙上に表示できません。\r\n"
            "壁紙を替えますか？");
  // 【 and the head take 10 bytes: 100 bytes of name remain, never half a
  // character.
  std::string name = "a";
  for (int k = 0; k < 60; ++k) name += "部";
  const std::string q = OtherUnderlayQuestion(name, "B.jpg");
  const std::string shown = q.substr(q.find("【") + std::string("【").size(), q.find("】") - q.find("【") - std::string("【").size());
  EXPECT_EQ(Cp932Length(shown), 99u);
  EXPECT_EQ(shown, name.substr(0, 1 + 49 * std::string("部").size()));
}

TEST_F(UnderlayChoice, TheLocatorPicksTheRoomUnderThePointerAmongTheRoomsOfTheShownImage) {
  // Two rooms of 内部 on A (one named with "*"), one of 外部, one on B.
  AddOutlinedRoom("居間", 0, "A.jpg", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 12.35f);
  AddOutlinedRoom("寝室", 0, "*A.jpg", {{5, 0}, {8, 0}, {8, 3}, {5, 3}});
  AddOutlinedRoom("外壁", 1, "A.jpg", {{0, 0}, {8, 0}, {8, 3}, {0, 3}});
  AddOutlinedRoom("他", 0, "B.jpg", {{0, 0}, {8, 0}, {8, 3}, {0, 3}});
  d.CfRooms[3].SetI32(0, 9999);
  EXPECT_EQ(LocatorRooms(d, 0, "A.jpg"), (std::vector<size_t>{0, 1}));
  // A box of 200 pixels over an image of 400 pixels at 0.05 px/mm:
  // 0.025 px/mm, 25 pixels a metre, y from the bottom (100).
  const CfLocatorView v = LocatorViewOf(200, 100, 400, 0.05f);
  EXPECT_FLOAT_EQ(v.Scale, 0.025f);
  EXPECT_EQ(v.OriginY, 100);
  const struct {
    int x, y;
    int room;
  } cases[] = {{50, 50, 0}, {150, 60, 1}, {112, 50, -1}, {250, 50, -1}};
  for (const auto& c : cases) EXPECT_EQ(PickLocatorRoom(d, w, 0, "A.jpg", v, c.x, c.y), c.room) << c.x;
  // Every earlier highlight went, that of B's room too.
  EXPECT_EQ(d.CfRooms[3].I32(0), 0);
  EXPECT_EQ(LocatorHighlight(d, 0, "A.jpg"), -1);
  EXPECT_EQ(LocatorCaption(d, -1), "場所");
  d.CfRooms[0].SetI32(0, 9999);
  EXPECT_EQ(LocatorHighlight(d, 0, "A.jpg"), 0);
  EXPECT_EQ(LocatorCaption(d, 0), "居間[12.35m2]");
  // No bitmap, no scale: nothing is picked.
  EXPECT_EQ(PickLocatorRoom(d, w, 0, "A.jpg", LocatorViewOf(200, 100, 0, 0.05f), 50, 50), -1);
}

}  // namespace
}  // namespace vorb::test
