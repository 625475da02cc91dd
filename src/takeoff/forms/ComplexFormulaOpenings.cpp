// Openings placed on core lines.
#include "takeoff/forms/ComplexFormula.h"

namespace vorb {

bool TComplexFormula::PreviewOpeningOnCoreLine(Qt::KeyboardModifiers, int, int) { return false; }
void TComplexFormula::PlaceOrDeleteOpening(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::TrackFittingUnderPointer(Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::DeleteMarkedFittings() {}

}  // namespace vorb
