/*
 * Implements three settings dialogs. The colour form keeps a 3×4 grid: row 0 holds headings, rows
 * 1 and 2 hold the grid and message-box colours, column 1 holds a row marker, and columns 2 and 3
 * hold the current and the changed colour as text. Paint derives each cell's background from that
 * text. Button3Click copies column 3 into colors_, and every close then writes colors_. The about
 * box rebuilds its text on each show, and the input-condition form loads its choice from
 * G().InpCondBlock on show and saves it on close.
 */
#include "shell/forms/SettingsForms.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/WinColor.h"
#include "shell/Global.h"
#include "shell/ProjectFolders.h"
#include "shell/TextUtils.h"

namespace vorb {

namespace {

// Grid cells can be selected but not edited, and they are centred.
QTableWidgetItem* Cell(const QString& text) {
  auto* it = new QTableWidgetItem(text);
  it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  it->setTextAlignment(Qt::AlignCenter);
  return it;
}

// Full-width form of a half-width text.
QString Zen(const QString& s) { return QString::fromStdString(ToZenkaku(s.toStdString())); }
QString Zen(const std::string& s) { return QString::fromStdString(ToZenkaku(s)); }

}  // namespace

// --- colours ------------------------------------------------------------------

Tfm_Color_Form::Tfm_Color_Form(const std::filesystem::path& shareFolder, const ColorSettings& colors,
                               QWidget* parent)
    : QDialog(parent), share_(shareFolder), colors_(colors) {
  setObjectName("fm_Color_Form");
  setWindowTitle("色設定");
  // Three rows (headings, grid colour, message-box colour) by four columns (name, marker, current,
  // changed).
  grid_ = new QTableWidget(3, 4, this);
  grid_->setObjectName("StringGrid1");
  grid_->setAccessibleName("色設定");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The cursor row is marked with "*"; no selection or focus colour covers
  // a colour. The grid is worked with the mouse.
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setFocusPolicy(Qt::NoFocus);
  grid_->setItem(0, 2, Cell("現在の色"));
  grid_->setItem(0, 3, Cell("変更後の色"));
  grid_->setItem(1, 0, Cell("通芯･伏図"));
  grid_->setItem(2, 0, Cell("メッセージＢＯＸ"));
  grid_->setItem(0, 0, Cell(""));
  // Every marker cell gets an item so that Paint and MarkRow can always dereference item(r, 1).
  for (int r = 0; r < 3; ++r) grid_->setItem(r, 1, Cell(""));
  // Both colour columns start from the same value, written as decimal text that ColorFromText
  // reads back, so the changed colour equals the current one until the user edits it.
  for (int c = 2; c <= 3; ++c) {
    grid_->setItem(1, c, Cell(QString::number(colors_.GridColor)));
    grid_->setItem(2, c, Cell(QString::number(colors_.MsgBoxColor)));
  }
  // Row 1, column 3 is current at first, so 色変更 edits the grid colour even before any click.
  grid_->setCurrentCell(1, 3);
  connect(grid_, &QTableWidget::cellPressed, this, [this](int r, int) { MarkRow(r); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Button1Click(); });

  auto* b1 = new QPushButton("色変更", this);
  b1->setObjectName("Button1");
  auto* b2 = new QPushButton("標準に戻す", this);
  b2->setObjectName("Button2");
  auto* b3 = new QPushButton("決定", this);
  b3->setObjectName("Button3");
  auto* b4 = new QPushButton("ｷｬﾝｾﾙ", this);
  b4->setObjectName("Button4");
  connect(b1, &QPushButton::clicked, this, &Tfm_Color_Form::Button1Click);
  connect(b2, &QPushButton::clicked, this, &Tfm_Color_Form::Button2Click);
  connect(b3, &QPushButton::clicked, this, &Tfm_Color_Form::Button3Click);
  // Cancel only closes, but closeEvent still writes colors_, which is unchanged because only
  // Button3Click copies the grid into it.
  connect(b4, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  for (auto* b : {b1, b2, b3, b4}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
  resize(420, 200);
  Paint();
}

void Tfm_Color_Form::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Splits the width into 32 units for columns of 10, 2, 10 and 10 units; a 320-pixel grid gives u
  // = 10, so the widths are 100, 20, 100 and 100. Each row gets a third of the height minus 2, but
  // never less than 1.
  int u = grid_->width() / 32;
  const int widths[] = {10 * u, 2 * u, 10 * u, 10 * u};
  for (int c = 0; c < 4; ++c) grid_->setColumnWidth(c, widths[c]);
  for (int r = 0; r < 3; ++r) grid_->setRowHeight(r, std::max(grid_->height() / 3 - 2, 1));
}

void Tfm_Color_Form::Paint() {
  for (int r = 1; r <= 2; ++r) {
    for (int c = 2; c <= 3; ++c) {
      QTableWidgetItem* it = grid_->item(r, c);
      // An empty cell first gets a fallback text, and any text ColorFromText cannot read paints
      // with 0xFFFFFF.
      if (it->text().isEmpty()) it->setText("$00FFFFFF");
      it->setBackground(FromWinColor(ColorFromText(it->text().toStdString()).value_or(0xFFFFFF)));
    }
    grid_->item(r, 1)->setBackground(Qt::white);
    grid_->item(r, 1)->setForeground(Qt::black);
  }
}

// Clears both markers first, so only one row is ever marked; a press on heading row 0 just clears
// them.
void Tfm_Color_Form::MarkRow(int row) {
  for (int r = 1; r <= 2; ++r) grid_->item(r, 1)->setText("");
  if (row >= 1) grid_->item(row, 1)->setText("*");
}

void Tfm_Color_Form::Button1Click() {
  // The clamp sends the heading row, and a current row of −1, to row 1.
  int row = std::clamp(grid_->currentRow(), 1, 2);
  QTableWidgetItem* it = grid_->item(row, 3);
  // The colour dialog opens on the changed colour, or on 0 when that text is unreadable.
  int32_t start = ColorFromText(it->text().toStdString()).value_or(0);
  QColor chosen = QColorDialog::getColor(FromWinColor(start), this, "色変更");
  // Cancelling QColorDialog yields an invalid colour, so the start value is written back.
  it->setText(QString::number(chosen.isValid() ? ToWinColor(chosen) : start));
  Paint();
}

void Tfm_Color_Form::Button2Click() {
  grid_->item(1, 3)->setText(kStandardGridColorText);
  grid_->item(2, 3)->setText(kStandardMsgBoxColorText);
  Paint();
}

void Tfm_Color_Form::Button3Click() {
  // Unreadable text keeps the previous colour.
  colors_.GridColor = ColorFromText(grid_->item(1, 3)->text().toStdString()).value_or(colors_.GridColor);
  colors_.MsgBoxColor = ColorFromText(grid_->item(2, 3)->text().toStdString()).value_or(colors_.MsgBoxColor);
  // close() runs closeEvent, which writes the colours just taken.
  close();
}

void Tfm_Color_Form::closeEvent(QCloseEvent* e) {
  try {
    // A write error is shown, but the dialog still closes.
    WriteColorFile(share_, colors_);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  e->accept();
}

// --- about box ----------------------------------------------------------------

TVersion_Form::TVersion_Form(const std::filesystem::path& shareFolder, const std::filesystem::path& workFolder,
                             const QString& edition, QWidget* parent)
    : QDialog(parent), share_(shareFolder), work_(workFolder), edition_(edition) {
  setObjectName("Version_Form");
  setWindowTitle("バージョン情報");
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setAutoFillBackground(true);
  label2_ = new QLabel(this);
  label2_->setObjectName("Label2");
  label2_->setStyleSheet("color: maroon; font-weight: bold; text-decoration: underline;");
  text_ = new QTextEdit(this);
  text_->setObjectName("RichEdit1");
  text_->setAccessibleName("バージョン情報");
  text_->setReadOnly(true);
  text_->setTextColor(QColor(128, 0, 0));
  auto* close = new QPushButton("閉じる", this);
  close->setObjectName("Button1");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label2_);
  layout->addWidget(text_);
  layout->addWidget(close);
}

void TVersion_Form::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Edition "F" selects one executable and label name; any other text selects the other.
  bool f = edition_ == "F";
  QString exe = f ? "VorbFNF.Exe" : "VorbFNC.Exe";
  label2_->setText(f ? "VorbFNF" : "VorbFNC");
  // When the executable is not in the shared folder, the date and time lines stay empty.
  auto file = FindNoCase(share_, exe.toStdString());
  QString date, time;
  if (file) {
    QDateTime t = QFileInfo(QString::fromStdString(file->string())).lastModified();
    date = Zen(t.toString("yyyy/MM/dd"));
    time = Zen(t.toString("HH:mm:ss"));
  }
  // Each entry becomes its own centred paragraph; the empty strings give blank lines between the
  // blocks.
  QStringList lines{"コンパイル日付", date, time, "", "ｲﾝｽﾄｰﾙ･ﾄﾞﾗｲﾌﾞ･空き領域", Zen(DiskFreeText(share_)), "",
                    "ﾃﾞｰﾀ･ﾄﾞﾗｲﾌﾞ･空き領域", Zen(DiskFreeText(work_))};
  text_->clear();
  for (const QString& l : lines) text_->append(l);
  // Selecting everything lets setAlignment centre every paragraph; moving to the start then drops
  // the selection and scrolls to the top.
  text_->selectAll();
  text_->setAlignment(Qt::AlignCenter);
  text_->moveCursor(QTextCursor::Start);
}

// --- input-processing settings ------------------------------------------------

TInputCondition::TInputCondition(const std::filesystem::path& shareFolder, QWidget* parent)
    : QDialog(parent), share_(shareFolder) {
  setObjectName("InputCondition");
  setWindowTitle("入力処理設定（伏図）");
  auto* g1 = new QGroupBox("柱高を変更した時梁天を自動的に変更させますか？", this);
  g1->setObjectName("RadioGroup1");
  yes_ = new QRadioButton("はい(梁天が初期値になっているときのみ）　　　　", g1);
  no_ = new QRadioButton("いいえ", g1);
  auto* l1 = new QHBoxLayout(g1);
  l1->addWidget(yes_);
  l1->addWidget(no_);
  auto* g2 = new QGroupBox("再描画のタイミング", this);
  g2->setObjectName("RadioGroup2");
  redrawEach_ = new QRadioButton("入力毎に再描画させる", g2);
  redrawOnClick_ = new QRadioButton("作業選択ボタンをクリックした時のみ再描画させる", g2);
  auto* l2 = new QVBoxLayout(g2);
  l2->addWidget(redrawEach_);
  l2->addWidget(redrawOnClick_);
  // The redraw group is hidden with its first choice checked, so closeEvent always saves true as
  // the second value.
  redrawEach_->setChecked(true);
  g2->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(g1);
  layout->addWidget(g2);
}

// Reloads the choice on every show: a nonzero GirderTopFollowsColumn checks はい, and zero checks
// いいえ.
void TInputCondition::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  (G().InpCondBlock.GirderTopFollowsColumn != 0 ? yes_ : no_)->setChecked(true);
}

void TInputCondition::closeEvent(QCloseEvent* e) {
  try {
    // showEvent always checks one of the two buttons, so "not いいえ" means はい. Write errors are
    // shown, and the close is still accepted.
    SaveInpCond(share_, !no_->isChecked(), !redrawOnClick_->isChecked());
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  e->accept();
}

}  // namespace vorb
