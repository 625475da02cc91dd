/*
 * Splices spur-wall outlines back into a room's face edges, working on CfGeoWork's lists in three
 * passes. First, dropped frame edges are deduplicated by Index (the later copy gets Link -1) and
 * copied, paired with their attributes, into WorkTempEdges. Next, each spur that crosses a face
 * edge yields three outline edges in WorkCrossings; the first carries the face index and every
 * edge carries a distance key. Last, each face edge is split at its spurs, nearest first, and each
 * outline triple is used up by setting its Link to -1. WorkFaceEdges and WorkFrameEdgeAttrs are
 * replaced together so they stay index-aligned.
 */
#include "takeoff/location/CfSpurWalls.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

// This kind goes on the end and the second side of a triple, so a search by face index finds only
// the first edge.
constexpr int32_t kNoFace = 9999;

// Circle-hit coordinates of 9000 or more count as absent.
bool Present(float x) { return x < 9000.0f; }

// A default entry stands in when the attribute list is shorter, so edges and attributes stay
// paired.
CfNamedEntryRec AttrAt(const std::vector<CfNamedEntryRec>& attrs, size_t i) {
  return i < attrs.size() ? attrs[i] : CfNamedEntryRec{};
}

}  // namespace

void SpliceSpurWallsIntoFaces(const CfEditor& e, CfGeoWork& w) {
  if (!e.FrameHasRepeats) return;
  auto& dropped = w.WorkDroppedFrameEdges;
  // Each spur line stands once per side: keep its first edge.
  for (size_t i = 0; i < dropped.size(); ++i)
    for (size_t j = i + 1; j < dropped.size(); ++j)
      if (dropped[j].Index() == dropped[i].Index()) {
        // Only the first later duplicate is marked for each i; a third copy is reached when i
        // arrives at the second one.
        dropped[j].SetLink(-1);
        break;
      }
  w.WorkTempEdges.clear();
  w.WorkTempEdgeAttrs.clear();
  for (size_t i = 0; i < dropped.size(); ++i) {
    if (dropped[i].Link() == -1) continue;
    w.WorkTempEdges.push_back(dropped[i]);
    w.WorkTempEdgeAttrs.push_back(AttrAt(w.WorkDroppedEdgeAttrs, i));
  }
  // The outline of each spur: three edges per face edge it meets.
  w.WorkCrossings.clear();
  std::vector<CfNamedEntryRec> outlineAttrs;
  for (size_t q = 0; q < w.WorkFaceEdges.size(); ++q) {
    const CfSegRec& f = w.WorkFaceEdges[q];
    for (size_t s = 0; s < w.WorkTempEdges.size(); ++s) {
      const CfSegRec& spur = w.WorkTempEdges[s];
      // Value is the wall-width code; a spur of zero thickness gets no outline.
      if (spur.Value() == 0) continue;
      GeoPoint p;
      if (!IntersectSegments(GeoOf(f), GeoOf(spur), p, 0)) continue;
      GeoPoint a{spur.X1(), spur.Y1()}, b{spur.X2(), spur.Y2()};
      // After the swap, a is the spur end nearer the crossing and b is the far end.
      if (Dist(a.x, a.y, p.x, p.y) > Dist(b.x, b.y, p.x, p.y)) std::swap(a, b);
      // The radius is half the thickness: a Value of 200 gives r = 0.1.
      const float r = static_cast<float>(std::abs(static_cast<double>(spur.Value())) / 2000.0);
      OffsetSegment(w, a.x, a.y, b.x, b.y, b.x, b.y);
      // The two hits around the far end b are the tips t1 and t2; unless both exist, the spur is
      // skipped.
      IntersectLineCircle(w, b.x, b.y, r);
      if (!Present(w.CircleHits.x1) || !Present(w.CircleHits.x2)) continue;
      GeoPoint t1{w.CircleHits.x1, w.CircleHits.y1}, t2{w.CircleHits.x2, w.CircleHits.y2};
      OffsetSegment(w, a.x, a.y, b.x, b.y, a.x, a.y);
      IntersectLineCircle(w, a.x, a.y, r);
      GeoPoint b1 = a, b2 = b;
      // At the near end the hits are optional; without them, b1 and b2 stay at the spur's ends.
      if (Present(w.CircleHits.x1) && Present(w.CircleHits.x2)) {
        b1 = {w.CircleHits.x1, w.CircleHits.y1};
        b2 = {w.CircleHits.x2, w.CircleHits.y2};
      }
      // b1 becomes the base nearer the face edge's start.
      if (Dist(f.X1(), f.Y1(), b1.x, b1.y) > Dist(f.X1(), f.Y1(), b2.x, b2.y)) std::swap(b1, b2);
      GeoPoint x;
      // If the two sides would cross, the tips are swapped so the outline does not twist.
      if (IntersectSegments({b1.x, b1.y, t1.x, t1.y}, {b2.x, b2.y, t2.x, t2.y}, x, 0)) std::swap(t1, t2);
      // The sides start exactly on the face.
      if (IntersectSegments(ExtendedSegment(b1.x, b1.y, t1.x, t1.y, 1.0f), GeoOf(f), x, 0)) b1 = x;
      if (IntersectSegments(ExtendedSegment(b2.x, b2.y, t2.x, t2.y, 1.0f), GeoOf(f), x, 0)) b2 = x;
      // The key is the base's distance from the face start in hundredths, rounded: a distance of
      // 1.234 gives 123.
      const int32_t key = static_cast<int32_t>(std::lround(Dist(f.X1(), f.Y1(), b1.x, b1.y) * 100.0));
      const GeoSeg edges[3] = {{b1.x, b1.y, t1.x, t1.y}, {t1.x, t1.y, t2.x, t2.y}, {t2.x, t2.y, b2.x, b2.y}};
      for (int k = 0; k < 3; ++k) {
        CfSegRec c = SegOf(edges[k].x1, edges[k].y1, edges[k].x2, edges[k].y2);
        // Only the first edge carries the face index q; the search below finds a triple by that
        // edge and takes the next two entries with it.
        c.SetKind(k == 0 ? static_cast<int32_t>(q) : kNoFace);
        c.SetValue(key);
        w.WorkCrossings.push_back(c);
        outlineAttrs.push_back(w.WorkTempEdgeAttrs[s]);
      }
    }
  }
  // Each face edge cut at its spurs, nearest its start first.
  std::vector<CfSegRec> faces;
  std::vector<CfNamedEntryRec> attrs;
  auto& outline = w.WorkCrossings;
  for (size_t q = 0; q < w.WorkFaceEdges.size(); ++q) {
    const CfSegRec& f = w.WorkFaceEdges[q];
    const CfNamedEntryRec fa = AttrAt(w.WorkFrameEdgeAttrs, q);
    faces.push_back(f);
    attrs.push_back(fa);
    // guard bounds the loop; each pass uses up one triple, so the loop normally ends when none is
    // left for q.
    for (int guard = 0; guard < 10000; ++guard) {
      size_t m = outline.size();
      float best = 9999.0f;
      // Requiring c + 2 < size keeps a whole triple after c.
      for (size_t c = 0; c + 2 < outline.size(); ++c)
        if (outline[c].Link() != -1 && outline[c].Kind() == static_cast<int32_t>(q) &&
            static_cast<float>(outline[c].Value()) / 100.0f < best) {
          best = static_cast<float>(outline[c].Value()) / 100.0f;
          m = c;
        }
      if (m == outline.size()) break;
      for (size_t k = 0; k < 3; ++k) {
        CfSegRec& c = outline[m + k];
        // The current face piece is cut short at the first side's base.
        if (k == 0) faces.back().Set(faces.back().X1(), faces.back().Y1(), c.X1(), c.Y1());
        CfSegRec piece = c;
        piece.SetValue(0);
        piece.SetIndex(0);
        // Flag is 1 on the two sides and 0 on the spur end.
        piece.SetFlag(k == 1 ? 0 : 1);
        faces.push_back(piece);
        attrs.push_back(outlineAttrs[m + k]);
        // After the third edge, the rest of the face runs from the last base to f's end; the next
        // spur further along then cuts this rest through faces.back().
        if (k == 2) {
          CfSegRec rest = f;
          rest.Set(c.X2(), c.Y2(), f.X2(), f.Y2());
          faces.push_back(rest);
          attrs.push_back(fa);
        }
        c.SetLink(-1);
      }
    }
  }
  w.WorkFaceEdges = std::move(faces);
  w.WorkFrameEdgeAttrs = std::move(attrs);
}

}  // namespace vorb
