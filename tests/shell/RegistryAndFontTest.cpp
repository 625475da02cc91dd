/*
 * Tests the registry store and the font fitter. The store keeps string values in Registry.ini
 * under the test home, files a key with a leading backslash under HKEY_CURRENT_USER and keeps
 * HKEY_LOCAL_MACHINE apart. FitFontToRect sets the painter to a size at which the last line fits.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "shell/draw/FitFont.h"
#include "shell/forms/Registry.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

TEST(Registry, ValuesLiveInRegistryIniUnderTheirKeyNames) {
  test::TempHome home;
  // A value that was never written reads as an empty string.
  EXPECT_EQ(ReadRegString("\\VorbMenu\\HistoryFile\\Count"), "");
  WriteRegString("\\VorbMenu\\HistoryFile\\Count", "2");
  WriteRegString("\\VorbMenu\\HistoryFile\\H0", "/data/物件A");
  WriteRegString("HKEY_LOCAL_MACHINE\\Software\\Vorb\\Path", "/opt");
  EXPECT_EQ(ReadRegString("\\VorbMenu\\HistoryFile\\Count"), "2");
  EXPECT_EQ(ReadRegString("HKEY_CURRENT_USER\\VorbMenu\\HistoryFile\\H0"), "/data/物件A");
  EXPECT_EQ(ReadRegString("HKEY_LOCAL_MACHINE\\Software\\Vorb\\Path"), "/opt");
  // Without a root name the key falls under the current user, so the machine value is not seen.
  EXPECT_EQ(ReadRegString("\\Software\\Vorb\\Path"), "");  // another root

  std::string ini = test::ReadBytes(home.Path() / "Registry.ini");
  EXPECT_NE(ini.find("[VorbMenu]"), std::string::npos) << ini;
  // The first key segment becomes the ini group and the rest, with its backslashes, becomes the
  // key.
  EXPECT_NE(ini.find("HistoryFile\\Count=2"), std::string::npos) << ini;

  EXPECT_FALSE(DeleteRegKey("\\VorbMenu\\Missing"));
  EXPECT_TRUE(DeleteRegKey("\\VorbMenu\\HistoryFile"));
  EXPECT_EQ(ReadRegString("\\VorbMenu\\HistoryFile\\Count"), "");
  WriteRegString("\\VorbMenu\\Other\\X", "1");
  // The key is accepted without a leading backslash but with a trailing one.
  EXPECT_TRUE(DeleteRegKey("VorbMenu\\"));
  EXPECT_EQ(ReadRegString("\\VorbMenu\\Other\\X"), "");
  EXPECT_FALSE(DeleteRegKey("\\"));  // never the whole store
  EXPECT_EQ(ReadRegString("HKEY_LOCAL_MACHINE\\Software\\Vorb\\Path"), "/opt");
}

TEST(FitFont, LastLineFitsWidthAndHalfTheHeight) {
  QImage image(400, 400, QImage::Format_RGB32);
  QPainter painter(&image);
  QFont font = painter.font();
  // One start size is below the fitted size and one above, so the search must work in both
  // directions.
  for (int start : {4, 40}) {
    font.setPointSize(start);
    painter.setFont(font);
    QRect rect(10, 10, 200, 80);
    // '\r' splits the lines, and only the last one, "short", is measured.
    int size = FitFontToRect(painter, rect, "a much longer first line\rshort");
    EXPECT_EQ(painter.font().pointSize(), size);
    auto fits = [&](int s) {
      QFont f = font;
      f.setPointSize(s);
      QFontMetrics m(f, &image);
      // 40 is half the rect's height of 80.
      return m.horizontalAdvance("short") <= 200 && m.height() <= 40;
    };
    EXPECT_TRUE(fits(size)) << start;
    EXPECT_FALSE(fits(size + 2)) << start;
  }
  font.setPointSize(12);
  painter.setFont(font);
  // Empty text leaves the starting size unchanged.
  EXPECT_EQ(FitFontToRect(painter, QRect(0, 0, 10, 10), ""), 12);
}

}  // namespace
}  // namespace vorb
