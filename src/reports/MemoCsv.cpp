/*
 * Builds the memo's CSV exports (level-3 by part, level-3 by floor, level-4 totals, level-1
 * formula detail and level-2 member tables) from a RunTotals and a MemoRun. MakeMemoRun first
 * copies the names, unit weights, grades and loss rates out of the global state and the names
 * block, and the text builders then read that snapshot together with the totals tables. Levels 1
 * and 2 also read their own result files through LoadLevel1Lines and LoadMemoLevel2. Each text
 * builder returns a string, and the Export functions hand it to WriteMemoCsv. Columns are chosen
 * by MemoKindColumns for kinds and by MemoWeldColumns for weld slots, and zero values become empty
 * cells.
 */
#include "reports/MemoCsv.h"

#include <algorithm>
#include <cmath>

#include "calc/basis/CalcFiles.h"
#include "common/Cp932.h"
#include "common/Numerics.h"
#include "reports/MemoLoad.h"
#include "shell/Global.h"

namespace vorb {
namespace {

// Every line ends with CR LF; WriteMemoCsv adds the final one, so the builders may leave the last
// line open.
constexpr const char* kCrLf = "\r\n";

// Head cells of the earthwork tables at levels 3 and 4, one per earthwork group, padded with
// leading blanks.
const std::array<const char*, kEarthGroups> kEarthHeads = {
    "  捨コン", "捨ｺﾝ型枠長", "   地業", "  ﾗｯﾌﾟﾙｺﾝ", " ﾗｯﾌﾟﾙ型枠", "  根伐", "  盛土", "  鋤取", "  埋戻", "  残土"};
// The same earthwork heads for the level-2 tables, without padding.
const std::array<const char*, kEarthGroups> kLevel2EarthHeads = {
    "捨コン", "捨コン型枠長", "地業", "ﾗｯﾌﾟﾙコン", "ﾗｯﾌﾟﾙ型枠", "根伐", "盛土", "鋤取", "埋戻", "残土"};

// Tons are shown only when rebar is held in kilograms and TonDisplay is set; a metre run ignores
// TonDisplay.
bool Ton(const MemoSettings& s) { return s.RebarInKg && s.TonDisplay; }

// FloorNames is indexed from 1, so only entries 1..kTotalFloors are read and any other floor gives
// an empty name.
std::string FloorName(const MemoRun& run, int32_t f) {
  return f >= 1 && f <= kTotalFloors ? run.FloorNames[static_cast<size_t>(f)] : std::string();
}

// Floors first..last that the tables hold.
std::vector<size_t> FloorRange(int32_t first, int32_t last) {
  std::vector<size_t> out;
  for (int32_t f = std::max(first, 1); f <= std::min(last, kTotalFloors); ++f) out.push_back(static_cast<size_t>(f));
  return out;
}

// Rebar value cell: empty for 0, else the stored text under the Ton rule.
std::string RebarCell(const std::string& text, const MemoSettings& s) {
  // Zero or unparseable text becomes an empty cell; other text goes through MemoRebarText, so
  // under the Ton rule "1234.5" is divided by 1000 and formatted by FormatFix3.
  std::string v = MemoValueCell(text);
  return v.empty() ? v : MemoRebarText(v, s);
}

// Zero becomes empty; otherwise the text is cut at its first ".0", so "12.0" becomes "12" while
// "3.5" stays as it is.
std::string WeldCell(const std::string& text) { return MemoCutDotZero(MemoValueCell(text)); }

// Head cell of the by-part rebar sum row: metres for a metre run, otherwise tons or kilograms by
// the Ton rule.
std::string RebarSumWord(const MemoSettings& s) {
  return !s.RebarInKg ? " 計 m," : Ton(s) ? "ton計," : " Kg計,";
}

std::string RebarTotalLabel(const MemoSettings& s) {
  return std::string("鉄筋計") + (Ton(s) ? "(t)," : s.RebarInKg ? "(Kg)," : "(ｍ),");
}

// Every joined cell carries a trailing comma, so a line ends with a comma unless its last piece is
// appended directly.
void Join(std::string& line, const std::string& cell) {
  line += cell;
  line += ',';
}

// The value is narrowed to float before formatting, so it is rounded at float precision.
std::string Fix3(double v) { return FormatFix3(static_cast<float>(v)); }

}  // namespace

// --- shared pieces ----------------------------------------------------------

void WriteMemoCsv(const fs::path& folder, std::string_view name, const std::string& text) {
  // The text gets its closing CR LF and is converted to CP932. Any existing file matching the name
  // without regard to case is looked up first; after the new file is written, that old file is
  // removed if its spelling differs, so only the new spelling remains. A failed removal is ignored
  // through the error code.
  std::string bytes = ToCp932(text + kCrLf);
  auto old = FindNoCase(folder, name);
  fs::path file = folder / PathOf(name);
  WriteFileAtomic(file, bytes);
  if (old && old->filename() != file.filename()) {
    std::error_code ec;
    DiskRemove(*old, ec);
  }
}

// Quotes a name only when it holds a comma, doubling any quotes inside: a,"b becomes "a,""b". A
// name that has a quote but no comma is left as it is.
std::string MemoCsvName(std::string_view name) {
  if (name.find(',') == std::string_view::npos) return std::string(name);
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Text that does not parse gives 0, so empty cells count as zero in every sum built here.
double MemoNumber(std::string_view text) {
  double v = 0;
  return TryTextToReal(text, v) ? v : 0.0;
}

// Returns the original text, not a reformatted number, when it is nonzero: "1.5" stays "1.5",
// while "0.00" and "" give an empty cell.
std::string MemoValueCell(const std::string& text) { return MemoNumber(text) != 0 ? text : std::string(); }

// Divides by 1000 only under the Ton rule; kilograms and metres keep the stored text.
std::string MemoRebarText(const std::string& text, const MemoSettings& s) {
  return Ton(s) ? Fix3(MemoNumber(text) / 1000) : text;
}

std::string MemoCutDotZero(const std::string& text) {
  auto at = text.find(".0");
  return at == std::string::npos ? text : text.substr(0, at);
}

// Picks the weld slots whose reference value is above 0.005 in magnitude and not exactly "0.0",
// then orders them by the rebar kinds named in the slot's label. Slots whose left label part
// matches no kind are dropped.
std::vector<size_t> MemoWeldColumns(const WeldTexts& reference, const MemoRun& run) {
  // Marks a slot whose left label names no kind; such slots are left out of the result.
  constexpr int32_t kNoKey = 110000;
  auto active = [&](size_t i) {
    return std::fabs(MemoNumber(reference[i])) > 0.005 && reference[i] != "0.0";
  };
  // Scans kinds 0..100 and returns the first whose kind text equals the name, or -1 when none
  // does.
  auto kindOf = [&](const std::string& name) {
    for (int32_t k = 0; k <= 100; ++k)
      if (RebarKindText(k, 0, run.RebarNames) == name) return k;
    return -1;
  };
  std::vector<std::pair<int32_t, size_t>> keyed;
  for (size_t i = 0; i < kGasSlots; ++i) {
    if (!active(i)) continue;
    // GasLabels is 1-based while the weld slots are 0-based, hence i + 1.
    const std::string& label = run.GasLabels[i + 1];
    auto slash = label.find('/');
    std::string left = label.substr(0, slash);
    std::string right = slash == std::string::npos ? std::string() : label.substr(slash + 1);
    // Key = left kind × 1000 + right kind: left kind 3 with right kind 5 gives 3005. An unmatched
    // right part adds nothing, so "kind 3" alone gives 3000 and sorts before it.
    int32_t key = kNoKey;
    if (int32_t k = kindOf(left); k >= 0) {
      key = k * 1000;
      if (!right.empty())
        if (int32_t k2 = kindOf(right); k2 >= 0) key += k2;
    }
    if (key != kNoKey) keyed.emplace_back(key, i);
  }
  // The stable sort keeps slot order among equal keys.
  std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<size_t> out;
  for (auto& [key, i] : keyed) out.push_back(i);
  return out;
}

// Row label of report part r. With girders combined, 3 and 6 take the combined names and 4 and 7
// show ＊＊＊. Parts 12 and up take MiscNames[r - 11], so 12 reads MiscNames[1]. Anything out of
// range gives an empty label.
std::string MemoReportPartLabel(int32_t r, bool girdersApart, const MemoRun& run) {
  static constexpr std::array<const char*, 12> kLabels = {"基礎", "基礎柱", "耐圧版", "地中大梁", "地中小梁", "柱",
                                                          "大梁", "小梁",   "床",     "土間",     "壁",       "階段"};
  if (!girdersApart) {
    if (r == 3) return "地中梁";
    if (r == 6) return "梁";
    if (r == 4 || r == 7) return "＊＊＊";
  }
  if (r >= 0 && r < 12) return kLabels[static_cast<size_t>(r)];
  if (r >= 12 && r < kResultKinds) return run.MiscNames[static_cast<size_t>(r - 11)];
  return {};
}

// Maps a panel part to the report parts it is printed under, each with a label. Slabs give two
// passes (床 and 土間スラブ). Combined girders give two passes, or four with the ＊＊＊ ones when
// withHidden is set, which lets callers still read parts 4 and 7. The misc parts map to report
// part part + 3 and name MiscNames[part - 8]. An unknown part gives no passes.
std::vector<MemoPartPass> MemoPartPasses(int32_t part, bool girdersApart, const MemoRun& run,
                                         bool withHidden) {
  switch (part) {
    case kPartFooting: return {{0, "基礎"}};
    case kPartBaseColumn: return {{1, "基礎柱"}};
    case kPartColumn: return {{5, "柱"}};
    case kPartGirder:
      if (girdersApart) return {{3, "地中大梁"}, {4, "地中小梁"}, {6, "大梁"}, {7, "小梁"}};
      if (withHidden) return {{3, "地中梁"}, {4, "＊＊＊"}, {6, "梁"}, {7, "＊＊＊"}};
      return {{3, "地中梁"}, {6, "梁"}};
    case kPartPressureSlab: return {{2, "耐圧版"}};
    case kPartSlab: return {{8, "床"}, {9, "土間スラブ"}};
    case kPartWall: return {{10, "壁"}};
    case kPartStair: return {{11, "階段"}};
    case kPartMisc1:
    case kPartMisc2:
    case kPartMisc3: return {{part + 3, run.MiscNames[static_cast<size_t>(part - 8)]}};
    default: return {};
  }
}

// Choice 0 means every part 1..kPartCount, and a choice in that range means just that part; any
// other value gives an empty list, so the export writes no part sections.
std::vector<int32_t> MemoPartsOfChoice(int32_t choice) {
  std::vector<int32_t> out;
  if (choice == 0)
    for (int32_t p = 1; p <= kPartCount; ++p) out.push_back(p);
  else if (choice >= 1 && choice <= kPartCount)
    out.push_back(choice);
  return out;
}

// Builds one floor's file name: the floor name cut to cutBytes (0 keeps it whole), cut before any
// '/', stripped of control characters, then the suffix added. When that name is already in used
// (compared in lower case), "_floor" is inserted. For example, two floors both named 1F at entries
// 2 and 3 give "1F" + suffix, then "1F_3" + suffix.
std::string MemoFloorFileName(const std::string& floorName, int32_t floor, size_t cutBytes,
                              std::string_view suffix, std::set<std::string>& used) {
  std::string name = cutBytes > 0 ? CutToBytes(floorName, cutBytes) : floorName;
  name = name.substr(0, name.find('/'));
  std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  std::string file = name + std::string(suffix);
  // Names are matched without case on disk.
  auto key = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  if (used.count(key(file))) file = name + "_" + std::to_string(floor) + std::string(suffix);
  used.insert(key(file));
  return file;
}

// Takes a snapshot of what the exports need. FloorCount is clamped to 0..kTotalFloors. Floor
// names, misc names, unit weights, grades and loss rates are copied 1-based, with grades read from
// a 0-based table at k - 1. With no names block, the concrete and formwork names, areas and gas
// labels keep their defaults, and gas labels are shifted to 1-based when present.
MemoRun MakeMemoRun(const fs::path& workFolder, const BukkenMainBlock* main, const LossRateArray& rates) {
  const GlobalState& g = G();
  MemoRun run;
  run.WorkFolder = workFolder;
  run.ProjectName = g.BukkenHeader.ProjectName;
  run.FloorCount = std::clamp(g.FloorCount, 0, kTotalFloors);
  for (size_t f = 1; f <= 100; ++f) run.FloorNames[f] = g.FloorNameTable[f];
  for (size_t m = 1; m <= 3; ++m) run.MiscNames[m] = g.ZatsuPartNames[m];
  run.RebarNames = g.RangeMaxData.RebarName;
  for (size_t k = 1; k <= 100; ++k) {
    run.UnitWeights[k] = g.RangeMaxData.RebarWeight[k];
    run.GradeNames[k] = g.ReinBarTypeTable.Grade[k - 1];
    run.LossRates[k] = rates[k];
  }
  if (main) {
    for (size_t c = 0; c < kKinds; ++c) {
      run.ConcNames[c] = main->ConcNames[c];
      run.FormNames[c] = main->FormNames[c];
    }
    run.Areas = main->Areas;
    for (size_t l = 1; l <= kGasSlots; ++l) run.GasLabels[l] = main->GasLabels[l - 1];
  }
  return run;
}

// --- level 3 by part ------------------------------------------------------------

std::string Level3ByPartCsvText(const RunTotals& t, const MemoRun& run, const MemoSettings& s,
                                int32_t partChoice, int32_t firstFloor, int32_t lastFloor) {
  // For each chosen part and its passes, writes four sections: concrete and formwork, rebar,
  // welds, earthwork. Each empty section is replaced by a single blank line, and every pass ends
  // with one more blank line.
  std::string text;
  const auto floors = FloorRange(firstFloor, lastFloor);
  for (int32_t p : MemoPartsOfChoice(partChoice))
    for (const MemoPartPass& pass : MemoPartPasses(p, s.GirdersApart, run)) {
      const auto R = static_cast<size_t>(pass.ReportPart);
      const std::string prefix = run.ProjectName + "・部位別集計表[ " + pass.Label + " ]";
      auto title = [&](const char* word) { return MemoCsvName(prefix + word) + kCrLf; };

      // Concrete and formwork.
      for (auto [word, names, floorKind, floorSum, partKind, partSum] :
           {std::tuple{"コンクリート", &run.ConcNames, &t.PartFloorConc, &t.PartFloorConcSum, &t.PartConc,
                       &t.PartConcSum},
            std::tuple{"型枠", &run.FormNames, &t.PartFloorForm, &t.PartFloorFormSum, &t.PartForm,
                       &t.PartFormSum}}) {
        // Columns come from the part's whole-run kind totals, so every floor row has the same
        // columns even where its own values are zero.
        auto cols = MemoKindColumns((*partKind)[R]);
        if (cols.empty()) {
          text += kCrLf;
          continue;
        }
        std::string sec = title(word);
        std::string line = std::string(word) + ",";
        for (size_t c : cols) Join(line, MemoCsvName((*names)[c]));
        sec += line + "計," + kCrLf;
        for (size_t f : floors) {
          line = MemoCsvName(FloorName(run, static_cast<int32_t>(f))) + ",";
          for (size_t c : cols) Join(line, MemoValueCell((*floorKind)[R][f][c]));
          Join(line, MemoValueCell((*floorSum)[R][f]));
          sec += line + kCrLf;
        }
        line = "計,";
        for (size_t c : cols) Join(line, MemoValueCell((*partKind)[R][c]));
        // The part sum is joined as stored, not through MemoValueCell, so a zero total keeps its
        // stored text.
        Join(line, (*partSum)[R]);
        text += sec + line + kCrLf;
      }

      // Rebar.
      auto rcols = MemoKindColumns(t.PartRebar[R]);
      if (rcols.empty()) {
        text += kCrLf;
      } else {
        std::string sec = title("鉄筋");
        std::string line = "鉄筋,";
        // The rebar table has two head rows: grade names, then kind texts. Table columns are
        // 0-based and the run arrays are 1-based.
        for (size_t i : rcols) Join(line, MemoCsvName(run.GradeNames[i + 1]));
        sec += line + kCrLf;
        line = ",";
        for (size_t i : rcols)
          Join(line, MemoCsvName(RebarKindText(static_cast<int32_t>(i + 1), 0, run.RebarNames)));
        sec += line + "計," + kCrLf;
        for (size_t f : floors) {
          line = MemoCsvName(FloorName(run, static_cast<int32_t>(f))) + ",";
          for (size_t i : rcols) Join(line, RebarCell(t.PartFloorRebar[R][f][i], s));
          Join(line, RebarCell(t.PartFloorRebarSum[R][f], s));
          sec += line + kCrLf;
        }
        line = RebarSumWord(s);
        for (size_t i : rcols) Join(line, RebarCell(t.PartRebar[R][i], s));
        // The grand rebar sum goes through MemoRebarText only, so a zero sum is not blanked.
        Join(line, MemoRebarText(t.PartRebarSum[R], s));
        text += sec + line + kCrLf;
      }

      // Welds.
      auto wcols = MemoWeldColumns(t.PartWelds[R], run);
      if (wcols.empty()) {
        text += kCrLf;
      } else {
        std::string sec = title("圧接");
        std::string line = "圧接,";
        for (size_t l : wcols) Join(line, MemoCsvName(run.GasLabels[l + 1]));
        sec += line + "計," + kCrLf;
        for (size_t f : floors) {
          line = MemoCsvName(FloorName(run, static_cast<int32_t>(f))) + ",";
          for (size_t l : wcols) Join(line, MemoValueCell(t.PartFloorWelds[R][f][l]));
          Join(line, MemoValueCell(t.PartFloorWeldSum[R][f]));
          sec += line + kCrLf;
        }
        line = "計,";
        for (size_t l : wcols) Join(line, MemoValueCell(t.PartWelds[R][l]));
        // Like the concrete sum, the weld sum is written as stored.
        Join(line, t.PartWeldSum[R]);
        text += sec + line + kCrLf;
      }

      // Earthwork.
      bool earth = false;
      // The earth tables are indexed group first, then part, then floor; the section appears when
      // any group's part total is nonzero.
      for (size_t e = 0; e < kEarthGroups; ++e) earth = earth || MemoNumber(t.PartEarth[e][R]) != 0;
      if (!earth) {
        text += kCrLf;
      } else {
        std::string sec = title("土工事");
        std::string line = "土工事,";
        for (const char* h : kEarthHeads) Join(line, h);
        sec += line + kCrLf;
        for (size_t f : floors) {
          line = MemoCsvName(FloorName(run, static_cast<int32_t>(f))) + ",";
          for (size_t e = 0; e < kEarthGroups; ++e) Join(line, MemoValueCell(t.PartFloorEarth[e][R][f]));
          sec += line + kCrLf;
        }
        line = "計,";
        for (size_t e = 0; e < kEarthGroups; ++e) Join(line, MemoValueCell(t.PartEarth[e][R]));
        text += sec + line + kCrLf;
      }
      text += kCrLf;
    }
  return text;
}

void ExportLevel3ByPartCsv(const RunTotals& t, const MemoRun& run, const MemoSettings& s,
                           int32_t partChoice, int32_t firstFloor, int32_t lastFloor) {
  WriteMemoCsv(run.WorkFolder, kMemoCsvLevel3ByPart,
               Level3ByPartCsvText(t, run, s, partChoice, firstFloor, lastFloor));
}

// --- level 3 by floor -------------------------------------------------------------

std::string Level3ByFloorCsvText(const RunTotals& t, const MemoRun& run, const MemoSettings& s,
                                 int32_t firstFloor, int32_t lastFloor) {
  // For each floor, writes concrete and formwork tables unconditionally. The earthwork, rebar and
  // weld tables follow only when the floor's earthwork groups, net rebar weight or weld count are
  // nonzero. Each table has a row for every report part 0..kResultKinds-1.
  std::string text;
  for (size_t f : FloorRange(firstFloor, lastFloor)) {
    const std::string prefix = run.ProjectName + "・階別集計表[ " + FloorName(run, static_cast<int32_t>(f));
    // Unlike the by-part titles, these titles end with a comma.
    auto title = [&](const char* suffix) { return MemoCsvName(prefix + suffix) + "," + kCrLf; };
    auto label = [&](size_t r) {
      return MemoCsvName(MemoReportPartLabel(static_cast<int32_t>(r), s.GirdersApart, run)) + ",";
    };

    for (auto [suffix, word, names, partKind, partSum, floorKind, floorSum] :
         {std::tuple{" ] コンクリート", "コンクリート,", &run.ConcNames, &t.PartFloorConc, &t.PartFloorConcSum,
                     &t.FloorConc, &t.FloorConcSum},
          std::tuple{" ]　型枠", "型枠,", &run.FormNames, &t.PartFloorForm, &t.PartFloorFormSum, &t.FloorForm,
                     &t.FloorFormSum}}) {
      // Columns come from the floor's kind totals. With no columns, the table still prints its
      // title, head and part rows.
      auto cols = MemoKindColumns((*floorKind)[f]);
      text += title(suffix);
      std::string line = word;
      for (size_t c : cols) Join(line, MemoCsvName((*names)[c]));
      text += line + "計," + kCrLf;
      for (size_t r = 0; r < kResultKinds; ++r) {
        line = label(r);
        for (size_t c : cols) Join(line, MemoValueCell((*partKind)[r][f][c]));
        // The part sums and floor totals below are joined as stored, without blanking zeros.
        Join(line, (*partSum)[r][f]);
        text += line + kCrLf;
      }
      line = "計,";
      for (size_t c : cols) Join(line, (*floorKind)[f][c]);
      Join(line, (*floorSum)[f]);
      text += line + kCrLf;
    }

    bool earth = false;
    for (size_t e = 0; e < kEarthGroups; ++e) earth = earth || MemoNumber(t.FloorEarth[e][f]) != 0;
    if (earth) {
      text += title(" ]　土工事");
      std::string line = "土工事,";
      for (const char* h : kEarthHeads) Join(line, h);
      text += line + kCrLf;
      for (size_t r = 0; r < kResultKinds; ++r) {
        line = label(r);
        for (size_t e = 0; e < kEarthGroups; ++e) Join(line, MemoValueCell(t.PartFloorEarth[e][r][f]));
        text += line + kCrLf;
      }
      line = "計,";
      for (size_t e = 0; e < kEarthGroups; ++e) Join(line, MemoValueCell(t.FloorEarth[e][f]));
      text += line + kCrLf;
    }

    // Sums the floor's net rebar weight over every kind, rounding each step with FormatUp2D.
    // Kilograms are taken as stored; metres are multiplied by the unit weight. For example, 10 m
    // at 1.5 and 4 m at 2.0 give 15.00, then 23.00.
    std::string weight = "0.00";
    for (size_t i = 0; i < kKinds; ++i) {
      double w = s.RebarInKg ? 1.0 : static_cast<double>(run.UnitWeights[i + 1]);
      weight = FormatUp2D(MemoNumber(weight) + MemoNumber(t.FloorRebar[f][i]) * w);
    }
    // This weight both decides whether the rebar table appears and fills the last Net重量 cell.
    if (MemoNumber(weight) != 0) {
      auto cols = MemoKindColumns(t.FloorRebar[f]);
      text += title(" ]  鉄筋");
      std::string line = "鉄筋,";
      for (size_t i : cols) Join(line, MemoCsvName(run.GradeNames[i + 1]));
      text += line + kCrLf;
      line = ",";
      for (size_t i : cols) Join(line, MemoCsvName(RebarKindText(static_cast<int32_t>(i + 1), 0, run.RebarNames)));
      // A metre run holds metres under this head.
      text += line + (Ton(s) ? "Ton計," : s.RebarInKg ? "Kg計," : " 計 m,") + kCrLf;
      for (size_t r = 0; r < kResultKinds; ++r) {
        line = label(r);
        for (size_t i : cols) Join(line, RebarCell(t.PartFloorRebar[r][f][i], s));
        Join(line, RebarCell(t.PartFloorRebarSum[r][f], s));
        text += line + kCrLf;
      }
      line = RebarTotalLabel(s);
      for (size_t i : cols) Join(line, RebarCell(t.FloorRebar[f][i], s));
      Join(line, RebarCell(t.FloorRebarSum[f], s));
      text += line + kCrLf;
      line = "単位重量(Kg),";
      for (size_t i : cols) Join(line, FormatFix3(run.UnitWeights[i + 1]));
      text += line + kCrLf;
      line = "Net重量,";
      // Per-kind net weight: the stored kilograms, or metres × unit weight formatted through a
      // float by FormatUp2.
      for (size_t i : cols) {
        std::string w = s.RebarInKg ? t.FloorRebar[f][i]
                                    : FormatUp2(static_cast<float>(MemoNumber(t.FloorRebar[f][i]) *
                                                                   static_cast<double>(run.UnitWeights[i + 1])));
        Join(line, RebarCell(w, s));
      }
      Join(line, RebarCell(weight, s));
      text += line + kCrLf;
    }

    // Sums every weld slot at one decimal, not just the shown columns, to decide whether the weld
    // table appears.
    std::string welds = "0.0";
    for (size_t l = 0; l < kGasSlots; ++l)
      welds = FormatUp1(static_cast<float>(MemoNumber(welds) + MemoNumber(t.FloorWeldsT[f][l])));
    if (MemoNumber(welds) != 0) {
      auto cols = MemoWeldColumns(t.FloorWeldsT[f], run);
      text += title(" ]  圧接");
      std::string line = "圧接,";
      for (size_t l : cols) Join(line, MemoCsvName(run.GasLabels[l + 1]));
      text += line + "計," + kCrLf;
      for (size_t r = 0; r < kResultKinds; ++r) {
        line = label(r);
        // Weld cells drop their ".0" through WeldCell in this table, unlike in the by-part table.
        for (size_t l : cols) Join(line, WeldCell(t.PartFloorWelds[r][f][l]));
        Join(line, WeldCell(t.PartFloorWeldSum[r][f]));
        text += line + kCrLf;
      }
      line = "計,";
      for (size_t l : cols) Join(line, WeldCell(t.FloorWeldsT[f][l]));
      Join(line, WeldCell(t.FloorWeldSum[f]));
      text += line + kCrLf;
    }
  }
  return text;
}

void ExportLevel3ByFloorCsv(const RunTotals& t, const MemoRun& run, const MemoSettings& s,
                            int32_t firstFloor, int32_t lastFloor) {
  WriteMemoCsv(run.WorkFolder, kMemoCsvLevel3ByFloor, Level3ByFloorCsvText(t, run, s, firstFloor, lastFloor));
}

// --- level 4 ------------------------------------------------------------------------

std::string Level4CsvText(const RunTotals& t, const MemoRun& run, const MemoSettings& s) {
  // By-floor mode lists floors 1..FloorCount; otherwise it lists every report part. The same title
  // is repeated before each of the five tables, and the earthwork table is always written, even
  // when empty.
  const bool byFloor = s.TotalsByFloor;
  const std::string title = MemoCsvName(run.ProjectName + (byFloor ? "・階別総集計表" : "・部位別総集計表")) + "," + kCrLf;
  // Lines: report parts 0-14, or floor entries 1..FloorCount.
  std::vector<size_t> rows;
  if (byFloor)
    rows = FloorRange(1, run.FloorCount);
  else
    for (size_t r = 0; r < kResultKinds; ++r) rows.push_back(r);
  auto label = [&](size_t row) {
    return MemoCsvName(byFloor ? FloorName(run, static_cast<int32_t>(row))
                               : MemoReportPartLabel(static_cast<int32_t>(row), s.GirdersApart, run)) +
           ",";
  };
  std::string text;

  for (auto [word, names, partKind, partSum, floorKind, floorSum, kindTotal, grand] :
       {std::tuple{"コンクリート,", &run.ConcNames, &t.PartConc, &t.PartConcSum, &t.FloorConc, &t.FloorConcSum,
                   &t.TotalConc, &t.GrandConc},
        std::tuple{"型枠,", &run.FormNames, &t.PartForm, &t.PartFormSum, &t.FloorForm, &t.FloorFormSum,
                   &t.TotalForm, &t.GrandForm}}) {
    // Columns come from the run-wide kind totals, so every row shares them.
    auto cols = MemoKindColumns(*kindTotal);
    text += title;
    std::string line = word;
    for (size_t c : cols) Join(line, MemoCsvName((*names)[c]));
    // The head ends with two commas after the sum word.
    text += line + (byFloor ? " 階別計,," : "部位別計,,") + kCrLf;
    for (size_t row : rows) {
      line = label(row);
      const ItemTexts& v = byFloor ? (*floorKind)[row] : (*partKind)[row];
      for (size_t c : cols) Join(line, MemoValueCell(v[c]));
      Join(line, MemoValueCell(byFloor ? (*floorSum)[row] : (*partSum)[row]));
      text += line + kCrLf;
    }
    line = "計,";
    for (size_t c : cols) Join(line, MemoValueCell((*kindTotal)[c]));
    Join(line, MemoValueCell(*grand));
    text += line + kCrLf;
  }

  {
    text += title;
    std::string line = "土工事,";
    for (const char* h : kEarthHeads) Join(line, h);
    text += line + kCrLf;
    for (size_t row : rows) {
      line = label(row);
      for (size_t e = 0; e < kEarthGroups; ++e)
        Join(line, MemoValueCell(byFloor ? t.FloorEarth[e][row] : t.PartEarth[e][row]));
      text += line + kCrLf;
    }
    line = "計,";
    for (size_t e = 0; e < kEarthGroups; ++e) Join(line, MemoValueCell(t.TotalEarth[e]));
    text += line + kCrLf;
  }

  {
    auto cols = MemoKindColumns(t.TotalRebar);
    text += title;
    std::string line = "鉄筋,";
    for (size_t i : cols) Join(line, MemoCsvName(run.GradeNames[i + 1]));
    text += line + kCrLf;
    line = ",";
    for (size_t i : cols) Join(line, MemoCsvName(RebarKindText(static_cast<int32_t>(i + 1), 0, run.RebarNames)));
    // Kind cells hold stored values (metres in a metre run), but the last cell is converted to
    // weight below, hence Kg計 or Ton計.
    text += line + (Ton(s) ? "Ton計," : "Kg計,") + kCrLf;
    for (size_t row : rows) {
      line = label(row);
      const ItemTexts& v = byFloor ? t.FloorRebar[row] : t.PartRebar[row];
      for (size_t i : cols) Join(line, RebarCell(v[i], s));
      // Each row's weight is rebuilt from every kind, not just the shown ones. By floor it is
      // rounded in double with FormatUp2D, by part through a float with FormatUp2.
      double kg = 0;
      std::string weight = "0.00";
      for (size_t i = 0; i < kKinds; ++i) {
        double w = s.RebarInKg ? 1.0 : static_cast<double>(run.UnitWeights[i + 1]);
        kg = MemoNumber(weight) + MemoNumber(v[i]) * w;
        weight = byFloor ? FormatUp2D(kg) : FormatUp2(static_cast<float>(kg));
      }
      Join(line, RebarCell(weight, s));
      text += line + kCrLf;
    }
    line = RebarTotalLabel(s);
    for (size_t i : cols) Join(line, RebarCell(t.TotalRebar[i], s));
    // No grand length exists: a metre run leaves the last cell empty.
    Join(line, s.RebarInKg ? RebarCell(t.GrandRebarKg, s) : std::string());
    text += line + kCrLf;
    line = "単位重量(Kg),";
    for (size_t i : cols) Join(line, FormatFix3(run.UnitWeights[i + 1]));
    text += line + kCrLf;
    line = "Net重量,";
    for (size_t i : cols) Join(line, RebarCell(t.TotalRebarKg[i], s));
    Join(line, RebarCell(t.GrandRebarKg, s));
    text += line + kCrLf;
    line = "ロス率,";
    // Loss rates are printed for each shown kind with a % sign and are never blanked.
    for (size_t i : cols) Join(line, FormatUp2(run.LossRates[i + 1]) + "%");
    text += line + kCrLf;
    line = "ロス込み,";
    for (size_t i : cols) Join(line, RebarCell(t.TotalRebarKgLoss[i], s));
    Join(line, RebarCell(t.GrandRebarKgLoss, s));
    text += line + kCrLf;
    line = "計上重量(t),";
    // The booked weight is already in tons, so it skips the Ton rule and only zeros are blanked.
    for (size_t i : cols) Join(line, MemoValueCell(t.TotalRebarTLoss[i]));
    Join(line, MemoValueCell(t.GrandRebarTLoss));
    text += line + kCrLf;
  }

  {
    auto cols = MemoWeldColumns(t.TotalWelds, run);
    text += title;
    std::string line = "圧接,";
    for (size_t l : cols) Join(line, MemoCsvName(run.GasLabels[l + 1]));
    text += line + "計," + kCrLf;
    for (size_t row : rows) {
      line = label(row);
      const WeldTexts& v = byFloor ? t.FloorWeldsT[row] : t.PartWelds[row];
      for (size_t l : cols) Join(line, WeldCell(v[l]));
      // Each row's weld count sums every slot: to one decimal by floor, to two decimals by part.
      std::string count = byFloor ? "0.0" : "0.00";
      for (size_t l = 0; l < kGasSlots; ++l) {
        float sum = static_cast<float>(MemoNumber(count) + MemoNumber(v[l]));
        count = byFloor ? FormatUp1(sum) : FormatUp2(sum);
      }
      Join(line, WeldCell(count));
      text += line + kCrLf;
    }
    line = "計,";
    for (size_t l : cols) Join(line, WeldCell(t.TotalWelds[l]));
    // The grand weld count is summed here from the totals at one decimal; no stored grand value is
    // read.
    std::string grand = "0.0";
    for (size_t l = 0; l < kGasSlots; ++l)
      grand = FormatUp1(static_cast<float>(MemoNumber(grand) + MemoNumber(t.TotalWelds[l])));
    Join(line, WeldCell(grand));
    text += line;  // the writer's CR LF ends the file
  }
  return text;
}

void ExportLevel4Csv(const RunTotals& t, const MemoRun& run, const MemoSettings& s) {
  // The file name follows the by-floor setting, so the two level-4 layouts are kept as separate
  // files.
  WriteMemoCsv(run.WorkFolder, s.TotalsByFloor ? kMemoCsvLevel4ByFloor : kMemoCsvLevel4ByPart,
               Level4CsvText(t, run, s));
}

// --- level 1 ----------------------------------------------------------------------------

namespace {

// Level-1 part numbering: 1-8 in this order, then misc parts 9-11 from MiscNames[p - 8]. This
// order differs from the report-part order.
std::string PartName(int32_t p, const MemoRun& run) {
  static constexpr std::array<const char*, 8> kNames = {"基礎", "基礎柱", "柱", "梁", "耐圧版", "床", "壁", "階段"};
  if (p >= 1 && p <= 8) return kNames[static_cast<size_t>(p - 1)];
  if (p >= 9 && p <= 11) return run.MiscNames[static_cast<size_t>(p - 8)];
  return {};
}

}  // namespace

// Writes one file per floor entry from firstFloor to lastFloor, without clamping. A floor with no
// lines still gets a file holding just CR LF, and used keeps the file names distinct within one
// export.
void ExportLevel1Csv(const MemoRun& run, int32_t partChoice, int32_t firstFloor, int32_t lastFloor) {
  std::set<std::string> used;
  for (int32_t f = firstFloor; f <= lastFloor; ++f) {
    std::string text;
    for (int32_t p : MemoPartsOfChoice(partChoice)) {
      std::vector<Level1Line> lines;
      LoadLevel1Lines(run.WorkFolder, f, p, lines);
      // A part with no level-1 lines gets no title or caption.
      if (lines.empty()) continue;
      text += MemoCsvName(run.ProjectName + "・各部位計算式詳細  [ " + FloorName(run, f) + "/" + PartName(p, run) +
                          " ]") +
              kCrLf;
      text += std::string("レベル１,,,計算式,式結果＊箇所,結果,圧接") + kCrLf;
      for (const Level1Line& l : lines) {
        // A header line puts the item name in the first column and the formula in the fourth.
        if (l.LineClass == kLineHeader) {
          text += MemoCsvName(l.ItemName) + ",,," + MemoCsvName(l.Formula) + kCrLf;
          continue;
        }
        // Value lines with an empty or "0.00" quantity are skipped.
        if (l.Quantity.empty() || l.Quantity == "0.00") continue;
        std::string value = l.ProductText;
        // Only the first '=' is removed, so "=6.00" becomes "6.00".
        if (auto at = value.find('='); at != std::string::npos) value.erase(at, 1);
        std::string line;
        for (const std::string* cell : {&l.ItemName, &l.KindText, &l.BarKind, &l.Formula})
          Join(line, MemoCsvName(*cell));
        Join(line, MemoCsvName(value));
        Join(line, MemoCsvName(l.Quantity));
        // The weld count is the last cell and gets no trailing comma.
        text += line + MemoCsvName(l.WeldCount) + kCrLf;
      }
    }
    // Floor names are cut to 6 bytes before the suffix is added.
    WriteMemoCsv(run.WorkFolder, MemoFloorFileName(FloorName(run, f), f, 6, kMemoCsvLevel1Suffix, used), text);
  }
}

// --- level 2 ----------------------------------------------------------------------------

void ExportLevel2Csv(const RunTotals& t, const MemoRun& run, const MemoSettings& s,
                     int32_t partChoice, int32_t firstFloor, int32_t lastFloor) {
  // A record whose MemberCount is above this limit is treated as formwork only: it appears only in
  // the formwork table, with an empty count, and is left out of every count and of the rebar, weld
  // and earthwork tables. All floors and parts go into one file.
  constexpr int32_t kFormOnly = 90000;
  std::string text;
  for (size_t f : FloorRange(firstFloor, lastFloor))
    for (int32_t p : MemoPartsOfChoice(partChoice))
      for (const MemoPartPass& pass : MemoPartPasses(p, s.GirdersApart, run, true)) {
        const auto R = static_cast<size_t>(pass.ReportPart);
        // Passes are read with withHidden, and a pass whose file yields no records is skipped.
        auto list = LoadMemoLevel2(run.WorkFolder, pass.ReportPart, static_cast<int32_t>(f));
        if (list.empty()) continue;
        std::string block;

        // Concrete and formwork.
        for (auto [head, names, field, ref] :
             {std::tuple{"コ ン ク リ ー ト,", &run.ConcNames, &Level2Rec::Concrete, &t.PartFloorConc},
              std::tuple{"型枠,", &run.FormNames, &Level2Rec::Formwork, &t.PartFloorForm}}) {
          const bool form = field == &Level2Rec::Formwork;
          // Columns come from the part-floor totals; a table with no columns is not written.
          auto cols = MemoKindColumns((*ref)[R][f]);
          if (cols.empty()) continue;
          // Only the exact text "0.00" is blanked here; other zero spellings are shown.
          auto cell = [](const std::string& v) { return v == "0.00" ? std::string() : v; };
          std::string line = std::string(head) + "箇所数,";
          for (size_t c : cols) Join(line, MemoCsvName((*names)[c]));
          block += line + "計" + kCrLf;
          int64_t count = 0;
          for (const Level2Rec& r : list) {
            const bool formOnly = r.MemberCount > kFormOnly;
            if (formOnly && !form) continue;
            line = MemoCsvName(r.MemberName) + "," + (formOnly ? std::string() : std::to_string(r.MemberCount)) + ",";
            if (!formOnly) count += r.MemberCount;
            std::string sum = "0.00";
            for (size_t c : cols) {
              Join(line, cell((r.*field)[c]));
              // The row sum covers only the shown columns and is rounded at each step.
              sum = FormatUp2D(MemoNumber(sum) + MemoNumber((r.*field)[c]));
            }
            Join(line, cell(sum));
            block += line + kCrLf;
          }
          // The total row takes the part-floor totals, not the record sums, while the count is the
          // sum of the records counted above.
          line = "計," + std::to_string(count) + ",";
          std::string sum = "0.00";
          for (size_t c : cols) {
            Join(line, cell((*ref)[R][f][c]));
            sum = FormatUp2D(MemoNumber(sum) + MemoNumber((*ref)[R][f][c]));
          }
          Join(line, cell(sum));
          block += line + kCrLf + kCrLf;
        }

        // Rebar and welds: positive values only.
        const std::string unit = s.RebarInKg ? "Kg" : "m";
        auto rcols = MemoKindColumns(t.PartFloorRebar[R][f]);
        std::vector<size_t> wcols;
        bool welds = false;
        // Weld tables appear when any slot's text is neither empty nor "0.0".
        for (const std::string& w : t.PartFloorWelds[R][f]) welds = welds || (!w.empty() && w != "0.0");
        if (welds) wcols = MemoWeldColumns(t.PartFloorWelds[R][f], run);
        // One loop drives both tables. zero is the starting sum and the text that blanks a total,
        // fmt rounds to two decimals for rebar and one for welds, and rebar picks kind texts or
        // gas labels for the head.
        struct Table {
          bool on;
          std::string head, totalWord, zero;
          const std::vector<size_t>* cols;
          std::string (*fmt)(double);
          bool rebar;
        };
        auto up2 = [](double v) { return FormatUp2D(v); };
        auto up1 = [](double v) { return FormatUp1(static_cast<float>(v)); };
        // The unary + turns the capture-less lambdas into function pointers for the fmt field.
        for (const Table& tb : {Table{!rcols.empty(), "鉄筋" + unit + ",", unit + "計,", "0.00", &rcols, +up2, true},
                                Table{welds, "圧接,", "計,", "0.0", &wcols, +up1, false}}) {
          if (!tb.on) continue;
          std::string line = tb.head + "箇所数,";
          for (size_t i : *tb.cols)
            Join(line, MemoCsvName(tb.rebar ? RebarKindText(static_cast<int32_t>(i + 1), 0, run.RebarNames)
                                            : run.GasLabels[i + 1]));
          block += line + (tb.rebar ? unit + "計" : std::string("計")) + kCrLf;
          auto value = [&](const std::string& v) {
            double n = MemoNumber(v);
            // Only positive values are shown, and they are reformatted with fmt rather than
            // copied.
            return n > 0 ? tb.fmt(n) : std::string();
          };
          auto total = [&](const std::string& sum) { return sum == tb.zero ? std::string() : sum; };
          int64_t count = 0;
          for (const Level2Rec& r : list) {
            if (r.MemberCount > kFormOnly) continue;
            count += r.MemberCount;
            line = MemoCsvName(r.MemberName) + "," + std::to_string(r.MemberCount) + ",";
            std::string sum = tb.zero;
            for (size_t i : *tb.cols) {
              const std::string& v = tb.rebar ? r.Rebar[i] : r.Welds[i];
              Join(line, value(v));
              // Record rows add values as they come, negatives included, while the total row adds
              // only the positive part of each value.
              sum = tb.fmt(MemoNumber(sum) + MemoNumber(v));
            }
            block += line + total(sum) + kCrLf;
          }
          line = tb.totalWord + std::to_string(count) + ",";
          std::string sum = tb.zero;
          for (size_t i : *tb.cols) {
            const std::string& v = tb.rebar ? t.PartFloorRebar[R][f][i] : t.PartFloorWelds[R][f][i];
            Join(line, value(v));
            sum = tb.fmt(MemoNumber(sum) + std::max(0.0, MemoNumber(v)));
          }
          block += line + total(sum) + kCrLf + kCrLf;
        }

        // Earthwork, every item as stored.
        bool earth = false;
        // The earthwork table appears when any group's stored text differs from "0.00", so an
        // empty text also counts as present.
        for (size_t e = 0; e < kEarthGroups; ++e) earth = earth || t.PartFloorEarth[e][R][f] != "0.00";
        if (earth) {
          std::string line = "土工事,箇所数,";
          for (const char* h : kLevel2EarthHeads) Join(line, h);
          block += line + kCrLf;
          int64_t count = 0;
          for (const Level2Rec& r : list) {
            if (r.MemberCount > kFormOnly) continue;
            count += r.MemberCount;
            line = MemoCsvName(r.MemberName) + "," + std::to_string(r.MemberCount);
            // Earthwork values are written as stored, with no quoting or blanking and no trailing
            // comma.
            for (const std::string& v : r.Earthwork) line += "," + v;
            block += line + kCrLf;
          }
          line = "計," + std::to_string(count);
          for (size_t e = 0; e < kEarthGroups; ++e) line += "," + t.PartFloorEarth[e][R][f];
          block += line + kCrLf + kCrLf;
        }

        // A pass whose records produced no table gets no title either.
        if (block.empty()) continue;
        text += MemoCsvName(run.ProjectName + "・部位別階別集計表  [ " + FloorName(run, static_cast<int32_t>(f)) + "/" +
                            pass.Label + " ]") +
                kCrLf + block;
      }
  // The single file is written even when no pass added anything.
  WriteMemoCsv(run.WorkFolder, kMemoCsvLevel2, text);
}

}  // namespace vorb
