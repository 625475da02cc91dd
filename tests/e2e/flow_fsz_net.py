"""伏図 point and line tools and the section pane: a point put 2 m along the
first bay of Y1, a straight line dragged across X2, the new point, named
by the panel as the pointer comes to it, deleted again; on 1F the section
pane opened and an axis, named under the pointer, clicked; the first bay
of Y1 named G1 and, in the span step, Y1 chosen and its two bays joined
at X2 by a left click on the node, the step ended by the right button.
The floor file holds the new line with its crossing node, and G1 on both
bays of the joined span."""

from flow_framing import choose, name_at, plan_point
from flow_grid import enter_grid
from vorbe2e import (Atspi, check, descendants, find_file, has_state, i32, name_of, new_project, read_file, role_of,
                     showing, wait_for, will_type, work_folder)

PROJECT = "伏図線確認"
will_type(PROJECT)
TITLE = "伏図作成  (%s)" % PROJECT


def focus_in_entry(prog, win):
    """Waits for the focus to come to an entry box of the info panel (the
    box itself or its edit)."""
    def probe():
        for o in descendants(win):
            if role_of(o) == "combo box" and showing(o) and any(
                    has_state(x, Atspi.StateType.FOCUSED) for x in [o] + list(descendants(o))):
                return o
        return None
    return wait_for("the focus in an entry box", probe, 3.0)


def info_text(win, part):
    """Waits for the info panel to show a text holding part."""
    return wait_for("the info text %r" % part, lambda: next(
        (o for o in descendants(win) if role_of(o) == "label" and showing(o) and part in name_of(o)), None))


def point_at(prog, at):
    """The pointer brought to a screen point from a little way off, as a
    hand moves it."""
    x, y = at
    prog.xdo("mousemove", "--sync", str(x + 30), str(y + 30))
    prog.xdo("mousemove", "--sync", str(x), str(y))


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_grid(prog)
    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.click(prog.control(main, "伏図", "push button"))
    w = prog.window(TITLE)
    plan = prog.control(w, "伏図")
    choose(prog, w, "基礎", -1)  # 1F

    # 線上: 2 m along the first bay of Y1.
    prog.click(prog.control(w, "線上", "push button"))
    prog.click_at(*plan_point(prog, plan, 3, 0))
    focus_in_entry(prog, w)
    prog.type("2")
    prog.key("Return")
    prog.no_message("a point on a line")

    # 直線: dragged from (0, 0) to (13.5, 5), across X2.
    prog.click(prog.control(w, "直線", "push button"))
    x1, y1 = plan_point(prog, plan, 0, 0)
    x2, y2 = plan_point(prog, plan, 13.5, 5)
    prog.xdo("mousemove", "--sync", str(x1), str(y1))
    prog.xdo("mousedown", "1")
    prog.xdo("mousemove", "--sync", str((x1 + x2) // 2), str((y1 + y2) // 2))
    prog.xdo("mousemove", "--sync", str(x2), str(y2))
    prog.xdo("mouseup", "1")
    prog.no_message("a straight line")

    # 点削: the point on Y1 goes again. The pointer on it highlights it
    # before the click, and the panel names it (node 6, the first added).
    prog.click(prog.control(w, "点削", "push button"))
    point_at(prog, plan_point(prog, plan, 2, 0))
    info_text(w, "]#6 *=")
    prog.screenshot(w, "伏図点削ホバー")
    prog.click_at(*plan_point(prog, plan, 2, 0))
    prog.click_at(*plan_point(prog, plan, 2, 0), button=3)
    prog.no_message("deleting the point")

    # ｽﾊﾟﾝ of 梁: Y1 chosen under the pointer, then its joint at X2. The
    # panel tells what the buttons do once the line is chosen.
    choose(prog, w, "基礎・柱", 1)  # 梁
    name_at(prog, w, plan, (3, 0), "G", "1")  # G1 on the first bay only
    prog.click(prog.control(w, "ｽﾊﾟﾝ", "push button"))
    point_at(prog, plan_point(prog, plan, 3, 0))
    info_text(w, "  [#")
    prog.click_at(*plan_point(prog, plan, 3, 0))
    info_text(w, "交点変更 [左ﾏｳｽ]")
    info_text(w, "決     定  [右ﾏｳｽ]")
    point_at(prog, plan_point(prog, plan, 6, 0))
    info_text(w, "X2")
    prog.screenshot(w, "伏図スパン交点")
    prog.click_at(*plan_point(prog, plan, 6, 0))
    prog.no_message("joining the spans at X2")
    prog.click_at(*plan_point(prog, plan, 6, 0), button=3)
    prog.no_message("ending the span step")

    # 断面 on the second tool page: the section of Y1.
    prog.click(prog.control(w, "→", "push button", index=1))
    prog.click(prog.control(w, "断面", "push button"))
    section = prog.control(w, "断面確認表示")
    # The pointer on Y1 names the whole line before the click.
    point_at(prog, plan_point(prog, plan, 3, 0))
    info_text(w, "  [#")
    prog.click_at(*plan_point(prog, plan, 3, 0))
    prog.screenshot(w, "伏図断面")
    prog.expect(section is not None, "no section pane")

    prog.close_window(TITLE)
    prog.no_message("closing 伏図")
    prog.gone(TITLE)
    folder = work_folder(prog)
    check(find_file(folder, "Fsz2.vrb"), "no Fsz2.vrb")
    d = read_file(folder, "Fsz2.vrb")
    nodes = i32(d, 0)
    prog.expect(nodes == 7, "Fsz2.vrb holds %d nodes, not the 6 of the grid and the crossing" % nodes)
    named = d.count(b"\x02G1")
    prog.expect(named == 2, "Fsz2.vrb names %d members G1, not the two bays of the joined span" % named)
