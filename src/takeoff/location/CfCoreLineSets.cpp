/*
 * Recomputes rooms from the core lines of their underlay, and copies a core-line set from one
 * underlay to a new one. RecalcLoadedRoom first makes the room's own underlay current, then
 * rebuilds the loaded room through RecalcRoomWithCoreLines. RecalcTabRooms runs this over grid
 * rows, and LeaveRecalcUnderlay drops the loaded core data when no underlay is shown.
 * CopyCoreLineSetToUnderlay checks source and destination before changing anything. It then loads
 * the source's lines into the current lists, renames and re-levels them, appends the destination
 * underlay, and can carry the source's rooms over. RecalcRefusal and RecalcAllQuestion build the
 * message texts.
 */
#include "takeoff/location/CfCoreLineSets.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfCoreNetwork.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfRoomSteps.h"
#include "takeoff/items/CfLayerSets.h"
#include "takeoff/items/CfUnderlayLists.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/location/CfLocation.h"
#include "takeoff/location/CfSameAxisWalls.h"
#include "takeoff/location/CfUnderlayStore.h"
#include "takeoff/quantities/CfRecalc.h"
#include "takeoff/location/CfUnderlayChoice.h"

namespace vorb {

namespace {

// On this page, recalculation collects same-axis walls instead of rebuilding the location.
constexpr int kSetAxisTab = 2;


// Metres to rounded millimetres: 2.7 gives 2700.
int32_t SetCopyMm(float metres) { return static_cast<int32_t>(std::nearbyint(metres * 1000.0f)); }

}  // namespace

void RecalcRoomWithCoreLines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, int commit) {
  ShowRoomHeader(e);
  e.RoomEditState = 2;
  // RecalcLoadedRoom sets this field to 0 before calling, so that path always rebuilds.
  if (e.Room.core.I32(4) == 0) {
    if (e.Page1 != kSetAxisTab) {
      ComputeRoomSeedPoint(d, e, w);
      BuildLocationFromCoreLines(d, e, w, 0, 0);
    } else {
      // An existing location keeps its record.
      const int32_t tag = e.RecalcTag;
      // RecalcTag is forced to 1 only while the walls are collected, and restored afterwards.
      e.RecalcTag = 1;
      CollectSameAxisWalls(d, e, w);
      e.RecalcTag = tag;
    }
  }
  // The edit state returns to 0 only when the commit succeeds.
  if (commit == 1 && CommitRoomItems(d, e, false)) e.RoomEditState = 0;
}

void SwitchToRoomUnderlay(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  const std::string name = e.Room.room.UnderlayName();
  if (name == e.CurUnderlayName) return;
  int found = -1;
  // Choices list underlays as "*" followed by the name; a room whose underlay is not listed stays
  // on the current one.
  for (size_t i = 0; i < e.UnderlayChoices.size() && found < 0; ++i)
    if (e.UnderlayChoices[i] == "*" + name) found = static_cast<int>(i);
  if (found < 0) return;
  e.UnderlayChoice = found;
  e.UnderlayName = name;
  // The lines drawn on the current underlay go back before its are loaded.
  SwitchCurrentUnderlay(d, e, name);
  BuildFrameFromCoreLines(w, e.CfCurCoreLines);
  for (size_t i = 0; i < d.CfUnderlays.size(); ++i)
    if (d.CfUnderlays[i].SetName() == name) {
      e.CurUnderlayIndex = static_cast<int>(i);
      break;
    }
}

bool CopyCoreLineSetToUnderlay(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  const std::string dest = CfStarts(e.UnderlayName, "*") ? e.UnderlayName.substr(1) : e.UnderlayName;
  const std::string src = e.CopySource;
  // Everything is checked before anything changes.
  if (src.empty() || src == kNoCopySource) {
    ShowWarning(kNoCopySource);
    return false;
  }
  size_t si = d.CfUnderlays.size();
  // The source is the first underlay whose Name matches; destination ownership below is checked
  // against SetName and the set names.
  for (size_t i = 0; i < d.CfUnderlays.size() && si == d.CfUnderlays.size(); ++i)
    if (d.CfUnderlays[i].Name() == src) si = i;
  if (si == d.CfUnderlays.size()) {
    ShowWarning(kCopySourceUnknown);
    return false;
  }
  if (dest.empty()) {
    ShowWarning(kCopyTargetMissing);
    return false;
  }
  bool owned = false;
  for (const CfUnderlayRec& u : d.CfUnderlays) owned = owned || u.SetName() == dest;
  for (const CfCoreLineSetRec& s : d.CfCoreLineSets) owned = owned || CoreLineSetName(s) == dest;
  if (owned) {
    ShowWarning(kCopyTargetHasSet);
    return false;
  }
  const CfUnderlayRec source = d.CfUnderlays[si];
  const float srcSlab = source.F32(72), srcStorey = CfStoreyHeight(source.I32(68));
  float level = srcStorey, slab = srcSlab;
  // The floor box's level sits between '[' and ']', or runs to the end of the text without ']'. A
  // bad number returns before anything has changed.
  const size_t open = e.FloorBoxText.find('[');
  if (open != std::string::npos) {
    const size_t close = e.FloorBoxText.find(']', open);
    const std::string levelText = e.FloorBoxText.substr(open + 1, close == std::string::npos ? close : close - open - 1);
    if (!NumberInBox(levelText, level)) return false;
    if (!e.SlabText.empty() && !NumberInBox(e.SlabText, slab)) return false;
  }
  float newSlab = slab;
  if (!e.SlabText.empty() && !NumberInBox(e.SlabText, newSlab)) return false;

  e.CurUnderlayIndex = static_cast<int>(si);
  SelectUnderlayByName(d, e, src);
  // The part of a grid name before its first backslash becomes the destination, so "A\X1" becomes
  // dest + "\X1". A name without a backslash gets dest in front of the whole name.
  for (CfCoreLineRec& g : e.CfCurGridLines) {
    const std::string n = g.Name();
    const size_t cut = n.find('\\');
    g.SetName(dest + (cut == std::string::npos ? n : n.substr(cut)));
  }
  LoadUnderlayCoreLines(d, e, src);
  e.CurCoreLineSet.SetStr(16, 63, dest);
  for (CfCoreLineSetRec& s : d.CfCoreLineSets) s.SetI32(0, CoreLineSetName(s) == dest ? 1 : 0);

  // Lines within 100 mm of the source's storey height minus its slab move to the new level minus
  // slab. For example, storey 3.0 and slab 0.2 give 2800, so a line at 2750 moves; level 2.9 with
  // slab 0.2 sets it to 2.7 m.
  const int32_t oldTop = SetCopyMm(srcStorey - srcSlab);
  const float newTop = level - slab;
  for (CfCoreLineRec& c : e.CfCurCoreLines)
    if (std::abs(c.HeightMm() - oldTop) < 100) {
      c.SetHeightMm(SetCopyMm(newTop));
      c.SetStartHeight(newTop);
      c.SetEndHeight(newTop);
    }
  for (CfOpeningIndexRec& o : e.CfCurOpeningIndex) o.SetStr(12, 255, dest);
  e.CfCalcBeamIndex.clear();
  e.CfCalcBeamSegs.clear();
  for (CfBeamIndexRec& b : e.CfCurBeamIndex) {
    b.SetStr(50, 63, dest);
    CfBeamIndexRec c = b;
    const int64_t n = static_cast<int64_t>(e.CfCurBeamSegs.size());
    // Each beam's range [I32(0), I32(4)) is clamped into the current segments. For example, 5..8
    // with 6 segments becomes 5..6. The copy's range is then re-pointed at its place in
    // CfCalcBeamSegs.
    const int64_t f = std::clamp<int64_t>(b.I32(0), 0, n), end = std::clamp<int64_t>(b.I32(4), f, n);
    c.SetI32(0, static_cast<int32_t>(e.CfCalcBeamSegs.size()));
    e.CfCalcBeamSegs.insert(e.CfCalcBeamSegs.end(), e.CfCurBeamSegs.begin() + f, e.CfCurBeamSegs.begin() + end);
    c.SetI32(4, static_cast<int32_t>(e.CfCalcBeamSegs.size()));
    e.CfCalcBeamIndex.push_back(c);
  }
  e.UnderlayScale = source.F32(64);

  CfUnderlayRec made;
  made.SetStr(0, 63, dest);
  made.SetF32(64, source.F32(64));
  made.SetI32(68, G().CurFloor);
  made.SetF32(72, newSlab);
  made.SetStr(76, 63, dest);
  while (d.CfUnderlayMuls.size() < d.CfUnderlays.size()) d.CfUnderlayMuls.push_back(DefaultUnderlayMul());
  d.CfUnderlays.push_back(made);
  d.CfUnderlayMuls.push_back(DefaultUnderlayMul());
  e.CurUnderlayIndex = static_cast<int>(d.CfUnderlays.size()) - 1;
  // The current lists now hold the destination's set.
  e.CurUnderlayName = dest;

  if (e.CopyWithRooms) {
    size_t picks = 0;
    for (const CfRoomRec& r : d.CfRooms) picks += r.UnderlayName() == src ? 1 : 0;
    // One load and commit per room of the source; a failed load skips that turn. Each loaded room
    // is re-tagged with the destination and the new underlay's floor.
    for (size_t k = 0; k < picks; ++k) {
      if (LoadGridRoomIntoWorkLists(d, e, w, 0, 1, src, true) < 0) continue;
      e.Room.room.SetStr(448, 63, dest);
      e.Room.room.SetI32(8, made.I32(68));
      e.Room.room.SetI32(140, 1);
      CommitRoomItems(d, e, false);
    }
  }
  for (CfRoomRec& r : d.CfRooms) r.SetI32(556, 0);
  e.RoomEditState = 0;
  e.ShowAxisLines = false;
  e.CopyWithRooms = false;
  e.CoreLineSetEnabled = true;
  return true;
}

// ---- 再計算 and 全部屋再計算 ----

namespace {

const char* const kTabLabels[] = {"【内部】", "【外部】", "【軸関連】", "【外構】"};

// The open room rebuilt from its underlay's core lines, or a typed room
// from its own lines: walking core lines that the room was not drawn on
// would find no wall and leave it as it was.
void RecalcLoadedRoom(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, int commit) {
  // Clearing this field makes RecalcRoomWithCoreLines rebuild. A room with no underlay name is
  // recalculated from its own lines instead.
  e.Room.core.SetI32(4, 0);
  if (e.Room.room.UnderlayName().empty()) {
    ShowRoomHeader(e);
    e.RoomEditState = 2;
    RecalcCurrentRoom(d, e, w);
    if (commit == 1 && CommitRoomItems(d, e, false)) e.RoomEditState = 0;
    return;
  }
  SwitchToRoomUnderlay(d, e, w);
  RecalcRoomWithCoreLines(d, e, w, commit);
}

}  // namespace

// Tab 4 is always refused and tab 5 only for all rooms; an empty string means the recalculation
// may run.
std::string RecalcRefusal(int tab, bool allRooms) {
  if (tab == 4) return "【建具】部はこの再計算機能は使えません。対象壁紙の建具を抹消し最初から計算し直してください。";
  if (tab == 5 && allRooms)
    return "【断熱】部では再計算機能は使えません。対象断熱関連を抹消し最初から断熱関連を計算し直してください。";
  return {};
}

std::string RecalcAllQuestion(int tab, bool underlayShown) {
  // Tabs outside 0..3 get an empty label.
  const std::string label = tab >= 0 && tab < 4 ? kTabLabels[tab] : "";
  return (underlayShown ? "この壁紙の" + label + "で計算計算済全部屋" : label + "で計算済全部屋") +
         "を最新の仕上内容と最新の芯線組情報をベースに再計算します。\r\nよろしいですか？";
}

bool RecalcOpenRoomFromCoreLines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, int row) {
  // RecalcTag is the row plus one. The room is rebuilt without commit and left in edit state 2.
  e.RecalcTag = row + 1;
  if (!RebuildPartItems(e)) return false;
  RecalcLoadedRoom(d, e, w, 0);
  e.RoomEditState = 2;
  LeaveRecalcUnderlay(e);
  return true;
}

void RecalcTabRooms(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, int rows, std::string underlay,
                    const std::function<void(int)>& step) {
  // Rows 0 to rows−2 are handled. step runs before each load, even for a row that fails to load.
  for (int r = 0; r + 1 < rows; ++r) {
    if (step) step(r);
    if (LoadGridRoomIntoWorkLists(d, e, w, r, 0, underlay, false) < 0) continue;
    e.RoomEditState = 2;
    RecalcLoadedRoom(d, e, w, 1);
  }
  ClearRoomEditor(e);
  LeaveRecalcUnderlay(e);
}

void LeaveRecalcUnderlay(CfEditor& e) {
  // With an underlay shown, its loaded data stays current.
  if (e.UnderlayShown) return;
  FreeCurrentCoreData(e);
  e.CurUnderlayName.clear();
  e.UnderlayName.clear();
  e.UnderlayChoice = 0;
  e.CurUnderlayIndex = -1;
}

}  // namespace vorb
