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

#include "plan/section/PlanSection.h"
#include "plan/section/RebarNotation.h"

namespace vorb {

inline constexpr int32_t kMashiEditColour = 0x008000;   // the record being edited
inline constexpr int32_t kMashiStoredColour = 0xFF0000;  // a stored record
inline constexpr int32_t kObjectPicked = 0x00FFFF;
inline constexpr int32_t kObjectGrouped = 0x00FF00;
inline constexpr float kGroupMarked = 9000;  // a group mark at or above this: grouped with the picked girder
inline constexpr const char* kMashiListHeader = "位置    梁名      増厚１+２";

// The plan object's group mark: byte 72, the bottom level while the floor
// is stored, holds 9999 in the editor while the member is grouped.
inline float& GroupMark(CpxPlanObject& o) { return o.Spare72; }
inline float GroupMark(const CpxPlanObject& o) { return o.Spare72; }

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

// After OK: the question asked when girders of the current floor are
// grouped (a group mark above 9000): the number of them, with
// "（代表梁含む）" when the current girder is one of them; empty when none
// is grouped.
std::string GroupedMashiQuestion(const PlanModel& m);
// Yes to it: every grouped girder of the floor loses its mark and its
// highlight.
void UngroupGirders(PlanModel& m);

// 仕様変更 entered in the thickening mode: the current girder (found from
// the last object) keeps the group highlight when it is grouped, else none.
void DropCurrentGirderHighlight(PlanModel& m);

// The span's end typed in millimetres from the girder's origin; false (the
// message shown) for a text that is no number.
bool EnterSpanPoint(GirderMashiState& s, const std::string& text);
// The ruler's cursor released over cell n: the current row's caption with
// its "x" replaced by n, read as millimetres; false when the caption has no
// "x" or does not make a number.
bool RulerSpanValue(const std::string& caption, int32_t n, float& mm);

// The thickenings of floor `source` copied onto the current floor: a
// record goes to the girder of the current floor whose position record
// (ComplexFiniPLoc) equals its girder's on the source floor; the others are
// dropped. Without both floors' position files nothing is copied (indices
// alone would put the records on unrelated girders). Returns the number of
// records not copied.
int32_t CopyFloorMashicons(PlanModel& m, int32_t source);
std::string NotCopiedMessage(int32_t count);
// The question before the copy.
std::string FloorCopyQuestion(const std::string& floorName);

// Recomputes every record of the floor against the current plan and lists
// it; a record whose object is gone is kept as stored and listed.
void RebuildGirderMashiRecords(PlanModel& m, PlanSection& sec, GirderMashiState& s);

}  // namespace vorb
