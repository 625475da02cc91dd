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
#include <QSpinBox>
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

// Fixture for the window tests: a project named 本館 with no total floor area and two rooms, saved
// and loaded again by Open before the window is built.
struct ShukeiForm : test::ShukeiFixture {
  // Copy of the global project header, taken in SetUp and put back in TearDown, so that the name
  // and area set here do not carry over into later tests that share the global.
  BukkenHeaderRec keptHeader;
  void SetUp() override {
    ShukeiFixture::SetUp();
    // The copy has to be taken before the two assignments below, or TearDown would put back the
    // test's own values.
    keptHeader = G().BukkenHeader;
    G().BukkenHeader.ProjectName = "本館";
    // A floor area of zero makes the window refuse the ratio check view, which
    // RefusedChoicesKeepWhatIsShown relies on.
    G().BukkenHeader.TotalFloorArea = 0;
    // The third argument is the room's multiplier (1 here, 2 for 廊下), so the 工種別集計 sheet sums
    // フローリング as 10 × 1 + 5 × 2 = 20.00, and クロス costs 20 × 1,200 = 24,000.
    Room("居室", 0, 1,
         {{101, "*仕上", 1}, {101, "フローリング", 10}, {101, "↑", 0}, {301, "*RC壁", 1},
          {301, "クロス", 20, "内装", "m2", "", 1200}, {301, "↑", 0}});
    // 手摺 is the only 左官 material, so choosing ★左官 leaves it alone on the sheet, with 3 × 2 = 6 as
    // its quantity.
    Room("廊下", 0, 2, {{101, "*仕上", 1}, {101, "フローリング", 5}, {101, "↑", 0}, {501, "手摺", 3, "左官", "m"}});
  }
  void TearDown() override { G().BukkenHeader = keptHeader; }
  // SaveAndLoad runs first so that the window reads the rooms written in SetUp. OpenAddress is
  // replaced so that any address the window would open is recorded in `opened` instead.
  std::unique_ptr<TFiniShukeiForm> Open() {
    SaveAndLoad();
    auto w = std::make_unique<TFiniShukeiForm>(work, share);
    w->OpenAddress = [this](const QString& a) { opened.push_back(a); };
    test::StartTyping(w.get());
    return w;
  }
  // A missing child records a failure that names it. The null pointer is still returned to the
  // caller.
  template <class W>
  static W* Find(TFiniShukeiForm& w, const char* name) {
    W* found = w.findChild<W*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // A cell without an item reads as an empty string, so a blank cell and a missing item compare
  // the same.
  static QString Cell(TFiniShukeiForm& w, int row, int col) {
    auto* item = Find<QTableWidget>(w, "sgrFiniShukei")->item(row, col);
    return item ? item->text() : QString();
  }
  std::vector<QString> opened;
};

// Key Down on the focused view box moves from no view to 工種別集計. Row 0 of that sheet holds the
// headings, rows 1 and 2 hold the materials, and row 3 holds their subtotal.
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
  // Checks that no text in the window is cut off. The breakdown sheet is left out of the check.
  EXPECT_TRUE(test::CutTexts(w.get(), {}, {"sgrFiniShukei"}).empty()) << test::Listed(test::CutTexts(w.get(), {}, {"sgrFiniShukei"}));

  // A price typed with Enter: the amount, the subtotal unrounded, the
  // cursor on the next material row (over the subtotal row).
  test::TypeCell(sheet, 1, 9, "1500");
  // 1,500 × 20.00 = 30,000. The subtotal becomes 30,000 + 24,000 = 54,000, and the total grid
  // beside the sheet shows the same sum.
  EXPECT_EQ(Cell(*w, 1, 10), "30,000");
  EXPECT_EQ(Cell(*w, 3, 10), "54,000");
  EXPECT_EQ(sheet->currentRow(), 2);
  EXPECT_EQ(Find<QTableWidget>(*w, "StringGrid1")->item(0, 1)->text(), "54,000");
  // A price that is no number is refused; the cell keeps its price.
  test::TypeCell(sheet, 2, 9, "12a");
  // The refused price leaves the message built by NotRealMessage and keeps the earlier 1,200 in
  // the cell.
  EXPECT_EQ(io.LastText(), NotRealMessage("12a"));
  EXPECT_EQ(Cell(*w, 2, 9), "1,200");
  // Another view and back: the price went into the results.
  test::Click(views);
  test::Press(Qt::Key_Escape);
  test::Press(Qt::Key_Down);
  EXPECT_EQ(views->currentIndex(), kViewRoomsAcross);
  EXPECT_EQ(Cell(*w, 0, 9), "居室");
  // Key Up goes back to 工種別集計, which is built again from the data. It still shows 1,500, and the
  // loop below finds the price stored in the records.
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
  // The work-type box lists 塗装 at index 3. No room has a 塗装 material, so the Down that would reach
  // it is refused and index 2 (★左官) stays chosen.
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
  // Choosing a view again builds the sheet with ★左官 still selected, so row 1 shows only 手摺.
  test::Click(views);
  test::Press(Qt::Key_Escape);
  test::Press(Qt::Key_Down);
  EXPECT_EQ(Cell(*w, 1, 7), "6");  // 3 × the room's multiplier 2
}

TEST_F(ShukeiForm, ExportsBcsAndPartNamesFromTheButtons) {
  auto w = Open();
  test::Press(Qt::Key_Down);
  test::Click(Find<QPushButton>(*w, "BitBtn4"));
  // The CSV is written in CP932 and named after the project and the view. フローリング has no price in a
  // fresh fixture, so its amount is written as 0.
  const std::string csv = FromCp932(ReadBytes(work / PathOf("本館_工種別集計 [内訳書形式].CSV")));
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "No.,工事名称,大部位,中部位,小部位,名称,仕様,数量,単位,単価,金額,備考,ＣＯＤＥ");
  EXPECT_NE(csv.find("\r\n1,内装,内部,床,仕上,フローリング,,20.00,m2,,0,,\r\n"), std::string::npos);

  // Button7 stays disabled with only CheckBox4 ticked and becomes enabled once CheckBox1 is ticked
  // as well.
  test::Click(Find<QCheckBox>(*w, "CheckBox4"));
  auto* bcs1 = Find<QPushButton>(*w, "Button7");
  EXPECT_FALSE(bcs1->isEnabled());
  test::Click(Find<QCheckBox>(*w, "CheckBox1"));
  ASSERT_TRUE(bcs1->isEnabled());
  test::Click(bcs1);
  EXPECT_EQ(io.LastText(), "全工事BCS1.csvを作成しました。");
  // rfind with a start position of 0 checks only that the file begins with the AAA header line and
  // the opening line of the 内装 group.
  EXPECT_EQ(FromCp932(ReadBytes(work / PathOf("全工事BCS1.csv"))).rfind(
                "1,,,,,,,,,\"P\",\"AAA\",\"\",1,\"式\",0,\"\",\"\",\"\",\"\"\r\n2,,,,,,,1,,\"P\",\"内装\"", 0),
            0u);
  EXPECT_TRUE(test::CutTexts(w.get(), {}, {"sgrFiniShukei"}).empty()) << test::Listed(test::CutTexts(w.get(), {}, {"sgrFiniShukei"}));

  // Part names: the panel from its button, a name typed, 決定 without
  // sharing.
  test::Click(Find<QPushButton>(*w, "Button3"));
  auto* names = Find<QTableWidget>(*w, "sgrBuiShinki");
  ASSERT_TRUE(names->isVisible());
  // Typing into column 1 is refused, and the name typed into column 0 just before is no longer
  // shown afterwards.
  test::TypeCell(names, 1, 0, "ゆか");
  test::TypeCell(names, 1, 1, "x", false);
  EXPECT_EQ(io.LastText(), "この列は編集できません。");
  EXPECT_EQ(names->item(1, 0)->text(), "床");  // the unsaved name is gone
  test::TypeCell(names, 1, 0, "ゆかの名前を十二文字です");
  // Answering No to the sharing question keeps the block in the project folder only. The
  // twelve-character name is stored cut to ten characters, and byte 4 of the block holds 20.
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
  // The real print runner is restored before any assertion, because an ASSERT that fails returns
  // from the test and would otherwise leave the capturing runner installed for later tests.
  const PrintRunner keep = SetPrintRunner([&](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  io.answers = {Answer::Yes};
  test::Click(Find<QPushButton>(*w, "BitBtn1"));
  SetPrintRunner(keep);
  ASSERT_EQ(jobs.size(), 1u);
  // The text of the PDF is checked only where a pdftotext tool is available. The amount appears in
  // it without a thousands separator.
  if (test::HavePdfToText()) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    ASSERT_TRUE(WritePdf(pdf, jobs[0]));
    const QString text = test::PdfText(pdf);
    for (const char* t : {"名称", "フローリング", "クロス", "手摺", "24000"}) EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
  }

  // Closing the window writes the favourites and range files into the share folder. The favourites
  // files hold four zero bytes when nothing is registered.
  w->close();
  EXPECT_EQ(ReadBytes(share / "ComplexformulaHPName.vrb"), std::string(4, '\0'));
  EXPECT_EQ(ReadBytes(share / "ComplexformulaHPAddress.vrb"), std::string(4, '\0'));
  EXPECT_EQ(ReadBytes(share / "ComplexformulaPermissibleRange.vrb").size(), 272u);
}

// The sheets' colours follow the cursor: the current row of the breakdown
// sheet, the current column and cell of the room sheets.
TEST_F(ShukeiForm, SheetColoursFollowTheCursor) {
  auto w = Open();
  auto* views = Find<QComboBox>(*w, "ComboBox1");
  auto* sheet = Find<QTableWidget>(*w, "sgrFiniShukei");
  // The colours the sheets use. `fixed` is the palette's button colour, which the test expects on
  // fixed cells.
  const QColor pink(0xFF, 0xD2, 0xFF), green(0x00, 0x66, 0x00), pale(0xD2, 0xFF, 0xD2), white(Qt::white),
      grey(0xDD, 0xDD, 0xDD), yellow(0xFF, 0xFF, 0x93);
  const QColor fixed = w->palette().button().color();
  auto clickCell = [&](int row, int col) {
    const QRect r = sheet->visualRect(sheet->model()->index(row, col));
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    ASSERT_EQ(sheet->currentRow(), row);
    ASSERT_EQ(sheet->currentColumn(), col);
  };
  struct Look {
    int row, col;
    QColor back;
  };
  // Checks the background colour of each listed cell and reports the step name, the cell position
  // and its text on a mismatch.
  auto expectLooks = [&](const char* step, std::initializer_list<Look> looks) {
    for (const Look& l : looks)
      EXPECT_EQ(sheet->item(l.row, l.col)->background().color(), l.back)
          << step << " (" << l.row << ", " << l.col << ") " << sheet->item(l.row, l.col)->text().toStdString();
  };
  auto nextView = [&] {
    test::Click(views);
    test::Press(Qt::Key_Escape);
    test::Press(Qt::Key_Down);
  };

  test::Press(Qt::Key_Down);  // 工種別集計: materials 1, 2 and 4, subtotals 3 and 5
  clickCell(1, 5);
  // With row 1 current, the heading of column 6 is green, the current row is pink across the
  // sheet, other material rows are white, subtotal rows are pale green, and column 2 has the fixed
  // colour.
  expectLooks("view 1, row 1", {{0, 6, green}, {1, 6, pink}, {1, 12, pink}, {2, 6, white}, {3, 6, pale}, {1, 2, fixed}});
  EXPECT_TRUE(sheet->item(1, 7)->font().bold());
  EXPECT_EQ(sheet->item(1, 8)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  clickCell(4, 9);
  expectLooks("view 1, row 4", {{1, 6, white}, {4, 6, pink}, {4, 10, pink}, {5, 10, pale}});

  nextView();  // 部屋別集計 [横書→表示]: rooms from column 9
  ASSERT_EQ(views->currentIndex(), kViewRoomsAcross);
  // In the room sheet the current room column's heading turns pink with black text, while the
  // other room headings stay green with white text. The current row's name cells are pink, column
  // 0 is grey and column 7 is yellow.
  clickCell(1, 9);
  expectLooks("view 2, room cell (1, 9)", {{0, 9, pink}, {0, 10, green}, {1, 5, pink}, {1, 6, pink}, {1, 0, grey},
                                           {1, 7, yellow}, {1, 10, white}, {2, 9, white}, {2, 7, yellow}, {2, 5, fixed}});
  EXPECT_EQ(sheet->item(0, 9)->foreground().color(), QColor(Qt::black));
  EXPECT_EQ(sheet->item(0, 10)->foreground().color(), white);
  clickCell(2, 10);
  expectLooks("view 2, room cell (2, 10)", {{0, 9, green}, {0, 10, pink}, {1, 5, fixed}, {1, 9, white}, {2, 5, pink},
                                            {2, 10, pink}, {2, 0, grey}});

  nextView();  // 部屋別集計 [縦書↓表示]: six header rows, a room a row
  ASSERT_EQ(views->currentIndex(), kViewRoomsDown);
  // Here rows 0 to 5 are headings and each room takes one row from row 6. The current column's
  // heading cells turn pink, and column 1 of the current row is pink.
  clickCell(6, 2);
  expectLooks("view 3, (6, 2)", {{6, 1, pink}, {7, 1, fixed}, {6, 2, pink}, {7, 2, white}, {6, 3, white}, {2, 2, pink},
                                 {5, 2, pink}, {1, 2, fixed}, {2, 3, fixed}});
  EXPECT_TRUE(sheet->item(4, 2)->font().bold());
  clickCell(7, 3);
  expectLooks("view 3, (7, 3)", {{6, 1, fixed}, {7, 1, pink}, {6, 2, white}, {7, 3, pink}, {2, 2, fixed}, {2, 3, pink}});
}

// The other functions' panel: ﾍﾟｰｼﾞ印刷, the edit beside it, the number
// of のＢＣＳ作成 and 二次壁 take their input and change no export.
TEST_F(ShukeiForm, OtherPanelControlsChangeNoExport) {
  auto w = Open();
  test::Press(Qt::Key_Down);
  test::Click(Find<QCheckBox>(*w, "CheckBox4"));
  test::Click(Find<QCheckBox>(*w, "CheckBox1"));
  // Clicks all four BCS buttons and concatenates the files they write, so that two runs can be
  // compared byte for byte.
  auto writeAll = [&] {
    std::string files;
    for (const char* b : {"Button7", "Button8", "Button12", "Button9"}) test::Click(Find<QPushButton>(*w, b));
    for (const char* f : {"全工事BCS1.csv", "全工事BCS2.csv", "本館_全工事BCS5.csv", "BCS3.csv"})
      files += ReadBytes(work / PathOf(f));
    return files;
  };
  const std::string before = writeAll();
  // The messages are cleared so that the later comparison sees only the messages from the second
  // run.
  io.Clear();
  auto* page = Find<QCheckBox>(*w, "CheckBox11");
  auto* wall = Find<QCheckBox>(*w, "CheckBox12");
  auto* edit = Find<QLineEdit>(*w, "Edit10");
  auto* number = Find<QSpinBox>(*w, "SpinEdit1");
  for (QWidget* c : std::initializer_list<QWidget*>{page, edit, number, wall}) EXPECT_TRUE(c->isVisible());
  test::Click(page);
  test::Click(wall);
  EXPECT_TRUE(page->isChecked() && wall->isChecked());
  test::Click(edit);
  test::Type("12");
  EXPECT_EQ(edit->text(), "12");
  test::Click(number);
  test::Press(Qt::Key_Up);
  // One Up from the spin box's starting value gives 1.
  EXPECT_EQ(number->value(), 1);
  EXPECT_EQ(writeAll(), before);
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{"全工事BCS1.csvを作成しました。", "全工事BCS2.csvを作成しました。",
                                                  "本館_全工事BCS5.csvを作成しました。", "BCS3.csvを作成しました。"}));
  EXPECT_TRUE(test::CutTexts(w.get(), {}, {"sgrFiniShukei"}).empty()) << test::Listed(test::CutTexts(w.get(), {}, {"sgrFiniShukei"}));
}

TEST_F(ShukeiForm, FavouritesRegisterOpenAndGo) {
  auto w = Open();
  // CheckBox9 shows the favourites panel, with a preset name already filled in.
  test::Click(Find<QCheckBox>(*w, "CheckBox9"));
  auto* name = Find<QLineEdit>(*w, "Edit14");
  auto* address = Find<QLineEdit>(*w, "Edit15");
  EXPECT_EQ(name->text(), "Google");
  auto* go = Find<QPushButton>(*w, "BitBtn22");
  // The first click opens the address, which is recorded in `opened`, and relabels the button 登録.
  // The second click registers the entry in ComboBox4 and relabels the button 参照.
  test::Click(go);
  EXPECT_EQ(go->text(), "登録");
  EXPECT_EQ(opened, (std::vector<QString>{"https://www.google.co.jp/"}));
  test::Click(go);
  auto* box = Find<QComboBox>(*w, "ComboBox4");
  EXPECT_EQ(box->currentText(), "Google");
  EXPECT_EQ(go->text(), "参照");
  // BitBtn19 deletes the favourite after a Yes answer, which clears the address and blanks the
  // browser label.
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
  // The callback runs once the window opens modally. It records the window title and closes the
  // window so that Launch can return.
  test::WhenModal([&](QWidget* modal) {
    title = modal->windowTitle();
    modal->close();
  });
  menu.Launch("BitBtn3");
  EXPECT_EQ(title, "結果集計");
}

}  // namespace
}  // namespace vorb
