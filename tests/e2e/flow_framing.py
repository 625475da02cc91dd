"""伏図: on a grid of two X spans and one Y span, a footing named on the
foundation floor, then on 1F a column, a girder, a wall and a slab picked
with the mouse on the plan and named in the info panel; the window closed
and the names found in the floor files."""

from flow_grid import enter_grid
from vorbe2e import (Atspi, check, descendants, extents, find_file, has_state, name_of, new_project, read_file, role_of, showing,
                     wait_for, will_type, work_folder)

PROJECT = "伏図確認"
will_type(PROJECT)
TITLE = "伏図作成  (%s)" % PROJECT
WIDTH, HEIGHT = 13.5, 5.0  # the grid of enter_grid, metres
MARGIN = 24  # pixels the plan keeps free around the grid


def plan_point(prog, plan, x, y):
    """The screen point of plan position (x, y) as the editor fits the grid
    into its plan box."""
    left, top, w, h = extents(plan)
    scale = min((w - 2 * MARGIN) / WIDTH, (h - 2 * MARGIN) / HEIGHT)
    return left + MARGIN + round(x * scale), top + h - MARGIN - round(y * scale)


def box_showing(win, text):
    """The drop-down box that shows text (boxes are named by their text)."""
    return wait_for("the box showing %r" % text, lambda: next(
        (o for o in descendants(win)
         if role_of(o) == "combo box" and showing(o) and name_of(o).strip() == text), None))


def choose(prog, win, shown, steps):
    """Opens the drop-down box showing a text and moves its choice down (up
    when negative)."""
    prog.click(box_showing(win, shown))
    for _ in range(abs(steps)):
        prog.key("Down" if steps > 0 else "Up")
    prog.key("Return")


def focus_in_box(prog, win, text):
    """Whether the focus comes to the box showing text or its edit box (a
    closed drop-down list can still report a focused item, so the box itself
    is asked)."""
    def probe():
        box = box_showing(win, text)
        return any(has_state(o, Atspi.StateType.FOCUSED) for o in [box] + list(descendants(box)))
    try:
        return wait_for("the focus in the box showing %r" % text, probe, 3.0)
    except Exception:
        return prog.expect(False, "the focus should be in the box showing %r" % text)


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
    x1, y1 = plan_point(prog, plan, *frm)
    x2, y2 = plan_point(prog, plan, *to)
    prog.xdo("mousemove", "--sync", str(x1), str(y1))
    prog.xdo("mousedown", "1")
    prog.xdo("mousemove", "--sync", str((x1 + x2) // 2), str((y1 + y2) // 2))
    prog.xdo("mousemove", "--sync", str(x2), str(y2))
    prog.xdo("mouseup", "1")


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
    # The first bay's slab, picked by a rectangle around its label.
    prog.click(prog.control(w, "名称", "push button"))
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
