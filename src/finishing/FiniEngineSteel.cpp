// The steel mode of the finishing engine: the steel panel's calls handed to
// the steel objects and coverings.
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "finishing/FiniEngine.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Floors are numbered from 1 to FloorCount; zero and negatives are rejected.
bool ValidFloor(const PlanModel& m, int32_t floor) { return floor >= 1 && floor <= m.FloorCount; }

// Gives a pointer into the floor's Coverings, or null when the floor or index is out of range; the
// pointer lasts only until that vector grows or shrinks.
SteelCoveringRec* Record(SteelMode& s, const PlanModel& m, int32_t floor, int32_t index) {
  if (!ValidFloor(m, floor)) return nullptr;
  SteelFloorWork& f = s.Floor(floor);
  if (index < 0 || static_cast<size_t>(index) >= f.Coverings.size()) return nullptr;
  return &f.Coverings[static_cast<size_t>(index)];
}

}  // namespace

void FiniEngine::SetSteelPanel(const SteelPanelValues& v) {
  steel_.Panel = v;
  // 対象部材: 基礎・柱 columns, 大梁・小梁 beams, 壁 walls; the slabs keep
  // the kind as it was.
  static constexpr int32_t kKinds[] = {1, 2, 5};
  // TargetItem 0, 1 and 2 pick kinds 1, 2 and 5, so item 2 gives kind 5; item 3 or higher leaves
  // TargetKind as it was, and a negative item sets -1.
  if (v.TargetItem >= 0 && v.TargetItem < 3) steel_.TargetKind = kKinds[v.TargetItem];
  if (v.TargetItem < 0) steel_.TargetKind = -1;
}

FiniRun FiniEngine::BuildSteelObjects(PlanModel& m) {
  // The picks are dropped before the rebuild so that no index points into the objects list being
  // replaced.
  steel_.Chosen = steel_.Selected = kPlanNone;
  steel_.PickActive = false;
  vorb::BuildSteelObjects(m, steel_);
  return FiniRun::Done;
}

std::vector<std::string> FiniEngine::CoveringMaterials(const PlanModel& m) {
  std::vector<std::string> items;
  // Each master entry is shown as its abbreviation with the unit in angle brackets: abbreviation A
  // with unit m2 gives A<m2>.
  for (const EMMasterRec& e : m.EMMasterList) items.push_back(e.Abbrev + "<" + e.Unit + ">");
  return items;
}

FiniRun FiniEngine::ShowSteelResultDetail(PlanModel& m, int32_t floor) {
  // steelGrid_ keeps whichever grid, detail or totals, was shown last; ExportSteelTotalsCsv writes
  // that grid and ignores its floor argument.
  steelGrid_ = SteelResultDetail(m, steel_, floor);
  return FiniRun::Done;
}

FiniRun FiniEngine::ShowSteelResultTotals(PlanModel& m, int32_t floor) {
  steelGrid_ = SteelResultTotals(m, steel_, floor);
  return FiniRun::Done;
}

FiniRun FiniEngine::ExportSteelTotalsCsv(PlanModel& m, int32_t) {
  WriteSteelTotalsCsv(m, steelGrid_);
  return FiniRun::Done;
}

std::vector<std::pair<int32_t, std::string>> FiniEngine::SteelCoveringRows(const PlanModel& m, int32_t floor,
                                                                         bool walls) {
  // Each row pairs a covering's index in the floor's list with its formula, for the coverings
  // whose Object is the chosen member.
  std::vector<std::pair<int32_t, std::string>> rows;
  if (!ValidFloor(m, floor)) return rows;
  int32_t object = kPlanNone;
  if (walls) {
    // The wall path lists the coverings of the member of the picked wall.
    object = FindWallObject(const_cast<PlanModel&>(m), steel_, floor);
    if (object < 0) return rows;
  } else {
    // With nothing selected, the chosen object becomes the selected one; this listing call
    // therefore writes to steel_.
    if (steel_.Selected == kPlanNone) steel_.Selected = steel_.Chosen;
    object = steel_.Selected;
  }
  const SteelFloorWork& f = steel_.Floor(floor);
  for (size_t i = 0; i < f.Coverings.size(); ++i)
    if (f.Coverings[i].Object == object) rows.emplace_back(static_cast<int32_t>(i), f.Coverings[i].Formula);
  return rows;
}

WallCoveringView FiniEngine::ShowWallCovering(PlanModel& m, int32_t floor) {
  WallCoveringView v;
  const int32_t object = FindWallObject(m, steel_, floor);
  const std::array<float, 4>& box = steel_.Panel.WallBox;
  // The sizes start as the spans of the wall box corners; a covering of the found wall, when there
  // is one, replaces them with its A and B.
  v.W = std::fabs(box[0] - box[2]);
  v.H = std::fabs(box[1] - box[3]);
  if (object < 0) {
    // With no wall found, the floor's first object lends its name, if the floor is valid and has
    // objects.
    if (ValidFloor(m, floor) && !steel_.Floor(floor).Objects.empty()) v.Name = steel_.Floor(floor).Objects[0].Name;
    return v;
  }
  v.Found = true;
  const SteelFloorWork& f = steel_.Floor(floor);
  v.Name = f.Objects[static_cast<size_t>(object)].Name;
  // Only the first covering of the object is used; later ones are not looked at.
  for (const SteelCoveringRec& r : f.Coverings)
    if (r.Object == object) {
      v.Name = r.Name;
      v.W = r.A;
      v.H = r.B;
      break;
    }
  return v;
}

FiniRun FiniEngine::SetWallCoveringFormula(PlanModel& m, int32_t floor, int32_t row, const std::string& name) {
  const int32_t object = FindWallObject(m, steel_, floor);
  if (object < 0) {
    ShowMessage(kPickWallMessage);
    return FiniRun::NotRun;
  }
  SteelFloorWork& f = steel_.Floor(floor);
  // The name is cut to 20 bytes for the member and for each listed covering row in range; indices
  // outside the list are skipped.
  f.Objects[static_cast<size_t>(object)].Name = CutToBytes(name, 20);
  for (int32_t index : steel_.Panel.CoveringRows)
    if (index >= 0 && static_cast<size_t>(index) < f.Coverings.size())
      f.Coverings[static_cast<size_t>(index)].Name = CutToBytes(name, 20);
  // w and h start at 0, and the panel lengths are divided by 1000 before the formula is built, so
  // 2500 is passed as 2.5.
  double w = 0, h = 0;
  TryTextToReal(steel_.Panel.Lengths[0], w);
  TryTextToReal(steel_.Panel.Lengths[1], h);
  const std::string formula =
      WallCoveringFormula(m, floor, object, static_cast<float>(w / 1000), static_cast<float>(h / 1000));
  // The grid's first empty row takes it: a new covering.
  (void)row;
  // Row -1 and kPlanNone make this stored formula a new covering, whatever row was passed.
  StoreWallCovering(m, steel_, floor, object, kPlanNone, formula, -1);
  return FiniRun::Done;
}

FiniRun FiniEngine::ApplyWallCoveringCell(PlanModel& m, int32_t floor, int32_t row) {
  const int32_t object = FindWallObject(m, steel_, floor);
  if (object < 0) {
    ShowMessage(kPickWallMessage);
    return FiniRun::NotRun;
  }
  // Unlike SetWallCoveringFormula, this writes the panel's covering text to the given row.
  StoreWallCovering(m, steel_, floor, object, kPlanNone, steel_.Panel.CoveringText, row);
  return FiniRun::Done;
}

int32_t FiniEngine::CoveringCount(const PlanModel& m, int32_t floor) {
  return ValidFloor(m, floor) ? static_cast<int32_t>(steel_.Floor(floor).Coverings.size()) : 0;
}

int32_t FiniEngine::CoveringSlit(const PlanModel& m, int32_t floor, int32_t index) {
  const SteelCoveringRec* r = Record(steel_, m, floor, index);
  // A missing record reads as kPlanNone.
  return r ? r->SlitLink : kPlanNone;
}

void FiniEngine::SetCoveringSlit(PlanModel& m, int32_t floor, int32_t index, int32_t slit) {
  if (SteelCoveringRec* r = Record(steel_, m, floor, index)) r->SlitLink = slit;
}

void FiniEngine::SetCoveringLengths(PlanModel& m, int32_t floor, int32_t index, const CoveringLengths& len) {
  SteelCoveringRec* r = Record(steel_, m, floor, index);
  if (!r) return;
  r->A = len.A;
  r->B = len.B;
  // C and HL are written only when WithCH is set; otherwise they keep their earlier values.
  if (len.WithCH) {
    r->C = len.C;
    r->HL = len.H;
  }
}

FiniRun FiniEngine::DeleteSteelCovering(PlanModel& m, int32_t floor, int32_t index) {
  if (!ValidFloor(m, floor)) return FiniRun::NotRun;
  vorb::DeleteSteelCovering(steel_.Floor(floor), index);
  return FiniRun::Done;
}

FiniRun FiniEngine::UpdateSteelCoverings(PlanModel& m, int32_t floor) {
  if (!ValidFloor(m, floor)) return FiniRun::NotRun;
  vorb::UpdateSteelCoverings(m, steel_, floor, steel_.Panel.CoveringText, steel_.Panel.CoveringRow,
                             steel_.Panel.CoveringRows);
  return FiniRun::Done;
}

FiniRun FiniEngine::RotateSteelSection90(PlanModel& m) {
  vorb::RotateSteelSection90(m, steel_);
  return FiniRun::Done;
}

FiniRun FiniEngine::CreateSteelCoverings(PlanModel& m) {
  vorb::CreateSteelCoverings(m, steel_);
  return FiniRun::Done;
}

FiniRun FiniEngine::ApplySteelCoveringFaces(PlanModel& m, bool unneeded) {
  steel_.SketchTag = unneeded ? 1 : 0;
  vorb::ApplySteelCoveringFaces(m, steel_);
  return FiniRun::Done;
}

FiniRun FiniEngine::SelectFirstFlaggedSteelObject(PlanModel& m) {
  vorb::SelectFirstFlaggedSteelObject(m, steel_);
  return FiniRun::Done;
}

FiniRun FiniEngine::ClearSteelObjectFlags(PlanModel& m) {
  vorb::ClearSteelObjectFlags(m, steel_);
  return FiniRun::Done;
}

FiniRun FiniEngine::ClearSteelCoveringFlags(PlanModel& m) {
  vorb::ClearSteelCoveringFlags(m, steel_);
  return FiniRun::Done;
}

FiniRun FiniEngine::ClearObjectFlagsAllFloors(PlanModel&) {
  for (SteelFloorWork& f : steel_.Floors)
    for (SteelObjectRec& o : f.Objects) o.Chosen = 0;
  steel_.PickActive = false;
  steel_.Selected = steel_.Chosen = kPlanNone;
  return FiniRun::Done;
}

FiniRun FiniEngine::DrawSelectedSteelObject(PlanModel& m, FszCanvas& c, int32_t width, int32_t height) {
  vorb::DrawSelectedSteelObject(m, steel_, c, width, height);
  return FiniRun::Done;
}

FiniRun FiniEngine::DrawSteelCoveringFaces(PlanModel& m, FszCanvas& c, int32_t material) {
  vorb::DrawSteelCoveringFaces(m, steel_, c, material);
  return FiniRun::Done;
}

// PreviewPicks counts calls: the first only records the pick, the second and later ones preview
// and create.
FiniRun FiniEngine::PreviewSteelCoveringOutline(PlanModel& m, int32_t, int32_t) {
  // The first click in the view only records the pick; every further one
  // previews the covering's outline and makes the coverings.
  if (++steel_.PreviewPicks <= 1) return FiniRun::NotRun;
  SteelFloorWork& f = steel_.Floor(m.CurFloor);
  // The preview is emptied even when nothing is drawn, so no outline from an earlier pick stays on
  // the panel.
  steel_.Preview.clear();
  if (steel_.PickActive && steel_.Selected >= 0 && static_cast<size_t>(steel_.Selected) < f.Objects.size() &&
      steel_.PanelScale > 0) {
    const SteelObjectRec& o = f.Objects[static_cast<size_t>(steel_.Selected)];
    std::vector<OutlineSegRec> segs;
    // Each vertex is joined to the next, and the last to FirstVertex, closing the outline:
    // FirstVertex 4 and EndVertex 7 give 4-5, 5-6 and 6-4, all relative to the object's centre CX,
    // CY.
    for (int32_t i = o.FirstVertex; i < o.EndVertex; ++i) {
      const SteelPointRec& a = f.Vertices[static_cast<size_t>(i)];
      const SteelPointRec& b = f.Vertices[static_cast<size_t>(i + 1 < o.EndVertex ? i + 1 : o.FirstVertex)];
      OutlineSegRec g;
      g.X1 = a.X - o.CX;
      g.Y1 = a.Y - o.CY;
      g.X2 = b.X - o.CX;
      g.Y2 = b.Y - o.CY;
      segs.push_back(g);
    }
    // Thickness text that cannot be read counts as 0; dividing by 2000 gives half the thickness,
    // so 200 offsets the outline by 0.1 on each side.
    double t = 0;
    if (!TryTextToReal(steel_.Panel.Thickness, t)) t = 0;
    OffsetClosedOutline(segs, static_cast<float>(t / 2000));
    // Points are scaled by PanelScale times 1000 and moved to the panel centre; y is taken from
    // PanelCY, so a larger plan y gives a smaller pixel y.
    const float k = steel_.PanelScale * 1000;
    for (const OutlineSegRec& g : segs)
      steel_.Preview.push_back({static_cast<int32_t>(Round(g.X1 * k)) + steel_.PanelCX,
                                steel_.PanelCY - static_cast<int32_t>(Round(g.Y1 * k))});
  }
  // The coverings are made on every call after the first, even when no preview could be drawn.
  vorb::CreateSteelCoverings(m, steel_);
  return FiniRun::Done;
}

FinishingEngine::SteelObjectInfo FiniEngine::ShowSteelObjectInfo(PlanModel& m) {
  SteelObjectInfo info;
  // Run is Done even when nothing is selected; the info then stays empty.
  info.Run = FiniRun::Done;
  SteelFloorWork& f = steel_.Floor(m.CurFloor);
  if (!steel_.PickActive || steel_.Selected < 0 || static_cast<size_t>(steel_.Selected) >= f.Objects.size())
    return info;
  const SteelObjectRec& o = f.Objects[static_cast<size_t>(steel_.Selected)];
  // Kind 1 objects place their grid text by Key, all others by StartPoint.
  info.Title = o.Name + " " + SteelGridCrossingText(m, o.Kind == 1 ? o.Key : o.StartPoint) + " 鉄骨情報";
  double c = 0;
  // c is the outline's perimeter, the closing edge back to FirstVertex included.
  for (int32_t i = o.FirstVertex; i < o.EndVertex; ++i) {
    const SteelPointRec& a = f.Vertices[static_cast<size_t>(i)];
    const SteelPointRec& b = f.Vertices[static_cast<size_t>(i + 1 < o.EndVertex ? i + 1 : o.FirstVertex)];
    c += std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y);
  }
  const double values[4] = {o.SectionHeight, o.Width, c, o.Length};
  // Each value is multiplied by 1000 and rounded to a whole number, so 0.35 is shown as 350.
  for (size_t k = 0; k < 4; ++k) info.Lengths[k] = std::to_string(Round(values[k] * 1000));
  if (!o.SizeText.empty()) info.Size = SteelSizeLabel(o.SizeText);
  return info;
}

FiniRun FiniEngine::InitSteelSectionSides(PlanModel&, int32_t width, int32_t height) {
  vorb::InitSteelSectionSides(steel_, width, height);
  return FiniRun::Done;
}

FiniRun FiniEngine::DrawSteelSectionSides(PlanModel&, FszCanvas& c) {
  vorb::DrawSteelSectionSides(steel_, c);
  return FiniRun::Done;
}

FiniRun FiniEngine::HoverSteelSectionSide(PlanModel&, int32_t x, int32_t y) {
  return vorb::HoverSteelSectionSide(steel_, x, y) ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::ToggleSteelSectionSide(PlanModel&) {
  vorb::ToggleSteelSectionSide(steel_);
  return FiniRun::Done;
}

std::string FiniEngine::ShowSteelCoveringQuantity(PlanModel& m, int32_t floor, int32_t index) {
  const SteelCoveringRec* r = Record(steel_, m, floor, index);
  if (!r) return {};
  return SteelQuantityLabel(steel_.Floor(floor), *r);
}

std::string FiniEngine::SteelCoveringThickness(PlanModel& m, int32_t floor, int32_t index) {
  const SteelCoveringRec* r = Record(steel_, m, floor, index);
  // Kind 7 coverings show no thickness; for the rest T is shown times 1000 with no decimals, so
  // 0.012 becomes 12.
  if (!r || r->Kind == 7) return {};
  return FormatFloatFixed(static_cast<double>(r->T) * 1000.0, 0);
}

FiniRun FiniEngine::DrawSteelObjectsOnPlan(PlanModel& m, FszCanvas& c) {
  vorb::DrawSteelObjectsOnPlan(m, steel_, c);
  return FiniRun::Done;
}

FiniRun FiniEngine::HoverSteelObject(PlanModel& m, float x, float y) {
  // Done only when the hover call returns true, which tells the caller whether to redraw.
  return vorb::HoverSteelObject(m, steel_, m.PlanWorkMode, x, y) ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::ClickSteelObject(PlanModel& m) {
  return vorb::ClickSteelObject(m, steel_) ? FiniRun::Done : FiniRun::NotRun;
}

FiniRun FiniEngine::ToggleSteelObjectsInRect(PlanModel& m, float x1, float y1, float x2, float y2) {
  vorb::ToggleSteelObjectsInRect(m, steel_, m.PlanWorkMode, {x1, y1}, {x2, y2});
  return FiniRun::Done;
}

FiniRun FiniEngine::LoadSteelEstimates(PlanModel& m) {
  vorb::LoadSteelEstimates(m, steel_);
  return FiniRun::Done;
}

FiniRun FiniEngine::SaveSteelEstimates(PlanModel& m) {
  vorb::SaveSteelEstimates(m, steel_);
  return FiniRun::Done;
}

}  // namespace vorb
