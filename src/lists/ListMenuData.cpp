/*
 * Builds the texts of the member list editor's grids from the edit copies of one member, writes
 * typed values back into those copies after a range check, and moves the grid cursor. A kind
 * number from 1 to 7 picks the member and a grid number picks one of four grids. LstGridCaptions
 * lays down the captions and LstGridFill overwrites the data cells. The record helpers return
 * pointers into LstEditCopies, null where a kind has no such field, so readers and writers share
 * one mapping. The cursor functions either stay inside a grid or hand the focus on; MoveIronCell
 * and EnterIronCell call each other until they reach a cell that takes input.
 */
#include "lists/ListMenuData.h"

#include <algorithm>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// Indexed by kind. Row 0 is all zero and is what LstGridTable returns for any other kind, which
// gives empty grids. Kinds 2 and 7 share the same dimensions, and so do kinds 4 and 5.
constexpr LstGridDims kDims[8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},    {7, 2, 5, 3, 7, 3, 4, 2},  {6, 2, 4, 2, 11, 4, 0, 0},
    {7, 4, 8, 4, 14, 4, 3, 2},   {2, 2, 12, 2, 13, 9, 3, 2}, {2, 2, 12, 2, 13, 9, 3, 2},
    {4, 2, 4, 2, 11, 3, 3, 2},   {6, 2, 4, 2, 11, 4, 0, 0},
};

bool IsSlabKind(int32_t kind) { return kind == kLstRPlate || kind == kLstSlab; }
bool IsColumnKind(int32_t kind) { return kind == kLstColumn || kind == kLstBColumn; }

// Right-aligns the FormatFix3 text of v in width columns, 10 by default.
std::string Num(float v, int width = 10) { return PadLeftBlanks(FormatFix3(v), width); }

// Rows form the outer vector, so a cell is t[row][col]. Negative dimensions clamp to 0, so the
// all-zero table row gives an empty grid rather than a failed allocation.
LstGridTexts Empty(int32_t rows, int32_t cols) {
  return LstGridTexts(static_cast<size_t>(std::max(rows, 0)), std::vector<std::string>(std::max(cols, 0)));
}

// Argument order is (col, row). A cell outside the grid is dropped without error, so a caption
// list longer than the grid is simply cut off.
void Put(LstGridTexts& t, int32_t col, int32_t row, std::string s) {
  if (row >= 0 && static_cast<size_t>(row) < t.size() && col >= 0 && static_cast<size_t>(col) < t[row].size())
    t[row][col] = std::move(s);
}

// Captions go down column 0 from firstRow. The default of 1 leaves row 0 free for column headers.
void Column0(LstGridTexts& t, std::initializer_list<const char*> caps, int32_t firstRow = 1) {
  int32_t r = firstRow;
  for (const char* c : caps) Put(t, 0, r++, c);
}

// A leading F or f marks a foundation girder, and this name test drives the girder's earthwork
// switch.
bool BeginsWithF(const std::string& name) { return !name.empty() && (name[0] == 'F' || name[0] == 'f'); }

// The size fields of a kind by (col, row); null where the cell has none.
float* SizeField(LstEditCopies& e, int32_t kind, int32_t row, int32_t col) {
  // The arrays map row r to index r - 1; for example, footing row 4, column 1 gives BaseHeight.
  // Unlike Put, the arguments here are (row, col).
  switch (kind) {
    case kLstFooting: {
      auto& r = e.Footing;
      float* f[] = {&r.SizeX, &r.SizeY, &r.SizeZ, &r.BaseHeight, &r.SlopeHeight, &r.SLToBaseBottom};
      return col == 1 && row >= 1 && row <= 6 ? f[row - 1] : nullptr;
    }
    case kLstColumn:
    // Both column kinds use the same row order but write to different records, chosen by kind.
    case kLstBColumn: {
      auto& r = e.Column;
      auto& b = e.BColumn;
      if (col != 1 || row < 1 || row > 5) return nullptr;
      float* fc[] = {&r.SizeX, &r.SizeY, &r.SizeZ, &r.HoopX, &r.HoopY};
      float* fb[] = {&b.SizeX, &b.SizeY, &b.SizeZ, &b.HoopX, &b.HoopY};
      return kind == kLstColumn ? fc[row - 1] : fb[row - 1];
    }
    // Girder columns 1 to 3 are the A, B and C positions. Row 3 (haunch) is text, so it returns
    // null here and is served by SizeTextField.
    case kLstGirder: {
      auto& g = e.Girder;
      if (col < 1 || col > 3) return nullptr;
      float* w[] = {&g.WidthA, &g.WidthB, &g.WidthC};
      float* d[] = {&g.DepthA, &g.DepthB, &g.DepthC};
      float* sw[] = {&g.StpWidthA, &g.StpWidthB, &g.StpWidthC};
      float* sh[] = {&g.StpHeightA, &g.StpHeightB, &g.StpHeightC};
      switch (row) {
        case 1: return w[col - 1];
        case 2: return d[col - 1];
        // Each of columns 1 to 3 gets the same BeamTop. LstGridFill therefore shows the value only
        // in column 1, and EnterSizeCell skips columns 2 and 3.
        case 4: return &g.BeamTop;
        case 5: return sw[col - 1];
        case 6: return sh[col - 1];
        default: return nullptr;
      }
    }
    case kLstRPlate: return row == 1 && col == 1 ? &e.RPlate.Thickness : nullptr;
    case kLstSlab: return row == 1 && col == 1 ? &e.Slab.Thickness : nullptr;
    case kLstWall:
      if (col != 1) return nullptr;
      return row == 1 ? &e.Wall.ThickTop : row == 2 ? &e.Wall.ThickBottom : nullptr;
    default: return nullptr;
  }
}

// Haunch length exists only at the outer and inner ends (columns 1 and 3), so column 2 of girder
// row 3 has no field at all.
std::string* SizeTextField(LstEditCopies& e, int32_t kind, int32_t row, int32_t col) {
  if (kind == kLstGirder && row == 3) return col == 1 ? &e.Girder.HaunchA : col == 3 ? &e.Girder.HaunchC : nullptr;
  if (kind == kLstWall && row == 3 && col == 1) return &e.Wall.TaperHeight;
  return nullptr;
}

// Only a footing has a rubble thickness; any other kind gets null, so StoreExtraValue stores
// nothing for row 3.
float* RubbleThickOf(LstEditCopies& e, int32_t kind) { return kind == kLstFooting ? &e.Footing.RubbleThick : nullptr; }

// Only footings and the two column kinds carry a shape; every other kind reads as 0, which
// MoveSizeCell never treats as special.
int32_t ShapeOf(const LstEditCopies& e, int32_t kind) {
  switch (kind) {
    case kLstFooting: return e.Footing.ShapeType;
    case kLstColumn: return e.Column.ShapeType;
    case kLstBColumn: return e.BColumn.ShapeType;
    default: return 0;
  }
}

// Hands the focus to the register button; the column and row are unused and left at 0.
constexpr LstCursor kRegister{LstFocus::Register, 0, 0};

}  // namespace

// Any kind outside 1 to 7 gets the all-zero dimensions.
LstGridDims LstGridTable(int32_t kind) { return kind >= 1 && kind <= 7 ? kDims[kind] : kDims[0]; }

// Slot 0 is empty so that kinds index the captions directly.
std::string LstTabCaption(int32_t kind) {
  static const char* caps[] = {"", " 基礎 ", "     柱     ", "     梁      ", "   耐圧版   ",
                               "   スラブ   ", "     壁     ", "基礎柱"};
  return kind >= 1 && kind <= 7 ? caps[kind] : "";
}

std::string LstTabName(int32_t kind) {
  static const char* names[] = {"", "Footing", "Column", "Girder", "RPlate", "Slab", "Wall", "BColumn"};
  return kind >= 1 && kind <= 7 ? names[kind] : "";
}

// A throwaway copy is enough because whether a text field exists depends only on kind, row and
// column, not on record contents.
bool IsSizeTextCell(int32_t kind, int32_t col, int32_t row) {
  LstEditCopies probe;
  return SizeTextField(probe, kind, row, col) != nullptr;
}

// Only the two slab kinds can be void; every other kind reads as not void.
bool EditIsVoid(const LstEditCopies& e, int32_t kind) {
  if (kind == kLstRPlate) return VoidFlag(kind, e.RPlateVoid) != 0;
  if (kind == kLstSlab) return VoidFlag(kind, e.SlabVoid) != 0;
  return false;
}

// Row 0 holds the column headers and column 0 the row captions. An unknown grid number gives an
// empty grid.
LstGridTexts LstGridCaptions(int32_t kind, int32_t grid) {
  const LstGridDims d = LstGridTable(kind);
  switch (grid) {
    case kGridSize: {
      LstGridTexts t = Empty(d.SizeRows, d.SizeCols);
      switch (kind) {
        case kLstFooting:
          Column0(t, {"ｻｲｽﾞ x ", "ｻｲｽﾞ y ", "ｻｲｽﾞ z ", "h1 (ﾍﾞｰｽ高)", "h2 (傾斜高)", "h3 (SL-ﾍﾞｰｽ底)"});
          break;
        case kLstColumn:
        case kLstBColumn: Column0(t, {"サイズ x", "サイズ y", "サイズ z", "フープ x", "フープ y"}); break;
        case kLstGirder:
          Put(t, 1, 0, "外端（Ａ）");
          Put(t, 2, 0, "中央（Ｂ）");
          Put(t, 3, 0, "内端（Ｃ）");
          Column0(t, {"梁巾", "梁成", "ﾊﾝﾁ長 (L)", "梁天", "STP巾", "STP高"});
          break;
        case kLstRPlate: Put(t, 1, 0, "  厚ｍ"); break;
        case kLstSlab: Put(t, 1, 0, " 厚ｍ"); break;
        case kLstWall: Column0(t, {"壁厚(上部)", "壁厚(底部)", "テーパー高 (H)"}); break;
        default: break;
      }
      return t;
    }
    case kGridSizeE: {
      LstGridTexts t = Empty(d.SizeERows, d.SizeECols);
      if (kind == kLstFooting) {
        Put(t, 0, 0, "異型欠落ｻｲｽﾞ");
        Put(t, 1, 0, "   横");
        Put(t, 2, 0, "   縦");
        Column0(t, {"ｻｲｽﾞa (左上)", "ｻｲｽﾞb (右上)", "ｻｲｽﾞc (左下)", "ｻｲｽﾞd (右下)"});
      } else if (IsSlabKind(kind)) {
        // These captions start at row 0, so the first one takes the header row.
        Column0(t, {"短.上", "*", "短.下", "*", "st巾止", "長.上", "*", "長.下", "*", "st巾止", "短.肩", "長.肩"}, 0);
      }
      return t;
    }
    case kGridExtra: {
      LstGridTexts t = Empty(d.ExtraRows, d.ExtraCols);
      // Only footings have the third, rubble row; it pairs with RubbleThickOf.
      if (kind == kLstFooting) Column0(t, {"捨コン", "地  業", "ラップル"});
      else Column0(t, {"捨コン", "地  業"});
      return t;
    }
    case kGridIron: {
      LstGridTexts t = Empty(d.IronRows, d.IronCols);
      switch (kind) {
        case kLstFooting:
          Put(t, 1, 0, "径");
          Put(t, 2, 0, "本数");
          Column0(t, {"横ベース", "縦ベース", "横ハカマ", "縦ハカマ", "ダイヤ", "フープ"});
          break;
        case kLstColumn:
        case kLstBColumn:
          Put(t, 1, 0, "径");
          Put(t, 2, 0, "本数");
          Put(t, 3, 0, "倍数");
          // The base column rows captioned *** (3 to 5 and 10) are the same rows that
          // IsIronInputCell bars for that kind.
          if (kind == kLstColumn)
            Column0(t, {"主筋Ａ", "主筋Ｂ", "柱脚補強", "柱頭補強", "Ｃフープ", "Ｇフープ", "ダイヤ", "横巾止", "縦巾止",
                        "ｷｿ柱ﾌｰﾌﾟ"});
          else
            Column0(t, {"主筋Ａ", "主筋Ｂ", "***", "***", "***", "ｷｿ柱ﾌｰﾌﾟ", "ダイヤ", "横巾止", "縦巾止", "***"});
          break;
        case kLstGirder:
          Put(t, 1, 0, "外  端");
          Put(t, 2, 0, "中  央");
          Put(t, 3, 0, "内  端");
          Put(t, 0, 1, "上端筋");
          Put(t, 0, 3, "下端筋");
          Put(t, 0, 5, "ＳＴＰ");
          Put(t, 0, 7, "補助STP");
          Put(t, 0, 10, "腹  筋");
          Put(t, 0, 11, "巾止め");
          break;
        case kLstWall:
          Put(t, 1, 0, "径");
          Put(t, 2, 0, "本数");
          Column0(t, {"縦筋(外側)", "縦筋(内側)", "横筋(外側)", "横筋(内側)", "巾止筋", "縦筋テーパー部", "横筋テーパー部",
                      "開口補強縦", "開口補強横", "開口補強斜"});
          break;
        default: break;
      }
      return t;
    }
    default: return {};
  }
}

// Starts from the caption grid and overwrites the data cells from row 1 and column 1. On girders,
// a cell with neither a number nor a text field is shown as ***; other kinds leave such cells
// blank.
LstGridTexts LstGridFill(LstEditCopies& e, int32_t kind, int32_t grid, RebarNames names) {
  LstGridTexts t = LstGridCaptions(kind, grid);
  const LstGridDims d = LstGridTable(kind);
  switch (grid) {
    case kGridSize:
      for (int32_t r = 1; r < d.SizeRows; ++r)
        for (int32_t c = 1; c < d.SizeCols; ++c) {
          if (const float* f = SizeField(e, kind, r, c)) {
            // The girder's beam top is one value for all three positions, so only column 1 shows
            // it.
            if (kind == kLstGirder && r == 4 && c != 1) Put(t, c, r, "***");
            else Put(t, c, r, Num(*f));
          } else if (const std::string* s = SizeTextField(e, kind, r, c)) {
            Put(t, c, r, *s);
          } else if (kind == kLstGirder) {
            Put(t, c, r, "***");
          }
        }
      break;
    case kGridSizeE:
      if (kind == kLstFooting)
        for (int32_t r = 1; r <= 4; ++r)
          for (int32_t c = 1; c <= 2; ++c) Put(t, c, r, Num(e.Footing.CutSize[2 * (r - 1) + (c - 1)]));
      break;
    case kGridExtra: {
      // Slab kinds show their thicknesses in 5 columns instead of 10.
      const int w = IsSlabKind(kind) ? 5 : 10;
      if (float* f = LeanConcThickOf(e, kind)) Put(t, 1, 1, Num(*f, w));
      if (float* f = GravelThickOf(e, kind)) Put(t, 1, 2, Num(*f, w));
      if (float* f = RubbleThickOf(e, kind)) Put(t, 1, 3, Num(*f, w));
      break;
    }
    case kGridIron:
      for (int32_t r = 1; r < d.IronRows; ++r)
        for (int32_t c = 1; c < d.IronCols; ++c) {
          // IronCellOf maps each cell to a slot and a cell kind. A diameter cell whose slot has no
          // record shows ***.
          const IronCell cell = IronCellOf(kind, c, r);
          const RebarSlot* s = SlotOf(e, kind, cell.Slot);
          switch (cell.Kind) {
            case IronCellKind::Diameter:
              Put(t, c, r, s ? RebarKindText(s->Kind1, s->Kind2, names) : std::string("***"));
              break;
            case IronCellKind::Count: Put(t, c, r, SlotCountText(e, kind, cell.Slot)); break;
            case IronCellKind::Multiplier: Put(t, c, r, TimesText(SlotTimes(e, kind, cell.Slot))); break;
            case IronCellKind::None:
              // Slab cells without input stay blank except in rows 2, 4, 7 and 9, which show
              // *****.
              if (IsSlabKind(kind)) {
                if (r == 2 || r == 4 || r == 7 || r == 9) Put(t, c, r, "*****");
              } else {
                Put(t, c, r, "***");
              }
              break;
          }
        }
      break;
    default: break;
  }
  return t;
}

// The buffer is zeroed first, so a read that returns nothing leaves every name empty. A longer
// file is cut to the buffer size and a shorter one leaves the tail zero. If a FileError is thrown,
// it is shown to the user and the buffer stays zero.
void ReadConcreteKindNames(TListMenuData& d) {
  std::fill(d.ConcreteKindNames.begin(), d.ConcreteKindNames.end(), 0);
  try {
    const auto bytes = ReadFileBytes(ResolveNoCase(d.WorkFolder, "ShiyoTypeNew.vrb"));
    if (!bytes) return;
    std::copy_n(bytes->begin(), std::min(bytes->size(), d.ConcreteKindNames.size()), d.ConcreteKindNames.begin());
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

// Each name is a 7-byte record: one length byte, then up to 6 CP932 bytes, with the length capped
// at 6. The list stops at the first zero length or after 100 records, so the buffer must hold at
// least 700 bytes. Item 0 is fixed, and record k is numbered k + 1; for example, the first record
// with length 4 becomes "1." followed by its 4 decoded bytes.
std::vector<std::string> ConcreteKindItems(const TListMenuData& d) {
  std::vector<std::string> items{"0(*).仕様書"};
  for (size_t k = 0; k < 100; ++k) {
    const uint8_t* p = d.ConcreteKindNames.data() + 7 * k;
    const size_t len = std::min<size_t>(p[0], 6);
    if (len == 0) break;
    items.push_back(std::to_string(k + 1) + "." + FromCp932(std::string(reinterpret_cast<const char*>(p + 1), len)));
  }
  return items;
}

// Numbered from 1 and stops at the first empty name. Unlike the concrete list, there is no leading
// item 0.
std::vector<std::string> KatawakuKindItems(const RangeMaxRec& rm) {
  std::vector<std::string> items;
  for (size_t k = 1; k <= 100; ++k) {
    if (rm.FormworkName[k - 1].empty()) break;
    items.push_back(std::to_string(k) + "." + rm.FormworkName[k - 1]);
  }
  return items;
}

// --- record work ------------------------------------------------------------

float* LeanConcThickOf(LstEditCopies& e, int32_t kind) {
  // Both column kinds have no lean concrete thickness and get null. GravelThickOf follows the same
  // rule.
  switch (kind) {
    case kLstFooting: return &e.Footing.LeanConcThick;
    case kLstGirder: return &e.Girder.LeanConcThick;
    case kLstRPlate: return &e.RPlate.LeanConcThick;
    case kLstSlab: return &e.Slab.LeanConcThick;
    case kLstWall: return &e.Wall.LeanConcThick;
    default: return nullptr;
  }
}

float* GravelThickOf(LstEditCopies& e, int32_t kind) {
  switch (kind) {
    case kLstFooting: return &e.Footing.GravelThick;
    case kLstGirder: return &e.Girder.GravelThick;
    case kLstRPlate: return &e.RPlate.GravelThick;
    case kLstSlab: return &e.Slab.GravelThick;
    case kLstWall: return &e.Wall.GravelThick;
    default: return nullptr;
  }
}

int32_t* KatawakuKindOf(LstEditCopies& e, int32_t kind) {
  switch (kind) {
    case kLstFooting: return &e.Footing.KatawakuKind;
    case kLstColumn: return &e.Column.KatawakuKind;
    case kLstGirder: return &e.Girder.KatawakuKind;
    case kLstRPlate: return &e.RPlate.KatawakuKind;
    case kLstSlab: return &e.Slab.KatawakuKind;
    case kLstWall: return &e.Wall.KatawakuKind;
    case kLstBColumn: return &e.BColumn.KatawakuKind;
    default: return nullptr;
  }
}

int32_t* ConcreteKindOf(LstEditCopies& e, int32_t kind) {
  switch (kind) {
    case kLstFooting: return &e.Footing.ConcreteKind;
    case kLstColumn: return &e.Column.ConcreteKind;
    case kLstGirder: return &e.Girder.ConcreteKind;
    case kLstRPlate: return &e.RPlate.ConcreteKind;
    case kLstSlab: return &e.Slab.ConcreteKind;
    case kLstWall: return &e.Wall.ConcreteKind;
    case kLstBColumn: return &e.BColumn.ConcreteKind;
    default: return nullptr;
  }
}

namespace {
// Pointers to the three switches of a kind (null where the box stores nothing).
std::array<uint8_t*, 3> CalcSwitches(LstEditCopies& e, int32_t kind) {
  switch (kind) {
    case kLstFooting: return {&e.Footing.CalCon, &e.Footing.CalKata, &e.Footing.CalDo};
    case kLstColumn: return {&e.Column.CalCon, &e.Column.CalKata, nullptr};
    case kLstBColumn: return {&e.BColumn.CalCon, &e.BColumn.CalKata, nullptr};
    case kLstGirder: return {&e.Girder.CalCon, &e.Girder.CalKata, &e.Girder.CalDo};
    case kLstRPlate: return {&e.RPlate.CalCon, &e.RPlateVoid.Flag0, &e.RPlate.CalDo};
    case kLstSlab: return {&e.Slab.CalCon, &e.Slab.CalKata, &e.Slab.CalDo};
    case kLstWall: return {&e.Wall.CalCon, &e.Wall.CalKata, &e.Wall.CalDo};
    default: return {nullptr, nullptr, nullptr};
  }
}
}  // namespace

// Every switch the kind has is turned on. The girder's earthwork switch then follows its name, so
// the name must be set before this call. The thicknesses come from the defaults at the kind's
// index, and column kinds get none.
void SetNewRecordDefaults(LstEditCopies& e, int32_t kind, const RangeMaxRec& rm) {
  auto sw = CalcSwitches(e, kind);
  for (uint8_t* p : sw)
    if (p) *p = 1;
  if (kind == kLstGirder) e.Girder.CalDo = BeginsWithF(e.Girder.Name) ? 1 : 0;
  // Thickness defaults: 1 footing, 2 girder, 3 pressure slab, 4 slab, 5 wall.
  int idx = 0;
  switch (kind) {
    case kLstFooting: idx = 1; break;
    case kLstGirder: idx = 2; break;
    case kLstRPlate: idx = 3; break;
    case kLstSlab: idx = 4; break;
    case kLstWall: idx = 5; break;
    default: break;
  }
  // A non-zero index occurs only for the five kinds whose thickness pointers are non-null, so the
  // dereferences below never see null.
  if (idx > 0) {
    *LeanConcThickOf(e, kind) = rm.LeanConcThick[idx];
    *GravelThickOf(e, kind) = rm.GravelThick[idx];
  }
  if (kind == kLstFooting) e.Footing.RubbleThick = rm.RubbleThick;
  if (IsSlabKind(kind)) {
    // Both slab records derive from SlabLstBase, so one reference clears the holding length and
    // the four bend marks of either kind.
    SlabLstBase& s = kind == kLstRPlate ? static_cast<SlabLstBase&>(e.RPlate) : e.Slab;
    s.Mochi = s.BendS1 = s.BendL1 = s.BendS2 = s.BendL2 = 0;
  }
}

std::array<bool, 3> CalcFlags(const LstEditCopies& e, int32_t kind) {
  // The const_cast only lets this reuse CalcSwitches; the switches are read, never written. A
  // switch the kind lacks reads as false.
  auto sw = CalcSwitches(const_cast<LstEditCopies&>(e), kind);
  return {sw[0] && *sw[0] != 0, sw[1] && *sw[1] != 0, sw[2] && *sw[2] != 0};
}

// Returns the state the box should show. For an s outside 1 to 3, it stores nothing and returns
// checked unchanged. A missing switch returns false. A girder whose name does not start with F
// cannot have earthwork on.
bool SetCalcFlag(LstEditCopies& e, int32_t kind, int32_t s, bool checked) {
  if (s < 1 || s > 3) return checked;
  auto sw = CalcSwitches(e, kind);
  uint8_t* p = sw[s - 1];
  if (!p) return false;
  if (kind == kLstGirder && s == 3 && !BeginsWithF(e.Girder.Name)) {
    *p = 0;
    return false;
  }
  *p = checked ? 1 : 0;
  return checked;
}

// Returns an empty text for kinds without both thicknesses, or when neither thickness is 0.
// Otherwise it names each zero thickness; for example, lean concrete 0 with gravel 0.1 gives the
// first label, a blank, then the request.
std::string ZeroThicknessMessage(LstEditCopies& e, int32_t kind) {
  const float* lean = LeanConcThickOf(e, kind);
  const float* gravel = GravelThickOf(e, kind);
  if (!lean || !gravel) return {};
  const bool l0 = *lean == 0.0f, g0 = *gravel == 0.0f;
  if (!l0 && !g0) return {};
  return std::string(l0 ? "捨コン厚" : "") + " " + (g0 ? "地業厚" : "") +
         "がゼロになっています。必要ならば値の入力をしてください。";
}

namespace {
// Each call rewrites the shared check settings, an integer flag cleared plus the real limits,
// before calling CheckRangeReal, so the limits of an earlier check never apply here.
bool RangeOk(float value, float lo, float hi) {
  ChkIsInt = 0;
  ChkMinReal = lo;
  ChkMaxReal = hi;
  return CheckRangeReal(value);
}
}  // namespace

// A value outside ±99.99 is refused with false. A value in range at a cell with no numeric field,
// such as girder row 3, returns true and stores nothing.
bool StoreSizeValue(LstEditCopies& e, int32_t kind, float value, int32_t row, int32_t col) {
  if (!RangeOk(value, -99.99f, 99.99f)) return false;
  if (float* f = SizeField(e, kind, row, col)) *f = value;
  return true;
}

// The text is cut to 10 bytes; cells with no text field ignore the text.
void StoreSizeText(LstEditCopies& e, int32_t kind, const std::string& text, int32_t row, int32_t col) {
  if (std::string* s = SizeTextField(e, kind, row, col)) *s = CutToBytes(text, 10);
}

// Returns false for any kind other than footing or for a value outside 0 to 99999.99. Rows outside
// 1 to 4 or columns outside 1 to 2 still return true without storing.
bool StoreFootingCut(LstEditCopies& e, int32_t kind, float value, int32_t row, int32_t col) {
  if (kind != kLstFooting) return false;
  if (!RangeOk(value, 0.0f, 99999.99f)) return false;
  if (row >= 1 && row <= 4 && col >= 1 && col <= 2) e.Footing.CutSize[2 * (row - 1) + (col - 1)] = value;
  return true;
}

// Row 1 is lean concrete and row 2 is gravel; any other row means rubble, which only a footing
// stores.
bool StoreExtraValue(LstEditCopies& e, int32_t kind, float value, int32_t row) {
  if (!RangeOk(value, -99.99f, 99.99f)) return false;
  float* f = row == 1 ? LeanConcThickOf(e, kind) : row == 2 ? GravelThickOf(e, kind) : RubbleThickOf(e, kind);
  if (f) *f = value;
  return true;
}

// A blank text clears the entry, and a name already on this floor resets it without changes.
// Otherwise the record counts as new when its index is past the floor's list. The name is cut to 6
// bytes and set before SetNewRecordDefaults, because that call reads the girder name. The record
// is then stored.
LstNameEntry AcceptLstName(LstEditorState& st, const std::string& typed, int32_t curFloor, const RangeMaxRec& rm) {
  if (typed.find_first_not_of(' ') == std::string::npos) return LstNameEntry::Cleared;
  const int32_t kind = st.LstKind;
  const int32_t found = FindLstByName(st, typed, curFloor, curFloor);
  if (found != kLstNotFound) return LstNameEntry::Reset;
  const bool isNew = st.LstIndex >= LstCount(st.Lists, kind, curFloor);
  auto& e = st.Edit;
  const std::string name = CutToBytes(typed, 6);
  // Base columns keep the name of their column.
  if (kind != kLstBColumn) SetEditName(e, kind, name);
  if (kind == kLstGirder) {
    if (isNew) e.Nuno = NewNunoLstEntry();
    // A renamed girder keeps its data; its earthwork switch follows the
    // name, on for a foundation girder.
    else e.Girder.CalDo = BeginsWithF(name) ? 1 : 0;
  }
  if (IsSlabKind(kind)) {
    // A slab name beginning with VS, in any case, makes the record void.
    const bool isVoid = name.size() >= 2 && (name[0] == 'V' || name[0] == 'v') && (name[1] == 'S' || name[1] == 's');
    SetVoidFlag(kind, kind == kLstRPlate ? e.RPlateVoid : e.SlabVoid, isVoid ? 1 : 0);
  }
  if (isNew) SetNewRecordDefaults(e, kind, rm);
  StoreLstRecord(st, st.LstIndex, curFloor);
  return LstNameEntry::Taken;
}

void SetEditName(LstEditCopies& e, int32_t kind, const std::string& name) {
  switch (kind) {
    case kLstFooting: e.Footing.Name = name; break;
    case kLstColumn: e.Column.Name = name; break;
    case kLstGirder: e.Girder.Name = name; break;
    case kLstRPlate: e.RPlate.Name = name; break;
    case kLstSlab: e.Slab.Name = name; break;
    case kLstWall: e.Wall.Name = name; break;
    case kLstBColumn: e.BColumn.Name = name; break;
    default: break;
  }
}

// st.LstKind is set to each kind just before its load and ends at base column. Afterwards, the
// header's column counts for floors 2 up to the smaller of floorCount and kLstMaxFloorEntry are
// taken from the loaded column lists.
void MakeBColumnLst(LstEditorState& st, const fs::path& workFolder, int32_t floorCount, int32_t basementFloors) {
  st.LstKind = kLstColumn;
  LoadLstFiles(st.Lists, kLstColumn, workFolder, floorCount);
  st.LstKind = kLstBColumn;
  LoadLstFiles(st.Lists, kLstBColumn, workFolder, floorCount);
  AlignBColumnLists(st.Lists.BColumn, st.Lists.Column, floorCount, basementFloors);
  for (int32_t f = 2; f <= std::min(floorCount, kLstMaxFloorEntry); ++f)
    st.Lists.LstHeader.ColumnCount[f] = static_cast<int32_t>(st.Lists.Column[f].size());
}

// The base column lists are saved before the column lists are reloaded. The first column with the
// given name on curFloor then replaces the edit copy, keeping its Raw and BCHaba. A floor outside
// 2 to kLstMaxFloorEntry, or no match, leaves the edit copy unchanged.
void CopyColumnToBColumn(LstEditorState& st, const std::string& name, int32_t curFloor, const fs::path& workFolder,
                         const LstFloors& floors) {
  SaveLstFiles(st.Lists, kLstBColumn, workFolder, floors);
  st.LstKind = kLstColumn;
  LoadLstFiles(st.Lists, kLstColumn, workFolder, floors.FloorCount);
  st.LstKind = kLstBColumn;
  if (curFloor < 2 || curFloor > kLstMaxFloorEntry) return;
  for (const ColumnLstRec& c : st.Lists.Column[curFloor]) {
    if (c.Name != name) continue;
    BColumnLstRec b = ColumnToBColumn(c);
    b.Raw = st.Edit.BColumn.Raw;
    b.BCHaba = st.Edit.BColumn.BCHaba;
    st.Edit.BColumn = b;
    return;
  }
}

// --- floors -------------------------------------------------------------------

int32_t LstFloorDown(int32_t kind, int32_t curFloor, int32_t floorCount, int32_t basementFloors) {
  // Going down wraps around. A base column at floor 2 wraps to basementFloors + 2, a column at
  // floor 2 wraps to the top floor, and other kinds wrap from floor 1; for example, a girder on
  // floor 1 of 5 floors goes to floor 5.
  if (kind == kLstBColumn && curFloor == 2) return basementFloors + 2;
  if (kind == kLstColumn && curFloor == 2) return floorCount;
  if (curFloor <= 1) return floorCount;
  return curFloor - 1;
}

int32_t LstFloorUp(int32_t kind, int32_t curFloor, int32_t floorCount, int32_t basementFloors) {
  // Base columns top out at basementFloors + 2 and wrap to floor 2. Columns also wrap to 2 and
  // other kinds to 1; for example, with 1 basement floor, a base column on floor 3 goes up to
  // floor 2.
  if (kind == kLstBColumn && curFloor >= basementFloors + 2) return 2;
  if (curFloor >= floorCount) return IsColumnKind(kind) ? 2 : 1;
  return curFloor + 1;
}

LstFloorChoice ChooseLstFloor(int32_t kind, int32_t floor, int32_t basementFloors) {
  // Column kinds never sit on floor 1 or below, and base columns never sit above basementFloors +
  // 2. Either case falls back to floor 2 with a message.
  if (IsColumnKind(kind) && floor <= 1) return {2, "柱では基礎階は設定できません"};
  if (kind == kLstBColumn && floor > basementFloors + 2) return {2, "基礎柱の設定できません"};
  return {floor, {}};
}

// --- grid cursor ---------------------------------------------------------------

bool IsIronInputCell(int32_t kind, bool isVoid, int32_t col, int32_t row) {
  const LstGridDims d = LstGridTable(kind);
  // Any cell outside the rebar grid takes no input.
  if (col < 1 || row < 1 || col >= d.IronCols || row >= d.IronRows) return false;
  switch (kind) {
    // On a column, column 3 takes input only in rows 8 and 9.
    case kLstColumn: return !(col == 3 && (row <= 7 || row == 10));
    case kLstBColumn:
      if (row >= 3 && row <= 5) return false;
      if (row == 10) return false;
      return !(col == 3 && row <= 7);
    case kLstGirder: return !(col == 3 && row == 10);
    case kLstRPlate:
    case kLstSlab: {
      // On slabs, rows 11 and 12 have only two input columns. Rows 2, 4, 7 and 9 take input only
      // in odd columns, and only on a void slab. Row 10 also takes input only when the slab is
      // void.
      if (col >= 3 && (row == 11 || row == 12)) return false;
      const bool second = row == 2 || row == 4 || row == 7 || row == 9;
      if (second && col % 2 == 0) return false;
      if (!isVoid && (second || row == 10)) return false;
      return true;
    }
    default: return true;
  }
}

LstCursor EnterIronCell(int32_t kind, bool isVoid, int32_t col, int32_t row, int32_t dir) {
  // A move never stops on a cell without input; each step is bounded.
  for (int guard = 0; guard < 1000; ++guard) {
    if (IsIronInputCell(kind, isVoid, col, row)) return {LstFocus::Iron, col, row};
    // Passing -dir asks for one raw step in the same direction dir. For example, moving down from
    // row 3 of a base column passes rows 4 and 5, which take no input, and stops on row 6.
    const LstCursor next = MoveIronCell(kind, isVoid, col, row, -dir);
    // A step that leaves the grid, such as the end-of-grid jump to the register button, ends the
    // search.
    if (next.Focus != LstFocus::Iron) return next;
    col = next.Col;
    row = next.Row;
  }
  // This is reached only if 1000 steps find no input cell.
  return kRegister;
}

// A negative direction makes one raw step without the input-cell search.
LstCursor MoveIronCell(int32_t kind, bool isVoid, int32_t col, int32_t row, int32_t dir) {
  // A forward move (1) from the last cell goes to the register button; for slabs, the last cell is
  // (2, 12). Arrows 2 to 5 wrap within the grid. After a non-raw step, EnterIronCell keeps going
  // the same way until it reaches an input cell.
  const bool raw = dir < 0;
  if (raw) dir = -dir;
  const LstGridDims d = LstGridTable(kind);
  const int32_t cols = d.IronCols, rows = d.IronRows;
  LstCursor to{LstFocus::Iron, col, row};
  switch (dir) {
    case 1: {
      const bool last = IsSlabKind(kind) ? (col == 2 && row == 12) : (col == cols - 1 && row == rows - 1);
      if (last) return kRegister;
      if (kind == kLstGirder) to = NextGirderIronCell(col, row);
      else if (IsSlabKind(kind)) to = NextSlabIronCell(isVoid, col, row);
      else if (col + 1 > cols - 1) to = {LstFocus::Iron, 1, row + 1};
      else to = {LstFocus::Iron, col + 1, row};
      break;
    }
    case 2: to.Row = row <= 1 ? rows - 1 : row - 1; break;
    case 3: to.Row = row >= rows - 1 ? 1 : row + 1; break;
    case 4: to.Col = col <= 1 ? cols - 1 : col - 1; break;
    case 5: to.Col = col >= cols - 1 ? 1 : col + 1; break;
    default: break;
  }
  if (to.Focus != LstFocus::Iron || raw) return to;
  return EnterIronCell(kind, isVoid, to.Col, to.Row, dir);
}

// Rows 1 and 2, 3 and 4, and 5 and 6 are walked as pairs down each column: (1,1), (1,2), (2,1),
// (2,2), (3,1), (3,2), then (1,3). Rows 7 to 9 and rows 11 to 13 go as triples, and row 10 runs
// across. (3,13) ends at the register button.
LstCursor NextGirderIronCell(int32_t col, int32_t row) {
  const bool last = col >= 3;
  switch (row) {
    case 2:
    case 4:
    case 6: return last ? LstCursor{LstFocus::Iron, 1, row + 1} : LstCursor{LstFocus::Iron, col + 1, row - 1};
    case 9: return last ? LstCursor{LstFocus::Iron, 1, 10} : LstCursor{LstFocus::Iron, col + 1, row - 2};
    case 13: return last ? kRegister : LstCursor{LstFocus::Iron, col + 1, row - 2};
    case 10: return last ? LstCursor{LstFocus::Iron, 1, 11} : LstCursor{LstFocus::Iron, col + 1, 10};
    default: return {LstFocus::Iron, col, row + 1};
  }
}

// Columns below 8 step right. From column 8, a void slab goes to the next row, while a plain slab
// follows its table and skips rows; for example, from row 3 it goes to row 6. Rows 11 and 12 use
// only two columns.
LstCursor NextSlabIronCell(bool isVoid, int32_t col, int32_t row) {
  if (col == 2 && row == 11) return {LstFocus::Iron, 1, 12};
  if (col == 2 && row == 12) return kRegister;
  if (col < 8) return {LstFocus::Iron, col + 1, row};
  static constexpr int32_t voidNext[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  static constexpr int32_t plainNext[] = {0, 3, 3, 6, 6, 6, 8, 8, 11, 10, 11};
  if (row < 1 || row > 10) return kRegister;
  return {LstFocus::Iron, 1, isVoid ? voidNext[row] : plainNext[row]};
}

// When a diameter is left empty, the cursor moves past the rest of that slot's cells. Girders and
// slabs choose the target by slot number, and on slabs the target row also depends on whether the
// slab is void. Other kinds go to column 1 of the next row, or to the register button after the
// last row. EnterIronCell then moves forward to the first input cell.
LstCursor SkipEmptySlotCells(int32_t kind, bool isVoid, int32_t col, int32_t row, int32_t slot) {
  LstCursor to{LstFocus::Iron, col, row};
  const LstGridDims d = LstGridTable(kind);
  if (kind == kLstGirder) {
    if (slot == 3 || slot == 6 || slot == 9) to = {LstFocus::Iron, 1, row + 2};
    else if (slot == 12) to = {LstFocus::Iron, 1, row + 3};
    else if (slot == 13) to = {LstFocus::Iron, col, row + 1};
    else if (slot == 16) return kRegister;
    else to = {LstFocus::Iron, col + 1, row};
  } else if (IsSlabKind(kind)) {
    if (slot == 13) to = {LstFocus::Iron, 1, 12};
    else if (slot == 14) return kRegister;
    else if (col == 1 || col == 3 || col == 5) to = {LstFocus::Iron, col + 2, row};
    else {
      int32_t r = row;
      switch (slot) {
        case 15: r = isVoid ? 2 : 3; break;
        case 16: r = isVoid ? 4 : 6; break;
        case 17: r = isVoid ? 7 : 8; break;
        case 18: r = isVoid ? 9 : 11; break;
        case 38: r = 6; break;
        case 42: r = 11; break;
        default: break;
      }
      to = {LstFocus::Iron, 1, r};
    }
  } else {
    if (row + 1 >= d.IronRows) return kRegister;
    to = {LstFocus::Iron, 1, row + 1};
  }
  return EnterIronCell(kind, isVoid, to.Col, to.Row, 1);
}

LstCursor EnterSizeCell(int32_t kind, int32_t col, int32_t row, int32_t dir) {
  // Direction 6 is treated as a forward move.
  if (dir == 6) dir = 1;
  if (kind == kLstGirder) {
    // On girders, haunch B has no field, beam top in columns 2 and 3 repeats column 1, and the
    // haunch row is passed on every forward move. A cell hit by any of these is stepped over.
    const bool skip = (col == 2 && row == 3) || (row == 4 && col >= 2) || (row == 3 && dir == 1);
    if (col == 1 && row == 5 && dir == 1) {
      // The scratch copy is enough because a girder's shape reads 0 and MoveSizeCell writes only
      // footing and column fields. On a forward move from (1, 5), the move continues from (3, 6).
      LstEditCopies scratch;
      return MoveSizeCell(scratch, kind, 3, 6, dir, 0);
    }
    if (skip) {
      LstEditCopies scratch;
      return MoveSizeCell(scratch, kind, col, row, dir, 0);
    }
  }
  return {LstFocus::Size, col, row};
}

LstCursor MoveSizeCell(LstEditCopies& e, int32_t kind, int32_t col, int32_t row, int32_t dir, int32_t bcolCount) {
  if (dir == 6) dir = 1;
  const LstGridDims d = LstGridTable(kind);
  const int32_t cols = d.SizeCols, rows = d.SizeRows;
  const int32_t shape = ShapeOf(e, kind);
  // The first rebar input cell is worked out before the switch, because several forward exits land
  // on it.
  const LstCursor iron = EnterIronCell(kind, EditIsVoid(e, kind), 1, 1, 1);
  switch (dir) {
    case 1:
      if (col == cols - 1 && row == rows - 1) {
        // A forward move from the last size cell goes to the extra size grid for footing shapes 2
        // to 4, and to the rebar grid otherwise.
        if (kind == kLstFooting && shape >= 2 && shape <= 4) return {LstFocus::SizeE, 1, 1};
        return iron;
      }
      // A footing that is not shape 5 skips size z; it is reset to 0 and the move continues as if
      // from row 3.
      if (kind == kLstFooting && row == 2 && shape != 5) {
        row = 3;
        e.Footing.SizeZ = 0;
      }
      if (IsColumnKind(kind)) {
        float* f2 = SizeField(e, kind, 2, 1);
        float* f3 = SizeField(e, kind, 3, 1);
        // On column kinds, shape decides how many sizes are used. Shape 2 ends after row 1 and
        // zeroes y and z. Shapes below 3 end after row 2 and zero z. Shapes above 2 end after row
        // 3, so the hoop rows are never reached by Enter.
        if (row == 1 && shape == 2) {
          *f2 = 0;
          *f3 = 0;
          return iron;
        }
        if (row == 2 && shape < 3) {
          *f3 = 0;
          return iron;
        }
        if (row == 3 && shape > 2) return iron;
      }
      if (col + 1 > cols - 1) {
        col = 1;
        ++row;
      } else {
        ++col;
      }
      break;
    // Base columns wrap to the row numbered like their count, but never
    // past the grid's last row.
    case 2: row = row <= 1 ? (kind == kLstBColumn ? std::clamp(bcolCount, 1, rows - 1) : rows - 1) : row - 1; break;
    case 3:
      if (kind == kLstBColumn) {
        // Moving down on a base column stops at the row numbered like its count, or at the last
        // row, instead of wrapping.
        if (row == bcolCount || row >= rows - 1) return {LstFocus::Size, col, row};
        ++row;
      } else {
        row = row >= rows - 1 ? 1 : row + 1;
      }
      break;
    case 4: col = col <= 1 ? cols - 1 : col - 1; break;
    case 5: col = col >= cols - 1 ? 1 : col + 1; break;
    default: break;
  }
  // EnterSizeCell applies the girder skips to the cell just chosen.
  return EnterSizeCell(kind, col, row, dir);
}

namespace {
// A forward move steps row by row and returns atEnd after the last cell; the arrow keys wrap
// within the grid.
LstCursor StepSmallGrid(int32_t rows, int32_t cols, LstFocus focus, LstCursor atEnd, int32_t col, int32_t row,
                        int32_t dir) {
  switch (dir) {
    case 1:
      if (col == cols - 1 && row == rows - 1) return atEnd;
      if (col + 1 > cols - 1) return {focus, 1, row + 1};
      return {focus, col + 1, row};
    case 2: return {focus, col, row <= 1 ? rows - 1 : row - 1};
    case 3: return {focus, col, row >= rows - 1 ? 1 : row + 1};
    case 4: return {focus, col <= 1 ? cols - 1 : col - 1, row};
    case 5: return {focus, col >= cols - 1 ? 1 : col + 1, row};
    default: return {focus, col, row};
  }
}
}  // namespace

LstCursor StepSizeECell(int32_t kind, int32_t col, int32_t row, int32_t dir) {
  const LstGridDims d = LstGridTable(kind);
  // The end of the extra size grid leads to the first rebar input cell, searched as for a slab
  // that is not void.
  return StepSmallGrid(d.SizeERows, d.SizeECols, LstFocus::SizeE, EnterIronCell(kind, false, 1, 1, 1), col, row, dir);
}

LstCursor StepExtraCell(int32_t, int32_t, int32_t, int32_t) {
  // Every Enter or arrow key on a thickness hands the focus to "登録 /次へ".
  return kRegister;
}

// Returns the index of the first digit or dot, or the text length when there is none; for example,
// "D13" gives 1 and "abc" gives 3.
int32_t EntryNumberStart(const std::string& text) {
  const size_t p = text.find_first_of("0123456789.");
  return static_cast<int32_t>(p == std::string::npos ? text.size() : p);
}

}  // namespace vorb
