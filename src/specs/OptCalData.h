// Formula options (計算式): per part, named additions of concrete, formwork,
// rebar and earthwork quantities that the calculation adds to the member
// result of the same name, floor range by floor range. This unit holds the
// option record with its eleven groups of formula rows, the count block,
// the stair, parapet and balcony section records an option links to, the
// files they live in, and the data struct of the formula editor window.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Formula.h"
#include "common/Record.h"
#include "specs/ShiyoData.h"

namespace vorb {

// --- parts and groups --------------------------------------------------------------

inline constexpr int32_t kOptParts = 11;
enum OptPart : int32_t {
  kOptFooting = 1,
  kOptBColumn = 2,
  kOptColumn = 3,
  kOptGirder = 4,
  kOptRPlate = 5,
  kOptSlab = 6,
  kOptWall = 7,
  kOptStair = 8,
  kOptZatsu1 = 9,
  kOptZatsu2 = 10,
  kOptZatsu3 = 11
};

// The part's option file ("FootingOptNew.vrb" … "Zatu3OptNew.vrb").
const char* OptFileName(int32_t part);
// The caption of the part's button: the fixed names, and for parts 9 to 11
// the miscellaneous-part names of the program-wide state.
std::string OptPartCaption(int32_t part);
// Parts with a section-list page: the stair and the miscellaneous parts.
inline bool OptPartHasSections(int32_t part) { return part >= kOptStair && part <= kOptZatsu3; }

inline constexpr const char* kOptCountFile = "OptSecNumNew.vrb";
inline constexpr const char* kStepKindFile = "StepKind.vrb";
inline constexpr const char* kParaKindFile = "ParaKind.vrb";
inline constexpr const char* kBalconyKindFile = "BalconyKind.vrb";

// Quantity groups of an option.
inline constexpr int32_t kOptGroups = 11;
enum OptGroup : int32_t {
  kGrpConcrete = 1,
  kGrpFormwork = 2,
  kGrpRebar = 3,
  kGrpNegiri = 4,   // 根伐
  kGrpMorido = 5,   // 盛土
  kGrpZando = 6,    // 残土
  kGrpUmemo = 7,    // 埋戻
  kGrpSute = 8,     // 捨コン
  kGrpChigyo = 9,   // 地業
  kGrpRappl = 10,   // ラップルコン
  kGrpSuki = 11     // スキ取
};
// Rows of a group: 20, 20, 30, then 10 for each earthwork group.
int32_t OptGroupRows(int32_t group);
// The formula column's heading of a group (コンクリ計算式 …).
const char* OptGroupHeading(int32_t group);
// The group's label on the printed sheets (コンクリート …).
const char* OptGroupLabel(int32_t group);
inline bool IsEarthGroup(int32_t group) { return group >= kGrpNegiri && group <= kGrpSuki; }

// Marker of "no section record" in LinkIndex and the index fields; any
// value of 9000 or more counts as none.
inline constexpr int32_t kNoLink = 9999;
inline constexpr int32_t kNoLinkFrom = 9000;
enum OptLinkKind : int32_t { kLinkNone = 0, kLinkStair = 1, kLinkParapet = 2, kLinkBalcony = 3 };

// --- records --------------------------------------------------------------------------

// Concrete and formwork row (60 bytes).
struct OptKindRow {
  int32_t KindNo = 0;
  std::string Formula;  // string[25]
  std::string Times;    // string[15]
  std::string Memo;     // string[12]
};
// Rebar row (76 bytes).
struct OptBarRow {
  int32_t BarKind = 0;  // rebar kind 1..100, 0 none
  std::string Formula;  // length of one bar, string[25]
  int32_t AnchorCount = 0;
  int32_t JointCount = 0;
  int32_t YochoCount = 0;
  std::string Honsu;    // bar-count formula, string[15]
  std::string Memo;     // string[12]
};
// Earthwork row (42 bytes).
struct OptEarthRow {
  std::string Formula;  // string[25]
  std::string Times;    // string[15]
};

inline constexpr size_t kOptFormulaBytes = 25;
inline constexpr size_t kOptTimesBytes = 15;
inline constexpr size_t kOptRowMemoBytes = 12;
inline constexpr size_t kOptNameBytes = 6;
inline constexpr size_t kOptMemoBytes = 100;

inline constexpr size_t kOptConAt = 160;
inline constexpr size_t kOptKataAt = 1360;
inline constexpr size_t kOptIronAt = 2560;
inline constexpr size_t kOptEarthAt = 4840;
inline constexpr size_t kOptKindRowSize = 60;
inline constexpr size_t kOptBarRowSize = 76;
inline constexpr size_t kOptEarthRowSize = 42;

struct OptionRec {
  static constexpr size_t kSize = 8200;
  std::array<uint8_t, kSize> Raw{};

  int32_t LinkKind = 0;
  int32_t LinkIndex = 0;
  std::string Name;  // string[6]
  int32_t Member = 0;
  int32_t FromFL = 0;
  int32_t ToFL = 0;
  float NumeralA = 0, NumeralB = 0, NumeralC = 0;
  int32_t Anchor = 0, Joint = 0, Yocho = 0;
  int32_t Gas = 0;   // weld-from rebar kind, 0 none
  std::string Memo;  // string[100]
  std::array<OptKindRow, 20> ConRows;
  std::array<OptKindRow, 20> KataRows;
  std::array<OptBarRow, 30> IronRows;
  std::array<std::array<OptEarthRow, 10>, 8> EarthRows;  // groups 4..11

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.LinkKind);
    v.I32(4, r.LinkIndex);
    v.Str(8, kOptNameBytes, r.Name);
    v.I32(16, r.Member);
    v.I32(20, r.FromFL);
    v.I32(24, r.ToFL);
    v.F32(28, r.NumeralA);
    v.F32(32, r.NumeralB);
    v.F32(36, r.NumeralC);
    v.I32(40, r.Anchor);
    v.I32(44, r.Joint);
    v.I32(48, r.Yocho);
    v.I32(52, r.Gas);
    v.Str(56, kOptMemoBytes, r.Memo);
    for (size_t i = 0; i < 20; ++i) {
      KindRowFields(v, kOptConAt + kOptKindRowSize * i, r.ConRows[i]);
      KindRowFields(v, kOptKataAt + kOptKindRowSize * i, r.KataRows[i]);
    }
    for (size_t i = 0; i < 30; ++i) {
      auto& b = r.IronRows[i];
      const size_t at = kOptIronAt + kOptBarRowSize * i;
      v.I32(at, b.BarKind);
      v.Str(at + 4, kOptFormulaBytes, b.Formula);
      v.I32(at + 32, b.AnchorCount);
      v.I32(at + 36, b.JointCount);
      v.I32(at + 40, b.YochoCount);
      v.Str(at + 44, kOptTimesBytes, b.Honsu);
      v.Str(at + 60, kOptRowMemoBytes, b.Memo);
    }
    for (size_t g = 0; g < 8; ++g)
      for (size_t i = 0; i < 10; ++i) {
        auto& e = r.EarthRows[g][i];
        const size_t at = kOptEarthAt + 420 * g + kOptEarthRowSize * i;
        v.Str(at, kOptFormulaBytes, e.Formula);
        v.Str(at + 26, kOptTimesBytes, e.Times);
      }
  }

 private:
  template <class V, class K>
  static constexpr void KindRowFields(V& v, size_t at, K& k) {
    v.I32(at, k.KindNo);
    v.Str(at + 4, kOptFormulaBytes, k.Formula);
    v.Str(at + 30, kOptTimesBytes, k.Times);
    v.Str(at + 46, kOptRowMemoBytes, k.Memo);
  }
};
VORB_CHECK_RECORD(OptionRec);

// Rows of a group in the record (group 4..11: the earthwork rows).
std::span<OptEarthRow> EarthRowsOf(OptionRec& r, int32_t group);
std::span<const OptEarthRow> EarthRowsOf(const OptionRec& r, int32_t group);

// Empties one row (its bytes zeroed) or every row of the record.
void ClearOptRow(OptionRec& r, int32_t group, int32_t row);
void ClearOptRows(OptionRec& r);

// "OptSecNumNew.vrb": the record count of each part, Count[1..11].
struct OptCountBlock {
  static constexpr size_t kSize = 44;
  std::array<uint8_t, kSize> Raw{};
  std::array<int32_t, kOptParts + 1> Count{};

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t p = 1; p <= kOptParts; ++p) v.I32(4 * (p - 1), r.Count[p]);
  }
};
VORB_CHECK_RECORD(OptCountBlock);

// One bar line of a section record (36 bytes).
struct SectionBarRow {
  int32_t Kind1 = 0;
  int32_t Kind2 = 0;
  int32_t Count1 = 0;  // bars of Kind1, or the pitch in mm when ByPitch
  int32_t Count2 = 0;
  uint8_t ByPitch = 0;
  int32_t KindCount = 0;  // 0 none, 1 one kind, 2 two kinds
  std::string Anchor1;    // string[5]: "40d", "0.5m"
  std::string Anchor2;
};
inline constexpr size_t kSectionBarRowSize = 36;
inline constexpr size_t kAnchorTextBytes = 5;

template <class V, class B>
constexpr void SectionBarFields(V& v, size_t at, B& b) {
  v.I32(at, b.Kind1);
  v.I32(at + 4, b.Kind2);
  v.I32(at + 8, b.Count1);
  v.I32(at + 12, b.Count2);
  v.U8(at + 16, b.ByPitch);
  v.I32(at + 20, b.KindCount);
  v.Str(at + 24, kAnchorTextBytes, b.Anchor1);
  v.Str(at + 30, kAnchorTextBytes, b.Anchor2);
}

// Stair section (604 bytes).
struct StepKindRec {
  static constexpr size_t kSize = 604;
  static constexpr size_t kBarsAt = 64;
  static constexpr size_t kLines = 15;
  std::array<uint8_t, kSize> Raw{};

  std::string Name;
  float StepSlabT = 0, Tread = 0, Riser = 0, LandSlabT = 0;
  float StairWidth = 0, LandLenMain = 0, LandLenDist = 0;
  float RailThick = 0, RailHeight = 0, RailLength = 0;
  int32_t StepCount = 0;
  int32_t StringerFaces = 0;
  std::array<SectionBarRow, kLines> Bars;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, kOptNameBytes, r.Name);
    v.F32(8, r.StepSlabT);
    v.F32(12, r.Tread);
    v.F32(16, r.Riser);
    v.F32(20, r.LandSlabT);
    v.F32(28, r.StairWidth);
    v.F32(32, r.LandLenMain);
    v.F32(36, r.LandLenDist);
    v.F32(44, r.RailThick);
    v.F32(48, r.RailHeight);
    v.F32(52, r.RailLength);
    v.I32(56, r.StepCount);
    v.I32(60, r.StringerFaces);
    for (size_t i = 0; i < kLines; ++i) SectionBarFields(v, kBarsAt + kSectionBarRowSize * i, r.Bars[i]);
  }
};
VORB_CHECK_RECORD(StepKindRec);

// Parapet section (248 bytes).
struct ParaKindRec {
  static constexpr size_t kSize = 248;
  static constexpr size_t kBarsAt = 32;
  static constexpr size_t kLines = 6;
  std::array<uint8_t, kSize> Raw{};

  std::string Name;
  float A = 0, B = 0, C = 0, D = 0, E = 0;
  float Length = 0;  // 全長
  std::array<SectionBarRow, kLines> Bars;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, kOptNameBytes, r.Name);
    v.F32(8, r.A);
    v.F32(12, r.B);
    v.F32(16, r.C);
    v.F32(20, r.D);
    v.F32(24, r.E);
    v.F32(28, r.Length);
    for (size_t i = 0; i < kLines; ++i) SectionBarFields(v, kBarsAt + kSectionBarRowSize * i, r.Bars[i]);
  }
};
VORB_CHECK_RECORD(ParaKindRec);

// Balcony section (476 bytes): kept in its file and written back as read;
// nothing here creates or edits one.
struct BalconyKindRec {
  static constexpr size_t kSize = 476;
  static constexpr size_t kBarsAt = 44;
  std::array<uint8_t, kSize> Raw{};

  std::string Name;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, kOptNameBytes, r.Name);
  }
};
VORB_CHECK_RECORD(BalconyKindRec);

// --- the editor's data ---------------------------------------------------------------

// The texts a formula grid shows: rows 1.., columns 1.. (row 0 and column
// 0 are the fixed headings).
struct OptGridTexts {
  int32_t Cols = 0;  // data columns 1..Cols
  int32_t Rows = 0;  // data rows 1..Rows
  std::vector<std::string> Cells;

  std::string& At(int32_t col, int32_t row) {
    return Cells[static_cast<size_t>((row - 1) * Cols + (col - 1))];
  }
  const std::string& At(int32_t col, int32_t row) const {
    return Cells[static_cast<size_t>((row - 1) * Cols + (col - 1))];
  }
};

// The texts of the header line.
struct OptHeaderTexts {
  std::string Number;  // edNumOpt
  std::string Name, Member;
  int32_t FromItem = -1, ToItem = -1;  // item of the floor boxes (top floor first)
  std::string NumeralA, NumeralB, NumeralC;
  std::string Anchor, Joint, Yocho, Gas;
  std::string Memo;
};

struct TOptCalData {
  fs::path WorkFolder;
  fs::path ShareFolder;
  std::string ProjectName;

  // The specification's concrete kind names (read once when the editor opens).
  ShiyoTypeBlockRec ShiyoType;

  int32_t PartNo = kOptFooting;
  OptCountBlock OptCount;
  std::vector<OptionRec> OptList;
  std::vector<StepKindRec> StepList;
  std::vector<ParaKindRec> ParaList;
  std::vector<BalconyKindRec> BalconyList;

  OptionRec WorkOpt;
  int32_t OptIndex = 0;
  int32_t StepIndex = kNoLink, ParaIndex = kNoLink, BalconyIndex = kNoLink;
  StepKindRec WorkStep;
  ParaKindRec WorkPara;
  BalconyKindRec WorkBalcony;
  int32_t GroupKind = kGrpConcrete;
  bool SilentErase = false;
  bool SilentInit = false;
  TFormula Formula1;

  bool ConMemoShown = false, KataMemoShown = false, IronMemoShown = false;
  int32_t ListKind = 1;
  bool ZatsuNameEdited = false;

  // The section-list page: open or closed, and the copies キャンセル puts back.
  bool SectionPageOpen = false;
  StepKindRec SaveStep;
  ParaKindRec SavePara;

  // Parapet entries removed while this part was edited: the options of the
  // other miscellaneous parts share the parapet list, and their links are
  // moved with it when the files are saved.
  std::vector<int32_t> RemovedParaEntries;

  // What the page shows: the header, the eleven grids [1..11] and the
  // count boxes [1..11].
  OptHeaderTexts Header;
  std::array<OptGridTexts, kOptGroups + 1> Grids;
  std::array<std::string, kOptParts + 1> CountTexts;

  // Files already reported as damaged during this opening.
  std::set<std::string> Reported;

  TOptCalData();
  TOptCalData(const TOptCalData&) = delete;
  TOptCalData& operator=(const TOptCalData&) = delete;

  int32_t Count() const { return OptCount.Count[static_cast<size_t>(PartNo)]; }
  void SetCount(int32_t n) { OptCount.Count[static_cast<size_t>(PartNo)] = n; }
};

// --- files ------------------------------------------------------------------------------

// Reads the counts, the current part's records and the three section lists
// of the work folder. A missing file is an empty list (a missing count file
// keeps the counts); a file shorter than its count says is reported once,
// naming it, and the records it holds are read.
void LoadOptFiles(TOptCalData& d);
// Writes the current part's option file (its count becomes the number of
// records), the count file and the three section files; then moves the
// parapet links of the other miscellaneous parts past removed entries.
// Throws FileError when a file cannot be written.
void SaveOptFiles(TOptCalData& d);

// Reads "ShiyoTypeNew.vrb" of the work folder into d.ShiyoType when present.
void LoadOptShiyoType(TOptCalData& d);

}  // namespace vorb
