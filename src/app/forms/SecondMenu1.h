// The main menu: the window every module is launched from, with the file
// menu of the project commands.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "shell/SecondMenu.h"
#include "shell/forms/FileInOut1.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QMenu;
class QPanel;
class QPushButton;
class QWidget;
class QDialog;

namespace vorb {

class TSecondMenu : public QMainWindow {
  Q_OBJECT
 public:
  explicit TSecondMenu(QWidget* parent = nullptr);

  TSecondMenuData Data;

  // Runs the click handler of a launch button or menu command by its
  // object name (as the user's click does).
  void Launch(const QString& objectName);
  QAbstractButton* LaunchButton(const QString& objectName) const;
  QAction* MenuAction(const QString& objectName) const;
  QWidget* MainPanel() const { return pn_MainPanel; }
  // Paints the 一括拾い button from the program-wide plan button state
  // (after every window the menu opened has closed).
  void PaintPlanButton();
  // The framing editor's batch pass for the plan editor, when it is due.
  void RunPlanBatchPass();

  // Shows the file form on a page with a caption and returns its result;
  // tests replace it to drive the form without a modal loop.
  std::function<int(FilePage page, const QString& caption)> RunFileForm;
  // Shows the project copy form.
  std::function<void()> RunCopyForm;

 public slots:
  void mn_Smn_101Click();  // New
  void mn_Smn_102Click();  // Open
  void HistoryMenu1HistorySelected(const QString& folder);
  void mn_Smn_121Click();  // Save
  void mn_Smn_122Click();  // Save as
  void mn_Smn_181Click();  // project copy
  void mn_Smn_182Click();  // project delete
  void mn_Smn_111Click();  // clear history
  void mn_Smn_191Click();  // quit
  void mn_Smn_611Click();  // help
  void mn_Smn_512Click();  // update program

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // One launch button or command: what it needs, what it runs first and the
  // window it opens. A module that is not part of the program yet has no
  // factory: its button is shown disabled.
  struct LaunchSpec {
    bool needsHeader = false;
    std::function<bool()> precondition;    // false: stop (message already shown)
    std::function<void()> runFirst;
    std::function<QDialog*()> factory;
    std::function<QString()> caption;          // set on the window before it shows
    std::function<void(QDialog*)> afterwards;  // with the closed window
  };

  void BuildUi();
  void BuildMenus();
  QPushButton* AddButton(QWidget* parent, const char* objectName, const char* caption, int x, int y,
                         int w = 120, int h = 25);
  void DefineLaunches();
  void RunLaunch(const QString& objectName);
  void RefreshCaption(bool afterHistory = false);
  void RefreshHistoryMenu();
  void CheckBox1Click(bool checked);
  // The question whether to save before the work folder goes; true: go on.
  bool SaveDecision(bool quitting);
  void SetSaveItems(bool save, bool saveAs);
  void ShowProject(bool afterHistory);

  std::map<QString, LaunchSpec> launches_;
  std::map<QString, QAbstractButton*> buttons_;
  std::map<QString, QAction*> actions_;
  QWidget* pn_MainPanel = nullptr;
  QWidget* pnlFirst = nullptr;
  QWidget* pnlSecond = nullptr;
  QWidget* Panel1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QMenu* fileMenu_ = nullptr;
  QAction* historyAnchor_ = nullptr;
  QList<QAction*> historyActions_;
  bool shown_ = false;
};

}  // namespace vorb
