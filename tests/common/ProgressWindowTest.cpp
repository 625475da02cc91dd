// The progress window's message lines read in the text colour: they are not
// greyed out as a disabled box would show them.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTextEdit>

#include "common/forms/Msg_WinBox.h"

namespace vorb {
namespace {

TEST(ProgressWindow, MessageLinesReadInTheTextColour) {
  TMsgWindow w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.SetLines({"物 件 を 複 写 中 で す"});
  const QImage box = w.MsgBox->grab().toImage();
  int darkest = 255;
  for (int y = 0; y < box.height(); ++y)
    for (int x = 0; x < box.width(); ++x) darkest = std::min(darkest, qGray(box.pixel(x, y)));
  EXPECT_LT(darkest, 0x50);
  EXPECT_EQ(w.MsgBox->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace vorb
