// The rounding of lengths picked or measured on the take-off plan, by the
// step chosen in the rounding box (items "100", "10", "5", "1"), and the
// rows of the coordinate panel that offers values on that step.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vorb {

// A length in metres rounded by the choice of the rounding box:
//   "100" to 0.1 m, or to the 0.05 m between when the millimetres past the
//         nearest 0.1 m lie strictly between 25 and 75 (1.23 → 1.25,
//         1.27 → 1.3);
//   "10"  to 0.01 m;
//   "5"   to 0.01 m, plus 0.005 when the last millimetre digit lies
//         strictly between 2 and 8 (1.234 → 1.235, 1.237 → 1.245);
//   "1"   (and any other text) to the millimetre.
// Whole numbers round half to even.
double RoundPickedLength(double length, const std::string& choice);

// The step between two rows of the coordinate panel and its half step.
struct CfRoundingStep {
  double step = 0.001, half = 0.0005;
};
CfRoundingStep RoundingStepOf(const std::string& choice);

// The rows of the coordinate panel around value: n rows from
// value − (centre + 1) × step on, each the value with three decimals and
// the value plus the half step with four.
std::vector<std::pair<std::string, std::string>> CoordinatePanelRows(double value, int rows, int centre,
                                                                     const std::string& choice);

}  // namespace vorb
