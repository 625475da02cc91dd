/*
 * Handles the room-level steps of the take-off editor. The room list is reordered by rebuilding
 * every project list through TakeRoomRecords and PutRoomRecords in a new order. The edited room
 * (CfEditor::Room) is filled blank or from a schedule room, whose link is packed as set*1000+pos.
 * The header boxes are applied one per call, as HeaderEditField steps through them. Typed line
 * input becomes end points and chained wall lines, using the editor's LineStart, LineAngle and
 * AngleRef fields as state carried between calls. Measures and money amounts are shown, and the
 * room is checked before it is registered.
 */
#include "takeoff/items/CfRoomSteps.h"

#include <cmath>
#include <set>

#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "shell/TextUtils.h"
#include "specs/ShiyoSub.h"
#include "takeoff/geometry/CfAreaFormula.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfWindowSteps.h"

namespace vorb {

namespace {

// Room record fields.
constexpr size_t kRsFloor = 8, kRsSlab = 12, kRsKind = 16, kRsTab = 20, kRsLink = 24, kRsName = 28,
                 kRsCeiling = 132, kRsWaist = 136, kRsMul = 140, kRsPlanArea = 176, kRsFrameW = 184,
                 kRsFrameD = 188, kRsMarker = 192, kRsUnderlay = 448, kRsOldPos = 556, kRsSoffit = 560,
                 kRsParapetSoffit = 576, kRsBeamBottom = 596, kRsFlRise = 860;
// Room line fields.
constexpr size_t kRsLineTab = 12, kRsLineCounted = 24, kRsLineWaist = 60, kRsLineWallArea = 64, kRsLineKindName = 73,
                 kRsLineLength = 100, kRsLineHeight = 104, kRsLineWaistArea = 108, kRsLineTrim = 112, kRsLineUpper = 116;
// Tab numbers compared with e.Page1 or the room's TabKind: the insulation tab changes kind, name
// and ceiling in TakeScheduleRoom, while the axis and exterior tabs change the ceiling shown by
// ShowRoomHeaderBoxes.
constexpr int kRsInsulationTab = 5, kRsAxisTab = 2, kRsExteriorTab = 1;

// Shown when "+" extends a line but the room has no line yet.
const char* const kNoExtensionFirst =
    "最初のLine設定は延長線指定はできません。\r\n平面図作成上で注意すべきことは【必ず逆時計回り】に作成することです。";
// Shown by AddTypedRoomLine when Enter on an empty input would close an outline that has no lines.
const char* const kTypedLinesGuide =
    "上記X*Y欄に作成ラインの長さ（座標）を入力後,[ENTER]を押します。\r\n"
    "ラインは左下の仮想ポイントから自動的に作成されます。必ず逆時計回りに順時作成してください。\r\n"
    "入力数値とライン方向の関係は、正数値（＋）で右（→）か上（↑）の方向に\r\n"
    "負数値（－）で左（←）か下（↓）の方向に順時ラインが設定されます。\r\n"
    "入力欄に長さのみ記入した場合、直前の設定ラインに直交する方向に進行します。\r\n"
    "斜線でラインを設定する場合はX*Y欄に、例えば、[3.5*-2]のように入力します。\r\n"
    "[3.5*-2]の設定で、仮に現進行方向が右（→）ならば設定ラインは現ポイントから、3.5m→、-2m↓の所に新ラインが引かれます。\r\n"
    "また現ラインを延長するラインを引きたい場合、入力数値の前にプラス[+]を付けて[+3.5]のように入力します。\r\n"
    "最後は必ずラインを閉じてください。入力値無し(X*Y欄空)の状態で[ENTER]を押してラインを閉じます。";


// "…【value m】に変更します。" and "よろしいですか？": true on Yes.
bool AskLineChange(const std::string& head, float v) {
  // Any answer other than Yes returns false, so the caller leaves the room's lines as they are.
  return UI().Ask(MsgKind::Confirmation, head + FormatFix3(v) + "m】に変更します。\r\nよろしいですか？", Buttons::YesNo,
                  Answer::Yes, false) == Answer::Yes;
}

// Unlike NumberInBox, a slab box that holds no number silently gives 0, with no error message.
float SlabOfBox(const CfEditor& e) {
  double v = 0;
  return TryTextToReal(e.SlabText, v) ? static_cast<float>(v) : 0.0f;
}

// The project lists rebuilt from the rooms in the given order; the
// fittings estimate's openings are not the rooms' and stay as they are.
void PutRoomsInOrder(TComplexFormulaData& d, const std::vector<size_t>& order) {
  // Each room's records are taken in the new order, and field 0 and kRsOldPos are reset to 0 on
  // every room record.
  std::vector<CfRoomRecords> rooms;
  rooms.reserve(order.size());
  for (size_t p : order) {
    rooms.push_back(TakeRoomRecords(d, p));
    rooms.back().room.SetI32(0, 0);
    rooms.back().room.SetI32(kRsOldPos, 0);
  }
  // The opening lists are copied out before PutRoomRecords rebuilds the lists, then moved back
  // afterwards.
  auto estimate = d.CfEstimateOpeningIndex;
  auto estimateSegs = d.CfEstimateOpeningSegs;
  PutRoomRecords(d, rooms);
  d.CfEstimateOpeningIndex = std::move(estimate);
  d.CfEstimateOpeningSegs = std::move(estimateSegs);
}

// The edge's values in the five edge labels and its arc in the arc box.
void ShowEdge(CfEditor& e, const CfLineRec& l, size_t index) {
  // A radius within 0.01 of zero counts as a straight edge and leaves ArcMode alone; on ArcSide 1
  // the sign flips, so radius 2.5 shows as -2.500.
  const float r = l.Radius();
  if (std::fabs(r) <= 0.01f) {
    e.ArcBox = FormatFix3(0);
  } else {
    e.ArcMode = 1;
    e.ArcBox = FormatFix3(l.ArcSide() == 1 ? -r : r);
  }
  // Edges are numbered from 1 in the labels, so index 0 gives "壁長1=…".
  const std::string n = std::to_string(index + 1);
  e.EdgeLabels = {"壁長" + n + "=" + FormatFix3(l.F32(kRsLineLength)), "腰見切" + n + "=" + FormatFix3(l.F32(kRsLineTrim)),
                  "壁面積" + n + "=" + FormatFix3(l.F32(kRsLineWallArea)),
                  "腰壁面積" + n + "=" + FormatFix3(l.F32(kRsLineWaistArea)),
                  "壁上面積" + n + "=" + FormatFix3(l.F32(kRsLineUpper))};
}

// Perimeter, waist trim, wall area, waist-wall area, area above the waist
// wall of the counted lines.
std::array<float, 5> LineSums(const std::vector<CfLineRec>& lines) {
  // Only lines whose counted flag is non-zero add up. The perimeter comes from the end points, not
  // the stored length, and trim and waist area count only where the waist height exceeds 0.001;
  // for example, counted lines of 3 and 4 give a perimeter of 7.
  std::array<float, 5> s{};
  for (const CfLineRec& l : lines) {
    if (l.I32(kRsLineCounted) == 0) continue;
    s[0] += Dist(l.X1(), l.Y1(), l.X2(), l.Y2());
    s[2] += l.F32(kRsLineWallArea);
    if (std::fabs(l.F32(kRsLineWaist)) > 0.001f) {
      s[1] += l.F32(kRsLineTrim);
      s[3] += l.F32(kRsLineWaistArea);
    }
    s[4] += l.F32(kRsLineUpper);
  }
  return s;
}

// The captions follow the index order of LineSums' array: perimeter, trim, wall, waist wall, upper
// wall.
void ShowSums(CfEditor& e, float area, const std::array<float, 5>& s) {
  static const char* const kHeads[5] = {"周囲長", "腰見切", "壁面積", "腰壁面積", "壁上面積"};
  e.PlanAreaCaption = "平面積=" + FormatFix3(area);
  for (size_t i = 0; i < 5; ++i) e.MeasureCaptions[i] = std::string(kHeads[i]) + "=" + FormatFix3(s[i]);
}

// The end of the line along the reference line (extended by 100 m) at
// distance r from its start, the one nearer its end (or the other end).
bool AlongReference(CfGeoWork& w, CfEditor& e, float r, bool otherEnd) {
  // kCfNone in AngleRefX1 means no reference line is picked, and the caller then refuses the
  // input.
  if (e.AngleRefX1 >= kCfNone) return false;
  const float ex = otherEnd ? e.AngleRefAltX : e.AngleRefX2, ey = otherEnd ? e.AngleRefAltY : e.AngleRefY2;
  // The reference is lengthened so that the circle around its start meets it on both sides, even
  // past its ends.
  w.WorkLine = ExtendedSegment(e.AngleRefX1, e.AngleRefY1, ex, ey, 100.0f);
  IntersectLineCircle(w, e.AngleRefX1, e.AngleRefY1, r);
  const auto& h = w.CircleHits;
  // Of the two hits, the one nearer the chosen end wins; with a reference from (0,0) to (5,0) and
  // r 2, (2,0) wins over (-2,0).
  const bool first = Dist(h.x1, h.y1, ex, ey) < Dist(h.x2, h.y2, ex, ey);
  e.LineEndX = first ? h.x1 : h.x2;
  e.LineEndY = first ? h.y1 : h.y2;
  // The reference is used once: with LineAngle 2 and no reference, the next plain length is
  // refused until a new reference is picked.
  e.LineAngle = 2;
  e.AngleRefX1 = kCfNone;
  return true;
}

// The current line lengthened by d beyond its end.
void ExtendCurrentLine(CfGeoWork& w, CfEditor& e, const CfLineRec& l, float d) {
  // A circle of radius d around the line's end meets the extended line on both sides of that end.
  w.WorkLine = ExtendedSegment(l.X1(), l.Y1(), l.X2(), l.Y2(), 100.0f);
  IntersectLineCircle(w, l.X2(), l.Y2(), d);
  auto h = w.CircleHits;
  auto snap = [](float& v, float a, float b) {
    if (std::fabs(v - a) < 0.01f) v = a;
    else if (std::fabs(v - b) < 0.01f) v = b;
  };
  // Hit coordinates within 0.01 of the line's x or y are snapped to it, so a horizontal or
  // vertical line stays exactly so.
  for (float* x : {&h.x1, &h.x2}) snap(*x, l.X1(), l.X2());
  for (float* y : {&h.y1, &h.y2}) snap(*y, l.Y1(), l.Y2());
  // The hit farther from the start lies beyond the end: for (0,0)-(3,0) and d 1 the hits are (4,0)
  // and (2,0), and (4,0) is taken.
  const bool first = Dist(h.x1, h.y1, l.X1(), l.Y1()) > Dist(h.x2, h.y2, l.X1(), l.Y1());
  e.LineEndX = first ? h.x1 : h.x2;
  e.LineEndY = first ? h.y1 : h.y2;
}

// One type list line: floor short name, ">", multiplier, "x", room name, as in "1F>2x事務室".
std::string TypeListLine(const CfRoomRec& r) {
  return FloorShortName(r.I32(kRsFloor)) + ">" + std::to_string(r.Multiplier()) + "x" + r.Name();
}

}  // namespace

// The link packs set*1000+pos (as TakeScheduleRoom writes it), so 3005 is room 5 of set 3; a
// negative link or one past the schedule gives nullptr.
const ScheduleRoomRec* LinkedScheduleRoom(const TComplexFormulaData& d, const CfRoomRec& room) {
  const int32_t link = room.ScheduleRef();
  if (link < 0) return nullptr;
  const size_t k = static_cast<size_t>(link / 1000), j = static_cast<size_t>(link % 1000);
  if (k >= d.Schedule.ScheduleRooms.size() || j >= d.Schedule.ScheduleRooms[k].size()) return nullptr;
  return &d.Schedule.ScheduleRooms[k][j];
}

// On failure v keeps its former value.
bool NumberInBox(const std::string& text, float& v) {
  double x = 0;
  if (!TryTextToReal(text, x)) {
    ShowError(NotRealMessage(text));
    return false;
  }
  v = static_cast<float>(x);
  return true;
}

// ---- Rooms of the list ----

int NthRoomOfTab(const TComplexFormulaData& d, int tab, int n, const std::string& underlay) {
  const std::vector<size_t> rooms = TabRooms(d, tab, underlay);
  // A negative n or one past the tab's rooms gives -1.
  if (n < 0 || static_cast<size_t>(n) >= rooms.size()) return -1;
  return static_cast<int>(rooms[static_cast<size_t>(n)]);
}

// The room at from is left out of the walk and inserted just before to: with four rooms, from 3 to
// 1 gives 0,3,1,2, and from 0 to 2 gives 1,0,2,3.
void MoveRoomInOrder(TComplexFormulaData& d, int from, int to) {
  const int n = static_cast<int>(d.CfRooms.size());
  if (from == to || from < 0 || to < 0 || from >= n || to >= n) return;
  std::vector<size_t> order;
  for (int p = 0; p < n; ++p) {
    if (p == from) continue;
    if (p == to) order.push_back(static_cast<size_t>(from));
    order.push_back(static_cast<size_t>(p));
  }
  PutRoomsInOrder(d, order);
}

// The set drops repeats and the range test drops strays: with four rooms, the list {2,2,9,0} gives
// 2,0,1,3.
void ReorderRoomsByList(TComplexFormulaData& d, const std::vector<int>& listed) {
  std::vector<size_t> order;
  std::set<size_t> taken;
  for (int p : listed)
    if (p >= 0 && static_cast<size_t>(p) < d.CfRooms.size() && taken.insert(static_cast<size_t>(p)).second)
      order.push_back(static_cast<size_t>(p));
  for (size_t p = 0; p < d.CfRooms.size(); ++p)
    if (!taken.count(p)) order.push_back(p);
  PutRoomsInOrder(d, order);
}

// Only captions 0 and 2 and the plan caption are reset; captions 1, 3 and 4 keep their text, and
// only the kLines list is emptied.
void PrepareNewRoomRecord(CfEditor& e) {
  for (std::string* box : {&e.RoomNameBox, &e.CeilingBox, &e.MultiplierBox, &e.PickedHeightBox, &e.WaistBox,
                           &e.PickedWaistBox, &e.FlRiseBox, &e.LineInput, &e.ArcBox})
    box->clear();
  e.MeasureCaptions[0] = "周囲長";
  e.PlanAreaCaption = "平面積";
  e.MeasureCaptions[2] = "壁面積";
  e.Room.lines[CfRoomRecords::kLines].clear();
  CfRoomRec r;
  r.SetI32(kRsFloor, G().CurFloor);
  r.SetF32(kRsSlab, SlabOfBox(e));
  r.SetI32(kRsTab, e.Page1);
  r.SetI32(kRsMul, 1);
  e.Room.room = r;
  e.Room.bz = CfBzRoomRec{};
  e.MeasureControlsOn = true;
  e.LineAngle = 0;
  // Field 1 is the name box, so the first header apply stores the name.
  e.HeaderEditField = 1;
}

bool TakeScheduleRoom(const TComplexFormulaData& d, CfEditor& e, int set, int pos) {
  // pos must stay below 1000 because the link packs set*1000+pos; a pos of 1000 would read back as
  // room 0 of the next set.
  if (set < 0 || pos < 0 || pos >= 1000 || static_cast<size_t>(set) >= d.Schedule.ScheduleRooms.size() ||
      static_cast<size_t>(pos) >= d.Schedule.ScheduleRooms[static_cast<size_t>(set)].size())
    return false;
  const ScheduleRoomRec& s = d.Schedule.ScheduleRooms[static_cast<size_t>(set)][static_cast<size_t>(pos)];
  CfRoomRec& r = e.Room.room;
  // On the insulation tab the room gets kind 10 and the beam-bottom flag from the editor.
  const bool insulation = e.Page1 == kRsInsulationTab;
  r.SetI32(kRsKind, insulation ? 10 : 0);
  r.SetI32(kRsTab, e.Page1);
  if (insulation) r.SetI32(kRsBeamBottom, e.BeamBottomInsulation ? 1 : 0);
  // The frame width and depth are zeroed only while the room is not yet open (state below 2) and
  // no underlay is chosen.
  if (e.RoomEditState < 2 && e.UnderlayChoice <= 0) {
    r.SetF32(kRsFrameW, 0);
    r.SetF32(kRsFrameD, 0);
  }
  r.SetStr(kRsMarker, 20, "");
  // The link is kept both in the editor and in the room record.
  e.CurScheduleRef = set * 1000 + pos;
  r.SetI32(kRsLink, e.CurScheduleRef);
  std::string name = s.Name();
  if (insulation) {
    // On the insulation tab the underlay name up to its first "." is added to the name, so
    // "plan1.dxf" gives "事務室_plan1".
    const std::string u = e.UnderlayName;
    name += "_" + u.substr(0, u.find('.'));
  }
  r.SetStr(kRsName, 100, name);
  r.SetI32(kRsMul, 1);
  r.SetI32(kRsFloor, G().CurFloor);
  const float slab = SlabOfBox(e);
  r.SetF32(kRsSlab, slab);
  const float storey = CfStoreyHeight(G().CurFloor);
  // The schedule's ceiling is used as is unless it is 9000 or more; then it follows the storey
  // height less the schedule's deduction and the slab, so 3500 - 300 - 150 gives 3050.
  float ceiling = s.F32(116);
  if (insulation) ceiling = storey - slab;
  else if (ceiling >= 9000.0f) ceiling = storey - s.F32(112) - slab;
  r.SetF32(kRsCeiling, ceiling);
  // These bytes are copied unchanged from the schedule record into the room record.
  CopyBytes(s, 128, r, kRsWaist, 4);
  CopyBytes(s, 416, r, kRsFlRise, 4);
  CopyBytes(s, 120, r, 540, 8);
  CopyBytes(s, 112, r, 600, 4);
  CfBzRoomRec bz;
  // All five schedule slots get the same set and name.
  for (size_t i = 0; i < 5; ++i) {
    bz.SetI32(8 + 4 * i, set);
    bz.SetStr(28 + 21 * i, 20, s.Name());
  }
  e.Room.bz = bz;
  // The returned marker flag is false here, because the marker was emptied just above.
  ShowRoomHeaderBoxes(e);
  return true;
}

// ---- The room header ----

bool ShowRoomHeaderBoxes(CfEditor& e) {
  ShowRoomHeader(e);
  CfRoomRec& r = e.Room.room;
  // The picked-height, picked-waist, line and arc boxes are emptied and left empty.
  for (std::string* box : {&e.CeilingBox, &e.MultiplierBox, &e.PickedHeightBox, &e.WaistBox, &e.PickedWaistBox,
                           &e.FlRiseBox, &e.LineInput, &e.ArcBox})
    box->clear();
  e.RoomNameBox = r.Name();
  float ceiling = r.F32(kRsCeiling);
  // On the axis tab the ceiling shown is always derived, whatever the room stores; on the exterior
  // tab a stored 0 shows the current floor's storey height.
  if (e.Page1 == kRsAxisTab) ceiling = CfStoreyHeight(r.I32(kRsFloor)) - SlabOfBox(e);
  else if (r.TabKind() == kRsExteriorTab && ceiling == 0.0f) ceiling = CfStoreyHeight(G().CurFloor);
  e.CeilingBox = FormatFix3(ceiling);
  e.MultiplierBox = std::to_string(r.Multiplier());
  e.WaistBox = FormatFix3(r.F32(kRsWaist));
  e.FlRiseBox = FormatFix3(r.F32(kRsFlRise));
  // Emptying the marker makes a second call return false.
  if (r.Str(kRsMarker, 20) != "needcalc") return false;
  r.SetStr(kRsMarker, 20, "");
  return true;
}

bool ApplyRoomHeightChanges(CfEditor& e, bool ctrl, bool planShown) {
  CfRoomRec& r = e.Room.room;
  // The underlay name is written only once, into a room that has none.
  if (e.UnderlayShown && r.UnderlayName().empty() && e.UnderlayChoice > 0) r.SetStr(kRsUnderlay, 63, e.UnderlayName);
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  auto& partLines = e.Room.lines[CfRoomRecords::kInPartLines];
  const bool open = e.RoomEditState > 0;
  float v = 0;
  // Each case reads its box, returns false on a non-number before anything changes, and otherwise
  // names the next field to apply.
  switch (e.HeaderEditField) {
    case 1:
      r.SetStr(kRsName, 100, e.RoomNameBox);
      e.HeaderEditField = 2;
      return true;
    case 2:
      if (!NumberInBox(e.CeilingBox, v)) return false;
      r.SetF32(kRsCeiling, v);
      e.CeilingBox = FormatFix3(v);
      e.HeaderEditField = 3;
      if (!open) return true;
      // The room's ceiling is already stored at this point; the lines follow only on Yes, and
      // either answer moves on to field 4.
      if (AskLineChange("全線分の壁高を【", v))
        for (CfLineRec& l : lines) l.SetF32(kRsLineHeight, v);
      e.HeaderEditField = 4;
      return true;
    case 3: {
      int32_t m = 0;
      if (!TryTextToInt(e.MultiplierBox, m)) {
        ShowError(NotIntegerMessage(e.MultiplierBox));
        return false;
      }
      r.SetI32(kRsMul, m);
      // Ctrl jumps to the waist box (7); otherwise field 4 with 平面 ticked, else back to the name
      // box.
      e.HeaderEditField = ctrl ? 7 : planShown ? 4 : 1;
      return true;
    }
    case 6:
      if (!NumberInBox(e.PickedHeightBox, v)) return false;
      // Lines with field 0 equal to 1 are the picked ones; each wall area is recomputed, so a 4 m
      // edge at 2.7 gives 10.8.
      if (open && AskLineChange("指定された壁の高さを【", v))
        for (CfLineRec& l : lines)
          if (l.I32(0) == 1) {
            l.SetF32(kRsLineHeight, v);
            l.SetF32(kRsLineWallArea, RoomEdgeLength(l) * v);
          }
      return true;
    case 7:
      if (!NumberInBox(e.WaistBox, v)) return false;
      r.SetF32(kRsWaist, v);
      if (open && AskLineChange("全線分の腰壁高さを【", v)) {
        for (CfLineRec& l : lines) l.SetF32(kRsLineWaist, v);
        // Among the part lines, only those whose field 56 is above 9000 take the new waist height.
        for (CfLineRec& l : partLines)
          if (l.F32(56) > 9000.0f) l.SetF32(kRsLineWaist, v);
      }
      e.HeaderEditField = planShown ? 4 : 1;
      return true;
    case 8:
      if (!NumberInBox(e.PickedWaistBox, v)) return false;
      if (open && AskLineChange("腰壁高さを【", v))
        for (auto* list : {&lines, &partLines})
          for (CfLineRec& l : *list)
            if (l.I32(0) == 1) l.SetF32(kRsLineWaist, v);
      return true;
    case 9:
      if (!NumberInBox(e.FlRiseBox, v)) return false;
      // On a closed room, or after No, the FL rise is not stored.
      if (open && AskLineChange("FLの床上がりを【", v)) r.SetF32(kRsFlRise, v);
      return true;
    default:
      return true;
  }
}

void KeepTypedExteriorCeiling(const TComplexFormulaData& d, CfEditor& e) {
  CfRoomRec& r = e.Room.room;
  // Only exterior-tab rooms are handled; a room with no link, or with a non-zero schedule ceiling,
  // is left unchanged.
  if (r.TabKind() != kRsExteriorTab) return;
  const ScheduleRoomRec* s = LinkedScheduleRoom(d, r);
  double v = 0;
  if (s && Round(s->F32(116)) == 0 && TryTextToReal(e.CeilingBox, v)) r.SetF32(kRsCeiling, static_cast<float>(v));
}

bool MoveEditedRoomToFloor(const TComplexFormulaData& d, CfEditor& e, int32_t floor) {
  CfRoomRec& r = e.Room.room;
  // The floor is set even when the function goes on to return false.
  r.SetI32(kRsFloor, floor);
  // A schedule ceiling above 9000 follows the storey height.
  const ScheduleRoomRec* s = LinkedScheduleRoom(d, r);
  if (!s || s->F32(116) <= 9000.0f) return false;
  const float ceiling = CfStoreyHeight(floor) - s->F32(112) - SlabOfBox(e);
  // Every line height shifts by the change in ceiling: from 2700 to 3050, each wall rises by 350.
  const float rise = ceiling - r.F32(kRsCeiling);
  r.SetF32(kRsCeiling, ceiling);
  e.CeilingBox = FormatFix3(ceiling);
  for (CfLineRec& l : e.Room.lines[CfRoomRecords::kLines]) l.SetF32(kRsLineHeight, l.F32(kRsLineHeight) + rise);
  return true;
}

// ---- A room drawn by typed lengths ----

TypedEnd ApplyTypedLength(CfGeoWork& w, CfEditor& e) {
  const std::string t = e.LineInput;
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  // An empty input, or a chosen underlay with no point picked, closes the outline at the first
  // line's start (or at the start point when there are no lines), and the input is not cleared.
  if (t.empty() || (e.UnderlayChoice > 0 && e.UnderlayPointPicked == 0)) {
    e.LineEndX = lines.empty() ? e.LineStartX : lines.front().X1();
    e.LineEndY = lines.empty() ? e.LineStartY : lines.front().Y1();
    return TypedEnd::Closed;
  }
  const float x0 = e.LineStartX, y0 = e.LineStartY;
  // A slash takes priority over a star. For "3*4" the end is start plus (3,4); for "5/2" it is the
  // distance |2| along the reference.
  const size_t slash = t.find('/'), star = t.find('*');
  float a = 0, b = 0;
  if (slash != std::string::npos || star != std::string::npos) {
    const size_t cut = slash != std::string::npos ? slash : star;
    if (!NumberInBox(t.substr(0, cut), a) || !NumberInBox(t.substr(cut + 1), b)) return TypedEnd::Refused;
    if (slash != std::string::npos) {
      if (!AlongReference(w, e, std::fabs(b), false)) return TypedEnd::Refused;
    } else {
      e.LineEndX = x0 + a;
      e.LineEndY = y0 + b;
      e.LineAngle = 2;
      e.AngleRefX1 = kCfNone;
    }
  } else {
    if (!NumberInBox(t, a)) return TypedEnd::Refused;
    // A plain number in reference mode is a distance along the reference, and a "-" anywhere in it
    // aims at the other end.
    if (e.LineAngle >= 2) {
      if (!AlongReference(w, e, std::fabs(a), CfHas(t, "-"))) return TypedEnd::Refused;
    } else if (CfHas(t, "+")) {
      if (lines.empty()) {
        ShowMessage(kNoExtensionFirst);
        e.LineInput.clear();
        return TypedEnd::Refused;
      }
      ExtendCurrentLine(w, e, lines.back(), a);
    } else if (e.LineAngle == 0) {
      e.LineEndX = x0 + a;
      e.LineEndY = y0;
      e.LineAngle = 1;
    } else {
      e.LineEndX = x0;
      e.LineEndY = y0 + a;
      e.LineAngle = 0;
    }
  }
  e.LineInput.clear();
  return TypedEnd::Next;
}

TypedEnd AddTypedRoomLine(CfGeoWork& w, const TComplexFormulaData& d, CfEditor& e) {
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  const TypedEnd end = ApplyTypedLength(w, e);
  if (end == TypedEnd::Refused) return end;
  // Closed with no lines means the first Enter was empty, so the guide is shown instead.
  if (end == TypedEnd::Closed && lines.empty()) {
    ShowMessage(kTypedLinesGuide);
    return TypedEnd::Refused;
  }
  // Lines are added only while drawing (state 1); by then ApplyTypedLength may already have moved
  // the end point and cleared the input.
  if (e.RoomEditState != 1) return TypedEnd::Refused;
  const CfRoomRec& r = e.Room.room;
  CfLineRec l;
  l.SetI32(kRsLineTab, e.Page1);
  l.SetEnds(e.LineStartX, e.LineStartY, e.LineEndX, e.LineEndY);
  const float h = r.F32(kRsCeiling);
  l.SetF32(kRsLineHeight, h);
  l.SetF32(kRsLineWaist, r.F32(kRsWaist));
  // The wall area is edge length times ceiling, so 4 m at 2.7 gives 10.8; on Closed this line runs
  // back to the first point.
  l.SetF32(kRsLineWallArea, Dist(e.LineStartX, e.LineStartY, e.LineEndX, e.LineEndY) * h);
  const size_t eq = e.LineTypeChoice.find('=');
  // The kind name is the text after the first "="; a choice without "=" gives an empty name.
  l.SetStr(kRsLineKindName, 20, eq == std::string::npos ? std::string() : e.LineTypeChoice.substr(eq + 1));
  l.SetI32(kRsLineCounted, e.LineTypeNamed ? 1 : 0);
  lines.push_back(l);
  // The end becomes the next start, so the lines chain end to end.
  e.LineStartX = e.LineEndX;
  e.LineStartY = e.LineEndY;
  ShowRoomMeasures(w, d, e, lines.size() - 1);
  return end;
}

void OpenDrawnRoom(CfEditor& e) {
  e.RoomEditState = 2;
  // Field 0 falls to the default case of ApplyRoomHeightChanges, which changes nothing.
  e.HeaderEditField = 0;
  e.MeasureControlsOn = true;
}

// ---- Measures ----

void ShowRoomMeasures(CfGeoWork& w, const TComplexFormulaData& d, CfEditor& e, size_t index) {
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  // Without soffit, measures come from kLines with the room's stored plan area, and the quantity
  // is the upper-wall sum to three decimals.
  if (!e.SoffitArea) {
    if (lines.empty()) return;
    if (index < lines.size()) ShowEdge(e, lines[index], index);
    const auto s = LineSums(lines);
    ShowSums(e, e.Room.room.F32(kRsPlanArea), s);
    e.QuantityLabel = FormatFix3(s[4]) + "m2";
    return;
  }
  const auto& outLines = e.Room.lines[CfRoomRecords::kOutLines];
  if (outLines.empty()) {
    e.PlanAreaCaption = "平面積";
    e.MeasureCaptions = {"周囲長", "腰見切", "壁面積", "腰壁面積", "壁上面積"};
    e.QuantityLabel = "0.00m2";
    return;
  }
  const ScheduleRoomRec* s = LinkedScheduleRoom(d, e.Room.room);
  // The schedule's field 132 picks the soffit kind. Kind 1 measures the outline, kind 2 uses the
  // stored parapet soffit, and any other kind shows zeros.
  const int64_t kind = s ? Round(s->F32(132)) : 0;
  float area = 0;
  std::array<float, 5> sums{};
  if (kind == 1) {
    if (index < outLines.size()) ShowEdge(e, outLines[index], index);
    area = OuterOutlineArea(w, outLines, lines);
    // The area is stored in thousandths: 12.3456 is stored as 12346.
    e.Room.room.SetI32(kRsSoffit, static_cast<int32_t>(Round(static_cast<double>(area) * 1000.0)));
    sums = LineSums(outLines);
  } else if (kind == 2) {
    area = static_cast<float>(e.Room.room.I32(kRsParapetSoffit)) / 1000.0f;
  }
  ShowSums(e, area, sums);
  e.QuantityLabel = FormatUp2(sums[4]) + "m2";
}

// ---- Room types, amounts and the reminder ----

std::string RoomNameWithType(const std::string& name, const std::string& type) {
  std::string n = name;
  // Everything up to and including the first ">" is the former type: "A>事務室" with type "B" gives
  // "B>事務室", and with an empty type gives "事務室".
  if (const size_t gt = n.find('>'); gt != std::string::npos) n.erase(0, gt + 1);
  if (!type.empty()) n = type + ">" + n;
  CfRoomRec cut;
  // A scratch record's name field cuts the result to the field's length.
  cut.SetStr(kRsName, 100, n);
  return cut.Name();
}

bool ApplyRoomTypeName(TComplexFormulaData& d, int tab, const std::vector<int>& checked, const std::string& type,
                       std::vector<std::string>& lines) {
  if (type.empty() &&
      UI().Ask(MsgKind::Confirmation, "指定した部屋のタイプ名が対象から除外されます。\r\nよろしいですか？", Buttons::YesNo,
               Answer::Yes, false) != Answer::Yes)
    return false;
  // Field 0 is cleared on every room of the project, not only the tab's.
  for (CfRoomRec& r : d.CfRooms) r.SetI32(0, 0);
  std::vector<int> noted;
  for (int i : checked)
    if (const int p = NthRoomOfTab(d, tab, i); p >= 0) noted.push_back(p);
  for (auto it = noted.rbegin(); it != noted.rend(); ++it) {
    CfRoomRec& r = d.CfRooms[static_cast<size_t>(*it)];
    r.SetStr(kRsName, 100, RoomNameWithType(r.Name(), type));
  }
  lines.clear();
  // The whole type list of the tab is rebuilt, not just the changed rows.
  for (size_t p : TabRooms(d, tab, "")) lines.push_back(TypeListLine(d.CfRooms[p]));
  return true;
}

// 12,499 gives 12,000 and 12,600 gives 13,000.
int64_t RoundToThousand(double amount) { return Round(amount / 1000.0) * 1000; }

int64_t ItemsAmount(const std::vector<CfItemRec>& items) {
  double sum = 0;
  // The sum is kept in double, and rounded only once at the end.
  for (const CfItemRec& it : items) sum += static_cast<double>(it.Quantity()) * it.UnitPrice();
  return RoundToThousand(sum);
}

std::string AmountText(double amount) {
  std::string t = FormatComma(0, 0, amount);
  // The first space of the formatted text becomes "¥"; text with no space is returned unchanged.
  if (const size_t yen = t.find(' '); yen != std::string::npos) t.replace(yen, 1, "¥");
  return t;
}

void ShowRoomAmount(CfEditor& e) {
  if (!e.ShowAmounts) return;
  e.RoomAmount = static_cast<float>(ItemsAmount(e.Room.items));
  e.RoomAmountLabel = AmountText(e.RoomAmount);
  // State 99 adds the room to the running project total before its share is taken.
  if (e.RoomEditState == 99) e.ProjectAmount += e.RoomAmount;
  // The share is the room over the project, in percent: 250,000 of 1,000,000 shows "[25%]". A
  // project total below 1 in magnitude shows 0%, avoiding a division by zero.
  const int64_t share = std::fabs(e.ProjectAmount) >= 1.0f
                            ? Round(static_cast<double>(e.RoomAmount) / e.ProjectAmount * 100.0)
                            : 0;
  e.ShareLabel = "[" + std::to_string(share) + "%]";
}

void ShowTotalAmount(CfEditor& e) {
  if (e.ShowAmounts) e.TotalAmountLabel = AmountText(e.ProjectAmount);
}

void RecomputeProjectAmount(const TComplexFormulaData& d, CfEditor& e) {
  // Stored as a float, so very large totals lose their last digits.
  e.ProjectAmount = static_cast<float>(ItemsAmount(d.CfRoomItems));
}

bool RemindRoomRegistration(const CfEditor& e) {
  // With the reminder off, the room is registered without any checks.
  if (!e.RemindOnRegister) return true;
  const CfRoomRec& r = e.Room.room;
  std::vector<std::string> found;
  // The zero-height check is skipped for tab kinds 4 and 5 and on tab 5.
  if (r.TabKind() != 4 && r.TabKind() != 5 && std::fabs(r.F32(kRsCeiling)) < 0.01f && e.Page1 != 5)
    found.push_back("■部屋の高さが0.00mです。");
  if (r.Multiplier() > 20) found.push_back("■部屋が【x" + std::to_string(r.Multiplier()) + "】倍されています。");
  static const char* const kPartLabels[6] = {"", "【床部】", "【天井】", "【壁部】", "【巾木】", "【雑部】"};
  auto note = [&](const CfItemRec& it, const char* what) {
    // The hundreds of the item code choose the part label: code 302 gives "【壁部】" before the name.
    // Other codes list the bare name.
    const int32_t part = it.Code() / 100;
    if (part >= 1 && part <= 5) found.push_back(std::string(kPartLabels[part]) + it.Name() + what);
    else found.push_back(it.Name());
  };
  auto counted = [](const CfItemRec& it) {
    const std::string n = it.Name();
    // Blank names, the layer mark, "+" and names starting "<" or "*" are not checked.
    return !n.empty() && n != kLayerMark && n != "+" && !CfStarts(n, "<") && !CfStarts(n, "*");
  };
  // All missing work types are listed before all missing quantities.
  for (const CfItemRec& it : e.Room.items)
    if (counted(it) && it.Str(kItemWork, 100).empty()) note(it, "の工種");
  for (const CfItemRec& it : e.Room.items)
    if (counted(it) && std::fabs(it.Quantity()) < 0.01f) note(it, "の数量");
  if (found.empty()) return true;
  std::string text = "★リマインダー★\r\n";
  for (const std::string& f : found) text += "\r\n" + f;
  text += "\r\n\r\nこのまま登録しますか？";
  return UI().Ask(MsgKind::Confirmation, text, Buttons::YesNo, Answer::Yes, false) == Answer::Yes;
}

}  // namespace vorb
