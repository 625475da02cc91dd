// Openings on the core lines of an underlay as an estimator places them:
// the opening list of the fittings register, the position its names ask
// for, a new opening typed by name and size, an opening placed by a click
// on a core line and saved with the underlay, deleted again, all openings
// deleted; and the exterior kinds of core lines on the 外部 tab.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "FrameFormFixture.h"
#include "fittings/TategFiles.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/items/CfOpeningNames.h"
#include "takeoff/location/CfExteriorKinds.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

TategFN1Rec Fitting(const std::string& name, const std::string& w, const std::string& h) {
  TategFN1Rec f;
  f.Name = name;
  f.Shape = "01";
  f.Size[0] = w;
  f.Size[1] = h;
  return f;
}

// The frame's project with a register of two fittings and, on underlay
// A.jpg, a 10 × 5 m frame of four core lines (the last one a parapet line
// of exterior kind 2); the window opened on A.jpg with 芯線組 ON.
struct OpeningsForm : FrameFormFixture {
  void SetUp() override {
    FrameFormFixture::SetUp();
    WriteRegisterFile(work, {Fitting("AW-1/K900", "1.650", "1.100"), Fitting("SD-2", "0.800", "2.000")});
    std::vector<CfCoreLineRec> lines = {Wall(0, 0, 10, 0), Wall(10, 0, 10, 5), Wall(10, 5, 0, 5), Wall(0, 5, 0, 0),
                                        Line("B1", 3)};
    lines[3].SetI32(68, 2);
    WriteBytes(work / "ComplexformulaCenterLines2.vrb", ListBytes(lines));
    std::vector<CfCoreLineSetRec> sets(2);
    sets[0].SetI32(12, 4);
    sets[0].SetStr(16, 63, "A.jpg");
    sets[1].SetI32(8, 4);
    sets[1].SetI32(12, 5);
    sets[1].SetStr(16, 63, "B.jpg");
    WriteBytes(work / "ComplexformulaCLineIndex.vrb", ListBytes(sets));
    Open();
    Choose("ComboBox5", 1);
    ClickItem("RadioGroup27", "ON");
    ASSERT_EQ(w->Editor().CfCurCoreLines.size(), 4u);
  }
  // The plan's pixel of a point in metres, as the window maps it now.
  QPoint PixelOf(float x, float y) {
    auto* box = Find<CfPlanBox>("PaintBox1");
    return PlanToPixel(PlanTransformOf(w->Editor(), box->View()), x, y);
  }
  void MoveAndClick(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
    auto* box = Find<CfPlanBox>("PaintBox1");
    const QPoint at = PixelOf(x, y);
    // From beside it: a move to where the pointer already is moves nothing.
    for (const QPoint p : {at + QPoint(3, 3), at}) {
      QMouseEvent move(QEvent::MouseMove, p, box->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(box, &move);
    }
    QApplication::processEvents();
    QTest::mousePress(box, b, Qt::NoModifier, at);
    QTest::mouseRelease(box, b, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  Strings Entries() {
    Strings out;
    auto* l = Find<QListWidget>("ListBox3");
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
  }
  void ClickEntry(int row) {
    auto* l = Find<QListWidget>("ListBox3");
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    QApplication::processEvents();
  }
  const std::vector<CfOpeningIndexRec>& Placed() { return w->Editor().CfCurOpeningIndex; }
};

TEST_F(OpeningsForm, TheOpeningToolListsTheRegisterAndTakesTheChosenPosition) {
  ClickItem("RadioGroup21", "開口");
  EXPECT_TRUE(Find<QListWidget>("ListBox3")->isVisible());
  EXPECT_EQ(Entries(), (Strings{"AW-1/K900[1.650x1.100]", "SD-2[0.800x2.000]"}));
  EXPECT_TRUE(Find<QCheckBox>("CheckBox30")->isChecked());
  EXPECT_EQ(Find<QLineEdit>("Edit28")->text().toStdString(), "Fix1");
  struct Case {
    int row;
    const char* label;
    const char* position;
    const char* sill;
  } cases[] = {{0, "AW-1/K900x1", "腰", "0.900"}, {1, "SD-2x1", "掃", ""}};
  for (const Case& c : cases) {
    ClickEntry(c.row);
    EXPECT_EQ(Find<QLabel>("Label14")->text().toStdString(), c.label);
    EXPECT_TRUE(Item("RadioGroup11", QString::fromUtf8(c.position))->isChecked()) << c.position;
    EXPECT_EQ(Find<QLineEdit>("Edit40")->text().toStdString(), c.sill);
  }
  // 腰 asks for the sill at once.
  ClickItem("RadioGroup11", "腰");
  ExpectFocus(Find<QLineEdit>("Edit40"));
}

TEST_F(OpeningsForm, ANewOpeningIsTypedByNameAndSize) {
  ClickItem("RadioGroup21", "開口");
  ClickItem("RadioGroup16", "ﾀﾞﾐｰ");
  auto* name = Find<QLineEdit>("Edit28");
  auto* size = Find<QLineEdit>("Edit29");
  ExpectFocus(name);
  EXPECT_EQ(name->text().toStdString(), "OP");
  Type("C1");
  Press(Qt::Key_Return);
  EXPECT_EQ(Find<QLabel>("Label44")->text().toStdString(), "腰高*H                  m");
  ExpectFocus(size);
  TypeEnter("0.9*1.2");
  EXPECT_EQ(Entries().back(), "OPC1/K900[0.000x1.200]");
  // A name already used is refused; a size without "*" gets the notice.
  Click(name);
  Press(Qt::Key_A, Qt::ControlModifier);
  TypeEnter("SD-2");
  EXPECT_EQ(io.LastText(), "この名称は既に使用されています。別名で作成してください。");
  ExpectFocus(name);
  Type("x");
  EXPECT_EQ(Find<QLabel>("Label44")->text().toStdString(), "W*H                     m");
  ClickItem("RadioGroup16", "一般");
  EXPECT_EQ(name->text().toStdString(), "Fix1");
  Press(Qt::Key_Return);
  TypeEnter("1.25");
  EXPECT_EQ(io.LastText(), NewOpeningSizeNotice("Fix1"));
  ExpectFocus(size);
  EXPECT_EQ(size->selectedText().toStdString(), "1.25");
  TypeEnter("1.25*2.5");
  EXPECT_EQ(Entries().back(), "Fix1[1.250x2.500]");
  EXPECT_EQ(Entries().size(), 4u);
  // Saved with the register at the close.
  w->close();
  EXPECT_EQ(fs::file_size(work / "TategFN1.vrb"), 4u + 4 * 54);
}

TEST_F(OpeningsForm, AClickOnACoreLinePlacesTheOpeningAndAQuestionDeletesIt) {
  ClickItem("RadioGroup21", "開口");
  ClickEntry(1);
  MoveAndClick(5, 0.05f);
  ASSERT_EQ(Placed().size(), 1u);
  EXPECT_EQ(Placed()[0].TypeName(), "SD-2[0.800x2.000]");
  EXPECT_EQ(Placed()[0].I32(4), 1);
  EXPECT_EQ(Placed()[0].Owner(), "A.jpg");
  // Again at the same place: the question; No keeps it, Yes deletes it.
  io.answers = {Answer::No};
  MoveAndClick(5, 0.05f);
  EXPECT_EQ(io.LastText(), "既に配置されているSD-2[0.800x2.000]を削除します。\r\nよろしいですか？");
  EXPECT_EQ(Placed().size(), 1u);
  io.answers = {Answer::Yes};
  MoveAndClick(5, 0.05f);
  EXPECT_TRUE(Placed().empty());
  // Placed again and saved with the underlay's core lines at the close.
  MoveAndClick(5, 0.05f);
  ASSERT_EQ(Placed().size(), 1u);
  w->close();
  EXPECT_EQ(fs::file_size(work / "ComplexformulaCLineFxIndex1.vrb"), 412u);
  EXPECT_EQ(fs::file_size(work / "ComplexformulaCLineFxLoc.vrb"), 40u);
}

TEST_F(OpeningsForm, DeletingAllOpeningsAsksFirst) {
  ClickItem("RadioGroup21", "開口");
  ClickEntry(1);
  MoveAndClick(5, 0.05f);
  ASSERT_EQ(Placed().size(), 1u);
  for (Answer a : {Answer::No, Answer::Yes}) {
    io.answers = {a};
    ClickItem("RadioGroup5", "全消");
    EXPECT_EQ(io.LastText(), "現壁紙に配置されている全ての開口を抹消します。\r\nはい(Y)で抹消。いいえ(N)で現状態を保留します。");
    EXPECT_EQ(Placed().size(), a == Answer::No ? 1u : 0u);
    EXPECT_TRUE(Item("RadioGroup5", "配置")->isChecked());
  }
}

TEST_F(OpeningsForm, OneOpeningIsDeletedByAClickOnIt) {
  ClickItem("RadioGroup21", "開口");
  ClickEntry(1);
  MoveAndClick(5, 0.05f);
  MoveAndClick(8, 0.05f);
  ASSERT_EQ(Placed().size(), 2u);
  // 個消: the opening under the pointer is marked and the click deletes it.
  ClickItem("RadioGroup5", "個消");
  MoveAndClick(8, 0.05f);
  ASSERT_EQ(Placed().size(), 1u);
  // A click away from every opening deletes nothing.
  MoveAndClick(2, 4);
  EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(OpeningsForm, ExteriorKindsHoldTheOtherLinesAndTheParapetNeedsAnOuterFrame) {
  ClickTab("PageControl1", 1);
  ClickItem("RadioGroup26", "ﾊﾞﾙｺﾆｰ・廊下など");
  EXPECT_EQ(w->Editor().CfCurCoreLines.size(), 3u);
  ClickItem("RadioGroup26", "ﾊﾟﾗﾍﾟｯﾄ・屋根など");
  EXPECT_EQ(io.LastText(), kNoOuterFrameNotice);
  EXPECT_TRUE(Item("RadioGroup26", "外周・外壁ﾌﾚｰﾑ")->isChecked());
  EXPECT_EQ(w->Editor().CfCurCoreLines.size(), 3u);
  // Every line is saved, the held one included.
  w->close();
  EXPECT_EQ(fs::file_size(work / "ComplexformulaCenterLines2.vrb"), 4u + 5 * 132);
}

}  // namespace
}  // namespace vorb::test
