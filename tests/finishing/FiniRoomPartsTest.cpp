// The parts a new room registers: its free columns, the pieces of the
// beams over it and the openings of its walls.
#include <gtest/gtest.h>

#include <cstring>

#include "finishing/FiniFixture.h"
#include "finishing/FiniRoomParts.h"

namespace vorb::test {
namespace {

TEST(FiniRoomParts, AFreeColumnGivesItsOutlinePointsACornerColumnNone) {
  FiniFloor fl;
  fl.FourWalls();
  // A 0.6 × 0.6 column centred at (1.5, 2.0), clear of the walls, so it stands free in the room.
  const int32_t free = AddColumn(fl.F(), 1.5f, 2.0f, 0.6f, 0.6f);
  // The pick at (3.5, 2.0) is clear of the column, which spans x 1.2–1.8, and the new room is
  // index 0.
  ASSERT_EQ(fl.MakeRoom(3.5f, 2.0f), 0);
  const auto cols = fl.Columns();
  ASSERT_EQ(cols.size(), 4u);
  // Each point is the centre ± half the width, in this order, starting from (1.5 − 0.3, 2.0 −
  // 0.3).
  const Pts expected{{1.2f, 1.7f}, {1.8f, 1.7f}, {1.8f, 2.3f}, {1.2f, 2.3f}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(cols[k].Member, free);
    EXPECT_EQ(cols[k].Kind, 1);
    EXPECT_EQ(cols[k].Line, -1);
    EXPECT_TRUE(Same({cols[k].X1, cols[k].Y1}, expected[k])) << k;
  }
  const CpxRoom r = fl.Rooms()[0];
  EXPECT_EQ(r.Columns.First, 0);
  EXPECT_EQ(r.Columns.End, 4);
  // Registering the columns leaves every plan object's flag at 0.
  for (const CpxPlanObject& o : fl.F().PlanObjects) EXPECT_EQ(o.Flag, 0);

  // A column in the room's corner, which the boundary runs round.
  FiniFloor corner;
  const float t = 0.2f;
  // The column fills the corner from −0.2 to 0.4 on both axes, and the walls start at its faces,
  // so the room's boundary runs round it.
  AddMember(corner.F(), 1, "C1", {{-t, -t}, {0.4f, -t}, {0.4f, 0}, {0.4f, 0.4f}, {0, 0.4f}, {-t, 0.4f}});
  AddMember(corner.F(), 5, "W1", {{0.4f, -t}, {5 + t, -t}, {5 + t, 0}, {5, 0}, {0.4f, 0}});
  AddMember(corner.F(), 5, "W1", {{-t, 0.4f}, {0, 0.4f}, {0, 4}, {-t, 4}});
  AddMember(corner.F(), 5, "W1", {{5, 0}, {5 + t, 0}, {5 + t, 4}, {5, 4}});
  AddMember(corner.F(), 5, "W1", {{-t, 4}, {0, 4}, {5, 4}, {5 + t, 4}, {5 + t, 4 + t}, {-t, 4 + t}});
  ASSERT_EQ(corner.MakeRoom(2.5f, 2.0f), 0);
  // The 5 × 4 rectangle loses its 0.4 × 0.4 corner to the column, so 4 corners become 6, and a
  // column on the boundary registers no points.
  EXPECT_EQ(corner.Outline(0).size(), 6u);
  EXPECT_TRUE(corner.Columns().empty());
}

TEST(FiniRoomParts, ColumnPointsTakeTheSelectionOfTheColumnsExteriorSections) {
  FiniFloor fl;
  fl.FourWalls();
  AddColumn(fl.F(), 4.0f, 3.0f, 0.4f, 0.4f, "C2");
  const int32_t col = AddColumn(fl.F(), 1.5f, 2.0f, 0.6f, 0.6f);
  // Exterior sections are raw 40-byte records; four are appended for the second column, one per
  // corner.
  WholeRecords& secs = fl.F().OutFacedSecWork;
  secs.Size = 40;
  for (uint8_t sel : {1, 0, 1, 0}) {
    std::vector<uint8_t> rec(40, 0);
    // Bytes 12–15 hold the member number, copied in host byte order, and byte 20 holds the
    // selection.
    std::memcpy(rec.data() + 12, &col, 4);
    rec[20] = sel;
    secs.Bytes.insert(secs.Bytes.end(), rec.begin(), rec.end());
  }
  ASSERT_EQ(fl.MakeRoom(3.0f, 1.0f), 0);
  const auto pts = fl.Columns();
  ASSERT_EQ(pts.size(), 8u);
  std::vector<int> selected;
  // Points of C2 are marked 9, so the expected vector shows C2's four points first, then the later
  // column's points taking 1, 0, 1, 0 from its sections in turn.
  for (const RoomPartRec& p : pts) selected.push_back(p.Member == col ? p.Selected : 9);
  EXPECT_EQ(selected, (std::vector<int>{9, 9, 9, 9, 1, 0, 1, 0}));
}

TEST(FiniRoomParts, BeamPiecesAreNumberedPerBeamAndSharedEdgesNoted) {
  struct Case {
    const char* what;
    Pts room;
    std::vector<Pts> beams;
    std::vector<int32_t> piecesPerBeam;  // piece count of each beam
  };
  const Pts rect{{0, 0}, {5, 0}, {5, 4}, {0, 4}};
  // The notch spans x 2–3 and reaches up only to y 2, so a beam at y 2.8–3.2 leaves the room over
  // the notch and comes back: 2 pieces.
  const Pts notched{{0, 0}, {5, 0}, {5, 4}, {3, 4}, {3, 2}, {2, 2}, {2, 4}, {0, 4}};
  const Case cases[] = {
      {"wall to wall", rect, {{{0, 1.8f}, {5, 1.8f}, {5, 2.2f}, {0, 2.2f}}}, {1}},
      {"out through the notch and back", notched, {{{0, 2.8f}, {5, 2.8f}, {5, 3.2f}, {0, 3.2f}}}, {2}},
      {"outside the room", rect, {{{6, 1}, {7, 1}, {7, 2}, {6, 2}}}, {0}},
  };
  for (const Case& c : cases) {
    FiniFloor fl;
    std::vector<int32_t> beams;
    for (const Pts& b : c.beams) beams.push_back(AddMember(fl.F(), 2, "G1", b));
    CpxRoom room;
    std::vector<CpxRoomLine> lines;
    // No walls are made here; the room is only the outline points written as its lines.
    for (const auto& [x, y] : c.room) {
      CpxRoomLine l;
      l.X1 = x, l.Y1 = y;
      lines.push_back(l);
    }
    room.Lines.End = static_cast<int32_t>(lines.size());
    WriteRoomList(fl.F(), kFiniRoomLines, lines);
    // Fills room.Beams and the piece list that fl.Beams() reads back.
    CollectInnerBeams(fl.m, fl.engine.Work(), room);
    const auto pieces = fl.Beams();
    EXPECT_EQ(room.Beams.End, static_cast<int32_t>(pieces.size())) << c.what;
    for (size_t b = 0; b < beams.size(); ++b) {
      int32_t most = -1;
      for (const RoomPartRec& p : pieces)
        if (p.Member == beams[b]) {
          // No beam here meets another, so every piece's Kind stays -1.
          EXPECT_EQ(p.Kind, -1) << c.what;
          most = std::max(most, p.Piece);
        }
      // Pieces are numbered from 0 within each beam, so the highest number plus one is that beam's
      // piece count.
      EXPECT_EQ(most + 1, c.piecesPerBeam[b]) << c.what;
    }
  }
}

TEST(FiniRoomParts, CrossingBeamsRecordEachOther) {
  FiniFloor fl;
  fl.FourWalls();
  // G1's outline has extra points at x 2.3 and 2.7 so that its edge along y 1.8 splits where G2
  // meets it.
  const int32_t a = AddMember(fl.F(), 2, "G1",
                              {{0, 1.8f}, {2.3f, 1.8f}, {2.7f, 1.8f}, {5, 1.8f}, {5, 2.2f}, {2.7f, 2.2f}, {2.3f, 2.2f}, {0, 2.2f}});
  // G2 is two members, one below G1 and one above it.
  const int32_t low = AddMember(fl.F(), 2, "G2", {{2.3f, 0}, {2.7f, 0}, {2.7f, 1.8f}, {2.3f, 1.8f}});
  AddMember(fl.F(), 2, "G2", {{2.3f, 2.2f}, {2.7f, 2.2f}, {2.7f, 4}, {2.3f, 4}});
  ASSERT_EQ(fl.MakeRoom(1.0f, 1.0f), 0);
  const auto pieces = fl.Beams();
  int32_t fromA = -1, fromLow = -1;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const RoomPartRec& p = pieces[k];
    if (p.Member == a && Same({p.X1, p.Y1}, {2.3f, 1.8f})) fromA = static_cast<int32_t>(k);
    if (p.Member == low && Same({p.X1, p.Y1}, {2.7f, 1.8f})) fromLow = static_cast<int32_t>(k);
  }
  ASSERT_GE(fromA, 0);
  ASSERT_GE(fromLow, 0);
  // Each piece of a shared edge records the other beam's piece index in Kind and the other member
  // in Line. Here G1's piece from (2.3, 1.8) and G2's piece from (2.7, 1.8) run along the same
  // stretch in opposite directions.
  EXPECT_EQ(pieces[static_cast<size_t>(fromA)].Kind, fromLow);
  EXPECT_EQ(pieces[static_cast<size_t>(fromA)].Line, low);
  EXPECT_EQ(pieces[static_cast<size_t>(fromLow)].Kind, fromA);
  EXPECT_EQ(pieces[static_cast<size_t>(fromLow)].Line, a);
  // An edge along no room line and shared with nothing stays -1, -1.
  for (const RoomPartRec& p : pieces)
    if (p.Member == a && Same({p.X1, p.Y1}, {0.0f, 1.8f})) {
      EXPECT_EQ(p.Kind, -1);
      EXPECT_EQ(p.Line, -1);
    }
}

TEST(FiniRoomParts, AnOpeningGetsItsEndsOnTheFaceAndAcrossTheWall) {
  FiniFloor fl;
  fl.FourWalls();
  CpxFitting fit;
  fit.Name = "AW1";
  // MinX −0.45 makes the fitting 0.9 wide, so the door placed at 2.5 spans x 2.05–2.95.
  fit.MinX = -0.45f;
  fl.m.PlanFittings.push_back(fit);
  FixAllRec door;
  door.FixName = "AW1";
  door.FixA = 2.5f;
  door.FixB = -0.1f;
  door.FixLink = fl.bottom;
  fl.F().FixAll.push_back(door);
  // An opening in a wall that does not bound the room gives nothing.
  FixAllRec away = door;
  away.FixLink = AddMember(fl.F(), 5, "W1", {{6, 0}, {7, 0}, {7, 0.2f}, {6, 0.2f}});
  fl.F().FixAll.push_back(away);
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  const auto ops = fl.Openings();
  ASSERT_EQ(ops.size(), 1u);
  const CpxRoomOpening& o = ops[0];
  EXPECT_EQ(o.Line, fl.bottom);
  // Opening is the door's index in FixAll, 0; the away entry at index 1 gives no opening.
  EXPECT_EQ(o.Opening, 0);
  // The room's line along the wall runs from (5, 0): P0 is the nearer end.
  EXPECT_TRUE(Same({o.X[0], o.Y[0]}, {2.95f, 0})) << o.X[0] << "," << o.Y[0];
  EXPECT_TRUE(Same({o.X[1], o.Y[1]}, {2.05f, 0})) << o.X[1] << "," << o.Y[1];
  // P2 and P3 lie across the wall at its far face, y −0.2, opposite P1 and P0.
  EXPECT_TRUE(Same({o.X[2], o.Y[2]}, {2.05f, -0.2f})) << o.X[2] << "," << o.Y[2];
  EXPECT_TRUE(Same({o.X[3], o.Y[3]}, {2.95f, -0.2f})) << o.X[3] << "," << o.Y[3];
}

}  // namespace
}  // namespace vorb::test
