// Beams of the core-line set. In the beam mode the current underlay's
// beams are worked on in the working lists (CfCurBeamIndex with
// CfCurBeamSegs) together with the lines a beam can run along and end at:
//   "S"  a grid line (one segment: kind −1, index −1)
//   "C"  a column outline (its merged edges: kind 1, index = column number)
//   "W"  a wall centre line (one segment: kind −1, value = its position in
//        the core lines, index = its line number), "W*" for a "Dmy" wall
//   "W"  a wall body (end caps kind 9999, faces kind 0, value = running wall
//        number, index = line number; weight = thickness in metres; a wall
//        without thickness is the line itself)
//   "B"  a placed beam (four edges: index 9999 on the two support edges),
//        "B*" one marked for deletion (weight 1.0).
// In the working segments the link field marks the wall under the pointer
// (1) and the flag byte the segment the preview snaps to. Leaving the beam
// mode commits the placed beams to the underlay's beams (CfCalcBeamIndex
// with CfCalcBeamSegs, which the underlay swap stores).
//
// For the column tools the wall core lines are also kept as beam lines
// (CfBeamLineIndex) and as wall bodies appended to the working lists, on
// whose faces a picked column edge can be set (偏芯).
#pragma once

#include <cstdint>
#include <string>

#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"
#include "takeoff/location/CfMembers.h"

namespace vorb {

// The working lists of the beam mode: grid lines, column outlines, wall
// centre lines, wall bodies, then the underlay's placed beams.
void BuildBeamBaseLines(CfEditor& e, CfGeoWork& w);

// Delete mode: the placed beam under the pointer (metres) is marked "B*"
// and every other mark cleared. True when a beam is under the pointer.
bool HoverPlacedBeam(CfEditor& e, CfGeoWork& w, GeoPoint p);
// Every placed beam lying wholly inside the frame switches its mark.
void ToggleBeamsInFrame(CfEditor& e, CfGeoWork& w, const PlanFrame& frame);
// The marked beams leave the working lists.
void DeleteSelectedBeams(CfEditor& e);
// The working lists' beams ("B", and "B*" kept as "B") whose four edges are
// not twisted become the underlay's placed beams; the working lists are
// emptied.
void CommitPlacedBeams(CfEditor& e);

// The wall centre line under the pointer (a square of three pixels at the
// scale in pixels per millimetre) gets link 1 on its segments. True when
// one was found.
bool HighlightWallUnderPointer(CfEditor& e, GeoPoint p, double scale);
// The preview of a beam of width b (mm) along the guide, centred on the
// pointer, its sides cut at the nearest lines. Empty without a guide.
void PreviewBeamAtPointer(CfEditor& e, CfGeoWork& w, GeoPoint p, int32_t b);
// The preview line nearest to a base line (closer than half the width
// read from the member text name[B*D]) is marked to snap to it.
void SnapBeamPreview(CfEditor& e, CfGeoWork& w, GeoPoint p, const std::string& memberText);
// A click with a beam member chosen: with a preview parallel to the wall
// under the pointer (or no wall there) the beam is placed; otherwise the
// wall under the pointer becomes the guide. Returns the beams placed.
int ChooseBeamGuideOrPlace(CfEditor& e, CfGeoWork& w, GeoPoint p, int32_t b, const std::string& memberText);
// The preview, moved onto the line it snaps to, cut into spans between
// the supports along its axis (column outlines, placed beams, walls);
// spans inside a column or beam are dropped, touching spans joined, and
// each becomes a beam "B" of the member. Returns the beams placed.
int PlaceBeamSpans(CfEditor& e, CfGeoWork& w, const std::string& memberText);

// ---- Beam lines and wall bodies for the column tools ----
// One beam line per wall core line, and one wall body per straight run of
// wall (collinear lines joined) appended to the working lists after the
// wall bodies of an earlier rebuild are dropped.
void RebuildWallLineLists(CfEditor& e, CfGeoWork& w);
// Runs of wall lines (start within 0.001 m of the run's end, bearing within
// 3 degrees) joined: each run gives its first line with the last one's end.
std::vector<CfSegRec> MergeCollinearWallLines(const std::vector<CfSegRec>& lines);
// The first segment of the list crossed by the pointer's cross (±0.1 m,
// the level arm first); -1 when none.
int PointerCrossHit(const std::vector<CfSegRec>& segs, GeoPoint p);
// The beam line under the pointer (beam mode only) gets hover mark 1;
// the others 0, their pick marks kept. HoverIndex and EdgeHoverFound tell.
void TrackBeamLine(CfEditor& e, GeoPoint p, bool beamMode);
// The same over the placed beams' segments.
void TrackPlacedBeam(CfEditor& e, GeoPoint p);
// The hover and pick marks of the placed beams cleared (before a save).
void ClearPlacedBeamMarks(CfEditor& e);
// The wall face or column line under the pointer is picked (the column
// lines only in the beam mode). True when one was.
bool TrackBeamOrColumnLine(CfEditor& e, GeoPoint p, bool beamMode);
// Beam lines (of wall lines) wholly inside the frame switch their pick.
void FrameSelectBeamLines(CfEditor& e, CfGeoWork& w, const PlanFrame& frame);
// Placed beams' segments wholly inside the frame switch their pick.
void FrameSelectPlacedBeams(CfEditor& e, CfGeoWork& w, const PlanFrame& frame);
// 偏芯: every column with a picked edge moves across the picked wall face
// until that edge lies on the face. False (nothing moved) without a picked
// face or edge, or when an edge is not parallel to the face.
bool OffsetColumnsToWallFace(CfEditor& e, CfGeoWork& w);

}  // namespace vorb
