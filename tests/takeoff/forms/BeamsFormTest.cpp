// Beams in the core-line set as an estimator lays them: the member kind 梁,
// a beam member typed by name and size and chosen in the list, a click on
// a wall takes it as the guide, the preview follows the pointer and the
// next click places the beam between the walls across its way; leaving 梁
// commits it and the close saves it. With "*削除[0*0]" the pointer marks a
// beam and a click deletes it.
#include <QPushButton>

#include "ColumnPlanFixture.h"
#include "takeoff/location/CfBeams.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct BeamsForm : MembersFormFixture {
  // The fixture's grid line, then the walls' centre lines and bodies.
  static Strings BaseLines(size_t walls) {
    Strings out{"S"};
    out.insert(out.end(), 2 * walls, "W");
    return out;
  }
  Strings Codes() {
    Strings out;
    for (const CfBeamIndexRec& b : w->Editor().CfCurBeamIndex) out.push_back(b.Code());
    return out;
  }
  // G1 300*600 entered and chosen, a beam laid across the rectangle at y 2.5.
  void PlaceG1() {
    ClickItem("RadioGroup23", "梁");
    TypeEnter("G1");
    TypeEnter("300*600");
    ClickMember("G1[300*600]");
    ClickAt(PixelOf(3.5f, 1));  // the wall along y = 1 becomes the guide
    ASSERT_EQ(w->Editor().BeamGuide.size(), 1u);
    ClickAt(PixelOf(3.5f, 2.5f));
  }
};

TEST_F(BeamsForm, ABeamLaidBetweenTwoWallsIsSavedWithTheUnderlay) {
  ClickItem("RadioGroup23", "梁");
  EXPECT_EQ(Codes(), BaseLines(4));
  ClickAt(PixelOf(3.5f, 1));
  EXPECT_EQ(io.LastText(), "ﾘｽﾄから設置する梁を選択するか、削除したい場合は*削除[0*0]を選択してください。");
  EXPECT_TRUE(w->Editor().BeamGuide.empty());

  PlaceG1();
  ASSERT_EQ(Codes().back(), "B");
  const CfEditor& e = w->Editor();
  const CfBeamIndexRec& beam = e.CfCurBeamIndex.back();
  EXPECT_EQ(beam.Member(), "G1[300*600]");
  float lo = 99, hi = -99;
  for (int32_t k = beam.I32(0); k < beam.I32(4); ++k) {
    lo = std::min({lo, e.CfCurBeamSegs[static_cast<size_t>(k)].X1(), e.CfCurBeamSegs[static_cast<size_t>(k)].X2()});
    hi = std::max({hi, e.CfCurBeamSegs[static_cast<size_t>(k)].X1(), e.CfCurBeamSegs[static_cast<size_t>(k)].X2()});
  }
  // From the outer face of the wall at x 1 to that of the wall at x 6.
  EXPECT_NEAR(lo, 0.925f, 0.002f);
  EXPECT_NEAR(hi, 6.075f, 0.002f);

  ClickItem("RadioGroup23", "壁");
  EXPECT_TRUE(w->Editor().CfCurBeamIndex.empty());
  ASSERT_EQ(w->Editor().CfCalcBeamIndex.size(), 1u);
  bool kind = false;
  for (const CfNamedEntryRec& c : w->Data().CfWallColors) kind = kind || c.Text().rfind("*RC梁\\", 0) == 0;
  EXPECT_TRUE(kind);

  w->close();
  const std::string index = ReadBytes(work / "ComplexformulaBeamsIndex.vrb");
  ASSERT_EQ(index.size(), 4u + 116);
  CfBeamIndexRec saved;
  std::copy_n(index.begin() + 4, 116, saved.b.begin());
  EXPECT_EQ(saved.Code(), "B");
  EXPECT_EQ(saved.Member(), "G1[300*600]");
  EXPECT_EQ(saved.Str(50, 63), "A.jpg");
  EXPECT_EQ(ReadBytes(work / "ComplexformulaBeams.vrb").size(), 4u + 4 * 36);
}

// 現データ保存 in the middle of laying beams saves the beam laid and leaves
// the tool as it was: the beam can still be seen and deleted, another laid,
// and the close saves both.
TEST_F(BeamsForm, ASaveWhileLayingBeamsKeepsTheToolAndTheBeams) {
  PlaceG1();
  const Strings laid = Codes();
  ASSERT_EQ(laid.back(), "B");
  QTest::mouseClick(Find<QPushButton>("BitBtn7"), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(work / "ComplexformulaBeamsIndex.vrb").size(), 4u + 116) << "the beam saved";
  EXPECT_EQ(Codes(), laid) << "the tool keeps its lines and the beam";
  ClickAt(PixelOf(3.5f, 3.5f));
  EXPECT_EQ(Codes().size(), laid.size() + 1);
  w->close();
  EXPECT_EQ(ReadBytes(work / "ComplexformulaBeamsIndex.vrb").size(), 4u + 2 * 116);
}

TEST_F(BeamsForm, WithTheDeletionEntryThePointerMarksABeamAndAClickDeletesIt) {
  PlaceG1();
  ASSERT_EQ(Codes().back(), "B");
  ClickMember("*削除[0*0]");
  struct Step {
    float y;
    const char* code;
  };
  for (const Step s : {Step{2.5f, "B*"}, Step{3.5f, "B"}, Step{2.45f, "B*"}}) {
    MoveTo(PixelOf(3.5f, s.y));
    EXPECT_EQ(Codes().back(), s.code) << s.y;
  }
  ClickAt(PixelOf(3.5f, 3.5f));  // nothing marked: nothing goes
  EXPECT_EQ(Codes().back(), "B");
  ClickAt(PixelOf(3.5f, 2.5f));
  EXPECT_EQ(Codes(), BaseLines(4));
}

TEST_F(BeamsForm, ABeamStaysWithItsUnderlayWhenAnotherIsShown) {
  PlaceG1();
  ASSERT_EQ(Codes().back(), "B");
  // B.jpg has one line and no beam; back on A.jpg the beam is there again.
  Choose("ComboBox5", 2);
  EXPECT_EQ(Codes(), BaseLines(1));
  Choose("ComboBox5", 1);
  EXPECT_EQ(Codes().back(), "B");
  EXPECT_EQ(Codes().size(), BaseLines(4).size() + 1);
}

// 偏芯: a frame picks a column's edge, the pointer marks the wall face it
// goes to, and the click moves the column across until the edge lies on
// the face.
TEST_F(BeamsForm, APickedColumnEdgeIsSetOnTheWallFaceClicked) {
  ClickItem("RadioGroup23", "柱");
  TypeEnter("C1");
  TypeEnter("600*600");
  ClickAt(PixelOf(0.6f, 0.6f));
  ClickAt(PixelOf(1.4f, 1.4f));
  ClickMember("C1[600*600]");
  ASSERT_EQ(w->Editor().CfColumnLines.size(), 4u);
  ClickItem("RadioGroup40", "偏芯");
  // The frame round the column's left edge at x 0.7.
  ClickAt(PixelOf(0.6f, 0.6f));
  ClickAt(PixelOf(0.8f, 1.4f));
  int picked = 0;
  for (const CfCoreLineRec& l : w->Editor().CfColumnLines) picked += l.Trace() == 1;
  ASSERT_EQ(picked, 1);
  // The outer face of the wall along x 1 lies at x 0.925.
  ClickAt(PixelOf(0.925f, 2.5f));
  float left = 99;
  for (const CfCoreLineRec& l : w->Editor().CfCurCoreLines)
    if (l.Group() == 10000) left = std::min({left, l.X1(), l.X2()});
  EXPECT_NEAR(left, 0.925f, 0.002f);
  EXPECT_EQ(w->Editor().CfColumnLines.size(), 4u);
  EXPECT_FALSE(w->Editor().PlanFrameActive);
}

}  // namespace
}  // namespace vorb::test
