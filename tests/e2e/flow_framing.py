"""伏図: on a grid of two X spans and one Y span, a footing named on the
foundation floor, then on 1F a column, a girder, a wall and a slab picked
with the mouse on the plan and named in the info panel; the window closed
and the names found in the floor files."""

import vorbe2e
from flow_grid import enter_grid
from vorbe2e import (check, choose, descendants, drag_between, find_file, focus_in_box, name_of, new_project,
                     read_file, role_of, wait_for, will_type, work_folder)

PROJECT = "伏図確認"
will_type(PROJECT)
TITLE = "伏図作成  (%s)" % PROJECT
WIDTH, HEIGHT = 13.5, 5.0  # the grid of enter_grid, metres


def plan_point(prog, plan, x, y):
    """The screen point of plan position (x, y) on this flow's grid."""
    return vorbe2e.plan_point(plan, x, y, WIDTH, HEIGHT)


def name_at(prog, win, plan, where, proposal, rest, over=False):
    """名称, a click at the plan position, the rest of the proposed name (or,
    with over, the name typed over the whole proposal) and Enter (the name
    box shows the proposal and takes the focus)."""
    prog.click(prog.control(win, "名称", "push button"))
    prog.click_at(*plan_point(prog, plan, *where))
    focus_in_box(prog, win, proposal)
    if over:
        prog.key("ctrl+a")
    prog.type(rest)
    prog.key("Return")
    prog.no_message("naming at %s" % (where,))


def drag(prog, plan, frm, to):
    """A rectangle dragged on the plan from one plan position to another."""
    drag_between(prog, plan_point(prog, plan, *frm), plan_point(prog, plan, *to))


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_grid(prog)
    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.click(prog.control(main, "伏図", "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, "伏図")
    plan = prog.control(w, "伏図")

    name_at(prog, w, plan, (0, 0), "F", "1")  # F1 on the foundation
    choose(prog, w, "基礎", -1)  # 1F
    name_at(prog, w, plan, (6, 0), "F1", "C1", over=True)  # the last name is proposed
    choose(prog, w, "基礎・柱", 1)  # 梁
    name_at(prog, w, plan, (3, 0), "G", "1")  # G1
    choose(prog, w, "梁", 1)  # 壁
    name_at(prog, w, plan, (9.75, 0), "W", "18")  # W18
    choose(prog, w, "壁", 2)  # スラブ
    # The first bay's slab, picked by a rectangle around its label. The
    # pointer on its label first names it and marks the members round it.
    prog.click(prog.control(w, "名称", "push button"))
    x, y = plan_point(prog, plan, 3, 2.5)
    prog.xdo("mousemove", "--sync", str(x + 30), str(y + 30))
    prog.xdo("mousemove", "--sync", str(x), str(y))
    wait_for("the slab named under the pointer", lambda: next(
        (o for o in descendants(w) if role_of(o) == "label" and name_of(o).startswith("Slab : #")), None))
    prog.screenshot(w, "伏図スラブホバー")
    drag(prog, plan, (0.5, 4.5), (5.5, 0.5))
    focus_in_box(prog, w, "S")
    prog.type("1")  # S1
    prog.key("Return")
    prog.no_message("naming the slab")

    # An opening in that slab on band C, whose size starts from the long
    # side; the opening panel lists it.
    prog.click(prog.control(w, "開口", "push button"))
    prog.click(prog.control(w, "C", "push button"))
    drag(prog, plan, (0.5, 4.5), (5.5, 0.5))
    focus_in_box(prog, w, "L*")
    prog.type("1.2")
    prog.key("Return")
    prog.no_message("the slab opening")
    wait_for("the opening listed", lambda: next(
        (o for o in descendants(w) if role_of(o) == "list item" and name_of(o).strip() == "L*1.2"), None))
    prog.key("Escape")

    prog.close_window(TITLE)
    prog.no_message("closing 伏図")
    prog.gone(TITLE)
    folder = work_folder(prog)
    check(find_file(folder, "Fsz1.vrb") and find_file(folder, "Fsz2.vrb"), "closing 伏図 left no floor files")
    f1, f2 = read_file(folder, "Fsz1.vrb"), read_file(folder, "Fsz2.vrb")
    prog.expect(b"\x02F1" in f1, "Fsz1.vrb holds no footing F1")
    for name in (b"C1", b"G1", b"W18", b"S1", b"L*1.2"):
        prog.expect(bytes([len(name)]) + name in f2, "Fsz2.vrb holds no %s" % name.decode())
