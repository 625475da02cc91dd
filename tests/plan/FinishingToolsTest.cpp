// The finishing tools of 意匠部材 driven as a user does: タイプ and its
// floor multipliers, 初期化 and 接着 with the regeneration they ask of the
// engine, 断熱's steps and zones, 鉄骨系's totals and 建具+. The engine is
// scripted: it records what the panels ask of it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "common/draw/WinColor.h"
#include "framing/FszMembers.h"
#include "plan/FinishingEngine.h"
#include "plan/PlanEditorWindow.h"
#include "plan/PlanFixture.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/model/PlanView.h"
#include "plan/PlanShots.h"
#include "plan/forms/FinishingErase.h"
#include "plan/forms/FinishingExterior.h"
#include "plan/forms/FinishingFittings.h"
#include "plan/forms/FinishingHost.h"
#include "plan/forms/FinishingRun.h"

#include "plan/forms/FinishingLists.h"
#include "plan/forms/FinishingTypes.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb {
namespace {

// A check box or radio button is clicked on its mark, as its text may be
// shorter than the box.
void Tick(QAbstractButton* b) {
  // The press and release land 8 pixels in from the left edge at half the height, where the mark
  // is drawn, so the button toggles and emits its click signals as a user's click would; a Tick on
  // a checked box therefore clears it.
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
}

// Clicks into an edit box and selects its text, so typing replaces it.
void ClickReplace(QWidget* edit) {
  test::Click(edit);
  // End and then Shift+Home select the whole text wherever the click left the caret, so the next
  // Type overwrites the old value and a Delete empties the box; without the selection the typed
  // text would be inserted beside the old one.
  test::Press(Qt::Key_End);
  test::Press(Qt::Key_Home, Qt::ShiftModifier);
}

// Every call the panels make, as "Name floor" or "Name".
struct ScriptedEngine : FinishingEngine {
  // The ordered log of every call; tests clear it just before the step they examine, so calls made
  // while a panel opened are not counted against that step.
  std::vector<std::string> calls;
  // fixtures is what HasFixtures answers; regenerates chooses Done or NotRun from RegeneratePlan;
  // offsetLine makes BuildOuterFaceOffsetLine add a line to the current floor's RoomEdit lines,
  // which the exterior panel then finds.
  bool fixtures = false, regenerates = true, offsetLine = false;
  // The rows FixtureMasterRows hands to the fittings panel's master grid; empty unless a test
  // fills them.
  std::vector<std::vector<std::string>> master;

  void Note(const std::string& s) { calls.push_back(s); }
  FiniRun RegeneratePlan(PlanModel&, int32_t f) override {
    Note("Regenerate " + std::to_string(f));
    // The call is logged whatever regenerates says, so a test can tell a regeneration that was
    // asked for from one reported as done.
    return regenerates ? FiniRun::Done : FiniRun::NotRun;
  }
  FiniRun EraseFiniData(PlanModel&, int32_t f) override {
    Note("Erase " + std::to_string(f));
    return FiniRun::Done;
  }
  std::function<void()> onEraseOpenings;  // runs where the engine asks its question
  FiniRun EraseFloorOpenings(PlanModel&) override {
    Note("EraseOpenings");
    // The hook runs inside the call, so a test can read widget state at the moment the panel hands
    // the erase to the engine.
    if (onEraseOpenings) onEraseOpenings();
    return FiniRun::Done;
  }
  FiniRun AutoCorrectMemberJoints(PlanModel&, int32_t f) override {
    Note("Correct " + std::to_string(f));
    return FiniRun::Done;
  }
  FiniRun GlueWalls(PlanModel&) override {
    Note("Glue");
    return FiniRun::Done;
  }
  FiniRun ResetGluePicks(PlanModel&) override {
    Note("GluePicksDropped");
    return FiniRun::Done;
  }
  FiniRun BuildOuterFaceOffsetLine(PlanModel& m, int32_t, int32_t) override {
    // Nothing is logged here; with offsetLine set one default-built line is appended to the
    // current floor, which lets the exterior panel's perimeter check pass.
    if (offsetLine) m.Cur().RoomEdit.Lines.emplace_back();
    return FiniRun::Done;
  }
  FiniRun AutoCreateRoomOuterParts(PlanModel&, std::vector<OutFacedZoneRec>&, const std::vector<int32_t>& zones,
                                   const OuterPartConditions&) override {
    // Only the number of zones passed is logged: with one zone checked the log reads AutoCreate 1.
    Note("AutoCreate " + std::to_string(zones.size()));
    return FiniRun::Done;
  }
  FiniRun ClearOuterFaceForms(FiniContext&) override {
    Note("ClearOuterForms");
    return FiniRun::Done;
  }
  bool HasFixtures(const PlanModel&) override { return fixtures; }
  FiniRun BuildFixtureRecords(PlanModel&, int32_t i) override {
    Note("BuildFixture " + std::to_string(i));
    return FiniRun::Done;
  }
  FiniRun RebuildFixtureIndex(PlanModel&) override {
    Note("FixtureIndex");
    return FiniRun::Done;
  }
  FiniRun CollectOddFixtureNames(PlanModel&) override {
    Note("OddFixtureNames");
    return FiniRun::Done;
  }
  FiniRun ShowFixtureFormulaRules(PlanModel&) override {
    Note("FixtureRules");
    return FiniRun::Done;
  }
  std::vector<std::vector<std::string>> FixtureMasterRows(const PlanModel&) override { return master; }
  FiniRun DeleteFixtureMasterRow(PlanModel&, int32_t r) override {
    Note("DeleteMaster " + std::to_string(r));
    return FiniRun::Done;
  }
  FiniRun ShowSteelResultDetail(PlanModel&, int32_t f) override {
    Note("SteelDetail " + std::to_string(f));
    return FiniRun::Done;
  }
  std::vector<std::string> materials{"なし", "ロックウール"};
  std::vector<std::string> CoveringMaterials(const PlanModel&) override { return materials; }
  // The coverings of one floor: each its slit (9999 none); the lengths
  // last given to each.
  std::vector<int32_t> slits;
  std::vector<CoveringLengths> lengths;
  // One row per slit entry, labelled 被覆 plus its index; the walls flag only adds " walls" to the
  // log, so wall and member listings can be told apart, e.g. Rows 1 walls against Rows 2.
  std::vector<std::pair<int32_t, std::string>> SteelCoveringRows(const PlanModel&, int32_t f, bool walls) override {
    Note("Rows " + std::to_string(f) + (walls ? " walls" : ""));
    std::vector<std::pair<int32_t, std::string>> rows;
    // Three slits give rows 被覆0, 被覆1 and 被覆2 with indices 0 to 2, which the covering grid lists
    // one per row.
    for (size_t i = 0; i < slits.size(); ++i) rows.emplace_back(int32_t(i), "被覆" + std::to_string(i));
    return rows;
  }
  int32_t CoveringCount(const PlanModel&, int32_t) override { return int32_t(slits.size()); }
  // at() throws std::out_of_range for an index past the list, so a panel asking for a covering
  // that is not there fails the test instead of reading garbage.
  int32_t CoveringSlit(const PlanModel&, int32_t, int32_t i) override { return slits.at(size_t(i)); }
  void SetCoveringSlit(PlanModel&, int32_t, int32_t i, int32_t k) override { slits.at(size_t(i)) = k; }
  void SetCoveringLengths(PlanModel&, int32_t f, int32_t i, const CoveringLengths& l) override {
    Note("Lengths " + std::to_string(f) + " " + std::to_string(i));
    // Resizing to the slit count on every call keeps one entry per covering: with three coverings
    // lengths ends with three entries, even where only one index was ever set.
    lengths.resize(slits.size());
    lengths.at(size_t(i)) = l;
  }
  FiniRun DeleteSteelCovering(PlanModel&, int32_t f, int32_t i) override {
    Note("DeleteCovering " + std::to_string(f) + " " + std::to_string(i));
    // The slit entry at i goes, so CoveringCount and the next SteelCoveringRows both come back one
    // shorter, which is how the grid's row count drops in the tests.
    slits.erase(slits.begin() + i);
    return FiniRun::Done;
  }
  FiniRun UpdateSteelCoverings(PlanModel&, int32_t f) override {
    Note("Update " + std::to_string(f));
    return FiniRun::Done;
  }
  FiniRun ApplyWallCoveringCell(PlanModel&, int32_t f, int32_t row) override {
    Note("WallCell " + std::to_string(f) + " " + std::to_string(row));
    return FiniRun::Done;
  }
  // These calls only log their name through Noted and report Done.
  FiniRun RotateSteelSection90(PlanModel&) override { return Noted("Rotate"); }
  FiniRun CreateSteelCoverings(PlanModel&) override { return Noted("Create"); }
  FiniRun ApplySteelCoveringFaces(PlanModel&, bool unneeded) override {
    return Noted(unneeded ? "Faces unneeded" : "Faces needed");
  }
  FiniRun SelectFirstFlaggedSteelObject(PlanModel&) override { return Noted("SelectFirst"); }
  FiniRun ClearSteelObjectFlags(PlanModel&) override { return Noted("ClearObjects"); }
  FiniRun ClearSteelCoveringFlags(PlanModel&) override { return Noted("ClearCoverings"); }
  FiniRun ClearObjectFlagsAllFloors(PlanModel&) override { return Noted("ClearAllFloors"); }
  // The steel panel's views draw a line each; what the object view reads out.
  SteelObjectInfo info;
  FiniRun DrawSelectedSteelObject(PlanModel&, FszCanvas& c, int32_t w, int32_t h) override {
    // In the $00BBGGRR order the tests use, 0x000000FF is red; the line runs from the top-left
    // corner to the bottom-right, and the object-view test looks for red paint at the box's
    // middle.
    c.SetPen(0x000000FF);
    c.Polyline({{0, 0}, {w - 1, h - 1}});
    return Noted("DrawObject");
  }
  FiniRun DrawSteelCoveringFaces(PlanModel&, FszCanvas&, int32_t material) override {
    return Noted("Faces " + std::to_string(material));
  }
  SteelObjectInfo ShowSteelObjectInfo(PlanModel&) override {
    // The read-out is whatever the test put into info, its FiniRun included, so a NotRun read-out
    // can be scripted.
    Note("Info");
    return info;
  }
  FiniRun PreviewSteelCoveringOutline(PlanModel&, int32_t x, int32_t y) override {
    return Noted("Preview " + std::to_string(x) + " " + std::to_string(y));
  }
  FiniRun InitSteelSectionSides(PlanModel&, int32_t w, int32_t h) override {
    return Noted("InitSides " + std::to_string(w) + "x" + std::to_string(h));
  }
  FiniRun DrawSteelSectionSides(PlanModel&, FszCanvas&) override { return Noted("DrawSides"); }
  FiniRun HoverSteelSectionSide(PlanModel&, int32_t x, int32_t y) override {
    return Noted("HoverSide " + std::to_string(x) + " " + std::to_string(y));
  }
  FiniRun ToggleSteelSectionSide(PlanModel&) override { return Noted("ToggleSide"); }
  std::string ShowSteelCoveringQuantity(PlanModel&, int32_t f, int32_t i) override {
    Note("Quantity " + std::to_string(f) + " " + std::to_string(i));
    // The text carries the row index: row 2 reads RW2=1.500m2, which lets the tests tell which row
    // the quantity label was filled from.
    return "RW" + std::to_string(i) + "=1.500m2";
  }
  FiniRun SetWallCoveringFormula(PlanModel&, int32_t f, int32_t row, const std::string& name) override {
    return Noted("WallName " + std::to_string(f) + " " + std::to_string(row) + " " + name);
  }
  // The part grids' moves that the fittings editor shares.
  FiniRun MoveGridCol(FiniContext&, int32_t d) override { return Noted("MoveCol " + std::to_string(d)); }
  FiniRun PeekNeighbourCell(FiniContext&, int32_t d) override { return Noted("Peek " + std::to_string(d)); }
  // The stored item lines FixtureEditRows returns; UnlinkRowFromFixtures removes one and
  // AddFixtureFinalRecord writes one from typed.
  std::vector<std::vector<std::string>> edits;
  // The display each refresh of the fittings list was given; the list.
  std::vector<FixtureDisplay> displays;
  // The fitting names RefreshFixturePanel writes into the panel's list on each refresh: three by
  // default.
  std::vector<std::string> placed{"AW1", "SD2", "WD3"};
  // A formula refused as the engine refuses one it cannot work out.
  std::string refusedFormula = "W+";
  FiniRun EvalFixtureFormula(PlanModel&, int32_t r, const std::string& f) override {
    Note("Eval " + std::to_string(r) + " " + f);
    // Only an exact match with refusedFormula is refused: W+ gives NotRun, while W+0.3 gives Done.
    return f == refusedFormula ? FiniRun::NotRun : FiniRun::Done;
  }
  FiniRun SaveRowAsFixtureMaster(PlanModel&, int32_t r) override { return Noted("SaveMaster " + std::to_string(r)); }
  FiniRun FixtureMouseMove(PlanModel&, float, float) override { return Noted("FixtureMove"); }
  FiniRun ToggleFixtureSelection(PlanModel&) override { return Noted("FixtureToggle"); }
  // The plan's paints of the fixtures: the current line, and whether it
  // shows a quantity.
  std::vector<std::string> paints;
  FiniRun PaintFixtures(PlanModel&, FszCanvas&, const FixtureDisplay&, int32_t row, bool quantity) override {
    // Each paint adds one entry: the row, with quantity appended when that flag is set, as in 0
    // quantity.
    paints.push_back(std::to_string(row) + (quantity ? " quantity" : ""));
    return FiniRun::Done;
  }
  FiniRun LinkRowToSelectedFixtures(PlanModel&, int32_t r) override { return Noted("Link " + std::to_string(r)); }
  FiniRun UnlinkRowFromFixtures(PlanModel&, int32_t r) override {
    // A row outside edits is only logged; a row inside is removed, so the grid's next reload shows
    // the later lines moved up by one.
    if (r >= 0 && static_cast<size_t>(r) < edits.size()) edits.erase(edits.begin() + r);
    return Noted("Unlink " + std::to_string(r));
  }
  FiniRun AddFixtureFinalRecord(PlanModel&, int32_t r) override {
    // The line typed becomes a stored line.
    if (static_cast<size_t>(r) >= edits.size()) edits.resize(static_cast<size_t>(r) + 1);
    // typed[r] makes an empty list for a row with no committed cell; after Cell 1 5 2*(W+H) the
    // stored row 1 holds that formula in cell 5, which the grid then shows.
    edits[static_cast<size_t>(r)] = typed[r];
    return Noted("AddFinal " + std::to_string(r));
  }
  std::map<int32_t, std::vector<std::string>> typed;
  FiniRun CommitFixtureGridCell(PlanModel&, int32_t r, int32_t k, const std::string& t) override {
    std::vector<std::string>& cells = typed[r];
    // Each committed row is padded to seven cells, columns 0 to 6, before the cell at k is set; a
    // k of 7 or more would be outside the padded row.
    if (cells.size() < 7) cells.resize(7);
    cells[static_cast<size_t>(k)] = t;
    return Noted("Cell " + std::to_string(r) + " " + std::to_string(k) + " " + t);
  }
  // The finishing master the result view has chosen, as the item lines it
  // fills; taken once.
  std::vector<std::vector<std::string>> masterPick;
  std::vector<std::vector<std::string>> CommitFixtureGridMaster(FiniContext& c, int32_t r) override {
    // The log carries the row and the context's edit candidate: -1 when no material line of the
    // result view is chosen, its row otherwise, as the master-pick test's Master 0 1 shows.
    Note("Master " + std::to_string(r) + " " + std::to_string(c.State.Edit.Candidate));
    // std::exchange returns the pick and leaves masterPick empty, so only the first commit after a
    // test sets it receives lines.
    return std::exchange(masterPick, {});
  }
  std::vector<std::string> formulas;
  std::vector<std::string> FixtureFormulas(const PlanModel&) override { return formulas; }
  bool deletes = false;
  FiniRun DeleteFixtureFormula(PlanModel&, const std::string& f) override {
    Note("DeleteFormula " + f);
    // With deletes false the formula stays in formulas and NotRun comes back, which the formula
    // editor shows in red.
    if (!deletes) return FiniRun::NotRun;
    formulas.erase(std::remove(formulas.begin(), formulas.end(), f), formulas.end());
    return FiniRun::Done;
  }
  FiniRun RefreshFixturePanel(PlanModel&, const FixtureDisplay& d, std::vector<std::string>& names) override {
    // Every refresh is kept, so a test counts refreshes by the growth of displays and reads the
    // filters last sent from its back.
    displays.push_back(d);
    names = placed;
    return FiniRun::Done;
  }
  std::vector<std::vector<std::string>> FixtureEditRows(const PlanModel&) override { return edits; }
  FiniRun Noted(const std::string& s) {
    Note(s);
    return FiniRun::Done;
  }
  // Called wants an exact match; CalledStarting a prefix, found by rfind starting at position 0.
  bool Called(const std::string& s) const { return std::find(calls.begin(), calls.end(), s) != calls.end(); }
  bool CalledStarting(const std::string& s) const {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(s, 0) == 0; });
  }
};

// Opens a three-floor plan in the editor window with a ScriptedEngine as its finishing engine; the
// window owns the engine, and engine is a raw pointer to it for the tests to script and inspect.
struct Editor : test::PlanEditorWindow {
  ScriptedEngine* engine = nullptr;

  Editor() {
    // The built-in range limits go into the globals before the plan opens.
    PutBuiltInRangeMax(G().RangeMaxData);
    // Floor 2 gets an object file holding one object, G1, before Open reads the plan.
    p.Write(CpxObjectFileName(2), std::vector<CpxPlanObject>{test::Object(2, "G1", 0, 0)});
    // Entry 0 has an empty name; 基礎, 1F and 2F are entries 1 to 3, and the tests treat entry 2 as
    // the current floor after opening.
    Open(3, std::vector<std::string>{"", "基礎", "1F", "2F"});
    auto e = std::make_unique<ScriptedEngine>();
    engine = e.get();
    // The pointer is taken before the unique_ptr moves into the window; it stays valid as long as
    // the window lives.
    w->SetFinishingEngine(std::move(e));
    // The fixed size gives the panels and grids room, so the rows and cells the tests click are on
    // screen and visualItemRect finds them.
    w->resize(1280, 1000);
    test::StartTyping(w.get());
  }
  void Choose(const char* group, const char* item) {
    // The first radio button under the group whose text equals item is ticked; no match fails the
    // test with the item's text and clicks nothing.
    for (QRadioButton* b : Find(group)->findChildren<QRadioButton*>())
      if (b->text() == QString::fromUtf8(item)) return Tick(b);
    ADD_FAILURE() << item;
  }
  FinishingContext& Fini() { return w->FinishingTools(); }
  // The text of the message most recently shown through the fixture's io, the one the tests
  // compare with.
  std::string Last() { return p.io.LastText(); }
};

FiniGTypeAsnRec Group(const std::string& name, int32_t floor) {
  FiniGTypeAsnRec g;
  g.Name = name;
  // NewTypeCode builds the floor's type code; the multiplier test later reads its first six
  // characters.
  g.Code = NewTypeCode(floor);
  return g;
}

TEST(FinishingTools, FloorMultipliersOfATypeAreTypedIntoTheGrid) {
  Editor e;
  // Button35 opens the type panel: work mode and sub mode 20, with the tool buttons such as
  // Button28 disabled while it is open.
  test::Click(e.Find<QPushButton>("Button35"));
  EXPECT_EQ(e.w->Model().PlanWorkMode, 20);
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 20);
  EXPECT_FALSE(e.Find<QPushButton>("Button28")->isEnabled()) << "the panel holds the tool buttons";
  // Without a group 階倍 says how to start.
  e.Choose("RadioGroup10", "階倍");
  // With no group yet, 階倍 only shows how to begin and the sub mode does not become 22.
  EXPECT_EQ(e.Last(), "階倍は部屋のタイプ毎に行います。最初に各部屋をタイプ別に仕訳してください。");
  EXPECT_NE(e.w->Model().PlanFiniSubMode, 22);

  // Closing with Button3 and opening again lets the panel take in the group pushed directly into
  // the context.
  test::Click(e.Find<QPushButton>("Button3"));
  EXPECT_EQ(e.w->Conditions()->width(), 0) << "処理終了 closes the panel";
  e.Fini().Groups().push_back(Group("A", 2));
  test::Click(e.Find<QPushButton>("Button35"));
  e.Choose("RadioGroup10", "階倍");
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 22);
  auto* grid = e.Find<QTableWidget>("StringGrid10");
  // Two grid rows, for entries 3 and 2; row 1 starts at 1 for the current floor.
  ASSERT_EQ(grid->rowCount(), 2) << "entries 3 and 2";
  EXPECT_EQ(grid->item(1, 0)->text(), "1") << "the current floor's 01";
  EXPECT_EQ(e.Find<QListWidget>("CheckListBox1")->item(0)->text(), "2F");
  struct Case {
    const char* typed;
    const char* pair;
    const char* message;
  };
  const Case cases[] = {
      {"250", "FA", nullptr},
      {"251", "01", "階倍機能では、各階における個々の指定タイプ倍数は最大x250倍までです。ここではとりあえずx1倍に仮設定します。"},
      {"7", "07", nullptr},
  };
  // Each case types a multiplier into row 0 (entry 3, 2F) and stores it with BitBtn4; the code's
  // pair is the number as two hex digits, 250 as FA and 7 as 07, while 251 is over the limit of
  // 250, is set to 1 and shows as 01 with a message.
  for (const Case& c : cases) {
    e.p.io.Clear();
    grid->setCurrentCell(0, 0);
    grid->setFocus();
    test::TypeEnter(QString::fromUtf8(c.typed));
    test::Click(e.Find<QPushButton>("BitBtn4"));
    EXPECT_EQ(e.Fini().Groups()[0].Code.substr(0, 6), std::string("**01") + c.pair) << c.typed;
    // shown is cleared before each case, so an empty shown means no message; only 251 brings one.
    EXPECT_EQ(e.p.io.shown.empty() ? std::string() : e.Last(), c.message ? c.message : "") << c.typed;
  }
  EXPECT_EQ(e.Find<QListWidget>("ListBox8")->item(0)->text(), "A <*8>");
  // 全階Check sets every floor to 1; clearing it keeps the numbers.
  Tick(e.Find<QCheckBox>("CheckBox32"));
  // Ticking CheckBox32 sets every floor to 1, so the 7 typed last becomes 1; clearing it
  // afterwards leaves a 5 written into the grid by hand.
  EXPECT_EQ(grid->item(0, 0)->text(), "1");
  grid->setItem(0, 0, new QTableWidgetItem("5"));
  Tick(e.Find<QCheckBox>("CheckBox32"));
  EXPECT_EQ(grid->item(0, 0)->text(), "5");
  // Only the current floor's line in CheckListBox1 stays checked.
  EXPECT_EQ(e.Find<QListWidget>("CheckListBox1")->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(e.Find<QListWidget>("CheckListBox1")->item(1)->checkState(), Qt::Checked) << "the current floor";
  test::SaveShot(*e.w, "finishing-types");
}

TEST(FinishingTools, TypeGroupsAreRefusedWithoutANameAFreeNameOrRooms) {
  Editor e;
  e.Fini().Groups().push_back(Group("A", 2));
  test::Click(e.Find<QPushButton>("Button35"));
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"", "タイプ名入力欄にグループ化するタイプ名称を入力してください。"},
      {"A", "指定のタイプ名は既に他で使用されています。未使用のタイプ名を入力してください。"},
      {"B", "グループ化する部屋をクリックして決定してください。"},
  };
  for (const Case& c : cases) {
    // Each case puts its name into Edit18, an empty one by Delete, and presses BitBtn4 with no
    // room picked; each refusal leaves the groups unchanged.
    ClickReplace(e.Find("Edit18"));
    if (*c.name)
      test::Type(QString::fromUtf8(c.name));
    else
      test::Press(Qt::Key_Delete);
    test::Click(e.Find<QPushButton>("BitBtn4"));
    EXPECT_EQ(e.Last(), c.message) << c.name;
  }
  // None of the three refusals added a group: only A remains.
  EXPECT_EQ(e.Fini().Groups().size(), 1u);
  // With a picked room the group is made and the room carries its name.
  std::vector<CpxRoom> rooms(1);
  // One default room goes into the current floor's kFiniRooms list and PickListA picks it; the
  // second number of a pick is the room's index, as the later case with rooms 0 and 1 shows.
  WriteRoomList(e.w->Model().Cur(), kFiniRooms, rooms);
  e.w->Model().PickListA = {{0, 0}};
  test::Click(e.Find<QPushButton>("BitBtn4"));
  ASSERT_EQ(e.Fini().Groups().size(), 2u);
  // The picked room now carries B in TypeGroup, the list line shows B with <*1>, and the picks are
  // emptied.
  EXPECT_EQ(ReadRoomList<CpxRoom>(e.w->Model().Cur(), kFiniRooms)[0].TypeGroup, "B");
  EXPECT_EQ(e.Find<QListWidget>("ListBox8")->item(1)->text(), "B <*1>");
  EXPECT_TRUE(e.w->Model().PickListA.empty()) << "the picks go with the grouping";

  // A picked room already in a group is named and keeps its type; the
  // other picked room joins the new group.
  rooms = ReadRoomList<CpxRoom>(e.w->Model().Cur(), kFiniRooms);
  rooms.resize(2);
  WriteRoomList(e.w->Model().Cur(), kFiniRooms, rooms);
  // Room 1 is picked first, then room 0, which is already in B: the message names B, room 0 keeps
  // B and room 1 alone joins C.
  e.w->Model().PickListA = {{0, 1}, {0, 0}};
  ClickReplace(e.Find("Edit18"));
  test::Type(QStringLiteral("C"));
  e.p.io.Clear();
  test::Click(e.Find<QPushButton>("BitBtn4"));
  EXPECT_EQ(e.Last(), "この部屋は B というタイプ名で既にグループ化されています！");
  rooms = ReadRoomList<CpxRoom>(e.w->Model().Cur(), kFiniRooms);
  EXPECT_EQ(rooms[0].TypeGroup, "B");
  EXPECT_EQ(rooms[1].TypeGroup, "C");
  EXPECT_EQ(e.Find<QListWidget>("ListBox8")->item(2)->text(), "C <*1>");
}

TEST(FinishingTools, EraseItemsAskFirstAndRegenerateAsTheirItemSays) {
  struct Case {
    const char* item;
    bool regenerated;
    int32_t recalc;
    int32_t mode;  // work mode afterwards
  };
  // Only 全部屋抹消 skips the regeneration and leaves RecalcTag at 1; only the all-floors erase leaves
  // the finishing mode, for work mode 0.
  const Case cases[] = {
      {"現階の設定済２次壁抹消", true, 0, 20},
      {"現階の設定済全部屋抹消", false, 1, 20},
      {"現階のVorbFN全設定抹消", true, 0, 20},
      {"全階のVorbFN全設定抹消", true, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh editor for each case, since each erase changes the plan and the mode.
    Editor e;
    // HasResults answers true, so each erase has results to warn about and asks kEraseQuestion.
    e.Fini().HasResults = [] { return true; };
    e.Fini().Groups().push_back(Group("A", 2));
    test::Click(e.Find<QPushButton>("Button28"));
    EXPECT_EQ(e.w->Model().PlanFiniSubMode, 55);
    e.Choose("RadioGroup15", c.item);
    EXPECT_EQ(e.Find<QListWidget>("ListBox10")->item(1)->text(), "［警告］");
    // The fixture answers the question with No, so the erase stops before any engine call and the
    // type group survives.
    e.p.io.answers = {Answer::No};
    test::Click(e.Find<QPushButton>("Button34"));
    EXPECT_EQ(e.Last(), kEraseQuestion) << c.item;
    EXPECT_TRUE(e.engine->calls.empty()) << c.item << ": No changes nothing";
    EXPECT_EQ(e.Fini().Groups().size(), 1u);

    e.p.io.answers = {Answer::Yes};
    test::Click(e.Find<QPushButton>("Button34"));
    EXPECT_EQ(e.engine->CalledStarting("Regenerate"), c.regenerated) << c.item;
    EXPECT_EQ(e.Fini().RecalcTag, c.recalc) << c.item;
    // RecalcFlag shows the tag as RadioGroup7 shows it, and Recalc's item index ends at 1 in every
    // case.
    EXPECT_EQ(e.w->FiniRun()->RecalcFlag(), c.recalc) << c.item << ": RadioGroup7 shows the flag";
    EXPECT_EQ(e.w->FiniRun()->Recalc()->ItemIndex(), 1) << c.item << ": リセット";
    EXPECT_EQ(e.w->Model().PlanWorkMode, c.mode) << c.item;
    // Entry 1 (基礎) is never corrected, even by the all-floors erase, which corrects 2 and 3 and
    // regenerates with 9999.
    EXPECT_FALSE(e.engine->Called("Correct 1")) << c.item << ": the foundation entry is never corrected";
    if (c.mode == 0) {
      EXPECT_TRUE(e.Find<QPushButton>("Button28")->isEnabled()) << "the tool buttons are free again";
      EXPECT_TRUE(e.engine->Called("Regenerate 9999"));
      EXPECT_TRUE(e.engine->Called("Correct 2") && e.engine->Called("Correct 3"));
    }
    // Every erase item also empties the type groups.
    EXPECT_TRUE(e.Fini().Groups().empty()) << c.item << ": the type groups go with the rooms";
  }
}

TEST(FinishingTools, TheFittingsEraseAsksInsideItsRoutineOnly) {
  Editor e;
  test::Click(e.Find<QPushButton>("Button28"));
  e.Choose("RadioGroup15", "現階の設定済建具開口抹消");
  EXPECT_EQ(e.Find<QListWidget>("ListBox10")->item(3)->text(), "★現在階の全建具を抹消");
  // The plan shows the openings' names by the time the question comes.
  auto* names = e.Find<QCheckBox>("CheckBox2");
  // CheckBox2 starts clear; the hook records its state when EraseFloorOpenings runs, which must be
  // after the panel has ticked it.
  ASSERT_FALSE(names->isChecked());
  bool namesShown = false;
  e.engine->onEraseOpenings = [&] { namesShown = names->isChecked(); };
  test::Click(e.Find<QPushButton>("Button34"));
  // The panel shows no message of its own: the question belongs to the engine's routine, which the
  // script skips.
  EXPECT_TRUE(e.p.io.shown.empty());
  EXPECT_TRUE(e.engine->Called("EraseOpenings"));
  EXPECT_TRUE(namesShown);
}

TEST(FinishingTools, JointCorrectionAndItsUndoCoverTheFloorsChosen) {
  Editor e;
  test::Click(e.Find<QPushButton>("Button38"));
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 52);
  EXPECT_EQ(e.Find<QPushButton>("BitBtn8")->text(), "元に戻す");
  // 全階を対象 makes BitBtn9 work on every floor from 2 up: 2 and 3 in this plan.
  e.Choose("RadioGroup13", "全階を対象");
  test::Click(e.Find<QPushButton>("BitBtn9"));
  // GluePicksDropped comes from opening the panel, as the log was not cleared after Button38; the
  // correction adds Correct 2 and Correct 3 and skips 基礎.
  EXPECT_EQ(e.engine->calls, (std::vector<std::string>{"GluePicksDropped", "Correct 2", "Correct 3"}));

  // 元に戻す erases the settings of the floors: asked first, No keeps all.
  e.engine->calls.clear();
  // No to the question of 元に戻す leaves the engine untouched.
  e.p.io.answers = {Answer::No};
  test::Click(e.Find<QPushButton>("BitBtn8"));
  EXPECT_EQ(e.Last(), kEraseQuestion);
  EXPECT_TRUE(e.engine->calls.empty());
  e.p.io.answers = {Answer::Yes};
  test::Click(e.Find<QPushButton>("BitBtn8"));
  // Yes erases and regenerates with 9999, following the 全階を対象 chosen above.
  EXPECT_EQ(e.engine->calls, (std::vector<std::string>{"Erase 9999", "Regenerate 9999"}));

  // Gluing: キャンセル asks nothing and erases nothing.
  e.Choose("RadioGroup11", "手動による壁仕口面の接着");
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 53);
  EXPECT_EQ(e.Find<QPushButton>("BitBtn8")->text(), "キャンセル");
  e.engine->calls.clear();
  e.p.io.Clear();
  // In gluing mode BitBtn8 reads キャンセル; between the cancel and BitBtn9 the picks are dropped once
  // and the walls glued, and no question or message appears.
  test::Click(e.Find<QPushButton>("BitBtn8"));
  test::Click(e.Find<QPushButton>("BitBtn9"));
  EXPECT_TRUE(e.p.io.shown.empty());
  EXPECT_EQ(e.engine->calls, (std::vector<std::string>{"GluePicksDropped", "Glue"}));
  // The guide follows the step: the gluing's steps, the correction's.
  struct Guide {
    const char* item;
    int lines;
    const char* first;
    const char* last;
  } guides[] = {{"手動による壁仕口面の接着", 22, "★ここで壁接着面を補正可能★    ", "                                "},
                {"試験的部材間自動補正確認", 27, "★部材間の取合いを自動補正★", "  これは［初期化]と同じ機能です。"}};
  // Each guide's line count and its first and last lines are compared exactly, trailing spaces
  // included, after its step is chosen.
  auto* guide = e.Find<QListWidget>("ListBox11");
  for (const Guide& g : guides) {
    e.Choose("RadioGroup11", g.item);
    ASSERT_EQ(guide->count(), g.lines) << g.item;
    EXPECT_EQ(guide->item(0)->text(), QString::fromUtf8(g.first)) << g.item;
    EXPECT_EQ(guide->item(g.lines - 1)->text(), QString::fromUtf8(g.last)) << g.item;
  }
  // Opening the panel again drops the picks.
  test::Click(e.Find<QPushButton>("Button3"));
  e.engine->calls.clear();
  // Closing with Button3 and opening with Button38 logs only the dropped picks.
  test::Click(e.Find<QPushButton>("Button38"));
  EXPECT_EQ(e.engine->calls, std::vector<std::string>{"GluePicksDropped"});
}

TEST(FinishingTools, ExteriorFacesNeedAnOffsetLineAndABulkRoom) {
  Editor e;
  test::Click(e.Find<QPushButton>("Button27"));
  // With no outer-face data on the floor, Button27 opens in sub mode 3, tracing.
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 3) << "a floor without faces starts tracing";
  e.Choose("RadioGroup6", "面計算・編集");
  // Without an offset line the step is refused and RadioGroup6's step stays at item 0.
  EXPECT_EQ(e.Last(), "外周線が未設定です。外面断熱計算では基準外周線が決定されていなければなりません。");
  EXPECT_EQ(e.w->Exterior()->Step()->ItemIndex(), 0);

  OutFacedZoneRec z;
  z.Name = "A-Zone";
  // A zone alone is not enough; offsetLine lets the engine give the floor its offset line, so the
  // next refusal is about rooms.
  e.Fini().FloorZones().push_back(z);
  e.engine->offsetLine = true;
  e.Choose("RadioGroup6", "面計算・編集");
  EXPECT_EQ(e.Last(), "現階で計算対象部屋がありません。外面部の計算は部屋単位で行います。部屋指定後に実行できます。");
  EXPECT_EQ(e.w->Exterior()->Step()->ItemIndex(), 0);

  std::vector<CpxRoom> rooms(1);
  // With one room in kFiniRooms every check passes, no message appears and Compute offers 自動計算.
  WriteRoomList(e.w->Model().Cur(), kFiniRooms, rooms);
  e.p.io.Clear();
  e.Choose("RadioGroup6", "面計算・編集");
  EXPECT_TRUE(e.p.io.shown.empty());
  EXPECT_EQ(e.w->Exterior()->Compute()->text(), "自動計算");
  // Nothing checked: nothing computed.
  test::Click(e.w->Exterior()->Compute());
  // No zone's box is checked, so Compute refuses with a message instead of calling
  // AutoCreateRoomOuterParts.
  EXPECT_EQ(e.Last(), "断熱計算対象Zoneが指定されていません。対象ZoneにCheckを入れてください。");
  test::SaveShot(*e.w, "finishing-exterior");
}

TEST(FinishingTools, AComputedZoneCannotBeCheckedUntilTheResultsAreReset) {
  Editor e;
  OutFacedZoneRec a, b;
  // The 【済】 suffix marks A as computed; the list shows both zones.
  a.Name = "A-Zone【済】";
  b.Name = "B-Zone";
  e.Fini().FloorZones() = {a, b};
  // Bytes in kFiniOutFacedSec make the floor count as having faces, so the panel opens in sub mode
  // 4 with Compute reading 再設定.
  e.w->Model().Cur().Fini[kFiniOutFacedSec].Bytes.assign(40, 0);  // faces exist
  test::Click(e.Find<QPushButton>("Button27"));
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 4);
  EXPECT_EQ(e.w->Exterior()->Compute()->text(), "再設定");
  QListWidget* zones = e.w->Exterior()->Zones();
  ASSERT_EQ(zones->count(), 2);
  // Checking a computed zone is refused: the message comes and the box is unchecked again.
  zones->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(e.Last(), "指定Zoneは計算済みです。全Zoneの計算を初期化してから再計算してください。");
  EXPECT_EQ(zones->item(0)->checkState(), Qt::Unchecked);
  zones->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(e.w->Exterior()->Compute()->text(), "自動計算");
  e.p.io.answers = {Answer::Yes};
  // Yes to the question naming B runs AutoCreateRoomOuterParts with one zone; Compute then offers
  // the recompute.
  test::Click(e.w->Exterior()->Compute());
  EXPECT_EQ(e.Last(), "指定Zone [B-Zone] を左上の条件で計算します。\r\n計算実行してもよろしいですか？");
  EXPECT_TRUE(e.engine->Called("AutoCreate 1"));
  EXPECT_EQ(e.w->Exterior()->Compute()->text(), "再計算[現結果抹消]");
  // The reset strips every mark.
  e.p.io.answers = {Answer::Yes};
  // The recompute first erases the floor's results; after Yes the 【済】 mark leaves both the zone
  // record and its list text.
  test::Click(e.w->Exterior()->Compute());
  EXPECT_EQ(e.Last(), "現階外面部の全積算数量・材料を抹消・初期化します！\r\n実行しますか？");
  EXPECT_EQ(e.Fini().FloorZones()[0].Name, "A-Zone");
  EXPECT_EQ(zones->item(0)->text(), "A-Zone");
}

TEST(FinishingTools, EscapeDropsTheLastExteriorLineOnlyWhileTheLinesAreTraced) {
  Editor e;
  e.w->Model().Cur().Fini[kFiniOutFacedSec].Bytes.assign(40, 0);  // faces exist
  test::Click(e.Find<QPushButton>("Button27"));
  ASSERT_EQ(e.w->Model().PlanFiniSubMode, 4);
  // lines refers into the current floor, so every change the panel makes to the lines is seen
  // through it.
  std::vector<CpxRoomLine>& lines = e.w->Model().Cur().RoomEdit.Lines;
  lines.resize(2);
  // From a box of the exterior panel. Computed faces stand on the lines:
  // Escape only says so.
  test::Click(e.Find("Edit38"));
  // Escape from Edit38 reaches the exterior panel; with computed faces the lines are kept, a
  // message shown and the window left open.
  test::Press(Qt::Key_Escape);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(e.Last(), "計算済みの外面材料を抹消してから外面線の再指定は可能です！");
  EXPECT_TRUE(e.w->isVisible());
  // Back to tracing (外周線設定, 再設定): each Escape takes the last line.
  e.Choose("RadioGroup6", "外周線設定");
  // 外周線設定 and Yes to Compute (再設定) reset the results: Computed becomes 0 and the sub mode stays 4.
  e.p.io.answers = {Answer::Yes};
  test::Click(e.w->Exterior()->Compute());
  ASSERT_EQ(e.w->Exterior()->Computed(), 0);
  ASSERT_EQ(e.w->Model().PlanFiniSubMode, 4);
  lines.resize(2);
  // X1 marks the first line, so each Escape can be seen to drop the last one: after one, a single
  // line remains with X1 still 1.
  lines[0].X1 = 1;
  e.p.io.Clear();
  test::Click(e.Find("Edit38"));
  test::Press(Qt::Key_Escape);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].X1, 1);
  // A second Escape empties the lines; a third, with none left, does nothing and shows nothing.
  test::Press(Qt::Key_Escape);
  test::Press(Qt::Key_Escape);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(e.p.io.shown.empty());
  // While the faces are being computed (面計算・編集) the lines stay.
  lines.resize(1);
  // Step item 1 is 面計算・編集: Escape there keeps the line and the window.
  e.w->Exterior()->Step()->SetItemIndex(1);
  test::Click(e.Find("Edit38"));
  test::Press(Qt::Key_Escape);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_TRUE(e.w->isVisible());
}

TEST(FinishingTools, OpeningOrClosingTheExteriorResultsShowsTheWholePlan) {
  Editor e;
  test::Click(e.Find<QPushButton>("Button27"));
  auto* results = e.Find<QCheckBox>("CheckBox51");
  // Each pass zooms the view before ticking CheckBox51; opening and closing the results both undo
  // the zoom and scroll X back to 0, and Panel155 follows the tick.
  for (bool open : {true, false}) {
    ZoomPlanView(e.w->Model().View, 100, 100, 1);
    ASSERT_TRUE(e.w->Model().View.Zoomed);
    Tick(results);
    EXPECT_EQ(results->isChecked(), open);
    EXPECT_EQ(e.Find("Panel155")->isVisible(), open);
    EXPECT_FALSE(e.w->Model().View.Zoomed) << open;
    EXPECT_EQ(e.w->Model().View.PlanScrollX, 0) << open;
  }
}

TEST(FinishingTools, ThePerimeterResetAsksFirstThenClearsTheFloorsFacesAndRaisesTheFlag) {
  Editor e;
  e.Fini().HasResults = [] { return true; };
  OutFacedZoneRec z;
  z.Name = "A-Zone";
  e.Fini().FloorZones() = {z};
  // Three outer-face lines and one zone give the floor a perimeter, so Compute reads 再設定.
  e.w->Model().Cur().OuterFaceLines.resize(3);
  test::Click(e.Find<QPushButton>("Button27"));
  ASSERT_EQ(e.w->Exterior()->Compute()->text(), "再設定");
  const std::string question = "現在階の指定済外周面(外周フレーム)と設定されている外面材料を全て初期化します！\r\n実行しますか？";
  e.p.io.answers = {Answer::No};
  // No stops before any engine call: the zone stays and RecalcFlag stays 0.
  test::Click(e.w->Exterior()->Compute());
  EXPECT_EQ(e.Last(), question);
  EXPECT_TRUE(e.engine->calls.empty());
  EXPECT_EQ(e.Fini().FloorZones().size(), 1u);
  EXPECT_EQ(e.w->FiniRun()->RecalcFlag(), 0);

  e.p.io.answers = {Answer::Yes};
  test::Click(e.w->Exterior()->Compute());
  // Yes calls ClearOuterFaceForms only, empties the zones, their list and the outer-face lines,
  // and stays in sub mode 4.
  EXPECT_EQ(e.engine->calls, std::vector<std::string>{"ClearOuterForms"});
  EXPECT_TRUE(e.Fini().FloorZones().empty());
  EXPECT_TRUE(e.w->Model().Cur().OuterFaceLines.empty());
  EXPECT_EQ(e.w->Exterior()->Zones()->count(), 0);
  EXPECT_EQ(e.w->Model().PlanFiniSubMode, 4);
  // The finishing results no longer match: RadioGroup7 says so.
  EXPECT_EQ(e.Fini().RecalcTag, 1);
  EXPECT_EQ(e.w->FiniRun()->RecalcFlag(), 1);
}

TEST(FinishingTools, ConditionBoxesExcludeEachOther) {
  Editor e;
  test::Click(e.Find<QPushButton>("Button27"));
  FinishingExteriorPanel* x = e.w->Exterior();
  struct Case {
    const char* click;
    const char* cleared;
  };
  const Case cases[] = {{"CheckBox54", "CheckBox46"}, {"CheckBox54", "CheckBox49"}, {"CheckBox46", "CheckBox54"},
                        {"CheckBox52", "CheckBox47"}, {"CheckBox47", "CheckBox52"}, {"CheckBox49", "CheckBox54"}};
  // For each case the box to be cleared is set, the clicked one cleared, then the click ticks it
  // and must clear the other; e.g. ticking CheckBox54 clears CheckBox46 and CheckBox49, and each
  // of those clears CheckBox54.
  for (const Case& c : cases) {
    x->Condition(c.cleared)->setChecked(true);
    x->Condition(c.click)->setChecked(false);
    Tick(x->Condition(c.click));
    EXPECT_FALSE(x->Condition(c.cleared)->isChecked()) << c.click << " clears " << c.cleared;
  }
  // 壁面 cleared clears 壁; checked it leaves it.
  x->Condition("CheckBox48")->setChecked(true);
  // CheckBox44 and CheckBox48 work one way: ticking 44 leaves 48 set, clearing 44 clears 48.
  x->Condition("CheckBox44")->setChecked(false);
  Tick(x->Condition("CheckBox44"));
  EXPECT_TRUE(x->Condition("CheckBox48")->isChecked());
  Tick(x->Condition("CheckBox44"));
  EXPECT_FALSE(x->Condition("CheckBox48")->isChecked());
  // Enter in the project default copies it to the four fold-back depths.
  ClickReplace(x->findChild<QLineEdit*>("Edit38"));
  // Enter with -2 in Edit38 copies it into Edit33 to Edit36.
  test::TypeEnter("-2");
  // The window holds one set of depths, which the room panel's outer-face
  // tool reads too.
  for (const char* name : {"Edit33", "Edit34", "Edit35", "Edit36"}) {
    // findChildren over the whole window finds one box by each name, so the value the exterior
    // panel writes is the one the room panel's tool reads.
    const QList<QLineEdit*> depths = e.w->findChildren<QLineEdit*>(name);
    ASSERT_EQ(depths.size(), 1) << name;
    EXPECT_EQ(depths[0]->text(), "-2") << name;
  }
}

TEST(FinishingTools, RoomByRoomCorrectionColoursTheConditionPanels) {
  Editor e;
  test::Click(e.Find<QPushButton>("Button27"));
  auto* byRoom = e.Find<QCheckBox>("CheckBox53");
  // Panel, its colour ticked, its colour cleared (as stored, $00BBGGRR).
  struct Case {
    const char* panel;
    int32_t ticked, cleared;
  } cases[] = {
      {"Panel150", 0xE1E1FF, 0xFFFAEE}, {"Panel151", 0xE1E1FF, 0xFFFAEE}, {"Panel153", 0xE1E1FF, 0xFFFAEE},
      {"Panel152", 0x0000FF, 0x808000}, {"Panel154", 0x0000FF, 0x808000},
  };
  // ToWinColor turns the panel's Window colour into the stored $00BBGGRR integer, comparable with
  // the table.
  auto colour = [&](const char* panel) { return ToWinColor(e.Find(panel)->palette().color(QPalette::Window)); };
  // The cleared colours at first, the ticked ones after one tick, the cleared ones after the
  // second.
  for (const Case& c : cases) EXPECT_EQ(colour(c.panel), c.cleared) << c.panel;
  Tick(byRoom);
  for (const Case& c : cases) EXPECT_EQ(colour(c.panel), c.ticked) << c.panel;
  test::SaveShot(*e.w, "finishing-exterior-by-room");
  Tick(byRoom);
  for (const Case& c : cases) EXPECT_EQ(colour(c.panel), c.cleared) << c.panel;
  // Opening 断熱 again clears the tick and the colours.
  Tick(byRoom);
  // The tick is left set across a close and reopen; reopening clears it and the colours.
  test::Click(e.Find<QPushButton>("Button3"));
  test::Click(e.Find<QPushButton>("Button27"));
  EXPECT_FALSE(byRoom->isChecked());
  for (const Case& c : cases) EXPECT_EQ(colour(c.panel), c.cleared) << c.panel;
  // Each fold-back depth stands beside its part's box and is named by it.
  const char* parts[][2] = {{"Edit33", "折返部壁"}, {"Edit34", "折返部梁"}, {"Edit35", "折返部天井"}, {"Edit36", "折返部床"}};
  // Each depth box's accessible name is its part's, read from the exterior panel's own child.
  for (auto [edit, part] : parts)
    EXPECT_EQ(e.w->Exterior()->findChild<QLineEdit*>(edit)->accessibleName().toStdString(), part);
}

TEST(FinishingTools, SteelTotalsByFloorOrForTheWholeBuilding) {
  Editor e;
  test::Click(e.Find<QPushButton>("Button24ms"));
  QWidget* result = e.w->SteelResult();
  EXPECT_TRUE(result->isVisible());
  auto* floors = e.Find<QComboBox>("cbResultFLms");
  QStringList items;
  for (int i = 0; i < floors->count(); ++i) items << floors->itemText(i);
  // Floors are listed from the top down, then 全階.
  EXPECT_EQ(items, (QStringList{"2F", "1F", "基礎", "全階"}));
  auto* show = e.Find<QPushButton>("Button31ms");
  struct Case {
    int item;
    int32_t floor;
    const char* caption;
  };
  // Item 0 is entry 3 (2F), item 2 entry 1 (基礎), and 全階 is floor 1000; Button31ms's caption and
  // the engine's SteelDetail both follow the floor.
  const Case cases[] = {{0, 3, "2F集計表示"}, {2, 1, "基礎集計表示"}, {3, 1000, "総集計表示"}};
  for (const Case& c : cases) {
    floors->setFocus();
    floors->setCurrentIndex(c.item);
    // setCurrentIndex does not emit activated, which a user's choice does, so the signal is
    // emitted by hand.
    emit floors->activated(c.item);
    EXPECT_EQ(e.w->SteelResultFloor(), c.floor);
    EXPECT_EQ(show->text(), c.caption);
    EXPECT_TRUE(e.engine->Called("SteelDetail " + std::to_string(c.floor)));
  }
  // A new target empties the covering grid.
  auto* grid = e.Find<QTableWidget>("StringGrid1ms");
  grid->setItem(3, 0, new QTableWidgetItem("HB-1"));
  auto* target = e.Find<QComboBox>("ComboBox6ms");
  // Choosing target 1 clears the item put into row 3.
  emit target->activated(1);
  EXPECT_EQ(grid->item(3, 0), nullptr);
  // The object view's paint leaves it empty.
  e.engine->slits = {9999, 9999};
  // Two coverings without a slit; painting the object view must leave the grid empty, and
  // ComboBox7ms holds the engine's two materials.
  e.Find("PaintBox11ms")->repaint();
  EXPECT_EQ(grid->item(0, 0), nullptr);
  EXPECT_EQ(e.Find<QComboBox>("ComboBox7ms")->count(), 2);
  test::SaveShot(*e.w, "steel-totals");
  // Button25ms leaves the steel mode and hides the result panel.
  test::Click(e.Find<QPushButton>("Button25ms"));
  EXPECT_FALSE(result->isVisible());
}

// Left by its panel's 処理終了 or the top bar's, the steel mode gives the
// plan back as it was: the member frames drawn, the view fitted.
TEST(FinishingTools, TheSteelModeShowsMemberFramesOnlyWhenAskedAndGivesTheBoxesBack) {
  for (const char* leave : {"Button25ms", "Button3"}) {
    SCOPED_TRACE(leave);
    Editor e;
    // A wall with its outline, so the plan has a member frame to draw; the
    // floor is read again so that the view takes it in.
    PlanFloor& fl = e.w->Model().Cur();
    // A rectangle of four vertices and object W1 give the floor a wall with a member frame;
    // switching to floor 3 and back to 2 has the view read the floor again.
    for (auto [x, y] : {std::pair{1.0f, 1.0f}, {7.0f, 1.0f}, {7.0f, 1.4f}, {1.0f, 1.4f}})
      fl.OutlineVertices.push_back(test::Vertex(x, y));
    fl.PlanObjects.push_back(test::Object(5, "W1", 0, 4));
    e.w->ChangeFloor(3);
    e.w->ChangeFloor(2);
    auto* frames = e.Find<QCheckBox>("CheckBox6ms");
    auto* names = e.Find<QCheckBox>("CheckBox12ms");
    QWidget* plan = e.Find("PaintBox1");
    // The plan's pixels that are not white (the floor has no grid lines).
    auto inked = [&] {
      // Counts every pixel that is not white in a grab of PaintBox1; with no grid lines on this
      // floor only the drawn plan counts.
      const QImage shot = plan->grab().toImage();
      int n = 0;
      for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
          const QColor c = shot.pixelColor(x, y);
          if (c != QColor(Qt::white)) ++n;
        }
      return n;
    };
    // Outside the steel mode CheckBox6ms is checked but hidden and CheckBox12ms shows; the ink
    // count, the names box's position and the view are kept for comparison.
    ASSERT_TRUE(frames->isChecked());
    EXPECT_FALSE(frames->isVisible());
    EXPECT_TRUE(names->isVisible());
    const int before = inked();
    ASSERT_GT(before, 0) << "the wall is drawn outside the steel mode";
    const QPoint namesAt = names->mapTo(e.w.get(), QPoint(0, 0));
    const PlanViewState view = e.w->Model().View;

    // Entering the steel mode swaps the boxes: the frames box shows, 80 wide, in 名称表示's row and
    // unchecked, so the plan is drawn without frames.
    test::Click(e.Find<QPushButton>("Button24ms"));
    EXPECT_FALSE(names->isVisible());
    ASSERT_TRUE(frames->isVisible());
    EXPECT_FALSE(frames->isChecked());
    EXPECT_EQ(frames->width(), 80);
    EXPECT_EQ(frames->mapTo(e.w.get(), QPoint(0, 0)).y(), namesAt.y()) << "in 名称表示's row";
    EXPECT_EQ(inked(), 0) << "no member frames";
    Tick(frames);
    EXPECT_TRUE(frames->isChecked());
    EXPECT_GT(inked(), 0) << "ticked, the frames come back";
    Tick(frames);

    // Leaving by either button brings back the checked, hidden frames box, the names box, the same
    // ink count and a fitted view at zoom 1.
    test::Click(e.Find<QPushButton>(leave));
    EXPECT_TRUE(frames->isChecked());
    EXPECT_FALSE(frames->isVisible());
    EXPECT_TRUE(names->isVisible());
    EXPECT_EQ(inked(), before);
    EXPECT_FLOAT_EQ(e.w->Model().View.PlanZoom, 1.0f);
    // Fitted as before, to the pixel the centring rounds to.
    EXPECT_NEAR(e.w->Model().View.PlanScale, view.PlanScale, 1e-3 * view.PlanScale);
    // Scale within a thousandth of its value and origins within a pixel, as the centring rounds.
    EXPECT_NEAR(e.w->Model().View.PlanOriginX, view.PlanOriginX, 1);
    EXPECT_NEAR(e.w->Model().View.PlanOriginY, view.PlanOriginY, 1);
  }
}

// The steel mode on a chosen target with three coverings in its grid.
struct SteelEditor : Editor {
  QTableWidget* grid = nullptr;
  // target is the item of ComboBox6ms to choose; slits gives the engine's coverings, by default
  // three without a slit.
  explicit SteelEditor(int target, std::vector<int32_t> slits = {9999, 9999, 9999}) {
    engine->slits = std::move(slits);
    // A wall, so the wall target finds members to work on.
    w->Model().Cur().PlanObjects.push_back(test::Object(5, "W15", 0, 0));
    // Object W15 on the floor and SectionWallFloor 1 give the wall target members; its coverings
    // then belong to floor 1.
    w->Model().SectionWallFloor = 1;
    test::Click(Find<QPushButton>("Button24ms"));
    auto* combo = Find<QComboBox>("ComboBox6ms");
    // The combo's activated signal is emitted by hand, since setCurrentIndex alone does not emit
    // it.
    combo->setCurrentIndex(target);
    emit combo->activated(target);
    grid = Find<QTableWidget>("StringGrid1ms");
    // FillCoveringGrid lists the engine's coverings, one row each.
    w->FillCoveringGrid();
  }
  // Clicks a row of the covering grid, then presses a key on it.
  void KeyOnRow(int row, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The click on the middle of the row's first cell makes it current and focuses the grid before
    // the key goes in.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualItemRect(grid->item(row, 0)).center());
    test::Press(key, mods);
  }
  QStringList Rows() const {
    QStringList l;
    // Stops at the first row without an item in column 0, so it counts the listed coverings rather
    // than the grid's rowCount.
    for (int r = 0; r < grid->rowCount() && grid->item(r, 0) != nullptr; ++r) l << grid->item(r, 0)->text();
    return l;
  }
};

TEST(FinishingTools, CoveringGridKeysByTarget) {
  // Members keep their coverings on the current floor (2, 1F); walls on
  // the wall view's floor (1).
  struct Case {
    int target;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* call;  // "" none
    int rowsLeft;
  };
  // Shift+Delete deletes row 1 on the target's floor, 2 for members or 1 for walls; plain Delete
  // deletes nothing; Return updates the members' floor or applies row 1's wall cell.
  const Case cases[] = {
      {0, Qt::Key_Delete, Qt::ShiftModifier, "DeleteCovering 2 1", 2},
      {0, Qt::Key_Delete, Qt::NoModifier, "", 3},
      {0, Qt::Key_Return, Qt::NoModifier, "Update 2", 3},
      {2, Qt::Key_Return, Qt::NoModifier, "WallCell 1 1", 3},
      {2, Qt::Key_Delete, Qt::ShiftModifier, "DeleteCovering 1 1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    SteelEditor e(c.target);
    ASSERT_EQ(e.Rows().size(), 3);
    e.KeyOnRow(1, c.key, c.mods);
    // A case with a call checks that exact call; one without only checks that no Delete call was
    // made.
    if (*c.call != 0)
      EXPECT_TRUE(e.engine->Called(c.call));
    else
      EXPECT_FALSE(e.engine->CalledStarting("Delete"));
    EXPECT_EQ(e.Rows().size(), c.rowsLeft);
  }
  // Shift+Delete below the last covering deletes nothing.
  SteelEditor e(0);
  // Row 5 is below the three coverings.
  e.grid->setCurrentCell(5, 0);
  e.grid->setFocus();
  test::Press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_FALSE(e.engine->CalledStarting("DeleteCovering"));
}

TEST(FinishingTools, LeavingTheSteelModeEndsASpecificationChange) {
  // The wall coverings work in the wall section mode, whose data panel
  // offers 仕様変更.
  SteelEditor e(2);
  // Target 2, the walls, puts the plan into work mode 3.
  ASSERT_EQ(e.w->Model().PlanWorkMode, 3);
  // Button4Click opens the data panel, where Button20 starts the specification change.
  e.w->Button4Click();
  test::Click(e.Find<QPushButton>("Button20"));
  ASSERT_TRUE(e.w->SpecChangeMode());
  // Leaving the steel mode ends the change: Button20's caption back to 仕様変更, Button21 hidden and
  // the data panel closed.
  test::Click(e.Find<QPushButton>("Button25ms"));
  EXPECT_FALSE(e.w->SpecChangeMode());
  EXPECT_EQ(e.Find<QPushButton>("Button20")->text(), "仕様変更");
  EXPECT_FALSE(e.Find<QPushButton>("Button21")->isVisible());
  EXPECT_FALSE(e.w->DataPanelShown());
}

TEST(FinishingTools, DeletingAWallCoveringRemovesItsSlitAndRenumbersTheLaterOnes) {
  // Coverings of slits 4, 3, 1, none and 9000 (none); slit 3 goes.
  SteelEditor e(2, {4, 3, 1, 9999, 9000});
  // Six slits named S0 to S5 on floor 1, the wall view's floor.
  auto& slits = e.w->Model().Floor(1).Slits;
  slits.resize(6);
  for (size_t i = 0; i < slits.size(); ++i) slits[i].TypeName = "S" + std::to_string(i);
  // Deleting row 1, slit 3, removes S3 from the floor and renumbers the coverings: 4, above 3,
  // becomes 3; 1 stays; 9999 and 9000 (none) stay; so {4, 3, 1, 9999, 9000} becomes {3, 1, 9999,
  // 9000}.
  e.KeyOnRow(1, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(e.engine->slits, (std::vector<int32_t>{3, 1, 9999, 9000}));
  std::vector<std::string> names;
  for (const CpxSlit& s : slits) names.push_back(s.TypeName);
  EXPECT_EQ(names, (std::vector<std::string>{"S0", "S1", "S2", "S4", "S5"}));
  EXPECT_EQ(e.Rows().size(), 4);
  // A covering without a slit leaves the slits alone.
  e.KeyOnRow(2, Qt::Key_Delete, Qt::ShiftModifier);
  // Row 2 now holds 9999: its covering goes and the slits stay at five.
  EXPECT_EQ(slits.size(), 5u);
  EXPECT_EQ(e.engine->slits, (std::vector<int32_t>{3, 1, 9000}));
}

TEST(FinishingTools, CoveringLengthsTypedInMillimetres) {
  // Members take A, B (row 0) and C, H (row 1); a wall's grid has its
  // one row of W and H.
  struct Case {
    int target;
    int rows;
    const char* labels;  // columns 0 and 2 of each row
    FinishingEngine::CoveringLengths want;
    int32_t floor;
  };
  // Millimetres typed arrive as metres: 250 as 0.25, 500 as 0.5, 75 as 0.075, 3000 as 3.0; WithCH
  // is set for members only.
  const Case cases[] = {{0, 2, "A* B* C* H*", {0.25f, 0.5f, 0.075f, 3.0f, true}, 2},
                        {2, 1, "W* H*", {0.25f, 0.5f, 0, 0, false}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    SteelEditor e(c.target);
    auto* len = e.Find<QTableWidget>("sgrLengthSetms");
    ASSERT_EQ(len->rowCount(), c.rows);
    // Into column 0, then each length typed with Enter; every Enter in a
    // value column gives every covering of the grid the lengths so far.
    QTest::mouseClick(len->viewport(), Qt::LeftButton, Qt::NoModifier,
                      len->visualRect(len->model()->index(0, 0)).center());
    // The click on cell (0, 0) focuses the grid; Right then reaches the first value column.
    test::Press(Qt::Key_Right);
    test::TypeEnter("250");
    test::Press(Qt::Key_Right);
    test::Press(Qt::Key_Right);
    test::TypeEnter("500");
    // Members have a second row; Down and two Lefts reach its first value column for C, two Rights
    // its second for H.
    if (c.rows == 2) {
      test::Press(Qt::Key_Down);
      test::Press(Qt::Key_Left);
      test::Press(Qt::Key_Left);
      test::TypeEnter("75");
      test::Press(Qt::Key_Right);
      test::Press(Qt::Key_Right);
      test::TypeEnter("3000");
    }
    QStringList labels;
    for (int r = 0; r < c.rows; ++r)
      for (int col : {0, 2}) labels << (len->item(r, col) ? len->item(r, col)->text() : QString());
    EXPECT_EQ(labels.join(' '), c.labels);
    // SetCoveringLengths sized lengths to the three coverings and each carries the final values;
    // the last covering, index 2, is set once per Enter, so two Enters a row log it twice for
    // walls and four times for members.
    ASSERT_EQ(e.engine->lengths.size(), 3u);
    for (const FinishingEngine::CoveringLengths& l : e.engine->lengths) {
      EXPECT_FLOAT_EQ(l.A, c.want.A);
      EXPECT_FLOAT_EQ(l.B, c.want.B);
      EXPECT_FLOAT_EQ(l.C, c.want.C);
      EXPECT_FLOAT_EQ(l.H, c.want.H);
      EXPECT_EQ(l.WithCH, c.want.WithCH);
    }
    // Once an Enter: two value columns a row.
    EXPECT_EQ(std::count(e.engine->calls.begin(), e.engine->calls.end(), "Lengths " + std::to_string(c.floor) + " 2"),
              2 * c.rows);
  }
}

TEST(FinishingTools, SteelFaceToolsCallTheEngineInOrder) {
  struct Case {
    const char* button;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"Button29ms", {"Rotate", "ClearObjects", "ClearCoverings", "Rows 2"}},
      {"BitBtn1ms", {"Create", "Faces needed", "SelectFirst", "Rows 2"}},
      {"BitBtn2ms", {"Faces unneeded", "SelectFirst", "Rows 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SteelEditor e(0);
    e.engine->calls.clear();
    // Made coverings show in the grid with the object's view.
    e.engine->slits.push_back(9999);
    // The fourth covering added before the click shows as a fourth row once the grid is listed
    // again.
    test::Click(e.Find<QPushButton>(c.button));
    // The object view and the sketch then paint afresh.
    ASSERT_GE(e.engine->calls.size(), c.calls.size());
    EXPECT_EQ(std::vector<std::string>(e.engine->calls.begin(), e.engine->calls.begin() + c.calls.size()), c.calls);
    EXPECT_TRUE(e.engine->CalledStarting("InitSides"));
    EXPECT_EQ(e.Rows().size(), 4);
  }
  // 選択Keep keeps the picks while ticked; clearing it lets them go.
  SteelEditor e(0);
  auto* keep = e.Find<QCheckBox>("CheckBox13ms");
  // A selected member shows the release: clearing the keep box sets SelectedMember to kPlanNone.
  e.w->Model().SelectedMember = 4;
  e.engine->calls.clear();
  // Ticking 選択Keep calls nothing; clearing it clears the object flags on this floor and on all
  // floors, then lists the rows.
  Tick(keep);
  EXPECT_TRUE(e.engine->calls.empty());
  Tick(keep);
  const std::vector<std::string> released{"ClearObjects", "ClearAllFloors", "Rows 2"};
  ASSERT_GE(e.engine->calls.size(), released.size());
  EXPECT_EQ(std::vector<std::string>(e.engine->calls.begin(), e.engine->calls.begin() + 3), released);
  EXPECT_EQ(e.w->Model().SelectedMember, kPlanNone);
  test::SaveShot(*e.w, "steel-covering-tools");
}

TEST(FinishingTools, CoveringGridRowsShowTheirQuantityAndTheWallNameIsStored) {
  // Member coverings on the current floor (2), wall coverings on the wall
  // view's floor (1).
  struct Case {
    int target;
    int32_t floor;
  };
  for (const Case& c : {Case{0, 2}, Case{2, 1}}) {
    SCOPED_TRACE(c.target);
    SteelEditor e(c.target);
    // 壁部屋名 is open for the wall coverings only.
    EXPECT_EQ(e.Find<QLineEdit>("Edit11ms")->isVisible(), c.target == 2);
    auto* label = e.Find<QLabel>("Label38ms");
    // The label starts at 前, so a change made by the hover shows.
    label->setText("前");
    // The pointer over a listed row, then a click on another.
    QTest::mouseMove(e.grid->viewport(), e.grid->visualItemRect(e.grid->item(0, 0)).topLeft());
    // The first move lands on row 0, this one on row 2, so the pointer enters a new row and the
    // engine's quantity for row 2 reaches the label.
    QTest::mouseMove(e.grid->viewport(), e.grid->visualItemRect(e.grid->item(2, 0)).center());
    EXPECT_TRUE(e.engine->Called("Quantity " + std::to_string(c.floor) + " 2"))
        << testing::PrintToString(e.engine->calls);
    EXPECT_EQ(label->text(), "RW2=1.500m2");
    // A click on row 1 shows its quantity and raises CoveringsTag to 1; Return lowers it to 0.
    QTest::mouseClick(e.grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      e.grid->visualItemRect(e.grid->item(1, 0)).center());
    EXPECT_EQ(label->text(), "RW1=1.500m2");
    EXPECT_EQ(e.w->CoveringsTag(), 1) << "a release in the grid raises its tag";
    test::Press(Qt::Key_Return);
    EXPECT_EQ(e.w->CoveringsTag(), 0);
    // A row without a covering shows nothing.
    e.engine->calls.clear();
    // Row 6 is past the coverings: no quantity is asked and the label keeps row 1's.
    QTest::mouseClick(e.grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      e.grid->visualRect(e.grid->model()->index(6, 0)).center());
    EXPECT_FALSE(e.engine->CalledStarting("Quantity"));
    EXPECT_EQ(label->text(), "RW1=1.500m2");
  }
  // 壁部屋名 and Enter: the name goes to the wall's coverings of the row in
  // the grid, and the grid is listed anew.
  SteelEditor e(2);
  // With row 1 current, PS-1 and Enter in Edit11ms set the name on floor 1, row 1, then list the
  // wall rows.
  e.grid->setCurrentCell(1, 0);
  auto* room = e.Find<QLineEdit>("Edit11ms");
  ClickReplace(room);
  e.engine->calls.clear();
  test::TypeEnter("PS-1");
  EXPECT_EQ(e.engine->calls, (std::vector<std::string>{"WallName 1 1 PS-1", "Rows 1 walls"}));
}

TEST(FinishingTools, SteelObjectViewShowsThePickedObjectAndItsReadOuts) {
  SteelEditor e(0);
  auto* view = e.Find<QWidget>("PaintBox11ms");
  auto* title = e.Find<QLabel>("Label16ms");
  auto* size = e.Find<QLabel>("Label29ms");
  auto* len = e.Find<QTableWidget>("sgrLengthSetms");
  auto* material = e.Find<QComboBox>("ComboBox7ms");
  // Material 1 is chosen, so each paint draws the faces of material 1.
  material->setCurrentIndex(1);
  emit material->activated(1);
  ASSERT_GT(view->height(), 20);
  auto cell = [&](int r, int c) { return len->item(r, c) ? len->item(r, c)->text() : QString(); };
  struct Case {
    FiniRun run;
    const char* size;
    const char* titleAfter;
    const char* sizeAfter;
    const char* aAfter;
  };
  // An object read out sets the title, the lengths and a size; an empty
  // size keeps the last; nothing read out leaves every read-out.
  const Case cases[] = {
      {FiniRun::Done, "鋼材Size[ 300*150 ]", "C1 @[ X1 , Y1 ] 鉄骨情報", "鋼材Size[ 300*150 ]", "300"},
      {FiniRun::Done, "", "C1 @[ X1 , Y1 ] 鉄骨情報", "鋼材Size[ 300*150 ]", "300"},
      {FiniRun::NotRun, "鋼材Size[ 9 ]", "C1 @[ X1 , Y1 ] 鉄骨情報", "鋼材Size[ 300*150 ]", "300"},
  };
  // Each case scripts a read-out and repaints; the log holds the draw, the faces and the info, and
  // no Rows call.
  for (const Case& c : cases) {
    // The run, the title, the four lengths A, B, C and H, and the size text.
    e.engine->info = {c.run, "C1 @[ X1 , Y1 ] 鉄骨情報", {"300", "150", "900", "3000"}, c.size};
    e.engine->calls.clear();
    view->repaint();
    EXPECT_EQ(e.engine->calls, (std::vector<std::string>{"DrawObject", "Faces 1", "Info"}))
        << "a paint lists no coverings";
    EXPECT_EQ(title->text(), c.titleAfter);
    EXPECT_EQ(size->text(), c.sizeAfter);
    // cell(0, 1) holds A: 300 throughout, as a NotRun read-out leaves the last one standing.
    EXPECT_EQ(cell(0, 1), c.aAfter);
  }
  // The lengths land in columns 1 and 3: A and B on row 0, C and H on row 1.
  EXPECT_EQ(QStringList({cell(0, 1), cell(0, 3), cell(1, 1), cell(1, 3)}),
            (QStringList{"300", "150", "900", "3000"}));
  // The engine's drawing reaches the box: its red line from corner to corner.
  const QImage shot = view->grab().toImage();
  // The middle pixel must be red from the engine's line.
  EXPECT_EQ(shot.pixelColor(view->width() / 2, view->height() / 2).red(), 255);
  // A click in the view previews the covering at the pointer.
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
  // The click position reaches the engine unchanged, as 30 40.
  EXPECT_TRUE(e.engine->Called("Preview 30 40"));
  test::SaveShot(*e.w, "steel-object-view");
}

TEST(FinishingTools, SectionSketchSidesLastUntilTheSketchIsShownAnew) {
  SteelEditor e(0);
  auto* sketch = e.Find<QWidget>("PaintBox12ms");
  // The init carries the sketch's own size, so the count finds only inits for this box.
  const std::string init = "InitSides " + std::to_string(sketch->width()) + "x" + std::to_string(sketch->height());
  auto inits = [&] { return std::count(e.engine->calls.begin(), e.engine->calls.end(), init); };
  // 90回転 shows the sketch anew: its sides laid out once, then drawn.
  for (int round = 0; round < 2; ++round) {
    e.engine->calls.clear();
    // Each round rotates, then repaints: one init, and the sides drawn last.
    test::Click(e.Find<QPushButton>("Button29ms"));
    sketch->repaint();
    EXPECT_EQ(inits(), 1);
    EXPECT_EQ(e.engine->calls.back(), "DrawSides");
    // Pointing and clicking redraw the sides as they stand.
    e.engine->calls.clear();
    // The pointer moves onto (12, 20), clicks there and the box repaints: hover, toggle and draw
    // follow with no init, which would lay the sides out anew and lose the toggle.
    QTest::mouseMove(sketch, QPoint(12 + round, 3));
    QTest::mouseMove(sketch, QPoint(12, 20));
    QTest::mouseClick(sketch, Qt::LeftButton, Qt::NoModifier, QPoint(12, 20));
    sketch->repaint();
    EXPECT_TRUE(e.engine->Called("HoverSide 12 20")) << testing::PrintToString(e.engine->calls);
    EXPECT_TRUE(e.engine->Called("ToggleSide"));
    EXPECT_TRUE(e.engine->Called("DrawSides"));
    EXPECT_EQ(inits(), 0) << "a flipped side must survive its own redraw";
  }
  // 耐火被覆's first item (no covering) closes the sketch; the label takes
  // the item.
  auto* material = e.Find<QComboBox>("ComboBox7ms");
  QWidget* panel64 = e.Find<QWidget>("Panel64ms");
  // With material 1 the sketch panel stays over 50 pixels high; material 0 shrinks it to at most 1
  // and puts なし into Label38ms.
  EXPECT_GT(panel64->height(), 50);
  material->setCurrentIndex(1);
  emit material->activated(1);
  EXPECT_GT(panel64->height(), 50);
  material->setCurrentIndex(0);
  emit material->activated(0);
  EXPECT_LE(panel64->height(), 1);
  EXPECT_EQ(e.Find<QLabel>("Label38ms")->text(), "なし");
}

TEST(FinishingTools, ClosingTheMasterOffersItsMaterialsAgain) {
  Editor e;
  test::Click(e.Find<QPushButton>("Button24ms"));
  auto* material = e.Find<QComboBox>("ComboBox7ms");
  auto* master = e.Find<QCheckBox>("CheckBox7ms");
  // A third material is added after the mode opened; ticking CheckBox7ms keeps the two listed,
  // clearing it lists all three.
  e.engine->materials = {"なし", "ロックウール", "耐火塗料"};
  Tick(master);
  EXPECT_EQ(material->count(), 2) << "opening the master leaves the materials";
  Tick(master);
  EXPECT_EQ(material->count(), 3);
  EXPECT_EQ(material->itemText(2), "耐火塗料");
}

TEST(FinishingTools, FittingsModeBuildsFixturesOfAFloorWithoutThem) {
  // had says whether the engine already has fixtures; the floor's two FixAll entries are built, as
  // 0 and 1, only when it has none.
  for (bool had : {false, true}) {
    Editor e;
    e.engine->fixtures = had;
    e.w->Model().Cur().FixAll.resize(2);
    // Opening and closing both show the whole plan and forget a held Shift.
    auto zoomInWithShift = [&] {
      // Zooms the view and sets a held Shift, so both opening and closing the mode can be seen to
      // undo them.
      ZoomPlanView(e.w->Model().View, 100, 100, 1);
      e.w->Pointer().Plan.PressShift = 1;
    };
    zoomInWithShift();
    test::Click(e.Find<QPushButton>("Button32"));
    // Button32 enters work mode 9.
    EXPECT_EQ(e.w->Model().PlanWorkMode, 9);
    EXPECT_FALSE(e.w->Model().View.Zoomed);
    EXPECT_EQ(e.w->Pointer().Plan.PressShift, 0);
    EXPECT_EQ(e.engine->Called("BuildFixture 0") && e.engine->Called("BuildFixture 1"), !had);
    EXPECT_EQ(e.engine->CalledStarting("BuildFixture"), !had);
    // The index is rebuilt after the fixtures, the odd names gathered from
    // it, and the formula rules shown once the grids are filled.
    std::vector<std::string> order;
    // Only the build, index, names and rules calls are kept, to check their order: builds first,
    // then FixtureIndex, OddFixtureNames and FixtureRules.
    for (const std::string& call : e.engine->calls)
      if (call == "FixtureIndex" || call == "OddFixtureNames" || call == "FixtureRules" || call.starts_with("BuildFixture"))
        order.push_back(call);
    std::vector<std::string> expected = {"FixtureIndex", "OddFixtureNames", "FixtureRules"};
    if (!had) expected.insert(expected.begin(), {"BuildFixture 0", "BuildFixture 1"});
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(e.w->Fittings()->Bottom()->isVisible());
    // A schedule check left open closes with the mode.
    QWidget* check = e.Find<QWidget>("Panel155");
    // Panel155, shown by hand, must close with the mode; BitBtn31 leaves to work mode 0 and frees
    // Button32.
    check->show();
    zoomInWithShift();
    test::Click(e.Find<QPushButton>("BitBtn31"));
    EXPECT_EQ(e.w->Model().PlanWorkMode, 0);
    EXPECT_FALSE(e.w->Model().View.Zoomed);
    EXPECT_EQ(e.w->Pointer().Plan.PressShift, 0);
    EXPECT_FALSE(e.w->Fittings()->Bottom()->isVisible());
    EXPECT_FALSE(check->isVisible());
    EXPECT_TRUE(e.Find<QPushButton>("Button32")->isEnabled());
  }
}

TEST(FinishingTools, FittingsEditorCtrlAndShiftKeysMoveThePartGridsAndMaterials) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int materials;  // lines in the material list
    const char* call;  // "" none
    int32_t group;     // the part group afterwards
    int materialRow;   // afterwards; -2 untouched
  };
  // Ctrl+Left and Ctrl+Right move the part grid's column; Ctrl+Down steps the group from 100 to
  // 400 while Ctrl+Up stays; Shift+Left goes to the first material, or row -1 without any;
  // Shift+Up and Shift+Down move the material row, or peek at a neighbour cell when there are no
  // materials.
  const Case cases[] = {
      {Qt::Key_Left, Qt::ControlModifier, 0, "MoveCol -1", 100, -2},
      {Qt::Key_Right, Qt::ControlModifier, 0, "MoveCol 1", 100, -2},
      {Qt::Key_Up, Qt::ControlModifier, 0, "", 100, -2},
      {Qt::Key_Down, Qt::ControlModifier, 0, "", 400, -2},
      {Qt::Key_Left, Qt::ShiftModifier, 3, "", 100, 0},
      {Qt::Key_Left, Qt::ShiftModifier, 0, "", 100, -1},
      {Qt::Key_Up, Qt::ShiftModifier, 0, "Peek -1", 100, -2},
      {Qt::Key_Down, Qt::ShiftModifier, 0, "Peek 1", 100, -2},
      {Qt::Key_Down, Qt::ShiftModifier, 3, "", 100, 2},
      {Qt::Key_Up, Qt::ShiftModifier, 3, "", 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(c.mods));
    Editor e;
    e.engine->edits = {{"枠", "SUS"}, {"額縁", "木"}};
    QListWidget* list = e.w->FiniLists()->Materials();
    for (int k = 0; k < c.materials; ++k) list->addItem(QString("材料%1").arg(k));
    // Row 1 is current when there are materials, so Shift+Up goes to 0 and Shift+Down to 2;
    // without materials no row is current.
    list->setCurrentRow(c.materials > 0 ? 1 : -1);
    test::Click(e.Find<QPushButton>("Button32"));
    FinishingFittingsPanel* f = e.w->Fittings();
    e.engine->calls.clear();
    test::Press(c.key, c.mods);
    if (*c.call != 0)
      EXPECT_EQ(e.engine->calls, std::vector<std::string>{c.call});
    else
      EXPECT_FALSE(e.engine->CalledStarting("MoveCol") || e.engine->CalledStarting("Peek"));
    EXPECT_EQ(e.w->Finishing().State.GridCode, c.group);
    if (c.materialRow != -2) {
      EXPECT_EQ(list->currentRow(), c.materialRow);
    }
    // Every key leaves the item row at 0 and the focus in the editor.
    EXPECT_EQ(f->Items()->currentRow(), 0) << "the item line stays";
    test::ExpectFocus(f->Editor());
  }
  // Ctrl+Down from the last part group wraps to the first.
  Editor e;
  test::Click(e.Find<QPushButton>("Button32"));
  // From 100 the groups run 400, 300, 200, 500 and back to 100.
  for (int32_t want : {400, 300, 200, 500, 100}) {
    test::Press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(e.w->Finishing().State.GridCode, want);
  }
}

TEST(FinishingTools, FittingsEditorDownStopsOnTheBlankLineAfterTheItems) {
  Editor e;
  e.engine->edits = {{"枠"}, {"額縁"}, {"水切"}};
  test::Click(e.Find<QPushButton>("Button32"));
  FinishingFittingsPanel* f = e.w->Fittings();
  // Six Downs from row 0 stop at row 4; Up goes back one, Home to row 0, and Up at row 0 stays
  // there.
  for (int k = 0; k < 6; ++k) test::Press(Qt::Key_Down);
  EXPECT_EQ(f->Items()->currentRow(), 4) << "three lines, then two blank ones";
  test::Press(Qt::Key_Up);
  EXPECT_EQ(f->Items()->currentRow(), 3);
  test::Press(Qt::Key_Home);
  EXPECT_EQ(f->Items()->currentRow(), 0);
  test::Press(Qt::Key_Up);
  EXPECT_EQ(f->Items()->currentRow(), 0);
}

TEST(FinishingTools, FittingsShownByTheWallFilterOrTheChosenFittingAndTheTicks) {
  Editor e;
  test::Click(e.Find<QPushButton>("Button32"));
  ASSERT_EQ(e.engine->displays.size(), 1u) << "opening lists the placed fittings";
  auto* list = e.Find<QListWidget>("ListBox19");
  ASSERT_EQ(list->count(), 3);
  // A fitting chosen drops the wall filter; a wall filter drops the fitting.
  test::Click(list);
  // Clicking list row 1 refreshes with Fitting 1 and Walls -1, and the rebuilt list keeps row 1
  // chosen.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(e.engine->displays.back().Fitting, 1);
  EXPECT_EQ(e.engine->displays.back().Walls, -1);
  EXPECT_EQ(list->currentRow(), 1) << "the chosen fitting stays chosen in the list made anew";
  // Choosing RC付壁 refreshes with Walls 1, Fitting -1 and no row chosen.
  e.Choose("RadioGroup33", "RC付壁");
  EXPECT_EQ(e.engine->displays.back().Walls, 1);
  EXPECT_EQ(e.engine->displays.back().Fitting, -1);
  EXPECT_EQ(list->currentRow(), -1);
  // Ticks that choose fittings refresh the list; ｻｲｽﾞ and 隔線 only redraw.
  struct Case {
    const char* box;
    bool refreshes;
  };
  // Only CheckBox63 and CheckBox64 redraw without a refresh.
  const Case cases[] = {{"CheckBox61", true}, {"CheckBox62", true}, {"CheckBox63", false}, {"CheckBox64", false},
                        {"CheckBox65", true}, {"CheckBox66", true}, {"CheckBox69", true}, {"CheckBox70", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    const size_t before = e.engine->displays.size();
    Tick(e.Find<QCheckBox>(c.box));
    EXPECT_EQ(e.engine->displays.size(), before + (c.refreshes ? 1 : 0));
  }
  // Every tick cleared reaches the engine as cleared.
  const FinishingEngine::FixtureDisplay& d = e.engine->displays.back();
  // Each box was ticked once, clearing it, and the refreshes that came after CheckBox63 and
  // CheckBox64 carry their state too, so the last display passes every flag as false.
  EXPECT_FALSE(d.Coloured || d.Names || d.Sizes || d.Lines || d.Sweep || d.Waist || d.Outside || d.Inside);
}

TEST(FinishingTools, FittingsListPicksAndFormulasReachTheItemLine) {
  Editor e;
  e.engine->edits = {{"枠"}, {"額縁"}};
  test::Click(e.Find<QPushButton>("Button32"));
  FinishingFittingsPanel* f = e.w->Fittings();
  // Down makes row 1 the item line.
  test::Press(Qt::Key_Down);
  // A unit picked with Enter goes into the line's unit cell.
  f->Units()->addItem("m");
  test::Click(f->Units());
  // Down picks m in Units, and Enter commits it to row 1, column 4.
  test::Press(Qt::Key_Down);
  e.engine->calls.clear();
  test::Press(Qt::Key_Return);
  EXPECT_EQ(e.engine->calls, std::vector<std::string>{"Cell 1 4 m"});
  // A formula typed with Enter: into the formula cell, evaluated, linked to
  // the chosen fittings and made a result line, in this order.
  ClickReplace(f->FormulaEdit());
  e.engine->calls.clear();
  // The formula goes into column 5 of row 1, is evaluated, saved as a master row, linked to the
  // chosen fittings and stored as a final line.
  test::TypeEnter("2*(W+H)");
  EXPECT_EQ(e.engine->calls, (std::vector<std::string>{"Cell 1 5 2*(W+H)", "Eval 1 2*(W+H)", "SaveMaster 1",
                                                       "Link 1", "AddFinal 1"}));
  // The grid shows the stored lines again, the editor on the next empty one.
  ASSERT_NE(f->Items()->item(1, 5), nullptr);
  EXPECT_EQ(f->Items()->item(1, 5)->text(), "2*(W+H)");
  // The reload from edits shows the stored formula and puts the editor on row 2, column 0.
  EXPECT_EQ(f->Items()->currentRow(), 2);
  EXPECT_EQ(f->Items()->currentColumn(), 0);
  test::ExpectFocus(f->Editor());
  // An empty formula does nothing.
  ClickReplace(f->FormulaEdit());
  // Emptied by Delete, the formula box's Enter calls nothing.
  test::Press(Qt::Key_Delete);
  e.engine->calls.clear();
  test::Press(Qt::Key_Return);
  EXPECT_TRUE(e.engine->calls.empty());
}

TEST(FinishingTools, FittingsFormulaRefusedUnregisteredOrItsLineDeleted) {
  struct Case {
    const char* what;
    const char* formula;
    bool registerMaster;
    std::vector<std::string> calls;
  } cases[] = {
      {"a formula the engine refuses is neither linked nor stored", "W+", true, {"Cell 2 5 W+", "Eval 2 W+"}},
      {"建具周りマスター登録 cleared", "W+0.3", false, {"Cell 2 5 W+0.3", "Eval 2 W+0.3", "Link 2", "AddFinal 2"}},
  };
  // W+ is refused by the engine, so only the cell and the evaluation are logged; W+0.3 with
  // CheckBox67 cleared skips only SaveMaster.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e;
    e.engine->edits = {{"枠"}, {"額縁"}};
    test::Click(e.Find<QPushButton>("Button32"));
    FinishingFittingsPanel* f = e.w->Fittings();
    // Two Downs make row 2 the item line.
    test::Press(Qt::Key_Down);
    test::Press(Qt::Key_Down);
    if (!c.registerMaster) Tick(e.Find<QCheckBox>("CheckBox67"));
    ClickReplace(f->FormulaEdit());
    e.engine->calls.clear();
    test::TypeEnter(c.formula);
    EXPECT_EQ(e.engine->calls, c.calls);
  }
  // Delete in the editor removes the current line; Shift+Delete does not.
  Editor e;
  e.engine->edits = {{"枠"}, {"額縁"}, {"水切"}};
  test::Click(e.Find<QPushButton>("Button32"));
  FinishingFittingsPanel* f = e.w->Fittings();
  test::Press(Qt::Key_Down);
  e.engine->calls.clear();
  // Shift+Delete is ignored; Delete unlinks row 1, the reload shows 水切 moved up to row 1, and the
  // editor stays on row 1.
  test::Press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_TRUE(e.engine->calls.empty());
  test::Press(Qt::Key_Delete);
  EXPECT_TRUE(e.engine->Called("Unlink 1"));
  EXPECT_EQ(f->Items()->item(1, 0)->text(), "水切");
  EXPECT_EQ(f->Items()->currentRow(), 1);
  test::ExpectFocus(f->Editor());
}

TEST(FinishingTools, FittingsModePointerHoversTogglesAndPaintsOnThePlan) {
  Editor e;
  // One stored line, W in its formula cell and 1.20 in its quantity cell.
  e.engine->edits = {{"枠", "", "", "", "", "W", "1.20"}};
  test::Click(e.Find<QPushButton>("Button32"));
  QWidget* plan = e.Find("PaintBox1");
  const QPoint at = plan->rect().center();
  // A move event with no buttons is sent straight to PaintBox1.
  auto move = [&](QPoint p) {
    QMouseEvent ev(QEvent::MouseMove, QPointF(p), plan->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(plan, &ev);
  };
  e.engine->calls.clear();
  move(at);
  EXPECT_TRUE(e.engine->Called("FixtureMove"));
  // The right button takes nothing; the left one toggles.
  QTest::mouseClick(plan, Qt::RightButton, Qt::NoModifier, at);
  EXPECT_FALSE(e.engine->Called("FixtureToggle"));
  QTest::mouseClick(plan, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(e.engine->Called("FixtureToggle"));
  // The plan paints the fixtures of the current line: the first line has a
  // quantity, so only its fixtures show.
  e.engine->paints.clear();
  plan->repaint();
  // Row 0's line has a quantity, so the paint asks for row 0 with it; after Down, row 1 has none.
  EXPECT_EQ(e.engine->paints, std::vector<std::string>{"0 quantity"});
  test::Press(Qt::Key_Down);
  e.engine->paints.clear();
  plan->repaint();
  EXPECT_EQ(e.engine->paints, std::vector<std::string>{"1"});
  // Out of the mode the pointer and the painting leave the fixtures alone.
  test::Click(e.Find<QPushButton>("BitBtn31"));
  // After BitBtn31 leaves the mode, moves, clicks and paints reach no fixture call.
  e.engine->calls.clear();
  e.engine->paints.clear();
  move(at + QPoint(5, 5));
  QTest::mouseClick(plan, Qt::LeftButton, Qt::NoModifier, at);
  plan->repaint();
  EXPECT_FALSE(e.engine->CalledStarting("Fixture"));
  EXPECT_TRUE(e.engine->paints.empty());
}

TEST(FinishingTools, FittingsEditorIsYellowForNamesAndNavyOverTheListsItHandsTheKeysTo) {
  Editor e;
  // The masters' lists as the program folder gives them.
  const_cast<std::vector<std::string>&>(*e.Fini().WorkTypes) = {"内装", "外装"};
  // The context's lists are reached through const pointers, hence the const_cast to fill them.
  const_cast<std::vector<std::string>&>(*e.Fini().Units) = {"m", "m2"};
  test::Click(e.Find<QPushButton>("Button32"));
  FinishingFittingsPanel* f = e.w->Fittings();
  const QColor yellow(0xFF, 0xFF, 0x00), navy(0x00, 0x00, 0x80);
  struct Case {
    int column;
    QColor colour;
    QWidget* focus;
    bool inputMethod;
  };
  // Columns 0 to 2 are text: a yellow editor with input methods on; columns 3 to 5 take a navy
  // editor with input methods off, handing focus to work types, units or formulas.
  const Case cases[] = {
      {0, yellow, f->Editor(), true},      {1, yellow, f->Editor(), true},    {2, yellow, f->Editor(), true},
      {3, navy, f->WorkTypes(), false},    {4, navy, f->Units(), false},      {5, navy, f->Formulas(), false},
  };
  QTableWidget* grid = f->Items();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(1, c.column)).center());
    EXPECT_EQ(grid->currentColumn(), c.column);
    EXPECT_EQ(f->Editor()->palette().color(QPalette::Base), c.colour);
    // The editor lies exactly over the clicked cell.
    EXPECT_EQ(f->Editor()->geometry(), grid->visualRect(grid->model()->index(1, c.column)));
    EXPECT_EQ(f->Editor()->testAttribute(Qt::WA_InputMethodEnabled), c.inputMethod);
    test::ExpectFocus(c.focus);
  }
  // The quantity is never typed: the editor shrinks to nothing over it.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(grid->model()->index(1, 6)).center());
  // Column 6, the quantity, gets a zero-width editor.
  EXPECT_EQ(f->Editor()->width(), 0);

  // By keys: a name typed and Enter moves on, Right from the third text
  // hands the keys to the work kinds, Enter there stores the chosen kind
  // and hands them to the units, then to the formulas.
  test::Press(Qt::Key_Home);
  e.engine->calls.clear();
  // Home went to row 0, column 0; 枠 with Enter moves to column 1.
  test::TypeEnter("枠");
  EXPECT_EQ(grid->currentColumn(), 1);
  test::ExpectFocus(f->Editor());
  // Two Rights reach column 3 and hand focus to WorkTypes.
  test::Press(Qt::Key_Right);
  test::Press(Qt::Key_Right);
  test::ExpectFocus(f->WorkTypes());
  // Down picks 外装; Enter stores it in column 3 and moves to Units, where Enter stores m and moves
  // to Formulas.
  test::Press(Qt::Key_Down);
  test::Press(Qt::Key_Return);
  EXPECT_EQ(grid->item(0, 3)->text(), "外装");
  test::ExpectFocus(f->Units());
  test::Press(Qt::Key_Return);
  EXPECT_EQ(grid->item(0, 4)->text(), "m");
  test::ExpectFocus(f->Formulas());
  // The log starts with the master commit for row 0, candidate -1, before the three cells.
  EXPECT_EQ(e.engine->calls, (std::vector<std::string>{"Master 0 -1", "Cell 0 0 枠", "Cell 0 3 外装", "Cell 0 4 m"}));
  // Left in a list goes back a column, to the yellow editor at the third
  // text.
  test::Press(Qt::Key_Left);
  // Three Lefts step back from formulas to units, to work types, then to column 2's yellow editor.
  test::Press(Qt::Key_Left);
  test::Press(Qt::Key_Left);
  EXPECT_EQ(grid->currentColumn(), 2);
  test::ExpectFocus(f->Editor());
  EXPECT_EQ(f->Editor()->palette().color(QPalette::Base), yellow);
}

TEST(FinishingTools, FittingsFormulaEditorIsLightYellowAndRedWhileADeletionIsAsked) {
  Editor e;
  e.engine->formulas = {"W+0.3", "2*(W+H)"};
  test::Click(e.Find<QPushButton>("Button32"));
  FinishingFittingsPanel* f = e.w->Fittings();
  // Light yellow normally, red while a deletion was refused.
  const QColor light(0xFF, 0xFF, 0xBF), red(0xFF, 0x00, 0x00);
  EXPECT_EQ(f->FormulaEdit()->text(), "W+0.3") << "the first formula chosen";
  EXPECT_EQ(f->FormulaEdit()->palette().color(QPalette::Base), light);
  struct Case {
    bool deletes;
    QColor colour;
    QString text;
    int formulas;
  };
  // First the engine refuses: the formula stays, the editor turns red, two remain; then it
  // deletes: the editor returns to light yellow with the next formula, and one remains.
  for (const Case& c : {Case{false, red, "W+0.3", 2}, Case{true, light, "2*(W+H)", 1}}) {
    e.engine->deletes = c.deletes;
    test::Click(e.Find<QPushButton>("BitBtn30"));
    EXPECT_TRUE(e.engine->Called("DeleteFormula W+0.3"));
    EXPECT_EQ(f->FormulaEdit()->palette().color(QPalette::Base), c.colour);
    EXPECT_EQ(f->FormulaEdit()->text(), c.text);
    EXPECT_EQ(f->Formulas()->count(), c.formulas);
  }
}

TEST(FinishingTools, FittingsLineTakesTheMasterChosenInTheResultView) {
  struct Case {
    const char* what;
    int materials;  // lines of the result view's material list
    std::vector<std::vector<std::string>> pick;
    std::vector<std::string> calls;
    int lastFilledRow;  // -1 none
  };
  // With no pick the typed name is committed to cell 0; with a material chosen the candidate is 1
  // and the master's line fills row 0; a composite's two layers fill rows 0 and 1.
  const Case cases[] = {
      {"nothing chosen: the typed name", 0, {}, {"Master 0 -1", "Cell 0 0 額縁"}, -1},
      {"a material of the list: its line", 3,
       {{"枠", "SUS", "", "内装", "m", "", ""}}, {"Master 0 1"}, 0},
      {"a composite's layers: one line each", 0,
       {{"下地", "PB", "", "内装", "m2", "", ""}, {"仕上", "EP", "", "内装", "m2", "", ""}}, {"Master 0 -1"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e;
    QListWidget* list = e.w->FiniLists()->Materials();
    for (int k = 0; k < c.materials; ++k) list->addItem(QString("材料%1").arg(k));
    test::Click(e.Find<QPushButton>("Button32"));
    FinishingFittingsPanel* f = e.w->Fittings();
    // Shift+Left goes to the material list's first line, Shift+Down on.
    test::Press(Qt::Key_Left, Qt::ShiftModifier);
    // Shift+Left reached the material list's first line; Shift+Down goes to the next, row 1 with
    // three materials, while without any the candidate stays -1.
    test::Press(Qt::Key_Down, Qt::ShiftModifier);
    // The pick is set just before the Enter that commits it, and that commit empties it.
    e.engine->masterPick = c.pick;
    e.engine->calls.clear();
    test::TypeEnter("額縁");
    std::vector<std::string> calls;
    for (const std::string& call : e.engine->calls)
      if (call.starts_with("Master") || call.starts_with("Cell")) calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
    QTableWidget* grid = f->Items();
    // Columns 0, 1, 3 and 4 of each filled row show the pick's cells.
    for (int r = 0; r <= c.lastFilledRow; ++r)
      for (int k : {0, 1, 3, 4}) {
        ASSERT_NE(grid->item(r, k), nullptr) << r << " " << k;
        EXPECT_EQ(grid->item(r, k)->text().toStdString(), c.pick[static_cast<size_t>(r)][static_cast<size_t>(k)]);
      }
    // A master fills the name and specification: the editor goes on to the
    // third text; a typed name to the specification.
    EXPECT_EQ(grid->currentRow(), 0);
    // A typed name moves the editor to column 1; a master fills name and specification, so it
    // moves to column 2.
    EXPECT_EQ(grid->currentColumn(), c.lastFilledRow < 0 ? 1 : 2);
    test::ExpectFocus(f->Editor());
  }
}

TEST(FinishingTools, FittingsKeysAndTheMasterRowDelete) {
  Editor e;
  e.engine->master = {{"枠", "SUS", "", "m"}};
  test::Click(e.Find<QPushButton>("Button32"));
  FinishingFittingsPanel* f = e.w->Fittings();
  test::ExpectFocus(f->Editor());
  // Typing into the editor and Enter stores the cell, in the grid and in
  // the item line; Right moves on.
  test::TypeEnter("ABC");
  // The editor has focus on opening; ABC with Enter fills cell 0 and commits it.
  EXPECT_EQ(f->Items()->item(0, 0)->text(), "ABC");
  EXPECT_TRUE(e.engine->Called("Cell 0 0 ABC"));
  // Seven Rights stop at column 5: the quantity column is skipped.
  for (int k = 0; k < 7; ++k) test::Press(Qt::Key_Right);
  EXPECT_EQ(f->Items()->currentColumn(), 5) << "the quantity column is not entered";
  // From the unit list Right past column 5 is swallowed.
  f->Units()->addItem("m");
  // Down in Units selects m and makes column 4 current; two Rights reach column 5 and no further.
  test::Click(f->Units());
  test::Press(Qt::Key_Down);
  EXPECT_EQ(f->Items()->currentColumn(), 4) << "a unit chosen chooses column 4";
  test::Press(Qt::Key_Right);
  test::Press(Qt::Key_Right);
  EXPECT_EQ(f->Items()->currentColumn(), 5);
  // Enter in the formula list without a formula does nothing.
  f->Formulas()->addItem("");
  // An empty formula chosen in the list: Enter evaluates nothing.
  f->Formulas()->setCurrentRow(0);
  f->Formulas()->setFocus();
  test::Press(Qt::Key_Return);
  EXPECT_FALSE(e.engine->CalledStarting("Eval"));

  // An empty master row deletes nothing and asks nothing.
  f->Master()->setCurrentCell(1, 0);
  // Master row 1 is empty: BitBtn32 asks nothing.
  test::Click(e.Find<QPushButton>("BitBtn32"));
  EXPECT_TRUE(e.p.io.shown.empty());
  // Row 0's question names its cells joined by underscores: 枠, SUS, an empty cell and m give
  // 枠_SUS__m.
  f->Master()->setCurrentCell(0, 0);
  e.p.io.answers = {Answer::No};
  test::Click(e.Find<QPushButton>("BitBtn32"));
  EXPECT_EQ(e.Last(), "指定行のマスタデータを削除します。よろしいですか？\r\n指定マスタ［枠_SUS__m］です。");
  EXPECT_FALSE(e.engine->CalledStarting("DeleteMaster"));
  // Yes deletes master row 0.
  e.p.io.answers = {Answer::Yes};
  test::Click(e.Find<QPushButton>("BitBtn32"));
  EXPECT_TRUE(e.engine->Called("DeleteMaster 0"));
  test::SaveShot(*e.w, "finishing-fittings");
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(FinishingTools, TheExteriorMasterTakesTheProjectsMaterialsAndOnlyKnownWorkTypes) {
  Editor e;
  // The masters' lists as the program folder gives them.
  const_cast<std::vector<std::string>&>(*e.Fini().WorkTypes) = {"内装", "外装"};
  const_cast<std::vector<std::string>&>(*e.Fini().Units) = {"m", "m2"};
  test::Click(e.Find<QPushButton>("Button27"));
  FinishingExteriorPanel* x = e.w->Exterior();
  // The exterior master has seven rows from the built-in defaults; row 0's unit is m2 and its work
  // type 内装.
  ASSERT_EQ(e.Fini().OuterMaster.size(), 7u);
  EXPECT_EQ(x->MasterGrid()->item(3, 1)->text(), "押出ポリスチレンフォーム打込");
  EXPECT_EQ(x->MasterGrid()->item(4, 2)->text(), "t=15");
  EXPECT_EQ(ReadOuterMasterRow(e.Fini().OuterMaster[0]).Unit, "m2");
  EXPECT_EQ(ReadOuterMasterRow(e.Fini().OuterMaster[0]).WorkType, "内装");

  // A work type outside the list is refused and emptied.
  ClickReplace(e.Find("Edit37"));
  // 屋根 is not in WorkTypes: refused with a message and the box emptied; 外装 is then accepted into
  // row 6.
  test::TypeEnter("屋根");
  EXPECT_EQ(e.Last(), "工種マスタと同じ名称しか使えません。入力名称をマスタに合わせてください！");
  EXPECT_EQ(e.Find<QLineEdit>("Edit37")->text(), "");
  test::TypeEnter("外装");
  EXPECT_EQ(ReadOuterMasterRow(e.Fini().OuterMaster[6]).WorkType, "外装");

  // >> asks, then keeps the result grid's materials and writes the file.
  Tick(e.Find<QCheckBox>("CheckBox51"));
  // With no results yet the result grid lists the master's seven rows.
  ASSERT_EQ(x->ResultGrid()->rowCount(), 7) << "before any result the master's rows";
  EXPECT_EQ(x->ResultGrid()->item(0, 5)->text(), "m2");
  x->ResultGrid()->setItem(2, 2, new QTableWidgetItem("グラスウール"));
  e.p.io.answers = {Answer::No};
  // Panel160 acts as >>; No writes no file.
  test::Click(e.Find<QPushButton>("Panel160"));
  EXPECT_FALSE(std::filesystem::exists(e.p.home.Path() / kOuterMasterFile));
  e.p.io.answers = {Answer::Yes};
  test::Click(e.Find<QPushButton>("Panel160"));
  EXPECT_EQ(x->MasterGrid()->item(2, 1)->text(), "グラスウール");
  // The file holds seven blocks, each a 4-byte count and seven 340-byte rows: 7 × (4 + 2380) =
  // 16688 bytes.
  const std::string bytes = test::ReadBytes(e.p.home.Path() / kOuterMasterFile);
  EXPECT_EQ(bytes.size(), 7u * (4u + 7u * 340u)) << "seven count-and-rows blocks";
  // Read back with empty lists, row 2 keeps the new name, m2 and 外装.
  const auto back = LoadFiniMasterOutFaced(e.p.home.Path(), {}, {});
  ASSERT_EQ(back.size(), 7u);
  EXPECT_EQ(ReadOuterMasterRow(back[2]).Name, "グラスウール");
  EXPECT_EQ(ReadOuterMasterRow(back[2]).Unit, "m2");
  EXPECT_EQ(ReadOuterMasterRow(back[2]).WorkType, "外装");
}

TEST(FinishingTools, EndingTheExteriorWorkTakesTheEditedRowsFromTheResultGrid) {
  Editor e;
  test::Click(e.Find<QPushButton>("Button27"));
  FinishingExteriorPanel* x = e.w->Exterior();
  // OuterMasterEdit starts as copies of OuterMaster.
  ASSERT_EQ(e.Fini().OuterMasterEdit.size(), 7u) << "copies of the master when it is read";
  EXPECT_EQ(ReadOuterMasterRow(e.Fini().OuterMasterEdit[3]).Name, ReadOuterMasterRow(e.Fini().OuterMaster[3]).Name);
  Tick(e.Find<QCheckBox>("CheckBox51"));
  ASSERT_EQ(x->ResultGrid()->rowCount(), 7);
  // Edits to result row 1 in columns 2, 3 and 5 reach OuterMasterEdit's row 1 as name, spec and
  // unit when Button3 ends the work.
  x->ResultGrid()->setItem(1, 2, new QTableWidgetItem("グラスウール"));
  x->ResultGrid()->setItem(1, 3, new QTableWidgetItem("t=50"));
  x->ResultGrid()->setItem(1, 5, new QTableWidgetItem("m2"));
  const std::string kept = ReadOuterMasterRow(e.Fini().OuterMaster[1]).Name;
  test::Click(e.Find<QPushButton>("Button3"));
  EXPECT_EQ(e.w->Model().PlanWorkMode, 0);
  ASSERT_EQ(e.Fini().OuterMasterEdit.size(), 7u);
  const OuterMasterRow row = ReadOuterMasterRow(e.Fini().OuterMasterEdit[1]);
  EXPECT_EQ(row.Name, "グラスウール");
  EXPECT_EQ(row.Spec, "t=50");
  EXPECT_EQ(row.Unit, "m2");
  // OuterMaster keeps its old name.
  EXPECT_EQ(ReadOuterMasterRow(e.Fini().OuterMaster[1]).Name, kept) << "the shared master only changes through >>";
}

TEST(FinishingTools, TheExteriorGridCountsInSquareMetresWhenNoUnitIsKnown) {
  struct Case {
    const char* what;
    bool stored;  // a shared master file whose rows carry no unit
  };
  const Case cases[] = {{"no unit list: the default rows", false}, {"a stored master without units", true}};
  for (const Case& c : cases) {
    Editor e;
    // A stored master whose rows leave the unit empty; the project's Units list is empty either
    // way.
    if (c.stored) {
      std::vector<FiniMasterItem> rows(kOuterMasterRows);
      for (FiniMasterItem& r : rows) SetOuterMasterRow(r, {"ウレタンフォーム吹付", "t=25", "", "内外装"});
      SaveFiniMasterOutFaced(e.p.home.Path(), rows);
    }
    ASSERT_TRUE(e.Fini().Units->empty()) << c.what;
    test::Click(e.Find<QPushButton>("Button27"));
    Tick(e.Find<QCheckBox>("CheckBox51"));
    FinishingExteriorPanel* x = e.w->Exterior();
    ASSERT_EQ(x->ResultGrid()->rowCount(), 7) << c.what;
    // Every row's unit column shows m2.
    for (int r = 0; r < 7; ++r) EXPECT_EQ(x->ResultGrid()->item(r, 5)->text(), "m2") << c.what << " row " << r;
  }
}

}  // namespace
}  // namespace vorb
