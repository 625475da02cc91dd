"""意匠積算's beams on a registered underlay with four wall core lines: the
member kind 梁 opens the member panel, the beam member G1 300*600 is typed
by name and size and chosen in the list, a click on a wall takes it as the
guide, the preview follows the pointer and the next click lays the beam
across the rectangle between the two walls in its way. Closing the window
in the beam mode saves the member and the placed beam."""

import struct

from flow_takeoff_columns import register_member
from flow_takeoff_openings import open_on_underlay, project_on_underlay
from flow_takeoff_underlay import plan_click, records
from vorbe2e import check, read_file, will_type

PROJECT = "梁確認"
FOLDER = "梁物件"
TITLE = "意匠積算"
MEMBER = "G1[300*600]"
will_type(PROJECT, FOLDER, "G1", "300*600")


def short(r, off):
    return r[off + 1:off + 1 + r[off]].decode("cp932")


def run(prog):
    # Walls 0.15 m thick round (2, 6)-(8, 10) m: 50 pixels a metre, y from
    # the image's foot 600 pixels down.
    work = project_on_underlay(prog, PROJECT, FOLDER, ((2, 6, 8, 6), (8, 6, 8, 10), (8, 10, 2, 10), (2, 10, 2, 6)))
    w = open_on_underlay(prog)
    prog.click(register_member(prog, w, "梁", "G1", "300*600"))

    # The wall along y = 6 m (pixel row 300) becomes the guide; at y = 8 m
    # (row 200) the click lays the beam from wall to wall.
    box = prog.control(w, "平面")
    plan_click(prog, box, 250, 300)
    prog.no_message("the guide")
    plan_click(prog, box, 250, 200)
    prog.no_message("placing G1")
    prog.screenshot(w, TITLE + "_梁配置")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    members = records(read_file(work, "ComplexformulaBeamsMember.vrb"), 32)
    sizes = {short(r, 4): struct.unpack_from("<ii", r, 24) for r in members}
    check(sizes.get("G1") == (300, 600), "the beam members are %r" % sizes)
    beams = records(read_file(work, "ComplexformulaBeamsIndex.vrb"), 116)
    check(len(beams) == 1, "%d beams saved, not 1" % len(beams))
    b = beams[0]
    check((short(b, 12), short(b, 17), short(b, 50)) == ("B", MEMBER, "A.jpg"),
          "the beam is %r" % ((short(b, 12), short(b, 17), short(b, 50)),))
    segs = records(read_file(work, "ComplexformulaBeams.vrb"), 36)
    check(len(segs) == 4, "%d beam edges, not 4" % len(segs))
    xs = [struct.unpack_from("<f", s, off)[0] for s in segs for off in (12, 20)]
    ys = [struct.unpack_from("<f", s, off)[0] for s in segs for off in (16, 24)]
    # From the outer face of the wall at x 2 to that of the wall at x 8,
    # 0.3 m wide about y 8.
    check(abs(min(xs) - 1.925) < 0.01 and abs(max(xs) - 8.075) < 0.01, "the beam runs x %r" % sorted(set(xs)))
    check(abs(max(ys) - min(ys) - 0.3) < 0.01 and abs(min(ys) - 7.85) < 0.05, "the beam lies at y %r" % sorted(set(ys)))
    lines = records(read_file(work, "ComplexformulaCenterLines2.vrb"), 132)
    check(len(lines) == 4, "%d core lines, not the 4 walls" % len(lines))
