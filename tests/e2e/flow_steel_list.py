"""鉄骨リスト of the main menu on a two-storey project whose column C1 was
registered in リスト部 on both floors: the steel and material list opens on
1F; 2F is chosen in the floor box, 柱 listed, C1 clicked, the size
"4-200*250*7*7.5" typed with Enter, 登録・次へ registers it (C1 is the
floor's last column: the message says so) and the window is closed. The
floor's "SteelFloorList<n>.vrb" holds C1 with its size text and three
plates, and the shared "SteelTypeSizeMaster.vrb" the size: 4 + 176 bytes."""

import os

from flow_calc_project import HEIGHTS, PROJECT, register
from vorbe2e import (MAIN_TITLE, check, choose, descendants, i32, name_of, new_project, read_file, role_of, short_string,
                     showing, text_of, wait_for, will_type, work_folder)

TITLE = "鉄骨+付帯材料リスト"
SIZE = "4-200*250*7*7.5"
will_type(PROJECT, SIZE)


def column_on_both_floors(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "リスト部", "push button"))
    w = prog.window("リスト部", prefix=True)
    title = w.get_name()
    prog.click(prog.tab(w, "柱"))
    register(prog, w, "C", "1", ["0.6", "0.6"])
    prog.click(prog.control(w, "上階", "push button"))
    register(prog, w, "C", "1", ["0.6", "0.6"])
    prog.close_window(title)
    prog.no_message("closing リスト部")
    prog.gone(title)


def members(data):
    """The member entries of a floor file: (kind, name, size text, first and
    end plate)."""
    out = []
    for k in range(i32(data, 0)):
        at = 4 + 136 * k
        out.append((i32(data, at + 8), short_string(data, at + 12, 12), short_string(data, at + 64, 55),
                    i32(data, at + 120), i32(data, at + 124)))
    return out


def run(prog):
    prog.start()
    new_project(prog, PROJECT, "2", HEIGHTS)
    column_on_both_floors(prog)
    folder = work_folder(prog)

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "鉄骨リスト", "push button"))
    w = prog.window(TITLE)
    prog.no_message("opening " + TITLE)
    prog.screenshot(w, TITLE)
    choose(prog, w, "1F/2S", -1)  # the top floor is listed first: 2F above 1F
    wait_for("2F chosen", lambda: next((o for o in descendants(w) if role_of(o) == "combo box" and showing(o)
                                        and name_of(o).startswith("2F")), None))
    grid = prog.control(w, "Members", "table")
    c1 = prog.cell(grid, 0, 0)
    check(text_of(c1) == "C1", "柱 of 2F lists C1 first, not %r" % text_of(c1))
    prog.click(c1)
    prog.focus_inside(w, prog.control(w, "鉄骨サイズ", "text"), "the size box after C1 was clicked")
    prog.type(SIZE)
    prog.key("Return")
    prog.no_message("the size and Enter")
    prog.screenshot(w, TITLE + " C1 " + SIZE)
    prog.click(prog.control(w, "登録・次へ", "push button"))
    prog.answer("でリスト登録されているメンバはここまでです！", "OK")
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    data = read_file(folder, "SteelFloorList3.vrb")
    c1s = [m for m in members(data) if m[0] == 1 and m[1] == "C1"]
    check(len(c1s) == 1, "SteelFloorList3.vrb holds C1 once: %r" % members(data))
    kind, name, size, first, end = c1s[0]
    check(size == "rdy_" + SIZE, "C1's size text is %r" % size)
    check(end - first == 3, "C1 owns three plates, not %d" % (end - first))
    plates_at = 4 + 136 * i32(data, 0)
    check(i32(data, plates_at) == 3 and len(data) == plates_at + 4 + 64 * 3,
          "the file holds the three plates: %d bytes" % len(data))
    master = os.path.join(prog.home, "SteelTypeSizeMaster.vrb")
    check(os.path.getsize(master) == 4 + 176, "the master holds one size: %d bytes" % os.path.getsize(master))
    with open(master, "rb") as f:
        m = f.read()
    check(short_string(m, 4, 30) == SIZE, "the master's size is %r" % short_string(m, 4, 30))
