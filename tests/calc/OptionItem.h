// An option item (雑項目) of the calculation: a named member counted over a
// range of floor entries.
#pragma once

#include <cstdint>
#include <string>

#include "specs/OptCalData.h"

namespace vorb::test {

inline OptionRec Option(const std::string& name, int32_t count, int32_t from, int32_t to) {
  OptionRec o;
  o.Name = name;
  o.Member = count;
  o.FromFL = from;
  o.ToFL = to;
  return o;
}

}  // namespace vorb::test
