"""Slits and openings of 意匠部材 kept and removed through the section: the
project of the plan editor flow with D1 and W1 in the fittings register,
then 一括拾い. 構造SLIT: line Y2 opens its section, a slit is placed on the
bottom edge of the wall part; ﾃﾞｰﾀ表示 lists it, its length cell takes
"2.5" with Return; the editor is closed and opened again: the slit file of
the floor holds the new length, and the grid shows it. 開口: W1 placed on
the wall of Y2 between X1 and X2 (個別壁入力); after 通り壁入力 a click on the
wall line and a click on W1's centre remove it: the floor's opening file
holds none."""

from flow_plan_editor import framed_project, open_editor
from flow_plan_openings import FADED, YELLOW, has_red, plan_pixel, region
from flow_tategu import enter_fittings
from vorbe2e import check, descendants, extents, i32, name_of, read_file, role_of, short_string, text_of, wait_for, will_type

will_type("2.5")
TITLE = "意匠部材"
LENGTH_COL = 4  # ｽﾘｯﾄ長
FITTING = (0xB8, 0xDB, 0xE9)  # the fill of a placed fitting on the section


def place_slit(prog, w, plan, section):
    prog.click(prog.control(w, "構造SLIT", "push button"))
    prog.click_at(*plan_pixel(plan, 3, 5))
    wait_for("the section below the plan", lambda: extents(section)[3] > 100)
    left, right, _, bottom = wait_for("a wall part offered for slits",
                                      lambda: region(prog, section, FADED) or region(prog, section, YELLOW))
    x = left + (right - left) // 6
    marked = None
    for py in (bottom + 1, bottom, bottom + 2, bottom - 1, bottom + 3):
        prog.xdo("mousemove", "--sync", str(x), str(py))
        prog.xdo("mousemove", "--sync", str(x + 1), str(py))
        if has_red(prog, section):
            marked = py
            break
    check(marked is not None, "no wall edge was marked red near row %d" % bottom)
    prog.xdo("click", "1")
    prog.idle()
    prog.no_message("placing the slit")


def data_grid(prog, w):
    prog.click(prog.control(w, "ﾃﾞｰﾀ表示", "push button"))
    grid = prog.control(w, "登録データ", "table")
    wait_for("the slit grid's header", lambda: text_of(prog.cell(grid, 0, LENGTH_COL)) == "ｽﾘｯﾄ長")
    return grid


def slit_length(folder):
    data = read_file(folder, "ComplexFiniRegSlit2.vrb")
    if data is None or i32(data, 0) != 1:
        return None
    return short_string(data, 4 + 88, 6)


def run(prog):
    folder = framed_project(prog)
    enter_fittings(prog)
    w = open_editor(prog)
    plan = prog.control(w, "伏図")
    section = prog.control(w, "断面")

    # 構造SLIT: the slit listed, its length typed in the grid.
    place_slit(prog, w, plan, section)
    grid = data_grid(prog, w)
    wait_for("the slit listed in the grid", lambda: text_of(prog.cell(grid, 1, 2)).strip() == "W1")
    prog.screenshot(w, "意匠部材 構造SLIT ﾃﾞｰﾀ表示")
    prog.click(prog.cell(grid, 1, LENGTH_COL))
    prog.type("2.5")
    prog.key("Return")
    prog.no_message("the slit's length")
    wait_for("the new length in the grid", lambda: text_of(prog.cell(grid, 1, LENGTH_COL)).strip() == "2.5")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    check(slit_length(folder) == "2.5", "ComplexFiniRegSlit2.vrb holds the length %r, not 2.5" % slit_length(folder))

    # Opened again: the grid lists the slit with its new length.
    w = open_editor(prog)
    plan = prog.control(w, "伏図")
    section = prog.control(w, "断面")
    prog.click(prog.control(w, "構造SLIT", "push button"))
    prog.click_at(*plan_pixel(plan, 3, 5))
    wait_for("the section below the plan", lambda: extents(section)[3] > 100)
    left, right, top, bottom = wait_for("a wall part offered for slits",
                                        lambda: region(prog, section, FADED) or region(prog, section, YELLOW))
    # The pointer over the wall part makes it the section's wall.
    prog.xdo("mousemove", "--sync", str((left + right) // 2), str((top + bottom) // 2))
    prog.xdo("mousemove", "--sync", str((left + right) // 2 + 1), str((top + bottom) // 2))
    grid = data_grid(prog, w)
    wait_for("the slit listed again with its length",
             lambda: text_of(prog.cell(grid, 1, LENGTH_COL)).strip() == "2.5")
    prog.click(prog.control(w, "処理終了", "push button"))

    # 開口: W1 placed with 個別壁入力, removed with 通り壁入力.
    prog.click(prog.control(w, "開口", "push button"))
    prog.click_at(*plan_pixel(plan, 3, 5))
    wait_for("the section below the plan", lambda: extents(section)[3] > 100)
    left, right, top, bottom = wait_for("the picked wall part on the section", lambda: region(prog, section, YELLOW))
    fittings = prog.control(w, "建具リスト", "list")
    w1 = wait_for("W1 in the fittings list", lambda: [
        o for o in descendants(fittings) if role_of(o) == "list item" and name_of(o).strip()[:2] == "W1"] or None)
    prog.click(w1[0])
    prog.idle()
    centre = ((left + right) // 2, (top + bottom) // 2)
    prog.click_at(*centre)
    prog.no_message("placing W1")
    prog.screenshot(w, "意匠部材 開口 W1 placed")
    prog.click(prog.control(w, "通り壁入力", "radio button"))
    prog.click_at(*plan_pixel(plan, 3, 5))
    # The line's section: W1 where it was placed, found by its fill.
    left, right, top, bottom = wait_for("W1 on the line's section", lambda: region(prog, section, FITTING))
    centre = ((left + right) // 2, (top + bottom) // 2)
    prog.xdo("mousemove", "--sync", str(centre[0] + 1), str(centre[1]))
    prog.click_at(*centre)
    prog.no_message("removing W1")
    prog.screenshot(w, "意匠部材 開口 通り壁入力 W1 removed")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    openings = read_file(folder, "FixAll2.vrb")
    check(openings is not None and i32(openings, 0) == 0,
          "FixAll2.vrb holds %s openings after W1 was clicked again, not 0"
          % (None if openings is None else i32(openings, 0)))
