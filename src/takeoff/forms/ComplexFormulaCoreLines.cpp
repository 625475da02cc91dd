// Grid lines and core lines drawn on the underlay.
#include "takeoff/forms/ComplexFormula.h"

namespace vorb {

void TComplexFormula::TrackGridLine(Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::ClickGridLine(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
bool TComplexFormula::SnapToGridIntersection(int&, int&) { return false; }
void TComplexFormula::TrackCoreLineEnd(Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::PickCoreLineUnderPointer(Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::TrackMeasuredDistance(Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::PickMeasureReferenceLine(Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::ClickCoreLine(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::PickReferenceOrOffsetStart(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::StartCoreLineAtMeasuredPoint(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::MarkCoreLineUnderPointer(Qt::KeyboardModifiers, int, int) {}

}  // namespace vorb
