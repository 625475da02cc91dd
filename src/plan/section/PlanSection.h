// The vertical section along a plan line picked on the plan: per floor the
// stations of the line (its vertices with their distances along the
// section, setback pairs and the names of the lines meeting them), and the
// section parts: closed outlines in section coordinates (x metres along the
// line, y the level) of the columns, footings, girders and walls cut at the
// stations or running along the line, fitted floor to floor.
//
// A section part has the layout of a plan object, its words meaning: Flag
// the kind code (20 girder cut at a station, 50 wall cut at a station, 0
// any other), OutlineForm the cut flag (1 cut at a station), Kind the
// family (1 made at a station, 2 girder along the line, 5 wall along the
// line), Spare48 the colour; its vertices are outline vertices with x and
// y in section coordinates (EdgeForm holds the corner number of the walls
// along the line).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

// Colours of section parts ($BBGGRR).
inline constexpr int32_t kSectionMarked = 0x00FFFF;
inline constexpr int32_t kSectionMarkedFaded = 0xD9FFFF;
inline constexpr int32_t kSectionCut = 0xDFDDD5;
inline constexpr int32_t kSectionMarker = 0xE9DBB8;
inline constexpr int32_t kSectionColumn = 0xC0C0C0;
inline constexpr int32_t kSectionFooting = 0x808080;
inline constexpr int32_t kSectionWall = 0xFFFFFF;
// Kind codes of parts cut at a station.
inline constexpr int32_t kSectionCutGirder = 20;
inline constexpr int32_t kSectionCutWall = 50;

struct SectionStation {
  int32_t Kind = 0;     // 0 the start of a piece, 1 the end of the last piece
  float Position = 0;   // along the section from the origin (m)
  float Level = 0;      // the floor's top
  float CentreX = 0, CentreY = 0, Radius = 0;  // the piece's arc (|radius| ≤ 0.001 straight)
  std::string Name;     // "setbk" for the displaced station of a pair, else the meeting line's name
  int32_t OwnPoint = 0, OtherPoint = 0;
  float OwnX = 0, OwnY = 0, OtherX = 0, OtherY = 0;
  float OwnDX = 0, OwnDY = 0, OtherDX = 0, OtherDY = 0;
};

struct SectionFloor {
  std::vector<SectionStation> Stations;
  std::vector<CpxPlanObject> Parts, PartSnapshot;
  std::vector<CpxOutlineVertex> Vertices, VertexSnapshot, Holding;
};

struct PlanSection {
  std::vector<SectionFloor> Floors;  // by floor entry, 0 unused
  int32_t SelectedLineId = kPlanNone;  // the line picked on the plan
  bool ByName = false;                 // every floor's line of the same name
  std::string LineName;
  float OriginX = kPlanNotSet, OriginY = kPlanNotSet;
  int32_t OriginFloor = 0;
  int32_t PickedSectionPart = kPlanNone;  // the part of the marked girder
  std::string GuardText;                  // what the name box shows after a failed guard
  SectionFloor& Floor(int32_t f) { return Floors.at(static_cast<size_t>(f)); }
};

// The signed component along the piece of the displacement (dx, dy) at the
// piece's start; 0 within 0.001.
float DisplacementAlongPiece(float x1, float y1, float x2, float y2, float dx, float dy);

// The stations of every floor for sec.SelectedLineId (the caller's floor
// range does not matter: a named line is followed on every floor, an
// unnamed one on the current floor only).
void BuildSectionLineStations(const PlanModel& m, PlanSection& sec);

// The section parts of the floors first..last (with a named line; else the
// current floor and the one above it), then fitted floor to floor.
void BuildSectionParts(PlanModel& m, PlanSection& sec, int32_t first, int32_t last);

std::string LineNameById(const PlanModel& m, int32_t floor, int32_t id);
void SnapshotSectionParts(PlanSection& sec);
// The column-type part of the floor below whose outline spans the middle of
// part's bottom; -1 for none.
int32_t FindSupportingPartBelow(PlanSection& sec, int32_t floor, int32_t part);

}  // namespace vorb
