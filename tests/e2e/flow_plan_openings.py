"""Openings and slits in 意匠部材 with the mouse: the project of the plan
editor flow (a girder, a wall and a slab on every line and bay of 1F) with
the door D1 and the window W1 (1.8 × 1.2) in the fittings register, then
一括拾い. 梁増打: a click on the girder of line Y2 opens its section and the
detail box. 開口: a click on the wall of line Y2 between X1 and X2 picks it
and opens its section below the plan; W1 is picked in the fittings list
(D1 comes first) and a click inside the picked wall part (yellow) places it
there, whole inside it (code 5), on the plan on line Y2. 構造SLIT: a click
on line Y2 opens the section of the line; the pointer on the bottom edge of
the wall part marks it in red and a click places a slit along it. Closing
saves: FixAll2.vrb holds W1 on the wall and
ComplexFiniRegSlit2.vrb the slit of W1."""

import flow_calc_thickening as thickening
from flow_calc_project import HEIGHTS, PROJECT, X_SPANS, Y_SPANS
from flow_grid import enter_grid
from flow_plan_editor import framed_project, open_editor
from flow_tategu import enter_fittings
from vorbe2e import (MAIN_TITLE, check, descendants, extents, f32, grab_screen, i32, name_of, new_project, read_file,
                     role_of, short_string,
                     wait_for, will_type, work_folder)

will_type(PROJECT)
TITLE = "意匠部材"
# The 1F plan spans the grid (12 × 10 m) widened by half the girder G1
# (0.35 m wide) on every side: the view fits these extents into the box.
HALF = 0.175
SPAN_X, SPAN_Y = 12 + 2 * HALF, 10 + 2 * HALF

YELLOW = (255, 255, 0)  # the picked wall part
FADED = (255, 255, 0xD9)  # the wall parts the slit mode offers
RED = (255, 0, 0)


def plan_pixel(box, x, y):
    """The screen point of plan position (x, y) as the view fits the plan's
    extents into its box: a tenth of the box and 50 pixels kept free."""
    left, top, w, h = extents(box)
    p = min((w - w // 10 - 50) / SPAN_X, (h - h // 10 - 50) / SPAN_Y)  # pixels a metre
    origin_x = w // 2 + round(p * HALF) - round(p * SPAN_X / 2)
    origin_y = h // 2 + round(p * SPAN_Y / 2) - round(p * HALF)
    return left + origin_x + round(x * p), top + origin_y - round(y * p)


def pixels_of(prog, box):
    """(x, y, w, h, colour(px, py)) of the box as it shows now."""
    prog.idle()
    x, y, w, h = extents(box)
    gw, gh, data = grab_screen(prog.session.display, (x, y, w, h))

    def colour(px, py):
        i = 4 * (py * gw + px)
        return data[i + 2], data[i + 1], data[i]
    return x, y, gw, gh, colour


def region(prog, box, rgb):
    """The first run of rgb pixels (top row first) in the box: its screen
    left and right, its first row and the last row of the column a sixth
    into it (clear of an opening placed in its middle)."""
    x, y, w, h, colour = pixels_of(prog, box)
    for py in range(h):
        row = [px for px in range(w) if colour(px, py) == rgb]
        if not row:
            continue
        x0 = row[0]
        x1 = x0
        while x1 + 1 < w and colour(x1 + 1, py) == rgb:
            x1 += 1
        probe = x0 + (x1 - x0) // 6
        bottom = py
        while bottom + 1 < h and colour(probe, bottom + 1) == rgb:
            bottom += 1
        return x + x0, x + x1, y + py, y + bottom
    return None


def has_red(prog, box):
    _, _, w, h, colour = pixels_of(prog, box)
    return any(colour(px, py) == RED for py in range(h) for px in range(0, w, 1))


def run(prog):
    folder = framed_project(prog)
    enter_fittings(prog)
    w = open_editor(prog)
    plan = prog.control(w, "伏図")
    section = prog.control(w, "断面")

    # 梁増打: the girder G1 on Y2 opens its section and its detail box.
    prog.click(prog.control(w, "梁増打", "push button"))
    prog.click_at(*plan_pixel(plan, 3, 5))
    detail = prog.control(w, "詳細")
    wait_for("the girder's detail box", lambda: extents(detail)[2] == 180 and extents(section)[3] > 100)
    prog.screenshot(w, "意匠部材 梁増打 with the section and the detail")
    prog.click(prog.control(w, "処理終了", "push button"))

    # 開口: the wall W1 on Y2 between X1 and X2, then D1 on its section.
    prog.click(prog.control(w, "開口", "push button"))
    prog.click_at(*plan_pixel(plan, 3, 5))
    wait_for("the section below the plan", lambda: extents(section)[3] > 100)
    part = wait_for("the picked wall part on the section", lambda: region(prog, section, YELLOW))
    prog.screenshot(w, "意匠部材 開口 with the section")
    fittings = prog.control(w, "建具リスト", "list")
    items = wait_for("D1 and W1 in the fittings list", lambda: [
        o for o in descendants(fittings) if role_of(o) == "list item" and name_of(o).strip()[:2] in ("D1", "W1")
        ] or None)
    check([name_of(o).strip()[:2] for o in items] == ["D1", "W1"],
          "the fittings list holds %r" % [name_of(o) for o in items])
    prog.click(items[1])
    prog.idle()
    left, right, top, bottom = part
    prog.click_at((left + right) // 2, (top + bottom) // 2)
    prog.screenshot(w, "意匠部材 開口 W1 placed")
    prog.no_message("placing W1")
    prog.click(prog.control(w, "処理終了", "push button"))

    # 構造SLIT: line Y2, then the bottom edge of its wall part on 1F.
    prog.click(prog.control(w, "構造SLIT", "push button"))
    prog.click_at(*plan_pixel(plan, 3, 5))
    wait_for("the section below the plan", lambda: extents(section)[3] > 100)
    part = wait_for("a wall part offered for slits",
                    lambda: region(prog, section, FADED) or region(prog, section, YELLOW))
    left, right, top, bottom = part
    mid_x = left + (right - left) // 6
    marked = None
    for py in (bottom + 1, bottom, bottom + 2, bottom - 1, bottom + 3):
        prog.xdo("mousemove", "--sync", str(mid_x), str(py))
        prog.xdo("mousemove", "--sync", str(mid_x + 1), str(py))
        if has_red(prog, section):
            marked = py
            break
    check(marked is not None, "no wall edge was marked red near row %d" % bottom)
    prog.screenshot(w, "意匠部材 構造SLIT edge marked")
    prog.xdo("click", "1")
    prog.idle()
    prog.no_message("placing the slit")
    prog.screenshot(w, "意匠部材 構造SLIT placed")
    prog.click(prog.control(w, "処理終了", "push button"))

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    openings = read_file(folder, "FixAll2.vrb")
    check(openings is not None and i32(openings, 0) == 1,
          "FixAll2.vrb holds %s openings, not 1" % (None if openings is None else i32(openings, 0)))
    rec = openings[4:4 + 72]
    prog.expect(short_string(rec, 8, 12) == "W1", "the opening is %r, not W1" % short_string(rec, 8, 12))
    prog.expect(i32(rec, 24) == 5, "the opening's code is %d, not 5 (inside the wall)" % i32(rec, 24))
    prog.expect(0 < f32(rec, 28) < 6, "the opening's anchor x %f lies off the bay" % f32(rec, 28))
    # On the plan it sits on line Y2 (y 5 m) between X1 and X2.
    prog.expect(0 < f32(rec, 36) < 6 and abs(f32(rec, 40) - 5) < 0.01,
                "the opening lies at (%f, %f) on the plan, not on Y2 between X1 and X2" % (f32(rec, 36), f32(rec, 40)))
    slits = read_file(folder, "ComplexFiniRegSlit2.vrb")
    check(slits is not None and i32(slits, 0) == 1,
          "ComplexFiniRegSlit2.vrb holds %s slits, not 1" % (None if slits is None else i32(slits, 0)))
    slit = slits[4:4 + 104]
    prog.expect(short_string(slit, 29, 6) == "W1", "the slit's wall is %r, not W1" % short_string(slit, 29, 6))
