"""意匠積算's tabs as an estimator switches them: in the room LDK typed as
lengths on 内部, with 立面 and 一時的無効線指定 ticked, 建具周 keeps 立面 aside (unticked and greyed) with
線色 off and 全部屋再計算 greyed, and 外部 gives 立面 back with 線色 on and
the trace exclusion unticked. Closing the window keeps the room with its
four wall lines, counted and without a line kind (none was picked)."""

import struct

from flow_takeoff_reports import takeoff_with_typed_room
from flow_takeoff_underlay import records
from vorbe2e import Atspi, check, has_state, read_file, wait_for, will_type, work_folder

PROJECT = "意匠タブ確認"
TITLE = "意匠積算"
will_type(PROJECT, "LDK")


def ticked(box):
    return has_state(box, Atspi.StateType.CHECKED)


def enabled(control):
    return has_state(control, Atspi.StateType.SENSITIVE)


def run(prog):
    w = takeoff_with_typed_room(prog, PROJECT)

    elevation = prog.control(w, "立面", "check box")
    colours = prog.control(w, "線色", "check box")
    trace = prog.control(w, "一時的無効線指定", "check box")
    for box in (elevation, trace):
        if not ticked(box):
            prog.click(box)
    wait_for("立面 and 一時的無効線指定 ticked", lambda: ticked(elevation) and ticked(trace))

    prog.click(prog.tab(w, "建具部[0]"))
    prog.no_message("entering 建具周")
    wait_for("立面 kept aside", lambda: not ticked(elevation) and not enabled(elevation), timeout=3)
    check(not ticked(colours), "線色 stays ticked on 建具周")
    check(not enabled(prog.control(w, "全部屋再計算", "push button")), "全部屋再計算 is offered on 建具周")
    check(not ticked(trace), "一時的無効線指定 stays ticked on 建具周")
    prog.screenshot(w, TITLE + "_建具周")

    prog.click(prog.tab(w, "外部[0]"))
    prog.no_message("entering 外部")
    wait_for("立面 given back", lambda: ticked(elevation) and enabled(elevation), timeout=3)
    check(ticked(colours), "線色 is not ticked on 外部")
    check(enabled(prog.control(w, "全部屋再計算", "push button")), "全部屋再計算 stays greyed on 外部")
    prog.screenshot(w, TITLE + "_外部")

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    lines = records(read_file(work_folder(prog), "ComplexformulaFiniRoomDt1.vrb"), 184)
    check(len(lines) == 4, "the room was saved with %d lines" % len(lines))
    names = [r[74:74 + r[73]].decode("cp932") for r in lines]
    check(names == [""] * 4, "the typed lines are named %r" % names)
    counted = [struct.unpack_from("<i", r, 24)[0] for r in lines]
    check(counted == [1] * 4, "the typed lines are counted %r" % counted)
