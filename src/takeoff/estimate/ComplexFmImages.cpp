/*
 * Lists a folder's drawing images and clears a scanned drawing of its long lines.
 * RemoveDrawingLines needs work to hold the drawing turned by RotateCW. Long row runs are painted
 * red in both images, which marks the horizontal lines in the drawing and the vertical ones in
 * work. Work is then turned back, and every pixel red in either image turns white.
 */
#include "takeoff/estimate/ComplexFmImages.h"

#include <algorithm>
#include <system_error>

namespace vorb {

std::vector<std::string> ListDrawingFiles(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // The error_code forms end the listing at the first error instead of throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    std::string name = it->path().filename().string();
    std::string upper = name;
    // The upper-casing covers ASCII only, and the test matches the text anywhere in the name.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) {
      return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    });
    if (upper.find("BMP") != std::string::npos || upper.find("JPG") != std::string::npos) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void MarkLongBlackRuns(FmImage& img, int threshold) {
  for (int y = 0; y < img.Height; ++y) {
    int start = -1;
    auto paint = [&](int from, int to) {
      for (int x = from; x < to; ++x) img.Set(x, y, 0, 0, 255);
    };
    for (int x = 0; x < img.Width; ++x) {
      if (img.Black(x, y)) {
        if (start < 0) start = x;
      } else if (start >= 0) {
        // A run must exceed threshold: with 20, a run of 20 pixels stays black and a run of 21 is
        // painted.
        if (x - start > threshold) paint(start, x);
        start = -1;
      }
    }
    // A run reaching the right edge has no white pixel after it to close it in the loop.
    if (start >= 0 && img.Width - start > threshold) paint(start, img.Width);
  }
}

FmImage RotateCW(const FmImage& img) {
  FmImage out(img.Height, img.Width);
  // Pixel (c, r) goes to (out.Width-1-r, c), so the top-left pixel lands top-right: a clockwise
  // turn.
  for (int r = 0; r < img.Height; ++r)
    for (int c = 0; c < img.Width; ++c) std::copy_n(img.At(c, r), 3, out.At(out.Width - 1 - r, c));
  return out;
}

FmImage RotateCCW(const FmImage& img) {
  FmImage out(img.Height, img.Width);
  // Pixel (c, r) goes to (r, out.Height-1-c), the inverse of RotateCW.
  for (int r = 0; r < img.Height; ++r)
    for (int c = 0; c < img.Width; ++c) std::copy_n(img.At(c, r), 3, out.At(r, out.Height - 1 - c));
  return out;
}

void RemoveDrawingLines(FmImage& drawing, FmImage& work) {
  MarkLongBlackRuns(drawing, 20);
  MarkLongBlackRuns(work, 20);
  work = RotateCCW(work);
  // On a size mismatch both images stay marked, and the drawing keeps its red runs.
  if (work.Width != drawing.Width || work.Height != drawing.Height) return;
  for (int y = 0; y < drawing.Height; ++y)
    for (int x = 0; x < drawing.Width; ++x)
      if (drawing.Marked(x, y) || work.Marked(x, y)) work.Set(x, y, 255, 255, 255);
  drawing = work;
}

FmImage OverlayBlackPixels(const FmImage& drawing, const FmImage& work) {
  FmImage out = work;
  if (work.Width != drawing.Width || work.Height != drawing.Height) return out;
  for (int y = 0; y < drawing.Height; ++y)
    for (int x = 0; x < drawing.Width; ++x)
      if (drawing.Black(x, y)) out.Set(x, y, 0, 0, 0);
  return out;
}

std::vector<FmRefPixel> BlackPixelsOfArea(const FmImage& drawing, int x1, int y1, int x2, int y2) {
  std::vector<FmRefPixel> out;
  // Bounds are half-open after clamping: corners (30, 5) and (10, 9) cover columns 10 to 29 and
  // rows 5 to 8.
  const int left = std::clamp(std::min(x1, x2), 0, drawing.Width), right = std::clamp(std::max(x1, x2), 0, drawing.Width);
  const int top = std::clamp(std::min(y1, y2), 0, drawing.Height), bottom = std::clamp(std::max(y1, y2), 0, drawing.Height);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (drawing.Black(x, y)) out.push_back(FmRefPixel{left, top, x - left, y - top});
  return out;
}

}  // namespace vorb
