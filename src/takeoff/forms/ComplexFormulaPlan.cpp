// The plan view of 意匠積算: the strip of display check boxes above the plan
// and the elevation of the chosen wall under them. Every choice repaints
// the plan from the model.
#include <QCheckBox>
#include <QDesktopServices>
#include <QUrl>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"

#include "common/UserIO.h"

namespace vorb {

void TComplexFormula::BuildPlanOptions(QWidget* host) {
  CfPlanView& v = PaintBox1->View();
  auto* outer = new QVBoxLayout(host);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* boxes = new QWidget(host);
  auto* grid = new QGridLayout(boxes);
  grid->setContentsMargins(2, 0, 2, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);
  outer->addWidget(boxes);

  struct Choice {
    const char* name;
    const char* caption;
    bool* field;
  };
  const Choice choices[] = {
      {"CheckBox28", "全図", &v.WholeImage},        {"CheckBox87", "通表示", &e_.ShowGridLines},
      {"CheckBox89", "上裏", &e_.SoffitArea},       {"CheckBox4", "Pt#", &v.PointNumbers},
      {"CheckBox2", "周囲長", &v.Perimeter},        {"CheckBox3", "平面積", &v.PlanArea},
      {"CheckBox5", "壁面積", &v.WallArea},         {"CheckBox22", "線色", &v.LineColours},
      {"CheckBox23", "線名", &v.LineNames},         {"CheckBox85", "線長", &v.LineLengths},
      {"CheckBox106", "線高", &v.LineHeights},      {"CheckBox51", "済所", &v.Done},
      {"CheckBox13", "開口詳細", &v.OpeningDetail}, {"CheckBox59", "開口非表示", &v.HideOpenings},
      {"CheckBox94", "梁", &v.Beams},               {"CheckBox20", "立面", &v.Elevation},
      {"CheckBox58", "済雑", &v.PickedItemNames},
  };
  constexpr int kPerRow = 8;
  int k = 0;
  for (const Choice& ch : choices) {
    // The measure boxes of the room header (周囲長, 平面積, 壁面積) also
    // choose what the plan shows: those are taken as they are.
    auto* box = findChild<QCheckBox*>(ch.name);
    const bool own = box == nullptr;
    if (own) {
      box = new QCheckBox(QString::fromUtf8(ch.caption), boxes);
      box->setObjectName(ch.name);
    }
    box->setChecked(*ch.field);
    bool* field = ch.field;
    const std::string name = ch.name;
    connect(box, &QCheckBox::toggled, this, [this, field, name](bool on) {
      *field = on;
      if (name == "CheckBox28") {
        CheckBox28Click(on);
      } else if (name == "CheckBox23" && on) {
        // Names marked "passname" are never labelled: the marker goes.
        StripPassNamePrefix(e_);
      } else if (name == "CheckBox20") {
        ElevationPanel->setVisible(on);
      }
      RepaintPlanView();
    });
    if (!own) continue;
    grid->addWidget(box, k / kPerRow, k % kPerRow);
    ++k;
  }
  // Help: the manual opens beside the window; the box only asks for it.
  auto* help = new QCheckBox("Help", boxes);
  help->setObjectName("CheckBox25");
  connect(help, &QCheckBox::toggled, this, [this](bool on) { CheckBox25Click(on); });
  grid->addWidget(help, k / kPerRow, k % kPerRow);
  grid->setColumnStretch(kPerRow, 1);

  // The elevation: its caption (Label38) over the box, both shown with 立面.
  auto* caption = new QLabel(host);
  caption->setObjectName("Label38");
  PaintBox2 = new CfElevationBox(d_, e_, v, caption, host);
  PaintBox2->setFixedHeight(220);
  auto* elevation = new QWidget(host);
  auto* col = new QVBoxLayout(elevation);
  col->setContentsMargins(2, 2, 2, 2);
  col->setSpacing(1);
  col->addWidget(caption);
  col->addWidget(PaintBox2);
  elevation->setVisible(v.Elevation);
  outer->addWidget(elevation);
  ElevationPanel = elevation;
}

void TComplexFormula::RepaintPlanView() {
  PaintBox1->update();
  if (PaintBox2->isVisible()) PaintBox2->update();
}

void TComplexFormula::ShowManualPage() {
  const fs::path page = d_.ShareFolder / "Manual" / "Chapter" / "index.html";
  std::error_code ec;
  if (!fs::is_regular_file(page, ec)) {
    ShowError("マニュアル「Manual/Chapter/index.html」がプログラムフォルダにありません。\r\r");
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string()))))
    ShowError("マニュアル「Manual/Chapter/index.html」を開くことができません。\r\r");
}

}  // namespace vorb
