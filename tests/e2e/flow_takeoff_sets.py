"""意匠積算, a core-line set copied to another drawing: "plan.jpg" is
calibrated, four core lines are drawn on it and the room "LDK" traced and
registered; then "plan2.jpg" is chosen, the copy question answered はい,
"plan.jpg" picked in the source list, 部屋込 ticked and ｺﾋﾟｰ clicked; the
notice of the new underlay's attributes is closed and its multiplier typed
as 2. Closing writes both underlays, two core-line sets of four lines each
and the room copied onto "plan2.jpg"."""

import os
import struct

from flow_takeoff_room import open_takeoff, register_schedule_room
from flow_takeoff_underlay import calibrate, choose_first_image, draw_core_lines, records, trace_and_register
from vorbe2e import check, find_file, new_project, read_file, text_of, wait_for, will_type, work_folder
from vorbe2e import write_picture

PROJECT = "意匠芯線組複写"
TITLE = "意匠積算"
SOURCE = "plan.jpg"
TARGET = "plan2.jpg"
will_type(PROJECT, "LDK")


def short_string(rec, off):
    return rec[off + 1:off + 1 + rec[off]].decode("cp932")


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    register_schedule_room(prog)
    work = work_folder(prog)
    for picture in (SOURCE, TARGET):
        write_picture(os.path.join(work, picture), 800, 600)

    w = open_takeoff(prog)
    box = choose_first_image(prog, w)
    calibrate(prog, box)
    draw_core_lines(prog, w, box)
    trace_and_register(prog, w, box, TITLE + " with the source room")

    # The second image: its set is copied from the first. A combo box is
    # named by the item it shows.
    prog.click(prog.control(w, "*" + SOURCE, "combo box"))
    prog.key("Down")
    prog.key("Return")
    prog.answer("他の壁紙で作成された通り芯、芯線組", "はい")
    prog.no_message("the copy guide")
    sources = prog.control(w, "ｺﾋﾟｰ元壁紙", "table")
    prog.click(prog.cell(sources, 0, 0))
    wait_for("the source shown", lambda: text_of(prog.control(w, SOURCE, "label")) == SOURCE, timeout=3)
    prog.click(prog.control(w, "部屋込", "check box"))
    prog.screenshot(w, TITLE + " copy guide")
    prog.click(prog.control(w, "ｺﾋﾟｰ", "push button"))
    prog.answer("この壁紙【" + TARGET + "】の初期属性", "OK")
    prog.no_message("the copy")
    prog.control(w, "*" + TARGET, "combo box")
    prog.type("2")
    prog.key("Return")
    prog.no_message("the multiplier")
    prog.screenshot(w, TITLE + " after the copy")

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    wait_for("the underlay file", lambda: find_file(work, "ComplexformulaWallPaper2.vrb"), timeout=5)

    underlays = records(read_file(work, "ComplexformulaWallPaper2.vrb"), 140)
    names = [(short_string(u, 0), short_string(u, 76)) for u in underlays]
    check(names == [(SOURCE, SOURCE), (TARGET, TARGET)], "the underlays are %r" % names)
    scale = struct.unpack_from("<f", underlays[1], 64)[0]
    check(abs(scale - 0.05) < 1e-6, "the copy's scale is %r px/mm" % scale)
    muls = records(read_file(work, "ComplexformulaWallpapermul.vrb"), 28)
    factors = [struct.unpack_from("<i", m, 4)[0] for m in muls]
    check(factors == [1, 2], "the multipliers are %r" % factors)
    sets = records(read_file(work, "ComplexformulaCLineIndex.vrb"), 84)
    spans = sorted((short_string(s, 16), struct.unpack_from("<ii", s, 8)) for s in sets)
    check([n for n, _ in spans] == [SOURCE, TARGET], "the core-line sets are %r" % spans)
    check(all(end - first == 4 for _, (first, end) in spans), "the sets' lines are %r" % spans)
    lines = [r for r in records(read_file(work, "ComplexformulaCenterLines2.vrb"), 132) if r[12] == 1]
    check(len(lines) == 8, "%d finished core lines, not 8" % len(lines))
    rooms = records(read_file(work, "ComplexformulaFiniRoomFm4.vrb"), 864)
    on = sorted(short_string(r, 448) for r in rooms)
    check(on == [SOURCE, TARGET] and all(b"LDK" in r for r in rooms), "the rooms lie on %r" % on)
