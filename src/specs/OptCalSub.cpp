/*
 * Moves one option record at a time between the part's record list (OptList) and a working copy
 * (WorkOpt, plus WorkStep, WorkPara or WorkBalcony for a linked section record), and fills the
 * header texts and grid texts of the formula editor from that copy. It also checks and evaluates
 * row formulas with the numerals A, B, C and the bar diameter d, commits edited cells, moves the
 * grid cursor, copies records and builds the printed sheet. All state lives in TOptCalData:
 * OptIndex picks the shown record, and OptIndex == Count() means a new record that is not yet
 * counted. GroupKind tells the evaluator which group's rules apply, and Formula1 holds the formula
 * variables. Callers store and clear the working copy before OptIndex changes, and fetch it again
 * before showing.
 */
#include "specs/OptCalSub.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/Cp932.h"
#include "common/FormulaEvaluate.h"
#include "common/SpecLength.h"
#include "common/UserIO.h"
#include "lists/LstRecords.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// Products above this only raise kOptTooLargeMessage in EvalOptRow; the product is still returned
// and shown.
constexpr double kOptMaxResult = 9999999.0;

// Kinds outside 0..100 get the empty name. Kind 0 reads entry 0 of the table, which is how an
// unset bar kind is looked up.
const std::string& RebarName(int32_t kind) {
  static const std::string none;
  if (kind < 0 || kind > 100) return none;
  return G().RangeMaxData.RebarName[static_cast<size_t>(kind)];
}

// Only entries 1..FloorCount that the table really holds have names; any other entry gives the
// empty string, so a floor that is not set prints as nothing.
std::string FloorName(int32_t entry) {
  const GlobalState& g = G();
  if (entry < 1 || entry > g.FloorCount || entry >= static_cast<int32_t>(g.FloorNameTable.size())) return {};
  return g.FloorNameTable[static_cast<size_t>(entry)];
}

// Only blanks are stripped, at both ends: "  12 " gives "12", and a text of blanks gives "".
std::string Trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// A typed whole number after the shared input check (its message shown on
// failure). An empty text is refused like any other non-number.
std::optional<int32_t> TypedInt(const std::string& text) {
  const std::string t = Trimmed(text);
  // The shared flag is set before each check, because TypedReal sets it to 0 for the same check.
  ChkIsInt = 1;
  if (!CheckNumText(t)) return std::nullopt;
  int32_t v = 0;
  // The conversion result is not tested; the text has already passed CheckNumText.
  TryTextToInt(t, v);
  return v;
}

// Same as TypedInt but in real mode. The value is parsed as a double and narrowed to float for the
// record's numeral fields.
std::optional<float> TypedReal(const std::string& text) {
  const std::string t = Trimmed(text);
  ChkIsInt = 0;
  if (!CheckNumText(t)) return std::nullopt;
  double v = 0;
  TryTextToReal(t, v);
  return static_cast<float>(v);
}

// Each lowercase 'd' becomes "*t", and t holds the bar diameter in metres. With D13, t is 0.013,
// so "40d" becomes "40*t" = 0.52. Only 'd' is rewritten; other letters pass through.
std::string ReplaceD(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == 'd') out += "*t";
    else out += c;
  }
  return out;
}

bool InRange(int32_t i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// Section-list length per link kind; any other kind counts as an empty list.
int32_t ListSize(const TOptCalData& d, int32_t kind) {
  switch (kind) {
    case kLinkStair: return static_cast<int32_t>(d.StepList.size());
    case kLinkParapet: return static_cast<int32_t>(d.ParaList.size());
    case kLinkBalcony: return static_cast<int32_t>(d.BalconyList.size());
    default: return 0;
  }
}

// A reference to the section index that StoreWorkOpt writes through. An unknown kind gets a static
// dummy that is reset to kNoLink on every call, so a write to it is lost by the next call.
int32_t& IndexField(TOptCalData& d, int32_t kind) {
  static int32_t none = kNoLink;
  switch (kind) {
    case kLinkStair: return d.StepIndex;
    case kLinkParapet: return d.ParaIndex;
    case kLinkBalcony: return d.BalconyIndex;
    default: none = kNoLink; return none;
  }
}

// Relies on the three link kinds being consecutive values from kLinkStair to kLinkBalcony.
bool IsLinkKind(int32_t kind) { return kind >= kLinkStair && kind <= kLinkBalcony; }

void EmptyWorkLinked(TOptCalData& d, int32_t kind) {
  switch (kind) {
    case kLinkStair: d.WorkStep = StepKindRec{}; break;
    case kLinkParapet: d.WorkPara = ParaKindRec{}; break;
    case kLinkBalcony: d.WorkBalcony = BalconyKindRec{}; break;
    default: break;
  }
}

// Removes entry `at` of the section list of `kind`; the part's records
// linked above it follow, and a removed parapet entry is remembered for the
// other miscellaneous parts.
void RemoveSectionEntry(TOptCalData& d, int32_t kind, int32_t at) {
  // Links are shifted before the removal: with entries 0,1,2, removing 1 makes a record linked to
  // 2 link to 1. Indexes at or above kNoLinkFrom, and links to entries before `at`, are left
  // alone.
  for (OptionRec& r : d.OptList)
    if (r.LinkKind == kind && r.LinkIndex > at && r.LinkIndex < kNoLinkFrom) --r.LinkIndex;
  if (!InRange(at, static_cast<size_t>(ListSize(d, kind)))) return;
  switch (kind) {
    case kLinkStair: d.StepList.erase(d.StepList.begin() + at); break;
    case kLinkParapet:
      d.ParaList.erase(d.ParaList.begin() + at);
      // The removed index is appended, so the same index can appear more than once after several
      // removals.
      d.RemovedParaEntries.push_back(at);
      break;
    case kLinkBalcony: d.BalconyList.erase(d.BalconyList.begin() + at); break;
    default: break;
  }
}

// Each numeral is set in both cases, so formulas may write A or a. Call this whenever the numerals
// or the whole working record change, or formulas evaluate with stale values.
void SetNumeralVars(TOptCalData& d) {
  d.Formula1.SetVar("A", d.WorkOpt.NumeralA);
  d.Formula1.SetVar("a", d.WorkOpt.NumeralA);
  d.Formula1.SetVar("B", d.WorkOpt.NumeralB);
  d.Formula1.SetVar("b", d.WorkOpt.NumeralB);
  d.Formula1.SetVar("C", d.WorkOpt.NumeralC);
  d.Formula1.SetVar("c", d.WorkOpt.NumeralC);
}

// Grid column of the formula text: 1 in earth groups, 2 in the others.
int32_t FormulaColumn(int32_t group) { return IsEarthGroup(group) ? 1 : 2; }
// Grid column of the multiplier: 6 (本数) for rebar, 2 for earth groups, 3 otherwise. Each sits just
// before OptResultColumn, except rebar, where it is 7.
int32_t TimesColumn(int32_t group) {
  return group == kGrpRebar ? 6 : IsEarthGroup(group) ? 2 : 3;
}

// The groups in the order the page shows and the sheets print them.
constexpr int32_t kShowOrder[kOptGroups] = {kGrpConcrete, kGrpFormwork, kGrpRebar, kGrpNegiri, kGrpZando, kGrpMorido,
                                            kGrpUmemo,    kGrpSute,     kGrpChigyo, kGrpRappl, kGrpSuki};
// The order Enter passes through the grids.
constexpr int32_t kEnterOrder[kOptGroups] = {kGrpConcrete, kGrpFormwork, kGrpRebar, kGrpNegiri, kGrpUmemo, kGrpZando,
                                             kGrpMorido,   kGrpChigyo,   kGrpSute,  kGrpRappl,  kGrpSuki};

// The row is not checked here, so callers test ValidRow first. Earth groups are reached through
// EarthRowsOf.
std::string& RowFormula(OptionRec& r, int32_t group, int32_t row) {
  const size_t i = static_cast<size_t>(row);
  switch (group) {
    case kGrpConcrete: return r.ConRows[i].Formula;
    case kGrpFormwork: return r.KataRows[i].Formula;
    case kGrpRebar: return r.IronRows[i].Formula;
    default: return EarthRowsOf(r, group)[i].Formula;
  }
}
std::string& RowTimes(OptionRec& r, int32_t group, int32_t row) {
  const size_t i = static_cast<size_t>(row);
  switch (group) {
    case kGrpConcrete: return r.ConRows[i].Times;
    case kGrpFormwork: return r.KataRows[i].Times;
    // For rebar the multiplier field is the bar count text Honsu.
    case kGrpRebar: return r.IronRows[i].Honsu;
    default: return EarthRowsOf(r, group)[i].Times;
  }
}

bool ValidRow(int32_t group, int32_t row) { return row >= 0 && row < OptGroupRows(group); }

}  // namespace

std::string OptCaption(const std::string& projectName) {
  return std::string(kOptCaption) + "  (" + projectName + ")";
}

// --- kinds handed between the editors -----------------------------------------------

int32_t OptPartOfListKind(int32_t listKind) {
  // List kinds without a matching part fall back to the footing part.
  switch (listKind) {
    case kLstFooting: return kOptFooting;
    case kLstColumn: return kOptColumn;
    case kLstGirder: return kOptGirder;
    case kLstRPlate: return kOptRPlate;
    case kLstSlab: return kOptSlab;
    case kLstWall: return kOptWall;
    case kLstBColumn: return kOptBColumn;
    default: return kOptFooting;
  }
}

// Parts without a list editor (stairs and the miscellaneous parts) leave the list kind as it was.
int32_t ListKindOfOptPart(int32_t part, int32_t current) {
  switch (part) {
    case kOptFooting: return kLstFooting;
    case kOptBColumn: return kLstBColumn;
    case kOptColumn: return kLstColumn;
    case kOptGirder: return kLstGirder;
    case kOptRPlate: return kLstRPlate;
    case kOptSlab: return kLstSlab;
    case kOptWall: return kLstWall;
    default: return current;
  }
}

// --- the working record ---------------------------------------------------------------

int32_t OptCountOfPart(const TOptCalData& d) { return d.Count(); }

// An existing record, or a new one already counted by naming it (CountNewOpt), makes Count() reach
// OptIndex + 1.
bool ShownOptCounted(const TOptCalData& d) { return d.Count() >= d.OptIndex + 1; }

// Shows a blank record after the last one. The section indexes are reset so a later store does not
// write into another record's entry; ShowOptHeader fills the defaults through InitNewOpt.
void ShowNewOpt(TOptCalData& d) {
  d.OptIndex = d.Count();
  d.StepIndex = d.ParaIndex = d.BalconyIndex = kNoLink;
  ShowOptHeader(d);
  ShowOptGrids(d);
  ShowOptCounts(d);
}

// Acts only on the new record at the end. The first record of a part starts on floor 1 for
// footing, base column and girder, else on floor 2. Later records copy the previous record's
// floors, multipliers and gas kind, with the numerals zeroed. Rows are not touched here.
void InitNewOpt(TOptCalData& d) {
  if (d.OptIndex != d.Count()) return;
  OptionRec& w = d.WorkOpt;
  w.LinkKind = kLinkNone;
  w.LinkIndex = kNoLink;
  w.Name.clear();
  w.Member = 1;
  w.Memo.clear();
  if (d.OptIndex == 0) {
    const int32_t floor = d.PartNo == kOptFooting || d.PartNo == kOptBColumn || d.PartNo == kOptGirder ? 1 : 2;
    w.FromFL = w.ToFL = floor;
  } else if (InRange(d.OptIndex - 1, d.OptList.size())) {
    const OptionRec& prev = d.OptList[static_cast<size_t>(d.OptIndex - 1)];
    w.FromFL = prev.FromFL;
    w.ToFL = prev.ToFL;
    w.Anchor = prev.Anchor;
    w.Joint = prev.Joint;
    w.Yocho = prev.Yocho;
    w.Gas = prev.Gas;
    w.NumeralA = w.NumeralB = w.NumeralC = 0;
  }
}

void CommitOptName(TOptCalData& d, const std::string& text) {
  // An empty name is stored as "***", so a named record always has a non-empty name.
  d.WorkOpt.Name = text.empty() ? std::string("***") : CutToBytes(text, kOptNameBytes);
  CountNewOpt(d);
}

void CountNewOpt(TOptCalData& d) {
  // Counts the new record once only: after the increment OptIndex is below Count(), so later calls
  // return at once.
  if (d.OptIndex != d.Count()) return;
  d.SetCount(d.Count() + 1);
  ShowOptCounts(d);
}

void DecOptCount(TOptCalData& d) {
  // The count never drops below 0.
  d.SetCount(std::max(0, d.Count() - 1));
  ShowOptCounts(d);
}

void StoreWorkOpt(TOptCalData& d) {
  OptionRec& w = d.WorkOpt;
  // The section index comes from the index field (StepIndex etc.), not from w.LinkIndex, because
  // FetchWorkOpt, CopyOptRecord and this function keep that field pointing at the entry to write.
  if (IsLinkKind(w.LinkKind)) {
    const int32_t index = IndexField(d, w.LinkKind);
    const int32_t size = ListSize(d, w.LinkKind);
    // Existing entry: overwritten in place.
    if (index < size && index >= 0) {
      w.LinkIndex = index;
      switch (w.LinkKind) {
        case kLinkStair: d.StepList[static_cast<size_t>(index)] = d.WorkStep; break;
        case kLinkParapet: d.ParaList[static_cast<size_t>(index)] = d.WorkPara; break;
        default: d.BalconyList[static_cast<size_t>(index)] = d.WorkBalcony; break;
      }
    } else if (index >= 0 && index < kNoLinkFrom) {
      // A new section record goes to the end of its list.
      w.LinkIndex = size;
      IndexField(d, w.LinkKind) = size;
      switch (w.LinkKind) {
        case kLinkStair: d.StepList.push_back(d.WorkStep); break;
        case kLinkParapet: d.ParaList.push_back(d.WorkPara); break;
        default: d.BalconyList.push_back(d.WorkBalcony); break;
      }
    } else {
      // A link whose record was never there keeps none.
      w.LinkIndex = kNoLink;
    }
  }
  // A record past the end of the list is appended, whatever its index; otherwise it replaces its
  // slot.
  if (d.OptIndex >= static_cast<int32_t>(d.OptList.size())) d.OptList.push_back(w);
  else if (d.OptIndex >= 0) d.OptList[static_cast<size_t>(d.OptIndex)] = w;
}

void FetchWorkOpt(TOptCalData& d) {
  // Out of range (a new record) leaves the working copy as it is.
  if (!InRange(d.OptIndex, d.OptList.size())) return;
  const OptionRec& r = d.OptList[static_cast<size_t>(d.OptIndex)];
  // A link whose entry is missing keeps the previous working section record and index field.
  if (IsLinkKind(r.LinkKind) && InRange(r.LinkIndex, static_cast<size_t>(ListSize(d, r.LinkKind)))) {
    const size_t at = static_cast<size_t>(r.LinkIndex);
    switch (r.LinkKind) {
      case kLinkStair: d.WorkStep = d.StepList[at]; break;
      case kLinkParapet: d.WorkPara = d.ParaList[at]; break;
      default: d.WorkBalcony = d.BalconyList[at]; break;
    }
    // Points the index field at the loaded entry, so the next StoreWorkOpt writes back to the same
    // entry.
    IndexField(d, r.LinkKind) = r.LinkIndex;
  }
  d.WorkOpt = r;
}

void ClearWorkOpt(TOptCalData& d) {
  // Only the rows and the linked section record are emptied; the name, floors, numerals and
  // multipliers stay for InitNewOpt and the next fetch.
  ClearOptRows(d.WorkOpt);
  // SilentInit keeps the section record when rows are cleared without asking.
  if (!d.SilentInit && IsLinkKind(d.WorkOpt.LinkKind)) EmptyWorkLinked(d, d.WorkOpt.LinkKind);
}

void StoreAndAdvance(TOptCalData& d) {
  StoreWorkOpt(d);
  ClearWorkOpt(d);
  ++d.OptIndex;
}

void DeleteOptRecord(TOptCalData& d) {
  // The record goes first. Its section entry is then found through the working copy's LinkIndex,
  // and the remaining records' links are shifted.
  if (InRange(d.OptIndex, d.OptList.size())) d.OptList.erase(d.OptList.begin() + d.OptIndex);
  const OptionRec& w = d.WorkOpt;
  if (IsLinkKind(w.LinkKind) && w.LinkIndex < kNoLinkFrom && w.LinkIndex >= 0)
    RemoveSectionEntry(d, w.LinkKind, w.LinkIndex);
  ClearWorkOpt(d);
  d.StepIndex = d.ParaIndex = d.BalconyIndex = kNoLink;
}

// Asks unless SilentInit. A refusal changes nothing and returns false.
bool InitOptRecord(TOptCalData& d) {
  if (!d.SilentInit &&
      UI().Ask(MsgKind::Warning, d.Header.Name + "値を初期化します", Buttons::OkCancel, Answer::Ok, true) != Answer::Ok)
    return false;
  ClearWorkOpt(d);
  ClearOptGrids(d);
  ShowOptHeader(d);
  ShowOptGrids(d);
  return true;
}

bool EraseOptRecord(TOptCalData& d) {
  // A part without records, and the new record at the end, cannot be erased; each refusal shows
  // its message.
  if (d.Count() == 0) {
    ShowMessage(kOptNoDataMessage);
    return false;
  }
  if (d.OptIndex == d.Count() || d.OptIndex >= static_cast<int32_t>(d.OptList.size())) {
    ShowMessage(kOptNoEraseMessage);
    return false;
  }
  if (!d.SilentErase &&
      UI().Ask(MsgKind::Warning, d.Header.Name + " を抹消します", Buttons::OkCancel, Answer::Ok, true) != Answer::Ok)
    return false;
  DeleteOptRecord(d);
  DecOptCount(d);
  // Erasing the last record steps back one: with Count 3 and OptIndex 2, Count becomes 2, equal to
  // OptIndex, so OptIndex becomes 1. Erasing the only record leaves OptIndex 0 on an empty list,
  // and the fetch then does nothing.
  if (d.Count() == d.OptIndex && d.Count() > 0) d.OptIndex = d.Count() - 1;
  ClearOptGrids(d);
  FetchWorkOpt(d);
  ShowOptHeader(d);
  ShowOptGrids(d);
  return true;
}

bool NextOpt(TOptCalData& d) {
  // An unnamed new record cannot be passed; the shown record must be counted first.
  if (!ShownOptCounted(d)) return false;
  StoreAndAdvance(d);
  ShowNewOpt(d);
  return true;
}

bool BackOpt(TOptCalData& d) {
  if (d.OptIndex <= 0) return false;
  // Stored only when counted, so an unnamed new record is dropped when stepping back.
  if (d.OptIndex < d.Count()) {
    StoreWorkOpt(d);
    ClearWorkOpt(d);
  }
  --d.OptIndex;
  FetchWorkOpt(d);
  ShowOptHeader(d);
  ShowOptGrids(d);
  return true;
}

bool ForeOpt(TOptCalData& d) {
  // The cursor stops at the last counted record (Count() - 1); moving onto the new record goes
  // through NextOpt.
  if (d.OptIndex >= d.Count() - 1) {
    ShowMessage(kOptNoMoreMessage);
    return false;
  }
  StoreWorkOpt(d);
  ClearWorkOpt(d);
  ++d.OptIndex;
  FetchWorkOpt(d);
  ShowOptHeader(d);
  ShowOptGrids(d);
  return true;
}

bool ChangeOptPart(TOptCalData& d, int32_t part) {
  // Refused while the section page is open, since it edits the shown record's section, and for
  // parts outside 1..kOptParts.
  if (d.SectionPageOpen || part < 1 || part > kOptParts) return false;
  if (ShownOptCounted(d)) {
    StoreAndAdvance(d);
    ShowNewOpt(d);
  }
  // The current part's files are saved before PartNo changes, then the new part's files are
  // loaded.
  SaveOptFiles(d);
  d.PartNo = part;
  LoadOptFiles(d);
  ShowNewOpt(d);
  return true;
}

void OpenOptEditor(TOptCalData& d) {
  d.ZatsuNameEdited = false;
  d.SilentErase = d.SilentInit = false;
  // Resets the page state; the part shown first follows the list editor's current kind.
  d.ListKind = 1;
  d.ConMemoShown = d.KataMemoShown = d.IronMemoShown = false;
  d.SectionPageOpen = false;
  d.GroupKind = kGrpConcrete;
  LoadOptShiyoType(d);
  d.PartNo = OptPartOfListKind(G().CurLstKind);
  LoadOptFiles(d);
  ShowNewOpt(d);
}

void CloseOptEditor(TOptCalData& d) {
  if (ShownOptCounted(d)) {
    StoreAndAdvance(d);
    ShowNewOpt(d);
  }
  // The shown record is stored before saving. The names of miscellaneous parts 1..3 are written to
  // the work folder, and to the share folder only when they were edited and the user answers Yes.
  SaveOptFiles(d);
  ZatsuNameRec names;
  for (size_t k = 1; k <= 3; ++k) names.Names[k] = G().ZatsuPartNames[k];
  WriteZatsuNameFile(d.WorkFolder, names);
  if (d.ZatsuNameEdited &&
      UI().Ask(MsgKind::Warning, kZatsuShareQuestion, Buttons::YesNo, Answer::Yes, true) == Answer::Yes)
    WriteZatsuNameFile(d.ShareFolder, names);
  // Hands the part back to the list editor; parts without a list keep its kind.
  G().CurLstKind = ListKindOfOptPart(d.PartNo, G().CurLstKind);
}

// --- display ------------------------------------------------------------------------

void ShowOptHeader(TOptCalData& d) {
  OptHeaderTexts& h = d.Header;
  // One-based record number, padded to 4 characters.
  h.Number = PadLeftBlanks(std::to_string(d.OptIndex + 1), 4);
  // Must run before the header is read, so a new record is shown with its defaults.
  InitNewOpt(d);
  const OptionRec& w = d.WorkOpt;
  const int32_t floors = G().FloorCount;
  h.Name = w.Name;
  h.Member = std::to_string(w.Member);
  // Floor items list the top floor first (OptFloorItems), so item = floors - floor: with 5 floors,
  // floor 2 is item 3. A floor outside 1..floors gives -1, no item.
  h.FromItem = w.FromFL >= 1 && w.FromFL <= floors ? floors - w.FromFL : -1;
  h.ToItem = w.ToFL >= 1 && w.ToFL <= floors ? floors - w.ToFL : -1;
  h.NumeralA = FormatFix3(w.NumeralA);
  h.NumeralB = FormatFix3(w.NumeralB);
  h.NumeralC = FormatFix3(w.NumeralC);
  // ShowOptGrids evaluates rows right after this, so the variables must match the shown numerals.
  SetNumeralVars(d);
  h.Anchor = std::to_string(w.Anchor);
  h.Joint = std::to_string(w.Joint);
  h.Yocho = std::to_string(w.Yocho);
  h.Gas = RebarKindText(w.Gas, 0);
  h.Memo = w.Memo;
}

void ClearOptGrids(TOptCalData& d) {
  // Groups are indexed 1..kOptGroups; slot 0 of Grids is not touched.
  for (int32_t g = 1; g <= kOptGroups; ++g)
    for (std::string& c : d.Grids[static_cast<size_t>(g)].Cells) c.clear();
}

void ShowOptGrids(TOptCalData& d) {
  ClearOptGrids(d);
  // EvalOptRow reads d.GroupKind to apply rebar rules, so it is switched per group and restored
  // afterwards.
  const int32_t keep = d.GroupKind;
  for (int32_t group : kShowOrder) {
    OptGridTexts& t = d.Grids[static_cast<size_t>(group)];
    d.GroupKind = group;
    for (int32_t row = 0; row < t.Rows; ++row) {
      for (int32_t col = 1; col <= t.Cols; ++col) {
        if (col == OptResultColumn(group)) continue;
        // Grid rows are 1-based, record rows 0-based.
        t.At(col, row + 1) = OptCellText(d, group, col, row);
      }
      // The result is worked out from the texts just written, the same path RefreshRowResult takes
      // after an edit.
      t.At(OptResultColumn(group), row + 1) =
          EvalOptRow(d, t.At(FormulaColumn(group), row + 1), t.At(TimesColumn(group), row + 1), row);
    }
  }
  d.GroupKind = keep;
}

void ShowOptCounts(TOptCalData& d) {
  // One count text per part, padded to 13 characters.
  for (size_t p = 1; p <= kOptParts; ++p) d.CountTexts[p] = PadLeftBlanks(std::to_string(d.OptCount.Count[p]), 13);
}

std::string OptCellText(TOptCalData& d, int32_t group, int32_t column, int32_t row) {
  if (!ValidRow(group, row)) return {};
  const size_t i = static_cast<size_t>(row);
  OptionRec& w = d.WorkOpt;
  if (group == kGrpConcrete || group == kGrpFormwork) {
    OptKindRow& k = group == kGrpConcrete ? w.ConRows[i] : w.KataRows[i];
    switch (column) {
      case 1:
        // A row without a kind is shown, and kept, as kind 1.
        if (k.KindNo == 0) k.KindNo = 1;
        return std::to_string(k.KindNo);
      case 2: return k.Formula;
      case 3: return k.Times;
      case 5: return k.Memo;
      default: return {};
    }
  }
  if (group == kGrpRebar) {
    const OptBarRow& b = w.IronRows[i];
    switch (column) {
      case 1: return RebarKindText(b.BarKind, 0);
      case 2: return b.Formula;
      case 3: return std::to_string(b.AnchorCount);
      case 4: return std::to_string(b.JointCount);
      case 5: return std::to_string(b.YochoCount);
      case 6: return b.Honsu;
      case 8: return b.Memo;
      default: return {};
    }
  }
  const OptEarthRow& e = EarthRowsOf(w, group)[i];
  // Earth groups show only formula (1) and multiplier (2); any other column is blank.
  return column == 1 ? e.Formula : column == 2 ? e.Times : std::string();
}

// Highest floor first, which the floors - item mapping in ShowOptHeader and CommitFromFloor
// expects.
std::vector<std::string> OptFloorItems() {
  std::vector<std::string> items;
  for (int32_t e = G().FloorCount; e >= 1; --e) items.push_back(FloorName(e));
  return items;
}

// --- formulas -------------------------------------------------------------------------

int32_t BarDiameterOfRow(const TOptCalData& d, int32_t row) {
  // Diameter from the name of the row's bar kind; 0 for a row outside the rebar group.
  if (!ValidRow(kGrpRebar, row)) return 0;
  return RebarDiameterOfName(RebarName(d.WorkOpt.IronRows[static_cast<size_t>(row)].BarKind));
}

// Diameter given by the name of kind `kind`; EvalOptRow compares each row's diameter with it for
// the header's gas kind.
int32_t BarDiameterOfKind(int32_t kind) { return WeldFromDiameterOfName(RebarName(kind)); }

std::optional<std::string> CheckOptFormula(TOptCalData& d, const std::string& text, OptText kind, int32_t row) {
  // An empty text is accepted and stored as empty.
  if (text.empty()) return std::string();
  const bool dAllowed = d.GroupKind != kGrpConcrete && d.GroupKind != kGrpFormwork;
  // The diameter letter is allowed only outside concrete and formwork.
  const std::string allowed = std::string("()*+-./0123456789ABCabc") + (dAllowed ? "d" : "");
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    bool ok = allowed.find(c) != std::string::npos;
    // A bar diameter is counted: d follows a number, a numeral or a bracket.
    if (ok && c == 'd') {
      const char p = i > 0 ? text[i - 1] : '\0';
      // "0.3d", "Ad" and "(2+1)d" pass; "d" alone, "(d)" and "+d" are refused.
      ok = (p >= '0' && p <= '9') || p == '.' || p == ')' || std::strchr("ABCabcd", p) != nullptr;
      ok = ok && p != '\0';
    }
    if (!ok) {
      ShowMessage(kOptBadCharMessage);
      return std::nullopt;
    }
  }
  std::string t = text;
  // Only formula texts get t and the d rewrite. A multiplier is test-parsed as typed.
  if (kind == OptText::Formula) {
    // For rebar, t is the row's bar diameter, so D13 gives 0.013; for other groups t is 0, so d
    // counts nothing.
    const int32_t diameter = d.GroupKind == kGrpRebar ? BarDiameterOfRow(d, row) : 0;
    d.Formula1.SetVar("t", static_cast<float>(diameter / 1000.0));
    t = ReplaceD(t);
  }
  try {
    d.Formula1.SetText(t);
  } catch (const TEConvertError&) {
    ShowMessage(kOptSyntaxMessage);
    return std::nullopt;
  } catch (const TEEvaluateError&) {
    ShowMessage(kOptDivZeroMessage);
    return std::nullopt;
  }
  if (d.Formula1.HasError()) {
    ShowMessage(kOptSyntaxMessage);
    return std::nullopt;
  }
  // Returns the text as typed, with its d letters, so stored and shown formulas keep them.
  return text;
}

std::string EvalOptRow(TOptCalData& d, const std::string& formula, const std::string& multiplier, int32_t row) {
  std::string fx = formula;
  const bool rebar = d.GroupKind == kGrpRebar;
  // The rebar length adds the header's multipliers times the row's counts. Example: formula "3.5",
  // Anchor 40, AnchorCount 2, D13 gives "3.5+40d*2+…", that is 3.5 + 40 * 0.013 * 2 = 4.54 before
  // the other terms.
  if (rebar && ValidRow(kGrpRebar, row)) {
    const OptionRec& w = d.WorkOpt;
    const OptBarRow& b = w.IronRows[static_cast<size_t>(row)];
    const int32_t diameter = BarDiameterOfRow(d, row);
    d.Formula1.SetVar("t", static_cast<float>(diameter / 1000.0));
    fx += "+" + std::to_string(w.Anchor) + "d*" + std::to_string(b.AnchorCount);
    fx += "+" + std::to_string(w.Yocho) + "d*" + std::to_string(b.YochoCount);
    // Joint length is added only for bars thinner than the gas-welding kind's diameter; thicker
    // bars get no joint term.
    if (diameter < BarDiameterOfKind(w.Gas))
      fx += "+" + std::to_string(w.Joint) + "d*" + std::to_string(b.JointCount);
  } else {
    // Outside rebar, t is 0, so any d term adds nothing.
    d.Formula1.SetVar("t", 0.0);
  }
  fx = ReplaceD(fx);
  auto value = [&](const std::string& text) -> double {
    d.Formula1.SetText(text);
    // A text the evaluator flags counts as 0 instead of stopping the row.
    return d.Formula1.HasError() ? 0.0 : d.Formula1.Value();
  };
  float f = 0, m = 0;
  // A stored row may divide by zero (a numeral set to 0 later): the
  // evaluator's message is shown and the row has no result; the rows after
  // it are evaluated as usual.
  try {
    try {
      f = static_cast<float>(value(fx));
    } catch (const TEConvertError&) {
      f = 0;
    }
    try {
      m = static_cast<float>(value(multiplier));
    } catch (const TEConvertError&) {
      m = 0;
    }
  } catch (const TEEvaluateError& e) {
    ShowError(e.what(), false);
    return {};
  }
  const float raw = m;
  // A rebar count with '/' is a pitch count and is rounded up to whole bars: "4/0.3" = 13.33 gives
  // 14, while "5/0.2" = 25 stays 25.
  if (rebar && multiplier.find('/') != std::string::npos && m - std::trunc(m) > 0) m = std::trunc(m) + 1;
  const float product = f * m;
  // The limit is tested on the unrounded multiplier, and only the message is shown; the rounded
  // product is still returned.
  if (static_cast<double>(f) * static_cast<double>(raw) > kOptMaxResult) ShowMessage(kOptTooLargeMessage);
  return FormatFix3(product);
}

// --- header commits ---------------------------------------------------------------

std::optional<std::string> CommitOptMember(TOptCalData& d, const std::string& text) {
  const auto v = TypedInt(text);
  if (!v) return std::nullopt;
  d.WorkOpt.Member = *v;
  // Stored as typed; shown padded to 3 characters.
  return PadLeftBlanks(std::to_string(*v), 3);
}

int32_t CommitFromFloor(TOptCalData& d, int32_t item) {
  const int32_t floors = G().FloorCount;
  // Items count from the top floor (OptFloorItems); no item (-1) falls back to floor 1 for parts
  // up to kOptRPlate, else floor 2. Returns the item of the stored floor.
  if (item >= 0) d.WorkOpt.FromFL = floors - item;
  else d.WorkOpt.FromFL = d.PartNo <= kOptRPlate ? 1 : 2;
  return floors - d.WorkOpt.FromFL;
}

int32_t CommitToFloor(TOptCalData& d, int32_t item, int32_t fromItem) {
  const int32_t floors = G().FloorCount;
  // No item chosen: the from-floor item is used if there is one, else the stored from-floor.
  if (item >= 0) d.WorkOpt.ToFL = floors - item;
  else if (fromItem >= 0) d.WorkOpt.ToFL = floors - fromItem;
  else d.WorkOpt.ToFL = d.WorkOpt.FromFL;
  return floors - d.WorkOpt.ToFL;
}

std::optional<std::string> CommitNumeral(TOptCalData& d, int32_t which, const std::string& text) {
  const auto v = TypedReal(text);
  if (!v) return std::nullopt;
  float* field[] = {&d.WorkOpt.NumeralA, &d.WorkOpt.NumeralB, &d.WorkOpt.NumeralC};
  *field[std::clamp(which, 0, 2)] = *v;
  SetNumeralVars(d);
  return FormatFix3(*v);
}

std::optional<std::string> CommitHeaderMult(TOptCalData& d, int32_t which, const std::string& text) {
  const auto v = TypedInt(text);
  if (!v) return std::nullopt;
  // `which` 0, 1, 2 selects anchor, joint and extra length (Yocho), clamped like the numerals.
  int32_t* field[] = {&d.WorkOpt.Anchor, &d.WorkOpt.Joint, &d.WorkOpt.Yocho};
  *field[std::clamp(which, 0, 2)] = *v;
  return PadLeftBlanks(std::to_string(*v), 3);
}

std::string CommitBarKindText(TOptCalData& d, const std::string& text, int32_t row, bool gas) {
  int32_t kind = 0;
  if (!text.empty())
    for (int32_t k = 1; k <= 100; ++k)
      if (RebarName(k) == text) kind = k;
  // `gas` stores the header's gas-welding kind instead of a row's bar kind.
  if (gas) d.WorkOpt.Gas = kind;
  else if (ValidRow(kGrpRebar, row)) d.WorkOpt.IronRows[static_cast<size_t>(row)].BarKind = kind;
  return RebarKindText(kind, 0);
}

std::string CommitOptMemo(TOptCalData& d, const std::string& text) {
  d.WorkOpt.Memo = CutToBytes(text, kOptMemoBytes);
  return d.WorkOpt.Memo;
}

// --- grid cells ---------------------------------------------------------------------

namespace {

std::string CommitKind(TOptCalData& d, const std::string& text, int32_t row, bool concrete) {
  const std::string t = Trimmed(text);
  int32_t n = 0;
  // An empty text means kind 1. A non-number parses to 0, which no table holds, so it ends as 1
  // with the message.
  if (!TryTextToInt(t.empty() ? "1" : t, n)) n = 0;
  std::string name;
  // Concrete names come from the spec type, formwork names from the shared 100-entry table. A kind
  // whose name is empty is refused: "3" with an empty third name gives the message and kind 1.
  if (concrete && n >= 1 && n <= kConcreteNames) name = d.ShiyoType.ConName[static_cast<size_t>(n - 1)];
  if (!concrete && n >= 1 && n <= 100) name = G().RangeMaxData.FormworkName[static_cast<size_t>(n - 1)];
  if (name.empty()) {
    ShowMessage(kOptUnregisteredKindMessage);
    n = 1;
  }
  if (ValidRow(kGrpConcrete, row)) (concrete ? d.WorkOpt.ConRows : d.WorkOpt.KataRows)[static_cast<size_t>(row)].KindNo = n;
  return std::to_string(n);
}

// `field` selects the anchor, joint or extra-length count. Empty text stores 0; a refused number
// returns nullopt and stores nothing.
std::optional<std::string> SetBarCount(TOptCalData& d, const std::string& text, int32_t row, int32_t OptBarRow::*field) {
  const std::string t = Trimmed(text);
  int32_t n = 0;
  if (!t.empty()) {
    const auto v = TypedInt(t);
    if (!v) return std::nullopt;
    n = *v;
  }
  if (ValidRow(kGrpRebar, row)) d.WorkOpt.IronRows[static_cast<size_t>(row)].*field = n;
  return std::to_string(n);
}

}  // namespace

std::string CommitConKind(TOptCalData& d, const std::string& text, int32_t row) {
  return CommitKind(d, text, row, true);
}
std::string CommitKataKind(TOptCalData& d, const std::string& text, int32_t row) {
  return CommitKind(d, text, row, false);
}

std::optional<std::string> SetAnchorCount(TOptCalData& d, const std::string& text, int32_t row) {
  return SetBarCount(d, text, row, &OptBarRow::AnchorCount);
}
std::optional<std::string> SetJointCount(TOptCalData& d, const std::string& text, int32_t row) {
  return SetBarCount(d, text, row, &OptBarRow::JointCount);
}
std::optional<std::string> SetYochoCount(TOptCalData& d, const std::string& text, int32_t row) {
  return SetBarCount(d, text, row, &OptBarRow::YochoCount);
}

// Writes into the group in d.GroupKind, so callers set GroupKind first (CommitOptCell does).
void StoreRowFormula(TOptCalData& d, const std::string& text, int32_t row) {
  if (ValidRow(d.GroupKind, row)) RowFormula(d.WorkOpt, d.GroupKind, row) = CutToBytes(text, kOptFormulaBytes);
}

void StoreRowTimes(TOptCalData& d, const std::string& text, int32_t row) {
  if (ValidRow(d.GroupKind, row)) RowTimes(d.WorkOpt, d.GroupKind, row) = CutToBytes(text, kOptTimesBytes);
}

// gridRow is 1-based. The result is computed from the grid's texts, not from the record.
void RefreshRowResult(TOptCalData& d, int32_t gridRow) {
  const int32_t group = d.GroupKind;
  if (!ValidRow(group, gridRow - 1)) return;
  OptGridTexts& t = d.Grids[static_cast<size_t>(group)];
  t.At(OptResultColumn(group), gridRow) =
      EvalOptRow(d, t.At(FormulaColumn(group), gridRow), t.At(TimesColumn(group), gridRow), gridRow - 1);
}

bool CommitOptCell(TOptCalData& d, int32_t group, int32_t column, int32_t gridRow, const std::string& text) {
  // Rows outside the group are ignored and reported as accepted; false means only that the text
  // was refused and the cell should stay in edit.
  if (!ValidRow(group, gridRow - 1)) return true;
  d.GroupKind = group;
  const int32_t row = gridRow - 1;
  OptGridTexts& t = d.Grids[static_cast<size_t>(group)];
  // The result column is computed, never typed into.
  if (column == OptResultColumn(group) || column < 1 || column > t.Cols) return true;
  if (column == FormulaColumn(group) || column == TimesColumn(group)) {
    const bool formula = column == FormulaColumn(group);
    const auto checked = CheckOptFormula(d, text, formula ? OptText::Formula : OptText::Multiplier, row);
    if (!checked) return false;
    if (formula) StoreRowFormula(d, *checked, row);
    else StoreRowTimes(d, *checked, row);
    t.At(column, gridRow) = *checked;
    RefreshRowResult(d, gridRow);
    return true;
  }
  // Earth groups have memo column 0, which no column here can match, so their columns 1 and 2 end
  // in the formula branch above.
  if (column == OptMemoColumn(group)) {
    const std::string memo = CutToBytes(text, kOptRowMemoBytes);
    const size_t i = static_cast<size_t>(row);
    if (group == kGrpConcrete) d.WorkOpt.ConRows[i].Memo = memo;
    else if (group == kGrpFormwork) d.WorkOpt.KataRows[i].Memo = memo;
    else d.WorkOpt.IronRows[i].Memo = memo;
    t.At(column, gridRow) = memo;
    return true;
  }
  if (column == 1) {
    t.At(1, gridRow) = group == kGrpConcrete   ? CommitConKind(d, text, row)
                       : group == kGrpFormwork ? CommitKataKind(d, text, row)
                                               : CommitBarKindText(d, text, row, false);
    return true;
  }
  // Counts are rebar columns 3..5; other columns not caught above are accepted without storing
  // anything.
  if (group == kGrpRebar && column >= 3 && column <= 5) {
    const auto shown = column == 3   ? SetAnchorCount(d, text, row)
                       : column == 4 ? SetJointCount(d, text, row)
                                     : SetYochoCount(d, text, row);
    if (!shown) return false;
    t.At(column, gridRow) = *shown;
  }
  return true;
}

void ClearOptGridRow(TOptCalData& d, int32_t group, int32_t gridRow) {
  if (!ValidRow(group, gridRow - 1)) return;
  ClearOptRow(d.WorkOpt, group, gridRow - 1);
  OptGridTexts& t = d.Grids[static_cast<size_t>(group)];
  for (int32_t c = 1; c <= t.Cols; ++c) t.At(c, gridRow).clear();
  if (group == kGrpConcrete || group == kGrpFormwork) {
    // A cleared row shows the defaults: kind "1" for concrete and formwork, "D" and zero counts
    // for rebar. The result is then recomputed from the emptied texts.
    t.At(1, gridRow) = "1";
  } else if (group == kGrpRebar) {
    t.At(1, gridRow) = "D";
    for (int32_t c = 3; c <= 5; ++c) t.At(c, gridRow) = "0";
  }
  d.GroupKind = group;
  RefreshRowResult(d, gridRow);
}

// Computed column per group: 7 for rebar, 3 for earth groups, 4 otherwise.
int32_t OptResultColumn(int32_t group) {
  return group == kGrpRebar ? 7 : IsEarthGroup(group) ? 3 : 4;
}
// 0 means the group has no memo column.
int32_t OptMemoColumn(int32_t group) {
  return group == kGrpRebar ? 8 : IsEarthGroup(group) ? 0 : 5;
}

bool OptMemoShown(const TOptCalData& d, int32_t group) {
  switch (group) {
    case kGrpConcrete: return d.ConMemoShown;
    case kGrpFormwork: return d.KataMemoShown;
    case kGrpRebar: return d.IronMemoShown;
    default: return false;
  }
}

void ToggleOptMemo(TOptCalData& d, int32_t group) {
  switch (group) {
    case kGrpConcrete: d.ConMemoShown = !d.ConMemoShown; break;
    case kGrpFormwork: d.KataMemoShown = !d.KataMemoShown; break;
    case kGrpRebar: d.IronMemoShown = !d.IronMemoShown; break;
    default: break;
  }
}

// Editor settings per group and column; earth groups have editors only for their two text columns,
// and any column not listed gets its group's default.
OptEditorSpec OptCellEditorSpec(int32_t group, int32_t column) {
  if (IsEarthGroup(group)) {
    if (column == 1) return {25, 0, false};
    if (column == 2) return {15, 0, false};
    return {};
  }
  if (group == kGrpRebar) {
    switch (column) {
      case 1: return {4, 1, false};
      case 2: return {25, 1, false};
      case 3:
      case 4:
      case 5: return {2, 1, true};
      case 6: return {15, 1, false};
      case 8: return {12, 2, false};
      default: return {0, 1, false};
    }
  }
  switch (column) {
    case 1: return {3, 1, true};
    case 2: return {25, 1, false};
    case 3: return {15, 1, false};
    case 5: return {12, 2, false};
    default: return {0, 1, false};
  }
}

OptCellPos MoveOptCell(const TOptCalData& d, int32_t group, int32_t column, int32_t row, OptMove move) {
  const bool memo = OptMemoShown(d, group);
  // lastCol works out to Cols - 1 for earth groups (the result column is the last), Cols with the
  // memo shown, and Cols - 2 without. With rebar's memo at 8 and result at 7, Enter steps 6 to 8
  // while the memo is shown and wraps after 6 when it is hidden.
  const int32_t colCount = d.Grids[static_cast<size_t>(group)].Cols + 1;
  const int32_t lastCol = IsEarthGroup(group) ? colCount - 2 : memo ? colCount - 1 : colCount - 3;
  const int32_t lastRow = OptGroupRows(group);
  // The result column is skipped only when the memo is shown; otherwise it already lies past
  // lastCol.
  const int32_t result = memo ? OptResultColumn(group) : -1;
  OptCellPos p{group, column, row, false};
  auto step = [&](int32_t c, int32_t by) {
    c += by;
    if (c == result) c += by;
    return c;
  };
  switch (move) {
    case OptMove::Next:
      // Past the last cell of the last row, Enter goes to cell (1,1) of the next group in
      // kEnterOrder. After the last group, or for a group not in the order, ToRegister asks the
      // caller to register the record.
      if (column >= lastCol && row >= lastRow) {
        const int32_t* at = std::find(std::begin(kEnterOrder), std::end(kEnterOrder), group);
        if (at == std::end(kEnterOrder) || at + 1 == std::end(kEnterOrder)) {
          p.ToRegister = true;
          return p;
        }
        return {*(at + 1), 1, 1, false};
      }
      p.Column = step(column, 1);
      if (p.Column > lastCol) {
        p.Column = 1;
        p.Row = row + 1;
      }
      return p;
    // Up and Down stop at the first and last rows; Left and Right wrap within the row.
    case OptMove::Up: p.Row = std::max(1, row - 1); return p;
    case OptMove::Down: p.Row = std::min(lastRow, row + 1); return p;
    case OptMove::Left:
      p.Column = step(column, -1);
      if (p.Column < 1) p.Column = lastCol;
      return p;
    case OptMove::Right:
      p.Column = step(column, 1);
      if (p.Column > lastCol) p.Column = 1;
      return p;
  }
  return p;
}

// --- copy -------------------------------------------------------------------------------

std::vector<std::string> OptCopyItems(const TOptCalData& d) {
  std::vector<std::string> items;
  for (const OptionRec& r : d.OptList)
    items.push_back(r.Name + "(" + FloorName(r.FromFL) + "～" + FloorName(r.ToFL) + ")" + r.Memo);
  return items;
}

bool CopyOptRecord(TOptCalData& d, int32_t chosen) {
  if (!InRange(chosen, d.OptList.size())) return false;
  if (UI().Ask(MsgKind::Warning, kOptCopyQuestion, Buttons::YesNo, Answer::Yes, true) != Answer::Yes) return false;
  const std::string keptName = d.WorkOpt.Name;
  const int32_t keptIndex = d.OptIndex;
  const int32_t shownKind = d.WorkOpt.LinkKind;
  int32_t target = kNoLink;
  // target is the entry the shown record would write: its own index field when linked, else the
  // end of its list.
  if (IsLinkKind(shownKind))
    target = d.WorkOpt.LinkIndex < kNoLinkFrom ? IndexField(d, shownKind) : ListSize(d, shownKind);

  // The chosen record and its section record are fetched into the working copy, while OptIndex
  // stays on the shown record.
  d.OptIndex = chosen;
  FetchWorkOpt(d);
  d.OptIndex = keptIndex;

  const OptionRec& from = d.OptList[static_cast<size_t>(chosen)];
  const bool linked = IsLinkKind(from.LinkKind) && InRange(from.LinkIndex, static_cast<size_t>(ListSize(d, from.LinkKind)));
  // An unlinked source drops the link. An existing section entry of the shown record is removed,
  // since nothing would write it any longer.
  if (!linked) {
    d.WorkOpt.LinkKind = kLinkNone;
    d.WorkOpt.LinkIndex = kNoLink;
    if (IsLinkKind(shownKind) && InRange(target, static_cast<size_t>(ListSize(d, shownKind)))) {
      RemoveSectionEntry(d, shownKind, target);
      EmptyWorkLinked(d, shownKind);
      IndexField(d, shownKind) = kNoLink;
    }
  } else if (from.LinkKind == shownKind) {
    IndexField(d, shownKind) = target;
  } else {
    // Other kind: the copied section record will be appended as a new entry when stored.
    IndexField(d, from.LinkKind) = ListSize(d, from.LinkKind);
  }
  // The shown record keeps its name, in the record and in its section copy.
  d.WorkOpt.Name = keptName;
  switch (d.WorkOpt.LinkKind) {
    case kLinkStair: d.WorkStep.Name = keptName; break;
    case kLinkParapet: d.WorkPara.Name = keptName; break;
    case kLinkBalcony: d.WorkBalcony.Name = keptName; break;
    default: break;
  }
  ShowOptHeader(d);
  ShowOptGrids(d);
  ShowOptCounts(d);
  return true;
}

// --- printing ---------------------------------------------------------------------------

std::string OptSheetTitle(int32_t part) { return OptPartCaption(part) + "<計算式>"; }

namespace {

std::string KindName(const TOptCalData& d, int32_t group, int32_t kind) {
  std::string name;
  if (group == kGrpConcrete && kind >= 1 && kind <= kConcreteNames)
    name = d.ShiyoType.ConName[static_cast<size_t>(kind - 1)];
  if (group == kGrpFormwork && kind >= 1 && kind <= 100)
    name = G().RangeMaxData.FormworkName[static_cast<size_t>(kind - 1)];
  return name.empty() ? "( " + std::to_string(kind) + " )" : name;
}

void AddGroupLines(TOptCalData& d, int32_t group, std::vector<OptSheetLine>& lines) {
  d.GroupKind = group;
  std::vector<OptSheetRow> rows;
  const OptionRec& w = d.WorkOpt;
  for (int32_t row = 0; row < OptGroupRows(group); ++row) {
    OptSheetRow r;
    r.Formula = RowFormula(d.WorkOpt, group, row);
    r.Times = RowTimes(d.WorkOpt, group, row);
    // Rows lacking a formula or a multiplier are not printed, nor rows whose evaluation failed
    // (empty result).
    if (r.Formula.empty() || r.Times.empty()) continue;
    r.Result = EvalOptRow(d, r.Formula, r.Times, row);
    if (r.Result.empty()) continue;
    const size_t i = static_cast<size_t>(row);
    if (group == kGrpConcrete || group == kGrpFormwork) {
      const OptKindRow& k = group == kGrpConcrete ? w.ConRows[i] : w.KataRows[i];
      r.Kind = KindName(d, group, k.KindNo);
      r.Memo = k.Memo;
    } else if (group == kGrpRebar) {
      const OptBarRow& b = w.IronRows[i];
      r.Kind = RebarKindText(b.BarKind, 0);
      r.Counts = "定" + std::to_string(b.AnchorCount) + "継" + std::to_string(b.JointCount) + "余" +
                 std::to_string(b.YochoCount);
      r.Memo = b.Memo;
    }
    rows.push_back(std::move(r));
  }
  // Two rows per printed line, left and right; only a group's first line carries its label.
  for (size_t k = 0; k < rows.size(); k += 2) {
    OptSheetLine line;
    line.Group = group;
    if (k == 0) line.Label = OptGroupLabel(group);
    line.Left = rows[k];
    if (k + 1 < rows.size()) line.Right = rows[k + 1];
    lines.push_back(std::move(line));
  }
}

}  // namespace

OptSheet BuildOptSheet(TOptCalData& d) {
  OptSheet sheet;
  sheet.Title = OptSheetTitle(d.PartNo);
  sheet.ProjectName = G().BukkenHeader.ProjectName;
  // At most 1001 records are printed.
  const size_t n = std::min<size_t>(d.OptList.size(), 1001);
  for (size_t i = 0; i < n; ++i) {
    // Walks every record through the working state and leaves it on the last one; PrintOptSheets
    // restores what was shown.
    d.OptIndex = static_cast<int32_t>(i);
    FetchWorkOpt(d);
    const OptionRec& w = d.WorkOpt;
    OptSheetLine head;
    head.Header = true;
    // Slot 4 of the header texts is left empty.
    auto& t = head.HeaderTexts;
    t[0] = "No  " + std::to_string(i + 1);
    t[1] = " " + w.Name;
    t[2] = "×" + std::to_string(w.Member);
    t[3] = FloorName(w.FromFL) + " ～ " + FloorName(w.ToFL);
    t[5] = "A= " + FormatFix3(w.NumeralA);
    t[6] = "B= " + FormatFix3(w.NumeralB);
    t[7] = "C= " + FormatFix3(w.NumeralC);
    t[8] = "定着 " + std::to_string(w.Anchor) + "d";
    t[9] = "継手 " + std::to_string(w.Joint) + "d";
    t[10] = "余長 " + std::to_string(w.Yocho) + "d";
    t[11] = "圧接 " + RebarKindText(w.Gas, 0) + "～";
    t[12] = w.Memo;
    // Numerals are set per record before its groups, so each record evaluates with its own A, B,
    // C.
    SetNumeralVars(d);
    sheet.Lines.push_back(std::move(head));
    for (int32_t group : kShowOrder) AddGroupLines(d, group, sheet.Lines);
  }
  return sheet;
}

std::optional<OptSheet> PrintOptSheets(TOptCalData& d) {
  if (UI().Ask(MsgKind::Warning, kOptPrintQuestion, Buttons::YesNo, Answer::Yes, true) != Answer::Yes)
    return std::nullopt;
  // The shown record is stored and the files are saved and reloaded, so the sheet shows what was
  // saved.
  if (ShownOptCounted(d)) {
    StoreAndAdvance(d);
    ShowNewOpt(d);
  }
  SaveOptFiles(d);
  LoadOptFiles(d);
  // Printing walks every record through the working state; editing goes on
  // where it was.
  const int32_t index = d.OptIndex, group = d.GroupKind;
  // Snapshot of every working field BuildOptSheet changes, restored below so editing goes on where
  // it was.
  const OptionRec work = d.WorkOpt;
  const StepKindRec step = d.WorkStep;
  const ParaKindRec para = d.WorkPara;
  const BalconyKindRec balcony = d.WorkBalcony;
  const int32_t si = d.StepIndex, pi = d.ParaIndex, bi = d.BalconyIndex;
  OptSheet sheet = BuildOptSheet(d);
  d.OptIndex = index;
  d.GroupKind = group;
  d.WorkOpt = work;
  d.WorkStep = step;
  d.WorkPara = para;
  d.WorkBalcony = balcony;
  d.StepIndex = si;
  d.ParaIndex = pi;
  d.BalconyIndex = bi;
  // The numerals of the last printed record are still in the evaluator, so the restored record's
  // numerals are set again.
  SetNumeralVars(d);
  return sheet;
}

}  // namespace vorb
