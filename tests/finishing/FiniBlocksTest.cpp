// The floor pieces of a room and its division into blocks: the pieces a
// new room gets, the edit points and pieces under the pointer, auxiliary
// lines and their refusal, the blocks of a check and their commit.
#include <gtest/gtest.h>

#include "finishing/FiniBlocks.h"
#include "finishing/FiniFixture.h"
#include "finishing/FiniFloorFormula.h"
#include "finishing/FiniRoomView.h"

namespace vorb::test {
namespace {

// The wall thickness of the two extra walls in the rebuild test: one runs from x = 5 + t, the
// other lies from y = -t up to y = 0.
constexpr float t = 0.2f;

// Reread from floor 2's stored list on every call, so a count taken after each rebuild shows what
// was actually written.
std::vector<CpxRoomFaceSeg> Pieces(const FiniFloor& fl) {
  return ReadRoomList<CpxRoomFaceSeg>(fl.m.Floor(2), kFiniRoomPieces);
}

Pts Starts(const std::vector<CpxRoomFaceSeg>& pieces) {
  Pts out;
  for (const CpxRoomFaceSeg& p : pieces) out.push_back({p.X1, p.Y1});
  return out;
}

// True when b equals a rotated by some shift, so the ring may begin at any vertex but must run in
// the same direction; e.g. a = {P, Q, R} and b = {Q, R, P} match at shift 1. Two empty rings give
// false, since the shift loop never runs.
bool SameRing(const Pts& a, const Pts& b) {
  if (a.size() != b.size()) return false;
  for (size_t shift = 0; shift < a.size(); ++shift) {
    bool same = true;
    // The && same in the condition stops this shift at its first unequal vertex.
    for (size_t k = 0; k < a.size() && same; ++k) same = Same(a[(k + shift) % a.size()], b[k]);
    if (same) return true;
  }
  return false;
}

// The second case's bottom joints at 2.0 and 3.5 split the bottom wall into three collinear faces,
// yet the expected ring still has four starts because those faces merge into one piece.
TEST(FiniBlocks, TheFloorPiecesOfANewRoom) {
  struct Case {
    const char* what;
    std::vector<float> bottomJoints;
    Pts ring;
  };
  const Case cases[] = {
      {"four walls", {}, {{0, 0}, {0, 4}, {5, 4}, {5, 0}}},
      {"collinear faces meeting end to end give one piece", {2.0f, 3.5f}, {{0, 0}, {0, 4}, {5, 4}, {5, 0}}},
  };
  for (const Case& c : cases) {
    FiniFloor fl;
    fl.FourWalls(c.bottomJoints);
    // (2.5, 1.0) is a point inside the 5 × 4 room; 0 is the index of the room made.
    ASSERT_EQ(fl.MakeRoom(2.5f, 1.0f), 0) << c.what;
    BuildRoomFaceSegments(fl.F(), fl.engine.Work(), 0);
    const auto pieces = Pieces(fl);
    EXPECT_TRUE(SameRing(Starts(pieces), c.ring)) << c.what << ": " << ::testing::PrintToString(Starts(pieces));
    // Before any division every piece is in room 0, block 0, with Last 1; an auxiliary line's
    // piece gets -1 instead, as the L-room test checks.
    for (const CpxRoomFaceSeg& p : pieces) {
      EXPECT_EQ(p.Room, 0) << c.what;
      EXPECT_EQ(p.Third, 0) << c.what;
      EXPECT_EQ(p.Last, 1.0f) << c.what;
    }
    // The room's [First, End) range must cover exactly the pieces just written.
    const CpxRoom r = fl.Rooms()[0];
    EXPECT_EQ(r.Pieces.First, 0);
    EXPECT_EQ(r.Pieces.End, static_cast<int32_t>(pieces.size()));
  }
}

// Three builds must leave the same count as one: the room's old pieces are replaced, not appended.
// The walls east of x = 5 only add more members on the floor.
TEST(FiniBlocks, RebuildingPiecesReplacesTheRoomsOwnAndKeepsTheOthers) {
  FiniFloor fl;
  fl.FourWalls();
  AddMember(fl.F(), 5, "W1", {{5 + t, 0}, {8, 0}, {8, 4}, {5 + t, 4}});
  AddMember(fl.F(), 5, "W1", {{5, -t}, {8, -t}, {8, 0}, {5, 0}});
  ASSERT_EQ(fl.MakeRoom(2.5f, 1.0f), 0);
  BuildRoomFaceSegments(fl.F(), fl.engine.Work(), 0);
  const size_t once = Pieces(fl).size();
  BuildRoomFaceSegments(fl.F(), fl.engine.Work(), 0);
  BuildRoomFaceSegments(fl.F(), fl.engine.Work(), 0);
  EXPECT_EQ(Pieces(fl).size(), once);
  EXPECT_EQ(fl.Rooms()[0].Pieces.End, static_cast<int32_t>(once));
}

// Makes room 0 from a click at (1, 1), builds its pieces and loads them as edit points into edits;
// aux collects the auxiliary lines and blocks the output of a check.
struct LRoom : FiniFloor {
  std::vector<FiniWorkSeg> edits, aux, blocks;
  // The L-shaped room, or with `u` the U-shaped one.
  explicit LRoom(bool u = false) {
    if (u)
      UWallsOn(F());
    else
      LWallsOn(F());
    EXPECT_EQ(MakeRoom(1.0f, 1.0f), 0);
    BuildRoomFaceSegments(F(), engine.Work(), 0);
    LoadRoomPieceEdits(F(), 0, edits);
  }
  // Returns kPlanNone when no point is near enough; the pointer test shows a hit at 0.099 off but
  // not at 0.1.
  int32_t PointAt(float x, float y) const { return EditPointAt(edits, x, y); }
  // The piece that (x, y) lies on.
  int32_t PieceThrough(float x, float y) const { return EditPieceAt(edits, x, y, 0.01f, 9999, 9999); }
  // Tags the start point and marks the target piece, then asks for the line; both lookups must
  // find something. The refusal test shows every Tag and Mark back at 0 afterwards.
  bool Line(float x0, float y0, float x1, float y1) {
    edits[static_cast<size_t>(PointAt(x0, y0))].Tag = 1;
    edits[static_cast<size_t>(PieceThrough(x1, y1))].Mark = 1;
    return AddAuxiliaryLine(edits, aux);
  }
};

TEST(FiniBlocks, OneAuxiliaryLineDividesAnLRoomIntoTwoBlocks) {
  LRoom r;
  ASSERT_EQ(r.edits.size(), 6u);
  // The line from the inner corner (3, 3) aimed at the bottom piece ends at (3, 0), straight below
  // the corner.
  ASSERT_TRUE(r.Line(3, 3, 1.5f, 0));
  ASSERT_EQ(r.aux.size(), 1u);
  EXPECT_TRUE(Same({r.aux[0].X2, r.aux[0].Y2}, {3, 0}));
  CheckRoomFaceEdit(r.engine.Work(), 0, r.edits, r.aux, r.blocks);
  CommitRoomFaceEdit(r.F(), 0, r.blocks);
  const auto pieces = Pieces(r);
  std::vector<std::vector<CpxRoomFaceSeg>> blocks(2);
  for (const CpxRoomFaceSeg& p : pieces) {
    ASSERT_TRUE(p.Third == 0 || p.Third == 1) << p.Third;
    blocks[static_cast<size_t>(p.Third)].push_back(p);
  }
  const Pts rings[2] = {Starts(blocks[0]), Starts(blocks[1])};
  // Block numbering isn't fixed, so lowFirst finds which group holds the five-vertex block, and
  // the four-vertex one is checked in the other group.
  const bool lowFirst = SameRing(rings[0], {{0, 0}, {0, 6}, {3, 6}, {3, 3}, {3, 0}});
  EXPECT_TRUE(lowFirst || SameRing(rings[1], {{0, 0}, {0, 6}, {3, 6}, {3, 3}, {3, 0}}));
  EXPECT_TRUE(SameRing(rings[lowFirst ? 1 : 0], {{3, 0}, {3, 3}, {6, 3}, {6, 0}}));
  for (const auto& b : blocks) {
    // Listed from the vertex nearest (-200, 200); the auxiliary line in
    // each block once, as edge kind -1.
    float best = 1e9f;
    // The distance from (-200, 200) in plan units.
    for (const CpxRoomFaceSeg& p : b) best = std::min(best, std::hypot(p.X1 + 200, p.Y1 - 200));
    EXPECT_FLOAT_EQ(std::hypot(b.front().X1 + 200, b.front().Y1 - 200), best);
    EXPECT_EQ(std::count_if(b.begin(), b.end(), [](const CpxRoomFaceSeg& p) { return p.Last == -1.0f; }), 1);
  }
  const CpxRoom room = r.Rooms()[0];
  EXPECT_EQ(room.Pieces.End - room.Pieces.First, static_cast<int32_t>(pieces.size()));
}

TEST(FiniBlocks, EachBlockHasItsOwnFloorLine) {
  struct Aux {
    float x0, y0, x1, y1;
  };
  struct Case {
    const char* what;
    bool u;  // the U-shaped room (45 ㎡), else the L-shaped one (27 ㎡)
    std::vector<Aux> lines;
    std::vector<std::string> floor;
  };
  // Worked case: the L cut from (3, 3) down to (3, 0) gives A = 3 × 6 = 18 and B = 3 × 3 = 9,
  // totalling 27. A block of more than four edges is written by its outline area.
  const Case cases[] = {
      {"undivided: the outline's area", false, {}, {"1011\\[床]↓\\㎡\\=27.00", "1011\\+A\\27.00\\27.00\\_"}},
      {"cut down from the inner corner", false,
       {{3, 3, 1.5f, 0}},
       {"1011\\[床]↓\\㎡\\=27.00", "1011\\+A\\3.00x6.00\\18.00\\_", "1011\\+B\\3.00x3.00\\9.00\\_"}},
      {"cut across to the left", false,
       {{3, 3, 0, 1.5f}},
       {"1011\\[床]↓\\㎡\\=27.00", "1011\\+A\\3.00x3.00\\9.00\\_", "1011\\+B\\6.00x3.00\\18.00\\_"}},
      // A block of more than four edges is written by its outline area.
      {"a U cut below one arm leaves an L block of six edges", true,
       {{3, 3, 1.5f, 0}},
       {"1011\\[床]↓\\㎡\\=45.00", "1011\\+A\\3.00x6.00\\18.00\\_", "1011\\+B\\27.00\\27.00\\_"}},
      {"a U cut across at the notch: the collinear edges merge", true,
       {{3, 3, 0, 1.5f}},
       {"1011\\[床]↓\\㎡\\=45.00", "1011\\+A\\3.00x3.00\\9.00\\_", "1011\\+B\\36.00\\36.00\\_"}},
      {"two cuts below both arms of a U give three rectangles", true,
       {{3, 3, 1.5f, 0}, {6, 3, 7.5f, 0}},
       {"1011\\[床]↓\\㎡\\=45.00", "1011\\+A\\3.00x6.00\\18.00\\_", "1011\\+B\\3.00x3.00\\9.00\\_",
        "1011\\+C\\3.00x6.00\\18.00\\_"}},
  };
  for (const Case& c : cases) {
    LRoom r(c.u);
    ASSERT_EQ(r.edits.size(), c.u ? 8u : 6u) << c.what;
    for (const Aux& a : c.lines) ASSERT_TRUE(r.Line(a.x0, a.y0, a.x1, a.y1)) << c.what;
    // An undivided room is neither checked nor committed, so it keeps its single block.
    if (!c.lines.empty()) {
      CheckRoomFaceEdit(r.engine.Work(), 0, r.edits, r.aux, r.blocks);
      CommitRoomFaceEdit(r.F(), 0, r.blocks);
    }
    FiniWork& w = r.engine.Work();
    // Cleared so that only this call's lines are compared.
    w.FormulaLines.clear();
    EXPECT_NEAR(MakeFloorFormula(r.m, w, 0, 0.5f), c.u ? 45.0f : 27.0f, 0.001f) << c.what;
    EXPECT_EQ(w.FormulaLines, c.floor) << c.what;
  }
}

// Called with 3, 3, EditPieceAt skips the pieces touching (3, 3): the piece through (4.5, 3) ends
// at that corner and is refused, while the bottom piece through (1.5, 0) is found.
TEST(FiniBlocks, EditPointsAndPiecesUnderThePointer) {
  LRoom r;
  const int32_t corner = r.PointAt(3, 3);
  ASSERT_NE(corner, kPlanNone);
  EXPECT_EQ(r.PointAt(3.099f, 3), corner);
  EXPECT_EQ(r.PointAt(3.1f, 3), kPlanNone);
  // The pieces touching the first point cannot be the second.
  const int32_t touching = r.PieceThrough(4.5f, 3);
  ASSERT_NE(touching, kPlanNone);
  EXPECT_EQ(EditPieceAt(r.edits, 4.5f, 3, 0.01f, 3, 3), kPlanNone);
  EXPECT_NE(EditPieceAt(r.edits, 1.5f, 0, 0.01f, 3, 3), kPlanNone);
}

// The first line runs from (3, 3) across to (0, 3); the third would cross it, so only two lines
// stay and a single message is shown.
TEST(FiniBlocks, ACrossingAuxiliaryLineIsRefused) {
  LRoom r;
  ASSERT_TRUE(r.Line(3, 3, 0, 1.5f));
  // From the same point again: allowed.
  EXPECT_TRUE(r.Line(3, 3, 1.5f, 0));
  // From (0, 0) to the start of the piece (3, 6)–(3, 3), its foot being
  // off the piece: across the first line, refused with the message.
  EXPECT_FALSE(r.Line(0, 0, 3, 4.5f));
  EXPECT_EQ(r.aux.size(), 2u);
  EXPECT_EQ(r.io.Texts(), std::vector<std::string>{kAuxLinesCross});
  for (const FiniWorkSeg& e : r.edits) EXPECT_EQ(e.Tag + e.Mark, 0);
}

// The loop treats the first four plan objects as the rectangle's walls and moves every later
// vertex 10 down, so room 1 is clicked at (1, -9) instead of (1, 1).
TEST(FiniBlocks, RoomsReadyForTheirFormulasAreHidden) {
  FiniFloor fl;
  fl.FourWalls();
  LWallsOn(fl.F());  // the L beside it, shifted below
  for (size_t k = 4; k < fl.F().PlanObjects.size(); ++k) {
    CpxPlanObject& o = fl.F().PlanObjects[k];
    for (int32_t v = o.OutlineFirst; v < o.OutlineEnd; ++v) fl.F().OutlineVertices[static_cast<size_t>(v)].Y -= 10;
  }
  ASSERT_EQ(fl.MakeRoom(2.5f, 1.0f), 0);
  ASSERT_EQ(fl.MakeRoom(1.0f, -9.0f), 1);
  BuildRoomFaceSegments(fl.F(), fl.engine.Work(), 0);
  BuildRoomFaceSegments(fl.F(), fl.engine.Work(), 1);
  HideFormulaReadyRooms(fl.F(), fl.engine.Work());
  const auto rooms = fl.Rooms();
  EXPECT_EQ(rooms[0].Mark, -1) << "a rectangle needs no division";
  EXPECT_EQ(rooms[1].Mark, 0) << "the six-edge L does";
  // A room hidden with Mark -1 is not found by BlockRoomAt, while the L still is.
  EXPECT_EQ(BlockRoomAt(fl.F(), 2.5f, 1.0f), kPlanNone);
  EXPECT_EQ(BlockRoomAt(fl.F(), 1.0f, -9.0f), 1);
}

}  // namespace
}  // namespace vorb::test
