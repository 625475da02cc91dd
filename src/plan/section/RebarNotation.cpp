/*
 * Turns bar notation typed in the boxes into RebarSlot fields and back. RebarSlots::At maps a slot
 * number to a RebarSlot in the girder array or the slit table. Every setter and both parsers go
 * through it, so an unmapped number changes nothing. The kind parser has to run before the spacing
 * parser, because the spacing text is read by the slot's KindCount and IsPitch. Formatting a slot
 * without kinds also writes its default pitch mode back into the slot.
 */
#include "plan/section/RebarNotation.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/UserIO.h"

namespace vorb {

namespace {

constexpr int32_t kTypedKinds = 20;  // kind names a typed text is matched against

// Slots 1, 3 and the bars A (18..25) take a count only, and ToggleRebarPitchMode keeps them at 0.
bool AlwaysCount(int32_t slot) { return slot == 1 || slot == 3 || (slot >= 18 && slot <= 25); }
// The mode a slot without kinds falls back to: 1 (pitch) for slot 2, the dowels and the bars B,
// and 0 for every other slot.
uint8_t DefaultMode(int32_t slot) { return slot == 2 || (slot >= 10 && slot <= 17) || (slot >= 26 && slot <= 33); }

}  // namespace

// For example, slot 19 gives (19 − 10) % 8 = 1 and lies in 18..25, so it is bars A of pattern 1;
// the pattern is the slot's offset within its band of eight.
RebarSlot* RebarSlots::At(int32_t slot) const {
  if (slot >= 1 && slot <= 3) return Girder ? &(*Girder)[static_cast<size_t>(slot - 1)] : nullptr;
  if (!Slits || slot < 10 || slot > 33) return nullptr;
  SlitShiyoRec& r = (*Slits)[static_cast<size_t>((slot - 10) % 8)];
  if (slot < 18) return &r.Dowel;
  if (slot < 26) return &r.BarA;
  return &r.BarB;
}

std::string NotWholeNumberMessage(const std::string& text) { return "'" + text + "' は整数ではありません"; }

// Trailing blanks, an empty text and a lone sign all fail. The range check rejects a value that
// fits long long but not int32, and value is written only on success.
bool ToWholeNumber(const std::string& text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t j = i;
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
  if (j == text.size()) return false;
  for (size_t k = j; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  errno = 0;
  const long long v = std::strtoll(text.c_str() + i, nullptr, 10);
  if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

void SetRebarSlotType(RebarSlots& slots, int32_t kind1, int32_t kind2, int32_t slot) {
  RebarSlot* s = slots.At(slot);
  if (!s) return;
  s->Kind1 = kind1;
  s->Kind2 = kind2;
  s->KindCount = kind1 == 0 && kind2 == 0 ? 0 : (kind1 > 0 && kind2 > 0 ? 2 : 1);
}

std::string ParseRebarTypeText(RebarSlots& slots, int32_t slot, const std::string& text, RebarNames names) {
  int32_t first = 0, second = 0;
  bool exact = false;
  // An empty name (a kind not defined) is never matched, not even by an
  // empty text.
  for (int32_t k = 1; k <= kTypedKinds; ++k)
    if (!names[static_cast<size_t>(k)].empty() && names[static_cast<size_t>(k)] == text) first = k, exact = true;
  // Without an exact name, the text is searched for each name. b keeps the lowest kind found, a
  // keeps the highest other one, and their positions in the text decide the order.
  if (!exact) {
    int32_t b = 0, a = 0;
    size_t pb = 0, pa = 0;
    for (int32_t k = 1; k <= kTypedKinds; ++k) {
      const std::string& n = names[static_cast<size_t>(k)];
      if (n.empty()) continue;
      const size_t p = text.find(n);
      if (p == std::string::npos) continue;
      if (b == 0)
        b = k, pb = p;
      else
        a = k, pa = p;
    }
    if (b != 0 && a != 0) {
      // The kind that stands earlier in the text comes first. For example, "D13.D10" with D10 as b
      // gives first D13 and second D10.
      if (pa <= pb)
        first = a, second = b;
      else
        first = b, second = a;
    } else if (b != 0) {
      // An abbreviated second kind: "D10.13" stands for D10 and D13.
      int32_t found = 0, sameLead = 0;
      const std::string& bn = names[static_cast<size_t>(b)];
      for (int32_t k = 1; k <= kTypedKinds; ++k) {
        const std::string& n = names[static_cast<size_t>(k)];
        if (n.empty()) continue;
        // Among the matches, the last one that shares b's first character wins; otherwise the last
        // one found wins. With no match, second stays 0 and only one kind is kept.
        if (text.find("." + n.substr(1)) == std::string::npos) continue;
        found = k;
        if (n[0] == bn[0]) sameLead = k;
      }
      first = b;
      second = sameLead != 0 ? sameLead : found;
    }
  }
  // When nothing is found, both kinds are 0, so KindCount becomes 0.
  SetRebarSlotType(slots, first, second, slot);
  return RebarKindText(first, second, names);
}

void SetRebarSlotSpacing(RebarSlots& slots, int32_t value1, int32_t value2, int32_t slot) {
  if (RebarSlot* s = slots.At(slot)) s->Count1 = value1, s->Count2 = value2;
}

void SetRebarSlotPitchFlag(RebarSlots& slots, int32_t slot, uint8_t mode) {
  if (RebarSlot* s = slots.At(slot)) s->IsPitch = mode;
}

std::string ToggleRebarPitchMode(RebarSlots& slots, int32_t slot) {
  RebarSlot* s = slots.At(slot);
  if (!s) return "@";
  // A missing slot changes nothing and reports "@".
  s->IsPitch = AlwaysCount(slot) ? 0 : (s->IsPitch == 0 ? 1 : 0);
  return s->IsPitch == 1 ? "@" : "本";
}

int32_t IsNotNumberText(const std::string& text) {
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      any = true;
    else if (c == '.')
      any = true;
    else if (c != ' ')
      return 1;
  }
  // An empty text or one of blanks only counts as not a number. A lone "." passes here and then
  // fails in ToWholeNumber.
  return any ? 0 : 1;
}

std::string JoinSpacingText(const std::string& t1, const std::string& t2, int32_t mode) {
  if (mode == 0) return "本" + t1 + (t2.empty() ? "" : "." + t2);
  if (mode == 1) return "@" + t1;
  return {};
}

std::string FormatRebarSpacingText(RebarSlots& slots, int32_t value1, int32_t value2, int32_t kinds, uint8_t mode,
                                   int32_t slot) {
  std::string t1, t2;
  int32_t m = mode;
  // With no kinds, no numbers are shown, only the sign of the slot's default mode, and that mode
  // is also stored; for example, slot 2 gives "@".
  if (kinds == 0) {
    m = DefaultMode(slot);
    SetRebarSlotPitchFlag(slots, slot, static_cast<uint8_t>(m));
  } else if (kinds == 1) {
    t1 = std::to_string(value1);
  } else if (kinds == 2) {
    t1 = std::to_string(value1);
    t2 = std::to_string(value2);
  } else {
    m = 0;
  }
  return JoinSpacingText(t1, t2, m);
}

std::string FormatRebarSpacingText(RebarSlots& slots, int32_t slot) {
  const RebarSlot* s = slots.At(slot);
  const RebarSlot v = s ? *s : RebarSlot{};
  return FormatRebarSpacingText(slots, v.Count1, v.Count2, v.KindCount, v.IsPitch, slot);
}

SpacingParse ParseRebarSpacingText(RebarSlots& slots, int32_t slot, const std::string& typed) {
  const RebarSlot* s = slots.At(slot);
  const uint8_t mode = s ? s->IsPitch : 0;
  const int32_t kinds = s ? s->KindCount : 0;
  std::string t = typed;
  int32_t v1 = 0, v2 = 0;
  // A number text converted as a whole number; false after the message.
  auto whole = [](const std::string& part, int32_t& v) {
    // A text that fails the character test is taken as 0 without any message.
    if (IsNotNumberText(part)) return true;
    if (ToWholeNumber(part, v)) return true;
    ShowError(NotWholeNumberMessage(part), false);
    return false;
  };
  if (mode == 1) {
    // Only the first "@" becomes a blank, and ToWholeNumber skips it as a leading blank, so "@200"
    // gives 200.
    if (const size_t p = t.find('@'); p != std::string::npos) t[p] = ' ';
    if (!whole(t, v1)) return {false, typed};
  } else if (mode == 0) {
    if (const size_t p = t.find("本"); p != std::string::npos) t.replace(p, 3, "  ");
    // A point splits the text into two counts: "本3.2" gives v1 = 3 and v2 = 2.
    if (const size_t dot = t.find('.'); dot != std::string::npos) {
      if (!whole(t.substr(0, dot), v1) || !whole(t.substr(dot + 1), v2)) return {false, typed};
    } else if (kinds == 1) {
      if (!whole(t, v1)) return {false, typed};
    } else if (kinds == 2) {
      int32_t n = 0;
      if (!whole(t, n)) return {false, typed};
      // A single count for two kinds is split with the larger half first: 5 gives v1 = 3 and v2 =
      // 2.
      v2 = n / 2;
      v1 = n - v2;
    }
  }
  // A slot without kinds shows its sign alone and keeps no values.
  if (kinds == 0) v1 = v2 = 0;
  SpacingParse out;
  // The text is formatted before the values are stored; for a slot without kinds, the formatting
  // also resets its mode.
  out.text = FormatRebarSpacingText(slots, v1, v2, kinds, mode, slot);
  SetRebarSlotSpacing(slots, v1, v2, slot);
  return out;
}

}  // namespace vorb
