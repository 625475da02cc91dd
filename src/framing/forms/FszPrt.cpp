/*
 * Builds the print dialog of the framing-plan editor. One panel of check boxes chooses what
 * prints, each kind either as itself or with its numbers, and a hidden panel of line-width and
 * letter-size spin boxes replaces it when one button is pressed. On first show, FormShow loads
 * Settings from the program folder into the controls. ReadControls copies the controls back into
 * Settings before each plan, scale-set or scale-check job. FormClose saves Settings once, whether
 * the dialog ends through closeEvent or done, and clears the editor's PrintingPlan flag.
 */
#include "framing/forms/FszPrt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/Cp932.h"
#include "common/UserIO.h"
#include "common/forms/PrintPreview.h"
#include "framing/draw/FszPrintPage.h"

namespace vorb {

namespace {

// Converts the UTF-8 source literals used for every caption, tooltip and accessible name into
// QString.
QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TFsz_Prt::TFsz_Prt(FszEditor& ed, const std::filesystem::path& programFolder, const std::string& projectName,
                   QWidget* parent)
    : QDialog(parent), ed_(ed), program_(programFolder), project_(projectName) {
  setObjectName("Fsz_Prt");
  setWindowTitle(U("伏図印刷"));
  auto* root = new QVBoxLayout(this);
  lbFszPrint = new QLabel(this);
  lbFszPrint->setObjectName("lbFszPrint");
  root->addWidget(lbFszPrint);

  pnFszPrtPartApo = new QWidget(this);
  pnFszPrtPartApo->setObjectName("pnFszPrtPartApo");
  auto* kinds = new QGridLayout(pnFszPrtPartApo);
  auto box = [&](const char* name, const char* caption, int row, int col) {
    auto* b = new QCheckBox(U(caption), pnFszPrtPartApo);
    b->setObjectName(name);
    b->setAccessibleName(U(caption));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    kinds->addWidget(b, row, col, Qt::AlignLeft);
    return b;
  };
  // cbKind is filled through the kPrt index constants, not in screen-row order, so cbKind[k] lines
  // up with Settings.Print[k] in FormShow and ReadControls.
  cbKind[kPrtColumns] = box("cbFszPrtCol", "基礎・柱", 0, 0);
  cbFszPrtCNum = box("cbFszPrtCNum", "基礎・柱番号", 0, 1);
  cbKind[kPrtBeams] = box("cbFszPrtBeam", "梁", 1, 0);
  cbFszPrtGNum = box("cbFszPrtGNum", "梁番号", 1, 1);
  cbKind[kPrtWalls] = box("cbFszPrtWall", "壁", 2, 0);
  cbFszPrtWNum = box("cbFszPrtWNum", "壁番号", 2, 1);
  // Openings have no number box, so this is the one kind left out of the pairs below.
  cbKind[kPrtOpenings] = box("cbFszPrtFix", "壁開口", 3, 0);
  cbKind[kPrtRPlates] = box("cbFszPrtFs", "耐圧版", 4, 0);
  cbFszPrtRNum = box("cbFszPrtRNum", "耐圧版番号", 4, 1);
  cbKind[kPrtSlabs] = box("cbFszPrtSlab", "スラブ", 5, 0);
  cbFszPrtSNum = box("cbFszPrtSNum", "スラブ番号", 5, 1);
  // A kind and its numbers exclude each other.
  auto pair = [](QCheckBox* a, QCheckBox* b) {
    // Only user clicks emit clicked; setChecked calls, as in FormShow, bypass this exclusion,
    // which is why bbtb972Click checks the slab pair again.
    QObject::connect(a, &QCheckBox::clicked, b, [a, b] {
      if (a->isChecked()) b->setChecked(false);
    });
    QObject::connect(b, &QCheckBox::clicked, a, [a, b] {
      if (b->isChecked()) a->setChecked(false);
    });
  };
  pair(cbKind[kPrtColumns], cbFszPrtCNum);
  pair(cbKind[kPrtBeams], cbFszPrtGNum);
  pair(cbKind[kPrtWalls], cbFszPrtWNum);
  pair(cbKind[kPrtRPlates], cbFszPrtRNum);
  pair(cbKind[kPrtSlabs], cbFszPrtSNum);
  root->addWidget(pnFszPrtPartApo);

  pnFszPrtLetter = new QWidget(this);
  pnFszPrtLetter->setObjectName("pnFszPrtLetter");
  auto* letters = new QGridLayout(pnFszPrtLetter);
  const char* rows[] = {"基礎/柱", "    梁", "    壁", "壁開口", "耐圧版", "スラブ"};
  const char* lineNames[] = {"seColLine", "seBeamLine", "seWallLIne"};
  const char* letterNames[] = {"seColLetter", "seBeamLetter", "seWallLetter", "seFixLetter", "seRSlabLetter",
                               "seSlabletter"};
  // A size box of row r with its caption in front, at column col.
  auto sizeBox = [&](int r, int col, const char* caption, const char* name, int lo, int hi) {
    auto* lb = new QLabel(U(caption), pnFszPrtLetter);
    auto* s = new QSpinBox(pnFszPrtLetter);
    s->setObjectName(name);
    s->setRange(lo, hi);
    s->setAccessibleName(U(rows[r]) + U(" ") + U(caption));
    lb->setBuddy(s);
    letters->addWidget(lb, r, col);
    letters->addWidget(s, r, col + 1);
    return s;
  };
  // Example: row 0 gets its caption in column 0, a line box (1 to 9) in columns 1–2 and a letter
  // box (30 to 70) in columns 3–4. Rows 3 to 5 get only the letter box, matching seLine's three
  // entries against seLetter's six.
  for (int r = 0; r < 6; ++r) {
    letters->addWidget(new QLabel(U(rows[r]), pnFszPrtLetter), r, 0);
    if (r < 3) seLine[static_cast<size_t>(r)] = sizeBox(r, 1, "線", lineNames[r], 1, 9);
    seLetter[static_cast<size_t>(r)] = sizeBox(r, 3, "字", letterNames[r], 30, 70);
  }
  root->addWidget(pnFszPrtLetter);
  // The size panel starts hidden; bbLetterApoClick shows exactly one of the two panels at a time.
  pnFszPrtLetter->hide();

  auto* scaleRow = new QHBoxLayout;
  auto* scaleLabel = new QLabel(U("計測数値（ｍ）"), this);
  edScale = new QLineEdit(this);
  edScale->setObjectName("edScale");
  edScale->setToolTip(U("計測した値をｍ単位で入力"));
  edScale->setAccessibleName(U("計測数値（ｍ）"));
  scaleLabel->setBuddy(edScale);
  scaleRow->addWidget(scaleLabel);
  scaleRow->addWidget(edScale);
  root->addLayout(scaleRow);

  auto* buttons = new QHBoxLayout;
  auto button = [&](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(U(caption), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    buttons->addWidget(b);
  };
  button(bbtb972, "bbtb972", "印刷実行");
  button(bbLetterApo, "bbLetterApo", "文字/線指定");
  button(bbtb973, "bbtb973", "プリンタ詳細");
  button(bbtb974, "bbtb974", "縮 尺 設 定");
  button(BitBtn1, "BitBtn1", "縮 尺 確 認");
  root->addLayout(buttons);
  connect(bbtb972, &QPushButton::clicked, this, [this] { bbtb972Click(); });
  connect(bbLetterApo, &QPushButton::clicked, this, [this] { bbLetterApoClick(); });
  connect(bbtb973, &QPushButton::clicked, this, [this] {
    QPrinter printer;
    QPrintDialog d(&printer, this);
    d.exec();
  });
  connect(bbtb974, &QPushButton::clicked, this, [this] { bbtb974Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TFsz_Prt::showEvent(QShowEvent* e) {
  // shown_ makes FormShow run only on the first show, so a dialog shown again keeps the user's
  // edits instead of reloading the file.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QDialog::showEvent(e);
}

void TFsz_Prt::FormShow() {
  ed_.PrintingPlan = false;
  lbFszPrint->setText(QString::fromStdString(ed_.FloorName(ed_.CurFloor)));
  bbLetterApo->setText(U("文字/線指定"));
  bbLetterApo->setToolTip(U("文字/線の大きさ指定へ切り替え"));
  // Settings is replaced wholesale by the file's contents. The number boxes are not loaded here,
  // so they start unchecked.
  Settings = LoadFszMesuring(program_);
  edScale->setText(QString::fromStdString(Settings.MeasuredText));
  for (size_t k = 0; k < cbKind.size(); ++k) cbKind[k]->setChecked(Settings.Print[k]);
  for (size_t k = 0; k < seLine.size(); ++k) seLine[k]->setValue(Settings.LineWidth[k]);
  for (size_t k = 0; k < seLetter.size(); ++k) seLetter[k]->setValue(Settings.Letter[k]);
}

void TFsz_Prt::ReadControls() {
  for (size_t k = 0; k < cbKind.size(); ++k) Settings.Print[k] = cbKind[k]->isChecked();
  Settings.ColumnNumbers = cbFszPrtCNum->isChecked();
  Settings.BeamNumbers = cbFszPrtGNum->isChecked();
  Settings.WallNumbers = cbFszPrtWNum->isChecked();
  Settings.RPlateNumbers = cbFszPrtRNum->isChecked();
  Settings.SlabNumbers = cbFszPrtSNum->isChecked();
  for (size_t k = 0; k < seLine.size(); ++k) Settings.LineWidth[k] = seLine[k]->value();
  for (size_t k = 0; k < seLetter.size(); ++k) Settings.Letter[k] = seLetter[k]->value();
  // The spin box ranges already bound line widths and letter sizes. The measured text, taken as
  // UTF-8, is passed through CutToBytes with a limit of 10.
  Settings.MeasuredText = CutToBytes(edScale->text().toStdString(), 10);
}

void TFsz_Prt::FormClose() {
  // closeEvent and done can both arrive for one dialog. For example, done(Accepted) saves, and a
  // later close event returns here without saving twice.
  if (closed_) return;
  closed_ = true;
  ReadControls();
  SaveFszMesuring(program_, Settings);
  ed_.PrintingPlan = false;
}

void TFsz_Prt::closeEvent(QCloseEvent* e) {
  FormClose();
  QDialog::closeEvent(e);
}

void TFsz_Prt::done(int r) {
  FormClose();
  QDialog::done(r);
}

void TFsz_Prt::bbtb972Click() {
  // Checked before ReadControls, so a rejected click leaves Settings as it was.
  if (cbKind[kPrtSlabs]->isChecked() && cbFszPrtSNum->isChecked()) {
    ShowError(kMsgFszSlabNameAndNumber);
    return;
  }
  ReadControls();
  // An empty measure becomes kFszDefaultMeasure and is written back into the edit, so the user
  // sees the value used and FormClose saves it.
  if (Settings.MeasuredText.empty()) Settings.MeasuredText = kFszDefaultMeasure;
  edScale->setText(QString::fromStdString(Settings.MeasuredText));
  PrintJob job;
  // A false return from FszPlanJob stops here without starting the print.
  if (!FszPlanJob(ed_, Settings, project_, job)) return;
  RunPrintJob(job, this);
}

void TFsz_Prt::bbLetterApoClick() {
  // If the size panel is visible, it is hidden and the kind panel is shown, with the caption set
  // back to the size-switch text. Otherwise the reverse happens.
  const bool letters = pnFszPrtLetter->isVisible();
  pnFszPrtLetter->setVisible(!letters);
  pnFszPrtPartApo->setVisible(letters);
  bbLetterApo->setText(U(letters ? "文字/線指定" : "印刷部位指定"));
  bbLetterApo->setToolTip(U(letters ? "文字/線の大きさ指定へ切り替え" : "印刷対象部位の指定へ切り替え"));
}

void TFsz_Prt::bbtb974Click() {
  ReadControls();
  // The scale-set job always runs, while the scale-check job below may be refused by
  // FszScaleCheckJob.
  RunPrintJob(FszScaleSetJob(Settings), this);
}

void TFsz_Prt::BitBtn1Click() {
  ReadControls();
  PrintJob job;
  if (!FszScaleCheckJob(Settings, job)) return;
  RunPrintJob(job, this);
}

}  // namespace vorb
