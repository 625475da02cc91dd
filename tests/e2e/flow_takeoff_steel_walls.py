"""意匠積算's column rotation and steel-frame wall lines on a registered
underlay: a column C1 600*400 is placed on a wall corner, 回転 and a frame
pick it and 指定柱回転 turns it so that its 400 side runs along the wall;
then S造外壁・内壁設定 opens the steel-frame tool, the wall kind is picked
from the line-kind list, the offset typed and the outer wall lines are made
0.1 m inside the unnamed reference line drawn through the steel centres.
Closing the window saves the turned column and the new wall lines."""

import os
import struct

from flow_takeoff_columns import register_member
from flow_takeoff_openings import core_line, open_on_underlay, project_on_underlay, short_string
from flow_takeoff_underlay import plan_click, records
from vorbe2e import check, read_file, will_type

PROJECT = "鉄骨壁確認"
FOLDER = "鉄骨壁物件"
TITLE = "意匠積算"
MEMBER = "C1[600*400]"
KIND = "ALC/100/"
will_type(PROJECT, FOLDER, "C1", "600*400", "0.1")

# Walls round (2, 6)-(8, 10) m and, round them, the unnamed reference line
# of the steel frame (1, 5)-(9, 11), counter-clockwise.
WALLS = ((2, 6, 8, 6), (8, 6, 8, 10), (8, 10, 2, 10), (2, 10, 2, 6))
REFERENCE = ((1, 5, 9, 5), (9, 5, 9, 11), (9, 11, 1, 11), (1, 11, 1, 5))


def pixel(x, y):
    """The plan pixel of a point in metres: 50 pixels a metre, y from the
    image's foot 600 pixels down."""
    return int(x * 50), int(600 - y * 50)


def frame_round(prog, box, x, y):
    """A frame of two clicks 0.4 m round the point."""
    plan_click(prog, box, *pixel(x - 0.4, y - 0.4))
    plan_click(prog, box, *pixel(x + 0.4, y + 0.4))


def extent(lines):
    xs = [struct.unpack_from("<f", r, o)[0] for r in lines for o in (16, 24)]
    ys = [struct.unpack_from("<f", r, o)[0] for r in lines for o in (20, 28)]
    return max(xs) - min(xs), max(ys) - min(ys), min(xs), min(ys)


def run(prog):
    work = project_on_underlay(prog, PROJECT, FOLDER, WALLS + REFERENCE)
    # The reference line carries no name; the line kind of the walls to make.
    lines = [core_line(*l, "RC壁/150/") for l in WALLS] + [core_line(*l, "") for l in REFERENCE]
    with open(os.path.join(work, "ComplexformulaCenterLines2.vrb"), "wb") as f:
        f.write(struct.pack("<i", len(lines)) + b"".join(lines))
    with open(os.path.join(work, "ComplexformulaWallColor.vrb"), "wb") as f:
        f.write(struct.pack("<i", 1) + struct.pack("<iii", 0, 0, 0) + short_string(KIND + "\\clGreen", 255))

    w = open_on_underlay(prog)
    box = prog.control(w, "平面")
    # The column C1 600*400 on the corner (2, 6).
    register_member(prog, w, "柱", "C1", "600*400")
    frame_round(prog, box, 2, 6)
    prog.click(prog.control(w, MEMBER, "list item"))
    prog.no_message("placing C1")

    # 回転: a frame picks the column, each press turns it.
    prog.click(prog.control(w, "回転", "radio button"))
    frame_round(prog, box, 2, 6)
    prog.no_message("picking the column to turn")
    prog.click(prog.control(w, "指定柱回転", "push button"))
    prog.no_message("turning the column")
    prog.screenshot(w, TITLE + "_柱回転")
    prog.click(prog.control(w, "壁", "radio button"))

    # The steel-frame tool: the wall kind from the list, the offset, the lines.
    prog.click(prog.control(w, "その他の機能", "check box"))
    prog.click(prog.control(w, "S造外壁・内壁設定", "check box"))
    prog.click(prog.control(w, KIND, "list item"))
    prog.control(w, "外壁[%s]" % KIND, "label")
    prog.type("0.1")
    prog.screenshot(w, TITLE + "_S造外壁")
    prog.click(prog.control(w, "S造外壁芯線作成", "push button"))
    prog.no_message("making the outer walls")
    prog.screenshot(w, TITLE + "_S造外壁芯線")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    saved = records(read_file(work, "ComplexformulaCenterLines2.vrb"), 132)
    names = [r[33:33 + r[32]].decode("cp932") for r in saved]
    column = [r for r, n in zip(saved, names) if n == "*RC柱=" + MEMBER]
    check(len(column) == 4, "%d lines of the column, not 4: %r" % (len(column), names))
    width, height, _, _ = extent(column)
    check(abs(width - 0.4) < 0.002 and abs(height - 0.6) < 0.002,
          "the turned column spans %.3f × %.3f m, not 0.4 × 0.6" % (width, height))
    walls = [r for r, n in zip(saved, names) if n == KIND]
    check(len(walls) == 4, "%d outer wall lines, not 4: %r" % (len(walls), names))
    width, height, x, y = extent(walls)
    check(abs(width - 7.8) < 0.002 and abs(height - 5.8) < 0.002 and abs(x - 1.1) < 0.002 and abs(y - 5.1) < 0.002,
          "the outer walls span %.3f × %.3f m from (%.3f, %.3f)" % (width, height, x, y))
    check("" not in names, "the reference line was kept: %r" % names)
