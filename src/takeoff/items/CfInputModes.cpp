/*
 * Plan-mode helpers that act only on the records, grid or text passed in: resetting and marking
 * core lines for the room tool, wording the trim question, rewriting drop-wall heights, checking
 * the length box, bending or straightening a room line by a typed arc, and finding the first
 * picked room line. The arc helper fills the point buffer with the room outline before computing
 * the centre, and it shows its own messages on bad input.
 */
#include "takeoff/items/CfInputModes.h"

#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfArcLines.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

void ClearCoreLineStates(std::vector<CfCoreLineRec>& lines) {
  for (CfCoreLineRec& l : lines) {
    l.SetTrace(0);
    l.SetPick(0);
  }
}

// The flag turns false at the first unnamed line, but the loop goes on, so every line is still
// marked.
bool MarkNamedCoreLines(std::vector<CfCoreLineRec>& lines) {
  bool all = true;
  for (CfCoreLineRec& l : lines) {
    l.SetTrace(0);
    const bool named = !l.Name().empty();
    l.SetPick(named ? 2 : 0);
    all = all && named;
  }
  return all;
}

std::string RoomToolTrimQuestion(int page, int exteriorKind, bool lineColours) {
  if (page == 1) {
    // Any exterior kind other than 1 or 2 gives no prefix.
    const char* kind = exteriorKind == 1 ? "ﾊﾞﾙｺﾆｰ" : exteriorKind == 2 ? "ﾊﾟﾗﾍﾟｯﾄ" : "";
    return std::string(kind) + "芯線で命名されていない線はトリム（除去）されます。\r\nトリムしてよろしいですか？";
  }
  return std::string(lineColours ? "色線" : "赤線") +
         "で示される芯線以外は名称がないためトリム（除去）されます。\r\nトリムしてよろしいですか？";
}

// The values are collected first and written only afterwards, so a bad cell leaves the whole grid
// unchanged; row 0 is skipped. Example: "2.5" becomes "2.500".
int FormatDropWallHeights(CfGrid& rows) {
  std::vector<std::string> shown;
  for (int r = 1; r < rows.RowCount(); ++r) {
    const std::string& cell = rows.At(1, r);
    double v = 0;
    if (cell.empty()) {
      shown.push_back(cell);
    } else if (TryTextToReal(cell, v)) {
      shown.push_back(FormatFix3(static_cast<float>(v)));
    } else {
      // r is at least 1 here, so the return value 0 always means success.
      return r;
    }
  }
  for (int r = 1; r < rows.RowCount(); ++r) rows.At(1, r) = shown[static_cast<size_t>(r - 1)];
  return 0;
}

std::string LengthBoxRefusal(const std::string& text) {
  if (text.empty()) return kNoLengthTypedMessage;
  double v = 0;
  // "250" is refused as likely millimetres; non-empty text that is not a number passes this check.
  if (TryTextToReal(text, v) && v > 199) return kLengthInMetresMessage;
  return {};
}

bool ApplyArcToRoomLine(CfGeoWork& w, CfEditor& e, int line, int mode, const std::string& text) {
  auto& lines = e.Room.lines[CfRoomRecords::kLines];
  if (line <= 0 || static_cast<size_t>(line) > lines.size()) {
    ShowMessage(kNoArcLineMessage);
    return false;
  }
  double v = 0;
  // An empty box reads as 0.
  if (!TryTextToReal(text.empty() ? "0.000" : text, v)) {
    ShowMessage(NotRealMessage(text));
    return false;
  }
  std::vector<GeoPoint> outline;
  // The buffer receives the start point of every room line before the arc helpers run.
  for (const CfLineRec& l : lines) outline.push_back({l.X1(), l.Y1()});
  FillPointBuffer(w, outline);
  CfLineRec& l = lines[static_cast<size_t>(line - 1)];
  ArcCentreResult arc;
  const int side = v >= 0 ? 2 : 1;
  const float value = static_cast<float>(v);
  // The && short-circuits, so values of 0.001 or less never reach the arc helpers; mode 1 takes
  // the value as a radius, any other mode as a bulge.
  const bool made = v > 0.001 && (mode == 1 ? ArcCentreFromRadius(w, l.X1(), l.Y1(), l.X2(), l.Y2(), value, 0.1f, side, arc)
                                            : ArcCentreFromBulge(w, l.X1(), l.Y1(), l.X2(), l.Y2(), value, 0.1f, side, arc));
  if (made)
    StoreArc(l, arc);
  else
    l.SetArc(0, 0, 0, l.ArcSide(), 0, 0);
  // True even when the line was straightened.
  return true;
}

const CfLineRec* FirstPickedRoomLine(const CfEditor& e, bool inner) {
  for (const CfLineRec& l : e.Room.lines[CfRoomRecords::kLines])
    if (l.I32(0) == 1) return &l;
  if (inner)
    for (const CfLineRec& l : e.Room.lines[CfRoomRecords::kInPartLines])
      if (l.I32(0) == 1) return &l;
  return nullptr;
}

}  // namespace vorb
