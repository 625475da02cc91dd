// Spreadsheet workbooks (.xlsx) written through libxlsxwriter: one sheet of
// texts, as the spreadsheet exports of the windows hand it over.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorb {

// Writes rows of texts (UTF-8) into the first sheet, every cell a string,
// and fits the widths of the first fitColumns columns to their texts. The
// file is complete before it takes the place of an older one. Throws
// FileError naming the file when it cannot be written.
void WriteWorkbook(const std::filesystem::path& file, const std::vector<std::vector<std::string>>& rows,
                   int fitColumns);

}  // namespace vorb
