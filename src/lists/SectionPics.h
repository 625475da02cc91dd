// Drawing values of the section pictures of the list editor: the footing
// plan and section, the column section at foot and head, the girder
// sections at A, B and C. The preparation copies what the pictures need
// from the edit record (with defaults for empty sizes); draw/SectionDraw
// paints them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lists/LstFiles.h"

namespace vorb {

// Bars of one rebar slot over length metres: 0 without kinds; counts as
// Count1 + Count2; a pitch of Count1 mm over the length (0 for pitch 0).
int32_t PicBarCount(uint8_t isPitch, int32_t kindCount, int32_t count1, float lengthM, int32_t count2);

struct FootingPicValues {
  float FX = 0.1f, FY = 0.1f, H1 = 0.1f, H2 = 0, G = 0;
  int32_t nBH = 0, nBV = 0, nHH = 0, nHV = 0, nHoop = 0;
};
FootingPicValues PrepFootingPic(const FootingLstRec& r);

struct ColumnPicValues {
  int32_t Shape = 1;
  float X = 100, Y = 10, Z = 1;  // mm
  float PrintedSize = 0;         // shape 2: SizeX in mm
  int32_t nA = 0, nB = 0, nFoot = 0, nHead = 0;
};
// The column edit record for kind 2, else the base-column one.
ColumnPicValues PrepColumnPic(const LstEditCopies& e, int32_t kind);

struct GirderPicPos {
  float Width = 0.1f, Depth = 0.1f, StpWidth = 0.1f, StpHeight = 0.1f;
  RebarSlot Top, Bottom, Stirrup, AuxStirrup;
};
struct GirderPicValues {
  std::array<GirderPicPos, 3> Pos;  // A, B, C
  float BeamTop = 0;
  RebarSlot Web;
  bool FootingFound = false;
  float FootingX = 0, FootingH1 = 0, FootingH2 = 0;
};
// On floor entry 1 the continuous footing named by the girder's NunoLst
// entry is looked up in footings (the last match wins).
GirderPicValues PrepGirderPic(const LstEditCopies& e, int32_t curFloor, std::span<const FootingLstRec> footings);

}  // namespace vorb
