// Common material sets of the finishes schedule: one part's materials,
// edited once, copied into many rooms of a tab (replacing or adding), the
// copy history those copies leave, and the stepping through it; the change
// or removal of one material across the rooms of a tab, its masters and the
// take-off items; the small parts picked from a place's list into the part
// grid. No Qt here: the window passes the ticks and shows the texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "finishes/CFR1.h"

namespace vorb {

// The copies of the shown part, in history order, and which one is shown
// (-1 none). Lives with the window, is not saved.
struct CopyRefs {
  std::vector<int> Entries;  // indices into the copy history
  int Selected = -1;
};

// Name of part group g as the messages say it: 床, 天井, 壁, 巾木, 雑.
std::string PartGroupName(int group);

// Part group of a copy-history entry (its Single rounded), 0 for none.
int CopyEntryGroup(const CfrWorkEntry& e);
// A room's copy reference for part group g.
void SetRoomCopyRef(ScheduleRoomRec& r, int group, int entry);

// Rows compare as the same material when their four texts are equal.
bool SameTexts(const ScheduleMaterialRec& a, const ScheduleMaterialRec& b);

// A composite of a row list: rows [first, end) closed by an "↑" (included);
// code is the sub-part code of its last row before the "↑". With
// keepOpen, rows after the last "↑" form one more composite.
struct Composite {
  int First = 0;
  int End = 0;
  int Code = 0;
};
std::vector<Composite> CompositesOf(const std::vector<ScheduleMaterialRec>& rows, bool keepOpen);

// --- copies ---------------------------------------------------------------------

// Appends a copy entry of group g with a snapshot of the edit rows and
// makes it the shown reference; returns the entry's index.
int RecordCopy(TCFRData& d, int group, CopyRefs& refs);
// Copies the edit rows of group g into the ticked rooms of tab t: replace
// (their rows of g go, the new ones follow all other rows, byte 4 = 1) or
// add (composites merged in by code, none twice). Records the copy; the
// rooms' edit marks end at 0.
void CopyPartMaterialsReplace(TCFRData& d, int t, int group, const std::vector<bool>& ticked, CopyRefs& refs);
void CopyPartMaterialsAdd(TCFRData& d, int t, int group, const std::vector<bool>& ticked, CopyRefs& refs);
// The rows of a room's part after the source composites are added: the
// room's own composites (rows no "↑" follows kept as one more, in place),
// the new ones sorted in by code before the first room composite of a
// higher code, none twice.
std::vector<ScheduleMaterialRec> MergeCompositeRuns(const std::vector<ScheduleMaterialRec>& target,
                                                    const std::vector<ScheduleMaterialRec>& source);
// Removes group g's copies from the history; every room reference of every
// tab follows its entry to its new index, -1 when it went. The shown
// references are emptied and the edit rows too.
void ClearCommonFinishes(TCFRData& d, int group, CopyRefs& refs);
// Removes group g's rows from the ticked rooms of tab t (reference -1) and
// unticks them.
void ClearRoomPartMaterials(TCFRData& d, int t, int group, std::vector<bool>& ticked);

// --- the history in finishes mode --------------------------------------------------

// Drops the entries no room of any tab refers to in the slot of their part,
// keeps the others grouped by part in page order and re-points the rooms of
// every tab.
void PruneCopyHistory(TCFRData& d);
// The entries of group g, the first selected.
void ListPartCopyEntries(const TCFRData& d, int group, CopyRefs& refs);
// Loads the selected entry's rows into the edit area; the label "k/n".
std::string ShowCopyEntry(TCFRData& d, const CopyRefs& refs);
// Per room of tab t: true when its reference for g names the shown entry.
std::vector<bool> TicksOfCopyEntry(const TCFRData& d, int t, int group, const CopyRefs& refs);
// Stores the edit rows as a new entry of group g unless they are empty or
// an equal entry exists; true when one was stored (the references are then
// listed anew, the first selected).
bool KeepEditAsCopyEntry(TCFRData& d, int group, CopyRefs& refs);
// << and >>: moves the selection; the message when it cannot ("" with
// nothing shown and backwards).
std::optional<std::string> StepCopyEntry(CopyRefs& refs, int group, bool forward);
std::string NoTargetRoomMessage();
std::string CopyQuestion(int page, bool add);
std::string ClearRoomPartQuestion(int page);
std::string ClearCommonQuestion(int page);
// A release on item i of the list: every item after it is inverted.
void InvertTicksAfter(std::vector<bool>& ticked, int item);

// --- material change across rooms ----------------------------------------------------

// name, specification, unit, work type.
using MaterialTexts = std::array<std::string, 4>;
MaterialTexts TextsOf(const ScheduleMaterialRec& r);
// Per room of tab t: true when one of its rows is the material.
std::vector<bool> RoomsUsingMaterial(const TCFRData& d, int t, const MaterialTexts& m);
// The question 変更 asks, and whether it deletes; none when nothing changed.
struct MaterialChange {
  std::string Question;
  bool Deletion = false;
};
std::optional<MaterialChange> MaterialChangeQuestion(const MaterialTexts& from, const MaterialTexts& to);
// Gives the take-off items and the masters of group g that hold `from` the
// texts `to` (cut to their fields).
void RenameMaterialInMasters(TCFRData& d, int group, const MaterialTexts& from, const MaterialTexts& to);
// Renames (deletion false) or removes the material in the ticked rooms of
// tab t; the rooms keep their order, the runs follow.
void ChangeMaterialInRooms(TCFRData& d, int t, const MaterialTexts& from, const MaterialTexts& to,
                           const std::vector<bool>& ticked, bool deletion);
// Room list item of the change list: ★/☆ the shown room, ■/□ the others,
// by the taken-off flag; the item cut to 102 bytes.
std::string ChangeListItem(const ScheduleRoomRec& r, bool shown);
// Room list item of the copy list: ■/□ and the name.
std::string CopyListItem(const ScheduleRoomRec& r);

// --- small-part picks -----------------------------------------------------------------

// What picking item `index` (-1 none) of the balcony list on part page
// `page` does: a refusal message, a header written with an empty row
// below it, or a long text only shown; nothing (focus only).
struct SmallPartPick {
  enum Kind { Refused, Write, Show, FocusOnly } What = FocusOnly;
  std::string Text;
};
SmallPartPick PickSmallPart(int page, int index, const std::string& currentName);

}  // namespace vorb
