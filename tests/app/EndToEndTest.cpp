// The program as an estimator uses it, through the real windows: the main
// menu launches the overview, the input defaults, the grid lines and the
// member lists, the project is saved, renewed, opened again and merged,
// and the program is quit. Every module window is the modal window of the
// menu; a scheduled step drives it while it runs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <map>

#include "app/Tougou.h"
#include "app/forms/SecondMenu1.h"
#include "app/forms/Tougou1.h"
#include "common/Cp932.h"
#include "common/Files.h"
#include "framing/FszFiles.h"
#include "framing/GridData.h"
#include "framing/GridEdit.h"
#include "lists/LstFiles.h"
#include "framing/forms/GridLine1.h"
#include "lists/forms/LstMenu1.h"
#include "shell/BukkenHeader.h"
#include "shell/FileInOut.h"
#include "shell/Global.h"
#include "shell/MxRange.h"
#include "shell/ProjectFolders.h"
#include "shell/SecondMenu.h"
#include "shell/forms/FileInOut1.h"
#include "shell/forms/HeadData.h"
#include "shell/forms/MxRange.h"
#include "support/GridKeys.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;

const QString kName = "駅前ビル新築工事";
const std::string kSaveQuestion = "現在のデータを保存しますか。\r\r";
const std::string kQuitQuestion = "VorbFNを終了してよろしいですか。\r\r";
const std::string kQuitUnsaved =
    "データを保存せずにプログラムを終了します。\r\rこのまま終了すると、現在変更中のデータは削除されます。\r\r"
    "データを保存せずに､ プログラムを終了しますか。\r\r";

// The files of a project that the windows write and must come back as they
// were saved.
const std::vector<std::string> kProjectFiles = {
    "BukkenFN1.vrb", "FloorName.vrb", "RangeMaxNew2.vrb", "Grid.vrb",   "Fsz1.vrb",         "Fsz3.vrb",
    "Fsz5.vrb",      "FootingLstNew.vrb", "ColumnLstNew.vrb", "GirderLstNew.vrb"};

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    G() = GlobalState{};
    places = home.Sub("Projects");
    // A window that opens when no step expects it is reported and closed,
    // so that a wrong question fails the test instead of hanging it.
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d || driving) return;
      ADD_FAILURE() << "unexpected window " << d->metaObject()->className() << " " << d->windowTitle().toStdString()
                    << " after " << io.LastText();
      d->done(QDialog::Rejected);
    });
    watchdog.start(1000);
  }

  // Starts the program: the queued start-up New runs.
  void Start() {
    menu = std::make_unique<TSecondMenu>();
    menu->show();
    QCoreApplication::processEvents();
  }

  // Schedules act on the modal window of type W that start opens, then runs
  // start; the window is closed after act unless act closed it.
  template <class W>
  void Drive(const std::function<void()>& start, const std::function<void(W&)>& act) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* w = qobject_cast<W*>(modal);
      if (!w) {
        ADD_FAILURE() << "no such modal window; found " << (modal ? modal->metaObject()->className() : "none");
        if (auto* d = qobject_cast<QDialog*>(modal)) d->done(QDialog::Rejected);
        return;
      }
      ran = true;
      driving = true;
      // The window system activates the new window a moment after it shows.
      for (int i = 0; i < 50 && !w->isActiveWindow(); ++i) {
        w->activateWindow();
        QTest::qWait(10);
      }
      EXPECT_TRUE(w->isActiveWindow());
      act(*w);
      if (w->isVisible()) w->close();
      if (w->isVisible()) {
        ADD_FAILURE() << "the window refused to close: " << io.LastText();
        w->done(QDialog::Rejected);
      }
      driving = false;
    });
    start();
    EXPECT_TRUE(ran);
  }
  template <class W>
  void Launch(const QString& button, const std::function<void(W&)>& act) {
    Drive<W>([&] { menu->Launch(button); }, act);
  }

  // Keys go where the focus is, as from a keyboard; each step first checks
  // that the focus is on the box the estimator expects to type into.
  static void ExpectFocus(QWidget* w) { test::ExpectFocus(w); }
  static void Type(QWidget* w, const QString& text) {
    ExpectFocus(w);
    test::TypeEnter(text);
  }
  static void Key(QWidget* w, Qt::Key key) {
    ExpectFocus(w);
    test::Press(key);
  }
  static void EnterName(QComboBox* box, const QString& name) { test::EnterAfterProposal(box, name); }

  // 物件概要: name, 1 basement, 3 floors above ground, the storey heights.
  void EnterOverview() {
    Launch<THeadData>("Button1", [&](THeadData& f) {
      // The Enter walk from the window's first box down to the storey grid.
      auto ed = [&](const char* name) { return f.findChild<QLineEdit*>(name); };
      Type(ed("edBuild"), kName);
      for (const char* passed : {"edCode", "edAreaK", "edAreaN", "edAreaS"}) Key(ed(passed), Qt::Key_Return);
      Type(ed("edKaisu1"), "1");
      Type(ed("edKaisu2"), "3");
      for (const char* passed : {"edKaisu3", "edYear", "edMonth", "edDay", "edMan"}) Key(ed(passed), Qt::Key_Return);
      auto* storeys = f.findChild<QTableWidget*>("sgrKaiDaka");
      ASSERT_EQ(storeys->rowCount(), 4);
      for (const char* h : {"4.2", "4.0", "3.6", "3.6"}) test::TypeIntoCurrentCell(storeys, h);
    });
  }

  // 通り芯: a 3 × 2 grid typed into the span grid.
  void EnterGrid() {
    Launch<TGridLine>("Button13", [&](TGridLine& w) {
      w.findChild<QPushButton*>("BitBtn1")->click();
      io.answers.push_back(Answer::Ok);
      for (const char* s : {"6", "7.5", "", "5", ""}) Span(w, s);
      EXPECT_EQ(w.Data.Model.PointCount(), 6);
    });
  }

  static void Span(TGridLine& w, const QString& text) {
    test::TypeIntoCurrentCell(w.findChild<QTableWidget*>("sgrSpan"), text);
  }

  // Chooses a floor in a floor box with the arrow keys.
  static void PickFloor(QComboBox* box, const QString& name) {
    const int target = box->findText(name);
    ASSERT_GE(target, 0);
    box->setFocus(Qt::TabFocusReason);  // reached with Tab
    for (int i = 0; i < 10 && box->currentIndex() != target; ++i)
      Key(box, box->currentIndex() > target ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), target) << "floor box enabled " << box->isEnabled();
  }

  // リスト部: a footing, a column on 1F and a girder on 1F.
  // With columnOnly, only the column is added to the lists already there.
  void EnterMembers(const QString& column = "C1", bool columnOnly = false) {
    Launch<TListMenu>("Button3", [&](TListMenu& m) {
      auto* tabs = m.findChild<QTabWidget*>("pcListControl");
      auto* name = m.findChild<QComboBox*>("cbLstName");
      auto* copy = m.findChild<QComboBox*>("cbCopy");
      auto* edInp = m.findChild<QLineEdit*>("edInp");
      auto* edIron1 = m.findChild<QLineEdit*>("edIron1");
      auto* floor = m.findChild<QComboBox*>("cbLstFloor");

      if (!columnOnly) {
      tabs->setCurrentIndex(kLstFooting - 1);
      EnterName(name, "F1");
      Key(copy, Qt::Key_Return);
      Type(edInp, "2.5");
      Type(edInp, "2.0");
      Type(edInp, "0.5");
      Key(edInp, Qt::Key_Return);
      Key(edInp, Qt::Key_Return);
      ASSERT_TRUE(edIron1->isVisible());
      Type(edIron1, "D13");
      Type(edIron1, "8");
      }

      tabs->setCurrentIndex(kLstColumn - 1);
      PickFloor(floor, "1F/2S");
      EXPECT_EQ(G().CurFloor, 3);
      EnterName(name, column);
      Key(copy, Qt::Key_Return);
      Type(edInp, "0.6");
      Type(edInp, "0.7");
      ASSERT_TRUE(edIron1->isVisible());
      Type(edIron1, "D13");
      Type(edIron1, "12");
      if (columnOnly) return;

      tabs->setCurrentIndex(kLstGirder - 1);
      EnterName(name, "G1");
      Key(copy, Qt::Key_Return);
      Type(edInp, "0.4");
      Type(edInp, "0.45");
      Type(edInp, "0.5");
    });
  }

  // 名前を付けて保存 through the file form into places/folder.
  void SaveAs(const std::string& folder, bool compressed) {
    Drive<TFileForm>([&] { menu->MenuAction("mn_Smn_122")->trigger(); },
                     [&](TFileForm& f) {
                       EXPECT_EQ(f.windowTitle(), QString("物件に名前を付けて保存"));
                       f.SelectFolder(places);
                       test::Click(f.ed_File31);
                       test::Press(Qt::Key_A, Qt::ControlModifier);
                       test::Type(QString::fromStdString(folder));
                       QTest::mouseClick(f.findChild<QPushButton*>(compressed ? "bt_File33" : "bt_File31"),
                                         Qt::LeftButton);
                     });
    EXPECT_EQ(menu->Data.FileFormResult, kFileDone) << io.LastText();
  }

  // 開く through the file form.
  void Open(const fs::path& folder) {
    Drive<TFileForm>([&] { menu->MenuAction("mn_Smn_102")->trigger(); },
                     [&](TFileForm& f) {
                       f.SelectFolder(folder);
                       QTest::mouseClick(f.findChild<QPushButton*>("bt_File11"), Qt::LeftButton);
                     });
    EXPECT_EQ(menu->Data.FileFormResult, kFileDone) << io.LastText();
  }

  fs::path Work() const { return menu->Data.WorkFolder; }
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> s;
    for (const std::string& n : kProjectFiles) {
      auto f = FindNoCase(Work(), n);
      s[n] = f ? ReadBytes(*f) : "(missing)";
    }
    return s;
  }
  void ExpectUnchanged(const std::map<std::string, std::string>& saved) const {
    for (const auto& [n, bytes] : Snapshot()) {
      EXPECT_TRUE(bytes == saved.at(n)) << n << " differs";
      if (bytes != saved.at(n) && getenv("E2E_DUMP")) {
        test::WriteBytes(fs::path("/tmp/e2e_a_") += n, saved.at(n));
        test::WriteBytes(fs::path("/tmp/e2e_b_") += n, bytes);
      }
    }
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> q;
    for (const auto& s : io.shown)
      if (s.question) q.push_back(s.text);
    return q;
  }
  QString Caption(bool afterHistory = false) const {
    return QString::fromStdString(MainCaption(kName.toStdString(), afterHistory));
  }

  // The whole entry of a project: overview, defaults, grid and members.
  void EnterProject() {
    Start();
    EnterOverview();
    io.answers = {Answer::No};  // not as shared defaults
    Launch<TMxRange>("Button10", [](TMxRange&) {});
    EnterGrid();
    EnterMembers();
  }

  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path places;
  std::unique_ptr<TSecondMenu> menu;
  QTimer watchdog;
  bool driving = false;
};

TEST_F(EndToEnd, EntryThroughTheModuleWindows) {
  Start();
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(menu->windowTitle(), QString("VorbFN(意匠積算)"));

  EnterOverview();
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(menu->windowTitle(), QString("VorbFN(意匠積算) （ 駅前ビル新築工事 ）"));
  auto header = ReadBukkenHeaderFile(Work());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->ProjectName, kName.toStdString());
  EXPECT_EQ(header->AboveFloors, 3);
  EXPECT_FLOAT_EQ(header->StoreyHeight[2], 4.2f);
  EXPECT_FLOAT_EQ(header->StoreyHeight[5], 3.6f);
  EXPECT_EQ(G().FloorCount, 5);
  auto names = ReadFloorNameFile(Work());
  ASSERT_TRUE(names);
  EXPECT_EQ((*names)[2], "1F/2S");
  EXPECT_EQ(ReadBytes(Work() / "RangeMaxNew2.vrb").size(), 1944u);

  io.answers = {Answer::No};
  Launch<TMxRange>("Button10", [](TMxRange&) {});
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kSharedDefaultsQuestion});
  io.Clear();

  EnterGrid();
  EXPECT_EQ(Questions(), std::vector<std::string>{kMsgEndBaseLines});
  GridModel grid;
  ASSERT_TRUE(LoadGridFile(Work(), grid));
  EXPECT_EQ(grid.XLineCount, 3);
  EXPECT_EQ(grid.YLineCount, 2);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(ReadFileBytes(Work() / FszFileName(n)), BuildFramingPlanFiles(grid).Fsz) << n;
    EXPECT_TRUE(fs::exists(Work() / FszIronFileName(n))) << n;
  }
  io.Clear();

  EnterMembers();
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  LstLists l;
  LoadLstFiles(l, kLstFooting, Work(), G().FloorCount);
  ASSERT_EQ(l.Footing.size(), 1u);
  EXPECT_EQ(l.Footing[0].Name, "F1");
  EXPECT_EQ(l.Footing[0].Slots[0].Count1, 8);
  LoadLstFiles(l, kLstColumn, Work(), G().FloorCount);
  ASSERT_EQ(l.Column[3].size(), 1u);
  EXPECT_EQ(l.Column[3][0].Name, "C1");
  EXPECT_EQ(l.Column[3][0].SizeY, 0.7f);
  EXPECT_EQ(l.Column[3][0].Slots[0].Count1, 12);
  LoadLstFiles(l, kLstGirder, Work(), G().FloorCount);
  ASSERT_EQ(l.Girder[3].size(), 1u);
  EXPECT_EQ(l.Girder[3][0].Name, "G1");
  EXPECT_EQ(l.Girder[3][0].BeamTop, 0.5f);

  // Nothing saved yet: quitting asks to save; No and then Cancel keep the
  // program with its work.
  io.Clear();
  io.answers = {Answer::Yes, Answer::No, Answer::Cancel};
  EXPECT_FALSE(menu->close());
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{kQuitQuestion, kSaveQuestion, kQuitUnsaved}));
  EXPECT_TRUE(fs::exists(Work() / "Grid.vrb"));
}

class SavedProject : public EndToEnd, public ::testing::WithParamInterface<bool> {};

TEST_P(SavedProject, SaveNewOpenAndRecentComeBackUnchanged) {
  const bool compressed = GetParam();
  EnterProject();
  const auto saved = Snapshot();
  for (const auto& [n, bytes] : saved) EXPECT_NE(bytes, "(missing)") << n;

  io.Clear();
  SaveAs("A", compressed);
  const fs::path a = places / "A";
  EXPECT_EQ(ReadBytes(a / "物件名.Txt"), ToCp932(kName.toStdString()) + "\r\n");
  EXPECT_EQ(fs::exists(a / "VorbData.Lzh"), compressed);
  EXPECT_EQ(fs::exists(a / "Grid.vrb"), !compressed);
  EXPECT_EQ(menu->windowTitle(), Caption());
  EXPECT_FALSE(menu->MenuAction("mn_Smn_121")->isEnabled());  // enabled by Open only
  EXPECT_TRUE(Questions().empty()) << io.LastText();

  // New: the project is unchanged, so nothing is asked.
  io.Clear();
  menu->MenuAction("mn_Smn_101")->trigger();
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(menu->windowTitle(), QString("VorbFN(意匠積算)"));
  EXPECT_FALSE(ExistsNoCase(Work(), "BukkenFN1.vrb"));
  EXPECT_FALSE(ExistsNoCase(Work(), "Grid.vrb"));

  // Open: everything comes back byte for byte.
  Open(a);
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(menu->windowTitle(), Caption());
  ExpectUnchanged(saved);
  EXPECT_EQ(G().FloorCount, 5);
  EXPECT_EQ(G().BukkenHeader.ProjectName, kName.toStdString());

  // Opened unchanged: New asks nothing. Then the recent-projects entry.
  io.Clear();
  menu->MenuAction("mn_Smn_101")->trigger();
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  QAction* recent = menu->findChild<QAction*>("History0");
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(recent->text().endsWith(QString::fromStdString(PathText(LongPathOf(a)))));
  recent->trigger();
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  EXPECT_EQ(menu->windowTitle(), Caption(true));
  ExpectUnchanged(saved);

  // Quit without changes: only the quit question.
  io.answers = {Answer::Yes};
  EXPECT_TRUE(menu->close());
  EXPECT_EQ(io.Texts(), std::vector<std::string>{kQuitQuestion});
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, SavedProject, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Compressed" : "Plain"; });

TEST_F(EndToEnd, MergeFromASecondProjectAndQuitWithChanges) {
  EnterProject();
  SaveAs("A", false);
  // A second project: the same one with another column, saved as B.
  EnterMembers("C2", true);
  SaveAs("B", false);
  const fs::path a = places / "A", b = places / "B";
  const std::string columnsB = ReadBytes(b / "ColumnLstNew.vrb");
  ASSERT_NE(ReadBytes(a / "ColumnLstNew.vrb"), columnsB);

  Open(a);
  io.Clear();
  // データ統合: the member lists of B into A.
  io.answers.assign(3, Answer::Ok);
  Drive<Tfm_Tougou>([&] { menu->MenuAction("mn_Smn_211")->trigger(); },
                    [&](Tfm_Tougou& f) {
                      auto* tree = f.findChild<QTreeView*>("ftvp_file11");
                      auto* model = qobject_cast<QFileSystemModel*>(tree->model());
                      const QModelIndex i = model->index(QString::fromStdString(PathText(b)));
                      ASSERT_TRUE(i.isValid());
                      tree->scrollTo(i);
                      QTRY_VERIFY(tree->visualRect(i).isValid());
                      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(i).center());
                      EXPECT_EQ(f.findChild<QLabel*>("pn_File11")->text(), kName);
                      for (int n = 1; n <= 4; ++n)
                        f.findChild<QCheckBox*>(QString("chb_File2%1").arg(n))->setChecked(n == 2);
                      QTest::mouseClick(f.findChild<QPushButton*>("bt_File11"), Qt::LeftButton);
                    });
  EXPECT_EQ(io.LastText(), kTougouDoneMessage);
  EXPECT_EQ(ReadBytes(Work() / "ColumnLstNew.vrb"), columnsB);
  LstLists l;
  LoadLstFiles(l, kLstColumn, Work(), G().FloorCount);
  EXPECT_EQ(l.Column[3].size(), 2u);

  // The list window shows the merged columns of 1F.
  Launch<TListMenu>("Button3", [&](TListMenu& m) {
    m.findChild<QTabWidget*>("pcListControl")->setCurrentIndex(kLstColumn - 1);
    PickFloor(m.findChild<QComboBox*>("cbLstFloor"), "1F/2S");
    auto* names = m.findChild<QComboBox*>("cbLstName");
    EXPECT_NE(names->findText("C1"), -1);
    EXPECT_NE(names->findText("C2"), -1);
  });
  EXPECT_EQ(ReadBytes(Work() / "ColumnLstNew.vrb"), columnsB);
  // The grid window shows the saved grid.
  Launch<TGridLine>("Button13", [&](TGridLine& w) { EXPECT_EQ(w.Data.Model.PointCount(), 6); });

  // The merged work is a change: quitting asks to save; not saving needs
  // the second answer, then the work folder goes.
  io.Clear();
  io.answers = {Answer::Yes, Answer::No, Answer::Yes};
  const fs::path workDir = menu->Data.WorkDir;
  EXPECT_TRUE(menu->close());
  ASSERT_GE(io.shown.size(), 3u);
  EXPECT_EQ(io.shown[0].text, kQuitQuestion);
  EXPECT_EQ(io.shown[1].text, kSaveQuestion);
  EXPECT_FALSE(fs::exists(workDir));
  EXPECT_EQ(ReadBytes(a / "ColumnLstNew.vrb") == columnsB, false);
}

}  // namespace
}  // namespace vorb
