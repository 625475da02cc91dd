// The calculation workspace: everything a run carries from its start to
// its end — the run's conditions and position, the specification tables,
// the pressure-weld labels, the lists in which a part pass builds its
// results and the working values of the member being calculated. One
// workspace per run; the part passes receive it by reference.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/basis/BlockList.h"
#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/basis/CalcRecords.h"
#include "calc/basis/CalcSpecs.h"
#include "common/Formula.h"
#include "shell/BukkenHeader.h"  // kMaxFloorEntries

namespace vorb {

inline constexpr int32_t kMaxGirderRuns = 401;
inline constexpr int32_t kMiscLists = 3;

// Ranges of a run.
enum CalcRangeKind : int32_t { kRangeAll = 1, kRangeFloor = 2, kRangePart = 3, kRangePlace = 4 };

// The conditions of a run (saved beside its results).
struct CalcConditions {
  int32_t CustomizeMode = 0;  // continuous-girder rebar span: 0 clear, 1 grid line
  int32_t ShiyoDrive = 1;     // 1 shared specification, 2 the project's own
  int32_t PanelMinus = 1;     // connection formwork deducted: 1 always, 2 above 1 m2
  uint8_t KgOutput = 0;
  uint8_t MemoByte = 0;  // used by the calculation memo only
  uint8_t KisoConSeparate = 0, SuteconFormwork = 0, OpenInsideFormwork = 0, UpperFormwork = 0;
  uint8_t LossRateOn = 0;
  std::array<float, 101> LossRates{};  // per rebar kind 1-100
  uint8_t OpenLackDeduct = 0;
  int32_t EarthMode = 0;  // 0 all, 1 surplus soil only, 2 none
  int32_t YoboriPattern = 1;
  std::string YoboriFixed;
  float StirrupJointDepth = 0;
  bool GirderSeparate = false;
  bool GirderJointSpecial = false;
  ZatsuRouting SlabRouting, WallRouting;
  // Column main bars raised 1 m into the base-column count; the
  // pressure-weld pattern of bars of different diameters (0-3).
  bool ColumnBarsUp1m = false;
  int32_t GasJointPattern = 0;
};

// The lists a part pass builds: member blocks, sub lines and result
// records of the part and of misc parts 1-3, and the detail and summary
// lines made from them.
struct PassLists {
  BlockList MemberBlocks;
  std::array<BlockList, kMiscLists> MiscMemberBlocks;
  std::vector<SubLine> SubLines;
  std::array<std::vector<SubLine>, kMiscLists> MiscSubLines;
  std::vector<ResultRec> ResultRecs;
  std::array<std::vector<ResultRec>, kMiscLists> MiscResultRecs;
  std::vector<Level1Line> Level1List;
  std::array<std::vector<Level2Rec>, 4> Level2Lists;  // girders FG, FB, G, B; slabs S, Do

  // Empties every list, as a pass does before its member loop.
  void FreeAll();
};

// The working values of the member and part being calculated, put to their
// start state before every part pass.
struct MemberWork {
  // Region-index tables of the slab passes (9999 = none) and the four
  // markers after them (5555).
  std::array<int32_t, 20> SlabRegions1{}, SlabRegions2{};
  std::array<int32_t, 4> SlabMarkers{};
  // Grade-row copies for added rebar items: weld-from kind and joint text.
  std::array<int32_t, 10> AddGradeWeldFrom{};
  std::array<std::string, 10> AddGradeJoint;
  float ConnectionArea = 0;
  int32_t MemberIndex = 0;
  std::string MemberName, AboveName, BelowName;
  int32_t MemberCount = 0;
  int32_t BarLineCount = 0;  // the next bar row of the current block
  MemberVars Vars;           // height, top girder, span, wall height, slab sides
  AddItems AddConc, AddForm, AddBars;
  int32_t ColumnShape = 0;
  float ColumnA = 0, ColumnB = 0, ColumnC = 0;
  float GirderWidth = 0, GirderDepth = 0, GirderTop = 0;
  int32_t CurGirderRun = 0;
  std::array<float, 100> WallConnFormwork{};  // per formwork kind, left for the base-column pass
  int32_t SpecPart = 0;
  std::array<ShiyoGradeRec, kShiyoGrades> GradeRows{};
  std::array<float, kShiyoGrades> GradeThickening{};

  MemberWork();
};

struct CalcWorkspace {
  CalcConditions Cond;
  int32_t CalcRange = kRangeAll;
  int32_t PartIndex = 0;   // 1-11
  int32_t FloorIndex = 0;  // 1 = foundation
  int32_t FloorCount = 0;
  std::array<std::string, kMaxFloorEntries + 1> FloorNames;
  // The user's names of the misc parts 1-3 ([0] unused).
  std::array<std::string, 4> ZatsuPartNames{"", "雑１", "雑２", "雑３"};
  bool CalcAbort = false;

  TFormula Formula1;
  const RangeMaxRec* Range = nullptr;

  CalcSpecTables Specs;
  GasLabelTable GasLabels;
  // Per floor entry, the segment counts of its continuous girder runs.
  std::array<std::vector<int32_t>, kMaxFloorEntries + 1> GirderRuns;

  PassLists Lists;
  MemberWork Work;

  // Puts the member work to its start state (before every part pass).
  void ResetMemberWork() { Work = MemberWork(); }
  // The added-item context of the current member.
  AddContext AddContextOfMember() const;
  // The name of part p: the fixed names, the user's misc names, else "".
  std::string PartName(int32_t p) const;
  // The floor name of the current floor entry.
  const std::string& FloorName() const { return FloorNames[static_cast<size_t>(FloorIndex)]; }

  // What the run tells the user once it ends: figures that could not be
  // kept, each naming the floor, part and member (each text once).
  std::vector<std::string> Notices;
  void AddNotice(const std::string& text);
  // The weld-label slot of label (GasStringSlot); when the table is full a
  // notice names the label and the member whose weld count is not kept.
  int32_t WeldSlot(std::string_view label);
  // AppendBarRow at Work.BarLineCount; a row beyond the block's last gives
  // the notice naming the member instead.
  bool AppendBarRow(MemberBlock& b, const BarRow& row);
};

}  // namespace vorb
