// The state of the framing-plan editor that the engine works on: the
// project values it reads, the floor being edited, the editor's copies of
// the member lists and of the fittings register, the input group and
// flags that steer drawing and outlines, the outline work values and the
// plan shapes collected for the plan editor.
//
// The editor window owns one FszEditor; every framing routine works on it.
// The outline work values are one set shared by every routine (each
// computation is read at once by its caller), so the routines are not
// reentrant.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"
#include "fittings/TategFiles.h"
#include "framing/FszData.h"
#include "framing/GridData.h"
#include "lists/LstFiles.h"

namespace vorb {

// Input groups.
inline constexpr int32_t kGroupNode = 1;     // footings and columns
inline constexpr int32_t kGroupGirder = 2;
inline constexpr int32_t kGroupRPlate = 3;
inline constexpr int32_t kGroupSlab = 4;
inline constexpr int32_t kGroupWall = 5;
inline constexpr int32_t kGroupGrid = 6;

// One fitting of the register as the framing plan uses it.
struct FszTategEntry {
  std::string Name;
  std::string Shape;
  std::array<std::string, 5> Size;  // a (width text) … e
};

// The editor's copies of the member lists and of the fittings register.
struct FszMemberLists {
  LstLists Lst;  // count block, footings, columns, base columns, girders, continuous footings, slabs, walls
  std::vector<FszTategEntry> Tateg;
  std::vector<std::string> TategWall;  // wall beam per register entry
};

// One member meeting a node (the joint table of MembersAtNode).
struct FszJoint {
  int32_t Code = 0;
  int32_t Line = 0, First = 0, Last = 0;
  int32_t Mark = 0;
  int32_t Kind = 0;
  int32_t Lower = 99999;
  std::string Name;
};
inline constexpr size_t kFszJointCapacity = 20;
inline constexpr int32_t kJointThrough = 55555;
inline constexpr int32_t kJointStops = 33333;
inline constexpr int32_t kJointLoser = 99999;

// Rows and places of the end-trimming candidates.
inline constexpr size_t kTrimRows = 20;
inline constexpr size_t kTrimPlaces = 12;

// The section of a girder as the lookups leave it.
struct FszGirderSection {
  float WidthA = 0.3f, WidthB = 0.3f, WidthC = 0.3f;
  float DepthA = 0.6f, DepthB = 0.6f, DepthC = 0.6f;
  float Level = 0;          // the girder's top from the list (byte 24)
  bool Found = false;
  bool BandFooting = false;  // in the continuous-footing view: a footing exists
  float BandSize = 0;        // that footing's size value
  float OwnWidthB = 0.3f;    // the girder's own centre width
};

// The outline work values shared by the outline, drawing and collection
// routines.
struct FszWork {
  std::array<float, 12> NodeOutlineX{}, NodeOutlineY{};
  int32_t ColumnShape = 10000;
  int32_t FootingShape = 10000;
  // Section sizes: footing widths A (x), B (y), C and eight corner cuts;
  // column sizes Dx, Dy and the rise T.
  float A = 0, B = 0, C = 0;
  std::array<float, 8> Cut{};
  float FootingLevel = 0;
  float Dx = 0, Dy = 0, T = 0;
  float NodeOffsetX = 0, NodeOffsetY = 0;
  float MemberWidth = 0, MemberOffset = 0;
  std::array<float, 8> MemberOutlineX{}, MemberOutlineY{};
  std::array<float, 8> MemberBandX{}, MemberBandY{};
  std::array<float, 8> MemberCutX{}, MemberCutY{};
  float LabelX = 0, LabelY = 0;
  std::array<std::array<GeoPoint, kTrimPlaces>, kTrimRows> TrimCandidates{};
  FszGirderSection Girder;
  GirderLstRec GirderWork;  // the record the last girder lookup matched
  // Levels handed to the shape collection: girder tops or wall heights.
  float Level1 = 0, Level2 = 0;
  // Node level fixed by the column outline while collecting.
  float NodeLevel = 0;
  std::vector<FszJoint> Joints;
  // The arc label record.
  float Sagitta = 0, ArcLabelX = 0, ArcLabelY = 0;
};

// The collection switches, one per member kind.
struct FszCollectFlags {
  bool Columns = false, Girders = false, Walls = false, Slabs = false, RPlates = false;
  bool Any() const { return Columns || Girders || Walls || Slabs || RPlates; }
};

// Outline vertices a plan shape can hold.
inline constexpr size_t kShapeVertexCapacity = 100;

// A member turned into a plan shape of the architectural plan.
struct PlanShapeRec {
  int32_t Reserved = 0;
  int32_t OutlineForm = 0;  // 0 polygon, 2 member on an arc line, 12 round column
  int32_t Kind = 0;         // 1 column or footing, 2 girder, 5 wall
  std::string Name;
  int32_t Source = 0;
  int32_t RunFirst = 0, RunCount = 0;
  float Level1 = 0, Level2 = 0;
  int32_t Spare = 0;
  int32_t VertexCount = 0;
  int32_t OutlineFirst = 0, OutlineEnd = 0;
  std::array<float, kShapeVertexCapacity> X{}, Y{};
  std::array<float, kShapeVertexCapacity - 1> ArcCX{}, ArcCY{}, ArcR{};
  float Area = 0, LabelX = 0, LabelY = 0;
  std::array<int32_t, 2> Spare2{};
};

// The plan editor's outline vertex (44 bytes).
struct CpxOutlineVertex {
  static constexpr size_t kSize = 44;
  std::array<uint8_t, kSize> Raw{};
  int32_t Flag = 0;
  int32_t EdgeForm = 0;  // 2 an arc starts here, 0 straight
  uint8_t VertexFlag = 1;
  float X = 0, Y = 0;
  float ArcCX = 0, ArcCY = 0, ArcR = 0;
  int32_t Kind = 0;
  int32_t Spare = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Flag);
    v.I32(4, r.EdgeForm);
    v.U8(8, r.VertexFlag);
    v.F32(12, r.X);
    v.F32(16, r.Y);
    v.F32(20, r.ArcCX);
    v.F32(24, r.ArcCY);
    v.F32(28, r.ArcR);
    v.I32(32, r.Kind);
    v.I32(36, r.Spare);
  }
};
VORB_CHECK_RECORD(CpxOutlineVertex);

// The project values the framing plan reads.
struct FszProject {
  std::filesystem::path WorkFolder;
  int32_t FloorCount = 1;
  int32_t BasementFloors = 0;
  // Display names by floor entry (entry 0 unused).
  std::vector<std::string> FloorNames;
  // Storey heights by floor entry.
  std::vector<float> StoreyHeight;
  // Length by which arc members are lengthened before their ends are cut.
  float ArcExtension = 0;
};

struct FszEditor {
  FszProject Project;
  int32_t CurFloor = 1;
  FszFloor Floor;
  FszMemberLists Lists;
  // The project grid (for the grid axes of the plan editor).
  GridModel Grid;

  // The view: pixels per millimetre and the device position of plan (0, 0).
  float PlanScale = 0.05f;
  int32_t PlanOriginX = 0, PlanOriginY = 0;

  int32_t InpGroup = kGroupNode;
  int32_t InpMode = 1;
  // Index of the member-group box (1 梁, 2 壁).
  int32_t PartIndex = 0;
  // The check box 名: names are written.
  bool ShowNames = false;
  bool FootingBandView = false;
  bool PrintingPlan = false;
  bool UpperColumnPass = false;
  bool UpperColumnFound = false;
  int32_t UpperColumnIndex = kFszNone;
  FszCollectFlags Collect;
  FszWork Work;

  // Plan shapes of the current floor and their outline vertices.
  std::vector<PlanShapeRec> PlanShapes;
  PlanShapeRec ShapeTemplate;
  std::vector<CpxOutlineVertex> OutlineVertices;

  const FszMemberRec* Node(int32_t index) const { return Floor.Node(index); }
  bool HasFloorAbove() const { return CurFloor + 1 <= Project.FloorCount; }
  std::string FloorName(int32_t floor) const;
};

// The project values of the program-wide state (header, floor names,
// input-processing settings, work folder).
FszProject FszProjectFromGlobals(const std::filesystem::path& workFolder);

}  // namespace vorb
