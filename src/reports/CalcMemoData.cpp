/*
 * Builds the data behind the calculation memo. It loads the level-1 and level-2 result lines of a
 * part and floor and lays them out as memo rows. It sums the level-2 result files of every part
 * and floor into totals by part, by floor, by kind and overall, and it produces the calculation
 * condition lines and the settings a print run reads. Quantities are kept as decimal texts. Each
 * addition parses both texts and formats the sum back rounded up, to 2 decimals or to 1 for weld
 * counts, so every total is a chain of rounded sums. Every accumulator has to be reset to its zero
 * text before the first addition.
 */
#include "reports/CalcMemoData.h"

#include <algorithm>
#include <cstdlib>

#include "calc/basis/CalcFiles.h"
#include "calc/CalcMenuData.h"
#include "calc/CalcRunDriver.h"
#include "reports/MemoCsv.h"
#include "reports/MemoLoad.h"
#include "shell/Global.h"

namespace vorb {
namespace {

// A number text as a value; an empty or unreadable text is 0.
double Num(const std::string& s) {
  if (s.empty()) return 0;
  char* end = nullptr;
  // strtod stops at the first character it cannot read, so "12abc" gives 12; only a text with no
  // leading number gives 0.
  double v = std::strtod(s.c_str(), &end);
  return end == s.c_str() ? 0 : v;
}

// cell := cell + x, stored as a 2-decimal text rounded up.
void Add2(std::string& cell, const std::string& x) { cell = FormatUp2D(Num(cell) + Num(x)); }
// The same for a weld count, 1 decimal.
void Add1(std::string& cell, const std::string& x) { cell = FormatUp1(static_cast<float>(Num(cell) + Num(x))); }

// A cell counts as blank when it is empty or equals the given zero text.
bool Blank(const std::string& s, const char* zero) { return s.empty() || s == zero; }

template <class A>
void Fill(A& a, const char* v) {
  for (auto& x : a) x = v;
}

}  // namespace

// The level-2 records are appended to the lists, not swapped in, so the caller has to pass empty
// lists. The level-2 lists are loaded only for a part between 1 and kPartCount. A missing project
// file throws FileError after the level lists have already been loaded.
void LoadMemoLevelFiles(const fs::path& workFolder, int32_t part, int32_t floor, CalcMemoLists& d) {
  LoadLevel1Lines(workFolder, floor, part, d.Level1List);
  if (part >= 1 && part <= kPartCount) {
    auto prefixes = Level2Prefixes(part);
    for (size_t i = 0; i < prefixes.size() && i < d.Level2Lists.size(); ++i) {
      auto recs = ReadResultList<Level2Rec>(workFolder, ResultFileName(prefixes[i], floor));
      for (auto& r : recs) d.Level2Lists[i].push_back(std::move(r));
    }
  }
  auto names = ReadBlockFileNoCase<BukkenMainBlock>(workFolder, kBukkenMainFile);
  if (!names) {
    fs::path file = workFolder / PathOf(kBukkenMainFile);
    throw FileError(file, PathText(file) + " が見つかりません。");
  }
  d.Bukken = *names;
}

// The heading row comes first. A header line has its columns filled with '*'. Any other line is
// shown only when its quantity is neither empty nor "0.00".
std::vector<MemoRow> MemoLevel1Rows(const std::vector<Level1Line>& lines) {
  std::vector<MemoRow> rows;
  rows.push_back({"レベル１", "", "", "　　　　　　  　　　　計算式", "式結果＊箇所", "     結果", "圧接"});
  for (const auto& l : lines) {
    if (l.LineClass == kLineHeader) {
      rows.push_back({l.ItemName, std::string(35, '*'), std::string(15, '*'), l.Formula, std::string(36, '*'),
                      std::string(36, '*'), std::string(30, '*')});
    } else if (!Blank(l.Quantity, "0.00")) {
      rows.push_back({l.ItemName, l.KindText, l.BarKind, l.Formula, l.ProductText, l.Quantity, l.WeldCount});
    }
  }
  return rows;
}

// Sums every kind over all four lists first. MemoKindColumns then turns those running totals into
// the kind indices that get a column. The same index lists pick both the heading names and the
// values of each row.
MemoLevel2Grid MemoLevel2Rows(const std::array<std::vector<Level2Rec>, 4>& lists, const BukkenMainBlock& names) {
  // Running totals per kind decide which kinds get a column.
  ItemTexts conc, form, bar;
  WeldTexts weld;
  Fill(conc, "0.00");
  Fill(form, "0.00");
  Fill(bar, "0.00");
  Fill(weld, "0.0");
  // This sum is taken in float, whereas Add2 adds in double, so the running totals may round
  // differently from the totals of MemoTotalResults.
  auto addF = [](std::string& cell, const std::string& v) {
    cell = FormatUp2D(static_cast<float>(Num(cell)) + static_cast<float>(Num(v)));
  };
  for (const auto& list : lists)
    for (const auto& r : list) {
      for (size_t i = 0; i < kKinds; ++i) {
        addF(conc[i], r.Concrete[i]);
        addF(form[i], r.Formwork[i]);
        addF(bar[i], r.Rebar[i]);
      }
      for (size_t w = 0; w < kGasSlots; ++w)
        weld[w] = FormatUp1(static_cast<float>(Num(weld[w])) + static_cast<float>(Num(r.Welds[w])));
    }
  const auto cc = MemoKindColumns(conc), fc = MemoKindColumns(form), rc = MemoKindColumns(bar);
  const auto wc = MemoKindColumns(weld, "0.0");

  MemoLevel2Grid g;
  // The column layout is: name, count, the concrete columns, the formwork columns, a fixed block
  // of kEarthGroups earthwork columns, rebar, then welds. For example, with 2 concrete and 3
  // formwork columns, earthwork starts at column 7.
  const size_t earth0 = 2 + cc.size() + fc.size(), bar0 = earth0 + kEarthGroups, weld0 = bar0 + rc.size();
  g.Columns = static_cast<int32_t>(weld0 + wc.size());
  MemoRow head(static_cast<size_t>(g.Columns));
  head[0] = "レベル２";
  head[1] = "　箇所数";
  static constexpr std::array<const char*, 10> kEarth = {"捨コン", "捨ｺﾝ型枠長", "地業", "ラップル",
                                                         "ラップル型枠", "根伐", "盛土", "鋤取", "埋戻", "残土"};
  for (size_t j = 0; j < cc.size(); ++j) head[2 + j] = names.ConcNames[cc[j]];
  for (size_t j = 0; j < fc.size(); ++j) head[2 + cc.size() + j] = names.FormNames[fc[j]];
  for (size_t j = 0; j < kEarth.size() && j < kEarthGroups; ++j) head[earth0 + j] = kEarth[j];
  for (size_t j = 0; j < rc.size(); ++j) head[bar0 + j] = names.RebarNames[rc[j]];
  for (size_t j = 0; j < wc.size(); ++j) head[weld0 + j] = "圧" + names.GasLabels[wc[j]];
  g.Rows.push_back(head);

  // A value equal to the zero text leaves the cell empty, so zero figures print as blanks.
  auto put = [](std::string& cell, const std::string& v, const char* zero) {
    if (v != zero) cell = v;
  };
  for (const auto& list : lists)
    for (const auto& r : list) {
      MemoRow row(static_cast<size_t>(g.Columns));
      row[0] = r.MemberName;
      // A count above 90000 marks the row: only its formwork is shown, and its count and every
      // other quantity stay blank.
      const bool marker = r.MemberCount > 90000;
      for (size_t j = 0; j < fc.size(); ++j) put(row[2 + cc.size() + j], r.Formwork[fc[j]], "0.00");
      if (!marker) {
        row[1] = std::to_string(r.MemberCount);
        for (size_t j = 0; j < cc.size(); ++j) put(row[2 + j], r.Concrete[cc[j]], "0.00");
        for (size_t j = 0; j < kEarthGroups; ++j) put(row[earth0 + j], r.Earthwork[j], "0.00");
        for (size_t j = 0; j < rc.size(); ++j) put(row[bar0 + j], r.Rebar[rc[j]], "0.00");
        for (size_t j = 0; j < wc.size(); ++j) put(row[weld0 + j], r.Welds[wc[j]], "0.0");
      }
      g.Rows.push_back(std::move(row));
    }
  MemoRow total(static_cast<size_t>(g.Columns));
  total[0] = "合計";
  // The total row starts at row 1, which skips the heading. Blank cells add 0. The count column is
  // written with no decimals and every other column with 2, weld columns included.
  for (size_t c = 1; c < total.size(); ++c) {
    float sum = 0;
    for (size_t r = 1; r < g.Rows.size(); ++r) sum += static_cast<float>(Num(g.Rows[r][c]));
    total[c] = c == 1 ? FormatFix0(sum) : FormatUp2(sum);
  }
  g.Rows.push_back(std::move(total));
  return g;
}

// --- totals -------------------------------------------------------------------------

std::string MemoSummaryPrefix(int32_t s) {
  // Index s picks the result file prefix of summary part s; an index outside the table gives an
  // empty prefix.
  static constexpr std::array<const char*, kMemoSummaryParts> kPrefixes = {
      "F", "BC", "R", "FG", "FB", "C", "G", "B", "S", "W", "Str", "Z1", "Z2", "Z3", "Do"};
  if (s < 0 || s >= kMemoSummaryParts) return {};
  return std::string(kPrefixes[static_cast<size_t>(s)]) + "-Level2_";
}

// Replaces list with the file's records for part s and this floor. It zero-fills that part and
// floor's cells and then adds each record into them. Empty record cells are set to the zero text
// in place before they are added.
void AddLevel2KindFloor(const TotalsInput& in, int32_t s, int32_t floor, RunTotals& t,
                        std::vector<Level2Rec>& list) {
  list = ReadResultList<Level2Rec>(in.WorkFolder, ResultFileName(MemoSummaryPrefix(s), floor));
  const auto S = static_cast<size_t>(s), f = static_cast<size_t>(floor);
  Fill(t.PartFloorConc[S][f], "0.00");
  Fill(t.PartFloorForm[S][f], "0.00");
  Fill(t.PartFloorRebar[S][f], "0.00");
  Fill(t.PartFloorWelds[S][f], "0.0");
  for (auto& r : list) {
    for (size_t i = 0; i < kKinds; ++i) {
      for (auto* v : {&r.Concrete[i], &r.Formwork[i], &r.Rebar[i]})
        if (v->empty()) *v = "0.00";
      Add2(t.PartFloorConc[S][f][i], r.Concrete[i]);
      Add2(t.PartFloorForm[S][f][i], r.Formwork[i]);
      Add2(t.PartFloorRebar[S][f][i], r.Rebar[i]);
    }
    for (size_t w = 0; w < kGasSlots; ++w) {
      if (r.Welds[w].empty()) r.Welds[w] = "0.0";
      Add1(t.PartFloorWelds[S][f][w], r.Welds[w]);
    }
  }
}

// Loss rates stay 0 unless the loss rate setting is on and the file can be read. The floor count
// is clamped, so a count of 0 reads no file and leaves every total at its zero text. Floor index 0
// is reset but never added to.
void MemoTotalResults(const TotalsInput& in, RunTotals& t, LossRateArray& rates) {
  rates.fill(0);
  if (in.LossRateOn)
    if (auto r = ReadLossRateFile(in.WorkFolder)) rates = *r;
  const int32_t floors = std::clamp(in.FloorCount, 0, kTotalFloors);
  std::vector<Level2Rec> list;
  for (int32_t f = 1; f <= floors; ++f)
    for (int32_t s = 0; s < kMemoSummaryParts; ++s) AddLevel2KindFloor(in, s, f, t, list);

  // Resets.
  for (size_t s = 0; s < kResultKinds; ++s) {
    Fill(t.PartFloorConcSum[s], "0.00");
    Fill(t.PartFloorFormSum[s], "0.00");
    Fill(t.PartFloorRebarSum[s], "0.00");
    Fill(t.PartFloorWeldSum[s], "0.0");
    Fill(t.PartConc[s], "0.00");
    Fill(t.PartForm[s], "0.00");
    Fill(t.PartRebar[s], "0.00");
    Fill(t.PartWelds[s], "0.0");
  }
  for (auto* a : {&t.PartConcSum, &t.PartFormSum, &t.PartRebarSum}) Fill(*a, "0.00");
  Fill(t.PartWeldSum, "0.0");
  for (auto* a : {&t.FloorConcSum, &t.FloorFormSum, &t.FloorRebarSum}) Fill(*a, "0.00");
  Fill(t.FloorWeldSum, "0.0");
  for (size_t f = 0; f <= kTotalFloors; ++f) {
    Fill(t.FloorConc[f], "0.00");
    Fill(t.FloorForm[f], "0.00");
    Fill(t.FloorRebar[f], "0.00");
    Fill(t.FloorRebarT[f], "0.00");
    Fill(t.FloorWeldsT[f], "0.0");
  }
  for (auto* a : {&t.TotalConc, &t.TotalForm, &t.TotalRebar, &t.TotalRebarT, &t.TotalRebarTLoss}) Fill(*a, "0.00");
  Fill(t.TotalWelds, "0.0");
  for (auto* g : {&t.GrandConc, &t.GrandForm, &t.GrandRebarKg, &t.GrandRebarT, &t.GrandRebarTLoss,
                  &t.FoundationConc, &t.FrameConc})
    *g = "0.00";
  t.GrandWelds = "0.0";

  // By part and by floor.
  for (size_t s = 0; s < kResultKinds; ++s)
    for (int32_t F = 1; F <= floors; ++F) {
      const auto f = static_cast<size_t>(F);
      for (size_t i = 0; i < kKinds; ++i) {
        const auto& c = t.PartFloorConc[s][f][i];
        Add2(t.PartConc[s][i], c);
        Add2(t.PartConcSum[s], c);
        Add2(t.FloorConcSum[f], c);
        const auto& m = t.PartFloorForm[s][f][i];
        Add2(t.PartForm[s][i], m);
        Add2(t.PartFormSum[s], m);
        Add2(t.FloorFormSum[f], m);
        const auto& b = t.PartFloorRebar[s][f][i];
        Add2(t.PartRebar[s][i], b);
        Add2(t.PartRebarSum[s], b);
        Add2(t.FloorRebarSum[f], b);
      }
      for (size_t w = 0; w < kGasSlots; ++w) {
        const auto& g = t.PartFloorWelds[s][f][w];
        Add1(t.PartWelds[s][w], g);
        Add1(t.PartWeldSum[s], g);
        Add1(t.FloorWeldSum[f], g);
      }
    }
  // By floor and kind.
  auto weight = [&](size_t i) { return in.KgOutput ? 1.0 : static_cast<double>(in.UnitWeights[i + 1]); };
  for (int32_t F = 1; F <= floors; ++F) {
    const auto f = static_cast<size_t>(F);
    for (size_t s = 0; s < kResultKinds; ++s) {
      for (size_t i = 0; i < kKinds; ++i) {
        Add2(t.FloorConc[f][i], t.PartFloorConc[s][f][i]);
        Add2(t.FloorForm[f][i], t.PartFloorForm[s][f][i]);
        Add2(t.FloorRebar[f][i], t.PartFloorRebar[s][f][i]);
      }
      for (size_t i = 0; i < kKinds; ++i)
        t.FloorRebarT[f][i] = FormatUp2D(Num(t.FloorRebar[f][i]) * weight(i) / 1000);
      for (size_t w = 0; w < kGasSlots; ++w) Add1(t.FloorWeldsT[f][w], t.PartFloorWelds[s][f][w]);
    }
  }
  // By kind.
  for (size_t s = 0; s < kResultKinds; ++s) {
    for (size_t i = 0; i < kKinds; ++i) {
      Add2(t.TotalConc[i], t.PartConc[s][i]);
      Add2(t.TotalForm[i], t.PartForm[s][i]);
      Add2(t.TotalRebar[i], t.PartRebar[s][i]);
    }
    for (size_t w = 0; w < kGasSlots; ++w) Add1(t.TotalWelds[w], t.PartWelds[s][w]);
  }
  for (size_t i = 0; i < kKinds; ++i) {
    t.TotalRebarT[i] = FormatUp2D(Num(t.TotalRebar[i]) * weight(i) / 1000);
    // Tons with loss = (100 + rate) / 100 × tons, e.g. rate 3 on 2.00 t gives 2.06.
    t.TotalRebarTLoss[i] = FormatUp2D((100 + static_cast<double>(rates[i + 1])) / 100 * Num(t.TotalRebarT[i]));
  }
  // Foundation and frame concrete; the ground slab enters neither.
  for (size_t s = 0; s < 14; ++s)
    for (size_t i = 0; i < kKinds; ++i) Add2(s < 5 ? t.FoundationConc : t.FrameConc, t.PartConc[s][i]);
  // Grand values.
  for (size_t s = 0; s < kResultKinds; ++s) {
    for (size_t i = 0; i < kKinds; ++i) {
      Add2(t.GrandConc, t.PartConc[s][i]);
      Add2(t.GrandForm, t.PartForm[s][i]);
      Add2(t.GrandRebarKg, t.PartRebar[s][i]);
    }
    for (size_t w = 0; w < kGasSlots; ++w) Add1(t.GrandWelds, t.PartWelds[s][w]);
  }
  for (size_t i = 0; i < kKinds; ++i) {
    // The grand tons add up the rounded tons of each kind; they are not converted again from the
    // grand kilograms.
    Add2(t.GrandRebarT, t.TotalRebarT[i]);
    Add2(t.GrandRebarTLoss, t.TotalRebarTLoss[i]);
  }
  // Part-floor totals.
  for (int32_t F = 1; F <= floors; ++F) {
    const auto f = static_cast<size_t>(F);
    for (size_t s = 0; s < kResultKinds; ++s) {
      for (size_t i = 0; i < kKinds; ++i) {
        Add2(t.PartFloorConcSum[s][f], t.PartFloorConc[s][f][i]);
        Add2(t.PartFloorFormSum[s][f], t.PartFloorForm[s][f][i]);
        Add2(t.PartFloorRebarSum[s][f], t.PartFloorRebar[s][f][i]);
      }
      for (size_t w = 0; w < kGasSlots; ++w) Add1(t.PartFloorWeldSum[s][f], t.PartFloorWelds[s][f][w]);
    }
  }
}

// --- print run ------------------------------------------------------------------------

std::array<std::string, 21> MemoConditionLines(const MemoConditionInputs& in) {
  // A choice outside its range leaves its line bare: the 余掘 line keeps only its label, and the
  // earthwork line and the skipped rule lines stay empty. Pattern 4 of 余掘 also appends the fixed
  // value in metres.
  const std::string b = "   ";
  auto pick = [](bool on, const char* yes, const char* no) { return std::string(on ? yes : no); };
  std::array<std::string, 21> l;
  l[0] = "*****  計算条件*****";
  l[1] = "仕様" + b + pick(in.C1.ShiyoDrive == 1, "【共有データの仕様】", "【この物件用データの仕様】");
  l[2] = "接続部型枠控除" + b + pick(in.C1.PanelMinus == 1, "【全控除】", "【1㎡より大きい時控除】");
  l[3] = "捨コン型枠" + b + pick(in.C1.SuteconFormwork, "【計上する】", "【計上しない】");
  l[4] = "壁開口抱き部型枠" + b + pick(in.C1.OpenInsideFormwork, "【計上する】", "【計上しない】");
  l[5] = "スラブ、梁上面型枠" + b + pick(in.C1.UpperFormwork, "【勾配が3/10以上で計上する】", "【一切計上しない】");
  l[6] = "鉄筋出力単位" + b + pick(in.C1.KgOutput, "【Ｋｇ】", "【ｍ】");
  l[7] = "ロス率" + b + pick(in.C1.LossRateOn, "【ロス率設定】", "【ロス率ゼロ】");
  static constexpr std::array<const char*, 4> kYobori = {"【パタン１】", "【パタン２】", "【パタン３】",
                                                         "【パタン４】"};
  l[8] = "余掘";
  if (in.C1.YoboriPattern >= 1 && in.C1.YoboriPattern <= 4)
    l[8] += b + kYobori[static_cast<size_t>(in.C1.YoboriPattern - 1)];
  if (in.C1.YoboriPattern == 4) l[8] += in.YoboriValue + "m";
  l[9] = "１階壁のコンクリを１ＳＬで別集計しますか？" + b + pick(in.C1.KisoConSeparate, "【はい】", "【いいえ】");
  l[10] = "梁のスターラップは梁成が" + FormatUp2(in.C2.StirrupJointDepth) + "m以上のとき、継ぎ手を2ヶ所計上します。";
  l[11] = pick(in.Column1mUp, "柱主筋は１ｍ立ち上げて集計する", "柱主筋は各階の柱の範囲で集計する");
  l[12] = pick(in.GirderJointSpecial,
               "【連続する梁の継手】スパンが５ｍ未満の時1ヶ所、５ｍ以上１０ｍ未満は1ヶ所、１０ｍ以上で2ヶ所",
               "【連続する梁の継手】スパンが５ｍ未満の時0.5ヵ所、５ｍ以上１０ｍ未満は1ヶ所、１０ｍ以上で2ヶ所");
  static constexpr std::array<const char*, 4> kGas = {
      "異径圧接として表示する必要はない", "径の差が２ランクを超える時重ね継手とする",
      "径の差が５ｍｍを超える時重ね継ぎ手とする", "径の差が７ｍｍを超える時重ね継ぎ手とする"};
  l[13] = "【異径圧接】";
  if (in.GasJointPattern >= 0 && in.GasJointPattern <= 3) l[13] += kGas[static_cast<size_t>(in.GasJointPattern)];
  l[14] = pick(in.C2.OpenLackDeduct, "0.5㎡以下の開口部もコンクリート、型枠、鉄筋の控除を行う",
               "0.5㎡以下の開口部ではコンクリート、型枠、鉄筋の控除を行わない");
  static constexpr std::array<const char*, 3> kEarth = {"土工事の計算を行う", "土工事の計算は、残土のみ行う",
                                                        "土工事の計算を行わない"};
  if (in.C2.EarthMode >= 0 && in.C2.EarthMode <= 2) l[15] = kEarth[static_cast<size_t>(in.C2.EarthMode)];
  l[16] = pick(in.GirderBeamSeparate, "大梁と小梁の集計を分ける", "大梁と小梁の集計を分けない");
  // Rules 0-1 apply to slab names and 2-3 to wall names. A rule counts only with a prefix and a
  // target of 1-3, and the target indexes ZatsuNames.
  for (size_t k = 0; k < 4; ++k) {
    const std::string prefix = ZatsuPrefixOf(in.RulePrefix[k]);
    const int32_t target = in.RuleTarget[k];
    if (prefix.empty() || target <= 0 || target > 3) continue;
    l[17 + k] = std::string(k < 2 ? "スラブ名のうち" : "壁名のうち") + prefix + "は" +
                in.ZatsuNames[static_cast<size_t>(target)] + "の集計に加えます。";
  }
  return l;
}

// Only spaces are trimmed. One sign is allowed, followed by at most 9 digits, so stol always fits
// int32_t. For example, "  -12 " gives -12, while "+", "1 2" and an empty text give nullopt.
std::optional<int32_t> ParseMemoStartPage(const std::string& text) {
  size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  if (a == std::string::npos) return std::nullopt;
  std::string t = text.substr(a, b - a + 1);
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size() || t.size() - i > 9) return std::nullopt;
  for (size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return std::nullopt;
  return static_cast<int32_t>(std::stol(t));
}

// Choice 0 stands for every part from 1 to kPartCount; any other choice is returned alone as it
// stands.
std::vector<int32_t> MemoRange::Parts() const {
  std::vector<int32_t> p;
  if (PartChoice == 0)
    for (int32_t i = 1; i <= kPartCount; ++i) p.push_back(i);
  else
    p.push_back(PartChoice);
  return p;
}

// For all floors only LastFloor is set, and the other fields keep their defaults. Otherwise the
// list items count down from the top floor, e.g. 10 floors with fromItem 2 give FirstFloor 8.
MemoRange MemoRangeOf(bool all, int32_t partItem, int32_t fromItem, int32_t toItem, int32_t floorCount) {
  MemoRange r;
  if (all) {
    r.LastFloor = floorCount;
    return r;
  }
  r.PartChoice = partItem;
  r.FirstFloor = floorCount - fromItem;
  r.LastFloor = floorCount - toItem;
  return r;
}

// Returns an empty text on success, otherwise the message to show. The girder-beam setting
// defaults to true and takes the first byte of its file. 余掘 defaults to "0.5". Both condition
// files are required, and fields read before an early return stay set. Wall prefixes are read only
// for a print.
std::string ReadMemoRunFiles(const fs::path& workFolder, bool print, MemoRunFiles& f) {
  f.GirderBeamSeparate = true;
  if (auto file = FindNoCase(workFolder, kIsGBSeperateFile))
    if (auto bytes = ReadFileBytes(*file); bytes && !bytes->empty()) f.GirderBeamSeparate = (*bytes)[0] != 0;
  f.YoboriValue = "0.5";
  if (auto y = ReadBlockFileNoCase<YoboriDataBlock>(workFolder, kYoboriDataFile)) f.YoboriValue = y->YoboriFixed;
  auto c1 = ReadBlockFileNoCase<CalcConditionBlock>(workFolder, kCalcConditionFile);
  if (!c1) return kMemoNotCalculatedPrint;
  f.C1 = *c1;
  auto c2 = ReadBlockFileNoCase<CalcCondition2Block>(workFolder, kCalcCondition2File);
  if (!c2) return print ? kMemoNotCalculatedPrint : kMemoNotCalculatedWork;
  f.C2 = *c2;
  f.Bukken = ReadBlockFileNoCase<BukkenMainBlock>(workFolder, kBukkenMainFile);
  f.WallPrefixes = {};
  if (print)
    if (auto z = ReadBlockFileNoCase<ZatsuOptionBlock>(workFolder, kZatsuOptionFile))
      f.WallPrefixes = {z->WallPrefix1, z->WallPrefix2};
  return {};
}

}  // namespace vorb
