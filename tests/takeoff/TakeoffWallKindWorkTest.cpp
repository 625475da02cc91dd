// A work type given to a same-axis wall kind by its place in the wall-kind
// list, waist walls ("腰") not counted.
#include "takeoff/data/CfWallKindWork.h"

#include <gtest/gtest.h>

#include "TakeoffFixture.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

TEST(WallKindWork, TheListedKindTakesTheWorkTypeAfterItsName) {
  TComplexFormulaData d;
  for (const char* t : {"□LGS", "НLGS_内装", "□腰LGS", "□ALC_", "НALC_X"}) d.CfWallHeaders.push_back(NamedEntry(0, t));
  struct Case {
    int listed;
    const char* type;
    bool taken;
  };
  for (const Case& c : {Case{0, "軽鉄", true}, Case{1, "左官", true}, Case{2, "外装", true}, Case{3, "塗装", true},
                        Case{4, "x", false}, Case{-1, "x", false}})
    EXPECT_EQ(AssignWallKindWorkType(d, c.listed, c.type), c.taken) << c.listed;
  Strings texts;
  for (const CfNamedEntryRec& h : d.CfWallHeaders) texts.push_back(h.Text());
  EXPECT_EQ(texts, (Strings{"□LGS_軽鉄", "НLGS_左官", "□腰LGS", "□ALC_外装", "НALC_塗装"}));
}

}  // namespace
}  // namespace vorb::test
