/*
 * Checks one or all rooms of the current floor against the finishes schedule in
 * c.Results.ListMaterials. CheckRoomParts reads each room's lines, columns and beams from the plan
 * and stores kHas for every sub-part the room has: the RC wall, column and beam states in a check
 * row, and the secondary-wall kinds in a parallel range row. CheckFiniSchedule then finds each
 * room's run of schedule lines by its master index. It lowers kHas to kInner where a line of the
 * matching code exists and to kMissing where none does, and raises kInner to kNeither when the
 * room has exterior faces. Finally it asks whether the titled lines name both faces. Any row left
 * unclear becomes a panel row, and the state's apply flags are set only when no row is unclear.
 */
#include "finishing/FiniScheduleCheck.h"

#include <algorithm>

#include "plan/rooms/PlanRooms.h"

namespace vorb {

namespace {

// State codes of one sub-part, stored in the rows: kHas means the room has the part but no
// schedule line has been matched yet, and kInner means matched lines with no exterior face. Only
// kNeither (above 5000) is refined further into kOuterNamed, kInnerNamed or kBoth, and kMissing
// means no line at all.
constexpr int32_t kHas = -1, kInner = 1, kNeither = 5555, kOuterNamed = 7777, kInnerNamed = 8888, kBoth = 9999,
                  kMissing = -9999;

bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
// A titled name starts with an ASCII "*" or a full-width "＊"; rfind at position 0 is a prefix
// test.
bool Titled(const std::string& name) { return name.rfind("*", 0) == 0 || name.rfind("＊", 0) == 0; }

// The secondary-wall kind of a wall name: the text after its first "*" up
// to the first digit.
std::string Wall2Kind(const std::string& name) {
  const size_t star = name.find('*');
  std::string kind;
  // Gathers every character after the first "*" until a digit or the end, e.g. "*AB3x" gives "AB"
  // and "*AB" gives "AB".
  for (size_t i = star + 1; i < name.size() && (name[i] < '0' || name[i] > '9'); ++i) kind += name[i];
  return kind;
}

// Clear counts a part that is absent (0) or whose faces are all named (kBoth, the only code above
// 9000) as needing no report.
bool Clear(int32_t state) { return state == 0 || state > 9000; }

// Copies list[First, End) clipped to the list: First -2, End 3 on a two-element list copies
// indices 0 and 1, and an empty or inverted range copies nothing.
template <class R>
std::vector<R> RunOf(const std::vector<R>& list, RoomRange g) {
  std::vector<R> out;
  for (int32_t k = std::max(g.First, 0); k < g.End && static_cast<size_t>(k) < list.size(); ++k)
    out.push_back(list[static_cast<size_t>(k)]);
  return out;
}

}  // namespace

// kHas, 0 and any other code give an empty mark.
std::string ScheduleStateMark(int32_t state) {
  switch (state) {
    case kInner: return "△内面";
    case kNeither: return "△外面　△内面";
    case kOuterNamed: return "○外面　△内面";
    case kInnerNamed: return "△外面　○内面";
    case kBoth: return "○";
    case kMissing: return "×";
    default: return "";
  }
}

// The secondary-wall mark carries the kinds in parentheses, so the panel shows which kinds lack a
// titled line.
std::string ScheduleWall2Mark(int32_t state, const std::string& kinds) {
  switch (state) {
    case kNeither: return "△(" + kinds + ")";
    case kBoth: return "○";
    case kMissing: return "×(" + kinds + ")";
    default: return "";
  }
}

// A room index outside the room list adds no rows, so CheckRows and RangeRows stay the same
// length.
void CheckRoomParts(const PlanFloor& f, FiniResultWork& rw, int32_t room) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  const CpxRoom& r = rooms[static_cast<size_t>(room)];
  ScheduleCheckRow check;
  // The text is "MasterIndex\Name"; CheckFiniSchedule parses the number before the backslash as
  // the schedule key and prints the name after it.
  check.Text = std::to_string(r.MasterIndex) + "\\" + r.Name;
  const std::vector<CpxRoomLine> lines = RunOf(ReadRoomList<CpxRoomLine>(f, kFiniRoomLines), r.Lines);
  int32_t wall = 0;
  for (const CpxRoomLine& l : lines) {
    // Lines of kind 1 mark a column and lines of kind 5 mark a wall; the scan stops once both are
    // found.
    if (l.Kind == 1) check.Column = kHas;
    if (l.Kind == 5) wall = kHas;
    if (check.Column == kHas && wall == kHas) break;
  }
  const std::vector<RoomPartRec> beams = RunOf(ReadRoomList<RoomPartRec>(f, kFiniRoomBeams), r.Beams);
  // An object index outside PlanObjects yields kind 0, which counts as neither a column nor a
  // beam.
  const auto objectKind = [&f](int32_t o) {
    return o >= 0 && static_cast<size_t>(o) < f.PlanObjects.size() ? f.PlanObjects[static_cast<size_t>(o)].Kind : 0;
  };
  // For a room of kind 0, columns and beams come from the kinds of the plan objects its beam
  // records point at, and a beam only counts with a Mark other than -1. Other rooms use a
  // non-empty column range and the first beam record's Mark.
  if (r.Kind == 0) {
    for (const RoomPartRec& b : beams) {
      const int32_t kind = objectKind(b.Member);
      if (kind == 1) check.Column = kHas;
      if (kind == 2 && b.Mark != -1) {
        check.Beam = kHas;
        break;
      }
    }
  } else {
    if (r.Columns.End > r.Columns.First) check.Column = kHas;
    if (!beams.empty() && beams.front().Mark != -1) check.Beam = kHas;
  }
  // The wall state travels as a float in the row and is read back as an integer by
  // CheckFiniSchedule.
  check.Wall = static_cast<float>(wall);
  ScheduleRangeRow range;
  for (const CpxRoomLine& l : lines) {
    if (l.Kind != 5) continue;
    std::string name = l.WallName;
    // In a kind-0 room the wall's name is that of the plan object behind the line. A Back outside
    // PlanObjects gives an empty name, which the "*" test then skips.
    if (r.Kind == 0)
      name = l.Back >= 0 && static_cast<size_t>(l.Back) < f.PlanObjects.size()
                 ? f.PlanObjects[static_cast<size_t>(l.Back)].Name
                 : std::string();
    if (!Has(name, "*")) continue;
    const std::string kind = Wall2Kind(name);
    // Each kind is added once with a "_" after it, so two walls of kind A and one of kind B give
    // "A_B_".
    if (!Has(range.Text, kind + "_")) range.Text += kind + "_";
    range.Wall2 = kHas;
  }
  // Both rows are pushed together so index i of each refers to the same room.
  rw.CheckRows.push_back(check);
  rw.RangeRows.push_back(range);
}

FiniScheduleCheck CheckFiniSchedule(FiniContext& c, FiniResultWork& rw, int32_t room) {
  const PlanFloor& f = c.Model.Cur();
  // Rows from an earlier call are dropped so that row i matches checked[i]; each index in checked
  // is in range, so CheckRoomParts adds exactly one pair for it.
  rw.CheckRows.clear();
  rw.RangeRows.clear();
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  std::vector<int32_t> checked;
  // A negative room checks every room. An index past the end checks none, and the result is then
  // Done and not Unclear.
  if (room < 0) {
    for (size_t k = 0; k < rooms.size(); ++k) checked.push_back(static_cast<int32_t>(k));
  } else if (static_cast<size_t>(room) < rooms.size()) {
    checked.push_back(room);
  }
  for (int32_t k : checked) CheckRoomParts(f, rw, k);
  const std::vector<FiniListBzRec>& lines = c.Results.ListMaterials;
  const std::vector<CpxRoomLine> allLines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  const std::vector<RoomPartRec> allColumns = ReadRoomList<RoomPartRec>(f, kFiniRoomColumns);
  const std::vector<RoomPartRec> allBeams = ReadRoomList<RoomPartRec>(f, kFiniRoomBeams);
  int32_t problems = 0;
  // A heading row of seven columns; each problem row also has seven.
  std::vector<std::vector<std::string>> rows{{"部屋名", "RC壁(外/内)", "柱(外/内)", "梁(外/内)", "2次壁", "備考", ""}};
  for (size_t i = 0; i < rw.CheckRows.size(); ++i) {
    ScheduleCheckRow& ch = rw.CheckRows[i];
    ScheduleRangeRow& rg = rw.RangeRows[i];
    int32_t wall = static_cast<int32_t>(ch.Wall), wall2 = static_cast<int32_t>(rg.Wall2);
    // The range of the room's lines.
    const int32_t key = std::atoi(ch.Text.substr(0, ch.Text.find('\\')).c_str());
    int32_t matches = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
      // Field 112 of a schedule line holds the room key. The scan stops at a non-matching line
      // only after two matches; with one match it keeps going, and a later match moves Last on.
      // With no match First and Last are left alone and every loop below is skipped through
      // matches > 0.
      if (lines[k].I32(112) == key) {
        if (matches++ == 0) rg.First = static_cast<int32_t>(k);
        rg.Last = static_cast<int32_t>(k);
      } else if (matches >= 2) {
        break;
      }
    }
    // Which sub-parts the schedule has lines for.
    for (int32_t k = rg.First; matches > 0 && k <= rg.Last; ++k) {
      // Field 116 is the sub-part code: 301 RC wall, 302 column, 303 beam and 304 secondary wall,
      // each lowering only a state still at kHas.
      switch (lines[static_cast<size_t>(k)].I32(116)) {
        case 301: if (wall == kHas) wall = kInner; break;
        case 302: if (ch.Column == kHas) ch.Column = kInner; break;
        case 303: if (ch.Beam == kHas) ch.Beam = kInner; break;
        case 304: if (wall2 == kHas) wall2 = kInner; break;
        default: break;
      }
    }
    // A part the room has but with no schedule line of its code stays at kHas and is reported as
    // missing.
    for (int32_t* s : {&wall, &ch.Column, &ch.Beam, &wall2})
      if (*s == kHas) *s = kMissing;
    // The room's exterior faces: wall and column lines marked exterior,
    // column points and beam pieces picked as exterior.
    const CpxRoom& r = rooms[static_cast<size_t>(checked[i])];
    for (const CpxRoomLine& l : RunOf(allLines, r.Lines)) {
      if (!l.OuterFace) continue;
      // Only states above 0, that is kInner, are raised to kNeither; absent and missing parts keep
      // their state.
      if (l.Kind == 5 && wall > 0) wall = kNeither;
      if (l.Kind == 1 && ch.Column > 0) ch.Column = kNeither;
    }
    for (const RoomPartRec& p : RunOf(allColumns, r.Columns))
      if (p.Selected && ch.Column > 0) ch.Column = kNeither;
    for (const RoomPartRec& p : RunOf(allBeams, r.Beams))
      if (p.Selected && ch.Beam > 0) ch.Beam = kNeither;
    // Whether the titled lines name the faces.
    const std::pair<int32_t*, int32_t> faces[] = {{&wall, 301}, {&ch.Column, 302}, {&ch.Beam, 303}};
    for (const auto& [state, code] : faces) {
      // Only kNeither (5555) gets past this test; absent, kInner and kMissing states are left as
      // they are.
      if (*state <= 5000) continue;
      bool outer = false, inner = false;
      // The scan stops once both face words are found; only lines of the part's code with a titled
      // name count.
      for (int32_t k = rg.First; matches > 0 && k <= rg.Last && !(outer && inner); ++k) {
        const FiniListBzRec& l = lines[static_cast<size_t>(k)];
        const std::string name = l.Str(120, 100);
        if (l.I32(116) != code || !Titled(name)) continue;
        outer = outer || Has(name, "外面");
        inner = inner || Has(name, "内面");
      }
      *state = outer && inner ? kBoth : outer ? kOuterNamed : inner ? kInnerNamed : kNeither;
    }
    // A secondary-wall state above 0 here is kInner. Every kind collected for the room needs its
    // own titled 304 line whose name contains the kind, whether or not the room has exterior
    // faces.
    if (wall2 > 0) {
      std::string missing;
      for (const std::string& kind : [&] {
             std::vector<std::string> out;
             std::string cur;
             // Splits the range text at each "_": "A_B_" gives "A" and "B", and text left after
             // the last "_" is ignored.
             for (char ch2 : rg.Text) {
               if (ch2 == '_') {
                 out.push_back(cur);
                 cur.clear();
               } else {
                 cur += ch2;
               }
             }
             return out;
           }()) {
        bool named = false;
        for (int32_t k = rg.First; matches > 0 && k <= rg.Last && !named; ++k) {
          const FiniListBzRec& l = lines[static_cast<size_t>(k)];
          const std::string name = l.Str(120, 100);
          // named is reassigned for each line, so the loop ends at the first line that matches.
          named = l.I32(116) == 304 && Titled(name) && Has(name, kind);
        }
        if (!named) missing += kind + "/";
      }
      if (!missing.empty()) {
        wall2 = kNeither;
        // With "A" unnamed and "B" named, missing is "A/" and the text becomes "A".
        rg.Text = missing.substr(0, missing.size() - 1);
      } else {
        wall2 = kBoth;
        rg.Text.clear();
      }
    }
    // The final states are written back into the rows, which callers keep after this check.
    ch.Wall = static_cast<float>(wall);
    rg.Wall2 = static_cast<float>(wall2);
    // A room with no unclear part gets its text emptied and adds no panel row.
    if (Clear(wall) && Clear(ch.Column) && Clear(ch.Beam) && Clear(wall2)) {
      ch.Text.clear();
      continue;
    }
    ++problems;
    std::string kinds = rg.Text;
    // A missing secondary wall still holds "A_B_" from CheckRoomParts, which becomes "A/B"; a
    // kNeither text was already rewritten to the "A/B" form above.
    if (wall2 == kMissing) {
      std::replace(kinds.begin(), kinds.end(), '_', '/');
      if (!kinds.empty()) kinds.pop_back();
    }
    rows.push_back({ch.Text.substr(ch.Text.find('\\') + 1), ScheduleStateMark(wall), ScheduleStateMark(ch.Column),
                    ScheduleStateMark(ch.Beam), ScheduleWall2Mark(wall2, kinds), "", ""});
  }
  FiniScheduleCheck out;
  out.Run = FiniRun::Done;
  out.Unclear = problems > 0;
  // The tag and item apply flags are set to 1 only when no room had a problem.
  c.State.ApplyTag = out.Unclear ? 0 : 1;
  c.State.ApplyItem = out.Unclear ? 0 : 1;
  // The panel rows are handed out only when something is unclear; otherwise Rows stays as
  // default-built.
  if (out.Unclear) out.Rows = std::move(rows);
  return out;
}

}  // namespace vorb
