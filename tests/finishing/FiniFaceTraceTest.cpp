// Rooms traced along member faces: the face a click picks, the walk round
// the room, the room found or made, the lines started at a corner, the
// unfolded elevation; and the two member probes.
#include <gtest/gtest.h>

#include <numeric>

#include "finishing/FiniFaceTrace.h"
#include "finishing/FiniFixture.h"
#include "finishing/FiniMemberProbes.h"

namespace vorb::test {
namespace {

constexpr std::array<int32_t, 5> kColumnsGirders{1, 2, 9, 9, 9};
constexpr std::array<int32_t, 5> kWallsToo{1, 2, 9, 9, 5};

float Length(const CpxRoomLine& l) { return std::hypot(l.X2 - l.X1, l.Y2 - l.Y1); }
float Total(const std::vector<CpxRoomLine>& faces) {
  return std::accumulate(faces.begin(), faces.end(), 0.0f, [](float s, const CpxRoomLine& l) { return s + Length(l); });
}

// The 5.00 × 4.00 m room with a 0.4 m column in its lower-left corner: the
// bottom and left walls carry a vertex where the column's faces meet them.
struct CornerColumnFloor : FiniFloor {
  int32_t column = 0;
  CornerColumnFloor() {
    const float t = 0.2f, W = 5, H = 4, c = 0.4f;
    bottom = AddMember(F(), 5, "W1", {{-t, -t}, {W + t, -t}, {W + t, 0}, {W, 0}, {c, 0}, {0, 0}, {-t, 0}});
    left = AddMember(F(), 5, "W1", {{-t, 0}, {0, 0}, {0, c}, {0, H}, {-t, H}});
    right = AddMember(F(), 5, "W1", {{W, 0}, {W + t, 0}, {W + t, H}, {W, H}});
    top = AddMember(F(), 5, "W1", {{-t, H}, {0, H}, {W, H}, {W + t, H}, {W + t, H + t}, {-t, H + t}});
    column = AddMember(F(), 1, "C1", {{0, 0}, {c, 0}, {c, c}, {0, c}});
  }
};

TEST(FiniFaceTrace, PickTakesTheNearestFaceOfTheFilteredKinds) {
  struct Case {
    const char* what;
    std::array<int32_t, 5> filters;
    float x, y;
    int32_t object, edge;  // -1: the column; 9999: the pick kept
  };
  const Case cases[] = {
      // Probing left from beside the column meets its right face first; the
      // walls are not picked without their filter.
      {"column face", kColumnsGirders, 1.0f, 0.2f, -1, 1},
      {"walls filtered in", kWallsToo, 1.0f, 0.1f, 1000, 3},
      {"no column or girder on a probe", kColumnsGirders, 3.0f, 2.0f, kPlanNone, kPlanNone},
  };
  for (const Case& c : cases) {
    CornerColumnFloor fl;
    FaceTraceState st;
    PickMemberNear(fl.F(), c.filters, c.x, c.y, st);
    const int32_t object = c.object == -1 ? fl.column : c.object == 1000 ? fl.bottom : c.object;
    EXPECT_EQ(st.PickedObject, object) << c.what;
    EXPECT_EQ(st.PickedEdge, c.edge) << c.what;
  }
  // A click that meets nothing keeps the last pick.
  CornerColumnFloor fl;
  FaceTraceState st;
  PickMemberNear(fl.F(), kColumnsGirders, 1.0f, 0.2f, st);
  PickMemberNear(fl.F(), kColumnsGirders, 3.0f, 2.0f, st);
  EXPECT_EQ(st.PickedObject, fl.column);
}

TEST(FiniFaceTrace, WalkRoundTheRoomMakesANewRoomOnceAndFindsItAfter) {
  struct Case {
    const char* what;
    bool cornerColumn;
    std::string rightName;
    size_t faces;
    int32_t rightKind;
  };
  const Case cases[] = {
      {"four walls", false, "W1", 4, 5},
      {"secondary wall on the right", false, "SW1", 4, kFaceAgainstSecondaryWall},
      {"secondary wall, small letters", false, "sw2", 4, kFaceAgainstSecondaryWall},
      {"column in a corner", true, "W1", 6, 5},
  };
  const auto check = [](const Case& c, FiniFloor* fl) {
    fl->F().PlanObjects[static_cast<size_t>(fl->right)].Name = c.rightName;
    FaceTraceState st;
    PickMemberNear(fl->F(), c.cornerColumn ? kColumnsGirders : kWallsToo, 1.0f, c.cornerColumn ? 0.2f : 0.1f, st);
    const FaceTraceResult made = BuildMemberFaces(fl->m, st);
    ASSERT_EQ(made.Room, 0) << c.what;
    EXPECT_TRUE(made.Created) << c.what;
    ASSERT_EQ(st.Faces.size(), c.faces) << c.what;
    EXPECT_NEAR(Total(st.Faces), 18.0f, 1e-4f) << c.what;
    // The faces run on one from the other round the room.
    for (size_t k = 0; k < st.Faces.size(); ++k) {
      const CpxRoomLine &a = st.Faces[k], &b = st.Faces[(k + 1) % st.Faces.size()];
      EXPECT_TRUE(Same({a.X2, a.Y2}, {b.X1, b.Y1})) << c.what << " face " << k;
    }
    for (const CpxRoomLine& f : st.Faces) {
      const int32_t kind = f.Back == fl->right ? c.rightKind : f.Back == fl->top || f.Back == fl->left || f.Back == fl->bottom ? 5 : 1;
      EXPECT_EQ(f.Kind, kind) << c.what << " face of member " << f.Back;
    }
    // The room's lines begin at the wall face nearest the upper left.
    const CpxRoom r = fl->Rooms().at(0);
    EXPECT_EQ(r.Name, "No.1_") << c.what;
    ASSERT_EQ(r.Lines.End - r.Lines.First, static_cast<int32_t>(c.faces)) << c.what;
    const CpxRoomLine first = fl->Lines()[static_cast<size_t>(r.Lines.First)];
    EXPECT_TRUE(Same({first.X1, first.Y1}, {0, 4})) << c.what;
    EXPECT_EQ(first.Back, fl->top) << c.what;

    // The same click again finds the room and adds nothing.
    const FaceTraceResult again = BuildMemberFaces(fl->m, st);
    EXPECT_EQ(again.Room, 0) << c.what;
    EXPECT_FALSE(again.Created) << c.what;
    EXPECT_EQ(fl->Rooms().size(), 1u) << c.what;
  };
  for (const Case& c : cases) {
    if (c.cornerColumn) {
      CornerColumnFloor fl;
      check(c, &fl);
    } else {
      FiniFloor fl;
      fl.FourWalls();
      check(c, &fl);
    }
  }
}

TEST(FiniFaceTrace, NewRoomWithoutWallFacesStartsAtItsFirstFace) {
  // A room walled by four columns of kind 1 sharing their corners.
  FiniFloor fl;
  AddMember(fl.F(), 1, "C1", {{0, -1}, {4, -1}, {4, 0}, {0, 0}});
  AddMember(fl.F(), 1, "C1", {{4, -1}, {5, -1}, {5, 3}, {4, 3}, {4, 0}});
  AddMember(fl.F(), 1, "C1", {{4, 3}, {5, 3}, {5, 4}, {0, 4}, {0, 3}});
  AddMember(fl.F(), 1, "C1", {{-1, 0}, {0, 0}, {0, 3}, {-1, 3}});
  FaceTraceState st;
  PickMemberNear(fl.F(), kColumnsGirders, 2.0f, 0.5f, st);
  const FaceTraceResult made = BuildMemberFaces(fl.m, st);
  ASSERT_TRUE(made.Created);
  const auto lines = fl.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(Same({lines[0].X1, lines[0].Y1}, {st.Faces[0].X1, st.Faces[0].Y1}));
  EXPECT_TRUE(Same({lines[0].X1, lines[0].Y1}, {4, 0}));
}

TEST(FiniFaceTrace, ARegisteredRoomIsSelected) {
  // Rooms made by pointing into the space hold their lines by start points
  // only: the trace still finds the last room that has its first face.
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  std::vector<CpxRoom> rooms = fl.Rooms();
  rooms.push_back(rooms[0]);
  WriteRoomList(fl.F(), kFiniRooms, rooms);
  FaceTraceState again;
  PickMemberNear(fl.F(), kWallsToo, 1.0f, 0.1f, again);
  const FaceTraceResult found = BuildMemberFaces(fl.m, again);
  EXPECT_EQ(found.Room, 1);
  EXPECT_FALSE(found.Created);
  EXPECT_EQ(fl.Rooms().size(), 2u);
}

TEST(FiniFaceTrace, RotationStartsAtTheLowerLeftAndKeepsTheOrder) {
  FiniFloor fl;
  fl.FourWalls();
  FaceTraceState st;
  PickMemberNear(fl.F(), kWallsToo, 1.0f, 0.1f, st);
  ASSERT_TRUE(BuildMemberFaces(fl.m, st).Created);
  RotateRoomLinesToCorner(fl.F(), 0, st);
  const Pts expected{{0, 0}, {0, 4}, {5, 4}, {5, 0}};
  const Pts got = fl.Outline(0);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_TRUE(Same(got[k], expected[k])) << k;
}

TEST(FiniFaceTrace, ElevationUnfoldsTheFacesAtTheStoreyHeight) {
  struct Case {
    const char* what;
    bool traced;              // made by the face trace, else by pointing into the space
    std::vector<float> joints;  // points on the bottom wall's face
    std::string rightName;
    size_t blocks;
  };
  const Case cases[] = {
      {"traced rectangle", true, {}, "W1", 4},
      {"pointed rectangle, bottom split twice", false, {1.5f, 3.0f}, "W1", 4},
      {"secondary wall on the right", true, {}, "SW1", 4},
  };
  for (const Case& c : cases) {
    FiniFloor fl;
    fl.FourWalls(c.joints);
    fl.F().PlanObjects[static_cast<size_t>(fl.right)].Name = c.rightName;
    FaceTraceState st;
    if (c.traced) {
      PickMemberNear(fl.F(), kWallsToo, 1.0f, 0.1f, st);
      ASSERT_TRUE(BuildMemberFaces(fl.m, st).Created) << c.what;
    } else {
      ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0) << c.what;
    }
    const RoomElevation e = ShowAllRoomsInputStatus(fl.F(), 0, 3.0f, 600, 300, st);
    ASSERT_EQ(e.Blocks.size(), c.blocks) << c.what;
    EXPECT_NEAR(e.Length, 18.0f, 1e-4f) << c.what;
    EXPECT_EQ(e.Height, 3.0f) << c.what;
    float s = 0;
    for (const ElevationBlock& b : e.Blocks) {
      EXPECT_FLOAT_EQ(b.Points[0].x, s) << c.what;
      EXPECT_FLOAT_EQ(b.Points[1].y, -3.0f) << c.what;
      s = b.Points[2].x;
      const bool sw = b.Object == fl.right && c.rightName == "SW1";
      EXPECT_EQ(b.Kind, sw ? kFaceAgainstSecondaryWall : 5) << c.what;
      EXPECT_EQ(b.Colour, sw ? 0xC8DCB8u : 0xFAFAFAu) << c.what;
    }
    // The faces fit the box less 60 pixels, centred.
    EXPECT_FLOAT_EQ(e.Scale, std::min(540.0f / 18000, 240.0f / 3000)) << c.what;
    EXPECT_EQ(e.OriginX, 300 - static_cast<int32_t>(std::lround(9.0 * e.Scale * 1000))) << c.what;
    EXPECT_EQ(e.OriginY, 150 - static_cast<int32_t>(std::lround(1.5 * e.Scale * 1000))) << c.what;
  }
  // No such room: nothing to show.
  FiniFloor empty;
  FaceTraceState st;
  EXPECT_TRUE(ShowAllRoomsInputStatus(empty.F(), 0, 3.0f, 600, 300, st).Blocks.empty());
}

TEST(FiniMemberProbes, RoomsAroundAMemberCentre) {
  // The room (0, 0)–(5, 4) with its four wall faces.
  FiniFloor fl;
  std::vector<CpxRoomLine> faces;
  for (auto [x, y] : Pts{{0, 0}, {5, 0}, {5, 4}, {0, 4}}) {
    CpxRoomLine l;
    l.X1 = x, l.Y1 = y;
    faces.push_back(l);
  }
  WriteRoomList(fl.F(), kFiniRoomWallLines, faces);
  std::vector<CpxRoom> rooms(1);
  rooms[0].WallLines = {0, 4};
  WriteRoomList(fl.F(), kFiniRooms, rooms);
  struct Case {
    const char* what;
    float x, y;
    std::vector<int32_t> listed, expected;
  };
  const Case cases[] = {
      {"inside", 1.0f, 1.0f, {}, {0}},
      {"on a corner", 0.0f, 0.0f, {}, {}},
      {"outside", 7.0f, 1.0f, {}, {}},
      {"listed already", 1.0f, 1.0f, {0}, {0}},
  };
  for (const Case& c : cases) {
    PlanFloor f = fl.F();
    const int32_t member = AddColumn(f, c.x, c.y, 0.2f, 0.2f);
    f.PlanObjects[static_cast<size_t>(member)].LabelX = c.x;
    f.PlanObjects[static_cast<size_t>(member)].LabelY = c.y;
    std::vector<int32_t> rooms = c.listed;
    FindRoomsAtMemberPoint(f, member, rooms);
    EXPECT_EQ(rooms, c.expected) << c.what;
  }
}

TEST(FiniMemberProbes, LengthAcrossAMemberGoesToTheMarkedSectionParts) {
  // A wall 0.15 thick whose reference line runs from (0, 0) to (0, 4): the
  // line crosses its outline at both ends.
  struct Case {
    const char* what;
    std::string name;
    bool probed;
    float length;
  };
  const Case cases[] = {
      {"named with =", "W=1", true, 4.0f},
      {"plain name", "W1", false, 0},
  };
  for (const Case& c : cases) {
    FiniFloor fl;
    PlanFloor& f = fl.F();
    for (auto [x, y] : Pts{{0, 0}, {0, 4}}) {
      CpxPoint p;
      p.X = x, p.Y = y;
      f.Points.push_back(p);
    }
    CpxNode n;
    n.Line = 7;
    n.StartPoint = 0;
    n.EndPoint = 1;
    f.Nodes.push_back(n);
    const int32_t wall = AddMember(f, 5, c.name, {{0.075f, 0}, {0.075f, 4}, {-0.075f, 4}, {-0.075f, 0}});
    f.PlanObjects[static_cast<size_t>(wall)].Source = 7;
    f.PlanObjects[static_cast<size_t>(wall)].RunCount = 1;
    PlanSection sec;
    sec.Floors.resize(3);
    SectionFloor& sf = sec.Floor(2);
    for (int32_t colour : {0x00FFFF, 0xFFFFFF, 0x00FFFF}) {
      CpxPlanObject part;
      part.Spare48 = colour;
      part.OutlineFirst = static_cast<int32_t>(sf.Vertices.size());
      for (int k = 0; k < 2; ++k) {
        CpxOutlineVertex v;
        v.X = 9;
        sf.Vertices.push_back(v);
      }
      part.OutlineEnd = static_cast<int32_t>(sf.Vertices.size());
      sf.Parts.push_back(part);
    }
    EXPECT_EQ(ProbeMemberFaceOffset(fl.m, sec, wall), c.probed) << c.what;
    // Counted across the marked parts: the first two at 0, then the width;
    // the part of another colour untouched.
    const std::vector<float> expected = c.probed ? std::vector<float>{0, 0, 9, 9, c.length, c.length}
                                                 : std::vector<float>{9, 9, 9, 9, 9, 9};
    ASSERT_EQ(sf.Vertices.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(sf.Vertices[k].X, expected[k], 1e-5f) << c.what << k;
  }
}

}  // namespace
}  // namespace vorb::test
