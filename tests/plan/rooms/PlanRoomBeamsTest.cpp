// Beams below the ceiling of an individual room: the preview parallel to
// the reference line, laying a beam against a wall, placing with its depth
// below the ceiling, refusing a double beam, rounding onto a corner, the
// cut of overlapping beams and the chain numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plan/rooms/PlanRoomBeams.h"
#include "plan/rooms/PlanRooms.h"
#include "shell/Global.h"
#include "support/ScriptedUserIO.h"
#include "plan/RoomToolsFixture.h"

namespace vorb {
namespace {

using test::ExpectNear;
using test::Px;
using test::Py;
using test::ScriptedUserIO;

// A 4 x 3 room with 0.2 m walls in the beam tool, the first room line the
// reference, a 300 x 600 structure-based beam chosen; C.H. 2.5 in a storey
// of 3.0.
struct BeamRoom {
  // Each test builds its own fixture, so every case starts with no beams and, as the refusal tests
  // expect, with the next chain number at 2500.
  PlanModel m = test::ToolRoom({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0.2f);
  RoomModeState st = test::ToolView();
  BeamRoom() {
    // A storey of 3.0 and a C.H. of 2.5 leave 0.5 above the ceiling. A 600 deep beam therefore
    // hangs 0.1 below it, as the placing test expects.
    G().BukkenHeader.StoreyHeight[2] = 3.0f;
    m.PlanFiniSubMode = 5;
    st.ItemKind = 3;
    st.Ch = "2.5";
    st.SlFl = "0";
    st.ToolMm = "50";
    Choose("St_B[300x600]");
    GetRoomLineEnds(W(), st, 0);
  }
  void Choose(const std::string& item) {
    st.ListIndex = 0;
    st.ListItem = item;
  }
  RoomWork& W() { return m.Cur().RoomEdit; }
  // A pointer move inside the room and a left click there.
  void Click(GeoPoint at) {
    RoomMouseMove(m, st, Px(at.x), Py(at.y));
    RoomMouseUp(m, st, 0, Px(at.x), Py(at.y));
  }
};

// Faces are compared in order and end by end, so both the face order (face 0 on the reference
// side) and each face's direction count. The size assert stops the loop before it indexes past
// either list.
void ExpectFaces(const std::vector<GeoSeg>& faces, const std::vector<GeoSeg>& want, const std::string& what) {
  ASSERT_EQ(faces.size(), want.size()) << what;
  for (size_t k = 0; k < faces.size(); ++k) {
    ExpectNear({faces[k].x1, faces[k].y1}, {want[k].x1, want[k].y1}, what + " face " + std::to_string(k) + " start");
    ExpectNear({faces[k].x2, faces[k].y2}, {want[k].x2, want[k].y2}, what + " face " + std::to_string(k) + " end");
  }
}

TEST(PlanRoomBeamsTest, BeamItemsRead) {
  struct Case {
    const char* item;
    bool ok;
    float width, depth;
    bool structure;
  } cases[] = {
      {"St_B[300x600]", true, 300, 600, true},
      {"Fn_B[80x50]", true, 80, 50, false},
      {"St_B[450x1200]", true, 450, 1200, true},
      {"B[x600]", false, 0, 0, false},
      {"St_B[300]", false, 300, 0, false},
  };
  // A refused item is not checked further, so the width in the "St_B[300]" row is never compared.
  for (const Case& c : cases) {
    BeamItem b;
    EXPECT_EQ(ReadBeamItem(c.item, b, false), c.ok) << c.item;
    if (!c.ok) continue;
    EXPECT_FLOAT_EQ(b.Width, c.width) << c.item;
    EXPECT_FLOAT_EQ(b.Depth, c.depth) << c.item;
    EXPECT_EQ(b.Structure, c.structure) << c.item;
  }
}

// Worked example: a 300 wide beam at y 1.5 gives faces at 1.5 ± 0.15, running from x 0 to 4. Face
// 1 runs back the other way. With the right line as reference, the 200 wide beam's face 0 is at x
// 2.1, the side nearer x 4.
TEST(PlanRoomBeamsTest, PreviewRunsParallelToTheReferenceLineWallToWall) {
  struct Case {
    const char* what;
    int32_t reference;
    const char* item;
    GeoPoint at;
    std::vector<GeoSeg> faces;  // face 0 on the reference side, along it
  } cases[] = {
      {"first room line, 300 wide", 0, "St_B[300x600]", {2, 1.5f}, {{0, 1.35f, 4, 1.35f}, {4, 1.65f, 0, 1.65f}}},
      {"near a wall", 0, "St_B[300x600]", {1, 0.5f}, {{0, 0.35f, 4, 0.35f}, {4, 0.65f, 0, 0.65f}}},
      {"the right line as reference", 1, "Fn_B[200x400]", {2, 1.5f}, {{2.1f, 0, 2.1f, 3}, {1.9f, 3, 1.9f, 0}}},
      {"the top line as reference", 2, "St_B[300x600]", {2, 1}, {{4, 1.15f, 0, 1.15f}, {0, 0.85f, 4, 0.85f}}},
  };
  for (const Case& c : cases) {
    BeamRoom r;
    r.Choose(c.item);
    GetRoomLineEnds(r.W(), r.st, c.reference);
    EXPECT_TRUE(TrackBeam(r.m, r.st, Px(c.at.x), Py(c.at.y))) << c.what;
    ExpectFaces(r.st.BeamFaces, c.faces, c.what);
    EXPECT_EQ(r.st.BeamFacesShown, 1);
  }
}

// Outside the room TrackBeam returns false and leaves the previous faces as they were.
TEST(PlanRoomBeamsTest, PreviewKeptWhenThePointerLeavesTheRoomOrNoSizeIsChosen) {
  BeamRoom r;
  ASSERT_TRUE(TrackBeam(r.m, r.st, Px(2), Py(1.5f)));
  const std::vector<GeoSeg> kept = r.st.BeamFaces;
  EXPECT_FALSE(TrackBeam(r.m, r.st, Px(5), Py(1)));  // outside the room
  ExpectFaces(r.st.BeamFaces, kept, "outside");
  // On the outline counts as inside.
  EXPECT_TRUE(TrackBeam(r.m, r.st, Px(4), Py(1)));
  ExpectFaces(r.st.BeamFaces, {{0, 0.85f, 4, 0.85f}, {4, 1.15f, 0, 1.15f}}, "on the outline");
  r.st.ListIndex = -1;
  EXPECT_FALSE(TrackBeam(r.m, r.st, Px(2), Py(2)));
}

// In the L, the room at y 2.5 spans only x 0 to 2, so that face ends at the notch. The face at y 1
// spans the full 0 to 4 and keeps its 1.5 to 1 direction.
TEST(PlanRoomBeamsTest, FacesAreClippedAtTheOutermostCrossings) {
  // An L-shaped room: a face through the notch spans it.
  const std::vector<CpxRoomLine> l = test::ToolRoom({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 3}, {0, 3}}, 0).Cur()
                                         .RoomEdit.Lines;
  ExpectFaces(ClipBeamFacesToRoom(l, {{1, 2.5f, 1.5f, 2.5f}, {1.5f, 1, 1, 1}}),
              {{0, 2.5f, 2, 2.5f}, {4, 1, 0, 1}}, "L-shape");
  // A face that misses the room leaves nothing.
  EXPECT_TRUE(ClipBeamFacesToRoom(l, {{0, 5, 1, 5}, {1, 1, 0, 1}}).empty());
}

// The 600 wide beam snaps with face 0 on the room line y 0. The centre line of the 0.2 wall lies
// at y -0.1: centred on it the beam reaches 0.2, and measured whole from it the beam reaches 0.5.
// From the candidate line at -0.2 it reaches 0.4.
TEST(PlanRoomBeamsTest, SnappingLaysTheBeamAgainstTheHoveredWall) {
  struct Case {
    const char* what;
    int32_t kind;   // 0 centre line, 1 candidate line
    int32_t basis;  // 0 構造主体, 1 意匠主体
    bool preview;
    float inner;    // y of face 1 over the bottom wall
  } cases[] = {
      // Centred on the 0.2 m wall's centre line: 0.3 m from it, a 0.2 m strip.
      {"centre line, 構造主体", 0, 0, true, 0.2f},
      {"centre line without a preview: the room's side", 0, 0, false, 0.2f},
      {"centre line, 意匠主体: the whole width", 0, 1, true, 0.5f},
      {"candidate line: the whole width from the far face", 1, 0, true, 0.4f},
  };
  for (const Case& c : cases) {
    BeamRoom r;
    r.Choose("St_B[600x800]");
    r.st.Basis = c.basis;
    r.st.CandidateLines.push_back(test::RoomLineOf({-0.2f, -0.2f}, {4.2f, -0.2f}));
    if (c.preview) {
      ASSERT_TRUE(TrackBeam(r.m, r.st, Px(2), Py(1)));
    }
    (c.kind == 0 ? r.st.HoverAux : r.st.HoverIndex2) = 0;
    SnapBeamToLine(r.m, r.st, c.kind);
    ExpectFaces(r.st.BeamFaces, {{0, 0, 4, 0}, {4, c.inner, 0, c.inner}}, c.what);
  }
}

// Depth is the beam depth minus the 0.5 above the ceiling: 0.6 − 0.5 = 0.1, and 0.4 − 0.5 = −0.1.
// With C.H. 2.4 the result is 0.6 − 0.6 = 0. Only a depth above zero gets protrusion 1. The
// design-based beam takes its full 0.08.
TEST(PlanRoomBeamsTest, PlacedBeamCarriesItsDepthBelowTheCeiling) {
  struct Case {
    const char* item;
    const char* ch;
    float depth;
    int32_t protrusion;
  } cases[] = {
      {"St_B[300x600]", "2.5", 0.1f, 1},
      {"St_B[300x600]", "2.4", 0.0f, -1},
      {"St_B[300x400]", "2.5", -0.1f, -1},
      {"Fn_B[300x80]", "2.5", 0.08f, 1},  // design-based: counted from the ceiling
  };
  for (const Case& c : cases) {
    BeamRoom r;
    r.Choose(c.item);
    r.st.Ch = c.ch;
    ScriptedUserIO io;
    r.Click({2, 1.5f});
    EXPECT_TRUE(io.shown.empty()) << c.item << " " << c.ch;
    // Each beam is stored as its four strip corners.
    ASSERT_EQ(r.W().Beams.size(), 4u) << c.item;
    for (const CpxRoomMember& b : r.W().Beams) {
      EXPECT_NEAR(b.Depth, c.depth, 1e-5) << c.item << " " << c.ch;
      EXPECT_EQ(b.Protrusion, c.protrusion) << c.item << " " << c.ch;
      EXPECT_EQ(b.Chain, 2500);
      EXPECT_EQ(b.Third, -1);
      EXPECT_EQ(b.One, 1);
      EXPECT_EQ(b.State, 0);
    }
  }
}

TEST(PlanRoomBeamsTest, ABeamIsItsStripWithEdgesLinkedToTheRoomLines) {
  BeamRoom r;
  r.Click({2, 1.5f});
  const auto& b = r.W().Beams;
  ASSERT_EQ(b.size(), 4u);
  const GeoPoint want[] = {{0, 1.35f}, {4, 1.35f}, {4, 1.65f}, {0, 1.65f}};
  const int32_t links[] = {-1, 1, -1, 3};
  for (size_t k = 0; k < 4; ++k) {
    ExpectNear({b[k].X, b[k].Y}, want[k], "point " + std::to_string(k));
    EXPECT_EQ(b[k].LineLink, links[k]) << k;
  }
  EXPECT_EQ(r.st.BeamChainNext, 2501);
  // The click ends the preview; the room lines are not split.
  EXPECT_EQ(r.st.BeamFacesShown, 0);
  EXPECT_EQ(r.W().Lines.size(), 4u);
  EXPECT_TRUE(r.W().LinesBackup.empty());
}

// In every refused case the release still reports itself handled, yet no beam is placed and no
// chain number is used. Only the height problems produce a message. "2,5" fails as a number, while
// empty and zero share one message.
TEST(PlanRoomBeamsTest, RefusedClicksChangeNothing) {
  struct Case {
    const char* what;
    const char* ch;
    const char* item;  // nullptr: no size chosen
    bool preview;
    const char* message;
  } cases[] = {
      {"C.H. empty", "", "St_B[300x600]", true, kBeamHeightsMessage},
      {"C.H. zero", "0.000", "St_B[300x600]", true, kBeamHeightsMessage},
      {"C.H. not a number", "2,5", "St_B[300x600]", true, "'2,5' は有効な浮動小数点値ではありません。"},
      {"no size", "2.5", nullptr, true, nullptr},
      {"no preview", "2.5", "St_B[300x600]", false, nullptr},
  };
  for (const Case& c : cases) {
    BeamRoom r;
    r.st.Ch = c.ch;
    ScriptedUserIO io;
    if (c.preview) TrackBeam(r.m, r.st, Px(2), Py(1.5f));
    if (!c.item) r.st.ListIndex = -1;
    EXPECT_TRUE(RoomMouseUp(r.m, r.st, 0, Px(2), Py(1.5f))) << c.what;
    EXPECT_TRUE(r.W().Beams.empty()) << c.what;
    EXPECT_EQ(r.st.BeamChainNext, 2500) << c.what;
    if (c.message) {
      ASSERT_EQ(io.shown.size(), 1u) << c.what;
      EXPECT_EQ(io.shown[0].text, c.message) << c.what;
    } else {
      EXPECT_TRUE(io.shown.empty()) << c.what;
    }
  }
}

// The first beam takes 2500, so a next number of 2501 means the second was refused. A 100 wide
// beam at 1.6 has faces at 1.55 and 1.65, inside 1.35 to 1.65, and is refused. A crossing beam
// leaves three chains.
TEST(PlanRoomBeamsTest, ADoubleBeamIsRefusedACrossingOneIsNot) {
  struct Case {
    const char* what;
    const char* item;
    int32_t reference;
    GeoPoint at;
    int32_t next;  // 2501: refused
  } cases[] = {
      {"a narrower beam inside the first", "St_B[200x600]", 0, {2, 1.5f}, 2501},
      {"shifted but with its faces inside", "St_B[100x600]", 0, {2, 1.6f}, 2501},
      {"a crossing beam, cut in two by the first", "St_B[300x600]", 1, {2, 1.5f}, 2503},
      {"a parallel beam beside it", "St_B[300x600]", 0, {2, 0.5f}, 2502},
  };
  for (const Case& c : cases) {
    BeamRoom r;
    r.Click({2, 1.5f});
    ASSERT_EQ(r.W().Beams.size(), 4u);
    r.Choose(c.item);
    GetRoomLineEnds(r.W(), r.st, c.reference);
    ScriptedUserIO io;
    r.Click(c.at);
    EXPECT_EQ(r.st.BeamChainNext, c.next) << c.what;
    if (c.next > 2501) {
      EXPECT_TRUE(io.shown.empty()) << c.what;
    } else {
      ASSERT_EQ(io.shown.size(), 1u) << c.what;
      EXPECT_EQ(io.shown[0].text, kDoubleBeamMessage);
      EXPECT_EQ(r.W().Beams.size(), 4u) << c.what;
    }
  }
}

// The box (min x, min y, max x, max y) of every chain, in chain order.
std::vector<GeoSeg> ChainBoxes(const std::vector<CpxRoomMember>& beams) {
  std::vector<GeoSeg> boxes;
  // The scan stops at the first chain number with no points, so it only sees all chains when they
  // are numbered without gaps.
  for (int32_t chain = 2500; ; ++chain) {
    // The sentinel box is replaced by the first point's coordinates through min and max.
    GeoSeg b{1e9f, 1e9f, -1e9f, -1e9f};
    bool any = false;
    for (const CpxRoomMember& p : beams) {
      if (p.Chain != chain) continue;
      any = true;
      b.x1 = std::min(b.x1, p.X), b.y1 = std::min(b.y1, p.Y), b.x2 = std::max(b.x2, p.X), b.y2 = std::max(b.y2, p.Y);
    }
    if (!any) break;
    boxes.push_back(b);
  }
  return boxes;
}

// The first beam hangs 0.1 below the ceiling. A 900 deep one hangs 0.4 below, so it keeps the
// overlap and cuts the first at x 1.85 to 2.15 into chains 2500 and 2501. A 400 deep one (−0.1) is
// cut instead. At equal depth the earlier beam wins.
TEST(PlanRoomBeamsTest, TheDeeperOfTwoOverlappingBeamsKeepsTheOverlap) {
  // A 300 x 600 beam across the room at y 1.5 (0.1 below the ceiling),
  // then a second one crossing it at x 2 from the right room line.
  struct Case {
    const char* what;
    const char* second;
    std::vector<GeoSeg> boxes;  // of the chains 2500, 2501, …
    int32_t keeper;             // the chain keeping the overlap, with the crossings added
  } cases[] = {
      {"a deeper beam cuts the first in two", "St_B[300x900]",
       {{0, 1.35f, 1.85f, 1.65f}, {2.15f, 1.35f, 4, 1.65f}, {1.85f, 0, 2.15f, 3}}, 2502},
      {"a shallower beam is cut in two by the first", "St_B[300x400]",
       {{0, 1.35f, 4, 1.65f}, {1.85f, 0, 2.15f, 1.35f}, {1.85f, 1.65f, 2.15f, 3}}, 2500},
      {"as deep: the beam placed first keeps the overlap", "St_B[300x600]",
       {{0, 1.35f, 4, 1.65f}, {1.85f, 0, 2.15f, 1.35f}, {1.85f, 1.65f, 2.15f, 3}}, 2500},
  };
  for (const Case& c : cases) {
    BeamRoom r;
    r.Click({2, 1.5f});
    r.Choose(c.second);
    GetRoomLineEnds(r.W(), r.st, 1);
    ScriptedUserIO io;
    r.Click({2, 1.5f});
    EXPECT_TRUE(io.shown.empty()) << c.what << ": " << io.LastText();
    const std::vector<GeoSeg> boxes = ChainBoxes(r.W().Beams);
    ASSERT_EQ(boxes.size(), c.boxes.size()) << c.what;
    for (size_t k = 0; k < boxes.size(); ++k) {
      const std::string what = std::string(c.what) + " chain " + std::to_string(2500 + k);
      ExpectNear({boxes[k].x1, boxes[k].y1}, {c.boxes[k].x1, c.boxes[k].y1}, what);
      ExpectNear({boxes[k].x2, boxes[k].y2}, {c.boxes[k].x2, c.boxes[k].y2}, what);
    }
    EXPECT_EQ(r.st.BeamChainNext, 2500 + static_cast<int32_t>(c.boxes.size())) << c.what;
    size_t keeperPoints = 0;
    for (const CpxRoomMember& b : r.W().Beams) keeperPoints += b.Chain == c.keeper ? 1 : 0;
    // The keeper has eight points: its four corners plus the four points where the other beam's
    // faces cross it.
    EXPECT_EQ(keeperPoints, 8u) << c.what;
    // Every part keeps the depth of the beam it was cut from: the first
    // beam's parts lie along y 1.35 to 1.65 and away from x 2.
    for (const CpxRoomMember& b : r.W().Beams) {
      // Parts are told apart by position, because the chain numbers change with each case.
      const bool firstBeam = b.Y > 1.3f && b.Y < 1.7f && (b.X < 1.8f || b.X > 2.2f);
      if (firstBeam) {
        EXPECT_NEAR(b.Depth, 0.1f, 1e-5) << c.what;
      }
    }
  }
}

// Gaps below 0.05 m snap onto the corner. A gap of exactly 0.05 does not, and a zero gap still
// reports a move. The 0.3 width is kept, because face 1 moves by the same amount.
TEST(PlanRoomBeamsTest, FacesRoundOntoANearCorner) {
  const std::vector<CpxRoomLine> lines = test::ToolRoom({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0).Cur().RoomEdit.Lines;
  struct Case {
    float gap;  // of face 0's start from the corner (0, 0)
    float mm;
    bool moved;
  } cases[] = {{0.04f, 50, true}, {0.06f, 50, false}, {0.05f, 50, false}, {0.0f, 50, true}};
  for (const Case& c : cases) {
    std::vector<GeoSeg> faces{{0, c.gap, 4, c.gap}, {4, c.gap + 0.3f, 0, c.gap + 0.3f}};
    // The tolerance is given in millimetres and passed in metres.
    EXPECT_EQ(RoundBeamToCorner(faces, lines, c.mm / 1000), c.moved) << c.gap;
    const float y = c.moved ? 0 : c.gap;
    ExpectFaces(faces, {{0, y, 4, y}, {4, y + 0.3f, 0, y + 0.3f}}, "gap " + std::to_string(c.gap));
  }
}

TEST(PlanRoomBeamsTest, RightClickOnALineMakesItTheReference) {
  BeamRoom r;
  RoomMouseMove(r.m, r.st, Px(4), Py(2));
  ASSERT_EQ(r.st.HoverOwner, 1);
  // Button 1 on the hovered right line makes it the reference and clears the hover. It places
  // nothing.
  RoomMouseUp(r.m, r.st, 1, Px(4), Py(2));
  EXPECT_FLOAT_EQ(r.st.BeamReference.x1, 4);
  EXPECT_FLOAT_EQ(r.st.BeamReference.y2, 3);
  EXPECT_EQ(r.st.HoverOwner, kPlanNone);
  EXPECT_TRUE(r.W().Beams.empty());
  r.Click({2, 1.5f});
  ExpectNear({r.W().Beams[0].X, r.W().Beams[0].Y}, {2.15f, 0}, "a beam across the room");
}

// Chains are compacted in their order of appearance, State and Third are reset, and the next
// number is one past the last. An empty list gives 2500.
TEST(PlanRoomBeamsTest, ChainsAreRenumberedWithoutGaps) {
  struct Case {
    std::vector<int32_t> chains;
    std::vector<int32_t> want;
    int32_t next;
  } cases[] = {
      {{2500, 2500, 2502, 2502, 2503}, {2500, 2500, 2501, 2501, 2502}, 2503},
      {{}, {}, 2500},
      {{2501, 2501}, {2500, 2500}, 2501},
      // Pieces below 2500 are not carried over.
      {{1500, 2500}, {2500}, 2501},
  };
  for (const Case& c : cases) {
    std::vector<CpxRoomMember> beams;
    for (int32_t n : c.chains) {
      CpxRoomMember b;
      b.Chain = n;
      b.State = -1;
      beams.push_back(b);
    }
    int32_t next = 0;
    RenumberBeamChains(beams, next);
    ASSERT_EQ(beams.size(), c.want.size());
    for (size_t k = 0; k < beams.size(); ++k) {
      EXPECT_EQ(beams[k].Chain, c.want[k]);
      EXPECT_EQ(beams[k].State, 0);
      EXPECT_EQ(beams[k].Third, -1);
    }
    EXPECT_EQ(next, c.next);
  }
}

// Registering writes the beams to the room list, where the room's beam range ends at 4. It then
// empties the edit list and sets the chain counter back to 2500.
TEST(PlanRoomBeamsTest, BeamsAreRegisteredWithTheirRoomAndNotCarriedIntoTheNext) {
  BeamRoom r;
  r.W().EditRoom[0].TypeText = "new";
  r.st.Name = "事務室";
  r.Click({2, 1.5f});
  ASSERT_EQ(r.W().Beams.size(), 4u);
  ScriptedUserIO io;
  ASSERT_TRUE(RegisterButton(r.m, r.st));
  const auto beams = ReadRoomList<CpxRoomMember>(r.m.Cur(), kFiniRoomBeams);
  ASSERT_EQ(beams.size(), 4u);
  EXPECT_EQ(beams[0].Chain, 2500);
  EXPECT_EQ(ReadRoomList<CpxRoom>(r.m.Cur(), kFiniRooms)[0].Beams.End, 4);
  EXPECT_TRUE(r.W().Beams.empty()) << "the next room starts without beams";
  EXPECT_EQ(r.st.BeamChainNext, 2500);
}

}  // namespace
}  // namespace vorb
