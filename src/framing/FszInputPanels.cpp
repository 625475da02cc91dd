/*
 * Builds the text and values the plan editor's info panel shows for whatever is under the cursor,
 * and handles the editing steps tied to that panel. The hover item found by FszItemAt goes to
 * FszHoverLabel for a one-line label or to FszInfoOf for the editable values, and both choose
 * their branch from the editor's pick group and InpMode. Opening and step lists are built as text
 * lines, and the delete functions read those same lines or indices back. Same-name marking sets
 * kFszSameName on members, and FszClearSameNames must run to undo it. Rotation, panel placement,
 * auto-scroll and panel height are small helpers for the same screen.
 */
#include "framing/FszInputPanels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/Cp932.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "framing/FszMembers.h"
#include "framing/FszSpans.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Strips only spaces and tabs from both ends; other whitespace stays.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

// A position code as one digit, A … F above 9.
std::string PosDigit(int32_t pos) {
  // When FszFixPanelDigit gives an empty string for a position, the plain decimal number is used
  // instead.
  const std::string d = FszFixPanelDigit(pos);
  return d.empty() ? std::to_string(pos) : d;
}

GeoPoint Pos(const FszFloor& f, int32_t ref) {
  // A node's plotted position is its base X/Y plus its DX/DY offset; a reference to no node gives
  // a default GeoPoint.
  const FszMemberRec* n = f.Node(FszNodeIndex(ref));
  return n ? GeoPoint{n->X + n->DX, n->Y + n->DY} : GeoPoint{};
}

// Picks the end column of a member: the wall columns for walls, the girder columns otherwise, each
// in its arc or straight variant.
int32_t EndOf(const FszGbwRec& r, bool wall) {
  if (wall) return r.IsArc() ? r.ArcEdColumnW : r.EdColumnW;
  return r.IsArc() ? r.ArcEdColumn : r.EdColumn;
}

// The span holding a segment in the given member kind.
std::pair<int32_t, int32_t> SpanOf(const FszEditor& ed, int32_t line, int32_t seg, bool wall) {
  // InpGroup is switched to the wall or girder group only for the FindMemberSpan call and then put
  // back, so the editor's state is the same after return as before.
  FszEditor& e = const_cast<FszEditor&>(ed);
  const int32_t group = e.InpGroup;
  e.InpGroup = wall ? kGroupWall : kGroupGirder;
  const auto span = FindMemberSpan(e, line, seg);
  e.InpGroup = group;
  return span;
}

float StoreyHeight(const FszEditor& ed) {
  // A negative CurFloor turns into a huge size_t, so it falls into the out-of-range case and
  // yields 0, like any floor beyond the height table.
  const size_t floor = static_cast<size_t>(ed.CurFloor);
  return floor < ed.Project.StoreyHeight.size() ? ed.Project.StoreyHeight[floor] : 0.0f;
}

}  // namespace

// --- the text of the info panel ------------------------------------------------

namespace {

bool AtNode(const FszGbwRec& r, int32_t node) {
  // Only the girder start and end columns are compared, never the wall ones.
  const int32_t s = r.IsArc() ? r.ArcStColumn : r.StColumn, e = r.IsArc() ? r.ArcEdColumn : r.EdColumn;
  return FszNodeIndex(s) == node || FszNodeIndex(e) == node;
}

std::string LineNameOf(const FszFloor& f, int32_t line) {
  // Out-of-range line indices give an empty name rather than failing.
  return line >= 0 && static_cast<size_t>(line) < f.LineName.size() ? f.LineName[static_cast<size_t>(line)].Text
                                                                      : std::string();
}

// The names of the first two lines (other than `except`) with a member
// starting or ending at one of the nodes; a blank for each one missing.
std::pair<std::string, std::string> Streets(const FszFloor& f, std::initializer_list<int32_t> nodes,
                                            int32_t except = kFszNone) {
  // Lines are scanned in index order and the scan stops once two names are found, so later lines
  // through the same node are never reported.
  std::vector<std::string> names;
  for (int32_t g = 0; g < f.GroupCount() && names.size() < 2; ++g) {
    if (g == except) continue;
    bool meets = false;
    for (const FszGbwRec& r : f.GBW[static_cast<size_t>(g)])
      for (int32_t n : nodes) meets = meets || (r.Kind != -1 && AtNode(r, n));
    if (meets) {
      const std::string n = LineNameOf(f, g);
      // An unnamed line still takes a slot, as a single blank, so the count of two is kept.
      names.push_back(n.empty() ? " " : n);
    }
  }
  while (names.size() < 2) names.push_back(" ");
  return {names[0], names[1]};
}

}  // namespace

namespace {

// A node: the streets through it, its index and the storey height.
std::string NodeLabel(const FszEditor& ed, int32_t n) {
  // The second street is printed first; with nodes on lines named "A" then "B" this gives "[B:A]#n
  // *=" followed by the storey height.
  const auto [first, second] = Streets(ed.Floor, {n});
  return "[" + second + ":" + first + "]#" + std::to_string(n) + " *=" + FormatFix3(StoreyHeight(ed));
}

// A span (segments a … b of line g): the line, the streets at its ends
// and its length.
std::string SpanLabel(const FszEditor& ed, int32_t g, int32_t a, int32_t b, bool wall) {
  const FszFloor& f = ed.Floor;
  const FszGbwRec& first = f.Gbw(g, a);
  const FszGbwRec& last = f.Gbw(g, b);
  // Wall spans start from the wall columns of their first segment, girder spans from the girder
  // columns, and the end comes from the last segment.
  const int32_t s = FszNodeIndex(wall ? (first.IsArc() ? first.ArcStColumnW : first.StColumnW)
                                      : (first.IsArc() ? first.ArcStColumn : first.StColumn));
  const int32_t e = FszNodeIndex(EndOf(last, wall));
  const GeoPoint p = Pos(f, s), q = Pos(f, e);
  // An arc span measures along the first segment's centre and radius; a straight span uses the
  // chord, e.g. ends (0,0) and (3,4) give "5.000m".
  const float length = first.IsArc() ? ArcLength(p.x, p.y, first.CentreX, first.CentreY, q.x, q.y, first.Radius)
                                     : std::hypot(p.x - q.x, p.y - q.y);
  std::string name = LineNameOf(f, g);
  if (name.empty()) name = "  ";
  // The span's own line is excluded, so the two names are the crossing streets at its ends.
  const auto [s1, s2] = Streets(f, {s, e}, g);
  return "(" + name + ":" + s1 + "-" + s2 + ")*" + FormatFix3(length) + "m";
}

// A whole line: its name, its index and the segment's.
std::string LineLabel(const FszFloor& f, int32_t g, int32_t m) {
  return "(" + LineNameOf(f, g) + ")  [#" + std::to_string(g + 1) + "," + std::to_string(m + 1) + "]";
}

}  // namespace

std::string FszHoverLabel(const FszEditor& ed, const FszHoverItem& item) {
  const FszFloor& f = ed.Floor;
  // The branch is chosen by the pick group, not by InpGroup, so the label follows what the current
  // step lets the user pick.
  const int32_t group = FszPickGroup(ed);
  if (group == kGroupGrid) {
    if (ed.InpMode == 22) {
      const int32_t n = item.Node;
      // Any item the floor does not hold yields an empty label, which callers can treat as nothing
      // to show.
      if (!f.Node(n)) return {};
      const auto [first, second] = Streets(f, {n});
      return "(" + second + ":" + first + ")" + " *=" + FormatFix3(StoreyHeight(ed));
    }
    // Grid modes 2 to 6 label a node; modes 1 and 11 to 13 label a segment; any other grid mode
    // shows nothing.
    if (ed.InpMode >= 2 && ed.InpMode <= 6) return f.Node(item.Node) ? NodeLabel(ed, item.Node) : std::string();
    if (!f.HasGbw(item.Line, item.Seg)) return {};
    // A point on a line takes the segment alone.
    if (ed.InpMode == 1) return SpanLabel(ed, item.Line, item.Seg, item.Seg, false);
    if (ed.InpMode >= 11 && ed.InpMode <= 13) return LineLabel(f, item.Line, item.Seg);
    return {};
  }
  if (group == kGroupNode) return f.Node(item.Node) ? NodeLabel(ed, item.Node) : std::string();
  if (group == kGroupGirder || group == kGroupWall) {
    // In mode 26 a picked node takes precedence over the segment under the cursor.
    if (ed.InpMode == 26 && f.Node(item.Node)) {
      // A node of the span step's line: the streets through it.
      const auto [first, second] = Streets(f, {item.Node});
      return "[" + second + ":" + first + "]";
    }
    const int32_t g = item.Line, m = item.Seg;
    if (!f.HasGbw(g, m)) return {};
    if (ed.InpMode == 6) return LineLabel(f, g, m);
    const bool wall = group == kGroupWall;
    // Girders and walls are labelled by their whole span, found with the member kind matching the
    // group.
    const auto [a, b] = SpanOf(ed, g, m, wall);
    return SpanLabel(ed, g, a, b, wall);
  }
  if (group == kGroupRPlate || group == kGroupSlab) {
    const RegionKind kind = group == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab;
    const int32_t r = item.Region;
    if (r < 0 || static_cast<size_t>(r) >= f.Regions(kind).size()) return {};
    // Region numbers are shown one-based.
    return std::string(group == kGroupRPlate ? "FSlab : #" : "Slab : #") + std::to_string(r + 1);
  }
  return {};
}

std::string FszInfoLabel(const FszEditor& ed, int32_t x, int32_t y) {
  // Hit-tests the screen point first, so the label always matches the item FszInfoAt would edit at
  // the same point.
  return FszHoverLabel(ed, FszItemAt(ed, x, y));
}

// --- refused picks ---------------------------------------------------------------

std::string FszNodePickRefusal(const FszEditor& ed) {
  // Only node steps 4 and 6 can refuse; every other step returns an empty string, meaning the pick
  // is allowed.
  if (ed.InpGroup != kGroupNode || (ed.InpMode != 4 && ed.InpMode != 6)) return {};
  int32_t footings = 0, columns = 0;
  for (const FszMemberRec& n : ed.Floor.Column) {
    if (n.Mark != kFszPicked || n.Name.empty()) continue;
    // Names are classed by their first letter, F or f versus C or c, in either case; other names
    // count as neither.
    if (n.Name[0] == 'F' || n.Name[0] == 'f') ++footings;
    if (n.Name[0] == 'C' || n.Name[0] == 'c') ++columns;
  }
  // Step 4 refuses a mixture of both kinds, step 6 refuses any column at all; the returned text is
  // the message shown to the user.
  if (ed.InpMode == 4 && footings > 0 && columns > 0) return "基礎と柱の混合指定はできません";
  if (ed.InpMode == 6 && columns > 0) return "柱でG.L.設定はできません";
  return {};
}

// --- lists of openings and steps ----------------------------------------------

std::vector<std::string> FszRegionItemLines(const FszSlabRec& r, bool openings) {
  std::vector<std::string> lines;
  // The stored count is clamped to 0..kFszRegionItems so a bad count never reads past the fixed
  // arrays.
  const int32_t count = std::clamp(openings ? r.OpenCount : r.StepCount, 0, kFszRegionItems);
  for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
    if (openings)
      lines.push_back("[" + PosDigit(r.OpenPos[k]) + "]" + PadRightBytes(r.OpenName[k], 13) +
                      std::to_string(r.OpenNum[k]));
    else
      lines.push_back("[" + PosDigit(r.StepPos[k]) + "] " + r.StepName[k]);
  }
  return lines;
}

std::vector<std::string> FszWallOpeningLines(const FszEditor& ed, int32_t line, int32_t seg) {
  std::vector<std::string> lines;
  if (!ed.Floor.HasGbw(line, seg)) return lines;
  // Openings are stored against the first segment of the wall span, so any segment of the span
  // finds the same list.
  const int32_t first = SpanOf(ed, line, seg, true).first;
  const auto& list = ed.Floor.FixAllList;
  for (size_t i = 0; i < list.size(); ++i) {
    const FixAllRec& o = list[i];
    if (o.FixLine != line || o.FixSeg != first) continue;
    lines.push_back("[" + PosDigit(o.FixPos % 100) + "] " + PadRightBytes(o.FixName, 13) + std::to_string(o.FixNum) +
                    "          /*-" + std::to_string(i));
  }
  return lines;
}

bool FszDeleteRegionItem(FszSlabRec& r, bool openings, int32_t k) {
  int32_t& count = openings ? r.OpenCount : r.StepCount;
  // Refuses an out-of-range k and also any count already above the array size.
  if (k < 0 || k >= count || count > kFszRegionItems) return false;
  // Later entries move down one slot; e.g. with count 3 and k 0, slots 1 and 2 become 0 and 1 and
  // the count drops to 2. The old last slot keeps its data but lies beyond the count.
  for (size_t i = static_cast<size_t>(k); i + 1 < static_cast<size_t>(count); ++i) {
    if (openings) {
      r.OpenPos[i] = r.OpenPos[i + 1];
      r.OpenName[i] = r.OpenName[i + 1];
      r.OpenNum[i] = r.OpenNum[i + 1];
    } else {
      r.StepPos[i] = r.StepPos[i + 1];
      r.StepName[i] = r.StepName[i + 1];
      r.StepValue[i] = r.StepValue[i + 1];
    }
  }
  --count;
  return true;
}

bool FszDeleteWallOpeningLine(FszFloor& f, const std::string& line) {
  const size_t at = line.rfind("/*-");
  if (at == std::string::npos) return false;
  const std::string digits = Trim(line.substr(at + 3));
  // Only plain digits after trimming are accepted, so a sign or stray text rejects the line.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const size_t k = static_cast<size_t>(std::strtoul(digits.c_str(), nullptr, 10));
  if (k >= f.FixAllList.size()) return false;
  // Erasing shifts every later entry down one index, so lines built before the erase no longer
  // match entries after k and must be rebuilt.
  f.FixAllList.erase(f.FixAllList.begin() + static_cast<std::ptrdiff_t>(k));
  return true;
}

// --- same names -------------------------------------------------------------------

int32_t FszMarkSameNames(FszEditor& ed, const std::string& name, int32_t except, int32_t exceptLine,
                         int32_t exceptSeg) {
  FszFloor& f = ed.Floor;
  // An empty name marks nothing.
  if (name.empty()) return 0;
  int32_t count = 0;
  switch (ed.InpGroup) {
    case kGroupNode:
      for (int32_t i = 0; i < f.ColumnCount(); ++i) {
        FszMemberRec& n = f.Column[static_cast<size_t>(i)];
        // Only unmarked (Mark 0), non-deleted columns other than the one being edited are marked,
        // so picked members keep their own mark.
        if (i != except && n.Mark == 0 && n.NodeState != -1 && n.Name == name) {
          n.Mark = kFszSameName;
          ++count;
        }
      }
      return count;
    case kGroupGirder:
    case kGroupWall: {
      const bool wall = ed.InpGroup == kGroupWall;
      for (int32_t g = 0; g < f.GroupCount(); ++g)
        for (int32_t m = 0; m < f.MemberNum(g);) {
          const int32_t last = SpanOf(ed, g, m, wall).second;
          FszGbwRec& r = f.Gbw(g, m);
          int32_t& mark = wall ? r.SelW : r.Sel;
          // The edited span is skipped when exceptSeg falls anywhere inside it, not only at its
          // first segment.
          const bool own = g == exceptLine && m <= exceptSeg && exceptSeg <= std::max(last, m);
          if (!own && r.Kind != -1 && mark == 0 && (wall ? r.WallName : r.Name) == name) {
            // Only the first segment of each matching span carries the mark.
            mark = kFszSameName;
            ++count;
          }
          m = std::max(last, m) + 1;
        }
      return count;
    }
    case kGroupRPlate:
    case kGroupSlab: {
      auto& regions = f.Regions(ed.InpGroup == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab);
      for (size_t i = 0; i < regions.size(); ++i)
        if (static_cast<int32_t>(i) != except && regions[i].Mark == 0 && regions[i].Mark2 != -1 &&
            regions[i].Name == name) {
          regions[i].Mark = kFszSameName;
          ++count;
        }
      return count;
    }
    default:
      return 0;
  }
}

std::string FszSameNameLabel(int32_t group, const std::string& text, int32_t count) {
  // The count excludes the edited item, so one is added; two other matches give "*3".
  const std::string n = std::to_string(count + 1);
  if (group == kGroupRPlate) return "同名耐圧*" + n;
  if (group == kGroupSlab) return "同名ｽﾗﾌﾞ*" + n;
  return text + "*" + n;
}

void FszClearSameNames(FszEditor& ed) {
  FszFloor& f = ed.Floor;
  for (FszMemberRec& n : f.Column)
    if (n.Mark == kFszSameName) n.Mark = 0;
  for (auto& line : f.GBW)
    for (FszGbwRec& r : line)
      if (r.Sel == kFszSameName || r.SelW == kFszSameName) r.Sel = r.SelW = 0;
  for (auto* regions : {&f.Slab, &f.RPlate})
    for (FszSlabRec& r : *regions)
      if (r.Mark == kFszSameName) r.Mark = 0;
}

// --- the member-name list ---------------------------------------------------------

namespace {

std::string ColumnSizes(const ColumnHead& c) {
  // Shape types 1 to 4 each have their own size format; any other shape shows no sizes.
  switch (c.ShapeType) {
    case 1: return "<" + FormatUp2(c.SizeX) + "*" + FormatUp2(c.SizeY) + ">";
    case 2: return "<R=" + FormatUp2(c.SizeX) + ">";
    case 3: return "<" + FormatUp2(c.SizeX) + "*" + FormatUp2(c.SizeY) + "/Z=" + FormatUp2(c.SizeZ) + ">";
    case 4: return "<" + FormatUp2(c.SizeX) + "/" + FormatUp2(c.SizeY) + "/" + FormatUp2(c.SizeZ) + ">";
    default: return "";
  }
}

}  // namespace

std::vector<std::string> FszListNames(const FszEditor& ed, int32_t group) {
  const LstLists& l = ed.Lists.Lst;
  // The floor used as a list index is clamped to 0..kLstMaxFloorEntry, while the floor-number
  // tests below use the raw CurFloor.
  const size_t floor = static_cast<size_t>(std::clamp(ed.CurFloor, 0, kLstMaxFloorEntry));
  // Floors from 2 up to BasementFloors+1 count as basement; with two basement floors, floors 2 and
  // 3 qualify.
  const bool basement = ed.CurFloor > 1 && ed.CurFloor < ed.Project.BasementFloors + 2;
  // The first entry is a fixed item ahead of the names, so list index k+1 is the k-th name.
  std::vector<std::string> lines{"初期化"};
  // Names are padded to 6 bytes before the sizes; FszListNameOf takes the name back from the text
  // before '<'.
  auto add = [&](const std::string& name, const std::string& sizes) { lines.push_back(PadRightBytes(name, 6) + sizes); };
  switch (group) {
    case kGroupNode:
      // Footings are listed on floor 1 and basement floors; basement floors then take the basement
      // column list, and floors from 2 up take the ordinary list.
      if (ed.CurFloor == 1 || basement)
        for (const FootingLstRec& r : l.Footing)
          add(r.Name, "<" + FormatUp2(r.SizeX) + "*" + FormatUp2(r.SizeY) + "/H=" + FormatUp2(r.BaseHeight) + "+" +
                          FormatUp2(r.SlopeHeight) + "/D=" + FormatUp2(r.SLToBaseBottom) + ">");
      if (basement)
        for (const BColumnLstRec& r : l.BColumn[floor]) add(r.Name, ColumnSizes(r));
      else if (ed.CurFloor >= 2)
        for (const ColumnLstRec& r : l.Column[floor]) add(r.Name, ColumnSizes(r));
      break;
    case kGroupGirder: {
      auto girders = [&](size_t fl) {
        for (const GirderLstRec& r : l.Girder[fl]) add(r.Name, "<" + FormatUp2(r.WidthB) + "*" + FormatUp2(r.DepthB) + ">");
      };
      girders(floor);
      // A basement floor also lists the girders of list floor 1 after its own.
      if (basement) girders(1);
      break;
    }
    case kGroupRPlate:
      for (const RPlateLstRec& r : l.RPlate) add(r.Name, "<t=" + FormatUp2(r.Thickness) + ">");
      break;
    case kGroupSlab:
      for (const SlabLstRec& r : l.Slab) add(r.Name, "<t=" + FormatUp2(r.Thickness) + ">");
      break;
    case kGroupWall:
      for (const WallLstRec& r : l.Wall) add(r.Name, "<t=" + FormatUp2(r.ThickTop) + ">");
      break;
    default:
      break;
  }
  return lines;
}

std::string FszListNameOf(const std::string& line) {
  // With no '<', find gives npos and std::min keeps the whole line.
  std::string t = line.substr(0, std::min(line.find('<'), line.size()));
  // Long text is cut to 100 bytes with CutToBytes before trimming.
  if (t.size() > 100) t = CutToBytes(t, 100);
  return Trim(t);
}

// --- what the info panel shows ----------------------------------------------

namespace {

// A level text: "*" from `unset` up, else three decimals.
std::string LevelText(float v, float unset = 9000.0f) { return v >= unset ? "*" : FormatFix3(v); }

// Falls back to the last name used in this group when the member has none.
std::string NameOr(const std::string& name, const std::string& last) { return name.empty() ? last : name; }

}  // namespace

FszInfoValues FszInfoOf(const FszEditor& ed, const FszLastNames& last, const FszHoverItem& item) {
  FszInfoValues v;
  const FszFloor& f = ed.Floor;
  // Grid step 22 is handled before the pick group, showing the slope height at the node.
  if (ed.InpGroup == kGroupGrid && ed.InpMode == 22) {
    // A key node of the slope shows its height.
    if (!f.Node(item.Node)) return v;
    v.Found = true;
    v.Item = item.Node;
    v.Text[0] = FszSlopeHeightText(ed, item.Node);
    return v;
  }
  switch (FszPickGroup(ed)) {
    case kGroupNode: {
      const int32_t n = item.Node;
      if (!f.Node(n)) return v;
      const FszMemberRec& r = f.Column[static_cast<size_t>(n)];
      v.Found = true;
      v.Item = n;
      // The pick group can be the node group while InpGroup is the wall group; then the panel
      // shows the wall end bars at the node and no column values.
      if (ed.InpGroup == kGroupWall) {
        // The end bars of a wall at the node.
        if (static_cast<size_t>(n) < f.ColumnIron.size())
          FszWallEndBarTexts(f.ColumnIron[static_cast<size_t>(n)], v.Text[0], v.Text[1]);
        return v;
      }
      switch (ed.InpMode) {
        case 1: v.Text[0] = NameOr(r.Name, last[0]); break;
        case 2:
          v.Text[0] = FormatFix3(r.EccY);
          v.Text[1] = FormatFix3(r.EccX);
          v.EccRef1 = r.EccModeY;
          v.EccRef2 = r.EccModeX;
          break;
        case 4:
          v.HeightCaption = !r.Name.empty() && (r.Name[0] == 'F' || r.Name[0] == 'f') ? "SL±F底" : "SL+柱高";
          // A Level of exactly -5555 gets its own text; anything at or above 9000 or below -5555
          // shows "*".
          if (r.Level == -5555.0f) v.Text[0] = "基礎柱のみ";
          else if (r.Level >= 9000.0f || r.Level < -5555.0f) v.Text[0] = "*";
          else v.Text[0] = FormatFix3(r.Level);
          break;
        case 5:
          v.Text = {FormatFix3(r.DX), FormatFix3(r.DY), FormatFix3(r.Rise)};
          break;
        case 6: v.Text[0] = LevelText(r.GLLevel); break;
        default: break;
      }
      return v;
    }
    case kGroupGirder:
    case kGroupWall: {
      const int32_t g = item.Line, m = item.Seg;
      if (!f.HasGbw(g, m)) return v;
      // A span already carried by the item is reused only when both of its ends exist; otherwise
      // it is found again from the segment.
      const auto [first, last1] = item.SpanFirst != kFszNone && f.HasGbw(g, item.SpanFirst) && f.HasGbw(g, item.SpanLast)
                                      ? std::pair{item.SpanFirst, item.SpanLast}
                                      : FindMemberSpan(ed, g, m);
      const FszGbwRec& r = f.Gbw(g, m);
      const FszGbwRec& a = f.Gbw(g, first);
      const FszGbwRec& b = f.Gbw(g, last1);
      const bool wall = ed.InpGroup == kGroupWall;
      v.Found = true;
      v.Line = g;
      v.Seg = m;
      switch (ed.InpMode) {
        // The last-name slots run 0 node, 1 girder, 2 slab, 3 rplate, 4 wall.
        case 1: v.Text[0] = wall ? NameOr(r.WallName, last[4]) : NameOr(r.Name, last[1]); break;
        case 2:
          v.Text[0] = FormatFix3(wall ? r.EccValueW : r.EccValue);
          v.EccRef1 = wall ? r.EccModeW : r.EccMode;
          break;
        case 6:
        case 26:
          if (static_cast<size_t>(g) < f.LineName.size()) v.SpanName = f.LineName[static_cast<size_t>(g)].Text;
          break;
        case 3:
          // Start heights come from the span's first segment and end heights from its last.
          v.Text[0] = LevelText(wall ? a.HeightSt : a.TopSt);
          v.Text[1] = LevelText(wall ? b.HeightEd : b.TopEd);
          break;
        case 4:
          if (!wall) {
            // An end marked "A" gives -1 and any other value gives 1.
            v.ExtStType = a.EndSt == "A" ? -1 : 1;
            v.ExtEdType = b.EndEd == "A" ? -1 : 1;
          } else {
            v.Lines = FszWallOpeningLines(ed, g, m);
            v.ItemCount = FszWallOpeningCount(ed, g, m);
          }
          break;
        default: break;
      }
      return v;
    }
    case kGroupRPlate:
    case kGroupSlab: {
      const RegionKind kind = ed.InpGroup == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab;
      const int32_t n = item.Region;
      if (n < 0 || static_cast<size_t>(n) >= f.Regions(kind).size()) return v;
      const FszSlabRec& r = f.Regions(kind)[static_cast<size_t>(n)];
      v.Found = true;
      v.Item = n;
      switch (ed.InpMode) {
        case 3:
        case 4:
          v.Lines = FszRegionItemLines(r, ed.InpMode == 3);
          v.ItemCount = ed.InpMode == 3 ? r.OpenCount : r.StepCount;
          break;
        case 1: v.Text[0] = NameOr(r.Name, last[kind == RegionKind::Slab ? 2 : 3]); break;
        // Region levels use 6666 as their unset bound instead of 9000.
        case 2: v.Text[0] = LevelText(r.Level, 6666.0f); break;
        case 5: v.BelowMode = r.Below; break;
        default: break;
      }
      return v;
    }
    default:
      return v;
  }
}

FszInfoValues FszInfoAt(const FszEditor& ed, const FszLastNames& last, int32_t x, int32_t y) {
  return FszInfoOf(ed, last, FszItemAt(ed, x, y));
}

// --- where the info panel stands ----------------------------------------------------

std::pair<int32_t, int32_t> FszInfoPanelPos(const FszPanelPlace& p) {
  // The right and bottom edges leave 18 more pixels when the view is wider or taller.
  const int32_t right = p.ViewW - p.W - (p.Wider ? 18 : 0);
  const int32_t bottom = p.ViewH - p.H - (p.Taller ? 18 : 0);
  switch (p.Mode) {
    case 0: {
      // Mode 0 follows the cursor at an 18-pixel offset and flips to the other side near the edge;
      // with PlanX 10, X 500, W 200 and ViewW 600, left 528 overflows 596 and becomes 292.
      int32_t left = p.PlanX + p.X + 18, top = p.PlanY + p.Y + 18;
      if (left + p.W > p.ViewW - 4) left = p.PlanX + p.X - p.W - 18;
      if (top + p.H > p.ViewH - 4) top = p.PlanY + p.Y - p.H - 18;
      return {left, top};
    }
    case 2: return {right, 0};
    case 3: return {right, bottom};
    case 4: return {0, bottom};
    default: return {0, 0};
  }
}

// --- rotation of several nodes -----------------------------------------------------

namespace {

bool Picked(const FszFloor& f, int32_t ref) {
  const FszMemberRec* n = f.Node(FszNodeIndex(ref));
  return n && n->Mark == kFszPicked;
}

}  // namespace

int32_t FszRotationLine(const FszEditor& ed) {
  const FszFloor& f = ed.Floor;
  int32_t best = kFszNone, bestCount = 0;
  // Once a line has had more than two members at picked nodes, a later line reaching three means
  // the choice is unclear and none is returned.
  bool earlierMoreThanTwo = false;
  for (int32_t g = 0; g < f.GroupCount(); ++g) {
    int32_t count = 0;
    bool haveDir = false;
    float dir = 0;
    for (int32_t m = 0; m < f.MemberNum(g); ++m) {
      const FszGbwRec& r = f.Gbw(g, m);
      if (r.Kind == -1) continue;
      const int32_t s = r.IsArc() ? r.ArcStColumn : r.StColumn, e = r.IsArc() ? r.ArcEdColumn : r.EdColumn;
      if (!Picked(f, s) && !Picked(f, e)) continue;
      ++count;
      // Counts members touching a picked node at either end, and returns none as soon as a later
      // line reaches three such members.
      if (count == 3 && earlierMoreThanTwo) return kFszNone;
      if (!r.IsArc()) {
        const GeoPoint a = Pos(f, r.StColumn), b = Pos(f, r.EdColumn);
        const float d = FszLineAngleTurns(a.x, a.y, b.x, b.y);
        // Straight members on one line must share a direction within 0.0001 turns; otherwise no
        // line is chosen.
        if (haveDir && std::fabs(d - dir) > 0.0001f) return kFszNone;
        haveDir = true;
        dir = d;
      }
    }
    // Strict comparison keeps the earliest line on ties.
    if (count > bestCount) {
      best = g;
      bestCount = count;
    }
    if (count > 2) earlierMoreThanTwo = true;
  }
  return best;
}

void FszRotateAlongLine(FszEditor& ed, int32_t line) {
  FszFloor& f = ed.Floor;
  float turn = 0;
  // The rotation taken is that of the last picked node, and all picked nodes then share it.
  for (const FszMemberRec& n : f.Column)
    if (n.Mark == kFszPicked) turn = n.Rotation;
  turn += 0.25f;
  // Rotation steps by a quarter turn and wraps: 0.75 plus 0.25 reaches 1.0 and becomes 0.
  if (turn >= 0.999f) turn = 0;
  for (FszMemberRec& n : f.Column)
    if (n.Mark == kFszPicked) n.Rotation = turn;
  // An out-of-range line leaves the axis angles as they are.
  if (line < 0 || line >= f.GroupCount()) return;
  for (int32_t m = 0; m < f.MemberNum(line); ++m) {
    const FszGbwRec& r = f.Gbw(line, m);
    // The first non-deleted member whose both ends are picked sets the axis angles.
    if (r.Kind == -1 || !Picked(f, r.StColumn) || !Picked(f, r.EdColumn)) continue;
    if (!r.IsArc()) {
      const GeoPoint a = Pos(f, r.StColumn), b = Pos(f, r.EdColumn);
      const float d = FszLineAngleTurns(a.x, a.y, b.x, b.y);
      for (FszMemberRec& n : f.Column)
        if (n.Mark == kFszPicked) n.AxisAngle = d;
      return;
    }
    // An arc: each arc start takes its own member's tangent, the other
    // nodes that of the last of those members.
    float cx = r.CentreX, cy = r.CentreY;
    for (int32_t k = 0; k < f.MemberNum(line); ++k) {
      const FszGbwRec& a = f.Gbw(line, k);
      FszMemberRec* n = f.Node(FszNodeIndex(a.ArcStColumn));
      if (a.Kind == -1 || !n || n->Mark != kFszPicked) continue;
      n->AxisAngle = FszTangentTurns(a.CentreX, a.CentreY, n->X + n->DX, n->Y + n->DY);
      // -3 marks nodes already given their own tangent so the pass below skips them, and that pass
      // then restores kFszPicked.
      n->Mark = -3;
      cx = a.CentreX;
      cy = a.CentreY;
    }
    for (FszMemberRec& n : f.Column) {
      if (n.Mark == kFszPicked) n.AxisAngle = FszTangentTurns(cx, cy, n.X + n.DX, n.Y + n.DY);
      if (n.Mark == -3) n.Mark = kFszPicked;
    }
    return;
  }
  // When no member qualifies, every picked node takes an axis of a quarter turn.
  for (FszMemberRec& n : f.Column)
    if (n.Mark == kFszPicked) n.AxisAngle = 0.25f;
}

// --- the drag past the edge of the plan ----------------------------------------------

std::pair<int32_t, int32_t> FszAutoScrollStep(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right,
                                              int32_t bottom) {
  // Moves 20 units per call on each axis that lies outside the box, and 0 on an axis that is
  // inside it.
  constexpr int32_t kStep = 20;
  int32_t dx = 0, dy = 0;
  if (x < left) dx = -kStep;
  else if (x > right) dx = kStep;
  if (y < top) dy = -kStep;
  else if (y > bottom) dy = kStep;
  return {dx, dy};
}

bool FszMessageLines(int32_t group, int32_t mode, std::string& line1, std::string& line2) {
  // Only three group and mode pairs have prompt lines; for the rest the outputs are left untouched
  // and false is returned.
  if ((group == kGroupGirder || group == kGroupWall) && mode == 26) {
    line1 = "交点変更 [左ﾏｳｽ]";
    line2 = "決     定  [右ﾏｳｽ]";
    return true;
  }
  if (group == kGroupGrid && mode == 11) {
    line1 = "統 合  ［左ﾏｳｽ］";
    line2 = "決   定  ［右ﾏｳｽ］";
    return true;
  }
  if (group == kGroupGrid && mode == 12) {
    line1 = "線指定  ［左ﾏｳｽ］";
    line2 = "決   定  ［右ﾏｳｽ］";
    return true;
  }
  return false;
}

int32_t FszInfoPanelHeight(int32_t group, int32_t mode, int32_t listHeight) {
  constexpr int32_t kTextRow = 16;
  constexpr int32_t kNone = -2;
  // List modes size to the list plus 18.
  const int32_t list = listHeight + 18;
  int32_t v = kNone;
  switch (group) {
    case kGroupNode:
      switch (mode) {
        case 1: case 3: case 4: case 6: v = 14; break;
        case 2: v = 28; break;
        case 5: v = 40; break;
        default: break;
      }
      break;
    case kGroupGirder:
      switch (mode) {
        case 1: case 2: case 6: v = 14; break;
        case 3: v = 28; break;
        case 4: v = 26; break;
        case 26: v = 30; break;
        default: break;
      }
      break;
    case kGroupRPlate:
    case kGroupSlab:
      switch (mode) {
        case 1: case 2: v = 14; break;
        case 3: case 4: v = list; break;
        case 5: v = 12; break;
        default: break;
      }
      break;
    case kGroupWall:
      switch (mode) {
        case 1: case 2: case 6: v = 14; break;
        case 3: case 11: v = 28; break;
        case 4: v = list; break;
        case 26: v = 30; break;
        default: break;
      }
      break;
    case kGroupGrid:
      switch (mode) {
        case 1: case 4: case 21: v = 14; break;
        case 2: v = 28; break;
        case 11: case 12: case 22: v = 30; break;
        default: break;
      }
      break;
    default: break;
  }
  // Every height adds one 16-pixel text row; e.g. node mode 2 gives 44, and a combination with no
  // entry gives -2+16 = 14.
  return v + kTextRow;
}

// --- region re-forming -----------------------------------------------------------------

void FszToggleBoundary(FszEditor& ed, int32_t line, int32_t seg) {
  if (!ed.Floor.HasGbw(line, seg)) return;
  int32_t& mark = ed.Floor.Gbw(line, seg).Sel;
  // Toggles between -100 and 0; any other Sel value becomes -100.
  mark = mark == -100 ? 0 : -100;
}

}  // namespace vorb
