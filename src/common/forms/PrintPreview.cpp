#include "common/forms/PrintPreview.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/UserIO.h"

namespace vorb {

namespace {

// The sheets are laid out in device units of a 600 dpi page.
constexpr int kPrintResolution = 600;
// The preview shows the pages at this resolution.
constexpr int kPreviewResolution = 96;

void SetUpPrinter(QPrinter& printer, const PrintJob& job) {
  printer.setResolution(kPrintResolution);
  printer.setDocName(job.title);
  printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QPageLayout PrinterLayout(const PrintJob& job);

// Preview windows open large enough to read a page: a page of pageWidth
// pixels with the window's frame beside it, 900 high, within nine tenths
// of the screen.
constexpr int kPreviewFrame = 80;
QSize PreviewWindowSize(int pageWidth) {
  QSize size(pageWidth + kPreviewFrame, 900);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  return size;
}

void Preview(const PrintJob& job, QWidget* parent, QPrinter* chosen) {
  const std::vector<PageOrientation> pages = JobPageOrientations(job);
  if (std::adjacent_find(pages.begin(), pages.end(), std::not_equal_to<>()) != pages.end()) {
    PagesPreview preview(job, parent, chosen);
    preview.exec();
    return;
  }
  QPrinter own(QPrinter::PrinterResolution);
  QPrinter& printer = chosen ? *chosen : own;
  SetUpPrinter(printer, job);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(job.title);
  const QPageLayout layout = PrinterLayout(job);
  dialog.resize(PreviewWindowSize(
      qRound(layout.fullRectPixels(kPrintResolution).width() * double(kPreviewResolution) / kPrintResolution)));
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&job](QPrinter* p) {
                     // The preview records its pages as pictures; anything
                     // else is the print the estimator asked for.
                     const bool preview = p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Picture;
                     if (preview) PrintOn(*p, job);
                     else PrintChosen(*p, job);
                   });
  dialog.exec();
}

PrintRunner& Runner() {
  static PrintRunner runner;
  return runner;
}

// An image that paints fonts at the print resolution.
QImage PrintResolutionImage(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  const int perMetre = qRound(kPrintResolution / 0.0254);
  image.setDotsPerMeterX(perMetre);
  image.setDotsPerMeterY(perMetre);
  return image;
}

// The pages of the job drawn on images of A4 paper, each in its own
// orientation, the printable area inside the printer's margins.
std::vector<QImage> DrawPages(const PrintJob& job, const QPageLayout& layout) {
  const double scale = double(kPreviewResolution) / kPrintResolution;
  std::vector<QImage> pages;
  QPainter painter;
  // The painter ends on a page before the next image joins (and the
  // images may move).
  auto start = [&](PageOrientation o) {
    if (painter.isActive()) painter.end();
    QPageLayout l = layout;
    l.setOrientation(o == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRect paper = l.fullRectPixels(kPrintResolution), area = l.paintRectPixels(kPrintResolution);
    pages.push_back(PrintResolutionImage((QSizeF(paper.size()) * scale).toSize()));
    pages.back().fill(Qt::white);
    painter.begin(&pages.back());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(area.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), area.size()));
    return area.size();
  };
  QImage fonts = PrintResolutionImage(QSize(1, 1));
  const QSize first = start(job.landscape ? PageOrientation::Landscape : PageOrientation::Portrait);
  {
    PainterCanvas canvas(painter, fonts, first, start);
    painter.setRenderHint(QPainter::Antialiasing);
    if (job.draw) job.draw(canvas);
  }
  painter.end();
  return pages;
}

QPageLayout PrinterLayout(const PrintJob& job) {
  QPrinter printer(QPrinter::PrinterResolution);
  SetUpPrinter(printer, job);
  QPageLayout layout = printer.pageLayout();
  layout.setPageSize(QPageSize(QPageSize::A4));
  return layout;
}

}  // namespace

void RunPrintJob(const PrintJob& job, QWidget* parent, QPrinter* printer) {
  if (Runner())
    Runner()(job, parent);
  else
    Preview(job, parent, printer);
}

PrintRunner SetPrintRunner(PrintRunner runner) {
  PrintRunner previous = std::move(Runner());
  Runner() = std::move(runner);
  return previous;
}

std::vector<PageOrientation> JobPageOrientations(const PrintJob& job) {
  const QSize a4 = QPageSize(QPageSize::A4).sizePixels(kPrintResolution);
  RecordingCanvas rec(job.landscape ? a4.height() : a4.width(), job.landscape ? a4.width() : a4.height(),
                      kPrintResolution);
  if (job.draw) job.draw(rec);
  std::vector<PageOrientation> out;
  for (int p = 1; p <= rec.Pages(); ++p) out.push_back(rec.Orientation(p));
  return out;
}

PagesPreview::PagesPreview(const PrintJob& job, QWidget* parent, QPrinter* printer)
    : QDialog(parent), job_(job), printer_(printer) {
  setObjectName("PagesPreview");
  setWindowTitle(job.title);
  pages_ = DrawPages(job_, PrinterLayout(job_));

  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* print = new QPushButton(QStringLiteral("印刷"), this);
  print->setObjectName("Print");
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName("Close");
  bar->addWidget(print);
  bar->addWidget(close);
  bar->addStretch();
  bar->addWidget(new QLabel(QStringLiteral("%1 ページ").arg(pages_.size()), this));
  top->addLayout(bar);

  // Wide enough for a landscape page, as high as the screen allows; on a
  // narrower screen the pages are shown smaller, each page whole in width.
  int widest = 0;
  for (const QImage& page : pages_) widest = std::max(widest, page.width());
  const QSize size = PreviewWindowSize(widest);
  const double scale = widest > 0 ? std::min(1.0, double(size.width() - kPreviewFrame) / widest) : 1.0;

  auto* area = new QScrollArea(this);
  area->setBackgroundRole(QPalette::Dark);
  auto* sheet = new QWidget(area);
  auto* column = new QVBoxLayout(sheet);
  column->setSpacing(12);
  for (const QImage& page : pages_) {
    auto* label = new QLabel(sheet);
    const QImage shown = scale < 1.0 ? page.scaledToWidth(qRound(page.width() * scale), Qt::SmoothTransformation)
                                     : page;
    label->setPixmap(QPixmap::fromImage(shown));
    column->addWidget(label, 0, Qt::AlignHCenter);
  }
  area->setWidget(sheet);
  area->setAlignment(Qt::AlignHCenter);
  top->addWidget(area);

  connect(print, &QPushButton::clicked, this, [this] { Print(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  print->setFocus();
  resize(size);
}

void PagesPreview::Print() {
  QPrinter own(QPrinter::PrinterResolution);
  QPrinter& printer = printer_ ? *printer_ : own;
  SetUpPrinter(printer, job_);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (PrintChosen(printer, job_)) accept();
}

bool PrintChosen(QPrinter& printer, const PrintJob& job) {
  if (PrintOn(printer, job)) return true;
  const QString target = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
  ShowError("印刷できませんでした。\r\r" + target.toStdString());
  return false;
}

}  // namespace vorb
