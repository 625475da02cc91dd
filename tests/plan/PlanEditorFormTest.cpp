// The plan editor window 意匠部材: opening, the floor box, floor change,
// the tool buttons and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "plan/PlanFixture.h"
#include "plan/model/PlanRules.h"
#include "plan/forms/FinishingRun.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/forms/PlanEditorForm.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"
#include "support/StringBytes.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// Fixture for the editor window. Before the window is built, it writes floor 2's object file with
// one girder "G1" and its thickening file with two records, so opening the window loads them. The
// window is not shown; tests that need it visible call show themselves.
struct Editor {
  test::PlanProject p;
  std::unique_ptr<Tcomplex> w;

  // Floor names are indexed by floor number, so entry 0 is empty and floor 2 is named "1F". The
  // range table is put in place before the window is constructed.
  explicit Editor(int32_t floors = 3) {
    PutBuiltInRangeMax(G().RangeMaxData);
    // ObjectIndex 0 points at the single object written for floor 2. The record is written twice,
    // so a loaded floor 2 holds exactly two thickenings.
    MashiconRec kept;
    kept.ObjectIndex = 0;
    p.Write(CpxObjectFileName(2), std::vector<CpxPlanObject>{test::Object(2, "G1", 0, 0)});
    p.Write(MashiconFileName(2), std::vector<MashiconRec>{kept, kept});
    w = std::make_unique<Tcomplex>(p.work, p.home.Path(), floors,
                                   std::vector<std::string>{"", "基礎", "1F", "2F", "RF"});
  }
  QPushButton* Button(const char* name) { return w->findChild<QPushButton*>(name); }
  QComboBox* Floors() { return w->findChild<QComboBox*>("ComboBox1"); }
  // True only when the window really went away; a refused close leaves it visible.
  bool Close() {
    w->close();
    return !w->isVisible();
  }
};

// With 3 floors the box lists floors 3, 2, 1 top down as "2F", "1F", "基礎". The current text "1F"
// therefore matches CurFloor 2.
TEST(PlanEditorForm, OpeningSeedsTheRulesAndShowsFloorTwoWithTheFloorsTopFirst) {
  Editor e;
  EXPECT_EQ(e.w->windowTitle(), "意匠部材");
  EXPECT_TRUE(e.w->windowState() & Qt::WindowMaximized);
  QComboBox* floors = e.Floors();
  ASSERT_EQ(floors->count(), 3);
  EXPECT_EQ(floors->itemText(0), "2F");
  EXPECT_EQ(floors->itemText(2), "基礎");
  EXPECT_EQ(floors->currentText(), "1F");
  EXPECT_EQ(e.w->Model().CurFloor, 2);
  EXPECT_EQ(e.w->Model().PlanMashicons.size(), 2u);
  // The fresh rules are written on first opening, and kept afterwards.
  const std::pair<const char*, size_t> seeded[] = {{"ComplexFiniMashiBasisV2.vrb", 76},
                                                   {"ComplexFiniSlitTypeV1.vrb", 46},
                                                   {"ComplexFiniSlitShiyo.vrb", 3392}};
  // The byte sizes pin the exact rules written on first opening.
  for (auto [name, size] : seeded) {
    ASSERT_TRUE(e.p.Has(name)) << name;
    EXPECT_EQ(fs::file_size(e.p.work / name), size) << name;
  }
}

TEST(PlanEditorForm, TheSlitTypeChoiceKeepsItsItemThroughTheRulesWhileItIsRegistered) {
  Editor e;
  auto* types = e.w->findChild<QComboBox*>("ComboBox3");
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 2);
  EXPECT_EQ(types->itemText(0), "完全スリット");
  EXPECT_EQ(types->itemText(1), "部分スリット");
  EXPECT_EQ(types->currentIndex(), 0);
  // The second type is chosen before the rules open, so the test can see whether that choice
  // survives them.
  types->setCurrentIndex(1);
  e.w->Button2Click();  // 構造SLIT: the rules open on the slit page with its register
  struct Case {
    bool dropSecond;  // the second type is taken out of the register
    int count, index;
  } cases[] = {{false, 2, 1}, {true, 1, 0}};
  for (const Case& c : cases) {
    // The handler acts on the modal rules dialog that Button10Click opens. Clearing the name cell
    // of row 1 drops the second type, so the choice falls back to index 0 with one item left.
    test::WhenModal([&](QWidget* modal) {
      auto* reg = modal->findChild<QTableWidget*>("sgrSlitType");
      if (c.dropSecond && reg && reg->item(1, 1)) reg->item(1, 1)->setText("");
      modal->close();
    });
    e.w->Button10Click();
    EXPECT_EQ(types->count(), c.count) << c.dropSecond;
    EXPECT_EQ(types->currentIndex(), c.index) << c.dropSecond;
  }
}

TEST(PlanEditorForm, TheEditorOpensOnResetWithoutAPendingRecalculation) {
  // The results file is a 4-byte header whose first byte holds the row count, followed by kSize
  // bytes a row. With 2 rows it is 4 + 2 × kSize bytes.
  for (size_t rows : {0u, 2u}) {
    test::PlanProject p;
    std::vector<uint8_t> file(4 + rows * FiniResultRow::kSize);
    file[0] = static_cast<uint8_t>(rows);
    WriteFileAtomic(p.work / FiniFinalFileName(2), file);
    PutBuiltInRangeMax(G().RangeMaxData);
    Tcomplex w(p.work, p.home.Path(), 3, {"", "基礎", "1F", "2F"});
    ASSERT_EQ(w.Results().Results.size(), rows);
    // Results or none, no recalculation is pending as the editor opens.
    EXPECT_EQ(w.FiniRun()->Recalc()->ItemIndex(), 1) << rows;
  }
}

// With one floor the only entry is floor 1, "基礎".
TEST(PlanEditorForm, AOneFloorProjectOpensOnItsOnlyEntry) {
  Editor e(1);
  EXPECT_EQ(e.w->Model().CurFloor, 1);
  ASSERT_EQ(e.Floors()->count(), 1);
  EXPECT_EQ(e.Floors()->currentText(), "基礎");
}

// Mode 1 disables Button11, and closing is refused with the message. Button3Click ends the mode
// and frees the buttons again.
TEST(PlanEditorForm, ClosingIsRefusedWhileAModeHoldsTheButtonsAndSavesOtherwise) {
  Editor e;
  e.w->show();
  e.w->Button1Click();
  EXPECT_EQ(e.w->Model().PlanWorkMode, 1);
  EXPECT_FALSE(e.Button("Button11")->isEnabled());
  EXPECT_FALSE(e.Close());
  ASSERT_FALSE(e.p.io.shown.empty());
  EXPECT_EQ(e.p.io.shown.back().text, "【処理終了】Clickなどで作業を終了してから画面を閉じてください。");
  e.w->Button3Click();
  EXPECT_EQ(e.w->Model().PlanWorkMode, 0);
  EXPECT_TRUE(e.Button("Button11")->isEnabled());
  // The thickening file is removed first, so its reappearance with 4 + 2 × MashiconRec::kSize
  // bytes proves that closing rewrote both records.
  fs::remove(e.p.work / MashiconFileName(2));
  EXPECT_TRUE(e.Close());
  EXPECT_EQ(e.p.Bytes(MashiconFileName(2)).size(), 4u + 2u * MashiconRec::kSize)
      << "closing writes the floor's thickenings";
}

// Leaving floor 2 clears 結果, ends the work mode and loads floor 1, which has no thickenings.
// Returning reloads floor 2's two records from its file.
TEST(PlanEditorForm, AFloorChangeAndBackKeepsTheThickenings) {
  Editor e;
  e.w->Button1Click();
  e.w->FiniRun()->ResultCheck()->setChecked(true);
  e.w->ChangeFloor(1);
  EXPECT_FALSE(e.w->FiniRun()->ResultCheck()->isChecked()) << "結果 is cleared";
  EXPECT_EQ(e.w->Model().CurFloor, 1);
  EXPECT_EQ(e.Floors()->currentText(), "基礎");
  EXPECT_EQ(e.w->Model().PlanWorkMode, 0);
  EXPECT_TRUE(e.Button("Button11")->isEnabled()) << "the floor change frees the buttons";
  EXPECT_TRUE(e.w->Model().PlanMashicons.empty());
  e.w->ChangeFloor(2);
  EXPECT_EQ(e.w->Model().PlanMashicons.size(), 2u);
}

TEST(PlanEditorForm, ASaveThatFailsIsShownAndKeepsTheFloorAndTheWindow) {
  Editor e;
  e.w->show();
  // A folder where the floor's results belong: no file can take its place.
  fs::create_directory(e.p.work / "FiniFinal2.vrb");
  e.w->ChangeFloor(1);
  EXPECT_EQ(e.w->Model().CurFloor, 2);
  EXPECT_EQ(e.Floors()->currentText(), "1F");
  ASSERT_EQ(e.p.io.shown.size(), 1u);
  EXPECT_NE(e.p.io.LastText().find("FiniFinal2.vrb"), std::string::npos) << e.p.io.LastText();
  EXPECT_FALSE(e.Close());
  EXPECT_EQ(e.p.io.shown.size(), 2u);
  fs::remove(e.p.work / "FiniFinal2.vrb");
  // Once the directory is gone, closing succeeds and writes the results file.
  EXPECT_TRUE(e.Close());
  EXPECT_TRUE(e.p.Has("FiniFinal2.vrb"));
}

// Each case pairs a button handler with the work mode it sets. Every mode locks the toolbar
// (ToolbarLock 1, Button9 disabled), and Button3Click returns to mode 0 with the lock released.
TEST(PlanEditorForm, ModeButtons) {
  Editor e;
  // 部屋 and ２次壁 on the foundation level change nothing.
  e.w->ChangeFloor(1);
  e.w->Button5Click();
  e.w->Button11Click();
  EXPECT_EQ(e.w->Model().PlanWorkMode, 0);
  EXPECT_TRUE(e.Button("Button11")->isEnabled());
  e.w->ChangeFloor(2);
  struct Case {
    void (Tcomplex::*click)();
    int32_t mode;
  };
  const Case cases[] = {{&Tcomplex::Button1Click, 1},  {&Tcomplex::Button9Click, 2},
                        {&Tcomplex::Button2Click, 3},  {&Tcomplex::Button5Click, 20},
                        {&Tcomplex::Button11Click, 1005}};
  for (const Case& c : cases) {
    (e.w.get()->*c.click)();
    EXPECT_EQ(e.w->Model().PlanWorkMode, c.mode);
    EXPECT_EQ(e.w->Tags().ToolbarLock, 1) << c.mode;
    EXPECT_FALSE(e.Button("Button9")->isEnabled()) << c.mode;
    e.w->Button3Click();
    EXPECT_EQ(e.w->Model().PlanWorkMode, 0);
    EXPECT_EQ(e.w->Tags().ToolbarLock, 0);
    EXPECT_TRUE(e.Button("Button9")->isEnabled()) << c.mode;
  }
  // ﾃﾞｰﾀ表示 twice in 開口 shows, then hides the data panel; in mode 0 it
  // only repaints.
  e.w->Button4Click();
  EXPECT_FALSE(e.w->DataPanelShown());
  e.w->Button9Click();
  e.w->Button4Click();
  EXPECT_TRUE(e.w->DataPanelShown());
  e.w->Button4Click();
  EXPECT_FALSE(e.w->DataPanelShown());
}

TEST(PlanEditorForm, DialogKeysNeitherMoveTheFocusNorClose) {
  Editor e;
  e.w->show();
  test::StartTyping(e.w.get());
  QWidget* before = QApplication::focusWidget();
  // None of these keys may move the focus or close the window.
  for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Return, Qt::Key_Escape}) {
    test::Press(k);
    EXPECT_EQ(QApplication::focusWidget(), before) << k;
    EXPECT_TRUE(e.w->isVisible()) << k;
  }
}

// The controls of a window that lie partly outside it, one line each.
std::string OutsideWindow(QWidget* window) {
  std::string out;
  const QRect area = window->rect();
  for (QWidget* c : window->findChildren<QWidget*>()) {
    // Separate windows such as popups are skipped, as are controls of zero width or height.
    if (!c->isVisibleTo(window) || c->width() <= 0 || c->height() <= 0 || c->isWindow()) continue;
    // Only what the user works with: the plan's own pictures may scroll.
    if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLineEdit*>(c) && !qobject_cast<QComboBox*>(c) &&
        !qobject_cast<QTableWidget*>(c))
      continue;
    // The control's rectangle is mapped into window coordinates, and the whole of it must lie
    // inside the client rect.
    const QRect at(c->mapTo(window, QPoint(0, 0)), c->size());
    if (!area.contains(at)) out += c->objectName().toStdString() + " ";
  }
  return out;
}

// On a 1600 × 1200 and a 1280 × 1024 screen every control of every mode
// lies inside the window's client area (a title bar of 30 pixels taken off).
TEST(PlanEditorForm, EveryControlIsOnScreenInEveryMode) {
  // Every screen size is combined with every mode, using a fresh Editor each time so no earlier
  // layout carries over. The empty mode clicks no button.
  for (const QSize screen : {QSize(1600, 1200), QSize(1280, 1024)}) {
    for (const char* mode : {"", "Button1", "Button9", "Button2", "Button5", "Button11", "Button24ms"}) {
      SCOPED_TRACE(std::to_string(screen.width()) + " " + mode);
      Editor e;
      e.w->show();
      if (*mode) test::Click(e.Button(mode));
      // The maximized state is cleared so the window takes the given size. The 30 pixels stand for
      // the title bar.
      e.w->setWindowState(Qt::WindowNoState);
      e.w->resize(screen.width(), screen.height() - 30);
      QApplication::processEvents();
      EXPECT_LE(e.w->height(), screen.height() - 30);
      EXPECT_EQ(OutsideWindow(e.w.get()), "");
    }
  }
}

}  // namespace
}  // namespace vorb
