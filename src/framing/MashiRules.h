// The program-wide rules of girder thickening (梁打増補強要領) and of
// structural slits (構造スリット): the girder rule block, the register of
// slit type names and the eight slit specification records, with their
// three files. The plan editor loads and the rules form edits them; the
// calculation reads the same files before each run.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/Record.h"
#include "lists/LstRecords.h"

namespace vorb {

inline constexpr const char* kMashiBasisFile = "ComplexFiniMashiBasisV2.vrb";
inline constexpr const char* kSlitTypeFile = "ComplexFiniSlitTypeV1.vrb";
inline constexpr const char* kSlitShiyoFile = "ComplexFiniSlitShiyo.vrb";

// The girder rule: eleven settings kept as the typed texts (5 bytes each),
// the shoulder-bar size rule and the count/pitch choice for wide girders.
struct MashiBasisBlock {
  static constexpr size_t kSize = 76;
  static constexpr size_t kTexts = 11;
  std::array<uint8_t, kSize> Raw{};
  // ed70, ed350, edD16, ed2, ed3, ed0, ed35a, ed35aa, ed35b, ed35c, edKataPitch
  std::array<std::string, kTexts> Texts;
  int32_t SizeRule = 0;   // 0 fixed kind (Texts[2]), 1 one size below the main bar, 2 the main bar's size
  uint8_t CountMode = 1;  // 1 count for wide girders (Texts[4]), 0 pitch (Texts[10])

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t i = 0; i < kTexts; ++i) v.Str(6 * i, 5, r.Texts[i]);
    v.I32(68, r.SizeRule);
    v.U8(72, r.CountMode);
  }
};
VORB_CHECK_RECORD(MashiBasisBlock);

// Indices of MashiBasisBlock::Texts.
enum MashiBasisText : size_t {
  kMbThickness = 0,   // extra-concrete thickness from which bars count (mm)
  kMbWidthLimit,      // girder width limit (mm)
  kMbKataKind,        // shoulder-bar kind name for the fixed rule
  kMbKataNarrow,      // shoulder-bar count up to the width limit
  kMbKataWide,        // shoulder-bar count for wider girders
  kMbAnchor,          // anchorage in diameters where the thickening ends inside a girder
  kMbHoopOne,         // diameters added twice for top or bottom thickening
  kMbHoopSide,        // the same for side thickening
  kMbHoopTwoA,        // first diameter term for two directions
  kMbHoopTwoB,        // second diameter term for two directions
  kMbKataPitch,       // shoulder-bar pitch for wider girders (mm)
};

// One slit type name (capacity 20 bytes).
struct SlitTypeRec {
  static constexpr size_t kSize = 21;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 20, r.Name);
  }
};
VORB_CHECK_RECORD(SlitTypeRec);

// One slit pattern: the clearance, the key ("S1V" …), the anchorage of the
// cut wall bars and three bar groups (dowels, bars A, bars B) with their
// length formulas.
struct SlitShiyoRec {
  static constexpr size_t kSize = 424;
  std::array<uint8_t, kSize> Raw{};
  int32_t Clearance = 0;  // mm; the calculation does not use it
  std::string Key;        // always 3 characters; bytes 8..27 are left as they are
  int32_t Anchorage = 0;  // item of the anchorage choice
  RebarSlot Dowel, BarA, BarB;
  std::string DowelFormula, BarAFormula, BarBFormula;
  uint8_t SameAsWallPitch = 0;  // 1: bars B take the wall bars' pitch
  int32_t DowelDouble = 0;      // 0 single, 1 double; -1 on single-bar patterns once saved

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Clearance);
    v.Str(4, 3, r.Key);
    v.I32(28, r.Anchorage);
    RebarSlot::Fields(v, 32, r.Dowel);
    RebarSlot::Fields(v, 60, r.BarA);
    RebarSlot::Fields(v, 88, r.BarB);
    v.Str(116, 100, r.DowelFormula);
    v.Str(217, 100, r.BarAFormula);
    v.Str(318, 100, r.BarBFormula);
    v.U8(419, r.SameAsWallPitch);
    v.I32(420, r.DowelDouble);
  }
};
VORB_CHECK_RECORD(SlitShiyoRec);

inline constexpr size_t kSlitPatterns = 8;
using SlitShiyoTable = std::array<SlitShiyoRec, kSlitPatterns>;
// The most names the slit type register holds.
inline constexpr size_t kSlitTypeCapacity = 100;

// The three rule sets together.
struct MashiRules {
  MashiBasisBlock Basis;
  std::vector<SlitTypeRec> SlitTypes;
  SlitShiyoTable Shiyo;
};

// Keys of the eight patterns in record order: S1V S2V S1H S2H D1V D2V D1H D2H.
const char* SlitShiyoKey(size_t record);
// The values a new project starts from.
MashiBasisBlock FreshMashiBasis();
SlitShiyoRec FreshSlitShiyo(size_t record);
SlitShiyoTable FreshSlitShiyoTable();
// The two names an empty register is given.
std::vector<SlitTypeRec> DefaultSlitTypes();
SlitTypeRec MakeSlitType(const std::string& name);

// Readers of the three files. A missing file gives false and leaves the
// target alone. A file shorter than its layout fills what it holds over the
// fresh values (block, table) or keeps the whole names it holds (register),
// and problem names the file; otherwise problem is left empty.
bool ReadMashiBasisFile(const std::filesystem::path& file, MashiBasisBlock& out, std::string& problem);
bool ReadSlitTypeFile(const std::filesystem::path& file, std::vector<SlitTypeRec>& out, std::string& problem);
bool ReadSlitShiyoFile(const std::filesystem::path& file, SlitShiyoTable& out, std::string& problem);

// Lays the bytes of a rule file over image (which holds the fresh values):
// a file shorter than the image leaves the rest; problem then names it.
// False for a missing file.
bool ReadRuleImage(const std::filesystem::path& file, std::span<uint8_t> image, std::string& problem);

// Byte images of the three files.
std::vector<uint8_t> MashiBasisFileBytes(const MashiBasisBlock& b);
std::vector<uint8_t> SlitTypeFileBytes(const std::vector<SlitTypeRec>& types);
std::vector<uint8_t> SlitShiyoFileBytes(const SlitShiyoTable& table);

// Writes one file into folder (replacing any spelling of its name). Empty
// on success, else the message "ファイル %s を作成できません" with the path.
std::string WriteRuleFile(const std::filesystem::path& folder, const char* name, const std::vector<uint8_t>& bytes);
std::string CannotCreateMessage(const std::filesystem::path& file);

}  // namespace vorb
