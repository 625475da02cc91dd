// TFsz: the point and line tools of the framing-plan editor (points on and
// off the lines, straight and arc lines, node and line deletion, the axis
// merge with its street name), the zoom, the floor copy panel, the section
// pane and the print form.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "framing/FszFiles.h"
#include "framing/FszMembers.h"
#include "framing/FszRegions.h"
#include "framing/FszSpans.h"
#include "framing/forms/FszMain.h"
#include "framing/forms/FszPrt.h"
#include "framing/forms/FszSectionView.h"

namespace vorb {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

constexpr const char* kMsgNoSection = "地下階及び基礎伏図の断面は現在のところ対応しておりません！";
constexpr const char* kMsgEraseFloor = "注意）この階の伏図データを全部初期化します！本当によろしいですか？";
constexpr const char* kMsgReenter = "値を再入力してください!";

// The span edit of the span-joint step: Enter sets the selected joints,
// Esc ends the step. What is typed into it is not used.
class TFszSpanEdit : public QLineEdit {
 public:
  TFszSpanEdit(QWidget* parent, std::function<void()> enter, std::function<void()> escape)
      : QLineEdit(parent), enter_(std::move(enter)), escape_(std::move(escape)) {
    setReadOnly(true);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      enter_();
      return;
    }
    if (e->key() == Qt::Key_Escape) {
      escape_();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }

 private:
  std::function<void()> enter_, escape_;
};

// The number typed in a box; false, with the notice, for a text that is no number.
bool TypedNumber(const QComboBox* box, double& v) {
  if (TryTextToReal(box->currentText().trimmed().toStdString(), v)) return true;
  ShowError(kMsgReenter);
  return false;
}

}  // namespace

void TFsz::BuildNetUi() {
  cbxXingAddOnLine = AddEntry("cbxXingAddOnLine", "距離・個数");
  bbXingAddOnLine = new QPushButton(U("実長±"), cbxXingAddOnLine->parentWidget());
  bbXingAddOnLine->setObjectName("bbXingAddOnLine");
  bbXingAddOnLine->setFocusPolicy(Qt::NoFocus);
  cbxXingAddOnLine->parentWidget()->layout()->addWidget(bbXingAddOnLine);
  connect(bbXingAddOnLine, &QPushButton::clicked, this, [this] { bbXingAddOnLineClick(); });
  cbxAddXingX = AddEntry("cbxAddXingX", "X (m)");
  cbxAddXingY = AddEntry("cbxAddXingY", "Y (m)");
  cbxGBWR = AddEntry("cbxGBWR", "R出面長");
  cbxStreetName = AddEntry("cbxStreetName", "通り名");
  connect(bbZoom, &QPushButton::clicked, this, [this] { bbZoomClick(); });
  connect(bbSizeOrg, &QPushButton::clicked, this, [this] {
    Data.Ed.InpGroup = kGroupGrid;
    RestoreFullView();
  });

  // The span edit in the span step's row, after the name of the line.
  edspnlength = new TFszSpanEdit(
      pnInfoSpan, [this] { ApplySpanJoints(); }, [this] { ResetFszInput(); });
  edspnlength->setObjectName("edspnlength");
  edspnlength->setAccessibleName(U("ｽﾊﾟﾝ"));
  edspnlength->setFixedWidth(40);
  pnInfoSpan->layout()->addWidget(edspnlength);


  // The copy button and its panel.
  if (auto* bar = findChild<QFrame*>("Panel2")) {
    bbFzDataCopy = new QPushButton(U("コピ-"), bar);
    bbFzDataCopy->setObjectName("bbFzDataCopy");
    bbFzDataCopy->setFocusPolicy(Qt::NoFocus);
    auto* bl = static_cast<QHBoxLayout*>(bar->layout());
    bl->insertWidget(bl->count() - 1, bbFzDataCopy);
    connect(bbFzDataCopy, &QPushButton::clicked, this, [this] { bbFzDataCopyClick(); });
  }
  // Over the plan, a child of the window so that it is reached like its other controls.
  pnFzDataCopy = new QFrame(this);
  pnFzDataCopy->setObjectName("pnFzDataCopy");
  pnFzDataCopy->setFrameShape(QFrame::Box);
  pnFzDataCopy->setAutoFillBackground(true);
  auto* cl = new QVBoxLayout(pnFzDataCopy);
  lbCurrentFLinCopy = new QLabel(pnFzDataCopy);
  lbCurrentFLinCopy->setObjectName("lbCurrentFLinCopy");
  cl->addWidget(lbCurrentFLinCopy);
  auto* cond = new QLabel(U("コピー条件"), pnFzDataCopy);
  cl->addWidget(cond);
  rbCopyFrom = new QRadioButton(U("他階から"), pnFzDataCopy);
  rbCopyFrom->setObjectName("rgCopyCondition0");
  rbCopyTo = new QRadioButton(U("他 階 へ"), pnFzDataCopy);
  rbCopyTo->setObjectName("rgCopyCondition1");
  auto* group = new QButtonGroup(pnFzDataCopy);
  group->addButton(rbCopyFrom, 0);
  group->addButton(rbCopyTo, 1);
  rbCopyFrom->setChecked(true);
  cl->addWidget(rbCopyFrom);
  cl->addWidget(rbCopyTo);
  lbxFzDataCopy = new QListWidget(pnFzDataCopy);
  lbxFzDataCopy->setObjectName("lbxFzDataCopy");
  lbxFzDataCopy->setAccessibleName(U("コピー階"));
  lbxFzDataCopy->setSelectionMode(QAbstractItemView::SingleSelection);
  cl->addWidget(lbxFzDataCopy);
  connect(group, &QButtonGroup::idClicked, this, [this](int id) {
    lbxFzDataCopy->setSelectionMode(id == 1 ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
  });
  connect(lbxFzDataCopy, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (!rbCopyFrom->isChecked()) return;
    const int row = lbxFzDataCopy->row(item);
    if (row < 0 || static_cast<size_t>(row) >= copyItems_.size()) return;
    const std::string notice = FszCopySourceNotice(Data.Ed, copyItems_[static_cast<size_t>(row)]);
    if (!notice.empty()) ShowWarning(notice);
  });
  auto* row = new QHBoxLayout;
  bbFzCopyExec = new QPushButton(U("実    行"), pnFzDataCopy);
  bbFzCopyExec->setObjectName("bbFzCopyExec");
  bbFzCopyCancel = new QPushButton(U("キャンセル"), pnFzDataCopy);
  bbFzCopyCancel->setObjectName("bbFzCopyCancel");
  for (QPushButton* b : {bbFzCopyExec, bbFzCopyCancel}) {
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  cl->addLayout(row);
  connect(bbFzCopyExec, &QPushButton::clicked, this, [this] { bbFzCopyExecClick(); });
  connect(bbFzCopyCancel, &QPushButton::clicked, this, [this] { bbFzCopyCancelClick(); });
  pnFzDataCopy->hide();

  // The section pane below the plan.
  pnFszVBottom = new QWidget(this);
  pnFszVBottom->setObjectName("pnFszVBottom");
  auto* sl = new QVBoxLayout(pnFszVBottom);
  sl->setContentsMargins(0, 0, 0, 0);
  pbFszVBottomL = new TFszSectionBox(Data.Ed, pnFszVBottom);
  sl->addWidget(pbFszVBottomL);
  layout()->addWidget(pnFszVBottom);
  pnFszVBottom->hide();
}

std::vector<QComboBox*> TFsz::NetEntries() const {
  switch (Data.Ed.InpMode) {
    case 1: return {cbxXingAddOnLine};
    case 2: return {cbxAddXingX, cbxAddXingY};
    case 4: return {cbxGBWR};
    case 21: return {cbxStreetName};
    default: return {};
  }
}

// The info panel of a tool step, with the hint of the tool's button.
static void ShowToolHint(QLabel* label, int32_t toolPage, int32_t step) {
  label->setText(QString::fromUtf8(FszToolButtonText(toolPage, step - 1, 0).Hint));
}

void TFsz::NetReset() {
  for (FszMemberRec& n : Data.Ed.Floor.Column)
    if (n.Mark == kFszNodeDeleteMark) n.Mark = 0;
  for (auto& row : Data.Ed.Floor.GBW)
    for (FszGbwRec& r : row)
      if (r.Sel == kFszLineDeleteMark || r.Sel == -99) r.Sel = 0;
  lineTool_.PickStart = lineTool_.PickEnd = kFszNone;
  lineTool_.HasArcPreview = false;
  arcFlip_ = false;
  lineHover_ = FszLineHover{};
  merge_.Reset();
  netLine_ = netSeg_ = kFszNone;
  if (spanAxis_ != kFszNone && spanAxis_ < Data.Ed.Floor.GroupCount())
    for (FszGbwRec& r : Data.Ed.Floor.GBW[static_cast<size_t>(spanAxis_)]) {
      if (r.Sel == -1 || r.Sel == 1) r.Sel = 0;
      if (r.SelW == -1 || r.SelW == 1) r.SelW = 0;
    }
  spanAxis_ = kFszNone;
  // The joint step ends in the choice of a line again.
  if ((Data.Ed.InpGroup == kGroupGirder || Data.Ed.InpGroup == kGroupWall) && Data.Ed.InpMode == 26)
    Data.Ed.InpMode = 6;
  if (Data.Ed.InpGroup == kGroupGrid && Data.Ed.InpMode == 21) Data.Ed.InpMode = 11;
  // The button of the step goes red again; the second steps mark none.
  MarkFszActiveButton();
  if (pnFzDataCopy) pnFzDataCopy->hide();
}

void TFsz::NetToolClick() {
  FszEditor& ed = Data.Ed;
  switch (ed.InpMode) {
    case 13: {
      // The section pane opens and closes; floors below ground have none.
      const int32_t firstAbove = ed.Project.BasementFloors + 2;
      if (ed.CurFloor < firstAbove) {
        ShowMessage(kMsgNoSection);
        return;
      }
      if (pnFszVBottom->isVisible()) {
        pnFszVBottom->hide();
      } else {
        pnFszVBottom->setFixedHeight(std::max(120, height() / 3));
        pnFszVBottom->show();
      }
      return;
    }
    case 14: {
      TFsz_Prt prt(ed, ProgramFolderPath(), projectName_, this);
      prt.exec();
      ed.PrintingPlan = false;
      pbFszH->update();
      return;
    }
    case 17:
      if (UI().Ask(MsgKind::Confirmation, kMsgEraseFloor, Buttons::YesNo, Answer::No, false) == Answer::Yes) {
        ClearFszFloor(ed);
        ResetFszFloorToGrid(ed);
        pbFszH->update();
      }
      edDumyDel->setFocus();
      return;
    default: return;
  }
}

void TFsz::NetMouseMove(const QPoint& at) {
  FszEditor& ed = Data.Ed;
  // The member a click would mark for deletion is highlighted before it.
  if (Data.ToolArmed && ed.InpGroup == kGroupGrid && ed.InpMode == 7 &&
      FszHoverLineForDeletion(ed, lineHover_, at.x(), at.y()))
    pbFszH->update();
}

void TFsz::NetMouseDown(const QPoint& at) {
  FszEditor& ed = Data.Ed;
  if (!Data.ToolArmed || ed.InpGroup != kGroupGrid) return;
  if (ed.InpMode == 3 && lineTool_.PickStart == kFszNone) {
    lineTool_.PickStart = FszNodeAt(ed, at.x(), at.y());
    if (FszMemberRec* n = ed.Floor.Node(lineTool_.PickStart)) n->Mark = kFszPicked;
  }
}

bool TFsz::NetMouseUp(const QPoint& at) {
  FszEditor& ed = Data.Ed;
  FszFloor& f = ed.Floor;
  if ((ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) && ed.InpMode == 26) {
    // The joint step of the chosen line: a left click joins or splits its
    // spans at the node under the pointer, at once; the right one ends the
    // step with the joints as they are.
    if (rightButton_) {
      ResetFszInput();
      return true;
    }
    if (f.Node(Data.Hover.Node)) FszMergeSpansAtNode(f, spanAxis_, Data.Hover.Node, ed.InpGroup == kGroupWall);
    pbFszH->update();
    return true;
  }
  if ((ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) && ed.InpMode == 6) {
    // The span step: a left click chooses the line under the pointer, shows
    // its spans and goes on to its joints.
    if (!rightButton_ && Data.Hover.Line != kFszNone && Data.Hover.Line < f.GroupCount()) {
      spanAxis_ = Data.Hover.Line;
      FszRecolourSpans(f, spanAxis_, ed.InpGroup == kGroupWall);
      ed.InpMode = 26;
      MarkFszActiveButton();
      Data.Hover = {};
      ShowFszInfoPanel(at);
    }
    pbFszH->update();
    return true;
  }
  if (ed.InpGroup != kGroupGrid) return false;
  switch (ed.InpMode) {
    case 1: {  // a point on a line
      if (rightButton_) {
        if (netLine_ != kFszNone && !cbxXingAddOnLine->currentText().isEmpty()) Commit();
        return true;
      }
      int32_t line = 0, seg = 0;
      if (!FszSegmentAt(ed, at.x(), at.y(), line, seg)) return true;
      netLine_ = line;
      netSeg_ = seg;
      f.Gbw(line, seg).Sel = kFszPicked;
      // The distance is typed for this segment; the pointer changes nothing.
      Data.Frozen = true;
      ShowFszInfoPanel(at);
      ShowToolHint(lbInfo, Data.ToolPage, 1);
      return true;
    }
    case 2: {  // a point off the lines
      if (rightButton_) {
        if (!cbxAddXingX->currentText().isEmpty() && !cbxAddXingY->currentText().isEmpty()) Commit();
        return true;
      }
      const int32_t n = FszNodeAt(ed, at.x(), at.y());
      if (n == kFszNone) return true;
      for (FszMemberRec& c : f.Column)
        if (c.Mark == kFszPicked) c.Mark = 0;
      f.Column[static_cast<size_t>(n)].Mark = kFszPicked;
      Data.Frozen = true;
      ShowFszInfoPanel(at);
      ShowToolHint(lbInfo, Data.ToolPage, 2);
      return true;
    }
    case 3: {  // a straight line
      const int32_t n = FszNodeAt(ed, at.x(), at.y());
      if (lineTool_.PickStart == kFszNone || n == kFszNone) {
        NetReset();
        pbFszH->update();
        return true;
      }
      if (n == lineTool_.PickStart) return true;  // a click: the second node comes next
      lineTool_.PickEnd = n;
      FszAddStraightLine(ed, lineTool_);
      ResetFszInput();
      return true;
    }
    case 4: {  // an arc
      if (rightButton_) {
        if (cbxGBWR->currentText().trimmed().isEmpty()) {
          ShowMessage(kMsgFszEnterRise);
          return true;
        }
        if (lineTool_.HasArcPreview) {
          FszAddArcLine(ed, lineTool_);
          ResetFszInput();
        }
        return true;
      }
      if (arcFlip_) {
        double v = 0;
        if (!TypedNumber(cbxGBWR, v)) return true;
        lineTool_.ArcSide = -lineTool_.ArcSide;
        FszCalcArcCentre(ed, lineTool_, v);
        pbFszH->update();
        return true;
      }
      const int32_t n = FszNodeAt(ed, at.x(), at.y());
      if (lineTool_.PickStart == kFszNone) {
        if (n == kFszNone) return true;
        lineTool_.PickStart = n;
        f.Column[static_cast<size_t>(n)].Mark = kFszPicked;
        pbFszH->update();
        return true;
      }
      if (n == kFszNone || n == lineTool_.PickStart) {
        ShowMessage(kMsgFszFullCircle);
        ResetFszInput();
        return true;
      }
      lineTool_.PickEnd = n;
      ShowFszInfoPanel(at);
      ShowToolHint(lbInfo, Data.ToolPage, 4);
      return true;
    }
    case 5: {  // node deletion
      if (rightButton_) {
        MarkRegionsForRebuild(f);
        FszDeleteMarkedNodes(ed);
        ResetFszInput();
        return true;
      }
      FszMemberRec* n = f.Node(FszNodeAt(ed, at.x(), at.y()));
      if (!n) return true;
      if (n->Mark == kFszNodeDeleteMark) n->Mark = 0;
      else FszMarkNodeForDeletion(f, static_cast<int32_t>(n - f.Column.data()));
      pbFszH->update();
      return true;
    }
    case 7: {  // line deletion
      if (rightButton_) {
        MarkRegionsForRebuild(f);
        FszDeleteMarkedLines(f);
        FszFixEndsAfterLineDelete(f);
        ResetFszInput();
        return true;
      }
      // The highlighted member (the pointer came to the click over it).
      FszHoverLineForDeletion(ed, lineHover_, at.x(), at.y());
      FszMarkHoveredLine(f, lineHover_);
      pbFszH->update();
      return true;
    }
    case 9:  // zoom; keys go on to end the step
      ZoomPlan(dragStart_, dragEnd_);
      edDumyDel->setFocus();
      return true;
    case 11: {  // axes merged into a street
      if (rightButton_) {
        if (merge_.Picks.empty()) return true;
        FszResetMemberMarks(f);
        const int32_t first = merge_.Picks.front().Axis;
        const std::string name =
            static_cast<size_t>(first) < f.LineName.size() ? f.LineName[static_cast<size_t>(first)].Text : "";
        cbxStreetName->setEditText(Q(name));
        ed.InpMode = 21;
        MarkFszActiveButton();
        ShowFszInfoPanel(at);
        lbInfo->setText(Q("Base St. = [ " + name + " ]"));
        return true;
      }
      int32_t line = 0, seg = 0;
      if (FszSegmentAt(ed, at.x(), at.y(), line, seg)) FszPickAxisForMerge(f, merge_, line);
      pbFszH->update();
      return true;
    }
    case 13: {  // the axis of the section
      int32_t line = 0, seg = 0;
      if (!rightButton_ && FszSegmentAt(ed, at.x(), at.y(), line, seg)) {
        pbFszVBottomL->SectionAxis = line;
        pbFszVBottomL->update();
      }
      return true;
    }
    default: return false;
  }
}

bool TFsz::NetCommit() {
  FszEditor& ed = Data.Ed;
  switch (ed.InpMode) {
    case 1: {
      double v = 0;
      if (!TypedNumber(cbxXingAddOnLine, v)) return true;
      MarkRegionsForRebuild(ed.Floor);
      if (netLine_ != kFszNone) FszInsertOnLine(ed, netLine_, netSeg_, Data.AddOnLineMode, v);
      ResetFszInput();
      return true;
    }
    case 2: {
      double x = 0, y = 0;
      if (!TypedNumber(cbxAddXingX, x) || !TypedNumber(cbxAddXingY, y)) return true;
      FszInsertOffLine(ed, x, y);
      ResetFszInput();
      return true;
    }
    case 4: {
      double v = 0;
      if (!TypedNumber(cbxGBWR, v)) return true;
      if (lineTool_.PickEnd == kFszNone) return true;
      auto typeAnother = [this] {
        cbxGBWR->setFocus();
        if (QLineEdit* edit = cbxGBWR->lineEdit()) edit->selectAll();
      };
      if (std::fabs(v) <= 0.1) {
        ShowMessage(kMsgFszNoArc);
        typeAnother();
        return true;
      }
      MarkRegionsForRebuild(ed.Floor);
      if (!FszCalcArcCentre(ed, lineTool_, v)) {
        // No arc of this rise: another one may be typed.
        typeAnother();
        return true;
      }
      arcFlip_ = true;
      pnInfo->hide();
      Data.InfoInUse = false;
      edDumyDel->setFocus();
      pbFszH->update();
      return true;
    }
    case 21: {
      FszMergePickedAxes(ed.Floor, merge_, cbxStreetName->currentText().toStdString());
      ResetFszInput();
      ed.InpMode = 11;
      MarkFszActiveButton();
      return true;
    }
    default: return false;
  }
}

void TFsz::PaintNet(QPainter& p) {
  FszEditor& ed = Data.Ed;
  const FszFloor& f = ed.Floor;
  auto dev = [&](int32_t ref) {
    const GeoPoint q = NodePos(ed, FszNodeIndex(ref));
    const DevPoint d = ToDevice(ed, q.x, q.y);
    return QPoint(d.x, d.y);
  };
  if ((ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) && ed.InpMode == 26 && spanAxis_ != kFszNone &&
      spanAxis_ < f.GroupCount()) {
    // Successive spans of the axis in yellow and red.
    const bool wall = ed.InpGroup == kGroupWall;
    for (const FszGbwRec& r : f.GBW[static_cast<size_t>(spanAxis_)]) {
      const int32_t mark = wall ? r.SelW : r.Sel;
      if (mark != -1 && mark != 1) continue;
      p.setPen(QPen(mark == -1 ? QColor(0xFF, 0xC0, 0x00) : QColor(Qt::red), 3));
      p.drawLine(dev(r.IsArc() ? r.ArcStColumn : r.StColumn), dev(r.IsArc() ? r.ArcEdColumn : r.EdColumn));
    }
    return;
  }
  // The strips show what the plan shows.
  pbXStreet->update();
  pbYStreet->update();
  if (ed.InpGroup != kGroupGrid) return;
  // Nodes marked for deletion in yellow.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0xFF, 0xC0, 0x00), 3));
  for (int32_t i = 0; i < f.ColumnCount(); ++i)
    if (f.Column[static_cast<size_t>(i)].Mark == kFszNodeDeleteMark) p.drawRect(QRect(dev(i) - QPoint(6, 6), QSize(12, 12)));
  // Members marked to go or picked for a merge in yellow, the highlighted
  // one (or those confirmed for a merge) in red; a member marked to go
  // while it is under the pointer dotted green.
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (int32_t m = 0; m < f.MemberNum(g); ++m) {
      const FszGbwRec& r = f.Gbw(g, m);
      if (r.Sel == kFszLineHoverMark)
        p.setPen(QPen(Qt::red, 3));
      else if (r.Sel != kFszLineDeleteMark)
        continue;
      else if (ed.InpMode == 7 && g == lineHover_.Line && m == lineHover_.Seg)
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 3, Qt::DotLine));
      else
        p.setPen(QPen(Qt::yellow, 3));
      p.drawLine(dev(r.IsArc() ? r.ArcStColumn : r.StColumn), dev(r.IsArc() ? r.ArcEdColumn : r.EdColumn));
    }
  if (ed.InpMode == 4 && lineTool_.HasArcPreview) {
    const FszGbwRec& a = lineTool_.ArcPreview;
    const DevPoint c = ToDevice(ed, a.CentreX, a.CentreY);
    const int32_t r = DeviceLength(ed, a.Radius);
    const QPoint s = dev(a.ArcStColumn), e = dev(a.ArcEdColumn);
    const double a1 = std::atan2(-(s.y() - c.y), s.x() - c.x) * 180 / 3.14159265358979;
    double a2 = std::atan2(-(e.y() - c.y), e.x() - c.x) * 180 / 3.14159265358979;
    if (a2 <= a1) a2 += 360;
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawArc(QRect(c.x - r, c.y - r, 2 * r, 2 * r), static_cast<int>(a1 * 16), static_cast<int>((a2 - a1) * 16));
  }
  if (ed.InpMode == 3 && lineTool_.PickStart != kFszNone && dragging_) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(dev(lineTool_.PickStart), dragEnd_);
  }
}

void TFsz::bbZoomClick() {
  CancelFszStep();
  Data.Ed.InpGroup = kGroupGrid;
  Data.Ed.InpMode = 9;
  Data.ToolArmed = 1;
  MarkFszActiveButton();
  edDumyDel->setFocus();
}

void TFsz::ZoomPlan(const QPoint& from, const QPoint& to) {
  const int w = std::abs(to.x() - from.x()), h = std::abs(to.y() - from.y());
  const QSize vis = sbFszH->viewport()->size();
  double factor = 0;
  QPointF centre, shift;
  if (w < 21 || h < 21) {
    // A click: 1.2 times (0.8 with the right button) about the pointer,
    // which stays where it is.
    factor = rightButton_ ? 0.8 : 1.2;
    centre = to;
  } else {
    // A rectangle fills the view, its centre carried on by its distance
    // from the middle of the scroll box.
    factor = std::min(static_cast<double>(vis.width()) / w, static_cast<double>(vis.height()) / h);
    const QPoint c(RoundI32((from.x() + to.x()) / 2.0),
                   RoundI32((from.y() + to.y()) / 2.0));
    centre = c;
    shift = QPointF(c.x() - sbFszH->width() / 2, c.y() - sbFszH->height() / 2);
  }
  // Where the centre is seen now, in the scroll box.
  const QPointF seen = centre + QPointF(pbFszH->pos());
  const QSize was = pbFszH->size();
  bool scroll = false;
  // Never 30 times the view or more.
  if (30.0 * vis.width() > factor * was.width() && 30.0 * vis.height() > factor * was.height()) {
    sbFszH->setWidgetResizable(false);
    pbFszH->resize(RoundI32(was.width() * factor), RoundI32(was.height() * factor));
    scroll = true;
  }
  if (vis.width() > was.width() * factor || vis.height() > was.height() * factor) {
    // Smaller than the view: the whole plan in view again.
    RestoreFullView();
    return;
  }
  if (scroll) {
    sbFszH->horizontalScrollBar()->setValue(RoundI32(centre.x() * factor - seen.x() + shift.x()));
    sbFszH->verticalScrollBar()->setValue(RoundI32(centre.y() * factor - seen.y() + shift.y()));
  }
  pbFszH->update();
}

void TFsz::RestoreFullView() {
  sbFszH->setWidgetResizable(true);
  pbFszH->update();
}

void TFsz::ApplySpanJoints() {
  FszFloor& f = Data.Ed.Floor;
  if (spanAxis_ != kFszNone) FszToggleSpanJoints(f, spanAxis_, Data.Ed.InpGroup == kGroupWall);
  for (FszMemberRec& c : f.Column)
    if (c.Mark == kFszPicked) c.Mark = 0;
  // After a refusal too, the edit takes the next Enter.
  if (pnInfoSpan->isVisible()) edspnlength->setFocus();
  pbFszH->update();
}

void TFsz::bbXingAddOnLineClick() {
  if (!Data.InfoInUse) return;
  std::string caption;
  Data.AddOnLineMode = FszNextAddOnLineMode(Data.AddOnLineMode, caption);
  bbXingAddOnLine->setText(Q(caption));
  cbxXingAddOnLine->setFocus();
}

void TFsz::bbFzDataCopyClick() {
  FszEditor& ed = Data.Ed;
  ed.InpMode = 0;
  MarkFszActiveButton();
  SaveFszFloor(ed);
  copyItems_ = FszCopyFloorList(ed);
  lbxFzDataCopy->clear();
  for (const FszCopyFloorItem& it : copyItems_) lbxFzDataCopy->addItem(Q(it.Text));
  lbCurrentFLinCopy->setText(cbFloor->currentText());
  pnFzDataCopy->setFixedWidth(202);
  pnFzDataCopy->adjustSize();
  const QPoint origin = sbFszH->mapTo(this, QPoint(0, 0));
  pnFzDataCopy->move(origin + QPoint(sbFszH->width() / 2 - pnFzDataCopy->width() / 2,
                                     sbFszH->height() / 2 - pnFzDataCopy->height() / 2));
  pnFzDataCopy->show();
  pnFzDataCopy->raise();
  lbxFzDataCopy->setFocus();
}

void TFsz::bbFzCopyExecClick() {
  FszEditor& ed = Data.Ed;
  std::vector<FszCopyFloorItem> chosen;
  for (int row = 0; row < lbxFzDataCopy->count(); ++row)
    if (lbxFzDataCopy->item(row)->isSelected() && static_cast<size_t>(row) < copyItems_.size())
      chosen.push_back(copyItems_[static_cast<size_t>(row)]);
  if (rbCopyTo->isChecked()) FszCopyToFloors(ed, chosen);
  else if (!chosen.empty()) FszCopyFromFloor(ed, chosen.front().Floor);
  // The list shows what the floors hold now.
  copyItems_ = FszCopyFloorList(ed);
  for (int row = 0; row < lbxFzDataCopy->count() && static_cast<size_t>(row) < copyItems_.size(); ++row)
    lbxFzDataCopy->item(row)->setText(Q(copyItems_[static_cast<size_t>(row)].Text));
  pbFszH->update();
}

void TFsz::bbFzCopyCancelClick() {
  LoadFszFloor(Data.Ed);
  CancelFszStep();
}

}  // namespace vorb
