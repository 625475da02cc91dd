/*
 * Copies what the section pictures draw out of the list editor's edit records: sizes, with a small
 * fallback where a size is zero, and bar counts per rebar slot. Footing slots become counts
 * through PicBarCount, which reads either counts or a pitch over a side length. Column slots add
 * up the counts of the kinds present. Girder slots are passed whole so the drawer can read kinds,
 * counts and multipliers itself; nothing here paints.
 */
#include "lists/SectionPics.h"

#include <cmath>

namespace vorb {

int32_t PicBarCount(uint8_t isPitch, int32_t kindCount, int32_t count1, float lengthM, int32_t count2) {
  if (kindCount == 0) return 0;
  if (isPitch == 0) return count1 + count2;
  if (count1 == 0) return 0;
  // The length in whole millimetres, halves away from zero as its text has it.
  const int64_t mm = std::llround(static_cast<double>(lengthM) * 1000.0);
  // Bars stand at both ends of the length, plus one more when the pitch does not divide it: 1800
  // mm at pitch 200 gives 9 + 1 = 10, and 1750 mm gives 8 + 2 = 10.
  return static_cast<int32_t>(mm % count1 == 0 ? mm / count1 + 1 : mm / count1 + 2);
}

namespace {

int32_t SlotBars(const RebarSlot& s, float lengthM) {
  return PicBarCount(s.IsPitch, s.KindCount, s.Count1, lengthM, s.Count2);
}

// Bars of a column or girder slot: the counts of the kinds present.
int32_t CountedBars(const RebarSlot& s) { return (s.Kind1 > 0 ? s.Count1 : 0) + (s.Kind2 > 0 ? s.Count2 : 0); }

// Only an exact zero is replaced; negative sizes pass through unchanged.
float OrDefault(float v, float d) { return v == 0.0f ? d : v; }

}  // namespace

FootingPicValues PrepFootingPic(const FootingLstRec& r) {
  FootingPicValues v;
  v.FX = OrDefault(r.SizeX, 0.1f);
  v.FY = OrDefault(r.SizeY, 0.1f);
  v.H1 = OrDefault(r.BaseHeight, 0.1f);
  v.H2 = r.SlopeHeight;
  v.G = -r.SLToBaseBottom;
  // Slots 0 and 1 are counted over the raw SizeY and SizeX, slots 2, 3 and 5 over the defaulted
  // sizes; slot 4 is not read.
  v.nBH = SlotBars(r.Slots[0], r.SizeY);
  v.nBV = SlotBars(r.Slots[1], r.SizeX);
  v.nHH = SlotBars(r.Slots[2], v.FY);
  v.nHV = SlotBars(r.Slots[3], v.FX);
  v.nHoop = SlotBars(r.Slots[5], v.FX);
  return v;
}

ColumnPicValues PrepColumnPic(const LstEditCopies& e, int32_t kind) {
  ColumnPicValues v;
  // Generic so the column and base-column records share one body; sizes go from metres to
  // millimetres, with zero falling back to 100, 10 and 1.
  auto take = [&](const auto& r) {
    v.Shape = r.ShapeType;
    v.X = OrDefault(r.SizeX * 1000.0f, 100.0f);
    v.Y = OrDefault(r.SizeY * 1000.0f, 10.0f);
    v.Z = OrDefault(r.SizeZ * 1000.0f, 1.0f);
    v.PrintedSize = r.SizeX * 1000.0f;
    v.nA = CountedBars(r.Slots[0]);
    v.nB = CountedBars(r.Slots[1]);
    v.nFoot = CountedBars(r.Slots[2]);
    v.nHead = CountedBars(r.Slots[3]);
  };
  if (kind == kLstColumn) take(e.Column);
  else take(e.BColumn);
  return v;
}

GirderPicValues PrepGirderPic(const LstEditCopies& e, int32_t curFloor, std::span<const FootingLstRec> footings) {
  GirderPicValues v;
  const GirderLstRec& g = e.Girder;
  // Without a match FootingFound stays false and the footing fields stay 0.
  if (curFloor == 1) {
    for (const FootingLstRec& f : footings) {
      if (f.Name != e.Nuno.Name) continue;
      v.FootingFound = true;
      v.FootingX = f.SizeX;
      v.FootingH1 = f.BaseHeight;
      v.FootingH2 = f.SlopeHeight;
    }
  }
  const float sizes[3][4] = {{g.WidthA, g.DepthA, g.StpWidthA, g.StpHeightA},
                             {g.WidthB, g.DepthB, g.StpWidthB, g.StpHeightB},
                             {g.WidthC, g.DepthC, g.StpWidthC, g.StpHeightC}};
  for (size_t p = 0; p < 3; ++p) {
    GirderPicPos& q = v.Pos[p];
    q.Width = OrDefault(sizes[p][0], 0.1f);
    q.Depth = OrDefault(sizes[p][1], 0.1f);
    q.StpWidth = OrDefault(sizes[p][2], 0.1f);
    q.StpHeight = OrDefault(sizes[p][3], 0.1f);
    // Slots by position: top 0..2, bottom 3..5, stirrup 6..8, auxiliary stirrup 9..11, web 12.
    q.Top = g.Slots[p];
    q.Bottom = g.Slots[3 + p];
    q.Stirrup = g.Slots[6 + p];
    q.AuxStirrup = g.Slots[9 + p];
  }
  v.BeamTop = g.BeamTop;
  v.Web = g.Slots[12];
  return v;
}

}  // namespace vorb
