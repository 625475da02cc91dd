// Outer-face sections of an individual room: the automatic creation from
// the candidate outline with flagged exterior lines, the refusal of a fold
// distance that is not a number, and the edit click.
#include <gtest/gtest.h>

#include <map>

#include "plan/rooms/PlanRoomFaces.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;

CpxRoomLine Line(GeoPoint a, GeoPoint b) {
  CpxRoomLine l;
  l.X1 = a.x, l.Y1 = a.y, l.X2 = b.x, l.Y2 = b.y;
  return l;
}

std::vector<CpxRoomLine> Ring(const std::vector<GeoPoint>& pts) {
  std::vector<CpxRoomLine> out;
  for (size_t k = 0; k < pts.size(); ++k) out.push_back(Line(pts[k], pts[(k + 1) % pts.size()]));
  return out;
}

// A 6 × 4 m room of 200 mm RC walls whose bottom wall stands on the
// building's exterior face; a 300 mm beam (chain 2500) runs across it at
// x = 3. The candidate outline follows the walls' far faces, its bottom
// line flagged as exterior.
struct Room {
  PlanModel m;
  RoomModeState st;
  OuterFaceChoices c;
  Room() {
    ResetPlanModel(m, {}, 3);
    m.CurFloor = 2;
    RoomWork& w = m.Cur().RoomEdit;
    w.EditRoom.resize(1);
    w.Lines = Ring({{0, 0}, {6, 0}, {6, 4}, {0, 4}});
    for (size_t k = 0; k < 4; ++k) {
      w.Lines[k].Kind = 5;
      w.Lines[k].Back = 5000 + static_cast<int32_t>(k);
    }
    for (auto [x, y] : {std::pair{2.85f, 0.0f}, {3.15f, 0.0f}, {3.15f, 4.0f}, {2.85f, 4.0f}}) {
      CpxRoomMember b;
      b.Chain = 2500;
      b.X = x, b.Y = y;
      w.Beams.push_back(b);
    }
    st.CandidateLines = Ring({{-0.2f, -0.2f}, {6.2f, -0.2f}, {6.2f, 4.2f}, {-0.2f, 4.2f}});
    st.CandidateLines[0].OuterFace = 1;
    m.Cur().OuterFaceLines = {Line({-0.2f, -0.2f}, {6.2f, -0.2f})};
  }
  std::vector<CpxOuterFaceSec> Secs() const { return ReadOuterFaceSecs(m.Floor(2)); }
};

std::map<int32_t, int> CountByKind(const std::vector<CpxOuterFaceSec>& secs) {
  std::map<int32_t, int> n;
  for (const CpxOuterFaceSec& s : secs) ++n[s.Kind];
  return n;
}

TEST(PlanRoomFaces, AutoCreationBuildsSectionsByPart) {
  ScriptedUserIO io;
  Room r;
  const std::vector<CpxRoomLine> drawn = r.m.Cur().RoomEdit.Lines;
  ASSERT_TRUE(AutoCreateButton(r.m, r.st, r.c));
  const std::vector<CpxOuterFaceSec> secs = r.Secs();
  // Walls: the bottom wall and the lower 1.3 m of both side walls lie in
  // the 1.5 m strip along the flagged line (far face moved 1.5 m in).
  EXPECT_EQ(CountByKind(secs), (std::map<int32_t, int>{{5, 3}, {2, 4}, {4, 8}, {6, 4}}));
  struct Want {
    int32_t Reference, Fold, Shown;
  };
  const Want walls[] = {{5000, 0, 1}, {5001, 1, 0}, {5003, 1, 0}};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(secs[k].Kind, 5);
    EXPECT_EQ(secs[k].Reference, walls[k].Reference);
    EXPECT_EQ(secs[k].Fold, walls[k].Fold) << "only the bottom wall meets the exterior face";
    EXPECT_EQ(secs[k].Shown, walls[k].Shown) << "fold-back walls hidden while 壁 is clear";
    EXPECT_EQ(secs[k].Group, 9000);
  }
  // The beam's part in the strip, then the ceiling split by the beam into
  // two regions, then the floor band; each region its own group.
  EXPECT_EQ(secs[3].Kind, 2);
  EXPECT_EQ(secs[3].Reference, 9999);
  EXPECT_EQ(secs[3].Group, 9001);
  EXPECT_EQ(secs[7].Kind, 4);
  EXPECT_EQ(secs[7].Group, 9002);
  EXPECT_EQ(secs[11].Group, 9003);
  EXPECT_EQ(secs.back().Kind, 6);
  EXPECT_EQ(secs.back().Group, 9004);
  for (const CpxOuterFaceSec& s : secs) {
    if (s.Kind == 4 || s.Kind == 6) {
      EXPECT_EQ(s.Fold, 1);
    }
  }
  // The room as drawn is back, the flags cleared, the work on 編集.
  ASSERT_EQ(r.m.Cur().RoomEdit.Lines.size(), drawn.size());
  EXPECT_FLOAT_EQ(r.m.Cur().RoomEdit.Lines[1].X1, 6.0f);
  EXPECT_EQ(r.st.CandidateLines[0].OuterFace, 0);
  EXPECT_EQ(r.st.OuterFaceWork, 1);
  EXPECT_TRUE(io.shown.empty());
  // Only 作成 runs.
  EXPECT_FALSE(AutoCreateButton(r.m, r.st, r.c));

  // A second run replaces the first, groups again from 9000.
  r.st.OuterFaceWork = 0;
  r.st.CandidateLines[0].OuterFace = 1;
  ASSERT_TRUE(AutoCreateButton(r.m, r.st, r.c));
  const std::vector<CpxOuterFaceSec> again = r.Secs();
  EXPECT_EQ(again.size(), secs.size());
  EXPECT_EQ(again.front().Group, 9000);
}

TEST(PlanRoomFaces, ChecksChooseWhatIsShown) {
  ScriptedUserIO io;
  Room r;
  r.c.WallFaces = false;
  r.c.FoldWalls = r.c.FoldCeilings = r.c.FoldFloors = true;
  ASSERT_TRUE(AutoCreateButton(r.m, r.st, r.c));
  for (const CpxOuterFaceSec& s : r.Secs()) {
    if (s.Kind == 5) {
      EXPECT_EQ(s.Shown, 0) << "壁面 clear keeps the walls unshown";
    }
    if (s.Kind == 4 || s.Kind == 6) {
      EXPECT_EQ(s.Shown, 1);
    }
  }
}

// With nothing flagged the offset outline is the candidate outline itself:
// a room without walls lies on it, so no wall or band section is made; a
// beam laid on a room line sticks out by half its width and still gives
// its sections there.
TEST(PlanRoomFaces, NothingFlaggedLeavesOnlyBeamsOutside) {
  ScriptedUserIO io;
  Room r;
  r.st.CandidateLines = r.m.Cur().RoomEdit.Lines;
  RoomWork& w = r.m.Cur().RoomEdit;
  w.Beams.clear();
  for (auto [x, y] : {std::pair{1.0f, -0.15f}, {2.0f, -0.15f}, {2.0f, 0.15f}, {1.0f, 0.15f}}) {
    CpxRoomMember b;
    b.Chain = 2500;
    b.X = x, b.Y = y;
    w.Beams.push_back(b);
  }
  ASSERT_TRUE(AutoCreateButton(r.m, r.st, r.c));
  const std::vector<CpxOuterFaceSec> secs = r.Secs();
  EXPECT_EQ(CountByKind(secs), (std::map<int32_t, int>{{2, 4}}));
  for (const CpxOuterFaceSec& s : secs) EXPECT_LE(s.Y1, 0.0f) << "the part outside the room";
}

// A fold distance that is not a number is refused before the run: the
// message, and the room, its candidate flags and the sections unchanged.
TEST(PlanRoomFaces, FoldDistanceNotANumberChangesNothing) {
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ScriptedUserIO io;
    Room r;
    CpxOuterFaceSec old;
    old.Kind = 5;
    old.Group = 9000;
    WriteOuterFaceSecs(r.m.Cur(), {old});
    r.c.Fold[k] = "abc";
    EXPECT_FALSE(AutoCreateButton(r.m, r.st, r.c));
    EXPECT_EQ(io.Texts(), std::vector<std::string>{"'abc' は有効な浮動小数点値ではありません。"});
    EXPECT_FLOAT_EQ(r.m.Cur().RoomEdit.Lines[0].X1, 0.0f) << "the room lines are the room as drawn";
    EXPECT_EQ(r.m.Cur().RoomEdit.Lines.size(), 4u);
    EXPECT_TRUE(r.m.Cur().RoomEdit.LinesBackup.empty());
    EXPECT_EQ(r.st.CandidateLines[0].OuterFace, 1);
    EXPECT_EQ(r.st.OuterFaceWork, 0);
    EXPECT_EQ(r.Secs().size(), 1u);
  }
}

TEST(PlanRoomFaces, CreateClickFlagsTheHighlightedCandidateLine) {
  Room r;
  r.st.HoverIndex2 = 2;
  EXPECT_TRUE(OuterFaceRelease(r.m, r.st));
  EXPECT_EQ(r.st.CandidateLines[2].OuterFace, 1);
  EXPECT_TRUE(OuterFaceRelease(r.m, r.st));
  EXPECT_EQ(r.st.CandidateLines[2].OuterFace, 0);
  r.st.HoverIndex2 = kPlanNone;
  EXPECT_TRUE(OuterFaceRelease(r.m, r.st));
  EXPECT_EQ(r.st.CandidateLines[0].OuterFace, 1) << "nothing highlighted: nothing toggles";
}

TEST(PlanRoomFaces, EditClickSwitchesALinesSectionsOrAddsOne) {
  Room r;
  r.st.OuterFaceWork = 1;
  CpxOuterFaceSec on;
  on.Kind = 5;
  on.Reference = 1;
  WriteOuterFaceSecs(r.m.Cur(), {on});
  r.st.HoverHit = 1;
  r.st.HoverOwner = 1;
  OuterFaceRelease(r.m, r.st);
  ASSERT_EQ(r.Secs().size(), 1u);
  EXPECT_EQ(r.Secs()[0].Kind, -5);
  EXPECT_EQ(r.st.HoverHit, 0);
  // Its only section is off: the next click adds one for the line.
  r.st.HoverHit = 1;
  ToggleOuterFaceAtHover(r.m, r.st);
  const std::vector<CpxOuterFaceSec> secs = r.Secs();
  ASSERT_EQ(secs.size(), 2u);
  EXPECT_EQ(secs[1].Kind, 5);
  EXPECT_EQ(secs[1].Reference, 1);
  EXPECT_EQ(secs[1].Group, 9000);
  EXPECT_EQ(secs[1].Shown, 1);
  EXPECT_FLOAT_EQ(secs[1].X1, 6.0f);
}

// The edit click on a beam's outline group: none of its sections on, so its
// closed outline comes as a new group after the highest; the next click
// switches them off. A region group's sections flip whatever their sign.
TEST(PlanRoomFaces, EditClickOnOutlineGroups) {
  Room r;
  r.st.OuterFaceWork = 1;
  CpxOuterFaceSec region;
  region.Kind = -4;
  region.Reference = 7;
  region.Group = 9003;
  WriteOuterFaceSecs(r.m.Cur(), {region});
  r.st.WallChains = {WallChainRec{2, 2500, 0, 0, 0, 0}, WallChainRec{4, 7, 0, 0, 0, 0}};
  r.st.HoverAux = 0;
  OuterFaceRelease(r.m, r.st);
  std::vector<CpxOuterFaceSec> secs = r.Secs();
  ASSERT_EQ(secs.size(), 5u);
  for (size_t k = 1; k < 5; ++k) {
    EXPECT_EQ(secs[k].Kind, 2);
    EXPECT_EQ(secs[k].Reference, 2500);
    EXPECT_EQ(secs[k].Group, 9004);
    EXPECT_FLOAT_EQ(secs[k].X1, secs[k == 1 ? 4 : k - 1].X2) << "a closed outline";
  }
  EXPECT_FLOAT_EQ(secs[4].X2, 2.85f);
  EXPECT_EQ(r.st.HoverAux, kPlanNone);

  r.st.HoverAux = 0;
  OuterFaceRelease(r.m, r.st);
  secs = r.Secs();
  ASSERT_EQ(secs.size(), 5u);
  for (size_t k = 1; k < 5; ++k) EXPECT_EQ(secs[k].Kind, -2);

  r.st.HoverAux = 1;
  OuterFaceRelease(r.m, r.st);
  EXPECT_EQ(r.Secs()[0].Kind, 4);
}

}  // namespace
}  // namespace vorb
