#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "app/forms/SecondMenu1.h"
#include "common/Files.h"
#include "finishing/FiniEngine.h"
#include "framing/forms/FszMain.h"
#include "plan/forms/PlanEditorForm.h"
#include "shell/FileInOut.h"
#include "shell/Global.h"
#include "shell/SecondMenu.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// A project named "P" loaded into the menu: its header in the work folder
// and in the globals, as opening a project leaves them.
void LoadProject(TSecondMenu& menu, int aboveFloors = 0) {
  BukkenHeaderRec h{};
  h.ProjectName = "P";
  h.AboveFloors = aboveFloors;
  WriteBlockFile(menu.Data.WorkFolder / "BukkenFN1.vrb", h);
  G().BukkenHeader = h;
}

TEST(SecondMenu, FirstStartCreatesWorkFolderAndSettingsFile) {
  test::TempHome home;
  test::ScriptedUserIO io;
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();  // the queued start-up New runs now

  EXPECT_TRUE(std::filesystem::is_directory(home.Path() / "Tmp"));
  EXPECT_EQ(test::ReadBytes(home.Path() / "FiniACCondition.txt"), "65\\1\\_EDL\r\n");
  EXPECT_TRUE(menu.MainPanel()->isVisible());
  EXPECT_FALSE(menu.MenuAction("mn_Smn_121")->isEnabled());
  EXPECT_EQ(menu.windowTitle(), QString("VorbFN(意匠積算)"));
  EXPECT_TRUE(io.shown.empty());
}

TEST(SecondMenu, StartTakesUpHeaderLeftInWorkFolder) {
  test::TempHome home;
  test::ScriptedUserIO io;
  BukkenHeaderRec h{};
  h.ProjectName = "テスト物件";
  h.AboveFloors = 2;
  std::filesystem::create_directories(home.Path() / "Tmp");
  WriteBlockFile(home.Path() / "Tmp" / "BukkenFN1.vrb", h);
  test::WriteBytes(home.Path() / "Tmp" / "keep.txt", "x");

  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(menu.windowTitle(), QString("VorbFN(意匠積算) （ テスト物件 ）"));
  EXPECT_EQ(G().FloorCount, 3);
  EXPECT_TRUE(std::filesystem::exists(home.Path() / "Tmp" / "keep.txt"));
}

// A header cut short by an earlier run is reported once; the project is
// still shown, so that quitting asks before its work goes.
TEST(SecondMenu, DamagedHeaderLeftInWorkFolderStillGuardsTheWork) {
  test::TempHome home;
  test::ScriptedUserIO io;
  G() = GlobalState{};
  std::filesystem::create_directories(home.Path() / "Tmp");
  test::WriteBytes(home.Path() / "Tmp" / "BukkenFN1.vrb", "short");
  test::WriteBytes(home.Path() / "Tmp" / "Grid.vrb", "unsaved");

  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
  EXPECT_NE(io.shown[0].text.find("BukkenFN1.vrb"), std::string::npos) << io.shown[0].text;
  EXPECT_EQ(menu.windowTitle(), QString("VorbFN(意匠積算)"));
  EXPECT_TRUE(menu.Data.MainPanelVisible);

  io.Clear();
  io.answers = {Answer::Yes, Answer::No, Answer::Cancel};
  EXPECT_FALSE(menu.close());
  EXPECT_EQ(io.Texts().at(1), "現在のデータを保存しますか。\r\r");
  EXPECT_EQ(test::ReadBytes(home.Path() / "Tmp" / "Grid.vrb"), "unsaved");
}

TEST(SecondMenu, LaunchPreconditions) {
  test::TempHome home;
  test::ScriptedUserIO io;
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();

  G().DataCheckMode = 0;
  for (const char* name : {"Button13", "Button10", "Button3", "Button4", "Button9", "Button2", "Button6", "Button5",
                           "Button7", "btEasyTategu", "BitBtn1", "BitBtn2", "BitBtn6"}) {
    io.Clear();
    menu.Launch(name);
    ASSERT_EQ(io.Texts(), std::vector<std::string>{"物件概要から入力してください"}) << name;
    EXPECT_EQ(io.shown[0].kind, MsgKind::Plain);
  }
  EXPECT_EQ(G().DataCheckMode, 1);  // set by ﾃﾞｰﾀ照合 even without a header
  menu.Launch("Button6");
  EXPECT_EQ(G().DataCheckMode, 0);  // cleared by 積算基準

  // These need no header (入力処理設定 opens its window, so it is only
  // checked for being available).
  io.Clear();
  // 結果集計, 建具拾い, VorbNet and 鉄骨リスト open their windows without a
  // header; closed here at once. Closing VorbNet leaves no project behind.
  for (const auto& [name, title] : {std::pair{"BitBtn3", "結果集計"}, std::pair{"BitBtn5", "建具拾い"},
                                    std::pair{"BitBtn4", "VorbNet"}, std::pair{"Button14", "鉄骨+付帯材料リスト"}}) {
    QString opened;
    test::WhenModal([&opened](QWidget* modal) {
      opened = modal->windowTitle();
      modal->close();
    });
    QTest::mouseClick(menu.LaunchButton(name), Qt::LeftButton);
    EXPECT_EQ(opened, QString::fromUtf8(title)) << name;
  }
  EXPECT_EQ(menu.Data.MainPanelTag, -1);
  EXPECT_TRUE(menu.Data.ProjectName.empty());
  EXPECT_TRUE(io.shown.empty());
  EXPECT_TRUE(menu.LaunchButton("Button8")->isEnabled());
  EXPECT_TRUE(menu.LaunchButton("BitBtn3")->isEnabled());
  EXPECT_TRUE(menu.LaunchButton("Button1")->isEnabled());

  // With a header: the plan editor still needs a framing plan, VorbNet
  // refuses a loaded project, and 意匠積算 writes its memo file once.
  LoadProject(menu);
  menu.Launch("BitBtn2");
  EXPECT_EQ(io.LastText(), "伏図の入力がありません。");
  // With a framing plan the older opening files are converted first, as
  // before every module that reads them.
  io.Clear();
  G().FloorCount = 1;
  test::WriteBytes(menu.Data.WorkFolder / "Fsz1.vrb", std::string(8, '\0'));
  // It opens the plan editor 意匠部材, closed here at once, with the
  // finishing group's engine handed to it.
  QString opened;
  bool finishingEngine = false;
  test::WhenModal([&opened, &finishingEngine](QWidget* modal) {
    opened = modal->windowTitle();
    if (auto* editor = dynamic_cast<Tcomplex*>(modal))
      finishingEngine = dynamic_cast<FiniEngine*>(&editor->Finishing().E()) != nullptr;
    modal->close();
  });
  menu.Launch("BitBtn2");
  EXPECT_EQ(opened, QString("意匠部材"));
  EXPECT_TRUE(finishingEngine);
  // (The stand-in framing plan is too short for the editor, which says so.)
  for (const std::string& t : io.Texts()) EXPECT_NE(t, "伏図の入力がありません。");
  EXPECT_TRUE(std::filesystem::exists(menu.Data.WorkFolder / "FixAll1.vrb"));
  menu.Launch("BitBtn4");
  EXPECT_EQ(io.LastText(),
            "分散入力データを統合する【VorbNet】は特定物件を呼び込んでいない状態でのみ使用できます。");
  // 意匠積算 opens the take-off window, closed here at once; the memo file
  // is read as the window finds it (its close writes the memo back).
  std::string memo;
  auto memoSeen = [&opened, &memo, &menu](QWidget* modal) {
    opened = modal->windowTitle();
    memo = test::ReadBytes(menu.Data.WorkFolder / "MyMemo.csv");
    modal->close();
  };
  opened.clear();
  test::WhenModal(memoSeen);
  menu.Launch("BitBtn6");
  EXPECT_EQ(opened, QString("意匠積算"));
  EXPECT_EQ(memo, ToCp932("\"\",\"\",\"\",\"質疑書等にお役立て下さい。\",\r\n\r\n"));
  test::WriteBytes(menu.Data.WorkFolder / "MyMemo.csv", "mine");
  test::WhenModal(memoSeen);
  menu.Launch("BitBtn6");
  EXPECT_EQ(memo, "mine");
}

TEST(SecondMenu, ThePlanButtonMakesThePlanFilesFirstOnceTheFramingPlanWasOpened) {
  test::TempHome home;
  test::ScriptedUserIO io;
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();
  LoadProject(menu);
  G().FloorCount = 2;
  G().PlanButtonState = 0;
  {
    // The framing plan opened and closed: its floors saved.
    TFsz fsz(menu.Data, &menu);
    fsz.show();
    fsz.close();
  }
  ASSERT_TRUE(std::filesystem::exists(menu.Data.WorkFolder / "Fsz1.vrb"));
  struct Case {
    bool fszOpened;
    bool made;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    G().FszOpenedThisRun = c.fszOpened;
    QString opened;
    test::WhenModal([&opened](QWidget* modal) {
      opened = modal->windowTitle();
      modal->close();
    });
    menu.Launch("BitBtn2");
    EXPECT_EQ(opened, QString("意匠部材"));
    EXPECT_EQ(std::filesystem::exists(menu.Data.WorkFolder / "ComplexFini1.vrb"), c.made);
    EXPECT_EQ(G().BatchPlanMode, 0);
    EXPECT_TRUE(io.shown.empty()) << io.LastText();
  }
  EXPECT_EQ(G().FszOpenedThisRun, 0) << "cleared by the pass";
  // The editor then merged the fresh files: the button reads 意匠図.
  EXPECT_EQ(menu.LaunchButton("BitBtn2")->text(), QString("意匠図"));
  G().PlanButtonState = 0;
}

TEST(SecondMenu, ThePlanButtonShowsWhetherThePlanIsFormed) {
  test::TempHome home;
  test::ScriptedUserIO io;
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();
  QAbstractButton* b = menu.LaunchButton("BitBtn2");
  const QString caption = b->text();
  G().PlanButtonState = kPlanButtonFresh;  // the batch pass made the plan files
  menu.PaintPlanButton();
  EXPECT_EQ(b->text(), caption);
  EXPECT_NE(b->styleSheet().indexOf("#008000"), -1) << b->styleSheet().toStdString();
  G().PlanButtonState = kPlanButtonFormed;  // the plan editor merged them
  menu.PaintPlanButton();
  EXPECT_EQ(b->text(), QString("意匠図"));
  EXPECT_NE(b->styleSheet().indexOf("#000080"), -1);
  G().PlanButtonState = 0;
}

TEST(SecondMenu, ColourSettingsFallBackToStandard) {
  test::TempHome home;
  TSecondMenuData d;
  InitMenuFolders(d, home.Path());
  LoadColorSettings(d);
  EXPECT_EQ(d.GridColor, 15326136);
  EXPECT_EQ(d.MsgBoxColor, 14875646);
  test::WriteBytes(home.Path() / "color.VRB", "255\r\n65280\r\n");
  LoadColorSettings(d);
  EXPECT_EQ(d.GridColor, 255);
  EXPECT_EQ(d.MsgBoxColor, 65280);
  test::WriteBytes(home.Path() / "color.VRB", "junk\r\n");
  LoadColorSettings(d);
  EXPECT_EQ(d.GridColor, 15326136);
}

TEST(SecondMenu, Captions) {
  EXPECT_EQ(MainCaption(""), "VorbFN(意匠積算)");
  EXPECT_EQ(MainCaption("A"), "VorbFN(意匠積算) （ A ）");
  EXPECT_EQ(MainCaption("A", true), "VorbFN(意匠積算)  （ A ）");
  EXPECT_EQ(FittingsFormCaption("A"), "VorbFN(意匠積算)・建具開口 （ A ）");
}

TEST(SecondMenu, LaunchedWindowGetsItsCaption) {
  test::TempHome home;
  test::ScriptedUserIO io;
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();
  QString title;
  QTimer::singleShot(0, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      title = w->windowTitle();
      w->close();
    }
  });
  menu.Launch("mn_Smn_411");
  EXPECT_EQ(title, QString("躯体積算（ＶＯＲＢ）"));
}

// リスト部's "一覧表/印刷" opens the member list table over the list editor.
TEST(SecondMenu, ListEditorOpensTheMemberTable) {
  test::TempHome home;
  test::ScriptedUserIO io;
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();
  LoadProject(menu, 1);
  ASSERT_TRUE(BuildFloorNames(0, 1, 0));
  QString table;
  test::WhenModal([&](QWidget* editor) {
    auto* button = editor->findChild<QAbstractButton*>("btSecLst");
    ASSERT_TRUE(button && button->isEnabled());
    test::WhenModal([&](QWidget* shown) {
      table = shown->windowTitle();
      shown->close();
      QTimer::singleShot(0, editor, &QWidget::close);
    });
    test::Click(button);
  });
  menu.Launch("Button3");
  EXPECT_EQ(table, QString("一覧表"));
}

// The main menu's quit: a failed save keeps the program and its work.
TEST(ProjectCommands, QuitAfterFailedSaveStaysOpen) {
  test::TempHome home;
  test::ScriptedUserIO io;
  G() = GlobalState{};
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();
  test::WriteBytes(menu.Data.WorkFolder / "Grid.vrb", "unsaved");
  std::vector<std::pair<FilePage, QString>> forms;
  int result = kFileFailed;
  menu.RunFileForm = [&](FilePage p, const QString& c) {
    forms.emplace_back(p, c);
    menu.Data.FileFormResult = result;
    return result;
  };
  io.answers = {Answer::Yes, Answer::Yes};
  EXPECT_FALSE(menu.close());
  EXPECT_EQ(io.shown[0].text, "VorbFNを終了してよろしいですか。\r\r");
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].first, FilePage::SaveAs);
  EXPECT_EQ(forms[0].second, QString("物件に名前を付けて保存"));
  EXPECT_EQ(test::ReadBytes(menu.Data.WorkFolder / "Grid.vrb"), "unsaved");
  EXPECT_EQ(menu.Data.CloseAccepted, 0);

  // New with changes asks first; Open cancelled discards nothing.
  io.Clear();
  io.answers = {Answer::No, Answer::Yes};
  result = kFileCancelled;
  menu.mn_Smn_102Click();
  EXPECT_EQ(io.shown[0].text, "現在のデータを保存しますか。\r\r");
  EXPECT_EQ(forms.back().first, FilePage::Open);
  EXPECT_EQ(test::ReadBytes(menu.Data.WorkFolder / "Grid.vrb"), "unsaved");

  // Quit without saving removes the work folder.
  io.answers = {Answer::Yes, Answer::No, Answer::Yes};
  fs::path work = menu.Data.WorkDir;
  EXPECT_TRUE(menu.close());
  EXPECT_FALSE(fs::exists(work));
  EXPECT_EQ(menu.Data.CloseAccepted, 1);
}

// Saving an opened project: the menu item and the quit question open the
// same window, under the menu item's caption.
TEST(ProjectCommands, TheSaveWindowHasTheMenuItemsCaption) {
  test::TempHome home;
  test::ScriptedUserIO io;
  G() = GlobalState{};
  TSecondMenu menu;
  menu.show();
  QCoreApplication::processEvents();
  const fs::path project = home.Path() / "保存先";
  fs::create_directories(project / "Tmp");
  SetProjectFolders(menu.Data, project);
  test::WriteBytes(menu.Data.WorkFolder / "Grid.vrb", "unsaved");
  std::vector<std::pair<FilePage, QString>> forms;
  menu.RunFileForm = [&](FilePage p, const QString& c) {
    forms.emplace_back(p, c);
    menu.Data.FileFormResult = kFileFailed;
    return kFileFailed;
  };
  QAction* item = nullptr;
  for (QAction* a : menu.findChildren<QAction*>())
    if (a->objectName() == "mn_Smn_121") item = a;
  ASSERT_NE(item, nullptr);
  item->setEnabled(true);
  item->trigger();
  io.answers = {Answer::Yes, Answer::Yes};
  EXPECT_FALSE(menu.close());
  ASSERT_EQ(forms.size(), 2u);
  for (const auto& [page, caption] : forms) {
    EXPECT_EQ(page, FilePage::Save);
    EXPECT_EQ(caption, QString(item->text()).remove("(&S)"));
    EXPECT_EQ(caption, QString("上書保存"));
  }
}

}  // namespace
}  // namespace vorb
