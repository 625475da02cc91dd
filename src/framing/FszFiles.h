// The per-floor files of the framing plan, in the work folder:
//
//   "Fsz<n>.vrb"           nodes, girders and walls, pressure-slab and slab
//                          regions, intersections, line segments, line names
//   "FszIron<n>.vrb"       wall stop bars per node (no count)
//   "FszSR<n>.vrb"         region boundary flags per segment, slabs first
//   "FszSlabLoc<n>.vrb",
//   "FszRPlateLoc<n>.vrb"  corner coordinates of the regions as last stored
//   "FixAll<n>.vrb"        openings placed in the walls
//
// This unit is the one reader and writer of these layouts: the framing-plan
// editor, the grid editor's seeding of every floor from the grid and the
// upgrade of older opening data go through it. Counts read from a file are
// checked against the floor's capacities and the file's length; a damaged
// file refuses the floor with a message naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "framing/FszCorners.h"
#include "framing/FszData.h"
#include "framing/FszEditor.h"
#include "framing/GridData.h"

namespace vorb {

namespace fs = std::filesystem;

// "Fsz" + n + ".vrb" and its siblings.
std::string FszFileName(int floor);
std::string FszIronFileName(int floor);
std::string FszSRFileName(int floor);
std::string FixAllFileName(int32_t floor);

// --- layouts -------------------------------------------------------------

std::vector<uint8_t> EncodeFszFile(const FszFloor& f);
std::vector<uint8_t> EncodeFszIronFile(const FszFloor& f);
std::vector<uint8_t> EncodeFszSRFile(const FszFloor& f);
std::vector<uint8_t> EncodeFixAllFile(const std::vector<FixAllRec>& list);

// Sections 1 to 7 of "Fsz" into f (nodes, girders and walls, regions,
// intersections, lines, names); the other tables are left alone. Throws
// FileError for counts beyond the capacities or the file's length.
void DecodeFszFile(const fs::path& file, std::span<const uint8_t> bytes, FszFloor& f);
// Section 1 only (the nodes of the floor above).
std::vector<FszMemberRec> DecodeFszNodes(const fs::path& file, std::span<const uint8_t> bytes);
// nodes records of "FszIron".
std::vector<FszIronRec> DecodeFszIronFile(const fs::path& file, std::span<const uint8_t> bytes,
                                          int32_t nodes);
// The side records of every girder/wall position of f, slabs then pressure slabs.
void DecodeFszSRFile(const fs::path& file, std::span<const uint8_t> bytes, FszFloor& f);
std::vector<FixAllRec> DecodeFixAllFile(const fs::path& file, std::span<const uint8_t> bytes);

// The floor as the grid gives it: one node per intersection, one girder
// and wall record per segment, no regions, zero side and stop-bar records.
void BuildFloorFromGrid(const GridModel& grid, FszFloor& f);

// The three files the grid editor writes for every floor from the grid.
struct FramingPlanFiles {
  std::vector<uint8_t> Fsz, FszIron, FszSR;
};
FramingPlanFiles BuildFramingPlanFiles(const GridModel& m);
// Writes the three files for every floor entry 1 … floorCount.
void WriteFramingPlanFiles(const fs::path& workFolder, int floorCount, const GridModel& m);

// The openings of the earlier format held in the girder/wall records of an
// "Fsz" file, as opening records: one per opening and per unit of its
// number, in the order line, segment, opening.
std::vector<FixAllRec> FixAllFromFsz(const fs::path& fszFile, std::span<const uint8_t> bytes);

// --- floor operations ------------------------------------------------------

// Empties the floor model (every table and count; the nodes of the floor
// above stay).
void ClearFszFloor(FszEditor& ed);

// Reads the files of CurFloor into the emptied model and the nodes of the
// floor above, and rewrites the two corner-coordinate files. A damaged file
// is reported (naming it) and leaves the floor empty; the result is then
// false. A damaged file of the floor above is reported and no upper
// columns are shown.
bool LoadFszFloor(FszEditor& ed);

// The region check, the rebuild of marked regions, the preparation of the
// girder spans and the writing of "Fsz", "FszIron", "FszSR" and "FixAll" of
// CurFloor. False when a file could not be written (reported).
bool SaveFszFloor(FszEditor& ed);

// The region check of a save: the messages for the first named region of
// each kind whose bottom treatment is earthwork, on floors above ground.
void CheckRegionBottoms(const FszEditor& ed);

// Replaces the floor's network and members by a fresh copy of the grid
// ("Grid.vrb" of the work folder; without it the network stays).
void ResetFszFloorToGrid(FszEditor& ed);

// Marks the ends of continuous footings under the foundation girders.
void PrepareGirderSpans(FszEditor& ed);
void PrepareGirderSpan(FszEditor& ed, int32_t line, int32_t first, int32_t last);

// True when a node, girder, wall or region of the floor has a name.
bool HasNamedMembers(const FszFloor& f);

// --- framing plans ------------------------------------------------------

// True when some floor entry 1 … floorCount has its framing plan (Fsz<n>).
bool AnyFramingPlan(const std::filesystem::path& workFolder, int floorCount);
// The two questions before existing framing plans are overwritten; true
// only when both are answered Yes.
bool ConfirmFramingPlanReinit();
// Re-initialises the framing plans after the grid was saved: silently when
// no floor has a framing plan yet, otherwise only after two confirmations.
// True when the files were written.
bool ReinitFramingPlans(const std::filesystem::path& workFolder, int floorCount,
                        const GridModel& m);

}  // namespace vorb
