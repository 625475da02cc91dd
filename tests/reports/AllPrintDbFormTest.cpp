// The merged print form's route over the print tables, driven through its
// operations on two projects' table files: the merged tables of the
// program folder receive the names and the level-4 totals of both, a
// second merge starts again from empty tables, the print run prints the
// project list and the merged sheets as one document, and two calculated
// projects give the same totals by both routes of the form.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "calc/basis/CalcFiles.h"
#include "calc/CalcRunDriver.h"
#include "calc/basis/LossRates.h"
#include "calc/OptionItem.h"
#include "calc/SmallRun.h"
#include "common/Cp932.h"
#include "common/Record.h"
#include "specs/OptCalData.h"
#include "specs/ShiyoData.h"
#include "common/Files.h"
#include "common/forms/PrintPreview.h"
#include "reports/forms/AllPrintForm.h"
#include "reports/forms/PrintMenuTables.h"
#include "support/PdfText.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;
using test::Option;

PrintTableData ProjectTables(const char* conc, double volume) {
  PrintTableData d;
  d.HasName = true;
  d.Name.Unit = "1";
  d.Name.ConcNames[0] = conc;
  d.Name.Areas = {100, 0, 0};
  PrintLevel2Row row;
  row.Key = 1;
  row.Level = 4;
  row.Floor = kAllCode;
  row.Part = 6;
  row.Conc[0] = volume;
  d.Level2.push_back(row);
  row.Key = 2;
  row.Part = kAllCode;
  d.Level2.push_back(row);
  return d;
}

// The merge in its order: every project's names, the sort, then every
// project's level-4 totals.
void Merge(Tfm_All_Print_Form& form, const std::vector<fs::path>& projects) {
  form.CheckTables(ProgramFolderPath());
  ASSERT_TRUE(form.TmpOpenTables());
  for (int pass = 0; pass < 2; ++pass) {
    for (const fs::path& p : projects) {
      ASSERT_TRUE(form.PrtData_TmpCopy(p));
      ASSERT_TRUE(form.DataOpenTables(p));
      if (pass == 0)
        form.Name_DataSyukei();
      else
        form.Lvl2_DataSyukei();
      form.DataCloseTables();
      form.PrtData_TmpDelete(p);
      EXPECT_FALSE(fs::exists(p / "PrnTmp"));
    }
    if (pass == 0) form.Name_Data_Sort();
  }
  form.TmpCloseTables();
}

TEST(AllPrintDbForm, TwoProjectsMergedIntoTheProgramFoldersTables) {
  test::TempHome home;
  test::ScriptedUserIO io;
  const fs::path a = home.Sub("a"), b = home.Sub("b");
  WritePrintTables(a, ProjectTables("Fc2", 1.5));
  WritePrintTables(b, ProjectTables("Ｆｃ２", 2.25));
  Tfm_All_Print_Form form(a);
  // Merging again gives the same sums: the second merge starts from empty
  // merged tables, not from what the first one left.
  for (int run = 0; run < 2; ++run) {
    Merge(form, {a, b});
    PrintTableData merged = LoadPrintTables(ProgramFolderPath());
    EXPECT_EQ(merged.Name.ConcNames[0], "Fc2") << run;
    EXPECT_EQ(merged.Name.ConcNames[1], "") << run;
    EXPECT_EQ(merged.Name.Areas[0], 200) << run;
    ASSERT_EQ(merged.Level2.size(), 2u) << run;
    for (const auto& r : merged.Level2) EXPECT_EQ(r.Conc[0], 3.75) << run << " part " << r.Part;
  }
  EXPECT_TRUE(io.Texts().empty());

  // A project whose copies cannot be opened: the message, and nothing merged.
  EXPECT_FALSE(form.DataOpenTables(home.Sub("none")));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"ﾃｰﾌﾞﾙを開けません"});
}

TEST(AllPrintDbForm, PrintRunPrintsTheListAndTheMergedSheetsAsOneDocument) {
  test::TempHome home;
  test::ScriptedUserIO io;
  std::vector<PrintJob> jobs;
  const PrintRunner previous = SetPrintRunner([&](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  const fs::path a = home.Sub("a"), b = home.Sub("b");
  WritePrintTables(a, ProjectTables("Fc21", 1.5));
  WritePrintTables(b, ProjectTables("Fc21", 2.25));
  test::WriteBytes(a / "物件名.Txt", ToCp932("第一物件") + "\r\n");
  test::WriteBytes(b / "物件名.Txt", ToCp932("第二物件") + "\r\n");
  Tfm_All_Print_Form form(a);
  form.bt_File31Click();
  form.ftvp_file11Click(b);
  form.bt_File31Click();
  Merge(form, {a, b});
  form.Lvl_All_Print();
  SetPrintRunner(previous);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Vorb 総集計表");
  EXPECT_TRUE(jobs[0].landscape);

  // The list, the grand total and the concrete sheet; no rebar kind is on.
  RecordingCanvas canvas(18810, 13810, 600);
  jobs[0].draw(canvas);
  EXPECT_EQ(canvas.Pages(), 3);
  const QTemporaryDir dir;
  const QString pdf = dir.filePath("db.pdf");
  ASSERT_TRUE(WritePdf(pdf, jobs[0]));
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const QString text = test::PdfText(pdf);
  for (const char* t : {"選択物件一覧表", "第一物件", "第二物件", "総集計表（Ｋｇ計）", "Fc21", "3.75"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
  EXPECT_TRUE(io.Texts().empty());
}

// --- both routes over two calculated projects ---------------------------------

struct ProjectCase {
  std::string name;
  int32_t count = 1;  // every option item is counted this many times
  uint8_t kg = 0;     // rebar output in kilograms
  bool stair = true;
  // The project's own specification, with the concrete names in the
  // other order; otherwise the shared one of the program folder.
  bool ownSpec = false;
  size_t rebarKinds = 20;  // named rebar kinds; the others have no name
};

// Calculates a small project in folder with option items, count times
// each: columns on 1F and 2F (concrete, two formwork kinds, rebar with
// welds, earthwork), a stair on 1F when asked and a first misc part on the
// foundation. The completed run writes its result files and its print
// tables, as the calculation menu does.
void CalculateProject(const fs::path& folder, const ProjectCase& c) {
  test::WriteBytes(folder / "物件名.Txt", ToCp932(c.name) + "\r\n");
  ShiyoTypeBlockRec spec;
  spec.ConName[0] = "Fc21";
  spec.ConName[1] = "Fc24";
  auto specBytes = EncodeRecord(spec);
  CalcRun run;
  test::PrepareSmallRun(run, folder, ProgramFolderPath(), std::string(specBytes.begin(), specBytes.end()));
  RunSettings settings;
  if (c.ownSpec) {
    std::swap(spec.ConName[0], spec.ConName[1]);
    specBytes = EncodeRecord(spec);
    test::WriteBytes(folder / "ShiyoTypeNew.vrb", std::string(specBytes.begin(), specBytes.end()));
    test::WriteBytes(folder / "Shiyo.vrb", std::string(600, '\0'));
    settings.Cond.ShiyoDrive = 2;
  }
  for (size_t k = c.rebarKinds + 1; k <= 20; ++k) run.RangeData.RebarName[k].clear();
  run.Header.ProjectName = c.name;
  run.Header.BuildingArea = 120.5f * static_cast<float>(c.count);
  run.Header.TotalFloorArea = 240.25f * static_cast<float>(c.count);
  run.Header.WorkArea = 150;
  run.RangeData.FormworkName[0] = "普通型枠";
  run.RangeData.FormworkName[1] = "打放し";
  run.RangeData.RebarWeight[1] = 0.56f;
  run.RangeData.RebarWeight[2] = 0.995f;
  run.RangeData.RebarWeight[5] = 3.04f;

  OptionRec column = Option("C1", c.count, 2, 3);
  column.NumeralA = 0.6f;
  column.Gas = 5;  // welds from D22 up
  column.ConRows[0] = {1, "A*A*3.2", "1", ""};
  column.KataRows[0] = {1, "A*4*3.2", "1", ""};
  column.KataRows[1] = {2, "1.35", "1", ""};
  column.IronRows[0] = {5, "3.55", 0, 1, 0, "8", ""};
  column.IronRows[1] = {1, "2.17", 0, 0, 0, "13", ""};
  EarthRowsOf(column, kGrpNegiri)[0] = {"2.1*2.1*1.35", "1"};
  EarthRowsOf(column, kGrpZando)[0] = {"0.6*0.6*1.35", "1"};
  OptionRec stair = Option("ST1", c.count, 2, 2);
  stair.ConRows[0] = {2, "1.37", "2", ""};
  stair.KataRows[0] = {1, "6.55", "1", ""};
  stair.IronRows[0] = {2, "1.83", 0, 0, 0, "31", ""};
  OptionRec misc = Option("Z1", c.count, 1, 1);
  misc.ConRows[0] = {1, "0.83", "1", ""};
  EarthRowsOf(misc, kGrpSute)[0] = {"3.37", "1"};
  OptCountBlock counts;
  for (auto [part, o] : {std::pair{kPartColumn, &column}, std::pair{kPartStair, &stair}, std::pair{kPartMisc1, &misc}}) {
    if (part == kPartStair && !c.stair) continue;
    counts.Count[static_cast<size_t>(part)] = 1;
    WriteBlockFile(folder / OptFileName(part), *o);
  }
  WriteBlockFile(folder / kOptCountFile, counts);

  settings.Cond.KgOutput = c.kg;
  settings.Cond.LossRateOn = 1;
  settings.Cond.LossRates[2] = 3;
  settings.Cond.LossRates[5] = 4.5f;
  LossRateArray rates{};
  for (size_t k = 0; k < rates.size(); ++k) rates[k] = settings.Cond.LossRates[k];
  WriteLossRateFile(folder, rates);
  RunObserver observer;
  observer.TotalsReady = [&](const RunTotals& totals) {
    WritePrintTables(run.Work, totals, {"", "雑1", "雑2", "雑3"});
  };
  ASSERT_EQ(RunCalculation(run, {kRangeAll, 0, 1}, settings, BuiltPartCalculators(), observer),
            RunOutcome::Completed)
      << c.name;
}

double Val(Fix f) { return static_cast<double>(f) / 10000; }

// Slot of the named kind among the table route's kinds, -1 when missing.
template <size_t N>
int SlotOf(const std::array<std::string, N>& names, const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

TEST(AllPrintDbForm, BothRoutesGiveTheSameLevel4TotalsKindByKind) {
  struct Case {
    const char* what;
    ProjectCase first, second;
  } cases[] = {
      {"rebar in m, a stair in the first project only", {"第一物件", 2, 0, true}, {"第二物件", 3, 0, false}},
      {"rebar in kg", {"第一物件", 2, 1, true}, {"第二物件", 3, 1, true}},
      // The file route adds the concrete of both projects kind by kind
      // under the first project's names, the table route by name.
      {"concrete names in another order", {"第一物件", 2, 0, true}, {"第二物件", 3, 0, true, true}},
      // Unnamed rebar kinds give empty and "/" weld labels.
      {"six rebar kinds", {"第一物件", 2, 0, true, false, 6}, {"第二物件", 3, 0, true, false, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool sameNames = !c.second.ownSpec;
    test::TempHome home;
    test::ScriptedUserIO io;
    const fs::path a = home.Sub("a"), b = home.Sub("b");
    CalculateProject(a, c.first);
    CalculateProject(b, c.second);
    if (::testing::Test::HasFatalFailure()) return;

    // The file route: the sums of both projects' result files.
    AllPrintList list;
    ASSERT_TRUE(list.Add(a, io));
    ASSERT_TRUE(list.Add(b, io));
    const std::optional<AllPrintTotals> file = MergeProjects(list, io);
    ASSERT_TRUE(file.has_value()) << io.LastText();
    const AllPrintTotals& t = *file;

    // The table route: the merged print tables as their print run reads them.
    Tfm_All_Print_Form form(a);
    Merge(form, {a, b});
    ASSERT_TRUE(form.TmpOpenTables());
    const AllPrintDataPage page = form.Print_DataMove();
    form.TmpCloseTables();
    ASSERT_FALSE(page.Empty);
    EXPECT_EQ(page.Unit, c.first.kg ? "1" : "0");
    EXPECT_EQ(t.KgOutput, c.first.kg == 1);

    // Quantities are added as the two-decimal texts the run wrote, in both
    // routes: they agree exactly.
    constexpr double kExact = 1e-6;
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(std::stod(t.Areas[i]), Val(page.Areas[i]), kExact) << "area " << i;
    double conc = 0, formwork = 0, welds = 0, rebarKg = 0;
    int concNamesDiffer = 0;
    for (size_t p = 0; p < kMergedParts; ++p) {
      double fileConc = 0, dbConc = 0;
      for (size_t k = 0; k < 5; ++k) {
        const double fc = t.Value(out4::kConcByPartKind, p * kKinds + k);
        const double ff = t.Value(out4::kFormByPartKind, p * kKinds + k);
        const int cs = SlotOf(page.ConcNames, t.First.ConcNames[k]);
        const int fs = SlotOf(page.FormNames, t.First.FormNames[k]);
        if (t.First.ConcNames[k].empty()) {
          EXPECT_EQ(fc, 0) << "an unnamed concrete kind " << k;
        } else {
          ASSERT_GE(cs, 0) << t.First.ConcNames[k];
          const double dc = Val(page.Conc[static_cast<size_t>(cs)][p]);
          if (sameNames)
            EXPECT_NEAR(fc, dc, kExact) << "concrete " << t.First.ConcNames[k] << " part " << p + 1;
          else if (std::abs(fc - dc) > kExact)
            ++concNamesDiffer;
        }
        if (t.First.FormNames[k].empty()) {
          EXPECT_EQ(ff, 0) << "an unnamed formwork kind " << k;
        } else {
          ASSERT_GE(fs, 0) << t.First.FormNames[k];
          EXPECT_NEAR(ff, Val(page.Form[static_cast<size_t>(fs)][p]), kExact)
              << "formwork " << t.First.FormNames[k] << " part " << p + 1;
        }
        fileConc += fc;
        dbConc += Val(page.Conc[k][p]);
        conc += Val(page.Conc[k][p]);
        formwork += Val(page.Form[k][p]);
      }
      EXPECT_NEAR(fileConc, dbConc, kExact) << "concrete of part " << p + 1;
      for (size_t m = 0; m < 10; ++m)
        EXPECT_NEAR(t.Value(out4::kEarthByKindPart, m * kMergedParts + p), Val(page.Earth[m][p]), kExact)
            << "earthwork " << m << " part " << p + 1;
      double partKg = 0;
      for (size_t k = 0; k < 20; ++k) {
        const double fr = t.Value(out4::kRebarByPartKind, p * kKinds + k);
        partKg += fr * (t.KgOutput ? 1.0 : static_cast<double>(t.UnitWeights[k]));
        const int s = SlotOf(page.RebarNames, t.First.RebarNames[k]);
        ASSERT_GE(s, 0) << t.First.RebarNames[k];
        EXPECT_NEAR(fr, Val(page.Rebar[static_cast<size_t>(s)][p]), kExact)
            << "rebar " << t.First.RebarNames[k] << " part " << p + 1;
      }
      EXPECT_NEAR(partKg, Val(page.RebarKg[p]), 1e-4) << "rebar weight of part " << p + 1;
      rebarKg += Val(page.RebarKg[p]);
      // Weld kinds by name; two labels cut to the same text are one kind.
      std::map<std::string, double> byName;
      for (size_t g = 0; g < kPrintWelds; ++g)
        byName[t.First.GasLabels[g]] += t.Value(out4::kWeldsByPartKind, p * kPrintWelds + g);
      for (const auto& [name, v] : byName) {
        const int s = SlotOf(page.WeldNames, name);
        ASSERT_GE(s, 0) << name;
        EXPECT_NEAR(v, Val(page.Welds[static_cast<size_t>(s)][p]), kExact) << "welds " << name << " part " << p + 1;
      }
      for (size_t g = 0; g < kPrintWelds; ++g) welds += Val(page.Welds[g][p]);
    }
    EXPECT_EQ(concNamesDiffer > 0, !sameNames);
    std::map<std::string, double> weldKinds;
    for (size_t g = 0; g < kPrintWelds; ++g) weldKinds[t.First.GasLabels[g]] += t.Value(out4::kWeldsByKind, g);
    for (const auto& [name, v] : weldKinds)
      EXPECT_EQ(page.WeldFlags[static_cast<size_t>(SlotOf(page.WeldNames, name))] != 0, v != 0) << "weld " << name;
    for (size_t m = 0; m < 10; ++m) {
      double sum = 0;
      for (size_t p = 0; p < kMergedParts; ++p) sum += Val(page.Earth[m][p]);
      EXPECT_NEAR(t.Value(out4::kEarthTotals, m), sum, kExact) << "earthwork total " << m;
    }
    EXPECT_NEAR(t.Value(out4::kGrandTotals, static_cast<size_t>(Grand::Conc)), conc, kExact);
    EXPECT_NEAR(t.Value(out4::kGrandTotals, static_cast<size_t>(Grand::Form)), formwork, kExact);
    EXPECT_NEAR(t.Value(out4::kGrandTotals, static_cast<size_t>(Grand::Welds)), welds, kExact);
    EXPECT_NEAR(t.Value(out4::kGrandTotals, static_cast<size_t>(Grand::RebarKg)), rebarKg, 0.01);
    EXPECT_GT(welds, 0);

    // The weights by rebar kind: the run writes each project's weight
    // rounded to two decimals, the table route multiplies the merged
    // lengths unrounded; they agree to within that rounding.
    double net = 0, loss = 0;
    for (size_t k = 0; k < 20; ++k) {
      const int s = SlotOf(page.RebarNames, t.First.RebarNames[k]);
      ASSERT_GE(s, 0);
      const auto S = static_cast<size_t>(s);
      double length = 0;
      for (size_t p = 0; p < kMergedParts; ++p) length += Val(page.Rebar[S][p]);
      EXPECT_NEAR(t.Value(out4::kRebarByKind, k), length, kExact) << t.First.RebarNames[k];
      // The rebar sheets show the same kinds: those with a total.
      EXPECT_EQ(page.RebarFlags[S] != 0, length != 0) << t.First.RebarNames[k];
      EXPECT_NEAR(t.Value(out4::kNetKgByKind, k), Val(page.NetKg[S]), 0.01) << t.First.RebarNames[k];
      EXPECT_NEAR(t.Value(out4::kLossKgByKind, k), Val(page.LossKg[S]), 0.01) << t.First.RebarNames[k];
      net += Val(page.NetKg[S]);
      loss += Val(page.LossKg[S]);
    }
    EXPECT_NEAR(t.Value(out4::kGrandTotals, static_cast<size_t>(Grand::NetKg)), net, 0.01);
    EXPECT_NEAR(t.Value(out4::kGrandTotals, static_cast<size_t>(Grand::LossKg)), loss, 0.01);
    EXPECT_GT(loss, net);
    // Tons: the file route adds each project's tons as a two-decimal text.
    EXPECT_NEAR(t.Value(out4::kGrandTotals, static_cast<size_t>(Grand::NetTon)), net / 1000, 0.01 * 2);
    EXPECT_NEAR(t.Value(out4::kGrandTotals, static_cast<size_t>(Grand::CountedTon)), loss / 1000, 0.01 * 2);
  }
}

}  // namespace
}  // namespace vorb
