// The plan's mouse dispatch: which tool a press, a move or a release on
// the plan reaches in each input mode.
#include "takeoff/forms/ComplexFormula.h"

namespace vorb {

void TComplexFormula::PaintBox1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::PaintBox1MouseMove(Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::PaintBox1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::TrackPlanPointer(Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::ShowCoordinatePanel() {}

}  // namespace vorb
