/*
 * Moves the rules form's data to and from the MashiRules sets. MashiBasisDataOf fills the form
 * from the stored rules and CheckMashiBasis validates it. CloseMashiBasis checks, builds a new
 * rule set, writes the three work files as one group, and only then replaces the caller's rules
 * before offering the shared copy. The remaining functions derive the slit type choice, the form
 * page and the slit anchorage and sheet texts from a pattern index: patterns 0..3 are single-bar
 * and 4..7 double-bar.
 */
#include "plan/section/MashiBasis.h"

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/UserIO.h"

namespace vorb {

TMashiBasisData MashiBasisDataOf(const MashiRules& rules) {
  TMashiBasisData d;
  d.GirderTexts = rules.Basis.Texts;
  d.SizeRule = rules.Basis.SizeRule;
  d.CountMode = rules.Basis.CountMode != 0;
  // Clearances are whole numbers that the form holds as text, so a stored 150 shows as "150".
  for (size_t r = 0; r < kSlitPatterns; ++r) {
    const SlitShiyoRec& s = rules.Shiyo[r];
    d.Clearance[r] = std::to_string(s.Clearance);
    d.Anchorage[r] = s.Anchorage;
    d.SamePitch[r] = s.SameAsWallPitch != 0;
    d.DowelDouble[r] = s.DowelDouble;
  }
  // Rows past the stored types stay empty, and types beyond the form's row count are not shown.
  for (size_t i = 0; i < rules.SlitTypes.size() && i < kSlitTypeRows; ++i) d.TypeRows[i] = rules.SlitTypes[i].Name;
  return d;
}

bool IsShoulderBarKind(const std::string& text, RebarNames names) {
  // Slot 0 of the names is never compared, so a text that matches only that slot is not a
  // shoulder-bar kind.
  for (size_t k = 1; k <= 100; ++k)
    if (names[k] == text) return true;
  return false;
}

std::vector<SlitTypeRec> SlitTypesFromRows(const std::vector<std::string>& rows) {
  std::vector<SlitTypeRec> out;
  // Empty rows are skipped rather than ending the scan, so filling rows 1 and 3 gives two types;
  // once the register reaches kSlitTypeCapacity, later rows are dropped.
  for (const std::string& row : rows)
    if (!row.empty() && out.size() < kSlitTypeCapacity) out.push_back(MakeSlitType(CutToBytes(row, 20)));
  return out;
}

namespace {

// The whole number of a clearance text; an empty text counts 0.
bool ClearanceValue(const std::string& text, int32_t& v) {
  if (text.empty()) {
    v = 0;
    return true;
  }
  return ToWholeNumber(text, v);
}

}  // namespace

MashiBasisCheck CheckMashiBasis(const TMashiBasisData& d, RebarNames names) {
  if (!IsShoulderBarKind(d.GirderTexts[kMbKataKind], names)) {
    ShowError(kShoulderKindMessage);
    return {MashiBasisFault::ShoulderKind, 0};
  }
  for (size_t r = 0; r < kSlitPatterns; ++r) {
    int32_t v = 0;
    if (!ClearanceValue(d.Clearance[r], v)) {
      ShowError(NotWholeNumberMessage(d.Clearance[r]));
      return {MashiBasisFault::Clearance, r};
    }
  }
  return {};
}

MashiBasisCheck CloseMashiBasis(MashiRules& rules, const TMashiBasisData& d, RebarNames names,
                                const std::filesystem::path& work, const std::filesystem::path& share,
                                int32_t page) {
  const MashiBasisCheck check = CheckMashiBasis(d, names);
  if (check.fault != MashiBasisFault::None) return check;

  // Built on a copy, so a failed check or write leaves the caller's rules untouched.
  MashiRules next = rules;
  for (size_t i = 0; i < MashiBasisBlock::kTexts; ++i)
    next.Basis.Texts[i] = d.GirderTexts[i].empty() ? "0" : CutToBytes(d.GirderTexts[i], 5);
  next.Basis.SizeRule = d.SizeRule;
  next.Basis.CountMode = d.CountMode ? 1 : 0;
  next.SlitTypes = SlitTypesFromRows(d.TypeRows);
  for (size_t r = 0; r < kSlitPatterns; ++r) {
    SlitShiyoRec& s = next.Shiyo[r];
    // The result is not checked here because CheckMashiBasis has already accepted every clearance.
    ClearanceValue(d.Clearance[r], s.Clearance);
    s.Key = SlitShiyoKey(r);
    s.Anchorage = d.Anchorage[r];
    s.SameAsWallPitch = d.SamePitch[r] ? 1 : 0;
    // Single-bar patterns 0..3 have no double dowel, so they store −1 whatever the form held.
    s.DowelDouble = r < 4 ? -1 : d.DowelDouble[r];
  }

  // The three files go in together: either all are written or none.
  try {
    WriteFileGroup(work, {{kMashiBasisFile, MashiBasisFileBytes(next.Basis)},
                          {kSlitTypeFile, SlitTypeFileBytes(next.SlitTypes)},
                          {kSlitShiyoFile, SlitShiyoFileBytes(next.Shiyo)}});
  } catch (const FileError& e) {
    ShowError(CannotCreateMessage(e.File()));
    return {MashiBasisFault::WriteFailed, 0};
  }
  rules = next;

  // A failed shared copy is only reported: the close still succeeds, since the work files and
  // rules are already stored.
  if (page == 1) {
    if (UI().Ask(MsgKind::Confirmation, kShareGirderRuleQuestion, Buttons::YesNo, Answer::Yes, false) == Answer::Yes)
      if (const std::string failed = WriteRuleFile(share, kMashiBasisFile, MashiBasisFileBytes(rules.Basis));
          !failed.empty())
        ShowError(failed);
  } else if (page == 2 || page == 3) {
    if (UI().Ask(MsgKind::Confirmation, kShareSlitQuestion, Buttons::YesNo, Answer::Yes, false) == Answer::Yes) {
      try {
        WriteFileGroup(share, {{kSlitTypeFile, SlitTypeFileBytes(rules.SlitTypes)},
                               {kSlitShiyoFile, SlitShiyoFileBytes(rules.Shiyo)}});
      } catch (const FileError& e) {
        ShowError(CannotCreateMessage(e.File()));
      }
    }
  }
  return {};
}

int32_t SlitTypeChoice(const MashiRules& rules, int32_t previous, std::vector<std::string>& items) {
  items.clear();
  for (const SlitTypeRec& t : rules.SlitTypes) items.push_back(t.Name);
  // Example: with three types and previous 5, item 0 is selected; an empty register also gives 0.
  return previous >= 0 && previous < static_cast<int32_t>(items.size()) ? previous : 0;
}

int32_t MashiBasisPageFor(int32_t workMode, int32_t wallBars, int32_t lastPage) {
  if (workMode == 1) return 1;
  // Mode 3 with single bars (1) opens page 2; any other bar value opens page 3.
  if (workMode == 3) return wallBars == 1 ? 2 : 3;
  return lastPage;
}

std::vector<std::string> SlitAnchorageItems(size_t record) {
  // Patterns 2, 3, 6 and 7 are horizontal slits, and their anchorage concerns the vertical bars.
  const bool horizontal = record % 4 >= 2;
  const std::string bars = horizontal ? "縦筋" : "横筋";
  // Single-bar patterns offer two items; double-bar ones offer three, adding outer-only and
  // inner-only anchorage.
  if (record < 4) return {bars + "は定着させない", bars + "は定着させる"};
  return {bars + "はすべて定着させない", bars + "は外側だけ定着させる　・・・　a", bars + "は内側だけ定着させる　・・・  b"};
}

std::array<std::string, 13> SlitSheetLines(size_t record, const SlitSheetPattern& p) {
  const bool horizontal = record % 4 >= 2;
  const bool dbl = record >= 4;
  std::array<std::string, 13> l;
  l[0] = "壁端部からのスリット位置の逃げが" + p.Clearance + "mm";
  l[1] = "以下の場合、スリット位置の逃げはゼロとする";
  l[2] = p.Anchorage;
  l[3] = p.DowelKind;
  l[4] = p.DowelSpacing;
  if (dbl) {
    l[5] = p.DowelDouble;
    l[6] = p.DowelFormula;
  } else {
    l[5] = p.DowelFormula;
  }
  l[7] = p.BarAKind;
  l[8] = p.BarACount;
  l[9] = p.BarAFormula;
  l[10] = p.BarBKind;
  // With same pitch, a fixed text naming the wall's bar pitch replaces the typed spacing: vertical
  // slits follow the horizontal bars, horizontal ones the vertical bars.
  if (p.SamePitch)
    l[11] = !horizontal ? "壁横筋と同じピッチ" : (record == 7 ? "壁縦筋と同ピ ッチ" : "壁縦筋と同じピッチ");
  else
    l[11] = p.BarBSpacing;
  l[12] = p.BarBFormula;
  return l;
}

}  // namespace vorb
