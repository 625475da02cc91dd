// The project overview (物件概要): the state its form keeps between showings,
// the labels of its GL rows, the closing checks and the closing step that
// writes the header and floor names and seeds a work folder with the
// shared defaults and specification files of the program folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Files.h"
#include "shell/BukkenHeader.h"

namespace vorb {

inline constexpr const char* kSecNumLstFileName = "SecNumLstNew.vrb";
inline constexpr const char* kNoFloorsMessage =
    "階数を設定してください。基礎工事のみの入力の場合も１階建てで設定して下さい";
inline constexpr const char* kFloorTotalChangedQuestion =
    "トータルの階数に変更がありました。\r\n\r\nこのまま終了してもよろしいですか？\r\n\r\n\r\n\r\n";
inline constexpr const char* kWallModeDoneMessage = "壁式プログラムへ変更しました。";
inline constexpr const char* kWallModeFailedMessage = "壁式プログラムへの変更に失敗しました";

// The overview form's unit state, set when the form is shown.
struct THeadDataData {
  // Basement, above-ground and penthouse counts as they stood when shown.
  std::array<int32_t, 3> OldFloorCounts{};
  // Floor names 1..FloorCount as they stood when shown (entry 0 unused).
  FloorNames OldFloorNames;
  std::vector<std::string> GLRowLabels;
  // Mapping of the floor move of the member lists (0: none being set up).
  int32_t FloorMoveMode = 0;
};

// The one unit state, kept for the run (the form sets it when shown).
THeadDataData& HeadDataUnit();

// Labels of the GL rows: "B<n>SL-B<n>GL" from the deepest basement up, then
// "1SL-1GL"; "1FL-1GL" alone without a basement.
std::vector<std::string> GLRowLabels(int32_t basement);

// Takes the counts and names from G() into the unit state (form shown).
void TakeOldFloors(THeadDataData& d);
int32_t FloorTotal(const BukkenHeaderRec& h);
int32_t OldFloorTotal(const THeadDataData& d);

// Whether the overview may close: refused with a message when all three
// counts are 0; after a change of the total, asks when the work folder
// already holds member lists.
bool HeadDataMayClose(const THeadDataData& d, const fs::path& workFolder);

// The closing step: writes "BukkenFN1.vrb" and "FloorName.vrb", puts the
// built-in defaults into G().RangeMaxData and loads or seeds
// "RangeMaxNew2.vrb", reloads the input-processing settings, and seeds a
// missing "ShiyoTypeNew.vrb" and specification set from the program folder.
// Throws FileError when a file cannot be written or read; files written
// before stay.
void HeadDataCloseWrite(const fs::path& workFolder, const fs::path& shareFolder);

// The specification set ("Shiyo.vrb" and its siblings) of a work folder that
// has no "Shiyo.vrb", made from the program folder's copies.
void SeedShiyoSet(const fs::path& workFolder, const fs::path& shareFolder);

// The wall-structure switch: the right code sets G().WallModeCode and writes
// "Kabe8461.vrb"; a wrong one changes nothing. Shows the outcome; returns
// whether the switch was made.
bool SwitchToWallMode(const std::string& code, const fs::path& workFolder);

}  // namespace vorb
