/*
 * Turns points and segments picked on the plan into row quantities: a pick either counts one or
 * adds a segment length to the row's formula text and value. For curtain rows, the pointer is
 * matched against opening placements with two crossed diagonal probes. The crossed opening line is
 * then lengthened evenly by the extra width. Between steps the candidate is carried as text that
 * CurtainCandidateText writes and CurtainCandidateOf reads back. RowsTakingPick chooses the grid
 * rows that receive the result, and AppendPickLines keeps each pick as a facility line of the
 * room.
 */
#include "takeoff/items/CfItemPicks.h"

#include <cmath>
#include <cstdlib>

#include "shell/Global.h"
#include "takeoff/items/CfOpeningNames.h"

namespace vorb {

// Matches by substring, so a word found anywhere in the name counts; empty words are skipped so
// they never decide the match.
bool IsCurtainRow(const std::vector<CfNamedEntryRec>& words, const std::string& name) {
  for (const CfNamedEntryRec& w : words) {
    const std::string word = w.Text();
    if (!word.empty() && CfHas(name, word)) return true;
  }
  return false;
}

std::string CurtainCandidateText(const GeoSeg& s) {
  // The backslash separates the two ends and the underscore the two coordinates of one end, the
  // same separators CurtainCandidateOf splits on.
  return FormatFix3D(s.x1) + "_" + FormatFix3D(s.y1) + "\\" + FormatFix3D(s.x2) + "_" + FormatFix3D(s.y2);
}

std::optional<GeoSeg> CurtainCandidateOf(const std::string& text) {
  // Splits at the first backslash; each half must then be exactly number, underscore, number.
  const size_t mid = text.find('\\');
  if (mid == std::string::npos) return std::nullopt;
  const auto pair = [](const std::string& t, float& a, float& b) {
    const size_t u = t.find('_');
    if (u == std::string::npos) return false;
    char* end = nullptr;
    const std::string first = t.substr(0, u), second = t.substr(u + 1);
    a = std::strtof(first.c_str(), &end);
    // strtof must consume the whole part: an empty part or trailing characters (e.g. "1.5x")
    // reject the text instead of giving a partial number.
    if (first.empty() || *end) return false;
    b = std::strtof(second.c_str(), &end);
    return !second.empty() && !*end;
  };
  GeoSeg s;
  if (!pair(text.substr(0, mid), s.x1, s.y1) || !pair(text.substr(mid + 1), s.x2, s.y2)) return std::nullopt;
  return s;
}

std::optional<GeoSeg> OpeningLineAt(const std::vector<CfOpeningIndexRec>& openings, const GeoPoint& p, float d) {
  // Every opening is tried against the first diagonal before any is tried against the second, so a
  // hit on the first diagonal wins.
  const GeoSeg probes[2] = {{p.x - d, p.y - d, p.x + d, p.y + d}, {p.x + d, p.y - d, p.x - d, p.y + d}};
  for (const GeoSeg& probe : probes)
    for (const CfOpeningIndexRec& o : openings) {
      std::string text = o.Owner(), label;
      if (CfStarts(text, "D")) text.erase(0, 1);  // a dummy opening
      GeoSeg line;
      // An owner text that is not a placement is skipped without ending the search.
      if (!ReadOpeningPlacement(text, line.x1, line.y1, line.x2, line.y2, label)) continue;
      GeoPoint at;
      if (IntersectSegments(probe, line, at)) return line;
    }
  return std::nullopt;
}

GeoSeg CurtainRun(const GeoSeg& opening, double extra) {
  // The arithmetic is done in double, and only the final ends are cast back to float.
  const double dx = static_cast<double>(opening.x2) - opening.x1, dy = static_cast<double>(opening.y2) - opening.y1;
  const double width = std::hypot(dx, dy);
  // A zero-length opening has no direction to extend along, so it is returned unchanged and extra
  // is ignored.
  if (width < 1e-9) return opening;
  const double mx = (static_cast<double>(opening.x1) + opening.x2) / 2, my = (static_cast<double>(opening.y1) + opening.y2) / 2;
  // Half the new length is measured from the midpoint: an opening from (0,0) to (2,0) with extra
  // 0.2 gives half 1.1 and a run from (-0.1,0) to (2.1,0).
  const double half = (width + extra) / 2;
  const double ux = dx / width, uy = dy / width;
  GeoSeg run{static_cast<float>(mx - ux * half), static_cast<float>(my - uy * half), static_cast<float>(mx + ux * half),
             static_cast<float>(my + uy * half)};
  // With extra near zero, the computed ends differ from the opening's only by float rounding; such
  // ends are reset to the exact opening ends.
  const auto snap = [](float& v, float to) {
    if (std::fabs(v - to) < 0.01f) v = to;
  };
  snap(run.x1, opening.x1), snap(run.y1, opening.y1), snap(run.x2, opening.x2), snap(run.y2, opening.y2);
  return run;
}

PickedFormula AddPicksToFormula(const std::string& formula, std::optional<double> formulaValue, int pickKind,
                                const std::vector<CfSegRec>& picks) {
  PickedFormula f;
  // Without a value the old formula is dropped, so text starts empty and value starts at 0.
  if (formulaValue) {
    f.text = formula + "+";
    f.value = *formulaValue;
  }
  // Kind 0 adds a single count however many picks there are; any other kind adds one term per
  // pick.
  if (pickKind == 0) {
    f.text += "1+";
    f.value += 1;
  } else {
    for (const CfSegRec& s : picks) {
      const double length = std::hypot(static_cast<double>(s.X2()) - s.X1(), static_cast<double>(s.Y2()) - s.Y1());
      f.value += length;
      // The text shows each length rounded up to two decimals while value adds the full length, so
      // the two can differ slightly.
      f.text += FormatUp2D(length) + "+";
    }
  }
  // Drops the trailing "+" of the last term; with no formula kept and no term added, the text
  // stays empty.
  if (!f.text.empty()) f.text.pop_back();
  return f;
}

std::vector<int> RowsTakingPick(const CfGrid& g, int row, bool miscPart) {
  // On the misc part, the walk goes up over named rows and stops at an empty name, a "↑" row or
  // "<S>"; only a stop at "<S>" makes the row take the pick alone.
  if (miscPart) {
    int r = row - 1;
    while (r >= 0 && !g.Cell(kGridName, r).empty() && g.Cell(kGridName, r) != "↑" && g.Cell(kGridName, r) != "<S>") --r;
    if (r >= 0 && g.Cell(kGridName, r) == "<S>") return {row};
  }
  std::vector<int> rows;
  // The row itself is always taken, even when it is a mark; the following rows are taken up to the
  // next "↑", or to the grid's end when none follows.
  for (int r = row; r < g.RowCount() && (r == row || g.Cell(kGridName, r) != "↑"); ++r) rows.push_back(r);
  return rows;
}

void AppendPickLines(std::vector<CfLineRec>& lines, int pickKind, const std::vector<CfSegRec>& picks,
                     const std::string& rowName) {
  // Only the first "]" counts; a name without one is kept whole.
  const size_t bracket = rowName.find(']');
  const std::string name = bracket == std::string::npos ? rowName : rowName.substr(bracket + 1);
  for (const CfSegRec& s : picks) {
    CfLineRec l;
    l.SetI32(12, pickKind);
    l.b[24] = 1;  // counted
    l.SetEnds(s.X1(), s.Y1(), s.X2(), s.Y2());
    l.SetStr(73, 20, name);
    lines.push_back(l);
  }
}

// The same segment length as AddPicksToFormula uses, summed without rounding.
double PickedLengthSum(const std::vector<CfSegRec>& picks) {
  double sum = 0;
  for (const CfSegRec& s : picks) sum += std::hypot(static_cast<double>(s.X2()) - s.X1(), static_cast<double>(s.Y2()) - s.Y1());
  return sum;
}

}  // namespace vorb
