"""鉄骨系 of 意匠部材 on a two-storey project with its grid, lists and framing
plan: the 階指定 box of the totals lists the floors top down, as the
editor's floor box does, and then 全階; its last entry turns the display
button into 総集計表示 and a floor's entry into that floor's 集計表示. In the
steel mode 部材枠表示 stands in 名称表示's place, cleared, and ticking it
draws the members' frames again. The steel mode holds the tool buttons
until its 処理終了, which gives 名称表示 back; then the window closes."""

from flow_plan_editor import framed_project
from flow_plan_finishing_panels import box_below, listed, rightmost
from flow_plan_rooms import TITLE
from vorbe2e import MAIN_TITLE, Atspi, check, descendants, extents, has_state, role_of, showing, wait_for


def floor_box(w):
    """The editor's floor box: the shown drop-down box at the top left."""
    return min((o for o in descendants(w, cells=False, shown=True) if role_of(o) == "combo box" and showing(o)),
               key=lambda o: (extents(o)[1], extents(o)[0]))


def run(prog):
    framed_project(prog)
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
    frames = prog.control(w, "部材枠表示", "check box")
    check(not has_state(frames, Atspi.StateType.CHECKED), "部材枠表示 starts cleared in the steel mode")
    check(prog.find(w, "名称表示", "check box") is None, "名称表示 gives 部材枠表示 its place")
    prog.screenshot(w, "鉄骨系")
    prog.click(frames)
    wait_for("部材枠表示 ticked", lambda: has_state(frames, Atspi.StateType.CHECKED))
    prog.screenshot(w, "鉄骨系-部材枠表示")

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
    prog.control(w, "名称表示", "check box")
    check(prog.find(w, "部材枠表示", "check box") is None, "部材枠表示 hidden again")
    prog.screenshot(w, "鉄骨系-処理終了")
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
