/*
 * Tests loading and saving a floor's plan files through ShowPlan and ClosePlan. It covers the
 * value fixes made on loading, round trips that must give back the same file bytes, and fitting
 * lists built from the legacy register and the fitting-size file. It also covers how damaged or
 * extreme data is refused with a message naming the file, and how edits survive a floor change.
 * Each file checked here is a 4-byte record count followed by fixed-size records. PlanProject
 * gives each test a work folder, a program folder and an io recorder whose shown messages are
 * checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "plan/PlanFixture.h"
#include "plan/network/PlanNetwork.h"
#include "plan/view/PlanOverview.h"
#include "support/StringBytes.h"

namespace vorb {
namespace {

using test::Object;
using test::Point;
using test::Vertex;

// Two floor entries; floor 2 holds a column on point 0 and a wall along
// line 7 whose node starts at point 10 stored as 10 − 10000.
void WriteSmallProject(test::PlanProject& p) {
  // Twelve points lie on y = 0.5, each with x equal to its index; point 10's DX of 0.25 later
  // moves an axis end to 10.25.
  std::vector<CpxPoint> pts;
  for (int k = 0; k < 12; ++k) pts.push_back(Point(static_cast<float>(k), 0.5f));
  pts[10].DX = 0.25f;
  p.Write(CpxPointFileName(2), pts);
  CpxNode n;
  n.Line = 7;
  n.StartPoint = 10 - 10000;
  n.EndPoint = 11;
  n.LineName = "AG7";
  p.Write(CpxNodeFileName(2), std::vector<CpxNode>{n});
  // Kind 10001 must be saved back as 1; Spare48 255 is reset on loading while Spare72 is kept.
  CpxPlanObject col = Object(10001, "C1", 0, 4);
  col.Spare48 = 255;
  col.Spare72 = 1.5f;
  CpxPlanObject wall = Object(5, "W15", 4, 6);
  wall.Source = 7;
  wall.RunCount = 1;
  wall.HeightType = "S>C";
  p.Write(CpxObjectFileName(2), std::vector<CpxPlanObject>{col, wall});
  // The first vertex's ArcR of -0.0004 is read back as 0, while 0.002 is kept.
  p.Write(CpxVertexFileName(2), std::vector<CpxOutlineVertex>{Vertex(0, 0, -0.0004f), Vertex(0, 1, 0.002f),
                                                             Vertex(1, 1), Vertex(1, 0), Vertex(10, 0),
                                                             Vertex(11, 0)});
  FixAllRec opening;
  opening.FixName = "0.9*2.0";
  opening.FixNum = 0;
  p.Write(FixAllFileName(2), std::vector<FixAllRec>{opening});
  MashiconRec kept, dropped;
  kept.ObjectIndex = 1;
  dropped.ObjectIndex = 2;  // the floor has two objects
  p.Write(MashiconFileName(2), std::vector<MashiconRec>{kept, dropped});
}

TEST(PlanFiles, LoadingAndSavingAFloor) {
  test::PlanProject p;
  WriteSmallProject(p);
  PlanModel m;
  ShowPlan(m, p.work, 2);
  ASSERT_EQ(m.CurFloor, 2);
  const PlanFloor& fl = m.Floor(2);
  ASSERT_EQ(fl.PlanObjects.size(), 2u);
  EXPECT_EQ(fl.PlanObjects[0].Spare48, 0) << "display colour reset on loading";
  EXPECT_FLOAT_EQ(fl.PlanObjects[0].Spare72, 1.5f) << "other bytes as read";
  EXPECT_EQ(fl.PlanObjects[1].HeightType, "S>C");
  EXPECT_EQ(fl.OutlineVertices[0].ArcR, 0.0f);
  EXPECT_FLOAT_EQ(fl.OutlineVertices[1].ArcR, 0.002f);
  ASSERT_EQ(m.PlanMashicons.size(), 1u) << "a thickening whose object index is the object count is dropped";
  EXPECT_EQ(m.PlanMashicons[0].ObjectIndex, 1);

  // A node start stored as 10 − 10000 is point 10.
  int32_t first = 0, last = 0;
  GetObjectRunPoints(m, 2, 1, first, last);
  EXPECT_EQ(first, 10);
  EXPECT_EQ(last, 11);
  ASSERT_TRUE(GetObjectAxisEnds(m, 2, 1));
  // The axis start is point 10's X plus its DX: 10 + 0.25 = 10.25.
  EXPECT_FLOAT_EQ(m.WorkSeg.x1, 10.25f);

  ClosePlan(m);
  const std::string objects = p.Bytes(CpxObjectFileName(2));
  // Offsets add 4 for the count ahead of the first record; the kind is at byte 8 of the record and
  // the bottom level at byte 72.
  EXPECT_EQ(test::I32(objects, 4 + 8), 1) << "kind 10001 stored as 1";
  EXPECT_EQ(test::I32(objects, 4 + 72), 0) << "bottom level stored as 0";
  const std::string fixAll = p.Bytes(FixAllFileName(2));
  // The opening written with FixNum 0 and a size-style name is saved with 1 at byte 68 and renamed
  // "Fx0".
  EXPECT_EQ(test::I32(fixAll, 4 + 68), 1);
  EXPECT_EQ(test::Str(fixAll, 4 + 8), "Fx0");

  // A second show and close writes the same bytes.
  std::vector<std::string> names{CpxObjectFileName(2), CpxNodeFileName(2), CpxPointFileName(2),
                                 CpxVertexFileName(2), FixAllFileName(2), MashiconFileName(2),
                                 kFixSizeFileName, FiniFileName(kFiniRooms, 2)};
  std::vector<std::string> before;
  for (const auto& n : names) before.push_back(p.Bytes(n));
  PlanModel again;
  ShowPlan(again, p.work, 2);
  ClosePlan(again);
  for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(p.Bytes(names[k]), before[k]) << names[k];
  // No message is shown during any load or save of this test.
  EXPECT_TRUE(p.io.shown.empty());
}

// A record image whose every byte is 0xA5 but for the given fields.
std::string Image(size_t size, std::initializer_list<std::pair<size_t, std::string>> fields) {
  std::string b(size, '\xA5');
  for (const auto& [at, bytes] : fields) b.replace(at, bytes.size(), bytes);
  return b;
}

// A 4-byte count, then count copies of the same record image.
std::string CountedFile(int32_t count, const std::string& record) {
  std::string b(4, '\0');
  test::PutI32(b, 0, count);
  for (int32_t k = 0; k < count; ++k) b += record;
  return b;
}

// Records are filled with 0xA5 except for a few fields, so this passes only if loading and saving
// keep every byte the model does not change.
TEST(PlanFiles, NetworkFilesGoBackByteForByte) {
  test::PlanProject p;
  const std::string half(4, '\0');
  std::string r05(4, '\0');
  test::PutF32(r05, 0, 0.5f);
  // The node's string at byte 16 and the object's name at byte 12 are a length byte followed by
  // text; the object's kind is at byte 8, zeroed words sit at 48 and 72, and the vertex holds 0.5
  // at byte 28.
  const std::map<std::string, std::string> files{
      {CpxPointFileName(2), CountedFile(3, Image(CpxPoint::kSize, {}))},
      {CpxNodeFileName(2), CountedFile(2, Image(CpxNode::kSize, {{16, std::string("\x03" "AG7")}}))},
      {CpxObjectFileName(2),
       CountedFile(2, Image(CpxPlanObject::kSize,
                            {{8, std::string("\x02\0\0\0", 4)}, {12, std::string("\x02" "C1")}, {48, half},
                             {72, half}, {100, std::string(1, '\0')}}))},
      {CpxVertexFileName(2), CountedFile(4, Image(CpxOutlineVertex::kSize, {{28, r05}}))},
      {kCpxAxisXFile, CountedFile(1, Image(PlanGridLineRec::kSize, {{8, std::string(1, '\0')}}))},
  };
  for (const auto& [name, bytes] : files) test::WriteBytes(p.work / name, bytes);
  PlanModel m;
  ShowPlan(m, p.work, 2);
  ClosePlan(m);
  // After one show and close, every file matches its written bytes.
  for (const auto& [name, bytes] : files) EXPECT_EQ(p.Bytes(name), bytes) << name;
}

TEST(PlanFiles, CreatedFittingsFollowTheirBaseCount) {
  struct Case {
    int32_t base;
    size_t fileCount;
    std::vector<std::string> expected;
  } cases[] = {
      {3, 5, {"A1", "A2", "A3", "Fx3", "Fx4"}},
      {5, 5, {"A1", "A2", "A3"}},
  };
  // Size-file entries at or past BaseCount are created fittings that follow the three register
  // fittings; with base 3, Fx3 and Fx4 are added, and with base 5 none are.
  for (const auto& c : cases) {
    test::PlanProject p;
    p.Write(kLegacyRegisterFileName, std::vector<TategLegacyRec>{test::Fitting("A1", "1", "0.9", "2.0"),
                                                                 test::Fitting("A2", "1", "0.8", ""),
                                                                 test::Fitting("A3", "2", "", "1.0")});
    FixSizeFile f;
    f.BaseCount = c.base;
    for (size_t k = 0; k < c.fileCount; ++k) {
      CpxFitting x;
      x.Name = x.RegisterName = "Fx" + std::to_string(k);
      f.Fittings.push_back(x);
    }
    WriteFixSizeFile(p.work, f);
    PlanModel m;
    ShowPlan(m, p.work, 1);
    std::vector<std::string> names;
    for (const auto& x : m.PlanFittings) names.push_back(x.Name);
    EXPECT_EQ(names, c.expected) << "base " << c.base;
    // Size a "0.9" gives a half width of 0.45.
    EXPECT_FLOAT_EQ(m.PlanFittings[0].HalfWidth, 0.45f);
    EXPECT_FLOAT_EQ(m.PlanFittings[1].HalfHeight, 0.4f) << "no size b: the half width";
    EXPECT_FLOAT_EQ(m.PlanFittings[2].HalfWidth, 0) << "an empty size a counts 0";
    ClosePlan(m);
    // The saved size file's leading count is the register's count of 3, not the earlier base.
    EXPECT_EQ(test::I32(p.Bytes(kFixSizeFileName), 0), 3);
  }
}

TEST(PlanFiles, ShortFileKeepsWhatItHoldsAndIsNamed) {
  test::PlanProject p;
  std::string bytes;
  // The count says 5, but the bytes hold two whole point records and 10 spare bytes.
  bytes.resize(4 + 2 * CpxPoint::kSize + 10, '\0');
  test::PutI32(bytes, 0, 5);
  // X sits at byte 8 of a point record, after the 4-byte count.
  test::PutF32(bytes, 4 + 8, 1.0f);
  test::PutF32(bytes, 4 + CpxPoint::kSize + 8, 2.0f);
  test::WriteBytes(p.work / CpxPointFileName(1), bytes);
  PlanModel m;
  ShowPlan(m, p.work, 1);
  // Only the two whole records are kept, and one message names the point file.
  ASSERT_EQ(m.Floor(1).Points.size(), 2u);
  EXPECT_FLOAT_EQ(m.Floor(1).Points[1].X, 2.0f);
  ASSERT_EQ(p.io.shown.size(), 1u);
  EXPECT_NE(p.io.LastText().find(CpxPointFileName(1)), std::string::npos);
}

TEST(PlanFiles, CoordinatesNoPlanCanHoldAreRefusedWithTheFileNamed) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float x, y;
    bool refused;
  } cases[] = {{1e25f, 0, true}, {0, std::nanf(""), true}, {-inf, 0, true},
               {1.01e6f, 0, true}, {-1.0e6f, 1.0e6f, false}};
  // Non-finite values and magnitudes over 1e6 are refused (1e25, NaN, -inf, 1.01e6); values of
  // exactly ±1e6 are accepted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    test::PlanProject p;
    p.Write(CpxVertexFileName(1),
            std::vector<CpxOutlineVertex>{Vertex(c.x, c.y), Vertex(10, 0), Vertex(10, 5), Vertex(0, 5)});
    p.Write(CpxObjectFileName(1), std::vector<CpxPlanObject>{Object(5, "W1", 0, 4)});
    PlanModel m;
    ShowPlan(m, p.work, 1);
    const auto& v = m.Floor(1).OutlineVertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[1].X, 10);
    if (!c.refused) {
      EXPECT_TRUE(p.io.shown.empty());
      continue;
    }
    ASSERT_EQ(p.io.shown.size(), 1u);
    EXPECT_EQ(p.io.LastText(), WildCoordinatesMessage(p.work / CpxVertexFileName(1)));
    EXPECT_NE(p.io.LastText().find("ComplexFiniPt1.vrb"), std::string::npos);
    // The refused vertex becomes (0, 0) while the other three keep their values.
    EXPECT_EQ(v[0].X, 0);
    EXPECT_EQ(v[0].Y, 0);
    // The overview fits the floor as read; the pointer over it picks
    // without a wild conversion; a save stores the refused value as 0.
    const MiniPlan t = FitMiniPlan(m.Floor(1), 200, 120);
    EXPECT_FLOAT_EQ(t.Scale, (200.0f - 20) / (11 * 1000));
    int32_t hovered = kPlanNone;
    // Picks at two corners and the centre must run without converting the refused value.
    for (auto [x, y] : {std::pair{0, 0}, {199, 119}, {100, 60}}) PickOverviewRoom(m.Floor(1), t, x, y, hovered);
    SaveOutlineVertices(m, 1);
    const auto saved = ReadPlanFile<CpxOutlineVertex>(p.work, CpxVertexFileName(1));
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].X, 0);
  }
}

TEST(PlanFiles, ChangedFloorsSurviveAFloorChange) {
  test::PlanProject p;
  PlanModel m;
  // With no files in the work folder, asking for floor 4 leaves floor 2 current.
  ShowPlan(m, p.work, 4);
  ASSERT_EQ(m.CurFloor, 2);
  // An operation on floor 2 also moves a point of floor 3.
  m.Floor(2).Points.push_back(Point(1, 1));
  m.Floor(3).Points.push_back(Point(3, 3));
  // Floor 3 is changed while floor 2 is current, so it is marked for saving.
  MarkFloorChanged(m, 3);
  ChangePlanFloor(m, 4);
  EXPECT_EQ(m.CurFloor, 4);
  ASSERT_EQ(m.Floor(3).Points.size(), 1u);
  EXPECT_FLOAT_EQ(m.Floor(3).Points[0].X, 3);
  ASSERT_EQ(m.Floor(2).Points.size(), 1u);
  // The floor change writes floor 3's point file and keeps both floors' points in memory.
  EXPECT_TRUE(p.Has(CpxPointFileName(3)));
}

TEST(PlanFiles, FinishingFilesAndExteriorFaceCopies) {
  test::PlanProject p;
  PlanModel m;
  int checked = 0;
  m.CheckRoomBeamClearance = [&](PlanModel&, int32_t) { ++checked; };
  // The room file holds two 224-byte records of 0x11, and the exterior-face file holds one 40-byte
  // record of 0x22.
  std::string rooms(4 + 2 * 224, '\x11');
  test::PutI32(rooms, 0, 2);
  test::WriteBytes(p.work / FiniFileName(kFiniRooms, 2), rooms);
  std::string sec(4 + 40, '\x22');
  test::PutI32(sec, 0, 1);
  test::WriteBytes(p.work / FiniFileName(kFiniOutFacedSec, 2), sec);
  ShowPlan(m, p.work, 3);
  EXPECT_EQ(checked, 2) << "every room of the floor shown is checked";
  EXPECT_EQ(m.Cur().OutFacedSecWork.Count(), 1u);
  // 80 bytes make two 40-byte records, saved as a count of 2 plus 80 bytes, 84 in all, while the
  // room file is written back unchanged.
  m.Cur().OutFacedSecWork.Bytes.assign(80, '\x33');
  SaveFiniFormFiles(m);
  EXPECT_EQ(p.Bytes(FiniFileName(kFiniRooms, 2)), rooms);
  const std::string saved = p.Bytes(FiniFileName(kFiniOutFacedSec, 2));
  EXPECT_EQ(test::I32(saved, 0), 2);
  EXPECT_EQ(saved.size(), 84u);
}

}  // namespace
}  // namespace vorb
