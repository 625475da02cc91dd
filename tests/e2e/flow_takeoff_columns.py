"""意匠積算's columns on a registered underlay with four wall core lines:
the member kind 柱 opens the member panel, the member C1 600*600 is typed
by name and size, a frame of two clicks on the plan picks two wall
crossings and a click on the member places a column on each. Closing the
window saves the member and the columns' core lines."""

import struct

from flow_takeoff_openings import open_on_underlay, project_on_underlay
from flow_takeoff_underlay import plan_click, records
from vorbe2e import check, read_file, will_type

PROJECT = "柱確認"
FOLDER = "柱物件"
TITLE = "意匠積算"
MEMBER = "C1[600*600]"
will_type(PROJECT, FOLDER, "C1", "600*600")


def register_member(prog, w, kind, name, size):
    """The member kind chosen by mouse, then a member typed into the name box
    (which has the focus after the switch) and its size box; returns its
    entry in the member list."""
    prog.click(prog.control(w, kind, "radio button"))
    prog.control(w, "*削除[0*0]", "list item")
    prog.type(name)
    prog.key("Return")
    prog.type(size)
    prog.key("Return")
    prog.no_message("the member " + name)
    return prog.control(w, "%s[%s]" % (name, size), "list item")


def run(prog):
    # Walls round (2, 6)-(8, 10) m: 50 pixels a metre, y from the image's
    # foot 600 pixels down.
    work = project_on_underlay(prog, PROJECT, FOLDER, ((2, 6, 8, 6), (8, 6, 8, 10), (8, 10, 2, 10), (2, 10, 2, 6)))
    w = open_on_underlay(prog)
    register_member(prog, w, "柱", "C1", "600*600")
    prog.control(w, "*RC柱", "list item")

    # A frame round the crossings (2, 6) and (8, 6): pixels (100, 300) and
    # (400, 300); then the member places a column on each.
    box = prog.control(w, "平面")
    plan_click(prog, box, 80, 320)
    plan_click(prog, box, 420, 280)
    prog.no_message("the frame")
    prog.screenshot(w, TITLE + "_柱交点")
    prog.click(prog.control(w, MEMBER, "list item"))
    prog.no_message("placing C1")
    prog.screenshot(w, TITLE + "_柱配置")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    members = records(read_file(work, "ComplexformulaColumnsMember.vrb"), 32)
    sizes = {r[5:5 + r[4]].decode("cp932"): struct.unpack_from("<ii", r, 24) for r in members}
    check(sizes.get("C1") == (600, 600), "the members are %r" % sizes)
    lines = records(read_file(work, "ComplexformulaCenterLines2.vrb"), 132)
    names = [r[33:33 + r[32]].decode("cp932") for r in lines]
    columns = [r for r, n in zip(lines, names) if n == "*RC柱=" + MEMBER]
    check(len(columns) == 8, "%d lines of C1 columns, not 8: %r" % (len(columns), names))
    numbers = sorted({struct.unpack_from("<i", r, 8)[0] for r in columns})
    check(numbers == [10000, 10001], "the columns are numbered %r" % numbers)
