// One calculation run: the workspace, the folders it works in and every
// input it has loaded, with what one part pass leaves for a later pass of
// the same floor entry. The part passes take the run by reference; each
// works on the floor entry W.FloorIndex and writes its part's files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "calc/basis/CalcInputs.h"
#include "calc/basis/CalcWorkspace.h"
#include "calc/basis/PassResults.h"
#include "framing/MashiconRec.h"
#include "lists/LstFiles.h"
#include "shell/BukkenHeader.h"
#include "shell/RangeMax.h"

namespace vorb {

// A girder thickening (打増) of a floor as the passes take it: the record as
// stored in the floor's file, with its two thicknesses in metres once the
// loading has placed it on its girder. Run and positions are those of the
// floor's continuous girder runs (the record's line and segments); the
// levels are the girder's top at the thickening's first and second end, the
// end points those of its span on the girder axis.
struct GirderMashiRec {
  MashiconRec Rec;
  float Thick1 = 0;  // top or bottom thickness (m); relative to the girder once placed
  float Thick2 = 0;  // side thickness (m)

  int32_t Run() const { return Rec.LineKey; }
  int32_t FirstPos() const { return Rec.RunOffset; }
  int32_t PosCount() const { return Rec.RunLength; }
  // Whether the thickening lies on position pos of run r.
  bool Covers(int32_t r, int32_t pos) const { return r == Run() && pos >= FirstPos() && pos <= FirstPos() + PosCount() - 1; }
  int32_t Kind() const { return Rec.ShapeCode; }  // 1 top, 2 bottom, 3 side, 4 top and side, 5 bottom and side
  int32_t Code() const { return Rec.SideCode; }   // the thickened side: 0 left, 2 right
  bool InForce() const { return Rec.CalcConcrete != 0; }
  float Level1() const { return Rec.BottomHeight; }
  float Level2() const { return Rec.TopHeight; }
  float Length() const { return Rec.SpanLength; }
  float X1() const { return Rec.AxisSegment[0]; }
  float Y1() const { return Rec.AxisSegment[1]; }
  float X2() const { return Rec.AxisSegment[2]; }
  float Y2() const { return Rec.AxisSegment[3]; }
};

// The extra concrete, slits, fittings and fixed openings of the
// architectural side that the girder and wall passes use.
struct GirderExtraData {
  std::array<uint8_t, 76> MashiBasis{};  // the extra-concrete rule
  std::array<std::vector<GirderMashiRec>, kLstMaxFloorEntry + 1> Mashicon;
  std::vector<std::array<uint8_t, 21>> SlitTypes;
  std::array<std::array<uint8_t, 424>, 8> SlitShiyo{};
  std::array<std::vector<std::array<uint8_t, 104>>, kLstMaxFloorEntry + 1> Slits;
  std::vector<std::array<uint8_t, 164>> Fittings;  // register-built first, then the saved extra ones
  int32_t FittingsFromRegister = 0;
  std::array<std::vector<std::array<uint8_t, 72>>, kLstMaxFloorEntry + 1> FixAll;
};

struct CalcRun {
  std::filesystem::path Work;        // the project's work folder
  std::filesystem::path ProgramDir;  // shared files of the program
  CalcWorkspace W;
  RangeMaxRec RangeData;  // W.Range points here once the run starts
  BukkenHeaderRec Header;
  RunHeaderBlocks Blocks;

  LstLists Lists;
  PlanFloors Plans;
  std::vector<TategCalcRec> Tateg;
  GirderExtraData Extra;

  // Left by one pass for another of the same floor entry: the footing
  // formwork (m2) hidden by ground-beam ends (girder pass) and by walls
  // (wall pass), per formwork kind of the footing, which the footing pass
  // deducts; the run flags of earthwork outlines.
  std::array<float, 100> JunctionFooting{}, JunctionWall{};
  bool ContinuousFooting = false;
  bool EarthOutline = false, EarthPlain = false;
  // Left by the wall pass of a floor entry, per formwork kind: the
  // wall-connection formwork deducted from the columns and, in a table of
  // its own, from the base columns. Kept here because every part pass
  // starts its member work afresh.
  std::array<float, 100> WallConnColumn{}, WallConnBaseColumn{};

  // Left by the pressure-slab pass for the girder pass of the same floor
  // entry: the contact areas (m2) of the floor's pressure slabs along girder
  // faces, the girder side formwork they cover, per formwork kind 0-99 of
  // the girder (GirderSideFormworkKind), in four tables: foundation
  // main girders (F…G), foundation beams (F…), main girders (…G…), beams.
  std::array<std::array<float, 100>, 4> RPlateGirderContact{};

  // Left by the slab pass for the girder pass of the same floor entry: per
  // girder formwork kind 0-99, the girder side formwork (m2, edge length
  // times slab thickness) that slabs cover along girders named F…G (FG),
  // F… without G (FB), with G (G) and the others (B). Cleared at the start
  // of every slab pass.
  struct SlabCoverTables {
    std::array<float, 100> FG{}, FB{}, G{}, B{};
  };
  SlabCoverTables SlabGirderCover;

  // Left by the wall pass for the girder pass of the same floor entry: per
  // girder formwork kind 0-99, the girder side formwork that walls cover
  // along FG, FB, G and B girders (the same split as SlabGirderCover).
  // Zero until the wall pass fills it.
  SlabCoverTables WallGirderCover;
};

// The formwork kind (0-99) under which the side formwork of a girder is
// booked and covered, or 100 when its formwork is not calculated.
inline int32_t GirderSideFormworkKind(const GirderLstRec& g) { return g.CalKata != 0 ? g.KatawakuKind : 100; }

// The calculator of one part (kPartFooting … kPartMisc3).
using PartCalculator = std::function<void(CalcRun&)>;

}  // namespace vorb
