// The input behaviour shared by every window, on plain widgets: typing
// over shown values, modifier keys, Esc, Japanese standard buttons and
// the message boxes' captions and focus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "common/forms/InputBehaviour.h"
#include "common/forms/QtUserIO.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// A small form: two boxes showing values, as the program's forms do.
struct Form : QDialog {
  QLineEdit* first = new QLineEdit("0.00", this);
  QLineEdit* second = new QLineEdit("0.00", this);
  Form() {
    auto* l = new QVBoxLayout(this);
    l->addWidget(first);
    l->addWidget(second);
  }
};

TEST(InputBehaviour, KeyboardEntryTypesOverTheShownValue) {
  struct Case {
    const char* how;
    std::function<void(Form&)> enter;
    const char* expected;
  } cases[] = {
      {"Tab", [](Form&) { test::Press(Qt::Key_Tab); }, "300"},
      {"a form moving the focus (Enter walk)", [](Form& f) { f.second->setFocus(); }, "300"},
      {"a click places the caret", [](Form& f) { test::Click(f.second); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Form f;
    test::StartTyping(&f);
    ASSERT_EQ(QApplication::focusWidget(), f.first);
    c.enter(f);
    ASSERT_EQ(QApplication::focusWidget(), f.second);
    test::Type("300");
    if (c.expected) EXPECT_EQ(f.second->text(), c.expected);
    else EXPECT_NE(f.second->text(), "300");  // inserted at the caret
  }
}

TEST(InputBehaviour, ModifierKeysAloneNeverReachAControl) {
  // A grid whose editor opens on any key: Shift, Ctrl or Alt alone must
  // not open it (and no form handler sees them).
  QTableWidget grid(2, 2);
  grid.setEditTriggers(QAbstractItemView::AnyKeyPressed);
  grid.setItem(0, 0, new QTableWidgetItem("D13"));
  test::StartTyping(&grid);
  grid.setFocus();
  grid.setCurrentCell(0, 0);
  for (Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    test::Press(mod == Qt::ShiftModifier ? Qt::Key_Shift : mod == Qt::ControlModifier ? Qt::Key_Control : Qt::Key_Alt, mod);
    EXPECT_EQ(QApplication::focusWidget(), &grid) << "an editor opened";
  }
  // A typed capital opens the editor and replaces the cell's text.
  test::Type("SD390");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(grid.item(0, 0)->text(), "SD390");
}

TEST(InputBehaviour, EscapeClosesNoWindowOfOursButStandardDialogs) {
  Form f;
  test::StartTyping(&f);
  test::Press(Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
  AllowEscape(&f);
  test::Press(Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());

  QMessageBox box(QMessageBox::Question, "確認", "?", QMessageBox::Yes | QMessageBox::No);
  test::WhenModal([](QWidget*) { test::Press(Qt::Key_Escape); });
  EXPECT_EQ(box.exec(), QMessageBox::No);
}

TEST(InputBehaviour, StandardButtonsReadJapanese) {
  QMessageBox box(QMessageBox::Question, "確認", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&').left(2), "はい");
  EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&').left(3), "いいえ");
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&').left(5), "キャンセル");
}

// The program's message boxes: caption by dialog type, the default
// button, and the focus back on the box being edited afterwards.
TEST(InputBehaviour, MessageBoxesKeepTheCaptionAndGiveTheFocusBack) {
  QtUserIO io;
  Form f;
  test::StartTyping(&f);
  f.second->setFocus();
  QString title;
  auto closeWithEnter = [&title] {
    test::WhenModal([&title](QWidget* box) {
      title = box->windowTitle();
      test::Press(Qt::Key_Return);
    });
  };
  struct Case {
    MsgKind kind;
    const char* title;
  } cases[] = {{MsgKind::Error, "エラー"},
               {MsgKind::Warning, "警告"},
               {MsgKind::Information, "情報"},
               {MsgKind::Confirmation, "確認"},
               {MsgKind::Plain, "VorbFN"}};
  for (const Case& c : cases) {
    closeWithEnter();
    io.Message(c.kind, "メッセージ", false);
    EXPECT_EQ(title, c.title);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f.second; }, 2000));
  }
  closeWithEnter();
  EXPECT_EQ(io.Ask(MsgKind::Confirmation, "よろしいですか？", Buttons::YesNo, Answer::No, false), Answer::No);
  EXPECT_EQ(title, "確認");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f.second; }, 2000));
  test::Type("5");
  EXPECT_TRUE(f.second->text().contains("5"));  // typing goes on in the box
}

}  // namespace
}  // namespace vorb
