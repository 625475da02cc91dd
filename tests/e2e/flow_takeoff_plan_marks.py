"""意匠積算's plan while an estimator draws core lines with the mouse over a
registered underlay: the line being drawn shows red with its length written
blue on white beside its end, and the range box 揃範囲値 stays yellow; an end
brought onto the start of the first line turns the box red and the length
white on red, and the click closes the run there. Closing the window saves
the three lines drawn."""

import struct

from flow_takeoff_modes import pixel, plan_click, plan_move
from flow_takeoff_openings import open_on_frame
from flow_takeoff_underlay import records
from vorbe2e import extents, grab_screen, read_file, text_of, will_type

PROJECT = "芯線表示確認"
FOLDER = "芯線表示物件"
TITLE = "意匠積算"
will_type(PROJECT, FOLDER)

CORE_LINE = 132
RED, BLUE, YELLOW, WHITE = (255, 0, 0), (0, 0, 255), (255, 255, 0), (255, 255, 255)


def colours(prog, obj, dx, dy, w, h):
    """The (red, green, blue) colours found on the screen in the w × h
    rectangle at dx, dy from obj's top left corner, with their counts."""
    x, y, _, _ = extents(obj)
    gw, gh, data = grab_screen(prog.session.display, (x + dx, y + dy, w, h))
    found = {}
    for k in range(gw * gh):
        c = (data[4 * k + 2], data[4 * k + 1], data[4 * k])
        found[c] = found.get(c, 0) + 1
    return found


def label_colours(prog, box, x, y):
    """The colours of the 40 × 14 pixels where the length of a line ending at
    (x, y) metres is written: 4 pixels right of the end and 12 above."""
    px, py = pixel(x, y)
    return colours(prog, box, px + 4, py - 12, 40, 14)


def run(prog):
    w, work = open_on_frame(prog, PROJECT, FOLDER)
    prog.click(prog.control(w, "ON", "radio button"))
    prog.click(prog.control(w, "作成", "radio button"))
    prog.click(prog.control(w, "X", "radio button"))
    prog.no_message("the core-line tools")
    box = prog.control(w, "平面")
    length = prog.control(w, "X*Y", "text")
    snap = prog.control(w, "揃範囲値", "text")

    # Above the frame, clear of the underlay's blue diagonal: a line from
    # (2, 8) m pulled on to 5.5 m.
    plan_click(prog, box, 2, 8)
    plan_move(prog, box, 5.5, 8)
    prog.expect(text_of(length) == "3.500", "the length box shows %r" % text_of(length))
    line = colours(prog, box, *pixel(3.5, 8), 1, 1)
    prog.expect(RED in line, "the line being drawn is %r, not red" % line)
    label = label_colours(prog, box, 5.5, 8)
    prog.expect(label.get(BLUE, 0) >= 10 and WHITE in label and RED not in label,
                "the length beside the line's end shows %r, not blue on white" % label)
    box_colour = colours(prog, snap, 3, 3, 1, 1)
    prog.expect(YELLOW in box_colour, "揃範囲値 is %r while the line is free" % box_colour)
    prog.screenshot(w, TITLE + "_芯線入力中")
    prog.screenshot(box, TITLE + "_芯線入力中の平面")

    # The line taken, the next one up to (5.5, 9.5), then a free one back
    # towards the first start: within 150 mm of it the end snaps there.
    prog.xdo("click", "1")
    prog.idle()
    prog.click(prog.control(w, "Y", "radio button"))
    plan_click(prog, box, 5.5, 9.5)
    prog.click(prog.control(w, "A", "radio button"))
    plan_move(prog, box, 2.04, 8.02)
    label = label_colours(prog, box, 2.04, 8.02)
    prog.expect(label.get(RED, 0) >= 40 and WHITE in label,
                "the length at the snapped end shows %r, not white on red" % label)
    box_colour = colours(prog, snap, 3, 3, 1, 1)
    prog.expect(RED in box_colour, "揃範囲値 is %r on an existing end" % box_colour)
    prog.screenshot(w, TITLE + "_端点吸着")
    prog.xdo("click", "1")
    prog.idle()
    prog.no_message("the lines drawn")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    lines = records(read_file(work, "ComplexformulaCenterLines2.vrb"), CORE_LINE)
    done = [struct.unpack_from("<ffff", r, 16) for r in lines if r[12] == 1]
    drawn = [l for l in done if min(l[1], l[3]) > 7]
    want = [(2, 8, 5.5, 8), (5.5, 8, 5.5, 9.5), (5.5, 9.5, 2, 8)]
    prog.expect(len(drawn) == 3 and all(max(abs(a - b) for a, b in zip(l, k)) < 0.03 for l, k in zip(drawn, want)),
                "the lines drawn are %r" % drawn)
