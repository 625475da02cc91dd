// Rooms and places of the finishes schedule: the header boxes a room is
// described in, their checks, the three ways a room is registered into its
// place tab, the place kinds with their small parts, and the room finishes
// CSV. The window TCFR collects the boxes and calls these.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "finishes/CFR1.h"

namespace vorb {

inline constexpr int kInteriorTab = 2;
inline constexpr int kExteriorTab = 3;
inline constexpr float kDirectCeiling = 9999.0f;  // "*": the ceiling is the slab (直天)

// Items of 内部場所 (interior tab) and 外部場所 (exterior tab).
enum InteriorPlace { kGeneralRoom = 0, kInteriorBayWindow = 1, kInteriorStairs = 2 };
enum ExteriorPlace { kOuterWall = 0, kBalcony = 1, kParapet = 2, kExteriorBayWindow = 3, kExteriorStairs = 4 };

// The header boxes of a room as typed. a to g are the dimensions of a
// special place: a FL-SL, b ceiling height, c dado height, d to g the four
// boxes below them.
struct RoomBoxes {
  std::string Name;     // Edit1
  std::string FlSl;     // Edit3 (a)
  std::string Ceiling;  // Edit4 (b), "*" for 直天
  std::string Dado;     // Edit8 (c)
  std::string FlRise;   // Edit16
  std::string D;        // Edit9
  std::string E;        // Edit13
  std::string F;        // Edit11
  std::string G;        // Edit12
};
enum class RoomBox { Name, FlSl, Ceiling, Dado, FlRise, D, E, F, G };

// The place kind of the tab's radio group: 内部場所 on the interior tab,
// 外部場所 on the exterior tab (-1 nothing chosen); no kind elsewhere.
struct PlaceChoice {
  int Tab = kInteriorTab;
  int Kind = 0;
};

// --- record fields the rooms use ---------------------------------------------------

float RoomFlSl(const ScheduleRoomRec& r);
float RoomCeiling(const ScheduleRoomRec& r);
float RoomDado(const ScheduleRoomRec& r);
int RoomPlaceKind(const ScheduleRoomRec& r);
std::string RoomDimensionText(const ScheduleRoomRec& r);

// --- boxes ---------------------------------------------------------------------

// "a:" a "b:" b … "g:" g, the texts as typed, cut to 255 bytes.
std::string DimensionText(const RoomBoxes& b);
// The seven values of a dimension text, a to g ("0.000" for an empty one).
std::array<std::string, 7> SplitDimensionText(const std::string& text);
// Box texts as a room shows them: three decimals, "*" for a ceiling above
// 9000.
std::string BoxNumber(float v);
std::string CeilingBoxText(float ceiling);
// What Enter leaves in a number box: its number with three decimals, "0.000"
// when empty, the text itself when it is not a number.
std::string FormatNumberBox(const std::string& text);
// The boxes of a stored room (name, FL rise, FL-SL, ceiling, dado).
RoomBoxes BoxesOfRoom(const ScheduleRoomRec& r);

// The first box, in the order the registration reads them, whose text is
// not a number: FL rise, FL-SL, ceiling height (unless exactly "*"), dado
// height, and d and e when a bay window's heights are derived from them.
std::optional<RoomBox> FirstNonNumberBox(const RoomBoxes& b, bool bayWindow);
// The refusal naming a box by its caption.
std::string NotANumberMessage(const std::string& caption, const std::string& text);

// Entry check of the header boxes (1 name empty or used by another room of
// the tab, 2 FL-SL empty, 3 ceiling height empty, 4 dado height empty; 0
// passed). The room being edited (mark -1) is not a duplicate.
int RoomEntryFailure(const TCFRData& d, int t, const RoomBoxes& b);
std::string RoomEntryMessage(int failure);
// The same check when a click leaves a room: no duplicate test, its own
// name message.
int LeaveRoomFailure(const RoomBoxes& b);
std::string LeaveRoomMessage(int failure);

// A wall kind as a bay window's side and front walls take it: "*RC壁/120/".
bool IsWallKindText(const std::string& s);
std::string WallKindMessage();

// --- registration -------------------------------------------------------------------

// Stores the room marked -1 of tab t again from the boxes and the edit
// rows, rebuilding the tab's lists in order, and gives the linked take-off
// rooms their new ranges and heights. A name holding "出窓" derives the
// bay window's FL-SL and ceiling height. Nothing changes when a box is not
// a number; that box is returned.
std::optional<RoomBox> RegisterScheduleRoom(TCFRData& d, const PlaceChoice& p, const RoomBoxes& b,
                                            const std::vector<ScheduleMaterialRec>& edit);

// Adds a new room from the entry boxes (登　録, Enter): the place kind from
// the radio group, a bay window's heights derived from its dimensions, an
// interior bay window listed on the exterior tab as well (kind 3, its own
// copy of the rows). The edit rows are expected with their runs closed.
std::optional<RoomBox> RegisterNewRoom(TCFRData& d, const PlaceChoice& p, const RoomBoxes& b,
                                       const std::vector<ScheduleMaterialRec>& edit);

// Adds a new room as a click on the room list leaves it: the boxes as they
// stand, on its own tab only.
std::optional<RoomBox> RegisterLeftNewRoom(TCFRData& d, const PlaceChoice& p, const RoomBoxes& b,
                                           const std::vector<ScheduleMaterialRec>& edit);

// Sets every room's edit mark of tab t to 0, then marks room (when valid).
void MarkEditedRoom(TCFRData& d, int t, int room);

// The stored rows of a room.
std::vector<ScheduleMaterialRec> RoomMaterials(const TCFRData& d, int t, int room);
// True when the edit rows differ from the room's stored ones in count or in
// name and specification.
bool RoomMaterialsChanged(const TCFRData& d, int t, int room, const std::vector<ScheduleMaterialRec>& edit);

std::string ChangedRoomQuestion(const std::string& name);
std::string NewRoomQuestion(const std::string& name);
std::string CopyOntoRoomQuestion(const std::string& target, const std::string& source);
std::string ReleaseOnLineMessage();
std::string OuterPlaceFirstMessage();
std::string DuplicateNameMessage();

// 全登録済部屋削除: every room and row of every tab, and the copy history.
void DeleteAllRooms(TCFRData& d);
std::string DeleteAllRoomsQuestion();

// --- place kinds and small parts --------------------------------------------------------

enum class SmallPartList { None, Balcony, Parapet, BayWindow };

// The small parts of a place (items of the list) and their header rows.
const std::vector<std::string>& SmallPartItems(SmallPartList list);
std::string SmallPartHeader(SmallPartList list, int index);
// The list a place shows: interior 出窓, exterior balcony, parapet, 出窓.
SmallPartList SmallPartListOf(const PlaceChoice& p);

// The small part picked after the one at index (-1 none) when a layer of
// part page `page` (0 床, 1 巾木, 2 壁, 3 天井, 4 雑) is closed: outside the
// page's range the list goes to its first part there; at the range's end
// the interior list lets go of its pick, the exterior ones keep it.
int StepSmallPart(const PlaceChoice& p, int page, int index);

// The header a small part writes into the part grid of part group `part`
// (1 floor, 4 skirting, 3 wall, 2 ceiling, 5 misc.): empty when the place
// has no header for that part, the list has none at that index, or a row of
// that part already names it.
std::string SmallPartHeaderToInsert(const PlaceChoice& p, int part, int index,
                                    const std::vector<ScheduleMaterialRec>& edit);

// Captions of the header boxes for a place kind (Label2 a, Label3 b, Label7
// c, Label1 d, Label12 e, Label10 f, Label11 g), and how many box rows the
// header panel shows. An empty caption leaves the label as it is.
struct PlaceLayout {
  std::array<std::string, 7> Captions;
  std::string FlSlHint;
  int PanelHeight = 106;  // Panel8: 20 name, 106 to FL-SL, 125 to d, 167 to f, 188 all
  bool DadoEnabled = true;
  std::string Name;       // what the name box shows ("" keeps it)
  std::string SidePanel;  // Panel24's caption
  SmallPartList List = SmallPartList::None;
  bool Changes = true;    // false: stairs keep the layout as it is
};
PlaceLayout LayoutOf(const PlaceChoice& p);

// --- room finishes CSV -----------------------------------------------------------------------

// project name + "部屋別共通仕上表.csv"; characters that would leave the
// folder become "_".
std::string RoomFinishCsvName(const std::string& projectName);
// The whole file text (UTF-8, CR LF) of tab t's rooms.
std::string RoomFinishCsvText(const TCFRData& d, int t);
// Writes the file into the work folder through a temporary name. Throws
// FileError.
void WriteRoomFinishCsv(const TCFRData& d, int t);
std::string RoomFinishCsvQuestion(const std::string& projectName);
std::string RoomFinishCsvDone(const std::string& projectName);

}  // namespace vorb
