#include "takeoff/forms/ComplexFormula.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "takeoff/data/CfFiles.h"
#include "takeoff/forms/CfPlanBox.h"

namespace vorb {

TComplexFormula::TComplexFormula(const fs::path& workFolder, const fs::path& shareFolder, QWidget* parent)
    : QDialog(parent) {
  setObjectName("ComplexFormula");
  setWindowTitle("意匠積算");
  SetTakeoffFolders(d_, workFolder, shareFolder);
  LoadTakeoffData(d_);
  BuildControls();
}

TComplexFormula::~TComplexFormula() = default;

void TComplexFormula::BuildControls() {
  setFont(QFont("MS PGothic", 9));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  PageControl1 = new QTabBar(this);
  PageControl1->setObjectName("PageControl1");
  for (const char* t : {"内部", "外部", "軸関連", "外構", "建具周", "断熱他"}) PageControl1->addTab(t);
  outer->addWidget(PageControl1);

  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  outer->addWidget(Panel2, 1);
  auto* row = new QHBoxLayout(Panel2);
  row->setContentsMargins(2, 2, 2, 2);

  LeftTools = new QWidget(Panel2);
  LeftTools->setObjectName("LeftTools");
  LeftTools->setFixedWidth(210);
  LeftToolsLayout = new QVBoxLayout(LeftTools);
  LeftToolsLayout->setContentsMargins(0, 0, 0, 0);
  LeftToolsLayout->addStretch(1);
  row->addWidget(LeftTools);

  auto* centre = new QVBoxLayout;
  HeaderPanel = new QWidget(Panel2);
  HeaderPanel->setObjectName("HeaderPanel");
  centre->addWidget(HeaderPanel);
  PlanOptions = new QWidget(Panel2);  // the plan's display options strip (BuildPlanOptions)
  centre->addWidget(PlanOptions);
  ScrollBox1 = new QScrollArea(Panel2);
  ScrollBox1->setObjectName("ScrollBox1");
  PaintBox1 = new CfPlanBox(d_, e_);
  ScrollBox1->setWidget(PaintBox1);
  ScrollBox1->setWidgetResizable(true);
  centre->addWidget(ScrollBox1, 3);
  PageControl2 = new QTabBar(Panel2);
  PageControl2->setObjectName("PageControl2");
  for (const char* t : {"床[F1]", "巾木[F2]", "壁[F3]", "天井[F4]", "雑[F5]"}) PageControl2->addTab(t);
  centre->addWidget(PageControl2);
  Panel25 = new QWidget(Panel2);
  Panel25->setObjectName("Panel25");
  centre->addWidget(Panel25, 2);
  row->addLayout(centre, 1);

  RoomPanel = new QWidget(Panel2);
  RoomPanel->setObjectName("RoomPanel");
  RoomPanel->setFixedWidth(230);
  auto* right = new QVBoxLayout(RoomPanel);
  right->setContentsMargins(0, 0, 0, 0);
  StringGrid1 = new QTableWidget(1, 2, RoomPanel);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  right->addWidget(StringGrid1, 1);
  ListBox4 = new QListWidget(RoomPanel);
  ListBox4->setObjectName("ListBox4");
  right->addWidget(ListBox4, 1);
  row->addWidget(RoomPanel);

  BuildHeaderPanel(HeaderPanel);
  BuildItemPanel(Panel25);
  BuildPlanOptions(PlanOptions);
  resize(1280, 900);
}

void TComplexFormula::closeEvent(QCloseEvent* e) {
  SaveTakeoffData(d_);
  e->accept();
}

}  // namespace vorb
