// Rules of the fittings estimate's rows: the conversion of the fittings
// into one row each, the reference quantities from the placed openings,
// the related materials whose quantity a formula over the target
// fittings' sizes gives, the choice of targets, the bulk settings, and
// what each column of a page shows.
#pragma once

#include <string>
#include <vector>

#include "takeoff/estimate/ComplexFmData.h"

namespace vorb {

inline constexpr const char* kFmConvertQuestion =
    "Vorb建具開口リストデータを*Finiで配置されている建具数を参照数として明細データに変換します。\r\n"
    "変換を開始してよろしいですか？";
inline constexpr const char* kFmAdoptQuestion =
    "数量欄の*で示される赤色の参考数量を本数量として設定します。\r\n"
    "設定済みの数量も含め全て上書きされます。実行してよろしいですか？";
inline constexpr const char* kFmBulkKoujiNoCursor =
    "工種を一括指定する行先頭にカーソルを設定してください。カーソル以降の全項目が一括設定されます。";
inline constexpr const char* kFmBulkKoujiNoPick = "一括指定する工種を選択してください。";
inline constexpr const char* kFmBulkUnitNoCursor =
    "単位を一括指定する行先頭にカーソルを設定してください。カーソル以降の全項目が一括設定されます。";
inline constexpr const char* kFmBulkUnitNoPick = "一括指定する単位を選択してください。";
inline constexpr const char* kFmNoMasterMessage =
    "現在建具関連明細のマスタデータ[ファイル名：ComplexFmFxRelatedMas]は存在しません。ここでマスタデータを作成し、\r\n"
    "【建具関連マスタ登録】ボタンで一度保存すれば今後同マスタを使用できます。";
// Master registration is refused on any page but the related page.
inline constexpr const char* kFmMasterOnlyRelated = "建具関連マスタ登録は建具関連のページで実行してください。";

std::string FmMasterReplaceQuestion(size_t n);
std::string FmMasterSaveQuestion(size_t n);

// The lower quality line of a fitting: size a and size b joined by "x", a
// size above 8000 in magnitude written "W" (a) or "H" (b); shape 15 gives
// "R=" + size a.
std::string FittingSizeLine(const CpxFitting& f);
// Appends one row per fitting to the shown page's rows; with countPlaced,
// every row's reference quantity is the number of openings of its name
// placed on floor entries 2 and up, in hundredths.
void ConvertFittingsList(TComplexFmData& d, bool countPlaced);
int32_t PlacedOpeningCount(const TComplexFmData& d, const std::string& name);
// Quantity := reference / 100 on every row of the shown page.
void AdoptReferenceQuantities(TComplexFmData& d);

// The quantity of a related formula over FmTargets: every W, D and H of the
// formula (upper-cased) is replaced by that target's size texts ("K" alone
// is W*H*coefficient), the result times the fitting's quantity. A formula
// that does not evaluate counts 0 for that target and sets failed.
struct RelatedResult {
  double Quantity = 0;
  bool Failed = false;
};
// The expression for one fittings row (for tests and the overlay).
std::string RelatedExpression(const std::string& formula, const FiniFinalFmRec& fitting);
RelatedResult RelatedQuantity(TComplexFmData& d, const std::string& formula);

// Targets of a related row.
std::vector<int32_t> ParseTargetText(const std::string& text);
void LoadRowTargets(TComplexFmData& d, const FiniFinalFmRec& row);
void StoreRowTargets(const TComplexFmData& d, FiniFinalFmRec& row);
// Chooses targets by the tokens of the work-type and name boxes.
void FilterTargets(TComplexFmData& d, const std::string& workTypeBox, const std::string& nameBox, bool orMode);
// A click in the target grid (fromTargets) or the non-target grid.
void MoveTarget(TComplexFmData& d, bool fromTargets, size_t index);
// Quantity of a related row over the targets of its own target text.
RelatedResult RecalcRelatedRow(TComplexFmData& d, FiniFinalFmRec& row);

// Bulk settings from row on; the message when refused (empty when done).
std::string BulkSetWorkType(TComplexFmData& d, int row, const std::string& pick);
std::string BulkSetUnit(TComplexFmData& d, int row, const std::string& pick);

// Columns of a page's grid: titles, width percentages (0 for hidden ones;
// -1 the remainder column) and the two lines of a cell.
struct FmColumn {
  std::string Title;
  int Percent;
};
std::vector<FmColumn> PageColumns(int page);
struct CellLines {
  std::string Upper, Lower;
};
CellLines CellText(int page, int col, const FiniFinalFmRec& r);
// "[TB]", "[T]", "[B]" or nothing for a digit of the order.
std::string OrderMark(char digit);

}  // namespace vorb
