/*
 * Builds and revises the result rows of one room of the finishing results.
 * CollectRoomFormulaResults turns the room's formula lines into one collected row per part and
 * side. ExpandRowsBySchedule then replaces each collected row with its block: for walls a title
 * row, then material rows from the schedule's lines, a "↑" base-quantity row and a blank row; for
 * bulk rooms, exterior insulation blocks go in front. ReapplyRoomAdjustments puts saved adjustment
 * rows back under the blocks they name, and those that find no place are kept as rejected rows to
 * be listed or resumed. Each schedule line carries a mark at offset 0 (0 free, -1 taken), which is
 * reset before and after each room.
 */
#include "finishing/FiniResultRows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/Cp932.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/section/PlanSectionGeometry.h"
#include "shell/Global.h"

namespace vorb {

namespace {

constexpr const char* kUp = "↑";
constexpr const char* kDown = "↓";  // a formula line's base quantity
constexpr const char* kBase = "基数量";

// A text field emptied to zero bytes, then given the text.
void Put(FiniResultRow& r, size_t off, size_t cap, const std::string& text) {
  // Clears cap + 1 bytes, the field and one byte past it, so a shorter text never keeps the tail
  // of a longer earlier one.
  std::fill(r.b.begin() + static_cast<std::ptrdiff_t>(off), r.b.begin() + static_cast<std::ptrdiff_t>(off + 1 + cap),
            uint8_t{0});
  if (!text.empty()) r.SetStr(off, cap, text);
}

void PutTag(FiniResultRow& r, const std::string& text) {
  // Clears the whole 24-byte tag area, then writes with the tag's own write cap.
  std::fill(r.b.begin() + row::kTag, r.b.begin() + row::kTag + 24, uint8_t{0});
  if (!text.empty()) r.SetStr(row::kTag, row::kTagWrite, text);
}

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// A schedule name with an ASCII or full-width asterisk is a title line that names a block, not a
// material.
bool Titled(const std::string& name) { return Has(name, "*") || Has(name, "＊"); }

// The schedule line's fields.
int32_t LineCode(const FiniListBzRec& l) { return l.I32(116); }
std::string LineName(const FiniListBzRec& l) { return l.Str(120, 100); }
// Offset 0 holds the line's mark: -1 once the line is taken for a block, and any other value
// counts as free.
bool LineFree(const FiniListBzRec& l) { return l.I32(0) != -1; }

// A blank row: the room's name, index and part code of `like`, nothing else.
FiniResultRow Blank(const FiniResultRow& like) {
  FiniResultRow r;
  // All bytes are copied first so the room name, room index and part code survive; every count,
  // quantity and text field is then cleared.
  r.b = like.b;
  for (size_t off : {row::kFlag, row::kKind, row::kCount, row::kSeq}) r.SetI32(off, 0);
  r.SetF32(row::kQty, 0);
  Put(r, 8, 40, "");
  for (size_t off : {row::kName, row::kSpec, row::kWork, row::kNote}) Put(r, off, 100, "");
  Put(r, row::kUnit, 20, "");
  Put(r, row::kFormula, 200, "");
  PutTag(r, "");
  return r;
}

// The name of a collected row by its part code and side.
std::string CollectedName(int32_t code, int side, const std::string& rest) {
  // Example: code 302 gives group 3 and sub 2, and side 1 gives "外面". For 304 the name is the text
  // after the first '*' of `rest` up to the next ']', so "2x*ab]c" gives "ab".
  const int32_t group = code / 100, sub = code % 100;
  switch (group) {
    case 1:
      return "【床】";
    case 2:
      return sub == 1 ? "【天井】" : sub == 2 ? "【回縁】" : "";
    case 3:
      if (sub >= 1 && sub <= 3) return side == 1 ? "外面" : side == 2 ? "内面" : "";
      if (sub == 4) {
        const size_t star = rest.find('*');
        if (star == std::string::npos) return "";
        const size_t close = rest.find(']', star + 1);
        return rest.substr(star + 1, close == std::string::npos ? std::string::npos : close - star - 1);
      }
      return "";
    case 4:
      return "【巾木】";
    case 5:
      return "【その他】";
    default:
      return "";
  }
}

// The pick row's fields split at "\".
std::vector<std::string> Split(const std::string& s, char sep) {
  // Always yields at least one field: an empty text gives one empty field, and a text with one
  // separator gives two fields.
  std::vector<std::string> out(1);
  for (char ch : s) {
    if (ch == sep)
      out.emplace_back();
    else
      out.back() += ch;
  }
  return out;
}

bool IsNumber(const std::string& s, int32_t& v) {
  // Only 1 to 6 ASCII digits pass, so signs and spaces are refused and atoi cannot overflow.
  if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return false;
  v = std::atoi(s.c_str());
  return true;
}

}  // namespace

// --- the floor's work lists ------------------------------------------------

void FreeFloorResultRows(FinishResults& r) { r.Results.clear(); }

void FreeAdjustmentRowCopies(FiniResultWork& rw) { rw.Saved.clear(); }

void KeepAdjustmentRows(const FinishResults& r, FiniResultWork& rw) {
  FreeAdjustmentRowCopies(rw);
  // Only rows whose tag holds an underscore are kept as adjustments, so they can be laid back
  // after the room is recalculated.
  for (const FiniResultRow& row : r.Results)
    if (Has(row::Tag(row), "_")) rw.Saved.push_back(row);
}

void ResetScheduleItemMarks(FinishResults& r) {
  for (FiniListBzRec& l : r.ListMaterials) l.SetI32(0, 0);
}

// --- one room ----------------------------------------------------------------

bool CollectRoomFormulaResults(FiniContext& c, FiniWork& w, FiniResultWork& rw, int32_t room) {
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c.Model.Cur(), kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return true;
  CpxRoom& r = rooms[static_cast<size_t>(room)];
  // The room is marked calculated and written back before any row is built, so the mark stays even
  // when the run is abandoned below.
  r.Calculated = 1;
  WriteRoomList(c.Model.Cur(), kFiniRooms, rooms);
  // Every part-list entry is opened again for exterior insulation; an entry used later is set to
  // -1.
  for (FiniListRow& p : w.FiniPartList) p.Index = 0;
  rw.Work.clear();
  w.PickRows.clear();
  // Each line is read as a three-digit part code, then a side digit, a text holding "↓", and a
  // value after '='. Example: a line starting "3011" that holds "=12.5" gives part 301, side 1 and
  // quantity 12.5. A value within 0.01 of zero makes no row.
  for (const std::string& line : w.FormulaLines) {
    if (line.size() < 4) continue;
    const std::string rest = line.substr(3);
    if (!Has(rest, kDown)) continue;
    const int32_t code = std::atoi(line.substr(0, 3).c_str());
    const int side = rest[0] - '0';
    const size_t eq = rest.find('=');
    if (eq == std::string::npos) continue;
    const float value = std::strtof(rest.c_str() + eq + 1, nullptr);
    if (std::abs(value) <= 0.01f) continue;
    FiniResultRow row;
    row.SetI32(row::kKind, 1);
    row.SetStr(row::kRoomName, 100, r.Name);
    row.SetI32(row::kRoom, room);
    row.SetI32(row::kPart, code);
    Put(row, row::kName, 100, CollectedName(code, side, rest));
    row.SetF32(row::kQty, value);
    row.SetI32(row::kCount, 1);
    rw.Work.push_back(row);
  }
  ExpandRowsBySchedule(c, w, rw, room);
  // If ApplyTag is above 9000 after expansion, the room's rows, the schedule marks and the formula
  // lines are all dropped, and false reports that the room was not collected.
  if (c.State.ApplyTag > 9000) {
    rw.Work.clear();
    ResetScheduleItemMarks(c.Results);
    w.FormulaLines.clear();
    return false;
  }
  // ReapplyRoomAdjustments leaves its result in rw.Merged, and the room's results are taken from
  // there.
  if (c.State.KeepAdjustments) ReapplyRoomAdjustments(w, rw, room);
  c.Results.RoomResults = rw.Merged;
  ReplaceRoomFinals(c.Results, room);
  // Marks are cleared again so the next room starts with every schedule line free.
  ResetScheduleItemMarks(c.Results);
  return true;
}

void ApplyCeilingVoidClass(FiniResultRow& r, const CpxRoom& room, int32_t floor) {
  std::string spec = r.Str(row::kSpec, 100);
  std::string mark = "?";
  size_t at = spec.find(mark);
  // The ASCII mark is tried first, and only the first mark found is replaced.
  if (at == std::string::npos) {
    mark = "？";
    at = spec.find(mark);
  }
  if (at == std::string::npos) return;
  // The height is storey height plus slab level minus Ch. Example: 3.5 + 0 - 2.6 = 0.9, so the
  // class is "<1.5m".
  const float h = StoreyHeightOf(floor) + room.SlabLevel - room.Ch;
  const char* cls = h <= 1.5f ? "<1.5m" : h <= 2.5f ? "=1.5m～2.5m" : ">2.5m";
  Put(r, row::kSpec, 100, CutToBytes(spec.substr(0, at) + cls + spec.substr(at + mark.size()), 100));
}

void AddOuterInsulationRows(FiniContext& c, FiniWork& w, FiniResultWork& rw, const FiniResultRow& cur) {
  // The entry that ExpandRowsBySchedule set to 1 is set to -1 at once, so it is used once even
  // when it adds no row.
  auto entry = std::find_if(w.FiniPartList.begin(), w.FiniPartList.end(), [](const FiniListRow& p) { return p.Index == 1; });
  if (entry == w.FiniPartList.end()) return;
  entry->Index = -1;
  const int32_t code = entry->Code;
  // (quantity row, text row) of the first and second item.
  struct Item {
    int q, t;
  };
  std::vector<Item> items;
  // Each part code reads fixed places of the state's exterior quantities and texts, and a place
  // past the end reads quantity 0 and empty texts. Other codes add nothing.
  switch (code) {
    case 101: items = {{4, 5}}; break;
    case 201: items = {{3, 4}}; break;
    case 301: items = {{0, 1}, {5, 6}}; break;
    case 302: items = {{1, 2}}; break;
    case 303: items = {{2, 3}, {6, 7}}; break;
    default: return;
  }
  const FiniPanelState& s = c.State;
  struct Found {
    float qty;
    std::array<std::string, 3> text;
  };
  std::vector<Found> found;
  for (const Item& it : items) {
    Found f{0, {}};
    if (it.q < static_cast<int>(s.OuterQuantities.size())) f.qty = s.OuterQuantities[static_cast<size_t>(it.q)];
    if (it.t < static_cast<int>(s.OuterTexts.size())) f.text = s.OuterTexts[static_cast<size_t>(it.t)];
    found.push_back(f);
  }
  float sum = 0;
  for (const Found& f : found) sum += f.qty;
  // Nothing is added when the items sum to 0.1 or less.
  if (sum <= 0.1f) return;
  // Two items with equal name and specification become one row with their summed quantity; for
  // example, 3 and 2 give one row of 5.
  if (found.size() == 2 && found[0].text[0] + found[0].text[1] == found[1].text[0] + found[1].text[1]) {
    found[0].qty = sum;
    found.pop_back();
  }
  // The heading copies the collected row, so it keeps its quantity and every field other than code
  // and name.
  FiniResultRow head = cur;
  head.SetI32(row::kPart, code);
  Put(head, row::kName, 100, "【外面断熱】");
  rw.Merged.push_back(head);
  for (const Found& f : found) {
    // An item of 0.1 or less gets no row, though it still counted in the sum.
    if (f.qty <= 0.1f) continue;
    FiniResultRow m = head;
    Put(m, row::kName, 100, f.text[0]);
    Put(m, row::kSpec, 100, f.text[1]);
    Put(m, row::kUnit, 20, CutToBytes(f.text[2], 20));
    Put(m, row::kWork, 100, s.OuterWorkType);
    Put(m, row::kNote, 100, "");
    Put(m, row::kFormula, 200, "");
    PutTag(m, "");
    m.SetF32(row::kQty, f.qty);
    m.SetI32(row::kCount, 1);
    m.SetI32(row::kSeq, 0);
    rw.Merged.push_back(m);
  }
  // The block ends like every schedule block, with a "↑" base-quantity row and then a blank row.
  FiniResultRow base = head;
  Put(base, row::kName, 100, kUp);
  Put(base, row::kNote, 100, kBase);
  rw.Merged.push_back(base);
  rw.Merged.push_back(Blank(head));
}

void ExpandRowsBySchedule(FiniContext& c, FiniWork& w, FiniResultWork& rw, int32_t room) {
  ResetScheduleItemMarks(c.Results);
  std::vector<FiniListBzRec>& lines = c.Results.ListMaterials;
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c.Model.Cur(), kFiniRooms);
  // at() throws for a room index outside the list.
  const CpxRoom& rm = rooms.at(static_cast<size_t>(room));
  ScheduleRangeRow range;
  // An individual room (Kind 1) reads range row 0, and other rooms read their own index; a missing
  // row leaves the default range. The last index is cut to the schedule's last line, and a
  // negative first index keeps the loops below from running.
  const size_t at = rm.Kind == 1 ? 0 : static_cast<size_t>(room);
  if (at < rw.RangeRows.size()) range = rw.RangeRows[at];
  // The range held inside the schedule's lines.
  const int32_t rf = range.First, rl = std::min<int32_t>(range.Last, static_cast<int32_t>(lines.size()) - 1);
  rw.Merged.clear();
  auto line = [&](int32_t i) -> FiniListBzRec& { return lines[static_cast<size_t>(i)]; };

  // Each collected row is copied, so rewriting R's texts to build the block leaves rw.Work as it
  // was.
  for (FiniResultRow R : rw.Work) {
    const int32_t code = R.I32(row::kPart);
    const int32_t group = code / 100 * 100;
    const std::string label = row::Name(R);
    // a. The exterior insulation of a bulk room.
    if (rm.Kind == 0) {
      // 303 is tried after the row's own code only for codes above 302. Each unused part-list
      // entry found (Index not -1) is set to 1 and handed to AddOuterInsulationRows, whose rows go
      // in front of this row's block.
      for (int32_t want : {code, 303}) {
        if (want == 303 && code <= 302) break;
        auto e = std::find_if(w.FiniPartList.begin(), w.FiniPartList.end(),
                              [want](const FiniListRow& p) { return p.Index != -1 && p.Code == want; });
        if (e == w.FiniPartList.end()) continue;
        e->Index = 1;
        AddOuterInsulationRows(c, w, rw, R);
      }
    }
    // b. The run of the schedule's lines of the part.
    int32_t first = -1, last = -1;
    // Only the first unbroken run of the code's lines is taken, and each line in it is set free
    // for the search below.
    for (int32_t i = rf; i >= 0 && i <= rl; ++i) {
      if (LineCode(line(i)) == code) {
        line(i).SetI32(0, 0);
        last = i;
        if (first < 0) first = i;
      } else if (first >= 0) {
        break;
      }
    }
    // c. Where the materials start (-1 none).
    int32_t start = -1;
    // For walls, a title line containing the row's label is taken, and the materials start on the
    // next line. A header row named 【label】 is pushed for each free line tried.
    if (first >= 0 && group == 300) {
      for (int32_t i = first; i <= last && start < 0; ++i) {
        if (!LineFree(line(i))) continue;
        for (int32_t j = i; j <= last; ++j) {
          const std::string name = LineName(line(j));
          if (Has(name, label.c_str()) && Titled(name)) {
            line(j).SetI32(0, -1);
            start = j + 1;
            break;
          }
        }
        Put(R, row::kName, 100, CutToBytes("【" + label + "】", 100));
        rw.Merged.push_back(R);
        if (start >= 0) break;
        // With ApplyItem 0 and no title found, the first untitled line other than "↑" becomes the
        // start. It is sought first from the first line still marked 0 at or after i, then from i
        // itself. ApplyItem 1 stops with the header only.
        if (c.State.ApplyItem == 0) {
          int32_t from = i;
          while (from <= last && line(from).I32(0) != 0) ++from;
          for (int pass = 0; pass < 2 && start < 0; ++pass)
            for (int32_t j = pass == 0 ? from : i; j <= last; ++j) {
              const std::string name = LineName(line(j));
              if (!Titled(name) && name != kUp) {
                line(j).SetI32(0, -1);
                start = j;
                break;
              }
            }
          if (start >= 0) break;
        } else if (c.State.ApplyItem == 1) {
          break;
        }
      }
    } else if (first >= 0) {
      // Other parts start at the first free line of their run.
      for (int32_t i = first; i <= last; ++i)
        if (LineFree(line(i))) {
          start = i;
          break;
        }
    }
    // d. The materials, up to the first "↑".
    for (int32_t i = start; start >= 0 && i <= last; ++i) {
      // Each material row keeps R's collected quantity and takes name, specification, unit and
      // work kind from the schedule line; a void mark in the specification is replaced by its
      // height class.
      const FiniListBzRec& l = line(i);
      if (LineName(l) == kUp) break;
      Put(R, row::kName, 100, LineName(l));
      Put(R, row::kSpec, 100, l.Str(221, 100));
      Put(R, row::kUnit, 20, l.Str(322, 20));
      Put(R, row::kWork, 100, l.Str(343, 100));
      ApplyCeilingVoidClass(R, rm, c.Model.CurFloor);
      Put(R, row::kNote, 100, "");
      PutTag(R, "");
      rw.Merged.push_back(R);
    }
    // e, f. The base quantity and a blank row.
    FiniResultRow base = R;
    // R still holds the last material's texts here, so they are cleared for the base row.
    Put(base, row::kName, 100, kUp);
    Put(base, row::kSpec, 100, "");
    Put(base, row::kUnit, 20, "");
    Put(base, row::kWork, 100, "");
    Put(base, row::kNote, 100, kBase);
    rw.Merged.push_back(base);
    rw.Merged.push_back(Blank(R));
  }

  // Other items: the room's lines of 501, one row each, quantity 1.
  int32_t first = -1, last = -1;
  // Every 501 line in the range is marked, not only the first run. Rows are then made from the
  // first such line to the last, stopping at any "↑", each with quantity 1 and with no base or
  // blank row.
  for (int32_t i = rf; i >= 0 && i <= rl; ++i)
    if (LineCode(line(i)) == 501) {
      line(i).SetI32(0, 0);
      if (first < 0) first = i;
      last = i;
    }
  for (int32_t i = first; first >= 0 && i <= last; ++i) {
    const FiniListBzRec& l = line(i);
    if (LineName(l) == kUp) break;
    FiniResultRow r;
    r.SetI32(row::kKind, 1);
    r.SetStr(row::kRoomName, 100, rm.Name);
    r.SetI32(row::kRoom, room);
    r.SetI32(row::kPart, 501);
    r.SetStr(row::kName, 100, LineName(l));
    r.SetStr(row::kSpec, 100, l.Str(221, 100));
    r.SetStr(row::kUnit, 20, l.Str(322, 20));
    r.SetStr(row::kWork, 100, l.Str(343, 100));
    r.SetF32(row::kQty, 1.0f);
    r.SetI32(row::kCount, 1);
    rw.Merged.push_back(r);
  }
}

// --- corrections carried over -------------------------------------------------

int32_t FindUntitledBlockStart(const std::vector<FiniResultRow>& rows, int32_t code, int32_t n) {
  // Returns 9999 when the n-th block is missing or titled. Example: with rows of the code at "↑"
  // 3, blank 4, materials 5 and 6, and "↑" 7, n = 1 finds 7, walks back to 3 and returns 5.
  int32_t end = 9999, seen = -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].I32(row::kPart) == code && row::Name(rows[i]) == kUp && ++seen == n) {
      end = static_cast<int32_t>(i);
      break;
    }
  if (end == 9999) return 9999;
  for (int32_t i = end - 1; i >= 0; --i) {
    const FiniResultRow& r = rows[static_cast<size_t>(i)];
    if (r.I32(row::kPart) != code) continue;
    const std::string name = row::Name(r);
    // A title row met before the earlier "↑" shows the block is titled.
    if (name.rfind("【", 0) == 0) return 9999;
    if (name == kUp) {
      // The block begins after the blank row that closes the one before.
      int32_t k = i + 1;
      while (k < end && rows[static_cast<size_t>(k)].I32(row::kCount) == 0 && row::Name(rows[static_cast<size_t>(k)]).empty()) ++k;
      return k;
    }
  }
  // With no earlier "↑", the block is taken to start at row 0.
  return 0;
}

void ReapplyRoomAdjustments(FiniWork& w, FiniResultWork& rw, int32_t room) {
  rw.Work.clear();
  w.PickRows.clear();
  w.ScratchRows.clear();
  std::vector<FiniListRow>& picks = w.PickRows;
  for (size_t k = 0; k < rw.Saved.size(); ++k) {
    const FiniResultRow& s = rw.Saved[k];
    if (s.I32(row::kRoom) != room) continue;
    const std::string tag = row::Tag(s);
    // Each saved row of the room becomes a pick. Code is the part. Index is k + 9001 for a
    // "noadj_" tag (given back unchanged) and -1 otherwise (not placed). Value is the quantity to
    // subtract. Text joins the tag, the note and k with backslashes.
    picks.push_back({s.I32(row::kPart), Has(tag, "noadj_") ? static_cast<int32_t>(k) + 9001 : -1, row::Qty(s),
                     tag + "\\" + row::Note(s) + "\\" + std::to_string(k)});
  }
  std::vector<FiniResultRow>& merged = rw.Merged;
  // 2. The target row of each correction.
  for (size_t t = 0; t < picks.size(); ++t) {
    FiniListRow& p = picks[t];
    if (p.Index >= 9000) continue;
    // The tag reads title_n. A title holding 【 targets the row after the part's first row whose
    // name contains it, unless that row is "↑" (an empty block). A title starting "NonTitle"
    // targets the n-th untitled block.
    const std::string tag = Split(p.Text, '\\')[0];
    const size_t us = tag.find('_');
    const std::string title = tag.substr(0, us);
    const int32_t n = us == std::string::npos ? 0 : std::atoi(tag.c_str() + us + 1);
    int32_t target = 9999;
    if (Has(title, "【")) {
      for (size_t i = 0; i < merged.size(); ++i)
        if (merged[i].I32(row::kPart) == p.Code && Has(row::Name(merged[i]), title.c_str())) {
          if (i + 1 < merged.size() && row::Name(merged[i + 1]) != kUp) target = static_cast<int32_t>(i + 1);
          break;
        }
    } else if (title.rfind("NonTitle", 0) == 0) {
      target = FindUntitledBlockStart(merged, p.Code, n);
    }
    if (target < 9000) {
      p.Index = target;
      FiniResultRow& r = merged[static_cast<size_t>(target)];
      // The pick's number is appended to the target row's formula as a backslash mark, and the
      // marks are read back and stripped below.
      r.SetStr(row::kFormula, 200, CutToBytes(row::Formula(r) + "\\" + std::to_string(t), 200));
    }
  }
  // 3. The layer range of each correction within its block.
  for (size_t q = 0; q < merged.size(); ++q) {
    const std::vector<std::string> marks = Split(row::Formula(merged[q]), '\\');
    if (marks.size() < 2) continue;
    // c counts the block's layers, from the marked row down to the next "↑".
    int32_t c = 0;
    for (size_t i = q; i < merged.size() && row::Name(merged[i]) != kUp; ++i) ++c;
    const int32_t qi = static_cast<int32_t>(q);
    for (size_t m = 1; m < marks.size(); ++m) {
      int32_t t = 0;
      if (!IsNumber(marks[m], t) || static_cast<size_t>(t) >= picks.size()) continue;
      FiniListRow& p = picks[static_cast<size_t>(t)];
      const std::vector<std::string> fields = Split(p.Text, '\\');
      const std::string note = fields.size() > 1 ? fields[1] : std::string();
      // The note reads prefix[range]. "A" takes every layer and a number takes one layer; lo-hi
      // takes a span, where lo may be "T" (top) and hi may be "B" (bottom) or a number past the
      // last layer, which is cut to it. Example: with c = 4 at row 10, [2-9] takes rows 11 to 13.
      // Each taken row gets the prefix appended to its note and the pick's value subtracted. A
      // note with no brackets takes nothing.
      const size_t open = note.find('[');
      const std::string pre = note.substr(0, open);
      std::string lo, hi;
      if (open != std::string::npos) {
        const size_t close = note.find(']', open);
        const std::string inner = note.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        const size_t dash = inner.find('-');
        if (dash == std::string::npos) {
          hi = inner;
        } else {
          lo = inner.substr(0, dash);
          hi = inner.substr(dash + 1);
        }
      }
      int32_t first = 9999, last = 9999, v = 0;
      if (lo.empty()) {
        if (hi == "A" && c > 0) {
          first = qi;
          last = qi + c - 1;
        } else if (IsNumber(hi, v) && v >= 1 && v <= c) {
          first = last = qi + v - 1;
        }
      } else {
        if (lo == "T")
          first = qi;
        else if (IsNumber(lo, v) && v >= 1 && v <= c)
          first = qi + v - 1;
        if (first != 9999) {
          if (hi == "B")
            last = qi + c - 1;
          else if (IsNumber(hi, v) && v >= 1)
            last = v > c ? qi + c - 1 : qi + v - 1;
        }
      }
      if (first != 9999 && last != 9999 && first <= last) {
        for (int32_t i = first; i <= last; ++i) {
          FiniResultRow& r = merged[static_cast<size_t>(i)];
          r.SetStr(row::kNote, 100, CutToBytes(row::Note(r) + pre, 100));
          r.SetF32(row::kQty, row::Qty(r) - p.Value);
        }
      } else {
        // A range that takes no layer rejects the pick even though its target was found.
        p.Index = -1;
      }
    }
  }
  // 4. The rows again, each block's corrections after its base quantity.
  std::vector<int32_t> remembered;
  // The rows are rebuilt in rw.Work. Marks are stripped from formulas and remembered until the
  // block's "↑"; the placed saved rows then follow it, then one blank row if any was added.
  for (const FiniResultRow& m : merged) {
    FiniResultRow copy = m;
    const std::vector<std::string> marks = Split(row::Formula(m), '\\');
    if (marks.size() > 1) {
      Put(copy, row::kFormula, 200, "");
      for (size_t k = 1; k < marks.size(); ++k) {
        int32_t t = 0;
        if (IsNumber(marks[k], t)) remembered.push_back(t);
      }
    }
    rw.Work.push_back(copy);
    if (row::Name(m) != kUp || remembered.empty()) continue;
    bool appended = false;
    for (int32_t t : remembered) {
      FiniListRow& p = picks[static_cast<size_t>(t)];
      // Only a correction that was put in place comes back here; one that
      // found no place is listed as rejected.
      if (p.Index < 0 || p.Index >= 9000) continue;
      const size_t k = static_cast<size_t>(std::atoi(Split(p.Text, '\\').back().c_str()));
      rw.Work.push_back(rw.Saved[k]);
      // Index 0 keeps the pick out of the rejected list.
      p.Index = 0;
      appended = true;
    }
    if (appended) rw.Work.push_back(Blank(copy));
    remembered.clear();
  }
  // 5. The rows that come back unchanged.
  for (const FiniListRow& p : picks)
    if (p.Index > 9000) rw.Work.push_back(rw.Saved[static_cast<size_t>(p.Index - 9001)]);
  // The rebuilt rows, with the unchanged "noadj_" rows last, become the merged rows. Picks still
  // at -1 then go to rw.Rejected, which keeps rows across rooms until ResetRoomResultRows clears
  // it.
  merged = rw.Work;
  // 7. What found no place.
  for (const FiniListRow& p : picks)
    if (p.Index == -1) rw.Rejected.push_back(rw.Saved[static_cast<size_t>(std::atoi(Split(p.Text, '\\').back().c_str()))]);
}

std::vector<std::vector<std::string>> RejectedAdjustmentRows(const FiniResultWork& rw) {
  std::vector<std::vector<std::string>> out;
  // When nothing was rejected, no rows are returned, not even the header.
  if (rw.Rejected.empty()) return out;
  out.push_back({"部屋名", "部位/調整対象", "範囲", "計算式", "名称)", "仕様", "結果"});
  for (const FiniResultRow& r : rw.Rejected) {
    const std::string tag = row::Tag(r);
    std::string title;
    // The title is the part of the tag before '_' when the tag holds 】; a ditto mark in it shows
    // as 【〃】.
    if (Has(tag, "】")) {
      title = tag.substr(0, tag.find('_'));
      if (Has(title, "〃")) title = "【〃】";
    }
    std::string word;
    switch (r.I32(row::kPart)) {
      case 101: word = "床"; break;
      case 201: word = "天井"; break;
      case 202: word = "回縁"; break;
      case 301: word = "RC壁"; break;
      case 302: word = "柱"; break;
      case 303: word = "梁"; break;
      case 304: word = "2次壁"; break;
      case 401: word = "RC巾木"; break;
      case 402: word = "柱"; break;
      case 403: word = "2次壁"; break;
      case 501: word = "雑"; break;
      case 502: word = "柱出隅"; break;
      case 503: word = "柱入隅"; break;
      case 504: word = "梁出隅"; break;
      default: break;
    }
    out.push_back({r.Str(row::kRoomName, 100), word + ":" + title, row::Note(r), row::Formula(r), row::Name(r),
                   r.Str(row::kSpec, 100), FormatUp2(row::Qty(r))});
  }
  return out;
}

void AppendResumeSeparator(FinishResults& r, FiniResultWork& rw, const FiniResultRow& like, int32_t code, int32_t n) {
  rw.Work.clear();
  FiniResultRow blank = Blank(like);
  blank.SetI32(row::kPart, code);
  rw.Work.push_back(blank);
  // rw.Work is replaced by one separator row, and n copies are appended to the results.
  for (int32_t k = 0; k < n; ++k) r.Results.push_back(blank);
}

void ResetRoomResultRows(FinishResults& r, FiniResultWork& rw, int32_t choice) {
  // Only choice 0 resumes rejected rows; every choice clears the flags and the rejected list.
  if (choice == 0) {
    // The count is fixed before rows are appended, so resumed rows are never walked.
    const size_t walked = r.Results.size();
    for (size_t i = 0; i < walked; ++i) {
      if (r.Results[i].I32(row::kFlag) == -1) continue;
      const int32_t code = r.Results[i].I32(row::kPart), room = r.Results[i].I32(row::kRoom);
      const FiniResultRow like = r.Results[i];
      // The run of rows from i with the same part code is flagged -1 so it is handled once.
      for (size_t j = i; j < walked && r.Results[j].I32(row::kPart) == code; ++j) r.Results[j].SetI32(row::kFlag, -1);
      bool matched = false, first = true;
      // Only the first unbroken stretch of matching rejected rows is resumed for this run. Before
      // the first of them go two blank separators; each gets an empty note and the tag "Resumed",
      // and a -1 flag so no later run takes it again.
      for (FiniResultRow& x : rw.Rejected) {
        const bool match = x.I32(row::kFlag) != -1 && x.I32(row::kRoom) == room && x.I32(row::kPart) == code;
        if (!match) {
          if (matched) break;
          continue;
        }
        matched = true;
        if (first) AppendResumeSeparator(r, rw, like, code, 2);
        first = false;
        FiniResultRow copy = x;
        Put(copy, row::kNote, 100, "");
        PutTag(copy, "Resumed");
        r.Results.push_back(copy);
        x.SetI32(row::kFlag, -1);
      }
    }
  }
  // Every flag, on old rows and appended ones alike, is cleared.
  for (FiniResultRow& x : r.Results) x.SetI32(row::kFlag, 0);
  rw.Rejected.clear();
}

}  // namespace vorb
