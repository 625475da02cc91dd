/*
 * Builds the plan editor's data grid and list boxes for the three work modes (1 girder thickening,
 * 2 wall openings, 3 structural slits) and edits records through the grid. ShowSlitOpeningGrid
 * fills row 0 with headers and each later row from one record, keeping that record's index in
 * RowRecords. GridRecordOfRow maps a clicked row back through it, and the delete, cell entry, row
 * text and wall mark functions act on that record. Slits are read from the section wall's floor,
 * the other records from the current floor.
 */
#include "plan/section/PlanDataGrid.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "plan/model/PlanSectionLookup.h"
#include "plan/section/RebarNotation.h"
#include "plan/model/PlanOpenings.h"
#include "shell/Global.h"

namespace vorb {

namespace {

using GridRow = std::array<std::string, kDataGridColumns>;

// Indexed by a record's face code 1..5; index 0 is never shown, since FaceText guards the range.
const char* const kFaceTexts[] = {"", "上端", "下端", "側面", "上+側", "下+側"};
// Indexed by slit position code 0..11; SlitPositionText keeps the number and appends this text, so
// 3 reads "3H上".
const char* const kSlitPositionSuffix[] = {"V左", "H下", "V右", "H上", "V左Fx", "H下Fx",
                                           "V右Fx", "H上Fx", "V左", "H下", "V右", "H上"};

std::string FaceText(int32_t code) { return code >= 1 && code <= 5 ? kFaceTexts[code] : ""; }

std::string SlitPositionText(int32_t code) {
  std::string t = std::to_string(code);
  if (code >= 0 && code <= 11) t += kSlitPositionSuffix[code];
  return t;
}

// The placement rule is the code's last two digits (the hundreds count
// the characters of a suffix to the fitting's name).
std::string OpeningPositionText(int32_t value) {
  // Codes 10..15 become letters A..F. Example: 112 gives code 12, shown as "C"; 5 stays "5".
  const int32_t code = value > 99 ? value % 100 : value;
  if (code >= 10 && code <= 15) return std::string(1, static_cast<char>('A' + (code - 10)));
  return std::to_string(code);
}

std::string PositionText(float p) {
  // The three sentinels are compared exactly; any other value is a position shown with three
  // decimals.
  if (p == kMashiFromStart) return "左付き";
  if (p == kMashiToEnd) return "右付き";
  if (p == kMashiWhole) return "全域";
  return FormatFix3(p);
}

bool HasWidthOrHeight(const std::string& t) {
  return t.find_first_of("WwHh") != std::string::npos;
}

// A slit length that is a number of (nearly) nothing: such slits are not
// shown. Texts naming the wall's width or height are lengths too.
bool NumericLength(const std::string& t, double& value) { return !HasWidthOrHeight(t) && TryTextToReal(t, value); }

// The run label of a member: its plan object's line and first node
// sequence, or the record's own where the object is not on the floor.
std::string MemberRunLabel(const PlanModel& m, int32_t floor, int32_t object, int32_t line, int32_t sequence) {
  // An object index outside the floor's range falls back to the record's stored line and sequence,
  // so records whose object is gone still get a label.
  const auto& objects = m.Floor(floor).PlanObjects;
  if (object >= 0 && static_cast<size_t>(object) < objects.size()) {
    const CpxPlanObject& o = objects[static_cast<size_t>(object)];
    return WallRunLabel(m, o.Source, o.RunFirst);
  }
  return WallRunLabel(m, line, sequence);
}

// Only the line key is compared; the node's name plays no part.
bool SameNamedLine(const CpxNode& n, int32_t line) { return n.Line == line; }

}  // namespace

PlanSlitView ViewOfSlit(const CpxSlit& s) {
  // The slit is encoded to its stored bytes and decoded through the view's layout, so the view
  // reads the same fields under its own names.
  const std::vector<uint8_t> bytes = EncodeRecord(s);
  return DecodeRecord<PlanSlitView>(bytes);
}

PlanDataGrid ShowSlitOpeningGrid(PlanModel& m, int32_t filter, bool specChangeActive, const CpxPlanObject* sectionWall) {
  PlanDataGrid g;
  const int32_t mode = m.PlanWorkMode;
  // Slits come from the section wall's floor; the other modes use the current floor, which also
  // supplies the grid's floor name.
  int32_t sourceFloor = m.CurFloor;
  GridRow header{};
  size_t count = 0;
  if (mode == 1) {
    g.SpecButtonWidth = 75;
    g.SpecButtonCaption = specChangeActive ? "変更終了" : "仕様変更";
    g.Title = "梁打増し";
    g.FilterItem1 = "この梁のﾃﾞｰﾀのみ表示";
    g.DeleteCaption = "この梁のみﾃﾞｰﾀ抹消";
    header = {" No", "梁位置", "梁名", "面", "端SL差mm", "側面厚mm", "位置", "長さ"};
    count = m.PlanMashicons.size();
  } else if (mode == 2) {
    g.Title = "壁開口";
    g.FilterItem1 = "この壁のﾃﾞｰﾀのみ表示";
    g.DeleteCaption = "この壁のみﾃﾞｰﾀ抹消";
    header = {" No", "W位置", "建具名", "位置", "中心x", "中心y", "hcenx", "hceny"};
    count = m.Cur().FixAll.size();
  } else if (mode == 3 && m.SectionWallFloor > 0 && m.SectionWallFloor <= m.FloorCount) {
    sourceFloor = m.SectionWallFloor;
    g.Title = "構造スリット";
    g.FilterItem1 = "この壁のﾃﾞｰﾀのみ表示";
    g.DeleteCaption = "この壁のみﾃﾞｰﾀ抹消";
    header = {"", "W位置", "壁名", "位置", "ｽﾘｯﾄ長", "ﾀｲﾌﾟ", "仕様", ""};
    // Only the slit position and length columns accept typing; EnterSlitCell stores them.
    g.Editable[3] = g.Editable[4] = true;
    if (filter == 2) header[0] = std::to_string(m.SelectedMember);
    count = m.Floor(sourceFloor).Slits.size();
    // Points CurObject at the first plan object on that floor with the section wall's kind, name,
    // line and run start; CurObject is left as it was when none matches.
    if (sectionWall) {
      const auto& objects = m.Floor(sourceFloor).PlanObjects;
      for (size_t i = 0; i < objects.size(); ++i) {
        const CpxPlanObject& o = objects[i];
        if (o.Kind == sectionWall->Kind && o.Name == sectionWall->Name && o.Source == sectionWall->Source &&
            o.RunFirst == sectionWall->RunFirst) {
          m.CurObject = static_cast<int32_t>(i);
          break;
        }
      }
    }
  } else {
    return g;
  }
  g.Filled = true;
  // The grid has at least kDataGridRows rows, or one per record plus the header; filtered-out
  // records leave trailing rows empty.
  const size_t rows = count + 1 > static_cast<size_t>(kDataGridRows) ? count + 1 : kDataGridRows;
  g.Cells.assign(rows, GridRow{});
  g.Cells[0] = header;

  size_t r = 1;
  // Filter 2 keeps only the selected member's records; any other filter shows all of them.
  auto shown = [&](int32_t member) { return filter != 2 || member == m.SelectedMember; };
  if (mode == 1) {
    for (size_t i = 0; i < m.PlanMashicons.size(); ++i) {
      const MashiconRec& t = m.PlanMashicons[i];
      if (!shown(t.ObjectIndex)) continue;
      const int32_t c = t.ShapeCode;
      GridRow& row = g.Cells[r];
      // The number shown is the display row, not the record index; RowRecords keeps this row's
      // index at position r−1.
      row[0] = std::to_string(r);
      row[1] = MemberRunLabel(m, m.CurFloor, t.ObjectIndex, t.LineKey, t.RunOffset);
      row[2] = t.GirderName;
      row[3] = FaceText(c);
      // The level difference shows for faces with a top or bottom (1, 2, 4, 5), and the side
      // thickness for faces with a side (3, 4, 5).
      if (c == 1 || c == 2 || c == 4 || c == 5) row[4] = FormatFix0(t.LevelInput);
      if (c == 3 || c == 4 || c == 5) row[5] = FormatFix0(t.SideInput);
      row[6] = PositionText(t.PositionCode);
      row[7] = t.LengthText;
      g.RowRecords.push_back(static_cast<int32_t>(i));
      ++r;
    }
  } else if (mode == 2) {
    const auto& list = m.Cur().FixAll;
    for (size_t i = 0; i < list.size(); ++i) {
      const FixAllRec& f = list[i];
      if (!shown(f.FixLink)) continue;
      g.Cells[r] = {std::to_string(r), MemberRunLabel(m, m.CurFloor, f.FixLink, f.FixLine, f.FixSeg), f.FixName,
                    OpeningPositionText(f.FixPos), FormatFix3(f.FixX), FormatFix3(f.FixY), FormatFix3(f.FixA),
                    FormatFix3(f.FixB)};
      g.RowRecords.push_back(static_cast<int32_t>(i));
      ++r;
    }
  } else {
    const auto& list = m.Floor(sourceFloor).Slits;
    for (size_t i = 0; i < list.size(); ++i) {
      const PlanSlitView s = ViewOfSlit(list[i]);
      if (!shown(s.Object)) continue;
      double len = 0;
      // A slit whose length is a number exactly zero is hidden; a length naming W or H is always
      // shown.
      if (NumericLength(s.Length, len) && len == 0) continue;
      g.Cells[r] = {std::to_string(r), WallRunLabel(m, s.Line, s.Sequence), s.WallName, SlitPositionText(s.Position),
                    s.Length, s.TypeName, "ﾊﾟﾀﾝ" + std::to_string(s.Pattern + 1), ""};
      g.RowRecords.push_back(static_cast<int32_t>(i));
      ++r;
    }
  }
  const auto& names = G().FloorNameTable;
  if (sourceFloor >= 0 && static_cast<size_t>(sourceFloor) < names.size()) g.FloorName = names[static_cast<size_t>(sourceFloor)];
  // The count covers all records, shown or not.
  g.CountText = "登録数 " + std::to_string(count);
  if (mode == 3)
    g.Legend = {"", " ", " ０：壁の左端  ４：開口部の左端", " １：壁の下端  ５：開口部の下端",
                " ２：壁の右端  ６：開口部の右端", " ３：壁の上端  ７：開口部の上端"};
  return g;
}

const CpxPlanObject* SectionWallPart(const PlanModel& m, const PlanSection& sec) {
  const int32_t f = m.SectionWallFloor, i = m.SectionWallIndex;
  // Floor 0, and floors beyond the section's floor list, give no part.
  if (f < 1 || static_cast<size_t>(f) >= sec.Floors.size()) return nullptr;
  const auto& parts = sec.Floors[static_cast<size_t>(f)].Parts;
  if (i < 0 || static_cast<size_t>(i) >= parts.size()) return nullptr;
  return &parts[static_cast<size_t>(i)];
}

std::string FindNodeNameAtPoint(const PlanModel& m, int32_t line, int32_t point) {
  // Both sides of the comparison go through NodePoint.
  const int32_t p = NodePoint(point);
  for (const CpxNode& n : m.Floor(m.CurFloor).Nodes) {
    // Nodes on the member's own line and unnamed nodes are passed over, so the first other named
    // line touching the point gives the name.
    if (n.Line == line || n.LineName.empty()) continue;
    if (NodePoint(n.StartPoint) == p || NodePoint(n.EndPoint) == p) return n.LineName;
  }
  return {};
}

std::string WallRunLabel(const PlanModel& m, int32_t line, int32_t sequence) {
  const auto& nodes = m.Floor(m.CurFloor).Nodes;
  const auto first = std::find_if(nodes.begin(), nodes.end(), [&](const CpxNode& n) { return n.Line == line; });
  // A line with no node, or whose first node is unnamed, shows "**".
  std::string name = first == nodes.end() || first->LineName.empty() ? "**" : first->LineName;
  std::string start, end;
  if (first != nodes.end()) {
    // The member's node is reached by counting sequence nodes from the line's first node; both
    // walks stop at the first node off the line, so only that contiguous run is searched.
    const int64_t at = (first - nodes.begin()) + static_cast<int64_t>(sequence);
    const int64_t n = static_cast<int64_t>(nodes.size());
    // Walks back from the member's node until a start point meets another named line; indices past
    // the end are skipped.
    for (int64_t k = at; k >= 0 && start.empty(); --k) {
      if (k >= n) continue;
      if (!SameNamedLine(nodes[static_cast<size_t>(k)], line)) break;
      start = FindNodeNameAtPoint(m, line, nodes[static_cast<size_t>(k)].StartPoint);
    }
    // Walks forward in the same way for the end. Example: line X1 between crossings Y1 and Y2
    // gives "X1[Y1-Y2]", and an end that meets no named line shows "++".
    for (int64_t k = std::max<int64_t>(at, 0); k < n && end.empty(); ++k) {
      if (!SameNamedLine(nodes[static_cast<size_t>(k)], line)) break;
      end = FindNodeNameAtPoint(m, line, nodes[static_cast<size_t>(k)].EndPoint);
    }
  }
  if (start.empty()) start = "++";
  if (end.empty()) end = "++";
  return name + "[" + start + "-" + end + "]";
}

std::vector<std::string> FillSlitListBox(const PlanModel& m) {
  std::vector<std::string> out;
  for (const CpxSlit& raw : m.Floor(m.CurFloor).Slits) {
    const PlanSlitView s = ViewOfSlit(raw);
    std::string length;
    double len = 0;
    if (NumericLength(s.Length, len)) {
      // Unlike the grid, which hides only exact zero, this list hides lengths within 0.01 of zero.
      if (std::fabs(len) <= 0.01) continue;
      length = FormatUp2(static_cast<float>(len)) + "m";
    } else if (s.Length.find_first_of("Ww") != std::string::npos) {
      length = "壁幅";
    } else if (s.Length.find_first_of("Hh") != std::string::npos) {
      length = "壁高";
    } else {
      length = s.Length;
    }
    // Odd position codes are horizontal slits and even ones vertical; the type name is cut to four
    // bytes and the pattern is shown one-based.
    out.push_back(WallRunLabel(m, s.Line, s.Sequence) + " " + s.WallName + (s.Position % 2 != 0 ? " 横" : " 縦") +
                  " " + length + " " + CutToBytes(s.TypeName, 4) + " P" + std::to_string(s.Pattern + 1));
  }
  return out;
}

std::string ShowSlitSpecCaption(PlanModel& m, const std::string& wallName) {
  // MemberWidth is read only after this lookup for the same wall name.
  FindWallSection(m, wallName);
  std::string arrangement;
  const auto& walls = m.Lists.Wall;
  // Searches from the end, so the last wall of that name decides; WallType 1 is single, 2 double,
  // and any other value leaves the arrangement empty.
  for (size_t i = walls.size(); i-- > 0;) {
    if (walls[i].Name != wallName) continue;
    if (walls[i].WallType == 1) arrangement = "シングル";
    if (walls[i].WallType == 2) arrangement = "ダブル";
    break;
  }
  // The width is held in metres, so 0.18 shows as T=180mm.
  return wallName + "  T=" + FormatFix0(m.MemberWidth * 1000) + "mm  " + arrangement;
}

std::vector<std::string> FillFittingsListBox(const PlanModel& m) {
  std::vector<std::string> out;
  auto size = [](const std::string& text, const char* letter) {
    double v = 0;
    // A size above 8000 in magnitude shows as the letter instead of the number.
    return TryTextToReal(text, v) && std::fabs(v) > 8000 ? std::string(letter) : text;
  };
  for (const CpxFitting& f : m.PlanFittings) {
    std::string t = CutToBytes(f.RegisterName, 7);
    const std::string w = size(f.SizeText[0], "W"), h = size(f.SizeText[1], "H");
    // Shape 15 shows a single radius; other shapes show width by height.
    t += f.Shape == 15 ? " ( R=" + w + ") " : " (" + w + "x" + h + ") ";
    int32_t shape = 0;
    // The star marks a fitting whose shape text is not the number 1.
    if (!(TryTextToInt(f.ShapeText, shape) && shape == 1)) t += "☆";
    if (f.Shape == 14) t += "ｱｰﾁ";
    if (f.Shape == 15) t += "円";
    if (f.Shape == 16) t += "三角";
    out.push_back(t);
  }
  return out;
}

int32_t FindTategIndex(const PlanModel& m, const std::string& name) {
  for (size_t i = 0; i < m.PlanFittings.size(); ++i)
    if (m.PlanFittings[i].Name == name) return static_cast<int32_t>(i);
  return 0;  // an unknown name takes the first fitting
}

std::vector<std::string> FillMemberTypeList(const PlanModel& m, int32_t target, bool showPrimaryWalls) {
  static const int32_t kKindOfTarget[] = {1, 2, 5, 3, 4};
  // Targets 0..4 map to kinds 1, 2, 5, 3, 4, and any other target gives kind 0. The two virtual
  // partition entries always lead the list.
  const int32_t kind = target >= 0 && target < 5 ? kKindOfTarget[target] : 0;
  std::vector<std::string> out = {"-仮想間仕切 [辺]", "-仮想間仕切 [点]"};
  // Sizes are held in metres, so 0.3 shows as 300.
  auto mm = [](float v) { return FormatFix0(v * 1000); };
  for (const SteelMemberRec& r : m.Floor(m.CurFloor).MemberTypes) {
    if (r.Kind != kind) continue;
    const std::string w = mm(r.Size[0]), d = mm(r.Size[1]), e = mm(r.Size[2]);
    std::string t;
    switch (kind) {
      // A kind-1 member whose shape is not 1..4 builds no text and is left out of the list.
      case 1:
        if (r.Shape == 1) t = r.Name + "[" + w + "*" + d + "]";
        else if (r.Shape == 2) t = r.Name + "[R=" + w + "]";
        else if (r.Shape == 3) t = r.Name + "[" + w + "*" + d + "/Z=" + e + "]";
        else if (r.Shape == 4) t = r.Name + "[" + w + "/" + d + "/" + e + "]";
        break;
      case 2: t = r.Name + "[" + w + "*" + d + "]"; break;
      case 5: {
        static const char* const kRules[] = {"S>S", "S>C", "F>S", "F>C"};
        // Walls with WallType 1 are starred and show a rule from their second size, rounded: 1..4
        // give S>S, S>C, F>S, F>C, and other codes give an empty rule. Other walls show S>S and
        // are listed only when showPrimaryWalls is set.
        const bool secondary = r.WallType == 1;
        if (!secondary && !showPrimaryWalls) break;
        std::string rule = "S>S";
        if (secondary) {
          const int64_t code = Round(r.Size[1]);
          rule = code >= 1 && code <= 4 ? kRules[code - 1] : "";
        }
        t = std::string(secondary ? "*" : "") + r.Name + "[" + w + "*" + rule + "]";
        break;
      }
      default: t = r.Name; break;
    }
    if (!t.empty()) out.push_back(t);
  }
  return out;
}

bool ApplyRoomNameAndUse(PlanModel& m, int32_t room, const std::string& name, const std::string& use,
                         RoomNameAndUse& shown) {
  WholeRecords& rooms = m.Cur().Fini[kFiniRooms];
  // Returns false and changes nothing for a room outside the room table.
  if (room < 0 || static_cast<size_t>(room) >= rooms.Count()) return false;
  uint8_t* rec = rooms.Bytes.data() + static_cast<size_t>(room) * rooms.Size;
  // Each field is 21 bytes: a length byte, then up to 20 CP932 bytes. The field is zeroed first so
  // a shorter text leaves none of the old one, and the text is returned as stored.
  auto put = [rec](size_t at, const std::string& text) {
    const std::string b = ToCp932(CutToBytes(text, 20));
    std::fill(rec + at, rec + at + 21, uint8_t{0});
    rec[at] = static_cast<uint8_t>(b.size());
    std::copy(b.begin(), b.end(), rec + at + 1);
    return FromCp932(b);
  };
  // The name field starts at byte 16 of the room record and the use field at byte 37.
  shown.Name = put(16, name);
  const std::string stored = put(37, use);
  // The use shows only what follows its first dot, so "3.事務室" shows as "事務室"; a use without a dot
  // shows whole.
  const size_t dot = stored.find('.');
  shown.UseShown = dot == std::string::npos ? stored : stored.substr(dot + 1);
  return true;
}

namespace {

bool SectionFloorShown(const PlanModel& m) { return m.SectionWallFloor >= 1 && m.SectionWallFloor <= m.FloorCount; }

template <class R, class Member>
int32_t EraseOfMember(std::vector<R>& list, int32_t member, Member of) {
  // Returns how many records were removed.
  const auto n = std::erase_if(list, [&](const R& r) { return of(r) == member; });
  return static_cast<int32_t>(n);
}

CpxSlit* SlitOfRow(PlanModel& m, const PlanDataGrid& g, int32_t row) {
  const int32_t idx = GridRecordOfRow(g, row);
  // Only mode 3, with a section floor in range, has slit rows.
  if (idx < 0 || m.PlanWorkMode != 3 || !SectionFloorShown(m)) return nullptr;
  auto& slits = m.Floor(m.SectionWallFloor).Slits;
  return static_cast<size_t>(idx) < slits.size() ? &slits[static_cast<size_t>(idx)] : nullptr;
}

std::string KindItem(int32_t index, const std::vector<std::string>& items) {
  // An index of 0 or below means the list's own kind; an index past the items gives an empty text.
  if (index <= 0) return "リスト通り";
  return static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : std::string();
}

std::string BarText(const char* name, uint8_t standard, const RebarSlot& slot, int32_t group,
                    const std::string& formula) {
  // A standard bar shows only the general-spec note.
  if (standard) return std::string(name) + "(一般仕様書)";
  // A hoop (group 1) whose first kind is −1 follows the stirrup's size and pitch.
  if (group == 1 && slot.Kind1 == -1) return std::string(name) + "STPと同径同ﾋﾟｯﾁ(" + formula + ")";
  // The slot is placed at its group's position in a three-slot set, so the spacing text is
  // formatted for group+1.
  std::array<RebarSlot, 3> slots{};
  slots[static_cast<size_t>(group)] = slot;
  RebarSlots at{&slots, nullptr};
  return std::string(name) + RebarKindText(slot.Kind1, slot.Kind2, G().RangeMaxData.RebarName) +
         FormatRebarSpacingText(at, group + 1) + "(" + formula + ")";
}

}  // namespace

int32_t GridRecordOfRow(const PlanDataGrid& g, int32_t row) {
  // Grid row 0 is the header, so row 1 maps to RowRecords[0]; rows outside the map give −1.
  const int32_t r = row - 1;
  if (r < 0 || static_cast<size_t>(r) >= g.RowRecords.size()) return -1;
  return g.RowRecords[static_cast<size_t>(r)];
}

bool DeleteGridRecord(PlanModel& m, const PlanDataGrid& g, int32_t row) {
  const int32_t idx = GridRecordOfRow(g, row);
  if (idx < 0) return false;
  // Erasing shifts later records down, so RowRecords no longer matches them until the grid is
  // rebuilt.
  auto drop = [idx](auto& list) {
    if (static_cast<size_t>(idx) >= list.size()) return false;
    list.erase(list.begin() + idx);
    return true;
  };
  switch (m.PlanWorkMode) {
    case 1: return drop(m.PlanMashicons);
    case 2:
      if (static_cast<size_t>(idx) >= m.Cur().FixAll.size()) return false;
      RemoveOpenings(m, m.CurFloor, {idx});  // the rooms let go of it too
      return true;
    case 3: return SectionFloorShown(m) && drop(m.Floor(m.SectionWallFloor).Slits);
    default: return false;
  }
}

SlitCellEntry EnterSlitCell(PlanModel& m, const PlanDataGrid& g, int32_t row, int32_t column, std::string& text) {
  CpxSlit* s = SlitOfRow(m, g, row);
  if (!s) return SlitCellEntry::None;
  if (column == 4) {
    // The length text is stored cut to six bytes with no number check, since it may name W or H.
    s->LengthText = CutToBytes(text, 6);
    return SlitCellEntry::Stored;
  }
  if (column != 3) return SlitCellEntry::None;
  int32_t code = 0;
  if (!ToWholeNumber(text, code)) {
    ShowError(NotWholeNumberMessage(text));
    return SlitCellEntry::NotNumber;
  }
  // An out-of-range code is not stored; the stored kind is written back into the cell text
  // instead.
  if (code < 0 || code > 7) {
    text = std::to_string(s->Kind);
    return SlitCellEntry::Restored;
  }
  s->Kind = code;
  return SlitCellEntry::Stored;
}

std::vector<std::string> ThickeningRowLines(const PlanModel& m, const PlanDataGrid& g, int32_t row, bool specChange,
                                            const std::vector<std::string>& conKinds,
                                            const std::vector<std::string>& kataKinds) {
  const int32_t idx = GridRecordOfRow(g, row);
  // Empty outside mode 1, or for a row with no record.
  if (m.PlanWorkMode != 1 || idx < 0 || static_cast<size_t>(idx) >= m.PlanMashicons.size()) return {};
  const MashiconRec& t = m.PlanMashicons[static_cast<size_t>(idx)];
  std::string line1 = "No" + std::to_string(row) + "[仕様]  計算対象";
  if (t.CalcConcrete) line1 += "/コンクリ";
  if (t.CalcFormwork) line1 += "/型枠";
  if (t.CalcRebar) line1 += "/鉄筋";
  std::string line2;
  if (t.CalcConcrete) line2 = "コンクリ種類=" + KindItem(t.ConcreteKind, conKinds) + "     ";
  if (t.CalcFormwork) line2 += "型枠種類=" + KindItem(t.FormworkKind, kataKinds);
  const std::string line3 = "*" + BarText("肩筋", t.KataStandard, t.KataSlot, 0, t.KataFormula) + "*" +
                            BarText("副帯", t.HoopStandard, t.HoopSlot, 1, t.HoopFormula) + "*" +
                            BarText("腹筋", t.HaraStandard, t.HaraSlot, 2, t.HaraFormula);
  // Each line starts with a space, and a blank line separates the spec from the hint lines, which
  // depend on whether spec change is active.
  std::vector<std::string> lines{" " + line1, " " + line2, " " + line3, ""};
  if (specChange) {
    lines.push_back("***  仕様を変更したい行をクリックしてください。***");
    lines.push_back("***  変更が終わったら、変更決定ボタンをクリック ***");
  } else {
    lines.push_back("###  仕様変更ボタンをクリックすると仕様変更を行えます。###");
  }
  return lines;
}

bool MarkSlitRowWall(PlanModel& m, const PlanDataGrid& g, int32_t row) {
  const CpxSlit* s = SlitOfRow(m, g, row);
  if (!s) return false;
  auto& objects = m.Floor(m.SectionWallFloor).PlanObjects;
  // Clears the 255 mark from every wall on the section floor, then sets it on this slit's wall
  // only when the wall's index is in range.
  for (CpxPlanObject& o : objects)
    if (o.Kind == 5 && o.Spare48 == 255) o.Spare48 = 0;
  if (s->Object >= 0 && static_cast<size_t>(s->Object) < objects.size())
    objects[static_cast<size_t>(s->Object)].Spare48 = 255;
  return true;
}

std::string EraseMemberQuestion(int32_t workMode) {
  const char* what = workMode == 1 ? "梁の打増し" : workMode == 2 ? "壁の開口" : workMode == 3 ? "壁の構造スリット" : "";
  return std::string("選択されている") + what + "のﾃﾞｰﾀを抹消してよろしいですか？";
}

int32_t EraseMemberRecords(PlanModel& m) {
  const int32_t member = m.SelectedMember;
  switch (m.PlanWorkMode) {
    // Each mode removes every record linked to SelectedMember and returns how many were removed.
    case 1: return EraseOfMember(m.PlanMashicons, member, [](const MashiconRec& r) { return r.ObjectIndex; });
    case 2: {
      std::vector<int32_t> gone;
      const auto& openings = m.Cur().FixAll;
      for (size_t k = 0; k < openings.size(); ++k)
        if (openings[k].FixLink == member) gone.push_back(static_cast<int32_t>(k));
      // All matching openings go to RemoveOpenings in one call.
      RemoveOpenings(m, m.CurFloor, gone);
      return static_cast<int32_t>(gone.size());
    }
    case 3:
      if (!SectionFloorShown(m)) return 0;
      return EraseOfMember(m.Floor(m.SectionWallFloor).Slits, member, [](const CpxSlit& r) { return r.Object; });
    default: return 0;
  }
}

}  // namespace vorb
