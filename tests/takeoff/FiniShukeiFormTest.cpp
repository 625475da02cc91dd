// The 結果集計 window as an estimator works it: views chosen with the keys,
// prices typed into the breakdown sheet, the conditions and their checks,
// the exports and BCS files, the part names and the breakdown print.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/forms/SecondMenu1.h"
#include "common/Numerics.h"
#include "common/forms/PrintPreview.h"
#include "shell/Global.h"
#include "support/GridKeys.h"
#include "support/Keyboard.h"
#include "support/LayoutCheck.h"
#include "support/PdfText.h"
#include "takeoff/ShukeiFixture.h"
#include "takeoff/forms/FiniShukei.h"

namespace vorb {
namespace {

using test::ReadBytes;

struct ShukeiForm : test::ShukeiFixture {
  BukkenHeaderRec keptHeader;
  void SetUp() override {
    ShukeiFixture::SetUp();
    keptHeader = G().BukkenHeader;
    G().BukkenHeader.ProjectName = "本館";
    G().BukkenHeader.TotalFloorArea = 0;
    Room("居室", 0, 1,
         {{101, "*仕上", 1}, {101, "フローリング", 10}, {101, "↑", 0}, {301, "*RC壁", 1},
          {301, "クロス", 20, "内装", "m2", "", 1200}, {301, "↑", 0}});
    Room("廊下", 0, 2, {{101, "*仕上", 1}, {101, "フローリング", 5}, {101, "↑", 0}, {501, "手摺", 3, "左官", "m"}});
  }
  void TearDown() override { G().BukkenHeader = keptHeader; }
  std::unique_ptr<TFiniShukeiForm> Open() {
    SaveAndLoad();
    auto w = std::make_unique<TFiniShukeiForm>(work, share);
    w->OpenAddress = [this](const QString& a) { opened.push_back(a); };
    test::StartTyping(w.get());
    return w;
  }
  template <class W>
  static W* Find(TFiniShukeiForm& w, const char* name) {
    W* found = w.findChild<W*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static QString Cell(TFiniShukeiForm& w, int row, int col) {
    auto* item = Find<QTableWidget>(w, "sgrFiniShukei")->item(row, col);
    return item ? item->text() : QString();
  }
  std::vector<QString> opened;
};

TEST_F(ShukeiForm, ViewsAreChosenWithKeysAndPricesTypedIntoTheSheet) {
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "結果集計");
  auto* views = Find<QComboBox>(*w, "ComboBox1");
  test::ExpectFocus(views);
  test::Press(Qt::Key_Down);
  EXPECT_EQ(views->currentIndex(), kViewKouji);
  auto* sheet = Find<QTableWidget>(*w, "sgrFiniShukei");
  EXPECT_EQ(Cell(*w, 0, 5), "名称");
  EXPECT_EQ(Cell(*w, 1, 5), "フローリング");
  EXPECT_EQ(Cell(*w, 1, 7), "20.00");
  EXPECT_EQ(Cell(*w, 2, 5), "壁 クロス");
  EXPECT_EQ(Cell(*w, 2, 10), "24,000");
  EXPECT_EQ(Cell(*w, 3, 10), "24,000");
  EXPECT_TRUE(Find<QTableWidget>(*w, "StringGrid1")->isVisible());
  EXPECT_TRUE(test::CutTexts(w.get(), {}, {"sgrFiniShukei"}).empty()) << test::Listed(test::CutTexts(w.get(), {}, {"sgrFiniShukei"}));

  // A price typed with Enter: the amount, the subtotal unrounded, the
  // cursor on the next material row (over the subtotal row).
  test::TypeCell(sheet, 1, 9, "1500");
  EXPECT_EQ(Cell(*w, 1, 10), "30,000");
  EXPECT_EQ(Cell(*w, 3, 10), "54,000");
  EXPECT_EQ(sheet->currentRow(), 2);
  EXPECT_EQ(Find<QTableWidget>(*w, "StringGrid1")->item(0, 1)->text(), "54,000");
  // A price that is no number is refused; the cell keeps its price.
  test::TypeCell(sheet, 2, 9, "12a");
  EXPECT_EQ(io.LastText(), NotRealMessage("12a"));
  EXPECT_EQ(Cell(*w, 2, 9), "1,200");
  // Another view and back: the price went into the results.
  test::Click(views);
  test::Press(Qt::Key_Escape);
  test::Press(Qt::Key_Down);
  EXPECT_EQ(views->currentIndex(), kViewRoomsAcross);
  EXPECT_EQ(Cell(*w, 0, 9), "居室");
  test::Press(Qt::Key_Up);
  EXPECT_EQ(Cell(*w, 1, 9), "1,500");
  EXPECT_EQ(Cell(*w, 3, 10), "54,000");
  for (const auto& r : w->Data().ShukeiFinals)
    if (ff::Name(r) == "フローリング") {
      EXPECT_EQ(ff::UnitPrice(r), 1500.0f);
    }
}

TEST_F(ShukeiForm, RefusedChoicesKeepWhatIsShown) {
  auto w = Open();
  auto* views = Find<QComboBox>(*w, "ComboBox1");
  test::Press(Qt::Key_Down);
  auto* types = Find<QComboBox>(*w, "ComboBox2");
  EXPECT_EQ(types->itemText(3), "塗装");
  EXPECT_EQ(types->itemText(2), "★左官");
  test::Press(Qt::Key_Tab);
  test::ExpectFocus(types);
  for (int k = 0; k < 3; ++k) test::Press(Qt::Key_Down);
  EXPECT_EQ(io.LastText(), "指定された工種の材料は存在しません。");
  EXPECT_EQ(types->currentIndex(), 2);
  EXPECT_EQ(Cell(*w, 1, 5), "手摺");
  // The ratio check needs the total floor area.
  test::Press(Qt::Key_Tab, Qt::ShiftModifier);
  test::ExpectFocus(views);
  for (int k = 0; k < 5; ++k) test::Press(Qt::Key_Down);
  EXPECT_EQ(io.LastText(), "【物件概要】で延床面積を入力してください。");
  EXPECT_EQ(views->currentIndex(), kViewNone);
  // The rounding position takes one digit from 1 to 4.
  test::Click(Find<QCheckBox>(*w, "CheckBox2"));
  auto* edit9 = Find<QLineEdit>(*w, "Edit9");
  test::Click(edit9);
  test::Press(Qt::Key_End);
  test::Press(Qt::Key_Backspace);
  test::Type("5");
  EXPECT_EQ(io.LastText(), "数量を四捨五入する位は、小数点第1位から4位の範囲でなければなりません！");
  EXPECT_EQ(edit9->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), edit9);
  test::Type("1");
  test::Click(views);
  test::Press(Qt::Key_Escape);
  test::Press(Qt::Key_Down);
  EXPECT_EQ(Cell(*w, 1, 7), "6");  // 3 × the room's multiplier 2
}

TEST_F(ShukeiForm, ExportsBcsAndPartNamesFromTheButtons) {
  auto w = Open();
  test::Press(Qt::Key_Down);
  test::Click(Find<QPushButton>(*w, "BitBtn4"));
  const std::string csv = FromCp932(ReadBytes(work / PathOf("本館_工種別集計 [内訳書形式].CSV")));
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "No.,工事名称,大部位,中部位,小部位,名称,仕様,数量,単位,単価,金額,備考,ＣＯＤＥ");
  EXPECT_NE(csv.find("\r\n1,内装,内部,床,仕上,フローリング,,20.00,m2,,0,,\r\n"), std::string::npos);

  test::Click(Find<QCheckBox>(*w, "CheckBox4"));
  auto* bcs1 = Find<QPushButton>(*w, "Button7");
  EXPECT_FALSE(bcs1->isEnabled());
  test::Click(Find<QCheckBox>(*w, "CheckBox1"));
  ASSERT_TRUE(bcs1->isEnabled());
  test::Click(bcs1);
  EXPECT_EQ(io.LastText(), "全工事BCS1.csvを作成しました。");
  EXPECT_EQ(FromCp932(ReadBytes(work / PathOf("全工事BCS1.csv"))).rfind(
                "1,,,,,,,,,\"P\",\"AAA\",\"\",1,\"式\",0,\"\",\"\",\"\",\"\"\r\n2,,,,,,,1,,\"P\",\"内装\"", 0),
            0u);
  EXPECT_TRUE(test::CutTexts(w.get(), {}, {"sgrFiniShukei"}).empty()) << test::Listed(test::CutTexts(w.get(), {}, {"sgrFiniShukei"}));

  // Part names: the panel from its button, a name typed, 決定 without
  // sharing.
  test::Click(Find<QPushButton>(*w, "Button3"));
  auto* names = Find<QTableWidget>(*w, "sgrBuiShinki");
  ASSERT_TRUE(names->isVisible());
  test::TypeCell(names, 1, 0, "ゆか");
  test::TypeCell(names, 1, 1, "x", false);
  EXPECT_EQ(io.LastText(), "この列は編集できません。");
  EXPECT_EQ(names->item(1, 0)->text(), "床");  // the unsaved name is gone
  test::TypeCell(names, 1, 0, "ゆかの名前を十二文字です");
  io.answers = {Answer::No};
  test::Click(Find<QPushButton>(*w, "Button4"));
  const std::string block = ReadBytes(work / "FiniKoujiBui2.vrb");
  ASSERT_EQ(block.size(), 298u);
  EXPECT_EQ(block[4], 20);
  EXPECT_EQ(DecodePartNames(block).Names[0], "ゆかの名前を十二文字");
  EXPECT_EQ(w->PartNames().Names[0], "床");  // mode 既定 shows the fixed names
  EXPECT_FALSE(fs::exists(share / "FiniKoujiBui2.vrb"));

  // The breakdown print is the sheet as shown, one document.
  std::vector<PrintJob> jobs;
  const PrintRunner keep = SetPrintRunner([&](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  io.answers = {Answer::Yes};
  test::Click(Find<QPushButton>(*w, "BitBtn1"));
  SetPrintRunner(keep);
  ASSERT_EQ(jobs.size(), 1u);
  if (test::HavePdfToText()) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    ASSERT_TRUE(WritePdf(pdf, jobs[0]));
    const QString text = test::PdfText(pdf);
    for (const char* t : {"名称", "フローリング", "クロス", "手摺", "24000"}) EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
  }

  w->close();
  EXPECT_EQ(ReadBytes(share / "ComplexformulaHPName.vrb"), std::string(4, '\0'));
  EXPECT_EQ(ReadBytes(share / "ComplexformulaHPAddress.vrb"), std::string(4, '\0'));
  EXPECT_EQ(ReadBytes(share / "ComplexformulaPermissibleRange.vrb").size(), 272u);
}

TEST_F(ShukeiForm, FavouritesRegisterOpenAndGo) {
  auto w = Open();
  test::Click(Find<QCheckBox>(*w, "CheckBox9"));
  auto* name = Find<QLineEdit>(*w, "Edit14");
  auto* address = Find<QLineEdit>(*w, "Edit15");
  EXPECT_EQ(name->text(), "Google");
  auto* go = Find<QPushButton>(*w, "BitBtn22");
  test::Click(go);
  EXPECT_EQ(go->text(), "登録");
  EXPECT_EQ(opened, (std::vector<QString>{"https://www.google.co.jp/"}));
  test::Click(go);
  auto* box = Find<QComboBox>(*w, "ComboBox4");
  EXPECT_EQ(box->currentText(), "Google");
  EXPECT_EQ(go->text(), "参照");
  io.answers = {Answer::Yes};
  test::Click(Find<QPushButton>(*w, "BitBtn19"));
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(address->text(), "");
  EXPECT_EQ(Find<QLabel>(*w, "WebBrowser1")->text(), "about:blank");
}

TEST_F(ShukeiForm, TheMainMenuOpensTheWindowModally) {
  SaveAndLoad();
  TSecondMenu menu;
  menu.Data.WorkFolder = work;
  menu.Data.ShareFolder = share;
  menu.show();
  QString title;
  test::WhenModal([&](QWidget* modal) {
    title = modal->windowTitle();
    modal->close();
  });
  menu.Launch("BitBtn3");
  EXPECT_EQ(title, "結果集計");
}

}  // namespace
}  // namespace vorb
