// The print layer: reports draw their pages on a PageCanvas in page units
// (the device units of the page, origin at the top left of the printable
// area), with texts placed by their top-left corner, lines, polylines and
// rectangles, pens by width and style, and fonts by the names the sheets
// were designed with ("ＭＳ 明朝", "ＭＳ Ｐゴシック" …), drawn with the IPA
// fonts. One print command is one PrintJob and makes one document, however
// many pages it has; each page is landscape or portrait on its own.
//
// RecordingCanvas keeps what was drawn, for tests; PainterCanvas draws on a
// QPrinter or a QPdfWriter.
#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QPrinter;

namespace vorb {

enum class PenStyle { Solid, Dash, Dot };

enum class PageOrientation { Landscape, Portrait };

// A font as a sheet names it; fixedPitch asks for the fixed-pitch form,
// which keeps the columns of the printed sheets.
struct PrintFont {
  QString name = QStringLiteral("ＭＳ 明朝");
  double points = 10;
  bool bold = false;
  bool fixedPitch = false;
  int escapement = 0;  // the turn of the text, tenths of a degree counter-clockwise
  bool underline = false;
  bool operator==(const PrintFont&) const = default;
};

// The family drawn for a font name of the sheets: the MS Gothic and Mincho
// faces (with or without a blank, full- or half-width letters) become the
// IPA faces, their P forms the proportional IPA faces unless a fixed pitch
// is asked for; any other name is kept.
QString PrintFontFamily(const QString& name, bool fixedPitch);

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;

  // The printable page in page units, and page units per inch.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  virtual int Resolution() const = 0;

  virtual void SetFont(const PrintFont& font) = 0;
  // width in page units; 0 is the thinnest line the device draws.
  virtual void SetPen(int width, PenStyle style = PenStyle::Solid, const QColor& color = Qt::black) = 0;

  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Polyline(const std::vector<QPoint>& points) = 0;
  // The outline of the rectangle from (left, top) to (right, bottom).
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  // Text whose top-left corner stands at (x, y).
  virtual void Text(int x, int y, const QString& text) = 0;
  // The width and height in page units that the text takes in the current
  // font, unturned.
  virtual QSize TextExtent(const QString& text) const = 0;
  // The rectangle from (left, top) to (right, bottom) filled with a solid
  // colour, without an outline.
  virtual void Fill(int left, int top, int right, int bottom, const QColor& color) = 0;
  // The polygon through the points filled with a solid colour, without an
  // outline.
  virtual void FillPolygon(const std::vector<QPoint>& points, const QColor& color) = 0;
  // Ends the page and starts the next one in the document's orientation.
  virtual void NewPage() = 0;
  // Ends the page and starts the next one in the given orientation; the
  // page's width and height turn with it.
  virtual void NewPage(PageOrientation orientation) = 0;
};

// One print command: the document's name, its orientation (that of the
// first page and of every page started without one of its own) and the
// drawing of all its pages.
struct PrintJob {
  QString title;
  bool landscape = true;
  std::function<void(PageCanvas&)> draw;
};

// Keeps every drawing call with the pen and font in force, and the
// orientation of every page. The first page is width x height; it is
// landscape when wider than high, and that is the document's orientation.
class RecordingCanvas : public PageCanvas {
 public:
  enum class Kind { Line, Polyline, Rectangle, Text, Fill, FillPolygon };
  struct Item {
    Kind kind;
    int page;
    std::vector<QPoint> points;  // line ends, polyline points, or the text's top-left
    QString text;
    PrintFont font;
    int penWidth;
    PenStyle penStyle;
    QColor penColor;
    QColor fillColor;  // of a Fill or FillPolygon
  };

  RecordingCanvas(int width, int height, int resolution);

  int PageWidth() const override { return width_; }
  int PageHeight() const override { return height_; }
  int Resolution() const override { return resolution_; }
  void SetFont(const PrintFont& font) override { font_ = font; }
  void SetPen(int width, PenStyle style, const QColor& color) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Polyline(const std::vector<QPoint>& points) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Text(int x, int y, const QString& text) override;
  // The font's height at the resolution, and half of it for each cp932 byte.
  QSize TextExtent(const QString& text) const override;
  void Fill(int left, int top, int right, int bottom, const QColor& color) override;
  void FillPolygon(const std::vector<QPoint>& points, const QColor& color) override;
  void NewPage() override;
  void NewPage(PageOrientation orientation) override;

  int Pages() const { return pages_; }
  // The orientation of page 1, 2, ….
  PageOrientation Orientation(int page) const { return orientations_.at(static_cast<size_t>(page - 1)); }
  const std::vector<Item>& Items() const { return items_; }
  // The text items, in drawing order.
  std::vector<Item> Texts() const;
  // The first text item with exactly this text, or null.
  const Item* FindText(const QString& text) const;

 private:
  Item Make(Kind kind) const;

  int width_, height_, resolution_;
  int pages_ = 1;
  PageOrientation first_;
  std::vector<PageOrientation> orientations_;
  PrintFont font_;
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  QColor penColor_ = Qt::black;
  std::vector<Item> items_;
};

// Draws on an active QPainter over a paged device (printer or PDF writer).
// The device's orientation when the canvas is made is the document's.
class PainterCanvas : public PageCanvas {
 public:
  PainterCanvas(QPainter& painter, QPagedPaintDevice& device);
  // Pages that are not a paged device's: the painter maps a page of the
  // given size in page units onto its device, fonts take the resolution of
  // the fonts device, and nextPage makes the painter active on the next
  // page in the orientation asked for and returns that page's size.
  using PageStarter = std::function<QSize(PageOrientation)>;
  PainterCanvas(QPainter& painter, QPaintDevice& fonts, QSize page, PageStarter nextPage);

  int PageWidth() const override;
  int PageHeight() const override;
  int Resolution() const override;
  void SetFont(const PrintFont& font) override;
  void SetPen(int width, PenStyle style, const QColor& color) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Polyline(const std::vector<QPoint>& points) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Text(int x, int y, const QString& text) override;
  QSize TextExtent(const QString& text) const override;
  void Fill(int left, int top, int right, int bottom, const QColor& color) override;
  void FillPolygon(const std::vector<QPoint>& points, const QColor& color) override;
  void NewPage() override;
  void NewPage(PageOrientation orientation) override;

 private:
  void Begin();

  QPainter& painter_;
  QPaintDevice& device_;
  QPagedPaintDevice* paged_ = nullptr;
  QSize page_;
  PageStarter nextPage_;
  PageOrientation first_;
  int escapement_ = 0;
};

// Prints the job on the printer as one document (the printer's page
// layout takes the job's orientation, and each page its own). False when
// the printer could not be started.
bool PrintOn(QPrinter& printer, const PrintJob& job);

// Writes the job as one PDF document of A4 pages at the given resolution.
// False when the file could not be written.
bool WritePdf(const QString& file, const PrintJob& job, int resolution = 600);

// Draws every page of a recording onto the canvas, its page units scaled
// to the canvas's page (positions and pen widths; fonts keep their size).
void ReplayPages(const RecordingCanvas& pages, PageCanvas& canvas);

}  // namespace vorb
