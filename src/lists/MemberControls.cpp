/*
 * Applies the member-specific controls of the list editor to the per-kind edit records held in
 * LstEditCopies. The kind number picks the record through WithRecord, WithColumn or SlabOf, and a
 * kind those helpers do not cover leaves every record untouched. Setters store radio, check-box
 * and combo indexes, some of them encoded: hoop-code digits, or a range code offset by 100. The
 * text entries for base-column tops, size formulas and the opening grid check their input first,
 * show a message and return false without writing.
 */
#include "lists/MemberControls.h"

#include <algorithm>

#include "common/Cp932.h"
#include "common/UserIO.h"
#include "lists/RebarEntry.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// Calls fn with the edit record of the kind.
template <class Fn>
void WithRecord(LstEditCopies& e, int32_t kind, Fn&& fn) {
  // Each lambda is generic, so it is instantiated for all seven record types and the field it
  // touches must exist in every one of them. A kind outside the seven calls nothing.
  switch (kind) {
    case kLstFooting: fn(e.Footing); break;
    case kLstColumn: fn(e.Column); break;
    case kLstGirder: fn(e.Girder); break;
    case kLstRPlate: fn(e.RPlate); break;
    case kLstSlab: fn(e.Slab); break;
    case kLstWall: fn(e.Wall); break;
    case kLstBColumn: fn(e.BColumn); break;
    default: break;
  }
}

// Calls fn with the column or base-column edit record.
template <class Fn>
void WithColumn(LstEditCopies& e, int32_t kind, Fn&& fn) {
  if (kind == kLstColumn) fn(e.Column);
  else if (kind == kLstBColumn) fn(e.BColumn);
}

// Only kLstRPlate and kLstSlab have these flags, so any other kind gives null and the callers
// below must test it.
SlabLstBase* SlabOf(LstEditCopies& e, int32_t kind) {
  if (kind == kLstRPlate) return &e.RPlate;
  if (kind == kLstSlab) return &e.Slab;
  return nullptr;
}

// A mark outside the four values gives null. SetBendMark then writes nothing and BendMarkOf
// reports false.
uint8_t* BendByte(SlabLstBase& s, int32_t mark) {
  switch (mark) {
    case kBendS1: return &s.BendS1;
    case kBendL1: return &s.BendL1;
    case kBendS2: return &s.BendS2;
    case kBendL2: return &s.BendL2;
    default: return nullptr;
  }
}

// An empty text contains no bad character and so passes.
bool OnlyAllowed(const std::string& text, const std::string& allowed) {
  for (char c : text)
    if (allowed.find(c) == std::string::npos) return false;
  return true;
}

// The value of an edit box: an empty box counts as "0" and is set so; a
// text that is no number is reported (false).
bool BoxValue(std::string& text, float& value) {
  // The caller's text is rewritten as well, so the box can show the "0" that was stored.
  if (text.empty()) text = "0";
  double v = 0;
  if (!TryTextToReal(text, v)) {
    ShowError(kReenterValueMessage, false);
    return false;
  }
  value = static_cast<float>(v);
  return true;
}

}  // namespace

void SetCHoop(LstEditCopies& e, int32_t kind, int32_t item) {
  // The units digits are kept and the hundreds become item + 1. For example, HoopCode 203 with
  // item 0 becomes 103.
  WithColumn(e, kind, [&](auto& r) { r.HoopCode = (item + 1) * 100 + r.HoopCode % 100; });
}

void SetGHoop(LstEditCopies& e, int32_t kind, int32_t item) {
  // The hundreds are kept and the units become item + 1. For example, 203 with item 4 becomes 205.
  // item + 1 must stay below 100, or it carries into the hundreds.
  WithColumn(e, kind, [&](auto& r) { r.HoopCode = r.HoopCode / 100 * 100 + item + 1; });
}

void SetHabaRange(LstEditCopies& e, int32_t kind, int32_t item) {
  // Slots[4] is the fifth slot, and its Times holds a code rather than a count. Item 2 stores 102.
  WithColumn(e, kind, [&](auto& r) { r.Slots[4].Times = item + 100; });
}

void SetBCHaba(LstEditCopies& e, int32_t kind, int32_t item) {
  // Item 0 stores 0, and every other item stores 1.
  WithColumn(e, kind, [&](auto& r) { r.BCHaba = item == 0 ? 0 : 1; });
}

void SetStrShape(LstEditCopies& e, int32_t item) { e.Girder.StrShape = item; }

void SetWallType(LstEditCopies& e, int32_t item) { e.Wall.WallType = item + 1; }

void SetFootingShape(FootingLstRec& rec, int32_t shape) { rec.ShapeType = shape; }

void SetColumnShape(LstEditCopies& e, int32_t kind, int32_t shape) {
  WithColumn(e, kind, [&](auto& r) { r.ShapeType = shape; });
}

void SetBendMark(LstEditCopies& e, int32_t kind, int32_t mark, bool checked) {
  // Either lookup may fail, and then nothing is written.
  if (SlabLstBase* s = SlabOf(e, kind))
    if (uint8_t* b = BendByte(*s, mark)) *b = checked ? 1 : 0;
}

bool BendMarkOf(const LstEditCopies& e, int32_t kind, int32_t mark) {
  // The const_cast only lets SlabOf be reused. Nothing is written through the pointer.
  SlabLstBase* s = SlabOf(const_cast<LstEditCopies&>(e), kind);
  const uint8_t* b = s ? BendByte(*s, mark) : nullptr;
  return b && *b != 0;
}

void SetMochi(LstEditCopies& e, int32_t kind, bool checked) {
  if (SlabLstBase* s = SlabOf(e, kind)) s->Mochi = checked ? 1 : 0;
}

void SetNunoName(LstEditCopies& e, const std::string& name) { e.Nuno.Name = CutToBytes(name, 6); }

void SetKatawakuKind(LstEditCopies& e, int32_t kind, int32_t item) {
  WithRecord(e, kind, [&](auto& r) { r.KatawakuKind = item; });
}

void SetConcreteKind(LstEditCopies& e, int32_t kind, int32_t item) {
  WithRecord(e, kind, [&](auto& r) { r.ConcreteKind = item; });
}

bool WallAsksDouble(const LstEditCopies& e) {
  // ThickTop must be exactly 0, and the name must be neither empty nor the bare "W".
  return e.Wall.ThickTop == 0.0f && !e.Wall.Name.empty() && e.Wall.Name != "W";
}

void SetWallDouble(LstEditCopies& e, bool isDouble) { e.Wall.WallType = isDouble ? 2 : 1; }

bool SlabAsksMochi(LstEditCopies& e, int32_t kind) {
  SlabLstBase* s = SlabOf(e, kind);
  if (!s) return false;
  bool empty = true;
  // Only Kind1 of the first twelve slots is looked at; slots 13 and 14 do not count. Mochi is
  // cleared and no question is asked only when all twelve are empty and the matching void record's
  // VoidFlag is nonzero.
  for (int32_t i = 0; i < 12; ++i)
    if (s->Slots[static_cast<size_t>(i)].Kind1 != 0) empty = false;
  const VoidLstRec& v = kind == kLstRPlate ? e.RPlateVoid : e.SlabVoid;
  if (empty && VoidFlag(kind, v) != 0) {
    s->Mochi = 0;
    return false;
  }
  return true;
}

bool CheckSizeFormulaText(const std::string& text, char letter) {
  std::string allowed = "()*+-./0123456789";
  allowed += letter;
  // This turns an upper-case letter into its lower-case form, so 'H' allows "h" as well. letter is
  // expected to be an upper-case ASCII letter.
  allowed += static_cast<char>(letter - 'A' + 'a');
  if (OnlyAllowed(text, allowed)) return true;
  ShowInformation(kSizeTextBadMessage);
  return false;
}

void StoreSizeFormulaText(LstEditCopies& e, int32_t kind, int32_t column, const std::string& text) {
  // The text is cut to 10 bytes first. Girder column 2 and every other kind discard it.
  const std::string t = CutToBytes(text, 10);
  if (kind == kLstWall) e.Wall.TaperHeight = t;
  else if (kind == kLstGirder && column == 1) e.Girder.HaunchA = t;
  else if (kind == kLstGirder && column == 3) e.Girder.HaunchC = t;
}

bool SetBaseTop(BColumnLstRec& rec, int32_t item, std::string& text) {
  if (item == 0) {
    // Item 0 stores the kBColumnToTop value and does not read the box at all.
    rec.BaseTop = kBColumnToTop;
    return true;
  }
  float v = 0;
  if (!BoxValue(text, v)) return false;
  rec.BaseTop = v;
  return true;
}

bool SetMainBarRise(BColumnLstRec& rec, int32_t item, std::string& text) {
  if (item == 0) {
    rec.MainBarRise = kBColumnToTop;
    return true;
  }
  float v = 0;
  if (!BoxValue(text, v)) return false;
  // The number has parsed by this point. rec is left unchanged, and only the box text is reset to
  // "0".
  if (v < 0.0f) {
    ShowInformation(kNegativeRiseMessage);
    text = "0";
    return false;
  }
  rec.MainBarRise = v;
  return true;
}

std::string BaseTopQuestion(const BColumnLstRec& rec, const std::string& edit2Text) {
  // The prompt is chosen by comparing with the kBColumnToTop value. The box text is inserted
  // verbatim, so the caller passes exactly what the box shows.
  if (rec.BaseTop != kBColumnToTop)
    return "この階のすべての基礎柱の天端は、ＳＬから" + edit2Text + "mの位置としてよろしいですか？";
  return "この階のすべての基礎柱の天端は、基礎梁の天端までとしてよろしいですか？";
}

std::string MainBarRiseQuestion(const BColumnLstRec& rec, const std::string& editText) {
  if (rec.MainBarRise != kBColumnToTop)
    return "この階のすべての基礎柱の主筋の立ち上げは、基礎柱の天端から" + editText + "mの位置としてよろしいですか？";
  return "この階のすべての基礎柱の主筋の立ち上げは、基礎柱の天端までとしてよろしいですか？";
}

void ApplyBaseTopToFloor(LstLists& lists, int32_t floor, float baseTop) {
  // Floors 0 through kLstMaxFloorEntry inclusive are accepted; any other floor changes nothing.
  if (floor < 0 || floor > kLstMaxFloorEntry) return;
  for (BColumnLstRec& r : lists.BColumn[static_cast<size_t>(floor)]) r.BaseTop = baseTop;
}

void ApplyMainBarRiseToFloor(LstLists& lists, int32_t floor, float rise) {
  if (floor < 0 || floor > kLstMaxFloorEntry) return;
  for (BColumnLstRec& r : lists.BColumn[static_cast<size_t>(floor)]) r.MainBarRise = rise;
}

std::string SameAsColumnQuestion(const std::string& name) {
  return "基礎柱" + name + "に柱と同じデータを設定してよろしいですか？";
}

bool CheckOpeningCell(int32_t column, const std::string& text) {
  // The match is exact and case-sensitive, so "a" or a full-width letter is rejected. Columns
  // other than 3 and 4 always pass.
  if (column == 3 && text != "A" && text != "B" && text != "C" && text != "D") {
    ShowInformation(kOpenPosMessage);
    return false;
  }
  if (column == 4 && text != "1" && text != "0") {
    ShowInformation(kOpenDedMessage);
    return false;
  }
  return true;
}

OpeningCell NextOpeningCell(int32_t column, int32_t row) {
  // The row is clamped to kOpenings, so Enter on column 6 of the last row stays on that row. Two
  // examples: (6,2) gives (1,3), and (3,2) gives (4,2).
  if (column >= 6) return {1, std::min(row + 1, VoidLstRec::kOpenings)};
  return {column + 1, row};
}

bool ReadOpeningRows(VoidLstRec& v, std::span<const OpeningRowTexts, VoidLstRec::kOpenings> rows) {
  // The openings in the order of their rows; an emptied row holds none, so
  // the rows below it move up.
  VoidLstRec read = v;
  // The record is filled on a copy, so a parse failure on any row returns with v untouched.
  size_t n = 0;
  for (const OpeningRowTexts& r : rows) {
    if (r.SizeX.empty()) continue;
    double x = 0, y = 0;
    // An empty SizeY counts as 0, while an empty SizeX skips the whole row.
    if (!TryTextToReal(r.SizeX, x) || !TryTextToReal(r.SizeY.empty() ? "0" : r.SizeY, y)) {
      ShowError(kReenterValueMessage, false);
      return false;
    }
    read.OpenSizeX[n] = static_cast<float>(x);
    read.OpenSizeY[n] = static_cast<float>(y);
    // Only the first byte of the position text is kept.
    read.OpenPos[n] = r.Pos.substr(0, r.Pos.empty() ? 0 : 1);
    // Only the exact text "1" counts as deducted; anything else stores 0.
    read.OpenDedCon[n] = r.DedCon == "1" ? 1 : 0;
    read.OpenDedKata[n] = r.DedKata == "1" ? 1 : 0;
    read.OpenDedRebar[n] = r.DedRebar == "1" ? 1 : 0;
    ++n;
  }
  // For example, if only rows 1 and 3 are filled, they land in places 0 and 1, and places 2
  // through the last are cleared.
  for (; n < rows.size(); ++n) {
    read.OpenPos[n].clear();
    read.OpenSizeX[n] = read.OpenSizeY[n] = 0;
    read.OpenDedCon[n] = read.OpenDedKata[n] = read.OpenDedRebar[n] = 0;
  }
  v = read;
  return true;
}

void SetEndZoneText(VoidLstRec& v, int32_t which, const std::string& text) {
  // which follows the box order XU, YU, XD, YD; any value outside 0..3 is ignored.
  std::string* fields[] = {&v.XU, &v.YU, &v.XD, &v.YD};
  if (which >= 0 && which < 4) *fields[which] = CutToBytes(text, 10);
}

// The help texts separate their lines with "\r".
const char* const kOpeningHelpMessage =
    "Ａ、Ｂ、Ｃ、Ｄの位置は図１で確認してください。\r\r"
    "入力はＡ,Ｂ,Ｃ,Ｄのボタンをクリックしてください。直接入力しても構いません\r\r"
    "控除に関しては、コンクリ、型枠、鉄筋ごとに控除するかしないかを設定します。\r\r"
    "する、しないのボタンをクリックしてください。直接１か０を入力しても構いません。";

const char* const kVoidSlabHelpMessage =
    "・ボイドスラブと通常のスラブとで入力欄が異なります。\r"
    "・ボイドスラブの入力の場合、「VS」で始まる名称をつけてください。\r"
    "・大文字でも小文字でも構いません。\r"
    "・ボイドスラブで表示される*マークの欄は、1ヵ所に複数の鉄筋が入るとき、\r"
    "　１ヶ所に入る鉄筋の本数を、直上の欄で入力された径の順番で入力します。\r"
    "　本2.1　　のように入力します。\r"
    "　直上の欄に入力された径がD13.D10で、ピッチが＠325だとすると、\r"
    "　1ヶ所に入る鉄筋がD13が2本、D10が1本で\r"
    "　そのセットが,325mm間隔で入るよう計算されます。";

const char* const kBCHabaHelpMessage =
    "「はい」にチェックすると,巾止筋の入る範囲が「Ｃﾌｰﾌﾟの範囲のみ」\r"
    "となっていてもｷｿ柱に巾止筋がはいることになります";

}  // namespace vorb
