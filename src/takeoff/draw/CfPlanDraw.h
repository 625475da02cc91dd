// The plan of the take-off window drawn from the model: the mapping of plan
// metres to paint-box pixels (the room fit and the underlay view with its
// whole-image and zoom states), and the paint steps of the plan — the
// edited room's lines with their labels, the area breakdown (triangles,
// deduction runs, soffit groups), the openings on the room's edges and the
// core-line overlay. Every step paints the whole state at once and leaves
// the model as it found it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfArcLines.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/geometry/CfWallAlign.h"
#include "takeoff/items/CfEditor.h"

class QPainter;

namespace vorb {

// The colours of the plan and the elevation; an invalid colour (Clear) puts
// no box behind a text.
namespace cfplan {
inline const QColor Green{0, 128, 0};
inline const QColor Lime{0, 255, 0};
inline const QColor Red{255, 0, 0};
inline const QColor Blue{0, 0, 255};
inline const QColor Yellow{255, 255, 0};
inline const QColor Cyan{0, 255, 255};
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};
inline const QColor Grey{128, 128, 128};
inline const QColor Silver{192, 192, 192};
inline const QColor Clear{};
}  // namespace cfplan

// The view state of the plan and the display choices its steps read.
struct CfPlanView {
  // The underlay view: origin (y on the image's bottom edge), pixels per
  // millimetre at the current zoom and at zoom 0, the zoom step 0..4, the
  // underlay bitmap's size and the shown image's size (Image2).
  int32_t UnderlayOriginX = 0, UnderlayOriginY = 0;
  float UnderlayScale = 0, UnderlayBaseScale = 0, UnderlayZoom = 0;
  int BitmapWidth = 0, BitmapHeight = 0, ImageWidth = 0, ImageHeight = 0;
  bool WholeImage = false;   // CheckBox28 全図
  int WholeImageTag = 0;     // CheckBox28's tag: 1 = go back to the whole image on a middle click
  bool BlankPaper = false;   // CheckBox82 白紙: the shown picture stays white, whatever underlay comes
  int SavedScrollX = 0, SavedScrollY = 0;
  // The room fit: the edited room's box and the transform made from it.
  float RoomExtentX = 10, RoomExtentY = 10;
  float RoomFitScale = 0;
  int32_t RoomFitOriginX = 0, RoomFitOriginY = 0;
  // The Ctrl frame of the mouse (9999 = unset).
  int32_t FrameStartX = 9999, FrameStartY = 9999, FrameEndX = 9999, FrameEndY = 9999;

  // Display choices.
  bool PointNumbers = false;    // CheckBox4 Pt#
  bool Perimeter = false;       // CheckBox2 周囲長
  bool PlanArea = false;        // CheckBox3 平面積
  bool WallArea = false;        // CheckBox5 壁面積
  bool LineColours = false;     // CheckBox22 線色
  bool LineNames = false;       // CheckBox23 線名
  bool Done = false;            // CheckBox51 済所
  bool OpeningDetail = false;   // CheckBox13 開口詳細
  bool HideOpenings = false;    // CheckBox59 開口非表示
  bool Beams = false;           // CheckBox94 梁
  bool LineLengths = false;     // CheckBox85 線長
  bool LineHeights = false;     // CheckBox106 線高
  bool Elevation = false;       // CheckBox20 立面
  bool MiniLocator = false;     // CheckBox17 ﾐﾆﾛｹ
  int AreaMethod = 1;           // RadioGroup3: 0 矩形計算優先, 1 三斜（ﾍﾛﾝ）優先
  int ElementChoice = 0;        // RadioGroup23: 0 壁, 1 柱, 2 梁
  int SoffitListTag = 0;        // BitBtn65 上裏>: 1 = the runs come from the outer lines
  std::string TypedLength;      // Edit4

  // The elevation of a wall (PaintBox2): pixels per millimetre, the wall's
  // start at floor level, positions measured from the wall's start (1) or
  // its end (0), and the caption above it (Label38).
  float ElevationScale = 0;
  int32_t ElevationOriginX = 0, ElevationOriginY = 0;
  int ElevationFromStart = 1;
  std::string ElevationCaption;

  // Results of the last paint.
  int32_t BreakdownTriangleIndex = -1;
  float BreakdownAreaSum = 0;

  // The underlay picture: the underlay image (after any tilt correction or
  // size adjustment) and the picture shown under the plan (Image2) with
  // its top-left corner in the paint box, and the underlay they belong to.
  QImage UnderlayBitmap, Image2;
  int32_t Image2Left = 0, Image2Top = 0;
  std::string UnderlayPictureName;

  // ---- Plan marks (CfPlanMarks) ----
  // The wall tool (RadioGroup21: 0 作成, 1 線種, 2 開口, 3 部屋), the walls of
  // the window's pending wall-face alignment and 基準壁面 (CheckBox109).
  int WallTool = 0;
  const WallAlignState* WallAlign = nullptr;
  bool ReferenceFace = false;
  // The core-line checks whose marks the overlay shows over its plain thin
  // lines: 袖壁　(未接着確認) (CheckBox113) and 指定壁XY移動（VE) (CheckBox29);
  // 短壁 is the editor's ShortWallsTicked.
  bool StubWallCheck = false;
  bool MoveWallsXY = false;
  // ---- Picks of item rows ----
  bool PickedItemNames = false;  // CheckBox58 済雑: the picks' material names on the plan
  // ---- Marks of the plan input (CfLineMarks) ----
  bool AreaPickOn = false;  // RadioGroup14 enabled: an item row waits for picks on the plan
  // ---- Heights of a sloped roof ----
  bool RoofSlopeCheck = false;  // CheckBox90 屋根勾配設定確認: lines drawn thin, height points shown
};

// A text as a paint step wrote it: the text, its top-left pixel, its pen
// and box colours (box invalid = clear) and weight.
struct CfDrawnText {
  std::string Text;
  QPoint At;
  QColor Pen, Box;
  bool Bold = false;
};

// The painter of a step and, when set, the record of the texts written.
struct CfCanvas {
  QPainter& P;
  std::vector<CfDrawnText>* Texts = nullptr;
  // Writes the text by its top-left corner on a box of the colour (clear
  // when invalid).
  void Text(const QPoint& at, const std::string& text, const QColor& pen, const QColor& box, bool bold = false);
};

// What a plan paint reads: the project, the editor, the view and the paint
// box's size. Work lists are the scene's own.
struct CfPlanScene {
  const TComplexFormulaData& D;
  const CfEditor& E;
  CfPlanView& V;
  QSize Box;
  CfGeoWork W{};
  // The top-left pixel of the part of the box on screen (the box scrolls
  // under the plan's scroll box): labels that stay in view start there.
  QPoint Shown{};
};

// A solid (or styled) pen of the width with flat ends.
void SetPlanPen(QPainter& p, const QColor& c, int width = 1, Qt::PenStyle style = Qt::SolidLine);

// A pixel coordinate: rounded to the nearest integer, halves to even.
int32_t PlanPixelRound(double v);

// The plan-to-pixel transform in force: the underlay view (its scale
// stretched to the shown image in the whole-image view) or the room fit.
PlanTransform PlanTransformOf(const CfEditor& e, const CfPlanView& v);
QPoint PlanToPixel(const PlanTransform& t, double x, double y);
// The device points of an arc room line: from its start to its end (its
// end to its start on arc side 1), counter-clockwise about its centre, in
// steps of at most 3 degrees; plan metres are mapped by toDevice. The
// printed sheets draw arcs as these polylines.
std::vector<QPoint> ArcPoints(const CfLineRec& line, const std::function<QPoint(double, double)>& toDevice);
// A room line as a line or, with a radius of 0.01 m or more, its canvas arc.
void DrawRoomLine(QPainter& p, const CfLineRec& l, const PlanTransform& t);
// A filled disc of radius r about the pixel, pen and brush in the colour.
void Disc(QPainter& p, const QPoint& at, int r, const QColor& c);
// The plan point (metres, y upwards) under pixel (x, y); (0, 0) while the
// transform has no scale yet.
GeoPoint PixelToPlan(const PlanTransform& t, int x, int y);

// The box of the edited room: RoomExtent := its size (10 × 10 without
// lines; a side below 1 m takes the other side); returns the lower-left
// corner. Arc lines add their apex. With no room open and an underlay
// chosen the room record's frame size is used with the corner at 0.
GeoPoint MeasureRoomExtent(const CfEditor& e, CfPlanView& v);
// The room fit with a 1 m margin on each side, centred in the box.
void FitPlanToRoom(const CfEditor& e, CfPlanView& v, QSize box);

// One Ctrl release of the mouse on the plan (button 0 left, 1 right, 2
// middle) at pixel (x, y) of the paint box; the press is FrameStart. Sets
// the zoom, scale and image size in the view and, where the view moves,
// the scroll positions the scroll box takes: a zoom click keeps the
// clicked point under the pointer (paintBoxPos: where the paint box lies
// in the scroll box's viewport before the step). Returns whether the plan
// is to be repainted.
struct CfZoomResult {
  bool Repaint = false;
  bool Scrolls = false;
  int ScrollX = 0, ScrollY = 0;
  bool LeaveWholeImage = false;   // the whole image is to be left (CheckBox28 unchecked)
  bool EnterWholeImage = false;   // the whole image is to be shown again
  bool Refit = false;             // back to zoom 0: the image is laid out again at its own size
};
// Whether a Ctrl release counts as a click (one side under 20 pixels) or a frame.
bool IsZoomClick(int startX, int startY, int endX, int endY);
CfZoomResult ZoomUnderlayStep(CfPlanView& v, int button, int x, int y, QSize scrollBox, QPoint paintBoxPos);

// Where the scroll box goes so that the edited room comes to its middle,
// for a room drawn on the underlay while the actual size is shown: false
// (no scrolling) for a room without underlay, in the whole image, or when
// the room's lines are unset (its box's left edge not below 9000).
bool CentreOnRoom(const CfEditor& e, const CfPlanView& v, QSize scrollBox, QPoint& scroll);

// The paint steps. Each reads its choices itself and draws nothing when
// its conditions fail.
// The registered rooms of the active tab on the current underlay: outlines
// with their labels, or with 済所 thin red (内部) or blue lines; 済所 then
// fills each room up to its red outline, marked rooms in another colour.
void PaintUnderlayRooms(CfCanvas& c, CfPlanScene& s);
void FillComputedRooms(CfCanvas& c, CfPlanScene& s);
void PaintEditedRoomLines(CfCanvas& c, CfPlanScene& s);
void PaintPlanWallLabels(CfCanvas& c, CfPlanScene& s);
// Whether the open room's plan area is shown as its area pieces
// (矩形計算優先), drawn after the wall labels.
bool PlanAreaByPieces(const CfPlanScene& s);
// The triangles of the room's polygon with the total, the arc segments and
// the runs of deducted lines (red, their value on green up to 0.5, else red).
void PaintPlanAreaBreakdown(CfCanvas& c, CfPlanScene& s);
void PaintHeronTriangles(CfCanvas& c, CfPlanScene& s, int labels);
void PaintSoffitDeductions(CfCanvas& c, CfPlanScene& s);
float PaintSoffitGroupTriangles(CfCanvas& c, CfPlanScene& s, int labels, int32_t totalSoFar, int tag, int groupCount);
void PaintSoffitLines(CfCanvas& c, CfPlanScene& s);
void PaintPlanOpenings(CfCanvas& c, CfPlanScene& s);
// The placed beams of the underlay (names starting "B"; with 線名 their
// size and the count "設置梁=n か所") and the beams inside the edited room
// (with 線名 and 梁, a name "W*D" shows the size of its beam entry).
void PaintPlanRCBeams(CfCanvas& c, CfPlanScene& s);
// Its first part: with 梁 (RadioGroup23) or the 梁 box the placed beams —
// in the beam mode those of the working lists — in the "*RC梁" colour
// (kDefaultBeamColour without one), yellow when marked "*", red when
// weighted; outside the beam mode a segment under the pointer yellow and a
// picked one red.
void PaintPlacedBeams(CfCanvas& c, CfPlanScene& s);
inline constexpr int32_t kDefaultBeamColour = 0x804000;
void PaintCoreLineOverlay(CfCanvas& c, CfPlanScene& s);
// The complete grid lines of the underlay, dash-dot in the 通り芯 line
// colour (yellow while another tool marks one), each labelled with its
// kind and number: X lines at the top of the plan, Y lines at its left
// edge above the line, A lines at their start.
void PaintGridLines(CfCanvas& c, CfPlanScene& s);

// The mini locator's rooms (positions in the project's rooms) in green,
// then the highlighted one (-1 none) again in red, at the locator's
// transform.
void PaintLocatorRooms(QPainter& p, const TComplexFormulaData& d, const std::vector<size_t>& rooms, int highlighted,
                       const PlanTransform& t);

// The pen colour of a core line on the overlay.
QColor CoreLineKindColour(const CfPlanScene& s, const CfCoreLineRec& line, std::vector<CfNamedEntryRec>& colours);

// Names that carry the "passname" marker lose it (the first 8 characters);
// the line-name check box calls it, so such names are never labelled.
void StripPassNamePrefix(CfEditor& e);

}  // namespace vorb
