// The member list editor's own state and record work: grid dimensions and
// captions per member kind, the grid texts of the edit copy, new-record
// defaults, calculation switches, size and thickness stores, the name
// entry, floor steps, the rebuild of the base columns from the columns and
// the Enter/arrow walk through the size and rebar grids.
//
// The window (forms/LstMenu1) owns one TListMenuData and calls these.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lists/LstFiles.h"
#include "lists/LstRecords.h"
#include "lists/RebarEntry.h"
#include "shell/RangeMax.h"

namespace vorb {

namespace fs = std::filesystem;

// Rows and columns of the editor grids for one kind (caption row and
// column included).
struct LstGridDims {
  int32_t SizeRows, SizeCols, SizeERows, SizeECols, IronRows, IronCols, ExtraRows, ExtraCols;
};
// InitLstGridTables: the dimensions of kind 1..7 (kind 0 gives zeros).
LstGridDims LstGridTable(int32_t kind);

// Grid codes of the editor.
enum LstGridCode : int32_t { kGridSize = 0, kGridIron = 1, kGridSizeE = 5, kGridExtra = 6 };

// Texts of a grid, [row][column], caption row and column included.
using LstGridTexts = std::vector<std::vector<std::string>>;

// Caption of the tab of a kind (" 基礎 " …), also shown in the section box.
std::string LstTabCaption(int32_t kind);
// Object name of the tab sheet of a kind ("Footing" …).
std::string LstTabName(int32_t kind);

// The grid with its captions only.
LstGridTexts LstGridCaptions(int32_t kind, int32_t grid);
// The grid with captions and the fields of the kind's edit copy.
LstGridTexts LstGridFill(LstEditCopies& e, int32_t kind, int32_t grid, RebarNames names);

// Whether size cell (col, row) is a text field (girder haunch, wall taper).
bool IsSizeTextCell(int32_t kind, int32_t col, int32_t row);

// Whether the slab or pressure slab in the edit copy is a void slab.
bool EditIsVoid(const LstEditCopies& e, int32_t kind);

// The editor's state.
struct TListMenuData {
  LstEditorState St;
  fs::path WorkFolder;
  fs::path ShareFolder;
  int32_t LstEditCol = 1;
  int32_t LstEditRow = 1;
  int32_t LstMoveCode = 1;  // 1 next, 2 up, 3 down, 4 left, 5 right
  uint8_t PaintRequest = 0;
  uint8_t GridResetting = 0;
  uint8_t NameDropped = 0;
  uint8_t BColumnNotice = 0;
  std::array<uint8_t, 3> AddMemoShown{};
  // The first 7,908 bytes of "ShiyoTypeNew.vrb" (zero when missing).
  std::vector<uint8_t> ConcreteKindNames = std::vector<uint8_t>(7908, 0);
  // Something was entered on the new-record position before a name.
  bool NewRecordTouched = false;
};

// Reads "ShiyoTypeNew.vrb" of the work folder into ConcreteKindNames.
void ReadConcreteKindNames(TListMenuData& d);
// Items of the concrete box: "0(*).仕様書", then "k.name" up to the first
// empty name (at most 100).
std::vector<std::string> ConcreteKindItems(const TListMenuData& d);
// Items of the formwork box: the formwork names from the first, numbered
// from 1 ("1.普通型枠"), up to the first empty name; item i is kind i.
std::vector<std::string> KatawakuKindItems(const RangeMaxRec& rm);

// --- record work ----------------------------------------------------------

// Switches and thicknesses of a new record (and the slabs' mesh and bends).
void SetNewRecordDefaults(LstEditCopies& e, int32_t kind, const RangeMaxRec& rm);
// The three calculation switches of the edit copy as the boxes show them.
std::array<bool, 3> CalcFlags(const LstEditCopies& e, int32_t kind);
// Stores switch s (1 コ, 2 型, 3 土); returns the state the box must show.
bool SetCalcFlag(LstEditCopies& e, int32_t kind, int32_t s, bool checked);
// Item indexes of the formwork and concrete boxes.
int32_t* KatawakuKindOf(LstEditCopies& e, int32_t kind);
int32_t* ConcreteKindOf(LstEditCopies& e, int32_t kind);
// Blinding and sub-base thicknesses of the kinds that have them, else null.
float* LeanConcThickOf(LstEditCopies& e, int32_t kind);
float* GravelThickOf(LstEditCopies& e, int32_t kind);
// The message when 土 is ticked and a thickness is 0; empty otherwise.
std::string ZeroThicknessMessage(LstEditCopies& e, int32_t kind);

// Size grid value after the range check −99.99..99.99; false (message
// shown) when refused.
bool StoreSizeValue(LstEditCopies& e, int32_t kind, float value, int32_t row, int32_t col);
// Text fields of the size grid (girder haunch, wall taper height).
void StoreSizeText(LstEditCopies& e, int32_t kind, const std::string& text, int32_t row, int32_t col);
// Footing cut size 0..99999.99; thickness −99.99..99.99.
bool StoreFootingCut(LstEditCopies& e, int32_t kind, float value, int32_t row, int32_t col);
bool StoreExtraValue(LstEditCopies& e, int32_t kind, float value, int32_t row);

// Result of a name typed into the name box and Enter.
enum class LstNameEntry { Cleared, Reset, Taken };
// Takes the typed name for the record at LstIndex and stores the record.
// A new record gets the defaults; an existing one keeps its data (renamed).
LstNameEntry AcceptLstName(LstEditorState& st, const std::string& typed, int32_t curFloor,
                           const RangeMaxRec& rm);

// Rebuilds the base-column lists from the columns, both read from the files
// first (AlignBColumnLists); leaves LstKind at base column.
void MakeBColumnLst(LstEditorState& st, const fs::path& workFolder, int32_t floorCount, int32_t basementFloors);
// "柱と同じ": the base-column edit copy from the column of that name on
// curFloor (the base-column files are written first).
void CopyColumnToBColumn(LstEditorState& st, const std::string& name, int32_t curFloor, const fs::path& workFolder,
                         const LstFloors& floors);

// --- floors --------------------------------------------------------------

int32_t LstFloorDown(int32_t kind, int32_t curFloor, int32_t floorCount, int32_t basementFloors);
int32_t LstFloorUp(int32_t kind, int32_t curFloor, int32_t floorCount, int32_t basementFloors);
// A floor chosen in the floor box: the entry taken and the message to show.
struct LstFloorChoice {
  int32_t Floor;
  std::string Message;
};
LstFloorChoice ChooseLstFloor(int32_t kind, int32_t floor, int32_t basementFloors);

// --- grid cursor -----------------------------------------------------------

enum class LstFocus { Size, SizeE, Iron, Extra, Register };
struct LstCursor {
  LstFocus Focus = LstFocus::Register;
  int32_t Col = 1;
  int32_t Row = 1;
  bool operator==(const LstCursor&) const = default;
};

bool IsIronInputCell(int32_t kind, bool isVoid, int32_t col, int32_t row);
// EnterIronCell / MoveIronCell: the input cell the cursor lands on.
LstCursor EnterIronCell(int32_t kind, bool isVoid, int32_t col, int32_t row, int32_t dir);
LstCursor MoveIronCell(int32_t kind, bool isVoid, int32_t col, int32_t row, int32_t dir);
LstCursor NextGirderIronCell(int32_t col, int32_t row);
LstCursor NextSlabIronCell(bool isVoid, int32_t col, int32_t row);
// After a diameter entry left the slot without a kind.
LstCursor SkipEmptySlotCells(int32_t kind, bool isVoid, int32_t col, int32_t row, int32_t slot);
// Size grid; the shape rules may zero fields of the edit copy. bcolCount is
// the number of base columns of the floor.
LstCursor EnterSizeCell(int32_t kind, int32_t col, int32_t row, int32_t dir);
LstCursor MoveSizeCell(LstEditCopies& e, int32_t kind, int32_t col, int32_t row, int32_t dir, int32_t bcolCount);
// Cut-size grid (footings) and thickness grid.
LstCursor StepSizeECell(int32_t kind, int32_t col, int32_t row, int32_t dir);
LstCursor StepExtraCell(int32_t kind, int32_t col, int32_t row, int32_t dir);
// Start of the number part of a rebar cell text (first digit or "."), or
// the text length when there is none.
int32_t EntryNumberStart(const std::string& text);

}  // namespace vorb

namespace vorb {
// Sets the name of the kind's edit copy (base columns included).
void SetEditName(LstEditCopies& e, int32_t kind, const std::string& name);
}  // namespace vorb
