// The room click on 断熱他: two traces with temporary marks on the core
// lines' names, which the lines lose again whole, however long their names.
#include "takeoff/location/CfInsulationTrace.h"

#include "LocationFixture.h"

namespace vorb::test {
namespace {

struct InsulationTrace : LocationFixture {
  void SetUp() override {
    LocationFixture::SetUp();
    e.Page1 = 5;
  }
};

TEST_F(InsulationTrace, NamesComeBackWholeAndThePassEnds) {
  // Names that fill the 32 bytes: a mark in front would push their tails out.
  const std::vector<std::string> names = {"RC壁/150/ABCDEFGHIJKLMNOPQRSTUV", "RC壁/120/abcdefghijklmnopqrstuv",
                                          "LGS/65/0123456789012345678901", "RC壁/150/ZYXWVUTSRQPONMLKJIHGFE"};
  CoreBox(4, 3, names);
  // A room beside it sharing the right wall, and a column line of it.
  Core(4, 0, 8, 0, "RC壁/150/right-bottom");
  Core(8, 0, 8, 3, "RC壁/150/right-side");
  Core(8, 3, 4, 3, "RC壁/150/right-top");
  Core(6, 1, 6.5f, 1, "RC柱/600/").SetGroup(7);
  const std::vector<std::string> before = CoreNames();
  for (const int closed : {0, 1}) {
    e.ExteriorClosed = closed;
    InsulationRoomClick(d, e, w, {2, 1}, {2, closed == 0 ? -0.2f : 1.2f});
    EXPECT_EQ(CoreNames(), before) << closed;
    EXPECT_EQ(e.InsulationPass, 0);
    EXPECT_EQ(e.Room.room.I32(kRoomInsulationFrameKind), closed);
  }
}

TEST_F(InsulationTrace, TheSecondTraceFollowsOnlyTheTakenLines) {
  CoreBox(4, 3, {"W/150/"});
  // A wall of another room across the bottom wall's outer side: left out
  // of the second trace, it cannot close a frame there.
  Core(1, -1, 1, 0, "W/150/other");
  InsulationRoomClick(d, e, w, {2, 1}, {2, 1});
  ASSERT_FALSE(w.WorkFrameLineRefs.empty());
  for (const CfNamedEntryRec& ref : w.WorkFrameLineRefs) EXPECT_LT(ref.I32(4), 4) << "only the box's walls";
  EXPECT_EQ(CoreNames(), (std::vector<std::string>{"W/150/", "W/150/", "W/150/", "W/150/", "W/150/other"}));
}

}  // namespace
}  // namespace vorb::test
