/*
 * Builds and edits the outer-face sections of the room being edited, kept as fixed-size records in
 * the floor's OutFacedSecWork. AutoCreateButton reads the four fold distances and swaps the
 * candidate lines in as room lines around a backup. FaceRun then adds sections in a fixed order:
 * walls and columns, beams, ceilings, floors. Each stage works from regions of the room outline,
 * cut by the exterior-flagged lines shifted by that stage's distance, and all stages share one
 * RegionWork. Ceilings need the beam sections made just before them, because the beam groups cut
 * the ceiling bands. Once a run has set st.OuterFaceWork to 1, a release toggles single sections
 * or groups instead of the candidate lines' exterior flags.
 */
#include "plan/rooms/PlanRoomFaces.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "plan/network/PlanLinks.h"
#include "plan/rooms/PlanRoomOffsets.h"
#include "common/Numerics.h"
#include "plan/rooms/PlanRoomWalls.h"

namespace vorb {

namespace {

// Upper bound on passes and walk steps, so that a loop whose end condition never holds still
// stops.
constexpr int32_t kBound = 10000;
// Used both as a room line's Kind and as a section's Kind; ToggleOuterFaceAtHover negates a
// section's Kind to switch it off.
enum FaceKind : int32_t { kFacePlain = 0, kFaceColumn = 1, kFaceBeam = 2, kFaceCeiling = 4, kFaceWall = 5, kFaceFloor = 6 };
// Positions of the stages' distances in the fold array, in the order ReadFoldDistances reads
// c.Fold.
enum FoldPart : size_t { kFoldWalls = 0, kFoldBeams = 1, kFoldCeilings = 2, kFoldFloors = 3 };

// Compares each coordinate on its own, so the tolerance is a square around the point: with tol
// 0.01, (1, 1) and (1.009, 0.991) count as near.
bool Near(float ax, float ay, float bx, float by, float tol) {
  return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

bool Crosses(const GeoSeg& a, const GeoSeg& b) {
  GeoPoint p;
  IntersectMode = kIntersectNormal;
  return IntersectSegments(a, b, p);
}

// One run of the automatic creation: the work lists, the sections made so
// far and the group counter.
struct FaceRun {
  PlanModel& M;
  RoomWork& Work;
  const OuterFaceChoices& C;
  // Region work shared by all stages; each stage overwrites its lists, so the stages must run one
  // after another and must not interleave.
  RegionWork W;
  std::vector<CpxOuterFaceSec> Secs;
  // Counts regions as AddFromRegions walks them, so every region's sections share one group
  // number.
  int32_t Group = kFirstFaceGroup;

  // The room lines' exterior flags become their marks, the marked lines
  // move by d, and the resulting outline is the cut chain.
  void CutByFoldOutline(float d) {
    // Only an OuterFace of 0 or 1 is copied into Flag; lines with any other value keep the flag
    // they had.
    for (CpxRoomLine& l : Work.Lines)
      if (l.OuterFace == 0 || l.OuterFace == 1) l.Flag = l.OuterFace;
    W.CutSegments.clear();
    for (const CpxOutlineSeg& s : ShiftMarkedRoomLines(Work.Lines, d)) {
      RegionSeg r;
      r.X1 = s.X1, r.Y1 = s.Y1, r.X2 = s.X2, r.Y2 = s.Y2;
      W.CutSegments.push_back(r);
    }
  }

  // The room as drawn: element numbers, positions and kinds carried.
  void LoadPerimeterFromBackup() {
    W.PerimeterSegments.clear();
    for (size_t i = 0; i < Work.LinesBackup.size(); ++i) {
      const CpxRoomLine& l = Work.LinesBackup[i];
      RegionSeg s;
      s.Element = l.Back;
      s.Index = static_cast<int32_t>(i);
      s.Flag = l.Kind;
      s.X1 = l.X1, s.Y1 = l.Y1, s.X2 = l.X2, s.Y2 = l.Y2;
      W.PerimeterSegments.push_back(s);
    }
  }

  bool ProbeMeetsOuterFaces(const GeoSeg& probe) const {
    for (const CpxRoomLine& o : M.Cur().OuterFaceLines)
      if (Crosses(probe, {o.X1, o.Y1, o.X2, o.Y2})) return true;
    return false;
  }

  // The probe across the point c at right angles to a → b, r either side.
  GeoSeg ProbeAcross(GeoPoint a, GeoPoint b, GeoPoint c, float r) const {
    // Both helpers work through shared globals (the work line and CircleHits), so the hits must be
    // read straight after these two calls, before any other geometry call.
    MakePerpendicularLine(a.x, a.y, b.x, b.y, c.x, c.y);
    IntersectCircleWorkLine(c.x, c.y, r);
    return {CircleHits.x1, CircleHits.y1, CircleHits.x2, CircleHits.y2};
  }

  // True when the section lies away from the building's exterior faces
  // (a fold-back section). code < 0 the wall edge e, below 9000 a beam
  // member of the plan, else an individual beam.
  bool IsAwayFromOuterFaces(int32_t code, const RegionSeg& e) {
    if (code < 0) {
      // A wall edge with no line in the backup counts as away from the exterior faces.
      if (e.Index < 0 || static_cast<size_t>(e.Index) >= Work.LinesBackup.size()) return true;
      const CpxRoomLine& l = Work.LinesBackup[static_cast<size_t>(e.Index)];
      const GeoPoint mid{(l.X1 + l.X2) / 2, (l.Y1 + l.Y2) / 2};
      return !ProbeMeetsOuterFaces(ProbeAcross({l.X1, l.Y1}, {l.X2, l.Y2}, mid, 0.3f));
    }
    if (code < 9000) {
      if (static_cast<size_t>(code) >= M.Cur().PlanObjects.size()) return true;
      // The probe is centred on the middle of the box around the regions' segment starts and runs
      // 0.5 either side, across the member's direction.
      GetMemberEndPoints(M, code);
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const RegionSeg& s : W.CrossSegments) {
        x0 = std::min(x0, s.X1), y0 = std::min(y0, s.Y1);
        x1 = std::max(x1, s.X1), y1 = std::max(y1, s.Y1);
      }
      const GeoPoint c{(x0 + x1) / 2, (y0 + y1) / 2};
      return !ProbeMeetsOuterFaces(ProbeAcross(M.Edit.MemberEndA, M.Edit.MemberEndB, c, 0.5f));
    }
    // An individual beam counts as away when the lengthened first perimeter segment crosses the
    // cut chain; with no perimeter it never does.
    if (W.PerimeterSegments.empty()) return false;
    const RegionSeg& f = W.PerimeterSegments.front();
    ExtendSegment(f.X1, f.Y1, f.X2, f.Y2, 10.0f);
    const GeoSeg probe = CpxWorkLine;
    for (const RegionSeg& s : W.CutSegments)
      if (Crosses(probe, {s.X1, s.Y1, s.X2, s.Y2})) return true;
    return false;
  }

  bool IsRcWall(const RegionSeg& e) const {
    // In a batch run any element out of range, or any name without '*', counts as an RC wall.
    if (C.Batch) {
      const auto& objs = M.Cur().PlanObjects;
      return e.Element < 0 || static_cast<size_t>(e.Element) >= objs.size() ||
             objs[static_cast<size_t>(e.Element)].Name.find('*') == std::string::npos;
    }
    // Outside a batch run the edge's backup line must exist and have After equal to 0.
    return e.Index >= 0 && static_cast<size_t>(e.Index) < Work.LinesBackup.size() &&
           Work.LinesBackup[static_cast<size_t>(e.Index)].After == 0;
  }

  // One section per edge of every region; type -1 walls and columns (the
  // edge's own kind), 2 beams of code beamCode, 4 ceilings, 6 floors.
  void AddFromRegions(int32_t type, int32_t beamCode = 9999) {
    for (const CpxListRow& row : W.RegionRows) {
      for (int32_t k = RowFirst(row); k < RowEnd(row); ++k) {
        // An index past CrossSegments ends the row rather than being skipped.
        if (k < 0 || static_cast<size_t>(k) >= W.CrossSegments.size()) break;
        const RegionSeg e = W.CrossSegments[static_cast<size_t>(k)];
        bool shown = false;
        if (type == -1)
          shown = (C.WallFaces && e.Flag == kFaceWall && IsRcWall(e)) || (C.ColumnFaces && e.Flag == kFaceColumn);
        else if (type == kFaceBeam)
          shown = true;
        else
          shown = type == kFaceCeiling ? C.FoldCeilings : C.FoldFloors;
        // Reference stays 9999 unless the edge is a wall edge or a beam; ceilings and floors are
        // always fold-back.
        int32_t reference = 9999, fold = 0;
        if (type == kFaceCeiling || type == kFaceFloor) {
          fold = 1;
        } else if (shown) {
          if (e.Flag == kFaceWall) {
            fold = IsAwayFromOuterFaces(-1, e) ? 1 : 0;
            // A wall face away from the exterior is kept only when fold-back walls are chosen.
            if (fold == 1 && !C.FoldWalls) shown = false;
            reference = e.Element;
          }
          if (type == kFaceBeam) {
            const int32_t code = C.Batch ? beamCode : 9999;
            fold = IsAwayFromOuterFaces(code, e) ? 1 : 0;
            // A beam on the exterior needs BeamFaces and one away from it needs FoldBeams; either
            // way the section is still stored, only hidden.
            if ((fold == 0 && !C.BeamFaces) || (fold == 1 && !C.FoldBeams)) shown = false;
            reference = code;
          }
        }
        CpxOuterFaceSec s;
        s.Fold = fold;
        s.Kind = type == -1 ? e.Flag : type;
        s.Reference = reference;
        s.Group = Group;
        s.Shown = shown ? 1 : 0;
        s.X1 = e.X1, s.Y1 = e.Y1, s.X2 = e.X2, s.Y2 = e.Y2;
        Secs.push_back(s);
      }
      // Each region row gets the next group number.
      ++Group;
    }
  }

  void WallsAndColumns(float d) {
    CutByFoldOutline(d);
    LoadPerimeterFromBackup();
    SplitOutlineByLines(W);
    CollectOutsidePieces(W);
    // Wall groups restart at kFirstFaceGroup; the later stages go on counting from where the walls
    // stopped.
    Group = kFirstFaceGroup;
    AddFromRegions(-1);
  }

  // The next beam code: individual beams count up from 2500, picked beams
  // follow the highlighted rows; 9999 when none is left.
  int32_t NextBeamCode(OuterFaceChoices& c, int32_t a) {
    // Outside a batch run the codes are kFirstBeamChain, then one more each time. In a batch run
    // the first highlighted row not yet used is taken and marked -1.
    if (!c.Batch) return a < 0 ? kFirstBeamChain : a + 1;
    for (CpxListRow& r : c.HighlightRows)
      if (r.Index != -1) {
        r.Index = -1;
        return r.Code;
      }
    return 9999;
  }

  void Beams(OuterFaceChoices& c, float d) {
    CutByFoldOutline(d);
    int32_t a = NextBeamCode(c, -1);
    // The loop also ends at the first code that has no points. With chains 2500 and 2501, code
    // 2502 gathers nothing and stops it, and so does a picked code without points.
    for (int32_t rep = 0; rep < kBound && a < 9000; ++rep) {
      W.PerimeterSegments.clear();
      for (CpxRoomMember& p : Work.Beams) {
        // State -1 marks points already gathered, so a point is taken at most once in a run.
        if (p.State == -1 || p.Chain != a) continue;
        p.State = -1;
        RegionSeg r;
        r.Code = a;
        r.X1 = p.X, r.Y1 = p.Y;
        W.PerimeterSegments.push_back(r);
      }
      if (W.PerimeterSegments.empty()) break;
      Chain(W.PerimeterSegments);
      SplitOutlineByLines(W);
      BuildRegionsFromPieces(W);
      AddFromRegions(kFaceBeam, a);
      a = NextBeamCode(c, a);
    }
    // Point states and row indices are reset so that the next run starts fresh.
    for (CpxRoomMember& p : Work.Beams) p.State = 0;
    for (CpxListRow& r : c.HighlightRows) r.Index = 0;
  }

  // The beam sections grouped by their group number: rows into groups,
  // segments into edges.
  void BeamFaceGroups(std::vector<CpxListRow>& groups, std::vector<RegionSeg>& edges) {
    groups.clear();
    edges.clear();
    // One pass already collects every group, because the scan goes on after each group; the second
    // pass finds nothing and ends. Taken sections keep State -1 in Secs.
    for (int32_t pass = 0; pass < kBound; ++pass) {
      bool found = false;
      for (size_t i = 0; i < Secs.size(); ++i) {
        if (Secs[i].State == -1 || Secs[i].Kind != kFaceBeam) continue;
        found = true;
        // The row records where this group's edges begin and end in edges.
        CpxListRow row{static_cast<int32_t>(edges.size()), 0};
        const int32_t group = Secs[i].Group;
        for (size_t j = i; j < Secs.size(); ++j) {
          CpxOuterFaceSec& s = Secs[j];
          if (s.Kind != kFaceBeam || s.Group != group) continue;
          s.State = -1;
          RegionSeg e;
          e.X1 = s.X1, e.Y1 = s.Y1, e.X2 = s.X2, e.Y2 = s.Y2;
          edges.push_back(e);
        }
        row.Index = static_cast<int32_t>(edges.size());
        groups.push_back(row);
      }
      if (!found) break;
    }
  }

  // The band's pieces cut by every beam group; pieces lying on a beam
  // edge and beam edges lying on each other leave the walk.
  void CutBandByBeams(const std::vector<CpxListRow>& groups, std::vector<RegionSeg>& edges) {
    for (const CpxListRow& g : groups) {
      // Each group cuts the band's current pieces again, so later groups cut the pieces left by
      // earlier ones.
      W.PerimeterSegments = W.WallSegments;
      for (RegionSeg& s : W.PerimeterSegments) s.Mark = 0;
      W.CutSegments.assign(edges.begin() + RowFirst(g), edges.begin() + RowEnd(g));
      SplitOutlineByLines(W);
      Chain(W.WallSegments);
    }
    // A piece lying on a beam edge in the same direction belongs to the beam, so both leave the
    // walk.
    for (RegionSeg& p : W.WallSegments) {
      p.Mark = 0;
      for (RegionSeg& e : edges)
        if (Near(p.X1, p.Y1, e.X1, e.Y1, 0.01f) && Near(p.X2, p.Y2, e.X2, e.Y2, 0.01f)) {
          p.Mark = e.Mark = -1;
          break;
        }
    }
    // Edges of two groups lying on each other in opposite directions form the shared side of two
    // touching beams, so both leave the walk.
    for (size_t g = 0; g < groups.size(); ++g)
      for (size_t h = g + 1; h < groups.size(); ++h)
        for (int32_t i = RowFirst(groups[g]); i < RowEnd(groups[g]); ++i)
          for (int32_t j = RowFirst(groups[h]); j < RowEnd(groups[h]); ++j) {
            RegionSeg& a = edges[static_cast<size_t>(i)];
            RegionSeg& b = edges[static_cast<size_t>(j)];
            if (Near(a.X1, a.Y1, b.X2, b.Y2, 0.01f) && Near(a.X2, a.Y2, b.X1, b.Y1, 0.01f)) a.Mark = b.Mark = -1;
          }
  }

  // The ceiling regions of one band: its pieces forwards, beam edges
  // backwards.
  void WalkCeilingRegions(std::vector<RegionSeg>& edges) {
    std::vector<RegionSeg>& ws = W.WallSegments;
    for (int32_t rep = 0; rep < kBound; ++rep) {
      // Each repetition starts a new region at the first piece still unused; the walk ends when
      // every piece is used.
      auto first = std::find_if(ws.begin(), ws.end(), [](const RegionSeg& s) { return s.Mark != -1; });
      if (first == ws.end()) return;
      first->Mark = -1;
      const float sx = first->X1, sy = first->Y1;
      float cx = first->X2, cy = first->Y2;
      CpxListRow row{static_cast<int32_t>(W.CrossSegments.size()), 0};
      RegionSeg edge = *first;
      edge.Flag = kFaceCeiling;
      W.CrossSegments.push_back(edge);
      for (int32_t step = 0; step < kBound; ++step) {
        auto piece = std::find_if(ws.begin(), ws.end(), [&](const RegionSeg& s) {
          return s.Mark != -1 && Near(s.X1, s.Y1, cx, cy, 0.001f);
        });
        // A forward piece is preferred; a beam edge is taken only when no piece starts at the
        // current point.
        if (piece != ws.end()) {
          piece->Mark = -1;
          edge = *piece;
          cx = piece->X2, cy = piece->Y2;
        } else {
          // A beam edge is followed from its end to its start and stored as a reversed copy.
          auto back = std::find_if(edges.begin(), edges.end(), [&](const RegionSeg& s) {
            return s.Mark != -1 && Near(s.X2, s.Y2, cx, cy, 0.001f);
          });
          if (back != edges.end()) {
            back->Mark = -1;
            edge = *back;
            std::swap(edge.X1, edge.X2);
            std::swap(edge.Y1, edge.Y2);
            cx = back->X1, cy = back->Y1;
          }
        }
        edge.Mark = 0;
        edge.Flag = kFaceCeiling;
        W.CrossSegments.push_back(edge);
        // The region closes on returning within 0.001 of its start. A walk that never comes back
        // adds its edges to CrossSegments but records no row for them.
        if (Near(cx, cy, sx, sy, 0.001f)) {
          row.Index = static_cast<int32_t>(W.CrossSegments.size());
          W.RegionRows.push_back(row);
          break;
        }
      }
    }
  }

  void Ceilings(float d) {
    std::vector<CpxListRow> groups;
    std::vector<RegionSeg> edges;
    // The beam groups must be read before W is reused, from the sections that Beams has just
    // added.
    BeamFaceGroups(groups, edges);
    CutByFoldOutline(d);
    LoadPerimeterFromBackup();
    SplitOutlineByLines(W);
    BuildBandRegions(W);
    // Copies are kept because the cut and walk steps below overwrite W's lists.
    const std::vector<CpxListRow> bands = W.AutoRoomRows;
    const std::vector<RegionSeg> bandEdges = W.InputSegments;
    W.RegionRows.clear();
    W.CrossSegments.clear();
    for (const CpxListRow& b : bands) {
      W.WallSegments.assign(bandEdges.begin() + RowFirst(b), bandEdges.begin() + RowEnd(b));
      for (RegionSeg& s : W.WallSegments) s.Mark = 0;
      CutBandByBeams(groups, edges);
      WalkCeilingRegions(edges);
    }
    AddFromRegions(kFaceCeiling);
  }

  void Floors(float d) {
    CutByFoldOutline(d);
    LoadPerimeterFromBackup();
    SplitOutlineByLines(W);
    BuildBandRegions(W);
    // Floors take each band region as it stands, with no beam cuts.
    W.RegionRows = W.AutoRoomRows;
    W.CrossSegments = W.InputSegments;
    for (RegionSeg& e : W.CrossSegments) {
      e.Mark = 0;
      e.Flag = kFaceFloor;
    }
    AddFromRegions(kFaceFloor);
  }
};

}  // namespace

std::vector<CpxOuterFaceSec> ReadOuterFaceSecs(const PlanFloor& fl) {
  const WholeRecords& w = fl.OutFacedSecWork;
  // Trailing bytes shorter than one record are ignored.
  std::vector<CpxOuterFaceSec> out(w.Bytes.size() / CpxOuterFaceSec::kSize);
  for (size_t k = 0; k < out.size(); ++k)
    DecodeRecord(std::span<const uint8_t>(w.Bytes.data() + k * CpxOuterFaceSec::kSize, CpxOuterFaceSec::kSize), out[k]);
  return out;
}

void WriteOuterFaceSecs(PlanFloor& fl, const std::vector<CpxOuterFaceSec>& secs) {
  WholeRecords& w = fl.OutFacedSecWork;
  w.Size = CpxOuterFaceSec::kSize;
  // The buffer is zero-filled first, and then each record is encoded at k times kSize.
  w.Bytes.assign(secs.size() * CpxOuterFaceSec::kSize, 0);
  for (size_t k = 0; k < secs.size(); ++k)
    EncodeRecord(secs[k], std::span<uint8_t>(w.Bytes.data() + k * CpxOuterFaceSec::kSize, CpxOuterFaceSec::kSize));
}

bool ReadFoldDistances(OuterFaceChoices& c, std::array<float, 4>& out) {
  // RefusedFold stays -1 when all four values are read, else it holds the index of the first
  // refused text.
  c.RefusedFold = -1;
  for (size_t k = 0; k < 4; ++k) {
    const std::string& t = c.Fold[k];
    const char* s = t.c_str();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s, &end);
    // "0.5" gives 0.5; "0.5m" is refused because end stops at 'm'; "" and "1e999" (ERANGE) are
    // refused too.
    if (t.empty() || end == s || *end != 0 || errno == ERANGE || !std::isfinite(v)) {
      ShowError(NotRealMessage(t));
      c.RefusedFold = static_cast<int32_t>(k);
      return false;
    }
    out[k] = static_cast<float>(v);
  }
  return true;
}

void AutoCreateOuterFaceSecs(PlanModel& m, RoomModeState&, OuterFaceChoices& c, const std::array<float, 4>& fold) {
  PlanFloor& fl = m.Cur();
  // Secs starts from the stored sections, which AutoCreateButton has just cleared.
  FaceRun run{m, fl.RoomEdit, c, {}, ReadOuterFaceSecs(fl)};
  run.WallsAndColumns(fold[kFoldWalls]);
  run.Beams(c, fold[kFoldBeams]);
  run.Ceilings(fold[kFoldCeilings]);
  run.Floors(fold[kFoldFloors]);
  WriteOuterFaceSecs(fl, run.Secs);
}

bool AutoCreateButton(PlanModel& m, RoomModeState& st, OuterFaceChoices& c) {
  // Creation runs only while no run has been made (OuterFaceWork 0).
  if (st.OuterFaceWork != 0) return false;
  // A distance that is not a number stops the run before anything moves.
  std::array<float, 4> fold{};
  if (!ReadFoldDistances(c, fold)) return false;
  PlanFloor& fl = m.Cur();
  RoomWork& work = fl.RoomEdit;
  // The room lines are replaced by the candidate lines only for the run; the backup is restored at
  // the end, so the room lines come out unchanged.
  SaveRoomLinesBackup(work);
  fl.OutlineSegments.Bytes.clear();
  fl.OutFacedSecWork.Bytes.clear();
  fl.OutFacedSecGSWork.Bytes.clear();
  st.ScratchLines = st.CandidateLines;
  work.Lines = st.ScratchLines;
  AutoCreateOuterFaceSecs(m, st, c, fold);
  // The candidate lines' exterior flags are cleared once the run has used them.
  for (CpxRoomLine& l : st.CandidateLines) l.OuterFace = 0;
  st.OuterFaceWork = 1;
  RestoreRoomLinesBackup(work);
  return true;
}

namespace {

// The sections of a beam's outline group: switched off, or, when none is
// on, its closed outline added as a new group.
void ToggleBeamGroup(const RoomWork& work, int32_t chain, std::vector<CpxOuterFaceSec>& secs) {
  // Sections of this chain that are on are switched off by negating their Kind.
  bool changed = false;
  for (CpxOuterFaceSec& s : secs)
    if (s.Kind >= 0 && s.Reference == chain) {
      s.Kind = -s.Kind;
      changed = true;
    }
  if (changed) return;
  int32_t group = -9999;
  // The new group is one above the largest group present, or -9998 when there are no sections.
  for (const CpxOuterFaceSec& s : secs) group = std::max(group, s.Group);
  ++group;
  const std::vector<CpxRoomMember>& pts = work.Beams;
  const size_t added = secs.size();
  size_t first = pts.size();
  // Only the first consecutive run of points with this chain is taken; the scan stops at the next
  // point of another chain.
  for (size_t i = 0; i < pts.size(); ++i) {
    if (pts[i].Chain != chain) {
      if (first < pts.size()) break;
      continue;
    }
    if (first == pts.size()) first = i;
    CpxOuterFaceSec s;
    s.Kind = kFaceBeam;
    s.Reference = chain;
    s.Group = group;
    s.Shown = 1;
    s.X1 = pts[i].X, s.Y1 = pts[i].Y;
    // 9999 stands only until the closing step below. For points A, B, C the sections are A-B, B-C
    // and C-A.
    s.X2 = i + 1 < pts.size() ? pts[i + 1].X : 9999.0f;
    s.Y2 = i + 1 < pts.size() ? pts[i + 1].Y : 9999.0f;
    secs.push_back(s);
  }
  if (secs.size() > added) {
    secs.back().X2 = pts[first].X;
    secs.back().Y2 = pts[first].Y;
  }
}

}  // namespace

bool ToggleOuterFaceAtHover(PlanModel& m, RoomModeState& st) {
  PlanFloor& fl = m.Cur();
  const std::vector<CpxRoomLine>& lines = fl.RoomEdit.Lines;
  std::vector<CpxOuterFaceSec> secs = ReadOuterFaceSecs(fl);
  // On a room line the line's sections are switched off; when none is on, a section with the
  // line's Kind is added in group kFirstFaceGroup.
  if (st.HoverHit != 0 && st.HoverOwner >= 0 && static_cast<size_t>(st.HoverOwner) < lines.size()) {
    bool changed = false;
    for (CpxOuterFaceSec& s : secs)
      if (s.Kind >= 0 && s.Reference == st.HoverOwner) {
        s.Kind = -s.Kind;
        changed = true;
      }
    if (!changed) {
      const CpxRoomLine& l = lines[static_cast<size_t>(st.HoverOwner)];
      CpxOuterFaceSec s;
      s.Kind = l.Kind;
      s.Reference = st.HoverOwner;
      s.Group = kFirstFaceGroup;
      s.Shown = 1;
      s.X1 = l.X1, s.Y1 = l.Y1, s.X2 = l.X2, s.Y2 = l.Y2;
      secs.push_back(s);
    }
    WriteOuterFaceSecs(fl, secs);
  } else if (st.HoverAux >= 0 && static_cast<size_t>(st.HoverAux) < st.WallChains.size()) {
    const WallChainRec& row = st.WallChains[static_cast<size_t>(st.HoverAux)];
    // A ceiling row flips the sign of every section referencing the chain, so repeated releases
    // switch it off and on again.
    if (row.Kind == kFaceBeam) ToggleBeamGroup(fl.RoomEdit, row.Chain, secs);
    if (row.Kind == kFaceCeiling)
      for (CpxOuterFaceSec& s : secs)
        if (s.Reference == row.Chain) s.Kind = -s.Kind;
    WriteOuterFaceSecs(fl, secs);
  }
  // Hover state is cleared, so the next release needs a new hover.
  st.HoverHit = 0;
  st.HoverAux = kPlanNone;
  return true;
}

void ClearOuterFacePicks(RoomModeState& st) {
  st.HoverHit = st.CentreMarkShown = st.CandidateMarkShown = 0;
  st.HoverOwner = st.HoverAux = st.HoverIndex2 = kPlanNone;
}

void ResetRoomOuterFaces(PlanModel& m, RoomModeState& st) {
  PlanFloor& fl = m.Cur();
  st.ScratchLines.clear();
  fl.OutFacedSecWork.Bytes.clear();
  fl.OutFacedSecGSWork.Bytes.clear();
  for (CpxRoomLine& l : fl.RoomEdit.Lines) l.OuterFace = 0;
  for (CpxRoomLine& l : st.CandidateLines) l.OuterFace = 0;
  ClearOuterFacePicks(st);
}

bool RecollectOuterFaceCandidates(PlanModel& m, RoomModeState& st) {
  // Candidates are collected again only in finishing sub-mode 9.
  if (m.PlanFiniSubMode != 9) return false;
  CollectAutoRoomLines(m, st);
  ClearOuterFacePicks(st);
  return true;
}

bool OuterFaceRelease(PlanModel& m, RoomModeState& st) {
  if (st.OuterFaceWork == 1) return ToggleOuterFaceAtHover(m, st);
  // In any other work state a release changes nothing.
  if (st.OuterFaceWork != 0) return true;
  // The candidate line's exterior flag turns 0 into 1 and any other value into 0.
  if (st.HoverIndex2 >= 0 && st.HoverIndex2 < 9000 && static_cast<size_t>(st.HoverIndex2) < st.CandidateLines.size()) {
    uint8_t& flag = st.CandidateLines[static_cast<size_t>(st.HoverIndex2)].OuterFace;
    flag = flag == 0 ? 1 : 0;
  }
  return true;
}

}  // namespace vorb
