// The structural slits (構造スリット) on a wall: per slit its dowel bars and
// reinforcement by the slit type's specification, the wall bars its cut
// leaves without anchorage, and its length for the floor's slit totals.
#include <algorithm>
#include <cctype>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/basis/ColumnPassKit.h"
#include "calc/walls/WallWork.h"
#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "common/Record.h"
#include "common/SpecLength.h"
#include "shell/Global.h"

namespace vorb::wall {

namespace {

// A slit as registered on the plan.
struct Slit {
  int32_t Pattern = 0;  // 0 pattern 1, 1 pattern 2
  std::string TypeText;
  int32_t Run = 0, Pos = 0;
  // An odd code is a slit along the bottom or top and an even code one at an end; a value outside
  // 0-11 counts as an unknown position below.
  int32_t Position = 0;  // 0-3 the wall's left end, bottom, right end, top; 4-7 an opening's; 8-11 as 0-3
  std::string LengthText;
};

// Reads only the fields it needs from a 104-byte plan record at fixed byte offsets and skips the
// bytes between them.
Slit ReadSlit(const std::array<uint8_t, 104>& raw) {
  RecordReader in{std::span<const uint8_t>(raw)};
  Slit s;
  in.I32(4, s.Pattern);
  in.Str(8, 20, s.TypeText);
  in.I32(44, s.Run);
  in.I32(48, s.Pos);
  in.I32(60, s.Position);
  in.Str(88, 15, s.LengthText);
  return s;
}

// The specification of a slit type.
struct SlitSpec {
  std::string Key;
  int32_t AnchorRule = 0;  // 0 none, 1 (outer) layer, 2 inner layer only
  std::array<RebarSlot, 3> Groups{};
  std::array<std::string, 3> Texts;
  bool SamePitch = false, DowelDouble = false;
};

// The 424-byte spec record holds the key, the anchorage rule, three 28-byte bar groups from byte
// 32, and three 100-byte formula texts spaced 101 bytes apart from byte 116.
SlitSpec ReadSpec(const std::array<uint8_t, 424>& raw) {
  RecordReader in{std::span<const uint8_t>(raw)};
  SlitSpec t;
  in.Str(4, 20, t.Key);
  in.I32(28, t.AnchorRule);
  for (size_t g = 0; g < 3; ++g) RebarSlot::Fields(in, 32 + 28 * g, t.Groups[g]);
  for (size_t g = 0; g < 3; ++g) in.Str(116 + 101 * g, 100, t.Texts[g]);
  uint8_t same = 0, twice = 0;
  in.U8(419, same);
  in.U8(420, twice);
  t.SamePitch = same != 0;
  // Any nonzero byte turns on the same pitch, but only the value 1 doubles the dowels.
  t.DowelDouble = twice == 1;
  return t;
}

// Each byte is cast through unsigned char because std::tolower is undefined for negative values,
// which bytes above 127 would otherwise give.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool In(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Bar counts of a group over a length: by pitch split by its layout (the
// second kind taking the smaller half, or the larger with swapHalves),
// else its two counts. A pitch flag or layout out of range gives none.
std::pair<int32_t, int32_t> Counts(const RebarSlot& g, float length, bool swapHalves = false) {
  // Example: a pitch of 200 mm over 3.05 m gives 17 bars; with layout 2 that is 9 and 8, or 8 and
  // 9 with swapHalves.
  if (g.IsPitch == 0) return {g.Count1, g.Count2};
  if (g.IsPitch != 1) return {0, 0};
  const int32_t n = BarCountByPitch(length, g.Count1);
  if (g.KindCount == 1) return {n, 0};
  if (g.KindCount == 2) return swapHalves ? std::pair{n / 2, n - n / 2} : std::pair{n - n / 2, n / 2};
  return {0, 0};
}

}  // namespace

// A name starting with EW in either case takes the EW laps. The row is clamped to 0-9, so an
// out-of-range grade row reads an end entry instead of indexing past the ten-entry tables.
std::string Pass::LapText(int32_t row) const {
  const bool ew = name.size() >= 2 && (name[0] == 'E' || name[0] == 'e') && (name[1] == 'W' || name[1] == 'w');
  const auto r = static_cast<size_t>(std::clamp(row, 0, 9));
  return ew ? lapEW[r] : lap[r];
}

// Returns at once for a floor outside 1..kLstMaxFloorEntry, because the floor indexes the
// per-floor slit lists.
void Pass::SlitBars() {
  if (floor < 1 || floor > kLstMaxFloorEntry) return;
  int32_t runNo = 0;
  // A slit belongs to the wall when its run and position equal those of the wall's first segment;
  // the run number comes back through runNo.
  const int32_t pos = PosInGirderRun(plan->GirderRuns, segFirst, runNo);
  std::vector<Slit> slits;
  for (const auto& raw : run.Extra.Slits[static_cast<size_t>(floor)]) {
    Slit s = ReadSlit(raw);
    // At most 100 matching slits are kept, and any further ones are ignored.
    if (s.Run == runNo && s.Pos == pos && slits.size() < 100) slits.push_back(s);
  }
  if (slits.empty()) return;

  const RangeMaxRec& range = RangeOf(run);
  TFormula& f = run.W.Formula1;
  MemberWork& mw = run.W.Work;
  const std::string pc = std::to_string(memberCount);
  // spec is not reset for each slit, so a slit whose key matches no record keeps the last matched
  // spec, or the first record if none has matched yet.
  SlitSpec spec = ReadSpec(run.Extra.SlitShiyo[0]);
  for (const Slit& s : slits) {
    const bool known = s.Position >= 0 && s.Position <= 11;
    // Example key: a double-layer wall (layers 2) with Pattern 0 and a slit at the bottom
    // (Position 1) gives "D1H". An unknown position adds no letter.
    std::string key = layers == 1 ? "S" : layers == 2 ? "D" : "";
    key += s.Pattern == 0 ? "1" : s.Pattern == 1 ? "2" : "";
    if (known) key += s.Position % 2 == 1 ? "H" : "V";
    for (const auto& raw : run.Extra.SlitShiyo) {
      SlitSpec t = ReadSpec(raw);
      if (t.Key == key) {
        spec = t;
        break;
      }
    }
    const bool vertical = s.Position % 2 == 0;
    // L is the slit length from its length text, upper-cased with the wall's member variables put
    // in. An L at or below zero skips every bar line below, but the slit is still recorded.
    const float L = static_cast<float>(EvalFormula(f, SubstMemberVars(AsciiUpper(s.LengthText), kPartWall, mw.Vars)));

    // Puts H, W and t (2 decimals) and L (3 decimals) for h, w, a and l. ReplaceVarLetter replaces
    // plain substrings, so these letters are replaced inside longer words too. The letter d is
    // left for barLine.
    auto formulaOf = [&](const std::string& text) {
      std::string F = Lower(text);
      F = ReplaceVarLetter(F, "h", FormatUp2(H));
      F = ReplaceVarLetter(F, "w", FormatUp2(W));
      F = ReplaceVarLetter(F, "a", FormatUp2(t));
      return ReplaceVarLetter(F, "l", FormatFix3(L));
    };
    // MakeFigure scales q by the bar count and memberCount. The kind name is cut to 4 bytes and
    // the formula to 100 before the row is appended to the block.
    auto put = [&](const std::string& itemName, int32_t kind, int32_t count, const std::string& formula,
                   const std::string& welds, double q) {
      const Figure fig = MakeFigure(f, q, {std::to_string(count), pc});
      BarRow row{itemName, CutToBytes(RebarKindName(run, kind), 4), CutToBytes(formula, 100), fig.Product, welds,
                 fig.Qty};
      AppendBarRow(*block, mw.BarLineCount, row);
    };
    // One bar line: the shown formula keeps d, the computed one has the
    // bar diameter in metres for it; laps by the joints its length needs.
    auto barLine = [&](const std::string& itemName, int32_t kind, int32_t count, const std::string& F) {
      // The joint count uses the evaluated bar length without laps. With welding, the weld count
      // is count × joints × memberCount and no lap is added; otherwise each joint adds the lap,
      // e.g. "+0.75*2" for a lap of 0.75 and 2 joints.
      const int32_t row = BarGradeSlot(run, kind);
      const int32_t dia = RebarDiameter(range, kind);
      f.SetVar("t", dia / 1000.0);
      std::string shown = F, computed = ReplaceVarLetter(F, "d", "*t");
      bool weld = false;
      const int32_t k = AutoJointCount(range, kind, weldFrom[static_cast<size_t>(row)], weld,
                                       static_cast<float>(EvalFormula(f, computed)));
      std::string lapText = "0.00", welds;
      if (weld) welds = FormatUp2(static_cast<float>(count * k * memberCount));
      else lapText = FormatUp2(LengthFromSpec(LapText(row), dia));
      if (lapText != "0.00" && k > 0) {
        shown += "+" + lapText + "*" + std::to_string(k);
        computed += "+" + lapText + "*" + std::to_string(k);
      }
      put(itemName, kind, count, shown, welds, EvalFormula(f, computed));
    };

    const char* names[3] = {"差し筋", "補強筋A", "補強筋B"};
    // j 0-2 are the spec's three groups, each with its own formula text. j 3 deducts the wall bars
    // the slit cuts, and its F goes unused.
    for (int32_t j = 0; j < 4 && L > 0; ++j) {
      const std::string F = formulaOf(spec.Texts[static_cast<size_t>(std::min(j, 2))]);
      if (j < 3) {
        RebarSlot g = spec.Groups[static_cast<size_t>(j)];
        // With same pitch on and a known position, reinforcement B takes the counts and layout of
        // the wall's own bars (bars[2] for a vertical slit, bars[0] for a horizontal one) but
        // keeps its own kinds.
        if (j == 2 && spec.SamePitch && known) {
          const RebarSlot& from = vertical ? bars[2] : bars[0];
          g.Count1 = from.Count1;
          g.Count2 = from.Count2;
          g.IsPitch = from.IsPitch;
          g.KindCount = from.KindCount;
        }
        auto [a, b] = Counts(g, L);
        int32_t kindB = g.Kind2;
        // When both kinds are equal, a and b merge into one line of a+b bars under Kind1.
        if (g.Kind1 == g.Kind2) {
          a += b;
          b = 0;
          kindB = 0;
        }
        // Dowels are doubled only on a double-layer wall whose spec asks for it.
        if (j == 0 && key.find('D') != std::string::npos && spec.DowelDouble) {
          a *= 2;
          b *= 2;
        }
        const std::string item = std::string(vertical ? "ｽﾘｯﾄ縦/" : "ｽﾘｯﾄ横/") + names[j];
        if (g.Kind1 > 0 && a > 0) barLine(item, g.Kind1, a, F);
        if (kindB > 0 && b > 0) barLine(item, kindB, b, F);
        continue;
      }
      // The wall bars the slit cuts off: the horizontal bars at the ends,
      // the vertical bars at the bottom and top.
      const RebarSlot* g1 = nullptr;
      const RebarSlot* g2 = nullptr;
      // Positions 4-7 leave g1 null, so a slit at an opening deducts no wall bars.
      if (In(s.Position, {0, 2, 8, 10})) {
        g1 = &bars[2];
        g2 = &bars[3];
      } else if (In(s.Position, {1, 3, 9, 11})) {
        g1 = &bars[0];
        g2 = &bars[1];
      }
      if (!g1) continue;
      std::array<std::pair<int32_t, int32_t>, 4> slot{};  // kind, count
      // A group with KindCount 0 fills no slots. The second group is split with its halves
      // swapped.
      if (g1->KindCount > 0) {
        const auto [a, b] = Counts(*g1, L);
        slot[0] = {g1->Kind1, a};
        slot[1] = {g1->Kind2, b};
      }
      if (g2->KindCount > 0) {
        const auto [a, b] = Counts(*g2, L, true);
        slot[2] = {g2->Kind1, a};
        slot[3] = {g2->Kind2, b};
      }
      // Rule 0 folds each second-group slot into the first-group slot of the same kind. Rule 1
      // keeps only the first group and rule 2 only the second; other values keep all four slots.
      if (spec.AnchorRule == 0) {
        for (size_t i = 0; i < 2; ++i)
          if (slot[i + 2].first == slot[i].first) {
            slot[i].second += slot[i + 2].second;
            slot[i + 2] = {};
          }
      } else if (spec.AnchorRule == 1) {
        slot[2] = slot[3] = {};
      } else if (spec.AnchorRule == 2) {
        slot[0] = slot[1] = {};
      }
      for (const auto& [kind, count] : slot) {
        if (kind <= 0 || count <= 0) continue;
        const int32_t row = BarGradeSlot(run, kind);
        const int32_t dia = RebarDiameter(range, kind);
        const auto& texts = rowTexts[static_cast<size_t>(row)];
        std::string len;
        // At end 1, the length text index is 4 for wallType 4, else 3 without an end member, else
        // 2; end 2 works alike with wallType 3. At the bottom there is none for wallType 2, else 1
        // or 0 by whether a girder below is named; at the top there is none for wallType 1, else
        // by the carried girder.
        if (s.Position == 0 || s.Position == 8)
          len = FormatUp2(LengthFromSpec(texts[wallType == 4 ? 4 : endMember1.empty() ? 3 : 2], dia));
        else if (s.Position == 2 || s.Position == 10)
          len = FormatUp2(LengthFromSpec(texts[wallType == 3 ? 4 : endMember2.empty() ? 3 : 2], dia));
        else if (s.Position == 1 || s.Position == 9)
          len = wallType == 2 ? "0.00" : FormatUp2(LengthFromSpec(texts[lowerGirderName.empty() ? 1 : 0], dia));
        else
          len = wallType == 1 ? "0.00" : FormatUp2(LengthFromSpec(texts[girderName.empty() ? 1 : 0], dia));
        // A length that is set or formatted as zero writes no line.
        if (len == "0.00") continue;
        // The deduction is entered as a negative quantity of the cut bar length.
        put(s.Position % 2 == 0 ? "ｽﾘｯﾄ/横筋控除" : "ｽﾘｯﾄ/縦筋控除", kind, count, "-" + len, "",
            EvalFormula(f, "-" + len));
      }
    }

    // Every kept slit is recorded, even when its bar lines were skipped.
    WallSlitLenRec rec;
    rec.TypeText = CutToBytes(s.TypeText, 20);
    rec.WallName = name;
    // The length is rounded by formatting it to 3 decimals and reading it back, so 2.34567 becomes
    // 2.346.
    rec.Length = static_cast<float>(NumberOfText(FormatFix3(L)));
    // For an unknown position, the direction last set on this Pass is reused, or 0 if none has
    // been set.
    if (known) slitDirection = vertical ? 2 : 1;
    rec.Direction = slitDirection;
    slitLengths.push_back(rec);
  }
}

}  // namespace vorb::wall
