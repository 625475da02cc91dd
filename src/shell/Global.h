// The program-wide state every module reads: project header, input
// defaults, rebar grades, input-processing settings, floor names, current
// floor and the flags that pass between modules; its start-up defaults and
// loading (Data_Init for a new project, Data_Read after an open); the
// number texts and the floor-name builder.
//
// The state lives once, in G(). The mode values of the plane-geometry
// routines are kept by those routines, not here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/Files.h"
#include "common/Record.h"
#include "shell/BukkenHeader.h"
#include "shell/InpCond.h"
#include "shell/RangeMax.h"

namespace vorb {

inline constexpr const char* kZatsuNameFileName = "ZatsuName.vrb";

// Names of the miscellaneous parts 1..3 (雑部), three string[10] in
// "ZatsuName.vrb" (33 bytes, no count). Names[1..3]; element 0 is not stored.
struct ZatsuNameRec {
  static constexpr size_t kSize = 33;
  static constexpr size_t kNameBytes = 10;
  std::array<uint8_t, kSize> Raw{};

  std::array<std::string, 4> Names;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t k = 1; k <= 3; ++k) v.Str(11 * (k - 1), kNameBytes, r.Names[k]);
  }
};
VORB_CHECK_RECORD(ZatsuNameRec);

std::optional<ZatsuNameRec> ReadZatsuNameFile(const fs::path& folder);
void WriteZatsuNameFile(const fs::path& folder, const ZatsuNameRec& r);

struct GlobalState {
  RangeMaxRec RangeMaxData;      // input defaults
  InpCondRec InpCondBlock;       // input-processing settings
  BukkenHeaderRec BukkenHeader;  // the project header
  // Floor entries: basement + above ground + penthouse + 1.
  int32_t FloorCount = 0;
  // Display name of each floor entry; entry 0 unused, entry 1 the foundation.
  FloorNames FloorNameTable;
  // Current floor entry (1-based) of the per-floor editors and the calculation.
  int32_t CurFloor = 0;
  // Member kind last shown by the member list editor or the formula editor.
  int32_t CurLstKind = 0;
  // 1 once the calculation menu has been opened as a data check (ﾃﾞｰﾀ照合).
  uint8_t DataCheckMode = 0;
  // Layout unit of the report pages (page width × 89 / 1000).
  int32_t PrintUnit = 0;
  // Names of the miscellaneous parts, [1..3]; element 0 unused.
  std::array<std::string, 4> ZatsuPartNames;
  // kWallModeCode (8461) in the wall-structure mode, else 0.
  int32_t WallModeCode = 0;
  // Grades of rebar kinds 1..100 (Grade[kind - 1]).
  ReinBarTypeRec ReinBarTypeTable;
  // Set when the user stops the rebar-grade check of a calculation run.
  uint8_t GradeCheckStop = 0;
  // 1: the framing-plan editor runs the batch pass for the plan editor.
  uint8_t BatchPlanMode = 0;
  // Floor entry of the batch pass; 9001 or more means every entry.
  int32_t BatchStartFloor = 0;
  // 1: member lists or framing plans may have changed since the plan
  // editor's files were built.
  uint8_t PlanRebuildNeeded = 0;
  // 1: the framing-plan editor was opened in this program run (cleared by
  // its batch pass for the plan editor).
  uint8_t FszOpenedThisRun = 0;
  // The main menu's 一括拾い button: kPlanButtonFresh (font green) once the
  // batch pass has made the plan editor's files anew, kPlanButtonFormed
  // ("意匠図", navy) once the plan editor has inserted and merged the
  // outline crossings of those files.
  int32_t PlanButtonState = 0;
};

inline constexpr int32_t kPlanButtonFresh = 1;
inline constexpr int32_t kPlanButtonFormed = 2;

// The one program-wide instance.
GlobalState& G();

// Upgrade of the older defaults files of the work folder and of the program
// folder to "RangeMaxNew2.vrb" / "ReinBarTypeNew2.vrb" (and the older
// specification types), into G() as well; defined in Upgrade.cpp. A damaged
// older file is reported by name.
void MxRangeDataConvertForData(const fs::path& workFolder);
void MxRangeDataConvertForProg(const fs::path& shareFolder);

// Puts the start-up defaults into the state and reads the project's files
// of the work folder, falling back to the shared copies of the program
// folder. Data_Init runs for a new project, Data_Read after an open. A file
// that cannot be read is reported (naming the file) and the value it would
// have replaced is kept.
void Data_Init(const fs::path& workFolder, const fs::path& shareFolder);
void Data_Read(const fs::path& workFolder, const fs::path& shareFolder);

inline constexpr const char* kDamagedHeaderMessage =
    "物件概要データに異常があります\r\r物件概要を再度入力して下さい。\r";

// --- number texts ----------------------------------------------------------
// Fixed-point texts with at most 10 significant digits (larger values in
// exponent form), decimals rounded half away from zero. Single arguments
// are float, the D routines take a Double.

std::string FormatFix0(float x);
// 1 decimal, rounded up when the value exceeds its 1-decimal text by more
// than 0.049; |x| < 0.0001 counts as 0.
std::string FormatUp1(float x);
// 2 decimals on the magnitude, rounded up when it exceeds its 2-decimal text
// by more than 0.0049, "-" in front of a negative value; |x| < 0.0001
// counts as 0.
std::string FormatUp2(float x);
std::string FormatUp2D(double x);
// True when FormatUp2D(x) is the plain text of n hundredths, with a minus
// sign in front for a negative x ("12.34", "-0.05"): it then reads back as
// n / 100, negated for a negative x. False for |x| < 0.0001 (whose text is
// "0.00") and for a text made another way.
bool FormatUp2DHundredths(double x, uint64_t& n);
std::string FormatFix3(float x);
std::string FormatFix3D(double x);
// 3 decimals without trailing zeros and without a trailing point.
std::string FormatTrim3(float x);
std::string FormatFix4(float x);
std::string FormatFix5(float x);
// The value of the 2-decimal text of x.
double RoundTo2(float x);
// Blanks in front until the text is width cp932 bytes long; a longer text
// is returned unchanged.
std::string PadLeftBlanks(std::string_view text, int width);

// --- floor names and rebar texts --------------------------------------------

// Sets FloorCount to b + a + p + 1 and entries 1..FloorCount of
// FloorNameTable to the standard names (基礎, B2F/B1S, B1F/1S, 1F/2S, …,
// PH1F/PRS). Counts below 0 or a total beyond the 100 floor entries are
// refused with a message; the table is then left as it was and the result
// is false.
bool BuildFloorNames(int32_t basement, int32_t above, int32_t penthouse);
// Replaces entries 1..count with the names of the work folder's
// "FloorName.vrb" when it exists (FloorCount is not changed). A damaged file
// is reported and the names are left as they were; the result is then false.
bool LoadFloorNames(const fs::path& workFolder);

// Text of a rebar-kind pair from the rebar names of RangeMaxData: "D" for
// 0 and 0, name k1 when k2 is 0, name k1 + "." + name k2 when k2 > 0; an
// empty text when k2 < 0. A kind outside 0..100 has an empty name.
std::string RebarKindText(int32_t k1, int32_t k2);

// The rebar kind names 0..100 (entry 0 is the blank "no kind" name); an
// std::array<std::string, 101> binds to it.
using RebarNames = std::span<const std::string, 101>;
// The same text from a given table of names.
std::string RebarKindText(int32_t k1, int32_t k2, RebarNames names);

}  // namespace vorb
