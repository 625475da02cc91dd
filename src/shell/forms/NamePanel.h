// A sunken name panel under its label, as the project forms show the
// project and folder names they work on.
#pragma once

#include <QLabel>

namespace vorb {

struct NamePanel {
  QLabel* label;
  QLabel* panel;
};

// The label's text is also the panel's accessible name; the label is the
// panel's buddy.
NamePanel MakeNamePanel(QWidget* parent, const QString& labelText, const QString& objectName);

}  // namespace vorb
