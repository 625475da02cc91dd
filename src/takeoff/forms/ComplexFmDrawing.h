// The drawing area of 建具拾い: a scanned drawing of the project's work
// folder next to the fittings of the fittings page, its long drawing lines
// removed, and reference areas enclosed with the mouse.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "takeoff/draw/ComplexFmPicture.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace vorb {

inline constexpr const char* kFmNoDrawingFiles =
    "図面データを物件フォルダにコピーしてください。\r\nVorbFNで利用できる画像ファイルは.bmpか.jpgファイルです。";
inline constexpr const char* kFmPickDrawing = "表示する図面ファイルを左のリストで指定してください。";
inline constexpr const char* kFmPickCountFitting =
    "カウントする対象建具を左の建具名称リストで指定してください。\r\nその後、図面内で基準となる対象建具名を囲んでください。";
inline constexpr const char* kFmEncloseReference = "図面内で選択建具の基準となる対象建具名を囲んでください。";
inline constexpr const char* kFmCountNotProvided = "図面上の建具の自動カウントはこの版では提供されていません。";

class TComplexFmDrawing : public QWidget {
 public:
  explicit TComplexFmDrawing(QWidget* parent);
  // Opens the area on the drawings of folder with the fittings' names.
  void Open(const fs::path& folder, const std::vector<std::string>& fittings);
  std::function<void()> Closed;

  const FmImage& Drawing() const { return drawing_; }
  const std::vector<FmMarkedRegion>& Regions() const { return regions_; }
  size_t RefPixelCount() const { return refPixels_.size(); }

 private:
  void LoadClick();
  void RemoveLinesClick();
  void RotateClick();
  void OverlayClick();
  void CountClick();
  void ShowImages();
  bool PaintBoxEvent(QEvent* e);

  fs::path folder_;
  FmImage drawing_, work_, result_;
  bool workTurned_ = false;  // the working image is turned clockwise
  bool fitWhole_ = false;
  std::vector<FmRefPixel> refPixels_;
  std::vector<FmMarkedRegion> regions_;
  QPoint dragStart_;
  QRect rubber_;
  bool dragging_ = false;

  QListWidget* ListBox4 = nullptr;  // 建具名称
  QListWidget* ListBox5 = nullptr;  // 図面ファイル
  QLineEdit* Edit6 = nullptr;
  QLabel* Image2 = nullptr;  // preview
  QLabel* Image3 = nullptr;  // working image
  QLabel* Image4 = nullptr;  // result
  QScrollArea* scroll_ = nullptr;
  QWidget* PaintBox1 = nullptr;
};

}  // namespace vorb
