/*
 * Loads the work folder's result and work-type lists and turns the working copy of final records
 * into totals rows under headings. GroupByTabKind files the records of each tab kind 0 to 5 into
 * ShukeiFiltered, with index items in per-kind ranges. BuildKoujiTotals keys each item by work
 * type and the tag of the last header row, and orders each group's items by part. It then merges
 * keys by the settings and adds quantities into rows, headed by work type or by tab kind. The
 * totals need the results and work types loaded, the working copy reset and the groups built
 * first.
 */
#include "takeoff/totals/ShukeiData.h"

#include <algorithm>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "finishes/FiniRecordFiles.h"

namespace vorb {

namespace {

template <class R>
std::vector<R> ReadWorkList(const fs::path& folder, const char* name) {
  // A missing file or a read error gives an empty list, and the error is shown.
  auto file = FindNoCase(folder, name);
  if (!file) return {};
  try {
    return ReadRawRecordFile<R>(*file).value_or(std::vector<R>{});
  } catch (const FileError& e) {
    ShowError(e.what());
    return {};
  }
}

// Parts as code/100: floor, skirting, wall, ceiling, then miscellany.
constexpr std::array<int, 5> kPartOrder = {1, 4, 3, 2, 5};

}  // namespace

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Returns the whole string when the separator is absent, while TextAfter then returns an empty
// string.
std::string TextBefore(const std::string& s, const std::string& sep) {
  size_t at = s.find(sep);
  return at == std::string::npos ? s : s.substr(0, at);
}

std::string TextAfter(const std::string& s, const std::string& sep) {
  size_t at = s.find(sep);
  return at == std::string::npos ? std::string() : s.substr(at + sep.size());
}

void LoadShukeiResults(TFiniShukeiData& d) {
  d.ShukeiFinals = ReadWorkList<FiniFinalRec>(d.WorkFolder, kResultsFile);
}

void LoadShukeiKouji(TFiniShukeiData& d) {
  d.ShukeiKouji.clear();
  for (const auto& w : ReadWorkList<WorkTypeRec>(d.WorkFolder, kWorkTypesFile)) d.ShukeiKouji.push_back(w.Str(0, 100));
}

std::vector<std::string> WorkTypeItems(const TFiniShukeiData& d) {
  // The list starts with the all-works item. Work types that have at least one result carry the
  // kHasResults prefix, which WorkTypeAdmitted strips again.
  std::vector<std::string> items{kShukeiAllWorks};
  for (const auto& w : d.ShukeiKouji) {
    bool used = std::any_of(d.ShukeiFinals.begin(), d.ShukeiFinals.end(),
                            [&](const FiniFinalRec& r) { return ff::WorkType(r) == w; });
    items.push_back(used ? kHasResults + w : w);
  }
  return items;
}

std::vector<std::string> ShukeiFloorItems(const TFiniShukeiData& d) {
  std::vector<std::string> items{"全階"};
  for (const auto& n : d.FloorNames) items.push_back(TextBefore(n, "/"));
  return items;
}

bool WorkTypeChoiceHasResults(const ShukeiSettings& s) {
  return s.WorkType == kShukeiAllWorks || Contains(s.WorkType, kHasResults);
}

bool WorkTypeAdmitted(const ShukeiSettings& s, const std::string& workType) {
  if (s.WorkType == kShukeiAllWorks) return true;
  std::string chosen = s.WorkType;
  const std::string star = kHasResults;
  if (chosen.rfind(star, 0) == 0) chosen = chosen.substr(star.size());
  return chosen == workType;
}

void ResetWorkingCopy(TFiniShukeiData& d) { d.ShukeiWorkFinals = d.ShukeiFinals; }

void GroupByTabKind(TFiniShukeiData& d) {
  d.ShukeiKindGroups.clear();
  d.ShukeiKindItems.clear();
  d.ShukeiFiltered.clear();
  // A filter of -1 admits every tab kind.
  const int filter = d.Set.AllParts ? -1 : d.Set.PartKind;
  for (int k = 0; k <= 5; ++k) {
    ShukeiKindGroup g;
    g.Kind = k;
    // Each group covers ShukeiKindItems [First, End), and an empty group has First == End. Records
    // that came in with mark -1 are left out.
    g.First = g.End = static_cast<int>(d.ShukeiKindItems.size());
    for (auto& r : d.ShukeiWorkFinals) {
      if (ff::Mark(r) == -1 || ff::TabKind(r) != k || (filter >= 0 && k != filter)) continue;
      d.ShukeiFiltered.push_back(r);
      d.ShukeiKindItems.push_back({static_cast<int>(d.ShukeiFiltered.size()) - 1, 0, {}});
      g.End = static_cast<int>(d.ShukeiKindItems.size());
      ff::SetMark(r, -1);
    }
    d.ShukeiKindGroups.push_back(g);
  }
  // Marks are used only while grouping and are reset to 0 on both lists afterwards.
  for (auto& r : d.ShukeiWorkFinals) ff::SetMark(r, 0);
  for (auto& f : d.ShukeiFiltered) ff::SetMark(f, 0);
}

std::string HeaderTag(const std::string& name) {
  // The text after the first two bytes (the opening 【) up to the first 】.
  const std::string cp = ToCp932(name);
  // Fewer than two bytes are clamped, so a short name gives whatever text remains.
  size_t skip = std::min<size_t>(2, cp.size());
  if (skip == 2 && !IsCp932LeadByte(static_cast<uint8_t>(cp[0])) && IsCp932LeadByte(static_cast<uint8_t>(cp[1])))
    skip = 3;  // never start inside a character
  return TextBefore(FromCp932(cp.substr(std::min(skip, cp.size()))), "】");
}

double RoundedProduct(float quantity, int32_t multiplier) {
  // The quantity is rounded at three decimals by Round before it is multiplied. Equal rows
  // therefore sum the same rounded values.
  return static_cast<double>(Round(static_cast<double>(quantity) * 1000.0)) / 1000.0 * multiplier;
}

std::string PartName(int part) {
  switch (part) {
    case 1: return "床";
    case 2: return "天井";
    case 3: return "壁";
    case 4: return "巾木";
    case 5: return "雑";
    default: return {};
  }
}

std::string MergedKey(const ShukeiSettings& s, int part, const std::string& key) {
  // The prefix is the key up to and including its first backslash, or empty when there is none.
  // Part 5 keeps only the prefix, so all items of one work type merge.
  size_t bs = key.find('\\');
  const std::string prefix = bs == std::string::npos ? std::string() : key.substr(0, bs + 1);
  return part == 5 ? prefix : RelabelWall(s, part, key, prefix);
}

std::string RelabelWall(const ShukeiSettings& s, int part, const std::string& key, const std::string& prefix) {
  std::string out = key;
  // Detailed settings keep the key as it is. Otherwise the later checks override the earlier ones:
  // a key with RC壁 and 梁 ends as 梁. A key holding neither RC柱, RC壁 nor 梁 ends as 2次壁, even when it
  // holds 柱.
  if (!s.Detailed) {
    if (part == 3) {
      if (Contains(key, "RC壁")) out = prefix + "壁";
      if (Contains(key, "柱")) out = prefix + "柱";
      if (Contains(key, "梁")) out = prefix + "梁";
      if (!Contains(key, "RC柱") && !Contains(key, "RC壁") && !Contains(key, "梁")) out = prefix + "2次壁";
      // Wall merge 1 joins all but beams, and 2 joins columns and primary walls. 3 joins every
      // wall, 2次壁 included. 4 joins everything.
      switch (s.WallMerge) {
        case 1:
          if (!Contains(out, "梁")) out = prefix + "壁";
          break;
        case 2:
          if (Contains(out, "柱") || (Contains(out, "壁") && !Contains(out, "2次"))) out = prefix + "壁";
          break;
        case 3:
          if (Contains(out, "壁")) out = prefix + "壁";
          break;
        case 4: out = prefix + "壁"; break;
        default: break;
      }
    } else if (part == 4 && s.MergeSkirting) {
      out = prefix + "巾木";
    }
  }
  return out;
}

namespace {

void AddToRow(TFiniShukeiData& d, int index, int kind, const std::string& label) {
  const FiniFinalRec& r = d.ShukeiFiltered[static_cast<size_t>(index)];
  // Rows merge only when both the key (work type, label, name) and the value (unit, spec) are
  // equal. A merged row adds only the rounded product; a new row also keeps the first index and
  // raw quantity.
  const std::string key = ff::WorkType(r) + "\\" + label + ";" + ff::Name(r);
  const std::string value = ff::Unit(r) + "\\" + ff::Spec(r);
  const double product = RoundedProduct(ff::Quantity(r), ff::Multiplier(r));
  for (auto& row : d.ShukeiRows) {
    if (row.Key == key && row.Value == value) {
      row.Total = static_cast<float>(static_cast<double>(row.Total) + product);
      return;
    }
  }
  ShukeiRow row;
  row.Kind = kind;
  row.First = index;
  row.FirstQuantity = ff::Quantity(r);
  row.FirstMultiplier = ff::Multiplier(r);
  row.Code = ff::PartCode(r);
  row.Key = key;
  row.Value = value;
  row.Total = static_cast<float>(product);
  d.ShukeiRows.push_back(row);
}

// Returns the heading with this title, or appends one whose empty range starts at the current row
// count.
ShukeiHead& HeadTitled(TFiniShukeiData& d, const std::string& title) {
  for (auto& h : d.ShukeiHeads)
    if (h.Title == title) return h;
  const int n = static_cast<int>(d.ShukeiRows.size());
  d.ShukeiHeads.push_back({n, n, title});
  return d.ShukeiHeads.back();
}

}  // namespace

void BuildKoujiTotals(TFiniShukeiData& d) {
  d.ShukeiHeads.clear();
  d.ShukeiRows.clear();
  // 1. Keys, with the tag of the last header row met before them.
  std::string tag;
  for (auto& item : d.ShukeiKindItems) {
    const FiniFinalRec& r = d.ShukeiFiltered[static_cast<size_t>(item.Index)];
    const std::string name = ff::Name(r);
    // Header rows set the tag for the rows after them. Headers, layer ends and rows without a work
    // type get kUsedKey and are dropped below.
    if (Contains(name, "【")) tag = HeaderTag(name);
    item.Code = ff::PartCode(r);
    if (Contains(name, "【") || Contains(name, "↑") || ff::WorkType(r).empty())
      item.Key = kUsedKey;
    else
      item.Key = ff::WorkType(r) + "\\" + tag;
  }
  // 2.-4. Per tab kind the counted items by part, keys merged.
  std::vector<std::vector<ShukeiKindItem>> groups;
  for (const auto& g : d.ShukeiKindGroups) {
    std::vector<ShukeiKindItem> ordered;
    // Items whose part is outside kPartOrder are dropped here.
    for (int part : kPartOrder)
      for (int i = g.First; i < g.End; ++i) {
        const auto& item = d.ShukeiKindItems[static_cast<size_t>(i)];
        if (item.Key != kUsedKey && item.Code / 100 == part) ordered.push_back(item);
      }
    for (auto& item : ordered) item.Key = MergedKey(d.Set, item.Code / 100, item.Key);
    groups.push_back(std::move(ordered));
  }
  // 5. Rows under their headings.
  if (d.Set.Order == 0) {
    for (const auto& w : d.ShukeiKouji) {
      if (!WorkTypeAdmitted(d.Set, w)) continue;
      for (size_t g = 0; g < groups.size(); ++g)
        for (const auto& item : groups[g]) {
          if (TextBefore(item.Key, "\\") != w) continue;
          HeadTitled(d, w);
          AddToRow(d, item.Index, d.ShukeiKindGroups[g].Kind, TextAfter(item.Key, "\\"));
          HeadTitled(d, w).End = static_cast<int>(d.ShukeiRows.size());
        }
    }
  } else {
    // Other orders head rows by tab kind. The label is the part name, with walls split into 梁 and
    // 柱 by their merged key.
    for (size_t g = 0; g < groups.size(); ++g) {
      const int kind = d.ShukeiKindGroups[g].Kind;
      const std::string title = kTabKindNames[static_cast<size_t>(std::clamp(kind, 0, 5))];
      for (const auto& item : groups[g]) {
        const FiniFinalRec& r = d.ShukeiFiltered[static_cast<size_t>(item.Index)];
        if (!Contains(item.Key, "\\") || !WorkTypeAdmitted(d.Set, ff::WorkType(r))) continue;
        const int part = item.Code / 100;
        std::string label = PartName(part);
        if (part == 3 && Contains(item.Key, "梁"))
          label = "梁";
        else if (part == 3 && Contains(item.Key, "柱"))
          label = "柱";
        HeadTitled(d, title);
        AddToRow(d, item.Index, kind, label);
        HeadTitled(d, title).End = static_cast<int>(d.ShukeiRows.size());
      }
    }
  }
}

}  // namespace vorb
