#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "calc/basis/SpanGeometry.h"

namespace vorb {
namespace {

// One floor of points, runs of segments and the lists they name, measured
// directly through SpanGeometry and SpanLengths. Columns C1 are square.
struct SpanFixture {
  std::unique_ptr<PlanFloors> plans = std::make_unique<PlanFloors>();
  std::unique_ptr<LstLists> lists = std::make_unique<LstLists>();
  BukkenHeaderRec header;
  int32_t floor = 2;

  explicit SpanFixture(float c1 = 0.6f) { Column("C1", c1, c1); }

  CalcPlanFloor& Plan() { return (*plans)[static_cast<size_t>(floor)]; }
  SpanPlan P() const { return SpanPlan{plans.get(), lists.get(), &header, floor, floor}; }

  int32_t Point(float x, float y, const std::string& name = "") {
    FszMemberRec& q = Plan().Members.emplace_back(NewFszNode());
    q.X = x;
    q.Y = y;
    q.Name = name;
    return static_cast<int32_t>(Plan().Members.size()) - 1;
  }
  void Column(const std::string& name, float b, float d) {
    ColumnLstRec& c = lists->Column[static_cast<size_t>(floor)].emplace_back();
    c.Name = name;
    c.ShapeType = 1;
    c.SizeX = b;
    c.SizeY = d;
  }
  void Girder(const std::string& name, float b, float d) {
    GirderLstRec& g = lists->Girder[static_cast<size_t>(floor)].emplace_back();
    g.Name = name;
    g.WidthA = g.WidthB = g.WidthC = b;
    g.DepthA = g.DepthB = g.DepthC = d;
    lists->Nuno[static_cast<size_t>(floor)].emplace_back();
  }
  // A straight piece at one top level.
  static FszGbwRec Seg(const std::string& name, int32_t st, int32_t ed, float top = 0) {
    FszGbwRec s = NewFszGbw();
    s.Kind = 0;
    s.StColumn = st;
    s.EdColumn = ed;
    s.Name = name;
    s.TopSt = s.TopEd = top;
    return s;
  }
  // An arc piece about the origin, counter-clockwise from st to ed.
  static FszGbwRec Arc(const std::string& name, int32_t st, int32_t ed, float r, float top = 0) {
    FszGbwRec s = Seg(name, 0, 0, top);
    s.Kind = 2;
    s.ArcStColumn = st;
    s.ArcEdColumn = ed;
    s.Radius = r;
    return s;
  }
  // Adds a run; returns the index of its first segment.
  int32_t AddRun(const std::vector<FszGbwRec>& segs) {
    const int32_t first = static_cast<int32_t>(Plan().Lines.size());
    Plan().Lines.insert(Plan().Lines.end(), segs.begin(), segs.end());
    Plan().GirderRuns.push_back(static_cast<int32_t>(segs.size()));
    return first;
  }
  // The girder of segments first..last between nodes n1 and n2.
  SpanMember Member(const std::string& name, float width, int32_t first, int32_t last, int32_t n1, int32_t n2) {
    SpanMember m;
    std::tie(m.SegFirst, m.SegLast, m.Node1, m.Node2) = std::tuple(first, last, n1, n2);
    m.Name = name;
    m.Width = width;
    auto endOf = [&](int32_t n, std::string& member, int32_t& kind) {
      member = Plan().Members[static_cast<size_t>(DecodeNode(n))].Name;
      kind = member.empty() ? 0 : (member[0] == 'F' || member[0] == 'f' || member == "DummyN") ? 1 : 2;
    };
    endOf(n1, m.EndMember1, m.EndKind1);
    endOf(n2, m.EndMember2, m.EndKind2);
    return m;
  }
  // The girder G2 (0.30 × 0.60), a run of its own from a column C1 at x1
  // on the x axis to the point at x2 named end; its member.
  SpanMember GirderToPoint(float x1, float x2, const std::string& end = "") {
    Girder("G2", 0.3f, 0.6f);
    const int32_t a = Point(x1, 0, "C1"), p = Point(x2, 0, end);
    const int32_t s = AddRun({Seg("G2", a, p)});
    return Member("G2", 0.3f, s, s, a, p);
  }
  // The girder G1, an arc of radius 5 about the origin from a column C1 at
  // (0, -5) through point p or, when not through, from p, to a column C1
  // at (0, 5).
  void ArcGirderAt(int32_t p, bool through) {
    const int32_t top = Point(0, 5, "C1");
    if (through) AddRun({Arc("G1", Point(0, -5, "C1"), p - 10000, 5), Arc("G1", p - 10000, top, 5)});
    else AddRun({Arc("G1", p, top, 5)});
  }
  SpanResult Measure(const SpanMember& m) {
    SpanResult r;
    SpanGeometry(P(), m, r);
    SpanLengths(P(), m, r);
    return r;
  }
};

// A girder G2 0.30 wide runs along y = 0 from a 0.6 square column at
// x = 10 (face at 9.70) to the point (5, 0), where it meets a girder G1
// 0.40 wide that is an arc of radius 5 about the origin: the arc's faces
// are the circles of radius 4.80 and 5.20. The girder's faces y = ±0.15
// cross them at x = sqrt(5.20² - 0.15²) = 5.198 and sqrt(4.80² - 0.15²) =
// 4.798 whether the arc runs on past the point or ends there.
TEST(SpanGeometry, AnArcCrossingMemberEndsTheSpanWhereTheGirderFacesCrossItsFaces) {
  struct Case {
    const char* what;
    float crossingDepth;  // deeper than 0.60 carries the girder
    bool throughPoint;    // the arc runs on past the point, else it starts there
    float spanL, width2;
    const char* bearer;
  };
  const Case cases[] = {
      // 9.70 - 5.198 on both faces; the arc is 5.198 - 4.798 wide there.
      {"arc runs past the end and carries the girder", 0.8f, true, 4.502f, 0.400f, "G1"},
      {"arc starts at the end and carries the girder", 0.8f, false, 4.502f, 0.400f, "G1"},
      // A shallower arc does not carry it: the girder runs to the far
      // face, 9.70 - 4.798, and the support has no extent.
      {"shallower arc runs past the end", 0.5f, true, 4.902f, 0, ""},
      {"shallower arc starts at the end", 0.5f, false, 4.902f, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpanFixture fx;
    const SpanMember m = fx.GirderToPoint(10, 5);
    fx.Girder("G1", 0.4f, c.crossingDepth);
    fx.ArcGirderAt(m.Node2, c.throughPoint);
    const SpanResult r = fx.Measure(m);
    EXPECT_NEAR(r.SpanL, c.spanL, 0.0005f);
    EXPECT_NEAR(r.SupportWidth2, c.width2, 0.0005f);
    EXPECT_NEAR(r.SupportWidth1, 0.6f, 0.0005f);
    EXPECT_EQ(r.CrossName2, "G1");
    EXPECT_EQ(r.BearerName2, c.bearer);
    // Both faces end on the arc: the same x on either side of the axis.
    EXPECT_NEAR(r.FacePoints[2].x, r.FacePoints[3].x, 0.0005f);
  }
}

// An arc girder G2 0.30 wide of radius 10 about the origin runs a quarter
// turn from a 0.6 square column at (10, 0) to the point (0, 10), where a
// deeper arc girder G1 0.40 wide of radius 10 about (-10, 10) meets it at
// right angles, ending there or running on. G2's faces (radius 9.85 and
// 10.15) leave the column at 0.030461 and 0.029561 rad and meet G1's near
// face (radius 10.20) at (0.19887, 9.84799) and (0.19893, 10.14805), at
// 1.550605 and 1.551197 rad: 9.85 × 1.520144 = 14.97342 and
// 10.15 × 1.521636 = 15.44460, 15.20901 on average.
TEST(SpanGeometry, AnArcGirderEndsWhereItsFacesCrossTheFacesOfTheArcGirderCarryingIt) {
  for (bool through : {false, true}) {
    SCOPED_TRACE(through);
    SpanFixture fx;
    fx.Girder("G2", 0.3f, 0.6f);
    fx.Girder("G1", 0.4f, 0.8f);
    const int32_t a = fx.Point(10, 0, "C1"), p = fx.Point(0, 10);
    const int32_t own = fx.AddRun({SpanFixture::Arc("G2", a, p, 10)});
    std::vector<FszGbwRec> crossing = {SpanFixture::Arc("G1", fx.Point(-10, 0, "C1"), through ? p - 10000 : p, 10)};
    if (through) crossing.push_back(SpanFixture::Arc("G1", p - 10000, fx.Point(-10, 20, "C1"), 10));
    for (FszGbwRec& g : crossing) {
      g.CentreX = -10;
      g.CentreY = 10;
    }
    fx.AddRun(crossing);
    const SpanResult r = fx.Measure(fx.Member("G2", 0.3f, own, own, a, p));
    EXPECT_NEAR(r.SpanL, 15.2090f, 0.002f);
    EXPECT_EQ(r.BearerName2, "G1");
  }
}

// A girder G2 (0.30 × 0.60) runs from a 0.6 square column at the origin
// to (6, 0), where two deeper girders end from either side: G1 (0.40 wide)
// from the south, then, in a later run, G3 (0.50 wide) from the north. One
// of them carries the girder: the later one when it is deeper than the
// first, else the first. The girder ends on its near face, lengthened past
// the point by half its width: 6 - 0.25 - 0.30 or 6 - 0.20 - 0.30.
TEST(SpanGeometry, OfTwoGirdersCarryingAnEndTheDeeperLaterOneEndsTheSpan) {
  struct Case {
    float laterDepth;
    const char* bearer;
    float spanL;
  };
  const Case cases[] = {{0.9f, "G3", 5.45f}, {0.7f, "G1", 5.50f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bearer);
    SpanFixture fx;
    const SpanMember m = fx.GirderToPoint(0, 6);
    fx.Girder("G1", 0.4f, 0.8f);
    fx.Girder("G3", 0.5f, c.laterDepth);
    fx.AddRun({SpanFixture::Seg("G1", fx.Point(6, -3, "C1"), m.Node2)});
    fx.AddRun({SpanFixture::Seg("G3", m.Node2, fx.Point(6, 3, "C1"))});
    const SpanResult r = fx.Measure(m);
    EXPECT_NEAR(r.SpanL, c.spanL, 0.0005f);
    EXPECT_EQ(r.CrossName2, c.bearer);
    EXPECT_EQ(r.BearerName2, c.bearer);
  }
}

// A girder 0.30 wide runs from a column C9 at the origin to a 0.6 square
// column at (6.6, 0) (face at 6.30). C9 is 0.80 along x and 0.40 along y,
// turned by a quarter on its point and set off along x by kind 1 at 0.10:
// the offset is taken with the turned extents (0.40/2 - 0.10 = 0.10, not
// 0.80/2 - 0.10 = 0.30) and is itself not turned, so the column spans
// x = 0.10 ± 0.20 and the girder starts at 0.30.
TEST(SpanGeometry, AColumnTurnedByAQuarterSwapsItsExtentsForItsEccentricityOnly) {
  SpanFixture fx;
  fx.Column("C9", 0.8f, 0.4f);
  fx.Girder("G1", 0.3f, 0.6f);
  const int32_t a = fx.Point(0, 0, "C9"), b = fx.Point(6.6f, 0, "C1");
  FszMemberRec& turned = fx.Plan().Members[static_cast<size_t>(a)];
  turned.Rotation = 0.25f;
  turned.EccModeX = 1;
  turned.EccX = 0.1f;
  const int32_t own = fx.AddRun({SpanFixture::Seg("G1", a, b)});
  const SpanResult r = fx.Measure(fx.Member("G1", 0.3f, own, own, a, b));
  EXPECT_NEAR(r.FacePoints[0].x, 0.3f, 0.0005f);
  EXPECT_NEAR(r.FacePoints[1].x, 0.3f, 0.0005f);
  EXPECT_NEAR(r.SpanL, 6.0f, 0.0005f);
  EXPECT_NEAR(r.SupportWidth1, 0.4f, 0.0005f);
}

// A girder G2 (0.30 wide, on a continuous footing 0.60 wide) runs from a
// 0.6 square column at the origin to a "DummyN" point at (6, 0), which a
// deeper girder G1 crosses on a continuous footing N1 0.80 wide. The
// girder itself ends at the point (a support of no size): 6 - 0.30; its
// continuous footing ends on the near face of G1's footing: 6 - 0.40 - 0.30.
TEST(SpanGeometry, ADummyPointEndsTheGirderButItsContinuousFootingRunsToTheCrossingFooting) {
  struct Case {
    bool nuno;
    float spanL;
  };
  const Case cases[] = {{false, 5.70f}, {true, 5.30f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nuno);
    SpanFixture fx;
    SpanMember m = fx.GirderToPoint(0, 6, "DummyN");
    fx.Girder("G1", 0.4f, 0.8f);
    fx.lists->Nuno[static_cast<size_t>(fx.floor)].back().Name = "N1";
    FootingLstRec& n1 = fx.lists->Footing.emplace_back();
    n1.Name = "N1";
    n1.SizeX = 0.8f;
    const int32_t p = m.Node2;
    fx.AddRun({SpanFixture::Seg("G1", fx.Point(6, -3, "C1"), p - 10000),
               SpanFixture::Seg("G1", p - 10000, fx.Point(6, 3, "C1"))});
    m.NunoRun = c.nuno;
    m.NunoB = 0.6f;
    const SpanResult r = fx.Measure(m);
    EXPECT_NEAR(r.SpanL, c.spanL, 0.0005f);
  }
}

// In the earthwork run the arc girder G1 (0.40 wide, 0.80 deep) that
// carries the girder at (5, 0) widens on each side by the extra excavation
// of the girder's own excavation depth plus G1's depth (here an extra
// excavation as wide as the depth): own depth 0.20 gives 1.00, faces at
// radius 5 ± 1.20 and the girder face at sqrt(6.20² - 0.15²) = 6.198, so
// 9.70 - 6.198; own depth 0.50 gives 1.30, faces at 5 ± 1.50, 6.498.
TEST(SpanGeometry, AnArcCrossingGirderWidensByTheGirdersOwnExcavationDeepenedByItsDepth) {
  struct Case {
    float ownDepth;
    float spanL;
  };
  const Case cases[] = {{0.2f, 3.502f}, {0.5f, 3.202f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownDepth);
    SpanFixture fx;
    SpanMember m = fx.GirderToPoint(10, 5);
    fx.Girder("G1", 0.4f, 0.8f);
    fx.ArcGirderAt(m.Node2, true);
    m.EarthRun = true;
    m.Yobori = [](float h) { return h; };
    m.OwnExcavDepth = c.ownDepth;
    const SpanResult r = fx.Measure(m);
    EXPECT_NEAR(r.SpanL, c.spanL, 0.0005f);
  }
}

// An earthwork run widens only crossing members' outlines: a girder G2
// from a column at x = 10 to a column at x = 5 measures the same with and
// without it and says it met no crossing outline; ending instead at a point
// an arc girder crosses, it meets that outline and the widened arc ends it
// sooner. The pass takes the first measurement again only in the first
// case, and only for a member measured alike apart from the earthwork.
TEST(SpanGeometry, OnlyACrossingMembersOutlineMakesAnEarthworkRunMeasureDifferently) {
  struct Case {
    const char* end;  // the member at x = 5
    bool crosses;
  };
  for (const Case& c : {Case{"C1", false}, Case{"", true}}) {
    SCOPED_TRACE(c.end);
    SpanFixture fx;
    SpanMember m = fx.GirderToPoint(10, 5, c.end);
    fx.Girder("G1", 0.4f, 0.8f);
    fx.ArcGirderAt(m.Node2, true);
    const SpanResult plain = fx.Measure(m);
    SpanMember earth = m;
    earth.EarthRun = true;
    earth.Yobori = [](float h) { return h; };
    earth.OwnExcavDepth = earth.ExcavDepth = 0.5f;
    const SpanResult dug = fx.Measure(earth);
    EXPECT_EQ(plain.CrossOutlines, c.crosses);
    EXPECT_EQ(dug.CrossOutlines, c.crosses);
    EXPECT_EQ(plain.SpanL != dug.SpanL, c.crosses);
    EXPECT_TRUE(SameSpanApartFromEarthwork(m, earth));
    for (auto change : {+[](SpanMember& x) { x.NunoRun = true; }, +[](SpanMember& x) { x.EndMember2 = "C2"; },
                        +[](SpanMember& x) { x.Top2 = 0.1f; }, +[](SpanMember& x) { x.Width = 0.4f; }}) {
      SpanMember other = earth;
      change(other);
      EXPECT_FALSE(SameSpanApartFromEarthwork(m, other));
    }
  }
}

// A girder 0.30 wide between 0.8 square columns at x = 0 and x = 9.6
// (faces at 0.40 and 9.20), in three pieces meeting at x = 3.3 and 6.3,
// with tops 0, 1.20 and 0.20. Along each face the legs run from the
// end-1 face to the start of each later piece at that piece's top, then to
// the end-2 face at the girder's end top 0.20:
//   0.40 → 3.30, rise 1.20: sqrt(2.90² + 1.20²) = 3.13847 (1.20/3.138 > 0.3)
//   3.30 → 6.30, fall 1.00: sqrt(3.00² + 1.00²) = 3.16228 (1.00/3.162 > 0.3)
//   6.30 → 9.20, level:     2.90
// L = 9.20075, of which 6.30075 in legs steeper than 3/10; the clear
// length on the plan is 8.80 times sqrt(1 + (0.20/8.80)²) = 8.80227.
// Under the continuous footing (0.60 wide) the pieces' corners are those
// of the footing's faces, so the same legs are counted.
TEST(SpanGeometry, AGirderOfThreePiecesAtThreeLevelsIsMeasuredAlongItsLegs) {
  struct Case {
    const char* what;
    bool nuno;
    float spanL, slopedL, spanClear;
  };
  const Case cases[] = {
      {"the girder", false, 9.20075f, 6.30075f, 8.80227f},
      {"its continuous footing", true, 9.20075f, 6.30075f, 8.80227f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpanFixture fx(0.8f);
    fx.Girder("G1", 0.3f, 0.6f);
    const int32_t a = fx.Point(0, 0, "C1"), m1 = fx.Point(3.3f, 0), m2 = fx.Point(6.3f, 0);
    const int32_t b = fx.Point(9.6f, 0, "C1");
    const int32_t first = fx.AddRun({SpanFixture::Seg("G1", a, m1 - 10000, 0),
                                     SpanFixture::Seg("G1", m1 - 10000, m2 - 10000, 1.2f),
                                     SpanFixture::Seg("G1", m2 - 10000, b, 0.2f)});
    SpanMember m = fx.Member("G1", 0.3f, first, first + 2, a, b);
    m.Top1 = 0;
    m.Top2 = 0.2f;
    m.NunoRun = c.nuno;
    m.NunoB = 0.6f;
    const SpanResult r = fx.Measure(m);
    EXPECT_NEAR(r.SpanL, c.spanL, 0.0005f);
    EXPECT_NEAR(r.SlopedL, c.slopedL, 0.0005f);
    EXPECT_NEAR(r.SpanClear, c.spanClear, 0.0005f);
  }
}

// An arc girder 0.30 wide of radius 10 about the origin, half a turn from
// a 0.6 square column at (10, 0) to one at (-10, 0), in two pieces meeting
// at (0, 10). Its faces (radius 9.85 and 10.15) leave the columns on their
// sides towards the arc, y = 0.30, asin(0.30/9.85) = 0.030461 and
// asin(0.30/10.15) = 0.029561 rad from the axis: the faces are
// 9.85 × (π - 2 × 0.030461) = 30.34459 and 31.28708 long, 30.81584 on
// average. With the second piece 1.00 higher each leg runs along the face's
// arc: on face A 15.17230 up to the step, rising 1.00 (sqrt(15.17230² + 1)
// = 15.20522), then 15.17230 level; on face B 15.64354 twice, the first
// rising (15.67547); L is the mean, 30.84826, and no leg is steeper than
// 3/10.
TEST(SpanGeometry, AnArcGirderOfHalfATurnIsMeasuredAlongTheArcsOfItsFaces) {
  struct Case {
    const char* what;
    float step;
    float spanL;
  };
  const Case cases[] = {{"level", 0, 30.8158f}, {"stepped at the middle", 1.0f, 30.8483f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpanFixture fx;
    fx.Girder("G1", 0.3f, 0.6f);
    const int32_t a = fx.Point(10, 0, "C1"), mid = fx.Point(0, 10), b = fx.Point(-10, 0, "C1");
    const int32_t first =
        fx.AddRun({SpanFixture::Arc("G1", a, mid - 10000, 10), SpanFixture::Arc("G1", mid - 10000, b, 10, c.step)});
    SpanMember m = fx.Member("G1", 0.3f, first, first + 1, a, b);
    m.Top1 = 0;
    m.Top2 = c.step;
    const SpanResult r = fx.Measure(m);
    // Within the rounding of the face points to the millimetre.
    EXPECT_NEAR(r.SpanL, c.spanL, 0.002f);
    EXPECT_EQ(r.SlopedL, 0.0f);
    EXPECT_NEAR(r.FacePoints[0].y, 0.3f, 0.0005f);
    EXPECT_NEAR(r.FacePoints[3].y, 0.3f, 0.0005f);
  }
}

}  // namespace
// Measuring a floor's girders one after another with the lookups kept for
// the floor gives what fresh lookups give, on the floor and the floor
// above, also where a girder names another support at a point already
// probed (its outline is not the first name's).
TEST(SpanGeometry, KeptLookupsMeasureEveryGirderAsFreshLookupsDo) {
  SpanFixture fx;
  fx.Column("C2", 0.9f, 0.5f);
  fx.Girder("G1", 0.3f, 0.6f);
  fx.Girder("G2", 0.4f, 0.7f);
  // A 2 x 2 grid of C1 with a girder along every side; the floor above
  // holds the same points with C2 on two of them.
  const int32_t a = fx.Point(0, 0, "C1"), b = fx.Point(6, 0, "C1"), c = fx.Point(6, 5, "C1"),
                d = fx.Point(0, 5, "C1");
  fx.header.BasementFloors = 0;
  const int32_t above = fx.floor + 1;
  auto& upper = (*fx.plans)[static_cast<size_t>(above)].Members;
  for (const auto& [x, y, name] : {std::tuple(0.0f, 0.0f, "C2"), std::tuple(6.0f, 0.0f, "C1"),
                                   std::tuple(6.0f, 5.0f, "C2"), std::tuple(0.0f, 5.0f, "C1")}) {
    FszMemberRec& q = upper.emplace_back(NewFszNode());
    std::tie(q.X, q.Y, q.Name) = std::tuple(x, y, name);
  }
  for (const auto& [name, w, d1] : {std::tuple("C1", 0.6f, 0.6f), std::tuple("C2", 0.9f, 0.5f)}) {
    ColumnLstRec& col = fx.lists->Column[static_cast<size_t>(above)].emplace_back();
    std::tie(col.Name, col.ShapeType, col.SizeX, col.SizeY) = std::tuple(name, 1, w, d1);
  }
  std::vector<SpanMember> members;
  const int32_t ends[][2] = {{a, b}, {b, c}, {c, d}, {d, a}};
  for (const auto& e : ends) {
    const int32_t s = fx.AddRun({SpanFixture::Seg(e[0] == b ? "G2" : "G1", e[0], e[1])});
    SpanMember m = fx.Member(e[0] == b ? "G2" : "G1", e[0] == b ? 0.4f : 0.3f, s, s, e[0], e[1]);
    m.UpperEndMember1 = upper[static_cast<size_t>(e[0])].Name;
    m.UpperEndMember2 = upper[static_cast<size_t>(e[1])].Name;
    members.push_back(m);
  }
  // The last girder again, naming C2 at its end 1 on its own floor.
  SpanMember renamedEnd = members.back();
  renamedEnd.EndMember1 = "C2";
  members.push_back(renamedEnd);

  SpanPlan fresh = fx.P();
  fresh.FloorCount = above;
  SpanLookups lookups;
  SpanPlan kept = fresh;
  kept.Keep = &lookups;
  for (size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(i);
    SpanResult want, got;
    SpanGeometry(fresh, members[i], want);
    SpanLengths(fresh, members[i], want);
    SpanGeometry(kept, members[i], got);
    SpanLengths(kept, members[i], got);
    ASSERT_TRUE(want.HasUpper);
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(got.FacePoints[k].x, want.FacePoints[k].x);
      EXPECT_EQ(got.FacePoints[k].y, want.FacePoints[k].y);
      EXPECT_EQ(got.UpperFacePoints[k].x, want.UpperFacePoints[k].x);
      EXPECT_EQ(got.UpperFacePoints[k].y, want.UpperFacePoints[k].y);
    }
    EXPECT_EQ(got.SupportWidth1, want.SupportWidth1);
    EXPECT_EQ(got.SupportWidth2, want.SupportWidth2);
    EXPECT_EQ(got.SpanL, want.SpanL);
    EXPECT_EQ(got.SpanClear, want.SpanClear);
    EXPECT_EQ(got.UpperStep1, want.UpperStep1);
    EXPECT_EQ(got.UpperStep2, want.UpperStep2);
  }
  // C2, shallower along y, named at end 1 (y = 5) moves that face: the
  // comparison above sees a kept outline of the wrong name.
  SpanResult first, renamed;
  SpanGeometry(fresh, members[3], first);
  SpanGeometry(fresh, members[4], renamed);
  EXPECT_NEAR(first.FacePoints[0].y, 4.70f, 0.0005f);
  EXPECT_NEAR(renamed.FacePoints[0].y, 4.75f, 0.0005f);
}

}  // namespace vorb
