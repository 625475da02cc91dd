/*
 * Builds the text items of the room editor's list for each item kind and turns typed sizes and
 * wall types into member records. The column and beam lists read the floor's member types and mark
 * later duplicates hidden on the way, so they take the floor by non-const reference. Wall types
 * are the records of Kind 5, and their Size[1] carries the height rule code. New records go onto
 * every floor index from 2 up to FloorCount that exists. SwitchRoomItem changes the item kind and
 * rebuilds the state the chosen tool works from.
 */
#include "plan/rooms/PlanRoomItems.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/Cp932.h"
#include "common/UserIO.h"
#include "plan/rooms/PlanRoomGroups.h"
#include "plan/rooms/PlanRoomBeams.h"
#include "plan/rooms/PlanRoomWalls.h"
#include "shell/Global.h"
#include "common/Numerics.h"

namespace vorb {

namespace {

constexpr const char* kHeightRules[] = {"S>S", "S>C", "F>S", "F>C"};

// Compares each pair once, the later record against the earlier, on WallType and both sizes within
// 0.001; it only sets the mark and never clears one set before.
void MarkDuplicateSizes(PlanFloor& fl) {
  auto& t = fl.MemberTypes;
  for (size_t i = 0; i < t.size(); ++i)
    for (size_t j = i + 1; j < t.size(); ++j)
      if (t[j].WallType == t[i].WallType && std::fabs(t[j].Size[0] - t[i].Size[0]) <= 0.001f &&
          std::fabs(t[j].Size[1] - t[i].Size[1]) <= 0.001f)
        t[j].Hidden = -1;
}

// Example: Size {0.5, 0.6} with WallType 0 and structure "St_C" gives "St_C[500x600]"; WallType 2
// and up shows the record's own name.
std::vector<std::string> SizeItems(PlanFloor& fl, int32_t kind, const char* structure, const char* design) {
  MarkDuplicateSizes(fl);
  std::vector<std::string> out;
  for (const SteelMemberRec& r : fl.MemberTypes) {
    if (r.Kind != kind || r.Hidden == -1) continue;
    const std::string label = r.WallType == 0 ? structure : r.WallType == 1 ? design : r.Name;
    out.push_back(label + "[" + FormatFix0(r.Size[0] * 1000) + "x" + FormatFix0(r.Size[1] * 1000) + "]");
  }
  return out;
}

bool Number(const std::string& text, float& v) {
  const char* s = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(s, &end);
  // Rejects empty text, text with no number at its start, anything left after the number (e.g.
  // "12a") and out-of-range values; the error is shown here.
  if (text.empty() || end == s || *end != 0 || errno == ERANGE) {
    ShowError(NotRealMessage(text));
    return false;
  }
  v = static_cast<float>(d);
  return true;
}

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  // Only spaces are trimmed; all-space text gives an empty string, which Number then refuses.
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A fitting's size text as listed: "W" or "H" for the whole wall part;
// false with the conversion's error when it is not a number.
bool SizeShown(const std::string& text, const char* whole, std::string& shown) {
  float v = 0;
  shown = Trimmed(text);
  if (!Number(shown, v)) return false;
  // A magnitude over 8000, e.g. "9999", means the whole wall part and is shown as the marker.
  if (std::fabs(v) > 8000) shown = whole;
  return true;
}

}  // namespace

std::vector<std::string> WallKindList(const PlanFloor& fl) {
  std::vector<std::string> out{"仮想線[0*S>S]"};
  for (const SteelMemberRec& r : fl.MemberTypes) {
    if (r.Kind != 5) continue;
    std::string prefix, rule = "S>S";
    if (r.WallType == 1) {
      prefix = "*";
      const long code = std::lround(r.Size[1]);
      // Codes outside 1 … 4 keep "S>S"; a WallType other than 1 never reads the code.
      if (code >= 1 && code <= 4) rule = kHeightRules[code - 1];
    }
    out.push_back(prefix + r.Name + "[" + FormatFix0(r.Size[0] * 1000) + "*" + rule + "]");
  }
  return out;
}

std::vector<std::string> ColumnSizeList(PlanFloor& fl) {
  std::vector<std::string> out{"Fn_C[柱面線]"};
  for (std::string& s : SizeItems(fl, 1, "St_C", "Fn_C")) out.push_back(std::move(s));
  return out;
}

std::vector<std::string> BeamSizeList(PlanFloor& fl) { return SizeItems(fl, 2, "St_B", "Fn_B"); }

bool AddMemberSize(PlanModel& m, const RoomModeState& st, const std::string& text, int32_t kind) {
  const size_t star = text.find('*');
  float a = 0, b = 0;
  // Without "*" the first part is the whole text and the second is empty, so Number refuses it.
  // Example: "500*600" stores 0.5 and 0.6 metres.
  if (!Number(text.substr(0, star), a)) return false;
  if (!Number(star == std::string::npos ? std::string() : text.substr(star + 1), b)) return false;
  for (int32_t f = 2; f <= m.FloorCount && f < static_cast<int32_t>(m.Floors.size()); ++f) {
    SteelMemberRec r;
    r.WallType = st.Basis;
    r.Kind = kind;
    r.Name = kind == 1 ? "C" : "B";
    r.Size[0] = a / 1000;
    r.Size[1] = b / 1000;
    m.Floor(f).MemberTypes.push_back(r);
  }
  return true;
}

bool AddSecondaryWallType(PlanModel& m, const std::string& text, int32_t wallClass, int32_t rule, std::string& kind) {
  // The last character's first byte: a thickness never starts there.
  size_t last = text.size();
  while (last > 0 && (static_cast<uint8_t>(text[last - 1]) & 0xC0) == 0x80) --last;
  if (last > 0) --last;
  size_t digit = std::string::npos;
  for (size_t i = 0; i < last; ++i)
    if (text[i] >= '0' && text[i] <= '9') {
      digit = i;
      break;
    }
  const auto hint = [] {
    ShowMessage(kWallTypeHint);
    return false;
  };
  if (digit == std::string::npos) return hint();
  const std::string thick = text.substr(digit);
  char* end = nullptr;
  errno = 0;
  const double mm = std::strtod(thick.c_str(), &end);
  // The thickness must be one number to the end of the text: "LGS65A" shows the hint.
  if (end == thick.c_str() || *end != 0 || errno == ERANGE) return hint();
  for (int32_t f = 2; f <= m.FloorCount && f < static_cast<int32_t>(m.Floors.size()); ++f) {
    SteelMemberRec r;
    r.WallType = wallClass;
    r.Kind = 5;
    r.Name = CutToBytes(text, 12);
    r.Size[0] = static_cast<float>(mm / 1000);
    // The rule code is kept as a float; WallKindList reads it back with lround.
    r.Size[1] = static_cast<float>(rule);
    m.Floor(f).MemberTypes.push_back(r);
  }
  kind = text.substr(0, digit);
  return true;
}

std::vector<std::string> RoomOpeningList(const PlanModel& m) {
  std::vector<std::string> out;
  for (const CpxFitting& f : m.PlanFittings) {
    std::string w, h;
    // A failed size ends the list at this fitting; the items before it are kept.
    if (!SizeShown(f.SizeText[0], "W", w)) break;
    std::string item = f.Name + "[R=" + w + "]";
    if (f.Shape != 15) {
      if (!SizeShown(f.SizeText[1], "H", h)) break;
      item = f.Name + "[" + w + "x" + h + "]";
    }
    if (Trimmed(f.ShapeText) != "1") item += "☆";
    if (f.Shape == 14) item += "ｱｰﾁ";
    if (f.Shape == 15) item += "円";
    if (f.Shape == 16) item += "三角";
    out.push_back(std::move(item));
  }
  return out;
}

std::vector<std::string> RoomItemList(PlanModel& m, int32_t item) {
  switch (item) {
    case 1:
      return WallKindList(m.Cur());
    case 2:
      return ColumnSizeList(m.Cur());
    case 3:
      return BeamSizeList(m.Cur());
    case 4:
      return RoomOpeningList(m);
    default:
      return {};
  }
}

bool SwitchRoomItem(PlanModel& m, RoomModeState& st, int32_t item) {
  // Refused when no outline exists: the kind goes back to 0 and nothing else changes.
  if (item != kLineItem && m.Cur().RoomEdit.EditRoom.empty()) {
    ShowMessage(kRoomOutlineFirstMessage);
    st.ItemKind = 0;
    return false;
  }
  st.ItemKind = item;
  static constexpr int32_t kSubModes[] = {2, 2, 4, 5, 2, 9};
  // 【線】 while the outline is still drawn keeps the outline input going.
  if (item >= 0 && item < 6 && !m.Cur().RoomEdit.EditRoom.empty()) m.PlanFiniSubMode = kSubModes[item];
  if (item == kColumnItem || item == kBeamItem) BuildRoomLinesFromOutline(m, st);
  if (item == kBeamItem) {
    st.HoverOwner = st.HoverAux = st.HoverIndex2 = kPlanNone;
    st.ToolMm = "50";
    if (st.Name.empty()) ShowMessage(kRoomNameForBeamsMessage);
    GetRoomLineEnds(m.Cur().RoomEdit, st, 0);
    st.BeamFaces.clear();
    st.BeamFacesShown = 0;
  }
  if (item == kOpeningItem) st.ToolMm = "0";
  if (item == kOuterFaceItem) {
    GroupRoomWallChains(m.Cur().RoomEdit, st);
    CollectAutoRoomLines(m, st);
    st.HoverOwner = st.HoverAux = st.HoverIndex2 = kPlanNone;
  }
  // Every accepted switch clears the three highlight bytes and every line's mark.
  st.HoverHit = st.CentreMarkShown = st.CandidateMarkShown = 0;
  for (CpxRoomLine& l : m.Cur().RoomEdit.Lines) l.Flag = 0;
  return true;
}

}  // namespace vorb
