// The printed pages of the framing plan: the scale-setting page with the
// test line A-B, the scale-check page with a 10.00 m line at 1/100, and the
// plan of the current floor at its scale with the title block, the grid,
// its dimensions and axis names, the members and the region labels. Each
// print command is one PrintJob, so one document.
#pragma once

#include <string>

#include "common/draw/PageCanvas.h"
#include "framing/FszEditor.h"
#include "framing/FszPrint.h"

namespace vorb {

// The scale-setting page; the test line's length in dots goes to
// s.CalibLength.
void DrawFszScaleSetPage(PageCanvas& c, FszPrintSettings& s);
// The scale-check page for dotsPerMm at 1/100.
void DrawFszScaleCheckPage(PageCanvas& c, double dotsPerMm);
// The plan of the current floor at the scale chosen for dotsPerMmAt100;
// the editor's view values are those of the page afterwards (the plan
// view fits itself again at its next paint). Returns the scale used.
FszPrintScale DrawFszPlanPage(PageCanvas& c, FszEditor& ed, const FszPrintSettings& s, double dotsPerMmAt100,
                              const std::string& projectName);

// The print commands. The scale check and the plan refuse, with the
// notice and without a document, a measured length that cannot be used
// (and the plan a slab name and number asked together). Before the first
// test page the test line the page itself would carry calibrates them.
PrintJob FszScaleSetJob(FszPrintSettings& s);
bool FszScaleCheckJob(const FszPrintSettings& s, PrintJob& job);
bool FszPlanJob(FszEditor& ed, const FszPrintSettings& s, const std::string& projectName, PrintJob& job);

}  // namespace vorb
