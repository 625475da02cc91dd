"""Girder thickenings (打増) in a calculation: a project made through the
windows as an estimator makes one (two floors above ground on a grid of
2 × 2 bays; a pressure slab and a foundation girder on the foundation floor,
a girder, a wall and a slab on 1F, registered in リスト部 and placed on
the 伏図 plan on every line and bay), then the plan editor's thickening
files of both floors put into the work folder as it saves them, and
積算基準 run over 全部. The level-1 files of the slab, the pressure slab and
the walls hold the rows the thickenings take off them."""

import struct

import flow_calc_project as calc_project
from flow_calc_project import HEIGHTS, PROJECT, X_SPANS, Y_SPANS, name_all, register
from flow_calcmenu import radio
from flow_grid import enter_grid
from vorbe2e import (MAIN_TITLE, check, choose, i32, make_specification, new_project, read_file, short_string,
                     will_type, work_folder)

will_type(PROJECT)
RECORD = 1704  # a thickening record
LINE = 280  # a level-1 line


def enter_lists(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "リスト部", "push button"))
    w = prog.window("リスト部", prefix=True)
    title = w.get_name()
    prog.click(prog.tab(w, "耐圧版"))
    register(prog, w, "FS", "1", ["0.4"], ("モチアミ配筋ですか？", "いいえ"))
    prog.click(prog.tab(w, "梁"))
    register(prog, w, "FG", "1", ["0.4", "0.9"])
    prog.click(prog.control(w, "上階", "push button"))
    register(prog, w, "G", "1", ["0.35", "0.7"])
    prog.click(prog.tab(w, "スラブ"))
    register(prog, w, "S", "1", ["0.15"], ("モチアミ配筋ですか？", "いいえ"))
    prog.click(prog.tab(w, "壁"))
    register(prog, w, "W", "1", ["0.15", "0.15"])
    prog.close_window(title)
    prog.no_message("closing リスト部")
    prog.gone(title)


def enter_plan(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "伏図", "push button"))
    title = "伏図作成  (%s)" % PROJECT
    w = prog.window(title)
    plan = prog.control(w, "伏図")
    choose(prog, w, "基礎・柱", 1)  # 梁
    name_all(prog, w, plan, "", "FG1", over=True)
    choose(prog, w, "梁", 2)  # 耐圧版
    name_all(prog, w, plan, "", "FS1", over=True)
    choose(prog, w, "基礎", -1)  # 1F, which has no pressure slabs: the layer goes back to 基礎・柱
    choose(prog, w, "基礎・柱", 1)  # 梁
    name_all(prog, w, plan, "", "G1", over=True)
    choose(prog, w, "梁", 1)  # 壁
    name_all(prog, w, plan, "", "W1", over=True)
    choose(prog, w, "壁", 2)  # スラブ
    name_all(prog, w, plan, "", "S1", over=True)
    prog.screenshot(w, "伏図 with walls")
    prog.close_window(title)
    prog.no_message("closing 伏図")
    prog.gone(title)


def thickening(line, axis, length, level, side, shape, side_code):
    """One record as the plan editor saves it: a girder on the plan line
    (run) line, over both its segments; its span's end points on the girder
    axis, its length, the typed level (mm below SL) and side thickness (mm),
    the shape (1 top, 2 bottom, 3 side, 4 top and side) and the thickened
    side (0 left, 2 right), counted in concrete, formwork and bars."""
    b = bytearray(RECORD)
    struct.pack_into("<iiii", b, 0, 0, 0, 0, 2)
    struct.pack_into("<iii", b, 32, line, 0, 2)
    struct.pack_into("<i", b, 52, 0xFF0000)
    struct.pack_into("<f", b, 60, length)
    text = b"L" if length >= 10 else b"%.3f" % length
    b[64] = len(text)
    b[65:65 + len(text)] = text
    struct.pack_into("<4f", b, 88, *axis)
    struct.pack_into("<ffiif", b, 1280, level, side, shape, side_code, 55555.0 if text == b"L" else 11111.0)
    b[1308:1311] = b"\x01\x01\x01"
    return bytes(b)


def write_thickenings(folder):
    """Plan lines: Y1 to Y3 (runs 0 to 2) and X1 to X3 (runs 3 to 5), two
    segments each; the middle ones, Y2 at y = 5 and X2 at x = 6, are met the
    same whichever way they are drawn."""
    floors = {
        # Foundation: FG1 on Y2 thickened on one side from x 1 to x 3 beside
        # the pressure slabs; FG1 on X2 raised by 0.1 under the walls above.
        1: [thickening(1, (1, 5, 3, 5), 2.0, 0, 100, 3, 2),
            thickening(4, (6, 0, 6, 10), 10.0, -100, 0, 1, -1)],
        # 1F: G1 on Y2 raised by 0.1 and thickened by 0.1 on one side beside
        # the slabs; G1 on X2 lowered by 0.2 over the walls under it.
        2: [thickening(1, (0, 5, 12, 5), 12.0, -100, 100, 4, 2),
            thickening(4, (6, 0, 6, 10), 10.0, -900, 0, 2, -1)],
    }
    for f, recs in floors.items():
        data = struct.pack("<i", len(recs)) + b"".join(recs)
        with open("%s/ComplexFiniMashiconG%d.vrb" % (folder, f), "wb") as out:
            out.write(data)


def calculate(prog):
    calc_project.calculate(prog, lambda prog, w: radio(prog, w, "範囲", "全部"))


def level1(folder, name):
    """(item name, formula) of every line of a level-1 file."""
    data = read_file(folder, name)
    check(len(data) >= 4, "%s has %d bytes, not even a count" % (name, len(data)))
    n = i32(data, 0)
    check(len(data) == 4 + n * LINE, "%s has %d bytes for %d lines" % (name, len(data), n))
    return [(short_string(data, 4 + k * LINE + 36, 20), short_string(data, 4 + k * LINE + 83, 100))
            for k in range(n)]


# (file, item name of the rows, how many at least)
ROWS = [
    ("S-Level1_2.vrb", "梁側面打増分", 2),  # concrete and formwork of a slab beside G1 on Y2
    ("R-Level1_1.vrb", "梁側面打増分", 1),  # concrete of a pressure slab beside FG1 on Y2 (on the ground: no formwork)
    ("W-Level1_2.vrb", "下梁打増控除", 4),  # concrete and formwork of both walls on X2
    ("W-Level1_2.vrb", "上梁打増控除", 4),
]


def check_rows(prog, folder):
    for name, item, least in ROWS:
        try:
            lines = level1(folder, name)
        except AssertionError as e:
            prog.expect(False, str(e))
            continue
        rows = [formula for it, formula in lines if it.strip() == item]
        prog.expect(len(rows) >= least, "%s holds %d rows %s, not %d: %s" % (name, len(rows), item, least, rows))
        prog.expect(all(r.startswith("-(") for r in rows), "%s: rows %s that take nothing off: %s"
                    % (name, item, rows))


def run(prog):
    prog.start()
    new_project(prog, PROJECT, "2", HEIGHTS)
    enter_grid(prog, X_SPANS, Y_SPANS)
    make_specification(prog, PROJECT)
    enter_lists(prog)
    enter_plan(prog)
    folder = work_folder(prog)
    write_thickenings(folder)
    calculate(prog)
    check_rows(prog, folder)
