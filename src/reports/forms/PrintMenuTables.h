// The print tables on disk: one SQLite file per table under the table's
// own name in the work folder, created with the statement texts and
// indexes of reports/PrintTables, read whole into memory for a print run,
// and rebuilt from a finished calculation run.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "reports/PrintTables.h"

namespace vorb {

// Creates the folder when missing and each of the three tables whose file
// is missing, with its indexes; tables that exist are left as they are.
// PrintTableError when a table cannot be created.
void EnsurePrintTables(const std::filesystem::path& folder);

// Reads the three tables. PrintTableError naming the file when one cannot
// be opened or read (an older project's table of another format).
PrintTableData LoadPrintTables(const std::filesystem::path& folder);

// Writes the rows as the three tables: each is built under a temporary
// name and the three replace the old files only once all are complete.
void WritePrintTables(const std::filesystem::path& folder, const PrintTableData& data);

// The end of a complete calculation run: gathers the run's results from
// the work folder and the totals and writes the three tables.
void WritePrintTables(const std::filesystem::path& workFolder, const RunTotals& totals,
                      const std::array<std::string, 4>& miscNames);

}  // namespace vorb
