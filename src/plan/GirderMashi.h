// Girder thickening (梁増打) on the plan: the span typed or picked in the
// vertical section of a picked girder, applied to it and to every girder
// grouped with it as MashiconRec records with their plan outlines, listed,
// and rebuilt against the current plan when the editor opens or a floor's
// records are copied.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plan/PlanSection.h"
#include "plan/RebarNotation.h"

namespace vorb {

inline constexpr int32_t kMashiEditColour = 0x008000;   // the record being edited
inline constexpr int32_t kMashiStoredColour = 0xFF0000;  // a stored record
inline constexpr int32_t kObjectPicked = 0x00FFFF;
inline constexpr int32_t kObjectGrouped = 0x00FF00;
inline constexpr float kGroupMarked = 9000;  // a group mark at or above this: grouped with the picked girder
inline constexpr const char* kMashiListHeader = "位置    梁名      増厚１+２";

// The plan object's group mark (the float after its outline run).
inline float& GroupMark(CpxPlanObject& o) { return o.Area; }
inline float GroupMark(const CpxPlanObject& o) { return o.Area; }

// The thickening panel's controls as the user left them.
struct GirderMashiPanel {
  std::string Level, Side;  // edAtsu1 (SL −) and edAtsu2 (W =), mm
  int32_t ConcreteKind = 0, FormworkKind = 0;
  bool CalcConcrete = true, CalcFormwork = true, CalcRebar = true;
  bool KataStandard = false, HoopStandard = false, HaraStandard = false;
  bool HoopAsStirrup = false;  // スターラップと同径同ピッチ
  std::string KataKind, KataSpacing, KataFormula;
  std::string HoopKind, HoopSpacing, HoopFormula;
  std::string HaraKind, HaraSpacing, HaraFormula;
};

// The editing state of the thickening mode.
struct GirderMashiState {
  MashiconRec Work, Save;
  int32_t PickedPlanObject = kPlanNone;
  int32_t SelectedPlanObject = kPlanNone;
  int32_t PickedSectionPartDefault = kPlanNone;
  float GirderStart = 0, GirderEnd = 0;
  float SpanStart = kPlanNotSet, SpanEnd = kPlanNotSet;
  float Origin = 0, RunDistance = 0;
  std::string LineName;
  // The section view's hover and the span boxes.
  bool SectionHoverOn = false, HoveredLineIsStation = false, SpanPanelOn = false, HoverShown = false;
  bool SlitPreviewShown = false;
  int32_t HoveredLineIndex = kPlanNone;
  std::array<float, 4> HoveredSectionLine{};
  std::string StartText, EndText;  // Edit2 (始点) and Edit3 (終点)
  enum class Next { None, EndBox, OkButton } FocusNext = Next::None;
  std::vector<std::string> ListLines;  // ListBox2
  // Filled by later parts of the editor: the data grid's refresh and the
  // section view's repaint.
  std::function<void()> RefreshGrid, RepaintSection;
};

// The shape and side codes of the work record's face entries: one face T 1,
// B 2, L 3 (side 0), R 3 (side 2); a side face with T 4, with B 5; any other
// pair 0 and −1.
void MashiShapeCodes(const MashiconRec& r, int32_t& shape, int32_t& side);

// The list line of a record for ListBox2.
std::string MashiListLine(const std::string& lineName, const MashiconRec& r);

bool FindLineNodePoint(const PlanModel& m, int32_t key, int32_t sequence, int32_t& point);
void ClearOutlineVertexFlags(PlanModel& m, int32_t first, int32_t end);

void GetGirderMashiExtent(const PlanModel& m, PlanSection& sec, GirderMashiState& s);
void SetGirderMashiOrigin(const PlanModel& m, PlanSection& sec, GirderMashiState& s);
void SetGirderMashiSpanPoint(GirderMashiState& s, float x);
void ClearGirderMashiInput(PlanSection& sec, GirderMashiState& s);

// OK: one record for the picked girder and each grouped one, appended to
// the floor's list. All or nothing: a panel value that is no number is
// reported and no record is added. A face pair without a shape code makes
// no record. False when nothing was stored.
bool ApplyGirderMashi(PlanModel& m, PlanSection& sec, GirderMashiState& s, const GirderMashiPanel& panel,
                      RebarNames names);

// Recomputes every record of the floor against the current plan and lists
// it; a record whose object is gone is kept as stored and listed.
void RebuildGirderMashiRecords(PlanModel& m, PlanSection& sec, GirderMashiState& s);

}  // namespace vorb
