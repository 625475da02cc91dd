/*
 * Builds a room's wall measures into three editor lists: the line-type list, the skirting list and
 * the full-height list, each keyed by the wall kind of a line. Inner lines come first. The first
 * line of a kind creates an area entry and a perimeter entry at code + 50, and later lines of that
 * kind add their quantity and their number. Unless the place kind is 1 or 2, openings are then
 * summed per kind and code and taken off, and waist-wall entries are added when any line has a
 * waist height. Outer lines follow with entries of their own. WallCodeOf picks each kind's code
 * from the linked schedule room.
 */
#include "takeoff/quantities/CfWallMeasures.h"

#include <algorithm>
#include <cmath>

#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

// Returns `rc` for any RC wall or column kind. Otherwise it scans only the linked room's rows of
// the linked schedule tab. With no room, or a tab outside the schedule, it returns `otherwise`.
int32_t WallCodeOf(const TComplexFormulaData& d, const CfScheduleLink& link, const std::string& kind, int32_t rc,
                   int32_t otherwise) {
  if (CfHas(kind, "RC壁") || CfHas(kind, "RC柱")) return rc;
  if (link.room && link.tab >= 0 && static_cast<size_t>(link.tab) < d.Schedule.ScheduleMaterials.size()) {
    const auto& rows = d.Schedule.ScheduleMaterials[static_cast<size_t>(link.tab)];
    // The row span is clamped into the tab. For example, FirstRow -2 and EndRow 50 over 10 rows
    // scans rows 0 to 9, and an empty span falls through to `otherwise`.
    const int64_t first = std::max<int64_t>(0, link.room->FirstRow());
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(rows.size()), link.room->EndRow());
    for (int64_t m = first; m < end; ++m) {
      const auto& row = rows[static_cast<size_t>(m)];
      // Code()/100 == 3 admits codes 300 to 399. The first such row whose name holds the kind
      // wins, so earlier rows take precedence.
      if (row.Code() / 100 == 3 && CfHas(row.Name(), kind)) return row.Code();
    }
  }
  return otherwise;
}

namespace {

// The kind of a line as the wall measures key it: a "*RC柱=" kind counts up
// to its "=".
std::string WallKind(const CfLineRec& l) {
  // A kind holding "*RC柱=" is cut at its first '=', so "X*RC柱=Y" is keyed as "X*RC柱". Every other
  // kind is kept whole.
  std::string k = l.KindName();
  if (CfHas(k, "*RC柱=")) k = k.substr(0, k.find('='));
  return k;
}

// Returns the index of the first entry the predicate accepts, or -1 when none does.
int Find(const std::vector<CfNamedEntryRec>& list, const std::function<bool(const CfNamedEntryRec&)>& pred) {
  for (size_t i = 0; i < list.size(); ++i)
    if (pred(list[i])) return static_cast<int>(i);
  return -1;
}

// A sum of openings per wall kind and code: value and the names, each
// followed by "+".
struct OpeningSum {
  std::string kind;
  int32_t code = 0;
  float value = 0;
  std::string names;
  std::string Text() const { return kind + "\\" + CondenseLabels(names); }
  std::string Tail() const { return CondenseLabels(names); }
};
// Finds the sum for a kind and code, or appends a zeroed one. The returned reference holds only
// until the next append to the same vector.
OpeningSum& SumOf(std::vector<OpeningSum>& sums, const std::string& kind, int32_t code) {
  for (auto& s : sums)
    if (s.kind == kind && s.code == code) return s;
  sums.push_back({kind, code, 0, {}});
  return sums.back();
}

// Full-height entries are labelled kind + "_" + top, so the kind is the text before the first '_'.
// Text without '_' is returned whole.
std::string FullHeightKind(const std::string& text) { return text.substr(0, text.find('_')); }

}  // namespace

void BuildWallLineMeasures(TComplexFormulaData& d, CfEditor& e, const CfScheduleLink& link) {
  auto& list = e.CfLineTypes;
  auto& skirt = e.SkirtingLengthEntries;
  auto& full = e.FullHeightWallEntries;
  const CfRoomRec& room = e.Room.room;
  const float ch = room.F32(kRoomCeilingHeight);
  const float storey = CurrentStoreyHeight();
  // The raise is field 112 of the linked schedule room, or 0 when there is no room.
  const float raise = link.room ? link.room->F32(112) : 0.0f;
  const float slab = NumberOrZero(e.SlabText);
  const float minArea = NumberOrZero(d.Condition.FittingMin);
  const int kind = link.PlaceKind();
  // Place kinds 1 and 2 take no openings off the inner lines. Kind 2 also skips the outer openings
  // further down.
  const bool openings = kind != 1 && kind != 2;
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  const auto& openingRecs = e.Room.openings;

  // The skirting and full-height lists are cleared only when there are inner lines. With none,
  // they keep their old entries and the outer pass appends to them.
  if (!lines.empty()) {
    skirt.clear();
    full.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      if (IsDummyLine(l)) continue;
      // n is the 1-based line number followed by "+", so index 2 gives "3+".
      const std::string k = WallKind(l), n = std::to_string(i + 1) + "+";
      const int32_t code = WallCodeOf(d, link, k, 301, 302);
      const float len = RoomEdgeLength(l);
      // Counts both faces of a wall outline. For example, a length of 4.0 and a ceiling height of
      // 2.5 give 2 × (4.0 + 2.5) = 13.0.
      const float perimeter = 2 * (len + ch);
      const int at = Find(list, [&](const CfNamedEntryRec& m) { return LabelOf(m.Text()) == k; });
      // made is true only when this kind had no entry in the line-type list. New skirting and
      // full-height entries are created only in that case.
      const bool made = at < 0;
      if (made) {
        list.push_back(MeasureEntry(code, l.F32(kLineWallArea), k + "\\A[" + n));
        list.push_back(MeasureEntry(code + 50, perimeter, k + "\\C[" + n));
      } else {
        AddQty(list[static_cast<size_t>(at)], l.F32(kLineWallArea));
        AppendText(list[static_cast<size_t>(at)], n);
        // The perimeter entry is taken to be the one right after the kind's area entry. It is
        // updated only when such an entry exists.
        if (static_cast<size_t>(at) + 1 < list.size()) {
          AddQty(list[static_cast<size_t>(at) + 1], perimeter);
          AppendText(list[static_cast<size_t>(at) + 1], n);
        }
      }
      const int s = Find(skirt, [&](const CfNamedEntryRec& m) { return LabelOf(m.Text()) == k; });
      if (s >= 0) {
        AddQty(skirt[static_cast<size_t>(s)], l.F32(kLineSkirting));
        AppendText(skirt[static_cast<size_t>(s)], n);
      } else if (made) {
        // A new skirting entry starts at 0 when any opening on this line has a fixture name
        // holding "OPB". Otherwise it starts at the line's skirting length.
        bool opb = false;
        for (size_t o = 0; o < openingRecs.size(); ++o)
          if (static_cast<size_t>(OpeningLine(openingRecs[o])) == i && CfHas(FixtureName(e, o), "OPB")) opb = true;
        skirt.push_back(MeasureEntry(code, opb ? 0.0f : l.F32(kLineSkirting), k + "\\A[" + n));
      }
      const int32_t beam = l.I32(kLineBeamDepth);
      // The beam depth is in millimetres. For example, 600 gives h = 0.6 and a "梁H=" top; with no
      // beam, the slab thickness is used and the top reads "ｽﾗﾌﾞT=".
      const float h = beam > 0 ? static_cast<float>(beam) / 1000.0f : slab;
      const std::string top = beam > 0 ? "梁H=" + FormatFix3(h) : "ｽﾗﾌﾞT=" + FormatFix3(slab);
      // For a "垂壁" kind the height is the storey height minus h, the raise and the ceiling, plus
      // the line's wall height. Any other kind uses the storey height minus the waist height and
      // h. For example, length 5, storey 3.5, waist 0 and h 0.2 give 16.5, less the openings over
      // 1000.
      const float area =
          CfHas(k, "垂壁")
              ? len * (storey - h - raise - ch + l.F32(kLineWallHeight)) - static_cast<float>(l.I32(kLineWaistOpenings)) / 1000.0f
              : len * (storey - l.F32(kLineWaistHeight) - h) - static_cast<float>(l.I32(kLineUpperOpenings)) / 1000.0f;
      const int f = Find(full, [&](const CfNamedEntryRec& m) { return FullHeightKind(m.Text()) == k; });
      if (f >= 0) {
        AddQty(full[static_cast<size_t>(f)], area);
        AppendText(full[static_cast<size_t>(f)], n);
      } else if (made) {
        full.push_back(MeasureEntry(code, area, k + "_" + top + "\\A[" + n));
      }
    }
    // Runs are closed before any opening names are appended, so the opening tails come after the
    // closed list of line numbers. Only entries with codes in the 300s are closed.
    for (auto* v : {&list, &skirt, &full})
      for (auto& m : *v)
        if (MeasureCode(m) / 100 == 3) CloseRun(m);

    if (openings) {
      std::vector<OpeningSum> areas, widths;
      for (size_t o = 0; o < openingRecs.size(); ++o) {
        // Openings are matched to a line by index. A line index out of range, or one that points
        // at a dummy line, is skipped.
        const int li = OpeningLine(openingRecs[o]);
        if (li < 0 || static_cast<size_t>(li) >= lines.size() || IsDummyLine(lines[static_cast<size_t>(li)])) continue;
        const CfLineRec& l = lines[static_cast<size_t>(li)];
        // Openings are keyed by the full kind name, not the cut made by WallKind.
        const std::string k = l.KindName();
        const int32_t code = WallCodeOf(d, link, k, 301, 302);
        const float area = OpeningOutlineArea(e, o);
        const std::string name = OpeningLabel(openingRecs[o]);
        // Only an outline area above the FittingMin condition adds to the area sum and its names.
        if (area > minArea) {
          OpeningSum& a = SumOf(areas, k, code);
          a.value += area;
          a.names += name + "+";
        }
        // Widths count only when the fixture width flag is 0. An opening whose owner holds "OPB"
        // counts the whole line length and adds only "+" to the names.
        if (FixtureWidthFlag(e, o) == 0) {
          const bool opb = CfHas(openingRecs[o].Owner(), "OPB");
          OpeningSum& w = SumOf(widths, k, code);
          w.value += opb ? RoomEdgeLength(l) : OpeningWidth(openingRecs[o]);
          w.names += (opb ? std::string() : name) + "+";
        }
      }
      for (const auto& a : areas) {
        // Area names go to area entries with codes 300 to 349 whose label is the kind and whose
        // text holds a backslash. They also go to full-height entries of that kind.
        for (auto& m : list)
          if (MeasureCode(m) / 100 == 3 && MeasureCode(m) < 350 && LabelOf(m.Text()) == a.kind &&
              CfHas(m.Text(), "\\"))
            AppendText(m, a.Tail());
        for (auto& m : full)
          if (MeasureCode(m) / 100 == 3 && MeasureCode(m) < 350 && FullHeightKind(m.Text()) == a.kind)
            AppendText(m, a.Tail());
      }
      for (const auto& w : widths)
        for (auto& m : list)
          if (MeasureCode(m) > 350 && MeasureCode(m) < 400 && MeasureCode(m) == w.code + 50 &&
              LabelOf(m.Text()) == w.kind) {
            AddQty(m, -w.value);
            AppendText(m, w.Tail());
          }
    }

    // Dummy lines count in this test. A waist height within 0.01 of zero counts as none.
    const bool anyWaist = std::any_of(lines.begin(), lines.end(), [](const CfLineRec& l) {
      return std::fabs(l.F32(kLineWaistHeight)) > 0.01f;
    });
    if (openings && anyWaist) {
      // Unlike WallKind, this cuts every kind at its first '='.
      auto waistKind = [](const CfLineRec& l) {
        std::string k = l.KindName();
        return k.substr(0, k.find('='));
      };
      std::vector<size_t> made;
      for (size_t i = 0; i < lines.size(); ++i) {
        const CfLineRec& l = lines[i];
        if (IsDummyLine(l) || std::fabs(l.F32(kLineWaistHeight)) <= 0.01f) continue;
        const std::string k = waistKind(l), n = std::to_string(i + 1) + "+";
        // Waist entries get code 311 for RC walls and columns, 313 for GB, and 312 otherwise.
        const int32_t code = CfHas(k, "RC壁") || CfHas(k, "RC柱") ? 311 : CfHas(k, "GB") ? 313 : 312;
        const int at =
            Find(list, [&](const CfNamedEntryRec& m) { return MeasureCode(m) == code && LabelOf(m.Text()) == k; });
        // Only entries created in this waist pass are extended. A matching entry from earlier gets
        // a new waist entry beside it; `made` holds list indices, which stay valid across
        // push_back.
        if (at >= 0 && std::find(made.begin(), made.end(), static_cast<size_t>(at)) != made.end()) {
          AddQty(list[static_cast<size_t>(at)], l.F32(kLineWaistArea));
          AppendText(list[static_cast<size_t>(at)], n);
        } else {
          made.push_back(list.size());
          list.push_back(MeasureEntry(code, l.F32(kLineWaistArea), k + "\\A[" + n));
        }
      }
      for (size_t at : made) CloseRun(list[at]);
      std::vector<OpeningSum> areas;
      for (size_t o = 0; o < openingRecs.size(); ++o) {
        const int li = OpeningLine(openingRecs[o]);
        if (li < 0 || static_cast<size_t>(li) >= lines.size()) continue;
        const CfLineRec& l = lines[static_cast<size_t>(li)];
        if (IsDummyLine(l) || std::fabs(l.F32(kLineWaistHeight)) <= 0.01f) continue;
        const float area = OpeningOutlineArea(e, o);
        if (area <= minArea) continue;
        const std::string k = waistKind(l);
        // These codes only keep the sums apart. Names are appended below to any entry with code
        // 311 to 319 whose label matches the kind, whatever its exact code.
        const int32_t code = CfHas(k, "RC壁")   ? 311
                             : CfHas(k, "RC柱") ? 312
                             : CfHas(k, "GB")   ? 313
                                                : WallCodeOf(d, link, k, 0, 304) + 10;
        OpeningSum& a = SumOf(areas, k, code);
        a.value += area;
        a.names += OpeningLabel(openingRecs[o]) + "+";
      }
      for (const auto& a : areas) {
        for (auto& m : list)
          if (MeasureCode(m) >= 311 && MeasureCode(m) <= 319 && LabelOf(m.Text()) == a.kind) AppendText(m, a.Tail());
        for (auto& m : full)
          if (MeasureCode(m) >= 311 && MeasureCode(m) <= 319 && FullHeightKind(m.Text()) == a.kind)
            AppendText(m, a.Tail());
      }
    }
  }

  const auto& out = e.Room.lines[CfRoomRecords::kOutLines];
  if (out.empty()) return;
  // The inner lines' skirting entries stay beside the outer ones.
  std::vector<size_t> madeMeasures, madeSkirts;
  // Dummy outer lines keep code 0, and that 0 is what makes their openings skip later.
  std::vector<int32_t> codes(out.size(), 0);
  for (size_t i = 0; i < out.size(); ++i) {
    const CfLineRec& l = out[i];
    if (IsDummyLine(l)) continue;
    const std::string k = WallKind(l), n = std::to_string(i + 1) + "+";
    // A GB kind without RC gets 308. Every other kind takes WallCodeOf with 306 for RC and 307 as
    // the fallback.
    const int32_t code = CfHas(k, "GB") && !CfHas(k, "RC壁") && !CfHas(k, "RC柱") ? 308 : WallCodeOf(d, link, k, 306, 307);
    codes[i] = code;
    const float len = RoomEdgeLength(l);
    auto same = [&](const CfNamedEntryRec& m) { return MeasureCode(m) == code && LabelOf(m.Text()) == k; };
    const int at = Find(list, same);
    // As in the waist pass, only entries made in this outer pass are extended. Their skirting is
    // the first skirting entry with the same code and label.
    if (at >= 0 && std::find(madeMeasures.begin(), madeMeasures.end(), static_cast<size_t>(at)) != madeMeasures.end()) {
      AddQty(list[static_cast<size_t>(at)], l.F32(kLineWallArea));
      AppendText(list[static_cast<size_t>(at)], n);
      const int s = Find(skirt, same);
      if (s >= 0) {
        AddQty(skirt[static_cast<size_t>(s)], len);
        AppendText(skirt[static_cast<size_t>(s)], n);
      }
    } else {
      madeMeasures.push_back(list.size());
      list.push_back(MeasureEntry(code, l.F32(kLineWallArea), k + "\\A[" + n));
      madeSkirts.push_back(skirt.size());
      // Outer skirting starts at the full line length, not the line's skirting field.
      skirt.push_back(MeasureEntry(code, len, k + "\\A[" + n));
    }
  }
  for (size_t at : madeMeasures) CloseRun(list[at]);
  for (size_t at : madeSkirts) CloseRun(skirt[at]);
  if (kind == 2) return;
  std::vector<OpeningSum> areas, widths;
  for (size_t o = 0; o < openingRecs.size(); ++o) {
    const int li = OpeningLine(openingRecs[o]);
    // Outer openings have no minimum area; every opening on a counted line adds its area and name.
    if (li < 0 || static_cast<size_t>(li) >= out.size() || codes[static_cast<size_t>(li)] == 0) continue;
    const std::string k = WallKind(out[static_cast<size_t>(li)]);
    const int32_t code = codes[static_cast<size_t>(li)];
    const std::string name = OpeningLabel(openingRecs[o]);
    OpeningSum& a = SumOf(areas, k, code);
    a.value += OpeningOutlineArea(e, o);
    a.names += name + "+";
    // The width sum is created even when the width flag is set, so it may stay without names. That
    // case is skipped below.
    OpeningSum& w = SumOf(widths, k, code);
    if (FixtureWidthFlag(e, o) == 0) {
      w.value += OpeningWidth(openingRecs[o]);
      w.names += name + "+";
    }
  }
  // Area names go only to entries made in this outer pass.
  for (size_t at : madeMeasures)
    for (const auto& a : areas)
      if (MeasureCode(list[at]) == a.code && LabelOf(list[at].Text()) == a.kind) AppendText(list[at], a.Tail());
  for (size_t at : madeSkirts)
    for (const auto& w : widths)
      if (MeasureCode(skirt[at]) == w.code && LabelOf(skirt[at].Text()) == w.kind && !w.names.empty()) {
        // Opening widths come off the outer skirting length.
        AddQty(skirt[at], -w.value);
        AppendText(skirt[at], w.Tail());
      }
}

}  // namespace vorb
