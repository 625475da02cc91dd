/*
 * Keeps three print tables as SQLite files in one folder: it creates any missing table with its
 * statement text and indexes, reads each table whole into a PrintTableData, and rewrites all three
 * from such data. Each access opens a TableFile, which owns a uniquely named Qt connection for as
 * long as it lives. Writing fills each table through an Inserter inside a transaction under a
 * temporary file name. The temporaries replace the old files only after all three have been
 * committed. Database failures are thrown as PrintTableError, whose message names the file.
 */
#include "reports/forms/PrintMenuTables.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <atomic>

#include "common/Files.h"
#include "common/draw/QtText.h"
#include "shell/TextUtils.h"

namespace vorb {

namespace {

std::string S(const QVariant& v) { return v.toString().toStdString(); }

std::string FileText(const fs::path& file) { return file.filename().string(); }

// One open table file; the connection goes away with the object.
class TableFile {
 public:
  explicit TableFile(const fs::path& file) : file_(file) {
    // The counter gives each TableFile its own connection name, so live connections never share
    // one; the second object made gets "vorb_print_2". The counter is atomic, so objects made on
    // different threads still get distinct numbers.
    static std::atomic<int> serial{0};
    name_ = QStringLiteral("vorb_print_%1").arg(++serial);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(QString::fromStdString(file.string()));
    if (!db.open()) Fail(db.lastError());
  }
  ~TableFile() {
    { QSqlDatabase::database(name_, false).close(); }
    QSqlDatabase::removeDatabase(name_);
  }
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  // Passing false as the open argument returns the connection set up in the constructor without
  // asking Qt to open it again.
  QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }
  [[noreturn]] void Fail(const QSqlError& e) const {
    throw PrintTableError("「" + FileText(file_) + "」を開けません。\n" + e.text().toStdString());
  }
  void Exec(const QString& sql) const {
    QSqlQuery q(Db());
    if (!q.exec(sql)) Fail(q.lastError());
  }

 private:
  fs::path file_;
  QString name_;
};

// The table's creation lines are joined with newlines, so they run as a single statement.
QString Joined(const std::vector<std::string>& lines) {
  QStringList l;
  for (const auto& s : lines) l << Q(s);
  return l.join(QLatin1Char('\n'));
}

// Opening the file through SQLite makes the database, then the creation text runs, then one CREATE
// INDEX per entry; Fields is a ';' list, so Fields "A;B" named "ix" on table "T" gives CREATE
// INDEX "ix" ON "T" (A COLLATE NOCASE,B COLLATE NOCASE).
void CreateTable(const fs::path& file, const std::vector<std::string>& lines, const std::vector<PrintIndex>& indexes,
                 const char* table) {
  TableFile t(file);
  t.Exec(Joined(lines));
  for (const PrintIndex& ix : indexes) {
    QStringList cols;
    for (const QString& f : QString::fromUtf8(ix.Fields).split(QLatin1Char(';'))) cols << f + " COLLATE NOCASE";
    t.Exec(QStringLiteral("CREATE INDEX \"%1\" ON \"%2\" (%3)").arg(QString::fromUtf8(ix.Name), QString::fromUtf8(table),
                                                                     cols.join(QLatin1Char(','))));
  }
}

// The order of kTables matters: WritePrintTables uses each entry's position (0, 1, 2) to choose
// the writer for that table.
struct TableDef {
  const char* Name;
  std::vector<std::string> (*Lines)();
  std::vector<PrintIndex> (*Indexes)();
};

std::vector<PrintIndex> NoIndexes() { return {}; }

const std::array<TableDef, 3> kTables = {{{kPrintNameTable, &NameTableLines, &NoIndexes},
                                         {kPrintLevel1Table, &Level1TableLines, &Level1Indexes},
                                         {kPrintLevel2Table, &Level2TableLines, &Level2Indexes}}};

// Bound INSERT over the table's fields in creation order.
class Inserter {
 public:
  // The statement is prepared once, with one '?' per field in creation order, and is reused for
  // every row. Values are bound by position, so the Text, Int and Real calls for a row must follow
  // the field order and count exactly. The Inserter holds a reference to the TableFile and must
  // not outlive it.
  Inserter(const TableFile& t, const char* table, const std::vector<std::string>& lines)
      : t_(t), q_(t.Db()) {
    fields_ = FieldNamesOf(lines);
    QStringList cols, marks;
    for (const auto& f : fields_) {
      cols << Q(f);
      marks << QStringLiteral("?");
    }
    if (!q_.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                        .arg(QString::fromUtf8(table), cols.join(','), marks.join(','))))
      t_.Fail(q_.lastError());
  }
  // Char(n) fields take at most n cp932 bytes.
  void Text(const std::string& s, int n) { values_.push_back(Q(LeftText(s, n))); }
  void Int(int32_t v) { values_.push_back(v); }
  void Real(double v) { values_.push_back(v); }
  // Each value is bound to the placeholder at its index, the row is executed, and the list is
  // cleared so the next row starts from the first field.
  void Post() {
    for (int i = 0; i < static_cast<int>(values_.size()); ++i) q_.bindValue(i, values_[static_cast<size_t>(i)]);
    if (!q_.exec()) t_.Fail(q_.lastError());
    values_.clear();
  }

 private:
  const TableFile& t_;
  QSqlQuery q_;
  std::vector<std::string> fields_;
  std::vector<QVariant> values_;
};

// Writes at most one row, with record number 1, and only when HasName is set; LoadPrintTables
// takes only such a row back.
void WriteName(const TableFile& t, const PrintTableData& d) {
  if (!d.HasName) return;
  const PrintNameRow& n = d.Name;
  Inserter w(t, kPrintNameTable, NameTableLines());
  w.Int(1);
  w.Text(n.Unit, 1);
  for (const auto& s : n.ConcNames) w.Text(s, 6);
  for (const auto& s : n.FormNames) w.Text(s, 8);
  for (double a : n.Areas) w.Real(a);
  // Each rebar contributes its name, unit weight and loss rate in turn, matching the way the
  // fields are laid out.
  for (size_t r = 0; r < 20; ++r) {
    w.Text(n.RebarNames[r], 10);
    w.Real(n.UnitWeights[r]);
    w.Real(n.LossRates[r]);
  }
  for (const auto& s : n.WeldNames) w.Text(s, 10);
  w.Text(n.RebarFlags, 20);
  w.Text(n.WeldFlags, 57);
  for (const auto& s : n.FloorNames) w.Text(s, 10);
  w.Int(n.FloorCount);
  w.Post();
}

// Posts one row per Level1 entry, so an empty list leaves the table with no rows.
void WriteLevel1(const TableFile& t, const PrintTableData& d) {
  Inserter w(t, kPrintLevel1Table, Level1TableLines());
  for (const PrintLevel1Row& r : d.Level1) {
    w.Int(r.Key);
    w.Int(r.Part);
    w.Text(r.PartName, 10);
    w.Int(r.Floor);
    w.Text(r.FloorName, 10);
    w.Int(r.Order);
    w.Int(r.LineClass);
    w.Text(r.Name1, 20);
    w.Text(r.Name2, 20);
    w.Text(r.Name3, 4);
    w.Text(r.Formula, 100);
    w.Text(r.FormulaValue, 30);
    w.Text(r.Result, 30);
    w.Text(r.Remark, 30);
    w.Post();
  }
}

void WriteLevel2(const TableFile& t, const PrintTableData& d) {
  Inserter w(t, kPrintLevel2Table, Level2TableLines());
  for (const PrintLevel2Row& r : d.Level2) {
    w.Int(r.Key);
    w.Int(r.Level);
    w.Int(r.Part);
    w.Text(r.PartName, 40);
    w.Int(r.Floor);
    w.Text(r.FloorName, 40);
    w.Int(r.No);
    w.Text(r.Name, 40);
    w.Int(r.Places);
    for (double v : r.Conc) w.Real(v);
    for (double v : r.Form) w.Real(v);
    for (double v : r.Earth) w.Real(v);
    // Rebar and RebarKg alternate for each of the 20 entries, in the same order as the table's
    // fields.
    for (size_t k = 0; k < 20; ++k) {
      w.Real(r.Rebar[k]);
      w.Real(r.RebarKg[k]);
    }
    w.Real(r.RebarKgSum);
    for (double v : r.Welds) w.Real(v);
    w.Post();
  }
}

// Reads every row of a table as field name → value.
template <class Fn>
void ReadRows(const TableFile& t, const char* table, Fn fn) {
  // The query is forward-only because rows are read in a single pass. Looking up a field name that
  // is not in the record gives an invalid QVariant, which reads as 0 or an empty string.
  QSqlQuery q(t.Db());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(QString::fromUtf8(table)))) t.Fail(q.lastError());
  while (q.next()) {
    const QSqlRecord rec = q.record();
    auto f = [&](const std::string& name) { return rec.value(Q(name)); };
    fn(f);
  }
}

// An existing file is found whatever the letter case of its name; otherwise the plain name under
// the folder is used.
fs::path TableFilePath(const fs::path& folder, const char* name) {
  auto found = FindNoCase(folder, name);
  return found ? *found : folder / PathOf(name);
}

// Makes the tables' folder when it is missing.
void MakeTableFolder(const fs::path& folder) {
  // The error code is not inspected; whether the folder was made is judged by DiskMakeFolders'
  // return value alone.
  std::error_code ec;
  if (!fs::exists(folder) && !DiskMakeFolders(folder, ec))
    throw PrintTableError("フォルダー「" + folder.string() + "」を作成できません。");
}

}  // namespace

void EnsurePrintTables(const fs::path& folder) {
  MakeTableFolder(folder);
  for (const TableDef& def : kTables) {
    // The existence check ignores letter case, so an existing table named in a different case is
    // kept and never made again.
    if (ExistsNoCase(folder, def.Name)) continue;
    CreateTable(folder / PathOf(def.Name), def.Lines(), def.Indexes(), def.Name);
  }
}

PrintTableData LoadPrintTables(const fs::path& folder) {
  PrintTableData d;
  {
    // Each table sits in its own block, so its connection is closed and removed before the next
    // file is opened.
    TableFile t(TableFilePath(folder, kPrintNameTable));
    ReadRows(t, kPrintNameTable, [&](auto f) {
      // Only the first row with record number 1 is taken; later rows, and rows with any other
      // number, are skipped.
      if (f("ﾚｺｰﾄﾞ序数").toInt() != 1 || d.HasName) return;
      d.HasName = true;
      PrintNameRow& n = d.Name;
      n.Unit = S(f("単位区分"));
      for (int i = 1; i <= 5; ++i) {
        n.ConcNames[static_cast<size_t>(i - 1)] = S(f("ｺﾝｸﾘｰﾄ名称" + ZeroPadNum(1, i)));
        n.FormNames[static_cast<size_t>(i - 1)] = S(f("型枠名称" + ZeroPadNum(1, i)));
      }
      n.Areas = {f("建築面積").toDouble(), f("延床面積").toDouble(), f("施工面積").toDouble()};
      for (int r = 1; r <= 20; ++r) {
        const auto R = static_cast<size_t>(r - 1);
        n.RebarNames[R] = S(f("鉄筋名称" + ZeroPadNum(2, r)));
        n.UnitWeights[R] = f("単位重量" + ZeroPadNum(2, r)).toDouble();
        n.LossRates[R] = f("ロス比率" + ZeroPadNum(2, r)).toDouble();
      }
      for (int w = 1; w <= kPrintWelds; ++w) n.WeldNames[static_cast<size_t>(w - 1)] = S(f("圧接名称" + ZeroPadNum(2, w)));
      n.RebarFlags = S(f("鉄筋FLG"));
      n.WeldFlags = S(f("圧接FLG"));
      // Field numbers start at 1 while array elements start at 0: field 1 fills element 0, and
      // field 100 fills element 99.
      for (int k = 1; k <= 100; ++k) n.FloorNames[static_cast<size_t>(k - 1)] = S(f("階名称" + ZeroPadNum(3, k)));
      n.FloorCount = f("階数").toInt();
    });
  }
  {
    TableFile t(TableFilePath(folder, kPrintLevel1Table));
    ReadRows(t, kPrintLevel1Table, [&](auto f) {
      PrintLevel1Row r;
      r.Key = f("ﾚｺｰﾄﾞ序数").toInt();
      r.Part = f("部材区分").toInt();
      r.PartName = S(f("部材名称"));
      r.Floor = f("階区分").toInt();
      r.FloorName = S(f("階名称"));
      r.Order = f("明細区分1").toInt();
      r.LineClass = f("明細区分2").toInt();
      r.Name1 = S(f("名称1"));
      r.Name2 = S(f("名称2"));
      r.Name3 = S(f("名称3"));
      r.Formula = S(f("計算式1"));
      r.FormulaValue = S(f("計算式2"));
      r.Result = S(f("結果"));
      r.Remark = S(f("備考"));
      d.Level1.push_back(std::move(r));
    });
  }
  {
    TableFile t(TableFilePath(folder, kPrintLevel2Table));
    ReadRows(t, kPrintLevel2Table, [&](auto f) {
      PrintLevel2Row r;
      r.Key = f("ﾚｺｰﾄﾞ序数").toInt();
      r.Level = f("集計ﾚﾍﾞﾙ").toInt();
      r.Part = f("部材区分").toInt();
      r.PartName = S(f("部材名称"));
      r.Floor = f("階区分").toInt();
      r.FloorName = S(f("階名称"));
      r.No = f("Ｎｏ").toInt();
      r.Name = S(f("名称"));
      r.Places = f("ヵ所数").toInt();
      for (int k = 1; k <= 5; ++k) {
        r.Conc[static_cast<size_t>(k - 1)] = f("ｺﾝｸﾘｰﾄ" + ZeroPadNum(1, k)).toDouble();
        r.Form[static_cast<size_t>(k - 1)] = f("型枠" + ZeroPadNum(1, k)).toDouble();
      }
      for (int k = 1; k <= 10; ++k) r.Earth[static_cast<size_t>(k - 1)] = f("土工事" + ZeroPadNum(2, k)).toDouble();
      for (int k = 1; k <= 20; ++k) {
        r.Rebar[static_cast<size_t>(k - 1)] = f("鉄筋" + ZeroPadNum(2, k)).toDouble();
        r.RebarKg[static_cast<size_t>(k - 1)] = f("鉄筋Kg" + ZeroPadNum(2, k)).toDouble();
      }
      r.RebarKgSum = f("鉄筋Kg計").toDouble();
      for (int k = 1; k <= kPrintWelds; ++k) r.Welds[static_cast<size_t>(k - 1)] = f("圧接" + ZeroPadNum(2, k)).toDouble();
      d.Level2.push_back(std::move(r));
    });
  }
  return d;
}

void WritePrintTables(const fs::path& folder, const PrintTableData& data) {
  MakeTableFolder(folder);
  std::error_code ec;
  std::array<fs::path, 3> temps;
  try {
    for (size_t i = 0; i < kTables.size(); ++i) {
      const TableDef& def = kTables[i];
      temps[i] = folder / PathOf(std::string(def.Name) + kTempFileSuffix);
      // A temporary file left over from an earlier run is deleted first, so that the build starts
      // from an empty file.
      DiskRemove(temps[i], ec);
      CreateTable(temps[i], def.Lines(), def.Indexes(), def.Name);
      TableFile t(temps[i]);
      // BEGIN and COMMIT wrap every insert of the table in one transaction, so a failure leaves
      // the temporary file without a partial set of committed rows.
      t.Exec(QStringLiteral("BEGIN"));
      if (i == 0) WriteName(t, data);
      if (i == 1) WriteLevel1(t, data);
      if (i == 2) WriteLevel2(t, data);
      t.Exec(QStringLiteral("COMMIT"));
    }
  } catch (...) {
    for (const auto& p : temps)
      if (!p.empty()) DiskRemove(p, ec);
    throw;
  }
  for (size_t i = 0; i < kTables.size(); ++i) {
    // The old table is removed whatever the case of its name, so the rename to the exact name does
    // not run into a file that already exists.
    RemoveNoCase(folder, kTables[i].Name);
    if (!DiskRename(temps[i], folder / PathOf(kTables[i].Name), ec))
      throw PrintTableError("「" + std::string(kTables[i].Name) + "」を書き込めません。");
  }
}

void WritePrintTables(const fs::path& workFolder, const RunTotals& totals, const std::array<std::string, 4>& miscNames) {
  // The run's results are gathered from the work folder into a PrintTableData first and then
  // written like any other data.
  WritePrintTables(workFolder, GatherRunPrintData(workFolder, totals, miscNames));
}

}  // namespace vorb
