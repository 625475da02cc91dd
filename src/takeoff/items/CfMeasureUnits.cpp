#include "takeoff/items/CfMeasureUnits.h"

#include <initializer_list>

#include "common/UserIO.h"

namespace vorb {

namespace {

bool HasAny(const std::string& s, std::initializer_list<const char*> marks) {
  for (const char* m : marks)
    if (s.find(m) != std::string::npos) return true;
  return false;
}

}  // namespace

int RecognizeMeasureUnit(const std::string& unit) {
  // A later mark overrides an earlier one: "m2" holds "m" too.
  int kind = HasAny(unit, {"所", "処", "ｹ", "ケ", "ｺ", "コ", "個", "本", "式", "組", "ｾｯ", "セッ", "台"}) ? kUnitCount
                                                                                                     : kUnitUnknown;
  if (HasAny(unit, {"m", "M", "ｍ", "Ｍ"})) kind = kUnitLength;
  if (HasAny(unit, {"m2", "M2", "㎡", "ｍ2"}) || HasAny(unit, {"ｍ２", "Ｍ２"})) kind = kUnitArea;
  if (HasAny(unit, {"m3", "M3", "ｍ3", "ｍ３"}) || HasAny(unit, {"Ｍ３"})) kind = kUnitVolume;
  if (kind == kUnitUnknown) ShowInformation("計測単位が判別できません。一般的な計測単位をご利用ください。");
  return kind;
}

}  // namespace vorb
