// The member data of the plan editor as the user edits it: the bar boxes
// of the thickening panel, the group question after OK, the copy of a
// floor's thickenings, the data grid's keys and hover, the typed free
// opening, and the erase and refresh commands.
#include <gtest/gtest.h>

#include "framing/FszFiles.h"
#include "framing/FszFinishing.h"
#include "plan/section/GirderMashi.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/network/PlanErase.h"
#include "plan/PlanFixture.h"
#include "plan/model/PlanOpenings.h"
#include "plan/section/ThickeningPanel.h"
#include "plan/rooms/PlanRooms.h"
#include "support/StringBytes.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"

namespace vorb {
namespace {

using test::PlanProject;

// Resets a model on the project's work folder for the given number of floors, then makes cur the
// current floor; by default floor 2 of 3 is edited and floor 3 serves as the other floor.
PlanModel Model(const PlanProject& p, int32_t floors = 3, int32_t cur = 2) {
  PlanModel m;
  ResetPlanModel(m, p.work, floors);
  m.CurFloor = cur;
  return m;
}

// A thickening record with only its object index set.
MashiconRec Thickening(int32_t object) {
  MashiconRec r;
  r.ObjectIndex = object;
  return r;
}

// Returns the object indices in list order, so a test checks both which records remain and in what
// order.
std::vector<int32_t> ObjectsOf(const std::vector<MashiconRec>& list) {
  std::vector<int32_t> out;
  for (const MashiconRec& r : list) out.push_back(r.ObjectIndex);
  return out;
}

// A shape key of a kind at x1, with Y2 fixed, so keys differ only by kind and x; the floor copy
// matches girders on these.
CpxShapeKey Key(int32_t kind, float x1) {
  CpxShapeKey k;
  k.Kind = kind;
  k.X1 = x1;
  k.Y2 = 2.5f;
  return k;
}

TEST(ThickeningBars, SpaceSwapsPitchAndCountAndClearsTheSpacing) {
  PutBuiltInRangeMax(G().RangeMaxData);
  MashiconRec w;
  ThickeningBoxes b;
  b.Kind[1] = "D13";
  b.Count[1] = "@200";
  w.HoopSlot.IsPitch = 1;  // as the rule fills the sub-hoops
  // Slot 1 is the hoop slot; its kind is entered before its count.
  EnterBarKind(w, b, 1);
  // "@200" is read as a pitch: 200 goes into Count1 and the box keeps its text.
  ASSERT_TRUE(EnterBarCount(w, b, 1));
  EXPECT_EQ(b.Count[1], "@200");
  EXPECT_EQ(w.HoopSlot.Count1, 200);
  // From pitch to count: the box shows 本 alone, IsPitch drops to 0 and both counts are cleared, so
  // no pitch value survives as a count.
  ToggleBarCountMode(w, b, 1);
  EXPECT_EQ(b.Count[1], "本");
  EXPECT_EQ(w.HoopSlot.IsPitch, 0);
  EXPECT_EQ(w.HoopSlot.Count1, 0);
  EXPECT_EQ(w.HoopSlot.Count2, 0);
  // A second toggle goes back to a pitch, with an empty @ box.
  ToggleBarCountMode(w, b, 1);
  EXPECT_EQ(b.Count[1], "@");
  EXPECT_EQ(w.HoopSlot.IsPitch, 1);

  // A box that shows a pitch while its slot was never set still turns
  // into a count.
  MashiconRec fresh;
  b.Count[1] = "@150";
  // The box text, not the fresh slot, decides which way the box turns.
  ToggleBarCountMode(fresh, b, 1);
  EXPECT_EQ(b.Count[1], "本");
  // The shoulder bars always count.
  b.Count[0] = "本2";
  ToggleBarCountMode(fresh, b, 0);
  EXPECT_EQ(b.Count[0], "本");

  // A count that is no whole number keeps the box and the slot.
  b.Kind[2] = "D13";
  EnterBarKind(w, b, 2);
  // A space inside the number makes it no whole number.
  b.Count[2] = "本1 2";
  w.HaraSlot.Count1 = 4;
  test::ScriptedUserIO io;
  EnterBarCount(w, b, 2);
  EXPECT_EQ(w.HaraSlot.Count1, 4);

  // A 120-character formula is cut to 100 characters when the box is left.
  b.Formula[0] = std::string(120, 'L');
  LeaveBarFormula(w, b, 0);
  EXPECT_EQ(w.KataFormula.size(), 100u);

  // Same-as-stirrup fills slot 1's boxes with *** and closes them while slot 0 stays open; turning
  // it off restores the bare D and @ prefixes.
  SetSameAsStirrup(b, true);
  EXPECT_EQ(b.Kind[1], "***");
  EXPECT_EQ(b.Count[1], "***");
  EXPECT_FALSE(BarBoxesOpen(b, 1));
  EXPECT_TRUE(BarBoxesOpen(b, 0));
  SetSameAsStirrup(b, false);
  EXPECT_EQ(b.Kind[1], "D");
  EXPECT_EQ(b.Count[1], "@");
  EXPECT_TRUE(BarBoxesOpen(b, 1));
}

TEST(ThickeningGroup, TheQuestionCountsTheGroupAndYesUngroupsIt) {
  PlanProject p;
  PlanModel m = Model(p);
  auto& o = m.Cur().PlanObjects;
  // Four equal girders, all unmarked, give no question.
  o.assign(4, test::Object(2, "G1", 0, 0));
  for (CpxPlanObject& x : o) GroupMark(x) = 0;
  EXPECT_EQ(GroupedMashiQuestion(m), "");
  GroupMark(o[0]) = 9999;
  GroupMark(o[2]) = 9999;
  GroupMark(o[3]) = 9000;  // at the mark but not above it: not grouped
  // With no picked object the representative is counted apart: 2 girders and the representative.
  o[0].Spare48 = kObjectGrouped;
  EXPECT_EQ(GroupedMashiQuestion(m),
            "グループ化された2個の梁と代表梁に打ち増しを設定しました。\r\nグループ化を解除しますか？");
  GroupMark(o[1]) = 9999;
  // Once a grouped object is picked it is counted in: three girders, representative included.
  o[1].Spare48 = kObjectPicked;
  EXPECT_EQ(GroupedMashiQuestion(m),
            "グループ化された3個の梁（代表梁含む）に打ち増しを設定しました。\r\nグループ化を解除しますか？");
  // Ungrouping lowers every mark to at most kGroupMarked and clears the picked state of o[1].
  UngroupGirders(m);
  for (const CpxPlanObject& x : o) EXPECT_LE(GroupMark(x), kGroupMarked);
  EXPECT_EQ(o[1].Spare48, 0);
  EXPECT_EQ(GroupedMashiQuestion(m), "");

  // 仕様変更: the current girder keeps the group highlight only when grouped.
  o[2].Spare48 = kObjectPicked;
  // Mark 9000 counts as grouped here, though the question above does not count it, so the picked
  // girder falls back to the group highlight.
  GroupMark(o[2]) = 9000;
  DropCurrentGirderHighlight(m);
  EXPECT_EQ(o[2].Spare48, kObjectGrouped);
  o[1].Spare48 = kObjectPicked;
  // o[1] was ungrouped above, so its highlight is cleared altogether.
  DropCurrentGirderHighlight(m);
  EXPECT_EQ(o[1].Spare48, 0);
}

TEST(ThickeningSpan, TypedAndRulerValuesAreMillimetresFromTheOrigin) {
  GirderMashiState s;
  s.Origin = 2.0f;
  s.GirderStart = 2.0f;
  s.GirderEnd = 8.0f;
  // 1500 mm from an origin at 2.0 gives 2.0 + 1.5 = 3.5.
  ASSERT_TRUE(EnterSpanPoint(s, "1500"));
  EXPECT_FLOAT_EQ(s.SpanStart, 3.5f);
  test::ScriptedUserIO io;
  // A letter O in the number is refused, and SpanEnd stays unset.
  EXPECT_FALSE(EnterSpanPoint(s, "15O0"));
  EXPECT_FLOAT_EQ(s.SpanEnd, kPlanNotSet);
  float mm = 0;
  const struct {
    const char* caption;
    int32_t n;
    bool ok;
    float mm;
  } cases[] = {{"3x00", 4, true, 3400}, {"31x", 7, true, 317}, {"x0", 9, true, 90}, {"300", 1, false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(RulerSpanValue(c.caption, c.n, mm), c.ok) << c.caption;
    if (c.ok) {
      EXPECT_FLOAT_EQ(mm, c.mm) << c.caption;
    }
  }
}

TEST(ThickeningFloorCopy, RecordsFollowTheirGirdersByPosition) {
  PlanProject p;
  // Source floor 3: girders 0, 1, 2 at x 0, 1, 2; records on 0, 2, 2, 1.
  p.Write(MashiconFileName(3), std::vector<MashiconRec>{Thickening(0), Thickening(2), Thickening(2), Thickening(1)});
  p.Write(CpxKeyFileName(3), std::vector<CpxShapeKey>{Key(2, 0), Key(2, 1), Key(2, 2)});
  PlanModel m = Model(p);
  // A record already on floor 2, to show that the copy replaces the list rather than adding to it.
  m.PlanMashicons = {Thickening(7)};

  // Neither floor has positions: nothing is copied, every record reported.
  std::filesystem::rename(p.work / CpxKeyFileName(3), p.work / "keep.vrb");
  // With the source keys moved away, all four records are reported and the list is still emptied.
  EXPECT_EQ(CopyFloorMashicons(m, 3), 4);
  EXPECT_TRUE(m.PlanMashicons.empty());
  std::filesystem::rename(p.work / "keep.vrb", p.work / CpxKeyFileName(3));
  // The source has them, the current floor not: still none.
  EXPECT_EQ(CopyFloorMashicons(m, 3), 4);
  EXPECT_TRUE(m.PlanMashicons.empty());
  EXPECT_EQ(NotCopiedMessage(4), "4個の梁打ち増しがコピーされませんでした");

  // Floor 2: girder 0 at x 2, girder 1 at x 5 (no match), girder 2 at x 0.
  p.Write(CpxKeyFileName(2), std::vector<CpxShapeKey>{Key(2, 2), Key(2, 5), Key(2, 0)});
  // Source girder 0 at x 0 goes to object 2, source girder 2 at x 2 goes to object 0 twice, and
  // source girder 1 at x 1 finds no girder, so one record is reported.
  EXPECT_EQ(CopyFloorMashicons(m, 3), 1);
  EXPECT_EQ(ObjectsOf(m.PlanMashicons), (std::vector<int32_t>{2, 0, 0}));

  // A floor whose girders match none of the source's.
  p.Write(CpxKeyFileName(2), std::vector<CpxShapeKey>{Key(1, 0), Key(2, 9)});
  // Kind 1 at x 0 does not match a kind-2 girder at the same x, and x 9 matches nothing: a match
  // needs both kind and position.
  EXPECT_EQ(CopyFloorMashicons(m, 3), 4);
  EXPECT_TRUE(m.PlanMashicons.empty());
  EXPECT_EQ(FloorCopyQuestion("3F"), "3Fの梁増打ﾃﾞｰﾀをコピーしてもよろしいですか？");
}

// A slit on an object, with an edge code as its kind and a length text that defaults to 1.000.
CpxSlit Slit(int32_t object, int32_t kind, const std::string& length = "1.000") {
  CpxSlit s;
  s.Object = object;
  s.Kind = kind;
  s.LengthText = length;
  return s;
}

TEST(DataGridKeys, ShiftDeleteRemovesTheRowsRecordOfTheModesList) {
  PlanProject p;
  PlanModel m = Model(p);
  m.PlanWorkMode = 1;
  m.PlanMashicons = {Thickening(0), Thickening(1)};
  // The grid maps its rows to records of the mode's list as it is built; row 0 is the header and
  // row 3 the blank row below two records.
  PlanDataGrid g = ShowSlitOpeningGrid(m, 1, false);
  EXPECT_EQ(GridRecordOfRow(g, 0), -1);
  EXPECT_EQ(GridRecordOfRow(g, 3), -1);
  EXPECT_FALSE(DeleteGridRecord(m, g, 3));  // a blank row
  // Row 2 holds record 1, the one on object 1.
  ASSERT_TRUE(DeleteGridRecord(m, g, 2));   // the last data row
  EXPECT_EQ(ObjectsOf(m.PlanMashicons), (std::vector<int32_t>{0}));

  m.PlanWorkMode = 2;
  FixAllRec a, b;
  a.FixName = "AW1";
  b.FixName = "SD1";
  m.Cur().FixAll = {a, b};
  m.Floor(3).FixAll = {a};
  // Rebuilt after the mode changes, since the rows of the old grid map to thickenings.
  g = ShowSlitOpeningGrid(m, 1, false);
  // Row 1 is AW1 of the current floor; floor 3's own AW1 is untouched.
  ASSERT_TRUE(DeleteGridRecord(m, g, 1));
  ASSERT_EQ(m.Cur().FixAll.size(), 1u);
  EXPECT_EQ(m.Cur().FixAll[0].FixName, "SD1");
  EXPECT_EQ(m.Floor(3).FixAll.size(), 1u);

  // The slits edited are those of the floor shown in the section, not the
  // floor of the floor box.
  m.PlanWorkMode = 3;
  m.SectionWallFloor = 3;
  m.Floor(3).Slits = {Slit(0, 1), Slit(0, 2)};
  m.Cur().Slits = {Slit(0, 1)};
  g = ShowSlitOpeningGrid(m, 1, false);
  // Row 2 is the second slit of floor 3.
  ASSERT_TRUE(DeleteGridRecord(m, g, 2));
  EXPECT_EQ(m.Floor(3).Slits.size(), 1u);
  EXPECT_EQ(m.Cur().Slits.size(), 1u);
}

TEST(DataGridKeys, SlitCellsTakeTheEdgeCodeAndTheLength) {
  PlanProject p;
  PlanModel m = Model(p);
  m.PlanWorkMode = 3;
  m.SectionWallFloor = 3;
  m.Floor(3).Slits = {Slit(0, 2)};
  const PlanDataGrid g = ShowSlitOpeningGrid(m, 1, false);
  CpxSlit& s = m.Floor(3).Slits[0];
  const struct {
    const char* typed;
    SlitCellEntry result;
    const char* cell;
    int32_t code;
  } codes[] = {{"8", SlitCellEntry::Restored, "2", 2},
               {"-1", SlitCellEntry::Restored, "2", 2},
               {"4", SlitCellEntry::Stored, "4", 4},
               {"0", SlitCellEntry::Stored, "0", 0},
               {"7", SlitCellEntry::Stored, "7", 7}};
  for (const auto& c : codes) {
    std::string text = c.typed;
    EXPECT_EQ(EnterSlitCell(m, g, 1, 3, text), c.result) << c.typed;
    EXPECT_EQ(text, c.cell) << c.typed;
    EXPECT_EQ(s.Kind, c.code) << c.typed;
  }
  test::ScriptedUserIO io;
  std::string text = "左";
  // A non-number shows one message and keeps code 7.
  EXPECT_EQ(EnterSlitCell(m, g, 1, 3, text), SlitCellEntry::NotNumber);
  EXPECT_EQ(s.Kind, 7);
  EXPECT_EQ(io.shown.size(), 1u);

  text = "1.23456789";
  // Column 4 holds the length text, kept to its first six characters: 1.23456789 becomes 1.2345.
  EXPECT_EQ(EnterSlitCell(m, g, 1, 4, text), SlitCellEntry::Stored);
  EXPECT_EQ(s.LengthText, "1.2345");
  EXPECT_EQ(EnterSlitCell(m, g, 2, 4, text), SlitCellEntry::None);  // a blank row
  m.PlanWorkMode = 2;
  // Outside mode 3 the slit cells take nothing.
  EXPECT_EQ(EnterSlitCell(m, g, 1, 4, text), SlitCellEntry::None);
}

TEST(DataGridHover, ThickeningLinesReadTheRecordWithoutChangingIt) {
  PutBuiltInRangeMax(G().RangeMaxData);
  PlanProject p;
  PlanModel m = Model(p);
  m.PlanWorkMode = 1;
  MashiconRec r = Thickening(0);
  r.CalcConcrete = r.CalcFormwork = 1;
  r.ConcreteKind = -1;
  r.FormworkKind = 2;
  r.KataStandard = 1;
  r.HoopSlot.Kind1 = -1;
  r.HoopFormula = "W+2*a";
  r.HaraSlot = {2, 0, 2, 0, 0, 1, 0};
  r.HaraFormula = "L";
  // r is record 1, so it shows on row 2, under the header and the row of record 0.
  m.PlanMashicons = {Thickening(1), r};
  const PlanDataGrid g = ShowSlitOpeningGrid(m, 1, false);
  // The last list names the formwork kinds by index, so kind 2 reads 打放し; with no concrete names
  // given, kind -1 still reads リスト通り.
  const std::vector<std::string> lines = ThickeningRowLines(m, g, 2, false, {}, {"リスト通り", "化粧", "打放し"});
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], " No2[仕様]  計算対象/コンクリ/型枠");
  EXPECT_EQ(lines[1], " コンクリ種類=リスト通り     型枠種類=打放し");
  // KataStandard 1 reads as 肩筋 of the general specification, hoop kind -1 as same as the stirrup
  // with its formula, and HaraSlot as D13 本2 with its formula L.
  EXPECT_EQ(lines[2], " *肩筋(一般仕様書)*副帯STPと同径同ﾋﾟｯﾁ(W+2*a)*腹筋D13本2(L)");
  EXPECT_EQ(lines[4], "###  仕様変更ボタンをクリックすると仕様変更を行えます。###");
  // The record keeps its kind never chosen.
  EXPECT_EQ(m.PlanMashicons[1].ConcreteKind, -1);
  // In change mode the last line tells how to finish instead.
  EXPECT_EQ(ThickeningRowLines(m, g, 2, true, {}, {}).back(), "***  変更が終わったら、変更決定ボタンをクリック ***");
  // Row 3 is blank and gives no lines.
  EXPECT_TRUE(ThickeningRowLines(m, g, 3, false, {}, {}).empty());
}

TEST(DataGridHover, ASlitRowMarksItsWallOnTheSectionsFloor) {
  PlanProject p;
  PlanModel m = Model(p);
  m.PlanWorkMode = 3;
  m.SectionWallFloor = 3;
  auto& o = m.Floor(3).PlanObjects;
  o = {test::Object(5, "W1", 0, 0), test::Object(5, "W2", 0, 0), test::Object(2, "G1", 0, 0)};
  o[0].Spare48 = 255;
  o[2].Spare48 = 255;  // not a wall: left alone
  m.Floor(3).Slits = {Slit(1, 0)};
  const PlanDataGrid g = ShowSlitOpeningGrid(m, 1, false);
  // Row 1's slit is on object 1, W2, which ends marked 255 while the other wall is cleared to 0
  // and the girder keeps its 255.
  ASSERT_TRUE(MarkSlitRowWall(m, g, 1));
  EXPECT_EQ(o[0].Spare48, 0);
  EXPECT_EQ(o[1].Spare48, 255);
  EXPECT_EQ(o[2].Spare48, 255);
  // Row 2 is blank.
  EXPECT_FALSE(MarkSlitRowWall(m, g, 2));
}

TEST(DataGridErase, OnlyTheSelectedMembersRecordsGo) {
  PlanProject p;
  PlanModel m = Model(p);
  m.SelectedMember = 1;
  m.PlanWorkMode = 1;
  m.PlanMashicons = {Thickening(1), Thickening(0), Thickening(1), Thickening(1), Thickening(2)};
  EXPECT_EQ(EraseMemberQuestion(1), "選択されている梁の打増しのﾃﾞｰﾀを抹消してよろしいですか？");
  // The three records on the selected object 1 go, leaving those on objects 0 and 2 in order.
  EXPECT_EQ(EraseMemberRecords(m), 3);
  EXPECT_EQ(ObjectsOf(m.PlanMashicons), (std::vector<int32_t>{0, 2}));
  m.PlanWorkMode = 2;
  FixAllRec a;
  // In the opening mode the link decides: FixLink 1 is the selected member.
  a.FixLink = 1;
  FixAllRec b;
  b.FixLink = 4;
  m.Cur().FixAll = {a, b, a};
  m.Floor(3).FixAll = {a};
  EXPECT_EQ(EraseMemberQuestion(2), "選択されている壁の開口のﾃﾞｰﾀを抹消してよろしいですか？");
  // Two of the current floor's three openings go; floor 3 is not touched.
  EXPECT_EQ(EraseMemberRecords(m), 2);
  EXPECT_EQ(m.Cur().FixAll.size(), 1u);
  EXPECT_EQ(m.Floor(3).FixAll.size(), 1u);
  m.PlanWorkMode = 3;
  m.Floor(3).Slits = {Slit(1, 0), Slit(2, 0)};
  m.Cur().Slits = {Slit(1, 0)};
  m.SectionWallFloor = 0;  // no section shown: nothing
  EXPECT_EQ(EraseMemberRecords(m), 0);
  m.SectionWallFloor = 3;
  EXPECT_EQ(EraseMemberQuestion(3), "選択されている壁の構造スリットのﾃﾞｰﾀを抹消してよろしいですか？");
  // Only floor 3's slit on object 1 goes; the current floor's slit is kept, since slits are edited
  // on the section's floor.
  EXPECT_EQ(EraseMemberRecords(m), 1);
  EXPECT_EQ(m.Floor(3).Slits.size(), 1u);
  EXPECT_EQ(m.Cur().Slits.size(), 1u);
}

TEST(FreeOpening, TypedSizesMakeAFittingOfTheList) {
  PlanProject p;
  PlanModel m = Model(p);
  m.PlanFittings.resize(2);
  std::string entry;
  int32_t fitting = -1;
  // Without a star the entry is refused before any size is read.
  EXPECT_EQ(EnterFreeOpeningSize(m, "0.9", entry, fitting), FreeOpeningEntry::NoStar);
  // A star with one side empty is incomplete.
  EXPECT_EQ(EnterFreeOpeningSize(m, "0.9*", entry, fitting), FreeOpeningEntry::Incomplete);
  EXPECT_EQ(EnterFreeOpeningSize(m, "*2.1", entry, fitting), FreeOpeningEntry::Incomplete);
  {
    test::ScriptedUserIO io;
    // 2.l has a letter l: one message is shown and no fitting is made.
    EXPECT_EQ(EnterFreeOpeningSize(m, "0.9*2.l", entry, fitting), FreeOpeningEntry::NotNumber);
    EXPECT_EQ(io.shown.size(), 1u);
  }
  EXPECT_EQ(m.PlanFittings.size(), 2u);

  // Appended as fitting 2 and named by its index, Fx2; sizes are written with three decimals, and
  // HalfWidth is 0.9 / 2 = 0.45.
  ASSERT_EQ(EnterFreeOpeningSize(m, "0.9*2.1", entry, fitting), FreeOpeningEntry::Made);
  ASSERT_EQ(m.PlanFittings.size(), 3u);
  EXPECT_EQ(fitting, 2);
  const CpxFitting& c = m.PlanFittings[2];
  EXPECT_EQ(c.Name, "Fx2");
  EXPECT_EQ(c.RegisterName, "Fx2");
  EXPECT_EQ(c.ShapeText, "1");
  EXPECT_EQ(c.SizeText[0], "0.900");
  EXPECT_EQ(c.SizeText[1], "2.100");
  EXPECT_EQ(c.SizeText[2], "");
  EXPECT_FLOAT_EQ(c.HalfWidth, 0.45f);
  EXPECT_EQ(entry, " Fx2 (0.900x2.100) ");

  // A w side is stored as 8888 and shown as W; the next name is Fx3, again its index.
  ASSERT_EQ(EnterFreeOpeningSize(m, "w*1.2", entry, fitting), FreeOpeningEntry::Made);
  EXPECT_EQ(m.PlanFittings[3].SizeText[0], "8888");
  EXPECT_EQ(entry, " Fx3 (Wx1.200) ");
  // An H side is taken likewise, with 12.5 written as 12.500.
  ASSERT_EQ(EnterFreeOpeningSize(m, "12.5*H", entry, fitting), FreeOpeningEntry::Made);
  EXPECT_EQ(m.PlanFittings[4].SizeText[0], "12.500");
  EXPECT_EQ(entry, " Fx4 (12.500xH) ");
}

// An opening record named after its fitting.
FixAllRec Opening(const std::string& name) {
  FixAllRec r;
  r.FixName = name;
  return r;
}

// Floors 1..3, the register holding AW1; floor 1 and 3 have reserves.
struct Reserves {
  PlanProject p;
  PlanModel m;
  Reserves() {
    // The register lists AW1 as 1.8 wide with no height; floor 1 reserves one AW1 and floor 3 two,
    // floor 2 has no reserve, and the thickening file of floor 7 lies outside the project's three
    // floors.
    p.Write("Tateg.vrb", std::vector<TategLegacyRec>{test::Fitting("AW1", "1", "1.8", "")});
    p.Write(ReserveOpeningsFileName(1), std::vector<FixAllRec>{Opening("AW1")});
    p.Write(ReserveOpeningsFileName(3), std::vector<FixAllRec>{Opening("AW1"), Opening("AW1")});
    p.Write(MashiconFileName(7), std::vector<MashiconRec>{Thickening(0)});
    m = Model(p);
    // In memory every floor holds three Fx9 openings and one slit, and Fx9 is the only fitting.
    for (int32_t f = 1; f <= 3; ++f) {
      m.Floor(f).FixAll = {Opening("Fx9"), Opening("Fx9"), Opening("Fx9")};
      m.Floor(f).Slits = {Slit(0, 0)};
    }
    CpxFitting own;
    own.Name = own.RegisterName = "Fx9";
    m.PlanFittings = {own};
    m.PlanMashicons = {Thickening(0)};
  }
  // Opening counts of floors 1 to 3.
  std::vector<size_t> Counts() const {
    return {m.Floor(1).FixAll.size(), m.Floor(2).FixAll.size(), m.Floor(3).FixAll.size()};
  }
};

TEST(EraseData, TheFloorEraseEmptiesTheModesListOfTheCurrentFloor) {
  Reserves r;
  PlanModel& m = r.m;
  G().FloorNameTable[2] = "1F";
  m.PlanWorkMode = 3;
  m.SectionWallFloor = 3;
  EXPECT_EQ(FloorEraseQuestion(m, "1F"), "1Fの構造スリットのﾃﾞｰﾀを全部抹消してよろしいですか？");
  // In the slit mode the floor erase empties the current floor's slits, while floor 3, the
  // section's floor, keeps its own.
  EraseFloorData(m);
  EXPECT_TRUE(m.Cur().Slits.empty());
  EXPECT_EQ(m.Floor(3).Slits.size(), 1u);
  m.PlanWorkMode = 2;
  // In the opening mode only floor 2's openings go.
  EraseFloorData(m);
  EXPECT_EQ(r.Counts(), (std::vector<size_t>{3, 0, 3}));
  m.PlanWorkMode = 1;
  EXPECT_EQ(FloorEraseQuestion(m, "1F"), "1Fの梁打増しのﾃﾞｰﾀを全部抹消してよろしいですか？");
  EraseFloorData(m);
  EXPECT_TRUE(m.PlanMashicons.empty());
  m.PlanWorkMode = 0;
  m.Floor(3).Slits.push_back(Slit(0, 0));
  // Mode 0 erases nothing.
  EraseFloorData(m);
  EXPECT_EQ(m.Floor(3).Slits.size(), 2u);
}

TEST(EraseData, EveryFloorIsResetToItsReserve) {
  Reserves r;
  PlanModel& m = r.m;
  EraseAllMemberData(m);
  for (int32_t f = 1; f <= 3; ++f) {
    // Each floor's thickening and slit files become a count of 0 alone.
    EXPECT_EQ(r.p.Bytes(MashiconFileName(f)), std::string(4, '\0')) << f;
    EXPECT_TRUE(m.Floor(f).Slits.empty());
    EXPECT_EQ(r.p.Bytes(CpxSlitFileName(f)), std::string(4, '\0')) << f;
  }
  // No file is made for a floor beyond the three.
  EXPECT_FALSE(r.p.Has(MashiconFileName(4)));
  // Floor 7's file keeps its one record.
  EXPECT_EQ(r.p.Bytes(MashiconFileName(7)).size(), 4u + MashiconRec::kSize);  // no floor of the project
  EXPECT_TRUE(m.PlanMashicons.empty());
  // Openings come back from the reserves: one, none and two.
  EXPECT_EQ(r.Counts(), (std::vector<size_t>{1, 0, 2}));
  ASSERT_EQ(m.PlanFittings.size(), 1u);  // the register's alone
  EXPECT_EQ(m.PlanFittings[0].Name, "AW1");
  // With no height in the register, the half height follows the width: 1.8 / 2 = 0.9.
  EXPECT_FLOAT_EQ(m.PlanFittings[0].HalfHeight, 0.9f);  // no height: as the width
  EXPECT_EQ(r.p.Bytes(FixAllFileName(2)), std::string(4, '\0'));
  // Floor 3's file holds its two reserve openings after the count.
  EXPECT_EQ(r.p.Bytes(FixAllFileName(3)).size(), 4u + 2 * FixAllRec::kSize);
}

TEST(EraseData, WithoutReservesEveryFloorEndsWithoutOpenings) {
  PlanProject p;
  // Two floors, floor 2 current, and no reserve files.
  PlanModel m = Model(p, 2, 2);
  m.Floor(1).FixAll = {Opening("AW1")};
  m.Floor(2).FixAll = {Opening("AW1")};
  EraseAllMemberData(m);
  EXPECT_EQ(p.Bytes(FixAllFileName(1)), std::string(4, '\0'));
  EXPECT_EQ(p.Bytes(FixAllFileName(2)), std::string(4, '\0'));
  EXPECT_EQ(p.Bytes(MashiconFileName(1)), std::string(4, '\0'));
  // Floor 3 is outside the two floors, so no file is made for it.
  EXPECT_FALSE(p.Has(MashiconFileName(3)));
}

// One room using openings 1 and 2 of a floor: on the current floor in
// memory, on another floor in its files.
void RoomWithOpenings(PlanProject& p, PlanModel& m, int32_t floor) {
  std::vector<CpxRoom> rooms(1);
  // The room's opening range 0..2 covers both entries of the used list.
  rooms[0].Openings = {0, 2};
  std::vector<CpxRoomOpening> used(2);
  // The entries name openings 1 and 2 of the floor.
  used[0].Opening = 1, used[1].Opening = 2;
  // The current floor's room lists live in the model; another floor's are written to its FiniForm
  // files.
  if (floor == m.CurFloor) {
    WriteRoomList(m.Cur(), kFiniRooms, rooms);
    WriteRoomList(m.Cur(), kFiniRoomOpenings, used);
    return;
  }
  p.Write("FiniFormRI" + std::to_string(floor) + ".vrb", rooms);
  p.Write("FiniFormFx" + std::to_string(floor) + ".vrb", used);
}

// Openings removed by the grid's Shift+Delete, 階ﾃﾞｰﾀ抹消 and 壁開口更新 leave
// the rooms that use them.
TEST(EraseData, RemovedOpeningsLeaveTheirRooms) {
  Reserves r;
  PlanModel& m = r.m;
  // Rooms on floor 2, in memory, and on floor 3, in files.
  RoomWithOpenings(r.p, m, 2);
  RoomWithOpenings(r.p, m, 3);
  m.PlanWorkMode = 2;
  const PlanDataGrid g = ShowSlitOpeningGrid(m, 1, false);
  // Row 2 is record 1, the second opening; its entry leaves the room, the entry of opening 2 is
  // renumbered 1, and the room's range end moves to 1.
  ASSERT_TRUE(DeleteGridRecord(m, g, 2));  // opening 1
  auto left = ReadRoomList<CpxRoomOpening>(m.Cur(), kFiniRoomOpenings);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Opening, 1);  // opening 2 moved down
  EXPECT_EQ(ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms)[0].Openings.End, 1);
  // The floor erase removes all openings, so the room's list empties.
  EraseFloorData(m);
  EXPECT_TRUE(ReadRoomList<CpxRoomOpening>(m.Cur(), kFiniRoomOpenings).empty());
  // 全階 壁開口更新: floor 3 takes its reserve, its rooms let go in the files.
  r.p.io.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
  RefreshWallOpenings(m, true);
  // Floor 3's used list is written back as a count of zero.
  EXPECT_EQ(r.p.Bytes("FiniFormFx3.vrb"), std::string(4, '\0'));
  const std::string rooms = r.p.Bytes("FiniFormRI3.vrb");
  // The room itself stays, one record after the count, with the values checked below cleared.
  ASSERT_EQ(rooms.size(), 4u + CpxRoom::kSize);
  EXPECT_EQ(test::I32(rooms, 4 + 164), 0);
  EXPECT_EQ(test::I32(rooms, 4 + 168), 0);
}

// An opening whose fitting is not listed, erased as the plan is read,
// leaves the rooms of the current floor and of the others alike.
TEST(EraseData, OpeningsErasedAtLoadLeaveTheirRooms) {
  PlanProject p;
  p.Write("Tateg.vrb", std::vector<TategLegacyRec>{test::Fitting("AW1", "1", "1.8", "")});
  std::vector<CpxRoom> rooms(1);
  rooms[0].Openings = {0, 2};
  std::vector<CpxRoomOpening> used(2);
  used[0].Opening = 1, used[1].Opening = 2;
  // Floors 2 and 3 each hold XD9 between two AW1, and a room that uses openings 1 and 2.
  for (int32_t f : {2, 3}) {
    p.Write(FixAllFileName(f), std::vector<FixAllRec>{Opening("AW1"), Opening("XD9"), Opening("AW1")});
    p.Write("FiniFormRI" + std::to_string(f) + ".vrb", rooms);
    p.Write("FiniFormFx" + std::to_string(f) + ".vrb", used);
  }
  // Two questions are shown, and the Yes answers let the unlisted XD9 openings be erased.
  p.io.answers = {Answer::Yes, Answer::Yes};
  PlanModel m;
  ShowPlan(m, p.work, 3);
  // Entry 3 leaves floor 2 current.
  ASSERT_EQ(m.CurFloor, 2);
  ASSERT_EQ(p.io.shown.size(), 2u);
  EXPECT_EQ(m.Floor(2).FixAll.size(), 2u);
  const auto left = ReadRoomList<CpxRoomOpening>(m.Cur(), kFiniRoomOpenings);
  ASSERT_EQ(left.size(), 1u);
  // The entry of XD9, opening 1, is dropped, and the last AW1 is renumbered from 2 to 1.
  EXPECT_EQ(left[0].Opening, 1);  // the last AW1, moved down
  EXPECT_EQ(ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms)[0].Openings.End, 1);
  // Floor 3's rooms let go in their files.
  const std::string fx = p.Bytes("FiniFormFx3.vrb");
  ASSERT_EQ(fx.size(), 4u + CpxRoomOpening::kSize);
  // The file holds a count of 1, followed by the one remaining entry.
  EXPECT_EQ(test::I32(fx, 0), 1);
  EXPECT_EQ(test::I32(fx, 4 + 12), 1);
}

TEST(RefreshOpenings, AFloorWithoutReserveKeepsItsOpenings) {
  {
    Reserves r;
    // Fx9 is no longer a fitting: its openings are questioned; No keeps them.
    r.p.io.answers = {Answer::No};
    RefreshWallOpenings(r.m, true);
    // Floors 1 and 3 take their reserves; floor 2 has none and keeps its three openings.
    EXPECT_EQ(r.Counts(), (std::vector<size_t>{1, 3, 2}));
    EXPECT_EQ(r.p.io.shown.size(), 1u);
    EXPECT_FALSE(r.p.Has(FixAllFileName(1)));  // nothing written
    // The refresh leaves slits and thickenings untouched.
    EXPECT_EQ(r.m.Floor(2).Slits.size(), 1u);
    EXPECT_EQ(r.m.PlanMashicons.size(), 1u);
  }
  {
    Reserves r;
    r.m.CurFloor = 2;
    // Refreshing only floor 2, which has no reserve, changes nothing.
    RefreshWallOpenings(r.m, false);
    EXPECT_EQ(r.Counts(), (std::vector<size_t>{3, 3, 3}));
    r.m.CurFloor = 3;
    // Now floor 3 alone takes its two reserve openings.
    RefreshWallOpenings(r.m, false);
    EXPECT_EQ(r.Counts(), (std::vector<size_t>{3, 3, 2}));
    // The register is not read again: the reserve's AW1 is questioned and
    // kept with a placeholder fitting.
    EXPECT_EQ(r.p.io.shown.size(), 1u);
    EXPECT_EQ(r.m.PlanFittings.size(), 2u);
  }
  EXPECT_EQ(RefreshOpeningsQuestion(true),
            "全階の壁開口部を伏図の最新のデータと置き換えます。\r\n\r\n複合部材で入力された開口部は抹消されます。\r\n\r\n"
            "実行してよろしいですか？");
  // substr counts bytes: nine bytes are the three characters of この階 in UTF-8.
  EXPECT_EQ(RefreshOpeningsQuestion(false).substr(0, 9), "この階");
}

TEST(RefreshOpenings, TheReserveIsACopyOfEachFloorsPlacedOpenings) {
  PlanProject p;
  PlanModel m = Model(p, 3, 2);
  p.Write(FixAllFileName(1), std::vector<FixAllRec>{Opening("AW1")});
  p.Write(FixAllFileName(2), std::vector<FixAllRec>{Opening("AW1"), Opening("SD1")});
  p.Write(ReserveOpeningsFileName(3), std::vector<FixAllRec>{Opening("old")});
  // Each floor's reserve is written as a byte-for-byte copy of its FixAll file.
  ReserveFramingOpenings(m);
  EXPECT_EQ(p.Bytes(ReserveOpeningsFileName(1)), p.Bytes(FixAllFileName(1)));
  EXPECT_EQ(p.Bytes(ReserveOpeningsFileName(2)), p.Bytes(FixAllFileName(2)));
  // Floor 3 has no FixAll file, so its old reserve is gone rather than kept.
  EXPECT_FALSE(p.Has(ReserveOpeningsFileName(3)));
}

}  // namespace
}  // namespace vorb
