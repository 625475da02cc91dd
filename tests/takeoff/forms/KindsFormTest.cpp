// The kinds of the take-off window as an estimator uses them: the same-axis
// wall kinds that the schedule's wall materials bring on 軸関連, new line
// kinds typed and picked with their offset and colour, and the colour
// dialog of a line kind.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <QLabel>
#include <algorithm>
#include "ItemGridFormFixture.h"
#include "UnderlayImage.h"
#include "takeoff/data/CfWallKinds.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;
// The line kinds show while the core-line set is ON, which a registered
// underlay allows: the window opens on one ("A.jpg" with its set), the
// underlay is chosen and 芯線組 switched ON by clicks.
struct KindsForm : ItemGridForm {
  template <class R>
  static std::string Listed(const std::vector<R>& rs) {
    std::string s;
    for (const R& r : rs) s.append(reinterpret_cast<const char*>(r.b.data()), r.b.size());
    return Counted(static_cast<int32_t>(rs.size()), s);
  }
  void OpenOnUnderlay() {
    WriteBytes(work / "ComplexformulaWallPaper2.vrb", Listed(std::vector<CfUnderlayRec>{RegisteredUnderlay("A.jpg", 1)}));
    WriteBytes(work / "ComplexformulaWallpapermul.vrb", Listed(std::vector<CfUnderlayMulRec>(1, DefaultUnderlayMul())));
    WriteBytes(work / "ComplexformulaCLineIndex.vrb", Listed(std::vector<CfCoreLineSetRec>{CoreLineSetOf("A.jpg")}));
    WriteUnderlayImage(work / "A.jpg", 400, 300);
    Open();
    auto* underlays = Find<QComboBox>("ComboBox5");
    Click(underlays);
    QApplication::processEvents();
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QApplication::processEvents();
    for (auto* b : Find<QWidget>("RadioGroup27")->findChildren<QRadioButton*>())
      if (b->text() == "ON") QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(Find<QWidget>("Panel126")->isVisible());
  }
};

Strings Items(const QListWidget* l) {
  Strings out;
  for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
  return out;
}

std::string Material(int32_t code, const std::string& name) {
  std::string r(720, '\0');
  PutI32(r, 116, code);
  PutStr(r, 120, ToCp932(name));
  return r;
}

void ClickItem(QListWidget* l, int row) {
  QListWidgetItem* it = l->item(row);
  ASSERT_NE(it, nullptr);
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(it).center());
  QApplication::processEvents();
}

TEST_F(KindsForm, TheScheduleWallMaterialsBringTheirSameAxisKindsOnTheAxisTab) {
  WriteBytes(work / "FiniList1Bz2.vrb", Counted(4, Material(302, "＊LGS+ALC") + Material(302, "*RC柱") +
                                                     Material(302, "PB") + Material(301, "*CB")));
  Open();
  ClickTab(Find<QTabBar>("PageControl1"), 2);
  EXPECT_EQ(Items(Find<QListWidget>("ListBox2")), (Strings{"□LGS", "НLGS", "□ALC", "НALC"}));
  EXPECT_EQ(Items(Find<QListWidget>("ListBox17")), (Strings{"X", "X", "X", "X"}));
  // Taken once: the tab shown again adds nothing.
  ClickTab(Find<QTabBar>("PageControl1"), 0);
  ClickTab(Find<QTabBar>("PageControl1"), 2);
  EXPECT_EQ(Items(Find<QListWidget>("ListBox2")).size(), 4u);
}

TEST_F(KindsForm, EnteringTheAxisTabCollectsTheRoomsWallKindsOnce) {
  // Two rooms: the second repeats a kind; dummy walls, RC walls and RC
  // columns are not taken. A room whose range runs past the lines is held to them.
  std::vector<CfLineRec> lines;
  for (const char* k : {"LGS/65", "RC壁/150/", "ALC/75/", "LGS/65", "Dmy", "RC柱", "ALC/75/"}) {
    CfLineRec l;
    l.SetStr(73, 20, k);
    lines.push_back(l);
  }
  std::vector<CfRoomRec> rooms(2);
  rooms[0].SetI32(144, 0), rooms[0].SetI32(148, 3);
  rooms[1].SetI32(144, 3), rooms[1].SetI32(148, 99);
  WriteBytes(work / "ComplexformulaFiniRoomFm4.vrb", Listed(rooms));
  WriteBytes(work / "ComplexformulaFiniRoomDt1.vrb", Listed(lines));
  OpenOnUnderlay();
  ClickTab(Find<QTabBar>("PageControl1"), 2);
  Strings kinds;
  for (const CfNamedEntryRec& e : w->Editor().AxisTabWallKinds) kinds.push_back(e.Text());
  EXPECT_EQ(kinds, (Strings{"LGS/65", "ALC/75/"}));
  EXPECT_TRUE(Find<QCheckBox>("CheckBox65")->isEnabled());
}

TEST_F(KindsForm, ANewLineKindIsListedColouredAndGivesItsOffsetRefusingATwin) {
  OpenOnUnderlay();
  auto* kinds = Find<QListWidget>("ListBox1");
  auto* offset = Find<QLineEdit>("Edit34");
  auto* name = Find<QLineEdit>("Edit27");
  EXPECT_EQ(Items(kinds), (Strings{"空線(No Name)", "LT0=Dmy"}));
  Click(name);
  for (const char* k : {"RC壁/150/", "LGS/65", "RC壁他", "ALC/75/"}) {
    Type(k);
    Press(Qt::Key_Return);
    ExpectFocus(name);
  }
  EXPECT_EQ(Items(kinds), (Strings{"空線(No Name)", "LT0=Dmy", "RC壁/150/", "LGS/65", "RC壁他", "ALC/75/"}));
  EXPECT_TRUE(io.shown.empty());
  Type("RC壁/150/");
  Press(Qt::Key_Return);
  EXPECT_EQ(io.LastText(), "この壁種は既に登録済みです。２重登録はできません。");
  EXPECT_EQ(kinds->count(), 6);
  // A kind with a thickness between two "/" gives half of it as the offset;
  // one without leaves the offset as it is.
  struct Case {
    int row;
    const char* offset;
  };
  for (const Case& c : {Case{3, "75"}, Case{2, "75.0"}, Case{3, "75.0"}, Case{5, "37.5"}, Case{0, "37.5"}}) {
    ClickItem(kinds, c.row);
    EXPECT_EQ(offset->text().toStdString(), c.offset) << c.row;
  }
  // "RC壁" with "他": the last keyword decides, olive.
  EXPECT_EQ(GetWallColorByName(w->Data().CfWallColors, "RC壁他"), 0x00008080);
  EXPECT_EQ(GetWallColorByName(w->Data().CfWallColors, "RC壁/150/"), 0x004080FF);
  const QImage samples = Find<QWidget>("PaintBox4")->grab().toImage();
  EXPECT_EQ(samples.pixelColor(10, 12 * 4 + 6), QColor(0x80, 0x80, 0x00));
  EXPECT_EQ(samples.pixelColor(10, 12 * 2 + 6), QColor(0xFF, 0x80, 0x40));
}

TEST_F(KindsForm, OnTheAxisTabAKindFillsTheNameBoxAlsoForASteelWallLabel) {
  OpenOnUnderlay();
  ClickTab(Find<QTabBar>("PageControl1"), 2);
  auto* kinds = Find<QListWidget>("ListBox1");
  auto* name = Find<QLineEdit>("Edit27");
  ASSERT_EQ(Items(kinds), (Strings{"空線(No Name)", "LT0=Dmy"}));
  ASSERT_EQ(name->text(), "");
  auto* steel = Find<QCheckBox>("CheckBox32");  // S造外壁・内壁設定
  QTest::mouseClick(steel, Qt::LeftButton, {}, QPoint(6, steel->height() / 2));
  ASSERT_TRUE(steel->isChecked());
  ClickItem(kinds, 1);
  EXPECT_EQ(Find<QLabel>("Label40")->text(), "外壁[LT0=Dmy]");
  EXPECT_EQ(name->text(), "LT0=Dmy");
}

TEST_F(KindsForm, ACancelledColourDialogKeepsTheKindsColour) {
  OpenOnUnderlay();
  Click(Find<QLineEdit>("Edit27"));
  Type("ALC");
  Press(Qt::Key_Return);
  auto* colours = Find<QCheckBox>("CheckBox74");
  QTest::mouseClick(colours, Qt::LeftButton, {}, QPoint(6, colours->height() / 2));
  auto* list = Find<QListWidget>("ListBox2");
  ASSERT_EQ(Items(list), (Strings{"通り芯", "ALC"}));
  std::string title;
  WhenModal([&title](QWidget* dialog) {
    title = dialog->windowTitle().toStdString();
    Press(Qt::Key_Escape);
  });
  ClickItem(list, 1);
  EXPECT_EQ(title, "線色");
  EXPECT_EQ(GetWallColorByName(w->Data().CfWallColors, "ALC"), 0x000000EA);
  // Chosen: the dialog's colour becomes the kind's.
  WhenModal([](QWidget* dialog) {
    // The colour typed into the dialog's HTML box.
    QLineEdit* html = nullptr;
    for (auto* e : dialog->findChildren<QLineEdit*>())
      if (e->text().startsWith('#')) html = e;
    ASSERT_NE(html, nullptr);
    Click(html);
    Press(Qt::Key_A, Qt::ControlModifier);
    Type("#123456");
    Press(Qt::Key_Return);
  });
  ClickItem(list, 1);
  EXPECT_EQ(GetWallColorByName(w->Data().CfWallColors, "ALC"), 0x00563412);
}

// 現芯線同軸作成 on 軸関連 waits for every same-axis kind's work type; with
// them the pass runs and tells when no secondary wall is drawn.
TEST_F(KindsForm, TheSameAxisPassNeedsTheWorkTypesOfTheKinds) {
  struct Case {
    bool scheduleKinds;
    const char* message;
  };
  for (const Case& c : {Case{true, "下の【□同軸材工種割当】にCheckを入れて、同軸材関連のデータ集計先工種を決定してください。"},
                        Case{false, "同軸収集対象の2次壁が未入力です。"}}) {
    SCOPED_TRACE(c.message);
    if (c.scheduleKinds) WriteBytes(work / "FiniList1Bz2.vrb", Counted(1, Material(302, "＊LGS+ALC")));
    else fs::remove(work / "FiniList1Bz2.vrb");
    OpenOnUnderlay();
    ClickTab(Find<QTabBar>("PageControl1"), 2);
    auto* pass = Find<QPushButton>("BitBtn31");
    ASSERT_TRUE(pass->isVisible());
    io.Clear();
    QTest::mouseClick(pass, Qt::LeftButton);
    EXPECT_EQ(io.Texts(), (Strings{c.message}));
    EXPECT_TRUE(Find<QLineEdit>("Edit1")->text().isEmpty());
    w.reset();
  }
}

// 断熱他: 床 壁 天 choose the part tab; 計算 needs a room and a width.
TEST_F(KindsForm, TheFoldBackChoosesItsPartTabAndNeedsARoom) {
  OpenOnUnderlay();
  ClickTab(Find<QTabBar>("PageControl1"), 5);
  auto* parts = Find<QTabBar>("PageControl2");
  EXPECT_EQ(parts->currentIndex(), 2);
  EXPECT_EQ(Find<QLineEdit>("Edit31")->text(), "0.8");
  struct Case {
    const char* part;
    int tab;
  };
  for (const Case& c : {Case{"天", 3}, Case{"床", 0}, Case{"壁", 2}}) {
    for (auto* b : Find<QWidget>("RadioGroup19")->findChildren<QRadioButton*>())
      if (b->text() == QString::fromUtf8(c.part)) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    EXPECT_EQ(parts->currentIndex(), c.tab) << c.part;
    EXPECT_EQ(w->Editor().FoldBackPart, c.tab == 0 ? 0 : c.tab - 1) << c.part;
  }
  io.Clear();
  QTest::mouseClick(Find<QPushButton>("BitBtn33"), Qt::LeftButton);
  EXPECT_EQ(io.Texts(), (Strings{"計算対象となる部屋（項目など）を選択してください。"}));
}

}  // namespace
}  // namespace vorb::test
