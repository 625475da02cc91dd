// The paint box of the vertical section (pbFszVBottomL): one axis of the
// framing plan unrolled as an elevation, painted from the section model.
#pragma once

#include <QWidget>

#include "framing/FszEditor.h"

namespace vorb {

class TFszSectionBox : public QWidget {
  Q_OBJECT
 public:
  TFszSectionBox(FszEditor& ed, QWidget* parent);
  // The axis shown (kFszNone: none).
  int32_t SectionAxis = kFszNone;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  FszEditor& ed_;
};

}  // namespace vorb
