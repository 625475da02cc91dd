// Openings in the walls of an individual room: the preview across the
// wall body, its placement as a placed opening of the floor and a room
// opening, the pick of an opening under the pointer and its deletion with
// every reference to later placed openings following.
#include <gtest/gtest.h>

#include <bit>

#include "plan/rooms/PlanRoomOpenings.h"
#include "plan/rooms/PlanRooms.h"
#include "support/ScriptedUserIO.h"
#include "plan/RoomToolsFixture.h"

namespace vorb {
namespace {

using test::ExpectNear;
using test::Px;
using test::Py;
using test::ScriptedUserIO;

// A 4 x 3 room with 0.2 m walls; the fitting list shows a 0.9 m door.
struct OpeningRoom {
  PlanModel m = test::ToolRoom({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0.2f);
  RoomModeState st = test::ToolView();
  OpeningRoom() {
    st.ItemKind = 4;
    Choose("AW1[0.900x2.000]");
  }
  void Choose(const std::string& item) {
    st.ListIndex = 0;
    st.ListItem = item;
  }
  RoomWork& W() { return m.Cur().RoomEdit; }
  // A click on line i in sub-mode 2 selects it and starts the tool.
  void Select(int32_t i) {
    st.HoverOwner = i;
    W().Lines[static_cast<size_t>(i)].Flag = 1;
    m.PlanFiniSubMode = 3;
  }
  GeoPoint Corner(const CpxRoomOpening& o, size_t k) const { return {o.X[k], o.Y[k]}; }
};

TEST(PlanRoomOpeningsTest, PreviewCrossesTheWallCentredOrFlushAtAnEnd) {
  struct Case {
    const char* what;
    std::vector<GeoPoint> room;
    int32_t line;
    GeoPoint pointer;
    // The near extent a→b on the room line and the far one a'→b'.
    GeoPoint a, b, a2, b2;
    float tol;
  } cases[] = {
      // Centred on the foot; the extent runs from the candidate nearer the
      // face's start (measured against the other's distance to the end).
      {"middle of a long wall", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, {1.8f, -0.1f},
       {2.25f, 0}, {1.35f, 0}, {2.25f, -0.2f}, {1.35f, -0.2f}, 0.003f},
      // The mitred far face reaches past the room line: the preview stays
      // within the line's extent.
      {"near the wall's start", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, {0.2f, -0.1f},
       {0, 0}, {0.9f, 0}, {0, -0.2f}, {0.9f, -0.2f}, 0.003f},
      {"beyond the wall's end", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, {4.3f, -0.1f},
       {3.1f, 0}, {4, 0}, {3.1f, -0.2f}, {4, -0.2f}, 0.003f},
      {"a vertical wall", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 1, {4.1f, 1},
       {4, 1.45f}, {4, 0.55f}, {4.2f, 1.45f}, {4.2f, 0.55f}, 0.003f},
      // An oblique wall from (3, 4) to (0, 0), its body growing to the upper
      // left: the sides run square to it.
      {"an oblique wall", {{0, 0}, {4, 0}, {4, 4}, {3, 4}}, 3, {1.2f, 1.6f},
       {0.93f, 1.24f}, {1.47f, 1.96f}, {0.77f, 1.36f}, {1.31f, 2.08f}, 0.005f},
  };
  for (const Case& c : cases) {
    OpeningRoom r;
    r.m = test::ToolRoom(c.room, 0.2f);
    r.Select(c.line);
    TrackOpening(r.m, r.st, Px(c.pointer.x), Py(c.pointer.y));
    ASSERT_TRUE(r.st.OpeningPreviewed) << c.what;
    ASSERT_EQ(r.st.OpeningSides.size(), 4u) << c.what;
    const auto& s = r.st.OpeningSides;
    ExpectNear({s[0].x1, s[0].y1}, c.a, std::string(c.what) + " a", c.tol);
    ExpectNear({s[0].x2, s[0].y2}, c.a2, std::string(c.what) + " a'", c.tol);
    ExpectNear({s[1].x2, s[1].y2}, c.b2, std::string(c.what) + " b'", c.tol);
    ExpectNear({s[2].x2, s[2].y2}, c.b, std::string(c.what) + " b", c.tol);
    ExpectNear({s[3].x2, s[3].y2}, c.a, std::string(c.what) + " closes at a", c.tol);
  }
}

TEST(PlanRoomOpeningsTest, NoPreviewWithoutALineAFittingOrRoomOnTheFace) {
  struct Case {
    const char* what;
    const char* item;  // nullptr: no item chosen
    bool selected;
  } cases[] = {
      {"no fitting chosen", nullptr, true},
      {"the line was unselected by its click", "AW1[0.900x2.000]", false},
      {"wider than the wall", "W5[5.000x2.000]", true},
      {"a round fitting's size cannot be read", "丸窓[R=0.600]", true},
  };
  for (const Case& c : cases) {
    OpeningRoom r;
    if (c.item) r.Choose(c.item); else r.st.ListIndex = -1;
    r.Select(0);
    if (!c.selected) r.W().Lines[0].Flag = 0;
    ScriptedUserIO io;
    TrackOpening(r.m, r.st, Px(2), Py(-0.1f));
    EXPECT_FALSE(r.st.OpeningPreviewed) << c.what;
    EXPECT_TRUE(io.shown.empty()) << c.what << ": a pointer move shows no message";
  }
}

TEST(PlanRoomOpeningsTest, ReleasePlacesTheFittingAsAPlacedAndARoomOpening) {
  struct Case {
    int32_t kind;
    const char* sill;
    int32_t wantKind;
    float wantSill;
  } cases[] = {{0, "0", 2, 0.0f}, {1, "1000", 5, 1.0f}};
  for (const Case& c : cases) {
    OpeningRoom r;
    r.m.Cur().FixAll.resize(2);  // two openings placed before
    r.st.OpeningKind = c.kind;
    r.st.ToolMm = c.sill;
    r.Select(0);
    ScriptedUserIO io;
    TrackOpening(r.m, r.st, Px(1.8f), Py(-0.1f));
    EXPECT_TRUE(PlaceOrDeleteOpening(r.m, r.st, Px(1.8f), Py(-0.1f)));
    EXPECT_TRUE(io.shown.empty());
    const auto& placed = r.m.Cur().FixAll;
    ASSERT_EQ(placed.size(), 3u);
    const FixAllRec& f = placed[2];
    EXPECT_EQ(f.FixMark, 0);
    EXPECT_EQ(f.Head4, 1);
    EXPECT_EQ(f.FixName, "AW1");
    EXPECT_EQ(f.FixPos, c.wantKind);
    EXPECT_EQ(f.FixX, 0.0f);
    EXPECT_EQ(f.FixLink, 0);
    // On the centre line opposite the pointer.
    ExpectNear({f.FixA, f.FixB}, {1.8f, -0.1f}, "plan position");
    EXPECT_FLOAT_EQ(std::bit_cast<float>(f.FixC), c.wantSill);
    EXPECT_EQ(f.FixNum, 1);
    ASSERT_EQ(r.W().Openings.size(), 1u);
    const CpxRoomOpening& o = r.W().Openings[0];
    EXPECT_EQ(o.Line, 0);
    EXPECT_EQ(o.Opening, 2);
    // Far extent first, then the near one backwards.
    ExpectNear(r.Corner(o, 0), {2.25f, -0.2f}, "corner 0");
    ExpectNear(r.Corner(o, 1), {1.35f, -0.2f}, "corner 1");
    ExpectNear(r.Corner(o, 2), {1.35f, 0}, "corner 2");
    ExpectNear(r.Corner(o, 3), {2.25f, 0}, "corner 3");
    EXPECT_EQ(r.W().Lines[0].Flag, 0);
  }
}

TEST(PlanRoomOpeningsTest, RefusedReleases) {
  struct Case {
    const char* what;
    const char* item;  // nullptr: no item chosen
    const char* sill;
    bool track;
    bool done;          // the tool returns to sub-mode 2
    const char* message;
  } cases[] = {
      {"no fitting", nullptr, "0", true, true, kNoOpeningKindMessage},
      {"a sill that is not a number", "AW1[0.900x2.000]", "1m", true, false,
       "'1m' は有効な浮動小数点値ではありません。"},
      {"no preview drawn", "AW1[0.900x2.000]", "0", false, true, nullptr},
      {"wider than the wall", "W5[5.000x2.000]", "0", true, true, nullptr},
      {"a round fitting", "丸窓[R=0.600]", "0", true, true, "'R=0.600]' は有効な浮動小数点値ではありません。"},
  };
  for (const Case& c : cases) {
    OpeningRoom r;
    if (c.item) r.Choose(c.item); else r.st.ListIndex = -1;
    r.st.ToolMm = c.sill;
    r.Select(0);
    ScriptedUserIO io;
    if (c.track) TrackOpening(r.m, r.st, Px(2), Py(-0.1f));
    EXPECT_EQ(RoomMouseUp(r.m, r.st, 0, Px(2), Py(-0.1f)), true) << c.what;
    EXPECT_EQ(r.m.PlanFiniSubMode, c.done ? 2 : 3) << c.what;
    EXPECT_TRUE(r.m.Cur().FixAll.empty()) << c.what;
    EXPECT_TRUE(r.W().Openings.empty()) << c.what;
    EXPECT_EQ(r.W().Lines[0].Flag, c.done ? 0 : 1) << c.what;
    if (c.message) {
      ASSERT_EQ(io.shown.size(), 1u) << c.what;
      EXPECT_EQ(io.shown[0].text, c.message) << c.what;
    } else {
      EXPECT_TRUE(io.shown.empty()) << c.what;
    }
  }
}

// Two placed openings on the bottom wall, one on the right wall.
OpeningRoom WithOpenings() {
  OpeningRoom r;
  ScriptedUserIO io;
  for (const auto& [line, at] : std::vector<std::pair<int32_t, GeoPoint>>{
           {0, {1, -0.1f}}, {0, {3, -0.1f}}, {1, {4.1f, 1.5f}}}) {
    r.Select(line);
    TrackOpening(r.m, r.st, Px(at.x), Py(at.y));
    PlaceOrDeleteOpening(r.m, r.st, Px(at.x), Py(at.y));
  }
  r.m.Cur().FixAll[0].FixName = "AW1";
  r.m.Cur().FixAll[1].FixName = "AW2";
  r.m.Cur().FixAll[2].FixName = "AW3";
  return r;
}

TEST(PlanRoomOpeningsTest, ThePointerAcrossAnOpeningOfTheLineMarksOnlyThatOne) {
  OpeningRoom r = WithOpenings();
  ASSERT_EQ(r.W().Openings.size(), 3u);
  struct Case {
    int32_t line;
    GeoPoint at;
    std::vector<int32_t> marks;
  } cases[] = {
      {0, {3.2f, -0.1f}, {0, -1, 0}},  // across the second
      {0, {2, -0.1f}, {0, 0, 0}},      // between the two
      {1, {3.2f, -0.1f}, {0, 0, 0}},   // another line chosen: only its openings count
      {1, {4.1f, 1.7f}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    r.st.HoverOwner = c.line;
    TrackOpening(r.m, r.st, Px(c.at.x), Py(c.at.y));
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(r.W().Openings[k].Mark, c.marks[k]) << c.at.x << " opening " << k;
  }
}

TEST(PlanRoomOpeningsTest, ConfirmedDeletionRenumbersEveryLaterReference) {
  OpeningRoom r = WithOpenings();
  PlanFloor& fl = r.m.Cur();
  // Two registered rooms: the first refers to placed openings 0 and 1, the
  // second to 1 and 2.
  std::vector<CpxRoom> rooms(2);
  rooms[0].Openings = {0, 2};
  rooms[1].Openings = {2, 4};
  std::vector<CpxRoomOpening> reg(4);
  const int32_t refs[] = {0, 1, 1, 2};
  for (size_t k = 0; k < 4; ++k) reg[k].Opening = refs[k];
  WriteRoomList(fl, kFiniRooms, rooms);
  WriteRoomList(fl, kFiniRoomOpenings, reg);

  // The pointer across the second opening of the bottom wall; the user
  // confirms.
  r.Select(0);
  ScriptedUserIO io;
  io.answers = {Answer::Yes};
  TrackOpening(r.m, r.st, Px(3), Py(-0.1f));
  RoomMouseUp(r.m, r.st, 0, Px(3), Py(-0.1f));
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.shown[0].text, "【AW2】が赤色表示の開口です。削除されます。実行しますか？");
  EXPECT_TRUE(io.shown[0].question);
  EXPECT_EQ(r.m.PlanFiniSubMode, 2);

  ASSERT_EQ(fl.FixAll.size(), 2u);
  EXPECT_EQ(fl.FixAll[0].FixName, "AW1");
  EXPECT_EQ(fl.FixAll[1].FixName, "AW3");
  ASSERT_EQ(r.W().Openings.size(), 2u);
  EXPECT_EQ(r.W().Openings[0].Opening, 0);
  EXPECT_EQ(r.W().Openings[1].Opening, 1);
  EXPECT_EQ(r.W().Openings[1].Line, 1);
  const auto regAfter = ReadRoomList<CpxRoomOpening>(fl, kFiniRoomOpenings);
  ASSERT_EQ(regAfter.size(), 2u);
  EXPECT_EQ(regAfter[0].Opening, 0);
  EXPECT_EQ(regAfter[1].Opening, 1);
  const auto roomsAfter = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  EXPECT_EQ(roomsAfter[0].Openings.First, 0);
  EXPECT_EQ(roomsAfter[0].Openings.End, 1);
  EXPECT_EQ(roomsAfter[1].Openings.First, 1);
  EXPECT_EQ(roomsAfter[1].Openings.End, 2);
}

TEST(PlanRoomOpeningsTest, AnsweringNoPlacesTheFittingInstead) {
  OpeningRoom r = WithOpenings();
  r.Select(0);
  ScriptedUserIO io;
  io.answers = {Answer::No};
  TrackOpening(r.m, r.st, Px(3), Py(-0.1f));
  RoomMouseUp(r.m, r.st, 0, Px(3), Py(-0.1f));
  EXPECT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(r.m.Cur().FixAll.size(), 4u);
  EXPECT_EQ(r.W().Openings.size(), 4u);
  EXPECT_EQ(r.W().Openings[1].Mark, -1);  // the mark stays until the next move
}

TEST(PlanRoomOpeningsTest, TheMouseStartsTheToolOnAClickedLineAndEndsItOnRelease) {
  OpeningRoom r;
  r.m.PlanFiniSubMode = 2;
  ScriptedUserIO io;
  RoomMouseMove(r.m, r.st, Px(2), Py(0));
  ASSERT_EQ(r.st.HoverOwner, 0);
  RoomMouseUp(r.m, r.st, 0, Px(2), Py(0));
  EXPECT_EQ(r.m.PlanFiniSubMode, 3);
  EXPECT_EQ(r.W().Lines[0].Flag, 1);
  // No hover test runs while placing: the line stays the chosen one.
  RoomMouseMove(r.m, r.st, Px(2.5f), Py(-0.1f));
  EXPECT_EQ(r.st.HoverOwner, 0);
  EXPECT_TRUE(r.st.OpeningPreviewed);
  RoomMouseUp(r.m, r.st, 0, Px(2.5f), Py(-0.1f));
  EXPECT_EQ(r.m.PlanFiniSubMode, 2);
  ASSERT_EQ(r.W().Openings.size(), 1u);
  ExpectNear({r.W().Openings[0].X[3], r.W().Openings[0].Y[3]}, {2.05f, 0}, "corner 3");
  EXPECT_TRUE(io.shown.empty());
}

TEST(PlanRoomOpeningsTest, FittingItemsRead) {
  ScriptedUserIO io;
  struct Case {
    const char* item;
    bool ok;
    const char* name;
    float width;
  } cases[] = {
      {"AW1[0.900x2.000]", true, "AW1", 0.9f},
      {"SD12[1.650x2.100]☆", true, "SD12", 1.65f},
      {"とても長い建具名前[0.600x0.600]", true, "とても長い建", 0.6f},  // 12 bytes kept
      {"FIX[WxH]", false, "FIX", 0},
      {"丸窓[R=0.600]円", false, "丸窓", 0},
  };
  for (const Case& c : cases) {
    std::string name;
    float width = 0;
    EXPECT_EQ(ReadOpeningItem(c.item, name, width), c.ok) << c.item;
    EXPECT_EQ(name, c.name) << c.item;
    if (c.ok) {
      EXPECT_FLOAT_EQ(width, c.width) << c.item;
    }
  }
}

}  // namespace
}  // namespace vorb
