/*
 * Runs two checks on a run's loaded inputs and collects both into one DataCheckResult. PitchChecks
 * walks every member list and records each record whose bar slots carry a pitch below 100.
 * NameCheck walks the framing plans and fittings floor entry by floor entry and reports the names
 * that the lists lack. CheckPlanAgainstLists first reloads lists, plans, fittings and girder extra
 * data into the run, then hands over to CheckLoadedInputs. When listAll is false, the first
 * missing name throws StopCheck, and CheckLoadedInputs swallows it, so the result keeps
 * NamesMatched false.
 */
#include "calc/basis/DataCheck.h"

#include <algorithm>
#include <exception>
#include <span>

#include "calc/basis/CalcExtra.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// "@" and the pitch of a slot that holds bars at a pitch below 100 mm.
void AddPitch(std::string& text, const RebarSlot& s) {
  // A slot counts only when it has a bar kind, is marked as a pitch and its Count1 is below 100.
  // For example, Count1 75 appends "@75", so a second slot at 50 makes the text "@75@50".
  if ((s.Kind1 > 0 || s.Kind2 > 0) && s.IsPitch != 0 && s.Count1 < 100) text += "@" + std::to_string(s.Count1);
}

void PitchChecks(const CalcRun& run, DataCheckResult& out) {
  const LstLists& l = run.Lists;
  // Capped at kLstMaxFloorEntry so the per-floor list indexes below stay inside their arrays.
  const int32_t floors = std::min(run.W.FloorCount, kLstMaxFloorEntry);
  // Empty texts are dropped, so only records with at least one offending slot become findings.
  auto add = [&](const std::string& floor, const char* kind, const std::string& name, const std::string& text) {
    if (!text.empty()) out.Pitches.push_back({floor, kind, name, text});
  };
  auto slots = [](std::span<const RebarSlot> s) {
    std::string t;
    for (const RebarSlot& r : s) AddPitch(t, r);
    return t;
  };
  auto floorName = [&](int32_t f) { return run.W.FloorNames[static_cast<size_t>(f)]; };

  for (const FootingLstRec& r : l.Footing) add({}, "基礎", r.Name, slots(std::span(r.Slots).first(6)));
  // Columns and base columns floor by floor; base columns only up to the
  // floors that can hold them.
  const int32_t bLast = std::min(floors, run.Header.BasementFloors + 2);
  for (int32_t f = 2; f <= floors; ++f) {
    // Columns and base columns check slots 4 to 9; entry 1 holds no columns here, as in the name
    // check.
    for (const ColumnLstRec& r : l.Column[static_cast<size_t>(f)])
      add(floorName(f), "柱", r.Name, slots(std::span(r.Slots).subspan(4, 6)));
    if (f <= bLast)
      for (const BColumnLstRec& r : l.BColumn[static_cast<size_t>(f)])
        add(floorName(f), "基礎柱", r.Name, slots(std::span(r.Slots).subspan(4, 6)));
  }
  // Girders start at entry 1, whose list holds the footing-named girders the name check looks up
  // there.
  for (int32_t f = 1; f <= floors; ++f)
    for (const GirderLstRec& r : l.Girder[static_cast<size_t>(f)]) {
      std::string t;
      // The ten slots stored after the first six.
      for (size_t i = 6; i < GirderLstRec::kSlots; ++i)
        AddPitch(t, r.Slots[static_cast<size_t>(GirderLstRec::kSlotOrder[i] - 1)]);
      add(floorName(f), "梁", r.Name, t);
    }
  // The i-th void record pairs with the i-th list record by position; records past the end of the
  // void list check only their own slots.
  auto slabs = [&](const auto& list, const std::vector<VoidLstRec>& voids, const char* kind) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string t = slots(list[i].Slots);
      if (i < voids.size()) t += slots(voids[i].PairSlots) + slots(voids[i].TieSlots);
      add({}, kind, list[i].Name, t);
    }
  };
  slabs(l.RPlate, l.RPlateVoid, "耐圧版");
  slabs(l.Slab, l.SlabVoid, "スラブ");
  for (const WallLstRec& r : l.Wall) add({}, "壁", r.Name, slots(std::span(r.Slots).first(7)));
}

// Exact, case-sensitive match of the whole name.
template <class R>
bool HasName(const std::vector<R>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const R& r) { return r.Name == name; });
}

bool IsFootingName(const std::string& n) { return !n.empty() && (n[0] == 'F' || n[0] == 'f'); }
bool IsColumnName(const std::string& n) { return !n.empty() && (n[0] == 'C' || n[0] == 'c'); }

// Stops the name check at the first missing name unless every one is listed.
struct StopCheck {};

// Each Floor call checks one floor entry, section by section. Every section reports to the same
// result through Section::Missing.
class NameCheck {
 public:
  NameCheck(const CalcRun& run, bool listAll, DataCheckResult& out) : run_(run), all_(listAll), out_(out) {}

  void Floor(int32_t f) {
    const LstLists& l = run_.Lists;
    const CalcPlanFloor& plan = run_.Plans[static_cast<size_t>(f)];
    const std::string floorName = run_.W.FloorNames[static_cast<size_t>(f)];
    // A fresh Section per kind resets the duplicate filter, so a name is listed once per section
    // and floor.
    auto section = [&](const char* kind) { return Section{this, floorName, kind, {}}; };

    // Footings are looked for only on entries below BasementFloors + 2; for example, with one
    // basement floor, entries 1 and 2.
    if (f < run_.Header.BasementFloors + 2) {
      Section s = section("基礎");
      for (const FszMemberRec& m : plan.Members)
        if (IsFootingName(m.Name) && m.Name != "DummyN" && !HasName(l.Footing, m.Name)) s.Missing(m.Name);
    }
    if (f > 1) {
      Section s = section("柱");
      for (const FszMemberRec& m : plan.Members)
        if (IsColumnName(m.Name) && m.Name != "DummyN" && !HasName(l.Column[static_cast<size_t>(f)], m.Name))
          s.Missing(m.Name);
    }
    const auto& foundation = l.Girder[1];
    {
      Section s = section("梁");
      // An F-named girder line is looked up in entry 1's girder list; any other name is looked up
      // in this floor's list.
      for (const FszGbwRec& g : plan.Lines)
        if (GirderPlaced(g) && !HasName(l.Girder[static_cast<size_t>(IsFootingName(g.Name) ? 1 : f)], g.Name))
          s.Missing(g.Name);
    }
    {
      Section s = section("布基礎");
      for (const FszGbwRec& g : plan.Lines) {
        if (!GirderPlaced(g) || !IsFootingName(g.Name)) continue;
        // The continuous footing of an F girder sits at the girder's position in entry 1's Nuno
        // list. A girder that is not listed, or a position beyond that list or holding kNunoNone,
        // has no footing to check.
        const auto it = std::find_if(foundation.begin(), foundation.end(),
                                     [&](const GirderLstRec& r) { return r.Name == g.Name; });
        if (it == foundation.end()) continue;
        const auto i = static_cast<size_t>(it - foundation.begin());
        const auto& nuno = l.Nuno[1];
        const std::string name = i < nuno.size() ? nuno[i].Name : std::string(kNunoNone);
        if (name.empty() || name == kNunoNone) continue;
        if (!HasName(l.Footing, name)) s.Missing(name);
      }
    }
    {
      Section s = section("耐圧版");
      for (const FszSlabRec& r : plan.RPlateRegions)
        if (!r.Name.empty() && !HasName(l.RPlate, r.Name)) s.Missing(r.Name);
    }
    {
      Section s = section("スラブ");
      for (const FszSlabRec& r : plan.SlabRegions)
        if (!r.Name.empty() && !HasName(l.Slab, r.Name)) s.Missing(r.Name);
    }
    {
      Section s = section("壁");
      for (const FszGbwRec& g : plan.Lines) {
        // A wall line is placed when its kind is 0 with StColumnW at least 0, or its kind is 2
        // with ArcStColumnW at least 0; any other kind gives -1 and is skipped.
        const int32_t index = g.Kind == 0 ? g.StColumnW : g.Kind == 2 ? g.ArcStColumnW : -1;
        if (!g.WallName.empty() && g.Kind != -1 && index >= 0 && !HasName(l.Wall, g.WallName))
          s.Missing(g.WallName);
      }
    }
    {
      Section s = section("建具開口");
      for (const auto& raw : run_.Extra.FixAll[static_cast<size_t>(f)]) {
        // Each raw fitting record holds its name at offset 8 (12 bytes) and its position code at
        // offset 24.
        RecordReader in{std::span<const uint8_t>(raw)};
        std::string name;
        int32_t code = 0;
        in.Str(8, 12, name);
        in.I32(24, code);
        name = OpeningName(name, code);
        // Empty names, names holding '*' and names for which NameHoldsFX is true are not looked
        // for among the fittings.
        if (name.empty() || name.find('*') != std::string::npos || NameHoldsFX(name))
          continue;
        if (std::none_of(run_.Tateg.begin(), run_.Tateg.end(), [&](const TategCalcRec& t) { return t.Name == name; }))
          s.Missing(name);
      }
    }
  }

 private:
  struct Section {
    NameCheck* c;
    std::string floor;
    const char* kind;
    std::vector<std::string> listed;  // padded names listed by this section on this floor
    void Missing(const std::string& name) {
      // NamesMatched is cleared before the throw, so a stopped check still reports the mismatch.
      // In that mode the name never reaches Missing.
      c->out_.NamesMatched = false;
      if (!c->all_) throw StopCheck{};
      // The padding to 10 bytes is done before the duplicate test, so names are compared in their
      // grid form.
      const std::string padded = PadLeftBlanks(name, 10);
      if (std::find(listed.begin(), listed.end(), padded) != listed.end()) return;
      listed.push_back(padded);
      c->out_.Missing.push_back({floor, PadLeftBlanks(kind, 10), padded});
    }
  };

  // The same placement rule as walls, using StColumn and ArcStColumn.
  static bool GirderPlaced(const FszGbwRec& g) {
    const int32_t index = g.Kind == 0 ? g.StColumn : g.Kind == 2 ? g.ArcStColumn : -1;
    return !g.Name.empty() && g.Kind != -1 && index >= 0;
  }

  // An opening's name without the characters its position code appended.
  static std::string OpeningName(std::string name, int32_t code) {
    // Codes below 100 leave the name whole; otherwise code / 100 characters come off the end. For
    // example, code 250 removes two characters.
    if (code < 100) return name;
    size_t cut = static_cast<size_t>(code / 100);
    // Characters, not bytes: step back over whole UTF-8 characters.
    while (cut > 0 && !name.empty()) {
      // Steps back over 10xxxxxx continuation bytes to the lead byte, so whole characters are
      // erased. Trimming stops early if the name runs out.
      size_t i = name.size() - 1;
      while (i > 0 && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) --i;
      name.erase(i);
      --cut;
    }
    return name;
  }

  // Both references must outlive the NameCheck; Section reaches out_ and all_ through its pointer.
  const CalcRun& run_;
  bool all_;
  DataCheckResult& out_;
};

}  // namespace

DataCheckResult CheckPlanAgainstLists(CalcRun& run, bool listAll) {
  DataCheckResult out;
  const int32_t floors = std::min(run.W.FloorCount, kLstMaxFloorEntry);
  try {
    // A failed list load returns Loaded false with no message here; only a FileError is shown. The
    // loads run in order: lists, plans, fittings, then girder extra data.
    if (!LoadMemberLists(run.Lists, run.Work, floors)) {
      out.Loaded = false;
      return out;
    }
    LoadFramingPlans(run.Plans, run.Work, floors);
    run.Tateg = LoadCalcFittings(run.Work);
    LoadGirderExtraData(run);
  } catch (const FileError& e) {
    ShowError(e.what());
    out.Loaded = false;
    return out;
  }
  return CheckLoadedInputs(run, listAll);
}

DataCheckResult CheckLoadedInputs(const CalcRun& run, bool listAll) {
  DataCheckResult out;
  // The pitch check always runs to the end; only the name check can stop early.
  PitchChecks(run, out);
  NameCheck names(run, listAll, out);
  try {
    for (int32_t f = 1, floors = std::min(run.W.FloorCount, kLstMaxFloorEntry); f <= floors; ++f) names.Floor(f);
  } catch (const StopCheck&) {
  }
  return out;
}

}  // namespace vorb
