// The bulk fittings input's data (建具一括入力): per floor the fittings
// that stand in walls, with their position in the wall, the number of
// places and the opening reinforcement (vertical, horizontal and diagonal
// bars, each up to two bar kinds with their counts), the vertical bar
// length rule and three deduction flags. The rows of floor n are kept in
// "EasyTategu<n>.vrb", which the wall calculation reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Record.h"
#include "shell/Global.h"

namespace vorb {

struct WallLstRec;

// One row of a floor (76 bytes).
struct EasyTateguRow {
  static constexpr size_t kSize = 76;
  struct Bars {
    int32_t Kind1 = 0, Kind2 = 0, Count1 = 0, Count2 = 0;
  };
  std::array<uint8_t, kSize> Raw{};
  std::string Fitting, Wall, Position;
  int32_t Places = 0;
  std::array<Bars, 3> Groups{};  // vertical, horizontal, diagonal
  std::string LengthRule;
  uint8_t ConcDeduct = 0, FormDeduct = 0, RebarDeduct = 0;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 6, r.Fitting);
    v.Str(7, 6, r.Wall);
    v.Str(14, 1, r.Position);
    v.I32(16, r.Places);
    for (size_t g = 0; g < 3; ++g) {
      v.I32(20 + 16 * g, r.Groups[g].Kind1);
      v.I32(24 + 16 * g, r.Groups[g].Kind2);
      v.I32(28 + 16 * g, r.Groups[g].Count1);
      v.I32(32 + 16 * g, r.Groups[g].Count2);
    }
    v.Str(68, 1, r.LengthRule);
    v.U8(70, r.ConcDeduct);
    v.U8(71, r.FormDeduct);
    v.U8(72, r.RebarDeduct);
  }
};
VORB_CHECK_RECORD(EasyTateguRow);

// "EasyTategu" + floor entry + ".vrb".
std::string BulkFileName(int32_t floor);

// The rows of floor n's file as the wall calculation takes them: none when
// the file is missing or holds no count; a row cut short ends the rows.
std::vector<EasyTateguRow> ReadBulkRows(const fs::path& workFolder, int32_t floor);

// Grid columns.
inline constexpr int kBulkColumns = 15;
inline constexpr int kBulkColFitting = 1, kBulkColWall = 2, kBulkColPosition = 3, kBulkColPlaces = 4,
                     kBulkColLength = 11, kBulkColConc = 12, kBulkColIron = 14;
// The diameter column of bar group g (0 vertical, 1 horizontal, 2
// diagonal); its count column follows it.
constexpr int BulkKindColumn(int g) { return 5 + 2 * g; }

inline constexpr const char* kBulkNeedFittingMessage = "建具名から入力してください";
inline constexpr const char* kBulkLengthMessage =
    "縦補強筋の長さは１，２，３のうちのいずれかの数値を入力してください。";
inline constexpr const char* kBulkFlagMessage = "０か１のいずれかの数値を入力してください。";
inline constexpr const char* kBulkSameFloorMessage = "同じ階のコピーは指定できません。";
inline constexpr const char* kBulkCloseQuestion = "建具一括入力の作業を終了してもいいですか？";
inline constexpr const char* kBulkPrintQuestion = "印刷を開始してよろしいですか？";
inline constexpr const char* kBulkWallListHead = "ﾘｽﾄ部補強筋(参考用)";

struct BulkKinds {
  int32_t K1 = 0, K2 = 0;
  bool operator==(const BulkKinds&) const = default;
};
struct BulkCounts {
  int32_t C1 = 0, C2 = 0;
  bool operator==(const BulkCounts&) const = default;
};

// The bar kinds of a diameter text ("D13", "D13.D10", "D13.16") by the
// kind names 1..100.
BulkKinds BulkParseKinds(const std::string& text, RebarNames names);
// The counts of a count text ("本5", "本4.2") for the kinds; a count given
// once for two kinds is split between them. False when a part is no whole
// number.
bool BulkParseCounts(const std::string& text, BulkKinds kinds, BulkCounts& counts);
// "本" followed by the counts ("本4.2", "本4", "本").
std::string BulkCountText(BulkCounts counts);

// The position code of a text: "1".."9" read as a number, "A".."F" (any
// case) 10..15; 0 for anything else.
int32_t BulkPositionCode(const std::string& text);
// The multipliers of vertical, horizontal and diagonal bars for a
// position code (0, 0, 0 for a code outside 1..15).
std::array<int32_t, 3> BulkPositionFactor(int32_t code);
// The keypad caption of a position code ("1".."9", "A".."F").
std::string BulkPositionCaption(int32_t code);

// A wall's line in the bar-kind list: "W15/D13.本2.0/D13.本2.0/D13.本1.0/".
std::string BulkWallLine(const WallLstRec& wall, RebarNames names);

using BulkGridRow = std::array<std::string, kBulkColumns>;

struct TEasyTateguData {
  fs::path WorkFolder;
  int32_t Floor = 1;  // the floor entry shown
  // Grid rows; row 0 holds the headings.
  std::vector<BulkGridRow> Cells;
  int32_t RowCount = 0;  // committed rows 1..RowCount; RowCount + 1 is the new-row line
  int Row = 1, Col = kBulkColFitting;
  // The bar kind names 0..100 and the bar-kind list (kind names 1..100,
  // then the walls' lines when the project has member lists).
  std::array<std::string, 101> KindNames;
  std::vector<std::string> KeiItems;
  std::vector<std::string> WallNames;
  std::vector<std::string> FittingNames;
  // Selected item of the length-rule and the three deduction radio
  // groups (-1 none), and the lit keypad position (0 none).
  std::array<int, 4> Radio{-1, -1, -1, -1};
  int32_t LitPosition = 0;

  TEasyTateguData();
  std::string& Cell(int row, int col) { return Cells[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  int GridRows() const { return static_cast<int>(Cells.size()); }

  // The pick lists: the register's fitting names ("TategFN1.vrb", else
  // "Tateg.vrb") cut to the row's 6 bytes, the kind names and the walls'
  // lines of the member lists. Missing files give empty lists.
  void FillPickLists(const RebarNames& names, int32_t floorCount);

  void PrepareNewRow(int row);
  // The rows of the floor's file (none when missing); the new-row line
  // after them is current.
  void LoadFloor(int32_t floor);
  // Checks every committed row, then writes the floor's file anew. A
  // places, count or deduction text that is no whole number is named (row
  // and column) and the file is left as it was; false then. Throws
  // FileError when the file cannot be written.
  bool SaveFloor();
  // Loads another floor's rows into the grid as rows of the shown floor.
  void CopyFloor(int32_t from);

  enum class Key { Enter, ShiftDelete, Other };
  // A key on the current cell (the pick lists call it with Enter after
  // they wrote their item).
  void KeyStep(Key key);

  // The close check's findings, one line each.
  std::vector<std::string> CloseCheck();
  // The committed rows as records (row texts through the parsers); an
  // entry of bad names the first cell that is no whole number.
  bool Records(std::vector<EasyTateguRow>& out, std::string& bad);

 private:
  void EnterStep(int row, int col);
  void FillBarsFromWall(int row);
  void ApplyPosition(int row);
  void ShowRadio(int row, int col);
};

// The grid headings.
const std::array<const char*, kBulkColumns>& BulkHeadings();

}  // namespace vorb
