"""A room divided into blocks in 意匠部材's finishing mode: a project of two
storeys with its grid whose 1F plan holds walls 0.2 m thick round an
L-shaped space (0, 0)–(6, 0)–(6, 3)–(3, 3)–(3, 6)–(0, 6), and a finishes
schedule listing the room 事務室 (C.H. 2.5), then 一括拾い. 部屋: a click
in the L makes the room; 名称, the room picked in the list and 事務室
chosen in the name box name it. Block: a click picks the room, a click on its inner corner
(3, 3) and one on the bottom piece draw the auxiliary line; 確認 shows the
blocks, 決定 writes them. 計算 (no exterior faces, the estimator goes on)
and 計算実行 run the room. Closing writes 1F's floor pieces: blocks 0 and
1, the auxiliary line in each; and the room's wall lines hold its faces."""

import os
import struct

import flow_plan_rooms as rooms
from flow_plan_editor import open_editor
from flow_plan_finishing_trace import FUZZY, NO_OUTER, write_walls
from flow_plan_second_walls import click_at, point_at
from vorbe2e import check, descendants, extents, f32, i32, read_file, role_of, showing, text_of, wait_for

TITLE = "意匠部材"
T = 0.2
WALLS = [
    [(-T, -T), (6 + T, -T), (6 + T, 0), (6, 0), (0, 0), (-T, 0)],
    [(6, 0), (6 + T, 0), (6 + T, 3), (6, 3)],
    [(3, 3), (6, 3), (6 + T, 3), (6 + T, 3 + T), (3 + T, 3 + T), (3, 3 + T)],
    [(3, 3 + T), (3 + T, 3 + T), (3 + T, 6), (3, 6)],
    [(-T, 6), (0, 6), (3, 6), (3 + T, 6), (3 + T, 6 + T), (-T, 6 + T)],
    [(-T, 0), (0, 0), (0, 6), (-T, 6)],
]
EXTENTS = (-T, 6 + T, -T, 6 + T)
PIECE = 32


def write_room_list(folder):
    """1F's finishes schedule's room list: 事務室, S.L.+F.L. 0, C.H. 2.5."""
    room = bytearray(392)
    name = "事務室".encode("cp932")
    room[8] = len(name)
    room[9:9 + len(name)] = name
    struct.pack_into("<ff", room, 112, 0.0, 2.5)
    with open(os.path.join(folder, "FiniListRoom2.vrb"), "wb") as f:
        f.write(struct.pack("<i", 1) + bytes(room))


def name_box(prog, w):
    """The room name box, the row under the C.H. box (a box is named by the
    text it shows)."""
    cx, cy = extents(prog.control(w, "CH", "text"))[:2]
    boxes = [o for o in descendants(w) if role_of(o) == "combo box" and showing(o) and extents(o)[1] > cy]
    check(boxes, "a box under the C.H. box")
    return min(boxes, key=lambda o: (extents(o)[1] - cy) + abs(extents(o)[0] - cx))


def run(prog):
    folder = rooms.gridded_project(prog)
    write_walls(folder, WALLS)
    write_room_list(folder)
    w = open_editor(prog)
    prog.click(prog.control(w, "部屋", "push button"))
    prog.no_message("部屋")
    box = prog.control(w, "伏図")
    click_at(prog, box, EXTENTS, 1.0, 1.0)
    prog.no_message("the click in the L")
    prog.click(prog.control(w, "名称", "radio button"))
    prog.click(prog.control(w, "No.1_", "list item"))
    prog.click(name_box(prog, w))
    prog.key("Down")
    prog.key("Return")
    prog.no_message("the name chosen")
    prog.control(w, "#1>事務室 ", "list item")

    prog.click(prog.control(w, "Block", "radio button"))
    prog.no_message("Block")
    click_at(prog, box, EXTENTS, 1.0, 1.0)
    click_at(prog, box, EXTENTS, 3.0, 3.0)
    point_at(prog, box, EXTENTS, 1.5, 0.0)
    prog.screenshot(w, "the corner picked, the bottom piece under the pointer")
    click_at(prog, box, EXTENTS, 1.5, 0.0)
    prog.no_message("the auxiliary line")
    prog.click(prog.control(w, "確認", "push button"))
    prog.control(w, "決定", "push button")
    prog.screenshot(w, "the blocks checked")
    prog.click(prog.control(w, "決定", "push button"))
    prog.control(w, "確認", "push button")
    prog.no_message("決定")

    prog.click(prog.control(w, "処理終了", "push button"))
    prog.click(prog.control(w, "計算", "push button"))
    prog.answer(NO_OUTER, "はい")
    prog.click(prog.control(w, "計算実行", "push button"))
    prog.answer(FUZZY, "はい")
    grid = prog.control(w, "面積関係", "table")
    wait_for("①床 reads 27.00", lambda: text_of(prog.cell(grid, 1, 1)) == "27.00")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    data = read_file(folder, "FiniFormFl2.vrb")
    check(data is not None and len(data) >= 4, "1F's floor pieces are written")
    n = i32(data, 0)
    check(len(data) == 4 + PIECE * n, "FiniFormFl2.vrb holds its %d pieces (%d bytes)" % (n, len(data)))
    pieces = [data[4 + k * PIECE:4 + (k + 1) * PIECE] for k in range(n)]
    blocks = sorted({i32(p, 8) for p in pieces})
    check(blocks == [0, 1], "the pieces are of blocks 0 and 1: %r" % blocks)
    for b in (0, 1):
        aux = [p for p in pieces if i32(p, 8) == b and f32(p, 28) == -1.0]
        check(len(aux) == 1, "block %d holds the auxiliary line once" % b)
    faces = read_file(folder, "FiniFormPtWall2.vrb")
    check(faces is not None and i32(faces, 0) == 6 and len(faces) == 4 + 6 * 92,
          "the room's six wall faces, once (%s bytes)" % (None if faces is None else len(faces)))
