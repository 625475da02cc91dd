/*
 * Helpers shared by the measure passes of a room recalculation. FindLinkedScheduleRoom turns the
 * room's link into a CfScheduleLink into the schedule's room lists, from whose record the place
 * kind and dimensions are read. AddLineRuns opens one measure entry per code with a run of line
 * numbers that CloseRun later ends, and AddOpeningLists appends condensed opening labels to the
 * first entry of each code. The other functions read opening owner texts, fixtures and the current
 * storey height, giving 0 or an empty text when an index or field is missing.
 */
#include "takeoff/quantities/CfMeasureList.h"
#include "takeoff/quantities/CfOpeningSize.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/data/CfWallKinds.h"

namespace vorb {

int CfScheduleLink::PlaceKind() const { return room ? RoundI32(room->F32(132)) : 0; }

std::array<float, 7> CfScheduleLink::Dims() const {
  return room ? ParseColonValue(room->Str(136, 255)) : std::array<float, 7>{};
}

CfScheduleLink FindLinkedScheduleRoom(const TComplexFormulaData& d, const CfRoomRec& room, std::string& name) {
  CfScheduleLink out;
  const int32_t link = room.ScheduleRef();
  if (link < 0) return out;
  // Example: link 2005 gives tab 2, index 5. Both are bounds-checked before the address is taken;
  // the pointer lives inside d's schedule room vectors and is usable only while they are not
  // resized.
  const int32_t tab = link / 1000, index = link - tab * 1000;
  if (static_cast<size_t>(tab) >= d.Schedule.ScheduleRooms.size()) return out;
  const auto& rooms = d.Schedule.ScheduleRooms[static_cast<size_t>(tab)];
  if (static_cast<size_t>(index) >= rooms.size()) return out;
  out.tab = tab;
  out.index = index;
  out.room = &rooms[static_cast<size_t>(index)];
  name = out.room->Name();
  return out;
}

CfNamedEntryRec MeasureEntry(int32_t code, float quantity, const std::string& text) {
  CfNamedEntryRec m;
  m.SetI32(0, code);
  m.SetI32(4, 0);
  m.SetF32(8, quantity);
  m.SetText(text);
  return m;
}

int FindMeasure(const std::vector<CfNamedEntryRec>& list, int32_t code) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].I32(0) == code) return static_cast<int>(i);
  return -1;
}

namespace {
// Length of the last UTF-8 character of s.
size_t LastCharLength(const std::string& s) {
  // Steps back over UTF-8 continuation bytes (10xxxxxx); a three-byte final character gives 3,
  // empty text 0.
  size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80) ++n;
  return s.empty() ? 0 : n;
}
}  // namespace

void CloseRun(CfNamedEntryRec& m) {
  std::string t = m.Text();
  // Example: "L[1+2+" becomes "L[1+2]"; an empty text becomes "]".
  t.erase(t.size() - LastCharLength(t));
  m.SetText(t + "]");
}

std::string LabelOf(const std::string& text) { return text.substr(0, text.find('\\')); }

int OpeningLine(const CfOpeningIndexRec& o) { return RoundI32(o.F32(8)); }

namespace {
// The position of the "[" that follows the first ":" (npos when none).
size_t SizeBracket(const std::string& t) {
  const size_t colon = t.find(':');
  return colon == std::string::npos ? std::string::npos : t.find('[', colon + 1);
}
}  // namespace

std::string OpeningLabel(const CfOpeningIndexRec& o) {
  const std::string t = o.Owner();
  const size_t colon = t.find(':');
  if (colon == std::string::npos) return std::string();
  const size_t br = t.find('[', colon + 1);
  // Example owner "A:AW-1[1800*2000]": the label is "AW-1" and the width 1800; without a "[" the
  // label runs to the end.
  return t.substr(colon + 1, br == std::string::npos ? std::string::npos : br - colon - 1);
}

float OpeningWidth(const CfOpeningIndexRec& o) {
  const std::string t = o.Owner();
  const size_t br = SizeBracket(t);
  if (br == std::string::npos) return 0;
  // Without a "*" the width runs to the text's end; without a "[" after the colon the width is 0.
  const size_t star = t.find('*', br + 1);
  return NumberOrZero(t.substr(br + 1, star == std::string::npos ? std::string::npos : star - br - 1));
}

int32_t FixturePlacement(const CfEditor& e, size_t k) {
  return k < e.Room.fixtures.size() ? e.Room.fixtures[k].I32(kFixturePlacement) : 0;
}
int32_t FixtureWidthFlag(const CfEditor& e, size_t k) {
  return k < e.Room.fixtures.size() ? e.Room.fixtures[k].I32(kFixtureWidthFlag) : 0;
}
std::string FixtureName(const CfEditor& e, size_t k) {
  return k < e.Room.fixtures.size() ? e.Room.fixtures[k].Str(kFixtureName, 12) : std::string();
}

float OpeningOutlineArea(const CfEditor& e, size_t k) {
  return k < e.Room.openings.size() ? OpeningOutlineArea(e, e.Room.openings[k]) : 0.0f;
}

float OpeningChordsAt(const CfEditor& e, size_t k, float h) {
  return k < e.Room.openings.size() ? OpeningChordsAt(e, e.Room.openings[k], h) : 0.0f;
}

std::string CondenseLabels(const std::string& joined) {
  std::vector<std::string> order;
  std::map<std::string, int> count;
  size_t pos = 0;
  // The 10000-piece cap bounds the loop. Example "AW-1+SD-1+AW-1+" gives "-<AW-1*2+SD-1>", the
  // trailing "+" leaving an empty piece that is skipped; empty input gives "-<>".
  for (int pieces = 0; pos <= joined.size() && pieces < 10000; ++pieces) {
    size_t plus = joined.find('+', pos);
    std::string piece = joined.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
    if (!piece.empty() && count[piece]++ == 0) order.push_back(piece);
    if (plus == std::string::npos) break;
    pos = plus + 1;
  }
  std::string out;
  for (const auto& label : order) {
    if (!out.empty()) out += "+";
    out += label;
    if (count[label] > 1) out += "*" + std::to_string(count[label]);
  }
  return "-<" + out + ">";
}

std::vector<int32_t> AddLineRuns(std::vector<CfNamedEntryRec>& list, const std::vector<CfLineRec>& lines,
                                 const std::function<int32_t(size_t)>& codeOf, size_t lengthOff) {
  std::vector<int32_t> made;
  // Maps a code only to the entry made in this call; an entry of that code already in list is not
  // reused.
  std::map<int32_t, size_t> at;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t code = codeOf(i);
    if (code == 0) continue;
    const float len = lines[i].F32(lengthOff);
    const std::string n = std::to_string(i + 1) + "+";
    auto it = at.find(code);
    if (it == at.end()) {
      at[code] = list.size();
      list.push_back(MeasureEntry(code, len, "L[" + n));
      made.push_back(code);
    } else {
      AddQty(list[it->second], len);
      AppendText(list[it->second], n);
    }
  }
  return made;
}

void AddOpeningLists(std::vector<CfNamedEntryRec>& list, const CfEditor& e,
                     const std::function<int32_t(size_t)>& codeOf) {
  // Codes keep the order of their first qualifying opening; each label's trailing "+" later
  // becomes an empty piece that CondenseLabels skips.
  std::vector<std::pair<int32_t, std::string>> scratch;
  for (size_t k = 0; k < e.Room.openings.size(); ++k) {
    const int32_t code = codeOf(k);
    if (code == 0) continue;
    auto it = std::find_if(scratch.begin(), scratch.end(), [&](const auto& s) { return s.first == code; });
    if (it == scratch.end()) it = scratch.insert(scratch.end(), {code, std::string()});
    it->second += OpeningLabel(e.Room.openings[k]) + "+";
  }
  for (const auto& [code, labels] : scratch) {
    const int m = FindMeasure(list, code);
    // Labels of a code with no entry in list are dropped.
    if (m >= 0) AppendText(list[static_cast<size_t>(m)], CondenseLabels(labels));
  }
}

float CurrentStoreyHeight() {
  const int32_t f = G().CurFloor;
  return f >= 0 && static_cast<size_t>(f) < G().BukkenHeader.StoreyHeight.size()
             ? G().BukkenHeader.StoreyHeight[static_cast<size_t>(f)]
             : 0.0f;
}

float NumberOrZero(const std::string& s) {
  double v = 0;
  // Text that is not a number gives 0, so an empty box reads the same as a 0.
  return TryTextToReal(s, v) ? static_cast<float>(v) : 0.0f;
}

}  // namespace vorb
