// The print tables on disk: their fields and indexes as created, the
// re-creation of one missing table, a file of another format, and the
// tables a calculated two-floor project leaves.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <set>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/RunTotals.h"
#include "reports/forms/PrintMenuTables.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Runs one query on a table file and returns its first column.
QStringList Column(const fs::path& file, const QString& sql, int col = 1) {
  QStringList out;
  {
    // The database and query live in a block so that they are destroyed before removeDatabase
    // runs; Qt expects no open handles on a connection it removes.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe");
    db.setDatabaseName(QString::fromStdString(file.string()));
    EXPECT_TRUE(db.open());
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql));
    while (q.next()) out << q.value(col).toString();
  }
  QSqlDatabase::removeDatabase("probe");
  return out;
}

TEST(PrintTables, CreatedWithNumberedFieldsAndIndexes) {
  test::TempHome home;
  const fs::path work = home.Path() / "Tmp";  // created on demand
  // Creates the folder if needed, along with every table and its indexes.
  EnsurePrintTables(work);
  const QStringList nameFields = Column(work / "Name.DB", "PRAGMA table_info(\"Name.DB\")");
  const QStringList l2Fields = Column(work / "ﾚﾍﾞﾙ2.DB", "PRAGMA table_info(\"ﾚﾍﾞﾙ2.DB\")");
  for (const char* f : {"ｺﾝｸﾘｰﾄ名称1", "鉄筋名称01", "単位重量20", "圧接名称57", "階名称001", "階名称100", "階数"})
    EXPECT_TRUE(nameFields.contains(QString::fromUtf8(f))) << f;
  for (const char* f : {"圧接57", "土工事10", "鉄筋Kg20", "鉄筋Kg計", "Ｎｏ", "ヵ所数"})
    EXPECT_TRUE(l2Fields.contains(QString::fromUtf8(f))) << f;
  // The Name table has 235 fields, counted group by group.
  EXPECT_EQ(nameFields.size(), 1 + 1 + 5 + 5 + 3 + 60 + 57 + 2 + 100 + 1);
  EXPECT_EQ(Column(work / "ﾚﾍﾞﾙ1.DB", "PRAGMA index_list(\"ﾚﾍﾞﾙ1.DB\")").filter("Index").size(), 2);
  QStringList l2Indexes = Column(work / "ﾚﾍﾞﾙ2.DB", "PRAGMA index_list(\"ﾚﾍﾞﾙ2.DB\")").filter("Index");
  l2Indexes.sort();
  EXPECT_EQ(l2Indexes, QStringList({"Index1", "Index2", "Index9"}));
  EXPECT_EQ(Column(work / "ﾚﾍﾞﾙ2.DB", "PRAGMA index_info(\"Index9\")", 2),
            QStringList({"集計ﾚﾍﾞﾙ", "階区分", "部材区分"}));
}

TEST(PrintTables, OnlyTheMissingTableIsCreatedAgain) {
  test::TempHome home;
  const fs::path work = home.Sub("Tmp");
  PrintTableData d;
  d.HasName = true;
  d.Name.FloorCount = 3;
  PrintLevel1Row line;
  line.Key = 1;
  line.Part = 4;
  line.Floor = 2;
  line.Result = "1.00";
  d.Level1.push_back(line);
  PrintLevel2Row member;
  member.Key = 1;
  member.Level = 2;
  member.Part = 7;
  member.Floor = 2;
  d.Level2.push_back(member);
  WritePrintTables(work, d);
  // Only the level-2 table is deleted. The Name and level-1 tables keep their data when
  // EnsurePrintTables runs.
  fs::remove(work / "ﾚﾍﾞﾙ2.DB");
  EnsurePrintTables(work);
  const PrintTableData back = LoadPrintTables(work);
  EXPECT_TRUE(back.HasName);
  EXPECT_EQ(back.Name.FloorCount, 3);
  EXPECT_EQ(back.Level1.size(), 1u);
  // The recreated level-2 table is empty but gets all three indexes back.
  EXPECT_TRUE(back.Level2.empty());
  EXPECT_EQ(Column(work / "ﾚﾍﾞﾙ2.DB", "PRAGMA index_list(\"ﾚﾍﾞﾙ2.DB\")").filter("Index").size(), 3);
}

TEST(PrintTables, AFileOfAnotherFormatIsNamed) {
  test::TempHome home;
  const fs::path work = home.Sub("Tmp");
  EnsurePrintTables(work);
  // 4096 bytes of 0x03 are not an SQLite file. Loading must throw, and the message must name the
  // file in 「」.
  test::WriteBytes(work / "ﾚﾍﾞﾙ1.DB", std::string(4096, '\x03'));
  try {
    LoadPrintTables(work);
    FAIL() << "a table SQLite cannot read was taken";
  } catch (const PrintTableError& e) {
    EXPECT_NE(std::string(e.what()).find("「ﾚﾍﾞﾙ1.DB」"), std::string::npos) << e.what();
  }
}

TEST(PrintTables, TextsAreCutToTheirFieldsInCp932Bytes) {
  test::TempHome home;
  const fs::path work = home.Sub("Tmp");
  PrintTableData d;
  PrintLevel1Row line;
  line.Key = 1;
  line.PartName = "梁梁梁梁梁梁";
  line.Name3 = "D1013";
  d.Level1.push_back(line);
  WritePrintTables(work, d);
  const PrintTableData back = LoadPrintTables(work);
  ASSERT_EQ(back.Level1.size(), 1u);
  // PartName is a Char(10) field, so six double-byte characters (12 bytes) are cut to five. Name3
  // is cut to four bytes.
  EXPECT_EQ(back.Level1[0].PartName, "梁梁梁梁梁");  // Char(10): five double-byte characters
  EXPECT_EQ(back.Level1[0].Name3, "D101");
  // No Name record was written, so loading reports none.
  EXPECT_FALSE(back.HasName);
}

// A calculated two-floor project: girders on both floors, a footing on the
// first.
class RunFixture : public ::testing::Test {
 protected:
  // Each floor gets the same four girder lines, one of them with quantity 0.00, and two girders.
  // G2's concrete differs per floor (1.25 and 2.25). The footing exists on floor 1 only.
  void SetUp() override {
    work_ = home_.Sub("Tmp");
    BukkenMainBlock b;
    b.ProjectName = "試験";
    b.KgOutput = "0";
    b.ConcNames[0] = "Fc21";
    b.FormNames[0] = "普通";
    b.RebarNames[0] = "D10";
    b.RebarNames[2] = "D13";
    b.UnitWeights[0] = "0.56";
    b.UnitWeights[2] = "0.995";
    b.GasLabels[0] = "D19";
    b.FloorNames[0] = "基礎";
    b.FloorNames[1] = "1F";
    b.FloorCount = 2;
    WriteResultBlock(work_, kBukkenMainFile, b);
    for (int32_t f = 1; f <= 2; ++f) {
      std::vector<Level1Line> lines(4);
      lines[0].LineClass = kLineHeader;
      lines[0].ItemName = "G1";
      lines[1].LineClass = kLineConcrete;
      lines[1].Quantity = "1.50";
      lines[2].LineClass = kLineConcreteRow;
      lines[2].Quantity = "0.00";
      lines[3].LineClass = kLineBar;
      lines[3].Quantity = "12.00";
      WriteResultList(work_, ResultFileName(Level1Prefix(kPartGirder), f), lines);
      std::vector<Level2Rec> recs(2);
      recs[0].MemberName = "G1";
      recs[0].MemberCount = 2;
      recs[0].Concrete[0] = "1.50";
      recs[0].Rebar[0] = "10.00";
      recs[0].Welds[0] = "4.0";
      recs[1].MemberName = "G2";
      recs[1].MemberCount = 1;
      recs[1].Concrete[0] = std::to_string(f) + ".25";
      recs[1].Rebar[2] = "3.00";
      WriteResultList(work_, ResultFileName(Level2PrefixOfKind(6), f), recs);
    }
    std::vector<Level2Rec> footing(1);
    footing[0].MemberName = "F1";
    footing[0].MemberCount = 4;
    footing[0].Concrete[0] = "8.00";
    footing[0].Earthwork[5] = "20.00";
    WriteResultList(work_, ResultFileName(Level2PrefixOfKind(0), 1), footing);
    TotalsInput in;
    in.WorkFolder = work_;
    in.FloorCount = 2;
    // TotalsInput weights sit one index above the block's: block index 0 (0.56) and 2 (0.995)
    // become 1 and 3.
    in.UnitWeights[1] = 0.56f;
    in.UnitWeights[3] = 0.995f;
    LossRateArray rates{};
    TotalCalcResults(in, totals_, rates);
  }

  test::TempHome home_;
  fs::path work_;
  RunTotals totals_;
};

TEST_F(RunFixture, TheRunLeavesNamesLinesAndTotals) {
  WritePrintTables(work_, totals_, {"", "雑1", "雑2", "雑3"});
  const PrintTableData d = LoadPrintTables(work_);
  ASSERT_TRUE(d.HasName);
  EXPECT_EQ(d.Name.FloorCount, 2);
  EXPECT_EQ(d.Name.ConcNames[0], "Fc21");
  EXPECT_EQ(d.Name.FloorNames[1], "1F");
  EXPECT_DOUBLE_EQ(d.Name.UnitWeights[2], 0.995);
  // Only kinds 1 and 3, the two with names, are flagged.
  EXPECT_EQ(d.Name.RebarFlags, "10100000000000000000");
  EXPECT_EQ(d.Name.WeldFlags.substr(0, 3), "100");

  std::vector<int32_t> classes;
  for (const auto& l : d.Level1)
    if (l.Floor == 1) classes.push_back(l.LineClass);
  // Line classes 0, 101 and 2101 come from the header, concrete and bar lines; the 0.00 line is
  // dropped.
  EXPECT_EQ(classes, (std::vector<int32_t>{0, 101, 2101})) << "the 0.00 line is left out";
  EXPECT_EQ(d.Level1.front().Part, 4) << "girders print as 梁";

  auto row = [&](int level, int part, int floor) -> const PrintLevel2Row* {
    for (const auto& r : d.Level2)
      if (r.Level == level && r.Part == part && r.Floor == floor) return &r;
    return nullptr;
  };
  // Level-2 members: the girders are part 7 (大梁), the footing part 1.
  ASSERT_NE(row(2, 7, 2), nullptr);
  EXPECT_EQ(row(2, 1, 1)->Name, "F1");
  EXPECT_DOUBLE_EQ(row(2, 1, 1)->Earth[5], 20.0);
  // Level 3 and 4 equal the run's totals.
  struct Case {
    int level, part, floor;
    std::string conc;
  };
  for (const Case& c : std::vector<Case>{{3, 7, 1, totals_.PartFloorConc[6][1][0]},
                                         {3, 7, 2, totals_.PartFloorConc[6][2][0]},
                                         {4, 7, kAllCode, totals_.PartConc[6][0]},
                                         {4, kAllCode, 1, totals_.FloorConc[1][0]},
                                         {4, kAllCode, kAllCode, totals_.TotalConc[0]}}) {
    const PrintLevel2Row* r = row(c.level, c.part, c.floor);
    ASSERT_NE(r, nullptr) << c.level << " " << c.part << " " << c.floor;
    EXPECT_DOUBLE_EQ(r->Conc[0], std::stod(c.conc)) << c.level << " " << c.part << " " << c.floor;
  }
  // The grand total is the footing's 8, plus G1's 1.5 on each floor, plus G2's 1.25 and 2.25:
  // 14.5. Each member's concrete is added once, not multiplied by its count.
  EXPECT_DOUBLE_EQ(row(4, kAllCode, kAllCode)->Conc[0], 8.0 + 2 * 1.5 + 1.25 + 2.25);
  EXPECT_DOUBLE_EQ(row(3, 7, 1)->Rebar[0], 10.0);
  // Kilograms for kind 3 are its 3.00 length times 0.995.
  EXPECT_NEAR(row(3, 7, 1)->RebarKg[2], 3.0 * 0.995, 1e-9);
  EXPECT_DOUBLE_EQ(row(3, 7, 1)->Welds[0], 4.0);
  // Places add the member counts: 2 for G1 plus 1 for G2.
  EXPECT_EQ(row(3, 7, 1)->Places, 3);
  EXPECT_EQ(row(3, 1, 2), nullptr) << "no footing on the second floor";
  // Keys are unique within each table.
  std::set<int32_t> keys;
  for (const auto& r : d.Level2) EXPECT_TRUE(keys.insert(r.Key).second);
}

TEST_F(RunFixture, ARewriteReplacesTheTablesWhole) {
  WritePrintTables(work_, totals_, {});
  WritePrintTables(work_, totals_, {});
  const PrintTableData d = LoadPrintTables(work_);
  // Six lines means three kept lines per floor over two floors, not doubled by the second write.
  // No ".part" file is left in the folder.
  EXPECT_EQ(d.Level1.size(), 6u);
  for (const auto& e : fs::directory_iterator(work_))
    EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace vorb
