// Working state of the girder pass, shared by its units (member data,
// quantities, bars, wall girders) and by nothing else. One GirderPass lives
// for one floor entry of a run; its routines run in a fixed order per
// member and hand values on through its fields.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calc/basis/CalcRun.h"
#include "calc/basis/NBaseData.h"
#include "calc/basis/SpanGeometry.h"

namespace vorb {

// One grade column of the girder or foundation-girder specification.
struct GirderSpecColumn {
  std::string Grade;
  int32_t WeldFrom = 0;
  std::string Lap, Hook, WebLap;
  // 上筋柱へ, 〃(終端部), 下筋柱へ, 折曲(柱巾大), 上筋Ｇへ, 下筋Ｇへ, 小梁上筋,
  // 小梁下筋, 片持上筋元端, 片持下筋元端, 片持上筋先端, 片持下筋先端
  std::array<std::string, 12> Anchor;
  std::string ExtraTop, ExtraWeb;
  std::array<uint8_t, 10> HookFlags{};
  float BlindExt = 0, BedExt = 0;  // foundation girders only
};
using GirderBarSpec = std::array<GirderSpecColumn, 10>;

enum GirderAnchor : int32_t {
  kAncTopCol = 0,
  kAncTopColEnd = 1,
  kAncBotCol = 2,
  kAncTopG = 4,
  kAncBotG = 5,
  kAncTopB = 6,
  kAncBotB = 7,
  kAncTopCantTip = 10,
  kAncBotCantTip = 11,
};

// Hook-flag rows of the specification.
enum GirderHookRow : int32_t {
  kHookMainTop = 0,
  kHookMainBottom = 1,
  kHookEndTop = 2,
  kHookEndBottom = 3,
  kHookWeb = 6,
  kHookStirrup = 7,
  kHookTie = 8,
  kHookAux = 9,
};

// A thickening (増打) record of the floor as the girder pass reads it.
struct MashiView {
  std::string LengthText;
  float T1 = 0, T2 = 0;  // top or bottom, side thickness (m)
  int32_t Code = 0;      // 1 top, 2 bottom, 3 side, 4 top and side, 5 bottom and side
  float Extent = 0;      // 55555 whole, 11111 from end 1, 22222 from end 2, else a start (m)
  int32_t ConcKind = 0, FwKind = 0;
  uint8_t ConcOn = 0, FwOn = 0, BarsOn = 0;
  RebarSlot Kata, Fuku, Web;
  std::string KataFormula, FukuFormula, WebFormula;
  uint8_t KataRule = 0, FukuRule = 0, WebRule = 0;
};
MashiView ReadMashi(const GirderMashiRec& r);

struct StpZoneRow {
  int32_t Kind = 0, Count = 0;
  float Width = 0, Height = 0;
  std::string Label;
};

struct GirderNeighbour {
  std::string Name;
  float Top = 0, StpH = 0, D = 0, Ecc = 0, Bottom = 0;
  std::array<int32_t, 4> TopBars{}, BottomBars{};  // kind1, kind2, count1, count2
};

// Quantity texts of one member summed by kind. The pass keeps one from
// member to member: a member starts and empties only the kinds it adds to,
// and a kind it leaves alone reads as "0.00".
class KindSumTexts {
 public:
  static constexpr size_t kSlots = kKinds + 1;
  // The sum of kind k, started at "0.00" on first use.
  std::string& At(size_t k) {
    if (!Used[k]) {
      Used[k] = true;
      Text[k] = "0.00";
      Kinds.push_back(k);
    }
    return Text[k];
  }
  const std::string& Of(size_t k) const { return Used[k] ? Text[k] : Zero(); }
  bool Has(size_t k) const { return Used[k]; }
  void Clear() {
    for (size_t k : Kinds) Used[k] = false;
    Kinds.clear();
  }

 private:
  static const std::string& Zero() {
    static const std::string zero = "0.00";
    return zero;
  }
  std::array<std::string, kSlots> Text;
  std::array<bool, kSlots> Used{};
  std::vector<size_t> Kinds;
};

class GirderPass {
 public:
  explicit GirderPass(CalcRun& run);
  ~GirderPass() { GiveBackBlock(std::move(Block)); }
  void Run();

  // --- run and plan ---
  CalcRun& R;
  CalcWorkspace& W;
  int32_t F = 0;
  CalcPlanFloor& Plan;
  SpanPlan SP;
  SpanLookups SpanKeep;

  // --- member position ---
  int32_t SegCursor = 0, SegFirst = 0, SegLast = 0, Node1 = 0, Node2 = 0;
  int32_t SpanMode = 1;
  std::string Name;
  int32_t MemberCount = 1;
  int32_t RunIdx = 0, RunPos = 0, RunFirst = 0, RunLast = 0;
  std::string EndCode1, EndCode2;
  float PlanTop1 = 0, PlanTop2 = 0;
  int32_t Serial = 0;
  bool SecondGeometryRun = false, WallGirderRun = false, NunoGeomRun = false;

  // --- list record ---
  int32_t GirderClass = 2;
  int32_t LstIndex = -1;  // -1: the name has no list record
  float B = 0, D = 0, B1 = 0, D1 = 0, B2 = 0, D2 = 0;
  std::string EndZoneText1, EndZoneText2;
  float Top1 = 0, Top2 = 0, Bottom1 = 0, Bottom2 = 0;
  float Sec1A = 0, Sec1B = 0, SecCA = 0, SecCB = 0, Sec2A = 0, Sec2B = 0;
  std::array<RebarSlot, 3> TopSlots{}, BottomSlots{}, TieSlots{}, StpSlots{}, AuxSlots{};
  RebarSlot WebSlot{};
  int32_t StpShape = 0;
  float BlindT = 0, BedT = 0;
  uint8_t ConcOn = 0, FwOn = 0, EarthOn = 0;
  int32_t FwKind = 0, ConcKind = 0;
  std::string NunoName;
  float NunoB = 0, NunoH = 0, NunoH2 = 0, NunoBlind = 0, NunoBed = 0, NunoRubble = 0;

  // --- end members ---
  std::string EndMember1, EndMember2, UpperEndMember1, UpperEndMember2;
  int32_t EndKind1 = 0, EndKind2 = 0, UpperEndKind1 = 0, UpperEndKind2 = 0;
  float EndMemberTop1 = 0, EndMemberTop2 = 0, UpperMemberTop1 = 0, UpperMemberTop2 = 0;
  float EndLevel1 = 0, EndLevel2 = 0;
  float EndBase1 = 0, EndBase2 = 0, EndFootH1_1 = 0, EndFootH1_2 = 0, EndFootH2_1 = 0, EndFootH2_2 = 0;
  float EndUnder1 = 0, EndUnder2 = 0;
  int32_t EndFootFwKind1 = 100, EndFootFwKind2 = 100;
  float MidColumnDeduct = 0, MidColumnSum = 0;

  // --- geometry ---
  SpanResult Geo;
  // The member's last measurement outside an earthwork run and what it
  // measured: the earthwork run takes it again where it can.
  bool LastSpanKept = false;
  SpanMember LastSpanMember;
  SpanResult LastSpan;
  float EndZone1 = 0, EndZone2 = 0;

  // --- quantities ---
  std::unique_ptr<MemberBlock> Block = TakeEmptyBlock();
  SubLine Sub;
  int32_t EndCase1 = 1, EndCase2 = 1;
  float ConcTotal = 0;
  std::vector<int32_t> MashiIdx;
  float ExcavNetLen = 0;
  std::string OpeningName;

  // --- bars ---
  GirderBarSpec SpecFG, SpecG;
  std::array<std::string, 10> GradesG, GradesFG;  // the grade names of both
  GirderNeighbour Prev, Next;
  // [top 0 / bottom 1][group 0-12][row 0-1] = {kind, count}
  std::array<std::array<std::array<std::array<int32_t, 2>, 2>, 13>, 2> Groups{};
  std::array<std::string, 40> AnchorTexts;
  bool TopTerminal1 = false, TopTerminal2 = false;
  std::vector<StpZoneRow> StpZones;
  bool BarRowsFullNoticed = false;

  std::vector<NBaseRec> NBaseList;
  std::string PlaceText;
  // Sums by kind while a member's quantities join its name's result record.
  KindSumTexts KindSums;
  RebarKindsByName KindIndices;
  int32_t KindIndex(const std::string& name) { return KindIndices.Of(R.RangeData, name); }

  // --- member data (GirderMember.cpp) ---
  void LoadGirderSpecRows();
  void LoadGirderListRecord();
  void LoadNunoFooting(const std::string& name);
  void FindGirderEndMembers();
  void LoadEndMemberSizes();
  void SumMidColumns();
  void Geometry();

  // --- quantities (GirderQuantities.cpp) ---
  float EvalMemberFormula(const std::string& text);
  void BuildGirderConcrete();
  void BuildGirderFormwork();
  void BuildMashiConcrete();
  void BuildMashiFormwork();
  float MashiLength(const MashiView& m);
  void BuildGirderBlinding(bool bedding);
  void BuildGirderBlindingFw();
  void BuildGirderEarthwork();
  void AddNBaseRec();

  // --- bars (GirderBars.cpp) ---
  const GirderBarSpec& Spec() const { return GirderClass == 1 ? SpecFG : SpecG; }
  int32_t SpecKind() const { return GirderClass == 1 ? 4 : 6; }
  int32_t GradeColumn(int32_t kind);
  std::string KindName(int32_t kind) const;
  int32_t Diameter(int32_t kind) const;
  void AppendBar(const BarRow& row);
  void FindGirderNeighbours();
  void SplitBars(bool bottom);
  void MainBars(bool bottom);
  void WebBars();
  void GirderStirrupLines(int32_t kind);
  void FoundationJointBars();
  void ThickenedPartBars();

  // --- member assembly and wall girders (GirderPass.cpp, GirderWallOpenings.cpp) ---
  void ResetGirderMember();
  void ComputeMember();
  // The bar routines in their order (the thickening lines and bars only
  // for members of the plan), then the list record's added items.
  void MemberBars(bool withThickenings);
  void AddedItems();
  void FinishGirderMember();
  void SummaryRecords();
  void GirderWallOpeningPass();
  SpanMember MemberForSpan() const;
  float Yobori(float h) const;
};

// The float of a number text (0 for a text that is no number).
float TextNumber(const std::string& s);

}  // namespace vorb
