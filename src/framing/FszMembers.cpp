/*
 * Draws columns, girders, walls and region names of the plan on an FszCanvas, and the same
 * routines run with a null canvas to collect plan shapes. ed.InpGroup and ed.Collect decide the
 * action: while the current group is being collected, each member is passed to RegisterPlanShape
 * instead of being drawn. Outline points come through the ed.Work arrays, which CalcColumnOutline
 * or CalcMemberOutline fill just before they are read. Plan metres become pixels through PlanScale
 * and the plan origin, with y flipped.
 */
#include "framing/FszMembers.h"

#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "framing/FszLists.h"
#include "framing/FszOutline.h"
#include "framing/FszShapes.h"
#include "framing/FszSpans.h"

namespace vorb {

namespace {

// Height of the name labels.
constexpr int32_t kLabelHeight = 12;
// Height of the region names.
constexpr int32_t kRegionLabelHeight = 11;

bool IsCollecting(const FszEditor& ed) {
  switch (ed.InpGroup) {
    case kGroupNode: return ed.Collect.Columns;
    case kGroupGirder: return ed.Collect.Girders;
    case kGroupWall: return ed.Collect.Walls;
    case kGroupRPlate: return ed.Collect.RPlates;
    case kGroupSlab: return ed.Collect.Slabs;
    default: return false;
  }
}

// Index i is valid only after CalcColumnOutline has filled the node outline arrays.
DevPoint NodeOutlinePoint(const FszEditor& ed, size_t i) {
  return ToDevice(ed, ed.Work.NodeOutlineX[i], ed.Work.NodeOutlineY[i]);
}

DevPoint MemberPoint(const FszEditor& ed, size_t i) {
  return ToDevice(ed, ed.Work.MemberOutlineX[i], ed.Work.MemberOutlineY[i]);
}

// The arc of the circle about c with plan radius r from a to b.
void PlanArc(const FszEditor& ed, FszCanvas& canvas, GeoPoint c, float r, DevPoint a, DevPoint b) {
  const DevPoint dc = ToDevice(ed, c.x, c.y);
  const int32_t dr = DeviceLength(ed, r);
  canvas.Arc({dc.x - dr, dc.y - dr}, {dc.x + dr, dc.y + dr}, a, b);
}

void NameLabel(const FszEditor& ed, FszCanvas& canvas, const std::string& text, float turn) {
  if (text.empty()) return;
  // The turn is passed scaled by 3600, so a quarter turn (0.25) gives 900.
  canvas.Text(ToDevice(ed, ed.Work.LabelX, ed.Work.LabelY), text, kLabelHeight,
              RoundI32(turn * 3600.0), kFszBlack);
}

// One pass of DrawFszColumn: 0 the node's own member, 1 the column on a
// footing.
void ColumnPass(FszEditor& ed, FszCanvas* canvas, int32_t index, int pass) {
  FszMemberRec* node = ed.Floor.Node(index);
  if (!node) return;
  // Pass 1 raises UpperColumnPass before checking for a floor above, and draws nothing when there
  // is none.
  if (pass == 1) {
    ed.UpperColumnPass = true;
    if (!ed.HasFloorAbove()) return;
  }
  // A node not in use is passed over; its data stay as they are.
  if (node->NodeState == -1) return;
  uint32_t color = kFszMaroon;
  // Below the grid group the mark sets the colour. An erase mark draws in the background colour
  // and turns the mark back to picked.
  if (ed.InpGroup < kGroupGrid) {
    switch (node->Mark) {
      case kMarkSameName:
      case kMarkPicked:
      case kMarkStart: color = kFszRed; break;
      case kMarkEnd: color = kFszGreen; break;
      case kMarkErase:
        color = kFszBackground;
        node->Mark = kMarkPicked;
        break;
      default: break;
    }
  } else if (node->Mark == kMarkHover) {
    color = kFszYellow;
  }
  // The pen is set even when the node then returns for having no name; DrawFszColumn restores
  // black afterwards.
  if (canvas) {
    canvas->SetPen(color);
    canvas->SetBrush(color, true);
  }
  if (node->Name.empty()) return;
  // Both shapes are set to 10000 before the outline is computed, so a shape the outline code does
  // not set is not taken from the previous node.
  ed.Work.ColumnShape = 10000;
  ed.Work.FootingShape = 10000;
  const std::string shown = CalcColumnOutline(ed, index);
  std::string text = node->Name;
  // In pass 1 a footing name is replaced by the text the outline computation returns; if that text
  // is empty, nothing is drawn.
  if (pass == 1 && StartsWithLetter(node->Name, 'F')) {
    text = shown;
    if (text.empty()) return;
  }
  if (ed.Collect.Columns) {
    // Only pass 0 registers, and only when NodeLevel is above −5000. A round column (shape 2, not
    // a footing) registers as kind 12 with radius NodeOutlineX[1] and centre at point 0.
    if (pass == 0 && ed.Work.NodeLevel > -5000.0f) {
      const bool footing = StartsWithLetter(text, 'F');
      const bool round = !footing && ed.Work.ColumnShape == 2;
      RegisterPlanShape(ed, round ? 12 : 0, 1, index, footing ? 0 : 1, 0, ed.Work.NodeLevel, -1.0f, text,
                        round ? ed.Work.NodeOutlineX[1] : 0, 0, round ? ed.Work.NodeOutlineX[0] : 0,
                        round ? ed.Work.NodeOutlineY[0] : 0);
    }
    return;
  }
  if (!canvas) return;
  if (StartsWithLetter(text, 'F')) {
    if (color == kFszMaroon) {
      canvas->SetPen(kFszNavy);
      canvas->SetBrush(kFszNavy, true);
    }
    std::vector<DevPoint> pts;
    for (size_t i = 0; i < 12; ++i) pts.push_back(NodeOutlinePoint(ed, i));
    canvas->Polygon(pts);
  } else {
    switch (ed.Work.ColumnShape) {
      case 2: {
        const DevPoint c = NodeOutlinePoint(ed, 0);
        const int32_t r = DeviceLength(ed, ed.Work.NodeOutlineX[1]);
        // Giving the same start and end point draws the whole circle.
        canvas->Arc({c.x - r, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y - r}, {c.x - r, c.y - r});
        break;
      }
      case 3: {
        canvas->Polyline({NodeOutlinePoint(ed, 0), NodeOutlinePoint(ed, 1), NodeOutlinePoint(ed, 2),
                          NodeOutlinePoint(ed, 3)});
        const float t = ed.Work.NodeOutlineX[6];
        if (t > 0) {
          const float half = std::hypot(ed.Work.NodeOutlineX[3] - ed.Work.NodeOutlineX[0],
                                        ed.Work.NodeOutlineY[3] - ed.Work.NodeOutlineY[0]) /
                             2;
          // The radius comes from the rise t and half the chord. A 1.0 chord (half 0.5) with
          // t=0.25 gives 0.125 + 0.25/0.5 = 0.625. A t of 0 or less draws no arc.
          PlanArc(ed, *canvas, {ed.Work.NodeOutlineX[4], ed.Work.NodeOutlineY[4]}, t / 2 + half * half / (2 * t),
                  NodeOutlinePoint(ed, 3), NodeOutlinePoint(ed, 0));
        }
        break;
      }
      default:
        canvas->Polygon({NodeOutlinePoint(ed, 0), NodeOutlinePoint(ed, 1), NodeOutlinePoint(ed, 2),
                         NodeOutlinePoint(ed, 3)});
        break;
    }
  }
  if (pass == 0 && ed.InpGroup == kGroupNode && ed.ShowNames) NameLabel(ed, *canvas, node->Name, 0);
}

}  // namespace

// Pixels of a plan length; values a damaged file may hold (not finite,
// beyond any screen) are held to a range every canvas can take.
int32_t Pixels(double v) {
  constexpr double kLimit = 1e8;
  // A NaN fails both tests and becomes −1e8, +∞ becomes 1e8, and −∞ becomes −1e8.
  if (!(v > -kLimit)) v = -kLimit;
  if (!(v < kLimit)) v = kLimit;
  return RoundI32(v);
}

DevPoint ToDevice(const FszEditor& ed, float x, float y) {
  // Metres times PlanScale times 1000 give pixels. With PlanScale 0.01, x=2.5 is 25 pixels right
  // of PlanOriginX, and y is subtracted so that plan up becomes screen up.
  const double s = static_cast<double>(ed.PlanScale) * 1000.0;
  return {Pixels(x * s) + ed.PlanOriginX, ed.PlanOriginY - Pixels(y * s)};
}

int32_t DeviceLength(const FszEditor& ed, float metres) {
  return Pixels(metres * static_cast<double>(ed.PlanScale) * 1000.0);
}

void DrawFszColumn(FszEditor& ed, FszCanvas* canvas, int32_t node) {
  // UpperColumnPass is reset around each pass because pass 1 sets it. The final black pen and
  // brush keep later drawing from taking a mark colour.
  ed.UpperColumnPass = false;
  ColumnPass(ed, canvas, node, 0);
  ed.UpperColumnPass = false;
  ColumnPass(ed, canvas, node, 1);
  ed.UpperColumnPass = false;
  if (canvas) {
    canvas->SetPen(kFszBlack);
    canvas->SetBrush(kFszBlack, true);
  }
}

std::string MemberLabelText(const FszEditor& ed, int32_t line, int32_t first) {
  if (!ed.Floor.HasGbw(line, first)) return {};
  const FszGbwRec& g = ed.Floor.Gbw(line, first);
  // In part 1 a girder with a continuous footing shows it in parentheses, for example "FG1(FB1)".
  // Walls show their name only in part 2 outside mode 4, and everything else is empty, which
  // NameLabel skips.
  if (ed.InpGroup == kGroupGirder) {
    std::string text = g.Name;
    if (ed.PartIndex == 1) {
      const std::string band = ContinuousFootingName(ed, g.Name);
      if (!band.empty()) text += "(" + band + ")";
    }
    return text;
  }
  if (ed.InpGroup == kGroupWall && ed.PartIndex == 2 && ed.InpMode != 4) return g.WallName;
  return {};
}

void DrawFszMember(FszEditor& ed, FszCanvas* canvas, int32_t line, int32_t first, int32_t last) {
  FszFloor& f = ed.Floor;
  // Both ends of the span must have records, and a span whose first segment is deleted is skipped.
  if (!f.HasGbw(line, first) || !f.HasGbw(line, last)) return;
  const FszGbwRec& a = f.Gbw(line, first);
  if (a.Kind == kSegDeleted) return;
  uint32_t color = kFszBlack;
  bool outline = false;
  switch (ed.InpGroup) {
    case kGroupGirder: {
      // In mode 3 part 1, fuchsia marks a girder with either top level below kFszUnsetLevel; a
      // same-name, hover or picked mark then overrides it with yellow.
      if (ed.FootingBandView)
        color = kFszNavy;
      else if (ed.InpMode == 3 && ed.PartIndex == 1 && (a.TopSt < kFszUnsetLevel || a.TopEd < kFszUnsetLevel))
        color = kFszFuchsia;
      if (a.Sel == kMarkSameName || a.Sel == kMarkHover || a.Sel == kMarkPicked) color = kFszYellow;
      outline = !a.Name.empty();
      // In the band view, the outline is drawn only when the girder has a continuous footing. This
      // lookup also fills Work.Girder, which CalcMemberOffset reads below.
      if (outline && ed.FootingBandView) {
        LookupGirderSection(ed, a.Name);
        outline = ed.Work.Girder.BandFooting;
      }
      break;
    }
    case kGroupWall:
      color = kFszBlue;
      if (!a.WallName.empty() && (a.HeightSt < kFszUnsetLevel || a.HeightEd < kFszUnsetLevel)) color = kFszGreen;
      if (a.SelW == kMarkSameName || a.SelW == kMarkStart || a.SelW == kMarkHover || a.SelW == kMarkPicked)
        color = kFszYellow;
      outline = !a.WallName.empty();
      break;
    case kGroupGrid:
      if ((a.Sel == kMarkHover && ed.InpMode == 5) || (a.Sel == kMarkStart && ed.InpMode == 7)) color = kFszYellow;
      break;
    default: break;
  }
  // The pen is set even when nothing is drawn after it.
  if (canvas) canvas->SetPen(color);
  if (!outline) return;
  CalcMemberOutline(ed, line, first, last);
  const bool collecting = IsCollecting(ed);
  float ri = 0, ro = 0;
  GeoPoint centre{kFszUnsetLevel, kFszUnsetLevel};
  if (a.Kind == kSegStraight) {
    if (!collecting && canvas) {
      std::vector<DevPoint> pts;
      for (size_t i = 0; i < 8; ++i) pts.push_back(MemberPoint(ed, i));
      canvas->SetBrush(color, false);
      canvas->Polygon(pts);
    }
  } else {
    // The inner and outer radii are the segment radius plus the offset, minus or plus half the
    // width. With Radius 5, offset 0.1 and width 0.3, they are 4.95 and 5.25.
    const float o = CalcMemberOffset(ed, line, first, ed.Work.MemberWidth);
    centre = {a.CentreX, a.CentreY};
    const float w = ed.Work.MemberWidth;
    ri = a.Radius + o - w / 2;
    ro = a.Radius + o + w / 2;
    if (!collecting && canvas) {
      canvas->Polyline({MemberPoint(ed, 0), MemberPoint(ed, 1)});
      // The inner arc runs from point 1 to point 2 and the outer arc from point 6 to point 5,
      // matching the order the outline points go round.
      PlanArc(ed, *canvas, centre, ri, MemberPoint(ed, 1), MemberPoint(ed, 2));
      canvas->Polyline({MemberPoint(ed, 2), MemberPoint(ed, 3), MemberPoint(ed, 4)});
      canvas->Polyline({MemberPoint(ed, 4), MemberPoint(ed, 5)});
      PlanArc(ed, *canvas, centre, ro, MemberPoint(ed, 6), MemberPoint(ed, 5));
      canvas->Polyline({MemberPoint(ed, 6), MemberPoint(ed, 7), MemberPoint(ed, 0)});
    }
  }
  if ((ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) && ed.ShowNames && canvas && !collecting) {
    // The label angle is taken from outline point 3 toward point 0.
    const float turn = LineAngleTurns(ed.Work.MemberOutlineX[3], ed.Work.MemberOutlineY[3], ed.Work.MemberOutlineX[0],
                                      ed.Work.MemberOutlineY[0]);
    if (ed.InpGroup == kGroupWall && ed.InpMode == 4) {
      // The opening sub-mode writes the openings of the run instead.
      for (const FixAllRec& o : f.FixAllList)
        if (o.FixLine == line && o.FixSeg >= first && o.FixSeg <= last)
          canvas->Text(ToDevice(ed, o.FixA2, o.FixB2), OpeningSizeName(ed, o.FixName), kLabelHeight, 0, kFszBlack);
    } else {
      NameLabel(ed, *canvas, MemberLabelText(ed, line, first), turn);
    }
  }
  if (collecting) {
    const std::string& name = ed.InpGroup == kGroupWall ? a.WallName : a.Name;
    // Straight spans register with zero radii and the unset centre, while arcs pass ri, −ro and
    // the centre.
    if (!name.empty())
      RegisterPlanShape(ed, a.Kind, ed.InpGroup, line, first, last, ed.Work.Level1, ed.Work.Level2, name, ri, -ro,
                        centre.x, centre.y);
  }
}

void DrawAllMembers(FszEditor& ed, FszCanvas* canvas) {
  FszFloor& f = ed.Floor;
  for (int32_t g = 0; g < f.GroupCount(); ++g) {
    int32_t a = 0;
    // After each span, a moves past its last member; the max keeps the walk moving forward even
    // when a span ends before a. The 100000 cap bounds the loop.
    for (int32_t runs = 0; runs < 100000 && a < f.MemberNum(g); ++runs) {
      const auto [first, last] = FindMemberSpan(ed, g, a);
      DrawFszMember(ed, canvas, g, first, last);
      a = std::max(last, a) + 1;
    }
  }
}

void DrawRegionLabels(FszEditor& ed, FszCanvas* canvas) {
  const RegionKind kind = ed.InpGroup == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab;
  const auto& regions = ed.Floor.Regions(kind);
  for (size_t i = 0; i < regions.size(); ++i) {
    const FszSlabRec& r = regions[i];
    // While collecting, only named regions are registered and nothing is drawn.
    if (IsCollecting(ed)) {
      if (!r.Name.empty())
        RegisterPlanShape(ed, 0, ed.InpGroup, static_cast<int32_t>(i), 0, 0, r.Level, 0, r.Name, 0, 0, 0, 0);
      continue;
    }
    if (!canvas) continue;
    const DevPoint p = ToDevice(ed, r.LabelX, r.LabelY);
    const uint32_t color = (r.Mark == kMarkPicked || r.Mark == kMarkSameName) ? kFszRed : kFszGreen;
    canvas->SetPen(color);
    // An unnamed region is marked with a small filled dot.
    if (r.Name.empty()) {
      canvas->SetBrush(color, true);
      canvas->Ellipse({p.x - 2, p.y - 2}, {p.x + 3, p.y + 3});
      continue;
    }
    canvas->SetBrush(color, false);
    // The text is centred at 5 pixels per CP932 byte. A 4-byte name starts 10 pixels left of the
    // point and is ringed at radius 13.
    const int32_t n = static_cast<int32_t>(Cp932Length(r.Name));
    canvas->Text({p.x - 5 * n / 2, p.y - 5}, r.Name, kRegionLabelHeight, 0, color);
    const int32_t rad = 5 * n / 2 + 3;
    canvas->Arc({p.x - rad, p.y - rad}, {p.x + rad + 1, p.y + rad + 1}, {p.x - rad, p.y - rad},
                {p.x - rad, p.y - rad});
  }
}

void CollectPlanShapes(FszEditor& ed) {
  ed.PlanShapes.clear();
  // Each group runs in turn and its flag is cleared after its run. IsCollecting checks only the
  // current group's flag, so the flags of groups still to come do not matter. The routine ends
  // with InpGroup on the slab group and FootingBandView off.
  ed.Collect = {true, true, true, true, true};
  ed.InpGroup = kGroupNode;
  for (int32_t n = 0; n < ed.Floor.ColumnCount(); ++n) DrawFszColumn(ed, nullptr, n);
  ed.Collect.Columns = false;
  ed.InpGroup = kGroupGirder;
  ed.FootingBandView = false;
  DrawAllMembers(ed, nullptr);
  ed.Collect.Girders = false;
  ed.InpGroup = kGroupWall;
  DrawAllMembers(ed, nullptr);
  ed.Collect.Walls = false;
  ed.InpGroup = kGroupRPlate;
  DrawRegionLabels(ed, nullptr);
  ed.Collect.RPlates = false;
  ed.InpGroup = kGroupSlab;
  DrawRegionLabels(ed, nullptr);
  ed.Collect.Slabs = false;
}

}  // namespace vorb
