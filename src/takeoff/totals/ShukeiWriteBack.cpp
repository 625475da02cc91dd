#include "takeoff/totals/ShukeiWriteBack.h"

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "takeoff/totals/ShukeiSheets.h"

namespace vorb {

namespace {

struct SheetEdit {
  int First = 0;
  float Price = 0;
  std::string Remark, Code, Name, Spec;
};

}  // namespace

bool CompareFiniFinalToOrg(TFiniShukeiData& d) {
  ShukeiGrid& g = d.Sheet;
  for (const auto& [row, first] : d.ShukeiRowMap) {
    double p = 0;
    if (!CellNumber(g.At(9, row), p)) {
      ShowError(NotRealMessage(g.At(9, row)));
      return false;
    }
  }
  // 1. Names shown with their label get it taken off again.
  for (int row : d.ShukeiPrefixedRows) {
    const std::string name = g.At(5, row);
    const size_t blank = name.find(' ');
    if (blank != std::string::npos) g.Put(5, row, name.substr(blank + 1));
  }
  // 2. The rows whose texts or price differ from their first record.
  std::vector<SheetEdit> edits;
  for (const auto& [row, first] : d.ShukeiRowMap) {
    if (first < 0 || first >= static_cast<int>(d.ShukeiFiltered.size())) continue;
    const FiniFinalRec& f = d.ShukeiFiltered[static_cast<size_t>(first)];
    double p = 0;
    CellNumber(g.At(9, row), p);
    SheetEdit e{first, static_cast<float>(p), g.At(11, row), g.At(12, row), g.At(5, row), g.At(6, row)};
    if (ff::Name(f) == e.Name && ff::Spec(f) == e.Spec && ff::TypeName(f) == e.Remark &&
        ff::DrawingName(f) == e.Code && ff::UnitPrice(f) == e.Price)
      continue;
    edits.push_back(e);
  }
  // 3. Every record of the same work type, part, name, spec and unit.
  for (const auto& e : edits) {
    const FiniFinalRec& f = d.ShukeiFiltered[static_cast<size_t>(e.First)];
    // The remark and the code travel as one text split at its first "\".
    const std::string joined = e.Remark + "\\" + e.Code;
    const std::string remark = TextBefore(joined, "\\"), code = TextAfter(joined, "\\");
    for (auto& r : d.ShukeiFinals) {
      if (ff::WorkType(r) != ff::WorkType(f) || ff::Part(r) != ff::Part(f) || ff::Name(r) != ff::Name(f) ||
          ff::Spec(r) != ff::Spec(f) || ff::Unit(r) != ff::Unit(f))
        continue;
      r.SetStr(160, 100, e.Name);
      r.SetStr(261, 100, e.Spec);
      r.SetStr(362, 20, ff::Unit(f));
      r.SetF32(876, e.Price);
      r.SetStr(8, 40, remark);
      r.SetStr(852, 20, code);
    }
  }
  return true;
}

}  // namespace vorb
