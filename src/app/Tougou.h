// Data merge (データ統合): chosen families of input data, or the framing
// plans of chosen floors, copied from another project folder into the work
// folder of the open project. The open project's files of a chosen family
// are replaced, never merged record by record.
//
// Every file is first copied under a hidden name in the work folder; only
// when all copies of the merge (of a floor, for the framing plans)
// succeeded are the old files moved aside and the copies renamed into
// place, and the old files are dropped only once every copy is in place.
// A failed copy or rename is reported by file name and leaves the open
// project's files of that merge (that floor) as they were.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/BukkenHeader.h"

namespace vorb {

namespace fs = std::filesystem;

// The families in the order of their check boxes and of every pass.
enum TougouFamily { kFamDefaults = 0, kFamLists, kFamFittings, kFamFormulas };
inline constexpr int kTougouFamilies = 4;
using TougouTicks = std::array<bool, kTougouFamilies>;

inline constexpr const char* kTougouDoneMessage = "データ統合は、終了しました\r\r";
inline constexpr const char* kSameProjectWarning = "同一物件です。他の物件を選択して下さい";

// Copies one file over another (keeping its time); throws FileError.
using TougouCopyFn = std::function<void(const fs::path& from, const fs::path& to)>;
// Renames a file inside the work folder; throws on failure. Default:
// std::filesystem::rename.
using TougouRenameFn = std::function<void(const fs::path& from, const fs::path& to)>;

// The two headers agree in every field but Reserved.
bool Bukken_Check(const BukkenHeaderRec& a, const BukkenHeaderRec& b);

// "Data exists" tests of the families in a work folder.
bool Nyuryku_Check(const fs::path& folder);
bool Lst_Check(const fs::path& folder);
// The fittings register ("TategFN1.vrb", else "Tateg.vrb") counts one or more.
bool Tategu_Check(const fs::path& folder);
bool Keisan_Check(const fs::path& folder);
bool FamilyDataExists(int family, const fs::path& folder);

// True when the file name belongs to the family's copy set.
bool FamilyCopyMatch(int family, const std::string& fileName);

// The framing-plan file names of a floor entry.
std::array<std::string, 5> FszFileNames(int32_t floor);

// The source is the open project: its folder's "Tmp" is the work folder.
bool SameProject(const fs::path& workFolder, const fs::path& sourceFolder);

// Replaces the ticked families in the work folder. Returns the names of the
// files that could not be copied or put in place; when any failed nothing
// of the work folder was changed.
std::vector<std::string> Tougou(const fs::path& sourceFolder, const fs::path& workFolder, const TougouTicks& ticks,
                                const TougouCopyFn& copy = nullptr, const TougouRenameFn& rename = nullptr);

// Copies the framing-plan files of the flagged floor entries
// (flags[n] == 1, n = 1..floorCount). A floor takes every framing-plan
// file the source has for it, and its own files that the source lacks are
// removed, so no floor mixes old and new files. A floor whose copy failed,
// or whose "Fsz<n>.vrb" the source lacks, keeps its files; the names are
// returned.
std::vector<std::string> FszTougou(const fs::path& sourceFolder, const fs::path& workFolder,
                                   const std::vector<uint8_t>& flags, int32_t floorCount,
                                   const TougouCopyFn& copy = nullptr, const TougouRenameFn& rename = nullptr);

// The message that lists the files a merge could not copy.
std::string TougouFailedMessage(const std::vector<std::string>& files);

// Outcome of the merge commands.
enum class TougouResult { Refused, Cancelled, Done, Failed };

// Checks of both folders' headers and of the same project, with their
// messages; true when the merge may go on.
bool TougouFoldersUsable(const fs::path& sourceFolder, const fs::path& workFolder);

// The family merge (ﾃﾞｰﾀ統合 button): checks, questions, the merge and its
// closing message. Ticking member lists ticks input defaults too (ticks is
// updated).
TougouResult RunFamilyMerge(const fs::path& sourceFolder, const fs::path& workFolder, TougouTicks& ticks,
                            const TougouCopyFn& copy = nullptr);

// The second step of the framing-plan merge: questions, the copy of the
// flagged floors and the closing message.
TougouResult RunFszMerge(const fs::path& sourceFolder, const fs::path& workFolder,
                         const std::vector<uint8_t>& flags, int32_t floorCount, const TougouCopyFn& copy = nullptr);

}  // namespace vorb
