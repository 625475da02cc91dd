// Drawing of the print menu's sheets in the page frame: each routine puts
// one non-empty sheet record on the current page of the canvas.
#pragma once

#include "reports/PrintSheets.h"
#include "reports/draw/PrintFrame.h"

namespace vorb {

// The portrait formula detail sheet: 18 × 64 grid, 60 line rows.
void DrawLevel1Sheet(PageCanvas& canvas, const PrtOptions& options, const Level1Sheet& sheet, int pageNumber);
// The landscape quantity sheet of level 2 (42 × 48 grid) or level 3
// (40 × 42 grid).
void DrawQuantitySheet(PageCanvas& canvas, const PrtOptions& options, const QuantitySheet& sheet, int pageNumber);

}  // namespace vorb

namespace vorb {

// The landscape level-4 grand total sheet (42 columns; 38 rows in part
// order, 31 in floor order).
void DrawGrandTotalSheet(PageCanvas& canvas, const PrtOptions& options, const GrandTotalSheet& sheet, int pageNumber);

}  // namespace vorb

namespace vorb {

// One half (0 or 1) of the level-4 rebar and weld sheet by kind.
void DrawRebarKindSheet(PageCanvas& canvas, const PrtOptions& options, const RebarKindSheet& sheet, int half,
                        int pageNumber);

}  // namespace vorb

namespace vorb {

// The landscape その他 breakdown sheet of level 2 (42 × 48 grid) or
// level 3 (40 × 41 grid).
void DrawOtherSheet(PageCanvas& canvas, const PrtOptions& options, const OtherSheet& sheet, int pageNumber);

}  // namespace vorb

namespace vorb {

// The landscape earthwork sheet of level 2 (36 × 24 grid) or level 3
// (34 × 21 grid).
void DrawEarthworkSheet(PageCanvas& canvas, const PrtOptions& options, const EarthworkSheet& sheet, int pageNumber);

}  // namespace vorb

namespace vorb {

// The landscape level-4 earthwork sheet (40 × 42 grid).
void DrawTotalsEarthworkSheet(PageCanvas& canvas, const PrtOptions& options, const TotalsEarthworkSheet& sheet,
                              int pageNumber);

}  // namespace vorb
