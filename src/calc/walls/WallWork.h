// Working state of the wall pass: the wall being computed, its list
// record's values, the members around it and the texts of its lines. The
// steps run in a fixed order per wall; each reads what the earlier ones
// left.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"
#include "calc/basis/SpanGeometry.h"
#include "calc/walls/WallSlitLengths.h"

namespace vorb::wall {

inline constexpr float kUnset = 9000.0f;  // levels above this are not given

// The seven tables of the formwork the walls cover, by formwork kind.
enum CornerTable : int32_t { kCoverFG = 1, kCoverFB, kCoverG, kCoverB, kCoverBaseColumn, kCoverFooting, kCoverColumn };

// One distinct opening of the wall: a fittings name or a size text
// (width "*" height), its position code (suffix length × 100 + place 0-15)
// and how many equal ones the wall has.
struct Opening {
  std::string Name;
  int32_t Code = 0;
  int32_t Count = 1;
};

// Shape and sizes of an opening (a width, b height, c, d, e; m) and the
// depth of the girder its name's suffix names.
struct OpeningSizes {
  int32_t Shape = 0;
  float W = 0, H = 0, C = 0, D = 0, E = 0, GirderD = 0;
  std::string Name;  // the name without its suffix
};

// Edges of an opening by its position code: the reveal length (the
// perimeter less the edges on the wall's boundary), and its heights along
// end 1 and end 2 and its width along the top of the wall.
float RevealLength(const OpeningSizes& z, int32_t code);
float SideAtEnd1(const OpeningSizes& z, int32_t code);
float SideAtEnd2(const OpeningSizes& z, int32_t code);
float SideAtTop(const OpeningSizes& z, int32_t code);

struct Pass {
  explicit Pass(CalcRun& r) : run(r) {}
  ~Pass() { GiveBackBlock(std::move(block)); }
  CalcRun& run;
  int32_t floor = 0;
  const CalcPlanFloor* plan = nullptr;
  SpanPlan sp;
  std::vector<WallSlitLenRec> slitLengths;

  // The wall's segments and end points.
  int32_t segFirst = 0, segLast = 0;
  int32_t node1 = 0, node2 = 0;
  std::string name;
  int32_t wallCount = 0;

  // Carried girder, wall tops and the girder below.
  std::string girderName, lowerGirderName;
  float top1 = 0, top2 = 0;
  bool topGiven1 = false, topGiven2 = false;
  float segGirderTop1 = 0, segGirderTop2 = 0;
  bool onFoundation = false;
  float lowerTop1 = 0, lowerTop2 = 0, bottom1 = 0, bottom2 = 0;
  int32_t lowerSegF = 9999, lowerSegG = 9999;  // first and last segment of the girder below (9999 none)
  // The end points of the floor below's segments (not ok when one names no
  // point of that floor), read at the pass's first search for a girder below.
  struct LowerEnds {
    bool ok = false;
    GeoPoint a, b;
  };
  std::vector<LowerEnds> lowerEnds;
  bool lowerEndsRead = false;

  // Extra-concrete (打増) pieces on the wall: length along it and thickening,
  // those of the girder below first, then those of the carried girder from
  // upperStart on.
  static constexpr int32_t kPieces = 100;
  std::array<float, kPieces> pieceA{}, pieceB{};
  int32_t pieceCount = 0, pieceUpperStart = 0;
  bool piecesFull = false;  // the wall met more than kPieces; named once

  // The list record.
  float t = 0, t2 = 0;
  std::string taperText;
  std::array<RebarSlot, WallLstRec::kSlots> bars{};  // the wall's ten bar groups
  int32_t layers = 0;                                // 1 single, 2 double
  float blindT = 0, bedT = 0;
  bool concOn = false, fwOn = false, earthOn = false;
  int32_t fwKind = 0, concKind = 0;
  std::array<std::string, 10> lap, lapEW;
  std::array<int32_t, 10> weldFrom{};
  std::array<std::array<std::string, 9>, 10> rowTexts;  // the further length texts of each grade row
  float blindExt = 0, bedExt = 0;  // projection beyond each face (first grade row)

  // Members at the ends, on this floor and the one above.
  std::string endMember1, endMember2, upperEndMember1, upperEndMember2;
  int32_t endKind1 = 0, endKind2 = 0, upperEndKind1 = 0, upperEndKind2 = 0;
  float endLevel1 = 0, endLevel2 = 0;
  float endMemberTop1 = 0, endMemberTop2 = 0, upperMemberTop1 = 0, upperMemberTop2 = 0;
  float endBase1 = 0, endBase2 = 0, endUnder1 = 0, endUnder2 = 0, endFootLevel1 = 0, endFootLevel2 = 0;
  float endFootH2_1 = 0, endFootH2_2 = 0;
  int32_t fwKindUpperGirder = 0, fwKindEnd1 = 0, fwKindEnd2 = 0;
  int32_t fwKindUpperCol1 = 0, fwKindUpperCol2 = 0, fwKindUpperBCol1 = 0, fwKindUpperBCol2 = 0;

  // Heights.
  float H = 0, hEnd1 = 0, hEnd2 = 0;
  float upperGirderD = 0, upperGirderTop = 0, lowerGirderTop = 0, girderTopMean = 0;
  float kisoH = 0, kisoConc = 0, taperH = 0;

  // Span.
  SpanResult geo;
  float W = 0;
  bool secondRun = false;  // the earthwork run: crossing members widened
  float spanCopy = 0;      // the clear length of the first run
  float excavDepth = 0;
  int32_t memberCount = 1;

  // Openings and the wall type they give (0 plain, 1 腰壁, 2 垂壁, 3 and 4
  // 袖壁, 10 腰壁＆垂壁, 11 両袖壁).
  std::vector<Opening> openings;
  int32_t wallType = 0;
  int32_t slitDirection = 0;  // of the last slit recorded
  std::string areaText;  // formula text of the last opening area

  std::vector<FszIronRec> floorEndBars;  // end reinforcement per plan point, taken by the first wall
  std::vector<FszIronRec> endBars;       // of the current wall

  std::unique_ptr<MemberBlock> block = TakeEmptyBlock();
  SubLine sub;

  // Steps of a plan wall, in the order the pass runs them.
  void SegmentSetup();
  void FindLowerGirder();
  bool FindListRec();
  void FindEndMembers();
  void EndMemberSizes();
  void HeightCalc();
  SpanMember SpanOfWall() const;
  void Geometry();
  void LeanCorrection();
  void CollectLowerPieces();
  void CollectUpperPieces();
  // The pieces of the thickenings of floor fl on segments from..to that are
  // of one of the two kinds and lie on the wall; toEnd2 says for a piece
  // starting on the wall whether it runs to the face of end 2 (else of
  // end 1).
  void CollectPieces(int32_t fl, int32_t from, int32_t to, int32_t kindA, int32_t kindB, bool overArc,
                     bool p1ToEnd2);
  // The pieces' concrete and formwork rows.
  void PieceRows(QuantityGroup& g, bool concrete);
  // The openings' share of the concrete and of the formwork (with the
  // reveals, the opening edges along the ends and the top, and the
  // formwork of the tapered part), as the plan wall and the bulk row take
  // them.
  struct ConcOpenings {
    float D = 0;
    std::string areas;
  };
  ConcOpenings ConcreteOpenings();
  struct FormParts {
    float D = 0, E1 = 0, E2 = 0, Tp = 0;
    std::string areas, revealValue, revealText, taperText, taperValue;
  };
  FormParts FormworkParts();
  void Concrete();
  void Formwork();
  // The part of a footing at an end that reaches into the wall: the
  // adjustment of the line's value and its memo text.
  struct EndFix {
    std::string adj, text;
  };
  EndFix FootingConcFix(int32_t end);
  EndFix FootingFormFix(int32_t end);
  float LengthUnder();
  void Blinding();
  void BlindingFw();
  void Bedding();
  void Earthwork();
  std::string Header() const;
  // The earthwork lines the earthwork option leaves out, emptied.
  void DropEarthByOption();
  // The lists of the wall part, or of the misc part the wall's name
  // routes it to.
  struct TargetLists {
    std::vector<ResultRec>* recs;
    BlockList* blocks;
    std::vector<SubLine>* subs;
    int32_t target;
  };
  TargetLists ListsOfName();
  void Store();

  // A row of the floor's bulk-entered fittings (建具一括入力).
  struct BulkRow {
    std::string Fitting, Wall, Place;
    int32_t Places = 0;
    std::array<std::array<int32_t, 4>, 3> Reinf{};  // vertical, horizontal, diagonal: kind A, kind B, count A, count B
    std::string VerticalCode;
    bool ConcOn = false, FwOn = false, BarsOn = false;
  };
  void BulkRows();
  void BulkConcrete();
  void BulkFormwork();
  void BulkBars(const BulkRow& row, const OpeningSizes& z, float area);
  void StoreBulk(int32_t index, const BulkRow& row);
  void CollectEndBars();
  void Bars();
  // One bar line; see WallBars.cpp.
  struct LineRule;
  // basis: the bar length the openings' share is taken from (0 none).
  void BarLine(const LineRule& rule, int32_t kind, int32_t count, float basis = 0);
  void SlitBars();
  // The lap of a bar of the grade row, EW walls taking their own.
  std::string LapText(int32_t row) const;
  void CollectOpenings();
  void DeriveWallType();
  OpeningSizes OpeningSize(const std::string& openingName, int32_t code) const;
  float OpeningArea(const std::string& openingName, int32_t code);
  // An opening's area, 0 for one of 0.5 m2 or less unless those are
  // deducted too (its area text is then dropped).
  float DeductedArea(const Opening& o);

  // Lookups.
  const FszGbwRec* Seg(int32_t i) const;
  const FszMemberRec* Point(int32_t f, int32_t n) const;
  const GirderLstRec* GirderOf(const std::string& girder, int32_t f) const;
  void Notice(const char* first, const char* what, float value);
};

}  // namespace vorb::wall
