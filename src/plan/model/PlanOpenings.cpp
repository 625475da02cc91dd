/*
 * Keeps each floor's placed openings (FixAll records) consistent with the fitting list
 * PlanFittings and with the room lists that refer to them by index. CheckUnlistedOpenings walks
 * every floor and resolves an opening whose fitting is unknown in one of three ways: it reads the
 * name as a size pair, keeps the opening with a placeholder fitting, or gathers it for
 * RemoveOpenings. Free openings, whether typed or drawn, become rectangular fittings through
 * FreeOpeningTemplate. Removing an opening renumbers the later opening indices in the rooms and
 * recounts each room's [First, End) range. LinkOpeningToRoomFaces rebuilds the registered opening
 * list room by room, adding the new references.
 */
#include "plan/model/PlanOpenings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Side of the square placeholder fitting given to an unlisted opening the user keeps.
constexpr float kPlaceholderSide = 10000.0f;
// Text put in place of a size-pair part that holds a W or H letter, and the size text of a whole
// side.
constexpr const char* kSizeLetterValue = "8888";

// The name without the last n characters (a suffix the placement added).
std::pair<std::string, std::string> SplitSuffix(const std::string& name, int32_t n) {
  // Each step goes back one character, passing over bytes of the form 10xxxxxx so a multibyte
  // UTF-8 character counts once. For example, "AB" with n 1 gives {"A", "B"}. When n exceeds the
  // character count, the split stops at 0.
  size_t at = name.size();
  for (int32_t k = 0; k < n && at > 0; ++k) {
    --at;
    while (at > 0 && (static_cast<uint8_t>(name[at]) & 0xC0) == 0x80) --at;
  }
  return {name.substr(0, at), name.substr(at)};
}

bool Listed(const std::vector<CpxFitting>& fittings, const std::string& name) {
  // The comparison is exact and case-sensitive.
  return std::any_of(fittings.begin(), fittings.end(), [&](const CpxFitting& c) { return c.Name == name; });
}

void SetRectangle(CpxFitting& c, float w, float h) {
  // The rectangle is centred on the origin, with vertices at lower-left, upper-left, upper-right
  // and lower-right. For example, w 0.9 and h 2 give X ±0.45 and Y ±1.
  c.VertexCount = 4;
  c.X = {-w / 2, -w / 2, w / 2, w / 2};
  c.Y = {-h / 2, h / 2, h / 2, -h / 2};
  c.HalfWidth = w / 2;
  c.HalfHeight = h / 2;
}

// A size text of the pair: three decimals, at most six characters, "0" for
// zero.
std::string PairSizeText(float v) {
  std::string t = FormatFix3(v).substr(0, 6);
  // Cutting to 6 characters keeps "12.345" whole but turns "123.456" into "123.45".
  return t == "0.000" ? "0" : t;
}

bool ReadPairPart(std::string part, float& value) {
  // An empty part reads as 0 and succeeds, so "0.9*" yields height 0.
  if (part.empty()) {
    value = 0;
    return true;
  }
  double d = 0;
  if (!TryTextToReal(part, d)) return false;
  value = static_cast<float>(d);
  return true;
}

bool HasLetter(const std::string& s, char upper) {
  // upper + 32 is the ASCII lower-case letter, so 'W' also matches 'w'.
  return s.find(upper) != std::string::npos || s.find(static_cast<char>(upper + 32)) != std::string::npos;
}

// The width and height of a size-pair name; false when a part is no number.
bool ReadSizePair(const std::string& name, float& w, float& h) {
  // Callers pass only names that hold '*'.
  const size_t star = name.find('*');
  std::string a = name.substr(0, star), b = name.substr(star + 1);
  bool swapped = false;
  // A part holding a letter becomes "8888". An H on the left or a W on the right marks the pair as
  // height-first, so the parts are swapped to keep a as the width. For example, "H*0.9" gives w
  // 0.9 and h 8888.
  if (HasLetter(a, 'W')) {
    a = kSizeLetterValue;
  } else if (HasLetter(a, 'H')) {
    a = kSizeLetterValue;
    swapped = true;
  }
  if (HasLetter(b, 'W')) {
    b = kSizeLetterValue;
    swapped = true;
  } else if (HasLetter(b, 'H')) {
    b = kSizeLetterValue;
  }
  if (swapped) std::swap(a, b);
  return ReadPairPart(a, w) && ReadPairPart(b, h);
}

// The fitting of the pair's sizes, appended when the list has none; its name.
std::string FittingForSizes(std::vector<CpxFitting>& fittings, float w, float h) {
  // Matching is on formatted texts, so 0.9 and 0.9001 both give "0.900" and share one fitting.
  const std::string a = PairSizeText(w), b = PairSizeText(h);
  for (const CpxFitting& c : fittings) {
    int32_t shape = 0;
    // Only fittings whose ShapeText parses as the integer 1 count as rectangles here.
    if (TryTextToInt(c.ShapeText, shape) && shape == 1 && c.SizeText[0] == a && c.SizeText[1] == b) return c.Name;
  }
  CpxFitting c;
  c.Shape = 1;
  // The new name also serves as the registered name.
  c.Name = c.RegisterName = NextCreatedFittingName(fittings);
  c.ShapeText = "1";
  c.SizeText[0] = a;
  c.SizeText[1] = b;
  SetRectangle(c, w, h);
  fittings.push_back(c);
  return c.Name;
}

}  // namespace

std::string UnlistedOpeningQuestion(const std::string& name) {
  return "建具ﾘｽﾄに登録されていない" + name + "が配置されています。抹消していいですか？\r\n\r\n" +
         "抹消しない場合、建具開口で登録してから、再度、複合部材の作業をはじめてください。";
}

std::string NextCreatedFittingName(const std::vector<CpxFitting>& fittings) {
  // The search starts at the fitting count. For example, with 3 fittings and "Fx3" taken, it
  // returns "Fx4". It ends because the list is finite.
  for (size_t n = fittings.size();; ++n) {
    std::string name = "Fx" + std::to_string(n);
    if (!Listed(fittings, name)) return name;
  }
}

void CheckUnlistedOpenings(PlanModel& m) {
  // Floors are numbered from 1 to FloorCount.
  for (int32_t f = 1; f <= m.FloorCount; ++f) {
    auto& openings = m.Floor(f).FixAll;
    // The openings erased go together at the end, out of the rooms too.
    std::vector<int32_t> erased;
    for (size_t i = 0; i < openings.size(); ++i) {
      FixAllRec& r = openings[i];
      // A FixPos above 99 gives, in its hundreds, the count of characters to strip. For example,
      // 205 strips 2. A value of 99 or less strips nothing.
      const auto [name, suffix] = SplitSuffix(r.FixName, r.FixPos > 99 ? r.FixPos / 100 : 0);
      if (Listed(m.PlanFittings, name)) continue;
      float w = 0, h = 0;
      // A size pair that fails to parse falls through to the question.
      if (name.find('*') != std::string::npos && ReadSizePair(name, w, h)) {
        // The suffix stays behind the fitting's name, as placed.
        r.FixName = FittingForSizes(m.PlanFittings, w, h) + suffix;
        continue;
      }
      // An empty name is erased without asking. Otherwise Yes erases, and No is the default
      // answer.
      if (name.empty() ||
          UI().Ask(MsgKind::Warning, UnlistedOpeningQuestion(name), Buttons::YesNo, Answer::No, true) ==
              Answer::Yes) {
        erased.push_back(static_cast<int32_t>(i));
        continue;
      }
      CpxFitting c;
      c.Shape = 1;
      // The name is kept as registered too, so that the outline preparation,
      // which takes the name from there, leaves the opening listed.
      c.Name = c.RegisterName = CutToBytes(name, 6);
      SetRectangle(c, kPlaceholderSide, kPlaceholderSide);
      m.PlanFittings.push_back(c);
    }
    // Removal runs once per floor, after the whole scan.
    RemoveOpenings(m, f, std::move(erased));
  }
}

namespace {

// kNoSize marks a side not typed, and kWholeSize a side given by its letter.
constexpr float kNoSize = 9999.0f, kWholeSize = 8888.0f;

// One side of a typed free opening: kWholeSize for a text holding the
// letter, kNoSize for an empty one; false for a text that is no number.
bool ReadFreeSide(const std::string& part, char letter, float& v) {
  v = kNoSize;
  // The letter check comes before the empty check, so "w" gives a whole side.
  if (HasLetter(part, letter)) {
    v = kWholeSize;
    return true;
  }
  if (part.empty()) return true;
  double d = 0;
  if (!TryTextToReal(part, d)) {
    // The message is shown here, and the caller only gets false.
    ShowError(NotRealMessage(part));
    return false;
  }
  v = static_cast<float>(d);
  return true;
}

std::string ShownSize(const std::string& text, const char* whole) {
  double v = 0;
  // A number whose magnitude is above 8000, such as 8888, is shown as the letter. A text that is
  // no number is shown as it is.
  return TryTextToReal(text, v) && std::fabs(v) > 8000 ? whole : text;
}

}  // namespace

std::string FittingListEntry(const CpxFitting& c) {
  // The 7 bytes include the leading space.
  return CutToBytes(" " + c.RegisterName, 7) + " (" + ShownSize(c.SizeText[0], "W") + "x" +
         ShownSize(c.SizeText[1], "H") + ") ";
}

FreeOpeningEntry EnterFreeOpeningSize(PlanModel& m, const std::string& text, std::string& entry, int32_t& fitting) {
  const size_t star = text.find('*');
  if (star == std::string::npos) return FreeOpeningEntry::NoStar;
  // The width is the text before the first '*'. The height is the text after it, cut to 100 bytes.
  float w = kNoSize, h = kNoSize;
  if (!ReadFreeSide(text.substr(0, star), 'W', w) || !ReadFreeSide(CutToBytes(text.substr(star + 1), 100), 'H', h))
    return FreeOpeningEntry::NotNumber;
  // For example, "0.9*" leaves h at kNoSize and is incomplete.
  if (w == kNoSize || h == kNoSize) return FreeOpeningEntry::Incomplete;
  GeoPoint centre{};
  std::string shown;
  // With corner and pointer at the origin the drawn size is zero, so the sides come only from the
  // typed values that pass the template's limit check.
  CpxFitting c = FreeOpeningTemplate({0, 0}, {0, 0}, w, h, m.PlanFittings.size(), centre, shown);
  c.RegisterName = c.Name;
  c.ShapeText = "1";
  c.SizeText = {};
  // Size texts come back from the outline: X[3] - X[0] is the full width 2w.
  c.SizeText[0] = w == kWholeSize ? kSizeLetterValue : CutToBytes(FormatFix3(c.X[3] - c.X[0]), 6);
  c.SizeText[1] = h == kWholeSize ? kSizeLetterValue : CutToBytes(FormatFix3(c.Y[1] - c.Y[0]), 6);
  entry = FittingListEntry(c);
  m.PlanFittings.push_back(c);
  // This is the index of the fitting just appended.
  fitting = static_cast<int32_t>(m.PlanFittings.size()) - 1;
  return FreeOpeningEntry::Made;
}

CpxFitting FreeOpeningTemplate(GeoPoint corner, GeoPoint pointer, float typedW, float typedH, size_t fittingCount,
                               GeoPoint& centre, std::string& sizeText) {
  // w and h are half sizes. For example, corner (0,0) and pointer (1.8,2.1) give centre
  // (0.9,1.05), w 0.9 and h 1.05. A typed width of 0.9 would instead give w 0.45.
  centre = {(corner.x + pointer.x) / 2, (corner.y + pointer.y) / 2};
  float w = std::fabs(pointer.x - corner.x) / 2, h = std::fabs(pointer.y - corner.y) / 2;
  if (typedW < kPlanNoneLimit) w = typedW / 2;
  if (typedH < kPlanNoneLimit) h = typedH / 2;
  CpxFitting fx;
  fx.Shape = 1;
  // The name is built from fittingCount alone and cut to 6 characters.
  fx.Name = ("Fx" + std::to_string(fittingCount)).substr(0, 6);
  fx.VertexCount = 4;
  fx.X[0] = -w, fx.Y[0] = -h;
  fx.X[1] = -w, fx.Y[1] = h;
  fx.X[2] = w, fx.Y[2] = h;
  fx.X[3] = w, fx.Y[3] = -h;
  fx.MinX = -w, fx.MaxX = w, fx.MinY = -h, fx.MaxY = h;
  fx.HalfWidth = w, fx.HalfHeight = h;
  sizeText = FormatUp2(2 * w) + "*" + FormatUp2(2 * h);
  return fx;
}

namespace {

// The registered rooms' openings of k go, later ones move down, and each
// room's range is counted again over what stays.
void DropFromRegisteredRooms(std::vector<CpxRoom>& rooms, std::vector<CpxRoomOpening>& reg, int32_t k) {
  // keptBefore[j] counts kept entries before j, so a range [First, End) becomes
  // [keptBefore[First], keptBefore[End]). For example, with openings {2,5,2} and k 2, kept is {4}
  // and keptBefore is {0,0,1,1}. A range [0,2) then becomes [0,1), and [2,3) becomes the empty
  // [1,1).
  std::vector<int32_t> keptBefore(reg.size() + 1, 0);
  std::vector<CpxRoomOpening> kept;
  for (size_t j = 0; j < reg.size(); ++j) {
    keptBefore[j] = static_cast<int32_t>(kept.size());
    CpxRoomOpening o = reg[j];
    if (o.Opening == k) continue;
    if (o.Opening > k) --o.Opening;
    kept.push_back(o);
  }
  keptBefore[reg.size()] = static_cast<int32_t>(kept.size());
  // Clamping holds stray range bounds inside the table.
  auto moved = [&](int32_t v) { return keptBefore[static_cast<size_t>(std::clamp<int32_t>(v, 0, static_cast<int32_t>(reg.size())))]; };
  for (CpxRoom& r : rooms) {
    r.Openings.First = moved(r.Openings.First);
    r.Openings.End = moved(r.Openings.End);
  }
  reg = std::move(kept);
}

std::filesystem::path RoomListFile(const PlanModel& m, size_t list, int32_t floor) {
  // The name is the list's base, then the floor number, then ".vrb", looked up in WorkFolder
  // through ResolveNoCase.
  return ResolveNoCase(m.WorkFolder, std::string(kFiniFileSpecs[list].Base) + std::to_string(floor) + ".vrb");
}

}  // namespace

void DropOpeningFromRooms(PlanFloor& fl, int32_t k) {
  RoomWork& w = fl.RoomEdit;
  // The working list has no room ranges, so it only needs erasing and renumbering.
  std::erase_if(w.Openings, [k](const CpxRoomOpening& o) { return o.Opening == k; });
  for (CpxRoomOpening& o : w.Openings)
    if (o.Opening > k) --o.Opening;
  // The floor's registered lists are read, adjusted and written back.
  auto rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  auto reg = ReadRoomList<CpxRoomOpening>(fl, kFiniRoomOpenings);
  DropFromRegisteredRooms(rooms, reg, k);
  WriteRoomList(fl, kFiniRooms, rooms);
  WriteRoomList(fl, kFiniRoomOpenings, reg);
}

namespace {

// The line through p across the direction of f, 100 m each way.
GeoSeg AcrossAt(const GeoSeg& f, GeoPoint p) {
  const float dx = f.x2 - f.x1, dy = f.y2 - f.y1, len = std::hypot(dx, dy);
  if (len <= 0) return {p.x, p.y, p.x, p.y};
  // The normal is scaled to 100 each way. A zero-length face gives a point-sized segment at p.
  const float nx = -dy / len * 100, ny = dx / len * 100;
  return {p.x - nx, p.y - ny, p.x + nx, p.y + ny};
}

// The tolerance is inclusive.
float SnapTo(float v, float to, float tol) { return std::fabs(v - to) <= tol ? to : v; }

// Point p carried across the host's outline: the first edge (lengthened
// by 1 m at both ends) that the line across the face through p meets away
// from p, snapped to that edge's ends; p itself when none is.
GeoPoint CarriedAcross(const PlanFloor& fl, const CpxPlanObject& host, const GeoSeg& face, GeoPoint p) {
  const GeoSeg across = AcrossAt(face, p);
  // The vertex range is clamped to the list, and the last vertex's edge closes to the first.
  const int32_t first = std::max(host.OutlineFirst, 0);
  const int32_t end = std::min(host.OutlineEnd, static_cast<int32_t>(fl.OutlineVertices.size()));
  for (int32_t v = first; v < end; ++v) {
    const CpxOutlineVertex& a = fl.OutlineVertices[static_cast<size_t>(v)];
    const CpxOutlineVertex& b = fl.OutlineVertices[static_cast<size_t>(v + 1 < end ? v + 1 : first)];
    const GeoSeg edge = ExtendedSegment(a.X, a.Y, b.X, b.Y, 1);
    GeoPoint x;
    if (!IntersectSegments(across, edge, x)) continue;
    // A crossing within 0.03 of p is the face p lies on, so it is skipped.
    if (std::fabs(x.x - p.x) <= 0.03f && std::fabs(x.y - p.y) <= 0.03f) continue;
    // a is snapped before b, so b wins when a coordinate is near both.
    x.x = SnapTo(x.x, a.X, 0.03f);
    x.y = SnapTo(x.y, a.Y, 0.03f);
    x.x = SnapTo(x.x, b.X, 0.03f);
    x.y = SnapTo(x.y, b.Y, 0.03f);
    return x;
  }
  return p;
}

}  // namespace

int32_t LinkOpeningToRoomFaces(PlanModel& m, int32_t k) {
  PlanFloor& fl = m.Cur();
  // An out-of-range k returns 0 and writes nothing.
  if (k < 0 || static_cast<size_t>(k) >= fl.FixAll.size()) return 0;
  const FixAllRec& o = fl.FixAll[static_cast<size_t>(k)];
  const GeoPoint at{o.FixA, o.FixB};
  float half = 0;
  for (const CpxFitting& f : m.PlanFittings)
    if (f.Name == o.FixName) {
      // If the fitting is not found, half stays 0 and the corners coincide.
      half = std::fabs(f.MinX);
      break;
    }
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  const std::vector<CpxRoomOpening> refs = ReadRoomList<CpxRoomOpening>(fl, kFiniRoomOpenings);
  const std::vector<CpxRoomLine> faces = ReadRoomList<CpxRoomLine>(fl, kFiniRoomWallLines);
  // Without a valid host no references are added, but the lists are still rebuilt and written.
  const bool hostKnown = o.FixLink >= 0 && static_cast<size_t>(o.FixLink) < fl.PlanObjects.size();
  std::vector<CpxRoomOpening> out;
  int32_t made = 0;
  for (CpxRoom& r : rooms) {
    std::vector<CpxRoomOpening> added;
    const int32_t faceEnd = std::min(r.WallLines.End, static_cast<int32_t>(faces.size()));
    // The added.empty() condition stops the loop after the first reference made for this room.
    for (int32_t f = std::max(r.WallLines.First, 0); hostKnown && f < faceEnd && added.empty(); ++f) {
      const CpxRoomLine& l = faces[static_cast<size_t>(f)];
      // A face's Offset holds its host member's index, rounded here.
      if (static_cast<int32_t>(std::lround(l.Offset)) != o.FixLink) continue;
      const GeoSeg face{l.X1, l.Y1, l.X2, l.Y2};
      GeoPoint q;
      // The foot is where the line across the face through the opening meets the face. An opening
      // beyond the face's ends finds none.
      if (!IntersectSegments(AcrossAt(face, at), face, q)) continue;
      const float len = std::hypot(face.x2 - face.x1, face.y2 - face.y1);
      if (len <= 0) continue;
      const float ux = (face.x2 - face.x1) / len, uy = (face.y2 - face.y1) / len;
      GeoPoint a{q.x - ux * half, q.y - uy * half}, b{q.x + ux * half, q.y + uy * half};
      for (GeoPoint* p : {&a, &b}) {
        // Corners snap only to the face's start point.
        p->x = SnapTo(p->x, face.x1, 0.01f);
        p->y = SnapTo(p->y, face.y1, 0.01f);
      }
      const float da = std::hypot(a.x - face.x1, a.y - face.y1), db = std::hypot(b.x - face.x1, b.y - face.y1);
      const GeoPoint p0 = da < db ? a : b, p1 = da < db ? b : a;
      const CpxPlanObject& host = fl.PlanObjects[static_cast<size_t>(o.FixLink)];
      // p2 is carried from p1 and p3 from p0, so the corners run around in the order p0, p1, p2,
      // p3.
      const GeoPoint p2 = CarriedAcross(fl, host, face, p1), p3 = CarriedAcross(fl, host, face, p0);
      CpxRoomOpening ref;
      ref.Line = o.FixLink;
      ref.Opening = k;
      const GeoPoint corners[4] = {p0, p1, p2, p3};
      for (size_t c = 0; c < 4; ++c) {
        ref.X[c] = corners[c].x;
        ref.Y[c] = corners[c].y;
      }
      added.push_back(ref);
    }
    // out is built room by room, each room's old references followed by its new ones. Entries that
    // no room's range covers are not carried over.
    const auto first = static_cast<int32_t>(out.size());
    const int32_t end = std::min(r.Openings.End, static_cast<int32_t>(refs.size()));
    for (int32_t j = std::max(r.Openings.First, 0); j < end; ++j) out.push_back(refs[static_cast<size_t>(j)]);
    out.insert(out.end(), added.begin(), added.end());
    made += static_cast<int32_t>(added.size());
    r.Openings = {first, static_cast<int32_t>(out.size())};
  }
  WriteRoomList(fl, kFiniRooms, rooms);
  WriteRoomList(fl, kFiniRoomOpenings, out);
  // This counts the rooms that gained a reference.
  return made;
}

void RemoveOpenings(PlanModel& m, int32_t floor, std::vector<int32_t> openings) {
  if (floor < 1 || floor > m.FloorCount) return;
  auto& list = m.Floor(floor).FixAll;
  // Descending order lets each erase leave lower indices valid. Each later room renumbering also
  // sees the numbering left by the higher removals.
  std::sort(openings.begin(), openings.end(), std::greater<>());
  openings.erase(std::unique(openings.begin(), openings.end()), openings.end());
  std::erase_if(openings, [&](int32_t k) { return k < 0 || static_cast<size_t>(k) >= list.size(); });
  if (openings.empty()) return;
  // Only in-range indices reach this point.
  for (int32_t k : openings) list.erase(list.begin() + k);
  if (floor == m.CurFloor) {
    for (int32_t k : openings) DropOpeningFromRooms(m.Cur(), k);
    return;
  }
  // Another floor's rooms are in its files.
  const auto roomsFile = RoomListFile(m, kFiniRooms, floor), regFile = RoomListFile(m, kFiniRoomOpenings, floor);
  try {
    // If the registered-openings file is missing or empty, there is nothing to renumber and
    // neither file is written.
    auto reg = ReadCountedFile<CpxRoomOpening>(regFile, INT32_MAX);
    if (!reg || reg->empty()) return;
    // A missing rooms file reads as no rooms.
    std::vector<CpxRoom> rooms = ReadCountedFile<CpxRoom>(roomsFile, INT32_MAX).value_or(std::vector<CpxRoom>{});
    for (int32_t k : openings) DropFromRegisteredRooms(rooms, *reg, k);
    WriteCountedFile(roomsFile, rooms);
    WriteCountedFile(regFile, *reg);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

void RemoveAllOpenings(PlanModel& m, int32_t floor) {
  if (floor < 1 || floor > m.FloorCount) return;
  // The indices run 0..n-1, so an empty floor removes nothing.
  std::vector<int32_t> all(m.Floor(floor).FixAll.size());
  for (size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int32_t>(k);
  RemoveOpenings(m, floor, std::move(all));
}

}  // namespace vorb
