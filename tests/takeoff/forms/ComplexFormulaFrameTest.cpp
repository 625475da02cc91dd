// The frame of 意匠積算 as an estimator uses it: what the window opens
// with, what entering each tab sets, which tool groups open for the tab and
// the modes clicked, the underlay chooser swapping the core-line sets of
// two underlays, the floor box, and what closing writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "FrameFormFixture.h"
#include "takeoff/data/CfFiles.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

struct FrameForm : FrameFormFixture {
  Strings Items(const char* name) {
    Strings out;
    if (auto* box = Find<QComboBox>(name))
      for (int i = 0; i < box->count(); ++i) out.push_back(box->itemText(i).toStdString());
    return out;
  }
  Strings ListItems(const char* name) {
    Strings out;
    if (auto* list = Find<QListWidget>(name))
      for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }
  std::string Text(const char* label) { return Find<QLabel>(label)->text().toStdString(); }
  // The shown height of a tool group, 1 when it is collapsed.
  int Shown(const char* name) {
    QWidget* g = Find<QWidget>(name);
    return g && g->isVisible() ? g->height() : 1;
  }
  // The set names of the saved core-line sets with their line ranges.
  Strings SavedSets() {
    Strings out;
    const std::string bytes = ReadBytes(work / "ComplexformulaCLineIndex.vrb");
    for (size_t off = 4; off + 84 <= bytes.size(); off += 84) {
      CfCoreLineSetRec s;
      std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(off), bytes.begin() + static_cast<std::ptrdiff_t>(off + 84),
                s.b.begin());
      out.push_back(s.Str(16, 63) + "[" + std::to_string(s.I32(8)) + "," + std::to_string(s.I32(12)) + ")");
    }
    return out;
  }
};

TEST_F(FrameForm, OpensMaximizedOnTheFirstFloorAboveTheFoundationWithoutAnUnderlay) {
  WriteBytes(work / "D_old.jpg", "image");
  Open();
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(w->windowTitle(), QString("意匠積算"));
  EXPECT_EQ(Items("ComboBox1"), (Strings{"2F H=[3.200]", "1F H=[3.500]"}));
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), QString("1F H=[3.500]"));
  EXPECT_EQ(G().CurFloor, 2);
  // Registered underlays carry a "*"; an image with "_" is no underlay.
  EXPECT_EQ(Items("ComboBox5"), (Strings{"*背景壁紙None", "*A.jpg", "*B.jpg", "C.jpg"}));
  EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentIndex(), 0);
  // The core-line set mode is OFF and waits for an underlay.
  EXPECT_TRUE(Item("RadioGroup27", "OFF")->isChecked());
  EXPECT_FALSE(Find<QWidget>("RadioGroup27")->isEnabled());
  EXPECT_EQ(Shown("RadioGroup21"), 1);
  EXPECT_TRUE(Find<QWidget>("Panel88")->isVisible());
  EXPECT_EQ(Find<QTabBar>("PageControl1")->tabText(0), QString("内部[0]"));
  EXPECT_EQ(Find<QTabBar>("PageControl2")->currentIndex(), 0);
  EXPECT_EQ(Text("Label81"), "全芯=3 現芯=0 ");
  // The line types of the 内部 tab after the two fixed ones.
  EXPECT_EQ(ListItems("ListBox1"), (Strings{"空線(No Name)", "LT0=Dmy", "LGS壁", "ALC壁"}));
}

TEST_F(FrameForm, EnteringATabChoosesItsPartTabAndItsDataCaption) {
  Open();
  Choose("ComboBox5", 1);
  ClickItem("RadioGroup27", "ON");
  const struct {
    int tab;
    const char* caption;
    int part;
    Strings lineTypes;
  } cases[] = {
      {1, "外部系データのみ", 2, {"空線(No Name)", "LT0=Dmy", "外壁"}},
      {2, "同軸系データのみ", 2, {"空線(No Name)", "LT0=Dmy"}},
      {3, "外構系データのみ", 0, {"空線(No Name)", "LT0=Dmy"}},
      {5, "その他データのみ", 2, {"空線(No Name)", "LT0=Dmy"}},
      {0, "内部系データのみ", 0, {"空線(No Name)", "LT0=Dmy", "LGS壁", "ALC壁"}},
  };
  auto* caption = Find<QCheckBox>("CheckBox67");
  auto* parts = Find<QTabBar>("PageControl2");
  for (const auto& c : cases) {
    ClickTab("PageControl1", c.tab);
    EXPECT_EQ(caption->text(), QString(c.caption)) << c.tab;
    EXPECT_EQ(parts->currentIndex(), c.part) << c.tab;
    EXPECT_EQ(ListItems("ListBox1"), c.lineTypes) << c.tab;
    EXPECT_EQ(w->ScheduleRoomSet(), c.tab + 2);
  }
  // 断熱他 chose 部屋 and 壁 of 床/壁/天; 内部 went back to 作成.
  EXPECT_TRUE(Item("RadioGroup21", "作成")->isChecked());
  // 建具周 has its own modes: the core-line set goes OFF there, the caption
  // stays, and leaving it brings the modes of 内部 back.
  ClickItem("RadioGroup21", "線種");
  ClickTab("PageControl1", 4);
  EXPECT_EQ(caption->text(), QString("内部系データのみ"));
  EXPECT_EQ(parts->currentIndex(), 0);
  EXPECT_TRUE(Item("RadioGroup27", "OFF")->isChecked());
  EXPECT_FALSE(Find<QWidget>("RadioGroup27")->isEnabled());
  ClickTab("PageControl1", 0);
  EXPECT_TRUE(Item("RadioGroup27", "ON")->isChecked());
  EXPECT_TRUE(Find<QWidget>("RadioGroup27")->isEnabled());
  // 内部 sets 作成 again on entry.
  EXPECT_TRUE(Item("RadioGroup21", "作成")->isChecked());
}

TEST_F(FrameForm, ToolGroupsOpenForTheTabAndTheModesClicked) {
  using Click = std::pair<const char*, const char*>;
  using Height = std::pair<const char*, int>;
  const char* all[] = {"RadioGroup23", "RadioGroup21", "RadioGroup26", "Panel173", "Panel178", "Panel125", "Panel180",
                       "Panel177",     "Panel50",      "Panel35",      "Panel179", "Panel176", "Panel101", "Panel111", "Panel102"};
  const struct {
    const char* row;
    int tab;
    std::vector<Click> clicks;
    std::vector<Height> open;  // every other group of `all` collapsed
    const char* lineTypePanel;
  } cases[] = {
      {"内部 壁 作成", 0, {}, {{"RadioGroup23", 35}, {"RadioGroup21", 50}, {"Panel125", 95}}, "Panel126"},
      {"内部 線種", 0, {{"RadioGroup21", "線種"}}, {{"RadioGroup23", 35}, {"RadioGroup21", 50}, {"Panel176", 40}}, "Panel126"},
      {"内部 開口", 0, {{"RadioGroup21", "開口"}}, {{"RadioGroup23", 35}, {"RadioGroup21", 50}}, "Panel16"},
      {"内部 部屋", 0, {{"RadioGroup21", "部屋"}}, {{"RadioGroup23", 35}, {"RadioGroup21", 50}}, "Panel28"},
      {"内部 柱", 0, {{"RadioGroup23", "柱"}}, {{"RadioGroup23", 35}}, "Panel131"},
      {"内部 梁", 0, {{"RadioGroup23", "梁"}}, {{"RadioGroup23", 35}}, "Panel131"},
      {"軸関連 壁 作成", 2, {}, {{"RadioGroup21", 50}, {"Panel125", 55}, {"Panel101", 50}}, "Panel126"},
      {"外部 no kind", 1, {}, {{"RadioGroup26", 60}}, "Panel126"},
      // The outer frame takes the room tool, which shows the finishes.
      {"外部 外周", 1, {{"RadioGroup26", "外周・外壁ﾌﾚｰﾑ"}}, {{"RadioGroup26", 60}, {"Panel173", 70}}, "Panel28"},
      {"外部 ﾊﾞﾙｺﾆｰ 作成", 1, {{"RadioGroup26", "ﾊﾞﾙｺﾆｰ・廊下など"}}, {{"RadioGroup26", 60}, {"RadioGroup21", 50}, {"Panel125", 55}},
       "Panel126"},
      {"外部 ﾊﾟﾗﾍﾟｯﾄ 作成", 1, {{"RadioGroup26", "ﾊﾟﾗﾍﾟｯﾄ・屋根など"}},
       {{"RadioGroup26", 60}, {"RadioGroup21", 50}, {"Panel178", 20}, {"Panel125", 55}}, "Panel126"},
      {"外部 ﾊﾟﾗﾍﾟｯﾄ 線種", 1, {{"RadioGroup26", "ﾊﾟﾗﾍﾟｯﾄ・屋根など"}, {"RadioGroup21", "線種"}},
       {{"RadioGroup26", 60}, {"RadioGroup21", 50}, {"Panel176", 40}}, "Panel126"},
      {"外構", 3, {}, {{"Panel102", 40}}, "Panel126"},
      {"外構 再配置", 3, {{"RadioGroup27", "ON"}}, {{"Panel101", 50}, {"Panel102", 40}}, "Panel126"},
      {"断熱他", 5, {}, {{"Panel173", 70}, {"Panel111", 80}}, "Panel28"},
      {"内部 OFF", 0, {{"RadioGroup27", "OFF"}}, {}, "Panel88"},
      {"外部 OFF", 1, {{"RadioGroup27", "OFF"}}, {}, "Panel88"},
  };
  // The parapet kind takes the outer-wall frame of the underlay as its
  // reference: A.jpg has one.
  CfRoomRec frame;
  frame.SetI32(20, 1);
  frame.SetStr(448, 63, "A.jpg");
  WriteBytes(work / "ComplexformulaFiniRoomFm4.vrb", ListBytes(std::vector<CfRoomRec>{frame}));
  for (const auto& c : cases) {
    // The estimator switches the core-line set ON, then goes to the tab.
    Open();
    Choose("ComboBox5", 1);
    ClickItem("RadioGroup27", "ON");
    if (c.tab != 0) ClickTab("PageControl1", c.tab);
    for (const auto& [group, item] : c.clicks) ClickItem(group, item);
    QApplication::processEvents();
    for (const char* name : all) {
      int want = 1;
      for (const auto& [open, h] : c.open)
        if (std::string(open) == name) want = h;
      EXPECT_EQ(Shown(name), want) << c.row << " " << name;
    }
    for (const char* panel : {"Panel131", "Panel16", "Panel88", "Panel28", "Panel126"})
      EXPECT_EQ(Find<QWidget>(panel)->isVisible(), std::string(panel) == c.lineTypePanel) << c.row << " " << panel;
    w.reset();
  }
}

TEST_F(FrameForm, TheUnderlayChooserSwapsTheCoreLineSetsAndClosingSavesThem) {
  Open();
  Choose("ComboBox5", 1);
  EXPECT_EQ(Text("Label81"), "全芯=3 現芯=2 ");
  EXPECT_TRUE(Find<QWidget>("RadioGroup27")->isEnabled());
  Choose("ComboBox5", 2);
  EXPECT_EQ(Text("Label81"), "全芯=3 現芯=1 ");
  EXPECT_EQ(w->Editor().CurUnderlayName, "B.jpg");
  // An image not yet registered has no core lines: the mode stays OFF.
  Choose("ComboBox5", 3);
  EXPECT_EQ(Text("Label81"), "全芯=3 現芯=0 ");
  EXPECT_FALSE(Find<QWidget>("RadioGroup27")->isEnabled());
  Choose("ComboBox5", 2);
  w->close();
  // The set shown last is stored first; the grid lines keep their owners.
  EXPECT_EQ(SavedSets(), (Strings{"B.jpg[0,1)", "A.jpg[1,3)"}));
  TComplexFormulaData saved;
  SetTakeoffFolders(saved, work, share);
  LoadFormulaData(saved);
  Strings lines, grids;
  for (const auto& c : saved.CfCoreLines) lines.push_back(c.Name());
  for (const auto& c : saved.CfGridLines) grids.push_back(c.Name());
  EXPECT_EQ(lines, (Strings{"B1", "A1", "A2"}));
  EXPECT_EQ(grids, (Strings{"A.jpg\\X1", "B.jpg\\X1"}));
}

TEST_F(FrameForm, TheDeleteButtonsAskFirstAndDeleteTheUnderlayData) {
  Open();
  Choose("ComboBox5", 2);
  // 全壁紙・芯線組抹消 only while no underlay is shown.
  Click(Find<QPushButton>("BitBtn53"));
  ASSERT_EQ(io.Texts(), Strings{"この機能は壁紙が選択されていない（壁紙非表示）時に使用できます。"});
  // 表示芯線ﾃﾞｰﾀ抹消: いいえ keeps everything, はい deletes B.jpg with its set.
  io.Clear();
  io.answers = {Answer::No};
  Click(Find<QPushButton>("BitBtn46"));
  EXPECT_EQ(io.Texts().size(), 1u);
  EXPECT_EQ(w->Data().CfUnderlays.size(), 2u);
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn46"));
  EXPECT_EQ(Items("ComboBox5"), (Strings{"*背景壁紙None", "*A.jpg", "B.jpg", "C.jpg"}));
  EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentIndex(), 0);
  EXPECT_EQ(Text("Label81"), "全芯=2 現芯=0 ");
  // With no underlay shown every underlay without rooms goes.
  io.answers = {Answer::Yes};
  Click(Find<QPushButton>("BitBtn53"));
  EXPECT_EQ(Items("ComboBox5"), (Strings{"*背景壁紙None", "A.jpg", "B.jpg", "C.jpg"}));
  EXPECT_EQ(Text("Label81"), "全芯=0 現芯=0 ");
}

TEST_F(FrameForm, TheFloorBoxMovesTheCurrentFloorAndAsksBeforeMovingAnUnderlaysHeights) {
  Open();
  Choose("ComboBox1", 0);
  EXPECT_EQ(G().CurFloor, 3);
  EXPECT_TRUE(io.Texts().empty());  // no underlay: nothing asked
  Choose("ComboBox1", 1);
  Choose("ComboBox5", 1);
  io.answers = {Answer::No};
  Choose("ComboBox1", 0);
  EXPECT_EQ(G().CurFloor, 3);
  ASSERT_EQ(io.Texts().size(), 1u);
  EXPECT_EQ(io.Texts()[0].rfind("芯線高さ初期値は【3.350】で設定されていましたが今回の変更を反映すれば【3.050】", 0), 0u);
}

}  // namespace
}  // namespace vorb::test
