// The rules form (一般仕様書) driven by keys sent to the focused control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "common/draw/PageCanvas.h"
#include "common/forms/PrintPreview.h"
#include "plan/model/PlanRules.h"
#include "plan/forms/MashiBasisForm.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"
#include "support/LayoutCheck.h"
#include "support/PdfText.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// Fixture: each test gets its own temporary home, with a work folder and a shared folder, and
// freshly loaded rules. Its message boxes are answered from a scripted queue, and its print jobs
// are collected in jobs so nothing reaches a printer.
struct RulesForm : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
  fs::path share = home.Path();
  MashiRules rules;
  // All 101 rebar names are copied from the built-in range limits and handed to every form the
  // test opens.
  std::array<std::string, 101> names;
  std::vector<PrintJob> jobs;
  PrintRunner keep;

  void SetUp() override {
    RangeMaxRec r;
    PutBuiltInRangeMax(r);
    names = r.RebarName;
    // Resets the remembered page so that each test starts from its mode alone; the last test shows
    // a page chosen on one form being reused by the next opening.
    MashiBasisPage() = 0;
    // An empty string from LoadMashiRules means the rules were loaded without error.
    ASSERT_EQ(LoadMashiRules(rules, work, share), "");
    // SetPrintRunner hands back the runner it replaces, and TearDown puts that one back; until
    // then each job is only recorded.
    keep = SetPrintRunner([this](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  }
  void TearDown() override { SetPrintRunner(keep); }

  // The tests show how mode and wallBars choose the first page. Mode 1 opens page 1. Mode 3 opens
  // page 2 with one wall bar and page 3 with two. Mode 0 opens no page, and mode 20 reopens the
  // remembered page. StartTyping makes the form the target of the simulated keys.
  std::unique_ptr<TMashiBasisform> Open(int32_t mode, int32_t wallBars = 1) {
    auto w = std::make_unique<TMashiBasisform>(rules, work, share, names, mode, wallBars);
    test::StartTyping(w.get());
    return w;
  }
  template <class W = QLineEdit>
  static W* Find(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Clicks an edit and types over its whole text.
  static void Retype(QLineEdit* e, const QString& text) {
    test::Click(e);
    test::Press(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      test::Press(Qt::Key_Delete);
    else
      test::Type(text);
  }
  // Reads the work copy of the basis block as raw bytes, so Str and I32 can check values at fixed
  // byte offsets.
  std::string Block() const { return test::ReadBytes(work / "ComplexFiniMashiBasisV2.vrb"); }
};

TEST_F(RulesForm, FreshRulesShowAndAClosedGirderPageStoresTheTypedKind) {
  auto w = Open(1);
  EXPECT_EQ(w->windowTitle(), "一般仕様書");
  EXPECT_EQ(w->size(), QSize(906, 720));
  EXPECT_EQ(w->Page(), 1);
  // Page 1 is visited last, so the form ends on its first page after CutTexts has checked all
  // three pages for clipped text.
  for (int page : {2, 3, 1}) {
    w->ShowPage(page);
    const auto cut = test::CutTexts(w.get());
    EXPECT_TRUE(cut.empty()) << page << test::Listed(cut);
  }
  struct Shown {
    const char* edit;
    const char* text;
  } shown[] = {{"ed70", "70"}, {"edD16", "D16"}, {"edKataPitch", "300"}, {"a2", "D13"}, {"a3", "@400"},
               {"a4", "45d+45d"}, {"a5", "D13"}, {"a6", "本1"}, {"a7", "L"}, {"a8", "D"}, {"a9", "@"}, {"h9", "@"}};
  for (const Shown& s : shown) EXPECT_EQ(Find(*w, s.edit)->text(), s.text) << s.edit;
  EXPECT_FALSE(Find(*w, "edKataPitch")->isEnabled());

  Retype(Find(*w, "edD16"), "D13");
  test::Press(Qt::Key_Return);
  test::ExpectFocus(Find(*w, "edD16"));
  Retype(Find(*w, "ed2"), "");
  io.answers.push_back(Answer::No);
  w->close();
  EXPECT_FALSE(w->isVisible());
  // Closing asks one question only, about the shared copy, and the queued No keeps the shared
  // folder untouched.
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"梁打増補強要領の仕様を共有データとして保存しますか？"});
  EXPECT_EQ(test::Str(Block(), 12), "D13");
  EXPECT_EQ(test::Str(Block(), 18), "0");  // an empty girder text is stored as "0"
  EXPECT_FALSE(fs::exists(share / "ComplexFiniMashiBasisV2.vrb"));
  const std::string table = test::ReadBytes(work / "ComplexFiniSlitShiyo.vrb");
  // The slit table holds records of 424 bytes each. The int32 at offset 420 of every record is -1
  // in records 0 to 3 and 0 in records 4 to 7.
  for (size_t r = 0; r < 8; ++r) EXPECT_EQ(test::I32(table, 424 * r + 420), r < 4 ? -1 : 0) << r;
}

TEST_F(RulesForm, AWrongShoulderKindKeepsTheFormAndWritesNothing) {
  const std::string before = Block();
  auto w = Open(1);
  Retype(Find(*w, "edD16"), "d16");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(io.LastText(), "肩筋の鉄筋種類が不適当です。再入力してください。");
  test::ExpectFocus(Find(*w, "edD16"));
  // Leaving it is refused too: the focus comes back to it.
  io.Clear();
  test::Press(Qt::Key_Tab);
  // The refused Tab only turns into a message and a focus return once pending events have run.
  QApplication::processEvents();
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"肩筋の鉄筋種類が不適当です。再入力してください。"});
  test::ExpectFocus(Find(*w, "edD16"));
  io.Clear();
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"肩筋の鉄筋種類が不適当です。再入力してください。"});
  test::ExpectFocus(Find(*w, "edD16"));
  // A refused close leaves the block byte for byte as it was, and rules.Basis keeps its loaded
  // text.
  EXPECT_EQ(Block(), before);
  EXPECT_EQ(rules.Basis.Texts[0], "70");

  // Corrected, the close asks about the shared copy; Yes writes the block only.
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("D19");
  Retype(Find(*w, "ed70"), "90");
  io.Clear();
  io.answers.push_back(Answer::Yes);
  w->close();
  EXPECT_FALSE(w->isVisible());
  // On page 1, Yes writes only the basis block to the shared folder, and its first string is the
  // 90 typed into ed70.
  EXPECT_EQ(test::Str(test::ReadBytes(share / "ComplexFiniMashiBasisV2.vrb"), 0), "90");
  EXPECT_FALSE(fs::exists(share / "ComplexFiniSlitTypeV1.vrb"));
  EXPECT_FALSE(fs::exists(share / "ComplexFiniSlitShiyo.vrb"));
}

// A clearance that is no whole number is found before anything is written
// (all three files stay as they were) and the form stays on it.
TEST_F(RulesForm, AClearanceThatIsNoWholeNumberStopsTheCloseBeforeAnyFile) {
  // Both work files are captured first so the test can show that the refused close wrote neither.
  const std::string block = Block(), types = test::ReadBytes(work / "ComplexFiniSlitTypeV1.vrb");
  auto w = Open(3, 2);
  EXPECT_EQ(w->Page(), 3);
  Retype(Find(*w, "edSlitZero6"), "1.5");
  io.Clear();
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"'1.5' は整数ではありません"});
  test::ExpectFocus(Find(*w, "edSlitZero6"));
  EXPECT_EQ(Block(), block);
  EXPECT_EQ(test::ReadBytes(work / "ComplexFiniSlitTypeV1.vrb"), types);

  // An empty clearance passes the whole-number check, so the second close goes ahead.
  Retype(Find(*w, "edSlitZero6"), "");
  io.Clear();
  io.answers.push_back(Answer::Yes);
  w->close();
  EXPECT_FALSE(w->isVisible());
  // On page 3 the question is about the slits, so Yes shares both slit files and leaves the basis
  // block unshared.
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"構造スリット（シングル/ダブル配筋の壁）の仕様を共有データとして保存しますか？"});
  EXPECT_TRUE(fs::exists(share / "ComplexFiniSlitTypeV1.vrb"));
  EXPECT_TRUE(fs::exists(share / "ComplexFiniSlitShiyo.vrb"));
  EXPECT_FALSE(fs::exists(share / "ComplexFiniMashiBasisV2.vrb"));
}

TEST_F(RulesForm, BarsAreEnteredKeyByKeyIntoTheirSlots) {
  auto w = Open(3, 1);
  EXPECT_EQ(w->Page(), 2);
  // On Enter, the short form "D10.13" is stored as two kinds and shown as "D10.D13", and the focus
  // moves on to b3.
  Retype(Find(*w, "b2"), "D10.13");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(Find(*w, "b2")->text(), "D10.D13");
  test::ExpectFocus(Find(*w, "b3"));
  test::Press(Qt::Key_A, Qt::ControlModifier);
  // b3 takes a number and shows it with "@" in front; b4 takes a formula and keeps the focus after
  // Enter.
  test::TypeEnter("200");
  EXPECT_EQ(Find(*w, "b3")->text(), "@200");
  test::ExpectFocus(Find(*w, "b4"));
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("40d");
  test::ExpectFocus(Find(*w, "b4"));
  // Bars A always count: Space shows "本", the count follows.
  Retype(Find(*w, "b6"), "");
  test::Press(Qt::Key_Space);
  EXPECT_EQ(Find(*w, "b6")->text().trimmed(), "本");
  test::TypeEnter("3");
  EXPECT_EQ(Find(*w, "b6")->text(), "本3");
  // Bars B switched to count and back.
  Retype(Find(*w, "b8"), "D16");
  test::Press(Qt::Key_Return);
  // Return on b8 moves to b9. There each Space switches between the count sign 本 and the pitch
  // sign @, even when the text is selected.
  test::Press(Qt::Key_Space);
  EXPECT_EQ(Find(*w, "b9")->text().trimmed(), "本");
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Press(Qt::Key_Space);
  EXPECT_EQ(Find(*w, "b9")->text().trimmed(), "@");
  // A refused spacing keeps its text and its slot.
  Retype(Find(*w, "b6"), "1..2");
  test::Press(Qt::Key_Return);
  // The message quotes only the part after the first dot, ".2", as the text that is not a whole
  // number.
  EXPECT_EQ(io.LastText(), "'.2' は整数ではありません");
  EXPECT_EQ(Find(*w, "b6")->text(), "1..2");
  test::ExpectFocus(Find(*w, "b6"));
  // A spacing left without Enter is not stored.
  Retype(Find(*w, "c3"), "300");
  // c3 loses the focus by a click without Enter, so Shiyo[2] keeps the 400 it was loaded with.
  test::Click(Find(*w, "c4"));

  // The b edits feed Shiyo[1]: D10.D13 gives kinds 1 and 2, @200 gives count 200, and B's pitch
  // mode gives count 0 with IsPitch 1.
  const SlitShiyoRec& s = rules.Shiyo[1];
  EXPECT_EQ(s.Dowel.Kind1, 1);
  EXPECT_EQ(s.Dowel.Kind2, 2);
  EXPECT_EQ(s.Dowel.Count1, 200);
  EXPECT_EQ(s.DowelFormula, "40d");
  EXPECT_EQ(s.BarA.Count1, 3);
  EXPECT_EQ(s.BarA.IsPitch, 0);
  EXPECT_EQ(s.BarB.Kind1, 3);
  EXPECT_EQ(s.BarB.IsPitch, 1);
  EXPECT_EQ(s.BarB.Count1, 0);
  EXPECT_EQ(rules.Shiyo[2].Dowel.Count1, 400);

  io.answers.push_back(Answer::No);
  w->close();
  const std::string table = test::ReadBytes(work / "ComplexFiniSlitShiyo.vrb");
  // Record 1 starts at byte 424; within it the first kind sits at +32, the count at +40 and the
  // formula string at +116.
  EXPECT_EQ(test::I32(table, 424 + 32), 1);
  EXPECT_EQ(test::I32(table, 424 + 40), 200);
  EXPECT_EQ(test::Str(table, 424 + 116), "40d");
  // The second form reads its values back from the work files written by the close, not from the
  // form that was closed.
  auto again = Open(3, 1);
  EXPECT_EQ(Find(*again, "b2")->text(), "D10.D13");
  EXPECT_EQ(Find(*again, "c3")->text(), "@400");
}

// The register shows the stored names only; an emptied row closes up.
TEST_F(RulesForm, TheRegisterShowsAndStoresItsNamesOnly) {
  // One stored name gives a second, empty row that still shows its number, right-aligned in three
  // characters as "  2".
  rules.SlitTypes = {MakeSlitType("完全スリット")};
  auto w = Open(3, 1);
  auto* g = Find<QTableWidget>(*w, "sgrSlitType");
  EXPECT_EQ(g->item(0, 1)->text(), "完全スリット");
  EXPECT_EQ(g->item(1, 1)->text(), "");
  EXPECT_EQ(g->item(1, 0)->text(), "  2");
  io.answers.push_back(Answer::No);
  w->close();
  ASSERT_EQ(rules.SlitTypes.size(), 1u);

  // Row 2 (C) is emptied through the cell editor, F2 then Ctrl+A, Delete and Return. The close
  // drops that entry, so D moves up to index 2.
  rules.SlitTypes = {MakeSlitType("A"), MakeSlitType("B"), MakeSlitType("C"), MakeSlitType("D"), MakeSlitType("E")};
  auto w2 = Open(3, 1);
  auto* g2 = Find<QTableWidget>(*w2, "sgrSlitType");
  test::Click(g2);
  g2->setCurrentCell(2, 1);
  test::Press(Qt::Key_F2);
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::Press(Qt::Key_Delete);
  test::Press(Qt::Key_Return);
  io.answers.push_back(Answer::No);
  w2->close();
  ASSERT_EQ(rules.SlitTypes.size(), 4u);
  EXPECT_EQ(rules.SlitTypes[2].Name, "D");
  // The plan editor's slit type choice keeps its item while in range.
  std::vector<std::string> items;
  // With four names, index 3 keeps its place, but index 4 is past the end and falls back to 0.
  EXPECT_EQ(SlitTypeChoice(rules, 3, items), 3);
  EXPECT_EQ(items, (std::vector<std::string>{"A", "B", "D", "E"}));
  EXPECT_EQ(SlitTypeChoice(rules, 4, items), 0);
  // The first int32 of the slit-type file is the count of stored names.
  EXPECT_EQ(test::I32(test::ReadBytes(work / "ComplexFiniSlitTypeV1.vrb"), 0), 4);
}

TEST_F(RulesForm, OpenedFromAnotherModeShowsNoPageAndAsksNothing) {
  auto w = Open(0);
  EXPECT_EQ(w->Page(), 0);
  // The slit-type register belongs to the form before any slit page shows it.
  EXPECT_NE(w->findChild<QTableWidget*>("sgrSlitType"), nullptr);
  // Closing without a page asks nothing, yet it still writes the slit table again: 3392 bytes,
  // which is 8 records of 424.
  fs::remove(work / "ComplexFiniSlitShiyo.vrb");
  w->close();
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_EQ(test::ReadBytes(work / "ComplexFiniSlitShiyo.vrb").size(), 3392u);
  // The page chosen with a page button is kept for the next opening.
  auto w2 = Open(0);
  // BitBtn3 shows page 3, which becomes the remembered page; Open(20) then opens on it.
  test::Click(Find<QPushButton>(*w2, "BitBtn3"));
  io.answers.push_back(Answer::No);
  w2->close();
  EXPECT_EQ(Open(20)->Page(), 3);
}

TEST_F(RulesForm, ResetRestoresTheGirderTextsButNotThePitch) {
  auto w = Open(1);
  Retype(Find(*w, "ed35aa"), "40");
  Retype(Find(*w, "edKataPitch"), "250");  // disabled in count mode: stays
  // RadioGroup14_1 puts CountMode at 0 and enables the pitch edit, so the second 250 is taken.
  test::Click(Find<QRadioButton>(*w, "RadioGroup14_1"));
  EXPECT_EQ(rules.Basis.CountMode, 0);
  EXPECT_TRUE(Find(*w, "edKataPitch")->isEnabled());
  Retype(Find(*w, "edKataPitch"), "250");
  // RadioGroup13_2 puts SizeRule at 2, which disables the shoulder kind edit.
  test::Click(Find<QRadioButton>(*w, "RadioGroup13_2"));
  EXPECT_EQ(rules.Basis.SizeRule, 2);
  EXPECT_FALSE(Find(*w, "edD16")->isEnabled());
  // Button1 restores the girder texts, for example 40 back to 35, and puts both modes back to 1
  // and 0. The pitch of 250 stays as typed.
  test::Click(Find<QPushButton>(*w, "Button1"));
  EXPECT_EQ(Find(*w, "ed35aa")->text(), "35");
  EXPECT_EQ(Find(*w, "edKataPitch")->text(), "250");
  EXPECT_TRUE(Find(*w, "edD16")->isEnabled());
  EXPECT_EQ(rules.Basis.CountMode, 1);
  EXPECT_EQ(rules.Basis.SizeRule, 0);
}

TEST_F(RulesForm, TheSlitSheetPrintsTheEightPatternsAsOneDocument) {
  auto w = Open(3, 2);
  test::Click(Find<QCheckBox>(*w, "h11"));
  test::Click(Find<QRadioButton>(*w, "e1_2"));
  test::Click(Find<QPushButton>(*w, "BitBtn4"));
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0].landscape);
  // An A4 landscape sheet (297 mm by 210 mm) at 600 dpi, which gives 7016 by 4961 pixels.
  RecordingCanvas c(7016, 4961, 600);
  jobs[0].draw(c);
  EXPECT_EQ(c.Pages(), 1);
  // The drawing holds all eight patterns on one page, so each pattern title shows up twice.
  for (const char* t : {"<垂直スリットパタン１>", "<垂直スリットパタン２>", "<水平スリットパタン１>", "<水平スリットパタン２>"}) {
    int n = 0;
    for (const auto& item : c.Texts()) n += item.text == QString::fromUtf8(t);
    EXPECT_EQ(n, 2) << t;
  }
  // Pattern positions: column 2 of the double-bar band.
  const int W = 7016 - 100, H = 4961 - 100;
  const int mx = (W * 89 / 1000) / 120, my = H * 25 / 300, lh = (H - my) / 40, cw = (W - mx) / 4;
  const auto* title = c.FindText("構造スリット仕様（ダブル配筋の壁）");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->points[0], QPoint(mx, 20 * lh + my / 12 + my));
  EXPECT_NE(c.FindText("壁縦筋と同ピ ッチ"), nullptr);
  EXPECT_NE(c.FindText("横筋は内側だけ定着させる　・・・  b"), nullptr);
  EXPECT_EQ(c.FindText("横筋は内側だけ定着させる　・・・  b")->points[0].x(), mx + cw / 4);
  // The PDF text check runs only where the pdftotext tool can be found; otherwise it is skipped.
  if (test::HavePdfToText()) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("slits.pdf");
    ASSERT_TRUE(WritePdf(pdf, jobs[0]));
    const QString text = test::PdfText(pdf);
    for (const char* t : {"垂直スリットパタン１", "垂直スリットパタン２", "水平スリットパタン１", "水平スリットパタン２"})
      EXPECT_EQ(text.count(QString::fromUtf8(t)), 2) << t;
  }
}

}  // namespace
}  // namespace vorb
