// Girder member data: the specification columns of the floor, the list
// record of the member with its sections, slots, flags and added items,
// the continuous footing under it, the columns and footings at its ends on
// this floor and the floor above, and the columns standing at its inner
// points.
#include <cmath>

#include "calc/basis/CalcKit.h"
#include "calc/basis/ColumnPassKit.h"
#include "common/Numerics.h"
#include "calc/frames/GirderWork.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

bool StartsF(const std::string& s) { return !s.empty() && (s[0] == 'F' || s[0] == 'f'); }

}  // namespace

float TextNumber(const std::string& s) {
  double v = 0;
  return TryTextToReal(s, v) ? static_cast<float>(v) : 0.0f;
}

MashiView ReadMashi(const GirderMashiRec& r) {
  const MashiconRec& x = r.Rec;
  MashiView m;
  m.LengthText = x.LengthText;
  m.T1 = r.Thick1;
  m.T2 = r.Thick2;
  m.Code = x.ShapeCode;
  m.Extent = x.PositionCode;
  m.ConcKind = x.ConcreteKind;
  m.FwKind = x.FormworkKind;
  m.ConcOn = x.CalcConcrete;
  m.FwOn = x.CalcFormwork;
  m.BarsOn = x.CalcRebar;
  m.Kata = x.KataSlot;
  m.Fuku = x.HoopSlot;
  m.Web = x.HaraSlot;
  m.KataFormula = x.KataFormula;
  m.FukuFormula = x.HoopFormula;
  m.WebFormula = x.HaraFormula;
  m.KataRule = x.KataStandard;
  m.FukuRule = x.HoopStandard;
  m.WebRule = x.HaraStandard;
  return m;
}

// Fills the ten grade columns of both spec tables from the floor's specification rows, with the
// F-girder part going into SpecFG and then the girder part into SpecG. It then copies just the
// grade names into GradesFG and GradesG. Both parts read lap, hook and web lap at the same
// offsets, while every later field of the F-girder part sits ten places further on. Only the
// F-girder part reads the two extension reals.
void GirderPass::LoadGirderSpecRows() {
  auto load = [&](int32_t part, GirderBarSpec& spec) {
    const int32_t set = SpecSetOf(W.Specs, part, F);
    const auto rows = GradeRowsOf(W.Specs, part, set);
    const bool fg = part == kShiyoFGirder;
    // Field offsets for this part. For example, the fourth anchor (k = 3) is read at 44 + 18 = 62
    // for the F-girder part and at 34 + 18 = 52 otherwise.
    const size_t anchor = fg ? 44 : 34, extra = fg ? 116 : 106, hooks = fg ? 128 : 118;
    for (size_t i = 0; i < 10; ++i) {
      const ShiyoGradeRec& g = rows[i];
      GirderSpecColumn& c = spec[i];
      c.Grade = GradeName(g);
      c.WeldFrom = WeldKind(g);
      c.Lap = SpecText(g, 16);
      c.Hook = SpecText(g, 22);
      c.WebLap = SpecText(g, 28);
      for (size_t k = 0; k < 12; ++k) c.Anchor[k] = SpecText(g, anchor + 6 * k);
      c.ExtraTop = SpecText(g, extra);
      c.ExtraWeb = SpecText(g, extra + 6);
      for (size_t k = 0; k < 10; ++k) c.HookFlags[k] = SpecFlag(g, hooks + k);
      // Other parts set these two lengths to zero rather than keeping the values of an earlier
      // load.
      c.BlindExt = fg ? SpecReal(g, 36) : 0.0f;
      c.BedExt = fg ? SpecReal(g, 40) : 0.0f;
    }
  };
  load(kShiyoFGirder, SpecFG);
  load(kShiyoGirder, SpecG);
  for (size_t i = 0; i < 10; ++i) {
    GradesG[i] = SpecG[i].Grade;
    GradesFG[i] = SpecFG[i].Grade;
  }
}

// Takes the first footing-list record with this name: its width, its total height (base plus
// slope), its slope height and the three layer thicknesses. For example, base 300 and slope 200
// give NunoH 500 and NunoH2 200. An empty or unmatched name leaves all six at zero and clears
// NunoName, which ComputeMember then treats as having no continuous footing.
void GirderPass::LoadNunoFooting(const std::string& name) {
  NunoB = NunoH = NunoH2 = NunoRubble = NunoBlind = NunoBed = 0;
  for (const auto& r : R.Lists.Footing)
    if (!name.empty() && r.Name == name) {
      NunoB = r.SizeX;
      NunoH = r.BaseHeight + r.SlopeHeight;
      NunoH2 = r.SlopeHeight;
      NunoRubble = r.RubbleThick;
      NunoBlind = r.LeanConcThick;
      NunoBed = r.GravelThick;
      return;
    }
  NunoName.clear();
}

// Finds the list record by Name and loads the sections, slots, switches, concrete kind and
// footing. LstIndex stays -1 for an empty or unlisted name, and ComputeMember then skips the
// member.
void GirderPass::LoadGirderListRecord() {
  NunoH = NunoH2 = NunoB = NunoRubble = NunoBlind = NunoBed = 0;
  LstIndex = -1;
  if (Name.empty()) return;
  GirderClass = StartsF(Name) ? 1 : 2;
  // F-leading names are looked up in the floor-1 lists whatever the current floor is; other names
  // are looked up in this floor's lists.
  const int32_t lf = GirderClass == 1 ? 1 : F;
  const auto& list = R.Lists.Girder[static_cast<size_t>(lf)];
  const auto& nuno = R.Lists.Nuno[static_cast<size_t>(lf)];
  for (size_t i = 0; i < list.size(); ++i) {
    const GirderLstRec& g = list[i];
    if (g.Name != Name) continue;
    LstIndex = static_cast<int32_t>(i);
    StpShape = g.StrShape;
    WebSlot = g.Slots[12];
    BlindT = g.LeanConcThick;
    BedT = g.GravelThick;
    // The footing name comes from the same index of the parallel list, so an index past its end
    // gives no footing.
    NunoName = i < nuno.size() ? nuno[i].Name : std::string();
    // This has to run before the depths are set, since every depth below is net of the NunoH
    // loaded here.
    LoadNunoFooting(NunoName);
    LoadAddItems(W.Work, g.Add);
    ConcOn = g.CalCon;
    FwOn = g.CalKata;
    EarthOn = g.CalDo;
    FwKind = g.KatawakuKind;
    // A stored kind is one-based. A stored 0 instead takes the spec type entry at the class's base
    // plus the floor index, or 0 when the class has no base.
    if (g.ConcreteKind != 0) {
      ConcKind = g.ConcreteKind - 1;
    } else {
      const int32_t base = ConcreteKindBase(GirderClass == 1 ? kShiyoFGirder : kShiyoGirder);
      ConcKind = base >= 0 ? W.Specs.Type.Entry[static_cast<size_t>(base + F)] : 0;
    }
    B = g.WidthB;
    // For example, a record depth of 900 over a footing 500 high gives D = 400.
    D = g.DepthB - NunoH;
    SecCA = g.StpWidthB;
    SecCB = g.StpHeightB;
    // Slots: top 1-3, bottom 4-6, stirrups 7-9, auxiliary 10-12, ties 14-16.
    auto rowsFrom = [&](size_t col, size_t from) {
      TopSlots[col] = g.Slots[0 + from];
      BottomSlots[col] = g.Slots[3 + from];
      StpSlots[col] = g.Slots[6 + from];
      AuxSlots[col] = g.Slots[9 + from];
      TieSlots[col] = g.Slots[13 + from];
    };
    rowsFrom(1, 1);
    // An end reads the A side when its code is A or a, and the C side otherwise. An end whose
    // width or net depth differs from the middle's gets the zone text "L/4" when the record has
    // none, and Geometry evaluates that text later. A plan top above 9000 takes the record's beam
    // top instead.
    auto end = [&](const std::string& code, float planTop, size_t col, float& b, float& d, std::string& zone,
                   float& top, float& secA, float& secB) {
      const bool outer = code == "A" || code == "a";
      b = outer ? g.WidthA : g.WidthC;
      d = (outer ? g.DepthA : g.DepthC) - NunoH;
      zone = outer ? g.HaunchA : g.HaunchC;
      if ((b != B || d != D) && zone.empty()) zone = "L/4";
      top = planTop > 9000 ? g.BeamTop : planTop;
      secA = outer ? g.StpWidthA : g.StpWidthC;
      secB = outer ? g.StpHeightA : g.StpHeightC;
      rowsFrom(col, outer ? 0 : 2);
    };
    end(EndCode1, PlanTop1, 0, B1, D1, EndZoneText1, Top1, Sec1A, Sec1B);
    end(EndCode2, PlanTop2, 2, B2, D2, EndZoneText2, Top2, Sec2A, Sec2B);
    // For example, Top1 0 and D1 400 give Bottom1 = -400.
    Bottom1 = Top1 - D1;
    Bottom2 = Top2 - D2;
  }
}

// For each end node, finds the member at that point on this floor and the one at the matching
// point on the floor above, with their names, kinds and tops, plus the ground level at the point.
// Kind 1 is an F-leading name or DummyN; any other name is kind 2.
void GirderPass::FindGirderEndMembers() {
  auto one = [&](int32_t node, std::string& member, int32_t& kind, float& top, float& level, std::string& upper,
                 int32_t& upperKind, float& upperTop) {
    const int32_t n = DecodeNode(node);
    level = 0;
    member.clear();
    upper.clear();
    // A point without a member leaves no kind of another member's end.
    kind = upperKind = 0;
    const auto& pts = Plan.Members;
    const FszMemberRec* p = n >= 0 && n < static_cast<int32_t>(pts.size()) ? &pts[static_cast<size_t>(n)] : nullptr;
    const int32_t basements = R.Header.BasementFloors;
    // The ground level is set only on floors below basements + 2. A point level above 9000 takes
    // the header's setting for the floor instead, or 0 past floor 21.
    if (p && F < basements + 2)
      level = p->GLLevel > 9000 ? (F <= 21 ? R.Header.GLSetting[static_cast<size_t>(F)] : 0.0f) : p->GLLevel;
    auto kindOf = [](const std::string& s) { return StartsF(s) || s == "DummyN" ? 1 : 2; };
    if (p && p->NodeState != -1 && !p->Name.empty()) {
      member = p->Name;
      kind = kindOf(member);
      top = p->Level;
    }
    // The floor above is checked only below the top floor, and a FindPointAbove result above 9000
    // is not used.
    if (F < W.FloorCount && p) {
      const int32_t a = FindPointAbove(SP, F, n, F + 1);
      const auto& up = R.Plans[static_cast<size_t>(F + 1)].Members;
      if (a <= 9000) {
        const FszMemberRec& q = up[static_cast<size_t>(a)];
        if (q.NodeState != -1 && !q.Name.empty()) {
          upper = q.Name;
          upperKind = kindOf(upper);
          upperTop = q.Level;
        }
      }
    }
  };
  // These are zeroed here because one writes an upper top only when an upper member exists.
  UpperMemberTop1 = UpperMemberTop2 = 0;
  one(Node1, EndMember1, EndKind1, EndMemberTop1, EndLevel1, UpperEndMember1, UpperEndKind1, UpperMemberTop1);
  one(Node2, EndMember2, EndKind2, EndMemberTop2, EndLevel2, UpperEndMember2, UpperEndKind2, UpperMemberTop2);
}

// A kind-1 end takes its footing heights. For example, top -1000, base height 400 and layers 50 +
// 60 + 100 give base -600 and under -1210. A kind-2 end found in this floor's column list sets
// base to its top and no slope height. In both cases the scan does not stop at a match, so the
// last record with that name decides.
void GirderPass::LoadEndMemberSizes() {
  // An end whose member has no record has no footing values.
  EndBase1 = EndBase2 = EndFootH1_1 = EndFootH1_2 = EndFootH2_1 = EndFootH2_2 = EndUnder1 = EndUnder2 = 0;
  // Kind 100 stays when the footing is not found or has its formwork calculation off.
  EndFootFwKind1 = EndFootFwKind2 = 100;
  auto one = [&](int32_t kind, const std::string& member, float& top, float& base, float& h2, float& under,
                 int32_t& fwKind, float& h1) {
    if (kind == 1) {
      for (const auto& r : R.Lists.Footing) {
        if (r.Name != member) continue;
        if (top > 9000) top = r.SLToBaseBottom;
        base = top + r.BaseHeight;
        h2 = r.SlopeHeight;
        under = top - (r.LeanConcThick + r.GravelThick + r.RubbleThick);
        fwKind = r.CalKata ? r.KatawakuKind : 100;
        h1 = r.BaseHeight;
      }
    } else if (kind == 2 && F >= 1 && F <= kLstMaxFloorEntry) {
      for (const auto& r : R.Lists.Column[static_cast<size_t>(F)]) {
        if (r.Name != member) continue;
        if (top > 9000) top = R.Header.StoreyHeight[static_cast<size_t>(F)];
        base = top;
        h2 = 0;
      }
    }
  };
  one(EndKind1, EndMember1, EndMemberTop1, EndBase1, EndFootH2_1, EndUnder1, EndFootFwKind1, EndFootH1_1);
  one(EndKind2, EndMember2, EndMemberTop2, EndBase2, EndFootH2_2, EndUnder2, EndFootFwKind2, EndFootH1_2);
}

// For each inner point of the member, meaning the start of every segment after the first, adds the
// share of the columns standing there to MidColumnDeduct and MidColumnSum. Class-1 girders take
// non-F columns from the floor above at the same coordinates (within 0.01); other girders take the
// member at the segment's start point on this floor.
void GirderPass::SumMidColumns() {
  MidColumnDeduct = 0;
  MidColumnSum = 0;
  if (SegLast <= SegFirst) return;
  bool alongY = false;
  for (int32_t i = SegFirst + 1; i <= SegLast; ++i) {
    const FszGbwRec& s = Plan.Lines[static_cast<size_t>(i)];
    const int32_t st = DecodeNode(s.Kind == 2 ? s.ArcStColumn : s.StColumn);
    const int32_t ed = DecodeNode(s.Kind == 2 ? s.ArcEdColumn : s.EdColumn);
    GeoPoint a, b;
    if (!PlanPointAt(SP, F, st, false, a) || !PlanPointAt(SP, F, ed, false, b)) continue;
    // Once any segment runs vertically in plan, alongY stays true for all the segments after it.
    if (std::fabs(a.x - b.x) < 0.01f) alongY = true;
    struct Standing {
      std::string name;
      int32_t floor;
      float orientation;
    };
    std::vector<Standing> cols;
    if (GirderClass == 1) {
      if (F < W.FloorCount) {
        for (const auto& q : R.Plans[static_cast<size_t>(F + 1)].Members)
          if (std::fabs(q.X - a.x) < 0.01f && std::fabs(q.Y - a.y) < 0.01f && !q.Name.empty() && !StartsF(q.Name))
            cols.push_back({q.Name, F + 1, q.Rotation});
      }
    } else {
      const FszMemberRec& q = Plan.Members[static_cast<size_t>(st)];
      if (!q.Name.empty()) cols.push_back({q.Name, F, q.Rotation});
    }
    for (const auto& c : cols) {
      const SupportSize s = SupportSizes(SP, c.name, c.floor);
      float m = s.B, o = s.D;
      if (alongY) std::swap(m, o);
      // The two swaps cancel for a column with rotation 0 or 0.5 on a girder that runs along Y.
      if (std::fabs(c.orientation) < 0.01f || std::fabs(c.orientation - 0.5f) < 0.01f) std::swap(m, o);
      // A column narrower than the girder deducts m * o / B, for example 600 * 600 / 800 = 450,
      // and adds half of o to the sum. A column at least as wide adds its full o to both.
      if (m < B && B > 0) {
        MidColumnDeduct += m * o / B;
        MidColumnSum += o / 2;
      } else if (m < B) {
        MidColumnSum += o / 2;
      } else {
        MidColumnDeduct += o;
        MidColumnSum += o;
      }
    }
  }
}

// Packs the member's nodes, widths, ends, tops and run switches into the span description that
// SpanGeometry and SpanLengths read. Mode is always 1 here, and Yobori is bound to this pass.
SpanMember GirderPass::MemberForSpan() const {
  SpanMember m;
  m.Mode = 1;
  m.SegFirst = SegFirst;
  m.SegLast = SegLast;
  m.Node1 = Node1;
  m.Node2 = Node2;
  m.Width = B;
  m.NunoB = NunoB;
  m.Name = Name;
  m.EndMember1 = EndMember1;
  m.EndMember2 = EndMember2;
  m.UpperEndMember1 = UpperEndMember1;
  m.UpperEndMember2 = UpperEndMember2;
  m.EndKind1 = EndKind1;
  m.EndKind2 = EndKind2;
  m.Top1 = Top1;
  m.Top2 = Top2;
  m.NunoRun = NunoGeomRun;
  m.EarthRun = SecondGeometryRun;
  m.Yobori = [this](float h) { return Yobori(h); };
  // The continuous footing's excavation depth below the girder's ends.
  m.ExcavDepth = (EndLevel1 + EndLevel2) / 2 - ((Bottom1 + Bottom2) / 2 - NunoH) + NunoBed + NunoBlind + NunoRubble;
  // For example, levels 0, bottoms -400, BlindT 50 and BedT 100 give 0 + 400 + 50 + 100 = 550.
  m.OwnExcavDepth = (EndLevel1 + EndLevel2) / 2 - (Bottom1 + Bottom2) / 2 + BlindT + BedT;
  return m;
}

float GirderPass::Yobori(float h) const { return YoboriWidth(W.Cond.YoboriPattern, W.Cond.YoboriFixed, h); }

void GirderPass::Geometry() {
  const SpanMember m = MemberForSpan();
  // A second run reuses the stored first-run geometry when that geometry had no crossing outlines
  // and the member differs only in earthwork. Only a run that is not a second run stores its
  // result.
  if (SecondGeometryRun && LastSpanKept && !LastSpan.CrossOutlines && SameSpanApartFromEarthwork(LastSpanMember, m)) {
    Geo = LastSpan;
  } else {
    SpanGeometry(SP, m, Geo);
    if (!SecondGeometryRun) {
      LastSpanMember = m;
      LastSpan = Geo;
      LastSpanKept = true;
    }
  }
  SumMidColumns();
  SpanLengths(SP, m, Geo);
  W.Work.Vars.SpanLength = Geo.SpanL;
  // Setting both L and l lets end-zone texts such as "L/4" resolve; for example, a 6000 span gives
  // an end zone of 1500.
  W.Formula1.SetVar("L", Geo.SpanL);
  W.Formula1.SetVar("l", Geo.SpanL);
  EndZone1 = EndZone2 = 0;
  if (LstIndex >= 0) {
    EndZone1 = EndZoneText1.empty() ? 0.0f : static_cast<float>(EvalFormula(W.Formula1, EndZoneText1));
    EndZone2 = EndZoneText2.empty() ? 0.0f : static_cast<float>(EvalFormula(W.Formula1, EndZoneText2));
  }
}

}  // namespace vorb
