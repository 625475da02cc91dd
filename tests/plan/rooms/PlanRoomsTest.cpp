// Individual rooms: the room records' layout, the room list's pages and
// cells, outline input by typed offsets and by the mouse, registration with
// element numbers and boundary pieces, and the rooms moved by the all-floor
// shift.
#include <gtest/gtest.h>

#include "plan/model/PlanFinishResults.h"
#include "plan/network/PlanMembers.h"
#include "plan/rooms/PlanMoves.h"
#include "plan/rooms/PlanRooms.h"
#include "shell/Global.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;

// Tests for the room mode of the plan, run through a plan model whose current floor is 2. Helpers
// append rooms and lines straight into the floor's room lists with ReadRoomList and WriteRoomList,
// or type offsets into a room that StartNewRoom has opened. The tests then drive RoomModeState
// through typed entries, pointer tracking, clicks and the rectangle, and the outline moves from
// sub-mode 1 (points) to 2 (closed). RegisterButton writes the closed outline into the floor's
// lists. ScriptedUserIO records every message shown, and the tests read the latest one through
// LastText.
int32_t I32At(const std::vector<uint8_t>& b, size_t at) {
  // Little-endian word. The top byte is cast to unsigned before the 24-bit shift, so a byte of
  // 0x80 or more does not shift into the sign bit of a plain int.
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}
// Reinterprets the bits of the little-endian word at the offset as a float through memcpy, with no
// numeric conversion.
float F32At(const std::vector<uint8_t>& b, size_t at) {
  const int32_t i = I32At(b, at);
  float f;
  std::memcpy(&f, &i, 4);
  return f;
}

// Floor 2 is made current because the registration tests set the storey height of index 2, and the
// expected slab levels come from that height.
PlanModel Model(int32_t floors = 3) {
  PlanModel m;
  ResetPlanModel(m, {}, floors);
  m.CurFloor = 2;
  return m;
}

// Sets only the kind and the two end points; every other field keeps its default.
CpxRoomLine Line(int32_t kind, float x1, float y1, float x2, float y2) {
  CpxRoomLine l;
  l.Kind = kind;
  l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
  return l;
}

// A registered room of the kind and name with one line of its own.
void AddRoom(PlanFloor& fl, int32_t kind, const std::string& name) {
  // Both lists are read whole, grown and written back. The room's line range is half-open: with
  // three lines already stored, the new room gets {3, 4} over the single line added here.
  auto rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  auto lines = ReadRoomList<CpxRoomLine>(fl, kFiniRoomLines);
  CpxRoom r;
  r.Kind = kind;
  r.Name = name;
  r.Lines = {static_cast<int32_t>(lines.size()), static_cast<int32_t>(lines.size()) + 1};
  lines.push_back(Line(0, 0, 0, 1, 0));
  rooms.push_back(r);
  WriteRoomList(fl, kFiniRooms, rooms);
  WriteRoomList(fl, kFiniRoomLines, lines);
}

// Types the entries into the offsets editor of a new room.
void Type(PlanModel& m, RoomModeState& st, std::initializer_list<const char*> entries) {
  // The result of InputRoomOffset is ignored, so a refused entry just adds no point.
  for (const char* e : entries) InputRoomOffset(m, st, e);
}

// One start point per working outline line, in outline order; the tests compare these with the
// typed corners.
std::vector<GeoPoint> Starts(const PlanModel& m) {
  std::vector<GeoPoint> p;
  for (const CpxRoomLine& l : m.Floor(m.CurFloor).RoomEdit.Lines) p.push_back({l.X1, l.Y1});
  return p;
}

TEST(PlanRoomsTest, RecordsLieAtTheirOffsets) {
  CpxRoom r;
  r.Kind = 1;
  r.MasterIndex = 7;
  r.Name = "事務室";
  r.TypeText = "edit";
  r.TypeGroup = "G1";
  r.SlFl = 0.05f;
  r.Ch = 2.5f;
  r.SlabLevel = 3.35f;
  r.UpperSlab = 0.15f;
  r.Lines = {3, 7};
  r.Walls = {11, 12};
  r.InnerX = 1500;
  r.Calculated = 1;
  // Raw carries bytes that no named field covers, and EncodeRecord must write them back unchanged.
  r.Raw[221] = 0x5A;  // a byte no field names is kept
  const std::vector<uint8_t> b = EncodeRecord(r);
  ASSERT_EQ(b.size(), 224u);
  const struct {
    size_t At;
    int32_t Value;
  } words[] = {{4, 1}, {12, 7}, {124, 3}, {128, 7}, {188, 11}, {192, 12}, {212, 1500}};
  for (const auto& w : words) EXPECT_EQ(I32At(b, w.At), w.Value) << w.At;
  // Strings are stored with a leading length byte. The three characters of the name take two bytes
  // each in cp932, which gives 6.
  EXPECT_EQ(b[16], 6) << "the name's cp932 length";
  EXPECT_EQ(b[37], 4) << "the type text";
  EXPECT_EQ(b[58], 2) << "the type group";
  EXPECT_FLOAT_EQ(F32At(b, 100), 0.05f);
  EXPECT_FLOAT_EQ(F32At(b, 104), 2.5f);
  EXPECT_FLOAT_EQ(F32At(b, 116), 3.35f);
  EXPECT_FLOAT_EQ(F32At(b, 120), 0.15f);
  EXPECT_EQ(b[220], 1);
  EXPECT_EQ(b[221], 0x5A);
  // A one-record file of 224-byte records, so RoomTypeGroups reads the same group bytes that
  // EncodeRecord wrote.
  WholeRecords file{224, b};
  EXPECT_EQ(RoomTypeGroups(file), std::vector<std::string>{"G1"}) << "the finish results read the same group";

  // The line record is 92 bytes: kind at 16, the four coordinates at 28 to 40, Offset at 64, the
  // OuterFace byte at 68, and the wall name's length byte at 69 (3 for "LGS").
  CpxRoomLine l = Line(5, 1, 2, 3, 4);
  l.Offset = 6;
  l.OuterFace = 1;
  l.WallName = "LGS";
  const std::vector<uint8_t> lb = EncodeRecord(l);
  ASSERT_EQ(lb.size(), 92u);
  EXPECT_EQ(I32At(lb, 16), 5);
  const std::pair<size_t, float> floats[] = {{28, 1}, {32, 2}, {36, 3}, {40, 4}, {64, 6}};
  for (const auto& [at, v] : floats) EXPECT_FLOAT_EQ(F32At(lb, at), v) << at;
  EXPECT_EQ(lb[68], 1);
  EXPECT_EQ(lb[69], 3);
}

// The page count is rooms / 20 + 1 in whole numbers. For example 45 / 20 = 2, plus 1 gives three
// items, and 20 already needs a second page.
TEST(PlanRoomsTest, PagesOfTheList) {
  const struct {
    int32_t Rooms;
    std::vector<std::string> Items;
  } cases[] = {
      {0, {"1/1頁"}},
      {19, {"1/1頁"}},
      {20, {"1/2頁", "2/2頁"}},
      {45, {"1/3頁", "2/3頁", "3/3頁"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RoomPageItems(c.Rooms), c.Items) << c.Rooms;
  PlanModel m = Model();
  // The caption counts the rooms in brackets; a fresh floor has none.
  EXPECT_EQ(RoomListCaption(m.Cur()), "個別部屋登録[0]");
}

// The room-name box of the finishing panels lists the rooms of one kind;
// an item is mapped back to its room.
TEST(PlanRoomsTest, RoomsOfOneKindByTheirPlaceAmongThem) {
  PlanFloor fl;
  std::vector<CpxRoom> rooms(5);
  const int32_t kinds[] = {0, 1, 0, 1, 1};
  for (size_t k = 0; k < rooms.size(); ++k) rooms[k].Kind = kinds[k], rooms[k].Name = "R" + std::to_string(k);
  WriteRoomList(fl, kFiniRooms, rooms);
  // Names come in list order, keeping only the rooms of the asked kind.
  EXPECT_EQ(RoomNamesOfKind(fl, 0), (std::vector<std::string>{"R0", "R2"}));
  EXPECT_EQ(RoomNamesOfKind(fl, 1), (std::vector<std::string>{"R1", "R3", "R4"}));
  struct Case {
    int32_t kind, n, room;
  } cases[] = {{0, 0, 0}, {0, 1, 2}, {0, 2, kPlanNone}, {1, 0, 1}, {1, 2, 4}, {1, 3, kPlanNone}, {1, -1, kPlanNone}};
  // RoomOfKindAt turns the n-th room of a kind back into its index in the whole list. Any n past
  // the last room of that kind, or below zero, gives kPlanNone.
  for (const Case& c : cases) EXPECT_EQ(RoomOfKindAt(rooms, c.kind, c.n), c.room) << c.kind << "/" << c.n;
  EXPECT_EQ(IndividualRoomPosition(rooms, 3), -1);
  EXPECT_EQ(RoomOfKindAt({}, 0, 0), kPlanNone);
  EXPECT_TRUE(RoomNamesOfKind(PlanFloor{}, 0).empty());
}

TEST(PlanRoomsTest, CellsOfThirdPageOpenRooms41To45) {
  ScriptedUserIO io;
  PlanModel m = Model();
  for (int32_t k = 1; k <= 45; ++k) {
    AddRoom(m.Cur(), 1, "R" + std::to_string(k));
    // A kind 0 room is counted in the caption but gets no cell, so the rooms after it sit one
    // place further on in the full list than in the cells.
    if (k == 10) AddRoom(m.Cur(), 0, "bulk");  // takes no cell
  }
  EXPECT_EQ(RoomListCaption(m.Cur()), "個別部屋登録[46]");
  RoomModeState st;
  ShowRoomListMenu(m, st);
  // The 500 × 400 area holds 5 columns by 4 rows. A cell's room is page × 20 + row × 5 + column
  // among the individual rooms.
  const int32_t w = 500, h = 400;  // cells of 100 × 100
  ASSERT_TRUE(StepRoomPage(st, m.Cur(), 1));
  ASSERT_TRUE(StepRoomPage(st, m.Cur(), 1));
  // Two steps reach the third page. A step past the last page returns false and keeps the page.
  EXPECT_FALSE(StepRoomPage(st, m.Cur(), 1)) << "no page after the last";

  // On page 3 the cell at (450, 350) is row 3, column 4, so index 40 + 15 + 4 = 59. Only indices
  // up to 44 hold rooms.
  EXPECT_FALSE(HoverRoomList(st, 450, 350, w, h)) << "cell 19 of page 3 holds no room";
  EXPECT_EQ(HoveredRoomName(st, m.Cur()), "") << "no hovered room, no name";
  EXPECT_FALSE(RoomListMouseUp(m, st, 0)) << "a release off the cells does nothing";
  EXPECT_EQ(m.PlanFiniSubMode, 0);

  EXPECT_TRUE(HoverRoomList(st, 450, 50, w, h));
  // (450, 50) is row 0, column 4 of page 3, which gives 40 + 4 = 44, the forty-fifth individual
  // room.
  EXPECT_EQ(st.HoverIndex, 44);
  EXPECT_EQ(HoveredRoomName(st, m.Cur()), "R45");
  EXPECT_TRUE(HoverRoomList(st, 50, 50, w, h));
  EXPECT_EQ(HoveredRoomName(st, m.Cur()), "R41");
  ASSERT_TRUE(RoomListMouseUp(m, st, 0));
  ASSERT_EQ(m.Cur().RoomEdit.EditRoom.size(), 1u);
  EXPECT_EQ(m.Cur().RoomEdit.EditRoom[0].Name, "R41");
  // A room picked from the list opens in sub-mode 2, the same state a freshly closed outline
  // reaches.
  EXPECT_EQ(m.PlanFiniSubMode, 2);
  EXPECT_EQ(st.Name, "R41");
  const auto rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  // Picking the room marks its record in the full list with "edit". Index 41 is R41 because the
  // bulk room took index 10.
  EXPECT_EQ(rooms[41].TypeText, "edit") << "the 41st individual room lies after the bulk room";
}

TEST(PlanRoomsTest, TypedOffsetsAlternateTheAxis) {
  ScriptedUserIO io;
  PlanModel m = Model();
  RoomModeState st;
  StartNewRoom(m, st);
  // Sub-mode 1 is point input. The outline starts at (0, 0).
  EXPECT_EQ(m.PlanFiniSubMode, 1);
  // Entries alternate along x and y from the last point: 1.5 gives (1.5, 0), 2 gives (1.5, 2), and
  // −1.5 gives (0, 2).
  Type(m, st, {"1.5", "2", "-1.5"});
  const std::vector<GeoPoint> want{{0, 0}, {1.5f, 0}, {1.5f, 2}, {0, 2}};
  ASSERT_EQ(Starts(m).size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_FLOAT_EQ(Starts(m)[k].x, want[k].x) << k;
    EXPECT_FLOAT_EQ(Starts(m)[k].y, want[k].y) << k;
  }
  // Each row records its step as "dx*dy" with three decimals.
  EXPECT_EQ(st.Offsets[0].Step, "1.500*0.000");
  EXPECT_EQ(st.OrgX, "OrgX[0.000]");
  // "dx*dy" enters both offsets at once: −1.5 in x from (0, 2) lands at x −1.5.
  Type(m, st, {"-1.5*2.35"});
  EXPECT_EQ(st.Offsets[3].Axis, "y");
  EXPECT_EQ(st.Offsets[4].Axis, "x") << "a diagonal entry still advances the axis";
  EXPECT_FLOAT_EQ(Starts(m).back().x, -1.5f);

  // Refused entries add nothing.
  const size_t before = Starts(m).size();
  const struct {
    const char* Text;
    std::string Message;
  } refused[] = {
      {"", kRoomRulesMessage},
      {"1*", kRoomDiagonalMessage},
      {"*2", kRoomDiagonalMessage},
      {"abc", "'abc' は有効な浮動小数点値ではありません。"},
  };
  for (const auto& r : refused) {
    io.Clear();
    EXPECT_FALSE(InputRoomOffset(m, st, r.Text)) << r.Text;
    EXPECT_EQ(io.LastText(), r.Message) << r.Text;
    EXPECT_EQ(Starts(m).size(), before) << r.Text;
  }
  EXPECT_EQ(std::string(kRoomRulesMessage).rfind("入力単位はメートルで直前の座標ポイントからのオフセット値で入力します。", 0), 0u);
}

TEST(PlanRoomsTest, ClosingCentresTheOutlineInTheFrame) {
  ScriptedUserIO io;
  PlanModel m = Model();
  RoomModeState st;
  StartNewRoom(m, st);
  // "/" closes the outline after three typed steps; the fourth side runs back to the start.
  Type(m, st, {"4", "3", "-4", "/"});
  const RoomWork& w = m.Cur().RoomEdit;
  ASSERT_EQ(w.Lines.size(), 4u);
  EXPECT_EQ(m.PlanFiniSubMode, 2);
  // The 4 × 3 outline is centred on (5, 5): x runs from 5 − 2 to 5 + 2 and y from 5 − 1.5 to 5 +
  // 1.5.
  const float want[4][4] = {{3, 3.5f, 7, 3.5f}, {7, 3.5f, 7, 6.5f}, {7, 6.5f, 3, 6.5f}, {3, 6.5f, 3, 3.5f}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(w.Lines[k].X1, want[k][0]) << k;
    EXPECT_FLOAT_EQ(w.Lines[k].Y1, want[k][1]) << k;
    EXPECT_FLOAT_EQ(w.Lines[k].X2, want[k][2]) << k;
    EXPECT_FLOAT_EQ(w.Lines[k].Y2, want[k][3]) << k;
  }
  EXPECT_EQ(st.Offsets[3].Step, "/") << "the last filled row";
  EXPECT_EQ(st.DimLabel, "/");
  ASSERT_EQ(w.EditRoom.size(), 1u);
  EXPECT_EQ(w.EditRoom[0].TypeText, "new");
  EXPECT_EQ(w.EditRoom[0].MasterIndex, kPlanNone);
  // Closing builds one wall and one centre line per outline line, and one working room marked
  // "new" with no master entry.
  EXPECT_EQ(w.Walls.size(), 4u);
  EXPECT_EQ(w.CentreLines.size(), 4u);
}

TEST(PlanRoomsTest, MouseStepsAndDirections) {
  const struct {
    float D;
    int32_t Step;
    float Mm;
  } steps[] = {{0.5f, 2, 505}, {-0.5f, 2, -505}, {1.234f, 2, 1235}, {0.149f, 0, 100},
               {0.25f, 0, 200}, {0.125f, 1, 120}, {0.1234f, 3, 123}};
  for (const auto& s : steps) EXPECT_FLOAT_EQ(RoomMouseStep(s.D, s.Step), s.Mm) << s.D << " " << s.Step;

  ScriptedUserIO io;
  PlanModel m = Model();
  RoomModeState st;
  StartNewRoom(m, st);
  FitRoomView(st, 1200, 1200);  // 100 pixels a metre, origin (100, 1100)
  ASSERT_FLOAT_EQ(st.Scale, 0.1f);
  st.MouseStep = 2;
  // Pixel x 150 is (150 − 100) / 100 = 0.5 m, which step 2 turns into 505 mm.
  TrackOutlinePoint(m, st, 150, 1080);
  EXPECT_EQ(st.DimLabel, "505x0");
  st.MouseStep = 0;
  // 0.14 m with step 0 gives 100 mm. The pointer's y of 0.2 m is dropped because the direction is
  // along x.
  TrackOutlinePoint(m, st, 114, 1080);
  EXPECT_EQ(st.DimLabel, "100x0");
  EXPECT_FLOAT_EQ(st.RubberEnd.y, 0) << "X keeps the last point's y";

  // Clicks: the first takes the step, then 90° runs square to the last line.
  TrackOutlinePoint(m, st, 300, 1100);
  // The click fixes the point at 2 m along x, and the direction switches to 90°.
  EXPECT_TRUE(RoomMouseUp(m, st, 0, 300, 1100));
  EXPECT_EQ(st.Direction, kDir90);
  // Square to the x line the step is vertical: pixel y 900 is 2 m up, so 2000 mm, and the
  // pointer's x offset is dropped.
  TrackOutlinePoint(m, st, 330, 900);
  EXPECT_EQ(st.DimLabel, "0x2000");
  EXPECT_FALSE(st.HitMarkShown) << "the rubber line's start on the line before it closes nothing";

  // With no point, 90° cannot be drawn.
  m.Cur().RoomEdit.Lines.clear();
  io.Clear();
  TrackOutlinePoint(m, st, 330, 900);
  EXPECT_EQ(io.LastText(), kRoomNo90Message);
  EXPECT_EQ(st.Direction, kDirFree);
}

TEST(PlanRoomsTest, PointerNearTheFirstPointCloses) {
  ScriptedUserIO io;
  PlanModel m = Model();
  RoomModeState st;
  StartNewRoom(m, st);
  Type(m, st, {"4", "3", "-4"});
  FitRoomView(st, 1200, 1200);
  st.Direction = kDirFree;
  // The fourth corner is at (0, 3). The pointer 0.05 m from the first point (0, 0) is near enough
  // to show the mark, and the click closes with four lines.
  TrackOutlinePoint(m, st, 105, 1095);  // (0.05, 0.05)
  EXPECT_TRUE(st.HitMarkShown);
  RoomMouseUp(m, st, 0, 105, 1095);
  EXPECT_EQ(m.PlanFiniSubMode, 2);
  EXPECT_EQ(m.Cur().RoomEdit.Lines.size(), 4u);
}

TEST(PlanRoomsTest, ARubberLineCrossingAnEarlierLineClosesThere) {
  ScriptedUserIO io;
  PlanModel m = Model();
  RoomModeState st;
  StartNewRoom(m, st);
  Type(m, st, {"4", "3", "-2"});
  FitRoomView(st, 1200, 1200);
  st.Direction = kDirFree;
  // The last point is (2, 3). The free rubber line down to (2, −1) crosses the first line at (2,
  // 0), which becomes the closing point.
  TrackOutlinePoint(m, st, 300, 1200);  // (2, −1): across the first line at (2, 0)
  ASSERT_TRUE(st.HitMarkShown);
  EXPECT_FLOAT_EQ(st.ClosingPoint.x, 2);
  EXPECT_FLOAT_EQ(st.ClosingPoint.y, 0);
  RoomMouseUp(m, st, 0, 300, 1200);
  const auto& lines = m.Cur().RoomEdit.Lines;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(m.PlanFiniSubMode, 2);
  // The crossing replaced the first point; the outline is centred after.
  EXPECT_FLOAT_EQ(lines[0].X2 - lines[0].X1, 2);
  EXPECT_FLOAT_EQ(lines[3].X2, lines[0].X1);
  EXPECT_FLOAT_EQ(lines[3].Y2, lines[0].Y1);
}

TEST(PlanRoomsTest, SelectionRectangleTakesTheLinesInside) {
  ScriptedUserIO io;
  PlanModel m = Model();
  RoomModeState st;
  StartNewRoom(m, st);
  Type(m, st, {"4", "3", "-4", "/"});  // (3, 3.5) … (7, 6.5)
  FitRoomView(st, 1200, 1200);
  // From (2.5, 3) to (7, 4): the bottom line lies inside, its end on the
  // edge; the right line starts inside; the left line only ends inside.
  RoomMouseDown(st, true, 350, 800);
  RoomMouseMove(m, st, 800, 700);
  EXPECT_TRUE(st.RectShown);
  RoomRectRows rows = SelectLinesInRectangle(m, st);
  EXPECT_EQ(rows.StartInside, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(rows.BothInside, (std::vector<int32_t>{0}));
  // Reading the selection disarms the rectangle, so the next press must arm it again.
  EXPECT_FALSE(st.RectArmed);

  RoomMouseDown(st, true, 350, 800);
  EXPECT_TRUE(RoomMouseUp(m, st, 0, 800, 700));
  // A release with the rectangle toggles Flag only on lines lying wholly inside. The right line
  // stays 0.
  EXPECT_EQ(m.Cur().RoomEdit.Lines[0].Flag, 1);
  EXPECT_EQ(m.Cur().RoomEdit.Lines[1].Flag, 0);
  RoomMouseDown(st, true, 350, 800);
  RoomMouseUp(m, st, 0, 800, 700);
  EXPECT_EQ(m.Cur().RoomEdit.Lines[0].Flag, 0) << "a second rectangle clears it";
  RoomMouseDown(st, false, 350, 800);
  EXPECT_FALSE(st.RectArmed) << "a plain press arms nothing";
}

TEST(PlanRoomsTest, EscapeDropsPointsThenPicksACorner) {
  ScriptedUserIO io;
  PlanModel m = Model();
  RoomModeState st;
  StartNewRoom(m, st);
  Type(m, st, {"2", "1"});
  const size_t rows = st.Offsets.size();
  // After "2" and "1" the starts are (0, 0), (2, 0) and (2, 1). Each undo drops the last one.
  UndoOutlinePoint(m, st);
  EXPECT_EQ(Starts(m).size(), 2u);
  EXPECT_FLOAT_EQ(st.LastOutlinePoint.x, 2);
  EXPECT_EQ(st.Offsets.size(), rows) << "the grid keeps its rows";
  UndoOutlinePoint(m, st);
  // With only the first point left, the axis goes back to x.
  EXPECT_EQ(st.Direction, kDirX);
  UndoOutlinePoint(m, st);
  EXPECT_TRUE(m.Cur().RoomEdit.Lines.empty());
  // Undoing the first point leaves point input, and sub-mode 0 is reached.
  EXPECT_EQ(m.PlanFiniSubMode, 0);

  // Corner picking: the corner under the pointer starts the outline.
  FitRoomView(st, 1200, 1200);
  PlaceFrameCorners(st);
  EXPECT_FALSE(RoomMouseUp(m, st, 0, 1100, 1100)) << "no corner marked";
  // The corner within a few pixels of (1098, 1103) is marked: (1100 − 100) / 100 = 10 m along x at
  // y 0.
  EXPECT_TRUE(PickFrameCorner(st, 1098, 1103));
  PlaceFrameCorners(st);  // a repaint keeps the mark
  // Releasing on the marked corner starts a new outline there and returns to point input.
  EXPECT_TRUE(RoomMouseUp(m, st, 0, 1098, 1103));
  EXPECT_EQ(m.PlanFiniSubMode, 1);
  ASSERT_EQ(Starts(m).size(), 1u);
  EXPECT_FLOAT_EQ(Starts(m)[0].x, 10);
  EXPECT_FLOAT_EQ(Starts(m)[0].y, 0);
}

TEST(PlanRoomsTest, OffsetRowsStopAtTheEnds) {
  RoomModeState st;
  st.Offsets = {{"x", "1"}, {"y", "2"}, {"x", ""}};
  st.OffsetRow = 0;
  // NextOffsetRow moves the row by the step. At either end it returns false and leaves the row as
  // it is.
  EXPECT_FALSE(NextOffsetRow(st, -1));
  EXPECT_EQ(st.OffsetRow, 0);
  EXPECT_TRUE(NextOffsetRow(st, 1));
  EXPECT_TRUE(NextOffsetRow(st, 1));
  EXPECT_FALSE(NextOffsetRow(st, 1));
  EXPECT_EQ(st.OffsetRow, 2);
}

TEST(PlanRoomsTest, ElementNumbersOfRoomLines) {
  std::vector<CpxRoomLine> lines;
  for (int32_t k : {5, 1, 1, 5, 0, 1, 5}) {
    lines.push_back(Line(k, 0, 0, 1, 0));
    lines.back().Flag = 1;
  }
  NumberRoomLines(lines);
  // Kind 5 lines count on from 5000 and kind 0 lines get 9999. The two adjacent kind 1 lines share
  // 1000, while the later kind 1 line gets 1001. Every Flag is cleared.
  const std::vector<int32_t> want{5000, 1000, 1000, 5001, 9999, 1001, 5002};
  for (size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].Back, want[k]) << k;
    EXPECT_EQ(lines[k].Flag, 0) << k;
  }
}

TEST(PlanRoomsTest, BoundaryPiecesFollowTheWallFaces) {
  ScriptedUserIO io;
  const struct {
    const char* Case;
    std::vector<CpxRoomLine> Lines;
    std::vector<GeoSeg> Pieces;
  } cases[] = {
      {"four chained walls",
       {Line(5, 0, 0, 4, 0), Line(5, 4, 0, 4, 3), Line(5, 4, 3, 0, 3), Line(5, 0, 3, 0, 0)},
       {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}}},
      {"a column face in a corner",
       {Line(5, 0, 0, 3.8f, 0), Line(1, 3.8f, 0, 4, 0.2f), Line(5, 4, 0.2f, 4, 3), Line(5, 4, 3, 0, 3),
        Line(5, 0, 3, 0, 0)},
       {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}}},
      {"a column face between collinear walls",
       {Line(5, 0, 0, 1.8f, 0), Line(1, 1.8f, 0, 2.2f, 0), Line(5, 2.2f, 0, 4, 0), Line(5, 4, 0, 4, 3),
        Line(5, 4, 3, 0, 3), Line(5, 0, 3, 0, 0)},
       {{0, 0, 1.8f, 0}, {1.8f, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}}},
      {"no wall lines", {Line(0, 0, 0, 4, 0), Line(1, 4, 0, 0, 0)}, {}},
  };
  for (const auto& c : cases) {
    std::vector<CpxRoom> rooms(2);
    // The room's range starts at 1, so the builder has to follow the room's range and not begin at
    // the start of the list.
    std::vector<CpxRoomLine> lines{Line(0, 9, 9, 9, 9)};  // another room's line first
    rooms[1].Lines = {1, 1 + static_cast<int32_t>(c.Lines.size())};
    lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
    // Three pieces already stored, so the room's pieces must be appended from index 3 and its
    // range set to match.
    std::vector<CpxRoomFaceSeg> pieces(3);
    io.Clear();
    BuildRoomBoundaryPieces(rooms, 1, lines, pieces);
    EXPECT_TRUE(io.shown.empty()) << c.Case;
    EXPECT_EQ(rooms[1].Pieces.First, 3) << c.Case;
    ASSERT_EQ(rooms[1].Pieces.End - 3, static_cast<int32_t>(c.Pieces.size())) << c.Case;
    for (size_t k = 0; k < c.Pieces.size(); ++k) {
      const CpxRoomFaceSeg& p = pieces[3 + k];
      EXPECT_EQ(p.Mark, 0);
      EXPECT_EQ(p.Room, 1);
      EXPECT_FLOAT_EQ(p.Last, 1.0f);
      EXPECT_NEAR(p.X1, c.Pieces[k].x1, 1e-4) << c.Case << k;
      EXPECT_NEAR(p.Y1, c.Pieces[k].y1, 1e-4) << c.Case << k;
      EXPECT_NEAR(p.X2, c.Pieces[k].x2, 1e-4) << c.Case << k;
      EXPECT_NEAR(p.Y2, c.Pieces[k].y2, 1e-4) << c.Case << k;
    }
    for (size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(lines[k].Flag, 0) << c.Case;
  }
}

// A new room 4 × 3 of the given kinds of lines, closed and ready.
void DrawRoom(PlanModel& m, RoomModeState& st, const std::string& name, std::vector<int32_t> kinds = {5, 5, 5, 5}) {
  StartNewRoom(m, st);
  Type(m, st, {"4", "3", "-4", "/"});
  auto& lines = m.Cur().RoomEdit.Lines;
  for (size_t k = 0; k < lines.size() && k < kinds.size(); ++k) lines[k].Kind = kinds[k];
  st.Name = name;
  st.Ch = "2.5";
  st.SlFl = "0.05";
}

TEST(PlanRoomsTest, RegistrationAppendsAndKeepsPlaces) {
  ScriptedUserIO io;
  G().BukkenHeader.StoreyHeight[2] = 3.5f;
  PlanModel m = Model();
  RoomModeState st;

  StartNewRoom(m, st);
  st.Name = "A";
  st.Ch = "2.5";
  // Nothing has been drawn yet, so only the name is there. The registration is refused and no room
  // bytes are written.
  EXPECT_FALSE(RegisterButton(m, st));
  EXPECT_EQ(io.LastText(), kRoomNameOnlyMessage);
  EXPECT_TRUE(m.Cur().Fini[kFiniRooms].Bytes.empty());

  // An empty name, an empty ceiling height or a height of "0" each fail the basic check.
  for (const auto& [name, ch] : {std::pair{"", "2.5"}, std::pair{"A", ""}, std::pair{"A", "0"}}) {
    st.Name = name;
    st.Ch = ch;
    EXPECT_EQ(CheckRoomBasics(st), kRoomBasicsMessage) << name << "/" << ch;
  }

  DrawRoom(m, st, "A");
  // NameTag is stored as the room's MasterIndex.
  st.NameTag = 4;
  ASSERT_TRUE(RegisterButton(m, st));
  DrawRoom(m, st, "B", {5, 1, 5, 0});
  ASSERT_TRUE(RegisterButton(m, st));
  auto rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].Name, "A");
  EXPECT_EQ(rooms[0].MasterIndex, 4);
  EXPECT_EQ(rooms[0].TypeText, "") << "登録 clears the mark of the room just registered";
  // The slab level is the storey height minus the upper slab: 3.5 − 0.15 = 3.35.
  EXPECT_FLOAT_EQ(rooms[0].SlabLevel, 3.35f);
  EXPECT_FLOAT_EQ(rooms[0].UpperSlab, 0.15f);
  EXPECT_FLOAT_EQ(rooms[0].Ch, 2.5f);
  EXPECT_FLOAT_EQ(rooms[0].SlFl, 0.05f);
  EXPECT_EQ(rooms[0].Kind, 1);
  EXPECT_EQ(rooms[0].Pieces.End - rooms[0].Pieces.First, 4) << "four chained walls";
  // Room B's lines follow room A's four lines, so its half-open range is {4, 8}. Its two kind 5
  // lines give wall lines {4, 6}.
  EXPECT_EQ(rooms[1].Lines.First, 4);
  EXPECT_EQ(rooms[1].Lines.End, 8);
  EXPECT_EQ(rooms[1].WallLines.First, 4);
  EXPECT_EQ(rooms[1].WallLines.End, 6);
  const auto lines = ReadRoomList<CpxRoomLine>(m.Cur(), kFiniRoomLines);
  EXPECT_EQ(lines[5].Back, 1000);
  EXPECT_EQ(lines[7].Back, 9999);
  const auto walls = ReadRoomList<CpxRoomLine>(m.Cur(), kFiniRoomWallLines);
  EXPECT_EQ(walls[5].Back, 2) << "a wall line keeps the position of its room line";
  EXPECT_FLOAT_EQ(walls[5].Offset, 2);
  EXPECT_EQ(walls[5].Aux, 1);
  EXPECT_EQ(m.PlanFiniSubMode, 1) << "a new room is started";

  // Edit room A again: it keeps its place, the ranges stay contiguous.
  SelectRoomFromList(m, st, 0);
  ShowWorkingRoom(m, st);
  // Loading the room refills the text boxes from the record, with three decimals.
  EXPECT_EQ(st.Ch, "2.500");
  st.Name = "A2";
  // The upper slab box is in millimetres: 200 is stored as 0.2.
  st.UpperSlab = "200";
  // Dropping one of A's lines shrinks its range to {0, 3}, and B's ranges move down to stay
  // contiguous behind it.
  m.Cur().RoomEdit.Lines.pop_back();
  ASSERT_TRUE(RegisterButton(m, st));
  rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].Name, "A2");
  EXPECT_EQ(rooms[0].MasterIndex, 4);
  EXPECT_FLOAT_EQ(rooms[0].UpperSlab, 0.2f);
  EXPECT_EQ(rooms[0].Lines.End, 3);
  EXPECT_EQ(rooms[1].Lines.First, 3);
  EXPECT_EQ(rooms[1].Name, "B");
  EXPECT_EQ(rooms[1].Walls.First, rooms[0].Walls.End);
  EXPECT_EQ(rooms[1].Pieces.First, rooms[0].Pieces.End);
  // No piece may still name a room index beyond the two rooms left.
  for (const CpxRoomFaceSeg& p : ReadRoomList<CpxRoomFaceSeg>(m.Cur(), kFiniRoomPieces))
    EXPECT_LT(p.Room, 2);

  // A value that is no number, an empty box too, stops the registration
  // before anything changes.
  const std::vector<uint8_t> before = m.Cur().Fini[kFiniRooms].Bytes;
  const struct {
    const char *SlFl, *Ch, *Upper;
  } refused[] = {{"x", "2.5", "150"}, {"", "2.5", "150"}, {"0", "2.5x", "150"}, {"0", "2.5", ""}};
  for (const auto& c : refused) {
    io.Clear();
    DrawRoom(m, st, "C");
    st.SlFl = c.SlFl;
    st.Ch = c.Ch;
    st.UpperSlab = c.Upper;
    EXPECT_FALSE(RegisterButton(m, st)) << c.SlFl << "/" << c.Ch << "/" << c.Upper;
    EXPECT_NE(io.LastText().find("は有効な浮動小数点値ではありません。"), std::string::npos) << io.LastText();
    // Every number is parsed before anything is written, so the room list keeps its bytes.
    EXPECT_EQ(m.Cur().Fini[kFiniRooms].Bytes, before);
    EXPECT_EQ(m.PlanFiniSubMode, 2) << "the outline stays for the correction";
  }
  // Restores a valid upper slab so that the crossing test below fails only on its outline.
  st.UpperSlab = "150";

  // An outline that crosses itself is refused with what is wrong.
  io.Clear();
  DrawRoom(m, st, "C");
  auto& outline = m.Cur().RoomEdit.Lines;
  ASSERT_EQ(outline.size(), 4u);
  outline[2].X1 = 3;  // corners (3, 3.5) (7, 3.5) (3, 6.5) (7, 6.5): a bow tie
  outline[3].X1 = 7;
  EXPECT_FALSE(RegisterButton(m, st));
  EXPECT_EQ(io.LastText(), kRoomCrossingMessage);
  EXPECT_EQ(m.Cur().Fini[kFiniRooms].Bytes, before);
}

TEST(PlanRoomsTest, ARoomRegisteredAgainReplacesItsFirstRegistration) {
  // 結果 registers the room being edited and keeps it; the 登録 after it
  // must not add it a second time.
  ScriptedUserIO io;
  G().BukkenHeader.StoreyHeight[2] = 3.5f;
  PlanModel m = Model();
  RoomModeState st;
  DrawRoom(m, st, "A");
  // RegisterRoom stores the room and keeps it in the editor. The following RegisterButton has to
  // overwrite that record, not append a second one.
  ASSERT_TRUE(RegisterRoom(m, st));
  st.Name = "A2";
  ASSERT_TRUE(RegisterButton(m, st));
  const auto rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].Name, "A2");
  EXPECT_EQ(rooms[0].Lines.End, 4);
}

TEST(PlanRoomsTest, OutlinesThatCrossThemselves) {
  const struct {
    const char* Case;
    std::vector<GeoPoint> Corners;
    bool Crosses;
  } cases[] = {
      {"rectangle", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, false},
      {"a step of no length", {{0, 0}, {4, 0}, {4, 0}, {4, 3}, {0, 3}}, false},
      {"L shape", {{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 3}, {0, 3}}, false},
      {"bow tie", {{0, 0}, {4, 0}, {0, 3}, {4, 3}}, true},
      {"turning straight back", {{0, 0}, {4, 0}, {2, 0}, {2, 3}, {0, 3}}, true},
      {"touching itself", {{0, 0}, {4, 0}, {4, 3}, {2, 0}, {0, 3}}, true},
  };
  for (const auto& c : cases) {
    std::vector<CpxRoomLine> lines;
    for (size_t k = 0; k < c.Corners.size(); ++k) {
      // Each corner joins the next, and the last joins back to the first.
      const GeoPoint a = c.Corners[k], b = c.Corners[(k + 1) % c.Corners.size()];
      CpxRoomLine l;
      l.X1 = a.x, l.Y1 = a.y, l.X2 = b.x, l.Y2 = b.y;
      lines.push_back(l);
    }
    // A zero-length step is no crossing. Doubling back along a side, or a corner landing on an
    // earlier side, counts as crossing.
    EXPECT_EQ(OutlineCrossesItself(lines), c.Crosses) << c.Case;
  }
}

TEST(PlanRoomsTest, RoomsWhoseRangesLeaveTheListsAreRefused) {
  ScriptedUserIO io;
  PlanModel m = Model();
  AddRoom(m.Cur(), 1, "ok");
  AddRoom(m.Cur(), 1, "damaged");
  auto rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  // Walls {0, 5} points past an empty wall list, so this room's ranges leave the floor's data.
  rooms[1].Walls = {0, 5};  // the floor has no wall bodies
  WriteRoomList(m.Cur(), kFiniRooms, rooms);
  const std::vector<uint8_t> before = m.Cur().Fini[kFiniRooms].Bytes;

  RoomModeState st;
  ShowRoomListMenu(m, st);
  // (150, 50) is cell 1, the second individual room, which is the damaged one.
  ASSERT_TRUE(HoverRoomList(st, 150, 50, 500, 400));
  RoomListMouseUp(m, st, 0);
  EXPECT_EQ(io.LastText(), RoomRangeMessage(2));
  EXPECT_EQ(io.LastText(), "FiniFormRI2.vrb の部屋の範囲が部屋の線などのデータを越えています。");
  EXPECT_TRUE(m.Cur().RoomEdit.EditRoom.empty()) << "nothing is loaded";

  io.Clear();
  DrawRoom(m, st, "new");
  // While a damaged room is in the list a new registration is refused too, with the same message
  // and no change to the bytes.
  EXPECT_FALSE(RegisterButton(m, st));
  EXPECT_EQ(io.LastText(), RoomRangeMessage(2));
  EXPECT_EQ(m.Cur().Fini[kFiniRooms].Bytes, before);

  EXPECT_TRUE(SelectRoomFromList(m, st, 0)) << "a sound room still opens";
}

TEST(PlanRoomsTest, ScheduleRoomLevels) {
  RoomModeState st;
  st.UpperSlab = "150";
  // A ceiling height of 9999 asks for the height to be derived: 3.5 − 0.05 − 0.15 = 3.3 with the
  // 150 mm upper slab.
  ApplyScheduleRoom(st, "廊下", 3, 0.05f, 9999, 3.5f);
  EXPECT_EQ(st.Name, "廊下");
  EXPECT_EQ(st.NameTag, 3);
  EXPECT_EQ(st.SlFl, "0.050");
  EXPECT_EQ(st.Ch, "3.300") << "storey − SL-FL − upper slab";
  // Any other height is taken as given.
  ApplyScheduleRoom(st, "室", 0, 0, 2.4f, 3.5f);
  EXPECT_EQ(st.Ch, "2.400");
}

TEST(PlanRoomsTest, WallColoursByKindAndName) {
  const struct {
    int32_t Kind;
    const char* Name;
    uint32_t Colour;
  } cases[] = {{0, "LGS", 0xC0C0C0}, {1, "間仕切", 0x008080},   {1, "LGS耐火", 0x0000FF},
               {1, "ALC CB", 0xFFFF00}, {1, "木軸", 0x1B59C0}, {9999, "", 0xFF0000}, {-1, "", 0x123456}};
  // Kind 0 is grey and kind 9999 red. Kind 1 is coloured by words in the wall name, and an unknown
  // kind falls back to the colour passed in.
  for (const auto& c : cases) EXPECT_EQ(WallKindColour(c.Kind, c.Name, 0x123456), c.Colour) << c.Name;
}

TEST(PlanRoomsTest, AllFloorShiftMovesRoomGeometryInside) {
  ScriptedUserIO io;
  PlanModel m = Model();
  RoomModeState st;
  DrawRoom(m, st, "A");
  ASSERT_TRUE(RegisterButton(m, st));
  MemberPanelInput panel;
  // With these panel values the points inside move 1 m along +x, as the assertions show.
  panel.Edit23 = "1000";
  panel.Edit22 = "";
  // The left half of the room: corners (3, 3.5) and (3, 6.5).
  ShiftInsideRectAllFloors(m, panel, {GeoPoint{2, 3}, GeoPoint{4, 3}, GeoPoint{4, 7}, GeoPoint{2, 7}});
  const auto lines = ReadRoomList<CpxRoomLine>(m.Cur(), kFiniRoomLines);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_FLOAT_EQ(lines[0].X1, 4) << "a start inside moves";
  EXPECT_FLOAT_EQ(lines[0].X2, 7) << "an end outside stays";
  EXPECT_FLOAT_EQ(lines[3].X2, 4);
  const auto walls = ReadRoomList<CpxRoomWall>(m.Cur(), kFiniRoomWalls);
  // Wall corner 0 lies inside and moves to 4, while corner 3 at x 7 stays put.
  EXPECT_FLOAT_EQ(walls[0].X[0], 4);
  EXPECT_FLOAT_EQ(walls[0].X[3], 7);
  const auto pieces = ReadRoomList<CpxRoomFaceSeg>(m.Cur(), kFiniRoomPieces);
  EXPECT_FLOAT_EQ(pieces[0].X1, 4);
  EXPECT_FLOAT_EQ(ReadRoomList<CpxRoomLine>(m.Cur(), kFiniRoomWallLines)[0].X1, 4);
  EXPECT_FLOAT_EQ(ReadRoomList<CpxRoomLine>(m.Cur(), kFiniCentreLines)[0].X1, 4);
}

}  // namespace
}  // namespace vorb
