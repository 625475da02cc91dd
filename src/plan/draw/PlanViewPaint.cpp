/*
 * Paints the plan view onto any QPainter. PaintPlanView draws the grid and node lines, then
 * PaintPlanLayers. PaintPlanLayers draws the current floor's members in an order chosen by
 * PlanWorkMode and PlanFiniSubMode, and passes every other layer to the caller's overlay hook.
 * Members are drawn edge by edge from their outline vertices as lines or arcs; labels,
 * thickenings, node lines and toggled marks have their own routines. The paint writes into shared
 * model state (ObjectWorkBlock, PickListA, the input line's saved chord) and reports what it found
 * in PlanPaintNotes.
 */
#include "plan/draw/PlanViewPaint.h"

#include <QPolygon>
#include <cmath>

#include "common/OutlineKernel.h"
#include "common/draw/PageCanvas.h"
#include "common/draw/WinColor.h"
#include "plan/network/PlanNetwork.h"
#include "plan/draw/PlanFacePaint.h"
#include "plan/draw/PlanFrameDraw.h"

namespace vorb {

namespace {

// Negative indices and indices at or past n are rejected, so every list access below is checked
// first.
bool InList(int32_t i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

QPoint Screen(const PlanModel& m, double x, double y) {
  return {PlanScreenX(m.View, x), PlanScreenY(m.View, y)};
}

QPen SolidPen(int32_t colour, int width = 1) {
  QPen pen(FromWinColor(colour), width, Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// The stored index goes through NodePoint before the lookup. The position is the point's base plus
// its offset, and on false x and y are left untouched.
bool PointPos(const PlanFloor& fl, int32_t stored, double& x, double& y) {
  const int32_t i = NodePoint(stored);
  if (!InList(i, fl.Points.size())) return false;
  const CpxPoint& pt = fl.Points[static_cast<size_t>(i)];
  x = static_cast<double>(pt.X) + pt.DX;
  y = static_cast<double>(pt.Y) + pt.DY;
  return true;
}

void DrawNode(QPainter& p, const PlanModel& m, const CpxNode& n) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // A node is drawn only when both end points resolve. Kind 2 is an arc; any other kind is drawn
  // straight.
  if (!PointPos(fl, n.StartPoint, x1, y1) || !PointPos(fl, n.EndPoint, x2, y2)) return;
  if (n.Kind == 2)
    DrawPlanArc(p, m.View, x1, y1, x2, y2, n.CentreX, n.CentreY, n.Radius);
  else
    p.drawLine(Screen(m, x1, y1), Screen(m, x2, y2));
}

void Dot(QPainter& p, QPoint c, int32_t colour) {
  p.setPen(SolidPen(colour));
  p.setBrush(FromWinColor(colour));
  p.drawEllipse(QRect(c.x() - 2, c.y() - 2, 5, 5));
}

// Three TriangleList points make one triangle. Drawing stops at count or when the list runs short:
// count 4 with 10 points draws 3 triangles.
void FillTriangles(QPainter& p, const PlanModel& m, int32_t count, int32_t colour) {
  p.setPen(SolidPen(colour));
  p.setBrush(FromWinColor(colour));
  for (int32_t t = 0; t < count && static_cast<size_t>(3 * t + 2) < TriangleList.size(); ++t) {
    QPolygon tri;
    for (int k = 0; k < 3; ++k) {
      const GeoPoint& g = TriangleList[static_cast<size_t>(3 * t + k)];
      tri << Screen(m, g.x, g.y);
    }
    p.drawPolygon(tri);
  }
}

// A footing is a kind-1 member whose name starts with F or f; an empty name is never one.
bool IsFooting(const CpxPlanObject& o) {
  return o.Kind == 1 && !o.Name.empty() && (o.Name[0] == 'F' || o.Name[0] == 'f');
}

}  // namespace

void TogglePointMark(PlanMarks& marks, int32_t point) {
  // erase returns 1 when the mark was there, so a second call removes what the first added.
  if (!marks.Points.erase(point)) marks.Points.insert(point);
}

void ToggleVertexMark(PlanMarks& marks, int32_t object, int32_t vertex) {
  if (!marks.Vertices.erase({object, vertex})) marks.Vertices.insert({object, vertex});
}

void DrawPlanLabel(QPainter& p, const PlanLabel& l) {
  p.save();
  QFont f(PrintFontFamily(QStringLiteral("ＭＳ Ｐゴシック"), false));
  f.setPointSize(8);
  p.setFont(f);
  p.setPen(FromWinColor(kColourDarkRed));
  // Opaque mode fills the background colour behind the text. TextDontClip keeps long text from
  // being cut at the 2000 × 200 box.
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(FromWinColor(l.Green ? kColourGreen : kColourWhite));
  p.drawText(QRect(l.X, l.Y, 2000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
             QString::fromStdString(l.Text));
  p.restore();
}

void DrawPlanObjectMode(QPainter& p, PlanModel& m, const PlanPaintOptions& o, int32_t floor, int32_t index) {
  if (!InList(floor, m.Floors.size())) return;
  const PlanFloor& fl = m.Floor(floor);
  if (!InList(index, fl.PlanObjects.size())) return;
  const CpxPlanObject& obj = fl.PlanObjects[static_cast<size_t>(index)];
  // In mode 20, sub-mode 0, kind-2 members are left out entirely.
  if (m.PlanWorkMode == 20 && m.PlanFiniSubMode == 0 && obj.Kind == 2) return;
  const int32_t colour = PlanObjectPenColour(m, obj, o);
  p.save();
  p.setBrush(Qt::NoBrush);
  const int32_t first = obj.OutlineFirst, end = obj.OutlineEnd;
  for (int32_t j = first; j < end; ++j) {
    // The last vertex joins back to the first: first 4 and end 7 draw 4–5, 5–6 and 6–4. Any index
    // outside the vertex list ends the loop.
    const int32_t k = j + 1 < end ? j + 1 : first;
    if (!InList(j, fl.OutlineVertices.size()) || !InList(k, fl.OutlineVertices.size())) break;
    const CpxOutlineVertex& a = fl.OutlineVertices[static_cast<size_t>(j)];
    const CpxOutlineVertex& b = fl.OutlineVertices[static_cast<size_t>(k)];
    // Kinds 2 and 5 ignore arc data and draw every edge straight in the member colour.
    if (obj.Kind == 2 || obj.Kind == 5) {
      p.setPen(SolidPen(colour));
      p.drawLine(Screen(m, a.X, a.Y), Screen(m, b.X, b.Y));
      continue;
    }
    // An edge whose start vertex has Flag 1 is drawn three pixels wide in blue.
    p.setPen(a.Flag == 1 ? SolidPen(kColourBlue, 3) : SolidPen(colour));
    const float r = a.ArcR;
    // A radius near zero is a straight edge, and NaN or 9000 and above draws no edge. A positive
    // radius runs from a to b; a negative one runs from b to a with the radius negated.
    if (std::fabs(r) < 0.001f)
      p.drawLine(Screen(m, a.X, a.Y), Screen(m, b.X, b.Y));
    else if (std::isnan(r) || r >= 9000)
      continue;
    else if (r > 0)
      DrawPlanArc(p, m.View, a.X, a.Y, b.X, b.Y, a.ArcCX, a.ArcCY, r);
    else
      DrawPlanArc(p, m.View, b.X, b.Y, a.X, a.Y, a.ArcCX, a.ArcCY, -r);
  }
  // Only these three Spare48 colours put a dot at the label point.
  if (obj.Spare48 == kColourBlueGrey || obj.Spare48 == kColourYellow || obj.Spare48 == kColourGreen)
    Dot(p, Screen(m, obj.LabelX, obj.LabelY), obj.Spare48);
  p.restore();
}

void DrawHighlightNumbers(QPainter& p, const PlanModel& m, const PlanPaintOptions& o) {
  for (const PlanLabel& l : HighlightLabels(m, o)) DrawPlanLabel(p, l);
}

void DrawLevelLabels(QPainter& p, const PlanModel& m, const PlanPaintOptions& o) {
  for (const PlanLabel& l : LevelLabels(m, o)) DrawPlanLabel(p, l);
}

void DrawThickeningRegion(QPainter& p, PlanModel& m, const MashiconRec& r) {
  const int32_t c = r.Colour;
  CpxWorkBlock& b = m.ObjectWorkBlock;
  // The count is clamped to 0 to kOutlineVertices so the copies below stay inside the block's
  // arrays.
  const int32_t n = std::clamp(r.OutlineCount[0], 0, static_cast<int32_t>(MashiconRec::kOutlineVertices));
  // The region's outline is copied into the model's shared ObjectWorkBlock before the calls below
  // that take the model.
  b.Count = n;
  b.DisplayCode = 0;
  for (int32_t j = 0; j < n; ++j) {
    b.X[static_cast<size_t>(j)] = r.OutlineX[0][static_cast<size_t>(j)];
    b.Y[static_cast<size_t>(j)] = r.OutlineY[0][static_cast<size_t>(j)];
  }
  p.save();
  // Shape 0 is filled from the triangulation, shape 2 is outlined edge by edge, and other shapes
  // only fill the work block.
  if (r.MemberShape == 0) {
    FillTriangles(p, m, TriangulateWorkBlock(m, 0, 3), c);
  } else if (r.MemberShape == 2) {
    p.setPen(SolidPen(c, 2));
    p.setBrush(FromWinColor(c));
    for (int32_t j = 0; j < n; ++j) {
      // (j + 1) % n closes the outline back to vertex 0.
      const size_t a = static_cast<size_t>(j), z = static_cast<size_t>((j + 1) % n);
      const float rad = a < r.EdgeRadius[0].size() ? r.EdgeRadius[0][a] : 0.0f;
      const float x1 = r.OutlineX[0][a], y1 = r.OutlineY[0][a], x2 = r.OutlineX[0][z], y2 = r.OutlineY[0][z];
      if (std::fabs(rad) < 0.001f)
        p.drawLine(Screen(m, x1, y1), Screen(m, x2, y2));
      else if (rad > 0)
        DrawPlanArc(p, m.View, x1, y1, x2, y2, r.ArcCentre[0], r.ArcCentre[1], rad);
      else
        DrawPlanArc(p, m.View, x2, y2, x1, y1, r.ArcCentre[0], r.ArcCentre[1], -rad);
      // Arc data is stored only where the block's arc arrays have room.
      if (a < b.ArcR.size()) {
        b.ArcR[a] = rad;
        b.ArcCX[a] = r.ArcCentre[0];
        b.ArcCY[a] = r.ArcCentre[1];
      }
    }
    // The centre dot uses the block's CentreX and CentreY, drawn only when ArcRegionMidPoint
    // returns true.
    if (ArcRegionMidPoint(m)) Dot(p, Screen(m, b.CentreX, b.CentreY), c);
  }
  p.restore();
}

void DrawThickeningsOnPlan(QPainter& p, PlanModel& m, const MashiconRec* work) {
  for (const MashiconRec& r : m.PlanMashicons) DrawThickeningRegion(p, m, r);
  if (work) DrawThickeningRegion(p, m, *work);
}

void DrawNodeLines(QPainter& p, const PlanModel& m, int32_t colour) {
  p.save();
  p.setPen(QPen(FromWinColor(colour), 1, colour == kColourSilver ? Qt::DotLine : Qt::SolidLine));
  p.setBrush(Qt::NoBrush);
  for (const CpxNode& n : m.Floor(m.CurFloor).Nodes) {
    // Kind -1 nodes and nodes of other grid lines are skipped. From mode 1000 only the first node
    // matching SelectedItem is drawn, then the loop stops.
    if (n.Kind == -1 || n.Line != m.Edit.SelectedKey) continue;
    if (m.PlanWorkMode < 1000) {
      DrawNode(p, m, n);
    } else if (n.Segment == m.Edit.SelectedItem) {
      DrawNode(p, m, n);
      break;
    }
  }
  p.restore();
}

void DrawNodeSegment(QPainter& p, const PlanModel& m, int32_t node, bool editTargetBeams) {
  const auto& nodes = m.Floor(m.CurFloor).Nodes;
  if (!InList(node, nodes.size())) return;
  p.save();
  p.setPen(editTargetBeams ? QPen(FromWinColor(kColourSilver), 1, Qt::DotLine) : SolidPen(kColourRed));
  p.setBrush(Qt::NoBrush);
  DrawNode(p, m, nodes[static_cast<size_t>(node)]);
  p.restore();
}

void DrawInputLine(QPainter& p, PlanModel& m, const GeoSeg& chord, bool editTargetBeams, bool secondFlag,
                   GeoSeg& saved) {
  GeoSeg line;
  int32_t colour = 0;
  // In sub-mode 0 the chord replaces saved only when beams are not edited, so the last wall or
  // column chord stays drawn, in colour 0, while beams are edited.
  if (m.PlanFiniSubMode == 0) {
    if (!editTargetBeams) saved = chord;
    line = saved;
    colour = editTargetBeams ? 0 : kColourRed;
  } else if (m.PlanFiniSubMode == 2) {
    line = m.WorkSeg;
    colour = secondFlag ? 0 : kColourRed;
  } else {
    return;
  }
  p.save();
  p.setPen(SolidPen(colour));
  p.drawLine(Screen(m, line.x1, line.y1), Screen(m, line.x2, line.y2));
  p.restore();
}

void DrawPlanMarks(QPainter& p, const PlanModel& m, const PlanMarks& marks) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  p.save();
  p.setPen(SolidPen(kColourRed));
  p.setBrush(FromWinColor(kColourRed));
  auto mark = [&](double x, double y) {
    const QPoint c = Screen(m, x, y);
    p.drawEllipse(QRect(c.x() - 3, c.y() - 3, 7, 7));
  };
  for (int32_t i : marks.Points) {
    double x = 0, y = 0;
    if (PointPos(fl, i, x, y)) mark(x, y);
  }
  for (const auto& [obj, vertex] : marks.Vertices) {
    if (!InList(obj, fl.PlanObjects.size())) continue;
    // A vertex mark is an offset from its member's OutlineFirst, so it follows the member if its
    // outline moves in the list.
    const int32_t at = fl.PlanObjects[static_cast<size_t>(obj)].OutlineFirst + vertex;
    if (InList(at, fl.OutlineVertices.size()))
      mark(fl.OutlineVertices[static_cast<size_t>(at)].X, fl.OutlineVertices[static_cast<size_t>(at)].Y);
  }
  p.restore();
}

PlanPaintNotes PaintPlanView(QPainter& p, PlanModel& m, const PlanPaintInput& in) {
  // The grid goes first so that every layer paints over it. Its ruler flag is put into the notes
  // after the layers.
  const bool rulers = DrawGridAndNodeLines(p, m, in.Width, in.Height);
  PlanPaintNotes notes = PaintPlanLayers(p, m, in);
  notes.RulersDue = rulers;
  return notes;
}

PlanPaintNotes PaintPlanLayers(QPainter& p, PlanModel& m, const PlanPaintInput& in) {
  PlanPaintNotes notes;
  const PlanPaintOptions& o = in.Options;
  // Without an Overlay function every hook call does nothing, and the paint draws only its own
  // layers.
  auto hook = [&](PlanOverlay ov, int32_t arg = kPlanNone) {
    if (in.Overlay) in.Overlay(p, ov, arg);
  };
  const int32_t mode = m.PlanWorkMode, sub = m.PlanFiniSubMode;
  const int32_t f = m.CurFloor;
  hook(PlanOverlay::DrawTracePoints);
  if (o.GlueWalls) hook(PlanOverlay::DrawGlueEntries);

  // Finishing sub-modes 8, 9 and 91 replace the member layers entirely with room overlays.
  const bool finishingView = mode == 20 && (sub == 8 || sub == 9 || sub == 91);
  if (finishingView) {
    // A room counts as selected only when its index is set and SelectedRoomWord is 0.
    const bool roomSelected = o.SelectedRoom < kPlanNoneLimit && o.SelectedRoomWord == 0;
    if (sub == 8) {
      if (o.AllRoomsColoured) hook(PlanOverlay::DrawRooms);
      if (roomSelected) {
        if (o.Openings) hook(PlanOverlay::DrawRoomOpenings, o.SelectedRoom);
        if (!o.AllRoomsColoured) {
          hook(PlanOverlay::FillRoomPolygon, o.SelectedRoom);
          hook(PlanOverlay::DrawRoomBeams, o.SelectedRoom);
        }
        if (o.RoomDimensions) hook(PlanOverlay::DrawRoomDimensions, o.SelectedRoom);
        if (o.OuterFaces) hook(PlanOverlay::DrawRoomSlabs, o.SelectedRoom);
        if (o.RoomAreas) hook(PlanOverlay::TriangulateRoomOutline, o.SelectedRoom);
      }
      if (o.AllRoomsColoured && o.RoomOuterFaces) hook(PlanOverlay::DrawAllRoomSlabs);
      if (roomSelected && o.RoomAreas) hook(PlanOverlay::TriangulateRoomOutline, o.SelectedRoom);
      hook(PlanOverlay::DrawAllRoomOutlines);
    } else if (sub == 9) {
      hook(PlanOverlay::DrawRoomFaces);
    } else {
      if (o.RoomEditPointsShown) hook(PlanOverlay::DrawRoomEditPoints);
      hook(PlanOverlay::DrawRoomEditState, 0);
      hook(PlanOverlay::DrawWallSegments);
    }
  } else {
    // Members are drawn in modes 2 and 3 always, otherwise only when ShowMembers is on.
    const bool drawObjects = mode == 2 || mode == 3 || o.ShowMembers;
    if (drawObjects) {
      const KindPair pq = PlanKindPair(mode, sub, o, true);
      const auto& objs = m.Floor(f).PlanObjects;
      const int32_t count = static_cast<int32_t>(objs.size());
      auto label = [&](int32_t i) {
        const CpxPlanObject& obj = objs[static_cast<size_t>(i)];
        DrawPlanLabel(p, MemberNameLabel(obj.Name, PlanScreenX(m.View, obj.LabelX), PlanScreenY(m.View, obj.LabelY)));
      };
      auto shown = [&](int32_t i) { return objs[static_cast<size_t>(i)].OutlineForm != -1; };
      // Mode 3 skips the first two passes. Pass one draws kind-2 members, pass two kinds 1 and 5
      // outside the target pair, and pass three the pair on top.
      if (mode != 3) {
        for (int32_t i = 0; i < count; ++i) {
          if (objs[static_cast<size_t>(i)].Kind != 2 || !shown(i)) continue;
          DrawPlanObjectMode(p, m, o, f, i);
          if (o.FormworkNames && mode == 0) label(i);
        }
        for (int32_t i = 0; i < count; ++i) {
          const CpxPlanObject& obj = objs[static_cast<size_t>(i)];
          if (!shown(i) || obj.Kind == pq.first || obj.Kind == pq.second || (obj.Kind != 1 && obj.Kind != 5)) continue;
          DrawPlanObjectMode(p, m, o, f, i);
          // A footing also draws the members of the floor above that CollectObjectsInside puts in
          // PickListA, if that floor exists.
          if (IsFooting(obj) && f + 1 <= m.FloorCount && InList(f + 1, m.Floors.size())) {
            CollectObjectsInside(m, f + 1, i);
            for (const CpxListRow& row : m.PickListA) DrawPlanObjectMode(p, m, o, f + 1, row.Index);
          }
          if (o.FormworkNames && mode == 0) label(i);
        }
      }
      static const int32_t kKindOfTarget[] = {1, 2, 5};
      // MemberTarget 0, 1 and 2 pick kinds 1, 2 and 5; any other value gives 0, which labels no
      // kind beyond mode 0.
      const int32_t labelKind = o.MemberTarget >= 0 && o.MemberTarget < 3 ? kKindOfTarget[o.MemberTarget] : 0;
      bool drew = false;
      for (int32_t i = 0; i < count; ++i) {
        const CpxPlanObject& obj = objs[static_cast<size_t>(i)];
        if (!shown(i) || (obj.Kind != pq.first && obj.Kind != pq.second)) continue;
        DrawPlanObjectMode(p, m, o, f, i);
        drew = true;
        // The yellow member is the selected one; with several, the last wins.
        if (obj.Spare48 == kColourYellow) notes.SelectedObject = i;
        if (o.FormworkNames && (mode == 0 || obj.Kind == labelKind)) label(i);
      }
      // In modes 1 to 3 with no target member drawn, the mode layers are skipped and the notes
      // report it.
      if (!drew && mode >= 1 && mode <= 3) {
        notes.NoTargetMembers = true;
      } else {
        if (o.SteelTarget == 5) {
          // Steel target 5 draws every face region of the floor, mapped to the screen through the
          // view.
          for (size_t r = 0; r < m.Floor(f).Faces.Regions.size(); ++r)
            DrawMemberFace(p, m, static_cast<int32_t>(r), o.PlaceMode, false,
                           [&](float x, float y) { return QPointF(Screen(m, x, y)); });
          if (sub == 1) hook(PlanOverlay::DrawWorkLineMark);
        }
        switch (mode) {
          case 0: DrawHighlightNumbers(p, m, o); break;
          case 1:
            DrawHighlightNumbers(p, m, o);
            DrawThickeningsOnPlan(p, m, in.ThickeningWork);
            break;
          case 2:
            if (o.Check2) hook(PlanOverlay::DrawOpeningLabels);
            break;
          case 3: hook(PlanOverlay::DrawSlitLabels); break;
          case 9: hook(PlanOverlay::PaintFixtures); break;
          case 4:
            if (sub == 1 || sub == 2) hook(PlanOverlay::DrawDragQuad);
            break;
          case 20:
            if (sub == 0) {
              hook(PlanOverlay::DrawRooms);
              if (o.RoomListItem > 0 && o.Check2) hook(PlanOverlay::ZoomToRoom);
            } else if (sub == 3 || sub == 4) {
              hook(PlanOverlay::DrawOuterFaceOverlay);
              hook(PlanOverlay::DrawAllRoomSlabs);
            } else if (sub == 5 || sub == 10) {
              hook(PlanOverlay::DrawRooms);
            } else if (sub == 6) {
              hook(PlanOverlay::HighlightRoomPolygon, o.SelectedRoom);
            } else if (sub == 7) {
              hook(PlanOverlay::DrawCurrentRoom);
            } else if (sub == 8) {
              const int32_t rooms = static_cast<int32_t>(m.Floor(f).Fini[kFiniRooms].Count());
              for (int32_t r = 0; r < rooms; ++r) hook(PlanOverlay::FillRoomPolygon, r);
            } else if (sub >= 20 && sub <= 22) {
              hook(PlanOverlay::DrawRoomTypeGroups);
            } else if (sub == 53) {
              hook(PlanOverlay::DrawGlueFaces);
            } else if (sub == 55) {
              hook(PlanOverlay::FillMemberOutlines);
            }
            break;
          case 1001:
            if (o.PlaceMode == 0 && o.FaceMode == 0 && sub == 1) hook(PlanOverlay::DrawDivisionPoints);
            break;
          case 1002:
          case 1005:
            if (o.WallColourCheck) hook(PlanOverlay::DrawSecondaryWallsByType);
            break;
          case 2000:
            if (sub == 1) hook(PlanOverlay::DrawWorkLineMark);
            break;
          case 9000:
            if (o.PickedPointsShown) hook(PlanOverlay::DrawPickedPoints);
            break;
          case 9999:
            hook(PlanOverlay::FillMemberOutlines);
            hook(PlanOverlay::DrawMarkedRoomNames);
            break;
          default: break;
        }
      }
      // End of the members: the picked one once more on top, the labels.
      if (notes.SelectedObject != kPlanNone) DrawPlanObjectMode(p, m, o, f, notes.SelectedObject);
      DrawHighlightNumbers(p, m, o);
      if (o.SlabLevels || o.PressureLevels) DrawLevelLabels(p, m, o);
    }
    // Line input marks.
    if (mode == 1001 && sub > 0) hook(PlanOverlay::DrawStartEndMark);
    if (mode == 1002 && sub == 1) hook(PlanOverlay::DrawStartEndMark);
    if (mode == 1002 && sub == 2) hook(PlanOverlay::DrawLengthRubberLine);
    if (mode == 1021 || mode == 1022) hook(PlanOverlay::DrawSteelObjectsOnPlan);
  }
  // The tail of every paint.
  if (mode == -1) hook(PlanOverlay::DrawTracePoints);
  if (mode == 20 && o.Check2) hook(PlanOverlay::DrawAllRoomSlabs);
  if (o.Names) hook(PlanOverlay::DrawRoomNames);
  if (sub == 55) {
    if (o.EraseItem == 0) hook(PlanOverlay::DrawOpeningLabels);
    else if (o.EraseItem == 1) hook(PlanOverlay::DrawSecondaryWallsByType);
    else if (o.EraseItem == 2) hook(PlanOverlay::DrawRoomNames);
  }
  if (mode == 20 && sub == 44) hook(PlanOverlay::DrawFiniMemberOutlines);
  if (mode == 20 && sub == 45) hook(PlanOverlay::DrawRoomTrace);
  if (sub == 555) hook(PlanOverlay::ResetPlanPenWidth);
  // The toggled marks are painted last, over everything else.
  if (in.Marks) DrawPlanMarks(p, m, *in.Marks);
  return notes;
}

}  // namespace vorb
