// What the finishing panels of 意匠部材 share with the window: the plan,
// the engine behind their buttons, the room type groups of every floor,
// the recalculation flag and the window's own steps (tool buttons, the
// condition place on the left, repaint, the plan files read again).
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plan/FinishingEngine.h"
#include "plan/model/PlanModel.h"
#include "plan/rooms/PlanOuterFaces.h"
#include "plan/rooms/PlanRoomTypes.h"

class QHBoxLayout;
class QVBoxLayout;

namespace vorb {

struct FinishingContext {
  explicit FinishingContext(PlanModel& m) : Model(m) {}
  PlanModel& Model;
  // The window's engine (replaced by SetFinishingEngine).
  std::unique_ptr<FinishingEngine>* EngineSlot = nullptr;
  FinishingEngine& E() { return **EngineSlot; }
  std::filesystem::path Work, Share;
  std::vector<std::string> FloorNames;  // by floor entry
  const std::vector<std::string>* WorkTypes = nullptr;  // the finishing masters' 工種
  const std::vector<std::string>* Units = nullptr;      // and units
  // RadioGroup7.Tag: 1 while the floor's finishing results no longer match
  // what was changed since their calculation.
  int32_t RecalcTag = 0;
  // The room type groups by floor entry (FiniGTypeAsnNew<floor>).
  std::vector<std::vector<FiniGTypeAsnRec>> TypeGroups;
  // The exterior-face zones by floor entry (ComplexOutFacedZone<floor>).
  std::vector<std::vector<OutFacedZoneRec>> Zones;
  // The exterior-face master, read when 断熱 first opens.
  std::vector<FiniMasterItem> OuterMaster;
  // The seven rows the exterior work edits: copies of the master when it is
  // read, then what the exterior result grid holds when that work ends.
  std::vector<FiniMasterItem> OuterMasterEdit;
  // The calculation's panel state: the opening area condition the exterior
  // figures use, and the exterior rows the insulation rows read.
  FiniPanelState* Calc = nullptr;

  std::function<void()> ToggleToolButtons, Repaint, HideModePanels;
  // The whole plan shown again (zoom and scroll reset).
  std::function<void()> ShowWholePlan;
  // The outer face forms cleared by the finishing engine (with the room
  // panels' state the engine keeps).
  std::function<void()> ClearOuterFaceForms;
  // The condition panel given the left bar (the others hidden); nullptr
  // closes the bar.
  std::function<void(QWidget*)> ShowCondition;
  // The plan files of every floor entry read again after the framing plan
  // made them anew, the members' ends linked on the floors given.
  std::function<void(int32_t first, int32_t last)> ReloadPlan;

  // The pointer's side of the finishing panels (the exterior steps).
  FiniPanelState* State = nullptr;

  std::vector<FiniGTypeAsnRec>& Groups() { return TypeGroups.at(static_cast<size_t>(Model.CurFloor)); }
  std::vector<OutFacedZoneRec>& FloorZones() { return Zones.at(static_cast<size_t>(Model.CurFloor)); }
  // Raised only when the floor has calculated rows.
  std::function<bool()> HasResults;
  // The flag shown on RadioGroup7; reset: リセット chosen as well.
  std::function<void(int32_t tag, bool reset)> ShowRecalc;
  void SetRecalc(int32_t tag, bool reset) {
    RecalcTag = tag;
    if (ShowRecalc) ShowRecalc(tag, reset);
  }
  void RaiseRecalc() {
    if (HasResults && HasResults()) SetRecalc(1, false);
  }
};

// The left bar of the condition panels (the finishing mode's Panel17
// place): one panel shown at a time at 180 pixels, none: collapsed.
class ConditionBar : public QWidget {
 public:
  explicit ConditionBar(QWidget* parent);
  void Add(QWidget* panel);
  void Show(QWidget* panel);
  QWidget* Shown() const { return shown_; }

 private:
  QVBoxLayout* box_;
  QWidget* shown_ = nullptr;
};

}  // namespace vorb
