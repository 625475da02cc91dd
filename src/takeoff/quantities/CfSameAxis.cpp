/*
 * Turns the wall lines of a one-axis location into wall measures, and then turns those measures
 * into item rows. BuildSameAxisWallMeasures writes a triple of entries for each distinct wall
 * kind: area 300, perimeter 380 and reinforcement 350. A kind with a '+' gets two triples, one per
 * waist step. It then deducts opening areas and fills reinforcement lengths from the openings.
 * BuildSameAxisItemRows reads the list in the same triple layout, marks each used entry with
 * kConsumed, and ends by assigning work types from the wall headers.
 */
#include "takeoff/quantities/CfSameAxis.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/quantities/CfItemRows.h"
#include "takeoff/quantities/CfOpeningSize.h"
#include "takeoff/totals/ShukeiData.h"

namespace vorb {

namespace {

// Written into an entry's quantity once a row has used it. The q > -1 filter in
// BuildSameAxisItemRows then skips that entry, so it starts no second group.
constexpr float kConsumed = -9999.0f;

// Packs the code at offset 0, the step mark at 4 and the quantity at 8, then the text.
CfNamedEntryRec Measure(int32_t code, int32_t mark, float value, const std::string& text) {
  CfNamedEntryRec m;
  m.SetI32(0, code);
  m.SetI32(4, mark);
  m.SetF32(8, value);
  m.SetText(text);
  return m;
}
// Keeps the separator itself. For example, FromOn("A+B", "+") is "+B". The result is empty when
// sep is absent.
std::string FromOn(const std::string& s, const std::string& sep) {
  const size_t p = s.find(sep);
  return p == std::string::npos ? std::string() : s.substr(p);
}
// Strips bytes at or below space on both ends, which covers ASCII blanks and control characters.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

// The label of a measure of kind by its step mark: the lower kind, "*" and
// the upper kind, or the kind itself.
std::string StepLabel(const std::string& kind, int32_t mark) {
  if (mark == 1) return TextBefore(kind, "+");
  // FromOn keeps the '+', so substr(1) drops it: "A+B" gives "*B", and a kind with no '+' gives
  // just "*".
  if (mark == 2) return "*" + FromOn(kind, "+").substr(std::min<size_t>(1, FromOn(kind, "+").size()));
  return kind;
}

// The owner text after the first ':' up to the next '['. For example, "x:D1[2]" gives "D1"; an
// owner with no ':' gives an empty name.
std::string OpeningName(const CfOpeningIndexRec& o) {
  const std::string t = o.Owner();
  const size_t c = t.find(':');
  if (c == std::string::npos) return std::string();
  const size_t b = t.find('[', c + 1);
  return t.substr(c + 1, b == std::string::npos ? std::string::npos : b - c - 1);
}

// The plan end points of an opening (millimetres in its text, as metres);
// false when they are no numbers.
bool OpeningEnds(const CfOpeningIndexRec& o, GeoSeg& s) {
  // The part before ':' must read x1\y1_x2\y2. For example, "1000\2000_4000\2000" becomes the
  // segment (1,2)-(4,2).
  const std::string t = TextBefore(o.Owner(), ":");
  const size_t u = t.find('_');
  if (u == std::string::npos) return false;
  const std::string p1 = t.substr(0, u), p2 = t.substr(u + 1);
  const size_t b1 = p1.find('\\'), b2 = p2.find('\\');
  if (b1 == std::string::npos || b2 == std::string::npos) return false;
  double v[4];
  if (!TryTextToReal(p1.substr(0, b1), v[0]) || !TryTextToReal(p1.substr(b1 + 1), v[1]) ||
      !TryTextToReal(p2.substr(0, b2), v[2]) || !TryTextToReal(p2.substr(b2 + 1), v[3]))
    return false;
  s = {static_cast<float>(v[0] / 1000), static_cast<float>(v[1] / 1000), static_cast<float>(v[2] / 1000),
       static_cast<float>(v[3] / 1000)};
  return true;
}

// The core-line opening behind a room opening (its first segment's kind).
const CfOpeningIndexRec* CoreOpening(const TComplexFormulaData& d, const CfEditor& e, const CfOpeningIndexRec& o) {
  const int32_t first = o.I32(0);
  // The opening's segment range from I32(0) to I32(4) must be non-empty and must start inside the
  // room's segments. The kind of that first segment must also index the core-line list; otherwise
  // the result is null.
  if (first < 0 || first >= static_cast<int32_t>(e.Room.segs.size()) || o.I32(4) <= first) return nullptr;
  const int32_t k = e.Room.segs[static_cast<size_t>(first)].Kind();
  if (k < 0 || k >= static_cast<int32_t>(d.CfCoreLineOpeningIndex.size())) return nullptr;
  return &d.CfCoreLineOpeningIndex[static_cast<size_t>(k)];
}

// The jamb height at an end of the opening: the mean height of the first
// top edge of the line that the perpendicular there crosses; the line's
// wall height when none does.
float JambHeight(CfEditor& e, CfGeoWork& w, const CfLineRec& line, const GeoSeg& op, float px, float py) {
  // The perpendicular tested below is read from w.WorkLine after this call.
  OffsetSegment(w, op.x1, op.y1, op.x2, op.y2, px, py);
  const int n = static_cast<int>(e.Room.tops.size());
  // Both bounds are clamped to the tops list. Only top edges with type 2 at offset 8 are tried,
  // and the first crossing wins.
  for (int k = std::clamp(line.TopLineFirst(), 0, n); k < std::clamp(line.TopLineEnd(), 0, n); ++k) {
    const CfTopLineRec& t = e.Room.tops[static_cast<size_t>(k)];
    if (t.I32(8) != 2) continue;
    GeoPoint p;
    if (IntersectSegments(w.WorkLine, GeoSeg{t.F32(20), t.F32(24), t.F32(28), t.F32(32)}, p))
      return (t.F32(36) + t.F32(40)) / 2;
  }
  // Wall height of the line, used when no top edge is crossed.
  return line.F32(104);
}

}  // namespace

// Lines of the same kind merge. The first line creates the kind's entries, and each later line
// adds its gross area to the first matching entry and appends its number to that entry and the
// next two.
void BuildSameAxisWallMeasures(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  if (lines.empty()) return;
  auto& list = e.CfLineTypes;
  for (size_t i = 0; i < lines.size(); ++i) {
    CfLineRec& l = lines[i];
    const std::string kind = l.KindName(), n = std::to_string(i + 1);
    const float len = RoomEdgeLength(l), gross = l.F32(64), waist = l.F32(60);
    const bool twoStep = CfHas(kind, "+");
    const float waistArea = twoStep ? len * waist : 0.0f;
    // The gross area stays for the next recalculation.
    l.SetF32(108, waistArea);
    // For example, a 4 m line with a 1 m waist and 10 m² gross stores 4 at 108 and 6 at 116.
    l.SetF32(116, gross - waistArea);
    // At this point every entry's text still starts with the plain kind before the backslash, so
    // step entries match their kind too.
    auto at = std::find_if(list.begin(), list.end(), [&](const CfNamedEntryRec& m) { return TextBefore(m.Text(), "\\") == kind; });
    if (at != list.end()) {
      AddQty(*at, gross);
      for (auto k = at; k != list.end() && k - at < 3; ++k) AppendText(*k, n + "+");
      continue;
    }
    // The number list stays open with a trailing '+' and is closed after all lines are read.
    const std::string text = kind + "\\A[" + n + "+";
    // Mark 1 is the lower step (length times waist) and mark 2 the upper rest. Each step gets its
    // own perimeter and reinforcement entry.
    if (twoStep) {
      list.push_back(Measure(300, 1, len * waist, text));
      list.push_back(Measure(380, 0, 0, text));
      list.push_back(Measure(350, 1, 0, text));
      list.push_back(Measure(300, 2, gross - len * waist, text));
      list.push_back(Measure(380, 0, 0, text));
      list.push_back(Measure(350, 2, 0, text));
    } else {
      list.push_back(Measure(300, 0, gross, text));
      list.push_back(Measure(380, 0, 0, text));
      list.push_back(Measure(350, 0, 0, text));
    }
  }
  // Swaps the trailing '+' for ']'. For example, "RC\A[1+3+" becomes "RC\A[1+3]". Marked entries
  // then take the step label in place of the kind.
  for (CfNamedEntryRec& m : list) {
    std::string t = m.Text();
    if (!t.empty()) t.pop_back();
    t += "]";
    if (m.I32(4) != 0) t = StepLabel(TextBefore(t, "\\"), m.I32(4)) + FromOn(t, "\\");
    m.SetText(t);
  }

  // Openings: per wall kind (and step) the deducted area with the names,
  // and the openings it holds.
  struct AreaEntry {
    std::string label;
    int32_t mark = 0;
    float area = 0;
    std::vector<std::string> names;
    std::vector<size_t> openings;
  };
  // Kept in first-seen order. Position i here matches position i in OpeningAreaEntries, and the
  // lookup in the deduction loop relies on that.
  std::vector<AreaEntry> areas;
  for (size_t oi = 0; oi < e.Room.openings.size(); ++oi) {
    const CfOpeningIndexRec& o = e.Room.openings[oi];
    // The opening's wall line index is stored as a float at offset 8. Openings whose index is out
    // of range are skipped.
    const long li = std::lround(o.F32(8));
    if (li < 0 || li >= static_cast<long>(lines.size())) continue;
    const CfLineRec& l = lines[static_cast<size_t>(li)];
    const std::string kind = l.KindName();
    if (kind == "Dmy_f") continue;
    const auto [above, below] = ParseBracketSize(d, e, o, 6, l.F32(60), l.F32(104));
    const bool twoStep = CfHas(kind, "+");
    // A two-step opening is counted under both step labels: the lower step takes the area below
    // the waist and the upper step the area above.
    for (int32_t mark : twoStep ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{0}) {
      const std::string label = StepLabel(kind, mark);
      const float a = mark == 1 ? below : above;
      auto at = std::find_if(areas.begin(), areas.end(), [&](const AreaEntry& x) { return x.label == label; });
      if (at == areas.end()) at = areas.insert(areas.end(), AreaEntry{label, mark, 0, {}, {}});
      at->area += a;
      at->names.push_back(OpeningName(o));
      at->openings.push_back(oi);
    }
  }
  e.OpeningAreaEntries.clear();
  for (const AreaEntry& a : areas) {
    // Repeated names fold into a count, in first-seen order. For example, D1, W2, D1 gives
    // "D1*2+W2".
    std::map<std::string, int> count;
    std::vector<std::string> order;
    for (const std::string& n : a.names)
      if (count[n]++ == 0) order.push_back(n);
    std::string names;
    for (const std::string& n : order) names += (names.empty() ? "" : "+") + n + (count[n] > 1 ? "*" + std::to_string(count[n]) : "");
    e.OpeningAreaEntries.push_back(Measure(300, a.mark, a.area, a.label + "-<" + names + ">"));
  }

  // Area entries (code below 350) lose the opening area and gain the names. Perimeter entries
  // (380) are left alone. Reinforcement entries (350) are rebuilt from the openings.
  for (CfNamedEntryRec& m : list) {
    const int32_t code = m.I32(0);
    if (code == 380) continue;
    const std::string label = TextBefore(m.Text(), "\\");
    const auto at = std::find_if(areas.begin(), areas.end(), [&](const AreaEntry& x) { return x.label == label; });
    if (at == areas.end()) continue;
    const CfNamedEntryRec& entry = e.OpeningAreaEntries[static_cast<size_t>(at - areas.begin())];
    if (code < 350) {
      AddQty(m, -entry.F32(8));
      AppendText(m, FromOn(entry.Text(), "-<"));
      continue;
    }
    const int32_t step = m.I32(4);
    std::string text;
    for (size_t oi : at->openings) {
      const CfOpeningIndexRec& o = e.Room.openings[oi];
      // Owners containing "OP" add no reinforcement.
      if (CfHas(o.Owner(), "OP")) continue;
      const CfLineRec& l = lines[static_cast<size_t>(std::lround(o.F32(8)))];
      GeoSeg s;
      if (!OpeningEnds(o, s)) continue;
      float width = Dist(s.x1, s.y1, s.x2, s.y2);
      std::string widthPart = "w+";
      // A flag of 1 at offset 272 counts the width twice.
      if (o.I32(272) == 1) width *= 2, widthPart = "2w+";
      const float waist = l.F32(60);
      float h1 = JambHeight(e, w, l, s, s.x1, s.y1), h2 = JambHeight(e, w, l, s, s.x2, s.y2);
      const CfOpeningIndexRec* core = CoreOpening(d, e, o);
      const int32_t mode = core ? core->I32(268) : 0;
      // Mode 0 runs from the floor to the label height. Mode 1 runs from the sill to sill plus
      // height. Mode 2 starts just above the waist. For example, on step 1 with a 1 m waist and
      // mode 1 (sill 0.8, height 1.2), the bottom is 0.8 and the top is 2.0. The opening is not
      // "none" but "crosses", so a 2w width halves to w.
      if (step != 0) {
        float bottom = step == 1 ? 0.0f : 9999.0f, top = step == 1 ? 9999.0f : 0.0f;
        const float h = OpeningLabelSize(o).second, sill = core ? core->F32(276) / 1000.0f : 0.0f;
        if (mode == 0) top = h;
        else if (mode == 1) bottom = sill, top = sill + h;
        else if (mode == 2) bottom = waist + 0.5f;
        const bool none = step == 1 ? bottom > waist : top < waist;
        const bool crosses = step == 1 ? top > waist : bottom < waist;
        if (none) {
          width = 0, widthPart.clear();
        } else if (crosses) {
          if (widthPart == "2w+") width /= 2, widthPart = "w+";
          else width = 0, widthPart.clear();
        }
        // On the lower step both jambs stop at the waist. On the upper step they are measured from
        // it.
        if (step == 1) h1 = h2 = waist;
        else h1 -= waist, h2 -= waist;
      }
      AddQty(m, width + h1 + h2);
      const std::string piece = (mode == 2 ? OpeningName(o) : std::string()) + "<" + widthPart + "2H>" + "+";
      // Each opening prepends its own H= note and appends its piece.
      if (step == 1) text = "H=" + FormatFix3(h1) + "[2段壁腰高]" + text + piece;
      else if (step == 2) text = "H=" + FormatFix3(h2) + "[2段腰上高]" + text + piece;
      else text += piece;
    }
    // Drops the last '+'.
    if (!text.empty() && text.back() == '+') text.pop_back();
    m.SetText(text);
  }
  SumFireproofLengths(e);
}

// Only "m" and "m2" are looked up. The result is the first project unit containing any spelling of
// that unit.
std::string FindMeasureUnitText(const CfEditor& e, const std::string& unit) {
  static const std::vector<const char*> kMetre = {"m", "M", "ｍ", "Ｍ"};
  static const std::vector<const char*> kSquare = {"m2", "M2", "㎡", "ｍ２", "Ｍ２"};
  if (unit != "m" && unit != "m2") return std::string();
  const auto& keys = unit == "m" ? kMetre : kSquare;
  for (const std::string& u : e.UnitList)
    for (const char* k : keys)
      if (CfHas(u, k)) return u;
  return std::string();
}

// Items start with a blank 300 row. Each usable entry then yields a label row, an area row,
// optional perimeter and reinforcement rows, a layer-mark row and a blank row.
void BuildSameAxisItemRows(TComplexFormulaData& d, CfEditor& e) {
  e.Room.core = FreshRoomCore(e.Room.room);
  auto& items = e.Room.items;
  items.clear();
  items.push_back(ItemRow(300, 0, ""));
  auto& list = e.CfLineTypes;
  const std::string m2 = FindMeasureUnitText(e, "m2"), m = FindMeasureUnitText(e, "m");
  for (size_t i = 0; i < list.size(); ++i) {
    CfNamedEntryRec& entry = list[i];
    const float q = entry.F32(8);
    // Skips kConsumed entries, quantities of -1 or below, and quantities within 0.01 of zero.
    if (!(q > -1.0f && std::fabs(q) > 0.01f)) continue;
    const std::string text = entry.Text();
    const size_t bs = text.find('\\');
    std::string label = text.substr(0, bs);
    const std::string formula = bs == std::string::npos ? std::string() : text.substr(bs + 1);
    CfItemRec labelRow = ItemRow(entry.I32(0), q, label);
    labelRow.SetStr(kItemFormula, 255, formula);
    labelRow.SetStr(kItemLink, 100, "AC");
    items.push_back(labelRow);
    // An upper-step label loses its leading '*' in the rows below it.
    if (!label.empty()) label = label.substr(label[0] == '*' ? 1 : 0);
    CfItemRec area = ItemRow(entry.I32(0), q, label + "軸壁面積");
    area.SetStr(kItemUnit, 20, m2);
    items.push_back(area);
    entry.SetF32(8, kConsumed);
    // The perimeter and the opening reinforcement follow; a kind written
    // without them counts them as 0.
    if (i + 1 < list.size()) {
      CfNamedEntryRec& per = list[i + 1];
      if (std::fabs(per.F32(8)) > 0.01f) {
        // A perimeter of 3.5 becomes 7.
        CfItemRec r = ItemRow(300, 2 * per.F32(8), label + "各壁周長x2");
        r.SetStr(kItemUnit, 20, m);
        items.push_back(r);
      }
      // Marked consumed even when zero, so a perimeter or reinforcement entry never starts a group
      // of its own.
      per.SetF32(8, kConsumed);
    }
    if (i + 2 < list.size()) {
      CfNamedEntryRec& reinf = list[i + 2];
      if (std::fabs(reinf.F32(8)) > 0.01f) {
        CfItemRec r = ItemRow(300, reinf.F32(8), label + "開口補強");
        r.SetStr(kItemUnit, 20, m);
        r.SetStr(kItemFormula, 255, reinf.Text());
        items.push_back(r);
      }
      reinf.SetF32(8, kConsumed);
    }
    items.push_back(ItemRow(300, 0, kLayerMark));
    items.push_back(ItemRow(300, 0, ""));
  }
  // The item count, leading blank row included, is stored at core offset 124.
  e.Room.core.SetI32(124, static_cast<int32_t>(items.size()));
  AssignSameAxisWorkTypes(d, e);
}

// Only code 3xx rows with a quantity and no work type are filled, and names starting with '*' are
// skipped. A name containing "付" matches an "Н" header whose wall part equals the text before "付".
// Any other name matches a "□" header whose part before '/' occurs in it. The first match wins,
// and the work type is the header text after its first '_'.
void AssignSameAxisWorkTypes(const TComplexFormulaData& d, CfEditor& e) {
  for (CfItemRec& r : e.Room.items) {
    if (r.Code() / 100 != 3 || std::fabs(r.Quantity()) <= 0.01f || !r.Str(kItemWork, 100).empty()) continue;
    const std::string name = Trim(r.Name());
    if (CfStarts(name, "*")) continue;
    const std::string base = CfHas(name, "付") ? Trim(TextBefore(name, "付")) : std::string();
    for (const CfNamedEntryRec& h : d.CfWallHeaders) {
      const std::string t = h.Text();
      const std::string rest = DropFirstChar(t);  // after the mark
      const std::string wall = TextBefore(rest, "_");
      const size_t slash = wall.find('/');
      const std::string key = slash == std::string::npos ? std::string() : wall.substr(0, slash);
      const bool match = base.empty() ? CfHas(t, "□") && !key.empty() && CfHas(name, key) : CfHas(t, "Н") && wall == base;
      if (!match) continue;
      const size_t u = t.find('_');
      r.SetStr(kItemWork, 100, u == std::string::npos ? std::string() : t.substr(u + 1));
      break;
    }
  }
}

}  // namespace vorb
