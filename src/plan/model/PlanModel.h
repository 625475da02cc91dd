// The architectural plan editor's model (意匠部材): per floor entry a small
// network of plan points, grid-line segments (nodes), members placed on
// points or along runs of nodes (plan objects) and the closed outline of
// every member (outline vertices); beside it the copies of the structural
// side's member lists and framing plans, the fittings, the placed openings,
// slits and girder thickenings, and the finishing files of the floor shown.
//
// Per-floor lists are indexed by floor entry (1 = foundation; entry 0 is
// unused). Point keys are indices into the floor's Points; a point index
// stored below 0 in a node stands for the index plus 10000 (NodePoint). The
// shared work cells (WorkSeg, ObjectWorkBlock, the pick lists) are read by
// the caller right after the call that fills them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/OutlineKernel.h"
#include "common/PlaneGeometry.h"
#include "fittings/TategFiles.h"
#include "framing/FszData.h"
#include "framing/FszEditor.h"
#include "framing/FszFinishing.h"
#include "framing/MashiconRec.h"
#include "lists/LstFiles.h"
#include "plan/model/PlanEditCells.h"
#include "plan/model/PlanRoomsData.h"
#include "plan/model/EMMasterRec.h"
#include "plan/model/PlanView.h"
#include "plan/model/SteelRecords.h"

namespace vorb {

namespace fs = std::filesystem;

// "none" in index fields, "not set" in float fields; tests for none use
// kPlanNoneLimit or more.
inline constexpr int32_t kPlanNone = 9999;
inline constexpr int32_t kPlanNoneLimit = 9000;
inline constexpr float kPlanNotSet = 9999.0f;

// A reference grid line of the plan view (32 bytes, "ComplexFiniBGX.vrb",
// "ComplexFiniBGY.vrb"): x at byte 16, y at byte 20.
using PlanGridLineRec = CpxGridAxis;


// Records of a file held whole, byte for byte (the finishing records of
// the rooms code): the record size and the records' bytes in file order.
struct WholeRecords {
  size_t Size = 1;
  std::vector<uint8_t> Bytes;
  size_t Count() const { return Bytes.size() / Size; }
};

// The finishing files of a floor, in the order they are written and read.
inline constexpr size_t kFiniFiles = 12;
struct FiniFileSpec {
  const char* Base;  // followed by the floor entry and ".vrb"
  size_t RecordSize;
};
inline constexpr std::array<FiniFileSpec, kFiniFiles> kFiniFileSpecs{{
    {"FiniFormRI", 224}, {"FiniFormPt", 92}, {"FiniFormSc", 56}, {"FiniFormCL", 52},
    {"FiniFormGB", 52}, {"FiniFormPtWall", 92}, {"FiniFormFx", 48}, {"FiniFormFl", 32},
    {"FiniFormWall", 76}, {"FiniFormPtGrd", 92}, {"FiniOutFacedSec", 40}, {"FiniOutFacedSecGS", 40},
}};
inline constexpr size_t kFiniRooms = 0;
inline constexpr size_t kFiniOutFacedSec = 10;
inline constexpr size_t kFiniOutFacedSecGS = 11;

// A row of a pick list: a code and an index, built and used within one
// operation.
struct CpxListRow {
  int32_t Code = 0;
  int32_t Index = 0;
};

// A wall of the current floor that still needs gluing to its neighbours
// after a secondary-wall change (held in memory only): its index in the
// floor's plan objects (-1 done), the range of its joint vertices while a
// new notation is built, and the join notation (at most 255 bytes).
struct GlueNeedRec {
  int32_t Wall = kPlanNone;
  int32_t PickStart = 0;
  float PickEnd = 0;
  std::string Notation;
  // The wall's key text, its two identifying integers joined by "-": finds
  // the wall again after the plan objects were renumbered.
  std::string Key;
};

// What the editor holds of one floor entry.
struct PlanFloor {
  std::vector<CpxPoint> Points;
  std::vector<CpxNode> Nodes;
  std::vector<CpxPlanObject> PlanObjects;
  std::vector<CpxOutlineVertex> OutlineVertices;
  std::vector<FixAllRec> FixAll;  // placed openings
  std::vector<CpxSlit> Slits;
  // The cut's working lists: the records that survived the last cut.
  std::vector<FixAllRec> FixAllKept;
  std::vector<CpxSlit> SlitsKept;
  std::vector<FszMemberRec> FszNodes;       // the framing plan's members
  std::vector<FszSlabRec> FszSlabAreas;     // and its slab areas
  int32_t FszMemberCount = 0, FszSlabCount = 0;
  std::vector<SteelMemberRec> MemberTypes;  // the steel plan's member list
  // The plates of the floor's steel members (in file order) and the copy
  // taken when they were read; the section outlines built from them.
  std::vector<SteelShapeRec> SteelShapes, SteelShapeCopies;
  std::vector<SteelSectionRec> SteelSections;
  std::vector<SteelSectionVertex> SteelSectionVertices;
  // The floor's steel file could not be read: it is not written back.
  bool SteelFileRefused = false;
  std::array<WholeRecords, kFiniFiles> Fini;
  // Working copies of the network operations: A the output of crossing
  // insertion, outline cutting and the glue passes, B the copy taken before
  // them; the snapshot taken when the secondary-wall mode is entered; the
  // members waiting to be re-created; the outline segments (40 bytes each)
  // for offsetting and covering outlines.
  std::vector<CpxPlanObject> ObjectScratchA, ObjectScratchB, ObjectBackup, PendingObjects;
  std::vector<CpxOutlineVertex> VertexScratchA, VertexScratchB, VertexBackup;
  std::vector<CpxNode> NodeBackup;
  std::vector<CpxPoint> PointBackup;
  WholeRecords OutlineSegments{40, {}};
  // The two exterior-face section lists as the editor changes them (the
  // file images are Fini[kFiniOutFacedSec] and Fini[kFiniOutFacedSecGS]).
  WholeRecords OutFacedSecWork, OutFacedSecGSWork;
  // The member-face regions of the floor.
  PlanFaceRegions Faces;
  // The finishing mode's copy of the members and their outlines, taken when
  // the mode is entered.
  std::vector<CpxPlanObject> FiniMembers;
  std::vector<CpxOutlineVertex> FiniMemberVertices;
  // The individual room being edited on the floor.
  RoomWork RoomEdit;
  // The building's exterior face lines (only their end points are read).
  std::vector<CpxRoomLine> OuterFaceLines;
};

struct PlanModel {
  fs::path WorkFolder;
  int32_t FloorCount = 1;
  int32_t CurFloor = 1;
  std::vector<PlanFloor> Floors;  // entries 0 … FloorCount

  std::vector<PlanGridLineRec> PlanGridX, PlanGridY;
  std::vector<MashiconRec> PlanMashicons;  // thickenings of CurFloor

  // Copies of the structural member lists; Lists.LstHeader is the count
  // block, whose spare last word holds the number of LegacyFittings.
  LstLists Lists;
  int32_t LegacyFittingCount = 0;
  // The register's fittings (names cut to 6 bytes) and their wall beams.
  std::vector<TategLegacyRec> LegacyFittings;
  std::vector<TategWallGRec> LegacyFittingWallBeams;
  std::vector<CpxFitting> PlanFittings;
  int32_t FixSizeBaseCount = 0;

  // The walls of CurFloor that still need gluing, and the copy kept to undo
  // a glue run; both emptied when the secondary-wall work starts and ends.
  std::vector<GlueNeedRec> GlueNeeded, GlueNeededBackup;

  // Floors whose network an operation changed while another floor was
  // shown; saved with the current floor at floor change and close.
  std::set<int32_t> ChangedFloors;

  // The rooms code's beam clearance check, run for every room of the floor
  // after its finishing files are read (none: nothing is run).
  std::function<void(PlanModel&, int32_t room)> CheckRoomBeamClearance;

  // What the member-section lookups leave for their caller (metres):
  // the last girder's width and depth (or the last wall's thickness), the
  // last footing's two heights, the last slab's thickness, the last
  // girder's hoop and side bars; and the record each lookup matched last
  // (-1 none).
  float MemberWidth = 0, MemberDepth = 0;
  float FootingHeight1 = 0, FootingHeight2 = 0;
  float SlabThickness = 0;
  RebarSlot GirderHoopSlot{}, GirderSideSlot{};
  int32_t CurFootingItem = -1, CurGirderItem = -1, CurWallItem = -1, CurSlabItem = -1;

  // Work cells.
  GeoSeg WorkSeg{};
  int32_t CurObject = 0;  // the current plan object of CurFloor
  CpxWorkBlock ObjectWorkBlock;
  std::vector<CpxWorkBlock> RoomSectionBlocks, DetailBlocks;
  std::vector<CpxListRow> PickListA, PickListB, PickListC, PickListD, PickListE;

  // The cells of the member-face operations.
  PlanEditCells Edit;
  // The plan view's frame and zoom, the work mode and its sub-mode, the
  // wall or beam edited by the slit, opening and thickening tools
  // (kPlanNone none), the wall picked in the vertical section, and the
  // material master (one list for the whole editor).
  PlanViewState View;
  int32_t PlanWorkMode = 0, PlanFiniSubMode = 0;
  int32_t SelectedMember = kPlanNone;
  int32_t SectionWallFloor = 0, SectionWallIndex = 0;
  std::vector<EMMasterRec> EMMasterList;

  PlanFloor& Floor(int32_t f) { return Floors.at(static_cast<size_t>(f)); }
  const PlanFloor& Floor(int32_t f) const { return Floors.at(static_cast<size_t>(f)); }
  PlanFloor& Cur() { return Floor(CurFloor); }
};

// A model of floorCount floor entries on the work folder, every list empty.
void ResetPlanModel(PlanModel& m, const fs::path& workFolder, int32_t floorCount);

// The list housekeeping of the operations.
void FreeOutlineSegments(PlanModel& m);    // CurFloor
void FreePlanObjectCopies(PlanModel& m);   // PendingObjects of every floor

// A node's point index as stored, read as an index into Points.
constexpr int32_t NodePoint(int32_t stored) { return stored < 0 ? stored + 10000 : stored; }

// Marks a floor other than the current one whose network was changed.
void MarkFloorChanged(PlanModel& m, int32_t floor);

// Typed copies of a floor's room list i (kFiniRooms, kFiniRoomLines …) and
// back.
template <class R>
std::vector<R> ReadRoomList(const PlanFloor& fl, size_t i) {
  const WholeRecords& w = fl.Fini[i];
  std::vector<R> out(w.Bytes.size() / R::kSize);
  for (size_t k = 0; k < out.size(); ++k)
    DecodeRecord(std::span<const uint8_t>(w.Bytes.data() + k * R::kSize, R::kSize), out[k]);
  return out;
}
template <class R>
void WriteRoomList(PlanFloor& fl, size_t i, const std::vector<R>& recs) {
  WholeRecords& w = fl.Fini[i];
  w.Size = R::kSize;
  w.Bytes.assign(recs.size() * R::kSize, 0);
  for (size_t k = 0; k < recs.size(); ++k)
    EncodeRecord(recs[k], std::span<uint8_t>(w.Bytes.data() + k * R::kSize, R::kSize));
}

}  // namespace vorb
