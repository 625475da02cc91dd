// Wall-face alignment on the core lines: the picked walls of one direction
// shown as outlines of their thickness, a face of one of them taken as the
// reference, and the others moved sideways so that their near face lies on
// the reference face's line; the ends of the lines that meet them and the
// nearest opening follow. Walls can also be moved flush with the side of
// the column they meet.
//
// Outlines are kept in the current beam lists: per wall one index record
// (its segments' run, thickness in metres, the core-line index as text, the
// name, a mark "*" when the pointer's probe crossed it) and its segments
// (kind 0 a face, 9999 an end cap; link 1 the reference face under the
// pointer, −1 the far face of another wall; index the core-line index).
#pragma once

#include <string>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb {

inline constexpr const char* kAlignClickMessage = "選択されている全壁面を揃える基準壁線の近くでクリックしてください。";

// The wall thickness in mm between the first and the second "/" of a core
// line's name; 0 without a second "/" or without a number there.
int32_t WallThicknessMm(const std::string& name);
// The corners of the body of a wall of thickness t (mm) round its line:
// the two points at t / 2 on the perpendicular through its start (p1, p2)
// and through its end (q1, q2), the end pair swapped when p1–q2 crosses
// p2–q1, so that p1 p2 q1 q2 run round the body (caps p1–p2 and q1–q2).
void WallBodyCorners(CfGeoWork& w, const GeoSeg& l, int32_t t, GeoPoint& p1, GeoPoint& p2, GeoPoint& q1, GeoPoint& q2);

struct WallAlignState {
  std::vector<CfBeamIndexRec> Outlines;
  std::vector<CfSegRec> Segs;
  // One move per outline: kind 1 for the reference wall, the move (dx, dy)
  // as the start point, value the core-line index, index the face measured.
  std::vector<CfSegRec> Moves;
};

// Keeps only the largest group of picked lines of one direction (within 2
// degrees, either way round; the first group on a tie) picked, and shows
// their outlines.
void GroupCoreLinesByDirection(std::vector<CfCoreLineRec>& lines, CfGeoWork& w, WallAlignState& s);
void BuildPickedWallOutlines(const std::vector<CfCoreLineRec>& lines, CfGeoWork& w, WallAlignState& s);

// The face nearest the pointer (x, y in metres) along an upright and then a
// level probe becomes the highlighted reference; its line's name, or empty.
std::string TrackWallAlignReference(const std::vector<CfCoreLineRec>& lines, WallAlignState& s, float x, float y);

// Fixes the highlighted face as the reference and measures the move of
// every other outline from its face on the pointer's side. Without a
// highlighted face the request to click near a wall is shown and false
// returned.
bool PickWallAlignReference(CfGeoWork& w, WallAlignState& s, float x, float y);

// Moves the walls, the line ends that meet them and their openings, clears
// the picks, rebuilds the network and empties the outlines.
void ConfirmWallAlignment(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, std::vector<CfSegRec>& openingSegs,
                          WallAlignState& s);

// The opening nearest the line (measured from its middle along its
// perpendicular) moves onto it when it lies within 0.1.
void ReattachOpeningToCoreLine(CfGeoWork& w, const std::vector<CfCoreLineRec>& lines, size_t index,
                               std::vector<CfSegRec>& openingSegs);

// Each picked wall moves so that its face is flush with the side of the
// shortest column line ("柱") meeting one of its ends.
void FitFittingsToWallThickness(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, std::vector<CfSegRec>& openingSegs);

}  // namespace vorb
