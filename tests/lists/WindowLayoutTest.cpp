// The member list editor, opened maximised on a 1280 × 1024 screen over
// members whose values are as wide as the fields allow, shows every caption
// and value whole; its size, bar, extra and addition grids show all their
// rows, on every tab, and the window stays maximised whatever tab is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "lists/forms/LstMenu1.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "shell/SecondMenu.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// Object names of the grids passed to CutTexts with every check.
const std::set<QString> kListGrids = {"sgrSize", "sgrSizeE", "sgrExtra", "sgrIron", "sgrAddC", "sgrAddK", "sgrAddT"};

// Rebar slots with two kinds and two counts ("D35.D32", "12.10").
template <size_t N>
void WideSlots(std::array<RebarSlot, N>& run) {
  // Every slot gets the largest kinds and counts, so each bar cell shows two kinds and two counts.
  for (RebarSlot& s : run) {
    s.Kind1 = 9;
    s.Kind2 = 8;
    s.KindCount = 2;
    s.Count1 = 12;
    s.Count2 = 10;
    s.Times = 9;
  }
}

// Every addition row with a long formula, a large result and a full memo.
void WideAdd(AddBlock& a) {
  // Every row of all three addition grids is filled, so each grid shows its full row count.
  for (int i = 0; i < AddBlock::kRows; ++i) {
    a.AddCFormula[i] = a.AddKFormula[i] = a.AddTFormula[i] = "(1234.567+8.9)*(7.65-4.3)";
    a.AddCTimes[i] = a.AddKTimes[i] = a.AddTCount[i] = "99.99";
    a.AddCKind[i] = a.AddKKind[i] = 1;
    a.AddTKind[i] = 9;
    a.AddCMemo[i] = a.AddKMemo[i] = a.AddTMemo[i] = "増打ち部分等";
  }
}

// Used for every size: a sign, two whole digits and two decimals in each field.
constexpr float kWide = -99.99f;

// Appends one record of the kind; only columns, base columns and girders are filed by floor.
void AddWideRecord(LstLists& l, int32_t kind, int32_t floor) {
  switch (kind) {
    case kLstFooting: {
      FootingLstRec r;
      r.Name = "F12345";
      r.ShapeType = 1;
      r.SizeX = r.SizeY = r.SizeZ = r.BaseHeight = r.SlopeHeight = r.SLToBaseBottom = kWide;
      r.CutSize.fill(kWide);
      r.LeanConcThick = r.GravelThick = r.RubbleThick = kWide;
      WideSlots(r.Slots);
      WideAdd(r.Add);
      l.Footing.push_back(r);
      break;
    }
    case kLstColumn:
    case kLstBColumn: {
      ColumnLstRec r;
      r.Name = "C12345";
      r.ShapeType = 1;
      r.SizeX = r.SizeY = r.SizeZ = r.HoopX = r.HoopY = kWide;
      r.HoopCode = 808;
      WideSlots(r.Slots);
      WideAdd(r.Add);
      if (kind == kLstColumn) {
        l.Column[static_cast<size_t>(floor)].push_back(r);
      } else {
        BColumnLstRec b;
        // The slicing assignment copies just the ColumnHead part, so Add is copied on its own
        // after it.
        static_cast<ColumnHead&>(b) = r;
        b.Add = r.Add;
        b.BaseTop = b.MainBarRise = kWide;
        l.BColumn[static_cast<size_t>(floor)].push_back(b);
      }
      break;
    }
    case kLstGirder: {
      GirderLstRec r;
      r.Name = "FG1234";
      r.WidthA = r.WidthB = r.WidthC = r.DepthA = r.DepthB = r.DepthC = kWide;
      r.StpWidthA = r.StpWidthB = r.StpWidthC = r.StpHeightA = r.StpHeightB = r.StpHeightC = r.BeamTop = kWide;
      r.HaunchA = r.HaunchC = "L/4+0.125";
      r.LeanConcThick = r.GravelThick = kWide;
      WideSlots(r.Slots);
      WideAdd(r.Add);
      l.Girder[static_cast<size_t>(floor)].push_back(r);
      // A Nuno entry goes in with each girder so the two per-floor lists keep the same length.
      l.Nuno[static_cast<size_t>(floor)].push_back(NewNunoLstEntry());
      break;
    }
    case kLstRPlate:
    case kLstSlab: {
      VoidLstRec v = NewVoidLstRec();
      (kind == kLstRPlate ? v.Flag1 : v.Flag0) = 1;  // a void slab shows every row
      // The pair, tie and second-count rows belong to the void record, which is pushed beside the
      // slab or plate.
      WideSlots(v.PairSlots);
      WideSlots(v.TieSlots);
      for (SlabCountPair& p : v.SecondCounts) p = {12, 10};
      v.XU = v.YU = v.XD = v.YD = "(S+L)/4-.2";
      // A generic lambda, as RPlateLstRec and SlabLstRec are separate types with the same field
      // names.
      auto fill = [&](auto& r) {
        r.Name = "VS1234";
        r.Thickness = r.LeanConcThick = r.GravelThick = kWide;
        WideSlots(r.Slots);
        WideAdd(r.Add);
      };
      if (kind == kLstRPlate) {
        RPlateLstRec r;
        fill(r);
        l.RPlate.push_back(r);
        l.RPlateVoid.push_back(v);
      } else {
        SlabLstRec r;
        fill(r);
        l.Slab.push_back(r);
        l.SlabVoid.push_back(v);
      }
      break;
    }
    case kLstWall: {
      WallLstRec r;
      r.Name = "W12345";
      r.ThickTop = r.ThickBottom = r.LeanConcThick = r.GravelThick = kWide;
      r.TaperHeight = "H/2+0.125";
      r.WallType = 2;
      WideSlots(r.Slots);
      WideAdd(r.Add);
      l.Wall.push_back(r);
      break;
    }
  }
}

class ListWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global state is reset so no earlier test's floor or kind carries over.
    G() = GlobalState{};
    work = home.Sub("Tmp");
    BukkenHeaderRec h{};
    h.ProjectName = "東京都千代田区丸の内一丁目共同住宅新築";
    h.BasementFloors = 2;
    h.AboveFloors = 8;
    h.PenthouseFloors = 1;
    WriteBukkenHeaderFile(work, h);
    G().BukkenHeader = h;
    // The floor names must exist before any list window is built; 2 basements, 8 floors and 1
    // penthouse match the header written above.
    ASSERT_TRUE(BuildFloorNames(2, 8, 1));
    PutBuiltInRangeMax(G().RangeMaxData);
    G().RangeMaxData.JointFlags.fill(1);
  }
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work;
};

TEST_F(ListWindows, EveryTabShowsItsGridsWholeWithWideValues) {
  // Each kind gets a fresh window, opened with that kind current.
  for (int32_t kind = 1; kind <= 7; ++kind) {
    SCOPED_TRACE(kind);
    G().CurLstKind = kind;
    TListMenu m(work, home.Path());
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    // The wide record is added after the window is exposed, then ShowLstRecord redraws every grid
    // with it.
    AddWideRecord(m.Data().St.Lists, kind, G().CurFloor);
    m.Data().St.LstIndex = 0;
    m.ShowLstRecord(true);
    // Any text found cut is listed in the failure message.
    auto cut = test::CutTexts(&m, kListGrids);
    EXPECT_TRUE(cut.empty()) << test::Listed(cut);
    m.hide();
  }
}

TEST_F(ListWindows, MemoColumnsShowTheirTextsWhole) {
  G().CurLstKind = kLstFooting;
  TListMenu m(work, home.Path());
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
  AddWideRecord(m.Data().St.Lists, kLstFooting, G().CurFloor);
  m.Data().St.LstIndex = 0;
  m.ShowLstRecord(true);
  // Each memo button is clicked so its memo column is shown before the texts are checked.
  for (const char* memo : {"btAddCMemo", "btAddKMemo", "btAddTMemo"}) m.findChild<QPushButton*>(memo)->click();
  auto cut = test::CutTexts(&m, kListGrids);
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  m.hide();
}

TEST_F(ListWindows, ListEditorStaysMaximisedOnEveryTab) {
  G().CurLstKind = kLstFooting;
  TListMenu m(work, home.Path());
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
  const QRect screen = m.screen()->availableGeometry();
  auto* tabs = m.findChild<QTabWidget*>("pcListControl");
  // Tab 0 comes last, after every other tab, to check the window on the way back.
  for (int tab : {1, 2, 3, 4, 5, 6, 0}) {
    tabs->setCurrentIndex(tab);
    // Events are processed so the tab switch has laid the window out before its geometry is read.
    QApplication::processEvents();
    EXPECT_TRUE(m.isMaximized()) << tab;
    EXPECT_TRUE(screen.contains(m.frameGeometry())) << tab;
    EXPECT_EQ(m.frameGeometry(), screen) << tab;
  }
  // A resize request must not take the window out of its maximised state.
  m.resize(800, 600);
  QApplication::processEvents();
  EXPECT_TRUE(m.isMaximized());
  m.hide();
}

}  // namespace
}  // namespace vorb
