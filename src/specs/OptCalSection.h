// The section-list page of the formula editor: stairs (part 8) and the
// parapets of the miscellaneous parts (9 to 11) described by their sizes
// and bar lines, the pictures' numbered markers, and the generation of the
// option's concrete, formwork and rebar rows from that description.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "specs/OptCalData.h"
#include "specs/OptCalSub.h"

namespace vorb {

inline constexpr const char* kSectionBeforeNameMessage =
    "名称.倍数.階指定の入力が終わってから\r断面リスト入力に入ってください";
inline constexpr const char* kSectionListCaption = "断面リストの入力";
inline constexpr const char* kSectionCancelCaption = "キャンセル";
inline constexpr const char* kMakeFormulaCaption = "計算式作成";
inline constexpr const char* kStairHead = "階段と踊場の配筋と基本サイズ";
inline constexpr const char* kRailHead = "手摺の配筋と基本サイズ";
inline constexpr const char* kParapetHead = "パラペット1 ";
inline constexpr const char* kParapetNoteWall = "アゴなしの場合、AとBのみ入力";
inline constexpr const char* kParapetNoteChin = "アゴのみの場合、C,D,Eを入力";

// --- lines and grids ------------------------------------------------------------------

// True for the stair part (else the parapet page of a miscellaneous part).
inline bool IsStairPage(const TOptCalData& d) { return d.PartNo == kOptStair; }

// Bar lines of the page (15 stair, 6 parapet) and the last bar row of the
// bar grid (17 stair: rows 7 and 12 are titles; 6 parapet).
int32_t SectionLines(const TOptCalData& d);
int32_t SectionLastBarRow(const TOptCalData& d);
// The bar line of a bar-grid row (0 for a title row or a row past the
// lines), and the row of a line.
int32_t SectionLineOfRow(const TOptCalData& d, int32_t row);
int32_t SectionRowOfLine(const TOptCalData& d, int32_t line);
// Row headings of the bar grid, rows 1..last ("1.上主筋" …, "[踊り場]" …).
std::vector<std::string> SectionRowHeadings(const TOptCalData& d);
// Column headings 1..: of the bar grid, of the first size grid, of the
// handrail size grid.
std::vector<std::string> SectionBarHeadings();
std::vector<std::string> SectionSizeHeadings(const TOptCalData& d);
std::vector<std::string> RailSizeHeadings();
// Columns of the first size grid (9 stair, 6 parapet).
int32_t SectionSizeColumns(const TOptCalData& d);

// The working section record's bar lines.
std::span<SectionBarRow> WorkBars(TOptCalData& d);

// --- the page -------------------------------------------------------------------------

// Opens the page for the shown option: refused (notice) until the option
// is named; links the option to a new section record at the end of its
// list when it has none; keeps a copy for キャンセル. True when opened.
bool OpenSectionPage(TOptCalData& d);
// キャンセル: the section record as it was when the page opened.
void CancelSectionPage(TOptCalData& d);
// 計算式作成: every row of the option emptied and written from the section
// record, the option linked to it, the page closed.
void MakeSectionFormulas(TOptCalData& d);
// Items of the section choice: "初期化", then "n name" per record.
std::vector<std::string> SectionChoiceItems(const TOptCalData& d);
// A choice: item 0 empties the bar lines, item k copies those of record k.
void CopySectionBars(TOptCalData& d, int32_t item);

// --- cells ------------------------------------------------------------------------------

// Texts of the size grids: the first (columns 1..) and the handrail grid.
std::vector<std::string> SectionSizeTexts(TOptCalData& d);
std::vector<std::string> RailSizeTexts(TOptCalData& d);
// Texts of the bar grid per bar line (columns 1..4), in line order.
std::vector<std::array<std::string, 4>> SectionBarTexts(TOptCalData& d);

// A size cell: columns 1..9 (stair) or 1..6 (parapet) of the first grid,
// 10..12 the handrail grid. Returns the text the cell shows (the field's
// old value when the text is not a number, the input message shown).
std::string CommitSectionSize(TOptCalData& d, const std::string& text, int32_t column);
// Cells of bar line `line` (1..): 径(D), 本数, 定着１, 定着２.
std::string CommitBarKindCell(TOptCalData& d, const std::string& text, int32_t line);
std::string CommitBarCountCell(TOptCalData& d, const std::string& text, int32_t line);
std::string CommitAnchor1Cell(TOptCalData& d, const std::string& text, int32_t line);
std::string CommitAnchor2Cell(TOptCalData& d, const std::string& text, int32_t line);
// Space in the 本数 column: counted ⇄ pitched (lines given by count only
// stay counted); both counts emptied. Returns "@" or "本".
std::string ToggleBarPitch(TOptCalData& d, int32_t line);
std::string SectionCountText(TOptCalData& d, int32_t line);

// The bar-grid cursor after a key: Enter (with the text it committed),
// or an arrow; title rows are stepped over.
struct BarCursor {
  int32_t Column = 1;
  int32_t Row = 1;
};
BarCursor BarCursorAfterEnter(const TOptCalData& d, int32_t column, int32_t row, const std::string& committed);
BarCursor MoveBarCursor(const TOptCalData& d, int32_t column, int32_t row, OptMove move);

// --- pictures -----------------------------------------------------------------------------

struct MarkerPos {
  int32_t X = 0;
  int32_t Y = 0;
};
// Marker centres of the pictures: the stair's main picture (entries 0..12)
// and handrail picture (13..19), or the parapet picture (0..10).
struct SectionMarkers {
  std::array<MarkerPos, 20> Centre{};
  int32_t Count = 0;
  int32_t Highlighted = 9999;  // entry + 1; 9999 none
  int32_t LastHit = -1;
};
// Picture units and origins.
struct StairPictureGeometry {
  int32_t U = 0, X0 = 0, Y0 = 0;  // main picture
  int32_t V = 0, X1 = 0, Y1 = 0;  // handrail picture
};
struct ParapetPictureGeometry {
  int32_t U = 0, X0 = 0, Y0 = 0;
};
StairPictureGeometry StairGeometry(int32_t w, int32_t h, int32_t w2, int32_t h2);
ParapetPictureGeometry ParapetGeometry(int32_t w, int32_t h);
// Fills the centres (the count, highlight and last hit kept).
void PlaceStairMarkers(SectionMarkers& m, const StairPictureGeometry& g);
void PlaceParapetMarkers(SectionMarkers& m, const ParapetPictureGeometry& g);
// The first entry in [from, to] whose centre lies less than 10 pixels from
// the point (distance rounded); -1 for none.
int32_t HitMarker(const SectionMarkers& m, int32_t from, int32_t to, int32_t x, int32_t y);
// The pointer over entry `hit` (-1 none): a new hit is highlighted; true
// when the pictures must be drawn again. Leaving every marker keeps the
// last highlight.
bool HoverMarker(SectionMarkers& m, int32_t hit);

// --- generation ---------------------------------------------------------------------------

// Writes one cell of row `row` (0..) of a group as if typed and entered:
// column 1 kind number, 2 rebar kind name, 3 formula, 4 multiplier or bar
// count, 8 memo. A rebar formula also sets the row's joint count from the
// bar's length.
void PutOptCell(TOptCalData& d, const std::string& text, int32_t group, int32_t column, int32_t row);

struct BarSplit {
  int32_t Kind1 = 0, Count1 = 0;
  int32_t Kind2 = 0, Count2 = 0;
};
// The bars of a line: counted as entered, or by pitch over lengthM.
BarSplit SplitBarCounts(const SectionBarRow& line, float lengthM, bool alwaysCounted = false);

void MakeStairFormulas(TOptCalData& d);
void MakeParapetFormulas(TOptCalData& d);

// The message of a generated row that does not fit its cells.
std::string GeneratedRowTooLongMessage(const std::string& label);

}  // namespace vorb
