// The plan's editing aids: 作成 of the zoom tool (a closed frame of core
// lines offset by the typed distance), the group frame and the XY move of
// grouped line ends, the measuring reference on a grid line, the wall
// stepping of the elevation and the switches that show their state in
// colour.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfPlanPointer.h"
#include "takeoff/location/CfEditAids.h"
#include "takeoff/location/CfExteriorKinds.h"
#include "takeoff/location/CfFrameZoom.h"

namespace vorb {

namespace {

constexpr int kInteriorPage = 0, kExteriorPage = 1;
constexpr int kUnset = 9999;

const char* const kZoomValueMissing =
    "左のZoom値入力欄に、単位mでZoom値を入力してください。\r\n"
    "マイナス(-)値は指定線分から内側に縮小、それ以外は拡大し仮芯線を作成できます。";
const char* const kFrameNotClosed =
    "指定された2重壁芯線が閉じていないか、単線がﾌﾚｰﾑから持ち出しているため処理を続行できません。\r\n"
    "再度指定するか、線分で余分な線を消してください。";

// A switch that shows its state in colour: red with white bold text, or
// the plain colour with black text.
void ColourSwitch(QCheckBox* box, bool red, const char* plain) {
  if (!box) return;
  box->setStyleSheet(red ? "QCheckBox { background: #FF0000; color: #FFFFFF; font-weight: bold; }"
                         : QString("QCheckBox { background: %1; color: #000000; font-weight: normal; }").arg(QString::fromLatin1(plain)));
}

// The number typed in a box (empty: 0); false, after the number message
// with the focus back on the box, when it is none.
bool TypedMetres(QLineEdit* box, double& value) {
  value = 0;
  if (!box) return true;
  const std::string text = S(box->text().trimmed());
  if (text.empty() || TryTextToReal(text, value)) return true;
  ShowError(NotRealMessage(text));
  box->setFocus();
  box->selectAll();
  return false;
}

}  // namespace

void TComplexFormula::BuildEditAidsControls() {
  // 作成 of the zoom tool, in its row of the left tool area.
  if (auto* zoom = findChild<QWidget*>("Panel178")) {
    auto* row = new QHBoxLayout(zoom);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(2);
    auto* label = new QLabel(Q("Zm値"), zoom);
    label->setObjectName("Label54");
    Edit43 = new QLineEdit(Q("-0.75"), zoom);
    Edit43->setObjectName("Edit43");
    Edit43->setAccessibleName(Q("Zm値"));
    Edit43->setFixedWidth(56);
    label->setBuddy(Edit43);
    BitBtn59 = new QPushButton(Q("作成"), zoom);
    BitBtn59->setObjectName("BitBtn59");
    BitBtn59->setToolTip(Q("既存芯線を線種で指定（必ず閉じたﾌﾚｰﾑで）します。、左の入力値により指定線分を拡大・縮小して仮芯線を作ります。"));
    row->addWidget(label);
    row->addWidget(Edit43);
    row->addWidget(new QLabel("m", zoom));
    row->addWidget(BitBtn59, 1);
    connect(BitBtn59, &QPushButton::clicked, this, [this] { BitBtn59Click(); });
  }

  // The wall stepping of the elevation, under its box.
  if (auto* col = qobject_cast<QVBoxLayout*>(ElevationPanel->layout())) {
    auto* row = new QHBoxLayout;
    BitBtn30 = new QPushButton("<<", ElevationPanel);
    BitBtn30->setObjectName("BitBtn30");
    BitBtn29 = new QPushButton(">>", ElevationPanel);
    BitBtn29->setObjectName("BitBtn29");
    row->addWidget(BitBtn30);
    row->addWidget(BitBtn29);
    row->addStretch(1);
    col->addLayout(row);
    connect(BitBtn29, &QPushButton::clicked, this, [this] { StepElevationWall(false); });
    connect(BitBtn30, &QPushButton::clicked, this, [this] { StepElevationWall(true); });
  }

  // Switches that show their state in colour.
  auto* detail = findChild<QCheckBox*>("CheckBox13");
  auto* colours = findChild<QCheckBox*>("CheckBox22");
  auto* names = findChild<QCheckBox*>("CheckBox23");
  auto* done = findChild<QCheckBox*>("CheckBox51");
  const auto showDetail = [detail] { ColourSwitch(detail, detail->isChecked(), "#E6FFE6"); };
  const auto showColours = [colours] { ColourSwitch(colours, !colours->isChecked(), "#FFFFFF"); };
  const auto showDone = [this, done] {
    if (e_.Page1 == kAroundFittingsPage) return;
    ColourSwitch(done, done->isChecked(), "#FFFFFF");
  };
  if (detail) {
    ColourSwitch(detail, detail->isChecked(), "#E6FFE6");
    connect(detail, &QCheckBox::toggled, this, showDetail);
  }
  if (colours && names) {
    ColourSwitch(colours, !colours->isChecked(), "#FFFFFF");
    connect(colours, &QCheckBox::toggled, this, showColours);
    connect(names, &QCheckBox::toggled, this, showColours);
  }
  if (done) {
    ColourSwitch(done, done->isChecked(), "#FFFFFF");
    connect(done, &QCheckBox::toggled, this, showDone);
  }
  // 立面 shows the marked wall of the open room, else its first.
  if (auto* elevation = findChild<QCheckBox*>("CheckBox20"))
    connect(elevation, &QCheckBox::toggled, this, [this](bool on) {
      if (on && e_.Page1 != kAroundFittingsPage && !e_.Room.lines[CfRoomRecords::kLines].empty())
        SelectElevationEdge(kUnset);
    });
}

void TComplexFormula::BitBtn59Click() {
  if (e_.Page1 == kInteriorPage) {
    const std::string text = S(Edit43->text().trimmed());
    double distance = 0;
    if (text.empty()) {
      ShowMessage(kZoomValueMissing);
      Edit43->setFocus();
    } else if (TypedMetres(Edit43, distance)) {
      e_.ZoomToolTag = 1;
      e_.FrameSegsA.clear();
      e_.FrameSegsB.clear();
      if (!BuildOffsetFrame(e_, geo_, distance)) {
        PaintBox1->update();
        ShowMessage(kFrameNotClosed);
      } else {
        for (CfCoreLineRec& l : e_.CfCurCoreLines) l.SetPick(0);
        PaintBox1->repaint();  // the blue frame and its red offset behind the question
        if (UI().Ask(MsgKind::Confirmation, ZoomFrameQuestion(distance), Buttons::YesNo, Answer::Yes, false) ==
            Answer::Yes) {
          AddOffsetFrameAsCoreLines(e_);
          ShowCoreLineCounts();
        }
      }
      e_.ZoomToolTag = 0;
    }
  } else if (e_.Page1 == kExteriorPage) {
    if (Edit43->text().trimmed().isEmpty()) Edit43->setText("0");
    double distance = 0;
    if (e_.FrameSegsA.empty()) {
      ShowMessage(kNoOuterFrameNotice);
    } else if (TypedMetres(Edit43, distance)) {
      ZoomOuterFrame(e_, geo_, distance);
      ShowCoreLineCounts();
    }
  }
  PaintBox1->update();
}

void TComplexFormula::PickGroupFrameOrMove(int x, int y) {
  if (!Checked("CheckBox83")) return;
  CfPlanView& v = PaintBox1->View();
  if (!e_.PlanFrameActive) {
    v.FrameStartX = x;
    v.FrameStartY = y;
    v.FrameEndX = v.FrameEndY = kUnset;
    e_.PlanFrameActive = true;
    return;
  }
  const GeoPoint a = PlanPointAt(v.FrameStartX, v.FrameStartY), b = PlanPointAt(x, y);
  // The angle A frames along the dragged line, as the frame is drawn.
  const std::array<GeoPoint, 4> frame = LineAngle() == kAngleFree ? ObliqueFrame(a, b) : FrameCorners(a, b);
  if (Checked("CheckBox29"))
    ToggleGroupMarksInFrame(e_, geo_, frame);
  else
    SelectCoreLinesInFrame(e_, geo_, frame);
  v.FrameStartX = v.FrameStartY = v.FrameEndX = v.FrameEndY = kUnset;
  e_.PlanFrameActive = false;
  PaintBox1->update();
}

void TComplexFormula::CollectGroupedLineEnds() {
  vorb::CollectGroupedLineEnds(e_);
  PaintBox1->update();
}

void TComplexFormula::MoveGroupedWalls() {
  double dx = 0, dy = 0;
  if (!TypedMetres(findChild<QLineEdit*>("Edit15"), dx) || !TypedMetres(findChild<QLineEdit*>("Edit16"), dy)) return;
  vorb::MoveGroupedWalls(e_, geo_, dx, dy);
  PaintBox1->update();
}

// Only while the measuring reference is asked for, over an underlay, with
// no opening under the pointer.
void TComplexFormula::PickMeasureReferenceLine(Qt::KeyboardModifiers, int x, int y) {
  if (!e_.UnderlayShown || !CheckBox79->isChecked()) return;
  for (const CfSegRec& s : e_.CfCurOpeningSegs)
    if (s.Link() == 1) return;
  vorb::PickMeasureReferenceLine(e_, PlanPointAt(x, y));
  PaintBox1->update();
}

void TComplexFormula::StepElevationWall(bool forward) {
  if (vorb::StepElevationWall(e_, forward) == 0) return;
  const CfLineRec& wall = e_.Room.lines[CfRoomRecords::kLines][static_cast<size_t>(e_.LineListTag - 1)];
  Edit36->setText(Q(FormatFix3(wall.F32(104))));
  Edit37->setText(Q(FormatFix3(wall.F32(60))));
  RepaintPlanView();
  PaintBox2->update();
}

}  // namespace vorb
