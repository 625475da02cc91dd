/*
 * Reads and writes the take-off window's small side files. The memo grid goes to and from cp932
 * comma text: parsing splits each line and always ends with one empty row, while writing drops
 * trailing empty rows and quotes every cell. The other loaders read a first line or a shared list,
 * show file errors in a message and fall back to a default. The matching text functions give the
 * lines written back, each ended by CR LF.
 */
#include "takeoff/data/CfSmallFiles.h"

#include "common/Numerics.h"

namespace vorb {

namespace {

// Blanks are the control characters and space, NUL excluded. Where char is signed, bytes above
// 0x7F are negative, so multibyte text never counts as blank.
bool IsBlank(char c) { return c > 0 && c <= ' '; }

bool EmptyRow(const MemoRow& r) {
  for (const auto& c : r)
    if (!c.empty()) return false;
  return true;
}

void DropEmptyTail(std::vector<MemoRow>& rows) {
  while (!rows.empty() && EmptyRow(rows.back())) rows.pop_back();
}

std::string Quoted(const std::string& cell) {
  std::string out = "\"";
  for (char c : cell) {
    out += c;
    // A quote inside a cell is doubled, so a"b is written as "a""b".
    if (c == '"') out += '"';
  }
  return out + "\"";
}

}  // namespace

std::string MemoFileText(const std::vector<MemoRow>& rows) {
  // Works on a copy, so the caller's grid keeps its trailing empty row for the next memo.
  std::vector<MemoRow> kept = rows;
  DropEmptyTail(kept);
  std::string text;
  for (const auto& r : kept) {
    for (const auto& cell : r) text += Quoted(cell) + ",";
    text += "\r\n";
  }
  return ToCp932(text);
}

std::vector<std::string> SplitCommaText(const std::string& line) {
  std::vector<std::string> fields;
  size_t p = 0, n = line.size();
  auto skipBlanks = [&] {
    while (p < n && IsBlank(line[p])) ++p;
  };
  skipBlanks();
  while (p < n) {
    std::string field;
    // A quoted field reads to its closing quote. An unquoted field stops at a blank or a comma, so
    // the line a b,c gives the three fields a, b and c.
    if (line[p] == '"') {
      ++p;
      while (p < n) {
        if (line[p] == '"') {
          // A doubled quote gives one quote, so "a""b" reads as a"b. A single quote ends the
          // field, and a missing closing quote runs to the end of the line.
          if (p + 1 < n && line[p + 1] == '"') {
            field += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        field += line[p++];
      }
    } else {
      while (p < n && !IsBlank(line[p]) && line[p] != ',') field += line[p++];
    }
    fields.push_back(field);
    skipBlanks();
    // Only one comma is consumed per field. In a,,b the second comma starts an empty field, giving
    // a, an empty field and b. A trailing comma adds no field, so the comma the writer puts after
    // every cell reads back cleanly.
    if (p < n && line[p] == ',') {
      ++p;
      skipBlanks();
    }
  }
  return fields;
}

std::vector<MemoRow> ParseMemoText(const std::string& cp932) {
  std::string text = FromCp932(cp932);
  std::vector<MemoRow> rows;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    MemoRow row;
    auto fields = SplitCommaText(line);
    // Fields beyond the row's fixed width are dropped, and missing fields stay empty.
    for (size_t i = 0; i < fields.size() && i < row.size(); ++i) row[i] = fields[i];
    rows.push_back(row);
    if (end == std::string::npos) break;
    // A CR LF pair counts as one break, while a lone CR or LF also ends a line. So a text of a,
    // CR, CR, b gives an empty middle row.
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  DropEmptyTail(rows);
  // The empty row is added after trimming, so an empty file or one of only blank lines still gives
  // exactly one row.
  rows.push_back(MemoRow{});
  return rows;
}

void LoadMemoFile(TComplexFormulaData& d) {
  d.MemoRows = {MemoRow{}};
  auto file = FindNoCase(d.WorkFolder, "MyMemo.csv");
  // With no file, the grid stays the single empty row set above. A read error is shown and also
  // keeps it.
  if (!file || !fs::is_regular_file(*file)) return;
  try {
    if (auto bytes = ReadFileBytes(*file)) d.MemoRows = ParseMemoText(std::string(bytes->begin(), bytes->end()));
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

void LoadMeasureUnit(TComplexFormulaData& d) {
  std::string text = "0";
  try {
    if (auto line = ReadFirstLine(d.WorkFolder, "MeasureUnit.txt")) text = *line;
  } catch (const FileError& e) {
    ShowError(e.what());
    return;
  }
  int32_t index = 0;
  // A missing file reads as "0" and sets index 0. Text that is no integer, like a read error,
  // keeps the index already held.
  if (!TryTextToInt(text, index)) {
    ShowError("'" + text + "' は整数ではありません。\r\n" + PathText(d.WorkFolder / "MeasureUnit.txt"));
    return;
  }
  d.MeasureUnitIndex = index;
}

std::string MeasureUnitText(const TComplexFormulaData& d) { return std::to_string(d.MeasureUnitIndex) + "\r\n"; }

void LoadMergedFnList(TComplexFormulaData& d) {
  d.MergedFileList.clear();
  try {
    if (auto line = ReadFirstLine(d.WorkFolder, "ComplexformulaMergedFnList.txt")) d.MergedFileList = CutToBytes(*line, 180);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

std::string MergedFnListText(const TComplexFormulaData& d) { return ToCp932(d.MergedFileList) + "\r\n"; }

std::string WallPaperFolderText(const TComplexFormulaData& d) { return ToCp932(d.WallPaperFolder) + "\r\n"; }

void LoadFxFiles(TComplexFormulaData& d) {
  d.CfFittingFilters = ReadTakeoffList<CfNamedEntryRec>(d, d.ShareFolder, "FxEstimation.vrb").value_or(std::vector<CfNamedEntryRec>{});
  // An empty or unreadable shared list gets its defaults: three fitting filters with values 0, 1
  // and 2, and two formula templates.
  if (d.CfFittingFilters.empty())
    d.CfFittingFilters = {NamedEntry(0, "AD/AW/S/LDS/"), NamedEntry(1, "WD/F/"), NamedEntry(2, "")};
  d.CfFormulaTemplates = ReadTakeoffList<CfNamedEntryRec>(d, d.ShareFolder, "FxFormula.vrb").value_or(std::vector<CfNamedEntryRec>{});
  if (d.CfFormulaTemplates.empty()) d.CfFormulaTemplates = {NamedEntry(1, "2*(W+H)"), NamedEntry(2, "W*H")};
}

}  // namespace vorb
