// The sub-part lines a calculation writes for a room after its floor:
// ceiling and cornice, wall faces with their openings, column and beam
// sides, skirting and corners, each on small rooms made by pointing into
// them, and a room's wall faces taken anew at each calculation.
#include <gtest/gtest.h>

#include <algorithm>

#include "finishing/FiniCalcDriver.h"
#include "finishing/FiniCeilingFormula.h"
#include "finishing/FiniFixture.h"
#include "finishing/FiniRoomView.h"
#include "finishing/FiniSideFormula.h"
#include "finishing/FiniWallFormula.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

// Floor 2 is 3.00 m high while a test runs.
struct StoreyHeight {
  float kept;
  // Saves the storey height on construction and restores it on destruction, so the 3.00 m lasts
  // only as long as the object.
  StoreyHeight() : kept(G().BukkenHeader.StoreyHeight[2]) { G().BukkenHeader.StoreyHeight[2] = 3.0f; }
  ~StoreyHeight() { G().BukkenHeader.StoreyHeight[2] = kept; }
};

struct Room : FiniFloor {
  // Being a member, this sets the 3 m height for the whole life of each Room.
  StoreyHeight storey;
  // The room's C.H.
  void SetCh(int32_t room, float ch) {
    auto rooms = Rooms();
    rooms.at(static_cast<size_t>(room)).Ch = ch;
    WriteRoomList(F(), kFiniRooms, rooms);
  }
  // Walls 0.2 thick round (0, 0)–(5, 4), named bottom, left, right, top,
  // with points on the side faces where beams along y = 0.4, 1.8 and 2.2
  // meet them. Returns the bottom wall.
  int32_t Walls(const char* bottom, const char* left, const char* right, const char* top) {
    // The wall thickness; every wall's outer face lies 0.2 beyond the room's 5 × 4 face.
    const float t = 0.2f;
    const int32_t b = AddMember(F(), 5, bottom, {{-t, -t}, {5 + t, -t}, {5 + t, 0}, {5, 0}, {0, 0}, {-t, 0}});
    // The points at y 0.4, 1.8 and 2.2 sit on the inner face, where beam ends can meet the wall.
    AddMember(F(), 5, left, {{-t, 0}, {0, 0}, {0, 0.4f}, {0, 1.8f}, {0, 2.2f}, {0, 4}, {-t, 4}});
    AddMember(F(), 5, right, {{5, 0}, {5 + t, 0}, {5 + t, 4}, {5, 4}, {5, 2.2f}, {5, 1.8f}, {5, 0.4f}});
    AddMember(F(), 5, top, {{-t, 4}, {0, 4}, {5, 4}, {5 + t, 4}, {5 + t, 4 + t}, {-t, 4 + t}});
    return b;
  }
  // Every line of the room's calculation.
  std::vector<std::string> Calc(int32_t room) {
    FiniContext c = C();
    FiniWork& w = engine.Work();
    // The wall faces must be built before CalcRoomParts, since the wall-face, opening and skirting
    // lines come from them.
    BuildRoomWallFaces(m, w, room);
    std::string area;
    // The area text CalcRoomParts fills in is thrown away; only the formula lines are checked.
    CalcRoomParts(c, w, room, area);
    return w.FormulaLines;
  }
  // A fitting of w × h and an opening of it placed at (x, y) in `wall`.
  void AddOpening(const std::string& name, float w, float h, int32_t shape, int32_t wall, float x, float y) {
    CpxFitting fit;
    fit.Name = name;
    // MinX and MinY are set to half the size below zero, which gives the fitting a w × h extent
    // centred on its origin.
    fit.MinX = -w / 2;
    fit.MinY = -h / 2;
    m.PlanFittings.push_back(fit);
    FixAllRec o;
    o.FixName = name;
    // The tests pass shape 1 for openings that cut the skirting (doors) and shape 4 for ones that
    // leave it whole (windows).
    o.FixPos = shape;
    o.FixA = x;
    o.FixB = y;
    o.FixLink = wall;
    F().FixAll.push_back(o);
  }
  // Exterior wall parts of the room, each a segment of wall `object`.
  // `fold` 1 makes them fold-back faces; `kind` 2 makes them beam parts.
  void SetOuterWallParts(int32_t room, const std::vector<std::pair<int32_t, std::array<float, 4>>>& parts,
                         int32_t fold = 0, int32_t kind = 5) {
    std::vector<CpxOuterFaceSec> recs;
    for (const auto& [object, s] : parts) {
      CpxOuterFaceSec r;
      r.Fold = fold;
      r.Kind = kind;
      r.Reference = object;
      r.Shown = 1;
      r.X1 = s[0], r.Y1 = s[1], r.X2 = s[2], r.Y2 = s[3];
      recs.push_back(r);
    }
    // These records replace every exterior part on the floor, so only the room given here has any.
    WriteRoomList(F(), kFiniOutFacedSec, recs);
    auto rooms = Rooms();
    // The room's exterior run is set to cover every record just written, indexes 0 up to the
    // record count.
    rooms.at(static_cast<size_t>(room)).Exterior[0] = 0;
    rooms.at(static_cast<size_t>(room)).Exterior[1] = static_cast<int32_t>(recs.size());
    WriteRoomList(F(), kFiniRooms, rooms);
  }
};

// Has needs a whole line to be equal; HasPart, further down, finds the text anywhere inside a
// line.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
bool HasPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
  // rfind with position 0 can only match at the start, so this is a prefix test.
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}
bool HasPart(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The wall thickness that the corner-column test uses to build its own walls.
constexpr float t = 0.2f;

TEST(FiniSubPartFormulas, CeilingAndCornice) {
  struct Case {
    const char* what;
    std::vector<Pts> beams;
    const char* rightWall;
    std::vector<std::string> lines, absent;
  };
  // The room is 5 × 4, so the ceiling is 20 m² and the cornice 18 m. A beam 0.4 wide across the
  // full 5 m takes off 2.00 m², leaving 18.00. A beam half across takes off 1.00, leaving 19.00. A
  // "-W" right wall drops its 4 m from the cornice, leaving 14.00.
  const Case cases[] = {
      {"no beam: the floor's copies and the walls all round",
       {},
       "W1",
       {"2011\\[天井]↓\\㎡\\=20.00", "2011\\+A\\20.00\\20.00\\_", "2021\\[回縁]↓\\m\\=18.00",
        "2001\\+壁\\18.00\\18.00\\_\\"},
       {"@1", "2001\\+柱", "2001\\+梁"}},
      {"a beam across the room as long as its ring's longest side",
       {{{0, 1.8f}, {5, 1.8f}, {5, 2.2f}, {0, 2.2f}}},
       "W1",
       {"2011\\[天井]↓\\㎡\\=18.00", "2011\\@1\\[梁]⊿\\㎡\\=-2.00"},
       {}},
      {"a beam half across", {{{0, 1.8f}, {2.5f, 1.8f}, {2.5f, 2.2f}, {0, 2.2f}}}, "W1",
       {"2011\\[天井]↓\\㎡\\=19.00", "2011\\@1\\[梁]⊿\\㎡\\=-1.00"}, {}},
      {"a wall named \"-…\" has no cornice", {}, "-W", {"2021\\[回縁]↓\\m\\=14.00", "2001\\+壁\\14.00\\14.00\\_\\"},
       {}},
  };
  for (const Case& c : cases) {
    Room r;
    r.Walls("W1", "W1", c.rightWall, "W1");
    for (const Pts& b : c.beams) AddMember(r.F(), 2, "G1", b);
    // The click at (2.5, 1.0) lies below the beam band at y 1.8 … 2.2.
    ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0) << c.what;
    // A C.H. of 2.5 makes each metre of wall face 2.5 m².
    r.SetCh(0, 2.5f);
    const auto lines = r.Calc(0);
    for (const std::string& l : c.lines) EXPECT_TRUE(Has(lines, l)) << c.what << ": " << l;
    for (const std::string& a : c.absent) EXPECT_FALSE(HasPart(lines, a)) << c.what << ": " << a;
    // Any beam also brings a line starting "2001\@2\-Ba\-".
    if (!c.beams.empty()) {
      EXPECT_TRUE(HasPrefix(lines, "2001\\@2\\-Ba\\-")) << c.what;
    }
  }
}

TEST(FiniSubPartFormulas, BeamPiecesFormOneRingPerBeam) {
  struct Piece {
    int32_t member, piece;
    bool dropped;
  };
  struct Ring {
    int32_t member;
    std::vector<int32_t> pieces;
    bool operator==(const Ring&) const = default;
  };
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<Ring> rings;
  };
  // Pieces are grouped by member in the order each member first appears, even when another member
  // comes between them. A piece whose Zero4 is -1 is left out.
  const Case cases[] = {
      {"two parts of one beam, then another beam",
       {{7, 0, false}, {7, 0, false}, {7, 1, false}, {7, 1, false}, {8, 0, false}},
       {{7, {0, 1, 2, 3}}, {8, {4}}}},
      {"a beam's later part after another beam", {{7, 0, false}, {8, 0, false}, {7, 1, false}},
       {{7, {0, 2}}, {8, {1}}}},
      {"dropped pieces are left out", {{7, 0, true}, {7, 1, false}, {7, 1, false}, {8, 0, true}}, {{7, {1, 2}}}},
  };
  for (const Case& c : cases) {
    Room r;
    r.FourWalls();
    ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0) << c.what;
    std::vector<RoomPartRec> recs;
    for (const Piece& p : c.pieces) {
      RoomPartRec rec;
      rec.Member = p.member;
      rec.Piece = p.piece;
      // A Zero4 of -1 is what marks a piece as dropped; 0 keeps it.
      rec.Zero4 = p.dropped ? -1 : 0;
      recs.push_back(rec);
    }
    // Replaces room 0's run of beam pieces with these records, so the piece indexes start at the
    // room's Beams.First.
    ReplaceRoomRun(r.F(), kFiniRoomBeams, 0, recs, &CpxRoom::Beams);
    const int32_t base = r.Rooms()[0].Beams.First;
    std::vector<Ring> got;
    for (const BeamRing& g : GroupRoomBeamPieces(r.F(), 0)) {
      Ring ring{g.Member, {}};
      // The ring holds indexes into the whole beam list; taking away the room's first index makes
      // them 0-based, as the cases are.
      for (int32_t k : g.Pieces) ring.pieces.push_back(k - base);
      got.push_back(ring);
    }
    EXPECT_EQ(got, c.rings) << c.what;
  }
}

// A beam ring of four pieces along the bottom wall, (0, 0)–(5, 0.4): the
// first piece's edge lies on the bottom wall's line, with the boundary state
// when `boundary`.
std::vector<RoomPartRec> BottomBeamRing(Room& r, int32_t member, bool boundary) {
  const FiniRoomView v(r.F(), 0);
  int32_t bottomLine = -1;
  // A line counts as the bottom one when it is a wall line (kind 5) backed by the bottom wall and
  // both it and the next line start at y 0, so that it runs along y = 0.
  for (int32_t k = 0; k < v.LineCount(); ++k)
    if (v.Line(k).Kind == 5 && v.Line(k).Back == r.bottom && v.Line(k).Y1 == 0 && v.NextLine(k).Y1 == 0)
      bottomLine = v.L0 + k;
  EXPECT_GE(bottomLine, 0);
  const Pts ring{{0, 0}, {5, 0}, {5, 0.4f}, {0, 0.4f}};
  std::vector<RoomPartRec> recs;
  for (size_t k = 0; k < ring.size(); ++k) {
    RoomPartRec p;
    p.Member = member;
    p.Kind = -1;
    // Only the first piece, the edge (0, 0)–(5, 0), is tied to a room line; the other three carry
    // -1.
    p.Line = k == 0 ? bottomLine : -1;
    // With boundary set, Zero4 1 flags the first piece as the ring's boundary side.
    p.Zero4 = k == 0 && boundary ? 1 : 0;
    p.X1 = ring[k].first, p.Y1 = ring[k].second;
    p.X2 = ring[(k + 1) % 4].first, p.Y2 = ring[(k + 1) % 4].second;
    p.Level = 0.6f;
    recs.push_back(p);
  }
  return recs;
}

TEST(FiniSubPartFormulas, AnIndividualRoomsCorniceLeavesOutItsBeamRingsBoundarySides) {
  struct Case {
    const char* what;
    int32_t kind, member;
    bool boundary;
    const char* walls;
  };
  // The walls' 13.00 is the 18 m perimeter less the 5 m bottom side under the beam; a ring off the
  // boundary leaves all 18.00.
  const Case cases[] = {
      {"a traced room: the line under the beam", 0, 7, true, "2001\\+壁\\13.00\\13.00\\_\\"},
      {"an individual room: the ring's boundary side", 1, 2500, true, "2001\\+壁\\13.00\\13.00\\_\\"},
      {"an individual room: a ring off the boundary", 1, 2500, false, "2001\\+壁\\18.00\\18.00\\_\\"},
  };
  for (const Case& c : cases) {
    Room r;
    r.FourWalls();
    ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0) << c.what;
    auto rooms = r.Rooms();
    rooms[0].Kind = c.kind;
    WriteRoomList(r.F(), kFiniRooms, rooms);
    ReplaceRoomRun(r.F(), kFiniRoomBeams, 0, BottomBeamRing(r, c.member, c.boundary), &CpxRoom::Beams);
    FiniWork& w = r.engine.Work();
    w.FormulaLines.clear();
    MakeCorniceFormula(r.m, w, 0);
    EXPECT_TRUE(Has(w.FormulaLines, c.walls)) << c.what << ": " << ::testing::PrintToString(w.FormulaLines);
    // The beam's three sides inside the room.
    EXPECT_TRUE(Has(w.FormulaLines, "2001\\+梁\\5.80\\5.80\\_\\")) << c.what;
  }
}

TEST(FiniSubPartFormulas, FaceRingsAreCollectedGroupByGroup) {
  Room r;
  r.FourWalls();
  ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0);
  std::vector<RoomPartRec> recs = BottomBeamRing(r, 2500, true);
  // The pieces are copied by value, because each call returns a fresh list.
  for (RoomPartRec p : BottomBeamRing(r, 2501, false)) recs.push_back(p);
  for (RoomPartRec p : BottomBeamRing(r, 7, false)) recs.push_back(p);
  ReplaceRoomRun(r.F(), kFiniRoomBeams, 0, recs, &CpxRoom::Beams);
  const FiniRoomView v(r.F(), 0);
  FiniWork& w = r.engine.Work();
  // The same marked vector is passed to every call, so what one call collects stays marked for the
  // calls after it.
  std::vector<bool> marked;
  struct Call {
    int32_t key;
    bool result;
    size_t pieces;
  };
  // The beam 7 stops every later walk: keys go on without collecting it.
  const Call calls[] = {{2500, true, 4}, {2501, true, 4}, {2502, true, 0}, {7, true, 4}, {2503, false, 0}};
  for (const Call& c : calls) {
    EXPECT_EQ(CollectFaceRing(v, w, c.key, marked), c.result) << c.key;
    ASSERT_EQ(w.PerimeterSegments.size(), c.pieces) << c.key;
    // With nothing collected there is no segment to check.
    if (c.pieces == 0) continue;
    // A closed ring, its boundary side flagged.
    EXPECT_TRUE(Same({w.PerimeterSegments.back().X2, w.PerimeterSegments.back().Y2}, {0, 0})) << c.key;
    EXPECT_EQ(w.PerimeterSegments[0].Flag, c.key == 2500 ? 1 : 0) << c.key;
    // The first segment is the bottom edge (0, 0)–(5, 0), 5 m long, and each ring's last segment
    // comes back to (0, 0).
    EXPECT_FLOAT_EQ(SegLength(w.PerimeterSegments[0]), 5.0f) << c.key;
  }
}

TEST(FiniSubPartFormulas, NoCorniceLengthWritesZeroAndNoDetail) {
  Room r;
  // Every wall is named "-…", so none of them gives a cornice or a face.
  r.Walls("-W", "-W", "-W", "-W");
  ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0);
  const auto lines = r.Calc(0);
  EXPECT_TRUE(Has(lines, "2021\\[回縁]↓\\m\\=0.00"));
  EXPECT_FALSE(HasPrefix(lines, "2001\\+"));
  // Nor does such a room have wall faces.
  EXPECT_FALSE(HasPrefix(lines, "300\\"));
}

TEST(FiniSubPartFormulas, WallFacesByClassAndExteriorFaces) {
  struct Case {
    const char* what;
    const char* left;
    const char* right;
    std::vector<std::pair<int32_t, std::array<float, 4>>> outer;  // wall 0 bottom
    std::vector<std::string> lines, absent;
  };
  // At 2.5 m high, the four walls give 18 × 2.5 = 45 m². The whole bottom face as exterior gives 5
  // × 2.5 = 12.50, leaving 32.50 inside. Half of it gives 2.5 × 2.5 = 6.25, leaving 38.75. The two
  // 4 m named walls give 10 m² each, so the 20 m² is left out of the 45 and 25 m² remains.
  const Case cases[] = {
      {"all inner concrete", "W1", "W1", {}, {"3012\\[RC内]↓\\㎡\\=45.00"}, {"3011", "3041"}},
      {"an exterior face along the whole bottom wall",
       "W1",
       "W1",
       {{0, {5, 0, 0, 0}}},
       {"3011\\[RC外]↓\\㎡\\=12.50", "3012\\[RC内]↓\\㎡\\=32.50"},
       {}},
      {"an exterior face along half of it",
       "W1",
       "W1",
       {{0, {5, 0, 2.5f, 0}}},
       {"3011\\[RC外]↓\\㎡\\=6.25", "3012\\[RC内]↓\\㎡\\=38.75", "300\\+外a\\2.50x2.50\\6.25\\_3750\\0\\0"},
       {}},
      {"two named walls of one type",
       "*LGS65",
       "*LGS100",
       {},
       {"3041\\[*LGS]↓\\㎡\\=20.00", "3012\\[RC内]↓\\㎡\\=25.00"},
       {"*LGS65]", "*LGS100]"}},
      {"a type name ending in its only digit keeps it", "*A1", "*A2", {}, {"3041\\[*A1]↓\\㎡\\=10.00",
       "3041\\[*A2]↓\\㎡\\=10.00"}, {}},
      {"a \"-\" wall has no face", "W1", "-W", {}, {"3012\\[RC内]↓\\㎡\\=35.00"}, {}},
  };
  for (const Case& c : cases) {
    Room r;
    const int32_t bottom = r.Walls("W1", c.left, c.right, "W1");
    ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0) << c.what;
    r.SetCh(0, 2.5f);
    auto outer = c.outer;
    // The bottom wall's real index replaces the placeholder 0 in each case.
    for (auto& p : outer) p.first = bottom;
    if (!outer.empty()) r.SetOuterWallParts(0, outer);
    const auto lines = r.Calc(0);
    for (const std::string& l : c.lines) EXPECT_TRUE(Has(lines, l)) << c.what << ": " << l << "\n" << ::testing::PrintToString(lines);
    for (const std::string& a : c.absent) EXPECT_FALSE(HasPart(lines, a)) << c.what << ": " << a;
  }
}

TEST(FiniSubPartFormulas, FoldBackFacesSplitANamedWallRun) {
  struct Case {
    const char* what;
    std::vector<std::array<float, 4>> folds;  // on the bottom wall
    std::vector<std::string> lines;
  };
  // Fold-back faces are cut out of the *LGS run at 2.5 m² per metre and listed as RC exterior. One
  // metre gives 42.50 and 2.50, and the skirting loses the same metre (17.00). Two folds of 0.5 m
  // and 1 m give 1.5 × 2.5 = 3.75.
  const Case cases[] = {
      {"no fold-back face: the run whole", {}, {"3041\\[*LGS]↓\\㎡\\=45.00", "4031\\[2次壁]↓\\m\\=18.00"}},
      {"one in the middle: the pieces either side",
       {{3, 0, 2, 0}},
       {"3041\\[*LGS]↓\\㎡\\=42.50", "3011\\[RC外]↓\\㎡\\=2.50", "4031\\[2次壁]↓\\m\\=17.00"}},
      {"one at the run's end: a single cut", {{5, 0, 4, 0}}, {"3041\\[*LGS]↓\\㎡\\=42.50"}},
      {"two: the three pieces between and beside them",
       {{1, 0, 0.5f, 0}, {4, 0, 3, 0}},
       {"3041\\[*LGS]↓\\㎡\\=41.25", "3011\\[RC外]↓\\㎡\\=3.75"}},
  };
  for (const Case& c : cases) {
    Room r;
    const int32_t bottom = r.Walls("*LGS65", "*LGS65", "*LGS65", "*LGS65");
    ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0) << c.what;
    r.SetCh(0, 2.5f);
    std::vector<std::pair<int32_t, std::array<float, 4>>> parts;
    for (const auto& f : c.folds) parts.push_back({bottom, f});
    // A fold value of 1 makes the parts fold-back faces; with no fold there are no parts at all.
    if (!parts.empty()) r.SetOuterWallParts(0, parts, 1);
    const auto lines = r.Calc(0);
    for (const std::string& l : c.lines)
      EXPECT_TRUE(Has(lines, l)) << c.what << ": " << l << "\n" << ::testing::PrintToString(lines);
  }
}

TEST(FiniSubPartFormulas, OpeningsOfTheWalls) {
  struct Case {
    const char* what;
    float w, h;
    std::vector<std::string> lines;
  };
  // With a 2.5 m face height, 0.8 × 2.0 = 1.60 m² comes off the 45 m², leaving 43.40. The 0.36 m²
  // of 0.6 × 0.6 is listed but deducted as 0.00. An oversized fitting is cut down to the 5.00 ×
  // 2.50 face, leaving 45 - 12.5 = 32.50.
  const Case cases[] = {
      {"0.8 × 2.0 deducted", 0.8f, 2.0f,
       {"3012\\[RC内]↓\\㎡\\=43.40", "3012\\[開口]⊿\\㎡\\=-1.60", "300\\-AW1\\-0.80x2.00\\-1.60\\_0\\0\\0"}},
      {"0.6 × 0.6 listed, not deducted", 0.6f, 0.6f,
       {"3012\\[RC内]↓\\㎡\\=45.00", "3012\\[開口]⊿\\㎡\\=-0.00", "300\\-AW1\\-0.60x0.60\\-0.36\\_0\\0\\0"}},
      {"a fitting without size takes the face", 10000, 10000,
       {"3012\\[RC内]↓\\㎡\\=32.50", "300\\-AW1\\-5.00x2.50\\-12.50\\_0\\0\\0"}},
  };
  for (const Case& c : cases) {
    Room r;
    r.FourWalls();
    r.AddOpening("AW1", c.w, c.h, 4, r.bottom, 2.5f, -0.1f);
    ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0) << c.what;
    r.SetCh(0, 2.5f);
    const auto lines = r.Calc(0);
    for (const std::string& l : c.lines) EXPECT_TRUE(Has(lines, l)) << c.what << ": " << l;
    // None of these cases shows a message.
    EXPECT_TRUE(r.io.shown.empty()) << c.what;
  }
}

TEST(FiniSubPartFormulas, AnOpeningOnNoFaceIsReportedAndLeftOut) {
  Room r;
  r.FourWalls();
  // Shape 1 is the door shape, which on a face would also cut the skirting.
  r.AddOpening("AW1", 0.8f, 2.0f, 1, r.bottom, 2.5f, -0.1f);
  ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0);
  r.SetCh(0, 2.5f);
  // The opening moved off the room's faces after the room was made.
  r.F().FixAll[0].FixA = 9.0f;
  const auto lines = r.Calc(0);
  ASSERT_FALSE(r.io.shown.empty());
  EXPECT_EQ(r.io.Texts().front(), "AW1" + std::string(kOpeningWithoutWall));
  EXPECT_TRUE(Has(lines, "3012\\[RC内]↓\\㎡\\=45.00"));
  // The wall faces and the skirting stay whole because the lost opening is deducted from neither.
  EXPECT_TRUE(Has(lines, "4011\\[RC↓]\\m\\=18.00"));
  EXPECT_FALSE(HasPart(lines, "開口]"));
}

TEST(FiniSubPartFormulas, ColumnAndBeamSides) {
  struct Case {
    const char* what;
    std::vector<std::array<float, 4>> columns;  // cx, cy, w, d
    std::vector<Pts> beams;
    std::vector<std::string> lines;
    std::vector<std::string> prefixes;
  };
  // The side widths add up as 0.4 m of soffit plus 0.6 m for each hanging side: 1.00 for the beam
  // against the wall and 1.60 for the beam across. A free 0.5 × 0.5 column has a 2.00 m girth,
  // which times 2.5 gives 5.00 m².
  const Case cases[] = {
      {"no column, no beam", {}, {},
       {"3021\\[外面柱]↓\\㎡\\=0.00", "3022\\[内面柱]↓\\㎡\\=0.00", "3032\\[内面梁]↓\\㎡\\=0.00"}, {}},
      {"a free 0.5 × 0.5 column", {{2.5f, 2.0f, 0.5f, 0.5f}}, {},
       {"302\\[柱側面]", "3022\\[内面柱]↓\\㎡\\=5.00"}, {"302\\+Ca\\2.00x2.50\\5.00\\_"}},
      {"a beam along a wall shows one side", {}, {{{0, 0}, {5, 0}, {5, 0.4f}, {0, 0.4f}}},
       {"3032\\[内面梁]↓\\㎡\\=5.00"}, {"303\\+Ba\\1.00x5.00\\5.00\\_"}},
      {"a beam across the room shows both", {}, {{{0, 1.8f}, {5, 1.8f}, {5, 2.2f}, {0, 2.2f}}},
       {"3032\\[内面梁]↓\\㎡\\=8.00"}, {"303\\+Ba\\1.60x5.00\\8.00\\_"}},
  };
  for (const Case& c : cases) {
    Room r;
    r.Walls("W1", "W1", "W1", "W1");
    for (const auto& col : c.columns) AddColumn(r.F(), col[0], col[1], col[2], col[3]);
    for (const Pts& b : c.beams) AddMember(r.F(), 2, "G1", b);
    ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0) << c.what;
    r.SetCh(0, 2.5f);
    const auto lines = r.Calc(0);
    for (const std::string& l : c.lines) EXPECT_TRUE(Has(lines, l)) << c.what << ": " << l;
    for (const std::string& p : c.prefixes) EXPECT_TRUE(HasPrefix(lines, p)) << c.what << ": " << p;
  }
}

TEST(FiniSubPartFormulas, ABeamWithExteriorPartsIsSplitIntoOuterAndInnerPieces) {
  // The room (0, 0)–(5, 4) with one beam 0.4 wide; the beam's exterior
  // parts are rectangles (x0, y0, x1, y1). The cut where a part meets the
  // rest of the beam lies inside the beam and hangs no side.
  struct Case {
    const char* what;
    Pts beam;
    std::vector<std::array<float, 4>> parts;
    std::vector<std::string> lines;
  };
  const Pts across{{0, 1.8f}, {5, 1.8f}, {5, 2.2f}, {0, 2.2f}};
  const Pts along{{0, 0}, {5, 0}, {5, 0.4f}, {0, 0.4f}};
  // Outer pieces take the part's length and inner pieces the rest. For the middle part, that is 1
  // m outer and two 2 m inner pieces named Ba and Bb. The 0.2 strip gives a 0.20 outer width and a
  // 0.80 inner width, because its cut adds no side.
  const Case cases[] = {
      {"a part at one end of a beam across the room", across, {{0, 1.8f, 1, 2.2f}},
       {"303\\+Ba\\1.60x1.00\\1.60\\_", "3031\\[外面梁]↓\\㎡\\=1.60", "303\\+Ba\\1.60x4.00\\6.40\\_",
        "3032\\[内面梁]↓\\㎡\\=6.40"}},
      {"a part in the middle leaves two inner pieces", across, {{2, 1.8f, 3, 2.2f}},
       {"303\\+Ba\\1.60x1.00\\1.60\\_", "3031\\[外面梁]↓\\㎡\\=1.60", "303\\+Ba\\1.60x2.00\\3.20\\_", "303\\+Bb\\1.60x2.00\\3.20\\_",
        "3032\\[内面梁]↓\\㎡\\=6.40"}},
      {"a strip along a beam by the wall: the cut is no side", along, {{0, 0, 5, 0.2f}},
       {"303\\+Ba\\0.20x5.00\\1.00\\_", "3031\\[外面梁]↓\\㎡\\=1.00", "303\\+Ba\\0.80x5.00\\4.00\\_",
        "3032\\[内面梁]↓\\㎡\\=4.00"}},
      {"a part over the whole beam leaves no inner piece", across, {{0, 1.8f, 5, 2.2f}},
       {"303\\+Ba\\1.60x5.00\\8.00\\_", "3031\\[外面梁]↓\\㎡\\=8.00", "3032\\[内面梁]↓\\㎡\\=0.00"}},
  };
  for (const Case& c : cases) {
    Room r;
    r.Walls("W1", "W1", "W1", "W1");
    AddMember(r.F(), 2, "G1", c.beam);
    ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0) << c.what;
    r.SetCh(0, 2.5f);
    // The exterior parts refer to the beam by its ring's member, so the ring is looked up first.
    const std::vector<BeamRing> rings = GroupRoomBeamPieces(r.F(), 0);
    ASSERT_EQ(rings.size(), 1u) << c.what;
    std::vector<std::pair<int32_t, std::array<float, 4>>> segs;
    // Each rectangle becomes four segments, from (x0, y0) round through (x1, y0), (x1, y1) and
    // (x0, y1) back to the start.
    for (const auto& [x0, y0, x1, y1] : c.parts)
      for (const std::array<float, 4>& s : {std::array<float, 4>{x0, y0, x1, y0}, std::array<float, 4>{x1, y0, x1, y1},
                                            std::array<float, 4>{x1, y1, x0, y1}, std::array<float, 4>{x0, y1, x0, y0}})
        segs.push_back({rings[0].Member, s});
    // Kind 2 makes these parts of the beam rather than of a wall.
    r.SetOuterWallParts(0, segs, 0, 2);
    const auto lines = r.Calc(0);
    for (const std::string& l : c.lines) EXPECT_TRUE(HasPrefix(lines, l)) << c.what << ": " << l;
    // The "303\+" detail lines are counted, so an extra piece, such as a side hung on a cut, would
    // fail the test.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("303\\+", 0) == 0; }),
              std::count_if(c.lines.begin(), c.lines.end(), [](const std::string& l) { return l.rfind("303\\+", 0) == 0; }))
        << c.what;
  }
}

TEST(FiniSubPartFormulas, ABeamRingOfMoreThan998SegmentsWritesNoLine) {
  Room r;
  r.FourWalls();
  ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0);
  FiniWork& w = r.engine.Work();
  for (size_t n : {998u, 999u}) {
    w.FormulaLines.clear();
    w.PieceSegments.assign(n, FiniWorkSeg{});
    for (size_t k = 0; k < n; ++k) {
      // The n points are spaced evenly round a 1 m circle centred at (2.5, 2.0); 6.2831853 is one
      // full turn in radians.
      const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
      w.PieceSegments[k].X1 = 2.5f + std::cos(a), w.PieceSegments[k].Y1 = 2.0f + std::sin(a);
      w.PieceSegments[k].Obj = 600;
    }
    for (size_t k = 0; k < n; ++k)
      w.PieceSegments[k].X2 = w.PieceSegments[(k + 1) % n].X1, w.PieceSegments[k].Y2 = w.PieceSegments[(k + 1) % n].Y1;
    MakeBeamSideLine(r.m, w, 0, 0);
    // 998 segments still give one line; 999 give none.
    EXPECT_EQ(w.FormulaLines.size(), n == 998 ? 1u : 0u) << n;
  }
}

TEST(FiniSubPartFormulas, SkirtingLessDoors) {
  struct Case {
    const char* what;
    int32_t shape;
    float width;
    bool bottom;  // on the bottom wall, else on the left
    std::vector<std::string> lines;
    bool cut;
  };
  // A 0.9 door on the left wall takes 0.90 off the 18 m skirting, leaving 17.10. The oversized
  // door takes the wall's 5.40, leaving 12.60.
  const Case cases[] = {
      {"a door cuts the skirting", 1, 0.9f, false,
       {"4011\\[RC↓]\\m\\=17.10", "4011\\[開口]⊿\\m\\=-0.90", "400\\-SD1\\-0.90\\-0.90\\_0\\0\\0"}, true},
      {"a window leaves it whole", 4, 0.9f, false, {"4011\\[RC↓]\\m\\=18.00"}, false},
      // The bottom wall runs 5.40 m from end to end, past its 5.00 m face.
      {"a door without size takes its wall's length", 1, 10000, true,
       {"4011\\[RC↓]\\m\\=12.60", "4011\\[開口]⊿\\m\\=-5.40", "400\\-SD1\\-5.40\\-5.40\\_0\\0\\0"}, true},
  };
  for (const Case& c : cases) {
    Room r;
    r.FourWalls();
    if (c.bottom)
      r.AddOpening("SD1", c.width, 2.0f, c.shape, r.bottom, 2.5f, -0.1f);
    else
      r.AddOpening("SD1", c.width, 2.0f, c.shape, r.left, -0.1f, 2.0f);
    ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0) << c.what;
    r.SetCh(0, 2.5f);
    const auto lines = r.Calc(0);
    for (const std::string& l : c.lines) EXPECT_TRUE(Has(lines, l)) << c.what << ": " << l;
    EXPECT_EQ(HasPrefix(lines, "4011\\[開口]"), c.cut) << c.what;
    // The left wall's face carries its index among the room's faces.
    EXPECT_TRUE(HasPrefix(lines, "400\\+RC内")) << c.what;
  }
}

TEST(FiniSubPartFormulas, NamedWallsTakeTheSecondaryWallSkirting) {
  Room r;
  r.Walls("*LGS65", "*LGS65", "*LGS65", "*LGS65");
  ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0);
  r.SetCh(0, 2.5f);
  const auto lines = r.Calc(0);
  EXPECT_TRUE(Has(lines, "4031\\[2次壁]↓\\m\\=18.00"));
  // No RC skirting line is written when every wall is named.
  EXPECT_FALSE(HasPrefix(lines, "4011"));
}

TEST(FiniSubPartFormulas, ACornerColumnGivesInternalCornersAtTheWallsAndExternalOnesFree) {
  Room r;
  // The column fills the corner from -0.2 to 0.4 on both axes, and the walls start at its faces.
  AddMember(r.F(), 1, "C1", {{-t, -t}, {0.4f, -t}, {0.4f, 0}, {0.4f, 0.4f}, {0, 0.4f}, {-t, 0.4f}});
  AddMember(r.F(), 5, "W1", {{0.4f, -t}, {5 + t, -t}, {5 + t, 0}, {5, 0}, {0.4f, 0}});
  AddMember(r.F(), 5, "W1", {{-t, 0.4f}, {0, 0.4f}, {0, 4}, {-t, 4}});
  AddMember(r.F(), 5, "W1", {{5, 0}, {5 + t, 0}, {5 + t, 4}, {5, 4}});
  AddMember(r.F(), 5, "W1", {{-t, 4}, {0, 4}, {5, 4}, {5 + t, 4}, {5 + t, 4 + t}, {-t, 4 + t}});
  ASSERT_EQ(r.MakeRoom(2.5f, 2.0f), 0);
  r.SetCh(0, 2.5f);
  const auto lines = r.Calc(0);
  // There is one external corner, at (0.4, 0.4) — the "_400\400" — times the 2.5 m height, giving
  // 2.50. The two internal corners, at (0.4, 0) and (0, 0.4), give 2 × 2.5 = 5.00.
  EXPECT_TRUE(Has(lines, "5021\\[柱出隅]↓\\m\\=2.50")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(Has(lines, "5021\\+A\\2.50\\2.50\\_400\\400"));
  EXPECT_TRUE(Has(lines, "5031\\[柱入隅]↓\\m\\=5.00"));
  // The column's two faces in the room: skirting and inner sides.
  EXPECT_TRUE(Has(lines, "4021\\[柱周囲]↓\\m\\=0.80"));
  EXPECT_TRUE(Has(lines, "3022\\[内面柱]↓\\㎡\\=2.00"));
}

TEST(FiniSubPartFormulas, RecalculationReplacesTheRoomsOwnWallFaces) {
  Room r;
  r.FourWalls();
  // A second wall block beyond the right wall, from x 5.2 to 8, which is not part of the room.
  AddMember(r.F(), 5, "W1", {{5 + t, 0}, {8, 0}, {8, 4}, {5 + t, 4}});
  ASSERT_EQ(r.MakeRoom(2.5f, 1.0f), 0);
  r.SetCh(0, 2.5f);
  r.Calc(0);
  // The size after the first calculation; a second run must replace the room's lines rather than
  // add to them.
  const size_t once = r.F().Fini[kFiniRoomWallLines].Bytes.size();
  const auto firstLines = r.engine.Work().FormulaLines;
  const auto again = r.Calc(0);
  EXPECT_EQ(r.F().Fini[kFiniRoomWallLines].Bytes.size(), once);
  EXPECT_EQ(again, firstLines);
  const CpxRoom room = r.Rooms()[0];
  EXPECT_EQ(room.WallLines.First, 0);
  // The room's wall lines run from 0 to 4, one for each of its four wall faces.
  EXPECT_EQ(room.WallLines.End, 4);
}

}  // namespace
}  // namespace vorb::test
