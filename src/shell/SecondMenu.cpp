#include "shell/SecondMenu.h"

#include "common/Cp932.h"
#include "common/Files.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Folder paths are kept in their canonical form, so that two spellings of
// one folder compare equal.
fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p : c;
}

}  // namespace

std::string MainCaption(const std::string& projectName, bool afterHistory) {
  std::string caption = "VorbFN(意匠積算)";
  if (projectName.empty()) return caption;
  return caption + (afterHistory ? "  （ " : " （ ") + projectName + " ）";
}

std::string FittingsFormCaption(const std::string& projectName) {
  return "VorbFN(意匠積算)・建具開口 （ " + projectName + " ）";
}

void InitMenuFolders(TSecondMenuData& d, const fs::path& progDir) {
  d.ProgDir = Canonical(progDir);
  d.WorkDir = d.ProgDir / "Tmp";
  d.WorkFolder = d.WorkDir;
  d.ShareFolder = d.ProgDir;
  d.MarkerName = "物件名.Txt";
  d.ProjectFolder.clear();
  d.SaveFolder.clear();
  d.WorkDir.clear();
}

void SetProjectFolders(TSecondMenuData& d, const fs::path& f) {
  d.ProjectFolder = Canonical(f);
  d.SaveFolder = d.ProjectFolder;
  d.WorkDir = d.ProjectFolder / "Tmp";
  d.WorkFolder = d.WorkDir;
}

void SetNewProjectFolders(TSecondMenuData& d) { SetProjectFolders(d, d.ProgDir); }

void LoadColorSettings(TSecondMenuData& d) {
  ColorSettings c = LoadColorSettings(d.ShareFolder);
  d.GridColor = c.GridColor;
  d.MsgBoxColor = c.MsgBoxColor;
}

void EnsureFiniACCondition(const fs::path& shareFolder) {
  if (ExistsNoCase(shareFolder, "FiniACCondition.txt")) return;
  fs::create_directories(shareFolder);
  WriteFileAtomic(shareFolder / "FiniACCondition.txt", std::string_view("65\\1\\_EDL\r\n"));
}

void EnsureMyMemo(const fs::path& workFolder) {
  if (ExistsNoCase(workFolder, "MyMemo.csv")) return;
  WriteFileAtomic(workFolder / "MyMemo.csv",
                  ToCp932("\"\",\"\",\"\",\"質疑書等にお役立て下さい。\",\r\n\r\n"));
}

bool HeaderPresent(const fs::path& workFolder) { return ExistsNoCase(workFolder, "BukkenFN1.vrb"); }

void RunNewProject(TSecondMenuData& d) {
  SetNewProjectFolders(d);
  d.ProjectName.clear();
  GlobalState& g = G();
  g.BukkenHeader = BukkenHeaderRec{};
  std::error_code ec;
  fs::create_directories(d.WorkDir, ec);
  // The project is shown whatever its header holds, so that the save
  // question guards it; Data_Init reads the header again and reports a
  // damaged one (once) and empties it.
  d.MainPanelVisible = true;
  Data_Init(d.WorkFolder, d.ShareFolder);
  d.ProjectName = g.BukkenHeader.ProjectName;
}

}  // namespace vorb
