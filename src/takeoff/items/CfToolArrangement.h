// The left tool area of the take-off window: which groups of tools show
// (their working heights, 1 collapsed) for the active tab and the input
// modes chosen in its radio groups, and which line-type panel fills the
// area below them.
#pragma once

#include <array>

namespace vorb {

// The controls the arrangement sizes, in the order of their table.
enum CfToolGroup {
  kToolRadioGroup23,  // 壁 柱 梁
  kToolRadioGroup21,  // 作成 線種 開口 部屋
  kToolRadioGroup26,  // exterior kinds
  kToolPanel173,
  kToolPanel178,
  kToolPanel125,  // 計測参照線の指定
  kToolPanel180,  // 袖壁
  kToolPanel177,  // 接着
  kToolPanel50,
  kToolPanel35,   // group move
  kToolPanel179,  // wall-face alignment
  kToolPanel176,  // framed ON-OFF editing
  kToolPanel101,  // 現芯線同軸作成
  kToolPanel111,
  kToolRadioGroup8,  // 吹付 充填
  kToolGroups
};

// The line-type panels, at most one of which fills the area.
enum CfLineTypePanel { kLtNone, kLtPanel131, kLtPanel16, kLtPanel88, kLtPanel28, kLtPanel126 };

// The modes the arrangement reads: the tab (0 内部 … 5 断熱他), the item
// of 芯線組 (0 ON, 1 OFF), of 壁/柱/梁, of 作成/線種/開口/部屋, of the
// exterior kinds (−1 none) and of 吹付/充填, and the tag that skips one
// line-type rearrangement.
struct CfToolModes {
  int page = 0;
  int coreLineSet = 1;
  int member = 0;
  int wallTool = 0;
  int exterior = -1;
  int method = 0;
  int skipLineTypes = 0;
};

struct CfToolArrangement {
  std::array<int, kToolGroups> height;  // −1: keeps its height
  bool coreLineSetOff = false;          // 芯線組 is set to OFF (建具周)
  bool lineTypesChanged = false;        // the line-type panels were rearranged
  CfLineTypePanel fill = kLtNone;
  int panel175 = -1, listBox27 = -1;    // heights, −1 kept
  bool refillLineTypes = false;         // 充填 lists the line types of every tab
  bool skipCleared = false;             // the skip tag is used up
  CfToolArrangement() { height.fill(-1); }
};

// ArrangeTabPanels, ending with the line-type panels.
CfToolArrangement ArrangeTabPanels(const CfToolModes& m);
// ArrangeLineTypePanels alone (the 吹付/充填 and 仕上/壁紙/部屋 clicks).
void ArrangeLineTypePanels(const CfToolModes& m, CfToolArrangement& a);

}  // namespace vorb
