// The basis drawing of a room: its outline, wall faces, members, beams and
// boundary pieces with the labels of the basis lines the calculation
// wrote, in two views (the sketch and the overview box beside the part
// grids, or the upper and lower plan of the printed basis sheet), and the
// placement of a label beside a segment.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/OutlineKernel.h"
#include "plan/FinishingEngine.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanRoomsData.h"

namespace vorb {

// A view's transform: pixels per millimetre and the pixel origin; a plan
// point (x, y) in metres lies at (round(x × Scale × 1000) + OriginX,
// OriginY − round(y × Scale × 1000)).
struct BasisView {
  double Scale = 0;
  int32_t OriginX = 0, OriginY = 0;
  int32_t X(double x) const { return static_cast<int32_t>(std::nearbyint(x * Scale * 1000)) + OriginX; }
  int32_t Y(double y) const { return OriginY - static_cast<int32_t>(std::nearbyint(y * Scale * 1000)); }
};

// What differs between the sketch on screen and the printed sheet: the
// size the labels are placed for, the height of the turned labels in
// pixels, the colour of an RC interior wall's face, and the sheet's own
// reading of the labels (Sheet): a repetition mark anywhere in a label's
// text drops the text through its first "\", only deduction labels ("-")
// are set beside a beam, and the wall page also labels the ceiling lines'
// beams (first digit 2, holding "B").
struct BasisStyle {
  double LabelSize = 8;
  int32_t TurnedHeight = 11;
  uint32_t InteriorWall = 0x000080FF;
  bool Sheet = false;
};
inline constexpr BasisStyle kSketchStyle{8, 11, 0x000080FF, false}, kSheetStyle{33, 33, 0x000000FF, true};

// Moves the label point (x, y) (metres) beside the segment: centred along
// it for the text's length in bytes and set off across it by half or one
// and a half character sizes; side 0 towards the inside of `room` (the
// room's outline), side 1 away from it. size is the text height in the
// view's pixels, scale the view's pixels per millimetre.
void PlaceSegmentLabel(const WorkOutline& room, float& x, float& y, const std::string& text, int32_t side, double size,
                       double scale, float x1, float y1, float x2, float y2);

// The room's basis lines of part group `part` (100 … 500) drawn: `a` is the
// sketch (the upper view), `b` the overview (the lower view); both may be
// the same page.
void DrawBasisViews(const PlanFloor& f, int32_t room, const std::vector<std::string>& lines, int32_t part,
                    const BasisView& va, const BasisView& vb, const BasisStyle& style, FiniSheetPage& a,
                    FiniSheetPage& b);

// The room's beams filled in yellow, one polygon a beam.
void FillRoomBeams(const PlanFloor& f, const CpxRoom& r, const BasisView& v, FiniSheetPage& p);

// One point label of a basis line (part group `part`) into the views.
void DrawPointLabel(const std::string& line, int32_t part, const BasisView& va, const BasisView& vb, FiniSheetPage& a,
                    FiniSheetPage& b);

// A basis line's text after its part code: the code's three digits and
// the character after them dropped, and a separator left at the front.
std::string BasisLineRest(const std::string& line);

}  // namespace vorb
