// The plan editor's copies of the structural side: the member lists of
// every kind, the fittings register with its wall beams, and the steel
// plan's member list seeded with one record per member (the framing plan's
// members and slab areas are read with the plan files).
#pragma once

#include <cstdint>

#include "plan/model/PlanModel.h"

namespace vorb {

// Part codes of LoadMemberLists.
enum PlanPartCode : int32_t {
  kPartFootings = 1,
  kPartColumns = 2,  // with the base columns
  kPartGirders = 3,  // with their continuous footings
  kPartRPlates = 4,
  kPartSlabs = 5,
  kPartWalls = 6,
  kPartFittings = 7,
};

// Replaces the copies of one part from the work folder. Without
// "BColumnLstNew.vrb" every column gets a base column made from it; the
// fittings come from "TategFN1.vrb" (no wall beams), else from "Tateg.vrb"
// with "TategWallG.vrb", which is created (one empty wall beam per fitting)
// when missing.
void LoadMemberLists(PlanModel& m, int32_t part);

// Every floor's steel member list: floor 1 the footings, floors 2 and up
// their columns, every floor its girders and all pressure slabs, slabs and
// walls.
void SeedSteelMemberLists(PlanModel& m);
// A member entry made from a column (kind 1; section shape and three
// sizes) and from a girder (the given kind; centre width and depth).
SteelMemberRec ColumnSteelMember(const ColumnLstRec& c);
SteelMemberRec GirderSteelMember(int32_t kind, const GirderLstRec& g);

// A base column made from a column: its name and section bytes (8 to 321
// and 324 to 331); the rest zero.
BColumnLstRec BaseColumnFromColumn(const ColumnLstRec& c);

}  // namespace vorb
