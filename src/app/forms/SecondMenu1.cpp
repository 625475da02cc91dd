/*
 * Builds the main menu window: two button panels, a file menu with history, and a help menu. Every
 * button and command is keyed by object name into launches_ and runs through RunLaunch. RunLaunch
 * applies the header test, precondition and runFirst step (often the file upgrades), opens the
 * module modally, then runs afterwards and repaints the plan-editor button. File commands go
 * through RunFileForm and SaveDecision and then rebuild the history entries. Closing asks first,
 * saves if needed and deletes the temporary work folder.
 */
#include "app/forms/SecondMenu1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/UpgradeLists.h"
#include "app/UpgradeOptions.h"
#include "app/forms/Tougou1.h"
#include "app/forms/VorbNetMain.h"
#include "calc/forms/CalcMenu1.h"
#include "common/Files.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "fittings/forms/EasyTategu1.h"
#include "fittings/forms/Vorb_Tategu.h"
#include "lists/LstFloorMove.h"
#include "finishes/forms/CFRmain.h"
#include "finishing/FiniEngine.h"
#include "finishing/draw/FiniPlanPaint.h"
#include "finishing/forms/ComplexSteel.h"
#include "framing/forms/FszMain.h"
#include "framing/forms/GridLine1.h"
#include "lists/forms/LstMenu1.h"
#include "plan/forms/PlanEditorLaunch.h"
#include "reports/forms/AllPrintForm.h"
#include "shell/FileInOut.h"
#include "shell/Global.h"
#include "shell/ProjectFolders.h"
#include "shell/forms/FileCopy.h"
#include "shell/forms/FileInOut1.h"
#include "shell/forms/HeadData.h"
#include "shell/forms/MxRange.h"
#include "shell/forms/Registry.h"
#include "shell/forms/SettingsForms.h"
#include "takeoff/forms/FiniShukei.h"
#include "specs/forms/MemberLst1.h"
#include "specs/forms/OptCal1.h"
#include "specs/forms/Shiyo1.h"
#include "takeoff/forms/ComplexFm.h"
#include "takeoff/forms/ComplexFormula.h"

namespace vorb {

namespace {

const char* kNeedHeader = "物件概要から入力してください";

}  // namespace

TSecondMenu::TSecondMenu(QWidget* parent) : QMainWindow(parent) {
  setObjectName("SecondMenu");
  // FormCreate: the folders, the colours, the caption, the hidden panel;
  // the New command runs once the event loop runs.
  InitMenuFolders(Data, ProgramFolderPath());
  LoadColorSettings(Data);
  BuildUi();
  BuildMenus();
  DefineLaunches();
  // The project commands have their own handlers.
  for (const char* name : {"mn_Smn_102", "mn_Smn_181", "mn_Smn_182"}) actions_[name]->setEnabled(true);
  // Results other than done or failed become cancelled, and the value stays in
  // Data.FileFormResult.
  RunFileForm = [this](FilePage page, const QString& caption) {
    TFileForm form(Data, page, caption, this);
    form.exec();
    // Any other way of closing counts as cancelled.
    if (Data.FileFormResult != kFileDone && Data.FileFormResult != kFileFailed)
      Data.FileFormResult = kFileCancelled;
    return Data.FileFormResult;
  };
  RunCopyForm = [this] {
    TDataCopy_Form form(Data, this);
    form.exec();
  };
  setWindowTitle(Q(MainCaption("")));
  pn_MainPanel->hide();
  // Save and save-as stay off until a project exists; SetSaveItems turns them on later.
  actions_["mn_Smn_121"]->setEnabled(false);
  actions_["mn_Smn_122"]->setEnabled(false);
  // A zero delay runs the New command after construction, once the event loop starts.
  QTimer::singleShot(0, this, &TSecondMenu::mn_Smn_101Click);
  G().PlanRebuildNeeded = 1;
}

QPushButton* TSecondMenu::AddButton(QWidget* parent, const char* objectName, const char* caption, int x,
                                    int y, int w, int h) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(objectName);
  b->setAccessibleName(QString::fromUtf8(caption));
  b->setGeometry(x, y, w, h);
  // The lambda keeps the object name, so a click reaches RunLaunch under that name; buttons_ lets
  // LaunchButton and the New command find the button.
  connect(b, &QPushButton::clicked, this, [this, name = QString(objectName)] { Launch(name); });
  buttons_[objectName] = b;
  return b;
}

void TSecondMenu::BuildUi() {
  setFont(QFont("MS PGothic", 9));
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  central->setObjectName("central");
  central->setStyleSheet("QWidget#central, QWidget#pnlSecond { background: silver; }");

  pn_MainPanel = new QWidget(central);
  pn_MainPanel->setObjectName("pn_MainPanel");
  outer->addWidget(pn_MainPanel);
  auto* lay = new QVBoxLayout(pn_MainPanel);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  // The buttons an estimator starts from: the project, finishes and results.
  pnlFirst = new QWidget(pn_MainPanel);
  pnlFirst->setObjectName("pnlFirst");
  // 195, together with pnlSecond's 110, is what CheckBox1Click adds to the menu bar height for the
  // closed window, so these must change together.
  pnlFirst->setFixedHeight(195);
  pnlFirst->setStyleSheet("QWidget#pnlFirst { background: white; }");
  lay->addWidget(pnlFirst);
  auto* title = new QLabel("VorbFN", pnlFirst);
  title->setGeometry(26, 16, 300, 40);
  title->setStyleSheet("font-size: 28px; font-weight: bold; color: navy;");
  auto* version = new QLabel("Version", pnlFirst);
  version->setGeometry(420, 30, 60, 20);
  auto* v1 = new QLabel("1", pnlFirst);
  v1->setGeometry(480, 30, 16, 20);
  auto* vF = new QLabel("F", pnlFirst);
  vF->setObjectName("lbEdition");
  vF->setGeometry(496, 30, 16, 20);
  AddButton(pnlFirst, "Button1", "物件概要", 186, 76);
  AddButton(pnlFirst, "Button7", "建具開口", 359, 76);
  AddButton(pnlFirst, "BitBtn1", "仕上表", 130, 116);
  AddButton(pnlFirst, "BitBtn6", "意匠積算", 279, 116);
  AddButton(pnlFirst, "BitBtn3", "結果集計", 428, 116);
  AddButton(pnlFirst, "BitBtn4", "VorbNet", 26, 117, 75, 25);
  CheckBox1 = new QCheckBox("Q-NEWS", pnlFirst);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setAccessibleName("Q-NEWS");
  CheckBox1->setGeometry(QRect(QPoint(29, 158), CheckBox1->sizeHint().expandedTo(QSize(90, 20))));
  CheckBox1->setToolTip("VorbFN使用前に要チェック！ネット経由で最新のVorb情報を一覧・最新版をダウンロードできます。");
  connect(CheckBox1, &QCheckBox::toggled, this, &TSecondMenu::CheckBox1Click);

  // The structural side's buttons, laid out in a second row of panels so
  // that every module can be reached.
  pnlSecond = new QWidget(pn_MainPanel);
  pnlSecond->setObjectName("pnlSecond");
  pnlSecond->setFixedHeight(110);
  lay->addWidget(pnlSecond);
  const int w = 110, gap = 8, x0 = 14;
  // Column i starts at 14 + i * 118, so col(3) is 368.
  auto col = [&](int i) { return x0 + i * (w + gap); };
  AddButton(pnlSecond, "Button13", "通り芯", col(0), 8, w);
  AddButton(pnlSecond, "Button3", "リスト部", col(1), 8, w);
  AddButton(pnlSecond, "Button2", "伏図", col(2), 8, w);
  AddButton(pnlSecond, "Button4", "計算式", col(3), 8, w);
  AddButton(pnlSecond, "Button9", "仕様書", col(4), 8, w);
  AddButton(pnlSecond, "Button10", "入力初期値設定", col(0), 42, w);
  AddButton(pnlSecond, "Button5", "ﾃﾞｰﾀ照合", col(1), 42, w);
  AddButton(pnlSecond, "btEasyTategu", "建具一括入力", col(2), 42, w);
  AddButton(pnlSecond, "Button8", "入力処理設定", col(3), 42, w);
  AddButton(pnlSecond, "Button14", "鉄骨リスト", col(4), 42, w);
  AddButton(pnlSecond, "BitBtn2", "一括拾い", col(0), 76, w);
  AddButton(pnlSecond, "BitBtn5", "建具拾い", col(1), 76, w);
  AddButton(pnlSecond, "Button6", "積算基準", col(2), 76, w);

  Panel1 = new QWidget(pn_MainPanel);
  Panel1->setObjectName("Panel1");
  auto* newsLay = new QVBoxLayout(Panel1);
  auto* news = new QLabel("ニュースページはこの環境では表示できません。", Panel1);
  news->setObjectName("WebBrowser1");
  newsLay->addWidget(news);
  lay->addWidget(Panel1, 1);
  Panel1->hide();
  outer->addStretch(1);

  setFixedWidth(642);
  // Sets the hidden news panel and the initial height; it needs Panel1, so it runs after all
  // panels exist.
  CheckBox1Click(false);
}

void TSecondMenu::BuildMenus() {
  // Registers an action under its object name. Without a slot the action goes through Launch, so
  // its behaviour comes from launches_.
  auto add = [this](QMenu* m, const char* name, const char* text, const QKeySequence& key,
                    void (TSecondMenu::*slot)()) {
    QAction* a = m->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    if (slot)
      connect(a, &QAction::triggered, this, slot);
    else
      connect(a, &QAction::triggered, this, [this, n = QString(name)] { Launch(n); });
    actions_[name] = a;
    return a;
  };
  fileMenu_ = menuBar()->addMenu("ﾌｧｲﾙ(&F)");
  add(fileMenu_, "mn_Smn_101", "新規作成(&N)", QKeySequence("Ctrl+N"), &TSecondMenu::mn_Smn_101Click);
  add(fileMenu_, "mn_Smn_102", "開く(&O)", QKeySequence("Ctrl+O"), &TSecondMenu::mn_Smn_102Click);
  // History entries are inserted right after this separator.
  historyAnchor_ = fileMenu_->addSeparator();
  add(fileMenu_, "mn_Smn_111", "履歴クリア", QKeySequence(), &TSecondMenu::mn_Smn_111Click);
  fileMenu_->addSeparator();
  add(fileMenu_, "mn_Smn_121", "上書保存(&S)", QKeySequence("Ctrl+S"), &TSecondMenu::mn_Smn_121Click);
  add(fileMenu_, "mn_Smn_122", "名前を付けて保存(&A)", QKeySequence("Ctrl+A"), &TSecondMenu::mn_Smn_122Click);
  fileMenu_->addSeparator();
  add(fileMenu_, "mn_Smn_181", "物件複写", QKeySequence(), &TSecondMenu::mn_Smn_181Click);
  add(fileMenu_, "mn_Smn_182", "物件削除", QKeySequence(), &TSecondMenu::mn_Smn_182Click);
  add(fileMenu_, "mn_Smn_211", "データ統合", QKeySequence(), nullptr);
  add(fileMenu_, "mn_Smn_311", "統合印刷", QKeySequence(), nullptr);
  fileMenu_->addSeparator();
  add(fileMenu_, "mn_Smn_191", "終了(&X)", QKeySequence("Alt+F4"), &TSecondMenu::mn_Smn_191Click);
  QMenu* help = menuBar()->addMenu("ヘルプ");
  add(help, "mn_Smn_611", "ヘルプ", QKeySequence(), &TSecondMenu::mn_Smn_611Click);
  add(help, "mn_Smn_411", "色の設定", QKeySequence(), nullptr);
  add(help, "mn_Smn_512", "受信プログラムの実行", QKeySequence(), &TSecondMenu::mn_Smn_512Click);
  help->addSeparator();
  add(help, "mn_Smn_612", "ﾊﾞｰｼﾞｮﾝ情報", QKeySequence(), nullptr);
  RefreshHistoryMenu();
}

void TSecondMenu::DefineLaunches() {
  // Marks a spec that RunLaunch refuses to open without a project header.
  auto header = [](LaunchSpec s) {
    s.needsHeader = true;
    return s;
  };
  launches_["Button1"] = LaunchSpec{};
  launches_["Button1"].factory = [this] {
    auto* overview = new THeadData(Data.WorkFolder, Data.ShareFolder, this);
    // The floor move of the overview rewrites the member lists.
    overview->MoveLists = MoveFloorLists;
    return overview;
  };
  // Takes the name from the shared header the overview edited, then refreshes the caption.
  launches_["Button1"].afterwards = [this](QDialog*) {
    Data.ProjectName = G().BukkenHeader.ProjectName;
    RefreshCaption();
  };
  // The conversion of older member-list and opening files runs before the
  // modules that read them.
  auto upgrades = [this] { RunListUpgrades(Data.WorkFolder); };
  launches_["Button13"] = header({});
  launches_["Button13"].factory = [this] { return new TGridLine(Data, this); };
  launches_["Button10"] = header({});
  launches_["Button10"].runFirst = upgrades;
  launches_["Button10"].factory = [this] { return new TMxRange(Data.WorkFolder, Data.ShareFolder, this); };
  launches_["Button3"] = header({});
  launches_["Button3"].runFirst = upgrades;
  launches_["Button3"].factory = [this] {
    auto* lists = new TListMenu(Data.WorkFolder, Data.ShareFolder, this);
    // The list editor's "一覧表/印刷" opens the member list table.
    lists->OpenMemberTable = [](TListMenu& editor) { TMemberLst(editor, &editor).exec(); };
    return lists;
  };
  launches_["Button4"] = header({});
  // A damaged older option file keeps the editor closed, so that its
  // upgrade runs again once the file is mended.
  launches_["Button4"].precondition = [this] { return UpgradeOptionFiles(Data.WorkFolder); };
  launches_["Button4"].factory = [this] { return new TOptCal(Data.WorkFolder, Data.ShareFolder, this); };
  launches_["Button9"] = header({});
  launches_["Button9"].factory = [this] { return new TShiyo(Data.WorkFolder, Data.ShareFolder, this); };
  launches_["Button2"] = header({});
  launches_["Button2"].runFirst = [upgrades] {
    upgrades();
    // Clears the batch mode so the framing plan opens for normal editing; RunPlanBatchPass sets it
    // only for its own pass.
    G().BatchPlanMode = 0;
  };
  launches_["Button2"].factory = [this] { return new TFsz(Data, this); };
  // ﾃﾞｰﾀ照合 opens the calculation menu as the data check, 積算基準 opens it
  // for a run (the data-check mode cleared).
  launches_["Button5"] = header({});
  launches_["Button5"].runFirst = upgrades;
  launches_["Button5"].factory = [this] { return new TCalcMenu(Data.WorkFolder, Data.ShareFolder, true, this); };
  launches_["Button6"] = header({});
  launches_["Button6"].runFirst = upgrades;
  launches_["Button6"].factory = [this] { return new TCalcMenu(Data.WorkFolder, Data.ShareFolder, false, this); };
  launches_["Button7"] = header({});
  launches_["Button7"].runFirst = upgrades;
  launches_["Button7"].caption = [this] { return Q(FittingsFormCaption(Data.ProjectName)); };
  launches_["Button7"].factory = [this] { return new Tfm_Tategu(Data.WorkFolder, Data.ShareFolder, this); };
  launches_["btEasyTategu"] = header({});
  launches_["btEasyTategu"].runFirst = upgrades;
  launches_["btEasyTategu"].factory = [this] { return new TEasyTategu(Data.WorkFolder, this); };
  launches_["Button8"] = LaunchSpec{};
  launches_["Button8"].factory = [this] { return new TInputCondition(Data.ShareFolder, this); };
  launches_["Button14"] = LaunchSpec{};
  launches_["Button14"].factory = [this] {
    GlobalState& g = G();
    // The floor count is held to 1..100, and names copies entries 0 through floors, so a
    // FloorCount of 3 gives four names.
    const int32_t floors = std::clamp(g.FloorCount, 1, 100);
    std::vector<std::string> names(g.FloorNameTable.begin(), g.FloorNameTable.begin() + floors + 1);
    return new TComplexSteelForm(Data.WorkFolder, Data.ShareFolder, floors, names, g.CurFloor, this);
  };
  launches_["BitBtn1"] = header({});
  launches_["BitBtn1"].factory = [this] {
    // The edition label's text, or F when the label is not found.
    auto* edition = findChild<QLabel*>("lbEdition");
    return new TCFR(Data.WorkFolder, Data.ShareFolder, edition ? edition->text() : "F", this);
  };
  launches_["BitBtn2"] = header({});
  // RunLaunch tests the precondition below before this, so the batch pass runs only when Fsz1.vrb
  // exists.
  launches_["BitBtn2"].runFirst = [this, upgrades] {
    upgrades();
    RunPlanBatchPass();
  };
  launches_["BitBtn2"].precondition = [this] {
    if (ExistsNoCase(Data.WorkFolder, "Fsz1.vrb")) return true;
    ShowMessage("伏図の入力がありません。");
    return false;
  };
  launches_["BitBtn2"].factory = [this] {
    const GlobalState& g = G();
    std::vector<std::string> names(g.FloorNameTable.begin(),
                                   g.FloorNameTable.begin() + std::clamp(g.FloorCount, 1, 100) + 1);
    QDialog* editor = NewPlanEditor(Data.WorkFolder, Data.ShareFolder, std::max(g.FloorCount, 1), names, this,
                                    std::make_unique<FiniEngine>());
    SetPlanEditorPainter(editor, MakeFiniRoomPainter());
    return editor;
  };
  launches_["BitBtn3"] = LaunchSpec{};
  launches_["BitBtn3"].factory = [this] { return new TFiniShukeiForm(Data.WorkFolder, Data.ShareFolder, this); };
  // operator[] creates a default spec, so no header is required; the merge opens only when no
  // project name is loaded.
  launches_["BitBtn4"].precondition = [] {
    if (G().BukkenHeader.ProjectName.empty()) return true;
    ShowMessage("分散入力データを統合する【VorbNet】は特定物件を呼び込んでいない状態でのみ使用できます。");
    return false;
  };
  launches_["BitBtn4"].factory = [this] { return new TVorbNet(BrowseStartFolder(Data.LastFolder, Data.ProgDir), this); };
  // Closing the merge leaves no project: the name and the shared header
  // emptied, and the next New only resets the buttons.
  launches_["BitBtn4"].afterwards = [this](QDialog*) {
    Data.ProjectName.clear();
    G().BukkenHeader = BukkenHeaderRec{};
    // A tag of -1 makes the next mn_Smn_101Click only disable two buttons and set the tag to 0.
    Data.MainPanelTag = -1;
  };
  launches_["BitBtn5"] = LaunchSpec{};
  launches_["BitBtn5"].factory = [this] {
    return new TComplexFm(Data.WorkFolder, Data.ShareFolder, G().FloorCount, this);
  };
  launches_["BitBtn6"] = header({});
  launches_["BitBtn6"].runFirst = [this] { EnsureMyMemo(Data.WorkFolder); };
  launches_["BitBtn6"].factory = [this] { return new TComplexFormula(Data.WorkFolder, Data.ShareFolder, this); };
  launches_["mn_Smn_612"] = LaunchSpec{};
  launches_["mn_Smn_612"].factory = [this] {
    auto* edition = findChild<QLabel*>("lbEdition");
    return new TVersion_Form(Data.ShareFolder, Data.WorkFolder, edition ? edition->text() : "F", this);
  };
  launches_["mn_Smn_181"] = LaunchSpec{};
  launches_["mn_Smn_182"] = LaunchSpec{};
  launches_["mn_Smn_211"].precondition = [this] {
    // Tests for the header itself and shows an error box instead of the needsHeader message.
    if (HeaderPresent(Data.WorkFolder)) return true;
    ShowError("まだ物件が、開かれていません。\r\r物件を開いてから実行して下さい。\r\r");
    return false;
  };
  launches_["mn_Smn_211"].factory = [this] {
    const fs::path start = BrowseStartFolder(Data.LastFolder, Data.ProgDir);
    const GlobalState& g = G();
    // Here the count is held to 0..100, so a FloorCount of 0 gives only entry 0, while the raw
    // FloorCount is passed on.
    std::vector<std::string> names(g.FloorNameTable.begin(),
                                   g.FloorNameTable.begin() + std::clamp(g.FloorCount, 0, 100) + 1);
    return new Tfm_Tougou(Data.WorkFolder, start, g.FloorCount, names, this);
  };
  launches_["mn_Smn_311"] = LaunchSpec{};
  launches_["mn_Smn_311"].factory = [this] {
    return new Tfm_All_Print_Form(BrowseStartFolder(Data.LastFolder, Data.ProgDir), this);
  };
  launches_["mn_Smn_311"].caption = [] { return QString("躯体積算（ＶＯＲＢ）"); };
  launches_["mn_Smn_411"] = LaunchSpec{};
  launches_["mn_Smn_411"].factory = [this] {
    return new Tfm_Color_Form(Data.ShareFolder, ColorSettings{Data.GridColor, Data.MsgBoxColor}, this);
  };
  launches_["mn_Smn_411"].caption = [] { return QString("躯体積算（ＶＯＲＢ）"); };
  launches_["mn_Smn_411"].afterwards = [this](QDialog* f) {
    // The cast holds because this spec's factory builds a Tfm_Color_Form.
    const ColorSettings& c = static_cast<Tfm_Color_Form*>(f)->Colors();
    Data.GridColor = c.GridColor;
    Data.MsgBoxColor = c.MsgBoxColor;
  };
  launches_["mn_Smn_102"] = LaunchSpec{};
  launches_["mn_Smn_121"] = LaunchSpec{};
  launches_["mn_Smn_122"] = LaunchSpec{};

  // A module that is not part of the program yet keeps its button disabled.
  for (auto& [name, spec] : launches_) {
    // This also disables mn_Smn_102, 121, 122, 181 and 182, whose specs are empty; the constructor
    // and SetSaveItems turn them back on.
    if (spec.factory) continue;
    if (auto b = buttons_.find(name); b != buttons_.end()) b->second->setEnabled(false);
    if (auto a = actions_.find(name); a != actions_.end()) a->second->setEnabled(false);
  }
}

void TSecondMenu::Launch(const QString& objectName) { RunLaunch(objectName); }

// A launch runs in this order: data-check mode, header test, precondition, runFirst, form
// creation, caption, modal run, afterwards, and plan-button repaint. An unknown name, a missing
// factory or a null form ends it early. Only a FileError from runFirst is caught; it is reported
// and stops the launch.
void TSecondMenu::RunLaunch(const QString& objectName) {
  auto it = launches_.find(objectName);
  if (it == launches_.end()) return;
  LaunchSpec& s = it->second;
  // ﾃﾞｰﾀ照合 marks the data-check mode before anything is tested; 積算基準
  // clears it.
  if (objectName == "Button5") G().DataCheckMode = 1;
  if (objectName == "Button6") G().DataCheckMode = 0;
  // This test comes after the mode flags are set, so even a refused data check leaves
  // DataCheckMode changed.
  if (s.needsHeader && !HeaderPresent(Data.WorkFolder)) {
    ShowMessage(kNeedHeader);
    return;
  }
  if (s.precondition && !s.precondition()) return;
  if (s.runFirst) {
    try {
      s.runFirst();
    } catch (const FileError& e) {
      ShowError(e.what());
      return;
    }
  }
  if (!s.factory) return;
  // The form is owned here and deleted on return, after afterwards has read from it.
  std::unique_ptr<QDialog> form(s.factory());
  if (!form) return;
  if (s.caption) form->setWindowTitle(s.caption());
  form->exec();
  if (s.afterwards) s.afterwards(form.get());
  PaintPlanButton();
}

void TSecondMenu::RunPlanBatchPass() {
  // Once the framing plan has been opened in this run, a project whose plan
  // editor files were never made gets them from the framing plan of every
  // floor before the plan editor opens.
  if (!G().FszOpenedThisRun || ExistsNoCase(Data.WorkFolder, "ComplexFini1.vrb") ||
      !ExistsNoCase(Data.WorkFolder, "Fsz1.vrb"))
    return;
  QAbstractButton* b = LaunchButton("BitBtn2");
  const QString caption = b ? b->text() : QString();
  // Both values are set before the framing-plan form is built; the mode is cleared once that form
  // is destroyed at the closing brace.
  G().BatchPlanMode = 1;
  G().BatchStartFloor = 9999;
  {
    TFsz fsz(Data, this);
    // Shows progress text on the plan-editor button; the saved caption is put back afterwards.
    fsz.BatchCaption = [b](const std::string& text) {
      if (!b) return;
      b->setText(Q(text));
      b->repaint();
    };
    fsz.show();
  }
  G().BatchPlanMode = 0;
  if (b) b->setText(caption);
  PaintPlanButton();
}

void TSecondMenu::PaintPlanButton() {
  QAbstractButton* b = LaunchButton("BitBtn2");
  if (!b) return;
  // Fresh turns the text green, and formed sets the new caption in navy; any other state leaves
  // the button as it is.
  if (G().PlanButtonState == kPlanButtonFresh) {
    b->setStyleSheet("QPushButton:enabled { color: #008000; }");
  } else if (G().PlanButtonState == kPlanButtonFormed) {
    b->setText("意匠図");
    b->setStyleSheet("QPushButton:enabled { color: #000080; }");
  }
}

QAbstractButton* TSecondMenu::LaunchButton(const QString& objectName) const {
  auto it = buttons_.find(objectName);
  return it == buttons_.end() ? nullptr : it->second;
}

QAction* TSecondMenu::MenuAction(const QString& objectName) const {
  auto it = actions_.find(objectName);
  return it == actions_.end() ? nullptr : it->second;
}

void TSecondMenu::RefreshCaption(bool afterHistory) {
  setWindowTitle(Q(MainCaption(Data.ProjectName, afterHistory)));
}

// Removes the previous entries and their separator, then inserts each stored folder before the
// item that follows historyAnchor_. value() gives null past the end, and inserting before null
// appends. Empty entries are skipped but keep their number, since the label uses the index.
void TSecondMenu::RefreshHistoryMenu() {
  for (QAction* a : historyActions_) {
    fileMenu_->removeAction(a);
    a->deleteLater();
  }
  historyActions_.clear();
  const std::vector<std::string> entries = ReadHistoryEntries();
  QAction* before = fileMenu_->actions().value(fileMenu_->actions().indexOf(historyAnchor_) + 1);
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    QString folder = QString::fromStdString(entries[static_cast<size_t>(i)]);
    if (folder.isEmpty()) continue;
    // The third entry reads &3 and then the folder, making 3 its accelerator.
    auto* a = new QAction(QString("&%1 %2").arg(i + 1).arg(folder), fileMenu_);
    a->setObjectName(QString("History%1").arg(i));
    connect(a, &QAction::triggered, this, [this, folder] { HistoryMenu1HistorySelected(folder); });
    fileMenu_->insertAction(before, a);
    historyActions_.push_back(a);
  }
  // A separator follows the entries only when at least one was added; it is kept in
  // historyActions_, so the next refresh removes it too.
  if (!historyActions_.isEmpty()) {
    QAction* sep = fileMenu_->insertSeparator(before);
    historyActions_.push_back(sep);
  }
}

void TSecondMenu::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Only the first show checks the shared folder's condition file; a FileError is reported and the
  // window is still activated.
  if (shown_) return;
  shown_ = true;
  try {
    EnsureFiniACCondition(Data.ShareFolder);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  activateWindow();
}

void TSecondMenu::SetSaveItems(bool save, bool saveAs) {
  actions_["mn_Smn_121"]->setEnabled(save);
  actions_["mn_Smn_122"]->setEnabled(saveAs);
}

bool TSecondMenu::SaveDecision(bool quitting) {
  // The callback runs the save or save-as form and refreshes the history; a false result tells the
  // caller to stop.
  return RunSaveDecision(Data, quitting, [this](bool saveAs) {
    int r = saveAs ? RunFileForm(FilePage::SaveAs, "物件に名前を付けて保存")
                   : RunFileForm(FilePage::Save, "上書保存");
    RefreshHistoryMenu();
    return r;
  });
}

void TSecondMenu::mn_Smn_101Click() {
  // A negative tag only disables BitBtn1 and BitBtn6 and arms the next call, without making a
  // project.
  if (Data.MainPanelTag < 0) {
    buttons_["BitBtn1"]->setEnabled(false);
    buttons_["BitBtn6"]->setEnabled(false);
    Data.MainPanelTag = 0;
    return;
  }
  // At start-up there is nothing to save and no earlier work folder.
  if (!SaveDecision(false)) return;
  // The previous temporary work folder is deleted before the new project is made.
  if (!Data.WorkDir.empty()) DeleteTempFolder(Data.WorkDir);
  try {
    RunNewProject(Data);
  } catch (const FileError& e) {
    // A failed new project is reported, but the panel is still shown and the caption refreshed.
    ShowError(e.what());
  }
  RefreshCaption();
  pn_MainPanel->show();
  SetSaveItems(false, true);
  // The defaults of a new project reset the two buttons that the batch
  // pass and the bulk fittings input mark.
  buttons_["btEasyTategu"]->setText("建具一括入力");
  buttons_["btEasyTategu"]->setStyleSheet("QPushButton:enabled { color: black; }");
  // Enabled only when its spec has a factory.
  buttons_["BitBtn2"]->setEnabled(launches_["BitBtn2"].factory != nullptr);
}

void TSecondMenu::ShowProject(bool afterHistory) {
  pn_MainPanel->show();
  Data.MainPanelVisible = true;
  SetSaveItems(true, true);
  // Data_Read reads the project's header (reporting and emptying a
  // damaged one); the caption names the header then in effect.
  Data_Read(Data.WorkFolder, Data.ShareFolder);
  Data.ProjectName = G().BukkenHeader.ProjectName;
  RefreshCaption(afterHistory);
}

void TSecondMenu::mn_Smn_102Click() {
  // A refused save question leaves the open project as it is, and no form opens.
  if (!SaveDecision(false)) return;
  // The current work folder stays until the chosen project has been read
  // in: a cancelled or failed open leaves the open project as it was.
  int r = RunFileForm(FilePage::Open, "物件を開く");
  RefreshHistoryMenu();
  if (r != kFileDone) return;
  ShowProject(false);
}

void TSecondMenu::HistoryMenu1HistorySelected(const QString& folder) {
  const fs::path f = PathOf(folder.toStdString());
  // The folder is checked before the save question, so a missing project does not prompt for
  // saving.
  if (!IsProjectFolder(f)) {
    ShowError("物件が、見つかりません。\r\r");
    return;
  }
  if (!SaveDecision(false)) return;
  if (!TakeProject(Data, f)) {
    ShowError("データが異常です。\r\r");
    return;
  }
  // Only a project that was taken in becomes the browse start folder.
  Data.LastFolder = Data.ProjectFolder;
  ShowProject(true);
}

void TSecondMenu::mn_Smn_121Click() {
  RunFileForm(FilePage::Save, "上書保存");
  RefreshHistoryMenu();
}

void TSecondMenu::mn_Smn_122Click() {
  RunFileForm(FilePage::SaveAs, "物件に名前を付けて保存");
  RefreshHistoryMenu();
}

void TSecondMenu::mn_Smn_181Click() { RunCopyForm(); }

void TSecondMenu::mn_Smn_182Click() { RunFileForm(FilePage::Delete, "物件削除"); }

void TSecondMenu::mn_Smn_111Click() {
  // Defaults to Yes; after the key is deleted the history entries are rebuilt from whatever
  // remains.
  if (UI().Ask(MsgKind::Warning, "\r履歴をクリアしてもよろしいですか。\r", Buttons::YesNo, Answer::Yes,
               true) != Answer::Yes)
    return;
  DeleteRegKey("VorbMenu\\");
  RefreshHistoryMenu();
}

void TSecondMenu::mn_Smn_191Click() { close(); }

void TSecondMenu::mn_Smn_611Click() {
  auto help = FindNoCase(Data.ShareFolder, "Dozezuz.HLP");
  if (!help) {
    ShowError("ヘルプファイル「Dozezuz.HLP」がプログラムフォルダにありません。\r\r");
    return;
  }
  // Opened with the desktop's handler for the file; a refusal is reported.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Q(PathText(*help)))))
    ShowError("ヘルプファイル「Dozezuz.HLP」を開くことができません。\r\r");
}

void TSecondMenu::mn_Smn_512Click() {
  if (!ExistsNoCase(Data.ShareFolder, "受信.Exe")) {
    ShowError("受信ファイルが存在しません。\r\r");
    return;
  }
  // The received update program is a Windows program; it cannot run here.
  ShowError("受信プログラムによる更新はこの環境では利用できません。\r\r");
}

void TSecondMenu::CheckBox1Click(bool checked) {
  Panel1->setVisible(checked);
  // Open, the window is 800 high; closed, it is the menu bar plus the two fixed panel heights, 195
  // and 110.
  setFixedHeight(checked ? 800 : menuBar()->sizeHint().height() + 195 + 110);
}

void TSecondMenu::closeEvent(QCloseEvent* e) {
  // The exit question is asked only while the project panel is shown or marked visible.
  if (pn_MainPanel->isVisible() || Data.MainPanelVisible) {
    bool go = UI().Ask(MsgKind::Warning, "VorbFNを終了してよろしいですか。\r\r", Buttons::YesNo, Answer::Yes,
                       true) == Answer::Yes;
    // A save that did not succeed keeps the program open with its work
    // folder.
    if (!go || !SaveDecision(true)) {
      Data.CloseAccepted = 0;
      e->ignore();
      return;
    }
  }
  // Once accepted, the temporary work folder is removed and CloseAccepted records the decision.
  if (!Data.WorkDir.empty()) DeleteTempFolder(Data.WorkDir);
  Data.CloseAccepted = 1;
  e->accept();
}

}  // namespace vorb
