// A small framing plan for the wall pass: see WallFloor.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "calc/walls/WallPass.h"
#include "common/Record.h"
#include "shell/Global.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {

// Floor entry 2 ("2F", storey height 3.5) over floor entry 1, each with the
// points (0,0) and (5,0) and one girder run between them: the girder G1
// (top -0.05, depth 0.7) carries wall W1 (t 0.15) on floor 2 and stands on
// the ground beam FG1 (top -0.05) of floor 1.
struct WallFloor {
  test::TempHome home;
  test::ScriptedUserIO io;
  std::unique_ptr<CalcRun> run = std::make_unique<CalcRun>();

  explicit WallFloor(const std::string& floorName = "2F") {
    run->Work = home.Sub("Tmp");
    run->W.FloorIndex = 2;
    run->W.FloorCount = 2;
    run->W.FloorNames[1] = "FDN";
    run->W.FloorNames[2] = floorName;
    run->W.Range = &run->RangeData;
    run->Header.StoreyHeight[2] = 3.5f;
    const char* bars[] = {"", "D10", "D13", "D16"};
    for (int k = 1; k <= 3; ++k) run->RangeData.RebarName[static_cast<size_t>(k)] = bars[k];
    for (int f = 1; f <= 2; ++f) {
      Node(f, 0, 0);
      Node(f, 5, 0);
    }
    Segment(1, 0, 1, "FG1", -0.05f);
    Segment(2, 0, 1, "G1").WallName = "W1";
    Girder(1, "FG1", -0.05f);
    Girder(2, "G1", -0.05f);
    Wall("W1");
  }

  CalcPlanFloor& Plan(int f) { return run->Plans[static_cast<size_t>(f)]; }
  int32_t Node(int f, float x, float y, const std::string& name = "") {
    FszMemberRec m;
    m.X = x;
    m.Y = y;
    m.Name = name;
    Plan(f).Members.push_back(m);
    return static_cast<int32_t>(Plan(f).Members.size() - 1);
  }
  // A run of one straight segment carrying a girder (and a wall on it).
  FszGbwRec& Segment(int f, int32_t from, int32_t to, const std::string& girder, float top = kFszUnsetLevel) {
    FszGbwRec g;
    g.Kind = 0;
    g.StColumn = g.StColumnW = from;
    g.EdColumn = g.EdColumnW = to;
    g.Name = girder;
    g.TopSt = g.TopEd = top;
    Plan(f).Lines.push_back(g);
    Plan(f).GirderRuns.push_back(1);
    Plan(f).RunNames.push_back("X" + std::to_string(Plan(f).Lines.size()));
    return Plan(f).Lines.back();
  }
  GirderLstRec& Girder(int f, const std::string& name, float top, float depth = 0.7f) {
    GirderLstRec g;
    g.Name = name;
    g.WidthB = 0.4f;
    g.DepthB = depth;
    g.BeamTop = top;
    g.CalKata = 1;
    g.KatawakuKind = 2;
    run->Lists.Girder[static_cast<size_t>(f)].push_back(g);
    return run->Lists.Girder[static_cast<size_t>(f)].back();
  }
  WallLstRec& Wall(const std::string& name, float t = 0.15f) {
    WallLstRec w;
    w.Name = name;
    w.ThickTop = w.ThickBottom = t;
    w.CalCon = 1;
    w.CalKata = 1;
    run->Lists.Wall.push_back(w);
    return run->Lists.Wall.back();
  }

  void Calc() { Wall_Calc(*run); }
  // The wall's bar groups: 0/1 vertical outer/inner, 2/3 horizontal,
  // 4 tie bars, 5/6 tapered part, 7/8/9 opening reinforcement.
  RebarSlot& Bars(size_t group) { return run->Lists.Wall[0].Slots[group]; }
  // A bar group: kinds, counts (or pitch in mm), layout (1 one kind, 2
  // alternating).
  static RebarSlot Group(int32_t kindA, int32_t kindB, int32_t countA, int32_t countB, bool byPitch = false,
                         int32_t layout = 1) {
    RebarSlot g;
    g.Kind1 = kindA;
    g.Kind2 = kindB;
    g.Count1 = countA;
    g.Count2 = countB;
    g.IsPitch = byPitch ? 1 : 0;
    g.KindCount = layout;
    return g;
  }
  // The bar lines of a member block: item, kind, formula and product.
  struct BarLineView {
    std::string Name, Kind, Formula, Product, Welds;
  };
  std::vector<BarLineView> BarLines(size_t block = 0) const {
    std::vector<BarLineView> v;
    const MemberBlock& b = Block(block);
    for (size_t i = 0; i < b.BarRowName.size(); ++i)
      if (!b.BarRowName[i].empty())
        v.push_back({b.BarRowName[i], b.BarRowKind[i], b.BarRowFormula[i], b.BarRowProduct[i], b.BarRowWelds[i]});
    return v;
  }
  // A fixed opening on the wall's segment (run 0, position 0).
  void FixedOpening(const std::string& name, int32_t code, int32_t runNo = 0) {
    FixAllRec r;
    r.FixName = name;
    r.FixPos = code;
    r.FixLine = runNo;
    r.FixSeg = 0;
    std::array<uint8_t, 72> raw{};
    EncodeRecord(r, std::span<uint8_t>(raw));
    run->Extra.FixAll[2].push_back(raw);
  }
  // A fitting of the register: shape and sizes a to e.
  void Fitting(const std::string& name, const std::string& shape, std::array<std::string, 5> sizes,
               const std::string& wallGirder = "") {
    TategCalcRec t;
    t.Name = name;
    t.WallGirder = wallGirder;
    t.Shape = shape;
    t.Size = sizes;
    run->Tateg.push_back(t);
  }
  const BlockList& Blocks() const { return run->W.Lists.MemberBlocks; }
  const MemberBlock& Block(size_t i = 0) const { return run->W.Lists.MemberBlocks.at(i); }
};

}  // namespace vorb
