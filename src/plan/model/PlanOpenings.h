// The check of the placed openings against the plan editor's fittings: every
// opening of every floor must name a fitting of PlanFittings. A name written
// as a size pair ("0.9*2.0") finds a rectangular fitting of those sizes or
// gets a new one named "Fx" and a number; an empty name is removed; for any
// other unknown name the user decides between erasing the opening and
// keeping it with a placeholder fitting.
#pragma once

#include <string>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

void CheckUnlistedOpenings(PlanModel& m);

// The question asked for an opening whose fitting is not listed.
std::string UnlistedOpeningQuestion(const std::string& name);

// The name a new fitting gets: "Fx" and the number of fittings, or the
// next number that no fitting of the list uses.
std::string NextCreatedFittingName(const std::vector<CpxFitting>& fittings);

// A free opening typed as width "*" height in metres ("0.9*2.1"; a part
// holding "W" or "H" stands for the whole width or height of the wall
// part). Made: a fitting named as the working template, count "1", the two
// size texts with three decimals ("8888" for a whole size), appended to
// PlanFittings; `entry` is its line of the fittings list and `fitting` its
// index. NoStar: the text holds no "*", nothing changes. Incomplete: one
// side is empty. NotNumber: the message was shown, nothing changes.
enum class FreeOpeningEntry { NoStar, Made, Incomplete, NotNumber };
FreeOpeningEntry EnterFreeOpeningSize(PlanModel& m, const std::string& text, std::string& entry, int32_t& fitting);

// The fittings list's line of a fitting: " " + name in 7 bytes, then its
// width and height texts ("W" or "H" for a whole size).
std::string FittingListEntry(const CpxFitting& c);

// The free opening drawn from the part's first corner to the pointer (or of
// the typed width and height, below 9000): name "Fx" + the number of
// fittings, four outline points about its centre; `sizeText` is what the
// size box shows (width "*" height, metres rounded up to 2 decimals).
CpxFitting FreeOpeningTemplate(GeoPoint corner, GeoPoint pointer, float typedW, float typedH, size_t fittingCount,
                               GeoPoint& centre, std::string& sizeText);

// Openings of the floor removed from its list and from every room that
// uses them (the current floor's rooms in memory, another floor's in its
// files); indices out of the list are passed over.
void RemoveOpenings(PlanModel& m, int32_t floor, std::vector<int32_t> openings);
// Every opening of the floor removed so.
void RemoveAllOpenings(PlanModel& m, int32_t floor);

// Placed opening k of the floor is gone: the working room's and the
// registered rooms' references to it go, later ones move down one, and each
// registered room's opening range is counted again over what stays.
void DropOpeningFromRooms(PlanFloor& fl, int32_t k);

// Placed opening k of the current floor linked to the rooms whose wall
// faces it pierces: each room gains at most one reference, on its first
// wall face of the host wall that the line across the face through the
// opening meets. Corners 0 and 1 lie on that face half the fitting's width
// (its smallest outline x) either side of the foot, 0 nearer the face's
// start; 3 and 2 are 0 and 1 carried across the host wall's outline (the
// point itself where no far edge is met). The number of references made.
int32_t LinkOpeningToRoomFaces(PlanModel& m, int32_t k);

}  // namespace vorb
