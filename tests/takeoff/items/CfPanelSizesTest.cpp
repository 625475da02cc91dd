// The plan's share of its column after an underlay choice, and the
// manuals the help pane lists from a folder.
#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "takeoff/items/CfPanelSizes.h"

namespace vorb::test {
namespace {

TEST(PanelSizes, UnderlayChoiceSizesThePlanByMode) {
  struct Case {
    int mode, column;
    bool underlay;
    int plan;
    bool toolsReset, elevationClosed;
  };
  const Case cases[] = {
      {0, 100, false, 40, true, false},    // two fifths, whole-number divisions
      {0, 100, true, 66, true, false},     // two thirds
      {0, 899, false, 358, true, false},   // 899 div 5 = 179
      {1, 100, false, 96, false, true},    // the column less 4
      {1, 100, true, 96, false, true},
      {2, 100, true, -1, false, false},   // any other mode changes nothing
      {-1, 100, false, -1, false, false},
  };
  for (const Case& c : cases) {
    const CfUnderlayPanelSizes s = LayoutUnderlayPanels(c.mode, c.column, c.underlay);
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " column " << c.column << " underlay " << c.underlay);
    EXPECT_EQ(s.planHeight, c.plan);
    EXPECT_EQ(s.toolColumnsReset, c.toolsReset);
    EXPECT_EQ(s.elevationClosed, c.elevationClosed);
  }
}

TEST(PanelSizes, ManualNamesArePdfFilesWithoutUnderscore) {
  struct Case {
    const char* name;
    bool listed;
  };
  const Case cases[] = {
      {"MANUAL.pdf", true},      {"guide.PdF", true},   {"pdf手順書.txt", false}, {".pdf", false},
      {"Manual_old.pdf", false}, {"readme.txt", false}, {"manual.pd", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsManualPdfName(c.name), c.listed) << c.name;
}

TEST(PanelSizes, ManualListTakesFilesOnlyInNameOrder) {
  TempHome home;
  const fs::path dir = home.Sub("share");
  for (const char* name : {"MANUAL.pdf", "Manual_old.pdf", "readme.txt", "a操作.PDF"}) WriteBytes(dir / name, "x");
  fs::create_directory(dir / "PDF");
  EXPECT_EQ(ListManualPdfNames(dir), (std::vector<std::string>{"MANUAL.pdf", "a操作.PDF"}));
  EXPECT_TRUE(ListManualPdfNames(dir / "missing").empty());
}

}  // namespace
}  // namespace vorb::test
