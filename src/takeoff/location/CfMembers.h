// Column and beam members of the core-line set and the columns placed with
// them. A member is a named cross-section in whole millimetres (columns
// W*H, beams B*D); a placed column is four core lines round its outline,
// all carrying its column number (10000 and up) and the name: the column
// line type, "=" and the member text (name "[" W "*" H "]"). While the
// column mode is on, the current underlay's column lines are worked on in
// a copy of their own (CfColumnLines) and written back afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "takeoff/data/CfData.h"
#include "takeoff/geometry/CfGeoWork.h"
#include "takeoff/items/CfEditor.h"

namespace vorb {

// The member record: name (String[16] at 4), W or B at 24, H or D at 28.
inline std::string MemberName(const CfMemberSizeRec& m) { return m.Str(4, 16); }
inline int32_t MemberWidth(const CfMemberSizeRec& m) { return m.I32(24); }
inline int32_t MemberHeight(const CfMemberSizeRec& m) { return m.I32(28); }
CfMemberSizeRec MakeMember(const std::string& name, int32_t width, int32_t height);
// name + "[" + W + "*" + H + "]".
std::string MemberText(const CfMemberSizeRec& m);

inline constexpr const char* kDeletionMember = "*削除";
inline constexpr int32_t kFirstColumnNumber = 10000;

// The member list of a kind as the list box shows it: the deletion entry
// added to an empty list (else the first name beginning with "C0" or "G0"
// becomes it), the display texts sorted, and the list rebuilt in that
// order. Returns the texts.
std::vector<std::string> FillFrameMemberList(std::vector<CfMemberSizeRec>& list, bool columns);

// Enter in the size box. A steel column's name is stored with "S" in front.
enum class MemberEntry {
  Refused,   // no name or no "*" (the help text shown), or a size no number
  Added,     // a new member
  Resized,   // an existing member took the new size (its columns removed)
  Kept,      // the resize was declined
};
struct MemberInput {
  bool columns = true;   // the column mode, else the beam mode
  bool steel = false;    // 鉄骨柱
  std::string name, size;
};
MemberEntry EnterFrameMember(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, const MemberInput& in);

// The placed columns of a member leave the stored core lines of every
// underlay and the column working copy; the current core lines keep no
// column line (they come back with the write-back). A line belongs to the
// member only where its name holds "=" + name + "[", so the columns of
// SC1 or XC1 stay when C1 goes.
void DeleteMemberColumns(TComplexFormulaData& d, CfEditor& e, const std::string& name);

// Copies the current underlay's column lines (name holding "柱") into the
// working copy and indexes them.
void SetAsideColumnLines(CfEditor& e);
void BuildColumnIndex(CfEditor& e);
// The current core lines: the lines that are no column lines, the frame
// rebuilt over them, then the working copy's lines in their order. A
// working copy of another underlay is dropped instead.
void MergeColumnLines(CfEditor& e, CfGeoWork& w);
// The crossings of the grid lines and of the wall core lines.
void BuildIntersectionPoints(CfEditor& e);

// What a placement reads from the window.
struct ColumnPlacement {
  std::string lineType;     // ListBox27's chosen text ("" none)
  std::string memberText;   // ListBox20's chosen text ("" none)
  float storeyHeight = 0;   // of the current floor, metres
  std::string slabText;     // Edit30, metres
  int32_t frameKind = 0;    // RadioGroup26 on the 外部 tab, else 0
};
// The columns at the picked crossings are replaced by new columns of the
// member (only removed for a member of size 0). True when a column was
// placed. A missing choice or a slab thickness that is no number is
// reported before anything changes.
bool PlaceColumnsOfMember(CfEditor& e, CfGeoWork& w, const ColumnPlacement& p);
// After a placement: every pick cleared, the lines written back and taken
// again.
void SettleColumnPlacement(CfEditor& e, CfGeoWork& w);

// A drag frame as its four corners in metres.
using PlanFrame = std::array<GeoPoint, 4>;
// The rectangle of two corners: (x1, y1), (x1, y2), (x2, y2), (x2, y1).
PlanFrame RectFrame(GeoPoint a, GeoPoint b);
// 配置: the crossings inside the frame switch their pick; the column
// nearest to each switches its lines' pick.
void PlaceColumnsInFrame(CfEditor& e, CfGeoWork& w, const PlanFrame& frame);
// 偏芯: each column line with both ends inside the frame switches its pick.
void FrameSelectColumnLines(CfEditor& e, CfGeoWork& w, const PlanFrame& frame);
// The columns of a member picked (lines whose name holds "=" + member
// text), and the frame edges starting inside a picked column marked (their
// link 1). True when a column was picked.
bool SelectColumnsOfMember(CfEditor& e, CfGeoWork& w, const std::string& memberText);
// Removes from the current core lines and the working copy every line
// whose name holds the key; the count of removed working-copy lines.
size_t RemoveColumnLines(CfEditor& e, const std::string& key);

// Removes the placed beams of the current underlay: every entry of kind
// "B" or "B*" (memberText empty) or whose member text equals memberText, with its
// segments; the other entries keep their order and their segment runs are
// renumbered. The count removed.
size_t RemovePlacedBeams(CfEditor& e, const std::string& memberText);

// The column line types of the schedule rooms: the names of the rooms'
// wall materials of codes 301 and 302 holding "*" or "＊" and "柱" but not
// "腰", once each, in the order found; "*RC柱" when there are none.
std::vector<std::string> ColumnLineTypes(const TComplexFormulaData& d, int scheduleSet);

}  // namespace vorb
