// What the take-off window takes in from the common finishes schedule and
// the fittings register when it opens, and gives back when it saves: the
// schedule's rooms and materials per list number (2 to 7), its work types
// and units, the register's fittings as opening types with their outlines.
// The schedule's files are read by the schedule's own readers.
#pragma once

#include <vector>

#include "takeoff/data/CfData.h"

namespace vorb {

// The schedule's rooms and materials (older files converted) and its
// wall-kind files; the rooms' taken-off flags cleared.
void LoadFiniListRooms(TComplexFormulaData& d);
// "FiniKouji.vrb" and "FiniUnit.vrb": the work folder's, else the
// program folder's.
void LoadFiniKoujiUnit(TComplexFormulaData& d);

// The register: "TategFN1.vrb", else "Tateg.vrb" as the register reads it;
// one opening type per fitting.
void LoadTateguFittings(TComplexFormulaData& d);
CfOpeningTypeRec OpeningTypeOf(const TategFN1Rec& fitting);
// Appends the outline of the opening type (a rectangle for shape 1,
// centred on the middle; no segments for other shapes) and stores its area
// in the type and the index entry.
void BuildFittingShape(CfOpeningTypeRec& type, std::vector<CfOpeningIndexRec>& index, std::vector<CfSegRec>& segs);
void RebuildFittingShapes(TComplexFormulaData& d);

// The files the save gives back: the register unchanged, the schedule's
// room and material lists of every list number and "FiniListWallBz.vrb".
void AddScheduleFiles(const TComplexFormulaData& d, std::vector<std::pair<std::string, std::vector<uint8_t>>>& out);

}  // namespace vorb
