/*
 * Builds the ratio check sheet from the working copy of final records and keeps the named
 * permissible range sets in the share folder. BuildCheckSheetItems walks the tab-kind-0 records
 * and takes one counted area row per finish layer, labelled by part. It records each row's source
 * in CheckSheetSources and then merges items of equal text per part. ShowCheckSheet lays out the
 * grid, sums each part and compares its ratio to the total floor area with the range in row 2.
 * SelectCheckCell lists the drawing and room behind a clicked material, using the sources of the
 * last build.
 */
#include "takeoff/totals/ShukeiCheck.h"

#include <algorithm>

#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "finishes/FiniRecordFiles.h"
#include "shell/Global.h"
#include "takeoff/data/CfRecords.h"
#include "takeoff/totals/ShukeiSheets.h"

namespace vorb {

namespace {

std::string PartLabel(int part) {
  switch (part) {
    case 1: return "床 ";
    case 2: return "天井 ";
    case 3: return "壁 ";
    default: return {};
  }
}

// rfind from position 0 checks only the prefix.
bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// A material row that counts: an area with a work type, not a layer end.
bool Counts(const FiniFinalRec& r) {
  return Contains(ff::Unit(r), "m2") && !ff::WorkType(r).empty() && !Contains(ff::Name(r), "↑");
}

// Marks the records from i up to and including the first layer end.
void MarkLayer(std::vector<FiniFinalRec>& rs, size_t i) {
  // Marks the records from i through the first record whose name starts with "↑". With no such
  // record, it marks through the end.
  for (size_t j = i; j < rs.size(); ++j) {
    ff::SetMark(rs[j], -1);
    if (StartsWith(ff::Name(rs[j]), "↑")) break;
  }
}

int OrderOf(const std::string& text) {
  // Items sort by their leading label: 床 gives 0, 壁 gives 1, 天 gives 2, 梁 gives 3 (so "梁底 " goes
  // last among the named ones), and anything else gives 4.
  for (int k = 0; const char* first : {"床", "壁", "天", "梁"}) {
    if (StartsWith(text, first)) return k;
    ++k;
  }
  return 4;
}

}  // namespace

// The name is the text before the first ';', and each of the five ranges is taken up to the next
// '\\'. For example, kDefaultRangeSet gives the name "歩掛サンプル" and the ranges "0.86-1.04" through
// "0.76-1.04". A last piece without '\\' is kept whole, and any ranges after it are empty.
RangeSet SplitRangeSet(const std::string& text) {
  RangeSet s;
  s.Name = TextBefore(text, ";");
  std::string rest = TextAfter(text, ";");
  for (auto& r : s.Ranges) {
    r = TextBefore(rest, "\\");
    rest = TextAfter(rest, "\\");
  }
  return s;
}

std::string RangeSetText(const RangeSet& set) {
  // Writes a '\\' after each of the five ranges, so the text splits back to the same set when no
  // part holds ';' or '\\'.
  std::string t = set.Name + ";";
  for (const auto& r : set.Ranges) t += r + "\\";
  return t;
}

void LoadPermissibleRanges(TFiniShukeiData& d) {
  d.PermissibleRanges.clear();
  // A missing file and a file error both leave the list empty. The error is shown, and the sample
  // set is used.
  if (auto file = FindNoCase(d.ShareFolder, kRangeFile)) {
    try {
      d.PermissibleRanges = ReadRawRecordFile<CfNamedEntryRec>(*file).value_or(std::vector<CfNamedEntryRec>{});
    } catch (const FileError& e) {
      ShowError(e.what());
    }
  }
  // The list always holds at least one set, so choosing index 0 is valid.
  if (d.PermissibleRanges.empty()) d.PermissibleRanges.push_back(NamedEntry(0, kDefaultRangeSet));
  d.RangeChosen = 0;
}

void SavePermissibleRanges(const TFiniShukeiData& d) {
  WriteFileAtomic(ResolveNoCase(d.ShareFolder, kRangeFile), EncodeRawRecords(d.PermissibleRanges));
}

std::vector<std::string> RangeSetNames(const TFiniShukeiData& d) {
  std::vector<std::string> names;
  for (const auto& e : d.PermissibleRanges) names.push_back(TextBefore(e.Text(), ";"));
  return names;
}

void AddRangeSet(TFiniShukeiData& d, const RangeSet& set) {
  d.PermissibleRanges.push_back(NamedEntry(0, RangeSetText(set)));
  // The new set's index becomes the chosen one.
  d.RangeChosen = static_cast<int>(d.PermissibleRanges.size()) - 1;
}

void UpdateRangeSet(TFiniShukeiData& d, const RangeSet& set) {
  // A choice outside the list changes nothing.
  if (d.RangeChosen < 0 || d.RangeChosen >= static_cast<int>(d.PermissibleRanges.size())) return;
  d.PermissibleRanges[static_cast<size_t>(d.RangeChosen)].SetText(RangeSetText(set));
}

std::vector<CheckItem> BuildCheckSheetItems(TFiniShukeiData& d) {
  std::vector<FiniFinalRec> rs;
  // Only tab kind 0 records are copied, each with mark 0. A mark of -1 then means the record is
  // taken or dropped.
  for (const auto& r : d.ShukeiWorkFinals)
    if (ff::TabKind(r) == 0) {
      rs.push_back(r);
      ff::SetMark(rs.back(), 0);
    }
  std::vector<CheckItem> items;
  d.CheckSheetSources.clear();
  auto add = [&](int part, const FiniFinalRec& m, const std::string& label, size_t index) {
    // The item quantity is the record's quantity times its multiplier.
    const float q = ff::Quantity(m) * static_cast<float>(ff::Multiplier(m));
    items.push_back({part, q, label + ff::Name(m)});
    d.CheckSheetSources.push_back({part, static_cast<int>(index), q, ff::Name(m), ff::DrawingName(m), ff::RoomName(m)});
  };
  for (size_t i = 0; i < rs.size(); ++i) {
    if (ff::Mark(rs[i]) != 0) continue;
    const int part = ff::Part(rs[i]);
    // Parts other than 1 to 3 are dropped.
    if (part < 1 || part > 3) {
      ff::SetMark(rs[i], -1);
      continue;
    }
    const std::string name = ff::Name(rs[i]);
    // A row outside a 【 header counts itself when it is an m2 row with a work type. A layer end
    // ("↑") is not added, but it still marks its layer. Other rows are left as they are.
    if (!Contains(name, "【")) {
      if (Contains(ff::Unit(rs[i]), "m2") && !ff::WorkType(rs[i]).empty()) {
        if (!Contains(name, "↑")) add(part, rs[i], PartLabel(part), i);
        MarkLayer(rs, i);
      }
      continue;
    }
    // A header that is the last record has no material after it and is skipped.
    if (i + 1 >= rs.size()) continue;
    const FiniFinalRec& m = rs[i + 1];
    // A header without 梁 adds the next record only when that record counts. A 梁 header adds its
    // next record as a wall (側面) or as a ceiling labelled "梁底 " (底面), unless that record is a
    // layer end. Other 梁 headers add nothing.
    if (!Contains(name, "梁")) {
      if (Counts(m)) {
        add(part, m, PartLabel(part), i + 1);
        MarkLayer(rs, i);
      }
    } else if (Contains(name, "側面") || Contains(name, "底面")) {
      const bool side = Contains(name, "側面");
      if (!Contains(ff::Name(m), "↑")) add(side ? 3 : 2, m, side ? "壁 " : "梁底 ", i + 1);
      MarkLayer(rs, i);
    }
  }
  // The stable sort keeps record order within each leading label.
  std::stable_sort(items.begin(), items.end(),
                   [](const CheckItem& a, const CheckItem& b) { return OrderOf(a.Text) < OrderOf(b.Text); });
  std::vector<CheckItem> out;
  // Parts go floor, wall, ceiling. Items with no positive quantity are dropped, and later items of
  // the same part and text are summed into the first; for example, "床 X" 10 and "床 X" 5 give one
  // item of 15.
  for (int part : {1, 3, 2}) {
    std::vector<bool> merged(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].Part != part || merged[i] || !(items[i].Quantity > 0)) continue;
      CheckItem sum = items[i];
      for (size_t j = i + 1; j < items.size(); ++j)
        if (items[j].Part == part && items[j].Text == sum.Text) {
          sum.Quantity += items[j].Quantity;
          merged[j] = true;
        }
      out.push_back(sum);
    }
  }
  return out;
}

void ShowCheckSheet(TFiniShukeiData& d, const std::array<std::string, 5>& ranges) {
  const std::vector<CheckItem> items = BuildCheckSheetItems(d);
  // The grid gets enough rows below row 6 for the longest part.
  int most = 0;
  for (int part : {1, 2, 3})
    most = std::max<int>(most, static_cast<int>(std::count_if(items.begin(), items.end(),
                                                              [&](const CheckItem& i) { return i.Part == part; })));
  ShukeiGrid& g = d.Sheet;
  g.Reset(11, 7 + most);
  g.FixedRows = 6;
  g.FixedCols = 0;
  g.Put(0, 0, d.ProjectName);
  g.Put(4, 0, "建築面積");
  g.Put(5, 0, FormatUp2(d.BuildingArea) + "m2");
  g.Put(8, 0, "構造");
  g.Put(4, 1, "延床面積");
  g.Put(5, 1, FormatUp2(d.TotalFloorArea) + "m2");
  std::string floors = "階数   ";
  if (d.BasementFloors > 0) floors += "地下" + std::to_string(d.BasementFloors) + "階";
  if (d.AboveFloors > 0) floors += "地上" + std::to_string(d.AboveFloors) + "階";
  if (d.PenthouseFloors > 0) floors += "P.H." + std::to_string(d.PenthouseFloors) + "階";
  g.Put(8, 1, floors);
  const std::array<const char*, 5> parts = {"屋根", "外壁", "内部床", "内部壁", "内部天井"};
  const std::array<const char*, 5> ratios = {"屋根/建面積", "外壁/見付m2", "内部床/延面積", "内部壁/延面積",
                                             "内部天井/延面積"};
  for (int k = 0; k < 5; ++k) {
    g.Put(2 * k, 2, "歩掛範囲");
    // Range k goes to column 2k+1 of row 2. The checked columns 5, 7 and 9 therefore read ranges 2
    // to 4, the interior floor, wall and ceiling.
    g.Put(2 * k + 1, 2, ranges[static_cast<size_t>(k)]);
    g.Put(2 * k, 3, parts[static_cast<size_t>(k)]);
    g.Put(2 * k, 5, ratios[static_cast<size_t>(k)]);
  }
  g.Put(10, 3, "備考");
  g.Put(2, 4, "見付m2");
  // The roof and the exterior wall are laid out but never checked: they
  // get no verdict.
  bool badRange = false;
  // Floor, wall and ceiling are listed in columns 4, 6 and 8, with each quantity in the column
  // after.
  for (auto [part, c] : {std::pair{1, 4}, std::pair{3, 6}, std::pair{2, 8}}) {
    g.Put(c, 6, "範囲内");
    double s = 0;
    int r = 7;
    for (const auto& item : items)
      if (item.Part == part) {
        g.Put(c, r, item.Text);
        g.Put(c + 1, r, FormatUp2(item.Quantity));
        s += item.Quantity;
        ++r;
      }
    // A part with no positive sum gets no total and no ratio, and keeps the "範囲内" written at row
    // 6.
    if (!(s > 0)) continue;
    g.Put(c + 1, 3, FormatUp2D(s) + "m2");
    const double ratio = s / static_cast<double>(d.TotalFloorArea);
    g.Put(c + 1, 5, FormatUp2D(ratio));
    const std::string range = g.At(c + 1, 2);
    double low = 0, high = 0;
    // The range needs a "-" with a number on each side. For example, "0.70-0.85" gives low 0.70
    // and high 0.85.
    if (!Contains(range, "-") || !TryTextToReal(TextBefore(range, "-"), low) ||
        !TryTextToReal(TextAfter(range, "-"), high)) {
      g.Put(c, 6, "");
      badRange = true;
      continue;
    }
    // A ratio strictly inside the range is 範囲内, and one exactly at a bound is 下限 or 上限. For
    // example, 0.80 against 0.70-0.85 is 範囲内.
    if (ratio - low > 0 && high - ratio > 0)
      g.Put(c, 6, "範囲内");
    else if (ratio == low)
      g.Put(c, 6, "下限");
    else if (ratio == high)
      g.Put(c, 6, "上限");
    else
      g.Put(c, 6, "範囲外");
  }
  if (badRange) ShowMessage("歩掛範囲は「下限-上限」の数値で入力してください。");
  g.Col = 0;
  g.Row = 6;
}

void SelectCheckCell(TFiniShukeiData& d, int col, int row) {
  DisplayCostSumInEachConst(d, kViewCheck);
  // Only material rows below row 6 in columns 4, 6 and 8 list sources. The cost grid has already
  // been refreshed for any cell.
  if (row <= 6 || (col != 4 && col != 6 && col != 8)) return;
  const int part = col == 4 ? 1 : col == 6 ? 3 : 2;
  const std::string text = d.Sheet.At(col, row);
  // The text after the first space drops the part label ("床 ", "梁底 ") and leaves the material
  // name. The name must match a source exactly, and each match appends one row.
  const std::string name = TextAfter(text, " ");
  ShukeiGrid& c = d.Cost;
  for (const auto& s : d.CheckSheetSources) {
    if (s.Part != part || s.Name != name) continue;
    c.Resize(3, c.RowCount() + 1);
    const int r = c.RowCount() - 1;
    c.Put(0, r, s.Drawing);
    c.Put(1, r, s.Room);
    c.Put(2, r, FormatUp2(s.Quantity));
  }
  // The header's empty second row stays only when nothing was found.
  if (c.RowCount() > 2 && c.At(0, 1).empty() && c.At(1, 1).empty()) c.Cells.erase(c.Cells.begin() + 1);
}

}  // namespace vorb
