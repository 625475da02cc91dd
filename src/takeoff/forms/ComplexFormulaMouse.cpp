// The plan's mouse dispatch: which tool a press, a move or a release on
// the plan reaches in each input mode. A press only starts the Ctrl frame
// and keeps the press point; the tools act on moves and releases. The
// release also holds the room click (two traces on 断熱他), the tilt
// dialogue of the underlay and the right-click coordinate panel.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <cstdlib>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/location/CfUnderlayScale.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/geometry/CfCoreHeights.h"
#include "takeoff/geometry/CfWallAlign.h"
#include "takeoff/items/CfPlanPointer.h"
#include "takeoff/items/CfPlanRounding.h"
#include "takeoff/items/CfRunningAmount.h"
#include "takeoff/location/CfInsulationTrace.h"
#include "takeoff/location/CfLocation.h"
#include "takeoff/location/CfRoofOverlap.h"
#include "takeoff/location/CfUnderlayStore.h"

namespace vorb {

namespace {

// Sentinel for the corners of the Ctrl or member frame: both end corners take it when a frame
// starts, and all four take it when a frame ends, so FrameEndX and FrameEndY hold it until a move
// lets the end follow the pointer.
constexpr int kUnset = 9999;
// Indices compared with e_.Page1: the exterior tab only chooses the first line of the
// trace-exclusion notice, while the insulation tab also sends a room click down the two-trace path
// in ClickPlanRoom.
constexpr int kExteriorTab = 1, kInsulationTab = 5;

// The input modes the dispatch reads from the left tool area.
enum { kCoreLineSetMode = 0, kTakeoffMode = 1 };
// Index of RadioGroup23, the member kind, which decides whether a release goes to the wall tools
// or to the two-click column and beam frame.
enum { kMemberWall = 0, kMemberColumn = 1, kMemberBeam = 2 };
// Index of RadioGroup21, the wall tool used on moves and releases in core-line mode.
enum { kWallToolCreate = 0, kWallToolLineKind = 1, kWallToolOpening = 2, kWallToolRoom = 3 };
// Index of RadioGroup40; a missing group reads as -1 and a release then treats it as kMemberPlace.
enum { kMemberPlace = 0, kMemberOffset = 1, kMemberRotate = 2 };
// Index of RadioGroup5; a missing group reads as -1, which passes the `<= kOpeningPlace` tests and
// so acts as placing.
enum { kOpeningPlace = 0, kOpeningDeleteOne = 1, kOpeningDeleteAll = 2 };

// Decides whether a press keeps its point, and whether a left click in the create tool first goes
// to the reference line or the core line.
bool HasCoreLineSet(const CfEditor& e) { return !e.CurCoreLineSet.Str(16, 63).empty(); }

// The kind byte of a core line: 0 while it is still being drawn, 1 finished.
uint8_t CoreLineKind(const CfCoreLineRec& r) { return r.b[12]; }

// The notice of a trace-exclusion click with no picked core line.
std::string NoPickedLineNotice(int page) {
  // On any page other than the two tabs this stays empty, so the notice starts with its line
  // break.
  std::string first;
  if (page == kExteriorTab) first = "外部・外周フレームの積算をするのであれば、";
  if (page == kInsulationTab) first = "断熱材関連の積算をするのであれば、";
  return first + "\r\n左の□ﾊﾟｰﾄ無効線指定のﾁｪｯｸを外しから\r\n仕上表より対象場所を指定後ﾌﾚｰﾑ外部をｸﾘｯｸしてください";
}

// A confirmation question with Yes and No; true on Yes.
bool AskYesNo(const std::string& text) {
  // Yes is the default button; any answer other than Yes, including a dismissed dialogue, returns
  // false.
  return UI().Ask(MsgKind::Confirmation, text, Buttons::YesNo, Answer::Yes, false) == Answer::Yes;
}

}  // namespace

// A check box missing from the form reads as unchecked, so every branch keyed on it is skipped.
bool TComplexFormula::Checked(const char* name) const {
  const auto* box = findChild<QCheckBox*>(name);
  return box && box->isChecked();
}

// Returns -1 for a missing group, which callers compare against the enum indices above.
int TComplexFormula::ItemOf(const char* name) const {
  const auto* g = findChild<vorb::RadioGroup*>(name);
  return g ? g->ItemIndex() : -1;
}

// Index 0 of ComboBox5 counts as no underlay chosen.
bool TComplexFormula::UnderlayChosen() const { return ComboBox5->currentIndex() > 0; }

// A free angle is left as it is; only an X or Y angle is chosen again, from the pixel travel since
// the rubber line's end. For example, end (100,100) and pointer (160,110) pass 60 and 10 to
// AutoLineAngle.
void TComplexFormula::AutoLineAngleFromPixels(int x, int y) {
  if (LineAngle() != kAngleX && LineAngle() != kAngleY) return;
  SetLineAngle(AutoLineAngle(std::abs(e_.LineRubberEndX - x), std::abs(e_.LineRubberEndY - y)));
}

// The button is not read here, so a press of any button can start the frame or keep the press
// point.
void TComplexFormula::PaintBox1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers s, int x, int y) {
  CfPlanView& v = PaintBox1->View();
  // A press on the plan ends a typed entry into the offset boxes.
  for (const char* name : {"Edit35", "Edit34"})
    if (auto* box = findChild<QLineEdit*>(name)) box->setProperty("tag", 0);
  // A frame that is already active is not restarted, so a second press keeps its first corner.
  if (!e_.PlanFrameActive && e_.UnderlayShown && (s & Qt::ControlModifier)) {
    v.FrameStartX = x;
    v.FrameStartY = y;
    v.FrameEndX = v.FrameEndY = kUnset;
    e_.PlanFrameActive = true;
  }
  // The press point is kept only in core-line mode with a core line set chosen.
  if (RadioGroup27->ItemIndex() == kCoreLineSetMode && HasCoreLineSet(e_)) {
    e_.PressPointX = x;
    e_.PressPointY = y;
  }
}

// The order of the early returns matters: face alignment, underlay size adjustment and tilt steps
// 1 to 3 each return before the frame end and the tool dispatch, so in those states the frame does
// not follow the pointer.
void TComplexFormula::PaintBox1MouseMove(Qt::KeyboardModifiers s, int x, int y) {
  CfPlanView& v = PaintBox1->View();
  const bool takeoff = RadioGroup27->ItemIndex() == kTakeoffMode;
  if (takeoff && v.Done) {
    const PlanTransform t = PlanTransformOf(e_, v);
    // The frame gets the underlay scale only while the underlay is shown, otherwise 0. In the
    // whole-image view it gets the image-to-bitmap width ratio, e.g. 2000/500 = 4.0, otherwise 1.
    // The origin is truncated to int.
    TrackRoomUnderPointer(d_, e_, CfPlanFrame{e_.UnderlayShown ? v.UnderlayScale : 0.0f,
                                              v.WholeImage && v.BitmapWidth > 0 ? static_cast<float>(v.ImageWidth) / v.BitmapWidth : 1.0f,
                                              static_cast<int>(t.OriginX), static_cast<int>(t.OriginY)},
                          x, y);
    // The grid row follows the hovered room so that a release can open the same row.
    if (e_.HoverRoomIndex >= 0) StringGrid1->setCurrentCell(e_.RoomGridRow, 0);
  }
  if (Checked("CheckBox109")) {
    const GeoPoint p = PixelToPlan(PlanTransformOf(e_, v), x, y);
    TrackWallAlignReference(e_.CfCurCoreLines, wallAlign_, p.x, p.y);
    PaintBox1->update();
    return;
  }
  // A positive click count means the size adjustment is under way; the release handler advances
  // the count.
  if (Checked("CheckBox88") && e_.UnderlayAdjustClicks > 0) {
    StoreAdjustPoint(s, x, y);
    PaintBox1->update();
    return;
  }
  // Only step 1 moves the blue point with the pointer; steps 2 and 3 run while the dialogues are
  // open and only repaint.
  if (e_.TiltAdjustStep >= 1 && e_.TiltAdjustStep <= 3) {
    if (e_.TiltAdjustStep == 1) {
      e_.FootMarkX = x;
      e_.FootMarkY = y;
      PaintTiltGuide();
    }
    PaintBox1->update();
    return;
  }
  if (e_.PlanFrameActive && FrameEndFollows(v.FrameStartX, v.FrameStartY, x, y)) {
    v.FrameEndX = x;
    v.FrameEndY = y;
  }
  if (!takeoff) {
    if (CheckBox84->isChecked()) {
      TrackPlanPointer(s, x, y);
    } else {
      switch (RadioGroup21->ItemIndex()) {
        case kWallToolCreate: {
          // Grid lines keep the direction the estimator chose: the choice
          // from the travel is the core lines' (as the take-off mode has it).
          if (!e_.ShowAxisLines && !e_.CfCurCoreLines.empty() && e_.UnderlayScale > 0 &&
              (LineAngle() == kAngleX || LineAngle() == kAngleY)) {
            // An out-of-range current index falls back to the last line; the list was checked
            // non-empty above, so the index is valid.
            const int cur = e_.CurCoreLine >= 0 && e_.CurCoreLine < static_cast<int>(e_.CfCurCoreLines.size())
                                ? e_.CurCoreLine
                                : static_cast<int>(e_.CfCurCoreLines.size()) - 1;
            const CfCoreLineRec& r = e_.CfCurCoreLines[static_cast<size_t>(cur)];
            const GeoPoint p = PixelToPlan(PlanTransformOf(e_, v), x, y);
            SetLineAngle(AutoLineAngle(std::fabs(r.X1() - p.x), std::fabs(r.Y1() - p.y)));
          }
          // With frame picking on, the single-beam tracking below is skipped, because members are
          // then chosen by a two-click frame on release.
          const bool framePick = Checked("CheckBox83");
          switch (RadioGroup23->ItemIndex()) {
            case kMemberWall: TrackPlanPointer(s, x, y); break;
            case kMemberColumn:
              if (ItemOf("RadioGroup40") == kMemberOffset) {
                if (!framePick) TrackPlacedBeam(s, x, y);
                TrackBeamOrColumnLine(s, x, y);
              } else if (!framePick) {
                TrackBeamLine(s, x, y);
              }
              break;
            case kMemberBeam: {
              // Nothing is tracked until a beam entry is selected.
              const auto* beams = findChild<QListWidget*>("ListBox20");
              if (!beams || !beams->currentItem()) break;
              // An entry carrying the 「*削除」 marker only hovers placed beams; any other entry
              // highlights walls, and previews and snaps a beam only when BeamPreview holds one.
              if (beams->currentItem()->text().contains(Q("*削除"))) {
                if (!framePick) HoverPlacedBeam(s, x, y);
              } else {
                HighlightWallUnderPointer(s, x, y);
                if (!e_.BeamPreview.empty()) {
                  PreviewBeamAtPointer(s, x, y);
                  SnapBeamPreview(s, x, y);
                }
              }
              break;
            }
            default: break;
          }
          break;
        }
        case kWallToolLineKind:
          if (!Checked("CheckBox83")) MarkCoreLineUnderPointer(s, x, y);
          break;
        case kWallToolOpening:
          // The delete-all tool tracks nothing on a move.
          if (ItemOf("RadioGroup5") == kOpeningDeleteOne)
            TrackFittingUnderPointer(s, x, y);
          else if (ItemOf("RadioGroup5") <= kOpeningPlace)
            PreviewOpeningOnCoreLine(s, x, y);  // the repaint below redraws the core lines
          break;
        case kWallToolRoom:
          // While RadioGroup14 is disabled, the room tool does not track the pointer.
          if (RadioGroup14->isEnabled()) {
            if (!e_.ShowAxisLines) AutoLineAngleFromPixels(x, y);
            TrackPlanPointer(s, x, y);
          }
          break;
        default: break;
      }
    }
  } else if (!UnderlayChosen()) {
    TrackPlanPointer(s, x, y);
  } else {
    // The vertex mark and the picked underlay point are reset on every move.
    e_.HoverVertexMark.clear();
    e_.UnderlayPointPicked = 9999;
    const auto* label4 = findChild<QLabel*>("Label4");
    // The label "L1=" marks a reference length being typed, and then the pointer is not tracked.
    const bool typingReference = e_.UnderlayShown && label4 && label4->text() == "L1=";
    if (!typingReference) {
      // An uncalibrated underlay forces the X angle; with grid lines shown the angle is left as it
      // is.
      if (e_.ShowAxisLines || e_.UnderlayScale == 0) {
        if (e_.UnderlayScale == 0) SetLineAngle(kAngleX);
      } else {
        AutoLineAngleFromPixels(x, y);
      }
      TrackPlanPointer(s, x, y);
      // Uncalibrated, the foot mark projects the pointer onto the rubber line's axis. For example,
      // with angle X, a rubber end at y=200 and the pointer at (350,215), the foot mark is
      // (350,200).
      if (e_.UnderlayScale == 0) {
        if (LineAngle() == kAngleX) {
          e_.FootMarkX = x;
          e_.FootMarkY = e_.LineRubberEndY;
        } else if (LineAngle() == kAngleY) {
          e_.FootMarkX = e_.LineRubberEndX;
          e_.FootMarkY = y;
        } else if (LineAngle() == kAngleFree) {
          e_.FootMarkX = x;
          e_.FootMarkY = y;
        }
      }
      PaintBox1->update();
    }
    if (e_.RoomEditState > 1) {
      // A tag of 6003 gives 6 and sends focus to Memo1; a tag of 5003 gives 5 and returns to the
      // item grid.
      if (e_.Grid.Tag / 1000 != 6) {
        ReturnToItemGrid();
      } else if (auto* memo = findChild<QWidget*>("Memo1")) {
        memo->setFocus();
      }
    }
  }
  // This runs after every mode's branch, so facility lines and item picks follow the pointer in
  // any mode while a room is open.
  if (e_.UnderlayShown && RadioGroup14->isEnabled() && e_.RoomEditState > 1) {
    TrackFacilityLineUnderPointer(s, x, y);
    TrackItemPickOnPlan(s, x, y);
  }
  PaintBox1->update();
}

void TComplexFormula::TrackPlanPointer(Qt::KeyboardModifiers s, int x, int y) {
  if (e_.TiltLineInput) {
    const auto* panel39 = findChild<QWidget*>("Panel39");
    // While tilt-line input is on, only the reference line is tracked, and only when Panel39 is
    // missing or its tag is 0.
    if (!panel39 || panel39->property("tag").toInt() == 0) TrackReferenceLine(s, x, y);
    return;
  }
  const bool coreMode = RadioGroup27->ItemIndex() == kCoreLineSetMode;
  if (coreMode || e_.ShowAxisLines) {
    // Height-point picking sets HoverIndex, or the result of FindHeightPointAt, and skips all
    // other tracking.
    if (ItemOf("RadioGroup36") == 1) {
      const GeoPoint p = PixelToPlan(PlanTransformOf(e_, PaintBox1->View()), x, y);
      e_.HoverIndex = FindHeightPointAt(e_.HeightPoints, p.x, p.y);
      return;
    }
    if (e_.ShowAxisLines) TrackGridLine(s, x, y);
    // In take-off mode with grid lines shown, only the grid line is tracked.
    if (!coreMode) return;
    if (RadioGroup14->isEnabled()) {
      TrackAreaPickPointer(s, x, y);
      return;
    }
    // The current line is set to the last line before the snap and again after it, so the snap
    // sees the same current line that the tracking below uses.
    if (!e_.CfCurCoreLines.empty()) e_.CurCoreLine = static_cast<int>(e_.CfCurCoreLines.size()) - 1;
    int sx = x, sy = y;
    SnapToGridIntersection(sx, sy);
    // A non-empty GridSnapName after the snap keeps the pointer on the grid, and no core-line
    // tracking runs.
    if (!e_.GridSnapName.empty() || e_.CfCurCoreLines.empty()) return;
    e_.CurCoreLine = static_cast<int>(e_.CfCurCoreLines.size()) - 1;
    // Kind 0, a line still being drawn, stretches its end; a finished line lets the pointer pick
    // lines and measure from the reference line.
    if (CoreLineKind(e_.CfCurCoreLines.back()) == 0) {
      TrackCoreLineEnd(s, x, y);
    } else {
      PickCoreLineUnderPointer(s, x, y);
      // The measured distance is shown only once a reference line has been picked, which means an
      // index of 0 or more.
      if (e_.MeasureRefLine >= 0) TrackMeasuredDistance(s, x, y);
      PickMeasureReferenceLine(s, x, y);
    }
    return;
  }
  if (RadioGroup14->isEnabled()) {
    TrackAreaPickPointer(s, x, y);
    return;
  }
  if (!UnderlayChosen()) {
    if (e_.RoomEditState > 1 && !e_.Room.lines[CfRoomRecords::kLines].empty()) TrackRoomEdgeUnderPointer(s, x, y);
    return;  // the frame is drawn by the overlay while its corners are set
  }
  // The measuring stick takes precedence over the underlay's room tracking.
  if (CheckBox57->isChecked()) {
    TrackMeasureStick(s, x, y);
    ShowRubberLength(x, y);
    return;
  }
  if (!e_.UnderlayShown) return;
  const auto* label4 = findChild<QLabel*>("Label4");
  // During typed reference input, focus returns to Edit4 unless Edit31 is being typed in.
  if (label4 && label4->text() == "L1=") {
    auto* edit31 = findChild<QWidget*>("Edit31");
    if (!(edit31 && edit31->hasFocus())) roomUi_->Edit4->setFocus();
    return;
  }
  // Before a room is open, the outline rubber line is drawn only once a room name has been chosen
  // in Edit1.
  if (e_.RoomEditState < 2) {
    if (!roomUi_->Edit1->text().isEmpty()) {
      ShowRubberLength(x, y);
      TrackRoomOutlinePointer(s, x, y);
    }
  } else {
    TrackRoomEdgeUnderPointer(s, x, y);
  }
}

void TComplexFormula::PaintBox1MouseUp(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
  CfPlanView& v = PaintBox1->View();
  const bool takeoff = RadioGroup27->ItemIndex() == kTakeoffMode;
  // The underlay name is refreshed on every release, with a leading "*" removed: "*plan.png"
  // becomes "plan.png".
  e_.UnderlayName = S(ComboBox5->currentText());
  if (CfStarts(e_.UnderlayName, "*")) e_.UnderlayName.erase(0, 1);

  // 1. The size adjustment of the underlay takes every click.
  if (Checked("CheckBox88") && e_.UnderlayAdjustClicks > 0) {
    // The count starts at 1 when the tilt dialogue arms it. The releases that bring it to 2, 3 and
    // 4 store points, and the one that brings it to 5 previews the stretch.
    ++e_.UnderlayAdjustClicks;
    if (e_.UnderlayAdjustClicks == 5)
      PreviewUnderlayStretch();
    else
      StoreAdjustPoint(s, x, y);
    PaintBox1->update();
    return;
  }
  // 2. A Ctrl release zooms by the frame and ends it.
  if (s & Qt::ControlModifier) {
    // The button is coded right 1, middle 2, and any other 0.
    const CfZoomResult z = ZoomUnderlayStep(v, b == Qt::RightButton ? 1 : b == Qt::MiddleButton ? 2 : 0, x, y,
                                            ScrollBox1->viewport()->size(), PaintBox1->pos());
    // The frame ends whatever the zoom result is.
    v.FrameStartX = v.FrameStartY = v.FrameEndX = v.FrameEndY = kUnset;
    e_.PlanFrameActive = false;
    // Changing CheckBox28 lets its own handler switch the view. If the box is missing or already
    // in the wanted state, the view is fitted here instead.
    if (z.LeaveWholeImage || z.EnterWholeImage) {
      // 全図's own handler switches the view (its colour, zoom 0 and the
      // image laid out); a frame then centres the actual size on it.
      if (auto* whole = findChild<QCheckBox*>("CheckBox28"); whole && whole->isChecked() != z.EnterWholeImage)
        whole->setChecked(z.EnterWholeImage);
      else
        FitUnderlayView();
    } else if (z.Refit) {
      FitUnderlayView();
    } else if (z.Repaint && v.ImageWidth > 0 && v.ImageHeight > 0) {
      PaintBox1->setFixedSize(v.ImageWidth, v.ImageHeight);
    }
    if (z.Scrolls) {
      ScrollBox1->horizontalScrollBar()->setValue(z.ScrollX);
      ScrollBox1->verticalScrollBar()->setValue(z.ScrollY);
    }
    PaintBox1->update();
    return;
  }
  // 3. A pick for an item row or the measuring stick.
  if (RadioGroup14->isEnabled() || CheckBox57->isChecked()) {
    // A removed facility line consumes the click.
    if (RemovePickedFacilityLine()) return;
    // A picked line's text is added first; otherwise the stick, then an item grid whose tag
    // divided by 1000 is 6, takes the click.
    if (!e_.PickedLineText.empty())
      AddPickedLengthToItem();
    else if (CheckBox57->isChecked())
      ClickMeasureStick(b, s, x, y);
    else if (e_.Grid.Tag / 1000 == 6)
      PickItemLengthPoint(b, s, x, y);
    PaintBox1->update();
    return;
  }
  // 4. The reference wall of a face alignment, or a registered room.
  if (Checked("CheckBox109") || (takeoff && v.Done)) {
    if (Checked("CheckBox109")) {
      const GeoPoint p = PixelToPlan(PlanTransformOf(e_, v), x, y);
      if (!PickWallAlignReference(geo_, wallAlign_, p.x, p.y))
        ShowMessage("選択されている全壁面を揃える基準壁線の近くでクリックしてください。");
      else if (bitBtn38Tag_ == 1)
        BitBtn38->setEnabled(true);
    } else if (e_.HoverRoomIndex >= 0) {
      // The room the pointer marked in the room grid opens as a click on
      // its row opens it.
      ShowSelectedRoom(e_.RoomGridRow);
    }
    PaintBox1->update();
    return;
  }
  // 5. The tilt adjustment: the blue point at its first step.
  if (e_.TiltAdjustStep > 0) {
    if (e_.TiltAdjustStep == 1) RunTiltDialogue(x, y);
    PaintBox1->update();
    return;
  }
  // 6. An open room: the highlighted edge goes to the section view.
  if (e_.RoomEditState > 1) {
    // Only an edge index below 900 is picked, and PickHighlightedEdge also checks it against the
    // line list.
    if (e_.HighlightedEdge < 900) PickHighlightedEdge();
    return;
  }
  // 7. An uncalibrated underlay takes the click as its reference line, as
  // does one whose tilt line 壁紙Ad asked for.
  if (e_.UnderlayScale == 0 || (e_.TiltLineInput && Checked("CheckBox88"))) {
    if (e_.UnderlayShown) ClickReferenceLine(b, s, x, y);
    PaintBox1->update();
    return;
  }
  // 8. The rest needs the core-line mode or the grid lines.
  if (takeoff && !e_.ShowAxisLines) return;

  const int member = RadioGroup23->ItemIndex();
  if (member == kMemberWall) {
    if (CheckBox84->isChecked()) {
      SwitchPickedTraceLines();
    } else {
      switch (RadioGroup21->ItemIndex()) {
        case kWallToolCreate:
          // With any of these three boxes checked, a click frames or moves a group; Shift then
          // resets the steel-wall pick, and otherwise exclusion is toggled.
          if (Checked("CheckBox37") || Checked("CheckBox29") || Checked("CheckBox108")) {
            PickGroupFrameOrMove(x, y);
            if (s & Qt::ShiftModifier)
              ResetSteelWallPickState();
            else
              ToggleCoreLineExclusion(e_);
          } else if (s & Qt::ShiftModifier) {
            ResetSteelWallPickState();
          } else if (b == Qt::LeftButton) {
            // A negative scale also reaches this branch, because only a zero scale was caught at
            // step 7.
            if (!HasCoreLineSet(e_)) {
              if (e_.UnderlayScale <= 0)
                ClickReferenceLine(b, s, x, y);
              else
                ClickCoreLine(b, s, x, y);
            } else if (e_.ShowAxisLines) {
              ClickGridLine(b, s, x, y);
            } else if (e_.CfCurCoreLines.empty() || CoreLineKind(e_.CfCurCoreLines.back()) == 0) {
              ClickCoreLine(b, s, x, y);
            } else if (e_.GridSnapName.empty() && e_.HoverIndex < 9000) {
              if (ItemOf("RadioGroup36") == 1)
                TogglePickedHeightPoints(e_.HeightPoints);
              else
                PickReferenceOrOffsetStart(b, s, x, y);
            } else if (e_.MeasureRefPoints[0] > 0) {
              StartCoreLineAtMeasuredPoint(b, s, x, y);
            } else {
              ClickCoreLine(b, s, x, y);
            }
          } else if (b == Qt::RightButton) {
            // A right click toggles the panel. The foot mark is set first because
            // ShowCoordinatePanel positions the panel from it.
            if (e_.CoordPanelShown == 0) {
              e_.FootMarkX = x;
              e_.FootMarkY = y;
              ShowCoordinatePanel();
              e_.CoordPanelShown = 1;
            } else {
              Panel71->setFixedWidth(0);
              Panel71->hide();
              e_.CoordPanelShown = 0;
            }
          }
          break;
        case kWallToolLineKind:
          PickGroupFrameOrMove(x, y);
          if (s & Qt::ShiftModifier)
            ResetSteelWallPickState();
          else
            ToggleCoreLineExclusion(e_);
          break;
        case kWallToolOpening:
          // Only the first picked core line becomes current and takes the opening.
          if (ItemOf("RadioGroup5") <= kOpeningPlace) {
            for (size_t i = 0; i < e_.CfCurCoreLines.size(); ++i)
              if (e_.CfCurCoreLines[i].Pick() == 1) {
                e_.CurCoreLine = static_cast<int>(i);
                PlaceOrDeleteOpening(b, s, x, y);
                break;
              }
          } else if (ItemOf("RadioGroup5") == kOpeningDeleteOne) {
            // The delete-all tool does nothing on a release.
            DeleteMarkedFittings();
          }
          break;
        case kWallToolRoom: ClickPlanRoom(b, s, x, y); return;  // it ends with the direction groups and repaint
        default: break;
      }
    }
  } else {
    // Columns and beams: a frame of two clicks.
    const bool framePick = Checked("CheckBox83");
    // A missing RadioGroup40 counts as placing.
    const int action = ItemOf("RadioGroup40") < 0 ? kMemberPlace : ItemOf("RadioGroup40");
    if (!e_.PlanFrameActive) {
      // Without frame picking, the click places or deletes a beam and no frame starts. A column
      // frame pick starts a frame only when SnapBeamsToColumnLines returns false.
      bool start = framePick;
      if (!framePick)
        PlaceOrDeleteBeamAtClick(s, x, y);
      else if (member == kMemberColumn)
        start = !SnapBeamsToColumnLines();
      if (start) {
        v.FrameStartX = x;
        v.FrameStartY = y;
        v.FrameEndX = v.FrameEndY = kUnset;
        e_.PlanFrameActive = true;
      }
    } else {
      // The second click acts on the frame; the rotate action without frame picking only ends the
      // frame.
      if (action == kMemberPlace) {
        if (member == kMemberColumn)
          PlaceColumnsInFrame();
        else if (framePick)
          ToggleBeamsInFrame();
        else
          FrameSelectBeamLines();
      } else if (action == kMemberOffset) {
        if (member == kMemberColumn)
          FrameSelectColumnLines();
        else
          FrameSelectPlacedBeams();
      } else if (action == kMemberRotate && framePick) {
        PlaceColumnsInFrame();
      }
      v.FrameStartX = v.FrameStartY = v.FrameEndX = v.FrameEndY = kUnset;
      e_.PlanFrameActive = false;
    }
    // After either click, the first two int fields of every core line are zeroed. The first is the
    // field SwitchPickedTraceLines reads as picked.
    for (CfCoreLineRec& c : e_.CfCurCoreLines) {
      c.SetI32(0, 0);
      c.SetI32(4, 0);
    }
  }
  // Direction grouping runs again after every release that reaches this point.
  if (Checked("CheckBox108")) {
    GroupCoreLinesByDirection(e_.CfCurCoreLines, geo_, wallAlign_);
  }
  PaintBox1->update();
  PaintBox2->update();
}

void TComplexFormula::SwitchPickedTraceLines() {
  bool any = false;
  // Without any line whose first int is 1, only the page's notice is shown and nothing is toggled.
  for (const CfCoreLineRec& c : e_.CfCurCoreLines) any = any || c.I32(0) == 1;
  if (!any) {
    ShowMessage(NoPickedLineNotice(e_.Page1));
    return;
  }
  ToggleCoreLineExclusion(e_);
}

void TComplexFormula::RefreshRunningAmount() {
  // The amount is recalculated from d_ and e_ rather than added to, so repeated calls give the
  // same total.
  e_.ProjectAmount = RunningAmount(d_, e_);
  ShowAmountLabels();
}

void TComplexFormula::ClickPlanRoom(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  CfPlanView& v = PaintBox1->View();
  // Nothing changes until a room name is in Edit1.
  if (roomUi_->Edit1->text().isEmpty()) {
    ShowMessage("左の共通仕上表から自動計算する場所・部屋を選んでください。");
    return;
  }
  e_.RoomNameBox = S(roomUi_->Edit1->text());
  // The state stays 0 while the location is built; it is set to 2 only afterwards.
  e_.RoomEditState = 0;
  e_.DropWallPassRow = 0;
  const PlanTransform t = PlanTransformOf(e_, v);
  // Outside the insulation tab, the room is built from the core lines around the clicked plan
  // point.
  if (e_.Page1 != kInsulationTab) {
    const GeoPoint p = PixelToPlan(t, x, y);
    BuildLocationFromCoreLines(d_, e_, geo_, p.x, p.y);
    ShowBayWindowOpening();
  } else {
    // Index 1 of RadioGroup30 marks the exterior as closed.
    e_.ExteriorClosed = RadioGroup30->ItemIndex() == 1 ? 1 : 0;
    // The second trace point is 10 pixels below when open and 100 above when closed; for y=300
    // that is 310 or 200. Both points go through the same transform.
    const int moved = e_.ExteriorClosed == 0 ? y + 10 : y - 100;
    InsulationRoomClick(d_, e_, geo_, PixelToPlan(t, x, y), PixelToPlan(t, x, moved));
  }
  // The running amount is counted again from every room with the new one.
  e_.RoomEditState = 2;
  RefreshRunningAmount();
  e_.MeasureControlsOn = true;
  ShowRoomHeaderValues();
  RefreshItemGrid();
  if (Checked("CheckBox108")) {
    GroupCoreLinesByDirection(e_.CfCurCoreLines, geo_, wallAlign_);
  }
  PaintBox1->update();
  PaintBox2->update();
}

void TComplexFormula::PickHighlightedEdge() {
  auto& lines = e_.Room.lines[CfRoomRecords::kLines];
  const int i = e_.HighlightedEdge;
  // An out-of-range index changes nothing, so no previous pick is cleared.
  if (i < 0 || i >= static_cast<int>(lines.size())) return;
  for (CfLineRec& l : lines) l.SetI32(0, 0);
  // The tag is one-based: edge 0 gives 1.
  e_.LineListTag = i + 1;
  lines[static_cast<size_t>(i)].SetI32(0, 1);
  // Edit36 shows the float at offset 104 and Edit37 the float at offset 60, both through
  // FormatFix3.
  Edit36->setText(Q(FormatFix3(lines[static_cast<size_t>(i)].F32(104))));
  Edit37->setText(Q(FormatFix3(lines[static_cast<size_t>(i)].F32(60))));
  PaintBox2->update();
}

void TComplexFormula::RunTiltDialogue(int x, int y) {
  // Step 2 holds while the question is open; answering No goes back to step 1, so the next click
  // sets the blue point again.
  e_.TiltAdjustStep = 2;
  e_.FootMarkX = x;
  e_.FootMarkY = y;
  PaintTiltGuide();
  if (!AskYesNo("表示中の青が赤点に重なる(青点→赤点）ように傾斜している壁紙を調整します。\r\n"
                "はい(Y)で調整をスタートします。いいえ(N)で青点設定を再試行できます。")) {
    e_.TiltAdjustStep = 1;
    return;
  }
  std::string name = e_.UnderlayName;
  // For example, "AJ-plan.png" becomes "plan.png", and the message shows "plan". A name without a
  // '.' is shown whole.
  if (CfHas(name, "AJ-")) name.erase(0, 3);
  // The new image is a JPEG: "AJ-" + the name without its extension.
  const std::string shown = name.substr(0, name.rfind('.'));
  // Step 3 is set before the rotation so that moves and clicks during it only repaint.
  e_.TiltAdjustStep = 3;
  RotateUnderlayImage();
  CfPlanView& v = PaintBox1->View();
  if (!AskYesNo("この傾き調整された壁紙を作業原図壁紙としますか？\r\nはい(Y)で【AJ-" + shown +
                ".jpg】という名でJpegﾌｧｲﾙが自動作成され、\r\nこの調整壁紙が作業下絵壁紙となります。\r\n"
                "いいえ(N)で傾き調整を再試行できます。")) {
    // On No, the rotated image is discarded by copying the underlay back into Image2, and the size
    // adjustment is disarmed.
    v.Image2 = v.UnderlayBitmap;
    e_.UnderlayAdjustClicks = 0;
    PaintBox1->update();
    return;
  }
  // The turned picture becomes the underlay's image.
  v.UnderlayBitmap = v.Image2;
  // A count of 1 arms the size adjustment, which step 1 of the release handler consumes while
  // CheckBox88 stays checked.
  e_.UnderlayAdjustClicks = 1;
  auto* adjust = findChild<QCheckBox*>("CheckBox88");
  // Without the adjust box checked, the turned image is exported at once.
  if (!adjust || !adjust->isChecked()) {
    ExportTiltedUnderlay("AJ-" + name);
    return;
  }
  // Yes leaves the box checked and the count at 1, so the following releases collect the two
  // points. No exports, ends the adjustment and re-enables the whole-image box.
  if (!AskYesNo("引き続き壁紙のサイズ調整を行いますか？\r\nはい(Y)で2点を指定し調整を行います。"
                "いいえ(N)で壁紙Adj（調整）を終了します")) {
    ExportTiltedUnderlay("AJ-" + name);
    SetCheck(adjust, false);
    if (auto* whole = findChild<QCheckBox*>("CheckBox28")) whole->setEnabled(true);
  }
}

bool TComplexFormula::ExportTiltedUnderlay(const std::string& name) {
  // The open room is on the new image whatever the export does with the
  // underlay's records; it goes back if the image cannot be written. The
  // stored rooms follow in the export, main or sub.
  const std::string openBefore = e_.Room.room.UnderlayName();
  e_.Room.room.SetStr(448, 63, AdjustedJpegName(name));
  if (ExportUnderlayToJpeg(name, true)) return true;
  e_.Room.room.SetStr(448, 63, openBefore);
  return false;
}

void TComplexFormula::ShowCoordinatePanel() {
  // Only X and Y angles show the panel.
  if (LineAngle() != kAngleX && LineAngle() != kAngleY) return;
  if (auto* p33 = findChild<QWidget*>("Panel33")) p33->setFixedHeight(0);
  // For example, a height of 150 gives n = 12 rows. With rounding "1", c is 6; otherwise c is
  // 150/36 = 4.
  const int height = Checked("CheckBox33") ? 300 : 150;
  Panel71->setFixedSize(100, height);
  for (QListWidget* l : {ListBox12, ListBox15, ListBox13, ListBox16}) l->clear();
  const int listHeight = height;
  const int n = listHeight / 12;
  const std::string rounding = S(ComboBox4->currentText());
  const int c = rounding == "1" ? n / 2 : listHeight / 36;
  bool ok = false;
  // Unparsable text in Edit18 starts the rows from 0.0.
  const double value = Edit18->text().toDouble(&ok);
  for (const auto& [fix3, fix4] : CoordinatePanelRows(ok ? value : 0.0, n, c, rounding)) {
    ListBox12->addItem(Q(fix3));
    ListBox15->addItem(Q(fix4));
  }
  roomUi_->Label23->setText(LineAngle() == kAngleX ? "X" : "Y");
  // Inside the scroll box, beside the clicked point.
  const QSize box = ScrollBox1->viewport()->size();
  // The panel is centred on the foot mark in viewport coordinates and clamped at the top. If it
  // would overflow the bottom, it moves up with a 20-pixel margin: a viewport 400 high with top
  // 300 gives 230.
  int top = e_.FootMarkY - height / 2 - ScrollBox1->verticalScrollBar()->value();
  if (top < 0) top = 0;
  if (box.height() < top + height) top = box.height() - height - 20;
  int left = e_.FootMarkX - ScrollBox1->horizontalScrollBar()->value();
  // If the panel would cross the right edge, it moves left by its 100-pixel width.
  if (box.width() < left + 100) left -= 100;
  // The position is mapped from the viewport into the scroll box, where Panel71 is placed.
  Panel71->move(ScrollBox1->viewport()->mapTo(ScrollBox1, QPoint(left, top)));
  Panel71->show();
  Panel71->raise();
}

}  // namespace vorb
