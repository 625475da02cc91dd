// The room editor's item lists: wall kinds, column and beam sizes with
// their duplicates hidden, sizes typed in, and the item switch.
#include <gtest/gtest.h>

#include "plan/rooms/PlanRoomItems.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;

// Builds a member type from a kind, a basis stored in WallType, a name and the first two sizes;
// the third size is always 0.
SteelMemberRec Type(int32_t kind, int32_t basis, const char* name, float a, float b) {
  SteelMemberRec r;
  r.Kind = kind;
  r.WallType = basis;
  r.Name = name;
  r.Size = {a, b, 0};
  return r;
}

// A three-floor model with floor 2 current, the floor every list below reads.
PlanModel Model() {
  PlanModel m;
  ResetPlanModel(m, {}, 3);
  m.CurFloor = 2;
  return m;
}

// With no types the list holds only its fixed first entry; the two kind-5 records follow in stored
// order and the kind-1 record is left out, with the basis-1 one starred and each thickness shown
// in millimetres (0.065 gives 65, 0.15 gives 150).
TEST(PlanRoomItemsTest, WallKindsListed) {
  PlanModel m = Model();
  EXPECT_EQ(WallKindList(m.Cur()), std::vector<std::string>{"仮想線[0*S>S]"});
  m.Cur().MemberTypes = {Type(5, 1, "LGS65", 0.065f, 4), Type(5, 0, "RC150", 0.15f, 0), Type(1, 0, "C1", 0.5f, 0.5f)};
  EXPECT_EQ(WallKindList(m.Cur()), (std::vector<std::string>{"仮想線[0*S>S]", "*LGS65[65*F>C]", "RC150[150*S>S]"}));
}

TEST(PlanRoomItemsTest, SizesTypedOnEveryFloorAndDuplicatesHidden) {
  ScriptedUserIO io;
  PlanModel m = Model();
  RoomModeState st;
  // "500*600" as kind 1 adds a record named "C" to every floor from 2 to FloorCount and none to
  // floor 1; the list then reads the fixed entry plus St_C[500x600].
  ASSERT_TRUE(AddMemberSize(m, st, "500*600", 1));
  for (int32_t f = 2; f <= m.FloorCount; ++f) {
    ASSERT_EQ(m.Floor(f).MemberTypes.size(), 1u) << f;
    EXPECT_EQ(m.Floor(f).MemberTypes[0].Name, "C");
  }
  EXPECT_TRUE(m.Floor(1).MemberTypes.empty());
  EXPECT_EQ(ColumnSizeList(m.Cur()), (std::vector<std::string>{"Fn_C[柱面線]", "St_C[500x600]"}));
  // The same size again still adds a record, but it is marked Hidden -1, so the list stays at two
  // entries.
  ASSERT_TRUE(AddMemberSize(m, st, "500*600", 1));
  EXPECT_EQ(ColumnSizeList(m.Cur()).size(), 2u);
  EXPECT_EQ(m.Cur().MemberTypes[1].Hidden, -1);
  // A beam of a column's size and basis is hidden; design-based ones show.
  ASSERT_TRUE(AddMemberSize(m, st, "500*600", 2));
  // With Basis 1 the next beam is design-based and is listed with the Fn_ prefix, while the
  // basis-0 beam matching the column stays out of the list.
  st.Basis = 1;
  ASSERT_TRUE(AddMemberSize(m, st, "450*1200", 2));
  EXPECT_EQ(BeamSizeList(m.Cur()), std::vector<std::string>{"Fn_B[450x1200]"});
  // Not two numbers: the conversion error, nothing added.
  const size_t before = m.Cur().MemberTypes.size();
  // Each text lacks one of the two numbers around '*'; the message is matched by substring only,
  // and the record count is compared after all three.
  for (const char* bad : {"500", "a*600", "500*"}) {
    EXPECT_FALSE(AddMemberSize(m, st, bad, 1)) << bad;
    EXPECT_NE(io.LastText().find("有効な浮動小数点値ではありません"), std::string::npos) << bad;
  }
  EXPECT_EQ(m.Cur().MemberTypes.size(), before);
}

// With no edit room, item 1 is refused with the outline message and ItemKind keeps 0, while item 0
// is still accepted and leaves sub mode 1.
TEST(PlanRoomItemsTest, ItemSwitchNeedsAClosedRoom) {
  ScriptedUserIO io;
  PlanModel m = Model();
  RoomModeState st;
  m.PlanFiniSubMode = 1;
  EXPECT_FALSE(SwitchRoomItem(m, st, 1));
  EXPECT_EQ(io.LastText(), kRoomOutlineFirstMessage);
  EXPECT_EQ(st.ItemKind, 0);
  EXPECT_TRUE(SwitchRoomItem(m, st, 0));
  EXPECT_EQ(m.PlanFiniSubMode, 1) << "the outline input goes on";
  // One edit room is enough for the switch; the table pairs each item with the sub mode it sets,
  // and only item 3 shows a message.
  m.Cur().RoomEdit.EditRoom.resize(1);
  io.Clear();
  struct Case {
    int32_t item, sub;
    const char* message;
  } cases[] = {{1, 2, nullptr}, {2, 4, nullptr}, {3, 5, kRoomNameForBeamsMessage}, {4, 2, nullptr}, {5, 9, nullptr}};
  for (const Case& c : cases) {
    io.Clear();
    EXPECT_TRUE(SwitchRoomItem(m, st, c.item));
    EXPECT_EQ(m.PlanFiniSubMode, c.sub) << c.item;
    EXPECT_EQ(io.LastText(), c.message ? c.message : "") << c.item;
  }
}

TEST(PlanRoomItemsTest, FittingsListedForOpenings) {
  ScriptedUserIO io;
  PlanModel m = Model();
  auto fitting = [](const char* name, int32_t shape, const char* shapeText, const char* w, const char* h) {
    CpxFitting f;
    f.Name = name;
    f.Shape = shape;
    f.ShapeText = shapeText;
    f.SizeText[0] = w;
    f.SizeText[1] = h;
    return f;
  };
  // The test expects shape 1 to show width x height with spaces trimmed and a height text "8888"
  // shown as H, shape 15 to show R= with the 円 suffix, shape 14 with a width "9000" shown as W,
  // and shape 16 with the 三角 suffix.
  m.PlanFittings = {fitting("D1", 1, "1", "0.900", "8888"), fitting("W1", 1, "1", " 1.800", "1.200 "),
                    fitting("M1", 15, "1", "0.600", ""), fitting("A1", 14, "14", "9000", "2.000"),
                    fitting("T1", 16, "16", "1.000", "0.500")};
  EXPECT_EQ(RoomItemList(m, 4), (std::vector<std::string>{"D1[0.900xH]", "W1[1.800x1.200]", "M1[R=0.600]円",
                                                          "A1[Wx2.000]☆ｱｰﾁ", "T1[1.000x0.500]☆三角"}));
  EXPECT_TRUE(io.shown.empty());
  // A size that is not a number ends the list with the conversion's error.
  m.PlanFittings.insert(m.PlanFittings.begin() + 1, fitting("X1", 1, "1", "0.9m", "2.000"));
  EXPECT_EQ(RoomItemList(m, 4), std::vector<std::string>{"D1[0.900xH]"});
  EXPECT_NE(io.LastText().find("有効な浮動小数点値ではありません"), std::string::npos);
}

// Each case checks the split of a typed wall type into its leading letters, returned in kind, and
// its digits read as thousandths for the thickness: "65" gives 0.065, "100" gives 0.1 and "1005"
// gives 1.005.
TEST(PlanRoomItemsTest, WallTypesTypedAsKindAndThickness) {
  struct Case {
    const char* text;
    int32_t floors;  // FloorCount
    bool added;
    const char* kind;  // left in the box
    float thickness;
  } cases[] = {
      {"LGS65", 3, true, "LGS", 0.065f},
      {"100", 3, true, "", 0.1f},
      {"ALC1005", 3, true, "ALC", 1.005f},
      {"LGS65", 1, true, "LGS", 0.065f},  // a single floor entry: nothing added
      {"LGS6", 3, false, "", 0},          // the only digit is the last character
      {"LGS", 3, false, "", 0},
      {"", 3, false, "", 0},
      {"LGS6a5", 3, false, "", 0},  // letters after the first digit
      {"ＬＧＳ65", 3, true, "ＬＧＳ", 0.065f},
  };
  // Each case uses a fresh model with its own floor count, so records from one case never reach
  // the next.
  for (const Case& c : cases) {
    ScriptedUserIO io;
    PlanModel m;
    ResetPlanModel(m, {}, c.floors);
    std::string kind = "unchanged";
    EXPECT_EQ(AddSecondaryWallType(m, c.text, 1, 4, kind), c.added) << c.text;
    for (int32_t f = 1; f <= m.FloorCount; ++f) {
      const auto& types = m.Floor(f).MemberTypes;
      // Floor 1 never receives a record, and a refused text leaves every floor empty; every added
      // record has kind 5, the given basis and a second size of 4.
      if (!c.added || f == 1) {
        EXPECT_TRUE(types.empty()) << c.text << " floor " << f;
        continue;
      }
      ASSERT_EQ(types.size(), 1u) << c.text << " floor " << f;
      EXPECT_EQ(types[0].Kind, 5);
      EXPECT_EQ(types[0].WallType, 1);
      EXPECT_EQ(types[0].Name, c.text);
      EXPECT_FLOAT_EQ(types[0].Size[0], c.thickness) << c.text;
      EXPECT_FLOAT_EQ(types[0].Size[1], 4.0f);
    }
    if (c.added) {
      EXPECT_EQ(kind, c.kind) << c.text;
      EXPECT_TRUE(io.shown.empty()) << c.text;
    } else {
      EXPECT_EQ(kind, "unchanged");
      EXPECT_EQ(io.LastText(), kWallTypeHint) << c.text;
    }
  }
  // The same type twice gives two records, listed as typed.
  ScriptedUserIO io;
  PlanModel m = Model();
  std::string kind;
  ASSERT_TRUE(AddSecondaryWallType(m, "LGS65", 1, 4, kind));
  ASSERT_TRUE(AddSecondaryWallType(m, "RC150", 0, 1, kind));
  ASSERT_TRUE(AddSecondaryWallType(m, "LGS65", 1, 4, kind));
  EXPECT_EQ(WallKindList(m.Cur()), (std::vector<std::string>{"仮想線[0*S>S]", "*LGS65[65*F>C]", "RC150[150*S>S]",
                                                             "*LGS65[65*F>C]"}));
}

}  // namespace
}  // namespace vorb
