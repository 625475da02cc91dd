// The printed formula sheets of one part: landscape pages of 31 lines in a
// frame with the part's title and the project name; each option is a
// header line followed by its used formula rows, two rows to a line.
#pragma once

#include "common/draw/PageCanvas.h"
#include "specs/OptCalSub.h"

namespace vorb {

// Draws every line of the sheet, starting a new page after each 31 lines.
void DrawOptSheets(PageCanvas& canvas, const OptSheet& sheet);

// The print command of the sheets: one landscape document.
PrintJob OptSheetJob(const OptSheet& sheet);

}  // namespace vorb
