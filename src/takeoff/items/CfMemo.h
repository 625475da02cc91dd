// The memo grid of the take-off window as a plain model: the notes of the
// project ("MyMemo.csv"), the row prepared for the next note with the date,
// the open room and the tab and part it concerns, the deletion of rows and
// the lines a print of the notes holds.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"

namespace vorb {

// Columns of the memo grid.
enum MemoCol { kMemoDate = 0, kMemoRoom, kMemoPlace, kMemoText };

// Widths in pixels of the four columns for a panel of that width: the date
// 40, the room 60 and the place 40 while shown, 0 while hidden, and the text
// the rest less 17 (never below 0).
std::array<int, 4> MemoColumnWidths(int panelWidth, bool date, bool room, bool place);

// A date as the memo shows it, month and day without the year: "M/d".
std::string MemoDateText(int month, int day);

// The tab and part of a note: the tab's abbreviation ("内/", "外/", "他/";
// 外構, 建具周 and 断熱他 by their names) and the part's ("床", "巾", "壁",
// "天", "雑").
std::string MemoPlaceText(int page1, int page2);

// The row after the last one that holds a note (0 when none holds one).
int NextMemoRow(const std::vector<MemoRow>& rows);

// Writes date, room and place into the row after the last note, keeps one
// further row after it (the rows end there) and returns the row.
int PrepareMemoRow(std::vector<MemoRow>& rows, const std::string& date, const std::string& room,
                   const std::string& place);

// Drops the rows whose flag is set; the others keep their cells whole, in
// order. Returns how many rows are left.
int DeleteMemoRows(std::vector<MemoRow>& rows, const std::vector<bool>& drop);

// The printed lines: "[date][room][place][note]" for every row with a note.
std::vector<std::string> MemoPrintLines(const std::vector<MemoRow>& rows);

}  // namespace vorb
