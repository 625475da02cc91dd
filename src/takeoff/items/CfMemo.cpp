/*
 * Keeps the memo grid as rows of four text cells, and derives column widths, the place label and
 * the printed lines from them. A row counts as a note only when its text cell is filled.
 * PrepareMemoRow and DeleteMemoRows change the row vector in place.
 */
#include "takeoff/items/CfMemo.h"

#include <algorithm>

namespace vorb {

std::array<int, 4> MemoColumnWidths(int panelWidth, bool date, bool room, bool place) {
  std::array<int, 4> w{date ? 40 : 0, room ? 60 : 0, place ? 40 : 0, 0};
  // Example: a 300-pixel panel with all columns shown leaves 300 - 40 - 60 - 40 - 17 = 143 for the
  // text.
  w[kMemoText] = std::max(0, panelWidth - w[0] - w[1] - w[2] - 17);
  return w;
}

std::string MemoDateText(int month, int day) { return std::to_string(month) + "/" + std::to_string(day); }

std::string MemoPlaceText(int page1, int page2) {
  static const char* const kTabs[] = {"内/", "外/", "他/", "外構/", "建具周/", "断熱他/"};
  static const char* const kParts[] = {"床", "巾", "壁", "天", "雑"};
  std::string s;
  if (page1 >= 0 && page1 < 6) s = kTabs[page1];
  // An index out of range leaves its half out, so page1 7 with page2 2 gives just "壁".
  if (page2 >= 0 && page2 < 5) s += kParts[page2];
  return s;
}

int NextMemoRow(const std::vector<MemoRow>& rows) {
  for (int r = static_cast<int>(rows.size()) - 1; r >= 0; --r)
    if (!rows[static_cast<size_t>(r)][kMemoText].empty()) return r + 1;
  return 0;
}

int PrepareMemoRow(std::vector<MemoRow>& rows, const std::string& date, const std::string& room,
                   const std::string& place) {
  const int r = NextMemoRow(rows);
  // Resizing also drops any rows after r + 1, including rows that have only a date, room or place
  // filled.
  rows.resize(static_cast<size_t>(r) + 2);
  rows[static_cast<size_t>(r)] = MemoRow{date, room, place, ""};
  rows[static_cast<size_t>(r) + 1] = MemoRow{};
  return r;
}

int DeleteMemoRows(std::vector<MemoRow>& rows, const std::vector<bool>& drop) {
  std::vector<MemoRow> kept;
  for (size_t r = 0; r < rows.size(); ++r)
    if (r >= drop.size() || !drop[r]) kept.push_back(rows[r]);
  rows = std::move(kept);
  return static_cast<int>(rows.size());
}

std::vector<std::string> MemoPrintLines(const std::vector<MemoRow>& rows) {
  std::vector<std::string> out;
  for (const MemoRow& r : rows)
    if (!r[kMemoText].empty())
      out.push_back("[" + r[kMemoDate] + "][" + r[kMemoRoom] + "][" + r[kMemoPlace] + "][" + r[kMemoText] + "]");
  return out;
}

}  // namespace vorb
