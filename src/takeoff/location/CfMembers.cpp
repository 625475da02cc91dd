/*
 * Keeps the column and beam member lists and the column lines placed from them. Columns live in
 * two places: CfCurCoreLines, which the walks use, and the set-aside copies in CfColumnLines,
 * where Trace holds the pick state and CfColumnIndex lists each column's run of lines. Editing
 * happens on the copies: crossings from BuildIntersectionPoints are picked, PlaceColumnsOfMember
 * adds four-line outlines, and SettleColumnPlacement merges the copies back and sets them aside
 * again. The copies belong to the underlay named in ColumnLinesOwner and are dropped if merged
 * under another.
 */
#include "takeoff/location/CfMembers.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "fittings/Vorb_Tategu.h"
#include "takeoff/geometry/CfCoreNetwork.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfUnderlayLists.h"

namespace vorb {

namespace {

// Any name containing this counts as a column line, wherever it stands.
constexpr const char* kColumnMark = "柱";
// Passed to FindNearPoint in every inside test here.
constexpr float kRayLength = 300;
// Pick states of a column line.
constexpr int32_t kFree = 0, kPicked = 1, kMarked = -1;

std::string IntText(int32_t v) { return std::to_string(v); }

std::string NotIntegerText(const std::string& text) { return "'" + text + "' は有効な整数値ではありません。"; }

bool IsColumnLine(const CfCoreLineRec& l) { return CfHas(l.Name(), kColumnMark); }

// Runs of consecutive lines with one column number: [first, end).
std::vector<std::pair<size_t, size_t>> ColumnRuns(const std::vector<CfCoreLineRec>& lines) {
  // A run ends where the column number changes, so a number met again later forms a second run. An
  // empty list gives no runs.
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < lines.size();) {
    size_t j = i + 1;
    while (j < lines.size() && lines[j].Group() == lines[i].Group()) ++j;
    runs.push_back({i, j});
    i = j;
  }
  return runs;
}

// Whether (x, y) lies in the outline of the start points of lines [first, end).
bool InsideOutline(CfGeoWork& w, const std::vector<CfCoreLineRec>& lines, size_t first, size_t end, float x, float y) {
  std::vector<GeoPoint> outline;
  // Only start points are used. The lines made by PlaceColumnsOfMember each start at a corner, so
  // their starts are the four corners.
  for (size_t k = first; k < end; ++k) outline.push_back({lines[k].X1(), lines[k].Y1()});
  FillPointBuffer(w, outline);
  return FindNearPoint(w, x, y, kRayLength, kIntersectWithEnds);
}

bool InsideFrame(CfGeoWork& w, const PlanFrame& frame, float x, float y) {
  FillPointBuffer(w, std::vector<GeoPoint>(frame.begin(), frame.end()));
  return FindNearPoint(w, x, y, kRayLength, kIntersectWithEnds);
}

// W and H of a member text name[W*H]; false when either is no integer.
bool MemberSizes(const std::string& text, int32_t& width, int32_t& height) {
  // Example: "C1[600*700]" gives open 2 and star 6, so W = "600" and H is the text between the
  // star and the last character, "700". The last character is dropped without a check.
  const size_t open = text.find('[');
  const size_t star = text.find('*', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || star == std::string::npos || text.size() < star + 2) return false;
  const std::string a = text.substr(open + 1, star - open - 1);
  const std::string b = text.substr(star + 1, text.size() - star - 2);
  return TryTextToInt(a, width) && TryTextToInt(b, height);
}

}  // namespace

CfMemberSizeRec MakeMember(const std::string& name, int32_t width, int32_t height) {
  CfMemberSizeRec m;
  m.SetStr(4, 16, name);
  m.SetI32(24, width);
  m.SetI32(28, height);
  return m;
}

std::string MemberText(const CfMemberSizeRec& m) {
  return MemberName(m) + "[" + IntText(MemberWidth(m)) + "*" + IntText(MemberHeight(m)) + "]";
}

std::vector<std::string> FillFrameMemberList(std::vector<CfMemberSizeRec>& list, bool columns) {
  // An empty list gets one deletion member of 0 × 0. Otherwise only the first member whose name
  // starts with C0 (columns) or G0 (beams) is renamed to it.
  if (list.empty()) {
    list.push_back(MakeMember(kDeletionMember, 0, 0));
  } else {
    const std::string reserved = columns ? "C0" : "G0";
    for (CfMemberSizeRec& m : list)
      if (CfStarts(MemberName(m), reserved)) {
        m.SetStr(4, 16, kDeletionMember);
        break;
      }
  }
  std::vector<std::string> texts;
  for (const CfMemberSizeRec& m : list) texts.push_back(MemberText(m));
  // Sorting is by bytes of the whole text, so "C10[…]" comes before "C2[…]".
  std::sort(texts.begin(), texts.end());
  list.clear();
  // The list is rebuilt from the sorted texts, so it ends in the same order as the texts returned.
  for (const std::string& t : texts) {
    const size_t open = t.find('[');
    const size_t star = t.find('*', open);
    int32_t width = 0, height = 0;
    TryTextToInt(t.substr(open + 1, star - open - 1), width);
    TryTextToInt(t.substr(star + 1, t.size() - star - 2), height);
    list.push_back(MakeMember(t.substr(0, open), width, height));
  }
  return texts;
}

MemberEntry EnterFrameMember(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, const MemberInput& in) {
  const size_t star = in.size.find('*');
  // The size must hold a '*'. Its two halves are read as integers, first W and then H, and the
  // first that fails is named.
  if (in.name.empty() || star == std::string::npos) {
    ShowMessage(in.columns ? "柱ﾒﾝﾊﾞは名称入力後[Enter]し断面ｻｲｽﾞW*Hは横(W)*縦(H)をmm単位で入力し{Enter]で作成・登録します。"
                           : "梁ﾒﾝﾊﾞは名称入力後[Enter]し断面ｻｲｽﾞB*Dは梁横巾(B)*梁高さ(D)をmm単位で入力し{Enter]で作成・登録します。");
    return MemberEntry::Refused;
  }
  const std::string first = in.size.substr(0, star), second = in.size.substr(star + 1);
  int32_t width = 0, height = 0;
  for (const auto& [text, value] : {std::pair{first, &width}, std::pair{second, &height}})
    if (!TryTextToInt(text, *value)) {
      ShowError(NotIntegerText(text));
      return MemberEntry::Refused;
    }
  // A steel column is stored, and so looked up, under "S" + the name.
  const std::string stored = in.columns && in.steel ? "S" + in.name : in.name;
  std::vector<CfMemberSizeRec>& list = in.columns ? d.CfColumnMembers : d.CfBeamMembers;
  auto found = std::find_if(list.begin(), list.end(), [&](const CfMemberSizeRec& m) { return MemberName(m) == stored; });
  if (found == list.end()) {
    // The stored name is cut to 16 bytes, the width of its field.
    list.push_back(MakeMember(CutToBytes(stored, 16), width, height));
    return MemberEntry::Added;
  }
  if (!in.columns) {
    // A beam keeps one entry per name; placed beams are not touched.
    found->SetI32(24, width);
    found->SetI32(28, height);
    return MemberEntry::Resized;
  }
  // Resizing a column asks first because the placed columns of that name are deleted; any answer
  // other than Yes leaves the list as it was.
  const Answer a = UI().Ask(MsgKind::Confirmation,
                            "[" + stored + "]の断面サイズを変更しますか？\r\nはい(Y)で芯線組で配置された柱[" + stored +
                                "]は全て削除されます。いいえ(N)で再設定できます。",
                            Buttons::YesNo, Answer::Yes, false);
  if (a != Answer::Yes) return MemberEntry::Kept;
  found->SetI32(24, width);
  found->SetI32(28, height);
  // The lines go from the stored data, the copies and the current lines. The merge then puts the
  // remaining copies back into the current lines, and the set-aside copies them out again with a
  // new index.
  DeleteMemberColumns(d, e, stored);
  MergeColumnLines(e, w);
  SetAsideColumnLines(e);
  return MemberEntry::Resized;
}

void DeleteMemberColumns(TComplexFormulaData& d, CfEditor& e, const std::string& name) {
  // Placed columns are named line type + "=" + member text, so "=C1[" finds C1's columns but not
  // C10's.
  const std::string key = "=" + name + "[";
  auto holdsKey = [&](const CfCoreLineRec& l) { return CfHas(l.Name(), key); };
  // The stored sets' ranges follow the lines that stay.
  std::vector<int32_t> before(d.CfCoreLines.size() + 1, 0);
  std::vector<CfCoreLineRec> kept;
  for (size_t i = 0; i < d.CfCoreLines.size(); ++i) {
    before[i] = static_cast<int32_t>(kept.size());
    if (!holdsKey(d.CfCoreLines[i])) kept.push_back(d.CfCoreLines[i]);
  }
  before.back() = static_cast<int32_t>(kept.size());
  for (CfCoreLineSetRec& s : d.CfCoreLineSets) {
    const auto [first, end] = HeldRun(s, 8, d.CfCoreLines.size());
    s.SetI32(8, before[first]);
    s.SetI32(12, before[end]);
  }
  d.CfCoreLines = std::move(kept);
  std::erase_if(e.CfColumnLines, holdsKey);
  // Every column line leaves the current lines, not only this member's; MergeColumnLines puts the
  // remaining copies back.
  std::erase_if(e.CfCurCoreLines, IsColumnLine);
  BuildColumnIndex(e);
}

void SetAsideColumnLines(CfEditor& e) {
  e.CfColumnLines.clear();
  // Ties the copies to the current underlay's name, which MergeColumnLines checks.
  e.ColumnLinesOwner = e.CurUnderlayName;
  for (CfCoreLineRec& l : e.CfCurCoreLines)
    if (IsColumnLine(l)) {
      l.SetPick(0);
      CfCoreLineRec copy = l;
      // Copies are marked picked only so that BuildColumnIndex indexes every column; they are set
      // free right after.
      copy.SetTrace(kPicked);
      e.CfColumnLines.push_back(copy);
    }
  BuildColumnIndex(e);
  for (CfCoreLineRec& l : e.CfColumnLines) l.SetTrace(kFree);
}

void BuildColumnIndex(CfEditor& e) {
  e.CfColumnIndex.clear();
  const auto& lines = e.CfColumnLines;
  int32_t last = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Only picked lines start an entry, and a number starts another entry only when it differs
    // from the last one indexed.
    if (lines[i].Trace() != kPicked || lines[i].Group() == last) continue;
    last = lines[i].Group();
    CfNamedEntryRec entry = NamedEntry(-1, IntText(last));
    // The start is the group's first line anywhere in the list; the end is the first line of
    // another group after i. Example: groups 5,5,5,5,6,6,6,6 give "5" [0,4) and "6" [4,8), the
    // last end coming from the fix below.
    for (size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].Group() == last) {
        if (entry.I32(0) < 0) entry.SetI32(0, static_cast<int32_t>(k));
      } else if (k > i) {
        entry.SetI32(4, static_cast<int32_t>(k));
        break;
      }
    }
    e.CfColumnIndex.push_back(entry);
  }
  // A run reaching the list's end finds no end in the scan; for the last entry an end of 0 becomes
  // the list size.
  if (!e.CfColumnIndex.empty() && e.CfColumnIndex.back().I32(4) == 0)
    e.CfColumnIndex.back().SetI32(4, static_cast<int32_t>(lines.size()));
}

void MergeColumnLines(CfEditor& e, CfGeoWork& w) {
  // A copy taken from another underlay's set never goes into this one.
  if (e.ColumnLinesOwner != e.CurUnderlayName) {
    // In that case the current lines are left as they are.
    e.CfColumnLines.clear();
    BuildColumnIndex(e);
    return;
  }
  std::vector<CfCoreLineRec> walls;
  for (const CfCoreLineRec& l : e.CfCurCoreLines)
    if (!IsColumnLine(l)) walls.push_back(l);
  // The frame is rebuilt over the walls alone: a column's outline stays
  // four whole lines where walls run through it.
  BuildFrameFromCoreLines(w, walls);
  // Copies go after the walls, so in the current list the column lines follow the wall lines.
  walls.insert(walls.end(), e.CfColumnLines.begin(), e.CfColumnLines.end());
  e.CfCurCoreLines = std::move(walls);
}

void BuildIntersectionPoints(CfEditor& e) {
  e.CfCrossPoints.clear();
  auto add = [&](const GeoPoint& p) {
    // A point within 0.01 of a stored one in both coordinates is not added again.
    for (const CfSegRec& q : e.CfCrossPoints)
      if (std::fabs(q.X1() - p.x) < 0.01f && std::fabs(q.Y1() - p.y) < 0.01f) return;
    CfSegRec r;
    // Stored at offsets 12 and 16, which X1 and Y1 read back.
    r.SetF32(12, p.x);
    r.SetF32(16, p.y);
    e.CfCrossPoints.push_back(r);
  };
  auto seg = [](const CfCoreLineRec& l) { return GeoSeg{l.X1(), l.Y1(), l.X2(), l.Y2()}; };
  const auto& grid = e.CfCurGridLines;
  // Grid lines of number 0 are crossed with every number above 0, and those of number 1 with every
  // number above 1, in the normal mode.
  for (int32_t dir = 0; dir <= 1; ++dir)
    for (const CfCoreLineRec& a : grid) {
      if (a.Group() != dir) continue;
      for (const CfCoreLineRec& b : grid) {
        GeoPoint p;
        if (b.Group() > dir && IntersectSegments(seg(a), seg(b), p, kIntersectNormal)) add(p);
      }
    }
  const auto& core = e.CfCurCoreLines;
  for (size_t i = 0; i < core.size(); ++i) {
    // Lines numbered from kFirstColumnNumber give no crossings; each pair of other core lines is
    // tried once, in the review mode.
    if (core[i].Group() >= kFirstColumnNumber) continue;
    for (size_t j = i + 1; j < core.size(); ++j) {
      GeoPoint p;
      if (core[j].Group() < kFirstColumnNumber && IntersectSegments(seg(core[i]), seg(core[j]), p, kIntersectReview)) add(p);
    }
  }
}

bool PlaceColumnsOfMember(CfEditor& e, CfGeoWork& w, const ColumnPlacement& p) {
  if (p.lineType.empty()) {
    ShowMessage("上の線種リストで命名される柱線種を指定してください。");
    return false;
  }
  if (p.memberText.empty()) {
    ShowMessage("柱ﾒﾝﾊﾞﾘｽﾄから設定する柱を選択してください。");
    return false;
  }
  // The slab is read before any column is removed: a bad value changes nothing.
  double slab = 0;
  if (!TryTextToReal(p.slabText, slab)) {
    ShowError(NotRealMessage(p.slabText));
    return false;
  }
  auto& lines = e.CfColumnLines;
  // Columns under a picked crossing give way.
  for (const auto& [first, end] : ColumnRuns(lines)) {
    bool hit = false;
    for (const CfSegRec& c : e.CfCrossPoints)
      if (c.Link() == 1 && InsideOutline(w, lines, first, end, c.X1(), c.Y1())) hit = true;
    if (hit)
      for (size_t k = first; k < end; ++k) lines[k].SetTrace(kMarked);
  }
  std::erase_if(lines, [](const CfCoreLineRec& l) { return l.Trace() == kMarked; });
  int32_t number = kFirstColumnNumber;
  // New columns are numbered from one above the highest present, and never below
  // kFirstColumnNumber.
  for (const CfCoreLineRec& l : lines) number = std::max(number, l.Group() + 1);

  int32_t width = 0, height = 0;
  // A member text without a positive W and H stops here, after the removal above; the index is
  // rebuilt for the lines that remain.
  if (!MemberSizes(p.memberText, width, height) || width <= 0 || height <= 0) {
    BuildColumnIndex(e);
    return false;
  }
  // Half sizes in metres: 600*400 mm gives 0.3 and 0.2.
  const float hw = static_cast<float>(width / 2000.0), hh = static_cast<float>(height / 2000.0);
  // Storey height less slab, in mm and rounded: 3.0 − 0.15 gives 2850.
  const int32_t heightMm = static_cast<int32_t>(Round((static_cast<double>(p.storeyHeight) - slab) * 1000));
  // Cut to 32 bytes. DeleteMemberColumns and SelectColumnsOfMember find columns by the "=" +
  // member text inside it.
  const std::string name = CutToBytes(p.lineType + "=" + p.memberText, 32);
  bool placed = false;
  for (const CfSegRec& c : e.CfCrossPoints) {
    if (c.Link() != 1) continue;
    const float x = c.X1(), y = c.Y1();
    // The corners run from (x − hw, y − hh) round to (x − hw, y + hh) and back, one line per side,
    // each line starting at a corner.
    const float xs[5] = {x - hw, x + hw, x + hw, x - hw, x - hw};
    const float ys[5] = {y - hh, y - hh, y + hh, y + hh, y - hh};
    for (int k = 0; k < 4; ++k) {
      CfCoreLineRec l;
      l.SetGroup(number);
      l.b[12] = 1;
      l.Set(xs[k], ys[k], xs[k + 1], ys[k + 1]);
      l.SetName(name);
      // Offset 68 is the frame kind that BuildLocationFromCoreLines reads as kCoreFrameKind.
      l.SetI32(68, p.frameKind);
      l.SetHeightMm(heightMm);
      l.SetStartHeight(static_cast<float>(heightMm / 1000.0));
      l.SetEndHeight(static_cast<float>(heightMm / 1000.0));
      lines.push_back(l);
    }
    // Each picked crossing gets its own column number.
    ++number;
    placed = true;
  }
  // The crossings stay picked here; SettleColumnPlacement clears them.
  BuildColumnIndex(e);
  return placed;
}

void SettleColumnPlacement(CfEditor& e, CfGeoWork& w) {
  // Picks and crossing links are cleared first, then the copies are merged into the current lines
  // and set aside again from them.
  for (CfCoreLineRec& l : e.CfColumnLines) l.SetTrace(kFree);
  for (CfSegRec& c : e.CfCrossPoints) c.SetLink(0);
  MergeColumnLines(e, w);
  SetAsideColumnLines(e);
}

PlanFrame RectFrame(GeoPoint a, GeoPoint b) { return {GeoPoint{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}}; }

void PlaceColumnsInFrame(CfEditor& e, CfGeoWork& w, const PlanFrame& frame) {
  auto& lines = e.CfColumnLines;
  std::vector<int32_t> numbers;
  for (CfSegRec& c : e.CfCrossPoints) {
    if (!InsideFrame(w, frame, c.X1(), c.Y1())) continue;
    // Each crossing in the frame toggles its pick, and the column whose line start is nearest is
    // recorded, the first one on a tie. With no column lines nothing is recorded.
    c.SetLink(c.Link() == 1 ? 0 : 1);
    size_t nearest = lines.size();
    float best = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
      const float dist = Dist(lines[k].X1(), lines[k].Y1(), c.X1(), c.Y1());
      if (nearest == lines.size() || dist < best) nearest = k, best = dist;
    }
    if (nearest < lines.size()) numbers.push_back(lines[nearest].Group());
  }
  // Each recorded number toggles its lines between picked and free and leaves marked lines alone;
  // a column recorded twice toggles back.
  for (int32_t n : numbers)
    for (CfCoreLineRec& l : lines)
      if (l.Group() == n && l.Trace() != kMarked) l.SetTrace(l.Trace() == kPicked ? kFree : kPicked);
}

void FrameSelectColumnLines(CfEditor& e, CfGeoWork& w, const PlanFrame& frame) {
  // A line toggles only when both of its ends are inside the frame.
  for (CfCoreLineRec& l : e.CfColumnLines)
    if (InsideFrame(w, frame, l.X1(), l.Y1()) && InsideFrame(w, frame, l.X2(), l.Y2()))
      l.SetTrace(l.Trace() == kPicked ? kFree : kPicked);
}

bool SelectColumnsOfMember(CfEditor& e, CfGeoWork& w, const std::string& memberText) {
  const std::string key = "=" + memberText;
  auto& lines = e.CfColumnLines;
  std::vector<std::pair<size_t, size_t>> picked;  // runs of the picked columns
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!CfHas(lines[i].Name(), key)) continue;
    lines[i].SetTrace(kPicked);
    // A hit extends the current run when its number matches the run's first line, even with other
    // lines between; otherwise a new run starts.
    if (!picked.empty() && lines[picked.back().first].Group() == lines[i].Group())
      picked.back().second = i + 1;
    else
      picked.push_back({i, i + 1});
  }
  // Frame edges that start inside a picked column's outline get Link 1; edges already linked stay
  // linked.
  for (const auto& [first, end] : picked)
    for (CfSegRec& edge : w.WorkFrameEdges)
      if (InsideOutline(w, lines, first, end, edge.X1(), edge.Y1())) edge.SetLink(1);
  return !picked.empty();
}

size_t RemoveColumnLines(CfEditor& e, const std::string& key) {
  auto holdsKey = [&](const CfCoreLineRec& l) { return CfHas(l.Name(), key); };
  std::erase_if(e.CfCurCoreLines, holdsKey);
  // Only removed copies are counted, not the current lines removed.
  const size_t removed = std::erase_if(e.CfColumnLines, holdsKey);
  BuildColumnIndex(e);
  return removed;
}

size_t RemovePlacedBeams(CfEditor& e, const std::string& memberText) {
  std::vector<CfBeamIndexRec> index;
  std::vector<CfSegRec> segs;
  const size_t count = e.CfCurBeamIndex.size();
  for (const CfBeamIndexRec& b : e.CfCurBeamIndex) {
    // A beam marked under the pointer ("B*") is a placed beam as well.
    if (memberText.empty() ? CfStarts(b.Code(), "B") : b.Member() == memberText) continue;
    // The kept beams' segment runs are copied in order with no gaps and re-pointed. Example: runs
    // [0,3), [3,5), [5,9) with the second removed become [0,3), [3,7).
    const auto [first, end] = HeldRun(b, 0, e.CfCurBeamSegs.size());
    CfBeamIndexRec c = b;
    c.SetI32(0, static_cast<int32_t>(segs.size()));
    segs.insert(segs.end(), e.CfCurBeamSegs.begin() + static_cast<std::ptrdiff_t>(first),
                e.CfCurBeamSegs.begin() + static_cast<std::ptrdiff_t>(end));
    c.SetI32(4, static_cast<int32_t>(segs.size()));
    index.push_back(c);
  }
  e.CfCurBeamIndex = std::move(index);
  e.CfCurBeamSegs = std::move(segs);
  return count - e.CfCurBeamIndex.size();
}

std::vector<std::string> ColumnLineTypes(const TComplexFormulaData& d, int scheduleSet) {
  std::vector<std::string> names;
  // The set number is checked against the rooms, and the row range is clamped to the materials
  // list.
  if (scheduleSet >= 0 && scheduleSet < static_cast<int>(d.Schedule.ScheduleRooms.size())) {
    const auto& rows = d.Schedule.ScheduleMaterials[static_cast<size_t>(scheduleSet)];
    for (const auto& room : d.Schedule.ScheduleRooms[static_cast<size_t>(scheduleSet)]) {
      const int32_t first = std::max<int32_t>(0, room.FirstRow());
      const int32_t end = std::min<int32_t>(static_cast<int32_t>(rows.size()), room.EndRow());
      for (int32_t i = first; i < end; ++i) {
        const auto& row = rows[static_cast<size_t>(i)];
        // Only rows of codes 301 and 302 count, and only when their trimmed name has a half- or
        // full-width '*' and 柱 and no 腰. Each name is kept once, in the order first met.
        if (row.Code() != 301 && row.Code() != 302) continue;
        const std::string name = TrimText(row.Name());
        if (!(CfHas(name, "*") || CfHas(name, "＊")) || CfHas(name, "腰") || !CfHas(name, kColumnMark)) continue;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
    }
  }
  // With none found, the list falls back to this one type.
  if (names.empty()) names.push_back("*RC柱");
  return names;
}

}  // namespace vorb
