/*
 * Implements the two canvases and the document entry points. RecordingCanvas turns each drawing
 * call into an Item stamped with the current page, font and pen. PainterCanvas forwards each call
 * to a QPainter, maps sheet fonts to IPA families, and changes pages through the paged device or a
 * caller's page starter. PrintOn and WritePdf open a painter on their device and hand a
 * PainterCanvas to the job, and ReplayPages scales a recording onto any canvas.
 */
#include "common/draw/PageCanvas.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPolygon>
#include <QPrinter>
#include <cmath>
#include <utility>

#include "common/Cp932.h"

namespace vorb {

namespace {

// The name with every blank dropped and full-width Latin letters made
// half-width, so "ＭＳ Ｐゴシック", "ＭＳゴシック" and "MS P明朝" compare alike.
QString Folded(const QString& name) {
  QString out;
  for (QChar c : name) {
    if (c == QChar(' ') || c == QChar(0x3000)) continue;
    // Full-width Latin letters sit at a fixed offset from ASCII, so Ｍ becomes M; with the blank
    // dropped and upper-casing, "ＭＳ Ｐゴシック" folds to "MSPゴシック".
    if (c.unicode() >= 0xFF21 && c.unicode() <= 0xFF5A) c = QChar(c.unicode() - 0xFF21 + 'A');
    out += c.toUpper();
  }
  return out;
}

Qt::PenStyle QtStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::Solid: break;
  }
  return Qt::SolidLine;
}

}  // namespace

QString PrintFontFamily(const QString& name, bool fixedPitch) {
  const QString f = Folded(name);
  // Only the comparison is folded; an unmatched name is returned exactly as given.
  if (f == "MSゴシック") return "IPAGothic";
  if (f == "MSPゴシック") return fixedPitch ? "IPAGothic" : "IPAPGothic";
  if (f == "MS明朝") return "IPAMincho";
  if (f == "MSP明朝") return fixedPitch ? "IPAMincho" : "IPAPMincho";
  return name;
}

// --- recording ---------------------------------------------------------

RecordingCanvas::RecordingCanvas(int width, int height, int resolution)
    : width_(width),
      height_(height),
      resolution_(resolution),
      first_(width > height ? PageOrientation::Landscape : PageOrientation::Portrait),
      orientations_{first_} {}

// A page started without an orientation takes the first page's, not the previous page's.
void RecordingCanvas::NewPage() { NewPage(first_); }

void RecordingCanvas::NewPage(PageOrientation orientation) {
  // Width and height swap only when the orientation differs from the previous page's: 1000 x 700
  // landscape followed by a portrait page becomes 700 x 1000.
  if (orientation != orientations_.back()) std::swap(width_, height_);
  orientations_.push_back(orientation);
  ++pages_;
}

void RecordingCanvas::SetPen(int width, PenStyle style, const QColor& color) {
  penWidth_ = width;
  penStyle_ = style;
  penColor_ = color;
}

RecordingCanvas::Item RecordingCanvas::Make(Kind kind) const {
  // Each item copies the font and pen in force when it is drawn, so later SetFont or SetPen calls
  // do not change recorded items.
  return Item{kind, pages_, {}, {}, font_, penWidth_, penStyle_, penColor_, {}};
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2) {
  Item it = Make(Kind::Line);
  it.points = {QPoint(x1, y1), QPoint(x2, y2)};
  items_.push_back(std::move(it));
}

void RecordingCanvas::Polyline(const std::vector<QPoint>& points) {
  Item it = Make(Kind::Polyline);
  it.points = points;
  items_.push_back(std::move(it));
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  Item it = Make(Kind::Rectangle);
  it.points = {QPoint(left, top), QPoint(right, bottom)};
  items_.push_back(std::move(it));
}

void RecordingCanvas::Text(int x, int y, const QString& text) {
  Item it = Make(Kind::Text);
  it.points = {QPoint(x, y)};
  it.text = text;
  items_.push_back(std::move(it));
}

QSize RecordingCanvas::TextExtent(const QString& text) const {
  // A 10-point font at 600 page units per inch gives h = round(83.3) = 83; a text of 5 cp932 bytes
  // then measures 5 * 83 / 2 = 207 by 83.
  const int h = static_cast<int>(std::lround(font_.points * resolution_ / 72.0));
  return QSize(static_cast<int>(Cp932Length(text.toStdString())) * h / 2, h);
}

void RecordingCanvas::Fill(int left, int top, int right, int bottom, const QColor& color) {
  Item it = Make(Kind::Fill);
  it.points = {QPoint(left, top), QPoint(right, bottom)};
  it.fillColor = color;
  items_.push_back(std::move(it));
}

void RecordingCanvas::FillPolygon(const std::vector<QPoint>& points, const QColor& color) {
  Item it = Make(Kind::FillPolygon);
  it.points = points;
  it.fillColor = color;
  items_.push_back(std::move(it));
}

std::vector<RecordingCanvas::Item> RecordingCanvas::Texts() const {
  std::vector<Item> out;
  for (const Item& it : items_)
    if (it.kind == Kind::Text) out.push_back(it);
  return out;
}

const RecordingCanvas::Item* RecordingCanvas::FindText(const QString& text) const {
  for (const Item& it : items_)
    if (it.kind == Kind::Text && it.text == text) return &it;
  return nullptr;
}

// --- painting ------------------------------------------------------------

PainterCanvas::PainterCanvas(QPainter& painter, QPagedPaintDevice& device)
    : painter_(painter),
      device_(device),
      paged_(&device),
      first_(device.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                          : PageOrientation::Portrait) {
  Begin();
}

PainterCanvas::PainterCanvas(QPainter& painter, QPaintDevice& fonts, QSize page, PageStarter nextPage)
    : painter_(painter),
      device_(fonts),
      page_(page),
      nextPage_(std::move(nextPage)),
      first_(page.width() > page.height() ? PageOrientation::Landscape : PageOrientation::Portrait) {
  Begin();
}

// The painter starts from a known state: no brush, a solid black pen one unit wide and the default
// sheet font.
void PainterCanvas::Begin() {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setBrush(Qt::NoBrush);
  SetPen(1, PenStyle::Solid, Qt::black);
  SetFont(PrintFont{});
}

int PainterCanvas::PageWidth() const { return paged_ ? paged_->width() : page_.width(); }
int PainterCanvas::PageHeight() const { return paged_ ? paged_->height() : page_.height(); }
// Point sizes become page units at this resolution: the paged device's own or the fonts device's.
int PainterCanvas::Resolution() const { return device_.logicalDpiY(); }

void PainterCanvas::SetFont(const PrintFont& font) {
  QFont f(PrintFontFamily(font.name, font.fixedPitch));
  f.setPointSizeF(font.points);
  f.setBold(font.bold);
  f.setUnderline(font.underline);
  f.setFixedPitch(font.fixedPitch);
  f.setStyleHint(font.fixedPitch ? QFont::TypeWriter : QFont::AnyStyle);
  painter_.setFont(f);
  // The escapement is kept here rather than in the QFont, since Text applies it as a rotation of
  // the painter.
  escapement_ = font.escapement;
}

void PainterCanvas::SetPen(int width, PenStyle style, const QColor& color) {
  QPen pen(color);
  pen.setWidth(width);
  pen.setStyle(QtStyle(style));
  // Square caps carry each line half the pen width past its end points, so separate lines meeting
  // at a corner close it.
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2) { painter_.drawLine(x1, y1, x2, y2); }

void PainterCanvas::Polyline(const std::vector<QPoint>& points) {
  painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PainterCanvas::Rectangle(int left, int top, int right, int bottom) {
  painter_.drawRect(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void PainterCanvas::Fill(int left, int top, int right, int bottom, const QColor& color) {
  painter_.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), color);
}

void PainterCanvas::FillPolygon(const std::vector<QPoint>& points, const QColor& color) {
  // The pen and brush change only inside save and restore; otherwise the brush would stay set and
  // fill every later Rectangle outline.
  painter_.save();
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(color);
  painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
  painter_.restore();
}

void PainterCanvas::Text(int x, int y, const QString& text) {
  // Placed by its top: the baseline lies one ascent below; a turned text
  // turns about its top left.
  const QFontMetricsF fm(painter_.font(), &device_);
  if (escapement_ == 0) {
    painter_.drawText(QPointF(x, y + fm.ascent()), text);
    return;
  }
  painter_.save();
  painter_.translate(x, y);
  // Qt turns clockwise for positive angles on the y-down page, so the sign is flipped: an
  // escapement of 900 turns the text 90 degrees counter-clockwise.
  painter_.rotate(-escapement_ / 10.0);
  painter_.drawText(QPointF(0, fm.ascent()), text);
  painter_.restore();
}

QSize PainterCanvas::TextExtent(const QString& text) const {
  const QFontMetricsF fm(painter_.font(), &device_);
  return QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(text))), static_cast<int>(std::ceil(fm.height())));
}

void PainterCanvas::NewPage() { NewPage(first_); }

void PainterCanvas::NewPage(PageOrientation orientation) {
  if (!paged_) {
    // The painter begins afresh on the next page: pen, font and brush carry over.
    const QPen pen = painter_.pen();
    const QFont font = painter_.font();
    page_ = nextPage_(orientation);
    painter_.setPen(pen);
    painter_.setFont(font);
    painter_.setBrush(Qt::NoBrush);
    return;
  }
  // The device takes a layout change for the page it starts next.
  const auto want = orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  // Set before newPage, so the page about to begin takes it; PageWidth and PageHeight follow the
  // device.
  if (paged_->pageLayout().orientation() != want) paged_->setPageOrientation(want);
  paged_->newPage();
}

// --- documents ------------------------------------------------------------

namespace {

bool DrawDocument(QPagedPaintDevice& device, const PrintJob& job) {
  QPainter painter;
  // When the painter cannot begin on the device, nothing is drawn and the call reports false.
  if (!painter.begin(&device)) return false;
  PainterCanvas canvas(painter, device);
  if (job.draw) job.draw(canvas);
  return painter.end();
}

}  // namespace

bool PrintOn(QPrinter& printer, const PrintJob& job) {
  printer.setDocName(job.title);
  // Set before the painter begins, so PainterCanvas reads it as the document's orientation for
  // pages started without one.
  printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  return DrawDocument(printer, job);
}

bool WritePdf(const QString& file, const PrintJob& job, int resolution) {
  QPdfWriter pdf(file);
  pdf.setTitle(job.title);
  pdf.setResolution(resolution);
  // A4 with 10 mm margins: in portrait the printable width is 190 mm, about 4488 page units at the
  // default 600 per inch.
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                QPageLayout::Millimeter));
  return DrawDocument(pdf, job);
}

void ReplayPages(const RecordingCanvas& pages, PageCanvas& canvas) {
  // max(1, …) keeps a zero-sized recording from dividing by zero; a 1000-wide recording on a
  // 4000-wide page gives sx = 4.
  const double sx = canvas.PageWidth() / static_cast<double>(std::max(1, pages.PageWidth()));
  const double sy = canvas.PageHeight() / static_cast<double>(std::max(1, pages.PageHeight()));
  auto pt = [&](const QPoint& p) { return QPoint(static_cast<int>(std::lround(p.x() * sx)), static_cast<int>(std::lround(p.y() * sy))); };
  int page = 1;
  for (const RecordingCanvas::Item& it : pages.Items()) {
    while (page < it.page) canvas.NewPage(), ++page;
    canvas.SetFont(it.font);
    // Each item carries its own font and pen; only the pen width scales, so width 1 at sx = 4
    // draws 4 wide.
    canvas.SetPen(static_cast<int>(std::lround(it.penWidth * sx)), it.penStyle, it.penColor);
    std::vector<QPoint> p;
    p.reserve(it.points.size());
    for (const QPoint& q : it.points) p.push_back(pt(q));
    // An item with no points draws nothing; Line, Rectangle and Fill further need two points.
    if (p.empty()) continue;
    switch (it.kind) {
      case RecordingCanvas::Kind::Line:
        if (p.size() >= 2) canvas.Line(p[0].x(), p[0].y(), p[1].x(), p[1].y());
        break;
      case RecordingCanvas::Kind::Polyline: canvas.Polyline(p); break;
      case RecordingCanvas::Kind::Rectangle:
        if (p.size() >= 2) canvas.Rectangle(p[0].x(), p[0].y(), p[1].x(), p[1].y());
        break;
      case RecordingCanvas::Kind::Text: canvas.Text(p[0].x(), p[0].y(), it.text); break;
      case RecordingCanvas::Kind::Fill:
        if (p.size() >= 2) canvas.Fill(p[0].x(), p[0].y(), p[1].x(), p[1].y(), it.fillColor);
        break;
      case RecordingCanvas::Kind::FillPolygon: canvas.FillPolygon(p, it.fillColor); break;
    }
  }
  while (page < pages.Pages()) canvas.NewPage(), ++page;
}

}  // namespace vorb
