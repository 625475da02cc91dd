#include "takeoff/forms/ComplexFormula.h"

namespace vorb {

void TComplexFormula::BuildItemPanel(QWidget*) {}

}  // namespace vorb
