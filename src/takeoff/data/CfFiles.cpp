/*
 * Reads the take-off window's record files from the work folder, some by a current name with an
 * older name whose records are converted, and corrects fields as they load; then encodes the whole
 * set for a save. LoadTakeoffData clears the unreadable-file sets and runs the settings, schedule,
 * master, take-off and fittings loaders in order. Files that ReadTakeoffList finds damaged go into
 * Unreadable, and Add leaves those out of the save. EncodeTakeoffFiles gathers every file as named
 * bytes per folder, and SaveTakeoffData writes both groups and then the masters.
 */
#include "takeoff/data/CfFiles.h"

#include <cmath>

#include "takeoff/data/CfCondition.h"
#include "takeoff/data/CfItemLinks.h"
#include "takeoff/data/CfMasters.h"
#include "takeoff/data/CfResults.h"
#include "takeoff/data/CfSchedule.h"
#include "takeoff/data/CfSmallFiles.h"
#include "takeoff/data/CfWallKinds.h"

namespace vorb {

namespace {

// Reads the current file into list; when it is missing, the older file
// converted record by record. True when the current file was there.
template <class R, class Old, class Conv>
bool LoadWithOlder(TComplexFormulaData& d, std::vector<R>& list, std::string_view name, std::string_view oldName,
                   Conv convert) {
  // Cleared first so that, when neither file exists, the list ends empty rather than keeping
  // earlier records.
  list.clear();
  // A damaged current file comes back as an empty list, not as nothing, so it still counts as
  // present: the older file is not read and true is returned.
  if (auto cur = ReadTakeoffList<R>(d, d.WorkFolder, name)) {
    list = std::move(*cur);
    return true;
  }
  // Each older record goes through convert in order; with neither file found the list stays empty
  // and false is returned.
  if (auto old = ReadTakeoffList<Old>(d, d.WorkFolder, oldName))
    for (const auto& o : *old) list.push_back(convert(o));
  return false;
}

template <class R>
void Load(TComplexFormulaData& d, std::vector<R>& list, std::string_view name) {
  list = ReadTakeoffList<R>(d, d.WorkFolder, name).value_or(std::vector<R>{});
}

template <class R>
void ClearFirstField(std::vector<R>& list) {
  // Zeroes the 32-bit field at byte offset 0 of every record; the loaders apply it after loading,
  // so converted records get it too.
  for (auto& r : list) r.SetI32(0, 0);
}

void LoadLines(TComplexFormulaData& d, std::vector<CfLineRec>& list, std::string_view name, std::string_view oldName) {
  LoadWithOlder<CfLineRec, CfLineRecOld>(d, list, name, oldName, ConvertLine136);
}

// Only the byte at off is zeroed; the field's later bytes stay as read.
void EmptyText(RawRec<132>& r, size_t off) { r.b[off] = 0; }

// What a save writes for one list.
template <class R>
void Add(const TComplexFormulaData& d, NamedBytes& out, const fs::path& folder, const std::string& name,
         const std::vector<R>& list) {
  // Found with the same any-case search as the loader, so the path matches the one kept in
  // Unreadable.
  auto file = FindNoCase(folder, name);
  if (file && d.Unreadable.count(*file)) return;
  out.emplace_back(name, EncodeRawRecords(list));
}

// Text files are stored byte for byte and are not checked against Unreadable.
void AddText(NamedBytes& out, const std::string& name, const std::string& bytes) {
  out.emplace_back(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace

std::string CorrectedLinkText(const std::string& text) {
  std::string s = text;
  // Only the first "+-" loses its "-": "a+-1" becomes "a+1"; the later checks run on the shortened
  // text, so "+-AC" gives "AC".
  if (size_t at = s.find("+-"); at != std::string::npos) s.erase(at + 1, 1);
  if (s.find("AC") != std::string::npos) return "AC";
  if (!s.empty() && s[0] == '\\') return "";
  return s;
}

float ProjectAmountOf(const std::vector<CfItemRec>& items) {
  float sum = 0;
  for (const auto& it : items) sum += it.Quantity() * it.UnitPrice();
  // nearbyint under the default rounding mode sends halves to the even value: a sum of 12500 gives
  // 12000, and 13500 gives 14000.
  return static_cast<float>(std::nearbyint(sum / 1000.0f) * 1000.0f);
}

void DropDuplicateOpenings(std::vector<CfOpeningIndexRec>& index, std::vector<CfSegRec>& segs) {
  // Index and segment records pair by position; only the first n, where both lists have an entry,
  // are compared.
  const size_t n = std::min(index.size(), segs.size());
  for (size_t i = 0; i < n; ++i) {
    if (index[i].TypeName().empty()) continue;
    const CfSegRec& s = segs[i];
    const double mx = (static_cast<double>(s.X1()) + s.X2()) / 2, my = (static_cast<double>(s.Y1()) + s.Y2()) / 2;
    const double dx = static_cast<double>(s.X2()) - s.X1(), dy = static_cast<double>(s.Y2()) - s.Y1();
    // A zero-length segment has no direction to measure against, so it marks nothing.
    if (dx == 0 && dy == 0) continue;
    const std::string owner = index[i].Owner();
    for (size_t j = i + 1; j < n; ++j) {
      if (index[j].TypeName().empty() || index[j].Owner() != owner) continue;
      const CfSegRec& t = segs[j];
      // Where the segment crosses the perpendicular through the midpoint.
      const double t1 = (t.X1() - mx) * dx + (t.Y1() - my) * dy;
      const double t2 = (t.X2() - mx) * dx + (t.Y2() - my) * dy;
      if ((t1 > 0 && t2 > 0) || (t1 < 0 && t2 < 0)) continue;
      // t1 equal to t2 here means both are zero, so j lies on the perpendicular and its first end
      // is taken. Example: i from (0,0) to (2,0) gives m (1,0) and d (2,0); j from (0.5,0) to
      // (1.5,0) gives t1 -1, t2 1, k 0.5, p (1,0), distance 0, so j is marked.
      const double k = t1 == t2 ? 0 : t1 / (t1 - t2);
      const double px = t.X1() + k * (static_cast<double>(t.X2()) - t.X1());
      const double py = t.Y1() + k * (static_cast<double>(t.Y2()) - t.Y1());
      // The mark is a zero at byte 280 of the later index record; its segment is untouched.
      if (std::hypot(px - mx, py - my) < 0.1) index[j].b[280] = 0;
    }
  }
  // Second pass: pairs whose TypeName is empty are dropped together, and the rest keep their
  // order.
  std::vector<CfOpeningIndexRec> keptIndex;
  std::vector<CfSegRec> keptSegs;
  for (size_t i = 0; i < n; ++i) {
    if (index[i].TypeName().empty()) continue;
    keptIndex.push_back(index[i]);
    keptSegs.push_back(segs[i]);
  }
  // Records without a partner (a damaged pair of files) stay as they are.
  keptIndex.insert(keptIndex.end(), index.begin() + static_cast<std::ptrdiff_t>(n), index.end());
  keptSegs.insert(keptSegs.end(), segs.begin() + static_cast<std::ptrdiff_t>(n), segs.end());
  index = std::move(keptIndex);
  segs = std::move(keptSegs);
}

// --- loading ---------------------------------------------------------------------

void LoadRoomFiles(TComplexFormulaData& d) {
  LoadWithOlder<CfRoomRec, CfRoomRecOld>(d, d.CfRooms, "ComplexformulaFiniRoomFm4.vrb", "ComplexformulaFiniRoomFm3.vrb",
                                         [](const CfRoomRecOld& o) { return ConvertCfRoom(o); });
  ClearFirstField(d.CfRooms);
  LoadLines(d, d.CfRoomLines, "ComplexformulaFiniRoomDt1.vrb", "ComplexformulaFiniRoomDt.vrb");
  LoadLines(d, d.CfRoomOutLines, "ComplexformulaFiniRoomDtOut1.vrb", "ComplexformulaFiniRoomDtOut.vrb");
  // These lists have no older name; a missing file leaves them empty.
  Load(d, d.CfRoomOutParaLines, "ComplexformulaFiniRoomDtOutPara1.vrb");
  Load(d, d.CfRoomInPartLines, "ComplexformulaFiniInPartsDt1.vrb");
  LoadLines(d, d.CfRoomFacilityLines, "ComplexformulaFiniFacilityDt1.vrb", "ComplexformulaFiniFacilityDt.vrb");
  LoadLines(d, d.CfRoomHMFloorLines, "ComplexformulaFiniHMFloorDt1.vrb", "ComplexformulaFiniHMFloorDt.vrb");
  LoadLines(d, d.CfRoomHMWallLines, "ComplexformulaFiniHMWallDt1.vrb", "ComplexformulaFiniHMWallDt.vrb");
  LoadLines(d, d.CfRoomHMCeilingLines, "ComplexformulaFiniHMCeilingDt1.vrb", "ComplexformulaFiniHMCeilingDt.vrb");
  Load(d, d.CfRoomBeams, "ComplexformulaFiniBeamsInRoom1.vrb");
  Load(d, d.CfRoomBeamFrames, "ComplexformulaFiniBeamsFrame1.vrb");
  Load(d, d.CfRoomTopLines, "ComplexformulaFiniTopVertLine1.vrb");
}

void LoadOpeningFiles(TComplexFormulaData& d) {
  Load(d, d.CfRoomFixtures, "ComplexformulaFixAll.vrb");
  ClearFirstField(d.CfRoomFixtures);
  // Bay windows are emptied here and filled again by LoadCoreLineFiles, which LoadFormulaData runs
  // later; loading openings alone leaves them empty.
  d.CfBayWindows.clear();
  Load(d, d.CfRoomOpeningIndex, "ComplexformulaFixAllAU.vrb");
  Load(d, d.CfRoomOpeningSegs, "ComplexformulaFixAllAP.vrb");
}

void LoadRoomCoreFiles(TComplexFormulaData& d) {
  LoadWithOlder<CfRoomCoreRec, CfRoomCoreRecOld>(d, d.CfRoomCores, "ComplexformulaRoomCore1.vrb",
                                                 "ComplexformulaRoomCore.vrb",
                                                 [](const CfRoomCoreRecOld& o) { return ConvertCfRoomCore(o); });
  ClearFirstField(d.CfRoomCores);
  d.CfRoomItems.clear();
  // Only the current item file gets its link texts corrected and the project amount summed; the
  // field at 953 is rewritten only when the correction changed the text.
  if (auto cur = ReadTakeoffList<CfItemRec>(d, d.WorkFolder, "ComplexformulaRoomCoreContent2.vrb")) {
    d.CfRoomItems = std::move(*cur);
    for (auto& it : d.CfRoomItems) {
      std::string link = it.LinkText(), fixed = CorrectedLinkText(link);
      if (fixed != link) it.SetStr(953, 100, fixed);
    }
    d.ProjectAmount = ProjectAmountOf(d.CfRoomItems);
  } else if (auto file = FindNoCase(d.WorkFolder, "ComplexformulaRoomCoreContent1.vrb")) {
    try {
      d.CfRoomItems = ReadOlderItemFile(*file).value_or(std::vector<CfItemRec>{});
    } catch (const FileError& e) {
      if (d.Unreadable.insert(*file).second) ShowError(e.what());
    }
  }
  ClearFirstField(d.CfRoomItems);
  // Runs after the corrections and writes the same field (kItemLinkOffset is 953), so a row with a
  // line range ends with its range link whatever the correction left.
  ParseItemLineRanges(d.CfRoomItems);
  Load(d, d.CfBzRooms, "ComplexformulaBzRoom.vrb");
  ClearFirstField(d.CfBzRooms);
}

void LoadWallHeaderFile(TComplexFormulaData& d) { Load(d, d.CfWallHeaders, "ComplexformulaWallHeader.vrb"); }

void LoadUnderlayFiles(TComplexFormulaData& d) {
  LoadWithOlder<CfUnderlayRec, CfUnderlayRecOld>(d, d.CfUnderlays, "ComplexformulaWallPaper2.vrb",
                                                 "ComplexformulaWallPaper1.vrb", ConvertUnderlay112);
  // Without a multiplier file each underlay gets a default multiplier, so both lists match in
  // length; a damaged file counts as present and stays empty.
  if (auto muls = ReadTakeoffList<CfUnderlayMulRec>(d, d.WorkFolder, "ComplexformulaWallpapermul.vrb"))
    d.CfUnderlayMuls = std::move(*muls);
  else
    d.CfUnderlayMuls.assign(d.CfUnderlays.size(), DefaultUnderlayMul());
  Load(d, d.CfSubUnderlays, "ComplexformulaSubWallPaper.vrb");
}

void LoadCoreLineFiles(TComplexFormulaData& d) {
  Load(d, d.CfGridLines, "ComplexformulaStreetLines2.vrb");
  for (auto& g : d.CfGridLines) {
    // On every load these 32-bit fields of each grid line are zeroed and the text at 88 emptied.
    for (size_t off : {0, 4, 68, 72, 76, 80, 84, 124, 128}) g.SetI32(off, 0);
    EmptyText(g, 88);
  }
  Load(d, d.CfCoreLineSets, "ComplexformulaCLineIndex.vrb");
  // current tells whether the records came from the current file; only those get the prefix
  // stripped.
  const bool current = LoadWithOlder<CfCoreLineRec, CfCoreLineRecOld>(
      d, d.CfCoreLines, "ComplexformulaCenterLines2.vrb", "ComplexformulaCenterLines1.vrb", ConvertCoreLine124);
  for (auto& c : d.CfCoreLines) {
    EmptyText(c, 88);
    // Older names carried the prefix "ext".
    if (current && c.Name().rfind("ext", 0) == 0) c.SetStr(32, 32, c.Name().substr(3));
  }
  Load(d, d.CfCoreLineOpeningIndex, "ComplexformulaCLineFxIndex1.vrb");
  Load(d, d.CfCoreLineOpeningSegs, "ComplexformulaCLineFxLoc.vrb");
  // Runs once both opening files are in, so each index record meets its segment.
  DropDuplicateOpenings(d.CfCoreLineOpeningIndex, d.CfCoreLineOpeningSegs);
  Load(d, d.CfBayWindows, "ComplexformulaBayWindow.vrb");
}

void LoadColumnMembers(TComplexFormulaData& d) { Load(d, d.CfColumnMembers, "ComplexformulaColumnsMember.vrb"); }

void LoadBeamFiles(TComplexFormulaData& d) {
  Load(d, d.CfBeamMembers, "ComplexformulaBeamsMember.vrb");
  Load(d, d.CfBeamIndex, "ComplexformulaBeamsIndex.vrb");
  Load(d, d.CfBeamSegs, "ComplexformulaBeams.vrb");
}

void LoadPasteBoardFiles(TComplexFormulaData& d) {
  Load(d, d.CfPasteBoardIndex, "ComplexformulaCopyAndPasteIndex.vrb");
  // Every paste-board entry gets -1 as the float at offset 8 when loaded.
  for (auto& e : d.CfPasteBoardIndex) e.SetF32(8, -1.0f);
  Load(d, d.CfPasteBoardItems, "ComplexformulaCopyAndPasteItems.vrb");
}

void LoadPmem(TComplexFormulaData& d) { Load(d, d.CfPmemEntries, "ComplexformulaPmem.vrb"); }

void LoadBeamsMember(TComplexFormulaData& d) {
  // Replaces the work folder's beam members wholesale with the program folder's; a missing or
  // damaged file empties the list.
  d.CfBeamMembers =
      ReadTakeoffList<CfMemberSizeRec>(d, d.ShareFolder, "ComplexformulaBeamsMember.vrb").value_or(std::vector<CfMemberSizeRec>{});
}

void LoadFormulaData(TComplexFormulaData& d) {
  LoadRoomFiles(d);
  LoadOpeningFiles(d);
  LoadRoomCoreFiles(d);
  LoadWallHeaderFile(d);
  LoadWallKinds(d);
  LoadMemoFile(d);
  LoadUnderlayFiles(d);
  LoadMeasureUnit(d);
  LoadFxFiles(d);
  LoadCoreLineFiles(d);
  LoadColumnMembers(d);
  LoadBeamFiles(d);
  LoadPasteBoardFiles(d);
  LoadMergedFnList(d);
}

void LoadTakeoffData(TComplexFormulaData& d) {
  // Cleared first so that files found damaged in an earlier load are not left out of later saves.
  d.Unreadable.clear();
  d.Schedule.Unreadable.clear();
  LoadACCondition(d);
  LoadMasterSetList(d);
  LoadFiniListRooms(d);
  LoadFiniKoujiUnit(d);
  LoadFiniMasters(d);
  LoadFormulaData(d);
  LoadTateguFittings(d);
  RebuildFittingShapes(d);
  LoadPmem(d);
}

// --- saving ----------------------------------------------------------------------

TakeoffSaveFiles EncodeTakeoffFiles(TComplexFormulaData& d) {
  // The result rows first: the wall re-coding they make is saved with the
  // item rows of this same save, so the two files agree.
  BuildResultRows(d);
  TakeoffSaveFiles f;
  const fs::path& w = d.WorkFolder;
  auto& o = f.Work;
  // Rooms are saved only at the positions SavedRoomPositions gives, each with the core at the same
  // position when there is one, so the two files stay paired.
  const auto saved = SavedRoomPositions(d);
  std::vector<CfRoomRec> rooms;
  std::vector<CfRoomCoreRec> cores;
  for (size_t p : saved) {
    rooms.push_back(d.CfRooms[p]);
    if (p < d.CfRoomCores.size()) cores.push_back(d.CfRoomCores[p]);
  }
  // Cores beyond the rooms (a damaged pair of files) are kept as they are.
  for (size_t p = d.CfRooms.size(); p < d.CfRoomCores.size(); ++p) cores.push_back(d.CfRoomCores[p]);
  Add(d, o, w, "ComplexformulaFiniRoomFm4.vrb", rooms);
  Add(d, o, w, "ComplexformulaFiniRoomDt1.vrb", d.CfRoomLines);
  Add(d, o, w, "ComplexformulaFiniRoomDtOut1.vrb", d.CfRoomOutLines);
  Add(d, o, w, "ComplexformulaFiniRoomDtOutPara1.vrb", d.CfRoomOutParaLines);
  Add(d, o, w, "ComplexformulaFiniInPartsDt1.vrb", d.CfRoomInPartLines);
  Add(d, o, w, "ComplexformulaFiniFacilityDt1.vrb", d.CfRoomFacilityLines);
  Add(d, o, w, "ComplexformulaFiniHMFloorDt1.vrb", d.CfRoomHMFloorLines);
  Add(d, o, w, "ComplexformulaFiniHMWallDt1.vrb", d.CfRoomHMWallLines);
  Add(d, o, w, "ComplexformulaFiniHMCeilingDt1.vrb", d.CfRoomHMCeilingLines);
  Add(d, o, w, "ComplexformulaFiniBeamsInRoom1.vrb", d.CfRoomBeams);
  Add(d, o, w, "ComplexformulaFiniBeamsFrame1.vrb", d.CfRoomBeamFrames);
  Add(d, o, w, "ComplexformulaFiniTopVertLine1.vrb", d.CfRoomTopLines);
  Add(d, o, w, "ComplexformulaFixAll.vrb", d.CfRoomFixtures);
  Add(d, o, w, "ComplexformulaFixAllAU.vrb", d.CfRoomOpeningIndex);
  Add(d, o, w, "ComplexformulaFixAllAP.vrb", d.CfRoomOpeningSegs);
  Add(d, o, w, "ComplexformulaFixEstAu.vrb", d.CfEstimateOpeningIndex);
  Add(d, o, w, "ComplexformulaFixEstAp.vrb", d.CfEstimateOpeningSegs);
  Add(d, o, w, "ComplexformulaRoomCore1.vrb", cores);
  Add(d, o, w, "ComplexformulaRoomCoreContent2.vrb", d.CfRoomItems);
  Add(d, o, w, "ComplexformulaBzRoom.vrb", d.CfBzRooms);
  AddText(o, "MyMemo.csv", MemoFileText(d.MemoRows));
  Add(d, o, w, "ComplexformulaPmem.vrb", d.CfPmemEntries);
  Add(d, o, w, "ComplexformulaWallHeader.vrb", d.CfWallHeaders);
  Add(d, o, w, "ComplexformulaWallColor.vrb", d.CfWallColors);
  Add(d, o, w, "ComplexformulaWallPaper2.vrb", d.CfUnderlays);
  Add(d, o, w, "ComplexformulaWallpapermul.vrb", d.CfUnderlayMuls);
  Add(d, o, w, "ComplexformulaSubWallPaper.vrb", d.CfSubUnderlays);
  AddText(o, "MeasureUnit.txt", MeasureUnitText(d));
  AddText(o, "ComplexformulaMergedFnList.txt", MergedFnListText(d));
  Add(d, o, w, "ComplexformulaStreetLines2.vrb", d.CfGridLines);
  Add(d, o, w, "ComplexformulaCLineIndex.vrb", d.CfCoreLineSets);
  Add(d, o, w, "ComplexformulaCenterLines2.vrb", d.CfCoreLines);
  Add(d, o, w, "ComplexformulaCLineFxIndex1.vrb", d.CfCoreLineOpeningIndex);
  Add(d, o, w, "ComplexformulaCLineFxLoc.vrb", d.CfCoreLineOpeningSegs);
  Add(d, o, w, "ComplexformulaBayWindow.vrb", d.CfBayWindows);
  Add(d, o, w, "ComplexformulaBeamsMember.vrb", d.CfBeamMembers);
  Add(d, o, w, "ComplexformulaBeamsIndex.vrb", d.CfBeamIndex);
  Add(d, o, w, "ComplexformulaBeams.vrb", d.CfBeamSegs);
  Add(d, o, w, "ComplexformulaColumnsMember.vrb", d.CfColumnMembers);
  Add(d, o, w, "ComplexformulaCopyAndPasteIndex.vrb", d.CfPasteBoardIndex);
  Add(d, o, w, "ComplexformulaCopyAndPasteItems.vrb", d.CfPasteBoardItems);
  AddScheduleFiles(d, o);
  Add(d, o, w, kFiniFinalFile, d.CfFiniFinals);
  AddText(o, "FiniACCondition.txt", ConditionFileText(d));

  const fs::path& s = d.ShareFolder;
  // The program folder gets the fitting filters and formula templates on every save; the wallpaper
  // folder and the shared members only when their flags are set.
  Add(d, f.Share, s, "FxEstimation.vrb", d.CfFittingFilters);
  Add(d, f.Share, s, "FxFormula.vrb", d.CfFormulaTemplates);
  if (d.KeepWallPaperFolder) AddText(f.Share, "DefaultWallPaperDirectory.txt", WallPaperFolderText(d));
  if (d.SaveSharedMembers) {
    Add(d, f.Share, s, "ComplexformulaBeamsMember.vrb", d.CfBeamMembers);
    Add(d, f.Share, s, "ComplexformulaColumnsMember.vrb", d.CfColumnMembers);
  }
  return f;
}

bool SaveTakeoffData(TComplexFormulaData& d) {
  try {
    TakeoffSaveFiles f = EncodeTakeoffFiles(d);
    // Every file of both folders is written before any is put in place.
    WriteFileGroups({{d.WorkFolder, std::move(f.Work)}, {d.ShareFolder, std::move(f.Share)}});
    // The masters are saved after both file groups; if they fail, the take-off files are already
    // in place and false is still returned.
    SaveFiniMasters(d);
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
  return true;
}

}  // namespace vorb
