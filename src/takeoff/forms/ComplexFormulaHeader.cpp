#include "takeoff/forms/ComplexFormula.h"

namespace vorb {

void TComplexFormula::BuildHeaderPanel(QWidget*) {}

}  // namespace vorb
