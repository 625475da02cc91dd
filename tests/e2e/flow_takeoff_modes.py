"""意匠積算's input modes over a registered underlay with a 10 x 5 m frame of
four core lines: 芯線組 is switched ON, OFF and ON again and the wall tools
線種 and 作成 are chosen by mouse; with the angle X a line is started on the
plan, the pointer moved on, its length typed as 3.6 m into the length box
and the line finished by a click where the pointer stands. Closing the
window writes the frame and the new 3.6 m line into the core-line file."""

import struct

from flow_takeoff_openings import open_on_frame
from vorbe2e import check, extents, read_file, text_of, will_type

PROJECT = "入力モード確認"
FOLDER = "入力モード物件"
TITLE = "意匠積算"
will_type(PROJECT, FOLDER)

CORE_LINE = 132
PIXELS_PER_METRE = 50  # 0.05 px/mm
IMAGE_HEIGHT = 600


def pixel(x, y):
    """The plan pixel of a point in metres on the underlay at its own size."""
    return round(x * PIXELS_PER_METRE), round(IMAGE_HEIGHT - y * PIXELS_PER_METRE)


def plan_move(prog, box, x, y):
    bx, by, _, _ = extents(box)
    px, py = pixel(x, y)
    prog.xdo("mousemove", "--sync", str(bx + px + 3), str(by + py + 3))
    prog.xdo("mousemove", "--sync", str(bx + px), str(by + py))
    prog.idle()


def plan_click(prog, box, x, y):
    plan_move(prog, box, x, y)
    prog.xdo("click", "1")
    prog.idle()


def run(prog):
    w, work = open_on_frame(prog, PROJECT, FOLDER)
    # The modes by mouse: the core-line set on, off and on again, the wall
    # tools 線種 and back to 作成.
    for mode in ("ON", "OFF", "ON"):
        prog.click(prog.control(w, mode, "radio button"))
        prog.no_message("芯線組 " + mode)
    prog.click(prog.control(w, "線種", "radio button"))
    prog.no_message("線種")
    prog.screenshot(w, TITLE + "_線種")
    prog.click(prog.control(w, "作成", "radio button"))
    prog.no_message("作成")
    prog.click(prog.control(w, "X", "radio button"))

    # A line from (2, 8) m, above the frame in the plan's first view: the
    # pointer moved on to 5.5 m shows 3.500 in the length box, which is
    # typed over with 3.6 and taken by the click.
    length = prog.control(w, "X*Y", "text")
    prog.click(length)
    box = prog.control(w, "平面")
    plan_click(prog, box, 2, 8)
    plan_move(prog, box, 5.5, 8)
    prog.expect(text_of(length) == "3.500", "the length box shows %r" % text_of(length))
    prog.key("ctrl+a")
    prog.type("3.6")
    prog.xdo("click", "1")
    prog.idle()
    prog.no_message("the typed length")
    prog.screenshot(w, TITLE + "_入力モード")
    prog.key("Escape")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    data = read_file(work, "ComplexformulaCenterLines2.vrb")
    count = struct.unpack_from("<i", data, 0)[0]
    check(len(data) == 4 + CORE_LINE * count, "%d bytes for %d core lines" % (len(data), count))
    lines = [data[4 + CORE_LINE * k:4 + CORE_LINE * (k + 1)] for k in range(count)]
    done = [struct.unpack_from("<ffff", r, 16) for r in lines if r[12] == 1]
    prog.expect(len(done) == 5, "%d finished core lines, not the frame and the new one" % len(done))
    typed = [l for l in done if abs(l[1] - 8) < 0.03 and abs(l[3] - 8) < 0.03]
    prog.expect(len(typed) == 1 and abs(abs(typed[0][2] - typed[0][0]) - 3.6) < 1e-3,
                "the typed line is %r" % typed)
