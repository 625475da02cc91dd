// Every record's fields end within its size. The compile-time check of
// VORB_CHECK_RECORD cannot run under every compiler (clang cannot build a
// record holding text in a constant expression), so each record is measured
// here at run time as well; a source scan makes sure none is forgotten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "common/Record.h"
#include "calc/CalcMenuData.h"
#include "calc/basis/CalcRecords.h"
#include "calc/CalcRunDriver.h"
#include "calc/basis/NBaseData.h"
#include "calc/walls/WallPass.h"
#include "common/OutlineOffset.h"
#include "finishing/FiniFixtures.h"
#include "finishing/FiniWork.h"
#include "finishing/steel/SteelCovering.h"
#include "finishing/steel/SteelTypeSizeMaster.h"
#include "fittings/EasyTategu.h"
#include "fittings/TategFiles.h"
#include "framing/FszData.h"
#include "framing/FszEditor.h"
#include "framing/FszFinishing.h"
#include "framing/FszPrint.h"
#include "framing/GridData.h"
#include "framing/MashiRules.h"
#include "framing/MashiconRec.h"
#include "lists/LstRecords.h"
#include "plan/model/EMMasterRec.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/model/PlanModel.h"
#include "plan/rooms/PlanFiniConditions.h"
#include "plan/rooms/PlanOuterFaces.h"
#include "plan/rooms/PlanRoomFaces.h"
#include "plan/rooms/PlanRoomTypes.h"
#include "plan/model/PlanRoomsData.h"
#include "reports/MemoLoad.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "shell/InpCond.h"
#include "shell/RangeMax.h"
#include "shell/Upgrade.h"
#include "specs/OptCalData.h"
#include "specs/ShiyoData.h"
#include "takeoff/estimate/ComplexFmData.h"

namespace vorb {
namespace {

// One row per record: the name text that the source scan compares against, the extent that
// RecordExtent measures for it, and the size the record declares as kSize.
struct MeasuredRecord {
  const char* name;
  size_t extent;
  size_t size;
};

// The name comes from stringizing the argument, so VORB_RECORD(NBaseRec) yields "NBaseRec",
// spelled exactly as the scan below captures it from VORB_CHECK_RECORD(NBaseRec);.
#define VORB_RECORD(R) MeasuredRecord{#R, RecordExtent<R>(), R::kSize}

// The list is built once, on the first call, and shared by all three tests. An entry spelled
// differently from its header's check counts as unmeasured in the scan.
const std::vector<MeasuredRecord>& MeasuredRecords() {
  static const std::vector<MeasuredRecord> records = {
    VORB_RECORD(GasStringBlock),
    VORB_RECORD(MemberBlock),
    VORB_RECORD(ResultRec),
    VORB_RECORD(SubLine),
    VORB_RECORD(Level1Line),
    VORB_RECORD(Level2Rec),
    VORB_RECORD(BukkenMainBlock),
    VORB_RECORD(CalcConditionBlock),
    VORB_RECORD(CalcCondition2Block),
    VORB_RECORD(YoboriDataBlock),
    VORB_RECORD(ZatsuOptionBlock),
    VORB_RECORD(NBaseRec),
    VORB_RECORD(WallSlitLenRec),
    VORB_RECORD(OutlineSegRec),
    VORB_RECORD(EasyTateguRow),
    VORB_RECORD(TategLegacyRec),
    VORB_RECORD(TategFN1Rec),
    VORB_RECORD(TategWallGRec),
    VORB_RECORD(FiniFinalFmRec),
    VORB_RECORD(FiniFinalFmLockRec),
    VORB_RECORD(FmNameRec101),
    VORB_RECORD(FmNameRec21),
    VORB_RECORD(CpxFitting),
    VORB_RECORD(FszMemberRec),
    VORB_RECORD(FszGbwRec),
    VORB_RECORD(FszSlabRec),
    VORB_RECORD(FszSideRec),
    VORB_RECORD(FszIronRec),
    VORB_RECORD(FixAllRec),
    VORB_RECORD(CpxOutlineVertex),
    VORB_RECORD(CpxPoint),
    VORB_RECORD(CpxGridAxis),
    VORB_RECORD(CpxNode),
    VORB_RECORD(CpxPlanObject),
    VORB_RECORD(CpxShapeKey),
    VORB_RECORD(CpxSlit),
    VORB_RECORD(MesuringRec),
    VORB_RECORD(BaseNode),
    VORB_RECORD(GridPoint),
    VORB_RECORD(GridSegment),
    VORB_RECORD(GridName),
    VORB_RECORD(MashiBasisBlock),
    VORB_RECORD(SlitTypeRec),
    VORB_RECORD(SlitShiyoRec),
    VORB_RECORD(MashiconRec),
    VORB_RECORD(SecNumLstHeader),
    VORB_RECORD(FootingLstRec),
    VORB_RECORD(ColumnLstRec),
    VORB_RECORD(BColumnLstRec),
    VORB_RECORD(GirderLstRec),
    VORB_RECORD(NunoLstEntry),
    VORB_RECORD(RPlateLstRec),
    VORB_RECORD(SlabLstRec),
    VORB_RECORD(VoidLstRec),
    VORB_RECORD(WallLstRec),
    VORB_RECORD(EMMasterRec),
    VORB_RECORD(PlanSlitView),
    VORB_RECORD(SteelMemberRec),
    VORB_RECORD(SteelShapeRec),
    VORB_RECORD(SteelPointRec),
    VORB_RECORD(SteelCoveringRec),
    VORB_RECORD(SteelTypeSizeRec),
    VORB_RECORD(FixtureRec),
    VORB_RECORD(FixtureLinkRec),
    VORB_RECORD(FixFormulaRec),
    VORB_RECORD(OutFacedZoneRec),
    VORB_RECORD(CpxOuterFaceSec),
    VORB_RECORD(FiniGTypeAsnRec),
    VORB_RECORD(FiniOldGTypeAsnRec),
    VORB_RECORD(FiniShiyoBlock),
    VORB_RECORD(CpxRoom),
    VORB_RECORD(RoomPartRec),
    VORB_RECORD(CpxRoomLine),
    VORB_RECORD(CpxRoomWall),
    VORB_RECORD(CpxRoomMember),
    VORB_RECORD(CpxRoomOpening),
    VORB_RECORD(CpxRoomFaceSeg),
    VORB_RECORD(CpxRoomDimLine),
    VORB_RECORD(MemoSlitRec),
    VORB_RECORD(FloorNameEntry),
    VORB_RECORD(BukkenHeaderRec),
    VORB_RECORD(ZatsuNameRec),
    VORB_RECORD(InpCondRec),
    VORB_RECORD(RangeMaxRec),
    VORB_RECORD(ReinBarTypeRec),
    VORB_RECORD(RangeMaxMidRec),
    VORB_RECORD(OptionRec),
    VORB_RECORD(OptCountBlock),
    VORB_RECORD(StepKindRec),
    VORB_RECORD(ParaKindRec),
    VORB_RECORD(BalconyKindRec),
    VORB_RECORD(ShiyoTypeBlockRec),
    VORB_RECORD(ShiyoNameTableRec),
    VORB_RECORD(ShiyoFgHokyoFile),
  };
  return records;
}

// Records local to one unit that hold numbers only: every compiler measures
// them while compiling, so they need no entry above.
const std::set<std::string> kNumbersOnlyLocalRecords = {"I32Block", "F32Block", "U8Block", "LossRateBlock",
                                                        "OldLossRateBlock"};

// Each record gets its own non-fatal expectation, so one overlong record does not hide the others,
// and the streamed name tells which record failed.
TEST(RecordExtent, EveryRecordsFieldsEndWithinItsSize) {
  for (const MeasuredRecord& r : MeasuredRecords()) EXPECT_LE(r.extent, r.size) << r.name;
}

// This check is stricter than the one above: the fields must end exactly two bytes short. If kSize
// were 100, the extent must be 98, so a field grown into those spare bytes fails here even though
// it still passes the size check.
TEST(RecordExtent, TheJointRulesRecordKeepsItsTwoSpareBytes) {
  EXPECT_EQ(RecordExtent<MashiconRec>(), MashiconRec::kSize - 2);
}

TEST(RecordExtent, EveryCheckedRecordOfTheSourcesIsMeasuredHere) {
  std::set<std::string> measured;
  for (const MeasuredRecord& r : MeasuredRecords()) measured.insert(r.name);
  // The pattern is anchored at a line start in multiline mode and requires the closing ");".
  // Indented, commented-out or differently ended checks are therefore not counted. Group 1
  // captures the record name.
  const std::regex check(R"(^VORB_CHECK_RECORD\((\w+)\);)", std::regex::multiline);
  // The scanned tree is the "src" folder beside the tests folder: if VORB_TESTS_SOURCE_DIR is
  // /repo/tests, then /repo/src is walked recursively.
  const std::filesystem::path src = std::filesystem::path(VORB_TESTS_SOURCE_DIR).parent_path() / "src";
  size_t found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    // Only regular files ending in .h or .cpp are read; directories and every other extension are
    // skipped.
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    // Each file is read whole, in binary, into one string, so the multiline anchor sees the true
    // line starts.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator m(s.begin(), s.end(), check), end; m != end; ++m) {
      const std::string name = (*m)[1];
      ++found;
      // A check in a header must have an entry in the measured list. A check in a .cpp file is
      // allowed only for the five numbers-only names kept above.
      if (ext == ".h")
        EXPECT_TRUE(measured.count(name)) << name << " of " << entry.path() << " is not measured here";
      else
        EXPECT_TRUE(kNumbersOnlyLocalRecords.count(name))
            << name << " of " << entry.path() << " holds more than numbers: declare it in the unit's header";
    }
  }
  // The count closes the remaining gaps. A measured record whose check was removed makes the total
  // fall short. A record checked twice pushes found over. A numbers-only name that no longer
  // appears in any source also makes the total fall short.
  EXPECT_EQ(found, measured.size() + kNumbersOnlyLocalRecords.size());
}

}  // namespace
}  // namespace vorb
