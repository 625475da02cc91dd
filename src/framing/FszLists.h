// The framing-plan editor's copies of the member lists and of the fittings
// register, and the lookups that size the members it draws.
//
// Names are matched whole and case-sensitively against the list of the
// current floor; a girder whose name begins with "F" or "f" (a foundation
// girder) is looked up on floor entry 1. Every record is examined and the
// last one of that name is taken.
#pragma once

#include <cstdint>
#include <string>

#include "framing/FszEditor.h"

namespace vorb {

// The fittings register, the wall beams of its entries and the plan
// editor's fittings.
inline constexpr const char* kTategFN1File = kRegisterFileName;
inline constexpr const char* kTategFile = kLegacyRegisterFileName;
inline constexpr const char* kTategWallFile = kLegacyWallBeamFileName;
inline constexpr const char* kCpxFixSizeFile = kFixSizeFileName;

// Replaces the editor's lists of one kind (1 footings, 2 columns and base
// columns, 3 girders and their continuous footings, 4 pressure slabs,
// 5 slabs, 6 walls, 7 fittings) from the work folder. Missing files give
// empty lists; a missing base-column file gives base columns made from the
// column records, a missing continuous-footing file "なし" for every
// girder. A damaged file is reported by name; the result is then false.
bool LoadFszMemberLists(FszEditor& ed, int32_t kind);
// Kinds 1 to 7 in order, as the editor does when it is shown.
bool LoadAllFszMemberLists(FszEditor& ed);

// The list records of a name (nullptr when none has it).
const GirderLstRec* FindFszGirder(const FszEditor& ed, const std::string& name,
                                  const NunoLstEntry** nuno = nullptr);
const FootingLstRec* FindFszFooting(const FszEditor& ed, const std::string& name);
const WallLstRec* FindFszWall(const FszEditor& ed, const std::string& name);

// The girder's centre depth (0 when the name is not found); the matching
// record goes into the girder work record.
float GirderListDepth(FszEditor& ed, const std::string& name);

// The section of a footing (kind 0) or column (kind 1) into the work
// values: shape code, sizes, corner cuts, the footing's level. With
// UpperColumnFound a column is taken from the base columns of the floor
// above. A name not in the list gives a 1.0 m square footing or a 0.5 m
// square column.
void LookupFszSection(FszEditor& ed, int32_t kind, const std::string& name);

// The girder's section into Work.Girder and MemberWidth (its centre
// width). In the continuous-footing view the widths are those of the
// footing named for the girder, and Work.Girder.BandFooting tells whether
// there is one. Unknown girders are 0.3 m wide and 0.6 m deep.
void LookupGirderSection(FszEditor& ed, const std::string& name);
// The continuous footing of a foundation girder ("F…"), empty when none.
std::string ContinuousFootingName(const FszEditor& ed, const std::string& name);
// The wall's thickness into MemberWidth (0.15 m for an unknown wall).
void LookupWallSection(FszEditor& ed, const std::string& name);

// The offset of a node's member from the node, from its eccentricity
// settings and the section sizes sy (across y) and sx (across x), into
// NodeOffsetX and NodeOffsetY. With UpperColumnFound the settings of the
// matched upper column are used.
void CalcNodeEccentricity(FszEditor& ed, const FszMemberRec& node, float sy, float sx);
// The offset of a girder's (or, in the wall group, a wall's) axis from its
// line for the width w, into MemberOffset.
float CalcMemberOffset(FszEditor& ed, int32_t line, int32_t seg, float w);

// The name an opening is shown with: for a name holding "FX" that the
// register knows, its width and height texts ("1200*900"); otherwise the
// name as stored. The stored name is never changed.
std::string OpeningSizeName(const FszEditor& ed, const std::string& fixName);

}  // namespace vorb
