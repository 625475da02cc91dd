/*
 * Turns the header boxes of a room into a ScheduleRoomRec and stores it in its place tab, with the
 * tab's ScheduleMaterials holding each room's rows as a half-open run [FirstRow, EndRow). Boxes
 * are checked first (FirstNonNumberBox, RoomEntryFailure, LeaveRoomFailure) and only then read
 * into RoomValues, which PutValues writes at fixed byte offsets. RegisterScheduleRoom rebuilds a
 * tab from the room marked -1 by MarkEditedRoom and updates the linked take-off rooms; the other
 * two registrations append a new room and its run. Small-part tables, place layouts and the room
 * finishes CSV read the same records and runs.
 */
#include "finishes/CFRRooms.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "finishes/FiniPartGrid.h"

namespace vorb {

namespace {

// Byte offsets inside a ScheduleRoomRec. The int32 at kMarkOff is -1 for the room being edited and
// 0 otherwise. The place kind is kept as a float at kKindOff, the dimension text in the 255 bytes
// from kDimOff, and six int32 slots start at kCopyRefOff.
constexpr size_t kMarkOff = 0;
constexpr size_t kFlSlOff = 112;
constexpr size_t kCeilingOff = 116;
constexpr size_t kDadoOff = 128;
constexpr size_t kKindOff = 132;
constexpr size_t kDimOff = 136;
constexpr size_t kCopyRefOff = 392;
constexpr size_t kFlRiseOff = 416;

// Take-off room fields the schedule keeps in step.
constexpr size_t kCfCeilingOff = 132;
// Take-off records use other offsets for the same values: ceiling at 132 and dado at 136, not 116
// and 128 as on the schedule room. Their run is at 540 and 544.
constexpr size_t kCfDadoOff = 136;
constexpr size_t kCfFirstOff = 540;
constexpr size_t kCfEndOff = 544;
constexpr size_t kCfFlRiseOff = 860;

// NumberOr0 is only reached for boxes FirstNonNumberBox has already accepted, so its 0 fallback is
// not relied on for bad text.
bool Number(const std::string& text, double& v) { return TryTextToReal(text, v); }
double NumberOr0(const std::string& text) {
  double v = 0;
  Number(text, v);
  return v;
}
// Only the exact text "*" means a direct ceiling; " *" or "**" are taken as numbers and then
// refused.
bool IsDirect(const std::string& ceiling) { return ceiling == "*"; }

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The values a registration reads, once every box has passed.
struct RoomValues {
  // Heights in metres as they go into the record; a direct ceiling is carried as kDirectCeiling.
  float FlSl = 0, Ceiling = 0, Dado = 0, FlRise = 0;
};

// FL-SL and ceiling height of a bay window from its dimensions: the floor
// is the sill (a) plus the bottom board (d); the ceiling the mean of the
// sloped top's two ends.
void DeriveBayWindow(const RoomBoxes& b, RoomValues& v) {
  const double a = NumberOr0(b.FlSl), h = NumberOr0(b.Ceiling), c = NumberOr0(b.Dado);
  const double d = NumberOr0(b.D), e = NumberOr0(b.E);
  v.FlSl = static_cast<float>(a + d);
  // Example: a=0.8, b=1.2, c=0.3, d=0.05, e=0.05 gives FL-SL 0.85 and ceiling
  // ((1.5-0.1)+(1.2-0.1))/2 = 1.25. Dado is forced to 0, and FlRise keeps the value PlainValues
  // set.
  v.Ceiling = static_cast<float>(((h + c) - (d + e) + h - (d + e)) / 2);
  v.Dado = 0;
}

// A "*" ceiling becomes kDirectCeiling (9999), which CeilingBoxText and HeightCell recognise
// because it is above 9000.
RoomValues PlainValues(const RoomBoxes& b) {
  RoomValues v;
  v.FlSl = static_cast<float>(NumberOr0(b.FlSl));
  v.Ceiling = IsDirect(b.Ceiling) ? kDirectCeiling : static_cast<float>(NumberOr0(b.Ceiling));
  v.Dado = static_cast<float>(NumberOr0(b.Dado));
  v.FlRise = static_cast<float>(NumberOr0(b.FlRise));
  return v;
}

void PutValues(ScheduleRoomRec& r, const RoomValues& v) {
  r.SetF32(kFlSlOff, v.FlSl);
  r.SetF32(kCeilingOff, v.Ceiling);
  r.SetF32(kDadoOff, v.Dado);
  r.SetF32(kFlRiseOff, v.FlRise);
}

// RoomPlaceKind reads the kind back by casting this float to int.
void SetPlace(ScheduleRoomRec& r, int kind, const std::string& dimension) {
  r.SetF32(kKindOff, static_cast<float>(kind));
  r.SetStr(kDimOff, 255, dimension);
}

// Appends the rows to the tab's list and gives the room their run.
void AppendRun(TCFRData& d, int t, ScheduleRoomRec& r, const std::vector<ScheduleMaterialRec>& edit) {
  // first is the row count before the insert, so the run is [first, end). With 10 rows and 3 edit
  // rows the room gets 10..13. Rows already in the list are left unchanged.
  auto& rows = d.ScheduleMaterials[t];
  const auto first = static_cast<int32_t>(rows.size());
  rows.insert(rows.end(), edit.begin(), edit.end());
  r.SetRun(first, static_cast<int32_t>(rows.size()));
}

// The place kind and dimension are not set here, so each caller follows this with SetPlace.
ScheduleRoomRec NewRoomRecord(const std::string& name, const RoomValues& v) {
  ScheduleRoomRec r;
  r.SetName(name);
  PutValues(r, v);
  for (int g = 0; g < 6; ++g) r.SetI32(kCopyRefOff + 4 * static_cast<size_t>(g), -1);
  return r;
}

// Only the empty string counts as blank; a box holding spaces passes and is then refused by
// FirstNonNumberBox.
bool Blank(const std::string& s) { return s.empty(); }

}  // namespace

// --- record fields --------------------------------------------------------------

float RoomFlSl(const ScheduleRoomRec& r) { return r.F32(kFlSlOff); }
float RoomCeiling(const ScheduleRoomRec& r) { return r.F32(kCeilingOff); }
float RoomDado(const ScheduleRoomRec& r) { return r.F32(kDadoOff); }
int RoomPlaceKind(const ScheduleRoomRec& r) { return static_cast<int>(r.F32(kKindOff)); }
std::string RoomDimensionText(const ScheduleRoomRec& r) { return r.Str(kDimOff, 255); }

// --- boxes --------------------------------------------------------------------------

std::string DimensionText(const RoomBoxes& b) {
  // Labels and values are joined with no separator, for example "a:0.8b:1.2c:0.3d:e:f:g:".
  // SplitDimensionText depends on no value containing ':'.
  return CutToBytes("a:" + b.FlSl + "b:" + b.Ceiling + "c:" + b.Dado + "d:" + b.D + "e:" + b.E + "f:" + b.F +
                        "g:" + b.G,
                    255);
}

std::array<std::string, 7> SplitDimensionText(const std::string& text) {
  // Each value runs from after its "x:" to before the next label's ":",
  // less that one-letter label.
  std::array<std::string, 7> out;
  // Trace of "a:0.8b:1.2": the first pass drops "a:", reads "0.8b" up to the next ':' and pops the
  // "b", giving "0.8". The second pass finds no further ':' and keeps "1.2". Every later value is
  // empty and becomes "0.000". The single pop_back means labels must be one byte long.
  std::string rest = text;
  for (auto& value : out) {
    size_t colon = rest.find(':');
    rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
    size_t next = rest.find(':');
    value = next == std::string::npos ? rest : rest.substr(0, next);
    if (next != std::string::npos && !value.empty()) value.pop_back();
    if (value.empty()) value = "0.000";
  }
  return out;
}

std::string BoxNumber(float v) { return FormatFloatFixed(v, 3); }
// The 9000 threshold makes kDirectCeiling show as "*".
std::string CeilingBoxText(float ceiling) { return ceiling > 9000.0f ? "*" : BoxNumber(ceiling); }

std::string FormatNumberBox(const std::string& text) {
  if (text.empty()) return "0.000";
  double v = 0;
  // Text that is not a number is returned untouched so that FirstNonNumberBox can refuse it at
  // registration.
  if (!Number(text, v)) return text;
  return BoxNumber(static_cast<float>(v));
}

// D to G stay empty. A special place's dimensions come back through RoomDimensionText and
// SplitDimensionText.
RoomBoxes BoxesOfRoom(const ScheduleRoomRec& r) {
  RoomBoxes b;
  b.Name = r.Name();
  b.FlRise = BoxNumber(r.FlRise());
  b.FlSl = BoxNumber(RoomFlSl(r));
  b.Ceiling = CeilingBoxText(RoomCeiling(r));
  b.Dado = BoxNumber(RoomDado(r));
  return b;
}

// The first bad box is returned so the caller can name and focus it. The check order is the order
// the registration reads them.
std::optional<RoomBox> FirstNonNumberBox(const RoomBoxes& b, bool bayWindow) {
  double v = 0;
  if (!Number(b.FlRise, v)) return RoomBox::FlRise;
  if (!Number(b.FlSl, v)) return RoomBox::FlSl;
  // "*" is accepted only when no bay window is derived, because DeriveBayWindow needs b as a
  // number.
  if (!(IsDirect(b.Ceiling) && !bayWindow) && !Number(b.Ceiling, v)) return RoomBox::Ceiling;
  if (!Number(b.Dado, v)) return RoomBox::Dado;
  if (bayWindow && !Number(b.D, v)) return RoomBox::D;
  if (bayWindow && !Number(b.E, v)) return RoomBox::E;
  return std::nullopt;
}

std::string NotANumberMessage(const std::string& caption, const std::string& text) {
  return "【" + caption + "】の「" + text + "」は数値ではありません。\r\n数値を入力してから登録してください。";
}

// The checks run from 4 down to 1 so the lowest number wins: with both the name and the dado empty
// the result is 1. The duplicate scan runs only for a present name. It compares names exactly and
// skips the room marked -1, so an edited room does not clash with its own name.
int RoomEntryFailure(const TCFRData& d, int t, const RoomBoxes& b) {
  int failure = 0;
  if (Blank(b.Dado)) failure = 4;
  if (Blank(b.Ceiling)) failure = 3;
  if (Blank(b.FlSl)) failure = 2;
  if (Blank(b.Name)) failure = 1;
  if (failure != 1)
    for (const auto& r : d.ScheduleRooms[t]) {
      if (r.I32(kMarkOff) == -1) continue;
      if (r.Name() == b.Name) {
        failure = 1;
        break;
      }
    }
  return failure;
}

std::string RoomEntryMessage(int failure) {
  switch (failure) {
    case 1: return "場所（あるいは部屋）の名称が【重複】しているか【未入力】です。";
    case 2:
      return "FL-SL(床高-床ｽﾗﾌ天）の高さを単位メートル(m)で入力してください。\r\n空欄+[Enter]でFL-SL差=0.000mが設定されます。";
    case 3: return "対象場所（部屋）の高さを単位メートル(m)で入力してください。\r\n直天はアスタリスク(*)を入力してください。";
    case 4: return "対象部屋の腰壁高さを単位メートル(m)で入力してください。\r\n腰壁がない場合は0入力となります。";
    default: return {};
  }
}

// Same precedence as RoomEntryFailure, taken in forward order, with no duplicate scan.
int LeaveRoomFailure(const RoomBoxes& b) {
  if (Blank(b.Name)) return 1;
  if (Blank(b.FlSl)) return 2;
  if (Blank(b.Ceiling)) return 3;
  if (Blank(b.Dado)) return 4;
  return 0;
}

std::string LeaveRoomMessage(int failure) {
  // Only the name message differs, because leaving a room does not test for duplicates.
  return failure == 1 ? "場所（あるいは部屋）の名称が未入力です。" : RoomEntryMessage(failure);
}

bool IsWallKindText(const std::string& s) {
  // The text must start with '*' and hold at least two '/'. "*RC壁/120/" passes and "*RC壁/120"
  // fails. The search is byte by byte, which works because '/' is a single byte in UTF-8.
  if (s.empty() || s[0] != '*') return false;
  size_t slash = s.find('/');
  return slash != std::string::npos && s.find('/', slash + 1) != std::string::npos;
}

std::string WallKindMessage() { return "通常の壁種と同様に【*RC壁/120/】のように入力してください。"; }

// --- registration -----------------------------------------------------------------------

std::optional<RoomBox> RegisterScheduleRoom(TCFRData& d, const PlaceChoice& p, const RoomBoxes& b,
                                            const std::vector<ScheduleMaterialRec>& edit) {
  const int t = p.Tab;
  // Here a bay window is recognised by its name, not by the place kind as in RegisterNewRoom.
  const bool bay = Contains(b.Name, "出窓");
  // The check comes before any change, so a refused box leaves d untouched.
  if (auto bad = FirstNonNumberBox(b, bay)) return bad;

  // Both lists are rebuilt in work vectors: each room keeps its place and every row list is packed
  // tight in room order. The old ScheduleMaterials[t] is still read through rows, which is why it
  // is replaced only at the end.
  std::vector<ScheduleRoomRec> roomsWork;
  std::vector<ScheduleMaterialRec> rowsWork;
  const auto& rows = d.ScheduleMaterials[t];
  for (const auto& room : d.ScheduleRooms[t]) {
    ScheduleRoomRec r = room;
    const auto first = static_cast<int32_t>(rowsWork.size());
    // Every room marked -1 is rewritten from the same boxes and edit rows. If no room is marked,
    // the tab is only repacked.
    if (room.I32(kMarkOff) != -1) {
      const auto own = RoomMaterials(rows, room.FirstRow(), room.EndRow());
      rowsWork.insert(rowsWork.end(), own.begin(), own.end());
    } else {
      // Clearing the mark ends the edit state of the room.
      r.SetI32(kMarkOff, 0);
      r.SetName(b.Name);
      RoomValues v = PlainValues(b);
      if (!bay) {
        // Without a bay window, only an exterior place with a kind above 0 keeps a dimension text.
        // Every other room is set to kind 0 with an empty text.
        if (t == kExteriorTab && p.Kind > 0)
          SetPlace(r, p.Kind, DimensionText(b));
        else
          SetPlace(r, 0, "");
      } else {
        DeriveBayWindow(b, v);
        // On the interior and exterior tabs the kind comes from the radio group, with -1 raised to
        // 0. Other tabs keep the stored kind.
        const int kind = t == kInteriorTab || t == kExteriorTab ? std::max(0, p.Kind) : RoomPlaceKind(r);
        SetPlace(r, kind, DimensionText(b));
      }
      // This runs after DeriveBayWindow so the derived heights are the ones stored.
      PutValues(r, v);
      rowsWork.insert(rowsWork.end(), edit.begin(), edit.end());
    }
    // Every room gets a fresh run because packing the rows moves their positions.
    r.SetRun(first, static_cast<int32_t>(rowsWork.size()));
    roomsWork.push_back(r);
  }

  d.ScheduleRooms[t] = std::move(roomsWork);
  for (size_t i = 0; i < d.ScheduleRooms[t].size(); ++i) {
    const auto& r = d.ScheduleRooms[t][i];
    // A take-off room links by tab*1000 + index, so tab 3 room 5 is 3005. Each linked record gets
    // mark 0, the new run and the schedule room's ceiling, dado and FL rise.
    const int32_t link = t * 1000 + static_cast<int32_t>(i);
    for (auto& cf : d.TakeoffRooms) {
      if (cf.ScheduleRef() != link) continue;
      cf.SetI32(0, 0);
      cf.SetI32(kCfFirstOff, r.FirstRow());
      cf.SetI32(kCfEndOff, r.EndRow());
      cf.SetF32(kCfCeilingOff, RoomCeiling(r));
      cf.SetF32(kCfDadoOff, RoomDado(r));
      cf.SetF32(kCfFlRiseOff, r.FlRise());
    }
  }
  d.ScheduleMaterials[t] = std::move(rowsWork);
  return std::nullopt;
}

std::optional<RoomBox> RegisterNewRoom(TCFRData& d, const PlaceChoice& p, const RoomBoxes& b,
                                       const std::vector<ScheduleMaterialRec>& edit) {
  const int t = p.Tab;
  // The bay window here comes from the place choice, not from the name.
  const bool interiorBay = t == kInteriorTab && p.Kind == kInteriorBayWindow;
  const bool bay = interiorBay || (t == kExteriorTab && p.Kind == kExteriorBayWindow);
  if (auto bad = FirstNonNumberBox(b, bay)) return bad;

  RoomValues v = PlainValues(b);
  int kind = 0;
  std::string dimension;
  // Only the interior and exterior tabs carry a kind. Only bay windows, balconies and parapets
  // also store a dimension text.
  if (t == kInteriorTab || t == kExteriorTab) {
    kind = std::max(0, p.Kind);
    const bool withText = bay || (t == kExteriorTab && (p.Kind == kBalcony || p.Kind == kParapet));
    if (withText) dimension = DimensionText(b);
    if (bay) DeriveBayWindow(b, v);
  }
  ScheduleRoomRec r = NewRoomRecord(b.Name, v);
  SetPlace(r, kind, dimension);
  AppendRun(d, t, r, edit);
  d.ScheduleRooms[t].push_back(r);
  // An interior bay window gets a second record on the exterior tab, with kind kExteriorBayWindow
  // and its own copy of the edit rows. The two records are not linked afterwards.
  if (interiorBay) {
    ScheduleRoomRec outside = r;
    outside.SetF32(kKindOff, static_cast<float>(kExteriorBayWindow));
    AppendRun(d, kExteriorTab, outside, edit);
    d.ScheduleRooms[kExteriorTab].push_back(outside);
  }
  return std::nullopt;
}

std::optional<RoomBox> RegisterLeftNewRoom(TCFRData& d, const PlaceChoice& p, const RoomBoxes& b,
                                           const std::vector<ScheduleMaterialRec>& edit) {
  // bayWindow is false, so "*" is accepted and no heights are derived even for a bay window. Any
  // kind above 0 on the two place tabs keeps its dimension text.
  if (auto bad = FirstNonNumberBox(b, false)) return bad;
  ScheduleRoomRec r = NewRoomRecord(b.Name, PlainValues(b));
  if ((p.Tab == kInteriorTab || p.Tab == kExteriorTab) && p.Kind > 0)
    SetPlace(r, p.Kind, DimensionText(b));
  else
    SetPlace(r, 0, "");
  AppendRun(d, p.Tab, r, edit);
  d.ScheduleRooms[p.Tab].push_back(r);
  return std::nullopt;
}

void MarkEditedRoom(TCFRData& d, int t, int room) {
  auto& rooms = d.ScheduleRooms[t];
  for (auto& r : rooms) r.SetI32(kMarkOff, 0);
  // An out-of-range room leaves no room marked. RegisterScheduleRoom then rewrites nothing.
  if (room >= 0 && static_cast<size_t>(room) < rooms.size()) rooms[room].SetI32(kMarkOff, -1);
}

std::vector<ScheduleMaterialRec> RoomMaterials(const TCFRData& d, int t, int room) {
  const auto& rooms = d.ScheduleRooms[t];
  // An out-of-range room yields no rows.
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return {};
  return RoomMaterials(d.ScheduleMaterials[t], rooms[room].FirstRow(), rooms[room].EndRow());
}

bool RoomMaterialsChanged(const TCFRData& d, int t, int room, const std::vector<ScheduleMaterialRec>& edit) {
  const auto& rooms = d.ScheduleRooms[t];
  // An out-of-range room counts as changed, so the caller asks before discarding.
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return true;
  if (rooms[room].EndRow() - rooms[room].FirstRow() != static_cast<int32_t>(edit.size())) return true;
  const auto stored = RoomMaterials(d, t, room);
  if (stored.size() != edit.size()) return true;
  // Only the name and the 100-byte specification at 221 are compared, cut to 200 bytes; other
  // fields may differ and still count as equal.
  auto text = [](const ScheduleMaterialRec& m) { return CutToBytes(m.Name() + m.Str(221, 100), 200); };
  for (size_t i = 0; i < edit.size(); ++i)
    if (text(edit[i]) != text(stored[i])) return true;
  return false;
}

std::string ChangedRoomQuestion(const std::string& name) {
  // The name is cut so that "【" and the name fit in 102 bytes.
  return CutToBytes("【" + name, 102) + "】の材料は変更されていますが、未登録の状態です。\r\n登録しますか？";
}

std::string NewRoomQuestion(const std::string& name) {
  if (name.empty()) return "新しい部屋が作りかけの状態で残されていまがまだ未登録の状態です。\r\n登録しますか？";
  return "新しい部屋【" + name + "】が作成されていますがまだ未登録の状態です。\r\n登録しますか？";
}

std::string CopyOntoRoomQuestion(const std::string& target, const std::string& source) {
  return "コピー先【" + target + "】にはすでに仕上材が登録されています。\r\nコピー元【" + source +
         "】の仕上材が全部位に適用・変更されます。\r\n実行しますか？";
}

std::string ReleaseOnLineMessage() { return "対象部屋名称の【Y座標中央辺り】でマウスボタンを離してください。"; }

std::string OuterPlaceFirstMessage() {
  return "外部場所（部屋）名は必ず上記「外部場所」を選択・指定してから場所名（部屋名）を入力してください。";
}

std::string DuplicateNameMessage() { return "場所（あるいは部屋）の名称が【重複】しているか【未入力】です！"; }

// Only the place tabs from kFirstPlaceTab to kLastPlaceTab and the wall copy lists are cleared.
// TakeoffRooms are not touched.
void DeleteAllRooms(TCFRData& d) {
  for (int t = kFirstPlaceTab; t <= kLastPlaceTab; ++t) {
    d.ScheduleRooms[t].clear();
    d.ScheduleMaterials[t].clear();
  }
  d.WallBzIds.clear();
  d.WallBzMaterials.clear();
}

std::string DeleteAllRoomsQuestion() { return "登録済み全部屋と壁共通材を抹消します。本当によろしいですか？"; }

// --- place kinds and small parts ----------------------------------------------------------

namespace {

// item is the text shown in the list; header is the row written into the part grid. Its leading
// '*' is what RoomFinishCsvText treats as a header.
struct SmallPart {
  const char* item;
  const char* header;
};

// The order of each table is what SmallPartHeader indexes and what StepSmallPart's ranges count.
// SmallPartList::None falls through to the empty list.
const std::vector<SmallPart>& Parts(SmallPartList list) {
  static const std::vector<SmallPart> balcony{
      {"A-[床]-内床(m2)", "*A-床"},
      {"B-[床]-外上げ裏(m2)", "*B-上げ裏"},
      {"C-[巾]-内巾木(m)", "*C-内側壁巾木"},
      {"D-[巾]-内排水溝(m)", "*D-排水溝"},
      {"E-[巾]-外手摺上役物(m)", "*E-手摺上役物"},
      {"F-[巾]-外手摺下役物(m)", "*F-手摺下役物"},
      {"G-[巾]-外手摺出隅役物(m)", "*G-手摺出隅役物H"},
      {"H-[巾]-手摺天端(m or m2)", "*H-手摺天端"},
      {" I-[壁]-内壁(m2)", "*I-内側壁"},
      {"J-[壁]-外壁(m2)", "*J-外側壁"},
  };
  static const std::vector<SmallPart> parapet{
      {"A-[床]-屋根(m2)", "*A-屋根"},
      {"B-[床]-庇上げ裏(m2)", "*B-庇上げ裏"},
      {"C-[巾]-ﾊﾟﾗﾍﾟｯﾄ天端(m or m2)", "*C-ﾊﾟﾗﾍﾟｯﾄ天端"},
      {"D-[巾]-内ﾊﾟﾗﾍﾟｯﾄ見付(m or m2)", "*D-ﾊﾟﾗﾍﾟｯﾄ見付"},
      {"E-[巾]-内ﾊﾟﾗﾍﾟｯﾄ顎裏(m or m2)", "*E-ﾊﾟﾗﾍﾟｯﾄ顎裏"},
      {"F-[巾]-内防水押エ(m)", "*F-防水押エ"},
      {"G-[巾]-内入隅防水ﾓﾙﾀﾙ(m)", "*G-入隅防水ﾓﾙﾀﾙ"},
      {"H-[巾]-外ﾊﾟﾗﾍﾟｯﾄ上役物(m)", "*H-ﾊﾟﾗﾍﾟｯﾄ上役物"},
      {" I-[巾]-外ﾊﾟﾗﾍﾟｯﾄ下役物(m)", "*I-ﾊﾟﾗﾍﾟｯﾄ下役物"},
      {"J-[巾]-外ﾊﾟﾗﾍﾟｯﾄ出隅H役物(m)", "*J-ﾊﾟﾗﾍﾟｯﾄ出隅H役物"},
      {"K-[壁]-内立上り壁(m2)", "*K-内側壁"},
      {"L-[壁]-外壁(m2)", "*L-外側壁"},
  };
  static const std::vector<SmallPart> bay{
      {"A-[床]-内部面台(m2)", "*A-内部面台"},   {"B-[床]-外部上裏(m2)", "*B-外部上裏"},
      {"C-[壁]-内部側面壁(m2)", "*C-内部側面壁"}, {"D-[壁]-内部正面壁(m2)", "*D-内部正面壁"},
      {"E-[壁]-外部側面壁(m2)", "*E-外部側面壁"}, {"F-[壁]-外部正面壁(m2)", "*F-外部正面壁"},
      {"G-[天井]-内部天井(m2)", "*G-内部天井"},   {"H-[天井]-外部庇上(m2)", "*H-外部庇上面"},
  };
  static const std::vector<SmallPart> none;
  switch (list) {
    case SmallPartList::Balcony: return balcony;
    case SmallPartList::Parapet: return parapet;
    case SmallPartList::BayWindow: return bay;
    case SmallPartList::None: break;
  }
  return none;
}

}  // namespace

const std::vector<std::string>& SmallPartItems(SmallPartList list) {
  // The string lists are built once and returned by reference, valid for the rest of the run.
  static const auto make = [](SmallPartList l) {
    std::vector<std::string> v;
    for (const auto& p : Parts(l)) v.push_back(p.item);
    return v;
  };
  static const std::vector<std::string> balcony = make(SmallPartList::Balcony);
  static const std::vector<std::string> parapet = make(SmallPartList::Parapet);
  static const std::vector<std::string> bay = make(SmallPartList::BayWindow);
  static const std::vector<std::string> none;
  switch (list) {
    case SmallPartList::Balcony: return balcony;
    case SmallPartList::Parapet: return parapet;
    case SmallPartList::BayWindow: return bay;
    case SmallPartList::None: break;
  }
  return none;
}

std::string SmallPartHeader(SmallPartList list, int index) {
  const auto& parts = Parts(list);
  // An index outside the list, including -1, gives "".
  return index >= 0 && static_cast<size_t>(index) < parts.size() ? parts[index].header : "";
}

SmallPartList SmallPartListOf(const PlaceChoice& p) {
  if (p.Tab == kInteriorTab && p.Kind == kInteriorBayWindow) return SmallPartList::BayWindow;
  // On the exterior tab, stairs, the outer wall and -1 all map to None.
  if (p.Tab != kExteriorTab) return SmallPartList::None;
  switch (p.Kind) {
    case kBalcony: return SmallPartList::Balcony;
    case kParapet: return SmallPartList::Parapet;
    case kExteriorBayWindow: return SmallPartList::BayWindow;
    default: return SmallPartList::None;
  }
}

int StepSmallPart(const PlaceChoice& p, int page, int index) {
  struct Range {
    int first, last;
  };
  // Ranges by page 床, 巾木, 壁, 天井; {-1, -1} does not step.
  static const Range interior[4] = {{0, 1}, {-1, -1}, {2, 5}, {6, 8}};
  static const Range balcony[4] = {{0, 1}, {2, 7}, {8, 9}, {-1, -1}};
  static const Range parapet[4] = {{0, 1}, {2, 9}, {10, 11}, {-1, -1}};
  const Range* table = nullptr;
  if (p.Tab == kInteriorTab) table = interior;
  if (p.Tab == kExteriorTab && p.Kind == kBalcony) table = balcony;
  if (p.Tab == kExteriorTab && p.Kind == kParapet) table = parapet;
  // Pages without a range, page 4 and pages out of bounds return the index unchanged. The same
  // happens for an exterior bay window, which has no table.
  if (!table || page < 0 || page > 3 || table[page].first < 0) return index;
  const Range r = table[page];
  // A pick outside the page's range, such as -1, jumps to the range's first part: on the balcony
  // wall page -1 becomes 8.
  if (index < r.first || index > r.last) return r.first;
  if (p.Tab == kInteriorTab) {
    // 天井 lets go at 7 already: 8 has no header.
    const int end = page == 3 ? 7 : r.last;
    // Interior trace: on page 3, 6 becomes 7 and 7 becomes -1; on page 2, 5 becomes -1.
    return index >= end ? -1 : index + 1;
  }
  // Exterior lists stay on the last part: on the balcony page 1, 7 stays 7.
  return index >= r.last ? index : index + 1;
}

std::string SmallPartHeaderToInsert(const PlaceChoice& p, int part, int index,
                                    const std::vector<ScheduleMaterialRec>& edit) {
  SmallPartList list = SmallPartList::None;
  // Balcony and parapet headers go only into part groups 1, 4 and 3, and bay window headers into
  // 1, 3 and 2. Any other combination leaves list None and returns "".
  if (p.Tab == kExteriorTab && (p.Kind == kBalcony || p.Kind == kParapet) && (part == 1 || part == 4 || part == 3))
    list = SmallPartListOf(p);
  // The bay window's headers follow 内部場所 only.
  if (p.Tab == kInteriorTab && p.Kind == kInteriorBayWindow && (part == 1 || part == 3 || part == 2))
    list = SmallPartList::BayWindow;
  const std::string header = SmallPartHeader(list, index);
  if (header.empty()) return {};
  for (const auto& m : edit)
    if (m.Code() / 100 == part && Contains(m.Name(), header.c_str())) return {};
  return header;
}

PlaceLayout LayoutOf(const PlaceChoice& p) {
  PlaceLayout l;
  const PlaceLayout general{{"FL-SL(m)", "C.H.天井高(m)", "腰壁高(m)", "", "", "", ""},
                            "仕上床面-構造床面の高さ",
                            106,
                            true,
                            "",
                            "",
                            SmallPartList::None,
                            true};
  const PlaceLayout bay{{"a-腰高+SL(m)", "b-出窓高(m)", "c-傾斜高(m)", "d-下面厚(m)", "e-上面厚(m)", "S=側面壁", "F=正面壁"},
                        "",
                        188,
                        true,
                        "",
                        "出窓の小部位関連",
                        SmallPartList::BayWindow,
                        true};
  // Interior kinds other than general room and bay window, such as stairs or -1, return a default
  // layout with Changes false.
  if (p.Tab == kInteriorTab) {
    if (p.Kind == kGeneralRoom) return general;
    if (p.Kind == kInteriorBayWindow) return bay;
    l.Changes = false;
    return l;
  }
  // Tabs other than the two place tabs always use the general layout.
  if (p.Tab != kExteriorTab) return general;
  switch (p.Kind) {
    // The outer wall shows only the name row (height 20) and fills the name box with "外壁".
    case kOuterWall: l = general; l.PanelHeight = 20; l.Name = "外壁"; return l;
    case kBalcony:
      return {{"a-床厚さ(m)", "b-手摺外高(m)", "c-腰壁高(m)", "d-手摺壁厚(m)", "", "", ""},
              "ﾊﾞﾙｺﾆｰ床厚さをﾌﾟﾗｽ値(m)入力",
              125,
              false,
              "ﾊﾞﾙｺﾆｰ",
              "ﾊﾞﾙｺﾆｰ・ﾊﾟﾗﾍﾟｯﾄ小部位",
              SmallPartList::Balcony,
              true};
    case kParapet:
      return {{"a-庇厚さ(m)", "b-ﾊﾟﾗﾍﾟ外高(m)", "c-腰壁高(m)", "d-天端幅(m)", "e-見付高(m)", "", ""},
              "庇鼻先付きﾊﾟﾗﾍﾟｯﾄの場合庇厚をﾌﾟﾗｽ値(m)入力",
              167,
              false,
              "ﾊﾟﾗﾍﾟｯﾄ",
              "ﾊﾞﾙｺﾆｰ・ﾊﾟﾗﾍﾟｯﾄ小部位",
              SmallPartList::Parapet,
              true};
    case kExteriorBayWindow: return bay;
    default:
      // 外部階段室, or nothing chosen: the name row only.
      l.Changes = false;
      l.PanelHeight = 20;
      return l;
  }
}

// --- room finishes CSV ----------------------------------------------------------------------

namespace {

// Codes are kept so that sub-part labels can change with the code.
struct CsvEntry {
  int32_t code = 0;
  std::string text;  // "name_spec", or "header_name_spec"
};

// Embedded quotes are doubled and a comma always follows, so every row ends with a trailing comma.
// For example, ab"c becomes "ab""c",.
void Cell(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += "\",";
}

std::string HeightCell(float v, bool ceiling) {
  // Values within 0.01 of zero leave the cell blank, so no dado shows nothing. Only a ceiling
  // above 9000 prints 直天. Other values are printed in millimetres: 2.4 becomes "2400".
  if (std::fabs(static_cast<double>(v)) <= 0.01) return {};
  if (ceiling && v > 9000.0f) return "直天";
  return FormatFloatFixed(static_cast<float>(v * 1000.0f), 0);
}

std::pair<std::string, std::string> SplitAtUnderscore(const std::string& s) {
  size_t u = s.find('_');
  // The split is at the first underscore; without one, the whole text is the name.
  if (u == std::string::npos) return {s, {}};
  return {s.substr(0, u), s.substr(u + 1)};
}

std::string SubPartLabel(int32_t code) {
  switch (code) {
    case 401: return "RC壁";
    case 402: return "RC柱";
    case 403: return "2次壁";
    case 201: return "天井";
    case 202: return "廻縁";
    case 501: return "雑";
    case 502: return "柱・壁出隅";
    case 503: return "柱・壁入隅";
    case 504: return "梁出隅";
    default: return {};
  }
}

// The order of the five groups matches the header cells [床], [巾木], [壁], [天井], [雑].
constexpr int kCsvParts[5] = {1, 4, 3, 2, 5};

}  // namespace

std::string RoomFinishCsvName(const std::string& projectName) {
  return SafeFileNamePart(projectName) + "部屋別共通仕上表.csv";
}

std::string RoomFinishCsvText(const TCFRData& d, int t) {
  std::string out;
  // 4 room cells, then 3 cells (label, name, spec) for each of the 5 groups: 19 in all.
  for (const char* c : {"[部屋名]", "[FL-SL]", "[CH]", "[腰壁H]", "[床]", "", "", "[巾木]", "", "", "[壁]", "", "",
                        "[天井]", "", "", "[雑]", "", ""})
    Cell(out, c);
  out += "\r\n";
  const auto& rooms = d.ScheduleRooms[t];
  for (size_t ri = 0; ri < rooms.size(); ++ri) {
    const auto& room = rooms[ri];
    Cell(out, room.Name());
    Cell(out, HeightCell(RoomFlSl(room), false));
    Cell(out, HeightCell(RoomCeiling(room), true));
    Cell(out, HeightCell(RoomDado(room), false));

    const auto rows = RoomMaterials(d, t, static_cast<int>(ri));
    std::array<std::vector<CsvEntry>, 5> entries;
    for (int gi = 0; gi < 5; ++gi) {
      const int part = kCsvParts[gi];
      std::string pending;  // a small-part header waiting for its first material
      for (const auto& m : rows) {
        const std::string name = m.Name();
        // Empty names, rows starting with kLayerEndName and rows of other groups are skipped.
        if (name.empty() || name.rfind(kLayerEndName, 0) == 0 || m.Code() / 100 != part) continue;
        const std::string spec = m.Str(221, 100);
        // A '*' header in group 4 or 3 waits for the next material and is joined in front of it as
        // "header_name_spec". A second header before any material replaces the first.
        if ((part == 4 || part == 3) && name[0] == '*') {
          pending = name;
          continue;
        }
        // The name plus "_" is cut to 101 bytes, then the whole entry with its spec to 201. With a
        // pending header the entry is rebuilt from the uncut name and cut to 255.
        std::string text = CutToBytes(name + "_", 101);
        text = CutToBytes(text + spec, 201);
        if (!pending.empty()) {
          text = CutToBytes(pending + "_" + name + "_" + spec, 255);
          pending.clear();
        }
        entries[gi].push_back({m.Code(), text});
      }
      // A header no material followed belongs to this room and ends with it.
    }

    // A room takes as many lines as its longest group. Shorter groups are padded with three empty
    // cells.
    size_t lines = 0;
    for (const auto& e : entries) lines = std::max(lines, e.size());
    bool floorShown = false;
    int32_t lastCode[5] = {0, 0, 0, 0, 0};
    for (size_t k = 0; k < lines; ++k) {
      for (int gi = 0; gi < 5; ++gi) {
        if (k >= entries[gi].size()) {
          for (int c = 0; c < 3; ++c) Cell(out, "");
          continue;
        }
        const CsvEntry& e = entries[gi][k];
        const int part = kCsvParts[gi];
        std::string label, rest = e.text;
        // A header entry yields its header as the label and "name_spec" as the rest.
        if ((part == 4 || part == 3) && !e.text.empty() && e.text[0] == '*') {
          std::tie(label, rest) = SplitAtUnderscore(e.text);
        } else if (part == 1) {
          // "床" labels only the first floor line of the room.
          if (!floorShown) label = "床";
          floorShown = true;
        } else if (part != 3) {
          std::string l = SubPartLabel(e.code);
          // A sub-part label appears only when the code changes: 401, 401, 402 gives RC壁, blank,
          // RC柱. Group 3 entries without a header get no label.
          if (!l.empty() && e.code != lastCode[gi]) {
            label = l;
            lastCode[gi] = e.code;
          }
        }
        auto [name, spec] = SplitAtUnderscore(rest);
        Cell(out, label);
        Cell(out, name);
        Cell(out, spec);
      }
      out += "\r\n";
      // Each continuation line starts with four empty cells, under the room columns. After the
      // last line this leaves a row holding only those cells, closed by the CR LF that follows.
      for (int c = 0; c < 4; ++c) Cell(out, "");
    }
    out += "\r\n";
  }
  // The file ends with one more CR LF. A room with no rows is just its name line.
  return out + "\r\n";
}

void WriteRoomFinishCsv(const TCFRData& d, int t) {
  // The UTF-8 text is converted to CP932 before it is written.
  WriteFileAtomic(d.WorkFolder / PathOf(RoomFinishCsvName(d.ProjectName)), ToCp932(RoomFinishCsvText(d, t)));
}

std::string RoomFinishCsvQuestion(const std::string& projectName) {
  return projectName + "仕上表をCSVファイルで作成します。";
}

std::string RoomFinishCsvDone(const std::string& projectName) {
  return "【" + projectName + "部屋別共通仕上表.CSV】を物件フォルダ内に作成しました。";
}

}  // namespace vorb
