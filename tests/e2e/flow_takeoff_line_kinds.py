"""意匠積算's line kinds naming core lines as an estimator does: on a
registered underlay with four unnamed core lines, under 作成 the kind
ALC/100/ picked in the line-kind list names them all; under 線種, with the
group frame off, a click on the lower line and the pick of LGS/65/ rename
that one. Closing the window saves the names."""

import os
import struct

from flow_takeoff_openings import core_line, open_on_underlay, project_on_underlay, short_string
from flow_takeoff_underlay import plan_click, records
from vorbe2e import Atspi, check, has_state, read_file, will_type

PROJECT = "線種確認"
FOLDER = "線種物件"
TITLE = "意匠積算"
KINDS = ("ALC/100/", "LGS/65/")
will_type(PROJECT, FOLDER)

# Walls round (2, 6)-(8, 10) m, counter-clockwise, the lower one first.
WALLS = ((2, 6, 8, 6), (8, 6, 8, 10), (8, 10, 2, 10), (2, 10, 2, 6))


def saved_names(work):
    return [r[33:33 + r[32]].decode("cp932") for r in records(read_file(work, "ComplexformulaCenterLines2.vrb"), 132)]


def run(prog):
    work = project_on_underlay(prog, PROJECT, FOLDER, WALLS)
    lines = [core_line(*l, "") for l in WALLS]
    with open(os.path.join(work, "ComplexformulaCenterLines2.vrb"), "wb") as f:
        f.write(struct.pack("<i", len(lines)) + b"".join(lines))
    with open(os.path.join(work, "ComplexformulaWallColor.vrb"), "wb") as f:
        f.write(struct.pack("<i", len(KINDS)) + b"".join(
            struct.pack("<iii", 0, 0, 0) + short_string(kind + "\\clGreen", 255) for kind in KINDS))

    w = open_on_underlay(prog)
    box = prog.control(w, "平面")
    prog.click(prog.control(w, "作成", "radio button"))
    prog.click(prog.control(w, KINDS[0], "list item"))
    prog.no_message("naming the unnamed lines")
    prog.screenshot(w, TITLE + "_線種_作成")

    prog.click(prog.control(w, "線種", "radio button"))
    frames = prog.control(w, "ｸﾞﾙｰﾌ「枠」線種指定", "check box")
    if has_state(frames, Atspi.StateType.CHECKED):
        prog.click(frames)
    # The lower wall at y = 6 m: 50 pixels a metre, 600 pixels to the foot.
    plan_click(prog, box, 250, 300)
    prog.no_message("picking the lower wall")
    prog.click(prog.control(w, KINDS[1], "list item"))
    prog.no_message("renaming the picked wall")
    prog.screenshot(w, TITLE + "_線種_線種")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    names = saved_names(work)
    check(names == [KINDS[1], KINDS[0], KINDS[0], KINDS[0]], "the saved core lines are named %r" % names)
