// The project commands behind the file form and the main menu's file menu:
// opening a project into its work folder, saving the work folder back
// (plainly or compressed), saving under a new folder, deleting a project,
// the change test and the question whether to save before the work folder
// is discarded.
//
// Every step that touches the disk lies here so that tests drive it; the
// forms only pick folders and names and show the results.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/SecondMenu.h"

namespace vorb {

namespace fs = std::filesystem;

// Result codes of the file form (TSecondMenuData::FileFormResult).
inline constexpr int kFileDone = 1;
inline constexpr int kFileCancelled = 2;
inline constexpr int kFileFailed = 7;

// The recent-projects list: group and value names of the settings.
inline constexpr const char* kHistoryCountPath = "\\VorbMenu\\HistoryFile\\Count";
inline constexpr const char* kHistoryEntryPath = "\\VorbMenu\\HistoryFile\\H";

inline constexpr const char* kNoProjectDataText = "物件データが存在しません。";

// --- project folders -------------------------------------------------------

// True when folder holds the marker "物件名.Txt" (in any case).
bool HasMarker(const fs::path& folder);
// The same, once a save or read-in of folder that was cut short has been
// finished or undone (RecoverProjectFolder): every command that takes a
// project folder the user picked asks this, so that none sees a folder
// between two versions.
bool IsProjectFolder(const fs::path& folder);
// The project name of folder's marker: its first line; empty when absent.
std::string MarkerProjectName(const fs::path& folder);
// The last part of a folder path ("" for none).
std::string FolderNamePart(const fs::path& folder);
// The work-folder name "Tmp" in any case.
bool IsWorkFolderName(const std::string& name);
// True when folder's work folder "Tmp" holds a marker: a working copy of
// the project exists (open now, or left by a run that did not end).
bool HasLeftoverCopy(const fs::path& folder);
// Two folders are the same on disk (or lexically, when missing).
bool SameFolder(const fs::path& a, const fs::path& b);

// One plain folder name: not empty, no separator, not "." or "..".
bool PlainFolderName(const std::string& name);

// Refreshes the shared header from the work folder's header file, writes
// the marker "物件名.Txt" (the project name, CR LF, cp932) and removes the
// database lock files "Paradox.lck" and "Pdoxusrs.lck". False when the
// marker could not be written (after the message naming the file).
bool Bukken_Write(const fs::path& workFolder);

// The folder the recent list starts from: the existing entry with the
// smallest number, else the program folder. entries[k] is "H" + k.
fs::path HistoryStartFolder(const std::vector<std::string>& entries, const fs::path& progDir);
// Puts folder first in the list, removing an older entry of the same text.
void AddHistoryEntry(std::vector<std::string>& entries, const fs::path& folder);

// --- the open page -----------------------------------------------------------

// The question about a working copy left by an unfinished run.
inline constexpr const char* kLeftoverQuestion =
    "この物件は前回の作業が、正常終了していません。\r\r前回、作業中の物件を読込みますか。";

// Makes project folder f the open project: when its "Tmp" holds a
// working copy the user may take it up unchanged; otherwise (or when the
// user declines, which discards that copy) the project is read in from its
// archive or its loose files. The previous work folder is removed only
// after the new one has been read in, and never when it is the same
// folder. On failure the main-menu folders are restored, a work folder
// this call created is removed again, and the result is false (no message).
bool TakeProject(TSecondMenuData& d, const fs::path& f);

// Open button: refuses a work folder ("TMP") and a folder without a
// marker (result 0: the form stays open), then TakeProject. Returns the
// file-form result; after success ProjectName and LastFolder are set and
// addHistory receives the project folder.
int OpenProjectCommand(TSecondMenuData& d, const fs::path& folder,
                       const std::function<void(const fs::path&)>& addHistory);

// --- saving ------------------------------------------------------------------

// Save page: writes the marker and copies (or archives) the work folder
// into SaveFolder. Returns kFileDone or kFileFailed (after the message).
int SaveProjectCommand(TSecondMenuData& d, bool compressed);

// The save-as page's checks before anything is written; the label text
// for the name as typed ("" = fine). fromTree: the tree handler also
// refuses a parent that is itself a project.
std::string SaveAsLabelText(const fs::path& parent, const std::string& name, bool fromTree);

// Save-as buttons: refuses unusable names and places (result 0: the form
// stays open), asks before overwriting a project, then saves into
// parent/name. Returns the file-form result.
int SaveAsProjectCommand(TSecondMenuData& d, const fs::path& parent, const std::string& name,
                         bool compressed, const std::function<void(const fs::path&)>& addHistory);

// --- deleting ----------------------------------------------------------------

// Delete button: refuses work folders, folders without a marker and
// projects with a working copy (the open one included), asks naming the
// project and its folder, then removes the project's files and its
// folder; sub-folders of other content are kept. True when deleted.
bool DeleteProjectCommand(const TSecondMenuData& d, const fs::path& folder);

// --- the save decision ------------------------------------------------------

// True when the work folder holds changes that the saved project lacks
// (only while the main panel is shown).
bool WorkFolderChanged(const TSecondMenuData& d);

// The questions before the work folder is discarded. quitting selects the
// texts of the quit command. saveThroughForm runs the file form (save-as
// page when the project was never saved) and returns its result. True
// when the command may go on: nothing to save, the user chose not to save,
// or the save succeeded.
bool RunSaveDecision(TSecondMenuData& d, bool quitting,
                     const std::function<int(bool saveAs)>& saveThroughForm);

// --- project copy -----------------------------------------------------------

// Target check of the copy form: the warning for the place and name, or
// "" when the copy may go there.
std::string CopyTargetWarning(const fs::path& target, const std::string& name);

// Copy button: checks, asks, creates target/name and copies the source's
// plain files into it. True when copied.
bool CopyProjectCommand(const fs::path& source, const fs::path& target, const std::string& name);

}  // namespace vorb
