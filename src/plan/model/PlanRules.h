// The plan editor's copy of the thickening and slit rules: one set for the
// whole program run, loaded each time the plan editor opens and edited by
// the rules form.
#pragma once

#include <cstdint>
#include <filesystem>

#include "framing/MashiRules.h"

namespace vorb {

// The program-wide rule sets and the page the rules form shows (0 none
// chosen yet, 1 girder rule, 2 single-bar slits, 3 double-bar slits).
MashiRules& ProgramMashiRules();
int32_t& MashiBasisPage();

// The plan editor's loading on opening: each set is put to its fresh
// values, then read from the work folder, else from the shared folder; an
// empty register gets the two default names; the three work files are then
// written. A short or damaged file is named in a message and its missing
// part keeps the fresh values. The result is empty, or the message of a
// work file that could not be created.
std::string LoadMashiRules(MashiRules& rules, const std::filesystem::path& work, const std::filesystem::path& share);

}  // namespace vorb
