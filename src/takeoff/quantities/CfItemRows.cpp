/*
 * Turns the measures in CfLineTypes into the item rows of e.Room.items. Each measure becomes a
 * blank row, a label row carrying its quantity and formula, the material rows of its layer set
 * from the linked schedule room, and a closing "↑" row. BlockStart finds where each set starts,
 * marking the schedule rows it consumes so a later measure of the same code moves on to the next
 * set. SetMaterialQuantity scales each material row by the height or thickness in its spec. Once
 * all rows exist, tall enough skirtings deduct from the first layers of their walls and the
 * ceiling specs get their void class; the balcony and parapet builder uses the same row shape with
 * fixed labels.
 */
#include "takeoff/quantities/CfItemRows.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/items/CfFormulaCheck.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/totals/ShukeiData.h"

namespace vorb {

namespace {

// Stored in integer 0 of a schedule row. Because rows points into d's schedule, the mark stays in
// the project data after the call.
constexpr int32_t kUsed = -1;

int Sz(size_t n) { return static_cast<int>(n); }
float EntryQty(const CfNamedEntryRec& m) { return m.F32(8); }
// Drops n leading UTF-8 characters, stopping early when the string runs out.
std::string DropChars(std::string s, size_t n) {
  while (n-- > 0 && !s.empty()) s = DropFirstChar(s);
  return s;
}
bool HasAny(const std::string& s, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (CfHas(s, k)) return true;
  return false;
}
std::string MatName(const ScheduleMaterialRec& m) { return m.Str(kMatName, 100); }

// The schedule room's material rows of the edited room, and the run the
// searches use.
struct Materials {
  // Null when the room links no schedule room. Then Count is 0 and BuildRoomItemRows makes no
  // material rows.
  std::vector<ScheduleMaterialRec>* rows = nullptr;
  int first = 0, end = 0;     // the schedule room's run
  int roomEnd = 0;            // the end stored in the room
  int kind = 0;
  std::string roomName;
  int Count() const { return rows ? Sz(rows->size()) : 0; }
  ScheduleMaterialRec& At(int i) { return (*rows)[static_cast<size_t>(i)]; }
};

Materials MaterialsOf(TComplexFormulaData& d, const CfEditor& e) {
  Materials m;
  const CfScheduleLink s = FindLinkedScheduleRoom(d, e.Room.room);
  m.kind = s.PlaceKind();
  if (!s.room) return m;
  m.rows = &d.Schedule.ScheduleMaterials[static_cast<size_t>(s.tab)];
  const int n = m.Count();
  m.first = std::clamp(s.room->FirstRow(), 0, n);
  m.end = std::clamp(s.room->EndRow(), m.first, n);
  // roomEnd comes from the room's integer at 544 and is held only to the tab, so it can lie past
  // end; the heading searches run to it.
  m.roomEnd = std::clamp(e.Room.room.I32(544), 0, n);
  m.roomName = s.room->Name();
  return m;
}

// Marks the rows from the heading to its first "↑" (inclusive) as used.
void MarkSetUsed(Materials& m, int heading) {
  // When no "↑" follows, every row to the end of the tab is marked.
  for (int k = heading; k < m.Count(); ++k) {
    m.At(k).SetI32(0, kUsed);
    if (MatName(m.At(k)) == kLayerMark) break;
  }
}

CfItemRec MaterialRow(const ScheduleMaterialRec& mat, int32_t code) {
  CfItemRec r = ItemRow(code, 0, MatName(mat));
  r.SetStr(kItemSpec, 100, mat.Str(kMatSpec, 100));
  r.SetStr(kItemUnit, 20, mat.Str(kMatUnit, 20));
  r.SetStr(kItemWork, 100, mat.Str(kMatWork, 100));
  r.SetI32(1060, mat.I32(kMatExtraI));
  r.SetStr(1064, 100, mat.Str(kMatExtraS, 100));
  return r;
}

int MatchingCode(int c) {
  // Folds related codes onto the code whose schedule rows they share: 308 gives 301 and 409 gives
  // 402, while unlisted codes map to themselves.
  switch (c) {
    case 306: case 308: return 301;
    case 307: return 302;
    case 404: case 405: case 408: case 411: case 415: return 401;
    case 406: case 409: return 402;
    case 407: case 410: return 403;
    default: return c;
  }
}

std::string SkirtingLabel(int code) {
  switch (MatchingCode(code)) {
    case 402: return "*柱巾木";
    case 403: return "*2次壁巾木";
    default: return "*RC壁巾木";
  }
}

// The key of the heading a trim measure looks for and the prefix of its label.
bool TrimKey(int c, std::string& key, std::string& prefix) {
  // Example: 406 gives key "上役" and prefix "*⑤". Codes 412–414 and 416–419 have no key, so the
  // caller finds no heading for them.
  if (c == 404) key = "溝", prefix = "*④";
  else if (c >= 405 && c <= 407) key = "上役", prefix = "*⑤";
  else if (c >= 408 && c <= 410) key = "下役", prefix = "*⑥";
  else if (c == 411) key = "隅", prefix = "*⑦";
  else if (c == 415) key = "天", prefix = "*⑧";
  else return false;
  return true;
}

int FirstHeadingHolding(Materials& m, int from, const std::string& key) {
  // Returns the first heading from from up to roomEnd whose name holds key, or -1; the row version
  // below drops the heading condition.
  for (int k = from; k < m.roomEnd; ++k) {
    const std::string n = MatName(m.At(k));
    if (IsHeadingName(n) && CfHas(n, key)) return k;
  }
  return -1;
}
int FirstRowHolding(Materials& m, int from, const std::string& key) {
  for (int k = from; k < m.roomEnd; ++k)
    if (CfHas(MatName(m.At(k)), key)) return k;
  return -1;
}

// The skirting height of a part-4 material: the whole millimetres after
// "H=" in its spec.
std::optional<int> SpecHeightMm(const std::string& spec) {
  // "SUS H=60" gives 60. Digits stop at the first non-digit, and growth stops once the value
  // reaches 100000000. "H=" with no digit gives nullopt.
  const size_t p = spec.find("H=");
  if (p == std::string::npos) return std::nullopt;
  size_t k = p + 2;
  int v = 0;
  bool any = false;
  while (k < spec.size() && spec[k] >= '0' && spec[k] <= '9' && v < 100000000) v = v * 10 + (spec[k++] - '0'), any = true;
  if (!any) return std::nullopt;
  return v;
}

struct SkirtingHeights {
  float w = 0, x = 0, y = 0;  // codes 401, 402, 403
};

// Quantity and formula of a material row under a measure.
void SetMaterialQuantity(CfItemRec& r, int code, float q, const std::string& label, const CfEditor& e) {
  const std::string spec = r.Str(kItemSpec, 100), unit = r.Str(kItemUnit, 20);
  float qty = q;
  std::string formula;
  // Part-4 rows in square metres multiply the length by H in millimetres: q 12.5 and "H=100" give
  // 1.25 with "1.25=12.50x0.100". Any row in cubic metres uses T=, or t= when the spec has no T=.
  if (code / 100 == 4 && HasAny(unit, {"m2", "M2", "㎡", "ｍ2", "ｍ２", "Ｍ２"})) {
    const double h = NumberAfter(spec, "H=").value_or(0) / 1000.0;
    if (h > 0) {
      qty = static_cast<float>(q * h);
      formula = FormatUp2(qty) + "=" + FormatUp2(q) + "x" + FormatFix3(static_cast<float>(h));
    }
  } else if (HasAny(unit, {"m3", "M3", "ｍ3", "ｍ３", "Ｍ３"})) {
    auto t = NumberAfter(spec, "T=");
    if (!CfHas(spec, "T=")) t = NumberAfter(spec, "t=");
    const double tv = t.value_or(0) / 1000.0;
    if (tv > 0) {
      qty = static_cast<float>(q * tv);
      formula = FormatUp2(qty) + "=" + FormatUp2(q) + "x" + FormatUp2(static_cast<float>(tv));
    }
  }
  // An "H=A" spec loses its first three characters when it is four or fewer long, otherwise four.
  // Below code 310 the quantity then comes from the last FullHeightWallEntries entry holding the
  // label, or is 0 when none does.
  if (CfHas(spec, "H=A")) {
    r.SetStr(kItemSpec, 100, DropChars(spec, Utf8CharCount(spec) <= 4 ? 3 : 4));
    const CfNamedEntryRec* full = nullptr;
    for (const CfNamedEntryRec& f : e.FullHeightWallEntries)
      if (CfHas(f.Text(), label)) full = &f;
    if (code < 310) qty = full ? EntryQty(*full) : 0.0f;
    if (full && CfHas(full->Text(), "垂壁")) formula = "垂壁H+天井懐H";
    else if (full && code < 310) formula = "直天高-腰高-" + TextBefore(TextAfter(full->Text(), "_"), "\\");
  }
  r.SetF32(12, qty);
  r.SetStr(kItemFormula, 255, formula);
}

void NoteSkirtingHeight(const CfItemRec& r, int code, const std::string& edit23, SkirtingHeights& h) {
  if (code / 100 != 4 || edit23.empty()) return;
  double limit = 0;
  const auto mm = SpecHeightMm(r.Str(kItemSpec, 100));
  // Records the height only when the condition's limit parses and the spec's H is at least that
  // limit. Example: limit 100 and "H=120" store 0.12 under the row's code.
  if (!TryTextToReal(edit23, limit) || !mm || limit > *mm) return;
  const float v = static_cast<float>(*mm) / 1000.0f;
  if (code == 401) h.w = v;
  if (code == 402) h.x = v;
  if (code == 403) h.y = v;
}

// Keeps the wall-perimeter measures that have a heading of their own.
void KeepPerimeterMeasures(CfEditor& e, Materials& m) {
  std::vector<CfNamedEntryRec> kept;
  for (CfNamedEntryRec& me : e.CfLineTypes) {
    const int c = me.I32(0);
    // Measures outside 351–399 pass untouched.
    if (c / 100 != 3 || c <= 350) {
      kept.push_back(me);
      continue;
    }
    const std::string text = me.Text(), label = TextBefore(text, "\\");
    for (int k = m.first; k < m.end; ++k) {
      const ScheduleMaterialRec& row = m.At(k);
      const std::string n = MatName(row);
      // A 351–399 measure stays only when a run row has code c − 50 and a name holding "*", its
      // label and "周" or "枠". It then takes that row's name in front of its text from the
      // backslash on.
      if (row.I32(kMatCode) + 50 == c && CfHas(n, "*") && CfHas(n, label) && (CfHas(n, "周") || CfHas(n, "枠"))) {
        const size_t p = text.find('\\');
        me.SetText(n + (p == std::string::npos ? std::string() : text.substr(p)));
        kept.push_back(me);
        break;
      }
    }
  }
  e.CfLineTypes = std::move(kept);
}

std::string LabelOf(const CfEditor& e, const Materials& m, int c, const std::string& text) {
  const int part = c / 100;
  if (part == 1) {
    if (e.Page1 == 1 && m.kind == 3) return "*出窓上裏";
    if (e.Page1 != 1 && m.kind == 1) return "*面台";
    return "*床";
  }
  if (part == 2) return c == 202 ? "*廻縁" : m.kind == 3 ? "*出窓庇上面" : "*天井";
  // Waist-wall codes 311–349 append "_腰壁" to the text before the backslash.
  if (part == 3) return c >= 311 && c <= 349 ? TextBefore(text, "\\") + "_腰壁" : TextBefore(text, "\\");
  if (part == 4) return c == 420 ? "*腰壁見切" : SkirtingLabel(c);
  return TextBefore(text, "\\");
}

// Whether a qualifying row passes for a wall measure.
bool WallRowPasses(const CfEditor& e, const Materials& m, int c, const std::string& text, const std::string& label,
                   const std::string& rowName) {
  // Order matters: RC beam measures, then bay-window rooms, then codes from 351, then other beams,
  // then the folded label.
  if (CfHas(text, "RC梁")) return CfHas(rowName, "RC梁");
  if (CfHas(m.roomName, "出窓")) {
    if (!HasHeadingMark(rowName)) return false;
    const bool inner = e.Page1 == 0;
    // Page1 of 0 selects the inner side and front rows, and any other page the outer ones.
    if (CfHas(label, "ｻｲﾄﾞ")) return CfHas(rowName, inner ? "内部側面" : "外部側面");
    if (CfHas(label, "ﾌﾛﾝﾄ")) return CfHas(rowName, inner ? "内部正面" : "外部正面");
    return true;
  }
  if (c >= 351) return rowName == label;
  if (CfHas(text, "梁") && !CfHas(text, "梁仕口")) return CfStarts(text, "*RC") || CfHas(rowName, "ﾀﾞｸﾄ");
  return rowName == FoldWallLabel(label);
}

// The first material row of the measure's layer set, or -1; may rename
// the label row.
int BlockStart(CfEditor& e, Materials& m, int c, const std::string& text, const std::string& label, CfItemRec& labelRow) {
  // For 420 the first part-4 heading holding "腰" and "切" renames the label row, and the set starts
  // after it.
  if (c == 420) {
    for (int k = m.first; k < m.end; ++k) {
      const std::string n = MatName(m.At(k));
      if (m.At(k).I32(kMatCode) / 100 == 4 && HasHeadingMark(n) && CfHas(n, "腰") && CfHas(n, "切")) {
        labelRow.SetStr(16, 100, n);
        return k + 1;
      }
    }
    return -1;
  }
  // For 311–318 the set starts after the row of code c − 10 that names the folded wall kind and
  // "腰". Use marks are not checked here.
  if (c >= 311 && c <= 318) {
    const std::string kind = FoldWallLabel(TextBefore(label, "_"));
    for (int k = m.first; k < m.end; ++k) {
      const std::string n = MatName(m.At(k));
      if (m.At(k).I32(kMatCode) == c - 10 && CfHas(n, kind) && CfHas(n, "腰")) return k + 1;
    }
    return -1;
  }
  // For 512 the set starts at the waist 502 row itself, not after it.
  if (c == 512) {
    for (int k = m.first; k < m.end; ++k)
      if (m.At(k).I32(kMatCode) == 502 && CfHas(MatName(m.At(k)), "腰")) return k;
    return -1;
  }
  const int mc = MatchingCode(c);
  for (int i = m.first; i < m.end; ++i) {
    const ScheduleMaterialRec& row = m.At(i);
    const int rc = row.I32(kMatCode);
    // Rows already used, and rows whose code is neither mc nor mc − 50, are passed over.
    if (row.I32(0) == kUsed || (rc != mc && rc + 50 != mc)) continue;
    const std::string rowName = MatName(row);
    if (mc / 100 == 3) {
      if (WallRowPasses(e, m, c, text, label, rowName)) return i + 1;
      continue;
    }
    // For 401 a waist-trim heading is used up, so the search moves on to the skirting set after
    // it.
    if (c == 401 && IsHeadingName(rowName) && CfHas(rowName, "腰") && CfHas(rowName, "切")) {
      MarkSetUsed(m, i);
      continue;
    }
    int heading = -1;
    std::string key, prefix;
    if (m.kind == 3) {
      if (c == 101 && CfHas(label, "裏")) heading = FirstRowHolding(m, i, "*B-外");
      if (c == 201 && CfHas(label, "庇上")) heading = FirstRowHolding(m, i, "*H-外");
    } else if (c == 101 && CfHas(label, "裏")) {
      heading = FirstHeadingHolding(m, i, "裏");
      if (heading >= 0) labelRow.SetStr(16, 100, "*②" + DropFirstChar(MatName(m.At(heading))));
    } else if (c >= 404 && c <= 419 && TrimKey(c, key, prefix)) {
      heading = FirstHeadingHolding(m, i, key);
      if (heading >= 0) labelRow.SetStr(16, 100, prefix + DropFirstChar(MatName(m.At(heading))));
    }
    // With no heading, row i itself starts the block and nothing is marked, so a later measure of
    // that code can reach it again.
    if (heading < 0) return i;
    // A found heading marks its set used, renames the label row when a prefix applies, and the
    // block starts after it.
    MarkSetUsed(m, heading);
    return heading + 1;
  }
  return -1;
}

}  // namespace

std::string DropFirstChar(const std::string& s) {
  if (s.empty()) return s;
  size_t k = 1;
  while (k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) ++k;
  return s.substr(k);
}

// Code at 8, quantity at 12 and name at 16; the remaining fields are left as a fresh CfItemRec has
// them.
CfItemRec ItemRow(int32_t code, float q, const std::string& name) {
  CfItemRec r;
  r.SetI32(8, code);
  r.SetF32(12, q);
  r.SetStr(16, 100, name);
  return r;
}

CfRoomCoreRec FreshRoomCore(const CfRoomRec& room) {
  CfRoomCoreRec c;
  c.SetI32(8, room.TabKind());
  c.SetI32(12, room.ScheduleRef());
  c.SetStr(16, 100, room.Name());
  return c;
}

bool FindLayerMarkAhead(const std::vector<ScheduleMaterialRec>& mats, int start, int& end) {
  const int n = Sz(mats.size());
  // Looks at no more than 10 rows. end is the row holding "↑" when one is found, otherwise start +
  // 10 held to the list; callers stop before end either way. Example: start 7 with the mark at 11
  // gives end 11.
  for (int k = start; k < start + 10 && k < n; ++k)
    if (k >= 0 && CfHas(MatName(mats[static_cast<size_t>(k)]), kLayerMark)) {
      end = k;
      return true;
    }
  end = std::min(start + 10, n);
  return false;
}

std::string FoldWallLabel(const std::string& label) {
  const size_t plus = label.find('+');
  // Each "+" part drops what lies between its first two slashes: "RC/200/内" becomes "RC//内". A
  // part with fewer than two slashes is unchanged.
  if (plus != std::string::npos) return FoldWallLabel(label.substr(0, plus)) + "+" + FoldWallLabel(label.substr(plus + 1));
  const size_t a = label.find('/');
  if (a == std::string::npos) return label;
  const size_t b = label.find('/', a + 1);
  if (b == std::string::npos) return label;
  return label.substr(0, a + 1) + label.substr(b);
}

std::optional<double> NumberAfter(const std::string& text, const std::string& key) {
  const size_t p = text.find(key);
  if (p == std::string::npos) return std::nullopt;
  // The number is taken from after the key up to the next space: key "H=" in "H=120 W=30" gives
  // 120. A missing key or an empty or non-numeric number gives nullopt.
  const std::string num = TextBefore(text.substr(p + key.size()), " ");
  double v = 0;
  if (num.empty() || !TryTextToReal(num, v)) return std::nullopt;
  return v;
}

void SetWaistWallQuantities(CfEditor& e, const CfNamedEntryRec& measure) {
  const std::string key = TextBefore(measure.Text(), "\\");
  auto& items = e.Room.items;
  int last = -1;
  for (int k = 0; k < Sz(items.size()); ++k)
    if (CfHas(items[static_cast<size_t>(k)].Name(), key)) last = k;
  if (last < 0) return;
  bool plusMet = false;
  // Rows after the anchor take the measure's quantity until a "+" row, and later rows keep theirs.
  // The "+" rows and the first "↑" row get 0, and that "↑" ends the walk.
  for (size_t k = static_cast<size_t>(last) + 1; k < items.size(); ++k) {
    const std::string n = items[k].Name();
    if (n == kLayerMark) {
      items[k].SetF32(12, 0);
      break;
    }
    if (n == "+") {
      items[k].SetF32(12, 0);
      plusMet = true;
    } else if (!plusMet) {
      items[k].SetF32(12, EntryQty(measure));
    }
  }
}

void ApplyCeilingVoidClasses(const TComplexFormulaData& d, CfEditor& e) {
  const CfScheduleLink s = FindLinkedScheduleRoom(d, e.Room.room);
  const CfRoomRec& room = e.Room.room;
  const int32_t floor = room.I32(8);
  // A floor index outside 0–300 gives a storey height of 0.
  const float storey = floor >= 0 && floor <= 300 ? G().BukkenHeader.StoreyHeight[static_cast<size_t>(floor)] : 0.0f;
  const float raise = s.room ? s.room->F32(112) : 0.0f;
  // Example: storey 3.6 with 2.4, 0 and 0 subtracted gives 1.2, which is class "H<1.5m以下". A value
  // within 0.001 of 1.5 goes to the lower class, and one within 0.001 of 2.5 to the upper.
  const float depth = storey - room.F32(12) - raise - room.F32(132);
  std::string cls;
  if (depth <= 1.5f || std::fabs(depth - 1.5f) <= 0.001f) cls = "H<1.5m以下";
  else if (depth < 2.5f && std::fabs(depth - 2.5f) > 0.001f) cls = "H=1.5m～2.5未満";
  else cls = "H>2.5m以上";
  for (CfItemRec& r : e.Room.items) {
    if (r.Code() / 100 != 2) continue;
    const std::string spec = r.Str(kItemSpec, 100);
    // Only the first marker found in each part-2 spec is replaced.
    for (const char* marker : {"H?", "H？", "Ｈ?", "Ｈ？"}) {
      const size_t p = spec.find(marker);
      if (p == std::string::npos) continue;
      r.SetStr(kItemSpec, 100, spec.substr(0, p) + cls + spec.substr(p + std::string(marker).size()));
      break;
    }
  }
}

void BuildRoomItemRows(TComplexFormulaData& d, CfEditor& e) {
  e.Room.core = FreshRoomCore(e.Room.room);
  Materials m = MaterialsOf(d, e);
  // Runs first, so the perimeter measures it drops never get rows.
  KeepPerimeterMeasures(e, m);
  auto& items = e.Room.items;
  items.clear();
  SkirtingHeights heights;

  for (const CfNamedEntryRec& me : e.CfLineTypes) {
    const int c = me.I32(0);
    const float q = EntryQty(me);
    const std::string text = me.Text();
    const std::string label = LabelOf(e, m, c, text);
    const int part = c / 100;
    const std::string formula = part == 3 || part == 5 ? TextAfter(text, "\\") : text;
    // Waist-wall measures whose label holds "+" write their quantity into rows already built and
    // add none of their own.
    if (c >= 311 && c <= 349 && CfHas(label, "+")) {
      SetWaistWallQuantities(e, me);
      continue;
    }
    // 501 takes the rows AddMiscMeasure left in ItemWorkList, with no blank, label or closing row.
    if (c == 501) {
      items.insert(items.end(), e.ItemWorkList.begin(), e.ItemWorkList.end());
      continue;
    }
    items.push_back(ItemRow(c, 0, ""));
    CfItemRec labelRow = ItemRow(c, q, label);
    labelRow.SetStr(kItemFormula, 255, formula);
    labelRow.SetStr(kItemLink, 100, "AC");
    // Without schedule rows a measure gets only its blank, label and closing rows.
    const int start = m.rows ? BlockStart(e, m, c, text, label, labelRow) : -1;
    items.push_back(labelRow);
    if (start >= 0) {
      int end = start;
      FindLayerMarkAhead(*m.rows, start, end);
      // Material rows under an "*RC梁" measure are coded 303; the quantity scaling still uses the
      // measure's own code.
      const int32_t code = CfHas(text, "*RC梁") ? 303 : c;
      for (int k = start; k < end; ++k) {
        if (IsHeadingName(MatName(m.At(k)))) continue;
        CfItemRec r = MaterialRow(m.At(k), code);
        SetMaterialQuantity(r, c, q, label, e);
        NoteSkirtingHeight(r, code, d.Condition.EdlA, heights);
        items.push_back(r);
      }
    }
    items.push_back(ItemRow(c, q, kLayerMark));
  }
  // The row count is stored before the skirting pass, which changes quantities but adds no rows.
  e.Room.core.SetI32(124, Sz(items.size()));

  // Skirtings as tall as the condition or taller come off the first layers
  // of the wall they stand against.
  int32_t layers = 0;
  // EdlB sets how many layer rows each deduction reaches. A non-numeric value gives 0, so nothing
  // changes.
  if (!TryTextToInt(d.Condition.EdlB, layers)) layers = 0;
  TFormula f;
  for (const CfNamedEntryRec& s : e.SkirtingLengthEntries) {
    const int sc = s.I32(0);
    const std::string text = s.Text(), kind = TextBefore(text, "\\");
    const size_t lt = text.find('<');
    const std::string tail = lt == std::string::npos ? std::string() : text.substr(lt);
    // 301 lengths need a 401 or 402 height, and 302 lengths need a 403 height.
    if (!((sc == 301 && (heights.w > 0 || heights.x > 0)) || (sc == 302 && heights.y > 0))) continue;
    // Searches backwards, so the last wall row holding the kind is used. Example: length 10.0 and
    // height 0.12 give "-10.000*0.120", whose checked value is added to each of the next layers
    // rows.
    for (int k = Sz(items.size()) - 1; k >= 0; --k) {
      const CfItemRec& row = items[static_cast<size_t>(k)];
      if (row.Code() / 100 != 3 || row.Code() >= 350 || !CfHas(row.Name(), kind)) continue;
      const float h = sc == 302 ? heights.y : CfHas(kind, "RC柱") ? heights.x : heights.w;
      if (h <= 0) continue;
      const std::string deduction = "-" + FormatFix3(EntryQty(s)) + "*" + FormatFix3(h);
      const auto v = EvalFormulaChecked(f, deduction, row.Name());
      // The layers of this wall's set only: never its closing row or past it.
      for (int j = k + 1; j <= k + layers && j < Sz(items.size()) && v; ++j) {
        CfItemRec& t = items[static_cast<size_t>(j)];
        if (t.Name() == kLayerMark) break;
        t.SetStr(kItemFormula, 255, deduction + tail);
        t.SetF32(12, static_cast<float>(t.Quantity() + *v));
      }
      // Only the first matching wall row takes each skirting length.
      break;
    }
  }
  // Runs last so it covers every ceiling row built above.
  ApplyCeilingVoidClasses(d, e);
}

void BuildBalconyParapetItemRows(TComplexFormulaData& d, CfEditor& e) {
  Materials m = MaterialsOf(d, e);
  auto& list = e.CfLineTypes;
  // For place kind 1, each 302, 403, 407 and 410 measure gains the quantities of its source codes:
  // 403 with 401 at 3.0 and 402 at 1.5 gains 4.5.
  if (m.kind == 1) {
    for (CfNamedEntryRec& me : list) {
      int from1 = 0, from2 = 0;
      switch (me.I32(0)) {
        case 302: from1 = from2 = 301; break;
        case 403: from1 = 401, from2 = 402; break;
        case 407: from1 = 405, from2 = 406; break;
        case 410: from1 = 408, from2 = 409; break;
        default: continue;
      }
      float sum = 0;
      std::string taken;
      bool any = false;
      for (const CfNamedEntryRec& o : list)
        if (&o != &me && (o.I32(0) == from1 || o.I32(0) == from2)) {
          sum += EntryQty(o);
          taken += o.Text();
          any = true;
        }
      if (!any) continue;
      std::string inner;
      size_t p = 0;
      // Up to ten bracketed parts of the source texts go in before the measure's first "]".
      // Without a "]" the text stays as it was, but the quantity is still added.
      for (int n = 0; n < 10; ++n) {
        const size_t a = taken.find('[', p);
        if (a == std::string::npos) break;
        const size_t b = taken.find(']', a + 1);
        if (b == std::string::npos) break;
        inner += "+" + taken.substr(a + 1, b - a - 1);
        p = b + 1;
      }
      std::string text = me.Text();
      const size_t close = text.find(']');
      if (close != std::string::npos) text.insert(close, inner);
      me.SetF32(8, EntryQty(me) + sum);
      me.SetText(text);
    }
  }
  e.Room.core = FreshRoomCore(e.Room.room);
  e.ItemWorkList.clear();
  auto& items = e.Room.items;
  items.clear();

  // The first label is for place kind 1 and the second for any other kind. An empty label drops
  // the measure.
  static const std::pair<int, std::pair<const char*, const char*>> kLabels[] = {
      {101, {"*A-床", "*A-屋根"}},           {102, {"*B-ﾊﾞﾙｺﾆ上裏", "*B-屋根上裏"}},
      {201, {"*Z-天井", "*Z-天井"}},         {202, {"*Z-廻縁", "*Z-廻縁"}},
      {302, {"*I-内側壁", "*K-内側壁"}},     {307, {"*J-外側壁", "*L-外側壁"}},
      {403, {"*C-内側壁巾木", ""}},          {404, {"*D-排水溝", "*C-ﾊﾟﾗﾍﾟｯﾄ天端"}},
      {405, {"", "*D-ﾊﾟﾗﾍﾟｯﾄ見付"}},         {406, {"", "*E-ﾊﾟﾗﾍﾟｯﾄ顎裏"}},
      {407, {"*E-手摺上役物", "*F-防水押エ"}}, {408, {"", "*G-入隅防水ﾓﾙﾀﾙ"}},
      {409, {"", "*H-ﾊﾟﾗﾍﾟｯﾄ上役物"}},       {410, {"*F-手摺下役物", "*I-ﾊﾟﾗﾍﾟｯﾄ下役物"}},
      {411, {"*G-手摺出隅役物H", "*J-ﾊﾟﾗﾍﾟｯﾄ出隅H役物"}}, {415, {"*H-手摺天端", ""}}};
  for (const CfNamedEntryRec& me : list) {
    const int c = me.I32(0);
    std::string label;
    for (const auto& l : kLabels)
      if (l.first == c) label = m.kind == 1 ? l.second.first : l.second.second;
    if (label.empty()) continue;
    // The first three bytes, "*", a letter and "-", all of them single-byte.
    const std::string key = label.substr(0, 3);
    int heading = -1, closing = -1;
    // The first run row holding the key that has a "↑" after it before roomEnd gives heading and
    // closing. A row without such a mark is passed over and the search goes on.
    for (int k = m.first; k < m.end && heading < 0; ++k) {
      if (!CfHas(MatName(m.At(k)), key)) continue;
      for (int j = k + 1; j < m.roomEnd; ++j)
        if (MatName(m.At(j)) == kLayerMark) {
          heading = k, closing = j;
          break;
        }
    }
    const float q = EntryQty(me);
    std::string text = me.Text();
    if (CfHas(text, "\\")) text = TextAfter(text, "\\");
    items.push_back(ItemRow(c, 0, ""));
    CfItemRec labelRow = ItemRow(c, q, label);
    labelRow.SetStr(kItemFormula, 255, text);
    labelRow.SetStr(kItemLink, 100, "AC");
    items.push_back(labelRow);
    // Rows strictly between heading and closing become material rows at the measure's full
    // quantity, with no spec scaling. With no heading, none are added.
    for (int k = heading + 1; heading >= 0 && k < closing; ++k) {
      CfItemRec r = MaterialRow(m.At(k), c);
      r.SetF32(12, q);
      items.push_back(r);
    }
    items.push_back(ItemRow(c, q, kLayerMark));
  }
}

}  // namespace vorb
