/*
 * Keeps the framing-plan print settings in a fixed-size record file in the program folder and
 * turns its calibration into printer dots per plan millimetre at 1/100. From that value and the
 * extent FszFloorExtent returns, FszChoosePrintScale picks the smallest 1/N at which the floor
 * fits the page and places plan zero. FszPageUnits converts the margins from A4 page units into
 * dots for it. A bad measured text is reported through ShowError and signalled by a false return.
 */
#include "framing/FszPrint.h"

#include <cmath>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "common/Record.h"
#include "common/UserIO.h"

namespace vorb {

std::vector<uint8_t> EncodeFszMesuring(const FszPrintSettings& s) {
  MesuringRec r;
  r.CalibLength = s.CalibLength;
  // The field holds 10 bytes, so longer text is cut on save.
  r.Measured = CutToBytes(s.MeasuredText, 10);
  for (size_t k = 0; k < 6; ++k) r.Flags[k] = s.Print[k] ? 1 : 0;
  // Values 0 to 2 hold the line widths and values 3 to 8 the letter sizes, in the same order
  // LoadFszMesuring reads them.
  for (size_t k = 0; k < 3; ++k) r.Values[k] = s.LineWidth[k];
  for (size_t k = 0; k < 6; ++k) r.Values[3 + k] = s.Letter[k];
  return EncodeRecord(r);
}

FszPrintSettings LoadFszMesuring(const std::filesystem::path& programFolder) {
  FszPrintSettings s;
  auto file = FindNoCase(programFolder, kFszMesuringFileName);
  if (!file) return s;
  auto bytes = ReadFileBytes(*file);
  // A missing, unreadable or short file leaves every setting at its default; only the first 57
  // bytes are decoded.
  if (!bytes || bytes->size() < kFszMesuringSize) return s;
  MesuringRec r;
  DecodeRecord(std::span<const uint8_t>(*bytes).first(kFszMesuringSize), r);
  s.CalibLength = r.CalibLength;
  s.MeasuredText = r.Measured.empty() ? kFszDefaultMeasure : r.Measured;
  // Only a stored 1 turns an option on.
  for (size_t k = 0; k < 6; ++k) s.Print[k] = r.Flags[k] == 1;
  for (size_t k = 0; k < 3; ++k) s.LineWidth[k] = r.Values[k];
  for (size_t k = 0; k < 6; ++k) s.Letter[k] = r.Values[3 + k];
  return s;
}

bool SaveFszMesuring(const std::filesystem::path& programFolder, const FszPrintSettings& s) {
  try {
    WriteFileAtomic(ResolveNoCase(programFolder, kFszMesuringFileName), EncodeFszMesuring(s));
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
  return true;
}

bool FszMeasuredMetres(const std::string& text, double& metres) {
  double v = 0;
  if (!TryTextToReal(text, v) || !std::isfinite(v) || v <= 0) {
    ShowError(kMsgFszBadMeasure);
    return false;
  }
  metres = v;
  return true;
}

bool FszDotsPerMm(const FszPrintSettings& s, double& dotsPerMm) {
  double m = 0;
  if (!FszMeasuredMetres(s.MeasuredText, m)) return false;
  // Calibration dots over measured millimetres: 1000 dots for 14.310 m gives 1000 / 14310, about
  // 0.0699 dots per millimetre. A calibration of 0 gives 0 and is rejected below.
  const double v = s.CalibLength / (m * 1000);
  if (!std::isfinite(v) || v <= 0) {
    ShowError(kMsgFszBadMeasure);
    return false;
  }
  dotsPerMm = v;
  return true;
}

// Integer division keeps the result even and about half the width: 4961 gives 2 × (2480 / 2) =
// 2480.
int32_t FszTestLineDots(int32_t pageWidth) { return 2 * ((pageWidth / 2) / 2); }

bool FszDotsPerMmOnPage(const FszPrintSettings& s, int32_t pageWidth, double& dotsPerMm) {
  FszPrintSettings t = s;
  if (t.CalibLength <= 0) t.CalibLength = FszTestLineDots(pageWidth);
  return FszDotsPerMm(t, dotsPerMm);
}

int32_t FszPageUnits(int32_t v, bool xAxis, int32_t pageWidth, int32_t pageHeight, bool landscape) {
  // The sheet is 4720 by 6774 units, swapped in landscape. The product is taken in 64 bits so v ×
  // size cannot overflow; for example, 100 units on a 4960-dot portrait width give 105 dots.
  const int64_t across = landscape ? 6774 : 4720, down = landscape ? 4720 : 6774;
  const int64_t size = xAxis ? pageWidth : pageHeight;
  return static_cast<int32_t>(static_cast<int64_t>(v) * size / (xAxis ? across : down));
}

// The extents always include 0, so the absolute sum is the full span.
float FszPlanExtent::Width() const { return std::fabs(MinX) + std::fabs(MaxX); }
float FszPlanExtent::Height() const { return std::fabs(MinY) + std::fabs(MaxY); }

FszPlanExtent FszFloorExtent(const FszEditor& ed) {
  FszPlanExtent e;
  for (const FszMemberRec& n : ed.Floor.Column) {
    // Nodes with state -1 are left out of the extent.
    if (n.NodeState == -1) continue;
    const float x = static_cast<float>(static_cast<double>(n.X) + n.DX);
    const float y = static_cast<float>(static_cast<double>(n.Y) + n.DY);
    e.MinX = std::min(e.MinX, x);
    e.MaxX = std::max(e.MaxX, x);
    e.MinY = std::min(e.MinY, y);
    e.MaxY = std::max(e.MaxY, y);
  }
  return e;
}

FszPrintScale FszChoosePrintScale(double dotsPerMmAt100, const FszPlanExtent& e, int32_t pageWidth,
                                  int32_t pageHeight, bool landscape) {
  FszPrintScale s;
  const int32_t roomX = pageWidth - FszPageUnits(100, true, pageWidth, pageHeight, landscape);
  const int32_t roomY = pageHeight - FszPageUnits(250, false, pageWidth, pageHeight, landscape);
  int32_t i = 1;
  // Tries 1/100, 1/200 and so on, and stops at the first scale where the plan fits inside the page
  // less 100 units across and 250 down.
  for (; i <= 50; ++i) {
    const double si = dotsPerMmAt100 / i;
    if (Round(e.Width() * si * 1000) < roomX && Round(e.Height() * si * 1000) < roomY) break;
  }
  if (i > 50) i = 50;
  s.Denominator = 100 * i;
  s.DotsPerMm = dotsPerMmAt100 / i;
  const double k = s.DotsPerMm * 1000;
  s.OriginX = pageWidth / 2 + RoundI32(std::fabs(e.MinX) * k) - RoundI32(e.Width() * k / 2);
  s.OriginY = pageHeight / 2 + RoundI32(e.Height() * k / 2) - RoundI32(std::fabs(e.MinY) * k) - 100;
  return s;
}

std::string FszPrintKindText(const std::string& floorName, const FszPrintSettings& s) {
  std::string t = floorName;
  if (s.Print[kPrtColumns]) t += "、基礎/柱";
  if (s.Print[kPrtBeams]) t += "、梁";
  if (s.Print[kPrtWalls]) t += "、壁";
  if (s.Print[kPrtOpenings]) t += "、壁開口";
  if (s.Print[kPrtRPlates]) t += "、耐圧版";
  if (s.Print[kPrtSlabs]) t += "、スラブ";
  if (s.SlabNumbers) t += "、スラブ";
  return t + "伏図";
}

}  // namespace vorb
