// The take-off sheets of the finishing panels on the print layer: the
// pages the finishing engine lays out for the printable page, drawn as
// one print job.
#pragma once

#include <functional>
#include <vector>

#include "common/draw/PageCanvas.h"
#include "plan/FinishingEngine.h"

namespace vorb {

void DrawFiniSheetPage(PageCanvas& canvas, const FiniSheetPage& page);

// A landscape job whose pages are laid out for the canvas's printable
// page when it is drawn.
using FiniSheetLayout = std::function<std::vector<FiniSheetPage>(int width, int height)>;
PrintJob FiniSheetJob(const QString& title, FiniSheetLayout layout);

}  // namespace vorb
