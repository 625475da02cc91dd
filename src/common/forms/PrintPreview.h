// Running a print command: the whole document is shown in the print
// preview, from which the estimator prints it through the print dialog
// (which also offers printing to a PDF file). Tests put their own runner
// in place to take the job without a dialog.
//
// A document whose pages are all of one orientation is shown in Qt's print
// preview; one that mixes landscape and portrait pages is shown in a
// preview of its own, since Qt's lays every page on the paper of the first.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <vector>

#include "common/draw/PageCanvas.h"

class QPrinter;
class QWidget;

namespace vorb {

using PrintRunner = std::function<void(const PrintJob& job, QWidget* parent)>;

// Runs one print command. A printer chosen beforehand (a printer setup
// dialog of the form) is the one the preview and its print dialog start
// from; without one they start from the default printer.
void RunPrintJob(const PrintJob& job, QWidget* parent, QPrinter* printer = nullptr);

// Replaces the runner (nullptr restores the preview); returns the previous one.
PrintRunner SetPrintRunner(PrintRunner runner);

// Prints the job on the printer chosen in the print dialog; a printer or
// PDF file that cannot be written is named in an error message. False then.
bool PrintChosen(QPrinter& printer, const PrintJob& job);

// The orientation of every page of the job, from a drawing on a recording
// canvas.
std::vector<PageOrientation> JobPageOrientations(const PrintJob& job);

// The preview of a document of mixed orientations: every page on A4 paper
// of its own orientation, one under the other; 印刷 prints the document
// through the print dialog and closes the preview.
class PagesPreview : public QDialog {
 public:
  explicit PagesPreview(const PrintJob& job, QWidget* parent = nullptr, QPrinter* printer = nullptr);
  // The pages as shown, each paper in its own orientation.
  const std::vector<QImage>& Pages() const { return pages_; }

 private:
  void Print();

  PrintJob job_;
  QPrinter* printer_;
  std::vector<QImage> pages_;
};

}  // namespace vorb
