// The calculation specification (計算仕様): anchorage, lap, hook and
// allowance lengths, weld-from sizes and extra depths per part, grade and
// specification type; the concrete kind and specification type of every
// part on every floor entry; the foundation-beam joint reinforcement. The
// specification form keeps the whole model in its data struct while it is
// open, loads it from one folder when it opens and writes it when it closes;
// the quantity calculation reads the same files.
//
// Four orders of the parts meet here and are kept apart by name:
// - the part number (ShiyoPart), the order of the form's part buttons;
// - the storage position, the order of the records of one specification
//   type in every file (the cantilever slab travels in files of its own);
// - the columns of the two type grids;
// - the bases of the entries of ShiyoTypeBlock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Record.h"

namespace vorb {

// --- parts and their orders -------------------------------------------------

enum ShiyoPart : int32_t {
  kShiyoFooting = 1,   // 基礎
  kShiyoBColumn = 2,   // 基礎柱
  kShiyoRPlate = 3,    // 耐圧版
  kShiyoFGirder = 4,   // 地中梁
  kShiyoColumn = 5,    // 柱
  kShiyoGirder = 6,    // 梁
  kShiyoSlab = 7,      // 床
  kShiyoDoma = 8,      // 土間 (slabs totalled as slab on grade)
  kShiyoWall = 9,      // 壁
  kShiyoCantiSlab = 10 // ＣＳスラブ
};
inline constexpr int32_t kShiyoParts = 10;
inline constexpr int32_t kShiyoTypes = 5;
inline constexpr int32_t kShiyoGrades = 10;
// Parts held in the main files, in storage positions 1..9.
inline constexpr int32_t kShiyoStoredParts = 9;
// Columns of the type grids besides the floor-name column.
inline constexpr int32_t kShiyoTypeColumns = 9;

// The part's name on its button and in the printed title.
std::string ShiyoPartName(int32_t part);
// Storage position 1..9 of a part; 0 for the cantilever slab.
int32_t ShiyoStoragePosition(int32_t part);
// The part stored at position 1..9.
int32_t ShiyoPartAtStorage(int32_t position);
// The part of type-grid column 1..9 (基礎, 基礎柱, 耐圧版, 地中梁, 柱, 梁,
// 土間, スラブ, 壁).
int32_t ShiyoPartOfTypeColumn(int32_t column);
// Bases of the ShiyoTypeBlock entries of a part (entry = base + floor
// entry); the cantilever slab has none (-1).
int32_t ConcreteKindBase(int32_t part);
int32_t ShiyoTypeBase(int32_t part);

// Byte sizes of a part's grade record and of its legacy form (the same
// record without the 12 bytes of grade name and pad).
size_t ShiyoGradeRecSize(int32_t part);
size_t ShiyoLegacyRecSize(int32_t part);
inline constexpr size_t kShiyoGradeHead = 12;
inline constexpr size_t kShiyoMaxGradeRecSize = 140;
// Bytes of one specification type in the main files.
inline constexpr size_t kShiyoGradeSetSize = 708;   // 84+52+56+140+128+52+52+52+92
inline constexpr size_t kShiyoLegacySetSize = 600;  // 72+40+44+128+116+40+40+40+80
inline constexpr size_t kShiyoCantiGradeSize = 52;
inline constexpr size_t kShiyoCantiLegacySize = 40;

// --- grade records ----------------------------------------------------------
// A grade record is kept as the byte image it has in the files, and its
// fields are read and written at their offsets: the grid, the copies and the
// legacy conversion all work by offset.

inline constexpr size_t kGradeNameBytes = 10;  // text 10 at 0
inline constexpr size_t kWeldKindOffset = 12;  // Int32, rebar kind 0..100
inline constexpr size_t kSpecTextBytes = 5;    // length and extension texts

struct ShiyoGradeRec {
  std::array<uint8_t, kShiyoMaxGradeRecSize> Bytes{};
  bool operator==(const ShiyoGradeRec&) const = default;
};

std::string GradeName(const ShiyoGradeRec& r);
void SetGradeName(ShiyoGradeRec& r, const std::string& name);
int32_t WeldKind(const ShiyoGradeRec& r);
void SetWeldKind(ShiyoGradeRec& r, int32_t kind);
// A text 5 (length or extension text) at a grade-record offset.
std::string SpecText(const ShiyoGradeRec& r, size_t offset);
void SetSpecText(ShiyoGradeRec& r, size_t offset, const std::string& text);
float SpecReal(const ShiyoGradeRec& r, size_t offset);
void SetSpecReal(ShiyoGradeRec& r, size_t offset, float value);
uint8_t SpecFlag(const ShiyoGradeRec& r, size_t offset);
void SetSpecFlag(ShiyoGradeRec& r, size_t offset, uint8_t value);

// Offsets (in the grade record) of every text 5 of the part's record,
// including the one of the base column that no form edits.
std::vector<size_t> ShiyoTextOffsets(int32_t part);

// Legacy records: byte images of the smaller form.
struct ShiyoLegacyRec {
  std::array<uint8_t, kShiyoMaxGradeRecSize - kShiyoGradeHead> Bytes{};
  bool operator==(const ShiyoLegacyRec&) const = default;
};

// Grade records [part - 1][grade][type] and legacy records [part - 1][type].
struct ShiyoTables {
  std::array<std::array<std::array<ShiyoGradeRec, kShiyoTypes>, kShiyoGrades>, kShiyoParts> Grade{};
  std::array<std::array<ShiyoLegacyRec, kShiyoTypes>, kShiyoParts> Legacy{};

  ShiyoGradeRec& At(int32_t part, int32_t grade, int32_t type) {
    return Grade[static_cast<size_t>(part - 1)][static_cast<size_t>(grade)][static_cast<size_t>(type)];
  }
  const ShiyoGradeRec& At(int32_t part, int32_t grade, int32_t type) const {
    return Grade[static_cast<size_t>(part - 1)][static_cast<size_t>(grade)][static_cast<size_t>(type)];
  }
  ShiyoLegacyRec& LegacyAt(int32_t part, int32_t type) {
    return Legacy[static_cast<size_t>(part - 1)][static_cast<size_t>(type)];
  }
};

// The grade record built from a legacy record: no grade name, every field
// from the offset 12 bytes lower, texts held to 5 bytes.
ShiyoGradeRec GradeFromLegacy(int32_t part, const ShiyoLegacyRec& legacy);

// --- concrete kinds and type assignment ---------------------------------------

inline constexpr const char* kShiyoTypeNewFileName = "ShiyoTypeNew.vrb";
inline constexpr size_t kConcreteNameBytes = 6;
inline constexpr int32_t kConcreteNames = 101;   // names 0..100; the form edits 0..99
inline constexpr int32_t kShiyoTypeEntries = 1800;

// "ShiyoTypeNew.vrb": the concrete-kind names and entries 1..1800
// (Entry[0] is not stored).
struct ShiyoTypeBlockRec {
  static constexpr size_t kSize = 7908;
  std::array<uint8_t, kSize> Raw{};

  std::array<std::string, kConcreteNames> ConName;
  std::array<int32_t, kShiyoTypeEntries + 1> Entry{};

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t i = 0; i < kConcreteNames; ++i) v.Str(7 * i, kConcreteNameBytes, r.ConName[i]);
    for (size_t k = 1; k <= kShiyoTypeEntries; ++k) v.I32(708 + 4 * (k - 1), r.Entry[k]);
  }
};
VORB_CHECK_RECORD(ShiyoTypeBlockRec);

// "ShiyoNameReg.vrb": the names of the five specification types.
inline constexpr size_t kShiyoTypeNameBytes = 20;
struct ShiyoNameTableRec {
  static constexpr size_t kSize = 105;
  std::array<uint8_t, kSize> Raw{};

  std::array<std::string, kShiyoTypes> Name;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t t = 0; t < kShiyoTypes; ++t) v.Str(21 * t, kShiyoTypeNameBytes, r.Name[t]);
  }
};
VORB_CHECK_RECORD(ShiyoNameTableRec);

// The default name of type t (0..4): "仕様" and the digit t + 1.
std::string DefaultShiyoTypeName(int32_t type);

// --- foundation-beam joint reinforcement ---------------------------------------

// One bar group (52 bytes in the file).
struct FgHokyoBarRec {
  int32_t Kind1 = 0;      // rebar kind 1..100, 0 none
  int32_t Kind2 = 0;      // second kind, 0 when one kind
  int32_t Count1 = 0;     // count (mode 0) or pitch (mode 1), 0..30000
  int32_t Count2 = 0;     // count of the second kind
  int32_t KindCount = 0;  // 0 none, 1 one, 2 two
  uint8_t Mode = 0;       // 0 counted bars (本), 1 at a pitch (@)
  std::string Formula;    // text 30 over d, D, H and L
  bool operator==(const FgHokyoBarRec&) const = default;
};
inline constexpr size_t kFgHokyoFormulaBytes = 30;

// The joint reinforcement of one specification type (220 bytes).
struct ShiyoFgHokyoRec {
  float Lower = 0;   // lower limit of the extra concrete height D, sketch 1
  float Middle = 0;  // upper limit of sketch 1, lower limit of sketch 2
  float Upper = 0;   // upper limit of sketch 2
  // Group 1: sketch 1 縦Ａ; 2: sketch 2 縦Ａ; 3: sketch 2 縦Ｂ; 4: sketch 2 横Ｃ.
  std::array<FgHokyoBarRec, 4> Bars;
  bool operator==(const ShiyoFgHokyoRec&) const = default;
};

// "ShiyoFgHokyo.vrb": the five records, type 0 first.
inline constexpr const char* kShiyoFgHokyoFileName = "ShiyoFgHokyo.vrb";
struct ShiyoFgHokyoFile {
  static constexpr size_t kSize = 1100;
  std::array<uint8_t, kSize> Raw{};

  std::array<ShiyoFgHokyoRec, kShiyoTypes> Types;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t t = 0; t < kShiyoTypes; ++t) {
      auto& h = r.Types[t];
      const size_t at = 220 * t;
      v.F32(at, h.Lower);
      v.F32(at + 4, h.Middle);
      v.F32(at + 8, h.Upper);
      for (size_t g = 0; g < 4; ++g) {
        auto& b = h.Bars[g];
        const size_t bar = at + 12 + 52 * g;
        v.I32(bar, b.Kind1);
        v.I32(bar + 4, b.Kind2);
        v.I32(bar + 8, b.Count1);
        v.I32(bar + 12, b.Count2);
        v.I32(bar + 16, b.KindCount);
        v.U8(bar + 20, b.Mode);
        v.Str(bar + 21, kFgHokyoFormulaBytes, b.Formula);
      }
    }
  }
};
VORB_CHECK_RECORD(ShiyoFgHokyoFile);

// The program-wide joint table, shared by the joint sub-form and the
// calculation: it keeps its values from one load to the next.
ShiyoFgHokyoFile& FgHokyoTable();

// --- the form's data --------------------------------------------------------------

// Texts of the folder choice and the close questions.
std::string ShiyoLoadQuestion(const std::string& projectName);
std::string ShiyoSaveQuestion(const std::string& projectName);
inline constexpr const char* kShiyoSharedSaveQuestion = "この仕様データを共有データとして保存しますか？";
inline constexpr const char* kShiyoCaption = "計算仕様";
inline constexpr const char* kShiyoSharedCaption = "( 共有 )";

struct TShiyoData {
  fs::path WorkFolder;
  fs::path ShareFolder;
  std::string ProjectName;
  // The folder the specification is read from and written to.
  fs::path ShiyoFolder;
  // The caption, with the folder's name appended.
  std::string Caption = kShiyoCaption;

  std::unique_ptr<ShiyoTables> Tables = std::make_unique<ShiyoTables>();
  ShiyoTypeBlockRec TypeBlock;
  ShiyoNameTableRec Names;

  int32_t CurShiyoPart = kShiyoFooting;  // 1..10
  int32_t CurShiyoType = 0;              // 0..4
  int32_t CurGradeIndex = 0;
  int32_t LastTypeGrid = 1;  // 1 concrete-kind grid, 2 specification-type grid
  int32_t ConGridMode = 0;   // 0 input mode, 1 display mode

  // Files already reported as damaged during this opening.
  std::set<std::string> Reported;

  ShiyoGradeRec& Grade(int32_t grade) { return Tables->At(CurShiyoPart, grade, CurShiyoType); }
  const ShiyoGradeRec& Grade(int32_t grade) const { return Tables->At(CurShiyoPart, grade, CurShiyoType); }
};

// The grade remembered by "列コピー（規格毎）"; 0 at program start.
int32_t& CopiedGradeIndex();

// The eight operations on d.ShiyoFolder. A missing file is no error (the
// fallbacks apply); a file shorter than its layout is reported, naming it,
// and is taken as missing: nothing is read past its end. The saves write
// every file whole and throw FileError when one cannot be written (files
// written before stay).
void LoadShiyoTypeFile(TShiyoData& d);
void LoadShiyo1Files(TShiyoData& d);
void LoadShiyo2Files(TShiyoData& d);
void LoadShiyoKikakuFiles(TShiyoData& d);
void SaveShiyoTypeFile(const TShiyoData& d);
void SaveShiyo1Files(const TShiyoData& d);
void SaveShiyo2Files(const TShiyoData& d);
void SaveShiyoKikakuFiles(const TShiyoData& d);

// Opening: chooses the folder (asking when the project has specification
// files of its own), sets the caption, then sets the default type names
// and runs the four loads.
//
// A work folder counts as holding the project's specification when it has
// "ShiyoTypeNew.vrb" or "Shiyo.vrb". When only "Shiyo.vrb" is there, the
// project's own values are offered all the same (so that a later save to
// the project never replaces them with the shared ones unasked), and the
// concrete kinds and type names come from the shared folder.
void OpenShiyoData(TShiyoData& d);

// Closing: the two save questions; the four saves run for each folder the
// user answers Yes for. A file that cannot be written stops that folder's
// save with the message.
void CloseShiyoData(TShiyoData& d);

// Writes the whole specification into a folder (the four saves).
void SaveShiyoFolder(TShiyoData& d, const fs::path& folder);

}  // namespace vorb
