"""Rooms traced along member faces in 意匠部材: a project of two storeys
with its grid whose 1F plan holds four walls 0.2 m thick round a 5.00 ×
4.00 m space, the right one the secondary wall SW1, and a 0.4 m column C1
in the lower-left corner (written as the plan editor's files), then 一括拾い.
Under ２次壁, 全部屋の入力状況 ticked lists the floor's rooms (none yet) in
部材一覧; a click beside the column traces the room along the faces of the
column and the walls and makes it: "No.1_" is listed and its six faces
unfolded in the section box below the plan. A second click in the room
finds the same room. Unticked, 処理終了 and closing write the room file of
1F: one 224-byte room named "No.1_" and its six 92-byte lines, 18 m round,
the secondary wall's face of kind 55."""

import math
import struct

import flow_plan_rooms as rooms
from flow_plan_editor import open_editor
from flow_plan_finishing_trace import write_members
from flow_plan_second_walls import click_at
from vorbe2e import check, i32, read_file, short_string

TITLE = "意匠部材"
T, W, H, C = 0.2, 5.0, 4.0, 0.4
MEMBERS = [
    (5, "W1", [(-T, -T), (W + T, -T), (W + T, 0), (W, 0), (C, 0), (0, 0), (-T, 0)]),
    (5, "W1", [(-T, 0), (0, 0), (0, C), (0, H), (-T, H)]),
    (5, "SW1", [(W, 0), (W + T, 0), (W + T, H), (W, H)]),
    (5, "W1", [(-T, H), (0, H), (W, H), (W + T, H), (W + T, H + T), (-T, H + T)]),
    (1, "C1", [(0, 0), (C, 0), (C, C), (0, C)]),
]
EXTENTS = (-T, W + T, -T, H + T)
ROOM, LINE = 224, 92


def run(prog):
    folder = rooms.gridded_project(prog)
    write_members(folder, MEMBERS)
    w = open_editor(prog)
    box = prog.control(w, "伏図")
    prog.click(prog.control(w, "２次壁", "push button"))
    prog.no_message("２次壁")
    prog.click(prog.control(w, "全部屋の入力状況", "check box"))
    prog.no_message("全部屋の入力状況")
    listed = prog.control(w, "部材一覧")

    # Beside the column: the room is traced and made.
    click_at(prog, box, EXTENTS, 1.0, 0.2)
    prog.no_message("the click beside the column")
    prog.control(listed, "No.1_", "list item")
    prog.screenshot(w, "the room traced and unfolded below the plan")
    # Inside it again: the same room, not a second one.
    click_at(prog, box, EXTENTS, 2.5, 2.0)
    click_at(prog, box, EXTENTS, 1.0, 0.2)
    prog.no_message("the second click")
    prog.control(listed, "No.1_", "list item")

    prog.click(prog.control(w, "全部屋の入力状況", "check box"))
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了")
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    data = read_file(folder, "FiniFormRI2.vrb")
    check(data is not None and len(data) == 4 + ROOM, "one room in 1F's room file: %r" % (data and len(data)))
    check(short_string(data, 4 + 16, 20) == "No.1_", "the room is named No.1_: %r" % short_string(data, 4 + 16, 20))
    first, end = i32(data, 4 + 124), i32(data, 4 + 128)
    lines = read_file(folder, "FiniFormPt2.vrb")
    check(lines is not None and i32(lines, 0) == end - first == 6, "six lines: %r" % (lines and i32(lines, 0)))
    faces = [lines[4 + k * LINE:4 + (k + 1) * LINE] for k in range(first, end)]
    length = sum(math.hypot(*(b - a for a, b in zip(struct.unpack_from("<ff", f, 28), struct.unpack_from("<ff", f, 36)))) for f in faces)
    check(abs(length - 18.0) < 0.001, "the lines go 18 m round the room: %r" % length)
    kinds = sorted(i32(f, 16) for f in faces)
    check(kinds == [1, 1, 5, 5, 5, 55], "two column faces, three wall faces, one secondary-wall face: %r" % kinds)
