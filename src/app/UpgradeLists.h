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

// Opening file of a floor entry: "FixAll3.vrb" (the framing-plan file
// names are those of lists/GridData.h).
std::string FixAllFileName(int32_t floor);

// One opening of a floor's framing plan (FixAll<floor>.vrb: Int32 count,
// then the records). Only the fields filled here are named.
struct FixAllRec {
  static constexpr size_t kSize = 72;
  std::array<uint8_t, kSize> Raw{};
  int32_t Head0 = 0, Head4 = 0;
  std::string Name;  // string[12]
  std::array<uint8_t, 4> Value24{};
  float PosX = 9999.0f, PosY = 9999.0f;  // 9999: not placed
  std::array<uint8_t, 4> Value36{}, Value40{};
  int32_t HostMember = 9999;  // 9999: not yet linked
  int32_t Group = 0, Item = 0;
  std::array<uint8_t, 4> Value56{}, Value60{}, Value64{};
  int32_t Pieces = 1;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Head0);
    v.I32(4, r.Head4);
    v.Str(8, 12, r.Name);
    v.Bytes(24, r.Value24);
    v.F32(28, r.PosX);
    v.F32(32, r.PosY);
    v.Bytes(36, r.Value36);
    v.Bytes(40, r.Value40);
    v.I32(44, r.HostMember);
    v.I32(48, r.Group);
    v.I32(52, r.Item);
    v.Bytes(56, r.Value56);
    v.Bytes(60, r.Value60);
    v.Bytes(64, r.Value64);
    v.I32(68, r.Pieces);
  }
};
VORB_CHECK_RECORD(FixAllRec);

// Old record (old layout, oldSize bytes) of a kind to the current record
// image. kind: the list editor's kind code (footing, column, girder,
// pressure slab, slab, wall).
std::vector<uint8_t> ConvertOldLstRecord(int32_t kind, std::span<const uint8_t> old);

// The openings of one framing-plan file, in the order group, item, opening,
// one record per piece. Throws FileError when the file is shorter than its
// counts say.
std::vector<FixAllRec> FixAllFromFsz(const fs::path& fszFile, std::span<const uint8_t> bytes);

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
