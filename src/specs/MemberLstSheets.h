// The texts of the printed member schedule: number, flag and kind cells,
// bar texts of the rebar slots, the value of an additional-quantity line,
// and the lists and name tables a print command reads, taken once when the
// command runs so that its pages never depend on what the windows change
// afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Formula.h"
#include "lists/LstFiles.h"
#include "specs/MemberLst.h"

namespace vorb {

namespace fs = std::filesystem;

// The name tables of the sheets.
struct MemberNameTables {
  std::array<std::string, 101> RebarNames;     // rebar kinds 0..100
  std::array<std::string, 101> FormworkNames;  // formwork kinds 0..100 (0 = the first)
  // The head of "ShiyoTypeNew.vrb": concrete kind names, string[6] each,
  // kind n (1..101) at 7 × (n − 1).
  std::vector<uint8_t> ConcreteKindNames;
};

// Everything a print command prints from.
struct MemberPrintSource {
  LstLists Lists;
  std::vector<std::string> FloorNames;  // by floor entry (entry 0 unused)
  std::string ProjectName;
  MemberNameTables Names;

  std::string FloorName(int32_t floor) const;
};

// The lists of every kind the plan prints, read from the work folder (base
// columns rebuilt from the columns, as the list editor does).
LstLists LoadMemberPrintLists(const fs::path& workFolder, const std::vector<MemberSheetRequest>& plan,
                              int32_t floorCount, int32_t basementFloors);

// --- cells ---------------------------------------------------------------------

// The member number: index + 1, blanks in front to 4 characters.
std::string MemberNumberText(int32_t index);
// A number cell: three decimals, "..." for "0.000", blanks in front to 8.
std::string NumberCellText(float value);
// A text shown in a number column, by the same rule.
std::string NumberCellText(const std::string& text);
// "○" when set, two blanks when clear.
std::string FlagCellText(uint8_t flag);

// Formwork kind name of a member's kind (0 = the first formwork kind) and
// of an additional line's kind (1 = the first; 0 = none, the member's kind
// applies). An index outside the table gives an empty text.
std::string MemberFormworkName(const MemberNameTables& t, int32_t memberKind);
std::string LineFormworkName(const MemberNameTables& t, int32_t lineKind, int32_t memberKind);
// Concrete kind name n (1..101); empty for any other n.
std::string ConcreteKindName(const MemberNameTables& t, int32_t n);

// Kind text of a slot ("D" for none, "D13", "D13.D10").
std::string SlotKindText(const RebarSlot& s, const MemberNameTables& t);
// Count text of a slot for a member kind and the slot number that picks
// count or pitch where the slot holds no bars ("本4", "本3.2", "@200",
// "本" or "@" alone).
std::string SlotCountText(const RebarSlot& s, int32_t kind, int32_t slotNumber);
// The two texts that mean "no bars": a kind "D", a count "@" or "本".
bool IsEmptyBarText(const std::string& text);

// --- additional quantities ---------------------------------------------------------

enum class AddPart { Concrete = 1, Formwork = 2, Rebar = 3 };

// The value of an additional line: formula × multiplier, each evaluated on
// its own; for rebar with "d" standing for the bar diameter in metres. A
// text with H, L, S or W (either case) gives "##.##" without evaluating; a
// value below 0.0001 in magnitude an empty text; else three decimals.
std::string AdditionValueText(TFormula& f, AddPart part, int32_t diameterMm, const std::string& formula,
                              const std::string& times);

}  // namespace vorb
