// Small item rows and grids for the take-off item tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "takeoff/items/CfEditor.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb::test {

// Builds an item record by writing the code, quantity, name, formula and link at fixed offsets; an
// omitted quantity is written as 0.
inline CfItemRec Item(int32_t code, const std::string& name, float q = 0, const std::string& formula = "",
                      const std::string& link = "") {
  CfItemRec r;
  r.SetI32(8, code);
  r.SetF32(12, q);
  r.SetStr(16, 100, name);
  r.SetStr(kItemFormula, 255, formula);
  r.SetStr(kItemLink, 100, link);
  return r;
}

// A grid row: code, quantity, name, spec, unit, work type, formula, then
// the range cell.
inline CfGrid::Cells Cells(const std::string& code, const std::string& qty, const std::string& name,
                           const std::string& formula = "", const std::string& range = "",
                           const std::string& spec = "", const std::string& unit = "", const std::string& work = "") {
  // All eight cells are assigned, so a row that leaves out spec, unit or work still sets those
  // cells, to the empty default.
  CfGrid::Cells c;
  c[kGridCode] = code;
  c[kGridQty] = qty;
  c[kGridName] = name;
  c[kGridSpec] = spec;
  c[kGridUnit] = unit;
  c[kGridWork] = work;
  c[kGridFormula] = formula;
  c[kGridRange] = range;
  return c;
}

// Gives the rows' names in row order, so a test can compare a whole list in one check.
inline std::vector<std::string> Names(const std::vector<CfItemRec>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.Name());
  return out;
}

// Reads column c from row 0 down; At takes the column first and the row second, and a grid with no
// rows gives an empty vector.
inline std::vector<std::string> Column(const CfGrid& g, int c) {
  std::vector<std::string> out;
  for (int r = 0; r < g.RowCount(); ++r) out.push_back(g.At(c, r));
  return out;
}

}  // namespace vorb::test
