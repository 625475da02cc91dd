// VorbNet's window: only the merge of results is offered, and its buttons
// follow the merge kind.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/forms/VorbNetMain.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {
namespace {

QRadioButton* Kind(QWidget& w, const char* caption) {
  for (auto* r : w.findChildren<QRadioButton*>())
    if (r->text() == QString::fromUtf8(caption)) return r;
  return nullptr;
}

TEST(VorbNetForm, OnlyTheResultsMergeIsOffered) {
  TempHome home;
  ScriptedUserIO io;
  TVorbNet w(home.Path());
  StartTyping(&w);
  auto* run = w.findChild<QPushButton*>("BitBtn1");
  EXPECT_FALSE(run->isEnabled());
  EXPECT_TRUE(w.findChild<QPlainTextEdit*>("Memo1")->toPlainText().contains("【手順１】"));
  Click(Kind(w, "仕上表"));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kMergeOnlyResults});
  EXPECT_TRUE(Kind(w, "結果集計")->isChecked());
  EXPECT_TRUE(run->isEnabled());
  EXPECT_EQ(run->text(), QString("保存先指定"));
  EXPECT_FALSE(w.findChild<QPushButton*>("BitBtn2")->isEnabled());
  EXPECT_TRUE(w.findChild<QPlainTextEdit*>("Memo1")->toPlainText().isEmpty());
  // Without picks the destination is not asked for.
  Click(run);
  EXPECT_EQ(run->text(), QString("保存先指定"));
}

}  // namespace
}  // namespace vorb::test
