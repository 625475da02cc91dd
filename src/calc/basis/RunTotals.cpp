/*
 * Sums a run's quantities, per result kind and floor, and encodes the result block.
 * ReadLevel2Totals reads one level-2 result file into the part-floor text tables of its kind and
 * floor. TotalCalcResults calls it for every kind and floor, then resets every other table to zero
 * text. It reads each part-floor text once into an Addend, accumulates those in Up2Sum values by
 * kind and by floor, and stores the results as texts. It then derives the totals, rebar weights,
 * loss figures and grand totals with the text helpers. EncodeResultOut4 packs the finished tables
 * into fixed 31-byte cp932 fields, so it needs a completed TotalCalcResults first.
 */
#include "calc/basis/RunTotals.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "common/Cp932.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Zero texts used to reset the tables: two decimals for quantities, one for weld counts.
constexpr const char* kZero2 = "0.00";
constexpr const char* kZero1 = "0.0";
constexpr std::string_view kZero2Text = "0.00", kZero1Text = "0.0";

double Num(const std::string& text) { return NumberOfText(text); }

// acc := acc + addend, stored with two decimals rounded up (welds: one).
void Add(std::string& acc, double addend) { acc = FormatUp2D(Num(acc) + addend); }
// Byte-exact match, so "0.000" or " 0.00" is not taken as either zero text.
bool Is(const std::string& s, std::string_view text) {
  return s.size() == text.size() && std::memcmp(s.data(), text.data(), text.size()) == 0;
}
// Nothing added to a sum of nothing leaves it as it is: most members have
// nothing of most kinds.
bool NothingToNothing(const std::string& acc, std::string_view zero, const std::string& addend) {
  // True only when acc is exactly the given zero text and the addend is empty, "0.00" or "0.0".
  // The accumulator is then left untouched rather than reformatted.
  return Is(acc, zero) && (addend.empty() || Is(addend, kZero2Text) || Is(addend, kZero1Text));
}
void AddText(std::string& acc, const std::string& addend) {
  // An empty addend that is not skipped is added as 0, so acc is still reformatted, e.g. "1.5"
  // becomes two decimals.
  if (NothingToNothing(acc, kZero2Text, addend)) return;
  Add(acc, addend.empty() ? 0.0 : Num(addend));
}
// Same shortcut as AddText, but against "0.0", because weld sums are kept at one decimal.
void AddWeld(std::string& acc, const std::string& addend) {
  if (NothingToNothing(acc, kZero1Text, addend)) return;
  double a = addend.empty() ? 0.0 : Num(addend);
  // The sum is narrowed to float before FormatUp1 rounds it to one decimal.
  acc = FormatUp1(static_cast<float>(Num(acc) + a));
}
// Three fixed decimals with no zero shortcut; used only for the loss tonnage grand total.
void Add3(std::string& acc, double addend) { acc = FormatFix3D(Num(acc) + addend); }

template <class C>
void Fill(C& c, const char* text) {
  for (auto& s : c) s = text;
}
// Fills every string of a nested container, e.g. one zero text per kind and floor.
template <class C>
void FillDeep(C& c, const char* text) {
  for (auto& inner : c) Fill(inner, text);
}

// A text added into the sums: its value, and whether it is nothing (empty,
// "0.00" or "0.0"), read once however many sums it goes into.
struct Addend {
  double Value = 0;
  bool Nothing = true;
};
// Applies the same "nothing" test as NothingToNothing, e.g. "0.0" gives {0, true} and "12.5" gives
// {12.5, false}.
Addend AddendOf(const std::string& text) {
  if (text.empty() || Is(text, kZero2Text) || Is(text, kZero1Text)) return {0.0, true};
  return {Num(text), false};
}

// A sum that starts as "0.00" and takes addends as AddText does, carried
// as the value its text reads back as; the text is made once, at the end.
// Its text is "0.00" exactly when that value is +0 ("-0.00" reads back as
// -0), and each addition formats the value plus the addend as AddText
// stores it, so the value after each step is the one reading the stored
// text would give.
class Up2Sum {
 public:
  void Add(const Addend& a) {
    // Mirrors NothingToNothing: a +0 sum (text "0.00") meeting a nothing addend stays unchanged
    // and unmarked.
    if (value_ == 0 && !std::signbit(value_) && a.Nothing) return;
    // last_ keeps the unrounded sum, which Text formats. Its rounded form becomes the value for
    // the next step.
    last_ = value_ + a.Value;
    added_ = true;
    uint64_t n;
    // Magnitudes below 0.0001 are taken as zero, without making a text.
    if (std::fabs(last_) < 0.0001) {
      value_ = 0.0;
    } else if (FormatUp2DHundredths(last_, n)) {
      const double v = static_cast<double>(n) / 100;
      value_ = last_ < 0 ? -v : v;
    } else {
      value_ = Num(FormatUp2D(last_));
    }
  }
  // Formatting last_ gives the same text AddText would have stored after the same sequence. A sum
  // that never took a non-shortcut addend reads "0.00".
  std::string Text() const { return added_ ? FormatUp2D(last_) : std::string(kZero2Text); }

 private:
  double value_ = 0.0, last_ = 0.0;
  bool added_ = false;
};

template <size_t N>
using Sums = std::array<Up2Sum, N>;

// The two-decimal sums over the part-floor tables, summed as numbers and
// stored as texts at the end.
struct PartFloorSums {
  // Row and column indices mirror the same-named RunTotals tables; floor index 0 is never added
  // to.
  std::array<Sums<kKinds>, kResultKinds> Conc, Form, Rebar;   // part, over floors
  Sums<kResultKinds> ConcSum, FormSum, RebarSum;               // part, over floors and kinds
  std::array<Sums<kResultKinds>, kEarthGroups> Earth;          // group, part
  // Indexed by floor 0 to kTotalFloors, but only floors 1 to the clamped floor count take addends.
  std::array<Sums<kKinds>, kTotalFloors + 1> FloorConc, FloorForm, FloorRebar;
  Sums<kTotalFloors + 1> FloorConcSum, FloorFormSum, FloorRebarSum;
  std::array<Sums<kTotalFloors + 1>, kEarthGroups> FloorEarth;  // group, floor
  std::array<Sums<kTotalFloors + 1>, kResultKinds> PartFloorConcSum, PartFloorFormSum, PartFloorRebarSum;
};

// Copies texts for indices first..last inclusive, e.g. floors 1..3. With first 1 and last 0 it
// copies nothing.
template <size_t N, size_t M>
void Store(std::array<std::string, M>& to, const Sums<N>& from, size_t first, size_t last) {
  for (size_t i = first; i <= last; ++i) to[i] = from[i].Text();
}

}  // namespace

// Kind 1 gives "BC-Level2_". A kind outside 0-14 gives an empty string.
std::string Level2PrefixOfKind(int32_t kind) {
  static constexpr std::array<const char*, kResultKinds> kPrefixes = {
      "F", "BC", "R", "FG", "FB", "C", "G", "B", "S", "Do", "W", "Str", "Z1", "Z2", "Z3"};
  // The guard keeps kPrefixes, whose 15 entries match kResultKinds, from being indexed out of
  // range.
  if (kind < 0 || kind >= kResultKinds) return {};
  return std::string(kPrefixes[static_cast<size_t>(kind)]) + "-Level2_";
}

void ReadLevel2Totals(const TotalsInput& in, int32_t kind, int32_t floor, RunTotals& t,
                      std::vector<Level2Rec>& list) {
  list = ReadResultList<Level2Rec>(in.WorkFolder, ResultFileName(Level2PrefixOfKind(kind), floor));
  auto K = static_cast<size_t>(kind);
  auto F = static_cast<size_t>(floor);
  // The (K, F) cells are reset before summing, so reading a kind and floor again replaces its
  // earlier sums instead of adding to them.
  Fill(t.PartFloorConc[K][F], kZero2);
  Fill(t.PartFloorForm[K][F], kZero2);
  Fill(t.PartFloorRebar[K][F], kZero2);
  Fill(t.PartFloorWelds[K][F], kZero1);
  // Earthwork tables are indexed group first, then kind and floor.
  for (auto& g : t.PartFloorEarth) g[K][F] = kZero2;
  for (const Level2Rec& r : list) {
    for (size_t i = 0; i < kKinds; ++i) {
      AddText(t.PartFloorConc[K][F][i], r.Concrete[i]);
      AddText(t.PartFloorForm[K][F][i], r.Formwork[i]);
      AddText(t.PartFloorRebar[K][F][i], r.Rebar[i]);
    }
    for (size_t l = 0; l < kGasSlots; ++l) AddWeld(t.PartFloorWelds[K][F][l], r.Welds[l]);
    for (size_t j = 0; j < kEarthGroups; ++j) AddText(t.PartFloorEarth[j][K][F], r.Earthwork[j]);
  }
}

void TotalCalcResults(const TotalsInput& in, RunTotals& t, LossRateArray& rates) {
  // Rates stay all zero unless the option is on and ReadLossRateFile returns a value.
  rates = {};
  if (in.LossRateOn)
    if (auto file = ReadLossRateFile(in.WorkFolder)) rates = *file;

  // A negative count gives no floors, and a count over kTotalFloors is capped. Floors run
  // 1..floors, and row 0 of every floor table stays zero text.
  const auto floors = static_cast<size_t>(std::clamp(in.FloorCount, 0, kTotalFloors));
  std::vector<Level2Rec> list;
  // list is reused by every call as scratch; each call replaces its contents.
  for (size_t F = 1; F <= floors; ++F)
    for (int32_t K = 0; K < kResultKinds; ++K) ReadLevel2Totals(in, K, static_cast<int32_t>(F), t, list);

  // Every derived table is reset before summing. Only PartFloor* texts of floors above the count
  // keep whatever an earlier run left.
  FillDeep(t.PartConc, kZero2);
  FillDeep(t.PartForm, kZero2);
  FillDeep(t.PartRebar, kZero2);
  FillDeep(t.PartWelds, kZero1);
  FillDeep(t.PartEarth, kZero2);
  Fill(t.PartConcSum, kZero2);
  Fill(t.PartFormSum, kZero2);
  Fill(t.PartRebarSum, kZero2);
  Fill(t.PartWeldSum, kZero1);
  for (auto* c : {&t.FloorConc, &t.FloorForm, &t.FloorRebar, &t.FloorRebarT}) FillDeep(*c, kZero2);
  FillDeep(t.FloorWeldsT, kZero1);
  FillDeep(t.FloorEarth, kZero2);
  Fill(t.FloorConcSum, kZero2);
  Fill(t.FloorFormSum, kZero2);
  Fill(t.FloorRebarSum, kZero2);
  Fill(t.FloorWeldSum, kZero1);
  for (auto* c : {&t.PartFloorConcSum, &t.PartFloorFormSum, &t.PartFloorRebarSum}) FillDeep(*c, kZero2);
  FillDeep(t.PartFloorWeldSum, kZero1);
  for (auto* c : {&t.TotalConc, &t.TotalForm, &t.TotalRebar, &t.TotalRebarKg, &t.TotalRebarT,
                  &t.TotalRebarTLoss, &t.TotalRebarKgLoss})
    Fill(*c, kZero2);
  Fill(t.TotalWelds, kZero1);
  Fill(t.TotalEarth, kZero2);
  for (auto* s : {&t.GrandConc, &t.GrandForm, &t.GrandRebarKg, &t.GrandRebarKgCopy, &t.GrandRebarT,
                  &t.GrandRebarTLoss, &t.GrandRebarKgLoss, &t.FoundationConc, &t.FrameConc})
    *s = kZero2;
  t.GrandWelds = kZero1;

  // The part-floor texts, each read once.
  struct FloorAddends {
    std::array<std::array<Addend, kKinds>, 3> Items;  // concrete, formwork, rebar
    std::array<Addend, kEarthGroups> Earth;
  };
  // One entry per kind and floor 0..floors at K*(floors+1)+F, e.g. with 3 floors kind 2 floor 1 is
  // entry 9. Floor-0 entries stay default.
  std::vector<FloorAddends> addends(kResultKinds * (floors + 1));
  auto at = [&](size_t K, size_t F) -> FloorAddends& { return addends[K * (floors + 1) + F]; };
  for (size_t K = 0; K < kResultKinds; ++K)
    for (size_t F = 1; F <= floors; ++F) {
      FloorAddends& a = at(K, F);
      for (size_t i = 0; i < kKinds; ++i) {
        a.Items[0][i] = AddendOf(t.PartFloorConc[K][F][i]);
        a.Items[1][i] = AddendOf(t.PartFloorForm[K][F][i]);
        a.Items[2][i] = AddendOf(t.PartFloorRebar[K][F][i]);
      }
      for (size_t j = 0; j < kEarthGroups; ++j) a.Earth[j] = AddendOf(t.PartFloorEarth[j][K][F]);
    }
  // The sums are held on the heap, and only for this call.
  const auto sums = std::make_unique<PartFloorSums>();
  PartFloorSums& s = *sums;

  // By kind, over floors.
  for (size_t K = 0; K < kResultKinds; ++K)
    for (size_t F = 1; F <= floors; ++F) {
      const FloorAddends& a = at(K, F);
      for (size_t i = 0; i < kKinds; ++i) {
        for (auto [item, part, sum] : {std::tuple{0, &s.Conc, &s.ConcSum}, std::tuple{1, &s.Form, &s.FormSum},
                                       std::tuple{2, &s.Rebar, &s.RebarSum}}) {
          const Addend& v = a.Items[static_cast<size_t>(item)][i];
          (*part)[K][i].Add(v);
          (*sum)[K].Add(v);
        }
        // Floor sums over kinds are filled here in the same K-then-i order as the by-floor pass,
        // so rounding at each step gives one answer.
        s.FloorConcSum[F].Add(a.Items[0][i]);
        s.FloorFormSum[F].Add(a.Items[1][i]);
        s.FloorRebarSum[F].Add(a.Items[2][i]);
      }
      // Welds bypass Up2Sum and are summed directly on their one-decimal texts with AddWeld.
      for (size_t l = 0; l < kGasSlots; ++l) {
        const std::string& v = t.PartFloorWelds[K][F][l];
        AddWeld(t.PartWelds[K][l], v);
        AddWeld(t.PartWeldSum[K], v);
        AddWeld(t.FloorWeldSum[F], v);
      }
      for (size_t j = 0; j < kEarthGroups; ++j) {
        s.Earth[j][K].Add(a.Earth[j]);
        s.FloorEarth[j][F].Add(a.Earth[j]);
      }
    }

  // By floor, over parts, and the part-floor sums over kinds (each sum
  // takes its addends in the same order either way).
  for (size_t F = 1; F <= floors; ++F)
    for (size_t K = 0; K < kResultKinds; ++K) {
      const FloorAddends& a = at(K, F);
      for (size_t i = 0; i < kKinds; ++i) {
        s.FloorConc[F][i].Add(a.Items[0][i]);
        s.FloorForm[F][i].Add(a.Items[1][i]);
        s.FloorRebar[F][i].Add(a.Items[2][i]);
        s.PartFloorConcSum[K][F].Add(a.Items[0][i]);
        s.PartFloorFormSum[K][F].Add(a.Items[1][i]);
        s.PartFloorRebarSum[K][F].Add(a.Items[2][i]);
      }
      for (size_t l = 0; l < kGasSlots; ++l) {
        AddWeld(t.FloorWeldsT[F][l], t.PartFloorWelds[K][F][l]);
        AddWeld(t.PartFloorWeldSum[K][F], t.PartFloorWelds[K][F][l]);
      }
    }

  // The sums become texts.
  for (size_t K = 0; K < kResultKinds; ++K) {
    Store(t.PartConc[K], s.Conc[K], 0, kKinds - 1);
    Store(t.PartForm[K], s.Form[K], 0, kKinds - 1);
    Store(t.PartRebar[K], s.Rebar[K], 0, kKinds - 1);
    // With no floors, only the part tables over kinds are stored; the floor-indexed tables keep
    // their zero texts.
    if (floors == 0) continue;
    Store(t.PartFloorConcSum[K], s.PartFloorConcSum[K], 1, floors);
    Store(t.PartFloorFormSum[K], s.PartFloorFormSum[K], 1, floors);
    Store(t.PartFloorRebarSum[K], s.PartFloorRebarSum[K], 1, floors);
  }
  Store(t.PartConcSum, s.ConcSum, 0, kResultKinds - 1);
  Store(t.PartFormSum, s.FormSum, 0, kResultKinds - 1);
  Store(t.PartRebarSum, s.RebarSum, 0, kResultKinds - 1);
  for (size_t j = 0; j < kEarthGroups; ++j) {
    Store(t.PartEarth[j], s.Earth[j], 0, kResultKinds - 1);
    if (floors > 0) Store(t.FloorEarth[j], s.FloorEarth[j], 1, floors);
  }
  if (floors > 0) {
    Store(t.FloorConcSum, s.FloorConcSum, 1, floors);
    Store(t.FloorFormSum, s.FloorFormSum, 1, floors);
    Store(t.FloorRebarSum, s.FloorRebarSum, 1, floors);
  }
  for (size_t F = 1; F <= floors; ++F) {
    Store(t.FloorConc[F], s.FloorConc[F], 0, kKinds - 1);
    Store(t.FloorForm[F], s.FloorForm[F], 0, kKinds - 1);
    Store(t.FloorRebar[F], s.FloorRebar[F], 0, kKinds - 1);
    for (size_t i = 0; i < kKinds; ++i) {
      // The length is converted to tonnes per floor: weight 1 when output is already in kg, else
      // the unit weight of rebar kind i+1. For example, 120 at 0.995 kg/m gives 0.1194, stored
      // rounded up as "0.12".
      double w = in.KgOutput ? 1.0 : static_cast<double>(in.UnitWeights[i + 1]);
      t.FloorRebarT[F][i] = FormatUp2D(Num(t.FloorRebar[F][i]) * w / 1000);
    }
  }

  // Over kinds and floors, with the rebar weights.
  for (size_t K = 0; K < kResultKinds; ++K) {
    for (size_t i = 0; i < kKinds; ++i) {
      AddText(t.TotalConc[i], t.PartConc[K][i]);
      AddText(t.TotalForm[i], t.PartForm[K][i]);
      AddText(t.TotalRebar[i], t.PartRebar[K][i]);
    }
    for (size_t l = 0; l < kGasSlots; ++l) AddWeld(t.TotalWelds[l], t.PartWelds[K][l]);
  }
  // Rebar totals per item: kg, then tonnes at three decimals, then both raised by the loss rate.
  for (size_t i = 0; i < kKinds; ++i) {
    // In kg mode the rebar total is already kg. Otherwise it is multiplied by unit weight, e.g.
    // 120 × 0.995 gives "119.40".
    t.TotalRebarKg[i] = in.KgOutput ? t.TotalRebar[i]
                                    : FormatUp2D(Num(t.TotalRebar[i]) *
                                                 static_cast<double>(in.UnitWeights[i + 1]));
    double kg = Num(t.TotalRebarKg[i]);
    t.TotalRebarT[i] = FormatFix3D(kg / 1000);
    // Percent rate to factor: rate 3 gives 1.03. Rates are indexed by rebar kind, hence i+1.
    double factor = (static_cast<double>(rates[i + 1]) + 100) / 100;
    // Loss tonnes apply the factor to the already formatted three-decimal tonnes text, not to
    // kg/1000.
    t.TotalRebarTLoss[i] = FormatFix3D(factor * Num(t.TotalRebarT[i]));
    t.TotalRebarKgLoss[i] = FormatUp2D(factor * kg);
  }

  // Foundation kinds 0-4 and frame kinds 5-13; misc 3 is reported on its own.
  for (size_t K = 0; K + 1 < kResultKinds; ++K) {
    std::string& target = K <= 4 ? t.FoundationConc : t.FrameConc;
    for (const auto& v : t.PartConc[K]) AddText(target, v);
  }

  for (size_t K = 0; K < kResultKinds; ++K) {
    for (size_t i = 0; i < kKinds; ++i) {
      AddText(t.GrandConc, t.PartConc[K][i]);
      AddText(t.GrandForm, t.PartForm[K][i]);
      if (in.KgOutput)
        AddText(t.GrandRebarKg, t.PartRebar[K][i]);
      else
        Add(t.GrandRebarKg, Num(t.PartRebar[K][i]) * static_cast<double>(in.UnitWeights[i + 1]));
    }
    for (size_t l = 0; l < kGasSlots; ++l) AddWeld(t.GrandWelds, t.PartWelds[K][l]);
    for (size_t j = 0; j < kEarthGroups; ++j) AddText(t.TotalEarth[j], t.PartEarth[j][K]);
  }
  // A second field in the block carries the same value.
  t.GrandRebarKgCopy = t.GrandRebarKg;

  // Tonnes are summed with AddText at two decimals, while loss tonnes use Add3 to keep three.
  for (size_t i = 0; i < kKinds; ++i) {
    AddText(t.GrandRebarT, t.TotalRebarT[i]);
    Add3(t.GrandRebarTLoss, Num(t.TotalRebarTLoss[i]));
    AddText(t.GrandRebarKgLoss, t.TotalRebarKgLoss[i]);
  }

}

// Only to is capped at kTotalFloors. Cleared texts are empty strings, which the summing treats as
// nothing.
void ClearPartFloors(RunTotals& t, size_t from, size_t to) {
  to = std::min<size_t>(to, kTotalFloors);
  for (size_t K = 0; K < kResultKinds; ++K)
    for (size_t F = from; F <= to; ++F) {
      for (auto* c : {&t.PartFloorConc, &t.PartFloorForm, &t.PartFloorRebar})
        for (std::string& s : (*c)[K][F]) s.clear();
      for (std::string& s : t.PartFloorWelds[K][F]) s.clear();
      for (auto& g : t.PartFloorEarth) g[K][F].clear();
    }
}

namespace {

// string[30]: a length byte and 30 bytes of cp932 text.
class Out4Writer {
 public:
  // The block is pre-sized and zero-filled, so unused bytes of each field stay zero.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kResultOut4Size, 0);
  size_t at = 0;
  // Each field is one length byte followed by 30 text bytes. The text is converted to cp932 and
  // cut to at most 30 bytes by Cp932SafeCut.
  void Put(const std::string& utf8) {
    std::string s = ToCp932(utf8);
    s.resize(Cp932SafeCut(s, 30));
    bytes[at] = static_cast<uint8_t>(s.size());
    std::memcpy(bytes.data() + at + 1, s.data(), s.size());
    // Fixed stride of 31 bytes, whatever the text's length.
    at += 31;
  }
  template <class C>
  void PutAll(const C& c, size_t count) {
    for (size_t i = 0; i < count; ++i) Put(c[i]);
  }
};

}  // namespace

// The field order here is the block's layout, and changing it moves every later field.
std::vector<uint8_t> EncodeResultOut4(const RunTotals& t) {
  Out4Writer w;
  for (const auto& k : t.PartConc) w.PutAll(k, kKinds);
  for (const auto& k : t.PartForm) w.PutAll(k, kKinds);
  for (const auto& k : t.PartRebar) w.PutAll(k, kKinds);
  for (const auto& k : t.PartWelds) w.PutAll(k, kGasSlots);
  for (const auto& j : t.PartEarth) w.PutAll(j, kResultKinds);
  w.PutAll(t.TotalEarth, kEarthGroups);
  w.PutAll(t.TotalConc, 10);
  w.PutAll(t.TotalForm, 10);
  for (const auto* c : {&t.TotalRebar, &t.TotalRebarKg, &t.TotalRebarT, &t.TotalRebarTLoss,
                        &t.TotalRebarKgLoss})
    w.PutAll(*c, kKinds);
  w.PutAll(t.TotalWelds, kGasSlots);
  for (const auto* c : {&t.PartConcSum, &t.PartFormSum, &t.PartRebarSum, &t.PartWeldSum})
    w.PutAll(*c, kResultKinds);
  for (const auto* s : {&t.GrandConc, &t.GrandForm, &t.GrandRebarKg, &t.GrandRebarKgCopy,
                        &t.GrandRebarT, &t.GrandRebarTLoss, &t.GrandRebarKgLoss, &t.GrandWelds})
    w.Put(*s);
  // The vector is moved out of the writer.
  return std::move(w.bytes);
}

// The file name is resolved in the work folder by ResolveNoCase and written with WriteFileAtomic.
void WriteResultOut4(const fs::path& workFolder, const RunTotals& t) {
  auto bytes = EncodeResultOut4(t);
  WriteFileAtomic(ResolveNoCase(workFolder, kResultOut4File), std::span<const uint8_t>(bytes));
}

}  // namespace vorb
