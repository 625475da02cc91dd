// Typing into grid cells as a user does, for the form tests.
#pragma once

#include <QString>

class QTableWidget;

namespace vorb::test {

// Types text into the grid's current cell through the cell editor that is
// always shown on it (opened by the first key when it is not), then presses
// Enter.
void TypeIntoCurrentCell(QTableWidget* grid, const QString& text);

// Opens the cell editor of (row, col), replaces its text (Delete for an
// empty text) and presses Enter when asked. Non-ASCII text is inserted, as
// an input method would.
void TypeCell(QTableWidget* grid, int row, int col, const QString& text, bool enter = true);

}  // namespace vorb::test
