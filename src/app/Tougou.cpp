/*
 * Copies input data from another project folder into the open project's work folder, either whole
 * families of files or the framing-plan files of flagged floors. RunFamilyMerge and RunFszMerge do
 * the same steps in order: TougouFoldersUsable checks both folders, ReadHeaders reads both
 * headers, then come the user's questions, then Tougou or FszTougou does the copy, and Finish
 * shows the closing message. Both copy routines first use Stage to make hidden copies in the work
 * folder, and SwapIn puts them in place only when every copy of that merge, or of that floor,
 * succeeded.
 */
#include "app/Tougou.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

#include "common/Files.h"
#include "common/UserIO.h"
#include "fittings/TategFiles.h"
#include "framing/FszFiles.h"
#include "framing/GridData.h"
#include "lists/LstFiles.h"
#include "shell/ProjectFolders.h"

namespace vorb {

namespace {

constexpr const char* kCRCR = "\r\r";

// The cast to unsigned char keeps std::tolower defined for bytes at or above 0x80, such as UTF-8
// Japanese text; those bytes pass through unchanged.
std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A case-insensitive substring test. For example, "SecNumLSTNEW.VRB" contains "LstNew.vrb".
bool Contains(const std::string& name, const char* pattern) {
  return Lower(name).find(Lower(pattern)) != std::string::npos;
}

// Plain files of a folder (no hidden names, no folders or links), in name order.
std::vector<fs::path> PlainFiles(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  // The error_code overloads end the listing quietly. A missing or unreadable folder yields an
  // empty or partial list instead of throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = PathText(it->path().filename());
    if (name.empty() || name[0] == '.') continue;
    // On an error both tests return false, so an entry that cannot be examined is skipped rather
    // than copied.
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    out.push_back(it->path());
  }
  // Sorting fixes the order of copies and of reported failures, whatever order the directory
  // listing gives.
  std::sort(out.begin(), out.end());
  return out;
}

// Int32 values at the start of a file (as many as it holds, up to n).
std::vector<int32_t> LeadingInts(const fs::path& file, size_t n) {
  std::vector<int32_t> out;
  try {
    auto bytes = ReadFileBytes(file);
    if (!bytes) return out;
    // Only whole 4-byte values are read. A 10-byte file with n = 11 gives 2 values (offsets 0 and
    // 4), since 4·2+4 = 12 > 10.
    for (size_t i = 0; i < n && 4 * i + 4 <= bytes->size(); ++i) out.push_back(ReadI32At(*bytes, 4 * i));
  } catch (const FileError&) {
  }
  return out;
}

bool AnyNonZero(const std::vector<int32_t>& v) {
  return std::any_of(v.begin(), v.end(), [](int32_t x) { return x != 0; });
}

// Files copied under hidden names, waiting to be put in place.
// Copies each source file under a hidden name in the work folder; the
// names that failed go to failed.
std::vector<StagedFile> Stage(const std::vector<fs::path>& sources, const fs::path& workFolder, const TougouCopyFn& copy,
                          std::vector<std::string>& failed) {
  std::vector<StagedFile> staged;
  for (const auto& src : sources) {
    const auto name = PathText(src.filename());
    // Each source gets its own hidden path, so copies never overwrite one another before the swap.
    fs::path temp = HiddenTempPath(workFolder);
    try {
      // The injected copy function, when given, replaces CopyFileKeepTime.
      if (copy) copy(src, temp);
      else CopyFileKeepTime(src, temp);
      staged.push_back({temp, name});
    } catch (const std::exception&) {
      std::error_code ec;
      fs::remove(temp, ec);
      failed.push_back(name);
    }
  }
  return staged;
}

// Puts the staged copies in place and removes the files named in drop as
// one step (see SwapInFiles). Returns the names that could not be put in
// place (empty when all were).
std::vector<std::string> SwapIn(const std::vector<StagedFile>& staged, const std::vector<std::string>& drop,
                                const fs::path& workFolder, const TougouRenameFn& rename) {
  // SwapInFiles reports its failures as one string, which becomes a one-element list. An empty
  // string means every copy is in place.
  std::string failed = SwapInFiles(workFolder, staged, drop, rename);
  if (failed.empty()) return {};
  return {failed};
}

std::unique_ptr<ProgressSink> MergeProgress() {
  // BeginProgress may return null (QuietIO does), so lines are set only on a real sink. The caller
  // keeps the pointer alive for the whole merge.
  auto p = UI().BeginProgress(false);
  if (p) p->SetLines(ProgressLines("データを統合中です"));
  return p;
}

// Ok is the default answer; any other answer counts as a refusal.
bool Ask(const std::string& text) {
  return UI().Ask(MsgKind::Warning, text, Buttons::OkCancel, Answer::Ok, true) == Answer::Ok;
}

std::string NameLine(const BukkenHeaderRec& h, const char* ending) { return "［ " + h.ProjectName + ending; }

// Indexed by TougouFamily, so the order must match the enum and the check boxes.
constexpr std::array<const char*, kTougouFamilies> kFamilyData{"入力初期値データ", "リストデータ", "建具データ",
                                                               "計算式データ"};

std::string HeaderDiffersQuestion(const BukkenHeaderRec& open) {
  return NameLine(open, " ]") + kCRCR + "上記の物件と、選択した物件の物件概要の内容が" + kCRCR + "同一ではありません。" +
         kCRCR + "データ統合を実行してよろしいですか。" + kCRCR;
}

}  // namespace

// GLSetting is compared from element 1 onward; element 0 takes no part. b's GLSetting must be at
// least as long as a's.
bool Bukken_Check(const BukkenHeaderRec& a, const BukkenHeaderRec& b) {
  return a.ProjectName == b.ProjectName && a.SiteName == b.SiteName && a.BuildingArea == b.BuildingArea &&
         a.TotalFloorArea == b.TotalFloorArea && a.WorkArea == b.WorkArea && a.BasementFloors == b.BasementFloors &&
         a.AboveFloors == b.AboveFloors && a.PenthouseFloors == b.PenthouseFloors && a.DateYear == b.DateYear &&
         a.DateMonth == b.DateMonth && a.DateDay == b.DateDay && a.PersonName == b.PersonName &&
         a.StoreyHeight == b.StoreyHeight &&
         std::equal(a.GLSetting.begin() + 1, a.GLSetting.end(), b.GLSetting.begin() + 1);
}

bool Nyuryku_Check(const fs::path& folder) { return ExistsNoCase(folder, "RangeMaxNew2.vrb"); }

bool Lst_Check(const fs::path& folder) {
  // Data exists when any int of the section-number list header is non-zero. A missing or short
  // file gives no ints and so false.
  auto file = FindNoCase(folder, kSecNumLstFile);
  return file && AnyNonZero(LeadingInts(*file, SecNumLstHeader::kSize / 4));
}

bool Tategu_Check(const fs::path& folder) {
  auto file = FindNoCase(folder, kRegisterFileName);
  if (!file) file = FindNoCase(folder, kLegacyRegisterFileName);
  if (!file) return false;
  // A missing file, or one shorter than 4 bytes, gives an empty vector and so false. A count of
  // zero or below also means no data.
  auto v = LeadingInts(*file, 1);
  return !v.empty() && v[0] > 0;
}

bool Keisan_Check(const fs::path& folder) {
  // The newer file name is preferred; the older one is only a fallback. The first 11 ints are
  // tested.
  auto file = FindNoCase(folder, "OptSecNumNew.vrb");
  if (!file) file = FindNoCase(folder, "OptSecNum.vrb");
  return file && AnyNonZero(LeadingInts(*file, 11));
}

bool FamilyDataExists(int family, const fs::path& folder) {
  switch (family) {
    case kFamDefaults: return Nyuryku_Check(folder);
    case kFamLists: return Lst_Check(folder);
    case kFamFittings: return Tategu_Check(folder);
    case kFamFormulas: return Keisan_Check(folder);
    // An unknown family has neither data nor files.
    default: return false;
  }
}

bool FamilyCopyMatch(int family, const std::string& name) {
  switch (family) {
    // Defaults and fittings match whole names only, ignoring case. Lists and formulas match any
    // name containing the pattern.
    case kFamDefaults: return SameNameNoCase(name, "RangeMaxNew2.vrb") || SameNameNoCase(name, "RangeMax.vrb");
    case kFamLists: return Contains(name, "LstNew.vrb") || Contains(name, "Lst.vrb");
    case kFamFittings:
      return SameNameNoCase(name, kRegisterFileName) || SameNameNoCase(name, kLegacyRegisterFileName) ||
             SameNameNoCase(name, kLegacyWallBeamFileName);
    case kFamFormulas:
      return Contains(name, "OptNew.vrb") || Contains(name, "Opt.vrb") || Contains(name, "Kind.vrb") ||
             SameNameNoCase(name, "OptSecNumNew.vrb") || SameNameNoCase(name, "OptSecNum.vrb");
    default: return false;
  }
}

std::array<std::string, 5> FszFileNames(int32_t floor) {
  const std::string n = std::to_string(floor);
  // Element 0 is the floor's main file, which FszTougou requires in the source.
  return {FszFileName(floor), FszIronFileName(floor), FszSRFileName(floor), "FszSlabLoc" + n + ".vrb",
          "FszRPlateLoc" + n + ".vrb"};
}

bool SameProject(const fs::path& workFolder, const fs::path& sourceFolder) {
  // Short-path forms are compared, so two spellings of the same folder still count as one project.
  return ShortPathOf(workFolder) == ShortPathOf(sourceFolder / kWorkFolderName);
}

std::vector<std::string> Tougou(const fs::path& sourceFolder, const fs::path& workFolder, const TougouTicks& ticks,
                                const TougouCopyFn& copy, const TougouRenameFn& rename) {
  auto progress = MergeProgress();
  std::vector<fs::path> sources;
  // The break makes a file matched by several ticked families copy only once.
  for (const auto& f : PlainFiles(sourceFolder)) {
    const auto name = PathText(f.filename());
    for (int fam = 0; fam < kTougouFamilies; ++fam)
      if (ticks[fam] && FamilyCopyMatch(fam, name)) {
        sources.push_back(f);
        break;
      }
  }
  std::vector<std::string> failed;
  auto staged = Stage(sources, workFolder, copy, failed);
  // One failed copy discards every staged copy, and the work folder is left as it was.
  if (!failed.empty()) {
    DiscardStaged(staged);
    return failed;
  }
  // The files whose absence in the source must not leave stale records.
  std::vector<std::string> drop;
  // These names go to SwapIn as drop, alongside the copies of their ticked family.
  if (ticks[kFamLists]) drop.insert(drop.end(), {kSecNumLstFile, kSlabVoidLstFile, kRPlateVoidLstFile, kNunoLstFile});
  if (ticks[kFamFittings])
    drop.insert(drop.end(), {kRegisterFileName, kLegacyRegisterFileName, kLegacyWallBeamFileName});
  if (ticks[kFamFormulas]) drop.insert(drop.end(), {"OptSecNumNew.vrb", "BalconyKind.vrb", "StepKind.vrb"});
  return SwapIn(staged, drop, workFolder, rename);
}

std::vector<std::string> FszTougou(const fs::path& sourceFolder, const fs::path& workFolder,
                                   const std::vector<uint8_t>& flags, int32_t floorCount,
                                   const TougouCopyFn& copy, const TougouRenameFn& rename) {
  auto progress = MergeProgress();
  std::vector<std::string> failed;
  for (int32_t n = 1; n <= floorCount; ++n) {
    // flags is indexed by floor number, so flags[0] is unused. Floors past its end are skipped:
    // with floorCount 5 and flags.size() 4, floors 4 and 5 are skipped.
    if (static_cast<size_t>(n) >= flags.size() || flags[n] != 1) continue;
    const auto names = FszFileNames(n);
    // Without the main file the floor is skipped and only that name is reported. The floor's
    // existing files stay.
    if (!FindNoCase(sourceFolder, names[0])) {
      failed.push_back(names[0]);
      continue;
    }
    std::vector<fs::path> sources;
    std::vector<std::string> lacking;
    for (const auto& name : names) {
      if (auto f = FindNoCase(sourceFolder, name)) sources.push_back(*f);
      else lacking.push_back(name);
    }
    std::vector<std::string> floorFailed;
    auto staged = Stage(sources, workFolder, copy, floorFailed);
    if (floorFailed.empty()) {
      // Each floor commits on its own. Floors merged before a later failure stay merged.
      floorFailed = SwapIn(staged, lacking, workFolder, rename);
    } else {
      DiscardStaged(staged);
    }
    failed.insert(failed.end(), floorFailed.begin(), floorFailed.end());
  }
  return failed;
}

std::string TougouFailedMessage(const std::vector<std::string>& files) {
  std::string text = std::string("次のファイルを統合できませんでした。") + kCRCR;
  // Each name ends with "\r", one per line, and the list is followed by a blank line.
  for (const auto& f : files) text += f + "\r";
  return text + "\r" + "統合できなかったデータは、元のままです。" + kCRCR;
}

bool TougouFoldersUsable(const fs::path& sourceFolder, const fs::path& workFolder) {
  // The merge reads the source's files in place: a save of it that was cut
  // short is finished or undone first, so they are of one version.
  RecoverProjectFolder(sourceFolder);
  // Both folders must hold a header file under either its current or its old name.
  if (!ExistsNoCase(workFolder, kBukkenFileName) && !ExistsNoCase(workFolder, kBukkenOldFileName)) {
    ShowError(std::string("まだ物件が、開かれていません。") + kCRCR + "物件を開いてから実行して下さい。" + kCRCR);
    return false;
  }
  if (!ExistsNoCase(sourceFolder, kBukkenFileName) && !ExistsNoCase(sourceFolder, kBukkenOldFileName)) {
    ShowError(std::string("選択した場所には物件が存在しないか、") + kCRCR + "圧縮保存されているため、統合できません。");
    return false;
  }
  if (SameProject(workFolder, sourceFolder)) {
    ShowError(std::string("同一物件には、統合できません。") + kCRCR);
    return false;
  }
  return true;
}

namespace {

// Reads both headers; a damaged one is reported and refuses the merge.
bool ReadHeaders(const fs::path& sourceFolder, const fs::path& workFolder, BukkenHeaderRec& open,
                 BukkenHeaderRec& source) {
  try {
    // A missing header reads as a default record. Only a FileError refuses the merge.
    open = ReadBukkenHeaderFile(workFolder).value_or(BukkenHeaderRec{});
    source = ReadBukkenHeaderFile(sourceFolder).value_or(BukkenHeaderRec{});
    return true;
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
}

TougouResult Finish(const std::vector<std::string>& failed) {
  if (!failed.empty()) {
    ShowError(TougouFailedMessage(failed));
    return TougouResult::Failed;
  }
  ShowMessage(kTougouDoneMessage);
  return TougouResult::Done;
}

}  // namespace

TougouResult RunFamilyMerge(const fs::path& sourceFolder, const fs::path& workFolder, TougouTicks& ticks,
                            const TougouCopyFn& copy) {
  // With nothing ticked the merge is refused before any folder is read.
  if (std::none_of(ticks.begin(), ticks.end(), [](bool t) { return t; })) {
    ShowError(std::string("統合する内容が、指定されていません。") + kCRCR);
    return TougouResult::Refused;
  }
  // The tick is set before the question, so it stays set even when the user cancels.
  if (ticks[kFamLists] && !ticks[kFamDefaults]) {
    ticks[kFamDefaults] = true;
    if (!Ask(std::string("リスト部を統合指定では、入力初期値も同時に統合されます。") + kCRCR))
      return TougouResult::Cancelled;
  }
  if (!TougouFoldersUsable(sourceFolder, workFolder)) return TougouResult::Refused;
  BukkenHeaderRec open, source;
  if (!ReadHeaders(sourceFolder, workFolder, open, source)) return TougouResult::Refused;
  if (!Bukken_Check(open, source) && !Ask(HeaderDiffersQuestion(open))) return TougouResult::Cancelled;
  // Each ticked family that already has data in the work folder gets its own warning. Any cancel
  // stops before a file is copied.
  for (int fam = 0; fam < kTougouFamilies; ++fam) {
    if (!ticks[fam] || !FamilyDataExists(fam, workFolder)) continue;
    const std::string data = kFamilyData[fam];
    if (!Ask(NameLine(open, " ]") + kCRCR + "上記の物件には、すでに" + data + "が、存在します。" + kCRCR +
             "データ統合すると、上記物件の" + data + "は削除されます。" + kCRCR + "データ統合を実行してよろしいですか。" +
             kCRCR))
      return TougouResult::Cancelled;
  }
  std::string families;
  int ticked = 0;
  for (int fam = 0; fam < kTougouFamilies; ++fam)
    if (ticks[fam]) {
      families += std::string("［ ") + kFamilyData[fam] + " ］";
      ++ticked;
    }
  // With one or two families the list and "を、" share a line; with more, a line break follows "を".
  families += ticked <= 2 ? "を、" : std::string("を") + kCRCR;
  if (!Ask(NameLine(open, " ]に、") + kCRCR + NameLine(source, " ]の") + kCRCR + families + "データ統合します" + kCRCR +
           "データ統合を実行してよろしいですか。" + kCRCR))
    return TougouResult::Cancelled;
  return Finish(Tougou(sourceFolder, workFolder, ticks, copy));
}

// Unlike the family merge, there is no check for an empty selection; flags go to FszTougou as
// given.
TougouResult RunFszMerge(const fs::path& sourceFolder, const fs::path& workFolder, const std::vector<uint8_t>& flags,
                         int32_t floorCount, const TougouCopyFn& copy) {
  if (!TougouFoldersUsable(sourceFolder, workFolder)) return TougouResult::Refused;
  BukkenHeaderRec open, source;
  if (!ReadHeaders(sourceFolder, workFolder, open, source)) return TougouResult::Refused;
  if (!Bukken_Check(open, source) && !Ask(HeaderDiffersQuestion(open))) return TougouResult::Cancelled;
  if (!Ask(NameLine(open, " ]に、") + kCRCR + NameLine(source, " ]の") + kCRCR + "［ 伏図データ ］を" +
           "データ統合します" + kCRCR + "データ統合を実行してよろしいですか。" + kCRCR))
    return TougouResult::Cancelled;
  return Finish(FszTougou(sourceFolder, workFolder, flags, floorCount, copy));
}

}  // namespace vorb
