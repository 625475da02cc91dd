// The rows of a member on the member memo sheets: the member's label and
// signature (identical members print once), the dimension pieces cut from
// its sub-texts at their markers, the rows each block needs, and the
// values of its concrete, formwork and rebar rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calc/basis/CalcRecords.h"

namespace vorb {

enum class MemoSheetKind { Footing, Girder, Slab, Wall, Other };

// Footing (part 1), girder (4), slab (6), wall-like (7, or a misc part
// whose upper-cased name begins with one of the wall prefixes) or other.
MemoSheetKind MemoSheetKindOf(int32_t part, const std::string& memberName,
                              const std::array<std::string, 2>& wallPrefixes);

// The header formula before "..", with up to two "[…]" prefixes removed.
std::string MemoMemberLabel(const std::string& headerFormula);

// A detail line that prints: its result is neither empty nor "0.00".
bool MemoLineTakesPart(const Level1Line& l);

// Name and the texts of the printing lines of lines[first..last].
std::string MemoMemberSignature(const std::vector<Level1Line>& lines, size_t first, size_t last, int32_t part,
                                const SubLine& sub);

// Pieces of a line: P0 the main formula, the others by the markers of the
// member kind; Openings the wall's opening items (name, formula).
struct MemoPieces {
  std::array<std::string, 8> P;
  std::vector<std::pair<std::string, std::string>> Openings;
};
bool MemoHasConcreteSub(MemoSheetKind kind, const std::string& text);
bool MemoHasFormworkSub(MemoSheetKind kind, const std::string& text);
MemoPieces MemoSplitConcrete(bool hasSub, const std::string& text, MemoSheetKind kind, const std::string& formula);
MemoPieces MemoSplitFormwork(bool hasSub, const std::string& text, MemoSheetKind kind, const std::string& formula);

struct MemoBlockRows {
  int Concrete = 0, Formwork = 0, Rebar = 0;
};
MemoBlockRows MemoCountRows(const std::vector<Level1Line>& lines, size_t first, size_t last, MemoSheetKind kind,
                            const SubLine& sub);

// A wall-like bar line of class 2101 whose formula holds "-": a gross row
// and a deduction row.
bool MemoIsDeductionLine(const Level1Line& l, MemoSheetKind kind);

// The places of a concrete or formwork value text ("=v*n" or "=v*a*n").
int32_t MemoPlacesOf(const std::string& value);

// The figures of a rebar line with extra grouped members.
struct MemoRebarFigures {
  std::string Length, Bars, Total;  // one bar, bars per place, total length (m)
  int32_t Places = 0;
  double LengthPerPlace = 0;
};
MemoRebarFigures MemoRebarValues(const Level1Line& l, MemoSheetKind kind, int32_t extra);

// "*" becomes "x"; size 9 below 24 bytes, 8 up to 30, 7 above.
std::string MemoFitText(const std::string& text, double& size);

}  // namespace vorb
