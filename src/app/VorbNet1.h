// The result merge (VorbNet): the finishes results of several project
// folders of one building, entered apart, joined in a new project folder
// that the finishes totals then read as one project. The new folder is a
// copy of the first picked project (the base) whose room file and result
// file hold the rooms and result rows of every pick, the rows' room
// indexes renumbered across the picks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorb {

namespace fs = std::filesystem;

inline constexpr size_t kMergeMaxPicks = 10;
inline constexpr const char* kMergeOnlyResults = "現バージョンでは結果集計のみ統合・使用できます。";
inline constexpr const char* kMergeTooManyPicks = "統合選択物件は１０物件までです。";
inline constexpr const char* kMergeNoType = "タイプ外";

struct MergePickRec {
  std::string Name;  // project name of the folder's marker
  fs::path Folder;
};

// The project name of a project folder (its marker's first line), empty
// when the folder holds no marker.
std::string ReadMergeProjectName(const fs::path& folder);

// Whether folder under name may be added to the picks: a name, not picked
// before under the same folder and name, and fewer than ten picks.
enum class PickCheck { Ok, NoProject, AlreadyPicked, TooMany };
PickCheck CheckMergePick(const std::vector<MergePickRec>& picks, const fs::path& folder, const std::string& name);

// The default destination: the base folder's parent, and the base
// project's name followed by "統合".
fs::path DefaultMergeDestination(const MergePickRec& base);
std::string DefaultMergeFolderName(const MergePickRec& base);

// The joined rooms (588-byte records) and result rows (880 bytes) of the
// picks, and the rows left out because their room index named no room of
// their own project.
struct MergedResults {
  std::vector<std::vector<uint8_t>> Rooms, Rows;
  size_t UnmatchedRows = 0;
};
// Each pick's newest room file ("ComplexformulaFiniRoomFm4.vrb", else Fm3,
// else Fm2) and "FiniFinal1.vrb". Throws FileError for a damaged file.
MergedResults JoinMergeResults(const std::vector<MergePickRec>& picks);

// Creates merged (which must not exist), copies the base project into it
// and writes the joined files. On failure nothing of merged is left and
// the message says why; on success the message is the completion notice.
struct MergeOutcome {
  bool Done = false;
  std::string Message;
};
MergeOutcome RunResultMerge(const std::vector<MergePickRec>& picks, const fs::path& merged);

std::string MergeDoneMessage(const fs::path& merged, size_t picks, size_t unmatched);

}  // namespace vorb
