// The printed lists of the data check: the grid's rows in blocks of 30
// lines across a landscape page, seven blocks a page, under a frame of
// cell lines with the title and the project name.
#pragma once

#include <string>
#include <vector>

#include "common/draw/PageCanvas.h"

namespace vorb {

// rows: the cells of each row (cellsPerRow of them: 3 for the missing
// names, 4 for the pitches), at most 501 rows.
PrintJob DataCheckPrintJob(const std::vector<std::vector<std::string>>& rows, int cellsPerRow,
                           const std::string& title, const std::string& projectName);

// The drawing of those pages on a canvas.
void DrawDataCheckPages(PageCanvas& canvas, const std::vector<std::vector<std::string>>& rows, int cellsPerRow,
                        const std::string& title, const std::string& projectName);

}  // namespace vorb
