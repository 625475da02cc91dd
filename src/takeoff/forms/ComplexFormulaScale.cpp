// The reference line and scale of an underlay, its tilt and size adjustment.
#include "takeoff/forms/ComplexFormula.h"

namespace vorb {

void TComplexFormula::StoreAdjustPoint(Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::PreviewUnderlayStretch() {}
void TComplexFormula::PaintTiltGuide() {}
void TComplexFormula::TrackReferenceLine(Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::ClickReferenceLine(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TComplexFormula::RotateUnderlayImage() {}
void TComplexFormula::ExportUnderlayToJpeg(const std::string&) {}

}  // namespace vorb
