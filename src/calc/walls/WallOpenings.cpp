// The openings of a wall: the fixed openings of the plan on its segments
// (fittings of the FX series named by their register size), the wall type
// they give, and the size and area of an opening named by a fittings name
// (with the girder its suffix names) or by a size text.
#include <cmath>
#include <numbers>

#include "calc/basis/CalcExtra.h"
#include "calc/basis/CalcKit.h"
#include "calc/walls/WallWork.h"
#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/Record.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb::wall {

namespace {

bool Has(const std::string& s, const char* any) { return s.find_first_of(any) != std::string::npos; }

float Number(const std::string& s) {
  double v = 0;
  return !s.empty() && TryTextToReal(s, v) ? static_cast<float>(v) : 0.0f;
}

// A register size text as a size-text part: 8888 stands for the wall's
// own length or height, trailing zeros of the decimals go.
std::string SizePart(std::string s, const char* wallLetter) {
  if (s.find("8888") != std::string::npos) return wallLetter;
  if (s.find(".000") != std::string::npos) return s.substr(0, s.find('.'));
  if (s.find('.') != std::string::npos)
    for (int i = 0; i < 2 && !s.empty() && s.back() == '0'; ++i) s.pop_back();
  return s;
}

}  // namespace

void Pass::CollectOpenings() {
  openings.clear();
  if (floor < 1 || floor > kLstMaxFloorEntry) return;
  const auto placed = PlacedOpeningsOf(run, floor, plan->GirderRuns, segFirst, segLast,
                                       [](const std::string& w, const std::string& h) {
                                         return SizePart(w, "W") + "*" + SizePart(h, "H");
                                       });
  for (const PlacedOpening& p : placed) {
    // Equal openings (name and position) are counted on one entry.
    bool merged = false;
    for (Opening& e : openings)
      if (e.Name == p.Name && e.Code == p.Code) {
        ++e.Count;
        merged = true;
        break;
      }
    if (!merged) openings.push_back({p.Name, p.Code, 1});
  }
}

void Pass::DeriveWallType() {
  wallType = 0;
  for (const Opening& o : openings) {
    switch (o.Code % 100) {
      case 10: wallType = 2; break;
      case 11: wallType = 10; break;
      case 12: wallType = 1; break;
      case 13: wallType = 4; break;
      case 14: wallType = 11; break;
      case 15: wallType = 3; break;
      default: break;
    }
  }
  if (name.size() >= 2 && (name[0] == 'P' || name[0] == 'p') && (name[1] == 'W' || name[1] == 'w')) wallType = 1;
}

OpeningSizes Pass::OpeningSize(const std::string& openingName, int32_t code) const {
  OpeningSizes z;
  z.Name = openingName;
  std::string suffix;
  float dg = 0;
  if (code > 99) {
    SplitLastChars(openingName, code / 100, z.Name, suffix);
    if (const GirderLstRec* g = GirderOf(suffix, floor)) dg = g->DepthB;
  }
  const size_t star = z.Name.find('*');
  if (star != std::string::npos) {
    std::string w = z.Name.substr(0, star), h = z.Name.substr(star + 1);
    z.Shape = 1;
    bool swap = false;
    if (w.find("8888") != std::string::npos || Has(w, "Ww")) {
      w = FormatFloatGeneral(W, 7);
    } else if (Has(w, "Hh")) {
      w = FormatFloatGeneral(H, 7);
      swap = true;
    }
    if (Has(h, "Ww")) {
      h = FormatFix3(W);
      swap = true;
    } else if (Has(h, "Hh")) {
      h = FormatFix3(H);
    }
    if (swap) std::swap(w, h);
    z.W = Number(w);
    z.H = Number(h);
    return z;
  }
  // A suffixed name without a fitting of that wall girder takes the
  // fitting of its name that names none.
  const TategCalcRec* fit = nullptr;
  for (const auto& t : run.Tateg)
    if (t.Name == z.Name && t.WallGirder == suffix) {
      fit = &t;
      break;
    }
  if (!fit && !suffix.empty())
    for (const auto& t : run.Tateg)
      if (t.Name == z.Name && t.WallGirder.empty()) {
        fit = &t;
        break;
      }
  if (!fit) return z;
  z.Shape = fit->Shape.empty() ? 1 : static_cast<int32_t>(Number(fit->Shape));
  z.W = Number(fit->Size[0]);
  z.H = Number(fit->Size[1]);
  z.C = Number(fit->Size[2]);
  z.D = Number(fit->Size[3]);
  z.E = Number(fit->Size[4]);
  z.GirderD = dg;
  return z;
}

float Pass::OpeningArea(const std::string& openingName, int32_t code) {
  const OpeningSizes z = OpeningSize(openingName, code);
  areaText = z.Name.find('*') == std::string::npos ? z.Name : std::string();
  const float w = z.W, h = z.H, c = z.C, d = z.D, dg = z.GirderD;
  auto f3 = [](float x) { return FormatFix3(x); };
  auto r3 = [](float x) { return Round3(x); };
  const float pi = std::numbers::pi_v<float>;
  float area = 0;
  if (z.Shape >= 1 && z.Shape <= 9) {
    area = (h + dg) * w - r3(c * d);
    areaText += "?(" + f3(w) + "*" + f3(h + dg) + (std::fabs(c * d) > 0.001f ? "-" + f3(c * d) : "") + ")";
  } else if (z.Shape == 10 || z.Shape == 12) {
    area = (h + dg) * w - r3((h - d) * c);
    areaText += "?(" + f3(w) + "*" + f3(h + dg) + "-" + f3((h - d) * c) + ")";
  } else if (z.Shape == 11 || z.Shape == 13) {
    area = (h + dg) * w - r3((w - c) * d);
    areaText += "?(" + f3(w) + "*" + f3(h + dg) + "-" + f3((w - c) * d) + ")";
  } else if (z.Shape == 14) {
    // A rectangle with a circular segment of rise c on top.
    const float B = w, Hh = h + dg, C = c;
    const float rect = Hh == 0 ? 0.0f : B * Hh;
    float arc = 0;
    if (C > 0) {
      const float half = B / 2;
      if (half > C) {
        const float R = (C * C + half * half) / (2 * C);
        arc = R - C == 0 ? R * R * pi / 2
                         : std::atan(half / (R - C)) * R * R * pi / 3.14159f - (R - C) * B / 2;
      } else if (half == C) {
        arc = C * C * pi / 2;
      } else {
        const float R = (half * half + C * C) / (2 * C);
        arc = R * R * 3.14159f - (std::atan(half / (C - R)) * R * R - (C - R) * B / 2);
      }
    }
    area = rect + arc;
    areaText += "?(" + f3(rect) + "+" + f3(arc) + ")";
  } else if (z.Shape == 15) {
    area = w * w * pi + 2 * w * dg;
    areaText += "?(" + f3(area) + ")";
  } else if (z.Shape == 16) {
    area = w * h / 2 + w * dg;
    areaText += "?(" + f3(w) + "*" + f3(h) + "/2" + (dg != 0 ? "+" + f3(w) + "*" + f3(dg) : "") + ")";
  }
  return area;
}

float Pass::DeductedArea(const Opening& o) {
  const float a = OpeningArea(o.Name, o.Code);
  if (a <= 0.5f && run.W.Cond.OpenLackDeduct == 0) {
    areaText.clear();
    return 0;
  }
  return a;
}

}  // namespace vorb::wall
