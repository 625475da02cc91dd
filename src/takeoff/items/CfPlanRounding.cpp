/*
 * Rounds lengths picked on the plan by the rounding box's choice and builds the coordinate panel
 * rows on the matching step. CoordinatePanelRows takes its step from RoundingStepOf, so both must
 * read the same choice strings.
 */
#include "takeoff/items/CfPlanRounding.h"

#include <cmath>

#include "shell/Global.h"

namespace vorb {

namespace {
double Whole(double v) { return std::nearbyint(v); }
}  // namespace

double RoundPickedLength(double length, const std::string& choice) {
  const double mm = Whole(length * 1000);
  if (choice == "100") {
    const double tenths = Whole(length * 10);
    // rest is the signed millimetres past the nearest tenth: 1.23 gives mm 1230, tenths 12, rest
    // 30, so 1.2 + 0.05 = 1.25; 1.27 gives tenths 13, rest −30, so 1.3.
    const double rest = mm - 100 * tenths;
    return tenths / 10 + (rest > 25 && rest < 75 ? 0.05 : 0.0);
  }
  if (choice == "10") return Whole(length * 100) / 100;
  if (choice == "5") {
    const double rest = mm - 10 * std::trunc(mm / 10);
    return Whole(length * 100) / 100 + (rest > 2 && rest < 8 ? 0.005 : 0.0);
  }
  return mm / 1000;
}

CfRoundingStep RoundingStepOf(const std::string& choice) {
  if (choice == "100") return {0.05, 0.025};
  if (choice == "10" || choice == "5") return {0.005, 0.0025};
  return {0.001, 0.0005};
}

std::vector<std::pair<std::string, std::string>> CoordinatePanelRows(double value, int rows, int centre,
                                                                     const std::string& choice) {
  const CfRoundingStep s = RoundingStepOf(choice);
  // Worked example: value 2.0, centre 2, choice "100": base 1.85, rows 1.85, 1.90, 2.00 …, so row
  // centre + 1 holds the value itself.
  const double base = value - (centre + 1) * s.step;
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0; i < rows; ++i) {
    const double v = base + i * s.step;
    out.emplace_back(FormatFix3(static_cast<float>(v)), FormatFix4(static_cast<float>(v + s.half)));
  }
  return out;
}

}  // namespace vorb
