// The framing plan of a small floor rendered into an image: colours and
// places of columns, footings, girders and walls, nodes not in use, the
// erase mark, and a model that painting leaves as it was.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "common/draw/WinColor.h"
#include "framing/draw/FszDraw.h"
#include "FszFixture.h"

namespace vorb {
namespace {

using namespace test;

// 400 × 300 pixels show the 6 m × 5 m floor at 50.4 pixels a metre with
// plan (0, 0) at pixel (24, 276): nodes 0 (24,276) 1 (326,276) 2 (24,24) 3 (326,24).
struct FszDrawTest : FszFixture {
  QImage image{400, 300, QImage::Format_RGB32};

  void SetUp() override {
    Make({6}, {5}, 2, 2);  // the top floor: no column-on-footing pass
    AddColumn(2, "C1", 0.6f, 0.6f);
    AddGirder(2, "G1", 0.4f, 0.6f);
    AddWall("W1", 0.2f);
    FszFloor& f = ed.Floor;
    f.Column[0].Name = "C1";
    f.Column[3].Name = "F1";  // no footing list: a 1.0 m square
    f.Column[2].Name = "C1";
    f.Column[2].NodeState = -1;
    Member(0, 1).Name = "G1";
    Member(1, 3).WallName = "W1";
    Member(1, 3).HeightSt = 3.0f;
  }
  void Paint() {
    QPainter p(&image);
    PaintFszPlan(p, ed, image.size());
  }
  QColor At(int x, int y) const { return image.pixelColor(x, y); }
  static QColor Win(uint32_t c) { return FromWinColor(static_cast<int32_t>(c)); }
};

TEST_F(FszDrawTest, SmallFloorIsDrawnInItsColours) {
  const std::vector<uint8_t> before = EncodeFszFile(ed.Floor);
  Paint();
  EXPECT_FLOAT_EQ(ed.PlanScale, 0.0504f);
  EXPECT_EQ(At(200, 150), Win(kFszBackground));
  EXPECT_EQ(At(30, 270), Win(kFszMaroon));       // the column, filled
  EXPECT_EQ(At(39 - 2, 270), Win(kFszMaroon));   // up to its face 0.3 m from the node
  EXPECT_NE(At(39 + 2, 276 - 20), Win(kFszMaroon));
  EXPECT_EQ(At(330, 30), Win(kFszNavy));         // the footing, filled
  EXPECT_EQ(At(170, 266), Win(kFszBlack));       // the girder's upper edge
  EXPECT_EQ(At(170, 286), Win(kFszBlack));       // and its lower edge
  EXPECT_NE(At(170, 270), Win(kFszBlack));       // not filled
  EXPECT_EQ(At(321, 150), Win(kFszGreen));       // the wall, with a height set
  // The node not in use is passed over and keeps its data.
  EXPECT_NE(At(30, 30), Win(kFszMaroon));
  EXPECT_EQ(ed.Floor.Column[2].Name, "C1");
  EXPECT_EQ(EncodeFszFile(ed.Floor), before);
}

TEST_F(FszDrawTest, MarksColourMembers) {
  ed.Floor.Column[0].Mark = kMarkErase;  // drawn in the background, then red
  Member(1, 3).HeightSt = kFszUnsetLevel;
  Member(0, 1).Sel = kMarkPicked;
  Paint();
  EXPECT_EQ(At(30, 270), Win(kFszBackground));
  EXPECT_EQ(ed.Floor.Column[0].Mark, kMarkPicked);
  EXPECT_EQ(At(321, 150), Win(kFszBlue));  // a wall without height
  EXPECT_EQ(At(170, 266), Win(kFszYellow));
  Paint();
  EXPECT_EQ(At(30, 270), Win(kFszRed));
  // A girder without a name is not drawn.
  Member(0, 1).Name.clear();
  Paint();
  EXPECT_NE(At(170, 266), Win(kFszYellow));
  EXPECT_NE(At(170, 266), Win(kFszBlack));
}

TEST_F(FszDrawTest, FootingBelowAColumnIsDrawnTwiceOnALowerFloor) {
  ed.Project.FloorCount = 3;
  ed.Floor.UpperColumn = ed.Floor.Column;
  ed.Floor.UpperColumn[3].Name = "C7";
  AddBaseColumn(3, "C7", 0.4f, 0.4f);
  Paint();
  EXPECT_EQ(At(330, 30), Win(kFszMaroon));  // the column standing on the footing
  EXPECT_EQ(At(326 - 18, 24 + 18), Win(kFszNavy));  // the footing round it
  ed.Floor.UpperColumn[3].Name.clear();
  Paint();
  EXPECT_EQ(At(330, 30), Win(kFszNavy));
}

TEST_F(FszDrawTest, RegionLabelsAndNamesOfTheActiveGroup) {
  FszSlabRec named = NewFszRegion(), plain = NewFszRegion();
  named.Name = "S1";
  named.LabelX = 3;
  named.LabelY = 2.5f;
  plain.LabelX = 1;
  plain.LabelY = 1;
  ed.Floor.Slab = {named, plain};
  ed.InpGroup = kGroupSlab;
  Paint();
  // (3, 2.5) is pixel (175, 150); "S1" is two bytes wide: a circle of
  // radius 8 round it. The unnamed region is a dot at (74, 226).
  EXPECT_EQ(At(175 - 8, 150), Win(kFszGreen));
  EXPECT_EQ(At(175, 150 - 8), Win(kFszGreen));
  EXPECT_EQ(At(74, 226), Win(kFszGreen));
  ed.Floor.Slab[0].Mark = kMarkPicked;
  Paint();
  EXPECT_EQ(At(175 - 8, 150), Win(kFszRed));
  // Regions of the other kind are not drawn.
  ed.InpGroup = kGroupRPlate;
  Paint();
  EXPECT_EQ(At(74, 226), Win(kFszBackground));
}

}  // namespace
}  // namespace vorb
