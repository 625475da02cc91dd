"""The plan of 意匠積算 as an estimator places an opening with the mouse: on a
registered underlay with a 6 x 3 m frame of core lines, the 開口 tool and the
opening AW-1 are chosen, the pointer over the frame's lower wall shows the
yellow preview, the click places the opening, drawn in its position's colour
with its name once 開口詳細 is ticked. Closing saves the one opening with the
underlay's core lines. Opened without an underlay the plan has two fifths
of the centre column, the item grid the rest."""

import struct

from flow_takeoff_openings import project_on_underlay, register_files
from flow_takeoff_underlay import plan_click
from vorbe2e import MAIN_TITLE, extents, read_file, will_type

PROJECT = "平面描画確認"
FOLDER = "平面描画物件"
TITLE = "意匠積算"
will_type(PROJECT, FOLDER)

OPENING_INDEX = "ComplexformulaCLineFxIndex1.vrb"
OPENING_RECORD = 408


# A frame round (2, 7)-(8, 10) m: at 0.05 px/mm (50 pixels a metre, y from
# the image's foot 600 pixels down) pixels (100, 100)-(400, 250) of the
# plan's first view.
FRAME = ((2, 7, 8, 7), (8, 7, 8, 10), (8, 10, 2, 10), (2, 10, 2, 7))


def run(prog):
    work = project_on_underlay(prog, PROJECT, FOLDER, FRAME, register_files())
    prog.click(prog.control(prog.window(MAIN_TITLE, prefix=True), TITLE, "push button"))
    w = prog.window(TITLE)
    prog.screenshot(w, TITLE + " at its opening size")
    box = prog.control(w, "平面")
    # Without an underlay the plan has two fifths of its column, the item
    # panel under it the rest.
    _, _, _, plan_height = extents(box)
    _, _, _, grid_height = extents(prog.control(w, "材料行"))
    prog.expect(plan_height >= 250 and grid_height >= plan_height and 3 * plan_height >= 2 * grid_height,
                "the plan is %d pixels high over an item grid of %d" % (plan_height, grid_height))

    prog.click(prog.control(w, "*背景壁紙None", "combo box"))
    prog.key("Down")
    prog.key("Return")
    prog.click(prog.control(w, "ON", "radio button"))
    prog.click(prog.control(w, "開口", "radio button"))
    prog.click(prog.control(w, "AW-1/K900[1.650x1.100]", "list item"))
    prog.no_message("choosing AW-1")

    # The lower wall at y = 7 m runs along pixel row 250: the middle of it.
    plan_click(prog, box, 250, 251)
    prog.no_message("placing AW-1")
    # The pointer inside the frame, away from its walls: no preview over
    # the opening placed.
    bx, by, _, _ = extents(box)
    prog.xdo("mousemove", "--sync", str(bx + 250), str(by + 175))
    prog.idle()
    prog.click(prog.control(w, "開口詳細", "check box"))
    prog.screenshot(w, TITLE + " with AW-1 placed")
    prog.screenshot(box, TITLE + " plan with AW-1")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    data = read_file(work, OPENING_INDEX)
    prog.expect(len(data) == 4 + OPENING_RECORD and data[:4] == struct.pack("<i", 1),
                "%s holds %d bytes, not one opening" % (OPENING_INDEX, len(data)))
    prog.expect(b"AW-1/K900" in data, "the placed opening is not AW-1")
