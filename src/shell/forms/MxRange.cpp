/*
 * A tabbed dialog edits the input defaults in G().RangeMaxData: formwork names, rebar kinds,
 * thicknesses, deep-beam web bars and ties, and automatic joint flags. The data is loaded once at
 * construction. Each of the first four tabs is filled from the global state when it becomes
 * current or the dialog is shown. Values are stored entry by entry through engine Set functions on
 * Enter or a cell change, and the shown text is rewritten with what was kept. The rebar grid is
 * never edited in place: two line edits float over its current cell. Closing stores the joint
 * check boxes and writes through MxRangeClose.
 */
#include "shell/forms/MxRange.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "common/forms/GridFit.h"
#include "common/forms/InputBehaviour.h"
#include "shell/Global.h"
#include "shell/forms/GridEnter.h"

namespace vorb {

namespace {

QTableWidgetItem* FixedItem(const QString& text) {
  auto* it = new QTableWidgetItem(text);
  it->setFlags(it->flags() & ~Qt::ItemIsEditable);
  return it;
}

// The grid's accessible name comes from its last header, with spaces trimmed.
QTableWidget* MakeGrid(QWidget* parent, const char* name, const QStringList& headers, int rows) {
  auto* g = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
  g->setObjectName(name);
  g->setHorizontalHeaderLabels(headers);
  g->setAccessibleName(headers.back().trimmed());
  g->verticalHeader()->hide();
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  return g;
}

// Parallel to kJointCaptions and to RangeMaxData.JointFlags: box i shows caption i and stores flag
// i.
const char* const kJointNames[14] = {"cbColumnJotL", "cbGirderJotL", "cbRplateJotL", "cbRplateJotS", "cbSlabJotL",
                                     "cbSlabJotS",   "cbWallJotW",   "cbWallJotH",   "cbFootingJot", "cbColumnJot",
                                     "cbGirderJot",  "cbRplateJot",  "cbSlabJot",    "cbWallJot"};
const char* const kJointCaptions[14] = {"柱でＬを使用したとき",   "梁でＬを使用したとき",   "耐圧版でＬを使用したとき",
                                        "耐圧版でＳを使用したとき", "スラブでＬを使用したとき", "スラブでＳを使用したとき",
                                        "壁でＷを使用したとき",   "壁でＨを使用したとき",   "基礎",
                                        "柱",                     "梁",                     "耐圧版",
                                        "スラブ",                 "壁"};
// Labels for the thickness rows; sgrRaA_ has one row and so uses only the first.
const char* const kThickRows[5] = {"基　礎", "    梁  ", "耐圧版", "スラブ", "　　壁"};

}  // namespace

TMxRange::TMxRange(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder, QWidget* parent)
    : QDialog(parent), work_(workFolder), share_(shareFolder) {
  setObjectName("MxRange");
  setWindowTitle("入力初期値設定");
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  pages_->setStyleSheet("QTabBar::tab { height: 25px; }");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);

  // Page 1: formwork types.
  sgrKataName_ = MakeGrid(this, "sgrKataName", {"入力記号", "タイプ名"}, 100);
  auto* kataDelegate = new GridEnterDelegate([this](int r, int) { FormworkEnter(r); }, sgrKataName_);
  sgrKataName_->setItemDelegate(kataDelegate);
  // Skips code writes, Enter commits (FormworkEnter stores those) and column 0. The text kept by
  // SetFormworkName for entry row+1 is written back, so the cell shows what was stored.
  connect(sgrKataName_, &QTableWidget::itemChanged, this, [this, kataDelegate](QTableWidgetItem* it) {
    if (filling_ || kataDelegate->Entering() || it->column() != 1) return;
    std::string stored = SetFormworkName(it->row() + 1, S(it->text()));
    filling_ = true;
    it->setText(Q(stored));
    filling_ = false;
  });
  kataFit_ = new GridFit(sgrKataName_, GridFit::Rows::Scroll);
  pages_->addTab(sgrKataName_, "1型枠種類");

  // Page 2: rebar kinds, edited through a floating edit over the cell.
  auto* page2 = new QWidget(this);
  sgrIronKind_ = MakeGrid(page2, "sgrIronKind", {"No", "　径", "単位重量", "　規格"}, 100);
  // The grid opens no editor of its own; edKei_ and edWeight_ are placed over the current cell
  // instead.
  sgrIronKind_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgrIronKind_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgrIronKind_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ironFit_ = new GridFit(sgrIronKind_, GridFit::Rows::Scroll);
  auto* l2 = new QVBoxLayout(page2);
  l2->addWidget(sgrIronKind_);
  // Parented to the viewport so that visualRect coordinates place the edits directly over a cell.
  edKei_ = new QLineEdit(sgrIronKind_->viewport());
  edKei_->setObjectName("edKei");
  edKei_->setAccessibleName("径");
  edKei_->setMaxLength(4);
  edWeight_ = new QLineEdit(sgrIronKind_->viewport());
  edWeight_->setObjectName("edWeight");
  edWeight_->setAccessibleName("単位重量");
  for (QLineEdit* ed : {edKei_, edWeight_}) {
    ed->hide();
    ed->installEventFilter(this);
  }
  connect(sgrIronKind_, &QTableWidget::cellPressed, this, [this](int r, int c) {
    // IronRow counts from 1; a press on column 0 moves to column 1.
    data_.IronRow = r + 1;
    data_.IronCol = std::max(c, 1);
    ShowIronEdit();
  });
  sgrIronKind_->installEventFilter(this);
  pages_->addTab(page2, "2鉄筋種類");

  // Page 3: thicknesses.
  auto* page3 = new QWidget(this);
  auto* l3 = new QHBoxLayout(page3);
  sgrSuteA_ = MakeGrid(page3, "sgrSuteA", {"", "捨ｺﾝ厚 m"}, 5);
  sgrChiA_ = MakeGrid(page3, "sgrChiA", {"", "地業厚 m"}, 5);
  sgrRaA_ = MakeGrid(page3, "sgrRaA", {"", "ﾗｯﾌﾟﾙ厚 m"}, 1);
  for (QTableWidget* g : {sgrSuteA_, sgrChiA_, sgrRaA_}) {
    // One delegate per grid, each capturing its grid so ThickEnter knows which table to store
    // into.
    auto* d = new GridEnterDelegate([this, g](int r, int) { ThickEnter(g, r); }, g);
    g->setItemDelegate(d);
    // Each grid shows its rows whole and keeps its height to them.
    thickFits_.push_back(new GridFit(g, GridFit::Rows::All));
    l3->addWidget(g, 0, Qt::AlignTop);
  }
  pages_->addTab(page3, "3捨コン・地業.・ラップル厚");

  // Page 4: web bars and ties of deep beams.
  auto* page4 = new QWidget(this);
  auto* l4 = new QGridLayout(page4);
  for (int i = 1; i <= 4; ++i) {
    // These arrays are used from index 1: edMm_ 1..3, edMx_ 1..2, edKeiH_ and edHonH_ 1..4.
    if (i <= 3) edMm_[static_cast<size_t>(i)] = DepthOrKindEdit(QString("edMm%1").arg(i).toLatin1(), "m以上");
    if (i <= 2) edMx_[static_cast<size_t>(i)] = DepthOrKindEdit(QString("edMx%1").arg(i).toLatin1(), "m未満");
    edKeiH_[static_cast<size_t>(i)] = DepthOrKindEdit(QString("edKeiH%1").arg(i).toLatin1(), "径");
    edHonH_[static_cast<size_t>(i)] = DepthOrKindEdit(QString("edHonH%1").arg(i).toLatin1(), "本");
    int row = i - 1;
    if (i <= 3) {
      l4->addWidget(edMm_[static_cast<size_t>(i)], row, 0);
      l4->addWidget(new QLabel("m以上", page4), row, 1);
    }
    if (i <= 2) {
      l4->addWidget(edMx_[static_cast<size_t>(i)], row, 2);
      l4->addWidget(new QLabel("m未満", page4), row, 3);
    }
    l4->addWidget(edKeiH_[static_cast<size_t>(i)], row, 4);
    l4->addWidget(edHonH_[static_cast<size_t>(i)], row, 5);
    l4->addWidget(new QLabel("本", page4), row, 6);
  }
  edHabaD_ = DepthOrKindEdit("edHabaD", "巾止筋");
  edHabaH_ = DepthOrKindEdit("edHabaH", "@");
  l4->addWidget(new QLabel("巾止筋", page4), 4, 3);
  l4->addWidget(edHabaD_, 4, 4);
  l4->addWidget(new QLabel("@", page4), 4, 5);
  l4->addWidget(edHabaH_, 4, 6);
  pages_->addTab(page4, "4　梁");

  // Page 5: automatic joints.
  auto* page5 = new QWidget(this);
  auto* l5 = new QVBoxLayout(page5);
  l5->addWidget(new QLabel("Ｄ１３以下は６ｍごとに、Ｄ16以上は7m", page5));
  l5->addWidget(new QLabel("ごとに継手を自動計上しますか？", page5));
  for (size_t i = 0; i < 14; ++i) {
    // A heading label before box 8 splits the 14 boxes into groups of 8 and 6.
    if (i == 8) l5->addWidget(new QLabel("記号入力ではなく数値入力の場合", page5));
    joints_[i] = new QCheckBox(kJointCaptions[i], page5);
    joints_[i]->setObjectName(kJointNames[i]);
    l5->addWidget(joints_[i]);
  }
  pages_->addTab(page5, "リスト追加鉄筋継手処理");

  // A cell's new text keeps its column wide enough to be read whole.
  const std::pair<QTableWidget*, GridFit*> fits[] = {{sgrKataName_, kataFit_}, {sgrIronKind_, ironFit_},
                                                     {sgrSuteA_, thickFits_[0]}, {sgrChiA_, thickFits_[1]},
                                                     {sgrRaA_, thickFits_[2]}};
  for (auto [grid, gridFit] : fits)
    connect(grid, &QTableWidget::itemChanged, gridFit, [this, fit = gridFit] {
      if (!filling_) fit->Refit();
    });

  // Tabs 0..3 are refilled on change; tab 4 falls to the default case because its boxes are set in
  // showEvent.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    data_.Page = page;
    FillMxRangePage();
  });

  MxRangeLoad(work_);
  resize(640, 480);
}

QLineEdit* TMxRange::DepthOrKindEdit(const char* name, const QString& label) {
  auto* ed = new QLineEdit(this);
  ed->setObjectName(name);
  ed->setAccessibleName(label);
  ed->installEventFilter(this);
  return ed;
}

void TMxRange::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The joint boxes are reloaded on each show, so unsaved ticks from an earlier close are not
  // shown.
  for (size_t i = 0; i < 14; ++i) joints_[i]->setChecked(G().RangeMaxData.JointFlags[i] != 0);
  data_.Page = pages_->currentIndex();
  FillMxRangePage();
}

// Formwork names are read from index r-1 and rebar names from index r, while grades come from
// index r-1. The rebar page opens its editor on row 10, column 1. filling_ covers every write
// here.
void TMxRange::FillMxRangePage() {
  const RangeMaxRec& d = G().RangeMaxData;
  filling_ = true;
  switch (data_.Page) {
    case 0:
      for (int r = 1; r <= 100; ++r) {
        sgrKataName_->setItem(r - 1, 0, FixedItem(QString::number(r)));
        sgrKataName_->setItem(r - 1, 1, new QTableWidgetItem(Q(d.FormworkName[static_cast<size_t>(r - 1)])));
      }
      sgrKataName_->setFocus();
      break;
    case 1:
      for (int r = 1; r <= 100; ++r) {
        sgrIronKind_->setItem(r - 1, 0, FixedItem(QString::number(r)));
        sgrIronKind_->setItem(r - 1, 1, FixedItem(Q(d.RebarName[static_cast<size_t>(r)])));
        sgrIronKind_->setItem(r - 1, 2, FixedItem(Q(RebarWeightText(r))));
        sgrIronKind_->setItem(r - 1, 3, FixedItem(Q(G().ReinBarTypeTable.Grade[static_cast<size_t>(r - 1)])));
      }
      data_.IronRow = 10;
      data_.IronCol = 1;
      sgrIronKind_->setFocus();
      ShowIronEdit();
      break;
    case 2:
      for (auto [g, kind] : {std::pair{sgrSuteA_, ThickGrid::LeanConc}, {sgrChiA_, ThickGrid::Gravel},
                             {sgrRaA_, ThickGrid::Rubble}}) {
        for (int r = 1; r <= g->rowCount(); ++r) {
          g->setItem(r - 1, 0, FixedItem(kThickRows[r - 1]));
          auto* it = new QTableWidgetItem(Q(ThicknessText(Thickness(kind, r))));
          it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
          g->setItem(r - 1, 1, it);
        }
      }
      sgrSuteA_->setFocus();
      sgrSuteA_->setCurrentCell(0, 1);
      break;
    case 3:
      for (int i = 1; i <= 3; ++i) edMm_[static_cast<size_t>(i)]->setText(Q(WebDepthText(static_cast<DepthEdit>(i - 1))));
      edMx_[1]->setText(Q(WebDepthText(DepthEdit::Mx1)));
      edMx_[2]->setText(Q(WebDepthText(DepthEdit::Mx2)));
      for (size_t i = 1; i <= 4; ++i) {
        edKeiH_[i]->setText(Q(RebarKindText(d.WebBarKind[i], 0)));
        edHonH_[i]->setText(QString::number(d.WebBarCount[i]));
      }
      edHabaD_->setText(Q(RebarKindText(d.TieBarKind, 0)));
      edHabaH_->setText(QString::number(d.TieBarPitch));
      break;
    default:
      break;
  }
  for (GridFit* fit : {kataFit_, ironFit_, thickFits_[0], thickFits_[1], thickFits_[2]}) fit->Refit();
  // The thickness grids are as high as their rows.
  for (size_t k = 0; k < thickFits_.size(); ++k)
    (k == 0 ? sgrSuteA_ : k == 1 ? sgrChiA_ : sgrRaA_)->setMaximumHeight(thickFits_[k]->Need().height());
  filling_ = false;
}

void TMxRange::FormworkEnter(int row) {
  // Entry row+1 is stored and the kept text is written back. The cursor moves down only when
  // something was kept and the row is not the last of the 100.
  std::string stored = SetFormworkName(row + 1, S(sgrKataName_->item(row, 1)->text()));
  filling_ = true;
  sgrKataName_->item(row, 1)->setText(Q(stored));
  filling_ = false;
  if (!stored.empty() && row + 1 < 100) sgrKataName_->setCurrentCell(row + 1, 1);
}

// A refused value leaves the cell as typed and the cursor in place. After the last row, focus
// passes from sgrSuteA_ to sgrChiA_ to sgrRaA_, and stops there.
void TMxRange::ThickEnter(QTableWidget* grid, int row) {
  ThickGrid kind = grid == sgrSuteA_ ? ThickGrid::LeanConc : grid == sgrChiA_ ? ThickGrid::Gravel : ThickGrid::Rubble;
  if (!SetThickness(kind, row + 1, S(grid->item(row, 1)->text()))) return;
  grid->item(row, 1)->setText(Q(ThicknessText(Thickness(kind, row + 1))));
  if (row + 1 < grid->rowCount()) {
    grid->setCurrentCell(row + 1, 1);
  } else if (grid != sgrRaA_) {
    QTableWidget* next = grid == sgrSuteA_ ? sgrChiA_ : sgrRaA_;
    next->setFocus();
    next->setCurrentCell(0, 1);
  }
}

void TMxRange::ShowIronEdit() {
  // IronRow is 1-based and IronCol is 1..3; column 1 uses edKei_, and columns 2 and 3 both use
  // edWeight_.
  int r = data_.IronRow - 1, c = data_.IronCol;
  sgrIronKind_->setCurrentCell(r, c);
  QLineEdit* ed = c == 1 ? edKei_ : edWeight_;
  QLineEdit* other = c == 1 ? edWeight_ : edKei_;
  QRect rect = sgrIronKind_->visualRect(sgrIronKind_->model()->index(r, c));
  ed->setGeometry(rect.left() + (c == 1 ? 2 : 3), rect.top() + 1, sgrIronKind_->columnWidth(c) + 2,
                  sgrIronKind_->verticalHeader()->defaultSectionSize() + 2);
  ed->setText(sgrIronKind_->item(r, c) ? sgrIronKind_->item(r, c)->text().trimmed() : QString());
  ed->show();
  ed->setFocus();
  ed->selectAll();  // the cell's text is typed over
  // Hidden only once the focus has left it: hiding the focused edit would
  // pass the focus on as a Tab does and move the grid's cursor.
  other->hide();
}

void TMxRange::IronEnter() {
  // Column 1 stores the name and column 3 the grade, each showing the kept text. A refused weight
  // in column 2 keeps the editor on its cell. Otherwise the cursor moves as MoveIronCursor decides
  // for Enter, and the editor is reopened there.
  int r = data_.IronRow, c = data_.IronCol;
  QLineEdit* ed = c == 1 ? edKei_ : edWeight_;
  std::string text = S(ed->text());
  if (c == 1) {
    sgrIronKind_->item(r - 1, 1)->setText(Q(SetRebarName(r, text)));
  } else if (c == 2) {
    if (!SetRebarWeight(r, text)) return;
    sgrIronKind_->item(r - 1, 2)->setText(Q(RebarWeightText(r)));
  } else {
    sgrIronKind_->item(r - 1, 3)->setText(Q(SetRebarGrade(r, text)));
  }
  MoveIronCursor(GridKey::Enter, data_.IronRow, data_.IronCol);
  ShowIronEdit();
}

// The depth bands are chained: a stored lower bound of one band is copied to the upper bound of
// the previous band, and the reverse. A refused depth shows 0 and keeps the focus.
void TMxRange::WebEditEnter(QLineEdit* ed) {
  std::string text = S(ed->text());
  auto depth = [&](DepthEdit which, QLineEdit* partner, QLineEdit* next) {
    if (!SetWebDepth(which, text)) {
      ed->setText("0");
      return;
    }
    ed->setText(Q(WebDepthText(which)));
    if (partner) partner->setText(ed->text());
    next->setFocus();
  };
  if (ed == edMm_[1]) return depth(DepthEdit::Mm1, nullptr, edMx_[1]);
  if (ed == edMm_[2]) return depth(DepthEdit::Mm2, edMx_[1], edMx_[2]);
  if (ed == edMm_[3]) return depth(DepthEdit::Mm3, edMx_[2], edKeiH_[3]);
  if (ed == edMx_[1]) return depth(DepthEdit::Mx1, edMm_[2], edKeiH_[1]);
  if (ed == edMx_[2]) return depth(DepthEdit::Mx2, edMm_[3], edKeiH_[2]);
  // Index 5 is the tie bar pair. A kind always moves the focus to its count, while a refused count
  // keeps it. Stored counts move on 1→edMm_[2], 2→edMm_[3], 3→edKeiH_[4], 4→edHabaD_ and 5 back to
  // edMm_[1].
  for (int i = 1; i <= 5; ++i) {
    QLineEdit* kind = i <= 4 ? edKeiH_[static_cast<size_t>(i)] : edHabaD_;
    QLineEdit* count = i <= 4 ? edHonH_[static_cast<size_t>(i)] : edHabaH_;
    if (ed == kind) {
      if (SetWebKind(i, text)) ed->setText(Q(text));
      count->setFocus();
      return;
    }
    if (ed == count) {
      if (!SetWebCount(i, text)) return;
      QLineEdit* next[] = {nullptr, edMm_[2], edMm_[3], edKeiH_[4], edHabaD_, edMm_[1]};
      next[i]->setFocus();
      return;
    }
  }
}

bool TMxRange::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) {
    // A message box over the form leaves the editor where it is, so typing
    // goes on in the cell after the message.
    if ((o == edKei_ || o == edWeight_) && e->type() == QEvent::FocusOut &&
        !FocusMovesToAnotherWindow(static_cast<QFocusEvent*>(e)))
      static_cast<QWidget*>(o)->hide();
    return QDialog::eventFilter(o, e);
  }
  auto* k = static_cast<QKeyEvent*>(e);
  // Enter stores the value, and the arrow keys move the rebar cursor and reopen the editor on the
  // new cell.
  if (o == edKei_ || o == edWeight_) {
    if (IsEnterKey(k->key())) {
      IronEnter();
      return true;
    }
    static const std::pair<int, GridKey> kMoves[] = {
        {Qt::Key_Up, GridKey::Up}, {Qt::Key_Down, GridKey::Down}, {Qt::Key_Left, GridKey::Left}, {Qt::Key_Right, GridKey::Right}};
    for (auto [key, move] : kMoves) {
      if (k->key() == key) {
        MoveIronCursor(move, data_.IronRow, data_.IronCol);
        ShowIronEdit();
        return true;
      }
    }
    return false;
  }
  if (o == sgrIronKind_) {
    // A key on the grid opens the editor on the current cell. A printable key is then sent to the
    // now focused edit, so typing starts in it and replaces the selected text.
    data_.IronRow = sgrIronKind_->currentRow() + 1;
    data_.IronCol = std::max(sgrIronKind_->currentColumn(), 1);
    ShowIronEdit();
    if (!k->text().isEmpty() && k->text()[0].isPrint()) QApplication::sendEvent(focusWidget(), e);
    return true;
  }
  // Any other filtered edit is a page-4 field; Enter stores it through WebEditEnter.
  if (auto* ed = qobject_cast<QLineEdit*>(o); ed && IsEnterKey(k->key())) {
    WebEditEnter(ed);
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// Escape goes through closeEvent instead of rejecting the dialog.
void TMxRange::reject() { close(); }

void TMxRange::closeEvent(QCloseEvent* e) {
  // Clearing the focus first lets an open cell editor commit its text before the data is written.
  if (QWidget* f = focusWidget()) f->clearFocus();
  for (size_t i = 0; i < 14; ++i) G().RangeMaxData.JointFlags[i] = joints_[i]->isChecked() ? 1 : 0;
  // A write error is reported, but the close still goes ahead as accepted.
  try {
    MxRangeClose(work_, share_);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  e->accept();
  setResult(QDialog::Accepted);
}

}  // namespace vorb
