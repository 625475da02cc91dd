"""A fire-resistive covering made in 意匠部材's steel mode and kept with the
project: a two-storey project with its grid, lists and framing plan (steel
columns C1 on 1F), C1's steel size entered in the steel and material list
and a covering material in the material master. 一括拾い, 鉄骨系, 基礎・柱;
a click on the middle column picks it; t "30" and 必要面適用 list the
column's formula in the covering grid. 処理終了, the floor changed and back
and the window closed, "SteelEst2.vrb" holds one covering (4 + 248 bytes)
and "SteelEstSpH2.vrb" its faces. Opened again, the column lists its
covering again; 全階, 総集計表示 and CSV作成 write "総集計.csv"."""

import os
import struct

import flow_calc_project as calc
from flow_grid import enter_grid
from flow_plan_finishing_panels import box_below, rightmost
from flow_steel_list import SIZE, TITLE as STEEL_LIST
from vorbe2e import (MAIN_TITLE, check, choose, extents, find_file, i32, new_project, read_file, text_of, wait_for,
                     will_type, work_folder)

will_type(calc.PROJECT, SIZE, "30")
TITLE = "意匠部材"
FORMULA = "2*(A+2*B-t1+3*t)*H"
COVERING, FACE = 248, 32


def steel_size_for_c1(prog):
    """鉄骨リスト: 柱 of 1F, C1 clicked, its size typed and registered."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "鉄骨リスト", "push button"))
    w = prog.window(STEEL_LIST)
    prog.no_message("opening " + STEEL_LIST)
    grid = prog.control(w, "Members", "table")
    c1 = wait_for("C1 listed", lambda: text_of(prog.cell(grid, 0, 0)) == "C1" and prog.cell(grid, 0, 0))
    prog.click(c1)
    prog.focus_inside(w, prog.control(w, "鉄骨サイズ", "text"), "the size box after C1 was clicked")
    prog.type(SIZE)
    prog.key("Return")
    prog.no_message("the size and Enter")
    prog.click(prog.control(w, "登録・次へ", "push button"))
    prog.answer("でリスト登録されているメンバはここまでです！", "OK")
    prog.close_window(STEEL_LIST)
    prog.no_message("closing " + STEEL_LIST)
    prog.gone(STEEL_LIST)


def write_material(folder):
    """A material master kept in the work folder: RW30, m2, work type 耐火被覆."""
    material = bytearray(136)
    for at, raw in ((0, b"RW30"), (95, b"m2"), (102, "耐火被覆".encode("cp932"))):
        material[at] = len(raw)
        material[at + 1:at + 1 + len(raw)] = raw
    struct.pack_into("<q", material, 128, 35000000)
    with open(os.path.join(folder, "EMMaster.vrb"), "wb") as f:
        f.write(struct.pack("<i", 1) + bytes(material))


def open_steel_mode(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "一括拾い", "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    prog.click(prog.control(w, "鉄骨系", "push button"))
    prog.no_message("鉄骨系")
    return w


def middle_column(prog, w):
    """Clicks the plan box's middle: the view fits the plan about its
    middle, where the column C1 of the grid's middle crossing stands."""
    x, y, width, height = extents(prog.control(w, "伏図"))
    prog.click_at(x + width // 2, y + height // 2)


def covering_listed(prog, w):
    grid = prog.control(w, "被覆一覧", "table")
    return wait_for("the column's covering listed", lambda: text_of(prog.cell(grid, 0, 0)) == FORMULA)


def run(prog):
    prog.start()
    new_project(prog, calc.PROJECT, "2", calc.HEIGHTS)
    enter_grid(prog, calc.X_SPANS, calc.Y_SPANS)
    calc.enter_lists(prog)
    calc.enter_plan(prog)
    steel_size_for_c1(prog)
    folder = work_folder(prog)
    write_material(folder)

    w = open_steel_mode(prog)
    middle_column(prog, w)
    wait_for("the column's size shown", lambda: prog.find(w, "鋼材Size[ " + SIZE.split("-", 1)[1] + " ]", "label"))
    t = prog.control(w, "t", "text")
    prog.click(t)
    prog.key("ctrl+a")
    prog.type("30")
    prog.click(prog.control(w, "必要面適用", "push button"))
    prog.no_message("必要面適用")
    covering_listed(prog, w)
    prog.screenshot(w, "鉄骨系 耐火被覆")

    # The mode ended, a floor change writes the coverings; then back to 1F.
    prog.click(rightmost(prog, w, "処理終了", "push button"))
    choose(prog, w, "1F/2S", 1)
    wait_for("SteelEst2.vrb written", lambda: find_file(folder, "SteelEst2.vrb"))
    choose(prog, w, "基礎", -1)
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    est = read_file(folder, "SteelEst2.vrb")
    check(len(est) == 4 + COVERING and i32(est, 0) == 1, "SteelEst2.vrb holds one covering: %d bytes" % len(est))
    faces = read_file(folder, "SteelEstSpH2.vrb")
    first, end = i32(est, 4 + 228), i32(est, 4 + 232)
    check(first == 0 and end > 0 and len(faces) == 4 + FACE * end,
          "SteelEstSpH2.vrb holds the covering's %d faces: %d bytes" % (end, len(faces)))

    # Opened again: the column lists its covering; the whole building's
    # totals go to the CSV file.
    w = open_steel_mode(prog)
    middle_column(prog, w)
    covering_listed(prog, w)
    box = box_below(w, "階指定")
    prog.click(box)
    prog.key("End")
    prog.key("Return")
    prog.click(prog.control(w, "総集計表示", "push button"))
    prog.click(prog.control(w, "CSV作成", "push button"))
    prog.no_message("CSV作成")
    wait_for("総集計.csv written", lambda: find_file(folder, "総集計.csv"))
    csv = read_file(folder, "総集計.csv")
    text = csv.decode("cp932")
    check(text.startswith('"耐火被覆","合計","単位","合計金額",') and '"RW30",' in text and text.endswith("\r\n\r\n"),
          "総集計.csv reads %r" % text)
    prog.screenshot(w, "鉄骨系 総集計")
    prog.click(rightmost(prog, w, "処理終了", "push button"))
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
