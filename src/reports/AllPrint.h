// Merged printing of several calculated projects: the list of up to 20
// projects and the sums of their "ResultOut4.vrb" blocks and areas.
//
// The sums live in a table set of their own; the run totals of the open
// project are never touched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/basis/CalcRecords.h"
#include "common/UserIO.h"

namespace vorb {

namespace fs = std::filesystem;

inline constexpr int kAllPrintRows = 20;

// One row of the list: the project name and its location, the project
// folder or its work copy "Tmp".
struct AllPrintRow {
  std::string Name;
  std::string Location;  // the folder path with a trailing separator; "" when empty
  bool Used() const { return !Name.empty() || !Location.empty(); }
  bool Project() const { return !Name.empty() && !Location.empty(); }
};

// The list of the merged print form: rows 1 to 20 at Rows[0..19], and the
// current row (1-20) where the next chosen project goes.
struct AllPrintList {
  std::array<AllPrintRow, kAllPrintRows> Rows;
  int Current = 1;

  // The first row (1-20) whose name and location are both empty; 0 when
  // every row is used.
  int NextFreeRow() const;
  // True when a row other than the current one holds exactly location.
  bool Listed(const std::string& location) const;
  // Adds the project of folder at the current row after the checks, each
  // refusal beeping and showing its message; the current row then moves to
  // the first free row. False when refused.
  bool Add(const fs::path& folder, UserIO& io);
  // Empties rows first to last (1-20, either order).
  void Clear(int first, int last);
};

// Byte offsets of the regions of the "ResultOut4.vrb" block; every cell
// is a short text of 30 bytes behind its length byte.
namespace out4 {
inline constexpr size_t kCell = 31;
inline constexpr size_t kConcByPartKind = 0;        // 15 parts x 100 kinds
inline constexpr size_t kFormByPartKind = 46500;    // 15 x 100
inline constexpr size_t kRebarByPartKind = 93000;   // 15 x 100
inline constexpr size_t kWeldsByPartKind = 139500;  // 15 x 57
inline constexpr size_t kEarthByKindPart = 166005;  // 10 kinds x 15 parts
inline constexpr size_t kEarthTotals = 170655;      // 10
inline constexpr size_t kConcByKind = 170965;       // 10
inline constexpr size_t kFormByKind = 171275;       // 10
inline constexpr size_t kRebarByKind = 171585;      // 100
inline constexpr size_t kNetKgByKind = 174685;      // 100
inline constexpr size_t kNetTonByKind = 177785;     // 100
inline constexpr size_t kCountedTonByKind = 180885; // 100
inline constexpr size_t kLossKgByKind = 183985;     // 100
inline constexpr size_t kWeldsByKind = 187085;      // 57
inline constexpr size_t kConcByPart = 188852;       // 15
inline constexpr size_t kFormByPart = 189317;       // 15
inline constexpr size_t kRebarByPart = 189782;      // 15
inline constexpr size_t kWeldsByPart = 190247;      // 15
inline constexpr size_t kGrandTotals = 190712;      // 8
inline constexpr size_t kCells = 190960 / kCell;    // 6160
}  // namespace out4

// Index of the GrandTotals entries.
enum class Grand { Conc, Form, RebarKg, NetKg, NetTon, CountedTon, LossKg, Welds };

// The merged totals: every cell of the block summed over the projects, the
// areas summed, and the names, unit weights and loss rates of the first
// project.
struct AllPrintTotals {
  std::vector<std::string> Cells = std::vector<std::string>(out4::kCells, "0.00");
  std::array<std::string, 3> Areas{"0.00", "0.00", "0.00"};  // building, floor, construction
  bool KgOutput = false;
  BukkenMainBlock First;
  std::array<float, kKinds> UnitWeights{}, LossRates{};

  // The cell index-th of the region starting at byte offset region.
  const std::string& At(size_t region, size_t index) const {
    return Cells[region / out4::kCell + index];
  }
  double Value(size_t region, size_t index) const;
  const std::string& Total(Grand g) const { return At(out4::kGrandTotals, static_cast<size_t>(g)); }
};

// Sums the projects of the list from row 1 down to the first row that is
// not a project. Refuses with its message (nothing summed) an empty list,
// a project without "BukkenMain.vrb" or "ResultOut4.vrb", a damaged block
// and projects calculated with different rebar settings.
std::optional<AllPrintTotals> MergeProjects(const AllPrintList& list, UserIO& io);

}  // namespace vorb
