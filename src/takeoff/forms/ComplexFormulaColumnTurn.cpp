// Rotation of placed columns in the column mode's 回転: the frame picks the
// columns to turn, 指定柱回転 turns them onto the wall lines crossing them,
// and leaving 回転, the column mode or the window fixes them.
#include <QPushButton>

#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/location/CfColumnTurn.h"

namespace vorb {

namespace {
constexpr int kColumnKind = 1, kRotateAction = 2;
}  // namespace

void TComplexFormula::BuildColumnTurnControls() {
  BitBtn48->setToolTip("ｸﾞﾙｰﾌﾟ指定された柱（赤色表示）を関連する芯線に対し回転させます。");
  connect(BitBtn48, &QPushButton::clicked, this, [this] { BitBtn48Click(); });
}

void TComplexFormula::BitBtn48Click() {
  // Columns picked from the member list turn from the first press.
  if (e_.ColumnTurnEntries.empty()) PrepareColumnRotation(e_);
  RotatePickedColumns(e_);
  PaintBox1->update();
}

void TComplexFormula::TurnColumnsInPlanFrame() {
  if (PaintBox1->View().FrameEndX == 9999) return;
  TurnColumnsInFrame(e_, geo_, PlanFrameMetres(false));
  BitBtn48->setEnabled(!e_.ColumnTurnEntries.empty());
}

void TComplexFormula::FinishColumnRotation(CfEditor& e) {
  // Columns fixed by a frame in 回転 are written back here too.
  bool turning = e.MemberKind == kColumnKind && e.MemberAction == kRotateAction;
  for (const CfCoreLineRec& l : e.CfColumnLines) turning = turning || l.Trace() == kColumnTurning;
  if (!turning && e.ColumnTurnEntries.empty()) return;
  RebuildColumnLines(e);
  SettleColumnPlacement(e, geo_);
  if (&e == &e_) BitBtn48->setEnabled(false);
}

}  // namespace vorb
