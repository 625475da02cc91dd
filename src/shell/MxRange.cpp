/*
 * Holds the entry rules of the input-defaults form. They edit G().RangeMaxData and
 * G().ReinBarTypeTable in place, and nothing reaches disk until MxRangeClose. Numeric setters
 * validate through CheckReal or CheckInt and store only on success. Name setters cut a text to its
 * byte width before the duplicate check.
 */
#include "shell/MxRange.h"

#include "common/Cp932.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// Rows below 10 are the built-in rebar kinds: their names are never stored and the grid cursor
// never lands on their column 1.
constexpr int32_t kFirstUserKind = 10;
constexpr size_t kFormworkNameBytes = 8;
constexpr size_t kRebarNameBytes = 4;

RangeMaxRec& Data() { return G().RangeMaxData; }

bool CheckReal(const std::string& text, float lo, float hi, float& value) {
  // The globals must be set before CheckRangeText, which reads them; a refused text stores
  // nothing.
  ChkIsInt = 0;
  ChkMinReal = lo;
  ChkMaxReal = hi;
  if (!CheckRangeText(text)) return false;
  double v = 0;
  TryTextToReal(text, v);
  value = static_cast<float>(v);
  return true;
}

bool CheckInt(const std::string& text, int32_t lo, int32_t hi, int32_t& value) {
  ChkIsInt = 1;
  ChkMinInt = lo;
  ChkMaxInt = hi;
  if (!CheckRangeText(text)) return false;
  TryTextToInt(text, value);
  return true;
}

float* ThicknessField(ThickGrid grid, int32_t row) {
  RangeMaxRec& d = Data();
  // Rubble has only row 1; the other grids index rows 1..5 directly, leaving element 0 unused. Any
  // other row gives nullptr, which SetThickness refuses and Thickness reads as 0.
  if (grid == ThickGrid::Rubble) return row == 1 ? &d.RubbleThick : nullptr;
  if (row < 1 || row > 5) return nullptr;
  return grid == ThickGrid::LeanConc ? &d.LeanConcThick[static_cast<size_t>(row)]
                                     : &d.GravelThick[static_cast<size_t>(row)];
}

}  // namespace

void MxRangeLoad(const fs::path& workFolder) {
  // The upgrade runs first so that older files are read as the New2 ones. Both reads share one
  // try, so a damaged RangeMaxNew2.vrb also skips the grade file.
  MxRangeDataConvertForData(workFolder);
  try {
    if (auto r = ReadRangeMaxFile(workFolder)) G().RangeMaxData = std::move(*r);
    if (auto t = ReadReinBarTypeFile(workFolder)) G().ReinBarTypeTable = std::move(*t);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

std::string SetFormworkName(int32_t row, const std::string& text) {
  if (row < 1 || row > 100) return {};
  auto& names = Data().FormworkName;
  // The cut comes before the check, so texts equal in their first 8 bytes count as duplicates.
  // Example: row 3 given row 1's name shows the message and stores an empty name.
  std::string name = CutToBytes(text, kFormworkNameBytes);
  for (int32_t r = 1; r < row; ++r) {
    if (!name.empty() && names[static_cast<size_t>(r - 1)] == name) {
      ShowMessage(kFormworkDuplicateMessage);
      name.clear();
      break;
    }
  }
  names[static_cast<size_t>(row - 1)] = name;
  return name;
}

std::string SetRebarName(int32_t row, const std::string& text) {
  auto& names = Data().RebarName;
  // Rows outside 10..kMaxRebarKind store nothing and return the held name, or an empty text
  // outside 1..100. Names are indexed by kind, so the check of rows 1..row-1 includes the fixed
  // names.
  if (row < kFirstUserKind || row > kMaxRebarKind) return row >= 1 && row <= 100 ? names[static_cast<size_t>(row)] : "";
  std::string name = CutToBytes(text, kRebarNameBytes);
  for (int32_t r = 1; r < row; ++r) {
    if (!name.empty() && names[static_cast<size_t>(r)] == name) {
      ShowMessage(kRebarDuplicateMessage);
      name.clear();
      break;
    }
  }
  names[static_cast<size_t>(row)] = name;
  return name;
}

bool SetRebarWeight(int32_t row, const std::string& text) {
  float v = 0;
  if (row < 1 || row > 100 || !CheckReal(text, -99.99f, 99.99f, v)) return false;
  Data().RebarWeight[static_cast<size_t>(row)] = v;
  return true;
}

std::string RebarWeightText(int32_t row) {
  return PadLeftBlanks(FormatFix3(Data().RebarWeight[static_cast<size_t>(row)]), 8);
}

std::string SetRebarGrade(int32_t row, const std::string& text) {
  if (row < 1 || row > 100) return {};
  auto& grades = G().ReinBarTypeTable.Grade;
  size_t i = static_cast<size_t>(row - 1);
  // Row 1 has no row above, so an empty text there stores an empty grade; an empty text on row 5
  // stores row 4's grade.
  if (!text.empty() || row == 1)
    grades[i] = CutToBytes(text, ReinBarTypeRec::kGradeBytes);
  else
    grades[i] = grades[i - 1];
  return grades[i];
}

void MoveIronCursor(GridKey key, int32_t& row, int32_t& col) {
  switch (key) {
    case GridKey::Enter:
      if (col < 3) {
        ++col;
      } else if (row < 100) {
        ++row;
        // Enter at column 3 goes to the next row's column 1, or to column 2 on rows 1..9; at row
        // 100 it stays put.
        col = row >= kFirstUserKind ? 1 : 2;
      }
      break;
    case GridKey::Up:
      if (row > 1 && !(row == kFirstUserKind && col == 1)) --row;
      break;
    case GridKey::Down:
      if (row < 100) ++row;
      break;
    case GridKey::Left:
      col = col == 1 ? 3 : col - 1;
      // Example: row 5 column 2 moves to column 1, which rows 1..9 skip, so it wraps on to 3.
      if (col == 1 && row < kFirstUserKind) col = 3;
      break;
    case GridKey::Right:
      if (col == 3)
        col = row < kFirstUserKind ? 3 : 1;
      else
        ++col;
      break;
  }
}

bool SetThickness(ThickGrid grid, int32_t row, const std::string& text) {
  float* field = ThicknessField(grid, row);
  float v = 0;
  if (!field || !CheckReal(text, -99.99f, 99.99f, v)) return false;
  *field = v;
  return true;
}

float Thickness(ThickGrid grid, int32_t row) {
  float* field = ThicknessField(grid, row);
  return field ? *field : 0.0f;
}

std::string ThicknessText(float value) { return PadLeftBlanks(FormatFix3(value), 10); }

bool SetWebDepth(DepthEdit edit, const std::string& text) {
  float v = 0;
  if (!CheckReal(text, 0.0f, 99.99f, v)) return false;
  RangeMaxRec& d = Data();
  switch (edit) {
    case DepthEdit::Mm1: d.WebDepthFrom1 = v; break;
    case DepthEdit::Mm2:
    // Adjacent ranges share a boundary, so typing 1.5 in Mm2 or Mx1 sets both WebDepthFrom2 and
    // WebDepthTo1 to 1.5.
    case DepthEdit::Mx1: d.WebDepthFrom2 = d.WebDepthTo1 = v; break;
    case DepthEdit::Mm3:
    case DepthEdit::Mx2: d.WebDepthFrom3 = d.WebDepthTo2 = v; break;
  }
  return true;
}

std::string WebDepthText(DepthEdit edit) {
  const RangeMaxRec& d = Data();
  float v = 0;
  switch (edit) {
    case DepthEdit::Mm1: v = d.WebDepthFrom1; break;
    case DepthEdit::Mm2: v = d.WebDepthFrom2; break;
    case DepthEdit::Mm3: v = d.WebDepthFrom3; break;
    case DepthEdit::Mx1: v = d.WebDepthTo1; break;
    case DepthEdit::Mx2: v = d.WebDepthTo2; break;
  }
  return PadLeftBlanks(FormatUp2(v), 4);
}

bool SetWebKind(int32_t row, const std::string& text) {
  RangeMaxRec& d = Data();
  for (size_t k = 1; k <= kMaxRebarKind; ++k) {
    if (d.RebarName[k] != text) continue;
    if (row >= 1 && row <= 4)
      d.WebBarKind[static_cast<size_t>(row)] = static_cast<int32_t>(k);
    else if (row == 5)
      d.TieBarKind = static_cast<int32_t>(k);
    return true;
  }
  return false;
}

bool SetWebCount(int32_t row, const std::string& text) {
  int32_t v = 0;
  if (!CheckInt(text, 0, 9999, v)) return false;
  RangeMaxRec& d = Data();
  if (row >= 1 && row <= 4)
    d.WebBarCount[static_cast<size_t>(row)] = v;
  else if (row == 5)
    d.TieBarPitch = v;
  return true;
}

void MxRangeClose(const fs::path& workFolder, const fs::path& shareFolder) {
  const GlobalState& g = G();
  // The work folder is written first; a FileError there ends the close before the shared-data
  // question is asked.
  WriteRangeMaxFile(workFolder, g.RangeMaxData);
  WriteReinBarTypeFile(workFolder, g.ReinBarTypeTable);
  if (UI().Ask(MsgKind::Confirmation, kSharedDefaultsQuestion, Buttons::YesNo, Answer::Yes, false) ==
      Answer::Yes) {
    WriteRangeMaxFile(shareFolder, g.RangeMaxData);
    WriteReinBarTypeFile(shareFolder, g.ReinBarTypeTable);
  }
}

}  // namespace vorb
