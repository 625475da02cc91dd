/*
 * Fills and spreads rebar cell entries in the list editor's edit copies. EnterIronText parses the
 * typed text into the cell's slot. If the slot is left empty and the text held no '0', it calls
 * FillIronDefaults, which takes a value from a neighbouring slot or from the range-max settings.
 * PropagateIronEntry then copies the committed text into dependent slots. Both return an
 * IronFillResult with the next cursor cell, a focus request and a bend side; EnterIronText merges
 * them. FillSizeDefaults copies a first girder or wall size into sibling size cells that are still
 * 0.
 */
#include "lists/AutoFill.h"

#include <algorithm>
#include <vector>

#include "common/Numerics.h"
#include "lists/SlabBend.h"

namespace vorb {

namespace {

RebarNames NamesOf(const RangeMaxRec& d) { return RebarNames(d.RebarName); }

// A missing slot reads as "D", the text that callers compare with to detect an empty diameter.
std::string DiameterText(const LstEditCopies& e, int32_t kind, int32_t slot, RebarNames names) {
  const RebarSlot* s = SlotOf(e, kind, slot);
  return s ? RebarKindText(s->Kind1, s->Kind2, names) : "D";
}

std::string CountText(LstEditCopies& e, int32_t kind, int32_t slot) { return SlotCountText(e, kind, slot); }

std::string TimesTextOf(const LstEditCopies& e, int32_t kind, int32_t slot) {
  return TimesText(SlotTimes(e, kind, slot));
}

bool HasKind(const LstEditCopies& e, int32_t kind, int32_t slot) { return SlotKindCount(e, kind, slot) > 0; }

// A count or pitch text copied into another slot: the slot takes the form
// the text is written in, so a pitch stays a pitch.
void CopyCountText(LstEditCopies& e, int32_t kind, const std::string& text, int32_t slot) {
  // A "@" prefix sets the pitch flag and a "本" prefix clears it. Any other text keeps the target's
  // flag before the parse.
  if (text.rfind("@", 0) == 0) SetSlotPitchFlag(e, kind, slot, 1);
  else if (text.rfind("本", 0) == 0) SetSlotPitchFlag(e, kind, slot, 0);
  ParseBarCountEntry(e, kind, text, slot);
}

// Copies the committed text of the cell kind into the target slot.
void CopyInto(LstEditCopies& e, int32_t kind, IronCellKind cell, const std::string& text, int32_t slot,
              RebarNames names) {
  // Cell kinds other than diameter, count and multiplier copy nothing.
  switch (cell) {
    case IronCellKind::Diameter: DiameterEntry(e, kind, text, slot, names); break;
    case IronCellKind::Count: CopyCountText(e, kind, text, slot); break;
    case IronCellKind::Multiplier: MultiplierEntry(e, kind, text, slot); break;
    default: break;
  }
}

// Reads back the committed text of a slot, the form that copies are made from.
std::string CellText(LstEditCopies& e, int32_t kind, IronCellKind cell, int32_t slot, RebarNames names) {
  switch (cell) {
    case IronCellKind::Diameter: return DiameterText(e, kind, slot, names);
    case IronCellKind::Count: return CountText(e, kind, slot);
    case IronCellKind::Multiplier: return TimesTextOf(e, kind, slot);
    default: return {};
  }
}

// A slot emptied: no kind, no bars, as a pitch.
void ClearSlot(LstEditCopies& e, int32_t kind, int32_t slot, RebarNames names) {
  // Parsing "@0" also sets the pitch flag, so an emptied slot is left in pitch form.
  DiameterEntry(e, kind, "D", slot, names);
  CopyCountText(e, kind, "@0", slot);
}

// The neighbour's count with its pitch multiplied by factor.
void CopyScaledCount(LstEditCopies& e, int32_t kind, int32_t from, int32_t to, double factor) {
  // The target takes the source's pitch flag. When the source shows a pitch, Count1 is scaled and
  // rounded: "@100" with factor 1.5 becomes "@150". A bar-count text is copied unchanged.
  std::string text = CountText(e, kind, from);
  SetSlotPitchFlag(e, kind, to, SlotPitchFlag(e, kind, from));
  if (text.find('@') != std::string::npos) {
    const RebarSlot* s = SlotOf(e, kind, from);
    text = "@" + std::to_string(Round((s ? s->Count1 : 0) * factor));
  }
  ParseBarCountEntry(e, kind, text, to);
}

}  // namespace

// Class 1 lies below From1; [From1,To1) is class 2; [From2,To2) is class 3 and wins if the ranges
// overlap; any other height at or above From1 is class 4. With 600/900 and 900/1200, heights 500,
// 700, 1000 and 1300 give classes 1, 2, 3 and 4.
int32_t WebBarClass(float stpHeight, const RangeMaxRec& d) {
  int32_t c = stpHeight >= d.WebDepthFrom1 ? 4 : 1;
  if (d.WebDepthFrom1 <= stpHeight && stpHeight < d.WebDepthTo1) c = 2;
  if (d.WebDepthFrom2 <= stpHeight && stpHeight < d.WebDepthTo2) c = 3;
  return c;
}

// Class 4 joins two kinds and two counts, so counts 2 and 1 give "本2.1". Class 1 gives the empty
// texts.
WebBarTexts WebBarDefaults(float stpHeight, const RangeMaxRec& d, RebarNames names) {
  switch (WebBarClass(stpHeight, d)) {
    case 2: return {RebarKindText(d.WebBarKind[1], 0, names), "本" + std::to_string(d.WebBarCount[1])};
    case 3: return {RebarKindText(d.WebBarKind[2], 0, names), "本" + std::to_string(d.WebBarCount[2])};
    case 4:
      return {RebarKindText(d.WebBarKind[3], d.WebBarKind[4], names),
              "本" + std::to_string(d.WebBarCount[3]) + "." + std::to_string(d.WebBarCount[4])};
    default: return {"D", "本0"};
  }
}

// One size above the largest kind of the two slots, not raised past 20: 19 gives 20, while 20 and
// 25 stay.
int32_t WallOpeningBarKind(const RebarSlot& a, const RebarSlot& b) {
  const int32_t m = std::max({a.Kind1, a.Kind2, b.Kind1, b.Kind2});
  return m < 20 ? m + 1 : m;
}

IronFillResult FillIronDefaults(TFormula& f, LstEditCopies& e, int32_t kind, int32_t column, int32_t row, int32_t slot,
                                IronCellKind cell, const RangeMaxRec& d) {
  const RebarNames names = NamesOf(d);
  using K = IronCellKind;
  IronFillResult out;
  // Copies both the pitch flag and the committed text of the source slot, so the target matches it
  // in form.
  auto copySame = [&](int32_t from) {
    SetSlotPitchFlag(e, kind, slot, SlotPitchFlag(e, kind, from));
    CopyInto(e, kind, cell, CellText(e, kind, cell, from, names), slot, names);
  };
  switch (kind) {
    case kLstColumn:
      // Column slots 6 and 10 take their diameter from slots 5 and 6. Slot 6's count is slot 5's
      // pitch times 1.5, and slot 10's is slot 6's count. Slots 8 and 9 default to multiplier 1.
      if ((slot == 6 || slot == 10) && cell == K::Diameter) {
        DiameterEntry(e, kind, DiameterText(e, kind, slot == 6 ? 5 : 6, names), slot, names);
      } else if (slot == 6 && cell == K::Count) {
        CopyScaledCount(e, kind, 5, 6, 1.5);
      } else if (slot == 10 && cell == K::Count) {
        CopyScaledCount(e, kind, 6, 10, 1.0);
      } else if ((slot == 8 || slot == 9) && cell == K::Multiplier) {
        MultiplierEntry(e, kind, "1", slot);
      }
      break;
    case kLstGirder:
      // Girder slots 2 and 5 copy from the slot before; slots 3 and 6 copy from two before.
      if ((slot == 2 || slot == 5) && (cell == K::Diameter || cell == K::Count)) {
        copySame(slot - 1);
      } else if ((slot == 3 || slot == 6) && (cell == K::Diameter || cell == K::Count)) {
        copySame(slot - 2);
      } else if (slot == 10 && cell == K::Count) {
        // Slot 10 gets defaults only when it already has a kind.
        if (HasKind(e, kind, 10)) CopyCountText(e, kind, CountText(e, kind, 7), 10);
      } else if (slot == 10 && cell == K::Multiplier) {
        if (HasKind(e, kind, 10)) MultiplierEntry(e, kind, "1", 10);
      } else if (slot == 13 && (cell == K::Diameter || cell == K::Count)) {
        // Slot 13 takes the web-bar defaults for the B stirrup height, always as a bar count (flag
        // 0).
        const WebBarTexts w = WebBarDefaults(e.Girder.StpHeightB, d, names);
        DiameterEntry(e, kind, w.Diameter, 13, names);
        SetSlotPitchFlag(e, kind, 13, 0);
        ParseBarCountEntry(e, kind, w.Count, 13);
      } else if (slot == 14 && cell == K::Diameter) {
        // Slot 14 takes the tie-bar kind and pitch and passes them on to the next two slots at
        // once.
        DiameterEntry(e, kind, RebarKindText(d.TieBarKind, 0, names), 14, names);
        out = PropagateIronEntry(f, e, kind, column, row, slot, cell, d);
      } else if (slot == 14 && cell == K::Count) {
        SetSlotPitchFlag(e, kind, 14, 1);
        ParseBarCountEntry(e, kind, "@" + std::to_string(d.TieBarPitch), 14);
        out = PropagateIronEntry(f, e, kind, column, row, slot, cell, d);
      } else if (slot == 14 && cell == K::Multiplier) {
        if (HasKind(e, kind, 14)) {
          const RebarSlot& web = e.Girder.Slots[12];
          // The tie multiplier is the integer mean of Slots[12]'s two counts: 3 and 2 give 2.
          MultiplierEntry(e, kind, std::to_string((web.Count1 + web.Count2) / 2), 14);
          out = PropagateIronEntry(f, e, kind, column, row, slot, cell, d);
        }
      }
      break;
    case kLstWall:
      if (slot >= 8 && slot <= 10 && cell == K::Count) {
        const RebarSlot* s = SlotOf(e, kind, slot);
        // An empty wall count in slots 8..10 becomes one bar for wall type 1 and two for any other
        // type.
        if (s && s->Count1 == 0) ParseBarCountEntry(e, kind, e.Wall.WallType == 1 ? "本1" : "本2", slot);
      }
      break;
    default:
      break;
  }
  return out;
}

IronFillResult PropagateIronEntry(TFormula& f, LstEditCopies& e, int32_t kind, int32_t column, int32_t row,
                                  int32_t slot, IronCellKind cell, const RangeMaxRec& d) {
  const RebarNames names = NamesOf(d);
  using K = IronCellKind;
  IronFillResult out;
  const std::string text = CellText(e, kind, cell, slot, names);
  switch (kind) {
    case kLstGirder: {
      // Only girder slots 7, 10 and 14 feed their next two slots. Diameters are copied unless both
      // targets have kinds, counts unless both have counts, and multipliers when either target is
      // 0.
      if (slot != 7 && slot != 10 && slot != 14) break;
      const int32_t a = slot + 1, b = slot + 2;
      if (cell == K::Diameter) {
        if (!(HasKind(e, kind, a) && HasKind(e, kind, b))) {
          CopyInto(e, kind, cell, text, a, names);
          CopyInto(e, kind, cell, text, b, names);
        }
      } else if (cell == K::Count) {
        if (!(SlotHasCount(e, kind, a) && SlotHasCount(e, kind, b))) {
          CopyInto(e, kind, cell, text, a, names);
          CopyInto(e, kind, cell, text, b, names);
        }
        // After slot 7's count the cursor moves to column 3, row 6; after any multiplier it moves
        // to column 3 of the same row. Slot 14 also asks for the register focus.
        if (slot == 7) {
          out.Column = 3;
          out.Row = 6;
        }
      } else if (cell == K::Multiplier) {
        if (SlotTimes(e, kind, a) == 0 || SlotTimes(e, kind, b) == 0) {
          CopyInto(e, kind, cell, text, a, names);
          CopyInto(e, kind, cell, text, b, names);
        }
        out.Column = 3;
        out.Row = row;
        out.FocusRegister = slot == 14;
      }
      break;
    }
    case kLstRPlate:
    case kLstSlab: {
      int32_t current = column;
      const uint8_t mochi = kind == kLstRPlate ? e.RPlate.Mochi : e.Slab.Mochi;
      const VoidLstRec& v = kind == kLstRPlate ? e.RPlateVoid : e.SlabVoid;
      // With mochi set, each first slot (1, 4, 7, 10) is copied to its next two slots and to slot
      // 15 plus its index, so slot 4 goes to 5, 6 and 16. Any count entry moves the cursor to
      // column 8.
      if (mochi) {
        static constexpr int32_t kFirst[] = {1, 4, 7, 10};
        for (size_t r = 0; r < 4; ++r) {
          if (slot != kFirst[r]) continue;
          for (int32_t target : {slot + 1, slot + 2, 15 + static_cast<int32_t>(r)}) CopyInto(e, kind, cell, text, target, names);
          if (cell == K::Count) current = 8;
        }
        // Slot 35 fills 36..42. Diameters are always copied, and counts too when they are not in
        // bar-count form. A bar count instead clears those slots to "D" and "@".
        if (slot == 35) {
          for (int32_t target = 36; target <= 42; ++target) {
            if (cell == K::Diameter) CopyInto(e, kind, cell, text, target, names);
            else if (text.find("本") == std::string::npos) CopyInto(e, kind, cell, text, target, names);
            else {
              DiameterEntry(e, kind, "D", target, names);
              CopyCountText(e, kind, "@", target);
            }
          }
          if (cell == K::Count) current = 8;
        }
      } else if (VoidFlag(kind, v) == 0 && (slot == 3 || slot == 6 || slot == 9 || slot == 12)) {
        // Maps slots 3, 6, 9 and 12 to 15, 16, 17 and 18. The target is filled only while its
        // diameter reads "D" or its count reads a bare "@" or "本".
        const int32_t target = 15 + (slot / 3 - 1);
        if (cell == K::Diameter && DiameterText(e, kind, target, names) == "D") {
          CopyInto(e, kind, cell, text, target, names);
        } else if (cell == K::Count) {
          const std::string shown = CountText(e, kind, target);
          if (shown == "@" || shown == "本") CopyInto(e, kind, cell, text, target, names);
          current = 8;
        }
      }
      if (current != column) {
        out.Column = current;
        out.Row = row;
      }
      // The bend side follows the cursor's column after any move, and the chosen side's bend
      // checks are recomputed.
      if (current > 4 && row == 3) out.BendSide = 1;
      if (current > 4 && row == 8) out.BendSide = 2;
      if (out.BendSide) UpdateBendChecks(f, e, kind, out.BendSide);
      break;
    }
    case kLstWall: {
      if (slot != 1 && slot != 3 && slot != 5) break;
      WallLstRec& w = e.Wall;
      auto& s = w.Slots;
      const bool isDouble = w.WallType == 2;
      // Without a taper height the tapered slots are cleared. The cursor jumps past the rows that
      // were cleared or filled: a single wall stepping from slot 3 moves four rows when there is
      // no taper. Opening-bar kinds of slots 8 and 9 come from slots 1-2 and 3-4, and slot 10
      // takes the larger of 8 and 9.
      if (cell == K::Diameter && slot != 5) {
        if (isDouble && !HasKind(e, kind, slot + 1)) CopyInto(e, kind, cell, text, slot + 1, names);
        if (slot == 1 && s[7].Kind1 == 0) StoreSlotKinds(e, kind, WallOpeningBarKind(s[0], s[1]), 0, 8);
        if (slot == 3) {
          if (s[8].Kind1 == 0) StoreSlotKinds(e, kind, WallOpeningBarKind(s[2], s[3]), 0, 9);
          if (s[9].Kind1 == 0) StoreSlotKinds(e, kind, std::max(s[7].Kind1, s[8].Kind1), 0, 10);
        }
      } else if (cell == K::Count) {
        int32_t r = row;
        if (slot == 5) {
          if (w.TaperHeight.empty()) {
            ClearSlot(e, kind, 6, names);
            ClearSlot(e, kind, 7, names);
            r += 2;
          }
        } else if (isDouble) {
          if (!SlotHasCount(e, kind, slot + 1)) CopyInto(e, kind, cell, text, slot + 1, names);
          r += 1;
        } else {
          r += 1;
          if (slot == 3) {
            ClearSlot(e, kind, 5, names);
            r += 1;
            if (w.TaperHeight.empty()) {
              ClearSlot(e, kind, 6, names);
              ClearSlot(e, kind, 7, names);
              r += 2;
            }
          }
        }
        if (r != row) {
          out.Column = column;
          out.Row = r;
        }
      }
      break;
    }
    default:
      break;
  }
  return out;
}

IronEnterResult EnterIronText(TFormula& f, LstEditCopies& e, int32_t kind, int32_t column, int32_t row,
                              const std::string& text, const RangeMaxRec& d) {
  const RebarNames names = NamesOf(d);
  IronEnterResult out;
  const IronCell c = IronCellOf(kind, column, row);
  // Any '0' in the text stops default filling, so typing "0" leaves the cell empty.
  const bool hasZero = text.find('0') != std::string::npos;
  // A later result's cursor target replaces an earlier one. FocusRegister accumulates, and a
  // nonzero bend side replaces the previous one.
  auto merge = [&](const IronFillResult& r) {
    if (r.Column || r.Row) {
      out.Fill.Column = r.Column;
      out.Fill.Row = r.Row;
    }
    out.Fill.FocusRegister = out.Fill.FocusRegister || r.FocusRegister;
    if (r.BendSide) out.Fill.BendSide = r.BendSide;
  };
  switch (c.Kind) {
    case IronCellKind::Diameter:
      out.CellText = DiameterEntry(e, kind, text, c.Slot, names);
      if (out.CellText != "D") merge(PropagateIronEntry(f, e, kind, column, row, c.Slot, c.Kind, d));
      else if (!hasZero) merge(FillIronDefaults(f, e, kind, column, row, c.Slot, c.Kind, d));
      // SkipEmpty marks a diameter cell left without a kind whose slot has no main slot in the row
      // above.
      out.SkipEmpty = !HasKind(e, kind, c.Slot) && SecondRowMainSlot(c.Slot) == 0;
      break;
    case IronCellKind::Count:
      out.CellText = ParseBarCountEntry(e, kind, text, c.Slot);
      if (!SlotHasCount(e, kind, c.Slot) && !hasZero) merge(FillIronDefaults(f, e, kind, column, row, c.Slot, c.Kind, d));
      merge(PropagateIronEntry(f, e, kind, column, row, c.Slot, c.Kind, d));
      break;
    case IronCellKind::Multiplier:
      out.CellText = MultiplierEntry(e, kind, text, c.Slot);
      if (SlotTimes(e, kind, c.Slot) == 0 && !hasZero)
        merge(FillIronDefaults(f, e, kind, column, row, c.Slot, c.Kind, d));
      merge(PropagateIronEntry(f, e, kind, column, row, c.Slot, c.Kind, d));
      break;
    default:
      return out;
  }
  // Read again because defaults and propagation may have changed the slot after the first parse.
  out.CellText = CellText(e, kind, c.Kind, c.Slot, names);
  return out;
}

// Rows 1, 2, 5 and 6 are width, depth, stirrup width and stirrup height. Columns 1..3 are ends A,
// B and C. Any other cell gives nullptr.
float* GirderSizeCell(GirderLstRec& g, int32_t column, int32_t row) {
  if (column < 1 || column > 3) return nullptr;
  float* cells[3][4] = {{&g.WidthA, &g.DepthA, &g.StpWidthA, &g.StpHeightA},
                        {&g.WidthB, &g.DepthB, &g.StpWidthB, &g.StpHeightB},
                        {&g.WidthC, &g.DepthC, &g.StpWidthC, &g.StpHeightC}};
  const int32_t idx = row == 1 ? 0 : row == 2 ? 1 : row == 5 ? 2 : row == 6 ? 3 : -1;
  return idx < 0 ? nullptr : cells[column - 1][idx];
}

// Only cells that are exactly 0 are filled. For a girder, the returned column is the last one
// filled while the row stays the same: row 5 with B empty and C set returns column 2. A wall's
// first thickness also fills an empty bottom thickness and moves the cursor to row 3.
SizeFillResult FillSizeDefaults(LstEditCopies& e, int32_t kind, int32_t column, int32_t row, float value) {
  SizeFillResult out;
  if (kind == kLstWall) {
    if (column == 1 && row == 1 && e.Wall.ThickBottom == 0.0f) {
      e.Wall.ThickBottom = value;
      out = {column, 3};
    }
    return out;
  }
  if (kind != kLstGirder || column != 1) return out;
  struct Cell { int32_t c, r; };
  std::vector<Cell> targets;
  switch (row) {
    case 1: targets = {{2, 1}, {3, 1}, {1, 5}, {2, 5}, {3, 5}}; break;
    case 2: targets = {{2, 2}, {3, 2}, {1, 6}, {2, 6}, {3, 6}}; break;
    case 5: targets = {{2, 5}, {3, 5}}; break;
    case 6: targets = {{2, 6}, {3, 6}}; break;
    default: return out;
  }
  int32_t lastColumn = column;
  for (const Cell& t : targets) {
    float* v = GirderSizeCell(e.Girder, t.c, t.r);
    if (!v || *v != 0.0f) continue;
    *v = value;
    lastColumn = t.c;
  }
  return {lastColumn, row};
}

}  // namespace vorb
