/*
 * Turns a fitting's shape code and size texts into its polygon. OutlineOfShape builds the vertices
 * of each shape from the half width A = a/2 and half height B = b/2; c, d and e place notches or
 * steps measured from the edges. PrepareTategRecords runs it over the plan editor's fittings,
 * copies the vertices (plus the arc data of shape 14) into their slots and recomputes each
 * bounding box.
 */
#include "fittings/TategOutline.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "common/Numerics.h"

namespace vorb {

float SizeValue(const std::string& text) {
  double v = 0;
  return TryTextToReal(text, v) ? static_cast<float>(v) : 0.0f;
}

FittingOutline OutlineOfShape(int32_t shape, const std::array<float, 5>& s) {
  const float a = s[0], b = s[1], c = s[2], d = s[3], e = s[4];
  const float A = a / 2, B = b / 2;
  FittingOutline o;
  // The longest list has 8 points, which is exactly CpxFitting::kSlots; a shape with more points
  // would write past the arrays.
  auto set = [&o](std::initializer_list<std::pair<float, float>> pts) {
    o.Count = static_cast<int32_t>(pts.size());
    size_t j = 0;
    for (const auto& [x, y] : pts) {
      o.X[j] = x;
      o.Y[j] = y;
      ++j;
    }
  };
  switch (shape) {
    case 1: set({{-A, -B}, {-A, B}, {A, B}, {A, -B}}); break;
    // Example for shape 2 with a = 2, b = 1, c = 0.5, d = 0.2: A = 1, B = 0.5, and the top-left
    // corner is cut by c × d, giving (−1,−0.5), (−1,0.3), (−0.5,0.3), (−0.5,0.5), (1,0.5),
    // (1,−0.5).
    case 2: set({{-A, -B}, {-A, B - d}, {c - A, B - d}, {c - A, B}, {A, B}, {A, -B}}); break;
    case 3: set({{-A, -B}, {-A, B}, {A - c, B}, {A - c, B - d}, {A, B - d}, {A, -B}}); break;
    case 4: set({{-A, -B}, {-A, B}, {A, B}, {A, d - B}, {A - c, d - B}, {A - c, -B}}); break;
    case 5: set({{-A, d - B}, {-A, B}, {A, B}, {A, -B}, {c - A, -B}, {c - A, d - B}}); break;
    case 6:
      set({{-A, -B}, {-A, B}, {A, B}, {A, -B}, {A - (c + e), -B}, {A - (c + e), d - B}, {e - A, d - B}, {e - A, -B}});
      break;
    case 7:
      set({{-A, -B}, {-A, B}, {A, B}, {A, d + e - B}, {A - c, d + e - B}, {A - c, e - B}, {A, e - B}, {A, -B}});
      break;
    case 8:
      set({{-A, -B}, {-A, B}, {e - A, B}, {e - A, B - d}, {c + e - A, B - d}, {c + e - A, B}, {A, B}, {A, -B}});
      break;
    case 9:
      set({{-A, -B}, {-A, e - B}, {c - A, e - B}, {c - A, d + e - B}, {-A, d + e - B}, {-A, B}, {A, B}, {A, -B}});
      break;
    case 10:
      set({{-A, e - B}, {-A, e + d - B}, {c - A, e + d - B}, {c - A, B}, {A, B}, {A, -B}, {c - A, -B}, {c - A, e - B}});
      break;
    case 11:
      set({{-A, d - B}, {-A, B}, {A, B}, {A, d - B}, {c + e - A, d - B}, {c + e - A, -B}, {e - A, -B}, {e - A, d - B}});
      break;
    case 12:
      set({{-A, -B}, {-A, B}, {A - c, B}, {A - c, e + d - B}, {A, e + d - B}, {A, e - B}, {A - c, e - B}, {A - c, -B}});
      break;
    case 13:
      set({{-A, -B}, {-A, B - d}, {e - A, B - d}, {e - A, B}, {e + c - A, B}, {e + c - A, B - d}, {A, B - d}, {A, -B}});
      break;
    case 14:
      if (c == 0) {
        set({{-A, -B}, {-A, B}, {A, B}, {A, -B}});
      } else {
        // A rectangle a × b standing on an arc of rise c: the chord is
        // horizontal, so the centre lies on the axis, R above the arc's
        // lowest point.
        const float Bp = (b + c) / 2;
        set({{-A, c - Bp}, {-A, Bp}, {A, Bp}, {A, c - Bp}, {0, -Bp}});
        // The radius of the circle through the chord ends (±A, c − Bp) and the lowest point (0,
        // −Bp). Example: a = 2, b = 1, c = 0.5 gives Bp = 0.75 and R = (1 + 0.25) / 1 = 1.25. The
        // centre is then at y = −0.75 + 1.25 = 0.5, which is 1.25 from (1, −0.25).
        o.Radius = (A * A + c * c) / (2 * c);
        o.ArcX = 0;
        o.ArcY = c - Bp + o.Radius - c;
      }
      break;
    // Unlike the other shapes, this one uses a itself rather than A, so the square's side is 2a.
    case 15: set({{-a, -a}, {-a, a}, {a, a}, {a, -a}}); break;
    case 16: set({{-A, B}, {A, B}, {0, -B}}); break;
    // An unknown code leaves Count at 0; PrepareTategRecords then keeps the record's old vertices.
    default: break;
  }
  return o;
}

void PrepareTategRecords(std::vector<CpxFitting>& fittings) {
  for (CpxFitting& f : fittings) {
    f.Flag = 0;
    int32_t shape = 0;
    if (!TryTextToInt(f.ShapeText, shape)) shape = 0;
    f.Shape = shape;
    // Name is the record's key for placed openings; it is taken from RegisterName, a field of the
    // same 6 bytes.
    f.Name = f.RegisterName;
    std::array<float, 5> size{};
    for (size_t k = 0; k < 5; ++k) size[k] = SizeValue(f.SizeText[k]);
    const FittingOutline o = OutlineOfShape(shape, size);
    if (o.Count > 0) {
      f.VertexCount = o.Count;
      f.X = o.X;
      f.Y = o.Y;
      // Slots 5 and 6 lie beyond the 5 vertices of the arched outline, so they are free for the
      // arc data and the box loop below never reads them.
      if (shape == 14 && o.Radius != 0) {
        f.X[5] = o.ArcX;
        f.Y[5] = o.ArcY;
        f.X[6] = o.Radius;
      }
    }
    // With 0 vertices the sentinels stay, leaving Min above Max.
    f.MinX = 9999;
    f.MaxX = -9999;
    f.MinY = 9999;
    f.MaxY = -9999;
    // VertexCount may still come straight from the file when the shape code was unknown, so it is
    // clamped to the 8 slots before indexing.
    const int32_t n = std::clamp<int32_t>(f.VertexCount, 0, CpxFitting::kSlots);
    for (int32_t j = 0; j < n; ++j) {
      f.MinX = std::min(f.MinX, f.X[static_cast<size_t>(j)]);
      f.MaxX = std::max(f.MaxX, f.X[static_cast<size_t>(j)]);
      f.MinY = std::min(f.MinY, f.Y[static_cast<size_t>(j)]);
      f.MaxY = std::max(f.MaxY, f.Y[static_cast<size_t>(j)]);
    }
  }
}

}  // namespace vorb
