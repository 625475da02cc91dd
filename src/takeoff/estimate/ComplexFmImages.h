// Drawing images of the fittings estimate: scanned drawings (BMP or JPEG)
// of the project's work folder, cleared of their long drawing lines so that
// the fittings' marks and names remain, and the black pixels of an
// enclosed reference area.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorb {

namespace fs = std::filesystem;

// 24 bits per pixel, blue-green-red, rows top down, no padding.
struct FmImage {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Bgr;
  FmImage() = default;
  FmImage(int w, int h) : Width(w), Height(h), Bgr(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 255) {}
  uint8_t* At(int x, int y) { return Bgr.data() + (static_cast<size_t>(y) * Width + x) * 3; }
  const uint8_t* At(int x, int y) const { return Bgr.data() + (static_cast<size_t>(y) * Width + x) * 3; }
  bool Black(int x, int y) const { const uint8_t* p = At(x, y); return p[0] == 0 && p[1] == 0 && p[2] == 0; }
  // Channels summing to 255: the red of the marks and any such colour.
  bool Marked(int x, int y) const { const uint8_t* p = At(x, y); return p[0] + p[1] + p[2] == 255; }
  void Set(int x, int y, uint8_t b, uint8_t g, uint8_t r) { uint8_t* p = At(x, y); p[0] = b; p[1] = g; p[2] = r; }
};

// Files of the folder whose upper-cased names hold "BMP" or "JPG", sorted.
std::vector<std::string> ListDrawingFiles(const fs::path& folder);

// Black runs of each row longer than threshold pixels painted red.
void MarkLongBlackRuns(FmImage& img, int threshold);
FmImage RotateCW(const FmImage& img);
FmImage RotateCCW(const FmImage& img);
// LU: the drawing without its horizontal and vertical black runs longer
// than 20 pixels. work holds the drawing turned clockwise and comes back in
// the drawing's orientation; the drawing shows the result.
void RemoveDrawingLines(FmImage& drawing, FmImage& work);
// 登録: a copy of work with every pixel black that is black in the drawing.
FmImage OverlayBlackPixels(const FmImage& drawing, const FmImage& work);

// The black pixels of an area of the drawing (corners in any order, held
// to the image), as column and row inside the area.
struct FmRefPixel {
  int32_t Left, Top, Col, Row;
};
std::vector<FmRefPixel> BlackPixelsOfArea(const FmImage& drawing, int x1, int y1, int x2, int y2);

}  // namespace vorb
