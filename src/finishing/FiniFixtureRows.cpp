/*
 * Builds and keeps a floor's grid of fixture material rows, their quantities and a master list of
 * reusable rows. Stored rows live in FixtureSheet::Finals, and edits sit in FixtureSheet::Pending,
 * keyed by grid row, until AddFixtureFinalRecord turns one into a stored row or
 * UnlinkRowFromFixtures drops them all. A quantity is the sum, over the fixtures whose State is 1,
 * of a formula in which W, H, w and h are replaced by the opening's size and the wall's length and
 * height. FixtureLinkRec entries tie a grid row, counted from 1, to those fixtures so the row can
 * be reworked later. Finals and masters are read from and written to record files in the work
 * folder and in a given folder.
 */
#include "finishing/FiniFixtureRows.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "common/Files.h"
#include "common/Formula.h"
#include "common/Numerics.h"
#include "common/FormulaEvaluate.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "finishes/FiniRecordFiles.h"
#include "finishing/FiniResultRows.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/network/PlanLinks.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/section/PlanSectionGeometry.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Master record fields.
constexpr size_t kFxMasterPart = 12, kFxMasterFormula = 20, kFxMasterName = 121, kFxMasterSpec = 222, kFxMasterKey = 344;

// A grid row is accepted only in 0..99999.
bool FxValidRow(int32_t row) { return row >= 0 && row < 100000; }

// The rule of a secondary wall's type text "*" type "[" thickness "*" rule
// "]": cut after the first "*", after the "[", after the next "*", and
// without its last character.
std::string FxRuleOf(const std::string& text) {
  size_t at = text.find('*');
  if (at == std::string::npos) return {};
  std::string rest = text.substr(at + 1);
  at = rest.find('[');
  if (at == std::string::npos) return {};
  rest = rest.substr(at + 1);
  at = rest.find('*');
  if (at == std::string::npos) return {};
  rest = rest.substr(at + 1);
  if (!rest.empty()) rest.pop_back();
  return rest;
}

// The cells are, in order: name, spec, note, work, unit, formula and the quantity formatted by
// FormatUp2.
FixtureCells FxCellsOf(const FiniResultRow& r) {
  return {r.Str(row::kName, 100), r.Str(row::kSpec, 100), r.Str(row::kNote, 100), r.Str(row::kWork, 100),
          r.Str(row::kUnit, 20),  r.Str(row::kFormula, 200), FormatUp2(r.F32(row::kQty))};
}

// The key joins note, work and unit with backslashes.
std::string FxKey(const FixtureCells& c) { return c[2] + "\\" + c[3] + "\\" + c[4]; }

std::string FxAfterFirstBackslash(const std::string& s) {
  const size_t at = s.find('\\');
  return at == std::string::npos ? std::string() : s.substr(at + 1);
}

}  // namespace

std::string FixtureFinalFileName(int32_t floor) { return "FiniFinalFix" + std::to_string(floor) + ".vrb"; }

WallMeasure GetWall2HeightByRule(const PlanModel& m, int32_t wall) {
  WallMeasure out;
  const PlanFloor& fl = m.Floor(m.CurFloor);
  if (wall < 0 || static_cast<size_t>(wall) >= fl.PlanObjects.size()) return out;
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(wall)];
  // Length: the reference line (lengthened by 10 m) across the outline.
  const GeoPoint a = planops::PointPos(fl, o.Links[kStartPoint]), b = planops::PointPos(fl, o.Links[kEndPoint]);
  // Length is measured only when both end points exist and the outline range fits the floor's
  // vertices; otherwise it stays 0.
  if (a.x < kPlanNoneLimit && b.x < kPlanNoneLimit && o.OutlineFirst >= 0 &&
      static_cast<size_t>(o.OutlineEnd) <= fl.OutlineVertices.size()) {
    const GeoSeg axis = ExtendedSegment(a.x, a.y, b.x, b.y, 10);
    bool found = false;
    GeoPoint first{};
    for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k) {
      const int32_t n = k + 1 < o.OutlineEnd ? k + 1 : o.OutlineFirst;
      const CpxOutlineVertex& p = fl.OutlineVertices[static_cast<size_t>(k)];
      const CpxOutlineVertex& q = fl.OutlineVertices[static_cast<size_t>(n)];
      GeoPoint x;
      // Each outline edge is also lengthened by 10 before the test, so edges that stop short of
      // the axis still count.
      if (!IntersectSegments(ExtendedSegment(p.X, p.Y, q.X, q.Y, 10), axis, x, 7777)) continue;
      if (!found) {
        first = x;
        found = true;
      } else if (std::fabs(x.x - first.x) > 0.01f || std::fabs(x.y - first.y) > 0.01f) {
        out.Length = std::hypot(x.x - first.x, x.y - first.y);
        break;
      }
    }
  }
  // Only walls whose name holds "*" use a rule; every other wall takes the storey-based height
  // below.
  const std::string rule = o.Name.find('*') != std::string::npos ? FxRuleOf(o.HeightType) : std::string();
  const float storey = StoreyHeightOf(m.CurFloor);
  if (rule != "S>C" && rule != "F>S" && rule != "F>C") {
    // Spare76 holds a float's bits, added as an offset to the storey height.
    out.Height = storey + std::bit_cast<float>(o.Spare76);
    return out;
  }
  // The room beside the wall with the largest ceiling height over its
  // SL-FL difference.
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(fl, kFiniRoomLines);
  const CpxRoom* best = nullptr;
  for (const CpxRoom& r : rooms) {
    bool beside = false;
    for (int32_t k = std::max(r.Lines.First, 0); k < r.Lines.End && static_cast<size_t>(k) < lines.size(); ++k)
      if (lines[static_cast<size_t>(k)].Kind == 5 && lines[static_cast<size_t>(k)].Back == wall) beside = true;
    // A room counts as beside the wall when one of its wall lines (kind 5) has this wall as its
    // member. On equal values the first such room stays.
    if (beside && (!best || r.Ch - r.SlFl > best->Ch - best->SlFl)) best = &r;
  }
  if (!best) {
    out.RoomMissing = true;
    return out;
  }
  // For example, with storey 3, SlabLevel 0.1 and SlFl 0.05, "F>S" gives 3.05.
  if (rule == "S>C")
    out.Height = best->SlFl + best->Ch;
  else if (rule == "F>S")
    out.Height = storey + best->SlabLevel - best->SlFl;
  else
    out.Height = best->Ch;
  return out;
}

std::string MissingRoomMessage(const PlanModel& m, int32_t wall) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  const std::string type =
      wall >= 0 && static_cast<size_t>(wall) < fl.PlanObjects.size() ? fl.PlanObjects[static_cast<size_t>(wall)].HeightType : "";
  return "設定壁" + type + "で部屋CHなどで2次壁高を決定するものがありますが、\r\n" +
         "同壁の部屋が未指定です。部屋指定を行ない、その後、建具関連の材料追補が可能です。";
}

FixtureSize FixtureSizeOf(const PlanModel& m, const FixtureRec& r, const WallMeasure& wall) {
  FixtureSize s;
  const PlanFloor& fl = m.Floor(m.CurFloor);
  if (r.OpeningIndex < 0 || static_cast<size_t>(r.OpeningIndex) >= fl.FixAll.size()) return s;
  // The fitting is found through the opening's name. A missing opening or fitting leaves the size
  // at its defaults.
  const int32_t t = FindTategIndex(m, fl.FixAll[static_cast<size_t>(r.OpeningIndex)].FixName);
  if (t < 0 || static_cast<size_t>(t) >= m.PlanFittings.size()) return s;
  const CpxFitting& fit = m.PlanFittings[static_cast<size_t>(t)];
  // The size is taken as twice the distance of the fitting's minimum corner, so MinX −450 gives W
  // 900.
  s.W = 2 * std::fabs(fit.MinX);
  s.H = 2 * std::fabs(fit.MinY);
  // A width or height above 8000 is replaced by the wall's length or height.
  if (s.W > 8000) s.W = wall.Length;
  if (s.H > 8000) s.H = wall.Height;
  return s;
}

std::string SubstituteFixtureLetters(std::string formula, const std::string& W, const std::string& H,
                                     const std::string& w, const std::string& h) {
  // The letters are replaced one at a time, each pass working on the previous pass's result. This
  // is why callers pass numbers formatted by FormatUp2 rather than text holding these letters.
  const std::pair<char, const std::string*> subs[] = {{'W', &W}, {'H', &H}, {'w', &w}, {'h', &h}};
  for (auto [letter, text] : subs) {
    std::string out;
    int32_t replaced = 0;
    for (char ch : formula) {
      // At most 10000 occurrences of each letter are replaced; any beyond that stay as letters.
      if (ch == letter && replaced < 10000) {
        out += *text;
        ++replaced;
      } else {
        out += ch;
      }
    }
    formula = std::move(out);
  }
  return formula;
}

bool EvalFixtureFormula(const PlanModel& m, const FixtureFloor& f, const std::string& formula, float& sum) {
  // Summing in double avoids losing precision over many fixtures. With no fixture selected, the
  // sum is 0 and the result is true.
  double total = 0;
  for (const FixtureRec& r : f.Fixtures) {
    if (r.State != 1) continue;
    const WallMeasure wall = GetWall2HeightByRule(m, r.WallIndex);
    if (wall.RoomMissing) {
      ShowMessage(MissingRoomMessage(m, r.WallIndex));
      // The first failure stops the whole sum and leaves `sum` as the caller passed it.
      return false;
    }
    const FixtureSize size = FixtureSizeOf(m, r, wall);
    const std::string text = SubstituteFixtureLetters(formula, FormatUp2(size.W), FormatUp2(size.H),
                                                      FormatUp2(wall.Length), FormatUp2(wall.Height));
    TFormula calc;
    bool failed = false;
    try {
      calc.SetText(text);
      // A formula with an error, or one whose value is not finite, counts as a failure just like a
      // thrown evaluation error.
      failed = calc.HasError() || !std::isfinite(calc.Value());
    } catch (const TEEvaluateError&) {
      failed = true;
    }
    if (failed) {
      ShowError("計算式［" + formula + "］は計算できません（" + text + "）。\r\n建具周りの行は登録されません。");
      return false;
    }
    total += calc.Value();
  }
  sum = static_cast<float>(total);
  return true;
}

FixtureCells& RowCells(FixtureSheet& s, int32_t row) {
  // The first access to a row makes its pending copy, from the stored row or blank for rows past
  // the finals, so later edits start from what the grid showed.
  auto at = s.Pending.find(row);
  if (at != s.Pending.end()) return at->second;
  FixtureCells cells;
  if (row >= 0 && static_cast<size_t>(row) < s.Finals.size()) cells = FxCellsOf(s.Finals[static_cast<size_t>(row)]);
  return s.Pending[row] = cells;
}

void CommitFixtureCell(FixtureSheet& s, int32_t row, int32_t col, const std::string& text) {
  // Rows or columns out of range are ignored without any message.
  if (!FxValidRow(row) || col < 0 || static_cast<size_t>(col) >= kFixtureCells) return;
  RowCells(s, row)[static_cast<size_t>(col)] = text;
}

std::vector<std::vector<std::string>> FixtureGridRows(const FixtureSheet& s) {
  std::vector<std::vector<std::string>> out;
  // Only the stored rows are listed; pending edits are not shown.
  for (const FiniResultRow& r : s.Finals) {
    const FixtureCells c = FxCellsOf(r);
    out.emplace_back(c.begin(), c.end());
  }
  return out;
}

void LinkRowToSelectedFixtures(FixtureFloor& f, int32_t row) {
  for (size_t i = 0; i < f.Fixtures.size(); ++i) {
    if (f.Fixtures[i].State != 1) continue;
    FixtureLinkRec l;
    l.Row = row + 1;  // the file counts the grid's rows below its header
    l.FixtureIndex = static_cast<int32_t>(i);
    // The opening's index is stored as a float.
    l.OpeningNumber = static_cast<float>(f.Fixtures[i].OpeningIndex);
    f.Links.push_back(l);
  }
}

void AddFixtureFinalRecord(FixtureSheet& s, int32_t row) {
  // The cells are copied before their pending entry is erased, because erasing would remove what
  // RowCells returned.
  const FixtureCells c = RowCells(s, row);
  s.Pending.erase(row);
  FiniResultRow r;
  r.SetStr(row::kRoomName, 100, kFixturePartName);
  r.SetI32(row::kRoom, kFixtureRoom);
  r.SetI32(row::kPart, kFixturePart);
  r.SetStr(row::kName, 100, c[0]);
  r.SetStr(row::kSpec, 100, c[1]);
  r.SetStr(row::kUnit, 20, c[4]);
  r.SetStr(row::kWork, 100, c[3]);
  r.SetStr(row::kNote, 100, c[2]);
  r.SetStr(row::kFormula, 200, c[5]);
  // A quantity that is no number (or none) stores 0.
  double q = 0;
  if (!TryTextToReal(c[kQtyCell], q)) q = 0;
  r.SetF32(row::kQty, static_cast<float>(q));
  r.SetI32(row::kCount, 1);
  // The new record is always appended at the end, whatever its grid row was.
  s.Finals.push_back(r);
}

void UnlinkRowFromFixtures(FixtureSheet& s, FixtureFloor& f, int32_t row) {
  if (!FxValidRow(row)) return;
  const int32_t r = row + 1;
  std::vector<FixtureLinkRec> kept;
  for (FixtureLinkRec l : f.Links) {
    if (l.Row == r) continue;
    // Links to later rows move up by one, matching the erase from Finals below.
    if (l.Row > r) --l.Row;
    kept.push_back(l);
  }
  f.Links = std::move(kept);
  if (static_cast<size_t>(row) < s.Finals.size()) s.Finals.erase(s.Finals.begin() + row);
  // The grid is written anew from the final rows.
  s.Pending.clear();
}

void ReworkFixtureRow(const PlanModel& m, FixtureFloor& f, FixtureSheet& s, int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= s.Finals.size()) return;
  // The current selection is replaced by the row's linked fixtures and cleared again after, so a
  // selection made earlier does not survive this call.
  for (FixtureRec& r : f.Fixtures) r.State = 0;
  for (const FixtureLinkRec& l : f.Links)
    if (l.Row == row + 1 && l.FixtureIndex >= 0 && static_cast<size_t>(l.FixtureIndex) < f.Fixtures.size())
      f.Fixtures[static_cast<size_t>(l.FixtureIndex)].State = 1;
  FiniResultRow& stored = s.Finals[static_cast<size_t>(row)];
  float sum = 0;
  // When the evaluation fails, the stored quantity keeps its old value.
  if (EvalFixtureFormula(m, f, row::Formula(stored), sum)) stored.SetF32(row::kQty, sum);
  for (FixtureRec& r : f.Fixtures) r.State = 0;
}

bool SaveRowAsFixtureMaster(FixtureSheet& s, int32_t row) {
  const FixtureCells c = RowCells(s, row);
  const std::string key = FxKey(c);
  // A master is a duplicate when its name, spec and formula are equal and its key matches after
  // the first backslash (work and unit). The note part is not compared.
  for (const FiniMasterLayer& m : s.Masters)
    if (m.Str(kFxMasterName, 100) == c[0] && m.Str(kFxMasterSpec, 100) == c[1] &&
        FxAfterFirstBackslash(m.Str(kFxMasterKey, 100)) == FxAfterFirstBackslash(key) && m.Str(kFxMasterFormula, 100) == c[5])
      return false;
  FiniMasterLayer m;
  m.SetI32(kFxMasterPart, kFixturePart);
  m.SetStr(kFxMasterFormula, 100, c[5]);
  m.SetStr(kFxMasterName, 100, c[0]);
  m.SetStr(kFxMasterSpec, 100, c[1]);
  m.SetStr(kFxMasterKey, 100, key);
  s.Masters.push_back(m);
  return true;
}

std::vector<std::vector<std::string>> FixtureMasterGridRows(const FixtureSheet& s) {
  std::vector<std::vector<std::string>> out;
  for (const FiniMasterLayer& m : s.Masters) {
    const std::string key = m.Str(kFxMasterKey, 100);
    // The columns are: name, spec, the key up to its first backslash, formula and the full key.
    out.push_back({m.Str(kFxMasterName, 100), m.Str(kFxMasterSpec, 100), key.substr(0, key.find('\\')),
                   m.Str(kFxMasterFormula, 100), key});
  }
  return out;
}

void DeleteFixtureMaster(FixtureSheet& s, int32_t master) {
  if (master >= 0 && static_cast<size_t>(master) < s.Masters.size()) s.Masters.erase(s.Masters.begin() + master);
}

bool CopyFixtureMaster(FixtureSheet& s, int32_t master, int32_t row) {
  if (master < 0 || static_cast<size_t>(master) >= s.Masters.size() || !FxValidRow(row)) return false;
  const FiniMasterLayer& m = s.Masters[static_cast<size_t>(master)];
  FixtureCells& c = RowCells(s, row);
  c[0] = m.Str(kFxMasterName, 100);
  c[1] = m.Str(kFxMasterSpec, 100);
  const std::string key = m.Str(kFxMasterKey, 100);
  const size_t a = key.find('\\');
  const size_t b = a == std::string::npos ? std::string::npos : key.find('\\', a + 1);
  c[2] = key.substr(0, a);
  // The key is split at its first two backslashes: "a\b\c" gives a, b, c, and "a" gives a with two
  // empty cells. The quantity cell is left as it was.
  c[3] = a == std::string::npos ? "" : key.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
  c[4] = b == std::string::npos ? "" : key.substr(b + 1);
  c[5] = m.Str(kFxMasterFormula, 100);
  return true;
}

namespace {

template <class R>
std::vector<R> FxReadRawList(const std::optional<fs::path>& file) {
  // A missing file, or a read that yields nothing, gives an empty list. A FileError is shown to
  // the user and also gives an empty list.
  if (!file) return {};
  try {
    auto list = ReadRawRecordFile<R>(*file);
    return list ? std::move(*list) : std::vector<R>{};
  } catch (const FileError& e) {
    ShowError(e.what());
    return {};
  }
}

}  // namespace

std::vector<FiniResultRow> ReadFixtureFinals(const fs::path& work, int32_t floor) {
  // The file is looked for regardless of letter case; a missing file reads as no rows.
  return FxReadRawList<FiniResultRow>(FindNoCase(work, FixtureFinalFileName(floor)));
}

void WriteFixtureFinals(const fs::path& work, int32_t floor, const std::vector<FiniResultRow>& rows) {
  // The name is resolved regardless of letter case, so an existing file with different case is the
  // one written.
  WriteFileAtomic(ResolveNoCase(work, FixtureFinalFileName(floor)), EncodeRawRecords(rows));
}

std::vector<FiniMasterLayer> ReadFixtureMasters(const fs::path& folder) {
  return FxReadRawList<FiniMasterLayer>(FindNoCase(folder, kFixMasterFileName));
}

void WriteFixtureMasters(const fs::path& folder, const std::vector<FiniMasterLayer>& list) {
  WriteFileAtomic(ResolveNoCase(folder, kFixMasterFileName), EncodeRawRecords(list));
}

}  // namespace vorb
