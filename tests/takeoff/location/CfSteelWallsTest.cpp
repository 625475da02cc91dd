// Steel-frame wall lines: the outer walls inside the reference line through
// the steel column centres, the walls round the steel columns, the inner
// walls inside a closed outer wall cut round the columns, the refusals and
// the deletion of created wall kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/ScriptedUserIO.h"
#include "takeoff/data/CfRecords.h"
#include "takeoff/location/CfSteelWalls.h"

namespace vorb::test {
namespace {

struct SteelWalls : ::testing::Test {
  ScriptedUserIO io;
  CfEditor e;
  CfGeoWork w;
  SteelWallInput in;

  SteelWalls() {
    in.wallLabel = "外壁[ALC/100/]";
    in.columnLabel = "鉄骨周[ ? ]";
    in.wallOffset = "0.1";
    in.storeyHeight = 3.5f;
    in.slabText = "0.15";
  }
  void Line(float x1, float y1, float x2, float y2, const std::string& name, int32_t group = 0) {
    CfCoreLineRec l;
    l.Set(x1, y1, x2, y2);
    l.SetName(name);
    l.SetGroup(group);
    l.b[12] = 1;
    e.CfCurCoreLines.push_back(l);
  }
  // A closed square from (x, y) of the side, counter-clockwise.
  void Square(float x, float y, float side, const std::string& name) {
    Line(x, y, x + side, y, name);
    Line(x + side, y, x + side, y + side, name);
    Line(x + side, y + side, x, y + side, name);
    Line(x, y + side, x, y, name);
  }
  // A steel column of the side (m) centred on (x, y).
  void SteelColumn(int32_t n, float x, float y, float side = 0.3f) {
    const float h = side / 2;
    const float xs[5] = {x - h, x + h, x + h, x - h, x - h}, ys[5] = {y - h, y - h, y + h, y + h, y - h};
    for (int k = 0; k < 4; ++k) Line(xs[k], ys[k], xs[k + 1], ys[k + 1], "*S柱=SC1[300*300]", n);
  }
  std::vector<CfCoreLineRec> Named(const std::string& name) {
    std::vector<CfCoreLineRec> out;
    for (const CfCoreLineRec& l : e.CfCurCoreLines)
      if (l.Name() == name) out.push_back(l);
    return out;
  }
  // Bounding box (x1, y1, x2, y2) of the lines.
  static std::array<float, 4> Box(const std::vector<CfCoreLineRec>& lines) {
    std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const CfCoreLineRec& l : lines) {
      b[0] = std::min({b[0], l.X1(), l.X2()});
      b[1] = std::min({b[1], l.Y1(), l.Y2()});
      b[2] = std::max({b[2], l.X1(), l.X2()});
      b[3] = std::max({b[3], l.Y1(), l.Y2()});
    }
    return b;
  }
  // Four lines of the name round the square from (low, low) to (high, high).
  void ExpectSquare(const std::string& name, float low, float high) {
    const auto walls = Named(name);
    ASSERT_EQ(walls.size(), 4u) << name;
    const auto box = Box(walls);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(box[k], low, 0.001) << name;
      EXPECT_NEAR(box[k + 2], high, 0.001) << name;
    }
  }
  // Whether a line of the name runs from (x1, y1) to (x2, y2), either way.
  bool HasLine(const std::string& name, float x1, float y1, float x2, float y2) {
    const auto near = [](float a, float b) { return std::fabs(a - b) < 0.002f; };
    for (const CfCoreLineRec& l : Named(name))
      if ((near(l.X1(), x1) && near(l.Y1(), y1) && near(l.X2(), x2) && near(l.Y2(), y2)) ||
          (near(l.X1(), x2) && near(l.Y1(), y2) && near(l.X2(), x1) && near(l.Y2(), y1)))
        return true;
    return false;
  }
};

TEST_F(SteelWalls, OuterWallsLieInsideTheReferenceLineByTheOffset) {
  Square(0, 0, 10, "");
  Line(-2, 5, -1, 5, "RC壁/150/");  // outside: goes
  Line(4, 4, 6, 4, "RC壁/150/");    // inside: stays
  ASSERT_TRUE(MakeSteelOuterWallLines(e, w, in));
  ExpectSquare("ALC/100/", 0.1f, 9.9f);
  for (const CfCoreLineRec& l : Named("ALC/100/")) {
    EXPECT_EQ(l.HeightMm(), 3350);
    EXPECT_FLOAT_EQ(l.StartHeight(), 3.35f);
    EXPECT_EQ(l.I32(80), 0);
    EXPECT_EQ(l.I32(68), 0);
  }
  EXPECT_TRUE(Named("").empty());  // the reference line is gone
  ASSERT_EQ(Named("RC壁/150/").size(), 1u);
  EXPECT_FLOAT_EQ(Named("RC壁/150/")[0].X1(), 4);
}

TEST_F(SteelWalls, ColumnsNearTheReferenceLineAreLinedAtItsOffsetOthersAtTheirOwn) {
  in.columnLabel = "鉄骨周[PB/12/]";
  in.columnOffset = "0.05";
  Square(0, 0, 10, "");
  SteelColumn(20000, 5, 0);        // centred on the line: lined 0.1 off its faces
  SteelColumn(20001, 9.85f, 5);    // 0.15 off the line: lined 0.05 off
  ASSERT_TRUE(MakeSteelOuterWallLines(e, w, in));
  // Of each lining the side inside the outer wall stays.
  EXPECT_TRUE(HasLine("PB/12/", 4.75f, 0.25f, 5.25f, 0.25f));
  EXPECT_TRUE(HasLine("PB/12/", 9.65f, 4.8f, 9.65f, 5.2f));
  for (const CfCoreLineRec& l : Named("PB/12/")) EXPECT_EQ(l.I32(80), 1);
  // The steel columns stay whole, four lines each, where the walls run through them.
  EXPECT_EQ(Named("*S柱=SC1[300*300]").size(), 8u);
}

TEST_F(SteelWalls, RefusalsAreToldAndChangeNothing) {
  struct Case {
    const char* what;
    bool reference;
    const char* wallOffset;
    const char* slab;
    const char* message;
  };
  const Case cases[] = {
      {"no reference", false, "0.1", "0.15",
       "外壁設定基準ラインを鉄骨中心点を結び一筆書きで閉じて逆時計回りに作成してください。"},
      {"offset no number", true, "abc", "0.15", "'abc' は有効な浮動小数点値ではありません。"},
      {"slab no number", true, "0.1", "x", "'x' は有効な浮動小数点値ではありません。"},
  };
  for (const Case& c : cases) {
    e = CfEditor();
    io.Clear();
    if (c.reference) Square(0, 0, 10, "");
    Line(4, 4, 6, 4, "RC壁/150/");
    const auto before = e.CfCurCoreLines.size();
    in.wallOffset = c.wallOffset;
    in.slabText = c.slab;
    EXPECT_FALSE(MakeSteelOuterWallLines(e, w, in)) << c.what;
    EXPECT_EQ(e.CfCurCoreLines.size(), before) << c.what;
    ASSERT_EQ(io.shown.size(), 1u) << c.what;
    EXPECT_EQ(io.shown[0].text, c.message) << c.what;
  }
}

TEST_F(SteelWalls, InnerWallsLieInsideTheClosedOuterWall) {
  Square(0, 0, 10, "ALC/100/");
  in.wallLabel = "内壁[LGS/65/]";
  in.wallOffset = "0.2";
  ASSERT_TRUE(MakeSteelInnerWallLines(e, w, in));
  ExpectSquare("LGS/65/", 0.2f, 9.8f);
  EXPECT_EQ(Named("ALC/100/").size(), 4u);
}

TEST_F(SteelWalls, InnerWallsAreCutRoundTheSteelColumns) {
  Square(0, 0, 10, "ALC/100/");
  SteelColumn(20000, 5, 0.2f, 0.6f);
  in.wallLabel = "内壁[LGS/65/]";
  in.columnLabel = "独柱周[PB/12/]";
  in.wallOffset = "0.2";
  in.columnOffset = "0.05";
  ASSERT_TRUE(MakeSteelInnerWallLines(e, w, in));
  // The lower inner wall stops at the column's lining.
  EXPECT_TRUE(HasLine("LGS/65/", 0.2f, 0.2f, 4.65f, 0.2f));
  EXPECT_TRUE(HasLine("LGS/65/", 5.35f, 0.2f, 9.8f, 0.2f));
  EXPECT_FALSE(HasLine("LGS/65/", 0.2f, 0.2f, 9.8f, 0.2f));
  // The lining inside the inner wall: its top and the upper parts of its sides.
  EXPECT_TRUE(HasLine("PB/12/", 4.65f, 0.55f, 5.35f, 0.55f));
  EXPECT_TRUE(HasLine("PB/12/", 4.65f, 0.2f, 4.65f, 0.55f));
  EXPECT_TRUE(HasLine("PB/12/", 5.35f, 0.2f, 5.35f, 0.55f));
  EXPECT_EQ(Named("PB/12/").size(), 3u);
}

TEST_F(SteelWalls, InnerWallRefusals) {
  struct Case {
    const char* what;
    const char* wallLabel;
    const char* wallOffset;
    float gap;  // how far the outer wall's last line ends from its start
    std::string message;
  };
  const Case cases[] = {
      {"no thickness", "内壁[LGS]", "0.2", 0, "外壁面内壁[LGS]に接し作成する内壁面を壁種リストより指定してください。"},
      {"one slash", "内壁[LGS/65]", "0.2", 0,
       "壁は/100/などの様に壁名称の後に、必ず/(ｽﾗｯｼｭ)間に単位mmで厚さを記入しなければなりません。"},
      {"no clearance", "内壁[LGS/65/]", "", 0,
       "外面壁から設置する内面壁の芯々間のｸﾘｱﾗﾝｽ値を単位mmで入力してください。"},
      {"open outer wall", "内壁[LGS/65/]", "0.2", 0.002f,
       "ALC/100/が閉じていません。外壁指定線分を閉じ（必須）てから内壁面を作成してください。"},
  };
  for (const Case& c : cases) {
    e = CfEditor();
    io.Clear();
    Line(0, 0, 10, 0, "ALC/100/");
    Line(10, 0, 10, 10, "ALC/100/");
    Line(10, 10, 0, 10, "ALC/100/");
    Line(0, 10, 0, c.gap, "ALC/100/");
    in.wallLabel = c.wallLabel;
    in.wallOffset = c.wallOffset;
    EXPECT_FALSE(MakeSteelInnerWallLines(e, w, in)) << c.what;
    EXPECT_EQ(e.CfCurCoreLines.size(), 4u) << c.what;
    for (const CfCoreLineRec& l : e.CfCurCoreLines) EXPECT_EQ(l.Pick(), 0) << c.what;
    ASSERT_EQ(io.shown.size(), 1u) << c.what;
    EXPECT_EQ(io.shown[0].text, c.message) << c.what;
  }
}

TEST_F(SteelWalls, InnerWallsRoundColumnsNeedTheirClearance) {
  Square(0, 0, 10, "ALC/100/");
  SteelColumn(20000, 5, 5);
  in.wallLabel = "内壁[LGS/65/]";
  in.wallOffset = "0.2";
  EXPECT_FALSE(MakeSteelInnerWallLines(e, w, in));
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.shown[0].text, "鉄骨柱から設置する内面壁へのｸﾘｱﾗﾝｽ値を単位mmで入力してください。");
  EXPECT_TRUE(Named("LGS/65/").empty());
}

TEST_F(SteelWalls, TheAdhesionRangeIsAFifthOfTheShortestSteelColumnSide) {
  EXPECT_FALSE(SteelAdhesionRange(e).has_value());
  SteelColumn(20000, 5, 5, 0.3f);
  SteelColumn(20001, 8, 5, 0.5f);
  EXPECT_EQ(SteelAdhesionRange(e), 60);
}

TEST_F(SteelWalls, LabelsAndTemplates) {
  struct Case {
    const char* label;
    const char* kind;
  };
  const Case labels[] = {{"外壁[ ? ]", ""}, {"外壁[ALC/100/]", "ALC/100/"}, {"独柱周[PB[1]]", "PB[1]"}};
  for (const Case& c : labels) EXPECT_EQ(SteelLabelKind(c.label), c.kind) << c.label;
  const Case templates[] = {{"ALC/100/", "/100/"}, {"押出成形板", ""}, {"/50/", "/50/"}, {"", ""}};
  for (const Case& c : templates) EXPECT_EQ(WallKindTemplateTail(c.label), c.kind) << c.label;
}

TEST_F(SteelWalls, DeletingCreatedKindsKeepsTheGridLineColour) {
  std::vector<CfNamedEntryRec> colours{NamedEntry(99, "通り芯\\$00FF8000"), NamedEntry(0, "ALC/100/\\clRed"),
                                       NamedEntry(0, "LGS/65/\\clBlue"), NamedEntry(1, "外部/50/\\clGreen")};
  EXPECT_EQ(RemoveCreatedWallKinds(colours, {"ALC/100/", "LGS/65/", "通り芯"}), 2u);
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0].Text(), "通り芯\\$00FF8000");
  EXPECT_EQ(colours[1].Text(), "外部/50/\\clGreen");
}

}  // namespace
}  // namespace vorb::test
