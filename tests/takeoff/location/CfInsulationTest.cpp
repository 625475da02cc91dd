// Insulation locations: the fold-back width and its side, the whole area
// on the floor and the refusal on the walls, a width that is no number, the
// face keys (stale frame edges left by an earlier caller included), the
// faces of inner walls that run into the band, and the beams split at the
// ceiling's fold-back outline.
#include "takeoff/location/CfInsulation.h"

#include "CoreSetHelpers.h"
#include "common/Numerics.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct Insulation : CoreSetFixture {
  void SetUp() override {
    CoreSetFixture::SetUp();
    e.Page1 = kInsulationPage;
    // The face keys below carry "1F.bmp", without this leading asterisk.
    e.UnderlayName = "*1F.bmp";
    e.RoomEditState = 2;
    e.Room.room.SetStr(28, 100, "断熱1");
    e.Room.room.SetI32(20, kInsulationPage);
    // 16 is the room area, 4 × 4, which the whole-area case later copies onto each floor line.
    e.Room.room.SetF32(176, 16.0f);
    Lines() = RoomLines({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  }
  std::vector<CfLineRec>& Lines() { return e.Room.lines[CfRoomRecords::kLines]; }
  std::vector<CfLineRec>& Hm(CfRoomRecords::LineKind k) { return e.Room.lines[k]; }
  // The ceiling's fold-back outline 0.8 inside the 4 × 4 frame.
  void FoldCeiling() {
    Hm(CfRoomRecords::kHMCeiling) = RoomLines({{0.8f, 0.8f}, {3.2f, 0.8f}, {3.2f, 3.2f}, {0.8f, 3.2f}});
    // The value -0.8 at offset 56 is read back as the fold-back width of the ceiling outline.
    for (CfLineRec& l : Hm(CfRoomRecords::kHMCeiling)) l.SetF32(56, -0.8f);
  }
  // An unsplit beam x1..x2 × y1..y2 along x: sides along x, ends across.
  void AddUnsplitBeam(const std::string& text, float x1, float y1, float x2, float y2) {
    CfNamedEntryRec b = NamedEntry(0, text);
    b.SetI32(0, static_cast<int32_t>(e.RoomBeamFramesUnsplit.size()));
    const float pts[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    for (int k = 0; k < 4; ++k) {
      CfLineRec f = RoomLine(pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
      const bool side = k % 2 == 0;
      f.SetI32(12, side ? 0 : 9999);
      f.b[24] = side ? 1 : 0;
      e.RoomBeamFramesUnsplit.push_back(f);
    }
    // I32(0) and I32(4) of the beam entry bound its four frames in RoomBeamFramesUnsplit.
    b.SetI32(4, static_cast<int32_t>(e.RoomBeamFramesUnsplit.size()));
    e.RoomBeamsUnsplit.push_back(b);
    CfBeamIndexRec r;
    // The index name always reads [300*600], whatever the beam's text says.
    r.SetStr(17, 32, "G" + std::to_string(e.RoomBeamsUnsplit.size()) + "[300*600]");
    e.RoomBeamIndex.push_back(r);
  }
  Strings BeamTexts() const {
    Strings out;
    // Each beam is listed as its text plus the number of frames it spans.
    for (const auto& b : e.Room.beams) out.push_back(b.Text() + " " + std::to_string(b.I32(4) - b.I32(0)));
    return out;
  }
};

TEST_F(Insulation, TheWidthFoldsInwardsOnAnOpenLocationAndOutwardsOnAClosedOne) {
  const struct {
    int32_t kind;
    float width, area;
  } cases[] = {{0, -0.8f, 2.4f * 2.4f}, {1, 0.8f, 5.6f * 5.6f}, {7, -0.8f, 2.4f * 2.4f}};
  for (const auto& c : cases) {
    e.Room.room.SetI32(560, c.kind);
    CalcInsulationFoldBack(d, e, w);
    const auto& hm = Hm(CfRoomRecords::kHMFloor);
    ASSERT_EQ(hm.size(), 4u) << c.kind;
    EXPECT_EQ(e.Room.room.I32(516), 0);
    EXPECT_EQ(e.Room.room.I32(520), 4);
    for (size_t k = 0; k < hm.size(); ++k) {
      EXPECT_FLOAT_EQ(hm[k].FoldBackWidth(), c.width) << c.kind;
      if (k > 0) {
        // Only the first fold-back line carries the outline's area.
        EXPECT_EQ(hm[k].F32(64), 0.0f);
      }
    }
    EXPECT_NEAR(hm[0].F32(64), c.area, 0.02f) << c.kind;
    float minX = 99;
    for (const auto& l : hm) minX = std::min(minX, l.X1());
    // An inward fold puts the outline's left edge at x = 0.8, and an outward one puts it at -0.8.
    EXPECT_NEAR(minX, -c.width, 1e-4) << "the outline " << c.width << " off the frame";
  }
}

TEST_F(Insulation, TheWholeAreaCoversTheFloorButIsRefusedOnTheWallsOnce) {
  CfLineRec dropped = RoomLine(0, 0, 1, 1);
  // -1 at offset 16 marks the line as dropped, so it yields no fold-back line.
  dropped.SetI32(16, -1);
  Lines().push_back(dropped);
  e.FoldBackText = "a";
  CalcInsulationFoldBack(d, e, w);
  const auto& floor = Hm(CfRoomRecords::kHMFloor);
  ASSERT_EQ(floor.size(), 4u) << "the dropped line makes none";
  for (const auto& l : floor) {
    // The text "a" stands for the whole area, so the width becomes 9999 and each line carries the
    // room area, 16.
    EXPECT_EQ(l.FoldBackWidth(), 9999.0f);
    EXPECT_EQ(l.F32(64), 16.0f);
  }
  EXPECT_TRUE(io.Texts().empty());

  Hm(CfRoomRecords::kHMWall) = {RoomLine(0, 0, 4, 0)};
  e.FoldBackText = "A";
  e.FoldBackPart = 1;
  CalcInsulationFoldBack(d, e, w);
  // On the walls, the whole area is refused with a single message, and the wall lines are left as
  // they were.
  EXPECT_EQ(io.Texts(), Strings{kNoWholeWallInsulation});
  EXPECT_EQ(Hm(CfRoomRecords::kHMWall).size(), 1u) << "the wall lines stay";
}

TEST_F(Insulation, AWidthThatIsNoNumberChangesNothing) {
  Hm(CfRoomRecords::kHMFloor) = {RoomLine(0, 0, 4, 0)};
  e.FoldBackText = "0,8";
  CalcInsulationFoldBack(d, e, w);
  // The comma keeps "0,8" from parsing as a number, so only the message appears.
  EXPECT_EQ(io.Texts(), Strings{NotRealMessage("0,8")});
  EXPECT_EQ(Hm(CfRoomRecords::kHMFloor).size(), 1u);
}

TEST_F(Insulation, FaceKeysFollowTheFloorAndCeilingModesWhateverTheFrameEdgesHeld) {
  Hm(CfRoomRecords::kHMFloor) = {RoomLine(0, 0, 4, 0)};
  Hm(CfRoomRecords::kHMFloor)[0].SetF32(56, -0.8f);
  Hm(CfRoomRecords::kHMCeiling) = {RoomLine(0, 0, 4, 0)};
  Hm(CfRoomRecords::kHMCeiling)[0].SetF32(56, 9999.0f);
  // Edges an earlier step left behind.
  for (int k = 0; k < 3; ++k) w.WorkFrameEdges.push_back(SegOf(10, 10, 20, 10 + k));
  // The three stale edges must not add to or change the four faces.
  CalcInsulationFaces(e, w);
  ASSERT_EQ(e.InsulationFloorFaces.size(), 4u);
  ASSERT_EQ(e.InsulationCeilingFaces.size(), 4u);
  Strings keys;
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(e.InsulationFloorFaces[k].I32(0), static_cast<int32_t>(k));
    // The floor's -0.8 width gives each floor face its own index, and the ceiling's 9999 gives
    // every ceiling face 9999.
    EXPECT_EQ(e.InsulationCeilingFaces[k].I32(0), 9999);
    EXPECT_EQ(e.InsulationFloorFaces[k].Text(), e.InsulationCeilingFaces[k].Text());
    // "underlay\x\y" of the face's midpoint.
    const std::string t = e.InsulationFloorFaces[k].Text();
    const size_t a = t.find('\\'), b = t.find('\\', a + 1);
    ASSERT_NE(b, std::string::npos) << t;
    EXPECT_EQ(t.substr(0, a), "1F.bmp");
    double x = 0, y = 0;
    ASSERT_TRUE(TryTextToReal(t.substr(a + 1, b - a - 1), x)) << t;
    ASSERT_TRUE(TryTextToReal(t.substr(b + 1), y)) << t;
    keys.push_back(FormatTrim3(static_cast<float>(x)) + "," + FormatTrim3(static_cast<float>(y)));
  }
  std::sort(keys.begin(), keys.end());
  // The faces 0.1 inside the frame.
  EXPECT_EQ(keys, (Strings{"0.1,2", "2,0.1", "2,3.9", "3.9,2"}));

  // Without insulation lines, or off the 断熱他 tab, no keys.
  Hm(CfRoomRecords::kHMFloor).clear();
  Hm(CfRoomRecords::kHMCeiling).clear();
  CalcInsulationFaces(e, w);
  EXPECT_TRUE(e.InsulationFloorFaces.empty());
  EXPECT_TRUE(e.InsulationCeilingFaces.empty());
}

TEST_F(Insulation, InnerWallsRunningIntoTheBandAddTheirFacesOnce) {
  // Frame core lines 0.1 outside the room lines, an inner RC wall from the
  // middle to the frame, a partition and a dummy alike.
  e.CfCurCoreLines = {NamedCore(-0.1f, -0.1f, 4.1f, -0.1f, "RC壁/200/"), NamedCore(4.1f, -0.1f, 4.1f, 4.1f, "RC壁/200/"),
                      NamedCore(4.1f, 4.1f, -0.1f, 4.1f, "RC壁/200/"), NamedCore(-0.1f, 4.1f, -0.1f, -0.1f, "RC壁/200/"),
                      NamedCore(2, 2, 2, -0.1f, "RC壁/200/"), NamedCore(3, 2, 3, 4.1f, "LGS/100/"),
                      NamedCore(1, 2, -0.1f, 2, "Dmy/100/")};
  e.FoldBackPart = 1;
  const struct {
    bool secondary;
    size_t faces;
  } cases[] = {{false, 2}, {true, 4}, {true, 4}};
  for (const auto& c : cases) {
    e.SecondaryWalls = c.secondary;
    CalcInsulationFoldBack(d, e, w);
    Strings faces;
    for (const CfLineRec& l : Lines()) {
      if (l.FoldBackFlag() != 1) continue;
      faces.push_back(l.KindName());
      EXPECT_NEAR(RoomEdgeLength(l), 0.8f, 2e-3);
      EXPECT_NEAR(l.F32(104), 3.0f - 0.15f, 1e-5);
      // Each face is the 0.8 band long and 2.85 high, so its area is 0.8 × 2.85 = 2.28.
      EXPECT_NEAR(l.F32(64), 0.8f * 2.85f, 1e-2);
    }
    EXPECT_EQ(faces.size(), c.faces) << c.secondary;
    EXPECT_EQ(Lines().size(), 4 + c.faces);
    for (const CfCoreLineRec& core : e.CfCurCoreLines) EXPECT_EQ(core.Trace(), 0);
  }
  // The RC wall's faces 0.1 either side of its core line, from the room
  // line to the fold-back outline.
  std::vector<float> xs;
  for (const CfLineRec& l : Lines())
    if (l.FoldBackFlag() == 1 && l.KindName() == "RC壁/200/") {
      xs.push_back(l.X1());
      EXPECT_NEAR(std::min(l.Y1(), l.Y2()), 0.0f, 1e-3);
      EXPECT_NEAR(std::max(l.Y1(), l.Y2()), 0.8f, 1e-3);
    }
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0], 1.9f, 1e-3);
  // The faces sit 0.1 either side of x = 2, half the 200 mm wall.
  EXPECT_NEAR(xs[1], 2.1f, 1e-3);
}

TEST_F(Insulation, BeamsAreKeptInsideMarkedInTheBandAndSplitWhereTheFoldBackLineCrosses) {
  FoldCeiling();
  e.Page2 = 3;
  // This beam lies wholly within the ceiling outline, which runs from 0.8 to 3.2.
  AddUnsplitBeam("+300*600", 1.5f, 1.5f, 2.5f, 1.8f);   // inside
  AddUnsplitBeam("+300*600", 0.2f, 1.0f, 0.5f, 3.0f);   // in the band
  // This beam is split at x = 0.8. The band part gets the backslash prefix and is listed before
  // the inside part.
  AddUnsplitBeam("+300*700", 0.2f, 2.0f, 2.0f, 2.3f);   // across x = 0.8
  for (int run = 0; run < 2; ++run) {
    CalcInsulationFaces(e, w);
    // Running twice gives the same list, so the beams are rebuilt rather than appended.
    EXPECT_EQ(BeamTexts(), (Strings{"+300*600 4", "\\+300*600 4", "\\+300*700 4", "+300*700 4"})) << run;
  }
  // Beam 2 is the band piece of the third beam, and its side takes the third index record's name.
  const CfLineRec& side = e.Room.frames[e.Room.beams[2].I32(0)];
  EXPECT_EQ(side.KindName(), "G3[300*600]");
  EXPECT_NEAR(side.F32(100), 0.6f, 1e-4);

  e.FoldBackText = "a";
  CalcInsulationFaces(e, w);
  // With the whole area marked, every beam counts as in the band and the third beam is not split.
  EXPECT_EQ(BeamTexts(), (Strings{"\\+300*600 4", "\\+300*600 4", "\\+300*700 4"}));
  // Only the side frames, those under 9000, get the fold-back flag.
  for (const CfLineRec& f : e.Room.frames) EXPECT_EQ(f.FoldBackFlag(), f.I32(12) < 9000 ? 1 : 0);

  e.RoomBeamsUnsplit.clear();
  CalcInsulationFaces(e, w);
  EXPECT_TRUE(e.Room.beams.empty());
}

TEST_F(Insulation, APieceTheFoldBackLineRunsAlongIsCutIntoStrips) {
  FoldCeiling();
  FoldBackPiece p;
  auto edge = [](float x1, float y1, float x2, float y2, bool side) {
    CfSegRec s = SegOf(x1, y1, x2, y2);
    s.SetKind(side ? 1 : 0);
    return s;
  };
  // The piece spans y = 0.6 to 1.0 and straddles the fold-back line at y = 0.8. Its sides along x
  // are kind 1 and its ends kind 0.
  p.edges = {edge(1.5f, 0.6f, 2.5f, 0.6f, true), edge(2.5f, 0.6f, 2.5f, 1.0f, false), edge(2.5f, 1.0f, 1.5f, 1.0f, true),
             edge(1.5f, 1.0f, 1.5f, 0.6f, false)};
  const std::vector<FoldBackPiece> strips = CutBeamPiecesAtFoldBack(e, w, p);
  ASSERT_EQ(strips.size(), 2u);
  // The two strips differ only in class: the first has an empty class, the second "exc".
  EXPECT_EQ(strips[0].cls, "");
  EXPECT_EQ(strips[1].cls, "exc");
  for (const FoldBackPiece& s : strips) {
    ASSERT_EQ(s.edges.size(), 4u);
    EXPECT_NEAR(std::fabs(s.edges[0].Y2() - s.edges[0].Y1()), 0.2f, 1e-4) << "half the beam's width";
  }
}

}  // namespace
}  // namespace vorb::test
