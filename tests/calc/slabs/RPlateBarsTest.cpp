#include <gtest/gtest.h>

#include "calc/RPlateFixture.h"
#include "specs/ShiyoData.h"

namespace vorb {
namespace {

using test::RPlateFloor;

RebarSlot Count(int32_t kind, int32_t n) { return RebarSlot{kind, 0, n, 0, 0, 1, 0}; }
RebarSlot Pitch(int32_t kind, int32_t mm, int32_t kind2 = 0) {
  return RebarSlot{kind, kind2, mm, 0, 1, kind2 ? 2 : 1, 0};
}
constexpr int32_t D10 = 1, D13 = 2, D16 = 3, D19 = 4, D22 = 5;

// The basic grade row of the pressure slab: laps 0.45 m, top extra length
// 0.15 m, anchorage into girders 0.40 m (top) and 0.30 m (bottom), free
// ends 0.20 m and 0.10 m; pressure welds from weldFrom on.
void BasicRow(RPlateFloor& fl, int32_t weldFrom = 0) {
  ShiyoGradeRec& r = fl.run.W.Specs.Tables->At(kShiyoRPlate, 0, 0);
  SetWeldKind(r, weldFrom);
  const std::pair<size_t, const char*> texts[] = {{16, "0.45m"}, {22, "0.15m"}, {28, "0.40m"},
                                                  {34, "0.30m"}, {40, "0.2m"},  {46, "0.1m"}};
  for (auto [off, t] : texts) SetSpecText(r, off, t);
}

// A slab of L × S inside 0.4 m girders G1.
RPlateLstRec& Slab(RPlateFloor& fl, float L, float S) {
  fl.GirderRec("G1", 0.4f, 2.0f);
  fl.Polygon("R1", {{0, 0}, {L + 0.4f, 0}, {L + 0.4f, S + 0.4f}, {0, S + 0.4f}}, {"G1"});
  BasicRow(fl);
  return fl.Member("R1", 0.3f);
}

// "name|kind|formula|product|quantity|welds" of the rebar lines of member m.
std::vector<std::string> Bars(const RPlateFloor& fl, size_t m = 0) {
  std::vector<std::string> out;
  size_t member = 0;
  bool first = true;
  for (const Level1Line& l : fl.Level1()) {
    if (l.LineClass == kLineHeader) {
      if (!first) ++member;
      first = false;
    }
    if (member == m && l.LineClass == kLineBar)
      out.push_back(l.KindText + "|" + l.BarKind + "|" + l.Formula + "|" + l.ProductText + "|" + l.Quantity + "|" +
                    l.WeldCount);
  }
  return out;
}

TEST(RPlateBars, ThroughBarsOfStripsWithLapsOrWelds) {
  struct Case {
    const char* what;
    int32_t weldFrom;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"laps",
       0,
       {"*(両端)上端筋/両ア|D13|0.40+6.00+0.40+0.45*1.00|=7.25*10*1|72.50|",
        "*(中央)上端筋/両ア|D10|0.40+6.00+0.40+0.45*1.00|=7.25*3*1|21.75|"}},
      {"pressure welds from D13 on",
       D13,
       {"*(両端)上端筋/両ア|D13|0.40+6.00+0.40|=6.80*10*1|68.00|10.00",
        "*(中央)上端筋/両ア|D10|0.40+6.00+0.40+0.45*1.00|=7.25*3*1|21.75|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RPlateFloor fl;
    RPlateLstRec& r = Slab(fl, 8, 6);
    BasicRow(fl, c.weldFrom);
    r.Slots[0] = r.Slots[1] = Count(D10, 3);  // direction 1, top "A" and "B"
    r.Slots[2] = Count(D13, 5);               // top "C"
    fl.Voids().PairSlots[0] = Count(D13, 5);  // top "D"
    fl.Run();
    EXPECT_EQ(Bars(fl), c.lines);
  }
}

TEST(RPlateBars, TwoKindsAtAPitchAlternate) {
  RPlateFloor fl;
  RPlateLstRec& r = Slab(fl, 6, 4);
  r.Slots[0] = r.Slots[1] = Pitch(D13, 200, D10);  // centre strip 2.0 m: 11 bars
  r.Slots[2] = Count(D16, 2);
  fl.Voids().PairSlots[0] = Count(D16, 2);
  fl.Voids().YU = "2";  // end strips across L
  fl.Run();
  EXPECT_EQ(Bars(fl), (std::vector<std::string>{"*(両端)上端筋/両ア|D16|0.40+4.00+0.40|=4.80*4*1|19.20|",
                                                "*(中央)上端筋/両ア|D13|0.40+4.00+0.40|=4.80*6*1|28.80|",
                                                "*(中央)上端筋/両ア|D10|0.40+4.00+0.40|=4.80*5*1|24.00|"}));
}

TEST(RPlateBars, PartialBarsAndBends) {
  struct Case {
    const char* what;
    bool bendFlag;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"bend bars allowed",
       true,
       {"*(中央)上端筋/両ア|D13|0.40+4.00+0.40|=4.80*3*1|14.40|",
        "*(中央)ベンド筋/両ア|D13|0.40+4.30+0.40|=5.10*3*1|15.30|",
        "*(中央)下端筋/両ア|D13|0.30+4.00+0.30|=4.60*3*1|13.80|"}},
      {"partial bars stay straight",
       false,
       {"*(中央)上端筋/両ア|D13|0.40+4.00+0.40|=4.80*3*1|14.40|", "*(中央)ﾄｯﾌﾟ筋/ア|D13|0.40+1.00+0.15|=1.55*3*1|4.65|",
        "*(中央)ﾄｯﾌﾟ筋/ア|D13|0.40+1.00+0.15|=1.55*3*1|4.65|", "*(中央)下端筋/両ア|D13|0.30+4.00+0.30|=4.60*3*1|13.80|",
        "*(中央)下中央ﾄｯﾌﾟ筋|D13|0.15+2.00+0.15|=2.30*3*1|6.90|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RPlateFloor fl;
    RPlateLstRec& r = Slab(fl, 6, 4);
    r.Slots[0] = Count(D13, 6);  // top: more bars at the ends
    r.Slots[1] = Count(D13, 3);
    r.Slots[3] = Count(D13, 3);  // bottom: more bars in the centre
    r.Slots[4] = Count(D13, 6);
    r.BendS1 = c.bendFlag ? 1 : 0;
    fl.Run();
    EXPECT_EQ(Bars(fl), c.lines);
  }
}

TEST(RPlateBars, TiesAtTheCrossingsOfAGrid) {
  struct Case {
    const char* what;
    int32_t endKind;  // the kind of zones "C" and "D" of set 1
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one grid over the whole slab", D10, {"st巾止|D10|0.30|=0.30*315*1|94.50|"}},
      // End widths 1 m: "A" 5 × 15 twice, "B" (8 − 2) × 15, "C" 5 × (5 − 1)
      // four times, "D" (8 − 2) × (5 − 1) twice.
      {"zone by zone",
       D13,
       {"st巾止|D10|0.30|=0.30*150*1|45.00|", "st巾止|D10|0.30|=0.30*90*1|27.00|", "st巾止|D13|0.30|=0.30*80*1|24.00|",
        "st巾止|D13|0.30|=0.30*48*1|14.40|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RPlateFloor fl;
    Slab(fl, 6, 4);
    for (size_t z = 0; z < 4; ++z) fl.Voids().TieSlots[z] = Pitch(z < 2 ? D10 : c.endKind, 300);
    fl.Run();
    EXPECT_EQ(Bars(fl), c.lines);
  }
}

TEST(RPlateBars, PlanOpeningCutsTheBarsOfItsZones) {
  RPlateFloor fl;
  RPlateLstRec& r = Slab(fl, 6, 4);
  r.Slots[0] = r.Slots[1] = Pitch(D13, 200);
  r.Slots[2] = Pitch(D10, 200);
  FszSlabRec& item = fl.Plan().RPlateRegions.back();
  item.OpenCount = 1;
  item.OpenName[0] = "1*1";
  item.OpenNum[0] = 1;
  item.OpenPos[0] = 14;  // the middle band along S
  fl.Run();
  const auto lines = Bars(fl);
  ASSERT_GE(lines.size(), 2u);
  // Zone "A" twice over its end portions (1.00 m), zone "B" over the centre portion.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"開口/1*1(E)上|D13|-1.00|=-1.00*8*1|-8.00|", "開口/1*1(E)上|D13|-2.00|=-2.00*4*1|-8.00|"}));
}

TEST(RPlateBars, LinesBeyondTheBlockAreRefused) {
  RPlateFloor fl;
  RPlateLstRec& r = Slab(fl, 6, 4);
  for (size_t d : {size_t{0}, size_t{6}}) {
    r.Slots[d] = r.Slots[d + 1] = Pitch(D13, 200, D10);
    r.Slots[d + 2] = Pitch(D16, 200, D19);
    r.Slots[d + 3] = r.Slots[d + 4] = Pitch(D13, 200, D10);
    r.Slots[d + 5] = Pitch(D16, 200, D19);
  }
  fl.Voids().PairSlots = {Pitch(D16, 200, D19), Pitch(D16, 200, D19), Pitch(D16, 200, D19), Pitch(D16, 200, D19)};
  FszSlabRec& item = fl.Plan().RPlateRegions.back();
  item.OpenCount = 5;
  for (size_t i = 0; i < 5; ++i) {
    item.OpenName[i] = "1*1";
    item.OpenNum[i] = 1;
    item.OpenPos[i] = 14;
    fl.Voids().OpenSizeX[i] = fl.Voids().OpenSizeY[i] = 1;
    fl.Voids().OpenPos[i] = "B";
    fl.Voids().OpenDedRebar[i] = 1;
  }
  fl.Run();
  EXPECT_EQ(Bars(fl).size(), 101u);
  EXPECT_EQ(fl.io.Texts(), std::vector<std::string>{BarRowsFullNotice("R1")});
}

// Two slabs side by side over the middle girder, or one slab under a
// narrower neighbour sharing part of its top side; uniform top bars.
TEST(RPlateBars, BarsRunOnThroughGirdersShared) {
  struct Case {
    const char* what;
    int32_t layout;  // 0 side by side, 1 a neighbour over part of the top side
    float neighbourTop;
    int32_t bars;
    std::vector<std::string> lines;  // the first slab's lines ending at the shared girder
  };
  const Case cases[] = {
      {"identical neighbour: bars continue", 0, 0, 10, {" モチアミ上筋/片ア|D13|0.40+6.00+0.00+0.45*1.00|=6.85*10*1|68.50|"}},
      {"neighbour 0.1 m lower: bars stop", 0, -0.1f, 10, {" モチアミ上筋/両ア|D13|0.40+6.00+0.40+0.45*1.00|=7.25*10*1|72.50|"}},
      {"half the side shared",
       1,
       0,
       5,
       {"*モチアミ上筋/両ア|D13|0.40+4.00+0.40|=4.80*2*1|9.60|", "*モチアミ上筋/片ア|D13|0.00+4.00+0.40+0.45*0.50|=4.63*2*1|9.26|",
        "*モチアミ上筋/連続|D13|0.00+4.00+0.00+0.45*0.50|=4.23*1*1|4.23|"}},
      // 6.2 m of plan segment shared along a side of 6.0 m between faces:
      // the stop share is held at 0, not below.
      {"shared plan length longer than the side", 2, 0, 20,
       {"*モチアミ上筋/片ア|D13|0.20+4.00+0.40+0.45*0.50|=4.83*20*1|96.60|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RPlateFloor fl;
    BasicRow(fl);
    const float w = c.layout == 2 ? 0.4f : 0.0f;
    fl.GirderRec("G0", w, 2.0f);
    RPlateLstRec& r = fl.Member("R1", 0.3f);
    for (size_t d : {size_t{0}, size_t{6}}) r.Slots[d] = r.Slots[d + 1] = r.Slots[d + 2] = Count(D13, c.bars);
    fl.Voids().PairSlots[0] = fl.Voids().PairSlots[2] = Count(D13, c.bars);
    if (c.layout == 0) {
      const int32_t p0 = fl.Point(0, 0), p1 = fl.Point(6, 0), p2 = fl.Point(12, 0), p3 = fl.Point(12, 4),
                    p4 = fl.Point(6, 4), p5 = fl.Point(0, 4);
      const int32_t mid = fl.Girder(p1, p4, "G0");
      fl.Region("R1", {p0, p1, p4, p5},
                {{fl.Girder(p0, p1, "G0"), 0}, {mid, 0}, {fl.Girder(p4, p5, "G0"), 0}, {fl.Girder(p5, p0, "G0"), 0}});
      fl.Region("R1", {p1, p2, p3, p4},
                {{fl.Girder(p1, p2, "G0"), 0}, {fl.Girder(p2, p3, "G0"), 0}, {fl.Girder(p3, p4, "G0"), 0}, {mid, 0}},
                c.neighbourTop);
      fl.Run();
      const auto lines = Bars(fl);
      std::vector<std::string> dir2;
      for (const std::string& l : lines)
        if (l.rfind(" モチアミ上筋", 0) == 0) dir2.push_back(l);
      EXPECT_EQ(dir2, c.lines);
      continue;
    }
    // The first slab: L × 4 between faces, its top side in two segments,
    // the first of them shared with the neighbour above.
    const float x1 = c.layout == 1 ? 3 : 0.2f, right = c.layout == 1 ? 6 : 6.4f, top = c.layout == 1 ? 4 : 4.4f;
    const int32_t a = fl.Point(0, 0), b = fl.Point(right, 0), cc = fl.Point(right, top), m = fl.Point(x1, top),
                  d = fl.Point(0, top);
    const int32_t shared = c.layout == 1 ? fl.Girder(m, d, "G0") : fl.Girder(cc, m, "G0");
    const int32_t other = c.layout == 1 ? fl.Girder(cc, m, "G0") : fl.Girder(m, d, "G0");
    fl.Region("R1", {a, b, cc, d},
              {{fl.Girder(a, b, "G0"), 0}, {fl.Girder(b, cc, "G0"), 0},
               {c.layout == 1 ? other : shared, 0}, {c.layout == 1 ? shared : other, 0}, {fl.Girder(d, a, "G0"), 0}});
    const int32_t lo = c.layout == 1 ? d : m, hi = c.layout == 1 ? m : cc;  // the shared segment's ends
    const int32_t e = fl.Point(fl.Plan().Members[static_cast<size_t>(hi)].X, top + 3),
                  f = fl.Point(fl.Plan().Members[static_cast<size_t>(lo)].X, top + 3);
    fl.Region("R1", {lo, hi, e, f},
              {{shared, 0}, {fl.Girder(hi, e, "G0"), 0}, {fl.Girder(e, f, "G0"), 0}, {fl.Girder(f, lo, "G0"), 0}});
    fl.Run();
    const auto lines = Bars(fl);
    std::vector<std::string> dir1;
    for (const std::string& l : lines)
      if (l.rfind("*モチアミ上筋", 0) == 0) dir1.push_back(l);
    EXPECT_EQ(dir1, c.lines);
  }
}

}  // namespace
}  // namespace vorb
