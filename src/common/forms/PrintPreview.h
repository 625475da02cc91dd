// Running a print command: the whole document is shown in the print
// preview, from which the estimator prints it through the print dialog
// (which also offers printing to a PDF file). Tests put their own runner
// in place to take the job without a dialog.
#pragma once

#include <functional>

#include "common/draw/PageCanvas.h"

class QWidget;

namespace vorb {

using PrintRunner = std::function<void(const PrintJob& job, QWidget* parent)>;

// Runs one print command.
void RunPrintJob(const PrintJob& job, QWidget* parent);

// Replaces the runner (nullptr restores the preview); returns the previous one.
PrintRunner SetPrintRunner(PrintRunner runner);

}  // namespace vorb
