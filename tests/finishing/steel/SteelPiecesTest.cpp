/*
 * Checks how steel section pieces are built: a plate given as a centre line with a thickness
 * becomes a four-corner shape record with a direction code and a grade, a list of pieces turns by
 * quarter turns, a sketch grid maps metres to pixels, and a typed size text is read into plates
 * with a type, an error or a notice. The plates that ReadSteelSize returns have the same
 * SteelPlate form that MakePlatePiece takes, so a read size can be drawn piece by piece.
 */
#include <gtest/gtest.h>

#include "finishing/steel/SteelPieces.h"
#include "finishing/steel/SteelSizeEntry.h"
#include "common/Numerics.h"

namespace vorb {
namespace {

// Compares all four corners of a piece, X and Y each within tol, and tags any failure with the
// corner index so a wrong vertex order shows at once.
void ExpectCorners(const SteelShapeRec& p, const std::array<std::pair<float, float>, 4>& want, double tol) {
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(p.X[k], want[k].first, tol) << "corner " << k;
    EXPECT_NEAR(p.Y[k], want[k].second, tol) << "corner " << k;
  }
}

TEST(SteelPieces, PlatesFromCentreLines) {
  // A flange on its outer face, above the axis: moved down half its
  // thickness.
  const SteelShapeRec flange = MakePlatePiece({-0.125f, 0.1f, 0.125f, 0.1f, 0.0075f});
  // The flange band spans y 0.1 − 0.0075 = 0.0925 up to 0.1, and its corners run counter-clockwise
  // from the lower left; the 5e-6 tolerance absorbs float rounding in the offset.
  ExpectCorners(flange, {{{-0.125f, 0.0925f}, {0.125f, 0.0925f}, {0.125f, 0.1f}, {-0.125f, 0.1f}}}, 5e-6);
  // A horizontal line gives direction 0, and a piece with no grade given takes SS400.
  EXPECT_EQ(flange.Orient, 0);
  EXPECT_FLOAT_EQ(flange.Thick, 0.0075f);
  EXPECT_EQ(flange.Grade, "SS400");
  // A web across the axis stays where it is.
  const SteelShapeRec web = MakePlatePiece({0, 0.1f, 0, -0.1f, 0.007f});
  // The web is given top-down, yet its corners still start at the lower end, with ±0.0035 (half of
  // 0.007) on each side of x = 0.
  ExpectCorners(web, {{{-0.0035f, -0.1f}, {0.0035f, -0.1f}, {0.0035f, 0.1f}, {-0.0035f, 0.1f}}}, 5e-6);
  EXPECT_EQ(web.Orient, 2);
  // Directions: shallow and steep lines.
  struct Case {
    SteelPlate p;
    int32_t orient;
  };
  // A slope of 0.05/0.1 = 0.5 gives direction 1, and a slope of 0.1/0.02 = 5 gives direction 3; a
  // vertical line gives 2, as the web above shows.
  for (const Case& c : {Case{{-0.1f, -0.05f, 0.1f, 0.05f, 0.01f}, 1}, Case{{-0.02f, -0.1f, 0.02f, 0.1f, 0.01f}, 3}})
    EXPECT_EQ(MakePlatePiece(c.p).Orient, c.orient);
  // A plate thinner than 2 mm keeps its corners on the centre line.
  const SteelShapeRec thin = MakePlatePiece({-0.1f, 0, 0.1f, 0, 0.0015f});
  // 0.0015 is below the 2 mm threshold, so every corner stays at y = 0 and the piece has no drawn
  // thickness.
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(thin.Y[k], 0, 1e-6);
}

TEST(SteelPieces, QuarterTurns) {
  std::vector<SteelShapeRec> ps{MakePlatePiece({-0.125f, 0.1f, 0.125f, 0.1f, 0.0075f})};
  const SteelShapeRec start = ps[0];
  // One quarter turn maps (x, y) to (−y, x), turning the piece counter-clockwise, and leaves
  // Orient as it was.
  RotatePieces90(ps);
  EXPECT_FLOAT_EQ(ps[0].X[0], -start.Y[0]);
  EXPECT_FLOAT_EQ(ps[0].Y[0], start.X[0]);
  EXPECT_EQ(ps[0].Orient, start.Orient);
  RotatePieces90(ps);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(ps[0].X[k], -start.X[k]);
    EXPECT_FLOAT_EQ(ps[0].Y[k], -start.Y[k]);
  }
  RotatePieces90(ps);
  RotatePieces90(ps);
  // Four turns only negate and swap values, which is exact in float, so the corners compare with
  // plain equality.
  EXPECT_EQ(ps[0].X, start.X);
  EXPECT_EQ(ps[0].Y, start.Y);
}

TEST(SteelPieces, SketchGrid) {
  struct Case {
    float extent;
    int32_t pitch, width, cells, cellPx;
  };
  // The expected CellPx values match the width divided by Cells and rounded: 350/12 ≈ 29.2 gives
  // 29, and 350/4 = 87.5 gives 88; extents of 0.3 and 0.35 give the same grid.
  for (const Case c : {Case{1.0f, 100, 350, 12, 29}, Case{0.3f, 100, 350, 4, 88}, Case{0.35f, 100, 350, 4, 88},
                       Case{1.0f, 500, 350, 2, 175}}) {
    const SteelSketchGrid g = MakeSteelSketchGrid(c.extent, c.pitch, c.width);
    EXPECT_EQ(g.Cells, c.cells) << c.extent << "/" << c.pitch;
    EXPECT_EQ(g.CellPx, c.cellPx) << c.extent << "/" << c.pitch;
    // The origin pixel is always the middle of the sketch width, 350 / 2 = 175.
    EXPECT_EQ(g.X0, c.width / 2);
  }
  const SteelSketchGrid g = MakeSteelSketchGrid(1.0f, 100, 350);
  // 29 pixels per 100 mm cell gives 0.29 pixels per millimetre.
  EXPECT_FLOAT_EQ(g.Scale, 0.29f);
  // 0.1 m is 100 mm × 0.29 = 29 px from the origin: to the right on X, and upward on Y because
  // screen rows grow downwards.
  EXPECT_EQ(g.PixelX(0.1f), 175 + 29);
  EXPECT_EQ(g.PixelY(0.1f), 175 - 29);
}

TEST(SteelSizeEntry, TypedSizes) {
  // "4-200*250*7*7.5": two flanges 250 × 7.5, then the web 200 × 7.
  const SteelSize h = ReadSteelSize("4-200*250*7*7.5");
  ASSERT_TRUE(h.Error.empty());
  ASSERT_EQ(h.Plates.size(), 3u);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_FLOAT_EQ(h.Plates[k].X2 - h.Plates[k].X1, 0.25f);
    EXPECT_FLOAT_EQ(h.Plates[k].T, 0.0075f);
  }
  // Sizes are typed in millimetres and stored in metres; the two flanges sit at ±0.1, half the 200
  // mm depth.
  EXPECT_FLOAT_EQ(h.Plates[0].Y1, 0.1f);
  EXPECT_FLOAT_EQ(h.Plates[1].Y1, -0.1f);
  EXPECT_FLOAT_EQ(h.Plates[2].Y1 - h.Plates[2].Y2, 0.2f);
  EXPECT_FLOAT_EQ(h.Plates[2].T, 0.007f);

  struct Case {
    const char* text;
    size_t plates;
    std::string error, notice;
    int32_t type;
  };
  const std::vector<Case> cases{
      {"4200*250*7*7.5", 0, kSteelSizeHelp, "", 0},
      {"5-100*80*12*99", 4, "", "", 5},  // a fourth value is ignored
      {"6-100*5", 0, "", kSteelPipeMessage, 6},
      {"42-200*250*7*7.5", 3, "", "", 4},  // the first digit is the type
      {"1-100*100*10*10", 2, "", "", 1},
      {"2-100*50*20*3.2*3.2", 5, "", "", 2},
      {"3-100*50*5*7", 3, "", "", 3},
      {"7-100*100*6*8", 2, "", "", 7},
      {"8-100*100*6*8", 2, "", "", 8},
      {"0-1*2*3*4", 0, "", "", 0},
      {"4-200*x*7*7.5", 0, NotRealMessage("x"), "", 4},
      {"4-200*250*7", 0, NotRealMessage(""), "", 4},
      {"H-200*250*7*7.5", 0, NotRealMessage("H"), "", 0},
  };
  for (const Case& c : cases) {
    const SteelSize s = ReadSteelSize(c.text);
    EXPECT_EQ(s.Plates.size(), c.plates) << c.text;
    EXPECT_EQ(s.Error, c.error) << c.text;
    EXPECT_EQ(s.Notice, c.notice) << c.text;
    // Type is compared only for texts read without an error.
    if (c.error.empty()) {
      EXPECT_EQ(s.Type, c.type) << c.text;
    }
  }
  // Type 5 with three values gives every plate the third value, 12 mm = 0.012 m, as its thickness.
  for (const SteelPlate& p : ReadSteelSize("5-100*80*12").Plates) EXPECT_FLOAT_EQ(p.T, 0.012f);
}

}  // namespace
}  // namespace vorb
