// The finishing panels of 意匠部材: the buttons 断熱, 初期化, 接着, タイプ and
// 建具+ in a strip below the tool bar, the left bar of their condition
// panels, the exterior results and the fittings panel below the plan, the
// fittings' formulas on the right; the room type groups and the exterior
// zones of every floor, read at opening and written at closing.
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "plan/FinishingEngine.h"
#include "plan/model/PlanFiles.h"
#include "plan/model/PlanOpenings.h"
#include "plan/network/PlanLinks.h"
#include "plan/model/PlanView.h"
#include "plan/view/PlanHover.h"
#include "plan/forms/FinishingErase.h"
#include "plan/forms/FinishingExterior.h"
#include "plan/forms/FinishingFittings.h"
#include "plan/forms/FinishingHost.h"
#include "plan/forms/FinishingLists.h"
#include "plan/forms/FinishingResults.h"
#include "plan/forms/FinishingRun.h"
#include "plan/forms/FinishingTypes.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {

namespace {

// Panel88: the red strip of the top bar round 初期化; a click on the strip
// itself switches the unit list's editing as its header does.
class RedStrip : public QWidget {
 public:
  RedStrip(std::function<void()> click, QWidget* parent) : QWidget(parent), click_(std::move(click)) {
    setObjectName(QStringLiteral("Panel88"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#Panel88 { background: #ff0000 }"));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) click_();
  }

 private:
  std::function<void()> click_;
};

}  // namespace

void Tcomplex::BuildFinishingTools(QHBoxLayout* body, QVBoxLayout* planColumn) {
  finiTools_ = std::make_unique<FinishingContext>(m_);
  finiTools_->Calc = &fini_.State;
  FinishingContext& c = *finiTools_;
  c.EngineSlot = &fini_.Engine;
  c.Work = work_;
  c.Share = share_;
  c.FloorNames = floorNames_;
  c.WorkTypes = &results_.KoujiNames;
  c.Units = &results_.UnitNames;
  c.TypeGroups = LoadGTypeAssign(work_, m_.FloorCount);
  c.Zones = LoadOutFacedZones(work_, m_.FloorCount);
  c.State = &fini_.State;
  c.ToggleToolButtons = [this] { ToggleToolButtons(); };
  c.Repaint = [this] { RepaintViews(); };
  c.ShowWholePlan = [this] {
    ZoomPlanView(m_.View, 0, 0, 0);
    pointer_.Plan.PressShift = 0;
    RepaintViews();
  };
  c.HideModePanels = [this] { Apply(HideModePanels()); };
  c.HasResults = [this] { return !results_.Results.empty(); };
  c.ClearOuterFaceForms = [this] {
    FiniContext fc = fini_.Context();
    fini_.E().ClearOuterFaceForms(fc);
  };
  c.ReloadPlan = [this](int32_t first, int32_t last) { ReloadPlanFiles(first, last); };

  conditions_ = new ConditionBar(this);
  c.ShowCondition = [this](QWidget* panel) {
    // One condition panel at a time: the calculation and print ones close.
    ShowConditionPanel(this, "");
    conditions_->Show(panel);
  };
  body->insertWidget(0, conditions_);
  exterior_ = new FinishingExteriorPanel(c, conditions_);
  erase_ = new FinishingErasePanel(c, conditions_);
  glue_ = new FinishingGluePanel(c, conditions_);
  types_ = new FinishingTypesPanel(c, conditions_);
  for (QWidget* w : std::initializer_list<QWidget*>{exterior_, erase_, glue_, types_}) conditions_->Add(w);
  erase_->LeaveFinishing = [this] { LeaveFinishingMode(); };
  erase_->ClearResults = [this] { results_.Results.clear(); };
  // An opening placed in the wall section is linked to the rooms it pierces.
  pointer_.Wall.LinkOpeningToRoomFaces = [this](int32_t opening) {
    LinkOpeningToRoomFaces(m_, opening);
    finiTools_->RaiseRecalc();
  };
  planColumn->addWidget(exterior_->ResultPanel());
  finiRun_->Attach(exterior_->ResultPanel(), exterior_->ResultGrid());
  c.ShowRecalc = [this](int32_t tag, bool reset) {
    finiRun_->SetRecalcFlag(tag);
    if (reset) finiRun_->Recalc()->SetItemIndex(1);
  };
  finiRun_->OnRecalcFlag = [this](int32_t tag) { finiTools_->RecalcTag = tag; };
  finiRun_->KeepOuterRows = [this] { exterior_->KeepOuterRowTexts(); };
  fittings_ = new FinishingFittingsPanel(c, this);
  planColumn->addWidget(fittings_->Bottom());
  body->addWidget(fittings_->Right());
  // The fixtures under the pointer in the fixture finishing; a left click
  // takes or leaves out the one last hovered.
  PlanModeMouse fixtureMouse;
  fixtureMouse.Move = [this](QMouseEvent* e) {
    // A plan not yet fitted has no scale: the engine finds nothing then.
    const GeoPoint at = PlanPointerExact(m_.View, e->position().toPoint().x(), e->position().toPoint().y());
    fittings_->PointerMoved(at.x, at.y);
    return false;
  };
  // The left button only picks: it starts no drag rectangle.
  fixtureMouse.Press = [](QMouseEvent* e) { return e->button() == Qt::LeftButton; };
  fixtureMouse.Release = [this](QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return false;
    fittings_->PointerClicked();
    return true;
  };
  SetModeMouse(9, fixtureMouse);

  const std::pair<const char*, std::function<void()>> buttons[] = {
      {"Button27", [this] { exterior_->Button27Click(); }}, {"Button28", [this] { erase_->Button28Click(); }},
      {"Button38", [this] { glue_->Button38Click(); }},     {"Button35", [this] {
         FiniContext c = fini_.Context();
         fini_.E().ClearFiniScratchList(c);
         types_->Button35Click();
       }},
      {"Button32", [this] { fittings_->Button32Click(); }},
  };
  const char* captions[] = {"断熱", "初期化", "接着", "タイプ", "建具+"};
  // They share the finishing row below the tool bar, before its stretch.
  QHBoxLayout* strip = finiRow_;
  size_t k = 0;
  for (const auto& [name, click] : buttons) {
    auto* b = new QPushButton(QString::fromUtf8(captions[k++]), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, click);
    if (std::string(name) == "Button28") {
      auto* red = new RedStrip([this] { finiLists_->Panel99Click(); }, this);
      auto* lay = new QHBoxLayout(red);
      lay->setContentsMargins(6, 3, 6, 3);
      lay->addWidget(b);
      strip->insertWidget(strip->count() - 1, red);
      continue;
    }
    strip->insertWidget(strip->count() - 1, b);
  }

  // The basis sketch panel in the plan's place, the plan collapsed while it shows.
  planColumn->insertWidget(planColumn->indexOf(planSplit_) + 1, finiResults_->SketchPanel(), 1);
  finiResults_->ShowPlan = [this](bool shown) { planSplit_->setVisible(shown); };
  finiResults_->ShowDrawingSide = [body, planColumn, results = finiResults_](bool shown) {
    body->setStretchFactor(planColumn, shown ? 1 : 0);
    results->setSizePolicy(shown ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Preferred);
  };
}

void Tcomplex::HideFinishingPanels() {
  conditions_->Show(nullptr);
  exterior_->ResultPanel()->hide();
  fittings_->Bottom()->hide();
  fittings_->Right()->hide();
}

void Tcomplex::LeaveFinishingMode() {
  ResetWorkMode(m_);
  ToggleToolButtons();
  Apply(HideModePanels());
  HidePanel4();
  m_.PlanFiniSubMode = 0;
  HideFinishingPanels();
}

void Tcomplex::ReloadPlanFiles(int32_t first, int32_t last) {
  LoadPlanPoints(m_);
  LoadPlanGridLines(m_);
  LoadPlanNodes(m_);
  LoadPlanObjectFiles(m_);
  LoadOutlineVertices(m_);
  ResolveEndLinks(m_, first == last ? 0 : 1);
  view_->ShowFloor();
}

void Tcomplex::SaveFinishingFiles() {
  FinishingContext& c = *finiTools_;
  SaveGTypeAssign(work_, c.TypeGroups);
  SaveOutFacedZones(work_, c.Zones);
  // The exterior-face master as the exterior work left it (the defaults
  // when it was never opened).
  if (c.OuterMaster.empty())
    c.OuterMaster = LoadFiniMasterOutFaced(share_, results_.KoujiNames, results_.UnitNames);
  SaveFiniMasterOutFaced(share_, c.OuterMaster);
}

void Tcomplex::SaveFiniFloorFiles() {
  FiniContext c = fini_.Context();
  fini_.E().SaveFloorFiles(c);
  // The steel coverings of every floor go with each save of the floor.
  fini_.E().SaveSteelEstimates(m_);
}

void Tcomplex::LoadFiniFloorFiles() {
  FiniContext c = fini_.Context();
  fini_.E().LoadFloorFiles(c);
}

}  // namespace vorb
