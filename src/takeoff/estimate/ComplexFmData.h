// The fittings detail estimate (建具拾い): its detail rows, editing-order
// records, files and the lists the window works on.
//
// Every row belongs to a page by its page code, 700 + the page index: page 0
// 建具本体 (one row per fitting), page 1 建具関連 (related materials whose
// quantities come from chosen fittings by a formula), pages 2 and later the
// user's own pages. Most texts of a row hold an upper and a lower line
// joined by CR LF.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/Record.h"
#include "fittings/TategFiles.h"
#include "framing/FszData.h"

namespace vorb {

namespace fs = std::filesystem;

inline constexpr const char* kFmRowsFileName = "FiniFinalFm.vrb";
inline constexpr const char* kFmLockFileName = "FiniFinalFmLock.vrb";
inline constexpr const char* kFmRelatedMasterFileName = "ComplexFmFxRelatedMas.vrb";

inline constexpr const char* kFmSep = "\r\n";  // the line separator of two-line texts
inline constexpr int32_t kFmPageCodeBase = 700;
inline constexpr int kFmFittingsPage = 0;
inline constexpr int kFmRelatedPage = 1;
inline constexpr int kFmOrderColumns = 14;

// One detail row (1,080 bytes).
struct FiniFinalFmRec {
  static constexpr size_t kSize = 1080;
  std::array<uint8_t, kSize> Raw{};
  int32_t Mark = 0;  // position of the converted fitting; -1 while a page is committed
  int32_t Head4 = 0;
  std::string Tag40;     // "0" in blank rows of user pages
  std::string RoomName;  // shown on user pages, stored empty
  int32_t Head152 = 0;
  int32_t PageCode = kFmPageCodeBase;
  std::string Name, Quality, Unit, WorkType, Remarks, Formula;
  float Quantity = 0;
  int32_t RefQuantity = 0;  // hundredths
  std::string Spare796;
  float Coefficient = 0;
  std::string Targets;  // positions of the target fittings rows, each followed by "_"
  bool FormulaFailed = false;  // in memory only: the formula did not evaluate for a target

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Mark);
    v.I32(4, r.Head4);
    v.Str(8, 40, r.Tag40);
    v.Str(49, 100, r.RoomName);
    v.I32(152, r.Head152);
    v.I32(156, r.PageCode);
    v.Str(160, 100, r.Name);
    v.Str(261, 100, r.Quality);
    v.Str(362, 20, r.Unit);
    v.Str(383, 100, r.WorkType);
    v.Str(484, 100, r.Remarks);
    v.Str(585, 200, r.Formula);
    v.F32(788, r.Quantity);
    v.I32(792, r.RefQuantity);
    v.Str(796, 20, r.Spare796);
    v.F32(820, r.Coefficient);
    v.Str(824, 255, r.Targets);
  }
};
VORB_CHECK_RECORD(FiniFinalFmRec);

// One editing-order record (272 bytes): order A, "\", order B, "\", then
// the three zone boxes' texts.
struct FiniFinalFmLockRec {
  static constexpr size_t kSize = 272;
  std::array<uint8_t, kSize> Raw{};
  std::array<int32_t, 4> Head{};
  std::string Text;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t k = 0; k < 4; ++k) v.I32(4 * k, r.Head[k]);
    v.Str(16, 255, r.Text);
  }
};
VORB_CHECK_RECORD(FiniFinalFmLockRec);

// The default records: fittings page, related page, every user page.
inline constexpr std::array<const char*, 3> kFmDefaultLockTexts = {
    "02113331000000\\00000000000000\\A  ", "02111301000000\\00000000000000\\A  ",
    "00000000000000\\00000000000000\\A  "};

// A name of the shared lists: a work type (101 bytes) or a unit (21 bytes).
template <size_t Cap>
struct FmNameRec {
  static constexpr size_t kSize = Cap + 1;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) { v.Str(0, Cap, r.Name); }
};
using FmNameRec101 = FmNameRec<100>;
using FmNameRec21 = FmNameRec<20>;
VORB_CHECK_RECORD(FmNameRec101);
VORB_CHECK_RECORD(FmNameRec21);

// A target candidate of the related row being targeted.
struct FmTargetEntry {
  int32_t Mark = 0;
  int32_t Position = 0;  // in FmFittingRows
  float Value = 0;       // related quantity computed for that fitting
  bool Failed = false;   // its formula did not evaluate
};

// The window's data.
struct TComplexFmData {
  fs::path WorkFolder, ShareFolder;
  int32_t FloorCount = 0;

  std::vector<FiniFinalFmRec> FmAllRows;      // every row of every page (the file's image)
  std::vector<FiniFinalFmRec> FmPageRows;     // the shown page's rows
  std::vector<FiniFinalFmRec> FmFittingRows;  // fittings rows, the target candidates
  std::vector<FmTargetEntry> FmTargets, FmNonTargets;
  std::vector<FiniFinalFmRec> FmRelatedMaster;
  bool RelatedMasterRead = false;  // the master was read since the window opened
  std::vector<std::string> FmKoujiList, FmUnitList;
  std::vector<CpxFitting> FmFittings;
  std::vector<std::vector<FixAllRec>> FmPlacedOpenings;  // entry f - 1 for floor entry f
  std::vector<FiniFinalFmLockRec> FmLockRecs;
  int ShownPage = 0;
};

// --- two-line texts ---------------------------------------------------------
std::string UpperLine(std::string_view text);
std::string LowerLine(std::string_view text);  // empty without a separator
// A line as stored: every CR LF inside it removed.
std::string StoredLine(std::string_view line);
// upper + separator + lower, each line stored.
std::string TwoLines(std::string_view upper, std::string_view lower);

// A blank row of the page (user pages: "0" in the String[40]).
FiniFinalFmRec BlankFmRow(int page);
inline int32_t PageCodeOf(int page) { return kFmPageCodeBase + page; }

// --- files and lists -----------------------------------------------------------
// Work types and units of the program folder.
void LoadFmKoujiUnit(TComplexFmData& d);
void LoadFiniFinalFm(TComplexFmData& d);
void SaveFiniFinalFm(const TComplexFmData& d);
// The stored records; a file of fewer than three records takes the defaults
// for the missing positions.
void LoadFmLockFile(TComplexFmData& d);
void SaveFmLockFile(const TComplexFmData& d);
void LoadFxRelatedMaster(TComplexFmData& d);
// Makes the related page's rows the shared master. Refused (false, nothing
// written) unless the related page is shown.
bool SaveFxRelatedMaster(TComplexFmData& d);
// The fittings to convert: the register's ("TategFN1.vrb" with names cut
// to 6 bytes, else "Tateg.vrb" with its wall beams), then the plan
// editor's own fittings of "ComplexFiniFixSize.vrb". Creates a missing
// "TategWallG.vrb" with the count of "Tateg.vrb" (0 without it).
void LoadFmFittings(TComplexFmData& d);
// "FixAll<f>.vrb" of every floor entry 1..FloorCount.
void LoadFmPlacedOpenings(TComplexFmData& d);
void LoadPageRows(TComplexFmData& d);
void CommitPageRows(TComplexFmData& d);
void BuildFittingRowCopies(TComplexFmData& d);

// The CpxFitting the estimate makes of a register entry.
CpxFitting FittingOfRegisterEntry(const RegisterEntry& e);

}  // namespace vorb
