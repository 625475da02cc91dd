/*
 * Tests two things: the check that matches each placed opening's name against the plan's fitting
 * list, and the linking of openings to room wall faces. The fixture builds a two-floor model with
 * two registered fittings of equal sizes but different shapes. It also holds a scripted user IO:
 * its queued answers drive the questions and its record of shown texts lets the tests read them
 * back. RoomOpenings moves the current floor to 2, writes room lists there and reads them back
 * through ReadRoomList, so the effect of DropOpeningFromRooms and LinkOpeningToRoomFaces can be
 * compared with the lists written.
 */
#include <gtest/gtest.h>

#include <array>

#include "plan/PlanFixture.h"
#include "fittings/TategOutline.h"
#include "plan/model/PlanOpenings.h"

namespace vorb {
namespace {

// A placed opening with only a name and a position; every other field keeps its default.
FixAllRec Opening(const std::string& name, int32_t pos = 1) {
  FixAllRec r;
  r.FixName = name;
  r.FixPos = pos;
  return r;
}

// A list fitting whose display and register names are the same, with the given shape text and two
// size texts; its numeric geometry is left at the defaults.
CpxFitting Registered(const std::string& name, const std::string& shape, const std::string& a,
                      const std::string& b) {
  CpxFitting c;
  c.Name = c.RegisterName = name;
  c.ShapeText = shape;
  c.SizeText[0] = a;
  c.SizeText[1] = b;
  return c;
}

struct OpeningsCheck : ::testing::Test {
  test::ScriptedUserIO io;
  PlanModel m;
  void SetUp() override {
    // Three slots for a count of two, so that Floor(1) and Floor(2) can both be used by the tests.
    m.FloorCount = 2;
    m.Floors.resize(3);
    // Both fittings are 0.900 × 2.000 and differ only in shape, so a size pair has to choose by
    // shape.
    m.PlanFittings = {Registered("SD1", "1", "0.900", "2.000"), Registered("AW1", "2", "0.900", "2.000")};
  }
  // The opening names of floor f in their stored order, as the check leaves them.
  std::vector<std::string> Names(int32_t f) const {
    std::vector<std::string> out;
    for (const auto& r : m.Floor(f).FixAll) out.push_back(r.FixName);
    return out;
  }
};

TEST_F(OpeningsCheck, SizePairsFindOrMakeRectangularFittings) {
  m.Floor(1).FixAll = {Opening("SD1"), Opening("0.9*2.0"), Opening("1.2*2.1"), Opening("0.9*2.0ab", 201),
                       Opening("H*W"), Opening("1.2*2.1")};
  // Trace: "0.9*2.0" finds SD1, the shape-1 fitting; "1.2*2.1" is new and the list holds 2, so it
  // becomes Fx2; "0.9*2.0ab" becomes SD1ab; "H*W" becomes Fx3; the second "1.2*2.1" finds Fx2
  // again.
  CheckUnlistedOpenings(m);
  // A listed name stays; the pair finds the shape-1 fitting of its sizes
  // (not the shape-2 one); a new pair makes "Fx" + the list's length; a
  // placement suffix stays behind the fitting's name.
  EXPECT_EQ(Names(1), (std::vector<std::string>{"SD1", "SD1", "Fx2", "SD1ab", "Fx3", "Fx2"}));
  // Only two fittings are added, because the repeated pair reuses Fx2.
  ASSERT_EQ(m.PlanFittings.size(), 4u);
  const CpxFitting& fx2 = m.PlanFittings[2];
  EXPECT_EQ(fx2.RegisterName, "Fx2");
  EXPECT_EQ(fx2.ShapeText, "1");
  // The size texts are rewritten to three decimals: "1.2" is stored as "1.200".
  EXPECT_EQ(fx2.SizeText[0], "1.200");
  EXPECT_EQ(fx2.SizeText[1], "2.100");
  // A centred rectangle: X[0] is minus half the width, 1.2 / 2 = 0.6, and Y[1] is half the height,
  // 2.1 / 2 = 1.05.
  EXPECT_EQ(fx2.VertexCount, 4);
  EXPECT_FLOAT_EQ(fx2.X[0], -0.6f);
  EXPECT_FLOAT_EQ(fx2.Y[1], 1.05f);
  EXPECT_FLOAT_EQ(fx2.HalfWidth, 0.6f);
  // Letters stand for the size of the wall: 8888 both ways.
  EXPECT_EQ(m.PlanFittings[3].SizeText[0], "8888.0");
  // The wall size of 8888 is stored with one decimal, and it halves to 4444.
  EXPECT_FLOAT_EQ(m.PlanFittings[3].HalfHeight, 4444);
  // No questions are asked, because every name or pair resolved.
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(OpeningsCheck, UnknownNamesAreAskedAboutEmptyOnesRemoved) {
  m.Floor(2).FixAll = {Opening(""), Opening("XD9"), Opening("YD8"), Opening("0.9*abc"), Opening("SD1")};
  // The answers are used in question order: XD9 yes, YD8 no, 0.9*abc yes.
  io.answers = {Answer::Yes, Answer::No, Answer::Yes};
  CheckUnlistedOpenings(m);
  // A yes removes the opening and a no keeps it; the empty name is dropped without a question; SD1
  // is listed.
  EXPECT_EQ(Names(2), (std::vector<std::string>{"YD8", "SD1"}));
  ASSERT_EQ(io.shown.size(), 3u) << "no question for the empty name";
  // The exact text, with its CRLF line breaks, is pinned as well as the builder's result.
  EXPECT_EQ(io.shown[0].text, UnlistedOpeningQuestion("XD9"));
  EXPECT_EQ(io.shown[0].text,
            "建具ﾘｽﾄに登録されていないXD9が配置されています。抹消していいですか？\r\n\r\n"
            "抹消しない場合、建具開口で登録してから、再度、複合部材の作業をはじめてください。");
  EXPECT_EQ(io.shown[2].text, UnlistedOpeningQuestion("0.9*abc")) << "a pair that is no number is asked about";
  // No keeps the opening with a placeholder fitting of 10000 square.
  ASSERT_EQ(m.PlanFittings.size(), 3u);
  const CpxFitting& ph = m.PlanFittings[2];
  EXPECT_EQ(ph.Name, "YD8");
  // The shape is set as the number 1 while both size texts stay empty; the corners sit at ±5000.
  EXPECT_EQ(ph.Shape, 1);
  EXPECT_FLOAT_EQ(ph.X[0], -5000);
  EXPECT_FLOAT_EQ(ph.Y[1], 5000);
  EXPECT_FLOAT_EQ(ph.HalfWidth, 5000);
  EXPECT_TRUE(ph.SizeText[0].empty());
  // The next run asks nothing, also after the outline preparation: every
  // name is listed now.
  PrepareTategRecords(m.PlanFittings);
  EXPECT_FLOAT_EQ(m.PlanFittings[2].MaxX, 5000);
  io.shown.clear();
  CheckUnlistedOpenings(m);
  EXPECT_TRUE(io.shown.empty());
}


// Rooms referring to openings: a room's references and its wall faces on
// the plan objects (the object's index in the face's float word).
struct RoomOpenings : OpeningsCheck {
  // Both F() and Cur() then refer to floor 2, which is the floor the helpers read.
  void SetUp() override {
    OpeningsCheck::SetUp();
    m.CurFloor = 2;
  }
  PlanFloor& F() { return m.Cur(); }
  // The opening index of every room reference on floor 2, in stored order.
  std::vector<int32_t> OpeningsOf() const {
    std::vector<int32_t> out;
    for (const CpxRoomOpening& o : ReadRoomList<CpxRoomOpening>(m.Floor(2), kFiniRoomOpenings)) out.push_back(o.Opening);
    return out;
  }
  std::vector<CpxRoom> Rooms() const { return ReadRoomList<CpxRoom>(m.Floor(2), kFiniRooms); }
};

// A room reference that sets only the opening it points to.
CpxRoomOpening Ref(int32_t opening) {
  CpxRoomOpening o;
  o.Opening = opening;
  return o;
}

TEST_F(RoomOpenings, DroppingAnOpeningRenumbersTheLaterReferences) {
  F().FixAll.resize(5);
  std::vector<CpxRoom> rooms(2);
  // Each room's Openings is a [First, End) range into the reference list: room 0 has refs 0–2 and
  // room 1 has refs 3–5.
  rooms[0].Openings = {0, 3};
  rooms[1].Openings = {3, 6};
  WriteRoomList(F(), kFiniRooms, rooms);
  WriteRoomList(F(), kFiniRoomOpenings, std::vector<CpxRoomOpening>{Ref(0), Ref(3), Ref(4), Ref(1), Ref(2), Ref(3)});
  // Both references to opening 3 go, and the reference to 4 becomes 3. The list {0,3,4,1,2,3}
  // becomes {0,3,1,2}, so room 0 ends at 2 and room 1 spans 2–4.
  DropOpeningFromRooms(F(), 3);
  EXPECT_EQ(OpeningsOf(), (std::vector<int32_t>{0, 3, 1, 2}));
  EXPECT_EQ(Rooms()[0].Openings.End, 2);
  EXPECT_EQ(Rooms()[1].Openings.First, 2);
  EXPECT_EQ(Rooms()[1].Openings.End, 4);
}

// The wall (0, -0.2)–(5, 0) hosts a door 0.9 wide at x 2; the room's face
// runs along the wall's top edge.
TEST_F(RoomOpenings, ANewOpeningIsLinkedOnceToEachRoomWhoseFaceItPierces) {
  // Appends the points to the floor's shared outline vertex list and adds a plan object covering
  // them as [OutlineFirst, OutlineEnd).
  auto addObject = [&](std::vector<std::pair<float, float>> pts) {
    CpxPlanObject o;
    o.OutlineFirst = static_cast<int32_t>(F().OutlineVertices.size());
    for (auto [x, y] : pts) {
      CpxOutlineVertex v;
      v.X = x, v.Y = y;
      F().OutlineVertices.push_back(v);
    }
    o.OutlineEnd = static_cast<int32_t>(F().OutlineVertices.size());
    F().PlanObjects.push_back(o);
  };
  addObject({{0, -0.2f}, {5, -0.2f}, {5, 0}, {0, 0}});  // the wall
  addObject({{0, 0}, {5, 0}});                           // a wall of no thickness
  // Fitting 0 is renamed so that opening D1 finds it; its MinX of -0.45 puts the corners at 2 ±
  // 0.45, which is 1.55 and 2.45.
  m.PlanFittings[0].Name = "D1";
  m.PlanFittings[0].MinX = -0.45f;
  // A room face along x1 to x2, with its host object's index written into Offset as a float.
  auto face = [](float x1, float x2, int32_t object) {
    CpxRoomLine l;
    l.X1 = x1, l.X2 = x2;
    l.Offset = static_cast<float>(object);
    return l;
  };
  struct Case {
    const char* what;
    std::vector<CpxRoomLine> faces;
    int32_t host;
    float x;  // the opening's position along the wall
    // refs is the expected number of added references; xs and ys are the expected corners of that
    // reference.
    size_t refs;
    std::array<float, 4> xs, ys;
  };
  // The corners come in face order: the two on the face at y 0, then the far edge at y -0.2. A
  // reversed face swaps x; a face of object 7 or 3 does not match host 0.
  const Case cases[] = {
      {"one face", {face(0, 5, 0)}, 0, 2, 1, {1.55f, 2.45f, 2.45f, 1.55f}, {0, 0, -0.2f, -0.2f}},
      {"a recess: the first face only", {face(0, 1, 7), face(0, 5, 0), face(0, 5, 0)}, 0, 2, 1,
       {1.55f, 2.45f, 2.45f, 1.55f}, {0, 0, -0.2f, -0.2f}},
      {"reversed face: corner 0 nearer its start", {face(5, 0, 0)}, 0, 2, 1, {2.45f, 1.55f, 1.55f, 2.45f},
       {0, 0, -0.2f, -0.2f}},
      {"a face of another wall", {face(0, 5, 3)}, 0, 2, 0, {}, {}},
      {"past the face's end", {face(0, 5, 0)}, 0, 7, 0, {}, {}},
      {"no far edge: the corners stay", {face(0, 5, 1)}, 1, 2, 1, {1.55f, 2.45f, 2.45f, 1.55f}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Room 0 already refers to opening 0; the new opening is 1.
    F().FixAll.assign(2, FixAllRec{});
    // Each case rebuilds the floor: opening 1 is D1, hosted by object c.host at position c.x.
    F().FixAll[1].FixName = "D1";
    F().FixAll[1].FixLink = c.host;
    F().FixAll[1].FixA = c.x;
    F().FixAll[1].FixB = -0.1f;
    std::vector<CpxRoom> rooms(1);
    rooms[0].Openings = {0, 1};
    // The room's wall-line range covers every face of the case.
    rooms[0].WallLines = {0, static_cast<int32_t>(c.faces.size())};
    WriteRoomList(F(), kFiniRooms, rooms);
    WriteRoomList(F(), kFiniRoomOpenings, std::vector<CpxRoomOpening>{Ref(0)});
    WriteRoomList(F(), kFiniRoomWallLines, c.faces);

    // The call returns the number of references it added.
    EXPECT_EQ(LinkOpeningToRoomFaces(m, 1), static_cast<int32_t>(c.refs)) << c.what;
    const auto refs = ReadRoomList<CpxRoomOpening>(F(), kFiniRoomOpenings);
    ASSERT_EQ(refs.size(), 1 + c.refs) << c.what;
    EXPECT_EQ(refs[0].Opening, 0) << c.what << ": the room's references stay";
    // New references go inside room 0's range, so its End grows with the list.
    EXPECT_EQ(Rooms()[0].Openings.End, static_cast<int32_t>(refs.size())) << c.what;
    if (c.refs == 0) continue;
    EXPECT_EQ(refs[1].Opening, 1);
    // Line holds the index of the host object.
    EXPECT_EQ(refs[1].Line, c.host);
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(refs[1].X[k], c.xs[k], 1e-4) << c.what << " corner " << k;
      EXPECT_NEAR(refs[1].Y[k], c.ys[k], 1e-4) << c.what << " corner " << k;
    }
  }
}

}  // namespace
}  // namespace vorb
