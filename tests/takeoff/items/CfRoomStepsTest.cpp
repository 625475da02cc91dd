// The room steps of the take-off window on the editor and the project
// lists: which room a list row names, a room taken from the schedule, the
// header's values applied, the end points of typed lines, the measures,
// room types, amounts and the reminder.
#include "takeoff/items/CfRoomSteps.h"

#include "../TakeoffFixture.h"
#include "ItemTestHelpers.h"
#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfRoomEdit.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct RoomSteps : TakeoffFixture {
  CfEditor e;
  CfGeoWork w;
  FloorNames savedNames;
  std::array<float, 301> savedStoreys{};
  int32_t savedFloor = 0;

  void SetUp() override {
    TakeoffFixture::SetUp();
    savedNames = G().FloorNameTable;
    savedStoreys = G().BukkenHeader.StoreyHeight;
    savedFloor = G().CurFloor;
    G().FloorNameTable[2] = "1F/2S";
    G().BukkenHeader.StoreyHeight[2] = 3.5f;
    G().BukkenHeader.StoreyHeight[3] = 3.0f;
    G().CurFloor = 2;
  }
  void TearDown() override {
    G().FloorNameTable = savedNames;
    G().BukkenHeader.StoreyHeight = savedStoreys;
    G().CurFloor = savedFloor;
  }

  // A schedule room of set 2 (内部): ceiling, deduction, waist, FL raise.
  void AddScheduleRoom(const std::string& name, float ceiling, float deduction = 0, float waist = 0, float fl = 0) {
    ScheduleRoomRec s;
    s.SetName(name);
    s.SetF32(112, deduction);
    s.SetF32(116, ceiling);
    s.SetF32(128, waist);
    s.SetF32(416, fl);
    d.Schedule.ScheduleRooms[2].push_back(s);
    d.Schedule.ScheduleRooms[7].push_back(s);
  }
  // A line of the edited room, counted, with its wall and waist values.
  CfLineRec& AddLine(float x1, float y1, float x2, float y2) {
    CfLineRec l;
    l.SetEnds(x1, y1, x2, y2);
    l.SetI32(24, 1);
    e.Room.lines[CfRoomRecords::kLines].push_back(l);
    return e.Room.lines[CfRoomRecords::kLines].back();
  }
  const std::vector<CfLineRec>& Lines() const { return e.Room.lines[CfRoomRecords::kLines]; }
};

TEST_F(RoomSteps, ARowNamesTheNthRoomOfItsTabAndTheEmptyRowNone) {
  for (int tab : {0, 1, 0, 1, 1}) AddRoom(d, "R" + std::to_string(d.CfRooms.size()), tab, 1, "", {});
  d.CfRooms[4].SetStr(448, 63, "1F.jpg");
  struct Case {
    int tab, n;
    std::string underlay;
    int room;
  } cases[] = {{1, 0, "", 1}, {1, 2, "", 4}, {1, 3, "", -1}, {0, 2, "", -1}, {2, 0, "", -1},
               {1, -1, "", -1}, {1, 0, "1F.jpg", 4}, {1, 1, "1F.jpg", -1}};
  for (const Case& c : cases) EXPECT_EQ(NthRoomOfTab(d, c.tab, c.n, c.underlay), c.room) << c.tab << "/" << c.n;
  TComplexFormulaData empty;
  EXPECT_EQ(NthRoomOfTab(empty, 0, 0), -1);
}

TEST_F(RoomSteps, ReorderByListPutsTheListedRoomsFirstAndKeepsTheOthersInOrder) {
  for (int tab : {0, 1, 0, 1, 0}) AddRoom(d, "R" + std::to_string(d.CfRooms.size()), tab, 1, "", {Item(101, "I")});
  for (size_t i = 0; i < d.CfRoomItems.size(); ++i) d.CfRoomItems[i].SetStr(16, 100, "I" + std::to_string(i));
  d.CfRooms[3].SetI32(0, -1);
  d.CfRooms[3].SetI32(556, 3);
  ReorderRoomsByList(d, {4, 0, 4, 9});
  Strings names, items;
  for (size_t p = 0; p < d.CfRooms.size(); ++p) {
    names.push_back(d.CfRooms[p].Name());
    items.push_back(TakeRoomRecords(d, p).items.at(0).Name());
    EXPECT_EQ(d.CfRooms[p].I32(0), 0);
    EXPECT_EQ(d.CfRooms[p].I32(556), 0);
  }
  EXPECT_EQ(names, (Strings{"R4", "R0", "R1", "R2", "R3"}));
  EXPECT_EQ(items, (Strings{"I4", "I0", "I1", "I2", "I3"}));
}

TEST_F(RoomSteps, AScheduleRoomGivesTheNewRoomItsNameHeightsAndLink) {
  AddScheduleRoom("倉庫", 2.4f);
  AddScheduleRoom("会議室", 9000.0f, 0.1f, 0.9f, 0.05f);
  e.UnderlayName = "1F平面.jpg";
  struct Case {
    int tab, pos;
    std::string slab, name;
    float ceiling;
    int kind;
  } cases[] = {{0, 1, "0.15", "会議室", 3.25f, 0},          // up to the slab: storey − deduction − slab
               {0, 0, "0.15", "倉庫", 2.4f, 0},
               {5, 0, "0.2", "倉庫_1F平面", 3.3f, 10}};  // insulation: storey − slab, whatever the schedule says
  for (const Case& c : cases) {
    e = CfEditor{};
    e.UnderlayName = "1F平面.jpg";
    e.Page1 = c.tab;
    e.SlabText = c.slab;
    PrepareNewRoomRecord(e);
    ASSERT_TRUE(TakeScheduleRoom(d, e, c.tab + 2, c.pos));
    const CfRoomRec& r = e.Room.room;
    EXPECT_EQ(r.Name(), c.name);
    EXPECT_NEAR(r.F32(132), c.ceiling, 1e-5);
    EXPECT_EQ(r.I32(16), c.kind);
    EXPECT_EQ(r.TabKind(), c.tab);
    EXPECT_EQ(r.ScheduleRef(), (c.tab + 2) * 1000 + c.pos);
    EXPECT_EQ(r.Multiplier(), 1);
    EXPECT_EQ(r.I32(8), 2);
    EXPECT_EQ(e.RoomNameBox, c.name);
    EXPECT_EQ(e.CeilingBox, FormatFix3(c.ceiling));
    ASSERT_TRUE(e.Room.bz.has_value());
    EXPECT_EQ(e.Room.bz->I32(24), c.tab + 2);
    EXPECT_EQ(e.Room.bz->Str(112, 20), d.Schedule.ScheduleRooms[2][static_cast<size_t>(c.pos)].Name());
  }
  // The waist wall and the FL raise come from the schedule room.
  EXPECT_FALSE(TakeScheduleRoom(d, e, 2, 2));
  e = CfEditor{};
  ASSERT_TRUE(TakeScheduleRoom(d, e, 2, 1));
  EXPECT_FLOAT_EQ(e.Room.room.F32(136), 0.9f);
  EXPECT_FLOAT_EQ(e.Room.room.F32(860), 0.05f);
  EXPECT_EQ(e.WaistBox, "0.900");
  EXPECT_EQ(e.FlRiseBox, "0.050");
}

TEST_F(RoomSteps, AnExteriorRoomKeepsTheTypedCeilingOnlyWhenItsScheduleGivesNone) {
  ScheduleRoomRec none, given;
  none.SetName("外壁");
  given.SetName("庇");
  given.SetF32(116, 2.4f);
  d.Schedule.ScheduleRooms[3] = {none, given};
  struct Case {
    int tab;
    int32_t link;
    const char* box;
    float kept;
  } cases[] = {{1, 3000, "2.8", 2.8f},   // 外部, the schedule gives no ceiling
               {1, 3001, "2.8", 1.0f},   // the schedule gives one
               {0, 3000, "2.8", 1.0f},   // not 外部
               {1, -1, "2.8", 1.0f},     // no schedule room
               {1, 3007, "2.8", 1.0f},   // a link past the schedule
               {1, 3000, "2.8m", 1.0f}};  // no number typed
  for (const Case& c : cases) {
    e = CfEditor{};
    e.Room.room.SetI32(20, c.tab);
    e.Room.room.SetI32(24, c.link);
    e.Room.room.SetF32(132, 1.0f);
    e.CeilingBox = c.box;
    KeepTypedExteriorCeiling(d, e);
    EXPECT_FLOAT_EQ(e.Room.room.F32(132), c.kept) << c.tab << " " << c.link << " " << c.box;
  }
}

TEST_F(RoomSteps, TheHeaderShowsTheCeilingHeightByTab) {
  struct Case {
    int page, roomTab, floor;
    float ceiling;
    std::string shown;
  } cases[] = {{2, 2, 3, 2.6f, "2.850"},   // 軸関連: storey 3.000 less the slab 0.150
               {1, 1, 3, 0.0f, "3.000"},   // 外部 without a height: the storey of the floor made current
               {1, 1, 3, 2.2f, "2.200"},
               {0, 0, 2, 2.4f, "2.400"}};
  for (const Case& c : cases) {
    e = CfEditor{};
    G().CurFloor = 2;
    e.Page1 = c.page;
    e.Room.room.SetI32(20, c.roomTab);
    e.Room.room.SetI32(8, c.floor);
    e.Room.room.SetF32(12, 0.15f);
    e.Room.room.SetF32(132, c.ceiling);
    EXPECT_FALSE(ShowRoomHeaderBoxes(e));
    EXPECT_EQ(G().CurFloor, c.floor);
    EXPECT_EQ(e.SlabText, "0.150");
    EXPECT_EQ(e.CeilingBox, c.shown) << c.page << "/" << c.ceiling;
  }
  // A room marked for recalculation asks once.
  e.Room.room.SetStr(192, 20, "needcalc");
  EXPECT_TRUE(ShowRoomHeaderBoxes(e));
  EXPECT_FALSE(ShowRoomHeaderBoxes(e));
}

TEST_F(RoomSteps, AHeaderValueIsAppliedAndTheLinesChangeOnlyAfterYes) {
  const std::string ceilingQuestion = "全線分の壁高を【2.500m】に変更します。\r\nよろしいですか？";
  struct Case {
    int state;
    Answer answer;
    Strings asked;
    float lineHeight;
    int next;
  } cases[] = {{0, Answer::Yes, {}, 2.7f, 3},
               {2, Answer::Yes, {ceilingQuestion}, 2.5f, 4},
               {2, Answer::No, {ceilingQuestion}, 2.7f, 4}};
  for (const Case& c : cases) {
    e = CfEditor{};
    AddLine(0, 0, 4, 0).SetF32(104, 2.7f);
    e.RoomEditState = c.state;
    e.HeaderEditField = 2;
    e.CeilingBox = "2.5";
    io.Clear();
    io.answers = {c.answer};
    ASSERT_TRUE(ApplyRoomHeightChanges(e, false, false));
    EXPECT_EQ(io.Texts(), c.asked);
    EXPECT_FLOAT_EQ(e.Room.room.F32(132), 2.5f);  // the room's own value is taken either way
    EXPECT_EQ(e.CeilingBox, "2.500");
    EXPECT_FLOAT_EQ(Lines()[0].F32(104), c.lineHeight);
    EXPECT_EQ(e.HeaderEditField, c.next);
  }
  io.answers.clear();
}

TEST_F(RoomSteps, HeaderFieldsMoveOnAndPickedWallsGetHeightAndArea) {
  // Name, then multiplier with and without Ctrl or 平面.
  e.HeaderEditField = 1;
  e.RoomNameBox = "応接室";
  ASSERT_TRUE(ApplyRoomHeightChanges(e, false, false));
  EXPECT_EQ(e.Room.room.Name(), "応接室");
  EXPECT_EQ(e.HeaderEditField, 2);
  struct Mul {
    bool ctrl, plan;
    int next;
  } muls[] = {{true, false, 7}, {false, true, 4}, {false, false, 1}};
  for (const Mul& m : muls) {
    e.HeaderEditField = 3;
    e.MultiplierBox = "4";
    ASSERT_TRUE(ApplyRoomHeightChanges(e, m.ctrl, m.plan));
    EXPECT_EQ(e.Room.room.Multiplier(), 4);
    EXPECT_EQ(e.HeaderEditField, m.next);
  }
  // The picked walls' height: the height and the area length × height.
  AddLine(0, 0, 4, 0).SetI32(0, 1);
  AddLine(4, 0, 4, 3).SetF32(104, 2.0f);
  e.RoomEditState = 2;
  e.HeaderEditField = 6;
  e.PickedHeightBox = "2.2";
  io.answers = {Answer::Yes};
  ASSERT_TRUE(ApplyRoomHeightChanges(e, false, false));
  EXPECT_EQ(io.LastText(), "指定された壁の高さを【2.200m】に変更します。\r\nよろしいですか？");
  EXPECT_FLOAT_EQ(Lines()[0].F32(104), 2.2f);
  EXPECT_NEAR(Lines()[0].F32(64), 8.8f, 1e-5);
  EXPECT_FLOAT_EQ(Lines()[1].F32(104), 2.0f);
  // A box without a number is named and nothing changes.
  io.Clear();
  e.HeaderEditField = 2;
  e.CeilingBox = "2,5";
  EXPECT_FALSE(ApplyRoomHeightChanges(e, false, false));
  EXPECT_EQ(io.Texts(), Strings{NotRealMessage("2,5")});
  EXPECT_FLOAT_EQ(e.Room.room.F32(132), 0.0f);
  EXPECT_EQ(e.HeaderEditField, 2);
}

TEST_F(RoomSteps, TypedTextsGiveTheEndOfTheNextLine) {
  struct Case {
    const char* text;
    int angle;              // angle mode before
    float x0, y0;           // the line's start
    bool line;              // a current line (0, 0)–(2, 0)
    bool reference;         // a reference line (0, 0)–(10, 0)
    float x, y;             // the end
    int angleAfter;
  } cases[] = {
      {"1.5", 0, 2, 3, false, false, 3.5f, 3, 1},  // along X, then Y
      {"-2", 1, 3.5f, 3, false, false, 3.5f, 1, 0},
      {"3*4", 0, 0, 0, false, false, 3, 4, 2},     // an offset pair in any mode, then A
      {"3*4", 3, 0, 0, false, false, 3, 4, 2},
      {"+1", 0, 2, 0, true, false, 3, 0, 0},        // the current line lengthened
      {"5/2", 0, 0, 0, false, true, 2, 0, 2},       // a distance along the reference line
      {"4", 2, 0, 0, false, true, 4, 0, 2},
  };
  for (const Case& c : cases) {
    e = CfEditor{};
    e.LineAngle = c.angle;
    e.LineStartX = c.x0;
    e.LineStartY = c.y0;
    if (c.line) AddLine(0, 0, 2, 0);
    if (c.reference) {
      e.AngleRefX1 = 0, e.AngleRefY1 = 0, e.AngleRefX2 = 10, e.AngleRefY2 = 0;
    }
    e.LineInput = c.text;
    EXPECT_EQ(ApplyTypedLength(w, e), TypedEnd::Next) << c.text;
    EXPECT_NEAR(e.LineEndX, c.x, 0.002) << c.text;
    // Along a reference line the circle is met on its one-degree chords:
    // the end lies at the distance, within a degree of the line.
    EXPECT_NEAR(e.LineEndY, c.y, c.reference ? 0.04 : 0.002) << c.text;
    if (c.reference) {
      EXPECT_NEAR(Dist(0, 0, e.LineEndX, e.LineEndY), c.x, 0.002) << c.text;
    }
    EXPECT_EQ(e.LineAngle, c.angleAfter) << c.text;
    EXPECT_EQ(e.LineInput, "");
    if (c.reference) {
      EXPECT_EQ(e.AngleRefX1, kCfNone);
    }
  }
}

TEST_F(RoomSteps, RefusedTypedTextsAndTheClosingEnter) {
  // An extension as the first line is refused with its message.
  e.LineInput = "+1";
  EXPECT_EQ(ApplyTypedLength(w, e), TypedEnd::Refused);
  EXPECT_EQ(io.Texts(), Strings{"最初のLine設定は延長線指定はできません。\r\n平面図作成上で注意すべきことは【必ず逆時計回り】に作成することです。"});
  // A text that is no number is named and kept.
  io.Clear();
  e.LineInput = "3m";
  EXPECT_EQ(ApplyTypedLength(w, e), TypedEnd::Refused);
  EXPECT_EQ(io.Texts(), Strings{NotRealMessage("3m")});
  EXPECT_EQ(e.LineInput, "3m");
  // Empty closes to the first point; so does any text on an underlay with no point picked.
  AddLine(1, 1, 5, 1);
  AddLine(5, 1, 5, 4);
  e.LineStartX = 5, e.LineStartY = 4;
  e.LineInput = "";
  EXPECT_EQ(ApplyTypedLength(w, e), TypedEnd::Closed);
  EXPECT_EQ(std::make_pair(e.LineEndX, e.LineEndY), std::make_pair(1.0f, 1.0f));
  e.UnderlayChoice = 1;
  e.LineInput = "2";
  EXPECT_EQ(ApplyTypedLength(w, e), TypedEnd::Closed);
  e.UnderlayPointPicked = 9999;
  EXPECT_EQ(ApplyTypedLength(w, e), TypedEnd::Next);
}

TEST_F(RoomSteps, AnOutlineTypedAsLengthsBecomesTheRoomsLines) {
  e.RoomEditState = 1;
  e.Room.room.SetF32(132, 2.4f);
  e.Room.room.SetF32(136, 0.9f);
  e.LineTypeChoice = "1=LGS壁";
  e.LineTypeNamed = true;
  // The first Enter with nothing typed tells how lines are typed.
  EXPECT_EQ(AddTypedRoomLine(w, d, e), TypedEnd::Refused);
  EXPECT_EQ(io.LastText().rfind("上記X*Y欄に作成ラインの長さ（座標）を入力後,[ENTER]を押します。\r\n", 0), 0u);
  std::vector<TypedEnd> ends;
  for (const char* t : {"4", "3", "-4", ""}) {
    e.LineInput = t;
    ends.push_back(AddTypedRoomLine(w, d, e));
  }
  EXPECT_EQ(ends, (std::vector<TypedEnd>{TypedEnd::Next, TypedEnd::Next, TypedEnd::Next, TypedEnd::Closed}));
  ASSERT_EQ(Lines().size(), 4u);
  const float ends4[4][4] = {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    const CfLineRec& l = Lines()[i];
    EXPECT_EQ((std::array<float, 4>{l.X1(), l.Y1(), l.X2(), l.Y2()}),
              (std::array<float, 4>{ends4[i][0], ends4[i][1], ends4[i][2], ends4[i][3]}));
    EXPECT_FLOAT_EQ(l.F32(104), 2.4f);
    EXPECT_FLOAT_EQ(l.F32(60), 0.9f);
    EXPECT_NEAR(l.F32(64), (i % 2 ? 3.0f : 4.0f) * 2.4f, 1e-5);
    EXPECT_EQ(l.KindName(), "LGS壁");
    EXPECT_EQ(l.I32(24), 1);
  }
  EXPECT_EQ(e.MeasureCaptions[0], "周囲長=14.000");
  OpenDrawnRoom(e);
  EXPECT_EQ(e.RoomEditState, 2);
  EXPECT_EQ(e.HeaderEditField, 0);
  // Not drawing: nothing is added.
  e.LineInput = "2";
  EXPECT_EQ(AddTypedRoomLine(w, d, e), TypedEnd::Refused);
  EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(RoomSteps, MeasuresSumTheCountedLinesAndShowTheEdge) {
  // Without lines nothing changes.
  ShowRoomMeasures(w, d, e, 0);
  EXPECT_EQ(e.PlanAreaCaption, "平面積");
  e.Room.room.SetF32(176, 12.0f);
  CfLineRec& a = AddLine(0, 0, 4, 0);
  a.SetF32(60, 0.9f), a.SetF32(64, 10), a.SetF32(100, 4), a.SetF32(108, 3.6f), a.SetF32(112, 4), a.SetF32(116, 6.4f);
  CfLineRec& b = AddLine(4, 0, 4, 3);  // no waist wall: its trim and waist area are left out
  b.SetF32(60, 0.0005f), b.SetF32(64, 7.5f), b.SetF32(108, 1), b.SetF32(112, 3), b.SetF32(116, 7.5f);
  CfLineRec& arc = AddLine(4, 3, 0, 3);  // an arc counts by its chord
  arc.SetF32(52, 2.5f), arc.b[8] = 1;
  CfLineRec& off = AddLine(0, 3, 0, 0);  // not counted
  off.SetI32(24, 0), off.SetF32(64, 100);
  ShowRoomMeasures(w, d, e, 0);
  EXPECT_EQ(e.PlanAreaCaption, "平面積=12.000");
  EXPECT_EQ(e.MeasureCaptions, (std::array<std::string, 5>{"周囲長=11.000", "腰見切=4.000", "壁面積=17.500",
                                                           "腰壁面積=3.600", "壁上面積=13.900"}));
  EXPECT_EQ(e.QuantityLabel, "13.900m2");
  EXPECT_EQ(e.EdgeLabels, (std::array<std::string, 5>{"壁長1=4.000", "腰見切1=4.000", "壁面積1=10.000",
                                                       "腰壁面積1=3.600", "壁上面積1=6.400"}));
  EXPECT_EQ(e.ArcBox, "0.000");
  ShowRoomMeasures(w, d, e, 2);
  EXPECT_EQ(e.ArcMode, 1);
  EXPECT_EQ(e.ArcBox, "-2.500");
  EXPECT_EQ(e.EdgeLabels[0], "壁長3=0.000");
  // 上裏 without soffit lines: the plain captions.
  e.SoffitArea = true;
  ShowRoomMeasures(w, d, e, 0);
  EXPECT_EQ(e.PlanAreaCaption, "平面積");
  EXPECT_EQ(e.MeasureCaptions[4], "壁上面積");
  EXPECT_EQ(e.QuantityLabel, "0.00m2");
}

TEST_F(RoomSteps, RoomTypesReplaceOnlyTheFirstPrefix) {
  struct Case {
    std::string name, type, result;
  } cases[] = {{"A>B>会議室", "X", "X>B>会議室"}, {"A>会議室", "", "会議室"}, {"会議室", "", "会議室"},
               {"会議室", "事務系", "事務系>会議室"}};
  for (const Case& c : cases) EXPECT_EQ(RoomNameWithType(c.name, c.type), c.result) << c.name;
  EXPECT_EQ(RoomNameWithType("室", std::string(120, 'T')).size(), 100u);

  for (const char* n : {"A>会議室", "倉庫", "B>廊下"}) AddRoom(d, n, 0, 2, "", {});
  AddRoom(d, "外壁", 1, 1, "", {});
  for (CfRoomRec& r : d.CfRooms) r.SetI32(8, 2);
  std::vector<std::string> lines;
  ASSERT_TRUE(ApplyRoomTypeName(d, 0, {0, 1, 7}, "X", lines));
  EXPECT_EQ(d.CfRooms[0].Name(), "X>会議室");
  EXPECT_EQ(d.CfRooms[1].Name(), "X>倉庫");
  EXPECT_EQ(d.CfRooms[2].Name(), "B>廊下");
  EXPECT_EQ(lines, (Strings{"1F>2xX>会議室", "1F>2xX>倉庫", "1F>2xB>廊下"}));
  // An empty type asks first; No changes nothing.
  io.answers = {Answer::No};
  EXPECT_FALSE(ApplyRoomTypeName(d, 0, {0}, "", lines));
  EXPECT_EQ(io.LastText(), "指定した部屋のタイプ名が対象から除外されます。\r\nよろしいですか？");
  EXPECT_EQ(d.CfRooms[0].Name(), "X>会議室");
  io.answers = {Answer::Yes};
  ASSERT_TRUE(ApplyRoomTypeName(d, 0, {0, 2}, "", lines));
  EXPECT_EQ(d.CfRooms[0].Name(), "会議室");
  EXPECT_EQ(d.CfRooms[2].Name(), "廊下");
}

TEST_F(RoomSteps, AmountsRoundToTheThousandWithHalvesToEven) {
  struct Case {
    float qty, price;
    int64_t amount;
    std::string text;
  } cases[] = {{1, 2499, 2000, "¥2,000"}, {1, 2500, 2000, "¥2,000"}, {1, 3500, 4000, "¥4,000"},
               {2.5f, 1'000'000, 2'500'000, "¥2,500,000"}};
  for (const Case& c : cases) {
    CfItemRec it = Item(101, "床材", c.qty);
    it.SetF32(1060, c.price);
    EXPECT_EQ(ItemsAmount({it}), c.amount) << c.price;
    EXPECT_EQ(AmountText(static_cast<double>(c.amount)), c.text);
  }
  // The labels change only while 金額表示 is ticked; the share needs a total of 1 or more.
  CfItemRec it = Item(101, "床材", 1);
  it.SetF32(1060, 3500);
  e.Room.items = {it};
  ShowRoomAmount(e);
  EXPECT_EQ(e.RoomAmountLabel, "");
  e.ShowAmounts = true;
  e.ProjectAmount = 0.5f;
  ShowRoomAmount(e);
  EXPECT_EQ(e.RoomAmountLabel, "¥4,000");
  EXPECT_EQ(e.ShareLabel, "[0%]");
  e.ProjectAmount = 16000;
  ShowRoomAmount(e);
  EXPECT_EQ(e.ShareLabel, "[25%]");
  // A room just rebuilt from core lines joins the total.
  e.RoomEditState = 99;
  ShowRoomAmount(e);
  ShowTotalAmount(e);
  EXPECT_EQ(e.TotalAmountLabel, "¥20,000");
}

TEST_F(RoomSteps, TheReminderListsWhatARoomLacksBeforeItIsRegistered) {
  e.Page1 = 0;
  e.Room.room.SetI32(140, 21);
  CfItemRec noWork = Item(101, "フローリング", 12);
  CfItemRec noQty = Item(302, "PB12.5", 0);
  noQty.SetStr(kItemWork, 100, "内装");
  CfItemRec plain = Item(0, "清掃", 1);
  CfItemRec marks[] = {Item(101, "+"), Item(101, "*小物"), Item(101, "<区切>"), Item(101, kLayerMark), Item(101, "")};
  e.Room.items = {noWork, noQty, plain};
  for (const CfItemRec& m : marks) e.Room.items.push_back(m);
  io.answers = {Answer::No};
  EXPECT_FALSE(RemindRoomRegistration(e));
  EXPECT_EQ(io.LastText(),
            "★リマインダー★\r\n\r\n■部屋の高さが0.00mです。\r\n■部屋が【x21】倍されています。\r\n【床部】フローリングの工種\r\n"
            "清掃\r\n【壁部】PB12.5の数量\r\n\r\nこのまま登録しますか？");
  io.answers = {Answer::Yes};
  EXPECT_TRUE(RemindRoomRegistration(e));
  // Nothing to remind of, or the reminder off: no question.
  io.Clear();
  CfEditor ok;
  ok.Room.room.SetF32(132, 2.5f);
  ok.Room.room.SetI32(140, 20);
  EXPECT_TRUE(RemindRoomRegistration(ok));
  e.RemindOnRegister = false;
  EXPECT_TRUE(RemindRoomRegistration(e));
  EXPECT_TRUE(io.Texts().empty());
}

}  // namespace
}  // namespace vorb::test
