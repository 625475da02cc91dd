"""The member panel of 意匠部材: the project of the calculation flow (2 × 2
bays of 6 m by 5 m, C1 on every node of 1F) made through the windows, but
with G1 only on the top line Y3, so that the bays of line Y2 are free; then
一括拾い. Under ２次壁 the estimator chooses 基礎・柱 and C1, clicks the
middle grid point (交点上: the column standing there is replaced by a new
C1); then 大梁・小梁 and G1 with 部材面: the right face of the column on the
left edge, a point beside it, and the left face of the middle column on
line Y2, which places a G1 between the two columns, along that line. The measuring ruler
opens with the right button. 処理終了 and closing save 1F's members:
ComplexFini2.vrb holds the new column and the new girder, and the girder's
outline runs along Y2 from face to face at both its ends."""

import struct

import flow_calc_project as calc_project
from flow_calc_project import AROUND, HEIGHT, HEIGHTS, PROJECT, WIDTH, X_SPANS, Y_SPANS
from flow_fsz_net import focus_in_entry
from flow_grid import enter_grid
from vorbe2e import (MAIN_TITLE, check, choose, drag_between, extents, f32, i32, new_project, plan_point, read_file,
                     will_type, work_folder)

will_type(PROJECT)
TITLE = "意匠部材"
OBJECT = 168  # a plan member record
VERTEX = 44  # an outline vertex record of ComplexFiniPt
HALF_GIRDER = 0.175  # G1 is 350 wide
COLUMN_HALF = 0.3  # C1 is 600 × 600: the plan's extents reach its faces


def members(data):
    """(kind, name) of every member record of a counted ComplexFini file."""
    count = struct.unpack_from("<i", data, 0)[0]
    out = []
    for k in range(count):
        rec = data[4 + k * OBJECT:4 + (k + 1) * OBJECT]
        kind = struct.unpack_from("<i", rec, 8)[0]
        name = rec[13:13 + rec[12]].decode("cp932", "replace")
        out.append((kind, name))
    return out


def outline(folder, index):
    """(x, y) of the outline vertices of member record index of ComplexFini2."""
    objects = read_file(folder, "ComplexFini2.vrb")
    rec = 4 + index * OBJECT
    first, end = i32(objects, rec + 52), i32(objects, rec + 56)
    vertices = read_file(folder, "ComplexFiniPt2.vrb")
    return [(f32(vertices, 4 + k * VERTEX + 12), f32(vertices, 4 + k * VERTEX + 16)) for k in range(first, end)]


def enter_plan(prog):
    """The calculation flow's plan, with G1 named on the top line only: a
    rectangle around line Y3 picks its two bays."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "伏図", "push button"))
    title = "伏図作成  (%s)" % PROJECT
    w = prog.window(title)
    plan = prog.control(w, "伏図")
    calc_project.name_all(prog, w, plan, "F", "1")
    choose(prog, w, "基礎・柱", 1)  # 梁
    calc_project.name_all(prog, w, plan, "", "FG1", over=True)
    choose(prog, w, "梁", 2)  # 耐圧版
    calc_project.name_all(prog, w, plan, "", "FS1", over=True)
    choose(prog, w, "基礎", -1)  # 1F
    choose(prog, w, "基礎・柱", 1)  # 梁
    prog.click(prog.control(w, "名称", "push button"))
    (x1, y1), (x2, y2) = plan_point(plan, 0, HEIGHT, WIDTH, HEIGHT), plan_point(plan, WIDTH, HEIGHT, WIDTH, HEIGHT)
    drag_between(prog, (x1 - AROUND, y1 - AROUND), (x2 + AROUND, y2 + AROUND))
    focus_in_entry(prog, w)
    prog.key("ctrl+a")
    prog.type("G1")
    prog.key("Return")
    prog.no_message("naming G1 on line Y3")
    choose(prog, w, "梁", -1)  # 基礎・柱
    calc_project.name_all(prog, w, plan, "", "C1", over=True)
    prog.screenshot(w, "伏図 with G1 on Y3 only")
    prog.close_window(title)
    prog.no_message("closing 伏図")
    prog.gone(title)


def to_screen(box, x, y):
    """The screen point of plan metres (x, y) as the editor fits the floor
    (the grid with the column faces around it) into its plan box."""
    left, top, w, h = extents(box)
    min_x = min_y = -COLUMN_HALF
    span_x, span_y = 12 + 2 * COLUMN_HALF, 10 + 2 * COLUMN_HALF
    oy = h - h // 10
    scale = min((w - w // 10 - 50) / (span_x * 1000), (oy - 50) / (span_y * 1000))
    p = scale * 1000
    origin_x = w // 2 + round(p * abs(min_x)) - round(p * span_x / 2)
    origin_y = h // 2 + round(p * span_y / 2) - round(p * abs(min_y))
    return left + round(x * p) + origin_x, top + origin_y - round(y * p)


def click_plan(prog, box, x, y, button=1):
    sx, sy = to_screen(box, x, y)
    prog.xdo("mousemove", "--sync", str(sx + 2), str(sy + 2))
    prog.xdo("mousemove", "--sync", str(sx), str(sy))
    prog.xdo("click", str(button))
    prog.idle()


def run(prog):
    prog.start()
    new_project(prog, PROJECT, "2", HEIGHTS)
    enter_grid(prog, X_SPANS, Y_SPANS)
    calc_project.enter_lists(prog)
    enter_plan(prog)
    folder = work_folder(prog)

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "一括拾い", "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    before = members(read_file(folder, "ComplexFini2.vrb"))
    check(before.count((1, "C1")) == 9, "1F holds nine C1 before: %r" % before)
    check(before.count((2, "G1")) == 2, "1F holds G1 on the two bays of Y3 only: %r" % before)

    prog.click(prog.control(w, "２次壁", "push button"))
    box = prog.control(w, "伏図")
    choose(prog, w, "壁", -2)  # 基礎・柱
    prog.click(prog.control(w, "C1[600*600]", "list item"))
    click_plan(prog, box, 6, 5)  # 交点上 on the middle grid point
    prog.screenshot(w, "member panel 基礎・柱")

    choose(prog, w, "基礎・柱", 1)  # 大梁・小梁
    prog.click(prog.control(w, "G1[350*700]", "list item"))
    click_plan(prog, box, 0.31, 5.25)  # 部材面: the right face of the column at (0, 5)
    click_plan(prog, box, 0.45, 5.45)  # the end on that face's line
    click_plan(prog, box, 5.69, 5.0)  # the left face of the middle column, on line Y2
    click_plan(prog, box, 3, 7.5, button=3)  # the measuring ruler beside the pointer
    prog.control(w, "Len[", "text")
    prog.screenshot(w, "member panel 大梁・小梁 with the ruler")
    click_plan(prog, box, 3, 7.5, button=3)

    prog.click(prog.control(w, "処理終了", "push button"))
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    after = members(read_file(folder, "ComplexFini2.vrb"))
    check(after.count((1, "C1")) == 9, "1F still holds nine C1, one of them new: %r" % after)
    check(after[-2:] == [(1, "C1"), (2, "G1")], "the new column and girder are saved last: %r" % after[-3:])
    check(after.count((2, "G1")) == before.count((2, "G1")) + 1, "one G1 more: %r" % after)
    # Face to face along Y2: every outline vertex lies within the girder's
    # half width of the line, from the left column's face to the middle's.
    points = outline(folder, len(after) - 1)
    check(len(points) >= 4, "the new girder has the outline %r" % points)
    prog.expect(all(abs(y - 5) < HALF_GIRDER + 0.01 for _, y in points),
                "an end of the new girder lies off line Y2: %r" % points)
    xs = [x for x, _ in points]
    prog.expect(abs(min(xs) - COLUMN_HALF) < 0.01 and abs(max(xs) - (6 - COLUMN_HALF)) < 0.01,
                "the new girder does not run from face to face (0.3 to 5.7): %r" % points)
