/*
 * Checks the beam thickening panel. Top or bottom levels typed against SL, and side thicknesses,
 * are tested against the beam section; when accepted, each becomes a face with its thickness and
 * sketch outline in a MashiconRec. Rule fills then derive shoulder bars, sub-hoops and sub web
 * bars from the girder and the faces entered. Other cases load and store records through the text
 * boxes, copy the boxes into a GirderMashiPanel, and check ruler labels and sketch configuration
 * numbers. Each apply writes into the face slot that FaceCount points at, so the order of the
 * calls decides which face is first.
 */
#include <gtest/gtest.h>

#include "plan/PlanFixture.h"
#include "plan/model/PlanSectionLookup.h"
#include "plan/section/ThickeningPanel.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"

namespace vorb {
namespace {

// Face codes as stored in MashiconRec.Face; code 2 is used below as the side toward +x.
constexpr int32_t kLeft = 0, kBottom = 1, kTop = 3;

GirderLstRec Girder(const char* name, float w, float d) {
  GirderLstRec g;
  g.Name = name;
  g.WidthB = w;
  g.DepthB = d;
  // These preset slots are what the rule fills copy: slot 7 yields the hoops' D10 @200 and slot 12
  // the web bars' D13 本2.
  g.Slots[7] = {1, 0, 200, 0, 1, 1, 0};  // stirrups D10 @200 (byte 392)
  g.Slots[12] = {2, 0, 2, 0, 0, 1, 0};   // web bars D13 本2 (byte 252)
  return g;
}

// Floor 2 with SL at 4.0 m; beam G1 (300 x 600) whose top lies 0.05 m and
// bottom 0.6 m below SL, as the section shows it.
struct Beam {
  test::PlanProject p;
  PlanModel m;
  MashiconRec w;
  ThickeningBoxes b;
  ThickeningSection s;
  MashiBasisBlock rule = FreshMashiBasis();
  // Only the girder record takes the width argument; the detail outline stays 0.3 wide whatever
  // width is passed.
  Beam(float width = 0.3f) {
    PutBuiltInRangeMax(G().RangeMaxData);
    G().BukkenHeader.StoreyHeight[1] = 1.0f;
    G().BukkenHeader.StoreyHeight[2] = 3.0f;
    ResetPlanModel(m, p.work, 2);
    m.CurFloor = 2;
    m.Lists.Girder[2] = {Girder("G1", width, 0.6f)};
    m.Cur().PlanObjects = {test::Object(2, "G1", 0, 0)};
    CpxWorkBlock d;
    d.Count = 4;
    const float x[] = {-0.15f, -0.15f, 0.15f, 0.15f}, y[] = {3.95f, 3.4f, 3.4f, 3.95f};
    for (size_t i = 0; i < 4; ++i) d.X[i] = x[i], d.Y[i] = y[i];
    m.DetailBlocks = {d};
    EXPECT_TRUE(SectionOfDetail(m, s));
    // Both face slots start at 9999, the value the tests also use for an unused face.
    w.Face = {9999, 9999};
  }
  // The face code goes in at index FaceCount before the apply call, and FaceCount grows only on
  // acceptance, so a refused entry leaves its slot free to be overwritten.
  FaceEntry TopBottom(int32_t face, const std::string& typed) {
    w.Face[static_cast<size_t>(w.FaceCount)] = face;
    b.Atsu1 = typed;
    return ApplyTopBottomThickening(w, b, s, ThickeningSL(2));
  }
  FaceEntry Side(int32_t face, const std::string& typed) {
    w.Face[static_cast<size_t>(w.FaceCount)] = face;
    b.Atsu2 = typed;
    return ApplySideThickening(w, b, s);
  }
};

TEST(ThickeningPanel, TopAndBottomLevelsAgainstSL) {
  struct Case {
    int32_t face;
    const char* typed;
    FaceEntry result;
    float thickness;
    const char* shown;
    const char* message;
  } cases[] = {
      {kBottom, "-700", FaceEntry::Accepted, 0.1f, "-700", ""},
      {kBottom, "-500", FaceEntry::Refused, 0, "-500",
       "入力数値で打増設定できません！入力はSLからの+-値(大抵はマイナス）で入力！"},
      {kTop, "0", FaceEntry::Accepted, 0.05f, "0", ""},
      {kTop, "", FaceEntry::Accepted, 0.05f, "0", ""},
      {kTop, "100", FaceEntry::Accepted, 0.15f, "100", ""},
      {kTop, "-100", FaceEntry::Refused, 0, "-100",
       "入力数値で打増設定できません！入力はSL基準から+-値です。SLに合わせる場合はゼロ入力！"},
      {kTop, "1O0", FaceEntry::NotNumber, 0, "1O0", "'1O0' は有効な浮動小数点値ではありません。"},
      {kLeft, "100", FaceEntry::NoFace, 0, "100", ""},  // a side takes no level
  };
  // Traces: -700 is 0.7 m below SL while the bottom lies 0.6 m below, giving 0.1; -500 would sit
  // above the bottom and is refused. The top lies 0.05 below SL, so 0 gives 0.05 and 100 gives
  // 0.15, while -100 would sit below the top. An empty box counts as 0 and is shown so, and "1O0"
  // holds a letter O.
  for (const Case& c : cases) {
    Beam t;
    EXPECT_EQ(t.TopBottom(c.face, c.typed), c.result) << c.typed;
    EXPECT_EQ(t.b.Atsu1, c.shown);
    EXPECT_EQ(t.p.io.LastText(), c.message) << c.typed;
    EXPECT_EQ(t.w.FaceCount, c.result == FaceEntry::Accepted ? 1 : 0);
    EXPECT_NEAR(t.w.FaceThickness[0], c.thickness, 1e-5) << c.typed;
  }
  Beam t;
  t.TopBottom(kBottom, "-700");
  // The bottom sketch spans the beam width between y 3.4 (4.0 - 0.6, the beam bottom) and y 3.3
  // (4.0 - 0.7, the new bottom).
  EXPECT_EQ(t.w.SketchCount[0], 4);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(t.w.SketchY[0][i], (i == 1 || i == 2) ? 3.3f : 3.4f, 1e-5) << i;
  EXPECT_FLOAT_EQ(t.w.SketchX[0][0], -0.15f);
  EXPECT_FLOAT_EQ(t.w.SketchX[0][3], 0.15f);
}

TEST(ThickeningPanel, SidesTakeTheirRealThicknessAndMeetTheFirstFace) {
  Beam t;
  EXPECT_EQ(t.Side(kLeft, "-100"), FaceEntry::Refused);  // the face would lie inside the section
  EXPECT_EQ(t.p.io.LastText(), "入力数値で打増設定できません！入力打増の実幅をプラスで入力！");
  EXPECT_EQ(t.w.FaceCount, 0);
  // High up in the building the same face is refused as well.
  Beam high;
  // The section raised by 20 gives the same answers, so the side check does not depend on height.
  for (float* y : {&high.s.Y0, &high.s.Y1, &high.s.Y2, &high.s.Y3}) *y += 20;
  EXPECT_EQ(high.Side(kLeft, "-100"), FaceEntry::Refused);
  EXPECT_EQ(high.w.FaceCount, 0);
  EXPECT_EQ(high.Side(kLeft, "100"), FaceEntry::Accepted);
  Beam two;
  ASSERT_EQ(two.TopBottom(kBottom, "-700"), FaceEntry::Accepted);
  ASSERT_EQ(two.Side(2, "50.4"), FaceEntry::Accepted);
  // 50.4 is shown as "50", yet the sketch reaches 0.15 + 0.0504 = 0.2004, so the stored geometry
  // keeps the fraction.
  EXPECT_EQ(two.b.Atsu2, "50");
  EXPECT_EQ(two.w.FaceCount, 2);
  EXPECT_NEAR(two.w.SketchX[1][0], 0.15f, 1e-6);
  EXPECT_NEAR(two.w.SketchX[1][2], 0.2004f, 1e-6);
  EXPECT_NEAR(two.w.SketchY[1][0], 3.95f, 1e-6);
  EXPECT_NEAR(two.w.SketchY[1][1], 3.3f, 1e-5);  // down to the thickened bottom
  EXPECT_EQ(two.Side(2, "50"), FaceEntry::NoFace);  // both faces entered

  Beam leftFirst;
  ASSERT_EQ(leftFirst.Side(kLeft, "100"), FaceEntry::Accepted);
  ASSERT_EQ(leftFirst.TopBottom(kTop, "0"), FaceEntry::Accepted);
  // -0.25 is the left face at -0.15 less the 0.1 thickening.
  EXPECT_NEAR(leftFirst.w.SketchX[1][0], -0.25f, 1e-6);  // the top runs over the left thickening
  EXPECT_NEAR(leftFirst.w.SketchX[1][2], 0.15f, 1e-6);
}

TEST(ThickeningPanel, ShoulderBarsFollowTheWidthLimit) {
  struct Case {
    float width;
    std::vector<std::pair<int32_t, const char*>> faces;  // face, typed
    const char* count;
  } cases[] = {
      {0.30f, {{kTop, "0"}}, "本2"},
      {0.30f, {{kBottom, "-700"}, {kLeft, "100"}}, "本3"},
      {0.40f, {{kTop, "0"}}, "本3"},
      {0.40f, {{kBottom, "-700"}, {kLeft, "100"}}, "本4"},
      {0.35f, {{kTop, "0"}}, "本2"},  // at the limit: within
      {0.40f, {{kLeft, "100"}}, "本2"},
  };
  // Traces: with a top face, widths 0.30 and 0.35 (the limit) give 本2 and 0.40 gives 本3. A bottom
  // plus a left face adds one bar, and a left face alone at 0.40 gives 本2. Each fill sets kind D16
  // and formula L and disables the group's boxes.
  for (const Case& c : cases) {
    Beam t(c.width);
    for (const auto& [face, typed] : c.faces)
      ASSERT_EQ(face == kLeft ? t.Side(face, typed) : t.TopBottom(face, typed), FaceEntry::Accepted);
    t.b.FollowRule[0] = true;
    FillShoulderBarsFromRule(t.m, t.rule, t.w, t.b);
    EXPECT_EQ(t.b.Count[0], c.count) << c.width << " " << c.faces.size();
    EXPECT_EQ(t.b.Kind[0], "D16");
    EXPECT_EQ(t.b.Formula[0], "L");
    EXPECT_FALSE(t.b.Enabled[0]);
  }
}

TEST(ThickeningPanel, SubHoopsAndSubWebBarsFromTheRule) {
  struct Case {
    std::vector<std::pair<int32_t, const char*>> faces;
    const char* hoop;
    const char* webKind;
    const char* webFormula;
  } cases[] = {
      {{{kBottom, "-700"}, {kLeft, "100"}}, "a*2+0.30+0.60+b*2+70d", "D13", "L"},
      {{{kTop, "0"}}, "0.30+a*2+35d*2", "D", ""},
      {{{kLeft, "100"}}, "0.60+b*2+35d*2", "D13", "L"},
  };
  // 0.30 and 0.60 are G1's width and depth; the single-face hoop formulas end in 35d*2, the
  // bottom-plus-side one in 70d. Hoops copy the girder's D10 @200. The web group gets D13 and L
  // only when a side face exists, and otherwise "D", a blank formula and "本".
  for (const Case& c : cases) {
    Beam t;
    for (const auto& [face, typed] : c.faces)
      ASSERT_EQ(face == kLeft ? t.Side(face, typed) : t.TopBottom(face, typed), FaceEntry::Accepted);
    t.b.FollowRule = {true, true, false};
    t.b.Atsu2.clear();
    // With group 2 not following the rule, its boxes stay enabled; it is then switched on and
    // filled alone.
    FillBarGroups(t.m, t.rule, t.w, t.b);
    EXPECT_EQ(t.b.Formula[1], c.hoop);
    EXPECT_EQ(t.b.Kind[1], "D10");
    EXPECT_EQ(t.b.Count[1], "@200");
    EXPECT_EQ(t.b.Atsu2, "0");  // an empty thickness box shows 0
    EXPECT_TRUE(t.b.Enabled[2]);
    t.b.FollowRule[2] = true;
    FillSubWebFromRule(t.m, t.rule, t.w, t.b);
    EXPECT_EQ(t.b.Kind[2], c.webKind);
    EXPECT_EQ(t.b.Formula[2], c.webFormula);
    EXPECT_EQ(t.b.Count[2], std::string(c.webKind) == "D" ? "本" : "本2");
  }
}

TEST(ThickeningPanel, EachGroupTakesItsOwnGirder) {
  Beam t;
  t.m.Lists.Girder[2].push_back(Girder("G9", 0.5f, 0.9f));
  ASSERT_EQ(t.TopBottom(kTop, "0"), FaceEntry::Accepted);
  // G9 is looked up last, yet the formula keeps G1's 0.30, so the fill finds the thickening's own
  // girder rather than relying on the last lookup.
  FindGirderSection(t.m, "G9");  // another girder looked up last
  FillSubHoopFromRule(t.m, t.rule, t.w, t.b);
  EXPECT_EQ(t.b.Formula[1], "0.30+a*2+35d*2");
}

TEST(ThickeningPanel, RecordsAreShownAndStoredBack) {
  Beam t;
  MashiconRec r;
  r.KataSlot = {2, 0, 3, 0, 0, 1, 0};
  r.KataFormula = "L+0.5";
  r.HoopSlot.Kind1 = -1;  // same bar and pitch as the stirrups
  r.HaraStandard = 1;
  r.HaraSlot = {2, 0, 2, 0, 0, 1, 0};
  r.CalcRebar = 1;
  r.FormworkKind = 2;
  t.m.PlanMashicons = {MashiconRec{}, r};
  // Only records 0 and 1 exist, so loading record 2 returns false.
  EXPECT_FALSE(LoadThickeningIntoPanel(t.m, 2, t.w, t.b));
  ASSERT_TRUE(LoadThickeningIntoPanel(t.m, 1, t.w, t.b));
  EXPECT_EQ(t.b.Kind[0], "D13");
  EXPECT_EQ(t.b.Count[0], "本3");
  EXPECT_EQ(t.b.Formula[0], "L+0.5");
  // A hoop kind of -1 shows "***" in both kind and count and ticks SameAsStirrup; storing keeps
  // the -1.
  EXPECT_EQ(t.b.Kind[1], "***");
  EXPECT_EQ(t.b.Count[1], "***");
  EXPECT_TRUE(t.b.SameAsStirrup);
  EXPECT_EQ(t.b.Kind[2], "");  // follows the rule: left for the rule to fill
  EXPECT_TRUE(t.b.FollowRule[2]);
  EXPECT_TRUE(t.b.CalcRebar);
  EXPECT_FALSE(t.b.CalcConcrete);
  EXPECT_EQ(t.b.FormworkKind, 2);

  t.b.Kind[0] = "D16";
  t.b.Count[0] = "4";
  t.b.ConcreteKind = -1;
  ASSERT_TRUE(StoreThickeningFromPanel(t.m, 1, t.w, t.b));
  const MashiconRec& s = t.m.PlanMashicons[1];
  // "D16" is stored as kind 3 and "4" as count 4, while a ConcreteKind of -1 is stored as 0.
  EXPECT_EQ(s.KataSlot.Kind1, 3);
  EXPECT_EQ(s.KataSlot.Count1, 4);
  EXPECT_EQ(s.HoopSlot.Kind1, -1);  // stored back as the stirrups' own
  EXPECT_EQ(s.ConcreteKind, 0);
  EXPECT_EQ(s.HaraStandard, 1);

  t.b.Count[0] = "1..2";  // no whole number: nothing stored
  t.b.Kind[0] = "D10";
  // The refused count leaves the whole record unchanged, the kind included.
  EXPECT_FALSE(StoreThickeningFromPanel(t.m, 1, t.w, t.b));
  EXPECT_EQ(t.p.io.LastText(), "'.2' は整数ではありません");
  EXPECT_EQ(t.m.PlanMashicons[1].KataSlot.Kind1, 3);
}

TEST(ThickeningPanel, TheBoxesReachTheThickeningsOK) {
  ThickeningBoxes b;
  b.Atsu1 = "-700";
  b.Atsu2 = "120";
  b.Kind = {"D16", "D10", "D13"};
  b.Count = {"本2", "@200", "本2"};
  b.Formula = {"L", "a*2", "L+1"};
  b.FollowRule = {true, false, true};
  b.SameAsStirrup = true;
  b.CalcFormwork = true;
  b.FormworkKind = 3;
  const GirderMashiPanel p = GirderMashiPanelOf(b);
  EXPECT_EQ(p.Level, "-700");
  EXPECT_EQ(p.Side, "120");
  EXPECT_EQ(p.KataKind + p.HoopKind + p.HaraKind, "D16D10D13");
  EXPECT_EQ(p.KataSpacing + p.HoopSpacing + p.HaraSpacing, "本2@200本2");
  EXPECT_EQ(p.KataFormula + "|" + p.HoopFormula + "|" + p.HaraFormula, "L|a*2|L+1");
  // Each FollowRule flag becomes the matching Standard flag, and SameAsStirrup becomes
  // HoopAsStirrup.
  EXPECT_TRUE(p.KataStandard && !p.HoopStandard && p.HaraStandard && p.HoopAsStirrup);
  EXPECT_TRUE(!p.CalcConcrete && p.CalcFormwork && !p.CalcRebar);
  EXPECT_EQ(p.ConcreteKind, 0);  // none chosen
  EXPECT_EQ(p.FormworkKind, 3);
}

TEST(ThickeningPanel, SpanRulerLabelsAndSketchConfigurations) {
  // The first argument picks the digit left open: 0 gives whole metres around 6.34, 1 gives tenths
  // and 2 gives hundredths.
  EXPECT_EQ(SpanRulerLabels(0, 6.34), (std::array<std::string, 3>{"5x00", "6x00", "7x00"}));
  EXPECT_EQ(SpanRulerLabels(1, 6.34), (std::array<std::string, 3>{"62x0", "63x0", "64x0"}));
  EXPECT_EQ(SpanRulerLabels(2, 6.34), (std::array<std::string, 3>{"633x", "634x", "635x"}));
  MashiconRec w;
  // Configuration numbers as tested: 0 for no face, 1 for a lone bottom, 2 for a lone side 2, 4
  // for side 2 then bottom, 3 for top then left, and -1 when the second of two counted faces is
  // still 9999.
  EXPECT_EQ(SketchConfiguration(w), 0);
  w.FaceCount = 1;
  w.Face = {kBottom, 9999};
  EXPECT_EQ(SketchConfiguration(w), 1);
  w.Face = {2, 9999};
  EXPECT_EQ(SketchConfiguration(w), 2);
  w.FaceCount = 2;
  w.Face = {2, kBottom};
  EXPECT_EQ(SketchConfiguration(w), 4);
  w.Face = {kTop, kLeft};
  EXPECT_EQ(SketchConfiguration(w), 3);
  w.Face = {kTop, 9999};
  EXPECT_EQ(SketchConfiguration(w), -1);
}

}  // namespace
}  // namespace vorb
