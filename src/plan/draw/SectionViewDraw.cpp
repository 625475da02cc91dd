/*
 * Draws the rulers and fittings around the wall section through a SectionViewTransform, whose SX
 * and SY turn section positions into box pixels. The two rulers fill their boxes white and label
 * distances and levels with text from SectionMarkText and SectionLevelLabel. DrawPlacedOpening
 * checks the fitting and part indices and sizes the fitting to the part's outline box. It then
 * hands the fitting to DrawPlacedFitting, which DrawFittingOnSection also uses before adding a
 * name tag.
 */
#include "plan/draw/SectionViewDraw.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "common/Cp932.h"
#include "common/draw/QtText.h"
#include "plan/view/SectionInput.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Text widths counted as length × (font size − 2) pixels.
int TextWidth(const std::string& s, int size) { return static_cast<int>(ToCp932(s).size()) * (size - 2); }

void Ruler(QPainter& p, int size) {
  p.setPen(QPen(QColor(0, 0, 255), 1, Qt::SolidLine));
  p.setBrush(Qt::white);
  QFont f = p.font();
  f.setPointSize(size);
  p.setFont(f);
}

// drawText takes a baseline, so the ascent is added to put the text's top at top; the black pen
// lasts only inside save and restore, so the ruler's blue pen stays set.
void Text(QPainter& p, int x, int top, const std::string& s) {
  p.save();
  p.setPen(Qt::black);
  p.drawText(x, top + p.fontMetrics().ascent(), Q(s));
  p.restore();
}

}  // namespace

std::string SectionMarkText(const std::string& name) { return name == "setbk" ? "." : name; }

void PaintSectionRulerX(QPainter& p, const SectionViewTransform& t, int width, int height,
                        const std::vector<SectionMark>& marks, bool picked, float pickedX) {
  p.save();
  p.fillRect(0, 0, width, height, Qt::white);
  Ruler(p, 8);
  const int mid = height / 2;
  float run = 0;
  int lastX = 0;
  bool drawn = false;
  for (size_t k = 0; k < marks.size(); ++k) {
    const std::string name = SectionMarkText(marks[k].Name);
    // An unnamed mark draws nothing and moves neither lastX nor run, so the next named mark joins
    // to the last one drawn.
    if (name.empty()) continue;
    const int x = t.SX(marks[k].Position);
    p.drawLine(x, height, x, 0);
    if (k > 0) {
      // A first mark without a name leaves nothing to join from: the line
      // starts at the mark itself.
      const int from = drawn ? lastX : x;
      p.drawLine(from, mid, x, mid);
      // Distances are in millimetres from run: marks at 0 and 3.6 give (3.6 − 0) × 1000 = 3600
      // above the joining line; run stays 0 until a mark with k > 0 is drawn.
      const std::string d = FormatFix0((marks[k].Position - run) * 1000);
      Text(p, (from + x) / 2 - TextWidth(d, 8) / 2, mid - 5, d);
      run = marks[k].Position;
    }
    Text(p, x - TextWidth(name, 8) / 2, mid - 5, name);
    lastX = x;
    drawn = true;
  }
  if (picked) {
    p.setPen(QColor(255, 0, 0));
    const int x = t.SX(pickedX);
    for (int dx = -1; dx <= 1; ++dx) p.drawLine(x + dx, 0, x + dx, height);
  }
  p.restore();
}

std::string SectionLevelLabel(int32_t entry, int32_t floorCount, const std::vector<std::string>& floorNames) {
  std::string name = "R";
  // Only entries below floorCount replace "R", and they take the name of entry + 1: "2F/A" is cut
  // to "2F", loses its F, and gives " 2SL "; a missing name gives " SL ".
  if (entry < floorCount) {
    name = static_cast<size_t>(entry + 1) < floorNames.size() ? floorNames[static_cast<size_t>(entry + 1)] : "";
    name = name.substr(0, name.find('/'));
    if (!name.empty() && std::toupper(static_cast<unsigned char>(name.back())) == 'F') name.pop_back();
  }
  return " " + name + "SL ";
}

void PaintSectionRulerY(QPainter& p, const SectionViewTransform& t, int width, int height, int32_t floorCount,
                        const std::vector<float>& storeyHeights, const std::vector<std::string>& floorNames) {
  p.save();
  p.fillRect(0, 0, width, height, Qt::white);
  Ruler(p, 8);
  auto storey = [&](int32_t i) {
    return static_cast<size_t>(i) < storeyHeights.size() ? storeyHeights[static_cast<size_t>(i)] : 0.0f;
  };
  const int mid = width / 2;
  float level = 0;
  // level sums the heights of entries 1 to i: with 3.0 and 2.8 the lines fall at 3.0 and 5.8, and
  // the span between them is labelled 2.800.
  for (int32_t i = 1; i <= floorCount; ++i) {
    level += storey(i);
    const int y = t.SY(level);
    p.drawLine(0, y, width, y);
    if (i < floorCount) {
      const int y2 = t.SY(level + storey(i + 1));
      p.drawLine(mid, y, mid, y2);
      const std::string h = FormatFix3(storey(i + 1));
      Text(p, 2, (y + y2) / 2 - TextWidth(h, 8) / 2, h);
    }
    Text(p, 3, y - 5, SectionLevelLabel(i, floorCount, floorNames));
  }
  p.restore();
}

std::string BeamLevelsText(const std::string& name, float top, float bottom, float base) {
  return name + " 梁天SL" + FormatFix0((top - base) * 1000) + "  梁底SL" + FormatFix0((bottom - base) * 1000);
}

void DrawPlacedFitting(QPainter& p, const SectionViewTransform& t, const CpxFitting& fx, GeoPoint anchor,
                       bool emphasised) {
  p.save();
  const QColor fill = QColor::fromRgb(kFittingFill);
  // Vertex i lies X[i] across and Y[i] below the anchor, since the outline's y runs downwards.
  auto at = [&](size_t i) { return QPoint(t.SX(anchor.x + fx.X[i]), t.SY(anchor.y - fx.Y[i])); };
  // Angles are degrees counter-clockwise with screen y flipped, and the span is wrapped into (0,
  // 360], so an end 90° before the start sweeps 270°; full ignores the points.
  auto arcPath = [&](QPointF centre, double r, QPointF from, QPointF to, bool full) {
    QPainterPath path;
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    auto ang = [&](QPointF q) { return std::atan2(centre.y() - q.y(), q.x() - centre.x()) * 180 / std::numbers::pi; };
    double span = full ? 360 : ang(to) - ang(from);
    while (span <= 0) span += 360;
    path.moveTo(centre);
    path.arcTo(box, ang(from), span);
    path.closeSubpath();
    return path;
  };
  const QColor ink = emphasised ? QColor(Qt::black) : QColor(Qt::white);
  if (fx.Shape == 15) {
    const QPointF c(t.SX(anchor.x), t.SY(anchor.y));
    const double r = fx.X[2] * t.Scale * 1000;
    p.setPen(ink);
    p.setBrush(fill);
    p.drawPath(arcPath(c, r, at(0), at(0), true));
  } else {
    // The clamp keeps VertexCount from indexing past the slots, and fewer than three vertices are
    // never filled.
    const int n = std::clamp(fx.VertexCount, 0, CpxFitting::kSlots);
    QPolygon poly;
    for (int i = 0; i < n; ++i) poly << at(static_cast<size_t>(i));
    if (emphasised && n >= 3) {
      p.setPen(Qt::NoPen);
      p.setBrush(fill);
      p.drawPolygon(poly);
      if (fx.Shape == 14) {
        const QPointF c(t.SX(anchor.x + fx.X[5]), t.SY(anchor.y - fx.Y[5]));
        p.drawPath(arcPath(c, fx.X[6] * t.Scale * 1000, at(3), at(0), false));
      }
    }
    p.setPen(ink);
    p.setBrush(Qt::NoBrush);
    // Shape 14 strokes only sides 0–1, 1–2 and 2–3, leaving its curved side unlined; other shapes
    // need two vertices to be outlined.
    if (fx.Shape == 14)
      for (int i = 0; i < 3 && i + 1 < n; ++i) p.drawLine(poly[i], poly[i + 1]);
    else if (n >= 2)
      p.drawPolygon(poly);
  }
  p.restore();
}

void DrawFittingOnSection(QPainter& p, const SectionViewTransform& t, const CpxFitting& fx, GeoPoint anchor,
                          int boxHeight) {
  // The tag is the name's bounds widened a pixel each side, centred on the anchor's x.
  DrawPlacedFitting(p, t, fx, anchor, true);
  p.save();
  QFont f = p.font();
  f.setPointSize(8);
  p.setFont(f);
  const QString name = Q(fx.Name);
  const QRect r = p.fontMetrics().boundingRect(name).adjusted(-1, 0, 1, 0);
  const QRect at(t.SX(anchor.x) - r.width() / 2, boxHeight - 14, r.width(), r.height());
  p.fillRect(at, QColor::fromRgb(kFittingFill));
  p.setPen(QColor(255, 0, 255));
  p.drawText(at, Qt::AlignCenter, name);
  p.restore();
}

bool DrawPlacedOpening(QPainter& p, const SectionViewTransform& t, const PlanModel& m,
                       std::span<const CpxPlanObject> parts, std::span<const CpxOutlineVertex> vertices,
                       int32_t part, int32_t fitting, GeoPoint anchor, bool emphasised) {
  const bool known = fitting >= 0 && static_cast<size_t>(fitting) < m.PlanFittings.size();
  const CpxFitting* fx = known ? &m.PlanFittings[static_cast<size_t>(fitting)] : nullptr;
  const bool partKnown = part >= 0 && static_cast<size_t>(part) < parts.size();
  const CpxPlanObject* o = partKnown ? &parts[static_cast<size_t>(part)] : nullptr;
  const std::string fault =
      PlacedFittingFault(fx, fitting, m.PlanFittings.size(), part, parts.size(), o ? o->OutlineFirst : -1,
                         o ? o->OutlineEnd : -1, vertices.size());
  // A non-empty fault text is logged and the call returns before fx is dereferenced.
  if (!fault.empty()) {
    qWarning("%s", fault.c_str());
    return false;
  }
  CpxFitting shown = *fx;
  // The bounding box of the part's vertices from OutlineFirst up to OutlineEnd gives the width and
  // height for FittingSizedToPart; without a part the fitting is drawn as stored.
  if (o) {
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int32_t i = o->OutlineFirst; i < o->OutlineEnd; ++i) {
      const auto& v = vertices[static_cast<size_t>(i)];
      minX = std::min(minX, v.X), maxX = std::max(maxX, v.X), minY = std::min(minY, v.Y), maxY = std::max(maxY, v.Y);
    }
    shown = FittingSizedToPart(*fx, maxX - minX, maxY - minY);
  }
  DrawPlacedFitting(p, t, shown, anchor, emphasised);
  return true;
}

void DrawSectionTick(QPainter& p, const SectionViewTransform& t, bool red, const GeoSeg& s, int32_t face) {
  int dx = 0, dy = 0;
  // Codes 0 to 11 repeat every four; any other code leaves both offsets zero, so the three strokes
  // coincide.
  switch (face) {
    case 1: case 5: case 9: dy = -1; break;
    case 2: case 6: case 10: dx = -1; break;
    case 3: case 7: case 11: dy = 1; break;
    case 0: case 4: case 8: dx = 1; break;
    default: break;
  }
  p.save();
  p.setPen(QPen(red ? QColor(255, 0, 0) : QColor(0, 0x80, 0), 1));
  for (int k = 0; k < 3; ++k)
    p.drawLine(t.SX(s.x1) + k * dx, t.SY(s.y1) + k * dy, t.SX(s.x2) + k * dx, t.SY(s.y2) + k * dy);
  p.restore();
}

}  // namespace vorb
