#include <gtest/gtest.h>

#include "RPlateFixture.h"
#include "ThickeningFile.h"
#include "calc/basis/CalcExtra.h"

namespace vorb {
namespace {

using test::RPlateFloor;

// A slab of 0.3 m with its top at 0, inside 0.4 m girders on a 10.4 × 5.4 m
// grid. The girders of sides 1 to 3 (G1, 1.0 m deep, top 0) reach into the
// slab; that of side 0 (G2, run 0, along y = 0 from x = 0 to 10.4) reaches
// into it only when girderTop says so.
void Floor(RPlateFloor& fl, float g2Top, float g2Depth, int32_t below = 0) {
  fl.GirderRec("G1", 0.4f, 1.0f);
  fl.GirderRec("G2", 0.4f, g2Depth, g2Top);
  fl.Polygon("R1", {{0, 0}, {10.4f, 0}, {10.4f, 5.4f}, {0, 5.4f}}, {"G2", "G1", "G1", "G1"}, 0, below);
  fl.Member("R1", 0.3f);
}

GirderMashiRec Piece(int32_t kind, float thick1, float thick2, float level, float x1, float x2) {
  GirderMashiRec t;
  t.Rec.LineKey = 0;
  t.Rec.RunLength = 1;
  t.Rec.BottomHeight = t.Rec.TopHeight = level;
  t.Rec.AxisSegment[0] = x1;
  t.Rec.AxisSegment[2] = x2;
  t.Rec.SpanLength = x2 - x1;
  t.Thick1 = thick1;
  t.Thick2 = thick2;
  t.Rec.ShapeCode = kind;
  t.Rec.SideCode = 2;
  t.Rec.CalcConcrete = 1;
  return t;
}

// A girder 0.5 m deep with its top 1.0 m below the slab's top stays clear of
// the slab: the side lies on the centre line unless a thickening raises the
// girder into the slab.
TEST(RPlateThickening, AThickenedGirderBringsTheSideToItsFace) {
  struct Case {
    const char* what;
    GirderMashiRec piece;
    bool inForce;
    int32_t run;
    const char* conc;
    const char* header;
  };
  const char* onFace = "10.00*5.00*0.300|=15.00*1|15.00";
  const char* onCentre = "10.00*5.20*0.300|=15.60*1|15.60";
  const Case cases[] = {
      {"top raised 0.8 into the slab", Piece(1, 0.8f, 0, -1.0f, 0, 10.4f), true, 0, onFace, "(#1)..   G2..."},
      {"top and side, raised 0.8", Piece(4, 0.8f, 0.1f, -1.0f, 0, 10.4f), true, 0, onFace, "(#1)..   G2..."},
      {"top raised 0.7 only up to the slab's bottom", Piece(1, 0.7f, 0, -1.0f, 0, 10.4f), true, 0, onCentre,
       "(#1)..   (***)___"},
      {"bottom lowered: still below the slab", Piece(2, 0.8f, 0, -1.0f, 0, 10.4f), true, 0, onCentre,
       "(#1)..   (***)___"},
      {"not counted", Piece(1, 0.8f, 0, -1.0f, 0, 10.4f), false, 0, onCentre, "(#1)..   (***)___"},
      {"on another girder run", Piece(1, 0.8f, 0, -1.0f, 0, 10.4f), true, 1, onCentre, "(#1)..   (***)___"},
      {"off the side", Piece(1, 0.8f, 0, -1.0f, 11, 12), true, 0, onCentre, "(#1)..   (***)___"},
      {"of length 0", Piece(1, 0.8f, 0, -1.0f, 5, 5), true, 0, onCentre, "(#1)..   (***)___"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RPlateFloor fl;
    Floor(fl, -1.0f, 0.5f);
    GirderMashiRec t = c.piece;
    t.Rec.CalcConcrete = c.inForce ? 1 : 0;
    t.Rec.LineKey = c.run;
    fl.run.Extra.Mashicon[1] = {t};
    fl.Run();
    EXPECT_EQ(fl.Figure(kLineConcrete), c.conc);
    EXPECT_TRUE(fl.Line(kLineHeader).Formula.starts_with(c.header)) << fl.Line(kLineHeader).Formula;
  }
}

// Side thickenings (code 2, 0.1 m thick) of the girder along side 0, which
// the slab walks from the segment's start to its end; the girder is 1.0 m
// deep, so a piece at level v spans v − 1.0 to v against the slab's −0.3 to 0.
TEST(RPlateThickening, ThickenedGirderSidesAreDeductedFromConcreteAndFormwork) {
  struct Case {
    const char* what;
    std::vector<GirderMashiRec> pieces;
    const char *conc, *form;  // the first row of each ("||" none)
  };
  GirderMashiRec farSide = Piece(3, 0, 0.1f, 0, 1, 3);
  farSide.Rec.SideCode = 0;  // on the girder's other side
  GirderMashiRec high = Piece(3, 0, 0.1f, 0.9f, 1, 3);
  GirderMashiRec plainTop = Piece(1, 0.2f, 0.1f, 0, 1, 3);
  const Case cases[] = {
      {"the slab's whole thickness", {Piece(3, 0, 0.1f, 0, 1, 3)}, "-(2.00*0.300*0.100)|=-0.06*1|-0.06",
       "-(2.00*0.100)|=-0.20*1|-0.20"},
      {"a piece ending 0.1 above the slab's bottom", {Piece(3, 0, 0.1f, -0.2f, 1, 3)},
       "-(2.00*0.100*0.100)|=-0.02*1|-0.02", "-(2.00*0.100)|=-0.20*1|-0.20"},
      {"a piece starting 0.1 below the slab's top: the bottom is not met", {high},
       "-(2.00*0.100*0.100)|=-0.02*1|-0.02", "||"},
      {"on the girder's far side", {farSide}, "||", "||"},
      {"a top thickening carries no side", {plainTop}, "||", "||"},
      {"running past the side's end corner: up to the corner", {Piece(3, 0, 0.1f, 0, 8.4f, 12.4f)},
       "-(2.00*0.300*0.100)|=-0.06*1|-0.06", "-(2.00*0.100)|=-0.20*1|-0.20"},
      {"starting before the side's first corner: from the corner", {Piece(5, 0, 0.1f, 0, -2, 1)},
       "-(1.00*0.300*0.100)|=-0.03*1|-0.03", "-(1.00*0.100)|=-0.10*1|-0.10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RPlateFloor fl;
    Floor(fl, 0, 1.0f);
    fl.run.Extra.Mashicon[1] = c.pieces;
    fl.Run();
    EXPECT_EQ(fl.Figure(kLineConcrete), "10.00*5.00*0.300|=15.00*1|15.00");
    EXPECT_EQ(fl.Figure(kLineConcreteRow), c.conc);
    EXPECT_EQ(fl.Figure(kLineFormworkRow), c.form);
    if (fl.Line(kLineConcreteRow).Formula.empty()) continue;
    EXPECT_EQ(fl.Line(kLineConcreteRow).ItemName, "梁側面打増分");
  }
}

// The floor's file, as the plan editor saves it: girder G2 (run 0, top 0,
// 1.0 m deep) thickened on the slab's side (code 2) by 0.1 (typed 100) from
// x 1 to x 3 only. The slab (0.3, top 0) lies wholly within the girder's
// height: concrete 2.00 × 0.300 × 0.100 = 0.06, formwork 2.00 × 0.100 = 0.20.
TEST(RPlateThickening, APartOfAGirderThickenedInTheFloorsFile) {
  RPlateFloor fl;
  fl.run.ProgramDir = fl.home.Path();
  Floor(fl, 0, 1.0f);
  test::ThickeningEntry side;
  side.axis = {1, 0, 3, 0};
  side.length = 2;
  side.sideInput = 100;
  side.shape = 3;
  side.side = 2;
  test::WriteThickeningFile(fl.run.Work, 1, {side});
  LoadGirderExtraData(fl.run);
  fl.Run();
  EXPECT_EQ(fl.Figure(kLineConcreteRow), "-(2.00*0.300*0.100)|=-0.06*1|-0.06");
  EXPECT_EQ(fl.Figure(kLineFormworkRow), "-(2.00*0.100)|=-0.20*1|-0.20");
  EXPECT_EQ(fl.Line(kLineConcreteRow).ItemName, "梁側面打増分");
  EXPECT_EQ(fl.Line(kLineFormworkRow).ItemName, "梁側面打増分");
  EXPECT_EQ(fl.Figure(kLineConcreteRow, 1), "||");
  EXPECT_TRUE(fl.io.Texts().empty());
}

TEST(RPlateThickening, DeductionsGoIntoTheMembersTotals) {
  RPlateFloor fl;
  Floor(fl, 0, 1.0f);
  GirderMashiRec t = Piece(3, 0, 0.1f, 0, 1, 3);
  fl.run.Extra.Mashicon[1] = {t, t};
  fl.Run();
  const auto recs = fl.Level2();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].Concrete[0], "14.88");  // 15.00 − 2 × 0.06
  EXPECT_EQ(recs[0].Formwork[0], "49.60");  // 50.00 − 2 × 0.20
  EXPECT_EQ(fl.Figure(kLineConcreteRow, 1), "-(2.00*0.300*0.100)|=-0.06*1|-0.06");
}

// A half disc of radius 2 closed by an arc girder running counter-clockwise
// from (2, 0) to (−2, 0). A side thickening from the arc's top (0, 2) to a
// point off the arc counts along the arc up to the side's end corner: a
// quarter circle, π.
TEST(RPlateThickening, APieceOnAnArcSideIsMeasuredAlongTheArc) {
  RPlateFloor fl;
  fl.GirderRec("G1", 0.4f, 1.0f);
  const int32_t arc = fl.HalfDisc("G1");
  fl.Member("R1", 0.3f);
  GirderMashiRec t = Piece(3, 0, 0.1f, 0, 0, 0);
  t.Rec.LineKey = arc;
  t.Rec.AxisSegment[1] = 2;
  t.Rec.AxisSegment[3] = -2;
  t.Rec.SpanLength = 5;
  fl.run.Extra.Mashicon[1] = {t};
  fl.Run();
  EXPECT_EQ(fl.Figure(kLineConcreteRow), "-(3.14*0.300*0.100)|=-0.09*1|-0.09");
}

// Without concrete or underside formwork, no rows of thickened sides either.
TEST(RPlateThickening, NoRowsWithoutTheirLine) {
  RPlateFloor fl;
  Floor(fl, 0, 1.0f, 1);
  fl.run.Lists.RPlate.back().CalCon = 0;
  fl.run.Extra.Mashicon[1] = {Piece(3, 0, 0.1f, 0, 1, 3)};
  fl.Run();
  EXPECT_EQ(fl.Figure(kLineConcreteRow), "||");
  EXPECT_EQ(fl.Figure(kLineFormworkRow), "||");
}

}  // namespace
}  // namespace vorb
