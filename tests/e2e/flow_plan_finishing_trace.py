"""Rooms traced in 意匠部材's finishing mode: a project of two storeys with
its grid whose 1F plan holds four walls 0.2 m thick round a 5.00 × 4.00 m
space (written as the plan editor's files), then 一括拾い. 部屋 starts the
room naming on 指定; the pointer moved into the space shows its boundary,
and a click makes the room "No.1_" in the room list. 処理終了 ends the
naming, and 計算, with no exterior
faces computed and the estimator going on without them, lists the walls
the schedule lacks; 計算実行, confirmed, writes the room's floor lines;
結果 is ticked and ①床 of its area grid reads 20.00; 印刷 shows its
conditions. After 処理終了 closing
writes the room file of 1F: one 224-byte room named "No.1_"."""

import os
import struct

import flow_plan_rooms as rooms
from flow_plan_editor import open_editor
from flow_plan_second_walls import click_at, point_at
from vorbe2e import check, i32, read_file, short_string, text_of, wait_for

TITLE = "意匠部材"
NO_OUTER = "外面部が計算されていません。外面を無視し計算を続けますか？"
FUZZY = "△マークの部位は対象部屋内で一番近い材料を適用して集計します。"
T, W, H = 0.2, 5.0, 4.0
WALLS = [
    [(-T, -T), (W + T, -T), (W + T, 0), (W, 0), (0, 0), (-T, 0)],
    [(-T, 0), (0, 0), (0, H), (-T, H)],
    [(W, 0), (W + T, 0), (W + T, H), (W, H)],
    [(-T, H), (0, H), (W, H), (W + T, H), (W + T, H + T), (-T, H + T)],
]
# The plan's extents as the editor fits them: the vertices and the origin.
EXTENTS = (-T, W + T, -T, H + T)


def write_walls(folder, walls=WALLS):
    """1F's plan: the walls (the four by default) and their outlines; the
    foundation empty."""
    write_members(folder, [(5, "W1", outline) for outline in walls])


def write_members(folder, members):
    """1F's plan: the members, each (kind, name, outline); the foundation
    empty."""
    objects, vertices = [], []
    for kind, member, outline in members:
        rec = bytearray(168)
        struct.pack_into("<iii", rec, 0, 0, 0, kind)
        name = member.encode("cp932")
        rec[12] = len(name)
        rec[13:13 + len(name)] = name
        struct.pack_into("<ii", rec, 52, len(vertices), len(vertices) + len(outline))
        struct.pack_into("<f", rec, 72, -1.0)
        struct.pack_into("<iiii", rec, 80, 9999, 9999, 9999, 9999)
        objects.append(bytes(rec))
        for x, y in outline:
            v = bytearray(44)
            v[8] = 1
            struct.pack_into("<ff", v, 12, x, y)
            vertices.append(bytes(v))
    for name, recs in (("ComplexFini1.vrb", []), ("ComplexFini2.vrb", objects), ("ComplexFiniPt2.vrb", vertices)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(struct.pack("<i", len(recs)) + b"".join(recs))


def run(prog):
    folder = rooms.gridded_project(prog)
    write_walls(folder)
    w = open_editor(prog)
    prog.click(prog.control(w, "部屋", "push button"))
    prog.no_message("部屋")
    box = prog.control(w, "伏図")
    point_at(prog, box, EXTENTS, 2.5, 2.0)
    prog.screenshot(w, "the space's boundary traced")
    click_at(prog, box, EXTENTS, 2.5, 2.0)
    prog.no_message("the click in the space")
    prog.control(w, "No.1_", "list item")
    prog.screenshot(w, "room No.1_ made")

    # 計算 is free once the naming ends.
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了 of the naming")
    prog.click(prog.control(w, "計算", "push button"))
    prog.answer(NO_OUTER, "はい")
    # Without a finishes schedule the walls are unclear: 計算実行 runs.
    prog.click(prog.control(w, "計算実行", "push button"))
    prog.answer(FUZZY, "はい")
    grid = prog.control(w, "面積関係", "table")
    wait_for("①床 reads 20.00", lambda: text_of(prog.cell(grid, 1, 1)) == "20.00")
    check(text_of(prog.cell(grid, 1, 0)) == "①床", "the area grid's row 1 is ①床")
    prog.screenshot(w, "calculated")
    # 印刷 shows its conditions beside the bulk-room panel, every caption whole.
    prog.click(prog.control(w, "印刷", "push button"))
    prog.no_message("印刷")
    prog.control(w, "［A→B→C］をワンセット印刷", "check box")
    prog.screenshot(w, "the print conditions")

    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了")
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    data = read_file(folder, "FiniFormRI2.vrb")
    check(data is not None and len(data) == 4 + 224, "one room in 1F's room file: %r" % (data and len(data)))
    check(i32(data, 0) == 1, "the room file counts one room")
    check(short_string(data, 4 + 16, 20) == "No.1_", "the room is named No.1_: %r" % short_string(data, 4 + 16, 20))
