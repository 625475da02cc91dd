/*
 * Brings drawing images and another project's finishes schedule from a chosen folder into the open
 * project. Every listing goes through EntryNames, which leaves out the program's own temporaries
 * and sorts names without regard to case; the JPEG and schedule lists only filter that result.
 * MergeFiniSchedule keeps a fixed order: find the schedule entries, build the warning with
 * MergeQuestion (an empty warning means the folder was the last one merged, and nothing happens),
 * ask, record the folder in MergedFileList, copy the plain schedule files, copy the "PFMD_" master
 * sets into the program folder's selected set, and reload the affected lists. Each copy goes
 * through CopyReporting, which clears the last disk failure first so the message gives this copy's
 * own cause.
 */
#include "takeoff/location/CfScheduleCopy.h"

#include <algorithm>

#include "common/Cp932.h"
#include "common/Files.h"
#include "takeoff/data/CfMasters.h"
#include "takeoff/data/CfSchedule.h"
#include "takeoff/data/CfWallKinds.h"
#include "takeoff/location/CfUnderlayChoice.h"

namespace vorb {

namespace {

// The match is case-sensitive; callers upper-case the name first where case must not matter.
bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// The names of a folder's entries (our temporaries left out), by name
// without regard to case.
std::vector<std::string> EntryNames(const fs::path& folder, bool filesOnly) {
  std::vector<std::string> names;
  std::error_code ec;
  // Iteration stops quietly at the first error, so an unreadable folder gives an empty or partial
  // list rather than a failure.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathText(it->path().filename());
    if (IsOwnTempName(name)) continue;
    std::error_code ignored;
    // With its own error code, an entry whose type can't be read counts as not a regular file and
    // is skipped when filesOnly is set.
    if (filesOnly && !it->is_regular_file(ignored)) continue;
    names.push_back(name);
  }
  // Names are compared upper-cased, with ties broken on the raw names so the order stays fixed:
  // "A.JPG" sorts before "a.jpg" because 'A' < 'a'.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = AsciiUpper(a), ub = AsciiUpper(b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

// A "PFMD_" anywhere in the name marks a master-set entry. Otherwise only the part before the
// first '.' is searched, so "FiniUnit2.vrb" matches but "x.FiniUnit" does not.
bool IsScheduleEntry(const std::string& name) {
  if (Contains(name, "PFMD_")) return true;
  const std::string stem = name.substr(0, name.find('.'));
  for (const char* part : {"FiniListRoom", "FiniList1Bz", "FiniKouji", "FiniUnit", "FiniMaster1"})
    if (Contains(stem, part)) return true;
  return false;
}

// The disk failure's reason line is added only when DiskFailureReason gives text; the last line
// tells the user that the target file was left in place.
std::string CopyFailedMessage(const fs::path& from) {
  std::string text = "【" + PathText(from) + "】をコピーできませんでした。";
  const std::string reason = DiskFailureReason(LastDiskFailure().error);
  if (!reason.empty()) text += "\r\n" + reason;
  return text + "\r\n取込先のファイルはそのまま残っています。";
}

// Copies from over the file name of folder through a temporary; a failure
// is reported and the file kept.
bool CopyReporting(const fs::path& from, const fs::path& folder, const std::string& name) {
  // Clearing first keeps a failure left over from an earlier copy out of this copy's message.
  ClearDiskFailure();
  if (CopyFileReplacing(from, folder, name)) return true;
  ShowError(CopyFailedMessage(from));
  return false;
}

}  // namespace

// Everything after the first '.' is tested, so "plan.jpg.bak" counts ("JPG.BAK" holds "JPG") while
// "plan_jpg" does not. Folders are listed as well as files.
std::vector<std::string> ListFolderJpegs(const fs::path& folder) {
  std::vector<std::string> out;
  for (const std::string& name : EntryNames(folder, false)) {
    const size_t dot = name.find('.');
    if (dot != std::string::npos && Contains(AsciiUpper(name.substr(dot + 1)), "JPG")) out.push_back(name);
  }
  return out;
}

// Unlike ListFolderJpegs, the whole name is searched and only regular files count, so
// "JPGnotes.txt" matches here.
std::vector<std::string> ListProjectJpegs(const fs::path& workFolder) {
  std::vector<std::string> out;
  for (const std::string& name : EntryNames(workFolder, true))
    if (Contains(AsciiUpper(name), "JPG")) out.push_back(name);
  return out;
}

// Each refusal returns false before anything is touched: a name that isn't plain, a name the work
// folder already has in any case, or a name the source lacks. The source is looked up without
// regard to case, but the copy is written under name as given.
bool CopyUnderlayImages(const fs::path& sourceFolder, const std::string& name, const fs::path& workFolder) {
  if (!PlainUnderlayName(name)) return false;
  if (ExistsNoCase(workFolder, name)) return false;
  const auto from = FindNoCase(sourceFolder, name);
  if (!from) return false;
  return CopyReporting(*from, workFolder, name);
}

std::vector<std::string> ScheduleEntriesOf(const fs::path& folder) {
  std::vector<std::string> out;
  for (const std::string& name : EntryNames(folder, false))
    if (IsScheduleEntry(name)) out.push_back(name);
  return out;
}

// A backslash wildcard is appended; MergeQuestion compares the kept MergedFileList against this
// exact text.
std::string MergeSourceText(const fs::path& folder) { return PathText(folder) + "\\*.*"; }

std::string MergeQuestion(const TComplexFormulaData& d, const fs::path& folder) {
  const std::string source = MergeSourceText(folder);
  const std::string shown = PathText(folder);
  const std::string& merged = d.MergedFileList;
  // last is the kept text up to "\*", which is the last merged folder; if there is no "\*", last
  // is the whole text.
  const std::string last = merged.substr(0, merged.find("\\*"));
  const bool rooms = !d.CfRooms.empty();
  const char* tail = "理解したうえで仕上表のコピー・統合を実行しますか？";
  // Nothing has been merged before, so the warning depends only on whether rooms already exist.
  if (merged.empty()) {
    if (rooms)
      return "以前の仕上表データを元に作成された部屋・場所が登録されています。\r\n【" + shown +
             "】を取込と\r\n芯線名や部屋の一致性を保てない可能性があります。ご注意ください。\r\n" + tail;
    return "【" + shown + "】の仕上表を取込と\r\n芯線名の一致性を保てない可能性があります。ご注意ください。\r\n" + tail;
  }
  // An exact, case-sensitive text match; the empty return makes MergeFiniSchedule stop with
  // SameSource.
  if (merged == source) return {};
  if (rooms) {
    // The head is cut at the byte limits of its short text; with a kept
    // folder of at most 180 bytes no cut falls inside it.
    std::string head = CutToBytes("最後に【" + last, 188);
    head = CutToBytes(head + "】の", 192);
    head = CutToBytes(head + "\r\n", 194);
    head = CutToBytes(head + "仕上表を元に作成された部屋・場所が登録されています。", 246);
    head = CutToBytes(head + "\r\n", 248);
    head = CutToBytes(head + "【", 250);
    return head + shown + "】を取込と\r\n芯線名や部屋の一致性を保てない可能性があります。ご注意ください。\r\n" + tail;
  }
  return "【" + shown + "】の仕上表を取り込むと\r\n現【" + last +
         "】の芯線名と\r\n名称の一致性を保てない可能性があります。ご注意ください。\r\n" + tail;
}

MergeResult MergeFiniSchedule(TComplexFormulaData& d, const fs::path& sourceFolder) {
  MergeResult r;
  r.entries = ScheduleEntriesOf(sourceFolder);
  if (r.entries.empty()) {
    ShowInformation("指定フォルダ【" + PathText(sourceFolder) + "】内には仕上表データがありません。\r\n" +
                    "フォルダを再指定してください。");
    r.outcome = MergeOutcome::NoSchedule;
    return r;
  }
  const std::string question = MergeQuestion(d, sourceFolder);
  if (question.empty()) {
    r.outcome = MergeOutcome::SameSource;
    return r;
  }
  if (UI().Ask(MsgKind::Confirmation, question, Buttons::YesNo, Answer::Yes, false) != Answer::Yes) {
    r.outcome = MergeOutcome::Declined;
    return r;
  }
  // The folder is recorded before any copying, so it is kept even if copies fail. It is cut to 180
  // bytes, the bound that MergeQuestion's head relies on.
  d.MergedFileList = CutToBytes(MergeSourceText(sourceFolder), 180);

  // The schedule files replace the project's, each through a temporary.
  for (const std::string& name : r.entries) {
    // Master-set entries are handled below; entries that aren't regular files are skipped by the
    // next check.
    if (Contains(name, "PFMD_")) continue;
    std::error_code ec;
    const fs::path from = sourceFolder / PathOf(name);
    if (!fs::is_regular_file(from, ec)) continue;
    CopyReporting(from, d.WorkFolder, name);
  }

  // Every master set of the source goes to the selected set of the program
  // folder, the last listed winning; the default set is never written.
  std::vector<std::string> sets;
  for (const std::string& name : r.entries)
    if (Contains(name, "PFMD_")) sets.push_back(name);
  const std::string& setName = d.Schedule.MasterSetName;
  // Master sets are refused when the selected set is the default or not usable. The message names
  // the first set and adds "ほか" when there are more.
  if (!sets.empty() && (IsDefaultMasterSet(setName) || !IsUsableSetName(setName))) {
    ShowInformation("マスタ管理タイプが【" + setName + "】のため、" + "マスタ（" + sets.front() +
                    (sets.size() > 1 ? " ほか" : "") + "）は取り込みませんでした。");
  } else if (!sets.empty()) {
    const fs::path target = ProgramSetFolder(d.Schedule, setName);
    std::error_code ec;
    // The target set folder is made before anything is copied into it.
    DiskMakeFolders(target, ec);
    // Sets are handled in list order, so for each file the last set in name order wins. A later
    // set lacking a file removes what an earlier set copied.
    for (const std::string& set : sets)
      for (const char* file : {"FiniMaster1.vrb", "FiniFukugouMaster1.vrb"}) {
        const auto from = FindNoCase(sourceFolder / PathOf(set), file);
        if (from && fs::is_regular_file(*from, ec))
          CopyReporting(*from, target, file);
        else
          RemoveNoCase(target, file);  // a set without that file leaves none
      }
  }

  // The reloads run after all copies so that every list reads the new files, including the
  // program-folder set just written.
  LoadFiniListRooms(d);
  LoadMasterSetList(d);
  LoadFiniMasters(d);
  LoadSharedMasterSet(d);
  LoadFiniKoujiUnit(d);
  for (const std::string& name : r.entries)
    if (Contains(name, "FiniList1Bz")) r.lineKindsRebuilt = true;
  // Room materials arrived, so the project's wall-colour file is removed before LoadWallKinds
  // runs.
  if (r.lineKindsRebuilt) {
    RemoveNoCase(d.WorkFolder, "ComplexformulaWallColor.vrb");
    LoadWallKinds(d);
  }
  r.outcome = MergeOutcome::Merged;
  return r;
}

void LoadSharedMasterSet(TComplexFormulaData& d) { LoadProgramMasterSet(d.Schedule); }

}  // namespace vorb
