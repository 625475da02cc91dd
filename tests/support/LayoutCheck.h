// Whether a window shows every caption and value whole at its size, judged
// by the fonts' metrics as the widgets draw them.
#pragma once

#include <QString>
#include <set>
#include <string>
#include <vector>

class QWidget;

namespace vorb::test {

// Every text of the window's visible widgets that is cut at the window's
// present size, one description each (empty when nothing is cut):
// - captions of labels, buttons, check boxes, radio buttons, group boxes and
//   tabs narrower or lower than their text, and a label shown while the
//   field it names is hidden;
// - line edits and combo boxes whose text is wider than their text area;
// - grid cells and header sections narrower or lower than their text, and
//   grid columns that lie outside the grid's view (a scroll bar hides them);
// - rows of the grids named in allRows that lie outside the grid's view;
//   columns of the grids named in sideways may lie outside it (they scroll
//   sideways by design);
// - widgets that stick out of the widget holding them, and a window that
//   sticks out of the screen.
std::vector<std::string> CutTexts(QWidget* window, const std::set<QString>& allRows = {},
                                  const std::set<QString>& sideways = {});

// The descriptions joined by line breaks, for a test's failure message.
std::string Listed(const std::vector<std::string>& cut);

}  // namespace vorb::test
