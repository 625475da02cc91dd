/*
 * Fills the defaults record with the built-in rebar kinds, weights, formwork names and
 * thicknesses, and hands both defaults records to the generic case-insensitive block file routines
 * under their fixed names. PutStartupRangeMax runs the built-in fill first and then zeroes the
 * joint flags.
 */
#include "shell/RangeMax.h"

namespace vorb {

void PutBuiltInRangeMax(RangeMaxRec& r) {
  static const char* const kNames[] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35"};
  static const float kWeights[] = {0.56f, 0.995f, 1.56f, 2.25f, 3.04f, 3.98f, 5.04f, 6.23f, 7.51f};
  static const char* const kFormwork[] = {"普通型枠", "曲面型枠", "打放型枠", "型枠Ａ＊", "型枠Ｂ＊"};
  // Slot 0 is the empty rebar kind, so the nine built-in kinds fill slots 1..9, while the formwork
  // names start at slot 0.
  r.RebarName[0] = "   ";
  r.RebarWeight[0] = 0;
  for (size_t i = 0; i < 9; ++i) {
    r.RebarName[i + 1] = kNames[i];
    r.RebarWeight[i + 1] = kWeights[i];
  }
  for (size_t i = 0; i < 5; ++i) r.FormworkName[i] = kFormwork[i];
  for (size_t k = 1; k <= 5; ++k) {
    r.LeanConcThick[k] = 0.05f;
    r.GravelThick[k] = 0.05f;
  }
  r.RubbleThick = 0;
}

void PutStartupRangeMax(RangeMaxRec& r) {
  PutBuiltInRangeMax(r);
  r.JointFlags.fill(0);
}

void ClearGrades(ReinBarTypeRec& t) {
  for (auto& g : t.Grade) g.clear();
}

std::optional<RangeMaxRec> ReadRangeMaxFile(const fs::path& folder) {
  return ReadBlockFileNoCase<RangeMaxRec>(folder, kRangeMaxFileName);
}

void WriteRangeMaxFile(const fs::path& folder, const RangeMaxRec& r) {
  WriteBlockFileNoCase(folder, kRangeMaxFileName, r);
}

std::optional<ReinBarTypeRec> ReadReinBarTypeFile(const fs::path& folder) {
  return ReadBlockFileNoCase<ReinBarTypeRec>(folder, kReinBarTypeFileName);
}

void WriteReinBarTypeFile(const fs::path& folder, const ReinBarTypeRec& t) {
  WriteBlockFileNoCase(folder, kReinBarTypeFileName, t);
}

}  // namespace vorb
