/*
 * Builds the underlay chooser from the work folder's image files and looks up underlay records by
 * name in any case. It also registers calibrated images and changes the current underlay by
 * calling the store's write-back steps before the load steps. The mini locator maps screen pixels
 * to plan metres from a bottom-left origin and hit-tests built rooms of the shown image against
 * their outlines. A room's first field carries a mark: PickLocatorRoom clears every value above
 * 9000 on each hover, and LocatorHighlight reads the last one back.
 */
#include "takeoff/location/CfUnderlayChoice.h"

#include <algorithm>
#include <cctype>

#include "common/Cp932.h"
#include "common/Files.h"
#include "shell/FileInOut.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfUnderlayLists.h"
#include "takeoff/location/CfUnderlayStore.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

namespace {

// Room record offsets: the built flag at 4, and at 144 the run of the room's outline lines in
// CfRoomLines, read through HeldRun.
constexpr size_t kRoomBuilt = 4, kRoomFirstLine = 144;
// Room marks above this value mean the room is highlighted in the locator.
constexpr int32_t kLocatorMark = 9000;
// The inside test of the locator: end points shared by two edges count as
// crossings, rays of 300 m.
constexpr int32_t kSharedEndsCross = 7777;
constexpr float kLocatorRay = 300;

}  // namespace

bool PlainUnderlayName(const std::string& name) { return PlainFolderName(name); }

std::vector<std::string> UnderlayListEntries(const fs::path& work, const std::vector<CfUnderlayRec>& underlays) {
  std::vector<std::string> names;
  std::error_code ec;
  // An iterator error ends the loop without a report, so an unreadable folder yields only the
  // no-underlay entry.
  for (fs::directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    const std::string up = AsciiUpper(name);
    // Names holding '_' are skipped and the extension test is a substring match on the upper-cased
    // name: "2F.jpg" passes, "2F_old.jpg" does not.
    if (!PlainUnderlayName(name) || up.find('_') != std::string::npos) continue;
    if (up.find("BMP") != std::string::npos || up.find("JPG") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> entries{kNoUnderlayEntry};
  // A leading '*' marks files that already have a record; ShownUnderlayName strips it off again.
  for (const std::string& n : names) entries.push_back(FindUnderlayRecord(underlays, n) >= 0 ? "*" + n : n);
  return entries;
}

std::string ShownUnderlayName(const std::string& entry) { return CfStarts(entry, "*") ? entry.substr(1) : entry; }

// Linear scan; when several records match in any case, the lowest index wins.
int FindUnderlayRecord(const std::vector<CfUnderlayRec>& underlays, const std::string& name) {
  for (size_t i = 0; i < underlays.size(); ++i)
    if (SameNameNoCase(underlays[i].Name(), name)) return static_cast<int>(i);
  return -1;
}

std::optional<fs::path> UnderlayImageFile(const fs::path& work, const std::string& name) {
  if (!PlainUnderlayName(name)) return std::nullopt;
  return ResolveNoCase(work, name);
}

int GuessFloorBoxIndex(const std::vector<std::string>& floorNames, const std::string& image) {
  for (size_t i = 0; i < floorNames.size(); ++i) {
    // A floor name without '/' is taken whole. With floors "1F/a" and "2F/b", the image
    // "2F-plan.jpg" gives 1. The first match wins, so "1F" also matches "11F.jpg" before a later
    // "11F".
    const std::string floor = floorNames[i].substr(0, floorNames[i].find('/'));
    if (!floor.empty() && image.find(floor) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

int32_t NewUnderlayFloor(const std::vector<CfUnderlayRec>& underlays, int floorBoxCount) {
  int32_t top = -1;
  for (const CfUnderlayRec& u : underlays) top = std::max(top, u.I32(68));
  // Example: highest floor 3 with 5 box entries gives 4 (4 < 7); highest 6 gives 7, which is not
  // below 7, so 2. With no underlays top stays -1, giving 0, which the max below lifts to 2.
  const int32_t next = top + 1 < floorBoxCount + 2 ? top + 1 : 2;
  return std::max<int32_t>(next, 2);
}

int RegisterUnderlay(TComplexFormulaData& d, const std::string& name, float scale, int32_t floor, float slab) {
  // A registered name (any case) keeps its floor, slab and set; only the scale at 64 is
  // overwritten.
  if (const int at = FindUnderlayRecord(d.CfUnderlays, name); at >= 0) {
    d.CfUnderlays[static_cast<size_t>(at)].SetF32(64, scale);
    return at;
  }
  CfUnderlayRec u;
  u.SetStr(0, 63, name);
  u.SetF32(64, scale);
  u.SetI32(68, floor);
  u.SetF32(72, slab);
  // The set name at 76 is the image's own name, so the new underlay owns a core-line set of its
  // own name.
  u.SetStr(76, 63, name);
  d.CfUnderlays.push_back(u);
  // Pads or truncates the multipliers to the old record count, so the new multiplier lands at the
  // same index as the new record.
  d.CfUnderlayMuls.resize(d.CfUnderlays.size() - 1, DefaultUnderlayMul());
  d.CfUnderlayMuls.push_back(DefaultUnderlayMul());
  return static_cast<int>(d.CfUnderlays.size()) - 1;
}

void SwitchCurrentUnderlay(TComplexFormulaData& d, CfEditor& e, const std::string& setName) {
  // The order matters: the current grid lines and core data are written back before selection and
  // loading replace the editor's lists, and loading first would lose the unsaved current lines.
  SplitUnderlayGridLines(d, e);
  SwapUnderlayCoreData(d, e);
  SelectUnderlayByName(d, e, setName);
  LoadUnderlayCoreLines(d, e, setName);
  LoadUnderlayRooms(d, e, setName);
}

void ResetUnderlayWorkState(CfEditor& e) {
  // A default-constructed editor supplies the initial values; the line being drawn is zeroed
  // outright.
  const CfEditor fresh;
  e.PressPointX = fresh.PressPointX;
  e.PressPointY = fresh.PressPointY;
  e.LineRubberEndX = fresh.LineRubberEndX;
  e.LineRubberEndY = fresh.LineRubberEndY;
  e.FootMarkX = fresh.FootMarkX;
  e.FootMarkY = fresh.FootMarkY;
  e.HoverVertexMark.clear();
  e.LineStartX = e.LineStartY = e.LineEndX = e.LineEndY = 0;
  e.CurCoreLine = fresh.CurCoreLine;
}

std::string OtherUnderlayQuestion(const std::string& roomName, const std::string& underlay) {
  const std::string head = "指定場所【";
  // Cp932Length counts bytes in that encoding; the room name gets the bytes left of 110 after the
  // head, or none if the head alone reaches 110.
  const size_t room = 110 > Cp932Length(head) ? 110 - Cp932Length(head) : 0;
  return head + CutToBytes(roomName, room) + "】は表示中の壁紙と異なる壁紙【" + underlay +
         "】上で作成されているため現壁紙上に表示できません。\r\n壁紙を替えますか？";
}

CfLocatorView LocatorViewOf(int w, int h, int bitmapWidth, float baseScale) {
  CfLocatorView v;
  v.OriginX = 0;
  // Origin at the box's bottom left: screen y grows downward while plan y grows upward.
  v.OriginY = h;
  // Pixels per millimetre is the box-to-bitmap width ratio times the calibration. A 200-pixel box
  // over an 800-pixel bitmap at 0.1 gives 0.025. Without a bitmap Scale stays 0, which
  // PickLocatorRoom treats as no pick.
  if (bitmapWidth > 0) v.Scale = static_cast<float>(static_cast<double>(w) / bitmapWidth * baseScale);
  return v;
}

std::vector<size_t> LocatorRooms(const TComplexFormulaData& d, int page, const std::string& shown) {
  std::vector<size_t> out;
  if (shown.empty()) return out;
  for (size_t i = 0; i < d.CfRooms.size(); ++i) {
    const CfRoomRec& r = d.CfRooms[i];
    const std::string u = r.UnderlayName();
    // A room matches whether its stored underlay name has a leading '*' or not.
    if (r.I32(kRoomBuilt) == 1 && r.TabKind() == page && (u == shown || u == "*" + shown)) out.push_back(i);
  }
  return out;
}

int LocatorHighlight(const TComplexFormulaData& d, int page, const std::string& shown) {
  int last = -1;
  for (size_t i : LocatorRooms(d, page, shown))
    if (d.CfRooms[i].I32(0) > kLocatorMark) last = static_cast<int>(i);
  return last;
}

int PickLocatorRoom(TComplexFormulaData& d, CfGeoWork& w, int page, const std::string& shown, const CfLocatorView& v,
                    int x, int y) {
  for (CfRoomRec& r : d.CfRooms)
    if (r.I32(0) > kLocatorMark) r.SetI32(0, 0);
  if (v.Scale == 0) return -1;
  // Dividing by Scale gives millimetres and by 1000 metres: x 150 with origin 0 at scale 0.025
  // gives 6 m. y is measured upward from the bottom-left origin.
  const float xm = static_cast<float>((x - v.OriginX) / (static_cast<double>(v.Scale) * 1000));
  const float ym = static_cast<float>((v.OriginY - y) / (static_cast<double>(v.Scale) * 1000));
  for (size_t i : LocatorRooms(d, page, shown)) {
    const auto [first, end] = HeldRun(d.CfRooms[i], kRoomFirstLine, d.CfRoomLines.size());
    // Outlines of fewer than three lines enclose no area and are skipped.
    if (end - first < 3) continue;
    std::vector<GeoPoint> points;
    // Each outline line contributes its start point, giving the polygon's vertices in order.
    for (size_t k = first; k < end; ++k) points.push_back({d.CfRoomLines[k].X1(), d.CfRoomLines[k].Y1()});
    FillPointBuffer(w, points);
    // The first room in list order whose polygon holds the point is returned.
    if (FindNearPoint(w, xm, ym, kLocatorRay, kSharedEndsCross)) return static_cast<int>(i);
  }
  return -1;
}

std::string LocatorCaption(const TComplexFormulaData& d, int highlighted) {
  // Any out-of-range index, including -1, gives the plain caption.
  if (highlighted < 0 || static_cast<size_t>(highlighted) >= d.CfRooms.size()) return "場所";
  const CfRoomRec& r = d.CfRooms[static_cast<size_t>(highlighted)];
  return r.Name() + "[" + FormatUp2(r.F32(kRoomPlanArea)) + "m2]";
}

}  // namespace vorb

