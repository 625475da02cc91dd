// The lines under a wall on a foundation: blinding concrete (捨コン) and its
// formwork, bedding (地業), and the earthwork — excavation (根伐) or fill
// (盛土), surplus soil (残土) and backfill (埋戻).
#include <cmath>

#include "calc/basis/CalcKit.h"
#include "calc/walls/WallWork.h"
#include "common/Cp932.h"
#include "shell/Global.h"

namespace vorb::wall {

namespace {

// Slots of block->Earth; this file writes the ones named here.
enum Earth : size_t { kBlind = 0, kBlindFw = 1, kBedding = 2, kExcav = 5, kFill = 6, kStrip = 7, kBackfill = 8,
                      kSurplus = 9 };

std::string U(float x) { return FormatUp2(x); }

}  // namespace

// The clear length less the openings standing on the wall's bottom (each
// counted as often as the wall has it).
float Pass::LengthUnder() {
  // Sums the widths of openings whose code is 0..3, 10 or above 12, each times its count. A clear
  // span of 5.00 with two 0.90 openings leaves 3.20.
  float sum = 0;
  for (const Opening& o : openings)
    if ((o.Code >= 0 && o.Code <= 3) || o.Code == 10 || o.Code > 12)
      sum += OpeningSize(o.Name, o.Code).W * static_cast<float>(o.Count);
  // Returns -1 when the openings cover the whole clear span; the layer methods then return with
  // Qty cleared.
  return sum >= geo.SpanClear ? -1.0f : geo.SpanClear - sum;
}

namespace {

// A layer line: its formula, "=" value "*" places, and its value.
void Layer(TFormula& f, EarthItem& e, const std::string& formula, int32_t count) {
  // Only the stored formula is cut; the value comes from the full text. Qty stays per place, and
  // Product shows the places.
  e.Formula = CutToBytes(formula, 100);
  const float v = static_cast<float>(EvalFormula(f, formula));
  e.Product = CutToBytes("=" + U(v) + "*" + std::to_string(count), 20);
  e.Qty = U(v);
}

float QtyOf(const EarthItem& e) { return static_cast<float>(NumberOfText(e.Qty)); }

}  // namespace

// Width is t2 plus blindExt on both sides. With lb 3.20, t2 0.20, blindExt 0.10 and blindT 0.05,
// the formula is "3.20*0.40*0.050".
void Pass::Blinding() {
  EarthItem& e = block->Earth[kBlind];
  e.Qty.clear();
  if (!onFoundation) return;
  const float lb = LengthUnder();
  if (lb < 0) return;
  Layer(run.W.Formula1, e, U(lb) + "*" + U(blindExt * 2 + t2) + "*" + FormatFix3(blindT), memberCount);
}

void Pass::BlindingFw() {
  EarthItem& e = block->Earth[kBlindFw];
  e.Qty.clear();
  if (!onFoundation || run.W.Cond.SuteconFormwork == 0 || blindT == 0) return;
  const float lb = LengthUnder();
  if (lb < 0) return;
  Layer(run.W.Formula1, e, U(lb) + "*2", memberCount);
}

void Pass::Bedding() {
  EarthItem& e = block->Earth[kBedding];
  e.Qty.clear();
  if (!onFoundation) return;
  const float lb = LengthUnder();
  if (lb < 0) return;
  Layer(run.W.Formula1, e, U(lb) + "*" + U(bedExt * 2 + t2) + "*" + FormatFix3(bedT), memberCount);
}

// Depth is H plus both layers, less the amount the mean ground stands below the wall top, and
// never below 0. With H 1.50, layers 0.15 and ground 0.30 below, the depth is 1.35. A negative
// depth gives fill instead.
void Pass::Earthwork() {
  auto& E = block->Earth;
  if (!earthOn || !onFoundation) {
    for (size_t i : {kExcav, kFill, kStrip, kBackfill, kSurplus}) E[i].Qty.clear();
    return;
  }
  TFormula& f = run.W.Formula1;
  auto value = [&f](const std::string& s) { return static_cast<float>(EvalFormula(f, s)); };
  const std::string pc = std::to_string(memberCount);
  const float ground = (endLevel1 + endLevel2) / 2;
  const float top = girderTopMean - upperGirderD;
  excavDepth = H + bedT + blindT;
  if (ground < top) excavDepth = std::max(excavDepth - (top - ground), 0.0f);
  const float d = excavDepth;
  if (d >= 0) {
    const CalcConditions& c = run.W.Cond;
    auto yobori = [&c](float h) { return YoboriWidth(c.YoboriPattern, c.YoboriFixed, h); };
    const float y = yobori(d);
    // Footing ends shorten the run by their own working width.
    const float y1 = endKind1 == 1 && !endMember1.empty() ? yobori(endLevel1 - endUnder1) : 0.0f;
    const float y2 = endKind2 == 1 && !endMember2.empty() ? yobori(endLevel2 - endUnder2) : 0.0f;
    EarthItem& ex = E[kExcav];
    ex.Formula = CutToBytes("(" + FormatFix3(t2) + "+" + U(y) + "*2)*" + U(geo.SpanClear - y1 - y2) + "*" + U(d), 100);
    const float v = value(ex.Formula);
    ex.Product = CutToBytes("=" + U(v) + "*" + pc, 20);
    ex.Qty = U(v * static_cast<float>(memberCount));

    // What the layers and the wall take up below the ground; an empty
    // layer value counts 0.
    EarthItem& su = E[kSurplus];
    // Layers thicker than the depth give their volume in proportion to the depth. Otherwise the
    // surplus is the layers plus the wall's mean thickness over spanCopy.
    if (blindT + bedT > d) {
      float x = 0;
      if (blindT > 0) x = QtyOf(E[kBlind]) / blindT * d;
      else if (bedT > 0) x = QtyOf(E[kBedding]) / bedT * d;
      su.Formula = U(x);
    } else {
      const float z = (d - blindT - bedT) * (t + t2) / 2 * spanCopy;
      su.Formula = CutToBytes(U(QtyOf(E[kBedding])) + "+" + U(QtyOf(E[kBlind])) + "+" + U(z), 100);
    }
    su.Qty = U(value(su.Formula));
    su.Product = CutToBytes("=" + su.Qty + "*" + pc, 20);

    EarthItem& bf = E[kBackfill];
    bf.Formula = CutToBytes(ex.Qty + "-" + su.Qty, 100);
    bf.Qty = U(value(bf.Formula));
    bf.Product = CutToBytes("=" + bf.Qty + "*" + pc, 20);
  } else if (H + bedT + blindT < 0) {
    const float k = bedT > 0 ? bedExt : blindT > 0 ? blindExt : 0.0f;
    EarthItem& fi = E[kFill];
    fi.Formula = CutToBytes("(" + FormatFix3(t2) + "+" + U(k) + "*2)*" + U(geo.SpanClear) + "*" + U(std::fabs(d)), 100);
    fi.Qty = U(value(fi.Formula));
    fi.Product.clear();
  }
}

}  // namespace vorb::wall
