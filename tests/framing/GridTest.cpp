/*
 * Tests the grid model directly, without the editor window. They cover building the base grid from
 * spans, encoding and reloading the grid file byte for byte, rejecting damaged files, and seeding
 * framing plan files on close, with questions when plans already exist. They also cover the
 * geometry of added points, lines and arcs that cut the lines they cross, deletion, street
 * merging, capacity limits, and the info texts and picking helpers. Each test builds its own data,
 * mostly the 3 × 2 grid from ThreeByTwo. A ScriptedUserIO object kept alive in the test's scope
 * collects the messages shown and hands out the scripted answers; TempHome gives a directory for
 * the files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/Files.h"
#include "common/Record.h"
#include "framing/FszFiles.h"
#include "framing/GridData.h"
#include "framing/GridEdit.h"
#include "framing/GridGeometry.h"
#include "support/DamagedBytes.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;
using test::TempHome;

// The 3 × 2 grid of spans 6 m and 7.5 m by 5 m:
//   3 (0,5)   4 (6,5)   5 (13.5,5)
//   0 (0,0)   1 (6,0)   2 (13.5,0)
GridLineData ThreeByTwo() {
  // Spans are given in metres. A failed build is reported in the calling test, but the data is
  // still returned, so later checks run on whatever was built.
  GridLineData d;
  EXPECT_TRUE(BuildBaseGrid(d.Model, 3, 2, {6, 7.5}, {5}));
  return d;
}

// Lists the start and end point of each segment of one line, in segment order; line must be a
// valid index into m.Lines.
std::vector<std::pair<int32_t, int32_t>> Ends(const GridModel& m, int32_t line) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const GridSegment& s : m.Lines[static_cast<size_t>(line)].Segments)
    out.emplace_back(s.StartPoint, s.EndPoint);
  return out;
}

using EndList = std::vector<std::pair<int32_t, int32_t>>;

int32_t I32At(const std::vector<uint8_t>& b, size_t off) { return ReadI32At(b, off); }
// Copies four bytes at off into a float, so the host's float layout is assumed; off + 4 must not
// pass the end of b.
float F32At(const std::vector<uint8_t>& b, size_t off) {
  float f;
  std::memcpy(&f, b.data() + off, 4);
  return f;
}

// A model with nothing in it still encodes its fixed fields, 34 bytes in all, with 1 in the int32
// at offset 30.
TEST(GridFile, EmptyModelIs34Bytes) {
  GridModel m;
  auto bytes = EncodeGridFile(m);
  ASSERT_EQ(bytes.size(), 34u);
  EXPECT_EQ(I32At(bytes, 30), 1);
  EXPECT_EQ(XLengthLabel(m), "X=0.000m");
}

// The base lines come Y first (Y1, Y2), then X (X1 to X3); the Y lines have one segment per X span
// and the X lines one per Y span. Spans are stored in millimetres, and the X span slot after the
// last line holds 0.
TEST(GridFile, BaseGridFromSpans) {
  GridLineData d = ThreeByTwo();
  const GridModel& m = d.Model;
  EXPECT_EQ(m.PointCount(), 6);
  ASSERT_EQ(m.LineCount(), 5);
  const char* names[] = {"Y1", "Y2", "X1", "X2", "X3"};
  const int32_t counts[] = {2, 2, 1, 1, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m.Lines[static_cast<size_t>(i)].Name.Text, names[i]);
    EXPECT_EQ(m.Lines[static_cast<size_t>(i)].Count(), counts[i]);
  }
  EXPECT_EQ(Ends(m, 1), (EndList{{3, 4}, {4, 5}}));
  EXPECT_EQ(Ends(m, 3), (EndList{{1, 4}}));
  EXPECT_FLOAT_EQ(m.Pos(5).x, 13.5f);
  EXPECT_FLOAT_EQ(m.Pos(5).y, 5.0f);
  EXPECT_FLOAT_EQ(m.XSpans[0], 6000);
  EXPECT_FLOAT_EQ(m.XSpans[1], 7500);
  EXPECT_FLOAT_EQ(m.XSpans[2], 0);
  EXPECT_FLOAT_EQ(m.YSpans[0], 5000);
  EXPECT_EQ(XLengthLabel(m), "X=13.500m");
  EXPECT_EQ(YLengthLabel(m), "Y=5.000m");

  auto bytes = EncodeGridFile(m);
  // Size traced section by section: a 12-byte header, 16 bytes per base node (3 × 2 = 6), 40 per
  // point (6), a line count and five per-line segment counts, 48 per segment (2+2+1+1+1 = 7), a
  // 7-byte name per line, 4 bytes per X and Y span slot, then 7-byte records, four and three of
  // them, and a final 4 bytes.
  const size_t expected = 12 + 16 * 6 + 40 * 6 + 4 + 4 * 5 + 48 * 7 + 7 * 5 + 4 * 3 + 4 * 2 + 7 * 4 + 7 * 3 + 4;
  EXPECT_EQ(bytes.size(), expected);
  // The header holds the X line count, the Y line count and the point count, at offsets 0, 4 and
  // 8.
  EXPECT_EQ(I32At(bytes, 0), 3);
  EXPECT_EQ(I32At(bytes, 4), 2);
  EXPECT_EQ(I32At(bytes, 8), 6);

  // With the base lines confirmed, a rebuild keeps the lines' segments.
  d.Model.BaseLinesDone = true;
  // Marks a segment so the rebuild below can show whether segment data survives it.
  d.Model.Lines[0].Segments[0].Kind = kSegDeleted;
  // Changing the second X span to 8 m moves point 2 from x 13.5 to 14. Because BaseLinesDone is
  // set, the rebuild keeps each line's segments, including the deleted kind.
  ASSERT_TRUE(BuildBaseGrid(d.Model, 3, 2, {6, 8}, {5}));
  EXPECT_EQ(d.Model.Lines[0].Segments[0].Kind, kSegDeleted);
  EXPECT_FLOAT_EQ(d.Model.Pos(2).x, 14.0f);
}

TEST(GridFile, RoundTripIsByteExact) {
  TempHome home;
  GridLineData d = ThreeByTwo();
  // Each edit puts a field away from its default, so a field dropped by the load or save would
  // make the bytes differ.
  d.Model.Points[4].DX = 0.25f;
  d.Model.Points[2].ScreenX = 321;
  d.Model.Lines[1].Segments[1].Kind = kSegDeleted;
  SetLineName(d.Model, 2, "通り芯ABC");  // cut to 6 bytes: 通り芯
  EXPECT_EQ(d.Model.Lines[2].Name.Text, "通り芯");
  auto bytes = EncodeGridFile(d.Model);
  // Bytes after a name's text and unnamed street names come back unchanged.
  const size_t namesAt = 12 + 16 * 6 + 40 * 6 + 4 + 4 * 5 + 48 * 7;
  // Byte 5 of Y1's name lies past its two-letter text; the loader must carry such bytes through to
  // the next save unchanged.
  bytes[namesAt + 5] = 0xAB;
  // Lands inside the last 7-byte record before the final 4 bytes.
  bytes[bytes.size() - 4 - 7 + 3] = 0x5A;
  // The file is written under a differently cased name; the load must find it, and the save below
  // must write the same file.
  test::WriteBytes(home.Path() / "grid.VRB", std::string(bytes.begin(), bytes.end()));
  GridLineData back;
  ASSERT_TRUE(LoadGridLine(back, home.Path()));
  // Loading a saved grid leaves BaseLinesDone set.
  EXPECT_TRUE(back.Model.BaseLinesDone);
  EXPECT_EQ(back.Model.Lines[2].Name.Text, "通り芯");
  SaveGridFile(home.Path(), back.Model);
  auto again = test::ReadBytes(home.Path() / "grid.VRB");
  EXPECT_EQ(again, std::string(bytes.begin(), bytes.end()));
  // The save leaves no temporary file behind, whatever its letter case.
  EXPECT_FALSE(ExistsNoCase(home.Path(), "Grid.vrb.tmp"));
}

TEST(GridFile, DamagedFilesAreReported) {
  GridLineData d = ThreeByTwo();
  const auto good = EncodeGridFile(d.Model);
  auto patched = [&](size_t off, int32_t v) {
    auto b = good;
    AppendI32(b, 0);
    b.resize(good.size());
    // Writes v into the four bytes at off, lowest byte first.
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    return b;
  };
  // Start of the lines section: the header, then 6 base nodes and 6 points.
  const size_t linesAt = 12 + 16 * 6 + 40 * 6;
  // Start of the first segment: after the line count and the five per-line segment counts.
  const size_t firstSeg = linesAt + 4 + 4 * 5;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
      {"no counts", std::vector<uint8_t>(good.begin(), good.begin() + 6)},
      {"point count beyond capacity", patched(8, 5002)},
      {"negative point count", patched(8, -1)},
      {"base grid beyond capacity", patched(0, 400)},
      {"line count beyond capacity", patched(linesAt, 502)},
      {"segment count beyond capacity", patched(linesAt + 4, 102)},
      {"segment count beyond the file", patched(linesAt + 4, 100)},
      {"segment names a missing point", patched(firstSeg + 12, 6)},
  };
  for (const auto& c : cases) {
    GridModel m;
    // Each damaged image must throw FileError rather than load partly.
    EXPECT_THROW(DecodeGridFile("Grid.vrb", c.bytes, m), FileError) << c.what;
  }
  GridModel m;
  // The unpatched bytes decode, so each throw above comes from its own patch.
  EXPECT_NO_THROW(DecodeGridFile("Grid.vrb", good, m));
}

// With no grid file, LoadGridLine returns false and empties the data it was given, even though it
// held a full 6-point grid.
TEST(GridFile, MissingFileStartsEmpty) {
  TempHome home;
  GridLineData d = ThreeByTwo();
  EXPECT_FALSE(LoadGridLine(d, home.Path()));
  EXPECT_EQ(d.Model.PointCount(), 0);
  EXPECT_FALSE(d.Model.BaseLinesDone);
}

// No framing plan exists yet, so closing with a floor count of 2 writes the three plan files for
// floors 1 and 2 without a single message. It then resets the data to empty and the mode to base
// lines.
TEST(FramingPlans, SeededForEveryFloorWithoutAQuestion) {
  TempHome home;
  ScriptedUserIO io;
  GridLineData d = ThreeByTwo();
  // Both edits show up in the plan: Y1's first member is written as deleted, and point 4's x
  // becomes 6 + 0.5.
  d.Model.Lines[0].Segments[0].Kind = kSegDeleted;
  d.Model.Points[4].DX = 0.5f;
  CloseGridLine(d, home.Path(), 2);
  EXPECT_TRUE(io.shown.empty());
  EXPECT_EQ(d.Model.PointCount(), 0);
  EXPECT_EQ(d.EditMode, kModeBaseLines);
  for (int n = 1; n <= 2; ++n) {
    auto fsz = test::ReadBytes(home.Path() / FszFileName(n));
    std::vector<uint8_t> b(fsz.begin(), fsz.end());
    // Plan layout: a point count (6, at offset 0), then 84 bytes per point, a line count and
    // per-line counts, 292 bytes per member (7 of them), and two int32s. After that comes a copy
    // of the grid's point, line and segment sections without its header and spans.
    const size_t nodes = 4, members = nodes + 84 * 6 + 4 + 4 * 5;
    const size_t copy = members + 292 * 7 + 8;
    ASSERT_EQ(b.size(), copy + 4 + 40 * 6 + 4 + 4 * 5 + 48 * 7 + 7 * 5);
    EXPECT_EQ(I32At(b, 0), 6);
    // Point 4 starts 4 + 84 × 4 bytes in; its x at +8 is 6.5 and its y at +12 is 5.0.
    const size_t node4 = nodes + 84 * 4;
    EXPECT_FLOAT_EQ(F32At(b, node4 + 8), 6.5f);
    EXPECT_FLOAT_EQ(F32At(b, node4 + 12), 5.0f);
    EXPECT_EQ(I32At(b, node4 + 52), 3);
    EXPECT_EQ(I32At(b, node4 + 56), 3);
    EXPECT_FLOAT_EQ(F32At(b, node4 + 76), 9999.0f);
    EXPECT_FLOAT_EQ(F32At(b, node4 + 80), 9999.0f);
    EXPECT_EQ(I32At(b, node4 + 16), 0);
    // 5 lines, the first of them (Y1) with 2 members.
    EXPECT_EQ(I32At(b, nodes + 84 * 6), 5);
    EXPECT_EQ(I32At(b, nodes + 84 * 6 + 4), 2);
    // Line Y1: segment 0 deleted, segment 1 from 1 to 2 with "A" at both
    // ends (deleted neighbour, line end).
    const size_t m0 = members, m1 = members + 292;
    // The deleted member keeps its slot, with -1 at offset 4 where a kept member has its index.
    EXPECT_EQ(I32At(b, m0 + 4), -1);
    EXPECT_EQ(I32At(b, m1 + 4), 0);
    EXPECT_EQ(I32At(b, m1 + 8), 1);
    EXPECT_EQ(I32At(b, m1 + 12), 2);
    EXPECT_EQ(I32At(b, m1 + 80), 1);
    EXPECT_EQ(I32At(b, m1 + 84), 2);
    EXPECT_EQ(I32At(b, m1 + 68), 3);
    EXPECT_EQ(I32At(b, m1 + 104), 3);
    EXPECT_FLOAT_EQ(F32At(b, m1 + 56), 9999.0f);
    EXPECT_FLOAT_EQ(F32At(b, m1 + 100), 9999.0f);
    // Bytes 64 to 67 hold two one-character codes, each after a length byte of 1: "A" at both ends
    // of this member.
    EXPECT_EQ(std::string(b.begin() + m1 + 64, b.begin() + m1 + 68), std::string("\1A\1A"));
    // Line Y2: "A" then "C" on its first segment, "C" then "A" on its second.
    const size_t m2 = members + 292 * 2;
    // The "C" on each of Y2's members sits at point 4, the end the two members share.
    EXPECT_EQ(std::string(b.begin() + m2 + 64, b.begin() + m2 + 68), std::string("\1A\1C"));
    EXPECT_EQ(std::string(b.begin() + m2 + 292 + 64, b.begin() + m2 + 292 + 68), std::string("\1C\1A"));
    EXPECT_EQ(I32At(b, copy - 8), 0);
    EXPECT_EQ(I32At(b, copy - 4), 0);
    EXPECT_EQ(I32At(b, copy), 6);
    // The other two plan files are zero-filled: 28 bytes per point, and 2 × 7 × 8 bytes.
    EXPECT_EQ(test::ReadBytes(home.Path() / FszIronFileName(n)), std::string(28 * 6, '\0'));
    EXPECT_EQ(test::ReadBytes(home.Path() / FszSRFileName(n)), std::string(2 * 7 * 8, '\0'));
  }
  // Only floors up to the count passed are written; the grid file is saved as well.
  EXPECT_FALSE(ExistsNoCase(home.Path(), FszFileName(3)));
  EXPECT_TRUE(ExistsNoCase(home.Path(), kGridFileName));
}

// A single existing plan, written under a lower-case name, is enough to raise the first question.
// No, or Yes then Cancel, leaves it untouched and writes no floor-1 plan; only two Yes answers
// rewrite both floors.
TEST(FramingPlans, ExistingPlansAskTwice) {
  struct Case {
    std::vector<Answer> answers;
    bool rewritten;
  } cases[] = {{{Answer::No}, false}, {{Answer::Yes, Answer::Cancel}, false},
               {{Answer::Yes, Answer::Yes}, true}};
  for (const auto& c : cases) {
    TempHome home;
    ScriptedUserIO io;
    io.answers.assign(c.answers.begin(), c.answers.end());
    test::WriteBytes(home.Path() / "fsz2.vrb", "old");
    GridLineData d = ThreeByTwo();
    CloseGridLine(d, home.Path(), 2);
    // The first question is asked in every case; the second only after a Yes.
    EXPECT_EQ(io.shown.front().text, "入力済みの伏図データを初期化しますか？");
    if (c.answers.size() > 1) {
      EXPECT_EQ(io.shown[1].text, "伏図のデータがすべて抹消されますが、実行してよろしいですか？");
    }
    EXPECT_EQ(test::ReadBytes(home.Path() / "fsz2.vrb") != "old", c.rewritten);
    EXPECT_EQ(ExistsNoCase(home.Path(), "Fsz1.vrb"), c.rewritten);
    EXPECT_TRUE(ExistsNoCase(home.Path(), kGridFileName));
  }
}

// Offsets are taken from the marked point 0. Each refused offset lands 0.05 m from an existing
// point or line: (0.05, 0.5) is beside X1, and (6, 0.05) is beside point 1 on Y1.
TEST(GridGeometry, PointOffTheLines) {
  struct Case {
    float dx, dy;
    bool added;
  } cases[] = {{0.05f, 0.05f, false}, {0.2f, 0.2f, true}, {0.05f, 0.5f, false},
               {6.0f, 0.05f, false}, {3.0f, 2.0f, true}};
  for (const auto& c : cases) {
    ScriptedUserIO io;
    GridLineData d = ThreeByTwo();
    d.Model.Points[0].State = kPointMarked;
    EXPECT_EQ(AddPointOffLine(d, c.dx, c.dy), c.added) << c.dx << "," << c.dy;
    EXPECT_EQ(d.Model.PointCount(), c.added ? 7 : 6);
    if (!c.added) {
      EXPECT_EQ(io.LastText(), "ここに交点は作成できません！");
    }
  }
}

// SegRef {0, 0} is Y1's first segment, 0 → 1, 6 m long. A true length of 2 puts a point at x 2,
// and −2 measures from the far end, giving x 4. A length of 6 or 0.1 gives no point. A count of 2
// splits the segment into three 2 m pieces; a count of 50 is refused on a straight segment. The Y
// offset gives nothing on a horizontal segment.
TEST(GridGeometry, PointsOnAStraightSegment) {
  struct Case {
    int32_t kind;
    double v;
    std::vector<float> xs;  // new points along Y1's first 6 m segment
  } cases[] = {
      {kAddOnTrueLength, 2, {2}},    {kAddOnTrueLength, -2, {4}}, {kAddOnTrueLength, 6, {}},
      {kAddOnTrueLength, 0.1, {}},  {kAddOnCount, 2, {2, 4}},     {kAddOnCount, 50, {}},
      {kAddOnXDirect, 1.5f, {1.5f}}, {kAddOnXDirect, -1.5f, {4.5f}}, {kAddOnYDirect, 1, {}},
  };
  for (const auto& c : cases) {
    ScriptedUserIO io;
    GridLineData d = ThreeByTwo();
    const bool ok = AddPointsOnSegment(d, {0, 0}, c.kind, c.v);
    EXPECT_EQ(ok, !c.xs.empty()) << c.kind << " " << c.v;
    if (!ok) {
      EXPECT_EQ(io.LastText(), "この指定では交点が生じません！");
      EXPECT_EQ(d.Model.PointCount(), 6);
      continue;
    }
    ASSERT_EQ(d.Model.PointCount(), 6 + static_cast<int32_t>(c.xs.size()));
    // The split segment starts at 0, runs through each new point (6, 7, …) and ends at 1; Y1's
    // second segment, 1 → 2, follows unchanged. For a count of 2: {0,6},{6,7},{7,1},{1,2}.
    EndList expect{{0, 6}};
    for (size_t k = 0; k < c.xs.size(); ++k) {
      EXPECT_NEAR(d.Model.Pos(6 + static_cast<int32_t>(k)).x, c.xs[k], 1e-5);
      if (k + 1 < c.xs.size()) expect.emplace_back(6 + k, 7 + k);
    }
    expect.emplace_back(5 + static_cast<int32_t>(c.xs.size()), 1);
    expect.emplace_back(1, 2);
    EXPECT_EQ(Ends(d.Model, 0), expect);
  }
}

TEST(GridGeometry, StraightLinesAreCheckedAndCutTheLinesTheyCross) {
  {
    ScriptedUserIO io;
    GridLineData d = ThreeByTwo();
    // Four refusals: a line along an existing segment, a line passing over point 1, a line from a
    // point to itself, and a missing start point. None adds a line.
    EXPECT_FALSE(AddStraightLine(d, 0, 1));
    EXPECT_EQ(io.LastText(), "既存線上に新たな線は追加できません！");
    EXPECT_FALSE(AddStraightLine(d, 0, 2));
    EXPECT_EQ(io.LastText(), "追加しようとする線分上に交点があります！");
    EXPECT_FALSE(AddStraightLine(d, 3, 3));
    EXPECT_EQ(io.LastText(), "同一交点間は線で結べません！");
    EXPECT_FALSE(AddStraightLine(d, kGridNone, 3));
    EXPECT_EQ(io.LastText(), "直線追加無効");
    EXPECT_EQ(d.Model.LineCount(), 5);
  }
  {
    // The diagonal 0 → 5 crosses X2 at (6, 2.222): a new point splits X2.
    ScriptedUserIO io;
    GridLineData d = ThreeByTwo();
    ASSERT_TRUE(AddStraightLine(d, 0, 5));
    EXPECT_TRUE(io.shown.empty());
    ASSERT_EQ(d.Model.PointCount(), 7);
    EXPECT_NEAR(d.Model.Pos(6).x, 6.0f, 1e-5);
    // At x 6 the diagonal from (0,0) to (13.5,5) has y = 5 × 6 / 13.5 ≈ 2.222.
    EXPECT_NEAR(d.Model.Pos(6).y, 5.0f * 6 / 13.5f, 1e-4);
    ASSERT_EQ(d.Model.LineCount(), 6);
    EXPECT_EQ(Ends(d.Model, 5), (EndList{{0, 6}, {6, 5}}));
    EXPECT_EQ(Ends(d.Model, 3), (EndList{{1, 6}, {6, 4}}));
    EXPECT_EQ(d.Model.Lines[5].Name.Text, "");
  }
  {
    // Crossing within 0.1 of a segment end reuses that point.
    ScriptedUserIO io;
    GridLineData d = ThreeByTwo();
    d.Model.Points[0].State = kPointMarked;
    ASSERT_TRUE(AddPointOffLine(d, 12, -4.9f));
    // Clears the mark left by AddPointOffLine before the next edit.
    ResetEditState(d);
    ASSERT_TRUE(AddStraightLine(d, 3, 6));
    EXPECT_EQ(d.Model.PointCount(), 7);
    EXPECT_EQ(Ends(d.Model, 5), (EndList{{3, 1}, {1, 6}}));
  }
  {
    // A deleted run of a line is taken over by a new line along it.
    ScriptedUserIO io;
    GridLineData d = ThreeByTwo();
    d.Model.Lines[0].Segments[0].Kind = kSegDeleted;
    // The new line covers the deleted run exactly, so that segment turns straight again inside Y1
    // and the line count stays 5.
    ASSERT_TRUE(AddStraightLine(d, 0, 1));
    EXPECT_EQ(d.Model.LineCount(), 5);
    EXPECT_EQ(d.Model.Lines[0].Segments[0].Kind, kSegStraight);
  }
}

TEST(GridGeometry, ArcsAreBuiltAndCut) {
  ScriptedUserIO io;
  GridLineData d = ThreeByTwo();
  // A half circle bulging right over X3's segment 2 → 5, rise 2.5 m.
  ASSERT_TRUE(ComputeArcPreview(d, 2, 5, 2.5f));
  EXPECT_NEAR(d.ArcPreview.Radius, 2.5f, 1e-5);
  EXPECT_NEAR(d.ArcPreview.CentreX, 13.5f, 1e-5);
  EXPECT_NEAR(d.ArcPreview.CentreY, 2.5f, 1e-5);
  EXPECT_NEAR(d.ArcPreview.MidX, 16.0f, 1e-5);
  EXPECT_EQ(d.ArcPreview.ArcStart, 2);
  EXPECT_EQ(d.ArcPreview.ArcEnd, 5);
  // The other side: the midpoint mirrored through the chord's middle.
  d.ArcSide = -1;
  // ArcSide −1 mirrors the midpoint to x 11 and swaps the arc's start and end.
  ASSERT_TRUE(ComputeArcPreview(d, 2, 5, 2.5f));
  EXPECT_NEAR(d.ArcPreview.MidX, 11.0f, 1e-5);
  EXPECT_EQ(d.ArcPreview.ArcStart, 5);
  EXPECT_EQ(d.ArcPreview.ArcEnd, 2);
  // The left half crosses X2? No: it stays within x ≥ 11, so nothing is cut.
  ASSERT_TRUE(InsertArcPreview(d));
  ASSERT_EQ(d.Model.LineCount(), 6);
  EXPECT_EQ(d.Model.Lines[5].Count(), 1);
  EXPECT_EQ(d.Model.Lines[5].Segments[0].Kind, kSegArc);
  EXPECT_NEAR(d.Model.Lines[5].Segments[0].Rise, 2.5f, 1e-4);

  // Count on an arc accepts 50 points; a straight line crossing it is cut.
  GridLineData e = ThreeByTwo();
  e.ArcSide = -1;
  ASSERT_TRUE(ComputeArcPreview(e, 2, 5, 2.5f));
  ASSERT_TRUE(InsertArcPreview(e));
  // Fifty points on the arc give 51 segments and 50 new points (6 + 50 = 56), and each piece's
  // midpoint stays on the circle.
  ASSERT_TRUE(AddPointsOnSegment(e, {5, 0}, kAddOnCount, 50));
  EXPECT_EQ(e.Model.Lines[5].Count(), 51);
  EXPECT_EQ(e.Model.PointCount(), 56);
  const GridSegment& mid = e.Model.Lines[5].Segments[25];
  const GeoPoint m = {mid.MidX, mid.MidY};
  EXPECT_NEAR(std::hypot(m.x - 13.5f, m.y - 2.5f), 2.5f, 1e-3);

  GridLineData f = ThreeByTwo();
  f.ArcSide = -1;
  ASSERT_TRUE(ComputeArcPreview(f, 2, 5, 2.5f));
  ASSERT_TRUE(InsertArcPreview(f));
  f.Model.Points[1].State = kPointMarked;
  // Offsets from the marked point 1 at (6,0).
  ASSERT_TRUE(AddPointOffLine(f, 3, 2.5)) << io.LastText();  // point 6 at (9, 2.5)
  ResetEditState(f);
  f.Model.Points[1].State = kPointMarked;
  ASSERT_TRUE(AddPointOffLine(f, 10, 2.5)) << io.LastText();  // point 7 at (16, 2.5)
  ResetEditState(f);
  // 6 → 7 crosses the arc at its midpoint (11, 2.5) and X3 at (13.5, 2.5).
  ASSERT_TRUE(AddStraightLine(f, 6, 7));
  const GridLine& added = f.Model.Lines.back();
  ASSERT_EQ(added.Count(), 3);
  EXPECT_NEAR(f.Model.Pos(added.Segments[0].EndPoint).x, 11.0f, 1e-3);
  EXPECT_NEAR(f.Model.Pos(added.Segments[1].EndPoint).x, 13.5f, 1e-3);
  EXPECT_EQ(f.Model.Lines[5].Count(), 2);
  EXPECT_EQ(f.Model.Lines[5].Segments[0].ArcEnd, f.Model.Lines[5].Segments[1].ArcStart);
  EXPECT_NEAR(f.Model.Lines[5].Segments[0].MidY, 2.5f + 2.5f * 0.70710678f, 1e-3);
  EXPECT_EQ(f.Model.Lines[4].Count(), 2);

  ScriptedUserIO io2;
  GridLineData g = ThreeByTwo();
  // A rise of 0.1 over a 5 m chord is refused with a message.
  EXPECT_FALSE(ComputeArcPreview(g, 2, 5, 0.1));
  EXPECT_EQ(io2.LastText(), "円を作成できません");
}

TEST(GridEdit, PointDeletion) {
  ScriptedUserIO io;
  GridLineData d = ThreeByTwo();
  ASSERT_TRUE(AddPointsOnSegment(d, {0, 0}, kAddOnTrueLength, 2));  // point 6 on Y1
  // A crossing of two lines is refused; point 0 too.
  EXPECT_FALSE(CheckPointDeletable(d.Model, 1));
  EXPECT_EQ(io.LastText(), "指定不可！基準点、単独線の終点、複数線の交点、関係線間の角度など");
  EXPECT_FALSE(CheckPointDeletable(d.Model, 0));
  // The middle of three collinear points goes and its segments join.
  ASSERT_TRUE(CheckPointDeletable(d.Model, 6));
  ConfirmPointDelete(d);
  EXPECT_EQ(d.Model.PointCount(), 6);
  EXPECT_EQ(Ends(d.Model, 0), (EndList{{0, 1}, {1, 2}}));

  // A lone point goes and later points move down.
  d.Model.Points[0].State = kPointMarked;
  // Point 6 is at (3,2), on no line; point 7 is then added at x 2 on Y1.
  ASSERT_TRUE(AddPointOffLine(d, 3, 2));  // 6, lone
  ResetEditState(d);
  ASSERT_TRUE(AddPointsOnSegment(d, {0, 0}, kAddOnTrueLength, 2));  // 7
  ASSERT_TRUE(CheckPointDeletable(d.Model, 6));
  ConfirmPointDelete(d);
  // Deleting point 6 renumbers point 7 as 6, and Y1's segments follow the new number.
  EXPECT_EQ(d.Model.PointCount(), 7);
  EXPECT_EQ(Ends(d.Model, 0), (EndList{{0, 6}, {6, 1}, {1, 2}}));

  // Point-and-line deletion: point 0 cannot be marked; point 2 takes its
  // segments with it.
  TogglePointAndLines(d.Model, 0);
  EXPECT_EQ(io.LastText(), "指定不可！基準点は削除できません");
  TogglePointAndLines(d.Model, 2);
  EXPECT_EQ(d.Model.Lines[0].Segments[2].State, kSegMarked);
  TogglePointAndLines(d.Model, 2);
  EXPECT_EQ(d.Model.Lines[0].Segments[2].State, kSegPlain);
  TogglePointAndLines(d.Model, 2);
  ConfirmPointAndLinesDelete(d);
  EXPECT_EQ(d.Model.PointCount(), 6);
  // Point 2 is removed, so old points 3 to 6 move down one number. Y1 loses 1 → 2 and old point 6
  // becomes 5.
  EXPECT_EQ(Ends(d.Model, 0), (EndList{{0, 5}, {5, 1}}));
  // X3 lost its only segment and is gone; Y2 still ends at old point 5 (now 4).
  EXPECT_EQ(d.Model.LineCount(), 4);
  EXPECT_EQ(Ends(d.Model, 1), (EndList{{2, 3}, {3, 4}}));
}

TEST(GridEdit, SegmentDeletionRemovesEmptyLines) {
  // {2,0} is X1's only segment and {0,1} is Y1's second.
  GridLineData d = ThreeByTwo();
  ToggleSegmentMark(d.Model, {2, 0});
  ToggleSegmentMark(d.Model, {0, 1});
  ConfirmSegmentDelete(d);
  // X1 is removed and X2 moves up to index 2. Y1 keeps its second segment as a deleted, unmarked
  // slot.
  ASSERT_EQ(d.Model.LineCount(), 4);
  EXPECT_EQ(d.Model.Lines[2].Name.Text, "X2");
  EXPECT_EQ(d.Model.Lines[0].Segments[1].Kind, kSegDeleted);
  EXPECT_EQ(d.Model.Lines[0].Segments[1].State, kSegPlain);
}

// Four points on x = 0 and three lines A: 0 → 1, B: 1 → 2, C: 3 → 2.
GridLineData Streets() {
  // Built by hand rather than with BuildBaseGrid: points at y 0, 5, 10 and 15, and one named
  // segment per line.
  GridLineData d;
  for (int k = 0; k < 4; ++k) {
    GridPoint p;
    p.Y = 5.0f * k;
    d.Model.Points.push_back(p);
  }
  auto line = [&](const char* name, int32_t a, int32_t b) {
    GridLine l;
    GridSegment s;
    s.StartPoint = a;
    s.EndPoint = b;
    l.Segments.push_back(s);
    l.Name.Text = name;
    d.Model.Lines.push_back(l);
  };
  line("A", 0, 1);
  line("B", 1, 2);
  line("C", 3, 2);
  return d;
}

TEST(GridEdit, MergingAndNamingStreets) {
  ScriptedUserIO io;
  GridLineData d = Streets();
  EXPECT_FALSE(BeginStreetName(d));
  EXPECT_EQ(io.LastText(), "通りが未指定です、マウスの左ボタンで指定します");
  // C runs 3 → 2, so it joins the chain's end backwards at point 2.
  ASSERT_TRUE(ToggleChainLine(d, 0));
  ASSERT_TRUE(ToggleChainLine(d, 1));
  ASSERT_TRUE(ToggleChainLine(d, 2));
  // B sits between A and C, so taking it out would split the chain.
  EXPECT_FALSE(ToggleChainLine(d, 1));
  EXPECT_EQ(io.LastText(), "指定された通りは分離できません！");
  // The end line may leave and join again.
  ASSERT_TRUE(ToggleChainLine(d, 2));
  EXPECT_EQ(d.Model.Lines[2].Segments[0].State, kSegPlain);
  ASSERT_TRUE(ToggleChainLine(d, 2));
  // The name offered is that of the first line chosen, A, and the mode switches to naming.
  auto name = BeginStreetName(d);
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, "A");
  EXPECT_EQ(d.EditMode, kModeStreetName);
  EXPECT_EQ(d.Model.Lines[1].Segments[0].State, kSegHover);
  // The name is cut the same way SetLineName cuts it, to "通り12". C's segment is turned to run 2 →
  // 3 in the merged line.
  MergeChain(d, "通り1234");
  ResetEditState(d);
  ASSERT_EQ(d.Model.LineCount(), 1);
  EXPECT_EQ(d.Model.Lines[0].Name.Text, "通り12");
  EXPECT_EQ(Ends(d.Model, 0), (EndList{{0, 1}, {1, 2}, {2, 3}}));

  // A line meeting neither end cannot join.
  GridLineData e = Streets();
  // A spans points 0 and 1, while C touches 3 and 2, so C meets neither end of the chain.
  ASSERT_TRUE(ToggleChainLine(e, 0));
  EXPECT_FALSE(ToggleChainLine(e, 2));
  EXPECT_EQ(io.LastText(), "指定された通りは統合できません！");
  // Prepending: clicking B first, then A.
  GridLineData f = Streets();
  // Choosing B first and then A puts A's segment in front of B's.
  ASSERT_TRUE(ToggleChainLine(f, 1));
  ASSERT_TRUE(ToggleChainLine(f, 0));
  MergeChain(f, "B");
  EXPECT_EQ(Ends(f.Model, 0), (EndList{{0, 1}, {1, 2}}));
  EXPECT_EQ(f.Model.Lines[0].Name.Text, "B");
  SetLineName(f.Model, 0, "ABCDEFGH");
  EXPECT_EQ(f.Model.Lines[0].Name.Text, "ABCDEF");
}

TEST(GridEdit, CapacitiesAreRefused) {
  {
    ScriptedUserIO io;
    GridLineData d = ThreeByTwo();
    d.Model.Points.resize(kGridPointCapacity);
    // The filler points get distinct positions to the right of the grid.
    for (int32_t k = 6; k < kGridPointCapacity; ++k) d.Model.Points[static_cast<size_t>(k)].X = 100.0f + k;
    d.Model.Points[0].State = kPointMarked;
    EXPECT_FALSE(AddPointOffLine(d, 3, 2));
    EXPECT_EQ(io.LastText(), kMsgTooManyPoints);
    EXPECT_FALSE(AddPointsOnSegment(d, {0, 0}, kAddOnTrueLength, 2));
    EXPECT_EQ(d.Model.PointCount(), kGridPointCapacity);
    // The diagonal 0 → 5 would need a new point where it cuts X2, so it is refused at the point
    // capacity.
    EXPECT_FALSE(AddStraightLine(d, 0, 5));
    EXPECT_EQ(io.LastText(), kMsgTooManyPoints);
  }
  {
    ScriptedUserIO io;
    GridLineData d = ThreeByTwo();
    d.Model.Lines.resize(kGridLineCapacity);
    // Refused before any cut: no point is added and X2 keeps its single segment.
    EXPECT_FALSE(AddStraightLine(d, 0, 5));
    EXPECT_EQ(io.LastText(), kMsgTooManyLines);
    EXPECT_EQ(d.Model.PointCount(), 6);
    EXPECT_EQ(d.Model.Lines[3].Count(), 1);
  }
  {
    ScriptedUserIO io;
    GridLineData d = ThreeByTwo();
    // Each count of 49 splits Y1's first segment into 50 pieces: 2 + 49 = 51 segments, then 51 +
    // 49 = 100. Two more points would pass the segment capacity.
    ASSERT_TRUE(AddPointsOnSegment(d, {0, 0}, kAddOnCount, 49));
    ASSERT_TRUE(AddPointsOnSegment(d, {0, 0}, kAddOnCount, 49));
    EXPECT_EQ(d.Model.Lines[0].Count(), 100);
    EXPECT_FALSE(AddPointsOnSegment(d, {0, 0}, kAddOnCount, 2));
    EXPECT_EQ(io.LastText(), kMsgTooManySegments);
    EXPECT_EQ(d.Model.Lines[0].Count(), 100);
  }
  {
    ScriptedUserIO io;
    GridModel m;
    // 100 × 60 = 6000 base points are refused, and the model stays empty.
    EXPECT_FALSE(BuildBaseGrid(m, 100, 60, {}, {}));
    EXPECT_EQ(io.LastText(), kMsgTooManyPoints);
    EXPECT_EQ(m.PointCount(), 0);
  }
}

TEST(GridEdit, EditorTextsAndPicks) {
  ScriptedUserIO io;
  GridLineData d = ThreeByTwo();
  EXPECT_EQ(PointInfoText(d.Model, 4), "#4(X2:Y2)");
  // Y1's segment between X2 and X3, with its 7.5 m length.
  EXPECT_EQ(SegmentInfoText(d.Model, {0, 1}), "(Y1:X2-X3)*7.500m");
  EXPECT_EQ(LineInfoText(d.Model, {3, 0}), "(X2)  [#4,1]");
  // Span cells show three decimals padded to eight characters; zero and negative spans give no
  // text.
  EXPECT_EQ(SpanCellText(6), "   6.000");
  EXPECT_EQ(SpanCellText(7.5), "   7.500");
  EXPECT_EQ(SpanCellText(0), std::nullopt);
  EXPECT_EQ(SpanCellText(-2), std::nullopt);
  EXPECT_EQ(DuplicatePointText(3, 7), "#3と#7が重複");
  int32_t kind = kAddOnTrueLength;
  std::vector<std::string> captions;
  // The kinds cycle from true length through count, X and Y, and back to true length.
  for (int i = 0; i < 4; ++i) captions.push_back(AddOnLineKindCaption(kind = NextAddOnLineKind(kind)));
  EXPECT_EQ(captions, (std::vector<std::string>{"個  数", "X直±", "Y直±", "実長±"}));

  d.Model.Points[4].ScreenX = 100;
  d.Model.Points[4].ScreenY = 50;
  // The pixel (109, 41) is 9 pixels off point 4 in each direction and still picks it.
  EXPECT_EQ(PointAtPixel(d.Model, 109, 41), 4);
  HoverPoint(d, 4);
  EXPECT_EQ(d.Model.Points[4].State, kPointHover);
  EXPECT_EQ(d.InfoText, "#4(X2:Y2)");
  // Coordinates and the tolerance are in metres: 0.005 off Y1 is within 0.01, but 0.05 off is not.
  EXPECT_EQ(SegmentAt(d.Model, 3.0f, 0.005f, 0.01f), (SegRef{0, 0}));
  EXPECT_TRUE(SegmentAt(d.Model, 3.0f, 0.05f, 0.01f).None());
  // At X2-Y1 three segments lie under the pointer (both pieces of Y1 and
  // the first of X2): the last one in line order is the one highlighted.
  EXPECT_EQ(SegmentAt(d.Model, 6.0f, 0.005f, 0.01f), (SegRef{3, 0}));

  // Index 6 does not exist yet, so it is not movable.
  EXPECT_FALSE(CheckPointMovable(d.Model, 6));
  d.Model.Points[0].State = kPointMarked;
  ASSERT_TRUE(AddPointOffLine(d, 3, 2));
  EXPECT_FALSE(CheckPointMovable(d.Model, 6));
  EXPECT_EQ(io.LastText(), "追加された交点（基準グリッド外）は移動できません");
  EXPECT_TRUE(CheckPointMovable(d.Model, 4));
  // The move adds 0.3 to point 4's x, giving 6.3.
  ApplyPointMove(d.Model, 4, 0.3f, -0.2f);
  EXPECT_FLOAT_EQ(d.Model.Pos(4).x, 6.3f);

  // Duplicates at closing: OK keeps the window open.
  d.Model.Points[6].X = 6.0005f;
  d.Model.Points[6].Y = 0;
  io.Clear();
  io.answers = {Answer::Ok};
  EXPECT_TRUE(CloseKeepsOpen(d.Model));
  EXPECT_EQ(io.Texts().front(), "#1と#6が重複");
  io.answers = {Answer::Cancel};
  EXPECT_FALSE(CloseKeepsOpen(d.Model));
}

TEST(GridFile, DamagedFileLoadsOnlyPointsThatExist) {
  TempHome home;
  ScriptedUserIO io;
  const fs::path work = home.Path();
  GridModel m;
  ASSERT_TRUE(BuildBaseGrid(m, 3, 2, {6.0, 7.5}, {5.0}));
  SaveGridFile(work, m);
  const auto valid = *ReadFileBytes(work / kGridFileName);
  const size_t nX = 3, nY = 2, nP = static_cast<size_t>(m.PointCount());
  // The lines section starts after the header, the base nodes and the points, measured with the
  // record sizes the code declares.
  const size_t linesAt = 12 + nX * nY * BaseNode::kSize + nP * GridPoint::kSize;
  GridModel got;
  bool loaded = false;
  // Each damaged image is loaded in turn by the first lambda, and the second checks the result.
  test::ExpectReaderSurvives(
      work / kGridFileName,
      test::DamagedImages(valid,
                    {{0, kGridSpanCapacity - 1},
                     {4, kGridSpanCapacity - 1},
                     {8, kGridPointCapacity},
                     {linesAt, kGridLineCapacity},
                     {linesAt + 4, kGridSegmentCapacity}},
                    12, BaseNode::kSize, 400),
      [&] {
        // Reset before each load: if the load throws, the check below is skipped.
        loaded = false;
        loaded = LoadGridFile(work, got);
      },
      [&] {
        if (!loaded) return;
        // A loaded model must hold one base node per X-Y pair, and every segment end must name an
        // existing point.
        EXPECT_EQ(got.BaseNodes.size(), static_cast<size_t>(got.XLineCount) * got.YLineCount);
        for (const GridLine& l : got.Lines)
          for (const GridSegment& s : l.Segments) {
            EXPECT_LT(s.StartPoint, got.PointCount());
            EXPECT_LT(s.EndPoint, got.PointCount());
            EXPECT_GE(s.StartPoint, 0);
            EXPECT_GE(s.EndPoint, 0);
          }
      });
}

}  // namespace
}  // namespace vorb
