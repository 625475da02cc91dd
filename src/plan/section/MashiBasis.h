// The rules form's engine (一般仕様書: 梁打増補強要領 and 構造スリット): the
// form's data, the checks, storing the form into the three rule sets and
// writing their files, the shared copy, and the texts of the slit sheet.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framing/MashiRules.h"
#include "plan/section/RebarNotation.h"
#include "shell/Global.h"

namespace vorb {

inline constexpr const char* kShoulderKindMessage = "肩筋の鉄筋種類が不適当です。再入力してください。";
inline constexpr const char* kShareGirderRuleQuestion = "梁打増補強要領の仕様を共有データとして保存しますか？";
inline constexpr const char* kShareSlitQuestion =
    "構造スリット（シングル/ダブル配筋の壁）の仕様を共有データとして保存しますか？";
inline constexpr size_t kSlitTypeRows = 100;

// What the rules form holds besides the bar slots, which its key handlers
// store into the rule sets at once.
struct TMashiBasisData {
  std::array<std::string, MashiBasisBlock::kTexts> GirderTexts;  // ed70 … edKataPitch
  int32_t SizeRule = 0;                                          // RadioGroup13
  bool CountMode = true;                                         // RadioGroup14 item 0
  std::array<std::string, kSlitPatterns> Clearance;              // edSlitZero1..8
  std::array<int32_t, kSlitPatterns> Anchorage{};                // x1
  std::array<bool, kSlitPatterns> SamePitch{};                   // x11
  std::array<int32_t, kSlitPatterns> DowelDouble{};              // x12 (double-bar patterns)
  std::vector<std::string> TypeRows = std::vector<std::string>(kSlitTypeRows);  // register rows 1..100
};

// The form's data as the rule sets hold it; the register rows show the
// stored names only.
TMashiBasisData MashiBasisDataOf(const MashiRules& rules);

// A shoulder-bar kind is one of the kind names 1..100, byte for byte.
bool IsShoulderBarKind(const std::string& text, RebarNames names);

// The register from its rows: every non-empty row in order, cut to 20 bytes.
std::vector<SlitTypeRec> SlitTypesFromRows(const std::vector<std::string>& rows);

// Where a close was refused: the control to go back to.
enum class MashiBasisFault { None, ShoulderKind, Clearance, WriteFailed };
struct MashiBasisCheck {
  MashiBasisFault fault = MashiBasisFault::None;
  size_t pattern = 0;  // the clearance edit (0..7)
};

// Every check a close makes, before anything is stored: the shoulder-bar
// kind, then the eight clearances (empty counts 0). The first failure is
// shown and returned.
MashiBasisCheck CheckMashiBasis(const TMashiBasisData& d, RebarNames names);

// Closing: the checks, then the form's data into the rule sets and the
// three files written to the work folder; then, by page, the question of
// the shared copy (page 1 the block, pages 2 and 3 the register and the
// table; page 0 none). On a failed check or a file that cannot be created
// the message is shown and the result names it; the rule sets and the work
// files are then as they were.
MashiBasisCheck CloseMashiBasis(MashiRules& rules, const TMashiBasisData& d, RebarNames names,
                                const std::filesystem::path& work, const std::filesystem::path& share,
                                int32_t page);

// The plan editor's slit type choice after the form has closed: the names
// in list order, and the item to select (the one selected before while it
// is still in range, else the first).
int32_t SlitTypeChoice(const MashiRules& rules, int32_t previous, std::vector<std::string>& items);

// The page the form shows for the plan editor's work mode and wall bar
// arrangement (1 single, 2 double); other modes keep the last page.
int32_t MashiBasisPageFor(int32_t workMode, int32_t wallBars, int32_t lastPage);

// The slit sheet: the eight patterns as the controls show them.
struct SlitSheetPattern {
  std::string Clearance;
  std::string Anchorage;  // the chosen item's text
  std::string DowelKind, DowelSpacing, DowelFormula, DowelDouble;
  std::string BarAKind, BarACount, BarAFormula;
  std::string BarBKind, BarBSpacing, BarBFormula;
  bool SamePitch = false;
};
using SlitSheet = std::array<SlitSheetPattern, kSlitPatterns>;

// The items of the anchorage choice of pattern r.
std::vector<std::string> SlitAnchorageItems(size_t record);
// The thirteen lines of pattern r on the sheet.
std::array<std::string, 13> SlitSheetLines(size_t record, const SlitSheetPattern& p);

}  // namespace vorb
