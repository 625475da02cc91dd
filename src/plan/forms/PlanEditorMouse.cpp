// The pointer of 意匠部材 on the plan box and on the section box: the press
// bits, the rubber band and hover test of the move, the click by work mode
// and what the window does after it (the picked member's section, the
// repaints); on the section, the fitting and free-opening previews, their
// placement and removal, and the slit marks and clicks.
#include "plan/forms/FinishingFittings.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanEditorPointer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/section/GirderMashi.h"
#include "plan/section/MashiBasis.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/model/PlanGroups.h"
#include "plan/model/PlanRules.h"
#include "plan/model/PlanView.h"
#include "plan/view/SectionInput.h"
#include "framing/draw/FszDraw.h"
#include "plan/draw/PlanOverlayDraw.h"
#include "plan/draw/PlanViewPaint.h"
#include "plan/draw/SectionPaint.h"
#include "plan/draw/SectionViewDraw.h"
#include "plan/forms/PlanDataGridPanel.h"
#include "plan/forms/PlanModePanel.h"
#include "plan/forms/PlanViewFrame.h"
#include "plan/forms/SpanBar.h"

namespace vorb {

namespace {

// Message shown in work mode 2 when the fitting list has no current row; noFittingShown_ keeps it
// to one showing until a row is chosen again.
constexpr const char* kNoFittings =
    "建具が登録されていません。建具リストを作成するか、任意の建具を作成してください！";


// Rounds the event's position to whole widget pixels, the units every screen-side helper here
// takes.
QPoint At(QMouseEvent* e) { return e->position().toPoint(); }

uint8_t BitsOf(QMouseEvent* e) {
  // OR-ing in button() matters on release, because Qt's buttons() no longer holds the button just
  // let go. Without it, a right-button release would lose kPressRight. The modifiers and the
  // double-click flag go into the same byte.
  return PressBits(e->buttons() | e->button(), e->modifiers(), e->type() == QEvent::MouseButtonDblClick);
}

SectionViewTransform TransformOf(const SectionViewState& s) {
  // Narrows the view scale to float; the origin is passed as it is, and rulers, previews and
  // pointer marks all share this transform.
  return {static_cast<float>(s.Scale), s.OriginX, s.OriginY};
}

}  // namespace

// Routes the press, move, release and paint callbacks of the plan box and the section box to the
// handlers below. It also wires the section box's two rulers and its detail box.
void Tcomplex::ConnectMouse() {
  view_->MousePress = [this](QMouseEvent* e) { OnPlanPress(e); };
  view_->MouseMove = [this](QMouseEvent* e) { OnPlanMove(e); };
  view_->MouseRelease = [this](QMouseEvent* e) { OnPlanRelease(e); };
  view_->PaintPointer = [this](QPainter& p) { PaintPlanPointer(p); };
  section_->MousePress = [this](QMouseEvent* e) { OnSectionPress(e); };
  section_->MouseMove = [this](QMouseEvent* e) { OnSectionMove(e); };
  section_->MouseRelease = [this](QMouseEvent* e) { OnSectionRelease(e); };
  section_->PaintPointer = [this](QPainter& p) { PaintSectionPointer(p); };
  section_->PaintRulerX = [this](QPainter& p, int w, int h) {
    // No ruler is drawn until a section is shown and has a scale.
    if (!pointer_.SectionShown || sectionView_.Scale == 0) return;
    std::vector<SectionMark> marks;
    const auto& floors = pointer_.Section.Floors;
    // Only the current floor's stations become ruler marks, and the index is range-checked, so a
    // floor outside the section gives a bare ruler.
    if (m_.CurFloor >= 0 && static_cast<size_t>(m_.CurFloor) < floors.size())
      for (const SectionStation& st : floors[static_cast<size_t>(m_.CurFloor)].Stations)
        marks.push_back({st.Position, st.Name});
    // A picked line is marked only in work mode 1. The same thickening is then marked green in the
    // span bar each time the ruler paints.
    const bool picked = m_.PlanWorkMode == 1 && pointer_.SectionLinePicked;
    PaintSectionRulerX(p, TransformOf(sectionView_), w, h, marks, picked, pointer_.PickedSectionX);
    if (picked) spanBar_->MarkPickedLine(pointer_.ShownLine.Thickening, Qt::green);
  };
  section_->PaintDetail = [this](QPainter& p, int w, int h) { PaintDetailView(p, w, h); };
  section_->DetailMove = [this](QMouseEvent* e) { DetailMouseMove(At(e).x(), At(e).y()); };
  section_->DetailRelease = [this](QMouseEvent*) { DetailMouseUp(); };
  section_->PaintRulerY = [this](QPainter& p, int w, int h) {
    if (!pointer_.SectionShown || sectionView_.Scale == 0) return;
    // Holds FloorCount + 1 heights with index 0 left at 0. For example, 3 floors give {0, h1, h2,
    // h3}, so floor i reads heights[i].
    std::vector<float> heights(static_cast<size_t>(m_.FloorCount) + 1, 0.0f);
    for (int32_t i = 1; i <= m_.FloorCount; ++i) heights[static_cast<size_t>(i)] = StoreyHeightOf(i);
    PaintSectionRulerY(p, TransformOf(sectionView_), w, h, m_.FloorCount, heights, floorNames_);
  };
}

PlanModeMouse* Tcomplex::ModeMouse() {
  // Looks up the handler set registered for the current work mode. The result is null when that
  // mode registered none, so every caller falls back to the generic code.
  const auto it = modeMouse_.find(m_.PlanWorkMode);
  return it == modeMouse_.end() ? nullptr : &it->second;
}

// ---- the plan box ----

void Tcomplex::OnPlanPress(QMouseEvent* e) {
  // A mode handler that returns true consumes the press; otherwise the generic press logic records
  // the bits and the point in the plan pointer state.
  if (PlanModeMouse* t = ModeMouse(); t && t->Press && t->Press(e)) return;
  PlanPress(pointer_.Plan, m_.PlanWorkMode, BitsOf(e), At(e).x(), At(e).y());
}

void Tcomplex::OnPlanMove(QMouseEvent* e) {
  // The mode handler again gets first refusal. The generic move does nothing until the plan has a
  // scale.
  if (PlanModeMouse* t = ModeMouse(); t && t->Move && t->Move(e)) return;
  if (m_.View.PlanScale == 0) return;
  PlanPointerState& s = pointer_.Plan;
  // The all-floors switch is refreshed from the section setting before PlanMouseMove reads it, so
  // a change made in the section panel takes effect on the next move.
  pointer_.Switches.AllFloors = sectionView_.SettingItem == 1;
  const PlanMove mv = PlanMouseMove(s, m_.PlanWorkMode, pointer_.Switches);
  const QPoint at = At(e);
  // The rubber band runs from the press point to the new corner. normalized() keeps its size
  // positive when the drag goes up or left.
  if (mv.DrawRect) {
    DragRectTo(s, at.x(), at.y());
    view_->SetDragRect(QRect(QPoint(s.PressPoint[0], s.PressPoint[1]), QPoint(s.DragCorner[0], s.DragCorner[1]))
                           .normalized());
  }
  // PlanMouseMove picks which hover test fits the mode and the press state; RunPlanHover performs
  // it.
  RunPlanHover(static_cast<int32_t>(mv.Test), at.x(), at.y());
}

// Snapshots the red hover, the selected key and the info text, then runs one test. The Edit1 box
// is rewritten and the plan repainted only when these change, so moving across one member costs no
// repaint.
void Tcomplex::RunPlanHover(int32_t test, int32_t x, int32_t y) {
  PlanPointerState& s = pointer_.Plan;
  const int32_t hoverBefore = pointer_.HoverRed, keyBefore = m_.Edit.SelectedKey;
  const std::string infoBefore = pointer_.Info;
  switch (static_cast<PlanHoverTest>(test)) {
    case PlanHoverTest::PlanMember: {
      const int32_t i = FindPlanMember(m_, PlanPointerMm(m_.View, x, y));
      // A miss clears only the info text; HoverIndex and HoverHit keep their last values.
      if (i < 0) {
        pointer_.Info.clear();
        break;
      }
      const CpxPlanObject& o = m_.Cur().PlanObjects[static_cast<size_t>(i)];
      // Gathers the like members only when the pointer reaches a different member, not on every
      // move over the same one.
      if (i != s.HoverIndex) CollectLikeMember(i);
      s.HoverIndex = i;
      s.HoverHit = true;
      pointer_.Info = PlanMemberInfo(o, static_cast<int32_t>(m_.PickListB.size()));
      break;
    }
    case PlanHoverTest::MashiBeam: {
      // The member kind searched depends on the mode: 2 in work mode 1, 5 otherwise.
      const int32_t kind = m_.PlanWorkMode == 1 ? 2 : 5;
      const int32_t i = FindPlanMember(m_, PlanPointerMm(m_.View, x, y), kind);
      if (i < 0) break;
      const CpxPlanObject o = m_.Cur().PlanObjects[static_cast<size_t>(i)];
      if (i != s.HoverIndex) CollectLikeMember(i);
      s.HoverIndex = i;
      s.HoverOwner = o.Source;
      s.HoverHit = true;
      // HoverRed makes PaintPlanPointer redraw this member in red while in work mode 1 or 2.
      pointer_.HoverRed = i;
      pointer_.Info = MashiBeamInfo(i, o, static_cast<int32_t>(m_.PickListB.size()), o.Area);
      break;
    }
    case PlanHoverTest::WallSegment: {
      GeoSeg seg{};
      const int32_t n = FindNodeSegment(m_, PlanPointerExact(m_.View, x, y), seg);
      if (n < 0) break;
      // The node's line key becomes the selected key. PaintPlanPointer draws that key's node
      // lines, and the change triggers the repaint check at the end.
      const int32_t key = m_.Cur().Nodes[static_cast<size_t>(n)].Line;
      s.HoverOwner = key;
      s.HoverHit = true;
      m_.Edit.SelectedKey = key;
      pointer_.Info = std::to_string(key);
      break;
    }
    case PlanHoverTest::PlanPoint: {
      const int32_t i = FindPlanPoint(m_, PlanPointerMm(m_.View, x, y));
      s.HoverHit = i >= 0;
      // A miss resets HoverIndex to kPlanNone, so no earlier point stays hovered.
      s.HoverIndex = i >= 0 ? i : kPlanNone;
      pointer_.Info = i >= 0 ? PointNodeNamesText(m_, i) : std::string();
      break;
    }
    case PlanHoverTest::CrossSegment: {
      GeoSeg seg{};
      const int32_t n = FindNodeSegment(m_, PlanPointerExact(m_.View, x, y), seg);
      // A miss clears the hover fully, unlike the wall-segment test, which leaves the old owner in
      // place.
      if (n < 0) {
        s.HoverHit = false;
        s.HoverOwner = s.HoverIndex = kPlanNone;
        break;
      }
      const CpxNode& node = m_.Cur().Nodes[static_cast<size_t>(n)];
      s.HoverOwner = node.Line;
      s.HoverHit = true;
      // SelectedItem takes the node index, not its line key. A change to it alone does not trigger
      // the repaint check below.
      m_.Edit.SelectedItem = n;
      break;
    }
    case PlanHoverTest::Steel: {
      const GeoPoint at = PlanPointerMm(m_.View, x, y);
      SyncSteelPanel();
      // The steel engine repaints its own views when the hover reports Done. The early return
      // skips the info and repaint tail meant for plan members.
      if (fini_.E().HoverSteelObject(m_, at.x, at.y) == FiniRun::Done) RepaintSteelViews();
      return;
    }
    default:
      // Every other test returns before the tail, leaving Edit1 and the plan untouched.
      return;  // the member panel's own tests
  }
  // The info box is looked up by its object name and is silently skipped if it is absent.
  if (pointer_.Info != infoBefore)
    if (auto* info = findChild<QLineEdit*>(QStringLiteral("Edit1"))) info->setText(Q(pointer_.Info));
  if (pointer_.HoverRed != hoverBefore || m_.Edit.SelectedKey != keyBefore) view_->Box()->update();
}

void Tcomplex::OnPlanRelease(QMouseEvent* e) {
  // Work modes 1021 to 1999 bypass the generic mouse-up and go to the steel release.
  if (PlanModeMouse* t = ModeMouse(); t && t->Release && t->Release(e)) return;
  if (m_.PlanWorkMode >= 1021 && m_.PlanWorkMode <= 1999) {
    SteelPlanRelease();
    return;
  }
  // Resetting this makes the next work-mode-3 section move show the slit grid again for the
  // selected member.
  pointer_.GridShownFor = kPlanNone;
  // Clears the rubber band drawn during the drag before the click is judged.
  if (pointer_.Plan.RectSelectArmed) view_->SetDragRect({});
  // The generic mouse-up decides the click. The generic reaction runs first, and then the mode's
  // Clicked hook sees the same click.
  const PlanClick c = PlanMouseUp(m_, pointer_.Plan, m_.PlanWorkMode, sectionView_.SettingItem == 1);
  ActOnPlanClick(c);
  if (PlanModeMouse* t = ModeMouse(); t && t->Clicked) t->Clicked(c);
}

// Ends a press in steel mode. It clears the press bits and the rectangle flag on every path, so
// the next release does not see them again, and always repaints the steel views.
void Tcomplex::SteelPlanRelease() {
  PlanPointerState& s = pointer_.Plan;
  SyncSteelPanel();
  if (s.RectSelectArmed && s.RectTag == 1) {
    // A Shift rectangle toggles the objects it holds.
    view_->SetDragRect({});
    // Both screen corners become plan millimetres; they are passed in press-then-drag order
    // without sorting.
    const GeoPoint a = PlanPointerMm(m_.View, s.PressPoint[0], s.PressPoint[1]);
    const GeoPoint b = PlanPointerMm(m_.View, s.DragCorner[0], s.DragCorner[1]);
    fini_.E().ToggleSteelObjectsInRect(m_, a.x, a.y, b.x, b.y);
  } else if (s.PressModifier == kModPlain && !(s.PressShift & kPressRight)) {
    fini_.E().ClickSteelObject(m_);
  }
  s.PressShift = 0;
  s.RectSelectArmed = false;
  RepaintSteelViews();
}

// Shows any message the click carries, acts on its kind, and repaints every view whatever the
// kind.
void Tcomplex::ActOnPlanClick(const PlanClick& c) {
  PlanPointerState& s = pointer_.Plan;
  const int32_t cur = m_.CurFloor;
  using A = PlanClick::Action;
  if (!c.Message.empty()) ShowMessage(c.Message);
  switch (c.Act) {
    case A::MakeCurrent: {
      m_.SelectedMember = s.SelectedIndex;
      if (!pointer_.SectionShown) RelayoutSectionPanel();
      // The section spans the floor below to the floor above, clamped inside BuildPickedSection.
      // For example, floor 1 gives floors 1 to 2.
      BuildPickedSection(m_.Cur().PlanObjects[static_cast<size_t>(s.SelectedIndex)].Source, cur - 1, cur + 1,
                         s.SelectedIndex);
      // The wall name is cut to 6 bytes for the slit-list caption.
      modePanel_->SlitWall = CutToBytes(m_.Cur().PlanObjects[static_cast<size_t>(s.SelectedIndex)].Name, 6);
      ModeLayout caption;  // the wall's caption over the slit list
      caption.SlitCaption = true;
      modePanel_->Apply(caption);
      if (DataPanelShown()) dataPanel_->Show(ShowSlitOpeningGrid(m_, dataPanel_->Filter(), false));
      break;
    }
    case A::PickBeam:
    case A::PickWall: {
      m_.SelectedMember = s.SelectedIndex;
      pointer_.Sec.WallMarkShown = false;
      if (DataPanelShown()) dataPanel_->Show(ShowSlitOpeningGrid(m_, dataPanel_->Filter(), false));
      const auto& objects = m_.Cur().PlanObjects;
      // Index 0 and out-of-range picks stop here, after the selection and grid are updated but
      // before any section is built.
      if (s.SelectedIndex < 1 || static_cast<size_t>(s.SelectedIndex) >= objects.size()) break;
      // A beam pick restarts the thickening record before the section is built, so the detail view
      // starts from the new member.
      if (c.Act == A::PickBeam) StartThickening(s.SelectedIndex);
      pointer_.Sec.CentreMarkShown = pointer_.Sec.SlitHoverShown = false;
      pointer_.Sec.ListTag = 1;
      if (!pointer_.SectionShown) RelayoutSectionPanel();
      BuildPickedSection(objects[static_cast<size_t>(s.SelectedIndex)].Source, cur - 1, cur + 1, s.SelectedIndex);
      if (c.Act == A::PickBeam)
        ShowRebarEditPanel();
      else
        spanBar_->ShowStepOnly();
      break;
    }
    case A::SlitSection:
      pointer_.Sec.CentreMarkShown = pointer_.Sec.SlitHoverShown = false;
      pointer_.Sec.ListTag = 1;
      if (!pointer_.SectionShown) RelayoutSectionPanel();
      // A slit section covers all floors of the hovered line and probes no member.
      BuildPickedSection(s.HoverOwner, 1, m_.FloorCount);
      break;
    case A::WallLine:
      pointer_.Sec.WallMarkShown = false;
      pointer_.Sec.CentreMarkShown = pointer_.Sec.SlitHoverShown = false;
      pointer_.Sec.ListTag = 1;
      if (!pointer_.SectionShown) RelayoutSectionPanel();
      // A wall line gets the three-floor span around the current floor and probes no member face.
      BuildPickedSection(s.HoverOwner, cur - 1, cur + 1);
      spanBar_->ShowStepOnly();
      break;
    case A::RectSelected: {
      // An Alt rectangle that marked openings or slits makes 切り取り work on them.
      const PlanFloor& f = m_.Cur();
      const bool marked =
          (m_.PlanWorkMode == 2 && std::any_of(f.FixAll.begin(), f.FixAll.end(), [](const FixAllRec& r) { return r.FixMark == 1; })) ||
          (m_.PlanWorkMode == 3 && std::any_of(f.Slits.begin(), f.Slits.end(), [](const CpxSlit& r) { return r.State == 1; }));
      if (marked) EnableCut();
      break;
    }
    default:
      break;
  }
  RepaintViews();
}

// Resets the thickening record from the picked object. It also clears the detail mark, the line
// pick and the four entry boxes, so nothing from the previous member carries over.
void Tcomplex::StartThickening(int32_t index) {
  const CpxPlanObject& o = m_.Cur().PlanObjects[static_cast<size_t>(index)];
  MashiconRec& w = thickeningWork_;
  w.Status = 0;
  w.MemberShape = o.OutlineForm;
  w.ObjectIndex = index;
  w.ObjectKind = o.Kind;
  // The girder name is cut to 12 bytes before it is stored.
  w.GirderName = CutToBytes(o.Name, 12);
  w.LineKey = o.Source;
  w.RunOffset = o.RunFirst;
  w.RunLength = o.RunCount;
  w.BottomHeight = o.Level1;
  w.TopHeight = o.Level2;
  w.Colour = 0x8000;
  // No side taken yet; the first side is open.
  w.FaceCount = 0;
  // Both face slots start as kPlanNone with FaceCount 0, so the detail handlers fill slot 0 first.
  w.Face = {kPlanNone, kPlanNone};
  pointer_.DetailMarkShown = false;
  pointer_.SectionLinePickOn = pointer_.SectionLinePicked = pointer_.LineShown = false;
  for (const char* name : {"edAtsu1", "edAtsu2", "Edit2", "Edit3"})
    if (auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name))) edit->clear();
}

// The order matters: line id, then stations, then parts, then the member probe, then attaching the
// view. Each step reads what the one before it built.
void Tcomplex::BuildPickedSection(int32_t line, int32_t first, int32_t last, int32_t member) {
  PlanSection& sec = pointer_.Section;
  sec.SelectedLineId = line;
  BuildSectionLineStations(m_, sec);
  // The floor range is clamped to 1..FloorCount. For example, first 0 and last 5 with 4 floors
  // become 1..4.
  BuildSectionParts(m_, sec, std::max(first, 1), std::min(last, m_.FloorCount));
  if (member != kPlanNone) fini_.E().ProbeMemberFaceOffset(m_, sec, member);
  AttachSection(sectionView_, sec, pointer_.Axes);
  sectionView_.SelectedPart = sec.PickedSectionPart;
  WallSectionState& w = pointer_.Wall;
  w.WorkMode = m_.PlanWorkMode;
  w.AllFloors = sectionView_.SettingItem == 1;
  // The hover indices are cleared so no hover from the previous section carries over into this
  // one.
  w.HoveredPartIndex = w.PrevHoveredFloor = w.PrevHoveredIndex = kPlanNone;
  w.PickedPlanObject = m_.SelectedMember;
  // The wall state's repaint callbacks are bound to the plan box and the section box.
  w.RepaintPlan = [this] { view_->Box()->update(); };
  w.RepaintSection = [this] { section_->Box()->update(); };
}

// Draws the pointer-dependent layers over the plan. Work mode 20's overlays are chosen by
// sub-mode, and the red member, node lines, thickening and wall mark are drawn after them.
void Tcomplex::PaintPlanPointer(QPainter& p) {
  const PlanPointerState& s = pointer_.Plan;
  const int32_t mode = m_.PlanWorkMode;
  // The boundary of the space under the pointer while rooms are traced.
  if (mode == 20 && m_.PlanFiniSubMode == 0) PaintFinishingOverlay(p, FiniOverlay::RoomTrace, kPlanNone);
  // The corner under the pointer and the dividing line of a room.
  if (mode == 20 && (m_.PlanFiniSubMode == 1 || m_.PlanFiniSubMode == 2))
    PaintFinishingOverlay(p, FiniOverlay::RoomSplitLine, kPlanNone);
  // The room whose blocks are edited.
  if (mode == 20 && (m_.PlanFiniSubMode == 9 || m_.PlanFiniSubMode == 91))
    PaintFinishingOverlay(p, FiniOverlay::BlockEdit, kPlanNone);
  // The room under the pointer of the erase view.
  if (mode == 20 && (m_.PlanFiniSubMode == 7 || m_.PlanFiniSubMode == 20 || m_.PlanFiniSubMode == 21) &&
      fini_.State.HoverIndex < kPlanNoneLimit)
    PaintRoomOverlay(p, PlanOverlay::DrawRoomHoverOutline, fini_.State.HoverIndex);
  // The outer perimeter being set: trace, traced members, zones.
  if (mode == 20 && (m_.PlanFiniSubMode == 3 || m_.PlanFiniSubMode == 4 || m_.PlanFiniSubMode == 44))
    PaintFinishingOverlay(p, FiniOverlay::OuterTrace, kPlanNone);
  // The member under the pointer in red.
  auto& objects = m_.Cur().PlanObjects;
  // The member's stored colour is swapped for the red one just for this draw, then restored, so
  // the model keeps its own colour.
  if ((mode == 1 || mode == 2) && pointer_.HoverRed >= 0 && static_cast<size_t>(pointer_.HoverRed) < objects.size()) {
    CpxPlanObject& o = objects[static_cast<size_t>(pointer_.HoverRed)];
    const int32_t colour = o.Spare48;
    o.Spare48 = 0x0000FF;
    DrawPlanObjectMode(p, m_, PlanPaintOptions{}, m_.CurFloor, pointer_.HoverRed);
    o.Spare48 = colour;
  }
  // The node lines of the wall segment under the pointer.
  if ((mode == 3 || (mode == 2 && sectionView_.SettingItem == 1)) && s.HoverHit && m_.Edit.SelectedKey < kPlanNoneLimit)
    DrawNodeLines(p, m_, 0x0000FF);
  PaintShownThickening(p);
  if (pointer_.Sec.WallMarkShown) {
    p.save();
    p.setPen(Qt::cyan);
    p.setBrush(Qt::cyan);
    // A 10-pixel cyan disc is centred on the wall mark. drawPie takes angles in sixteenths of a
    // degree, so 360*16 is a full circle.
    p.drawPie(QRect(pointer_.Sec.WallMarkX - 5, pointer_.Sec.WallMarkY - 5, 10, 10), 0, 360 * 16);
    p.restore();
  }
}

// Sends each overlay kind to the finishing, fitting, steel or label painter. Kinds not listed here
// fall to the room overlay painter.
void Tcomplex::PaintPlanOverlay(QPainter& p, PlanOverlay overlay, int32_t arg) {
  switch (overlay) {
    case PlanOverlay::DrawRoomNames:
      PaintFinishingOverlay(p, FiniOverlay::RoomNames, arg);
      break;
    case PlanOverlay::TriangulateRoomOutline:
      PaintFinishingOverlay(p, FiniOverlay::AreaTriangles, arg);
      break;
    case PlanOverlay::DrawTracePoints:
      PaintFinishingOverlay(p, FiniOverlay::TracePoints, arg);
      break;
    case PlanOverlay::DrawGlueEntries:
      PaintGlueEntries(p);
      break;
    case PlanOverlay::DrawGlueFaces: {
      QtFszCanvas canvas(p);
      fini_.E().DrawGlueFaces(m_, canvas);
      break;
    }
    case PlanOverlay::FillMemberOutlines: {
      QtFszCanvas canvas(p);
      fini_.E().FillMarkedMembers(m_, canvas);
      break;
    }
    // The names of the rooms a deletion drops are written last, over the
    // plan's own room names (PaintLayers of the secondary-wall work).
    case PlanOverlay::DrawOpeningLabels:
      DrawOpeningLabels(p, m_);
      break;
    case PlanOverlay::DrawSlitLabels:
      DrawSlitLabels(p, m_);
      break;
    // The block edit's state and auxiliary lines (sub-mode 91).
    case PlanOverlay::DrawRoomEditState: {
      QtFszCanvas canvas(p);
      FiniContext c = fini_.Context();
      // save and restore keep the engine's pen and brush changes out of the later plan layers.
      p.save();
      fini_.E().DrawRoomEditState(c, canvas, arg);
      p.restore();
      break;
    }
    case PlanOverlay::DrawWallSegments: {
      QtFszCanvas canvas(p);
      FiniContext c = fini_.Context();
      p.save();
      fini_.E().DrawWallSegments(c, canvas);
      p.restore();
      break;
    }
    case PlanOverlay::PaintFixtures: {
      QtFszCanvas canvas(p);
      fittings_->PaintFixtures(canvas);
      break;
    }
    case PlanOverlay::DrawSteelObjectsOnPlan: {
      QtFszCanvas canvas(p);
      // The steel panel is synced first so the engine draws with the panel's current settings.
      SyncSteelPanel();
      fini_.E().DrawSteelObjectsOnPlan(m_, canvas);
      break;
    }
    default:
      PaintRoomOverlay(p, overlay, arg);
      break;
  }
}

// ---- the section box ----

void Tcomplex::OnSectionPress(QMouseEvent* e) { pointer_.Sec.PressBits = BitsOf(e); }

// Records the pointer in section millimetres on every move, before the mode branch.
// SnapSectionPointer reads that Probe later.
void Tcomplex::OnSectionMove(QMouseEvent* e) {
  if (!pointer_.SectionShown || sectionView_.Scale == 0) return;
  SectionPointerState& sp = pointer_.Sec;
  const QPoint at = At(e);
  sp.Probe = SectionPointerMm(sectionView_, at.x(), at.y());
  switch (m_.PlanWorkMode) {
    case 1: {
      // The offsets of the pointer from the line picked, in the span bar.
      if (pointer_.SectionLinePicked)
        spanBar_->UpdateLabels(SectionPointerExact(sectionView_, at.x(), at.y()).x - pointer_.PickedSectionX);
      // Line hunting runs only while picking is on; the span-bar offsets above update whether or
      // not it is on.
      if (!pointer_.SectionLinePickOn) break;
      // The section's stations stand for the thickening lines.
      std::vector<float> lineX;
      const auto& floors = pointer_.Section.Floors;
      // A negative CurFloor converts to a huge size and fails this test too, leaving lineX empty.
      if (static_cast<size_t>(m_.CurFloor) < floors.size())
        for (const SectionStation& st : floors[static_cast<size_t>(m_.CurFloor)].Stations) lineX.push_back(st.Position);
      SectionLineHit hit;
      // A miss keeps the previous ShownLine and LineShown, so a release still takes the last line
      // drawn red.
      if (!FindSectionLine(pointer_.Section, SectionPointerExact(sectionView_, at.x(), at.y()), sectionView_.Scale,
                           lineX, hit))
        break;
      pointer_.ShownLine = hit;
      pointer_.LineShown = true;
      section_->Box()->update();
      break;
    }
    case 2: {
      // A checked free-opening box marks the pick as -1, which both the release and the paint read
      // as the free opening.
      auto* free = findChild<QCheckBox*>(QStringLiteral("CheckBox10"));
      if (free && free->isChecked()) {
        sp.PickedFitting = -1;
        DrawFreeOpeningPreview(at.x(), at.y());
        break;
      }
      // An empty list chooses no fitting (-1 would be the free opening).
      const int row = modePanel_->Fittings()->currentRow();
      sp.PickedFitting = row >= 0 ? row : kPlanNone;
      // ListTag 3 is left by a removal click. This move only repaints to drop the old preview and
      // rearms the tag, skipping one preview.
      if (sp.ListTag == 3) {
        section_->Box()->update();
        sp.ListTag = 1;
        break;
      }
      // With no row, the message is shown once and then suppressed until a row exists again.
      if (row < 0) {
        if (!noFittingShown_) {
          noFittingShown_ = true;
          ShowMessage(kNoFittings);
        }
        return;
      }
      noFittingShown_ = false;
      DrawFittingPreview(at.x(), at.y());
      break;
    }
    case 3:
      // In work mode 3 a hover also updates SelectedMember, so the grid is reshown when that
      // member differs from the one last listed.
      HoverSectionFitting(at.x(), at.y());
      if (m_.SelectedMember != pointer_.GridShownFor && DataPanelShown())
        dataPanel_->Show(ShowSlitOpeningGrid(m_, dataPanel_->Filter(), false));
      pointer_.GridShownFor = m_.SelectedMember;
      break;
    default:
      break;
  }
}

// Snaps the exact section point to SnapStep on both axes, then hands the raw Probe to the wall
// highlighter. Callers must set Probe before calling.
void Tcomplex::SnapSectionPointer(int32_t x, int32_t y) {
  SectionPointerState& sp = pointer_.Sec;
  const GeoPoint exact = SectionPointerExact(sectionView_, x, y);
  sp.Pointer = {SnapToStep(exact.x, sp.SnapStep), SnapToStep(exact.y, sp.SnapStep)};
  WallSectionState& w = pointer_.Wall;
  w.WorkMode = m_.PlanWorkMode;
  w.PointerX = sp.Probe.x;
  w.PointerY = sp.Probe.y;
  HighlightObjectAtPointer(m_, pointer_.Section, w);
  // The wall part under the pointer is the section's wall: the slit grid
  // lists its floor, and its plan object becomes the selected member that
  // the grid, the clicks and the member erase work on.
  if (w.HoveredPartIndex < 0 || w.HoveredPartIndex >= kPlanNoneLimit || w.HoveredPartFloor < 1 ||
      w.HoveredPartFloor > m_.FloorCount)
    return;
  // The hovered wall part's floor and index are recorded before the selection is considered.
  m_.SectionWallFloor = w.HoveredPartFloor;
  m_.SectionWallIndex = w.HoveredPartIndex;
  // The selected member changes only when highlighting applies and the picked object exists on the
  // hovered floor.
  const bool highlights = w.WorkMode == 3 || (w.WorkMode == 2 && w.AllFloors);
  const auto& objects = m_.Floor(w.HoveredPartFloor).PlanObjects;
  if (highlights && w.PickedPlanObject >= 0 && static_cast<size_t>(w.PickedPlanObject) < objects.size())
    m_.SelectedMember = w.PickedPlanObject;
}

void Tcomplex::DrawFittingPreview(int32_t x, int32_t y) {
  SectionPointerState& sp = pointer_.Sec;
  // Checks scale and snap first, passing a fitting count of 0 only for the warning text, because
  // snapping needs both to be non-zero.
  if (sectionView_.Scale == 0 || sp.SnapStep == 0) {
    qWarning("%s", FittingPreviewFault(sectionView_.Scale, sp.SnapStep, sp.PickedFitting, 0).c_str());
    return;
  }
  SnapSectionPointer(x, y);
  // After snapping, the check is made again with the real fitting count, which rejects a pick
  // outside the list.
  const std::string fault =
      FittingPreviewFault(sectionView_.Scale, sp.SnapStep, sp.PickedFitting, m_.PlanFittings.size());
  if (!fault.empty()) {
    qWarning("%s", fault.c_str());
    return;
  }
  // ListTag 0 records that a preview is up, so the next mode-2 move draws afresh.
  sp.PreviewShown = true;
  sp.PreviewAt = sp.Pointer;
  sp.ListTag = 0;
  section_->Box()->update();
  // The pointer's place along the wall, measured from the section's first
  // station, marked on the plan while it lies inside the wall part.
  const WallSectionState& w = pointer_.Wall;
  const auto& floors = pointer_.Section.Floors;
  if (static_cast<size_t>(m_.CurFloor) >= floors.size()) return;
  const SectionFloor& sf = floors[static_cast<size_t>(m_.CurFloor)];
  // No stations or no hovered part means there is nothing to measure along the wall.
  if (sf.Stations.empty() || w.HoveredPartIndex < 0 || static_cast<size_t>(w.HoveredPartIndex) >= sf.Parts.size())
    return;
  const CpxPlanObject& part = sf.Parts[static_cast<size_t>(w.HoveredPartIndex)];
  // The part's outline must be a non-empty range inside the floor's vertex list before its ends
  // are read.
  if (part.OutlineFirst < 0 || part.OutlineEnd <= part.OutlineFirst ||
      static_cast<size_t>(part.OutlineEnd) > sf.Vertices.size())
    return;
  // The outline's first and last vertices bound the wall. The test is strict, so a pointer exactly
  // on an end is not marked. For example, ends 1.2 and 4.8, a pointer at 3.0 and a first station
  // at 1.0 mark d = 2.0.
  const float x0 = sf.Vertices[static_cast<size_t>(part.OutlineFirst)].X;
  const float x1 = sf.Vertices[static_cast<size_t>(part.OutlineEnd - 1)].X;
  if (sp.Pointer.x > std::min(x0, x1) && sp.Pointer.x < std::max(x0, x1))
    MarkWallPositionOnPlan(sp.Pointer.x - sf.Stations.front().Position);
}

void Tcomplex::MarkWallPositionOnPlan(float d) {
  GeoPoint at{};
  // If the position cannot be placed on the plan, the previous mark stays as it is.
  if (!WallPositionOnPlan(m_, m_.SelectedMember, d, at)) return;
  SectionPointerState& sp = pointer_.Sec;
  sp.WallMarkShown = true;
  sp.WallMarkX = PlanScreenX(m_.View, at.x);
  sp.WallMarkY = PlanScreenY(m_.View, at.y);
  view_->Box()->update();
}

void Tcomplex::ShowCalcSheetPanel() {
  // Fixes the sheet at 300 pixels, then refits the plan, since the space left to the plan has
  // changed.
  if (auto* sheet = findChild<QWidget*>(QStringLiteral("Panel59"))) sheet->setFixedHeight(300);
  RefitPlanView();
}

void Tcomplex::DrawFreeOpeningPreview(int32_t x, int32_t y) {
  SectionPointerState& sp = pointer_.Sec;
  SnapSectionPointer(x, y);
  const auto& b = pointer_.Wall.HoveredPartBox;
  // The template is built from the first two entries of the hovered part box, the snapped pointer
  // and the free width and height. It also yields the centre and the size text.
  sp.FreeTemplate = FreeOpeningTemplate({b[0], b[1]}, sp.Pointer, sp.FreeW, sp.FreeH, m_.PlanFittings.size(),
                                        sp.FreeCentre, sp.FreeSizeText);
  if (auto* size = findChild<QLineEdit*>(QStringLiteral("Edit4"))) size->setText(Q(sp.FreeSizeText));
  sp.PreviewShown = true;
  sp.ListTag = 0;
  section_->Box()->update();
}

// Finds the face or slit under the snapped pointer. It repaints only when the mark appears or
// vanishes or its line moves.
void Tcomplex::HoverSectionFitting(int32_t x, int32_t y) {
  SectionPointerState& sp = pointer_.Sec;
  SnapSectionPointer(x, y);
  const WallSectionState& w = pointer_.Wall;
  const SectionFaceHit before = sp.Face;
  const bool shownBefore = sp.CentreMarkShown;
  sp.Face = FindSectionFace(m_, pointer_.Section, w.HoveredPartFloor, w.HoveredPartIndex, w.PickedPlanObject,
                            sp.Pointer, sectionView_.Scale);
  sp.CentreMarkShown = sp.Face.Found;
  // A slit is under the pointer when the found face carries a slit index below kPlanNoneLimit.
  sp.SlitHoverShown = sp.Face.Found && sp.Face.Slit < kPlanNoneLimit;
  if (sp.CentreMarkShown != shownBefore || sp.Face.Line.x1 != before.Line.x1 || sp.Face.Line.y1 != before.Line.y1 ||
      sp.Face.Line.x2 != before.Line.x2 || sp.Face.Line.y2 != before.Line.y2)
    section_->Box()->update();
}

void Tcomplex::OnSectionRelease(QMouseEvent* e) {
  SectionPointerState& sp = pointer_.Sec;
  const uint8_t bits = sp.PressBits;
  // The stored press bits are consumed before any early return, so they never leak into a later
  // release.
  sp.PressBits = 0;
  if (!pointer_.SectionShown || (bits & kPressRight)) return;
  switch (m_.PlanWorkMode) {
    case 1:
      // The line last drawn red is taken, wherever the pointer is now.
      if (!pointer_.LineShown) break;
      pointer_.SectionLinePicked = true;
      // The picked x is the red line's midpoint. For example, x1 = 2.0 and x2 = 2.4 give 2.2. The
      // span bar then marks the thickening in the button colour.
      pointer_.PickedSectionX = (pointer_.ShownLine.Line.x1 + pointer_.ShownLine.Line.x2) / 2;
      spanBar_->MarkPickedLine(pointer_.ShownLine.Thickening, palette().button().color());
      // The X ruler is repainted so it draws the newly picked line.
      section_->RulerX()->update();
      break;
    case 2:
      if (sp.PickedFitting == -1) {
        PlaceFreeOpening();
      } else {
        // The fitting goes where the click falls: right after a pick in
        // the list no preview has been drawn there to leave the pointer.
        if (sectionView_.Scale != 0 && sp.SnapStep != 0) {
          const QPoint at = At(e);
          sp.Probe = SectionPointerMm(sectionView_, at.x(), at.y());
          SnapSectionPointer(at.x(), at.y());
        }
        PlaceFittingClick(bits);
      }
      break;
    case 3: {
      // The steel wall is taken before the face line and slit type are copied into the wall state
      // that the click reads.
      TakeSteelWall();
      WallSectionState& w = pointer_.Wall;
      w.SlitLine = {sp.Face.Line.x1, sp.Face.Line.y1, sp.Face.Line.x2, sp.Face.Line.y2};
      w.SlitKind = sp.Face.Face;
      w.SlitTypeName = ChosenSlitType();
      const SlitClick c =
          SectionSlitClick(m_, pointer_.Section, w, sp.CentreMarkShown, sp.Face.Slit, w.HoveredPartFloor, bits);
      // A removal hides both marks. Any effective click refreshes the grid and lists and clears
      // the face, so the next hover starts fresh.
      if (c == SlitClick::Removed) sp.CentreMarkShown = sp.SlitHoverShown = false;
      if (c != SlitClick::None) {
        if (DataPanelShown()) dataPanel_->Show(ShowSlitOpeningGrid(m_, dataPanel_->Filter(), false));
        modePanel_->FillLists();
        sp.Face = {};
        RepaintViews();
      }
      break;
    }
    default:
      break;
  }
}

// Uses the slit-type combo when it has a current item. Otherwise it takes the rules' default
// choice, and gives an empty string when that index is out of range.
std::string Tcomplex::ChosenSlitType() const {
  if (auto* box = findChild<QComboBox*>(QStringLiteral("ComboBox3")); box && box->currentIndex() >= 0)
    return box->currentText().toStdString();
  std::vector<std::string> items;
  const int32_t k = SlitTypeChoice(ProgramMashiRules(), 0, items);
  return k >= 0 && static_cast<size_t>(k) < items.size() ? items[static_cast<size_t>(k)] : std::string();
}

void Tcomplex::PlaceFittingClick(uint8_t bits) {
  SectionPointerState& sp = pointer_.Sec;
  WallSectionState& w = pointer_.Wall;
  const SectionPartBox part = HoveredPartBox(w);
  FixAllRec work;
  // The click either removes an opening, places the picked fitting at the snapped pointer, or does
  // nothing.
  const SectionClick c =
      SectionOpeningClick(m_, fini_.E(), m_.SelectedMember, part, sp.Pointer, sp.PickedFitting, bits, work);
  if (c.Act == SectionClick::Action::Removed) {
    // ListTag 3 makes the next mode-2 move repaint without drawing a preview.
    sp.ListTag = 3;
  } else if (c.Act == SectionClick::Action::Placed) {
    sp.PreviewShown = false;
    sp.ListTag = 1;
    w.FixtureTemplate = work;
    // The placed fixture is also added to the section drawing, using the hovered part's left edge.
    PlaceFixtureInWallSection(m_, pointer_.Section, w, part.Left);
  } else {
    // A click that changed nothing skips the grid refresh and repaint.
    return;
  }
  if (DataPanelShown()) dataPanel_->Show(ShowSlitOpeningGrid(m_, dataPanel_->Filter(), false));
  RepaintViews();
}

void Tcomplex::PlaceFreeOpening() {
  SectionPointerState& sp = pointer_.Sec;
  const SectionPartBox part = HoveredPartBox(pointer_.Wall);
  std::string entry;
  // The opening is sized to the hovered part's width and height.
  const CpxFitting fx = MakeFreeOpening(sp.FreeTemplate, part.Right - part.Left, part.Top - part.Bottom, entry);
  // The fitting and its list entry are appended together, so a list row keeps matching the index
  // into PlanFittings.
  m_.PlanFittings.push_back(fx);
  QListWidget* list = modePanel_->Fittings();
  list->addItem(Q(entry));
  sp.PreviewShown = false;
  sp.ListTag = 1;
  list->setCurrentRow(list->count() - 1);
  sp.PickedFitting = list->currentRow();
  // Selecting the new row and unchecking the free box makes the next move preview the new opening
  // as a listed fitting.
  if (auto* free = findChild<QCheckBox*>(QStringLiteral("CheckBox10"))) free->setChecked(false);
  section_->Box()->update();
}

void Tcomplex::PaintSectionPointer(QPainter& p) {
  SectionPointerState& sp = pointer_.Sec;
  if (!pointer_.SectionShown || sectionView_.Scale == 0) return;
  const SectionViewTransform t = TransformOf(sectionView_);
  // The rulers follow the scale and origin this paint has fitted.
  if (t.Scale != sp.RulerFit.Scale || t.OriginX != sp.RulerFit.OriginX || t.OriginY != sp.RulerFit.OriginY) {
    sp.RulerFit = t;
    section_->RulerX()->update();
    section_->RulerY()->update();
  }
  const int32_t mode = m_.PlanWorkMode;
  if (mode == 2 && sp.PreviewShown) {
    p.save();
    // NotDestination inverts the pixels under the preview, so it shows on any background and draws
    // no colour of its own.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    if (sp.PickedFitting == -1) {
      DrawPlacedFitting(p, t, sp.FreeTemplate, sp.FreeCentre, false);
    } else if (sp.PickedFitting >= 0 && static_cast<size_t>(sp.PickedFitting) < m_.PlanFittings.size()) {
      const SectionPartBox part = HoveredPartBox(pointer_.Wall);
      const CpxFitting fx = FittingSizedToPart(m_.PlanFittings[static_cast<size_t>(sp.PickedFitting)],
                                               part.Right - part.Left, part.Top - part.Bottom);
      DrawPlacedFitting(p, t, fx, sp.PreviewAt, false);
    }
    p.restore();
  }
  if (mode == 1 && pointer_.LineShown) {
    const GeoSeg& l = pointer_.ShownLine.Line;
    p.save();
    p.setPen(QPen(Qt::red, 1));
    p.drawLine(t.SX(l.x1), t.SY(l.y1), t.SX(l.x2), t.SY(l.y2));
    p.restore();
  }
  if (mode == 3 && sp.CentreMarkShown) {
    if (sp.SlitHoverShown) {
      DrawSectionTick(p, t, true, sp.Face.Line, sp.Face.Face);
    } else {
      p.save();
      p.setPen(QPen(Qt::red, 1));
      p.drawLine(t.SX(sp.Face.Line.x1), t.SY(sp.Face.Line.y1), t.SX(sp.Face.Line.x2), t.SY(sp.Face.Line.y2));
      p.restore();
    }
  }
}

// ---- the section panel ----

QSplitter* Tcomplex::SectionSplitter() const { return qobject_cast<QSplitter*>(section_->parentWidget()); }

void Tcomplex::RelayoutSectionPanel() {
  if (QSplitter* split = SectionSplitter()) {
    // The section pane gets half the splitter in work mode 3 with all floors, otherwise 250
    // pixels, but always leaves the plan at least 100. For example, a height of 800 gives 400 or
    // 250, and a height of 300 gives 200.
    const bool allFloors = m_.PlanWorkMode == 3 && sectionView_.SettingItem == 1;
    const int total = split->height();
    const int h = std::min(allFloors ? total / 2 : 250, std::max(total - 100, 0));
    split->setSizes({total - h, h});
  }
  pointer_.SectionShown = true;
  // The detail box is 180 pixels wide in work mode 1 and hidden otherwise.
  section_->SetDetailWidth(m_.PlanWorkMode == 1 ? 180 : 0);
  ResetSectionView();
  RefitPlanView();
}

void Tcomplex::ResetSectionView() { section_->ResetZoom(); }

void Tcomplex::RefitPlanView() {
  // The plan's drawing area is the box less its ruler on each axis, recomputed before the zoom is
  // redone.
  m_.View.AreaWidth = view_->width() - view_->RulerThickness();
  m_.View.AreaHeight = view_->height() - view_->RulerThickness();
  view_->Zoom(0, 0, 0);
}

void Tcomplex::HidePanel4() {
  QSplitter* split = SectionSplitter();
  // Collapses the pane only when it has height, since value(1) gives 0 for a missing pane. The
  // marks are cleared so none reappear when it opens again.
  if (split && split->sizes().value(1) > 0) {
    const int total = split->height();
    split->setSizes({total, 0});
    pointer_.SectionShown = false;
    pointer_.Sec.WallMarkShown = pointer_.Sec.PreviewShown = pointer_.Sec.CentreMarkShown = false;
    pointer_.HoverRed = kPlanNone;
    RefitPlanView();
  }
  spanBar_->HideBar();
  section_->ResetZoom();
}

// ---- the detail box ----

void Tcomplex::PaintDetailView(QPainter& p, int w, int h) {
  // Builds the detail face and paints the box, then overlays the hovered edge in red while a mark
  // is shown.
  if (m_.PlanWorkMode != 1 || !pointer_.SectionShown || sectionView_.Scale == 0) return;
  BuildDetailFace(m_, sectionView_, w, detail_);
  PaintDetailBox(p, m_, sectionView_, detail_, w, h, &thickeningWork_, width());
  section_->LevelStrip()->update();
  const std::vector<GeoPoint> outline = DetailOutline();
  const int32_t e = pointer_.DetailHoverEdge;
  if (!pointer_.DetailMarkShown || e < 0 || static_cast<size_t>(e) >= outline.size()) return;
  // The detail uses its own origin with the section's scale.
  const SectionViewTransform t{static_cast<float>(sectionView_.Scale), detail_.OriginX, detail_.OriginY};
  // An edge runs from vertex e to the next one, wrapping at the end. For example, with 4 vertices,
  // e = 3 joins vertex 3 to vertex 0.
  const GeoPoint a = outline[static_cast<size_t>(e)], b = outline[(static_cast<size_t>(e) + 1) % outline.size()];
  p.save();
  p.setPen(QPen(Qt::red, 1));
  p.drawLine(t.SX(a.x), t.SY(a.y), t.SX(b.x), t.SY(b.y));
  p.restore();
}

// Takes the first detail block's vertices, capped at kWorkBlockVertices. A negative Count or no
// blocks gives an empty outline.
std::vector<GeoPoint> Tcomplex::DetailOutline() const {
  std::vector<GeoPoint> out;
  if (m_.DetailBlocks.empty()) return out;
  const CpxWorkBlock& b = m_.DetailBlocks[0];
  for (int32_t i = 0; i < std::min<int32_t>(b.Count, kWorkBlockVertices); ++i)
    out.push_back({b.X[static_cast<size_t>(i)], b.Y[static_cast<size_t>(i)]});
  return out;
}

void Tcomplex::DetailMouseMove(int32_t x, int32_t y) {
  if (m_.PlanWorkMode != 1 || sectionView_.Scale == 0) return;
  const MashiconRec& w = thickeningWork_;
  const int32_t slot = w.FaceCount;
  // Once the side being picked holds an edge, the highlight stays on it.
  if (slot < 0 || static_cast<size_t>(slot) >= w.Face.size() || w.Face[static_cast<size_t>(slot)] <= kPlanNoneLimit)
    return;
  // Screen pixels become section units through Scale × 1000, with y flipped. For example, Scale
  // 0.05 gives k = 50, so 100 pixels right of the origin reads 2.0.
  const double k = sectionView_.Scale * 1000;
  const GeoPoint at{static_cast<float>((x - detail_.OriginX) / k), static_cast<float>((detail_.OriginY - y) / k)};
  // The edge already chosen for the previous side is passed to the search along with the slot.
  const int32_t before = slot > 0 ? w.Face[static_cast<size_t>(slot - 1)] : kPlanNone;
  const int32_t edge = FindDetailEdge(DetailOutline(), at, sectionView_.Scale, slot, before);
  if (edge < 0) return;
  // The detail box is repainted only when the mark first appears or moves to another edge.
  if (!pointer_.DetailMarkShown || edge != pointer_.DetailHoverEdge) section_->DetailBox()->update();
  pointer_.DetailHoverEdge = edge;
  pointer_.DetailMarkShown = true;
}

// Stores the hovered edge in the current face slot and moves focus to the matching entry box.
// FaceCount is not advanced here.
void Tcomplex::DetailMouseUp() {
  if (m_.PlanWorkMode != 1) return;
  MashiconRec& w = thickeningWork_;
  const int32_t slot = w.FaceCount;
  if (slot < 0 || static_cast<size_t>(slot) >= w.Face.size()) return;
  const int32_t edge = pointer_.DetailHoverEdge;
  w.Face[static_cast<size_t>(slot)] = edge;
  // A side edge takes the added width, a top or bottom edge the level.
  if (edge == 0 || edge == 2) {
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("edAtsu2"))) edit->setFocus();
  } else if (edge == 1 || edge == 3) {
    if (auto* label = findChild<QLabel*>(QStringLiteral("Label10"))) label->setText(QStringLiteral("SL-"));
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("edAtsu1"))) edit->setFocus();
  }
}

}  // namespace vorb
