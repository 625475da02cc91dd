// The specification tables of a run: the concrete kinds and per-floor
// specification sets, the general blocks of the five sets, the grade
// records of the ten grade rows, and the cantilever- and void-slab tables,
// loaded afresh for every run from the folder the run uses (the project's
// own specification or the shared one). The files are read with the
// specification editor's readers; the run adds what the editor does not
// need: every grade row derived from its set when there are no grade
// files, and the void-slab tables.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "specs/ShiyoData.h"

namespace vorb {

inline constexpr const char* kSpecSetMessage = "仕様のデータに異常があります。確認してください。";

struct CalcSpecTables {
  ShiyoTypeBlockRec Type;
  std::unique_ptr<ShiyoTables> Tables = std::make_unique<ShiyoTables>();
  // Void-slab blocks per set and grade records per grade row and set,
  // in the layout of the slab's.
  std::array<ShiyoLegacyRec, kShiyoTypes> VoidBlocks{};
  std::array<std::array<ShiyoGradeRec, kShiyoTypes>, kShiyoGrades> VoidGrades{};
};

// The specification files a project receives from the shared folder.
inline constexpr const char* kPreparedSpecFiles[] = {
    "Shiyo.vrb",       "ShiyoCanti.vrb",  "ShiyoVoid.vrb",        "Shiyo2.vrb",          "Shiyo2Canti.vrb",
    "Shiyo2Void.vrb",  "ShiyoKikaku.vrb", "ShiyoKikakuCanti.vrb", "ShiyoKikakuVoid.vrb"};

struct SpecPreparation {
  int32_t ShiyoDrive = 1;      // 2 when the project has its own specification
  bool ShiyoDataFlag = false;  // specification data available
};

// When the calculation menu opens: a work folder holding both
// "ShiyoTypeNew.vrb" and "Shiyo.vrb" has its own specification (drive 2,
// nothing written). Otherwise the run uses the shared one (drive 1) and
// the project receives the shared general, cantilever, void and grade
// files it lacks; files it already has are never overwritten, so a
// project holding only "Shiyo.vrb" keeps its own values. The flag is set
// when the shared folder has a first-set file.
SpecPreparation PrepareSpecifications(const std::filesystem::path& work, const std::filesystem::path& share);

// Loads every table from folder. "ShiyoTypeNew.vrb" and "Shiyo.vrb" must
// be there: FileError naming the missing one. Other missing files give the
// defaults: cantilever and void blocks and grade records copy the slab's
// of the same set (and grade row); without "ShiyoKikaku.vrb" every grade
// row of a set is its general blocks under a zero head.
void LoadSpecifications(CalcSpecTables& s, const std::filesystem::path& folder);

// The ground-beam joint reinforcement a run takes when the folder has no
// "ShiyoFgHokyo.vrb": no bars, the first two groups counted, the last two
// at a pitch, factor 1. LoadSpecifications applies it; the table otherwise
// keeps what the file gave.
void SetDefaultFgJoints(ShiyoFgHokyoFile& table);

// The specification set (0-4 when sound) of a specification part on floor
// entry f (1-100).
int32_t SpecSetOf(const CalcSpecTables& s, int32_t specPart, int32_t floor);

// False when any of the nine per-floor tables holds a set outside 0-4 on
// floor entries 1..floorCount; the run then stops with kSpecSetMessage.
bool SpecSetsSound(const CalcSpecTables& s, int32_t floorCount);

// The ten grade rows of a specification part for a set (the void slab is
// not a specification part of its own; see VoidGrades).
std::array<ShiyoGradeRec, kShiyoGrades> GradeRowsOf(const CalcSpecTables& s, int32_t specPart, int32_t set);

}  // namespace vorb
