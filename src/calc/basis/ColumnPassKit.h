// What the footing, column and base-column passes share: quantity texts of
// a formula, the grade slot of a bar, bar rows appended within the block's
// 101 rows, the list record's added items, the grade rows and concrete kind
// of the floor, and the adding of a member into the result record of its
// name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/basis/CalcKit.h"
#include "calc/basis/CalcRecords.h"
#include "calc/basis/CalcRun.h"
#include "lists/LstRecords.h"

namespace vorb {

// Two-decimal text of a Single value.
std::string Up2(double v);

// The rebar kinds of the run (run.W.Range once the run has started).
const RangeMaxRec& RangeOf(const CalcRun& run);

// A formula and its figure for n members: the formula text, "=" + the
// value + "*n" and the quantity. An empty formula leaves all three empty.
void PutFigure(TFormula& f, const std::string& formula, int32_t n, std::string& formulaOut,
               std::string& product, std::string& qty);
// The same as one earthwork line evaluated once: the quantity is the
// formula's value and the product its quantity times n.
void PutOnceFigure(TFormula& f, const std::string& formula, int32_t n, EarthItem& e);

// The grade slot (1-9) of rebar kind k in the pass's grade rows, asking
// once per unmatched bar whether to go on (see CheckRebarGradeSpec).
int32_t BarGradeSlot(CalcRun& run, int32_t kind);

// The name of rebar kind k ("" outside 1-100).
std::string RebarKindName(const CalcRun& run, int32_t kind);

// Writes a bar row: the formula's value times the counts gives the product
// and the quantity. The row goes to the next free row of the block; a row
// beyond the 101st is dropped with one notice per member.
class BarRowSink {
 public:
  BarRowSink(CalcRun& run, MemberBlock& block) : run_(run), block_(block) {}
  void Put(const std::string& name, const std::string& kindName, const std::string& formula,
           std::initializer_list<std::string_view> counts, const std::string& welds);
  // The formula's value, to decide joints before the row is put.
  double Value(const std::string& formula);

 private:
  CalcRun& run_;
  MemberBlock& block_;
  bool warned_ = false;
};

// The grade rows of a specification part on the pass's floor entry, and
// the floor's default concrete kind of a part (0 when none is set).
std::array<ShiyoGradeRec, kShiyoGrades> FloorGradeRows(const CalcRun& run, int32_t shiyoPart, int32_t floor);
int32_t FloorConcreteKind(const CalcRun& run, int32_t shiyoPart, int32_t floor);
// A list record's concrete kind: 0 takes the floor's default, k is k - 1.
int32_t MemberConcreteKind(const CalcRun& run, int32_t listKind, int32_t shiyoPart, int32_t floor);
// The base-column thickening (ﾌｶｼ) of the ten grade rows of a floor entry.
std::array<float, kShiyoGrades> FloorThickenings(const CalcRun& run, int32_t floor);

// The SL-to-GL setting of a floor entry; entries beyond the header's 21
// settings have GL 0.
float HeaderGL(const BukkenHeaderRec& h, int32_t floor);
// The storey height of a floor entry (0 outside the header's table).
float HeaderStoreyHeight(const BukkenHeaderRec& h, int32_t floor);

// The added concrete, formwork and rebar items of a list record into the
// member work.
void LoadAddItems(MemberWork& w, const AddBlock& a);
// The added concrete and formwork items of the member.
void CalcAddConcFormItems(CalcRun& run, MemberBlock& b);
// The weld-from kinds and joint texts of the grade rows, for the added
// rebar items.
void CopyGradeJointsForAddedBars(MemberWork& w);
// The added rebar items of the member.
void CalcAddRebarItems(CalcRun& run, MemberBlock& b);

// Every placement of each listed member, in list order: the member's index
// and name are set, find(taken) claims its next placement not yet taken
// (false: the member has no more, the walk goes on with the next one) and
// body() works on the placement claimed. A bound on the steps keeps a
// placement finder that never runs out from looping forever.
template <class List, class Find, class Body>
void ForEachListedPlacement(MemberWork& work, const List& list, size_t placements, Find find, Body body) {
  std::vector<bool> taken(placements, false);
  size_t i = 0;
  for (int32_t guard = 0; guard < 30001 && i < list.size(); ++guard) {
    work.MemberIndex = static_cast<int32_t>(i);
    work.MemberName = list[i].Name;
    if (!find(taken)) {
      ++i;
      continue;
    }
    body();
  }
}

// The result record of a name among the part's records; a new one, every
// text "0.00" and no members, is appended when there is none.
ResultRec& ResultOfName(std::vector<ResultRec>& recs, const std::string& name);
// Every text of a result record "0.00".
void ZeroResult(ResultRec& r);
// A deduction record after the members: every text "0.00", the name and
// the member count 99999 that marks it.
ResultRec DeductionRecord(const std::string& name);
// The member's block and sub line appended to the part's lists; the list
// takes the block over (the pass renews its own before the next member).
void KeepMember(PassLists& lists, std::unique_ptr<MemberBlock>&& b, const SubLine& s);
// Concrete and formwork of a member into its result: the added items
// summed per kind (their kind less one, or the member's kind for kind 0,
// noted in the block), the named rows under their own kinds and the
// member's own quantity under its kind.
void AddConcFormToResult(ResultRec& r, MemberBlock& b, int32_t concKind, int32_t formKind);
// The ten earthwork quantities of a member into its result.
void AddEarthToResult(ResultRec& r, const MemberBlock& b);
// Bar row lengths and added rebar lengths into the rebar slots by kind.
void AddRebarToResult(ResultRec& r, const MemberBlock& b, const RangeMaxRec& range);
// Weld counts of the bar rows (and of the added rebar items when asked)
// into the slot of their kind's label.
void AddWeldsToResult(ResultRec& r, const MemberBlock& b, GasLabelTable& labels, bool addedItems);

// The part's names for its files: part name, concrete kind names, rebar
// kinds and the project header.
PassNames PassNamesOf(const CalcRun& run, int32_t part);

}  // namespace vorb
