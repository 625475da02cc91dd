// 意匠部材's calculation with the finishing engine: 計算 checks the room
// against the schedule and lists the unclear parts, 計算実行 makes the
// result rows with the chosen application, 印刷開始 prints TypeA as one
// document, and closing the window leaves the finishing files.
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QPrinter>

#include "common/forms/PrintPreview.h"
#include "finishing/FiniEngine.h"
#include "finishing/FiniFixture.h"
#include "finishing/FiniRunWindow.h"
#include "finishing/FiniResultRows.h"
#include "plan/PlanEditorWindow.h"
#include "plan/forms/FinishingRun.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanEditorLaunch.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/model/PlanView.h"
#include "plan/rooms/PlanFiniConditions.h"
#include "plan/rooms/PlanOuterFaces.h"
#include "plan/rooms/PlanRoomTypes.h"
#include "support/Keyboard.h"
#include "support/PdfText.h"

#include <QStringList>

namespace vorb::test {
namespace {

TEST(FinishingRunForm, UnclearWallsAreListedThenCalculatedPrintedAndKept) {
  RunWindow t;
  t.Open();
  t.MakeRoom();
  t.win.p.io.answers = {Answer::Yes};  // no exterior faces: go on
  Click(t.win.Find<QPushButton>("BitBtn13"));
  // The room's walls have lines but no exterior face: △内面.
  auto* label = t.win.Find<QLabel>("Label69");
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), "計算は可能です。しかし、下記の小部位が仕上表で不明確です！");
  auto* grid = t.win.Find<QTableWidget>("StringGrid6");
  ASSERT_GE(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 1)->text(), "RC壁(外/内)");
  EXPECT_EQ(grid->item(1, 1)->text(), "△内面");
  // The check has Panel155 to itself: the exterior materials beside the
  // grid put away, a row of 15 pixels a room, the columns by tenths.
  EXPECT_TRUE(t.win.Find<QWidget>("StringGrid7")->isHidden());
  QWidget* panel = t.win.Find<QWidget>("Panel155");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();  // the panel laid out at its width
  const double tenth = panel->width() / 10.0;
  const double shares[] = {2.5, 1.2, 1.2, 1.2, 3, 0.9, 0};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(grid->columnWidth(k), std::lround(shares[k] * tenth)) << k;
  EXPECT_EQ(grid->rowHeight(1), 15);
  EXPECT_EQ(t.win.Find<QPushButton>("BitBtn23")->width(), std::max(grid->columnWidth(5),
                                                                  t.win.Find<QPushButton>("BitBtn23")->minimumSizeHint().width()));
  EXPECT_TRUE(t.win.w->Results().Results.empty()) << "nothing calculated before 計算実行";

  QWidget* apply = t.win.Find<QWidget>("RadioGroup28");
  Click(Item(apply, "仕上材あいまい適用"));
  t.win.p.io.answers = {Answer::Yes};
  Click(t.win.Find<QPushButton>("BitBtn23"));
  EXPECT_EQ(t.win.p.io.LastText().rfind("計算は実行できます。しかし、", 0), 0u);
  EXPECT_FALSE(label->isVisible());
  EXPECT_FALSE(t.win.Find<QWidget>("StringGrid7")->isHidden()) << "the exterior materials back for their own work";
  // The floor's block; the walls' rows come with their generators.
  const auto& rows = t.win.w->Results().Results;
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(row::Name(rows[0]), "↑");
  EXPECT_EQ(rows[0].I32(row::kPart), 101);

  // 印刷: A ticked, 印刷開始 gives one document of the room's two pages.
  Click(t.win.Find<QPushButton>("Button29"));
  Click(t.win.Find<QCheckBox>("CheckBox20"));
  EXPECT_TRUE(t.win.Find<QCheckBox>("CheckBox20")->isChecked());
  Click(t.win.Find<QPushButton>("Button31"));
  ASSERT_EQ(t.jobs.size(), 1u) << t.win.p.io.LastText();
  EXPECT_TRUE(t.jobs[0].landscape);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("typea.pdf");
  ASSERT_TRUE(WritePdf(pdf, t.jobs[0], 150));
  if (HavePdfToText()) {
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("［床・天井・その他］材料込み数量調書")) << text.toStdString();
    EXPECT_TRUE(text.contains("［巾木・壁］材料込み数量調書"));
    EXPECT_TRUE(text.contains("TypeA-1F #1 - 2"));
  }

  // A condition that is no number stops the next run with the message.
  Click(t.win.Find<QPushButton>("Button26"));
  auto* opening = t.win.Find<QLineEdit>("edFixAreaCnd");
  EXPECT_EQ(opening->text(), "0.500");
  Click(opening);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  Type("x");
  t.win.p.io.answers = {Answer::Yes, Answer::Yes};
  Click(t.win.Find<QPushButton>("BitBtn13"));
  Click(t.win.Find<QPushButton>("BitBtn23"));
  EXPECT_EQ(t.win.p.io.LastText(), "'x' は有効な浮動小数点値ではありません。");
  Click(opening);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  Type("0.5");

  // Closing writes the result rows and the conditions of the last run.
  const size_t count = rows.size();
  Click(t.win.Find<QPushButton>("Button3"));  // 処理終了
  t.win.w->close();
  EXPECT_FALSE(t.win.w->isVisible()) << t.win.p.io.LastText();
  EXPECT_EQ(t.win.p.Bytes("FiniFinal2.vrb").size(), 4u + 824u * count);
  const std::string shiyo = t.win.p.Bytes("FiniShiyo.vrb");
  ASSERT_EQ(shiyo.size(), 1856u);
  FiniShiyoBlock b = DecodeRecord<FiniShiyoBlock>(std::span<const uint8_t>(
      reinterpret_cast<const uint8_t*>(shiyo.data()), shiyo.size()));
  EXPECT_FLOAT_EQ(b.OpeningArea, 0.5f);
  EXPECT_FLOAT_EQ(b.SkirtingHigh, 0.05f);
  EXPECT_EQ(b.WallName[0], "*");
  EXPECT_EQ(b.WallLayer[0], 2);
}

TEST(FinishingRunForm, ThreeKindsTickedPrintOneDocumentOfFivePagesARoom) {
  RunWindow t;
  t.Open();
  t.MakeRoom();
  t.win.p.io.answers = {Answer::Yes};
  Click(t.win.Find<QPushButton>("BitBtn13"));
  Click(Item(t.win.Find<QWidget>("RadioGroup28"), "仕上材あいまい適用"));
  t.win.p.io.answers = {Answer::Yes};
  Click(t.win.Find<QPushButton>("BitBtn23"));
  ASSERT_FALSE(t.win.w->Results().Results.empty());
  Click(t.win.Find<QPushButton>("Button29"));
  for (const char* box : {"CheckBox20", "CheckBox18", "CheckBox19"}) Click(t.win.Find<QCheckBox>(box));
  Click(t.win.Find<QPushButton>("Button31"));
  ASSERT_EQ(t.jobs.size(), 1u) << t.win.p.io.LastText();
  QTemporaryDir dir;
  const QString pdf = dir.filePath("sheets.pdf");
  ASSERT_TRUE(WritePdf(pdf, t.jobs[0], 150));
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const QString text = PdfText(pdf);
  // The pages in their stacking order, C2, C1, B, A2, A1, one to a page.
  const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 5) << text.toStdString();
  const char* marks[] = {"TypeC-1F #1 - 2", "TypeC-1F #1 - 1", "TypeB-1F #1 - 1", "TypeA-1F #1 - 2", "TypeA-1F #1 - 1"};
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(pages[k].contains(marks[k])) << k << pages[k].toStdString();
  EXPECT_TRUE(pages[0].contains("［巾木・壁］基数量根拠図＋式"));
  EXPECT_TRUE(pages[1].contains("出隅・入隅部"));
  EXPECT_TRUE(pages[2].contains("部屋毎寸法図+部位毎数量集計表"));
  EXPECT_TRUE(pages[2].contains("①床"));
}

TEST(FinishingRunForm, TheEditorOpensOnResetAndPrintsWithBindingInReverseOrder) {
  // A floor that holds calculated rows: no recalculation is pending as the
  // editor opens, so RadioGroup7 reads リセット.
  RunWindow t;
  std::string bytes(4 + 824, '\0');
  bytes[0] = 1;
  bytes[4 + 156] = 101;
  WriteBytes(t.win.p.work / "FiniFinal2.vrb", bytes);
  t.Open();
  ASSERT_EQ(t.win.w->Results().Results.size(), 1u);
  EXPECT_EQ(t.win.w->FiniRun()->Recalc()->ItemIndex(), 1);
  Click(t.win.Find<QPushButton>("Button29"));  // 印刷
  EXPECT_TRUE(t.win.Find<QCheckBox>("CheckBox24")->isChecked()) << "綴じ代";
  EXPECT_TRUE(t.win.Find<QCheckBox>("CheckBox25")->isChecked()) << "部屋逆順";

  // Printer: the file chosen in the print dialog stays the panel's printer.
  QTemporaryDir dir;
  const QString file = dir.filePath("chosen.pdf");
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = true;
    if (auto* name = dialog->findChild<QLineEdit*>("filename")) {
      QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(name, file);
    }
    dialog->accept();
  });
  Click(t.win.Find<QPushButton>("Button33"));
  ASSERT_TRUE(seen) << "the print dialog opened";
  EXPECT_EQ(t.win.w->FiniRun()->Printer()->outputFileName(), file);
}

TEST(FinishingRunForm, ACorrectionWithoutItsLayersIsListedThenPutAtTheFootOfItsPart) {
  RunWindow t;
  // The floor's rows of an earlier run: a correction of layer 5 of the
  // floor's block, which has three materials.
  FiniResultRow kept;
  kept.SetI32(row::kKind, 1);
  kept.SetI32(row::kPart, 101);
  kept.SetStr(row::kName, 100, "補正");
  kept.SetStr(row::kNote, 100, "⇔[5]");
  kept.SetStr(row::kTag, row::kTagWrite, "NonTitle_0");
  kept.SetF32(row::kQty, 1.5f);
  std::string bytes(4, '\0');
  bytes[0] = 1;
  bytes.append(reinterpret_cast<const char*>(kept.b.data()), kept.b.size());
  WriteBytes(t.win.p.work / "FiniFinal2.vrb", bytes);
  t.Open(101, {"フローリング", "合板", "根太"});
  t.MakeRoom();
  // The editor opens on リセット; 修正付 is the user's choice.
  EXPECT_TRUE(Item(t.win.Find<QWidget>("RadioGroup7"), "リセット")->isChecked());
  Click(Item(t.win.Find<QWidget>("RadioGroup7"), "修正付"));
  EXPECT_TRUE(Item(t.win.Find<QWidget>("RadioGroup7"), "修正付")->isChecked());
  t.win.p.io.answers = {Answer::Yes, Answer::Yes};
  Click(t.win.Find<QPushButton>("BitBtn13"));
  Click(t.win.Find<QPushButton>("BitBtn23"));
  auto* label = t.win.Find<QLabel>("Label69");
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), "下記補正項目は修正付再計算で組込不能でした！");
  auto* run = t.win.Find<QPushButton>("BitBtn23");
  EXPECT_EQ(run->text(), "左条件で終了");
  auto* grid = t.win.Find<QTableWidget>("StringGrid6");
  ASSERT_GE(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 1)->text(), "部位/調整対象");
  EXPECT_EQ(grid->item(1, 1)->text(), "床:");
  EXPECT_EQ(grid->item(1, 2)->text(), "⇔[5]");
  EXPECT_EQ(grid->item(1, 6)->text(), "1.50");
  // 各部位の最下行に表示: the correction after two blank rows of its part.
  QWidget* choice = t.win.Find<QWidget>("RadioGroup28");
  Click(Item(choice, "各部位の最下行に表示"));
  Click(run);
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(run->text(), "計算実行");
  const auto& rows = t.win.w->Results().Results;
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(row::Tag(rows.back()), "Resumed");
  EXPECT_EQ(row::Note(rows.back()), "");
  EXPECT_EQ(rows[rows.size() - 2].I32(row::kCount), 0);
  EXPECT_EQ(row::Name(rows[0]), "フローリング");
}

TEST(FinishingRunForm, ClosingAProjectWithoutFinishingDataLeavesEveryFinishingFile) {
  PlanEditorWindow win;
  // The unit list has "m2" but no "㎡".
  std::string units(4, '\0');
  units[0] = 1;
  std::string unit(21, '\0');
  unit[0] = 2;
  unit[1] = 'm';
  unit[2] = '2';
  WriteBytes(win.p.home.Path() / "FiniUnit.vrb", units + unit);
  win.Open(4, {"", "基礎", "1F", "2F", "3F"});
  SetPlanEditorEngine(win.w.get(), std::make_unique<FiniEngine>());
  win.w->show();
  QApplication::processEvents();
  win.w->close();
  for (int32_t f = 1; f <= 4; ++f) {
    EXPECT_EQ(win.p.Bytes(OutFacedZoneFileName(f)), std::string(4, '\0')) << f;
    EXPECT_EQ(win.p.Bytes(GTypeAssignFileName(f)), std::string(4, '\0')) << f;
  }
  const auto master = ReadBytes(win.p.home.Path() / kOuterMasterFile);
  EXPECT_EQ(master.size(), 16688u);
  const auto rows = LoadFiniMasterOutFaced(win.p.home.Path(), {}, {});
  ASSERT_EQ(rows.size(), 7u);
  for (size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(ReadOuterMasterRow(rows[r]).Name, r == 3 || r == 5 ? "押出ポリスチレンフォーム打込" : "ウレタンフォーム吹付");
    EXPECT_EQ(ReadOuterMasterRow(rows[r]).Unit, "m2");
  }
  EXPECT_EQ(win.p.Bytes("FiniFinalWall2.vrb"), std::string(4, '\0'));
}

}  // namespace
}  // namespace vorb::test
