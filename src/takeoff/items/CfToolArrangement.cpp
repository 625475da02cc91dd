/*
 * ArrangeTabPanels works out the heights of the tool groups for one tab and its modes. It starts
 * from an arrangement whose heights are all −1, writes the heights its tab calls for, and always
 * ends by calling ArrangeLineTypePanels with a copy of the modes. ArrangeLineTypePanels touches
 * only the line-type fields, so it can also run alone on an arrangement already made. A tab number
 * outside 0 to 5 changes no height.
 */
#include "takeoff/items/CfToolArrangement.h"

#include <cstddef>
#include <initializer_list>

namespace vorb {

namespace {

// A group height of 1 collapses the group; −1 means the group has no height yet, and AllOthers
// relies on that.
constexpr int kCollapsed = 1;
// The tabs whose tool groups the arrangement knows by name.
constexpr int kInterior = 0, kExterior = 1, kAxis = 2, kSite = 3, kFittings = 4, kInsulation = 5;
// Items of the mode groups.
constexpr int kCreate = 0, kLineKind = 1, kOpening = 2, kRoom = 3;
constexpr int kWall = 0, kColumn = 1, kBeam = 2;

void Set(CfToolArrangement& a, std::initializer_list<CfToolGroup> groups, int h) {
  for (CfToolGroup g : groups) a.height[g] = h;
}

// Every group of the OFF list that the row left as it was gets h.
void AllOthers(CfToolArrangement& a, int h) {
  // The loop stops before kToolRadioGroup8, so that last group is never filled here. Call this
  // after the branch's own heights, since only groups still at −1 get h: on the site tab Panel101
  // keeps 50 and the rest collapse.
  for (int g = 0; g < kToolRadioGroup8; ++g)
    if (a.height[static_cast<std::size_t>(g)] < 0) a.height[static_cast<std::size_t>(g)] = h;
}

}  // namespace

void ArrangeLineTypePanels(const CfToolModes& m, CfToolArrangement& a) {
  // The arrangement is marked changed and emptied first, so the fittings tab reports a
  // rearrangement with no panel; the skip tag undoes the mark, uses the tag up and leaves no
  // panel.
  a.lineTypesChanged = true;
  a.fill = kLtNone;
  if (m.page == kFittings) return;
  if (m.skipLineTypes != 0) {
    a.lineTypesChanged = false;
    a.skipCleared = true;
    return;
  }
  // The cases are checked in order: OFF wins over the member, and a column or beam wins over the
  // wall tool; a wallTool outside 0 to 3 leaves no panel.
  if (m.coreLineSet != 0) {
    a.fill = kLtPanel88;
  } else if (m.member == kColumn) {
    a.fill = kLtPanel131;
    a.panel175 = 24;
  } else if (m.member == kBeam) {
    a.fill = kLtPanel131;
    a.panel175 = kCollapsed;
    a.listBox27 = kCollapsed;
  } else if (m.wallTool == kCreate || m.wallTool == kLineKind) {
    a.fill = kLtPanel126;
  } else if (m.wallTool == kOpening) {
    a.fill = kLtPanel16;
  } else if (m.wallTool == kRoom && m.method == 0) {
    a.fill = kLtPanel28;
  } else if (m.wallTool == kRoom) {
    a.fill = kLtPanel126;
    a.refillLineTypes = true;
  }
}

CfToolArrangement ArrangeTabPanels(const CfToolModes& m) {
  CfToolArrangement a;
  if (m.coreLineSet != 0) {
    AllOthers(a, kCollapsed);
  } else if (m.page == kInterior || m.page == kAxis) {
    if (m.member == kWall) {
      // Example: interior tab, wall, create gives heights 35, 50 and 95 with Panel176 collapsed;
      // on the axis tab the same modes give 1, 50 and 55.
      a.height[kToolRadioGroup23] = m.page == kInterior ? 35 : kCollapsed;
      a.height[kToolRadioGroup21] = 50;
      a.height[kToolPanel125] = m.wallTool == kCreate ? (m.page == kInterior ? 95 : 55) : kCollapsed;
      a.height[kToolPanel176] = m.wallTool == kLineKind ? 40 : kCollapsed;
    } else {
      Set(a, {kToolRadioGroup21, kToolPanel125, kToolPanel50, kToolPanel35, kToolPanel177, kToolPanel178, kToolPanel179,
              kToolPanel176, kToolPanel180},
          kCollapsed);
    }
    Set(a, {kToolRadioGroup26, kToolPanel173, kToolPanel178, kToolPanel101, kToolPanel111}, kCollapsed);
  } else if (m.page == kExterior) {
    a.height[kToolRadioGroup23] = kCollapsed;
    a.height[kToolRadioGroup26] = 60;
    // Kind −1 collapses every group still unset, keeping RG23 at 1 and RG26 at 60; values other
    // than −1, 0, 1 and 2 leave those groups unset until the shared collapse below.
    switch (m.exterior) {
      case -1:
        AllOthers(a, kCollapsed);
        break;
      case 0:
        Set(a, {kToolPanel178, kToolPanel125, kToolRadioGroup21, kToolPanel176}, kCollapsed);
        a.height[kToolPanel173] = 70;
        break;
      case 1:
      case 2:
        a.height[kToolPanel173] = kCollapsed;
        a.height[kToolRadioGroup21] = 50;
        if (m.exterior == 1) a.height[kToolPanel178] = kCollapsed;
        if (m.wallTool == kCreate) {
          a.height[kToolPanel125] = 55;
          a.height[kToolPanel176] = kCollapsed;
          if (m.exterior == 2) a.height[kToolPanel178] = 20;
        } else if (m.wallTool == kLineKind) {
          Set(a, {kToolPanel125, kToolPanel178}, kCollapsed);
          a.height[kToolPanel176] = 40;
        } else {
          Set(a, {kToolPanel125, kToolPanel176, kToolPanel178}, kCollapsed);
        }
        break;
      default:
        break;
    }
    Set(a, {kToolPanel180, kToolPanel177, kToolPanel50, kToolPanel35, kToolPanel179, kToolPanel101, kToolPanel111},
        kCollapsed);
  } else if (m.page == kSite) {
    a.height[kToolPanel101] = 50;
    AllOthers(a, kCollapsed);
  } else if (m.page == kFittings) {
    // 芯線組 goes OFF, which arranges the area as OFF does.
    a.coreLineSetOff = true;
    AllOthers(a, kCollapsed);
  } else if (m.page == kInsulation) {
    Set(a, {kToolRadioGroup23, kToolRadioGroup21, kToolRadioGroup26}, kCollapsed);
    a.height[kToolRadioGroup8] = 0;
    a.height[kToolPanel173] = 70;
    Set(a, {kToolPanel178, kToolPanel125, kToolPanel180, kToolPanel177, kToolPanel50, kToolPanel35, kToolPanel179,
            kToolPanel176, kToolPanel101},
        kCollapsed);
    a.height[kToolPanel111] = 80;
  }
  CfToolModes after = m;
  if (a.coreLineSetOff) after.coreLineSet = 1;
  ArrangeLineTypePanels(after, a);
  return a;
}

}  // namespace vorb
