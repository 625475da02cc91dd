// The core-line set of one underlay copied onto a new image as an estimator
// does it: the image chosen, the copy accepted, the source picked in the
// list, 部屋込 ticked and ｺﾋﾟｰ clicked; the copy refused without a source;
// 戻る; a sub underlay laid over the main one; the underlay's multiplier.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "../geometry/GeoTestHelpers.h"
#include "FrameFormFixture.h"
#include "common/draw/QtText.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/items/CfUnderlayLists.h"
#include "takeoff/location/CfCoreLineSets.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// The scale prompt, which is expected as the second message only when the copy is declined on a
// new image.
constexpr const char* kNeedScale =
    "最初に指定壁紙の縮尺を決定します。\r\n"
    "壁紙上部（↑）で寸法線などを利用し２点（左から→右点）を水平方向（←X→）で指定してください。";

// Rooms drawn on A: two of 内部 and one of 外部; one of 内部 on B.
struct SetsForm : FrameFormFixture {
  // The rooms are saved before any test calls Open(), so each test starts from the same stored
  // project. The ASSERT stops the test if the save fails.
  void SetUp() override {
    FrameFormFixture::SetUp();
    LoadTakeoffData(d);
    Add("居間", 0, "A.jpg");
    Add("ﾃﾗｽ", 1, "A.jpg");
    Add("寝室", 0, "A.jpg");
    Add("他", 0, "B.jpg");
    ASSERT_TRUE(SaveTakeoffData(d));
  }
  // Appends one room to d and fills fields on d.CfRooms.back(), which must be the room that
  // AddRoom just pushed. A tab of 0 or 1 sets the room's kind, and the copy test expects only the
  // tab-0 rooms to be copied.
  void Add(const std::string& name, int32_t tab, const std::string& underlay) {
    AddRoom(d, name, tab, 3, underlay, {});
    CfRoomRec& r = d.CfRooms.back();
    r.SetI32(4, 1);
    r.SetI32(8, 2);
    r.SetF32(kRoomPlanArea, 12);
    // The value at 144 is the size of CfRoomLines before this room's outline is appended, and the
    // value at 148 is the size after. Each room's pair therefore brackets its own run of lines,
    // which directly follows the previous room's run.
    r.SetI32(144, static_cast<int32_t>(d.CfRoomLines.size()));
    for (const CfLineRec& l : RoomLines({{0, 0}, {4, 0}, {4, 3}, {0, 3}})) d.CfRoomLines.push_back(l);
    r.SetI32(148, static_cast<int32_t>(d.CfRoomLines.size()));
  }
  // Processing events after the click lets the handlers and any dialogs they raise finish before
  // the test inspects the form.
  void ClickButton(const char* name) {
    QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton);
    QApplication::processEvents();
  }
  // Clicks the centre of the row's first cell in the viewport's coordinates, so the grid selects
  // the row as a user click would.
  void ClickRow(int row) {
    auto* grid = Find<QTableWidget>("StringGrid13");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    QApplication::processEvents();
  }
  Strings Sources() {
    Strings out;
    auto* grid = Find<QTableWidget>("StringGrid13");
    // A cell without an item is read as "", so the result keeps one entry per row, including the
    // empty no-source row.
    for (int r = 0; r < grid->rowCount(); ++r) out.push_back(grid->item(r, 0) ? S(grid->item(r, 0)->text()) : "");
    return out;
  }
  std::string Source() { return S(Find<QLabel>("Label42")->text()); }
  Strings Underlays() {
    Strings out;
    // The texts are taken as shown; a leading "*" is part of the text and marks an underlay
    // already registered.
    auto* box = Find<QComboBox>("ComboBox5");
    for (int i = 0; i < box->count(); ++i) out.push_back(S(box->itemText(i)));
    return out;
  }
  // The image not yet registered, chosen with the copy accepted.
  void ChooseNewImageForCopy() {
    // The queued Yes answers the copy question that choosing index 3 raises, since C.jpg is the
    // one image not registered.
    io.answers = {Answer::Yes};
    Choose("ComboBox5", 3);
  }
};

TEST_F(SetsForm, TheSetOfAnotherUnderlayIsCopiedWithTheRoomsOfTheTabAndSaved) {
  Open();
  ChooseNewImageForCopy();
  // Only the copy question is asked; the scale prompt does not follow when the copy is accepted.
  EXPECT_EQ(io.Texts(), (Strings{kAskSetCopy}));
  EXPECT_TRUE(Find<QWidget>("Panel112")->isVisible());
  EXPECT_TRUE(Find<QWidget>("Panel15")->isVisible());
  // Every registered underlay, then the empty row of no source; the first
  // is taken at once.
  EXPECT_EQ(Sources(), (Strings{"A.jpg", "B.jpg", ""}));
  EXPECT_EQ(Source(), "A.jpg");
  // Choosing B and then A again shows that the label follows the clicked row and leaves A as the
  // source.
  ClickRow(1);
  EXPECT_EQ(Source(), "B.jpg");
  ClickRow(0);
  auto* rooms = Find<QCheckBox>("CheckBox71");
  // The click lands 6 pixels in, on the box's indicator rather than its caption.
  QTest::mouseClick(rooms, Qt::LeftButton, Qt::NoModifier, QPoint(6, rooms->height() / 2));
  // Clearing here makes the later size-1 check count only the message raised by the copy.
  io.Clear();
  ClickButton("BitBtn37");

  // The image is registered over the copied set and marked in the chooser.
  EXPECT_EQ(Underlays(), (Strings{"*背景壁紙None", "*A.jpg", "*B.jpg", "*C.jpg"}));
  EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentIndex(), 3);
  const TComplexFormulaData& data = w->Data();
  ASSERT_EQ(data.CfUnderlays.size(), 3u);
  EXPECT_EQ(data.CfUnderlays[2].Name(), "C.jpg");
  // The new underlay gets a set of its own name; a sub underlay instead takes its main one's set
  // name.
  EXPECT_EQ(data.CfUnderlays[2].SetName(), "C.jpg");
  // The scale comes with A's set, which is why no scale prompt was raised.
  EXPECT_FLOAT_EQ(w->Editor().UnderlayScale, 0.05f);
  Strings lines, grid;
  for (const CfCoreLineRec& c : w->Editor().CfCurCoreLines) lines.push_back(c.Name());
  for (const CfCoreLineRec& c : w->Editor().CfCurGridLines) grid.push_back(c.Name());
  EXPECT_EQ(lines, (Strings{"A1", "A2"}));
  // Core lines keep A's names, while the grid line's name is prefixed with the new underlay's name
  // and a backslash.
  EXPECT_EQ(grid, (Strings{"C.jpg\\X1"}));
  // The rooms of 内部 on A, each once, with C's name and multiplier 1; A's
  // rooms stay; the room of 外部 is not copied.
  Strings copied;
  for (const CfRoomRec& r : data.CfRooms)
    if (r.UnderlayName() == "C.jpg") {
      copied.push_back(r.Name());
      // Each copy is checked for a value of 1 at 140, for tab kind 0, and for a value of 0 at 556.
      EXPECT_EQ(r.I32(140), 1);
      EXPECT_EQ(r.TabKind(), 0);
      EXPECT_EQ(r.I32(556), 0);
    }
  EXPECT_EQ(copied, (Strings{"居間", "寝室"}));
  // 4 rooms from SetUp plus the 2 copies give 6; A's rooms are not moved.
  EXPECT_EQ(data.CfRooms.size(), 6u);
  // The guide is gone; the floor, slab and multiplier are offered.
  EXPECT_FALSE(Find<QWidget>("Panel15")->isVisible());
  EXPECT_FALSE(Find<QWidget>("Panel112")->isVisible());
  EXPECT_TRUE(Find<QWidget>("Panel26")->isVisible());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox71")->isChecked());
  EXPECT_TRUE(Find<QWidget>("RadioGroup27")->isEnabled());
  ASSERT_EQ(io.Texts().size(), 1u);
  EXPECT_NE(io.Texts()[0].find("C.jpg"), std::string::npos);
  ExpectFocus(Find<QLineEdit>("Edit42"));
  // Typing 2 and pressing Enter stores the value in CfUnderlayMuls[2], at the same index as C.jpg
  // in CfUnderlays.
  TypeEnter("2");
  EXPECT_EQ(data.CfUnderlayMuls[2].Multiplier(), 2);

  // Closing keeps it all.
  w->close();
  // A fresh data object loaded from the same folders shows what closing wrote to disk, independent
  // of the window's memory.
  TComplexFormulaData saved;
  SetTakeoffFolders(saved, work, share);
  LoadTakeoffData(saved);
  ASSERT_EQ(saved.CfUnderlays.size(), 3u);
  EXPECT_EQ(saved.CfUnderlays[2].Name(), "C.jpg");
  EXPECT_EQ(saved.CfUnderlayMuls[2].Multiplier(), 2);
  Strings sets;
  for (const CfCoreLineSetRec& s : saved.CfCoreLineSets) sets.push_back(CoreLineSetName(s));
  EXPECT_NE(std::find(sets.begin(), sets.end(), "C.jpg"), sets.end());
  size_t onC = 0;
  for (const CfRoomRec& r : saved.CfRooms) onC += r.UnderlayName() == "C.jpg" ? 1 : 0;
  // Exactly 2 rooms, so saving did not add the copies a second time.
  EXPECT_EQ(onC, 2u);
}

TEST_F(SetsForm, WithoutASourceTheCopyIsRefusedAndTheGuideStays) {
  Open();
  ChooseNewImageForCopy();
  // The empty last row: no source.
  ClickRow(2);
  // Choosing the empty row puts the no-source message in the label itself.
  EXPECT_EQ(Source(), kNoCopySource);
  io.Clear();
  ClickButton("BitBtn37");
  // The refusal shows the same text as a message and registers nothing, so there are still 2
  // underlays and C.jpg stays unmarked.
  EXPECT_EQ(io.Texts(), (Strings{kNoCopySource}));
  EXPECT_EQ(w->Data().CfUnderlays.size(), 2u);
  EXPECT_EQ(Underlays()[3], "C.jpg");
  EXPECT_TRUE(Find<QWidget>("Panel15")->isVisible());
  EXPECT_TRUE(Find<QWidget>("Panel58")->isVisible());
  // Another source then copies.
  ClickRow(1);
  ClickButton("BitBtn37");
  EXPECT_EQ(w->Data().CfUnderlays.size(), 3u);
  EXPECT_EQ(w->Data().CfUnderlays[2].Name(), "C.jpg");
}

TEST_F(SetsForm, BackCancelsTheCopyAndShowsNoUnderlay) {
  Open();
  ChooseNewImageForCopy();
  ClickButton("BitBtn2");
  // Index 0 is the no-underlay entry. Going back also disables RadioGroup27 and leaves C.jpg
  // unregistered.
  EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentIndex(), 0);
  EXPECT_FALSE(w->Editor().UnderlayShown);
  for (const char* panel : {"Panel112", "Panel15", "Panel26"}) EXPECT_FALSE(Find<QWidget>(panel)->isVisible()) << panel;
  EXPECT_FALSE(Find<QWidget>("RadioGroup27")->isEnabled());
  EXPECT_EQ(w->Data().CfUnderlays.size(), 2u);
  EXPECT_EQ(Underlays()[3], "C.jpg");
}

TEST_F(SetsForm, DecliningTheCopyAsksForTheScaleFirst) {
  Open();
  // Declining the copy makes the scale prompt follow, and the scale panel Panel26 is shown instead
  // of the copy guide.
  io.answers = {Answer::No};
  Choose("ComboBox5", 3);
  EXPECT_EQ(io.Texts(), (Strings{kAskSetCopy, kNeedScale}));
  EXPECT_FALSE(Find<QWidget>("Panel15")->isVisible());
  EXPECT_TRUE(Find<QWidget>("Panel26")->isVisible());
}

TEST_F(SetsForm, ASubUnderlayNeedsAMainOneAndSharesItsSet) {
  Open();
  // Nothing shown: ｻﾌﾞ is refused.
  ClickItem("RadioGroup4", "ｻﾌﾞ");
  EXPECT_EQ(io.Texts(), (Strings{"サブ壁紙はメイン壁紙が呼び込まれている時にだけ指定できます。\r\n"
                                 "メイン壁紙を表示後サブ壁紙を指定してください。"}));
  // After the refusal the choice falls back to ﾒｲﾝ.
  EXPECT_TRUE(Item("RadioGroup4", "ﾒｲﾝ")->isChecked());

  Choose("ComboBox5", 1);
  ClickItem("RadioGroup4", "ｻﾌﾞ");
  // Declined: A stays shown, nothing registered.
  io.Clear();
  io.answers = {Answer::No};
  auto* underlays = Find<QComboBox>("ComboBox5");
  // From A at index 1, two Down presses reach index 3 (C.jpg), and Return commits the choice.
  Click(underlays);
  QApplication::processEvents();
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(io.Texts(), (Strings{"メイン壁紙【A.jpg】のサブ壁紙として【C.jpg】を呼び出し規程します。\r\n"
                                 "実行してよろしいですか？"}));
  // The declined sub call keeps A shown.
  EXPECT_EQ(S(Find<QComboBox>("ComboBox5")->currentText()), "*A.jpg");
  EXPECT_EQ(w->Data().CfUnderlays.size(), 2u);

  io.answers = {Answer::Yes};
  Choose("ComboBox5", 3);
  const TComplexFormulaData& data = w->Data();
  ASSERT_EQ(data.CfUnderlays.size(), 3u);
  EXPECT_EQ(data.CfUnderlays[2].Name(), "C.jpg");
  // The sub underlay shares A's set rather than getting one of its own.
  EXPECT_EQ(data.CfUnderlays[2].SetName(), "A.jpg");
  EXPECT_EQ(Underlays()[3], "*C.jpg");
  // A's lines stay current under the sub underlay, at A's scale.
  EXPECT_EQ(w->Editor().CfCurCoreLines.size(), 2u);
  // The scale stays A's, 0.05, and the underlay stays shown.
  EXPECT_FLOAT_EQ(w->Editor().UnderlayScale, 0.05f);
  EXPECT_TRUE(w->Editor().UnderlayShown);
}

TEST_F(SetsForm, TheMultiplierBoxTakesWholeNumbersOnly) {
  Open();
  Choose("ComboBox5", 2);
  auto* box = Find<QLineEdit>("Edit42");
  // An underlay starts with multiplier 1.
  EXPECT_EQ(box->text(), "1");
  struct Case {
    const char* typed;
    int32_t stored;
    size_t messages;
  };
  // "4" is stored. "2.5" and "x" are each refused with one message and leave 4 in place, so the
  // order of the cases matters.
  for (const Case& c : {Case{"4", 4, 0}, Case{"2.5", 4, 1}, Case{"x", 4, 1}}) {
    io.Clear();
    Click(box);
    // Ctrl+A selects the whole text, so the typed value replaces it.
    Press(Qt::Key_A, Qt::ControlModifier);
    TypeEnter(c.typed);
    EXPECT_EQ(w->Data().CfUnderlayMuls[1].Multiplier(), c.stored) << c.typed;
    EXPECT_EQ(io.Texts().size(), c.messages) << c.typed;
  }
  // Another underlay shows its own.
  Choose("ComboBox5", 1);
  EXPECT_EQ(box->text(), "1");
  Choose("ComboBox5", 2);
  EXPECT_EQ(box->text(), "4");
}

TEST_F(SetsForm, ImagesOfAnotherFolderAreCopiedIntoTheProject) {
  const fs::path other = project / "other";
  fs::create_directories(other / "sub");
  // X2.JPEG and a.png are written so the image list can be seen to leave them out.
  for (const char* name : {"x.jpg", "X2.JPEG"}) WriteUnderlayImage(other / name, 40, 30);
  WriteUnderlayImage(other / "a.png", 40, 30, "PNG");
  Open();
  Choose("ComboBox5", 1);
  // Ticking CheckBox15 and then CheckBox97 opens Panel120, the folder browser.
  for (const char* name : {"CheckBox15", "CheckBox97"}) {
    auto* box = Find<QCheckBox>(name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QApplication::processEvents();
  }
  ASSERT_TRUE(Find<QWidget>("Panel120")->isVisible());
  auto* folders = Find<QListWidget>("DirectoryListBox1");
  auto* images = Find<QListWidget>("ListBox21");
  const auto items = [](QListWidget* l) {
    Strings out;
    for (int i = 0; i < l->count(); ++i) out.push_back(S(l->item(i)->text()));
    return out;
  };
  const auto click = [](QListWidget* l, const QString& text) {
    const auto found = l->findItems(text, Qt::MatchExactly);
    // A failing ASSERT here returns only from the lambda, so the test continues after it.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found[0]).center());
    QApplication::processEvents();
  };
  // The project's folder first, with its folders; the project's images.
  EXPECT_EQ(items(folders), (Strings{"..", "Tmp", "other"}));
  EXPECT_EQ(items(Find<QListWidget>("ListBox22")), (Strings{"A.jpg", "B.jpg", "C.jpg"}));
  click(folders, "other");
  EXPECT_EQ(items(folders), (Strings{"..", "sub"}));
  EXPECT_EQ(items(images), (Strings{"x.jpg"}));  // "JPEG" holds no "JPG"
  // Nothing chosen: nothing copied, nothing asked.
  io.Clear();
  // With no image selected the button does nothing and asks nothing.
  QTest::mouseClick(Find<QPushButton>("BitBtn47"), Qt::LeftButton);
  EXPECT_TRUE(io.Texts().empty());
  click(images, "x.jpg");
  io.answers = {Answer::Yes};
  QTest::mouseClick(Find<QPushButton>("BitBtn47"), Qt::LeftButton);
  EXPECT_EQ(io.Texts(), (Strings{"【x.jpg】ファイルを現在の物件で使用できるように、物件データ内にコピーします。\r\n"
                                 "指定フォルダー内の【x.jpg】はそのまま残ります。\r\nはい(Y)でコピー/貼り付けを実行します。"}));
  EXPECT_EQ(ReadBytes(work / "x.jpg"), ReadBytes(other / "x.jpg"));
  // The image is copied into work with identical bytes, and the original stays in other.
  EXPECT_TRUE(fs::exists(other / "x.jpg"));
  EXPECT_EQ(items(Find<QListWidget>("ListBox22")), (Strings{"A.jpg", "B.jpg", "C.jpg", "x.jpg"}));
  // Closing the panel lists the image for choice; A stays shown.
  auto* copies = Find<QCheckBox>("CheckBox15");
  // Unticking CheckBox15 also unticks CheckBox97 and hides the panel. The new image is listed
  // unmarked because it is not yet registered.
  QTest::mouseClick(copies, Qt::LeftButton, {}, QPoint(6, copies->height() / 2));
  EXPECT_FALSE(Find<QCheckBox>("CheckBox97")->isChecked());
  EXPECT_FALSE(Find<QWidget>("Panel120")->isVisible());
  EXPECT_EQ(Underlays(), (Strings{"*背景壁紙None", "*A.jpg", "*B.jpg", "C.jpg", "x.jpg"}));
  EXPECT_EQ(Find<QComboBox>("ComboBox5")->currentIndex(), 1);
}

TEST_F(SetsForm, TheConditionBoxesKeepNumbersAndTheSwitchClosesTheirPanels) {
  Open();
  const auto tick = [this](const char* name) {
    auto* box = Find<QCheckBox>(name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QApplication::processEvents();
  };
  tick("CheckBox15");
  tick("CheckBox103");
  tick("CheckBox53");
  // Ticking CheckBox103 and CheckBox53 opens Panel162 and CalcConditionPanel.
  EXPECT_TRUE(Find<QWidget>("Panel162")->isVisible());
  EXPECT_TRUE(Find<QWidget>("CalcConditionPanel")->isVisible());
  struct Case {
    const char* box;
    const char* typed;
    const char* kept;
    bool refused;
  };
  // Maps a box to the value it writes: Edit44 to the editor's text, Edit20 to CurtainPlus, and any
  // other name (Edit26) to BeamMin.
  const auto stored = [this](const std::string& box) {
    if (box == "Edit44") return w->Editor().OpeningReachText;
    if (box == "Edit20") return w->Data().Condition.CurtainPlus;
    return w->Data().Condition.BeamMin;
  };
  // Each bad entry ("25O" with a letter O, an empty entry, or "1,5") follows a good one for the
  // same box. The value kept after a refusal is therefore the one just accepted, with one message
  // shown.
  for (const Case& c : {Case{"Edit44", "250", "250", false}, Case{"Edit44", "25O", "250", true},
                        Case{"Edit20", "0.15", "0.15", false}, Case{"Edit20", "", "0.15", true},
                        Case{"Edit26", "1", "1", false}, Case{"Edit26", "1,5", "1", true}}) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    io.Clear();
    auto* box = Find<QLineEdit>(c.box);
    Click(box);
    QApplication::processEvents();
    ExpectFocus(box);
    // A click selects the box's whole text, so Backspace clears it before typing.
    EXPECT_EQ(box->selectedText(), box->text());
    Press(Qt::Key_Backspace);
    TypeEnter(c.typed);
    EXPECT_EQ(stored(c.box), c.kept);
    EXPECT_EQ(S(box->text()), c.kept);
    EXPECT_EQ(io.Texts().size(), c.refused ? 1u : 0u);
  }
  // Unticked, the switch unticks its boxes, each closing its panel.
  tick("CheckBox15");
  for (const char* name : {"CheckBox97", "CheckBox103", "CheckBox53"}) EXPECT_FALSE(Find<QCheckBox>(name)->isChecked()) << name;
  for (const char* name : {"Panel87", "Panel162", "CalcConditionPanel", "Panel120"})
    EXPECT_FALSE(Find<QWidget>(name)->isVisible()) << name;
}

}  // namespace
}  // namespace vorb::test
