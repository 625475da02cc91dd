"""建具+ in 意匠部材 with the mouse and the keys: the project of the plan
editor flow with the door D1 (0.90 × 2.10) in the fittings register, placed
by 開口 on the wall of line Y2 as the openings flow places W1. 建具+,
建具全壁: the door is taken. Its 掃出 or 腰有 tick cleared leaves it out
(silver); the pointer on its edge shows it in yellow and a click takes it
again. A name typed into the first item line and "W+0.3" into the formula
box with Enter work out 1.20 for the door; 登録 keeps the formula. Closing
saves: FiniFinalFix2.vrb holds one row of part 900 "建具周り" for no room
(9999) with 1.2, FiniFixMaster.vrb the material with its formula and
FiniFixFormula.vrb the formula."""

import flow_plan_openings as openings
from flow_plan_editor import framed_project, open_editor
from flow_plan_finishing_panels import rightmost
from flow_tategu import enter_fittings
from vorbe2e import (check, descendants, extents, f32, i32, name_of, read_file, role_of, short_string, text_of,
                     wait_for, will_type)

TITLE = "意匠部材"
NAME = "額縁"
will_type(NAME)

BLUE = (0, 0, 255)  # a taken floor-level fixture
AQUA = (0, 255, 255)  # a taken fixture with a sill
YELLOW = (255, 255, 0)  # the fixture under the pointer


def place_door(prog, w, plan):
    """開口: D1 placed inside the wall of line Y2 between X1 and X2."""
    section = prog.control(w, "断面")
    prog.click(prog.control(w, "開口", "push button"))
    prog.click_at(*openings.plan_pixel(plan, 3, 5))
    wait_for("the section below the plan", lambda: extents(section)[3] > 100)
    left, right, top, bottom = wait_for("the picked wall part on the section",
                                        lambda: openings.region(prog, section, openings.YELLOW))
    fittings = prog.control(w, "建具リスト", "list")
    door = wait_for("D1 in the fittings list", lambda: next(
        (o for o in descendants(fittings) if role_of(o) == "list item" and name_of(o).strip()[:2] == "D1"), None))
    prog.click(door)
    prog.idle()
    prog.click_at((left + right) // 2, (top + bottom) // 2)
    prog.no_message("placing D1")
    prog.click(prog.control(w, "処理終了", "push button"))


def filled(prog, box, rgb):
    """The first run of at least 15 rgb pixels (top row first) in the box,
    as (left, right, top, bottom) on the screen: a fill, not a label's
    text."""
    x, y, w, h, colour = openings.pixels_of(prog, box)
    for py in range(h):
        px = 0
        while px < w:
            if colour(px, py) != rgb:
                px += 1
                continue
            x0 = px
            while px < w and colour(px, py) == rgb:
                px += 1
            if px - x0 >= 15:
                mid = (x0 + px) // 2
                bottom = py
                while bottom + 1 < h and colour(mid, bottom + 1) == rgb:
                    bottom += 1
                return x + x0, x + px - 1, y + py, y + bottom
    return None


def taken_door(prog, plan):
    """The door's colour and its fill on the plan, once shown."""
    def probe():
        for colour in (AQUA, BLUE):
            found = filled(prog, plan, colour)
            if found:
                return colour, found
        return None
    return wait_for("the door taken on the plan", probe)


def run(prog):
    folder = framed_project(prog)
    enter_fittings(prog)
    w = open_editor(prog)
    plan = prog.control(w, "伏図")
    place_door(prog, w, plan)

    prog.click(prog.control(w, "建具+", "push button"))
    prog.click(prog.control(w, "建具全壁", "radio button"))
    colour, (left, right, top, bottom) = taken_door(prog, plan)
    prog.screenshot(w, "建具+ 建具全壁")
    # The door's own tick cleared: it is left out.
    prog.click(prog.control(w, "掃出" if colour == BLUE else "腰有", "check box"))
    wait_for("the door left out", lambda: filled(prog, plan, colour) is None)
    # On its edge it shows in yellow; a click takes it again.
    x = (left + right) // 2
    hovered = None
    for py in (top, bottom, top + 1, bottom - 1):
        prog.xdo("mousemove", "--sync", str(x), str(py))
        prog.xdo("mousemove", "--sync", str(x + 1), str(py))
        if filled(prog, plan, YELLOW):
            hovered = py
            break
    check(hovered is not None, "the door did not show in yellow under the pointer near row %d" % top)
    prog.screenshot(w, "建具+ the door under the pointer")
    prog.xdo("click", "1")
    prog.idle()
    wait_for("the door taken again", lambda: filled(prog, plan, colour))
    prog.no_message("taking the door")

    # The first item line: its name, then the formula with Enter.
    grid = prog.control(w, "建具周り項目", "table")
    prog.click(prog.cell(grid, 0, 0))
    prog.type(NAME)
    prog.key("Return")
    prog.click(prog.control(w, "計算式", "text"))
    prog.key("ctrl+a")
    prog.type("W+0.3")
    prog.key("Return")
    prog.no_message("entering W+0.3")
    wait_for("the line's quantity 1.20", lambda: text_of(prog.cell(grid, 0, 6)) == "1.20")
    prog.expect(text_of(prog.cell(grid, 0, 0)) == NAME, "the line's name is %r" % text_of(prog.cell(grid, 0, 0)))
    prog.click(rightmost(prog, w, "登録", "push button"))
    prog.no_message("登録")
    prog.screenshot(w, "建具+ the line worked out")
    prog.click(rightmost(prog, w, "処理終了", "push button"))

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    finals = read_file(folder, "FiniFinalFix2.vrb")
    check(len(finals) == 4 + 824 and i32(finals, 0) == 1,
          "FiniFinalFix2.vrb is %d bytes holding %d rows, not one row of 824" % (len(finals), i32(finals, 0)))
    row = finals[4:]
    prog.expect(i32(row, 152) == 9999 and i32(row, 156) == 900,
                "the row is of room %d, part %d, not 9999 and 900" % (i32(row, 152), i32(row, 156)))
    prog.expect(short_string(row, 49, 100) == "建具周り", "the row's part is %r" % short_string(row, 49, 100))
    prog.expect(short_string(row, 160, 100) == NAME, "the row's name is %r" % short_string(row, 160, 100))
    prog.expect(short_string(row, 585, 200) == "W+0.3", "the row's formula is %r" % short_string(row, 585, 200))
    prog.expect(abs(f32(row, 788) - 1.2) < 1e-4, "the row's quantity is %f, not 1.2" % f32(row, 788))

    masters = read_file(prog.home, "FiniFixMaster.vrb")
    check(len(masters) == 4 + 448 and i32(masters, 0) == 1,
          "FiniFixMaster.vrb is %d bytes, not one master of 448" % len(masters))
    prog.expect(short_string(masters, 4 + 121, 100) == NAME and short_string(masters, 4 + 20, 100) == "W+0.3",
                "the master is %r with %r" % (short_string(masters, 4 + 121, 100), short_string(masters, 4 + 20, 100)))
    formulas = read_file(prog.home, "FiniFixFormula.vrb")
    check(len(formulas) == 4 + 268 and i32(formulas, 0) == 1,
          "FiniFixFormula.vrb is %d bytes, not one formula of 268" % len(formulas))
    prog.expect(short_string(formulas, 4 + 12, 255) == "W+0.3",
                "the formula kept is %r" % short_string(formulas, 4 + 12, 255))
