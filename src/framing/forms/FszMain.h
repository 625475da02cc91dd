// TFsz: the framing-plan editor (伏図作成). One floor at a time is painted
// to scale with its axis strips; the member kind box and the six member
// buttons choose a step, the mouse picks nodes, member spans and regions on
// the plan, and the info panel takes the value that the step applies to
// every pick. Changing the floor saves the floor left; closing saves the
// current floor and passes over every floor.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framing/FszCopy.h"
#include "framing/FszEditor.h"
#include "framing/FszInput.h"
#include "framing/FszNetwork.h"

class QListWidget;
class QProgressBar;
class QTableWidget;
class QTimer;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QListWidget;
class QRadioButton;

namespace vorb {

struct TSecondMenuData;
class TFsz;
class TFszSectionBox;

// The state of the editor window beside the floor model: pages, the armed
// tool, the choices of the info panels and the last names.
struct TFszData {
  FszEditor Ed;
  int32_t MemberPage = 0, ToolPage = 0;
  int32_t FixedPosMode = 0;
  int32_t FixPanelNo = 5;
  int32_t OpenMultiplier = 1;
  int32_t AddOnLineMode = 1;
  int32_t BelowMode = 0;
  int32_t ExtStType = -1, ExtEdType = -1;
  int32_t FaceMode1 = 3, FaceMode2 = 3;
  int32_t ToolArmed = 0;
  bool InfoInUse = false;
  // A release took a pick: the panel stays with it and the pointer no
  // longer changes what it shows until the step ends.
  bool Frozen = false;
  // The item under the pointer, highlighted on the plan.
  FszHoverItem Hover;
  FszLastNames LastNames;
};

// A paint box of the editor: the plan or one of the two axis strips.
class TFszPaintBox : public QWidget {
  Q_OBJECT
 public:
  enum { kPlan, kXStreet, kYStreet };
  TFszPaintBox(TFsz* owner, int kind, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  TFsz* owner_;
  int kind_;
};

class TFsz : public QDialog {
  Q_OBJECT
  friend class TFszPaintBox;

 public:
  TFsz(const std::filesystem::path& workFolder, const std::string& projectName, QWidget* parent = nullptr);
  TFsz(const TSecondMenuData& menu, QWidget* parent = nullptr);

  TFszData Data;
  // The batch pass for the plan editor (G().BatchPlanMode 1 when shown):
  // the main menu's button caption while a floor is made, and whether the
  // pass went through.
  std::function<void(const std::string&)> BatchCaption;
  bool BatchDone = false;
  // The diagnostic listing of the floor's openings (btCheck1) in sgrCheck;
  // the batch pass's progress panel.
  void btCheck1Click();
  QTableWidget* CheckGrid() const { return sgrCheck; }
  QWidget* ProgressPanel() const { return Panel29; }

  // The plan paint box (for tests: device points of the plan).
  QWidget* Plan() const { return pbFszH; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildUi();
  QComboBox* AddEntry(const char* name, const char* label);
  void FormShow();
  void cbFloorChange(int index);
  void cbPartChange(int index);
  void bbItemClick(int k);
  void bbObjMaterialClick();
  void bbStreetNameClick();
  void bbSBelowClick();
  void bbExtClick(bool start);
  void SetFszModeCaptions();
  void MarkFszActiveButton();
  void FillFszNameCombos();
  void CancelFszStep();
  void ResetFszInput();
  void EscapeStep();
  void Commit();
  // Shows the panel; a release puts the focus into its first entry, the
  // pointer's hover leaves the focus where it is.
  void ShowFszInfoPanel(const QPoint& at, bool hover = false);
  FszInfoValues ShowFszInfo(const QPoint& at);
  void ShowInfoValues(const FszInfoValues& v);
  void HoverFeedback(const QPoint& at);
  std::vector<QComboBox*> StepEntries() const;
  void KeyFszEntry(QComboBox* box, int key);
  bool SaveAllFloors();

  void PaintPlan(QPainter& p);
  void PaintXStreet(QPainter& p);
  void PaintYStreet(QPainter& p);
  void PlanMouseDown(const QPoint& at, Qt::MouseButton button);
  void PlanMouseMove(const QPoint& at);
  void PlanMouseUp(const QPoint& at);

  std::filesystem::path workFolder_;
  std::string projectName_;
  bool shown_ = false;
  bool closing_ = false;

  // Widgets, named as published.
  QComboBox* cbFloor = nullptr;
  QComboBox* cbPart = nullptr;
  std::array<QPushButton*, 6> bbItem{};
  QPushButton* bbObjMaterial = nullptr;
  std::array<QPushButton*, 6> bbTool{};  // bbXingOnLine … bbLineDel
  QPushButton* bbZoom = nullptr;
  QPushButton* bbSizeOrg = nullptr;
  QPushButton* bbStreetName = nullptr;
  QCheckBox* cbName = nullptr;
  QCheckBox* cbComrade = nullptr;
  QScrollArea* sbFszH = nullptr;
  TFszPaintBox* pbFszH = nullptr;
  TFszPaintBox* pbXStreet = nullptr;
  TFszPaintBox* pbYStreet = nullptr;
  QLineEdit* edDumyDel = nullptr;
  QFrame* pnInfo = nullptr;
  QLabel* lbInfo = nullptr;
  QComboBox *cbxFCName = nullptr, *cbxFCRefFace1 = nullptr, *cbxFCRefFace2 = nullptr, *cbxFCHeight = nullptr,
            *cbxSetBackX = nullptr, *cbxSetBackY = nullptr, *cbxSetBackH = nullptr, *cbxGL = nullptr;
  QComboBox *cbxGName = nullptr, *cbxGRefFace = nullptr, *cbxSLSt = nullptr, *cbxSLEd = nullptr;
  QComboBox *cbxSName = nullptr, *cbxSLevel = nullptr;
  QComboBox* edSPWFormulaEntry = nullptr;  // the size of an opening or step
  QComboBox *cbxWName = nullptr, *cbxWRefFace = nullptr, *cbxWallHeightSt = nullptr, *cbxWallHeightEd = nullptr;
  QPushButton *bbExtSt = nullptr, *bbExtEd = nullptr, *bbSBelow = nullptr;
  QPushButton *bbRevRefLine = nullptr, *bbRevolve = nullptr;
  QLabel *lbExtSt = nullptr, *lbExtEd = nullptr, *lbSBelow = nullptr;
  std::vector<QWidget*> entryRows_;  // every row of the info panel

  // The wall segment and the click an opening is placed at.
  int32_t openLine_ = kFszNone, openSeg_ = kFszNone;
  QPoint openClick_;
  void CommitOpening();
  // The node being turned, its reference lines and the one shown.
  int32_t rotNode_ = kFszNone;
  std::vector<int32_t> rotCands_;
  size_t rotIndex_ = 0;
  void bbRevRefLineClick();
  // The face buttons and their markers on the plan.
  QPushButton *bbFCRefFace1 = nullptr, *bbFCRefFace2 = nullptr, *bbGRefFace = nullptr, *bbWRefFace = nullptr;
  QLabel *lbFaceDot1 = nullptr, *lbFaceDot2 = nullptr;
  int32_t faceLine_ = kFszNone, faceSeg_ = kFszNone;
  void CycleFaceDot(int face);
  void bbRevolveClick();
  // The slope tool: the key node whose height is typed.
  QComboBox* cbxSlantHigh = nullptr;
  QPushButton* bbSlantEnd = nullptr;
  int32_t slantNode_ = kFszNone;
  void bbToolClick(int index);
  void bbSlantEndClick();
  void SlopeMouseUp(const QPoint& at);

  // The point and line tools, zoom, the floor copy, the section pane and
  // the print form (FszMainNet.cpp).
  void BuildNetUi();
  std::vector<QComboBox*> NetEntries() const;
  void NetToolClick();
  void NetMouseDown(const QPoint& at);
  bool NetMouseUp(const QPoint& at);
  bool NetCommit();
  void NetReset();
  void PaintNet(QPainter& p);
  void NetMouseMove(const QPoint& at);
  void bbZoomClick();
  void ZoomPlan(const QPoint& from, const QPoint& to);
  void RestoreFullView();
  void ApplySpanJoints();
  void bbXingAddOnLineClick();
  void bbFzDataCopyClick();
  void bbFzCopyExecClick();
  void bbFzCopyCancelClick();
  FszLineTool lineTool_;
  FszMergeState merge_;
  int32_t netLine_ = kFszNone, netSeg_ = kFszNone;
  int32_t spanAxis_ = kFszNone;  // the axis whose span joints are set
  FszLineHover lineHover_;       // the member under the pointer in the line deletion
  bool arcFlip_ = false;
  QComboBox *cbxXingAddOnLine = nullptr, *cbxAddXingX = nullptr, *cbxAddXingY = nullptr, *cbxGBWR = nullptr,
            *cbxStreetName = nullptr;
  QPushButton *bbXingAddOnLine = nullptr, *bbFzDataCopy = nullptr, *bbFzCopyExec = nullptr,
              *bbFzCopyCancel = nullptr;
  QFrame* pnFzDataCopy = nullptr;
  QLabel* lbCurrentFLinCopy = nullptr;
  QRadioButton *rbCopyFrom = nullptr, *rbCopyTo = nullptr;
  QListWidget* lbxFzDataCopy = nullptr;
  std::vector<FszCopyFloorItem> copyItems_;
  QWidget* pnFszVBottom = nullptr;
  TFszSectionBox* pbFszVBottomL = nullptr;
  QLineEdit* edspnlength = nullptr;  // in the span step's row

  // Pointer.
  bool dragging_ = false;
  bool rightButton_ = false;
  QPoint dragStart_, dragEnd_;

  // The lists and entries beside the value boxes (FszMainPanels.cpp).
  void BuildPanels(QWidget* side);
  void FillFixList();
  void PreparePanel(int32_t kind);  // 3 region openings, 4 region steps or wall openings
  void pnFixClick(int32_t no);
  void ShowFixPanelTexts();
  void bbMulClick(int32_t k);
  void ListItemToEntry(QListWidget* list);
  void lbxSPWKey(int key);
  void lbxSPWRightClick();
  void lbxListNameRightClick();
  void bbXingDelFixedClick();
  void SizeInfoPanel(bool controls);
  void PlaceInfoPanel(const QPoint& at);
  void ShowPanelLists(const FszInfoValues& v);
  void AddOpeningEntry(const QString& text);
  void ShowFaceDot(int face, int32_t mode);
  void cbComradeClick(bool on);
  void AutoScroll();
  void ReformMouseUp(const QPoint& at);
  bool SeveralNodesRotation();
  QWidget* pnListName = nullptr;
  QListWidget* lbxListName = nullptr;
  QTableWidget* sgrCheck = nullptr;  // the openings' diagnostic listing
  QWidget* Panel29 = nullptr;        // the batch pass's progress
  QProgressBar* ProgressBar1 = nullptr;
  QWidget* pnFixList = nullptr;
  std::array<QPushButton*, 15> pnFix{};
  std::array<QPushButton*, 10> bbMul{};
  QWidget* pnMul = nullptr;
  QLabel *lbRebarCap = nullptr, *lbFixReBar = nullptr, *lbOpenMember = nullptr, *lbOpenSumCap = nullptr,
         *lbOpenSum = nullptr, *lbSPWCap = nullptr;
  QListWidget *lbxSPOPen = nullptr, *lbxSPStep = nullptr, *lbxFixList = nullptr;
  QWidget* pnInfoFix = nullptr;
  QListWidget* lbxSPW = nullptr;
  QLabel *lbInfoFixWarn = nullptr, *pnSPWLocateEntry = nullptr, *pnSPWMultiEntry = nullptr;
  QWidget* pnInfoSpan = nullptr;
  QLabel* lbSpanStName = nullptr;
  QWidget* pnInfoMsg = nullptr;
  QLabel *pnInfoMsg1 = nullptr, *pnInfoMsg2 = nullptr;
  QComboBox *cbxWCBD = nullptr, *cbxWCBN = nullptr;
  QTimer* scrollTimer_ = nullptr;
  // The item the step works on: the region, the node picked.
  int32_t pickItem_ = kFszNone;
  // The line along which several nodes turn.
  int32_t rotLine_ = kFszNone;
  // The text the info panel shows.
  QString infoLabel_;
};

}  // namespace vorb
