/*
 * Dialog with three views built hidden, of which showEvent reveals one according to the mode that
 * d_.Show sets: the loss-rate table, the extra-excavation pattern panel with its fixed width, or a
 * plain white panel. TLossRateFormData d_ holds the texts in between. Enter on a rate cell hands
 * the typed text to d_.EnterKey, shows the text it leaves and moves to the row it names.
 * closeEvent copies the widgets back into d_ and lets d_.Close decide whether the dialog may
 * close.
 */
#include "calc/forms/LossRate1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/draw/PageCanvas.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "shell/forms/GridEnter.h"

namespace vorb {

namespace {

// The extra-excavation patterns as the dialog explains them: a heading,
// then its conditions on d (the excavation depth) and their widths.
struct PatternText {
  const char* Heading;
  std::vector<std::pair<const char*, const char*>> Lines;
};
// Built once on the first call. A pattern with no lines (pattern 4) gets the fixed-width editor
// instead, and a line whose width text is empty spans all three grid columns.
const std::vector<PatternText>& Patterns() {
  static const std::vector<PatternText> patterns = {
      {"パタン１", {{"d<=2", "余掘 = d*0.3/2+0.4"}, {"2<d<=5", "余掘 = d*0.3/2+0.6"}, {"5<d", "余掘 = d*0.6/2+0.6"}}},
      {"パタン２", {{"d<=2", "余掘 = d*0.3/2+0.4"}, {"2<d<=5", "余掘 = d*0.3/2+0.5"}, {"5<d", "余掘 = d*0.6/2+0.6"}}},
      {"パタン3  (H12/4 改訂版)",
       {{"d<1.5", "余掘 = 0.5"}, {"1.5<=d<5", "余掘 = d*0.3/2+0.5"}, {"5<=d", "余掘 = d*0.6/2+0.5"}}},
      {"パタン4 ( 固定値 )", {}},
      {"パタン５", {{"d<1.5", "余掘 = 0.5"}, {"1.5<=d<5", "余掘 = d*0.5/2+0.5"}, {"5<=d", "余掘 = d*0.5/2+0.5"}}},
      {"パタン６",
       {{"d<=1.5    余掘 = 0.4m", ""}, {"1.5<d<=2 余掘 = 0.9m", ""}, {"2<d<=3   余掘 = 1.2m", ""}, {"3<d       余掘 = 1.5m", ""}}},
  };
  return patterns;
}

}  // namespace

TLossRateForm::TLossRateForm(TCalcMenuData& menu, QWidget* parent) : QDialog(parent), menu_(menu) {
  setObjectName("LossRateForm");
  QFont f(PrintFontFamily(QStringLiteral("ＭＳ Ｐゴシック"), false));
  f.setPixelSize(12);
  setFont(f);
  BuildControls();
}

// CurrentChanged among the edit triggers opens the rate editor whenever the current cell moves,
// and GoToRow relies on that.
void TLossRateForm::BuildControls() {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  sgrLossRate = new QTableWidget(kLossRateKinds, 2, this);
  sgrLossRate->setObjectName("sgrLossRate");
  sgrLossRate->setAccessibleName("ロス率");
  sgrLossRate->verticalHeader()->hide();
  sgrLossRate->verticalHeader()->setDefaultSectionSize(24);
  sgrLossRate->horizontalHeader()->setFixedHeight(24);
  sgrLossRate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sgrLossRate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgrLossRate->setSelectionMode(QAbstractItemView::SingleSelection);
  sgrLossRate->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::SelectedClicked | QAbstractItemView::CurrentChanged);
  // The delegate's Enter callback is given the row and column, but only the row is used.
  delegate_ = new GridEnterDelegate([this](int r, int) { sgrLossRateEnter(r); }, sgrLossRate);
  sgrLossRate->setItemDelegate(delegate_);
  lay->addWidget(sgrLossRate);
  pnYobori = BuildYoboriPanel();
  lay->addWidget(pnYobori);
  pnBetween = new QWidget(this);
  pnBetween->setObjectName("pnBetween");
  pnBetween->setAutoFillBackground(true);
  QPalette pal = pnBetween->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pnBetween->setPalette(pal);
  auto* bl = new QVBoxLayout(pnBetween);
  pbxBetween = new QWidget(pnBetween);
  pbxBetween->setObjectName("pbxBetween");
  bl->addWidget(pbxBetween);
  lay->addWidget(pnBetween);
  sgrLossRate->hide();
  pnYobori->hide();
  pnBetween->hide();
}

QWidget* TLossRateForm::BuildYoboriPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("pnYobori");
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  panel->setPalette(pal);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 4, 2, 4);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  int row = 0;
  for (const PatternText& p : Patterns()) {
    auto* heading = new QLabel(QString::fromUtf8(p.Heading), panel);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, row++, 0, 1, 3);
    if (p.Lines.empty()) {
      // Pattern 4: the fixed width typed here.
      auto* w = new QWidget(panel);
      auto* h = new QHBoxLayout(w);
      h->setContentsMargins(2, 0, 0, 0);
      auto* label = new QLabel("余掘=", w);
      // The initial 0.5 is replaced by d_.YoboriFixText when the pattern view opens.
      edYoboriFix = new QLineEdit("0.5", w);
      edYoboriFix->setObjectName("edYoboriFix");
      edYoboriFix->setAccessibleName("余掘=");
      edYoboriFix->setFixedWidth(60);
      label->setBuddy(edYoboriFix);
      h->addWidget(label);
      h->addWidget(edYoboriFix);
      h->addWidget(new QLabel("m", w));
      h->addStretch(1);
      grid->addWidget(w, row++, 0, 1, 3);
    }
    for (const auto& [cond, width] : p.Lines) {
      auto* c = new QLabel(QString::fromUtf8(cond), panel);
      c->setIndent(2);
      if (*width) {
        grid->addWidget(c, row, 0);
        grid->addWidget(new QLabel(QString::fromUtf8(width), panel), row, 1, 1, 2);
      } else {
        grid->addWidget(c, row, 0, 1, 3);
      }
      ++row;
    }
  }
  grid->addWidget(new QLabel("d = 根伐深さ", panel), row++, 0, 1, 3);
  grid->setRowStretch(row, 1);
  return panel;
}

void TLossRateForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only the first show loads d_ from the menu; showing the dialog again keeps whatever was
  // entered.
  if (shown_) return;
  shown_ = true;
  d_.Show(menu_.LossRateFormMode, menu_.WorkFolder, menu_.Cond.LossRates,
          std::span<const std::string, 101>(menu_.RebarNames), menu_.Cond.YoboriFixed);
  setWindowTitle(Q(d_.Caption));
  resize(d_.Width, d_.Height);
  switch (d_.Mode) {
    case kLossRateTable: {
      sgrLossRate->setHorizontalHeaderLabels({Q(d_.Cells[0][0]), Q(d_.Cells[0][1])});
      // Row 0 of d_.Cells holds the headers, so cell row k maps to table row k-1. Names are
      // enabled but not editable.
      for (int k = 1; k <= kLossRateKinds; ++k) {
        auto* name = new QTableWidgetItem(Q(d_.Cells[static_cast<size_t>(k)][0]));
        name->setFlags(Qt::ItemIsEnabled);
        sgrLossRate->setItem(k - 1, 0, name);
        auto* rate = new QTableWidgetItem(Q(d_.Cells[static_cast<size_t>(k)][1]));
        rate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sgrLossRate->setItem(k - 1, 1, rate);
      }
      // The name column keeps 56 pixels and the rate column takes the remaining width.
      sgrLossRate->setColumnWidth(0, 56);
      sgrLossRate->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
      sgrLossRate->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
      sgrLossRate->show();
      sgrLossRate->setFocus();
      GoToRow(0);
      break;
    }
    case kYoboriPatterns:
      edYoboriFix->setText(Q(d_.YoboriFixText));
      pnYobori->show();
      edYoboriFix->setFocus();
      break;
    default:
      pnBetween->show();
      break;
  }
}

// The rate cell of a row becomes current with its editor open (a new
// current cell opens its editor itself).
void TLossRateForm::GoToRow(int row) {
  // Setting the cell that is already current changes nothing and opens no editor, so that case
  // edits explicitly.
  if (sgrLossRate->currentRow() != row || sgrLossRate->currentColumn() != 1)
    sgrLossRate->setCurrentCell(row, 1);
  else
    EditCurrent();
}

void TLossRateForm::EditCurrent() {
  QTableWidgetItem* it = sgrLossRate->currentItem();
  if (!it) return;
  // Deferred to the event loop so that it runs after the current key or focus handling has
  // finished. It edits only if the item is still current and no editor is open, where an open
  // editor means a focus widget whose parent is the viewport. Using the grid as the context object
  // drops the call if the grid is destroyed first.
  QTimer::singleShot(0, sgrLossRate, [grid = sgrLossRate, it] {
    const QWidget* f = QApplication::focusWidget();
    const bool editing = f && f->parentWidget() == grid->viewport();
    if (grid->currentItem() == it && !editing) grid->editItem(it);
  });
}

void TLossRateForm::sgrLossRateEnter(int row) {
  QTableWidgetItem* it = sgrLossRate->item(row, 1);
  if (!it) return;
  // d_ counts rows from 1, after its header row. EnterKey may rewrite the cell's text and move
  // d_.Row, and the table reflects both changes.
  d_.Row = row + 1;
  d_.Cells[static_cast<size_t>(row + 1)][1] = it->text().toStdString();
  d_.EnterKey(menu_.Cond.LossRates);
  it->setText(Q(d_.Cells[static_cast<size_t>(row + 1)][1]));
  GoToRow(d_.Row - 1);
}

void TLossRateForm::closeEvent(QCloseEvent* e) {
  if (d_.Mode == kLossRateTable) {
    sgrLossRate->setCurrentItem(nullptr);  // commits an open cell editor
    for (int k = 1; k <= kLossRateKinds; ++k) {
      QTableWidgetItem* it = sgrLossRate->item(k - 1, 1);
      // A table row without a rate item hands d_ an empty text.
      d_.Cells[static_cast<size_t>(k)][1] = it ? it->text().toStdString() : std::string();
    }
  } else if (d_.Mode == kYoboriPatterns) {
    d_.YoboriFixText = edYoboriFix->text().toStdString();
  }
  bool closed = false;
  // A FileError is reported and the dialog still closes. A false return from Close keeps the
  // dialog open.
  try {
    closed = d_.Close(menu_.WorkFolder, menu_.Cond.LossRates, menu_.Cond.YoboriFixed);
  } catch (const FileError& err) {
    ShowError(err.what());
    closed = true;
  }
  if (!closed) {
    // The cell that is no number stays to be typed again.
    e->ignore();
    GoToRow(d_.Row - 1);
    return;
  }
  // Runs after every accepted close in any mode, using menu_.Cond.YoboriFixed as d_.Close left it.
  menu_.C.YoboriFixedItem = YoboriFixedItemText(menu_.Cond.YoboriFixed);
  QDialog::closeEvent(e);
}

}  // namespace vorb
