// The check of the placed openings against the plan editor's fittings: every
// opening of every floor must name a fitting of PlanFittings. A name written
// as a size pair ("0.9*2.0") finds a rectangular fitting of those sizes or
// gets a new one named "Fx" and a number; an empty name is removed; for any
// other unknown name the user decides between erasing the opening and
// keeping it with a placeholder fitting.
#pragma once

#include <string>

#include "plan/PlanModel.h"

namespace vorb {

void CheckUnlistedOpenings(PlanModel& m);

// The question asked for an opening whose fitting is not listed.
std::string UnlistedOpeningQuestion(const std::string& name);

// The name a new fitting gets: "Fx" and the number of fittings, or the
// next number that no fitting of the list uses.
std::string NextCreatedFittingName(const std::vector<CpxFitting>& fittings);

}  // namespace vorb
