// Rebar entries of the member list editor: the slots of each member kind,
// the texts of kinds, counts, pitches and multipliers, and the parsers of
// the three kinds of rebar cell (diameter, count or pitch, multiplier).
//
// Every operation works on the edit copies of LstFiles.h for one member
// kind; a slot is given by its editor slot number (footing 1..6, column and
// base column 1..10, girder 1..16, pressure slab and slab 1..42, wall 1..10).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "lists/LstFiles.h"
#include "lists/LstRecords.h"
#include "shell/Global.h"

namespace vorb {


struct RebarKindPair {
  int32_t Kind1 = 0;
  int32_t Kind2 = 0;
  bool operator==(const RebarKindPair&) const = default;
};

// The kinds named by a typed diameter text: an exact name, two names in the
// order typed (D13.D10), or one name and a second written without its first
// letter (D10.13 = D10.D13). No name gives (0, 0).
RebarKindPair ParseRebarKinds(const std::string& text, RebarNames names);

// 0 when both kinds are 0, 1 when one of them is below 1, else 2.
int32_t KindCountOf(int32_t kind1, int32_t kind2);

// --- slot tables -------------------------------------------------------

// The slot of the edit copy of the kind, or null for a slot number the kind
// does not have (and for the slab second-row slots 19..34).
RebarSlot* SlotOf(LstEditCopies& e, int32_t kind, int32_t slot);
const RebarSlot* SlotOf(const LstEditCopies& e, int32_t kind, int32_t slot);
// The count pair of a slab second-row slot 19..34, else null.
SlabCountPair* SecondRowCountsOf(LstEditCopies& e, int32_t kind, int32_t slot);
// The main slot a slab second-row slot belongs to (19 → 1 … 22 → 15,
// 23..26 → 4, 5, 6, 16, 27..30 → 7, 8, 9, 17, 31..34 → 10, 11, 12, 18), else 0.
int32_t SecondRowMainSlot(int32_t slot);
// The additional-quantity rows of the edit copy of the kind, or null.
AddBlock* AddBlockOf(LstEditCopies& e, int32_t kind);

// The pitch flag a slot without kinds takes (true = pitch).
bool SlotPitchDefault(int32_t kind, int32_t slot);
// Whether the space key may switch the slot between count and pitch.
bool SlotPitchSwitchable(int32_t kind, int32_t slot);
// Whether the slot has a multiplier cell (column and base column 8, 9;
// girder 10, 11, 12, 14, 15, 16).
bool SlotHasTimes(int32_t kind, int32_t slot);

// --- slot access -------------------------------------------------------

int32_t SlotKindCount(const LstEditCopies& e, int32_t kind, int32_t slot);
// IsPitch of the slot; slabs answer slots 1..18 only, other numbers read 0.
uint8_t SlotPitchFlag(const LstEditCopies& e, int32_t kind, int32_t slot);
// Sets IsPitch; slabs take slots 1..18 and 35..42, other numbers are ignored.
void SetSlotPitchFlag(LstEditCopies& e, int32_t kind, int32_t slot, uint8_t flag);
int32_t SlotTimes(const LstEditCopies& e, int32_t kind, int32_t slot);
// Count1 or Count2 non-zero (footing 1-6, column and base column 1-10,
// girder 1-16, slabs 1-14, wall 1-10; false otherwise).
bool SlotHasCount(const LstEditCopies& e, int32_t kind, int32_t slot);

// Kind1, Kind2 and KindCount of a slot (slab slots 19..34 have no kinds).
void StoreSlotKinds(LstEditCopies& e, int32_t kind, int32_t kind1, int32_t kind2, int32_t slot);
// Count1 and Count2 of a slot, or the count pair of a slab second row.
void StoreSlotCounts(LstEditCopies& e, int32_t kind, int32_t count1, int32_t count2, int32_t slot);
// Times of a slot that has a multiplier cell; other slots are left alone.
void StoreSlotTimes(LstEditCopies& e, int32_t kind, int32_t value, int32_t slot);

// --- texts -------------------------------------------------------------

// Flag 0: "本" + text1 (+ "." + text2 when text2 is not empty); flag 1:
// "@" + text1; any other flag: empty.
std::string CountOrPitchText(const std::string& text1, const std::string& text2, int32_t flag);
// "×" followed by n, or "×" alone for 0.
std::string TimesText(int32_t n);
// Text of a count cell (本4, 本3.2, @200, or "本" / "@" alone). With a kind
// count of 0 the slot's IsPitch is reset to its pitch default first.
std::string BarCountText(LstEditCopies& e, int32_t kind, int32_t count1, int32_t count2, int32_t kindCount,
                         int32_t pitchFlag, int32_t slot);
// Count-cell text of the slot as it stands (slab second rows: their pair
// with the main slot's kind count, as a count).
std::string SlotCountText(LstEditCopies& e, int32_t kind, int32_t slot);

// --- cell entries ------------------------------------------------------
// Each parses the typed text, stores what it parsed into the edit copy and
// returns the text to write back into the cell. Numbers out of 0..30000 or
// that do not convert are reported and taken as 0.

// Diameter cell: stores Kind1, Kind2 and KindCount of the slot.
std::string DiameterEntry(LstEditCopies& e, int32_t kind, const std::string& text, int32_t slot,
                          RebarNames names);
// Diameter typed in additional rebar row (0..9): stores only the first
// kind, as AddTKind of that row.
std::string AddRowDiameterEntry(LstEditCopies& e, int32_t kind, const std::string& text, int32_t row,
                                RebarNames names);
// Count or pitch cell.
std::string ParseBarCountEntry(LstEditCopies& e, int32_t kind, const std::string& text, int32_t slot);
// Multiplier cell.
std::string MultiplierEntry(LstEditCopies& e, int32_t kind, const std::string& text, int32_t slot);
// The space key on a count cell: switches a switchable slot between count
// and pitch, forces count on the others, leaves slab second rows alone;
// returns "@" or "本".
std::string ToggleSlotPitch(LstEditCopies& e, int32_t kind, int32_t slot);
// ToggleSlotPitch, then both counts of the slot become 0 (the key handler).
std::string SpaceKeyEntry(LstEditCopies& e, int32_t kind, int32_t slot);

// --- cells of the rebar grid ---------------------------------------------

enum class IronCellKind { None, Diameter, Count, Multiplier };

struct IronCell {
  IronCellKind Kind = IronCellKind::None;
  int32_t Slot = 0;
  bool operator==(const IronCell&) const = default;
};

// What the rebar grid cell (column, row) of the kind holds; row 0 and
// column 0 are captions (None), as are the cells a kind does not use.
IronCell IronCellOf(int32_t kind, int32_t column, int32_t row);

}  // namespace vorb
