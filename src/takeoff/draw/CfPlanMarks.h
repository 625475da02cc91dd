// Plan marks beside the room outlines: the openings placed on the current
// underlay's core lines with the preview of the next one, the fittings
// chosen on the 建具周 tab, the openings of the registered rooms on their
// edges, the names of the calculated rooms, the walls of a pending
// wall-face alignment and the lines and fills of the insulation tab. Each
// step reads its display choices itself, draws nothing when they do not
// apply and leaves the model as it found it.
#pragma once

#include "takeoff/draw/CfPlanDraw.h"

namespace vorb {

// The openings of the current underlay on their core lines (wall tool only,
// not with 開口非表示 nor on the parapet kind of 外部): in the colour of
// their position (掃 blue, 腰 aqua, 天 #8080FF; red when marked), 6 pixels
// wide when centred between two faces, a dummy ("OPB", "OPC") as a thin
// white line, else 3; with 開口詳細 their name over the line and their size
// under it. Then the chosen fittings of 建具周.
void PaintCoreLineOpenings(CfCanvas& c, CfPlanScene& s);
// The opening the pointer's preview found, yellow: while the wall tool is
// on 開口 with an opening chosen; 6 pixels wide when centred, else 3.
void PaintOpeningDraft(CfCanvas& c, CfPlanScene& s);
// On 建具周: each chosen fitting ("*" before its name) as a red line, width
// 3; with 開口詳細 its name above and its size below, red on white.
void DrawFittingsOnPlan(CfCanvas& c, CfPlanScene& s);
// Unless 開口非表示: the openings of the registered rooms of the active tab
// drawn on the current underlay (not on 軸関連), then the edited room's, in
// their kind colours (red for a removed "D"); with 開口詳細 the labels of
// the edited room's openings while a room name is typed, else those of the
// registered rooms.
void PaintPlanOpeningsOnEdges(CfCanvas& c, CfPlanScene& s);
// With an underlay shown, on 内部, 外部 and 断熱他: "■" and the name of each
// calculated room of the tab on that underlay, bold, its left edge at the
// room's seed point, 5 pixels above it; the room under the pointer red on
// white, the others white on #3192F2.
void PaintCalculatedRoomLabels(CfCanvas& c, CfPlanScene& s);
// While a wall-face alignment waits (its outlines shown): the picked core
// lines 3 pixels wide, red, or white once 基準壁面 is ticked; with 基準壁面
// also the wall outlines, width 1, the reference face red, others blue.
void PaintWallAlignPreview(CfCanvas& c, CfPlanScene& s);
// On 断熱他: the edited room's straight lines red (on the 壁 part red 5 and
// lime 3 over it); on 床 and 天井 the fold-back lines red, the strip
// between them and the room's outline filled (252, 128, 128) while the
// part has insulation faces; on 壁 the wall fold-back lines red dotted;
// then the openings on the edges.
void PaintInsulationTab(CfCanvas& c, CfPlanScene& s);
// While grid lines are drawn (通り芯, an underlay shown): the line under the
// pointer red (in the angle mode A only while a line is open, with red
// discs at its anchor and at a snapped crossing; a finished line leaves
// the anchor's disc while snapped) and, once the underlay has grid lines,
// the spacing line to the nearest one blue with the spacing typed, blue
// bold on white beside its end.
void PaintGridLineRubberBand(CfCanvas& c, CfPlanScene& s);
// The core-line overlay's marks over its lines: on the wall tool 部屋 the
// edited room's lines lime, 3 pixels (the wall shown in the elevation red
// with 立面; on 断熱他 only on the 壁 part), the insulation tab, the
// openings on core lines and the preview of the next opening.
void PaintOverlayMarks(CfCanvas& c, CfPlanScene& s);

}  // namespace vorb
