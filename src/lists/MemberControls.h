// What the member-specific controls of the list editor write into the edit
// copy: hoop shapes, tie ranges, stirrup shape, wall arrangement, shapes,
// bend and mesh marks, formwork and concrete kinds, the continuous footing
// of a girder, base-column tops, wall tapers and girder haunches, slab
// openings and end-zone texts. The form calls these from its handlers and
// shows the edit copy again.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "lists/LstFiles.h"

namespace vorb {

// --- radio groups, buttons, check boxes ---------------------------------

// rgCHoop / rgGHoop (column, base column): the hundreds / the units of
// HoopCode become item + 1.
void SetCHoop(LstEditCopies& e, int32_t kind, int32_t item);
void SetGHoop(LstEditCopies& e, int32_t kind, int32_t item);
// rgHabaRange: the width-tie range code (slot 5's Times) := item + 100.
void SetHabaRange(LstEditCopies& e, int32_t kind, int32_t item);
// rgBCHaba: BCHaba := 0 for "はい" (item 0), 1 for "いいえ".
void SetBCHaba(LstEditCopies& e, int32_t kind, int32_t item);
// rgStr (girder): StrShape := item.
void SetStrShape(LstEditCopies& e, int32_t item);
// rgWall (wall): WallType := item + 1.
void SetWallType(LstEditCopies& e, int32_t item);
// BitBtn5 … BitBtn9 (footing): ShapeType := shape 1..5.
void SetFootingShape(FootingLstRec& rec, int32_t shape);
// BitBtn1 … BitBtn4 (column), SpeedButton1 … 4 (base column): ShapeType := 1..4.
void SetColumnShape(LstEditCopies& e, int32_t kind, int32_t shape);

// The bend marks of a pressure slab or slab, in the order of the boxes.
enum BendMark : int32_t { kBendS1 = 0, kBendL1 = 1, kBendS2 = 2, kBendL2 = 3 };
void SetBendMark(LstEditCopies& e, int32_t kind, int32_t mark, bool checked);
bool BendMarkOf(const LstEditCopies& e, int32_t kind, int32_t mark);
// chkMochiS / chkMochiR.
void SetMochi(LstEditCopies& e, int32_t kind, bool checked);
// cbNbase (girder): the continuous-footing name (6 bytes kept). The form
// prepares and repaints the three pictures afterwards.
void SetNunoName(LstEditCopies& e, const std::string& name);
// cbKatawaku / cbConcrete: KatawakuKind / ConcreteKind := item index.
void SetKatawakuKind(LstEditCopies& e, int32_t kind, int32_t item);
void SetConcreteKind(LstEditCopies& e, int32_t kind, int32_t item);

// --- questions on entering the grids ------------------------------------

// The size grid of a wall: true when "ダブル配筋ですか？" is to be asked
// (ThickTop 0 and a name that is neither empty nor "W"); then
// SetWallDouble with the answer (WallType 2 or 1; rgWall item WallType - 1).
inline constexpr const char* kWallDoubleQuestion = "ダブル配筋ですか？";
bool WallAsksDouble(const LstEditCopies& e);
void SetWallDouble(LstEditCopies& e, bool isDouble);
// The rebar grid of a slab kind: false when no question is asked (a void
// member with no first bar kind in slots 1..12, whose Mochi becomes 0);
// true when "モチアミ配筋ですか？" is to be asked, then SetMochi with the answer.
inline constexpr const char* kMochiQuestion = "モチアミ配筋ですか？";
bool SlabAsksMochi(LstEditCopies& e, int32_t kind);

// --- size grid texts ------------------------------------------------------

inline constexpr const char* kSizeTextBadMessage = "表記が正しくありません";
// Enter on a wall's taper height (letter 'H') or a girder's haunch length
// ('L'): digits, "()*+-./" and the letter in either case. A wrong
// character is reported (the box is emptied) and false returned.
bool CheckSizeFormulaText(const std::string& text, char letter);
// The checked text into TaperHeight (wall) or HaunchA / HaunchC (girder
// column 1 / 3; column 2 is not stored), at most 10 bytes.
void StoreSizeFormulaText(LstEditCopies& e, int32_t kind, int32_t column, const std::string& text);

// --- base columns ---------------------------------------------------------

inline constexpr const char* kNegativeRiseMessage = "マイナス値は入力できません！";
// RadioGroup1: item 0 BaseTop := 9999; item 1 BaseTop := the value of
// Edit2. An empty text counts as "0" (text is set to "0"); a text that is
// no number is reported and nothing changes (false).
bool SetBaseTop(BColumnLstRec& rec, int32_t item, std::string& text);
// rgMainBarH: item 0 MainBarRise := 9999; item 1 the value of edMainBarH,
// which must not be negative: a negative value is reported, the text
// becomes "0" and MainBarRise keeps its value (false).
bool SetMainBarRise(BColumnLstRec& rec, int32_t item, std::string& text);
// Panel49 / Panel51: the question, and on OK every base column of the
// floor takes the value.
std::string BaseTopQuestion(const BColumnLstRec& rec, const std::string& edit2Text);
std::string MainBarRiseQuestion(const BColumnLstRec& rec, const std::string& editText);
void ApplyBaseTopToFloor(LstLists& lists, int32_t floor, float baseTop);
void ApplyMainBarRiseToFloor(LstLists& lists, int32_t floor, float rise);
// "柱と同じ" question for the base column named name.
std::string SameAsColumnQuestion(const std::string& name);

// --- openings of slabs and pressure slabs ---------------------------------

inline constexpr const char* kOpenPosMessage = "位置はA,B,C,Dのどれかを入力してください。";
inline constexpr const char* kOpenDedMessage = "控除は1か０を入力してください。";

// Enter in an opening cell: column 3 must be A, B, C or D and column 4 1 or
// 0, else the message is shown (the text stays); false then.
bool CheckOpeningCell(int32_t column, const std::string& text);
// The cell after (column, row) on Enter: after column 6 column 1 of the
// next row, not beyond row 5.
struct OpeningCell {
  int32_t Column = 1;
  int32_t Row = 1;
};
OpeningCell NextOpeningCell(int32_t column, int32_t row);

// The texts of one row of the opening grid (columns 1..6).
struct OpeningRowTexts {
  std::string SizeX, SizeY, Pos, DedCon, DedKata, DedRebar;
};
// Leaving the opening grid: the five rows into the openings of the void
// record, in their order. A row whose Ｘｻｲｽﾞ is empty holds no opening: the
// openings of the rows below it move up, and the places left at the end
// are emptied, so that the record holds what the grid shows again. A size
// that is no number is reported and nothing is changed (false).
bool ReadOpeningRows(VoidLstRec& v, std::span<const OpeningRowTexts, VoidLstRec::kOpenings> rows);

// --- end zones --------------------------------------------------------------

// The end-zone boxes in the order XU, YU, XD, YD: the text (10 bytes kept)
// into its field.
void SetEndZoneText(VoidLstRec& v, int32_t which, const std::string& text);

// --- help texts ------------------------------------------------------------

extern const char* const kOpeningHelpMessage;
extern const char* const kVoidSlabHelpMessage;
extern const char* const kBCHabaHelpMessage;

}  // namespace vorb
