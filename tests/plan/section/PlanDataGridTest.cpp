/*
 * Tests the list and grid texts built from a plan model. Floor() sets up floor 2 with named and
 * unnamed lines and one girder. From it the tests build wall run labels, the thickening grid for
 * more than a hundred records, and the opening and slit grids. A wall picked in the section
 * becomes the current plan object. The tests also check the fitting and member type lists, the
 * fitting lookup by name, and the byte layout of a room name and use written into the rooms
 * record.
 */
#include <gtest/gtest.h>

#include "plan/section/PlanDataGrid.h"
#include "plan/PlanFixture.h"
#include "shell/Global.h"

namespace vorb {
namespace {

CpxNode Node(int32_t line, const std::string& name, int32_t start, int32_t end) {
  CpxNode n;
  n.Line = line;
  n.LineName = name;
  n.StartPoint = start;
  n.EndPoint = end;
  return n;
}

// The view goes through EncodeRecord and DecodeRecord, so its fields reach the grid through the
// slit record layout.
CpxSlit Slit(const std::string& length, int32_t position, int32_t object = 0) {
  PlanSlitView v;
  v.Pattern = 1;
  v.TypeName = "完全スリット";
  v.WallName = "W18";
  v.Object = object;
  v.Line = 1;
  v.Sequence = 0;
  v.Position = position;
  v.Length = length;
  return DecodeRecord<CpxSlit>(EncodeRecord(v));
}

// Floor 2: line 1 "X1" of two nodes (points 0-1-2), crossed by "Y1" at
// point 0 and "Y2" at point 2; line 3 without a name from point 2 to 3.
PlanModel Floor() {
  PlanModel m;
  ResetPlanModel(m, "/nonexistent", 2);
  m.CurFloor = 2;
  m.Cur().Nodes = {Node(1, "X1", 0, 1), Node(1, "X1", 1, -9998), Node(2, "Y1", 5, 0), Node(4, "Y2", 2, 6),
                   Node(3, "", 2, 3)};
  CpxPlanObject beam = test::Object(2, "G1", 0, 0);
  beam.Source = 1;
  beam.RunFirst = 1;
  m.Cur().PlanObjects = {beam};
  return m;
}

// A label is the line name, then the crossing line names at the run's start and end. An unnamed
// line shows "**" and an end with no crossing shows "++". FindNodeNameAtPoint gives the name of
// another line at the point, or "" when only the asked line meets there.
TEST(PlanDataGrid, RunLabelsNameTheCrossingLinesAtBothEnds) {
  PlanModel m = Floor();
  EXPECT_EQ(WallRunLabel(m, 1, 0), "X1[Y1-Y2]");
  EXPECT_EQ(WallRunLabel(m, 1, 1), "X1[Y1-Y2]");  // the start found on the earlier node of the line
  EXPECT_EQ(WallRunLabel(m, 3, 0), "**[X1-++]");
  EXPECT_EQ(WallRunLabel(m, 9, 0), "**[++-++]");
  EXPECT_EQ(FindNodeNameAtPoint(m, 1, 2), "Y2");
  EXPECT_EQ(FindNodeNameAtPoint(m, 4, 2), "X1");
  EXPECT_EQ(FindNodeNameAtPoint(m, 1, 1), "");
}

// 150 records fill 151 rows, a header and one row per record; the last four columns give face,
// level difference, side, position and length.
TEST(PlanDataGrid, ThickeningsFillRowsBeyondTheFirstHundred) {
  PlanModel m = Floor();
  m.PlanWorkMode = 1;
  G().FloorNameTable[2] = "1F";
  struct Row {
    int32_t shape;
    float position;
    const char* face;
    const char* sl;
    const char* side;
    const char* shown;
  } rows[] = {
      {1, kMashiWhole, "上端", "-100", "", "全域"},   {3, kMashiFromStart, "側面", "", "50", "左付き"},
      {5, kMashiToEnd, "下+側", "-100", "50", "右付き"}, {2, 1.25f, "下端", "-100", "", "1.250"},
  };
  // The four row kinds repeat, so records 0 to 3 cover the top, side, bottom-plus-side and bottom
  // faces.
  for (int i = 0; i < 150; ++i) {
    MashiconRec t;
    const Row& r = rows[i % 4];
    t.ShapeCode = r.shape;
    t.PositionCode = r.position;
    t.LevelInput = -100;
    t.SideInput = 50;
    t.GirderName = "G1";
    t.LengthText = "L";
    t.ObjectIndex = i < 149 ? 0 : 7;  // the last names no member of the floor
    t.LineKey = 3;
    m.PlanMashicons.push_back(t);
  }
  PlanDataGrid g = ShowSlitOpeningGrid(m, 1, false);
  ASSERT_EQ(g.Cells.size(), 151u);
  EXPECT_EQ(g.RowRecords.size(), 150u);
  EXPECT_EQ(g.Cells[0][4], "端SL差mm");
  for (int i = 0; i < 4; ++i) {
    const Row& r = rows[i];
    const auto& c = g.Cells[static_cast<size_t>(i + 1)];
    EXPECT_EQ(c[0], std::to_string(i + 1));
    EXPECT_EQ(c[1], "X1[Y1-Y2]");
    // A level difference is shown only for a face with a top or bottom part, and a side value only
    // for one with a side. Whole, from-start and to-end positions become words; any other value
    // becomes metres with three decimals.
    EXPECT_EQ(c[3], r.face);
    EXPECT_EQ(c[4], r.sl);
    EXPECT_EQ(c[5], r.side);
    EXPECT_EQ(c[6], r.shown);
    EXPECT_EQ(c[7], "L");
  }
  // Record 149's member index 7 is not on the floor, so its label comes from its own LineKey 3.
  EXPECT_EQ(g.Cells[150][1], "**[X1-++]");  // the record's own line
  EXPECT_EQ(g.SpecButtonCaption, "仕様変更");
  EXPECT_EQ(g.FloorName, "1F");
  EXPECT_EQ(g.CountText, "登録数 150");

  // With no member selected and the filter on, no row is filled, yet the count still shows all 150
  // records.
  m.SelectedMember = kPlanNone;
  g = ShowSlitOpeningGrid(m, 2, true);
  EXPECT_EQ(g.Cells[0][2], "梁名");
  for (size_t r = 1; r < g.Cells.size(); ++r) EXPECT_EQ(g.Cells[r][0], "") << r;
  EXPECT_TRUE(g.RowRecords.empty());
  EXPECT_EQ(g.CountText, "登録数 150");
  EXPECT_EQ(g.SpecButtonCaption, "変更終了");
  EXPECT_EQ(g.FilterItem1, "この梁のﾃﾞｰﾀのみ表示");
}

TEST(PlanDataGrid, OpeningsAndSlits) {
  PlanModel m = Floor();
  m.PlanWorkMode = 2;
  FixAllRec a;
  a.FixName = "AW1";
  a.FixPos = 12;
  a.FixX = 1.5f;
  a.FixLink = 0;
  FixAllRec b = a;
  b.FixPos = 315;  // a three-character suffix, rule 15
  FixAllRec c = a;
  c.FixPos = 7;
  m.Cur().FixAll = {a, b, c};
  // Three openings still give 100 rows: the grid keeps a fixed minimum of rows.
  PlanDataGrid g = ShowSlitOpeningGrid(m, 1, false);
  ASSERT_EQ(g.Cells.size(), 100u);
  EXPECT_EQ(g.Cells[1][1], "X1[Y1-Y2]");
  EXPECT_EQ(g.Cells[1][3], "C");
  EXPECT_EQ(g.Cells[2][3], "F");
  EXPECT_EQ(g.Cells[3][3], "7");
  EXPECT_EQ(g.Cells[1][4], "1.500");
  EXPECT_EQ(g.SpecButtonWidth, 0);

  m.PlanWorkMode = 3;
  m.Cur().Slits = {Slit("w", 3), Slit("0", 0), Slit("1.236", 4), Slit("H", 6, 5)};
  // In slit mode the grid stays unfilled until a wall is picked in the section.
  EXPECT_FALSE(ShowSlitOpeningGrid(m, 1, false).Filled);  // no wall picked in the section yet
  m.SectionWallFloor = 2;
  m.SelectedMember = 5;
  // The wall picked in the section becomes the current plan object.
  CpxPlanObject wall = test::Object(5, "W18", 0, 0);
  wall.Source = 4;
  wall.RunFirst = 2;
  CpxPlanObject other = wall;
  other.RunFirst = 3;
  m.Cur().PlanObjects.push_back(other);
  m.Cur().PlanObjects.push_back(wall);
  PlanSection sec;
  sec.Floors.resize(3);
  sec.Floors[2].Parts = {CpxPlanObject{}, wall};
  m.SectionWallIndex = 2;
  // SectionWallIndex 2 is past the two parts of floor 2, so no part is found.
  EXPECT_EQ(SectionWallPart(m, sec), nullptr);
  m.SectionWallIndex = 1;
  ASSERT_NE(SectionWallPart(m, sec), nullptr);
  g = ShowSlitOpeningGrid(m, 1, false, SectionWallPart(m, sec));
  // The section wall matches the plan object with the same RunFirst, the third one, and not
  // "other", which differs only in RunFirst.
  EXPECT_EQ(m.CurObject, 2);
  ASSERT_EQ(g.RowRecords, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(g.Cells[1][3], "3H上");
  EXPECT_EQ(g.Cells[1][4], "w");
  EXPECT_EQ(g.Cells[1][6], "ﾊﾟﾀﾝ2");
  EXPECT_EQ(g.Cells[2][3], "4V左Fx");
  EXPECT_EQ(g.Cells[0][0], "");
  EXPECT_EQ(g.Legend.size(), 6u);
  // Mode 2 keeps only slits of the selected member 5, and the header cell shows that member.
  g = ShowSlitOpeningGrid(m, 2, false);
  EXPECT_EQ(g.Cells[0][0], "5");
  EXPECT_EQ(g.RowRecords, (std::vector<int32_t>{3}));

  // Each line gives the run, wall, direction, length, type and pattern. Length "w" becomes wall
  // width, "H" becomes wall height and 1.236 becomes "1.24m". The slit of length "0" is not
  // listed.
  EXPECT_EQ(FillSlitListBox(m), (std::vector<std::string>{"X1[Y1-Y2] W18 横 壁幅 完全 P2",
                                                          "X1[Y1-Y2] W18 縦 1.24m 完全 P2",
                                                          "X1[Y1-Y2] W18 縦 壁高 完全 P2"}));
}

TEST(PlanDataGrid, FittingsListAndLookup) {
  PlanModel m = Floor();
  auto fitting = [](const char* name, int32_t shape, const char* shapeText, const char* w, const char* h) {
    CpxFitting f;
    f.Name = f.RegisterName = name;
    f.Shape = shape;
    f.ShapeText = shapeText;
    f.SizeText[0] = w;
    f.SizeText[1] = h;
    return f;
  };
  m.PlanFittings = {fitting("AW1", 1, "1", "1800", "1200"), fitting("SD1", 15, "15", "9000", "0"),
                    fitting("AW2", 14, "01", "-8500", "9000"), fitting("AW3", 16, "16", "900", "600")};
  // A fitting's size reads W x H. Shapes 14, 15 and 16 add a shape word, and negative or large
  // sizes become the letters W, H or R=W.
  EXPECT_EQ(FillFittingsListBox(m), (std::vector<std::string>{"AW1 (1800x1200) ", "SD1 ( R=W) ☆円",
                                                              "AW2 (WxH) ｱｰﾁ", "AW3 (900x600) ☆三角"}));
  EXPECT_EQ(FindTategIndex(m, "SD1"), 1);
  EXPECT_EQ(FindTategIndex(m, "AW1"), 0);
  // An unknown name takes the first fitting, so its opening is still drawn
  // and can be removed.
  EXPECT_EQ(FindTategIndex(m, "XX9"), 0);
  // An empty name also falls back to the first fitting.
  EXPECT_EQ(FindTategIndex(m, ""), 0);
}

TEST(PlanDataGrid, MemberTypesByTarget) {
  PlanModel m = Floor();
  auto type = [](int32_t kind, const char* name, int32_t shape, float a, float b, float c, int32_t wallType = 0) {
    SteelMemberRec r;
    r.Kind = kind;
    r.Name = name;
    r.Shape = shape;
    r.Size = {a, b, c};
    r.WallType = wallType;
    return r;
  };
  m.Cur().MemberTypes = {type(1, "C1", 1, 0.6f, 0.6f, 0), type(1, "C2", 2, 0.5f, 0, 0),
                         type(1, "C3", 3, 0.6f, 0.7f, 0.8f), type(1, "C4", 4, 0.6f, 0.7f, 0.8f),
                         type(2, "G1", 0, 0.35f, 0.7f, 0), type(5, "W1", 0, 0.12f, 2, 0, 1),
                         type(5, "W18", 0, 0.18f, 0, 0, 0), type(4, "S1", 0, 0.15f, 0, 0)};
  const std::vector<std::string> virt = {"-仮想間仕切 [辺]", "-仮想間仕切 [点]"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = virt;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // Target 0 lists columns, 1 girders, 2 walls and 4 slabs, each after the two virtual partition
  // entries. Column sizes are written in millimetres in a form that depends on their shape.
  EXPECT_EQ(FillMemberTypeList(m, 0, false), with({"C1[600*600]", "C2[R=500]", "C3[600*700/Z=800]", "C4[600/700/800]"}));
  EXPECT_EQ(FillMemberTypeList(m, 1, false), with({"G1[350*700]"}));
  // A wall with WallType 1 is marked "*" and always listed; W18 with WallType 0 appears only when
  // the last argument is true.
  EXPECT_EQ(FillMemberTypeList(m, 2, false), with({"*W1[120*S>C]"}));
  EXPECT_EQ(FillMemberTypeList(m, 2, true), with({"*W1[120*S>C]", "W18[180*S>S]"}));
  EXPECT_EQ(FillMemberTypeList(m, 4, false), with({"S1"}));
  EXPECT_EQ(FillMemberTypeList(m, 3, false), virt);
}

TEST(PlanDataGrid, RoomNameAndUseAreCutToTheirFields) {
  PlanModel m = Floor();
  // Two room records of 224 bytes each, so index 2 is past the end and the first apply fails.
  m.Cur().Fini[kFiniRooms] = WholeRecords{224, std::vector<uint8_t>(448, 0)};
  RoomNameAndUse shown;
  EXPECT_FALSE(ApplyRoomNameAndUse(m, 2, "x", "y", shown));
  ASSERT_TRUE(ApplyRoomNameAndUse(m, 1, "会議室会議室会議室会議室", "02.事務所", shown));
  EXPECT_EQ(shown.Name, "会議室会議室会議室会");  // 20 bytes
  EXPECT_EQ(shown.UseShown, "事務所");
  const uint8_t* rec = m.Cur().Fini[kFiniRooms].Bytes.data() + 224;
  // Byte 16 holds the stored name length of 20 bytes; byte 37 holds 9, the cp932 byte length of
  // the use text "02.事務所" with its prefix.
  EXPECT_EQ(rec[16], 20);
  EXPECT_EQ(rec[37], 9);
}

}  // namespace
}  // namespace vorb
