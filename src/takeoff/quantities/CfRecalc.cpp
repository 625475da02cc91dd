/*
 * Recalculates the edited room. RecalcCurrentRoom checks the smallest opening area, sets aside the
 * kept item rows, and then takes one of two paths. It either builds the same-axis measures, or it
 * rebuilds the wall records, runs CalcRoomLineMeasures on each line, and works out the plan area,
 * quantities and item rows. It then restores the kept rows and refills the grid.
 * CalcRoomLineMeasures applies LineMeasures to the room line and to the outer line at the same
 * index, and writes the results into fixed fields of each record. The opening deductions come from
 * ParseBracketSize with modes 0, 5 and 6.
 */
#include "takeoff/quantities/CfRecalc.h"

#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfAreaFormula.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfBayWindowLabels.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfRoomWallRuns.h"
#include "takeoff/quantities/CfItemRows.h"
#include "takeoff/quantities/CfKeptRows.h"
#include "takeoff/quantities/CfOpeningSize.h"
#include "takeoff/quantities/CfRoomQuantities.h"
#include "takeoff/quantities/CfSameAxis.h"

namespace vorb {

namespace {

constexpr int kExteriorPage = 1;
constexpr int kSameAxisTab = 2;

// Line fields.
constexpr size_t kDeduction = 56, kWaistH = 60, kWallArea = 64, kSkirting = 96, kWallLen = 100, kWallH = 104,
                 kWaistArea = 108, kWaistTrim = 112, kUpperArea = 116, kWaistOpenings = 148, kUpperOpenings = 156;

// Kinds 1 and 2, which are sent to the balcony and parapet rows, take no openings.
bool PlaceTakesOpenings(int kind) { return kind != 1 && kind != 2; }

// The measures of one line; for an outer line (outer) the wall height
// keeps the FL raise, the split is at the waist and the placement of each
// opening decides which part it leaves.
void LineMeasures(const TComplexFormulaData& d, const CfEditor& e, CfLineRec& l, int i, bool withOpenings, bool outer,
                  float minArea) {
  const float len = RoomEdgeLength(l), waist = l.F32(kWaistH);
  // Only room lines lose the FL raise from room field 860; outer lines use the full wall height.
  const float flRaise = outer ? 0.0f : e.Room.room.F32(860);
  std::vector<const CfOpeningIndexRec*> on;
  if (withOpenings)
    for (const CfOpeningIndexRec& o : e.Room.openings)
      if (std::lround(o.F32(8)) == i) on.push_back(&o);
  // The opening counters are reset only on room lines, because the outer branch below never adds
  // to them.
  if (!outer) {
    l.SetI32(kWaistOpenings, 0);
    l.SetI32(kUpperOpenings, 0);
  }
  // Example: a 5.0 m line with a 0.9 m door at floor level gives skirting of 4.1. The trim loses
  // chords at waist height only when there is a waist.
  float skirting = len, trim = len;
  for (const CfOpeningIndexRec* o : on) {
    skirting -= ParseBracketSize(d, e, *o, 0, waist, l.F32(kWallH)).first;
    if (std::fabs(waist) > 0.01f) trim -= ParseBracketSize(d, e, *o, 5, waist, l.F32(kWallH)).first;
  }
  // An inner partition whose field 56 rounds to i shortens the trim by the distance from this
  // line's start to the partition's start.
  if (!outer)
    for (const CfLineRec& p : e.Room.lines[CfRoomRecords::kInPartLines])
      if (std::lround(p.F32(56)) == i) trim -= Dist(l.X1(), l.Y1(), p.X1(), p.Y1());
  l.SetF32(kSkirting, skirting);
  l.SetF32(kWallLen, len);
  l.SetF32(kWaistTrim, trim);
  // Example: length 4, wall height 2.6 and raise 0.1 give 10.0.
  float wall = len * (l.F32(kWallH) - flRaise);
  float waistArea = std::fabs(waist) <= 0.01f ? 0.0f : len * waist;
  float upper = wall - waistArea;
  // A waist of no height splits nothing off.
  const float split = !outer && flRaise > 0 ? flRaise : std::fabs(waist) > 0.01f ? waist : 0.0f;
  for (const CfOpeningIndexRec* o : on) {
    const auto [up, low] = ParseBracketSize(d, e, *o, 6, split, l.F32(kWallH));
    // On outer lines, field 268 chooses which parts are deducted: 0 both, 1 only the waist, 2 only
    // the upper part, any other value neither. minArea is not applied here.
    if (outer) {
      const int32_t placed = o->I32(268);
      if (placed == 0 || placed == 1) waistArea -= low;
      if (placed == 0 || placed == 2) upper -= up;
      continue;
    }
    // An opening smaller in total than minArea stays in the wall and is not counted.
    if (up + low < minArea) continue;
    waistArea -= low;
    upper -= up;
    // The counters are kept in thousandths, so a low part of 0.56 adds 560.
    l.SetI32(kWaistOpenings, l.I32(kWaistOpenings) + static_cast<int32_t>(std::lround(low * 1000)));
    l.SetI32(kUpperOpenings, l.I32(kUpperOpenings) + static_cast<int32_t>(std::lround(up * 1000)));
  }
  l.SetF32(kWaistArea, waistArea);
  l.SetF32(kUpperArea, upper);
  l.SetF32(kWallArea, waistArea + upper);
}

}  // namespace

void CalcRoomLineMeasures(TComplexFormulaData& d, CfEditor& e, int i, float minArea) {
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  auto& outs = e.Room.lines[CfRoomRecords::kOutLines];
  if (i < 0 || i >= static_cast<int>(lines.size())) return;
  const int kind = FindLinkedScheduleRoom(d, e.Room.room).PlaceKind();
  // The room line takes openings except on the exterior page for kinds 1 and 2. The outer line
  // follows only the place kind, whatever the page.
  const bool looked = !(e.Page1 == kExteriorPage && !PlaceTakesOpenings(kind));
  LineMeasures(d, e, lines[static_cast<size_t>(i)], i, looked, false, minArea);
  // Outer lines pair with room lines by index; a room line beyond the outer list has no outer
  // line.
  if (i < static_cast<int>(outs.size()))
    LineMeasures(d, e, outs[static_cast<size_t>(i)], i, PlaceTakesOpenings(kind), true, minArea);
}

void RecalcCurrentRoom(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  CfRoomRec& room = e.Room.room;
  if (room.Name().empty()) return;
  // At edit state 1 or below, only the grid is refilled.
  if (e.RoomEditState > 1) {
    // The smallest deducted opening is read before anything changes.
    double minArea = 0;
    // The same-axis tab does not read FittingMin, so minArea stays 0. A bad value returns before
    // any change, without refilling the grid.
    if (room.TabKind() != kSameAxisTab && !TryTextToReal(d.Condition.FittingMin, minArea)) {
      ShowError(NotRealMessage(d.Condition.FittingMin));
      return;
    }
    // Set aside before any row is rebuilt. The early return at 524 skips putting them back, as
    // well as the bay-window labels.
    SetAsideKeptItemRows(e);
    if (!e.Room.items.empty()) StoreItemGrid(e);
    if (room.TabKind() == kSameAxisTab) {
      e.CfLineTypes.clear();
      BuildSameAxisWallMeasures(d, e, w);
      BuildSameAxisItemRows(d, e);
    } else {
      auto& lines = e.Room.lines[CfRoomRecords::kLines];
      BuildRoomWallRecords(e);
      float deduction = 0;
      for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        CalcRoomLineMeasures(d, e, i, static_cast<float>(minArea));
        const float dl = lines[static_cast<size_t>(i)].F32(kDeduction);
        // Only tab kind 0 sums the line deductions above 0.5, and these come off the plan area.
        if (room.TabKind() == 0 && dl > 0.5f) deduction += dl;
      }
      // For a soffit area, the outer outline's area is stored in thousandths in field 560 instead
      // of field 176, and the line deductions are not used.
      if (!e.SoffitArea) {
        const float area = BuildRoomAreaFormula(w, lines, d.Condition.AreaMethod, e.Page1) - deduction;
        room.SetF32(176, area);
        e.PlanAreaCaption = "平面積=" + FormatUp2(area);
      } else {
        const int32_t a = static_cast<int32_t>(
            std::lround(OuterOutlineArea(w, e.Room.lines[CfRoomRecords::kOutLines], lines) * 1000.0));
        room.SetI32(560, a);
        e.PlanAreaCaption = "平面積=" + FormatUp2(static_cast<float>(a) / 1000.0f);
      }
      CalcRoomQuantities(d, e, w);
      const int kind = FindLinkedScheduleRoom(d, room).PlaceKind();
      // Rows are built for a page other than the exterior page, or for kinds 0 and 3; kinds 1 and
      // 2 get balcony rows. Any other kind zeroes field 0 of each existing row.
      if (e.Page1 != kExteriorPage || kind == 0 || kind == 3) {
        BuildRoomItemRows(d, e);
      } else if (kind == 1 || kind == 2) {
        BuildBalconyParapetItemRows(d, e);
      } else {
        // No rows are made for this place: the rows stay as they are.
        for (CfItemRec& r : e.Room.items) r.SetI32(0, 0);
        FillItemGrid(e);
        return;
      }
    }
    RestoreKeptItemRows(e);
    UpdateBayWindowLabels(d, e, e.Page1);
  }
  // Reached on every path past the name check except the two early returns.
  FillItemGrid(e);
}

}  // namespace vorb
