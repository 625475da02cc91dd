// The printed member schedule: ruled landscape sheets of 31 rows (a
// heading row and 30 data rows) of the member lists, per kind and floor:
// basic data (pressure slabs, slabs and walls with their bars), rebar
// (footings, columns, girders, base columns) and the additional
// quantities. Every sheet page is a page of the one document a print
// command makes.
//
// Page geometry, in the canvas's page units: W, H the page; R = H × 25 / 200
// the table top; P = (H − R) / 32 the row pitch; S = H − P the table
// bottom; g = W × 89 / 1000 the text unit; c = W / Q the column width of a
// sheet of Q columns.
#pragma once

#include <cstdint>
#include <vector>

#include "common/Formula.h"
#include "common/draw/PageCanvas.h"
#include "specs/MemberLstSheets.h"

namespace vorb {

// The pages of one document: every sheet page after the first starts a new
// page.
class MemberPrintDoc {
 public:
  explicit MemberPrintDoc(PageCanvas& canvas) : canvas_(canvas) {}
  PageCanvas& Canvas() { return canvas_; }
  void BeginPage();
  int Pages() const { return pages_; }

 private:
  PageCanvas& canvas_;
  int pages_ = 0;
};

// The sheet printers: the kind's sheet of the floor entry (kinds kept per
// floor; the others have one list), every member of the list. Each prints
// nothing for an empty list and returns whether it printed a page.
// Basic data: kinds 1 to 7. Rebar: footings, columns, girders and base
// columns. Additions: kinds 1 to 7, only the lines that yield a value.
bool PrintMemberBasic(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t floor, int32_t kind);
bool PrintMemberRebar(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t floor, int32_t kind);
bool PrintMemberAdditions(MemberPrintDoc& doc, const MemberPrintSource& src, int32_t floor, int32_t kind,
                          TFormula& formula);

// The sheets of a print command in the order of its plan (basic, rebar,
// additions for each kind and floor); returns the number of pages.
int PrintMemberSheets(PageCanvas& canvas, const MemberPrintSource& src, const std::vector<MemberSheetRequest>& plan);

}  // namespace vorb
