// Drawing of the merged print tables' printout: the project list and the
// three kinds of merged sheets on landscape pages of the page frame, the
// frame shifted by the merged print form's left offset and always dated.
#pragma once

#include <array>
#include <string>

#include "reports/AllPrintDbPages.h"
#include "reports/draw/PrintFrame.h"

namespace vorb {

// options.Mode 0 draws thin 1 / thick 50, any other value thin 10 / thick 25.
void DrawProjectListSheet(PageCanvas& canvas, const PrtOptions& options, const ProjectListBlock& block, int pageNumber);
void DrawMergedGrandTotalSheet(PageCanvas& canvas, const PrtOptions& options, const MergedGrandTotalSheet& sheet,
                               int pageNumber);
void DrawMergedEarthworkSheet(PageCanvas& canvas, const PrtOptions& options, const MergedEarthworkSheet& sheet,
                              int pageNumber);
// code 1 or 11 draws the first sheet, any other the second; a code of 10
// or more draws thin 10 / thick 25, a smaller one thin 1 / thick 50.
void DrawMergedRebarSheet(PageCanvas& canvas, const PrtOptions& options, const MergedRebarSheet& sheet, int code,
                          int pageNumber);

// The whole printout: the project list on page 1, then each merged sheet
// that is not empty on the next page, numbered on. Returns the number of
// pages drawn.
int DrawAllPrintDbDocument(PageCanvas& canvas, const PrtOptions& options, const AllPrintNamePage& names,
                           const AllPrintDataPage& data, const std::array<std::string, 4>& misc);

}  // namespace vorb
