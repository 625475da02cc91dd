// The working state of the column pass, shared by its placement steps
// (ColumnPass.cpp) and its bar steps (ColumnBars.cpp).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"
#include "calc/basis/ColumnPassKit.h"
#include "calc/frames/ColumnGirderEnds.h"

namespace vorb {

// The column being calculated: its list values, where it stands and what
// stands below and above it.
struct ColumnMember {
  int32_t Shape = 0;
  float A = 0, B = 0, C = 0, HoopA = 0, HoopB = 0;
  std::array<RebarSlot, 9> Bars{};  // slot n in Bars[n - 1]
  int32_t HoopCode = 0;
  bool FlagC = false, FlagK = false;
  int32_t FormKind = 0, ConcKind = 0;
  std::array<RebarSlot, 2> Below{}, Above{};  // main-bar slots below and above

  int32_t PlanIndex = 0;
  float H = 0;
  float Dt = 0, Df = 0;  // girder depth at the top, at the foot
  float Bottom = 0;
  float BaseTop = 9999, Rise = 9999;
  bool OnBase = false;
  float DX = 0, DY = 0, V = 0;  // inclination of the placement
  float BelowDX = 0, BelowDY = 0;
};

// One group of main bars: up to two (kind, count) pairs.
struct BarPair {
  int32_t Kind = 0, Count = 0;
};
using BarGroup = std::array<BarPair, 2>;

class ColumnPass {
 public:
  explicit ColumnPass(CalcRun& run) : run_(run), w_(run.W), f_(run.W.Formula1), floor_(run.W.FloorIndex) {}
  ~ColumnPass() { GiveBackBlock(std::move(b_)); }
  void Run();

 private:
  // placement (ColumnPass.cpp)
  bool FindNextPlacement(std::vector<bool>& taken);
  void LoadRecord();
  void LoadBelow();
  void LoadAbove();
  void AdjustHeight(const FszMemberRec& p);
  void Concrete();
  void Formwork();
  void Store();
  void WallConnectionRecord();

  // bars (ColumnBars.cpp)
  void MatchMainBars();
  void MainBars(BarRowSink& sink);
  void MainBarRow(BarRowSink& sink, const char* name, const BarPair& pair, int32_t order,
                  const std::vector<int32_t>* partners);
  void EndBars(BarRowSink& sink);
  void CHoops(BarRowSink& sink);
  void GHoops(BarRowSink& sink);
  void DiaTies(BarRowSink& sink);
  void Ties(BarRowSink& sink, bool x);
  float SpecLengthH(const std::string& text);
  const ShiyoGradeRec& Grade(int32_t kind, int32_t& slot);
  bool ColumnBelow() const;
  bool FootingBelow() const;
  bool NothingBelow() const { return w_.Work.BelowName.empty(); }
  void SetPair(const std::string& text) { pairs_[static_cast<size_t>(std::min(w_.Work.BarLineCount, 100))] = text; }

  CalcRun& run_;
  CalcWorkspace& w_;
  TFormula& f_;
  int32_t floor_;
  GirderEndsByNode topEnds_, footEnds_;  // girders at the head, at the foot
  ColumnMember m_;
  std::unique_ptr<MemberBlock> b_ = TakeEmptyBlock();
  SubLine s_;
  // Main-bar groups: through, single, ending, starting of slot 1 (0-3) and
  // of slot 2 (4-7), the ending corner bars (8) and single corner bars (9).
  std::array<BarGroup, 10> groups_{};
  std::array<BarGroup, 2> upper_{};
  // The kinds below that the bars of through and ending groups join:
  // [group 0, 2, 4, 6, 8][kind position].
  std::array<std::array<std::vector<int32_t>, 2>, 10> partners_{};
  // Per bar row: the kind below and the bars welded to it ("0//0": none).
  std::array<std::string, kBarRows> pairs_{};
};

}  // namespace vorb
