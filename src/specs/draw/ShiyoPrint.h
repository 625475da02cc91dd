// The printed specification sheet: the standard grid of one part and
// specification type on one landscape page, framed and ruled, with its
// title.
#pragma once

#include <string>
#include <vector>

#include "common/draw/PageCanvas.h"

namespace vorb {

using ShiyoSheetCells = std::vector<std::vector<std::string>>;  // [row 0..34][column 0..11]

// The title: "{仕様} ", the part name, two blanks, the type name.
std::string ShiyoSheetTitle(const std::string& partName, const std::string& typeName);

// Draws the sheet on the canvas's page: with W = page width - 10 and
// H = page height - 100, the frame, the 11 column and 33 row rules, the
// title in 12 points and every cell in 10 points ("ＭＳ Ｐ明朝", fixed pitch).
void DrawShiyoSheet(PageCanvas& canvas, const ShiyoSheetCells& cells, const std::string& partName,
                    const std::string& typeName);

// The print command of the sheet: one landscape document.
PrintJob ShiyoSheetJob(const ShiyoSheetCells& cells, const std::string& partName, const std::string& typeName);

}  // namespace vorb
