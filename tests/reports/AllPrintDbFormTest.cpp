// The merged print form's route over the print tables, driven through its
// operations on two projects' table files: the merged tables of the
// program folder receive the names and the level-4 totals of both, a
// second merge starts again from empty tables, and the print run prints
// the project list and the merged sheets as one document.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/forms/PrintPreview.h"
#include "reports/forms/AllPrintForm.h"
#include "reports/forms/PrintMenuTables.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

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
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  QProcess p;
  p.start(pdftotext, {pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  for (const char* t : {"選択物件一覧表", "第一物件", "第二物件", "総集計表（Ｋｇ計）", "Fc21", "3.75"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
  EXPECT_TRUE(io.Texts().empty());
}

}  // namespace
}  // namespace vorb
