// Every window of the shell, opened at its own size over a project whose
// captions and values are as wide as the fields allow, shows each of them
// whole: no caption, cell or field cut, no grid column behind a scroll bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <set>
#include <memory>

#include "common/Cp932.h"
#include "common/forms/Msg_WinBox.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "shell/HeadData.h"
#include "shell/RangeMax.h"
#include "shell/SecondMenu.h"
#include "shell/forms/FileCopy.h"
#include "shell/forms/FileInOut1.h"
#include "shell/forms/HeadData.h"
#include "shell/forms/MxRange.h"
#include "shell/forms/SettingsForms.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// One window under test. open builds the window from the work folder, the share folder and the
// menu data. then, when set, runs after the window is exposed. allRows names the grids CutTexts
// must see with every row visible.
struct WindowCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>(const fs::path& work, const fs::path& share, TSecondMenuData& menu)> open;
  std::function<void(QWidget&, const fs::path& work)> then;  // a step on the shown window
  std::set<QString> allRows;           // grids that show every row
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// Both helpers find the child by object name, so they depend on the names the forms give their
// widgets.
void Click(QWidget& w, const char* button) { w.findChild<QPushButton*>(button)->click(); }
void Page(QWidget& w, int page) { w.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(page); }

class WindowLayout : public ::testing::TestWithParam<WindowCase> {
 protected:
  // The global state is rebuilt, then filled with the widest project, so every field is measured
  // at its largest text.
  void SetUp() override {
    G() = GlobalState{};
    // A project with the widest texts its fields take: 40-byte names, the
    // largest basement, hand-named floors of 10 bytes, extreme values.
    BukkenHeaderRec& h = G().BukkenHeader;
    h.ProjectName = "東京都千代田区丸の内一丁目共同住宅新築";
    h.SiteName = "東京都千代田区丸の内一丁目一番一号ビル";
    h.BuildingArea = 123456.78f;
    h.TotalFloorArea = 987654.32f;
    h.WorkArea = 555555.55f;
    h.BasementFloors = 10;
    h.AboveFloors = 60;
    h.PenthouseFloors = 9;
    h.DateYear = 31;
    h.DateMonth = 12;
    h.DateDay = 31;
    h.PersonName = "五十嵐八重子左衛門";
    // -99.99 is the widest value in the ±99.99 range that the range check prints with two
    // decimals.
    for (size_t e = 2; e <= 80; ++e) h.StoreyHeight[e] = -99.99f;
    for (size_t r = 1; r <= 11; ++r) h.GLSetting[r] = -999.0f;
    // The floor names are built before entry 2 is overwritten, so the hand-named floor replaces a
    // generated one instead of being replaced by it.
    ASSERT_TRUE(BuildFloorNames(h.BasementFloors, h.AboveFloors, h.PenthouseFloors));
    G().FloorNameTable[2] = "地下十階床";
    // The header goes to the work folder as well as into the global state, so both copies carry
    // the same wide values.
    WriteBukkenHeaderFile(work, h);
    RangeMaxRec& d = G().RangeMaxData;
    // The built-in defaults come first; the thickness fields are then set to -99.99 in the same
    // way as the storey heights.
    PutBuiltInRangeMax(d);
    for (size_t i = 1; i <= 5; ++i) d.LeanConcThick[i] = d.GravelThick[i] = -99.99f;
    d.RubbleThick = -99.99f;
    // The program, project and save folders all share one path, while the work folders point at
    // Tmp.
    menu.ProgDir = menu.ProjectFolder = menu.SaveFolder = share;
    menu.WorkDir = work;
    menu.WorkFolder = work;
    menu.ShareFolder = share;
    menu.ProjectName = h.ProjectName;
  }
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
  fs::path share = home.Path();
  TSecondMenuData menu;
};

// Waiting for exposure lets the layout settle before the optional step runs and before CutTexts
// measures. Listed prints every cut text in the failure message.
TEST_P(WindowLayout, ShowsEveryCaptionAndValueWhole) {
  const WindowCase& c = GetParam();
  std::unique_ptr<QWidget> w = c.open(work, share, menu);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  if (c.then) c.then(*w, work);
  const auto cut = test::CutTexts(w.get(), c.allRows);
  EXPECT_TRUE(cut.empty()) << test::Listed(cut);
  w->hide();
}

// The overview and the defaults windows take only the two folders and ignore the menu data.
std::unique_ptr<QWidget> Overview(const fs::path& work, const fs::path& share, TSecondMenuData&) {
  return std::make_unique<THeadData>(work, share);
}
std::unique_ptr<QWidget> Defaults(const fs::path& work, const fs::path& share, TSecondMenuData&) {
  return std::make_unique<TMxRange>(work, share);
}
// Shared by the four file pages, which differ only in page and caption.
std::unique_ptr<QWidget> FileForm(FilePage page, TSecondMenuData& menu, const char* caption) {
  return std::make_unique<TFileForm>(menu, page, caption);
}

// Each entry becomes one test instance, named by its name field through the generator at 648.
const WindowCase kWindows[] = {
    {"Overview", Overview, nullptr, {}},
    {"OverviewFloorNames", Overview, [](QWidget& w, const fs::path&) { Click(w, "Button2"); }, {}},
    {"OverviewFloorMove", Overview,
     [](QWidget& w, const fs::path& work) {
       // Member lists exist and the floor counts were 2, 3 and 0.
       test::WriteBytes(work / "SecNumLstNew.vrb", std::string(820, '\0'));
       // The cast holds because this entry opens with Overview, which builds a THeadData.
       auto& f = static_cast<THeadData&>(w);
       // These counts differ from the current 10, 60 and 9, and the 820-byte member-list file is
       // written before the click.
       f.Data().OldFloorCounts = {2, 3, 0};
       f.btListFloorChangeClick();
     },
     {}},
    {"DefaultsFormwork", Defaults, [](QWidget& w, const fs::path&) { Page(w, 0); }, {}},
    {"DefaultsRebar", Defaults, [](QWidget& w, const fs::path&) { Page(w, 1); }, {}},
    {"DefaultsThickness", Defaults, [](QWidget& w, const fs::path&) { Page(w, 2); }, {"sgrSuteA", "sgrChiA", "sgrRaA"}},
    {"DefaultsBeams", Defaults, [](QWidget& w, const fs::path&) { Page(w, 3); }, {}},
    {"DefaultsJoints", Defaults, [](QWidget& w, const fs::path&) { Page(w, 4); }, {}},
    {"InputProcessing",
     [](const fs::path&, const fs::path& share, TSecondMenuData&) -> std::unique_ptr<QWidget> {
       return std::make_unique<TInputCondition>(share);
     },
     nullptr, {}},
    {"Colours",
     [](const fs::path&, const fs::path& share, TSecondMenuData&) -> std::unique_ptr<QWidget> {
       // The colour window starts from the standard grid and message-box colours; its StringGrid1
       // must show every row.
       return std::make_unique<Tfm_Color_Form>(share, ColorSettings{kStandardGridColor, kStandardMsgBoxColor});
     },
     nullptr, {"StringGrid1"}},
    {"About",
     [](const fs::path& work, const fs::path& share, TSecondMenuData&) -> std::unique_ptr<QWidget> {
       return std::make_unique<TVersion_Form>(share, work, "F");
     },
     nullptr, {}},
    {"FileOpen",
     [](const fs::path&, const fs::path&, TSecondMenuData& m) { return FileForm(FilePage::Open, m, "開く"); },
     nullptr, {}},
    {"FileSave",
     [](const fs::path&, const fs::path&, TSecondMenuData& m) { return FileForm(FilePage::Save, m, "上書保存"); },
     nullptr, {}},
    {"FileSaveAs",
     [](const fs::path&, const fs::path&, TSecondMenuData& m) {
       return FileForm(FilePage::SaveAs, m, "名前を付けて保存");
     },
     nullptr, {}},
    {"FileDelete",
     [](const fs::path&, const fs::path&, TSecondMenuData& m) { return FileForm(FilePage::Delete, m, "物件削除"); },
     nullptr, {}},
    {"ProjectCopy",
     [](const fs::path&, const fs::path&, TSecondMenuData& m) -> std::unique_ptr<QWidget> {
       return std::make_unique<TDataCopy_Form>(m);
     },
     [](QWidget& w, const fs::path&) {
       // A project chosen: its name and folder name in the panels.
       auto& f = static_cast<TDataCopy_Form&>(w);
       // The source folder is created and its 物件名.Txt written, as the cp932 project name plus
       // CRLF, before the change handler is given that folder.
       const fs::path p = TDataCopy_Form::SourceFolder / "東京都千代田区丸の内共同住宅";
       fs::create_directories(p);
       test::WriteBytes(p / "物件名.Txt", ToCp932(G().BukkenHeader.ProjectName) + "\r\n");
       f.ftvp_file11Change(p);
     },
     {}},
    {"Progress",
     [](const fs::path&, const fs::path&, TSecondMenuData&) -> std::unique_ptr<QWidget> {
       // The progress window shows a single spaced-out line.
       auto w = std::make_unique<TMsgWindow>();
       w->SetLines({"物 件 を 複 写 中 で す"});
       return w;
     },
     nullptr, {}},
};

// Test names come from each case's name, so every name must be a valid test identifier.
INSTANTIATE_TEST_SUITE_P(Windows, WindowLayout, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorb
