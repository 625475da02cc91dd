// TFsz: the lists and entries beside the value boxes of the info panel —
// the member-name list, the opening panel with its fifteen positions and
// multipliers, the opening and step lines of the picked region or wall,
// the face markers of a pick, the panel's fixed places, the same-name
// marks, the re-forming step and the auto-scroll of a drag.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "framing/FszFixCheck.h"
#include "framing/FszInputPanels.h"
#include "framing/FszMembers.h"
#include "framing/FszRegions.h"
#include "framing/forms/FszMain.h"

namespace vorb {

namespace {

QLabel* Label(QWidget* parent, const char* name, const char* text = "") {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(name);
  return l;
}

QListWidget* List(QWidget* parent, const char* name, const char* accessible) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setAccessibleName(QString::fromUtf8(accessible));
  return l;
}

}  // namespace

void TFsz::BuildPanels(QWidget* side) {
  auto* sl = new QHBoxLayout(side);
  sl->setContentsMargins(0, 0, 0, 0);
  sl->setSpacing(2);

  // The member names of the kind's list.
  pnListName = new QWidget(side);
  pnListName->setObjectName("pnListName");
  auto* ll = new QVBoxLayout(pnListName);
  ll->setContentsMargins(0, 0, 0, 0);
  // The openings' diagnostic listing sits at the top of the panel.
  sgrCheck = new QTableWidget(pnListName);
  sgrCheck->setObjectName("sgrCheck");
  sgrCheck->setAccessibleName(QStringLiteral("開口確認"));
  sgrCheck->horizontalHeader()->hide();
  sgrCheck->verticalHeader()->hide();
  sgrCheck->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgrCheck->hide();
  ll->addWidget(sgrCheck, 1);
  lbxListName = List(pnListName, "lbxListName", "名称リスト");
  ll->addWidget(lbxListName);
  pnListName->setFixedWidth(100);
  pnListName->hide();
  sl->addWidget(pnListName);
  lbxListName->viewport()->installEventFilter(this);

  // The opening panel: where an opening or step sits, its bars, the sizes
  // used before and the multiplier.
  pnFixList = new QFrame(side);
  pnFixList->setObjectName("pnFixList");
  auto* fl = new QVBoxLayout(pnFixList);
  fl->setContentsMargins(2, 2, 2, 2);
  fl->setSpacing(2);
  auto* capRow = new QHBoxLayout;
  lbRebarCap = Label(pnFixList, "lbRebarCap");
  lbFixReBar = Label(pnFixList, "lbFixReBar");
  capRow->addWidget(lbRebarCap);
  capRow->addWidget(lbFixReBar);
  fl->addLayout(capRow);
  auto* locate = new QWidget(pnFixList);
  locate->setObjectName("pnFixLocate");
  auto* grid = new QGridLayout(locate);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(1);
  for (int32_t no = 1; no <= 15; ++no) {
    auto* b = new QPushButton(Q(FszFixPanelDigit(no)), locate);
    b->setObjectName(QString("pnFix%1").arg(no));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(22, 20);
    // 7 8 9 / 4 5 6 / 1 2 3 as on a keypad; C B A down the right; D E F
    // along the bottom.
    int row = 0, col = 0;
    if (no <= 9) {
      row = 2 - (no - 1) / 3;
      col = (no - 1) % 3;
    } else if (no <= 12) {
      row = 12 - no;
      col = 3;
    } else {
      row = 3;
      col = no - 13;
    }
    grid->addWidget(b, row, col);
    pnFix[static_cast<size_t>(no - 1)] = b;
    connect(b, &QPushButton::clicked, this, [this, no] { pnFixClick(no); });
  }
  fl->addWidget(locate);
  lbOpenMember = Label(pnFixList, "lbOpenMember");
  fl->addWidget(lbOpenMember);
  auto* sumRow = new QHBoxLayout;
  lbOpenSumCap = Label(pnFixList, "lbOpenSumCap");
  lbOpenSum = Label(pnFixList, "lbOpenSum");
  sumRow->addWidget(lbOpenSumCap);
  sumRow->addWidget(lbOpenSum, 1);
  fl->addLayout(sumRow);
  lbxSPOPen = List(pnFixList, "lbxSPOPen", "開口");
  lbxSPStep = List(pnFixList, "lbxSPStep", "段差");
  lbxFixList = List(pnFixList, "lbxFixList", "建具");
  for (QListWidget* l : {lbxSPOPen, lbxSPStep, lbxFixList}) {
    fl->addWidget(l, 1);
    connect(l, &QListWidget::itemClicked, this, [this, l] { ListItemToEntry(l); });
  }
  lbSPWCap = Label(pnFixList, "lbSPWCap");
  fl->addWidget(lbSPWCap);
  pnMul = new QWidget(pnFixList);
  pnMul->setObjectName("pnMul");
  auto* ml = new QGridLayout(pnMul);
  ml->setContentsMargins(0, 0, 0, 0);
  ml->setSpacing(1);
  for (int32_t k = 1; k <= 10; ++k) {
    auto* b = new QPushButton(QString::number(k), pnMul);
    b->setObjectName(QString("bbMul%1").arg(k));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(22, 20);
    ml->addWidget(b, (k - 1) / 5, (k - 1) % 5);
    bbMul[static_cast<size_t>(k - 1)] = b;
    connect(b, &QPushButton::clicked, this, [this, k] { bbMulClick(k); });
  }
  fl->addWidget(pnMul);
  auto* check = new QPushButton(QStringLiteral("開口確認"), pnFixList);
  check->setObjectName("btCheck1");
  check->setAutoDefault(false);
  fl->addWidget(check);
  connect(check, &QPushButton::clicked, this, [this] { btCheck1Click(); });
  pnFixList->setFixedWidth(120);
  pnFixList->hide();
  sl->addWidget(pnFixList);

  // The batch pass's progress, shown only while it runs.
  Panel29 = new QWidget(side);
  Panel29->setObjectName("Panel29");
  auto* pl = new QVBoxLayout(Panel29);
  pl->setContentsMargins(2, 2, 2, 2);
  ProgressBar1 = new QProgressBar(Panel29);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setAccessibleName(QStringLiteral("作成中"));
  pl->addWidget(ProgressBar1);
  Panel29->hide();
  sl->addWidget(Panel29);

  // In the info panel: the lines of the picked region or wall.
  pnInfoFix = new QWidget(pnInfo);
  pnInfoFix->setObjectName("pnInfoFix");
  auto* il = new QVBoxLayout(pnInfoFix);
  il->setContentsMargins(0, 0, 0, 0);
  il->setSpacing(1);
  lbxSPW = List(pnInfoFix, "lbxSPW", "開口・段差");
  lbxSPW->installEventFilter(this);
  lbxSPW->viewport()->installEventFilter(this);
  lbInfoFixWarn = Label(pnInfoFix, "lbInfoFixWarn", "登録数が上限!");
  il->addWidget(lbxSPW);
  il->addWidget(lbInfoFixWarn);
  lbInfoFixWarn->hide();
  pnInfo->layout()->addWidget(pnInfoFix);
  pnInfoFix->hide();
  entryRows_.push_back(pnInfoFix);
  // The position and multiplier beside the size entry.
  QLayout* entryRow = edSPWFormulaEntry->parentWidget()->layout();
  pnSPWLocateEntry = Label(edSPWFormulaEntry->parentWidget(), "pnSPWLocateEntry", "5");
  pnSPWMultiEntry = Label(edSPWFormulaEntry->parentWidget(), "pnSPWMultiEntry", "1");
  static_cast<QHBoxLayout*>(entryRow)->insertWidget(0, pnSPWLocateEntry);
  entryRow->addWidget(pnSPWMultiEntry);

  // The name of the line whose spans are set, and the two-line messages.
  pnInfoSpan = new QWidget(pnInfo);
  pnInfoSpan->setObjectName("pnInfoSpan");
  auto* spl = new QHBoxLayout(pnInfoSpan);
  spl->setContentsMargins(0, 0, 0, 0);
  spl->addWidget(Label(pnInfoSpan, "lbSpanCap", "通り"));
  lbSpanStName = Label(pnInfoSpan, "lbSpanStName");
  spl->addWidget(lbSpanStName, 1);
  pnInfo->layout()->addWidget(pnInfoSpan);
  pnInfoSpan->hide();
  entryRows_.push_back(pnInfoSpan);
  pnInfoMsg = new QWidget(pnInfo);
  pnInfoMsg->setObjectName("pnInfoMsg");
  auto* msl = new QVBoxLayout(pnInfoMsg);
  msl->setContentsMargins(0, 0, 0, 0);
  msl->setSpacing(0);
  pnInfoMsg1 = Label(pnInfoMsg, "pnInfoMsg1");
  pnInfoMsg2 = Label(pnInfoMsg, "pnInfoMsg2");
  msl->addWidget(pnInfoMsg1);
  msl->addWidget(pnInfoMsg2);
  pnInfo->layout()->addWidget(pnInfoMsg);
  pnInfoMsg->hide();
  entryRows_.push_back(pnInfoMsg);

  // The drag past the edge scrolls the plan.
  scrollTimer_ = new QTimer(this);
  scrollTimer_->setInterval(60);
  connect(scrollTimer_, &QTimer::timeout, this, [this] { AutoScroll(); });
  // The strips follow the plan when it scrolls.
  for (QScrollBar* bar : {sbFszH->horizontalScrollBar(), sbFszH->verticalScrollBar()}) {
    bar->setSingleStep(20);
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      pbXStreet->update();
      pbYStreet->update();
    });
  }
  connect(cbComrade, &QCheckBox::toggled, this, [this](bool on) { cbComradeClick(on); });
}

// The fittings of the register, but those that are fixings ("FX"), each
// with its wall beam after "..." where one is set.
void TFsz::FillFixList() {
  const FszMemberLists& l = Data.Ed.Lists;
  lbxFixList->clear();
  for (const FszTategEntry& t : l.Tateg)
    if (!t.Name.empty() && QString::fromStdString(t.Name).toUpper().indexOf("FX") < 0) lbxFixList->addItem(Q(t.Name));
  for (size_t i = 0; i < l.TategWall.size() && i < static_cast<size_t>(lbxFixList->count()); ++i)
    if (!l.TategWall[i].empty()) {
      QListWidgetItem* item = lbxFixList->item(static_cast<int>(i));
      item->setText(item->text() + "..." + Q(l.TategWall[i]));
    }
  if (lbxFixList->count() > 0) lbxFixList->setCurrentRow(0);
}

// The opening panel for a region's openings (3) or steps (4), or for the
// openings of a wall.
void TFsz::PreparePanel(int32_t kind) {
  const bool wall = Data.Ed.InpGroup == kGroupWall;
  const QString colour = wall ? "#B8DBE9" : "#E4B785";  // $E9DBB8 and $85B7E4
  pnFixList->setStyleSheet(QString("QFrame#pnFixList { background: %1; }").arg(colour));
  lbRebarCap->setText(QString::fromUtf8(wall ? "開口補強" : kind == 3 ? "開口位置" : "段差位置"));
  lbFixReBar->setVisible(wall);
  lbOpenMember->setText(QString::fromUtf8(wall ? "建具符号(W*H)" : "L=長辺、S=短辺"));
  lbOpenSumCap->setText(QString::fromUtf8(!wall && kind == 4 ? "段差数" : "開口数"));
  lbOpenSum->clear();
  lbxSPOPen->setVisible(!wall && kind == 3);
  lbxSPStep->setVisible(!wall && kind == 4);
  lbxFixList->setVisible(wall);
  lbSPWCap->setText(QString::fromUtf8(wall ? "建具(W*H)" : kind == 3 ? "横 * 縦" : "横 * 縦 * 段差"));
  pnMul->setVisible(wall || kind == 3);
  pnSPWMultiEntry->setVisible(wall || kind == 3);
  pnFixList->show();
  pnFixClick(Data.FixPanelNo);
}

void TFsz::pnFixClick(int32_t no) {
  Data.FixPanelNo = no;
  const bool region = Data.Ed.InpGroup == kGroupRPlate || Data.Ed.InpGroup == kGroupSlab;
  for (int32_t k = 1; k <= 15; ++k)
    pnFix[static_cast<size_t>(k - 1)]->setStyleSheet(
        k == no ? QString("background: %1;").arg(region ? "#E4B785" : "#B8DBE9") : QString());
  ShowFixPanelTexts();
}

void TFsz::ShowFixPanelTexts() {
  const FszEditor& ed = Data.Ed;
  const int32_t no = Data.FixPanelNo;
  pnSPWLocateEntry->setText(Q(FszFixPanelDigit(no)));
  const bool region = (ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab) && (ed.InpMode == 3 || ed.InpMode == 4);
  if (region) {
    const bool opening = ed.InpMode == 3;
    if (no >= 10 && no <= 12) lbSPWCap->setText(QString::fromUtf8(opening ? "横 * 縦" : "横 * 縦 * 段差"));
    if (no >= 13) lbSPWCap->setText(QString::fromUtf8(opening ? "縦 * 横" : "縦 * 横 * 段差"));
  }
  edSPWFormulaEntry->setEditText(Q(FszFixPanelPrefix(no, !region)));
  lbFixReBar->setText(QString::fromUtf8(FszFixPanelBars(no)));
  if (edSPWFormulaEntry->isVisible()) {
    edSPWFormulaEntry->setFocus();
    if (QLineEdit* e = edSPWFormulaEntry->lineEdit()) e->end(false);
  }
}

void TFsz::bbMulClick(int32_t k) {
  Data.OpenMultiplier = k;
  pnSPWMultiEntry->setText(QString::number(k));
}

void TFsz::ListItemToEntry(QListWidget* list) {
  if (!list->currentItem()) return;
  edSPWFormulaEntry->setEditText(list->currentItem()->text());
  if (edSPWFormulaEntry->isVisible()) {
    edSPWFormulaEntry->setFocus();
    if (QLineEdit* e = edSPWFormulaEntry->lineEdit()) e->end(false);
  }
}

// The typed size joins the list of sizes used when it is new.
void TFsz::AddOpeningEntry(const QString& text) {
  const FszEditor& ed = Data.Ed;
  QListWidget* list = ed.InpGroup == kGroupWall ? lbxFixList : ed.InpMode == 3 ? lbxSPOPen : lbxSPStep;
  if (list->findItems(text, Qt::MatchExactly).isEmpty()) list->addItem(text);
}

void TFsz::ShowPanelLists(const FszInfoValues& v) {
  const FszEditor& ed = Data.Ed;
  const bool wall = ed.InpGroup == kGroupWall;
  lbxSPW->clear();
  for (const std::string& l : v.Lines) lbxSPW->addItem(Q(l));
  lbxSPW->setFixedHeight((static_cast<int>(v.Lines.size()) + 1) * lbxSPW->fontMetrics().height() + 4);
  lbOpenSum->setText(QString::number(v.ItemCount));
  const bool full = v.ItemCount >= (wall ? kFszWallOpeningLimit : kFszRegionItems);
  lbInfoFixWarn->setVisible(full);
  edSPWFormulaEntry->parentWidget()->setVisible(!full);
  if (full) return;
  // The entry starts from the size chosen in the list of sizes used.
  QListWidget* sizes = wall ? lbxFixList : ed.InpMode == 3 ? lbxSPOPen : lbxSPStep;
  edSPWFormulaEntry->setEditText(sizes->currentItem() ? sizes->currentItem()->text() : QString());
  pnSPWLocateEntry->setText(Q(FszFixPanelDigit(Data.FixPanelNo)));
  if (wall || ed.InpMode == 3) bbMulClick(1);
}

void TFsz::lbxSPWKey(int key) {
  FszEditor& ed = Data.Ed;
  if (key == Qt::Key_Escape) {
    ResetFszInput();
    return;
  }
  if (key != Qt::Key_Delete || !lbxSPW->currentItem()) return;
  if (ed.InpGroup == kGroupWall) {
    lbxSPWRightClick();
    return;
  }
  const RegionKind kind = ed.InpGroup == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab;
  auto& regions = ed.Floor.Regions(kind);
  if (pickItem_ == kFszNone || static_cast<size_t>(pickItem_) >= regions.size()) return;
  FszSlabRec& r = regions[static_cast<size_t>(pickItem_)];
  if (!FszDeleteRegionItem(r, ed.InpMode == 3, lbxSPW->currentRow())) return;
  FszInfoValues v;
  v.Lines = FszRegionItemLines(r, ed.InpMode == 3);
  v.ItemCount = ed.InpMode == 3 ? r.OpenCount : r.StepCount;
  ShowPanelLists(v);
  if (lbxSPW->count() > 0) lbxSPW->setCurrentRow(0);
  SizeInfoPanel(true);
  pbFszH->update();
}

void TFsz::lbxSPWRightClick() {
  if (Data.Ed.InpGroup != kGroupWall || !lbxSPW->currentItem()) return;
  if (!FszDeleteWallOpeningLine(Data.Ed.Floor, S(lbxSPW->currentItem()->text()))) return;
  delete lbxSPW->takeItem(lbxSPW->currentRow());
  if (lbxSPW->count() > 0) lbxSPW->setCurrentRow(0);
  ResetFszInput();
}

void TFsz::lbxListNameRightClick() {
  if (!lbxListName->currentItem()) return;
  FszEntry e;
  e.Text1 = FszListNameOf(S(lbxListName->currentItem()->text()));
  FszInputTreat(Data.Ed, e, Data.LastNames);
  ResetFszInput();
}

void TFsz::bbXingDelFixedClick() {
  Data.FixedPosMode = (Data.FixedPosMode + 1) % 5;
  SetFszModeCaptions();
  // Where the panel will stand, shown at once.
  for (QWidget* row : entryRows_) row->hide();
  lbInfo->setText(bbTool[4]->toolTip());
  SizeInfoPanel(false);
  PlaceInfoPanel(QPoint(0, 0));
  pnInfo->show();
  pnInfo->raise();
  edDumyDel->setFocus();
}

void TFsz::SizeInfoPanel(bool controls) {
  const FszEditor& ed = Data.Ed;
  const bool region = ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab;
  const bool lists =
      controls && ((region && (ed.InpMode == 3 || ed.InpMode == 4)) || (ed.InpGroup == kGroupWall && ed.InpMode == 4));
  // 108 pixels wide (112 with a list) and as high as the step's rows are
  // meant to be, or as large as the caption and rows need at the program's
  // font when that is more: nothing is cut.
  pnInfo->setMinimumWidth(lists ? 112 : 108);
  pnInfo->setMinimumHeight(controls ? FszInfoPanelHeight(ed.InpGroup, ed.InpMode, lists ? lbxSPW->minimumHeight() : 0)
                                    : FszInfoPanelHeight(0, 0, 0));
  pnInfo->adjustSize();
}

void TFsz::PlaceInfoPanel(const QPoint& at) {
  FszPanelPlace place;
  place.Mode = Data.FixedPosMode;
  place.X = at.x();
  place.Y = at.y();
  place.W = pnInfo->width();
  place.H = pnInfo->height();
  // The visible part leaves out the scroll bars already; no room for them
  // needs to be kept.
  place.ViewW = sbFszH->viewport()->width();
  place.ViewH = sbFszH->viewport()->height();
  place.PlanX = pbFszH->x();
  place.PlanY = pbFszH->y();
  const auto [left, top] = FszInfoPanelPos(place);
  // The panel lives on the plan box, which moves when it scrolls.
  pnInfo->move(left - pbFszH->x(), top - pbFszH->y());
}

void TFsz::ShowFaceDot(int face, int32_t mode) {
  FszEditor& ed = Data.Ed;
  GeoPoint at;
  if (ed.InpGroup == kGroupNode) {
    if (rotNode_ == kFszNone) return;
    at = FszNodeFaceDot(ed, rotNode_, mode, face);
  } else if (ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) {
    if (face != 1 || faceLine_ == kFszNone) return;
    at = FszMemberFaceDot(ed, faceLine_, faceSeg_, mode);
  } else {
    return;
  }
  QLabel* dot = face == 1 ? lbFaceDot1 : lbFaceDot2;
  const DevPoint p = ToDevice(ed, at.x, at.y);
  dot->adjustSize();
  dot->move(p.x - dot->width() / 2, p.y - dot->height() / 2);
  dot->show();
  dot->raise();
}

void TFsz::cbComradeClick(bool on) {
  if (on) return;
  FszClearSameNames(Data.Ed);
  pbFszH->update();
}

void TFsz::AutoScroll() {
  if (!dragging_) {
    scrollTimer_->stop();
    return;
  }
  const QPoint c = QCursor::pos();
  const QRect r(sbFszH->viewport()->mapToGlobal(QPoint(0, 0)), sbFszH->viewport()->size());
  const auto [dx, dy] = FszAutoScrollStep(c.x(), c.y(), r.left(), r.top(), r.right(), r.bottom());
  if (dx == 0 && dy == 0) return;
  QScrollBar* h = sbFszH->horizontalScrollBar();
  QScrollBar* v = sbFszH->verticalScrollBar();
  h->setValue(h->value() + dx);
  v->setValue(v->value() + dy);
  dragEnd_ = pbFszH->mapFromGlobal(c);
  pbFszH->update();
}

// The re-forming of regions: clicks mark the members that bound no
// region; the right button re-forms the kind's regions without them.
void TFsz::ReformMouseUp(const QPoint& at) {
  FszEditor& ed = Data.Ed;
  if (rightButton_) {
    StoreBoundaryExclusions(ed);
    try {
      RebuildRegions(ed, RegionKindOfGroup(ed.InpGroup));
    } catch (const std::exception& err) {
      ShowError(err.what());
    }
    ResetFszInput();
    ShowBoundaryExclusions(ed);
    pbFszH->update();
    return;
  }
  int32_t line = 0, seg = 0;
  if (FszSegmentAt(ed, at.x(), at.y(), line, seg)) FszToggleBoundary(ed, line, seg);
  pbFszH->update();
}

// Several nodes picked for the rotation: they turn along the line they
// stand on; a pick along no line is refused.
bool TFsz::SeveralNodesRotation() {
  FszEditor& ed = Data.Ed;
  int32_t count = 0;
  for (const FszMemberRec& n : ed.Floor.Column) count += n.Mark == kFszPicked;
  if (count < 2) return false;
  rotNode_ = kFszNone;
  rotCands_.clear();
  rotLine_ = FszRotationLine(ed);
  if (rotLine_ == kFszNone) {
    ShowMessage("基礎（柱）の指定が間違っています");
    FszClearMarks(ed);
    pbFszH->update();
  }
  return true;
}

void TFsz::btCheck1Click() {
  // 10000 rows with the first hidden; the openings from row 1 on, so the
  // first opening is not hidden with it.
  sgrCheck->clearContents();
  sgrCheck->setColumnCount(3);
  sgrCheck->setRowCount(10000);
  sgrCheck->setRowHeight(0, 0);
  sgrCheck->scrollToTop();
  pnListName->setFixedWidth(220);
  pnListName->show();
  sgrCheck->show();
  int row = 1;
  for (const auto& cells : FixCheckRows(Data.Ed.Floor.FixAllList)) {
    for (int c = 0; c < 3; ++c)
      sgrCheck->setItem(row, c, new QTableWidgetItem(QString::fromStdString(cells[static_cast<size_t>(c)])));
    ++row;
  }
}

}  // namespace vorb
