// A plan painted into an image from a project, an editor and a view of the
// test's own, by one paint step or the whole plan, with the texts written.
#pragma once

#include <QImage>
#include <QPainter>
#include <vector>

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb::test {

struct PaintedPlan {
  TComplexFormulaData d;
  CfEditor e;
  CfPlanView v;
  QImage img;
  std::vector<CfDrawnText> texts;

  explicit PaintedPlan(QSize size = {500, 500}) : img(size, QImage::Format_RGB32) {}
  // The room fit first, as every paint of the plan does, then the step.
  void Paint(void (*step)(CfCanvas&, CfPlanScene&)) {
    img.fill(Qt::white);
    texts.clear();
    QPainter p(&img);
    CfCanvas c{p, &texts};
    CfPlanScene s{d, e, v, img.size()};
    FitPlanToRoom(e, v, img.size());
    step(c, s);
  }
};

}  // namespace vorb::test
