/*
 * Tests the per-floor steel files: an 8-byte header, then 136-byte member records, then 64-byte
 * plate records, where each member owns a [FirstPiece, EndPiece) run of plates. Decoding checks
 * the counts and runs and throws FileError on a bad one. LoadSteelFloorLists merges the files into
 * the plan's member types, and SaveSteelFloorLists writes back the entries the plan did not
 * rebuild. TraceSteelSectionOutline and BuildSteelSections turn a member's plates into a closed
 * section outline.
 */
#include <gtest/gtest.h>

#include "plan/PlanFixture.h"
#include "plan/model/SteelFloorFiles.h"
#include "plan/model/SteelSections.h"
#include "support/DamagedBytes.h"

namespace vorb {
namespace {

// SteelFlag is set only when the member owns at least one plate, that is, when end is greater than
// first.
SteelMemberRec Member(int32_t kind, const std::string& name, const std::string& size = "", int32_t first = 0,
                      int32_t end = 0) {
  SteelMemberRec r;
  r.Kind = kind;
  r.Name = name;
  r.SizeText = size;
  r.FirstPiece = first;
  r.EndPiece = end;
  r.SteelFlag = end > first ? 1 : 0;
  return r;
}

// The corners run (x0,y0), (x1,y0), (x1,y1), (x0,y1) in the SS400 grade.
SteelShapeRec Plate(int32_t orient, float t, float x0, float y0, float x1, float y1) {
  SteelShapeRec p;
  p.Orient = orient;
  p.Thick = t;
  p.Grade = "SS400";
  p.X = {x0, x1, x1, x0};
  p.Y = {y0, y0, y1, y1};
  return p;
}

// An H section 200 × 250, web 7, flanges 7.5: top flange, bottom flange,
// web, as the steel list makes them.
std::vector<SteelShapeRec> HSection() {
  // The flanges lie between 0.0925 and 0.1 from the centre, 0.0075 thick; the web is 0.007 thick
  // and centred on x 0.
  return {Plate(0, 0.0075f, -0.125f, 0.0925f, 0.125f, 0.1f), Plate(0, 0.0075f, -0.125f, -0.1f, 0.125f, -0.0925f),
          Plate(2, 0.007f, -0.0035f, -0.1f, 0.0035f, 0.1f)};
}

TEST(SteelFloorFiles, FileSizesAndRoundTrip) {
  // Empty lists encode as the 8-byte header alone, all zero.
  EXPECT_EQ(EncodeSteelFloorList({}, {}), std::vector<uint8_t>(8, 0));
  const std::vector<SteelMemberRec> members{Member(1, "C1", "rdy_4-200*250*7*7.5", 0, 3), Member(3, "G1")};
  const auto shapes = HSection();
  const auto bytes = EncodeSteelFloorList(members, shapes);
  // 8 + 2 × 136 + 3 × 64 = 472 bytes.
  EXPECT_EQ(bytes.size(), 8u + 136u * 2 + 64u * 3);
  const SteelFloorList back = DecodeSteelFloorList("x.vrb", bytes);
  ASSERT_EQ(back.Members.size(), 2u);
  EXPECT_EQ(back.Members[0].SizeText, "rdy_4-200*250*7*7.5");
  EXPECT_EQ(back.Members[0].EndPiece, 3);
  // Encoding the decoded lists gives the same bytes.
  EXPECT_EQ(EncodeSteelFloorList(back.Members, back.Shapes), bytes);
}

TEST(SteelFloorFiles, CountsAndRunsAreChecked) {
  test::PlanProject p;
  const std::vector<SteelMemberRec> fine{Member(1, "C1", "rdy_4-1*1*1*1", 0, 3)};
  const auto valid = EncodeSteelFloorList(fine, HSection());
  // Damaged images of a valid floor-2 file are written where the reader looks, and the read has to
  // come through each of them.
  test::ExpectReaderSurvives(p.work / "SteelFloorList2.vrb", test::DamagedImages(valid, {{0, 1000}, {4 + 136, 1000}}, 4, 20),
                             [&] { (void)ReadSteelFloorList(p.work, 2); });
  // A run past the plates, a reversed run and a run of 31 plates.
  struct Case {
    int32_t first, end, plates;
  };
  // Three plates with runs 1–4 and 2–1, and 31 plates with run 0–31: all three throw.
  for (const Case c : {Case{1, 4, 3}, Case{2, 1, 3}, Case{0, 31, 31}}) {
    const std::vector<SteelShapeRec> plates(static_cast<size_t>(c.plates), HSection()[0]);
    const auto bytes = EncodeSteelFloorList({Member(1, "C1", "rdy_x", c.first, c.end)}, plates);
    EXPECT_THROW(DecodeSteelFloorList("x.vrb", bytes), FileError) << c.first << "-" << c.end;
  }
  // A run of 30 plates is accepted, so the limit lies between 30 and 31.
  const std::vector<SteelShapeRec> thirty(30, HSection()[0]);
  EXPECT_NO_THROW(DecodeSteelFloorList("x.vrb", EncodeSteelFloorList({Member(1, "C1", "rdy_x", 0, 30)}, thirty)));
}

// The plan editor's opening over entries rebuilt from the member lists.
struct PlanSteel {
  test::PlanProject p;
  PlanModel m;
  PlanSteel() {
    m.WorkFolder = p.work;
    m.FloorCount = 2;
    m.Floors.resize(3);
    // Rebuilt entries get a 0.6 × 0.6 size and the Rebuilt mark, so the merge and save can tell
    // them from file entries.
    auto rebuilt = [](SteelMemberRec r) {
      r.Size = {0.6f, 0.6f, 0};
      r.Rebuilt = true;
      return r;
    };
    m.Floor(1).MemberTypes = {rebuilt(Member(1, "F1")), rebuilt(Member(2, "FG1"))};
    m.Floor(2).MemberTypes = {rebuilt(Member(1, "C1")), rebuilt(Member(2, "G1")), rebuilt(Member(5, "W18"))};
  }
  std::vector<std::string> Names(int32_t f) const {
    std::vector<std::string> out;
    for (const SteelMemberRec& r : m.Floor(f).MemberTypes) out.push_back(std::to_string(r.Kind) + r.Name);
    return out;
  }
};

TEST(SteelFloorFiles, PlanMergeReplacesOnlyColumnsAndDropsOldCopies) {
  PlanSteel s;
  SteelMemberRec wallType = Member(5, "LGS65");
  wallType.WallType = 1;
  wallType.Size = {0.065f, 4, 0};
  SteelMemberRec column = Member(1, "C1", "rdy_4-200*250*7*7.5", 0, 3);
  column.Size = {0.35f, 0.3f, 0};
  // An older file repeats the plan entries: G1 and W18 (kinds 2, 5) and the
  // footing of floor 1 are copies; G1 as 大梁 is a steel entry.
  WriteSteelFloorList(s.p.work, 1, {Member(1, "F1"), Member(2, "FG1"), Member(3, "FG1")}, {});
  WriteSteelFloorList(s.p.work, 2, {column, Member(2, "G1"), Member(5, "W18"), Member(3, "G1"), wallType},
                      HSection());
  LoadSteelFloorLists(s.m);
  // Floor 1 keeps its two rebuilt entries and adds only FG1 of kind 3 from the file.
  EXPECT_EQ(s.Names(1), (std::vector<std::string>{"1F1", "2FG1", "3FG1"}));
  // The file's C1 takes the place of the rebuilt C1 with its own size text and size. G1 of kind 2
  // and W18 are dropped as copies; G1 of kind 3 and LGS65 are appended.
  EXPECT_EQ(s.Names(2), (std::vector<std::string>{"1C1", "2G1", "5W18", "3G1", "5LGS65"}));
  EXPECT_EQ(s.m.Floor(2).MemberTypes[0].SizeText, "rdy_4-200*250*7*7.5");
  EXPECT_FLOAT_EQ(s.m.Floor(2).MemberTypes[0].Size[0], 0.35f);
  // One copy of each plate, matching SteelShapes byte for byte.
  ASSERT_EQ(s.m.Floor(2).SteelShapeCopies.size(), 3u);
  EXPECT_EQ(EncodeRecord(s.m.Floor(2).SteelShapeCopies[2]), EncodeRecord(s.m.Floor(2).SteelShapes[2]));

  // The save keeps what was not rebuilt; a second opening gives the same.
  SaveSteelFloorLists(s.m);
  // The read gives an optional, and it must hold a list.
  const auto saved = ReadSteelFloorList(s.p.work, 2);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Members.size(), 3u);  // C1 (from the file), G1 大梁, LGS65
  EXPECT_EQ(ReadSteelFloorList(s.p.work, 1)->Members.size(), 1u);
  // A fresh plan over a copy of the saved folder loads the same names and three plates, so saving
  // and reopening give the same result.
  PlanSteel again;
  std::filesystem::copy(s.p.work, again.p.work, std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  LoadSteelFloorLists(again.m);
  EXPECT_EQ(again.Names(2), s.Names(2));
  EXPECT_EQ(again.m.Floor(2).SteelShapes.size(), 3u);
}

TEST(SteelFloorFiles, DamagedFileKeepsRebuiltEntriesAndIsNotOverwritten) {
  PlanSteel s;
  // A count of 5 with only two bytes after it.
  const std::vector<uint8_t> damaged{5, 0, 0, 0, 1, 2};
  WriteFileAtomic(s.p.work / "SteelFloorList2.vrb", damaged);
  LoadSteelFloorLists(s.m);
  // One message, and it names the damaged file.
  ASSERT_EQ(s.p.io.Texts().size(), 1u);
  EXPECT_NE(s.p.io.Texts()[0].find("SteelFloorList2.vrb"), std::string::npos);
  EXPECT_EQ(s.Names(2), (std::vector<std::string>{"1C1", "2G1", "5W18"}));
  SaveSteelFloorLists(s.m);
  // Saving leaves the damaged file exactly as it was.
  EXPECT_EQ(ReadFileBytes(s.p.work / "SteelFloorList2.vrb").value(), damaged);
}

TEST(SteelSections, HSectionOutlineRunsCounterClockwise) {
  const SteelMemberRec h = Member(1, "C1", "rdy_4-200*250*7*7.5", 0, 3);
  const auto plates = HSection();
  std::vector<SteelSectionVertex> out;
  // One letter for each plate in order: the two orient-0 flanges give H and the orient-2 web gives
  // V.
  EXPECT_EQ(TraceSteelSectionOutline(h, plates, out), "HHV");
  const std::vector<std::pair<float, float>> want{
      {-0.125f, 0.0925f}, {-0.0035f, 0.0925f}, {-0.0035f, -0.0925f}, {-0.125f, -0.0925f},
      {-0.125f, -0.1f},   {0.125f, -0.1f},     {0.125f, -0.0925f},   {0.0035f, -0.0925f},
      {0.0035f, 0.0925f}, {0.125f, 0.0925f},   {0.125f, 0.1f},       {-0.125f, 0.1f}};
  ASSERT_EQ(out.size(), want.size());
  // Twice the signed area is summed over the edges; a positive sum means the outline runs
  // counter-clockwise.
  double area2 = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(out[i].X, want[i].first, 1e-5) << i;
    EXPECT_NEAR(out[i].Y, want[i].second, 1e-5) << i;
    const auto& n = out[(i + 1) % out.size()];
    area2 += double(out[i].X) * n.Y - double(n.X) * out[i].Y;
  }
  EXPECT_GT(area2, 0);  // counter-clockwise
}

TEST(SteelSections, BoxPipeAndMembersWithoutPlates) {
  PlanSteel s;
  // Four box walls: two orient-2 sides and two orient-0 ends. Some corners miss by about 4e-7, yet
  // the outline is still the plain outer rectangle.
  const std::vector<SteelShapeRec> box{Plate(2, 0.012f, 0.0280004f, -0.05f, 0.04f, 0.05f),
                                       Plate(2, 0.012f, -0.04f, -0.05f, -0.028f, 0.05f),
                                       Plate(0, 0.012f, -0.04f, 0.038f, 0.04f, 0.0500004f),
                                       Plate(0, 0.012f, -0.04f, -0.05f, 0.04f, -0.038f)};
  std::vector<SteelShapeRec> plates = box;
  const auto h = HSection();
  plates.insert(plates.end(), h.begin(), h.end());
  // C5 uses the box plates 0–4; P1 and B0 own no plates; G9 and S1 both use the H plates 4–7.
  s.m.Floor(2).MemberTypes = {Member(1, "C5", "rdy_5-100*80*12", 0, 4), Member(1, "P1", "rdy_6-100*5"),
                              Member(3, "G9", "odr_4-200*250*7*7.5", 4, 7), Member(4, "B0", "odr_4-1*1*1*1"),
                              Member(6, "S1", "odr_4-200*250*7*7.5", 4, 7)};
  s.m.Floor(1).MemberTypes = {Member(3, "FG1", "odr_4-200*250*7*7.5", 0, 3)};
  s.m.Floor(1).SteelShapes = h;
  s.m.Floor(2).SteelShapes = plates;
  const auto before = s.m.Floor(2).SteelShapes;
  BuildSteelSections(s.m);
  // Floor 1's FG1 gets no section, though it has three H plates.
  EXPECT_TRUE(s.m.Floor(1).SteelSections.empty());
  const auto& secs = s.m.Floor(2).SteelSections;
  // The pipe and the member without plates get no section; 床 none either.
  ASSERT_EQ(secs.size(), 2u);
  EXPECT_EQ(secs[0].Name, "C5");
  EXPECT_EQ(secs[0].HV, "");
  // The width is the box's outer x span, from −0.04 to 0.04.
  EXPECT_FLOAT_EQ(secs[0].Width, 0.08f);
  const auto& v = s.m.Floor(2).SteelSectionVertices;
  ASSERT_EQ(secs[0].EndVertex - secs[0].FirstVertex, 4);
  EXPECT_FLOAT_EQ(v[0].X, -0.04f);
  EXPECT_FLOAT_EQ(v[0].Y, -0.05f);
  EXPECT_FLOAT_EQ(v[2].X, 0.04f);
  EXPECT_FLOAT_EQ(v[2].Y, 0.05f);
  // G9 gets the 12-vertex H outline and the letters HHV.
  EXPECT_EQ(secs[1].HV, "HHV");
  EXPECT_EQ(secs[1].EndVertex - secs[1].FirstVertex, 12);
  // The plates are as they were, byte for byte.
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(EncodeRecord(s.m.Floor(2).SteelShapes[i]), EncodeRecord(before[i])) << i;
}

}  // namespace
}  // namespace vorb
