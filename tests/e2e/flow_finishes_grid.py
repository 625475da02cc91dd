"""共通仕上表, the part grid: on 内部, page 床, "PB12" and "t12.5" are typed,
the unit and the work type are chosen with Down and Enter, Enter on the
empty name below closes the layer with "↑" (one single and one composite
master); Ctrl+Down, Enter, Enter takes the single master again. Closing
offers a new master set: はい, "RC1" and Enter write PFMD_RC1 with one single
master (364 bytes) and one composite of one layer (920 bytes) into the
project and the program folders. F3 shows the wall page on the way."""

import os
import struct

from vorbe2e import MAIN_TITLE, check, find_file, new_project, open_project, save_as, text_of, wait_for, will_type

PROJECT = "仕上入力"
FOLDER = "仕上入力物件"
TITLE = "共通仕上表"
will_type(PROJECT, FOLDER)


def names_file(names, cap):
    out = struct.pack("<i", len(names))
    for n in names:
        b = n.encode("cp932")
        out += bytes([len(b)]) + b + bytes(cap - len(b))
    return out


def run(prog):
    prog.start()
    # The program folder's units and work types.
    with open(os.path.join(prog.home, "FiniUnit.vrb"), "wb") as f:
        f.write(names_file(["m2", "m"], 20))
    with open(os.path.join(prog.home, "FiniKouji.vrb"), "wb") as f:
        f.write(names_file(["内装", "塗装"], 100))
    new_project(prog, PROJECT)
    save_as(prog, FOLDER)
    prog.no_message("名前を付けて保存")
    open_project(prog, PROJECT)
    project = os.path.join(prog.home, FOLDER)

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "仕上表", "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    prog.screenshot(w, TITLE + "_材料")

    grid = prog.control(w, "仕上材料", "table")
    prog.expect(text_of(prog.cell(grid, 0, 1)) == "【床】", "the floor page opens with its header")
    prog.click(prog.cell(grid, 1, 1))
    prog.type("PB12")
    prog.key("Return")
    prog.type("t12.5")
    prog.key("Return")
    prog.key("Down", "Down", "Return", "Down", "Return")
    wait_for("the work type in column 4", lambda: text_of(prog.cell(grid, 1, 4)) != "")
    unit, work = text_of(prog.cell(grid, 1, 3)), text_of(prog.cell(grid, 1, 4))
    prog.expect((unit, work) == ("m", "内装"), "unit and work type read %r, %r" % (unit, work))
    prog.key("Return")
    wait_for("the layer closed with ↑", lambda: text_of(prog.cell(grid, 2, 1)) == "↑")
    singles = prog.control(w, "単一材料", "table")
    wait_for("the single master listed", lambda: text_of(prog.cell(singles, 0, 2)) == "PB12")
    prog.screenshot(w, TITLE + "_層完了")

    prog.key("ctrl+Down", "Return", "Return")
    wait_for("the single master taken into row 3", lambda: text_of(prog.cell(grid, 3, 1)) == "PB12")
    prog.expect(text_of(prog.cell(grid, 3, 2)) == "t12.5", "the taken row keeps its specification")
    prog.no_message("typing the floor")

    # F3: the wall page with its sections and the wall-kind row.
    prog.key("F3")
    wait_for("the wall page", lambda: text_of(prog.cell(grid, 0, 1)) == "【RC壁・柱・梁】")
    prog.expect(text_of(prog.cell(grid, 6, 1)) == "【2次壁】", "the wall page's second section")
    prog.screenshot(w, TITLE + "_壁")
    prog.no_message("the wall page")

    # The overview board at its full size shows the floor's rows.
    prog.click(prog.control(w, "一覧ボード(Max)", "check box"))
    board = prog.control(w, "材料一覧", "table")
    wait_for("the board's first row", lambda: text_of(prog.cell(board, 0, 2)) == "PB12")
    prog.expect(text_of(prog.cell(board, 0, 1)) == "A", "the board letters the first row")
    prog.screenshot(w, TITLE + "_一覧ボード")

    prog.close_window(TITLE)
    prog.answer("新マスタ管理グループ", "はい")
    prog.focus_is(w, "PFMD", "text")
    prog.type("RC1")
    prog.key("Return")
    prog.gone(TITLE)
    prog.no_message("closing 共通仕上表")

    for where in (project, prog.home):
        folder = os.path.join(where, "PFMD_RC1")
        for name, size in (("FiniMaster1.vrb", 364), ("FiniFukugouMaster1.vrb", 920)):
            path = find_file(folder, name)
            check(path is not None, "%s is missing from %s" % (name, folder))
            got = os.path.getsize(path)
            prog.expect(got == size, "%s in %s holds %d bytes, not %d" % (name, folder, got, size))
