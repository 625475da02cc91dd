/*
 * Works on the pressure-slab and slab edit copies: end-zone formulas are checked and evaluated
 * against a nominal panel, and the rebar grid is read to decide whether the top and bottom bars of
 * one side carry bend bars. Detection reads four positions per row, two over the middle strip and
 * two over the end zone, with their second-row multipliers. It lines up matching kinds and turns
 * each position into bar numbers. It then compares what lies only at the middle strip's end in one
 * row with what lies only at its centre in the other. UpdateBendChecks writes the result into the
 * record's flags; StepFloorUp is the editor's separate step to the floor above.
 */
#include "lists/SlabBend.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/CalcHelpers.h"
#include "common/Cp932.h"
#include "common/UserIO.h"
#include "lists/AddFormula.h"
#include "lists/RebarEntry.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// A conversion error gives 0 without a message, an evaluation error is reported and gives 0, and
// an error the evaluator only flags also gives 0.
float EvaluateOrZero(TFormula& f, const std::string& text) {
  try {
    f.SetText(text);
  } catch (const TEConvertError&) {
    return 0.0f;
  } catch (const TEEvaluateError&) {
    ShowMessage(kAddDivZeroMessage);
    return 0.0f;
  }
  return f.HasError() ? 0.0f : static_cast<float>(f.Value());
}

// Length in bytes of the UTF-8 character starting with byte b.
size_t Utf8Len(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  // Invalid lead bytes and stray continuation bytes count as one byte, so a scan always moves on.
  return 1;
}

// One position of a row of the rebar grid, as the detection reads it.
struct BarPos {
  int32_t K1 = 0, K2 = 0, C1 = 0, C2 = 0;
  uint8_t IsPitch = 0;
  int32_t KindCount = 0;
  int32_t R1 = 0, R2 = 0;
  bool operator==(const BarPos&) const = default;
};

struct BarNumbers {
  int32_t N1 = 0, N2 = 0;
};

// Kind and number of bars of one kind that lie only at the span end and
// only at the span centre of a row's middle strip.
struct SplitBars {
  std::array<int32_t, 2> EndKind{}, EndNum{}, CentreKind{}, CentreNum{};
};

const VoidLstRec& VoidOf(const LstEditCopies& e, int32_t kind) {
  return kind == kLstRPlate ? e.RPlateVoid : e.SlabVoid;
}

// A slot SlotOf does not know leaves kinds and counts at 0, but the second-row pair is still read;
// pairSlot must lie in 19..34 to index SecondCounts. A pitch is copied into C2 so both kinds carry
// it.
BarPos ReadPos(const LstEditCopies& e, int32_t kind, int32_t slot, int32_t pairSlot) {
  BarPos p;
  if (const RebarSlot* s = SlotOf(e, kind, slot)) {
    p = {s->Kind1, s->Kind2, s->Count1, s->Count2, s->IsPitch, s->KindCount, 0, 0};
    if (p.IsPitch) p.C2 = p.C1;
  }
  const SlabCountPair& pair = VoidOf(e, kind).SecondCounts[static_cast<size_t>(pairSlot - 19)];
  p.R1 = pair.Count1;
  p.R2 = pair.Count2;
  return p;
}

// A kind named twice counts as one. Positions 1..3 whose second kind equals position 0's first
// kind are swapped, so the same kind sits in the same column for Split: D10.D13 after D13 becomes
// D13.D10.
void NormaliseRow(std::array<BarPos, 4>& row) {
  for (BarPos& p : row)
    if (p.K2 == p.K1) p.K2 = 0;
  for (size_t i = 1; i < 4; ++i) {
    BarPos& p = row[i];
    if (p.K2 != 0 && p.K2 == row[0].K1) {
      std::swap(p.K1, p.K2);
      std::swap(p.C1, p.C2);
      std::swap(p.R1, p.R2);
    }
  }
}

// Counts are multiplied by their second-row count when that is at least 1. With a pitch, x bars
// fit the middle strip (positions 0 and 1) or the end zone (positions 2 and 3, one fewer). Two
// kinds without multipliers alternate, the second taking half rounded down: x = 9 gives N1 = 5 and
// N2 = 4.
BarNumbers Numbers(const BarPos& p, size_t pos, float middleLen, float endLen) {
  if (p.KindCount == 0) return {};
  if (!p.IsPitch) return {p.R1 >= 1 ? p.C1 * p.R1 : p.C1, p.R2 >= 1 ? p.C2 * p.R2 : p.C2};
  // The pitch falls back to C2 when C1 is below 1.
  const int32_t pitch = p.C1 >= 1 ? p.C1 : p.C2;
  int32_t x = BarCountByPitch(pos < 2 ? middleLen : endLen, pitch);
  if (pos >= 2) --x;
  BarNumbers n;
  if (p.KindCount == 1) {
    n.N1 = p.R1 >= 1 ? x * p.R1 : x;
  } else {
    n.N2 = p.R2 >= 1 ? x * p.R2 : x / 2;
    n.N1 = p.R1 >= 1 ? x * p.R1 : x - n.N2;
  }
  return n;
}

// Per kind column, the same kind at end and centre leaves only the surplus on the side that has
// more, and a surplus under 2 is dropped (10 against 7 gives end 3, centre 0). Different kinds
// keep their full numbers on each side.
SplitBars Split(const std::array<BarPos, 4>& row, const std::array<BarNumbers, 4>& n) {
  SplitBars s;
  const int32_t kindsA[2] = {row[0].K1, row[0].K2}, kindsB[2] = {row[1].K1, row[1].K2};
  const int32_t numsA[2] = {n[0].N1, n[0].N2}, numsB[2] = {n[1].N1, n[1].N2};
  for (size_t j = 0; j < 2; ++j) {
    const int32_t a = numsA[j], b = numsB[j];
    s.EndKind[j] = kindsA[j];
    s.CentreKind[j] = kindsB[j];
    if (kindsA[j] == kindsB[j]) {
      int32_t d = std::abs(a - b);
      if (d < 2) d = 0;
      s.EndNum[j] = a > b ? d : 0;
      s.CentreNum[j] = b > a ? d : 0;
    } else {
      s.EndNum[j] = a;
      s.CentreNum[j] = b;
    }
  }
  return s;
}

// A kind that lies only at the end in `ends` and only at the centre in `centres`.
bool EndMeetsCentre(const SplitBars& ends, const SplitBars& centres) {
  for (size_t i = 0; i < 2; ++i)
    for (size_t j = 0; j < 2; ++j)
      if (ends.EndNum[i] > 0 && centres.CentreNum[j] > 0 && ends.EndKind[i] == centres.CentreKind[j]) return true;
  return false;
}

}  // namespace

// Upper-casing lets s and l be typed in lower case; the spans are substituted as text before
// evaluation.
float EvalZoneFormula(TFormula& f, const std::string& text) {
  std::string t = AsciiUpper(text);
  t = ReplaceVarLetter(t, "S", FormatUp2(8.0f));
  t = ReplaceVarLetter(t, "L", FormatUp2(10.0f));
  return EvaluateOrZero(f, t);
}

std::string CheckEndZoneText(TFormula& f, const std::string& text) {
  const std::string t = AsciiUpper(text);
  static const std::string allowed = "()*+-./0123456789LS";
  // The scan steps by whole UTF-8 characters, so a multi-byte character is quoted entire in the
  // message.
  for (size_t i = 0; i < t.size();) {
    const size_t len = Utf8Len(static_cast<unsigned char>(t[i]));
    if (len > 1 || allowed.find(t[i]) == std::string::npos) {
      ShowInformation(t.substr(i, len) + kZoneBadCharTail);
      return kDefaultZoneText;
    }
    i += len;
  }
  // The probe takes 8 for L as well: S/4 gives 2, leaving 8 - 4 = 4, so no message is shown.
  std::string probe = t;
  std::replace(probe.begin(), probe.end(), 'S', '8');
  std::replace(probe.begin(), probe.end(), 'L', '8');
  const float v = EvaluateOrZero(f, probe);
  // Both messages only inform; the upper-cased text is still returned.
  if (v <= 0.0f) ShowInformation(kZoneEndNotPositiveMessage);
  else if (8.0f - 2.0f * v <= 0.0f) ShowInformation(kZoneMiddleNotPositiveMessage);
  return t;
}

int32_t DetectBendBars(TFormula& f, const LstEditCopies& e, int32_t kind, int32_t side) {
  if (kind != kLstRPlate && kind != kLstSlab) return 0;
  static constexpr int32_t kTop[2][4] = {{1, 2, 3, 15}, {7, 8, 9, 17}};
  static constexpr int32_t kBottom[2][4] = {{4, 5, 6, 16}, {10, 11, 12, 18}};
  static constexpr int32_t kTopPair[2] = {19, 27}, kBottomPair[2] = {23, 31};
  // Side 2 reads the second table rows, a length of 8 and the X formulas; any other side reads the
  // first rows, a length of 10 and the Y formulas.
  const size_t s = side == 2 ? 1 : 0;
  const VoidLstRec& v = VoidOf(e, kind);
  const float length = s == 0 ? 10.0f : 8.0f;
  const float topZone = EvalZoneFormula(f, s == 0 ? v.YU : v.XU);
  const float bottomZone = EvalZoneFormula(f, s == 0 ? v.YD : v.XD);

  std::array<BarPos, 4> top, bottom;
  for (size_t i = 0; i < 4; ++i) {
    top[i] = ReadPos(e, kind, kTop[s][i], kTopPair[s] + static_cast<int32_t>(i));
    bottom[i] = ReadPos(e, kind, kBottom[s][i], kBottomPair[s] + static_cast<int32_t>(i));
  }
  NormaliseRow(top);
  NormaliseRow(bottom);
  auto same = [](const BarPos& a, const BarPos& b) {
    return a.K1 == b.K1 && a.K2 == b.K2 && a.C1 == b.C1 && a.C2 == b.C2 && a.R1 == b.R1 && a.R2 == b.R2;
  };
  auto uniform = [&](const std::array<BarPos, 4>& r) {
    return same(r[0], r[1]) && same(r[0], r[2]) && same(r[0], r[3]);
  };
  // Rows that are equal at all four positions have nothing lying only at end or centre. IsPitch
  // and KindCount are not compared.
  if (uniform(top) && uniform(bottom)) return 0;

  std::array<BarNumbers, 4> nTop, nBottom;
  for (size_t i = 0; i < 4; ++i) {
    // The middle strip is the span less both end zones: S/4 on a span of 10 gives a zone of 2 and
    // a strip of 6.
    nTop[i] = Numbers(top[i], i, length - 2 * topZone, topZone);
    nBottom[i] = Numbers(bottom[i], i, length - 2 * bottomZone, bottomZone);
  }
  const SplitBars sTop = Split(top, nTop), sBottom = Split(bottom, nBottom);
  // Reverse bend is tested first, so it wins when both match.
  if (EndMeetsCentre(sBottom, sTop)) return 2;
  if (EndMeetsCentre(sTop, sBottom)) return 1;
  return 0;
}

int32_t UpdateBendChecks(TFormula& f, LstEditCopies& e, int32_t kind, int32_t side) {
  if (kind != kLstRPlate && kind != kLstSlab) return 0;
  // The shared base gives both records the same flag fields.
  SlabLstBase& rec = kind == kLstRPlate ? static_cast<SlabLstBase&>(e.RPlate) : e.Slab;
  uint8_t& bend = side == 2 ? rec.BendL1 : rec.BendS1;
  uint8_t& reverse = side == 2 ? rec.BendL2 : rec.BendS2;
  // Both marks are cleared first, so a side that no longer detects anything loses its old mark.
  bend = 0;
  reverse = 0;
  const int32_t r = DetectBendBars(f, e, kind, side);
  if (r == 1) bend = 1;
  if (r == 2) reverse = 1;
  return r;
}

int32_t StepFloorUp(LstEditorState& st, int32_t& curFloor, int32_t floorCount, int32_t basementFloors) {
  const int32_t kind = st.LstKind;
  // An index equal to the count is a record not yet registered, so it is not stored.
  if (st.LstIndex < LstCount(st.Lists, kind, curFloor)) StoreLstRecord(st, st.LstIndex, curFloor);
  int32_t f;
  // Base columns on floor basementFloors + 2 go back to 2. At the top floor, columns and base
  // columns wrap to 2 and other kinds to 1: with floorCount 5 and curFloor 5, a slab goes to 1 and
  // 4 is returned.
  if (kind == kLstBColumn && curFloor == basementFloors + 2) f = 2;
  else if (curFloor >= floorCount) f = (kind == kLstColumn || kind == kLstBColumn) ? 2 : 1;
  else f = curFloor + 1;
  curFloor = f;
  st.LstCopyFloor = f;
  const int32_t count = LstCount(st.Lists, kind, f);
  // An index one past the last record means a new record; base columns instead open the last
  // existing one.
  st.LstIndex = count;
  if (kind == kLstBColumn) {
    st.LstIndex = count - 1;
    if (count == 0) {
      st.LstIndex = 0;
      ShowInformation(kNoColumnsForBColumnMessage);
    }
  }
  LoadLstRecord(st, f);
  return floorCount - f;
}

}  // namespace vorb
