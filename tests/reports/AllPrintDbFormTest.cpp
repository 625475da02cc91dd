// The merged print form's route over the print tables, driven through its
// operations on two projects' table files: the merged tables of the
// program folder receive the names and the level-4 totals of both, and a
// second merge starts again from empty tables.
#include <gtest/gtest.h>

#include "common/Files.h"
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

}  // namespace
}  // namespace vorb
