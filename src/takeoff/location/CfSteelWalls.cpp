/*
 * Builds wall core lines for a steel-frame building directly from the steel frame.
 * MakeSteelOuterWallLines offsets the unnamed reference line inward, lines the columns it crosses,
 * then drops lines whose midpoint falls outside the new outer outline. MakeSteelInnerWallLines
 * chains the closed outer wall, offsets it inward and cuts it at the column surrounds. Both pass
 * frames through OffsetAndMerge, which uses w.WorkFrameEdges as scratch, append lines with
 * AppendSteelLine, and end with RebuildFrameKeepingColumns and ClearCoreLinePicks so that w's
 * frame matches the new lines. Input errors are shown and return false before any core line
 * changes.
 */
#include "takeoff/location/CfSteelWalls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "takeoff/geometry/CfCoreNetwork.h"
#include "takeoff/geometry/CfFrameOffset.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

// The ray length handed to FindNearPoint for inside tests.
constexpr float kRayLength = 300;
// Line names are cut to this many bytes.
constexpr size_t kNameBytes = 32;
// The most steps the outer-wall chain may take.
constexpr int kMaxChain = 10000;
constexpr const char* kSteelMark = "SC";

bool IsSteelLine(const CfCoreLineRec& l) { return CfHas(l.Name(), kSteelMark); }
// Slot 80 holds 1 on column-surround lines, as AppendSteelLine writes it.
bool IsSurroundLine(const CfCoreLineRec& l) { return l.I32(80) == 1; }

// A typed offset in metres as the wall-width code of a frame edge (mm × 2).
int32_t WidthCode(double metres) { return static_cast<int32_t>(Round(metres * 1000)) * 2; }

// A text that isn't a number is reported and false is returned.
bool ReadMetres(const std::string& text, double& v) {
  if (TryTextToReal(text, v)) return true;
  ShowError(NotRealMessage(text));
  return false;
}

// The frame moved to its faces and its straight runs merged: the result.
std::vector<CfSegRec> OffsetAndMerge(CfGeoWork& w, std::vector<CfSegRec> frame) {
  // Every call overwrites w.WorkFrameEdges; KeepEdgeAttrs is forced on only for the offset and
  // then put back.
  w.WorkFrameEdges = std::move(frame);
  const bool keep = w.KeepEdgeAttrs;
  w.KeepEdgeAttrs = true;
  OffsetFrameToWallFaces(w);
  w.KeepEdgeAttrs = keep;
  MergeCollinearFrameEdges(w);
  return w.WorkFrameEdges;
}

// The outline is taken as the polygon of its edges' start points, in order.
bool InsideOutline(CfGeoWork& w, const std::vector<CfSegRec>& outline, float x, float y) {
  std::vector<GeoPoint> points;
  for (const CfSegRec& s : outline) points.push_back({s.X1(), s.Y1()});
  FillPointBuffer(w, points);
  return FindNearPoint(w, x, y, kRayLength, kIntersectWithEnds);
}

GeoPoint Mid(const CfSegRec& s) { return {(s.X1() + s.X2()) / 2, (s.Y1() + s.Y2()) / 2}; }
GeoPoint Mid(const CfCoreLineRec& l) { return {(l.X1() + l.X2()) / 2, (l.Y1() + l.Y2()) / 2}; }

// The line made for an edge: numbered by the list's count, of the kind, at
// the storey's wall height, a column-surround line marked at 80.
void AppendSteelLine(CfEditor& e, const CfSegRec& edge, const std::string& kind, int32_t heightMm, bool surround) {
  CfCoreLineRec l;
  // The group is the list's size before the push, so a line appended to 11 lines gets group 11.
  l.SetGroup(static_cast<int32_t>(e.CfCurCoreLines.size()));
  l.b[12] = 1;
  l.Set(edge.X1(), edge.Y1(), edge.X2(), edge.Y2());
  l.SetName(CutToBytes(kind, kNameBytes));
  l.SetHeightMm(heightMm);
  // Start and end heights are in metres: 2650 mm gives 2.65.
  l.SetStartHeight(static_cast<float>(heightMm / 1000.0));
  l.SetEndHeight(static_cast<float>(heightMm / 1000.0));
  l.SetI32(80, surround ? 1 : 0);
  e.CfCurCoreLines.push_back(l);
}

bool WallHeight(const SteelWallInput& in, int32_t& heightMm) {
  double slab = 0;
  if (!ReadMetres(in.slabText, slab)) return false;
  // The height is storey minus slab in mm, rounded: 3.0 and 0.35 give 2650.
  heightMm = static_cast<int32_t>(Round((static_cast<double>(in.storeyHeight) - slab) * 1000));
  return true;
}

// The steel columns: runs of consecutive "SC" lines with one number.
std::vector<std::pair<size_t, size_t>> SteelColumns(const std::vector<CfCoreLineRec>& lines) {
  // A run ends at a non-steel line or at a change of group, so one group split by another line
  // counts as two columns.
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < lines.size();) {
    if (!IsSteelLine(lines[i])) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < lines.size() && IsSteelLine(lines[j]) && lines[j].Group() == lines[i].Group()) ++j;
    runs.push_back({i, j});
    i = j;
  }
  return runs;
}

// Pieces of the edge cut at its crossings with the cutters, from its start.
std::vector<CfSegRec> CutAt(const CfSegRec& edge, const std::vector<CfSegRec>& cutters) {
  std::vector<std::pair<float, GeoPoint>> at;
  for (const CfSegRec& c : cutters) {
    GeoPoint p;
    if (IntersectSegments(GeoOf(edge), GeoOf(c), p, kIntersectNormal))
      at.push_back({Dist(edge.X1(), edge.Y1(), p.x, p.y), p});
  }
  // stable_sort keeps the cutters' order for crossings at equal distance.
  std::stable_sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<CfSegRec> pieces;
  GeoPoint from{edge.X1(), edge.Y1()};
  for (const auto& [d, p] : at) {
    // A crossing closer than 0.001 to the last cut makes no piece, including one at the edge's
    // start; the final piece obeys the same rule.
    if (Dist(from.x, from.y, p.x, p.y) < 0.001f) continue;
    pieces.push_back(SegOf(from.x, from.y, p.x, p.y));
    from = p;
  }
  if (Dist(from.x, from.y, edge.X2(), edge.Y2()) >= 0.001f) pieces.push_back(SegOf(from.x, from.y, edge.X2(), edge.Y2()));
  return pieces;
}

// The thickness between the first and second "/" of a label: -1 without
// "/", -2 with a single one.
int ThicknessOf(const std::string& label, std::string& text) {
  // On success, 0 is returned and text is the part between the slashes: "W/100/x" gives "100".
  const size_t a = label.find('/');
  if (a == std::string::npos) return -1;
  const size_t b = label.find('/', a + 1);
  if (b == std::string::npos) return -2;
  text = label.substr(a + 1, b - a - 1);
  return 0;
}

constexpr const char* kSlashMessage =
    "壁は/100/などの様に壁名称の後に、必ず/(ｽﾗｯｼｭ)間に単位mmで厚さを記入しなければなりません。";

void ClearMarks(CfEditor& e) {
  for (CfCoreLineRec& l : e.CfCurCoreLines) l.SetPick(0);
}

// The frame rebuilt over the walls alone, the column lines (held whole,
// as the column mode keeps them) after them.
void RebuildFrameKeepingColumns(CfEditor& e, CfGeoWork& w) {
  std::vector<CfCoreLineRec> walls, columns;
  // Any line whose name holds 柱 is treated as a column. It is left out of the frame build and
  // appended after the walls, so columns move to the end of the list.
  for (const CfCoreLineRec& l : e.CfCurCoreLines) (CfHas(l.Name(), "柱") ? columns : walls).push_back(l);
  BuildFrameFromCoreLines(w, walls);
  walls.insert(walls.end(), columns.begin(), columns.end());
  e.CfCurCoreLines = std::move(walls);
}

}  // namespace

std::string SteelLabelKind(const std::string& label) {
  // The kind is the text between the first '[' and the last ']', so "外壁[ALC/100/]" gives
  // "ALC/100/"; a missing or misordered bracket gives empty.
  if (!SteelLabelChosen(label)) return "";
  const size_t open = label.find('[');
  const size_t close = label.rfind(']');
  if (open == std::string::npos || close == std::string::npos || close <= open) return "";
  return label.substr(open + 1, close - open - 1);
}

void ClearCoreLinePicks(CfEditor& e) {
  for (CfCoreLineRec& l : e.CfCurCoreLines) {
    l.SetTrace(0);
    l.SetPick(0);
  }
}

// 9999 means no steel line was found. A shortest line of 0.3 gives round(300 / 5) = 60.
std::optional<int> SteelAdhesionRange(const CfEditor& e) {
  float shortest = 9999;
  for (const CfCoreLineRec& l : e.CfCurCoreLines)
    if (IsSteelLine(l)) shortest = std::min(shortest, Dist(l.X1(), l.Y1(), l.X2(), l.Y2()));
  if (shortest >= 9999) return std::nullopt;
  return static_cast<int>(Round(static_cast<double>(shortest) * 1000 / 5));
}

std::string WallKindTemplateTail(const std::string& text) {
  const size_t slash = text.find('/');
  // For example, "ALC/100/in" gives "/100/in".
  return slash == std::string::npos ? std::string() : text.substr(slash);
}

size_t RemoveCreatedWallKinds(std::vector<CfNamedEntryRec>& colours, const std::vector<std::string>& names) {
  // An entry's name is its text up to the first backslash; a name holding 通り芯 is kept even if
  // listed.
  return std::erase_if(colours, [&](const CfNamedEntryRec& c) {
    const std::string text = c.Text();
    const std::string name = text.substr(0, text.find('\\'));
    return !CfHas(name, "通り芯") && std::find(names.begin(), names.end(), name) != names.end();
  });
}

bool MakeSteelOuterWallLines(CfEditor& e, CfGeoWork& w, const SteelWallInput& in) {
  std::vector<CfSegRec> reference;
  for (const CfCoreLineRec& l : e.CfCurCoreLines)
    if (l.Name().empty()) reference.push_back(SegOf(l.X1(), l.Y1(), l.X2(), l.Y2()));
  if (reference.empty()) {
    ShowMessage("外壁設定基準ラインを鉄骨中心点を結び一筆書きで閉じて逆時計回りに作成してください。");
    return false;
  }
  double offset = 0, columnOffset = 0;
  int32_t heightMm = 0;
  const std::string wallKind = SteelLabelKind(in.wallLabel), columnKind = SteelLabelKind(in.columnLabel);
  if (!ReadMetres(in.wallOffset, offset) || !WallHeight(in, heightMm)) return false;
  if (!columnKind.empty() && !ReadMetres(in.columnOffset, columnOffset)) return false;
  // The sign is set below: the outer frame uses -|code| and the column frames +|code|.
  const int32_t code = WidthCode(offset);

  // The outer wall lies inside the reference line by the offset.
  std::vector<CfSegRec> frame;
  for (const CfSegRec& r : reference) frame.push_back(FrameEdgeOf(r.X1(), r.Y1(), r.X2(), r.Y2(), -std::abs(code)));
  // The steel columns the reference line runs through; a column whose
  // centre lies within the offset of the line is lined at the offset.
  std::vector<int32_t> crossed;
  // nearLine holds the groups of columns whose centre lies within the offset of the reference
  // line.
  std::map<int32_t, bool> nearLine;
  for (const auto& [a, b] : SteelColumns(e.CfCurCoreLines)) {
    const int32_t n = e.CfCurCoreLines[a].Group();
    GeoPoint centre{0, 0};
    bool cut = false;
    for (size_t i = a; i < b; ++i) {
      const CfCoreLineRec& l = e.CfCurCoreLines[i];
      // The centre is the mean of the run's start points, added one share at a time.
      centre.x += l.X1() / static_cast<float>(b - a);
      centre.y += l.Y1() / static_cast<float>(b - a);
      GeoPoint p;
      for (const CfSegRec& r : reference)
        cut = cut || IntersectSegments(GeoOf(r), {l.X1(), l.Y1(), l.X2(), l.Y2()}, p, kIntersectNormal);
    }
    if (cut) crossed.push_back(n);
    for (const CfSegRec& r : reference)
      if (SegmentDistance(r, centre.x, centre.y) <= offset + 0.0005) nearLine[n] = true;
  }
  const std::vector<CfSegRec> outer = OffsetAndMerge(w, frame);
  ClearCoreLinePicks(e);
  // firstNew marks where the new lines start; the column loop reads only older lines, so the new
  // wall lines are never taken as column sides.
  const size_t firstNew = e.CfCurCoreLines.size();
  for (const CfSegRec& edge : outer) AppendSteelLine(e, edge, wallKind, heightMm, false);

  if (!columnKind.empty()) {
    for (int32_t n : crossed) {
      std::vector<CfSegRec> column;
      const bool ext = nearLine.count(n) > 0;
      // A column near the line is lined at the wall offset, any other at the column offset.
      const int32_t c = ext ? code : WidthCode(columnOffset);
      for (size_t i = 0; i < firstNew; ++i) {
        const CfCoreLineRec& l = e.CfCurCoreLines[i];
        if (IsSteelLine(l) && l.Group() == n) column.push_back(FrameEdgeOf(l.X1(), l.Y1(), l.X2(), l.Y2(), std::abs(c)));
      }
      // Fewer than three sides make no outline.
      if (column.size() < 3) continue;
      for (const CfSegRec& edge : OffsetAndMerge(w, column)) AppendSteelLine(e, edge, columnKind, heightMm, true);
    }
  }
  // Lines outside the outer wall go; the outer wall's own lines and the
  // steel columns (each kept whole) stay.
  std::vector<CfCoreLineRec> kept;
  for (size_t i = 0; i < e.CfCurCoreLines.size(); ++i) {
    const CfCoreLineRec& l = e.CfCurCoreLines[i];
    // own covers only the outer wall lines; the column surround lines appended after them stay
    // only if their midpoint is inside.
    const bool own = i >= firstNew && i < firstNew + outer.size();
    const GeoPoint m = Mid(l);
    if (own || IsSteelLine(l) || InsideOutline(w, outer, m.x, m.y)) kept.push_back(l);
  }
  e.CfCurCoreLines = std::move(kept);
  RebuildFrameKeepingColumns(e, w);
  ClearCoreLinePicks(e);
  return true;
}

bool MakeSteelInnerWallLines(CfEditor& e, CfGeoWork& w, const SteelWallInput& in) {
  // The outer wall: the kind of the real wall line lowest on the plan.
  std::string outerKind;
  // The kind of the line with the smallest midpoint y is taken as the outer wall's kind. Unnamed,
  // RC column, Dmy, steel and surround lines are skipped, as are groups from 10000 up.
  float lowest = 9999.0f;
  for (const CfCoreLineRec& l : e.CfCurCoreLines) {
    const std::string name = l.Name();
    if (name.empty() || CfHas(name, "RC柱") || CfHas(name, "Dmy") || IsSteelLine(l) || IsSurroundLine(l) ||
        l.Group() >= 10000)
      continue;
    const float y = Mid(l).y;
    if (y < lowest) lowest = y, outerKind = name;
  }
  const std::string wallKind = SteelLabelKind(in.wallLabel), columnKind = SteelLabelKind(in.columnLabel);
  std::string thickness;
  // With no slash in the wall label, the user is asked to pick a kind. With a single slash in
  // either label, the thickness form is asked for.
  const int wallSlashes = ThicknessOf(in.wallLabel, thickness);
  if (wallSlashes == -1) {
    ShowMessage("外壁面" + in.wallLabel + "に接し作成する内壁面を壁種リストより指定してください。");
    return false;
  }
  if (wallSlashes == -2 || ThicknessOf(in.columnLabel, thickness) == -2) {
    ShowMessage(kSlashMessage);
    return false;
  }
  if (outerKind.empty()) {
    ShowMessage("外壁面" + in.wallLabel + "に接し作成する内壁面を壁種リストより指定してください。");
    return false;
  }
  if (in.wallOffset.empty()) {
    ShowMessage("外面壁から設置する内面壁の芯々間のｸﾘｱﾗﾝｽ値を単位mmで入力してください。");
    return false;
  }
  double offset = 0, columnOffset = 0;
  int32_t heightMm = 0;
  if (!ReadMetres(in.wallOffset, offset) || !WallHeight(in, heightMm)) return false;
  // The inner frame is always at -|code|: 0.1 gives -200.
  const int32_t code = -std::abs(WidthCode(offset));

  // Chain the outer wall from its lowest level line round.
  auto& lines = e.CfCurCoreLines;
  std::vector<size_t> marked;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].Name() == outerKind) marked.push_back(i);
  size_t start = lines.size();
  // The start is the outer wall line with the lowest start y among those whose x span exceeds 0.1,
  // so vertical lines never start the chain.
  for (size_t i : marked)
    if (std::fabs(lines[i].X2() - lines[i].X1()) > 0.1f && (start == lines.size() || lines[i].Y1() < lines[start].Y1()))
      start = i;
  if (start == lines.size()) {
    ShowMessage(outerKind + "が閉じていません。外壁指定線分を閉じ（必須）てから内壁面を作成してください。");
    return false;
  }
  std::vector<bool> used(lines.size(), false);
  used[start] = true;
  const CfCoreLineRec& s0 = lines[start];
  GeoPoint from{s0.X1(), s0.Y1()}, to{s0.X2(), s0.Y2()};
  // The chain runs from the start line's left end.
  if (from.x > to.x) std::swap(from, to);
  const GeoPoint first = from;
  std::vector<CfSegRec> frame{FrameEdgeOf(from.x, from.y, to.x, to.y, code)};
  // Two ends match within 0.001 in both x and y.
  const auto near = [](GeoPoint a, float x, float y) { return std::fabs(a.x - x) <= 0.001f && std::fabs(a.y - y) <= 0.001f; };
  bool closed = false;
  // Each step takes the first unused line that touches the current end, at either of its ends,
  // until the chain returns to its first point. When no line touches, the walk stops and the wall
  // counts as not closed.
  for (int step = 0; step < kMaxChain && !closed; ++step) {
    bool went = false;
    for (size_t i : marked) {
      if (used[i]) continue;
      const CfCoreLineRec& l = lines[i];
      GeoPoint next;
      if (near(to, l.X1(), l.Y1())) next = {l.X2(), l.Y2()};
      else if (near(to, l.X2(), l.Y2())) next = {l.X1(), l.Y1()};
      else continue;
      used[i] = true;
      frame.push_back(FrameEdgeOf(to.x, to.y, next.x, next.y, code));
      to = next;
      went = true;
      closed = near(first, to.x, to.y);
      break;
    }
    if (!went) break;
  }
  if (!closed) {
    ShowMessage(outerKind + "が閉じていません。外壁指定線分を閉じ（必須）てから内壁面を作成してください。");
    return false;
  }
  const std::vector<CfSegRec> inner = OffsetAndMerge(w, frame);

  // The walls round the steel columns: those made before, or new ones.
  std::vector<std::vector<CfSegRec>> surrounds;
  bool madeBefore = false;
  // Surround lines already present are reused instead of making new ones. Consecutive surround
  // lines form a loop, closed when a line ends at the loop's first point.
  for (const CfCoreLineRec& l : lines) madeBefore = madeBefore || IsSurroundLine(l);
  if (madeBefore) {
    std::vector<CfSegRec> loop;
    for (const CfCoreLineRec& l : lines) {
      if (!IsSurroundLine(l)) continue;
      loop.push_back(SegOf(l.X1(), l.Y1(), l.X2(), l.Y2()));
      if (near({loop.front().X1(), loop.front().Y1()}, l.X2(), l.Y2())) {
        surrounds.push_back(loop);
        loop.clear();
      }
    }
  } else {
    const auto columns = SteelColumns(lines);
    if (!columns.empty()) {
      if (in.columnOffset.empty()) {
        ShowMessage("鉄骨柱から設置する内面壁へのｸﾘｱﾗﾝｽ値を単位mmで入力してください。");
        return false;
      }
      if (!ReadMetres(in.columnOffset, columnOffset)) return false;
      for (const auto& [a, b] : columns) {
        // Columns of fewer than three lines are skipped.
        if (b - a < 3) continue;
        std::vector<CfSegRec> column;
        for (size_t i = a; i < b; ++i)
          column.push_back(
              FrameEdgeOf(lines[i].X1(), lines[i].Y1(), lines[i].X2(), lines[i].Y2(), std::abs(WidthCode(columnOffset))));
        surrounds.push_back(OffsetAndMerge(w, column));
      }
    }
  }
  std::vector<CfSegRec> cutters;
  for (const auto& s : surrounds) cutters.insert(cutters.end(), s.begin(), s.end());
  // A piece whose midpoint lies inside a surround of at least three edges is dropped, so the inner
  // wall breaks around each column.
  const auto insideSurround = [&](GeoPoint m) {
    for (const auto& s : surrounds)
      if (s.size() >= 3 && InsideOutline(w, s, m.x, m.y)) return true;
    return false;
  };
  std::vector<CfSegRec> wallPieces, surroundPieces;
  for (const CfSegRec& edge : inner)
    for (const CfSegRec& p : CutAt(edge, cutters))
      if (!insideSurround(Mid(p))) wallPieces.push_back(p);
  // New surround lines are made only when none existed before and a column kind is chosen, and
  // only their parts inside the inner outline are kept.
  if (!madeBefore && !columnKind.empty()) {
    for (const CfSegRec& edge : cutters)
      for (const CfSegRec& p : CutAt(edge, inner)) {
        const GeoPoint m = Mid(p);
        if (InsideOutline(w, inner, m.x, m.y)) surroundPieces.push_back(p);
      }
  }
  for (const CfSegRec& p : wallPieces) AppendSteelLine(e, p, wallKind, heightMm, false);
  for (const CfSegRec& p : surroundPieces) AppendSteelLine(e, p, columnKind, heightMm, true);
  ClearMarks(e);
  RebuildFrameKeepingColumns(e, w);
  ClearCoreLinePicks(e);
  // The result is true only when some inner wall piece was made; surround pieces alone count as
  // nothing made.
  return !wallPieces.empty();
}

}  // namespace vorb
