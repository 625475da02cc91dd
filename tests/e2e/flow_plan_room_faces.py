"""Outer faces of an individual room in 意匠部材: a 4 × 3 m room typed as
offsets, named 事務室 with C.H. 2.5 and registered, is opened again from
the room list. 意匠主体 and 【外面】 show its candidate outline; a click on
the bottom line flags it as an exterior line, 自動作成 builds the sections
(the outer-face work turns to 編集) and 登録 keeps the room. Closing writes
FiniOutFacedSec2.vrb: 40-byte sections, the first group 9000, the bottom
line's section first."""

import flow_plan_rooms as rooms
from flow_plan_rooms import ROOM, TITLE, gridded_project, open_editor, register_room, type_room
from vorbe2e import Atspi, check, extents, f32, has_state, i32, read_file, text_of, wait_for


def room_point(box, frame, x, y):
    """The screen pixel of the room view's point (x, y) in metres: the
    approximate frame (mm) fitted into the plan box with a metre to spare
    on every side."""
    bx, by, w, h = extents(box)
    fx, fy = frame
    scale = min(w / ((fx / 1000 + 2) * 1000), h / ((fy / 1000 + 2) * 1000))
    ox = w // 2 - round(fx * scale / 2)
    oy = round(fy * scale / 2) + h // 2
    return bx + round(x * 1000 * scale + ox), by + round(oy - y * 1000 * scale)


def run(prog):
    folder = gridded_project(prog)
    w = open_editor(prog)
    type_room(prog, w)
    register_room(prog, w)

    # The registered room, opened from its cell of the list.
    rooms.reopen_room(prog, w)
    prog.click(prog.control(w, "意匠主体", "radio button"))
    prog.click(prog.control(w, "【外面】", "radio button"))
    prog.no_message("【外面】")
    create = prog.control(w, "自動作成", "push button")
    frame = [int(v) for v in text_of(prog.control(w, "概枠寸法[X*Y]", "text")).split("*")]

    # The room lies from (3, 3.5) to (7, 6.5): flag its bottom line.
    plan = prog.control(w, "伏図")
    px, py = room_point(plan, frame, 5, 3.5)
    prog.click_at(px, py)
    prog.screenshot(w, "outer faces flagged")
    prog.click(create)
    prog.no_message("自動作成")
    edit = prog.control(w, "編集", "radio button")
    wait_for("the outer-face work on 編集", lambda: has_state(edit, Atspi.StateType.CHECKED))
    prog.screenshot(w, "outer faces made")
    prog.click(prog.control(w, "登録", "push button"))
    prog.no_message("登録 again")
    rooms.end_room_mode(prog, w)
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    secs = read_file(folder, "FiniOutFacedSec2.vrb")
    count = i32(secs, 0)
    check(count > 0 and len(secs) == 4 + 40 * count,
          "FiniOutFacedSec2.vrb holds %d sections in %d bytes" % (count, len(secs)))
    first = 4
    check(i32(secs, first + 16) == 9000, "the first group is %d" % i32(secs, first + 16))
    ends = [round(f32(secs, first + 24 + 4 * k), 3) for k in range(4)]
    check(ends == [3, 3.5, 7, 3.5], "the first section runs %r" % ends)
