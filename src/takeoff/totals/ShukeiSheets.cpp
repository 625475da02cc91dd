/*
 * Builds the totals window's sheets into d.Sheet from the totals that GroupByTabKind and
 * BuildKoujiTotals leave in ShukeiHeads and ShukeiRows. Each of those rows points at its first
 * record in ShukeiFiltered. The work-type sheet is the base of the room-across view, which appends
 * one column per room group. The vertical and type views lay out their own grids, and the type
 * view reruns the totals on slices of ShukeiWorkFinals. Only the work-type fill records
 * ShukeiRowMap and ShukeiPrefixedRows for later write-back. Amounts, subtotals and the d.Cost
 * summary are computed afterwards from cell texts, so they depend on each builder's column layout.
 */
#include "takeoff/totals/ShukeiSheets.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Headers of the 13-column work-type sheet. The two orders differ only in whether the work-type
// name or the three part levels come first.
const std::array<const char*, 13> kKoujiHeadersByType = {"No.",  "工事名称", "大部位", "中部位", "小部位",
                                                          "名称", "仕様",     "数量",   "単位",   "単価",
                                                          "金額", "備考",     "ＣＯＤＥ"};
const std::array<const char*, 13> kKoujiHeadersByKind = {"No.",  "大部位", "中部位", "小部位", "工事名称",
                                                          "名称", "仕様",   "数量",   "単位",   "単価",
                                                          "金額", "備考",   "ＣＯＤＥ"};

// The first ";" of a cell text shows as a blank.
std::string Shown(std::string s) {
  // Only the first ";" is replaced, so "A;B;C" shows as "A B;C".
  size_t at = s.find(';');
  if (at != std::string::npos) s[at] = ' ';
  return s;
}

// The value is rounded to a whole number before printing, so no decimal point appears.
std::string WholeText(double v) { return std::to_string(Round(v)); }

// A kind outside 0 to 5 gives an empty text, not an out-of-range index.
std::string KindName(int kind) { return kind >= 0 && kind <= 5 ? kTabKindNames[static_cast<size_t>(kind)] : ""; }

// A total row split into its texts.
struct RowTexts {
  std::string WorkType, Label, Name, Unit, Spec;
  int Part = 0;
};
// Key holds "worktype\label;name" and Value holds "unit\spec". The part is the hundreds digit of
// Code, so Code 305 gives part 3. Part 5 is always labelled "雑" whatever the key says.
RowTexts Split(const ShukeiRow& row) {
  RowTexts t;
  t.WorkType = TextBefore(row.Key, "\\");
  const std::string rest = TextAfter(row.Key, "\\");
  t.Label = TextBefore(rest, ";");
  t.Name = TextAfter(rest, ";");
  t.Unit = TextBefore(row.Value, "\\");
  t.Spec = TextAfter(row.Value, "\\");
  t.Part = row.Code / 100;
  if (t.Part == 5) t.Label = "雑";
  return t;
}

// Only kind 4 uses its own words for parts 1, 3 and 4; every other case goes to PartName.
std::string KoujiPartName(int kind, int part) {
  if (kind == 4) {
    if (part == 1) return "ヵ所";
    if (part == 3) return "面積";
    if (part == 4) return "長さ";
  }
  return PartName(part);
}

// A price whose magnitude is below 1, including 0, shows as an empty cell. For example, 0.5 gives
// "" and 1200.4 gives "1200".
std::string PriceText(float price) { return std::fabs(price) >= 1 ? WholeText(price) : std::string(); }

std::string TypeNameShown(const FiniFinalRec& r) {
  std::string t = ff::TypeName(r);
  return t == kNoType ? std::string() : t;
}

// Writes one row per total row from row 1, and in kViewKouji an empty row after each heading,
// which later passes read as the subtotal row. Group texts are written only when they differ from
// the row above, so a blank group cell means the same as above. Every written row is mapped to its
// first record in ShukeiRowMap.
void FillKoujiSheet(TFiniShukeiData& d, int view) {
  ShukeiGrid& g = d.Sheet;
  d.ShukeiRowMap.clear();
  d.ShukeiPrefixedRows.clear();
  const bool byType = d.Set.Order == 0;
  int r = 1;
  for (const auto& head : d.ShukeiHeads) {
    std::string last1, last2, last3, last4;
    bool partAgain = false;
    for (int i = head.First; i < head.End; ++i) {
      const ShukeiRow& row = d.ShukeiRows[static_cast<size_t>(i)];
      const FiniFinalRec& f = d.ShukeiFiltered[static_cast<size_t>(row.First)];
      const RowTexts t = Split(row);
      std::string name = t.Name;
      // In view 1, a name whose label and name together hold a ticked part word is shown as
      // "label;name". Its row is remembered so CompareFiniFinalToOrg can strip the label again.
      // Kind 4 and part 5 rows never get the label.
      if (view == kViewKouji && row.Kind != 4 && t.Part != 5 && IsPrefixedPart(d.Set, t.Label + ";" + t.Name)) {
        name = t.Label + ";" + t.Name;
        d.ShukeiPrefixedRows.push_back(r);
      }
      if (byType) {
        const std::string part = KoujiPartName(row.Kind, t.Part);
        if (t.WorkType != last1) g.Put(1, r, Shown(last1 = t.WorkType));
        // A new kind clears the remembered part, so the part word is written again under it even
        // when unchanged.
        if (KindName(row.Kind) != last2) {
          g.Put(2, r, Shown(last2 = KindName(row.Kind)));
          last3.clear();
        }
        if (part != last3) g.Put(3, r, Shown(last3 = part));
        if (row.Kind != 4) g.Put(4, r, Shown(t.Label));
        g.Put(7, r, QuantityText(d.Set.RoundPosition, row.Total));
        g.Put(9, r, PriceText(ff::UnitPrice(f)));
        g.Put(11, r, Shown(TypeNameShown(f)));
        g.Put(12, r, Shown(ff::DrawingName(f)));
      } else {
        // In kind order, a work-type change on the previous row forces the part to be written
        // again on this row.
        if (partAgain) last2.clear();
        partAgain = false;
        const std::string part = PartName(t.Part);
        if (head.Title != last1) g.Put(1, r, Shown(last1 = head.Title));
        if (part != last2) g.Put(2, r, Shown(last2 = part));
        g.Put(3, r, Shown(t.Label));
        if (t.WorkType != last4) {
          g.Put(4, r, Shown(last4 = t.WorkType));
          partAgain = true;
        }
        g.Put(7, r, FormatUp2(row.Total));
      }
      g.Put(5, r, Shown(name));
      g.Put(6, r, Shown(t.Spec));
      g.Put(8, r, Shown(t.Unit));
      d.ShukeiRowMap.push_back({r, row.First});
      ++r;
    }
    // This spare row per heading matches the heading count that ShowKoujiSheet adds to the row
    // count in view 1 only.
    if (view == kViewKouji) ++r;
  }
  // Only rows with a name or a spec are numbered, so subtotal rows get no number. In view 1 the
  // last row is the trailing subtotal row and is left out of the loop.
  const int last = g.RowCount() - (view == kViewKouji ? 2 : 1);
  int n = 0;
  for (int row = 1; row <= last; ++row)
    if (!g.At(5, row).empty() || !g.At(6, row).empty()) g.Put(0, row, std::to_string(++n));
  // The cursor starts on the price column of the first body row.
  g.Col = 9;
  g.Row = 1;
}

// --- room groups (views 2 and 3) ---

struct RoomGroup {
  std::vector<int> Items;  // indices into the items
  int Kind = 0;
  std::string Room;
};
// One record of a room group: its index in ShukeiFiltered, its part code and the tag it was filed
// under.
struct RoomItem {
  int Index = 0;
  int Code = 0;
  std::string Tag;
};
struct RoomGroups {
  std::vector<RoomGroup> Groups;
  std::vector<RoomItem> Items;
  std::vector<bool> Counted;  // per record of ShukeiFiltered
};

// Walks ShukeiFiltered in order and starts a new group whenever the room index differs from the
// previous record's. A room that reappears later therefore forms a second group. The latest name
// holding "【" becomes the tag of every following record, across room boundaries. Without Detailed,
// part 5 is tagged "雑" and other parts are relabelled by RelabelWall.
RoomGroups BuildRoomGroups(const TFiniShukeiData& d) {
  RoomGroups out;
  std::string tag;
  int room = 0;
  for (size_t i = 0; i < d.ShukeiFiltered.size(); ++i) {
    const FiniFinalRec& r = d.ShukeiFiltered[i];
    if (Contains(ff::Name(r), "【")) tag = ff::Name(r);
    if (out.Groups.empty() || ff::RoomIndex(r) != room) {
      room = ff::RoomIndex(r);
      out.Groups.push_back({{}, ff::TabKind(r), ff::RoomName(r)});
    }
    const int part = ff::Part(r);
    std::string t = tag;
    if (!d.Set.Detailed) t = part == 5 ? std::string("雑") : RelabelWall(d.Set, part, t, "");
    if (Contains(t, "【")) t = HeaderTag(t);
    out.Groups.back().Items.push_back(static_cast<int>(out.Items.size()));
    out.Items.push_back({static_cast<int>(i), ff::PartCode(r), t});
  }
  // Counted starts all false and is shared by every later RoomQuantity call on these groups.
  out.Counted.assign(d.ShukeiFiltered.size(), false);
  return out;
}

// The quantity of one room group for one total row; records count once.
std::string RoomQuantity(const TFiniShukeiData& d, RoomGroups& rg, const RoomGroup& g, const RowTexts& t,
                         bool tagTest) {
  // A record adds to the sum only when its work type, part (code / 100), name, spec and unit all
  // equal the row's. With tagTest, the row's label must also be non-empty and contained in the
  // record's tag. Each record that adds is marked counted, so it adds only to the first sheet row
  // that matches it. A sum within 0.001 of zero shows as empty.
  double sum = 0;
  for (int k : g.Items) {
    const RoomItem& item = rg.Items[static_cast<size_t>(k)];
    if (rg.Counted[static_cast<size_t>(item.Index)]) continue;
    const FiniFinalRec& r = d.ShukeiFiltered[static_cast<size_t>(item.Index)];
    if (ff::WorkType(r) != t.WorkType || item.Code / 100 != t.Part || ff::Name(r) != t.Name ||
        ff::Spec(r) != t.Spec || ff::Unit(r) != t.Unit)
      continue;
    if (tagTest && (t.Label.empty() || !Contains(item.Tag, t.Label))) continue;
    sum += RoundedProduct(ff::Quantity(r), ff::Multiplier(r));
    rg.Counted[static_cast<size_t>(item.Index)] = true;
  }
  return std::fabs(sum) <= 0.001 ? std::string() : FormatUp2D(sum);
}

// An unknown word keeps the previous part, so a row with a blank or unknown part cell inherits the
// part from above.
int PartOfWord(const std::string& word, int previous) {
  if (word == "床") return 1;
  if (word == "巾木") return 4;
  if (word == "壁") return 3;
  if (word == "天井") return 2;
  if (word == "雑") return 5;
  return previous;
}

// The label, part and joined header texts of a total row in views 3 and 4.
std::string JoinedPart(const TFiniShukeiData& d, const ShukeiRow& row, const std::string& title,
                       const std::string& sep) {
  // Gives "first sep part sep label". ShowRoomSheetVertical splits this text on "->" to get the
  // part and the label back.
  const RowTexts t = Split(row);
  const std::string first = d.Set.Order == 0 ? KindName(row.Kind) : title;
  return first + sep + PartName(t.Part) + sep + t.Label;
}

// --- type sheet (view 4) ---

void AppendTypeSection(TFiniShukeiData& d, const std::string& typeLabel, const std::string& roomLabel) {
  // Each section starts on the grid's last row, and the grid grows by the section's rows plus one.
  // This leaves one empty row between sections and one spare row at the end, which ShowTypeSheet
  // trims. For example, after Reset(13, 2) with 3 rows, writing uses rows 1 to 3 and the grid has
  // 6 rows.
  ShukeiGrid& g = d.Sheet;
  int r = g.RowCount() - 1;
  g.Resize(g.ColCount(), g.RowCount() + static_cast<int>(d.ShukeiRows.size()) + 1);
  bool first = true;
  std::string lastWorkType;
  // The work-type and part columns swap with the order, matching ShowTypeSheet's headers.
  const int wtCol = d.Set.Order == 0 ? 2 : 3, partCol = d.Set.Order == 0 ? 3 : 2;
  for (const auto& head : d.ShukeiHeads)
    for (int i = head.First; i < head.End; ++i) {
      const ShukeiRow& row = d.ShukeiRows[static_cast<size_t>(i)];
      const FiniFinalRec& f = d.ShukeiFiltered[static_cast<size_t>(row.First)];
      const RowTexts t = Split(row);
      // The type and room labels go only on a section's first row.
      if (first) {
        g.Put(0, r, typeLabel);
        g.Put(1, r, roomLabel);
        first = false;
      }
      if (t.WorkType != lastWorkType) g.Put(wtCol, r, Shown(lastWorkType = t.WorkType));
      g.Put(partCol, r, JoinedPart(d, row, head.Title, ">"));
      g.Put(4, r, Shown(t.Name));
      g.Put(5, r, Shown(t.Spec));
      g.Put(6, r, FormatUp2(row.Total));
      g.Put(7, r, FormatUp2(row.FirstQuantity));
      g.Put(8, r, "x" + std::to_string(row.FirstMultiplier));
      g.Put(9, r, Shown(t.Unit));
      g.Put(10, r, PriceText(ff::UnitPrice(f)));
      g.Put(12, r, Shown(TypeNameShown(f)));
      ++r;
    }
}

}  // namespace

const std::array<const char*, 13>& KoujiHeaders(int order) {
  return order == 0 ? kKoujiHeadersByType : kKoujiHeadersByKind;
}

// Prefixed and kPrefixWords are read at the same index, so Prefixed needs at least as many
// entries.
bool IsPrefixedPart(const ShukeiSettings& s, const std::string& text) {
  for (size_t i = 0; i < kPrefixWords.size(); ++i)
    if (s.Prefixed[i] && Contains(text, kPrefixWords[i])) return true;
  return false;
}

std::string QuantityText(const std::string& position, float value) {
  // Any other text, including "3" or an empty one, falls through to two decimals.
  if (position == "1") return FormatFix0(value);
  if (position == "2") return FormatUp1(value);
  if (position == "4") return FormatFix3(value);
  return FormatUp2(value);
}

int64_t SubtotalRounded(double sum, int setting) {
  // The rounding unit is setting × 10. For example, setting 10 gives unit 100, and sum 12345
  // becomes Round(123.45) × 100 = 12300.
  const double unit = static_cast<double>(setting) * 10.0;
  return Round(sum / unit) * static_cast<int64_t>(unit);
}

bool CellNumber(const std::string& text, double& value) {
  value = 0;
  if (text.empty()) return true;
  return TryTextToReal(text, value);
}

// Each failing stage shows its own message. The row count is the totals plus, in view 1 only, one
// subtotal row per heading, plus the header. SheetOrder records the order the sheet was built in,
// which the refresh checks before write-back.
bool ShowKoujiSheet(TFiniShukeiData& d, int view) {
  GroupByTabKind(d);
  if (d.ShukeiKindItems.empty()) {
    ShowMessage("指定部位で積算された部屋・場所などはありません。");
    return false;
  }
  BuildKoujiTotals(d);
  if (d.ShukeiHeads.empty()) {
    ShowMessage("指定工種で積算された部屋・場所などはありません。");
    return false;
  }
  const int rows = static_cast<int>(d.ShukeiRows.size()) +
                   (view == kViewKouji ? static_cast<int>(d.ShukeiHeads.size()) : 0) + 1;
  d.Sheet.Reset(13, rows);
  d.SheetOrder = d.Set.Order;
  d.Sheet.FixedCols = 5;
  d.Sheet.FixedRows = 1;
  const auto& headers = KoujiHeaders(d.Set.Order);
  for (int c = 0; c < 13; ++c) d.Sheet.Put(c, 0, headers[static_cast<size_t>(c)]);
  FillKoujiSheet(d, view);
  return true;
}

// A row with a quantity gets quantity × price (the price is rounded to 4 decimals) and adds it to
// the running sum. A row with an empty quantity is a subtotal row: it gets the sum rounded by
// SubtotalRounding, and the sum restarts. Example: 2.5 × 1200 gives "3000". View 1 reads columns
// 7, 9 and 10, and view 4 reads columns 6, 10 and 11.
void SetUnitPriceIfRegistered(TFiniShukeiData& d, int view) {
  const int qc = view == kViewKouji ? 7 : 6, pc = view == kViewKouji ? 9 : 10, ac = view == kViewKouji ? 10 : 11;
  ShukeiGrid& g = d.Sheet;
  double s = 0;
  for (int r = 1; r < g.RowCount(); ++r) {
    if (!g.At(qc, r).empty()) {
      double q = 0, p = 0;
      CellNumber(g.At(qc, r), q);
      CellNumber(g.At(pc, r), p);
      p = static_cast<double>(Round(p * 10000)) / 10000;
      g.Put(ac, r, WholeText(q * p));
      s += q * p;
    } else {
      g.Put(ac, r, std::to_string(SubtotalRounded(s, d.Set.SubtotalRounding)));
      s = 0;
    }
  }
}

// The first row of the heading is found by walking up to a row with a non-empty column 1. Amounts
// are summed down to the first row with an empty quantity, which gets the sum unrounded. If the
// grid ends first, no subtotal is written.
bool RecalcRowAmount(TFiniShukeiData& d, int row) {
  ShukeiGrid& g = d.Sheet;
  double price = 0, q = 0;
  if (!CellNumber(g.At(9, row), price)) {
    ShowError(NotRealMessage(g.At(9, row)));
    return false;
  }
  CellNumber(g.At(7, row), q);
  g.Put(10, row, WholeText(q * price));
  int first = row;
  while (first > 1 && g.At(1, first).empty()) --first;
  double sum = 0;
  int r = first;
  for (; r < g.RowCount() && !g.At(7, r).empty(); ++r) {
    double a = 0;
    CellNumber(g.At(10, r), a);
    sum += a;
  }
  if (r < g.RowCount()) g.Put(10, r, WholeText(sum));
  DisplayCostSumInEachConst(d, kViewKouji);
  return true;
}

// Writes one cost row per sheet row with a non-empty label (column 1 in view 1 or per room,
// otherwise column 0). It then fills those rows, in order, with the amounts of the sheet rows
// whose name is empty, which are the subtotal rows. Each label adds a spare row, which the Resize
// below removes. The header row shows the sum of the subtotal rows, rounded to 4 decimals.
void DisplayCostSumInEachConst(TFiniShukeiData& d, int view) {
  ShukeiGrid& c = d.Cost;
  d.CostShown = true;
  if (view == kViewCheck) {
    c.Reset(3, 2);
    c.Put(0, 0, "派生図面");
    c.Put(1, 0, "部屋名");
    c.Put(2, 0, "数量m2");
    return;
  }
  const ShukeiGrid& g = d.Sheet;
  const int labelCol = view == kViewKouji || d.Set.RoomPerRoom ? 1 : 0;
  const int nameCol = view == kViewKouji ? 5 : 4, amountCol = view == kViewKouji ? 10 : 11;
  c.Reset(3, 2);
  c.Put(0, 0, "総計");
  for (int r = 1; r < g.RowCount(); ++r)
    if (!g.At(labelCol, r).empty()) {
      c.Put(0, c.RowCount() - 1, g.At(labelCol, r));
      c.Resize(3, c.RowCount() + 1);
    }
  int k = 1;
  for (int r = 1; r < g.RowCount() && k < c.RowCount(); ++r)
    if (g.At(nameCol, r).empty()) c.Put(1, k++, g.At(amountCol, r));
  c.Resize(3, c.RowCount() - 1);
  double total = 0;
  for (int r = 1; r < c.RowCount(); ++r) {
    double a = 0;
    if (CellNumber(c.At(1, r), a)) total += a;
  }
  c.Put(1, 0, FormatFloatGeneral(static_cast<double>(Round(total * 10000)) / 10000));
}

// The work-type layout of view 2 comes first, then one column per room group from column 9. Each
// row's texts are rebuilt from its cells, with the work type and the part carried down from above
// because blank cells mean the same as above. Only order 0 tests tags.
bool ShowRoomSheetAcross(TFiniShukeiData& d) {
  if (!ShowKoujiSheet(d, kViewRoomsAcross)) return false;
  ShukeiGrid& g = d.Sheet;
  RoomGroups rg = BuildRoomGroups(d);
  g.FixedCols = 9;
  g.Resize(9 + static_cast<int>(rg.Groups.size()), g.RowCount());
  for (size_t k = 0; k < rg.Groups.size(); ++k) g.Put(9 + static_cast<int>(k), 0, rg.Groups[k].Room);
  const bool byType = d.Set.Order == 0;
  std::string workType;
  int part = 0;
  for (int r = 1; r < g.RowCount(); ++r) {
    RowTexts t;
    if (byType) {
      if (!g.At(1, r).empty()) workType = g.At(1, r);
      if (!g.At(3, r).empty()) part = PartOfWord(g.At(3, r), part);
      t.Label = g.At(4, r);
    } else {
      if (!g.At(2, r).empty()) part = PartOfWord(g.At(2, r), part);
      t.Label = g.At(3, r);
      if (!g.At(4, r).empty()) workType = g.At(4, r);
    }
    t.WorkType = workType;
    t.Part = part;
    t.Name = g.At(5, r);
    t.Spec = g.At(6, r);
    t.Unit = g.At(8, r);
    for (size_t k = 0; k < rg.Groups.size(); ++k)
      g.Put(9 + static_cast<int>(k), r, RoomQuantity(d, rg, rg.Groups[k], t, byType));
  }
  return true;
}

// A transposed layout with one column per total row from column 2. Rows 0 to 5 hold the work type
// and the joined part, the name, the spec, the column total and the unit. One row per room group
// follows from row 6, and at least one body row is kept. No message is shown when nothing is
// found.
void ShowRoomSheetVertical(TFiniShukeiData& d) {
  GroupByTabKind(d);
  BuildKoujiTotals(d);
  ShukeiGrid& g = d.Sheet;
  const bool byType = d.Set.Order == 0;
  g.Reset(static_cast<int>(d.ShukeiRows.size()) + 2, 7);
  g.FixedRows = 6;
  g.FixedCols = 2;
  const std::array<const char*, 5> side = {byType ? "工種" : "部位", byType ? "部位" : "工種", "名称", "仕様", "合計"};
  for (int r = 0; r < 5; ++r) g.Put(1, r, side[static_cast<size_t>(r)]);
  g.Put(0, 4, "No.");
  const int wtRow = byType ? 0 : 1, partRow = byType ? 1 : 0;
  int c = 2;
  for (const auto& head : d.ShukeiHeads)
    for (int i = head.First; i < head.End; ++i, ++c) {
      const ShukeiRow& row = d.ShukeiRows[static_cast<size_t>(i)];
      const RowTexts t = Split(row);
      g.Put(c, wtRow, t.WorkType);
      g.Put(c, partRow, JoinedPart(d, row, head.Title, "->"));
      g.Put(c, 2, t.Name);
      g.Put(c, 3, t.Spec);
      g.Put(c, 5, t.Unit);
    }
  RoomGroups rg = BuildRoomGroups(d);
  g.Resize(g.ColCount(), 6 + std::max<int>(1, static_cast<int>(rg.Groups.size())));
  for (size_t k = 0; k < rg.Groups.size(); ++k) {
    const int r = 6 + static_cast<int>(k);
    g.Put(1, r, rg.Groups[k].Room);
    g.Put(0, r, std::to_string(k + 1));
    for (int col = 2; col < g.ColCount(); ++col) {
      RowTexts t;
      t.WorkType = g.At(col, wtRow);
      const std::string joined = g.At(col, partRow);
      const std::string afterFirst = TextAfter(joined, "->");
      // Only the five known words give a part; anything else gives 0, which matches only records
      // whose code is below 100.
      t.Part = PartOfWord(TextBefore(afterFirst, "->"), 0);
      t.Label = TextAfter(afterFirst, "->");
      t.Name = g.At(col, 2);
      t.Spec = g.At(col, 3);
      t.Unit = g.At(col, 5);
      g.Put(col, r, RoomQuantity(d, rg, rg.Groups[k], t, byType));
    }
  }
  for (int col = 2; col < g.ColCount(); ++col) {
    double sum = 0;
    for (int r = 6; r < g.RowCount(); ++r) {
      double v = 0;
      if (CellNumber(g.At(col, r), v)) sum += v;
    }
    // The total of each column skips any cell that is no number.
    g.Put(col, 4, FormatUp2D(sum));
  }
  g.Col = 2;
  g.Row = 6;
}

// Groups runs of records that share one room name and index. A type is keyed by the room name up
// to and including its first ">", and an empty key means "No Type". For each type, either each
// room or all its rooms together replace ShukeiWorkFinals, the totals are rebuilt and a section is
// appended. The full list is copied first and restored at the end. ShukeiHeads and ShukeiRows keep
// the last section's totals.
void ShowTypeSheet(TFiniShukeiData& d) {
  ShukeiGrid& g = d.Sheet;
  g.Reset(13, 2);
  g.FixedCols = 4;
  g.FixedRows = 1;
  const bool byType = d.Set.Order == 0;
  const std::array<const char*, 13> headers = {
      "タイプ", "部屋名", byType ? "工事名称" : "部位", byType ? "部位" : "工事名称", "名称", "仕様", "総数量",
      "元数量", "倍数",   "単位", "単価", "金額", "備考"};
  for (int c = 0; c < 13; ++c) g.Put(c, 0, headers[static_cast<size_t>(c)]);
  // Rooms: runs of records with one room name and index; types in order of
  // first appearance.
  struct Room {
    size_t First, End;
    std::string Name;
  };
  struct Type {
    std::string Key;
    std::vector<Room> Rooms;
  };
  std::vector<Type> types;
  const std::vector<FiniFinalRec> all = d.ShukeiWorkFinals;
  for (size_t i = 0; i < all.size();) {
    size_t j = i + 1;
    while (j < all.size() && ff::RoomName(all[j]) == ff::RoomName(all[i]) &&
           ff::RoomIndex(all[j]) == ff::RoomIndex(all[i]))
      ++j;
    const std::string name = ff::RoomName(all[i]);
    const size_t gt = name.find('>');
    // For example, "A>101" gives key "A>" and label "A>Type", while "101" gives an empty key.
    const std::string key = gt == std::string::npos ? std::string() : name.substr(0, gt + 1);
    auto t = std::find_if(types.begin(), types.end(), [&](const Type& x) { return x.Key == key; });
    if (t == types.end()) t = types.insert(types.end(), Type{key, {}});
    t->Rooms.push_back({i, j, name});
    i = j;
  }
  int step = 0;
  for (const auto& t : types) {
    const std::string label = t.Key.empty() ? std::string("No Type") : t.Key + "Type";
    if (d.Set.RoomPerRoom) {
      for (const auto& room : t.Rooms) {
        d.ShukeiWorkFinals.assign(all.begin() + static_cast<long>(room.First), all.begin() + static_cast<long>(room.End));
        GroupByTabKind(d);
        BuildKoujiTotals(d);
        AppendTypeSection(d, label, room.Name);
      }
    } else {
      d.ShukeiWorkFinals.clear();
      for (const auto& room : t.Rooms)
        d.ShukeiWorkFinals.insert(d.ShukeiWorkFinals.end(), all.begin() + static_cast<long>(room.First),
                                  all.begin() + static_cast<long>(room.End));
      GroupByTabKind(d);
      BuildKoujiTotals(d);
      AppendTypeSection(d, label, "全部屋計");
    }
    if (d.Progress) d.Progress(++step, static_cast<int>(types.size()));
  }
  d.ShukeiWorkFinals = all;
  // Removes the spare row that the last AppendTypeSection left.
  if (g.RowCount() > 2) g.Resize(13, g.RowCount() - 1);
  g.Col = 4;
  g.Row = 1;
}

// Writes one row per record of ShukeiWorkFinals. The grid grows by one row as rows fill, so an
// empty row always stays at the end.
void ShowRawDataSheet(TFiniShukeiData& d) {
  ShukeiGrid& g = d.Sheet;
  g.FixedRows = 1;
  g.FixedCols = 0;
  g.Reset(11, 5);
  const std::array<const char*, 11> titles = {"No",   "部屋名+タイプ", "部屋番号", "部位", "名称", "仕様",
                                              "単位", "工事",          "数量",     "倍数", "階倍"};
  for (int c = 0; c < 11; ++c) g.Put(c, 0, titles[static_cast<size_t>(c)]);
  int i = 0;
  for (const auto& r : d.ShukeiWorkFinals) {
    ++i;
    g.Put(0, i, std::to_string(i));
    g.Put(1, i, ";" + ff::RoomName(r) + "/" + ff::TypeName(r));
    // Joins the room index and the unit price with "+rmk", the price printed with 7 significant
    // digits.
    g.Put(2, i, std::to_string(ff::RoomIndex(r)) + "+rmk" + FormatFloatGeneral(ff::UnitPrice(r), 7));
    g.Put(3, i, std::to_string(ff::PartCode(r)));
    g.Put(4, i, ff::Name(r));
    g.Put(5, i, ff::Spec(r));
    g.Put(6, i, ff::Unit(r));
    g.Put(7, i, ff::WorkType(r));
    g.Put(8, i, FormatUp2(ff::Quantity(r)));
    g.Put(9, i, std::to_string(ff::Multiplier(r)));
    if (i + 1 >= g.RowCount()) g.Resize(11, g.RowCount() + 1);
  }
  g.Col = 0;
  g.Row = 1;
}

}  // namespace vorb
