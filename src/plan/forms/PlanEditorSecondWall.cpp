// Tcomplex's secondary-wall placing (２次壁, 壁, 配置): the plan box's
// pointer in work mode 1005 with 配置 chosen, the dimension label beside the
// pointer, the marks of the dialogue painted over the plan, the measuring
// ruler's commits, <Back and TP(確定).
#include <memory>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "plan/view/PlanHover.h"
#include "plan/rooms/WallTypeReplace.h"
#include "plan/rooms/SecondWall.h"
#include "plan/rooms/SecondWallDelete.h"
#include "plan/rooms/SecondWallGlue.h"
#include "common/UserIO.h"
#include "framing/draw/FszDraw.h"
#include "plan/forms/FinishingHost.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/MeasureRulerPopup.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {

namespace {

// A right or middle button maps to its own value; any other button, including none, counts as the
// left.
Wall2Button ButtonOf(Qt::MouseButton b) {
  if (b == Qt::RightButton) return Wall2Button::Right;
  if (b == Qt::MiddleButton) return Wall2Button::Middle;
  return Wall2Button::Left;
}

// Reverses the pointer conversion. Metres times PlanScale * 1000 gives pixels from the origin, and
// y is subtracted because the plan's y grows upward. For example, with PlanScale 0.05, q.x = 2 m
// lands 100 px right of PlanOriginX.
QPoint ToScreen(const PlanViewState& v, GeoPoint q) {
  return {static_cast<int>(std::lround(q.x * v.PlanScale * 1000)) + v.PlanOriginX,
          v.PlanOriginY - static_cast<int>(std::lround(q.y * v.PlanScale * 1000))};
}

void Line(QPainter& p, const PlanViewState& v, const GeoSeg& s) {
  p.drawLine(ToScreen(v, {s.x1, s.y1}), ToScreen(v, {s.x2, s.y2}));
}

// The box runs `before` pixels up-left and `after` pixels down-right of the point, so (2, 3) draws
// a 6-pixel dot, one pixel heavier to the lower right.
void Dot(QPainter& p, const PlanViewState& v, GeoPoint q, int before, int after) {
  const QPoint c = ToScreen(v, q);
  p.drawEllipse(QRect(QPoint(c.x() - before, c.y() - before), QPoint(c.x() + after, c.y() + after)));
}

// Takes the outline edge from `vertex` to the next vertex in the object's range [OutlineFirst,
// OutlineEnd). The last vertex wraps to OutlineFirst, closing the outline: with range 4..8, vertex
// 7 gives the edge 7→4. It returns false and leaves `e` untouched when the object, the vertex or
// the range end lies outside the lists.
bool Edge(const PlanFloor& fl, int32_t object, int32_t vertex, GeoSeg& e) {
  if (object < 0 || static_cast<size_t>(object) >= fl.PlanObjects.size()) return false;
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(object)];
  if (vertex < o.OutlineFirst || vertex >= o.OutlineEnd || static_cast<size_t>(o.OutlineEnd) > fl.OutlineVertices.size())
    return false;
  const int32_t w = vertex + 1 < o.OutlineEnd ? vertex + 1 : o.OutlineFirst;
  const auto& a = fl.OutlineVertices[static_cast<size_t>(vertex)];
  const auto& b = fl.OutlineVertices[static_cast<size_t>(w)];
  e = {a.X, a.Y, b.X, b.Y};
  return true;
}

// Builds the node's segment from its start and end points, each offset by its DX, DY. Stored
// references pass through NodePoint before indexing Points. Callers check the node index against
// Nodes first.
GeoSeg NodeSeg(const PlanFloor& fl, int32_t node) {
  const CpxNode& n = fl.Nodes[static_cast<size_t>(node)];
  const auto at = [&](int32_t stored) {
    const CpxPoint& p = fl.Points[static_cast<size_t>(NodePoint(stored))];
    return GeoPoint{p.X + p.DX, p.Y + p.DY};
  };
  const GeoPoint a = at(n.StartPoint), b = at(n.EndPoint);
  return {a.x, a.y, b.x, b.y};
}

}  // namespace

// Within mode 1005, only PlaceMode 0 belongs to the wall placer; the other PlaceMode values use
// the general placement handlers.
bool Tcomplex::Wall2Placing() const { return m_.PlanWorkMode == 1005 && memberPanel_->Data().PlaceMode == 0; }

void Tcomplex::ConnectSecondWall() {
  wall2Label_ = new QLabel(view_->Box());
  wall2Label_->setObjectName(QStringLiteral("Wall2Label3"));
  wall2Label_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
  wall2Label_->hide();
  // Wraps the paint layers already installed, so the earlier layers draw first and the
  // wall-placing marks go on top.
  view_->PaintLayers = [this, paint = view_->PaintLayers](QPainter& p) {
    if (paint) paint(p);
    if (Wall2Placing()) PaintSecondWall(p);
  };
  PlanModeMouse mouse;
  // When placing is off, this forwards to PlacementMove and PlacementRelease, the same handlers
  // modes 1001 and 1002 get, so 1005 behaves like them.
  mouse.Move = [this](QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (!Wall2Placing()) return PlacementMove(at.x(), at.y());
    Wall2Move(at.x(), at.y(), (e->modifiers() & Qt::ShiftModifier) != 0);
    return true;
  };
  mouse.Release = [this](QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (!Wall2Placing()) return PlacementRelease(at.x(), at.y());
    // PlacementRelease normally clears the press bits. Since it is skipped on this path, they are
    // cleared here.
    pointer_.Plan.PressShift = 0;
    Wall2Release(ButtonOf(e->button()), at.x(), at.y(), (e->modifiers() & Qt::ShiftModifier) != 0);
    return true;
  };
  SetModeMouse(1005, mouse);

  MemberPanelHooks& h = memberPanel_->Hooks;
  // Each hook here wraps the one already set and calls it first. The reset captured from
  // BuildMemberPanel clears the general input and closes the ruler, and this adds the wall-2 state
  // and hides the label. BuildMemberPanel must therefore run before this method.
  h.ResetWall2Input = [this, reset = h.ResetWall2Input] {
    if (reset) reset();
    ResetWall2Input(wall2_);
    wall2Label_->hide();
  };
  h.UndoLastWall2 = [this] { UndoLastWall2(m_, wall2_); };
  // Confirming empties the undo list, so UndoLastWall2 can no longer take back walls placed before
  // the confirmation.
  h.ConfirmWalls = [this] { wall2_.Undo.clear(); };
  // 接着: the plan kept as the action is chosen; 接着実行 glues the listed
  // walls, 接着前に戻す puts plan and list back.
  auto glueSnapshot = std::make_shared<GlueSnapshot>();
  // StartGlue and RestoreGlue share one snapshot through the shared pointer, so a restore returns
  // whatever the latest StartGlue saved.
  h.StartGlue = [this, glueSnapshot] {
    SaveGlueSnapshot(m_, *glueSnapshot);
    // The walls a deletion left loose show their ends at once.
    for (size_t i = 0; i < m_.GlueNeeded.size(); ++i)
      if (m_.GlueNeeded[i].Notation.empty()) RebuildGlueNotation(m_, i);
  };
  // The panel's glue count is refreshed from the restored list.
  h.RestoreGlue = [this, glueSnapshot] {
    RestoreGlueSnapshot(m_, *glueSnapshot);
    memberPanel_->ShowGlueCount(m_.GlueNeeded.size());
  };
  // Unlike StartGlue, which fills only empty notations, this rebuilds every entry's notation. It
  // then repaints through the panel's Repaint hook, which also rebuilds an open ruler.
  h.GlueBoxClick = [this] {
    for (size_t i = 0; i < m_.GlueNeeded.size(); ++i) RebuildGlueNotation(m_, i);
    if (memberPanel_->Hooks.Repaint) memberPanel_->Hooks.Repaint();
  };
  // Items 2, 3 and 4 go to DeleteMarkedWalls, ReplaceMarkedWalls and RunGlue. Any other item goes
  // to the Execute hook set before this, if there is one.
  h.Execute = [this, execute = h.Execute](int item) {
    if (item == 2) return DeleteMarkedWalls();
    if (item == 3) return ReplaceMarkedWalls();
    if (item != 4) {
      if (execute) execute(item);
      return;
    }
    RunGlue(m_);
    memberPanel_->ShowGlueCount(m_.GlueNeeded.size());
  };
  // Registers mode 9999's pointer and another paint layer before the ruler hooks are set.
  ConnectWallDeletion();
  MeasureRulerHooks& r = ruler_->Hooks;
  // Every ruler hook acts only while placing. Each copies the plan pointer's sub-mode into wall2_
  // before its call, and Wall2Done copies the result back, keeping the two equal.
  r.SetWall2StartPoint = [this] {
    if (!Wall2Placing()) return;
    wall2_.SubMode = pointer_.Plan.SubMode;
    // The ruler closes only when the start point is accepted; Wall2Done runs either way.
    if (SetWall2StartPoint(m_, wall2_, memberPanel_->Data())) ruler_->Close();
    Wall2Done();
  };
  // Clearing the stop mark and its object first means sub-mode 2's paint shows no stop left from
  // an earlier hover.
  r.PlaceWall2ByMeasure = [this](int) {
    if (!Wall2Placing()) return;
    wall2_.SubMode = pointer_.Plan.SubMode;
    wall2_.StopMarkShown = false;
    wall2_.StopObject = kPlanNone;
    if (PlaceWall2ByMeasure(m_, wall2_, memberPanel_->Data(), Wall2Button::Left)) ruler_->Close();
    Wall2Done();
  };
  r.InputWall2Numbers = [this](int button) {
    if (!Wall2Placing()) return;
    wall2_.SubMode = pointer_.Plan.SubMode;
    // Button 0 commits according to the sub-mode. In sub-mode 1 the start distance is checked
    // first; if it is refused, only the ruler's box is hidden and Wall2Done is skipped. In
    // sub-mode 2 the wall is placed. Any other combination just closes the ruler.
    if (button == 0 && wall2_.SubMode == 1) {
      if (!CheckWall2StartDistance(wall2_, memberPanel_->Data())) {
        ruler_->Box()->hide();
        return;
      }
      SetWall2StartPoint(m_, wall2_, memberPanel_->Data());
      wall2_.HoverHit = false;
    } else if (button == 0 && wall2_.SubMode == 2) {
      wall2_.StopMarkShown = false;
      wall2_.StopObject = kPlanNone;
      PlaceWall2ByMeasure(m_, wall2_, memberPanel_->Data(), Wall2Button::Left);
      wall2_.HoverHit = false;
      wall2_.HoverIndex = kPlanNone;
    }
    ruler_->Close();
    Wall2Done();
  };
  r.StepWall2Length = [this] {
    if (!Wall2Placing()) return;
    const auto* plus = ruler_->Header()->findChild<QPushButton*>(QStringLiteral("BitBtn11"));
    wall2_.SubMode = pointer_.Plan.SubMode;
    // The step's sign comes from BitBtn11's Tag property: Tag 1 gives +1, while any other tag or a
    // missing button gives -1.
    StepWall2Length(m_, wall2_, memberPanel_->Data(), plus && plus->property("Tag").toInt() == 1 ? +1 : -1);
    Wall2Done();
  };
}

// Every wall-2 action ends here. It copies the sub-mode back to the plan pointer, hides the label
// once Label3 is empty, shows the panel data and repaints. Only Wall2Move shows the label.
void Tcomplex::Wall2Done() {
  pointer_.Plan.SubMode = wall2_.SubMode;
  const MemberPanelInput& p = memberPanel_->Data();
  if (p.Label3.empty()) wall2Label_->hide();
  memberPanel_->ShowData();
  RepaintViews();
}

void Tcomplex::Wall2Move(int32_t x, int32_t y, bool shift) {
  MemberPanelInput& p = memberPanel_->Data();
  wall2_.SubMode = pointer_.Plan.SubMode;
  // The hit tolerance is 3 pixels in metres: 3 / (PlanScale * 1000) = 0.003 / PlanScale. For
  // example, PlanScale 0.05 gives 0.06 m. Without a scale, a fixed 0.01 m is used.
  const float h = m_.View.PlanScale > 0 ? static_cast<float>(0.003 / m_.View.PlanScale) : 0.01f;
  const std::string before = p.Label3;
  // 壁色付確認モード: no face is offered while the walls are checked by colour.
  const auto* colourCheck = memberPanel_->findChild<QCheckBox*>(QStringLiteral("CheckBox22"));
  // On false, the method leaves without touching the label, the panel or the box.
  if (!Wall2MouseMove(m_, wall2_, p, PlanPointerExact(m_.View, x, y), h, shift, ruler_->IsOpen(),
                      colourCheck && colourCheck->isChecked()))
    return;
  // The label follows the pointer 10 px right and 10 px up, only in sub-modes above 0. An empty
  // Label3 leaves it as it was, for Wall2Done to hide.
  if (!p.Label3.empty() && wall2_.SubMode > 0) {
    wall2Label_->setText(QString::fromStdString(p.Label3));
    wall2Label_->adjustSize();
    wall2Label_->move(x + 10, y - 10);
    wall2Label_->show();
  }
  // The panel is redrawn only when the label text changed, while the box repaints on every
  // accepted move.
  if (p.Label3 != before) memberPanel_->ShowData();
  view_->Box()->update();
}

void Tcomplex::Wall2Release(Wall2Button b, int32_t x, int32_t y, bool shift) {
  MemberPanelInput& p = memberPanel_->Data();
  wall2_.SubMode = pointer_.Plan.SubMode;
  const float h = m_.View.PlanScale > 0 ? static_cast<float>(0.003 / m_.View.PlanScale) : 0.01f;
  const Wall2Reply r = Wall2MouseUp(m_, wall2_, p, b, PlanPointerExact(m_.View, x, y), h, shift);
  // An OpenRuler reply toggles the ruler, so a second request closes an open one.
  if (r == Wall2Reply::OpenRuler) {
    if (ruler_->IsOpen())
      ruler_->Close();
    else
      ruler_->Open(x, y, wall2_.SubMode, false, false);
  }
  // A Nothing reply skips Wall2Done, so there is no panel refresh or repaint.
  if (r != Wall2Reply::Nothing) Wall2Done();
}

// 削除 of the secondary-wall work: the pointer picks the secondary wall
// under it, a click marks it for deletion or takes the mark back (the
// finishing dispatch of the erase sub-mode); the glue list and the ends of
// the entry under the pointer are drawn over the plan.
void Tcomplex::ConnectWallDeletion() {
  // Mode 9999 hovers over kind-5 members at the millimetre-rounded pointer. It keeps only those
  // whose name begins with '*'; an empty name is dropped too.
  PlanModeMouse pick;
  pick.Move = [this](QMouseEvent* e) {
    // With no scale set, the move is consumed without a search.
    if (m_.View.PlanScale == 0) return true;
    const QPoint at = e->position().toPoint();
    int32_t i = FindPlanMember(m_, PlanPointerMm(m_.View, at.x(), at.y()), 5);
    if (i >= 0 && m_.Cur().PlanObjects[static_cast<size_t>(i)].Name.rfind('*', 0) != 0) i = -1;
    const int32_t now = i >= 0 ? i : kPlanNone;
    // State and repaint change only when the hovered wall changes. A newly hovered wall also
    // selects its type by name in the panel's list.
    if (now != fini_.State.HoverIndex) {
      fini_.State.HoverIndex = now;
      fini_.State.HoverHit = i >= 0;
      if (i >= 0 && memberPanel_) memberPanel_->SelectWallType(m_.Cur().PlanObjects[static_cast<size_t>(i)].Name);
      view_->Box()->update();
    }
    return true;
  };
  // A left release sets finishing sub-mode 55 before handing the event to FinishingRelease. Other
  // buttons are consumed with no action.
  pick.Release = [this](QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
      m_.PlanFiniSubMode = 55;
      FinishingRelease(e);
    }
    return true;
  };
  SetModeMouse(9999, pick);
  view_->PaintLayers = [this, paint = view_->PaintLayers](QPainter& p) {
    if (paint) paint(p);
    const PlanFloor& fl = m_.Cur();
    // The wall under the pointer highlighted, unless marked already.
    if (m_.PlanWorkMode == 9999 && fini_.State.HoverIndex >= 0 &&
        static_cast<size_t>(fini_.State.HoverIndex) < fl.PlanObjects.size() &&
        fl.PlanObjects[static_cast<size_t>(fini_.State.HoverIndex)].Flag == 0) {
      QtFszCanvas canvas(p);
      // save and restore keep the engine's pen and brush from reaching the later layers.
      p.save();
      fini_.E().DrawMemberHighlight(m_, canvas, fini_.State.HoverIndex);
      p.restore();
    }
    // The rooms a pending deletion would drop are named only while DeleteMarkedWalls waits for its
    // answer; it empties deletionRooms_ right after.
    if (m_.PlanWorkMode == 9999 && !deletionRooms_.empty()) {
      QtFszCanvas canvas(p);
      p.save();
      fini_.E().DrawMarkedRoomNames(m_, canvas, deletionRooms_);
      p.restore();
    }
    // The glue entries' faces are drawn only in mode 20 with finishing sub-mode 56.
    if (m_.PlanWorkMode == 20 && m_.PlanFiniSubMode == 56) {
      QtFszCanvas canvas(p);
      FiniContext c = fini_.Context();
      p.save();
      fini_.E().DrawGlueEntryFaces(c, canvas);
      p.restore();
    }
  };
}

// Draws the glue list's entries through the finishing engine on a canvas wrapping `p`, with the
// painter state restored afterwards.
void Tcomplex::PaintGlueEntries(QPainter& p) {
  QtFszCanvas canvas(p);
  FiniContext c = fini_.Context();
  p.save();
  fini_.E().DrawGlueEntries(c, canvas);
  p.restore();
}

// 削除実行: the marked walls leave the floor with the openings they carry;
// the rooms along them are dropped after a question, every other room of
// the floor is traced again with its data, and the walls left loose wait
// to be glued.
// 置換実行: the marked walls of the chosen width take the chosen type.
void Tcomplex::ReplaceMarkedWalls() {
  // Nothing is asked unless the wall-type list has a current item whose text WallTypeOfItem can
  // read.
  const QListWidgetItem* it = memberPanel_->List()->currentItem();
  if (!it || memberPanel_->List()->currentRow() < 0) return;
  const std::optional<WallTypeChoice> choice = WallTypeOfItem(it->text().toStdString());
  if (!choice) return;
  // The default answer is No, and the answer goes to ReplaceMarkedWallType either way.
  // Recalculation is flagged only when the answer is Yes and at least one wall was replaced.
  const bool yes = UI().Ask(MsgKind::Confirmation, ReplaceWallTypeQuestion(*choice), Buttons::YesNo, Answer::No,
                            false) == Answer::Yes;
  if (ReplaceMarkedWallType(m_, *choice, yes) > 0 && yes) finiTools_->SetRecalc(1, false);
  RepaintViews();
}

void Tcomplex::DeleteMarkedWalls() {
  PlanFloor& fl = m_.Cur();
  const std::vector<int32_t> rooms = RoomsOnMarkedWalls(fl);
  // The question comes only when rooms lie on marked walls. A No clears every mark back to Flag 0
  // and deletes nothing.
  if (!rooms.empty()) {
    // The rooms to be dropped named in red on the plan while asked.
    deletionRooms_ = rooms;
    RepaintViews();
    // repaint() paints at once, so the red names are on screen while the modal question waits.
    view_->Box()->repaint();
    const Answer a = UI().Ask(MsgKind::Confirmation, DeleteWallsQuestion(fl, rooms), Buttons::YesNo, Answer::No, false);
    deletionRooms_.clear();
    if (a != Answer::Yes) {
      for (CpxPlanObject& o : fl.PlanObjects) o.Flag = 0;
      return;
    }
  }
  // If no wall is left marked -1, the method stops here.
  if (std::none_of(fl.PlanObjects.begin(), fl.PlanObjects.end(), [](const CpxPlanObject& o) { return o.Flag == -1; }))
    return;
  // The openings and their fixtures are dropped while their walls are still marked, then the nodes
  // are marked, and only then is the plan rebuilt without the walls.
  DropOpeningsOfMarkedWalls(m_, [this](int32_t opening) { fini_.E().DropOpeningFixtures(m_, opening); });
  MarkDeletedWallNodes(m_);
  RebuildPlanWithoutMarkedWalls(m_);
  // Room indices gathered before the rebuild mark the matching list entries -1, skipping any
  // outside the list. RecreateRooms then traces the floor again.
  std::vector<CpxRoom> list = ReadRoomList<CpxRoom>(m_.Cur(), kFiniRooms);
  for (int32_t r : rooms)
    if (r >= 0 && static_cast<size_t>(r) < list.size()) list[static_cast<size_t>(r)].Mark = -1;
  WriteRoomList(m_.Cur(), kFiniRooms, list);
  RecreateRooms();
  // The hover index is reset because the rebuild removes objects from the list it indexes.
  fini_.State.HoverIndex = kPlanNone;
  memberPanel_->ShowGlueCount(m_.GlueNeeded.size());
}

void Tcomplex::RecreateRooms() {
  FiniContext c = fini_.Context();
  // The progress callback exists only for the length of the recreation. Afterwards it is cleared,
  // the panel's progress is reset with (0, 0), the room list box is refilled and recalculation is
  // flagged.
  fini_.State.RecreateProgress = [this](int32_t done, int32_t count) { memberPanel_->ShowRecreateProgress(done, count); };
  fini_.E().RecreateFloorRooms(c);
  fini_.State.RecreateProgress = nullptr;
  memberPanel_->ShowRecreateProgress(0, 0);
  finiNaming_->FillRoomListBox();
  finiTools_->SetRecalc(1, false);
}

void Tcomplex::PaintSecondWall(QPainter& p) {
  const PlanViewState& v = m_.View;
  if (v.PlanScale <= 0) return;
  const PlanFloor& fl = m_.Cur();
  p.save();
  p.setBrush(Qt::NoBrush);
  const QColor red(255, 0, 0), silver(192, 192, 192);
  const Wall2State& s = wall2_;
  // The hover index is checked against FaceSegs before it is used.
  if (s.HoverHit && s.HoverIndex >= 0 && static_cast<size_t>(s.HoverIndex) < s.FaceSegs.size()) {
    p.setPen(QPen(red, 1));
    Line(p, v, s.FaceSegs[static_cast<size_t>(s.HoverIndex)].Seg);
  }
  if (s.SubMode >= 1) {
    p.setPen(QPen(Qt::black, 1));
    for (const Wall2FaceSeg& f : s.FaceSegs) Line(p, v, f.Seg);
  }
  GeoSeg e;
  if (s.CentreMarkShown && Edge(fl, s.EdgeObject, s.EdgeVertex, e)) {
    p.setPen(QPen(red, 1));
    Line(p, v, e);
  }
  // The candidate start node is drawn as a dotted red segment.
  if (s.CandidateMarkShown && s.StartNode >= 0 && static_cast<size_t>(s.StartNode) < fl.Nodes.size()) {
    p.setPen(QPen(red, 1, Qt::DotLine));
    Line(p, v, NodeSeg(fl, s.StartNode));
  }
  if (s.SubMode == 2 && s.StopMarkShown) {
    // The stop is either an outline edge, drawn solid, or a node's segment, drawn dotted.
    if (s.StopIsEdge && Edge(fl, s.StopObject, s.StopEdge, e)) {
      p.setPen(QPen(red, 1));
      Line(p, v, e);
    } else if (!s.StopIsEdge && s.StopNode >= 0 && static_cast<size_t>(s.StopNode) < fl.Nodes.size()) {
      p.setPen(QPen(red, 1, Qt::DotLine));
      Line(p, v, NodeSeg(fl, s.StopNode));
    }
  }
  // LastRubber.x1 below kPlanNoneLimit means a rubber line exists. The frame closes by joining
  // corner k to (k + 1) % 4, so corner 3 meets corner 0. Sub-mode 2 draws a red frame with a
  // dotted rubber line; otherwise the frame is silver and the line solid.
  if (s.FrameBuilt && s.LastRubber.x1 < kPlanNoneLimit) {
    p.setPen(QPen(s.SubMode == 2 ? red : silver, 1));
    for (size_t k = 0; k < 4; ++k)
      Line(p, v, {s.Frame[k].x, s.Frame[k].y, s.Frame[(k + 1) % 4].x, s.Frame[(k + 1) % 4].y});
    p.setPen(QPen(red, 1, s.SubMode == 2 ? Qt::DotLine : Qt::SolidLine));
    Line(p, v, s.LastRubber);
    p.setPen(QPen(red, 1));
    p.setBrush(red);
    // The start dot is always drawn; the end dot only in sub-mode 1.
    Dot(p, v, {s.LastRubber.x1, s.LastRubber.y1}, 2, 3);
    if (s.SubMode == 1) Dot(p, v, {s.LastRubber.x2, s.LastRubber.y2}, 2, 3);
  }
  // With measure mode 1 in sub-mode 2, each placement's start gets an 8-pixel green dot with a
  // blue edge.
  if (memberPanel_->Data().MeasureMode == 1 && s.SubMode == 2) {
    p.setPen(QPen(QColor(0, 0, 255), 1));
    p.setBrush(QColor(0, 255, 0));
    for (const Wall2Placement& w : s.Placements) Dot(p, v, w.Start, 3, 4);
  }
  p.restore();
}

}  // namespace vorb
