/*
 * Builds and filters the fixture records of the current floor and keeps them, and the shared
 * formula list, on disk. BuildFixtureRecord turns a placed opening into four corners where the
 * opening's ends meet its wall's outline. ClassifyFixtures then gives each record a side code from
 * its wall's name, and ApplyFixtureFilters and FilterFixturesByNames set State (0 hidden, 1 taken,
 * -1 shown but left out) from the display options. DropOpeningFixture removes an opening's
 * fixtures and renumbers the remaining fixtures and links. The per-floor record and link files and
 * the formula list are read with count limits, and a damaged file gives an empty result after a
 * message.
 */
#include "finishing/FiniFixtures.h"

#include <algorithm>
#include <cmath>

#include "common/Files.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "plan/rooms/SecondWallGeo.h"

namespace vorb {

namespace {

// Marks a corner or crossing that was not found.
constexpr float kNoCorner = 9999;

// An empty outline (first equal to end) passes this check; callers that need vertices check again.
bool ValidWall(const PlanFloor& fl, int32_t w) {
  if (w < 0 || static_cast<size_t>(w) >= fl.PlanObjects.size()) return false;
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(w)];
  return o.OutlineFirst >= 0 && o.OutlineFirst <= o.OutlineEnd &&
         static_cast<size_t>(o.OutlineEnd) <= fl.OutlineVertices.size();
}

// The fitting a placed opening names; the first one when none matches.
const CpxFitting* FittingOf(const PlanModel& m, const std::string& name) {
  for (const CpxFitting& f : m.PlanFittings)
    if (f.Name == name) return &f;
  return m.PlanFittings.empty() ? nullptr : &m.PlanFittings.front();
}

// The first crossing of the line with the wall's outline edges (each
// lengthened by 10 m) and the next one apart from it.
void Crossings(const PlanFloor& fl, const CpxPlanObject& w, const GeoSeg& line, GeoPoint& first, GeoPoint& second) {
  // Both points stay at kNoCorner when nothing crosses. The second also stays unset when every
  // crossing lies within 1 mm of the first on both axes.
  first = second = {kNoCorner, kNoCorner};
  bool found = false;
  for (int32_t k = w.OutlineFirst; k < w.OutlineEnd; ++k) {
    // The last vertex closes back to the first, so the outline is walked as a closed ring.
    const int32_t n = k + 1 < w.OutlineEnd ? k + 1 : w.OutlineFirst;
    const CpxOutlineVertex& a = fl.OutlineVertices[static_cast<size_t>(k)];
    const CpxOutlineVertex& b = fl.OutlineVertices[static_cast<size_t>(n)];
    GeoPoint x;
    if (!IntersectSegments(ExtendedSegment(a.X, a.Y, b.X, b.Y, 10), line, x, 7777)) continue;
    if (!found) {
      first = x;
      found = true;
    } else if (std::fabs(x.x - first.x) > 0.001f || std::fabs(x.y - first.y) > 0.001f) {
      second = x;
      return;
    }
  }
}

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

bool IsFloorLevelOpening(const FixAllRec& o) {
  // Codes above 99 are reduced to their last two digits: 213 gives 13 (floor level), and 104 gives
  // 4 (not floor level).
  const int32_t code = o.FixPos > 99 ? o.FixPos % 100 : o.FixPos;
  for (int32_t c : {1, 2, 3, 10, 13, 14, 15})
    if (code == c) return true;
  return false;
}

void BuildFixtureRecord(const PlanModel& m, FixtureFloor& f, int32_t opening) {
  const PlanFloor& fl = m.Floors[static_cast<size_t>(m.CurFloor)];
  if (opening < 0 || static_cast<size_t>(opening) >= fl.FixAll.size()) return;
  const FixAllRec& o = fl.FixAll[static_cast<size_t>(opening)];
  FixtureRec r;
  r.SideCode = o.Head4;
  r.WallIndex = o.FixLink;
  r.OpeningIndex = opening;
  // Corners start unset. The record is appended below even when no corners are found, so each call
  // with a valid opening adds exactly one record.
  r.CornerX.fill(kNoCorner);
  r.CornerY.fill(kNoCorner);
  if (ValidWall(fl, o.FixLink)) {
    const CpxPlanObject& w = fl.PlanObjects[static_cast<size_t>(o.FixLink)];
    // The bounding box of the wall outline; its centre fixes the line the opening's ends are
    // placed on.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int32_t k = w.OutlineFirst; k < w.OutlineEnd; ++k) {
      const CpxOutlineVertex& v = fl.OutlineVertices[static_cast<size_t>(k)];
      x0 = std::min(x0, v.X), x1 = std::max(x1, v.X), y0 = std::min(y0, v.Y), y1 = std::max(y1, v.Y);
    }
    const GeoSeg axis = wall2::ObjectAxis(fl, w);
    const float len = std::hypot(axis.x2 - axis.x1, axis.y2 - axis.y1);
    const CpxFitting* fit = FittingOf(m, o.FixName);
    if (w.OutlineEnd > w.OutlineFirst && len > 0.001f && fit) {
      const float ux = (axis.x2 - axis.x1) / len, uy = (axis.y2 - axis.y1) / len;
      const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
      // The opening's ends on the wall's centre line through the box centre.
      const float r0 = std::fabs(fit->MinX);
      // t projects the opening point (FixA, FixB) onto the line through the box centre along the
      // axis; off2 is the squared distance from the point to that line.
      const float t = (o.FixA - cx) * ux + (o.FixB - cy) * uy;
      const float fx = cx + t * ux, fy = cy + t * uy;
      const float off2 = (o.FixA - fx) * (o.FixA - fx) + (o.FixB - fy) * (o.FixB - fy);
      // The ends lie r0 from the opening point on that line. Example: r0 = 0.9 and off2 = 0.09
      // give d = √0.72 ≈ 0.85 each way from the foot. When the point is farther than r0 from the
      // line, no corners are set.
      if (r0 * r0 >= off2) {
        const float d = std::sqrt(r0 * r0 - off2);
        const GeoPoint ends[2] = {{fx - d * ux, fy - d * uy}, {fx + d * ux, fy + d * uy}};
        const size_t firstCorner[2] = {0, 1}, secondCorner[2] = {3, 2};
        for (size_t j = 0; j < 2; ++j) {
          // A 200 m line crosses the wall at each end. End 0 fills corners 0 and 3 and end 1 fills
          // corners 1 and 2, so the first crossings become corners 0 and 1 and the second
          // crossings 3 and 2, running round the quad.
          const GeoSeg across{ends[j].x + 100 * uy, ends[j].y - 100 * ux, ends[j].x - 100 * uy, ends[j].y + 100 * ux};
          GeoPoint a, b;
          Crossings(fl, w, across, a, b);
          r.CornerX[firstCorner[j]] = a.x, r.CornerY[firstCorner[j]] = a.y;
          r.CornerX[secondCorner[j]] = b.x, r.CornerY[secondCorner[j]] = b.y;
        }
      }
    }
  }
  f.Fixtures.push_back(r);
}

void ClassifyFixtures(const PlanModel& m, FixtureFloor& f) {
  const PlanFloor& fl = m.Floors[static_cast<size_t>(m.CurFloor)];
  for (FixtureRec& r : f.Fixtures) {
    // SideCode is reset first, so an invalid wall or a wall named with a leading '-' leaves 0.
    r.SideCode = 0;
    if (!ValidWall(fl, r.WallIndex)) continue;
    const std::string& name = fl.PlanObjects[static_cast<size_t>(r.WallIndex)].Name;
    if (!name.empty() && name[0] == '-') continue;
    // Gives 210 when the wall name holds '*' and 110 otherwise; here the tens digit is always 1.
    r.SideCode = (Contains(name, "*") ? 200 : 100) + 10;
  }
}

std::vector<std::string> SecondaryWallNames(const PlanModel& m) {
  // Kind 5 objects whose name starts with '*', each name once, in order of first appearance.
  std::vector<std::string> out;
  for (const CpxPlanObject& o : m.Floors[static_cast<size_t>(m.CurFloor)].PlanObjects)
    if (o.Kind == 5 && !o.Name.empty() && o.Name[0] == '*' && std::find(out.begin(), out.end(), o.Name) == out.end())
      out.push_back(o.Name);
  return out;
}

void ApplyFixtureFilters(PlanModel& m, FixtureFloor& f, const FinishingEngine::FixtureDisplay& d) {
  PlanFloor& fl = m.Cur();
  // Every object's Flag is cleared and set again below, so PaintFixtures sees only the walls this
  // filter flags.
  for (CpxPlanObject& o : fl.PlanObjects) o.Flag = 0;
  const std::vector<std::string> names = SecondaryWallNames(m);
  // A valid secondary-wall choice replaces the wall-kind and side options.
  const bool byName = d.Fitting >= 0 && static_cast<size_t>(d.Fitting) < names.size();
  for (FixtureRec& r : f.Fixtures) {
    r.State = 0;
    const bool wall = ValidWall(fl, r.WallIndex);
    if (byName) {
      // Matches on the name without its leading '*'; only codes above 200, from walls whose name
      // holds '*', can qualify.
      const std::string part = names[static_cast<size_t>(d.Fitting)].substr(1);
      if (r.SideCode > 200 && wall && Contains(fl.PlanObjects[static_cast<size_t>(r.WallIndex)].Name, part)) r.State = 1;
    } else {
      // c is the hundreds part: 110 gives 100, 210 gives 200 and 0 gives 0. Walls 0 takes every
      // fixture, code 0 included; 1 takes only 1xx and 2 only 2xx. A tens digit of 1 then needs
      // Outside, and 2 needs Inside.
      const int32_t c = r.SideCode / 100 * 100;
      if (d.Walls == 0 || (d.Walls == 1 && c == 100) || (d.Walls == 2 && c == 200)) r.State = 1;
      if ((r.SideCode == c + 10 && !d.Outside) || (r.SideCode == c + 20 && !d.Inside)) r.State = 0;
    }
    if (r.State != 1) continue;
    if (r.OpeningIndex >= 0 && static_cast<size_t>(r.OpeningIndex) < fl.FixAll.size()) {
      const bool floorLevel = IsFloorLevelOpening(fl.FixAll[static_cast<size_t>(r.OpeningIndex)]);
      // A taken fixture is left out (-1) when its opening kind is not ticked: floor-level openings
      // need Sweep and others need Waist. A fixture whose opening cannot be found stays taken.
      if ((floorLevel && !d.Sweep) || (!floorLevel && !d.Waist)) r.State = -1;
    }
    // The wall is flagged for fixtures left out here as well as for taken ones.
    if (wall) fl.PlanObjects[static_cast<size_t>(r.WallIndex)].Flag = 1;
  }
}

void FilterFixturesByNames(const PlanModel& m, FixtureFloor& f, const std::string& text) {
  std::vector<std::string> pieces;
  size_t from = 0;
  // Splits on commas and keeps empty pieces, at most 10000 of them; e.g. "AW,,SD" gives "AW", ""
  // and "SD".
  for (;;) {
    const size_t comma = text.find(',', from);
    pieces.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos || pieces.size() >= 10000) break;
    from = comma + 1;
  }
  const PlanFloor& fl = m.Floors[static_cast<size_t>(m.CurFloor)];
  for (FixtureRec& r : f.Fixtures) {
    // Hidden fixtures stay hidden. Each other fixture becomes taken when its opening name contains
    // any non-empty piece, and left out otherwise, so an empty text leaves every shown fixture
    // left out.
    if (r.State == 0) continue;
    const bool named = r.OpeningIndex >= 0 && static_cast<size_t>(r.OpeningIndex) < fl.FixAll.size();
    const std::string name = named ? fl.FixAll[static_cast<size_t>(r.OpeningIndex)].FixName : std::string();
    r.State = std::any_of(pieces.begin(), pieces.end(),
                          [&](const std::string& p) { return !p.empty() && Contains(name, p); })
                  ? 1
                  : -1;
  }
}

std::vector<int32_t> DropOpeningFixture(FixtureFloor& f, int32_t opening) {
  // dropped holds the first removed fixture's index, or kPlanNone when the opening has no fixture.
  int32_t dropped = kPlanNone;
  std::vector<FixtureRec> kept;
  for (size_t i = 0; i < f.Fixtures.size(); ++i) {
    FixtureRec r = f.Fixtures[i];
    // Every remaining fixture's State is reset to 0.
    r.State = 0;
    if (r.OpeningIndex == opening) {
      if (dropped == kPlanNone) dropped = static_cast<int32_t>(i);
      continue;
    }
    // Opening indexes above the removed one move down by one.
    if (r.OpeningIndex > opening) --r.OpeningIndex;
    kept.push_back(r);
  }
  f.Fixtures = std::move(kept);
  std::vector<int32_t> rows;
  std::vector<FixtureLinkRec> links;
  for (FixtureLinkRec l : f.Links) {
    // OpeningNumber is stored as a float and rounded before comparing; e.g. 5.0 with opening 3
    // becomes 4.
    const int32_t n = static_cast<int32_t>(std::nearbyint(l.OpeningNumber));
    if (n > opening) l.OpeningNumber = static_cast<float>(n - 1);
    // Fixture indexes at or above the first removed fixture move down by one.
    if (l.FixtureIndex >= dropped) --l.FixtureIndex;
    // Links of the removed opening are dropped and their rows returned once per link, so a row may
    // repeat.
    if (n == opening) {
      rows.push_back(l.Row);
      continue;
    }
    links.push_back(l);
  }
  f.Links = std::move(links);
  return rows;
}

std::string FixtureRecordFileName(int32_t floor) { return "ComplexFiniFxRd" + std::to_string(floor) + ".vrb"; }
std::string FixtureIndexFileName(int32_t floor) { return "ComplexFiniFxIdx" + std::to_string(floor) + ".vrb"; }

void WriteFixtureFiles(const fs::path& work, int32_t floorCount, const std::map<int32_t, FixtureFloor>& floors) {
  // A floor with no entry is written as empty files, so the earlier files of that floor are
  // overwritten.
  static const FixtureFloor kEmpty;
  for (int32_t fl = 1; fl <= floorCount; ++fl) {
    const auto at = floors.find(fl);
    const FixtureFloor& f = at == floors.end() ? kEmpty : at->second;
    WriteCountedFile(ResolveNoCase(work, FixtureRecordFileName(fl)), f.Fixtures);
    WriteCountedFile(ResolveNoCase(work, FixtureIndexFileName(fl)), f.Links);
  }
}

std::map<int32_t, FixtureFloor> ReadFixtureFiles(const fs::path& work, const PlanModel& m) {
  std::map<int32_t, FixtureFloor> out;
  // Reads floors 1 to FloorCount, bounded by the size of the Floors list; Floors[0] is not read.
  for (int32_t fl = 1; fl <= m.FloorCount && fl < static_cast<int32_t>(m.Floors.size()); ++fl) {
    const PlanFloor& plan = m.Floors[static_cast<size_t>(fl)];
    FixtureFloor f;
    fs::path file = work / FixtureRecordFileName(fl);
    try {
      // Records are read before links because each link is checked against the fixture count. A
      // missing file leaves its list empty.
      if (auto p = FindNoCase(work, FixtureRecordFileName(fl))) {
        file = *p;
        auto recs = ReadCountedFile<FixtureRec>(file, 100000);
        if (recs) f.Fixtures = std::move(*recs);
        // Any record pointing past the floor's walls or openings, or any link pointing past the
        // fixtures or at a negative row, empties the whole floor after the message.
        for (const FixtureRec& r : f.Fixtures)
          if (r.WallIndex < 0 || static_cast<size_t>(r.WallIndex) >= plan.PlanObjects.size() || r.OpeningIndex < 0 ||
              static_cast<size_t>(r.OpeningIndex) >= plan.FixAll.size())
            throw FileError(file, DamagedFileMessage(file));
      }
      if (auto p = FindNoCase(work, FixtureIndexFileName(fl))) {
        file = *p;
        auto links = ReadCountedFile<FixtureLinkRec>(file, 100000);
        if (links) f.Links = std::move(*links);
        for (const FixtureLinkRec& l : f.Links)
          if (l.FixtureIndex < 0 || static_cast<size_t>(l.FixtureIndex) >= f.Fixtures.size() || l.Row < 0)
            throw FileError(file, DamagedFileMessage(file));
      }
    } catch (const FileError& e) {
      ShowError(e.what());
      f = FixtureFloor{};
    }
    out[fl] = std::move(f);
  }
  return out;
}

bool RegisterFormula(std::vector<FixFormulaRec>& list, const std::string& formula) {
  // Matches exact text only; a duplicate is reported and not added.
  for (const FixFormulaRec& r : list)
    if (r.Formula == formula) {
      ShowMessage(kFormulaRegistered);
      return false;
    }
  FixFormulaRec r;
  r.Formula = formula;
  list.push_back(r);
  return true;
}

std::vector<FixFormulaRec> ReadFixFormulas(const fs::path& folder) {
  const auto file = FindNoCase(folder, kFixFormulaFileName);
  if (!file) return {};
  try {
    // At most 100000 records; an empty result gives an empty list.
    auto list = ReadCountedFile<FixFormulaRec>(*file, 100000);
    return list ? std::move(*list) : std::vector<FixFormulaRec>{};
  } catch (const FileError& e) {
    ShowError(e.what());
    return {};
  }
}

void WriteFixFormulas(const fs::path& folder, const std::vector<FixFormulaRec>& list) {
  const auto old = FindNoCase(folder, kFixFormulaFileName);
  // The list is written under the exact name first. A file found under a different letter case is
  // removed only after the write returns, and a failed removal is ignored.
  const fs::path file = folder / kFixFormulaFileName;
  WriteCountedFile(file, list);
  std::error_code ec;
  if (old && old->filename() != file.filename()) fs::remove(*old, ec);
}

}  // namespace vorb
