// The framing plan of a small floor rendered into an image: colours and
// places of columns, footings, girders and walls, nodes not in use, the
// erase mark, and a model that painting leaves as it was.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "common/draw/WinColor.h"
#include "framing/draw/FszDraw.h"
#include "FszFixture.h"

namespace vorb {
namespace {

using namespace test;

// 400 × 300 pixels show the 6 m × 5 m floor centred at 44 pixels a metre
// (the height keeps 30 + 50 pixels free) with plan (0, 0) at pixel
// (68, 260): nodes 0 (68,260) 1 (332,260) 2 (68,40) 3 (332,40).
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
  // The colour at a plan point (metres) as painted last.
  QColor At(float x, float y) const {
    const DevPoint p = ToDevice(ed, x, y);
    return image.pixelColor(p.x, p.y);
  }
  static QColor Win(uint32_t c) { return FromWinColor(static_cast<int32_t>(c)); }
};

TEST_F(FszDrawTest, ThePlanIsCentredWithAMarginAndKeepsItsOrigin) {
  struct Case {
    const char* what;
    float shiftX;           // every node moved along x (metres)
    int32_t arcFrom, arcTo;  // the member 1-3 turned into an arc about (3, 2.5), −1 none
    bool empty;
    float scale;
    int32_t originX, originY;
  };
  const std::vector<Case> cases{
      // 310 / 6000 across, 220 / 5000 up: the height sets the scale.
      {"the floor", 0, -1, -1, false, 0.044f, 200 - 132, 150 + 110},
      // The extent keeps the origin: 0 … 16 m across, off-centre.
      {"a floor away from the origin", 10, -1, -1, false, 310.0f / 16000, 200 - 155, 150 + 48},
      // An arc bulging past its ends widens the extent to the circle's
      // extreme point on its sweep (6.905 m right, or 0.905 m left).
      {"an arc bulging right", 0, 1, 3, false, 0.044f, 200 - 152, 150 + 110},
      {"an arc bulging left", 0, 2, 0, false, 0.044f, 200 + 40 - 152, 150 + 110},
      // An empty floor has no scale: everything maps to the middle.
      {"an empty floor", 0, -1, -1, true, 0.0f, 200, 150},
  };
  const FszFloor original = ed.Floor;
  for (const Case& k : cases) {
    ed.Floor = original;
    for (FszMemberRec& n : ed.Floor.Column) n.X += k.shiftX;
    if (k.arcFrom >= 0) {
      FszGbwRec& r = Member(1, 3);
      r.Kind = 2;
      r.ArcStColumn = k.arcFrom;
      r.ArcEdColumn = k.arcTo;
      r.CentreX = 3.0f;
      r.CentreY = 2.5f;
      r.Radius = std::hypot(3.0f, 2.5f);
    }
    if (k.empty) {
      ed.Floor.Column.clear();
      ed.Floor.GBW.clear();
    }
    FitFszView(ed, image.size());
    EXPECT_FLOAT_EQ(ed.PlanScale, k.scale) << k.what;
    EXPECT_EQ(ed.PlanOriginX, k.originX) << k.what;
    EXPECT_EQ(ed.PlanOriginY, k.originY) << k.what;
  }
}

TEST_F(FszDrawTest, SmallFloorIsDrawnInItsColours) {
  const std::vector<uint8_t> before = EncodeFszFile(ed.Floor);
  Paint();
  EXPECT_FLOAT_EQ(ed.PlanScale, 0.044f);
  EXPECT_EQ(At(3.5f, 2.5f), Win(kFszBackground));
  EXPECT_EQ(At(0.12f, 0.12f), Win(kFszMaroon));  // the column, filled
  EXPECT_EQ(At(0.26f, 0.12f), Win(kFszMaroon));  // up to its face 0.3 m from the node
  EXPECT_NE(At(0.34f, 0.4f), Win(kFszMaroon));
  EXPECT_EQ(At(6.08f, 4.88f), Win(kFszNavy));    // the footing, filled
  EXPECT_EQ(At(2.9f, 0.2f), Win(kFszBlack));     // the girder's upper edge
  EXPECT_EQ(At(2.9f, -0.2f), Win(kFszBlack));    // and its lower edge
  EXPECT_NE(At(2.9f, 0.1f), Win(kFszBlack));     // not filled
  EXPECT_EQ(At(5.9f, 2.5f), Win(kFszGreen));     // the wall, with a height set
  // The node not in use is passed over and keeps its data.
  EXPECT_NE(At(0.12f, 4.88f), Win(kFszMaroon));
  EXPECT_EQ(ed.Floor.Column[2].Name, "C1");
  EXPECT_EQ(EncodeFszFile(ed.Floor), before);
}

TEST_F(FszDrawTest, MarksColourMembers) {
  ed.Floor.Column[0].Mark = kMarkErase;  // drawn in the background, then red
  Member(1, 3).HeightSt = kFszUnsetLevel;
  Member(0, 1).Sel = kMarkPicked;
  Paint();
  EXPECT_EQ(At(0.12f, 0.12f), Win(kFszBackground));
  EXPECT_EQ(ed.Floor.Column[0].Mark, kMarkPicked);
  EXPECT_EQ(At(5.9f, 2.5f), Win(kFszBlue));  // a wall without height
  EXPECT_EQ(At(2.9f, 0.2f), Win(kFszYellow));
  Paint();
  EXPECT_EQ(At(0.12f, 0.12f), Win(kFszRed));
  // A girder without a name is not drawn.
  Member(0, 1).Name.clear();
  Paint();
  EXPECT_NE(At(2.9f, 0.2f), Win(kFszYellow));
  EXPECT_NE(At(2.9f, 0.2f), Win(kFszBlack));
}

TEST_F(FszDrawTest, FootingBelowAColumnIsDrawnTwiceOnALowerFloor) {
  ed.Project.FloorCount = 3;
  ed.Floor.UpperColumn = ed.Floor.Column;
  ed.Floor.UpperColumn[3].Name = "C7";
  AddBaseColumn(3, "C7", 0.4f, 0.4f);
  Paint();
  EXPECT_EQ(At(6.08f, 4.88f), Win(kFszMaroon));  // the column standing on the footing
  EXPECT_EQ(At(5.64f, 4.64f), Win(kFszNavy));    // the footing round it
  ed.Floor.UpperColumn[3].Name.clear();
  Paint();
  EXPECT_EQ(At(6.08f, 4.88f), Win(kFszNavy));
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
  // (3, 2.5) is pixel (200, 150); "S1" is two bytes wide: a circle of
  // radius 8 round it. The unnamed region is a dot at (1, 1).
  EXPECT_EQ(At(200 - 8, 150), Win(kFszGreen));
  EXPECT_EQ(At(200, 150 - 8), Win(kFszGreen));
  EXPECT_EQ(At(1.0f, 1.0f), Win(kFszGreen));
  ed.Floor.Slab[0].Mark = kMarkPicked;
  Paint();
  EXPECT_EQ(At(200 - 8, 150), Win(kFszRed));
  // Regions of the other kind are not drawn.
  ed.InpGroup = kGroupRPlate;
  Paint();
  EXPECT_EQ(At(1.0f, 1.0f), Win(kFszBackground));
}

}  // namespace
}  // namespace vorb
