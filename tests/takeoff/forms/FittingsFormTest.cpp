// The around-fittings tab as an estimator uses it: turning to 建具周 makes
// one location per registered underlay, a click on a location row opens it
// with the underlay's fittings, a material of the schedule is pointed at and
// picked, fittings are clicked in and out of it, and the material is
// confirmed; the registered formula texts and the fitting name filters.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "FrameFormFixture.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// A placed opening of A.jpg on the first core line.
CfOpeningIndexRec Opening(const std::string& name) {
  CfOpeningIndexRec o;
  o.SetStr(12, 255, "A.jpg");
  o.SetStr(280, 127, name);
  return o;
}

struct FittingsForm : FrameFormFixture {
  void SetUp() override {
    FrameFormFixture::SetUp();
    // The schedule's around-fittings room with a counted material (額縁,
    // code 101) and a length material (ｼｰﾙ, code 201).
    std::string room(420, '\0');
    PutStr(room, 8, ToCp932("建具周"));
    PutI32(room, 120, 0);
    PutI32(room, 124, 3);
    WriteBytes(work / "FiniListRoom26.vrb", Counted(1, room));
    auto material = [](int32_t code, const std::string& name) {
      std::string m(720, '\0');
      PutI32(m, 116, code);
      PutStr(m, 120, ToCp932(name));
      PutStr(m, 322, ToCp932("ヶ所"));
      return m;
    };
    WriteBytes(work / "FiniList1Bz6.vrb", Counted(3, material(101, "額縁") + material(101, "↑") + material(201, "ｼｰﾙ")));
    std::vector<CfOpeningIndexRec> openings{Opening("AW-1[1.8x2.0]"), Opening("AW-1[1.8x2.0]"), Opening("WD-2[0.8x2.0]")};
    WriteBytes(work / "ComplexformulaCLineFxIndex1.vrb", ListBytes(openings));
    std::vector<CfSegRec> segs(3);
    segs[0].Set(0.2f, 0, 0.8f, 0);
    segs[1].Set(1.2f, 0, 1.8f, 0);
    segs[2].Set(2.2f, 0, 2.6f, 0);
    WriteBytes(work / "ComplexformulaCLineFxLoc.vrb", ListBytes(segs));
    Open();
  }
  Strings RoomNames() {
    Strings out;
    for (const CfRoomRec& r : w->Data().CfRooms) out.push_back(r.Name());
    return out;
  }
  Strings ListLines(const char* name) {
    Strings out;
    auto* l = Find<QListWidget>(name);
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
  }
  void ClickCell(const char* grid, int row, int col) {
    auto* g = Find<QTableWidget>(grid);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
    QApplication::processEvents();
  }
  void PointAt(const char* grid, int row, int col) {
    auto* g = Find<QTableWidget>(grid);
    const QPoint at = g->visualRect(g->model()->index(row, col)).center();
    QMouseEvent move(QEvent::MouseMove, at, g->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &move);
    QApplication::processEvents();
  }
  void ClickListRow(const char* name, int row) {
    auto* l = Find<QListWidget>(name);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    QApplication::processEvents();
  }
  void OpenLocationOfA() {
    ClickTab("PageControl1", 4);
    auto* grid = Find<QTableWidget>("StringGrid1");
    for (int r = 0; r < grid->rowCount(); ++r)
      if (grid->item(r, 2) && grid->item(r, 2)->text() == "A建具") {
        ClickCell("StringGrid1", r, 2);
        return;
      }
    ADD_FAILURE() << "no row A建具";
  }
};

TEST_F(FittingsForm, TheImageOnScreenChosenAgainSetsTheTabUpAfresh) {
  ClickTab("PageControl1", 4);
  Choose("ComboBox5", 1);
  auto* kinds = Find<QComboBox>("ComboBox9");
  ASSERT_EQ(kinds->currentIndex(), 0);
  Choose("ComboBox9", 2);
  Choose("ComboBox5", 1);
  EXPECT_EQ(kinds->currentIndex(), 0);
  EXPECT_EQ(kinds->currentText(), "全建具種");
}

TEST_F(FittingsForm, TheTabMakesOneLocationPerRegisteredUnderlay) {
  ClickTab("PageControl1", 4);
  EXPECT_EQ(RoomNames(), (Strings{"A建具", "B建具"}));
  const CfRoomRec& a = w->Data().CfRooms[0];
  EXPECT_EQ(a.I32(20), 4);
  EXPECT_EQ(a.Str(448, 63), "A.jpg");
  EXPECT_EQ(a.I32(148) - a.I32(144), 2);  // A1 and A2
  auto* parts = Find<QTabBar>("PageControl2");
  EXPECT_EQ(parts->tabText(0), "①分類（鋼製・木製など仕訳）");
  EXPECT_FALSE(parts->isTabVisible(3));
  EXPECT_EQ(Find<QComboBox>("ComboBox9")->itemText(3), "他建具");
  EXPECT_TRUE(Find<QWidget>("Panel22")->isVisible());
  // Turning to the tab again makes nothing new; another tab hides the panel.
  ClickTab("PageControl1", 0);
  EXPECT_FALSE(Find<QWidget>("Panel22")->isVisible());
  ClickTab("PageControl1", 4);
  EXPECT_EQ(RoomNames().size(), 2u);
}

TEST_F(FittingsForm, AMaterialIsPickedAppliedToTheClickedFittingsAndConfirmed) {
  OpenLocationOfA();
  EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentIndex(), 1);
  EXPECT_EQ(w->Editor().RoomNameBox, "A建具");
  EXPECT_EQ(ListLines("ListBox23").size(), 2u);  // AW-1 twice, WD-2 once

  // Without a material a click on a fitting only tells what to do first.
  ClickListRow("ListBox23", 0);
  EXPECT_EQ(io.LastText(), "積算対象項目をｸﾘｯｸ選択してください。");

  if (!w->Data().Schedule.ScheduleMaterials[6].empty()) fprintf(stderr, "DBG code %d name %s\n", w->Data().Schedule.ScheduleMaterials[6][0].Code(), w->Data().Schedule.ScheduleMaterials[6][0].Name().c_str());
  PointAt("StringGrid11", 0, 2);
  EXPECT_EQ(Find<QTableWidget>("StringGrid11")->item(0, 6)->text(), "H");
  ClickCell("StringGrid11", 0, 2);
  Strings names;
  for (const CfItemRec& r : w->Editor().Room.items) names.push_back(r.Name());
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], "**額縁");

  // Clicking a fitting twice takes it out and back in.
  const Strings before = ListLines("ListBox23");
  ClickListRow("ListBox23", 0);
  EXPECT_NE(ListLines("ListBox23"), before);
  ClickListRow("ListBox23", 0);
  EXPECT_EQ(ListLines("ListBox23"), before);

  QTest::mouseClick(Find<QPushButton>("BitBtn57"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(w->Editor().Room.items[0].Name(), "*額縁");
  EXPECT_EQ(w->Editor().RoomEditState, 2);
}

TEST_F(FittingsForm, AClickOnAConfirmedMaterialEditsItAgainWithItsFittings) {
  OpenLocationOfA();
  PointAt("StringGrid11", 0, 2);
  ClickCell("StringGrid11", 0, 2);
  ClickListRow("ListBox23", 1);  // WD-2 out: 額縁 goes round AW-1 only
  const Strings chosen = ListLines("ListBox23");
  QTest::mouseClick(Find<QPushButton>("BitBtn57"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(w->Editor().Room.items[0].Name(), "*額縁");
  // Another list state, so that the click has to bring AW-1 back alone.
  for (CfOpeningIndexRec& f : w->Editor().FittingList)
    if (f.TypeName()[0] == '*') f.SetStr(280, 127, f.TypeName().substr(1));
  auto* grid = Find<QTableWidget>("StringGrid5");
  int row = -1;
  for (int r = 0; r < grid->rowCount() && row < 0; ++r)
    if (grid->item(r, kGridName) && grid->item(r, kGridName)->text() == "*額縁") row = r;
  ASSERT_GE(row, 0);
  ClickCell("StringGrid5", row, kGridName);
  EXPECT_EQ(w->Editor().Room.items[0].Name(), "**額縁");
  row = -1;
  for (int r = 0; r < grid->rowCount() && row < 0; ++r)
    if (grid->item(r, kGridName) && grid->item(r, kGridName)->text() == "**額縁") row = r;
  ASSERT_GE(row, 0);
  EXPECT_EQ(ListLines("ListBox23"), chosen);
  // While it is edited a click in its block changes nothing but the cursor.
  io.Clear();
  ClickCell("StringGrid5", row + 1, kGridName);
  EXPECT_EQ(io.LastText(), "");
  EXPECT_EQ(grid->currentRow(), grid->rowCount() - 1);
  EXPECT_EQ(w->Editor().Room.items[0].Name(), "**額縁");
}

TEST_F(FittingsForm, APartTabStartsTheFittingFiltersAfresh) {
  OpenLocationOfA();
  auto* kind = Find<QComboBox>("ComboBox9");
  auto* names = Find<QLineEdit>("Edit47");
  Choose("ComboBox9", 2);  // 木製建具
  ASSERT_EQ(names->text(), "WD/F/");
  ClickTab("PageControl2", 1);
  EXPECT_EQ(names->text(), "");
  EXPECT_EQ(kind->currentIndex(), 0);
  // On 床 (the kind page) the kind stays.
  Choose("ComboBox9", 1);
  ClickTab("PageControl2", 0);
  EXPECT_EQ(names->text(), "");
  EXPECT_EQ(kind->currentIndex(), 1);
}

TEST_F(FittingsForm, APickWithoutALocationTurnsTheRoomListRedUntilItIsClicked) {
  ClickTab("PageControl1", 4);
  auto* rooms = Find<QTableWidget>("StringGrid1");
  ASSERT_GT(Find<QTableWidget>("StringGrid11")->rowCount(), 0);
  ClickCell("StringGrid11", 0, 2);
  EXPECT_EQ(io.LastText(), "新規積算あるいは確認・編集したい物をリストから選択してください。");
  EXPECT_TRUE(rooms->styleSheet().contains("red"));
  OpenLocationOfA();
  EXPECT_EQ(rooms->styleSheet(), "");
}

TEST_F(FittingsForm, FormulaTextsAndNameFiltersAreKeptByTheirKeys) {
  OpenLocationOfA();
  ClickTab("PageControl2", 1);
  Click(Find<QLineEdit>("Edit41"));
  Type("2*W+2*H");
  Press(Qt::Key_Return);
  Click(Find<QLineEdit>("Edit45"));
  Press(Qt::Key_Return);  // Enter in a spec box registers the template too
  auto* texts = Find<QComboBox>("ComboBox7");
  EXPECT_EQ(texts->findText("2*W+2*H"), texts->count() - 2);
  EXPECT_EQ(texts->currentText(), "2*W+2*H");
  const int before = texts->count() - 2;
  QTest::mouseClick(Find<QPushButton>("BitBtn56"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(texts->count(), before);  // every entry of that text goes
  EXPECT_EQ(texts->findText("2*W+2*H"), -1);
  EXPECT_EQ(Find<QLineEdit>("Edit41")->text(), texts->currentText());

  Choose("ComboBox9", 2);  // 木製建具
  EXPECT_EQ(Find<QLineEdit>("Edit47")->text(), "WD/F/");
  Click(Find<QLineEdit>("Edit47"));
  Type("WD/");
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  int mine = 0;
  for (const CfNamedEntryRec& f : w->Data().CfFittingFilters)
    if (f.I32(0) == 1) ++mine;
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(w->Data().CfFittingFilters.back().Text(), "WD/");
}

}  // namespace
}  // namespace vorb::test
