/*
 * Turns each opening record into a row of three texts: its name, "line/segment", and its FixLink
 * value.
 */
#include "framing/FszFixCheck.h"

namespace vorb {

std::vector<std::array<std::string, 3>> FixCheckRows(const std::vector<FixAllRec>& openings) {
  std::vector<std::array<std::string, 3>> rows;
  rows.reserve(openings.size());
  for (const FixAllRec& r : openings)
    rows.push_back({r.FixName, std::to_string(r.FixLine) + "/" + std::to_string(r.FixSeg), std::to_string(r.FixLink)});
  return rows;
}

}  // namespace vorb
