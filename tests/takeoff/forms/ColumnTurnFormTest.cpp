// Turning a placed column as an estimator does: in the column mode a member
// is placed on a framed crossing, 回転 is chosen, a frame picks the column,
// 指定柱回転 turns it onto the wall lines crossing it, and the turned
// column is saved with the core lines at the close.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ColumnPlanFixture.h"

namespace vorb::test {
namespace {

struct ColumnTurnForm : MembersFormFixture {
  // A 600*400 column placed on the corner (1, 1), 回転 chosen.
  void PlaceColumnAndTurnMode() {
    ClickItem("RadioGroup23", "柱");
    TypeEnter("C1");
    TypeEnter("600*400");
    FrameRound(1, 1);
    ClickMember("C1[600*400]");
    ClickItem("RadioGroup40", "回転");
  }
  // Extent in x and y of the lines of a list named for the column.
  static std::pair<float, float> Extent(const std::vector<CfCoreLineRec>& lines) {
    float x1 = 1e9f, x2 = -1e9f, y1 = 1e9f, y2 = -1e9f;
    for (const CfCoreLineRec& l : lines) {
      if (l.Name() != "*RC柱=C1[600*400]") continue;
      x1 = std::min({x1, l.X1(), l.X2()});
      x2 = std::max({x2, l.X1(), l.X2()});
      y1 = std::min({y1, l.Y1(), l.Y2()});
      y2 = std::max({y2, l.Y1(), l.Y2()});
    }
    return {x2 - x1, y2 - y1};
  }
  std::pair<float, float> OutlineExtent() {
    std::vector<CfCoreLineRec> lines;
    for (const CfSegRec& s : w->Editor().ColumnTurnOutlines) {
      CfCoreLineRec l;
      l.Set(s.X1(), s.Y1(), s.X2(), s.Y2());
      l.SetName("*RC柱=C1[600*400]");
      lines.push_back(l);
    }
    return Extent(lines);
  }
};

TEST_F(ColumnTurnForm, AFramedColumnTurnsWithEachPressAndIsSavedTurned) {
  PlaceColumnAndTurnMode();
  auto* turn = Find<QPushButton>("BitBtn48");
  EXPECT_TRUE(turn->isVisible());
  EXPECT_FALSE(turn->isEnabled());
  EXPECT_EQ(turn->toolTip().toStdString(), "ｸﾞﾙｰﾌﾟ指定された柱（赤色表示）を関連する芯線に対し回転させます。");
  FrameRound(1, 1);
  ASSERT_TRUE(turn->isEnabled());
  ASSERT_EQ(w->Editor().ColumnTurnEntries.size(), 1u);
  // The walls at 0 and 90 degrees offer one direction: H along it, then W.
  const std::pair<float, float> steps[] = {{0.4f, 0.6f}, {0.6f, 0.4f}, {0.4f, 0.6f}};
  for (const auto& [x, y] : steps) {
    QTest::mouseClick(turn, Qt::LeftButton);
    const auto [ex, ey] = OutlineExtent();
    EXPECT_NEAR(ex, x, 0.002);
    EXPECT_NEAR(ey, y, 0.002);
  }
  w->close();
  const std::string lines = ReadBytes(work / "ComplexformulaCenterLines2.vrb");
  std::vector<CfCoreLineRec> saved;
  for (size_t off = 4; off + 132 <= lines.size(); off += 132) {
    CfCoreLineRec l;
    std::copy_n(lines.begin() + static_cast<std::ptrdiff_t>(off), 132, l.b.begin());
    saved.push_back(l);
  }
  size_t columnLines = 0;
  for (const CfCoreLineRec& l : saved) {
    if (l.Name() != "*RC柱=C1[600*400]") continue;
    ++columnLines;
    EXPECT_EQ(l.Trace(), 0);
  }
  EXPECT_EQ(columnLines, 4u);
  const auto [ex, ey] = Extent(saved);
  EXPECT_NEAR(ex, 0.4, 0.002);
  EXPECT_NEAR(ey, 0.6, 0.002);
}

TEST_F(ColumnTurnForm, LeavingTheRotationFixesTheTurnedColumn) {
  PlaceColumnAndTurnMode();
  FrameRound(1, 1);
  QTest::mouseClick(Find<QPushButton>("BitBtn48"), Qt::LeftButton);
  ClickItem("RadioGroup40", "配置");
  EXPECT_TRUE(w->Editor().ColumnTurnEntries.empty());
  EXPECT_FALSE(Find<QPushButton>("BitBtn48")->isEnabled());
  const auto [ex, ey] = Extent(w->Editor().CfCurCoreLines);
  EXPECT_NEAR(ex, 0.4, 0.002);
  EXPECT_NEAR(ey, 0.6, 0.002);
  for (const CfCoreLineRec& l : w->Editor().CfColumnLines) EXPECT_EQ(l.Trace(), 0);
}

TEST_F(ColumnTurnForm, FramingTheTurningColumnAgainFixesIt) {
  PlaceColumnAndTurnMode();
  FrameRound(1, 1);
  QTest::mouseClick(Find<QPushButton>("BitBtn48"), Qt::LeftButton);
  FrameRound(1, 1);
  EXPECT_TRUE(w->Editor().ColumnTurnEntries.empty());
  EXPECT_FALSE(Find<QPushButton>("BitBtn48")->isEnabled());
  const auto [ex, ey] = Extent(w->Editor().CfColumnLines);
  EXPECT_NEAR(ex, 0.4, 0.002);
  EXPECT_NEAR(ey, 0.6, 0.002);
}

}  // namespace
}  // namespace vorb::test
