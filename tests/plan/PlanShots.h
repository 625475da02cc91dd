// Screenshots of the plan editor's panels for looking at them: saved as
// PNG files when VORB_SHOTS names a folder, otherwise nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdlib>

namespace vorb::test {

inline void SaveShot(QWidget& w, const char* name) {
  const char* dir = std::getenv("VORB_SHOTS");
  if (!dir) return;
  w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

}  // namespace vorb::test
