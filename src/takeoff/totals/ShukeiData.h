// The totals of the finishes take-off (結果集計): the loaded result rows,
// the settings of the totals window and the two grouping steps every sheet
// rests on — the rows grouped by tab kind, and the totals by work type (or
// by tab kind) with their headings. The window owns one TFiniShukeiData;
// the sheets, the ratio check and the exports work on it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "finishes/FiniRecords.h"
#include "takeoff/totals/ShukeiGrid.h"

namespace vorb {

namespace fs = std::filesystem;

// Fields of a result row ("FiniFinal1.vrb") the totals read and write.
namespace ff {
inline int32_t Mark(const FiniFinalRec& r) { return r.I32(0); }
inline void SetMark(FiniFinalRec& r, int32_t v) { r.SetI32(0, v); }
inline int32_t TabKind(const FiniFinalRec& r) { return r.I32(4); }
inline std::string TypeName(const FiniFinalRec& r) { return r.Str(8, 40); }
inline std::string RoomName(const FiniFinalRec& r) { return r.Str(49, 100); }
inline int32_t RoomIndex(const FiniFinalRec& r) { return r.I32(152); }
inline int32_t PartCode(const FiniFinalRec& r) { return r.I32(156); }
inline int32_t Part(const FiniFinalRec& r) { return r.I32(156) / 100; }
inline std::string Name(const FiniFinalRec& r) { return r.Str(160, 100); }
inline std::string Spec(const FiniFinalRec& r) { return r.Str(261, 100); }
inline std::string Unit(const FiniFinalRec& r) { return r.Str(362, 20); }
inline std::string WorkType(const FiniFinalRec& r) { return r.Str(383, 100); }
inline float Quantity(const FiniFinalRec& r) { return r.F32(844); }
inline int32_t Multiplier(const FiniFinalRec& r) { return r.I32(848); }
inline std::string DrawingName(const FiniFinalRec& r) { return r.Str(852, 20); }
inline float UnitPrice(const FiniFinalRec& r) { return r.F32(876); }
}  // namespace ff

inline constexpr const char* kResultsFile = "FiniFinal1.vrb";
inline constexpr const char* kWorkTypesFile = "FiniKouji.vrb";
inline constexpr const char* kNoType = "タイプ外";
inline constexpr const char* kShukeiAllWorks = "全工事";
inline constexpr const char* kHasResults = "★";
inline constexpr const char* kUsedKey = "used";

// The views of the view box, by index.
enum ShukeiView : int {
  kViewNone = 0,
  kViewKouji = 1,
  kViewRoomsAcross = 2,
  kViewRoomsDown = 3,
  kViewTypes = 4,
  kViewRule = 5,
  kViewCheck = 6,
  kViewRaw = 7,
};
inline const std::array<const char*, 8> kViewNames = {
    "集計データ非表示",     "工種別集計 [内訳書形式]", "部屋別集計 [横書→表示]", "部屋別集計 [縦書↓表示]",
    "部屋別明細 [ﾀｲﾌﾟ仕訳込]", "--------------",          "歩掛チェックシート",       "VorbFN計算元データ"};
inline const std::array<const char*, 6> kTabKindNames = {"内部", "外部", "同軸", "外構", "建具", "断熱"};
// The part words of CheckListBox1, by item.
inline const std::array<const char*, 7> kPrefixWords = {"床", "巾木", "壁", "柱", "梁", "天井", "廻縁"};

struct ShukeiKindGroup {
  int First = 0, End = 0;  // items, end exclusive
  int Kind = 0;
};
struct ShukeiKindItem {
  int Index = 0;  // in ShukeiFiltered
  int Code = 0;   // sub-part code
  std::string Key;
};
struct ShukeiHead {
  int First = 0, End = 0;  // total rows, end exclusive
  std::string Title;
};
// One total row: the first record's tab kind, index, quantity, multiplier
// and sub-part code, the key (work type "\" label ";" name), the value
// (unit "\" spec) and the summed quantity.
struct ShukeiRow {
  int Kind = 0;
  int First = 0;
  float FirstQuantity = 0;
  int32_t FirstMultiplier = 0;
  int32_t Code = 0;
  std::string Key;
  std::string Value;
  float Total = 0;
};

// The settings of the totals window that the sheets read.
struct ShukeiSettings {
  int View = kViewNone;        // ComboBox1
  int ViewShown = kViewNone;   // the view shown last (ComboBox1's tag)
  std::string WorkType = kShukeiAllWorks;  // ComboBox2's text
  bool AllParts = true;        // CheckBox6
  int PartKind = -1;           // RadioGroup4, -1 none
  int Order = 0;               // RadioGroup2: 0 by work type, 1 by tab kind
  bool Detailed = false;       // CheckBox5 細明細集計
  int WallMerge = 3;           // RadioGroup3
  bool MergeSkirting = true;   // CheckBox3
  std::array<bool, 7> Prefixed{true, true, true, true, true, true, true};  // CheckListBox1
  std::string RoundPosition = "3";  // Edit9
  int SubtotalRounding = 100;  // RadioGroup5: 10, 100, 1000, 10000
  bool RoomPerRoom = true;     // CheckBox7
  bool FitRoomColumns = true;  // CheckBox8
  int Floor = 0;               // ComboBox3, 0 全階
};

struct TFiniShukeiData {
  fs::path WorkFolder;   // the project's work folder
  fs::path ShareFolder;  // the program folder
  // From the project header.
  std::string ProjectName;
  float BuildingArea = 0, TotalFloorArea = 0;
  int32_t BasementFloors = 0, AboveFloors = 0, PenthouseFloors = 0;
  std::vector<std::string> FloorNames;  // floor entries 1.. (display names)

  std::vector<FiniFinalRec> ShukeiFinals;
  std::vector<FiniFinalRec> ShukeiWorkFinals;
  std::vector<std::string> ShukeiKouji;
  std::vector<FiniFinalRec> ShukeiFiltered;
  std::vector<ShukeiKindGroup> ShukeiKindGroups;
  std::vector<ShukeiKindItem> ShukeiKindItems;
  std::vector<ShukeiHead> ShukeiHeads;
  std::vector<ShukeiRow> ShukeiRows;

  ShukeiSettings Set;

  // The displayed sheet (sgrFiniShukei) and the cost summary (StringGrid1).
  ShukeiGrid Sheet;
  ShukeiGrid Cost;
  bool CostShown = false;
  // The order the work-type sheet was built in: a sheet by tab kind shows
  // no prices, remarks or codes, so it has no edits to carry back.
  int SheetOrder = 0;
  // Material rows of the work-type sheet: grid row and first record.
  std::vector<std::pair<int, int>> ShukeiRowMap;
  // Grid rows whose name was written with its label in front.
  std::vector<int> ShukeiPrefixedRows;
  // The rooms contributing to the ratio check (view 6).
  struct CheckSource {
    int Part = 0;
    int Index = 0;
    float Quantity = 0;
    std::string Name, Drawing, Room;
  };
  std::vector<CheckSource> CheckSheetSources;
  // Permissible ranges (歩掛範囲): the set texts and the one chosen.
  std::vector<CfNamedEntryRec> PermissibleRanges;
  int RangeChosen = 0;
  // Favourite web pages (shared with the finishes schedule), parallel.
  std::vector<CfNamedEntryRec> FavouriteNames, FavouriteAddresses;
  // Reports the progress of a long sheet (position, maximum); may be empty.
  std::function<void(int, int)> Progress;
};

// Reads the results; a file whose length is not 4 + 880 × count is named
// in a message and nothing is loaded.
void LoadShukeiResults(TFiniShukeiData& d);
void LoadShukeiKouji(TFiniShukeiData& d);
// The items of the work-type box: "全工事", then every work type, with "★"
// in front when some result has exactly that work type.
std::vector<std::string> WorkTypeItems(const TFiniShukeiData& d);
// The items of the floor box: "全階", then each floor name up to its "/".
std::vector<std::string> ShukeiFloorItems(const TFiniShukeiData& d);

// Whether the work-type choice passes (全工事, or an item with "★").
bool WorkTypeChoiceHasResults(const ShukeiSettings& s);
// Whether a work type passes the work-type choice.
bool WorkTypeAdmitted(const ShukeiSettings& s, const std::string& workType);

// The working copy made anew from the loaded results.
void ResetWorkingCopy(TFiniShukeiData& d);
void GroupByTabKind(TFiniShukeiData& d);
void BuildKoujiTotals(TFiniShukeiData& d);

// Rounded quantity times multiplier, the unit of every total.
double RoundedProduct(float quantity, int32_t multiplier);
// The relabelling of wall and skirting labels (unless 細明細集計): the whole
// tested text decides, the result is prefix + the new label; other parts
// come back unchanged.
std::string RelabelWall(const ShukeiSettings& s, int part, const std::string& tested, const std::string& prefix);
// A total's key relabelled; part 5 (雑) always drops its tag.
std::string MergedKey(const ShukeiSettings& s, int part, const std::string& key);
// Text of a name after its first two bytes up to its first "】".
std::string HeaderTag(const std::string& name);
// Part name of a part number (床 天井 壁 巾木 雑), empty for another.
std::string PartName(int part);

// Texts around the first occurrence of a separator.
std::string TextBefore(const std::string& s, const std::string& sep);
std::string TextAfter(const std::string& s, const std::string& sep);
bool Contains(const std::string& s, const std::string& part);

}  // namespace vorb
