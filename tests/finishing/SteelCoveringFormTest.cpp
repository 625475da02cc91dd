// 意匠部材's steel mode with the finishing engine, as an estimator uses it:
// 鉄骨系, the pointer over a steel column and a click, the thickness typed,
// 必要面適用; the plan shows the objects in their colours with the
// covering; the window closed writes the coverings and opened again lists
// them; 全階, 画面表示 and CSV作成 write "総集計.csv".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "common/Cp932.h"
#include "finishing/FiniEngine.h"
#include "finishing/steel/SteelPieces.h"
#include "finishing/steel/SteelSizeEntry.h"
#include "plan/PlanEditorWindow.h"
#include "plan/PlanShots.h"
#include "plan/forms/PlanEditorLaunch.h"
#include "plan/model/PlanView.h"
#include "plan/model/SteelFloorFiles.h"
#include "support/Keyboard.h"

namespace vorb::test {
namespace {

constexpr const char* kSize = "4-300*150*6.5*9";

// Floor 2: steel columns C1 at (2, 2) and (6, 2), 3 m high, and a steel
// beam B1 between them; the material master holds one covering material.
void WriteSteelFloor(PlanProject& p) {
  std::vector<CpxPoint> points{Point(2, 2), Point(6, 2)};
  std::vector<CpxOutlineVertex> vertices;
  std::vector<CpxPlanObject> objects;
  auto add = [&](int32_t kind, const char* name, float cx, float cy, std::vector<std::pair<float, float>> outline) {
    CpxPlanObject o = Object(kind, name, static_cast<int32_t>(vertices.size()), 0);
    for (auto [x, y] : outline) vertices.push_back(Vertex(x, y));
    o.OutlineEnd = static_cast<int32_t>(vertices.size());
    o.LabelX = cx;
    o.LabelY = cy;
    o.Level1 = 3;
    objects.push_back(o);
    return &objects.back();
  };
  for (float x : {2.0f, 6.0f}) {
    CpxPlanObject* c = add(1, "C1", x, 2, {{x - 0.2f, 1.8f}, {x + 0.2f, 1.8f}, {x + 0.2f, 2.2f}, {x - 0.2f, 2.2f}});
    c->Source = x == 2 ? 0 : 1;
  }
  CpxPlanObject* b = add(2, "B1", 4, 2, {{2.2f, 1.9f}, {5.8f, 1.9f}, {5.8f, 2.1f}, {2.2f, 2.1f}});
  b->Links = {kPlanNone, 0, kPlanNone, 1};
  p.Write(CpxPointFileName(2), points);
  p.Write(CpxObjectFileName(2), objects);
  p.Write(CpxVertexFileName(2), vertices);

  std::vector<SteelMemberRec> members;
  std::vector<SteelShapeRec> shapes;
  for (auto [kind, name] : {std::pair{1, "C1"}, std::pair{2, "B1"}}) {
    SteelMemberRec r;
    r.Kind = kind;
    r.Name = name;
    r.SteelFlag = 1;
    r.SizeText = std::string("rdy_") + kSize;
    r.FirstPiece = static_cast<int32_t>(shapes.size());
    for (const SteelPlate& plate : ReadSteelSize(kSize).Plates) shapes.push_back(MakePlatePiece(plate));
    r.EndPiece = static_cast<int32_t>(shapes.size());
    members.push_back(r);
  }
  WriteSteelFloorList(p.work, 2, members, shapes);

  EMMasterRec e;
  e.Abbrev = "ロックウール";
  e.Name = "吹付ロックウール";
  e.Unit = "m2";
  e.WorkType = "耐火被覆";
  e.SetPrice(1500 * 10000LL);
  p.Write(kEMMasterFile, std::vector<EMMasterRec>{e});
}

void Pointer(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
  const QPointF local(at);
  QMouseEvent e(type, local, box->mapToGlobal(local), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                Qt::NoModifier);
  QApplication::sendEvent(box, &e);
}

// 意匠部材 on floor 2 with the finishing engine, 鉄骨系 pressed.
void OpenSteelMode(PlanEditorWindow& win) {
  win.Open(2, {"", "基礎", "1F"});
  SetPlanEditorEngine(win.w.get(), std::make_unique<FiniEngine>());
  win.w->resize(1280, 960);
  win.w->show();
  QApplication::processEvents();
  Click(win.Find<QPushButton>("Button24ms"));
  QApplication::processEvents();
}

QPoint OnPlan(PlanEditorWindow& win, float x, float y) {
  const PlanViewState& v = win.w->Model().View;
  return {PlanScreenX(v, x), PlanScreenY(v, y)};
}

// The pointer onto the plan point and, when asked, a click there.
void PointAt(PlanEditorWindow& win, float x, float y, bool click) {
  QWidget* box = win.Find<QWidget>("PaintBox1");
  const QPoint at = OnPlan(win, x, y);
  Pointer(box, QEvent::MouseMove, at);
  if (click) {
    Pointer(box, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Pointer(box, QEvent::MouseButtonRelease, at, Qt::LeftButton);
  }
  QApplication::processEvents();
}

bool HasColour(const QImage& shot, QColor colour) {
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == colour) return true;
  return false;
}

TEST(SteelCoveringForm, ACoveringMadeOnThePlanIsKeptWithTheProjectAndTotalled) {
  PlanEditorWindow win;
  WriteSteelFloor(win.p);
  OpenSteelMode(win);
  ASSERT_GT(win.w->Model().View.PlanScale, 0);
  PointAt(win, 2, 2, true);
  win.Find("PaintBox11ms")->repaint();
  EXPECT_EQ(win.Find<QLabel>("Label29ms")->text(), QStringLiteral("鋼材Size[ 300*150*6.5*9 ]"));
  EXPECT_TRUE(win.Find<QLabel>("Label16ms")->text().startsWith(QStringLiteral("C1 ")));

  // t typed over the box's text.
  QLineEdit* t = win.Find<QLineEdit>("Edit10ms");
  Click(t);
  Press(Qt::Key_End);
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);
  Type("25");
  EXPECT_EQ(t->text(), QStringLiteral("25"));
  Click(win.Find<QPushButton>("BitBtn1ms"));
  auto* grid = win.Find<QTableWidget>("StringGrid1ms");
  ASSERT_NE(grid->item(0, 0), nullptr);
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("2*(A+2*B-t1+3*t)*H"));
  EXPECT_EQ(grid->item(1, 0), nullptr);

  // The plan: the covered column green once its pick is cleared, the
  // covering's outline blue; a click makes the other column red. With
  // 大梁・小梁 the columns are grey, the chosen one too.
  PointAt(win, 6, 2, true);
  PointAt(win, 4, 5, false);
  QImage plan = win.Find("PaintBox1")->grab().toImage();
  SaveShot(*win.w, "steel-covering");
  EXPECT_FALSE(HasColour(plan, QColor(192, 192, 192)));
  EXPECT_TRUE(HasColour(plan, QColor(0, 255, 0)));
  EXPECT_TRUE(HasColour(plan, QColor(255, 0, 0)));
  EXPECT_TRUE(HasColour(plan, QColor(0, 0, 255)));
  Click(win.Find<QComboBox>("ComboBox6ms"));
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  QApplication::processEvents();
  plan = win.Find("PaintBox1")->grab().toImage();
  EXPECT_TRUE(HasColour(plan, QColor(192, 192, 192)));
  EXPECT_FALSE(HasColour(plan, QColor(255, 0, 0)));
  EXPECT_TRUE(HasColour(plan, QColor(0, 0, 255)));

  // The steel mode ends before the window closes.
  Click(win.Find<QPushButton>("Button25ms"));
  win.w->close();
  QApplication::processEvents();
  EXPECT_EQ(win.p.Bytes("SteelEst2.vrb").size(), 4u + 248u);
  EXPECT_EQ(win.p.Bytes("SteelEstSpH2.vrb").size(), 4u + 12u * 32u);
  EXPECT_EQ(win.p.Bytes("SteelEst1.vrb").size(), 4u);

  // Opened again: the column's covering is listed as it was.
  win.w.reset();
  OpenSteelMode(win);
  PointAt(win, 2, 2, false);
  ASSERT_NE(grid = win.Find<QTableWidget>("StringGrid1ms"), nullptr);
  ASSERT_NE(grid->item(0, 0), nullptr);
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("2*(A+2*B-t1+3*t)*H"));
  // A click on the covering's row gives its t back to the box, which opened
  // with its initial 30.
  t = win.Find<QLineEdit>("Edit10ms");
  EXPECT_EQ(t->text(), QStringLiteral("30"));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 0)).center());
  EXPECT_EQ(t->text(), QStringLiteral("25"));

  // 全階, its totals and their CSV.
  auto* floors = win.Find<QComboBox>("cbResultFLms");
  Click(floors);
  Press(Qt::Key_End);
  Press(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(win.Find<QPushButton>("Button31ms")->text(), QStringLiteral("総集計表示"));
  Click(win.Find<QPushButton>("Button31ms"));
  auto* result = win.Find<QTableWidget>("sgrResultShowms");
  ASSERT_GE(result->rowCount(), 3);
  EXPECT_EQ(result->item(1, 1)->text(), QStringLiteral("耐火被覆"));
  EXPECT_EQ(result->item(2, 1)->text(), QStringLiteral("ロックウール"));
  Click(win.Find<QPushButton>("Button32ms"));
  const std::string csv = FromCp932(win.p.Bytes("総集計.csv"));
  EXPECT_EQ(csv.rfind("\"耐火被覆\",\"合計\",\"単位\",\"合計金額\",\"基礎\",\"1F\",\r\n\"ロックウール\",", 0), 0u) << csv;
  EXPECT_TRUE(win.p.io.Texts().empty());
}

}  // namespace
}  // namespace vorb::test
