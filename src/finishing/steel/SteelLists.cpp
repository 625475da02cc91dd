/*
 * Keeps each floor's steel member list, in which every member points at a run FirstPiece…EndPiece
 * − 1 of plates in the floor's shared Shapes list. It loads and saves these lists per floor file,
 * and a floor that fails to load is put in Refused and is never written back. When no floor file
 * holds entries beyond the plan editor's own, it builds the first lists from the column and girder
 * lists. An editor buffer (Edit, Work, Loaded, HasPieces), plus a kMarked Hidden word on the
 * member being edited, carries a member through LoadEditMember or TakeEntryRow, then
 * ApplySteelSize, then RegisterEditMember. Deleting and pasting members keep every run consistent
 * with Shapes.
 */
#include "finishing/steel/SteelLists.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "lists/LstFiles.h"
#include "plan/model/PlanLists.h"

namespace vorb {

namespace {

// The Hidden value of the member loaded into the editor, and the Mark value of its plates in
// Shapes.
constexpr int32_t kMarked = 1;

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The plan editor's own entries, which it keeps in the steel files: its
// wall types, and the column and beam sizes of its rooms (kind 1 "C" and
// kind 2 "B"), none with a size text or plates.
bool IsPlanOwnSteelEntry(const SteelMemberRec& r) {
  if (IsSteelWallType(r)) return true;
  // Bare means no size text, no steel flag and an empty plate run, which is EndPiece not past
  // FirstPiece.
  const bool bare = r.SizeText.empty() && r.SteelFlag == 0 && r.EndPiece <= r.FirstPiece;
  return bare && ((r.Kind == 1 && r.Name == "C") || (r.Kind == 2 && r.Name == "B"));
}

// Only members that pass this test appear in the grid and count against kSteelGridRows; the plan
// editor's own entries never do.
bool Listed(const SteelMemberRec& r, int32_t kind) { return r.Kind == kind && !IsPlanOwnSteelEntry(r); }

// A size counts as given only between 0.001 and 9000 in magnitude, so 0 and the 9999 written by
// ApplySteelSize for an unreadable cell both read as empty.
bool SizeGiven(float v) { return std::fabs(v) > 0.001f && std::fabs(v) < 9000.0f; }

// Metres times 1000, rounded to a whole number: 0.25 gives 250.
std::string MillimetreText(float metres) { return std::to_string(Round(double(metres) * 1000.0)); }

// The last two words of a member (bytes 128 … 135) cleared.
void ClearTail(SteelMemberRec& r) { std::fill(r.Raw.begin() + 128, r.Raw.end(), uint8_t{0}); }

// Removes the plates first … end − 1 of a floor; the runs of the members
// after them move down.
void RemoveRun(SteelFloorList& fl, int32_t first, int32_t end) {
  // Both bounds are clamped into the list, and end is clamped to no less than first, so a stale or
  // reversed run removes nothing outside Shapes and n is never negative.
  first = std::clamp(first, 0, static_cast<int32_t>(fl.Shapes.size()));
  end = std::clamp(end, first, static_cast<int32_t>(fl.Shapes.size()));
  const int32_t n = end - first;
  if (n == 0) return;
  fl.Shapes.erase(fl.Shapes.begin() + first, fl.Shapes.begin() + end);
  // Each run starting at or past end moves down by n: removing first 3, end 6 turns a run 6…9 into
  // 3…6.
  for (SteelMemberRec& r : fl.Members)
    if (r.FirstPiece >= end) {
      r.FirstPiece -= n;
      r.EndPiece -= n;
    }
}

// The plates of a member, each with its leading word and mark cleared.
std::vector<SteelShapeRec> PlatesOf(const SteelFloorList& fl, const SteelMemberRec& r) {
  std::vector<SteelShapeRec> out;
  // The bounds are clamped to Shapes, so a run reaching past the list yields fewer plates instead
  // of reading beyond it.
  const auto first = static_cast<size_t>(std::max(0, r.FirstPiece));
  const auto end = std::min(fl.Shapes.size(), static_cast<size_t>(std::max(0, r.EndPiece)));
  for (size_t i = first; i < end; ++i) {
    SteelShapeRec p = fl.Shapes[i];
    p.Lead = 0;
    p.Mark = 0;
    out.push_back(p);
  }
  return out;
}

// Appends plates to a floor and gives the member their run.
void AppendRun(SteelFloorList& fl, SteelMemberRec& r, const std::vector<SteelShapeRec>& plates) {
  // The new run sits at the end of Shapes, so it is old size … new size and every existing run
  // stays valid.
  r.FirstPiece = static_cast<int32_t>(fl.Shapes.size());
  fl.Shapes.insert(fl.Shapes.end(), plates.begin(), plates.end());
  r.EndPiece = static_cast<int32_t>(fl.Shapes.size());
}

float LargerSize(float w, float h) {
  // Both sizes absent (for example both 9999) gives an extent of 1.
  const float e = std::max(w, h);
  return e > 0.001f && e < 9000.0f ? e : 1.0f;
}

std::string TooManyMessage(const fs::path& folder, int32_t floor) {
  return "\"" + PathText(folder / SteelFloorListName(floor)) + "\" には1つの種類の部材が" +
         std::to_string(kSteelGridRows) + "を超えて登録されているため読み込めません。";
}

}  // namespace

const char* SteelKindName(int32_t kind) {
  static constexpr std::array<const char*, kSteelKinds> names{"柱", "間柱", "大梁", "小梁", "片持梁", "床", "壁"};
  // Kinds are 1-based into the table; anything outside 1…kSteelKinds gives an empty text.
  return kind >= 1 && kind <= kSteelKinds ? names[static_cast<size_t>(kind - 1)] : "";
}

// Matches on an upper-cased copy: "cb2" gives 5 (片持梁), "fg1" and "G3" give 3 (大梁), and anything
// else such as "B1" gives 4 (小梁).
int32_t GirderSteelKind(const std::string& name) {
  std::string up = name;
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const char* p : {"FCG", "FCB", "CG", "CB"})
    if (StartsWith(up, p)) return 5;
  if (StartsWith(up, "FG") || StartsWith(up, "G")) return 3;
  return 4;
}

void InitSteelLists(SteelListData& d, const fs::path& workFolder, int32_t floorCount) {
  d = SteelListData{};
  d.WorkFolder = workFolder;
  // Floors has FloorCount + 1 entries so floors 1…FloorCount index it directly; entry 0 is unused.
  // CurFloor starts at 2, or at 1 when there is only one floor.
  d.FloorCount = std::clamp(floorCount, 1, kLstMaxFloorEntry);
  d.Floors.assign(static_cast<size_t>(d.FloorCount) + 1, SteelFloorList{});
  d.CurFloor = std::min(2, d.FloorCount);
}

// A read error also answers true, so BuildInitialSteelLists returns early and never writes over a
// file it could not read.
bool AnySteelEntry(const fs::path& workFolder, int32_t floorCount) {
  for (int32_t f = 1; f <= floorCount; ++f) {
    try {
      auto file = ReadSteelFloorList(workFolder, f);
      if (!file) continue;
      for (const SteelMemberRec& r : file->Members)
        if (!IsPlanOwnSteelEntry(r)) return true;
    } catch (const FileError&) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> BuildInitialSteelLists(SteelListData& d) {
  // Returns no messages when the build is skipped; otherwise it returns the loading messages
  // followed by any saving message.
  if (AnySteelEntry(d.WorkFolder, d.FloorCount)) return {};
  // Only the plan editor's own entries can be in the files now: they stay.
  std::vector<std::string> messages = LoadSteelFloorFiles(d);
  LstLists lists;
  LoadLstFiles(lists, kLstColumn, d.WorkFolder, d.FloorCount);
  LoadLstFiles(lists, kLstGirder, d.WorkFolder, d.FloorCount);
  auto add = [&](int32_t f, SteelMemberRec r) {
    // Names are cut to 12 bytes, matching the other places that write a member name.
    r.Name = CutToBytes(r.Name, 12);
    d.Floor(f).Members.push_back(r);
  };
  for (int32_t f = 2; f <= d.FloorCount; ++f)
    for (const ColumnLstRec& c : lists.Column[static_cast<size_t>(f)]) add(f, ColumnSteelMember(c));
  for (int32_t f = 1; f <= d.FloorCount; ++f)
    for (const GirderLstRec& g : lists.Girder[static_cast<size_t>(f)])
      add(f, GirderSteelMember(GirderSteelKind(g.Name), g));
  for (const std::string& m : SaveSteelFloorFiles(d)) messages.push_back(m);
  return messages;
}

// Each floor is reset first, so a missing file leaves it empty. A floor holding more than
// kSteelGridRows listed members of any one kind, or one that fails to read, is put in Refused and
// stays empty here.
std::vector<std::string> LoadSteelFloorFiles(SteelListData& d) {
  std::vector<std::string> messages;
  d.Refused.clear();
  for (int32_t f = 1; f <= d.FloorCount; ++f) {
    SteelFloorList& fl = d.Floor(f);
    fl = SteelFloorList{};
    try {
      auto file = ReadSteelFloorList(d.WorkFolder, f);
      if (!file) continue;
      std::array<int32_t, kSteelKinds + 1> perKind{};
      for (const SteelMemberRec& r : file->Members)
        if (r.Kind >= 1 && r.Kind <= kSteelKinds && !IsPlanOwnSteelEntry(r)) ++perKind[static_cast<size_t>(r.Kind)];
      // perKind[0] stays 0, so only kinds 1…kSteelKinds can reach the limit.
      if (*std::max_element(perKind.begin(), perKind.end()) > kSteelGridRows) {
        d.Refused.insert(f);
        messages.push_back(TooManyMessage(d.WorkFolder, f));
        continue;
      }
      fl = std::move(*file);
    } catch (const FileError& e) {
      d.Refused.insert(f);
      messages.push_back(e.what());
    }
  }
  return messages;
}

// Refused floors are skipped so their files stay as they are. The first write error stops the loop
// and only that message is returned; later floors are not written.
std::vector<std::string> SaveSteelFloorFiles(SteelListData& d) {
  for (int32_t f = 1; f <= d.FloorCount; ++f) {
    if (d.Refused.count(f)) continue;
    try {
      WriteSteelFloorList(d.WorkFolder, f, d.Floor(f).Members, d.Floor(f).Shapes);
    } catch (const FileError& e) {
      return {e.what()};
    }
  }
  return {};
}

std::vector<SteelGridRow> SteelMemberRows(SteelListData& d) {
  std::vector<SteelGridRow> rows;
  for (const SteelMemberRec& r : d.Cur().Members) {
    if (!Listed(r, d.Kind)) continue;
    if (static_cast<int32_t>(rows.size()) >= kSteelGridRows) break;
    // At most kSteelGridRows rows are made, in member order; a flag equal to 1 shows as a circle.
    rows.push_back({r.Name, r.RebarFlag == 1 ? "  ○" : "", r.SteelFlag == 1 ? "  ○" : ""});
  }
  return rows;
}

// Clears only the editor and the marks; members and plates are left in place.
void ResetSteelEditor(SteelListData& d) {
  d.Edit = SteelMemberRec{};
  d.Work.clear();
  d.Loaded = d.HasPieces = false;
  for (SteelMemberRec& r : d.Cur().Members)
    if (r.Hidden == kMarked) r.Hidden = 0;
  for (SteelShapeRec& p : d.Cur().Shapes) p.Mark = 0;
}

// Loads the first listed member of the grid kind with this name. It marks that member and its
// plates, and copies it into Edit with a run rebased onto Work (0…Work.size()). An empty name or
// no match returns false and leaves the editor cleared.
bool LoadEditMember(SteelListData& d, const std::string& name) {
  d.Edit = SteelMemberRec{};
  d.Work.clear();
  d.Loaded = d.HasPieces = false;
  SteelFloorList& fl = d.Cur();
  auto it = std::find_if(fl.Members.begin(), fl.Members.end(),
                         [&](const SteelMemberRec& r) { return Listed(r, d.Kind) && r.Name == name; });
  if (name.empty() || it == fl.Members.end()) return false;
  it->Hidden = kMarked;
  d.Loaded = true;
  d.Extent = LargerSize(it->Size[0], it->Size[1]);
  d.Edit = *it;
  d.Edit.FirstPiece = d.Edit.EndPiece = 0;
  if (it->SteelFlag == 1) {
    d.HasPieces = true;
    d.Work = PlatesOf(fl, *it);
    for (int32_t i = std::max(0, it->FirstPiece); i < it->EndPiece && i < static_cast<int32_t>(fl.Shapes.size()); ++i)
      fl.Shapes[static_cast<size_t>(i)].Mark = kMarked;
    d.Edit.EndPiece = static_cast<int32_t>(d.Work.size());
  }
  return true;
}

SteelEntryRow EditEntryRow(const SteelListData& d) {
  // The cells are name, width and depth in millimetres; depth is filled only for kinds that have
  // one, and absent sizes stay empty.
  SteelEntryRow row{d.Edit.Name, "", ""};
  if (SizeGiven(d.Edit.Size[0])) row[1] = MillimetreText(d.Edit.Size[0]);
  if (SteelKindHasDepth(d.Edit.Kind) && SizeGiven(d.Edit.Size[1])) row[2] = MillimetreText(d.Edit.Size[1]);
  return row;
}

// Starts a new entry from typed cells, where "250" becomes 0.25 m and an empty cell keeps
// kSteelNoSize. A cell that is not a number returns its message and leaves Loaded false.
std::string TakeEntryRow(SteelListData& d, const SteelEntryRow& row) {
  d.Edit = SteelMemberRec{};
  d.Work.clear();
  d.Loaded = d.HasPieces = false;
  std::array<float, 2> size{kSteelNoSize, kSteelNoSize};
  const size_t cells = SteelKindHasDepth(d.Kind) ? 2 : 1;
  for (size_t k = 0; k < cells; ++k) {
    if (row[k + 1].empty()) continue;
    double mm = 0;
    if (!TryTextToReal(row[k + 1], mm)) return NotRealMessage(row[k + 1]);
    size[k] = static_cast<float>(mm / 1000.0);
  }
  d.Edit.Kind = d.Kind;
  d.Edit.Name = CutToBytes(row[0], 12);
  d.Edit.Size[0] = size[0];
  d.Edit.Size[1] = size[1];
  d.Extent = LargerSize(size[0], size[1]);
  d.Loaded = true;
  return {};
}

// Typed sections add plates to Work, keeping the total at kSteelMaxPlates at most. Edit then takes
// the row's name and sizes, the typed text with an "rdy_" or "odr_" prefix cut to 55 bytes, a run
// 0…Work.size() and a cleared tail. ClearBox asks for the box to be emptied only when the error is
// the help text.
SteelApply ApplySteelSize(SteelListData& d, const std::string& typed, float clearanceMm, bool sizePrefixReady,
                          SteelEntryRow& row) {
  SteelApply out;
  if (typed.empty()) return out;
  if (!d.Loaded) {
    out.Messages.push_back("鉄骨サイズを設定する部材を先に選んでください。");
    return out;
  }
  const SteelSize s = ReadSteelSize(typed);
  if (!s.Error.empty()) {
    out.Messages.push_back(s.Error);
    out.ClearBox = s.Error == kSteelSizeHelp;
    return out;
  }
  if (d.Work.size() + s.Plates.size() > static_cast<size_t>(kSteelMaxPlates)) {
    out.Messages.push_back("1つの部材に登録できるPLは" + std::to_string(kSteelMaxPlates) +
                           "枚までです。鉄骨再設定で今のPLを消してから入力してください。");
    return out;
  }
  for (const SteelPlate& p : s.Plates) {
    d.Work.push_back(MakePlatePiece(p));
    d.HasPieces = true;
  }
  if (!s.Notice.empty()) out.Messages.push_back(s.Notice);
  // A negative edit size lets the row take the section plus the clearance on both sides. With a
  // clearance of 25 mm and B = 0.2 m, the width cell becomes 2·0.025 + 0.2 = 0.25 m, which is 250.
  if (d.Edit.Size[0] < 0 || d.Edit.Size[1] < 0) {
    const float c = clearanceMm / 1000.0f;
    row[1] = MillimetreText(2 * c + s.B);
    row[2] = MillimetreText(2 * c + s.A);
  }
  // The member takes the row and the size.
  SteelMemberRec& e = d.Edit;
  e.Hidden = 0;
  e.Kind = d.Kind;
  if (row[0] != e.Name) e.Name = CutToBytes(row[0], 12);
  if (d.NewMode) {
    e.Shape = 1;
    e.Size[2] = 0;
  }
  for (size_t k = 0; k < 2; ++k) {
    double mm = 0;
    // An empty or non-numeric cell stores 9999, which SizeGiven reads as no size.
    e.Size[k] = !row[k + 1].empty() && TryTextToReal(row[k + 1], mm) ? static_cast<float>(mm / 1000.0) : 9999.0f;
  }
  e.SizeText = CutToBytes((sizePrefixReady ? "rdy_" : "odr_") + typed, 55);
  e.FirstPiece = 0;
  e.EndPiece = static_cast<int32_t>(d.Work.size());
  ClearTail(e);
  out.Applied = true;
  return out;
}

// New mode appends a copy of Edit unless the kind's grid is already full. Otherwise it overwrites
// the marked member, after RemoveRun drops its old plates and shifts the later runs down. Returns
// false when nothing is loaded or nothing is marked.
bool RegisterEditMember(SteelListData& d, const std::string& typed, bool sizePrefixReady) {
  if (!d.Loaded) return false;
  SteelFloorList& fl = d.Cur();
  SteelMemberRec* target = nullptr;
  SteelMemberRec fresh;
  if (d.NewMode) {
    const auto listed = std::count_if(fl.Members.begin(), fl.Members.end(),
                                      [&](const SteelMemberRec& r) { return Listed(r, d.Kind); });
    if (listed >= kSteelGridRows) return false;
    target = &fresh;
  } else {
    auto it = std::find_if(fl.Members.begin(), fl.Members.end(),
                           [](const SteelMemberRec& r) { return r.Hidden == kMarked; });
    if (it == fl.Members.end()) return false;
    target = &*it;
    // The member's old plates go, whatever the editor holds now.
    RemoveRun(fl, target->FirstPiece, target->EndPiece);
  }
  // The raw bytes of Edit are saved before ClearTail, so the last two words return only when the
  // member keeps plates.
  const std::array<uint8_t, SteelMemberRec::kSize> tail = d.Edit.Raw;
  *target = d.Edit;
  target->Hidden = 0;
  target->SteelFlag = d.Work.empty() ? 0 : 1;
  target->SizeText.clear();
  target->FirstPiece = target->EndPiece = 0;
  ClearTail(*target);
  if (!d.Work.empty()) {
    target->SizeText = CutToBytes((sizePrefixReady ? "rdy_" : "odr_") + typed, 55);
    std::vector<SteelShapeRec> plates = d.Work;
    for (SteelShapeRec& p : plates) p.Mark = 0;
    AppendRun(fl, *target, plates);
    std::copy(tail.begin() + 128, tail.end(), target->Raw.begin() + 128);
  }
  // The fresh member is pushed only after AppendRun, so no pointer into Members is held across the
  // push_back.
  if (d.NewMode) fl.Members.push_back(fresh);
  for (SteelShapeRec& p : fl.Shapes) p.Mark = 0;
  d.Loaded = d.HasPieces = false;
  d.Work.clear();
  return true;
}

void ResetMemberSteel(SteelListData& d) {
  SteelFloorList& fl = d.Cur();
  auto it = std::find_if(fl.Members.begin(), fl.Members.end(),
                         [](const SteelMemberRec& r) { return r.Hidden == kMarked; });
  if (it == fl.Members.end()) return;
  // The run bounds are read before they are zeroed, because RemoveRun still needs them.
  const int32_t first = it->FirstPiece, end = it->EndPiece;
  it->SteelFlag = 0;
  it->SizeText.clear();
  it->FirstPiece = it->EndPiece = 0;
  it->Hidden = 0;
  RemoveRun(fl, first, end);
  d.Work.clear();
  d.HasPieces = false;
}

void DeleteMemberWithPieces(SteelListData& d, int32_t floor, size_t index) {
  SteelFloorList& fl = d.Floor(floor);
  if (index >= fl.Members.size()) return;
  // The member is copied before the erase, so its run bounds survive for RemoveRun; index is the
  // position in Members, not a grid row.
  const SteelMemberRec r = fl.Members[index];
  fl.Members.erase(fl.Members.begin() + static_cast<long>(index));
  RemoveRun(fl, r.FirstPiece, r.EndPiece);
}

namespace {

bool Named(const std::vector<std::string>& names, const std::string& n) {
  return std::find(names.begin(), names.end(), n) != names.end();
}

// Deletes every listed member of the kind with one of the names.
void DeleteNamed(SteelListData& d, int32_t floor, int32_t kind, const std::vector<std::string>& names) {
  // Walks backwards, so erasing entry i never shifts an entry still to be visited.
  for (size_t i = d.Floor(floor).Members.size(); i-- > 0;) {
    const SteelMemberRec& r = d.Floor(floor).Members[i];
    if (Listed(r, kind) && Named(names, r.Name)) DeleteMemberWithPieces(d, floor, i);
  }
}

}  // namespace

void DeleteSelectedMembers(SteelListData& d, const std::vector<std::string>& names) {
  DeleteNamed(d, d.CurFloor, d.Kind, names);
}

// Copies the current floor's named members of the grid kind to the other floors, leaving out the
// current floor, floors out of range and refused floors. Same-named members already on a target
// need ask() to confirm. A target whose kept members plus the copies pass kSteelGridRows is
// dropped and returned; with a limit of 10, 8 kept plus 3 copies is 11, so that floor is left
// alone. Each copy's plates are appended to the target floor's own Shapes.
std::vector<int32_t> PasteMembersToFloors(SteelListData& d, const std::vector<std::string>& names,
                                          const std::vector<int32_t>& floors, const std::function<bool()>& ask) {
  std::vector<int32_t> targets;
  for (int32_t f : floors)
    if (f != d.CurFloor && f >= 1 && f <= d.FloorCount && !d.Refused.count(f)) targets.push_back(f);
  std::vector<SteelMemberRec> sources;
  for (const SteelMemberRec& r : d.Cur().Members)
    if (Listed(r, d.Kind) && Named(names, r.Name)) sources.push_back(r);
  if (sources.empty() || targets.empty()) return {};
  bool clash = false;
  for (int32_t f : targets)
    for (const SteelMemberRec& r : d.Floor(f).Members)
      if (Listed(r, d.Kind) && Named(names, r.Name)) clash = true;
  if (clash && !ask()) return {};
  // A floor whose grid would pass its rows takes no copy.
  std::vector<int32_t> full;
  for (int32_t f : targets) {
    const auto kept = std::count_if(d.Floor(f).Members.begin(), d.Floor(f).Members.end(), [&](const SteelMemberRec& r) {
      return Listed(r, d.Kind) && !Named(names, r.Name);
    });
    if (kept + static_cast<long>(sources.size()) > kSteelGridRows) full.push_back(f);
  }
  std::erase_if(targets, [&](int32_t f) { return std::find(full.begin(), full.end(), f) != full.end(); });
  for (int32_t f : targets) DeleteNamed(d, f, d.Kind, names);
  for (const SteelMemberRec& src : sources) {
    d.Edit = src;
    d.Edit.Hidden = 0;
    d.Edit.FirstPiece = d.Edit.EndPiece = 0;
    // Edit and Work are overwritten and end holding the last source.
    d.Work = src.SteelFlag == 1 ? PlatesOf(d.Cur(), src) : std::vector<SteelShapeRec>{};
    for (int32_t f : targets) {
      SteelMemberRec copy = d.Edit;
      AppendRun(d.Floor(f), copy, d.Work);
      d.Floor(f).Members.push_back(copy);
    }
  }
  // Any editor mark on the current floor is cleared; the marks on its plates are left as they are.
  for (SteelMemberRec& r : d.Cur().Members)
    if (r.Hidden == kMarked) r.Hidden = 0;
  return full;
}

}  // namespace vorb
