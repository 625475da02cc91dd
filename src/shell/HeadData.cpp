/*
 * Backs the project overview form with a unit state that lasts the whole run, the GL row labels, a
 * close check against G().BukkenHeader, and the closing write. TakeOldFloors must run when the
 * form is shown, because HeadDataMayClose compares against what it recorded. HeadDataCloseWrite
 * works from the final header: it derives FloorCount, layers defaults into G() (built-in values,
 * then files of the work or program folder), and copies the program folder's specification files
 * into a work folder that lacks them.
 */
#include "shell/HeadData.h"

#include <cstring>

#include "common/Cp932.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "shell/Upgrade.h"

namespace vorb {

namespace {

// Five 600-byte specification records (3000 bytes) and five 40-byte cantilever blocks (200 bytes)
// make up the Shiyo2 pair; the plain pair holds only the first of each.
constexpr size_t kShiyoRecSize = 600;
constexpr size_t kShiyoCantiSize = 40;
// The cantilever block inside a specification record.
constexpr size_t kShiyoCantiOffset = 440;
constexpr int kShiyoRecords = 5;

const char* const kShiyoKikakuFiles[] = {"ShiyoKikaku.vrb", "ShiyoKikakuCanti.vrb"};

// Reads up to `size` bytes of a shared file into `into` (missing: unchanged;
// a short file fills what it holds and is reported as damaged).
void ReadSharedBlock(const fs::path& folder, const char* name, std::span<uint8_t> into) {
  auto file = FindNoCase(folder, name);
  if (!file) return;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return;
  // The size check comes before the copy, so a short file throws FileError and leaves into
  // unchanged; a longer file gives only its first into.size() bytes.
  if (bytes->size() < into.size()) throw FileError(*file, DamagedFileMessage(*file));
  std::memcpy(into.data(), bytes->data(), into.size());
}

}  // namespace

THeadDataData& HeadDataUnit() {
  static THeadDataData unit;
  return unit;
}

std::vector<std::string> GLRowLabels(int32_t basement) {
  std::vector<std::string> labels;
  // Example: basement 2 gives B2SL-B2GL, B1SL-B1GL, 1SL-1GL.
  if (basement <= 0) return {"1FL-1GL"};
  for (int32_t i = 0; i < basement; ++i) {
    std::string n = std::to_string(basement - i);
    labels.push_back("B" + n + "SL-B" + n + "GL");
  }
  labels.push_back("1SL-1GL");
  return labels;
}

void TakeOldFloors(THeadDataData& d) {
  const GlobalState& g = G();
  d.OldFloorCounts = {g.BukkenHeader.BasementFloors, g.BukkenHeader.AboveFloors,
                      g.BukkenHeader.PenthouseFloors};
  // Bounded by both FloorCount and kMaxFloorEntries; entries above FloorCount keep whatever d held
  // before.
  for (int32_t k = 1; k <= g.FloorCount && k <= kMaxFloorEntries; ++k)
    d.OldFloorNames[static_cast<size_t>(k)] = CutToBytes(g.FloorNameTable[static_cast<size_t>(k)], kFloorNameBytes);
}

int32_t FloorTotal(const BukkenHeaderRec& h) { return h.BasementFloors + h.AboveFloors + h.PenthouseFloors; }

int32_t OldFloorTotal(const THeadDataData& d) {
  return d.OldFloorCounts[0] + d.OldFloorCounts[1] + d.OldFloorCounts[2];
}

bool HeadDataMayClose(const THeadDataData& d, const fs::path& workFolder) {
  const BukkenHeaderRec& h = G().BukkenHeader;
  if (FloorTotal(h) == 0) {
    ShowMessage(kNoFloorsMessage);
    return false;
  }
  bool newProject = d.OldFloorCounts[0] == 0 && d.OldFloorCounts[1] == 0 && d.OldFloorCounts[2] == 0;
  // An unchanged total closes without asking even when floors moved between kinds, for example
  // 1+3+0 to 0+4+0.
  if (newProject || FloorTotal(h) == OldFloorTotal(d)) return true;
  if (!ExistsNoCase(workFolder, kSecNumLstFileName)) return true;
  return UI().Ask(MsgKind::Warning, kFloorTotalChangedQuestion, Buttons::YesNo, Answer::Yes, true) ==
         Answer::Yes;
}

void SeedShiyoSet(const fs::path& workFolder, const fs::path& shareFolder) {
  // An existing Shiyo.vrb skips the whole set, its siblings included.
  if (ExistsNoCase(workFolder, "Shiyo.vrb")) return;
  std::vector<uint8_t> s(kShiyoRecords * kShiyoRecSize, 0), c(kShiyoRecords * kShiyoCantiSize, 0);
  std::span<uint8_t> S(s), C(c);
  auto cantiOf = [&](int k) {
    std::memcpy(C.data() + k * kShiyoCantiSize, S.data() + k * kShiyoRecSize + kShiyoCantiOffset, kShiyoCantiSize);
  };
  // Order matters: Shiyo.vrb fills record 0, then Shiyo2.vrb (at least 3000 bytes) overwrites all
  // five, and a missing cantilever file is derived from bytes 440..479 of each record. All writes
  // follow both passes, so Shiyo.vrb gets record 0 as the second pass left it.
  ReadSharedBlock(shareFolder, "Shiyo.vrb", S.subspan(0, kShiyoRecSize));
  if (ExistsNoCase(shareFolder, "ShiyoCanti.vrb"))
    ReadSharedBlock(shareFolder, "ShiyoCanti.vrb", C.subspan(0, kShiyoCantiSize));
  else
    cantiOf(0);
  ReadSharedBlock(shareFolder, "Shiyo2.vrb", S);
  if (ExistsNoCase(shareFolder, "Shiyo2Canti.vrb"))
    ReadSharedBlock(shareFolder, "Shiyo2Canti.vrb", C);
  else
    for (int k = 0; k < kShiyoRecords; ++k) cantiOf(k);
  WriteFileAtomic(ResolveNoCase(workFolder, "Shiyo.vrb"), S.subspan(0, kShiyoRecSize));
  WriteFileAtomic(ResolveNoCase(workFolder, "ShiyoCanti.vrb"), C.subspan(0, kShiyoCantiSize));
  WriteFileAtomic(ResolveNoCase(workFolder, "Shiyo2.vrb"), S);
  WriteFileAtomic(ResolveNoCase(workFolder, "Shiyo2Canti.vrb"), C);
  for (const char* name : kShiyoKikakuFiles)
    if (auto file = FindNoCase(shareFolder, name)) CopyFileKeepTime(*file, ResolveNoCase(workFolder, name));
}

void HeadDataCloseWrite(const fs::path& workFolder, const fs::path& shareFolder) {
  GlobalState& g = G();
  WriteBukkenHeaderFile(workFolder, g.BukkenHeader);

  // The +1 is the foundation entry: 1 basement, 3 above and 1 penthouse give FloorCount 6.
  g.FloorCount = FloorTotal(g.BukkenHeader) + 1;
  WriteFloorNameFile(workFolder, g.FloorCount, g.FloorNameTable);

  // Built-in values come first, so fields that no file supplies are still set. An own or upgraded
  // work-folder file wins; otherwise the program folder's copy (or the built-ins) is written to
  // the work folder.
  PutBuiltInRangeMax(g.RangeMaxData);
  MxRangeDataConvertForData(workFolder);
  if (auto own = ReadRangeMaxFile(workFolder)) {
    g.RangeMaxData = std::move(*own);
  } else {
    MxRangeDataConvertForProg(shareFolder);
    if (auto shared = ReadRangeMaxFile(shareFolder)) g.RangeMaxData = std::move(*shared);
    WriteRangeMaxFile(workFolder, g.RangeMaxData);
  }

  PutInpCondDefaults(g.InpCondBlock);
  if (auto cond = ReadInpCondFile(shareFolder)) g.InpCondBlock = *cond;

  if (!ExistsNoCase(workFolder, kShiyoTypeFileName)) {
    std::vector<uint8_t> block(kShiyoTypeSize, 0);
    ReadSharedBlock(shareFolder, kShiyoTypeFileName, block);
    WriteFileAtomic(ResolveNoCase(workFolder, kShiyoTypeFileName), std::span<const uint8_t>(block));
  }
  SeedShiyoSet(workFolder, shareFolder);
}

bool SwitchToWallMode(const std::string& code, const fs::path& workFolder) {
  // 8461 is the value other modules test to run their wall-structure
  // variants; it is a mode switch that the user turns on, not a protection,
  // and it is kept as the files hold it.
  if (code != std::to_string(kWallModeCode)) {
    ShowMessage(kWallModeFailedMessage);
    return false;
  }
  G().WallModeCode = kWallModeCode;
  WriteWallModeFile(workFolder, kWallModeCode);
  ShowMessage(kWallModeDoneMessage);
  return true;
}

}  // namespace vorb
