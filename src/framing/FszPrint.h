// The print settings of the framing plan and the choice of its scale: the
// file "FszMesuring.vrb" of the program folder (the calibration and the
// print options, shared by every project), the calibration from the test
// line A-B measured at 1/100, the scale 1/N at which the floor fits the
// sheet, the page units of the sheet and the drawing-kind text of the
// title block.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Record.h"
#include "framing/FszEditor.h"

namespace vorb {

inline constexpr const char* kFszMesuringFileName = "FszMesuring.vrb";
inline constexpr size_t kFszMesuringSize = 57;

// "FszMesuring.vrb": the scale test line and the print options.
struct MesuringRec {
  static constexpr size_t kSize = kFszMesuringSize;
  std::array<uint8_t, kSize> Raw{};
  int32_t CalibLength = 0;
  std::string Measured;
  std::array<uint8_t, 6> Flags{};
  std::array<int32_t, 9> Values{};
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.CalibLength);
    v.Str(4, 10, r.Measured);
    for (size_t k = 0; k < 6; ++k) v.U8(15 + k, r.Flags[k]);
    for (size_t k = 0; k < 9; ++k) v.I32(21 + 4 * k, r.Values[k]);
  }
};
VORB_CHECK_RECORD(MesuringRec);

inline constexpr const char* kFszDefaultMeasure = "14.310";
inline constexpr const char* kMsgFszSlabNameAndNumber = "スラブ名称とスラブ番号は同時に印刷できません。";
// A measured length that is no positive number cannot calibrate the scale.
inline constexpr const char* kMsgFszBadMeasure =
    "計測数値（ｍ）には線分A-Bを計測した正の数値を入力してください。";

// The kinds the print options name, in the order of the file's flags.
enum FszPrintKind : int { kPrtColumns, kPrtBeams, kPrtWalls, kPrtOpenings, kPrtRPlates, kPrtSlabs };

struct FszPrintSettings {
  int32_t CalibLength = 0;                     // dots of the test line A-B
  std::string MeasuredText = kFszDefaultMeasure;  // metres at 1/100
  std::array<bool, 6> Print{};                 // names of each kind
  // Numbers instead of names (not kept in the file): columns, beams, walls,
  // pressure slabs, slabs.
  bool ColumnNumbers = false, BeamNumbers = false, WallNumbers = false, RPlateNumbers = false,
       SlabNumbers = false;
  std::array<int32_t, 3> LineWidth{3, 3, 2};   // columns, beams, walls (dots)
  std::array<int32_t, 6> Letter{60, 60, 60, 60, 60, 60};  // page units
};

std::vector<uint8_t> EncodeFszMesuring(const FszPrintSettings& s);
// The settings of the file; the defaults when it is missing or short. An
// empty measured text becomes "14.310".
FszPrintSettings LoadFszMesuring(const std::filesystem::path& programFolder);
// Writes the file whole (the measured text cut to 10 bytes). False when it
// could not be written (reported).
bool SaveFszMesuring(const std::filesystem::path& programFolder, const FszPrintSettings& s);

// The measured length of A-B in metres; false, with the notice, for a text
// that is no number, 0, negative or not finite.
bool FszMeasuredMetres(const std::string& text, double& metres);
// Printer dots per millimetre at 1/100 from the calibration; false, with
// the notice, when the measured text cannot be used or no test line was
// printed yet.
bool FszDotsPerMm(const FszPrintSettings& s, double& dotsPerMm);

// The test line A-B of the scale page on a page pageWidth dots wide (half
// the width).
int32_t FszTestLineDots(int32_t pageWidth);
// The dots per millimetre at 1/100 on a page pageWidth dots wide: from the
// stored calibration, or before the first test page from the line that
// page would print, so that the default measure "14.310" prints at once.
// False, with the notice, when the measured text cannot be used.
bool FszDotsPerMmOnPage(const FszPrintSettings& s, int32_t pageWidth, double& dotsPerMm);

// A length in page units of an A4 sheet (4720 by 6774 units) in dots of a
// page w by h dots.
int32_t FszPageUnits(int32_t v, bool xAxis, int32_t pageWidth, int32_t pageHeight, bool landscape);

// The extents of the floor's nodes, each including 0 (metres).
struct FszPlanExtent {
  float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  float Width() const;
  float Height() const;
};
FszPlanExtent FszFloorExtent(const FszEditor& ed);

// The scale of the print: 1/Denominator with Denominator = 100 × i for the
// first i (1 … 50) at which the floor fits the sheet less its margins (i =
// 50 when none does), dots per millimetre of plan and the page position of
// plan coordinate 0 (the floor centred, raised by 100 dots).
struct FszPrintScale {
  int32_t Denominator = 100;
  double DotsPerMm = 0;
  int32_t OriginX = 0, OriginY = 0;
};
FszPrintScale FszChoosePrintScale(double dotsPerMmAt100, const FszPlanExtent& e, int32_t pageWidth,
                                  int32_t pageHeight, bool landscape);

// The drawing-kind cell of the title block: the floor name, the kinds
// printed and "伏図".
std::string FszPrintKindText(const std::string& floorName, const FszPrintSettings& s);

}  // namespace vorb
