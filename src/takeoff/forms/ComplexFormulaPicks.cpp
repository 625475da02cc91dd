// Lengths and counts picked on the plan into an item row of the
// miscellaneous part: the pointer's preview, the curtain candidate and the
// pick itself, which grows the row's formula and keeps the pick with the
// room as a facility line.
#include <QComboBox>
#include <cmath>
#include <cstdlib>

#include "common/Numerics.h"
#include "common/draw/QtText.h"

#include "shell/Global.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfItemPicks.h"
#include "takeoff/items/CfLayerSets.h"
#include "takeoff/items/CfPlanRounding.h"

namespace vorb {

namespace {

constexpr int kMiscPart = 4;  // 雑 of the part tabs

// The extra width of curtains (Edit20); 0 when it is no number.
double CurtainExtra(const TComplexFormulaData& d) {
  double v = 0;
  return TryTextToReal(d.Condition.CurtainPlus, v) ? v : 0.0;
}

}  // namespace

void TComplexFormula::TrackItemPickOnPlan(Qt::KeyboardModifiers s, int x, int y) {
  if (!RadioGroup14->isEnabled()) return;
  if (e_.Grid.Tag / 1000 != 6) {
    e_.PickRowName.clear();
    e_.PickLabel.clear();
    return;
  }
  e_.PickRowName = e_.Grid.Cell(kGridName, e_.Grid.Tag % 1000);
  e_.PickPointerX = x;
  e_.PickPointerY = y;
  if (IsCurtainRow(d_.CfCurtainWords, e_.PickRowName)) {
    PreviewCurtainPick(s, x, y);
    return;
  }
  e_.PickedLineText.clear();
  const double total = RoundPickedLength(PickedLengthSum(e_.HeightPoints), S(ComboBox4->currentText()));
  e_.PickLabel = e_.HeightPoints.empty() ? std::string() : FormatFix3D(total);
}

void TComplexFormula::PreviewCurtainPick(Qt::KeyboardModifiers, int x, int y) {
  const PlanTransform t = PlanTransformOf(e_, PaintBox1->View());
  e_.PickedLineText.clear();
  e_.PickLabel.clear();
  if (t.Scale <= 0) return;
  const auto hit =
      OpeningLineAt(e_.Room.openings, PixelToPlan(t, x, y), static_cast<float>(0.003 / t.Scale));
  if (!hit) return;
  e_.PickedLineText = CurtainCandidateText(*hit);
  const double width = std::hypot(static_cast<double>(hit->x2) - hit->x1, static_cast<double>(hit->y2) - hit->y1);
  e_.PickLabel = FormatFix3D(width) + "+" + d_.Condition.CurtainPlus;
}

void TComplexFormula::AddPickedLengthToItem() {
  CfGrid& g = e_.Grid;
  const int row = g.Tag % 1000;
  if (row < 0 || row >= g.RowCount()) return;
  if (const auto opening = CurtainCandidateOf(e_.PickedLineText)) {
    const GeoSeg run = CurtainRun(*opening, CurtainExtra(d_));
    CfSegRec pick;
    pick.Set(run.x1, run.y1, run.x2, run.y2);
    e_.HeightPoints.push_back(pick);
  }
  // The row's formula goes on when it passes the check; otherwise the
  // picks start it afresh.
  const std::string formula = g.At(kGridFormula, row);
  std::optional<double> value;
  if (!formula.empty()) {
    UserIO* shown = SetUI(nullptr);
    if (const auto checked = CheckFormulaText(formula, e_.Room.lines[CfRoomRecords::kLines], OpenRoomMeasureTexts())) {
      TFormula f;
      value = EvalFormulaChecked(f, *checked, g.At(kGridName, row));
    }
    SetUI(shown);
  }
  const PickedFormula picked = AddPicksToFormula(formula, value, e_.PickUnitKind, e_.HeightPoints);
  for (const int r : RowsTakingPick(g, row, e_.Page2 == kMiscPart)) g.At(kGridQty, r) = FormatFix3D(picked.value);
  g.At(kGridFormula, row) = picked.text;
  AppendPickLines(e_.Room.lines[CfRoomRecords::kFacilityLines], e_.PickUnitKind, e_.HeightPoints, e_.PickRowName);
  e_.HeightPoints.clear();
  e_.CurHeightPoint = -1;
  e_.PickLabel.clear();
  ApplyFormulaEdit(e_);
  ShowItemGrid();
  PaintBox1->update();
}

}  // namespace vorb
