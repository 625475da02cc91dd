// Upgrade of the member-list and opening files of projects written by
// earlier versions: the old member lists (files without "New") to the
// current lists, the opening records of the slab and pressure-slab lists,
// and the per-floor opening files FixAll<floor>.vrb built from the
// openings kept inside the framing-plan files.
//
// Each step tests for its target file first and does nothing when it
// exists. Old files are only read, never removed. Every output of a step is
// built in memory before the first file is written, and the count block
// comes last, so a step stopped by a damaged file runs again in full at the
// next launch.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/Record.h"
#include "framing/FszFiles.h"

namespace vorb {

namespace fs = std::filesystem;

inline constexpr const char* kOldSecNumLstFile = "SecNumLst.vrb";
inline constexpr const char* kOldFootingLstFile = "FootingLst.vrb";
inline constexpr const char* kOldColumnLstFile = "ColumnLst.vrb";
inline constexpr const char* kOldGirderLstFile = "GirderLst.vrb";
inline constexpr const char* kOldRPlateLstFile = "RPlateLst.vrb";
inline constexpr const char* kOldSlabLstFile = "SlabLst.vrb";
inline constexpr const char* kOldWallLstFile = "WallLst.vrb";

// Sizes of the old member records.
inline constexpr size_t kOldFootingLstSize = 1228;
inline constexpr size_t kOldColumnLstSize = 1268;
inline constexpr size_t kOldGirderLstSize = 1524;
inline constexpr size_t kOldSlabLstSize = 1400;  // slabs and pressure slabs
inline constexpr size_t kOldWallLstSize = 1300;

// The opening files and their records are those of framing/FszFiles.h.

// Old record (old layout, oldSize bytes) of a kind to the current record
// image. kind: the list editor's kind code (footing, column, girder,
// pressure slab, slab, wall).
std::vector<uint8_t> ConvertOldLstRecord(int32_t kind, std::span<const uint8_t> old);

// The four steps. floorCount: the floor entries of the project (FloorCount).
// Each throws FileError for a damaged input; nothing of that step is then
// written.
void UpgradeMemberLists(const fs::path& workFolder, int32_t floorCount);
void BuildSlabVoidList(const fs::path& workFolder);
void BuildRPlateVoidList(const fs::path& workFolder);
void BuildFixAllFiles(const fs::path& workFolder, int32_t floorCount);

// The four steps in order, with the project's FloorCount; run by the launch
// buttons of the main menu before the module opens. A step stopped by a
// damaged file is reported (naming the file) and the later steps still run.
void RunListUpgrades(const fs::path& workFolder);

}  // namespace vorb
