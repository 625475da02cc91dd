/*
 * Builds a room's wall faces, assigns the room's openings to those faces, and writes its wall
 * formula lines. BuildRoomWallFaces groups the room's wall-side outline lines into runs
 * (CutSegments) and collects its exterior face pieces (RegionSegments), then stores outer,
 * concrete-inner and named-wall faces in the floor's wall line list. CollectRoomOpenings puts each
 * opening on its nearest stored face in ScratchRows, and OpeningsOfFaces reads those rows back.
 * MakeRoomWallFormulas reads the stored faces, calls CollectRoomOpenings itself, and passes the
 * faces class by class to MakeWallFormula, which appends to FormulaLines.
 */
#include "finishing/FiniWallFormula.h"

#include <algorithm>
#include <cmath>

#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "finishing/FiniFloorFormula.h"
#include "finishing/FiniObjectLevel.h"
#include "finishing/FiniRoomView.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/section/PlanSectionGeometry.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// An index outside PlanObjects yields a reference to one static empty string, so callers can test
// names without checking bounds first.
const std::string& ObjectName(const PlanFloor& f, int32_t object) {
  static const std::string none;
  return object >= 0 && static_cast<size_t>(object) < f.PlanObjects.size()
             ? f.PlanObjects[static_cast<size_t>(object)].Name
             : none;
}

// Packs a face into a room line: Back holds the class (0 concrete, 1 named wall), ByteFlag is 1
// for an exterior face, and Offset carries the wall index as a float that MakeWallFormula casts
// back.
CpxRoomLine Face(int32_t cls, bool outer, float x1, float y1, float x2, float y2, int32_t wall) {
  CpxRoomLine l;
  l.Back = cls;
  l.ByteFlag = outer ? 1 : 0;
  l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
  l.Offset = static_cast<float>(wall);
  return l;
}

// The part of segment a–b (parameters 0 … 1) that the segment p–q covers
// when carried square onto a–b.
std::pair<float, float> CoveredSpan(float ax, float ay, float bx, float by, float px, float py, float qx, float qy) {
  // Each end is projected as t = ((p−a)·(b−a))/|b−a|². For example, a=(0,0), b=(10,0), p=(2,3) and
  // q=(12,−1) give 0.2 and 1.2, clamped to (0.2, 1). A zero-length a–b gives the empty span (0,
  // 0).
  const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  if (len2 <= 0) return {0, 0};
  float t0 = ((px - ax) * dx + (py - ay) * dy) / len2, t1 = ((qx - ax) * dx + (qy - ay) * dy) / len2;
  if (t0 > t1) std::swap(t0, t1);
  return {std::clamp(t0, 0.0f, 1.0f), std::clamp(t1, 0.0f, 1.0f)};
}

// Keeps only this room's slice [first, end) of the floor-wide wall face list.
std::vector<CpxRoomLine> RoomFaces(const PlanFloor& f, const CpxRoom& r) {
  int32_t first = 0, end = 0;
  const std::vector<CpxRoomLine> all = FiniRoomView::WallFaces(f, r, first, end);
  return {all.begin() + first, all.begin() + end};
}

float FaceLength(const CpxRoomLine& l) { return std::hypot(l.X2 - l.X1, l.Y2 - l.Y1); }

}  // namespace

void BuildRoomWallFaces(PlanModel& m, FiniWork& w, int32_t room) {
  PlanFloor& f = m.Cur();
  const FiniRoomView v(f, room);
  // Only rooms of Kind 0 are rebuilt; rooms of any other kind keep their stored faces untouched.
  if (v.Room.Kind != 0) return;
  const int32_t count = v.LineCount();
  // 1. Lines along walls with "-" in their names take no finish.
  std::vector<bool> marked(static_cast<size_t>(std::max(count, 0)), false);
  // Marked lines are skipped when runs are grouped, and they stop a run from extending over them.
  for (int32_t k = 0; k < count; ++k)
    if (v.Line(k).Kind == 5 && ObjectName(f, v.Line(k).Back).find('-') != std::string::npos)
      marked[static_cast<size_t>(k)] = true;
  // 2, 3. Runs of lines along one wall group in one direction.
  auto groupOf = [&](int32_t k) {
    // A name starting with "*" is its own group; every other wall, including one with an empty or
    // out-of-range name, counts as "RC".
    const std::string& name = ObjectName(f, v.Line(k).Back);
    return name.rfind("*", 0) == 0 ? name : std::string("RC");
  };
  auto direction = [&](int32_t k) {
    // The direction runs from this line's start to the next line's start, and 360 folds to 0 so
    // that near-zero directions compare equal.
    const CpxRoomLine &a = v.Line(k), &b = v.NextLine(k);
    const float d = SegAngleDeg(a.X1, a.Y1, b.X1, b.Y1);
    return std::fabs(d - 360) < 0.1f ? 0.0f : d;
  };
  // Each run starts at an unmarked wall line. It extends while the next index is an unmarked wall
  // line of the same group whose direction is within 0.001 degrees. The run ends at the start of
  // the line after its last, and runs never wrap from the last index back to 0.
  w.CutSegments.clear();
  for (int32_t k = 0; k < count; ++k) {
    if (marked[static_cast<size_t>(k)] || v.Line(k).Kind != 5) continue;
    const std::string group = groupOf(k);
    const float d = direction(k);
    int32_t last = k;
    marked[static_cast<size_t>(k)] = true;
    while (last + 1 < count && !marked[static_cast<size_t>(last + 1)] && v.Line(last + 1).Kind == 5 &&
           groupOf(last + 1) == group && std::fabs(direction(last + 1) - d) < 0.001f) {
      ++last;
      marked[static_cast<size_t>(last)] = true;
    }
    FiniWorkSeg s;
    s.Tag = v.Line(k).Back;
    // Flag 0 marks concrete runs and Flag 1 marks named runs; steps 5 and 6 each take only their
    // own flag.
    s.Flag = group == "RC" ? 0 : 1;
    s.X1 = v.Line(k).X1, s.Y1 = v.Line(k).Y1, s.X2 = v.NextLine(last).X1, s.Y2 = v.NextLine(last).Y1;
    w.CutSegments.push_back(s);
  }
  // 4. The room's exterior wall faces, reversed, runs of one wall merged.
  w.RegionSegments.clear();
  // Segments are stored reversed. A segment merges into the previous one only when the two share
  // Tag and Mark and the previous end meets this start within 0.01.
  for (const CpxOuterFaceSec& p : RoomOuterParts(f, v.Room, 5)) {
    FiniWorkSeg s;
    s.Tag = p.Reference;
    s.Mark = p.Fold;
    s.X1 = p.X2, s.Y1 = p.Y2, s.X2 = p.X1, s.Y2 = p.Y1;
    auto& r = w.RegionSegments;
    if (!r.empty() && r.back().Tag == s.Tag && r.back().Mark == s.Mark &&
        std::fabs(r.back().X2 - s.X1) < 0.01f && std::fabs(r.back().Y2 - s.Y1) < 0.01f) {
      r.back().X2 = s.X2, r.back().Y2 = s.Y2;
    } else {
      r.push_back(s);
    }
  }
  std::vector<CpxRoomLine> faces;
  // All exterior faces with Mark 0 come first, then those with Mark 1, all stored as class 0 outer
  // faces.
  for (int32_t state : {0, 1})
    for (const FiniWorkSeg& s : w.RegionSegments)
      if (s.Mark == state) faces.push_back(Face(0, true, s.X1, s.Y1, s.X2, s.Y2, s.Tag));
  // 5. Concrete runs less what their wall's exterior faces cover.
  for (const FiniWorkSeg& run : w.CutSegments) {
    if (run.Flag != 0) continue;
    std::vector<std::pair<float, float>> cover;
    for (const FiniWorkSeg& e : w.RegionSegments)
      if (e.Tag == run.Tag) cover.push_back(CoveredSpan(run.X1, run.Y1, run.X2, run.Y2, e.X1, e.Y1, e.X2, e.Y2));
    // After sorting by start, t tracks the furthest covered parameter, and the gaps become inner
    // faces. For example, covers (0.2, 0.5) and (0.4, 0.7) on a run of length 10 leave pieces
    // 0–0.2 and 0.7–1.
    std::sort(cover.begin(), cover.end());
    const float len = SegLength(run);
    float t = 0;
    auto inner = [&](float a, float b) {
      if ((b - a) * len <= 0.01f) return;
      faces.push_back(Face(0, false, run.X1 + (run.X2 - run.X1) * a, run.Y1 + (run.Y2 - run.Y1) * a,
                           run.X1 + (run.X2 - run.X1) * b, run.Y1 + (run.Y2 - run.Y1) * b, run.Tag));
    };
    for (const auto& [a, b] : cover) {
      inner(t, a);
      t = std::max(t, b);
    }
    inner(t, 1);
  }
  // 6. Named runs as inner faces, split where the ends of their wall's
  // fold-back faces fall square onto them; the pieces a fold-back face
  // covers are dropped. A run counts once, whole or as its pieces.
  for (const FiniWorkSeg& run : w.CutSegments) {
    if (run.Flag != 1) continue;
    // Cut points from fold-back (Mark 1) faces of the same wall within 0.01 of either end are
    // ignored. A piece is dropped when any fold-back midpoint falls inside it. For example, a run
    // of length 10 with a face from t=0.3 to 0.6 gives cuts 0.3, 0.6 and 1 and midpoint 0.45, so
    // 0–0.3 and 0.6–1 are kept.
    const float dx = run.X2 - run.X1, dy = run.Y2 - run.Y1, len2 = dx * dx + dy * dy, len = std::sqrt(len2);
    std::vector<float> cuts;
    std::vector<float> middles;
    for (const FiniWorkSeg& e : w.RegionSegments) {
      if (e.Tag != run.Tag || e.Mark != 1 || len2 <= 0) continue;
      middles.push_back((((e.X1 + e.X2) / 2 - run.X1) * dx + ((e.Y1 + e.Y2) / 2 - run.Y1) * dy) / len2);
      for (const auto& [x, y] : {std::pair{e.X1, e.Y1}, std::pair{e.X2, e.Y2}}) {
        const float t = ((x - run.X1) * dx + (y - run.Y1) * dy) / len2;
        if (t * len >= 0.01f && (1 - t) * len >= 0.01f) cuts.push_back(t);
      }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(1);
    float a = 0;
    for (const float b : cuts) {
      const bool covered =
          std::any_of(middles.begin(), middles.end(), [&](float t) { return t >= a && t <= b; });
      if (!covered && (b - a) * len > 0.01f)
        faces.push_back(Face(1, false, run.X1 + dx * a, run.Y1 + dy * a, run.X1 + dx * b, run.Y1 + dy * b, run.Tag));
      a = b;
    }
  }
  // 7. The room's faces replace its earlier ones.
  ReplaceRoomRun(f, kFiniRoomWallLines, room, faces, &CpxRoom::WallLines);
}

// 9999 stays when either the opening or its fitting cannot be found. Otherwise the size is twice
// the magnitude of the fitting's MinX and MinY.
void OpeningSize(const PlanModel& m, int32_t opening, float& width, float& height) {
  width = height = 9999;
  const PlanFloor& f = m.Floor(m.CurFloor);
  if (opening < 0 || static_cast<size_t>(opening) >= f.FixAll.size()) return;
  const int32_t fit = FindTategIndex(m, f.FixAll[static_cast<size_t>(opening)].FixName);
  if (fit < 0 || static_cast<size_t>(fit) >= m.PlanFittings.size()) return;
  const CpxFitting& t = m.PlanFittings[static_cast<size_t>(fit)];
  width = 2 * std::fabs(t.MinX);
  height = 2 * std::fabs(t.MinY);
}

void CollectRoomOpenings(PlanModel& m, FiniWork& w, int32_t room, bool warn) {
  w.ScratchRows.clear();
  const PlanFloor& f = m.Cur();
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  const CpxRoom& r = rooms[static_cast<size_t>(room)];
  const std::vector<CpxRoomOpening> recs = ReadRoomList<CpxRoomOpening>(f, kFiniRoomOpenings);
  const std::vector<CpxRoomLine> faces = RoomFaces(f, r);
  int32_t o0 = 0, o1 = 0;
  // Clip narrows the room's opening range to the records actually read, so k can index recs.
  FiniRoomView::Clip(r.Openings, recs.size(), o0, o1);
  // A placed opening that appears in several records is assigned only once.
  std::vector<bool> taken(f.FixAll.size(), false);
  for (int32_t k = o0; k < o1; ++k) {
    const int32_t o = recs[static_cast<size_t>(k)].Opening;
    if (o < 0 || static_cast<size_t>(o) >= f.FixAll.size() || taken[static_cast<size_t>(o)]) continue;
    const FixAllRec& fix = f.FixAll[static_cast<size_t>(o)];
    int32_t found = -1;
    float nearest = 9999;
    for (size_t j = 0; j < faces.size(); ++j) {
      const CpxRoomLine& l = faces[j];
      // The foot of the perpendicular from the opening's point onto each face is taken, and faces
      // whose segment the foot misses are skipped. IntersectMode is global state, so it is set
      // before every intersection.
      MakePerpendicularLine(l.X1, l.Y1, l.X2, l.Y2, fix.FixA, fix.FixB);
      GeoPoint p;
      IntersectMode = kIntersectNormal;
      if (!IntersectSegments(CpxWorkLine, {l.X1, l.Y1, l.X2, l.Y2}, p)) continue;
      const float d = std::hypot(p.x - fix.FixA, p.y - fix.FixB);
      if (d < nearest) nearest = d, found = static_cast<int32_t>(j);
    }
    if (found < 0) {
      if (warn) ShowMessage(fix.FixName + kOpeningWithoutWall);
      continue;
    }
    taken[static_cast<size_t>(o)] = true;
    // Index is the floor-wide face index (First + found), Code is the opening record k, and Value
    // is the host wall link.
    w.ScratchRows.push_back({k, r.WallLines.First + found, static_cast<float>(fix.FixLink), {}});
  }
}

std::vector<FaceOpening> OpeningsOfFaces(const PlanFloor& f, const FiniWork& w, const std::vector<int32_t>& picked) {
  const std::vector<CpxRoomOpening> recs = ReadRoomList<CpxRoomOpening>(f, kFiniRoomOpenings);
  std::vector<FaceOpening> out;
  // The outer loop runs over faces, so the output is grouped face by face in picked order.
  for (size_t k = 0; k < picked.size(); ++k)
    for (size_t row = 0; row < w.ScratchRows.size(); ++row) {
      const FiniListRow& r = w.ScratchRows[row];
      if (r.Index != picked[k] || r.Code < 0 || static_cast<size_t>(r.Code) >= recs.size()) continue;
      const int32_t o = recs[static_cast<size_t>(r.Code)].Opening;
      if (o >= 0 && static_cast<size_t>(o) < f.FixAll.size()) out.push_back({k, row, o});
    }
  return out;
}

std::string FacePlaceText(const CpxRoomLine& face, int32_t index) {
  return "\\_" + MillimetreText((face.X1 + face.X2) / 2) + "\\" + MillimetreText((face.Y1 + face.Y2) / 2) + "\\" +
         std::to_string(index);
}

std::string WallTypeName(const std::string& name) {
  // The last character is never tested, so "W12" gives "W" but "AB3" stays "AB3".
  for (size_t k = 0; k + 1 < name.size(); ++k)
    if (name[k] >= '0' && name[k] <= '9') return name.substr(0, k);
  return name;
}

float WallFaceHeight(PlanModel& m, int32_t room, int32_t wall) {
  const CpxRoom r = FiniRoomView(m.Cur(), room).Room;
  float level = GetObjectLevel(m, wall);
  // A wall level more than 9000 above the room's floor is treated as unknown and replaced by the
  // storey height plus the slab level.
  if (level - r.SlFl > 9000) level = StoreyHeightOf(m.CurFloor) + r.SlabLevel;
  return std::min(r.Ch, level - r.SlFl);
}

namespace {

// One class's lines over the faces `picked` (positions in the floor's wall
// faces); returns the net area.
float MakeWallFormula(PlanModel& m, FiniWork& w, int32_t room, int32_t cls, const std::vector<int32_t>& picked,
                      int32_t firstFace, float openingLimit) {
  const PlanFloor& f = m.Cur();
  const std::vector<CpxRoomLine> all = ReadRoomList<CpxRoomLine>(f, kFiniRoomWallLines);
  auto& out = w.FormulaLines;
  std::string type;
  if (cls == 2) {
    // The type comes from the first picked face's wall, with one leading "*" removed.
    type = WallTypeName(ObjectName(f, static_cast<int32_t>(all[static_cast<size_t>(picked.front())].Offset)));
    if (!type.empty() && type[0] == '*') type.erase(0, 1);
  }
  const std::string base = cls == 0 ? "3011\\[RC外]" : cls == 1 ? "3012\\[RC内]" : "3041\\[*" + type + "]";
  const std::string cut = cls == 0 ? "3011\\[RC外開口]" : cls == 1 ? "3012\\[RC内開口]" : "3041\\[" + type + "開口]";
  const std::string key = cls == 0 ? "+外" : cls == 1 ? "+内" : "+" + type;
  float area = 0;
  std::vector<float> heights;
  for (size_t k = 0; k < picked.size(); ++k) {
    const CpxRoomLine& l = all[static_cast<size_t>(picked[k])];
    const int32_t wall = static_cast<int32_t>(l.Offset);
    // An inner face is already cut where the wall's exterior face covers
    // it: its length stands as it is.
    const float len = FaceLength(l);
    const float h = WallFaceHeight(m, room, wall);
    heights.push_back(h);
    area += len * h;
    // The class heading goes out once, before the first item; items are lettered through
    // ItemLetter from 'a'.
    if (k == 0) out.push_back(base);
    out.push_back("300\\" + key + ItemLetter(static_cast<int32_t>(k), 'a') + "\\" + FormatUp2(len) + "x" +
                  FormatUp2(h) + "\\" + FormatUp2(len * h) + FacePlaceText(l, picked[k] - firstFace));
  }
  float deducted = 0;
  const std::vector<FaceOpening> openings = OpeningsOfFaces(f, w, picked);
  for (const FaceOpening& o : openings) {
    float wd = 0, ht = 0;
    OpeningSize(m, o.Opening, wd, ht);
    // The 9999 fallbacks from OpeningSize are replaced by the face's own length or its height.
    if (wd > 8000) wd = FaceLength(all[static_cast<size_t>(picked[o.Face])]);
    if (ht > 8000) ht = heights[o.Face];
    const float a = wd * ht;
    // An opening up to openingLimit is listed but not deducted; for example, with a limit of 0.5,
    // a 0.6 × 0.8 opening (area 0.48) is only listed.
    if (a > openingLimit) deducted += a;
    if (&o == &openings.front()) out.push_back(cut);
    out.push_back("300\\-" + f.FixAll[static_cast<size_t>(o.Opening)].FixName + "\\-" + FormatUp2(wd) + "x" +
                  FormatUp2(ht) + "\\-" + FormatUp2(a) + "\\_0\\0\\" + std::to_string(o.Row));
  }
  // The headings written above are replaced with summary lines carrying the net area ("↓") and the
  // deduction ("⊿").
  RewriteSummary(out, base, base + "↓\\㎡\\=" + FormatUp2(area - deducted));
  const std::string cutSummary = cls == 0 ? "3011\\[開口]" : cls == 1 ? "3012\\[開口]" : cut;
  RewriteSummary(out, cut, cutSummary + "⊿\\㎡\\=-" + FormatUp2(deducted));
  return area - deducted;
}

}  // namespace

void MakeRoomWallFormulas(PlanModel& m, FiniWork& w, int32_t room, float openingLimit) {
  CollectRoomOpenings(m, w, room, true);
  const PlanFloor& f = m.Cur();
  const CpxRoom r = FiniRoomView(f, room).Room;
  int32_t first = 0, end = 0;
  const std::vector<CpxRoomLine> all = FiniRoomView::WallFaces(f, r, first, end);
  std::vector<bool> taken(static_cast<size_t>(end - first), false);
  // Class 0 takes outer faces and class 1 takes concrete inner faces. Class 2 repeats once per
  // named wall type, with the first unassigned face setting the type. The loop ends at the first
  // class-2 pass that picks nothing, or after 10000 passes.
  for (int32_t c = 0, pass = 0; pass < 10000; ++pass) {
    std::vector<int32_t> picked;
    std::string type;
    for (int32_t k = first; k < end; ++k) {
      const CpxRoomLine& l = all[static_cast<size_t>(k)];
      if (taken[static_cast<size_t>(k - first)]) continue;
      bool take = false;
      if (c == 0) take = l.Back == 0 && l.ByteFlag == 1;
      else if (c == 1) take = l.Back == 0 && l.ByteFlag == 0;
      else if (l.Back == 1) {
        const std::string t = WallTypeName(ObjectName(f, static_cast<int32_t>(l.Offset)));
        if (picked.empty()) type = t;
        take = t == type;
      }
      if (!take) continue;
      taken[static_cast<size_t>(k - first)] = true;
      picked.push_back(k);
    }
    if (!picked.empty()) MakeWallFormula(m, w, room, std::min(c, 2), picked, first, openingLimit);
    if (c >= 2 && picked.empty()) break;
    c = std::min(c + 1, 2);
  }
}

}  // namespace vorb
