/*
 * Applies the framing-plan entry dialog to the current floor and serves the pointer work around
 * it. Picks come first: FszPickAt, FszPickRect and the slope tools set kFszPicked or slope marks
 * on nodes, members (Sel, or SelW for walls) and regions. FszInputTreat then sends the entry to
 * the step of the current group, chosen by InpMode. Each step parses its texts before it changes
 * anything, then writes the picked items and clears their marks. The hover functions, button
 * captions, opening placement, slope interpolation and wall end-bar parsing all read and write the
 * same FszFloor of the editor.
 */
#include "framing/FszInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/Cp932.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "framing/FszLists.h"
#include "framing/FszMembers.h"
#include "framing/FszSpans.h"
#include "shell/Global.h"
#include "common/Numerics.h"

namespace vorb {

namespace {

// Entry text meaning "reset". StoredName turns it into an empty name, FieldValue turns it into the
// field's reset value, and the eccentricity steps turn it into face mode 3 with offset 0.
constexpr const char* kReset = "初期化";

// Strips only spaces and tabs from both ends, so newlines and other whitespace stay. An all-blank
// text gives an empty string.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

// Accepts a text only when strtod consumes all of it after trimming and the result is finite. So
// "1.5m", "" and "inf" fail and leave value unchanged. The double is narrowed to float.
bool ParseNumber(const std::string& text, float& value) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
  value = static_cast<float>(v);
  return true;
}

// Shows the error for a text that is not a real number; each caller then returns false, so nothing
// picked has changed yet.
void ReportNotNumber(const std::string& text) {
  ShowError(NotRealMessage(text));
}

// A value field where "初期化" (and, when starOff, a text beginning with
// "*") gives `reset`.
bool FieldValue(const std::string& text, float reset, bool starOff, float& value) {
  // The reset word is compared after trimming. The star test looks only at the raw first
  // character, so a text must begin exactly with '*' to count.
  if (Trim(text) == kReset || (starOff && !text.empty() && text[0] == '*')) {
    value = reset;
    return true;
  }
  // A number overwrites value. On failure value is kept as it was and the error is shown once
  // here.
  if (ParseNumber(text, value)) return true;
  ReportNotNumber(text);
  return false;
}

// The drawn position of the node a stored reference names: its X/Y plus its DX/DY offset.
// FszNodeIndex turns the reference into an index, and an unknown node yields a default-constructed
// point.
GeoPoint NodePos(const FszFloor& f, int32_t ref) {
  const FszMemberRec* n = f.Node(FszNodeIndex(ref));
  if (!n) return {};
  return {n->X + n->DX, n->Y + n->DY};
}

float Distance(GeoPoint a, GeoPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The member's start node reference for girders or walls, taken from the arc fields when the
// member is an arc. A negative value means the member continues the run of the one before.
// LevelRun and GirderStep use this to find where a run begins.
int32_t StartRef(const FszGbwRec& m, bool wall) {
  if (wall) return m.IsArc() ? m.ArcStColumnW : m.StColumnW;
  return m.IsArc() ? m.ArcStColumn : m.StColumn;
}
// The end counterpart: a negative end means the run goes on into the next member of the line.
int32_t EndRef(const FszGbwRec& m, bool wall) {
  if (wall) return m.IsArc() ? m.ArcEdColumnW : m.EdColumnW;
  return m.IsArc() ? m.ArcEdColumn : m.EdColumn;
}

// The levels of the run holding member m of line g, rising linearly from h1
// at the run's start node to h2 at its end node; each member starts where
// the previous one ended.
void LevelRun(FszFloor& f, int32_t g, int32_t m, float h1, float h2, bool wall) {
  const int32_t count = f.MemberNum(g);
  // s walks back to the first member whose start is a run node, and e walks forward to the last
  // whose end is one. Both stop at the line's ends, so a line of continuing members is levelled as
  // a whole.
  int32_t s = m, e = m;
  while (s > 0 && StartRef(f.Gbw(g, s), wall) < 0) --s;
  while (e < count - 1 && EndRef(f.Gbw(g, e), wall) < 0) ++e;
  // The slope divides the level difference by the straight distance between the run's outer nodes.
  // A zero-length run gets slope 0, so every member stays flat at h1. Example: a 10 m run from h1
  // 0 to h2 0.5 gives slope 0.05, so a 4 m member rises 0.2.
  const float length = Distance(NodePos(f, StartRef(f.Gbw(g, s), wall)), NodePos(f, EndRef(f.Gbw(g, e), wall)));
  const float slope = length > 0 ? (h2 - h1) / length : 0.0f;
  float level = h1;
  for (int32_t k = s; k <= e; ++k) {
    FszGbwRec& r = f.Gbw(g, k);
    // Each member's rise uses its own chord length, and the next member starts at the level this
    // one ended.
    const float own = Distance(NodePos(f, r.StColumn), NodePos(f, r.EdColumn));
    const float rise = own * slope;
    if (wall) {
      r.HeightSt = level;
      r.HeightEd = level + rise;
      // Writing the levels also unpicks every member of the run. ForPickedMembers therefore skips
      // the rest of the run, and each run is levelled only once.
      r.SelW = 0;
    } else {
      r.TopSt = level;
      r.TopEd = level + rise;
      r.Sel = 0;
    }
    level += rise;
  }
}

// Calls fn on each node whose Mark is kFszPicked. The callers clear Mark inside fn.
template <class F>
void ForPickedNodes(FszFloor& f, F fn) {
  for (FszMemberRec& n : f.Column)
    if (n.Mark == kFszPicked) fn(n);
}

// Walks every line and member, testing SelW for walls and Sel otherwise. The test is made as each
// member is reached, so a callback that unpicks later members keeps them from being visited.
template <class F>
void ForPickedMembers(FszFloor& f, bool wall, F fn) {
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (int32_t m = 0; m < f.MemberNum(g); ++m) {
      FszGbwRec& r = f.Gbw(g, m);
      if ((wall ? r.SelW : r.Sel) == kFszPicked) fn(g, m, r);
    }
}

// The reset word stores an empty name. Any other name is cut to 6 bytes.
std::string StoredName(const std::string& name) { return name == kReset ? std::string() : CutToBytes(name, 6); }

// Applies the entry to every picked node by InpMode: 1 name, 2 eccentricity, 4 level, 5 offsets
// and rise, 6 GL level. Other modes do nothing and succeed. It returns false only when a number
// fails to parse, and that is always before any node changes.
bool NodeStep(FszEditor& ed, const FszEntry& e, FszLastNames& last) {
  FszFloor& f = ed.Floor;
  switch (ed.InpMode) {
    case 1: {
      // last[0] keeps the typed name, reset word included, to offer it again next time. The node
      // gets the stored form.
      last[0] = CutToBytes(Trim(e.Text1), 6);
      const std::string name = StoredName(Trim(e.Text1));
      bool band = false;
      ForPickedNodes(f, [&](FszMemberRec& n) {
        // A node holding kFszDummyNode, set by the girder name step where a continuous footing
        // runs, keeps its name but is still unpicked. The message follows once, after the loop.
        if (n.Name == kFszDummyNode) band = true;
        else n.Name = name;
        n.Mark = 0;
      });
      if (band) ShowMessage("布基礎があるところには、独立基礎は設定できません。");
      return true;
    }
    case 2: {
      // v[0] comes from Text1 and sets the Y direction, v[1] from Text2 the X direction. '柱芯'
      // gives -9999, '無効' or blank gives 9999, and anything else must be a number.
      std::array<float, 2> v{};
      for (int d = 0; d < 2; ++d) {
        const std::string t = Trim(d == 0 ? e.Text1 : e.Text2);
        if (t == "柱芯") v[static_cast<size_t>(d)] = -9999.0f;
        else if (t == "無効" || t.empty()) v[static_cast<size_t>(d)] = 9999.0f;
        else if (!ParseNumber(t, v[static_cast<size_t>(d)])) return ReportNotNumber(t), false;
      }
      bool told = false;
      ForPickedNodes(f, [&](FszMemberRec& n) {
        // Unnamed nodes get no eccentricity but are still unpicked below.
        if (!n.Name.empty()) {
          for (int d = 0; d < 2; ++d) {
            const float x = v[static_cast<size_t>(d)];
            int32_t& mode = d == 0 ? n.EccModeY : n.EccModeX;
            float& off = d == 0 ? n.EccY : n.EccX;
            if (x == -9999.0f) {
              // A column (name starting with C) cannot take '柱芯'. The warning is shown once per
              // entry, and that direction of the node is left as it was.
              if (StartsWithLetter(n.Name, 'C')) {
                if (!told)
                  ShowMessage(
                      "柱芯を選択できるのは基礎の芯を上の柱芯に\r\n合せたい時だけ使用できます\r\n"
                      "柱に対して柱芯を選択した場合入力は無効です。");
                told = true;
                continue;
              }
              // The footing's centre under the column standing above.
              mode = 3;
              off = 0;
              // Mode 3 starts with offset 0. The DY (for Y) or DX (for X) of a live upper-floor
              // column within 1 mm of the node replaces it, and the last such column found wins.
              for (const FszMemberRec& u : f.UpperColumn)
                if (u.NodeState != -1 && std::fabs(u.X - n.X) < 0.001f && std::fabs(u.Y - n.Y) < 0.001f)
                  off = d == 0 ? u.DY : u.DX;
            } else if (x < kFszUnsetLimit) {
              mode = d == 0 ? e.FaceMode1 : e.FaceMode2;
              off = x;
            }
          }
        }
        n.Mark = 0;
      });
      return true;
    }
    case 4: {
      float v = 0;
      const std::string t = Trim(e.Text1);
      // '基礎柱のみ' stores kFszBaseColumnOnly. Otherwise the reset word or a leading '*' gives
      // kFszUnsetLevel, and anything else must parse.
      if (t == "基礎柱のみ") v = kFszBaseColumnOnly;
      else if (!FieldValue(t, kFszUnsetLevel, true, v)) return false;
      // From floor entry 2 up, when the dialog asks girder tops to follow the columns, the girders
      // meeting picked nodes get their top at that end. That top is taken relative to the storey
      // height.
      if (ed.CurFloor >= 2 && e.GirderTopsFollowColumns && v != kFszBaseColumnOnly) {
        const size_t floor = static_cast<size_t>(ed.CurFloor);
        // StoreyHeight is indexed by floor entry. A floor past the end of the list counts as
        // height 0.
        const float storey = floor < ed.Project.StoreyHeight.size() ? ed.Project.StoreyHeight[floor] : 0.0f;
        // A reset gives the girder back its own top.
        const float top = v <= kFszUnsetLimit ? v - storey : kFszUnsetLevel;
        // Example: level 3.2 on a storey of 3.0 gives a girder top of 0.2. A level above
        // kFszUnsetLimit gives kFszUnsetLevel.
        for (int32_t g = 0; g < f.GroupCount(); ++g)
          for (int32_t m = 0; m < f.MemberNum(g); ++m) {
            FszGbwRec& r = f.Gbw(g, m);
            const int32_t st = r.IsArc() ? r.ArcStColumn : r.StColumn;
            const int32_t ed2 = r.IsArc() ? r.ArcEdColumn : r.EdColumn;
            const FszMemberRec* sn = f.Node(FszNodeIndex(r.StColumn));
            // Girders named F…, or starting at a node named F…, keep their tops.
            if (StartsWithLetter(r.Name, 'F') || (sn && StartsWithLetter(sn->Name, 'F'))) continue;
            const FszMemberRec* a = f.Node(FszNodeIndex(st));
            const FszMemberRec* b = f.Node(FszNodeIndex(ed2));
            // Each end is tested on its own, so a girder with one picked end changes only that
            // end's top.
            if (a && a->Mark == kFszPicked) r.TopSt = top;
            if (b && b->Mark == kFszPicked) r.TopEd = top;
          }
      }
      // The node levels are written after the girder loop, because that loop reads the very picks
      // this step clears.
      ForPickedNodes(f, [&](FszMemberRec& n) {
        n.Level = v;
        n.Mark = 0;
      });
      return true;
    }
    case 5: {
      std::array<float, 3> v{};
      const std::array<const std::string*, 3> texts{&e.Text1, &e.Text2, &e.Text3};
      // All three texts must parse before any node changes, and the reset word gives 0. Text1 goes
      // to DX, Text2 to DY and Text3 to Rise.
      for (size_t k = 0; k < 3; ++k)
        if (!FieldValue(*texts[k], 0, false, v[k])) return false;
      ForPickedNodes(f, [&](FszMemberRec& n) {
        n.DX = v[0];
        n.DY = v[1];
        n.Rise = v[2];
        n.Mark = 0;
      });
      return true;
    }
    case 6: {
      float v = 0;
      // The reset word or a leading '*' stores kFszUnsetLevel as the node's GL level.
      if (!FieldValue(e.Text1, kFszUnsetLevel, true, v)) return false;
      ForPickedNodes(f, [&](FszMemberRec& n) {
        n.GLLevel = v;
        n.Mark = 0;
      });
      return true;
    }
    default:
      return true;
  }
}

// Reads the start (Text1) and end (Text2) levels of a slope. With zeroUnset, when the two ends
// differ, an end above kFszUnsetLimit is set to 0. Equal values pass unchanged, both unset
// included.
bool SlopeLevels(const FszEntry& e, bool zeroUnset, float& h1, float& h2) {
  // "*" alone stands for no level, as "初期化" does.
  auto level = [](const std::string& t, float& h) {
    if (Trim(t) == "*") {
      h = kFszUnsetLevel;
      return true;
    }
    return FieldValue(t, kFszUnsetLevel, false, h);
  };
  if (!level(e.Text1, h1) || !level(e.Text2, h2)) return false;
  if (zeroUnset && h1 != h2) {
    if (h1 > kFszUnsetLimit) h1 = 0;
    if (h2 > kFszUnsetLimit) h2 = 0;
  }
  return true;
}

// Applies the entry to picked girders by InpMode: 1 name, 2 eccentricity, 3 sloped tops, 4 end
// types. Other modes succeed without change.
bool GirderStep(FszEditor& ed, const FszEntry& e, FszLastNames& last) {
  FszFloor& f = ed.Floor;
  switch (ed.InpMode) {
    case 1: {
      last[1] = CutToBytes(Trim(e.Text1), 6);
      const std::string name = StoredName(Trim(e.Text1));
      // When ContinuousFootingName gives a non-empty text for the name, the nodes at the named
      // member's two ends are made dummy nodes.
      const std::string band = ContinuousFootingName(ed, name);
      ForPickedMembers(f, false, [&](int32_t g, int32_t m, FszGbwRec& r) {
        r.Sel = 0;
        // A picked member that continues a run is only unpicked. The run's first member takes the
        // name and hands it on through every following member whose end is negative, unpicking
        // those too.
        if (StartRef(r, false) < 0) return;
        r.Name = name;
        for (int32_t k = m; EndRef(f.Gbw(g, k), false) < 0 && k + 1 < f.MemberNum(g); ++k) {
          FszGbwRec& next = f.Gbw(g, k + 1);
          next.Name = name;
          next.Sel = 0;
        }
        // Only the first member's StColumn and EdColumn nodes become dummy nodes. Their pick and
        // NodeState are reset with it.
        if (!band.empty())
          for (int32_t ref : {r.StColumn, r.EdColumn})
            if (FszMemberRec* n = f.Node(FszNodeIndex(ref))) {
              n->Name = kFszDummyNode;
              n->Mark = 0;
              n->NodeState = 0;
            }
      });
      return true;
    }
    case 2: {
      float v = 0;
      int32_t mode = e.FaceMode1;
      // The reset word sets mode 3 and keeps offset 0. Otherwise the dialog's face mode and the
      // parsed offset are stored.
      if (Trim(e.Text1) == kReset) mode = 3;
      else if (!FieldValue(e.Text1, 0, false, v)) return false;
      ForPickedMembers(f, false, [&](int32_t, int32_t, FszGbwRec& r) {
        r.EccMode = mode;
        r.EccValue = v;
        r.Sel = 0;
      });
      return true;
    }
    case 3: {
      float h1 = 0, h2 = 0;
      if (!SlopeLevels(e, true, h1, h2)) return false;
      // Each picked member levels its whole run. LevelRun unpicks that run, so later members of it
      // are not levelled again.
      ForPickedMembers(f, false, [&](int32_t g, int32_t m, FszGbwRec&) { LevelRun(f, g, m, h1, h2, false); });
      return true;
    }
    case 4:
      ForPickedMembers(f, false, [&](int32_t, int32_t, FszGbwRec& r) {
        // ExtStType or ExtEdType of -1 stores end type "A", and any other value stores "C".
        r.EndSt = e.ExtStType == -1 ? "A" : "C";
        r.EndEd = e.ExtEdType == -1 ? "A" : "C";
        r.Sel = 0;
      });
      return true;
    default:
      return true;
  }
}

// The wall counterparts of the girder steps, using SelW and the wall fields. Mode 11 sets end bars
// on picked nodes instead of members.
bool WallStep(FszEditor& ed, const FszEntry& e, FszLastNames& last) {
  FszFloor& f = ed.Floor;
  switch (ed.InpMode) {
    case 1: {
      // Wall names are kept in last[4] for the next entry.
      last[4] = CutToBytes(Trim(e.Text1), 6);
      const std::string name = StoredName(Trim(e.Text1));
      ForPickedMembers(f, true, [&](int32_t g, int32_t m, FszGbwRec& r) {
        r.WallName = name;
        // Clearing a wall's name also removes every opening placed on that line and segment.
        if (name.empty())
          std::erase_if(f.FixAllList, [&](const FixAllRec& o) { return o.FixLine == g && o.FixSeg == m; });
        r.SelW = 0;
      });
      return true;
    }
    case 2: {
      float v = 0;
      int32_t mode = e.FaceMode1;
      // Same rule as the girder eccentricity: the reset word gives mode 3 with offset 0.
      if (Trim(e.Text1) == kReset) mode = 3;
      else if (!FieldValue(e.Text1, 0, false, v)) return false;
      ForPickedMembers(f, true, [&](int32_t, int32_t, FszGbwRec& r) {
        r.EccModeW = mode;
        r.EccValueW = v;
        r.SelW = 0;
      });
      return true;
    }
    case 3: {
      float h1 = 0, h2 = 0;
      // Walls keep unset ends as they are (zeroUnset false), unlike girders.
      if (!SlopeLevels(e, false, h1, h2)) return false;
      ForPickedMembers(f, true, [&](int32_t g, int32_t m, FszGbwRec&) { LevelRun(f, g, m, h1, h2, true); });
      return true;
    }
    case 11:
      // In mode 11 the picks are nodes (see FszPickGroup). Text1 is read as bar kinds and Text2 as
      // counts.
      return FszSetWallEndBars(ed, e.Text1, e.Text2);
    default:
      return true;
  }
}

// Works on the RPlate or the Slab list by InpGroup: 1 name, 2 level, 3 opening, 4 step, 5 state
// below. Other modes succeed unchanged.
bool RegionStep(FszEditor& ed, const FszEntry& e, FszLastNames& last) {
  const RegionKind kind = ed.InpGroup == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab;
  std::vector<FszSlabRec>& regions = ed.Floor.Regions(kind);
  switch (ed.InpMode) {
    case 1: {
      // Slab names go to last[2] and RPlate names to last[3].
      last[kind == RegionKind::Slab ? 2 : 3] = CutToBytes(Trim(e.Text1), 6);
      const std::string name = StoredName(Trim(e.Text1));
      for (FszSlabRec& r : regions)
        if (r.Mark == kFszPicked) {
          r.Name = name;
          r.Mark = 0;
        }
      return true;
    }
    case 2: {
      float v = 0;
      // The reset word gives kFszNoRegionLevel. A bad number fails before any region changes.
      if (!FieldValue(e.Text1, kFszNoRegionLevel, false, v)) return false;
      for (FszSlabRec& r : regions)
        if (r.Mark == kFszPicked) {
          r.Level = v;
          r.Mark = 0;
        }
      return true;
    }
    case 3:
    case 4: {
      // Openings (3) and steps (4) join the picked regions, five at most;
      // the regions stay picked for further entries.
      const bool opening = ed.InpMode == 3;
      // The text is cut to 12 bytes but not trimmed.
      const std::string text = CutToBytes(e.Text1, 12);
      for (FszSlabRec& r : regions) {
        if (r.Mark != kFszPicked) continue;
        int32_t& count = opening ? r.OpenCount : r.StepCount;
        // A region that already holds kFszRegionItems entries, or has a negative count, is skipped
        // without notice.
        if (count < 0 || count >= kFszRegionItems) continue;
        const size_t k = static_cast<size_t>(count);
        if (opening) {
          // FixPanelNo is stored as the position code and OpenMultiplier as the opening's count.
          // Steps keep only position and text.
          r.OpenPos[k] = e.FixPanelNo;
          r.OpenName[k] = text;
          r.OpenNum[k] = e.OpenMultiplier;
        } else {
          r.StepPos[k] = e.FixPanelNo;
          r.StepName[k] = text;
        }
        ++count;
      }
      return true;
    }
    case 5:
      for (FszSlabRec& r : regions)
        if (r.Mark == kFszPicked) {
          // BelowMode is stored as given; FszNextBelowMode cycles it through 0 to 4.
          r.Below = e.BelowMode;
          r.Mark = 0;
        }
      return true;
    default:
      return true;
  }
}

}  // namespace

int32_t FszGroupOfPartItem(int item) {
  // Part list index 0..4 maps to node, girder, wall, RPlate, slab. Any other index gives the node
  // group.
  static constexpr std::array<int32_t, 5> kGroups{kGroupNode, kGroupGirder, kGroupWall, kGroupRPlate, kGroupSlab};
  return item >= 0 && item < 5 ? kGroups[static_cast<size_t>(item)] : kGroupNode;
}

int FszPartItemOfGroup(int32_t group) {
  // The reverse of the mapping above, found by search. An unknown group gives item 0.
  for (int i = 0; i < 5; ++i)
    if (FszGroupOfPartItem(i) == group) return i;
  return 0;
}

FszButtonText FszMemberButtonText(int32_t group, int32_t memberPage, int k) {
  // Caption and hint of member button k (1..6) for a group. Page 10 has only the wall end-bar
  // button. An empty pair, also given for a bad k or group, means the button has no use.
  if (k < 1 || k > 6) return {};
  if (memberPage == 10) {
    if (group == kGroupWall && k == 1) return {"端部", "壁の端部補強筋入力"};
    return {};
  }
  using Row = std::array<FszButtonText, 6>;
  static const Row node{{{"名称", "基礎／柱の名称"},
                         {"偏芯", "基礎／柱の偏芯"},
                         {"回転", "基礎／柱の回転"},
                         {"高低", "基礎のSL比高低／柱高の調整"},
                         {"S.B.", "柱のセットバック"},
                         {"G.L.", "基礎毎のSL比GL設定"}}};
  static const Row girder{{{"名称", "梁の名称"},
                           {"偏芯", "梁の偏芯"},
                           {"高低", "傾斜梁の設定"},
                           {"端部", "梁端部の調整"},
                           {"", ""},
                           {"ｽﾊﾟﾝ", "梁のスパン設定（鉄筋）"}}};
  static const Row rplate{{{"名称", "耐圧版の名称"},
                           {"SL差", "耐圧版のSL比高低"},
                           {"開口", "耐圧版の開口設定"},
                           {"段差", "段差のある耐圧版"},
                           {" 底 ", "耐圧版下の状態"},
                           {"再構", ""}}};
  static const Row slab{{{"名称", "スラブの名称"},
                         {"SL差", "スラブのSL比高低"},
                         {"開口", "スラブの開口設定"},
                         {"段差", "段差のあるスラブ"},
                         {" 底 ", "スラブ下の状態"},
                         {"再構", "対象スラブの再編成"}}};
  static const Row wall{{{"名称", "名称入力"},
                         {"偏芯", "通り線からの偏芯入力"},
                         {"高さ", "ＳＬからの高さ入力"},
                         {"開口", "建具開口（計算式も可）の設定"},
                         {"", ""},
                         {"ｽﾊﾟﾝ", "壁のスパンを設定する（分割壁など）"}}};
  const Row* row = nullptr;
  switch (group) {
    case kGroupNode: row = &node; break;
    case kGroupGirder: row = &girder; break;
    case kGroupRPlate: row = &rplate; break;
    case kGroupSlab: row = &slab; break;
    case kGroupWall: row = &wall; break;
    default: return {};
  }
  // k is 1-based, so button 1 reads row entry 0.
  return (*row)[static_cast<size_t>(k - 1)];
}

FszButtonText FszToolButtonText(int32_t toolPage, int index, int32_t fixedPosMode) {
  static const std::array<FszButtonText, 6> basic{{{"線上", "線上の点追加"},
                                                   {"線外", "線外の点追加"},
                                                   {"直線", "直線の追加"},
                                                   {"Ｒ線", "R（円弧）の追加"},
                                                   {"点削", "点の削除"},
                                                   {"線削", "線の削除"}}};
  static const std::array<FszButtonText, 6> extra{{{"通名", "通りの統合、名称変更など"},
                                                   {"傾斜", "傾斜（屋根勾配）の設定"},
                                                   {"断面", "断面確認表示"},
                                                   {"印刷", "伏図の印刷"},
                                                   {"", ""},
                                                   {"抹消", "注！ 再入力（通り芯の状態へ）！"}}};
  static const std::array<FszButtonText, 5> fixed{{{"ﾏｳｽ", "マウス付近での入力(Slow!)"},
                                                   {"←↑", "左上での定位置入力(Fast!)"},
                                                   {"→↑", "右上での定位置入力(Fast!)"},
                                                   {"→↓", "右下での定位置入力(Fast!)"},
                                                   {"←↓", "左下での定位置入力(Fast!)"}}};
  // Toolbar pages other than 10 show the basic drawing tools. On page 10, index 4 shows the
  // fixed-position mode (clamped to 0..4) and the other indexes show the extra tools.
  if (index < 0 || index > 5) return {};
  if (toolPage != 10) return basic[static_cast<size_t>(index)];
  if (index == 4) return fixed[static_cast<size_t>(std::clamp(fixedPosMode, 0, 4))];
  return extra[static_cast<size_t>(index)];
}

const char* FszActiveButton(int32_t group, int32_t inputMode) {
  // Groups above 5 show the grid tool that matches InpMode, with 11, 12, 13 and 15 sharing the
  // tools of 1, 2, 3 and 5. Other groups show item 1 for modes 1 and 11 and items 2..6 for modes
  // 2..6. Otherwise the text is empty.
  if (group > 5) {
    switch (inputMode) {
      case 1: case 11: return "bbXingOnLine";
      case 2: case 12: return "bbXingOffLine";
      case 3: case 13: return "bbStLineAdd";
      case 4: return "bbRLineAdd";
      case 5: case 15: return "bbXingDel";
      case 7: return "bbLineDel";
      case 9: return "bbZoom";
      default: return "";
    }
  }
  static constexpr std::array<const char*, 6> kItems{"bbItem1", "bbItem2", "bbItem3", "bbItem4", "bbItem5", "bbItem6"};
  if (inputMode == 1 || inputMode == 11) return kItems[0];
  if (inputMode >= 2 && inputMode <= 6) return kItems[static_cast<size_t>(inputMode - 1)];
  return "";
}

int32_t FszNextAddOnLineMode(int32_t mode, std::string& caption) {
  // Cycles the add-on-line mode 1→2→3→0→1 and sets caption to the label of the new mode. Any mode
  // outside 1..3 goes to 1.
  switch (mode) {
    case 1: caption = "個  数"; return 2;
    case 2: caption = "X直±"; return 3;
    case 3: caption = "Y直±"; return 0;
    default: caption = "実長±"; return 1;
  }
}

int32_t FszNextBelowMode(int32_t mode, std::string& caption) {
  // Cycles the below-region state 0→1→2→3→4→0, with caption naming the new state. Unknown values
  // go to 0.
  switch (mode) {
    case 0: caption = "地  業"; return 1;
    case 1: caption = "対象外"; return 2;
    case 2: caption = "捨コン"; return 3;
    case 3: caption = "捨ｺﾝ+地"; return 4;
    default: caption = "型  枠"; return 0;
  }
}

std::string FszFixPanelDigit(int32_t no) {
  // One character for panel position 1..15: '1'..'9', then 'A'..'F'. Example: 12 gives 'C'. Other
  // numbers give an empty text.
  if (no >= 1 && no <= 9) return std::string(1, static_cast<char>('0' + no));
  if (no >= 10 && no <= 15) return std::string(1, static_cast<char>('A' + no - 10));
  return {};
}

const char* FszFixPanelBars(int32_t no) {
  static constexpr std::array<const char*, 15> kBars{"1+1+1", "2+1+2", "1+1+1", "1+2+2", "2+2+4",
                                                     "1+2+2", "1+1+1", "2+1+2", "1+1+1", "0+1+0",
                                                     "0+2+0", "0+1+0", "1+0+0", "2+0+0", "1+0+0"};
  // Bar text of panel position 1..15 from the fixed table, read at no - 1. Outside that range the
  // text is empty.
  return no >= 1 && no <= 15 ? kBars[static_cast<size_t>(no - 1)] : "";
}

std::string FszFixPanelPrefix(int32_t no, bool wall) {
  // Size prefix for positions 10..12 (W* on walls, L* on regions) and 13..15 (H* or S*). There is
  // none for other positions.
  if (no >= 10 && no <= 12) return wall ? "W*" : "L*";
  if (no >= 13 && no <= 15) return wall ? "H*" : "S*";
  return {};
}

bool FszOpeningSizeValid(const std::string& text, bool wall) {
  // Checks a size "a*b". A text with no '*' passes, and a leading or trailing '*' fails. Each side
  // must be a number or contain a side letter, and the product of the sides must not be negative.
  // Example: "1.2*-0.5" fails and "-1*-2" passes.
  const size_t star = text.find('*');
  if (star == std::string::npos) return true;
  if (star == 0 || text.back() == '*') return false;
  std::string first = text.substr(0, star), rest = text.substr(star + 1);
  if (!wall) {
    // A region's "a*b*c" checks the sign of b*c here and then treats that part as 1, so only a's
    // sign is left for the final test. Example: "2*3*-1" fails.
    const size_t second = rest.find('*');
    if (second != std::string::npos) {
      float a = 0, b = 0;
      if (!ParseNumber(rest.substr(0, second), a) || !ParseNumber(rest.substr(second + 1), b)) return false;
      if (a * b < 0) return false;
      rest = "1";
    }
  }
  // The letter of a side (L, l, S, s for regions; W, w, H, h for walls)
  // stands for a positive length.
  const char* letters = wall ? "WwHh" : "LlSs";
  auto side = [&](std::string& part) {
    // A side text containing any of the letters counts as 1, whatever else it holds.
    for (const char* c = letters; *c; ++c)
      if (part.find(*c) != std::string::npos) part = "1";
  };
  side(first);
  side(rest);
  float a = 0, b = 0;
  if (!ParseNumber(first, a) || !ParseNumber(rest, b)) return false;
  return a * b >= 0;
}

// --- picking ----------------------------------------------------------------

int32_t FszPickGroup(const FszEditor& ed) {
  // Wall mode 11 picks nodes for the end bars. Every other step picks from its own group.
  return ed.InpGroup == kGroupWall && ed.InpMode == 11 ? kGroupNode : ed.InpGroup;
}

int32_t FszNodeAt(const FszEditor& ed, int32_t x, int32_t y) {
  // Returns the first live node whose drawn position lies within 4 pixels of the pointer on both
  // axes, or kFszNone when there is none.
  const FszFloor& f = ed.Floor;
  for (int32_t i = 0; i < f.ColumnCount(); ++i) {
    const FszMemberRec& n = f.Column[static_cast<size_t>(i)];
    if (n.NodeState == -1) continue;
    const DevPoint p = ToDevice(ed, n.X + n.DX, n.Y + n.DY);
    if (std::abs(p.x - x) < 5 && std::abs(p.y - y) < 5) return i;
  }
  return kFszNone;
}

namespace {

// The two diagonals of the 3-pixel square around a device point, in plan
// metres; false when the view has no scale.
bool PointerDiagonals(const FszEditor& ed, int32_t x, int32_t y, std::array<GeoSeg, 2>& d) {
  const float s = ed.PlanScale * 1000;
  if (s <= 0) return false;
  // Device to plan: divides by PlanScale·1000 and flips y, because device y grows downward.
  const float px = static_cast<float>(x - ed.PlanOriginX) / s, py = static_cast<float>(ed.PlanOriginY - y) / s;
  // Half-side of three pixels in plan metres.
  const float h = 0.003f / ed.PlanScale;
  d = {GeoSeg{px - h, py - h, px + h, py + h}, GeoSeg{px + h, py - h, px - h, py + h}};
  return true;
}

// Whether either diagonal crosses the segment's chord or, for an arc, its arc.
bool SegmentHit(const FszFloor& f, const FszGbwRec& r, const std::array<GeoSeg, 2>& diagonals) {
  const GeoPoint a = NodePos(f, r.IsArc() ? r.ArcStColumn : r.StColumn);
  const GeoPoint b = NodePos(f, r.IsArc() ? r.ArcEdColumn : r.EdColumn);
  for (const GeoSeg& d : diagonals) {
    if (!r.IsArc()) {
      GeoPoint p;
      if (IntersectSegments(d, GeoSeg{a.x, a.y, b.x, b.y}, p)) return true;
      continue;
    }
    // An arc is rebuilt from its stored centre and radius between its end nodes.
    const GeoArc arc = ArcOf({r.CentreX, r.CentreY}, r.Radius, a, b);
    bool f1 = false, f2 = false;
    GeoPoint p1, p2;
    if (IntersectArcSegment(arc, d, f1, f2, p1, p2)) return true;
  }
  return false;
}

}  // namespace

bool FszSegmentAt(const FszEditor& ed, int32_t x, int32_t y, int32_t& line, int32_t& seg) {
  // Finds the first member, in line order, whose chord or arc a pointer diagonal crosses, skipping
  // Kind -1 members. line and seg are written only on a hit.
  const FszFloor& f = ed.Floor;
  std::array<GeoSeg, 2> diagonals;
  if (!PointerDiagonals(ed, x, y, diagonals)) return false;
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (int32_t m = 0; m < f.MemberNum(g); ++m) {
      const FszGbwRec& r = f.Gbw(g, m);
      if (r.Kind != -1 && SegmentHit(f, r, diagonals)) {
        line = g;
        seg = m;
        return true;
      }
    }
  return false;
}

int32_t FszRegionAt(const FszEditor& ed, RegionKind kind, int32_t x, int32_t y) {
  // Regions are found by their label point, not their outline. Those with Mark2 -1 are skipped.
  const std::vector<FszSlabRec>& regions = ed.Floor.Regions(kind);
  for (size_t i = 0; i < regions.size(); ++i) {
    const FszSlabRec& r = regions[i];
    if (r.Mark2 == -1) continue;
    const DevPoint p = ToDevice(ed, r.LabelX, r.LabelY);
    if (std::abs(p.x - x) < 5 && std::abs(p.y - y) < 5) return static_cast<int32_t>(i);
  }
  return kFszNone;
}

bool FszPickAt(FszEditor& ed, int32_t x, int32_t y) {
  // Marks the item under the pointer in the current step's group. Girders and walls mark the whole
  // span FindMemberSpan gives, in Sel or SelW. Returns false when nothing is under the pointer.
  FszFloor& f = ed.Floor;
  switch (FszPickGroup(ed)) {
    case kGroupNode: {
      const int32_t n = FszNodeAt(ed, x, y);
      if (n == kFszNone) return false;
      f.Column[static_cast<size_t>(n)].Mark = kFszPicked;
      return true;
    }
    case kGroupGirder:
    case kGroupWall: {
      int32_t g = 0, m = 0;
      if (!FszSegmentAt(ed, x, y, g, m)) return false;
      const auto [first, last] = FindMemberSpan(ed, g, m);
      for (int32_t k = first; k <= last; ++k) {
        FszGbwRec& r = f.Gbw(g, k);
        (ed.InpGroup == kGroupWall ? r.SelW : r.Sel) = kFszPicked;
      }
      return true;
    }
    case kGroupRPlate:
    case kGroupSlab: {
      const RegionKind kind = ed.InpGroup == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab;
      const int32_t r = FszRegionAt(ed, kind, x, y);
      if (r == kFszNone) return false;
      f.Regions(kind)[static_cast<size_t>(r)].Mark = kFszPicked;
      return true;
    }
    default:
      return false;
  }
}

bool FszPickRect(FszEditor& ed, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Picks inside a device rectangle, edges excluded: nodes whose drawn point is inside, members
  // whose two end nodes both are, regions whose label is. Returns true if anything was picked.
  const int32_t left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
  auto inside = [&](float x, float y) {
    const DevPoint p = ToDevice(ed, x, y);
    return left < p.x && p.x < right && top < p.y && p.y < bottom;
  };
  FszFloor& f = ed.Floor;
  auto nodeInside = [&](int32_t ref) {
    const FszMemberRec* n = f.Node(FszNodeIndex(ref));
    return n && n->NodeState != -1 && inside(n->X + n->DX, n->Y + n->DY);
  };
  bool any = false;
  switch (FszPickGroup(ed)) {
    case kGroupNode:
      for (int32_t i = 0; i < f.ColumnCount(); ++i)
        if (nodeInside(i)) {
          f.Column[static_cast<size_t>(i)].Mark = kFszPicked;
          any = true;
        }
      return any;
    case kGroupGirder:
    case kGroupWall:
      for (int32_t g = 0; g < f.GroupCount(); ++g)
        for (int32_t m = 0; m < f.MemberNum(g); ++m) {
          FszGbwRec& r = f.Gbw(g, m);
          if (r.Kind == -1) continue;
          if (nodeInside(r.IsArc() ? r.ArcStColumn : r.StColumn) && nodeInside(r.IsArc() ? r.ArcEdColumn : r.EdColumn)) {
            (ed.InpGroup == kGroupWall ? r.SelW : r.Sel) = kFszPicked;
            any = true;
          }
        }
      return any;
    case kGroupRPlate:
    case kGroupSlab:
      for (FszSlabRec& r : f.Regions(ed.InpGroup == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab))
        if (r.Mark2 != -1 && inside(r.LabelX, r.LabelY)) {
          r.Mark = kFszPicked;
          any = true;
        }
      return any;
    default:
      return false;
  }
}

void FszClearMarks(FszEditor& ed) {
  // Clears every pick of nodes, members (both Sel and SelW) and both region lists, whatever the
  // current step.
  FszFloor& f = ed.Floor;
  for (FszMemberRec& n : f.Column) n.Mark = 0;
  for (auto& line : f.GBW)
    for (FszGbwRec& r : line) r.Sel = r.SelW = 0;
  for (FszSlabRec& r : f.Slab) r.Mark = 0;
  for (FszSlabRec& r : f.RPlate) r.Mark = 0;
}

bool FszHasPicks(const FszEditor& ed) {
  // Whether the current step's group has at least one picked item.
  const FszFloor& f = ed.Floor;
  switch (FszPickGroup(ed)) {
    case kGroupNode:
      return std::any_of(f.Column.begin(), f.Column.end(), [](const FszMemberRec& n) { return n.Mark == kFszPicked; });
    case kGroupGirder:
    case kGroupWall:
      for (const auto& line : f.GBW)
        for (const FszGbwRec& r : line)
          if ((ed.InpGroup == kGroupWall ? r.SelW : r.Sel) == kFszPicked) return true;
      return false;
    case kGroupRPlate:
    case kGroupSlab: {
      const auto& regions = ed.InpGroup == kGroupRPlate ? f.RPlate : f.Slab;
      return std::any_of(regions.begin(), regions.end(), [](const FszSlabRec& r) { return r.Mark == kFszPicked; });
    }
    default:
      return false;
  }
}

int32_t FszWallOpeningCount(const FszEditor& ed, int32_t line, int32_t seg) {
  // Openings are stored against the first member of their span. InpGroup is switched to walls for
  // the span lookup and put back after it, which is why the editor is cast from const.
  FszEditor& e = const_cast<FszEditor&>(ed);
  const int32_t group = e.InpGroup;
  e.InpGroup = kGroupWall;
  const int32_t first = FindMemberSpan(e, line, seg).first;
  e.InpGroup = group;
  return static_cast<int32_t>(std::count_if(ed.Floor.FixAllList.begin(), ed.Floor.FixAllList.end(),
                                            [&](const FixAllRec& o) { return o.FixLine == line && o.FixSeg == first; }));
}

bool FszWallOpeningOffered(const FszEditor& ed, int32_t line, int32_t seg) {
  // A wall span takes new openings only while it holds fewer than kFszWallOpeningLimit.
  return FszWallOpeningCount(ed, line, seg) < kFszWallOpeningLimit;
}

bool FszPlaceWallOpening(FszEditor& ed, int32_t line, int32_t seg, int32_t clickX, int32_t clickY,
                         const std::string& text, int32_t fixPanelNo, int32_t multiplier) {
  FszFloor& f = ed.Floor;
  // Places an opening on the wall span at the click. A 20-unit cut through the click, normal to
  // the span's chord, is met with the chord or arc, and the meeting point becomes the opening's
  // position.
  if (!f.HasGbw(line, seg)) return false;
  const int32_t group = ed.InpGroup;
  ed.InpGroup = kGroupWall;
  const auto [first, last] = FindMemberSpan(ed, line, seg);
  ed.InpGroup = group;
  const FszGbwRec& r = f.Gbw(line, first);
  const bool arc = r.IsArc();
  const GeoPoint p1 = NodePos(f, arc ? r.ArcStColumn : r.StColumn);
  const GeoPoint p2 = NodePos(f, arc ? f.Gbw(line, last).ArcEdColumn : f.Gbw(line, last).EdColumn);
  const float s = ed.PlanScale * 1000;
  const float x = static_cast<float>(clickX - ed.PlanOriginX) / s, y = static_cast<float>(ed.PlanOriginY - clickY) / s;
  GeoSeg cut{x, y - 10, x, y + 10};
  // A chord that is nearly horizontal (dy below 1 mm) gets a vertical cut. Otherwise the cut has
  // slope -dx/dy; a vertical chord, for example, gives k 0 and a horizontal cut.
  if (std::fabs(p2.y - p1.y) >= 0.001f) {
    const float k = -(p2.x - p1.x) / (p2.y - p1.y);
    cut = GeoSeg{x + 10, y + 10 * k, x - 10, y - 10 * k};
  }
  GeoPoint at;
  bool hit = false;
  if (!arc) {
    hit = IntersectSegments(cut, GeoSeg{p1.x, p1.y, p2.x, p2.y}, at);
  } else {
    const GeoArc a = ArcOf({r.CentreX, r.CentreY}, r.Radius, p1, p2);
    bool f1 = false, f2 = false;
    GeoPoint h1, h2;
    // IntersectArcSegment reads the shared IntersectMode, which is set here before the call.
    IntersectMode = kIntersectClick;
    hit = IntersectArcSegment(a, cut, f1, f2, h1, h2);
    // Met twice: the meeting nearer the click.
    if (f1 && f2) at = std::hypot(h1.x - x, h1.y - y) <= std::hypot(h2.x - x, h2.y - y) ? h1 : h2;
    else at = f1 ? h1 : h2;
  }
  if (!hit) {
    ShowMessage("開口部取り付け近くでマウスをクリックしてください");
    return false;
  }
  // The text after "..." counts its characters into the position code.
  std::string name = Trim(text);
  int32_t pos = fixPanelNo;
  if (const size_t dots = name.find("..."); dots != std::string::npos) {
    const std::string after = name.substr(dots + 3);
    // Example: "AW...ab" becomes the name "AWab" with position fixPanelNo + 200.
    pos += 100 * static_cast<int32_t>(Utf8CharCount(after));
    name = name.substr(0, dots) + after;
  }
  FixAllRec o;  // every field not placed here keeps its defined start value
  o.FixName = CutToBytes(name, 12);
  o.FixPos = pos;
  o.FixX = o.FixY = kFszUnsetLevel;
  o.FixA = o.FixA2 = at.x;
  o.FixB = o.FixB2 = at.y;
  o.FixLine = line;
  o.FixSeg = first;
  o.FixNum = 1;
  // At least one copy is added even when multiplier is zero or negative, and every copy is
  // identical.
  for (int32_t k = 0; k < std::max(1, multiplier); ++k) f.FixAllList.push_back(o);
  // The span is unpicked once the opening is placed.
  for (int32_t k = first; k <= last; ++k) f.Gbw(line, k).SelW = 0;
  return true;
}

float FszLineAngleTurns(float x1, float y1, float x2, float y2) {
  // Direction of a line in turns (1 = full circle) from atan(dy/dx), so opposite directions
  // coincide and results lie in -0.25..0.25. Nearly vertical gives 0.25 and nearly horizontal 0.
  // Example: (0,0) to (1,1) gives 0.125.
  const float dx = x2 - x1;
  if (std::fabs(dx) < 0.0001f) return 0.25f;
  const float dy = y2 - y1;
  if (std::fabs(dy) < 0.0001f) return 0;
  return static_cast<float>(std::atan(static_cast<double>(dy) / dx) / (2 * M_PI));
}

float FszTangentTurns(float cx, float cy, float x, float y) {
  // Turns of the tangent at (x, y) on a circle around (cx, cy), from atan(-dx/dy)/2π. A point
  // straight above or below the centre gives 0, and one level with it gives 0.25.
  const float dx = x - cx;
  if (dx == 0) return 0;
  const float dy = y - cy;
  if (dy == 0) return 0.25f;
  return static_cast<float>(std::atan(-static_cast<double>(dx) / dy) / M_PI * 0.5);
}

std::vector<int32_t> FszRotationCandidates(const FszEditor& ed, int32_t node) {
  // Lists the members that can orient a node. A straight member whose negative end passes through
  // the node mid-line gets 2000000+g·1000+m, and a member starting or ending there gets
  // 1000000+g·1000+m. The first horizontal straight member is moved to the front; without one,
  // kFszNone leads, standing for plain horizontal.
  const FszFloor& f = ed.Floor;
  std::vector<int32_t> cands;
  bool horizontalFirst = false;
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (int32_t m = 0; m < f.MemberNum(g); ++m) {
      const FszGbwRec& r = f.Gbw(g, m);
      if (r.Kind == -1) continue;
      int32_t code = 0;
      if (!r.IsArc() && r.EdColumn < 0 && FszNodeIndex(r.EdColumn) == node && m + 1 < f.MemberNum(g)) {
        code = 2000000 + g * 1000 + m;  // the run passes through the node
      } else if (r.StColumn == node || (r.EdColumn == node && r.EdColumn >= 0)) {
        code = 1000000 + g * 1000 + m;
      } else {
        continue;
      }
      const GeoPoint a = NodePos(f, r.StColumn), b = NodePos(f, r.EdColumn);
      if (!horizontalFirst && !r.IsArc() && std::fabs(a.y - b.y) < 0.0001f) {
        cands.insert(cands.begin(), code);
        horizontalFirst = true;
      } else {
        cands.push_back(code);
      }
    }
  if (!horizontalFirst) cands.insert(cands.begin(), kFszNone);
  return cands;
}

float FszCandidateTurns(const FszEditor& ed, int32_t node, int32_t candidate) {
  // Decodes a candidate back to u, g and m (2003007 gives 2, 3, 7) and returns the direction the
  // node would take. kFszNone gives horizontal and an arc gives its tangent. A straight member
  // gives the line from its other end node to the node; a pass-through member uses its start node.
  const FszFloor& f = ed.Floor;
  const GeoPoint n = NodePos(f, node);
  if (candidate == kFszNone) return FszLineAngleTurns(n.x - 1, n.y, n.x, n.y);
  const int32_t u = candidate > 1999999 ? 2 : 1;
  const int32_t g = (candidate - u * 1000000) / 1000, m = (candidate - u * 1000000) % 1000;
  if (!f.HasGbw(g, m)) return 0;
  const FszGbwRec& r = f.Gbw(g, m);
  if (r.IsArc()) return FszTangentTurns(r.CentreX, r.CentreY, n.x, n.y);
  int32_t o = FszNodeIndex(r.StColumn);
  if (u == 1 && o == node) o = FszNodeIndex(r.EdColumn);
  const GeoPoint p = NodePos(f, o);
  return FszLineAngleTurns(p.x, p.y, n.x, n.y);
}

void FszRotateQuarter(FszMemberRec& n) {
  // Adds a quarter turn, and 0.999 or more wraps to 0, so from 0 the values cycle 0, 0.25, 0.5,
  // 0.75.
  n.Rotation += 0.25f;
  if (n.Rotation >= 0.999f) n.Rotation = 0;
}

// Cycles face modes 1→2→3→1. Any other value restarts at 1.
int32_t FszNextFaceMode(int32_t mode) { return mode >= 1 && mode < 3 ? mode + 1 : 1; }

namespace {

GeoPoint Turned(GeoPoint v, float turns) {
  // Rotates v counter-clockwise by the given turns (0.25 is a right angle).
  const double a = 2 * M_PI * turns, c = std::cos(a), s = std::sin(a);
  return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

}  // namespace

GeoPoint FszNodeFaceDot(FszEditor& ed, int32_t node, int32_t direction, int face) {
  // Point just outside a node's footing or column face, where the eccentricity mark is shown. The
  // section lookup gives width and depth, CalcNodeEccentricity gives the centre offset, and a
  // point 0.2 beyond face 1 (along x) or face 2 (below, along y) is turned by the node's axis
  // angle. Direction 1 or 2 moves the point to either edge of the face; other values keep it
  // mid-face.
  FszMemberRec* n = ed.Floor.Node(node);
  if (!n) return {};
  const bool column = StartsWithLetter(n->Name, 'C');
  ed.UpperColumnFound = false;
  LookupFszSection(ed, column ? 1 : 0, n->Name);
  const FszWork& w = ed.Work;
  float width = column ? w.Dx : w.A, depth = column ? w.Dy : w.B;
  // Column shape 3 adds T to the depth, and shape 2 uses a square of twice Dx.
  if (column && w.ColumnShape == 3) depth += w.T;
  if (column && w.ColumnShape == 2) width = depth = 2 * w.Dx;
  // At rotation 0 or 0.5 the width lies along c; at a quarter turn the two are swapped.
  const bool square = std::fabs(n->Rotation) < 0.0001f || std::fabs(n->Rotation - 0.5f) < 0.0001f;
  const float c = square ? width : depth, b = square ? depth : width;
  // A deleted node loses its name and gives a default point. This happens after the section lookup
  // has run.
  if (n->NodeState == -1) {
    n->Name.clear();
    return {};
  }
  // The offsets are cleared before CalcNodeEccentricity, which leaves its result in them for the
  // next line.
  ed.Work.NodeOffsetX = ed.Work.NodeOffsetY = 0;
  CalcNodeEccentricity(ed, *n, b, c);
  const GeoPoint off = Turned({ed.Work.NodeOffsetX, ed.Work.NodeOffsetY}, n->AxisAngle);
  const GeoPoint centre{n->X + n->DX + off.x, n->Y + n->DY + off.y};
  GeoPoint d;
  if (face == 1) d = {c / 2 + 0.2f, direction == 1 ? b / 2 : direction == 2 ? -b / 2 : 0.0f};
  else d = {direction == 1 ? -c / 2 : direction == 2 ? c / 2 : 0.0f, -b / 2 - 0.2f};
  const GeoPoint t = Turned(d, n->AxisAngle);
  return {centre.x + t.x, centre.y + t.y};
}

GeoPoint FszMemberFaceDot(FszEditor& ed, int32_t line, int32_t seg, int32_t direction) {
  // Point on a girder or wall face for the eccentricity mark. The width comes from the section and
  // the offset from CalcMemberOffset. The point sits at the member's middle (an arc's stored mid
  // point), moved across by the offset plus half the width on the side direction chooses.
  if (!ed.Floor.HasGbw(line, seg)) return {};
  const FszGbwRec& r = ed.Floor.Gbw(line, seg);
  const bool wall = ed.InpGroup == kGroupWall;
  float w = 0;
  if (wall) {
    LookupWallSection(ed, r.WallName);
    w = ed.Work.MemberWidth;
  } else {
    LookupGirderSection(ed, r.Name);
    w = ed.Work.Girder.WidthB;
  }
  ed.Work.MemberOffset = 0;
  const float o = CalcMemberOffset(ed, line, seg, w);
  const float side = direction == 1 ? w / 2 : direction == 2 ? -w / 2 : 0.0f;
  if (r.IsArc()) {
    // For an arc the move runs along the radius through its mid point.
    const double t = std::atan2(r.ArcMidY - r.CentreY, r.ArcMidX - r.CentreX);
    const float cx = static_cast<float>(std::cos(t)), cy = static_cast<float>(std::sin(t));
    return {r.ArcMidX + (o + side) * cx, r.ArcMidY + (o + side) * cy};
  }
  const GeoPoint a = NodePos(ed.Floor, r.StColumn), b = NodePos(ed.Floor, r.EdColumn);
  const GeoPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const float turns = static_cast<float>(std::atan2(b.y - a.y, b.x - a.x) / (2 * M_PI));
  // For a straight member (0, o + side) is turned by the chord's direction, so positive values lie
  // to the left of start→end.
  const GeoPoint t = Turned({0, o + side}, turns);
  return {mid.x + t.x, mid.y + t.y};
}

namespace {

struct SlopePair {
  // A slope run on one line: its two key nodes and the first and last member between them.
  int32_t StartNode, EndNode, First, Last;
};

// The key-node runs of line g: a member starting at a key node opens a run,
// a member ending at one closes it (in the pass over every line, only a
// member after the one that opened it).
std::vector<SlopePair> SlopePairs(const FszFloor& f, int32_t g, bool laterClose) {
  std::vector<SlopePair> pairs;
  auto key = [&](int32_t ref) {
    const FszMemberRec* n = f.Node(FszNodeIndex(ref));
    // A key node is one whose Mark exceeds 10002, that is, one FszMarkSlopeKeyNodes counted at
    // weight three or more.
    return n && n->Mark > 10002;
  };
  bool open = false;
  SlopePair p{};
  for (int32_t k = 0; k < f.MemberNum(g); ++k) {
    const FszGbwRec& r = f.Gbw(g, k);
    if (!open && key(r.StColumn)) {
      open = true;
      p = SlopePair{FszNodeIndex(r.StColumn), 0, k, 0};
      // In the pass over every line (laterClose) the opening member cannot close its own run. In
      // the picked-line pass a single member between two key nodes is a run by itself.
      if (laterClose) continue;
    }
    if (open && key(r.EdColumn) && (!laterClose || k != p.First)) {
      p.EndNode = FszNodeIndex(r.EdColumn);
      p.Last = k;
      pairs.push_back(p);
      open = false;
    }
  }
  return pairs;
}

}  // namespace

void FszMarkSlopeKeyNodes(FszEditor& ed) {
  FszFloor& f = ed.Floor;
  // Gives each node Mark 10000 plus a weight from the slope-picked lines: 2 for the start of a
  // line's first member or the end of its last, and 1 for any other member end. Counting stops
  // once past 10002. Example: the end of one picked line (+2) met by a member of another (+1)
  // reaches 10003 and becomes key, while an inner node of a single line gets 10002 and does not.
  for (int32_t c = 0; c < f.ColumnCount(); ++c) {
    FszMemberRec& node = f.Column[static_cast<size_t>(c)];
    node.Mark = 10000;
    for (int32_t g = 0; g < f.GroupCount() && node.Mark <= 10002; ++g) {
      const int32_t count = f.MemberNum(g);
      // Only lines whose first member carries kFszSlopePicked count.
      if (count == 0 || f.Gbw(g, 0).Sel != kFszSlopePicked) continue;
      for (int32_t j = 0; j < count && node.Mark <= 10002; ++j) {
        const FszGbwRec& r = f.Gbw(g, j);
        const int32_t d = FszNodeIndex(r.StColumn), e = FszNodeIndex(r.EdColumn);
        if ((j == 0 && c == d) || (j == count - 1 && c == e)) node.Mark += 2;
        else if (c == d || c == e) node.Mark += 1;
      }
    }
  }
}

void FszToggleSlopeLine(FszEditor& ed, int32_t line) {
  FszFloor& f = ed.Floor;
  // Flips the slope pick of a whole line, judged by its first member. Every member's Sel on the
  // line is overwritten.
  if (line < 0 || line >= f.GroupCount() || f.MemberNum(line) == 0) return;
  const int32_t mark = f.Gbw(line, 0).Sel == kFszSlopePicked ? 0 : kFszSlopePicked;
  for (FszGbwRec& r : f.GBW[static_cast<size_t>(line)]) r.Sel = mark;
}

int32_t FszSlopeKeyNodeAt(const FszEditor& ed, int32_t x, int32_t y) {
  const FszFloor& f = ed.Floor;
  for (int32_t i = 0; i < f.ColumnCount(); ++i) {
    const FszMemberRec& n = f.Column[static_cast<size_t>(i)];
    if (n.Mark <= 10002) continue;
    // Key nodes are hit at their base X/Y, without the DX/DY offset used by the other lookups.
    const DevPoint p = ToDevice(ed, n.X, n.Y);
    if (std::abs(p.x - x) < 5 && std::abs(p.y - y) < 5) return i;
  }
  return kFszNone;
}

std::string FszSlopeHeightText(const FszEditor& ed, int32_t node) {
  const FszMemberRec* n = ed.Floor.Node(node);
  // Levels at 9000 or above show as "*". Others are shown with three decimals.
  if (!n || n->Level >= 9000.0f) return "*";
  return FormatFix3(n->Level);
}

bool FszSetSlopeHeight(FszEditor& ed, int32_t node, const std::string& text) {
  FszMemberRec* n = ed.Floor.Node(node);
  // Parses into the node's Level. The reset word or a leading '*' gives kFszUnsetLevel, and a bad
  // text leaves the level unchanged.
  return n && FieldValue(Trim(text), kFszUnsetLevel, true, n->Level);
}

bool FszFinishSlopeInput(FszEditor& ed) {
  // Turns key-node heights into member tops. Runs are collected on the picked lines and on every
  // line, then checked. Inner nodes of each run get heights interpolated by straight distance from
  // the run's start, and members between two key or interpolated nodes take their tops relative to
  // the storey height.
  FszFloor& f = ed.Floor;
  const size_t floor = static_cast<size_t>(ed.CurFloor);
  const float storey = floor < ed.Project.StoreyHeight.size() ? ed.Project.StoreyHeight[floor] : 0.0f;
  auto picked = [&](int32_t g) { return f.MemberNum(g) > 0 && f.Gbw(g, 0).Sel == kFszSlopePicked; };
  // Every run is checked before any height changes.
  std::vector<std::vector<SlopePair>> first(static_cast<size_t>(f.GroupCount())), all = first;
  for (int32_t g = 0; g < f.GroupCount(); ++g) {
    if (picked(g)) first[static_cast<size_t>(g)] = SlopePairs(f, g, false);
    all[static_cast<size_t>(g)] = SlopePairs(f, g, true);
    for (const auto* runs : {&first[static_cast<size_t>(g)], &all[static_cast<size_t>(g)]}) {
      // More runs than kFszSlopePairLimit on one line stops the whole step with nothing changed.
      // So does a run whose key nodes coincide, whose zero length the interpolation would divide
      // by.
      if (static_cast<int32_t>(runs->size()) > kFszSlopePairLimit) {
        ShowMessage("一本の通りの傾斜区間は19までです。");
        return false;
      }
      for (const SlopePair& p : *runs)
        if (Distance(NodePos(f, p.StartNode), NodePos(f, p.EndNode)) == 0.0f) {
          ShowMessage("同じ位置にある二つの基準点の間には傾斜を設定できません。");
          return false;
        }
    }
  }
  auto interpolate = [&](int32_t g, const SlopePair& p, bool keepDone) {
    const FszMemberRec& s = f.Column[static_cast<size_t>(p.StartNode)];
    const FszMemberRec& e = f.Column[static_cast<size_t>(p.EndNode)];
    // An unset key level stands for the storey height.
    const float h1 = s.Level >= kFszUnsetLimit ? storey : s.Level;
    const float h2 = e.Level >= kFszUnsetLimit ? storey : e.Level;
    const GeoPoint a = NodePos(f, p.StartNode);
    const float length = Distance(a, NodePos(f, p.EndNode)), delta = std::fabs(h2 - h1);
    for (int32_t k = p.First; k < p.Last; ++k) {
      FszMemberRec* n = f.Node(FszNodeIndex(f.Gbw(g, k).EdColumn));
      if (!n || (keepDone && n->Mark >= 10003)) continue;
      const float d = Distance(a, NodePos(f, f.Gbw(g, k).EdColumn));
      // The height moves by delta in proportion to straight distance from the start node. Example:
      // h1 3.0, h2 3.6, length 6, a node 2 along gives 3.2.
      const float h = h1 >= h2 ? h1 - delta / length * d : h1 + delta / length * d;
      n->Mark = 10003;
      // Inner nodes become 10003, so the second pass (keepDone) leaves them and the top step
      // treats them as key. A height within 1 mm of the storey height is stored as unset.
      n->Level = std::fabs(h - storey) <= 0.001f ? kFszUnsetLevel : h;
    }
  };
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (const SlopePair& p : first[static_cast<size_t>(g)]) interpolate(g, p, false);
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (const SlopePair& p : all[static_cast<size_t>(g)]) interpolate(g, p, true);
  for (int32_t g = 0; g < f.GroupCount(); ++g)
    for (int32_t m = 0; m < f.MemberNum(g); ++m) {
      FszGbwRec& r = f.Gbw(g, m);
      const FszMemberRec* s = f.Node(FszNodeIndex(r.StColumn));
      const FszMemberRec* e = f.Node(FszNodeIndex(r.EdColumn));
      // Tops are set only where both end nodes are key or interpolated. Sel kFszSlopeSet records
      // that the slope was applied.
      if (!s || !e || s->Mark <= 10002 || e->Mark <= 10002) continue;
      r.TopSt = s->Level - storey;
      r.TopEd = e->Level - storey;
      r.Sel = kFszSlopeSet;
    }
  // Marks from 10003 to 19999, key and interpolated nodes alike, are reset to 0. Lower counting
  // marks stay.
  for (FszMemberRec& n : f.Column)
    if (n.Mark >= 10003 && n.Mark <= 19999) n.Mark = 0;
  return true;
}

// The parser above, opened to other files: the trimmed whole text must be a finite number.
bool FszEntryNumber(const std::string& text, float& value) { return ParseNumber(text, value); }

// --- the item under the pointer ---------------------------------------------

namespace {

// How the pointer finds its item in the current step.
enum class HoverKind { None, Node, SlopeNode, Member, Line, Region };

HoverKind HoverKindOf(const FszEditor& ed) {
  // Chooses the hover lookup from group and mode. Regions use the member lookup in mode 6 and
  // their label in every other mode.
  switch (ed.InpGroup) {
    case kGroupNode: return ed.InpMode < 10 ? HoverKind::Node : HoverKind::None;
    case kGroupGirder:
      if (ed.InpMode >= 1 && ed.InpMode <= 4) return HoverKind::Member;
      return ed.InpMode == 6 ? HoverKind::Line : HoverKind::None;
    case kGroupRPlate:
    case kGroupSlab: return ed.InpMode == 6 ? HoverKind::Member : HoverKind::Region;
    case kGroupWall:
      if (ed.InpMode == 11) return HoverKind::Node;
      if (ed.InpMode == 6) return HoverKind::Line;
      return ed.InpMode >= 1 && ed.InpMode <= 4 ? HoverKind::Member : HoverKind::None;
    case kGroupGrid:
      // A point on a line takes its segment, the point tools a node, the
      // street, slope and section tools a whole line (the line deletion
      // follows the pointer by itself).
      if (ed.InpMode == 1) return HoverKind::Member;
      if (ed.InpMode >= 2 && ed.InpMode <= 6) return HoverKind::Node;
      if (ed.InpMode >= 11 && ed.InpMode <= 13) return HoverKind::Line;
      return ed.InpMode == 22 ? HoverKind::SlopeNode : HoverKind::None;
    default: return HoverKind::None;
  }
}

// A segment standing alone (the point tools and the region re-forming take
// no span).
FszHoverItem SegmentItem(int32_t g, int32_t m) {
  FszHoverItem it;
  it.Line = g;
  it.Seg = it.SpanFirst = it.SpanLast = m;
  return it;
}

FszHoverItem SpanItem(const FszEditor& ed, int32_t g, int32_t m) {
  // The segment together with the span FindMemberSpan gives for it.
  FszHoverItem it;
  it.Line = g;
  it.Seg = m;
  const auto [first, last] = FindMemberSpan(ed, g, m);
  it.SpanFirst = first;
  it.SpanLast = last;
  return it;
}

FszHoverItem RegionItem(const FszEditor& ed, int32_t x, int32_t y) {
  // Only Region is filled; the other fields keep their start values.
  FszHoverItem it;
  it.Region = FszRegionAt(ed, ed.InpGroup == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab, x, y);
  return it;
}

}  // namespace

int32_t FszLineNodeAt(const FszEditor& ed, int32_t line, int32_t x, int32_t y) {
  // Returns a node within 4 pixels of the pointer that is an end of some member of the given line.
  // A bad line or no such node gives kFszNone.
  const FszFloor& f = ed.Floor;
  if (line < 0 || line >= f.GroupCount()) return kFszNone;
  const auto& members = f.GBW[static_cast<size_t>(line)];
  for (int32_t i = 0; i < f.ColumnCount(); ++i) {
    const FszMemberRec& n = f.Column[static_cast<size_t>(i)];
    if (n.NodeState == -1) continue;
    const DevPoint p = ToDevice(ed, n.X + n.DX, n.Y + n.DY);
    if (std::abs(p.x - x) >= 5 || std::abs(p.y - y) >= 5) continue;
    for (const FszGbwRec& r : members)
      if (FszNodeIndex(r.IsArc() ? r.ArcStColumn : r.StColumn) == i ||
          FszNodeIndex(r.IsArc() ? r.ArcEdColumn : r.EdColumn) == i)
        return i;
  }
  return kFszNone;
}

FszHoverItem FszHoverAt(const FszEditor& ed, int32_t x, int32_t y, int32_t spanLine) {
  // Item the pointer is over, for highlighting, chosen by HoverKindOf. spanLine is the line
  // already chosen in the span step (mode 26).
  const FszFloor& f = ed.Floor;
  FszHoverItem it;
  if ((ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) && ed.InpMode == 26) {
    // The line of the span step is chosen: its nodes are offered.
    it.Node = FszLineNodeAt(ed, spanLine, x, y);
    return it;
  }
  switch (HoverKindOf(ed)) {
    case HoverKind::Node: it.Node = FszNodeAt(ed, x, y); return it;
    case HoverKind::SlopeNode: it.Node = FszSlopeKeyNodeAt(ed, x, y); return it;
    case HoverKind::Region: return RegionItem(ed, x, y);
    case HoverKind::Member:
    case HoverKind::Line: {
      std::array<GeoSeg, 2> diagonals;
      if (!PointerDiagonals(ed, x, y, diagonals)) return it;
      const bool line = HoverKindOf(ed) == HoverKind::Line;
      const bool region = ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab;
      const bool grid = ed.InpGroup == kGroupGrid;
      // Every hit is looked at; the last one accepted stays.
      for (int32_t g = 0; g < f.GroupCount(); ++g)
        for (int32_t m = 0; m < f.MemberNum(g); ++m) {
          const FszGbwRec& r = f.Gbw(g, m);
          if (r.Kind == -1) continue;
          // The line hover skips members with an end reference of -1.
          if (line && (r.StColumn == -1 || r.EdColumn == -1)) continue;
          if (!SegmentHit(f, r, diagonals)) continue;
          if (line) {
            it = SpanItem(ed, g, m);
            continue;
          }
          // A span already picked is not offered again; in the point tools
          // only a member marked for deletion (−100) is, of those marked.
          const int32_t mark = ed.InpGroup == kGroupWall ? r.SelW : r.Sel;
          // The grid point tools skip members with a negative mark other than -100. Girder and
          // wall steps skip any negative mark, and region steps take all members.
          if (grid ? mark < 0 && mark != -100 : !region && mark < 0) continue;
          it = grid || region ? SegmentItem(g, m) : SpanItem(ed, g, m);
        }
      return it;
    }
    default: return it;
  }
}

FszHoverItem FszItemAt(const FszEditor& ed, int32_t x, int32_t y) {
  // Item a click would pick, found through the pick group rather than the hover kind. In the grid
  // group only the slope key nodes of mode 22 are offered.
  FszHoverItem it;
  if (ed.InpGroup == kGroupGrid) {
    if (ed.InpMode == 22) it.Node = FszSlopeKeyNodeAt(ed, x, y);
    return it;
  }
  switch (FszPickGroup(ed)) {
    case kGroupNode: it.Node = FszNodeAt(ed, x, y); return it;
    case kGroupGirder:
    case kGroupWall: {
      int32_t g = 0, m = 0;
      return FszSegmentAt(ed, x, y, g, m) ? SpanItem(ed, g, m) : it;
    }
    case kGroupRPlate:
    case kGroupSlab: return RegionItem(ed, x, y);
    default: return it;
  }
}

std::vector<std::pair<int32_t, int32_t>> FszRegionOutline(const FszSlabRec& r) {
  std::vector<std::pair<int32_t, int32_t>> out;
  // A region's outline as (line, segment) pairs, read until a slot's line exceeds 9000 or the
  // slots run out.
  for (size_t k = 0; k < kFszRegionSlots && r.SLine[k] <= 9000; ++k) out.emplace_back(r.SLine[k], r.SSeg[k]);
  return out;
}

void FszMoveRegionHover(FszEditor& ed, int32_t from, int32_t to) {
  // Moves the outline highlight from region `from` to region `to`. Only members whose Sel holds
  // the expected value are changed, so picks made in other ways are left alone.
  if (ed.InpGroup != kGroupRPlate && ed.InpGroup != kGroupSlab) return;
  FszFloor& f = ed.Floor;
  const std::vector<FszSlabRec>& regions = f.Regions(ed.InpGroup == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab);
  auto mark = [&](int32_t region, int32_t was, int32_t now) {
    if (region < 0 || static_cast<size_t>(region) >= regions.size()) return;
    for (const auto& [g, m] : FszRegionOutline(regions[static_cast<size_t>(region)]))
      if (f.HasGbw(g, m) && f.Gbw(g, m).Sel == was) f.Gbw(g, m).Sel = now;
  };
  // The one left first, so that a member both bound stays marked.
  mark(from, kFszOutlineHover, 0);
  mark(to, 0, kFszOutlineHover);
}

bool FszHoverMoved(const FszEditor& ed, const FszHoverItem& before, const FszHoverItem& now) {
  // No move is reported while the pointer is over nothing, so the last highlight stays.
  if (now.Empty()) return false;
  // A whole line counts by its line; a node of the span step's line by
  // itself.
  if (HoverKindOf(ed) == HoverKind::Line && now.Line != kFszNone) return now.Line != before.Line;
  return !(now == before);
}

// --- wall end bars -------------------------------------------------------------------

std::string FszBarKindDigits(int32_t kind) {
  // Bar kind 1..100 gives its name in the global table without its first letter. Out of range or
  // unnamed gives an empty text.
  if (kind < 1 || kind > 100) return {};
  const std::string& name = G().RangeMaxData.RebarName[static_cast<size_t>(kind)];
  return name.empty() ? std::string() : name.substr(1);
}

std::string FszBarPairIndexText(const std::string& text) {
  // Finds bar kinds in a text as "k1/k2" over names 1..20. An exact name gives "k/0". Otherwise
  // the first two names found are ordered by where they appear, and none found gives "0/0".
  const auto& names = G().RangeMaxData.RebarName;
  for (int32_t k = 1; k <= 20; ++k)
    if (!names[static_cast<size_t>(k)].empty() && names[static_cast<size_t>(k)] == text) return std::to_string(k) + "/0";
  int32_t k1 = 0, k2 = 0;
  size_t p1 = 0, p2 = 0;
  for (int32_t k = 1; k <= 20 && k2 == 0; ++k) {
    const std::string& n = names[static_cast<size_t>(k)];
    if (n.empty()) continue;
    const size_t at = text.find(n);
    if (at == std::string::npos) continue;
    if (k1 == 0) {
      k1 = k;
      p1 = at;
    } else {
      k2 = k;
      p2 = at;
    }
  }
  if (k1 == 0) return "0/0";
  if (k2 != 0) {
    // Example: when name 2 appears before name 1 in the text, the result is "2/1".
    if (p2 < p1) std::swap(k1, k2);
    return std::to_string(k1) + "/" + std::to_string(k2);
  }
  // One name found: the second may be written without its letter (".16").
  const std::string& found = names[static_cast<size_t>(k1)];
  int32_t same = 0, any = 0;
  for (int32_t j = 1; j <= 20; ++j) {
    const std::string& n = names[static_cast<size_t>(j)];
    if (n.empty()) continue;
    // A second name written as "." plus its digits matches. The last matching name with the first
    // name's letter is preferred, else the last match.
    if (text.find("." + n.substr(1)) == std::string::npos) continue;
    any = j;
    if (n[0] == found[0]) same = j;
  }
  k2 = same != 0 ? same : any;
  return std::to_string(k1) + "/" + std::to_string(k2);
}

void FszWallEndBarTexts(const FszIronRec& iron, std::string& bars, std::string& counts) {
  // Dialog texts of a node's end bars: kinds as "digits.digits" and counts as "n.n". Each second
  // part appears only when the first part is set.
  bars.clear();
  counts.clear();
  if (iron.BarDiaA > 0) {
    bars = FszBarKindDigits(iron.BarDiaA);
    if (iron.BarDiaB > 0) bars += "." + FszBarKindDigits(iron.BarDiaB);
  }
  if (iron.BarNumA > 0) {
    counts = std::to_string(iron.BarNumA);
    if (iron.BarNumB > 0) counts += "." + std::to_string(iron.BarNumB);
  }
}

namespace {

bool WholeNumber(const std::string& text, int32_t& v) {
  // The trimmed text must be wholly a base-10 integer. Otherwise an error is shown and v is kept.
  const std::string t = Trim(text);
  char* end = nullptr;
  const long x = std::strtol(t.c_str(), &end, 10);
  if (t.empty() || end != t.c_str() + t.size()) {
    ShowError("'" + text + "' は正しい整数値ではありません。");
    return false;
  }
  v = static_cast<int32_t>(x);
  return true;
}

}  // namespace

bool FszSetWallEndBars(FszEditor& ed, const std::string& barsIn, const std::string& countsIn) {
  // Sets the end bars of every picked node from kinds ("13" or "13.10") and counts ("4" or "4.2").
  // Blank, the reset word or "0" in either text clears the bars of every picked node.
  const std::string bars = Trim(barsIn), counts = Trim(countsIn);
  auto none = [](const std::string& t) { return t.empty() || t == "初期化" || t == "0"; };
  int32_t k1 = 0, k2 = 0, c1 = 0, c2 = 0;
  if (!none(bars) && !none(counts)) {
    std::string text;
    // Digits become names by prefixing "D"; with a dot, the first two characters and whatever
    // follows the dot are used. Example: "13.10" becomes "D13.D10".
    if (bars.find('.') == std::string::npos) text = "D" + bars;
    else text = "D" + bars.substr(0, 2) + ".D" + (bars.size() > 3 ? bars.substr(3) : std::string());
    const std::string pair = FszBarPairIndexText(text);
    const size_t slash = pair.find('/');
    k1 = std::atoi(pair.substr(0, slash).c_str());
    k2 = slash == std::string::npos ? 0 : std::atoi(pair.substr(slash + 1).c_str());
    const size_t dot = counts.find('.');
    if (!WholeNumber(counts.substr(0, dot), c1)) return false;
    if (dot != std::string::npos && !WholeNumber(counts.substr(dot + 1), c2)) return false;
    // A kind without a count, or a count without a kind, clears that pair.
    if (k1 == 0 || c1 == 0) k1 = c1 = 0;
    if (k2 == 0 || c2 == 0) k2 = c2 = 0;
  }
  FszFloor& f = ed.Floor;
  // ColumnIron is grown to one record per node, so picked nodes can be indexed directly.
  if (f.ColumnIron.size() < f.Column.size()) f.ColumnIron.resize(f.Column.size());
  for (size_t i = 0; i < f.Column.size(); ++i) {
    FszMemberRec& n = f.Column[i];
    if (n.Mark != kFszPicked) continue;
    FszIronRec& iron = f.ColumnIron[i];
    iron.BarDiaA = k1 >= 1 ? k1 : 0;
    iron.BarNumA = k1 >= 1 ? c1 : 0;
    iron.BarDiaB = k2 >= 1 ? k2 : 0;
    iron.BarNumB = k2 >= 1 ? c2 : 0;
    n.Mark = 0;
  }
  return true;
}

bool FszInputTreat(FszEditor& ed, const FszEntry& e, FszLastNames& last) {
  // Entry point once the dialog is confirmed: sends the entry to the group's step, and groups
  // without steps succeed unchanged. last receives typed names by slot: 0 node, 1 girder, 2 slab,
  // 3 RPlate, 4 wall.
  switch (ed.InpGroup) {
    case kGroupNode: return NodeStep(ed, e, last);
    case kGroupGirder: return GirderStep(ed, e, last);
    case kGroupWall: return WallStep(ed, e, last);
    case kGroupRPlate:
    case kGroupSlab: return RegionStep(ed, e, last);
    default: return true;
  }
}

}  // namespace vorb
