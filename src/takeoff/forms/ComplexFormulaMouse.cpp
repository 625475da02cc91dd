// The plan's mouse dispatch: which tool a press, a move or a release on
// the plan reaches in each input mode. A press only starts the Ctrl frame
// and keeps the press point; the tools act on moves and releases.
#include <QComboBox>
#include <cstdlib>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/location/CfLocation.h"

namespace vorb {

namespace {

constexpr int kUnset = 9999;

// The input modes the dispatch reads from the left tool area.
enum { kCoreLineSetMode = 0, kTakeoffMode = 1 };
enum { kMemberWall = 0, kMemberColumn = 1, kMemberBeam = 2 };
enum { kWallToolCreate = 0, kWallToolLineKind = 1, kWallToolOpening = 2, kWallToolRoom = 3 };

bool HasCoreLineSet(const CfEditor& e) { return !e.CurCoreLineSet.Str(16, 63).empty(); }

// The kind byte of a core line: 0 while it is still being drawn, 1 finished.
uint8_t CoreLineKind(const CfCoreLineRec& r) { return r.b[12]; }

}  // namespace

void TComplexFormula::PaintBox1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers s, int x, int y) {
  CfPlanView& v = PaintBox1->View();
  if (v.FrameStartX >= kUnset && e_.UnderlayShown && (s & Qt::ControlModifier)) {
    v.FrameStartX = x;
    v.FrameStartY = y;
    v.FrameEndX = v.FrameEndY = kUnset;
  }
  if (RadioGroup27->ItemIndex() == kCoreLineSetMode && HasCoreLineSet(e_)) {
    e_.PressPointX = x;
    e_.PressPointY = y;
  }
}

void TComplexFormula::PaintBox1MouseMove(Qt::KeyboardModifiers s, int x, int y) {
  CfPlanView& v = PaintBox1->View();
  if (e_.UnderlayAdjustClicks > 0) {
    StoreAdjustPoint(s, x, y);
    PaintBox1->update();
    return;
  }
  if (e_.TiltAdjustStep >= 1 && e_.TiltAdjustStep <= 3) {
    if (e_.TiltAdjustStep == 1) {
      e_.FootMarkX = x;
      e_.FootMarkY = y;
      PaintTiltGuide();
    }
    PaintBox1->update();
    return;
  }
  if (v.FrameStartX < kUnset && (std::abs(x - v.FrameStartX) > 20 || std::abs(y - v.FrameStartY) > 20)) {
    v.FrameEndX = x;
    v.FrameEndY = y;
  }
  if (RadioGroup27->ItemIndex() == kCoreLineSetMode) {
    switch (RadioGroup21->ItemIndex()) {
      case kWallToolCreate:
        if (RadioGroup23->ItemIndex() == kMemberWall) TrackPlanPointer(s, x, y);
        break;
      case kWallToolLineKind: MarkCoreLineUnderPointer(s, x, y); break;
      case kWallToolOpening: PreviewOpeningOnCoreLine(s, x, y); break;
      default: break;
    }
  } else if (e_.UnderlayShown) {
    if (e_.UnderlayScale == 0) e_.LineAngle = 0;
    TrackPlanPointer(s, x, y);
    if (e_.UnderlayScale == 0) {
      e_.FootMarkX = e_.LineAngle == 1 ? e_.LineRubberEndX : x;
      e_.FootMarkY = e_.LineAngle == 0 ? e_.LineRubberEndY : y;
    }
  }
  PaintBox1->update();
}

void TComplexFormula::TrackPlanPointer(Qt::KeyboardModifiers s, int x, int y) {
  if (e_.TiltLineInput) {
    TrackReferenceLine(s, x, y);
    return;
  }
  const bool coreMode = RadioGroup27->ItemIndex() == kCoreLineSetMode;
  if (!coreMode && !e_.ShowAxisLines) return;
  if (e_.ShowAxisLines) TrackGridLine(s, x, y);
  if (!coreMode) return;
  if (!e_.CfCurCoreLines.empty()) e_.CurCoreLine = static_cast<int>(e_.CfCurCoreLines.size()) - 1;
  int sx = x, sy = y;
  SnapToGridIntersection(sx, sy);
  if (!e_.GridSnapName.empty() || e_.CfCurCoreLines.empty()) return;
  e_.CurCoreLine = static_cast<int>(e_.CfCurCoreLines.size()) - 1;
  if (CoreLineKind(e_.CfCurCoreLines.back()) == 0) {
    TrackCoreLineEnd(s, x, y);
  } else {
    PickCoreLineUnderPointer(s, x, y);
    if (e_.MeasureRefLine >= 0) TrackMeasuredDistance(s, x, y);
    PickMeasureReferenceLine(s, x, y);
  }
}

void TComplexFormula::PaintBox1MouseUp(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
  CfPlanView& v = PaintBox1->View();
  if (e_.UnderlayAdjustClicks > 0) {
    ++e_.UnderlayAdjustClicks;
    if (e_.UnderlayAdjustClicks >= 5)
      PreviewUnderlayStretch();
    else
      StoreAdjustPoint(s, x, y);
    PaintBox1->update();
    return;
  }
  if (s & Qt::ControlModifier) {
    v.FrameStartX = v.FrameStartY = v.FrameEndX = v.FrameEndY = kUnset;
    PaintBox1->update();
    return;
  }
  if (e_.TiltAdjustStep > 0) {
    PaintBox1->update();
    return;
  }
  if (e_.RoomEditState > 1) return;
  if (e_.UnderlayScale == 0) {
    if (e_.UnderlayShown) ClickReferenceLine(b, s, x, y);
    PaintBox1->update();
    return;
  }
  if (RadioGroup27->ItemIndex() != kCoreLineSetMode && !e_.ShowAxisLines) return;
  if (RadioGroup23->ItemIndex() == kMemberWall) {
    switch (RadioGroup21->ItemIndex()) {
      case kWallToolCreate:
        if (b != Qt::LeftButton) break;
        if (!HasCoreLineSet(e_)) {
          ClickCoreLine(b, s, x, y);
        } else if (e_.ShowAxisLines) {
          ClickGridLine(b, s, x, y);
        } else if (e_.CfCurCoreLines.empty() || CoreLineKind(e_.CfCurCoreLines.back()) == 0) {
          ClickCoreLine(b, s, x, y);
        } else if (e_.GridSnapName.empty() && e_.HoverIndex < 9000) {
          PickReferenceOrOffsetStart(b, s, x, y);
        } else if (e_.MeasureRefPoints[0] > 0) {
          StartCoreLineAtMeasuredPoint(b, s, x, y);
        } else {
          ClickCoreLine(b, s, x, y);
        }
        break;
      case kWallToolOpening: {
        for (size_t i = 0; i < e_.CfCurCoreLines.size(); ++i)
          if (e_.CfCurCoreLines[i].Pick() == 1) {
            e_.CurCoreLine = static_cast<int>(i);
            PlaceOrDeleteOpening(b, s, x, y);
            break;
          }
        break;
      }
      case kWallToolRoom: {
        if (e_.RoomNameBox.empty()) {
          ShowMessage("左の共通仕上表から自動計算する場所・部屋を選んでください。");
          break;
        }
        e_.RoomEditState = 0;
        e_.DropWallPassRow = 0;
        const GeoPoint p = PixelToPlan(PlanTransformOf(e_, v), x, y);
        BuildLocationFromCoreLines(d_, e_, geo_, p.x, p.y);
        e_.RoomEditState = 2;
        break;
      }
      default: break;
    }
  }
  PaintBox1->update();
}

void TComplexFormula::ShowCoordinatePanel() {}

}  // namespace vorb
