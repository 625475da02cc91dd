/*
 * Keeps underlay calibration records consistent. A new scale goes into the underlay and its
 * same-named core-line sets, and a calibrated image gets or loads a core-line set. An adjusted
 * "AJ-" copy is registered in place of the shown underlay. Moving a main underlay rewrites the
 * owner name in the project lists and the editor's current lists together, so grid lines, sets,
 * openings and beams stay attached. Name lookups here are exact, unlike FindUnderlayRecord's
 * any-case match.
 */
#include "takeoff/location/CfUnderlayScale.h"

#include "takeoff/location/CfUnderlayChoice.h"

#include <algorithm>

#include "takeoff/items/CfUnderlayLists.h"

namespace vorb {

namespace {

// Byte offsets in an underlay record; names hold at most 63 bytes.
constexpr size_t kName = 0, kScale = 64, kFloor = 68, kSlab = 72, kSetName = 76, kNameCap = 63;
// In a core-line set record the name sits at 16 and the scale at 80.
constexpr size_t kSetNameAt = 16, kSetScale = 80;
constexpr const char* kAdjusted = "AJ-";

CfCoreLineSetRec NewCoreLineSet(const std::string& name, float scale) {
  CfCoreLineSetRec s;
  s.SetStr(kSetNameAt, kNameCap, name);
  s.SetF32(kSetScale, scale);
  return s;
}

// The name from the first "\" on, behind another underlay name.
std::string Rehomed(const std::string& gridName, const std::string& to) {
  // Only the owner part before the first backslash is replaced: "A.jpg\X1" moved to "AJ-A.jpg"
  // gives "AJ-A.jpg\X1". A name without a backslash becomes just `to`.
  const size_t k = gridName.find('\\');
  return to + (k == std::string::npos ? std::string() : gridName.substr(k));
}

// Every record of the underlay `from` in the project lists and the current
// lists names `to` instead.
void MoveUnderlayData(TComplexFormulaData& d, CfEditor& e, const std::string& from, const std::string& to) {
  // Both the stored lists and the editor's current copies are rewritten, so a later write-back of
  // the current lists cannot bring the old name back.
  for (auto* grid : {&d.CfGridLines, &e.CfCurGridLines})
    for (CfCoreLineRec& g : *grid) {
      const std::string n = g.Name();
      // The owner part must equal `from` exactly; a grid name with no backslash is compared whole.
      if (n.substr(0, n.find('\\')) == from) g.SetName(Rehomed(n, to));
    }
  for (CfCoreLineSetRec& s : d.CfCoreLineSets)
    if (CoreLineSetName(s) == from) s.SetStr(kSetNameAt, kNameCap, to);
  if (CoreLineSetName(e.CurCoreLineSet) == from) e.CurCoreLineSet.SetStr(kSetNameAt, kNameCap, to);
  // Openings hold their owner at offset 12 (up to 255 bytes), beams at offset 50.
  for (auto* list : {&d.CfCoreLineOpeningIndex, &e.CfCurOpeningIndex})
    for (CfOpeningIndexRec& o : *list)
      if (o.Owner() == from) o.SetStr(12, 255, to);
  for (auto* list : {&d.CfBeamIndex, &e.CfCurBeamIndex, &e.CfCalcBeamIndex})
    for (CfBeamIndexRec& b : *list)
      if (BeamUnderlay(b) == from) b.SetStr(50, 63, to);
  if (e.CurUnderlayName == from) e.CurUnderlayName = to;
}

bool RoomsName(const TComplexFormulaData& d, const std::string& underlay) {
  // Exact match; a room naming the underlay with a leading '*' does not count.
  return std::any_of(d.CfRooms.begin(), d.CfRooms.end(),
                     [&underlay](const CfRoomRec& r) { return r.UnderlayName() == underlay; });
}

}  // namespace

// Exact, case-sensitive comparison; the first match wins.
int FindUnderlay(const TComplexFormulaData& d, const std::string& name) {
  for (size_t i = 0; i < d.CfUnderlays.size(); ++i)
    if (d.CfUnderlays[i].Name() == name) return static_cast<int>(i);
  return -1;
}

bool StoreUnderlayScale(TComplexFormulaData& d, CfEditor& e, const std::string& name, float scale) {
  const int k = FindUnderlay(d, name);
  if (k < 0) return false;
  d.CfUnderlays[static_cast<size_t>(k)].SetF32(kScale, scale);
  // Every set of the image's name takes the scale, the editor's current set included, so a later
  // write-back keeps it.
  for (CfCoreLineSetRec& s : d.CfCoreLineSets)
    if (CoreLineSetName(s) == name) s.SetF32(kSetScale, scale);
  if (CoreLineSetName(e.CurCoreLineSet) == name) e.CurCoreLineSet.SetF32(kSetScale, scale);
  return true;
}

bool TakeCoreLineSet(TComplexFormulaData& d, CfEditor& e, const std::string& name, float scale) {
  // A current set is never replaced; false with nothing changed.
  if (!CoreLineSetName(e.CurCoreLineSet).empty()) return false;
  const bool stored = std::any_of(d.CfCoreLineSets.begin(), d.CfCoreLineSets.end(),
                                  [&name](const CfCoreLineSetRec& s) { return CoreLineSetName(s) == name; });
  if (stored) {
    // A stored set is loaded into the editor instead of making a new one; false because nothing
    // new was made.
    LoadUnderlayCoreLines(d, e, name);
    return false;
  }
  e.CurCoreLineSet = NewCoreLineSet(name, scale);
  e.CurUnderlayName = name;
  return true;
}

// Cuts at the first '.': "AJ-plan.v2.bmp" gives "AJ-plan.jpg", and a name without a dot just gets
// ".jpg" appended.
std::string AdjustedJpegName(const std::string& name) { return name.substr(0, name.find('.')) + ".jpg"; }

CfAdoptResult AdoptAdjustedUnderlay(TComplexFormulaData& d, CfEditor& e, const std::string& name,
                                    const std::string& shown, bool main, float scale, bool roomsFollow) {
  CfAdoptResult r;
  r.Name = AdjustedJpegName(name);
  const int cur = FindUnderlay(d, shown);
  // Without a shown record, floor and slab come from an empty record and the multiplier is 1.
  const CfUnderlayRec current = cur >= 0 ? d.CfUnderlays[static_cast<size_t>(cur)] : CfUnderlayRec{};
  const int32_t multiplier = cur >= 0 && static_cast<size_t>(cur) < d.CfUnderlayMuls.size()
                                 ? d.CfUnderlayMuls[static_cast<size_t>(cur)].Multiplier()
                                 : 1;
  // An adjusted image already registered keeps its record; only the room move and the removal
  // below still run.
  if (FindUnderlay(d, r.Name) < 0) {
    CfUnderlayRec u;
    u.SetStr(kName, kNameCap, r.Name);
    u.SetF32(kScale, scale);
    u.SetI32(kFloor, current.I32(kFloor));
    u.SetF32(kSlab, current.F32(kSlab));
    if (main) {
      u.SetStr(kSetName, kNameCap, r.Name);
      // The data to move is owned by the current set's name, or by the shown name when no set is
      // current.
      const std::string oldSet = CoreLineSetName(e.CurCoreLineSet).empty() ? shown : CoreLineSetName(e.CurCoreLineSet);
      MoveUnderlayData(d, e, oldSet, r.Name);
      for (CfRoomRec& room : d.CfRooms)
        if (room.UnderlayName() == shown) room.SetStr(448, 63, r.Name);
    } else {
      u.SetStr(kSetName, kNameCap, current.SetName().empty() ? current.Name() : current.SetName());
    }
    // Pads or truncates the multipliers to the record count before both pushes, keeping the two
    // lists index-aligned.
    d.CfUnderlayMuls.resize(d.CfUnderlays.size(), DefaultUnderlayMul());
    d.CfUnderlays.push_back(u);
    CfUnderlayMulRec m;
    // The multiplier goes in at offset 4; m otherwise stays default-constructed rather than taking
    // DefaultUnderlayMul.
    m.SetI32(4, multiplier);
    d.CfUnderlayMuls.push_back(m);
    r.Added = true;
  }
  // Runs even when the record already existed, so a sub underlay's rooms follow the new image.
  if (roomsFollow)
    for (CfRoomRec& room : d.CfRooms)
      if (room.UnderlayName() == shown) room.SetStr(448, 63, r.Name);
  if (CfStarts(name, kAdjusted)) {
    // The unadjusted image's record goes once nothing is left on it: its
    // name is the one given without "AJ-", whatever its extension.
    const std::string old = name.substr(3);
    const int k = FindUnderlay(d, old);
    if (k >= 0 && !RoomsName(d, old)) {
      d.CfUnderlays.erase(d.CfUnderlays.begin() + k);
      if (static_cast<size_t>(k) < d.CfUnderlayMuls.size()) d.CfUnderlayMuls.erase(d.CfUnderlayMuls.begin() + k);
      r.OldRemoved = true;
    }
  }
  // Looked up after the possible erase, since removing an earlier record shifts the shown
  // underlay's index; -1 if shown is unregistered.
  e.CurUnderlayIndex = FindUnderlay(d, shown);
  return r;
}

}  // namespace vorb
