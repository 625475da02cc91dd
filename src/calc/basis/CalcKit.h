// The calculation kit every part pass shares: a formula text becomes a
// value, the value becomes the product text "=" + the value with two
// decimals rounded up + "*" + the counts, and the product's value becomes
// the quantity. Beside it the small routines of the passes: member
// dimensions put into user formulas, bracketed formulas evaluated from the
// innermost bracket out, the added items of a member, bar rows, joint
// counts, extra-excavation widths, continuous girder runs, the routing of
// slabs and walls to the miscellaneous parts, rebar-kind and weld-label
// lookups and two arc measures, and a text dump of result files for tests.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/basis/CalcRecords.h"
#include "common/Cp932.h"
#include "common/Formula.h"
#include "common/PlaneGeometry.h"
#include "shell/RangeMax.h"

namespace vorb {

// A formula or number of a member that cannot be calculated (a division by
// zero, a text that is no number). The message names the text; the run
// adds the floor, part and member.
class CalcError : public std::runtime_error {
 public:
  explicit CalcError(const std::string& message) : std::runtime_error(message) {}
};

// --- values and texts ---------------------------------------------------------

// Value of a formula text with the pass's formula component. A syntax error
// gives what the component leaves (0); a division by zero or an unreadable
// number raises CalcError naming the text.
double EvalFormula(TFormula& f, std::string_view text);

// Value of a number text of the results ("12.50", "-3.00"); an empty or
// blank text is 0; anything else raises CalcError naming the text.
double NumberOfText(std::string_view text);

// A count as it appears in a product: three decimals, or none when they
// are ".000" ("16", "2.500").
std::string CountText(double n);

// The product and quantity texts of a figure.
struct Figure {
  std::string Product;  // "=" + value + "*" + counts, at most 20 characters
  std::string Qty;      // the product's value, two decimals rounded up
};

// value per member, times the counts joined by "*" (for example the bar
// count and the member count). The product without "=" is cut to 20
// characters before it is evaluated.
Figure MakeFigure(TFormula& f, double value, std::initializer_list<std::string_view> counts);

// Sum of two result texts, written again with two decimals rounded up
// after each addition, as the result records hold it.
std::string AddQtyTexts(std::string_view a, std::string_view b);

// --- member dimensions in formulas --------------------------------------------

// Dimensions of the current member (m) that user formulas name by letter.
struct MemberVars {
  float MemberHeight = 0, TopGirderDepth = 0, SpanLength = 0, WallHeight = 0, SlabSideS = 0,
        SlabSideL = 0;
};

// Puts the member's dimensions, two decimals rounded up, into the letters
// its part knows: L (height) for columns and base columns, then C (height
// less the top girder) and G (top girder) for columns; L (span) for
// girders; S and then L (short and long side) for slabs and pressure slabs;
// W (span) and H (height) for walls. Upper case first, then lower case.
std::string SubstMemberVars(std::string_view text, int32_t part, const MemberVars& vars);

// Evaluates the innermost bracket first, puts its value (five decimals)
// in its place and mends a resulting "--", until no ")" is left or 101
// rounds have been made; then evaluates what remains.
float EvalBracketFormula(TFormula& f, std::string text);

// --- added items ------------------------------------------------------------

// One added concrete, formwork or rebar item of a member's list record.
struct AddItem {
  std::string Expr;       // string[25]
  std::string CountExpr;  // string[15]
  int32_t Kind = 0;       // concrete or formwork kind, or rebar kind 1-100
  std::string Label;      // string[12]
};
using AddItems = std::array<AddItem, kAddItems>;

// What the added items of a member need beside the items.
struct AddContext {
  int32_t Part = 0;
  int32_t MemberCount = 0;
  MemberVars Vars;
  const RangeMaxRec* Range = nullptr;  // rebar names, unit weights, joint flags
  // Per grade slot 0-9: the weld-from rebar kind and the joint length text.
  std::array<int32_t, 10> GradeWeldFrom{};
  std::array<std::string, 10> GradeJoint;
};

// The ten added concrete (or formwork) items into the group's added fields;
// items without an expression leave their fields empty.
void CalcAddQuantityItems(TFormula& f, const AddContext& c, const AddItems& items, QuantityGroup& g);

// The ten added rebar items into the block's added rebar fields. gradeSlot
// gives the grade slot of a rebar kind (0 none). A written "d" counts bar
// diameters: 40d is evaluated as 40*t with t the diameter in metres and is
// kept as written in the formula text. Items of kind 0 are skipped.
void CalcAddBarItems(TFormula& f, const AddContext& c, const AddItems& items, MemberBlock& b,
                     const std::function<int32_t(int32_t kind)>& gradeSlot);

// --- bar rows -----------------------------------------------------------------

struct BarRow {
  std::string Name, Kind, Formula, Product, Welds, Qty;
};
// Appends row at next (0-100) and advances next; a block holds 101 rows,
// so a 102nd is refused (false) and the block is left unchanged.
bool AppendBarRow(MemberBlock& b, int32_t& next, const BarRow& row);
// The notice naming the member whose bar rows did not fit.
std::string BarRowsFullNotice(std::string_view memberName);

// --- shared routines ------------------------------------------------------------

// Extra-excavation width (m) of depth h by pattern 1-6; pattern 4 reads the
// fixed width text (CalcError when it is no number); other patterns 0.
float YoboriWidth(int32_t pattern, std::string_view fixedText, float h);

int32_t RebarDiameter(const RangeMaxRec& range, int32_t kind);
int32_t WeldFromDiameter(const RangeMaxRec& range, int32_t kind);

// Joints of bar runs. weld is set when the bar is at least the weld-from
// kind's diameter (pressure welds instead of laps).
int32_t AutoJointCount(const RangeMaxRec& range, int32_t kind, int32_t weldFromKind, bool& weld, float l);
int32_t AutoJointCountPlusOne(const RangeMaxRec& range, int32_t kind, int32_t weldFromKind, bool& weld, float l);
float SlabJointCount(const RangeMaxRec& range, int32_t kind, int32_t weldFromKind, bool& weld, float l);
float GirderJointCount(const RangeMaxRec& range, int32_t kind, int32_t weldFromKind, bool& weld, float l,
                       bool girderJointSpecial);

// Continuous girder runs of a floor, given the segment counts of its runs.
int32_t GirderRunOf(const std::vector<int32_t>& runs, int32_t n);
int32_t PosInGirderRun(const std::vector<int32_t>& runs, int32_t n, int32_t& curRun);
int32_t GirderRunStart(const std::vector<int32_t>& runs, int32_t r);
// The runs of pieces taken in rising order, each as GirderRunOf gives it,
// without summing the runs afresh for every piece.
class GirderRunWalk {
 public:
  explicit GirderRunWalk(const std::vector<int32_t>& runs) : runs_(runs) {}
  // The run of piece n; n is never below the one of the call before.
  int32_t Of(int32_t n) {
    while (run_ < runs_.size() && n >= before_ + runs_[run_]) before_ += runs_[run_++];
    return run_ < runs_.size() ? static_cast<int32_t>(run_) : 0;
  }

 private:
  const std::vector<int32_t>& runs_;
  size_t run_ = 0;
  int64_t before_ = 0;  // the pieces of the runs before run_
};

// Misc routing: two name prefixes with their target misc part (0 none).
struct ZatsuRouting {
  std::string Prefix1, Prefix2;
  int32_t Target1 = 0, Target2 = 0;
};
// The misc part (1-3) a slab (part 6, slab routing) or wall (part 7, wall
// routing) is diverted to; 0 for any other part or no match.
int32_t ZatsuTargetOf(int32_t part, std::string_view name, const ZatsuRouting& slab, const ZatsuRouting& wall);

// Index 1-100 of a rebar kind name, the last equal one; 0 when none.
int32_t RebarKindIndex(const RangeMaxRec& range, std::string_view name);

// RebarKindIndex remembered for the few names a pass meets (the kind names
// of a run do not change while it runs).
class RebarKindsByName {
 public:
  int32_t Of(const RangeMaxRec& range, const std::string& name) {
    for (const auto& [known, k] : known_)
      if (known == name) return k;
    return known_.emplace_back(name, RebarKindIndex(range, name)).second;
  }

 private:
  std::vector<std::pair<std::string, int32_t>> known_;
};

// Pressure-weld label slots 1-57 (index 0 unused) and their used marks.
struct GasLabelTable {
  std::array<std::string, kGasSlots + 1> Labels;
  std::array<float, kGasSlots + 1> Used{};
};
// The slot of label, allocating a free one from the top; 0 when all are used.
int32_t GasStringSlot(GasLabelTable& t, std::string_view label);

// The rise of the arc above its chord (the arc length is common ArcLength).
float ArcRise(float x1, float y1, float cx, float cy, float x2, float y2, float r);

// Whether the point lies on the segment from a to b, or on the arc: the
// intersection routines probed with the point as a zero-length segment.
bool PointOnSegment(const GeoPoint& a, const GeoPoint& b, const GeoPoint& at);
bool PointOnArc(const GeoArc& arc, const GeoPoint& at);

// --- text dumps ---------------------------------------------------------------

// One line per detail line: class|item|kind|bar kind|formula|product|quantity|welds.
std::string DumpLevel1(const std::vector<Level1Line>& lines);
// One line per summary record: name|count|the non-empty items as c<k>=, f<k>=, e<k>=, r<k>=, w<k>=.
std::string DumpLevel2(const std::vector<Level2Rec>& recs);
// The dump of a result file of the folder by its name (level 1 or level 2
// by the name), or "" for a missing file.
std::string DumpResultFile(const std::filesystem::path& folder, std::string_view name);

}  // namespace vorb
