// The plan's display options of 意匠積算: each check box above the plan
// takes its choice and repaints the plan; 立面 shows the wall elevation.
#include <QCheckBox>
#include <QLabel>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>
#include <functional>

#include "common/Files.h"

#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/PlanFormFixture.h"

namespace vorb::test {
namespace {

using PlanOptionsForm = PlanFormFixture;

// Takes the pages the desktop would open (QDesktopServices::setUrlHandler).
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // URLs in the order the handler received them; the help test checks its size to see whether a
  // page was opened.
  std::vector<QUrl> opened;
  // Q_INVOKABLE lets QDesktopServices call this by the name "Open" given to setUrlHandler; each
  // call appends one URL.
  Q_INVOKABLE void Open(const QUrl& url) { opened.push_back(url); }
};

// Each box is clicked twice, ticking then unticking it; after each click the box's state, the view
// or editor flag it feeds, and at least one paint of the plan must all agree.
TEST_F(PlanOptionsForm, EveryCheckBoxRepaintsThePlan) {
  CfPlanView& v = static_cast<CfPlanBox*>(Find<QWidget>("PaintBox1"))->View();
  CfEditor& e = w->Editor();
  struct Case {
    const char* name;
    const char* caption;
    // Reads the flag the box should drive, so a case checks the plan's state and not only the
    // widget.
    std::function<bool()> choice;
  } cases[] = {
      {"CheckBox28", "全図", [&] { return v.WholeImage; }},
      {"CheckBox87", "通表示", [&] { return e.ShowGridLines; }},
      {"CheckBox89", "上裏", [&] { return e.SoffitArea; }},
      {"CheckBox4", "Pt#", [&] { return v.PointNumbers; }},
      {"CheckBox2", "周囲長", [&] { return v.Perimeter; }},
      {"CheckBox3", "平面積", [&] { return v.PlanArea; }},
      {"CheckBox5", "壁面積", [&] { return v.WallArea; }},
      {"CheckBox22", "線色", [&] { return v.LineColours; }},
      {"CheckBox23", "線名", [&] { return v.LineNames; }},
      {"CheckBox85", "線長", [&] { return v.LineLengths; }},
      {"CheckBox106", "線高", [&] { return v.LineHeights; }},
      {"CheckBox51", "済所", [&] { return v.Done; }},
      {"CheckBox13", "開口詳細", [&] { return v.OpeningDetail; }},
      {"CheckBox59", "開口非表示", [&] { return v.HideOpenings; }},
      {"CheckBox94", "梁", [&] { return v.Beams; }},
      {"CheckBox20", "立面", [&] { return v.Elevation; }},
  };
  for (const Case& c : cases) {
    auto* box = Find<QCheckBox>(c.name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(box->isVisible()) << c.name;
    // Boxes start unticked here: the first click must tick and the second untick, so a box that
    // opens ticked fails at want == true.
    for (const bool want : {true, false}) {
      // x 6 at mid-height lands on the box's mark rather than its caption; PaintsDuring counts
      // paints from before the click until pending events have settled.
      const int paints = PaintsDuring([&] { QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2)); });
      EXPECT_EQ(box->isChecked(), want) << c.name;
      EXPECT_EQ(c.choice(), want) << c.name;
      EXPECT_GT(paints, 0) << c.name;
    }
  }
}

TEST_F(PlanOptionsForm, ElevationShowsWhileTicked) {
  auto* box = Find<QCheckBox>("CheckBox20");
  auto* elevation = Find<QWidget>("PaintBox2");
  auto* caption = Find<QLabel>("Label38");
  // PaintBox2 and Label38 stay hidden until 立面 is ticked.
  EXPECT_FALSE(elevation->isVisible());
  EXPECT_FALSE(caption->isVisible());
  Click(box);
  QApplication::processEvents();
  EXPECT_TRUE(elevation->isVisible());
  EXPECT_TRUE(caption->isVisible());
  EXPECT_TRUE(caption->text().isEmpty());  // no wall chosen
  Click(box);
  QApplication::processEvents();
  EXPECT_FALSE(elevation->isVisible());
}

TEST_F(PlanOptionsForm, HelpOpensTheManualOfTheProgramFolder) {
  UrlCatcher desktop;
  // The "file" handler is set before any click so no real page opens; it is removed at the end of
  // the test.
  QDesktopServices::setUrlHandler("file", &desktop, "Open");
  auto* help = Find<QCheckBox>("CheckBox25");
  // No manual installed: said so, nothing opened.
  Click(help);
  // With no index.html under prog/Manual/Chapter, exactly one error naming that file is shown.
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
  EXPECT_NE(io.shown[0].text.find("index.html"), std::string::npos) << io.shown[0].text;
  EXPECT_TRUE(desktop.opened.empty());
  // The first click left the box ticked; unticking shows nothing, so the next click ticks it again
  // and looks for the manual anew.
  Click(help);  // unticked: nothing
  const fs::path page = home.Sub("prog/Manual/Chapter") / "index.html";
  WriteBytes(page, "<html></html>");
  Click(help);
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(QString::fromStdString(page.string())));
  // Opening the page adds no message, so the count stays at the one earlier error.
  EXPECT_EQ(io.shown.size(), 1u);
  QDesktopServices::unsetUrlHandler("file");
}

}  // namespace
}  // namespace vorb::test

#include "PlanOptionsFormTest.moc"
