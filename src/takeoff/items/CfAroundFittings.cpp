/*
 * Builds and edits the fittings side of an around-fittings location. Openings of an underlay are
 * grouped by type name into the editor's fitting list, with a count per type. Entries are selected
 * by a "*" in the name, set either by hand or by the kind, wall, side and position filters. The
 * selected entries fill one material block of the room's item rows: a "**" head row, its rows,
 * then a layer-mark row. The item grid is rebuilt from those rows. A preview block, linked "tmp",
 * is shown while hovering over a schedule material; picking it appends the block,
 * BuildFittingsMaterialFormula fills it, and ConfirmFittingsMaterial drops one "*" from the head.
 * Locations are created as rooms whose walls come from core lines.
 */
#include "takeoff/items/CfAroundFittings.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfFormulaCheck.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfUnderlayLists.h"

namespace vorb {

namespace {

// How far from the middle of a fitting's segment a wall crossing may lie and still count as on
// that wall.
constexpr float kOnWallReach = 0.2f;
// Index of the around-fittings tables in the schedule's room and material lists.
constexpr int kScheduleAroundFittings = 6;

// The whole string is kept when it has no dot, because find returns npos.
std::string UpToDot(const std::string& s) { return s.substr(0, s.find('.')); }

// The kind of a core line: its name without the first character, up to
// the first "/".
std::string CoreKind(const std::string& name) {
  // Example: "X壁/120" gives "壁". A one-character name, or one whose second character is "/", gives
  // an empty kind.
  if (name.empty()) return std::string();
  const size_t slash = name.find('/');
  return name.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
}

// A wall of an around-fittings location: the core line, counted, with the
// core line's height or else the given one.
CfLineRec FittingsWallLine(const CfCoreLineRec& c, int32_t tab, float height) {
  CfLineRec l;
  l.b[24] = 1;
  l.SetI32(12, tab);
  l.SetStr(73, 20, c.Name());
  l.SetEnds(c.X1(), c.Y1(), c.X2(), c.Y2());
  // The height is given in mm and stored in metres, so 2400 becomes 2.4. Zero or less falls back
  // to the caller's height.
  l.SetF32(104, c.HeightMm() > 0 ? static_cast<float>(c.HeightMm()) / 1000.0f : height);
  return l;
}

// Any "*" in the type name counts as selected, not only a leading one; PlainName still drops just
// the first character.
bool IsSelected(const CfOpeningIndexRec& f) { return CfHas(f.TypeName(), "*"); }
std::string PlainName(const CfOpeningIndexRec& f) {
  std::string n = f.TypeName();
  return IsSelected(f) ? n.substr(1) : n;
}

// Whether the perpendicular through the middle of the fitting's outline
// segment meets one of the walls within reach of that middle.
bool LiesOnWall(CfGeoWork& w, const CfSegRec& seg, const std::vector<GeoSeg>& walls) {
  const float mx = (seg.X1() + seg.X2()) / 2, my = (seg.Y1() + seg.Y2()) / 2;
  // OffsetSegment leaves the perpendicular through (mx, my) in w.WorkLine, and each wall is tested
  // against it.
  OffsetSegment(w, seg.X1(), seg.Y1(), seg.X2(), seg.Y2(), mx, my);
  for (const GeoSeg& wall : walls) {
    GeoPoint p;
    if (IntersectSegments(w.WorkLine, wall, p) && Dist(p.x, p.y, mx, my) < kOnWallReach) return true;
  }
  return false;
}

// The block of the open material: its "**" row and the first "↑" after it
// (rows.size() when none).
std::pair<size_t, size_t> OpenBlock(const std::vector<CfItemRec>& rows) {
  // With no "**" row, both first and end are rows.size(). Callers test first against rows.size()
  // to detect this.
  size_t first = rows.size();
  for (size_t i = 0; i < rows.size(); ++i)
    if (CfStarts(rows[i].Name(), "**")) {
      first = i;
      break;
    }
  size_t end = rows.size();
  // The mark search starts after the head row, so a head that is itself a mark is never taken as
  // its own end.
  for (size_t i = first == rows.size() ? rows.size() : first + 1; i < rows.size(); ++i)
    if (rows[i].Name() == kLayerMark) {
      end = i;
      break;
    }
  return {first, end};
}

// Name, width and height texts of "name[WxH]".
struct FittingSize {
  std::string name, w, h;
};
FittingSize SplitFitting(const std::string& full) {
  FittingSize s;
  const size_t open = full.find('[');
  s.name = full.substr(0, open);
  if (open == std::string::npos) return s;
  // The final character, taken to be "]", is dropped. Example: "D1[0.8x2.0]" gives name "D1",
  // width "0.8" and height "2.0". Without "[" the width and height stay empty; without "x" the
  // height stays empty.
  std::string size = full.substr(open + 1);
  if (!size.empty()) size.pop_back();
  const size_t x = size.find('x');
  s.w = size.substr(0, x);
  s.h = x == std::string::npos ? std::string() : size.substr(x + 1);
  return s;
}

CfItemRec ItemRow(int page, int32_t code, float q, const std::string& name, const std::string& spec,
                  const std::string& unit, const std::string& work, const std::string& formula) {
  CfItemRec r;
  // Fields: page at 4, code at 8, quantity at 12, name at 16.
  r.SetI32(4, page);
  r.SetI32(8, code);
  r.SetF32(12, q);
  r.SetStr(16, 100, name);
  r.SetStr(kItemSpec, 100, spec);
  r.SetStr(kItemUnit, 20, unit);
  r.SetStr(kItemWork, 100, work);
  r.SetStr(kItemFormula, 255, formula);
  return r;
}

}  // namespace

void BuildFittingList(CfEditor& e, const std::vector<CfOpeningIndexRec>& openings, const std::vector<CfSegRec>& segs) {
  struct Entry {
    size_t first;
    int count;
    std::string prefix;
    int64_t number;
    std::string name;
  };
  std::vector<Entry> entries;
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < openings.size(); ++i) {
    const std::string name = openings[i].TypeName();
    // Entries are keyed by the exact type name, so a marked and an unmarked copy of one type stay
    // separate. Repeats only raise the count of the first occurrence.
    auto [it, added] = byName.emplace(name, entries.size());
    if (!added) {
      ++entries[it->second].count;
      continue;
    }
    const std::string head = name.substr(0, name.find('['));
    const size_t digit = head.find_first_of("0123456789");
    int64_t number = 0;
    // All digits of the head are joined, so "S1-2" gives 12. Digits past 1e9 are skipped rather
    // than overflowing.
    for (char c : head)
      if (c >= '0' && c <= '9' && number < 1'000'000'000) number = number * 10 + (c - '0');
    // The prefix is the head up to its first digit, or the whole head when it has none. Sorting by
    // prefix and then by number puts "AW2" before "AW10".
    entries.push_back({i, 1, head.substr(0, digit), number, name});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    if (a.number != b.number) return a.number < b.number;
    return a.name < b.name;
  });
  e.FittingList.clear();
  e.FittingListSegs.clear();
  for (const Entry& en : entries) {
    CfOpeningIndexRec r = openings[en.first];
    // The count is written at field 8, and field 272 is zeroed. The segment kept is that of the
    // first occurrence, or an empty record when segs is shorter.
    r.SetF32(8, static_cast<float>(en.count));
    r.SetI32(272, 0);
    e.FittingList.push_back(r);
    e.FittingListSegs.push_back(en.first < segs.size() ? segs[en.first] : CfSegRec{});
  }
}

FittingListLines FillFittingsListBox(const CfEditor& e) {
  FittingListLines out;
  int64_t total = 0;
  for (const CfOpeningIndexRec& f : e.FittingList) {
    const int64_t count = Round(f.F32(8));
    if (IsSelected(f)) {
      // Selected entries show "○x", the count and the plain name. Unselected ones show "×" and the
      // raw type name, and add nothing to the caption's total.
      out.lines.push_back("○x" + std::to_string(count) + " " + PlainName(f));
      total += count;
    } else {
      out.lines.push_back("×   " + f.TypeName() + " ");
    }
  }
  out.caption = UpToDot(e.UnderlayName) + "建具数【" + std::to_string(total) + "個所】";
  return out;
}

void CollectSelectedFittingShapes(CfEditor& e, const std::vector<CfOpeningIndexRec>& openings,
                                  const std::vector<CfSegRec>& segs) {
  // The index and segments are copied afresh. Every placement whose type name equals a selected
  // entry's plain name is then marked, so all copies of a type are marked together.
  e.SelFittingIndex = openings;
  e.SelFittingSegs = segs;
  for (const CfOpeningIndexRec& f : e.FittingList) {
    if (!IsSelected(f)) continue;
    const std::string name = PlainName(f);
    for (CfOpeningIndexRec& o : e.SelFittingIndex)
      if (o.TypeName() == name) o.SetStr(280, 127, "*" + name);
  }
}

void FilterFittingsForMaterial(CfEditor& e, CfGeoWork& w, const FittingFilter& f,
                               const std::vector<CfOpeningIndexRec>& openings, const std::vector<CfSegRec>& segs) {
  ClearFittingMarks(e);
  std::vector<std::string> kinds;
  if (f.kindItem > 0) {
    size_t from = 0;
    // kindNames is split on "/" with trailing CR/LF trimmed. An empty part ends the list, so
    // "a//b" yields only "a". The guard caps the parts at 10000.
    for (int guard = 0; guard < 10000; ++guard) {
      const size_t slash = f.kindNames.find('/', from);
      std::string part = f.kindNames.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      while (!part.empty() && (part.back() == '\r' || part.back() == '\n')) part.pop_back();
      if (part.empty()) break;
      kinds.push_back(part);
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
  }
  std::vector<GeoSeg> walls;
  for (const CfLineRec& l : e.Room.lines[CfRoomRecords::kLines])
    if (CfHas(l.KindName(), f.wallKind)) walls.push_back({l.X1(), l.Y1(), l.X2(), l.Y2()});
  for (size_t i = 0; i < e.FittingList.size(); ++i) {
    CfOpeningIndexRec& fit = e.FittingList[i];
    const std::string name = fit.TypeName();
    const CfSegRec seg = i < e.FittingListSegs.size() ? e.FittingListSegs[i] : CfSegRec{};
    // Each filter applies only when its item is above zero.
    bool pass = f.kindItem <= 0 ||
                std::any_of(kinds.begin(), kinds.end(), [&](const std::string& k) { return CfHas(name, k); });
    // A fitting on two walls of the kind passes once.
    pass = pass && (f.wallKindItem <= 0 || LiesOnWall(w, seg, walls));
    // A side item of 2 keeps fittings that lie on the outer frame; any other positive side item
    // keeps those that do not.
    if (pass && f.sideItem > 0) pass = LiesOnWall(w, seg, f.outerFrame) == (f.sideItem == 2);
    // Field 268 holds a zero-based position, while the filter item is one-based.
    pass = pass && (f.positionItem <= 0 || fit.I32(268) + 1 == f.positionItem);
    if (pass) fit.SetStr(280, 127, "*" + name);
  }
  // The list marks are propagated to every matching placement in the shape lists.
  CollectSelectedFittingShapes(e, openings, segs);
}

bool HasFittingsMaterialRow(const CfEditor& e) {
  return std::any_of(e.Room.items.begin(), e.Room.items.end(),
                     [](const CfItemRec& r) { return CfStarts(r.Name(), "**"); });
}

bool BuildFittingsMaterialFormula(CfEditor& e, TFormula& f, const FittingsMaterialInput& in) {
  std::vector<CfItemRec>& rows = e.Room.items;
  if (rows.empty()) return false;
  auto [first, end] = OpenBlock(rows);
  // Without a "**" row, the first row is used as the material and the block starts at row 0.
  if (first == rows.size()) first = 0;
  const CfItemRec material = rows[first];
  const int32_t code = material.Code();
  std::vector<CfItemRec> block;
  if (e.Page2 != 0) {
    double total = 0;
    std::string formula;
    for (const CfOpeningIndexRec& fit : e.FittingList) {
      if (!IsSelected(fit)) continue;
      const FittingSize s = SplitFitting(PlainName(fit));
      std::string text;
      // Letters W/w and H/h of the template become the fitting's width and height texts. Example:
      // template "W*H" with "D1[0.8x2.0]" evaluates "0.8*2.0". A failed evaluation returns false
      // before rows are touched.
      for (char c : in.templ) text += c == 'W' || c == 'w' ? s.w : c == 'H' || c == 'h' ? s.h : std::string(1, c);
      std::optional<double> v = EvalFormulaChecked(f, text, material.Name() + " " + s.name);
      if (!v) return false;
      // Each placement of the fitting counts.
      total += *v * fit.F32(8);
      // Each selected fitting adds "[name*count]+"; the final "+" is removed after the loop.
      // Example: "[D1*2]" for two placements of D1.
      formula += "[" + s.name + "*" + FormatFix0(fit.F32(8)) + "]+";
    }
    if (!formula.empty()) formula.pop_back();
    CfItemRec m = material;
    m.SetF32(12, static_cast<float>(total));
    m.SetStr(kItemSpec, 100, "(" + in.templ + ")");
    m.SetStr(kItemFormula, 255, formula);
    block.push_back(m);
    // Rows already in the block keep their place but take the block's total and the set name as
    // their formula.
    for (size_t i = first + 1; i < end; ++i) {
      CfItemRec r = rows[i];
      r.SetF32(12, static_cast<float>(total));
      r.SetStr(kItemFormula, 255, in.setName);
      block.push_back(r);
    }
  } else {
    // Page 0 replaces the block's rows with one row per selected fitting, each carrying the
    // material's code, unit and work.
    const std::string unit = material.Str(kItemUnit, 20), work = material.Str(kItemWork, 100);
    int64_t total = 0;
    for (const CfOpeningIndexRec& fit : e.FittingList)
      if (IsSelected(fit)) total += Round(fit.F32(8));
    CfItemRec m = material;
    m.SetF32(12, static_cast<float>(total));
    m.SetStr(kItemFormula, 255, std::to_string(total) + "個所");
    // The head row keeps only the count of locations; fields 1060, 1064 and 1165 are cleared on
    // it.
    m.SetF32(1060, 0);
    m.SetStr(1064, 100, "");
    m.SetStr(1165, 100, "");
    block.push_back(m);
    for (const CfOpeningIndexRec& fit : e.FittingList) {
      if (!IsSelected(fit)) continue;
      const FittingSize s = SplitFitting(PlainName(fit));
      std::string size = s.w + "x" + s.h;
      double wv = 0, hv = 0;
      if (in.millimetres && TryTextToReal(s.w, wv) && TryTextToReal(s.h, hv))
        size = std::to_string(Round(wv * 1000)) + "x" + std::to_string(Round(hv * 1000));
      const int64_t count = Round(fit.F32(8));
      block.push_back(ItemRow(0, code, static_cast<float>(count), s.name, in.before + size + in.after, unit, work,
                              std::to_string(count)));
    }
  }
  // The layer-mark row is kept as the block's end. Rows from the head through the mark are
  // replaced, and rows before and after them stay in order.
  if (end < rows.size()) block.push_back(rows[end]);
  std::vector<CfItemRec> out(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(first));
  out.insert(out.end(), block.begin(), block.end());
  if (end < rows.size()) out.insert(out.end(), rows.begin() + static_cast<std::ptrdiff_t>(end) + 1, rows.end());
  rows = std::move(out);
  return true;
}

void RefillItemGridFromRows(CfEditor& e) {
  auto& rows = e.Room.items;
  // Nameless rows are erased from the room's item list itself, not only from the grid.
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const CfItemRec& r) { return r.Name().empty(); }),
             rows.end());
  CfGrid& g = e.Grid;
  g.rows.clear();
  for (const CfItemRec& r : rows) {
    // Only rows of the current second page reach the grid. Each layer mark is followed by a blank
    // row carrying its code.
    if (r.I32(4) != e.Page2) continue;
    CfGrid::Cells c = ItemCells(r);
    c[kGridLink] = r.Str(kItemLink, 100);
    g.rows.push_back(c);
    if (r.Name() == kLayerMark) {
      CfGrid::Cells blank;
      blank[kGridCode] = std::to_string(r.Code());
      g.rows.push_back(blank);
    }
  }
  // The grid always keeps at least one row, and the cursor starts on its last row.
  if (g.rows.empty()) g.rows.emplace_back();
  g.CurRow = g.RowCount() - 1;
  g.CurCol = kGridName;
  g.SaveTag();
}

bool ConfirmFittingsMaterial(CfEditor& e) {
  auto& rows = e.Room.items;
  auto [first, end] = OpenBlock(rows);
  if (first == rows.size()) return false;
  // Exactly one leading character is removed, so "**name" becomes "*name" and the block no longer
  // counts as being edited.
  const std::string name = rows[first].Name().substr(1);
  rows[first].SetStr(16, 100, name);
  CfGrid& g = e.Grid;
  int head = -1;
  for (int r = 0; r < g.RowCount(); ++r)
    if (CfStarts(g.At(kGridName, r), "**")) head = r;
  if (head >= 0) {
    g.At(kGridName, head) = name;
    int target = head;
    while (target < g.RowCount() && g.At(kGridName, target) != kLayerMark) ++target;
    ++target;
    for (int r = head; r < g.RowCount(); ++r) {
      const std::string& n = g.At(kGridName, r);
      // The cursor instead goes to the first named row from the head down that is neither a mark
      // nor a "*" head and still lacks a quantity.
      if (!n.empty() && !CfStarts(n, "*") && n != kLayerMark && g.At(kGridQty, r).empty()) {
        target = r;
        break;
      }
    }
    g.CurRow = std::min(target, g.RowCount() - 1);
    g.CurCol = kGridFormula;
  }
  ClearSelectedFittings(e);
  return true;
}

void DropFittingsQuantityRow(CfEditor& e) {
  auto& rows = e.Room.items;
  auto [first, end] = OpenBlock(rows);
  // Only the rows strictly between the head and its mark are removed. Nothing happens without a
  // head or when the block is empty.
  if (first >= rows.size() || first + 1 >= end) return;
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(first) + 1, rows.begin() + static_cast<std::ptrdiff_t>(end));
}

bool DeleteItemSet(CfEditor& e) {
  auto& rows = e.Room.items;
  auto [first, end] = OpenBlock(rows);
  if (first == rows.size()) {
    ShowInformation("編集対象を指定するには対象項目セット内でクリックします。");
    return false;
  }
  const std::string question = "指定の【" + rows[first].Name() + "】の項目セットを削除します。\r\nよろしいですか？";
  if (UI().Ask(MsgKind::Confirmation, question, Buttons::YesNo, Answer::No, false) != Answer::Yes) return false;
  // The head through its mark is removed. Without a mark, end is rows.size() and everything from
  // the head on is removed.
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(first),
             rows.begin() + static_cast<std::ptrdiff_t>(std::min(end + 1, rows.size())));
  RefillItemGridFromRows(e);
  return true;
}

UnderlayOpenings OpeningsOfUnderlay(const TComplexFormulaData& d, const std::string& underlay) {
  UnderlayOpenings out;
  const std::string wanted = UpToDot(underlay);
  for (size_t i = 0; i < d.CfCoreLineOpeningIndex.size(); ++i) {
    // Owner and underlay are compared only up to their first dot. Each copied index gets field 0
    // set to 1, and segments are paired by position.
    if (UpToDot(d.CfCoreLineOpeningIndex[i].Owner()) != wanted) continue;
    CfOpeningIndexRec o = d.CfCoreLineOpeningIndex[i];
    o.SetI32(0, 1);
    out.index.push_back(o);
    out.segs.push_back(i < d.CfCoreLineOpeningSegs.size() ? d.CfCoreLineOpeningSegs[i] : CfSegRec{});
  }
  return out;
}

std::string FittingKindFilterText(const std::vector<CfNamedEntryRec>& filters, int kindItem) {
  std::string text;
  if (kindItem <= 0) return text;
  for (const CfNamedEntryRec& f : filters)
    if (f.I32(0) == kindItem - 1) text = f.Text();
  return text;
}

std::vector<std::string> PartItemSetTexts(const std::vector<CfNamedEntryRec>& sets, int page2) {
  std::vector<std::string> out;
  // Page 0 has no part item sets.
  if (page2 == 0) return out;
  for (const CfNamedEntryRec& s : sets)
    if (s.I32(0) == page2) out.push_back(s.Text());
  return out;
}

std::vector<FittingMaterialRow> FillAroundFittingsMaterials(const TComplexFormulaData& d, int page2) {
  std::vector<FittingMaterialRow> out;
  // Only materials whose code divided by 100 equals the page's part are listed. Example: code 305
  // belongs to part 3.
  const int part = PartOfPage(page2);
  const auto& rooms = d.Schedule.ScheduleRooms[kScheduleAroundFittings];
  const auto& mats = d.Schedule.ScheduleMaterials[kScheduleAroundFittings];
  for (const ScheduleRoomRec& room : rooms) {
    bool runStart = true;
    const int64_t n = static_cast<int64_t>(mats.size());
    // Each room's row range is clamped into the materials list, so a bad range yields fewer rows
    // instead of reading out of bounds.
    const int64_t first = std::clamp<int64_t>(room.FirstRow(), 0, n);
    const int64_t end = std::clamp<int64_t>(room.EndRow(), first, n);
    for (int64_t i = first; i < end; ++i) {
      const ScheduleMaterialRec& m = mats[static_cast<size_t>(i)];
      const std::string name = m.Name();
      if (m.Code() / 100 != part || name.empty()) continue;
      if (name == kLayerMark) {
        runStart = true;
        continue;
      }
      // Column 1 holds "*" on the first material of each run, meaning the first in a room or the
      // first after a layer mark. PickAroundFittingsMaterial uses this to find a run's bounds.
      out.push_back({std::to_string(m.Code()), runStart ? "*" : "", name, m.Str(221, 100), m.Str(322, 20),
                     m.Str(343, 100), ""});
      runStart = false;
    }
  }
  return out;
}

bool FindFittingsPreview(const CfGrid& g, int& first, int& last) {
  first = -1;
  // The search runs from the bottom, so the lowest "tmp" row is used. It fails when no layer mark
  // follows it.
  for (int r = g.RowCount() - 1; r >= 0 && first < 0; --r)
    if (g.At(kGridLink, r) == "tmp") first = r;
  if (first < 0) return false;
  last = first;
  while (last < g.RowCount() && g.At(kGridName, last) != kLayerMark) ++last;
  return last < g.RowCount();
}

bool HoverAroundFittingsMaterial(CfEditor& e, const std::vector<FittingMaterialRow>& list, int first, int last) {
  CfGrid& g = e.Grid;
  for (int r = 0; r < g.RowCount(); ++r)
    if (CfStarts(g.At(kGridName, r), "**")) {
      ShowInformation("【" + g.At(kGridName, r) + "】を編集中は新規項目を選択できません。\r\n" +
                      "編集中の項目を【確定・登録】ボタンで確定させてください。");
      return false;
    }
  if (first < 0 || last < first || static_cast<size_t>(last) >= list.size()) return false;
  // The previous preview goes first, with the blank row under it.
  g.CurRow = g.RowCount() - 1;
  int tmp = 0, mark = 0;
  if (FindFittingsPreview(g, tmp, mark)) {
    g.CurRow = tmp;
    // The count covers the preview head through its mark plus one extra row, the blank row written
    // after it.
    DeleteItemGridRows(g, mark - tmp + 2);
  }
  g.CurRow = std::clamp(g.CurRow, 0, std::max(g.RowCount() - 1, 0));
  if (g.RowCount() == 0) g.rows.emplace_back();
  // When the row above the cursor is a layer mark, the cursor moves down one row so the blank row
  // under that mark stays. An extra row is appended to keep room.
  if (g.CurRow > 0 && g.At(kGridName, g.CurRow - 1) == kLayerMark) {
    g.rows.emplace_back();
    ++g.CurRow;
  }
  std::vector<CfGrid::Cells> preview;
  CfGrid::Cells head;
  const FittingMaterialRow& m = list[static_cast<size_t>(first)];
  if (e.Page2 == 0) {
    // On page 0 the head shows the material's name with columns 3 to 5. Other pages show a group
    // name and then the rows first through last of the list.
    head[kGridName] = "*" + m[2];
    for (int c = 3; c <= 5; ++c) head[static_cast<size_t>(c)] = m[static_cast<size_t>(c)];
  } else {
    head[kGridName] = e.Page2 == 1 ? "*長さ系" : e.Page2 == 2 ? "*面積系" : "*";
  }
  head[kGridLink] = "tmp";
  preview.push_back(head);
  if (e.Page2 != 0)
    for (int r = first; r <= last; ++r) {
      CfGrid::Cells c;
      for (int k = 2; k <= 5; ++k) c[static_cast<size_t>(k)] = list[static_cast<size_t>(r)][static_cast<size_t>(k)];
      preview.push_back(c);
    }
  CfGrid::Cells close;
  close[kGridName] = kLayerMark;
  preview.push_back(close);
  preview.emplace_back();
  const int at = g.CurRow;
  // The preview overwrites rows from the cursor down and extends the grid where it runs past the
  // end. The cursor is then left on the preview's head.
  for (size_t i = 0; i < preview.size(); ++i) {
    const size_t r = static_cast<size_t>(at) + i;
    if (r < g.rows.size()) g.rows[r] = preview[i];
    else g.rows.push_back(preview[i]);
  }
  g.CurRow = at;
  return true;
}

bool PickAroundFittingsMaterial(CfEditor& e, const std::vector<FittingMaterialRow>& list, int row) {
  if (row < 0 || static_cast<size_t>(row) >= list.size()) return false;
  int a = row;
  while (a > 0 && !CfStarts(list[static_cast<size_t>(a)][1], "*")) --a;
  if (!CfStarts(list[static_cast<size_t>(a)][1], "*")) return false;
  int end = a + 1;
  while (static_cast<size_t>(end) < list.size() && !CfStarts(list[static_cast<size_t>(end)][1], "*")) ++end;
  // Only one "**" block may be open in the room's items at a time.
  for (const CfItemRec& r : e.Room.items)
    if (CfStarts(r.Name(), "**")) {
      ShowInformation("現在【" + r.Name() + "】を編集中です。\r\n" +
                      "積算内容確認後、左の【対象材料確定】ボタンをクリックし確定後に他項目を編集対象に指定できます。");
      return false;
    }
  // The schedule has around-fittings pages for 床, 巾木 and 壁 only.
  if (e.Page2 > 2) return false;
  const FittingMaterialRow& m = list[static_cast<size_t>(a)];
  std::string name = m[2];
  if (e.Page2 != 0) {
    int n = 1;
    for (const CfItemRec& r : e.Room.items) {
      if (r.I32(4) != e.Page2 || !CfHas(r.Name(), "*")) continue;
      const std::string nm = r.Name();
      const size_t dot = nm.find('.');
      int32_t v = 0;
      // The number after the dot of the last "*" row on this page, plus one, names the new group.
      // Example: a last row "*長さ系No.2" gives No.3; a last row without a number gives 1.
      n = dot != std::string::npos && TryTextToInt(nm.substr(dot + 1), v) ? v + 1 : 1;
    }
    name = (e.Page2 == 1 ? "長さ系No." : "面積系N0.") + std::to_string(n);
  }
  const int32_t code = e.Page2 == 0 ? 100 : 400;
  // Page 0 gets only the head and the mark, and the fitting rows are added later by
  // BuildFittingsMaterialFormula. Other pages copy the run's rows, each with its work text.
  e.Room.items.push_back(ItemRow(e.Page2, code, 0, "**" + name, "", "", e.Page2 == 0 ? m[5] : std::string(), ""));
  if (e.Page2 != 0)
    for (int r = a; r < end; ++r) {
      const FittingMaterialRow& b = list[static_cast<size_t>(r)];
      e.Room.items.push_back(ItemRow(e.Page2, code, 0, b[2], "", "", b[5], ""));
    }
  e.Room.items.push_back(ItemRow(e.Page2, code, 0, kLayerMark, "", "", "", ""));
  RefillItemGridFromRows(e);
  return true;
}

bool SelectRoomInGrid(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, const std::vector<CfCoreLineRec>& coreLines,
                      const std::vector<CfOpeningIndexRec>& openings, const std::vector<CfSegRec>& segs,
                      std::vector<std::string>& wallKinds) {
  if (!e.UnderlayShown) return false;
  const std::string& u = e.UnderlayName;
  for (const CfCoreLineRec& c : coreLines) {
    const std::string kind = CoreKind(c.Name());
    // Kinds containing "Dmy" and repeats are not added. New kinds are appended to the caller's
    // list.
    if (!kind.empty() && !CfHas(kind, "Dmy") && std::find(wallKinds.begin(), wallKinds.end(), kind) == wallKinds.end())
      wallKinds.push_back(kind);
  }
  const std::vector<size_t> existing = TabRooms(d, kAroundFittingsPage, u);
  if (!existing.empty()) {
    // An existing location for the underlay is loaded and its fitting list is rebuilt instead of
    // creating a new one.
    if (LoadGridRoomIntoWorkLists(d, e, w, 0, 0, u, false) < 0) return false;
    BuildFittingList(e, openings, segs);
    e.RoomEditState = 2;
    RefillItemGridFromRows(e);
    return true;
  }
  ClearRoomEditor(e);
  const float slab = e.Room.room.F32(12);
  const int32_t floor = G().CurFloor;
  // Floors outside 0 to 300 get a storey height of 0.
  const float storey = floor >= 0 && floor <= 300 ? G().BukkenHeader.StoreyHeight[static_cast<size_t>(floor)] : 0.0f;
  for (const CfCoreLineRec& c : coreLines) {
    if (CfHas(CoreKind(c.Name()), "Dmy") || CfHas(CoreKind(c.Name()), "柱")) continue;
    CfLineRec l = FittingsWallLine(c, e.Page1, storey - slab);
    // Field 64 gets the line's length times its height in metres.
    l.SetF32(64, RoomEdgeLength(l) * l.F32(104));
    e.Room.lines[CfRoomRecords::kLines].push_back(l);
  }
  // The wall lines are already appended when an empty schedule stops the setup here.
  if (d.Schedule.ScheduleRooms[kScheduleAroundFittings].empty()) {
    ShowInformation(kNoAroundFittingsMsg);
    return false;
  }
  CfRoomRec& room = e.Room.room;
  room.SetI32(4, 1);
  room.SetI32(8, floor);
  room.SetF32(12, slab);
  room.SetI32(20, e.Page1);
  // Example: Page1 3 gives 5000.
  room.SetI32(24, (e.Page1 + 2) * 1000);
  room.SetStr(28, 100, UpToDot(u) + "建具");
  room.SetI32(140, 1);
  room.SetStr(448, 63, u);
  e.Room.core = CfRoomCoreRec{};
  e.Room.core.SetI32(8, e.Page1);
  e.Room.core.SetI32(12, room.ScheduleRef());
  e.Room.core.SetStr(16, 100, room.Name());
  BuildFittingList(e, openings, segs);
  e.RoomEditState = 2;
  ClearSelectedFittings(e);
  return true;
}

std::string FittingsLocationName(const std::string& underlay) {
  const size_t dot = underlay.find('.');
  // Unlike UpToDot, a name without a dot yields an empty stem, so "1F.dxf" gives "1F建具" but "1F"
  // gives "建具".
  return (dot == std::string::npos ? std::string() : underlay.substr(0, dot)) + "建具";
}

int EnsureFittingsLocations(TComplexFormulaData& d, const CfEditor& e, const std::vector<std::string>& chooserEntries,
                            int32_t floor, float slab, float storey) {
  int made = 0;
  // Entry 0 is skipped. Only entries starting with "*" are underlays to create. A location whose
  // name already exists on the page is skipped, including one made earlier in this loop.
  for (size_t k = 1; k < chooserEntries.size(); ++k) {
    if (!CfStarts(chooserEntries[k], "*")) continue;
    const std::string underlay = chooserEntries[k].substr(1);
    const std::string name = FittingsLocationName(underlay);
    bool found = false;
    for (const CfRoomRec& r : d.CfRooms)
      if (r.I32(20) == kAroundFittingsPage && r.Name() == name) found = true;
    if (found) continue;
    // The walls: the shown underlay's current core lines (they may hold
    // edits not yet written back), else the underlay's own set.
    const std::vector<CfCoreLineRec> cores =
        underlay == e.CurUnderlayName ? e.CfCurCoreLines : StoredCoreLines(d, underlay);
    CfRoomRec room;
    room.SetI32(4, 1);
    room.SetI32(8, floor);
    room.SetF32(12, slab);
    room.SetI32(20, kAroundFittingsPage);
    room.SetStr(28, 100, name);
    room.SetI32(140, 1);
    room.SetStr(448, 63, underlay);
    // Fields 144 and 148 hold the start and end of the room's run in CfRoomLines.
    room.SetI32(144, static_cast<int32_t>(d.CfRoomLines.size()));
    for (const CfCoreLineRec& c : cores)
      if (!CfHas(c.Name(), "Dmy") && !CfHas(c.Name(), "柱"))
        d.CfRoomLines.push_back(FittingsWallLine(c, kAroundFittingsPage, storey - slab));
    room.SetI32(148, static_cast<int32_t>(d.CfRoomLines.size()));
    d.CfRooms.push_back(room);
    CfBzRoomRec bz;
    // Five fields, at offsets 8 to 24, are set to the page.
    for (size_t off = 8; off <= 24; off += 4) bz.SetI32(off, kAroundFittingsPage);
    d.CfBzRooms.push_back(bz);
    CfRoomCoreRec core;
    core.SetI32(8, kAroundFittingsPage);
    core.SetStr(16, 100, name);
    d.CfRoomCores.push_back(core);
    ++made;
  }
  return made;
}

std::vector<std::string> FittingsOfMaterial(const std::vector<CfItemRec>& items, size_t item, int page2) {
  std::vector<std::string> names;
  if (item >= items.size()) return names;
  if (page2 == 0) {
    // On page 0 the names are those of the later page-0 rows up to the next layer mark; rows of
    // other pages are skipped.
    for (size_t i = item + 1; i < items.size(); ++i) {
      if (items[i].I32(4) != page2) continue;
      if (items[i].Name() == kLayerMark) break;
      names.push_back(items[i].Name());
    }
    return names;
  }
  const std::string f = items[item].Str(kItemFormula, 255);
  for (size_t at = 0;;) {
    const size_t open = f.find('[', at);
    if (open == std::string::npos) break;
    const size_t star = f.find('*', open + 1);
    const size_t close = f.find(']', open + 1);
    // Other pages read the formula instead: "[D1*2]+[W3*1]" gives D1 and W3. A bracket without "*"
    // before its "]" is skipped, and a missing "]" ends the scan.
    if (star != std::string::npos && (close == std::string::npos || star < close))
      names.push_back(f.substr(open + 1, star - open - 1));
    if (close == std::string::npos) break;
    at = close + 1;
  }
  return names;
}

int FittingKindOfMaterial(const std::string& name) {
  int kind = 0;
  if (CfHas(name, "鋼製")) kind = 1;
  if (CfHas(name, "木製")) kind = 2;
  // The checks run in order and later ones override, so a name containing both 鋼製 and 他 gives 3.
  if (CfHas(name, "他")) kind = 3;
  return kind;
}

void MarkFittingsNamed(std::vector<CfOpeningIndexRec>& list, const std::vector<std::string>& names) {
  for (CfOpeningIndexRec& fit : list) {
    const std::string label = fit.TypeName();
    // Names are compared up to "[", and the mark is prefixed to the full label.
    if (std::find(names.begin(), names.end(), label.substr(0, label.find('['))) != names.end())
      fit.SetStr(280, 127, "*" + label);
  }
}

}  // namespace vorb
