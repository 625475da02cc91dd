// The printed sheets of the fittings forms, landscape, every page a page
// of the one document a print command makes:
// - the register (建具開口): 60 fittings a page in two halves of 30 rows;
// - the bulk input (建具一括入力): 30 rows of a floor a page.
// Texts in 8-point ＭＳ ゴシック (drawn with IPAGothic), lines 3 units wide,
// all in the page's own units.
#pragma once

#include <string>

#include "common/draw/PageCanvas.h"
#include "fittings/EasyTategu.h"
#include "fittings/Vorb_Tategu.h"

namespace vorb {

// The register's stored rows (those from row 1 on that have a shape);
// returns the number of pages (0 when there is nothing to print).
int DrawRegisterPages(PageCanvas& canvas, const Tfm_TateguData& d, const std::string& projectName);
// The committed rows of the bulk input's floor (at most 10,000); returns
// the number of pages.
int DrawBulkPages(PageCanvas& canvas, const TEasyTateguData& d, const std::string& projectName);

// The rows the register sheets print.
int RegisterPrintedRows(const Tfm_TateguData& d);

}  // namespace vorb
