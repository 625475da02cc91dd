/*
 * Merges the print tables of several projects into one set. Kind names are matched through
 * MergeNameKey, which trims blanks and converts to full width. MergeNameRows gathers the concrete,
 * formwork, rebar and weld names into fixed slots, where the last slot can turn into "その他".
 * MergeLevel4Rows maps every project kind onto its merged slot before adding the level-4,
 * all-floor part sums, and accumulates rebar weights. SortMergedNames orders the rebar and weld
 * names by their cp932 keys and moves the rebar weight values along with them. The print files are
 * first copied into a temporary folder, either from the project folder or from its archive.
 */
#include "reports/AllPrintDb.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "common/Cp932.h"
#include "common/Files.h"
#include "shell/ProjectFolders.h"
#include "shell/TextUtils.h"

namespace vorb {

namespace fs = std::filesystem;

namespace {

const char* const kOther = "その他";

// Only spaces and tabs are trimmed; other whitespace stays part of the name.
std::string TrimBlanks(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

// Concrete and formwork: a matching slot anywhere ends the search; the
// first empty slot met on the way takes a new name.
template <size_t N>
void PlaceNameAnywhere(std::array<std::string, N>& slots, const std::string& name) {
  // A name whose key is already in any slot is skipped. Otherwise it takes the first empty slot
  // seen during the scan.
  std::string key = MergeNameKey(name);
  int empty = -1;
  for (size_t i = 0; i < N; ++i) {
    if (MergeNameKey(slots[i]) == key) return;
    if (empty < 0 && slots[i].empty()) empty = static_cast<int>(i);
  }
  if (empty >= 0)
    slots[empty] = name;
  else
    slots[N - 1] = kOther;
}

// Rebar and welds: slots are examined in order up to the first empty one,
// which takes a new name. Returns the slot given a new name or "その他",
// or -1 when the name was already there.
template <size_t N>
int PlaceNameInOrder(std::array<std::string, N>& slots, const std::string& name) {
  // The scan stops at the first empty slot. Example: slots {"D10", "", ...} put a new "D13" into
  // slot 1, and a match stored after a gap is never seen.
  std::string key = MergeNameKey(name);
  for (size_t i = 0; i < N; ++i) {
    if (MergeNameKey(slots[i]) == key) return -1;
    if (slots[i].empty()) {
      slots[i] = name;
      return static_cast<int>(i);
    }
  }
  slots[N - 1] = kOther;
  return static_cast<int>(N - 1);
}

// Index of the first merged slot holding the same non-empty kind, else the last slot.
template <size_t N>
std::array<int, N> KindMap(const std::array<std::string, N>& merged,
                           const std::array<std::string, N>& project) {
  // Any project kind that is unmatched, and any merged slot whose key is empty, falls into the
  // last slot. Example: with N = 5, an unknown name maps to 4.
  std::array<int, N> map{};
  std::array<std::string, N> keys;
  for (size_t i = 0; i < N; ++i) keys[i] = MergeNameKey(merged[i]);
  for (size_t n = 0; n < N; ++n) {
    std::string key = MergeNameKey(project[n]);
    map[n] = static_cast<int>(N - 1);
    for (size_t i = 0; i < N; ++i)
      if (!keys[i].empty() && keys[i] == key) {
        map[n] = static_cast<int>(i);
        break;
      }
  }
  return map;
}

// Sort key of a kind name, compared as cp932 bytes.
std::string SortKey(const std::string& trimmed, bool weld) {
  std::string k = trimmed;
  // "その他" gets a prefix, so its place in the order is set by that prefix rather than by the name.
  if (k == kOther) k = "ﾒ" + k;
  if (weld) {
    // A lone "/" gets two prefixes, because the next test also matches it.
    if (k == "/") k = "ﾈ" + k;
    if (k.find('/') != std::string::npos) k = "ﾈ" + k;
  }
  // The keys are compared as std::string, i.e. by their cp932 byte values after full-width
  // conversion.
  return ToCp932(ToZenkaku(k));
}

template <size_t N, typename Swap>
void SortNames(std::array<std::string, N>& names, bool weld, Swap swapOthers) {
  // This is an exchange sort. A pair is swapped when the first key is empty, or when it is greater
  // than a non-empty second key, so empty names move to the end. Only swapped entries are stored
  // trimmed. swapOthers keeps the parallel arrays in step with the names.
  for (size_t i = 0; i < N; ++i)
    for (size_t j = i; j < N; ++j) {
      std::string a = TrimBlanks(names[i]), b = TrimBlanks(names[j]);
      std::string ka = SortKey(a, weld), kb = SortKey(b, weld);
      if (ka.empty() || (ka > kb && !kb.empty())) {
        names[i] = b;
        names[j] = a;
        swapOthers(i, j);
      }
    }
}

PrintLevel2Row* FindLevel4(std::vector<PrintLevel2Row>& rows, int32_t part) {
  for (auto& r : rows)
    if (r.Level == 4 && r.Floor == kAllCode && r.Part == part) return &r;
  return nullptr;
}

const PrintLevel2Row* FindLevel4(const std::vector<PrintLevel2Row>& rows, int32_t part) {
  for (const auto& r : rows)
    if (r.Level == 4 && r.Floor == kAllCode && r.Part == part) return &r;
  return nullptr;
}

// Any character other than '0' becomes '1'. Input shorter than n is padded with '0'.
std::string FlagText(const std::string& flags, size_t n) {
  std::string out(n, '0');
  for (size_t i = 0; i < n && i < flags.size(); ++i)
    if (flags[i] != '0') out[i] = '1';
  return out;
}

}  // namespace

std::string MergeNameKey(std::string_view name) { return ToZenkaku(TrimBlanks(name)); }

bool CopyPrintTablesToTemp(const fs::path& location) {
  fs::path target = location / kPrnTmpFolder;
  std::error_code ec;
  if (!fs::exists(target, ec)) DiskMakeFolders(target, ec);
  const char* const masks[] = {"Name*.*", "ﾚﾍﾞﾙ*.*", "Print.ini"};
  // The archive is unpacked into a hidden staging folder. Files are copied only if RunLha returns
  // 0, and the staging folder is removed in either case.
  if (auto archive = FindNoCase(location, "VorbData.Lzh")) {
    // The archive holds the whole project: it is unpacked beside the copies
    // and only the print files are taken over.
    fs::path stage = CreateHiddenTemp(target, kReadStageSuffix, ec);
    if (!stage.empty()) {
      if (RunLha("E -msn \"" + PathText(*archive) + "\" \"" + AddBackslash(PathText(stage)) + "\"") == 0)
        for (const char* m : masks) CopyNewerFiles(stage / PathOf(m), target, false);
      RemoveFolderTree(stage);
    }
  } else {
    for (const char* m : masks) CopyNewerFiles(location / PathOf(m), target, false);
  }
  // Success means the name table exists in the target, even if that file was already there before
  // this copy.
  return ExistsNoCase(target, kPrintNameTable);
}

void DeletePrintTablesTemp(const fs::path& location) { DeleteTempFolder(location / kPrnTmpFolder); }

void MergeNameRows(PrintTableData& merged, const PrintTableData& project) {
  merged.HasName = true;
  PrintNameRow& m = merged.Name;
  const PrintNameRow& p = project.Name;
  // The weights and loss values are zeroed here and then filled again by MergeLevel4Rows from each
  // project's net rebar.
  m.UnitWeights.fill(0);
  m.LossRates.fill(0);
  for (size_t n = 0; n < 5; ++n) PlaceNameAnywhere(m.ConcNames, p.ConcNames[n]);
  for (size_t n = 0; n < 5; ++n) PlaceNameAnywhere(m.FormNames, p.FormNames[n]);
  for (size_t n = 0; n < 20; ++n) {
    int slot = PlaceNameInOrder(m.RebarNames, p.RebarNames[n]);
    if (slot >= 0) m.UnitWeights[slot] = m.LossRates[slot] = 0;
  }
  for (size_t n = 0; n < kPrintWelds; ++n) PlaceNameInOrder(m.WeldNames, p.WeldNames[n]);
  for (size_t a = 0; a < 3; ++a) m.Areas[a] += p.Areas[a];
  // The unit is taken from the project merged last.
  m.Unit = p.Unit;
  m.RebarFlags = std::string(20, '0');
  m.WeldFlags = std::string(kPrintWelds, '0');
}

void SortMergedNames(PrintTableData& merged) {
  merged.HasName = true;
  PrintNameRow& m = merged.Name;
  // Rebar swaps carry the weight and loss values at the same indices, so they stay with their
  // names.
  SortNames(m.RebarNames, false, [&](size_t i, size_t j) {
    std::swap(m.UnitWeights[i], m.UnitWeights[j]);
    std::swap(m.LossRates[i], m.LossRates[j]);
  });
  SortNames(m.WeldNames, true, [](size_t, size_t) {});
}

void MergeLevel4Rows(PrintTableData& merged, const PrintTableData& project,
                     const std::array<std::string, 4>& miscNames) {
  PrintNameRow& mn = merged.Name;
  const PrintNameRow& pn = project.Name;
  // Appended rows get keys after the largest key already present.
  int32_t last = 0;
  for (const auto& r : merged.Level2) last = std::max(last, r.Key);
  int32_t unit = 0;
  {
    // Only the digits of Unit are parsed. If parsing fails, unit stays 0 and the net values are
    // multiplied by the unit weights below.
    std::string digits = NumCharsOnly(mn.Unit);
    std::from_chars(digits.data(), digits.data() + digits.size(), unit);
  }
  std::string rebarFlags = FlagText(mn.RebarFlags, 20), weldFlags = FlagText(mn.WeldFlags, kPrintWelds);
  auto concMap = KindMap(mn.ConcNames, pn.ConcNames);
  auto formMap = KindMap(mn.FormNames, pn.FormNames);
  auto rebarMap = KindMap(mn.RebarNames, pn.RebarNames);
  auto weldMap = KindMap(mn.WeldNames, pn.WeldNames);

  // Every identifying field is rewritten each time, so a row that was found is reset to the same
  // identity as a new one.
  auto rowFor = [&](int32_t part) -> PrintLevel2Row& {
    PrintLevel2Row* row = FindLevel4(merged.Level2, part);
    if (!row) {
      merged.Level2.emplace_back();
      row = &merged.Level2.back();
      row->Key = ++last;
    }
    row->Level = 4;
    row->Part = part;
    row->PartName = part <= 12 ? kPrintPartNames[static_cast<size_t>(part - 1)] : part <= kPrintParts ? miscNames[part - 12] : "";
    row->Floor = kAllCode;
    row->FloorName.clear();
    row->No = kAllCode;
    row->Name.clear();
    return *row;
  };
  // Project kind n is added into merged slot map[n]. The earth values are added index by index,
  // without mapping.
  auto addSums = [&](PrintLevel2Row& m, const PrintLevel2Row& p, bool rebarKg) {
    m.Places += p.Places;
    for (size_t n = 0; n < 5; ++n) m.Conc[concMap[n]] += p.Conc[n];
    for (size_t n = 0; n < 5; ++n) m.Form[formMap[n]] += p.Form[n];
    for (size_t n = 0; n < 10; ++n) m.Earth[n] += p.Earth[n];
    for (size_t n = 0; n < 20; ++n) {
      m.Rebar[rebarMap[n]] += p.Rebar[n];
      if (rebarKg) m.RebarKg[rebarMap[n]] += p.RebarKg[n];
    }
    for (size_t n = 0; n < kPrintWelds; ++n) m.Welds[weldMap[n]] += p.Welds[n];
  };

  for (int32_t u = 1; u <= kPrintParts; ++u)
    if (const PrintLevel2Row* p = FindLevel4(project.Level2, u)) addSums(rowFor(u), *p, true);

  std::array<double, 20> net{};
  // The all-parts row adds no rebar kg. Its non-zero merged rebar and weld totals set the flags
  // that are printed.
  if (const PrintLevel2Row* p = FindLevel4(project.Level2, kAllCode)) {
    PrintLevel2Row& m = rowFor(kAllCode);
    m.PartName.clear();
    addSums(m, *p, false);
    for (size_t n = 0; n < 20; ++n) {
      net[n] += p->Rebar[n];
      if (m.Rebar[rebarMap[n]] != 0) rebarFlags[rebarMap[n]] = '1';
    }
    for (size_t n = 0; n < kPrintWelds; ++n)
      if (m.Welds[weldMap[n]] != 0) weldFlags[weldMap[n]] = '1';
  }
  for (size_t n = 0; n < 20; ++n) {
    // Example: with a unit other than 1, net 100 and unit weight 0.56 give 56. A loss rate of 5
    // then adds 56 × 1.05 = 58.8 to LossRates, so both fields end up holding summed weights.
    double w = unit == 1 ? net[n] : net[n] * pn.UnitWeights[n];
    if (w == 0) continue;
    mn.UnitWeights[rebarMap[n]] += w;
    mn.LossRates[rebarMap[n]] += w * (1 + pn.LossRates[n] / 100);
  }
  mn.RebarFlags = rebarFlags;
  mn.WeldFlags = weldFlags;
  merged.HasName = true;
}

// Each entry of s.Lines comes from one line holding an integer. A missing file gives the defaults.
// A file with too few lines throws, because the lines past its end are read as empty.
PrintSettings ReadPrintSettings(const fs::path& folder) {
  PrintSettings s;
  auto file = FindNoCase(folder, "Print.ini");
  if (!file) return s;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return s;
  std::string text(bytes->begin(), bytes->end());
  size_t pos = 0;
  for (size_t i = 0; i < s.Lines.size(); ++i) {
    size_t end = text.find('\n', pos);
    std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end == std::string::npos ? text.size() : end + 1;
    std::string t = TrimBlanks(line);
    int32_t v = 0;
    // from_chars does not accept a leading '+', so it is skipped here by hand.
    auto [ptr, ec] = std::from_chars(t.data() + (!t.empty() && t[0] == '+'), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
      throw PrintTableError("'" + FromCp932(line) + "' は有効な整数値ではありません。\r" + PathText(*file));
    s.Lines[i] = v;
  }
  return s;
}

std::string PrintSettingsMismatch(const PrintSettings& a, const PrintSettings& b) {
  // Only the sixth setting is compared; it is the one the message calls the rebar output unit.
  if (a.Lines[5] == b.Lines[5]) return std::string();
  return a.Name + "と、\r\r" + b.Name + "は、\r\r" + "鉄筋出力単位（Ｋｇ / ｍ）の設定が同一ではありません。\r\r" +
         "鉄筋出力単位（Ｋｇ / ｍ）の設定を同一にして、\r\r" + "積算基準処理を実行後、再度出力して下さい。\r\r";
}

}  // namespace vorb
