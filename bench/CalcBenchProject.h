// A generated project for whole calculation runs, as an estimator's large
// project holds it on every floor, at any size: a grid of nx × ny columns
// 6 m apart on every storey and the foundation, girders along every grid
// line (one continuous run a line), walls under a share of them with a few
// fixed openings, a slab region in every bay of every storey and a
// pressure slab in every bay of the foundation, isolated footings under
// every column and continuous footings under a share of the ground beams,
// option items of the stair and a misc part on every floor, and slabs an
// earlier run diverted to that misc part.
//
// The benchmark runs it at full size; the calculation tests run it small
// and compare every file the run writes with the recorded hashes.
//
// Girder thickenings (打増) sit on a share of the girders of every floor:
// top and bottom ones on the girders over and under the walls, side ones
// beside the slabs and pressure slabs, over whole girders and half ones.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcRun.h"
#include "common/Files.h"
#include "framing/FszEditor.h"
#include "framing/FszFiles.h"
#include "framing/FszLists.h"
#include "framing/MashiconRec.h"
#include "lists/LstFiles.h"
#include "specs/OptCalData.h"

namespace vorb::bench {

struct CalcBenchSize {
  int32_t Storeys = 30;
  int32_t Nx = 10, Ny = 10;  // columns along x and y
  bool Thickenings = true;    // the floors' girder thickening files
};

class CalcBenchProject {
 public:
  static constexpr float kSpan = 6.0f;
  static constexpr float kStorey = 3.5f;
  static constexpr int32_t kTypes = 10;  // footing, column and girder types

  // Writes the project into root (its work folder root / "Tmp"), which
  // must be empty or missing.
  CalcBenchProject(const std::filesystem::path& root, CalcBenchSize size) : root_(root), size_(size) {
    std::filesystem::create_directories(Work());
    names_.assign(kLstMaxFloorEntry + 1, "");
    names_[1] = "基礎";
    for (int32_t f = 2; f <= Floors(); ++f) names_[static_cast<size_t>(f)] = std::to_string(f - 1) + "F";
    Specification();
    Lists();
    Plans();
    Fittings();
    Thickenings();
    Options();
    Diverted();
  }

  std::filesystem::path Work() const { return root_ / "Tmp"; }
  std::filesystem::path Root() const { return root_; }
  int32_t Floors() const { return size_.Storeys + 1; }
  int32_t Nodes() const { return size_.Nx * size_.Ny; }
  // The floor names by floor entry, 0 … Floors().
  std::vector<std::string> FloorNames() const {
    return std::vector<std::string>(names_.begin(), names_.begin() + Floors() + 1);
  }

  void Prepare(CalcRun& run) const {
    run.Work = Work();
    run.ProgramDir = root_;
    run.W.FloorCount = Floors();
    for (int32_t f = 1; f <= Floors(); ++f) {
      run.W.FloorNames[static_cast<size_t>(f)] = names_[static_cast<size_t>(f)];
      run.Header.StoreyHeight[static_cast<size_t>(f)] = f == 1 ? 0.0f : kStorey;
    }
    for (size_t k = 1; k <= 20; ++k) run.RangeData.RebarName[k] = "D" + std::to_string(10 + 3 * k);
    for (size_t k = 1; k <= 20; ++k) run.RangeData.RebarWeight[k] = 0.5f + 0.1f * static_cast<float>(k);
  }

 private:
  static RebarSlot Bars(int32_t kind, int32_t count, bool byPitch = false) {
    RebarSlot s;
    s.Kind1 = kind;
    s.Count1 = count;
    s.IsPitch = byPitch ? 1 : 0;
    s.KindCount = 1;
    return s;
  }
  // The grid-line runs: ny runs along x (nx − 1 segments each), then nx
  // runs along y (ny − 1 segments each).
  int32_t XRun(int32_t row) const { return row; }
  int32_t YRun(int32_t col) const { return size_.Ny + col; }
  int32_t Node(int32_t row, int32_t col) const { return row * size_.Nx + col; }
  // Girder segments carry types by their place; every fifth carries a wall.
  static std::string Type(int32_t n) { return std::to_string(n % kTypes + 1); }
  static bool HasWall(int32_t seg) { return seg % 5 == 0; }
  static bool HasOpening(int32_t seg) { return seg % 10 == 0; }
  static bool OnContinuousFooting(int32_t type) { return type <= 3; }

  void Specification() const {
    WriteFileAtomic(root_ / "ShiyoTypeNew.vrb", std::string(ShiyoTypeBlockRec::kSize, '\0'));
    WriteFileAtomic(root_ / "Shiyo.vrb", std::string(600, '\0'));
  }

  void Lists() const {
    LstLists l;
    for (int32_t i = 1; i <= kTypes; ++i) {
      FootingLstRec fr;
      fr.Name = "F" + std::to_string(i);
      fr.SizeX = fr.SizeY = 2.0f + 0.1f * static_cast<float>(i);
      fr.BaseHeight = 0.8f;
      fr.LeanConcThick = 0.05f;
      fr.GravelThick = 0.06f;
      fr.Slots[0] = fr.Slots[1] = Bars(4, 12);
      fr.CalCon = fr.CalKata = 1;
      l.Footing.push_back(fr);
    }
    FootingLstRec nf;
    nf.Name = "NF1";
    nf.SizeX = 1.2f;
    nf.BaseHeight = 0.3f;
    nf.LeanConcThick = 0.05f;
    nf.Slots[0] = Bars(3, 200, true);
    nf.CalCon = nf.CalKata = 1;
    l.Footing.push_back(nf);
    for (int32_t f = 1; f <= Floors(); ++f) {
      for (int32_t i = 1; i <= kTypes; ++i) {
        GirderLstRec g;
        g.Name = (f == 1 ? "FG" : "G") + std::to_string(i);
        g.WidthA = g.WidthB = g.WidthC = 0.4f;
        g.DepthA = g.DepthB = g.DepthC = f == 1 ? 1.2f : 0.7f;
        g.BeamTop = f == 1 ? 0.0f : -0.05f;
        g.Slots[0] = g.Slots[1] = g.Slots[3] = g.Slots[4] = Bars(5, 4);
        g.Slots[6] = Bars(1, 200, true);
        g.CalCon = g.CalKata = 1;
        l.Girder[static_cast<size_t>(f)].push_back(g);
        NunoLstEntry n = NewNunoLstEntry();
        if (f == 1 && OnContinuousFooting(i)) n.Name = "NF1";
        l.Nuno[static_cast<size_t>(f)].push_back(n);
        if (f == 1) continue;
        ColumnLstRec c;
        c.Name = "C" + std::to_string(i);
        c.SizeX = c.SizeY = 0.6f + 0.05f * static_cast<float>(i % 3);
        c.Slots[0] = Bars(6, 12);
        c.Slots[3] = Bars(1, 100, true);
        c.CalCon = c.CalKata = 1;
        l.Column[static_cast<size_t>(f)].push_back(c);
      }
    }
    for (int32_t i = 1; i <= 5; ++i) {
      SlabLstRec s;
      s.Name = "S" + std::to_string(i);
      s.Thickness = 0.15f + 0.01f * static_cast<float>(i);
      for (size_t k = 0; k < 4; ++k) s.Slots[k] = Bars(2, 200, true);
      s.CalCon = s.CalKata = 1;
      l.Slab.push_back(s);
      l.SlabVoid.push_back(NewVoidLstRec());
      WallLstRec w;
      w.Name = "W" + std::to_string(i);
      w.ThickTop = w.ThickBottom = 0.15f + 0.03f * static_cast<float>(i % 2);
      w.Slots[0] = w.Slots[1] = w.Slots[2] = w.Slots[3] = Bars(2, 200, true);
      w.Slots[7] = Bars(3, 2);
      w.WallType = 2;
      w.CalCon = w.CalKata = 1;
      l.Wall.push_back(w);
    }
    RPlateLstRec r;
    r.Name = "FS1";
    r.Thickness = 0.5f;
    for (size_t k = 0; k < 4; ++k) r.Slots[k] = Bars(4, 200, true);
    r.LeanConcThick = 0.05f;
    r.GravelThick = 0.1f;
    r.CalCon = 1;
    r.CalDo = 1;
    l.RPlate.push_back(r);
    VoidLstRec v = NewVoidLstRec();
    v.Flag0 = 1;
    l.RPlateVoid.push_back(v);
    const LstFloors floors{Floors(), 0, names_};
    for (int32_t kind : {kLstFooting, kLstColumn, kLstGirder, kLstRPlate, kLstSlab, kLstWall})
      SaveLstFiles(l, kind, Work(), floors);
  }

  // A region over one bay, corners counter-clockwise, each edge on its
  // grid-line run.
  FszSlabRec Bay(int32_t row, int32_t col, const std::string& name, int32_t below) const {
    FszSlabRec s = NewFszRegion();
    s.SPoint.fill(kFszNone);
    s.SLine.fill(kFszNone);
    s.SSeg.fill(kFszNone);
    const int32_t corners[] = {Node(row, col), Node(row, col + 1), Node(row + 1, col + 1), Node(row + 1, col)};
    const int32_t runs[] = {XRun(row), YRun(col + 1), XRun(row + 1), YRun(col)};
    const int32_t segs[] = {col, row, col, row};
    for (size_t k = 0; k < 4; ++k) {
      s.SPoint[k] = corners[k];
      s.SLine[k] = runs[k];
      s.SSeg[k] = segs[k];
    }
    s.Name = name;
    s.Level = 0;
    s.Below = below;
    return s;
  }

  void Plans() const {
    for (int32_t f = 1; f <= Floors(); ++f) {
      const bool fdn = f == 1;
      FszFloor p;
      for (int32_t row = 0; row < size_.Ny; ++row)
        for (int32_t col = 0; col < size_.Nx; ++col) {
          FszMemberRec m;
          m.Name = (fdn ? "F" : "C") + Type(Node(row, col));
          m.X = static_cast<float>(col) * kSpan;
          m.Y = static_cast<float>(row) * kSpan;
          p.Column.push_back(m);
        }
      int32_t seg = 0;
      std::vector<FixAllRec> openings;
      auto girder = [&](int32_t from, int32_t to, int32_t run, int32_t pos) {
        FszGbwRec g;
        g.Kind = 0;
        g.Name = (fdn ? "FG" : "G") + Type(seg);
        g.StColumn = g.StColumnW = from;
        g.EdColumn = g.EdColumnW = to;
        if (HasWall(seg)) g.WallName = "W" + std::to_string(seg / 5 % 5 + 1);
        if (HasWall(seg) && HasOpening(seg) && !fdn) {
          FixAllRec o;
          o.FixName = seg % 20 == 0 ? "AW1" : "1.5*2";
          o.FixPos = 5;
          o.FixLine = run;
          o.FixSeg = pos;
          openings.push_back(o);
        }
        ++seg;
        return g;
      };
      p.GBW.resize(static_cast<size_t>(size_.Ny + size_.Nx));
      for (int32_t row = 0; row < size_.Ny; ++row)
        for (int32_t col = 0; col + 1 < size_.Nx; ++col)
          p.GBW[static_cast<size_t>(XRun(row))].push_back(girder(Node(row, col), Node(row, col + 1), XRun(row), col));
      for (int32_t col = 0; col < size_.Nx; ++col)
        for (int32_t row = 0; row + 1 < size_.Ny; ++row)
          p.GBW[static_cast<size_t>(YRun(col))].push_back(girder(Node(row, col), Node(row + 1, col), YRun(col), row));
      for (int32_t row = 0; row + 1 < size_.Ny; ++row)
        for (int32_t col = 0; col + 1 < size_.Nx; ++col) {
          if (fdn)
            p.RPlate.push_back(Bay(row, col, "FS1", 1));
          else
            p.Slab.push_back(Bay(row, col, "S" + std::to_string((row + col) % 5 + 1), 0));
        }
      WriteFileAtomic(Work() / FszFileName(f), EncodeFszFile(p));
      if (!openings.empty()) WriteCountedFile(Work() / ("FixAll" + std::to_string(f) + ".vrb"), openings);
    }
  }

  // The fitting register the openings name.
  void Fittings() const {
    TategFN1Rec aw;
    aw.Name = "AW1";
    aw.Size = {"1.8", "1.2", "", "", ""};
    WriteCountedFile(Work() / kTategFN1File, std::vector<TategFN1Rec>{aw});
  }

  // A thickening on girder segment seg of a floor, chosen by the segment's
  // place: on the wall girders a raised top (the wall above loses height),
  // a lowered bottom (the wall below does) or a lowered bottom with a side;
  // on a share of the others a side, or a raised top with a side over the
  // girder's second half. Side codes 0 and 2 alternate, so the slabs on
  // either side of an inner girder are met. Kind 0 for none.
  struct ThickeningPlan {
    int32_t Kind = 0;        // 1 top, 2 bottom, 3 side, 4 top and side, 5 bottom and side
    int32_t Side = -1;       // 0 left, 2 right
    float Level = 0;         // typed level (mm from SL)
    float SideMm = 0;        // typed side thickness (mm)
    int32_t Half = 0;        // 0 whole girder, 1 its first half, 2 its second half
  };
  static ThickeningPlan PlanOf(int32_t seg, bool fdn) {
    const float top = fdn ? 0.0f : -50.0f, bottom = fdn ? -1200.0f : -750.0f;  // girder top and bottom (mm)
    if (HasWall(seg)) {
      if (seg % 15 == 0) return {1, -1, top + 100, 0, 0};
      if (seg % 15 == 5) return {2, -1, bottom - 150, 0, 0};
      return {5, 0, bottom - 100, 100, 1};
    }
    if (seg % 9 == 4) return {3, 2, 0, 150, 0};
    if (seg % 9 == 8) return {4, 0, top + 100, 100, 2};
    return {};
  }

  void Thickenings() const {
    if (!size_.Thickenings) return;
    for (int32_t f = 1; f <= Floors(); ++f) {
      const bool fdn = f == 1;
      std::vector<MashiconRec> recs;
      int32_t seg = 0;
      auto girder = [&](int32_t run, int32_t pos, float x1, float y1, float x2, float y2) {
        const ThickeningPlan t = PlanOf(seg, fdn);
        MashiconRec m;
        m.ObjectIndex = seg++;
        if (t.Kind == 0) return;
        m.ObjectKind = 2;
        m.GirderName = (fdn ? "FG" : "G") + Type(m.ObjectIndex);
        m.LineKey = run;
        m.RunOffset = pos;
        m.RunLength = 1;
        m.BottomHeight = m.TopHeight = fdn ? 0.0f : -0.05f;
        m.Colour = 0xFF0000;
        const float mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        if (t.Half == 1) {
          x2 = mx;
          y2 = my;
        } else if (t.Half == 2) {
          x1 = mx;
          y1 = my;
        }
        m.StartOffset = t.Half == 2 ? kSpan / 2 : 0.0f;
        m.SpanLength = t.Half == 0 ? kSpan : kSpan / 2;
        m.LengthText = t.Half == 0 ? "L" : "3.000";
        m.AxisSegment = {x1, y1, x2, y2};
        m.LevelInput = t.Level;
        m.SideInput = t.SideMm;
        m.ShapeCode = t.Kind;
        m.SideCode = t.Side;
        m.PositionCode = t.Half == 0 ? kMashiWhole : t.Half == 1 ? kMashiFromStart : kMashiToEnd;
        m.CalcConcrete = m.CalcFormwork = m.CalcRebar = 1;
        recs.push_back(m);
      };
      // The segments in the order Plans() numbers them.
      for (int32_t row = 0; row < size_.Ny; ++row)
        for (int32_t col = 0; col + 1 < size_.Nx; ++col)
          girder(XRun(row), col, static_cast<float>(col) * kSpan, static_cast<float>(row) * kSpan,
                 static_cast<float>(col + 1) * kSpan, static_cast<float>(row) * kSpan);
      for (int32_t col = 0; col < size_.Nx; ++col)
        for (int32_t row = 0; row + 1 < size_.Ny; ++row)
          girder(YRun(col), row, static_cast<float>(col) * kSpan, static_cast<float>(row) * kSpan,
                 static_cast<float>(col) * kSpan, static_cast<float>(row + 1) * kSpan);
      WriteCountedFile(Work() / MashiconFileName(f), recs);
    }
  }

  void Options() const {
    OptCountBlock counts;
    for (int32_t part : {kOptStair, kOptZatsu1}) {
      std::vector<uint8_t> bytes;
      for (int32_t f = 1; f <= Floors(); ++f) {
        OptionRec o;
        o.Name = part == kOptStair ? "ST1" : "PA1";
        o.Member = 2;
        o.FromFL = f;
        o.NumeralA = 3.6f;
        o.NumeralB = 1.2f;
        o.ConRows[0] = {1, "A*B*0.15", "2", ""};
        o.KataRows[0] = {1, "A*B*2+B*0.3", "1", ""};
        o.IronRows[0] = {2, "A+40d", 1, 1, 0, "B/0.2", "主筋"};
        o.IronRows[1] = {3, "B", 0, 0, 0, "A/0.15", "配力筋"};
        const auto r = EncodeRecord(o);
        bytes.insert(bytes.end(), r.begin(), r.end());
      }
      counts.Count[static_cast<size_t>(part)] = Floors();
      WriteFileAtomic(Work() / OptFileName(part), bytes);
    }
    WriteBlockFile(Work() / kOptCountFile, counts);
  }

  // Slabs that an earlier run diverted to misc part 1, as the misc pass
  // finds them.
  void Diverted() const {
    for (int32_t f = 2; f <= Floors(); ++f) {
      std::vector<MemberBlock> blocks(4);
      std::vector<ResultRec> recs(4);
      for (size_t i = 0; i < blocks.size(); ++i) {
        blocks[i].Name = recs[i].Name = "CK" + std::to_string(i + 1);
        blocks[i].Conc.Qty = "1.20";
        blocks[i].BarRowQty[0] = "12.50";
        recs[i].MemberCount = 1;
        recs[i].Concrete[0] = "1.20";
        recs[i].Rebar[1] = "12.50";
      }
      WriteResultList(Work(), ZatsuBlockFileName(kPartSlab, 1, f), blocks);
      WriteResultList(Work(), ZatsuResultFileName(kPartSlab, 1, f), recs);
    }
  }

  std::filesystem::path root_;
  CalcBenchSize size_;
  std::vector<std::string> names_;
};

}  // namespace vorb::bench
