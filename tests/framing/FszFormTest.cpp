// The framing-plan editor driven as a user does: member buttons, clicks on
// the plan, names typed into the info panel, the floor and kind boxes from
// the keyboard, and closing, which leaves the members in the floor files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/Files.h"
#include "framing/FszFiles.h"
#include "framing/FszMembers.h"
#include "framing/FszRegions.h"
#include "framing/GridData.h"
#include "framing/GridGeometry.h"
#include "framing/forms/FszMain.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

class FszForm : public ::testing::Test {
 protected:
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work;

  void SetUp() override {
    work = home.Sub("Tmp");
    G().FloorCount = 2;
    G().FloorNameTable[1] = "基礎";
    G().FloorNameTable[2] = "1F";
    G().CurFloor = 2;
    GridModel g;
    ASSERT_TRUE(BuildBaseGrid(g, 3, 2, {6.0, 6.0}, {5.0}));
    for (size_t i = 0; i < 3; ++i) g.XStreetNames[i].Text = "X" + std::to_string(i + 1);
    for (size_t i = 0; i < 2; ++i) g.YStreetNames[i].Text = "Y" + std::to_string(i + 1);
    SaveGridFile(work, g);
    WriteFramingPlanFiles(work, 2, g);
  }

  std::unique_ptr<TFsz> Open() {
    auto w = std::make_unique<TFsz>(work, "試験");
    w->show();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    w->Plan()->grab();
    return w;
  }

  static QPoint NodePoint(TFsz& w, float x, float y) {
    w.Plan()->grab();
    const DevPoint p = ToDevice(w.Data.Ed, x, y);
    return {p.x, p.y};
  }
  static int32_t NodeAt(const FszFloor& f, float x, float y) {
    for (int32_t i = 0; i < f.ColumnCount(); ++i)
      if (std::fabs(f.Column[static_cast<size_t>(i)].X - x) < 1e-3f && std::fabs(f.Column[static_cast<size_t>(i)].Y - y) < 1e-3f)
        return i;
    return -1;
  }
  static void Button(TFsz& w, const char* name) { w.findChild<QPushButton*>(name)->click(); }
  static QComboBox* Box(TFsz& w, const char* name) { return w.findChild<QComboBox*>(name); }
  static void ClickPlan(TFsz& w, const QPoint& at, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(w.Plan(), b, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  // Moves a box's choice one item down (or up) from the keyboard.
  static void Choose(QComboBox* box, Qt::Key key) {
    box->setFocus();
    QApplication::processEvents();
    test::ExpectFocus(box);
    test::Press(key);
  }
  // Types the rest of a name after the proposal and presses Enter.
  static void Name(TFsz& w, const char* box, const QString& proposal, const QString& rest) {
    QComboBox* b = Box(w, box);
    test::ExpectFocus(b);
    EXPECT_EQ(b->currentText(), proposal);
    test::Type(rest);
    test::Press(Qt::Key_Return);
  }

  FszFloor Floor(int floor) const {
    FszFloor f;
    const fs::path file = ResolveNoCase(work, FszFileName(floor));
    const auto bytes = ReadFileBytes(file);
    EXPECT_TRUE(bytes.has_value());
    if (bytes) DecodeFszFile(file, *bytes, f);
    return f;
  }
};

TEST_F(FszForm, PlaceAndNameEveryKindThenFindThemInTheFloorFiles) {
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("伏図作成  (試験)"));
  QComboBox* floor = Box(*w, "cbFloor");
  QComboBox* part = Box(*w, "cbPart");
  ASSERT_EQ(floor->count(), 2);
  EXPECT_EQ(floor->currentText(), QString::fromUtf8("基礎"));
  EXPECT_EQ(w->Data.Ed.CurFloor, 1);
  EXPECT_EQ(w->findChild<QPushButton*>("bbItem5")->text(), QString::fromUtf8("S.B."));

  // A footing on the foundation floor.
  Button(*w, "bbItem1");
  ClickPlan(*w, NodePoint(*w, 0, 0));
  ASSERT_TRUE(w->findChild<QFrame*>("pnInfo")->isVisible());
  Name(*w, "cbxFCName", "F", "1");
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  EXPECT_EQ(w->Data.Ed.Floor.Column[static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 0, 0))].Name, "F1");

  // The floor change saves the floor left.
  Choose(floor, Qt::Key_Up);
  EXPECT_EQ(w->Data.Ed.CurFloor, 2);
  {
    const FszFloor f1 = Floor(1);
    EXPECT_EQ(f1.Column[static_cast<size_t>(NodeAt(f1, 0, 0))].Name, "F1");
  }

  // A column: the last name applied, "F1", is proposed and typed over.
  Button(*w, "bbItem1");
  ClickPlan(*w, NodePoint(*w, 6, 0));
  test::ExpectFocus(Box(*w, "cbxFCName"));
  EXPECT_EQ(Box(*w, "cbxFCName")->currentText(), "F1");
  test::Press(Qt::Key_A, Qt::ControlModifier);
  test::TypeEnter("C2");

  // A girder run along the first Y line, clicked between two nodes.
  Choose(part, Qt::Key_Down);
  EXPECT_EQ(w->Data.Ed.InpGroup, kGroupGirder);
  Button(*w, "bbItem1");
  ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2);
  Name(*w, "cbxGName", "G", "1");

  // A wall on the next bay.
  Choose(part, Qt::Key_Down);
  EXPECT_EQ(w->Data.Ed.InpGroup, kGroupWall);
  Button(*w, "bbItem1");
  ClickPlan(*w, (NodePoint(*w, 6, 0) + NodePoint(*w, 12, 0)) / 2);
  Name(*w, "cbxWName", "W", "18");

  // A slab region picked at its label point.
  Choose(part, Qt::Key_Down);
  Choose(part, Qt::Key_Down);
  EXPECT_EQ(w->Data.Ed.InpGroup, kGroupSlab);
  ASSERT_FALSE(w->Data.Ed.Floor.Slab.empty());
  Button(*w, "bbItem1");
  const FszSlabRec& s = w->Data.Ed.Floor.Slab[0];
  const DevPoint label = ToDevice(w->Data.Ed, s.LabelX, s.LabelY);
  ClickPlan(*w, QPoint(label.x, label.y));
  Name(*w, "cbxSName", "S", "1");

  EXPECT_TRUE(w->close());
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(G().CurFloor, 2) << "the top floor is current after the close";
  const FszFloor f = Floor(2);
  EXPECT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].Name, "C2");
  bool girder = false, wall = false;
  for (const auto& line : f.GBW)
    for (const FszGbwRec& r : line) {
      girder = girder || r.Name == "G1";
      wall = wall || r.WallName == "W18";
    }
  EXPECT_TRUE(girder);
  EXPECT_TRUE(wall);
  ASSERT_FALSE(f.Slab.empty());
  EXPECT_EQ(f.Slab[0].Name, "S1");
  EXPECT_TRUE(ExistsNoCase(work, "FnGrid.vrb"));
}

TEST_F(FszForm, EveryCaptionShowsWhole) {
  auto w = Open();
  EXPECT_TRUE(w->isMaximized());
  EXPECT_EQ(test::Listed(test::CutTexts(w.get())), "");
  // The info panels of every kind's first steps.
  QComboBox* part = Box(*w, "cbPart");
  for (int item = 0; item < 5; ++item) {
    for (const char* button : {"bbItem1", "bbItem2", "bbItem3", "bbItem4", "bbItem5"}) {
      Button(*w, button);
      ClickPlan(*w, NodePoint(*w, 6, 0));
      ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2);
      EXPECT_EQ(test::Listed(test::CutTexts(w.get())), "") << item << " " << button;
      test::Press(Qt::Key_Escape);
    }
    if (item < 4) Choose(part, Qt::Key_Down);
  }
  w->close();
}

TEST_F(FszForm, APickedItemShowsItsValuesAndTypingReplacesThem) {
  auto w = Open();
  QComboBox* part = Box(*w, "cbPart");
  const QPoint node = NodePoint(*w, 6, 0), girder = (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2;
  struct Step {
    int kindDown;  // steps down the kind box from 基礎・柱
    const char* button;
    QPoint at;
    std::vector<const char*> boxes;
    std::vector<QString> typed, shown;
  };
  // The slab regions are made when their kind is chosen.
  Choose(part, Qt::Key_End);
  ASSERT_FALSE(w->Data.Ed.Floor.Slab.empty());
  const FszSlabRec& s = w->Data.Ed.Floor.Slab[0];
  const DevPoint label = ToDevice(w->Data.Ed, s.LabelX, s.LabelY);
  const std::vector<Step> steps{
      {0, "bbItem4", node, {"cbxFCHeight"}, {"-1.2"}, {"-1.200"}},
      {0, "bbItem5", node, {"cbxSetBackX", "cbxSetBackY", "cbxSetBackH"}, {"0", "0", "-0.25"},
       {"0.000", "0.000", "-0.250"}},
      {0, "bbItem6", node, {"cbxGL"}, {"-0.3"}, {"-0.300"}},
      {1, "bbItem3", girder, {"cbxSLSt", "cbxSLEd"}, {"1.5", "2"}, {"1.500", "2.000"}},
      {2, "bbItem3", girder, {"cbxWallHeightSt", "cbxWallHeightEd"}, {"3", "2.5"}, {"3.000", "2.500"}},
      {4, "bbItem2", QPoint(label.x, label.y), {"cbxSLevel"}, {"-0.05"}, {"-0.050"}},
  };
  for (const Step& st : steps) {
    Choose(part, Qt::Key_Home);
    for (int k = 0; k < st.kindDown; ++k) Choose(part, Qt::Key_Down);
    Button(*w, st.button);
    // Unset values show "*"; typing replaces the shown text.
    ClickPlan(*w, st.at);
    for (size_t k = 0; k < st.boxes.size(); ++k) {
      QComboBox* box = Box(*w, st.boxes[k]);
      test::ExpectFocus(box);
      if (k == 0 && std::string(st.boxes[k]) != "cbxSetBackX") {
        EXPECT_EQ(box->currentText(), "*") << st.boxes[k];
      }
      test::TypeEnter(st.typed[k]);
    }
    EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible()) << st.button;
    ClickPlan(*w, st.at);
    for (size_t k = 0; k < st.boxes.size(); ++k)
      EXPECT_EQ(Box(*w, st.boxes[k])->currentText(), st.shown[k]) << st.boxes[k];
    if (std::string(st.boxes[0]) == "cbxFCHeight") {
      EXPECT_EQ(Box(*w, "cbxFCHeight")->accessibleName(), QString::fromUtf8("SL+柱高")) << "a node without a footing";
    }
    test::Press(Qt::Key_Escape);
  }

  // A name shows in its box; the end codes and the under-slab treatment
  // show on their labels.
  Choose(part, Qt::Key_Home);
  Button(*w, "bbItem1");
  ClickPlan(*w, node);
  test::TypeEnter("8");  // F8 after the proposal "F"
  ClickPlan(*w, NodePoint(*w, 0, 0));
  EXPECT_EQ(Box(*w, "cbxFCName")->currentText(), "F8") << "an item without a name shows the last name";
  test::Press(Qt::Key_Escape);
  ClickPlan(*w, node);
  EXPECT_EQ(Box(*w, "cbxFCName")->currentText(), "F8");
  test::Press(Qt::Key_Escape);
  // What a button showed when the value was applied shows again on the
  // next pick, and not before.
  auto reshown = [&](const char* button, const char* label, const QPoint& at, const QPoint& other) {
    QLabel* l = w->findChild<QLabel*>(label);
    ClickPlan(*w, at);
    const QString before = l->text();
    Button(*w, button);
    const QString applied = l->text();
    EXPECT_NE(applied, before) << label;
    ClickPlan(*w, at, Qt::RightButton);
    ClickPlan(*w, at);
    EXPECT_EQ(l->text(), applied) << label;
    test::Press(Qt::Key_Escape);
    ClickPlan(*w, other);
    EXPECT_EQ(l->text(), before) << label << ": an item left as it was";
    test::Press(Qt::Key_Escape);
  };
  Choose(part, Qt::Key_Down);
  Button(*w, "bbItem4");
  reshown("bbExtSt", "lbExtSt", girder, (NodePoint(*w, 0, 5) + NodePoint(*w, 6, 5)) / 2);
  Choose(part, Qt::Key_End);
  Button(*w, "bbItem5");
  ASSERT_GE(w->Data.Ed.Floor.Slab.size(), 2u);
  const DevPoint label2 = ToDevice(w->Data.Ed, w->Data.Ed.Floor.Slab[1].LabelX, w->Data.Ed.Floor.Slab[1].LabelY);
  reshown("bbSBelow", "lbSBelow", QPoint(label.x, label.y), QPoint(label2.x, label2.y));
  test::Press(Qt::Key_Escape);
  w->close();
}

TEST_F(FszForm, TheSlopeToolSetsGirderTopsBetweenTheHeightsOfItsKeyNodes) {
  auto w = Open();
  FszEditor& ed = w->Data.Ed;
  Button(*w, "bbStreetName");
  QPushButton* slope = w->findChild<QPushButton*>("bbXingOffLine");
  EXPECT_EQ(slope->text(), QString::fromUtf8("傾斜"));
  slope->click();
  // The eaves line Y1 and the two gable lines X1 and X3: the two corners
  // where they meet are the key nodes; the middle of Y1 is not.
  ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 6, 0)) / 2);
  ClickPlan(*w, (NodePoint(*w, 0, 0) + NodePoint(*w, 0, 5)) / 2);
  ClickPlan(*w, (NodePoint(*w, 12, 0) + NodePoint(*w, 12, 5)) / 2);
  ClickPlan(*w, (NodePoint(*w, 12, 0) + NodePoint(*w, 12, 5)) / 2);  // unpicked again
  ClickPlan(*w, (NodePoint(*w, 12, 0) + NodePoint(*w, 12, 5)) / 2);
  ClickPlan(*w, NodePoint(*w, 6, 2), Qt::RightButton);
  EXPECT_EQ(ed.InpMode, 22);
  const int32_t a = NodeAt(ed.Floor, 0, 0), mid = NodeAt(ed.Floor, 6, 0), b = NodeAt(ed.Floor, 12, 0);
  EXPECT_GT(ed.Floor.Column[static_cast<size_t>(a)].Mark, 10002);
  EXPECT_LE(ed.Floor.Column[static_cast<size_t>(mid)].Mark, 10002);

  // The middle node takes no height; a key node shows "*" until it has one.
  ClickPlan(*w, NodePoint(*w, 6, 0));
  EXPECT_EQ(Box(*w, "cbxSlantHigh")->currentText(), "");
  ClickPlan(*w, NodePoint(*w, 0, 0));
  QComboBox* high = Box(*w, "cbxSlantHigh");
  test::ExpectFocus(high);
  EXPECT_EQ(high->currentText(), "*");
  test::TypeEnter("1");
  ClickPlan(*w, NodePoint(*w, 12, 0));
  test::ExpectFocus(high);
  test::Type("2");
  ClickPlan(*w, NodePoint(*w, 6, 2), Qt::RightButton);  // the right button applies it too
  ClickPlan(*w, NodePoint(*w, 0, 0));
  EXPECT_EQ(high->currentText(), "1.000");
  // Not a number: refused, the height kept.
  test::Type("x");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"'x' は正しい浮動小数点数ではありません。"});
  EXPECT_FLOAT_EQ(ed.Floor.Column[static_cast<size_t>(a)].Level, 1.0f);

  w->findChild<QPushButton*>("bbSlantEnd")->click();
  EXPECT_EQ(ed.InpMode, 12);
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  const size_t floor = static_cast<size_t>(ed.CurFloor);
  const float storey = floor < ed.Project.StoreyHeight.size() ? ed.Project.StoreyHeight[floor] : 0.0f;
  EXPECT_FLOAT_EQ(ed.Floor.Column[static_cast<size_t>(mid)].Level, 1.5f);
  bool first = false, second = false;
  for (const auto& line : ed.Floor.GBW)
    for (const FszGbwRec& r : line) {
      const int32_t s = FszNodeIndex(r.StColumn), e = FszNodeIndex(r.EdColumn);
      if ((s == a && e == mid) || (s == mid && e == a)) {
        first = true;
        EXPECT_NEAR(r.TopSt + r.TopEd, 2.5f - 2 * storey, 1e-4f);
      }
      if ((s == mid && e == b) || (s == b && e == mid)) {
        second = true;
        EXPECT_NEAR(r.TopSt + r.TopEd, 3.5f - 2 * storey, 1e-4f);
      }
    }
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  w->close();
}

TEST_F(FszForm, EscEndsTheStepAndAColumnNameIsRefusedOnTheFoundation) {
  auto w = Open();
  Button(*w, "bbItem1");
  ClickPlan(*w, NodePoint(*w, 0, 0));
  QComboBox* name = Box(*w, "cbxFCName");
  test::ExpectFocus(name);
  test::Press(Qt::Key_Escape);
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  EXPECT_TRUE(w->isVisible()) << "Esc ends the step, not the window";
  EXPECT_FALSE(FszHasPicks(w->Data.Ed));

  ClickPlan(*w, NodePoint(*w, 0, 0));
  test::ExpectFocus(name);
  name->lineEdit()->selectAll();
  test::Type("C1");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"基礎階で柱は入力できません"});
  EXPECT_EQ(w->Data.Ed.Floor.Column[static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 0, 0))].Name, "");
  w->close();
}

TEST_F(FszForm, TheRightButtonAppliesTheTypedValueToEveryPick) {
  auto w = Open();
  Button(*w, "bbItem4");
  ClickPlan(*w, NodePoint(*w, 0, 0));
  QComboBox* height = Box(*w, "cbxFCHeight");
  test::ExpectFocus(height);
  test::Type("-1.2");
  ClickPlan(*w, NodePoint(*w, 6, 0), Qt::RightButton);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{});
  const FszFloor& f = w->Data.Ed.Floor;
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 0, 0))].Level, -1.2f);
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].Level, -1.2f);
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 12, 0))].Level, kFszUnsetLevel);
  w->close();
}

TEST_F(FszForm, AColumnTurnsToItsReferenceLinesAndByQuarterTurns) {
  auto w = Open();
  Button(*w, "bbItem3");
  ClickPlan(*w, NodePoint(*w, 6, 0));
  const FszMemberRec& n = w->Data.Ed.Floor.Column[static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 6, 0))];
  for (int k = 0; k < 2; ++k) Button(*w, "bbRevolve");
  EXPECT_FLOAT_EQ(n.Rotation, 0.5f);
  // The reference lines through the node: the two horizontal members and
  // the vertical one, then the first again.
  std::vector<float> seen;
  for (int k = 0; k < 3; ++k) {
    Button(*w, "bbRevRefLine");
    seen.push_back(n.AxisAngle);
  }
  EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0}));
  Button(*w, "bbRevRefLine");
  EXPECT_FLOAT_EQ(n.AxisAngle, 0);
  Button(*w, "bbRevRefLine");
  EXPECT_FLOAT_EQ(n.AxisAngle, 0.25f);
  test::Press(Qt::Key_Escape);
  EXPECT_TRUE(w->close());
  const FszFloor f = Floor(1);
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].Rotation, 0.5f);
  EXPECT_FLOAT_EQ(f.Column[static_cast<size_t>(NodeAt(f, 6, 0))].AxisAngle, 0.25f);
}

TEST_F(FszForm, AFootingFaceSetFromItsFaceButton) {
  auto w = Open();
  Button(*w, "bbItem1");
  ClickPlan(*w, NodePoint(*w, 6, 0));
  Name(*w, "cbxFCName", "F", "2");
  Button(*w, "bbItem2");
  ClickPlan(*w, NodePoint(*w, 6, 0));
  // The top face (mode 1) 0.2 m above the axis.
  Button(*w, "bbFCRefFace1");
  EXPECT_TRUE(w->findChild<QLabel*>("lbFaceDot1")->isVisible());
  QComboBox* first = Box(*w, "cbxFCRefFace1");
  test::ExpectFocus(first);
  test::Type("0.2");
  test::Press(Qt::Key_Return);
  const FszMemberRec& n = w->Data.Ed.Floor.Column[static_cast<size_t>(NodeAt(w->Data.Ed.Floor, 6, 0))];
  EXPECT_EQ(n.EccModeY, 1);
  EXPECT_FLOAT_EQ(n.EccY, 0.2f);
  EXPECT_EQ(n.EccModeX, 3) << "an empty second direction is left alone";
  EXPECT_FALSE(w->findChild<QLabel*>("lbFaceDot1")->isVisible());
  w->close();
}

TEST_F(FszForm, OpeningsOfASlabAndAWall) {
  auto w = Open();
  QComboBox* part = Box(*w, "cbPart");
  Choose(part, Qt::Key_End);
  ASSERT_EQ(w->Data.Ed.InpGroup, kGroupSlab);
  ASSERT_FALSE(w->Data.Ed.Floor.Slab.empty());
  Button(*w, "bbItem3");
  const FszSlabRec& s = w->Data.Ed.Floor.Slab[0];
  const DevPoint label = ToDevice(w->Data.Ed, s.LabelX, s.LabelY);
  ClickPlan(*w, QPoint(label.x, label.y));
  QComboBox* size = Box(*w, "edSPWFormulaEntry");
  test::ExpectFocus(size);
  test::Type("1.2*0.6");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(w->Data.Ed.Floor.Slab[0].OpenCount, 1);
  // A size that ends in "*" is refused; the region still takes the next.
  test::ExpectFocus(size);
  test::Type("1.2*");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"記述に誤りがあります"});
  EXPECT_EQ(w->Data.Ed.Floor.Slab[0].OpenCount, 1);
  size->lineEdit()->selectAll();
  test::Type("0.5*0.5");
  test::Press(Qt::Key_Return);
  EXPECT_EQ(w->Data.Ed.Floor.Slab[0].OpenCount, 2);
  test::Press(Qt::Key_Escape);

  // A fitting placed on the wall where it was clicked.
  Choose(part, Qt::Key_Home);
  Choose(part, Qt::Key_Down);
  Choose(part, Qt::Key_Down);
  ASSERT_EQ(w->Data.Ed.InpGroup, kGroupWall);
  Button(*w, "bbItem4");
  ClickPlan(*w, NodePoint(*w, 4.5f, 0));
  test::ExpectFocus(size);
  test::Type("SD1");
  test::Press(Qt::Key_Return);
  ASSERT_EQ(w->Data.Ed.Floor.FixAllList.size(), 1u);
  EXPECT_NEAR(w->Data.Ed.Floor.FixAllList[0].FixA, 4.5f, 0.1f);
  EXPECT_FALSE(w->findChild<QFrame*>("pnInfo")->isVisible());
  EXPECT_TRUE(w->close());
  const auto bytes = ReadFileBytes(ResolveNoCase(work, FixAllFileName(1)));
  ASSERT_TRUE(bytes);
  const auto list = DecodeFixAllFile(work / FixAllFileName(1), *bytes);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].FixName, "SD1");
  EXPECT_EQ(Floor(1).Slab[0].OpenCount, 2);
}

}  // namespace
}  // namespace vorb
