// Automatic filling of the member list editor: when a rebar cell is
// committed, empty cells are filled from a neighbour or the input defaults
// and the entry is copied into sibling cells that are still empty; when a
// size cell of a girder or wall is committed, the sibling sizes still 0
// take its value.
//
// Every copy goes through the entry of the target cell (RebarEntry.h), so
// the record and the cell texts stay in step; after a call the editor
// shows the rebar grid again from the edit copy.
#pragma once

#include <cstdint>
#include <string>

#include "common/Formula.h"
#include "lists/LstFiles.h"
#include "lists/RebarEntry.h"
#include "shell/RangeMax.h"

namespace vorb {

// Where the editor's cursor goes after a fill (0 = unchanged), whether the
// focus passes to the register button "登録 /次へ", and the slab side whose
// bend marks were recomputed (0 none).
struct IronFillResult {
  int32_t Column = 0;
  int32_t Row = 0;
  bool FocusRegister = false;
  int32_t BendSide = 0;
};

// Class of the web bars (腹筋) of a girder by its stirrup height at the
// centre: 1 none, 2 and 3 the first and second depth ranges, 4 deeper.
int32_t WebBarClass(float stpHeight, const RangeMaxRec& d);
// Diameter and count texts of the web bars of the class ("D" and "本0"
// for class 1).
struct WebBarTexts {
  std::string Diameter;
  std::string Count;
};
WebBarTexts WebBarDefaults(float stpHeight, const RangeMaxRec& d, RebarNames names);

// Kind of the opening reinforcement of a wall from the bars of two slots:
// the largest kind plus one below 20, else the largest itself (1 for none).
int32_t WallOpeningBarKind(const RebarSlot& a, const RebarSlot& b);

// Fills the empty cell (column, row) of slot from its neighbour or the
// defaults, by the rules of the member kind.
IronFillResult FillIronDefaults(TFormula& f, LstEditCopies& e, int32_t kind, int32_t column, int32_t row, int32_t slot,
                                IronCellKind cell, const RangeMaxRec& d);

// Copies the entry just committed in cell (column, row) of slot into its
// sibling cells.
IronFillResult PropagateIronEntry(TFormula& f, LstEditCopies& e, int32_t kind, int32_t column, int32_t row,
                                  int32_t slot, IronCellKind cell, const RangeMaxRec& d);

// What the commit of a rebar cell did.
struct IronEnterResult {
  std::string CellText;      // the committed cell
  IronFillResult Fill;       // cursor changes of the fills (0 = none)
  bool SkipEmpty = false;    // a diameter left empty: skip the slot's cells
};

// Enter on rebar cell (column, row) with the typed text: parses and stores
// it, then fills and copies as the cell kind asks. A text holding the
// digit 0 leaves an empty cell empty.
IronEnterResult EnterIronText(TFormula& f, LstEditCopies& e, int32_t kind, int32_t column, int32_t row,
                              const std::string& text, const RangeMaxRec& d);

// A girder or wall size cell (column, row) committed with value: the
// sibling size cells that are still 0 take it. Returns the cursor cell
// the editor continues from (0 = unchanged).
struct SizeFillResult {
  int32_t Column = 0;
  int32_t Row = 0;
};
SizeFillResult FillSizeDefaults(LstEditCopies& e, int32_t kind, int32_t column, int32_t row, float value);

// The girder size of cell (column 1..3 = A, B, C; row 1 width, 2 depth,
// 5 stirrup width, 6 stirrup height), else null.
float* GirderSizeCell(GirderLstRec& g, int32_t column, int32_t row);

}  // namespace vorb
