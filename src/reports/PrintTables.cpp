/*
 * Builds the create statements, field-name lists and indexes of the three print tables, and turns
 * a finished calculation run into their rows. GatherRunPrintData reads the project block for the
 * single name record. It then walks every part and floor result file for detail lines, then the
 * level-2 records for member rows. Last, it appends totals taken from RunTotals at three widths:
 * per part and floor, per part or per floor, and overall. Detail rows and member rows each number
 * their keys from 1 in the order they are appended, and FieldNamesOf relies on every create list
 * starting with the statement head and "(".
 */
#include "reports/PrintTables.h"

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/basis/RunTotals.h"
#include "common/Files.h"
#include "shell/TextUtils.h"

namespace vorb {

namespace {

// Quotes the table name as an identifier; this line and "(" are the first two entries of every
// create list, which FieldNamesOf skips by position.
std::string CreateLine(const char* table) { return std::string("CREATE TABLE \"") + table + "\""; }
// Field-number suffix for the repeated field groups; width is the padding width handed to
// ZeroPadNum: 1 for the five concrete and formwork fields, 2 for rebar, earthwork and weld groups,
// 3 for the hundred floor names.
std::string Num(int width, int n) { return ZeroPadNum(width, n); }

}  // namespace

// One line per field, each ending in a comma so the PRIMARY KEY line can close the list; the
// repeated group counts (5, 5, 20 triples, 57, 100) match the array sizes of PrintNameRow.
std::vector<std::string> NameTableLines() {
  std::vector<std::string> l{CreateLine(kPrintNameTable), "(", "ﾚｺｰﾄﾞ序数    Integer ,",
                             "単位区分      Char(1),"};
  for (int n = 1; n <= 5; ++n) l.push_back("ｺﾝｸﾘｰﾄ名称" + Num(1, n) + "    Char(6) ,");
  for (int n = 1; n <= 5; ++n) l.push_back("型枠名称" + Num(1, n) + "      Char(8) ,");
  l.push_back("建築面積      Numeric(14)    ,");
  l.push_back("延床面積      Numeric(14)    ,");
  l.push_back("施工面積      Numeric(14)    ,");
  // Each rebar kind contributes three adjacent fields, name, unit weight and loss rate, so the
  // field order interleaves them rather than grouping all names first.
  for (int n = 1; n <= 20; ++n) {
    l.push_back("鉄筋名称" + Num(2, n) + "      Char(10),");
    l.push_back("単位重量" + Num(2, n) + "      Numeric(14)    ,");
    l.push_back("ロス比率" + Num(2, n) + "      Numeric(14)    ,");
  }
  for (int n = 1; n <= 57; ++n) l.push_back("圧接名称" + Num(2, n) + "      Char(10) ,");
  // The flag fields hold one character per kind: 20 rebar digits and 57 weld digits, as Flags
  // builds them.
  l.push_back("鉄筋FLG         Char(20) ,");
  l.push_back("圧接FLG         Char(57) ,");
  for (int n = 1; n <= 100; ++n) l.push_back("階名称" + Num(3, n) + "        Char(10) ,");
  l.push_back("階数          Integer  ,");
  l.push_back("PRIMARY KEY(ﾚｺｰﾄﾞ序数)");
  l.push_back(")");
  return l;
}

// Fixed column list for the detail lines; 明細区分1 and 明細区分2 receive the line's order and line class,
// which both level-1 indexes sort on.
std::vector<std::string> Level1TableLines() {
  return {CreateLine(kPrintLevel1Table), "(", "ﾚｺｰﾄﾞ序数    Integer ,", "部材区分     Integer ,",
          "部材名称     Char(10),", "階区分       Integer ,", "階名称       Char(10),",
          "明細区分1    Integer ,", "明細区分2    Integer ,", "名称1        Char(20),",
          "名称2        Char(20),", "名称3        Char(4),", "計算式1      Char(100),",
          "計算式2      Char(30),", "結果         Char(30),", "備考         Char(30),",
          "PRIMARY KEY(ﾚｺｰﾄﾞ序数)", ")"};
}

std::vector<std::string> Level2TableLines() {
  std::vector<std::string> l{CreateLine(kPrintLevel2Table), "(",
                             "ﾚｺｰﾄﾞ序数    Integer ,", "集計ﾚﾍﾞﾙ     Integer ,",
                             "部材区分     Integer ,", "部材名称     Char(40),",
                             "階区分       Integer ,", "階名称       Char(40),",
                             "Ｎｏ         Integer ,", "名称         Char(40),",
                             "ヵ所数       Integer ,"};
  for (int n = 1; n <= 5; ++n) l.push_back("ｺﾝｸﾘｰﾄ" + Num(1, n) + "      Numeric(14)   ,");
  for (int n = 1; n <= 5; ++n) l.push_back("型枠" + Num(1, n) + "        Numeric(14)   ,");
  for (int n = 1; n <= 10; ++n) l.push_back("土工事" + Num(2, n) + "      Numeric(14)   ,");
  // Rebar quantity and its kilogram value alternate per kind (鉄筋01, 鉄筋Kg01, 鉄筋02 …), ahead of the
  // single 鉄筋Kg計 sum field.
  for (int n = 1; n <= 20; ++n) {
    l.push_back("鉄筋" + Num(2, n) + "        Numeric(14)   ,");
    l.push_back("鉄筋Kg" + Num(2, n) + "      Numeric(14)   ,");
  }
  l.push_back("鉄筋Kg計                       Numeric(14)   ,");
  for (int n = 1; n <= 57; ++n) l.push_back("圧接" + Num(2, n) + "        Numeric(14)   ,");
  l.push_back("PRIMARY KEY(ﾚｺｰﾄﾞ序数)");
  l.push_back(")");
  return l;
}

// Skips the first two entries by position, drops the key and closing lines, and keeps each field
// line up to its first space: "階数          Integer  ," gives "階数". A line with no space is kept
// whole, because find returns npos.
std::vector<std::string> FieldNamesOf(const std::vector<std::string>& createLines) {
  std::vector<std::string> names;
  for (size_t i = 2; i < createLines.size(); ++i) {
    const std::string& line = createLines[i];
    if (line.rfind("PRIMARY KEY", 0) == 0 || line == ")") continue;
    names.push_back(line.substr(0, line.find(' ')));
  }
  return names;
}

// Both indexes end with ﾚｺｰﾄﾞ序数, which is assigned in append order, so rows that tie on the other
// fields keep the order they were gathered in.
std::vector<PrintIndex> Level1Indexes() {
  return {{"Index1", "階区分;部材区分;明細区分1;明細区分2;ﾚｺｰﾄﾞ序数"},
          {"Index2", "部材区分;階区分;明細区分1;明細区分2;ﾚｺｰﾄﾞ序数"}};
}

// Index1 and Index2 order the same rows floor-first or part-first, both led by 集計ﾚﾍﾞﾙ so each
// level reads as one block; Index9 leaves out Ｎｏ and the key.
std::vector<PrintIndex> Level2Indexes() {
  return {{"Index1", "集計ﾚﾍﾞﾙ;階区分;部材区分;Ｎｏ;ﾚｺｰﾄﾞ序数"},
          {"Index2", "集計ﾚﾍﾞﾙ;部材区分;階区分;Ｎｏ;ﾚｺｰﾄﾞ序数"},
          {"Index9", "集計ﾚﾍﾞﾙ;階区分;部材区分"}};
}

// The six fixed calculation parts map to codes 1 to 6; any other value, in range or not, is
// returned unchanged.
int32_t Level1CodeOfCalcPart(int32_t calcPart) {
  switch (calcPart) {
    case kPartFooting: return 1;
    case kPartBaseColumn: return 2;
    case kPartPressureSlab: return 3;
    case kPartGirder: return 4;
    case kPartColumn: return 5;
    case kPartSlab: return 6;
    default: return calcPart;  // wall 7, stair 8, misc 9-11
  }
}

namespace {

// Blank text counts as zero instead of going to NumberOfText; every quantity and name-table number
// in this file is read through here.
double Val(const std::string& text) { return text.empty() ? 0.0 : NumberOfText(text); }

// Grid kinds 0 to 11 take the fixed names; kinds 12, 13 and 14 take misc[1], misc[2] and misc[3],
// so element 0 of misc is never read here.
std::string PartNameOfKind(int kind, const std::array<std::string, 4>& misc) {
  if (kind < 12) return kPrintPartNames[static_cast<size_t>(kind)];
  return misc[static_cast<size_t>(kind - 11)];
}

// One character per entry, '1' where the text reads as nonzero: totals "", "0" and "2.5" give
// "001".
std::string Flags(const std::string* totals, size_t n) {
  std::string f;
  for (size_t i = 0; i < n; ++i) f += Val(totals[i]) != 0 ? '1' : '0';
  return f;
}

// Fills a totals row from per-kind texts.
template <class C, class F, class E, class R, class W>
void FillTotals(PrintLevel2Row& row, const C& conc, const F& form, E earth, const R& rebar, const W& welds,
                const PrintNameRow& names) {
  // Template parameters let the same fill take a member record's arrays or the nested arrays of
  // RunTotals; earthwork comes through a callable because the run totals keep the earthwork kind
  // as the outer index.
  for (size_t n = 0; n < 5; ++n) {
    row.Conc[n] = Val(conc[n]);
    row.Form[n] = Val(form[n]);
  }
  for (size_t m = 0; m < 10; ++m) row.Earth[m] = Val(earth(m));
  for (size_t r = 0; r < 20; ++r) {
    row.Rebar[r] = Val(rebar[r]);
    // With Unit "1" the rebar figures are already kilograms and are copied; otherwise each is
    // multiplied by its unit weight, so 2.0 at 0.995 gives 1.99. RebarKgSum only adds, so a row
    // must be filled once, starting from a fresh row.
    row.RebarKg[r] = names.Unit == "1" ? row.Rebar[r] : row.Rebar[r] * names.UnitWeights[r];
    row.RebarKgSum += row.RebarKg[r];
  }
  for (size_t w = 0; w < static_cast<size_t>(kPrintWelds); ++w) row.Welds[w] = Val(welds[w]);
}

}  // namespace

PrintTableData GatherRunPrintData(const fs::path& workFolder, const RunTotals& t,
                                  const std::array<std::string, 4>& misc) {
  PrintTableData d;
  auto bukken = ReadBlockFileNoCase<BukkenMainBlock>(workFolder, kBukkenMainFile);
  // The project block is required; without it there is no name record, so gathering stops with a
  // message for the user.
  if (!bukken) throw PrintTableError("「" + std::string(kBukkenMainFile) + "」がありません。");
  const BukkenMainBlock& b = *bukken;
  PrintNameRow& n = d.Name;
  d.HasName = true;
  // Unit is normalised to "1" or "0" so FillTotals can compare against one exact value.
  n.Unit = b.KgOutput == "1" ? "1" : "0";
  for (size_t i = 0; i < 5; ++i) {
    n.ConcNames[i] = b.ConcNames[i];
    n.FormNames[i] = b.FormNames[i];
  }
  for (size_t i = 0; i < 3; ++i) n.Areas[i] = Val(b.Areas[i]);
  for (size_t r = 0; r < 20; ++r) {
    n.RebarNames[r] = b.RebarNames[r];
    n.UnitWeights[r] = Val(b.UnitWeights[r]);
    n.LossRates[r] = Val(b.LossRates[r]);
  }
  for (size_t w = 0; w < static_cast<size_t>(kPrintWelds); ++w) n.WeldNames[w] = b.GasLabels[w];
  n.RebarFlags = Flags(t.TotalRebar.data(), 20);
  n.WeldFlags = Flags(t.TotalWelds.data(), kPrintWelds);
  // Clamped to 0-100 so floor loops stay inside FloorNames and the 101-wide used table; a count of
  // 0 leaves no detail or member rows and only the grand total.
  n.FloorCount = std::clamp<int32_t>(b.FloorCount, 0, 100);
  for (size_t f = 0; f < 100; ++f) n.FloorNames[f] = b.FloorNames[f];
  // Floor numbers are 1-based: floor 1 reads FloorNames[0].
  auto floorName = [&](int32_t f) { return n.FloorNames[static_cast<size_t>(f - 1)]; };

  // Detail lines, part by part and floor by floor.
  int32_t key = 0;
  for (int32_t part = 1; part <= kPartCount; ++part) {
    const int32_t code = Level1CodeOfCalcPart(part);
    for (int32_t f = 1; f <= n.FloorCount; ++f) {
      auto lines = ReadResultList<Level1Line>(workFolder, ResultFileName(Level1Prefix(part), f));
      int32_t order = 0;
      for (const Level1Line& l : lines) {
        // order counts every line read, skipped ones included, so 明細区分1 keeps each line's position
        // in its file, possibly with gaps; Key counts only kept rows, across all parts and floors.
        ++order;
        // Headings are always kept; other lines are dropped when their quantity is empty or
        // exactly the text "0.00".
        if (l.LineClass != kLineHeader && (l.Quantity.empty() || l.Quantity == "0.00")) continue;
        PrintLevel1Row row;
        row.Key = ++key;
        row.Part = code;
        // Misc parts take the user's name, the first misc part reading misc[1]; other parts use
        // the line's own name, or FixedPartName when that is blank.
        row.PartName = part >= kPartMisc1 ? misc[static_cast<size_t>(part - kPartMisc1 + 1)]
                                          : (l.PartName.empty() ? FixedPartName(part) : l.PartName);
        row.Floor = f;
        row.FloorName = floorName(f);
        row.Order = order;
        row.LineClass = l.LineClass;
        row.Name1 = l.ItemName;
        row.Name2 = l.KindText;
        row.Name3 = l.BarKind;
        row.Formula = l.Formula;
        row.FormulaValue = l.ProductText;
        row.Result = l.Quantity;
        row.Remark = l.WeldCount;
        d.Level1.push_back(std::move(row));
      }
    }
  }

  // Member lines, then the totals of every part and floor that has any.
  key = 0;
  // Level-2 keys restart at 1. used[kind][floor] records which part and floor produced member
  // lines, and it alone decides which level-3 and level-4 rows are written; floor index 0 stays
  // unused.
  std::array<std::array<bool, 101>, kPrintParts> used{};
  // A new row, numbered in order, with its level, part and floor.
  auto heading = [&](int32_t level, int32_t part, int32_t floor, const std::string& partName,
                     const std::string& floorText) {
    PrintLevel2Row row;
    // Keys follow creation order: member rows first, then level-3 rows, then level-4 rows by part,
    // by floor, and the grand total.
    row.Key = ++key;
    row.Level = level;
    row.Part = part;
    row.PartName = partName;
    row.Floor = floor;
    row.FloorName = floorText;
    return row;
  };
  for (int kind = 0; kind < kResultKinds; ++kind) {
    for (int32_t f = 1; f <= n.FloorCount; ++f) {
      auto recs = ReadResultList<Level2Rec>(workFolder, ResultFileName(Level2PrefixOfKind(kind), f));
      int32_t no = 0;
      for (const Level2Rec& r : recs) {
        // The part code is the grid kind plus one, giving 1 to 15; Ｎｏ restarts at 1 for each
        // part-and-floor file.
        PrintLevel2Row row = heading(2, kind + 1, f, PartNameOfKind(kind, misc), floorName(f));
        row.No = ++no;
        row.Name = r.MemberName;
        row.Places = r.MemberCount;
        FillTotals(row, r.Concrete, r.Formwork, [&](size_t m) { return r.Earthwork[m]; }, r.Rebar, r.Welds, n);
        d.Level2.push_back(std::move(row));
        used[static_cast<size_t>(kind)][static_cast<size_t>(f)] = true;
      }
    }
  }
  for (int kind = 0; kind < kResultKinds; ++kind) {
    const auto K = static_cast<size_t>(kind);
    for (int32_t f = 1; f <= n.FloorCount; ++f) {
      const auto F = static_cast<size_t>(f);
      if (!used[K][F]) continue;
      PrintLevel2Row row = heading(3, kind + 1, f, PartNameOfKind(kind, misc), floorName(f));
      for (const PrintLevel2Row& m : d.Level2)
        if (m.Level == 2 && m.Part == row.Part && m.Floor == f && m.Places < 90000) row.Places += m.Places;
      // Quantities come from the run's part-and-floor totals, not from adding up the member rows
      // just written.
      FillTotals(row, t.PartFloorConc[K][F], t.PartFloorForm[K][F], [&](size_t m) { return t.PartFloorEarth[m][K][F]; },
                 t.PartFloorRebar[K][F], t.PartFloorWelds[K][F], n);
      d.Level2.push_back(std::move(row));
    }
  }
  for (int kind = 0; kind < kResultKinds; ++kind) {
    const auto K = static_cast<size_t>(kind);
    bool any = false;
    for (int32_t f = 1; f <= n.FloorCount; ++f) any = any || used[K][static_cast<size_t>(f)];
    if (!any) continue;
    // Part total over all floors: floor code kAllCode and a blank floor name; Places stays 0.
    PrintLevel2Row row = heading(4, kind + 1, kAllCode, PartNameOfKind(kind, misc), "");
    FillTotals(row, t.PartConc[K], t.PartForm[K], [&](size_t m) { return t.PartEarth[m][K]; }, t.PartRebar[K],
               t.PartWelds[K], n);
    d.Level2.push_back(std::move(row));
  }
  for (int32_t f = 1; f <= n.FloorCount; ++f) {
    const auto F = static_cast<size_t>(f);
    bool any = false;
    for (int kind = 0; kind < kResultKinds; ++kind) any = any || used[static_cast<size_t>(kind)][F];
    if (!any) continue;
    // Floor total over all parts, written for each floor where any part had member lines.
    PrintLevel2Row row = heading(4, kAllCode, f, "", floorName(f));
    FillTotals(row, t.FloorConc[F], t.FloorForm[F], [&](size_t m) { return t.FloorEarth[m][F]; }, t.FloorRebar[F],
               t.FloorWeldsT[F], n);
    d.Level2.push_back(std::move(row));
  }
  // The grand total is appended even when no member line exists, so Level2 always ends with this
  // row.
  PrintLevel2Row grand = heading(4, kAllCode, kAllCode, "", "");
  FillTotals(grand, t.TotalConc, t.TotalForm, [&](size_t m) { return t.TotalEarth[m]; }, t.TotalRebar, t.TotalWelds, n);
  d.Level2.push_back(std::move(grand));
  return d;
}

}  // namespace vorb
