"""鉄骨系 of 意匠部材 on a two-storey project with its grid: the 階指定 box of
the totals lists the floors top down, as the editor's floor box does, and
then 全階; its last entry turns the display button into 総集計表示 and a
floor's entry into that floor's 集計表示. The steel mode holds the tool
buttons until its 処理終了; then the window closes."""

from flow_plan_finishing_panels import box_below, listed, rightmost
from flow_plan_rooms import TITLE, gridded_project
from vorbe2e import MAIN_TITLE, Atspi, check, descendants, extents, has_state, role_of, showing, wait_for


def floor_box(w):
    """The editor's floor box: the shown drop-down box at the top left."""
    return min((o for o in descendants(w, cells=False, shown=True) if role_of(o) == "combo box" and showing(o)),
               key=lambda o: (extents(o)[1], extents(o)[0]))


def run(prog):
    gridded_project(prog)
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "一括拾い", "push button"))
    w = prog.window(TITLE)
    floors = listed(prog, floor_box(w))
    check(len(floors) >= 2, "the floor box lists the floors: %r" % floors)

    rooms = prog.control(w, "部屋", "push button")
    check(has_state(rooms, Atspi.StateType.ENABLED), "部屋 is free before 鉄骨系")
    prog.click(prog.control(w, "鉄骨系", "push button"))
    wait_for("the tool buttons held by the steel mode",
             lambda: not has_state(rooms, Atspi.StateType.ENABLED))
    box = box_below(w, "階指定")
    items = listed(prog, box)
    check(items == floors + ["全階"], "階指定 lists %r after the floors %r" % (items, floors))
    prog.screenshot(w, "鉄骨系")

    # The last entry: the whole building.
    prog.click(box)
    prog.key("End")
    prog.key("Return")
    prog.control(w, "総集計表示", "push button")
    # The top floor: its own totals.
    prog.click(box)
    prog.key("Home")
    prog.key("Return")
    prog.control(w, floors[0] + "集計表示", "push button")
    prog.screenshot(w, "鉄骨系-階指定")

    prog.click(rightmost(prog, w, "処理終了", "push button"))
    wait_for("the tool buttons free again", lambda: has_state(rooms, Atspi.StateType.ENABLED))
    prog.screenshot(w, "鉄骨系-処理終了")
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
