// A footing at a wall's end reaches into the wall where the wall comes
// down beside it: the concrete and formwork of that part come off the
// wall, and the footing faces the wall covers are left for the footing
// pass (and the faces of a base column standing on it for the base-column
// pass).
#include <algorithm>
#include <cmath>

#include "calc/basis/CalcKit.h"
#include "calc/walls/WallWork.h"
#include "shell/Global.h"

namespace vorb::wall {

namespace {

std::string U(float x) { return FormatUp2(x); }

// A value as its two-decimal text reads.
float Up(float x) { return static_cast<float>(NumberOfText(FormatUp2(x))); }

// Overlap of the level bands [a, b] and [c, d].
float Overlap(float a, float b, float c, float d) { return std::max(0.0f, std::min(b, d) - std::max(a, c)); }

}  // namespace

Pass::EndFix Pass::FootingConcFix(int32_t end) {
  const bool one = end == 1;
  const std::string& member = one ? endMember1 : endMember2;
  float& step = one ? geo.UpperStep1 : geo.UpperStep2;
  float& h2 = one ? endFootH2_1 : endFootH2_2;
  const float base = one ? endBase1 : endBase2, footLevel = one ? endFootLevel1 : endFootLevel2;
  EndFix fix;
  if ((one ? endKind1 : endKind2) != 1 || member.empty() || !(step > 0)) return fix;
  const float r = girderTopMean - upperGirderD - H;  // the wall's bottom
  const float s = Up(r - (base + h2));
  step = Up(step);
  h2 = Up(h2);
  if (s > 0) return fix;  // the footing stays below the wall
  float p = 0;
  if (r < footLevel) p += std::fabs(r - footLevel);
  if (r + H < base) p += std::fabs(r + H - base);
  if (r <= base) {
    const float box = (std::fabs(s) - p) * t2 * step;
    const float slope = std::fabs(r + H - (base + h2)) < 0.001f ? 0.0f : t2 * h2 * step / 2;
    if (box != 0) fix.text = FormatFix3(t2) + "*" + U(std::fabs(s) - p) + "*" + U(step);
    if (slope != 0) fix.text += "c-" + FormatFix3(t2) + "*" + U(h2) + "*" + U(step) + "/2";
    p = box - slope;
  }
  fix.adj = (p >= 0 ? "-" : "+") + U(std::fabs(p));
  if (!fix.text.empty()) fix.text = "-(" + fix.text + ")";
  if (r + H <= footLevel || p == 0) fix = {};
  return fix;
}

Pass::EndFix Pass::FootingFormFix(int32_t end) {
  const bool one = end == 1;
  EndFix fix;
  if ((one ? endKind1 : endKind2) != 1 || (one ? endMember1 : endMember2).empty()) return fix;
  float& step = one ? geo.UpperStep1 : geo.UpperStep2;
  float& h2 = one ? endFootH2_1 : endFootH2_2;
  const float base = one ? endBase1 : endBase2, footLevel = one ? endFootLevel1 : endFootLevel2;
  const float r = girderTopMean - upperGirderD - H, T = girderTopMean - upperGirderD;
  if (step > 0) {
    const float s = Up(r - (base + h2));
    step = Up(step);
    h2 = Up(h2);
    if (s <= 0) {
      float p = 0;
      if (r < footLevel) p += std::fabs(r - footLevel);
      if (r + H < base) p += std::fabs(r + H - base);
      if (r <= base) {
        const float box = (std::fabs(s) - p) * step;
        const float slope = std::fabs(r + H - (base + h2)) < 0.001f ? 0.0f : h2 * step;
        if (box != 0) fix.text = U(std::fabs(s) - p) + "*" + U(step) + "*2";
        if (slope != 0) fix.text += "c-" + U(h2) + "*" + U(step) + "/2*2";
        p = (box - slope / 2) * 2;
      }
      fix.adj = (p >= 0 ? "-" : "+") + U(std::fabs(p));
      if (!fix.text.empty()) fix.text = "-(" + fix.text + ")";
      if (r + H <= footLevel || p == 0) fix = {};
    }
  }

  // The footing faces the wall covers.
  const float S0 = base, S1 = base + h2, Fb = footLevel;
  float M = 0, N = 0;
  if (!(S1 <= r || Fb >= T)) {
    if (h2 > 0) {
      const float P = step > 0 ? h2 / step : 0.0f;
      const float slopeLen = std::sqrt(h2 * h2 + step * step);
      auto L = [&](float x) { return slopeLen * x / h2; };
      const bool girder = !girderName.empty();
      const bool low = h2 <= H;
      if (low ? (S0 < r && r < S1 && S1 <= T) : (S0 <= r && r < S1 && S1 < T)) {
        if (P > 0.3f) M = L(h2 - std::fabs(r - S0)) * t;
      } else if (low ? (r <= S0 && S0 < T && T < S1) : (r < S0 && S0 < T && T <= S1)) {
        if (girder) M = std::fabs(T - S0) * t;
        else if (P > 0.3f) M = L(h2 - std::fabs(S1 - T)) * t;
      } else if (!low && S0 <= r && T <= S1) {
        if (girder) M = H * t;
        else if (P > 0.3f) M = L(H) * t;
      } else if (low && r <= S0 && S1 <= T) {
        if (S1 == T && girder) M = h2 * t;
        else if (P > 0.3f) M = slopeLen * t;
      }
    }
    N = t * Overlap(r, T, Fb, S0);
  }
  const bool always = run.W.Cond.PanelMinus == 1;
  const int32_t fwFoot = one ? fwKindEnd1 : fwKindEnd2;
  if ((M + N > 1.0f || always) && fwFoot >= 0 && fwFoot < 100) run.JunctionWall[static_cast<size_t>(fwFoot)] += M + N;
  const std::string& upper = one ? upperEndMember1 : upperEndMember2;
  if (!upper.empty() && (one ? upperEndKind1 : upperEndKind2) == 2) {
    const float O = t * Overlap(r, T, S1, one ? upperMemberTop1 : upperMemberTop2);
    const int32_t fwCol = one ? fwKindUpperBCol1 : fwKindUpperBCol2;
    if ((O > 1.0f || always) && fwCol >= 0 && fwCol < 100) run.WallConnBaseColumn[static_cast<size_t>(fwCol)] += O;
  }
  return fix;
}

}  // namespace vorb::wall
