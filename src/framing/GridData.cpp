/*
 * Provides the grid model's position and length helpers and reads and writes its Grid.vrb file.
 * EncodeGridFile writes the counts, nX·nY base nodes, the points, per-line segment counts followed
 * by every line's segments, line names, X and Y spans, nX + 1 and nY + 1 street names and a
 * closing 1. DecodeGridFile reads the same order through a bounds-checked Cursor into a fresh
 * model and checks that segments name existing points. Only then does it move the result into the
 * caller's model. LoadGridFile clears the model first, so a missing file leaves it empty.
 */
#include "framing/GridData.h"

#include <span>

#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"

namespace vorb {

// k must name an existing point; the position includes the point's set-back.
GeoPoint GridModel::Pos(int32_t k) const {
  const GridPoint& p = Points[static_cast<size_t>(k)];
  return {p.X + p.DX, p.Y + p.DY};
}

// Spans are summed in their stored unit and divided by 1000. Spans 6000 and 4500 give 10.5, which
// XLengthLabel shows as "X=10.500m".
double GridModel::XTotal() const {
  double sum = 0;
  for (int32_t i = 0; i < XLineCount; ++i) sum += XSpans[static_cast<size_t>(i)];
  return sum / 1000.0;
}

double GridModel::YTotal() const {
  double sum = 0;
  for (int32_t i = 0; i < YLineCount; ++i) sum += YSpans[static_cast<size_t>(i)];
  return sum / 1000.0;
}

GeoSeg GridModel::SegOf(const GridSegment& s) const {
  GeoPoint a = Pos(s.StartPoint), b = Pos(s.EndPoint);
  return {a.x, a.y, b.x, b.y};
}

GeoArc GridModel::ArcOf(const GridSegment& s) const {
  GeoPoint a = Pos(s.ArcStart), b = Pos(s.ArcEnd);
  GeoArc arc;
  arc.cx = s.CentreX;
  arc.cy = s.CentreY;
  arc.r = s.Radius;
  arc.sx = a.x;
  arc.sy = a.y;
  arc.ex = b.x;
  arc.ey = b.y;
  return arc;
}

void ClearGridModel(GridModel& m) { m = GridModel{}; }

// --- Grid.vrb -------------------------------------------------------------

namespace {

// Stores the float's bit pattern, not a rounded integer.
void AppendF32(std::vector<uint8_t>& out, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  AppendI32(out, static_cast<int32_t>(u));
}

template <class R>
void AppendOne(std::vector<uint8_t>& out, const R& r) {
  // Grows the buffer by the record's fixed size and encodes the record in place there.
  size_t at = out.size();
  out.resize(at + R::kSize);
  EncodeRecord(r, std::span<uint8_t>(out).subspan(at, R::kSize));
}

// Reads fields one after another, refusing to pass the end of the file.
class Cursor {
 public:
  Cursor(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
      : file_(file), b_(bytes) {}
  // Any read that would pass the end throws FileError with the damaged-file message.
  void Need(uint64_t n) const {
    if (at_ + n > b_.size()) throw FileError(file_, DamagedFileMessage(file_));
  }
  int32_t I32() {
    Need(4);
    int32_t v = ReadI32At(b_, at_);
    at_ += 4;
    return v;
  }
  float F32() {
    int32_t i = I32();
    float f;
    std::memcpy(&f, &i, 4);
    return f;
  }
  // A count within 0 … capacity.
  int32_t Count(int32_t capacity) {
    int32_t n = I32();
    if (n < 0 || n > capacity) throw FileError(file_, DamagedFileMessage(file_));
    return n;
  }
  template <class R>
  std::vector<R> Records(int64_t count, int64_t capacity) {
    auto out = DecodeRecords<R>(file_, b_, at_, count, capacity);
    at_ += static_cast<size_t>(count) * R::kSize;
    return out;
  }
  [[noreturn]] void Fail() const { throw FileError(file_, DamagedFileMessage(file_)); }

 private:
  const std::filesystem::path& file_;
  std::span<const uint8_t> b_;
  size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> EncodeGridFile(const GridModel& m) {
  std::vector<uint8_t> out;
  const size_t nX = static_cast<size_t>(m.XLineCount), nY = static_cast<size_t>(m.YLineCount);
  AppendI32(out, m.XLineCount);
  AppendI32(out, m.YLineCount);
  AppendI32(out, m.PointCount());
  // Missing base nodes are padded with defaults, so exactly nX·nY records follow the header
  // counts.
  for (size_t k = 0; k < nX * nY; ++k)
    AppendOne(out, k < m.BaseNodes.size() ? m.BaseNodes[k] : BaseNode{});
  AppendRecords(out, m.Points);
  AppendI32(out, m.LineCount());
  for (const GridLine& l : m.Lines) AppendI32(out, l.Count());
  for (const GridLine& l : m.Lines) AppendRecords(out, l.Segments);
  for (const GridLine& l : m.Lines) AppendOne(out, l.Name);
  for (size_t i = 0; i < nX; ++i) AppendF32(out, m.XSpans[i]);
  for (size_t i = 0; i < nY; ++i) AppendF32(out, m.YSpans[i]);
  for (size_t i = 0; i <= nX; ++i) AppendOne(out, m.XStreetNames[i]);
  for (size_t i = 0; i <= nY; ++i) AppendOne(out, m.YStreetNames[i]);
  AppendI32(out, 1);
  return out;
}

void DecodeGridFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                    GridModel& m) {
  Cursor c(file, bytes);
  GridModel g;
  // The street-name tables hold nX + 1 and nY + 1 names.
  g.XLineCount = c.Count(kGridSpanCapacity - 1);
  g.YLineCount = c.Count(kGridSpanCapacity - 1);
  const int32_t nP = c.Count(kGridPointCapacity);
  // The product is taken in 64 bits before it is compared with the point capacity.
  const int64_t nBase = static_cast<int64_t>(g.XLineCount) * g.YLineCount;
  if (nBase > kGridPointCapacity) c.Fail();
  g.BaseNodes = c.Records<BaseNode>(nBase, kGridPointCapacity);
  g.Points = c.Records<GridPoint>(nP, kGridPointCapacity);
  const int32_t nL = c.Count(kGridLineCapacity);
  std::vector<int32_t> counts(static_cast<size_t>(nL));
  for (int32_t& n : counts) n = c.Count(kGridSegmentCapacity);
  g.Lines.resize(static_cast<size_t>(nL));
  for (size_t i = 0; i < counts.size(); ++i)
    g.Lines[i].Segments = c.Records<GridSegment>(counts[i], kGridSegmentCapacity);
  auto names = c.Records<GridName>(nL, kGridLineCapacity);
  for (size_t i = 0; i < names.size(); ++i) g.Lines[i].Name = names[i];
  for (int32_t i = 0; i < g.XLineCount; ++i) g.XSpans[static_cast<size_t>(i)] = c.F32();
  for (int32_t i = 0; i < g.YLineCount; ++i) g.YSpans[static_cast<size_t>(i)] = c.F32();
  auto xNames = c.Records<GridName>(g.XLineCount + 1, kGridSpanCapacity);
  auto yNames = c.Records<GridName>(g.YLineCount + 1, kGridSpanCapacity);
  std::copy(xNames.begin(), xNames.end(), g.XStreetNames.begin());
  std::copy(yNames.begin(), yNames.end(), g.YStreetNames.begin());
  // Segments must name existing points, or every later step would read
  // past the point table.
  for (const GridLine& l : g.Lines)
    for (const GridSegment& s : l.Segments)
      for (int32_t p : {s.StartPoint, s.EndPoint, s.IsArc() ? s.ArcStart : 0,
                        s.IsArc() ? s.ArcEnd : 0})
        if (p < 0 || p >= nP) c.Fail();
  // Moved in only after every check, so a damaged file throws and leaves m as it was.
  m = std::move(g);
}

bool LoadGridFile(const std::filesystem::path& workFolder, GridModel& m) {
  // Cleared before searching, so a false return leaves an empty model.
  ClearGridModel(m);
  auto found = FindNoCase(workFolder, kGridFileName);
  if (!found) return false;
  auto bytes = ReadFileBytes(*found);
  if (!bytes) return false;
  // A damaged file throws FileError here rather than returning false.
  DecodeGridFile(*found, *bytes, m);
  m.BaseLinesDone = true;
  return true;
}

void SaveGridFile(const std::filesystem::path& workFolder, const GridModel& m) {
  // The file name is resolved case-insensitively within the work folder.
  WriteFileAtomic(ResolveNoCase(workFolder, kGridFileName), EncodeGridFile(m));
}

std::string XLengthLabel(const GridModel& m) {
  return "X=" + FormatFloatFixed(m.XTotal(), 3) + "m";
}

std::string YLengthLabel(const GridModel& m) {
  return "Y=" + FormatFloatFixed(m.YTotal(), 3) + "m";
}

}  // namespace vorb
