// The steel mode of the plan editor: one steel object per plan member of a
// floor (its section outline placed on the plan, a beam's plan outline cut
// back to the faces it frames into), the fire-resistive coverings (耐火被覆)
// made for the chosen objects with the four-side section sketch that says
// which sides are covered, and the drawings of the plan, the object view
// and the sketch.
//
// Units: plan metres; the user's thickness and lengths are millimetres.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/OutlineOffset.h"
#include "common/Record.h"
#include "framing/FszMembers.h"
#include "plan/FinishingEngine.h"
#include "plan/model/PlanModel.h"

namespace vorb {

// A point of the steel lists (32 bytes): an object's outline vertex, a
// covering face (also the record of "SteelEstSpH<n>.vrb") or a side of the
// section sketch.
struct SteelPointRec {
  static constexpr size_t kSize = 32;
  std::array<uint8_t, kSize> Raw{};
  int32_t Mark = 0;   // sides: under the pointer; faces: -1 to be removed
  int32_t State = 0;  // sides: 1 covered
  uint8_t Flag = 0;   // vertices 1; faces: 1 the side to the next face is covered
  float X = 0, Y = 0;
  float X2 = 0, Y2 = 0;  // sides: the probe point
  float Spare = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Mark);
    v.I32(4, r.State);
    v.U8(8, r.Flag);
    v.F32(12, r.X);
    v.F32(16, r.Y);
    v.F32(20, r.X2);
    v.F32(24, r.Y2);
    v.F32(28, r.Spare);
  }
};
VORB_CHECK_RECORD(SteelPointRec);

// A covering record (248 bytes, the record of "SteelEst<n>.vrb"). Kinds as
// the result lists read them: 1 柱, 2 間柱, 3 大梁, 4 小梁, 5 片持梁, 6 床, 7 壁.
struct SteelCoveringRec {
  static constexpr size_t kSize = 248;
  std::array<uint8_t, kSize> Raw{};
  int32_t Selected = 0;
  int32_t SlitLink = 0;  // below 9000 a slit of the floor; 9999 none
  int32_t Kind = 0;
  std::string Name;  // at most 20 bytes
  int32_t Object = 0, Material = 0;
  std::string Abbrev, MatName, Spec, WorkType;
  uint32_t PriceLow = 0;  // 単価 × 10000, a signed 64-bit value in two halves
  int32_t PriceHigh = 0;
  float A = 0, B = 0, C = 0, HL = 0, T = 0;
  std::string Formula;  // at most 30 bytes
  std::string Unit;     // at most 6 bytes
  int32_t FirstFace = 0, EndFace = 0;
  int32_t Word236 = 0, Word240 = 0, Spare244 = 0;

  int64_t Price() const {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(PriceHigh)) << 32) | PriceLow);
  }
  void SetPrice(int64_t p) {
    PriceLow = static_cast<uint32_t>(static_cast<uint64_t>(p) & 0xFFFFFFFFu);
    PriceHigh = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(p) >> 32));
  }
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Selected);
    v.I32(4, r.SlitLink);
    v.I32(8, r.Kind);
    v.Str(12, 20, r.Name);
    v.I32(36, r.Object);
    v.I32(40, r.Material);
    v.Str(44, 20, r.Abbrev);
    v.Str(65, 36, r.MatName);
    v.Str(102, 36, r.Spec);
    v.Str(139, 20, r.WorkType);
    v.U32(160, r.PriceLow);
    v.I32(164, r.PriceHigh);
    v.F32(168, r.A);
    v.F32(172, r.B);
    v.F32(176, r.C);
    v.F32(180, r.HL);
    v.F32(184, r.T);
    v.Str(188, 30, r.Formula);
    v.Str(219, 6, r.Unit);
    v.I32(228, r.FirstFace);
    v.I32(232, r.EndFace);
    v.I32(236, r.Word236);
    v.I32(240, r.Word240);
    v.I32(244, r.Spare244);
  }
};
VORB_CHECK_RECORD(SteelCoveringRec);

// A steel object (in memory only): what it keeps of its plan object and the
// section placed on the plan.
struct SteelObjectRec {
  int32_t Chosen = 0;
  int32_t Kind = 0;  // 1 column, 2 beam, 5 wall
  std::string Name;
  int32_t Key = 0, RunFirst = 0, RunCount = 0;
  float Height = 0;
  int32_t FirstVertex = 0, EndVertex = 0;
  float CX = 0, CY = 0;
  std::string SizeText, HV;
  std::array<float, 4> CornerX{}, CornerY{};
  float Width = 0, SectionHeight = 0, Length = 0;
  int32_t StartConn = kPlanNone, StartPoint = kPlanNone, EndConn = kPlanNone, EndPoint = kPlanNone;
  int32_t Covering = kPlanNone;
  float SizeValue = 0;  // 100 once a section was found
};

// The steel lists of one floor entry. PlanCovering keeps, per plan object,
// the index of the covering made for it last (the plan object's own cell).
struct SteelFloorWork {
  std::vector<SteelObjectRec> Objects;
  std::vector<SteelPointRec> Vertices;
  std::vector<SteelCoveringRec> Coverings;
  std::vector<SteelPointRec> Faces;
  std::vector<int32_t> PlanCovering;
};

// The steel mode's state.
struct SteelMode {
  std::vector<SteelFloorWork> Floors;  // by floor entry
  int32_t Chosen = kPlanNone, Selected = kPlanNone;
  int32_t TargetKind = -1;
  bool PickActive = false, HoverHit = false;
  SteelPanelValues Panel;
  // The covering preview's pick list (PickListA's count).
  int32_t PreviewPicks = 0;
  // The four sides of the section sketch and its transform.
  std::array<SteelPointRec, 4> Sides{};
  int32_t SketchCX = 0, SketchCY = 0;
  float SketchScale = 0;
  int32_t SketchTag = 0;  // 0 apply the covered sides, 1 the uncovered
  // The object view's transform, set when the picked object is drawn.
  int32_t PanelCX = 0, PanelCY = 0;
  float PanelScale = 0;
  int32_t Current = kPlanNone;  // the object the view drew last
  // The preview outline (object view pixels), drawn with the next paint.
  std::vector<DevPoint> Preview;
  SteelFloorWork& Floor(int32_t floor) {
    if (floor < 0) floor = 0;
    if (Floors.size() <= static_cast<size_t>(floor)) Floors.resize(static_cast<size_t>(floor) + 1);
    return Floors[static_cast<size_t>(floor)];
  }
};

// The covering grid lists 50 coverings of a member: a member holding as
// many takes no more.
inline constexpr int32_t kCoveringsPerMember = 50;
inline constexpr const char* kCoveringsFullMessage = "1部材の被覆は50件までです。これ以上は登録できません。";
// True (and the message shown) when the member already holds the most.
bool MemberCoveringsFull(const SteelFloorWork& f, int32_t object);

inline constexpr const char* kColumnFormula = "2*(A+2*B-t1+3*t)*H";
inline constexpr const char* kBeamFormula = "2*(A+2*B-t1+3*t)*L";

// Objects. The "鉄骨系" build of the current floor (ends with the covering
// rebuild); the web thickness t1 (metres) of an I-section size text (type
// 4), its type digit through type; the size label of the object view.
void BuildSteelObjects(PlanModel& m, SteelMode& s);
float SteelWebThickness(const std::string& sizeText, int32_t& type);
std::string SteelSizeLabel(const std::string& sizeText);
std::string SteelGridCrossingText(const PlanModel& m, int32_t pointIndex);
// Toggles every object of the mode's kind with a vertex inside the
// rectangle (plan metres); an object is picked only when one was toggled.
void ToggleSteelObjectsInRect(PlanModel& m, SteelMode& s, int32_t workMode, GeoPoint a, GeoPoint b);
void SyncSteelCoveringFlags(PlanModel& m, SteelMode& s);
// The pointer (plan metres) over the objects; true when the plan and the
// view need a repaint.
bool HoverSteelObject(PlanModel& m, SteelMode& s, int32_t workMode, float x, float y);
// A plain click: the selected object's chosen flag flipped.
bool ClickSteelObject(PlanModel& m, SteelMode& s);
void SelectFirstFlaggedSteelObject(PlanModel& m, SteelMode& s);
void ClearSteelObjectFlags(PlanModel& m, SteelMode& s);
void ClearSteelCoveringFlags(PlanModel& m, SteelMode& s);
void RotateSteelSection90(PlanModel& m, SteelMode& s);

// The section sketch in the pixels of its box.
void InitSteelSectionSides(SteelMode& s, int32_t width, int32_t height);
void DrawSteelSectionSides(const SteelMode& s, FszCanvas& c);
bool HoverSteelSectionSide(SteelMode& s, int32_t x, int32_t y);
void ToggleSteelSectionSide(SteelMode& s);
// The sides' states carried onto outline segments (their state word: 1 seen
// from a covered side, -1 from an uncovered one), and read back from a
// covering's faces. The sides' own states are kept.
void ApplySectionSidesToOutline(std::array<SteelPointRec, 4>& sides, std::vector<OutlineSegRec>& segs);
void ReadSectionSidesFromFaces(std::array<SteelPointRec, 4>& sides, const SteelFloorWork& f, int32_t covering);

// Coverings of the current floor.
void CreateSteelCoverings(PlanModel& m, SteelMode& s);
void ApplySteelCoveringFaces(PlanModel& m, SteelMode& s);
void SetCoveringFormula(SteelFloorWork& f, int32_t covering);
// Enter in the covering grid: the typed formula for every chosen object,
// over the listed record of the row or appended.
void UpdateSteelCoverings(PlanModel& m, SteelMode& s, int32_t floor, const std::string& formula, int32_t row,
                          const std::vector<int32_t>& listed);
void DeleteSteelCovering(SteelFloorWork& f, int32_t covering);
void RebuildSteelCoverings(PlanModel& m, SteelMode& s);
// The deduction of a covering's uncovered faces: their lengths plus t each.
float CoveringDeduction(const SteelFloorWork& f, const SteelCoveringRec& r);
// 略称 and 単位 of a material box text "略称<単位>".
std::pair<std::string, std::string> SplitMaterialText(const std::string& text);
// The material box's item, 略称 and 単位 into a record, and its 名称, 仕様,
// 工種名 and 単価 from the material master's record of that 略称.
void TakePanelMaterial(const PlanModel& m, const SteelMode& s, SteelCoveringRec& r);

// Drawings: the objects on the plan (the plan view's transform), the
// picked object in the object view and its coverings' faces.
void DrawSteelObjectsOnPlan(const PlanModel& m, const SteelMode& s, FszCanvas& c);
void DrawSelectedSteelObject(const PlanModel& m, SteelMode& s, FszCanvas& c, int32_t width, int32_t height);
void DrawSteelCoveringFaces(const PlanModel& m, const SteelMode& s, FszCanvas& c, int32_t material);

}  // namespace vorb
