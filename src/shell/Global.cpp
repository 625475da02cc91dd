#include "shell/Global.h"

#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/SubRoutine.h"

namespace vorb {

GlobalState& G() {
  static GlobalState state;
  return state;
}

std::optional<ZatsuNameRec> ReadZatsuNameFile(const fs::path& folder) {
  return ReadBlockFileNoCase<ZatsuNameRec>(folder, kZatsuNameFileName);
}

void WriteZatsuNameFile(const fs::path& folder, const ZatsuNameRec& r) {
  WriteBlockFileNoCase(folder, kZatsuNameFileName, r);
}

namespace {

// Runs one read; a file that exists but cannot be read is reported by name
// and the read is skipped. Returns false in that case.
template <class F>
bool Reported(F read) {
  try {
    read();
    return true;
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
}

template <class R>
void ReadInto(std::optional<R> (*read)(const fs::path&), const fs::path& folder, R& into) {
  Reported([&] {
    if (auto r = read(folder)) into = std::move(*r);
  });
}

// Steps shared by Data_Init and Data_Read, up to the header.
void ReadDefaultsAndHeader(GlobalState& g, const fs::path& workFolder, const fs::path& shareFolder) {
  // Built-in defaults.
  PutStartupRangeMax(g.RangeMaxData);
  ClearGrades(g.ReinBarTypeTable);

  // Input defaults and grades: the work folder's own, else the shared ones.
  // A project with its own defaults takes the grades only from itself.
  MxRangeDataConvertForData(workFolder);
  if (ExistsNoCase(workFolder, kRangeMaxFileName)) {
    ReadInto(&ReadRangeMaxFile, workFolder, g.RangeMaxData);
    ReadInto(&ReadReinBarTypeFile, workFolder, g.ReinBarTypeTable);
  } else {
    MxRangeDataConvertForProg(shareFolder);
    ReadInto(&ReadRangeMaxFile, shareFolder, g.RangeMaxData);
    ReadInto(&ReadReinBarTypeFile, shareFolder, g.ReinBarTypeTable);
  }

  // Input-processing settings: shared folder only.
  PutInpCondDefaults(g.InpCondBlock);
  ReadInto(&ReadInpCondFile, shareFolder, g.InpCondBlock);

  // Names of the miscellaneous parts: the shared names, then the project's.
  g.ZatsuPartNames = {"", "雑１", "雑２", "雑３"};
  for (const fs::path& folder : {shareFolder, workFolder}) {
    Reported([&] {
      if (auto z = ReadZatsuNameFile(folder))
        for (size_t k = 1; k <= 3; ++k) g.ZatsuPartNames[k] = z->Names[k];
    });
  }

  // The header. A damaged header is not carried over from the project
  // loaded before: it is reported and the header is emptied.
  if (!Reported([&] {
        if (auto h = ReadBukkenHeaderFile(workFolder)) g.BukkenHeader = std::move(*h);
      }))
    g.BukkenHeader = BukkenHeaderRec{};
}

void BuildAndLoadFloorNames(GlobalState& g, const fs::path& workFolder) {
  if (!BuildFloorNames(g.BukkenHeader.BasementFloors, g.BukkenHeader.AboveFloors,
                       g.BukkenHeader.PenthouseFloors)) {
    // Counts the floor tables cannot hold (reported already): the project
    // is left with the foundation alone rather than the floors of the
    // project loaded before, until the overview sets its counts.
    BuildFloorNames(0, 0, 0);
    return;
  }
  LoadFloorNames(workFolder);
}

bool FloorCountPlausible(int32_t n) { return n >= 0 && n <= 9999; }

}  // namespace

void Data_Init(const fs::path& workFolder, const fs::path& shareFolder) {
  GlobalState& g = G();
  ReadDefaultsAndHeader(g, workFolder, shareFolder);
  BuildAndLoadFloorNames(g, workFolder);
  // A new project starts outside the wall-structure mode.
  g.WallModeCode = 0;
}

void Data_Read(const fs::path& workFolder, const fs::path& shareFolder) {
  GlobalState& g = G();
  ReadDefaultsAndHeader(g, workFolder, shareFolder);
  const BukkenHeaderRec& h = g.BukkenHeader;
  if (FloorCountPlausible(h.BasementFloors) && FloorCountPlausible(h.AboveFloors) &&
      FloorCountPlausible(h.PenthouseFloors)) {
    BuildAndLoadFloorNames(g, workFolder);
  } else {
    ShowError(kDamagedHeaderMessage, true);
    RemoveNoCase(workFolder, kBukkenFileName);
    g.BukkenHeader = BukkenHeaderRec{};
  }
  g.WallModeCode = 0;
  Reported([&] {
    if (auto code = ReadWallModeFile(workFolder)) g.WallModeCode = *code;
  });
}

// --- number texts ----------------------------------------------------------

namespace {

// The value of a text made by FormatFloatFixed.
double ValueOf(const std::string& t) {
  double v = 0;
  TryTextToReal(t, v);
  return v;
}

// FormatFloatFixed(m, 2) of a magnitude m as the integer of its digits
// (its value times 100), for an m under 10^7 whose hundredths lie clearly
// off a rounding half: the digits are then m × 100 rounded to the nearest
// integer, and the text's value, as reading it gives it, is that integer
// divided by 100 (both exact doubles, one correctly rounded division).
// False for any other m, which takes the general way.
bool HundredthsOf(double m, uint64_t& n) {
  const double s = m * 100;
  if (!(s < 1e9)) return false;
  const double whole = std::floor(s);
  const double part = s - whole;
  if (std::fabs(part - 0.5) < 1e-6) return false;
  n = static_cast<uint64_t>(whole) + (part > 0.5 ? 1 : 0);
  return true;
}

// The text of n hundredths, with a minus sign when asked: "0.05", "-12.50".
std::string HundredthsText(uint64_t n, bool minus) {
  char buf[24];
  char* p = buf + sizeof buf;
  *--p = static_cast<char>('0' + n % 10);
  *--p = static_cast<char>('0' + n / 10 % 10);
  *--p = '.';
  n /= 100;
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (minus) *--p = '-';
  return std::string(p, buf + sizeof buf);
}

std::string FormatUp2Of(double x, bool single) {
  // Most quantities a run sums are nothing at all.
  if (std::fabs(x) < 0.0001) return "0.00";
  double m = std::fabs(x);
  // The text and its value without reading back the text just made.
  std::string t;
  double shown;
  if (uint64_t n; HundredthsOf(m, n)) {
    shown = static_cast<double>(n) / 100;
    if (!(m - shown > 0.0049)) return HundredthsText(n, x < 0);
  } else {
    t = FormatFloatFixed(m, 2);
    shown = ValueOf(t);
  }
  if (m - shown > 0.0049) {
    double up = shown + 0.01;
    t = FormatFloatFixed(single ? static_cast<double>(static_cast<float>(up)) : up, 2);
  }
  return x < 0 ? "-" + t : t;
}

bool EndsWithZero(const std::string& t) { return !t.empty() && t.back() == '0'; }

}  // namespace

std::string FormatFix0(float x) { return FormatFloatFixed(x, 0); }

std::string FormatUp1(float x) {
  if (std::fabs(static_cast<double>(x)) < 0.0001) x = 0;
  std::string t = FormatFloatFixed(x, 1);
  if (static_cast<double>(x) - ValueOf(t) <= 0.049) return t;
  return FormatFloatFixed(static_cast<float>(ValueOf(t) + 0.1), 1);
}

bool FormatUp2DHundredths(double x, uint64_t& n) {
  if (std::fabs(x) < 0.0001) return false;
  const double m = std::fabs(x);
  return HundredthsOf(m, n) && !(m - static_cast<double>(n) / 100 > 0.0049);
}

std::string FormatUp2(float x) { return FormatUp2Of(x, true); }
std::string FormatUp2D(double x) { return FormatUp2Of(x, false); }
std::string FormatFix3(float x) { return FormatFloatFixed(x, 3); }
std::string FormatFix3D(double x) { return FormatFloatFixed(x, 3); }

std::string FormatTrim3(float x) {
  std::string t = FormatFloatFixed(x, 3);
  // An exponent form has no decimals to trim (its last zero is the exponent's).
  if (t.find('E') != std::string::npos) return t;
  bool point = t.find('.') != std::string::npos;
  for (int i = 0; i < 2; ++i)
    if (point && EndsWithZero(t)) t.pop_back();
  if (t.find(".0") != std::string::npos && EndsWithZero(t)) t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}

std::string FormatFix4(float x) { return FormatFloatFixed(x, 4); }
std::string FormatFix5(float x) { return FormatFloatFixed(x, 5); }

double RoundTo2(float x) { return ValueOf(FormatFloatFixed(x, 2)); }

std::string PadLeftBlanks(std::string_view text, int width) {
  return PadLeftBytes(text, width > 0 ? static_cast<size_t>(width) : 0);
}

// --- floor names and rebar texts --------------------------------------------

bool BuildFloorNames(int32_t basement, int32_t above, int32_t penthouse) {
  const int64_t b = basement, a = above, p = penthouse;
  if (b < 0 || a < 0 || p < 0) {
    ShowError("階数が正しくありません。\r\r地下・地上・ＰＨの階数に負の値は設定できません。");
    return false;
  }
  if (b + a + p + 1 > kMaxFloorEntries) {
    ShowError("階数の合計が多すぎます。\r\r地下・地上・ＰＨの階数の合計は" +
              std::to_string(kMaxFloorEntries - 1) + "までです。");
    return false;
  }
  GlobalState& g = G();
  const int32_t count = static_cast<int32_t>(b + a + p + 1);
  g.FloorCount = count;
  auto& names = g.FloorNameTable;
  for (int64_t i = 1; i <= count; ++i) {
    std::string name;
    if (i == 1)
      name = "基礎";
    else if (i <= b + 1)
      name = "B" + std::to_string(b - i + 2) + "F";
    else if (i <= b + a + 1)
      name = std::to_string(i - b - 1) + "F";
    else
      name = "PH" + std::to_string(i - b - a - 1) + "F";
    names[static_cast<size_t>(i)] = CutToBytes(name, kFloorNameBytes);
  }
  // From entry 2 on: "/" + the next entry's name without its last character
  // + "S"; the top entry ends in "/RS" or, with penthouse floors, "/PRS".
  // The next entry still holds its plain name when it is read.
  for (int32_t i = 2; i <= count; ++i) {
    std::string ext;
    if (i == count) {
      ext = p > 0 ? "/PRS" : "/RS";
    } else {
      std::string next = ToCp932(names[static_cast<size_t>(i + 1)]);
      if (!next.empty()) next.pop_back();
      ext = "/" + FromCp932(next) + "S";
    }
    names[static_cast<size_t>(i)] = CutToBytes(names[static_cast<size_t>(i)] + ext, kFloorNameBytes);
  }
  return true;
}

bool LoadFloorNames(const fs::path& workFolder) {
  return Reported([&] {
    auto names = ReadFloorNameFile(workFolder);
    if (!names) return;
    auto& table = G().FloorNameTable;
    for (size_t k = 0; k < names->size(); ++k) table[k + 1] = (*names)[k];
  });
}

std::string RebarKindText(int32_t k1, int32_t k2, RebarNames names) {
  auto name = [&](int32_t k) -> std::string {
    if (k < 0 || k > kMaxRebarKind) return {};
    return names[static_cast<size_t>(k)];
  };
  if (k2 < 0) return {};
  if (k1 == 0 && k2 == 0) return "D";
  if (k2 == 0) return name(k1);
  return name(k1) + "." + name(k2);
}

std::string RebarKindText(int32_t k1, int32_t k2) { return RebarKindText(k1, k2, G().RangeMaxData.RebarName); }

}  // namespace vorb
