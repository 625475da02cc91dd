/*
 * Keeps the room frame panel's state (Asking or Shown) and its caption, and decides what Enter in
 * the line input does while a room's outline is being started. A typed width*depth is stored in
 * room fields 184 and 188. Over a shown underlay the typed text is instead the first line's real
 * length, which ScaleOfFirstRoomLine turns into a scale.
 */
#include "takeoff/items/CfRoomFrame.h"

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfUnderlayAdjust.h"

namespace vorb {

namespace {

// Room record fields: the frame of a room drawn without an underlay.
constexpr size_t kFrameWidth = 184, kFrameDepth = 188;

constexpr const char* kNoLength = "上記L1=欄に今設定した最初のLine長さを単位（ｍ）を入力して[ENTER]を押します。";
constexpr const char* kNoFirstLine = "実長を合わせる最初のLineがありません。先に部屋の最初のLineを作成してください。";
constexpr const char* kLengthNotPositive = "実長には0より大きい値を入力して下さい。";

}  // namespace

const char* const kRoomFrameGuide =
    "上記X*Y欄に作成予定部屋のX*Yの最大（枠）を入力して[ENTER]を押します。\r\n"
    "入力数値は部屋横幅（X)*部屋縦幅（Y)より余裕をもって多めの値でｍ単位で入力します。\r\n"
    "例えば、部屋の実際サイズが横5mで縦3.5mの場合[6*4.5]のように入力してください。";

void MarkRoomFrameOnTake(CfEditor& e, bool underlayChosen) {
  // At edit state 2 or above the panel is left as it is.
  if (e.RoomEditState >= 2) return;
  if (underlayChosen) {
    e.RoomFramePanel = CfRoomFramePanel::Asking;
    // When asking, a caption set earlier is kept.
    if (e.RoomFrameCaption.empty()) e.RoomFrameCaption = "0.00*0.00";
    return;
  }
  e.RoomFramePanel = CfRoomFramePanel::Shown;
  e.RoomFrameCaption = "0.00*0.00";
  e.Room.room.SetF32(kFrameWidth, 0);
  e.Room.room.SetF32(kFrameDepth, 0);
}

void AskRoomFrameAfterRegister(CfEditor& e, bool underlayChosen) {
  if (!underlayChosen || !e.Room.lines[CfRoomRecords::kLines].empty()) return;
  e.RoomFramePanel = CfRoomFramePanel::Asking;
  e.RoomFrameTag = 0;
  e.RoomFrameCaption = "0.00*0.00";
  e.StickPointX = e.StickPointY = 0;
  e.LineStartX = e.LineStartY = e.LineEndX = e.LineEndY = 0;
}

TypedLineGate GateTypedRoomLine(CfEditor& e, bool underlayChosen, bool underlayShown) {
  if (!underlayChosen) return TypedLineGate::AddLine;
  if (underlayShown) {
    // With the underlay shown, any non-empty input is taken as the real length. Empty input only
    // shows the message.
    if (!e.LineInput.empty()) return TypedLineGate::ScaleFirstLine;
    ShowMessage(kNoLength);
    return TypedLineGate::Done;
  }
  if (e.RoomFramePanel == CfRoomFramePanel::Asking) {
    const std::string text = e.LineInput;
    e.LineInput.clear();
    const size_t star = text.find('*');
    double w = 0, h = 0;
    // The text needs a "*" with a number on each side: "6*4.5" gives width 6, depth 4.5 and a
    // caption from FormatUp2. The input was already cleared, whether the text is taken or refused.
    if (star == std::string::npos || !TryTextToReal(text.substr(0, star), w) || !TryTextToReal(text.substr(star + 1), h)) {
      ShowMessage(kRoomFrameGuide);
      return TypedLineGate::Done;
    }
    e.Room.room.SetF32(kFrameWidth, static_cast<float>(w));
    e.Room.room.SetF32(kFrameDepth, static_cast<float>(h));
    e.RoomFramePanel = CfRoomFramePanel::Shown;
    e.RoomFrameCaption = FormatUp2(static_cast<float>(w)) + "*" + FormatUp2(static_cast<float>(h));
    e.RoomFrameTag = 0;
    return TypedLineGate::Done;
  }
  // Once the room has lines, typed text always adds the next line.
  if (!e.Room.lines[CfRoomRecords::kLines].empty()) return TypedLineGate::AddLine;
  if (e.RoomFrameTag == 0) {
    // The first Enter fixes where the outline starts.
    e.LineStartX = e.LineEndX;
    e.LineStartY = e.LineEndY;
    e.RoomFrameTag = 1;
    return TypedLineGate::Done;
  }
  // After the start point is fixed (tag 1), Enter adds the first line. Any other tag does nothing.
  return e.RoomFrameTag == 1 ? TypedLineGate::AddLine : TypedLineGate::Done;
}

std::optional<float> ScaleOfFirstRoomLine(const std::array<int32_t, 4>& pixels, const std::string& typed,
                                          bool wholeImage, int bitmapWidth, int shownWidth) {
  double metres = 0;
  if (!TryTextToReal(typed, metres)) {
    ShowMessage(NotRealMessage(typed));
    return std::nullopt;
  }
  // A reference length of zero or less means there is no first line to scale by.
  const int32_t length = ReferenceLinePixels({pixels[0], pixels[1]}, {pixels[2], pixels[3]});
  if (length <= 0) {
    ShowMessage(kNoFirstLine);
    return std::nullopt;
  }
  const std::optional<float> scale = ScaleFromLine(length, metres, wholeImage, bitmapWidth, shownWidth);
  // ScaleFromLine gives nothing when the typed length is not positive.
  if (!scale) ShowMessage(kLengthNotPositive);
  return scale;
}

}  // namespace vorb
