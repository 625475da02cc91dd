// The main menu's own data and the start-up steps that are not about
// widgets: the folders every module works in, the project name, the colour
// settings, the small files the main menu creates, and the launch rules of
// its buttons.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "shell/Settings.h"

namespace vorb {

namespace fs = std::filesystem;

struct TSecondMenuData {
  fs::path WorkDir;        // the work folder; empty until the first New
  fs::path ProgDir;        // the program folder
  fs::path WorkFolder;     // the work folder every project file lives in
  fs::path ShareFolder;    // the program folder: shared settings, masters, fallbacks
  fs::path ProjectFolder;  // folder of the open project; ProgDir while never saved
  fs::path SaveFolder;     // folder the save command writes to (= ProjectFolder)
  std::string MarkerName = "物件名.Txt";
  std::string ProjectName;
  int32_t FileFormResult = 0;  // 1 done, 2 cancelled or closed, 7 failed
  fs::path LastFolder;
  int32_t GridColor = kStandardGridColor;
  int32_t MsgBoxColor = kStandardMsgBoxColor;
  uint8_t CloseAccepted = 0;
  int MainPanelTag = 0;        // -1 once the result merge has closed
  bool MainPanelVisible = false;
};

// The caption of the main form for a project name (empty: no project).
// afterHistory: opened from the recent projects (two blanks before the
// bracket).
std::string MainCaption(const std::string& projectName, bool afterHistory = false);
// The caption of the fittings and openings register for a project name.
std::string FittingsFormCaption(const std::string& projectName);

// Start-up: the folders derived from the program folder; the work folder
// path is kept while WorkDir, ProjectFolder and SaveFolder are cleared.
void InitMenuFolders(TSecondMenuData& d, const fs::path& progDir);

// Points the folders at the program folder's "Tmp" (a new project).
void SetNewProjectFolders(TSecondMenuData& d);
// Points the folders at project folder f and its "Tmp".
void SetProjectFolders(TSecondMenuData& d, const fs::path& f);

// The colour settings of "Color.vrb" in the shared folder; the standard
// colours when the file is missing or unreadable.
void LoadColorSettings(TSecondMenuData& d);

// Creates "FiniACCondition.txt" in the shared folder when it is missing.
void EnsureFiniACCondition(const fs::path& shareFolder);
// Creates "MyMemo.csv" in the work folder when it is missing.
void EnsureMyMemo(const fs::path& workFolder);

// True when the work folder holds the project header "BukkenFN1.vrb".
bool HeaderPresent(const fs::path& workFolder);

// The New command as it runs at start-up and after a discarded project:
// folders of the program folder's "Tmp" (created when missing), the header
// left there by an earlier run, the main panel shown, the defaults loaded.
// Deleting the previous work folder and the save question belong to the
// caller. Sets ProjectName from the header in effect.
void RunNewProject(TSecondMenuData& d);

}  // namespace vorb
