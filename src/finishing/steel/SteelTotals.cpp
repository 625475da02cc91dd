/*
 * Computes the quantities of the steel estimate's coverings and reports them. Each covering record
 * names a member object of a floor and a formula. EvaluateSteelCovering binds the record's sizes
 * as variables and evaluates the formula; for H sections it also binds the thicknesses taken from
 * the member's size text. A wall covering gets the formula W*H less the areas of the openings
 * linked to that wall. Coverings and their face points are kept per floor in SteelEst<n>.vrb and
 * SteelEstSpH<n>.vrb. The detail and totals grids read the coverings of the chosen floors and
 * first build members for any floor that has none; the totals can also be written as a CP932 CSV.
 */
#include "finishing/steel/SteelTotals.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Formula.h"
#include "common/FormulaEvaluate.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "shell/TextUtils.h"

namespace vorb {

namespace {

constexpr const char* kKindNames[] = {"", "柱", "間柱", "大梁", "小梁", "片持梁", "床", "壁"};

// A text that is not a number gives 0.
float Number(const std::string& text) {
  double v = 0;
  return TryTextToReal(text, v) ? static_cast<float>(v) : 0.0f;
}

// Returns the value as FormatFix3D writes it, read back as a number.
float Fix3(double v) { return Number(FormatFix3D(v)); }

const double kPi = 3.14159265358979323846;
// The most records a covering file is read with: far beyond any floor, so
// that only a damaged count stops at it.
constexpr int64_t kMaxFileRecords = 1000000;

// Gives the area of an arch over a chord a with rise c. r is the circle's radius from the half
// chord h and the rise c. The area is the sector less the triangle under it, or, when the rise is
// above h, the circle less the smaller segment. For a = 2 and c = 0.5: r = 1.25 and atan(1 / 0.75)
// ≈ 0.927, so the area ≈ 1.25² · 0.927 − 0.75 ≈ 0.699. For a = 2 and c = 1 the result is the half
// circle, π / 2.
double ArchArea(double a, double c) {
  const double h = a / 2;
  if (c <= 0) return 0;
  if (h > c) {
    const double r = (c * c + h * h) / (2 * c);
    if (r == c) return kPi * r * r / 2;
    return kPi * r * r * std::atan(h / (r - c)) / 3.14159 - (r - c) * a / 2;
  }
  if (h == c) return kPi * c * c / 2;
  const double r = (h * h + c * c) / (2 * c);
  return 3.14159 * r * r - (3.14159 * r * r * std::atan(h / (c - r)) / 3.14159 - (c - r) * a / 2);
}

// The floors a result list covers.
std::vector<int32_t> ResultFloors(const PlanModel& m, int32_t floor) {
  // kSteelAllFloors gives floors 1 to FloorCount; a floor out of range gives none, and the grids
  // then hold only their first row.
  std::vector<int32_t> out;
  if (floor == kSteelAllFloors) {
    for (int32_t f = 1; f <= m.FloorCount; ++f) out.push_back(f);
  } else if (floor >= 1 && floor <= m.FloorCount) {
    out.push_back(floor);
  }
  return out;
}

// Floors without objects get them, the current floor coming back after.
void BuildMissingObjects(PlanModel& m, SteelMode& s, const std::vector<int32_t>& floors) {
  // BuildSteelObjects works on m.CurFloor, which is why the floor is switched. Only floors that
  // have plan objects but no steel objects yet are built.
  const int32_t cur = m.CurFloor;
  for (int32_t f : floors)
    if (s.Floor(f).Objects.empty() && !m.Floor(f).PlanObjects.empty()) {
      m.CurFloor = f;
      BuildSteelObjects(m, s);
    }
  m.CurFloor = cur;
}

std::string FloorName(const SteelMode& s, int32_t f) {
  // A floor without a name falls back to its number.
  return static_cast<size_t>(f) < s.Panel.FloorNames.size() ? s.Panel.FloorNames[static_cast<size_t>(f)]
                                                             : std::to_string(f);
}

std::string Money(double total, int64_t price) {
  // r.Price() is the unit price times 10000, as the detail grid's 単価 column shows. The amount is
  // rounded to four places and then to a whole number, with FormatComma's spaces removed: a total
  // of 12.5 at a price of 150000 gives 187.5, which rounds to even as 188.
  const double money = std::nearbyint(total * static_cast<double>(price) / 10000.0 * 10000.0) / 10000.0;
  std::string text = FormatComma(0, 0, std::nearbyint(money));
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

}  // namespace

std::array<float, 4> ParseSteelSizeDims(const std::string& sizeText) {
  std::array<float, 4> out{};
  const size_t dash = sizeText.find('-');
  // Only a type 4 size, with a '4' just before the dash, gives values; any other size gives zeros.
  // Values stay in millimetres: "4-200*250*7*7.5" gives {200, 250, 7, 7.5}, and a missing or
  // non-number value is 0.
  if (dash == std::string::npos || dash == 0 || sizeText[dash - 1] != '4') return out;
  size_t at = dash + 1;
  for (size_t k = 0; k < 4; ++k) {
    const size_t star = sizeText.find('*', at);
    out[k] = Number(sizeText.substr(at, star == std::string::npos ? std::string::npos : star - at));
    if (star == std::string::npos) break;
    at = star + 1;
  }
  return out;
}

SteelQuantity EvaluateSteelCovering(const SteelFloorWork& f, const SteelCoveringRec& r) {
  TFormula formula;
  std::string text = r.Formula;
  // Kinds 1 to 5 are members: t1 and t2 are bound in metres from the member's size text, and H and
  // L both take HL. Kind 7, a wall, binds W and H and upper-cases the formula so that it matches
  // them. Any other kind counts as evaluated, with the value 0.
  if (r.Kind >= 1 && r.Kind <= 5) {
    formula.SetVar("A", r.A);
    formula.SetVar("B", r.B);
    formula.SetVar("t", r.T);
    // An object index outside the floor's objects gives an empty size, so t1 and t2 are 0.
    const std::string size =
        r.Object >= 0 && static_cast<size_t>(r.Object) < f.Objects.size() ? f.Objects[static_cast<size_t>(r.Object)].SizeText : "";
    const std::array<float, 4> dims = ParseSteelSizeDims(size);
    formula.SetVar("t1", dims[2] / 1000);
    formula.SetVar("t2", dims[3] / 1000);
    formula.SetVar("H", r.HL);
    formula.SetVar("L", r.HL);
  } else if (r.Kind == 7) {
    formula.SetVar("W", r.A);
    formula.SetVar("H", r.B);
    text = AsciiUpper(text);
  } else {
    return {0, true};
  }
  // A formula that throws, reports an error or is empty is not Ok and has the value 0.
  try {
    formula.SetText(text);
  } catch (const TEEvaluateError&) {
    return {0, false};
  }
  if (formula.HasError() || text.empty()) return {0, false};
  return {formula.Value(), true};
}

std::string SteelQuantityLabel(const SteelFloorWork& f, const SteelCoveringRec& r) {
  const SteelQuantity q = EvaluateSteelCovering(f, r);
  // A formula that cannot be evaluated is shown as typed.
  return r.Abbrev + "=" + (q.Ok ? FormatFix3D(q.Value) : r.Formula) + r.Unit;
}

std::string OpeningAreaText(PlanModel& m, const std::string& fitting, float wallW, float wallH) {
  // Only the first fitting with that name is used. Its empty shape text is written back into the
  // model as "1", and its empty size texts as "0".
  for (CpxFitting& x : m.PlanFittings) {
    if (x.Name != fitting) continue;
    if (x.ShapeText.empty()) x.ShapeText = "1";
    for (std::string& t : x.SizeText)
      if (t.empty()) t = "0";
    double a = Number(x.SizeText[0]), b = Number(x.SizeText[1]);
    const double c = Number(x.SizeText[2]), d = Number(x.SizeText[3]);
    // A size above 8000 stands for the whole wall width or height.
    if (a > 8000) a = wallW;
    if (b > 8000) b = wallH;
    const int32_t code = static_cast<int32_t>(Number(x.ShapeText));
    // The shape code picks the area. Codes 1–9 give the rectangle less c × d; 10 and 12 give the
    // rectangle less c × (b − d); 11 and 13 give it less d × (a − c). Code 14 gives the rectangle
    // (none when b is 0) plus an arch of rise c, 15 gives π a² and 16 a triangle; any other code
    // gives 0. Code 1 with a = 900, b = 2000, c = 100 and d = 200 gives 1800000 − 20000 = 1780000.
    double area = 0;
    if (code >= 1 && code <= 9) area = a * b - Fix3(c * d);
    else if (code == 10 || code == 12) area = a * b - Fix3(c * (b - d));
    else if (code == 11 || code == 13) area = a * b - Fix3(d * (a - c));
    else if (code == 14) area = (b == 0 ? 0 : a * b) + ArchArea(a, c);
    else if (code == 15) area = kPi * a * a;
    else if (code == 16) area = a * b / 2;
    return FormatUp2(static_cast<float>(area));
  }
  return "";
}

// Each opening linked to this object on the floor takes away its area text: openings of 1.8 and
// 0.5 give "W*H-1.8-0.5". An opening whose fitting is not found takes away nothing.
std::string WallCoveringFormula(PlanModel& m, int32_t floor, int32_t object, float wallW, float wallH) {
  std::string formula = "W*H";
  for (const FixAllRec& o : m.Floor(floor).FixAll)
    if (o.FixLink == object) {
      const std::string term = OpeningAreaText(m, o.FixName, wallW, wallH);
      if (!term.empty()) formula += "-" + term;
    }
  return formula;
}

int32_t FindWallObject(PlanModel& m, SteelMode& s, int32_t floor) {
  // Returns −1 when no wall is picked, when the floor is out of range, or when no object matches
  // the picked wall's kind, key and first run.
  if (!s.Panel.WallPicked || floor < 1 || floor > m.FloorCount) return -1;
  BuildMissingObjects(m, s, {floor});
  const std::vector<SteelObjectRec>& objects = s.Floor(floor).Objects;
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i].Kind == s.Panel.WallKind && objects[i].Key == s.Panel.WallKey &&
        objects[i].RunFirst == s.Panel.WallRun)
      return static_cast<int32_t>(i);
  return -1;
}

void StoreWallCovering(PlanModel& m, SteelMode& s, int32_t floor, int32_t object, int32_t link,
                       const std::string& formula, int32_t row) {
  SteelFloorWork& f = s.Floor(floor);
  // object must index the floor's objects. The name is cut to 20 bytes and the formula to 30, and
  // the panel's lengths go from millimetres to metres.
  SteelCoveringRec r;
  r.SlitLink = link;
  r.Kind = 7;
  r.Name = CutToBytes(f.Objects[static_cast<size_t>(object)].Name, 20);
  r.Object = object;
  TakePanelMaterial(m, s, r);
  r.Formula = CutToBytes(formula, 30);
  r.A = Number(s.Panel.Lengths[0]) / 1000;
  r.B = Number(s.Panel.Lengths[1]) / 1000;
  const std::vector<int32_t>& listed = s.Panel.CoveringRows;
  // The chosen grid row, through CoveringRows, names the covering to replace. With no valid row, a
  // new covering is appended unless the member's coverings are full, and in that case nothing is
  // stored.
  if (row >= 0 && static_cast<size_t>(row) < listed.size() && listed[static_cast<size_t>(row)] >= 0 &&
      static_cast<size_t>(listed[static_cast<size_t>(row)]) < f.Coverings.size())
    f.Coverings[static_cast<size_t>(listed[static_cast<size_t>(row)])] = r;
  else if (!MemberCoveringsFull(f, object))
    f.Coverings.push_back(r);
}

std::string SteelEstName(int32_t floor) { return "SteelEst" + std::to_string(floor) + ".vrb"; }
std::string SteelEstFacesName(int32_t floor) { return "SteelEstSpH" + std::to_string(floor) + ".vrb"; }

void LoadSteelEstimates(PlanModel& m, SteelMode& s) {
  for (int32_t fl = 1; fl <= m.FloorCount; ++fl) {
    SteelFloorWork& f = s.Floor(fl);
    // The floor is emptied first, so a file that is missing, unreadable or refused leaves the
    // floor with no coverings; PlanCovering gets one kPlanNone per plan object.
    f.Coverings.clear();
    f.Faces.clear();
    f.PlanCovering.assign(m.Floor(fl).PlanObjects.size(), kPlanNone);
    fs::path name;
    try {
      std::vector<SteelCoveringRec> records;
      std::vector<SteelPointRec> faces;
      if (auto file = FindNoCase(m.WorkFolder, SteelEstName(fl))) {
        name = *file;
        // A file that ReadCountedFile cannot read gives an empty list rather than an error.
        records = ReadCountedFile<SteelCoveringRec>(*file, kMaxFileRecords).value_or(records);
      }
      if (auto file = FindNoCase(m.WorkFolder, SteelEstFacesName(fl))) {
        name = *file;
        faces = ReadCountedFile<SteelPointRec>(*file, kMaxFileRecords).value_or(faces);
      }
      // Every face run must lie in the floor's faces.
      for (const SteelCoveringRec& r : records)
        if (r.FirstFace < 0 || r.EndFace < r.FirstFace || static_cast<size_t>(r.EndFace) > faces.size()) {
          // A run out of range refuses the whole floor: the message names the SteelEst file, and
          // the floor's lists stay empty.
          name = m.WorkFolder / SteelEstName(fl);
          throw FileError(name, DamagedFileMessage(name));
        }
      f.Coverings = std::move(records);
      f.Faces = std::move(faces);
    } catch (const FileError& e) {
      ShowError(e.what());
      continue;
    }
    // PlanCovering maps an object index to its covering. Walls are not mapped, and a later
    // covering of the same object overwrites an earlier one. Indexes at or above kMaxFileRecords
    // are passed over, which bounds the resize.
    for (size_t i = 0; i < f.Coverings.size(); ++i) {
      const int32_t obj = f.Coverings[i].Object;
      if (f.Coverings[i].Kind == 7 || obj < 0 || obj >= kMaxFileRecords) continue;
      // The floor's members may not be read yet: the list grows to them.
      if (static_cast<size_t>(obj) >= f.PlanCovering.size()) f.PlanCovering.resize(static_cast<size_t>(obj) + 1, kPlanNone);
      f.PlanCovering[static_cast<size_t>(obj)] = static_cast<int32_t>(i);
    }
  }
}

void SaveSteelEstimates(const PlanModel& m, SteelMode& s) {
  for (int32_t fl = 1; fl <= m.FloorCount; ++fl) {
    SteelFloorWork& f = s.Floor(fl);
    // A floor that fails to write shows its error, and the later floors are still written.
    try {
      WriteCountedFile(ResolveNoCase(m.WorkFolder, SteelEstName(fl)), f.Coverings);
      WriteCountedFile(ResolveNoCase(m.WorkFolder, SteelEstFacesName(fl)), f.Faces);
    } catch (const FileError& e) {
      ShowError(e.what());
    }
  }
}

SteelGrid SteelResultDetail(PlanModel& m, SteelMode& s, int32_t floor) {
  const std::vector<int32_t> floors = ResultFloors(m, floor);
  BuildMissingObjects(m, s, floors);
  SteelGrid g;
  // Row 0 is the header. Each covering then gets a row, numbered across all the floors, with its
  // value shown even when the formula failed (the value is then 0).
  g.push_back({"No", "PartStNmb", "階", "集計部位", "部屋名", "式値", "計算式", "略称", "名称", "仕様", "工事名称", "単位",
               "単価", "ｻｲｽﾞA/W", "ｻｲｽﾞB/H", "ｻｲｽﾞC", "ｻｲｽﾞH/L", " t"});
  int32_t no = 0;
  for (int32_t fl : floors) {
    const SteelFloorWork& f = s.Floor(fl);
    for (const SteelCoveringRec& r : f.Coverings) {
      const SteelQuantity q = EvaluateSteelCovering(f, r);
      g.push_back({std::to_string(++no), std::to_string(r.Object), FloorName(s, fl),
                   r.Kind >= 1 && r.Kind <= 7 ? kKindNames[r.Kind] : "", r.Name, FormatFix3D(q.Value), r.Formula,
                   r.Abbrev, r.MatName, r.Spec, r.WorkType, r.Unit,
                   FormatFloatGeneral(static_cast<double>(r.Price()) / 10000.0), FormatFix3(r.A), FormatFix3(r.B),
                   FormatFix3(r.C), FormatFix3(r.HL), FormatFix3(r.T)});
    }
  }
  return g;
}

SteelGrid SteelResultTotals(PlanModel& m, SteelMode& s, int32_t floor) {
  const std::vector<int32_t> floors = ResultFloors(m, floor);
  BuildMissingObjects(m, s, floors);
  // Work types are kept in the order first met, across all the floors covered.
  std::vector<std::string> types;
  for (int32_t fl : floors)
    for (const SteelCoveringRec& r : s.Floor(fl).Coverings)
      if (std::find(types.begin(), types.end(), r.WorkType) == types.end()) types.push_back(r.WorkType);
  if (types.size() > static_cast<size_t>(kSteelMaxWorkTypes)) {
    ShowError("工種が" + std::to_string(kSteelMaxWorkTypes) + "を超えています。集計できません。");
    return {};
  }
  // Column 0 holds the row number, 1 the work type or abbreviation, 2 the total, 3 the unit, 4 the
  // amount, and 4 + n floor n. Row 0 holds the column numbers.
  const size_t cols = static_cast<size_t>(m.FloorCount) + 5;
  SteelGrid g(1, std::vector<std::string>(cols));
  for (size_t c = 1; c < cols; ++c) g[0][c] = std::to_string(c);
  // Each work type gets a header row, then one row per abbreviation under it, then a blank row.
  for (const std::string& type : types) {
    std::vector<std::string> header(cols);
    header[1] = type;
    header[2] = "合計";
    header[3] = "単位";
    header[4] = "合計金額";
    for (int32_t fl = 1; fl <= m.FloorCount; ++fl) header[4 + static_cast<size_t>(fl)] = FloorName(s, fl);
    g.push_back(header);
    const size_t first = g.size();
    for (int32_t fl : floors) {
      const SteelFloorWork& f = s.Floor(fl);
      for (const SteelCoveringRec& r : f.Coverings) {
        if (r.WorkType != type) continue;
        const double v = EvaluateSteelCovering(f, r).Value;
        const size_t col = 4 + static_cast<size_t>(fl);
        // The search starts at this type's first row, so the same abbreviation under two work
        // types makes two rows.
        size_t row = first;
        while (row < g.size() && g[row][1] != r.Abbrev) ++row;
        if (row == g.size()) {
          std::vector<std::string> line(cols);
          line[1] = r.Abbrev;
          line[col] = FormatFix3D(v);
          line[2] = FormatFix3D(v);
          line[3] = r.Unit;
          line[4] = Money(Number(line[2]), r.Price());
          g.push_back(line);
          continue;
        }
        std::vector<std::string>& line = g[row];
        // Each floor column adds up, and a zero sum blanks the cell. The total is summed again
        // over every floor column, and the amount is taken at the price of the covering just
        // added: 1.5 on floor 1 and 2.0 on floor 2 total 3.5.
        const double sum = Number(line[col]) + v;
        line[col] = sum == 0 ? "" : FormatFix3D(sum);
        double total = 0;
        for (int32_t k = 1; k <= m.FloorCount; ++k) total += Number(line[4 + static_cast<size_t>(k)]);
        line[2] = FormatFix3D(total);
        line[4] = Money(total, r.Price());
      }
    }
    g.push_back(std::vector<std::string>(cols));
  }
  // The blank row after the last work type is not written.
  if (g.size() > 1) g.pop_back();
  // Every row is numbered, blank ones included, because SteelGridCsv stops at the first row whose
  // column 0 is empty.
  for (size_t r = 1; r < g.size(); ++r) g[r][0] = std::to_string(r);
  return g;
}

std::string SteelGridCsv(const SteelGrid& g) {
  std::string out;
  // Row 0 and column 0 are never written. A quote inside a cell is doubled, each cell ends with a
  // comma and each row with CR LF, and one more CR LF ends the text.
  for (size_t r = 1; r < g.size() && !g[r].empty() && !g[r][0].empty(); ++r) {
    for (size_t c = 1; c < g[r].size(); ++c) {
      std::string cell;
      for (char ch : g[r][c]) {
        if (ch == '"') cell += '"';
        cell += ch;
      }
      out += "\"" + cell + "\",";
    }
    out += "\r\n";
  }
  return out + "\r\n";
}

void WriteSteelTotalsCsv(const PlanModel& m, const SteelGrid& g) {
  try {
    // The text is converted to CP932 before writing; a failure is shown, not thrown.
    WriteFileAtomic(ResolveNoCase(m.WorkFolder, kSteelTotalsCsv), ToCp932(SteelGridCsv(g)));
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

}  // namespace vorb
