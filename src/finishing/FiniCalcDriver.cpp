/*
 * Drives the finishing calculation for the current floor, room by room. Each room whose stored
 * runs are sound gets fresh wall faces and then its sub-part formula lines from CalcRoomParts.
 * Those lines are saved per floor and room, the room is marked calculated and given dimension
 * lines, and its old result rows are dropped before the result-step callback rebuilds them. The
 * stored lines are kept in room order so they can be loaded later. The legend and sketch-fit
 * helpers read those lines and the room outline back for display.
 */
#include "finishing/FiniCalcDriver.h"

#include <algorithm>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "finishing/FiniCeilingFormula.h"
#include "finishing/FiniDimLines.h"
#include "finishing/FiniFloorFormula.h"
#include "finishing/FiniOuterQuantities.h"
#include "finishing/FiniSideFormula.h"
#include "finishing/FiniSkirtingFormula.h"
#include "finishing/FiniWallFormula.h"
#include "plan/model/PlanSectionLookup.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/section/PlanSectionGeometry.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// The parts whose rows the result step marks per room.
constexpr int32_t kPartCodes[] = {101, 201, 301, 302, 303};

// A run is the half-open index range [First, End); End may equal the list's count but not go past
// it.
bool RunInList(RoomRange r, const WholeRecords& list) {
  return r.First >= 0 && r.First <= r.End && static_cast<size_t>(r.End) <= list.Count();
}

// The room's runs all lie inside their lists.
bool RunsSound(const PlanFloor& f, const CpxRoom& r) {
  // Besides the ranges, the outline needs at least three lines, so a room of two lines is reported
  // as broken.
  return RunInList(r.Lines, f.Fini[kFiniRoomLines]) && RunInList(r.Columns, f.Fini[kFiniRoomColumns]) &&
         RunInList(r.Beams, f.Fini[kFiniRoomBeams]) && RunInList(r.Openings, f.Fini[kFiniRoomOpenings]) &&
         r.Lines.End - r.Lines.First >= 3;
}

// Splits on backslashes and always returns at least one field: "a\\b" gives {"a", "b"}, and an
// empty string gives one empty field.
std::vector<std::string> Fields(const std::string& s) {
  std::vector<std::string> out(1);
  for (char ch : s) {
    if (ch == '\\')
      out.emplace_back();
    else
      out.back() += ch;
  }
  return out;
}

// The room's results may be looked at from now on.
void MarkRoomCalculated(PlanFloor& f, int32_t room) {
  // The whole room list is read, one record is changed, and the list is written back.
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  rooms[static_cast<size_t>(room)].Calculated = 1;
  WriteRoomList(f, kFiniRooms, rooms);
}

}  // namespace

void CalcRoomParts(FiniContext& c, FiniWork& w, int32_t room, std::string& floorArea) {
  w.FormulaLines.clear();
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c.Model.Cur(), kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  // Kind 0 reports its floor area, kind 1 builds the floor lines but drops the area, and any other
  // kind makes no floor lines and empties WallSegments instead.
  const int32_t kind = rooms[static_cast<size_t>(room)].Kind;
  if (kind == 0)
    floorArea = FormatUp2(MakeFloorFormula(c.Model, w, room, c.State.JointAreaLimit));
  else if (kind == 1)
    MakeFloorFormula(c.Model, w, room, c.State.JointAreaLimit);
  else
    w.WallSegments.clear();
  // The other sub-parts, in their order: the column corners work on the
  // column sections the floor leaves, the ceiling starts from the floor's
  // lines.
  PlanModel& m = c.Model;
  MakeColumnCornerFormula(m, w, room);
  MakeCeilingFormula(m, w, room);
  MakeCorniceFormula(m, w, room);
  MakeRoomWallFormulas(m, w, room, c.State.OpeningAreaLimit);
  MakeRoomSkirtingFormulas(m, w, room);
  MakeRoomColumnFormulas(m, w, room);
  MakeBeamSideFormula(m, w, room);
  MakeBeamCornerFormula(m, w, room);
}

void StoreRoomFormulaLines(FiniContext& c, FiniWork& w, int32_t room) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c.Model.Cur(), kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  const CpxRoom& r = rooms[static_cast<size_t>(room)];
  FiniRoomFormula rec{room, r.MasterIndex, r.Name, r.SlFl, r.Ch, w.FormulaLines};
  auto& stored = w.Stored[c.Model.CurFloor];
  // Stored keeps rooms in ascending order. The first entry at or past `room` is replaced when it
  // is that room; otherwise the new record goes before it, so storing room 2 into {1, 4} gives {1,
  // 2, 4}.
  auto it = std::find_if(stored.begin(), stored.end(), [room](const FiniRoomFormula& s) { return s.Room >= room; });
  if (it != stored.end() && it->Room == room)
    *it = std::move(rec);
  else
    stored.insert(it, std::move(rec));
}

void LoadRoomFormulaLines(const FiniContext& c, FiniWork& w, int32_t room) {
  w.FormulaLines.clear();
  const auto it = w.Stored.find(c.Model.CurFloor);
  if (it == w.Stored.end()) return;
  // If a room appears more than once, the last match wins.
  for (const FiniRoomFormula& s : it->second)
    if (s.Room == room) w.FormulaLines = s.Lines;
}

FiniCalcOutcome CalcFiniQuantities(FiniContext& c, FiniWork& w, const FiniCalcSteps& steps) {
  FiniCalcOutcome out;
  out.Run = FiniRun::Done;
  w.FiniPartList.clear();
  for (int32_t code : kPartCodes) w.FiniPartList.push_back({code, 0, 0, {}});
  const PlanFloor& f = c.Model.Cur();
  // This is a copy of the room list, so flags written by MarkRoomCalculated during the loop do not
  // show in `rooms`.
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  for (size_t i = 0; i < rooms.size(); ++i) {
    const int32_t room = static_cast<int32_t>(i);
    if (!RunsSound(f, rooms[i])) {
      ShowWarning("部屋 [" + rooms[i].Name + "] の登録データが壊れているため、この部屋は計算しません。");
      continue;
    }
    std::string area;
    // A bulk room's wall faces are taken anew from its outline.
    BuildRoomWallFaces(c.Model, w, room);
    CalcRoomParts(c, w, room, area);
    // Only kind 0 rooms give an area, so the outcome holds the area of the last bulk room
    // calculated.
    if (!area.empty()) out.FloorArea = area;
    StoreRoomFormulaLines(c, w, room);
    MarkRoomCalculated(c.Model.Cur(), room);
    // The first calculation of a room gives it its dimension lines; a bulk
    // room's exterior figures feed its insulation rows.
    AddRoomDimensionLines(c.Model.Cur(), room, c.Model.View.PlanScale);
    // Cleared for every room, so a non-bulk room keeps no exterior figures from the room before
    // it.
    c.State.OuterQuantities.clear();
    if (rooms[i].Kind == 0) {
      const OuterQuantities q = CalcRoomOuterFaceQty(c.Model, room, c.State.OpeningAreaLimit);
      c.State.OuterQuantities.assign(q.begin(), q.end());
    }
    // The room's rows are made anew by the result step.
    auto& rows = c.Results.Results;
    rows.erase(std::remove_if(rows.begin(), rows.end(), [room](const FiniResultRow& r) { return r.Room() == room; }),
               rows.end());
    // On a stop, the hover state below is left as it was and the outcome still reads Done.
    if (steps.CollectResults && !steps.CollectResults(c, room)) return out;
  }
  c.State.HoverIndex = c.State.HoverOwner = kPlanNone;
  c.State.HoverHit = false;
  return out;
}

std::vector<std::array<std::string, 3>> PartLegendRows(const FiniWork& w, int32_t group) {
  std::vector<std::array<std::string, 3>> rows;
  for (const std::string& line : w.FormulaLines) {
    // The leading digit selects the group, so "2011..." belongs to group 200.
    if (line.empty() || line[0] < '0' || line[0] > '9' || (line[0] - '0') * 100 != group) continue;
    // Strips the four-digit code, the backslash after it and an "@n\\" marker, so
    // "2001\\@2\\-Ba\\-3.00x0.50\\-1.50\\_..." yields the row "-Ba", "-3.00x0.50", "-1.50".
    std::string s = line.size() > 4 ? line.substr(4) : std::string();
    if (!s.empty() && s[0] == '\\') s.erase(0, 1);
    const size_t at = s.find('@');
    if (at != std::string::npos) s.erase(0, std::min(s.size(), at + 3));
    std::array<std::string, 3> row;
    const size_t eq = s.find('=');
    const std::vector<std::string> fields = Fields(s);
    // With an "=", the third column is the text after it: "2011\\[天井]\\㎡\\=12.50" gives "[天井]", "
    // ㎡", "12.50".
    if (eq == std::string::npos) {
      for (size_t k = 0; k < 3 && k < fields.size(); ++k) row[k] = fields[k];
    } else {
      row[0] = fields[0];
      row[1] = "     " + (fields.size() > 1 ? fields[1] : std::string());
      row[2] = s.substr(eq + 1);
    }
    rows.push_back(row);
  }
  return rows;
}

SketchFit FitRoomToSketchBox(const PlanFloor& f, int32_t room, int32_t w, int32_t h) {
  SketchFit fit;
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return fit;
  const RoomRange r = rooms[static_cast<size_t>(room)].Lines;
  // The box covers only the lines' start points.
  float minX = 9999, minY = 9999, maxX = -9999, maxY = -9999;
  for (int32_t k = std::max(r.First, 0); k < r.End && static_cast<size_t>(k) < lines.size(); ++k) {
    const CpxRoomLine& l = lines[static_cast<size_t>(k)];
    minX = std::min(minX, l.X1), maxX = std::max(maxX, l.X1);
    minY = std::min(minY, l.Y1), maxY = std::max(maxY, l.Y1);
  }
  // When no line lies in range, the default zero fit is returned.
  if (minX > maxX) return fit;
  const double dx = static_cast<double>(maxX) - minX, dy = static_cast<double>(maxY) - minY;
  // 1e30 marks a zero extent so that the other side decides, and the 40 pixels leave 20 on each
  // edge. For a 10 × 5 m room in a 540 × 340 box, sx = 0.05 and sy = 0.06, so Scale is 0.05.
  const double sx = dx > 0 ? (w - 40) / (dx * 1000) : 1e30, sy = dy > 0 ? (h - 40) / (dy * 1000) : 1e30;
  const double s = std::min(sx, sy);
  fit.Scale = s >= 1e30 ? 0 : s;
  // With minX = minY = 0 in that example, OriginX = 270 − 250 = 20 and OriginY = 0 + 125 + 170 =
  // 295, so the room is drawn over x 20…520 and y 45…295.
  fit.OriginX = w / 2 - static_cast<int32_t>(Round(dx / 2 * fit.Scale * 1000)) -
                static_cast<int32_t>(Round(minX * fit.Scale * 1000));
  fit.OriginY = static_cast<int32_t>(Round(minY * fit.Scale * 1000)) +
                static_cast<int32_t>(Round(dy / 2 * fit.Scale * 1000)) + h / 2;
  return fit;
}

}  // namespace vorb
