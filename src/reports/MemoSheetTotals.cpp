/*
 * Rebuilds floor and part totals in sheet-part order by reading, for each floor and each sheet
 * part, the level-2 totals of the matching run-totals part. Concrete and formwork are summed over
 * kinds into text cells, rebar and welds are copied per part and summed per floor, and each
 * floor's rebar tonnage is derived once all its parts are read. Every cell is first preset to a
 * zero text, so parts and floors without data still print.
 */
#include "reports/MemoSheetTotals.h"

#include "reports/MemoCsv.h"
#include "shell/Global.h"

namespace vorb {

int32_t MemoSheetPartToReportPart(int32_t s) {
  // Sheet parts 0 to 8 keep their number, 9 to 13 take report parts 10 to 14, and sheet part 14
  // takes report part 9; out of range gives -1.
  static constexpr std::array<int32_t, kResultKinds> kMap = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 9};
  return s >= 0 && s < kResultKinds ? kMap[static_cast<size_t>(s)] : -1;
}

std::string MemoSheetPartLabel(int32_t s, bool girdersApart, const MemoRun& run) {
  const int32_t r = MemoSheetPartToReportPart(s);
  // Report part 9, which is sheet part 14, has its own label; the others use the report label.
  if (r == 9) return "土間スラブ";
  return MemoReportPartLabel(r, girdersApart, run);
}

std::unique_ptr<MemoSheetTotals> BuildSheetTotals(const MemoRun& run, const MemoSettings& s) {
  auto out = std::make_unique<MemoSheetTotals>();
  auto t = std::make_unique<RunTotals>();
  TotalsInput in;
  in.WorkFolder = run.WorkFolder;
  // The count is clamped to 0..kTotalFloors, so a negative count reads no floors.
  in.FloorCount = std::clamp(run.FloorCount, 0, kTotalFloors);
  in.KgOutput = s.RebarInKg;
  in.UnitWeights = run.UnitWeights;
  std::vector<Level2Rec> list;
  auto num = [](const std::string& v) { return MemoNumber(v); };
  auto fill = [](auto& c, const char* v) {
    for (auto& x : c) x = v;
  };
  fill(out->FloorConcSum, "0.00");
  fill(out->FloorFormSum, "0.00");
  for (auto& f : out->FloorRebar) fill(f, "0.00");
  for (auto& f : out->FloorRebarT) fill(f, "0.00");
  for (auto& f : out->FloorWeldsT) fill(f, "0.0");
  for (size_t S = 0; S < kResultKinds; ++S) {
    fill(out->PartConcSum[S], "0.00");
    fill(out->PartFormSum[S], "0.00");
    for (auto& f : out->PartRebar[S]) fill(f, "0.00");
    for (auto& f : out->PartWelds[S]) fill(f, "0.0");
  }
  for (int32_t F = 1; F <= in.FloorCount; ++F) {
    const auto f = static_cast<size_t>(F);
    for (size_t S = 0; S < kResultKinds; ++S) {
      const int32_t R = MemoSheetPartToReportPart(static_cast<int32_t>(S));
      ReadLevel2Totals(in, R, F, *t, list);
      const auto r = static_cast<size_t>(R);
      for (size_t i = 0; i < kKinds; ++i) {
        out->PartConcSum[S][f] = FormatUp2D(num(out->PartConcSum[S][f]) + num(t->PartFloorConc[r][f][i]));
        out->PartFormSum[S][f] = FormatUp2D(num(out->PartFormSum[S][f]) + num(t->PartFloorForm[r][f][i]));
        // Part rebar is copied per kind, while floor rebar accumulates over all sheet parts of the
        // floor.
        out->PartRebar[S][f][i] = t->PartFloorRebar[r][f][i];
        out->FloorConcSum[f] = FormatUp2D(num(out->FloorConcSum[f]) + num(t->PartFloorConc[r][f][i]));
        out->FloorFormSum[f] = FormatUp2D(num(out->FloorFormSum[f]) + num(t->PartFloorForm[r][f][i]));
        out->FloorRebar[f][i] = FormatUp2D(num(out->FloorRebar[f][i]) + num(t->PartFloorRebar[r][f][i]));
      }
      for (size_t l = 0; l < kGasSlots; ++l) {
        out->PartWelds[S][f][l] = t->PartFloorWelds[r][f][l];
        out->FloorWeldsT[f][l] =
            FormatUp1(static_cast<float>(num(out->FloorWeldsT[f][l]) + num(t->PartFloorWelds[r][f][l])));
      }
    }
    for (size_t i = 0; i < kKinds; ++i) {
      // Kind i takes UnitWeights[i + 1]; with kg output the weight is 1 and only the division by
      // 1000 applies. E.g. 1500 at weight 0.995 gives 1.4925 before FormatUp2D.
      const double w = s.RebarInKg ? 1.0 : static_cast<double>(run.UnitWeights[i + 1]);
      out->FloorRebarT[f][i] = FormatUp2D(num(out->FloorRebar[f][i]) * w / 1000);
    }
  }
  return out;
}

}  // namespace vorb
