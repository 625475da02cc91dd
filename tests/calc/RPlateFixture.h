// A small floor for the pressure-slab pass: plan points, girder segments
// (one run each unless joined), pressure-slab regions, girder and
// pressure-slab list records, and readers of the files the pass writes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/slabs/RPlatePass.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {

class RPlateFloor {
 public:
  explicit RPlateFloor(int32_t floor = 1) : f(floor) {
    run.Work = home.Sub("Work");
    run.W.FloorIndex = f;
    run.W.PartIndex = kPartPressureSlab;
    run.W.FloorCount = f;
    run.W.FloorNames[static_cast<size_t>(f)] = "1F";
    const char* names[] = {"", "D10", "D13", "D16", "D19", "D22", "D25"};
    for (size_t k = 1; k < std::size(names); ++k) run.RangeData.RebarName[k] = names[k];
    run.W.Range = &run.RangeData;
  }

  CalcPlanFloor& Plan() { return run.Plans[static_cast<size_t>(f)]; }

  int32_t Point(float x, float y, const std::string& name = "") {
    FszMemberRec m = NewFszNode();
    m.X = x;
    m.Y = y;
    m.Name = name;
    Plan().Members.push_back(m);
    return static_cast<int32_t>(Plan().Members.size()) - 1;
  }

  // A new run of one straight segment; returns the run number.
  int32_t Girder(int32_t a, int32_t b, const std::string& name, float topSt = kFszUnsetLevel,
                 float topEd = kFszUnsetLevel) {
    FszGbwRec g = NewFszGbw();
    g.Kind = 0;
    g.StColumn = a;
    g.EdColumn = b;
    g.Name = name;
    g.TopSt = topSt;
    g.TopEd = topEd;
    g.EccMode = 3;
    Plan().Lines.push_back(g);
    Plan().GirderRuns.push_back(1);
    return static_cast<int32_t>(Plan().GirderRuns.size()) - 1;
  }

  // A region over the given corners and (run, position) edge entries.
  FszSlabRec& Region(const std::string& name, std::vector<int32_t> corners,
                     std::vector<std::pair<int32_t, int32_t>> edges, float level = 0, int32_t below = 0) {
    FszSlabRec r = NewFszRegion();
    r.SPoint.fill(9999);
    r.SLine.fill(9999);
    r.SSeg.fill(9999);
    for (size_t k = 0; k < corners.size(); ++k) r.SPoint[k] = corners[k];
    for (size_t k = 0; k < edges.size(); ++k) {
      r.SLine[k] = edges[k].first;
      r.SSeg[k] = edges[k].second;
    }
    r.Name = name;
    r.Level = level;
    r.Below = below;
    Plan().RPlateRegions.push_back(r);
    return Plan().RPlateRegions.back();
  }

  // A counter-clockwise polygon whose every side is a girder run of its own.
  FszSlabRec& Polygon(const std::string& name, const std::vector<std::pair<float, float>>& pts,
                      const std::vector<std::string>& girders, float level = 0, int32_t below = 0) {
    std::vector<int32_t> p;
    for (auto [x, y] : pts) p.push_back(Point(x, y));
    std::vector<std::pair<int32_t, int32_t>> edges;
    for (size_t k = 0; k < p.size(); ++k)
      edges.push_back({Girder(p[k], p[(k + 1) % p.size()], girders[k % girders.size()]), 0});
    return Region(name, p, edges, level, below);
  }

  // A half disc of radius 2: a straight girder from (−2, 0) to (2, 0) and an
  // arc girder back from (2, 0) round (0, 2), both named girder; the region
  // R1 over them. Returns the arc's run.
  int32_t HalfDisc(const std::string& girder, float radius = 2) {
    const int32_t a = Point(-2, 0), b = Point(2, 0);
    const int32_t straight = Girder(a, b, girder);
    const int32_t arc = Girder(a, b, girder);
    FszGbwRec& g = Plan().Lines.back();
    g.Kind = 2;
    g.ArcStColumn = b;
    g.ArcEdColumn = a;
    g.Radius = radius;
    Region("R1", {a, b}, {{straight, 0}, {arc, 0}});
    return arc;
  }

  GirderLstRec& GirderRec(const std::string& name, float width, float depth, float top = 0, int32_t concKind = 0) {
    GirderLstRec g;
    g.Name = name;
    g.WidthA = width;
    g.DepthA = depth;
    g.BeamTop = top;
    g.ConcreteKind = concKind;
    const size_t fl = name[0] == 'F' || name[0] == 'f' ? 1 : static_cast<size_t>(f);
    run.Lists.Girder[fl].push_back(g);
    return run.Lists.Girder[fl].back();
  }

  RPlateLstRec& Member(const std::string& name, float t) {
    RPlateLstRec r;
    r.Name = name;
    r.Thickness = t;
    r.CalCon = 1;
    r.CalDo = 1;
    run.Lists.RPlate.push_back(r);
    VoidLstRec v = NewVoidLstRec();
    v.Flag0 = 1;
    run.Lists.RPlateVoid.push_back(v);
    return run.Lists.RPlate.back();
  }
  VoidLstRec& Voids() { return run.Lists.RPlateVoid.back(); }

  void Run() { RPlate_Calc(run); }

  std::string File(const char* prefix) const { return ResultFileName(prefix, f); }
  std::vector<Level1Line> Level1() const { return ReadResultList<Level1Line>(run.Work, File("R-Level1_")); }
  std::vector<Level2Rec> Level2() const { return ReadResultList<Level2Rec>(run.Work, File("R-Level2_")); }

  // The first detail line of a class (an empty line when there is none).
  Level1Line Line(int32_t cls, size_t nth = 0) const {
    for (const Level1Line& l : Level1())
      if (l.LineClass == cls && nth-- == 0) return l;
    return {};
  }
  // "formula|product|quantity" of a line.
  std::string Figure(int32_t cls, size_t nth = 0) const {
    Level1Line l = Line(cls, nth);
    return l.Formula + "|" + l.ProductText + "|" + l.Quantity;
  }

  TempHome home;
  ScriptedUserIO io;
  int32_t f;
  CalcRun run;
};

}  // namespace vorb::test
