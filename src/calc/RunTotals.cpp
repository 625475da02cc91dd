/*
 * Reads every floor's level-2 file for each result kind, sums them into RunTotals as decimal text,
 * and encodes the totals into the fixed-layout ResultOut4 file. ReadLevel2Totals fills the
 * part-by-floor sums. TotalCalcResults runs it for floors 1 to FloorCount, then resets and builds
 * every other total from those sums: by kind, by floor, over both, rebar in kg and t with loss
 * rates, and grand totals. Each sum is parsed and re-rounded on every addition, so the order of
 * additions shapes the result.
 */
#include "calc/RunTotals.h"

#include <cstring>
#include <string_view>

#include "calc/CalcFiles.h"
#include "calc/CalcKit.h"
#include "common/Cp932.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Zero texts with two decimals (most sums) and one decimal (welds); NothingToNothing compares
// against the text forms.
constexpr const char* kZero2 = "0.00";
constexpr const char* kZero1 = "0.0";
constexpr std::string_view kZero2Text = "0.00", kZero1Text = "0.0";

double Num(const std::string& text) { return NumberOfText(text); }

// acc := acc + addend, stored with two decimals rounded up (welds: one).
void Add(std::string& acc, double addend) { acc = FormatUp2D(Num(acc) + addend); }
bool Is(const std::string& s, std::string_view text) {
  return s.size() == text.size() && std::memcmp(s.data(), text.data(), text.size()) == 0;
}
// Nothing added to a sum of nothing leaves it as it is: most members have
// nothing of most kinds.
bool NothingToNothing(const std::string& acc, std::string_view zero, const std::string& addend) {
  // Example: acc "0.00" with addend "", "0.00" or "0.0" stays "0.00" without parsing or
  // formatting. Any other addend, even "0", goes through the full add.
  return Is(acc, zero) && (addend.empty() || Is(addend, kZero2Text) || Is(addend, kZero1Text));
}
void AddText(std::string& acc, const std::string& addend) {
  if (NothingToNothing(acc, kZero2Text, addend)) return;
  // An empty addend adds 0 but still reformats acc with two decimals.
  Add(acc, addend.empty() ? 0.0 : Num(addend));
}
void AddWeld(std::string& acc, const std::string& addend) {
  if (NothingToNothing(acc, kZero1Text, addend)) return;
  double a = addend.empty() ? 0.0 : Num(addend);
  // Weld sums are rounded up to one decimal, computed through float.
  acc = FormatUp1(static_cast<float>(Num(acc) + a));
}
// Fixed three decimals rather than rounding up; used for the loss-adjusted tonnes.
void Add3(std::string& acc, double addend) { acc = FormatFix3D(Num(acc) + addend); }

template <class C>
void Fill(C& c, const char* text) {
  for (auto& s : c) s = text;
}
template <class C>
void FillDeep(C& c, const char* text) {
  for (auto& inner : c) Fill(inner, text);
}

}  // namespace

std::string Level2PrefixOfKind(int32_t kind) {
  // One prefix per result kind, in kind order, with Z1-Z3 last. A kind out of range gives an empty
  // prefix. Example: kind 3 gives "FG-Level2_".
  static constexpr std::array<const char*, kResultKinds> kPrefixes = {
      "F", "BC", "R", "FG", "FB", "C", "G", "B", "S", "Do", "W", "Str", "Z1", "Z2", "Z3"};
  if (kind < 0 || kind >= kResultKinds) return {};
  return std::string(kPrefixes[static_cast<size_t>(kind)]) + "-Level2_";
}

void ReadLevel2Totals(const TotalsInput& in, int32_t kind, int32_t floor, RunTotals& t,
                      std::vector<Level2Rec>& list) {
  // list is an out buffer that TotalCalcResults reuses across calls.
  list = ReadResultList<Level2Rec>(in.WorkFolder, ResultFileName(Level2PrefixOfKind(kind), floor));
  auto K = static_cast<size_t>(kind);
  auto F = static_cast<size_t>(floor);
  // This kind and floor's sums are reset before adding, so calling again for the same kind and
  // floor does not double them.
  Fill(t.PartFloorConc[K][F], kZero2);
  Fill(t.PartFloorForm[K][F], kZero2);
  Fill(t.PartFloorRebar[K][F], kZero2);
  Fill(t.PartFloorWelds[K][F], kZero1);
  // Earthwork is stored group-first, so the kind/floor slot is reset within each group.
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
  // Rates stay zero unless loss rates are on and the file reads; a zero rate gives a factor of 1
  // below.
  rates = {};
  if (in.LossRateOn)
    if (auto file = ReadLossRateFile(in.WorkFolder)) rates = *file;

  // FloorCount is clamped to 0..kTotalFloors. Floors count from 1, so index 0 of each floor array
  // only ever holds its zero text.
  const auto floors = static_cast<size_t>(std::clamp(in.FloorCount, 0, kTotalFloors));
  std::vector<Level2Rec> list;
  for (size_t F = 1; F <= floors; ++F)
    for (int32_t K = 0; K < kResultKinds; ++K) ReadLevel2Totals(in, K, static_cast<int32_t>(F), t, list);

  // Every other total is reset here and built only from the part-by-floor sums read above.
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

  // By kind, over floors.
  for (size_t K = 0; K < kResultKinds; ++K)
    for (size_t F = 1; F <= floors; ++F) {
      // Each kind/floor value adds to the kind's total for that entry and to the kind's overall
      // sum; the floor's sum takes every kind and entry.
      for (size_t i = 0; i < kKinds; ++i) {
        for (auto [from, part, sum] :
             {std::tuple{&t.PartFloorConc, &t.PartConc, &t.PartConcSum},
              std::tuple{&t.PartFloorForm, &t.PartForm, &t.PartFormSum},
              std::tuple{&t.PartFloorRebar, &t.PartRebar, &t.PartRebarSum}}) {
          const std::string& v = (*from)[K][F][i];
          AddText((*part)[K][i], v);
          AddText((*sum)[K], v);
        }
        AddText(t.FloorConcSum[F], t.PartFloorConc[K][F][i]);
        AddText(t.FloorFormSum[F], t.PartFloorForm[K][F][i]);
        AddText(t.FloorRebarSum[F], t.PartFloorRebar[K][F][i]);
      }
      for (size_t l = 0; l < kGasSlots; ++l) {
        const std::string& v = t.PartFloorWelds[K][F][l];
        AddWeld(t.PartWelds[K][l], v);
        AddWeld(t.PartWeldSum[K], v);
        AddWeld(t.FloorWeldSum[F], v);
      }
      for (size_t j = 0; j < kEarthGroups; ++j) {
        AddText(t.PartEarth[j][K], t.PartFloorEarth[j][K][F]);
        AddText(t.FloorEarth[j][F], t.PartFloorEarth[j][K][F]);
      }
    }

  // By floor, over kinds.
  for (size_t F = 1; F <= floors; ++F) {
    for (size_t K = 0; K < kResultKinds; ++K) {
      for (size_t i = 0; i < kKinds; ++i) {
        AddText(t.FloorConc[F][i], t.PartFloorConc[K][F][i]);
        AddText(t.FloorForm[F][i], t.PartFloorForm[K][F][i]);
        AddText(t.FloorRebar[F][i], t.PartFloorRebar[K][F][i]);
      }
      for (size_t l = 0; l < kGasSlots; ++l) AddWeld(t.FloorWeldsT[F][l], t.PartFloorWelds[K][F][l]);
    }
    for (size_t i = 0; i < kKinds; ++i) {
      // With kg output the rebar sums are already weights; otherwise each is multiplied by its
      // unit weight. Dividing by 1000 gives tonnes, e.g. 2500 becomes 2.50.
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
  for (size_t i = 0; i < kKinds; ++i) {
    // The same conversion is applied to the run totals: kg kept or computed, then tonnes to three
    // decimals.
    t.TotalRebarKg[i] = in.KgOutput ? t.TotalRebar[i]
                                    : FormatUp2D(Num(t.TotalRebar[i]) *
                                                 static_cast<double>(in.UnitWeights[i + 1]));
    double kg = Num(t.TotalRebarKg[i]);
    t.TotalRebarT[i] = FormatFix3D(kg / 1000);
    // The loss rate is a percentage. Rate 3 gives a factor of 1.03, so 2.000 t becomes 2.060 t.
    double factor = (static_cast<double>(rates[i + 1]) + 100) / 100;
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
      // Without kg output the grand kg is summed from each kind's rebar times its unit weight,
      // rounded up at each addition, not from TotalRebarKg.
      if (in.KgOutput)
        AddText(t.GrandRebarKg, t.PartRebar[K][i]);
      else
        Add(t.GrandRebarKg, Num(t.PartRebar[K][i]) * static_cast<double>(in.UnitWeights[i + 1]));
    }
    for (size_t l = 0; l < kGasSlots; ++l) AddWeld(t.GrandWelds, t.PartWelds[K][l]);
    for (size_t j = 0; j < kEarthGroups; ++j) AddText(t.TotalEarth[j], t.PartEarth[j][K]);
  }
  // The copy fills a second ResultOut4 slot with the same value.
  t.GrandRebarKgCopy = t.GrandRebarKg;

  for (size_t i = 0; i < kKinds; ++i) {
    AddText(t.GrandRebarT, t.TotalRebarT[i]);
    // Loss tonnes use Add3 so the grand total keeps three decimals like its parts; the other two
    // grand totals round up to two.
    Add3(t.GrandRebarTLoss, Num(t.TotalRebarTLoss[i]));
    AddText(t.GrandRebarKgLoss, t.TotalRebarKgLoss[i]);
  }

  // Per kind and floor, the sums across entries and weld slots, taken from the same part-by-floor
  // values.
  for (size_t F = 1; F <= floors; ++F)
    for (size_t K = 0; K < kResultKinds; ++K) {
      for (size_t i = 0; i < kKinds; ++i) {
        AddText(t.PartFloorConcSum[K][F], t.PartFloorConc[K][F][i]);
        AddText(t.PartFloorFormSum[K][F], t.PartFloorForm[K][F][i]);
        AddText(t.PartFloorRebarSum[K][F], t.PartFloorRebar[K][F][i]);
      }
      for (size_t l = 0; l < kGasSlots; ++l) AddWeld(t.PartFloorWeldSum[K][F], t.PartFloorWelds[K][F][l]);
    }
}

// Empties the part-by-floor values of floors from..to, inclusive, for all kinds. AddText treats an
// empty addend as 0, so cleared floors add nothing. to is capped at kTotalFloors.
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
  // The buffer has the file's full size from the start; slots never written stay zero.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kResultOut4Size, 0);
  size_t at = 0;
  void Put(const std::string& utf8) {
    std::string s = ToCp932(utf8);
    // Cuts at a cp932 character boundary so a double-byte character is never split. at then moves
    // 31 bytes even for shorter text, so each slot keeps a fixed offset.
    s.resize(Cp932SafeCut(s, 30));
    bytes[at] = static_cast<uint8_t>(s.size());
    std::memcpy(bytes.data() + at + 1, s.data(), s.size());
    at += 31;
  }
  template <class C>
  void PutAll(const C& c, size_t count) {
    for (size_t i = 0; i < count; ++i) Put(c[i]);
  }
};

}  // namespace

// Slot order: per-kind concrete, formwork and rebar by entry, welds by slot, and earthwork by
// group and kind. Then come the run totals, the per-kind sums and the grand values; the file
// layout is this order.
std::vector<uint8_t> EncodeResultOut4(const RunTotals& t) {
  Out4Writer w;
  for (const auto& k : t.PartConc) w.PutAll(k, kKinds);
  for (const auto& k : t.PartForm) w.PutAll(k, kKinds);
  for (const auto& k : t.PartRebar) w.PutAll(k, kKinds);
  for (const auto& k : t.PartWelds) w.PutAll(k, kGasSlots);
  for (const auto& j : t.PartEarth) w.PutAll(j, kResultKinds);
  w.PutAll(t.TotalEarth, kEarthGroups);
  // Concrete and formwork totals take exactly 10 slots each; the other totals take kKinds or
  // kGasSlots.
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
  return std::move(w.bytes);
}

void WriteResultOut4(const fs::path& workFolder, const RunTotals& t) {
  auto bytes = EncodeResultOut4(t);
  // The file name is resolved ignoring case before it is written through WriteFileAtomic.
  WriteFileAtomic(ResolveNoCase(workFolder, kResultOut4File), std::span<const uint8_t>(bytes));
}

}  // namespace vorb
