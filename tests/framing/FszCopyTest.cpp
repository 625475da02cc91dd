// Copying framing data between floors: the name conversion to and from the
// foundation floor, the floor list of the copy panel and the copy itself
// through the floor files.
#include <gtest/gtest.h>

#include "FszFixture.h"
#include "framing/FszCopy.h"
#include "framing/FszFiles.h"

namespace vorb {
namespace {

using test::FszFixture;

struct FszCopy : FszFixture {
  // A two-bay floor with a node, two girders, a slab and a pressure slab
  // named as given.
  void Name(const std::string& node, const std::string& node2, const std::string& girder,
            const std::string& girder2, const std::string& slab) {
    FszFloor& f = ed.Floor;
    f.Column[0].Name = node;
    f.Column[0].Level = 1.5f;
    f.Column[0].GLLevel = 0.2f;
    f.Column[1].Name = node2;
    f.Column[2].Name = kFszDummyNode;
    f.Column[2].Level = 0.8f;
    f.GBW[0][0].Name = girder;
    f.GBW[0][0].TopSt = f.GBW[0][0].TopEd = 0.5f;
    f.GBW[0][1].Name = girder2;
    f.GBW[0][1].TopSt = 0.7f;
    FszSlabRec s = NewFszRegion();
    s.Name = slab;
    s.Below = 1;
    f.Slab = {s};
    FszSlabRec r = NewFszRegion();
    r.Name = "FS1";
    f.RPlate = {r};
  }
};

TEST_F(FszCopy, NamesFromTheFoundationFloor) {
  Make({4, 4}, {4});
  Name("F1", "f2", "FG2", "G3", "DS1");
  FszConvertFromFoundation(ed.Floor);
  const FszFloor& f = ed.Floor;
  EXPECT_EQ(f.Column[0].Name, "C1");
  EXPECT_EQ(f.Column[0].Level, kFszUnsetLevel);
  EXPECT_EQ(f.Column[0].GLLevel, kFszUnsetLevel);
  EXPECT_EQ(f.Column[1].Name, "c2");
  EXPECT_EQ(f.Column[2].Name, "");
  EXPECT_EQ(f.Column[2].Level, kFszUnsetLevel);
  EXPECT_EQ(f.GBW[0][0].Name, "G2");
  EXPECT_EQ(f.GBW[0][0].TopSt, kFszUnsetLevel);
  EXPECT_EQ(f.GBW[0][1].Name, "G3");
  EXPECT_EQ(f.GBW[0][1].TopSt, kFszUnsetLevel);
  EXPECT_EQ(f.Slab[0].Name, "S1");
  EXPECT_EQ(f.Slab[0].Below, 0);
  EXPECT_TRUE(f.RPlate.empty());
}

TEST_F(FszCopy, NamesOntoTheFoundationFloor) {
  struct Case {
    std::string girder, expect;
    float top;
  };
  // Names get "F" in front and are cut to six bytes; names that begin with
  // "F" stay with their tops.
  const std::vector<Case> cases{
      {"G12345", "FG1234", kFszUnsetLevel}, {"G1", "FG1", kFszUnsetLevel}, {"FG1", "FG1", 0.5f},
      {"fg2", "fg2", 0.5f}, {"", "", kFszUnsetLevel}, {"梁ABC", "F梁ABC", kFszUnsetLevel},
      {"梁ABCD", "F梁ABC", kFszUnsetLevel}, {"GG梁梁", "FGG梁", kFszUnsetLevel}};
  for (const Case& c : cases) {
    Make({4, 4}, {4});
    Name("C3", "c4", c.girder, "G1", "S2");
    FszConvertToFoundation(ed.Floor);
    const FszFloor& f = ed.Floor;
    EXPECT_EQ(f.GBW[0][0].Name, c.expect) << c.girder;
    EXPECT_EQ(f.GBW[0][0].TopSt, c.top) << c.girder;
    EXPECT_EQ(f.Column[0].Name, "F3");
    EXPECT_EQ(f.Column[0].Level, kFszUnsetLevel);
    EXPECT_EQ(f.Column[1].Name, "f4");
    EXPECT_EQ(f.Column[2].Name, "");
    EXPECT_EQ(f.Slab[0].Name, "DS2");
    EXPECT_EQ(f.Slab[0].Below, 4);
    EXPECT_EQ(f.RPlate.size(), 1u);
  }
  // A slab already named for the ground stays as it is.
  Make({4, 4}, {4});
  Name("C1", "", "G1", "", "DS5");
  FszConvertToFoundation(ed.Floor);
  EXPECT_EQ(ed.Floor.Slab[0].Name, "DS5");
  EXPECT_EQ(ed.Floor.Slab[0].Below, 1);
}

TEST_F(FszCopy, CopiesGoThroughTheFloorFilesWithTheirNamesConverted) {
  Make({4, 4}, {4}, 3, 1);
  FszFloor blank = ed.Floor;
  Name("F1", "", "FG2", "", "DS1");
  ed.Floor.FixAllList.push_back(FixAllRec{});
  ed.Floor.FixAllList.back().FixName = "WD1";
  ASSERT_TRUE(SaveFszFloor(ed));
  ed.CurFloor = 3;
  ed.Floor = blank;
  ed.Floor.Column[0].Name = "C9";
  ASSERT_TRUE(SaveFszFloor(ed));
  ed.CurFloor = 2;
  ed.Floor = blank;
  io.Clear();

  // The list: top floor first, marked by whether it holds framing data.
  const auto list = FszCopyFloorList(ed);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Text, "  ○  2F");
  EXPECT_EQ(list[1].Text, "  ×  1F");
  EXPECT_EQ(list[2].Text, "  ○  基礎");
  EXPECT_EQ(FszCopySourceNotice(ed, list[1]), kMsgFszCopySameFloor);
  EXPECT_EQ(FszCopySourceNotice(ed, list[2]), "");
  ed.CurFloor = 3;
  EXPECT_EQ(FszCopySourceNotice(ed, list[1]), kMsgFszCopyNoSource);
  ed.CurFloor = 2;

  // From the foundation onto the current floor.
  ASSERT_TRUE(FszCopyFromFloor(ed, 1));
  EXPECT_EQ(ed.CurFloor, 2);
  EXPECT_EQ(ed.Floor.Column[0].Name, "C1");
  EXPECT_EQ(ed.Floor.GBW[0][0].Name, "G2");
  EXPECT_EQ(ed.Floor.Slab[0].Name, "S1");
  EXPECT_TRUE(ed.Floor.RPlate.empty());
  ASSERT_EQ(ed.Floor.FixAllList.size(), 1u);
  EXPECT_EQ(ed.Floor.FixAllList[0].FixName, "WD1");

  // From the current floor onto the others: a target with data asks first.
  ed.Floor.GBW[0][0].Name = "G12345";
  ASSERT_TRUE(SaveFszFloor(ed));
  io.answers = {Answer::No};
  EXPECT_FALSE(FszCopyToFloors(ed, {list[0], list[2]}));
  EXPECT_EQ(io.LastText(), kMsgFszCopyOverwrite);
  ed.CurFloor = 3;
  LoadFszFloor(ed);
  EXPECT_EQ(ed.Floor.Column[0].Name, "C9");
  ed.CurFloor = 2;
  LoadFszFloor(ed);
  io.answers = {Answer::Yes};
  ASSERT_TRUE(FszCopyToFloors(ed, {list[0], list[2]}));
  EXPECT_EQ(ed.CurFloor, 2);
  EXPECT_EQ(ed.Floor.GBW[0][0].Name, "G12345");
  ed.CurFloor = 3;
  LoadFszFloor(ed);
  EXPECT_EQ(ed.Floor.Column[0].Name, "C1");
  EXPECT_EQ(ed.Floor.GBW[0][0].Name, "G12345");
  ed.CurFloor = 1;
  LoadFszFloor(ed);
  EXPECT_EQ(ed.Floor.Column[0].Name, "F1");
  EXPECT_EQ(ed.Floor.GBW[0][0].Name, "FG1234");
  EXPECT_EQ(ed.Floor.Slab[0].Name, "DS1");
}

}  // namespace
}  // namespace vorb
