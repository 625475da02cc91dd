#include "common/forms/PrintPreview.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vorb {

namespace {

void Preview(const PrintJob& job, QWidget* parent) {
  // The sheets are laid out in device units of a 600 dpi page.
  QPrinter printer(QPrinter::PrinterResolution);
  printer.setResolution(600);
  printer.setDocName(job.title);
  printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(job.title);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&job](QPrinter* p) { PrintOn(*p, job); });
  dialog.exec();
}

PrintRunner& Runner() {
  static PrintRunner runner;
  return runner;
}

}  // namespace

void RunPrintJob(const PrintJob& job, QWidget* parent) {
  if (Runner())
    Runner()(job, parent);
  else
    Preview(job, parent);
}

PrintRunner SetPrintRunner(PrintRunner runner) {
  PrintRunner previous = std::move(Runner());
  Runner() = std::move(runner);
  return previous;
}

}  // namespace vorb
