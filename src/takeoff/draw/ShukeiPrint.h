// The breakdown print (内訳印刷) of the totals window: the displayed sheet
// as shown, its title row repeated on every page, in one document.
#pragma once

#include <QString>

#include "common/draw/PageCanvas.h"
#include "takeoff/totals/ShukeiGrid.h"

namespace vorb {

PrintJob ShukeiSheetJob(const ShukeiGrid& sheet, const QString& title);

}  // namespace vorb
