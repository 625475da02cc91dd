/*
 * Keeps the list of projects chosen for a merged print and adds up their results. Add checks a
 * folder, stores it at the current row and moves the current row to the first free one.
 * MergeProjects walks the rows from row 1. For each project it reads the header block and the
 * fixed-size result file, checks the rebar settings against the previous project, then adds every
 * cell and area into text totals through FormatUp2D. Any unreadable or malformed input becomes
 * NeedsRecalc, which ends the merge with a message and no result.
 */
#include "reports/AllPrint.h"

#include <algorithm>
#include <cctype>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "common/Files.h"
#include "common/Record.h"
#include "shell/FileInOut.h"
#include "shell/Global.h"
#include "shell/ProjectFolders.h"

namespace vorb {

namespace {

const char* const kOut4File = "ResultOut4.vrb";
// This equals out4::kCells × kCell = 6160 × 31 bytes.
constexpr size_t kOut4Bytes = 190960;
const std::string kRecalc = "同じ設定で計算をかけなおしてから、統合してください。";

// Trailing '/' characters are stripped and exactly one is added back, so two spellings of the same
// folder give the same location text. A lone "/" is kept as it is.
std::string LocationOf(const fs::path& folder) {
  std::string s = PathText(folder.lexically_normal());
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s + "/";
}

// A damaged or missing result of one project.
struct NeedsRecalc {};

// A cell whose text is not a number makes the whole project count as needing recalculation, not as
// an error of the merge.
double CellNumber(const std::string& text) {
  try {
    return NumberOfText(text);
  } catch (const CalcError&) {
    throw NeedsRecalc{};
  }
}

}  // namespace

int AllPrintList::NextFreeRow() const {
  for (int r = 1; r <= kAllPrintRows; ++r)
    if (!Rows[r - 1].Used()) return r;
  return 0;
}

// The current row is skipped, so a project already sitting in the row being overwritten does not
// block itself.
bool AllPrintList::Listed(const std::string& location) const {
  for (int r = 1; r <= kAllPrintRows; ++r)
    if (r != Current && Rows[r - 1].Location == location) return true;
  return false;
}

bool AllPrintList::Add(const fs::path& folder, UserIO& io) {
  fs::path d = folder.lexically_normal();
  // A path ending in a separator has an empty filename, so the parent is used to get the folder's
  // own name.
  if (!d.has_filename()) d = d.parent_path();
  if (IsWorkFolderName(FolderNamePart(d))) {
    io.Message(MsgKind::Error, "このフォルダーは使用できません。\r\r", true);
    return false;
  }
  if (!IsProjectFolder(d)) {
    io.Message(MsgKind::Error, "この場所には物件が存在しません。\r\r", true);
    return false;
  }
  // Current is kAllPrintRows + 1 after the list filled up, so this refuses every further add.
  if (Current < 1 || Current > kAllPrintRows) {
    io.Message(MsgKind::Error, "選択できる物件は20件までです。", true);
    return false;
  }
  std::string name = MarkerProjectName(d);
  std::string location = LocationOf(d);
  // If the user answers yes, the duplicate check below uses the work copy's location. A project
  // and its work copy therefore count as different entries.
  if (HasLeftoverCopy(d)) {
    Answer a = io.Ask(MsgKind::Warning,
                      "この物件は作業のデータが、存在します。\r\r作業中の物件を読込みますか。",
                      Buttons::YesNo, Answer::Yes, true);
    if (a == Answer::Yes) {
      auto tmp = FindNoCase(d, kWorkFolderName);
      fs::path work = tmp ? *tmp : d / kWorkFolderName;
      name = MarkerProjectName(work);
      location = LocationOf(work);
    }
  }
  if (Listed(location)) {
    io.Message(MsgKind::Warning, "すでにこの物件は選択済です", true);
    return false;
  }
  Rows[Current - 1] = {name, location};
  int next = NextFreeRow();
  // With every row used the current row stays; the next add is refused.
  Current = next == 0 ? kAllPrintRows + 1 : next;
  return true;
}

// Rows outside 1 to 20 are ignored, and the two bounds may be given in either order.
void AllPrintList::Clear(int first, int last) {
  if (first > last) std::swap(first, last);
  for (int r = std::max(first, 1); r <= std::min(last, kAllPrintRows); ++r) Rows[r - 1] = {};
}

double AllPrintTotals::Value(size_t region, size_t index) const {
  return NumberOfText(At(region, index));
}

std::optional<AllPrintTotals> MergeProjects(const AllPrintList& list, UserIO& io) {
  if (!list.Rows[0].Project()) {
    io.Message(MsgKind::Warning, "物件が選択されていません。\r", true);
    return std::nullopt;
  }
  AllPrintTotals t;
  BukkenMainBlock previous;
  // The walk stops at the first row that is not a project, so any rows after a gap are never
  // summed.
  for (int r = 1; r <= kAllPrintRows && list.Rows[r - 1].Project(); ++r) {
    const AllPrintRow& row = list.Rows[r - 1];
    fs::path folder = PathOf(row.Location);
    // After its message, refuse returns nullopt, which discards everything summed so far.
    auto refuse = [&](const std::string& text) {
      io.Message(MsgKind::Plain, text, false);
      return std::nullopt;
    };
    const std::string recalc =
        row.Name + "のデータはもう一度計算をかけなおしてください。\r\n印刷を中止します。";
    try {
      // A project without its header block would otherwise take the
      // previous project's areas: it has to be calculated again.
      std::optional<BukkenMainBlock> b;
      try {
        b = ReadBlockFileNoCase<BukkenMainBlock>(folder, kBukkenMainFile);
      } catch (const FileError&) {
        throw NeedsRecalc{};
      }
      if (!b) throw NeedsRecalc{};
      // Header fields are compared as stored text, so the same value written two ways counts as
      // different.
      if (r > 1) {
        if (b->KgOutput != previous.KgOutput)
          return refuse("鉄筋出力単位（Ｋｇ / ｍ）の設定が同一ではありません。\r\r" + kRecalc);
        for (size_t i = 0; i < kKinds; ++i)
          if (b->RebarNames[i] != previous.RebarNames[i] ||
              b->UnitWeights[i] != previous.UnitWeights[i])
            return refuse("鉄筋名称か単位重量が同一ではありません。\r\r" + kRecalc);
        for (size_t i = 0; i < kKinds; ++i)
          if (b->LossRates[i] != previous.LossRates[i])
            return refuse("鉄筋のロス率が同一ではありません。\r\r" + kRecalc);
      } else {
        // Only the first project's names, unit weights and loss rates are kept; later projects
        // must match them.
        t.First = *b;
        t.KgOutput = b->KgOutput == "1";
        for (size_t i = 0; i < kKinds; ++i) {
          t.UnitWeights[i] = static_cast<float>(CellNumber(b->UnitWeights[i]));
          t.LossRates[i] = static_cast<float>(CellNumber(b->LossRates[i]));
        }
      }
      previous = *b;
      for (size_t i = 0; i < 3; ++i)
        t.Areas[i] = FormatUp2D(CellNumber(t.Areas[i]) + CellNumber(b->Areas[i]));

      auto file = FindNoCase(folder, kOut4File);
      if (!file) throw NeedsRecalc{};
      auto bytes = ReadFileBytes(*file);
      // A file of any other length is treated as damaged.
      if (!bytes || bytes->size() != kOut4Bytes) throw NeedsRecalc{};
      // Every cell is read before any is added, so a damaged file adds nothing.
      std::vector<double> add(out4::kCells);
      for (size_t c = 0; c < out4::kCells; ++c) {
        const uint8_t* p = bytes->data() + c * out4::kCell;
        // The length byte may not exceed the 30 text bytes of its cell.
        if (p[0] > out4::kCell - 1) throw NeedsRecalc{};
        add[c] = CellNumber(std::string(reinterpret_cast<const char*>(p + 1), p[0]));
      }
      for (size_t c = 0; c < out4::kCells; ++c)
        t.Cells[c] = FormatUp2D(CellNumber(t.Cells[c]) + add[c]);
    } catch (const NeedsRecalc&) {
      return refuse(recalc);
    }
  }
  return t;
}

}  // namespace vorb
