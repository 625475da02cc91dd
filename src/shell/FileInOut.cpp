#include "shell/FileInOut.h"

#include <algorithm>
#include <cerrno>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "shell/ProjectFolders.h"

namespace vorb {

namespace {

const char* const kSaveFailed = "データの保存に失敗しました。";
const char* const kReadInFailed = "ワークファイルの作成に失敗しました。";

// The failure message of a save or read-in: its first sentence, then the
// real cause when one is known, the file and the reason. A full drive, or
// a cause not known, keeps the words about the drive's space.
std::string FailureText(const char* head) {
  const DiskFailure& f = LastDiskFailure();
  const std::string text = std::string(head) + "\r\r";
  if (!f.error || f.error == std::errc::no_space_on_device || f.error.value() == EDQUOT)
    return text + "物件の存在するドライブの領域が\r\r足りない可能性があります。\r\r";
  return text + "「" + PathText(ShownPath(f.file)) + "」\r\r" + DiskFailureReason(f.error) + "\r\r";
}

const char* const kUnusableName = "このフォルダーは使用できません。\r\r他のフォルダー名に変更して下さい。";
const char* const kNoProjectHere = "この場所には物件が存在しません。\r\r";

// Entries of a folder other than "." and ".."; hidden ones included.
bool FolderHoldsAnything(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  return !ec && it != fs::directory_iterator();
}

// The project folders of the main menu, kept to be restored.
struct FolderFields {
  fs::path ProjectFolder, SaveFolder, WorkDir, WorkFolder;
  static FolderFields Of(const TSecondMenuData& d) {
    return {d.ProjectFolder, d.SaveFolder, d.WorkDir, d.WorkFolder};
  }
  void RestoreTo(TSecondMenuData& d) const {
    d.ProjectFolder = ProjectFolder;
    d.SaveFolder = SaveFolder;
    d.WorkDir = WorkDir;
    d.WorkFolder = WorkFolder;
  }
};

}  // namespace

// --- project folders -------------------------------------------------------

bool HasMarker(const fs::path& folder) {
  auto f = FindNoCase(folder, kMarkerName);
  std::error_code ec;
  return f && fs::is_regular_file(*f, ec);
}

bool IsProjectFolder(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  RecoverProjectFolder(folder);
  return HasMarker(folder);
}

std::string MarkerProjectName(const fs::path& folder) {
  auto f = FindNoCase(folder, kMarkerName);
  if (!f) return std::string();
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = ReadFileBytes(*f);
  } catch (const FileError&) {
    return std::string();
  }
  if (!bytes) return std::string();
  std::string text(bytes->begin(), bytes->end());
  text = text.substr(0, text.find_first_of("\r\n"));
  return FromCp932(text);
}

std::string FolderNamePart(const fs::path& folder) {
  fs::path p = PathOf(RemoveBackslash(PathText(folder)));
  return PathText(p.filename());
}

bool IsWorkFolderName(const std::string& name) { return SameNameNoCase(name, kWorkFolderName); }

bool HasLeftoverCopy(const fs::path& folder) {
  auto work = FindNoCase(folder, kWorkFolderName);
  return work && HasMarker(*work);
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  if (a.empty() || b.empty()) return false;
  return ShortPathOf(LongPathOf(a)) == ShortPathOf(LongPathOf(b));
}

bool PlainFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

bool Bukken_Write(const fs::path& workFolder) {
  GlobalState& g = G();
  try {
    if (auto h = ReadBukkenHeaderFile(workFolder)) g.BukkenHeader = *h;
  } catch (const FileError&) {
    // A damaged header file: the header held in memory is written instead.
  }
  try {
    WriteFileAtomic(ResolveNoCase(workFolder, kMarkerName), ToCp932(g.BukkenHeader.ProjectName) + "\r\n");
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
  // The print database's lock files never travel with a saved project.
  RemoveNoCase(workFolder, "Paradox.lck");
  RemoveNoCase(workFolder, "Pdoxusrs.lck");
  return true;
}

fs::path HistoryStartFolder(const std::vector<std::string>& entries, const fs::path& progDir) {
  for (const std::string& e : entries) {
    std::error_code ec;
    if (!e.empty() && fs::is_directory(PathOf(e), ec)) return PathOf(e);
  }
  return progDir;
}

void AddHistoryEntry(std::vector<std::string>& entries, const fs::path& folder) {
  constexpr size_t kMaxEntries = 10;
  std::string text = PathText(folder);
  std::erase(entries, text);
  entries.insert(entries.begin(), text);
  if (entries.size() > kMaxEntries) entries.resize(kMaxEntries);
}

// --- the open page -----------------------------------------------------------

bool TakeProject(TSecondMenuData& d, const fs::path& f) {
  const FolderFields before = FolderFields::Of(d);
  const fs::path oldWork = d.WorkDir;
  const fs::path project = ShortPathOf(f);
  // A save or read-in of this project that was cut short is finished or
  // undone first, and its leftovers go; a save that cannot be finished
  // leaves nothing that could be read as the project.
  if (!RecoverProjectFolder(project)) return false;
  const fs::path newWork = ResolveNoCase(project, kWorkFolderName);
  // The work folder of the project open in this run is no copy left by an
  // unfinished run: the save question has been answered for it, and the
  // project is read in afresh, as once its work folder is removed.
  const bool isOpen = !oldWork.empty() && SameFolder(oldWork, newWork);
  // The previous work folder goes only once the new one is in place.
  auto dropOldWork = [&] {
    if (!oldWork.empty() && !SameFolder(oldWork, newWork)) DeleteTempFolder(oldWork);
  };

  if (!isOpen && HasLeftoverCopy(project)) {
    if (UI().Ask(MsgKind::Warning, kLeftoverQuestion, Buttons::YesNo, Answer::Yes, true) == Answer::Yes) {
      SetProjectFolders(d, project);
      d.WorkDir = d.WorkFolder = newWork;
      dropOldWork();
      return true;
    }
    // A refused working copy is replaced as a whole by the read-in below:
    // reading the project over it would keep its newer files.
  }

  std::error_code ec;
  const bool existed = fs::exists(newWork, ec);
  SetProjectFolders(d, project);
  d.WorkDir = d.WorkFolder = newWork;
  bool ok = ExistsNoCase(project, kArchiveName) ? ArchiveProjectFolder(project, newWork, kArchiveExtract)
                                                 : CopyProjectFolder(project, newWork, kCopyReadIn);
  if (ok && !HasMarker(newWork)) {
    if (!existed) RemoveFolderTree(newWork);
    ok = false;
  }
  if (!ok) {
    before.RestoreTo(d);
    return false;
  }
  dropOldWork();
  return true;
}

int OpenProjectCommand(TSecondMenuData& d, const fs::path& folder,
                       const std::function<void(const fs::path&)>& addHistory) {
  if (IsWorkFolderName(FolderNamePart(folder))) {
    ShowError("このフォルダーは使用できません。\r\r");
    return 0;
  }
  // A save into this folder that was cut short may yet have to put its
  // marker in place.
  if (!IsProjectFolder(folder)) {
    ShowError(kNoProjectHere);
    return 0;
  }
  const std::string name = MarkerProjectName(folder);
  ClearDiskFailure();
  if (!TakeProject(d, folder)) {
    ShowError(FailureText(kReadInFailed));
    return kFileFailed;
  }
  d.ProjectName = name;
  if (addHistory) addHistory(LongPathOf(d.ProjectFolder));
  d.LastFolder = d.ProjectFolder;
  return kFileDone;
}

// --- saving ------------------------------------------------------------------

namespace {

// Writes the work folder into folder: the marker first, then the files
// plainly or as the archive.
bool WriteProject(const TSecondMenuData& d, const fs::path& folder, bool compressed) {
  if (!Bukken_Write(d.WorkDir)) return false;
  return compressed ? ArchiveProjectFolder(d.WorkDir, folder, kArchiveCompress)
                    : CopyProjectFolder(d.WorkDir, folder, kCopySave);
}

}  // namespace

int SaveProjectCommand(TSecondMenuData& d, bool compressed) {
  // The program folder is never a project: mirroring the work folder into
  // it would delete the shared settings.
  ClearDiskFailure();
  bool ok = !d.SaveFolder.empty() && !SameFolder(d.SaveFolder, d.ProgDir) &&
            WriteProject(d, d.SaveFolder, compressed);
  if (!ok) {
    ShowError(FailureText(kSaveFailed));
    return kFileFailed;
  }
  return kFileDone;
}

std::string SaveAsLabelText(const fs::path& parent, const std::string& name, bool fromTree) {
  if (name.empty()) return "フォルダー名称を入力して下さい";
  if (fromTree && IsProjectFolder(parent)) return "このフォルダーには保存できません";
  if (PlainFolderName(name) && IsProjectFolder(parent / PathOf(name))) {
    return "すでに物件が存在しています。（ " + CutToBytes(MarkerProjectName(parent / PathOf(name)), 16) + " ）";
  }
  return std::string();
}

int SaveAsProjectCommand(TSecondMenuData& d, const fs::path& parent, const std::string& name,
                         bool compressed, const std::function<void(const fs::path&)>& addHistory) {
  if (name.empty()) {
    UI().Beep();
    return 0;
  }
  // One plain folder name inside the chosen place, never a path.
  if (IsWorkFolderName(name) || !PlainFolderName(name)) {
    ShowError(kUnusableName);
    return 0;
  }
  if (IsProjectFolder(parent)) {
    ShowError("このフォルダーは物件フォルダーです。\r\r物件フォルダーには保存できません。\r\r他のフォルダーを指定して下さい。");
    return 0;
  }
  const fs::path target = parent / PathOf(name);
  // A save into target that was cut short is finished or undone first: it
  // leaves a project, or a folder as empty as before.
  if (IsProjectFolder(target)) {
    std::string q = std::string("この物件はすでに存在しています。\r\r上書きしますか。") +
                    (compressed ? "" : "\r\r") + "上書きすると以前のデータは削除されます。";
    if (UI().Ask(MsgKind::Warning, q, Buttons::YesNo, Answer::No, true) != Answer::Yes) return 0;
  } else if (FolderHoldsAnything(target)) {
    // Saving mirrors the work folder: files of a folder that is not a
    // project would be deleted.
    ShowError(std::string("このフォルダーには保存できません\r\r") + "他のフォルダー名に変更して下さい。");
    return 0;
  }
  const FolderFields before = FolderFields::Of(d);
  ClearDiskFailure();
  std::error_code ec;
  DiskMakeFolders(target, ec);
  d.ProjectFolder = d.SaveFolder = ShortPathOf(target);
  if (ec || !WriteProject(d, d.SaveFolder, compressed)) {
    before.RestoreTo(d);
    ShowError(FailureText(kSaveFailed));
    return kFileFailed;
  }
  if (addHistory) addHistory(LongPathOf(d.ProjectFolder));
  d.LastFolder = d.ProjectFolder;
  return kFileDone;
}

// --- deleting ----------------------------------------------------------------

bool DeleteProjectCommand(const TSecondMenuData& d, const fs::path& folder) {
  if (IsWorkFolderName(FolderNamePart(folder))) {
    ShowError("このフォルダーは削除できません。\r\r");
    return false;
  }
  if (!IsProjectFolder(folder)) {
    ShowError(kNoProjectHere);
    return false;
  }
  const std::string name = MarkerProjectName(folder);
  if (HasLeftoverCopy(folder)) {
    if (SameFolder(ResolveNoCase(folder, kWorkFolderName), d.WorkDir))
      ShowWarning("この物件は、現在編集中です。\r\rこの物件は、削除できません。");
    else
      ShowWarning("この物件は前回の作業が、\r\r正常終了していません\r\rこの物件は、削除できません。");
    return false;
  }
  const std::string q = "[ " + name + " ]\r\r" + PathText(LongPathOf(folder)) +
                        "\r\r上記の、物件を削除します。\r\rこの物件を削除してよろしいですか。";
  if (UI().Ask(MsgKind::Warning, q, Buttons::YesNo, Answer::No, true) != Answer::Yes) return false;
  // The project's files and its work folder go; a sub-folder holding
  // something else (another project, the user's own files) stays, and so
  // does the folder then.
  bool ok = DeleteFiles(folder / "*.*", true);
  if (ok) {
    if (auto work = FindNoCase(folder, kWorkFolderName)) ok = RemoveFolderTree(*work);
  }
  if (!ok) {
    ShowError(std::string("テンポラリファイルの") + "\r\r" + "削除に失敗しました。" + "\r\r");
    return false;
  }
  // Our own leftovers go with the project.
  RemoveOwnTemps(folder);
  std::error_code ec;
  if (!FolderHoldsAnything(folder)) fs::remove(folder, ec);
  return true;
}

// --- the save decision ------------------------------------------------------

bool WorkFolderChanged(const TSecondMenuData& d) {
  if (!d.MainPanelVisible || d.WorkDir.empty()) return false;
  if (ExistsNoCase(d.SaveFolder, kArchiveName)) return !ArchiveUpToDate(d.WorkDir, d.SaveFolder);
  return !FolderUpToDate(d.WorkDir, d.SaveFolder);
}

bool RunSaveDecision(TSecondMenuData& d, bool quitting,
                     const std::function<int(bool saveAs)>& saveThroughForm) {
  if (!WorkFolderChanged(d)) return true;
  const std::string second =
      quitting ? "データを保存せずにプログラムを終了します。\r\r"
                 "このまま終了すると、現在変更中のデータは削除されます。\r\r"
                 "データを保存せずに､ プログラムを終了しますか。\r\r"
               : "データを保存せずに他の物件を読み込みます。\r\r"
                 "このまま他の物件を読み込むと、現在変更中のデータは削除されます。\r\r"
                 "データを保存せずに､ 他の物件を読み込ますか。\r\r";
  for (;;) {
    if (UI().Ask(MsgKind::Warning, "現在のデータを保存しますか。\r\r", Buttons::YesNo, Answer::Yes, true) ==
        Answer::Yes) {
      d.FileFormResult = saveThroughForm(SameFolder(d.ProjectFolder, d.ProgDir));
      // Only a save that succeeded lets the work folder go.
      return d.FileFormResult == kFileDone;
    }
    Answer a = UI().Ask(MsgKind::Warning, second, Buttons::YesNoCancel, Answer::Cancel, true);
    if (a == Answer::Yes) return true;
    if (a != Answer::No) return false;
  }
}

// --- project copy -----------------------------------------------------------

std::string CopyTargetWarning(const fs::path& target, const std::string& name) {
  if (IsProjectFolder(target)) return "このフォルダーには複写できません。";
  std::error_code ec;
  if (!name.empty() && fs::is_directory(target / PathOf(name), ec))
    return "すでに、同じ名称の物件が存在しています。";
  return std::string();
}

bool CopyProjectCommand(const fs::path& source, const fs::path& target, const std::string& name) {
  if (!IsProjectFolder(source)) {
    ShowError("複写する物件が選択されていません。\r\r複写する物件を選択して下さい。");
    return false;
  }
  if (target.empty()) {
    ShowError("複写する場所が選択されていません。\r\r複写する場所を選択して下さい。");
    return false;
  }
  if (name.empty()) {
    ShowError("複写先のフォルダー名が入力されていません。\r\r複写先のフォルダー名を入力して下さい。");
    return false;
  }
  if (!PlainFolderName(name) || IsWorkFolderName(name)) {
    ShowError(kUnusableName);
    return false;
  }
  const fs::path dest = target / PathOf(name);
  std::error_code ec;
  if (fs::exists(dest, ec)) {
    ShowError("入力されたフォルダー名はすでに存在しています。\r\r"
              "複写先のフォルダー名を変更するか、他の場所へ複写して下さい。");
    return false;
  }
  if (IsProjectFolder(target)) {
    ShowError("複写先のフォルダーは物件フォルダーです。\r\r複写先のフォルダーには複写できません。\r\r"
              "複写先のフォルダーを変更して下さい。");
    return false;
  }
  const std::string q = MarkerProjectName(source) +
                        "\r\r上記の物件を指定したフォルダーへ複写します。\r\r物件複写を実行してよろしいですか。\r\r";
  if (UI().Ask(MsgKind::Warning, q, Buttons::YesNo, Answer::Yes, true) != Answer::Yes) return false;
  fs::create_directories(dest, ec);
  if (ec || !CopyProjectFolder(ShortPathOf(source), dest, kCopyProjectCopy)) {
    ShowError("物件の複写に失敗しました。\r\r物件の複写先ドライブの領域が\r\r足りない可能性があります。\r\r");
    return false;
  }
  return true;
}

}  // namespace vorb
