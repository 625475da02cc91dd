// 積算基準印刷メニュー, level 1 (計算式詳細) of a generated project — 30
// (and 3) storeys and the foundation, girders, columns, slabs and walls on every
// floor with their concrete, formwork and rebar lines — printed from the
// menu, shown with every cell marked, to a PDF file. Reports the pages
// per second of the whole run: the page builders marking the grid, the
// sheets and the PDF.
//
//   ./build-tests/vorb_bench --benchmark_filter=PrintMenu
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <filesystem>
#include <string>

#include "BenchApp.h"
#include "common/forms/PrintPreview.h"
#include "reports/forms/PrintMenu.h"
#include "reports/forms/PrintMenuTables.h"

namespace {

namespace fs = std::filesystem;
using namespace vorb;

constexpr int32_t kMembers = 12;  // of each part on each floor

using bench::App;

// The detail lines of one member: a heading, its concrete and formwork
// and two rebar lines with a third name.
void MemberLines(PrintTableData& d, int32_t& key, int32_t part, const char* partName, int32_t floor, int32_t member) {
  const std::string name = std::string(partName == std::string("梁") ? "G" : partName == std::string("柱") ? "C"
                                       : partName == std::string("床") ? "S" : "W") + std::to_string(member);
  int32_t order = 0;
  auto line = [&](int32_t cls, std::string n1, std::string n2, std::string n3, std::string formula,
                  std::string value, std::string result, std::string remark) {
    PrintLevel1Row r;
    r.Key = ++key;
    r.Part = part;
    r.PartName = partName;
    r.Floor = floor;
    r.FloorName = d.Name.FloorNames[static_cast<size_t>(floor - 1)];
    r.Order = ++order;
    r.LineClass = cls;
    r.Name1 = std::move(n1);
    r.Name2 = std::move(n2);
    r.Name3 = std::move(n3);
    r.Formula = std::move(formula);
    r.FormulaValue = std::move(value);
    r.Result = std::move(result);
    r.Remark = std::move(remark);
    d.Level1.push_back(std::move(r));
  };
  line(0, name + "  X1-X2 / Y" + std::to_string(member), "", "", "(0.600 x 0.800) L=7.200 ヵ所数 1", "", "", "");
  line(101, "コンクリート", "Fc24", "", "0.600 x 0.800 x (7.200 - 0.600)", "3.168", "3.17", "");
  line(201, "型枠", "普通", "", "(0.600 + 0.800 x 2) x (7.200 - 0.600) - 0.150 x 6.600", "13.530", "13.53", "");
  line(2101, "主筋", "D25", "上", "(7.200 + 35d x 2) x 4 本", "35.800", "35.80", "圧接 8");
  line(2101, "主筋", "D25", "下", "(7.200 + 35d x 2) x 4 本", "35.800", "35.80", "圧接 8");
  line(2102, "ｽﾀｰﾗｯﾌﾟ", "D10", "", "(0.600 + 0.800) x 2 x (6.600 / 0.200 + 1)", "95.200", "95.20", "");
}

PrintTableData Project(int32_t storeys) {
  const int32_t floors = storeys + 1;
  PrintTableData d;
  d.HasName = true;
  d.Name.Unit = "0";
  d.Name.ConcNames[0] = "Fc24";
  d.Name.RebarFlags = std::string(20, '0');
  d.Name.WeldFlags = std::string(kPrintWelds, '0');
  d.Name.FloorNames[0] = "基礎";
  for (int32_t f = 2; f <= floors; ++f) d.Name.FloorNames[static_cast<size_t>(f - 1)] = std::to_string(f - 1) + "F";
  d.Name.FloorCount = floors;
  int32_t key = 0;
  const std::array<std::pair<int32_t, const char*>, 4> parts = {{{4, "梁"}, {5, "柱"}, {6, "床"}, {7, "壁"}}};
  for (const auto& [part, name] : parts)
    for (int32_t f = 1; f <= floors; ++f)
      for (int32_t m = 1; m <= kMembers; ++m) MemberLines(d, key, part, name, f, m);
  return d;
}

class BenchTables {
 public:
  explicit BenchTables(int32_t storeys) {
    root_ = fs::temp_directory_path() /
            ("vorb-print-bench-" + std::to_string(::getpid()) + "-" + std::to_string(storeys));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Tmp");
    WritePrintTables(root_ / "Tmp", Project(storeys));
  }
  ~BenchTables() { fs::remove_all(root_); }
  fs::path Work() const { return root_ / "Tmp"; }
  fs::path Pdf() const { return root_ / "level1.pdf"; }

 private:
  fs::path root_;
};

void BM_PrintMenuLevel1Pdf(benchmark::State& state) {
  App();
  const BenchTables tables(static_cast<int32_t>(state.range(0)));
  int pages = 0;
  const PrintRunner previous = SetPrintRunner([&](const PrintJob& job, QWidget*) {
    state.PauseTiming();
    pages += static_cast<int>(JobPageOrientations(job).size());
    state.ResumeTiming();
    WritePdf(QString::fromStdString(tables.Pdf().string()), job);
  });
  int64_t total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PrintMenuData data;
    data.WorkFolder = tables.Work();
    data.ProjectName = "ベンチ";
    data.MiscNames = {"", "雑1", "雑2", "雑3"};
    PrintMenu menu(std::move(data));
    menu.show();
    QApplication::processEvents();
    menu.Grid()->SelectData(1, 1, menu.Grid()->rowCount() - 1, 15);
    menu.MarkSelected();
    menu.findChild<QCheckBox*>(QStringLiteral("chb_Prt_11"))->setChecked(true);
    pages = 0;
    state.ResumeTiming();
    menu.RunOrStop();
    total += pages;
  }
  SetPrintRunner(previous);
  state.counters["pages"] = benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
// The argument is the number of storeys above the foundation.
BENCHMARK(BM_PrintMenuLevel1Pdf)->Arg(3)->Arg(30)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
