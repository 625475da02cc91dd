// 意匠積算's step back, recalculation and height boxes as an estimator uses
// them: Escape over the core-line set, heights typed for picked core lines,
// 再計算 and 全部屋再計算 of rooms typed by their lengths, a wall's height
// of the open room, and the open room committed when the tool changes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

#include "FrameFormFixture.h"
#include "UnderlayImage.h"
#include "RoomsFormFixture.h"
#include "common/Numerics.h"
#include "takeoff/items/CfPlanEdits.h"
#include "takeoff/location/CfCoreLineSets.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// The set of A.jpg holds a named line and, drawn after it, an unnamed one
// (picked, as the line-kind tool leaves it); B.jpg one named line.
struct CoreSetForm : FrameFormFixture {
  void SetUp() override {
    FrameFormFixture::SetUp();
    CfCoreLineRec unnamed = Line("", 2);
    unnamed.SetPick(1);
    std::vector<CfCoreLineRec> lines{Line("W1", 1), unnamed, Line("B1", 3)};
    // Finished lines: a tool switch drops a line still being drawn.
    for (CfCoreLineRec& l : lines) l.b[12] = 1;
    WriteBytes(work / "ComplexformulaCenterLines2.vrb", ListBytes(lines));
  }
  void OpenOnA() {
    Open();
    Choose("ComboBox5", 1);
    ClickItem("RadioGroup27", "ON");
  }
  const std::vector<CfCoreLineRec>& Lines() { return w->Editor().CfCurCoreLines; }
  void Escape() {
    Press(Qt::Key_Escape);
    QApplication::processEvents();
  }
};

TEST_F(CoreSetForm, EscapeWalksBackTheDrawnCoreLinesUntilANamedOne) {
  OpenOnA();
  ASSERT_EQ(Lines().size(), 2u);
  // Only while drawing walls: the line-kind tool or 芯線組 OFF leave them.
  ClickItem("RadioGroup21", "線種");
  Escape();
  ClickItem("RadioGroup27", "OFF");
  Escape();
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_TRUE(io.Texts().empty());
  ClickItem("RadioGroup27", "ON");
  ClickItem("RadioGroup21", "作成");
  Escape();
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_TRUE(io.Texts().empty());
  Escape();
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(io.Texts(), Strings{"戻り削除しようとする線分は【W1】と命名されています。\r\n"
                                "芯線組の[線種]機能を使い線分名称をNo Nameにしてから戻り削除が可能です。"});
  EXPECT_TRUE(w->isVisible()) << "Escape never closes the window";
  EXPECT_EQ(Find<QLabel>("Label81")->text().toStdString(), "全芯=3 現芯=1 ");
}

TEST_F(CoreSetForm, HeightsTypedForThePickedCoreLinesAskFirst) {
  OpenOnA();
  auto* height = Find<QLineEdit>("Edit6");
  auto* waist = Find<QLineEdit>("Edit8");
  const std::string heightQuestion = "指定芯線の高さを【2.500m】に変更します。\r\nよろしいですか？";
  // An empty box explains itself; いいえ keeps the line picked.
  Click(height);
  Press(Qt::Key_Return);
  EXPECT_EQ(io.Texts(), Strings{"芯線壁・柱高さを入力します。単位はmです。"});
  io.Clear();
  io.answers = {Answer::No};
  Click(waist);
  TypeEnter("0.9");
  EXPECT_EQ(io.Texts(), Strings{"指定芯線２段壁の下壁腰高さを【0.900m】に設定します。\r\nよろしいですか？"});
  EXPECT_EQ(Lines()[1].I32(76), 0);
  EXPECT_EQ(Lines()[1].Pick(), 1);
  io.Clear();
  io.answers = {Answer::Yes};
  Click(height);
  TypeEnter("2.5");
  EXPECT_EQ(io.Texts(), Strings{heightQuestion});
  EXPECT_EQ(Lines()[1].HeightMm(), 2500);
  EXPECT_FLOAT_EQ(Lines()[1].EndHeight(), 2.5f);
  EXPECT_EQ(Lines()[1].Pick(), 0);
  EXPECT_EQ(Lines()[0].HeightMm(), 0) << "not picked";
  // Out of the core-line set the boxes leave the core lines: the height
  // box asks for a wall of the open room instead.
  io.Clear();
  ClickItem("RadioGroup27", "OFF");
  // The box starts empty with the view of no open room.
  EXPECT_EQ(height->text(), QString(""));
  Click(height);
  TypeEnter("2.5");
  ASSERT_EQ(io.Texts().size(), 1u);
  EXPECT_EQ(io.LastText().rfind("線分高さ変更は右上【線種】にCheckを入れて線指定。", 0), 0u);
  // Closing stores the heights with the set.
  w->close();
  TComplexFormulaData saved;
  SetTakeoffFolders(saved, work, share);
  LoadFormulaData(saved);
  std::vector<int32_t> heights;
  for (const CfCoreLineRec& c : saved.CfCoreLines) heights.push_back(c.HeightMm());
  EXPECT_NE(std::find(heights.begin(), heights.end(), 2500), heights.end());
}

// Rooms typed by their lengths, without an underlay.
struct RecalcForm : RoomsFormFixture {
  const std::vector<CfLineRec>& Lines() { return w->Editor().Room.lines[CfRoomRecords::kLines]; }
  void ClickButton(const char* name) {
    auto* b = Find<QPushButton>(name);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    QApplication::processEvents();
  }
  std::vector<float> PlanAreas() {
    std::vector<float> out;
    for (const CfRoomRec& r : w->Data().CfRooms) out.push_back(r.F32(176));
    return out;
  }
};

TEST_F(RecalcForm, AllRoomsOfTheTabAreRecalculatedOnlyWithNoRoomOpen) {
  // Stored before their plan areas were worked out.
  AddTypedRoom("会議室", 4, 3);
  AddTypedRoom("倉庫", 2, 2);
  Open();
  const std::string question =
      "【内部】で計算済全部屋を最新の仕上内容と最新の芯線組情報をベースに再計算します。\r\nよろしいですか？";
  io.answers = {Answer::No};
  ClickButton("BitBtn61");
  EXPECT_EQ(io.Texts(), Strings{question});
  EXPECT_EQ(PlanAreas(), (std::vector<float>{0, 0}));
  io.Clear();
  io.answers = {Answer::Yes};
  ClickButton("BitBtn61");
  EXPECT_EQ(io.Texts(), Strings{question});
  EXPECT_EQ(PlanAreas(), (std::vector<float>{12, 4}));
  // No room is left open; the list keeps both rooms and the empty row.
  EXPECT_EQ(w->Editor().RoomEditState, 0);
  EXPECT_EQ(Text("Edit1"), QString(""));
  EXPECT_EQ(GridColumn(2), (Strings{"会議室", "倉庫", ""}));
  EXPECT_EQ(Rooms()->currentRow(), 2);
  EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentIndex(), 0);
  EXPECT_FALSE(Find<QWidget>("ProgressBar2")->isVisible());
  // With a room open the batch is refused.
  io.Clear();
  ClickRoomRow(1);
  ASSERT_EQ(Text("Edit1"), QString("倉庫"));
  ClickButton("BitBtn61");
  EXPECT_EQ(io.Texts(), Strings{kRecalcAllWhileOpen});
}

TEST_F(RecalcForm, TheOpenRoomIsRecalculatedAndItsWallsEdited) {
  AddTypedRoom("会議室", 4, 3);
  Open();
  ClickRoomRow(0);
  ASSERT_EQ(w->Editor().RoomEditState, 2);
  ClickButton("BitBtn60");
  EXPECT_TRUE(io.Texts().empty());
  EXPECT_FLOAT_EQ(w->Editor().Room.room.F32(176), 12.0f);
  EXPECT_EQ(w->Editor().RoomEditState, 2) << "the room stays open";
  EXPECT_EQ(Text("Edit1"), QString("会議室"));
  EXPECT_TRUE(Find<QCheckBox>("CheckBox20")->isChecked()) << "立面 shows the walls";

  // The first wall's height: the question, the wall, the recalculation.
  io.answers = {Answer::Yes};
  Click(Find<QLineEdit>("Edit36"));
  TypeEnter("3");
  EXPECT_EQ(io.Texts(), Strings{"この1番目の壁高さを3mに変更します。\r\nよろしいですか？"});
  EXPECT_FLOAT_EQ(Lines()[0].F32(104), 3.0f);
  EXPECT_FLOAT_EQ(Lines()[1].F32(104), 2.5f);
  io.Clear();
  io.answers = {Answer::Yes};
  Click(Find<QLineEdit>("Edit37"));
  TypeEnter("0.9");
  EXPECT_EQ(io.Texts(), Strings{"この1番目の腰壁高さを0.9mに変更します。\r\nよろしいですか？"});
  EXPECT_FLOAT_EQ(Lines()[0].F32(60), 0.9f);

  // Insulation under beams is the open room's own choice.
  auto* beams = Find<QCheckBox>("CheckBox96");
  for (int32_t want : {1, 0}) {
    QTest::mouseClick(beams, Qt::LeftButton, Qt::NoModifier, QPoint(6, beams->height() / 2));
    EXPECT_EQ(w->Editor().Room.room.I32(596), want);
  }

  // The multiplier shows in the list at once; the FL raise is offered for editing.
  EnterInto("Edit3", "2");
  EXPECT_EQ(GridColumn(1)[0], "x2");
  QTest::mouseClick(Find<QLineEdit>("Edit50"), Qt::LeftButton);
  EXPECT_EQ(Text("Edit50"), QString("0.000"));
  EXPECT_EQ(Find<QLineEdit>("Edit50")->selectedText(), QString("0.000"));
  ExpectFocus(Find<QWidget>("Edit50"));

  // 建具周 has no recalculation.
  io.Clear();
  QTest::mouseClick(Find<QTabBar>("PageControl1"), Qt::LeftButton, Qt::NoModifier,
                    Find<QTabBar>("PageControl1")->tabRect(4).center());
  ClickButton("BitBtn60");
  EXPECT_FALSE(Find<QPushButton>("BitBtn61")->isEnabled()) << "全部屋再計算 is off on 建具周";
  const std::string fittings = "【建具】部はこの再計算機能は使えません。対象壁紙の建具を抹消し最初から計算し直してください。";
  EXPECT_EQ(io.Texts(), (Strings{fittings}));
  io.Clear();
  QTest::mouseClick(Find<QTabBar>("PageControl1"), Qt::LeftButton, Qt::NoModifier,
                    Find<QTabBar>("PageControl1")->tabRect(5).center());
  ClickButton("BitBtn61");
  EXPECT_EQ(io.Texts(), Strings{"【断熱】部では再計算機能は使えません。対象断熱関連を抹消し最初から断熱関連を計算し直してください。"});
}

// The tool switch and 芯線組 close the open room: what was typed into it
// is committed first.
TEST_F(RecalcForm, SwitchingTheToolOrTheCoreLineSetCommitsTheOpenRoom) {
  AddTypedRoom("会議室", 4, 3);
  d.CfRooms[0].SetStr(448, 63, "A.jpg");
  CfCoreLineRec line;
  line.Set(0, 0, 4, 0);
  d.CfCoreLines = {line};
  AddUnderlayA();
  Open();
  auto* underlays = Find<QComboBox>("ComboBox5");
  Click(underlays);
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(underlays->currentIndex(), 1);
  auto click = [this](const char* group, const char* caption) {
    for (auto* b : Find<QWidget>(group)->findChildren<QRadioButton*>())
      if (b->text() == caption) QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
    QApplication::processEvents();
  };
  click("RadioGroup27", "ON");
  struct Step {
    const char* group;
    const char* caption;
    const char* multiplier;
  };
  int32_t stored = 1;
  for (const Step& s : {Step{"RadioGroup21", "線種", "3"}, Step{"RadioGroup27", "OFF", "4"}}) {
    ClickRoomRow(0);
    ASSERT_EQ(Text("Edit1"), QString("会議室")) << s.caption;
    EnterInto("Edit3", s.multiplier);
    EXPECT_EQ(w->Data().CfRooms[0].Multiplier(), stored) << "not yet committed";
    click(s.group, s.caption);
    stored = std::stoi(s.multiplier);
    EXPECT_EQ(w->Data().CfRooms[0].Multiplier(), stored) << s.caption;
    EXPECT_EQ(w->Editor().RoomEditState, 0) << s.caption;
    EXPECT_EQ(Text("Edit1"), QString("")) << s.caption;
    EXPECT_EQ(GridColumn(1), (Strings{std::string("x") + s.multiplier, ""})) << s.caption;
  }
}

}  // namespace
}  // namespace vorb::test
