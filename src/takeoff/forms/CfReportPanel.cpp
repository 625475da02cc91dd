/*
 * Builds the print panel and runs its two commands: 印刷実行 lays out the chosen Type A reports and
 * prints them, and Excelへ出力 writes them to a workbook. The controls are a command row and a
 * foldable box of choices: rooms, report types, page options and two condition sentences. Both
 * commands follow the same order: first take what is typed in the condition boxes, then read
 * Choice, then stop on any ReportRoomGuard message, then for 全部屋 commit the open room through the
 * window's callback. Two scope guards make sure the window's ShowListEnd and the exporting_ flag
 * are settled however the run ends.
 */
#include "takeoff/forms/CfReportPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/PrintPreview.h"
#include "common/forms/WebAddress.h"
#include "shell/Global.h"
#include "specs/ShiyoSub.h"
#include "takeoff/draw/CfTypeAExport.h"
#include "takeoff/forms/CfFormWidgets.h"

namespace vorb {

namespace {

// Gives a widget its object name and accessible name and returns the same pointer, so a control
// can be created, named and stored in one expression.
template <class W>
W* Named(W* w, const char* name, const QString& accessible) {
  w->setObjectName(name);
  w->setAccessibleName(accessible);
  return w;
}

// An edit inside a sentence: the text before it is its buddy, and the
// whole sentence its accessible name.
QLineEdit* SentenceEdit(const char* name, const QString& before, const QString& after, const QString& value,
                        QGridLayout* grid, int row, QWidget* parent) {
  // Lays out the sentence across columns 0 to 2 of the given grid row: the leading text, a
  // 60-pixel edit, then the trailing text.
  auto* l = new QLabel(before, parent);
  auto* e = Named(new QLineEdit(value, parent), name, before + after);
  e->setFixedWidth(60);
  l->setBuddy(e);
  grid->addWidget(l, row, 0);
  grid->addWidget(e, row, 1);
  grid->addWidget(new QLabel(after, parent), row, 2);
  return e;
}

// 全部屋 loads each room into the editor: the window is told after the
// walk, however it ends.
struct AllRoomsWalk {
  // Holds a pointer to the window's callback rather than a copy. A null pointer (individual rooms)
  // or an empty function does nothing. The destructor runs on a normal return and on an exception
  // alike.
  const std::function<void()>* after = nullptr;
  ~AllRoomsWalk() {
    if (after && *after) (*after)();
  }
};

// Leaves the export mode however the export ends.
struct ExportModeGuard {
  // Sets the flag on construction and clears it on destruction, so Exporting() is true exactly
  // while the guard is alive.
  bool& mode;
  explicit ExportModeGuard(bool& m) : mode(m) { mode = true; }
  ~ExportModeGuard() { mode = false; }
};

}  // namespace

CfReportPanel::CfReportPanel(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, QWidget* parent)
    : QWidget(parent), d_(d), e_(e), w_(w) {
  setObjectName("CfReportPanel");
  auto* top = new QVBoxLayout(this);
  auto* commands = new QHBoxLayout;
  CheckBox34 = Named(new QCheckBox("印刷", this), "CheckBox34", "印刷");
  BitBtn23 = Named(new QPushButton("ﾌﾟﾘﾝﾀ", this), "BitBtn23", "ﾌﾟﾘﾝﾀ");
  BitBtn21 = Named(new QPushButton("印刷実行", this), "BitBtn21", "印刷実行");
  BitBtn27 = Named(new QPushButton("Excelへ出力", this), "BitBtn27", "Excelへ出力");
  BitBtn27->setToolTip("A2,A3およびA4ﾀｲﾌﾟの印刷部をエクセルデータ作成・出力します。");
  // Both commands wait for 印刷 to open them.
  BitBtn21->setEnabled(false);
  BitBtn27->setEnabled(false);
  for (QWidget* wd : std::initializer_list<QWidget*>{CheckBox34, BitBtn23, BitBtn21, BitBtn27}) commands->addWidget(wd);
  commands->addStretch();
  top->addLayout(commands);
  // The choices under the commands, in one box that can fold away.
  options_ = new QWidget(this);
  options_->setObjectName("ReportOptions");
  auto* body = new QVBoxLayout(options_);
  body->setContentsMargins(0, 0, 0, 0);
  top->addWidget(options_);

  // Neither radio button starts checked, so Choice reports Rooms as -1 until 印刷 checks 個別 or the
  // user picks one. The button ids 0 and 1 match the Rooms values.
  auto* rooms = Named(new QGroupBox(this), "RadioGroup12", "個別 / 全部屋");
  auto* roomsLayout = new QHBoxLayout(rooms);
  SingleRoom = Named(new QRadioButton("個別", rooms), "RadioGroup12_0", "個別");
  AllRooms = Named(new QRadioButton("全部屋", rooms), "RadioGroup12_1", "全部屋");
  auto* group = new QButtonGroup(rooms);
  group->addButton(SingleRoom, 0);
  group->addButton(AllRooms, 1);
  roomsLayout->addWidget(SingleRoom);
  roomsLayout->addWidget(AllRooms);
  roomsLayout->addStretch();
  body->addWidget(rooms);

  // Every report-type and page-option box starts ticked.
  auto check = [&](const char* name, const char* caption) {
    auto* c = Named(new QCheckBox(caption, this), name, caption);
    c->setChecked(true);
    return c;
  };
  auto* types = new QGridLayout;
  CheckBox35 = check("CheckBox35", "TypeA1計算根拠図");
  CheckBox42 = check("CheckBox42", "TypeA1s立面展開");
  CheckBox36 = check("CheckBox36", "TypeA2平面面積図");
  CheckBox40 = check("CheckBox40", "TypeA3数量根拠式");
  CheckBox41 = check("CheckBox41", "TypeA4部材計算書");
  CheckBox39 = check("CheckBox39", "上に綴代余白確保");
  CheckBox43 = check("CheckBox43", "TypeA1s色塗表現");
  CheckBox38 = check("CheckBox38", "ﾍﾟｰｼﾞ開始No.");
  // Each box as wide as its caption, so that a click beside it is no click on it.
  types->addWidget(CheckBox35, 0, 0, Qt::AlignLeft);
  types->addWidget(CheckBox42, 0, 1, Qt::AlignLeft);
  types->addWidget(CheckBox36, 0, 2, Qt::AlignLeft);
  types->addWidget(CheckBox40, 1, 0, Qt::AlignLeft);
  types->addWidget(CheckBox41, 1, 1, Qt::AlignLeft);
  types->addWidget(CheckBox39, 2, 0, Qt::AlignLeft);
  types->addWidget(CheckBox43, 2, 1, Qt::AlignLeft);
  auto* pageNo = new QHBoxLayout;
  // The first page number starts at "1". It is passed on as raw text and is only parsed during
  // layout.
  Edit51 = Named(new QLineEdit("1", this), "Edit51", "ﾍﾟｰｼﾞ開始No.");
  Edit51->setFixedWidth(60);
  pageNo->addWidget(CheckBox38);
  pageNo->addWidget(Edit51);
  pageNo->addStretch();
  types->addLayout(pageNo, 2, 2);
  body->addLayout(types);

  auto* options = new QGridLayout;
  // The condition boxes show the project's stored text and take a new value only through Enter or
  // through TakeTypedConditions.
  Edit52 = SentenceEdit("Edit52", "5. 根拠図印刷(TypeA1とTypeA2)時に対象部屋の縦横比で横長が縦長の",
                        "倍以上は部屋を分割し2段で印刷する。", Q(d_.Condition.SplitRatio), options, 0, this);
  Edit25 = SentenceEdit("Edit25", "7. 1箇所の建具面積が", "m2以下は壁面積から控除しない。", Q(d_.Condition.FittingMin),
                        options, 1, this);
  options->setColumnStretch(3, 1);
  body->addLayout(options);
  top->addStretch();

  connect(CheckBox34, &QCheckBox::toggled, this, [this](bool on) { CheckBox34Click(on); });
  connect(BitBtn21, &QPushButton::clicked, this, [this] { BitBtn21Click(); });
  connect(BitBtn23, &QPushButton::clicked, this, [this] { BitBtn23Click(); });
  connect(BitBtn27, &QPushButton::clicked, this, [this] { BitBtn27Click(); });
  // Edit52 must be a whole number (whole = true) and Edit25 any real number.
  OnEnter(Edit52, [this] { TakeCondition(Edit52, d_.Condition.SplitRatio, true); });
  OnEnter(Edit25, [this] { TakeCondition(Edit25, d_.Condition.FittingMin, false); });
  setTabOrder(CheckBox34, BitBtn23);
  setTabOrder(BitBtn23, BitBtn21);
  setTabOrder(BitBtn21, BitBtn27);
}

CfReportPanel::~CfReportPanel() = default;

// Rooms is 0 for 個別, 1 for 全部屋 and -1 when neither is checked. Types follow the order A1, A1s, A2,
// A3, A4.
CfReportChoice CfReportPanel::Choice() const {
  CfReportChoice c;
  c.Rooms = SingleRoom->isChecked() ? 0 : AllRooms->isChecked() ? 1 : -1;
  c.Types = {CheckBox35->isChecked(), CheckBox42->isChecked(), CheckBox36->isChecked(), CheckBox40->isChecked(),
             CheckBox41->isChecked()};
  c.Binding = CheckBox39->isChecked();
  c.ColourFill = CheckBox43->isChecked();
  c.PageNumbers = CheckBox38->isChecked();
  c.FirstPage = Edit51->text().trimmed().toStdString();
  // The two conditions as the project keeps them, which the quantities use too.
  c.WideRatio = d_.Condition.SplitRatio;
  c.DeductLimit = d_.Condition.FittingMin;
  return c;
}

bool CfReportPanel::StartAllRooms(const CfReportChoice& c) {
  // Only 全部屋 with a CommitOpenRoom set can refuse. 個別, or no callback, always lets the run go
  // ahead.
  return c.Rooms != 1 || !CommitOpenRoom || CommitOpenRoom();
}

bool CfReportPanel::TakeCondition(QLineEdit* box, std::string& stored, bool whole) {
  // The box's text is parsed only to check it; on success the trimmed text itself is stored, not
  // the parsed number, so " 2 " is kept as "2". On failure the box goes back to the stored text
  // and is selected for retyping.
  const std::string typed = box->text().trimmed().toStdString();
  int32_t n = 0;
  double v = 0;
  if (whole ? !TryTextToInt(typed, n) : !TryTextToReal(typed, v)) {
    ShowError(whole ? NotIntegerMessage(typed) : NotRealMessage(typed));
    box->setText(Q(stored));
    box->setFocus();
    box->selectAll();
    return false;
  }
  stored = typed;
  return true;
}

bool CfReportPanel::TakeTypedConditions() {
  // A box whose text already equals the stored value is not parsed again. The && short-circuits,
  // so Edit25 is not checked when Edit52 is refused.
  return (Edit52->text().trimmed().toStdString() == d_.Condition.SplitRatio ||
          TakeCondition(Edit52, d_.Condition.SplitRatio, true)) &&
         (Edit25->text().trimmed().toStdString() == d_.Condition.FittingMin ||
          TakeCondition(Edit25, d_.Condition.FittingMin, false));
}

CfReportSource CfReportPanel::Source() { return CfReportSource{d_, e_, w_, G().BukkenHeader.ProjectName}; }

void CfReportPanel::FoldOptions(bool fold) {
  fold_ = fold;
  // Unfolded, the options are always visible; folded, they follow the 印刷 tick.
  options_->setVisible(!fold_ || CheckBox34->isChecked());
}

void CfReportPanel::CheckBox34Click(bool on) {
  // Unticking disables 印刷実行 only; Excelへ出力 keeps its current state.
  if (fold_) options_->setVisible(on);
  if (!on) {
    BitBtn21->setText("実行");
    BitBtn21->setEnabled(false);
    return;
  }
  // 印刷 starts from the open room with its calculation drawing.
  SingleRoom->setChecked(true);
  CheckBox35->setChecked(true);
  BitBtn21->setEnabled(true);
  BitBtn27->setEnabled(true);
}

// Order matters: conditions are taken first so that Choice copies the values just typed.
void CfReportPanel::BitBtn21Click() {
  if (!TakeTypedConditions()) return;
  const CfReportChoice c = Choice();
  if (const std::string guard = ReportRoomGuard(c, e_); !guard.empty()) {
    ShowMessage(guard);
    return;
  }
  // With no room option chosen, printing stops without a message.
  if (c.Rooms < 0 || !StartAllRooms(c)) return;
  // The document is laid out whole before a job starts: a room whose
  // reports fail leaves no half-printed job behind.
  std::shared_ptr<RecordingCanvas> pages;
  try {
    // The walk object lives inside the try block, so ShowListEnd runs as the block is left, before
    // either catch handler shows an error.
    AllRoomsWalk walk{c.Rooms == 1 ? &ShowListEnd : nullptr};
    CfReportSource src = Source();
    pages = LayOutTypeAReports(src, c);
  } catch (const std::invalid_argument& ex) {
    // The first page number is no whole number: back to its box.
    ShowError(ex.what());
    Edit51->setFocus();
    Edit51->selectAll();
    return;
  } catch (const std::exception& ex) {
    ShowError(ex.what());
    return;
  }
  // printer_ is still null here when ﾌﾟﾘﾝﾀ has never been pressed.
  RunPrintJob(TypeAReportJob(pages), this, printer_.get());
}

void CfReportPanel::BitBtn23Click() {
  // The printer is created on first use and kept, so the settings chosen in the dialog carry over
  // to later print jobs. The dialog's result is not checked.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::PrinterResolution);
  QPrintDialog dialog(printer_.get(), this);
  dialog.exec();
}

void CfReportPanel::BitBtn27Click() {
  if (!TakeTypedConditions()) return;
  const CfReportChoice c = Choice();
  if (const std::string guard = ReportRoomGuard(c, e_); !guard.empty()) {
    ShowMessage(guard);
    return;
  }
  // Unlike printing, Rooms -1 is not stopped here, and StartAllRooms lets it through.
  if (!StartAllRooms(c)) return;
  std::filesystem::path book;
  {
    AllRoomsWalk walk{c.Rooms == 1 ? &ShowListEnd : nullptr};
    ExportModeGuard mode(exporting_);
    try {
      CfReportSource src = Source();
      book = ExportTypeAWorkbook(src, c, e_.ExportGrid);
    } catch (const std::exception& ex) {
      ShowError(ex.what());
      return;
    }
  }
  // The default answer is No. Yes opens the workbook and passes its folder along.
  if (UI().Ask(MsgKind::Confirmation, PathText(book.filename()) + "を作成しました。\r\n開きますか？", Buttons::YesNo,
               Answer::No, false) == Answer::Yes)
    OpenReferenceAddress(Q(PathText(book)), book.parent_path());
}

}  // namespace vorb
