// The pointer tools of the take-off mode on the plan: the pointer travel
// shown in the length boxes, the vertex snap and alignment guides of a room
// outline drawn on an underlay, the measuring stick (ﾒｼﾞｬｰ), the measured
// pick for an item row, the hover of the open room's edges and facility
// lines, the choice of the wall shown in the section view, and the
// selection frame. The strip of the plan input controls and the coordinate
// panel are built here; the frame, the stick and the highlighted edge are
// drawn over the plan from the state these tools leave.
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfPlanPointer.h"
#include "takeoff/items/CfPlanRounding.h"
#include "takeoff/items/CfRoomSteps.h"

namespace vorb {

namespace {

constexpr int32_t kNoEdge = 9999;
constexpr float kOpenEnd = 9999.0f;

// What the pointer tools leave on the plan, drawn over it at each repaint:
// the selection frame (dotted red; along the dragged line with the angle
// A, none with R), the measuring-stick and pick segments (green, the
// length at the end), the highlighted edge (yellow, 5 pixels) and the
// snapped vertex (a red disc).
class PointerOverlayBox : public QWidget {
 public:
  PointerOverlayBox(CfEditor& e, CfPlanView& v, QLineEdit* length, QWidget* plan)
      : QWidget(plan), e_(e), v_(v), length_(length) {
    setObjectName("PointerOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    plan->installEventFilter(this);
    setGeometry(plan->rect());
  }

 protected:
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const PlanTransform t = PlanTransformOf(e_, v_);
    if (v_.FrameStartX < 9000 && v_.FrameEndX < 9000 && e_.LineAngle != kAngleRight) {
      p.setPen(QPen(cfplan::Red, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      if (e_.LineAngle == kAngleFree && t.Scale > 0) {
        const auto corners = ObliqueFrame(PixelToPlan(t, v_.FrameStartX, v_.FrameStartY),
                                          PixelToPlan(t, v_.FrameEndX, v_.FrameEndY));
        QPolygon band;
        for (const GeoPoint& c : corners) band << PlanToPixel(t, c.x, c.y);
        p.drawPolygon(band);
      } else {
        p.drawRect(QRect(QPoint(v_.FrameStartX, v_.FrameStartY), QPoint(v_.FrameEndX, v_.FrameEndY)).normalized());
      }
    }
    if (t.Scale <= 0) return;
    p.setPen(QPen(cfplan::Green, 2));
    for (const CfSegRec& s : e_.HeightPoints) {
      if (s.X2() >= kOpenEnd) continue;
      p.drawLine(PlanToPixel(t, s.X1(), s.Y1()), PlanToPixel(t, s.X2(), s.Y2()));
    }
    if (e_.CurHeightPoint >= 0 && e_.CurHeightPoint < static_cast<int>(e_.HeightPoints.size())) {
      const CfSegRec& s = e_.HeightPoints[static_cast<size_t>(e_.CurHeightPoint)];
      if (s.X2() < kOpenEnd) {
        const QPoint end = PlanToPixel(t, s.X2(), s.Y2());
        p.setPen(cfplan::Red);
        p.drawText(end + QPoint(4, -4), length_->text());
      }
    }
    if (e_.HighlightedEdge != kNoEdge) {
      const auto& h = e_.HighlightedEdgeSeg;
      p.setPen(QPen(cfplan::Yellow, 5));
      p.drawLine(PlanToPixel(t, h[0], h[1]), PlanToPixel(t, h[2], h[3]));
    }
    if (e_.VertexMarkX != -9999 && !e_.HoverVertexMark.empty()) {
      p.setPen(cfplan::Red);
      p.setBrush(cfplan::Red);
      p.drawEllipse(QPoint(e_.VertexMarkX, e_.VertexMarkY), 4, 4);
    }
  }

 private:
  CfEditor& e_;
  CfPlanView& v_;
  QLineEdit* length_;
};


}  // namespace

void TComplexFormula::BuildPointerTools(QWidget* host) {
  PointerTools = new QWidget(host);
  PointerTools->setObjectName("PointerTools");
  auto* row = new QHBoxLayout(PointerTools);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(4);
  // The line angle (RadioGroup1), the rounding (ComboBox4) and the X and Y
  // lengths (Edit18, Edit19) are the core-line input's, in the left tools.
  CheckBox57 = new QCheckBox(Q("ﾒｼﾞｬｰ"), PointerTools);
  CheckBox57->setObjectName("CheckBox57");
  row->addWidget(CheckBox57);
  Edit14 = CfNumberBoxIn(row, "Edit14", "L", PointerTools, 56);
  RadioGroup14 = CfSideBySide("RadioGroup14", "", {"矩形", "Free"}, PointerTools, 2);
  RadioGroup14->SetItemIndex(1);
  RadioGroup14->setEnabled(false);
  row->addWidget(RadioGroup14);
  // The trace exclusion and the insulation frame kind stand with the
  // wall tools on the left; the frame kind only on 断熱他.
  CheckBox84 = new QCheckBox(Q("一時的無効線指定"), LeftTools);
  CheckBox84->setObjectName("CheckBox84");
  RadioGroup30 = new vorb::RadioGroup("RadioGroup30", {"開放（一般外壁面）", "閉鎖（内部ﾊﾟﾃｵ等）"}, LeftTools);
  RadioGroup30->setAccessibleName(Q("断熱ﾌﾚｰﾑ"));
  RadioGroup30->SetItemIndex(0);
  RadioGroup30->hide();
  const int after = LeftToolsLayout->indexOf(Panel102) + 1;
  LeftToolsLayout->insertWidget(after, CheckBox84);
  LeftToolsLayout->insertWidget(after + 1, RadioGroup30);
  connect(PageControl1, &QTabBar::currentChanged, this, [this](int page) { RadioGroup30->setVisible(page == 5); });
  // The picked wall's heights (Edit36, Edit37) are the room editors' boxes.
  row->addStretch(1);
  static_cast<QVBoxLayout*>(host->layout())->addWidget(PointerTools);

  RadioGroup30->OnClick = [this](int item) { e_.ExteriorClosed = item == 1 ? 1 : 0; };

  // The coordinate panel: values on the rounding step around the x or y
  // of the clicked point, hidden (width 0) until a right click.
  Panel71 = new QFrame(ScrollBox1);
  Panel71->setObjectName("Panel71");
  static_cast<QFrame*>(Panel71)->setFrameShape(QFrame::Box);
  auto* lists = new QHBoxLayout(Panel71);
  lists->setContentsMargins(0, 0, 0, 0);
  lists->setSpacing(0);
  for (auto [list, name] : {std::pair{&ListBox12, "ListBox12"}, {&ListBox15, "ListBox15"}, {&ListBox13, "ListBox13"},
                            {&ListBox16, "ListBox16"}}) {
    *list = new QListWidget(Panel71);
    (*list)->setObjectName(name);
    lists->addWidget(*list);
  }
  ListBox13->hide();
  ListBox16->hide();
  Panel71->setFixedWidth(0);
  Panel71->hide();

  PointerOverlay = new PointerOverlayBox(e_, PaintBox1->View(), roomUi_->Edit4, PaintBox1);
}

void TComplexFormula::SetLineAngle(int angle) {
  e_.LineAngle = angle;
  if (RadioGroup1 && RadioGroup1->ItemIndex() != angle) RadioGroup1->SetItemIndex(angle);
  static const char* const labels[4] = {"X", "Y", "A", "R"};
  if (angle >= 0 && angle < 4) roomUi_->Label23->setText(labels[angle]);
}

void TComplexFormula::ShowLengthInBoxes(double length) {
  const QString text = Q(FormatFix3(static_cast<float>(length)));
  roomUi_->Edit4->setText(text);
  Edit14->setText(text);
  // The length can be typed over at once: the box takes the keys.
  QGuiApplication::inputMethod()->reset();
  Edit14->setFocus();
  Edit14->selectAll();
}

void TComplexFormula::SelectionRectToMetres() {
  // The corners are computed where they are used (the frame drawing and the
  // frame selections) by ObliqueFrame from the frame's two pixels.
}

void TComplexFormula::ShowRubberLength(int x, int y) {
  const PlanTransform t = PlanTransformOf(e_, PaintBox1->View());
  const int angle = LineAngle();
  if (angle == kAngleRight) return;
  const std::string rounding = S(ComboBox4->currentText());
  double dx = 0, dy = 0;
  if (!e_.UnderlayShown) {
    const GeoPoint p = PixelToPlan(t, x, y);
    dx = p.x - e_.LineStartX;
    dy = p.y - e_.LineStartY;
  } else {
    if (t.Scale <= 0) return;
    dx = (x - e_.LineRubberEndX) / (t.Scale * 1000);
    dy = (e_.LineRubberEndY - y) / (t.Scale * 1000);
  }
  dx = RoundPickedLength(dx, rounding);
  dy = RoundPickedLength(dy, rounding);
  if (angle == kAngleFree) {
    Edit18->setText(Q(FormatFix3(static_cast<float>(dx))));
    Edit19->setText(Q(FormatFix3(static_cast<float>(dy))));
    roomUi_->Edit4->setText(Q(FormatFix3(static_cast<float>(dx)) + "*" + FormatFix3(static_cast<float>(dy))));
    return;
  }
  const QString v = Q(FormatFix3(static_cast<float>(angle == kAngleX ? dx : dy)));
  Edit18->setText(v);
  roomUi_->Edit4->setText(v);
}

void TComplexFormula::TrackRoomOutlinePointer(Qt::KeyboardModifiers s, int x, int y) {
  e_.HoverVertexMark.clear();
  e_.UnderlayPointPicked = 9999;
  const PlanTransform t = PlanTransformOf(e_, PaintBox1->View());
  if (e_.UnderlayScale <= 0 || t.Scale <= 0) return;
  const auto& lines = e_.Room.lines[CfRoomRecords::kLines];
  const size_t usable = lines.empty() ? 0 : lines.size() - 1;  // never the last line
  for (size_t i = 0; i < usable; ++i) {
    const QPoint v = PlanToPixel(t, lines[i].X1(), lines[i].Y1());
    if (std::abs(v.x() - x) < 5 && std::abs(v.y() - y) < 5) {
      e_.HoverVertexMark = "*" + std::to_string(i);
      e_.VertexMarkX = v.x();
      e_.VertexMarkY = v.y();
      return;
    }
  }
  e_.VertexMarkX = e_.VertexMarkY = 0;
  e_.WorkEntriesD.clear();
  if (s & Qt::ControlModifier) return;
  int32_t guideX = kNoEdge, guideY = kNoEdge;
  std::string sourceX, sourceY;
  for (size_t i = 0; i < usable && guideX == kNoEdge; ++i)
    if (std::abs(PlanToPixel(t, lines[i].X1(), 0).x() - x) < 5) {
      guideX = static_cast<int32_t>(i);
      sourceX = "0";
    }
  for (size_t i = 0; i < usable && guideY == kNoEdge; ++i)
    if (std::abs(PlanToPixel(t, 0, lines[i].Y1()).y() - y) < 5) {
      guideY = static_cast<int32_t>(i);
      sourceY = "0";
    }
  // Lines of the other registered rooms on this underlay (not 軸関連).
  const bool wantX = guideX == kNoEdge && (lines.empty() || LineAngle() != kAngleY);
  const bool wantY = guideY == kNoEdge && (lines.empty() || LineAngle() != kAngleX);
  if (wantX || wantY) {
    const std::string underlay = e_.Room.room.Str(448, 63);
    int bestXd = 1 << 30, bestYd = 1 << 30;
    for (size_t k = d_.CfRooms.size(); k-- > 0;) {
      const CfRoomRec& r = d_.CfRooms[k];
      if (r.I32(0) != 1 || r.Str(448, 63) != underlay || r.TabKind() == 2) continue;
      const int32_t first = r.I32(144), end = r.I32(148);
      for (int32_t j = first; j >= 0 && j < end && static_cast<size_t>(j) < d_.CfRoomLines.size(); ++j) {
        const QPoint v = PlanToPixel(t, d_.CfRoomLines[static_cast<size_t>(j)].X1(), d_.CfRoomLines[static_cast<size_t>(j)].Y1());
        if (wantX && std::abs(v.x() - x) < 5 && std::abs(v.y() - y) < bestXd) {
          bestXd = std::abs(v.y() - y);
          guideX = j;
          sourceX = "1";
        }
        if (wantY && std::abs(v.y() - y) < 5 && std::abs(v.x() - x) < bestYd) {
          bestYd = std::abs(v.x() - x);
          guideY = j;
          sourceY = "1";
        }
      }
    }
  }
  if (guideX == kNoEdge && guideY == kNoEdge) return;
  CfNamedEntryRec g;
  g.SetI32(0, guideX);
  g.SetI32(4, guideY);
  g.SetI32(8, 0);
  g.SetText(sourceX + "_" + sourceY);
  e_.WorkEntriesD.push_back(g);
}

void TComplexFormula::TrackMeasureStick(Qt::KeyboardModifiers, int x, int y) {
  e_.VertexMarkX = -9999;
  const GeoPoint p = PixelToPlan(PlanTransformOf(e_, PaintBox1->View()), x, y);
  e_.StickPointX = p.x;
  e_.StickPointY = p.y;
  if (e_.HeightPoints.empty() || e_.CurHeightPoint < 0) return;
  CfSegRec& cur = e_.HeightPoints[static_cast<size_t>(e_.CurHeightPoint)];
  double length = 0;
  const GeoPoint end =
      MeasureStickEnd({cur.X1(), cur.Y1()}, p, LineAngle(), S(ComboBox4->currentText()), length);
  e_.StickPointX = end.x;
  e_.StickPointY = end.y;
  cur.Set(cur.X1(), cur.Y1(), end.x, end.y);
  ShowLengthInBoxes(length);
}

void TComplexFormula::ClickMeasureStick(Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
  const bool wasEmpty = e_.HeightPoints.empty();
  if (!wasEmpty && e_.CurHeightPoint >= 0) {
    bool ok = false;
    const double typed = Edit14->text().toDouble(&ok);
    if (!ok) {
      ShowError("'" + S(Edit14->text()) + "' は数値ではありません。");
      return;
    }
    CfSegRec& cur = e_.HeightPoints[static_cast<size_t>(e_.CurHeightPoint)];
    cur.Set(cur.X1(), cur.Y1(), e_.StickPointX, e_.StickPointY);
    cur.SetValue(static_cast<int32_t>(std::nearbyint(typed * 1000)));
    for (const CfSegRec& s : e_.HeightPoints) geo_.WorkFrameEdges.push_back(s);
    if (b == Qt::LeftButton) {
      e_.HeightPoints.clear();
      e_.CurHeightPoint = -1;
      return;
    }
  }
  CfSegRec next;
  next.SetLink(0);
  next.Set(e_.StickPointX, e_.StickPointY, kOpenEnd, kOpenEnd);
  e_.HeightPoints.push_back(next);
  e_.CurHeightPoint = static_cast<int>(e_.HeightPoints.size()) - 1;
  e_.LineRubberEndX = x;
  e_.LineRubberEndY = y;
}

void TComplexFormula::TrackAreaPickPointer(Qt::KeyboardModifiers, int x, int y) {
  e_.VertexMarkX = -9999;
  const GeoPoint p = PixelToPlan(PlanTransformOf(e_, PaintBox1->View()), x, y);
  e_.LineEndX = p.x;
  e_.LineEndY = p.y;
  if (e_.HeightPoints.empty() || e_.CurHeightPoint < 0) return;
  CfSegRec& cur = e_.HeightPoints[static_cast<size_t>(e_.CurHeightPoint)];
  const GeoPoint end = AreaPickEnd({cur.X1(), cur.Y1()}, p, LineAngle());
  e_.LineEndX = end.x;
  e_.LineEndY = end.y;
  const double length = RoundPickedLength(std::hypot(end.x - e_.LineStartX, end.y - e_.LineStartY),
                                          S(ComboBox4->currentText()));
  cur.Set(cur.X1(), cur.Y1(), end.x, end.y);
  ShowLengthInBoxes(length);
}

void TComplexFormula::PickItemLengthPoint(Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
  const bool wasEmpty = e_.HeightPoints.empty();
  if (!wasEmpty && e_.CurHeightPoint >= 0) {
    CfSegRec& cur = e_.HeightPoints[static_cast<size_t>(e_.CurHeightPoint)];
    double g = 0;
    const int fixed = FixedLengthOfName(e_.PickRowName, g);
    if (fixed < 0) {
      ShowError("固定長が数値ではありません。");
      return;
    }
    if (fixed > 0) {
      const GeoPoint end = FixedLengthEnd({cur.X1(), cur.Y1()}, {cur.X2(), cur.Y2()}, g);
      cur.Set(cur.X1(), cur.Y1(), end.x, end.y);
    }
    e_.LineStartX = cur.X2();
    e_.LineStartY = cur.Y2();
    if (b == Qt::LeftButton) {
      AddPickedLengthToItem();
      return;
    }
  } else {
    const GeoPoint p = PixelToPlan(PlanTransformOf(e_, PaintBox1->View()), x, y);
    e_.StickPointX = e_.LineStartX = p.x;
    e_.StickPointY = e_.LineStartY = p.y;
  }
  CfSegRec next;
  next.SetLink(0);
  const bool point = e_.PickUnitKind != 0;
  next.Set(e_.LineStartX, e_.LineStartY, point ? e_.LineStartX : e_.StickPointX, point ? e_.LineStartY : e_.StickPointY);
  e_.HeightPoints.push_back(next);
  e_.CurHeightPoint = static_cast<int>(e_.HeightPoints.size()) - 1;
  if (e_.PickUnitKind == 0) AddPickedLengthToItem();
  e_.LineRubberEndX = x;
  e_.LineRubberEndY = y;
}

void TComplexFormula::TrackRoomEdgeUnderPointer(Qt::KeyboardModifiers, int x, int y) {
  const PlanTransform t = PlanTransformOf(e_, PaintBox1->View());
  if (t.Scale <= 0) return;
  e_.HoverIndex = 0;
  std::array<float, 4> seg{};
  const int32_t hit = FindRoomEdgeAt(e_, PixelToPlan(t, x, y), 0.003 / t.Scale, seg);
  if (hit != kNoEdge) {
    e_.HighlightedEdge = hit;
    e_.HighlightedEdgeSeg = seg;
    e_.EdgeHighlightDrawn = true;
  } else if (e_.EdgeHighlightDrawn) {
    e_.HighlightedEdge = kNoEdge;
    e_.EdgeHighlightDrawn = false;
  }
  e_.YellowMarkedLines.clear();
  PaintBox1->update();
}

void TComplexFormula::TrackFacilityLineUnderPointer(Qt::KeyboardModifiers, int x, int y) {
  const PlanTransform t = PlanTransformOf(e_, PaintBox1->View());
  if (t.Scale <= 0) return;
  e_.HoverIndex = 0;
  const GeoPoint p = PixelToPlan(t, x, y);
  const float d = static_cast<float>(0.003 / t.Scale);
  const GeoSeg probes[2] = {{p.x - d, p.y - d, p.x + d, p.y + d}, {p.x + d, p.y - d, p.x - d, p.y + d}};
  auto& lines = e_.Room.lines[CfRoomRecords::kFacilityLines];
  for (const GeoSeg& probe : probes)
    for (CfLineRec& l : lines) {
      l.SetI32(0, 0);
      const GeoSeg test = l.I32(12) == 0 ? GeoSeg{l.X1() - 0.25f, l.Y1() + 0.25f, l.X2() + 0.25f, l.Y2() - 0.25f}
                                         : GeoSeg{l.X1(), l.Y1(), l.X2(), l.Y2()};
      GeoPoint hit;
      if (IntersectSegments(probe, test, hit)) {
        l.SetI32(0, 1);
        return;
      }
    }
}

void TComplexFormula::SelectElevationEdge(int index) {
  if (!Checked("CheckBox20")) return;
  auto& lines = e_.Room.lines[CfRoomRecords::kLines];
  if (index > 9000) {
    index = 0;
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].I32(0) == 1) {
        index = static_cast<int>(i);
        break;
      }
  }
  if (index < 0 || index >= static_cast<int>(lines.size())) return;
  if (e_.Page1 == kAroundFittingsPage) {
    e_.LineListTag = 0;
    lines[static_cast<size_t>(index)].SetI32(0, 0);
    return;
  }
  e_.LineListTag = index + 1;
  lines[static_cast<size_t>(index)].SetI32(0, 1);
  Edit36->setText(Q(FormatFix3(lines[static_cast<size_t>(index)].F32(104))));
  Edit37->setText(Q(FormatFix3(lines[static_cast<size_t>(index)].F32(60))));
  // The section view draws the edge; the header shows its measures.
  ShowRoomMeasures(geo_, d_, e_, static_cast<size_t>(index));
  ShowRoomMeasureValues();
  PaintBox2->update();
}

// The tools of the columns, beams, group frames, facility lines and item
// picks: filled where those tools are built.

}  // namespace vorb
