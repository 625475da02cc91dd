/*
 * Turns what is typed into the rebar grid of the list editor into slot fields of the edit copy,
 * and returns the text the cell should show. IronCellOf maps a grid cell to a cell kind and a
 * 1-based slot number, and SlotOf resolves that number to the member's slot. Slabs spread their
 * numbers over main slots 1..14, void pair slots 15..18, second-row count pairs 19..34 and tie
 * slots 35..42. A count entry is read by the slot's kind count, which a diameter entry stores, and
 * by its pitch flag, which the space key toggles.
 */
#include "lists/RebarEntry.h"

#include <algorithm>
#include <climits>

#include "common/UserIO.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// Counts, pitches and multipliers all share the range 0..30000.
constexpr int32_t kBarMin = 0;
constexpr int32_t kBarMax = 30000;

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool IsSlabKind(int32_t kind) { return kind == kLstRPlate || kind == kLstSlab; }

// Second-row slots 19..34 exist only for the slab kinds and have no RebarSlot, only a count pair.
bool IsSecondRowSlot(int32_t kind, int32_t slot) { return IsSlabKind(kind) && In(slot, 19, 34); }

// Number of slots a kind has in its main tables (slabs: up to 42).
int32_t SlotLimit(int32_t kind) {
  switch (kind) {
    case kLstFooting: return 6;
    case kLstColumn:
    case kLstBColumn:
    case kLstWall: return 10;
    case kLstGirder: return 16;
    case kLstRPlate:
    case kLstSlab: return 42;
    default: return 0;
  }
}

SlabLstBase& SlabMain(LstEditCopies& e, int32_t kind) {
  // Any kind other than kLstRPlate gets Slab, so callers pass only slab kinds.
  return kind == kLstRPlate ? static_cast<SlabLstBase&>(e.RPlate) : static_cast<SlabLstBase&>(e.Slab);
}
VoidLstRec& SlabVoid(LstEditCopies& e, int32_t kind) { return kind == kLstRPlate ? e.RPlateVoid : e.SlabVoid; }

// Text with its first character (a whole UTF-8 sequence) replaced by ".".
std::string DotForFirstChar(const std::string& name) {
  // Continuation bytes (10xxxxxx) after the first byte are skipped, so "D13" gives ".13". The name
  // must not be empty; ParseRebarKinds skips empty names before calling this.
  size_t n = 1;
  while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
  return "." + name.substr(n);
}

std::string FirstChar(const std::string& name) {
  // "D13" gives ".13" of size 3, so it keeps 3 - 3 + 1 = 1 byte, which is "D".
  return name.substr(0, name.size() - DotForFirstChar(name).size() + 1);
}

// A count, pitch or multiplier text: only digits, "." and blanks, with at
// least one digit or ".".
bool IsNumberText(const std::string& t) {
  // Blanks may appear anywhere, so "1 2" passes, while "" and "  " fail for lack of a digit or
  // dot.
  bool any = false;
  for (char c : t) {
    if (c == '.' || (c >= '0' && c <= '9')) any = true;
    else if (c != ' ') return false;
  }
  return any;
}

// The integer check of the bar cells: a count or pitch of 0..30000; a
// rejected text has been reported and gives 0.
int32_t CheckedBarNumber(const std::string& t) {
  // These global check settings are set before every check, so an earlier check with other limits
  // does not carry over. A failure of either the range check or the integer parse gives 0.
  ChkIsInt = 1;
  ChkMinInt = kBarMin;
  ChkMaxInt = kBarMax;
  int32_t v = 0;
  if (!CheckRangeText(t) || !TryTextToInt(t, v)) return 0;
  return v;
}

// A text with other characters gives 0 without any message.
int32_t NumberOrZero(const std::string& t) { return IsNumberText(t) ? CheckedBarNumber(t) : 0; }

void ReplaceFirst(std::string& t, const std::string& what, const std::string& with) {
  size_t at = t.find(what);
  if (at != std::string::npos) t.replace(at, what.size(), with);
}

}  // namespace

RebarKindPair ParseRebarKinds(const std::string& text, RebarNames names) {
  // An unused (empty) name never matches: an empty text names no bar.
  RebarKindPair exact;
  // With duplicate names, the last index that matches exactly wins.
  for (int32_t k = 1; k <= 100; ++k)
    if (!names[k].empty() && names[k] == text) exact = {k, 0};
  if (exact.Kind1 != 0) return exact;

  int32_t c = 0, b = 0;
  size_t posC = 0, posB = 0;
  // The lowest matching index becomes c, and each later match overwrites b. The pair is then
  // ordered by where each name appears in the text. For example, with names[2] "D10" and names[3]
  // "D13", the text "D13.D10" gives {3,2}.
  for (int32_t k = 1; k <= 100; ++k) {
    if (names[k].empty()) continue;
    const size_t at = text.find(names[k]);
    if (at == std::string::npos) continue;
    if (c == 0) {
      c = k;
      posC = at;
    } else {
      b = k;
      posB = at;
    }
  }
  if (c == 0) return {};
  if (b != 0) return posC < posB ? RebarKindPair{c, b} : RebarKindPair{b, c};

  // One name: the second may be written without its first letter.
  int32_t candidate = 0, preferred = 0;
  const std::string lead = FirstChar(names[c]);
  for (int32_t k = 1; k <= 100; ++k) {
    if (names[k].empty()) continue;
    if (text.find(DotForFirstChar(names[k])) == std::string::npos) continue;
    candidate = k;
    if (FirstChar(names[k]) == lead) preferred = k;
  }
  return {c, preferred != 0 ? preferred : candidate};
}

int32_t KindCountOf(int32_t kind1, int32_t kind2) {
  // (0,0) gives 0, (3,0) gives 1 and (3,2) gives 2.
  if (kind1 == 0 && kind2 == 0) return 0;
  if (kind1 < 1 || kind2 < 1) return 1;
  return 2;
}

// --- slot tables -------------------------------------------------------

RebarSlot* SlotOf(LstEditCopies& e, int32_t kind, int32_t slot) {
  // Slots are 1-based. Callers must test for null, which includes slab slots 19..34.
  if (!In(slot, 1, SlotLimit(kind))) return nullptr;
  switch (kind) {
    case kLstFooting: return &e.Footing.Slots[slot - 1];
    case kLstColumn: return &e.Column.Slots[slot - 1];
    case kLstBColumn: return &e.BColumn.Slots[slot - 1];
    case kLstGirder: return &e.Girder.Slots[slot - 1];
    case kLstWall: return &e.Wall.Slots[slot - 1];
    case kLstRPlate:
    case kLstSlab:
      // Slab slots 1..14 index the main slots, 15..18 the pair slots 0..3, and 35..42 the tie
      // slots 0..7.
      if (slot <= 14) return &SlabMain(e, kind).Slots[slot - 1];
      if (slot <= 18) return &SlabVoid(e, kind).PairSlots[slot - 15];
      if (slot >= 35) return &SlabVoid(e, kind).TieSlots[slot - 35];
      return nullptr;
    default: return nullptr;
  }
}

const RebarSlot* SlotOf(const LstEditCopies& e, int32_t kind, int32_t slot) {
  return SlotOf(const_cast<LstEditCopies&>(e), kind, slot);
}

SlabCountPair* SecondRowCountsOf(LstEditCopies& e, int32_t kind, int32_t slot) {
  if (!IsSecondRowSlot(kind, slot)) return nullptr;
  // Slots 19..34 index SecondCounts 0..15.
  return &SlabVoid(e, kind).SecondCounts[slot - 19];
}

int32_t SecondRowMainSlot(int32_t slot) {
  if (!In(slot, 19, 34)) return 0;
  // Each group of four second-row slots follows one main row. Positions 0..2 map to main slots
  // row*3+pos+1, and position 3 maps to pair slot 15+row. For example, 19 gives 1, 23 gives 4 and
  // 22 gives 15; anything outside 19..34 gives 0.
  const int32_t row = (slot - 19) / 4, pos = (slot - 19) % 4;
  return pos < 3 ? row * 3 + pos + 1 : 15 + row;
}

AddBlock* AddBlockOf(LstEditCopies& e, int32_t kind) {
  switch (kind) {
    case kLstFooting: return &e.Footing.Add;
    case kLstColumn: return &e.Column.Add;
    case kLstGirder: return &e.Girder.Add;
    case kLstRPlate: return &e.RPlate.Add;
    case kLstSlab: return &e.Slab.Add;
    case kLstWall: return &e.Wall.Add;
    case kLstBColumn: return &e.BColumn.Add;
    default: return nullptr;
  }
}

// This is the flag a slot takes when BarCountText meets a kind count of 0. Footings are never
// pitch by default.
bool SlotPitchDefault(int32_t kind, int32_t slot) {
  switch (kind) {
    case kLstColumn:
    case kLstBColumn: return In(slot, 5, 10);
    case kLstGirder: return In(slot, 7, 12) || In(slot, 14, 16);
    case kLstRPlate:
    case kLstSlab: return In(slot, 1, 12) || In(slot, 15, 18) || In(slot, 35, 42);
    case kLstWall: return In(slot, 1, 7);
    default: return false;
  }
}

bool SlotPitchSwitchable(int32_t kind, int32_t slot) {
  // Footing slots 1..4 may be switched to pitch even though they start as counts.
  if (kind == kLstFooting) return In(slot, 1, 4);
  return SlotPitchDefault(kind, slot);
}

bool SlotHasTimes(int32_t kind, int32_t slot) {
  switch (kind) {
    case kLstColumn:
    case kLstBColumn: return slot == 8 || slot == 9;
    case kLstGirder: return In(slot, 10, 12) || In(slot, 14, 16);
    default: return false;
  }
}

// --- slot access -------------------------------------------------------

int32_t SlotKindCount(const LstEditCopies& e, int32_t kind, int32_t slot) {
  if (IsSecondRowSlot(kind, slot)) slot = SecondRowMainSlot(slot);
  const RebarSlot* s = SlotOf(e, kind, slot);
  return s ? s->KindCount : 0;
}

uint8_t SlotPitchFlag(const LstEditCopies& e, int32_t kind, int32_t slot) {
  // For slab kinds, every slot above 18 reports 0 here.
  if (IsSlabKind(kind) && slot > 18) return 0;
  const RebarSlot* s = SlotOf(e, kind, slot);
  return s ? s->IsPitch : 0;
}

void SetSlotPitchFlag(LstEditCopies& e, int32_t kind, int32_t slot, uint8_t flag) {
  if (RebarSlot* s = SlotOf(e, kind, slot)) s->IsPitch = flag;
}

int32_t SlotTimes(const LstEditCopies& e, int32_t kind, int32_t slot) {
  if (!SlotHasTimes(kind, slot)) return 0;
  // SlotOf is dereferenced without a null test; the slots SlotHasTimes accepts all lie within the
  // column and girder limits.
  return SlotOf(e, kind, slot)->Times;
}

bool SlotHasCount(const LstEditCopies& e, int32_t kind, int32_t slot) {
  // For slab kinds, only main slots 1..14 are examined.
  if (IsSlabKind(kind) && slot > 14) return false;
  const RebarSlot* s = SlotOf(e, kind, slot);
  return s && (s->Count1 != 0 || s->Count2 != 0);
}

void StoreSlotKinds(LstEditCopies& e, int32_t kind, int32_t kind1, int32_t kind2, int32_t slot) {
  // A slot without a RebarSlot, such as a slab second-row slot, is ignored.
  RebarSlot* s = SlotOf(e, kind, slot);
  if (!s) return;
  s->Kind1 = kind1;
  s->Kind2 = kind2;
  s->KindCount = KindCountOf(kind1, kind2);
}

void StoreSlotCounts(LstEditCopies& e, int32_t kind, int32_t count1, int32_t count2, int32_t slot) {
  // Second-row slots store into their count pair; all other slots store into the RebarSlot itself.
  if (SlabCountPair* p = SecondRowCountsOf(e, kind, slot)) {
    p->Count1 = count1;
    p->Count2 = count2;
  } else if (RebarSlot* s = SlotOf(e, kind, slot)) {
    s->Count1 = count1;
    s->Count2 = count2;
  }
}

void StoreSlotTimes(LstEditCopies& e, int32_t kind, int32_t value, int32_t slot) {
  if (SlotHasTimes(kind, slot)) SlotOf(e, kind, slot)->Times = value;
}

// --- texts -------------------------------------------------------------

std::string CountOrPitchText(const std::string& text1, const std::string& text2, int32_t flag) {
  // ("3","2",0) gives "本3.2", ("3","",0) gives "本3" and ("200","",1) gives "@200". Any other flag
  // gives an empty text.
  if (flag == 0) return text2.empty() ? "本" + text1 : "本" + text1 + "." + text2;
  if (flag == 1) return "@" + text1;
  return {};
}

// A multiplier of 0 shows only the sign.
std::string TimesText(int32_t n) { return n == 0 ? "×" : "×" + std::to_string(n); }

std::string BarCountText(LstEditCopies& e, int32_t kind, int32_t count1, int32_t count2, int32_t kindCount,
                         int32_t pitchFlag, int32_t slot) {
  std::string t1, t2;
  // A kind count of 0 shows no number and, as a side effect, resets the slot's pitch flag to its
  // default. For example, girder slot 7 gets flag 1 and shows "@". Counts above 2 force the count
  // form.
  if (kindCount == 1) {
    t1 = std::to_string(count1);
  } else if (kindCount == 2) {
    t1 = std::to_string(count1);
    t2 = std::to_string(count2);
  } else if (kindCount == 0) {
    pitchFlag = SlotPitchDefault(kind, slot) ? 1 : 0;
    SetSlotPitchFlag(e, kind, slot, static_cast<uint8_t>(pitchFlag));
  } else {
    pitchFlag = 0;
  }
  return CountOrPitchText(t1, t2, pitchFlag);
}

std::string SlotCountText(LstEditCopies& e, int32_t kind, int32_t slot) {
  // Second-row pairs always show counts, using the kind count of their main slot.
  if (const SlabCountPair* p = SecondRowCountsOf(e, kind, slot))
    return BarCountText(e, kind, p->Count1, p->Count2, SlotKindCount(e, kind, slot), 0, slot);
  const RebarSlot* s = SlotOf(e, kind, slot);
  if (!s) return {};
  return BarCountText(e, kind, s->Count1, s->Count2, s->KindCount, s->IsPitch, slot);
}

// --- cell entries ------------------------------------------------------

std::string DiameterEntry(LstEditCopies& e, int32_t kind, const std::string& text, int32_t slot,
                          RebarNames names) {
  const RebarKindPair p = ParseRebarKinds(text, names);
  // The kinds are stored even when nothing matched, so an unknown text clears the slot to kind
  // count 0.
  StoreSlotKinds(e, kind, p.Kind1, p.Kind2, slot);
  return RebarKindText(p.Kind1, p.Kind2, names);
}

std::string AddRowDiameterEntry(LstEditCopies& e, int32_t kind, const std::string& text, int32_t row,
                                RebarNames names) {
  const RebarKindPair p = ParseRebarKinds(text, names);
  AddBlock* add = AddBlockOf(e, kind);
  // Only Kind1 is stored. The row is 0-based, and a row outside 0..kRows-1 stores nothing.
  if (add && In(row, 0, AddBlock::kRows - 1)) add->AddTKind[row] = p.Kind1;
  return RebarKindText(p.Kind1, p.Kind2, names);
}

std::string ParseBarCountEntry(LstEditCopies& e, int32_t kind, const std::string& text, int32_t slot) {
  const bool secondRow = IsSecondRowSlot(kind, slot);
  const RebarSlot* s = SlotOf(e, kind, slot);
  // The slot's own flag: the slab tie rows (35..42) take pitches too.
  const int32_t isPitch = secondRow || !s ? 0 : s->IsPitch;
  const int32_t kindCount = SlotKindCount(e, kind, slot);

  std::string t = text;
  int32_t c1 = 0, c2 = 0;
  if (isPitch == 0) {
    // The marker is replaced by blanks, which IsNumberText accepts.
    ReplaceFirst(t, "本", "  ");
    const size_t dot = t.find('.');
    if (dot == std::string::npos) {
      if (kindCount == 1) {
        c1 = NumberOrZero(t);
      } else if (kindCount == 2 && IsNumberText(t)) {
        const int32_t n = CheckedBarNumber(t);
        c2 = n / 2;
        c1 = n - n / 2;
      }
    } else {
      c1 = NumberOrZero(t.substr(0, dot));
      c2 = NumberOrZero(t.substr(dot + 1));
    }
  } else if (isPitch == 1) {
    // For example, "@200" becomes " 200", which gives 200.
    ReplaceFirst(t, "@", " ");
    c1 = NumberOrZero(t);
  }

  // The shown text is built before the counts are stored. With a kind count of 0, BarCountText
  // also rewrites the pitch flag.
  std::string shown = BarCountText(e, kind, c1, c2, kindCount, isPitch, slot);
  if (secondRow && (shown == "本0" || shown == "本0.0")) shown = "本";
  StoreSlotCounts(e, kind, c1, c2, slot);
  return shown;
}

std::string MultiplierEntry(LstEditCopies& e, int32_t kind, const std::string& text, int32_t slot) {
  std::string t = text;
  // Every byte other than a digit or dot, including the bytes of "×", becomes a blank. For
  // example, "×3" gives 3.
  for (char& c : t)
    if (c != '.' && (c < '0' || c > '9')) c = ' ';
  if (t.find_first_not_of(' ') == std::string::npos) t = "0";
  const int32_t n = CheckedBarNumber(t);
  StoreSlotTimes(e, kind, n, slot);
  return TimesText(n);
}

std::string ToggleSlotPitch(LstEditCopies& e, int32_t kind, int32_t slot) {
  if (IsSecondRowSlot(kind, slot)) return "本";
  RebarSlot* s = SlotOf(e, kind, slot);
  if (!s) return "本";
  // A slot is switched to pitch only when it is switchable and currently shows counts. Every other
  // case ends on counts.
  s->IsPitch = SlotPitchSwitchable(kind, slot) && s->IsPitch == 0 ? 1 : 0;
  return s->IsPitch == 1 ? "@" : "本";
}

std::string SpaceKeyEntry(LstEditCopies& e, int32_t kind, int32_t slot) {
  // The counts are zeroed after the toggle, so old numbers are not read again in the new mode.
  std::string t = ToggleSlotPitch(e, kind, slot);
  StoreSlotCounts(e, kind, 0, 0, slot);
  return t;
}

// --- cells of the rebar grid ---------------------------------------------

IronCell IronCellOf(int32_t kind, int32_t column, int32_t row) {
  using K = IronCellKind;
  // An empty IronCell{} means the cell takes no entry.
  if (column < 1 || row < 1) return {};
  switch (kind) {
    case kLstFooting:
    case kLstWall: {
      // Each row is its own slot: column 1 holds the diameter and column 2 the count.
      const int32_t rows = kind == kLstFooting ? 6 : 10;
      if (row > rows || column > 2) return {};
      return {column == 1 ? K::Diameter : K::Count, row};
    }
    case kLstColumn:
    case kLstBColumn: {
      if (row > 10 || column > 3) return {};
      // Base columns have no cells on rows 3..5 and 10.
      if (kind == kLstBColumn && (In(row, 3, 5) || row == 10)) return {};
      if (column == 3) return SlotHasTimes(kind, row) ? IronCell{K::Multiplier, row} : IronCell{};
      return {column == 1 ? K::Diameter : K::Count, row};
    }
    case kLstGirder: {
      if (column > 3 || row > 13) return {};
      // Girder row 10 edits slot 13.
      if (row == 10) {
        if (column == 3) return {};
        return {column == 1 ? K::Diameter : K::Count, 13};
      }
      // Rows of each bar line: diameter, count (and multiplier).
      struct Line { int32_t diaRow, firstSlot; };
      // Each line occupies a diameter row, then a count row, then a multiplier row when its slots
      // have one, and the column picks the slot within the line. For example, row 9 falls in line
      // {7,10} with offset 2, so column 2 gives a multiplier for slot 11.
      static constexpr Line lines[] = {{1, 1}, {3, 4}, {5, 7}, {7, 10}, {11, 14}};
      for (const Line& l : lines) {
        const int32_t off = row - l.diaRow;
        const int32_t last = SlotHasTimes(kind, l.firstSlot) ? 2 : 1;
        if (off < 0 || off > last) continue;
        const K k = off == 0 ? K::Diameter : off == 1 ? K::Count : K::Multiplier;
        return {k, l.firstSlot + column - 1};
      }
      return {};
    }
    case kLstRPlate:
    case kLstSlab: {
      if (column > 8 || row > 12) return {};
      // Columns come in pairs: an odd column holds the diameter, the even one the count, and
      // column 7 gives position 4.
      const int32_t pos = (column + 1) / 2;  // 1..4
      const bool odd = column % 2 == 1;
      // Main rows: the slots at positions 1..4.
      struct MainRow { int32_t row; int32_t slots[4]; };
      static constexpr MainRow mains[] = {
          {1, {1, 2, 3, 15}},    {3, {4, 5, 6, 16}},    {5, {35, 36, 37, 38}},
          {6, {7, 8, 9, 17}},    {8, {10, 11, 12, 18}}, {10, {39, 40, 41, 42}},
      };
      for (const MainRow& m : mains)
        if (m.row == row) return {odd ? K::Diameter : K::Count, m.slots[pos - 1]};
      static constexpr int32_t secondRows[] = {2, 4, 7, 9};
      for (int32_t k = 0; k < 4; ++k)
        if (secondRows[k] == row) return odd ? IronCell{K::Count, 19 + 4 * k + pos - 1} : IronCell{};
      if (pos != 1) return {};
      // Rows 11 and 12 use only columns 1 and 2, editing slots 13 and 14.
      return {odd ? K::Diameter : K::Count, row == 11 ? 13 : 14};
    }
    default:
      return {};
  }
}

}  // namespace vorb
