/*
 * Carries a changed initial core-line height over to the lines and rooms of an underlay, and keeps
 * a list of height points for a sloped roof. BuildHeightPoints makes one point for each distinct
 * line end of the rebuilt network. FindHeightPointAt then sets the highlight (link) under the
 * pointer, TogglePickedHeightPoints flips the pick state (kind) of highlighted points, and
 * SetPickedPointHeight writes a typed height into the picked points and the matching line ends.
 * These calls share the points and lines, and a point matches a line end when their positions
 * agree within 0.001.
 */
#include "takeoff/geometry/CfCoreHeights.h"

#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfCoreNetwork.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

// Both coordinates must differ by less than 0.001, so (1.0, 2.0) and (1.0005, 2.0) match.
bool SamePt(float x1, float y1, float x2, float y2) {
  return std::fabs(static_cast<double>(x1) - x2) < 0.001 && std::fabs(static_cast<double>(y1) - y2) < 0.001;
}

// A floor outside the list gives height 0 instead of an out-of-range read.
float StoreyHeight(const CoreHeightChange& c, int32_t floor) {
  if (floor < 0 || static_cast<size_t>(floor) >= c.StoreyHeights.size()) return 0;
  return c.StoreyHeights[static_cast<size_t>(floor)];
}

// A point's height is its end x (kind = pick state, link = highlight).
void SetPointHeight(CfSegRec& p, float h) { p.Set(p.X1(), p.Y1(), h, 0); }

}  // namespace

// Both heights go into the question formatted to three decimals.
std::string CoreHeightQuestion(float oldHeight, float newHeight) {
  return "芯線高さ初期値は【" + FormatFix3(oldHeight) + "】で設定されていましたが今回の変更を反映すれば【" +
         FormatFix3(newHeight) +
         "】に変わります。\r\nまた登録済部屋の天井懐高も変わります。\r\n"
         "今回の変更を芯線組の線高および部屋天井懐高に反映しますか？\r\n\r\n"
         "はい(Y)で新しい値に設定し直します。\r\n任意変更された芯線高もこの高さに変更されます。\r\n\r\n"
         "注意①変更を反映する事で【外壁・軸壁・断熱】などの数量が変わる事。\r\n"
         "注意②済部屋【天井懐高】が変わる事。\r\n以上に対応するには『再計算』する必要があります。";
}

void PropagateCoreLineHeight(float oldHeight, CfUnderlayRec* underlay, std::vector<CfCoreLineRec>& lines,
                             std::vector<CfRoomRec>& rooms, const CoreHeightChange& change, int32_t& curFloor) {
  if (!underlay) return;
  // The slab box is read before anything is asked or changed.
  double slab = 0;
  // The slab is read first, so a bad slab text ends the call with the error shown, no question
  // asked and nothing changed.
  if (!TryTextToReal(change.SlabText, slab)) {
    ShowError(NotRealMessage(change.SlabText));
    return;
  }
  // The new height is the storey height of the floor stored in underlay field 68 less the slab
  // stored in field 72, both read before this call overwrites them.
  const float newHeight = static_cast<float>(static_cast<double>(StoreyHeight(change, underlay->I32(68))) -
                                             static_cast<double>(underlay->F32(72)));
  if (UI().Ask(MsgKind::Confirmation, CoreHeightQuestion(oldHeight, newHeight), Buttons::YesNo, Answer::Yes, false) !=
      Answer::Yes)
    return;
  // The floor is counted back from the box position: with 5 floors and the box at position 1, the
  // floor becomes 4.
  curFloor = change.FloorCount - change.FloorBoxPosition;
  underlay->SetI32(68, curFloor);
  underlay->SetF32(72, static_cast<float>(slab));
  for (auto& l : lines) {
    // Heights are compared in mm: with an old height of 2.4, a line at 2450 mm (50 away) takes the
    // new height, while one at 2500 mm (exactly 100 away) keeps its own.
    if (!(std::fabs(l.HeightMm() - static_cast<double>(oldHeight) * 1000) < 100)) continue;
    l.SetHeightMm(RoundI32(static_cast<double>(newHeight) * 1000));
    l.SetStartHeight(newHeight);
    l.SetEndHeight(newHeight);
  }
  std::string name = change.UnderlayBoxName;
  // A leading '*' on the chooser's text is dropped before it is matched against the rooms'
  // underlay names.
  if (!name.empty() && name[0] == '*') name.erase(0, 1);
  for (auto& r : rooms)
    if (r.UnderlayName() == name) r.SetF32(12, underlay->F32(72));
}

void SetAsideNonLines(std::vector<CfCoreLineRec>& lines, std::vector<CfCoreLineRec>& setAside) {
  setAside.clear();
  std::vector<CfCoreLineRec> rest;
  // Unlike IsNonLine, "non" may stand anywhere in the name; each list keeps its original order.
  for (const auto& l : lines) (l.Name().find("non") != std::string::npos ? setAside : rest).push_back(l);
  lines = std::move(rest);
}

void RestoreNonLines(std::vector<CfCoreLineRec>& lines, const std::vector<CfCoreLineRec>& setAside) {
  std::vector<CfCoreLineRec> all = setAside;
  all.insert(all.end(), lines.begin(), lines.end());
  lines = std::move(all);
}

void BuildHeightPoints(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, std::vector<CfSegRec>& points) {
  // The lines are normalised and cut at their crossings first, so every crossing becomes a point
  // as well as the original ends.
  BuildFrameFromCoreLines(w, lines);
  points.clear();
  const auto listed = [&](float x, float y) {
    for (const auto& p : points)
      if (SamePt(p.X1(), p.Y1(), x, y)) return true;
    return false;
  };
  for (const auto& l : lines) {
    // Each distinct end is listed once, in the order in which the lines first reach it.
    const bool startListed = listed(l.X1(), l.Y1()), endListed = listed(l.X2(), l.Y2());
    if (!startListed) points.push_back(SegOf(l.X1(), l.Y1(), 0, 0));
    if (!endListed) points.push_back(SegOf(l.X2(), l.Y2(), 0, 0));
  }
  // Lines are walked in list order, and each line's end after its start, so where several ends
  // meet, the last one to set the point decides its height.
  for (auto& p : points)
    for (const auto& l : lines) {
      if (SamePt(l.X1(), l.Y1(), p.X1(), p.Y1())) SetPointHeight(p, l.StartHeight());
      if (SamePt(l.X2(), l.Y2(), p.X1(), p.Y1())) SetPointHeight(p, l.EndHeight());
    }
}

int32_t FindHeightPointAt(std::vector<CfSegRec>& points, float x, float y) {
  int32_t hover = 9999;
  // The loop stops at the first point within 0.1, so of two close points the earlier in the list
  // wins.
  for (size_t k = 0; k < points.size() && hover == 9999; ++k)
    if (Dist(points[k].X1(), points[k].Y1(), x, y) < 0.1f) hover = static_cast<int32_t>(k);
  // Every other point loses its highlight; with no hit (9999) all highlights are cleared.
  for (size_t k = 0; k < points.size(); ++k) points[k].SetLink(static_cast<int32_t>(k) == hover ? 1 : 0);
  return hover;
}

void TogglePickedHeightPoints(std::vector<CfSegRec>& points) {
  for (auto& p : points)
    if (p.Link() == 1 && (p.Kind() == 0 || p.Kind() == 1)) p.SetKind(1 - p.Kind());
}

bool SetPickedPointHeight(std::vector<CfSegRec>& points, std::vector<CfCoreLineRec>& lines, const std::string& height) {
  double h = 0;
  if (!TryTextToReal(height, h)) {
    ShowError(NotRealMessage(height));
    return false;
  }
  const float hf = static_cast<float>(h);
  for (auto& p : points) {
    if (p.Kind() != 1) continue;
    // The pick clears as the height is written, so a second call with no new picks changes
    // nothing.
    p.SetKind(0);
    SetPointHeight(p, hf);
    for (auto& l : lines) {
      if (SamePt(l.X1(), l.Y1(), p.X1(), p.Y1())) l.SetStartHeight(hf);
      if (SamePt(l.X2(), l.Y2(), p.X1(), p.Y1())) l.SetEndHeight(hf);
    }
  }
  return true;
}

}  // namespace vorb
