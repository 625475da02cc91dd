// The fitting shape outlines and the plan editor's fittings file.
#include <gtest/gtest.h>

#include "fittings/TategOutline.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

CpxFitting Fitting(const std::string& shape, std::array<std::string, 5> sizes) {
  CpxFitting f;
  f.RegisterName = "D1";
  f.ShapeText = shape;
  f.SizeText = sizes;
  return f;
}

TEST(TategOutline, BoxesAndCornersOfTheShapes) {
  struct Case {
    std::string shape;
    std::array<std::string, 5> sizes;
    int32_t count;
    float minX, maxX, minY, maxY;
  } cases[] = {
      {"01", {"0.900", "2.000"}, 4, -0.45f, 0.45f, -1.0f, 1.0f},
      {"15", {"0.300"}, 4, -0.3f, 0.3f, -0.3f, 0.3f},  // a is not halved
      {"16", {"1.000", "0.800"}, 3, -0.5f, 0.5f, -0.4f, 0.4f},
      {"14", {"1.000", "2.000", "0.200"}, 5, -0.5f, 0.5f, -1.1f, 1.1f},
      {"14", {"1.000", "2.000", ""}, 4, -0.5f, 0.5f, -1.0f, 1.0f},  // no rise: a rectangle
      {"06", {"2.000", "1.000", "0.500", "0.300", "0.200"}, 8, -1.0f, 1.0f, -0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    std::vector<CpxFitting> list{Fitting(c.shape, c.sizes)};
    PrepareTategRecords(list);
    const CpxFitting& f = list[0];
    EXPECT_EQ(f.VertexCount, c.count) << c.shape;
    EXPECT_NEAR(f.MinX, c.minX, 1e-6) << c.shape;
    EXPECT_NEAR(f.MaxX, c.maxX, 1e-6) << c.shape;
    EXPECT_NEAR(f.MinY, c.minY, 1e-6) << c.shape;
    EXPECT_NEAR(f.MaxY, c.maxY, 1e-6) << c.shape;
    EXPECT_EQ(f.Name, "D1");
    EXPECT_EQ(f.Shape, std::stoi(c.shape));
  }
}

TEST(TategOutline, CutCornerAndArc) {
  std::vector<CpxFitting> list{Fitting("02", {"1.0", "2.0", "0.3", "0.4", ""}),
                               Fitting("14", {"1.0", "2.0", "0.2", "", ""})};
  PrepareTategRecords(list);
  // Shape 2: the inner corner of the cut at the top left.
  EXPECT_NEAR(list[0].X[2], -0.2f, 1e-6);
  EXPECT_NEAR(list[0].Y[2], 0.6f, 1e-6);
  // Shape 14: straight sides from -0.9 to 1.1, the lowest point (0, -1.1),
  // the arc's radius in the x slot of vertex 6 and its centre in slot 5.
  const CpxFitting& a = list[1];
  EXPECT_NEAR(a.Y[0], -0.9f, 1e-6);
  EXPECT_NEAR(a.Y[1], 1.1f, 1e-6);
  EXPECT_NEAR(a.X[4], 0.0f, 1e-6);
  EXPECT_NEAR(a.Y[4], -1.1f, 1e-6);
  EXPECT_NEAR(a.X[6], 0.725f, 1e-6);
  EXPECT_NEAR(a.X[5], 0.0f, 1e-6);
  EXPECT_NEAR(a.Y[5] - a.X[6], -1.1f, 1e-6);  // the centre lies R above the lowest point
}

TEST(TategOutline, AnUnknownShapeKeepsItsVerticesAndBoxesThem) {
  CpxFitting f = Fitting("17", {"1.0", "1.0"});
  f.VertexCount = 3;
  f.X = {0, 2, 1};
  f.Y = {0, 0, 3};
  std::vector<CpxFitting> list{f, Fitting("x", {"1.0"})};
  PrepareTategRecords(list);
  EXPECT_EQ(list[0].VertexCount, 3);
  EXPECT_EQ(list[0].MaxX, 2.0f);
  EXPECT_EQ(list[0].MaxY, 3.0f);
  EXPECT_EQ(list[1].Shape, 0);
}

TEST(TategOutline, TheFittingsFileKeepsItsBaseCountAndSpareBytes) {
  test::TempHome home;
  FixSizeFile file;
  file.BaseCount = 1;
  file.Fittings = {Fitting("01", {"0.9", "2.0"}), Fitting("15", {"0.3"})};
  file.Fittings[1].Raw[15] = 0x5A;  // a spare byte read from a file goes back unchanged
  file.Fittings[1].WallBeam = "WG1";
  PrepareTategRecords(file.Fittings);
  WriteFixSizeFile(home.Path(), file);
  const std::string bytes = test::ReadBytes(home.Path() / "ComplexFiniFixSize.vrb");
  ASSERT_EQ(bytes.size(), 8u + 2 * 164);
  EXPECT_EQ(test::I32(bytes, 0), 1);
  EXPECT_EQ(test::I32(bytes, 4), 2);
  EXPECT_EQ(test::Str(bytes, 8 + 164 + 157), "WG1");
  EXPECT_EQ(bytes[8 + 164 + 15], 0x5A);
  auto back = ReadFixSizeFile(home.Path());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Fittings[0].MaxX, 0.45f);
  EXPECT_EQ(back->Fittings[1].Name, "D1");
  EXPECT_FALSE(ReadFixSizeFile(home.Sub("empty")));
  test::WriteBytes(home.Path() / "ComplexFiniFixSize.vrb", bytes.substr(0, 100));
  EXPECT_THROW(ReadFixSizeFile(home.Path()), FileError);
}

}  // namespace
}  // namespace vorb
