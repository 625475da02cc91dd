/*
 * Builds an elevation of one axis and the pixel mapping to draw it. FszBuildSection unrolls the
 * axis's segments into cumulative distances, then finds the highest level and a caption for each
 * node. It then adds wall boxes with their openings span by span, a girder box per member and a
 * box per named column. Spans come from FszSectionSpan, which joins members across negative column
 * references, and depths come from the floor's girder list. FszFitSection scales the result into a
 * pixel box that X and Y read.
 */
#include "framing/FszSection.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "framing/FszSpans.h"

namespace vorb {

namespace {

inline size_t Z(int32_t v) { return static_cast<size_t>(v); }
inline float F(double v) { return static_cast<float>(v); }

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// The depth of the named girder, or 0 when the list has none of it.
float GirderDepthOrZero(const FszEditor& ed, const std::string& name, bool& found) {
  found = false;
  if (name.empty()) return 0;
  // Names starting with F read floor 1's list and others the current floor's; a floor outside the
  // table gives 0, not found.
  const int32_t floor = StartsWithLetter(name, 'F') ? 1 : ed.CurFloor;
  const auto& lists = ed.Lists.Lst.Girder;
  if (floor < 0 || Z(floor) >= lists.size()) return 0;
  for (const GirderLstRec& g : lists[Z(floor)])
    if (g.Name == name) {
      found = true;
      return g.DepthB;
    }
  return 0;
}

// A fitting size text in metres (texts above 10 are millimetres).
float SizeValue(const std::string& text) {
  double v = 0;
  // Example: "300" gives 0.3, while "0.3" and "10" stay as written; unparsable text gives 0.
  if (!TryTextToReal(Trim(text), v)) return 0;
  return F(v > 10 ? v / 1000 : v);
}

// A negative reference joins the member to its neighbour; arc members keep their references in
// separate fields.
int32_t StartRef(const FszGbwRec& r, bool wall) {
  if (r.IsArc()) return wall ? r.ArcStColumnW : r.ArcStColumn;
  return wall ? r.StColumnW : r.StColumn;
}
int32_t EndRef(const FszGbwRec& r, bool wall) {
  if (r.IsArc()) return wall ? r.ArcEdColumnW : r.ArcEdColumn;
  return wall ? r.EdColumnW : r.EdColumn;
}

}  // namespace

// Walks back while start references are negative and forward while end references are. Example:
// member 3 is negative at both ends, 2 starts and 4 ends non-negative: m = 3 gives 2004. Running
// past the last member gives end 0.
int32_t FszSectionSpan(const FszFloor& f, bool wall, int32_t g, int32_t m) {
  if (!f.HasGbw(g, m)) return m * 1000;
  if (f.Gbw(g, m).Kind == kSegDeleted) return m * 1000 + m;
  int32_t s = m;
  while (s > 0 && StartRef(f.Gbw(g, s), wall) < 0) --s;
  int32_t e = m;
  while (e < f.MemberNum(g) && EndRef(f.Gbw(g, e), wall) < 0) ++e;
  if (e >= f.MemberNum(g)) e = 0;
  return s * 1000 + e;
}

float FszSectionGirderDepth(const FszEditor& ed, const std::string& name) {
  bool found = false;
  const float d = GirderDepthOrZero(ed, name, found);
  return found ? d : 0.6f;
}

// Text up to and including H*, in any case, is dropped and *H appended: "H*900" becomes "900*H".
GeoPoint FszSectionOpeningSize(const FszEditor& ed, const std::string& nameIn, float lw, float hw) {
  std::string name = nameIn;
  const std::string upper = AsciiUpper(name);
  const size_t hs = upper.find("H*");
  if (hs != std::string::npos) name = name.substr(hs + 2) + "*H";
  const size_t star = name.find('*');
  // Without *, the first register entry with the trimmed name gives the size through SizeValue; if
  // none matches, the size is 0 by 0.
  if (star == std::string::npos) {
    for (const FszTategEntry& t : ed.Lists.Tateg)
      if (Trim(t.Name) == Trim(name)) {
        const float width = SizeValue(t.Size[0]);
        if (Trim(t.Shape) == "15") return {2 * width, 2 * width};
        if (Trim(t.Shape) == "14") return {width, SizeValue(t.Size[1]) + SizeValue(t.Size[2])};
        return {width, SizeValue(t.Size[1])};
      }
    return {0, 0};
  }
  std::string w = name.substr(0, star), h = name.substr(star + 1);
  // Replaces the first W or H, case-sensitive, with the wall length or height at two decimals, so
  // "W*H" on a 3 by 2.5 wall reads 3.00 by 2.50. Parts are read as written, and unparsable ones
  // give 0.
  auto put = [](std::string& s, char letter, float v) {
    const size_t p = s.find(letter);
    if (p != std::string::npos) s.replace(p, 1, FormatFloatFixed(v, 2));
  };
  put(w, 'W', lw);
  put(w, 'H', hw);
  put(h, 'W', lw);
  put(h, 'H', hw);
  double a = 0, b = 0;
  TryTextToReal(Trim(w), a);
  TryTextToReal(Trim(h), b);
  return {F(a), F(b)};
}

FszSection FszBuildSection(const FszEditor& ed, int32_t axis) {
  FszSection s;
  const FszFloor& f = ed.Floor;
  if (axis < 0 || axis >= f.GroupCount() || Z(axis) >= f.Line.size()) return s;
  s.Axis = axis;
  const auto& storeys = ed.Project.StoreyHeight;
  s.Storey = Z(ed.CurFloor) < storeys.size() ? storeys[Z(ed.CurFloor)] : 0;
  const float S = s.Storey;
  const auto& segs = f.Line[Z(axis)];
  const int32_t n = std::min(static_cast<int32_t>(segs.size()), f.MemberNum(axis));
  float at = 0;
  for (int32_t k = 0; k < n; ++k) {
    const FszLineRec& l = segs[Z(k)];
    float len = 0;
    if (l.IsArc()) {
      const GeoPoint a = NodePos(ed, l.ArcStart), b = NodePos(ed, l.ArcEnd);
      len = ArcLength(a.x, a.y, l.CentreX, l.CentreY, b.x, b.y, l.Radius);
    } else {
      const GeoPoint a = NodePos(ed, l.StartPoint), b = NodePos(ed, l.EndPoint);
      len = F(std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y));
    }
    // NodeAt has one entry more than SegLen: lengths 3 and 4 give 0, 3, 7 and Length 7.
    s.NodeAt.push_back(at);
    s.SegLen.push_back(len);
    at += len;
  }
  s.NodeAt.push_back(at);
  s.Length = at;

  // The highest level of the elevation.
  float top = S;
  // Values at or above kFszUnsetLimit never raise the top; member top and height fields count from
  // the storey height, while node levels are taken as they are.
  auto raise = [&](float v) {
    if (v < kFszUnsetLimit) top = std::max(top, v);
  };
  for (int32_t k = 0; k < n; ++k) {
    const FszGbwRec& m = f.Gbw(axis, k);
    if (const FszMemberRec* node = f.Node(FszNodeIndex(m.StColumn))) raise(node->Level);
    if (k == n - 1)
      if (const FszMemberRec* node = f.Node(FszNodeIndex(m.EdColumn))) raise(node->Level);
    for (float v : {m.TopSt, m.TopEd, m.HeightSt, m.HeightEd})
      if (v < kFszUnsetLimit) raise(S + v);
  }
  s.Top = top;

  // Captions: the first other axis with a segment ending at the node.
  for (int32_t k = 0; k <= n; ++k) {
    // One caption per node, n + 1 in all; the lowest-indexed other line touching the node names
    // it, comparing the stored node values.
    const int32_t node = k < n ? segs[Z(k)].StartPoint : (n > 0 ? segs[Z(n - 1)].EndPoint : kFszNone);
    std::string caption = " ";
    for (int32_t l = 0; l < f.LineCount() && caption == " "; ++l) {
      if (l == axis) continue;
      for (const FszLineRec& o : f.Line[Z(l)])
        if (o.StartPoint == node || o.EndPoint == node) {
          if (Z(l) < f.LineName.size()) caption = Trim(f.LineName[Z(l)].Text);
          if (caption.empty()) caption = " ";
          break;
        }
    }
    s.NodeCaption.push_back(caption);
  }
  if (n == 0) return s;

  auto named = [&](int32_t node) {
    const FszMemberRec* c = f.Node(FszNodeIndex(node));
    return c && !c->Name.empty();
  };
  // The ends of a span box: past the column faces.
  auto spanEnds = [&](int32_t a, int32_t b, float& x0, float& x1) {
    x0 = s.NodeAt[Z(a)] + (named(f.Gbw(axis, a).StColumn) ? 0.25f : 0.0f);
    x1 = s.NodeAt[Z(b + 1)] - (named(f.Gbw(axis, b).EdColumn) ? 0.25f : 0.0f);
  };
  // A set wall height is the top directly. Otherwise the top sits a girder depth below the member
  // top or below the storey height, with depth 0 when the girder is unlisted.
  auto wallTop = [&](const FszGbwRec& m, float wallV, float topV) {
    bool found = false;
    const float depth = GirderDepthOrZero(ed, m.Name, found);
    if (wallV < kFszUnsetLimit) return wallV;
    if (topV < kFszUnsetLimit) return topV + S - depth;
    return S - depth;
  };

  // Walls and their openings, span by span.
  for (int32_t a = 0, runs = 0; a < n && runs < 100000; ++runs) {
    const int32_t code = FszSectionSpan(f, true, axis, a);
    int32_t first = code / 1000, last = code % 1000;
    // An end of 0 before the start means the span ran past the axis end.
    if (last < first) last = n - 1;
    const FszGbwRec& m = f.Gbw(axis, first);
    const FszGbwRec& z = f.Gbw(axis, last);
    const std::string name = Trim(m.WallName);
    if (m.Kind != kSegDeleted && !name.empty()) {
      float x0 = 0, x1 = 0;
      spanEnds(first, last, x0, x1);
      const float t1 = wallTop(z, z.HeightEd, z.TopEd), t0 = wallTop(m, m.HeightSt, m.TopSt);
      FszSectionBox w;
      w.Name = name;
      w.Continued = m.StColumnW < 0;
      w.Corners = {{x0, 0}, {x1, 0}, {x1, t1}, {x0, t0}};
      s.Walls.push_back(w);
      const float lw = x1 - x0, hw = (t0 + t1) / 2;
      for (const FixAllRec& o : f.FixAllList) {
        if (o.FixLine != axis || o.FixSeg != first) continue;
        std::string oname = o.FixName;
        int32_t pos = o.FixPos;
        FszSectionBox b;
        // FixPos over 99 holds a count in its hundreds: that many trailing name characters become
        // SizeText, whose girder depth is the band, and the rest is the position code. Example:
        // 305 cuts 3 characters and leaves code 5.
        if (pos > 99) {
          const size_t cut = std::min(oname.size(), static_cast<size_t>(pos / 100));
          b.SizeText = oname.substr(oname.size() - cut);
          oname = oname.substr(0, oname.size() - cut);
          bool found = false;
          b.Band = GirderDepthOrZero(ed, b.SizeText, found);
          pos %= 100;
        }
        const GeoPoint size = FszSectionOpeningSize(ed, oname, lw, hw);
        const float ww = size.x, hh = size.y;
        float r = 0;
        // Centre offset from x0: codes 10–12 centre the opening; 1, 4, 7 and 13 set its left edge
        // at x0; 3, 6, 9 and 15 set its right edge at x1. Other codes measure from the first
        // segment's start node to FixA, FixB (x only on an arc), less the column inset.
        switch (pos) {
          case 10: case 11: case 12: r = lw / 2; break;
          case 1: case 4: case 7: case 13: r = ww / 2; break;
          case 3: case 6: case 9: case 15: r = lw - ww / 2; break;
          default: {
            const FszLineRec& l0 = segs[Z(first)];
            const GeoPoint p0 = NodePos(ed, l0.StartPoint);
            r = l0.IsArc() ? std::fabs(o.FixA - p0.x)
                           : F(std::hypot(static_cast<double>(o.FixA) - p0.x, static_cast<double>(o.FixB) - p0.y));
            r -= x0 - s.NodeAt[Z(first)];
          }
        }
        // Codes 1–3 and 10 sit the opening on level 0, 7–9 and 12 bring its top to the mean height
        // hw, and others centre it at hw / 2.
        float c = hw / 2;
        if ((pos >= 1 && pos <= 3) || pos == 10) c = hh / 2;
        else if ((pos >= 7 && pos <= 9) || pos == 12) c = hw - hh / 2;
        const float v = x0 + r;
        b.Name = Trim(oname);
        // Bottom pair, band-underside pair, top pair; with Band 0 the middle pair repeats the top.
        b.Corners = {{v - ww / 2, c - hh / 2}, {v + ww / 2, c - hh / 2}, {v + ww / 2, c + hh / 2 - b.Band},
                     {v - ww / 2, c + hh / 2 - b.Band}, {v - ww / 2, c + hh / 2}, {v + ww / 2, c + hh / 2}};
        s.Openings.push_back(b);
      }
    }
    a = std::max(last, a) + 1;
  }

  // Girders: a box per member, the label once per span.
  for (int32_t k = 0; k < n; ++k) {
    const FszGbwRec& m = f.Gbw(axis, k);
    const std::string name = Trim(m.Name);
    if (m.Kind == kSegDeleted || name.empty()) continue;
    float x0 = 0, x1 = 0;
    spanEnds(k, k, x0, x1);
    const float d = FszSectionGirderDepth(ed, m.Name);
    const float ta = m.TopSt < kFszUnsetLimit ? m.TopSt : 0, tb = m.TopEd < kFszUnsetLimit ? m.TopEd : 0;
    FszSectionBox g;
    // Only the first member of a girder span carries the name.
    g.Name = FszSectionSpan(f, false, axis, k) / 1000 == k ? name : std::string();
    g.Continued = m.StColumn < 0;
    g.Corners = {{x0, ta + S - d}, {x1, tb + S - d}, {x1, S + tb}, {x0, S + ta}};
    s.Girders.push_back(g);
  }

  // Columns at the nodes.
  auto column = [&](int32_t node, int32_t k) {
    const FszMemberRec* c = f.Node(FszNodeIndex(node));
    if (!c || Trim(c->Name).empty()) return;
    const float t = c->Level < kFszUnsetLimit ? c->Level : S;
    const float d = s.NodeAt[Z(k)];
    FszSectionBox b;
    b.Name = Trim(c->Name);
    b.Continued = node < 0;
    b.Corners = {{d - 0.25f, 0}, {d + 0.25f, 0}, {d + 0.25f, t}, {d - 0.25f, t}};
    s.Columns.push_back(b);
  };
  // Straight members give their start column, a deleted one gives the previous member's end column
  // at its node, and arcs give none; the last node follows the last member unless that member is
  // an arc.
  for (int32_t k = 0; k < n; ++k) {
    const FszGbwRec& m = f.Gbw(axis, k);
    if (m.Kind == kSegStraight) column(m.StColumn, k);
    else if (m.Kind == kSegDeleted && k > 0) column(f.Gbw(axis, k - 1).EdColumn, k);
  }
  if (f.Gbw(axis, n - 1).Kind != kSegArc) column(f.Gbw(axis, n - 1).EdColumn, n);
  return s;
}

int32_t FszSectionView::X(float d) const { return RoundI32(d * Scale + OriginX); }
int32_t FszSectionView::Y(float z) const { return OriginY - RoundI32(z * Scale); }

FszSectionView FszFitSection(const FszSection& s, int32_t w, int32_t h) {
  // Zero extents become 0.001 so the scale never divides by zero.
  const float L = s.Length == 0 ? 0.001f : s.Length;
  const float Zt = s.Top == 0 ? 0.001f : s.Top;
  FszSectionView v;
  // The smaller scale fits both ways with 20 pixels clear. Example: a 440 by 240 box and a 10 by 5
  // section give scale 40, OriginX 20 and OriginY 220, so x runs from 20 to 420 and y from 220 up
  // to 20.
  v.Scale = std::min((w - 40) / L, (h - 40) / Zt);
  v.OriginX = w / 2 - RoundI32(L / 2 * v.Scale);
  v.OriginY = RoundI32(Zt / 2 * v.Scale) + h / 2;
  return v;
}

}  // namespace vorb
