/*
 * Writes and reads the current floor's finishing files, and builds the rows for the floor's
 * secondary walls. Each room's formula lines are saved as a head record pointing at a run of line
 * records. On reading, each head is matched back to a room by name-list item and name.
 * BuildFinalWalls walks the bulk rooms' wall lines and takes each secondary wall once, at the
 * greatest height any room bounding it gives. It then subtracts the large openings of the first
 * room that reaches the wall. The exterior rooms and face lines are saved and loaded as a pair of
 * counted files.
 */
#include "finishing/FiniFloorFiles.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/UserIO.h"
#include "finishing/FiniResultRows.h"
#include "plan/model/PlanFileRead.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/section/PlanSectionGeometry.h"
#include "shell/Global.h"

namespace vorb {

namespace {

using RoomFmRec = RawRec<56>;
using RoomDtRec = RawRec<268>;

// A 4-byte count followed by each record's raw bytes, so an empty list still writes a 4-byte file.
template <class R>
std::vector<uint8_t> Counted(const std::vector<R>& rows) {
  std::vector<uint8_t> out;
  AppendI32(out, static_cast<int32_t>(rows.size()));
  for (const R& r : rows) out.insert(out.end(), r.b.begin(), r.b.end());
  return out;
}

// A secondary wall's type text: mark, "*", name, "[", thickness, "*", rule, "]".
struct Wall2Type {
  std::string Name, Thickness, Rule;
};
// Example: "M*Wall[120*F>S]" gives name "Wall", thickness "120" and rule "F>S". Without a "*", or
// without a "[" after it, every part stays empty. Without a second "*", the thickness runs up to
// "]" and the rule stays empty.
Wall2Type ParseWall2Type(const std::string& text) {
  Wall2Type t;
  const size_t star = text.find('*');
  const size_t open = text.find('[', star);
  if (star == std::string::npos || open == std::string::npos) return t;
  t.Name = text.substr(star + 1, open - star - 1);
  const size_t star2 = text.find('*', open);
  const size_t close = text.find(']', open);
  t.Thickness = text.substr(open + 1, (star2 == std::string::npos ? close : star2) - open - 1);
  if (star2 != std::string::npos && close != std::string::npos && close > star2)
    t.Rule = text.substr(star2 + 1, close - star2 - 1);
  return t;
}

// Picks the height by rule code. "S>S" is the storey less under. "S>C" is SlFl plus the ceiling
// height. "F>S" is "S>S" less SlFl. Any other code gives the ceiling height alone. When text is
// given it receives the rule's note. Example: storey 3.0, under 0.15, SlFl 0.05 under "F>S" gives
// 2.8.
float WallHeight(const std::string& rule, float storey, float under, const CpxRoom& r, std::string* text) {
  if (rule == "S>S") {
    if (text) *text = "ｽﾗﾌﾞ面→上階ｽﾗﾌﾞ下端";
    return storey - under;
  }
  if (rule == "S>C") {
    if (text) *text = "ｽﾗﾌﾞ面→天井高";
    return r.SlFl + r.Ch;
  }
  if (rule == "F>S") {
    if (text) *text = "床面→上階ｽﾗﾌﾞ下端";
    return storey - under - r.SlFl;
  }
  if (text) *text = "床面→天井高";
  return r.Ch;
}

}  // namespace

std::string RoomFormFileName(int32_t floor) { return "FiniRoomFm" + std::to_string(floor) + ".vrb"; }
std::string RoomDataFileName(int32_t floor) { return "FiniRoomDt" + std::to_string(floor) + ".vrb"; }
std::string FinalWallFileName(int32_t floor) { return "FiniFinalWall" + std::to_string(floor) + ".vrb"; }

// Every room's lines go into one shared list, and each head records its run as first and end at
// offsets 48 and 52. With no stored entry for the floor, both files are still written with a zero
// count.
void SaveRoomFormulaFiles(const FiniContext& c, const FiniWork& w) {
  std::vector<RoomFmRec> heads;
  std::vector<RoomDtRec> lines;
  const auto it = w.Stored.find(c.Model.CurFloor);
  if (it != w.Stored.end())
    for (const FiniRoomFormula& s : it->second) {
      RoomFmRec h;
      h.SetI32(8, 1);
      h.SetI32(12, s.NameItem);
      h.SetStr(16, 20, s.Name);
      h.SetF32(40, s.SlFl);
      h.SetF32(44, s.Ch);
      h.SetI32(48, static_cast<int32_t>(lines.size()));
      for (const std::string& l : s.Lines) {
        RoomDtRec d;
        d.SetStr(8, 255, l);
        lines.push_back(d);
      }
      h.SetI32(52, static_cast<int32_t>(lines.size()));
      heads.push_back(h);
    }
  const int32_t floor = c.Model.CurFloor;
  // Both files go through one WriteFileGroup call, so the heads and the line runs they index are
  // written as a group.
  WriteFileGroup(c.Model.WorkFolder, {{RoomFormFileName(floor), Counted(heads)}, {RoomDataFileName(floor), Counted(lines)}});
}

void LoadRoomFormulaFiles(const FiniContext& c, FiniWork& w) {
  // The list is cleared first, so a failed read of either file leaves the floor with no lines.
  auto& stored = w.Stored[c.Model.CurFloor];
  stored.clear();
  std::vector<RoomFmRec> heads;
  std::vector<RoomDtRec> lines;
  const int32_t floor = c.Model.CurFloor;
  if (!ReadRawRecords(FindNoCase(c.Model.WorkFolder, RoomFormFileName(floor)), heads) ||
      !ReadRawRecords(FindNoCase(c.Model.WorkFolder, RoomDataFileName(floor)), lines))
    return;
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c.Model.Cur(), kFiniRooms);
  std::vector<bool> taken(rooms.size());
  for (size_t k = 0; k < heads.size(); ++k) {
    const RoomFmRec& h = heads[k];
    FiniRoomFormula s;
    s.NameItem = h.I32(12);
    s.Name = h.Str(16, 20);
    s.SlFl = h.F32(40);
    s.Ch = h.F32(44);
    s.Room = static_cast<int32_t>(k);
    // Each head takes the first not-yet-matched room whose name-list item and name agree, so two
    // heads with the same name land on two rooms. With no match, the head keeps its own position
    // k.
    for (size_t r = 0; r < rooms.size(); ++r)
      if (!taken[r] && rooms[r].MasterIndex == s.NameItem && rooms[r].Name == s.Name) {
        s.Room = static_cast<int32_t>(r);
        break;
      }
    if (static_cast<size_t>(s.Room) < taken.size()) taken[static_cast<size_t>(s.Room)] = true;
    // The head's run is clamped to the line list, so a bad offset drops lines rather than reading
    // outside the list.
    const int32_t first = std::max(h.I32(48), 0), end = std::min<int32_t>(h.I32(52), static_cast<int32_t>(lines.size()));
    for (int32_t i = first; i < end; ++i) s.Lines.push_back(lines[static_cast<size_t>(i)].Str(8, 255));
    stored.push_back(std::move(s));
  }
  // Sorting by the matched room makes the stored order follow the floor's room list.
  std::sort(stored.begin(), stored.end(), [](const FiniRoomFormula& a, const FiniRoomFormula& b) { return a.Room < b.Room; });
}

std::vector<FiniResultRow> BuildFinalWalls(const PlanModel& m, float openingLimit) {
  std::vector<FiniResultRow> out;
  const PlanFloor& f = m.Floor(m.CurFloor);
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const std::vector<CpxRoomOpening> openings = ReadRoomList<CpxRoomOpening>(f, kFiniRoomOpenings);
  const float storey = StoreyHeightOf(m.CurFloor);
  // done marks a plan object once its row is made, so a wall bounded by several rooms gives only
  // one row.
  std::vector<bool> done(f.PlanObjects.size());
  const auto roomLines = [&](const CpxRoom& r) {
    std::vector<CpxRoomLine> out;
    for (int32_t k = std::max(r.Lines.First, 0); k < r.Lines.End && static_cast<size_t>(k) < lines.size(); ++k)
      out.push_back(lines[static_cast<size_t>(k)]);
    return out;
  };
  for (size_t ri = 0; ri < rooms.size(); ++ri) {
    const CpxRoom& room = rooms[ri];
    // Only kind 0 rooms start a row. A kind 5 line backed by a plan object whose type text holds
    // "*" is taken as a secondary wall.
    if (room.Kind != 0) continue;
    for (const CpxRoomLine& l : roomLines(room)) {
      if (l.Kind != 5 || l.Back < 0 || static_cast<size_t>(l.Back) >= f.PlanObjects.size()) continue;
      const size_t obj = static_cast<size_t>(l.Back);
      const CpxPlanObject& o = f.PlanObjects[obj];
      if (done[obj] || o.Flag == -1 || o.HeightType.find('*') == std::string::npos) continue;
      done[obj] = true;
      const Wall2Type type = ParseWall2Type(o.HeightType);
      // under is the negated lower of the room's slab level and the float held in the bits of
      // Spare76. It is reused unchanged for every later room compared.
      const float under = -std::min(room.SlabLevel, std::bit_cast<float>(o.Spare76));
      std::string text;
      float height = WallHeight(type.Rule, storey, under, room, &text);
      // Later rooms bounding the same wall can raise the height, and the tallest owns the row.
      // Example: heights 2.4 then 2.7 give height 2.7 and the second room's name.
      size_t owner = ri;
      for (size_t rj = ri + 1; rj < rooms.size(); ++rj)
        for (const CpxRoomLine& l2 : roomLines(rooms[rj]))
          if (l2.Kind == 5 && l2.Back == l.Back) {
            const float h = WallHeight(type.Rule, storey, under, rooms[rj], nullptr);
            if (h > height) height = h, owner = rj;
          }
      // The length between the wall's first two corners.
      std::vector<const CpxOutlineVertex*> corners;
      for (int32_t v = std::max(o.OutlineFirst, 0);
           v < o.OutlineEnd && static_cast<size_t>(v) < f.OutlineVertices.size() && corners.size() < 2; ++v)
        if (f.OutlineVertices[static_cast<size_t>(v)].VertexFlag != 0) corners.push_back(&f.OutlineVertices[static_cast<size_t>(v)]);
      // Fewer than two flagged outline corners give a length of 0.
      const float length =
          corners.size() < 2 ? 0.0f : std::hypot(corners[1]->X - corners[0]->X, corners[1]->Y - corners[0]->Y);
      float deduction = 0;
      for (int32_t k = std::max(room.Openings.First, 0);
           k < room.Openings.End && static_cast<size_t>(k) < openings.size(); ++k) {
        const int32_t op = openings[static_cast<size_t>(k)].Opening;
        if (op < 0 || static_cast<size_t>(op) >= f.FixAll.size()) continue;
        const FixAllRec& fix = f.FixAll[static_cast<size_t>(op)];
        // Only openings of the first room that sit in this wall are counted, even when a later
        // room owns the row.
        if (fix.FixLink != l.Back) continue;
        const int32_t t = FindTategIndex(m, fix.FixName);
        if (t < 0 || static_cast<size_t>(t) >= m.PlanFittings.size()) continue;
        const CpxFitting& fit = m.PlanFittings[static_cast<size_t>(t)];
        float w = std::abs(fit.HalfWidth * 2), h = std::abs(fit.HalfHeight * 2);
        // A fitting size above 8000 is replaced by the wall's full length or height. Only openings
        // whose area exceeds openingLimit are deducted.
        if (w > 8000) w = length;
        if (h > 8000) h = height;
        if (w * h > openingLimit) deduction += w * h;
      }
      FiniResultRow r;
      r.SetStr(row::kRoomName, 100, rooms[owner].Name);
      r.SetI32(row::kRoom, static_cast<int32_t>(owner));
      r.SetI32(row::kPart, 900);
      r.SetStr(row::kName, 100, type.Name);
      r.SetStr(row::kSpec, 100, "t=" + type.Thickness);
      r.SetStr(row::kUnit, 20, "m2");
      r.SetStr(row::kNote, 100, text);
      // Example: length 3.6 and height 2.4 give the formula "3600*2400" and a quantity of 8.64
      // less the deductions.
      r.SetStr(row::kFormula, 200, FormatFix0(length * 1000) + "*" + FormatFix0(height * 1000));
      r.SetF32(row::kQty, length * height - deduction);
      r.SetI32(row::kCount, 1);
      out.push_back(r);
    }
  }
  return out;
}

void SaveFinalWalls(const PlanModel& m, float openingLimit) {
  WriteFileAtomic(ResolveNoCase(m.WorkFolder, FinalWallFileName(m.CurFloor)), Counted(BuildFinalWalls(m, openingLimit)));
}

std::string OuterRoomFileName(int32_t floor) { return "FiniFormRIOut" + std::to_string(floor) + ".vrb"; }
std::string OuterFaceFileName(int32_t floor) { return "FiniFormPtOut" + std::to_string(floor) + ".vrb"; }

namespace {

template <class R>
std::vector<uint8_t> CountedRecords(const std::vector<R>& records) {
  std::vector<uint8_t> out;
  AppendI32(out, static_cast<int32_t>(records.size()));
  AppendRecords(out, records);
  return out;
}

}  // namespace

void SaveFiniFormOut(const PlanModel& m, const std::vector<CpxRoom>& outerRooms) {
  WriteFileGroup(m.WorkFolder, {{OuterRoomFileName(m.CurFloor), CountedRecords(outerRooms)},
                                {OuterFaceFileName(m.CurFloor), CountedRecords(m.Floor(m.CurFloor).OuterFaceLines)}});
}

void LoadFiniFormOut(PlanModel& m, std::vector<CpxRoom>& outerRooms) {
  // Both lists are replaced outright by what the two files hold.
  outerRooms = ReadPlanFileWhole<CpxRoom>(m.WorkFolder, OuterRoomFileName(m.CurFloor));
  m.Cur().OuterFaceLines = ReadPlanFileWhole<CpxRoomLine>(m.WorkFolder, OuterFaceFileName(m.CurFloor));
}

}  // namespace vorb
