#include <gtest/gtest.h>

#include "plan/PlanFixture.h"
#include "fittings/TategOutline.h"
#include "plan/model/PlanOpenings.h"

namespace vorb {
namespace {

FixAllRec Opening(const std::string& name, int32_t pos = 1) {
  FixAllRec r;
  r.FixName = name;
  r.FixPos = pos;
  return r;
}

CpxFitting Registered(const std::string& name, const std::string& shape, const std::string& a,
                      const std::string& b) {
  CpxFitting c;
  c.Name = c.RegisterName = name;
  c.ShapeText = shape;
  c.SizeText[0] = a;
  c.SizeText[1] = b;
  return c;
}

struct OpeningsCheck : ::testing::Test {
  test::ScriptedUserIO io;
  PlanModel m;
  void SetUp() override {
    m.FloorCount = 2;
    m.Floors.resize(3);
    m.PlanFittings = {Registered("SD1", "1", "0.900", "2.000"), Registered("AW1", "2", "0.900", "2.000")};
  }
  std::vector<std::string> Names(int32_t f) const {
    std::vector<std::string> out;
    for (const auto& r : m.Floor(f).FixAll) out.push_back(r.FixName);
    return out;
  }
};

TEST_F(OpeningsCheck, SizePairsFindOrMakeRectangularFittings) {
  m.Floor(1).FixAll = {Opening("SD1"), Opening("0.9*2.0"), Opening("1.2*2.1"), Opening("0.9*2.0ab", 201),
                       Opening("H*W"), Opening("1.2*2.1")};
  CheckUnlistedOpenings(m);
  // A listed name stays; the pair finds the shape-1 fitting of its sizes
  // (not the shape-2 one); a new pair makes "Fx" + the list's length; a
  // placement suffix stays behind the fitting's name.
  EXPECT_EQ(Names(1), (std::vector<std::string>{"SD1", "SD1", "Fx2", "SD1ab", "Fx3", "Fx2"}));
  ASSERT_EQ(m.PlanFittings.size(), 4u);
  const CpxFitting& fx2 = m.PlanFittings[2];
  EXPECT_EQ(fx2.RegisterName, "Fx2");
  EXPECT_EQ(fx2.ShapeText, "1");
  EXPECT_EQ(fx2.SizeText[0], "1.200");
  EXPECT_EQ(fx2.SizeText[1], "2.100");
  EXPECT_EQ(fx2.VertexCount, 4);
  EXPECT_FLOAT_EQ(fx2.X[0], -0.6f);
  EXPECT_FLOAT_EQ(fx2.Y[1], 1.05f);
  EXPECT_FLOAT_EQ(fx2.HalfWidth, 0.6f);
  // Letters stand for the size of the wall: 8888 both ways.
  EXPECT_EQ(m.PlanFittings[3].SizeText[0], "8888.0");
  EXPECT_FLOAT_EQ(m.PlanFittings[3].HalfHeight, 4444);
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(OpeningsCheck, UnknownNamesAreAskedAboutEmptyOnesRemoved) {
  m.Floor(2).FixAll = {Opening(""), Opening("XD9"), Opening("YD8"), Opening("0.9*abc"), Opening("SD1")};
  io.answers = {Answer::Yes, Answer::No, Answer::Yes};
  CheckUnlistedOpenings(m);
  EXPECT_EQ(Names(2), (std::vector<std::string>{"YD8", "SD1"}));
  ASSERT_EQ(io.shown.size(), 3u) << "no question for the empty name";
  EXPECT_EQ(io.shown[0].text, UnlistedOpeningQuestion("XD9"));
  EXPECT_EQ(io.shown[0].text,
            "建具ﾘｽﾄに登録されていないXD9が配置されています。抹消していいですか？\r\n\r\n"
            "抹消しない場合、建具開口で登録してから、再度、複合部材の作業をはじめてください。");
  EXPECT_EQ(io.shown[2].text, UnlistedOpeningQuestion("0.9*abc")) << "a pair that is no number is asked about";
  // No keeps the opening with a placeholder fitting of 10000 square.
  ASSERT_EQ(m.PlanFittings.size(), 3u);
  const CpxFitting& ph = m.PlanFittings[2];
  EXPECT_EQ(ph.Name, "YD8");
  EXPECT_EQ(ph.Shape, 1);
  EXPECT_FLOAT_EQ(ph.X[0], -5000);
  EXPECT_FLOAT_EQ(ph.Y[1], 5000);
  EXPECT_FLOAT_EQ(ph.HalfWidth, 5000);
  EXPECT_TRUE(ph.SizeText[0].empty());
  // The next run asks nothing, also after the outline preparation: every
  // name is listed now.
  PrepareTategRecords(m.PlanFittings);
  EXPECT_FLOAT_EQ(m.PlanFittings[2].MaxX, 5000);
  io.shown.clear();
  CheckUnlistedOpenings(m);
  EXPECT_TRUE(io.shown.empty());
}

}  // namespace
}  // namespace vorb
