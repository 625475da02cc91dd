/*
 * BuildBayWindowRoom finds the front, the first line whose kind name holds "LT0=Dmy", and refuses
 * when a 出窓 opening already lies on the front's perpendicular near its middle. It then takes the
 * sizes from the lines and the linked schedule room's dimension text. It reuses an opening-list
 * row of that size, or registers a new type and searches again. PlaceBayWindowOpening then sets
 * the editor's opening preview and hands the row to PlaceOrDeleteOpening, while BayWindowNextName,
 * BayWindowRow and BayWindowSill carry results back.
 */
#include "takeoff/location/CfBayWindows.h"

#include <array>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/data/CfSchedule.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfWallAlign.h"
#include "takeoff/items/CfOpeningNames.h"
#include "takeoff/items/CfRoomSteps.h"
#include "takeoff/location/CfCoreLineOpenings.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

namespace {

constexpr float kTakenReach = 0.2f;
constexpr float kNone = 9999.0f;
constexpr size_t kScheduleDims = 136;

const CfLineRec* FrontLine(const std::vector<CfLineRec>& lines) {
  for (const CfLineRec& l : lines)
    if (CfHas(l.KindName(), "LT0=Dmy")) return &l;
  return nullptr;
}

std::string Trimmed(const std::string& s) {
  // Spaces, tabs and commas are cut from both ends; text made of them alone gives an empty string.
  const size_t a = s.find_first_not_of(" \t,");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t,");
  return s.substr(a, b - a + 1);
}

// A dimension's value: 0 when missing; false (after the number message)
// when it is no number.
bool DimValue(const std::string& text, float& v) {
  v = 0;
  // A missing dimension counts as 0 and succeeds.
  return text.empty() || NumberInBox(text, v);
}

// The perpendicular through the middle of the line into w.WorkLine.
GeoPoint Perpendicular(CfGeoWork& w, const CfLineRec& l) {
  const GeoPoint m{(l.X1() + l.X2()) / 2, (l.Y1() + l.Y2()) / 2};
  OffsetSegment(w, l.X1(), l.Y1(), l.X2(), l.Y2(), m.x, m.y);
  return m;
}

// The two points of the core line's line at distance r from m, the one
// nearer to the line's start first; false when m lies farther than r from
// the line.
bool EndsOnLine(const CfCoreLineRec& c, const GeoPoint& m, float r, std::array<float, 4>& ends) {
  const double dx = static_cast<double>(c.X2()) - c.X1(), dy = static_cast<double>(c.Y2()) - c.Y1();
  const double len = std::hypot(dx, dy);
  if (len <= 0) return false;
  const double ux = dx / len, uy = dy / len;
  // t is how far along the line m's foot lies, off is m's distance from the line, and half is the
  // half-chord. For a line from (0,0) to (10,0), m at (4,3) and r 5, t is 4, off 3 and half 4,
  // giving ends (0,0) and (8,0).
  const double t = (m.x - c.X1()) * ux + (m.y - c.Y1()) * uy;
  const double fx = c.X1() + t * ux, fy = c.Y1() + t * uy;
  const double off = std::hypot(m.x - fx, m.y - fy);
  if (off > r) return false;
  const double half = std::sqrt(static_cast<double>(r) * r - off * off);
  ends = {static_cast<float>(fx - half * ux), static_cast<float>(fy - half * uy), static_cast<float>(fx + half * ux),
          static_cast<float>(fy + half * uy)};
  return true;
}

}  // namespace

std::string BayWindowDimText(const std::string& dims, char key) {
  const std::string mark = std::string(1, key) + ":";
  const size_t at = dims.find(mark);
  if (at == std::string::npos) return {};
  const size_t from = at + mark.size();
  const size_t next = dims.find(':', from);
  // The value stops one byte before the next ':', which drops the next key letter: in "a:0.9
  // b:1.2", 'a' gives "0.9 ", trimmed to "0.9".
  const std::string value = next == std::string::npos ? dims.substr(from) : dims.substr(from, next - 1 - from);
  return Trimmed(value);
}

std::optional<BayWindowSizes> BayWindowSizesOf(const std::vector<CfLineRec>& lines, const std::string& dims) {
  BayWindowSizes s;
  if (const CfLineRec* front = FrontLine(lines)) s.p = RoomEdgeLength(*front);
  int sides = 0;
  float sum = 0;
  for (const CfLineRec& l : lines)
    if (CfHas(l.KindName(), "ｻｲﾄﾞ")) {
      ++sides;
      // Side thickness is read in millimetres and averaged in metres; with no sides q is 0.
      sum += static_cast<float>(WallThicknessMm(l.KindName())) / 1000.0f;
    }
  s.q = sides > 0 ? sum / static_cast<float>(sides) : 0;
  float b = 0, c = 0, dv = 0, ev = 0;
  s.dText = BayWindowDimText(dims, 'd');
  s.eText = BayWindowDimText(dims, 'e');
  // The checks stop at the first bad dimension, so only one message shows.
  if (!DimValue(BayWindowDimText(dims, 'a'), s.a) || !DimValue(BayWindowDimText(dims, 'b'), b) ||
      !DimValue(BayWindowDimText(dims, 'c'), c) || !DimValue(s.dText, dv) || !DimValue(s.eText, ev))
    return std::nullopt;
  // Example: p 1.8 and q 0.15 give w 1.95, wi 1.8 and wo 2.1; b 1.0, c 0.5, d 0.1 and e 0.1 give h
  // 1.4, hi 1.3 and ho 1.5.
  s.w = s.p + s.q;
  s.wi = s.p;
  s.wo = s.p + 2 * s.q;
  s.h = b + c - dv / 2 - ev / 2;
  s.hi = s.h - dv / 2 - ev / 2;
  s.ho = s.h + dv / 2 + ev / 2;
  return s;
}

std::string BayWindowEntryText(const std::string& underlay, const std::string& name, const BayWindowSizes& s) {
  auto size = [](float a, float b) { return "[" + FormatFix3(a) + "*" + FormatFix3(b) + "]"; };
  return underlay + "/" + name + ":" + "C" + size(s.w, s.h) + "I" + size(s.wi, s.hi) + "O" + size(s.wo, s.ho);
}

bool BuildBayWindowRoom(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  // These are cleared first, so a refused room leaves no name or row from an earlier call.
  e.BayWindowNextName.clear();
  e.BayWindowRow = -1;
  const CfScheduleLink link = FindLinkedScheduleRoom(d, e.Room.room);
  const std::string place = link.Name();
  // With no linked schedule room the text is empty and every dimension is 0.
  const std::string dims = link.room ? link.room->Str(kScheduleDims, 255) : std::string();
  std::string underlay = e.UnderlayName;
  // The '*' is dropped only for the entry text; the placement uses UnderlayName as it is.
  if (CfStarts(underlay, "*")) underlay.erase(0, 1);
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];

  // Without its front (the dummy line against the main room) a room makes
  // no bay window: its width would be the sides' thickness alone.
  const CfLineRec* front = FrontLine(lines);
  if (!front) return false;
  {
    const GeoPoint m = Perpendicular(w, *front);
    const GeoSeg across = w.WorkLine;
    for (size_t k = 0; k < e.CfCurOpeningIndex.size() && k < e.CfCurOpeningSegs.size(); ++k) {
      if (!CfHas(e.CfCurOpeningIndex[k].TypeName(), "出窓")) continue;
      GeoPoint p;
      // Only 出窓 openings whose segment crosses the perpendicular within kTakenReach of the front's
      // middle count.
      if (IntersectSegments(GeoOf(e.CfCurOpeningSegs[k]), across, p) && Dist(p.x, p.y, m.x, m.y) < kTakenReach) {
        ShowError(kBayWindowTakenMessage);
        return false;
      }
    }
  }
  const std::optional<BayWindowSizes> sizes = BayWindowSizesOf(lines, dims);
  if (!sizes) return false;
  const BayWindowSizes& s = *sizes;
  const std::string wText = FormatFix3(s.w), hText = FormatFix3(s.h), qText = FormatFix3(s.q);
  const std::string sizeMark = "[" + wText + "x" + hText + "]";

  auto findRow = [&](int& row, std::string& text) {
    // The list is read afresh on each call, so the second search can find the type just added.
    const std::vector<std::string> entries = OpeningListEntries(d.CfOpeningTypes).Entries;
    for (size_t i = 0; i < entries.size(); ++i)
      if (CfHas(entries[i], "出窓") && CfHas(entries[i], sizeMark)) {
        row = static_cast<int>(i);
        text = entries[i];
        return true;
      }
    return false;
  };
  int row = -1;
  std::string rowText;
  if (!findRow(row, rowText)) {
    // A new name is the place name with 1, cut to 15 bytes; the next name is offered with 2.
    const std::string name = CutToBytes(place + "1", 15);
    const std::string sizes5[5] = {wText, hText, qText, s.dText, s.eText};
    CfOpeningTypeRec t;
    t.SetStr(8, 15, name);
    t.SetI32(24, 4);
    t.SetF32(92, s.w / 2);
    t.SetF32(96, s.h / 2);
    t.SetStr(120, 15, name);
    t.SetStr(136, 2, "01");
    TategFN1Rec f;
    f.Name = name;
    f.Shape = "01";
    for (size_t k = 0; k < 5; ++k) {
      // The five size texts go at 7-byte steps from 139, each kept to 6 bytes, like the fittings
      // record's Size.
      t.SetStr(139 + 7 * k, 6, sizes5[k]);
      f.Size[k] = CutToBytes(sizes5[k], 6);
    }
    t.SetStr(174, 4, "出窓");
    d.CfOpeningTypes.push_back(t);
    d.CfTateguList.push_back(f);
    d.CfBayWindows.push_back(NamedEntry(0, BayWindowEntryText(underlay, name, s)));
    BuildFittingShape(d.CfOpeningTypes.back(), d.CfFittingShapeIndex, d.CfFittingShapeSegs);
    e.BayWindowNextName = place + "2";
    // When the new type's entry is still not found, the type stays registered and true is returned
    // with nothing placed.
    if (!findRow(row, rowText)) return true;
  }
  e.BayWindowRow = row;
  e.BayWindowSill = FormatFix3(s.a);
  return PlaceBayWindowOpening(e, w, row, rowText, s);
}

bool PlaceBayWindowOpening(CfEditor& e, CfGeoWork& w, int row, const std::string& rowText, const BayWindowSizes& s) {
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  CfLineRec* front = nullptr;
  for (CfLineRec& l : lines)
    if (CfHas(l.KindName(), "LT0=Dmy")) {
      front = &l;
      break;
    }
  if (!front) return false;
  front->SetI32(0, 0);
  const GeoPoint m = Perpendicular(w, *front);
  const GeoSeg across = w.WorkLine;
  int line = -1;
  float nearest = kNone;
  for (size_t i = 0; i < e.CfCurCoreLines.size(); ++i) {
    const CfCoreLineRec& c = e.CfCurCoreLines[i];
    GeoPoint p;
    if (!IntersectSegments(GeoSeg{c.X1(), c.Y1(), c.X2(), c.Y2()}, across, p)) continue;
    const float dist = Dist(p.x, p.y, m.x, m.y);
    // Only a strictly nearer crossing replaces the choice, so among equal distances the first core
    // line is kept.
    if (dist < nearest) {
      nearest = dist;
      line = static_cast<int>(i);
    }
  }
  if (line < 0) return false;
  CfCoreLineRec& core = e.CfCurCoreLines[static_cast<size_t>(line)];
  // This is set only for the placement and reset after it, whether or not the opening went in.
  core.SetI32(4, 1);
  bool placed = false;
  std::array<float, 4> ends{};
  // The ends are the points of the core line at s.w/2 from the front's middle, symmetric about its
  // foot.
  if (EndsOnLine(core, m, s.w / 2, ends)) {
    e.OpeningEnds = ends;
    e.OpeningPreviewFound = true;
    e.OpeningCentred = 0;
    CfOpeningChoice choice;
    choice.Row = row;
    choice.RowText = rowText;
    choice.Underlay = e.UnderlayName;
    choice.Position = 1;
    choice.SillText = FormatFix3(s.a);
    placed = PlaceOrDeleteOpening(e, w, line, false, choice);
    // The preview flag is turned off again once PlaceOrDeleteOpening has run.
    e.OpeningPreviewFound = false;
  }
  core.SetI32(4, 0);
  return placed;
}

}  // namespace vorb
