/*
 * Applies plan-input edits straight to the editor's records. These are one step back of grid or
 * core-line input, heights typed for picked core lines, and a room wall's height, which is also
 * copied to the outer wall found facing it. Each value edit parses its text, shows the number
 * message on failure and asks a yes/no question before writing. A failed parse or a No leaves the
 * records as they were.
 */
#include "takeoff/items/CfPlanEdits.h"

#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfCoreNetwork.h"

namespace vorb {

namespace {

// Float offsets in a room line record: the waist height and the wall height.
constexpr size_t kWallWaist = 60, kWallHeight = 104;

bool Ask(const std::string& text) {
  return UI().Ask(MsgKind::Confirmation, text, Buttons::YesNo, Answer::Yes, false) == Answer::Yes;
}

// Shows the not-a-number error itself, so callers only return false.
bool NumberOf(const std::string& text, double& v) {
  if (TryTextToReal(text, v)) return true;
  ShowError(NotRealMessage(text));
  return false;
}

}  // namespace

StepBackDone StepBackPlanInput(CfEditor& e, CfGeoWork& w, const StepBackModes& m) {
  StepBackDone done;
  // Dropping a grid line does not end the step. The same Escape can then also close the coordinate
  // panel, cancel the reference or drop a core line.
  if (m.GridInput && !e.CfCurGridLines.empty()) {
    e.CfCurGridLines.pop_back();
    done.GridLineDropped = true;
  }
  if (e.CoordPanelShown == 1) {
    e.CoordPanelShown = 0;
    done.PanelClosed = true;
    return done;
  }
  if (!m.WallDrawing) return done;
  if (e.MeasureRefLine >= 0) {
    e.HoverIndex = 9999;
    e.MeasureRefLine = -1;
    e.MeasureRefPoints = {0, 0, 0, 0};
    done.ReferenceCancelled = true;
    return done;
  }
  if (e.CfCurCoreLines.empty()) {
    ShowMessage(kNothingToStepBack);
    return done;
  }
  const std::string name = e.CfCurCoreLines.back().Name();
  if (!name.empty()) {
    // A named line stops the walk until its name is cleared with 線種.
    ShowMessage(CutToBytes("戻り削除しようとする線分は【" + name, 60) + "】と命名されています。\r\n" +
                "芯線組の[線種]機能を使い線分名称をNo Nameにしてから戻り削除が可能です。");
    return done;
  }
  e.CfCurCoreLines.pop_back();
  // The outer frame is rebuilt from the remaining lines so that it no longer includes the dropped
  // one.
  BuildFrameFromCoreLines(w, e.CfCurCoreLines);
  done.CoreLineDropped = true;
  return done;
}

bool SetPickedCoreLineHeight(std::vector<CfCoreLineRec>& lines, const std::string& text, CoreHeightBox box) {
  const bool height = box == CoreHeightBox::Height;
  if (text.empty()) {
    ShowMessage(height ? "芯線壁・柱高さを入力します。単位はmです。" : "２段壁の下壁腰高さを入力します。単位はmです。");
    return false;
  }
  double v = 0;
  if (!NumberOf(text, v)) return false;
  const std::string value = FormatFix3(static_cast<float>(v));
  if (!Ask(height ? "指定芯線の高さを【" + value + "m】に変更します。\r\nよろしいですか？"
                  : "指定芯線２段壁の下壁腰高さを【" + value + "m】に設定します。\r\nよろしいですか？"))
    return false;
  // Rounds to whole millimetres once and sets the metre heights from that value: 2.4567 m stores
  // 2457 mm and 2.457 m.
  const int32_t mm = static_cast<int32_t>(Round(v * 1000.0));
  for (CfCoreLineRec& l : lines) {
    if (l.Pick() != 1) continue;
    if (height) {
      l.SetHeightMm(mm);
      l.SetStartHeight(static_cast<float>(mm) / 1000.0f);
      l.SetEndHeight(static_cast<float>(mm) / 1000.0f);
    } else {
      // The lower waist height is kept only in the Int32 at 76, in millimetres.
      l.SetI32(76, mm);
    }
    // Every picked line is unpicked once written.
    l.SetPick(0);
  }
  return true;
}

int FindFacingWall(const CfEditor& e, size_t wall) {
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  const auto& outer = e.Room.lines[CfRoomRecords::kOutLines];
  if (wall >= lines.size()) return -1;
  const CfLineRec& l = lines[wall];
  const double dx = l.X2() - l.X1(), dy = l.Y2() - l.Y1();
  const double len = std::hypot(dx, dy);
  if (len <= 0) return -1;
  // The normal through the midpoint, m + t·n, met by each outer wall.
  const double mx = (l.X1() + l.X2()) / 2.0, my = (l.Y1() + l.Y2()) / 2.0;
  const double nx = -dy / len, ny = dx / len;
  int best = -1;
  double bestDist = 9000;
  for (size_t j = 0; j < outer.size(); ++j) {
    const CfLineRec& o = outer[j];
    const double ox = o.X2() - o.X1(), oy = o.Y2() - o.Y1();
    const double den = nx * oy - ny * ox;
    // An outer wall parallel to the normal never meets it and is skipped.
    if (std::fabs(den) < 1e-12) continue;
    const double qx = o.X1() - mx, qy = o.Y1() - my;
    // t is the signed distance along the unit normal, and s is the fraction along the outer wall.
    // A wall counts only when s is within its ends (with 1e-6 slack), and the smallest |t| below
    // 9000 wins.
    const double t = (qx * oy - qy * ox) / den;
    const double s = (qx * ny - qy * nx) / den;
    if (s < -1e-6 || s > 1 + 1e-6 || std::fabs(t) >= bestDist) continue;
    bestDist = std::fabs(t);
    best = static_cast<int>(j);
  }
  return best;
}

bool SetOpenRoomWallHeight(CfEditor& e, int wall, const std::string& text, bool waist) {
  // Outside room edit state 2 the call returns false without any message.
  if (e.RoomEditState != 2) return false;
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  if (wall < 1 || static_cast<size_t>(wall) > lines.size()) {
    ShowMessage(kNoWallChosen);
    return false;
  }
  double v = 0;
  if (!NumberOf(text, v)) return false;
  if (!Ask("この" + std::to_string(wall) + (waist ? "番目の腰壁高さを" : "番目の壁高さを") + text +
           "mに変更します。\r\nよろしいですか？"))
    return false;
  const size_t i = static_cast<size_t>(wall - 1);
  lines[i].SetF32(waist ? kWallWaist : kWallHeight, static_cast<float>(v));
  if (!waist) {
    // Only the wall height is carried to the facing outer wall; the waist height stays on the room
    // line.
    const int facing = FindFacingWall(e, i);
    if (facing >= 0) e.Room.lines[CfRoomRecords::kOutLines][static_cast<size_t>(facing)].SetF32(kWallHeight, static_cast<float>(v));
  }
  return true;
}

std::string UnderlayInitialAttributesNotice(std::string name, const std::string& floor, const std::string& slab) {
  if (CfStarts(name, "*")) name.erase(0, 1);
  return "この壁紙【" + name + "】の初期属性は左のように自動設定されています。\r\n\r\n" +
         "★【↓指定壁紙階倍x】はx1倍になっています。倍数を変更すれば処理部屋が同倍数で計上されます。\r\n" +
         "★適用される階は【" + floor + "】です。\r\n" + "★適用階の【↑上Slab厚】は" + slab + "mです。\r\n\r\n" +
         "これらの入力・指定項目は左側に赤色で表現されています。\r\n" + "上の属性を変更する場合は入力前に内容を変更してください。";
}

}  // namespace vorb
