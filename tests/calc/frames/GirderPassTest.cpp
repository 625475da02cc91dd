/*
 * Drives the girder quantity pass, Girder_Calc, over small hand-built floors and checks the text
 * lines it writes. GirderFixture owns a temporary home, scripted user I/O and a CalcRun. It fills
 * the run's work directory, floor settings, rebar names and the specification lap, and its helpers
 * add plan points, column and girder list records and runs of segments. Each test builds a floor
 * and calls Level1, which runs the pass and dumps that floor's level-1 result file. The test then
 * filters the dump with LinesWith, or reads the level-2 summary files, the member blocks or the
 * footing hand-over file. The fixture swaps the program-wide FgHokyoTable for an empty one and
 * restores it on destruction, so tests edit that table only while a fixture is alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/frames/GirderPass.h"
#include "calc/basis/NBaseData.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// A small floor: points, columns, girders and runs of segments, with the
// girder specification's lap of 40d.
struct GirderFixture {
  test::TempHome home;
  test::ScriptedUserIO io;
  std::unique_ptr<CalcRun> run = std::make_unique<CalcRun>();
  // Floor entry whose plan, lists and result files the helpers use when they are given floor 0.
  int32_t floor = 2;
  ShiyoFgHokyoFile savedJoints = FgHokyoTable();  // the program-wide table, given back

  // Defaults to floor entry 2 of 2, and the ground-beam tests pass 1. Only the chosen floor gets a
  // storey height (3.0).
  explicit GirderFixture(int32_t floorIndex = 2, int32_t floorCount = 2) : floor(floorIndex) {
    CalcRun& r = *run;
    r.Work = home.Sub("Tmp");
    r.W.FloorIndex = floorIndex;
    r.W.FloorCount = floorCount;
    r.W.PartIndex = kPartGirder;
    // Floor names are indexed from 1, so entry 0 is untouched and floor 2 is named 2F.
    for (int32_t f = 1; f <= floorCount; ++f) r.W.FloorNames[static_cast<size_t>(f)] = std::to_string(f) + "F";
    // Rebar kinds are 1-based and index 0 stays empty. Kind 1 is D10, kind 2 D13, kind 4 D19 and
    // kind 5 D22, which are the numbers the Bars helper and the cases pass.
    const char* names[] = {"", "D10", "D13", "D16", "D19", "D22", "D25"};
    for (size_t k = 1; k < 7; ++k) {
      r.RangeData.RebarName[k] = names[k];
      r.RangeData.RebarWeight[k] = 1;
    }
    // W.Range points into the run itself, so the CalcRun must stay where it is once built. Holding
    // it through unique_ptr keeps that address fixed even if the fixture moves.
    r.W.Range = &r.RangeData;
    // From this depth stirrups get laps: the stirrup cases show laps at a height of 1.50 and none
    // at 1.49.
    r.W.Cond.StirrupJointDepth = 1.5f;
    r.W.Cond.YoboriPattern = 1;
    // Offset 16 of grade column 0 holds the lap as text. With 40d the expected lines show 0.88 for
    // D22, 0.64 for D16 and 0.40 for D10.
    for (int32_t part : {kShiyoGirder, kShiyoFGirder}) SetSpecText(r.W.Specs.Tables->At(part, 0, 0), 16, "40d");
    r.Header.StoreyHeight[static_cast<size_t>(floorIndex)] = 3.0f;
    // Each test starts from an empty footing-junction table, so bar rows set by an earlier test
    // cannot reach it.
    FgHokyoTable() = ShiyoFgHokyoFile{};
  }
  ~GirderFixture() { FgHokyoTable() = savedJoints; }

  CalcRun& R() { return *run; }
  // An f of 0 means the fixture floor; plans are indexed by floor number.
  CalcPlanFloor& Plan(int32_t f = 0) { return run->Plans[static_cast<size_t>(f ? f : floor)]; }

  // Appends a plan node and returns its index in Members, which segments use as StColumn and
  // EdColumn. The name carries the column or footing name the tests place there, and is empty for
  // a bare point.
  int32_t Point(float x, float y, const std::string& name, int32_t f = 0) {
    FszMemberRec p = NewFszNode();
    p.X = x;
    p.Y = y;
    p.Name = name;
    Plan(f).Members.push_back(p);
    return static_cast<int32_t>(Plan(f).Members.size()) - 1;
  }
  // Shape type 1 is the rectangle case of ColumnsOfEveryShapeEndTheSpanAtTheirFaces.
  void Column(const std::string& name, float b, float d, int32_t f = 0) {
    ColumnLstRec c;
    c.Name = name;
    c.ShapeType = 1;
    c.SizeX = b;
    c.SizeY = d;
    run->Lists.Column[static_cast<size_t>(f ? f : floor)].push_back(c);
  }
  // Sets sections A, B and C alike, makes the stirrups 0.1 smaller than the section each way, and
  // turns on concrete and formwork counting. A Nuno entry is pushed in step with the girder, so
  // both lists keep the same index; nuno names the continuous footing under the girder. The
  // returned reference lets callers fill bar slots after the call.
  GirderLstRec& Girder(const std::string& name, float b, float d, int32_t f = 0, const std::string& nuno = "") {
    GirderLstRec g;
    g.Name = name;
    g.WidthA = g.WidthB = g.WidthC = b;
    g.DepthA = g.DepthB = g.DepthC = d;
    g.StpWidthA = g.StpWidthB = g.StpWidthC = b - 0.1f;
    g.StpHeightA = g.StpHeightB = g.StpHeightC = d - 0.1f;
    g.CalCon = g.CalKata = 1;
    const size_t lf = static_cast<size_t>(f ? f : floor);
    run->Lists.Girder[lf].push_back(g);
    NunoLstEntry e;
    e.Name = nuno;
    run->Lists.Nuno[lf].push_back(e);
    return run->Lists.Girder[lf].back();
  }
  // Kind 0 is the straight segment; the arc test sets Kind 2 and uses the arc point fields
  // instead. st and ed are point indices from Point.
  static FszGbwRec Seg(const std::string& name, int32_t st, int32_t ed) {
    FszGbwRec s = NewFszGbw();
    s.Kind = 0;
    s.StColumn = st;
    s.EdColumn = ed;
    s.Name = name;
    return s;
  }
  // A run is a count in GirderRuns over the next segments of Lines, so the segments of several
  // runs sit back to back. AddRun keeps those counts adding up to the size of Lines. RunNames
  // gives the label, such as Y1, that appears in the headers.
  void AddRun(const std::string& label, const std::vector<FszGbwRec>& segs) {
    Plan().Lines.insert(Plan().Lines.end(), segs.begin(), segs.end());
    Plan().GirderRuns.push_back(static_cast<int32_t>(segs.size()));
    Plan().RunNames.push_back(label);
  }
  // A straight run of girders between columns C1 (0.6 square) at the x
  // positions, along y = 0.
  void ColumnRun(const std::string& label, const std::vector<float>& xs, const std::vector<std::string>& girders) {
    // C1 is added only once per floor, so later ColumnRun calls reuse it.
    if (run->Lists.Column[static_cast<size_t>(floor)].empty()) Column("C1", 0.6f, 0.6f);
    std::vector<int32_t> pts;
    for (float x : xs) pts.push_back(Point(x, 0, "C1"));
    std::vector<FszGbwRec> segs;
    // girders needs one name per gap between positions, that is xs.size() - 1 names.
    for (size_t i = 0; i + 1 < pts.size(); ++i) segs.push_back(Seg(girders[i], pts[i], pts[i + 1]));
    AddRun(label, segs);
  }

  // Runs the whole pass, then reads the fixture floor's level-1 result file back as text.
  std::string Level1() {
    Girder_Calc(*run);
    return DumpResultFile(run->Work, ResultFileName(Level1Prefix(kPartGirder), floor));
  }
  // Only reads the file, so Level1 or Girder_Calc must have run first. list picks the summary
  // prefix: 0 FG, 1 FB, 2 G and 3 B.
  std::string Level2(int32_t list) {
    return DumpResultFile(run->Work, ResultFileName(Level2Prefixes(kPartGirder)[static_cast<size_t>(list)], floor));
  }
};

// Keeps matching lines in file order without their newlines. The match is a plain substring test,
// so a needle such as "0|G1|" would also match "10|G1|".
std::vector<std::string> LinesWith(const std::string& dump, const std::string& needle) {
  std::vector<std::string> out;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);)
    if (line.find(needle) != std::string::npos) out.push_back(line);
  return out;
}

// Columns 6.6 apart less two half columns of 0.3 leave 6.00, so the concrete is 0.30*0.60*6.00 =
// 1.08. G1's formwork adds the soffit 0.30*6.00 = 1.80 to its two sides 0.60*2*6.00 = 7.20. The
// ground beam FG1 gets the sides only.
TEST(GirderPass, ConcreteAndFormworkOfAPlainGirderAndOfAGroundBeamWithoutSoffit) {
  struct Case {
    const char* name;
    const char* conc;
    const char* form;
  };
  const Case cases[] = {
      {"G1", "101|コンクリート|||0.30*0.60*6.00|=1.08*1|1.08|", "201|型枠|||0.60*2*6.00+1.80|=9.00*1|9.00|"},
      {"FG1", "101|コンクリート|||0.30*0.60*6.00|=1.08*1|1.08|", "201|型枠|||0.60*2*6.00|=7.20*1|7.20|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GirderFixture fx;
    // A name starting with F goes to girder list entry 1; any other goes to the fixture floor's
    // list.
    fx.Girder(c.name, 0.3f, 0.6f, c.name[0] == 'F' ? 1 : 0);
    fx.ColumnRun("Y1", {0, 6.6f}, {c.name});
    const std::string l1 = fx.Level1();
    EXPECT_EQ(LinesWith(l1, "|コンクリート|"), std::vector<std::string>{c.conc});
    EXPECT_EQ(LinesWith(l1, "|型枠|"), std::vector<std::string>{c.form});
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// Grade column 0 of the girder specification: a length text at offset.
void GirderSpecText(GirderFixture& fx, size_t offset, const std::string& text, int32_t part = kShiyoGirder) {
  SetSpecText(fx.R().W.Specs.Tables->At(part, 0, 0), offset, text);
}

// kind and count make the first bar row. When pitch is set, count is a spacing: the stirrup cases
// read 200 as 0.2 apart. A second kind makes KindCount 2.
RebarSlot Bars(int32_t kind, int32_t count, bool pitch = false, int32_t kind2 = 0, int32_t count2 = 0) {
  RebarSlot s;
  s.Kind1 = kind;
  s.Count1 = count;
  s.Kind2 = kind2;
  s.Count2 = count2;
  s.IsPitch = pitch ? 1 : 0;
  s.KindCount = kind2 ? 2 : 1;
  s.Times = 1;
  return s;
}

// Spans are 6 - 0.6 = 5.40 and the lap is 40d of D22 = 0.88. A top bar anchors 30d = 0.66 plus the
// 0.60 column, giving 1.26; a bottom bar anchors 25d = 0.55; each inner column adds 0.30. When D22
// is welded the lap term is dropped, and the last field counts the welds: 4.00 for four top bars
// and 3.00 for three bottom bars.
TEST(GirderPass, MainBarsContinueIntoTheNeighboursOfTheRunAndAnchorAtItsEnds) {
  struct Case {
    const char* what;
    int32_t weldFrom;
    std::vector<std::string> top, bottom;
  };
  const Case cases[] = {
      {"laps",
       0,
       {"2101|鉄筋|上主筋/左アンカ筋|D22|1.26+5.40+0.30+0.88*1.00|=7.84*4*1|31.36|",
        "2101|鉄筋|上主筋/通し筋|D22|0.30+5.40+0.30+0.88*1.00|=6.88*4*1|27.52|",
        "2101|鉄筋|上主筋/右アンカ筋|D22|0.30+5.40+1.26+0.88*1.00|=7.84*4*1|31.36|"},
       {"2101|鉄筋|下主筋/左アンカ筋|D22|0.55+5.40+0.30+0.88*1.00|=7.13*3*1|21.39|",
        "2101|鉄筋|下主筋/通し筋|D22|0.30+5.40+0.30+0.88*1.00|=6.88*3*1|20.64|",
        "2101|鉄筋|下主筋/右アンカ筋|D22|0.30+5.40+0.55+0.88*1.00|=7.13*3*1|21.39|"}},
      {"pressure welds from D22",
       5,
       {"2101|鉄筋|上主筋/左アンカ筋|D22|1.26+5.40+0.30|=6.96*4*1|27.84|4.00",
        "2101|鉄筋|上主筋/通し筋|D22|0.30+5.40+0.30|=6.00*4*1|24.00|4.00",
        "2101|鉄筋|上主筋/右アンカ筋|D22|0.30+5.40+1.26|=6.96*4*1|27.84|4.00"},
       {"2101|鉄筋|下主筋/左アンカ筋|D22|0.55+5.40+0.30|=6.25*3*1|18.75|3.00",
        "2101|鉄筋|下主筋/通し筋|D22|0.30+5.40+0.30|=6.00*3*1|18.00|3.00",
        "2101|鉄筋|下主筋/右アンカ筋|D22|0.30+5.40+0.55|=6.25*3*1|18.75|3.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GirderFixture fx;
    GirderSpecText(fx, 34 + 6 * 1, "30d");  // top bars into a terminal column
    GirderSpecText(fx, 34 + 6 * 2, "25d");  // bottom bars into a column
    // weldFrom is a rebar kind. 0 keeps the laps in the first case; 5 (D22) welds the D22 main
    // bars in the second.
    SetWeldKind(fx.R().W.Specs.Tables->At(kShiyoGirder, 0, 0), c.weldFrom);
    GirderLstRec& g = fx.Girder("G1", 0.3f, 0.6f);
    // Slots 0-2 hold the top bars and slots 3-5 the bottom bars of the three sections: 4-D22 on
    // top and 3-D22 below.
    for (size_t i = 0; i < 3; ++i) {
      g.Slots[i] = Bars(5, 4);
      g.Slots[3 + i] = Bars(5, 3);
    }
    fx.ColumnRun("Y1", {0, 6, 12, 18}, {"G1", "G1", "G1"});
    const std::string l1 = fx.Level1();
    EXPECT_EQ(LinesWith(l1, "|上主筋/"), c.top);
    EXPECT_EQ(LinesWith(l1, "|下主筋/"), c.bottom);
    EXPECT_TRUE(LinesWith(l1, "端部/").empty());
  }
}

// At pitch 200, a 5.0 span takes 5.0/0.2 + 1 = 26 stirrups, each a loop of (0.2 + 0.5)*2 = 1.40.
// At a height of 1.50 (the fixture's StirrupJointDepth) the loop (0.2 + 1.5)*2 = 3.40 gains two
// laps of 40d of D10, 0.40 each; at 1.49 it gets none, giving 3.38. Shape 1 at 2.00 adds 0.80, and
// at 1.99 only 0.20.
TEST(GirderPass, StirrupZonesCountsAndShapes) {
  struct Case {
    const char* what;
    float span;
    RebarSlot end1, centre;
    float height;
    int32_t shape;
    std::vector<std::string> lines;
  };
  const RebarSlot at200 = Bars(1, 200, true);
  const Case cases[] = {
      {"three equal sections", 5.0f, at200, at200, 0.5f, 0, {"STP/(標準)|D10|1.40|=1.40*26*1|36.40|"}},
      {"end 1 at 100", 6.0f, Bars(1, 100, true), at200, 0.5f, 0,
       {"STP/(標準)|D10|1.40|=1.40*15*1|21.00|", "STP/(標準)|D10|1.40|=1.40*24*1|33.60|"}},
      {"two rows share a count of 7", 6.0f, Bars(1, 1000, true, 2), Bars(1, 1000, true, 2), 0.5f, 0,
       {"STP/(標準)|D10|1.40|=1.40*4*1|5.60|", "STP/(標準)|D13|1.40|=1.40*3*1|4.20|"}},
      {"laps from 1.50", 5.0f, at200, at200, 1.5f, 0, {"STP/(標準)|D10|3.40+0.40*2|=4.20*26*1|109.20|"}},
      {"no laps at 1.49", 5.0f, at200, at200, 1.49f, 0, {"STP/(標準)|D10|3.38|=3.38*26*1|87.88|"}},
      {"closed ends at 2.00", 5.0f, at200, at200, 2.0f, 1, {"STP/(ﾗｯｷｮ)|D10|4.40+0.80|=5.20*26*1|135.20|"}},
      {"closed ends at 1.99", 5.0f, at200, at200, 1.99f, 1, {"STP/(ﾗｯｷｮ)|D10|4.38+0.20|=4.58*26*1|119.08|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GirderFixture fx;
    GirderLstRec& g = fx.Girder("G1", 0.3f, 0.6f);
    // A fixed width of 0.2 makes each loop length depend on the case's height alone.
    g.StpWidthA = g.StpWidthB = g.StpWidthC = 0.2f;
    g.StpHeightA = g.StpHeightB = g.StpHeightC = c.height;
    g.StrShape = c.shape;
    // Slots 6, 7 and 8 hold the stirrups of end 1, the centre and end 2.
    g.Slots[6] = c.end1;
    g.Slots[7] = c.centre;
    g.Slots[8] = c.centre;
    // With a 0.6 square column at each end, the clear span is exactly c.span.
    fx.ColumnRun("Y1", {0, c.span + 0.6f}, {"G1"});
    fx.Plan().Lines[0].EndSt = "A";  // end 1 takes the outer-end section
    std::vector<std::string> got;
    // Everything before "STP/" is cut off, so only the name, kind and figures are compared.
    for (const std::string& l : LinesWith(fx.Level1(), "|STP/")) got.push_back(l.substr(l.find("STP/")));
    EXPECT_EQ(got, c.lines);
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// A ground beam FG1 (0.4 wide) on floor entry 1 between two footings F1
// (2.0 square, base 0.5 high, base bottom 2.0 below the floor) with base
// columns C1 (0.6 square) above them, 6 m apart.
void GroundBeamOnFootings(GirderFixture& fx, float depth) {
  FootingLstRec f;
  f.Name = "F1";
  f.SizeX = f.SizeY = 2.0f;
  f.BaseHeight = 0.5f;
  f.SLToBaseBottom = -2.0f;
  fx.R().Lists.Footing.push_back(f);
  BColumnLstRec c;
  c.Name = "C1";
  c.ShapeType = 1;
  c.SizeX = c.SizeY = 0.6f;
  fx.R().Lists.BColumn[2].push_back(c);
  fx.Girder("FG1", 0.4f, depth, 1);
  const int32_t a = fx.Point(0, 0, "F1"), b = fx.Point(6, 0, "F1");
  fx.Point(0, 0, "C1", 2);
  fx.Point(6, 0, "C1", 2);
  fx.AddRun("X1", {GirderFixture::Seg("FG1", a, b)});
}

// With Lower 0, Middle 0.5 and Upper 1.0, gaps of 0.40 (depth 1.1) and 0.50 (depth 1.0) give row A
// only, at each end. A gap of 0.51 (depth 0.99) adds rows B and C, and 1.01 (depth 0.49) lies
// above Upper and gives nothing. Row A's D is the gap itself: 35d of D13 is 0.455, so 0.455*2 +
// 0.40 = 1.31.
TEST(GirderPass, JunctionBarsOfAGroundBeamEndingAboveItsFootingsPickTheRowsByTheGap) {
  struct Case {
    float depth;  // gap D = 1.5 - depth
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {1.1f, {"基礎接合部/補強A|D13|35d+0.40+35d|=1.31*2*1|2.62|", "基礎接合部/補強A|D13|35d+0.40+35d|=1.31*2*1|2.62|"}},
      {1.0f, {"基礎接合部/補強A|D13|35d+0.50+35d|=1.41*2*1|2.82|", "基礎接合部/補強A|D13|35d+0.50+35d|=1.41*2*1|2.82|"}},
      {0.99f,
       {"基礎接合部/補強A|D13|35d+0.51+35d|=1.42*2*1|2.84|", "基礎接合部/補強B|D13|35d+1.80+35d|=2.71*2*1|5.42|",
        "基礎接合部/補強C|D13|35d+1.80+35d|=2.71*2*1|5.42|", "基礎接合部/補強A|D13|35d+0.51+35d|=1.42*2*1|2.84|",
        "基礎接合部/補強B|D13|35d+1.80+35d|=2.71*2*1|5.42|", "基礎接合部/補強C|D13|35d+1.80+35d|=2.71*2*1|5.42|"}},
      {0.49f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    GirderFixture fx(1, 2);
    auto& joint = FgHokyoTable().Types[0];
    joint.Lower = 0;
    joint.Middle = 0.5f;
    joint.Upper = 1.0f;
    // Rows 0 and 1 use the gap D and rows 2 and 3 the length L; each row is 2-D13.
    for (size_t r = 0; r < 4; ++r) {
      joint.Bars[r].Kind1 = 2;
      joint.Bars[r].Count1 = 2;
      joint.Bars[r].KindCount = 1;
      joint.Bars[r].Formula = r < 2 ? "35d+D+35d" : "35d+L+35d";
    }
    GroundBeamOnFootings(fx, c.depth);
    std::vector<std::string> got;
    for (const std::string& l : LinesWith(fx.Level1(), "|基礎接合部/")) got.push_back(l.substr(l.find("基礎接合部/")));
    EXPECT_EQ(got, c.items);
  }
}

// 5.40 is the distance between the base columns' faces (6.0 - 0.6). Each end adds 0.40*0.40*0.70 =
// 0.112, shown as 0.11: the gap 1.5 - 1.1 times the footing's reach of 1.0 - 0.3 past the column.
TEST(GirderPass, GroundBeamEndsOverFootingsAddTheirConcreteAndMeasureTheSpanBetweenTheColumnsAbove) {
  GirderFixture fx(1, 2);
  FgHokyoTable().Types[0].Upper = 1.0f;
  GroundBeamOnFootings(fx, 1.1f);
  const std::string l1 = fx.Level1();
  // 0.40 x 0.40 x 0.70 of gap between girder bottom and footing top at each end.
  EXPECT_EQ(LinesWith(l1, "|コンクリート|"),
            std::vector<std::string>{"101|コンクリート|||0.40*1.10*5.40+0.11+0.11|=2.60*1|2.60|"});
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// Two G1 segments of one run write two headers, counted 0 and 1, but only one G summary record.
// That record holds a count of 2, concrete 2 x 1.08 = 2.16 and formwork 2 x 9.00 = 18.00.
TEST(GirderPass, MembersOfOneNameMergeAndHeadersCountFromZero) {
  GirderFixture fx;
  fx.Girder("G1", 0.3f, 0.6f);
  fx.ColumnRun("Y1", {0, 6.6f, 13.2f}, {"G1", "G1"});
  const std::string l1 = fx.Level1();
  const auto headers = LinesWith(l1, "0|G1|");
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[0], "0|G1|||0  Y1:～..   C1--C1左梁天0.00m  右梁天0.00m|||");
  EXPECT_EQ(headers[1], "0|G1|||1  Y1:～..   C1--C1左梁天0.00m  右梁天0.00m|||");
  const std::string g = fx.Level2(2);
  EXPECT_TRUE(g.starts_with("G1|2| c0=2.16 c1=0.00")) << g;
  EXPECT_NE(g.find(" f0=18.00 f1=0.00"), std::string::npos) << g;
  EXPECT_EQ(LinesWith(g, "|").size(), 1u);
}

// Cover areas stored in the run come out as negative formwork in the summary files. In the third
// case the contact [0][1] = 1.0 becomes f1=-1.00 in the FG record, with zeros beside it. The wall
// cover B[0] = 0.3 becomes f0=-0.30 in the G file, and the contact of -4.0 is not above zero and
// adds nothing.
TEST(GirderPass, CoveredFormworkBecomesNegativeSummaryRecords) {
  struct Case {
    const char* what;
    std::function<void(CalcRun&)> fill;
    // Start of the FG, FB, G and B summary files; "" for an empty file.
    std::array<std::string, 4> lists;
    // Searched for in the FG file; the empty text of the first two cases always matches.
    std::string fgHolds;
  };
  const Case cases[] = {
      {"all zero", [](CalcRun&) {}, {"", "", "", ""}, ""},
      {"a slab on a girder", [](CalcRun& r) { r.SlabGirderCover.G[3] = 2.5f; }, {"", "", "床3|99992| f3=-2.50\n", ""}, ""},
      {"the first record tried keeps its zeros, later ones are empty",
       [](CalcRun& r) {
         r.RPlateGirderContact[0][1] = 1.0f;
         r.WallGirderCover.B[0] = 0.3f;
         r.RPlateGirderContact[1][2] = -4.0f;  // not above 0: no record
       },
       {"耐1|99999| c0=0.00", "", "壁接続|99993| f0=-0.30\n", ""},
       " f0=0.00 f1=-1.00 f2=0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GirderFixture fx;
    c.fill(fx.R());
    // The pass is called directly because only the summary files are read.
    Girder_Calc(fx.R());
    for (int32_t list = 0; list < 4; ++list) {
      const std::string got = fx.Level2(list), want = c.lists[static_cast<size_t>(list)];
      // An empty file reads back as "", so these lists must hold no record at all.
      if (want.empty()) EXPECT_EQ(got, "") << list;
      else EXPECT_TRUE(got.starts_with(want)) << list << ": " << got;
    }
    EXPECT_NE(fx.Level2(0).find(c.fgHolds), std::string::npos);
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// Ground beams on floor entry 1: FG1 (0.4 x 1.0) on the continuous footing
// NF1 (0.6 wide) from footing F1 at (0, 0) through a point at (5, 0) to F1
// at (10, 0), and FG2 (0.3 x 0.8) from that point, carried by FG1, to F1 at
// (5, 6), on NF2 when fg2Footing.
void ContinuousFootings(GirderFixture& fx, bool fg1Footing, bool fg2Footing) {
  // F1 is 1.0 square, NF1 0.6 wide and NF2 0.5 wide. An empty nuno name leaves a ground beam
  // without any continuous footing.
  for (const char* name : {"F1", "NF1", "NF2"}) {
    FootingLstRec f;
    f.Name = name;
    f.SizeX = f.SizeY = name[0] == 'F' ? 1.0f : name[2] == '1' ? 0.6f : 0.5f;
    fx.R().Lists.Footing.push_back(f);
  }
  fx.Girder("FG1", 0.4f, 1.0f, 1, fg1Footing ? "NF1" : "");
  fx.Girder("FG2", 0.3f, 0.8f, 1, fg2Footing ? "NF2" : "");
  const int32_t a = fx.Point(0, 0, "F1"), m = fx.Point(5, 0, ""), b = fx.Point(10, 0, "F1"), c = fx.Point(5, 6, "F1");
  fx.AddRun("X1", {GirderFixture::Seg("FG1", a, m - 10000), GirderFixture::Seg("FG1", m - 10000, b)});
  fx.AddRun("Y5", {GirderFixture::Seg("FG2", m, c)});
}

// The expected sizes grow by 72 bytes for each beam handed over: 4 with none, 76 with FG2 and 148
// with both. FG2 runs from y = 0 to F1's face at 6 - 0.5 = 5.5. With NF1 under FG1 it starts at
// NF1's face 0.3 off the line, giving 5.2, and its full length adds NF1's 0.6 width: 5.8.
TEST(GirderPass, GroundBeamsOnContinuousFootingsAreHandedToTheFootingPass) {
  struct Case {
    const char* what;
    bool fg1, fg2;
    size_t bytes;
    float length, fullLength;  // of FG2's record
  };
  // Measured for the footings: FG2 runs from the face of FG1's footing (or
  // FG1's line when it has none) to the footing F1 at y = 5.5; the width of
  // FG1's footing is added to the full length.
  const Case cases[] = {
      {"none", false, false, 4, 0, 0}, {"one", false, true, 76, 5.5f, 5.5f}, {"two", true, true, 148, 5.2f, 5.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GirderFixture fx(1, 1);
    ContinuousFootings(fx, c.fg1, c.fg2);
    fx.Level1();
    EXPECT_EQ(test::ReadBytes(fx.R().Work / "NBaseData.vrb").size(), c.bytes);
    const std::vector<NBaseRec> recs = ReadNBaseFile(fx.R().Work);
    // Without NF2 there is no FG2 record to check.
    if (!c.fg2) continue;
    const NBaseRec& fg2 = recs.back();
    EXPECT_EQ(fg2.Name, "NF2");
    EXPECT_NEAR(fg2.Length, c.length, 1e-4);
    EXPECT_NEAR(fg2.BarLength, c.fullLength, 1e-4);
    EXPECT_NEAR(fg2.BeamWidth, 0.3f, 1e-6);
    EXPECT_EQ(fg2.Label, "Y5:X1～..");
  }
}

// A non-empty directory in the file's place makes the write fail. The FileError message must then
// carry the file name.
TEST(GirderPass, ANBaseFileThatCannotBeWrittenStopsThePassNamingIt) {
  GirderFixture fx(1, 1);
  std::filesystem::create_directories(fx.R().Work / "NBaseData.vrb" / "x");
  try {
    Girder_Calc(fx.R());
    // Reaching this line means the pass returned without throwing.
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("NBaseData.vrb"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// A wall line EW1 between two points without a girder, with fixed openings
// on it and the fitting W1 (1.80 wide) that sits in G2.
void WallWithOpenings(GirderFixture& fx, const std::vector<std::pair<std::string, int32_t>>& openings) {
  fx.Girder("G2", 0.3f, 0.6f);
  const int32_t a = fx.Point(0, 0, ""), b = fx.Point(6, 0, "");
  FszGbwRec s = GirderFixture::Seg("", a, b);
  s.StColumnW = a;
  s.EdColumnW = b;
  s.WallName = "EW1";
  fx.AddRun("Y1", {s});
  for (const auto& [name, code] : openings) {
    FixAllRec r;
    r.FixName = name;
    r.FixPos = code;
    r.FixLine = 0;
    r.FixSeg = 0;
    std::array<uint8_t, 72> raw{};
    EncodeRecord(r, std::span<uint8_t>(raw));
    fx.R().Extra.FixAll[static_cast<size_t>(fx.floor)].push_back(raw);
  }
  fx.R().Tateg.push_back({"W1", "G2", "1", {"1.80", "2.00", "", "", ""}});
}

// W1G2 with code 200 gives a wall girder G2 over W1: 0.30*0.60*1.80 = 0.324, shown as 0.32. Two
// equal openings merge into one header with a multiplier of 2. Code 0, or a fitting name W9 that
// Tateg lacks, writes nothing, not even an empty G summary record.
TEST(GirderPass, WallGirdersOverOpeningsNamedAfterAGirder) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int32_t>> openings;
    std::vector<std::string> headers, concrete;
    std::string level2;  // start of the G summary file
  };
  const Case cases[] = {
      {"one", {{"W1G2", 200}}, {"0|G2|||(壁梁) W1|||"}, {"101|コンクリート|||0.30*0.60*1.80|=0.32*1|0.32|"}, "G2|1| c0=0.32"},
      {"two equal",
       {{"W1G2", 200}, {"W1G2", 200}},
       {"0|G2|||(壁梁) W1|||"},
       {"101|コンクリート|||0.30*0.60*1.80|=0.32*2|0.64|"},
       "G2|2| c0=0.64"},
      {"no girder in the code", {{"W1G2", 0}}, {}, {}, ""},
      {"no fitting of the name", {{"W9G2", 200}}, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GirderFixture fx;
    WallWithOpenings(fx, c.openings);
    const std::string l1 = fx.Level1();
    EXPECT_EQ(LinesWith(l1, "0|G2|"), c.headers);
    EXPECT_EQ(LinesWith(l1, "|コンクリート|"), c.concrete);
    const std::string g = fx.Level2(2);
    if (c.level2.empty()) {
      EXPECT_EQ(g, "");
    } else {
      EXPECT_TRUE(g.starts_with(c.level2)) << g;
    }
  }
}

// G9 has no list record, so its segment is missing from the result file, the G summary and the
// member blocks, which keep G1's block alone.
TEST(GirderPass, AMemberWhoseNameHasNoListRecordIsLeftOut) {
  GirderFixture fx;
  fx.Girder("G1", 0.3f, 0.6f);
  fx.ColumnRun("Y1", {0, 6.6f, 13.2f}, {"G1", "G9"});
  const std::string l1 = fx.Level1();
  EXPECT_EQ(LinesWith(l1, "0|G1|").size(), 1u);
  EXPECT_TRUE(LinesWith(l1, "|G9|").empty());
  EXPECT_EQ(LinesWith(fx.Level2(2), "G9|").size(), 0u);
  EXPECT_EQ(fx.R().W.Lists.MemberBlocks.size(), 1u);
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// A thickening of the first piece of run 0.
GirderMashiRec Thickening(float t1, float t2, int32_t code, float extent, const std::string& length) {
  // t1 and t2 are the two thicknesses and code is the shape; the tests use code 1 for a top
  // thickening and code 3 for a side one. extent is stored unchanged in PositionCode.
  GirderMashiRec m;
  m.Rec.LengthText = length;
  m.Thick1 = t1;
  m.Thick2 = t2;
  m.Rec.ShapeCode = code;
  m.Rec.PositionCode = extent;
  m.Rec.CalcRebar = 1;  // bars counted
  return m;
}

// The general thickening rule with its defaults; pitch mode for wide girders
// when byPitch.
void ThickeningRule(CalcRun& r, bool byPitch) {
  // Writes eleven texts of up to 5 characters at 6-byte steps, then an integer at 68 and a flag
  // byte at 72, which is 1 unless byPitch.
  RecordWriter w(r.Extra.MashiBasis);
  const char* texts[] = {"70", "350", "D16", "2", "3", "0", "35", "35", "35", "35", "@300"};
  for (size_t i = 0; i < 11; ++i) w.Str(6 * i, 5, texts[i]);
  w.I32(68, 0);
  w.U8(72, byPitch ? 0 : 1);
}

TEST(GirderPass, ShoulderBarsOfAThickeningByTheGeneralRule) {
  struct Case {
    float thickness, width;
    bool byPitch;
    std::vector<std::string> lines;
  };
  const std::string two = "打増部/肩筋上|D16|0.60+6.00+0.60+0.64*1|=7.84*2*1|15.68|";
  const std::string three = "打増部/肩筋上|D16|0.60+6.00+0.60+0.64*1|=7.84*3*1|23.52|";
  const Case cases[] = {
      {0.069f, 0.35f, false, {}},
      {0.07f, 0.35f, false, {two}},
      {0.07f, 0.36f, false, {three}},
      {0.07f, 0.36f, true, {three}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.thickness) + " " + std::to_string(c.width) + (c.byPitch ? " pitch" : ""));
    GirderFixture fx;
    ThickeningRule(fx.R(), c.byPitch);
    fx.Girder("G1", c.width, 0.6f);
    fx.ColumnRun("Y1", {0, 6.6f}, {"G1"});
    GirderMashiRec m = Thickening(c.thickness, 0, 1, 55555, "L");
    m.Rec.KataStandard = 1;  // shoulder bars by the rule
    fx.R().Extra.Mashicon[2].push_back(m);
    std::vector<std::string> got;
    for (const std::string& l : LinesWith(fx.Level1(), "|打増部/")) got.push_back(l.substr(l.find("打増部/")));
    EXPECT_EQ(got, c.lines);
  }
}

TEST(GirderPass, AuxiliaryStirrupsOfAThickeningSkipAStirrupZoneOfNoLength) {
  GirderFixture fx;
  ThickeningRule(fx.R(), false);
  GirderLstRec& g = fx.Girder("G1", 0.3f, 0.6f);
  g.DepthA = 0.8f;  // end 1 deeper, its end zone the whole span
  // With end 1 deeper and HaunchA set to L, end 1's zone covers the whole span and the centre zone
  // has no length.
  g.HaunchA = "L";
  g.Slots[6] = Bars(1, 100, true);
  g.Slots[7] = g.Slots[8] = Bars(1, 200, true);
  fx.ColumnRun("Y1", {0, 6.6f}, {"G1"});
  fx.Plan().Lines[0].EndSt = "A";
  // A top thickening from 2.25 m to 7.25 m reaches past the end zone into
  // the centre zone, which has no length.
  GirderMashiRec m = Thickening(0.1f, 0, 1, 2.25f, "5");
  m.Rec.HoopStandard = 1;  // auxiliary stirrups by the rule
  fx.R().Extra.Mashicon[2].push_back(m);
  const std::string l1 = fx.Level1();
  EXPECT_EQ(LinesWith(l1, "|STP/").size(), 2u);
  // Only the end zone's 60 stirrups are shared out: 60 × 3.75/6 + 1.
  EXPECT_EQ(LinesWith(l1, "|打増部/副帯|"),
            std::vector<std::string>{"2101|鉄筋|打増部/副帯|D10|0.20+0.100*2+35d*2|=1.10*38*1|41.80|"});
}

// Twenty thickenings of seven bar rows each give 140 rows. The test expects the dump to stop at
// kBarRows bar lines and the user to get a single notice naming G1, not one notice per dropped
// row.
TEST(GirderPass, BarLinesBeyondTheBlockAreDroppedWithANotice) {
  GirderFixture fx;
  fx.Girder("G1", 0.3f, 0.6f);
  fx.ColumnRun("Y1", {0, 6.6f}, {"G1"});
  // Twenty side thickenings of seven bar lines each.
  for (int i = 0; i < 20; ++i) {
    GirderMashiRec m = Thickening(0, 0.1f, 3, 55555, "L");
    m.Rec.KataSlot = Bars(1, 4, false, 2, 4);
    m.Rec.HoopSlot = Bars(1, 3, false, 2, 3);
    m.Rec.HaraSlot = Bars(1, 2);
    m.Rec.KataFormula = m.Rec.HoopFormula = m.Rec.HaraFormula = "l";
    fx.R().Extra.Mashicon[2].push_back(m);
  }
  const std::string l1 = fx.Level1();
  EXPECT_EQ(LinesWith(l1, "2101|鉄筋|").size(), kBarRows);
  ASSERT_EQ(fx.io.Texts().size(), 1u);
  EXPECT_EQ(fx.io.Texts()[0], BarRowsFullNotice("G1"));
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(GirderPass, BlindingBeddingAndEarthworkOfGroundBeamsOnly) {
  struct Case {
    const char* name;
    float top;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"FG1",
       0,
       {"301|捨コン|||6.00*0.50*0.050|=0.15*1|0.15|", "401|捨コン型枠|||6.00*2|=12.00*1|12.00|",
        "501|地業|||6.00*0.70*0.100|=0.42*1|0.42|", "801|根伐|||(0.30+0.51*2)*6.00*0.75|=5.94*1|5.94|", "1101|埋戻|||5.94-1.65|=4.29*1|4.29|",
        "1201|残土|||0.42+0.15+1.08+0.00|=1.65*1|1.65|"}},
      {"FG1",
       1.0f,
       {"301|捨コン|||6.00*0.50*0.050|=0.15*1|0.15|", "401|捨コン型枠|||6.00*2|=12.00*1|12.00|",
        "501|地業|||6.00*0.70*0.100|=0.42*1|0.42|", "901|盛土|||(0.30+0.20*2)*6.00*0.25|=1.05*1|1.05|"}},
      {"G1", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.top));
    GirderFixture fx;
    fx.R().W.Cond.SuteconFormwork = 1;
    SetSpecReal(fx.R().W.Specs.Tables->At(kShiyoFGirder, 0, 0), 36, 0.1f);
    SetSpecReal(fx.R().W.Specs.Tables->At(kShiyoFGirder, 0, 0), 40, 0.2f);
    GirderLstRec& g = fx.Girder(c.name, 0.3f, 0.6f, c.name[0] == 'F' ? 1 : 0);
    g.LeanConcThick = 0.05f;
    g.GravelThick = 0.1f;
    g.CalDo = 1;
    g.BeamTop = c.top;
    fx.ColumnRun("Y1", {0, 6.6f}, {c.name});
    std::vector<std::string> got;
    for (const std::string& l : LinesWith(fx.Level1(), "|"))
      if (std::stoi(l) >= 301 && std::stoi(l) < 2101) got.push_back(l);
    EXPECT_EQ(got, c.lines);
  }
}

TEST(GirderPass, FootingFormworkUnderGroundBeamEndsIsLeftForTheFootingPass) {
  struct Case {
    float slopeHeight;
    int32_t panelMinus;
    float handed;  // per formwork kind 2, both ends
  };
  // With the footing 0.70 beyond the column, a slope of 0.21 (3/10) is no
  // formwork face; 0.22 is, 0.4 x sqrt(0.70² + 0.22²) at each end.
  const Case cases[] = {{0.21f, 1, 0}, {0.22f, 1, 0.58701f}, {0.22f, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slopeHeight) + " " + std::to_string(c.panelMinus));
    GirderFixture fx(1, 2);
    FgHokyoTable().Types[0].Upper = 1.0f;
    fx.R().W.Cond.PanelMinus = c.panelMinus;
    GroundBeamOnFootings(fx, 1.1f);
    FootingLstRec& f = fx.R().Lists.Footing[0];
    f.SlopeHeight = c.slopeHeight;
    f.CalKata = 1;
    f.KatawakuKind = 2;
    fx.Level1();
    // The index matches the footing's KatawakuKind of 2.
    EXPECT_NEAR(fx.R().JunctionFooting[2], c.handed, 1e-4);
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// Returns the first block of that name. With no such block it returns a static empty one, so the
// checks fail on empty fields instead of reading past the list.
const MemberBlock& BlockOf(GirderFixture& fx, const std::string& name) {
  for (const MemberBlock& b : fx.R().W.Lists.MemberBlocks)
    if (b.Name == name) return b;
  static const MemberBlock none;
  return none;
}

// G2 runs from C1 at x = 0 to p, on the line of G1, which is 0.4 wide with faces at 5.8 and 6.2. A
// deeper G1, or one of equal depth from an earlier run, carries G2 to its near face: 5.8 - 0.3 =
// 5.50. Otherwise G2 runs to the far face, 5.90. The header index, 0 or 1, follows the order in
// which the runs were added.
TEST(GirderPass, AnEndWithoutColumnMeetsTheCrossingGirderAtItsNearOrFarFace) {
  struct Case {
    const char* what;
    float crossingDepth;
    bool crossingFirst;  // the crossing run comes before the girder's own
    const char* concrete;
    const char* memo;
  };
  const Case cases[] = {
      {"deeper girder carries it", 0.8f, false, "0.30*0.60*5.50", "0  Y1:～X6..   C1--G1"},
      {"equal depth of an earlier run", 0.6f, true, "0.30*0.60*5.50", "1  Y1:～X6..   C1--G1"},
      {"equal depth of a later run", 0.6f, false, "0.30*0.60*5.90", "0  Y1:～X6..   C1--G1"},
      {"shallower girder", 0.5f, true, "0.30*0.60*5.90", "1  Y1:～X6..   C1--G1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GirderFixture fx;
    fx.Column("C1", 0.6f, 0.6f);
    fx.Girder("G2", 0.3f, 0.6f);
    fx.Girder("G1", 0.4f, c.crossingDepth);
    const int32_t a = fx.Point(0, 0, "C1"), p = fx.Point(6, 0, "");
    const int32_t s = fx.Point(6, -3, "C1"), e = fx.Point(6, 3, "C1");
    auto own = [&] { fx.AddRun("Y1", {GirderFixture::Seg("G2", a, p)}); };
    auto crossing = [&] {
      fx.AddRun("X6", {GirderFixture::Seg("G1", s, p - 10000), GirderFixture::Seg("G1", p - 10000, e)});
    };
    if (c.crossingFirst) {
      crossing();
      own();
    } else {
      own();
      crossing();
    }
    fx.Level1();
    const MemberBlock& b = BlockOf(fx, "G2");
    EXPECT_EQ(b.Conc.Formula, c.concrete);
    EXPECT_TRUE(b.Memo.starts_with(c.memo)) << b.Memo;
  }
}

// The column faces are 1.00 apart. A rise of 0.30 gives sqrt(1.09), about 1.04, with only the
// soffit 0.30*1.04 = 0.31 on top of the sides. A rise of 0.40 is steeper than 3/10, so the top
// 0.30*1.08 joins the soffit to give 0.65.
TEST(GirderPass, ASlopedGirderIsLongerAndSteepOnesGetTopFormwork) {
  struct Case {
    float rise;
    const char* concrete;
    const char* formwork;
  };
  // 1.00 between the column faces.
  const Case cases[] = {
      {0, "0.30*0.60*1.00", "0.60*2*1.00+0.30"},
      {0.3f, "0.30*0.60*1.04", "0.60*2*1.04+0.31"},
      {0.4f, "0.30*0.60*1.08", "0.60*2*1.08+0.65"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rise);
    GirderFixture fx;
    // Turns on top formwork, which the steep cases need.
    fx.R().W.Cond.UpperFormwork = 1;
    fx.Girder("G1", 0.3f, 0.6f);
    fx.ColumnRun("Y1", {0, 1.6f}, {"G1"});
    fx.Plan().Lines[0].TopSt = 0;
    fx.Plan().Lines[0].TopEd = c.rise;
    fx.Level1();
    const MemberBlock& b = BlockOf(fx, "G1");
    EXPECT_EQ(b.Conc.Formula, c.concrete);
    EXPECT_EQ(b.Form.Formula, c.formwork);
  }
}

// Code 1 lays t1 over the 0.30 width. Code 4 lays t1 over the width widened by t2 (0.35) and adds
// t2 over the depth, with formwork on both sides of t1 plus t2. Code 5 on a ground beam keeps only
// t1's two sides. Zero thicknesses leave the row's formulas and name empty.
TEST(GirderPass, ConcreteAndFormworkOfThickenings) {
  struct Case {
    const char* name;
    float t1, t2;
    int32_t code;
    const char* concrete;
    const char* formwork;
  };
  const Case cases[] = {
      {"G1", 0.1f, 0, 1, "0.100*0.30*6.00", "0.100*2*6.00"},
      {"G1", 0.1f, 0.05f, 4, "(0.100*0.35+0.050*0.60)*6.00", "(0.100*2+0.050)*6.00"},
      {"FG1", 0.1f, 0.05f, 5, "(0.100*0.35+0.050*0.60)*6.00", "0.100*2*6.00"},
      {"G1", 0, 0, 1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.code));
    GirderFixture fx;
    fx.Girder(c.name, 0.3f, 0.6f, c.name[0] == 'F' ? 1 : 0);
    fx.ColumnRun("Y1", {0, 6.6f}, {c.name});
    GirderMashiRec m = Thickening(c.t1, c.t2, c.code, 55555, "L");
    m.Rec.CalcConcrete = 1;  // concrete counted
    fx.R().Extra.Mashicon[2].push_back(m);
    fx.Level1();
    const MemberBlock& b = BlockOf(fx, c.name);
    EXPECT_EQ(b.Conc.RowFormula[0], c.concrete);
    EXPECT_EQ(b.Form.RowFormula[0], c.formwork);
    EXPECT_EQ(b.Conc.RowName[0], *c.concrete ? "打増部ｺﾝｸﾘｰﾄ" : "");
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(GirderPass, AnArcGirderIsMeasuredAlongBothFacesBetweenTheColumns) {
  GirderFixture fx;
  fx.Column("C1", 0.6f, 0.6f);
  fx.Girder("G1", 0.3f, 0.6f);
  const int32_t a = fx.Point(10, 0, "C1"), b = fx.Point(0, 10, "C1");
  // The point fields are zero because an arc takes its ends from ArcStColumn and ArcEdColumn.
  FszGbwRec s = GirderFixture::Seg("G1", 0, 0);
  s.Kind = 2;
  s.ArcStColumn = a;
  s.ArcEdColumn = b;
  s.Radius = 10;
  fx.AddRun("R1", {s});
  fx.Level1();
  // Faces of radius 9.85 and 10.15 from the columns' sides at 0.3 off the
  // axes: 14.872 and 15.344.
  EXPECT_EQ(BlockOf(fx, "G1").Conc.Formula, "0.30*0.60*15.11");
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(GirderPass, ColumnsOfEveryShapeEndTheSpanAtTheirFaces) {
  struct Case {
    const char* what;
    int32_t shape;
    float b, d, c;
    const char* concrete;
  };
  // A girder 0.3 wide runs up the y axis from the column under test at the
  // origin to a 0.6 square column at y = 6.6 (face at 6.3).
  const Case cases[] = {
      {"rectangle", 1, 0.6f, 0.6f, 0, "0.30*0.60*6.00"},
      {"circle of radius 0.3", 2, 0.3f, 0, 0, "0.30*0.60*6.04"},        // faces at 0.260
      {"arched side towards the girder", 3, 0.6f, 0.4f, 0.2f, "0.30*0.60*6.04"},  // cap at 0.263
      {"trapezoid", 4, 0.6f, 0.6f, 0.2f, "0.30*0.60*6.19"},             // faces at -0.075 and 0.3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GirderFixture fx;
    fx.Column("C1", 0.6f, 0.6f);
    ColumnLstRec col;
    col.Name = "C9";
    col.ShapeType = c.shape;
    col.SizeX = c.b;
    col.SizeY = c.d;
    col.SizeZ = c.c;
    fx.R().Lists.Column[2].push_back(col);
    fx.Girder("G1", 0.3f, 0.6f);
    const int32_t a = fx.Point(0, 0, "C9"), b = fx.Point(0, 6.6f, "C1");
    fx.AddRun("X1", {GirderFixture::Seg("G1", a, b)});
    fx.Level1();
    EXPECT_EQ(BlockOf(fx, "G1").Conc.Formula, c.concrete);
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(GirderPass, WebBarsAndTies) {
  struct Case {
    const char* what;
    RebarSlot web, ties;
    std::vector<std::string> lines;
  };
  RebarSlot ties = Bars(1, 1000, true);
  ties.Times = 2;  // two ties at each place
  RebarSlot noState = Bars(2, 4);
  noState.KindCount = 0;
  const Case cases[] = {
      {"web bars with extra lengths and a lap", Bars(2, 4), RebarSlot{},
       {"腹筋|D13|0.10+6.00+0.10+0.33*1|=6.53*4*1|26.12|"}},
      {"a web slot without a state gives nothing", noState, RebarSlot{}, {}},
      {"ties at a pitch, doubled", RebarSlot{}, ties, {"巾止筋|D10|0.20|=0.20*14*1|2.80|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GirderFixture fx;
    GirderSpecText(fx, 112, "0.1m");  // extra length of web bars
    GirderSpecText(fx, 28, "25d");    // web-bar lap
    GirderLstRec& g = fx.Girder("G1", 0.3f, 0.6f);
    g.StpWidthA = g.StpWidthB = g.StpWidthC = 0.2f;
    g.Slots[12] = c.web;
    // Slot 12 holds the web bars and slots 13-15 the ties of the three sections.
    g.Slots[13] = g.Slots[14] = g.Slots[15] = c.ties;
    fx.ColumnRun("Y1", {0, 6.6f}, {"G1"});
    std::vector<std::string> got;
    for (const std::string& l : LinesWith(fx.Level1(), "2101|鉄筋|")) got.push_back(l.substr(std::string("2101|鉄筋|").size()));
    EXPECT_EQ(got, c.lines);
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(GirderPass, AGirderSteppedAtAnInnerPointIsMeasuredAlongItsLegs) {
  GirderFixture fx;
  fx.R().W.Cond.UpperFormwork = 1;
  fx.Column("C1", 0.6f, 0.6f);
  fx.Girder("G1", 0.3f, 0.6f);
  const int32_t a = fx.Point(0, 0, "C1"), m = fx.Point(3.3f, 0, ""), b = fx.Point(6.6f, 0, "C1");
  // Both legs share the inner point m, and each measures 3.00 from a column face to m. Top
  // formwork 2.80 is the soffit 0.30*6.16 plus the top of the steep leg, 0.30*3.16.
  FszGbwRec low = GirderFixture::Seg("G1", a, m - 10000), high = GirderFixture::Seg("G1", m - 10000, b);
  low.TopSt = low.TopEd = 0;
  high.TopSt = high.TopEd = 1.0f;
  fx.AddRun("Y1", {low, high});
  fx.Level1();
  // sqrt(3.00² + 1.00²) up to the step, then 3.00 level; the first leg is
  // steeper than 3/10 and gets top formwork.
  const MemberBlock& g = BlockOf(fx, "G1");
  EXPECT_EQ(g.Conc.Formula, "0.30*0.60*6.16");
  EXPECT_EQ(g.Form.Formula, "0.60*2*6.16+2.80");
  // Both legs are G1, so they merge into one block.
  EXPECT_EQ(fx.R().W.Lists.MemberBlocks.size(), 1u);
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// End 1 anchors 30d of D22 (0.66) plus 0.60, giving 1.26. Into G1 the bar stops at the near face,
// a span of 5.50, and anchors 35d = 0.77 for a girder or 25d = 0.55 for a beam. A free end makes
// the span 6.0 - 0.3 = 5.70 with 20d = 0.44, and the open case expects the same line. The lap of
// 0.88 is added once.
TEST(GirderPass, TopBarsAnchorIntoWhatTheEndMeets) {
  struct Case {
    const char* what;
    const char* name;
    bool crossing;
    const char* line;
    bool open = false;  // the piece's end index marks a point it does not end at
  };
  // End 1 on a column that starts the run (30d plus the column's 0.60),
  // end 2 into a girder G1 across the end point (35d for girders, 25d for
  // beams) or free (20d).
  const Case cases[] = {
      {"girder into a girder", "G2", true, "上主筋/両アンカ筋|D22|1.26+5.50+0.77+0.88*1.00|=8.41*4*1|33.64|"},
      {"beam into a girder", "B2", true, "上主筋/両アンカ筋|D22|1.26+5.50+0.55+0.88*1.00|=8.19*4*1|32.76|"},
      {"free end", "G2", false, "上主筋/両アンカ筋|D22|1.26+5.70+0.44+0.88*1.00|=8.28*4*1|33.12|"},
      {"end reaching no support", "G2", false, "上主筋/両アンカ筋|D22|1.26+5.70+0.44+0.88*1.00|=8.28*4*1|33.12|", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GirderFixture fx;
    GirderSpecText(fx, 34 + 6 * 1, "30d");
    GirderSpecText(fx, 34 + 6 * 4, "35d");
    GirderSpecText(fx, 34 + 6 * 6, "25d");
    GirderSpecText(fx, 34 + 6 * 10, "20d");
    fx.Column("C1", 0.6f, 0.6f);
    GirderLstRec& g = fx.Girder(c.name, 0.3f, 0.6f);
    for (size_t i = 0; i < 3; ++i) g.Slots[i] = Bars(5, 4);
    fx.Girder("G1", 0.4f, 0.8f);
    const int32_t a = fx.Point(0, 0, "C1"), p = fx.Point(6, 0, "");
    fx.AddRun("Y1", {GirderFixture::Seg(c.name, a, c.open ? p - 10000 : p)});
    if (c.crossing) {
      const int32_t s = fx.Point(6, -3, "C1"), e = fx.Point(6, 3, "C1");
      fx.AddRun("X6", {GirderFixture::Seg("G1", s, p - 10000), GirderFixture::Seg("G1", p - 10000, e)});
    }
    fx.Level1();
    const MemberBlock& b = BlockOf(fx, c.name);
    // Only bar row 0 is checked, its fields joined the way the result file joins them.
    EXPECT_EQ(b.BarRowName[0] + "|" + b.BarRowKind[0] + "|" + b.BarRowFormula[0] + "|" + b.BarRowProduct[0] + "|" +
                  b.BarRowQty[0] + "|",
              c.line);
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(GirderPass, TheExcavationOfAGroundBeamStopsAtTheWidenedExcavationOfTheBeamItMeets) {
  GirderFixture fx;
  fx.Column("C1", 0.6f, 0.6f);
  fx.Girder("FG1", 0.4f, 1.0f, 1);
  // Only FG2 counts earthwork, so its dig is the only one measured.
  fx.Girder("FG2", 0.3f, 0.6f, 1).CalDo = 1;
  const int32_t p = fx.Point(0, 0, ""), c = fx.Point(0, 6.6f, "C1");
  const int32_t w = fx.Point(-3, 0, "C1"), e = fx.Point(3, 0, "C1");
  fx.AddRun("X1", {GirderFixture::Seg("FG1", w, p - 10000), GirderFixture::Seg("FG1", p - 10000, e)});
  fx.AddRun("Y1", {GirderFixture::Seg("FG2", p, c)});
  fx.Level1();
  // The concrete runs from FG1's face at 0.20 to C1's face at 6.3, giving 6.10. The dig starts
  // from FG1's widened face at 0.75, giving 6.3 - 0.75 = 5.55.
  const MemberBlock& b = BlockOf(fx, "FG2");
  // FG1 is 1.00 deep: 0.55 of extra width each side moves its face from
  // 0.20 to 0.75; FG2's own excavation is 0.60 deep with 0.49 each side.
  EXPECT_EQ(b.Conc.Formula, "0.30*0.60*6.10");
  EXPECT_EQ(b.Earth[5].Formula, "(0.30+0.49*2)*5.55*0.60");
}

}  // namespace
}  // namespace vorb
