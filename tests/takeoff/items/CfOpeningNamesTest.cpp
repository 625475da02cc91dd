// The opening list's entries, the position a chosen name asks for, the
// proposed and the new opening types, and the texts read back from placed
// openings and list rows.
#include <gtest/gtest.h>

#include "support/ScriptedUserIO.h"
#include "takeoff/data/CfSchedule.h"
#include "takeoff/items/CfOpeningNames.h"

namespace vorb::test {
namespace {

// Builds an opening type record. The kind is the i32 at 4, the name is 15 wide at 120, the shape
// is 2 wide at 136, and the width and height are 6 wide at 139 and 146.
CfOpeningTypeRec Type(const std::string& name, const std::string& shape, const std::string& w, const std::string& h,
                      int32_t kind = 0) {
  CfOpeningTypeRec t;
  t.SetI32(4, kind);
  t.SetStr(120, 15, name);
  t.SetStr(136, 2, shape);
  t.SetStr(139, 6, w);
  t.SetStr(146, 6, h);
  return t;
}

// An entry has the form name[WxH]. A width of 9999 shows as W and a height of -9000 as H. Spaces
// around a size are trimmed. A circle shows R= with its width plus 円. Shape "02" and "14" get ☆,
// an arch adds ｱｰﾁ and a triangle adds 三角.
TEST(CfOpeningNames, ListEntriesShowSizesFreeSizesAndShapeMarks) {
  ScriptedUserIO io;
  struct Case {
    CfOpeningTypeRec type;
    const char* entry;
  } cases[] = {
      {Type("AW-1", "01", "1.650", "1.100"), "AW-1[1.650x1.100]"},
      {Type("F1", "01", "9999", "2.000"), "F1[Wx2.000]"},
      {Type("F2", "01", "0.800", "-9000"), "F2[0.800xH]"},
      {Type("F3", "01", "8000", " 2.0 "), "F3[8000x2.0]"},
      {Type("M", "01", "0.600", "", kOpeningCircle), "M[R=0.600]円"},
      {Type("S", "02", "1.000", "1.000"), "S[1.000x1.000]☆"},
      {Type("A", "14", "1.000", "2.000", kOpeningArch), "A[1.000x2.000]☆ｱｰﾁ"},
      {Type("T", "1", "1.000", "0.500", kOpeningTriangle), "T[1.000x0.500]三角"},
  };
  for (const Case& c : cases) {
    const CfOpeningList l = OpeningListEntries({c.type});
    ASSERT_EQ(l.Entries.size(), 1u) << c.entry;
    EXPECT_EQ(l.Entries[0], c.entry);
    EXPECT_FALSE(l.PositionMarks);
  }
  // None of these entries produce a message.
  EXPECT_TRUE(io.shown.empty());
}

TEST(CfOpeningNames, PositionMarksAndABadSizeEndTheList) {
  ScriptedUserIO io;
  // A '/' followed by K, k, T or t in any type's name sets PositionMarks for the whole list.
  // "AW-K900" has no '/', so it does not.
  for (const char* name : {"AW-1/K900", "SD/t", "W/k850", "D/T"}) {
    EXPECT_TRUE(OpeningListEntries({Type("X", "01", "1", "1"), Type(name, "01", "1", "1")}).PositionMarks) << name;
  }
  EXPECT_FALSE(OpeningListEntries({Type("AW-K900", "01", "1", "1")}).PositionMarks);
  // A size that is no number stops the list after the entries before it.
  const CfOpeningList l = OpeningListEntries({Type("A", "01", "1", "1"), Type("B", "01", "1.2m", "1"), Type("C", "01", "1", "1")});
  EXPECT_EQ(l.Entries, (std::vector<std::string>{"A[1x1]"}));
  EXPECT_EQ(io.LastText(), "'1.2m' は有効な浮動小数点値ではありません。");
}

// The part after '/' chooses the position. K and k give 1, with the sill being the millimetre
// digits shown as metres to three places, so k1050 gives "1.050". OPC gives 1, OPS, T and t give
// 2, and anything else gives 0.
TEST(CfOpeningNames, NameMarksSetThePositionAndSill) {
  ScriptedUserIO io;
  struct Case {
    const char* name;
    int position;
    const char* sill;
  } cases[] = {
      {"AW-1/K900", 1, "0.900"}, {"SD-2", 0, ""},     {"OPB1", 0, ""},       {"X/OPC", 1, ""},
      {"X/OPS", 2, ""},          {"X/OPM", 0, ""},    {"X/k1050", 1, "1.050"}, {"X/T", 2, ""},
      {"X/t", 2, ""},            {"OPC1/K900", 1, "0.900"},  {"X/Y", 0, ""},
  };
  for (const Case& c : cases) {
    const auto p = OpeningPositionOfName(c.name);
    ASSERT_TRUE(p.has_value()) << c.name;
    EXPECT_EQ(p->Position, c.position) << c.name;
    EXPECT_EQ(p->Sill, c.sill) << c.name;
  }
  EXPECT_TRUE(io.shown.empty());
  // A sill that is no number: the conversion's error, nothing taken.
  EXPECT_FALSE(OpeningPositionOfName("AW/Kabc").has_value());
  EXPECT_EQ(io.LastText(), "'abc' は有効な浮動小数点値ではありません。");
}

// Row 0 has shape "01", whose four-segment outline is copied into FittingShapeWork along with its
// size. The name is the row text before '['.
TEST(CfOpeningNames, ChosenOpeningTakesItsOutlineSizeAndName) {
  TComplexFormulaData d;
  for (CfOpeningTypeRec t : {Type("AW-1", "01", "1.650", "1.100"), Type("M", "02", "0.600", "0.600")}) {
    BuildFittingShape(t, d.CfFittingShapeIndex, d.CfFittingShapeSegs);
    d.CfOpeningTypes.push_back(t);
  }
  CfEditor e;
  TakeChosenOpening(d, e, 0, "AW-1/K900[1.650x1.100]");
  EXPECT_EQ(e.FittingShapeWork.size(), 4u);
  EXPECT_NEAR(e.ChosenOpeningWidth, 1.65, 1e-6);
  EXPECT_NEAR(e.ChosenOpeningHeight, 1.1, 1e-6);
  EXPECT_EQ(e.ChosenOpeningName, "AW-1/K900");
  // A shape without an outline, and a row beyond the types, give no size.
  for (int row : {1, 5}) {
    // Whether the row has shape "02" or lies beyond the types, the outline work is empty and the
    // width is zero. The name is still cut from the text.
    TakeChosenOpening(d, e, row, "M[0.600x0.600]☆");
    EXPECT_TRUE(e.FittingShapeWork.empty());
    EXPECT_EQ(e.ChosenOpeningWidth, 0.0f);
    EXPECT_EQ(e.ChosenOpeningName, "M");
  }
}

TEST(CfOpeningNames, ProposedNames) {
  // With no types the proposal is "OP" for the flag true and "Fix1" otherwise.
  EXPECT_EQ(SuggestNewOpeningName({}, true), "OP");
  EXPECT_EQ(SuggestNewOpeningName({}, false), "Fix1");
  const std::vector<CfOpeningTypeRec> types{Type("Fix3", "01", "1", "1"), Type("Fix12/K900", "01", "1", "1"),
                                            Type("Fixed", "01", "1", "1"), Type("AFix40", "01", "1", "1")};
  // Only names starting with "Fix" followed by digits count, and a "/…" suffix is ignored. Fix3
  // and Fix12 give a maximum of 12, so the result is "Fix13". "Fixed" and "AFix40" are skipped.
  EXPECT_EQ(SuggestNewOpeningName(types, false), "Fix13");
  EXPECT_EQ(SuggestNewOpeningName(types, true), "OP");
}

// The size is W*H in metres. For an OPC name the first number becomes the K sill, so "0.9*1.2"
// gives the name "OPC1/K900", a width of 0.000 and a height of 1.200. OPB accepts a single height.
// A name is cut to 15 characters.
TEST(CfOpeningNames, NewOpeningTypesFromTheTypedSize) {
  ScriptedUserIO io;
  struct Case {
    const char* name;
    const char* size;
    const char* madeName;
    const char* w;
    const char* h;
  } cases[] = {
      {"OPC1", "0.9*1.2", "OPC1/K900", "0.000", "1.200"},
      {"OPB2", "2.4", "OPB2", "0.000", "2.400"},
      {"Fix1", "1.25*2.5", "Fix1", "1.250", "2.500"},
      {"LongNameOfAnOpening", "1*2", "LongNameOfAnOpe", "1.000", "2.000"},
  };
  for (const Case& c : cases) {
    TComplexFormulaData d;
    ASSERT_TRUE(CreateNewOpening(d, c.name, c.size)) << c.name;
    ASSERT_EQ(d.CfOpeningTypes.size(), 1u);
    const CfOpeningTypeRec& t = d.CfOpeningTypes[0];
    EXPECT_EQ(t.Name(), c.madeName);
    EXPECT_EQ(t.Str(8, 15), c.madeName);
    EXPECT_EQ(t.I32(0), 0);
    EXPECT_EQ(t.I32(4), 0);
    EXPECT_EQ(t.I32(24), 4);
    EXPECT_EQ(t.Shape(), "01");
    EXPECT_EQ(t.SizeText(0), c.w);
    EXPECT_EQ(t.SizeText(1), c.h);
    EXPECT_FLOAT_EQ(t.HalfA() * 2, std::stof(c.w));
    EXPECT_FLOAT_EQ(t.HalfB() * 2, std::stof(c.h));
    ASSERT_EQ(d.CfTateguList.size(), 1u);
    EXPECT_EQ(d.CfTateguList[0].Name, c.madeName);
    EXPECT_EQ(d.CfTateguList[0].Shape, "01");
    EXPECT_EQ(d.CfTateguList[0].Size[0], c.w);
    EXPECT_EQ(d.CfTateguList[0].Size[1], c.h);
    EXPECT_TRUE(d.CfTateguList[0].Size[2].empty());
    // The outline: the plain rectangle of the size.
    ASSERT_EQ(d.CfFittingShapeIndex.size(), 1u);
    EXPECT_EQ(d.CfFittingShapeIndex[0].I32(4) - d.CfFittingShapeIndex[0].I32(0), 4);
    // The new type also appears in the list exactly as the entry format predicts.
    EXPECT_EQ(OpeningListEntries(d.CfOpeningTypes).Entries[0], std::string(c.madeName) + "[" + c.w + "x" + c.h + "]");
  }
  EXPECT_TRUE(io.shown.empty());
}

TEST(CfOpeningNames, NewOpeningRefusals) {
  ScriptedUserIO io;
  TComplexFormulaData d;
  // A Fix name given one number is refused with the W*H format notice.
  EXPECT_FALSE(CreateNewOpening(d, "Fix1", "1.2"));
  EXPECT_EQ(io.LastText(),
            "新規建具は 【Fix1】という名称で作成されます。\r\n"
            "建具サイズは必ず【建具横(W)*建具縦(H)】を、単位m(ﾒｰﾄﾙ)で入力【例：1.25*2.5】します。");
  EXPECT_FALSE(CreateNewOpening(d, "OPC1", "0.9"));
  EXPECT_EQ(io.LastText(), NewOpeningSizeNotice("OPC1"));
  // Each malformed size is refused with exactly one message.
  for (const char* size : {"a*2", "1*", "1*2*3"}) {
    io.Clear();
    EXPECT_FALSE(CreateNewOpening(d, "Fix1", size)) << size;
    EXPECT_EQ(io.shown.size(), 1u) << size;
  }
  EXPECT_FALSE(CreateNewOpening(d, "OPC1", "x*1.2"));
  // No refusal leaves any record behind in the three lists.
  EXPECT_TRUE(d.CfOpeningTypes.empty());
  EXPECT_TRUE(d.CfTateguList.empty());
  EXPECT_TRUE(d.CfFittingShapeIndex.empty());
}

TEST(CfOpeningNames, PlacementLabelAndRowWidth) {
  // The label reads x1\y1_x2\y2:name[size. The coordinates are millimetres read as metres, and the
  // text is cut down to the name.
  std::string text = "1000.5\\-200_2500\\-200:AW-1[1.650*1.100";
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_TRUE(SplitOpeningPlacementLabel(text, x1, y1, x2, y2));
  EXPECT_EQ(text, "AW-1");
  EXPECT_FLOAT_EQ(x1, 1.0005f);
  EXPECT_FLOAT_EQ(y1, -0.2f);
  EXPECT_FLOAT_EQ(x2, 2.5f);
  EXPECT_FLOAT_EQ(y2, -0.2f);
  // A label without the coordinate prefix, without all four numbers, or with a non-number is
  // refused, and the text is left as it was.
  for (const char* bad : {"AW-1[1*1", "1\\2:AW", "a\\0_1\\1:AW[1*1"}) {
    std::string t = bad;
    EXPECT_FALSE(SplitOpeningPlacementLabel(t, x1, y1, x2, y2)) << bad;
    EXPECT_EQ(t, bad);
  }
  struct Case {
    const char* row;
    float width;  // −1: none
  } rows[] = {
      {"AW-1[1.650x1.100]", 1.65f}, {"Fix1/K900[0.800x2.000]☆", 0.8f}, {"M[R=0.600]円", -1},
      {"F1[Wx2.000]", -1},          {"NoSize", -1},                     {"B[1.0]", -1},
  };
  // The width is the number between '[' and 'x'. An R= form, a free W, a missing bracket or a
  // missing 'x' give no width.
  for (const Case& c : rows) {
    const auto w = OpeningRowWidth(c.row);
    EXPECT_EQ(w.has_value(), c.width >= 0) << c.row;
    if (w) {
      EXPECT_FLOAT_EQ(*w, c.width) << c.row;
    }
  }
}

}  // namespace
}  // namespace vorb::test
