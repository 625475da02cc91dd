/*
 * A side column and a scrollable paint surface for working on a scanned drawing. Open fills the
 * file and fitting lists. LoadClick reads the chosen file into drawing_ and a turned copy into
 * work_. The buttons then take work_ through line removal and turning, and overlay it into
 * result_. The flag workTurned_ fixes that order: lines are removed only while work_ is turned,
 * and the overlay happens only once it is not. Mouse drags on PaintBox1 enclose reference areas,
 * each kept as a marked region with its black pixels in refPixels_, which CountClick requires.
 */
#include "takeoff/forms/ComplexFmDrawing.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/Files.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"

namespace vorb {

namespace {

// Puts a buddy label above the list in v and gives the list stretch 1, so several lists share the
// column's spare height.
QListWidget* TitledList(QWidget* parent, QVBoxLayout* v, const char* name, const char* title) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setAccessibleName(QString::fromUtf8(title));
  auto* label = new QLabel(QString::fromUtf8(title), parent);
  label->setBuddy(l);
  v->addWidget(label);
  v->addWidget(l, 1);
  return l;
}

// An image of zero width gives an empty pixmap, so an unloaded or cleared image blanks its label.
QPixmap Thumb(const FmImage& img, int width) {
  if (img.Width == 0) return {};
  return QPixmap::fromImage(QImageOf(img)).scaledToWidth(width, Qt::SmoothTransformation);
}

}  // namespace

TComplexFmDrawing::TComplexFmDrawing(QWidget* parent) : QWidget(parent) {
  setObjectName("DrawingArea");
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  auto* side = new QWidget(this);
  side->setFixedWidth(170);
  auto* v = new QVBoxLayout(side);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new QLabel("図面Area", side));
  Image2 = new QLabel(side);
  Image2->setObjectName("Image2");
  Image2->setFixedHeight(95);
  v->addWidget(Image2);
  ListBox4 = TitledList(side, v, "ListBox4", "建具名称");
  ListBox5 = TitledList(side, v, "ListBox5", "図面ファイル");
  Edit6 = new QLineEdit(side);
  Edit6->setObjectName("Edit6");
  Edit6->setAccessibleName("カウント");
  Edit6->setReadOnly(true);
  v->addWidget(Edit6);
  // Buttons appear in the column in call order, and each click runs its lambda with this as the
  // context object, so the connection ends with the widget.
  auto add = [&](const char* caption, auto slot) {
    auto* b = new QPushButton(QString::fromUtf8(caption), side);
    connect(b, &QPushButton::clicked, this, slot);
    v->addWidget(b);
  };
  add("Data呼込", [this] { LoadClick(); });
  // Switches between letting the scroll area size PaintBox1 and sizing PaintBox1 to the drawing;
  // ShowImages applies the choice.
  add("全図", [this] {
    fitWhole_ = !fitWhole_;
    ShowImages();
  });
  add("LU", [this] { RemoveLinesClick(); });
  add("90", [this] { RotateClick(); });
  add("登録", [this] { OverlayClick(); });
  add("ｶｳﾝﾄ", [this] { CountClick(); });
  add("戻る", [] {});
  add("作業終了", [this] {
    if (Closed) Closed();
  });
  h->addWidget(side);

  auto* main = new QVBoxLayout;
  scroll_ = new QScrollArea(this);
  // Created without a parent; setWidget makes the scroll area its owner.
  PaintBox1 = new QWidget;
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMouseTracking(true);
  scroll_->setWidget(PaintBox1);
  // Paint and mouse events of PaintBox1 reach PaintBoxEvent through this hook.
  new EventHook(PaintBox1, [this](QEvent* e) { return PaintBoxEvent(e); });
  main->addWidget(scroll_, 3);
  auto* strip = new QHBoxLayout;
  Image3 = new QLabel(this);
  Image3->setObjectName("Image3");
  Image4 = new QLabel(this);
  Image4->setObjectName("Image4");
  strip->addWidget(Image3, 1);
  strip->addWidget(Image4, 1);
  strip->addStretch(1);
  main->addLayout(strip, 1);
  h->addLayout(main, 1);
}

// Only fills the two lists: nothing is loaded until LoadClick, and images, regions and reference
// pixels from an earlier drawing stay as they were.
void TComplexFmDrawing::Open(const fs::path& folder, const std::vector<std::string>& fittings) {
  folder_ = folder;
  ListBox5->clear();
  for (const auto& n : ListDrawingFiles(folder)) ListBox5->addItem(Q(n));
  ListBox4->clear();
  for (const auto& n : fittings) ListBox4->addItem(Q(n));
}

void TComplexFmDrawing::LoadClick() {
  if (ListBox5->count() == 0) {
    ShowMessage(kFmNoDrawingFiles);
    return;
  }
  if (!ListBox5->currentItem()) {
    ShowMessage(kFmPickDrawing);
    ListBox5->setFocus(Qt::OtherFocusReason);
    return;
  }
  const auto file = FindNoCase(folder_, S(ListBox5->currentItem()->text()));
  // If no file matches the chosen name, or the file loads with zero width, every image stays as it
  // was.
  if (!file) return;
  FmImage img = LoadFmImage(*file);
  if (img.Width == 0) return;
  drawing_ = img;
  // work_ starts turned, with workTurned_ set, and result_ is cleared so no overlay from the
  // previous drawing is shown.
  work_ = RotateCW(img);
  workTurned_ = true;
  result_ = FmImage{};
  ShowImages();
}

void TComplexFmDrawing::RemoveLinesClick() {
  // Needs a loaded drawing and a turned work_; afterwards workTurned_ is false, which OverlayClick
  // requires.
  if (drawing_.Width == 0 || !workTurned_) return;
  RemoveDrawingLines(drawing_, work_);
  workTurned_ = false;
  ShowImages();
}

void TComplexFmDrawing::RotateClick() {
  if (work_.Width == 0) return;
  // The direction alternates with the flag, so two clicks bring work_ back to where it was.
  work_ = workTurned_ ? RotateCCW(work_) : RotateCW(work_);
  workTurned_ = !workTurned_;
  ShowImages();
}

void TComplexFmDrawing::OverlayClick() {
  // Works only when work_ is not turned, for example after RemoveLinesClick, or after an odd
  // number of RotateClick presses following a load.
  if (drawing_.Width == 0 || workTurned_) return;
  result_ = OverlayBlackPixels(drawing_, work_);
  ShowImages();
}

void TComplexFmDrawing::CountClick() {
  if (!ListBox4->currentItem()) {
    ShowMessage(kFmPickCountFitting);
    ListBox4->setFocus(Qt::OtherFocusReason);
    return;
  }
  // refPixels_ is filled by a mouse release in PaintBoxEvent that encloses an area with both width
  // and height.
  if (refPixels_.empty()) {
    ShowMessage(kFmEncloseReference);
    return;
  }
  // The excerpt of the drawing that the count would start from.
  if (drawing_.Width > 0)
    Image2->setPixmap(QPixmap::fromImage(QImageOf(drawing_).copy(82, 47, 20, 20)));
  // This message is shown whether or not a drawing is loaded.
  ShowMessage(kFmCountNotProvided);
}

void TComplexFmDrawing::ShowImages() {
  const QImage img = QImageOf(drawing_);
  // Fit mode needs a loaded drawing. Otherwise PaintBox1 takes the image size, at least 1×1, even
  // when no drawing is loaded.
  if (fitWhole_ && !img.isNull()) {
    scroll_->setWidgetResizable(true);
  } else {
    scroll_->setWidgetResizable(false);
    PaintBox1->resize(std::max(img.width(), 1), std::max(img.height(), 1));
  }
  PaintBox1->update();
  // Thumbnails are a third of this widget's width but at least 60 pixels: a width of 150 gives
  // 150/3 = 50, raised to 60.
  Image3->setPixmap(Thumb(work_, std::max(width() / 3, 60)));
  Image4->setPixmap(Thumb(result_, std::max(width() / 3, 60)));
}

bool TComplexFmDrawing::PaintBoxEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::Paint: {
      QPainter p(PaintBox1);
      p.fillRect(PaintBox1->rect(), Qt::white);
      // The rubber band is drawn only during a drag; every paint draws regions_.
      PaintFmDrawing(p, QImageOf(drawing_), regions_, dragging_ ? rubber_ : QRect());
      return true;
    }
    case QEvent::MouseMove: {
      const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
      // Shows the pointer as x/y; a recorded release replaces this with the reference-pixel count.
      Edit6->setText(QString("%1/%2").arg(pos.x()).arg(pos.y()));
      if (dragging_) {
        rubber_ = QRect(dragStart_, pos).normalized();
        PaintBox1->update();
      }
      return true;
    }
    case QEvent::MouseButtonPress:
      dragStart_ = static_cast<QMouseEvent*>(e)->position().toPoint();
      rubber_ = QRect();
      dragging_ = true;
      return true;
    case QEvent::MouseButtonRelease: {
      dragging_ = false;
      const QPoint end = static_cast<QMouseEvent*>(e)->position().toPoint();
      const QRect area = QRect(dragStart_, end).normalized();
      rubber_ = QRect();
      // A release on the same x or y as the press, as in a plain click, records nothing. The pixel
      // call gets the raw press and release corners, while the stored region uses the normalized
      // rectangle.
      if (end.x() != dragStart_.x() && end.y() != dragStart_.y()) {
        refPixels_ = BlackPixelsOfArea(drawing_, dragStart_.x(), dragStart_.y(), end.x(), end.y());
        Edit6->setText(QString::number(refPixels_.size()));
        // The region takes the chosen fitting's name up to its first '['. With no fitting chosen
        // the name is empty, and a name without '[' is kept whole because find returns npos.
        std::string name = ListBox4->currentItem() ? S(ListBox4->currentItem()->text()) : std::string();
        name = name.substr(0, name.find('['));
        regions_.push_back(FmMarkedRegion{area, name});
      }
      PaintBox1->update();
      return true;
    }
    default:
      // Events other than paint and the three mouse events are not handled here.
      return false;
  }
}

}  // namespace vorb
