// GridLine1: the editing procedures of the grid-line editor that are not
// about widgets: loading and closing, the work state, deletion of
// intersections and segments, merging lines into streets, naming, the
// pointer tests on the model and the texts the editor shows. The window
// calls these and repaints.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framing/GridGeometry.h"

namespace vorb {

// Editor modes.
enum GridEditModes : int32_t {
  kModeNone = 0,
  kModeBaseLines = 1,
  kModeMovePoint = 2,
  kModePointOffLine = 3,
  kModePointsOnLine = 4,
  kModeAddLine = 5,
  kModeAddArc = 6,
  kModeDeletePointAndLines = 7,
  kModeDeleteSegments = 8,
  kModeStreet = 9,
  kModeDeletePoint = 10,
  kModeZoom = 11,
  kModeStreetName = 19,
};

inline constexpr const char* kMsgPointNotDeletable =
    "指定不可！基準点、単独線の終点、複数線の交点、関係線間の角度など";
inline constexpr const char* kMsgBasePointNotDeletable = "指定不可！基準点は削除できません";
inline constexpr const char* kMsgCannotJoin = "指定された通りは統合できません！";
inline constexpr const char* kMsgCannotSeparate = "指定された通りは分離できません！";
inline constexpr const char* kMsgNoStreetChosen = "通りが未指定です、マウスの左ボタンで指定します";
inline constexpr const char* kMsgAddedPointNotMovable = "追加された交点（基準グリッド外）は移動できません";
inline constexpr const char* kMsgArcPointNotMovable = "円に関係する交点は移動できません";
inline constexpr const char* kMsgFullCircle = "完全円の指定は別方法で行います";
inline constexpr const char* kMsgEnterRise = "R出面長の数値を入力して下さい";
inline constexpr const char* kMsgDuplicatePoints =
    "同じ位置に２つ以上の点が存在しているところがあります。再入力して下さい";
inline constexpr const char* kMsgEndBaseLines = "基本線入力はこれで終了してよろしいですか？";
inline constexpr const char* kMsgReinput = "この物件データを再入力（初期化）しますか？";

// --- lifecycle ------------------------------------------------------------

// Empties the model and resets the work state (on-line kind true length,
// arc side +1, arc phase first point).
void ClearGridData(GridLineData& d);
// Ends the current action: picks, marks, hover, preview and chain cleared,
// every point and segment State 0.
void ResetEditState(GridLineData& d);
// Showing the editor: clears and loads Grid.vrb of the work folder; true
// when a file was read. Throws FileError for a damaged file.
bool LoadGridLine(GridLineData& d, const std::filesystem::path& workFolder);
inline constexpr const char* kMsgPlansNoLongerMatch =
    "交点の削除などで交点の番号が変わったため、残した伏図データは通り芯と一致しなくなります。"
    "\r\rこのまま保存してよろしいですか？";

// Closing the editor: asks about the framing plans of floors 1 … floorCount
// when some exist, saves Grid.vrb, re-initialises the framing plans (unless
// declined), clears the model and leaves mode 1 for the next opening. When
// the plans are kept although points were renumbered, the user is told
// first and may cancel: false then, and nothing is saved.
bool CloseGridLine(GridLineData& d, const std::filesystem::path& workFolder, int floorCount);

// --- base lines ---------------------------------------------------------------

// The text a span cell shows after Enter: the value rounded to 4 decimals
// in fixed format with 3 decimals, padded on the left to 8 characters;
// nothing for a value that is not positive (the cell stays as typed).
std::optional<std::string> SpanCellText(double value);
// Every pair of points whose base positions agree within 0.001.
std::vector<std::pair<int32_t, int32_t>> FindDuplicatePoints(const GridModel& m);
// "#" + i + "と#" + j + "が重複".
std::string DuplicatePointText(int32_t i, int32_t j);
// Shows one notice per duplicate pair; true when there was any.
bool ReportDuplicatePoints(const GridModel& m);
// The end of the span input (empty cell at the end of row 1): reports
// duplicates, else asks to end the base-line input; OK sets BaseLinesDone.
// True when the input was ended.
bool FinishSpanInput(GridModel& m);
// Closing the window: true when it should stay open (duplicates reported
// and the user chose OK).
bool CloseKeepsOpen(const GridModel& m);
// Mode 1 on a project whose Grid.vrb exists and whose model has more than
// one line asks whether to start over; Yes clears the model (true).
bool AskReinput(GridLineData& d, const std::filesystem::path& workFolder);

// --- picking -------------------------------------------------------------------

// The first point within 10 pixels in x and y of the pointer (screen
// position plus pixel offsets) whose Status is not −1; kGridNone when none.
int32_t PointAtPixel(const GridModel& m, int32_t px, int32_t py);
// The last live segment (in line order) crossed by one of the two
// diagonals of half-size t about (x, y), model coordinates; arcs count their
// end points.
SegRef SegmentAt(const GridModel& m, float x, float y, float t);
// The pointer tolerance of the segment tests: 10 pixels in metres.
float SegmentTolerance(float viewScale);

// Hover feedback: the new point under the pointer gets State −2 (a marked
// −90 or −100 point keeps its state), the previous one returns to 0; the
// info text follows.
void HoverPoint(GridLineData& d, int32_t k);
// Modes 4 and 8: the segment under the pointer shows as hovered (99 stays
// 99 and is drawn as 98); in mode 4 its ends get −100 and −101.
void HoverSegment(GridLineData& d, SegRef ref);
// Mode 9: every segment of the line under the pointer shows as hovered.
// True when the hovered line changed (the hints change then).
bool HoverLine(GridLineData& d, SegRef ref);

// "#" + k + "(" + second line + ":" + first line + ")".
std::string PointInfoText(const GridModel& m, int32_t k);
// "(" + name + ":" + crossing 1 + "-" + crossing 2 + ")*" + length + "m".
std::string SegmentInfoText(const GridModel& m, SegRef ref);
// "(" + name + ")  [#" + (line + 1) + "," + (segment + 1) + "]".
std::string LineInfoText(const GridModel& m, SegRef ref);

// Mode 2: only base-grid points that end no arc may move.
bool CheckPointMovable(const GridModel& m, int32_t k);
// Mode 6: the second end must be another point.
bool CheckArcEnds(int32_t first, int32_t second);

// The on-line kind after a press of the kind button, and its caption.
int32_t NextAddOnLineKind(int32_t kind);
std::string AddOnLineKindCaption(int32_t kind);

// --- deletion --------------------------------------------------------------------

void DeleteMarkedSegments(GridModel& m);
void CompactLines(GridModel& m);
void MarkSegmentsAtPoint(GridModel& m, int32_t k);
void UnmarkSegmentsAtPoint(GridModel& m, int32_t k);
// Marks the point for deletion (−90) or refuses (State 0).
bool CheckPointDeletable(GridModel& m, int32_t k);
void DeleteMarkedPoints(GridModel& m);
// Left click in the point-and-line mode: marks the point and its segments,
// or unmarks them.
void TogglePointAndLines(GridModel& m, int32_t k);
// Left click in the point mode: checks and marks, or unmarks.
void TogglePointDelete(GridModel& m, int32_t k);
// Right clicks of the delete modes.
void ConfirmPointAndLinesDelete(GridLineData& d);
void ConfirmSegmentDelete(GridLineData& d);
void ConfirmPointDelete(GridLineData& d);
// Mode 8 left click: toggles the mark of the segment.
void ToggleSegmentMark(GridModel& m, SegRef ref);

// --- streets -----------------------------------------------------------------------

bool ToggleChainLine(GridLineData& d, int32_t line);
void MarkChainForMerge(GridLineData& d);
// Mode 9 right click: refuses an empty chain, else locks the hover, marks
// the chain and enters mode 19; the name of the line clicked first.
std::optional<std::string> BeginStreetName(GridLineData& d);
// Merges the chain into the line clicked first and names it.
void MergeChain(GridLineData& d, const std::string& name);
void DropEmptyLines(GridModel& m);
void SetLineName(GridModel& m, int32_t line, const std::string& name);

}  // namespace vorb
