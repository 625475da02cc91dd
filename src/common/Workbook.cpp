/*
 * Writes the workbook into a hidden temporary file in the target's folder, closes it and only then
 * renames it onto the target, so an older file is replaced only by a complete one. Every failure
 * goes through the one fail path, which deletes the temporary file if there is one and throws
 * FileError naming the target.
 */
#include "common/Workbook.h"

#include <xlsxwriter.h>

#include <algorithm>

#include "common/Cp932.h"
#include "common/Files.h"

namespace vorb {

void WriteWorkbook(const std::filesystem::path& file, const std::vector<std::vector<std::string>>& rows,
                   int fitColumns) {
  const std::filesystem::path temp = HiddenTempPath(file.parent_path());
  auto fail = [&] {
    std::error_code ec;
    if (!temp.empty()) DiskRemove(temp, ec);
    throw FileError(file, WriteFailedMessage(file));
  };
  if (temp.empty()) fail();
  lxw_workbook* book = workbook_new(temp.c_str());
  if (!book) fail();
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  // A negative fitColumns fits no column.
  std::vector<size_t> widths(static_cast<size_t>(std::max(fitColumns, 0)), 0);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& text = rows[r][c];
      if (!text.empty())
        worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), text.c_str(), nullptr);
      // Widths count cp932 bytes, so a column whose longest text has 12 of them becomes 13 wide.
      if (c < widths.size()) widths[c] = std::max(widths[c], Cp932Length(text));
    }
  // A column is as wide as its longest text (a double-byte character takes
  // two character widths), never narrower than the sheet's default.
  for (size_t c = 0; c < widths.size(); ++c)
    worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                         std::max(8.43, static_cast<double>(widths[c]) + 1.0), nullptr);
  if (workbook_close(book) != LXW_NO_ERROR) fail();
  std::error_code ec;
  if (!DiskRename(temp, file, ec)) fail();
}

}  // namespace vorb
