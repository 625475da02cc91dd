// The fixtures of the fixture finishing (建具+): one record per opening
// placed in a wall with its quadrilateral across the wall, classed by the
// wall it sits in (100 RC, 200 secondary; 0 for a wall added by the
// finishing input) and its side (10 exterior, 20 interior), taken or left
// out by the panel's filters; the links of the item lines to them; and
// their per-floor files "ComplexFiniFxRd<n>.vrb" and "ComplexFiniFxIdx<n>.vrb".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/Record.h"
#include "plan/FinishingEngine.h"

namespace vorb {

struct FixtureRec {
  static constexpr size_t kSize = 48;
  std::array<uint8_t, kSize> Raw{};
  int32_t State = 0;  // 0 not taken, 1 taken, -1 shown but left out
  int32_t SideCode = 0;
  int32_t WallIndex = 0, OpeningIndex = 0;
  std::array<float, 4> CornerX{}, CornerY{};
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.State);
    v.I32(4, r.SideCode);
    v.I32(8, r.WallIndex);
    v.I32(12, r.OpeningIndex);
    for (size_t k = 0; k < 4; ++k) v.F32(16 + 4 * k, r.CornerX[k]);
    for (size_t k = 0; k < 4; ++k) v.F32(32 + 4 * k, r.CornerY[k]);
  }
};
VORB_CHECK_RECORD(FixtureRec);

// An item line (row of the item grid) tied to one fixture.
struct FixtureLinkRec {
  static constexpr size_t kSize = 268;
  std::array<uint8_t, kSize> Raw{};
  int32_t Row = 0, FixtureIndex = 0;
  float OpeningNumber = 0;
  std::string Mark;  // "del" while the link is being removed
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Row);
    v.I32(4, r.FixtureIndex);
    v.F32(8, r.OpeningNumber);
    v.Str(12, 255, r.Mark);
  }
};
VORB_CHECK_RECORD(FixtureLinkRec);

// A registered fixture formula, shared by every project.
struct FixFormulaRec {
  static constexpr size_t kSize = 268;
  std::array<uint8_t, kSize> Raw{};
  int32_t Mark = 0;  // -1 while it is being deleted
  std::string Formula;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Mark);
    v.Str(12, 255, r.Formula);
  }
};
VORB_CHECK_RECORD(FixFormulaRec);

inline constexpr const char* kFixFormulaFileName = "FiniFixFormula.vrb";
inline constexpr const char* kFormulaRegistered = "この計算式は既に登録済みです。2重登録はできません。";
inline constexpr const char* kFormulaDeleteQuestion = "指定された建具関連計算式を削除します。\r\n削除実行しますか？";

// The formula appended unless it is registered already (then the message,
// and false).
bool RegisterFormula(std::vector<FixFormulaRec>& list, const std::string& formula);
// The shared formulas read from the program folder (empty without the file;
// a damaged file is named in a message) and written there under the
// file's own spelling, an older spelling of its name taken away.
std::vector<FixFormulaRec> ReadFixFormulas(const std::filesystem::path& folder);
void WriteFixFormulas(const std::filesystem::path& folder, const std::vector<FixFormulaRec>& list);

struct FixtureFloor {
  std::vector<FixtureRec> Fixtures;
  std::vector<FixtureLinkRec> Links;
};

// Floor-level openings (掃出): shape codes 1, 2, 3, 10, 13, 14 and 15;
// the others have a sill (腰有).
bool IsFloorLevelOpening(const FixAllRec& o);

// The record of opening `opening` of the current floor appended: its
// corners where the lines across the wall through the opening's ends meet
// the wall's outline (9999 where they do not).
void BuildFixtureRecord(const PlanModel& m, FixtureFloor& f, int32_t opening);
// Every fixture classed anew. Exterior zones are not held yet: every
// fixture is on the exterior side.
void ClassifyFixtures(const PlanModel& m, FixtureFloor& f);
// The distinct names of the floor's secondary walls, in plan order.
std::vector<std::string> SecondaryWallNames(const PlanModel& m);
// The panel's filters applied to the states; the host walls of taken
// fixtures get the mark 1.
void ApplyFixtureFilters(PlanModel& m, FixtureFloor& f, const FinishingEngine::FixtureDisplay& d);
// The names typed into 建具絞込, cut at ",": a shown fixture is taken when
// its opening's name holds one of them, else left out.
void FilterFixturesByNames(const PlanModel& m, FixtureFloor& f, const std::string& text);
// The fixture of opening n dropped: later openings' fixtures and links keep
// pointing at the same openings; the rows that lost a link are returned.
std::vector<int32_t> DropOpeningFixture(FixtureFloor& f, int32_t opening);

std::string FixtureRecordFileName(int32_t floor);
std::string FixtureIndexFileName(int32_t floor);
// Every floor's two files written (also for empty lists). Throws FileError.
void WriteFixtureFiles(const std::filesystem::path& work, int32_t floorCount,
                       const std::map<int32_t, FixtureFloor>& floors);
// Every floor's files read; a missing file gives empty lists. A damaged
// file (short, a count beyond the file, an index outside the floor's walls,
// openings or fixtures) is named in a message and its floor stays empty.
std::map<int32_t, FixtureFloor> ReadFixtureFiles(const std::filesystem::path& work, const PlanModel& m);

}  // namespace vorb
