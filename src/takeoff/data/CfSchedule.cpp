/*
 * Brings the fittings register and the finishes schedule into the take-off data and hands them
 * back at save. Each register fitting becomes an opening type whose half sizes come from its size
 * texts. Rebuilding the shapes then appends each type's outline to one shared segment list, plus
 * an index entry holding the segment range and area, so it runs after the fittings are loaded. The
 * save packs the register and the schedule's per-list files, leaving out any the schedule marked
 * unreadable.
 */
#include "takeoff/data/CfSchedule.h"

#include <cmath>

#include "common/Numerics.h"
#include "fittings/TategOutline.h"

namespace vorb {

void LoadFiniListRooms(TComplexFormulaData& d) { LoadScheduleLists(d.Schedule); }

void LoadFiniKoujiUnit(TComplexFormulaData& d) { LoadWorkTypesAndUnits(d.Schedule); }

CfOpeningTypeRec OpeningTypeOf(const TategFN1Rec& f) {
  CfOpeningTypeRec t;
  t.SetStr(8, 15, f.Name);
  t.SetI32(24, 4);
  float a = SizeValue(f.Size[0]);
  t.SetF32(92, a / 2);
  // An empty second size makes the opening square: a first size of 900 gives half sizes 450 and
  // 450.
  t.SetF32(96, f.Size[1].empty() ? a / 2 : SizeValue(f.Size[1]) / 2);
  t.SetStr(120, 15, f.Name);
  t.SetStr(136, 2, f.Shape);
  for (size_t k = 0; k < 5; ++k) t.SetStr(139 + 7 * k, 6, f.Size[k]);
  return t;
}

void LoadTateguFittings(TComplexFormulaData& d) {
  RegisterFileRead r = ReadRegisterFile(d.WorkFolder);
  if (!r.Notice.empty()) ShowWarning(r.Notice);
  d.CfTateguList = std::move(r.Fittings);
  d.CfOpeningTypes.clear();
  for (const auto& f : d.CfTateguList) d.CfOpeningTypes.push_back(OpeningTypeOf(f));
}

void BuildFittingShape(CfOpeningTypeRec& type, std::vector<CfOpeningIndexRec>& index, std::vector<CfSegRec>& segs) {
  CfOpeningIndexRec e;
  e.SetStr(12, 18, type.Shape() + ":" + type.Name());
  // The entry's segments are [first, end) in segs. Offset 0 gets the first index now, and offset 4
  // gets the end once the outline is appended.
  const auto first = static_cast<int32_t>(segs.size());
  e.SetI32(0, first);
  int32_t shape = 0;
  // A shape text that is no integer leaves shape 0, so no segments are added and the area comes
  // out 0.
  TryTextToInt(type.Shape(), shape);
  const float a = SizeValue(type.SizeText(0));
  // An empty size b is size a, as the half sizes say.
  const float b = type.SizeText(1).empty() ? a : SizeValue(type.SizeText(1));
  if (shape == 1) {
    const float hx = type.HalfA(), hy = type.HalfB();
    const float x[] = {0, a, a, 0}, y[] = {0, 0, b, b};
    for (int i = 0; i < 4; ++i) {
      CfSegRec s;
      // The corners (0,0), (a,0), (a,b), (0,b) are shifted by the half sizes. With a = 900, b =
      // 2000 and halves 450 and 1000, the first segment runs from (−450, −1000) to (450, −1000).
      s.Set(x[i] - hx, y[i] - hy, x[(i + 1) % 4] - hx, y[(i + 1) % 4] - hy);
      segs.push_back(s);
    }
  }
  e.SetI32(4, static_cast<int32_t>(segs.size()));
  // The polygon of the start points.
  double twice = 0;
  // This is the shoelace sum over each segment's start and end. For the 900 by 2000 rectangle it
  // gives 3 600 000, so the area is 1 800 000.
  for (size_t i = static_cast<size_t>(first); i < segs.size(); ++i)
    twice += static_cast<double>(segs[i].X1()) * segs[i].Y2() - static_cast<double>(segs[i].X2()) * segs[i].Y1();
  const auto area = static_cast<float>(std::fabs(twice) / 2);
  type.SetF32(116, area);
  e.SetF32(8, area);
  index.push_back(e);
}

void RebuildFittingShapes(TComplexFormulaData& d) {
  d.CfFittingShapeIndex.clear();
  d.CfFittingShapeSegs.clear();
  for (auto& t : d.CfOpeningTypes) BuildFittingShape(t, d.CfFittingShapeIndex, d.CfFittingShapeSegs);
}

void AddScheduleFiles(const TComplexFormulaData& d, std::vector<std::pair<std::string, std::vector<uint8_t>>>& out) {
  std::vector<uint8_t> reg;
  // The register is written as a 32-bit count followed by the raw fitting records.
  AppendI32(reg, static_cast<int32_t>(d.CfTateguList.size()));
  AppendRecords(reg, d.CfTateguList);
  out.emplace_back(kRegisterFileName, std::move(reg));
  const TCFRData& s = d.Schedule;
  auto add = [&](const std::string& name, std::vector<uint8_t> bytes) {
    auto file = FindNoCase(d.WorkFolder, name);
    // A file found in the work folder that the schedule could not read is left out of the returned
    // files.
    if (file && s.Unreadable.count(*file)) return;
    out.emplace_back(name, std::move(bytes));
  };
  for (int n = kFirstPlaceTab; n <= kLastPlaceTab; ++n) {
    add("FiniListRoom2" + std::to_string(n) + ".vrb", EncodeRawRecords(s.ScheduleRooms[n]));
    add("FiniList1Bz" + std::to_string(n) + ".vrb", EncodeRawRecords(s.ScheduleMaterials[n]));
  }
  add("FiniListWallBz.vrb", EncodeRawRecords(d.CfCommonWallMaterials));
}

}  // namespace vorb
