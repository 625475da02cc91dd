/*
 * Edits one joint-reinforcement record in place, through two sketch panels and two reset buttons.
 * Each panel holds a pair of height limits and a two-column grid of bar groups. Keys from the four
 * limit edits reach LimitKey through this dialog's event filter, and the grids hand Enter and
 * Space to GridEnter and GridKey; each one stores into rec_ at once and writes back the text that
 * the stored value gives. ShowHokyoData rewrites every edit and cell from rec_ on each show and
 * after either button. Group 1 lives in the upper grid, and groups 2 to 4 in three-row blocks of
 * the lower one.
 */
#include "specs/forms/ShiyoHokyoForm1.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "common/draw/PageCanvas.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "shell/Global.h"
#include "specs/ShiyoHokyo.h"
#include "specs/draw/ShiyoHokyoSketch.h"
#include "specs/forms/ShiyoGrid.h"

namespace vorb {

namespace {

// Built afresh on each call from the program-wide rebar name list, so every store or redraw uses
// the names current at that moment.
RebarNames Names() { return RebarNames(G().RangeMaxData.RebarName); }

// A white drawing area that leaves all its painting to the given function, called with the box's
// current size so the sketch can scale to it.
class SketchBox : public QWidget {
 public:
  SketchBox(QWidget* parent, std::function<void(QPainter&, QSize)> draw) : QWidget(parent), draw_(std::move(draw)) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    draw_(p, size());
  }

 private:
  std::function<void(QPainter&, QSize)> draw_;
};


// Captions for row zero, indexed by group number minus one; groups 1 and 2 share a caption, as
// each heads its own grid.
const char* const kGroupLabels[4] = {"縦Ａ", "縦Ａ", "縦Ｂ", "横Ｃ"};

}  // namespace

TShiyoHokyoForm::TShiyoHokyoForm(ShiyoFgHokyoRec& rec, QWidget* parent) : QDialog(parent), rec_(rec) {
  setObjectName("ShiyoHokyoForm");
  setWindowTitle(QString::fromUtf8(kHokyoCaption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  QFont f(PrintFontFamily(QStringLiteral("ＭＳ Ｐゴシック"), false));
  f.setPixelSize(12);
  setFont(f);
  setFixedSize(432, 486);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x00));
  setPalette(pal);

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(4, 4, 4, 4);
  l->setSpacing(4);
  QWidget* upper = BuildPanel(1);
  upper->setFixedHeight(153);
  l->addWidget(upper);
  l->addWidget(BuildPanel(2), 1);

  auto* Panel3 = new QWidget(this);
  Panel3->setObjectName("Panel3");
  auto* bl = new QHBoxLayout(Panel3);
  bl->setContentsMargins(0, 0, 0, 0);
  btnNormalSet = new QPushButton("標準値に設定", Panel3);
  btnNormalSet->setObjectName("btnNormalSet");
  btnHokyoIni = new QPushButton("設定解除", Panel3);
  btnHokyoIni->setObjectName("btnHokyoIni");
  // Neither button may be the dialog's default, or an Enter that no edit or grid consumed would
  // press it.
  for (QPushButton* b : {btnNormalSet, btnHokyoIni}) {
    b->setAutoDefault(false);
    b->setDefault(false);
    bl->addWidget(b);
  }
  l->addWidget(Panel3);
  // Both buttons change the whole record through the shared routines, then redraw everything from
  // it, since any limit or cell may have changed.
  connect(btnNormalSet, &QPushButton::clicked, this, [this] {
    SetHokyoStandard(rec_, Names());
    ShowHokyoData();
  });
  connect(btnHokyoIni, &QPushButton::clicked, this, [this] {
    ClearHokyo(rec_, Names());
    ShowHokyoData();
  });
  // Tab runs through the limits and grid of the upper sketch, then those of the lower one, then
  // the buttons; BuildPanel must already have set these members.
  setTabOrder(edHokyo11, edHokyo12);
  setTabOrder(edHokyo12, sgrHokyoF1);
  setTabOrder(sgrHokyoF1, edHokyo21);
  setTabOrder(edHokyo21, edHokyo22);
  setTabOrder(edHokyo22, sgrHokyoF2);
  setTabOrder(sgrHokyoF2, btnNormalSet);
  setTabOrder(btnNormalSet, btnHokyoIni);
}

TShiyoHokyoForm::~TShiyoHokyoForm() = default;

QWidget* TShiyoHokyoForm::BuildPanel(int sketch) {
  auto* panel = new QWidget(this);
  panel->setObjectName(sketch == 1 ? "pnHokyoF1" : "pnHokyoF2");
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, Qt::white);
  panel->setPalette(pal);
  auto* l = new QHBoxLayout(panel);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  // The ternaries pick the upper or the lower sketch's member, so each call fills one half of
  // every member pair.
  auto* box = new SketchBox(panel, sketch == 1 ? DrawHokyoSketch1 : DrawHokyoSketch2);
  box->setObjectName(sketch == 1 ? "pbHokyoF1" : "pbHokyoF2");
  box->setFixedWidth(208);
  (sketch == 1 ? pbHokyoF1 : pbHokyoF2) = box;
  l->addWidget(box);

  auto* side = new QWidget(panel);
  side->setObjectName(sketch == 1 ? "Panel1" : "Panel2");
  auto* sl = new QVBoxLayout(side);
  sl->setContentsMargins(2, 0, 2, 2);
  sl->setSpacing(2);
  auto* caption = new QLabel(side);
  caption->setObjectName(sketch == 1 ? "Label1" : "Label2");
  caption->setFixedHeight(32);
  caption->setAlignment(Qt::AlignCenter);
  sl->addWidget(caption);
  auto* limits = new QHBoxLayout;
  // Each limit edit routes its keys through this dialog's eventFilter; the starting texts show
  // only until ShowHokyoData replaces them on show.
  auto edit = [&](const char* name, const char* text, const char* accessible) {
    auto* e = new QLineEdit(QString::fromUtf8(text), side);
    e->setObjectName(name);
    e->setAccessibleName(QString::fromUtf8(accessible));
    e->setFixedWidth(56);
    e->installEventFilter(this);
    return e;
  };
  QLineEdit* lo = edit(sketch == 1 ? "edHokyo11" : "edHokyo21", sketch == 1 ? "   0" : "   0.5",
                       sketch == 1 ? "図1 下限 D(m)" : "図2 下限 D(m)");
  QLineEdit* hi = edit(sketch == 1 ? "edHokyo12" : "edHokyo22", sketch == 1 ? "   0.5" : "   1",
                       sketch == 1 ? "図1 上限 D(m)" : "図2 上限 D(m)");
  limits->addWidget(lo);
  auto* mid = new QLabel("<D<=", side);
  mid->setObjectName(sketch == 1 ? "Label5" : "Label6");
  mid->setBuddy(hi);
  limits->addWidget(mid);
  limits->addWidget(hi);
  auto* unit = new QLabel("m", side);
  unit->setObjectName(sketch == 1 ? "Label3" : "Label4");
  limits->addWidget(unit);
  limits->addStretch(1);
  sl->addLayout(limits);
  if (sketch == 1) {
    edHokyo11 = lo;
    edHokyo12 = hi;
  } else {
    edHokyo21 = lo;
    edHokyo22 = hi;
  }

  // Three rows hold one bar group and nine hold three; with 20-pixel rows the fixed height (64 px
  // for 3 rows, 184 px for 9) shows every row without scroll bars.
  const int rows = sketch == 1 ? 3 : 9;
  auto* grid = new TShiyoGrid(rows, 2, side);
  grid->setObjectName(sketch == 1 ? "sgrHokyoF1" : "sgrHokyoF2");
  grid->setAccessibleName(sketch == 1 ? "図1の補強筋" : "図2の補強筋");
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setFixedHeight(rows * 20 + 4);
  // Only Enter in the value column stores, because column 0 holds fixed captions; keys reach
  // GridKey from any column.
  grid->OnEnter = [this, grid](int r, int c, const QString& t) {
    if (c == 1) GridEnter(grid, r, t);
  };
  grid->OnKey = [this, grid](int key, int r, int) { return GridKey(grid, key, r); };
  (sketch == 1 ? sgrHokyoF1 : sgrHokyoF2) = grid;
  sl->addWidget(grid);
  sl->addStretch(1);
  l->addWidget(side, 1);
  return panel;
}

void TShiyoHokyoForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ShowHokyoData();
  edHokyo11->setFocus(Qt::OtherFocusReason);
}

void TShiyoHokyoForm::ShowHokyoData() {
  pbHokyoF1->update();
  pbHokyoF2->update();
  for (TShiyoGrid* g : {sgrHokyoF1, sgrHokyoF2}) {
    // Before the first layout the viewport may have no width, so 200 is assumed; the caption
    // column gets a sixth, so a width of 180 gives 30 and 150.
    const int w = g->viewport()->width() > 0 ? g->viewport()->width() : 200;
    g->setColumnWidth(0, w / 6);
    g->setColumnWidth(1, w - w / 6);
  }
  // The middle limit is shown twice: in the upper sketch's upper edit and in the lower sketch's
  // lower edit.
  edHokyo11->setText(Q(HokyoLimitText(rec_.Lower)));
  edHokyo12->setText(Q(HokyoLimitText(rec_.Middle)));
  edHokyo21->setText(Q(HokyoLimitText(rec_.Middle)));
  edHokyo22->setText(Q(HokyoLimitText(rec_.Upper)));
  for (int group = 1; group <= 4; ++group) {
    TShiyoGrid* g = group == 1 ? sgrHokyoF1 : sgrHokyoF2;
    // Group 1 starts at row 0 of the upper grid; groups 2, 3 and 4 start at rows 0, 3 and 6 of the
    // lower one.
    const int first = group == 1 ? 0 : (group - 2) * 3;
    FgHokyoBarRec& bar = rec_.Bars[static_cast<size_t>(group - 1)];
    const QString count = Q(HokyoCountText(bar, group));
    g->SetCell(first, 0, QString::fromUtf8(kGroupLabels[group - 1]), false);
    g->SetCell(first + 1, 0, "長さ", false);
    g->SetCell(first + 2, 0, Q(HokyoCountLabel(bar)), false);
    g->SetCell(first, 1, Q(HokyoKindText(bar, Names())));
    g->SetCell(first + 1, 1, Q(bar.Formula));
    g->SetCell(first + 2, 1, count);
  }
  // A current cell is set only when there is none, so a redraw after a button keeps the user's
  // place.
  if (sgrHokyoF1->currentRow() < 0) sgrHokyoF1->setCurrentCell(0, 1);
  if (sgrHokyoF2->currentRow() < 0) sgrHokyoF2->setCurrentCell(0, 1);
}

int TShiyoHokyoForm::GroupOf(const TShiyoGrid* grid, const TShiyoGrid* first, int row) {
  // The upper grid is always group 1; in the lower one every three rows make a group, so row 4
  // gives 2 + 4/3 = 3.
  return grid == first ? 1 : 2 + row / 3;
}

bool TShiyoHokyoForm::eventFilter(QObject* watched, QEvent* event) {
  // Only the four limit edits are handled here, and LimitKey's result decides whether the key is
  // swallowed.
  if (event->type() == QEvent::KeyPress) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && (edit == edHokyo11 || edit == edHokyo12 || edit == edHokyo21 || edit == edHokyo22))
      return LimitKey(edit, static_cast<QKeyEvent*>(event)->key());
  }
  return QDialog::eventFilter(watched, event);
}

bool TShiyoHokyoForm::LimitKey(QLineEdit* edit, int key) {
  const bool enter = IsEnterKey(key);
  // Enter, Space and the arrow keys store the limit; any other key goes to the edit untouched.
  if (!enter && key != Qt::Key_Space && key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left &&
      key != Qt::Key_Right)
    return false;
  // edHokyo12 and edHokyo21 both hold the middle limit, so whichever one stores it is copied into
  // the other.
  const HokyoLimit which = edit == edHokyo11 ? HokyoLimit::Lower : edit == edHokyo22 ? HokyoLimit::Upper : HokyoLimit::Middle;
  const std::optional<float> v = EnterHokyoLimit(rec_, which, S(edit->text()));
  if (v) {
    // A text that parses to a nonzero number but was stored as zero is shown as 0, so the edit
    // matches the record.
    if (*v == 0 && edit->text().trimmed() != "0" && edit->text().toDouble() != 0) edit->setText("0");
    if (edit == edHokyo12) edHokyo21->setText(edit->text());
    if (edit == edHokyo21) edHokyo12->setText(edit->text());
  }
  // Space and the arrows store the value but still reach the edit (false is returned), so the
  // cursor moves or the space is typed.
  if (!enter) return false;
  if (!v) {
    // A text that is no number stays with the estimator, selected, so the
    // next typing replaces it.
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return true;
  }
  // Enter after a valid value moves down the chain of limits, and from the last limit into the
  // upper grid.
  QWidget* next = edit == edHokyo11   ? static_cast<QWidget*>(edHokyo12)
                  : edit == edHokyo12 ? static_cast<QWidget*>(edHokyo21)
                  : edit == edHokyo21 ? static_cast<QWidget*>(edHokyo22)
                                      : static_cast<QWidget*>(sgrHokyoF1);
  next->setFocus(Qt::TabFocusReason);
  return true;
}

void TShiyoHokyoForm::GridEnter(TShiyoGrid* grid, int row, const QString& text) {
  const int group = GroupOf(grid, sgrHokyoF1, row);
  FgHokyoBarRec& bar = rec_.Bars[static_cast<size_t>(group - 1)];
  // The row's place within its group picks the field, and each Enter routine returns the text to
  // show for what it stored.
  switch (row % 3) {
    case 0: grid->SetCell(row, 1, Q(EnterHokyoKinds(bar, S(text), Names()))); break;
    case 1: grid->SetCell(row, 1, Q(EnterHokyoFormula(bar, S(text), formula1_))); break;
    default: grid->SetCell(row, 1, Q(EnterHokyoCount(bar, group, S(text)))); break;
  }
  // Enter on the last row of the upper grid carries on to the first value of the lower grid; on
  // the lower grid's last row the cursor stays where it is.
  if (grid == sgrHokyoF1 && row == 2) {
    sgrHokyoF2->setCurrentCell(0, 1);
    sgrHokyoF2->setFocus(Qt::TabFocusReason);
  } else if (row < grid->rowCount() - 1) {
    grid->setCurrentCell(row + 1, 1);
  }
}

bool TShiyoHokyoForm::GridKey(TShiyoGrid* grid, int key, int row) {
  // Space on a count row switches the group's count mode: the caption shows the new mode and the
  // shown value is emptied. Returning true keeps the grid from opening its editor on the space, or
  // closes an editor that is already open.
  if (key != Qt::Key_Space || row % 3 != 2) return false;
  FgHokyoBarRec& bar = rec_.Bars[static_cast<size_t>(GroupOf(grid, sgrHokyoF1, row) - 1)];
  grid->SetCell(row, 0, Q(ToggleHokyoMode(bar)), false);
  grid->SetCell(row, 1, QString());
  return true;
}

}  // namespace vorb
