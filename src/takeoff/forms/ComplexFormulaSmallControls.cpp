// The take-off window's small controls: Ins, Del and 現データ保存 under the
// item grid, the manual pane beside the plan (ﾏﾆｭｱﾙ with its chooser of the
// program folder's PDF manuals) and the soffit/roof switch of the area
// breakdown (上裏> / 屋根>).
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/WebAddress.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfFormulaCheck.h"
#include "takeoff/items/CfItemGrid.h"

namespace vorb {

namespace {

constexpr int kManualPaneWidth = 500;

// The next free cell of a grid filled row by row, perRow to a row.
void AddToNextFreeCell(QGridLayout* grid, QWidget* w, int perRow) {
  int cell = 0;
  while (grid->itemAtPosition(cell / perRow, cell % perRow)) ++cell;
  grid->addWidget(w, cell / perRow, cell % perRow);
}

}  // namespace

void TComplexFormula::BuildSmallControls() {
  OpenManual = [this](const QString& address) { return OpenReferenceAddress(address, d_.ShareFolder); };

  // Ins, Del and 現データ保存 in the button row under the item grid.
  if (QBoxLayout* buttons = BoxLayoutHolding(Panel25, BitBtn43)) {
    BitBtn9 = CfButton("BitBtn9", "Ins", Panel25);
    BitBtn9->setToolTip(Q("現在行に空の行を挿入します。"));
    BitBtn10 = CfButton("BitBtn10", "Del", Panel25);
    BitBtn10->setToolTip(Q("現在行を削除します。"));
    BitBtn7 = CfButton("BitBtn7", "現データ保存", Panel25);
    buttons->insertWidget(0, BitBtn9);
    buttons->insertWidget(1, BitBtn10);
    buttons->addWidget(BitBtn7);
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  }

  // ﾏﾆｭｱﾙ and 上裏> join the display options above the plan.
  auto* help = findChild<QCheckBox*>("CheckBox25");
  auto* grid = help ? qobject_cast<QGridLayout*>(help->parentWidget()->layout()) : nullptr;
  CheckBox27 = CfCheck("CheckBox27", "ﾏﾆｭｱﾙ", help ? help->parentWidget() : PlanOptions);
  BitBtn65 = CfButton("BitBtn65", "上裏>", help ? help->parentWidget() : PlanOptions);
  BitBtn65->setProperty("tag", 0);
  BitBtn65->setToolTip(Q("面積内訳の上裏（上裏>）と屋根（屋根>）を切り替えます。"));
  if (grid) {
    constexpr int kPerRow = 8;  // the display options' columns
    AddToNextFreeCell(grid, CheckBox27, kPerRow);
    AddToNextFreeCell(grid, BitBtn65, kPerRow);
  }
  connect(CheckBox27, &QCheckBox::clicked, this, [this](bool on) { CheckBox27Click(on); });
  connect(BitBtn65, &QPushButton::clicked, this, [this] { BitBtn65Click(); });

  // The manual pane (the help pane's) names the manual the desktop's viewer
  // was asked to open: no page is shown inside the window.
  WebBrowser1 = new QLabel(Panel10);
  WebBrowser1->setObjectName("WebBrowser1");
  WebBrowser1->setWordWrap(true);
  WebBrowser1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Panel10->layout()->addWidget(WebBrowser1);
}

void TComplexFormula::BitBtn9Click() {
  InsertItemGridRows(e_.Grid, 1);
  ShowItemGrid();
  StringGrid5->setFocus();
}

void TComplexFormula::BitBtn10Click() {
  DeleteItemGridRows(e_.Grid, 1);
  // A formula text unlike the remembered one makes the part's rows be
  // written again from the grid.
  Edit11->setText("ComplexFormula");
  ApplyFormulaEdit(e_, std::string(), S(Edit11->text()));
  Edit11->clear();
  ShowItemGrid();
}

void TComplexFormula::BitBtn7Click() {
  SaveFormulaWindowData(false);
  ShowCoreLineCounts();
  PaintBox1->update();
}

void TComplexFormula::CheckBox27Click(bool on) {
  if (!on) {
    Panel10->hide();
    Panel10->setFixedWidth(0);
    return;
  }
  ListManualPdfs();
  OpenManualPane(kManualPaneWidth);
}

void TComplexFormula::BitBtn65Click() {
  const int tag = BitBtn65->property("tag").toInt() == 0 ? 1 : 0;
  BitBtn65->setText(Q(tag == 1 ? "屋根>" : "上裏>"));
  BitBtn65->setProperty("tag", tag);
  PaintBox1->View().SoffitListTag = tag;
  PaintBox1->update();
}

}  // namespace vorb
